#include "ui/wxSplitButton.h"

#include <wx/button.h>
#include <wx/dcclient.h>
#include <wx/menu.h>
#include <wx/renderer.h>

const wxColour wxSplitButton::kFlatHighlight(63, 63, 70, 255);

namespace {

// Width of the arrow part before scaling, and the room left around the
// label.
constexpr int kArrowWidth = 20;
constexpr int kLabelRoom = 20;

}  // namespace

wxSplitButton::wxSplitButton(int theme, wxWindow* parent, wxWindowID id, const wxString& label, const wxPoint& pos,
                             const wxSize& size)
    : wxPanel(parent, id, pos, size, wxBORDER_NONE | wxTAB_TRAVERSAL, wxS("DropDownButton")),
      m_theme(theme),
      m_arrowWidth(FromDIP(kArrowWidth)),
      m_label(label),
      m_menu(new wxMenu())
{
    if (size == wxDefaultSize) {
        const wxSize text = GetTextExtent(m_label);
        SetMinSize(wxSize(m_arrowWidth + text.x + kLabelRoom, wxButton::GetDefaultSize(this).y));
    }
    Bind(wxEVT_PAINT, &wxSplitButton::OnPaint, this);
    Bind(wxEVT_LEFT_UP, &wxSplitButton::OnLeftButtonUp, this);
    Bind(wxEVT_LEFT_DOWN, &wxSplitButton::OnLeftButtonDown, this);
    Bind(wxEVT_KILL_FOCUS, &wxSplitButton::OnKillFocus, this);
    Bind(wxEVT_LEAVE_WINDOW, &wxSplitButton::OnMouseLeave, this);
    Bind(wxEVT_ENTER_WINDOW, &wxSplitButton::OnMouseEnter, this);
    m_menu->Bind(wxEVT_MENU, &wxSplitButton::OnPopupClick, this);
}

wxSplitButton::~wxSplitButton()
{
    delete m_menu;
}

void wxSplitButton::SetStates(int button, int arrow)
{
    m_buttonState = button;
    m_arrowState = arrow;
    Refresh();
}

void wxSplitButton::OnMouseEnter(wxMouseEvent& event)
{
    SetStates(wxCONTROL_CURRENT, wxCONTROL_CURRENT);
    event.Skip();
}

void wxSplitButton::OnMouseLeave(wxMouseEvent& event)
{
    SetStates(0, 0);
    event.Skip();
}

void wxSplitButton::OnKillFocus(wxFocusEvent& event)
{
    SetStates(wxCONTROL_CURRENT, wxCONTROL_CURRENT);
    event.Skip();
}

void wxSplitButton::OnLeftButtonDown(wxMouseEvent& event)
{
    if (IsOnButtonPart(event.GetX())) {
        SetStates(wxCONTROL_PRESSED, wxCONTROL_PRESSED);
    } else {
        SetStates(0, wxCONTROL_PRESSED);
        // Runs until the menu closes; a choice arrives through OnPopupClick.
        PopupMenu(m_menu, 0, GetSize().y);
        SetStates(m_buttonState, 0);
    }
    event.Skip();
}

void wxSplitButton::OnLeftButtonUp(wxMouseEvent& event)
{
    SetStates(0, 0);
    if (IsOnButtonPart(event.GetX())) {
        m_chosenItemId = 0;
        SendClick();
    }
    event.Skip();
}

void wxSplitButton::OnPopupClick(wxCommandEvent& event)
{
    m_chosenItemId = event.GetId();
    SendClick();
}

void wxSplitButton::SendClick()
{
    // The owner's handler runs in a later turn of the loop, never inside the
    // mouse handler or while the menu is still open.
    CallAfter([this] {
        wxCommandEvent click(wxEVT_BUTTON, GetId());
        click.SetEventObject(this);
        GetEventHandler()->ProcessEvent(click);
    });
}

bool wxSplitButton::Enable(bool enable)
{
    m_enabled = enable;
    wxPanel::Enable(enable);
    const int state = enable ? 0 : int(wxCONTROL_DISABLED);
    m_buttonState = state;
    m_arrowState = state;
    Update();
    Refresh();
    return enable;
}

void wxSplitButton::OnPaint(wxPaintEvent& /*event*/)
{
    wxPaintDC dc(this);
    Draw(dc);
}

void wxSplitButton::DrawLabel(wxDC& dc, const wxRect& buttonPart)
{
    wxColour colour = GetForegroundColour();
    if (!m_enabled)
        colour.MakeDisabled(255);
    dc.SetFont(GetFont());
    dc.SetTextForeground(colour);
    wxRect area = buttonPart;
    area.y += (area.height - dc.GetCharHeight()) / 2;
    dc.DrawLabel(m_label, wxNullBitmap, area, wxALIGN_CENTRE_HORIZONTAL);
}

void wxSplitButton::Draw(wxDC& dc)
{
    const wxSize size = GetSize();
    const int w = size.x;
    const int h = size.y;
    const int a = m_arrowWidth;
    const wxRect buttonPart(0, 0, w - a + 2, h);
    const wxRect arrowPart(w - a - 2, 0, a, h);

    if (m_theme == 0) {
        wxRendererNative& renderer = wxRendererNative::Get();
        renderer.DrawPushButton(this, dc, buttonPart, m_buttonState);
        DrawLabel(dc, buttonPart);
        renderer.DrawPushButton(this, dc, arrowPart, m_arrowState);
        renderer.DrawDropArrow(this, dc, arrowPart, m_arrowState);
        return;
    }

    const wxColour foreground = GetForegroundColour();
    dc.SetBrush(wxBrush(m_arrowState != 0 ? kFlatHighlight : GetBackgroundColour()));
    dc.SetPen(wxPen(foreground, 1, wxPENSTYLE_SOLID));
    dc.DrawRectangle(0, 0, w, h);
    DrawLabel(dc, buttonPart);
    if (m_arrowState != 0) {
        dc.SetBrush(wxBrush(kFlatHighlight));
        dc.SetPen(wxPen(kFlatHighlight));
        dc.DrawRectangle(wxRect(arrowPart).Deflate(1));
    }
    dc.SetBrush(wxBrush(foreground));
    dc.SetPen(wxPen(foreground, 1, wxPENSTYLE_SOLID));
    const wxPoint arrow[] = {{a / 2 - a / 5, h / 2 - a / 10}, {a / 2 + a / 5, h / 2 - a / 10},
                             {a / 2, h / 2 - a / 10 + a / 5}};
    dc.DrawPolygon(3, arrow, arrowPart.x, arrowPart.y, wxODDEVEN_RULE);
}
