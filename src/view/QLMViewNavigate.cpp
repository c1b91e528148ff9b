// The view's smaller navigation routines: the middle button's pan mode, the
// mouse leaving the canvas, the canvas's scroll events, centring on an item
// chosen in the layers pane and jumping to a place clicked in the mini map.
#include "view/QLMView.h"
#include "view/tools/FeatureTool.h"
#include "view/tools/ViewTools.h"

#include "document/AtlavantDoc.h"
#include "items/landmass/LandmassItem.h"
#include "records/LayerNode.h"
#include "render/GlobalHelpers.h"
#include "view/MapWindow.h"
#include "view/ViewEvents.h"
#include "view/ViewHost.h"

#include <algorithm>

using Gdiplus::PointF;

namespace {

// Moves the shown part of the map and keeps pointer feedback in step with it. A middle press
// toggles the hand mode and starts a drag record that the motion and release handlers read, while
// the centring and mini map routines turn a place into a scroll position. Scrolling works in
// device pixels and item positions are in map units, so the zoom converts between them. When the
// map moves under a resting pointer, the hover is fed again so that previews match the new place.
const PointF kUnset(-1, -1);

// The pen type of the tools that preview a stamp under the pointer.
constexpr int kStampPenType = 6;

}  // namespace

void CQLMView::OnMButtonDown()
{
    CViewContext& context = GetViewContext();
    context.HandMode = !context.HandMode;
    if (context.HandMode) {
        context.CursorId = context.LeftDown ? 13 : 12;
        ApplyCursor();
        TriggerScreenUpdate(DRAW_OVERLAY, nullptr, kUnset);
        return;
    }
    wxKeyboardState keys(context.ControlDown, context.ShiftDown, context.AltDown);
    FeedHoverMotion(&keys);
}

// The hand mode is stored before the toggle, because the release compares against the earlier
// value.
void CQLMView::OnMiddlePress(const wxPoint& at)
{
    m_middleDrag = MiddleDrag{true, false, GetViewContext().HandMode, at};
    OnMButtonDown();
}

// A click without movement leaves the mode toggled, while a drag puts it back. If the mode was
// off, the press turns it on; after a drag on differs from off, so the release toggles again. The
// record is cleared in both cases.
void CQLMView::OnMiddleRelease()
{
    const MiddleDrag drag = m_middleDrag;
    m_middleDrag = MiddleDrag();
    if (drag.held && drag.moved && GetViewContext().HandMode != drag.handModeBefore)
        OnMButtonDown();
}

// Returns true when the motion belongs to a middle drag, even with no distance covered, so the
// caller can tell it from ordinary hovering. The step is the last position minus the new one:
// moving from x 100 to 110 scrolls by -10, and the map follows the pointer.
bool CQLMView::PanWithMiddleButton(const wxMouseEvent& event)
{
    if (!m_middleDrag.held || !event.MiddleIsDown())
        return false;
    const wxPoint at = event.GetPosition();
    const wxPoint step = m_middleDrag.last - at;
    if (step.x == 0 && step.y == 0)
        return true;
    m_middleDrag.last = at;
    m_middleDrag.moved = true;
    GetViewContext().CursorId = 13;
    ApplyCursor();
    ScrollBy(step.x, step.y);
    return true;
}

void CQLMView::OnMouseLeave(wxMouseEvent& event)
{
    // With the mouse captured a drag goes on outside the canvas, so its state must survive the
    // leaving.
    if (m_canvas && m_canvas->HasCapture()) {
        event.Skip();
        return;
    }
    NotePointer(wxPoint(-1000000, -1000000));
    CViewContext& context = GetViewContext();
    const int tool = context.ToolId;
    if (m_doc) {
        // The in-progress items whose cursor point the mouse's leaving
        // resets.
        static const std::vector<ItemType> leaving =
            GetTypesWhere([](const ItemTypeRow& row) { return row.leaveReset; });
        // The type list is built once, on the first leaving; types without a working item are
        // passed over.
        for (ItemType type : leaving)
            if (CItem* item = m_doc->GetWorkingItem(type))
                item->BeginStroke(kUnset);
        m_tools->Feature().UnsetStampPosition();
    }
    if (event.LeftIsDown() && m_tools->Chosen().Stamps())
        m_tools->Feature().FinishFeatureStamp(kUnset);
    // These four tools keep their button and moving state when the pointer leaves; for the others
    // the press ends here.
    if (tool != TOOL_BOX_SELECT && tool != TOOL_TRANSFORM && tool != TOOL_EDIT_SHAPE && tool != TOOL_ZOOM) {
        context.LeftDown = false;
        context.Moving = false;
    }
    if (HasActiveDrawing() || IsHostedType(GetToolItemType(ToolId(tool))) ||
        GetCurrentPenType() == kStampPenType) {
        m_redraw.InvalidateEverything();
        TriggerScreenUpdate(DRAW_TEMP_ITEMS, nullptr, kUnset);
    }
    if (m_mainFrame) {
        wxCommandEvent status(StatusTextEvent, 2);
        status.SetString(wxString());
        SendToMainFrame(status);
    }
    event.Skip();
}

void CQLMView::OnScroll(wxScrollWinEvent&)
{
    const int tool = GetViewContext().ToolId;
    if (IsDrawingInProgress() || IsHostedType(GetToolItemType(ToolId(tool))) ||
        GetCurrentPenType() == kStampPenType) {
        FeedHoverMotion(nullptr);
        if (m_tools->Chosen().Stamps()) {
            m_redraw.OverrideDrawMode(DRAW_FEATURE_PREVIEW);
        } else {
            m_redraw.InvalidateEverything();
            m_redraw.OverrideDrawMode(DRAW_TEMP_ITEMS);
        }
    }
    // The draw mode is read after the overrides above, so a drawing in progress can change which
    // branch runs.
    if (m_redraw.GetDrawMode() == DRAW_OVERLAY) {
        wxCommandEvent update(MiniMapUpdateEvent, 0);
        update.SetInt(1);
        SendToMainFrame(update);
    } else {
        PostToMainFrame(MiniMapUpdateEvent, 0);
    }
}

void CQLMView::CenterOnLayerNode(const CLayerNode& node)
{
    PointF centre(0, 0);
    const int root = node.GetRootIndex();
    // A root index out of range or a child not found leaves the centre at the map's origin.
    if (root >= 0 && root < GetItemCount()) {
        CItem* top = GetItemAt(root);
        CItem* target = node.GetItemType() == int(ItemType::Landmass) ? top : top->GetChildByNode(node);
        if (target)
            centre = target->GetCenter(nullptr);
    }
    if (!m_canvas)
        return;
    const wxSize client = m_canvas->GetDeviceSize();
    const wxPoint scroll = GetScrollPosition();
    const double z = GetZoom();
    // Half the client size and the scroll position are brought to map units, and the difference
    // goes back to pixels. At zoom 2 with client width 800, scroll 300 and centre 500, this gives
    // (500 - 200 - 150) * 2 = 300; the new scroll of 600 puts 500 in the middle.
    const int dx = TruncToInt((centre.X - client.x * 0.5 / z - scroll.x / z) * z);
    const int dy = TruncToInt((centre.Y - client.y * 0.5 / z - scroll.y / z) * z);
    ScrollBy(dx, dy);
}

void CQLMView::NavigateFromMiniMap(int x, int y, int rx, int ry)
{
    // The two pairs add up to the picture's extent. With x 50 and rx 51 the width is 100 and the
    // fraction 0.5; a scroll range of 4000 and a client width of 800 then give 2000 - 400 = 1600.
    const int width = x + rx - 1;
    const int height = y + ry - 1;
    // A picture without extent names no place.
    if (width <= 0 || height <= 0 || !m_canvas)
        return;
    const float fx = std::clamp(float(x) / float(width), 0.0f, 1.0f);
    const float fy = std::clamp(float(y) / float(height), 0.0f, 1.0f);
    const wxSize range = GetScrollRange();
    const wxSize client = m_canvas->GetDeviceSize();
    m_heldPlace.reset();
    // Above the top or left of the range the canvas stays at its start.
    m_canvas->ScrollToDevice(std::max(0, int(range.x * fx - client.x / 2)), std::max(0, int(range.y * fy - client.y / 2)));
    const CViewContext& context = GetViewContext();
    // While panning by key or hand mode, a drawing's hover is not fed, so its preview does not
    // chase the pointer.
    if (IsDrawingInProgress() && !context.SpaceDown && !context.HandMode) {
        TriggerScreenUpdate(DRAW_OVERLAY, nullptr, kUnset);
        FeedHoverMotion(nullptr);
        PostToMainFrame(MiniMapUpdateEvent);
    } else if (m_tools->Chosen().KeepsDrawingShown()) {
        m_redraw.InvalidateEverything();
        TriggerScreenUpdate(DRAW_TEMP_ITEMS, nullptr, kUnset);
        PostToMainFrame(MiniMapUpdateEvent);
    } else {
        TriggerScreenUpdate(DRAW_OVERLAY, nullptr, kUnset);
    }
    // The click was made in the mini map, so keyboard input is handed back to the canvas.
    m_canvas->SetFocus();
}

// Both corners of the canvas are converted and the size is their difference, so zoom and scroll
// are accounted for by the conversion. Without a canvas the rectangle is empty.
Gdiplus::RectF CQLMView::GetShownMapRect() const
{
    if (!m_canvas)
        return Gdiplus::RectF(0, 0, 0, 0);
    const wxSize client = m_canvas->GetDeviceSize();
    const Gdiplus::PointF a = DeviceToMap(Gdiplus::PointF(0, 0));
    const Gdiplus::PointF b = DeviceToMap(Gdiplus::PointF(Gdiplus::REAL(client.x), Gdiplus::REAL(client.y)));
    return Gdiplus::RectF(a.X, a.Y, b.X - a.X, b.Y - a.Y);
}
