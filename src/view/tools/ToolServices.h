// What the map view lends its tools (ViewTool.h): the state a tool works on
// (the document, the canvas, the main frame and its tool records, the
// picture libraries), the gesture, hint and redraw records the view keeps
// between events, the document's cache cells, the searches for items at a
// point, and the halves of the common pen flow that the landmass and
// feature tools share with the view's commands. The tools reach the view's
// state through these alone; the view's public interface serves them for
// the rest (recording a change, the screen update, the view context).
#pragma once

#include "render/gdiplus/GdiPlus.h"

#include <initializer_list>
#include <vector>

class CActionHint;
class CAtlavantDoc;
class CDocVars;
class CItem;
class CLandmassItem;
class CMapWindow;
class CPictureLibrary;
class CRedrawQueue;
class CToolSettings;
class CViewContext;
class CViewGesture;
class CViewHost;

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
    // The drawing of tool ended by itself on this release: a right click
    // coming next finds nothing to end and opens no menu.
    virtual void EndedOnRelease(int tool) const = 0;
    // The canvas takes the mouse unless it has it already; with pen, only
    // for the Freehand and Bezier pens (until the release).
    virtual void CaptureMouse() const = 0;
    virtual void CaptureForPen(int pen) const = 0;

    // ---- the document's cache cells --------------------------------------------------------------
    // A new cell (null without a document), and a cell an item let go of.
    virtual Gdiplus::Bitmap** ReserveCacheSlot() const = 0;
    virtual void GiveBackCacheSlot(Gdiplus::Bitmap** cell) const = 0;

    // ---- items at a point ---------------------------------------------------------------------------
    // The host of a point: the base landmass when one of its shown children
    // lies under q, else the topmost shown top-level item above the base
    // that accepts q; null when none.
    virtual CItem* FindHostAt(const Gdiplus::PointF& q) const = 0;
    // The topmost shown top-level item (the base with includeBase) that
    // accepts q; null when none.
    virtual CItem* FindTopItemAt(const Gdiplus::PointF& q, bool includeBase) const = 0;
    // In host, a child of type under p, as CQLMView::FindChildOfTypeAt.
    virtual CItem* FindChildOfTypeAt(CItem* host, int type, const Gdiplus::PointF& p, bool fromLast,
                                     const Gdiplus::PointF* also) const = 0;
    // The landmass a river lies in, as CQLMView::FindRiverContainer.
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
