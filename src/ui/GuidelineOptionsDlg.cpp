#include "ui/GuidelineOptionsDlg.h"

#include "ui/SmallDialog.h"

#include <algorithm>

#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>

namespace {

constexpr int kMaxWidth = 50;

}  // namespace

CGuidelineOptionsDlg::CGuidelineOptionsDlg(int theme, int color, wxWindow* parent, wxWindowID id,
                                           const wxString& caption, const wxPoint& pos, const wxSize& size,
                                           long style)
    : m_theme(theme), m_color(color)
{
    CreateSmallDialog(*this, parent, id, caption, pos, size, style, [this] { CreateControls(); });
}

void CGuidelineOptionsDlg::CreateControls()
{
    wxFlexGridSizer* grid = CreateLabelledGrid(*this);
    m_width = new wxSpinCtrl(this, ID_GUIDELINE_WIDTH, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                             wxSP_ARROW_KEYS, 1, kMaxWidth, 2);
    AddLabelledRow(*grid, _("Width"), m_width);
    const wxString styles[] = {_("Solid"), _("Dash"), _("Dot"), _("Dash Dot"), _("Dash Dot Dot")};
    m_style = new wxChoice(this, ID_GUIDELINE_STYLE, wxDefaultPosition, wxDefaultSize, COutlineProp::kLastStyle + 1,
                           styles);
    AddLabelledRow(*grid, _("Style"), m_style);
    m_opacity = new wxSpinCtrl(this, ID_GUIDELINE_OPACITY, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                               wxSP_ARROW_KEYS, 0, 100, 100);
    AddLabelledRow(*grid, _("Opacity"), m_opacity);
    FinishSettingsDialog(*this, m_theme);
}

void CGuidelineOptionsDlg::SetGuidelineProperties(const CGuidelineProperties& properties)
{
    m_properties = properties;
    const COutlineProp outline = properties.GetOutline();
    m_width->SetValue(std::clamp(outline.GetSize(), 1, kMaxWidth));
    m_style->SetSelection(std::clamp(outline.GetStyle(), 0, COutlineProp::kLastStyle));
    m_opacity->SetValue(std::clamp(outline.GetOpacity(), 0, 100));
}

CGuidelineProperties CGuidelineOptionsDlg::GetGuidelineProperties() const
{
    CGuidelineProperties properties(m_properties);
    COutlineProp outline = properties.GetOutline();
    outline.SetSize(m_width->GetValue());
    outline.SetStyle(std::max(m_style->GetSelection(), 0));
    outline.SetOpacity(m_opacity->GetValue());
    properties.SetOutline(outline);
    return properties;
}

bool EditGuidelinesWithDialog(int theme, int color, CGuidelineProperties& properties)
{
    CGuidelineOptionsDlg dialog(theme, color, nullptr, ID_GUIDELINE_OPTIONS_DLG, _("Guideline Options"),
                                wxDefaultPosition, wxSize(400, 300), wxDEFAULT_DIALOG_STYLE | wxTAB_TRAVERSAL);
    dialog.SetGuidelineProperties(properties);
    if (dialog.ShowModal() != wxID_OK)
        return false;
    properties = dialog.GetGuidelineProperties();
    return true;
}
