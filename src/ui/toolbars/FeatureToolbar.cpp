/*
 * Keeps the feature tool's row of controls and the m_settings record in step, in both directions.
 * The constructor makes the controls in their order in the row and sorts them into groups.
 * UpdateControls writes the record into them and ends with ShowPlacement, which shows the groups
 * that kShown marks for the placement. The handlers go the other way: they change the record,
 * correct other controls where needed, then call NotifySettingsChanged. Number fields are handled
 * twice, by OnFieldText as the text changes and by CommitField when the focus leaves. Window ids,
 * table rows and button arrays are matched by position, so their orders must change together.
 */
#include "ui/toolbars/FeatureToolbar.h"

#include "records/ItemTypes.h"
#include "ui/wxComboSlider.h"

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/intl.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/statline.h>
#include <wx/stattext.h>
#include <wx/tglbtn.h>
#include <wx/wupdlock.h>

#include <algorithm>
#include <cwctype>

namespace {

// The frame's own Following, Snap to Edge and pen panel are not on this
// toolbar: their ids are kept clear of every control's.
constexpr int kUnusedFollowing = CFeatureToolbar::ID_IN_ORDER + 1;
constexpr int kUnusedSnapToEdge = CFeatureToolbar::ID_IN_ORDER + 2;
constexpr int kUnusedPenPanel = CFeatureToolbar::ID_IN_ORDER + 3;

const CDrawingToolbar::Ids kIds = {CFeatureToolbar::ID_NEW,   CFeatureToolbar::ID_ADD,  CFeatureToolbar::ID_SUBTRACT,
                                   CFeatureToolbar::ID_PEN_TYPE, kUnusedPenPanel,       kUnusedFollowing,
                                   kUnusedSnapToEdge,         int(ItemType::Feature), L"Feature Toolbar"};

// The number fields: window id, range, width and whether the number shows
// a percent sign.
struct FieldRow {
    int id;
    int low;
    int high;
    int width;
    bool percent;
};
// Indexed by Field, so a row's place must match its enumerator. The spacings and the count exclude
// 0 and the jitters include it; CommitField uses that to decide what a text without a number
// means.
constexpr FieldRow kFieldRows[CFeatureToolbar::kFieldCount] = {
    {CFeatureToolbar::ID_HORZ_SPACING, 50, 200, 70, true},  {CFeatureToolbar::ID_VERT_SPACING, 50, 200, 70, true},
    {CFeatureToolbar::ID_COUNT, 1, 10, 55, false},          {CFeatureToolbar::ID_SIZE_JITTER, 0, 100, 70, true},
    {CFeatureToolbar::ID_ROTATION_JITTER, 0, 100, 70, true},
};

// 150 is shown as "150%" in a spacing field, 3 as plain "3" in the count.
wxString FieldText(const FieldRow& row, int value)
{
    return row.percent ? wxString::Format(wxS("%d%%"), value) : wxString::Format(wxS("%d"), value);
}

// Whether a text starts with a number (after white space).
bool StartsWithNumber(const wxString& text)
{
    size_t i = 0;
    while (i < text.length() && std::iswspace(wchar_t(text[i])))
        ++i;
    // A sign counts only with a digit right after it: "-5%" passes, while "+", "%" and an empty
    // text do not.
    if (i < text.length() && (text[i] == '+' || text[i] == '-'))
        ++i;
    return i < text.length() && text[i] >= '0' && text[i] <= '9';
}

// Which groups of controls each placement shows (Single to Fill Path).
constexpr bool kShown[6][5] = {
    // stamp, vertical spacing, count, operations, pen
    {true, false, false, false, false}, {true, true, false, false, false}, {true, true, false, false, false},
    {true, true, true, false, false},   {false, false, false, false, true}, {false, false, false, true, true},
};

}  // namespace

// Controls stand in the row in the order they are added here. Every control must exist before
// EndControls, which shows the record and so reaches them all through UpdateControls.
CFeatureToolbar::CFeatureToolbar(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
    : TDrawingToolbar<CFeatureToolSettings>(parent, id, pos, size, style, kIds)
{
    BeginControls();
    const char* placementImages[] = {"SingleFeature",  "TileFeature", "BrickFeature",
                                     "ScatterFeature", "PathFeature", "FillFeature"};
    const wxString placementTips[] = {_("Single"),  _("Tile"),       _("Brick"),
                                      _("Scatter"), _("Along Path"), _("Fill Path")};
    for (int i = 0; i < 6; ++i)
        m_placementButtons[size_t(i)] = AddImageToggle(ID_SINGLE + i, placementImages[i], placementTips[i]);
    // Belongs to no group, so it stays visible in every placement.
    AddSeparator();
    const char* orderImages[] = {"FeatureNewOnTop", "FeatureNewOnBottom", "FeatureAutoOrder"};
    const wxString orderTips[] = {_("New on Top"), _("New on Bottom"), _("Auto Order")};
    for (int i = 0; i < 3; ++i) {
        m_orderButtons[size_t(i)] = AddImageToggle(ID_NEW_ON_TOP + i, orderImages[i], orderTips[i]);
        m_groups[kStamp].push_back(m_orderButtons[size_t(i)]);
    }
    auto label = [&](int labelId, const wxString& text) {
        auto* made = new wxStaticText(this, labelId, text);
        AddStandardControl(made);
        return made;
    };
    // Makes the field of one table row and stores it under its enumerator. Focus events do not
    // travel up to the parent window, so that handler is bound on the control itself, unlike the
    // text events bound by id below.
    auto field = [&](Field which) {
        const FieldRow& row = kFieldRows[which];
        auto* made = new wxComboSlider(this, row.id, wxEmptyString, wxDefaultPosition,
                                       wxSize(FromDIP(row.width), -1), wxTE_PROCESS_ENTER);
        AddStandardControl(made);
        made->Bind(wxEVT_KILL_FOCUS, &CFeatureToolbar::OnFieldKillFocus, this);
        m_fields[which] = made;
        return made;
    };
    m_spacingLabel = label(ID_SPACING_LABEL, _("Spacing: Horz"));
    m_groups[kStamp].insert(m_groups[kStamp].end(), {m_spacingLabel, field(kHorzSpacing)});
    m_groups[kVert] = {label(ID_VERT_LABEL, _("Vert")), field(kVertSpacing)};
    m_groups[kCountGroup] = {label(ID_COUNT_LABEL, _("Count")), field(kCount)};
    m_groups[kStamp].push_back(AddSeparator());
    // A braced list is evaluated left to right, so these calls add label, field, label, field to
    // the row in that order.
    m_groups[kStamp].insert(m_groups[kStamp].end(), {label(ID_SIZE_JITTER_LABEL, _("Jitter: Size")),
                                                     field(kSizeJitter), label(ID_ROTATION_LABEL, _("Rotation")),
                                                     field(kRotationJitter)});
    m_flipX = AddCheck(ID_FLIP_X, _("Flip X"));
    m_flipY = AddCheck(ID_FLIP_Y, _("Flip Y"));
    m_groups[kStamp].insert(m_groups[kStamp].end(), {m_flipX, m_flipY});
    m_newButton = AddImageToggle(ID_NEW, "DrawNewItem", _("New"));
    m_addButton = AddImageToggle(ID_ADD, "AddToItem", _("Add"));
    m_subtractButton = AddImageToggle(ID_SUBTRACT, "SubFromItem", _("Subtract"));
    m_groups[kOperations] = {m_newButton, m_addButton, m_subtractButton, AddSeparator()};
    m_pen = new wxChoice(this, ID_PEN_TYPE);
    m_pen->Append(_("Line"));
    m_pen->Append(_("Bezier"));
    // The label is added to the row here and the choice only on the next line, which puts "Pen" to
    // the left of it.
    m_groups[kPen] = {label(ID_PEN_LABEL, _("Pen")), m_pen};
    AddStandardControl(m_pen);
    m_groups[kStamp].push_back(AddSeparator());
    m_cycleList = AddCheck(ID_CYCLE_LIST, _("Cycle List"));
    // wxRB_GROUP starts a radio group, which the In Order button made next joins.
    m_random = new wxRadioButton(this, ID_RANDOM, _("Random"), wxDefaultPosition, wxDefaultSize, wxRB_GROUP);
    AddStandardControl(m_random);
    m_inOrder = new wxRadioButton(this, ID_IN_ORDER, _("In Order"));
    AddStandardControl(m_inOrder);
    m_groups[kStamp].insert(m_groups[kStamp].end(), {m_cycleList, m_random, m_inOrder});

    for (int i = 0; i < kFieldCount; ++i)
        m_fields[size_t(i)]->SetRange(kFieldRows[i].low, kFieldRows[i].high);
    // Binds a whole range of ids, so the six placements must stay consecutive in the enum; the
    // same goes for the order, flip and cycle mode ranges.
    Bind(wxEVT_TOGGLEBUTTON, &CFeatureToolbar::OnPlacement, this, ID_SINGLE, ID_FILL_PATH);
    Bind(wxEVT_TOGGLEBUTTON, &CFeatureToolbar::OnOrder, this, ID_NEW_ON_TOP, ID_AUTO_ORDER);
    for (const FieldRow& row : kFieldRows)
        Bind(wxEVT_TEXT, &CFeatureToolbar::OnFieldText, this, row.id);
    Bind(wxEVT_CHECKBOX, &CFeatureToolbar::OnFlip, this, ID_FLIP_X, ID_FLIP_Y);
    Bind(wxEVT_CHOICE, &CFeatureToolbar::OnPen, this, ID_PEN_TYPE);
    Bind(wxEVT_CHECKBOX, &CFeatureToolbar::OnCycleList, this, ID_CYCLE_LIST);
    Bind(wxEVT_RADIOBUTTON, &CFeatureToolbar::OnCycleMode, this, ID_RANDOM, ID_IN_ORDER);
    EndControls();
}

// Gives a reference into m_settings, so callers can both read the value and overwrite it in place.
// The default case serves kRotationJitter.
int& CFeatureToolbar::Stored(Field field)
{
    switch (field) {
    case kHorzSpacing:
        return m_settings.HorzSpacing;
    case kVertSpacing:
        return m_settings.VertSpacing;
    case kCount:
        return m_settings.Count;
    case kSizeJitter:
        return m_settings.SizeJitter;
    default:
        return m_settings.RotationJitter;
    }
}

// ---- showing the record ------------------------------------------------------------------------------------

void CFeatureToolbar::UpdateControls()
{
    wxWindowUpdateLocker frozen(this);
    const CFeatureToolSettings& record = m_settings;
    // An order outside 0 to 2 leaves the buttons as they were; an unlisted edit operation or pen
    // type is treated the same way.
    if (record.NewOrder >= 0 && record.NewOrder <= 2)
        for (int i = 0; i < 3; ++i)
            m_orderButtons[size_t(i)]->SetValue(i == record.NewOrder);
    wxBitmapToggleButton* const operations[] = {m_newButton, m_addButton, m_subtractButton};
    if (record.EditOperation >= 0 && record.EditOperation <= 2)
        for (int i = 0; i < 3; ++i)
            operations[i]->SetValue(i == record.EditOperation);
    if (record.PenType == CToolSettings::kPenLine)
        m_pen->SetSelection(0);
    else if (record.PenType == CToolSettings::kPenBezier)
        m_pen->SetSelection(1);
    // Written without text events: the fields show what is stored.
    for (int i = 0; i < kFieldCount; ++i)
        m_fields[size_t(i)]->ChangeValue(FieldText(kFieldRows[i], Stored(Field(i))));
    m_flipX->SetValue(record.FlipX);
    m_flipY->SetValue(record.FlipY);
    // 0 is off, 2 is random and any other value is in order. While off, the radio buttons are
    // disabled and their selection is not touched.
    const bool cycling = record.CycleListMode != 0;
    m_cycleList->SetValue(cycling);
    m_random->Enable(cycling);
    m_inOrder->Enable(cycling);
    if (cycling) {
        m_random->SetValue(record.CycleListMode == 2);
        m_inOrder->SetValue(record.CycleListMode != 2);
    }
    ShowPlacement();
}

void CFeatureToolbar::ShowPlacement()
{
    const int placement = m_settings.Placement;
    // A click flips a toggle button by itself, so all six are set again; clicking the pressed one
    // leaves it pressed.
    for (int i = 0; i < 6; ++i)
        m_placementButtons[size_t(i)]->SetValue(i == placement);
    m_spacingLabel->SetLabel(placement == CFeatureToolSettings::kSingle ? _("Spacing:") : _("Spacing: Horz"));
    // A placement outside the list shows the stamps' controls.
    const bool* shown = kShown[placement >= 0 && placement < 6 ? placement : 0];
    // The columns of kShown follow the Group enum. Fill Path is row 5, where only the operations
    // and pen columns are true, so the other three groups are hidden.
    for (int group = 0; group < kGroupCount; ++group)
        for (wxWindow* window : m_groups[size_t(group)])
            window->Show(shown[group]);
    // Hidden windows take no room in a sizer, so the row is laid out again and the toolbar resized
    // to what remains.
    Layout();
    if (GetSizer())
        GetSizer()->Fit(this);
}

// ---- the user's choices ------------------------------------------------------------------------------------

void CFeatureToolbar::OnPlacement(wxCommandEvent& event)
{
    // Brick has id 10702, and 10702 - 10700 = 2 is both its button's index and its row in kShown.
    m_settings.Placement = event.GetId() - ID_SINGLE;
    {
        // The inner block ends the freeze before the record is posted.
        wxWindowUpdateLocker frozen(this);
        ShowPlacement();
    }
    NotifySettingsChanged();
}

void CFeatureToolbar::OnOrder(wxCommandEvent& event)
{
    m_settings.NewOrder = event.GetId() - ID_NEW_ON_TOP;
    for (int i = 0; i < 3; ++i)
        m_orderButtons[size_t(i)]->SetValue(i == m_settings.NewOrder);
    NotifySettingsChanged();
}

// Stores a value as soon as it is in range and never rewrites the text, so typing is not
// disturbed. Typing 150 into an empty spacing field passes 1 and 15, both below 50 and ignored,
// before 150 is stored and posted. An out-of-range number waits for CommitField.
void CFeatureToolbar::OnFieldText(wxCommandEvent& event)
{
    for (int i = 0; i < kFieldCount; ++i) {
        if (kFieldRows[i].id != event.GetId())
            continue;
        const FieldRow& row = kFieldRows[i];
        const int value = wxComboSlider::ParseNumber(m_fields[size_t(i)]->GetValue());
        int& stored = Stored(Field(i));
        if (value != stored && value >= row.low && value <= row.high) {
            stored = value;
            NotifySettingsChanged();
        }
    }
}

void CFeatureToolbar::OnFieldKillFocus(wxFocusEvent& event)
{
    for (int i = 0; i < kFieldCount; ++i)
        if (kFieldRows[i].id == event.GetId())
            CommitField(Field(i));
    // Lets the control's own focus handling run as well.
    event.Skip();
}

void CFeatureToolbar::CommitField(Field field)
{
    const FieldRow& row = kFieldRows[field];
    wxComboSlider* control = m_fields[field];
    const wxString text = control->GetValue();
    const int value = wxComboSlider::ParseNumber(text);
    int& stored = Stored(field);
    // A text without a number is no value for a spacing or the count (0 is
    // out of their ranges): the stored one is shown again.
    const bool number = StartsWithNumber(text) || row.low <= 0;
    // After 150 is typed in a spacing field, OnFieldText has already stored it, so only the text
    // is rewritten, as "150%", and nothing is posted. The count has no percent sign to restore, so
    // a number equal to the stored one stays as typed.
    if (value == stored || !number) {
        if (field != kCount || !number)
            control->ChangeValue(FieldText(row, stored));
        return;
    }
    // With 100 stored, a spacing of 250 was passed over by OnFieldText; here it becomes 200, is
    // shown as "200%" and posted. ChangeValue sends no text event, so OnFieldText does not run
    // again.
    stored = std::clamp(value, row.low, row.high);
    control->ChangeValue(FieldText(row, stored));
    NotifySettingsChanged();
}

// Serves both boxes: the conditional picks the record's field itself, not a copy, and the box's
// state is assigned to it.
void CFeatureToolbar::OnFlip(wxCommandEvent& event)
{
    (event.GetId() == ID_FLIP_X ? m_settings.FlipX : m_settings.FlipY) = event.IsChecked();
    NotifySettingsChanged();
}

void CFeatureToolbar::OnPen(wxCommandEvent& event)
{
    // Entry 0 is Line, as in the order of the Append calls and the selections made in
    // UpdateControls.
    m_settings.PenType = event.GetInt() == 0 ? CToolSettings::kPenLine : CToolSettings::kPenBezier;
    NotifySettingsChanged();
}

void CFeatureToolbar::OnCycleList(wxCommandEvent& event)
{
    // Ticked, the list cycles at random whatever was chosen before.
    m_settings.CycleListMode = event.IsChecked() ? 2 : 0;
    // Enables or disables the two radio buttons and, when ticked, selects Random.
    UpdateControls();
    NotifySettingsChanged();
}

void CFeatureToolbar::OnCycleMode(wxCommandEvent& event)
{
    // Writes 2 or 1 but never 0; switching the cycle off is left to the Cycle List box.
    m_settings.CycleListMode = event.GetId() == ID_RANDOM ? 2 : 1;
    UpdateControls();
    NotifySettingsChanged();
}
