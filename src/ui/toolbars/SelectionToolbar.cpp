/*
 * Shows a selection record as a check box and a button, and keeps its own copy of that record.
 * Records come in through SetSettings or HandOver and are only displayed; the user's changes go
 * into the copy first and are then posted whole to the main frame.
 */
#include "ui/toolbars/SelectionToolbar.h"

#include "ui/MainFrameEvents.h"
#include "ui/SelectionItemOptionsDlg.h"
#include "view/ViewEvents.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/intl.h>
#include <wx/sizer.h>

wxIMPLEMENT_DYNAMIC_CLASS(CSelectionToolbar, wxPanel);

CSelectionToolbar::CSelectionToolbar(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                                     long style)
{
    Create(parent, id, pos, size, style);
}

bool CSelectionToolbar::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
{
    return CreatePanelWithControls(*this, parent, id, pos, size, style, [this] { CreateControls(); });
}

void CSelectionToolbar::CreateControls()
{
    SetName(wxS("Selection Toolbar"));
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    SetSizer(row);
    m_selectByType = new wxCheckBox(this, ID_SELECT_BY_TYPE, _("Select by Type"));
    m_selectByType->SetValue(false);
    row->Add(m_selectByType, 0, wxALL | wxALIGN_CENTER_VERTICAL, 5);
    m_itemOptions = new wxButton(this, ID_ITEM_OPTIONS, _("Item Options"), wxDefaultPosition, wxDefaultSize,
                                 wxBU_EXACTFIT);
    row->Add(m_itemOptions, 0, wxLEFT | wxRIGHT | wxALIGN_CENTER_VERTICAL, 5);
    Bind(wxEVT_CHECKBOX, &CSelectionToolbar::OnSelectByType, this, ID_SELECT_BY_TYPE);
    Bind(wxEVT_BUTTON, &CSelectionToolbar::OnItemOptions, this, ID_ITEM_OPTIONS);
    UpdateControls();
}

// Needs the controls to exist already, since UpdateControls uses both pointers.
void CSelectionToolbar::SetSettings(const CSelectionToolSettings& record)
{
    m_settings = record;
    ++m_setSettingsCount;
    UpdateControls();
}

bool CSelectionToolbar::HandOver(const CToolSettings& record, const ToolbarHandOver&)
{
    // A record of another type gives null here, so the bar stays as it was and the caller gets
    // false.
    const auto* fit = dynamic_cast<const CSelectionToolSettings*>(&record);
    if (fit)
        SetSettings(*fit);
    return fit != nullptr;
}

void CSelectionToolbar::UpdateControls()
{
    // SetValue on a check box sends no event, so showing a record does not come back through
    // OnSelectByType and post it again.
    m_selectByType->SetValue(m_settings.GetSelectByType());
    m_itemOptions->Enable(m_settings.GetSelectByType());
    Layout();
    if (GetSizer())
        GetSizer()->Fit(this);
}

void CSelectionToolbar::SetAppTheme(int theme)
{
    // Kept as well as applied, because the item options dialog is opened with it later.
    m_theme = theme;
    ColourToolbar(*this, theme);
}

void CSelectionToolbar::NotifySettingsChanged()
{
    PostEventToMainFrame(CToolSettingsEvent(ToolSettingsChangedEvent, m_settings, TOOL_SELECT));
}

void CSelectionToolbar::OnSelectByType(wxCommandEvent&)
{
    m_settings.SetSelectByType(m_selectByType->GetValue());
    m_itemOptions->Enable(m_settings.GetSelectByType());
    NotifySettingsChanged();
}

void CSelectionToolbar::OnItemOptions(wxCommandEvent&)
{
    // The dialog works on a local copy, so when it returns false the record is untouched and
    // nothing is posted.
    uint64_t filter = m_settings.GetTypeFilter();
    if (!EditTypeFilterWithDialog(m_theme, filter))
        return;
    m_settings.SetTypeFilter(filter);
    NotifySettingsChanged();
}
