/*
 * Keeps a set of controls and the dialog's own settings copy, m_settings, in step while the user
 * edits. The constructor builds the controls through Create and CreateControls; OnInitDialog later
 * fills them from the copy, so SetSettings has to come before the dialog is shown. The text
 * handlers store a typed value only when it passes its range test, and the focus-loss checks then
 * settle text that still disagrees with the copy. EditAdvancedSettingsWithDialog wraps the whole
 * exchange and writes the caller's record only on OK.
 */
#include "ui/AdvancedSettingsDlg.h"

#include "ui/FieldWidth.h"
#include "ui/NumericField.h"
#include "ui/SmallDialog.h"
#include "ui/wxComboSlider.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/filepicker.h>
#include <wx/filename.h>
#include <wx/sizer.h>
#include <wx/spinbutt.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <cmath>

namespace {

using R = CAdvancedSettingsRecord;

// Has to stay above kReduceRange, as does kCaption: namespace-scope objects in one source file are
// initialised from top to bottom, and kReduceRange is built from both strings.
const wxString kRangeFormat = wxS("%0.1f");
const wxString kCaption = wxS("Quillmere");
// The auto-save intervals offered, in minutes; the lowest and highest are
// the range a pick must lie in.
const wchar_t* const kAutoSaveTimes[] = {L"2", L"3", L"4", L"5", L"10", L"20", L"30", L"60"};
// Keep both bounds in step with the list above: an entry outside them would be offered in the
// choice but ignored by OnTimeChoice.
constexpr int kMinAutoSaveMinutes = 2;
constexpr int kMaxAutoSaveMinutes = 60;

// The record states these bounds in tenths. Dividing by 10.0 rather than 10 keeps the fraction: 25
// tenths give 2.5, not 2.
const CDecimalRange kReduceRange{R::kMinReduceTenths / 10.0, R::kMaxReduceTenths / 10.0, kRangeFormat, kCaption};

// A whole-number field of the record: its range and its field.
struct NumberField {
    // Used both while typing and on focus loss, so the two checks judge a number by the same
    // bounds.
    CNumberRange range;
    // Pointers to the record's getter and setter, called on m_settings, let one handler serve all
    // three whole-number fields.
    int (R::*get)() const;
    void (R::*set)(int);
};

// Maps a control's ID to its range and accessors. The default case is the arrow move speed, so a
// further number field needs a case of its own here, or its text would be stored as the arrow
// speed.
NumberField FieldOf(int id)
{
    switch (id) {
    case ID_ADVANCED_UNDO_DEPTH:
        return {{R::kMinUndoDepth, R::kMaxUndoDepth, wxS("%d"), kCaption}, &R::GetUndoDepth, &R::SetUndoDepth};
    case ID_ADVANCED_SCROLL_RATE:
        return {{R::kMinScrollRate, R::kMaxScrollRate, wxS("%d"), kCaption}, &R::GetScrollRate, &R::SetScrollRate};
    default:
        return {{R::kMinArrowMoveSpeed, R::kMaxArrowMoveSpeed, wxS("%d"), kCaption}, &R::GetArrowMoveSpeed,
                &R::SetArrowMoveSpeed};
    }
}

// Rounds to one decimal, 2.34 giving "2.3". The dialog uses it wherever it writes the range field
// itself.
wxString RangeText(double range)
{
    return wxString::Format(kRangeFormat, range);
}

}  // namespace

// clang-format off
wxBEGIN_EVENT_TABLE(CAdvancedSettingsDlg, wxDialog)
    EVT_INIT_DIALOG(CAdvancedSettingsDlg::OnInitDialog)
    EVT_CHOICE(ID_ADVANCED_AUTO_SAVE_TIME, CAdvancedSettingsDlg::OnTimeChoice)
    EVT_TEXT(ID_ADVANCED_UNDO_DEPTH, CAdvancedSettingsDlg::OnNumberText)
    EVT_TEXT(ID_ADVANCED_SCROLL_RATE, CAdvancedSettingsDlg::OnNumberText)
    EVT_TEXT(ID_ADVANCED_ARROW_SPEED, CAdvancedSettingsDlg::OnNumberText)
    EVT_TEXT(ID_ADVANCED_REDUCE_RANGE, CAdvancedSettingsDlg::OnRangeText)
    EVT_SPIN(ID_ADVANCED_REDUCE_SPIN, CAdvancedSettingsDlg::OnRangeSpin)
    EVT_CHECKBOX(ID_ADVANCED_CENTER, CAdvancedSettingsDlg::OnCheckBox)
    EVT_CHECKBOX(ID_ADVANCED_SAVE_ROTATION, CAdvancedSettingsDlg::OnCheckBox)
    EVT_CHECKBOX(ID_ADVANCED_USE_DEFAULT, CAdvancedSettingsDlg::OnCheckBox)
    EVT_DIRPICKER_CHANGED(ID_ADVANCED_AUTO_SAVE_PATH, CAdvancedSettingsDlg::OnFolderPicked)
wxEND_EVENT_TABLE()
// clang-format on

CAdvancedSettingsDlg::CAdvancedSettingsDlg(int theme, wxWindow* parent, wxWindowID id, const wxString& caption,
                                           const wxPoint& pos, const wxSize& size, long style)
    : m_theme(theme)
{
    // m_theme is already set by the initialiser list at this point, which matters because
    // CreateControls reads it at its end.
    Create(parent, id, caption, pos, size, style);
}

// Nothing is deleted by hand: wxWidgets destroys child windows with their parent, and the m_
// pointers to controls are only references to them.
CAdvancedSettingsDlg::~CAdvancedSettingsDlg() = default;

bool CAdvancedSettingsDlg::Create(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                                  const wxSize& size, long style)
{
    return CreateSmallDialog(*this, parent, id, caption, pos, size, style, [this] { CreateControls(); });
}

// Only builds and lays out the controls; the values, the slider ranges and the entries of the time
// choice come in OnInitDialog.
void CAdvancedSettingsDlg::CreateControls()
{
    const int kCell = wxALIGN_CENTER_VERTICAL | wxALL;
    auto* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);

    auto* depthGrid = new wxFlexGridSizer(2);
    top->Add(depthGrid, 0, wxALL, 5);
    depthGrid->Add(new wxStaticText(this, wxID_STATIC, _("Undo/Redo Depth")), 0, kCell, 5);
    m_undoDepth = new wxComboSlider(this, ID_ADVANCED_UNDO_DEPTH);
    depthGrid->Add(m_undoDepth, 0, kCell, 5);

    auto* navigation = new wxStaticBoxSizer(wxVERTICAL, this, _("Navigation"));
    // Controls inside a static box are children of the box, not of the dialog. Their command
    // events still reach the dialog's event table because such events travel up the parent chain.
    wxStaticBox* navigationBox = navigation->GetStaticBox();
    top->Add(navigation, 0, wxEXPAND | wxALL, 5);
    m_center = new wxCheckBox(navigationBox, ID_ADVANCED_CENTER, _("Center When Zoomed Out"));
    navigation->Add(m_center, 0, wxALL, 5);
    auto* navigationGrid = new wxFlexGridSizer(2);
    navigation->Add(navigationGrid, 0, wxEXPAND);
    navigationGrid->Add(new wxStaticText(navigationBox, wxID_STATIC, _("Scroll Rate")), 0, kCell, 5);
    m_scrollRate = new wxComboSlider(navigationBox, ID_ADVANCED_SCROLL_RATE);
    navigationGrid->Add(m_scrollRate, 0, kCell, 5);
    navigationGrid->Add(new wxStaticText(navigationBox, wxID_STATIC, _("Arrow Move Speed")), 0, kCell, 5);
    m_arrowSpeed = new wxComboSlider(navigationBox, ID_ADVANCED_ARROW_SPEED);
    navigationGrid->Add(m_arrowSpeed, 0, kCell, 5);

    auto* tools = new wxStaticBoxSizer(wxVERTICAL, this, _("Tool Options"));
    wxStaticBox* toolsBox = tools->GetStaticBox();
    top->Add(tools, 0, wxEXPAND | wxALL, 5);
    m_saveRotation = new wxCheckBox(toolsBox, ID_ADVANCED_SAVE_ROTATION, _("Save Feature Tool Rotation"));
    tools->Add(m_saveRotation, 0, wxALL, 5);
    auto* rangeGrid = new wxFlexGridSizer(3);
    tools->Add(rangeGrid, 0, wxEXPAND);
    rangeGrid->Add(new wxStaticText(toolsBox, wxID_STATIC, _("Reduce Points Range")), 0, kCell, 5);
    m_range = new wxTextCtrl(toolsBox, ID_ADVANCED_REDUCE_RANGE, wxString());
    AddFieldRange(*m_range, kReduceRange);
    rangeGrid->Add(m_range, 0, kCell, 5);
    // Tenths of a pixel.
    m_spin = new wxSpinButton(toolsBox, ID_ADVANCED_REDUCE_SPIN, wxDefaultPosition, wxDefaultSize, wxSP_VERTICAL);
    // Positions 0 to 100 stand for 0.0 to 10.0 pixels; OnRangeSpin divides by ten and applies the
    // record's own bounds.
    m_spin->SetRange(0, 100);
    m_spin->SetValue(0);
    rangeGrid->Add(m_spin, 0, wxALIGN_CENTER | wxALL, 5);

    auto* autoSave = new wxStaticBoxSizer(wxVERTICAL, this, _("Auto Save Options"));
    wxStaticBox* autoSaveBox = autoSave->GetStaticBox();
    top->Add(autoSave, 0, wxEXPAND | wxALL, 5);
    auto* timeRow = new wxBoxSizer(wxHORIZONTAL);
    autoSave->Add(timeRow);
    timeRow->Add(new wxStaticText(autoSaveBox, wxID_STATIC, _("Time")), 0, kCell, 5);
    m_time = new wxChoice(autoSaveBox, ID_ADVANCED_AUTO_SAVE_TIME);
    timeRow->Add(m_time, 0, kCell, 5);
    timeRow->Add(new wxStaticText(autoSaveBox, wxID_STATIC, _("minutes")), 0, kCell, 5);
    auto* pathRow = new wxBoxSizer(wxHORIZONTAL);
    autoSave->Add(pathRow);
    pathRow->Add(new wxStaticText(autoSaveBox, wxID_STATIC, _("Path")), 0, kCell, 5);
    m_folder = new wxDirPickerCtrl(autoSaveBox, ID_ADVANCED_AUTO_SAVE_PATH, wxString(), wxString(),
                                   wxDefaultPosition, wxDefaultSize, wxDIRP_DIR_MUST_EXIST);
    pathRow->Add(m_folder, 0, kCell, 5);
    m_useDefault = new wxCheckBox(autoSaveBox, ID_ADVANCED_USE_DEFAULT, _("Use Default"));
    pathRow->Add(m_useDefault, 0, kCell, 5);

    auto* buttonRow = new wxBoxSizer(wxHORIZONTAL);
    top->Add(buttonRow, 0, wxALIGN_RIGHT | wxALL, 5);
    buttonRow->Add(new wxButton(this, wxID_OK, _("OK")), 0, wxALL, 5);
    buttonRow->Add(new wxButton(this, wxID_CANCEL, _("Cancel")), 0, wxALL, 5);

    // The combos take the focus in their text field; either may report it.
    for (wxWindow* field : {static_cast<wxWindow*>(m_undoDepth), static_cast<wxWindow*>(m_scrollRate),
                            static_cast<wxWindow*>(m_arrowSpeed), static_cast<wxWindow*>(m_range)}) {
        // Focus events do not travel up to the parent as command events do, so an event table
        // entry in the dialog would not see them; the handler is bound to each control instead.
        field->Bind(wxEVT_KILL_FOCUS, &CAdvancedSettingsDlg::OnKillFocus, this);
        // The cast fails for m_range, a plain text control, which is already covered by the line
        // above.
        if (auto* combo = dynamic_cast<wxComboSlider*>(field); combo && combo->GetTextCtrl())
            combo->GetTextCtrl()->Bind(wxEVT_KILL_FOCUS, &CAdvancedSettingsDlg::OnKillFocus, this);
    }
    // Comes last so that the controls to be themed exist; theme 0 leaves them as created.
    if (m_theme != 0)
        SetAppTheme(m_theme);
}

void CAdvancedSettingsDlg::SetAppTheme(int theme)
{
    ApplyDialogTheme(*this, theme, true);
}

void CAdvancedSettingsDlg::OnInitDialog(wxInitDialogEvent& event)
{
    m_undoDepth->SetRange(R::kMinUndoDepth, R::kMaxUndoDepth);
    m_scrollRate->SetRange(R::kMinScrollRate, R::kMaxScrollRate);
    m_arrowSpeed->SetRange(R::kMinArrowMoveSpeed, R::kMaxArrowMoveSpeed);
    for (wxComboSlider* field : {m_undoDepth, m_scrollRate, m_arrowSpeed})
        field->SetSuffix(wxString());
    // The spin counts tenths and the cast cuts off decimals, so the small addition lifts a product
    // just short of a whole number: 22.999999 becomes 23, not 22. The clamp keeps huge values
    // within what an int can hold before the cast.
    m_spin->SetValue(int(std::clamp(m_settings.GetReducePointsRange() * 10.0 + 1e-5, -1e6, 1e6)));

    // Clearing first keeps the entries from doubling if the initialisation runs again.
    m_time->Clear();
    for (const wchar_t* minutes : kAutoSaveTimes)
        m_time->Append(minutes);
    // An interval that is not in the list, such as 7, is not found and leaves the choice without a
    // selection; the copy keeps the 7 until the user picks an entry.
    m_time->SetSelection(m_time->FindString(wxString::Format(wxS("%d"), m_settings.GetAutoSaveMinutes()), false));

    m_undoDepth->SetValue(wxString::Format(wxS("%d"), m_settings.GetUndoDepth()));
    m_scrollRate->SetValue(wxString::Format(wxS("%d"), m_settings.GetScrollRate()));
    // The field's text event makes the shown value, one decimal, the range.
    m_range->SetValue(RangeText(m_settings.GetReducePointsRange()));
    m_arrowSpeed->SetValue(wxString::Format(wxS("%d"), m_settings.GetArrowMoveSpeed()));

    m_center->SetValue(m_settings.GetCenterWhenZoomedOut());
    m_saveRotation->SetValue(m_settings.GetSaveFeatureToolRotation());
    m_useDefault->SetValue(m_settings.GetUseDefaultSavePath());
    m_folder->Enable(!m_settings.GetUseDefaultSavePath());
    // With the default path in use the picker is left unfilled; OnCheckBox fills it when the box
    // is unticked.
    if (!m_settings.GetUseDefaultSavePath())
        m_folder->SetPath(m_settings.GetAutoSavePath());
    // From here on OnKillFocus does its checks. Earlier the fields need not show the copy yet, and
    // a focus change could be mistaken for a wrong entry.
    m_initialised = true;
    // Lets the standard wxWidgets initialisation of the dialog run as well.
    event.Skip();
}

void CAdvancedSettingsDlg::OnTimeChoice(wxCommandEvent&)
{
    const int minutes = ParseFieldNumber(m_time->GetStringSelection());
    if (minutes != m_settings.GetAutoSaveMinutes() && minutes >= kMinAutoSaveMinutes &&
        minutes <= kMaxAutoSaveMinutes)
        m_settings.SetAutoSaveMinutes(minutes);
}

void CAdvancedSettingsDlg::OnNumberText(wxCommandEvent& event)
{
    // Looked up by ID rather than through the members, so one handler serves the three fields, and
    // an event whose ID finds no such control is ignored.
    auto* field = dynamic_cast<wxComboSlider*>(FindWindow(event.GetId()));
    if (!field)
        return;
    const NumberField f = FieldOf(event.GetId());
    int value = 0;
    // When the text is not taken, the copy keeps its last value and the field its text, so typing
    // is not interrupted; CheckNumberField settles it on focus loss.
    if (TakeTypedNumber(field->GetValue(), f.range, (m_settings.*f.get)(), value))
        (m_settings.*f.set)(value);
}

void CAdvancedSettingsDlg::OnRangeText(wxCommandEvent&)
{
    // A text event can arrive while the control is still being constructed, before m_range is
    // assigned.
    if (!m_range)
        return;
    const double value = ParseFieldDecimal(m_range->GetValue());
    if (value >= kReduceRange.Min && value <= kReduceRange.Max)
        m_settings.SetReducePointsRange(value);
}

void CAdvancedSettingsDlg::OnRangeSpin(wxSpinEvent& event)
{
    const double value = std::clamp(event.GetPosition() / 10.0, kReduceRange.Min, kReduceRange.Max);
    // SetValue raises a text event, so OnRangeText runs first with the formatted text; the next
    // line then stores the number itself.
    m_range->SetValue(RangeText(value));
    m_settings.SetReducePointsRange(value);
}

void CAdvancedSettingsDlg::OnCheckBox(wxCommandEvent& event)
{
    const bool on = event.IsChecked();
    switch (event.GetId()) {
    case ID_ADVANCED_CENTER: m_settings.SetCenterWhenZoomedOut(on); break;
    case ID_ADVANCED_SAVE_ROTATION: m_settings.SetSaveFeatureToolRotation(on); break;
    case ID_ADVANCED_USE_DEFAULT:
        m_settings.SetUseDefaultSavePath(on);
        m_folder->Enable(!on);
        // The path comes from the copy, which ticking the box does not alter, so unticking brings
        // the earlier folder back.
        if (!on)
            m_folder->SetPath(m_settings.GetAutoSavePath());
        break;
    default: break;
    }
}

void CAdvancedSettingsDlg::OnFolderPicked(wxFileDirPickerEvent& event)
{
    const wxString path = event.GetPath();
    // A path that names no existing folder is dropped and the copy keeps the previous one.
    if (wxDirExists(path))
        m_settings.SetAutoSavePath(path);
}

void CAdvancedSettingsDlg::OnKillFocus(wxFocusEvent& event)
{
    // Focus events have to be skipped so that the native control can finish its own focus
    // handling.
    event.Skip();
    if (!m_initialised)
        return;
    wxObject* source = event.GetEventObject();
    for (wxComboSlider* field : {m_undoDepth, m_scrollRate, m_arrowSpeed})
        if (source == field || (field->GetTextCtrl() && source == field->GetTextCtrl()))
            return CheckNumberField(field);
    if (source == m_range)
        CheckRangeField();
}

void CAdvancedSettingsDlg::CheckNumberField(wxComboSlider* field)
{
    const NumberField f = FieldOf(field->GetId());
    const wxString text = field->GetValue();
    // A number already taken while typing matches the copy and passes without a message. With
    // bounds 1 to 20 and 10 stored, a text of 25 differs, so 20 is stored and written back to the
    // field.
    if (ParseFieldNumber(text) == (m_settings.*f.get)())
        return;
    const int value = ClampTypedNumber(text, f.range, this);
    (m_settings.*f.set)(value);
    field->SetValue(wxString::Format(wxS("%d"), value));
}

void CAdvancedSettingsDlg::CheckRangeField()
{
    const wxString text = m_range->GetValue();
    // Comparing doubles exactly works because OnRangeText stored the number parsed from this same
    // text. An in-range 2.34 therefore stays 2.34, while text whose number was refused goes on to
    // the clamp.
    if (ParseFieldDecimal(text) == m_settings.GetReducePointsRange())
        return;
    const double value = ClampTypedDecimal(text, kReduceRange, this);
    m_settings.SetReducePointsRange(value);
    m_range->SetValue(RangeText(value));
}

bool EditAdvancedSettingsWithDialog(int theme, wxWindow* parent, CAdvancedSettingsRecord& settings)
{
    CAdvancedSettingsDlg dialog(theme, parent, ID_ADVANCED_SETTINGS_DLG, _("Advanced Settings"),
                                wxDefaultPosition, wxSize(400, 300), CAdvancedSettingsDlg::kStyle);
    // Has to precede ShowModal, which triggers the initialisation that reads the copy into the
    // controls.
    dialog.SetSettings(settings);
    if (dialog.ShowModal() != wxID_OK)
        return false;
    settings = dialog.GetSettings();
    return true;
}
