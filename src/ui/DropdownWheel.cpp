#include "ui/DropdownWheel.h"

#include <wx/choice.h>
#include <wx/combo.h>
#include <wx/combobox.h>
#include <wx/scrolwin.h>

#include <cmath>

CDropdownWheel::CDropdownWheel()
{
    wxEvtHandler::AddFilter(this);
}

CDropdownWheel::~CDropdownWheel()
{
    wxEvtHandler::RemoveFilter(this);
}

wxWindow* CDropdownWheel::ClosedDropdown(wxWindow* window)
{
    if (!window)
        return nullptr;
    if (wxDynamicCast(window, wxChoice) || wxDynamicCast(window, wxComboBox))
        return window;
    // A combo control's own field and button are its children.
    auto* combo = wxDynamicCast(window, wxComboCtrl);
    if (!combo)
        combo = wxDynamicCast(window->GetParent(), wxComboCtrl);
    return combo && !combo->IsPopupShown() ? combo : nullptr;
}

int CDropdownWheel::FilterEvent(wxEvent& event)
{
    if (event.GetEventType() != wxEVT_MOUSEWHEEL)
        return Event_Skip;
    wxWindow* dropdown = ClosedDropdown(wxDynamicCast(event.GetEventObject(), wxWindow));
    if (!dropdown)
        return Event_Skip;
    Scroll(*dropdown, static_cast<const wxMouseEvent&>(event));
    return Event_Processed;
}

void CDropdownWheel::Scroll(wxWindow& dropdown, const wxMouseEvent& wheel)
{
    const bool horizontal = wheel.GetWheelAxis() == wxMOUSE_WHEEL_HORIZONTAL;
    const int orientation = horizontal ? wxHORIZONTAL : wxVERTICAL;
    wxWindow* scrolled = nullptr;
    for (wxWindow* at = dropdown.GetParent(); at && !scrolled; at = at->IsTopLevel() ? nullptr : at->GetParent())
        if (dynamic_cast<wxScrollHelperBase*>(at) && at->HasScrollbar(orientation))
            scrolled = at;
    if (!scrolled || wheel.GetWheelDelta() <= 0)
        return;
    // Lines as the scrolled windows count them, a page for a wheel that
    // turns by pages; up (and left) for a turn away from the user.
    double& pending = m_pending[horizontal ? 1 : 0];
    const int perTurn = wheel.IsPageScroll() ? 1 : std::max(wheel.GetLinesPerAction(), 1);
    pending += double(wheel.GetWheelRotation()) / wheel.GetWheelDelta() * perTurn;
    const int steps = int(std::trunc(pending));
    pending -= steps;
    // A horizontal turn to the right comes with a positive rotation, a
    // vertical turn down with a negative one.
    const bool forward = horizontal ? steps > 0 : steps < 0;
    const wxEventType type = wheel.IsPageScroll() ? (forward ? wxEVT_SCROLLWIN_PAGEDOWN : wxEVT_SCROLLWIN_PAGEUP)
                                                  : (forward ? wxEVT_SCROLLWIN_LINEDOWN : wxEVT_SCROLLWIN_LINEUP);
    for (int i = 0; i < std::abs(steps); ++i) {
        wxScrollWinEvent step(type, scrolled->GetScrollPos(orientation), orientation);
        step.SetEventObject(scrolled);
        scrolled->GetEventHandler()->ProcessEvent(step);
    }
}
