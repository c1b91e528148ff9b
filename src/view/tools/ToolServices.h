// What the map view lends its tools (ViewTool.h): the state a tool works on
// (the document, the canvas, the main frame and its tool records, the
// picture libraries), the gesture, hint and redraw records the view keeps
// between events, the screen update and the recording of a change, the
// selection, the ends of a drawing, the snapping, the document's cache
// cells, the searches for items at a point, the halves of the common pen
// flow and the select, guideline, pan and zoom gestures that the tools share
// with the view's commands. The tools reach the view through these alone:
// no tool names the view (the layer check makes it a build error); the
// lookups in the item tree they share with it are view/MapItems.h.
#pragma once

#include "render/gdiplus/GdiPlus.h"

#include <wx/string.h>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <vector>

// Grid snap modes (the view's snap choice).
enum SnapMode : int { SNAP_EDGE = 0, SNAP_CENTER = 1, SNAP_OFF = 2 };

// The pen type answered when the current tool draws with none.
constexpr int kNoPenType = 7;

// The point TriggerScreenUpdate is given when no point goes with the update.
inline const Gdiplus::PointF kNoPoint(-1, -1);

class CActionHint;
class CAtlavantDoc;
class CDocVars;
class CItem;
class CItemNames;
class CItemProperties;
class CLandmassItem;
class CLayerNode;
class CLinkItem;
class CSelectionToolSettings;
class CMapWindow;
class CPictureLibrary;
class CRedrawQueue;
class CToolSettings;
class CViewContext;
class CViewGesture;
class CViewChange;
class CViewHost;
class CViewTools;
class CViewZoom;

class CToolServices {
public:
    // ---- the state ------------------------------------------------------------------------------
    // The view's context (the main frame's master context with the view's
    // zoom in it).
    virtual CViewContext& Context() const = 0;
    // The document shown and its variables (null before one is attached).
    virtual CAtlavantDoc* Doc() const = 0;
    virtual CDocVars* DocVars() const = 0;
    // The canvas (null without one) and the main frame (null without one).
    virtual CMapWindow* Canvas() const = 0;
    virtual CViewHost* Host() const = 0;
    // The main frame's settings record of a tool; null without a main frame.
    virtual CToolSettings* SettingsOf(int tool) const = 0;
    virtual CPictureLibrary* FeatureLibrary() const = 0;
    virtual CPictureLibrary* TextureLibrary() const = 0;
    // The snap mode chosen, and whether the grid is shown.
    virtual int SnapMode() const = 0;
    virtual bool IsGridShown() const = 0;

    // ---- what lives between events ----------------------------------------------------------------
    virtual CViewGesture& Gesture() const = 0;
    virtual CActionHint& Hint() const = 0;
    virtual CRedrawQueue& Redraw() const = 0;
    // The point where the paint shows the feature tool's stamp preview.
    virtual void ShowStampPreviewAt(const Gdiplus::PointF& p) const = 0;
    // The canvas takes the mouse unless it has it already; with pen, only
    // for the Freehand and Bezier pens (until the release).
    virtual void CaptureMouse() const = 0;
    virtual void CaptureForPen(int pen) const = 0;

    // ---- the screen update --------------------------------------------------------------------------
    // Records the draw mode and its pending work, widens the invalid region
    // and asks the canvas to repaint.
    virtual void TriggerScreenUpdate(int drawMode, CItem* item, const Gdiplus::PointF& point) const = 0;
    // Unites a changed rectangle into the invalid region, first grown for
    // the selection handles unless growForHandles is false; the bounds of
    // that region, and a rectangle grown as the handles reach.
    virtual void AddChangedArea(const Gdiplus::RectF& rect, bool growForHandles = true) const = 0;
    virtual Gdiplus::RectF GetInvalidBounds() const = 0;
    virtual void InflateForHandles(Gdiplus::RectF& rect) const = 0;
    // The part of the map the canvas shows, in map units; the offset that
    // centres the map at the view's zoom in a canvas larger than it.
    virtual Gdiplus::RectF GetShownMapRect() const = 0;
    virtual Gdiplus::PointF GetCentringOffset() const = 0;
    // Asks the shoreline generator to redraw the dirty map area.
    virtual void DrawShoreline(const Gdiplus::RectF& dirty) const = 0;

    // ---- recording a change ------------------------------------------------------------------------
    // Writes the change record and redraws as the change says; false when
    // the document refused it (the command must not touch what it made).
    virtual bool RecordChange(const CViewChange& change) const = 0;
    // The ids of the selection, each selected item once, in top-level order.
    virtual std::vector<int32_t> CollectSelectedItemIds() const = 0;
    // The common part of the create routines: slots new cells (one or two)
    // reserved, complete (first cell, second cell) finishes the item, and it
    // enters the map; when no new item comes of it the cells go back.
    virtual void CommitNewItem(CItem* item, int slots,
                               const std::function<void(Gdiplus::Bitmap**, Gdiplus::Bitmap**)>& complete) const = 0;
    // A copy of the link goes to the topmost shown top-level item under its
    // marker.
    virtual void PlaceLink(CLinkItem* link) const = 0;
    // A copy that entered the map with what it holds takes new cells and ids
    // below it, and the layer nodes of its children are appended to nodes.
    virtual void TakeInCopiedTree(CItem& copy, std::vector<CLayerNode>* nodes) const = 0;
    // The layer node of item under top-level item root; the layer notices a
    // top-level item gathered, posted to the main frame.
    virtual CLayerNode MakeLayerNode(CItem* item, int root, bool withItemIndex) const = 0;
    virtual void PostLayerNotices(CItem* top, int root = -1) const = 0;
    // The name counters of the item types.
    virtual CItemNames& Names() const = 0;

    // ---- the selection ---------------------------------------------------------------------------------
    virtual bool HasSelection() const = 0;
    virtual bool HasMultipleSelection() const = 0;
    virtual bool HasNoOpeningsOrTowers() const = 0;
    virtual bool IsSelectionShapeEditable() const = 0;
    // The item single-item commands act on, and the topmost top-level item
    // that is selected or holds selected children; null without a selection.
    virtual CItem* GetSelectedItem() const = 0;
    virtual CItem* GetTopSelectedItem() const = 0;
    virtual Gdiplus::RectF GetSelectionBounds(bool unrotated) const = 0;
    virtual void DeselectAll(bool notify, bool redraw, CItem* keep) const = 0;

    // ---- the drawing's end and the tool ------------------------------------------------------------
    // The finish sequence of the drawing tools (the mouse released first);
    // without notice the tool is not set up again.
    virtual void RunFinishSequence(bool notice) const = 0;
    // FinishDrawing, DeselectAll and ToolChangedEvent for the current tool.
    virtual void FinishAndRestartTool(bool cellCentre) const = 0;
    // The current tool made ready again, the drawing under way committed
    // first with finishDrawing; and as after a right click.
    virtual void Retool(bool finishDrawing) const = 0;
    virtual void RestartCurrentTool() const = 0;
    // The canvas lets go of the mouse; the left button's release at raw.
    virtual void ReleaseCanvasCapture() const = 0;
    virtual void ReleaseLeftButton(const Gdiplus::PointF& raw) const = 0;
    // Posts ToolChangedEvent (tool, 1, text) to the main frame.
    virtual void PostToolChanged(int tool, const wxString& text) const = 0;
    // Something is drawn; the pen type of the chosen tool (kNoPenType for
    // none).
    virtual bool IsDrawingInProgress() const = 0;
    virtual int GetCurrentPenType() const = 0;
    // The fractal variant of the drawing in progress stepped by mode.
    virtual void StepDrawingFractalVariant(int mode) const = 0;
    // The caret of the label being typed: started (or restarted), stopped.
    virtual void StartCaretBlink(bool restart) const = 0;
    virtual void StopCaretTimer() const = 0;
    // The view's tools, for a tool that hands on to another.
    virtual CViewTools& GetTools() const = 0;

    // ---- snapping and following ----------------------------------------------------------------------
    // The grid by snap mode; the guidelines.
    virtual Gdiplus::PointF SnapToGridByMode(const Gdiplus::PointF& p, int mode) const = 0;
    virtual void SnapToGuidelines(Gdiplus::PointF& out, const Gdiplus::PointF& in) const = 0;
    // Angle snapping applies to a pen type; the point turned about anchor to
    // the angle increment.
    virtual bool IsAngleSnapActive(int penType) const = 0;
    virtual Gdiplus::PointF SnapAngle(const Gdiplus::PointF& point, const Gdiplus::PointF& anchor) const = 0;
    // A coordinate near a map edge goes past it; moved tells whether one did.
    virtual Gdiplus::PointF PushPastMapEdge(const Gdiplus::PointF& point, int mapWidth, int mapHeight,
                                            bool* moved) const = 0;
    // The item under p for following and edge snapping (with the remembered
    // snap target), the same search by parts, and the target remembered.
    virtual CItem* FindSnapItemAt(const Gdiplus::PointF& p, int typeArg) const = 0;
    virtual CItem* FindItemPartAt(const Gdiplus::PointF& p, int typeArg) const = 0;
    virtual void SetSnapTarget(CItem* item) const = 0;

    // ---- the select, guideline, pan and zoom gestures ------------------------------------------------
    virtual void SelectAtPoint(const Gdiplus::PointF& point) const = 0;
    virtual void BeginTransform(const Gdiplus::PointF& point) const = 0;
    virtual void DragTransform(const Gdiplus::PointF& point, bool continuing) const = 0;
    virtual void UpdateTransformHover(const Gdiplus::PointF& point) const = 0;
    virtual void OnSelectToolUp(const Gdiplus::PointF& point) const = 0;
    // The hover outline of labels and features; clear removes an old one.
    virtual void RefreshHoverOutline(const Gdiplus::PointF& p, bool clear) const = 0;
    virtual void ApplySelectionToolSettings(const CSelectionToolSettings& settings, bool transform) const = 0;
    virtual void AddGuidelineFromRuler(const Gdiplus::PointF& canvasPoint, const Gdiplus::PointF& origin) const = 0;
    virtual bool GrabGuidelineAt(const Gdiplus::PointF& point) const = 0;
    virtual void DropGuideline(const Gdiplus::PointF& point) const = 0;
    virtual void PanByDrag(const Gdiplus::PointF& point) const = 0;
    virtual void OnPanUp(const Gdiplus::PointF& point) const = 0;
    // The zoom commands and the zoom tool's record.
    virtual CViewZoom& Zoom() const = 0;

    // ---- the document's cache cells --------------------------------------------------------------
    // A new cell (null without a document), and a cell an item let go of.
    virtual Gdiplus::Bitmap** ReserveCacheSlot() const = 0;
    virtual void GiveBackCacheSlot(Gdiplus::Bitmap** cell) const = 0;
    // The cells from holds lent go to to, the item that entered the map in
    // its place, which owns them; back to the document without one.
    virtual void PassLentCells(CItem& from, CItem* to) const = 0;

    // ---- items at a point ---------------------------------------------------------------------------
    // The host of a point: the base landmass when one of its shown children
    // lies under q, else the topmost shown top-level item above the base
    // that accepts q; null when none.
    virtual CItem* FindHostAt(const Gdiplus::PointF& q) const = 0;
    // The topmost shown top-level item (the base with includeBase) that
    // accepts q; null when none.
    virtual CItem* FindTopItemAt(const Gdiplus::PointF& q, bool includeBase) const = 0;
    // In host, a child of type under p: its children of the type, then
    // those of its child parents from the last.
    virtual CItem* FindChildOfTypeAt(CItem* host, int type, const Gdiplus::PointF& p, bool fromLast,
                                     const Gdiplus::PointF* also) const = 0;
    // The landmass a river lies in: the topmost above the base whose hit
    // test accepts first (or last; with coast, whose coast lies under first).
    virtual CLandmassItem* FindRiverContainer(const Gdiplus::PointF& first, const Gdiplus::PointF* last,
                                              bool coast) const = 0;
    // The top-level items whose pictures lie under points, and those that
    // may hold labels at p, from the landmasses' picture index.
    virtual void CollectTopItemsNear(std::initializer_list<Gdiplus::PointF> points,
                                     std::vector<CLandmassItem*>& out) const = 0;
    virtual void CollectTopLabelHostsAt(const Gdiplus::PointF& p, std::vector<CLandmassItem*>& out) const = 0;

    // ---- the common pen flow ------------------------------------------------------------------------
    // The halves of the common press once the item has the settings and the
    // context: the first point, and a later one, traced along an outline
    // with Following as tracing says (only where the hover previewed the
    // section, or whenever both points lie on one outline).
    enum class FollowingClick { Previewed, Always };
    virtual void PressFirstPoint(Gdiplus::PointF& point, CItem* item, const CToolSettings& settings) const = 0;
    virtual void PressFurtherPoint(Gdiplus::PointF& point, CItem* item, const CToolSettings& settings,
                                   FollowingClick tracing) const = 0;
    // Ends a closed Add drawing that reached into an item of its type; true
    // when it did.
    virtual bool EndAdditionIfReached(CItem* item, const Gdiplus::PointF& p) const = 0;
    // The search for the Add or Subtract target of the hover.
    virtual void HoverEditTarget(const Gdiplus::PointF& p, CItem* item, int operation) const = 0;
    // The rubber band from the item's last point to p steps through the
    // centres of the grid cells it crosses.
    virtual void StepThroughCells(CItem* item, const Gdiplus::PointF& p) const = 0;
    // The item being drawn takes the look of source (its record without the
    // size fields); a first point on an item of the drawing's type lends
    // the drawing that item's look and makes it the parent.
    virtual void AdoptLookOf(CItem* item, CItem* source) const = 0;
    virtual void JoinItemUnder(CItem* item, const Gdiplus::PointF& p) const = 0;
    // The tool's properties record changed: the frame gets a copy of the
    // record of the item type and chooses the drawing tool afresh.
    virtual void PostToolPropertiesChanged(int itemType, int tool) const = 0;

protected:
    ~CToolServices() = default;
};
