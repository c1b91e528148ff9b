// A read-only reference of every key the program takes, in groups shown one
// at a time in a two-column list ("Action", "Shortcut") and picked with
// radio buttons: the keys of each menu that has any, named with the menu's
// own labels (handed in by whoever built the menus); the tool letters,
// named with the palette's tooltips; the map canvas's own keys, from the
// view's key table; and the mouse gestures with their modifier keys. Every
// text is the one translated when the dialog is made. The keys of the tools
// that cannot be picked yet are left out.
#pragma once

#include <wx/accel.h>
#include <wx/dialog.h>

#include <vector>

class wxListCtrl;

enum {
    ID_KB_SHORTCUTS_DLG = 8999,
    ID_KB_SHORTCUTS_FIRST_GROUP = 9000,  // the radio buttons, one a group, up to 9019
    ID_KB_SHORTCUTS_LIST = 9020,
};

// A menu command with a key: the title of the menu it is in, its label and
// command id as the menu has them, and the key.
struct MenuShortcut {
    wxString menu;
    wxString label;
    int command = 0;
    wxAcceleratorEntry key;
};

// A key as the list writes it: the translated modifier words and the key
// joined with " + " ("Ctrl + Shift + Y", "Strg + Umschalt + Y").
wxString ShortcutKeyText(const wxAcceleratorEntry& key);

class CKBShortcutsDlg : public wxDialog {
public:
    static constexpr long kStyle = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxTAB_TRAVERSAL;
    static constexpr int kMaxGroups = ID_KB_SHORTCUTS_LIST - ID_KB_SHORTCUTS_FIRST_GROUP;

    // The menus' groups come first, in the order of `menuKeys`.
    CKBShortcutsDlg(int theme, wxWindow* parent, const std::vector<MenuShortcut>& menuKeys = {},
                    wxWindowID id = ID_KB_SHORTCUTS_DLG, const wxString& caption = _("Keyboard Shortcuts"),
                    const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(400, 300),
                    long style = kStyle);
    ~CKBShortcutsDlg() override;

    bool Create(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos, const wxSize& size,
                long style);
    void CreateControls();
    void SetAppTheme(int theme);

    int GetGroupCount() const { return int(m_groups.size()); }
    wxString GetGroupLabel(int group) const;
    // Replaces the list's rows with those of a group; any other number
    // leaves the list empty. Both columns are sized again, the key column at
    // least as wide as its heading.
    void FillShortcutList(int group);
    void AddShortcut(const wxString& key, const wxString& action);

    wxListCtrl* GetShortcutList() const { return m_list; }

private:
    struct Row {
        wxString action;  // empty: a second key of the row above
        wxString key;
    };
    struct Group {
        wxString label;
        std::vector<Row> rows;
    };
    void MakeGroups(const std::vector<MenuShortcut>& menuKeys);
    // The columns' widths that show every group's texts whole, and a list
    // wide enough for both (up to the screen; beyond it the list scrolls
    // sideways).
    void SizeColumnsForAllGroups();
    void OnGroup(wxCommandEvent& event);

    std::vector<Group> m_groups;
    int m_nextRow = 0;
    int m_theme = 0;
    wxListCtrl* m_list = nullptr;
    int m_columnWidths[2] = {0, 0};

    wxDECLARE_EVENT_TABLE();
};

// Shows the dialog as Help > "View Keyboard Shortcuts..." does.
void ShowKeyboardShortcuts(int theme, wxWindow* parent, const std::vector<MenuShortcut>& menuKeys);
