/*
 * Adds the start and end cap choices to the shared line frame and connects them and the dash style
 * to the record. The frame builds the rest and handles the numbers; the code here loads the three
 * lists, enables the caps and stores each pick at once. A list's entry number is the record's
 * value, so no mapping is needed, but the order of the entries must not change.
 */
#include "ui/panels/LinePropPanel.h"

#include <wx/choice.h>
#include <wx/intl.h>

wxIMPLEMENT_DYNAMIC_CLASS(CLinePropPanel, wxPanel);

CLinePropPanel::CLinePropPanel() : TLineFieldPropPanel(_("Invalid Value"), wxOK | wxICON_ERROR)
{
    m_previewId = ID_LINE_PREVIEW;
    m_savePresetId = ID_LINE_SAVE_PRESET;
    m_nameLabelId = wxID_STATIC;
    m_nameFieldId = ID_LINE_NAME;
    // Typing has taken every number in range: leaving a field only brings
    // one outside it in. Save Preset, which a lock leaves on, needs no
    // disabled image.
    m_departures.StoresNumberOnLeaving = false;
    m_departures.RangeMessageHasParent = false;
    m_departures.DisabledSaveImage = false;
}

void CLinePropPanel::CreateSections(wxBoxSizer* top)
{
    // Must come first: it makes the "Caps" box and its grid, which CapsBox and AddCapRow use
    // below. It also adds the cap size, so Start and End follow under it.
    AddLineRows(top, {ID_LINE_STYLE, ID_LINE_COLOR, ID_LINE_SIZE, ID_LINE_OPACITY, ID_LINE_CAP_SIZE});
    m_startCap = MakeCapChoice(CapsBox(), ID_LINE_START_CAP);
    AddCapRow(_("Start"), m_startCap);
    m_endCap = MakeCapChoice(CapsBox(), ID_LINE_END_CAP);
    AddCapRow(_("End"), m_endCap);
    Bind(wxEVT_COMBOBOX, &CLinePropPanel::OnStyle, this, ID_LINE_STYLE);
    Bind(wxEVT_CHOICE, &CLinePropPanel::OnCap, this, ID_LINE_START_CAP);
    Bind(wxEVT_CHOICE, &CLinePropPanel::OnCap, this, ID_LINE_END_CAP);
}

// ---- showing the record ----------------------------------------------------------------

void CLinePropPanel::LoadOwnControls()
{
    const CLineProperties& r = m_properties;
    m_style->SetSelection(r.IsValid(CLineProperties::kStyle) ? r.GetOutlineStyle() : -1);
    // A cap number with no entry shows as no selection: with six entries, 5 selects "None" and 6
    // selects nothing.
    m_startCap->SetSelection(
        EntryOfValue(r.IsValid(CLineProperties::kStartCap), r.GetStartCap(), m_startCap->GetCount()));
    m_endCap->SetSelection(EntryOfValue(r.IsValid(CLineProperties::kEndCap), r.GetEndCap(), m_endCap->GetCount()));
}

void CLinePropPanel::EnableEditing(bool enable)
{
    TLineFieldPropPanel::EnableEditing(enable);
    m_startCap->Enable(enable);
    m_endCap->Enable(enable);
}

// ---- editing ---------------------------------------------------------------------------

void CLinePropPanel::OnStyle(wxCommandEvent&)
{
    // An empty selection is turned away so that wxNOT_FOUND, which is -1, is never stored as a
    // style.
    if (m_loading || m_locked || m_style->GetSelection() == wxNOT_FOUND)
        return;
    m_properties.SetOutlineStyle(m_style->GetSelection());
    NotifyChanged(kEdit, false);
}

void CLinePropPanel::OnCap(wxCommandEvent& event)
{
    // Serves both choices, which is enough because it is bound to just these two ids: whatever is
    // not the start is the end.
    wxChoice* choice = event.GetId() == ID_LINE_START_CAP ? m_startCap : m_endCap;
    const int cap = choice->GetSelection();
    if (m_loading || m_locked || cap == wxNOT_FOUND)
        return;
    if (choice == m_startCap)
        m_properties.SetStartCap(cap);
    else
        m_properties.SetEndCap(cap);
    NotifyChanged(kEdit, false);
}
