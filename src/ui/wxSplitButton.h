// A button with a main part and an arrow part at its right end. A click on
// the main part, or an entry picked from the drop-down menu that the arrow
// opens below the button, sends the button's own wxEVT_BUTTON (posted, so
// it arrives from the event loop); GetSelectedMenuId tells which it was.
#pragma once

#include <wx/panel.h>

class wxButton;
class wxMenu;

class wxSplitButton : public wxPanel {
public:
    wxSplitButton(int theme, wxWindow* parent, wxWindowID id, const wxString& label,
                  const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize);
    ~wxSplitButton() override;

    // The drop-down menu, empty at first; owned by the button. Entries need
    // ids above 0.
    wxMenu* GetSplitButtonMenu() const { return m_menu; }
    // The id of the menu entry picked last, 0 after a click on the main part.
    int GetSelectedMenuId() const { return m_selectedId; }

    // What a press of the arrow part does: the menu drops down below the
    // button; a pick comes back as a wxEVT_MENU to this window.
    void ShowMenu();

    wxButton* GetMainButton() const { return m_main; }
    wxButton* GetArrowButton() const { return m_arrow; }

private:
    void OnMainClick(wxCommandEvent& event);
    void OnArrowClick(wxCommandEvent& event);
    void OnMenuPick(wxCommandEvent& event);
    void PostClick();

    wxMenu* m_menu = nullptr;
    wxButton* m_main = nullptr;
    wxButton* m_arrow = nullptr;
    int m_selectedId = 0;
};
