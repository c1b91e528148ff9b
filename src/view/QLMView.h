// The map view: one per open map document. It owns no window of its own but
// one canvas (CMapWindow) inside its tab, which hands it every event. The
// view keeps the zoom and the scroll position and converts between canvas
// pixels and map coordinates; it turns input into edits of the document by
// the current tool, keeps the selection, applies the records the main frame
// hands it, runs the map commands and paints the map.
//
// The implementation is split by concern:
//   QLMView.cpp          object and lifecycle, coordinates and scrolling,
//                        services for the main frame;
//   QLMViewDrawing.cpp   the paint path;
//   QLMViewInput.cpp     mouse, keyboard, wheel and scroll input;
//   QLMViewTools.cpp     the drawing tools' routines;
//   QLMViewCommands.cpp  the editing commands and the document's updates.
//
// Everything runs on the main thread. The view reaches the main frame only
// through the view host (ViewHost.h) and the events of ViewEvents.h; without
// a host it answers neutrally and posts nothing. Its shoreline generator's
// worker thread lives from the view's construction until the view closes.
#pragma once

#include "items/base/ItemProperties.h"
#include "map/Shoreline.h"
#include "render/SelectionBox.h"
#include "render/gdiplus/GdiPlus.h"
#include "view/ActionHint.h"
#include "view/ViewContext.h"
#include "view/ViewCursors.h"

#include <wx/docview.h>
#include <wx/timer.h>

#include <memory>
#include <vector>

class CAtlavantDoc;
class CDocVars;
class CCanvasProperties;
class CItem;
class CLayerNode;
class CMapRuler;
class CMapSettings;
class CMapTheme;
class CMapWindow;
class CPictureLibrary;
class CShorelineSettings;
class CToolSettings;
class CViewHost;
class wxContextMenuEvent;
class wxRotateGestureEvent;
class wxZoomGestureEvent;

// Draw modes of a paint pass.
enum DrawMode : int {
    DRAW_FULL = 0,
    DRAW_MAP_AREA = 1,
    DRAW_OVERLAY = 2,  // the resting mode
    DRAW_TEMP_ITEMS = 3,
    DRAW_FEATURE_PREVIEW = 4,
    DRAW_BOX_SELECT = 5,
    DRAW_RULER_H = 6,
    DRAW_RULER_V = 7,
};

// Work a paint completes; several requests may wait for one paint.
enum PendingWork : unsigned {
    PENDING_RENDER = 1,      // the map bitmap is re-rendered (modes 0 and 1)
    PENDING_TEMP_ITEMS = 2,  // mode 3
    PENDING_FEATURE = 4,     // mode 4
    PENDING_BAND = 8,        // mode 5
    PENDING_RULER_H = 16,    // mode 6
    PENDING_RULER_V = 32,    // mode 7
};

// Grid snap modes (m_snapMode).
enum SnapMode : int { SNAP_EDGE = 0, SNAP_CENTER = 1, SNAP_OFF = 2 };

// The pen type answered when the current tool draws with none.
constexpr int kNoPenType = 7;

class CQLMView : public wxView {
public:
    CQLMView();
    ~CQLMView() override;

    // --- lifecycle (QLMView.cpp) ------------------------------------------------------
    bool OnCreate(wxDocument* doc, long flags) override;
    void OnActivateView(bool activate, wxView* activeView, wxView* deactiveView) override;
    bool OnClose(bool deleteWindow) override;
    void OnClosingDocument() override {}
    // The view that was activated last (null when none).
    static CQLMView* GetLastActiveView() { return s_activeView; }
    static void ClearActiveView() { s_activeView = nullptr; }

    CMapWindow* GetCanvas() const { return m_canvas; }
    CAtlavantDoc* GetMapDocument() const { return m_doc; }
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
    // Makes the feature library's first picture the document's default
    // feature (comes with the feature items).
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
    // The system's horizontal scroll-bar height and vertical scroll-bar width.
    static wxSize GetScrollbarMetrics();
    void ScrollTo(int x, int y);
    wxSize GetScrollRange() const;

    // --- services for the main frame (QLMView.cpp) ----------------------------------------
    CItem* GetInProgressItem(int itemType) const;
    CItemProperties* GetDefaultProperties(int itemType) const;
    bool HasActiveDrawing();
    bool IsDrawingInProgress();
    int GetCurrentPenType();
    void SetSelectionToolSettings(const CSelectionToolSettings& settings);
    CMapSettings GetMapSettings() const;
    CCanvasProperties GetCanvasProperties() const;
    CShorelineSettings GetShorelineSettings() const;
    // A new theme (the caller owns it) made from the document's current
    // styles.
    std::unique_ptr<CMapTheme> GetCurrentTheme() const;
    // Asks the shoreline generator to redraw the dirty map area.
    void DrawShoreline(const Gdiplus::RectF& dirty);
    // Gives the grouped items among copies fresh group ids.
    void RenumberGroups(std::vector<CItem*>& items);
    // Snaps a finished stroke to the grid's cell centres.
    void SnapStrokeToGrid(CItem* item);
    // The item a layers-tree node names in the current document, or null
    // when the node no longer names one (events queued before the map
    // changed carry stale nodes).
    CItem* FindLayerNodeItem(const CLayerNode& node) const;
    CMapRuler* GetRuler() const;
    int GetSnapMode() const { return m_snapMode; }
    CShoreline& GetShoreline() { return m_shoreline; }

    // --- input (QLMViewInput.cpp) --------------------------------------------------------
    void OnSize(wxSizeEvent& event);
    void OnLButtonDown(wxMouseEvent& event);
    void OnLButtonDblClk(wxMouseEvent& event);
    void OnRButtonDown(wxMouseEvent& event);
    void OnRButtonUp(wxMouseEvent& event);
    void OnMouseMove(wxMouseEvent& event);
    void OnMouseWheel(wxMouseEvent& event);
    void OnMButtonDown();
    void OnMouseLeave(wxMouseEvent& event);
    void OnKeyDown(wxKeyEvent& event);
    void OnKeyUp(wxKeyEvent& event);
    void OnChar(wxKeyEvent& event);
    void OnContextMenu(wxContextMenuEvent& event);
    void OnScroll(wxScrollWinEvent& event);
    void OnRightClickFinish(wxCommandEvent& event);
    void OnSetCursor(wxSetCursorEvent& event);
    // Copies the modifier keys of a mouse event and the space bar into the
    // context.
    void UpdateKeyState(const wxMouseEvent& event);

    // --- the paint path (QLMViewDrawing.cpp) -------------------------------------------------
    void OnDraw(wxDC* dc) override;
    // Records the draw mode and its pending work, widens the invalid region
    // and asks the canvas to repaint. The toolkit paints when it is ready:
    // the paint handler completes everything pending since the last paint.
    void TriggerScreenUpdate(int drawMode, CItem* item, const Gdiplus::PointF& point);
    Gdiplus::Bitmap* GetMapBitmap() const { return m_mapBitmap.get(); }
    Gdiplus::RectF TakeMapDirtyRect();
    int GetDrawMode() const { return m_drawMode; }
    // Work waiting for the next paint (PendingWork bits).
    unsigned GetPendingWork() const { return m_pending; }
    // Creates, resizes and re-renders the map bitmap as the pending work
    // asks, then tells the mini map.
    void UpdateMapBitmap();
    // Runs the pending paint pass into the canvas's window buffer at once,
    // over the whole client area, and returns that buffer (null without a
    // canvas or before the view is ready). For tests and benchmarks.
    Gdiplus::Bitmap* PaintToBuffer();
    // Unites a changed map rectangle (map units) into the area the next
    // mode-1 request re-renders.
    void InvalidateMapRect(const Gdiplus::RectF& rect) { m_invalidRegion.Union(rect); }
    // The bounds of the area the next paint repaints, in map units.
    Gdiplus::RectF GetInvalidBounds() const;
    bool IsInvalidRegionInfinite() const;
    // True when the map is larger than a bitmap may be: the window then
    // shows "too large to display" instead of the map.
    bool IsMapTooLarge() const { return m_mapTooLarge; }
    CActionHint& GetActionHint() { return m_actionHint; }
    void DrawSelectionMarks(Gdiplus::Graphics& g);
    // Hands the hint the outline of the feature under p and returns the map
    // area to repaint.
    Gdiplus::RectF UpdateHoverOutline(const Gdiplus::PointF& p);

    // --- drawing tools (QLMViewTools.cpp) ------------------------------------------------
    void SelectToolDown(const Gdiplus::PointF& point);
    void TransformToolDown(const Gdiplus::PointF& point);
    void EditShapeToolDown(const Gdiplus::PointF& point);
    void MeasureToolDown(const Gdiplus::PointF& point);
    void PartitionToolDown(const Gdiplus::PointF& point);
    void DrawToolDown(const Gdiplus::PointF& point);
    void DrawToolDrag(const Gdiplus::PointF& point);
    void DrawToolHover(const Gdiplus::PointF& point);
    void FinishFeatureStamp();

    // --- editing commands (QLMViewCommands.cpp) ---------------------------------------------
    void OnUpdate(wxView* sender, wxObject* hint) override;
    void OnChangeFilename() override;
    void OnLButtonUp(wxMouseEvent& event);
    void OnShorelineReady(wxThreadEvent& event);
    void OnCaretTimer(wxTimerEvent& event);
    void OnGestureZoom(wxZoomGestureEvent& event);
    void OnGestureRotate(wxRotateGestureEvent& event);
    // Finishes the drawing in progress and makes the tool current.
    void FinishDrawing(int toolId, int toolKind);
    // Keeps the layers window's group states in the document.
    void StoreLayerGroupStates();
    // Takes a tool-settings record (copied) of a kind.
    void ApplyToolSettings(const CToolSettings& settings, int kind);

private:
    // The variables of the document shown (null before it is attached).
    CDocVars* DocVars() const;
    // The paint passes; box is the part of the window being repainted.
    void RunPaint(const wxRect& box);
    void DrawScreen(Gdiplus::Graphics& g, const wxRect& box);
    void DrawTempItems(Gdiplus::Graphics& g, const wxRect& box, CItem* item);
    void DrawFeaturePreview(Gdiplus::Graphics& g, const wxRect& box, const Gdiplus::PointF& p);
    void DrawBoxSelectPreview(Gdiplus::Graphics& g, const wxRect& box, const Gdiplus::PointF& p);
    void DrawRulerTicks(Gdiplus::Graphics& g, bool horizontal);
    // What every pass starting from the map shares: margins (with margins),
    // the zoomed copy of the map bitmap, then the map transform.
    void DrawMapUnder(Gdiplus::Graphics& g, const wxRect& box, bool margins);
    // The guidelines and, with rulers, the rulers; ends with an identity
    // transform.
    void DrawOverlaysOver(Gdiplus::Graphics& g, bool rulers, bool marks);
    void RenderMap(const Gdiplus::RectF& area, bool whole);
    // Saves the graphics' state and clips it to the window right of and
    // below the rulers (under the map transform); restore the state after.
    Gdiplus::GraphicsState ClipBesideRulers(Gdiplus::Graphics& g);
    // Draws the action hint when it is active.
    void DrawActionHint(Gdiplus::Graphics& g);
    // Puts the area the hint covered into the invalid region, so the next
    // paint erases it.
    void LeaveHintForErasing();

    wxDECLARE_DYNAMIC_CLASS(CQLMView);
    wxDECLARE_EVENT_TABLE();

    static CQLMView* s_activeView;

    CViewCursors m_cursors;
    Gdiplus::RectF m_mapDirtyRect;
    CPictureLibrary* m_featureLibrary = nullptr;
    CPictureLibrary* m_textureLibrary = nullptr;
    CPictureLibrary* m_borderLibrary = nullptr;
    std::unique_ptr<Gdiplus::Bitmap> m_mapBitmap;      // off-screen map, one pixel per map unit
    std::unique_ptr<Gdiplus::Graphics> m_mapGraphics;  // draws into m_mapBitmap (destroyed first)
    CMapWindow* m_canvas = nullptr;                    // owned by the frame
    int m_featureStampCount = 0;
    bool m_ready = false;
    CAtlavantDoc* m_doc = nullptr;
    CViewHost* m_mainFrame = nullptr;
    std::vector<Gdiplus::RectF> m_stampRects;
    int m_snapMode = SNAP_OFF;
    bool m_zooming = false;
    int m_dragGuideline = -1;
    CItem* m_hoverItem = nullptr;
    Gdiplus::Region m_invalidRegion;
    int m_drawMode = DRAW_FULL;
    unsigned m_pending = 1;      // PendingWork: a whole render waits for the first paint
    bool m_renderWhole = true;   // the pending render covers the whole map
    bool m_mapTooLarge = false;
    CActionHint m_actionHint;
    CItem* m_drawItem = nullptr;
    Gdiplus::PointF m_drawPoint{-1, -1};
    Gdiplus::RectF m_layerRect;
    Gdiplus::RectF m_dragRect;
    // The properties new items of these types start from.
    std::unique_ptr<CItemProperties> m_landmassProps;
    std::unique_ptr<CItemProperties> m_regionProps;
    std::unique_ptr<CItemProperties> m_boundaryProps;
    std::unique_ptr<CItemProperties> m_roadProps;
    std::unique_ptr<CItemProperties> m_searouteProps;
    std::unique_ptr<CItemProperties> m_riverProps;
    std::unique_ptr<CItemProperties> m_lakeProps;
    std::unique_ptr<CItemProperties> m_labelProps;
    std::unique_ptr<CItemProperties> m_featureProps;
    CSelectionBox m_selectionBox;
    double m_selectionAngle = 0;
    bool m_showHandles = false;
    bool m_dragFlag = false;
    int m_grabbedHandle = 8;
    uint8_t m_dragKind = 0;
    wxTimer m_caretTimer;
    CZoomToolSettings m_zoomSettings;
    CShoreline m_shoreline;
    int m_nameCounters[34] = {};
    int m_groupCounter = 0;
    // The context used while there is no main frame.
    CViewContext m_ownContext;
};

// The current view of the main frame's document manager, or null.
CQLMView* GetActiveView();
