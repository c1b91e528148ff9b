/*
 * Adds a dash style and a cap style choice to the shared line panel. CreateSections builds and
 * binds them, LoadOwnControls shows the record in them, and the two handlers store a pick in
 * m_properties and then notify. The record's values are the indices of the entries.
 */
#include "ui/panels/TravelroutePropPanel.h"

#include "ui/LineStyleCombo.h"
#include "ui/panels/LinePanelControls.h"

#include <wx/bmpbuttn.h>
#include <wx/choice.h>
#include <wx/clrpicker.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

wxIMPLEMENT_DYNAMIC_CLASS(CTravelroutePropPanel, wxPanel);

namespace {

using RouteRecord = CSearouteProperties;

}  // namespace

CTravelroutePropPanel::CTravelroutePropPanel() : TLineFieldPropPanel(_("Invalid Value"), wxOK | wxICON_ERROR) {}

void CTravelroutePropPanel::CreateSections(wxBoxSizer* top)
{
    AddLineRows(top, {ID_TRAVELROUTE_STYLE, ID_TRAVELROUTE_COLOR, ID_TRAVELROUTE_SIZE, ID_TRAVELROUTE_OPACITY,
                      ID_TRAVELROUTE_CAP_SIZE});
    m_capStyle = MakeCapChoice(CapsBox(), ID_TRAVELROUTE_CAP_STYLE);
    AddCapRow(_("Style"), m_capStyle);
    m_style->SetSelection(m_properties.GetDashStyle());
    m_capStyle->SetSelection(m_properties.GetEndCap());
    Bind(wxEVT_COMBOBOX, &CTravelroutePropPanel::OnStyle, this, ID_TRAVELROUTE_STYLE);
    Bind(wxEVT_CHOICE, &CTravelroutePropPanel::OnCapStyle, this, ID_TRAVELROUTE_CAP_STYLE);
}

// ---- showing the record ----------------------------------------------------------------

void CTravelroutePropPanel::LoadOwnControls()
{
    const RouteRecord& r = m_properties;
    // With -1 (wxNOT_FOUND) a dash style the routes differ in shows no entry.
    m_style->SetSelection(r.IsValid(RouteRecord::kDashStyle) ? r.GetDashStyle() : -1);
    m_capStyle->SetSelection(EntryOfValue(r.IsValid(RouteRecord::kEndCap), r.GetEndCap(), m_capStyle->GetCount()));
}

void CTravelroutePropPanel::EnableEditing(bool enable)
{
    // The base knows nothing of the cap style choice, which is made in this class, so it has to be
    // switched here as well.
    TLineFieldPropPanel::EnableEditing(enable);
    m_capStyle->Enable(enable);
}

// ---- editing ---------------------------------------------------------------------------

void CTravelroutePropPanel::OnStyle(wxCommandEvent&)
{
    // Without the last test an empty selection would be stored as dash style -1.
    if (m_loading || m_locked || m_style->GetSelection() == wxNOT_FOUND)
        return;
    m_properties.SetDashStyle(m_style->GetSelection());
    NotifyChanged(kEdit, false);
}

void CTravelroutePropPanel::OnCapStyle(wxCommandEvent&)
{
    // As in OnStyle, an event while loading or locked, or one without a selected entry, must not
    // reach the record.
    if (m_loading || m_locked || m_capStyle->GetSelection() == wxNOT_FOUND)
        return;
    m_properties.SetEndCap(m_capStyle->GetSelection());
    NotifyChanged(kEdit, false);
}
