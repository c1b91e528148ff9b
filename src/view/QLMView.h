// The map view: one per open map document. It owns no window of its own but
// one canvas (CMapWindow) inside its tab, which hands it every event. The
// view keeps the zoom and the scroll position and converts between canvas
// pixels and map coordinates; it turns input into edits of the document by
// the current tool, keeps the selection, applies the records the main frame
// hands it, runs the map commands and paints the map.
//
// The implementation is split by concern:
//   QLMView.cpp              object and lifecycle, coordinates and
//                            scrolling, services for the main frame;
//   QLMViewDrawing.cpp       the paint requests and the map bitmap;
//   QLMViewInput.cpp         the mouse: the snapping of the pointer and the
//                            handing of a press, a move and the right
//                            button to the current tool's object;
//   QLMViewRelease.cpp       the left-button release and guideline snapping;
//   QLMViewWheel.cpp         the mouse wheel;
//   QLMViewKeys.cpp          the keyboard, arrow nudges and label typing;
//   QLMViewNavigate.cpp      the middle button, leaving the canvas, scroll
//                            events, centring on an item, the mini map;
//   QLMViewReadout.cpp       the status-bar readout of the cursor;
//   QLMViewTools.cpp         the pan and box drags, guidelines by mouse, and
//                            the tool routines that change nothing today;
//   QLMViewPenTools.cpp      the common press and release of the pen and
//                            shape tools;
//   QLMViewHover.cpp         the hover previews of the pen and shape tools;
//   QLMViewSnap.cpp          the item under the pointer, the pen drag step,
//                            the label tool's release, the landmass a
//                            river lies in;
//   QLMViewSelect.cpp        the select tool's clicks, the box-select release;
//   QLMViewTransform.cpp     the transform tool's press, drags and commit;
//   QLMViewSelection.cpp     the selection: its queries, its changes and the
//                            notice of them;
//   QLMViewCommands.cpp      the document's updates, titles, theme, the
//                            zoom gesture, the snap choice and tool
//                            settings;
//   QLMViewChanges.cpp       change records: the one recording routine and
//                            the changed areas;
//   QLMViewFinish.cpp        finishing drawings, tool changes, label commits;
//   QLMViewCreate.cpp        the create routines of the drawing tools;
//   QLMViewAddItem.cpp       new items entering the document;
//   QLMViewPlacement.cpp     windroses, links, reparented items, features;
//   QLMViewLookups.cpp       lookups in the item tree, Select All;
//   QLMViewFrameCalls.cpp    what the main frame hands on (the canvas, layer
//                            nodes, undo while drawing);
//   QLMViewServices.cpp      settings copies and the map renderer;
//   QLMViewDelete.cpp        Delete and its menu entry, Select All over a
//                            rectangle, the caret;
//   QLMViewImport.cpp        imported outlines becoming items.
// State with rules of its own lives in small objects the files call:
//   RedrawQueue.h            what the next paint must redo (draw mode,
//                            pending work, invalid region, mini-map area);
//   ViewGesture.h            the transform, guideline drag or nudge series
//                            under way, and zooming;
//   ActionHint.h             the cursor's action hint;
//   ViewChange.h             one command's change record.
// The view's work is done by parts of its own (ViewPart.h): the paint passes
// and the landmasses' picture index (ViewPainter.h), and one command object
// per group of menu commands (ViewCommands.h: arrange, order, the selection
// commands' enabling rules, the map-wide commands, the option dialogs,
// merge and reduce points, names, the clipboard, the zoom, Map Setup,
// printing, presets and the property panels' routes), each binding its menu
// commands on the view.
// The tools are objects of their own, one per tool family (tools/): the view
// hands each event to the current one (tools/ViewTools.h); the select, edit
// shape, partition, measure, zoom and pan tools (tools/EditingTools.h), the
// drawing tool (tools/DrawingTool.h) and the placement tools built on it,
// the feature tool (tools/FeatureTool.h) and the label, link and one-click
// tools (tools/PlacementTools.h). A tool reaches the view only through the
// services it lends them (tools/ToolServices.h).
//
// Everything runs on the main thread. The view reaches the main frame only
// through the view host (ViewHost.h) and the events of ViewEvents.h; without
// a host it answers neutrally and posts nothing. Its shoreline generator's
// worker thread lives from the view's construction until the view closes.
#pragma once

#include "records/ItemProperties.h"
#include "items/base/ParentItem.h"
#include "library/PresetHistory.h"
#include "map/Shoreline.h"
#include "maprender/MapRenderer.h"
#include "render/RectGrid.h"
#include "render/SelectionBox.h"
#include "render/gdiplus/GdiPlus.h"
#include "records/AdvancedSettingsRecord.h"
#include "records/ItemTypes.h"
#include "view/ActionHint.h"
#include "view/MapItems.h"
#include "view/PrintLayout.h"
#include "view/PropertiesClipboard.h"
#include "view/RedrawQueue.h"
#include "view/ShownMap.h"
#include "view/UpdateUiTable.h"
#include "view/ViewChange.h"
#include "items/base/ViewContext.h"
#include "view/ViewCursors.h"
#include "view/ViewGesture.h"
#include "view/tools/ToolServices.h"

#include <wx/docview.h>
#include <wx/timer.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

class CAtlavantDoc;
class CDocVars;
class CCanvasProperties;
class CItem;
class CLandmassItem;
class CParentItem;
class CPartitionItem;
class CFeatureToolSettings;
class CLabelItem;
class CLabelStyleSet;
class CLayerNode;
class CFeatureItem;
class CFeatureImageRef;
class CPicture;
class CLinkItem;
class CWindroseItem;
class CMapRuler;
class CMapSettings;
class CMapTheme;
class CMapWindow;
class CPictureLibrary;
class CPropertiesClipboard;
class CShorelineSettings;
class CSVGWriter;
struct CImportPathEntry;
class CMapBorder;
class CMapGrid;
class CMapProjection;
class CBaseProjection;
class CGridSettings;
class CProjectionSettings;
class CToolSettings;
class CViewHost;
class CViewCommands;
class CViewPainter;
class CViewToolServices;
class CViewTools;
class wxContextMenuEvent;
class wxKeyboardState;
class wxUpdateUIEvent;
class wxRotateGestureEvent;
class wxZoomGestureEvent;

class CQLMView : public wxView {
public:
    CQLMView();
    ~CQLMView() override;

    // --- lifecycle (QLMView.cpp) ------------------------------------------------------
    bool OnCreate(wxDocument* doc, long flags) override;
    void OnActivateView(bool activate, wxView* activeView, wxView* deactiveView) override;
    bool OnClose(bool deleteWindow) override;
    void OnClosingDocument() override {}
    // A printout of this view's map, titled with the document's name; the
    // caller owns it (QLMViewPrint.cpp).
    wxPrintout* OnCreatePrintout() override;
    // The view that was activated last (null when none).
    static CQLMView* GetLastActiveView() { return s_activeView; }
    static void ClearActiveView() { s_activeView = nullptr; }

    CMapWindow* GetCanvas() const { return m_canvas; }
    CAtlavantDoc* GetMapDocument() const { return m_doc; }
    // Shows doc without a window of its own: the commands, lookups and
    // records run without a canvas (and without a main frame). Not owned.
    void AttachDocument(CAtlavantDoc* doc) { m_doc = doc; }
    bool IsReady() const { return m_ready; }
    // The canvas's scroll position in pixels.
    wxPoint GetScrollPosition() const;
    void StopCaretTimer() { m_caretTimer.Stop(); }
    // The main frame's master context with this view's zoom settings in it
    // (a context of the view's own without a main frame).
    CViewContext& GetViewContext();
    // The press and cursor points become (-infinity, -infinity).
    void ClearContextPoints();
    // Puts the cursor of the context's CursorId on the canvas.
    void ApplyCursor();
    // Deselects every item, children and grandchildren included; with
    // notify the main frame hears of it.
    void ClearAllSelections(bool notify);
    // Changes nothing today: the document keeps its default feature.
    void ResetDefaultFeature();

    // --- coordinates and scrolling (QLMView.cpp) ------------------------------------------
    double GetZoom() const { return m_zoomSettings.Zoom; }
    CZoomToolSettings& GetZoomSettings() { return m_zoomSettings; }
    // The canvas's content scale factor (1 without a canvas).
    double GetContentScale() const;
    // The map's size on the canvas at a zoom (truncated to whole pixels).
    wxSize GetContentSize(double zoom) const;
    // Where the map's corner sits on the canvas before scrolling: the ruler
    // band plus the centring.
    Gdiplus::PointF GetMapOrigin(double zoom) const;
    // The scrollable size for a zoom: the zoomed map plus the ruler band.
    wxSize GetVirtualSizeFor(double zoom) const;
    // Sets the virtual size for the current zoom and keeps the scroll
    // position inside it.
    void UpdateVirtualSize();
    // The ruler band, (0, 0) while the rulers are hidden.
    Gdiplus::PointF GetRulerOffset() const;
    // The offset that centres a map smaller than the window.
    Gdiplus::PointF GetCentringOffset(const wxSize& client, const wxSize& content) const;
    Gdiplus::PointF DeviceToMap(const Gdiplus::PointF& device) const;
    wxRect MapToDeviceRect(int drawMode, const Gdiplus::RectF& mapRect);
    // The rectangle between the context's press point and p.
    Gdiplus::RectF GetDragRect(const Gdiplus::PointF& p);
    void ScrollTo(int x, int y);
    wxSize GetScrollRange() const;
    // Holds the scroll position through a resize that comes back: a larger
    // canvas pins the position into its smaller range (Full Screen), and
    // when the canvas has its present size again the present position comes
    // back, unless the map was scrolled or zoomed in between.
    void HoldPlaceThroughResize();

    // --- services for the main frame (QLMView.cpp) ----------------------------------------
    CItem* GetInProgressItem(int itemType) const;
    CItemProperties* GetDefaultProperties(int itemType) const;
    // Runs change on that record (CAtlavantDoc::ChangeCurrentProperties:
    // a change the map file keeps marks the map modified); whether it
    // changed.
    bool ChangeDefaultProperties(int itemType, const std::function<void(CItemProperties&)>& change);
    bool HasActiveDrawing();
    bool IsDrawingInProgress();
    int GetCurrentPenType();
    void SetSelectionToolSettings(const CSelectionToolSettings& settings);
    CMapSettings GetMapSettings() const;
    // The map settings (a map made from a selection or an area): stored;
    // with redraw the canvas is built anew when they changed and the map
    // redrawn. A change is a "Change Map" step, one for changes in a row.
    void SetMapSettings(const CMapSettings& settings, bool redraw);
    // The print layout of the view's map: a copy; the print command stores
    // the one its dialog hands back.
    CPrintLayout GetPrintLayout() const;
    void SetPrintLayout(const CPrintLayout& layout);
    CCanvasProperties GetCanvasProperties() const;
    CShorelineSettings GetShorelineSettings() const;
    // A new theme (the caller owns it) made from the document's current
    // styles.
    std::unique_ptr<CMapTheme> GetCurrentTheme() const;
    // Asks the shoreline generator to redraw the dirty map area.
    void DrawShoreline(const Gdiplus::RectF& dirty);
    // Gives the grouped items among copies, and among all they hold at any
    // depth, fresh group ids: items of one group among them stay one group,
    // apart from the items they were copied from.
    void RenumberGroups(std::vector<CItem*>& items);
    // Changes nothing today: a finished stroke keeps its points (no snapping
    // to the grid's cell centres).
    void SnapStrokeToGrid(CItem* item);
    // The item a layers-tree node names in the current document, or null
    // when the node no longer names one (events queued before the map
    // changed carry stale nodes).
    CItem* FindLayerNodeItem(const CLayerNode& node) const;
    CMapRuler* GetRuler() const;
    int GetSnapMode() const { return m_snapMode; }
    void SetSnapMode(int mode) { m_snapMode = mode; }
    CShoreline& GetShoreline() { return m_shoreline; }

    // --- the selection (QLMViewSelection.cpp) ---------------------------------------------
    // The selection is held in the items: each item has its selected flag
    // and each parent the list of its selected children. The view walks the
    // document's top-level items (index 0 the base landmass, which the view
    // never selects as a whole); none of the queries changes the selection.
    //
    // Something is selected: a drawn landmass or a child of any landmass
    // (the base landmass's own flag does not count).
    bool HasSelection() const;
    // Nothing is selected, as the view knows without a look at the items:
    // nothing was selected since it last saw nothing selected (false tells
    // nothing).
    bool KnowsNothingSelected() const;
    // The topmost top-level item that is selected or holds selected
    // children; null without a selection.
    CItem* GetTopSelectedItem() const;
    // The item single-item commands act on: from the top, the first
    // selected top-level item or the first selected child (a leaf) of one;
    // null without a selection.
    CItem* GetSelectedItem() const;
    int GetItemCount() const;
    // No bounds check: callers pass an index below GetItemCount.
    CItem* GetItemAt(int index) const;
    CItem* GetFirstSelectedChild(int index) const;
    CItem* GetNextSelectedChild(int index, CItem* child) const;
    // The check marks of Lock In Place and Lock Properties: from the top,
    // the first top-level item that is selected or holds a selection
    // answers with its own flag or its selection's.
    bool IsSelectionLockedInPlace() const;
    bool IsSelectionPropertiesLocked() const;
    // The selection is exactly one group: every selected item and every
    // selected child is grouped, all with one group id.
    bool IsSelectionOneGroup() const;
    // The union of the selection's bounds (outline bounds when unrotated);
    // (0, 0, 0, 0) without a selection.
    Gdiplus::RectF GetSelectionBounds(bool unrotated) const;
    // The same with selected landmasses widened by the shoreline.
    Gdiplus::RectF GetSelectionBoundsWithShoreline() const;
    // The area-weighted centre of the selected shapes, in whole units;
    // (-1, -1) without a selection.
    Gdiplus::PointF GetSelectionCenter() const;
    // The union of the bounds of the items on the main clipboard (or the
    // transfer list of the new-map flows); empty for an empty list.
    Gdiplus::RectF GetClipboardBounds(bool mainClipboard) const;
    // The rotation given to the selection box since it was last rebuilt.
    double GetSelectionAngle() const { return m_selectionAngle; }
    const CSelectionBox& GetSelectionBox() const { return m_selectionBox; }
    // Applies m to the selection (refresh is handed to the items' transform;
    // placementOnly moves the placement only) and to the selection box.
    // Items locked in place stay; the callers record undo and redraw.
    void TransformSelection(const Gdiplus::Matrix& m, bool refresh, bool placementOnly);
    // The index of the first guideline under p (map units), -1 for none.
    int HitTestGuidelines(const Gdiplus::PointF& p);
    // A guideline lies under the mouse pointer.
    bool IsMouseOverGuideline();

    // Queries by item type (a selected drawn landmass counts as a landmass,
    // whatever holds it).
    // Two or more selection units: selected top-level items, and the
    // selected children of each top-level item. The answer is kept while no
    // selection is taken or given up, no landmass changes and the list of
    // top-level items stays the same (the toolbar asks for each of its align
    // buttons at every idle).
    bool HasMultipleSelection() const;
    // 0 for nothing, the item type shared by the whole selection, or 37
    // (mixed).
    int GetSelectionType() const;
    // The types of the selected children (leaves) and the arrangements of
    // the selected features; selected top-level items set no flag.
    void MarkSelectedChildTypes(SelectedTypeFlags& flags) const;
    void MarkSelectedFeatureKinds(FeatureKindFlags& flags) const;
    // No selected feature of another arrangement, no selected label of
    // another label type; true without any.
    bool AreSelectedFeaturesOfKind(int kind) const;
    bool AreSelectedLabelsOfType(int type) const;
    // No opening (door or window) and no wall tower is selected.
    bool HasNoOpeningsOrTowers() const;
    // Neither stairs, openings nor wall towers are flagged.
    static bool HasNoStairsOpeningsOrTowers(const SelectedTypeFlags& flags);
    // What the tool options show for the selection: 2 with openings, wall
    // towers or links; 1 with stairs, bridges, light sources, single
    // features or feature sets, or labels not all on paths; else 0.
    int GetSelectionKind() const;
    // The selection's shape may be edited point by point: a selected drawn
    // landmass, or a first selected child that is a path or an outline and
    // no light source.
    bool IsSelectionShapeEditable() const;

    // Changes of the selection, each followed by the notice to the main
    // frame (SelectionChangedEvent with 0 from the view, 1 after the layers
    // tree chose) where said.
    // The selection box around rect, unrotated.
    void ResetSelectionBox(const Gdiplus::RectF& rect);
    // Deselects everything but keep; with notify the main frame hears of it
    // (0), with redraw the map area of what stays selected is repainted.
    void DeselectAll(bool notify, bool redraw, CItem* keep);
    // Selects (or, with select false, deselects) the group's drawn
    // landmasses and its children at every depth (-1 names no group).
    // Posts and redraws nothing.
    void SelectGroup(int groupId, bool select);
    // The box selection of a rubber band from the view context's press
    // point (Control adds to the selection); posts 0 and redraws overlays.
    void SelectItemsInRect(const Gdiplus::RectF& rect);
    // Adds the item a layers-tree node names (with its group).
    void SelectLayerItem(const CLayerNode& node);
    // Selects every item of the type group a layers-tree node names instead
    // of the selection; posts 1.
    void SelectLayerGroup(const CLayerNode& node);
    // Posts 1 and redraws the overlays.
    void RedrawSelection();

    // --- Relink Image (QLMViewRelink.cpp) ------------------------------------------------------
    void OnRelinkImage(wxCommandEvent& event);

    // --- settings services (QLMViewServices.cpp) ---------------------------------------------
    CGridSettings GetGridSettings() const;
    // Stores the settings in the document's grid and its document variables
    // (with show the grid is switched on) and builds the grid's bitmap anew;
    // with record the change is one "Change Grid" step. The whole map is
    // redrawn.
    void SetGridSettings(const CGridSettings& settings, bool show, bool record);
    CProjectionSettings GetProjectionSettings() const;
    // Stores the settings in the overlay and the document variables (with
    // show the overlay is switched on) and redraws the whole map.
    void SetProjectionSettings(const CProjectionSettings& settings, bool show);
    // The document's grid, projection overlay and border (a document must
    // be attached).
    CMapGrid& GetGrid();
    CMapProjection& GetProjection();
    CMapBorder& GetMapBorder();
    // A copy of the document's layer-group states.
    std::vector<bool> GetLayerGroupStates() const;

    // --- the map renderer (QLMViewServices.cpp) ---------------------------------------------
    // A renderer of the view's document with the view's libraries, its
    // shoreline generator and a copy of its view context: the screen, the
    // mini map, the previews, export and printing all draw the map through
    // one (maprender/MapRenderer.h).
    CMapRenderer MakeRenderer();

    // --- delete, select in a rectangle, the caret (QLMViewDelete.cpp) ----------------------
    // Delete: the character at the caret of the label being typed (no
    // step); else the selection (whole drawn landmasses, the current branch
    // of a selected one, selected children) as one step "Delete " or
    // "Delete Segment "; else the guideline under the last right press. The
    // removed layer nodes are posted (LayerNodesRemovedEvent).
    void DeleteSelection();
    void OnDelete(wxCommandEvent& event);
    void DeleteFromLayers();
    // "Delete", "Delete Segment" or "Delete Subpath" by what Delete would
    // remove; enabled with a selection or a guideline under the pointer.
    void OnUpdateDelete(wxUpdateUIEvent& event);
    // The same for the pointer's map point p.
    void UpdateDeleteCommand(wxUpdateUIEvent& event, const Gdiplus::PointF& p);
    // Select All over a rectangle (origin, size): the text of a label being
    // placed with the label tool; else the selection becomes the map item's
    // children in the rectangle and every shown drawn landmass whose outline
    // meets it (with its group); the box is rebuilt, notice 0, and the
    // selection marks are repainted (selecting changes no pixel of the map).
    void SelectItemsInRect(const Gdiplus::PointF& origin, const Gdiplus::SizeF& size);
    // The caret timer's tick: stops off the label tool, else the caret of
    // the label being typed blinks.
    void OnCaretTimer(wxTimerEvent& event);
    // Starts (or with restart, restarts) the caret of the label being typed:
    // visible at once, toggled every 500 ms. Without restart a running timer
    // keeps its phase.
    void StartCaretBlink(bool restart);
    bool IsCaretBlinking() const { return m_caretTimer.IsRunning(); }
    // The frame's snap choice: "No Snap", "Snap Edge" and "Snap Center"
    // (translated) set 2, 0 and 1; any other text changes nothing.
    void OnSnapModeChoice(wxCommandEvent& event);

    // --- imported outlines (QLMViewImport.cpp) ---------------------------------------------
    // Each shape to import (path i and base path i) becomes an item of its
    // type with the theme's look and its name: a landmass on top of the
    // map, the other types children of the map item. Into the current map
    // the whole import is one step "Paste " "Selection"; nothing imported, or
    // path lists shorter than the shapes, change and record nothing. The
    // shoreline is drawn again when a landmass came in.
    void AddImportedItems(const std::vector<CImportPathEntry>& shapes, const std::vector<Gdiplus::GraphicsPath*>& paths,
                          const std::vector<Gdiplus::GraphicsPath*>& basePaths, bool intoCurrentMap);

    // --- input (QLMViewInput.cpp; the wheel QLMViewWheel.cpp, the keys QLMViewKeys.cpp, the
    // middle button, leaving and scrolling QLMViewNavigate.cpp, size and cursor QLMView.cpp)
    void OnSize(wxSizeEvent& event);
    void OnLButtonDown(wxMouseEvent& event);
    void OnLButtonDblClk(wxMouseEvent& event);
    void OnRButtonDown(wxMouseEvent& event);
    void OnRButtonUp(wxMouseEvent& event);
    void OnMouseMove(wxMouseEvent& event);
    void OnMouseWheel(wxMouseEvent& event);
    void OnMButtonDown();
    // The middle button as the canvas reports it: a press toggles the pan
    // mode (OnMButtonDown); moving with the button held pans the map with
    // the pointer, and the release after such a drag puts the pan mode back
    // as it was before the press, so that a drag pans for its own length
    // while a click still toggles.
    void OnMiddlePress(const wxPoint& at);
    void OnMiddleRelease();
    // A motion with the middle button held since OnMiddlePress: pans by the
    // pointer's step and answers true (the motion is used up).
    bool PanWithMiddleButton(const wxMouseEvent& event);
    void OnMouseLeave(wxMouseEvent& event);
    void OnKeyDown(wxKeyEvent& event);
    void OnKeyUp(wxKeyEvent& event);
    void OnChar(wxKeyEvent& event);
    void OnContextMenu(wxContextMenuEvent& event);
    void OnScroll(wxScrollWinEvent& event);
    void OnRightClickFinish(wxCommandEvent& event);
    void OnSetCursor(wxSetCursorEvent& event);
    // Copies the modifier keys of a mouse event and the space bar into the
    // context. Where the keyboard state cannot be read (no X keyboard), the
    // space bar's state is the one the canvas's key events last reported.
    void UpdateKeyState(const wxMouseEvent& event);
    // Grid snapping applies to the chosen tool: a snap mode other than off,
    // the grid shown, and a tool whose presses snap to the grid by the mode
    // (CViewTool::PressGridSnap: the drawing tools but the link, wall tower
    // and opening tools, the label tool only on a custom path, the feature
    // tool only in Fill Path).
    bool IsGridSnapActive();
    // Angle snapping applies to a pen type: Bezier curve or Line, with the
    // Angle Snap toggle on or Shift held.
    bool IsAngleSnapActive(int penType);
    // Scrolls the canvas by pixels; then either follows up the hover of a
    // drawing in progress or repaints the overlays.
    void ScrollBy(int dx, int dy);
    // The pixels a wheel event scrolls: its turn in notches times the
    // canvas's wheel step.
    int WheelScrollPixels(const wxMouseEvent& event) const;
    // The point the press, release and right release work with: grid (by
    // snap mode, Control bypassing) while grid snapping is active, the cell
    // centre with the grid shown for a tool that places at cells' centres
    // (the link and single-placing feature tools), else the guidelines.
    Gdiplus::PointF SnapPressPoint(const Gdiplus::PointF& p);

    // --- the status readout (QLMViewReadout.cpp) ---------------------------------------------
    // Sends the position (and, while something is drawn, the size or the
    // segment from the press point) to status-bar field 2; with rulers the
    // ruler marks follow. Nothing without a main frame.
    void UpdateStatusReadout(const Gdiplus::PointF& current, const Gdiplus::PointF& downPoint);
    // The size of the shape being dragged from downPoint to current with the
    // current tool's ratio and from-centre options.
    void GetShapeDragSize(double& width, double& height, const Gdiplus::PointF& current,
                          const Gdiplus::PointF& downPoint);

    // --- the left-button release (QLMViewRelease.cpp) ------------------------------------------
    void OnLButtonUp(wxMouseEvent& event);
    // The release at map point raw (before snapping): what a button-up there
    // does, the capture released.
    void ReleaseLeftButton(const Gdiplus::PointF& raw);
    // Ends the gesture under way the way its own end would: a drag of the
    // left button is released where the pointer was last seen (a transform,
    // a point drag, a band, a guideline, a stroke), an arrow-nudge series
    // ends as at its key-up. Changes to items are then recorded as one step
    // or not at all. True when a gesture was ended. The capture or focus
    // lost, a tool change, the map closing and Undo/Redo call it.
    bool EndGesture();
    // The canvas lost the keyboard focus.
    void OnCanvasFocusLost();
    // Whether a gesture is open that nothing will end any more: a transform
    // or guideline drag without the button down, a nudge series on a canvas
    // without the focus, items drawn as dragged with no gesture. Checked at
    // idle in debug builds.
    bool IsGestureLeftOpen();
    // out = in with x moved onto a vertical guideline and y onto a horizontal
    // one within 5 guideline widths; the last guideline in reach wins.
    void SnapToGuidelines(Gdiplus::PointF& out, const Gdiplus::PointF& in);

    // --- the paint path (QLMViewDrawing.cpp) -------------------------------------------------
    void OnDraw(wxDC* dc) override;
    // Records the draw mode and its pending work, widens the invalid region
    // and asks the canvas to repaint. The toolkit paints when it is ready:
    // the paint handler completes everything pending since the last paint.
    void TriggerScreenUpdate(int drawMode, CItem* item, const Gdiplus::PointF& point);
    // The bitmap of the map the window shows, at one pixel per map unit
    // (null before the first paint), the map area in it that is rendered
    // and kept (about what the window shows), and the map point its pixel
    // (0, 0) stands for: the area's top-left at zoom 1, where the bitmap is
    // of that area only, else the map's (a bitmap of the whole map of which
    // only the area holds memory).
    Gdiplus::Bitmap* GetMapBitmap() const { return m_shown.GetBitmap(); }
    wxRect GetMapBitmapArea() const { return m_shown.GetHeldArea(); }
    wxPoint GetMapBitmapOrigin() const { return m_shown.GetOrigin(); }
    // A new bitmap of the map over area (map units) at one pixel per map
    // unit, as the window samples it; null when no bitmap of that size can be
    // made.
    std::unique_ptr<Gdiplus::Bitmap> RenderMapArea(const wxRect& area);
    // The same over a map area scaled to a bitmap of the given size (each
    // side by its own factor): the whole map or a part of it for the mini
    // map and the previews, however large the map. Null without a map, an
    // area or a size, or when no bitmap of the size can be made.
    // With paintedTilesOnly (the mini map), a new map whose composite
    // tiles are not all painted yet shows those painted: the others follow
    // as the view paints them (see OnCanvasIdle).
    std::unique_ptr<Gdiplus::Bitmap> RenderMapArea(const Gdiplus::RectF& area, const wxSize& size,
                                                   bool paintedTilesOnly = false);
    // The same render a part at a time (CMapRenderer::RenderScaledPart): the
    // next `landmasses` landmasses at most into the parts' bitmap; true once
    // it is whole (without a map: with no bitmap).
    bool RenderMapAreaPart(CMapRenderer::ScaledParts& parts, size_t landmasses, bool paintedTilesOnly = false);
    // While no gesture is under way, paints one tile of the map's composite
    // still owed (a new map's tiles are painted as they are first shown);
    // asks for more idle time while tiles are owed, and has the mini map
    // show what they changed once none is.
    void OnCanvasIdle(wxIdleEvent& event);
    // Once nothing else is owed, the top-level landmasses after the map's
    // first idle rounds make their indexes of their children, one after
    // another (CLandmassItem::BuildIndexAhead), for about budget seconds;
    // true while more is left. Each landmass is visited once in the view's
    // life: those made later make theirs when first searched.
    bool BuildIndexesAhead(double budget);
    // Whether the map root still owes its pictures (a map opened and not
    // painted yet) or tiles of its composite (painted while idle); false
    // while it is hidden.
    bool OwesMapPictures();
    Gdiplus::RectF TakeMapDirtyRect();
    int GetDrawMode() const { return m_redraw.GetDrawMode(); }
    // Work waiting for the next paint (PendingWork bits).
    unsigned GetPendingWork() const { return m_redraw.GetPendingWork(); }
    // Renders the part of the map shown where the pending work asks (and
    // what a new zoom, scroll position or window size shows and it does not
    // hold yet), then tells the mini map.
    void UpdateMapBitmap();
    // Runs the pending paint pass into the canvas's window buffer at once,
    // over the whole client area, and returns that buffer (null without a
    // canvas or before the view is ready). For tests and benchmarks.
    Gdiplus::Bitmap* PaintToBuffer();
    // The same over the part of the client area that the requests since the
    // last paint asked the window to repaint, as the window's paint handler
    // would be handed it.
    Gdiplus::Bitmap* PaintRequestedToBuffer();
    // Unites a changed map rectangle (map units) into the area the next
    // mode-1 request re-renders.
    void InvalidateMapRect(const Gdiplus::RectF& rect) { m_redraw.Invalidate(rect); }
    // The bounds of the area the next paint repaints, in map units.
    Gdiplus::RectF GetInvalidBounds() const;
    // Its parts, repainted apart (see CRedrawQueue::GetInvalidParts).
    const std::vector<Gdiplus::RectF>& GetInvalidParts() const { return m_redraw.GetInvalidParts(); }
    bool IsInvalidRegionInfinite() const;
    // True when the map is larger than a bitmap may be: the window then
    // shows "too large to display" instead of the map.
    bool IsMapTooLarge() const { return m_mapTooLarge; }
    CActionHint& GetActionHint() { return m_actionHint; }
    // The pointer's position on the canvas (client pixels) as the mouse
    // events report it; the ruler marks follow it.
    void NotePointer(const wxPoint& client) { m_pointer = client; }

    // --- the tools' routines (QLMViewTools.cpp and the tools' own files) ---------------------
    // The point turned about anchor to the nearest multiple of the angle
    // increment at the same distance; unchanged without an anchor (an x or
    // y of -1).
    Gdiplus::PointF SnapAngle(const Gdiplus::PointF& point, const Gdiplus::PointF& anchor);
    // A coordinate within 10 screen pixels of a map edge goes 100 units past
    // it; moved (when given) tells whether one did.
    Gdiplus::PointF PushPastMapEdge(const Gdiplus::PointF& point, int mapWidth, int mapHeight, bool* moved);
    // Scrolls so that the press point comes back under the pointer.
    void PanByDrag(const Gdiplus::PointF& point);
    // A new guideline from a press on a ruler at a canvas point (vertical
    // within 20 pixels of the origin's left edge), grabbed for dragging.
    void AddGuidelineFromRuler(const Gdiplus::PointF& canvasPoint, const Gdiplus::PointF& origin);
    // Grabs the guideline under point unless the selection lies there.
    bool GrabGuidelineAt(const Gdiplus::PointF& point);
    int GetDraggedGuideline() const { return m_gesture.GetGuideline(); }

    // The presses, drag steps, hovers and releases of the tools whose
    // routines the view still keeps. The edit-shape, partition and measure
    // tools keep theirs (view/tools/EditingTools.h), as do the label, link
    // and one-click tools (view/tools/PlacementTools.h), the feature tool
    // (view/tools/FeatureTool.h) and the drawing tools with the common pen
    // flow (view/tools/DrawingTool.h).
    // Presses.
    void SelectAtPoint(const Gdiplus::PointF& point);
    void BeginTransform(const Gdiplus::PointF& point);
    // Drag steps.
    void DragTransform(const Gdiplus::PointF& point, bool continuing);
    // Hover steps.
    void UpdateTransformHover(const Gdiplus::PointF& point);
    // Releases.
    void OnPanUp(const Gdiplus::PointF& point);
    void OnSelectToolUp(const Gdiplus::PointF& point);
    void DropGuideline(const Gdiplus::PointF& point);
    // Right clicks.
    void RestartCurrentTool();

    // A zoom step is under way (ViewZoom.h has the zoom commands).
    bool IsZooming() const { return m_gesture.IsZooming(); }

    // --- the wheel (QLMViewWheel.cpp) ------------------------------------------------------------
    // Shift + wheel: the size of what the chosen tool places, or else the
    // fractal variant of the drawing in progress. Alt + wheel: the rotation
    // of a feature or the angle of a light. The tool's object steps them
    // (CViewTool::StepSizeByWheel, TurnByWheel).
    void StepToolSizeByWheel(bool up, const Gdiplus::PointF& p);
    void StepToolAngleByWheel(bool up, const Gdiplus::PointF& p);
    // Posts ToolChangedEvent (tool, 1, text); nothing without a main frame.
    void PostToolChanged(int tool, const wxString& text);

    // --- keyboard and label typing (QLMViewKeys.cpp) -----------------------------------------------
    CLabelItem* GetInProgressLabel() const;
    // Hands a motion event at the pointer's place (buttons and keys as they
    // are now, or the keys given) to the mouse-move handler, so that
    // previews, cursor, hint and readout follow at once.
    void FeedHoverMotion(const wxKeyboardState* keys);
    // A motion event at the pointer's place with the buttons and keys as
    // they are now (the left button down while a drag is under way).
    wxMouseEvent MotionAtPointer();
    // The step of an arrow nudge for an "Arrow Move Speed": the speed, with
    // Shift 10 more up to 9 and twice it from 10 on; below 1 counts as 1
    // (11 with Shift).
    static int GetArrowStep(int speed, bool shift);
    // Control + arrow: scrolls 100 pixels the arrow's way.
    void ScrollByArrowKey(int keyCode);
    // Moves the selection one step the arrow's way (items locked in place
    // stay) and repaints; the series' area gathers in the gesture's area.
    void NudgeSelection(int keyCode);
    // An arrow with a drawing tool of a size and nothing selected (the
    // horizontal arrows; the vertical ones too for rivers and streams): the
    // frame hears that the tool's properties changed; the size itself is not
    // stepped today.
    void NudgeToolSize(int keyCode);
    // The fractal keys on the drawing in progress (landmass, region,
    // contour region, boundary, water, cave, zone, river, road, stream,
    // partition: the first with a point): A and D step its tool's fractal
    // factor (1 to 8, 6 for rivers, roads and caves), W and S its variant.
    void StepDrawingFractalFactor(bool increase);
    void StepDrawingFractalVariant(int mode);
    // The arrow key-up: ends the drags of the selected children and records
    // one step "Move " for a series that nudged something.
    void EndNudgeSeries();

    // --- navigation (QLMViewNavigate.cpp) ----------------------------------------------------------
    // Scrolls the centre of the item a layers node names to the middle of
    // the window (map point (0, 0) for a node naming none).
    void CenterOnLayerNode(const CLayerNode& node);
    // A click in the mini map: (x, y) in its picture and the picture's
    // extent from there (rx, ry). A picture without extent is ignored.
    void NavigateFromMiniMap(int x, int y, int rx, int ry);

    // --- the selection and transform tools (QLMViewSelect.cpp, QLMViewTransform.cpp) -------
    // The box-select release: selects by the band from the press point.
    void FinishBoxSelect(const Gdiplus::PointF& point);
    // Group transforms of a multiple selection, one drag step each; the
    // rotation answers whether it turned.
    void MoveGroupByDrag(const Gdiplus::PointF& point, bool continuing, bool& applied);
    bool RotateGroupByDrag(const Gdiplus::PointF& point, bool continuing);
    void ResizeGroupByHandle(const Gdiplus::PointF& point, bool continuing);
    // The change-parent hint while labels or features are dragged.
    void UpdateReparentHint(const Gdiplus::PointF& point);
    // The scale factors (before adding 1) and the anchored corner (0
    // top-left, 1 top-right, 2 bottom-right, 3 bottom-left) of a resize by
    // handle from p0 to p1 of a box w by h; an axis of no extent scales by
    // nothing (factor 0).
    static void GetHandleScale(int handle, const Gdiplus::PointF& p0, const Gdiplus::PointF& p1, double w, double h,
                               bool uniform, double& sx, double& sy, int& anchor);
    int GetGrabbedHandle() const { return m_gesture.GetHandle(); }
    // The parts of a select or transform release: the click with Control
    // or Alt, the plain click, the selection of the clicked target they
    // share, and the commit of a transform drag (one undo step).
    void ToggleClick(const Gdiplus::PointF& point);
    void PlainClick(const Gdiplus::PointF& point);
    void SelectClickTarget(CItem* target, const Gdiplus::PointF& point);
    // The group of a clicked target (base: the map root) joins the selection.
    void SelectGroupOfTarget(CItem* target, CItem* base);
    // DeselectAll; with whole, the landmasses above the base selected whole
    // (holding no selected children) are left as they are and listed there,
    // ascending, for the caller to let go of (LetGoOf) before it reads them.
    void DropSelection(bool notify, bool redraw, CItem* keep, std::vector<size_t>* whole);
    // What DeselectAll does to each top-level item.
    static void LetGoOf(CLandmassItem* item, const CViewContext& released);
    void CommitTransformDrag();
    // The part of the map the canvas shows, in map units.
    Gdiplus::RectF GetShownMapRect() const;
    // The area the transform or nudge gesture changed (map units).
    Gdiplus::RectF GetDragStartRect() const { return m_gesture.GetArea(); }

    // --- drawing input (QLMViewSnap.cpp, QLMViewPenTools.cpp,
    // QLMViewHover.cpp) ---------------------------------------------------------------------
    // The item under p for following and edge snapping: the remembered snap
    // target when it still answers, else the base landmass when one of its
    // shown children lies under p, else the top-level items from the topmost
    // down (shown, p inside their bounds); null when none answers. typeArg is
    // handed to CItem::HitItem.
    CItem* FindSnapItemAt(const Gdiplus::PointF& p, int typeArg);
    // The same search with CItem::HitItemPart (p as both points) and no
    // remembered target.
    CItem* FindItemPartAt(const Gdiplus::PointF& p, int typeArg);
    // The item the following tools traced last; null when none or when it
    // has left the map since.
    CItem* GetSnapTarget() const;
    void SetSnapTarget(CItem* item);
    // A copy of the main frame's advanced settings; the defaults without one.
    CAdvancedSettingsRecord GetAdvancedSettings() const;
    // The canvas lost the mouse: the gesture under way ends as its release
    // would (EndGesture).
    void OnMouseCaptureLost();

    // --- change records (QLMViewChanges.cpp) ----------------------------------------------------
    // Every command that changes the map ends in RecordChange: one record to
    // the document, the redraw it asks for. The top-level items are walked
    // from index 0 up; a selected item counts as a whole, otherwise its
    // selected children do (the base landmass's own flag never counts).
    //
    // The ids of the selection, each selected item once and none below a
    // selected item, in top-level order.
    std::vector<int32_t> CollectSelectedItemIds() const;
    // The ids of the selection, then those of also it does not hold, once
    // each: a step that changed more than the selection names it all.
    std::vector<int32_t> NamedWithSelection(const std::vector<int32_t>& also) const;
    // Every item of the map: each top-level item's id, then its children's
    // (a child parent's own id before its children's).
    std::vector<int32_t> CollectAllItemIds() const;
    // Appends the selected items as CollectSelectedItemIds names them (the
    // items stay their parents').
    void CollectSelectedItems(std::vector<CItem*>& items) const;
    // The invalid region becomes exactly rect (the main frame repaints the
    // area of an undo step so).
    void ResetInvalidRegion(const Gdiplus::RectF& rect);
    // Brings the caches of the top-level items whose bounds overlap rect
    // (strictly: a shared edge is no overlap) up to date after a change of
    // that area, hidden ones too with includeHidden, each with the view
    // context first; ids, action and subject are the step's, handed to
    // RefreshIfAffected. Then rect joins the invalid region. The canvas's
    // cached background is rebuilt by the next render whenever the canvas,
    // the map size or the preview quality differ from what it was built
    // from: rebuildCanvas asks for nothing more. With only, just those of
    // the listed items (the ones a step through the history read or made;
    // the others' caches hold what they show), and of their children only
    // those the step read again or made take the view context.
    void RefreshItemsInRect(bool includeHidden, bool rebuildCanvas, std::vector<int>* ids, int action, int subject,
                            const Gdiplus::RectF& rect, const std::vector<CLandmassItem*>* only = nullptr);
    // Grows rect on every side by what the selection handles drawn around it
    // reach: ceil(57 x content scale / zoom).
    void InflateForHandles(Gdiplus::RectF& rect) const;
    // Unites a changed rectangle into the invalid region, first grown for
    // the handles unless growForHandles is false. A failing region call
    // leaves its status in GetLastRegionStatus; the command goes on.
    void AddChangedArea(const Gdiplus::RectF& rect, bool growForHandles = true);
    Gdiplus::Status GetLastRegionStatus() const { return m_regionStatus; }
    // The area of a whole top-level landmass as the current tool shows it:
    // its rotated box with the shoreline under the transform tool, its
    // extent with the shoreline under every other.
    Gdiplus::RectF MeasureLandmass(CLandmassItem& landmass);
    // The item type of what a command touched in a top-level item: Landmass
    // for a selected one, else the type of its selected children (37 when
    // they differ).
    static int GetTouchedType(CItem& entry);
    // Writes the change record (ids, rectangle, subject; or amends the
    // newest step for a repeated edit) and redraws as the change says.
    // False when the document refused the change (it was taken back, the
    // items it made are gone, the user was told): the selection is cleared
    // and the whole map redrawn, and the command must not touch the items
    // it made.
    bool RecordChange(const CViewChange& change);
    // Edit > Undo (undo true) and Redo: one step back or forth through the
    // history, the selection cleared and the step's area redrawn. Refused
    // (a bell, no step) while something is being drawn, since the drawing
    // may hold items the step would free, and while a gesture is under way,
    // which ends first as its release would. False when no step was taken.
    bool StepHistory(bool undo);

    // --- lookups and selection utilities (QLMViewLookups.cpp) ------------------------------------
    // The lookups search four levels: a top-level item, its children, their
    // children and one level further.
    // The first item with the id, top-level items in order, each followed by
    // its descendants; null when none.
    CItem* FindItemById(int id) const;
    // Whether the map still holds item under the id it was remembered with
    // (an item remembered by pointer may have been freed since: an undo, a
    // delete). A freed pointer is only compared, never read.
    bool HoldsItem(const CItem* item, int id) const { return item && FindItemById(id) == item; }
    // The item's direct parent; null for a top-level item and an item that
    // is not found.
    CItem* FindParentItem(CItem* item) const;
    // The nearest ancestor that is a landmass; null without one (and for
    // null).
    CItem* FindOwningLandmass(CItem* item) const;
    // The item's place among the top-level items; 0 for null and for an item
    // that is no top-level item.
    int GetTopLevelIndex(CItem* item) const;
    // The vector of type of the first top-level item that holds item as a
    // child; null when none does.
    std::vector<CItem*>* GetSiblingsOfType(CItem* item, int type) const;
    // The bounds of the item selected first, the reference of the alignment
    // commands: the earliest selected landmass, or the base landmass's first
    // selected child when it was selected earlier still; (0, 0, 0, 0) when
    // no landmass is selected.
    Gdiplus::RectF GetAlignReferenceBounds() const;
    // Selects every shown drawn landmass and every shown child of each
    // top-level item (with includeHidden the hidden ones too, the type
    // filter off). The base landmass is never selected as a whole. With
    // notify the main frame hears of it.
    void SelectAll(bool includeHidden, bool notify);
    // Hands a copy of the view context to every top-level item (to those
    // that are selected or hold a selection unless all).
    void PushViewContextToItems(bool all);
    // Gives the keyboard focus to the canvas.
    void FocusCanvas();
    // The name of the colour palette chosen last (empty at first).
    void SetPaletteName(const std::wstring& name) { m_paletteName = name; }
    std::wstring GetPaletteName() const { return m_paletteName; }

    // --- adding items (QLMViewAddItem.cpp) -------------------------------------------------------
    // Brings a copy of item into the document as a child of a top-level item
    // and returns it (null when the host joined item to a child of its own
    // as a branch). host: a top-level item, or null to choose one: the
    // landmass above item's named parent, else the base landmass when a
    // container of it lies under item's position, else the topmost shown
    // top-level item under it, else the landmass an area drawn within the
    // coast covers (FindLandCoveredBy), else the base landmass. Unless quiet, the
    // step "Add " (or "Add Branch ") is recorded and the type's name
    // counter raised. The changed area goes into the invalid region (no
    // redraw: the caller redraws). The layer nodes of the new child and its
    // children are appended to nodes, or posted one by one without it.
    CItem* AddItem(CItem* item, CItem* host, bool quiet, std::vector<CLayerNode>* nodes);
    // For a closed item of a type drawn within the coast that is no floor
    // item of a dungeon nor a parent (a region, a lake): the topmost shown
    // top-level landmass above the base that its outline covers some of;
    // null for other items or when none is.
    CLandmassItem* FindLandCoveredBy(CItem& item);
    // A copy that entered the map with what it holds (a paste, a
    // partition's piece): every item below it, at any depth, takes new
    // cache cells (two for the child parents) and with them a new id, so
    // that none shares its id or its pictures with the item it was copied
    // from, and the texture source; then each child takes what it keeps of
    // its new parent (CParentItem::SettleCopiedChildren).
    void TakeInCopiedTree(CItem& copy);
    // Every child of a new parent item, depth first, parent before child:
    // its layer node (appended to nodes, or posted without it).
    void ReportChildNodes(CItem* parent, std::vector<CLayerNode>* nodes);

    // --- committing drawings (QLMViewFinish.cpp, QLMViewCreate.cpp) ------------
    // The create routine of every drawn type: turns the document's
    // in-progress item of the type into a new map item as the type's row
    // says (or hands it to AddToOrSubtractFrom for the Add and Subtract
    // operations of its tool). Called by FinishDrawing once the item holds
    // enough points; the in-progress item stays the document's and is reset
    // by FinishDrawing. autoReducePoints and reduceRange are the
    // point-reduction settings.
    void CreateItemOfType(ItemType type, bool autoReducePoints, float reduceRange);
    // Unites the drawn item's shape with the item of its type under its
    // position (Add) or cuts it out (Subtract), by the operation of
    // settings; records "Add To " or "Subtract From ". The caller redraws.
    void AddToOrSubtractFrom(CItem* drawn, const CToolSettings& settings, bool autoReducePoints);
    // The snap mode is "Snap Center" and the grid is shown.
    bool IsCellCentreSnap();
    // The main frame's settings record of a tool (null without a main frame
    // or for a tool without one).
    CToolSettings* GetToolSettingsOf(int toolId);

    // --- placing items into the item tree (QLMViewPlacement.cpp) ----------------------------------
    // A copy of the windrose goes to the map root ("Add " "Windrose"); the
    // document's in-progress windrose, when handed in, is emptied after.
    void PlaceWindrose(CWindroseItem* windrose);
    // A copy of the link goes to the topmost shown top-level item under its
    // marker ("Add " "Link"); nowhere when none is shown there.
    void PlaceLink(CLinkItem* link);
    // A moved item that left its parent finds a new one under its centre:
    // the map root when a shown child of it lies there, else the topmost
    // shown top-level item there, else the map root. With joined, sets it
    // to the parent that holds the item (null when none took it).
    CItem* ReparentMovedItem(CItem* item, CItem** joined = nullptr);
    // The parents of the selected labels and features, which the end of a
    // drag or of nudges may take out of them, by the child's id.
    std::unordered_map<int32_t, int32_t> ParentsOfReleasableChildren();
    // The children the end of a drag or of nudges took out of their parents
    // placed anew; the ids of each, of the parent it left (from left) and of
    // the one it joined are added to ids. Whether there were any.
    bool PlaceReleasedChildren(const std::vector<CItem*>& released, const std::unordered_map<int32_t, int32_t>& left,
                               std::vector<int32_t>& ids);
    // Posts the layer notices the top-level item gathered (children merged
    // away or released, children of a parent changed) to the main frame;
    // root is top's place among the top-level items when the caller knows
    // it (else it is looked for, when a notice needs it).
    void PostLayerNotices(CItem* top, int root = -1);
    // Copies of the features go into parent (of top-level index rootIndex);
    // one batch notice. Nothing for a null parent.
    void AddFeaturesToParent(const std::vector<CFeatureItem>& features, CItem* parent, int rootIndex);

    // --- what the main frame hands on (QLMViewFrameCalls.cpp) --------------------------------
    // The routines the frame hands the canvas's record and the undo while
    // drawing to (the property panels' records go to PropertyRoutes.h).
    // Today OpenItemNote changes nothing.
    // The record's background settings go to the document's canvas; when it
    // took something the change is recorded ("Change " "Map", amended while
    // the last edit was one of the canvas too) and, with redraw, its cache
    // rebuilt. With redraw the view repaints whole either way.
    void SetCanvasProperties(const CItemProperties& record, bool redraw);
    // Edit > Undo while drawing: the last segment of the first item being
    // drawn that holds enough points (landmasses, regions, boundaries and
    // lakes two, the paths one, the measure line, partitions and the city
    // items two) goes, and the area is repainted; no step of the history.
    // False when no item was chosen.
    bool UndoDrawnSegment();
    // The label whose text is being typed (or placed along a path under the
    // label tool); null when there is none.
    CLabelItem* GetLabelBeingTyped();
    // Edit > Undo while typing: the label's text as it was when typing began.
    void UndoTextInput();
    void OpenItemNote(bool isNew, int itemId);
    // --- what the layers pane asks, through the frame (QLMViewLayers.cpp) ----------------
    // Every node comes from a queued event: one that no longer names an item
    // of the map changes nothing and records nothing.
    //
    // The item of a renamed tree label takes the node's name: one "Change
    // Name " step under its type, also for the name it had.
    void RenameItemFromNode(const CLayerNode& node);
    // An eye of the layers pane: the node's item (every landmass for the
    // landmasses' group entry) is shown or hidden with the rest of its
    // group; a hidden item leaves the selection. The area changed gathers
    // until a toggle with record repaints it and records one "Visibility
    // Change " step under the node's type ("Map" for the landmasses' group
    // entry).
    void ToggleLayerVisibility(const CLayerNode& node, bool record);
    // Shows or hides (the node's visible flag) every item of the group at
    // every depth; a hidden one leaves the selection. The layers pane hears
    // of the changed items when they covered an area. Returns that area.
    Gdiplus::RectF SetGroupVisibility(int group, const CLayerNode& node);
    // Keeps the layers pane's open and closed groups with the document.
    void SetLayerStates(const std::vector<bool>& flags);
    // A drop in the layers tree within one group: a landmass node takes a
    // new place in the top-level list (past the end: the top; entry 0 never
    // moves and nothing goes below entry 1), a child node one in its type
    // vector inside its parent (a container child's when the node has level
    // fields, whose landmass is rebuilt). With record one "Layer Order "
    // step and a repaint; without, both are left to a later drop. The step
    // names the selection and every item moved to another parent since the
    // last step (rows of other parents dropped with this one).
    void MoveLayerNode(const CLayerNode& node, int newIndex, bool record);
    // A drop in the layers tree under another parent: the source's item
    // leaves its parent (and its selection), goes into the target parent's
    // vector after the target node (first for a group node), and moves so
    // that its centre lies on the new parent's (on the middle of its own
    // size for the map item); its children move with it. With record one
    // "Change Parent of " step, a repaint and an empty selection. The step
    // names the selection and every item moved since the last step (a drop
    // of several rows records only with its last move).
    void MoveItemToParent(const CLayerNode& source, const CLayerNode& target, bool record);
    // After an item was placed anew: its openings and wall towers are
    // transformed in place, its walls and city walls with children rebuilt
    // the same way, then its cache and composite and those of its parent
    // and grandparent. Its bounds join the invalid region; no step, no
    // redraw.
    void RebuildItemAndParents(CItem* item);
    // The name the tree shows for a node: a landmass node's record name, or
    // the name the top-level item at the root reports; empty for a node
    // that names nothing.
    wxString GetLayerNodeName(const CLayerNode& node) const;
    // After the tree changed the selection: the frame hears of it (source
    // 1) and the marks are redrawn.
    void RedrawAfterLayerSelection();
    // The preview quality (0-3) goes into the view context; the items over
    // the refresh area and the whole map are rendered again. No step.
    void SetPreviewQuality(int quality);

    // --- the document's updates and the frame's settings (QLMViewCommands.cpp;
    // FinishDrawing QLMViewFinish.cpp) ----------------------------------------------------------
    // The first call sets the view up for its document; every call fits the
    // scrollable size to the map at the zoom and redraws.
    void OnUpdate(wxView* sender, wxObject* hint) override;
    // The titles of the tab, the canvas and the main frame: the document's
    // name, "*" while modified.
    void OnChangeFilename() override;
    // Clears the shoreline message and redraws the whole map.
    void OnDeferredRefresh();
    // Stores the automatic label styles in the document and hands them to
    // every top-level item (with rebuild their drawing is rebuilt).
    void ApplyLabelStyles(const CLabelStyleSet& styles, bool rebuild);
    // Hands the document's theme to every top-level item.
    void ApplyTheme();
    // The shoreline generator's notice changes nothing today. The rotate
    // gesture turns the selection by the angle swept since its last step
    // (QLMViewArrange.cpp).
    void OnShorelineReady(wxThreadEvent& event);
    // Finishes the drawing in progress and makes the tool (of its kind)
    // current; force commits even when the tool stays, quiet keeps the
    // selection notice back, snapToGrid snaps the strokes to cell centres.
    void FinishDrawing(int toolId, int toolKind, bool force, bool quiet, bool snapToGrid);
    // Keeps the layers window's group states in the document.
    void StoreLayerGroupStates();
    // A tool's record from its toolbar goes to the tool's object
    // (CViewTool::TakeSettings); the view reads the tools' records from the
    // frame when it needs them.
    void ApplyToolSettings(const CToolSettings& settings, ToolId tool);
    // The selection and transform toolbars' record: with transform (the
    // transform tool's) a new angle turns the selection by the difference (or,
    // asked to clear it, is taken without turning anything) and a new size
    // scales it; the record is kept either way. A transform record whose
    // angle or size is no number changes nothing.
    void ApplySelectionToolSettings(const CSelectionToolSettings& settings, bool transform);
    // The current tool made ready again (ToolChangedEvent with the view
    // context's tool and kind), after committing the drawing under way when
    // finishDrawing is set.
    void Retool(bool finishDrawing);

    // ---- services of the tools (view/tools/) ----
    // The common part of the create routines: slots new cells appended
    // (one or two), complete (first cell, second cell) finishes the item,
    // AddItem brings it into the map; when that makes no new item the item
    // lets go of the cells and they are given back, the later one first.
    void CommitNewItem(CItem* item, int slots,
                       const std::function<void(Gdiplus::Bitmap**, Gdiplus::Bitmap**)>& complete);
    // The place of a top-level item, searched from the topmost; -1 when
    // item is none.
    int FindTopLevelIndex(const CItem* item) const;
    // The finish sequence of the drawing tools, for a drawing that ends by
    // itself; without notice the tool is not set up again. The mouse is
    // released first, so that a message the commit shows is not left under
    // a grab.
    void RunFinishSequence(bool notice);
    // The view's tools.
    CViewTools& GetTools() const { return *m_tools; }
    // The view's command objects (ViewCommands.h).
    CViewCommands& Commands() const { return *m_commands; }
    // The view's update-UI handlers (its commands' states), bound through
    // one entry of its table.
    CUpdateUiTable& UpdateUi() { return m_updateUi; }
    // The host of a layer node: the top-level index and the levels of item
    // (added under top-level item root) by the address rule.
    CLayerNode MakeLayerNode(CItem* item, int root, bool withItemIndex);
    // The top-level item at index (no bounds check).
    CLandmassItem* Top(int index) const;
    // By snap mode with the grid shown: the grid (mode 0) or the cell centre
    // (mode 1); Control bypasses. Unchanged otherwise.
    Gdiplus::PointF SnapToGridByMode(const Gdiplus::PointF& p, int mode);
    // The canvas lets go of the mouse before a dialog opens.
    void ReleaseCanvasCapture();
    // The hover outline of labels and features; clear removes an old one.
    void RefreshHoverOutline(const Gdiplus::PointF& p, bool clear);
    // FinishDrawing, DeselectAll and ToolChangedEvent for the current tool.
    void FinishAndRestartTool(bool cellCentre);

private:
    // The parts reach the view's state through CViewPart.
    friend class CViewPart;
    // The command objects and the tools that work on the view's own state.
    friend class CArrangeCommands;
    friend class CClipboardCommands;
    friend class CItemNames;
    friend class CMapCommands;
    friend class CMapSetup;
    friend class COptionDialogs;
    friend class COrderCommands;
    friend class CPathCommands;
    friend class CPrintCommands;
    friend class CPropertyRoutes;
    friend class CSelectionCommandStates;
    friend class CViewPainter;
    friend class CViewPresets;
    friend class CViewZoom;
    // The tools reach the view's state through the services alone.
    friend class CViewToolServices;
    // The paint passes and the landmasses' picture index.
    CViewPainter& Painter() const { return *m_painter; }
    // The variables of the document shown (null before it is attached).
    CDocVars* DocVars() const;
    // Appends the node to nodes, or without them posts it to the main frame.
    void ReportLayerNode(const CLayerNode& node, std::vector<CLayerNode>* nodes);
    // From the top, the first top-level item that is selected (own) or holds
    // selected children (selection) answers with the flag.
    template <class OwnFlag, class SelectionFlag>
    bool IsSelectionFlagged(OwnFlag own, SelectionFlag selection) const;


    wxDECLARE_DYNAMIC_CLASS(CQLMView);
    wxDECLARE_EVENT_TABLE();

    static CQLMView* s_activeView;

    CViewCursors m_cursors;
    // What the next paint must redo, and the mini map's part of it.
    CRedrawQueue m_redraw;
    // The transform, guideline drag or nudge series under way, and zooming.
    CViewGesture m_gesture;
    // A release is being handled: what it calls does not end it again.
    bool m_releasing = false;
    CPictureLibrary* m_featureLibrary = nullptr;
    CPictureLibrary* m_textureLibrary = nullptr;
    CPictureLibrary* m_borderLibrary = nullptr;
    CShownMap m_shown;                                 // the map at one pixel per unit, where shown
    wxSize m_shownMapSize{-1, -1};                     // the map size rendered last
    // The pointer on the canvas (client pixels); far away until a mouse
    // event reports it and after it leaves the canvas.
    wxPoint m_pointer{-1000000, -1000000};
    // The area changed by eye toggles of the layers pane not recorded yet;
    // the next recorded toggle repaints and records it.
    Gdiplus::RectF m_pendingVisibilityArea{0, 0, 0, 0};
    CMapWindow* m_canvas = nullptr;                    // owned by the frame
    bool m_ready = false;
    // The next top-level landmass BuildIndexesAhead visits.
    int m_indexedAhead = 1;
    CAtlavantDoc* m_doc = nullptr;
    CViewHost* m_mainFrame = nullptr;
    // The map point the feature tool's stamp preview was last asked for
    // (draw mode 4), where a full pass draws it again.
    Gdiplus::PointF m_stampPreviewAt{-1, -1};
    // What the requests since the last paint asked the window to repaint.
    wxRect m_requestedBox;
    // Typing and the caret blink repaint only what they changed in the
    // label being typed: the request they make (m_labelRequest while it is
    // made) lets the paint that follows keep the label's drawn area
    // (m_keptLabelArea, zoomed map units) instead of leaving all of it for
    // the next paint to erase. Any other request leaves it to be erased.
    bool m_labelRequest = false;
    bool m_keepLabelArea = false;
    Gdiplus::RectF m_keptLabelArea;
    int m_snapMode = SNAP_OFF;
    bool m_mapTooLarge = false;
    CActionHint m_actionHint;
    // One object per tool family; the current one takes the input.
    // The services the tools are lent, and the tools.
    std::unique_ptr<CViewToolServices> m_toolServices;
    std::unique_ptr<CViewTools> m_tools;
    std::unique_ptr<CViewCommands> m_commands;
    std::unique_ptr<CViewPainter> m_painter;
    // After the commands: unbound before the command objects go.
    CUpdateUiTable m_updateUi{*this};
    // The middle button held on the canvas (OnMiddlePress).
    struct MiddleDrag {
        bool held = false;
        bool moved = false;
        bool handModeBefore = false;
        wxPoint last;
    } m_middleDrag;
    CSelectionBox m_selectionBox;
    double m_selectionAngle = 0;
    // The selection count at which no top-level item was seen selected or
    // holding selected children (0: not known): while the count stays there,
    // nothing is selected and no item needs a look.
    mutable uint64_t m_nothingSelectedAt = 0;
    // What HasMultipleSelection last answered and what it was asked of: the
    // selection counts, the latest landmass change and the top-level list.
    struct MultipleSelectionKey {
        uint64_t selected = 0;
        uint64_t released = 0;
        uint64_t changed = 0;
        const void* items = nullptr;
        size_t count = 0;
        bool operator==(const MultipleSelectionKey&) const = default;
    };
    mutable MultipleSelectionKey m_multipleSelectionKey;
    mutable bool m_multipleSelection = false;
    // The landmasses above the base a box without Control took whole (their
    // top-level indices ascending, and the items there), kept under the key
    // as the box left the selection: while it holds, they are all the
    // top-level items above the base holding a selection, and the next box
    // lets go of them and the base without a walk over every landmass.
    struct BoxTaken {
        MultipleSelectionKey key;
        std::vector<size_t> indices;
        std::vector<const CLandmassItem*> items;
    };
    BoxTaken m_boxTaken;
    // The key of the selection and the lists now.
    MultipleSelectionKey SelectionKeyNow() const;
    wxTimer m_caretTimer;
    CZoomToolSettings m_zoomSettings;
    // The tool whose drawing of several clicks ended by itself on the last
    // press or release (RunFinishSequence: a stroke on an item of its own
    // type, a river on the coast, an outline on its start): the right-click
    // the user ends drawings with, if it comes next, finds nothing to end
    // and opens no menu. TOOL_NONE once a press or a menu has come.
    int m_endedOnReleaseTool = TOOL_NONE;
    // The place HoldPlaceThroughResize keeps, given back by OnSize.
    struct HeldPlace {
        wxPoint scroll;
        wxSize client;
        double zoom = 0.0;
    };
    std::optional<HeldPlace> m_heldPlace;
    CShoreline m_shoreline;
    Gdiplus::Status m_regionStatus = Gdiplus::Ok;
    std::wstring m_paletteName;
    // The context used while there is no main frame.
    CViewContext m_ownContext;
    // The space bar's state from the canvas's key events.
    bool m_spaceKeyDown = false;

    // Committing helpers (QLMViewFinish.cpp, QLMViewCreate.cpp).
    // Empties every in-progress item for the next drawing.
    void ResetInProgressItems();
    // Empties the in-progress items of the hosted types (the opening's wall,
    // the wall tower's city wall), after an edit that may have taken items
    // away (undo, redo, delete, cut): none keeps a host that is gone.
    void ResetHostedInProgressItems();
    // The selection after a tool change from oldTool to newTool; whether
    // anything stays selected.
    bool AdjustSelectionToTool(int newTool, int oldTool);
    // A new cache cell of the document; null without one.
    Gdiplus::Bitmap** ReserveCacheSlot();
    // Takes the top-level item at index out of the map and destroys it; its
    // cells and those of everything it held go back to the document as they
    // are destroyed.
    void DestroyTopLevelItem(int index);
    // Gives back a cell the item let go of.
    void GiveBackCacheSlot(Gdiplus::Bitmap** cell);
    // The cells from holds lent (reserved for it) go to to, the item that
    // entered the map in its place, which owns them from then on; when to
    // is null or owns cells of its own (an item it joined), they go back.
    // from lets go of them either way. Nothing for an item that owns its
    // cells.
    void PassLentCells(CItem& from, CItem* to);
    // Whether the create routine goes on to make an item of the rule's type:
    // false when the drag was too small (the rule's size check) or the
    // drawing went to AddToOrSubtractFrom instead.
    bool PassesCreateChecks(CItem* item, int toolId, const CreateRule& rule, bool autoReducePoints);
    // The item the following tools traced last, with its id to tell that it
    // is still on the map.
    CItem* m_snapTarget = nullptr;
    int m_snapTargetId = 0;
    // The items MoveItemToParent moved without recording a step yet.
    std::vector<int32_t> m_unrecordedParentMoves;

    // Input helpers (QLMViewInput.cpp).
    // The map point of a canvas position with the map size; sets Scale.
    Gdiplus::PointF PointerToMap(const wxPoint& position);
    // What every press does first: the map point becomes the press point,
    // the undo folding ends and the keys are read. Returns the point.
    Gdiplus::PointF TakePress(const wxMouseEvent& event);
    // Key-down helpers (QLMViewKeys.cpp).
    void KeyDownByCharacter(wxKeyEvent& event, CLabelItem* label);
    void KeyDownByCode(wxKeyEvent& event, CLabelItem* label);
    // Neither an opening nor a wall tower (nor, in a multiple selection, an
    // item locked in place) keeps the selection from an arrow nudge.
    bool CanNudgeSelection() const;
    // The drawing the fractal keys work on and its tool; null for none.
    CItem* FindFractalDrawing(int& tool) const;
    // Drawing input helpers (QLMViewSnap.cpp, QLMViewPenTools.cpp, QLMViewHover.cpp).
    // The walk of FindSnapItemAt after the remembered target, with
    // CItem::HitItem, or with part CItem::HitItemPart.
    CItem* FindUnderPointer(const Gdiplus::PointF& p, int typeArg, bool part);
    // With the Freehand pen or a Bezier pen the canvas takes the mouse
    // (unless it has it already) until the release.
    void CaptureForPen(int pen);
    // The host of a point: the base landmass when one of its shown children
    // lies under q, else the topmost shown top-level item above the base
    // that accepts q; null when none.
    CItem* FindHostAt(const Gdiplus::PointF& q);
    // The topmost shown top-level item (the base included) that accepts q;
    // null when none.
    CItem* FindTopItemAt(const Gdiplus::PointF& q, bool includeBase);
    // In host, a child of type under p: its children of the type (from the
    // last when fromLast, else in order), then its child parents from the
    // last (shown, holding children of the type, accepting p and, when
    // given, also), their children of the type from the last.
    CItem* FindChildOfTypeAt(CItem* host, int type, const Gdiplus::PointF& p, bool fromLast,
                             const Gdiplus::PointF* also);
    // The item being drawn takes the look of an existing item: a copy of
    // its record without the size fields.
    void AdoptLookOf(CItem* item, CItem* source);
    // A first point on an item of the drawing's type: walking the shown
    // top-level items that accept p from the topmost down, the first item
    // of the type under p in one of them lends the drawing its look and
    // becomes its parent.
    void JoinItemUnder(CItem* item, const Gdiplus::PointF& p);
    // The tool's properties record changed: the frame gets a copy of the
    // record of the item type (the queued event owns it) and chooses the
    // drawing tool afresh.
    void PostToolPropertiesChanged(int itemType, int tool);
    // The rubber band from the item's last point to p steps through the
    // centres of the grid cells it crosses.
    void StepThroughCells(CItem* item, const Gdiplus::PointF& p);
    // The landmass a river lies in (the river tool's and the commit's): from the topmost down to the first above
    // the base landmass whose hit test accepts first (or, when given, last;
    // with coast also those whose coast lies under first); null when none.
    CLandmassItem* FindRiverContainer(const Gdiplus::PointF& first, const Gdiplus::PointF* last, bool coast);
    // Ends a closed Add drawing that reached into an item of its type; true
    // when it did. A landmass ends when p lies in the drawn landmass under
    // its start point.
    bool EndAdditionIfReached(CItem* item, const Gdiplus::PointF& p);
    // The halves of the common press once the item has the settings and the
    // context: the first point (with Following onto the edge under it, with
    // Merge the look of an item of its type there), and a later one
    // (Following sections, closing on the start marker, the host of an open
    // item, the automatic end of an addition, the capture of the Freehand
    // and Bezier pens).
    void PressFirstPoint(Gdiplus::PointF& point, CItem* item, const CToolSettings& settings);
    // How a later click with Following traces the outline under it and the
    // last point: only where the hover previewed the section, which ends on
    // the outline under the click (the common pens); or whenever both lie on
    // one outline, the section ending at the click (the landmass tool).
    using FollowingClick = CToolServices::FollowingClick;
    void PressFurtherPoint(Gdiplus::PointF& point, CItem* item, const CToolSettings& settings,
                           FollowingClick tracing);
    // The search for the Add or Subtract target of the hover.
    void HoverEditTarget(const Gdiplus::PointF& p, CItem* item, int operation);
    // Whether the grid is shown.
    bool IsGridShown() const;
};

// The current view of the main frame's document manager, or null.
CQLMView* GetActiveView();
// The name the layers tree shows for an item: a label's text, the file a
// link opens, else the name in the item's properties record.
wxString GetItemLayerName(CItem* item);
// That name where the item keeps it as it is shown (in its properties
// record); null for labels and links, whose names are made when asked for,
// and for items without a record.
const wxString* GetKeptLayerName(CItem* item);
