/*
 * Builds the four windrose sections and carries values both ways between their controls and
 * m_properties. LoadControls fills the controls while m_loading is set, so its writes are not
 * taken for edits; the handlers store an edit in the record first and then call NotifyChanged.
 * Number fields are driven by kNumberRows, and pens go through GetPen and SetPen, where LevelPen
 * stands for the line of m_currentLevel. That level therefore has to be settled before the Lines
 * controls are filled.
 */
#include "ui/panels/WindrosePropPanel.h"

#include "ui/LineStyleCombo.h"
#include "ui/NumericField.h"
#include "ui/panels/LinePanelControls.h"
#include "ui/panels/PanelColours.h"
#include "ui/panels/SectionSwitch.h"
#include "ui/wxCollapsibleSleak.h"
#include "ui/wxColourPickerInvalidCtrl.h"
#include "ui/wxComboSlider.h"

#include <wx/choice.h>
#include <wx/clrpicker.h>
#include <wx/intl.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/wupdlock.h>

#include <cmath>

wxIMPLEMENT_DYNAMIC_CLASS(CWindrosePropPanel, wxPanel);

using WindroseRecord = CWindroseProperties;

// How a number field reads, writes and bounds its value.
struct CWindrosePropPanel::NumberRow {
    // Whole fields are parsed by ParseFieldNumber, the other two by ParseFieldDecimal, and only
    // Decimal keeps a fraction. The table of these rows is indexed by Number, so its rows must
    // stay in the order of that enum.
    enum Reading { Whole, Decimal, DecimalTruncated };
    wxWindowID id;
    int min;
    int max;
    Reading reading;
    // The format has to suit the reading: NumberText passes a double for Decimal and an int for
    // the other two, so "%.2f" belongs only to Decimal rows.
    const wchar_t* text;    // how the field shows its value
    // Follows the same split: ValidateNumber pairs it with double limits for Decimal rows ("%.0f")
    // and with int limits for the rest ("%d").
    const wchar_t* bounds;  // how the range message writes the limits
    const wchar_t* suffix;  // what the slider shows after its number
    Pen pen;                // the pen whose value it is (kPens: the record's own)
};

// The sweep is typed as a decimal (its fraction dropped) and read whole when
// the field is left, so that "45.7" and "45°" both stand for 45.
const CWindrosePropPanel::NumberRow CWindrosePropPanel::kNumberRows[kNumbers] = {
    {ID_WINDROSE_LINE_LENGTH, 100, 20000, NumberRow::Decimal, L"%.2f px", L"%.0f px", L"px", kPens},
    {ID_WINDROSE_SWEEP, 30, 360, NumberRow::DecimalTruncated, L"%d\u00B0", L"%d\u00B0", L"\u00B0", kPens},
    {ID_WINDROSE_LINE_SIZE, 1, 30, NumberRow::Whole, L"%d px", L"%d px", L"px", LevelPen},
    {ID_WINDROSE_LINE_OPACITY, 1, 100, NumberRow::Whole, L"%d%%", L"%d%%", L"%", LevelPen},
    {ID_WINDROSE_INNER_RADIUS, 10, 500, NumberRow::Decimal, L"%.2f px", L"%.0f px", L"px", kPens},
    {ID_WINDROSE_INNER_SIZE, 1, 30, NumberRow::Whole, L"%d px", L"%d px", L"px", InnerPen},
    {ID_WINDROSE_INNER_OPACITY, 1, 100, NumberRow::Whole, L"%d%%", L"%d%%", L"%", InnerPen},
    {ID_WINDROSE_OUTER_RADIUS, 100, 5000, NumberRow::Decimal, L"%.2f px", L"%.0f px", L"px", kPens},
    {ID_WINDROSE_OUTER_SIZE, 1, 30, NumberRow::Whole, L"%d px", L"%d px", L"px", OuterPen},
    {ID_WINDROSE_OUTER_OPACITY, 1, 100, NumberRow::Whole, L"%d%%", L"%d%%", L"%", OuterPen},
};

namespace {

// The two flags come from different wxWidgets enumerations; cast to long, they combine as plain
// bits.
constexpr long kRoseCentred = long(wxALL) | long(wxALIGN_CENTER_VERTICAL);
constexpr int kRoseBorder = 5;

// Indexed by level, 0 to 3. wxTRANSLATE only marks the text for the catalogue; FillLevelChoice
// looks up the translation when it lists the names.
const char* const kRoseLevelNames[WindroseRecord::kLevelCount] = {wxTRANSLATE("Cardinal"), wxTRANSLATE("Ordinal"),
                                                 wxTRANSLATE("Secondary"), wxTRANSLATE("Tertiary")};

// Tells a pen's size from its opacity. False also covers the radii, the length and the sweep, so
// callers first check that the row belongs to a pen.
bool IsRosePenSize(CWindrosePropPanel::Number n)
{
    using P = CWindrosePropPanel;
    return n == P::LineSize || n == P::InnerSize || n == P::OuterSize;
}

}  // namespace

// Only ids are set here. The controls stay null until CreateSections runs, which is why
// LoadControls and the theme and colour setters test for null.
CWindrosePropPanel::CWindrosePropPanel()
{
    m_previewId = ID_WINDROSE_PREVIEW;
    m_savePresetId = ID_WINDROSE_SAVE_PRESET;
    m_nameLabelId = ID_WINDROSE_NAME_LABEL;
    m_nameFieldId = ID_WINDROSE_NAME;
}

// ---- building ------------------------------------------------------------------------

wxWindow* CWindrosePropPanel::AddSection(wxBoxSizer* top, Section section, const wxString& title, bool checkBox)
{
    // Indexed by Section, so the order must follow that enum.
    static const wxWindowID ids[kSections] = {ID_WINDROSE_OPTIONS, ID_WINDROSE_LINES, ID_WINDROSE_INNER,
                                              ID_WINDROSE_OUTER};
    auto* sleak = new wxCollapsibleSleak(this, ids[section], title, wxDefaultPosition, wxDefaultSize,
                                         wxTAB_TRAVERSAL | wxNO_BORDER);
    sleak->ShowCheckBox(checkBox);
    top->Add(sleak, 0, wxEXPAND | wxALL, kRoseBorder);
    m_sections[section] = sleak;
    // Controls of the section must be made as children of this pane, not of the panel, to fold
    // away and be disabled with it.
    return sleak->GetPane();
}

// Makes the field for one row of kNumberRows and records it in m_numbers under the same index,
// which is how the handlers get from an event's id to the field and its limits.
wxComboSlider* CWindrosePropPanel::AddNumber(wxWindow* pane, Number number, int width)
{
    const NumberRow& row = kNumberRows[number];
    auto* field = new wxComboSlider(pane, row.id, wxEmptyString, wxDefaultPosition, wxSize(FromDIP(width), -1));
    field->SetRange(row.min, row.max);
    field->SetSuffix(wxString(row.suffix));
    m_numbers[number] = field;
    Bind(wxEVT_TEXT, &CWindrosePropPanel::OnNumberText, this, row.id);
    // Focus events do not travel up to parent windows as command events do, so this one is bound
    // on the field itself, while the text event above is caught at the panel by its id.
    field->Bind(wxEVT_KILL_FOCUS, &CWindrosePropPanel::OnFieldKillFocus, this);
    return field;
}

// Lays out two rows of five cells: label, control, spacer, label, control. Color and Style fill
// the first row, Size and Opacity the second; a cell added or dropped would shift all that follow.
wxSizer* CWindrosePropPanel::AddPenGrid(wxWindow* pane, Pen pen)
{
    static const wxWindowID colourIds[kPens] = {ID_WINDROSE_LINE_COLOR, ID_WINDROSE_INNER_COLOR,
                                                ID_WINDROSE_OUTER_COLOR};
    static const wxWindowID styleIds[kPens] = {ID_WINDROSE_LINE_STYLE, ID_WINDROSE_INNER_STYLE,
                                               ID_WINDROSE_OUTER_STYLE};
    static const Number sizes[kPens] = {LineSize, InnerSize, OuterSize};
    static const Number opacities[kPens] = {LineOpacity, InnerOpacity, OuterOpacity};
    auto* grid = new wxFlexGridSizer(5, 0, 0);
    auto labelled = [&](const wxString& text, wxWindow* control) {
        grid->Add(new wxStaticText(pane, wxID_STATIC, text), 0, kRoseCentred, kRoseBorder);
        grid->Add(control, 0, kRoseCentred, kRoseBorder);
    };
    // The picker gets the theme and colour in force now; later changes reach it through
    // SetAppTheme and SetAppColor.
    m_colours[pen] = new wxColourPickerInvalidCtrl(GetAppTheme(), GetAppColor(), pane, colourIds[pen], wxColour(),
                                                   wxDefaultPosition, FromDIP(wxSize(55, 26)));
    Bind(wxEVT_COLOURPICKER_CHANGED, &CWindrosePropPanel::OnColour, this, colourIds[pen]);
    labelled(_("Color"), m_colours[pen]);
    grid->Add(5, 5, 0, kRoseCentred, kRoseBorder);
    m_styles[pen] = MakeDashStyleCombo(pane, styleIds[pen]);
    m_styles[pen]->SetInitialSize(wxSize(FromDIP(70), -1));
    Bind(wxEVT_COMBOBOX, &CWindrosePropPanel::OnStyle, this, styleIds[pen]);
    labelled(_("Style"), m_styles[pen]);
    labelled(_("Size"), AddNumber(pane, sizes[pen], 70));
    grid->Add(5, 5, 0, kRoseCentred, kRoseBorder);
    labelled(_("Opacity"), AddNumber(pane, opacities[pen], 70));
    return grid;
}

void CWindrosePropPanel::CreateSections(wxBoxSizer* top)
{
    // Options: reach, length, levels and sweep, label beside control.
    wxWindow* pane = AddSection(top, Options, _("Options"), false);
    auto* box = new wxBoxSizer(wxVERTICAL);
    pane->SetSizer(box);
    auto* grid = new wxFlexGridSizer(2, 0, 0);
    box->Add(grid, 0, 0, 0);
    auto labelled = [&](wxSizer* sizer, wxWindow* parent, const wxString& text, wxWindow* control) {
        auto* label = new wxStaticText(parent, wxID_STATIC, text);
        sizer->Add(label, 0, kRoseCentred, kRoseBorder);
        sizer->Add(control, 0, kRoseCentred, kRoseBorder);
        return label;
    };
    m_reach = new wxChoice(pane, ID_WINDROSE_LINE_REACH);
    // The position in the list is the value stored by OnLineReach, so the order must match the
    // record's reach values, with "Custom" at kReachCustom.
    for (const char* reach : {wxTRANSLATE("Map Edge"), wxTRANSLATE("Border"), wxTRANSLATE("Custom")})
        m_reach->Append(wxGetTranslation(reach));
    labelled(grid, pane, _("Line Reach"), m_reach);
    // The label is kept because ShowLineLength has to hide it together with its field.
    m_lengthLabel = labelled(grid, pane, _("Line Length"), AddNumber(pane, LineLength, 93));
    m_levels = new wxChoice(pane, ID_WINDROSE_LEVELS);
    // The record holds the position, one less than the number shown: choosing "3" stores level 2.
    for (const char* count : {"1", "2", "3", "4"})
        m_levels->Append(wxString::FromAscii(count));
    labelled(grid, pane, _("Cardinal Levels"), m_levels);
    labelled(grid, pane, _("Sweep Angle"), AddNumber(pane, SweepAngle, 70));
    // Has to come after the rows are added, since the pane's smallest size is worked out from what
    // the sizer holds at this moment.
    box->SetSizeHints(pane);

    // Lines: the level shown, then its pen.
    pane = AddSection(top, Lines, _("Lines"), false);
    box = new wxBoxSizer(wxVERTICAL);
    pane->SetSizer(box);
    auto* levelRow = new wxBoxSizer(wxHORIZONTAL);
    // Left empty here: its entries depend on the record, and FillLevelChoice adds them.
    m_level = new wxChoice(pane, ID_WINDROSE_LEVEL);
    labelled(levelRow, pane, _("Level"), m_level);
    box->Add(levelRow, 0, 0, 0);
    box->Add(AddPenGrid(pane, LevelPen), 0, 0, 0);
    box->SetSizeHints(pane);

    // The circles: the radius, then the pen.
    const struct {
        Section section;
        const char* title;
        Number radius;
        Pen pen;
    } circles[] = {{InnerCircle, wxTRANSLATE("Inner Circle"), InnerRadius, InnerPen},
                   {OuterCircle, wxTRANSLATE("Outer Circle"), OuterRadius, OuterPen}};
    for (const auto& circle : circles) {
        pane = AddSection(top, circle.section, wxGetTranslation(circle.title), true);
        box = new wxBoxSizer(wxVERTICAL);
        pane->SetSizer(box);
        auto* radiusRow = new wxBoxSizer(wxHORIZONTAL);
        labelled(radiusRow, pane, _("Radius"), AddNumber(pane, circle.radius, 93));
        box->Add(radiusRow, 0, wxEXPAND | wxALL, kRoseBorder);
        box->Add(AddPenGrid(pane, circle.pen), 0, 0, 0);
        box->SetSizeHints(pane);
        // A click on the section's header box arrives as a button event under the section's own
        // id, which OnCircleCheck uses to tell the circles apart.
        Bind(wxEVT_BUTTON, &CWindrosePropPanel::OnCircleCheck, this, m_sections[circle.section]->GetId());
    }

    Bind(wxEVT_CHOICE, &CWindrosePropPanel::OnLineReach, this, ID_WINDROSE_LINE_REACH);
    Bind(wxEVT_CHOICE, &CWindrosePropPanel::OnCardinalLevels, this, ID_WINDROSE_LEVELS);
    Bind(wxEVT_CHOICE, &CWindrosePropPanel::OnLevelChoice, this, ID_WINDROSE_LEVEL);
}

// ---- the record's values -------------------------------------------------------------

COutlineProp CWindrosePropPanel::GetPen(Pen pen) const
{
    // Returns a copy, so a change takes effect only once it is passed to SetPen. For LevelPen the
    // result depends on m_currentLevel: the same argument means another line after the user picks
    // another level.
    switch (pen) {
    case InnerPen:
        return m_properties.GetInnerCircleOutline();
    case OuterPen:
        return m_properties.GetOuterCircleOutline();
    default:
        return m_properties.GetLevelLine(m_currentLevel);
    }
}

void CWindrosePropPanel::SetPen(Pen pen, const COutlineProp& value)
{
    // The level must still be the one GetPen read from, or the copy would overwrite another
    // level's line. The handlers keep to this by reading, changing and writing within one call.
    switch (pen) {
    case InnerPen:
        m_properties.SetInnerCircleOutline(value);
        break;
    case OuterPen:
        m_properties.SetOuterCircleOutline(value);
        break;
    default:
        m_properties.SetLevelLine(m_currentLevel, value);
        break;
    }
}

// Gives the stored number even where the selection differs in it, so a caller that must know
// whether the number is common to all asks IsNumberValid as well.
double CWindrosePropPanel::GetNumber(Number number) const
{
    const Pen pen = kNumberRows[number].pen;
    if (pen != kPens)
        return IsRosePenSize(number) ? GetPen(pen).GetSize() : GetPen(pen).GetOpacity();
    switch (number) {
    case LineLength:
        return m_properties.GetCustomLineLength();
    case SweepAngle:
        return m_properties.GetSweepAngle();
    case InnerRadius:
        return m_properties.GetInnerCircle();
    // Only OuterRadius is left here, as the rows that belong to a pen have returned above.
    default:
        return m_properties.GetOuterCircle();
    }
}

// The validity bit lives in two places: a pen's size and opacity have theirs in the pen's
// COutlineProp, the other numbers in the windrose record.
bool CWindrosePropPanel::IsNumberValid(Number number) const
{
    const Pen pen = kNumberRows[number].pen;
    if (pen != kPens)
        return GetPen(pen).IsValid(IsRosePenSize(number) ? COutlineProp::kSize : COutlineProp::kOpacity);
    // Indexed by Number. The zeros, and the entries past the end of the list, stand for pen
    // values, which never get this far.
    static const uint64_t bits[kNumbers] = {WindroseRecord::kCustomLineLength, WindroseRecord::kSweepAngle, 0, 0, WindroseRecord::kInnerCircle,
                                            0,                    0,              WindroseRecord::kOuterCircle};
    return m_properties.IsValid(bits[number]);
}

// Expects a number already brought into its row's range; the casts to int only drop a fraction and
// do no checking of their own.
void CWindrosePropPanel::StoreNumber(Number number, double value)
{
    const Pen pen = kNumberRows[number].pen;
    if (pen != kPens) {
        COutlineProp copy = GetPen(pen);
        if (IsRosePenSize(number))
            copy.SetSize(int(value));
        else
            copy.SetOpacity(int(value));
        SetPen(pen, copy);
        return;
    }
    switch (number) {
    case LineLength:
        m_properties.SetCustomLineLength(value);
        break;
    case SweepAngle:
        m_properties.SetSweepAngle(int32_t(value));
        break;
    case InnerRadius:
        m_properties.SetInnerCircle(value);
        break;
    default:
        m_properties.SetOuterCircle(value);
        break;
    }
}

// Writes a value just as the field shows it, and ValidateNumber compares against this text to spot
// an untouched field. A radius of 150.126 gives "150.13 px", a sweep of 45 gives "45°".
wxString CWindrosePropPanel::NumberText(Number number, double value) const
{
    const NumberRow& row = kNumberRows[number];
    if (row.reading == NumberRow::Decimal)
        return wxString::Format(wxString(row.text), value);
    return wxString::Format(wxString(row.text), int(value));
}

// ---- showing the record ----------------------------------------------------------------

bool CWindrosePropPanel::ShowRecord(const CItemProperties& record, bool toolMode, const std::vector<int>* ids,
                                    bool locked)
{
    // A record of another type is turned away before the base class can take it over.
    if (!IsOwnRecord(record))
        return false;
    TPropertyPanel::ShowRecord(record, toolMode, ids, locked);
    return true;
}

// Leaves m_loading to the caller: both LoadControls and OnLineReach set it around this call.
void CWindrosePropPanel::ShowNumber(Number number)
{
    m_numbers[number]->ChangeValue(IsNumberValid(number) ? NumberText(number, GetNumber(number)) : wxString());
}

// Without the bits, every value of the pen is shown as the record holds it. Callers set m_loading
// first, since four controls are written here.
void CWindrosePropPanel::ShowPen(Pen pen, bool byBits)
{
    const COutlineProp value = GetPen(pen);
    auto shows = [&](int bit) { return !byBits || value.IsValid(bit); };
    static const Number sizes[kPens] = {LineSize, InnerSize, OuterSize};
    static const Number opacities[kPens] = {LineOpacity, InnerOpacity, OuterOpacity};
    m_numbers[sizes[pen]]->ChangeValue(shows(COutlineProp::kSize) ? NumberText(sizes[pen], value.GetSize())
                                                                   : wxString());
    m_numbers[opacities[pen]]->ChangeValue(
        shows(COutlineProp::kOpacity) ? NumberText(opacities[pen], value.GetOpacity()) : wxString());
    m_styles[pen]->SetSelection(
        EntryOfValue(shows(COutlineProp::kStyle), value.GetStyle(), m_styles[pen]->GetCount()));
    if (shows(COutlineProp::kColor))
        m_colours[pen]->SetColour(PanelColourOf(value.GetColor()));
    else
        m_colours[pen]->SetInvalid();
}

void CWindrosePropPanel::ShowLineLength(bool shown)
{
    wxComboSlider* length = m_numbers[LineLength];
    // IsShown tells the field's own state, even inside a folded section. Leaving early spares the
    // section a needless close and reopen on each load.
    if (length->IsShown() == shown)
        return;
    m_lengthLabel->Show(shown);
    length->Show(shown);
    // The section takes its new height; an open one is closed and opened
    // again so that the panel follows it.
    wxCollapsibleSleak* options = m_sections[Options];
    options->InvalidateBestSize();
    options->GetPane()->Layout();
    if (!options->IsCollapsed()) {
        // Holds back repainting until the block ends, so the quick close and reopen is not seen.
        wxWindowUpdateLocker freeze(this);
        options->Collapse(true);
        options->Collapse(false);
    }
}

// Rebuilds the list only when the number of drawn levels changed. A current level that no longer
// exists moves to the last entry but one, or to 0 when one level is left: going from four levels
// to three while level 3 is shown gives 3 - 2 = 1, "Ordinal".
void CWindrosePropPanel::FillLevelChoice()
{
    // A level beyond the four from a damaged file lists the four.
    const int levels = m_properties.GetDrawnLevel() + 1;
    if (int(m_level->GetCount()) != levels) {
        m_level->Clear();
        for (int i = 0; i < levels; ++i)
            m_level->Append(wxGetTranslation(kRoseLevelNames[i]));
        if (m_currentLevel >= levels)
            m_currentLevel = levels <= 1 ? 0 : levels - 2;
    }
    m_level->SetSelection(m_currentLevel);
}

// The pane can be edited only if all three hold: the selection agrees on the box, the circle is
// drawn and the panel is not locked. A mixed selection thus has its pane disabled until the box is
// clicked.
void CWindrosePropPanel::ShowCircleSection(Section section, Pen pen)
{
    const COutlineProp value = GetPen(pen);
    const bool valid = value.IsValid(COutlineProp::kShow);
    m_sections[section]->SetCheckState(SectionStateOf(value.GetShow(), valid));
    EnableSectionPane(m_sections[section], valid && value.GetShow() && !m_locked);
}

void CWindrosePropPanel::LoadControls()
{
    CPropertyPanel::LoadControls();
    // Not before the panel's controls are made.
    if (!m_reach)
        return;
    const WindroseRecord& r = m_properties;
    m_loading = true;
    if (wxTextCtrl* name = GetNameField())
        name->Enable(r.GetName().IsValid(CNameProp::kName) && !m_locked);
    // The length row follows the stored reach even where the selection
    // differs in it.
    m_reach->SetSelection(EntryOfValue(r.IsValid(WindroseRecord::kLineReach), r.GetLineReach(), m_reach->GetCount()));
    ShowLineLength(r.GetLineReach() == WindroseRecord::kReachCustom);
    m_levels->SetSelection(EntryOfValue(r.IsValid(WindroseRecord::kLevel), r.GetLevel(), m_levels->GetCount()));
    // Must run before the pens are shown, because it may move m_currentLevel, and LevelPen reads
    // the line of that level.
    FillLevelChoice();
    // Numbers that belong to a pen are skipped here, as ShowPen writes them.
    for (int n = 0; n < kNumbers; ++n)
        if (kNumberRows[n].pen == kPens)
            ShowNumber(Number(n));
    for (int pen = 0; pen < kPens; ++pen)
        ShowPen(Pen(pen), true);
    ShowCircleSection(InnerCircle, InnerPen);
    ShowCircleSection(OuterCircle, OuterPen);
    m_loading = false;
}

// Enabling does not open the circles' panes, since that depends on each circle's box;
// ShowCircleSection decides it in the LoadControls call that follows an unlock. Disabling closes
// them at once.
void CWindrosePropPanel::EnableEditing(bool enable)
{
    if (wxTextCtrl* name = GetNameField())
        name->Enable(enable);
    EnableSectionPane(m_sections[Options], enable);
    EnableSectionPane(m_sections[Lines], enable);
    for (Section circle : {InnerCircle, OuterCircle}) {
        m_sections[circle]->EnableCheckBox(enable);
        if (!enable)
            EnableSectionPane(m_sections[circle], false);
    }
}

void CWindrosePropPanel::SetLocked(bool locked)
{
    // When this returns false nothing further is done, and the controls stay as they are.
    if (!LockKeepingSavePreset(locked))
        return;
    EnableEditing(!locked);
    if (!locked)
        LoadControls();
}

// Runs over m_sections without a null test, so the sections must have been made. A circle whose
// box is in a state other than unchecked is left as it is.
void CWindrosePropPanel::CollapseUncheckedSections()
{
    for (wxCollapsibleSleak* section : m_sections)
        if (section->GetCheckState() == wxCollapsibleSleak::CHECK_UNCHECKED || !section->IsCheckBoxShown())
            section->Collapse(true);
}

void CWindrosePropPanel::SetAppTheme(int theme)
{
    CPropertyPanel::SetAppTheme(theme);
    // The pickers may not exist yet; those made later ask for the theme themselves in AddPenGrid.
    for (wxColourPickerInvalidCtrl* colour : m_colours)
        if (colour)
            colour->SetAppTheme(theme);
    Refresh();
}

void CWindrosePropPanel::SetAppColor(int color)
{
    CPropertyPanel::SetAppColor(color);
    for (wxColourPickerInvalidCtrl* colour : m_colours)
        if (colour)
            colour->SetAppColor(color);
}

// ---- editing ---------------------------------------------------------------------------

void CWindrosePropPanel::OnLineReach(wxCommandEvent&)
{
    const int reach = m_reach->GetSelection();
    if (m_loading || m_locked || reach == wxNOT_FOUND)
        return;
    // Choosing the stored reach again is no edit, unless the selection differs in it: then the
    // choice gives all of them one reach and has to be stored.
    if (m_properties.IsValid(WindroseRecord::kLineReach) && reach == m_properties.GetLineReach())
        return;
    m_properties.SetLineReach(reach);
    m_loading = true;
    // The length is written before its row appears, so the field opens with the record's present
    // value or empty where the selection differs.
    if (reach == WindroseRecord::kReachCustom)
        ShowNumber(LineLength);
    ShowLineLength(reach == WindroseRecord::kReachCustom);
    m_loading = false;
    NotifyChanged(kEdit, false);
}

void CWindrosePropPanel::OnCardinalLevels(wxCommandEvent&)
{
    const int level = m_levels->GetSelection();
    if (m_loading || m_locked || level == wxNOT_FOUND)
        return;
    if (m_properties.IsValid(WindroseRecord::kLevel) && level == m_properties.GetLevel())
        return;
    m_properties.SetLevel(level);
    m_loading = true;
    const int shown = m_currentLevel;
    FillLevelChoice();
    // Fewer levels may have moved the current one; only then do the pen controls show a line that
    // is no longer chosen and need filling again.
    if (shown != m_currentLevel)
        ShowPen(LevelPen, true);
    m_loading = false;
    NotifyChanged(kEdit, true);
}

void CWindrosePropPanel::OnLevelChoice(wxCommandEvent&)
{
    // This changes what is shown, not the record, so there is no NotifyChanged and no test of
    // m_locked.
    const int level = m_level->GetSelection();
    if (m_loading || level == wxNOT_FOUND)
        return;
    m_currentLevel = level;
    // The level's own values, even where the selection differs in them.
    m_loading = true;
    ShowPen(LevelPen, false);
    m_loading = false;
}

// Takes a number into the record while it is being typed, without a message and without rewriting
// the field. Empty, unusable or out-of-range text is passed over and left for ValidateNumber.
void CWindrosePropPanel::OnNumberText(wxCommandEvent& event)
{
    if (m_loading || m_locked)
        return;
    for (int n = 0; n < kNumbers; ++n) {
        const NumberRow& row = kNumberRows[n];
        if (row.id != event.GetId())
            continue;
        const wxString text = m_numbers[n]->GetValue();
        if (text.empty())
            return;
        double typed = 0.0;
        if (row.reading == NumberRow::Whole) {
            typed = ParseFieldNumber(text);
        } else if (!ParseFieldDecimal(text, typed)) {
            return;  // no finite number: nothing is taken
        } else if (row.reading == NumberRow::DecimalTruncated) {
            typed = std::trunc(typed);
        }
        // A value the selection differs in is taken even when it is the one
        // the merged record happens to hold.
        if (typed < row.min || typed > row.max || (IsNumberValid(Number(n)) && typed == GetNumber(Number(n))))
            return;
        // Typing 250 as the inner radius passes through "2", which is below 10 and not stored,
        // then "25" and "250", which both are. The record follows at once; only the notice is held
        // back.
        StoreNumber(Number(n), typed);
        NotifyChanged(kEdit, true);
        return;
    }
}

void CWindrosePropPanel::OnColour(wxColourPickerEvent& event)
{
    if (m_loading || m_locked)
        return;
    for (int pen = 0; pen < kPens; ++pen)
        if (m_colours[pen]->GetId() == event.GetId()) {
            COutlineProp copy = GetPen(Pen(pen));
            // The colour is stored opaque because the pen keeps its opacity as a value of its own.
            copy.SetColor(PanelOpaqueArgb(event.GetColour()));
            SetPen(Pen(pen), copy);
            NotifyChanged(kEdit, true);
        }
}

void CWindrosePropPanel::OnStyle(wxCommandEvent& event)
{
    if (m_loading || m_locked)
        return;
    for (int pen = 0; pen < kPens; ++pen) {
        // The entry's position is itself the style value, so the combo's order must match the
        // record's styles. With no entry chosen there is nothing to store.
        const int style = m_styles[pen]->GetSelection();
        if (m_styles[pen]->GetId() != event.GetId() || style == wxNOT_FOUND)
            continue;
        COutlineProp copy = GetPen(Pen(pen));
        copy.SetStyle(style);
        SetPen(Pen(pen), copy);
        NotifyChanged(kEdit, true);
    }
}

// Only the two circle sections are bound to this handler, so an id other than the inner circle's
// means the outer one.
void CWindrosePropPanel::OnCircleCheck(wxCommandEvent& event)
{
    if (m_locked)
        return;
    const bool inner = event.GetId() == ID_WINDROSE_INNER;
    const Section section = inner ? InnerCircle : OuterCircle;
    const Pen pen = inner ? InnerPen : OuterPen;
    const int state = m_sections[section]->GetCheckState();
    COutlineProp copy = GetPen(pen);
    // The box already shows its new state here; the test compares it with the stored value and its
    // validity bit, and a click that changes nothing ends here.
    if (!SectionClickChanges(state, copy.GetShow(), copy.IsValid(COutlineProp::kShow), event.GetInt()))
        return;
    copy.SetShow(state != wxCollapsibleSleak::CHECK_UNCHECKED);
    SetPen(pen, copy);
    // The pane follows the box directly, without waiting for a reload of the controls.
    EnableSectionPane(m_sections[section], copy.GetShow());
    NotifyChanged(kEdit, true);
}

void CWindrosePropPanel::OnFieldKillFocus(wxFocusEvent& event)
{
    if (!m_locked)
        for (int n = 0; n < kNumbers; ++n)
            if (kNumberRows[n].id == event.GetId())
                ValidateNumber(Number(n));
    // The Name field's commit, and the toolkit's own handling.
    CPropertyPanel::OnFieldKillFocus(event);
}

// Settles a field when it loses the focus: its text is committed against the row's limits, a new
// value is stored, and the field is rewritten in its full form, so that "250" becomes "250.00 px".
void CWindrosePropPanel::ValidateNumber(Number number)
{
    const NumberRow& row = kNumberRows[number];
    wxComboSlider* field = m_numbers[number];
    const wxString text = field->GetValue();
    const bool valid = IsNumberValid(number);
    const double current = GetNumber(number);
    double value = current;
    FieldCommit commit;
    // A stored radius of 150.126 shows as "150.13 px". Reading that text back would turn the value
    // into 150.13 merely because the focus passed through the field.
    if (valid && text == NumberText(number, current)) {
        // The text the panel wrote: a value with more decimals than it shows
        // stays as it is until the user edits it.
        commit = FieldCommit::Unchanged;
    } else if (row.reading == NumberRow::Decimal) {
        const CDecimalRange range{double(row.min), double(row.max), wxString(row.bounds), _("Quillmere"),
                                  wxOK | wxICON_ERROR};
        commit = CommitTypedDecimal(text, range, current, valid, this, value);
    } else {
        // Sweep, sizes and opacities are committed as whole numbers, with the current value cut to
        // an int to match.
        const CNumberRange range{row.min, row.max, wxString(row.bounds), _("Quillmere"), wxOK | wxICON_ERROR};
        int whole = 0;
        commit = CommitTypedNumber(text, range, int(current), valid, this, whole);
        value = whole;
    }
    // The field stays empty and the record is not touched.
    if (commit == FieldCommit::LeftEmpty)
        return;
    if (commit == FieldCommit::Stored)
        StoreNumber(number, value);
    // The flag makes OnNumberText ignore this rewrite, which would otherwise count as typing and
    // could store the rounded text.
    m_loading = true;
    field->ChangeValue(NumberText(number, value));
    m_loading = false;
    if (commit == FieldCommit::Stored)
        NotifyChanged(kEdit, false);
}
