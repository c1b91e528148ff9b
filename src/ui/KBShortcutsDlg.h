// A read-only reference of the program's keyboard and mouse shortcuts in six
// groups, one shown at a time in a two-column list ("Action", "Shortcut")
// and picked with radio buttons. Every text goes through the translation
// catalog when it is shown; the modifier word ("Ctrl") is translated on its
// own, the fixed suffixes after it (" + +", " + 0", ...) are not. The keys of
// the tools that cannot be picked yet are left out: the list names what the
// keys do.
#pragma once

#include <wx/dialog.h>

class wxBoxSizer;
class wxListCtrl;

enum {
    ID_KB_SHORTCUTS_DLG = 8999,
    ID_KB_SHORTCUTS_FIRST_GROUP = 9000,  // the six radio buttons, 9000 to 9005
    ID_KB_SHORTCUTS_LIST = 9006,
};

class CKBShortcutsDlg : public wxDialog {
public:
    static constexpr long kStyle = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxTAB_TRAVERSAL;
    static constexpr int kGroupCount = 6;

    CKBShortcutsDlg(int theme, wxWindow* parent, wxWindowID id = ID_KB_SHORTCUTS_DLG,
                    const wxString& caption = _("Keyboard Shortcuts"), const wxPoint& pos = wxDefaultPosition,
                    const wxSize& size = wxSize(400, 300), long style = kStyle);
    ~CKBShortcutsDlg() override;

    bool Create(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos, const wxSize& size,
                long style);
    void CreateControls();
    void SetAppTheme(int theme);

    // Replaces the list's rows with those of a group (0 to 5); any other
    // number leaves the list empty. Both columns are sized again.
    void FillShortcutList(int group);
    void AddShortcut(const wxString& key, const wxString& action);

    wxListCtrl* GetShortcutList() const { return m_list; }

private:
    void OnGroup(wxCommandEvent& event);

    int m_nextRow = 0;
    int m_theme = 0;
    wxListCtrl* m_list = nullptr;

    wxDECLARE_EVENT_TABLE();
};

// Shows the dialog as Help > "View Keyboard Shortcuts..." does.
void ShowKeyboardShortcuts(int theme, wxWindow* parent);
