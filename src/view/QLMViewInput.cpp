// The mouse input of the map view (the wheel is QLMViewWheel.cpp's, the keys
// QLMViewKeys.cpp's, the release QLMViewRelease.cpp's): each handler
// converts the canvas point to map coordinates, refreshes the view context,
// snaps the point and hands it to the current tool's object (view/tools/).
// Scrolling by pixels lives here too. A double click ends the drawing of a
// pen tool, as a right click does, and with the Select or Transform tool
// opens the link under the pointer.
//
// Snapping, the first rule that applies:
//   press, release and right release: the grid while grid snapping is
//   active for the tool (the snap mode picks grid lines or cell centres,
//   Control bypasses), the cell centre for the link tool and the feature
//   tool when it places features one by one, else the guidelines;
//   hover: the grid by snap mode for the drawing tools, else the guidelines;
//   drag: the drawing tools snap by themselves; the transform tool snaps
//   the moved selection (its grabbed point, its centre or its edges).
#include "view/QLMView.h"

#include "document/AtlavantDoc.h"
#include "items/label/LabelItem.h"
#include "items/landmass/LandmassItem.h"
#include "map/MapGrid.h"
#include "document/MapRuler.h"
#include "view/MapWindow.h"
#include "view/ViewEvents.h"
#include "view/ViewHost.h"
#include "view/ViewPainter.h"
#include "view/tools/ViewTool.h"
#include "view/tools/ViewTools.h"

#include <wx/log.h>
#include <wx/menu.h>
#include <wx/utils.h>

#include <algorithm>
#include <climits>
#include <cmath>

using Gdiplus::PointF;
using Gdiplus::RectF;

namespace {

const PointF kUnset(-1, -1);

// The canvas position of the previous mouse move: one pair for the whole
// program, set by the first move ever handled.
wxPoint g_previousDevice;
bool g_havePreviousDevice = false;

bool IsPanning(const CViewContext& c)
{
    return c.SpaceDown || c.HandMode;
}

bool HasExtent(const RectF& r)
{
    return r.Width != 0 && r.Height != 0;
}

// The ids of the item's selection: its own when selected, and those of its
// selected children.
std::vector<int> SelectedIdsOf(CItem* item)
{
    std::vector<int> ids;
    if (item->IsSelected())
        ids.push_back(item->GetId());
    std::vector<CItem*> children;
    item->CollectChildren(children);
    for (CItem* child : children)
        if (child->IsSelected())
            ids.push_back(child->GetId());
    return ids;
}

}  // namespace

// ---- preprocessing and snapping --------------------------------------------------------------

void CQLMView::UpdateKeyState(const wxMouseEvent& event)
{
    CViewContext& context = GetViewContext();
    context.ShiftDown = event.ShiftDown();
    context.ControlDown = event.ControlDown();
    context.AltDown = event.AltDown();
    // The keyboard state is read from the X server; elsewhere the canvas's
    // key events tell the space bar's state.
    context.SpaceDown = wxGetDisplayInfo().type == wxDisplayX11 ? wxGetKeyState(WXK_SPACE) : m_spaceKeyDown;
}

PointF CQLMView::PointerToMap(const wxPoint& position)
{
    GetViewContext().Scale = GetContentScale();
    return DeviceToMap(PointF(Gdiplus::REAL(position.x), Gdiplus::REAL(position.y)));
}

PointF CQLMView::SnapToGridByMode(const PointF& p, int mode)
{
    if (!m_doc || !m_doc->GetGrid().IsShown() || (mode != SNAP_EDGE && mode != SNAP_CENTER))
        return p;
    // A short-lived grid object with the document's settings.
    CMapGrid grid;
    static_cast<CGridSettings&>(grid) = m_doc->GetGrid().GetSettings();
    const wxSize map = GetMapSettings().Size;
    const bool bypass = GetViewContext().ControlDown;
    return mode == SNAP_EDGE ? grid.SnapToGrid(p, map, bypass) : grid.SnapToCellCenter(p, map, bypass);
}

PointF CQLMView::TakePress(const wxMouseEvent& event)
{
    const PointF p = PointerToMap(event.GetPosition());
    GetViewContext().DownPoint = p;
    // A press ends any run of edits that fold into one undo step.
    if (m_doc)
        m_doc->SetLastEditKind(0);
    UpdateKeyState(event);
    return p;
}

bool CQLMView::IsGridSnapActive()
{
    if ((m_snapMode != SNAP_EDGE && m_snapMode != SNAP_CENTER) || !m_doc || !m_doc->GetGrid().IsShown())
        return false;
    return m_tools->Chosen().PressGridSnap() == CViewTool::GridSnap::ByMode;
}

bool CQLMView::IsAngleSnapActive(int penType)
{
    if (penType != CToolSettings::kPenBezier && penType != CToolSettings::kPenLine)
        return false;
    return (m_mainFrame && m_mainFrame->GetAngleSnap()) || GetViewContext().ShiftDown;
}

PointF CQLMView::SnapPressPoint(const PointF& p)
{
    if (IsGridSnapActive())
        return SnapToGridByMode(p, m_snapMode);
    const bool placesOneByOne = m_tools->Chosen().PressGridSnap() == CViewTool::GridSnap::CellCentre;
    if (placesOneByOne && m_doc && m_doc->GetGrid().IsShown() && (m_snapMode == SNAP_EDGE || m_snapMode == SNAP_CENTER))
        return SnapToGridByMode(p, SNAP_CENTER);
    if (m_doc && !m_doc->GetGuidelines().empty()) {
        PointF snapped;
        SnapToGuidelines(snapped, p);
        return snapped;
    }
    return p;
}

void CQLMView::FinishAndRestartTool(bool cellCentre)
{
    const CViewContext context = GetViewContext();
    FinishDrawing(context.ToolId, context.ToolKind, true, false, cellCentre);
    DeselectAll(true, false, nullptr);
    if (m_mainFrame)
        PostToMainFrame(ToolChangedEvent, context.ToolId, context.ToolKind);
}

// ---- the left press ----------------------------------------------------------------------------

void CQLMView::OnLButtonDown(wxMouseEvent& event)
{
    CViewContext& context = GetViewContext();
    context.LeftDown = true;
    m_endedOnReleaseTool = TOOL_NONE;
    PointF p = SnapPressPoint(TakePress(event));
    m_tools->Current().Press(p, event);
    GetViewContext().DownPoint = p;
    event.Skip();
}

// ---- the mouse move ---------------------------------------------------------------------------

void CQLMView::OnMouseMove(wxMouseEvent& event)
{
    NotePointer(event.GetPosition());
    if (PanWithMiddleButton(event)) {
        event.Skip();
        return;
    }
    CViewContext& context = GetViewContext();
    const PointF raw = PointerToMap(event.GetPosition());
    if (event.GetEventType() != wxEVT_MOTION || !event.ButtonIsDown(wxMOUSE_BTN_ANY)) {
        // The button went up unheard (outside the window, its event lost):
        // the drag ends here as its release would.
        if (context.LeftDown) {
            UpdateKeyState(event);
            ReleaseLeftButton(raw);
        }
        context.LeftDown = false;
        context.Moving = false;
    }
    UpdateKeyState(event);
    const PointF downPoint = context.DownPoint;
    if (!g_havePreviousDevice) {
        g_previousDevice = event.GetPosition();
        g_havePreviousDevice = true;
    }
    PointF remembered = raw;

    if (context.LeftDown) {
        const PointF previous =
            DeviceToMap(PointF(Gdiplus::REAL(g_previousDevice.x), Gdiplus::REAL(g_previousDevice.y)));
        remembered = m_tools->Current().Drag(raw, previous);
    } else {
        m_tools->Current().Hover(raw);
    }

    UpdateStatusReadout(raw, downPoint);
    ApplyCursor();
    g_previousDevice = event.GetPosition();
    GetViewContext().CursorPoint = remembered;
    event.Skip();
}

void CQLMView::RefreshHoverOutline(const PointF& p, bool clear)
{
    const RectF rect = Painter().UpdateHoverOutline(p);
    if (HasExtent(rect)) {
        m_redraw.Invalidate(rect);
        TriggerScreenUpdate(DRAW_TEMP_ITEMS, nullptr, kUnset);
        return;
    }
    if (!clear)
        return;
    if (const std::optional<RectF> old = m_actionHint.TakeOutlineBounds()) {
        m_redraw.Invalidate(*old);
        TriggerScreenUpdate(DRAW_TEMP_ITEMS, nullptr, kUnset);
    }
}

void CQLMView::ScrollBy(int dx, int dy)
{
    if (!m_canvas)
        return;
    m_heldPlace.reset();
    // In device pixels, as the view scrolls by one pixel a unit.
    const wxPoint start = GetScrollPosition();
    // In 64 bits: a step toward a far item may reach the int range.
    const auto target = [](int from, int delta) {
        return int(std::clamp(static_cast<long long>(from) + delta, 0LL, static_cast<long long>(INT_MAX)));
    };
    m_canvas->ScrollToDevice(target(start.x, dx), target(start.y, dy));
    if (auto* label = dynamic_cast<CLabelItem*>(GetInProgressItem(int(ItemType::Label))); label && label->IsPlaced())
        StartCaretBlink(true);
    const CViewContext& context = GetViewContext();
    // A drawing in progress follows the pointer at once (its rubber band
    // ends under it again); the hover this feeds may not feed another.
    static bool feeding = false;
    if (IsDrawingInProgress() && !IsPanning(context) && !feeding) {
        wxMouseEvent motion = MotionAtPointer();
        feeding = true;
        OnMouseMove(motion);
        feeding = false;
        PostToMainFrame(MiniMapUpdateEvent);
    } else {
        TriggerScreenUpdate(DRAW_OVERLAY, nullptr, kUnset);
    }
}

// ---- the double click ---------------------------------------------------------------------------

void CQLMView::OnLButtonDblClk(wxMouseEvent& event)
{
    m_tools->Chosen().DoubleClick(DeviceToMap(PointF(Gdiplus::REAL(event.GetX()), Gdiplus::REAL(event.GetY()))));
    event.Skip();
}

// ---- the right button and the context menu ----------------------------------------------------

void CQLMView::OnRButtonDown(wxMouseEvent& event)
{
    wxLogDebug("-----OnRButtonDown-----");
    CViewContext& context = GetViewContext();
    context.RightDown = true;
    const PointF p = TakePress(event);

    const int tool = context.ToolId;
    const bool selects = tool == TOOL_BOX_SELECT || tool == TOOL_SELECT || tool == TOOL_TRANSFORM;
    if (DocVars() && selects && !context.ControlDown && context.ToolKind == 0 && !HasActiveDrawing()) {
        const auto& items = DocVars()->GetItems();
        const CViewContext copy(GetViewContext());
        CItem* hit = nullptr;
        bool othersSelected = false;
        for (size_t i = items.size(); i-- > 1;) {
            CItem* item = items[i].get();
            if (!item)
                continue;
            if (!hit && item->IsShown() && item->HitTest(p, CViewContext(copy)))
                hit = item;
            else if (item->HasSelectedChildren())
                othersSelected = true;
        }
        CLandmassItem* base = items.empty() ? nullptr : Top(0);
        int childType = 0;
        if (base && base->FindChildAt(p, copy, &childType, false))
            hit = base;
        if (!hit) {
            DeselectAll(true, false, nullptr);
        } else {
            const bool hitSelected = hit->IsSelected() || hit->HasSelectedChildren();
            if (!hitSelected || othersSelected)
                DeselectAll(false, false, nullptr);
            if (tool != TOOL_BOX_SELECT) {
                const std::vector<int> before = SelectedIdsOf(hit);
                hit->SetSelected(true, p, CViewContext(copy));
                if (hit->IsGrouped()) {
                    if (hit->HasSelectedChildren())
                        DeselectAll(true, true, hit);
                    else
                        SelectGroup(hit->GetGroupId(), true);
                } else if (hit == base && hit->HasSelectedChildren()) {
                    CItem* last = hit->GetLastSelectedChild();
                    if (last && last->IsGrouped())
                        SelectGroup(last->GetGroupId(), true);
                    else if (before != SelectedIdsOf(hit))
                        DeselectAll(true, true, hit);
                } else if (hit->HasSelectedChildren() && base && base->HasSelectedChildren()) {
                    DeselectAll(true, true, hit);
                }
            }
            // The map itself is never left selected by a right click.
            std::vector<int> ids;
            const CItemProperties* shown = hit == base ? hit->GetSelectionProperties(ids) : nullptr;
            if (shown && shown->GetItemType() == ItemType::Landmass)
                DeselectAll(true, false, nullptr);
            GetViewContext().CursorId = 0;
            if (tool == TOOL_TRANSFORM && HasMultipleSelection()) {
                ResetSelectionBox(GetSelectionBounds(false));
                m_selectionAngle = 0;
            }
        }
    }
    PostSelectionChanged(0);
    TriggerScreenUpdate(DRAW_OVERLAY, nullptr, kUnset);
    event.Skip();
}

void CQLMView::OnRButtonUp(wxMouseEvent& event)
{
    CViewContext& context = GetViewContext();
    UpdateKeyState(event);
    context.RightDown = false;
    if (m_doc)
        m_doc->SetLastEditKind(0);
    const PointF raw = PointerToMap(event.GetPosition());
    PointF p = raw;
    if (IsGridSnapActive())
        p = SnapToGridByMode(raw, m_snapMode);
    else if (m_doc && !m_doc->GetGuidelines().empty())
        SnapToGuidelines(p, raw);

    m_tools->Chosen().RightRelease(p);
    // The finishing request comes back once the release is handled.
    if (m_canvas && !HasSelection() && HasActiveDrawing())
        m_canvas->GetEventHandler()->AddPendingEvent(CRightClickFinishEvent(p));
    m_gesture.LetGoGuideline();
    event.Skip();
}

void CQLMView::OnRightClickFinish(wxCommandEvent& event)
{
    const auto* finish = dynamic_cast<CRightClickFinishEvent*>(&event);
    m_tools->Chosen().Finish(finish ? finish->GetPoint() : kUnset);
}

void CQLMView::OnContextMenu(wxContextMenuEvent& event)
{
    if (!m_mainFrame || !m_canvas)
        return;
    // The right-click that would have ended a drawing which ended by itself
    // on the click before: it ends nothing, and no menu takes the next click.
    const bool endedAlready = m_endedOnReleaseTool == GetViewContext().ToolId && !HasActiveDrawing();
    m_endedOnReleaseTool = TOOL_NONE;
    if (endedAlready)
        return;
    const CViewTool& tool = m_tools->Chosen();
    wxMenu* menu = nullptr;
    if (tool.HasGuidelineMenu() && IsMouseOverGuideline())
        menu = m_mainFrame->BuildGuidelineContextMenu();
    else if (!HasActiveDrawing() && tool.HasMapMenu())
        menu = m_mainFrame->BuildMapContextMenu();
    if (!menu)
        return;
    const wxPoint screen = event.GetPosition();
    const wxPoint at = screen == wxDefaultPosition ? wxDefaultPosition : m_canvas->ScreenToClient(screen);
    m_canvas->PopupMenu(menu, at);
    GetViewContext().RightDown = false;
    delete menu;
}

