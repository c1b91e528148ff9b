#include "ui/BorderOptionsDlg.h"

#include "ui/SmallDialog.h"

#include <algorithm>

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>

namespace {

constexpr int kMaxLineSize = 500;

}  // namespace

CBorderOptionsDlg::CBorderOptionsDlg(int theme, int color, wxWindow* parent, wxWindowID id, const wxString& caption,
                                     const wxPoint& pos, const wxSize& size, long style)
    : m_theme(theme), m_color(color)
{
    CreateSmallDialog(*this, parent, id, caption, pos, size, style, [this] { CreateControls(); });
}

void CBorderOptionsDlg::CreateControls()
{
    wxFlexGridSizer* grid = CreateLabelledGrid(*this);
    m_showMargin = new wxCheckBox(this, ID_BORDER_SHOW_MARGIN, _("Show Margin"));
    AddLabelledRow(*grid, wxEmptyString, m_showMargin);
    m_marginX = new wxSpinCtrl(this, ID_BORDER_MARGIN_X, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                               wxSP_ARROW_KEYS, 0, 0, 0);
    AddLabelledRow(*grid, _("Horizontal Margin"), m_marginX);
    m_marginY = new wxSpinCtrl(this, ID_BORDER_MARGIN_Y, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                               wxSP_ARROW_KEYS, 0, 0, 0);
    AddLabelledRow(*grid, _("Vertical Margin"), m_marginY);
    m_showLine = new wxCheckBox(this, ID_BORDER_SHOW_LINE, _("Show Line"));
    AddLabelledRow(*grid, wxEmptyString, m_showLine);
    const wxString styles[] = {_("Single Line"), _("Double Line"), _("Double Thin Line"), _("Triple Thin Line"),
                               _("Dash")};
    m_lineStyle = new wxChoice(this, ID_BORDER_LINE_STYLE, wxDefaultPosition, wxDefaultSize, 5, styles);
    AddLabelledRow(*grid, _("Style"), m_lineStyle);
    m_lineSize = new wxSpinCtrl(this, ID_BORDER_LINE_SIZE, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                                wxSP_ARROW_KEYS, 1, kMaxLineSize, 10);
    AddLabelledRow(*grid, _("Size"), m_lineSize);
    FinishSettingsDialog(*this, m_theme);
}

void CBorderOptionsDlg::SetBorder(const CMapBorder& border)
{
    m_border = border;
    m_showMargin->SetValue(border.GetShowMargin());
    m_marginX->SetValue(border.GetMarginX());
    m_marginY->SetValue(border.GetMarginY());
    m_showLine->SetValue(border.GetShowLine());
    m_lineStyle->SetSelection(std::clamp(int(border.GetLineStyle()), 0, int(BORDER_DASH)));
    m_lineSize->SetValue(std::clamp(int(border.GetLineSize()), 1, kMaxLineSize));
}

void CBorderOptionsDlg::SetMapSettings(const CMapSettings& settings)
{
    m_marginX->SetRange(0, std::max(settings.Size.GetWidth() / 2, 0));
    m_marginY->SetRange(0, std::max(settings.Size.GetHeight() / 2, 0));
    m_marginX->SetValue(m_border.GetMarginX());
    m_marginY->SetValue(m_border.GetMarginY());
}

CMapBorder CBorderOptionsDlg::GetBorder() const
{
    // A number the field had to bring within its limits is kept as it was
    // unless the user changed the field.
    const auto changed = [](const wxSpinCtrl* field, int value) {
        return field->GetValue() != std::clamp(value, field->GetMin(), std::max(field->GetMin(), field->GetMax()));
    };
    CMapBorder border(m_border);
    border.SetShowMargin(m_showMargin->GetValue());
    if (changed(m_marginX, m_border.GetMarginX()))
        border.SetMarginX(m_marginX->GetValue());
    if (changed(m_marginY, m_border.GetMarginY()))
        border.SetMarginY(m_marginY->GetValue());
    border.SetShowLine(m_showLine->GetValue());
    if (m_lineStyle->GetSelection() != std::clamp(int(m_border.GetLineStyle()), 0, int(BORDER_DASH)))
        border.SetLineStyle(std::max(m_lineStyle->GetSelection(), 0));
    if (changed(m_lineSize, m_border.GetLineSize()))
        border.SetLineSize(m_lineSize->GetValue());
    return border;
}

bool EditBorderWithDialog(int theme, int color, CMapBorder& border, const CMapSettings& map)
{
    CBorderOptionsDlg dialog(theme, color, nullptr, ID_BORDER_OPTIONS_DLG, _("Border Options"), wxDefaultPosition,
                             wxSize(400, 300), wxDEFAULT_DIALOG_STYLE | wxTAB_TRAVERSAL);
    dialog.SetBorder(border);
    dialog.SetMapSettings(map);
    if (dialog.ShowModal() != wxID_OK)
        return false;
    border = dialog.GetBorder();
    return true;
}
