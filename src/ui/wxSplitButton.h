// A push button with a drop-down part: the wide button part carries the
// label, the narrow arrow part at its right end opens a menu that the owner
// fills, right under the control. A click on the button part, or a choice
// from the menu, reaches the owner as one wxEVT_BUTTON with the control's own
// id, in a later turn of the event loop (after the mouse handler and the
// menu have finished); GetChosenItemId then says which menu item it was, or
// 0 for the button part. Theme 0 paints the platform's push buttons, any
// other theme a flat look. There is no keyboard activation.
#pragma once

#include <wx/panel.h>

class wxMenu;

class wxSplitButton : public wxPanel {
public:
    wxSplitButton(int theme, wxWindow* parent, wxWindowID id, const wxString& label,
                  const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize);
    ~wxSplitButton() override;

    // The menu of the arrow part; the owner appends items with non-zero ids.
    wxMenu* GetDropDownMenu() const { return m_menu; }
    // The id of the menu item behind the last click, 0 when it came from the
    // button part.
    int GetChosenItemId() const { return m_chosenItemId; }

    bool Enable(bool enable = true) override;

    // Width of the arrow part, in pixels.
    int GetArrowWidth() const { return m_arrowWidth; }
    // Whether the point (client x) lies on the button part.
    bool IsOnButtonPart(int x) const { return x < GetSize().x - m_arrowWidth; }
    // The looks of the two parts: 0, wxCONTROL_CURRENT, wxCONTROL_PRESSED or
    // wxCONTROL_DISABLED.
    int GetButtonState() const { return m_buttonState; }
    int GetArrowState() const { return m_arrowState; }

    // Paints the control on the device context.
    void Draw(wxDC& dc);

    // The flat look's fill of a hovered or pressed arrow part.
    static const wxColour kFlatHighlight;

private:
    void OnPaint(wxPaintEvent& event);
    void OnLeftButtonDown(wxMouseEvent& event);
    void OnLeftButtonUp(wxMouseEvent& event);
    void OnKillFocus(wxFocusEvent& event);
    void OnMouseEnter(wxMouseEvent& event);
    void OnMouseLeave(wxMouseEvent& event);
    void OnPopupClick(wxCommandEvent& event);
    void SendClick();
    void SetStates(int button, int arrow);
    void DrawLabel(wxDC& dc, const wxRect& buttonPart);

    int m_buttonState = 0;
    int m_arrowState = 0;
    int m_chosenItemId = 0;
    bool m_enabled = true;
    int m_theme;
    int m_arrowWidth;
    wxString m_label;
    wxMenu* m_menu;
};
