// The view's side of its tools' services (tools/ToolServices.h): each one
// answered from the view's own state and routines.
#pragma once

#include "view/tools/ToolServices.h"

class CQLMView;

// Holds nothing but a reference to the view, so it has no state of its own to keep in step. The
// methods are const because this object does not change, yet they hand out non-const references
// and may change the view: m_view is a reference, and constness does not reach through it. Tools
// such as CDrawingTool work through the CToolServices interface.
class CViewToolServices final : public CToolServices {
public:
    // Binds the reference and calls nothing on the view, so this can run while the view itself is
    // still being constructed. The view must outlive the object.
    explicit CViewToolServices(CQLMView& view) : m_view(view) {}
    // A copy would only be a second route to the same view, and an assignment could not rebind the
    // reference.
    CViewToolServices(const CViewToolServices&) = delete;
    CViewToolServices& operator=(const CViewToolServices&) = delete;
    ~CViewToolServices() = default;

    // The context is writable through this reference, for whoever holds the services.
    // SnapAngleByRow reads ShiftDown from it, so that Shift turns on the angle snap for a single
    // point.
    CViewContext& Context() const override;
    CAtlavantDoc* Doc() const override;
    CDocVars* DocVars() const override;
    CMapWindow* Canvas() const override;
    CViewHost* Host() const override;
    CToolSettings* SettingsOf(int tool) const override;
    CPictureLibrary* FeatureLibrary() const override;
    CPictureLibrary* TextureLibrary() const override;
    int SnapMode() const override;
    bool IsGridShown() const override;

    CViewGesture& Gesture() const override;
    CActionHint& Hint() const override;
    CRedrawQueue& Redraw() const override;
    void ShowStampPreviewAt(const Gdiplus::PointF& p) const override;
    void CaptureMouse() const override;
    void CaptureForPen(int pen) const override;

    // CDrawingTool::DoubleClick passes a null item and the point (-1, -1) when the repaint
    // concerns no single item or place.
    void TriggerScreenUpdate(int drawMode, CItem* item, const Gdiplus::PointF& point) const override;
    void AddChangedArea(const Gdiplus::RectF& rect, bool growForHandles) const override;
    Gdiplus::RectF GetInvalidBounds() const override;
    void InflateForHandles(Gdiplus::RectF& rect) const override;
    Gdiplus::RectF GetShownMapRect() const override;
    Gdiplus::PointF GetCentringOffset() const override;
    void DrawShoreline(const Gdiplus::RectF& dirty) const override;
    bool RecordChange(const CViewChange& change) const override;
    std::vector<int32_t> CollectSelectedItemIds() const override;
    // The callback comes by const reference and is sure to exist only during the call; to run it
    // later, it would have to be copied.
    void CommitNewItem(CItem* item, int slots, const std::function<void(Gdiplus::Bitmap**, Gdiplus::Bitmap**)>& complete) const override;
    void PlaceLink(CLinkItem* link) const override;
    void TakeInCopiedTree(CItem& copy, std::vector<CLayerNode>* nodes) const override;
    CLayerNode MakeLayerNode(CItem* item, int root, bool withItemIndex) const override;
    void PostLayerNotices(CItem* top, int root) const override;
    CItemNames& Names() const override;
    bool HasSelection() const override;
    bool HasMultipleSelection() const override;
    bool HasNoOpeningsOrTowers() const override;
    bool IsSelectionShapeEditable() const override;
    CItem* GetSelectedItem() const override;
    CItem* GetTopSelectedItem() const override;
    Gdiplus::RectF GetSelectionBounds(bool unrotated) const override;
    void DeselectAll(bool notify, bool redraw, CItem* keep) const override;
    void RunFinishSequence(bool notice) const override;
    // The argument follows how the drawing ended: a press that completes the item passes false, a
    // double click passes true.
    void FinishAndRestartTool(bool cellCentre) const override;
    // With false the item in progress stays. CBuildingTool asks for this when another draw style
    // needs the cursor and options again.
    void Retool(bool finishDrawing) const override;
    void RestartCurrentTool() const override;
    void ReleaseCanvasCapture() const override;
    void ReleaseLeftButton(const Gdiplus::PointF& raw) const override;
    // The drawing tools pass "1" after the wheel stepped a fixed size, and an empty text after it
    // changed default properties.
    void PostToolChanged(int tool, const wxString& text) const override;
    bool IsDrawingInProgress() const override;
    int GetCurrentPenType() const override;
    void StepDrawingFractalVariant(int mode) const override;
    void StartCaretBlink(bool restart) const override;
    void StopCaretTimer() const override;
    CViewTools& GetTools() const override;
    Gdiplus::PointF SnapToGridByMode(const Gdiplus::PointF& p, int mode) const override;
    // The result comes back through out, where the grid and angle snaps return it. Both arguments
    // are references, so with one object passed as both, a write to out changes in as well.
    void SnapToGuidelines(Gdiplus::PointF& out, const Gdiplus::PointF& in) const override;
    // Comes before SnapAngle: SnapAngleOfPen snaps only if this says yes for the pen, and then
    // takes the item's last point as the anchor.
    bool IsAngleSnapActive(int penType) const override;
    Gdiplus::PointF SnapAngle(const Gdiplus::PointF& point, const Gdiplus::PointF& anchor) const override;
    // Returns the pushed point and tells through moved whether a push took place. CEdgePush uses
    // the flag alone for the item's last point, and both results for the new point.
    Gdiplus::PointF PushPastMapEdge(const Gdiplus::PointF& point, int mapWidth, int mapHeight, bool* moved) const override;
    CItem* FindSnapItemAt(const Gdiplus::PointF& p, int typeArg) const override;
    CItem* FindItemPartAt(const Gdiplus::PointF& p, int typeArg) const override;
    void SetSnapTarget(CItem* item) const override;
    void SelectAtPoint(const Gdiplus::PointF& point) const override;
    void BeginTransform(const Gdiplus::PointF& point) const override;
    void DragTransform(const Gdiplus::PointF& point, bool continuing) const override;
    void UpdateTransformHover(const Gdiplus::PointF& point) const override;
    void OnSelectToolUp(const Gdiplus::PointF& point) const override;
    void RefreshHoverOutline(const Gdiplus::PointF& p, bool clear) const override;
    void ApplySelectionToolSettings(const CSelectionToolSettings& settings, bool transform) const override;
    void AddGuidelineFromRuler(const Gdiplus::PointF& canvasPoint, const Gdiplus::PointF& origin) const override;
    bool GrabGuidelineAt(const Gdiplus::PointF& point) const override;
    void DropGuideline(const Gdiplus::PointF& point) const override;
    void PanByDrag(const Gdiplus::PointF& point) const override;
    void OnPanUp(const Gdiplus::PointF& point) const override;
    // StepZoom and StepZoomAtPointer of this part call BeginZoom and EndZoom themselves and post
    // ZoomChangedEvent once a usable zoom is set, so a tool needs neither around them.
    CViewZoom& Zoom() const override;

    Gdiplus::Bitmap** ReserveCacheSlot() const override;
    void GiveBackCacheSlot(Gdiplus::Bitmap** cell) const override;
    void PassLentCells(CItem& from, CItem* to) const override;

    CItem* FindHostAt(const Gdiplus::PointF& q) const override;
    CItem* FindTopItemAt(const Gdiplus::PointF& q, bool includeBase) const override;
    CItem* FindChildOfTypeAt(CItem* host, int type, const Gdiplus::PointF& p, bool fromLast,
                             const Gdiplus::PointF* also) const override;
    CLandmassItem* FindRiverContainer(const Gdiplus::PointF& first, const Gdiplus::PointF* last,
                                      bool coast) const override;
    // The array behind the initializer list lives only for the call, so the points have to be read
    // at once and not kept by reference.
    void CollectTopItemsNear(std::initializer_list<Gdiplus::PointF> points,
                             std::vector<CLandmassItem*>& out) const override;
    void CollectTopLabelHostsAt(const Gdiplus::PointF& p, std::vector<CLandmassItem*>& out) const override;

    void PressFirstPoint(Gdiplus::PointF& point, CItem* item, const CToolSettings& settings) const override;
    void PressFurtherPoint(Gdiplus::PointF& point, CItem* item, const CToolSettings& settings,
                           FollowingClick tracing) const override;
    bool EndAdditionIfReached(CItem* item, const Gdiplus::PointF& p) const override;
    void HoverEditTarget(const Gdiplus::PointF& p, CItem* item, int operation) const override;
    void StepThroughCells(CItem* item, const Gdiplus::PointF& p) const override;
    void AdoptLookOf(CItem* item, CItem* source) const override;
    void JoinItemUnder(CItem* item, const Gdiplus::PointF& p) const override;
    void PostToolPropertiesChanged(int itemType, int tool) const override;

private:
    CQLMView& m_view;
};
