// The Item Labels dialog: for each of the nine kinds of items that can show
// their names as automatic labels, whether they do. It edits a copy of the
// map's label style set; the caller reads it back after OK.
#pragma once

#include "records/LabelStyleSet.h"

#include <wx/dialog.h>

#include <vector>

class CItem;
class wxCheckBox;

enum {
    ID_ITEM_AUTO_LABEL_DLG = 8999,
    // The show switch of style s is ID_AUTO_LABEL_SHOW + s.
    ID_AUTO_LABEL_SHOW = 9100,
};

class CItemAutoLabelDlg : public wxDialog {
public:
    CItemAutoLabelDlg(int theme, int color, wxWindow* parent, wxWindowID id, const wxString& caption,
                      const wxPoint& pos, const wxSize& size, long style);

    // The map's top-level items (not owned).
    void SetItems(const std::vector<CItem*>& items) { m_items = items; }
    void SetLabelStyles(const CLabelStyleSet& styles);
    // The working set with what the switches hold.
    CLabelStyleSet GetLabelStyles() const;
    // Whether the dialog turned the label switch of any item. This dialog
    // has no per-item switches yet, so none.
    bool AreItemLabelsChanged() const { return false; }

private:
    void CreateControls();

    int m_theme;
    int m_color;
    CLabelStyleSet m_styles;
    std::vector<CItem*> m_items;
    wxCheckBox* m_show[CLabelStyleSet::kStyleCount] = {};
};

// Edits styles in the dialog (no parent); true on OK, with the edited set
// and whether item switches changed.
bool EditLabelStylesWithDialog(int theme, int color, CLabelStyleSet& styles, const std::vector<CItem*>& items,
                               bool& itemsChanged);
