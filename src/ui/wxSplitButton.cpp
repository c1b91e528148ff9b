/*
 * Joins two ordinary buttons in one panel that acts as a single button. Clicks on either part are
 * handled here; a main click or a menu pick first stores its id in m_selectedId, then PostClick
 * queues one wxEVT_BUTTON, so a handler can read the id afterwards.
 */
#include "ui/wxSplitButton.h"

#include "ui/ThemeColors.h"

#include <wx/button.h>
#include <wx/menu.h>
#include <wx/sizer.h>

wxSplitButton::wxSplitButton(int theme, wxWindow* parent, wxWindowID id, const wxString& label, const wxPoint& pos,
                             const wxSize& size)
    : wxPanel(parent, id, pos, size, wxTAB_TRAVERSAL | wxBORDER_NONE), m_menu(new wxMenu)
{
    // The parts carry ids of their own: their clicks stop here, and only
    // the button's own event travels on.
    m_main = new wxButton(this, wxID_ANY, label);
    m_arrow = new wxButton(this, wxID_ANY, wxString::FromUTF8("\u25BE"), wxDefaultPosition, wxDefaultSize,
                           wxBU_EXACTFIT);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(m_main, 1, wxEXPAND);
    row->Add(m_arrow, 0, wxEXPAND);
    SetSizer(row);
    SetInitialSize(size);
    // Theme 0 keeps the system colours.
    if (theme != 0) {
        SetBackgroundColour(CThemeColors::GetWindowBackground(theme));
        for (wxWindow* part : {static_cast<wxWindow*>(m_main), static_cast<wxWindow*>(m_arrow)}) {
            part->SetBackgroundColour(CThemeColors::GetWindowBackground(theme));
            part->SetForegroundColour(CThemeColors::GetTextColour(theme));
        }
    }
    // Bound to the parts, not the panel, so the event PostClick queues on the panel does not come
    // back to OnMainClick.
    m_main->Bind(wxEVT_BUTTON, &wxSplitButton::OnMainClick, this);
    m_arrow->Bind(wxEVT_BUTTON, &wxSplitButton::OnArrowClick, this);
    Bind(wxEVT_MENU, &wxSplitButton::OnMenuPick, this);
}

wxSplitButton::~wxSplitButton()
{
    // PopupMenu leaves the menu with its caller, so it is freed here.
    delete m_menu;
}

void wxSplitButton::ShowMenu()
{
    if (m_menu->GetMenuItemCount() > 0)
        PopupMenu(m_menu, 0, GetSize().y);
}

void wxSplitButton::OnMainClick(wxCommandEvent&)
{
    m_selectedId = 0;
    PostClick();
}

void wxSplitButton::OnArrowClick(wxCommandEvent&)
{
    ShowMenu();
}

void wxSplitButton::OnMenuPick(wxCommandEvent& event)
{
    // Menu events from elsewhere pass on and leave m_selectedId alone.
    if (!m_menu->FindItem(event.GetId())) {
        event.Skip();
        return;
    }
    m_selectedId = event.GetId();
    PostClick();
}

void wxSplitButton::PostClick()
{
    // QueueEvent takes ownership of the event.
    auto* click = new wxCommandEvent(wxEVT_BUTTON, GetId());
    click->SetEventObject(this);
    // Queued on the button itself, from where it travels up to the parent.
    GetEventHandler()->QueueEvent(click);
}
