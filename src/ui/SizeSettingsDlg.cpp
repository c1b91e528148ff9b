/*
 * Three drop-down lists each edit one size index, which is kept in a member beside its control so
 * that the getters need not ask the control. The constructor makes the window and its controls in
 * one go, SetSizes then loads the starting values, and OnChoice follows the user's picks by
 * control id. AskUiSizesWithDialog runs that sequence and hands the members back.
 */
#include "ui/SizeSettingsDlg.h"

#include "ui/SmallDialog.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

// clang-format off
wxBEGIN_EVENT_TABLE(CSizeSettingsDlg, wxDialog)
    EVT_CHOICE(ID_SIZE_SETTINGS_ICONS, CSizeSettingsDlg::OnChoice)
    EVT_CHOICE(ID_SIZE_SETTINGS_FEATURES, CSizeSettingsDlg::OnChoice)
    EVT_CHOICE(ID_SIZE_SETTINGS_PRESETS, CSizeSettingsDlg::OnChoice)
wxEND_EVENT_TABLE()
// clang-format on

CSizeSettingsDlg::CSizeSettingsDlg(int theme, wxWindow* parent, wxWindowID id, const wxString& caption,
                                   const wxPoint& pos, const wxSize& size, long style)
    : m_theme(theme)
{
    // m_theme has to be set before this call, since Create runs CreateControls, which reads it.
    Create(parent, id, caption, pos, size, style);
}

CSizeSettingsDlg::~CSizeSettingsDlg() = default;

bool CSizeSettingsDlg::Create(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                              const wxSize& size, long style)
{
    return CreateSmallDialog(*this, parent, id, caption, pos, size, style, [this] { CreateControls(); });
}

void CSizeSettingsDlg::CreateControls()
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);
    auto* grid = new wxFlexGridSizer(2);
    top->Add(grid, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    // The order is the stored value: picking Large gives index 2.
    const wxString sizes[] = {_("Small"), _("Medium"), _("Large")};
    const auto addRow = [&](const wxString& label, int id) {
        grid->Add(new wxStaticText(this, wxID_STATIC, label), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
        auto* choice = new wxChoice(this, id, wxDefaultPosition, wxDefaultSize, 3, sizes);
        grid->Add(choice, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
        return choice;
    };
    m_icons = addRow(_("Menu and Tool Icons"), ID_SIZE_SETTINGS_ICONS);
    m_features = addRow(_("Feature Previews"), ID_SIZE_SETTINGS_FEATURES);
    m_presets = addRow(_("Preset Previews"), ID_SIZE_SETTINGS_PRESETS);

    auto* buttonRow = new wxBoxSizer(wxHORIZONTAL);
    top->Add(buttonRow, 0, wxALIGN_RIGHT | wxALL, 5);
    buttonRow->Add(new wxButton(this, wxID_OK, _("OK")), 0, wxALL, 5);
    buttonRow->Add(new wxButton(this, wxID_CANCEL, _("Cancel")), 0, wxALL, 5);
    // Colouring comes last because it reaches only the children that exist by then.
    if (m_theme != 0)
        SetAppTheme(m_theme);
}

void CSizeSettingsDlg::SetAppTheme(int theme)
{
    ApplyDialogTheme(*this, theme);
}

void CSizeSettingsDlg::SetSizes(int iconSize, int featurePreviewSize, int presetPreviewSize)
{
    m_iconSize = iconSize;
    m_featureSize = featurePreviewSize;
    m_presetSize = presetPreviewSize;
    // Selecting from code sends no choice event, so the members are set directly above. An index
    // outside the list leaves the selection alone while the member keeps it: 5 comes back as 5
    // unless the user picks another size.
    const auto select = [](wxChoice* choice, int index) {
        if (index >= 0 && index < int(choice->GetCount()))
            choice->SetSelection(index);
    };
    select(m_icons, iconSize);
    select(m_features, featurePreviewSize);
    select(m_presets, presetPreviewSize);
}

void CSizeSettingsDlg::OnChoice(wxCommandEvent& event)
{
    const int index = event.GetSelection();
    if (index < 0)
        return;
    switch (event.GetId()) {
    case ID_SIZE_SETTINGS_ICONS: m_iconSize = index; break;
    case ID_SIZE_SETTINGS_FEATURES: m_featureSize = index; break;
    case ID_SIZE_SETTINGS_PRESETS: m_presetSize = index; break;
    default: break;
    }
}

bool AskUiSizesWithDialog(int theme, int& iconSize, int& featurePreviewSize, int& presetPreviewSize)
{
    CSizeSettingsDlg dialog(theme, nullptr, ID_SIZE_SETTINGS_DLG, _("Size Settings"), wxDefaultPosition,
                            wxSize(400, 300), CSizeSettingsDlg::kStyle);
    dialog.SetSizes(iconSize, featurePreviewSize, presetPreviewSize);
    // On any other answer the caller's three values stay untouched, even if the user had changed
    // the lists.
    if (dialog.ShowModal() != wxID_OK)
        return false;
    iconSize = dialog.GetIconSize();
    featurePreviewSize = dialog.GetFeaturePreviewSize();
    presetPreviewSize = dialog.GetPresetPreviewSize();
    return true;
}
