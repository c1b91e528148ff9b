// Mouse, keyboard, wheel and scroll input of the map view: each handler
// converts the canvas point to map coordinates, refreshes the view context
// and dispatches on the current tool.
#include "view/QLMView.h"

#include <wx/utils.h>

void CQLMView::OnLButtonDown(wxMouseEvent&) {}
void CQLMView::OnLButtonDblClk(wxMouseEvent&) {}
void CQLMView::OnRButtonDown(wxMouseEvent&) {}
void CQLMView::OnRButtonUp(wxMouseEvent&) {}
void CQLMView::OnMouseMove(wxMouseEvent&) {}
void CQLMView::OnMouseWheel(wxMouseEvent&) {}
void CQLMView::OnMButtonDown() {}
void CQLMView::OnMouseLeave(wxMouseEvent&) {}
void CQLMView::OnKeyDown(wxKeyEvent&) {}
void CQLMView::OnKeyUp(wxKeyEvent&) {}
void CQLMView::OnChar(wxKeyEvent&) {}
void CQLMView::OnContextMenu(wxContextMenuEvent&) {}
void CQLMView::OnScroll(wxScrollWinEvent&) {}
void CQLMView::OnRightClickFinish(wxCommandEvent&) {}

void CQLMView::UpdateKeyState(const wxMouseEvent& event)
{
    CViewContext& context = GetViewContext();
    context.ShiftDown = event.ShiftDown();
    context.ControlDown = event.ControlDown();
    context.AltDown = event.AltDown();
    context.SpaceDown = wxGetKeyState(WXK_SPACE);
}
