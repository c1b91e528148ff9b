#include "ui/ItemAutoLabelDlg.h"

#include "ui/SmallDialog.h"

#include <wx/checkbox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

CItemAutoLabelDlg::CItemAutoLabelDlg(int theme, int color, wxWindow* parent, wxWindowID id,
                                     const wxString& caption, const wxPoint& pos, const wxSize& size, long style)
    : m_theme(theme), m_color(color)
{
    CreateSmallDialog(*this, parent, id, caption, pos, size, style, [this] { CreateControls(); });
}

void CItemAutoLabelDlg::CreateControls()
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);
    top->Add(new wxStaticText(this, wxID_STATIC, _("Show item names as labels:")), 0, wxALL, 8);
    auto* grid = new wxGridSizer(0, 3, 4, 8);
    top->Add(grid, 0, wxLEFT | wxRIGHT | wxEXPAND, 8);
    for (int s = 0; s < CLabelStyleSet::kStyleCount; ++s) {
        m_show[s] = new wxCheckBox(this, ID_AUTO_LABEL_SHOW + s, wxGetTranslation(CLabelStyleSet::GetStyleName(s)));
        grid->Add(m_show[s], 0, wxALIGN_CENTER_VERTICAL);
    }
    FinishSettingsDialog(*this, m_theme);
}

void CItemAutoLabelDlg::SetLabelStyles(const CLabelStyleSet& styles)
{
    m_styles = styles;
    for (int s = 0; s < CLabelStyleSet::kStyleCount; ++s)
        m_show[s]->SetValue(styles.IsShown(s));
}

CLabelStyleSet CItemAutoLabelDlg::GetLabelStyles() const
{
    CLabelStyleSet styles(m_styles);
    for (int s = 0; s < CLabelStyleSet::kStyleCount; ++s)
        styles.SetShown(s, m_show[s]->GetValue());
    return styles;
}

bool EditLabelStylesWithDialog(int theme, int color, CLabelStyleSet& styles, const std::vector<CItem*>& items,
                               bool& itemsChanged)
{
    CItemAutoLabelDlg dialog(theme, color, nullptr, ID_ITEM_AUTO_LABEL_DLG, _("Item Labels"), wxDefaultPosition,
                             wxSize(400, 300), wxDEFAULT_DIALOG_STYLE | wxTAB_TRAVERSAL);
    dialog.SetItems(items);
    dialog.SetLabelStyles(styles);
    if (dialog.ShowModal() != wxID_OK)
        return false;
    styles = dialog.GetLabelStyles();
    itemsChanged = dialog.AreItemLabelsChanged();
    return true;
}
