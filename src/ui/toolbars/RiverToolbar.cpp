/*
 * Adds the delta controls to the shared pen and shape toolbar. The shared part is built first,
 * then the Delta box and the Branches field, which is enabled only while Delta is on.
 * UpdateControls carries the record to the controls, and the handlers carry edits back into
 * m_settings and post them. The number of branches is taken in two stages, while typing and on
 * leaving the field.
 */
#include "ui/toolbars/RiverToolbar.h"

#include "records/ItemTypes.h"
#include "records/ToolId.h"
#include "ui/MainFrameEvents.h"
#include "ui/NumericField.h"
#include "ui/wxComboSlider.h"

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/intl.h>
#include <wx/statline.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/tglbtn.h>

#include <algorithm>

namespace {

// Filled by position, so the order must match the fields of Ids.
CPenShapeToolbar::Ids RiverIds()
{
    using B = CRiverToolbar;
    return {B::ID_PEN_DRAW, B::ID_PEN_LABEL, B::ID_PEN_TYPE, 0, B::ID_PEN_PANEL, B::ID_SHAPE_PANEL, B::ID_MERGE,
            B::ID_FOLLOWING, int(ItemType::River), TOOL_RIVER, L"River Toolbar",
            CPenShapeToolbar::kAllPens};
}

}  // namespace

wxIMPLEMENT_DYNAMIC_CLASS(CRiverToolbar, wxPanel);

wxBEGIN_EVENT_TABLE(CRiverToolbar, wxPanel)
    EVT_PEN_SHAPE_TOOLBAR(CRiverToolbar)
    EVT_CHECKBOX(CRiverToolbar::ID_DELTA, CRiverToolbar::OnDelta)
    EVT_TEXT(CRiverToolbar::ID_BRANCHES, CRiverToolbar::OnBranchesText)
wxEND_EVENT_TABLE()

CRiverToolbar::CRiverToolbar() : TPenShapeToolbar<CRiverToolSettings>(RiverIds()) {}

CRiverToolbar::CRiverToolbar(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
    : CRiverToolbar()
{
    Create(parent, id, pos, size, style);
}

void CRiverToolbar::CreateControls()
{
    BuildSharedControls();
    m_deltaSeparator = AddSeparator();
    m_deltaCheck = new wxCheckBox(this, ID_DELTA, _("Delta"));
    m_deltaCheck->SetValue(false);
    AddStandardControl(m_deltaCheck);
    m_branchesLabel = new wxStaticText(this, ID_PEN_LABEL, _("Branches"));
    AddStandardControl(m_branchesLabel);
    m_branches = new wxComboSlider(this, ID_BRANCHES, wxEmptyString, wxDefaultPosition, wxSize(FromDIP(40), -1),
                                   wxTE_PROCESS_ENTER);
    m_branches->SetRange(kMinBranches, kMaxBranches);
    AddStandardControl(m_branches);
    m_branches->Bind(wxEVT_KILL_FOCUS, &CRiverToolbar::OnBranchesKillFocus, this);
    EndControls();
}

// The pointers are null until CreateControls has made the controls, so a call during the shared
// build passes over them.
void CRiverToolbar::ShowPenModeControls(bool pen)
{
    for (wxWindow* window : {static_cast<wxWindow*>(m_deltaSeparator), static_cast<wxWindow*>(m_deltaCheck),
                             static_cast<wxWindow*>(m_branchesLabel), static_cast<wxWindow*>(m_branches)})
        if (window)
            window->Show(pen);
}

void CRiverToolbar::EnableBranches(bool enable)
{
    m_branchesLabel->Enable(enable);
    m_branches->Enable(enable);
}

void CRiverToolbar::UpdateControls()
{
    // The field is the last of the delta controls to be made, so once it exists the others do too.
    if (!m_branches)
        return;
    m_deltaCheck->SetValue(m_settings.Delta);
    EnableBranches(m_settings.Delta);
    // Written without a text event: showing posts nothing.
    m_branches->ChangeValue(wxString::Format(wxS("%d"), m_settings.Branches));
    TPenShapeToolbar<CRiverToolSettings>::UpdateControls();
}

void CRiverToolbar::OnDelta(wxCommandEvent&)
{
    m_settings.Delta = m_deltaCheck->GetValue();
    EnableBranches(m_settings.Delta);
    NotifySettingsChanged();
}

void CRiverToolbar::OnBranchesText(wxCommandEvent&)
{
    if (!m_branches)
        return;
    // With 3 stored, typing 5 stores and posts 5 at once, while 9 leaves the record at 3. The text
    // is not rewritten here, so typing is not disturbed.
    const int typed = ParseFieldNumber(m_branches->GetValue());
    if (typed != m_settings.Branches && typed >= kMinBranches && typed <= kMaxBranches) {
        m_settings.Branches = typed;
        NotifySettingsChanged();
    }
}

void CRiverToolbar::OnBranchesKillFocus(wxFocusEvent& event)
{
    const int typed = ParseFieldNumber(m_branches->GetValue());
    // Nothing new to store: the field is only rewritten as a plain number, and nothing is posted.
    if (typed == m_settings.Branches) {
        m_branches->ChangeValue(wxString::Format(wxS("%d"), typed));
    } else {
        // A 9 still in the field becomes 8 and a 1 becomes 2, in both the record and the field.
        m_settings.Branches = std::clamp(typed, int(kMinBranches), int(kMaxBranches));
        m_branches->ChangeValue(wxString::Format(wxS("%d"), m_settings.Branches));
        NotifySettingsChanged();
    }
    // Lets the control's own focus handling run as well.
    event.Skip();
}
