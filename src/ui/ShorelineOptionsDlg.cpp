#include "ui/ShorelineOptionsDlg.h"

#include "ui/SmallDialog.h"

#include <algorithm>

#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>

namespace {

constexpr int kLastType = 4;
constexpr int kMaxReach = 500;
constexpr int kMaxLevels = 20;

}  // namespace

CShorelineOptionsDlg::CShorelineOptionsDlg(int theme, int color, wxWindow* parent, wxWindowID id,
                                           const wxString& caption, const wxPoint& pos, const wxSize& size,
                                           long style)
    : m_theme(theme), m_color(color)
{
    CreateSmallDialog(*this, parent, id, caption, pos, size, style, [this] { CreateControls(); });
}

void CShorelineOptionsDlg::CreateControls()
{
    wxFlexGridSizer* grid = CreateLabelledGrid(*this);
    const wxString types[] = {_("Outline"), _("Shade"), _("Shadeline"), _("Sketch"), _("Stroke")};
    m_type = new wxChoice(this, ID_SHORELINE_TYPE, wxDefaultPosition, wxDefaultSize, kLastType + 1, types);
    AddLabelledRow(*grid, _("Type"), m_type);
    m_reach = new wxSpinCtrl(this, ID_SHORELINE_REACH, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                             wxSP_ARROW_KEYS, 1, kMaxReach, 1);
    AddLabelledRow(*grid, _("Reach"), m_reach);
    m_levels = new wxSpinCtrl(this, ID_SHORELINE_LEVELS, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                              wxSP_ARROW_KEYS, 1, kMaxLevels, 1);
    AddLabelledRow(*grid, _("Levels"), m_levels);
    FinishSettingsDialog(*this, m_theme);
}

void CShorelineOptionsDlg::SetSettings(const CShorelineSettings& settings)
{
    m_settings = settings;
    m_type->SetSelection(std::clamp(settings.GetType(), 0, kLastType));
    m_reach->SetValue(std::clamp(settings.GetSize(), 1, kMaxReach));
    m_levels->SetValue(std::clamp(settings.GetLevel(), 1, kMaxLevels));
}

CShorelineSettings CShorelineOptionsDlg::GetSettings() const
{
    CShorelineSettings settings(m_settings);
    // Only what the user changed is stored: values the controls had to
    // bring within their limits stay as they were.
    if (m_type->GetSelection() != std::clamp(m_settings.GetType(), 0, kLastType))
        settings.SetType(std::max(m_type->GetSelection(), 0));
    if (m_reach->GetValue() != std::clamp(m_settings.GetSize(), 1, kMaxReach))
        settings.SetSize(m_reach->GetValue());
    if (m_levels->GetValue() != std::clamp(m_settings.GetLevel(), 1, kMaxLevels))
        settings.SetLevel(m_levels->GetValue());
    return settings;
}

bool EditShorelineWithDialog(int theme, int color, CShorelineSettings& settings, const CCanvasProperties& canvas,
                             const std::vector<CItem*>& items)
{
    CShorelineOptionsDlg dialog(theme, color, nullptr, ID_SHORELINE_OPTIONS_DLG, _("Shoreline Options"),
                                wxDefaultPosition, wxSize(400, 300), wxDEFAULT_DIALOG_STYLE | wxTAB_TRAVERSAL);
    dialog.SetSettings(settings);
    dialog.SetCanvasProperties(canvas);
    dialog.SetItems(items);
    if (dialog.ShowModal() != wxID_OK)
        return false;
    settings = dialog.GetSettings();
    return true;
}
