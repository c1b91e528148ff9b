/*
 * Shows a light's colour and five numbers and takes edits back, with one table of rows driving the
 * loading, parsing, comparing and storing of the numbers. Values go from the record to the
 * controls in LoadControls and return by two routes: OnNumberText takes in-range numbers during
 * typing, and CheckField settles the text when focus leaves. Both compare with the record first,
 * so an unchanged number is not stored again. The controls exist only after CreateSections, so the
 * load, lock and theme methods test m_colour before touching them.
 */
#include "ui/panels/LightSourcePropPanel.h"

#include "ui/ItemPreviewStatic.h"
#include "ui/NumericField.h"
#include "ui/panels/PanelColours.h"
#include "ui/wxColourPickerInvalidCtrl.h"
#include "ui/wxComboSlider.h"

#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include <cmath>

wxIMPLEMENT_DYNAMIC_CLASS(CLightSourcePropPanel, wxPanel);

namespace {

using P = CLightSourcePropPanel;
using R = CLightSourceProperties;

constexpr int kBorder = 5;
// How far a typed radius or angle must lie from the record's to count as
// another value (the fields show two decimals).
constexpr double kTolerance = 0.01;

// One number of the record: its field, label and range, how it is written
// in the range message, when shown and after a check, and its value.
struct NumberRow {
    wxWindowID id;
    const char* label;
    int width;
    double min;
    double max;
    const wchar_t* suffix;
    const wchar_t* bound;
    const wchar_t* shown;
    const wchar_t* checked;
    // Picks the int or the double path in Written, Shown, Parsed and Differs. It must agree with
    // the row's shown and checked formats: %d needs an int argument and %0.2f a double.
    bool whole;
    uint64_t bit;
    double (*get)(const R&);
    void (*set)(R&, double);
};

// The order is shared: a row's position is also its index in m_fields and m_labels and its place
// in the grid. kAngle, kBeamWidth and kRotation below name such positions, so moving or adding a
// row means changing them and kFieldCount too.
const NumberRow kRows[] = {
    {P::ID_INTENSITY, wxTRANSLATE("Intensity"), 70, R::kMinIntensity, R::kMaxIntensity, L"%", L"%d%%", L"%d%%",
     L"%d%%", true, R::kIntensity, [](const R& r) { return double(r.GetIntensity()); },
     [](R& r, double v) { r.SetIntensity(int(v)); }},
    {P::ID_RADIUS, wxTRANSLATE("Radius"), 73, R::kMinRadius, R::kMaxRadius, L"px", L"%d px", L"%0.2f px",
     L"%0.2f px", false, R::kRadius, [](const R& r) { return r.GetRadius(); }, [](R& r, double v) { r.SetRadius(v); }},
    {P::ID_ANGLE, wxTRANSLATE("Angle"), 73, R::kMinAngle, R::kMaxAngle, L"\u00B0", L"%d\u00B0", L"%0.2f",
     L"%0.2f\u00B0", false, R::kAngle, [](const R& r) { return r.GetAngle(); }, [](R& r, double v) { r.SetAngle(v); }},
    {P::ID_BEAM_WIDTH, wxTRANSLATE("Beam Width"), 70, R::kMinBeamWidth, R::kMaxBeamWidth, L"%", L"%d%%", L"%d%%",
     L"%d%%", true, R::kBeamWidth, [](const R& r) { return double(r.GetBeamWidth()); },
     [](R& r, double v) { r.SetBeamWidth(int(v)); }},
    // A rotation of 360 is kept as 0.
    {P::ID_ROTATION, wxTRANSLATE("Rotation"), 73, 0, 360, L"\u00B0", L"%d\u00B0", L"%0.2f", L"%0.2f\u00B0", false,
     R::kRotation, [](const R& r) { return r.GetRotation(); },
     [](R& r, double v) { r.SetRotation(R::ReduceDegrees(v)); }},
};
constexpr size_t kAngle = 2;
constexpr size_t kBeamWidth = 3;
constexpr size_t kRotation = 4;

wxString Written(const NumberRow& row, double value)
{
    if (row.whole)
        return wxString::Format(wxString(row.checked), int(value));
    return wxString::Format(wxString(row.checked), value);
}

wxString Shown(const NumberRow& row, double value)
{
    if (row.whole)
        return wxString::Format(wxString(row.shown), int(value));
    return wxString::Format(wxString(row.shown), value);
}

// The number a field's text stands for (0 when it holds none).
double Parsed(const NumberRow& row, const wxString& text)
{
    return row.whole ? double(ParseFieldNumber(text)) : ParseFieldDecimal(text);
}

// Two decimals can be up to 0.005 away from the stored number, which is inside the tolerance. A
// radius of 12.344 shows as 12.34, and reading that text back does not count as an edit, so the
// record keeps its finer value.
bool Differs(const NumberRow& row, double a, double b)
{
    return row.whole ? a != b : std::fabs(a - b) > kTolerance;
}

}  // namespace

CLightSourcePropPanel::CLightSourcePropPanel()
{
    m_savePresetId = ID_SAVE_PRESET;
}

wxComboSlider* CLightSourcePropPanel::GetNumberField(wxWindowID id) const
{
    const int index = IndexOf(id);
    return index >= 0 ? m_fields[size_t(index)] : nullptr;
}

wxStaticText* CLightSourcePropPanel::GetNumberLabel(wxWindowID id) const
{
    const int index = IndexOf(id);
    return index >= 0 ? m_labels[size_t(index)] : nullptr;
}

// Returns -1 for an id outside the table, such as the colour button's, and callers must test for
// it before indexing. The getters above turn it into null, and also return null before
// CreateSections has filled the arrays.
int CLightSourcePropPanel::IndexOf(wxWindowID id) const
{
    for (size_t i = 0; i < kFieldCount; ++i)
        if (kRows[i].id == id)
            return int(i);
    return -1;
}

void CLightSourcePropPanel::CreateSections(wxBoxSizer* top)
{
    auto* grid = new wxFlexGridSizer(4, 0, 0);
    const long labelFlags = wxLEFT | wxTOP | wxBOTTOM | wxALIGN_CENTER_VERTICAL;
    const long fieldFlags = wxALL | wxALIGN_CENTER_VERTICAL;
    // Two empty cells complete a line of the four-column grid after a lone label and control.
    // Without them the Radius pair would move up beside Color, and Beam Width beside Angle.
    auto spacers = [&] {
        grid->Add(5, 5, 0, wxALL | wxALIGN_CENTER, kBorder);
        grid->Add(5, 5, 0, wxALL | wxALIGN_CENTER, kBorder);
    };

    m_colourLabel = new wxStaticText(this, wxID_STATIC, _("Color"));
    grid->Add(m_colourLabel, 0, labelFlags, kBorder);
    m_colour = new wxColourPickerInvalidCtrl(GetAppTheme(), GetAppColor(), this, ID_COLOR, *wxBLACK,
                                             wxDefaultPosition, wxSize(55, 26));
    grid->Add(m_colour, 0, fieldFlags, kBorder);
    spacers();
    Bind(wxEVT_COLOURPICKER_CHANGED, &CLightSourcePropPanel::OnColour, this, ID_COLOR);

    for (size_t i = 0; i < kFieldCount; ++i) {
        const NumberRow& row = kRows[i];
        m_labels[i] = new wxStaticText(this, wxID_STATIC, wxGetTranslation(row.label));
        auto* field = new wxComboSlider(this, row.id, wxEmptyString, wxDefaultPosition, FromDIP(wxSize(row.width, -1)));
        field->SetRange(int(row.min), int(row.max));
        field->SetSuffix(wxString(row.suffix));
        m_fields[i] = field;
        // The second number of a line has its label without a left border.
        const bool second = row.id == ID_RADIUS || row.id == ID_ROTATION;
        grid->Add(m_labels[i], 0, second ? wxTOP | wxBOTTOM | wxALIGN_CENTER_VERTICAL : labelFlags, kBorder);
        grid->Add(field, 0, fieldFlags, kBorder);
        if (row.id == ID_ANGLE)
            spacers();
        // Text events are command events and travel up to the panel, so they are bound here by id.
        // Focus events do not propagate, so the next line has to bind on the field itself.
        Bind(wxEVT_TEXT, &CLightSourcePropPanel::OnNumberText, this, row.id);
        field->Bind(wxEVT_KILL_FOCUS, &CLightSourcePropPanel::OnFieldKillFocus, this);
    }
    top->Add(grid, 0, wxEXPAND | wxTOP | wxBOTTOM, kBorder);

    if (CItemPreviewStatic* preview = GetPreview())
        preview->SetBackgroundColor(wxColour(kPreviewRed, kPreviewGreen, kPreviewBlue).GetRGB());
}

void CLightSourcePropPanel::LoadControls()
{
    CPropertyPanel::LoadControls();
    if (!m_colour)
        return;
    const R& r = m_properties;
    // A number without its valid bit leaves the field empty, which both edit routes read as "no
    // value set". ChangeValue is used because, by wxWidgets convention, it sends no text event, so
    // loading is not taken for typing.
    for (size_t i = 0; i < kFieldCount; ++i)
        m_fields[i]->ChangeValue(r.IsValid(kRows[i].bit) ? Shown(kRows[i], kRows[i].get(r)) : wxString());
    if (r.IsValid(R::kColor))
        m_colour->SetColour(PanelColourOf(r.GetColor()));
    else
        m_colour->SetInvalid();
    EnableBeamControls();
}

void CLightSourcePropPanel::EnableBeamControls()
{
    // The comparison is exact: at 359.99 the beam fields stay usable, and only 360 itself turns
    // them off. This has to run again after each change of the angle, hence the calls in
    // LoadControls, OnNumberText and CheckField.
    const bool beam = !m_locked && m_properties.GetAngle() != 360.0;
    for (size_t i : {kBeamWidth, kRotation}) {
        m_labels[i]->Enable(beam);
        m_fields[i]->Enable(beam);
    }
}

void CLightSourcePropPanel::SetLocked(bool locked)
{
    if (!LockKeepingSavePreset(locked) || !m_colour)
        return;
    m_colourLabel->Enable(!locked);
    m_colour->Enable(!locked);
    for (size_t i = 0; i < kFieldCount; ++i) {
        m_labels[i]->Enable(!locked);
        m_fields[i]->Enable(!locked);
    }
    // The loop has just enabled all five fields, including the beam pair. Reloading ends in
    // EnableBeamControls, which turns that pair off again for a light of 360 degrees.
    if (!locked)
        LoadControls();
}

void CLightSourcePropPanel::SetAppTheme(int theme)
{
    CPropertyPanel::SetAppTheme(theme);
    if (m_colour)
        m_colour->SetAppTheme(theme);
}

void CLightSourcePropPanel::SetAppColor(int color)
{
    CPropertyPanel::SetAppColor(color);
    if (m_colour)
        m_colour->SetAppColor(color);
}

void CLightSourcePropPanel::OnColour(wxColourPickerEvent& event)
{
    m_properties.SetColor(PanelOpaqueArgb(event.GetColour()));
    NotifyChanged(kEdit, false);
}

void CLightSourcePropPanel::OnNumberText(wxCommandEvent& event)
{
    const int index = IndexOf(event.GetId());
    if (index < 0 || m_locked)
        return;
    const NumberRow& row = kRows[size_t(index)];
    const wxString text = m_fields[size_t(index)]->GetValue();
    if (text.empty())
        return;
    const double value = Parsed(row, text);
    const bool valid = m_properties.IsValid(row.bit);
    // An out-of-range number is passed over without a message, since it may be half typed: with a
    // radius from 10 to 4000, typing 250 passes through 2, which is ignored, then stores 25 and
    // 250. Without the valid bit any number in range is taken, even one equal to what the record
    // holds, because setting it is itself the edit.
    if ((valid && !Differs(row, row.get(m_properties), value)) || value < row.min || value > row.max)
        return;
    row.set(m_properties, value);
    if (size_t(index) == kAngle)
        EnableBeamControls();
    NotifyChanged(kEdit, true);
}

// Unlike typing, leaving a field always ends with a usable number, except that an empty field
// whose value was never set stays empty. An emptied field with a valid value parses as 0:
// Intensity then gets the message and becomes 1, while Rotation accepts 0 as in range.
void CLightSourcePropPanel::CheckField(size_t index)
{
    const NumberRow& row = kRows[index];
    wxComboSlider* field = m_fields[index];
    const wxString text = field->GetValue();
    const bool valid = m_properties.IsValid(row.bit);
    if (text.empty() && !valid)
        return;
    double value = Parsed(row, text);
    if (valid && !Differs(row, row.get(m_properties), value)) {
        // Nothing is sent here; the text is only put in its full form, so a typed 45 in Angle
        // becomes 45.00 with its degree sign.
        field->ChangeValue(Written(row, row.get(m_properties)));
        return;
    }
    if (value < row.min || value > row.max) {
        const wxString message = RangeMessage(wxString::Format(wxString(row.bound), int(row.min)),
                                              wxString::Format(wxString(row.bound), int(row.max)));
        wxMessageBox(message, _("Invalid Value"), wxOK | wxICON_ERROR, nullptr);
        value = value < row.min ? row.min : row.max;
    }
    row.set(m_properties, value);
    // Written from the record and not from value, because the setter may change the number: a
    // Rotation of 360 is stored as 0 and the field then reads 0.00 with its degree sign.
    field->ChangeValue(Written(row, row.get(m_properties)));
    if (index == kAngle)
        EnableBeamControls();
    NotifyChanged(kEdit, false);
}

void CLightSourcePropPanel::OnFieldKillFocus(wxFocusEvent& event)
{
    const int index = IndexOf(event.GetId());
    if (index >= 0 && !m_locked)
        CheckField(size_t(index));
    // The base gets the event in every case, after the check, so it sees the record with the
    // number already settled.
    CPropertyPanel::OnFieldKillFocus(event);
}
