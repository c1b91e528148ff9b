// "Item Options" of the selection and transform toolbars: which item types
// a selection is limited to while "Select by Type" is on. The dialog edits
// a 64-bit type filter, one bit per item type (the bits of
// IsTypeInSelectFilter, records/ItemTypes.h), with one check box per type
// in four groups (Overland, Dungeon, General, City), each group with an
// "Enable" box that shows whether all, some or none of its types are on and
// sets or clears them all. "Check All" and "Clear All" do so for every type.
// The bits that belong to no type leave the dialog as they came in.
#pragma once

#include <wx/dialog.h>

#include <array>
#include <cstdint>

class wxCheckBox;

class CSelectionItemOptionsDlg : public wxDialog {
public:
    enum : int {
        ID_DIALOG = 8999,
        ID_CHECK_ALL = 9000,
        ID_CLEAR_ALL = 9001,
        ID_OVERLAND_ENABLE = 9002,
        ID_DUNGEON_ENABLE = 9012,
        ID_GENERAL_ENABLE = 9024,
        ID_CITY_ENABLE = 9031,
        ID_OK = 9037,
    };
    static constexpr long kStyle = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxTAB_TRAVERSAL;
    static constexpr int kTypeCount = 31;
    static constexpr int kGroupCount = 4;
    // The bits of all the types, and of each group in the order above.
    static constexpr uint64_t kTypeBits = 0xFFFDFE1FFull;
    static const std::array<uint64_t, kGroupCount>& GetGroupMasks();

    // One type's box: its window id, label and filter bit.
    struct TypeBox {
        int Id;
        const char* Label;
        int Bit;
        int Group;
    };
    static const std::array<TypeBox, kTypeCount>& GetTypeBoxes();

    CSelectionItemOptionsDlg(int theme, wxWindow* parent, wxWindowID id, const wxString& caption,
                             const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(400, 300),
                             long style = kStyle);

    bool Create(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos, const wxSize& size,
                long style);
    // Takes the filter and shows it.
    void SetTypeFilter(uint64_t filter);
    uint64_t GetTypeFilter() const { return m_filter; }
    void SetAppTheme(int theme);

private:
    void CreateControls();
    void UpdateControls();
    void UpdateGroupEnable(int group);

    void OnCheckAll(wxCommandEvent& event);
    void OnClearAll(wxCommandEvent& event);
    void OnGroupEnable(wxCommandEvent& event);
    void OnTypeBox(wxCommandEvent& event);
    void OnOK(wxCommandEvent& event);

    uint64_t m_filter = ~uint64_t(0);
    int m_theme = 0;
    std::array<wxCheckBox*, kGroupCount> m_enable{};
    std::array<wxCheckBox*, kTypeCount> m_types{};
};

// Runs the dialog as both toolbars do: theme, no parent, the caption "Item
// Options", the filter given; on OK the filter becomes the edited one and
// the answer is true.
bool EditTypeFilterWithDialog(int theme, uint64_t& filter);
