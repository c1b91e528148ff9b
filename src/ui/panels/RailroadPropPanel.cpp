/*
 * Builds the railroad panel's controls and keeps them in step with the record m_properties.
 * CreateSections makes the rows, with the three number fields described by a table, and
 * LoadOwnControls later fills Style and the crosstie row from the record. The two handlers go the
 * other way: they write one value, adjust which crosstie controls are enabled, then call
 * NotifyChanged. ShowCrossTieState holds the rule for those controls and reads the record, so the
 * record must be up to date before it is called.
 */
#include "ui/panels/RailroadPropPanel.h"

#include "ui/LineStyleCombo.h"

#include <wx/bmpbuttn.h>
#include <wx/checkbox.h>
#include <wx/clrpicker.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

wxIMPLEMENT_DYNAMIC_CLASS(CRailroadPropPanel, wxPanel);

namespace {

using RailRecord = CRailroadProperties;

// A row holds id, minimum, maximum, display format, suffix, then the functions that read, validate
// and write the value; with L"%d%%" an opacity of 55 reads "55%". CreateSections picks rows by
// position (0 Size, 1 Opacity, 2 Crosstie), so reordering them would put fields under the wrong
// labels.
const TNumberFieldRow<RailRecord> kRailroadNumbers[] = {
    {ID_RAILROAD_SIZE, 6, 40, L"%d px", L"px", [](const RailRecord& r) { return int(r.GetSize()); },
     [](const RailRecord& r) { return r.IsValid(RailRecord::kSize); }, [](RailRecord& r, int v) { r.SetSize(v); }},
    {ID_RAILROAD_OPACITY, 10, 100, L"%d%%", L"%", [](const RailRecord& r) { return int(r.GetOpacity()); },
     [](const RailRecord& r) { return r.IsValid(RailRecord::kOpacity); },
     [](RailRecord& r, int v) { r.SetOpacity(v); }},
    {ID_RAILROAD_CROSSTIE, 10, 100, L"%d px", L"px", [](const RailRecord& r) { return int(r.GetCrossTieSpace()); },
     [](const RailRecord& r) { return r.IsValid(RailRecord::kCrossTieSpace); },
     [](RailRecord& r, int v) { r.SetCrossTieSpace(v); }},
};

// A name's position is the style number stored in the record, because OnStyle saves the combo's
// selection as it is. "RRSubway" must therefore stay at index 6, the value of kSubway. An array
// with fewer names than kStyles would still compile and end in null pointers.
const char* const kRailroadStyleNames[CRailroadPropPanel::kStyles] = {
    "RRSingle", "RRMulti", "RRNarrowSingle", "RRNarrowMulti", "RRLightStreet", "RRDarkStreet", "RRSubway"};

}  // namespace

CRailroadPropPanel::CRailroadPropPanel() : TFieldPropPanel(wxS("Quillmere"), wxOK) {}

void CRailroadPropPanel::CreateSections(wxBoxSizer* top)
{
    const long centred = wxALL | wxALIGN_CENTER_VERTICAL;
    const int border = 5;
    auto label = [this](const wxString& text, wxWindowID id = wxID_STATIC) {
        return new wxStaticText(this, id, text);
    };

    auto* grid = new wxFlexGridSizer(0, 2, 0, 0);
    grid->Add(label(_("Style")), 0, centred, border);
    m_style = new CLineStyleCombo(this, ID_RAILROAD_STYLE);
    m_style->SetSampleKind(CLineStyleCombo::kRailroadStyles);
    for (const char* name : kRailroadStyleNames)
        m_style->Append(wxString::FromAscii(name));
    grid->Add(m_style, 0, centred, border);
    grid->Add(label(_("Color")), 0, centred | wxALIGN_CENTER_HORIZONTAL, border);
    grid->Add(AddColourButton(ID_RAILROAD_COLOR), 0, centred, border);
    top->Add(grid, 0, wxLEFT | wxRIGHT, border);

    auto* sizeRow = new wxBoxSizer(wxHORIZONTAL);
    sizeRow->Add(label(_("Size")), 0, centred, border);
    sizeRow->Add(m_numbers.Add(this, kRailroadNumbers[0], FromDIP(70)), 0, centred, border);
    sizeRow->Add(1, 5, 0, wxTOP | wxBOTTOM | wxALIGN_CENTER_VERTICAL, border);
    sizeRow->Add(label(_("Opacity")), 0, centred, border);
    sizeRow->Add(m_numbers.Add(this, kRailroadNumbers[1], FromDIP(70)), 0, centred, border);
    top->Add(sizeRow, 0, wxLEFT | wxRIGHT, border);

    auto* tieRow = new wxBoxSizer(wxHORIZONTAL);
    // Kept in a member, with an id of its own, because it is enabled and disabled together with
    // the spacing field.
    m_crossTieLabel = label(_("Crosstie Spacing"), ID_RAILROAD_CROSSTIE_LABEL);
    tieRow->Add(m_crossTieLabel, 0, centred, border);
    tieRow->Add(m_numbers.Add(this, kRailroadNumbers[2], FromDIP(73)), 0, centred, border);
    // Three states for a selection that differs; the user picks two.
    m_auto = new wxCheckBox(this, ID_RAILROAD_AUTO, _("Auto"), wxDefaultPosition, wxDefaultSize, wxCHK_3STATE);
    tieRow->Add(m_auto, 0, centred, border);
    top->Add(tieRow, 0, wxLEFT | wxRIGHT, border);

    BindNumberFields();
    // Command events travel from a control up to its parent, so the panel can catch them here by
    // id.
    Bind(wxEVT_COMBOBOX, &CRailroadPropPanel::OnStyle, this, ID_RAILROAD_STYLE);
    Bind(wxEVT_CHECKBOX, &CRailroadPropPanel::OnAutoSpace, this, ID_RAILROAD_AUTO);
}

// ---- showing the record ----------------------------------------------------------------

void CRailroadPropPanel::LoadOwnControls()
{
    const RailRecord& r = m_properties;
    // A style number the list does not have (read from a file) shows as
    // the first style.
    const int style = r.GetRailroadStyle();
    // An unshared style selects -1, which leaves the combo blank. Otherwise 3 selects entry 3,
    // while 9 is outside 0 to 6 and selects entry 0; the record keeps its 9.
    m_style->SetSelection(!r.IsValid(RailRecord::kRailroadStyle) ? -1 : style >= 0 && style < kStyles ? style : 0);
    ShowCrossTieState();
}

void CRailroadPropPanel::ShowCrossTieState()
{
    wxComboSlider* spacing = m_numbers.Field(ID_RAILROAD_CROSSTIE);
    // The stored style decides, even when the selection differs in it.
    if (m_properties.GetRailroadStyle() == kSubway) {
        // Returning here skips the tick below, so a subway leaves the box's state as it was, only
        // disabled.
        m_crossTieLabel->Disable();
        spacing->Disable();
        m_auto->Disable();
        return;
    }
    m_auto->Enable();
    bool fieldOn = true;
    // When the railroads differ in Auto, the field stays enabled so that a spacing can still be
    // typed. When they share it, the field is the opposite of Auto: on turns it off, off turns it
    // on.
    if (!m_properties.IsValid(RailRecord::kAutoSpace)) {
        m_auto->Set3StateValue(wxCHK_UNDETERMINED);
    } else {
        m_auto->Set3StateValue(m_properties.GetAutoSpace() ? wxCHK_CHECKED : wxCHK_UNCHECKED);
        fieldOn = !m_properties.GetAutoSpace();
    }
    m_crossTieLabel->Enable(fieldOn);
    spacing->Enable(fieldOn);
}

void CRailroadPropPanel::EnableEditing(bool enable)
{
    TFieldPropPanel::EnableEditing(enable);
    m_style->Enable(enable);
    m_auto->Enable(enable);
}

// ---- editing ---------------------------------------------------------------------------

void CRailroadPropPanel::OnStyle(wxCommandEvent&)
{
    // Nothing is stored while the panel fills its own controls or is locked. A blank combo is
    // skipped too, or -1 would be written as a style.
    if (m_loading || m_locked || m_style->GetSelection() == wxNOT_FOUND)
        return;
    m_properties.SetRailroadStyle(m_style->GetSelection());
    // Must follow the write above, since it reads the style from the record: going from 6 to 0
    // enables Auto again and shows the stored Auto value.
    ShowCrossTieState();
    NotifyChanged(kEdit, false);
}

void CRailroadPropPanel::OnAutoSpace(wxCommandEvent&)
{
    if (m_loading || m_locked)
        return;
    // Both unchecked and undetermined give false here, so only a real tick turns Auto on.
    const bool automatic = m_auto->Get3StateValue() == wxCHK_CHECKED;
    // The third state is never the user's: a click on it leaves it off.
    m_auto->Set3StateValue(automatic ? wxCHK_CHECKED : wxCHK_UNCHECKED);
    m_properties.SetAutoSpace(automatic);
    // The label and field are set directly; a subway cannot get here by a click, as its box is
    // disabled.
    m_crossTieLabel->Enable(!automatic);
    m_numbers.Field(ID_RAILROAD_CROSSTIE)->Enable(!automatic);
    NotifyChanged(kEdit, false);
}
