// The Item Labels dialog: for each of nine kinds of items whether their
// names are drawn as automatic labels, in which face, size, colour and
// opacity, and a tree of the map's items of the chosen kind with an eye per
// item (the item's own switch). The styles are a working copy of the map's
// set that the caller reads back after OK; the eyes and Select All write the
// items' switches at once, so they stay turned whatever the dialog's end.
//
// The tree lists the landmasses flat for the kind Landmass; for any other
// kind one group per top-level item that holds items of the kind ("Canvas"
// for the map item, else the landmass's name) with those items under it.
#pragma once

#include "records/LabelStyleSet.h"

#include <wx/dialog.h>
#include <wx/treebase.h>

#include <vector>

class CItem;
class wxCheckBox;
class wxChoice;
class wxColourPickerEvent;
class wxColourPickerInvalidCtrl;
class wxComboBox;
class wxComboSlider;
class wxFocusEvent;
class wxFontChoice;
class wxStaticBox;
class wxTreeCheckCtrl;
class wxTreeEvent;

enum {
    ID_ITEM_AUTO_LABEL_DLG = 8999,
    ID_AUTO_LABEL_KIND = 9000,
    ID_AUTO_LABEL_BOX,
    ID_AUTO_LABEL_SHOW,
    ID_AUTO_LABEL_FACE,
    ID_AUTO_LABEL_SIZE,
    ID_AUTO_LABEL_COLOUR,
    ID_AUTO_LABEL_OPACITY,
    ID_AUTO_LABEL_SELECT_ALL,
    ID_AUTO_LABEL_TREE,
    ID_AUTO_LABEL_OK,
};

class CItemAutoLabelDlg : public wxDialog {
public:
    // The kinds in the order of the kind list: the types with an automatic
    // label style, by type code.
    static const std::vector<ItemType>& GetKinds();
    static constexpr int kMinFontSize = 6;
    static constexpr int kMaxFontSize = 1000;
    static constexpr int kMinOpacity = 10;
    static constexpr int kMaxOpacity = 100;

    CItemAutoLabelDlg(int theme, int color, wxWindow* parent, wxWindowID id, const wxString& caption,
                      const wxPoint& pos, const wxSize& size, long style);

    // The map's top-level items, the map item first (not owned); before
    // SetLabelStyles, which fills the tree.
    void SetItems(const std::vector<CItem*>& items) { m_items = items; }
    void SetLabelStyles(const CLabelStyleSet& styles);
    CLabelStyleSet GetLabelStyles() const { return m_styles; }
    // Whether an eye or Select All turned an item's switch.
    bool GetItemsChanged() const { return m_itemsChanged; }
    // The kind whose settings the controls show.
    ItemType GetCurrentType() const { return m_currentType; }

private:
    void CreateControls();
    void ApplyThemeColours(int theme);
    void UpdateControls();
    void FillItemTree();
    bool AreAllItemsChecked() const;
    // The set's entry of the current kind (-1 for none).
    int CurrentStyle() const;
    // The children of the kind of a top-level item (null for none).
    std::vector<CItem*>* ChildrenOf(size_t index) const;
    size_t FirstParentIndex() const;
    size_t NextParentIndex(size_t index) const;

    void OnItemTypeChanged(wxCommandEvent& event);
    void OnEnableLabels(wxCommandEvent& event);
    void OnFontFace(wxCommandEvent& event);
    void OnFontSizeSelected(wxCommandEvent& event);
    void OnFontSizeText(wxCommandEvent& event);
    void OnFontColour(wxColourPickerEvent& event);
    void OnFontOpacityText(wxCommandEvent& event);
    void OnFontOpacityKillFocus(wxFocusEvent& event);
    void OnSelectAll(wxCommandEvent& event);
    void OnTreeStateImageClick(wxTreeEvent& event);
    void OnOK(wxCommandEvent& event);

    ItemType m_currentType = ItemType::Landmass;
    CLabelStyleSet m_styles;
    std::vector<CItem*> m_items;
    bool m_itemsChanged = false;
    int m_theme;
    int m_color;
    bool m_controlsCreated = false;
    // Set while the dialog writes its own controls: their events change
    // nothing.
    bool m_showing = false;

    wxChoice* m_kind = nullptr;
    wxStaticBox* m_box = nullptr;
    wxCheckBox* m_show = nullptr;
    wxFontChoice* m_face = nullptr;
    wxComboBox* m_size = nullptr;
    wxColourPickerInvalidCtrl* m_colour = nullptr;
    wxComboSlider* m_opacity = nullptr;
    wxCheckBox* m_selectAll = nullptr;
    wxTreeCheckCtrl* m_tree = nullptr;
};

// Edits styles in the dialog (no parent). True on OK, with the edited set;
// itemsChanged says, whatever the answer, whether the eyes turned any
// item's switch.
bool EditLabelStylesWithDialog(int theme, int color, CLabelStyleSet& styles, const std::vector<CItem*>& items,
                               bool& itemsChanged);
