/*
 * Hands the tools what they need of the view, so that they work through this one object and not on
 * the view itself. Nearly every method passes its arguments on unchanged and returns the view's
 * answer; a few go one step further, to the view's commands or its painter. The pointers and
 * references handed out lead to the view's own state, the same that CViewPart gives the paint
 * passes and commands, so a change made through them is seen by both. The methods are const
 * because the services object itself does not change, though many of them change the view.
 */
#include "view/ViewToolServices.h"

#include "view/MapWindow.h"
#include "view/QLMView.h"
#include "view/ViewHost.h"
#include "view/ViewCommands.h"
#include "view/ViewPainter.h"

using Gdiplus::PointF;
using Gdiplus::RectF;

CViewContext& CViewToolServices::Context() const
{
    return m_view.GetViewContext();
}

CAtlavantDoc* CViewToolServices::Doc() const
{
    return m_view.m_doc;
}

CDocVars* CViewToolServices::DocVars() const
{
    return m_view.DocVars();
}

CMapWindow* CViewToolServices::Canvas() const
{
    return m_view.m_canvas;
}

// May be null, which is why SettingsOf tests the same pointer before using it.
CViewHost* CViewToolServices::Host() const
{
    return m_view.m_mainFrame;
}

// Null when the view has no host, whatever the tool, so a tool must test the result before it
// reads a setting.
CToolSettings* CViewToolServices::SettingsOf(int tool) const
{
    return m_view.m_mainFrame ? m_view.m_mainFrame->GetToolSettings(tool) : nullptr;
}

CPictureLibrary* CViewToolServices::FeatureLibrary() const
{
    return m_view.m_featureLibrary;
}

CPictureLibrary* CViewToolServices::TextureLibrary() const
{
    return m_view.m_textureLibrary;
}

// The view's current mode as a plain number. SnapToGridByMode does not look it up, so a tool that
// wants the view's mode passes this on.
int CViewToolServices::SnapMode() const
{
    return m_view.m_snapMode;
}

bool CViewToolServices::IsGridShown() const
{
    return m_view.IsGridShown();
}

CViewGesture& CViewToolServices::Gesture() const
{
    return m_view.m_gesture;
}

CActionHint& CViewToolServices::Hint() const
{
    return m_view.m_actionHint;
}

// The same queue the view's parts use, so the areas that tools and paint passes leave in it gather
// in one place.
CRedrawQueue& CViewToolServices::Redraw() const
{
    return m_view.m_redraw;
}

// Only notes the point: nothing is drawn or invalidated here, so the preview moves on screen with
// a later repaint, which has to be asked for separately.
void CViewToolServices::ShowStampPreviewAt(const PointF& p) const
{
    m_view.m_stampPreviewAt = p;
}

// Does nothing without a canvas or when the canvas holds the capture already, so a tool may call
// it at every press without stacking up captures that one release would not undo.
void CViewToolServices::CaptureMouse() const
{
    if (CMapWindow* canvas = m_view.m_canvas; canvas && !canvas->HasCapture())
        canvas->CaptureMouse();
}

void CViewToolServices::CaptureForPen(int pen) const
{
    m_view.CaptureForPen(pen);
}

void CViewToolServices::TriggerScreenUpdate(int drawMode, CItem* item, const PointF& point) const
{
    m_view.TriggerScreenUpdate(drawMode, item, point);
}

void CViewToolServices::AddChangedArea(const RectF& rect, bool growForHandles) const
{
    m_view.AddChangedArea(rect, growForHandles);
}

// A copy taken at the time of the call: areas added afterwards are not in it, so ask again after
// AddChangedArea.
RectF CViewToolServices::GetInvalidBounds() const
{
    return m_view.GetInvalidBounds();
}

// Changes rect in place. A caller that still needs the bare rectangle copies it first.
void CViewToolServices::InflateForHandles(RectF& rect) const
{
    m_view.InflateForHandles(rect);
}

RectF CViewToolServices::GetShownMapRect() const
{
    return m_view.GetShownMapRect();
}

// Works from the canvas size in device pixels and the size of the content at the current zoom, so
// the offset is out of date after a zoom or a resize and is asked for anew. Without a canvas the
// window counts as 0 by 0.
PointF CViewToolServices::GetCentringOffset() const
{
    return m_view.GetCentringOffset(m_view.m_canvas ? m_view.m_canvas->GetDeviceSize() : wxSize(), m_view.GetContentSize(m_view.GetZoom()));
}

void CViewToolServices::DrawShoreline(const RectF& dirty) const
{
    m_view.DrawShoreline(dirty);
}

bool CViewToolServices::RecordChange(const CViewChange& change) const
{
    return m_view.RecordChange(change);
}

// The ids are a copy, so the list stays as it was when the selection changes later, and a tool can
// hold it across a DeselectAll.
std::vector<int32_t> CViewToolServices::CollectSelectedItemIds() const
{
    return m_view.CollectSelectedItemIds();
}

// The callback receives addresses of bitmap pointers, not bitmaps, so it can put a bitmap into a
// cell as well as read it.
void CViewToolServices::CommitNewItem(CItem* item, int slots, const std::function<void(Gdiplus::Bitmap**, Gdiplus::Bitmap**)>& complete) const
{
    m_view.CommitNewItem(item, slots, complete);
}

void CViewToolServices::PlaceLink(CLinkItem* link) const
{
    m_view.PlaceLink(link);
}

// The order matters: the view takes the copy in first, and only then are its child nodes reported,
// so that the nodes describe the tree as the first call left it. The nodes pointer goes on
// untested.
void CViewToolServices::TakeInCopiedTree(CItem& copy, std::vector<CLayerNode>* nodes) const
{
    m_view.TakeInCopiedTree(copy);
    m_view.ReportChildNodes(&copy, nodes);
}

CLayerNode CViewToolServices::MakeLayerNode(CItem* item, int root, bool withItemIndex) const
{
    return m_view.MakeLayerNode(item, root, withItemIndex);
}

void CViewToolServices::PostLayerNotices(CItem* top, int root) const
{
    m_view.PostLayerNotices(top, root);
}

// A reference to the names the view's commands use, not a copy, so tools and commands draw on the
// same ones.
CItemNames& CViewToolServices::Names() const
{
    return m_view.Commands().Names();
}

bool CViewToolServices::HasSelection() const
{
    return m_view.HasSelection();
}

bool CViewToolServices::HasMultipleSelection() const
{
    return m_view.HasMultipleSelection();
}

bool CViewToolServices::HasNoOpeningsOrTowers() const
{
    return m_view.HasNoOpeningsOrTowers();
}

bool CViewToolServices::IsSelectionShapeEditable() const
{
    return m_view.IsSelectionShapeEditable();
}

CItem* CViewToolServices::GetSelectedItem() const
{
    return m_view.GetSelectedItem();
}

CItem* CViewToolServices::GetTopSelectedItem() const
{
    return m_view.GetTopSelectedItem();
}

RectF CViewToolServices::GetSelectionBounds(bool unrotated) const
{
    return m_view.GetSelectionBounds(unrotated);
}

void CViewToolServices::DeselectAll(bool notify, bool redraw, CItem* keep) const
{
    m_view.DeselectAll(notify, redraw, keep);
}

void CViewToolServices::RunFinishSequence(bool notice) const
{
    m_view.RunFinishSequence(notice);
}

void CViewToolServices::FinishAndRestartTool(bool cellCentre) const
{
    m_view.FinishAndRestartTool(cellCentre);
}

void CViewToolServices::Retool(bool finishDrawing) const
{
    m_view.Retool(finishDrawing);
}

void CViewToolServices::RestartCurrentTool() const
{
    m_view.RestartCurrentTool();
}

// Goes through the view, while CaptureMouse above speaks to the canvas directly. A tool should
// release here too, so that what the view does on release is not passed over.
void CViewToolServices::ReleaseCanvasCapture() const
{
    m_view.ReleaseCanvasCapture();
}

void CViewToolServices::ReleaseLeftButton(const PointF& raw) const
{
    m_view.ReleaseLeftButton(raw);
}

void CViewToolServices::PostToolChanged(int tool, const wxString& text) const
{
    m_view.PostToolChanged(tool, text);
}

bool CViewToolServices::IsDrawingInProgress() const
{
    return m_view.IsDrawingInProgress();
}

int CViewToolServices::GetCurrentPenType() const
{
    return m_view.GetCurrentPenType();
}

void CViewToolServices::StepDrawingFractalVariant(int mode) const
{
    m_view.StepDrawingFractalVariant(mode);
}

void CViewToolServices::StartCaretBlink(bool restart) const
{
    m_view.StartCaretBlink(restart);
}

void CViewToolServices::StopCaretTimer() const
{
    m_view.StopCaretTimer();
}

CViewTools& CViewToolServices::GetTools() const
{
    return m_view.GetTools();
}

// The mode is the caller's choice and may differ from the view's own, which SnapMode gives.
PointF CViewToolServices::SnapToGridByMode(const PointF& p, int mode) const
{
    return m_view.SnapToGridByMode(p, mode);
}

// The result comes back in out, the first argument, unlike SnapToGridByMode and SnapAngle, which
// return the point. Swapped arguments of type PointF would still compile.
void CViewToolServices::SnapToGuidelines(PointF& out, const PointF& in) const
{
    m_view.SnapToGuidelines(out, in);
}

bool CViewToolServices::IsAngleSnapActive(int penType) const
{
    return m_view.IsAngleSnapActive(penType);
}

PointF CViewToolServices::SnapAngle(const PointF& point, const PointF& anchor) const
{
    return m_view.SnapAngle(point, anchor);
}

// The caller gives the map's size; nothing here reads it from the document. The flag pointer is
// handed on as it comes.
PointF CViewToolServices::PushPastMapEdge(const PointF& point, int mapWidth, int mapHeight, bool* moved) const
{
    return m_view.PushPastMapEdge(point, mapWidth, mapHeight, moved);
}

CItem* CViewToolServices::FindSnapItemAt(const PointF& p, int typeArg) const
{
    return m_view.FindSnapItemAt(p, typeArg);
}

CItem* CViewToolServices::FindItemPartAt(const PointF& p, int typeArg) const
{
    return m_view.FindItemPartAt(p, typeArg);
}

void CViewToolServices::SetSnapTarget(CItem* item) const
{
    m_view.SetSnapTarget(item);
}

void CViewToolServices::SelectAtPoint(const PointF& point) const
{
    m_view.SelectAtPoint(point);
}

void CViewToolServices::BeginTransform(const PointF& point) const
{
    m_view.BeginTransform(point);
}

void CViewToolServices::DragTransform(const PointF& point, bool continuing) const
{
    m_view.DragTransform(point, continuing);
}

void CViewToolServices::UpdateTransformHover(const PointF& point) const
{
    m_view.UpdateTransformHover(point);
}

void CViewToolServices::OnSelectToolUp(const PointF& point) const
{
    m_view.OnSelectToolUp(point);
}

void CViewToolServices::RefreshHoverOutline(const PointF& p, bool clear) const
{
    m_view.RefreshHoverOutline(p, clear);
}

void CViewToolServices::ApplySelectionToolSettings(const CSelectionToolSettings& settings, bool transform) const
{
    m_view.ApplySelectionToolSettings(settings, transform);
}

void CViewToolServices::AddGuidelineFromRuler(const PointF& canvasPoint, const PointF& origin) const
{
    m_view.AddGuidelineFromRuler(canvasPoint, origin);
}

bool CViewToolServices::GrabGuidelineAt(const PointF& point) const
{
    return m_view.GrabGuidelineAt(point);
}

void CViewToolServices::DropGuideline(const PointF& point) const
{
    m_view.DropGuideline(point);
}

void CViewToolServices::PanByDrag(const PointF& point) const
{
    m_view.PanByDrag(point);
}

void CViewToolServices::OnPanUp(const PointF& point) const
{
    m_view.OnPanUp(point);
}

// The zoom belongs to the view's commands, so a tool that zooms works on the same object as they
// do.
CViewZoom& CViewToolServices::Zoom() const
{
    return m_view.Commands().Zoom();
}

// Gives the address of a cell that holds a bitmap pointer. Keep that address, not the bitmap in
// it, since GiveBackCacheSlot takes the cell itself.
Gdiplus::Bitmap** CViewToolServices::ReserveCacheSlot() const
{
    return m_view.ReserveCacheSlot();
}

void CViewToolServices::GiveBackCacheSlot(Gdiplus::Bitmap** cell) const
{
    m_view.GiveBackCacheSlot(cell);
}

// The source item must exist, being a reference, while the receiving one is a pointer passed on
// untested.
void CViewToolServices::PassLentCells(CItem& from, CItem* to) const
{
    m_view.PassLentCells(from, to);
}

CItem* CViewToolServices::FindHostAt(const PointF& q) const
{
    return m_view.FindHostAt(q);
}

CItem* CViewToolServices::FindTopItemAt(const PointF& q, bool includeBase) const
{
    return m_view.FindTopItemAt(q, includeBase);
}

CItem* CViewToolServices::FindChildOfTypeAt(CItem* host, int type, const PointF& p, bool fromLast,
                                            const PointF* also) const
{
    return m_view.FindChildOfTypeAt(host, type, p, fromLast, also);
}

CLandmassItem* CViewToolServices::FindRiverContainer(const PointF& first, const PointF* last, bool coast) const
{
    return m_view.FindRiverContainer(first, last, coast);
}

// Answered from the painter's picture index, which is brought up to date first, so even this plain
// query can change the painter's state. The base landmass is never among the results; a tool that
// may hit it has to look at it separately.
void CViewToolServices::CollectTopItemsNear(std::initializer_list<PointF> points,
                                            std::vector<CLandmassItem*>& out) const
{
    m_view.Painter().CollectTopItemsNear(points, out);
}

// Kept apart from CollectTopItemsNear because labels can reach beyond a landmass's picture: a
// label pick that used the picture index would miss those hosts.
void CViewToolServices::CollectTopLabelHostsAt(const PointF& p, std::vector<CLandmassItem*>& out) const
{
    m_view.Painter().CollectTopLabelHostsAt(p, out);
}

// The point is taken by reference and may come back moved, so a tool goes on with the point as it
// stands after the call, not with the one it was given. The same holds for PressFurtherPoint.
void CViewToolServices::PressFirstPoint(PointF& point, CItem* item, const CToolSettings& settings) const
{
    m_view.PressFirstPoint(point, item, settings);
}

void CViewToolServices::PressFurtherPoint(PointF& point, CItem* item, const CToolSettings& settings,
                                          FollowingClick tracing) const
{
    m_view.PressFurtherPoint(point, item, settings, tracing);
}

// The point is const here, unlike in the two press methods above, so it comes back as it was; the
// outcome is in the result alone.
bool CViewToolServices::EndAdditionIfReached(CItem* item, const PointF& p) const
{
    return m_view.EndAdditionIfReached(item, p);
}

void CViewToolServices::HoverEditTarget(const PointF& p, CItem* item, int operation) const
{
    m_view.HoverEditTarget(p, item, operation);
}

void CViewToolServices::StepThroughCells(CItem* item, const PointF& p) const
{
    m_view.StepThroughCells(item, p);
}

void CViewToolServices::AdoptLookOf(CItem* item, CItem* source) const
{
    m_view.AdoptLookOf(item, source);
}

void CViewToolServices::JoinItemUnder(CItem* item, const PointF& p) const
{
    m_view.JoinItemUnder(item, p);
}

void CViewToolServices::PostToolPropertiesChanged(int itemType, int tool) const
{
    m_view.PostToolPropertiesChanged(itemType, tool);
}
