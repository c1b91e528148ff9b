/*
 * Shows one name in a text field and passes an edited one on to the view host's event sink. A name
 * from outside enters through SetName, which stores it in the record and redraws the field; an
 * edit leaves through Commit and then NotifyChanged. Both directions compare against the name in
 * m_properties, so a name already held is neither redrawn nor sent.
 */
#include "ui/NameOnlyPropPanel.h"

#include "ui/MainFrameEvents.h"
#include "ui/SmallDialog.h"
#include "view/ViewHost.h"

#include <wx/sizer.h>
#include <wx/statline.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

wxIMPLEMENT_DYNAMIC_CLASS(CNameOnlyPropPanel, wxPanel);

wxBEGIN_EVENT_TABLE(CNameOnlyPropPanel, wxPanel)
    EVT_TEXT_ENTER(ID_NAME_ONLY_NAME, CNameOnlyPropPanel::OnNameEnter)
wxEND_EVENT_TABLE()

CNameOnlyPropPanel::CNameOnlyPropPanel()
{
    // The panel names feature instance sets.
    m_properties.SetItemType(ItemType::Feature);
}

CNameOnlyPropPanel::CNameOnlyPropPanel(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                                       long style)
    : CNameOnlyPropPanel()
{
    Create(parent, id, pos, size, style);
}

bool CNameOnlyPropPanel::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
{
    SetExtraStyle(0);
    if (!wxPanel::Create(parent, id, pos, size, style))
        return false;
    CreateControls();
    GetSizer()->Fit(this);
    return true;
}

void CNameOnlyPropPanel::CreateControls()
{
    const int border = 5;
    auto* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(new wxStaticText(this, wxID_STATIC, _("Name")), 0, wxALIGN_CENTER_VERTICAL | wxALL, border);
    // Without wxTE_PROCESS_ENTER the field would raise no wxEVT_TEXT_ENTER and OnNameEnter would
    // not run.
    m_name = new wxTextCtrl(this, ID_NAME_ONLY_NAME, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                            wxTE_PROCESS_ENTER);
    row->Add(m_name, 0, wxALIGN_CENTER_VERTICAL | wxALL, border);
    top->Add(row, 1, wxEXPAND | wxLEFT | wxRIGHT, border);
    top->Add(new wxStaticLine(this, wxID_STATIC), 0, wxEXPAND | wxALL, border);
    // Focus events do not climb to the parent window as command events do, so the handler is bound
    // to the field itself.
    m_name->Bind(wxEVT_KILL_FOCUS, &CNameOnlyPropPanel::OnKillFocus, this);
    UpdateControls();
}

void CNameOnlyPropPanel::SetName(const CNameProp& name)
{
    if (name == m_properties.GetName())
        return;
    m_properties.SetName(name);
    UpdateControls();
}

void CNameOnlyPropPanel::UpdateControls()
{
    // A name set before Create stays in the record; CreateControls shows it by calling this method
    // at its end.
    if (!m_name)
        return;
    const CNameProp name = m_properties.GetName();
    const bool valid = name.IsValid(CNameProp::kName);
    m_name->Enable(valid);
    // ChangeValue: showing a name runs no handler.
    m_name->ChangeValue(valid ? name.GetName() : wxString());
}

void CNameOnlyPropPanel::SetAppTheme(int theme)
{
    ApplyDialogTheme(*this, theme, true);
}

void CNameOnlyPropPanel::OnNameEnter(wxCommandEvent& event)
{
    Commit(event.GetString());
}

void CNameOnlyPropPanel::OnNameKillFocus()
{
    if (m_name)
        Commit(m_name->GetValue());
}

void CNameOnlyPropPanel::OnKillFocus(wxFocusEvent& event)
{
    if (event.GetId() == ID_NAME_ONLY_NAME)
        OnNameKillFocus();
    // Skipping lets the toolkit finish its own focus handling for the field.
    event.Skip();
}

void CNameOnlyPropPanel::Commit(const wxString& text)
{
    const CNameProp current = m_properties.GetName();
    if (text == current.GetName() || text.empty())
        return;
    CNameProp name = current;
    name.SetName(text);
    // The record is updated before the event goes out, because the event carries a pointer to it.
    m_properties.SetName(name);
    NotifyChanged();
}

void CNameOnlyPropPanel::NotifyChanged()
{
    if (!GetParent())
        return;
    CViewHost* host = GetViewHost();
    wxEvtHandler* frame = host ? host->GetEventSink() : nullptr;
    if (!frame)
        return;
    // The frame copies the record while the panel holds it.
    CNamePropertiesEvent changed(&m_properties);
    // ProcessEvent runs the handlers before it returns; a queued event would hold the pointer for
    // longer.
    frame->ProcessEvent(changed);
}
