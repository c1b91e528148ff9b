/*
 * Edits a private copy of the selection tool's settings and posts it to the main frame when the
 * user changes something. SetSettings stores the record, the selection state and the map units,
 * then UpdateControls shows them without posting. Handlers write the user's input to m_settings
 * and end in RequestNotify, which posts at once or restarts the wait of the change timer;
 * NotifySettingsChanged does the posting. Sizes are held in map pixels and converted to the chosen
 * unit for display and typing. Text handlers take usable values while the user types, and the
 * kill-focus checks correct what is left in the field.
 */
#include "ui/toolbars/TransformToolbar.h"

#include "ui/toolbars/MapUnits.h"

#include "map/MapSettings.h"
#include "ui/FieldWidth.h"
#include "ui/MainFrameEvents.h"
#include "ui/NumericField.h"
#include "ui/ResourceBitmap.h"
#include "ui/SelectionItemOptionsDlg.h"
#include "ui/wxComboSlider.h"
#include "view/MessageBoxes.h"
#include "view/ViewEvents.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/intl.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/statline.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/tglbtn.h>
#include <wx/timer.h>

#include <algorithm>
#include <cmath>

namespace {

constexpr double kMaxAngle = 360.0;
// Angles closer than this are the same.
constexpr double kAngleTolerance = 0.01;

// The position in this list is the unit number of the record: OnSizeUnit stores the choice's
// selection as it is, and UpdateControls accepts 0 to 5. A new entry or another order changes the
// meaning of stored numbers, and the bound of 6 has to follow the length.
const wchar_t* const kUnits[] = {L"px", L"in", L"cm", L"mm", L"world", L"%"};

wxString FormatAngle(double degrees)
{
    return wxString::Format(wxString(L"%0.2f\u00B0"), degrees);
}

}  // namespace

wxIMPLEMENT_DYNAMIC_CLASS(CTransformToolbar, wxPanel);

// The timer exists from here on, before Create makes the controls, so RequestNotify and the
// destructor use m_timer without a null test.
CTransformToolbar::CTransformToolbar() : m_timer(MakeToolkitChangeTimer(this, kNotifyTimerId))
{
    Bind(wxEVT_TIMER, &CTransformToolbar::OnTimerEvent, this, kNotifyTimerId);
}

CTransformToolbar::CTransformToolbar(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                                     long style)
    : CTransformToolbar()
{
    Create(parent, id, pos, size, style);
}

bool CTransformToolbar::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
{
    return CreatePanelWithControls(*this, parent, id, pos, size, style, [this] { CreateControls(); });
}

CTransformToolbar::~CTransformToolbar()
{
    // A wait still running is given up, so its change is not posted, and no timer event comes for
    // a panel being destroyed.
    m_timer->Stop();
}

void CTransformToolbar::CreateControls()
{
    SetName(wxS("Transform Toolbar"));
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    SetSizer(row);
    const int a = wxLEFT | wxRIGHT | wxALIGN_CENTER_VERTICAL;
    const int b = wxALL | wxALIGN_CENTER_VERTICAL;
    const auto add = [&](wxWindow* control, int flags) {
        row->Add(control, 0, flags, 5);
        return control;
    };
    const auto separator = [&] {
        add(new wxStaticLine(this, wxID_STATIC, wxDefaultPosition, wxDefaultSize, wxLI_VERTICAL),
            wxEXPAND | wxLEFT | wxRIGHT);
    };
    const auto check = [&](int id, const wxString& label) {
        auto* box = new wxCheckBox(this, id, label);
        box->SetValue(false);
        add(box, b);
        return box;
    };

    add(new wxStaticText(this, ID_ROTATION_LABEL, _("Rotation:")), a);
    m_angle = new wxComboSlider(this, ID_ROTATION, wxEmptyString, wxDefaultPosition, wxSize(FromDIP(70), -1),
                                wxTE_PROCESS_ENTER);
    add(m_angle, b);
    m_clearAngle = new wxButton(this, ID_CLEAR_ANGLE, _("Clear Angle"), wxDefaultPosition, wxDefaultSize,
                                wxBU_EXACTFIT);
    add(m_clearAngle, a);
    separator();
    // The image comes with the icon size and colour set the pane hands on.
    m_lock = new wxBitmapToggleButton(this, ID_LOCK, BlankButtonBitmap(), wxDefaultPosition, wxDefaultSize,
                                      wxBU_EXACTFIT);
    m_lock->SetValue(false);
    add(m_lock, b);
    add(new wxStaticText(this, ID_WIDTH_LABEL, wxS("W:")), a);
    m_width = new wxTextCtrl(this, ID_WIDTH, wxEmptyString, wxDefaultPosition, wxSize(FromDIP(50), -1),
                             wxTE_PROCESS_ENTER);
    add(m_width, a);
    m_widthUnit = new wxChoice(this, ID_WIDTH_UNIT, wxDefaultPosition, wxSize(FromDIP(60), -1));
    add(m_widthUnit, a);
    add(new wxStaticText(this, ID_HEIGHT_LABEL, wxS("H:")), a);
    m_height = new wxTextCtrl(this, ID_HEIGHT, wxEmptyString, wxDefaultPosition, wxSize(FromDIP(50), -1),
                              wxTE_PROCESS_ENTER);
    add(m_height, a);
    m_heightUnit = new wxChoice(this, ID_HEIGHT_UNIT, wxDefaultPosition, wxSize(FromDIP(60), -1));
    add(m_heightUnit, a);
    separator();
    add(new wxStaticText(this, ID_APPLY_LABEL, _("Apply To:")), a);
    m_children = check(ID_CHILDREN, _("Children"));
    m_features = check(ID_FEATURES, _("Features"));
    // Not offered: the flag passes through as the record has it.
    m_scaleWidths = check(ID_SCALE_WIDTHS, _("Scale Widths"));
    m_scaleWidths->Hide();
    separator();
    m_selectByType = check(ID_SELECT_BY_TYPE, _("Select by Type"));
    m_itemOptions = new wxButton(this, ID_ITEM_OPTIONS, _("Item Options"), wxDefaultPosition, wxDefaultSize,
                                 wxBU_EXACTFIT);
    add(m_itemOptions, a);

    // Focus events do not travel up to the parent as command events do, so the handler is bound on
    // the fields themselves.
    m_angle->Bind(wxEVT_KILL_FOCUS, &CTransformToolbar::OnKillFocus, this);
    m_width->Bind(wxEVT_KILL_FOCUS, &CTransformToolbar::OnKillFocus, this);
    m_height->Bind(wxEVT_KILL_FOCUS, &CTransformToolbar::OnKillFocus, this);
    // A size up to the largest map's side in pixels, with two decimals in
    // the other units.
    for (wxTextCtrl* field : {m_width, m_height})
        AddFieldRange(*field, CDecimalRange{0.0, double(kMaxMapSizePx), wxS("%0.2f"), wxString()});
    m_angle->SetRange(0, int(kMaxAngle));
    m_angle->SetSuffix(wxString(L"\u00B0"));
    m_lock->SetToolTip(_("Lock Proportions"));
    for (wxChoice* choice : {m_widthUnit, m_heightUnit})
        for (const wchar_t* unit : kUnits)
            choice->Append(wxString(unit));

    Bind(wxEVT_TEXT, &CTransformToolbar::OnAngleText, this, ID_ROTATION);
    Bind(wxEVT_BUTTON, &CTransformToolbar::OnClearAngle, this, ID_CLEAR_ANGLE);
    Bind(wxEVT_TOGGLEBUTTON, &CTransformToolbar::OnLockProportions, this, ID_LOCK);
    Bind(wxEVT_TEXT, &CTransformToolbar::OnWidthText, this, ID_WIDTH);
    Bind(wxEVT_CHOICE, &CTransformToolbar::OnWidthUnit, this, ID_WIDTH_UNIT);
    Bind(wxEVT_TEXT, &CTransformToolbar::OnHeightText, this, ID_HEIGHT);
    Bind(wxEVT_CHOICE, &CTransformToolbar::OnHeightUnit, this, ID_HEIGHT_UNIT);
    // The range covers ID_CHILDREN, ID_FEATURES and ID_SCALE_WIDTHS, which must stay neighbours in
    // the enum. A check box with an id between them would land in OnSwitch too, whose default case
    // drops it.
    Bind(wxEVT_CHECKBOX, &CTransformToolbar::OnSwitch, this, ID_CHILDREN, ID_SCALE_WIDTHS);
    Bind(wxEVT_CHECKBOX, &CTransformToolbar::OnSelectByType, this, ID_SELECT_BY_TYPE);
    Bind(wxEVT_BUTTON, &CTransformToolbar::OnItemOptions, this, ID_ITEM_OPTIONS);
    UpdateControls();
}

// ---- the record and the selection state --------------------------------------------------------------------

void CTransformToolbar::SetSettings(const CSelectionToolSettings& record, bool hasSelection, int selectionKind,
                                    const wxString& worldUnit, double resolution, double worldUnitValue,
                                    double mapUnit)
{
    m_handOver.HasSelection = hasSelection;
    m_handOver.SelectionKind = selectionKind;
    m_handOver.Resolution = resolution;
    m_settings = record;
    ++m_setSettingsCount;
    // The base of the percent unit stays fixed until the next call. With a width of 200 handed
    // over, 50 % is 100 px, and typing 100 % afterwards gives 200 again, not 100.
    m_referenceWidth = record.Width;
    m_referenceHeight = record.Height;
    m_handOver.WorldUnitValue = worldUnitValue;
    m_handOver.MapUnit = mapUnit;
    m_handOver.WorldUnit = worldUnit;
    UpdateControls();
}

bool CTransformToolbar::HandOver(const CToolSettings& record, const ToolbarHandOver& handOver)
{
    const auto* fit = dynamic_cast<const CSelectionToolSettings*>(&record);
    // A record of another type gives a null pointer: the bar stays as it is, and false tells the
    // caller so.
    if (fit)
        SetSettings(*fit, handOver.HasSelection, handOver.SelectionKind, handOver.WorldUnit, handOver.Resolution,
                    handOver.WorldUnitValue, handOver.MapUnit);
    return fit != nullptr;
}

double CTransformToolbar::ToPixels(int unit, bool width, double value) const
{
    // The percent unit is handled here because it needs the side's own reference, which
    // MapUnitToPixels does not get: 150 % of a reference width of 200 is 300 px.
    if (unit == CSelectionToolSettings::kUnitPercent)
        return value * (width ? m_referenceWidth : m_referenceHeight) / 100.0;
    return MapUnitToPixels(unit, value, {m_handOver.Resolution, m_handOver.WorldUnitValue, m_handOver.MapUnit});
}

double CTransformToolbar::FromPixels(int unit, bool width, double pixels) const
{
    if (unit == CSelectionToolSettings::kUnitPercent) {
        // 100 % of no size: no size to show.
        const double reference = width ? m_referenceWidth : m_referenceHeight;
        const double percent = reference == 0.0 ? 0.0 : pixels * 100.0 / reference;
        return std::isfinite(percent) ? percent : 0.0;
    }
    return PixelsToMapUnit(unit, pixels, {m_handOver.Resolution, m_handOver.WorldUnitValue, m_handOver.MapUnit});
}

wxString CTransformToolbar::FormatSize(int unit, bool width, double pixels) const
{
    const double shown = FromPixels(unit, width, pixels);
    // Pixels are cut, not rounded: 199.9 shows as 199. Adding 0.0 turns a negative zero into a
    // plain one, which would otherwise print as -0. OnSizeText compares against this text, so a
    // field showing 199 does not change a held 199.9.
    if (unit == CSelectionToolSettings::kUnitPixels)
        return wxString::Format(wxS("%.0f"), std::trunc(shown) + 0.0);
    return wxString::Format(wxS("%0.2f"), shown);
}

void CTransformToolbar::ShowSize(wxTextCtrl* field, int unit, bool width, double pixels)
{
    // Decided on the converted value, not on the pixels: with the percent unit and a reference of
    // 0, even 300 px gives 0, and the field is emptied and disabled.
    if (FromPixels(unit, width, pixels) > 0.0) {
        field->ChangeValue(FormatSize(unit, width, pixels));
        field->Enable();
    } else {
        field->ChangeValue(wxEmptyString);
        field->Disable();
    }
}

void CTransformToolbar::UpdateControls()
{
    // Setting these wx controls from code raises no event, so a record shown is not posted back.
    // The lock is set from the record on each run, which also undoes the press shown for an
    // earlier kind 1 selection.
    m_lock->SetValue(m_settings.LockProportions);
    m_children->SetValue(m_settings.ApplyToChildren);
    m_features->SetValue(m_settings.ApplyToFeatures);
    m_scaleWidths->SetValue(m_settings.ScaleWidths);
    m_selectByType->SetValue(m_settings.GetSelectByType());
    m_itemOptions->Enable(m_settings.GetSelectByType());
    m_angle->ChangeValue(FormatAngle(m_settings.Rotation));
    m_widthUnit->SetSelection(m_settings.WidthUnit >= 0 && m_settings.WidthUnit < 6 ? m_settings.WidthUnit
                                                                                    : wxNOT_FOUND);
    m_heightUnit->SetSelection(m_settings.HeightUnit >= 0 && m_settings.HeightUnit < 6 ? m_settings.HeightUnit
                                                                                       : wxNOT_FOUND);
    const int kind = m_handOver.SelectionKind;
    if (!m_handOver.HasSelection || kind == 2) {
        m_width->ChangeValue(wxEmptyString);
        m_height->ChangeValue(wxEmptyString);
        for (wxWindow* control : {static_cast<wxWindow*>(m_lock), static_cast<wxWindow*>(m_width),
                                  static_cast<wxWindow*>(m_height), static_cast<wxWindow*>(m_widthUnit),
                                  static_cast<wxWindow*>(m_heightUnit)})
            control->Disable();
    } else {
        if (kind == 1) {
            // Only in proportion: shown locked whatever the record says.
            m_lock->SetValue(true);
            // The record's LockProportions is not touched, so OnSizeText tests for kind 1 itself.
            m_lock->Disable();
        } else {
            m_lock->Enable();
        }
        ShowSize(m_width, m_settings.WidthUnit, true, m_settings.Width);
        ShowSize(m_height, m_settings.HeightUnit, false, m_settings.Height);
        m_widthUnit->Enable();
        m_heightUnit->Enable();
    }
    // Depends on the selection alone: a kind 2 selection cannot be resized here but can still be
    // turned.
    m_angle->Enable(m_handOver.HasSelection);
    m_clearAngle->Enable(m_handOver.HasSelection);
    Layout();
    if (GetSizer())
        GetSizer()->Fit(this);
}

// ---- images and theme --------------------------------------------------------------------------------------

void CTransformToolbar::SetIconSize(int size)
{
    // Size and colour come in separate calls, and each call loads the image again from both
    // values.
    m_iconSize = size;
    LoadLockBitmap();
    ApplyLockBitmap();
}

void CTransformToolbar::SetAppColor(int color)
{
    m_appColor = color;
    LoadLockBitmap();
    ApplyLockBitmap();
}

void CTransformToolbar::LoadLockBitmap()
{
    LoadToolbarBitmap(wxS("Lock"), m_appColor, m_iconSize, m_lockBitmap);
}

void CTransformToolbar::ApplyLockBitmap()
{
    if (m_lockBitmap.IsOk()) {
        m_lock->SetBitmapLabel(m_lockBitmap);
        m_lock->SetBitmapPosition(wxLEFT);
        m_lock->SetBitmapDisabled(m_lockBitmap.ConvertToDisabled(255));
    }
    m_lock->SetSize(m_lock->GetBestSize());
    if (GetSizer())
        GetSizer()->Fit(this);
    Refresh();
}

void CTransformToolbar::SetAppTheme(int theme)
{
    m_theme = theme;
    ColourToolbar(*this, theme);
}

// ---- handing the settings over -----------------------------------------------------------------------------

void CTransformToolbar::SetNotifyTimer(std::unique_ptr<CPanelChangeTimer> timer)
{
    // A wait of the old timer is not carried over to the new one. The new timer must not be null,
    // as it is used without a test.
    m_timer->Stop();
    m_timer = std::move(timer);
}

void CTransformToolbar::RequestNotify(bool delayed)
{
    // Each request restarts the wait: delayed requests at 0, 200 and 400 ms give one post at 900
    // ms. An immediate post may drop a running wait without loss, because the whole record goes
    // out and already holds the waiting change.
    m_timer->Stop();
    if (delayed)
        m_timer->Start(kNotifyDelay);
    else
        NotifySettingsChanged();
}

void CTransformToolbar::OnNotifyTimer()
{
    NotifySettingsChanged();
}

void CTransformToolbar::OnTimerEvent(wxTimerEvent&)
{
    NotifySettingsChanged();
}

void CTransformToolbar::NotifySettingsChanged()
{
    m_timer->Stop();
    // The event is built while ClearAngle may still be set; resetting the flag before this would
    // lose the request.
    PostEventToMainFrame(CToolSettingsEvent(ToolSettingsChangedEvent, m_settings, TOOL_TRANSFORM));
    // A one-shot request: the next angle is a turn again.
    m_settings.ClearAngle = false;
}

// ---- the angle ---------------------------------------------------------------------------------------------

void CTransformToolbar::OnAngleText(wxCommandEvent&)
{
    // An empty or out-of-range text is passed over without a message, since the user may still be
    // typing; ValidateAngle deals with it when the focus leaves. Typing 450 over an angle of 10
    // takes 4 and 45, passes over 450, and ends there at 360.
    const wxString text = m_angle->GetValue();
    const double v = ParseFieldDecimal(text);
    // Typed digit by digit or dragged along the slider, an angle goes out
    // once it has stayed: one turn and one undo step, not one per key.
    if (std::fabs(m_settings.Rotation - v) > kAngleTolerance && !text.empty() && v >= 0.0 && v <= kMaxAngle) {
        m_settings.Rotation = v;
        RequestNotify(true);
    }
}

void CTransformToolbar::ValidateAngle()
{
    const wxString text = m_angle->GetValue();
    double v = ParseFieldDecimal(text);
    // An angle OnAngleText has taken equals Rotation by now, so the field is just rewritten with
    // two decimals and the wait runs on. An emptied field gets the held angle back.
    if (std::fabs(m_settings.Rotation - v) > kAngleTolerance && !text.empty()) {
        if (v < 0.0 || v > kMaxAngle) {
            wxMessageBox(RangeMessage(wxString::Format(wxString(L"%d\u00B0"), 0),
                                      wxString::Format(wxString(L"%d\u00B0"), int(kMaxAngle))),
                         kMessageCaption, wxOK | wxICON_ERROR);
            v = std::clamp(v, 0.0, kMaxAngle);
        }
        m_settings.Rotation = v;
        m_angle->ChangeValue(FormatAngle(v));
        RequestNotify(false);
    } else {
        m_angle->ChangeValue(FormatAngle(m_settings.Rotation));
    }
}

void CTransformToolbar::OnClearAngle(wxCommandEvent&)
{
    wxMessageDialog question(nullptr,
                             _("Clearing the angle will make the current item rotation the new 0. Are you sure "
                               "you want to clear the angle?"),
                             kMessageCaption, wxYES_NO | wxICON_QUESTION);
    if (question.ShowModal() != wxID_YES)
        return;
    // ChangeValue keeps OnAngleText out of this: it would take the 0 as an ordinary turn back to
    // 0.
    m_angle->ChangeValue(FormatAngle(0.0));
    // An angle of 0 has nothing to clear.
    if (std::fabs(m_settings.Rotation) <= kAngleTolerance)
        return;
    // The flag and the angle of 0 go out in the same record; without the flag the change would
    // read as a turn back to 0.
    m_settings.ClearAngle = true;
    m_settings.Rotation = 0.0;
    RequestNotify(false);
}

// ---- the size ----------------------------------------------------------------------------------------------

void CTransformToolbar::OnSizeText(bool width)
{
    wxTextCtrl* field = width ? m_width : m_height;
    const int unit = width ? m_settings.WidthUnit : m_settings.HeightUnit;
    double& size = width ? m_settings.Width : m_settings.Height;
    const wxString text = field->GetValue();
    // The size shown already is the size held: its rounding changes nothing.
    if (text == FormatSize(unit, width, size))
        return;
    // Not finite or no number: 0, which is not taken.
    const double p = ToPixels(unit, width, ParseFieldDecimal(text));
    // The limits are in map pixels, whatever the unit. Typing 250 in px passes over 2, then takes
    // 25 and 250. The field itself is left alone here, as correcting it would disturb the typing;
    // ValidateSize does that later.
    if (!std::isfinite(p) || p == size || p < kMinSize || p > kMaxSize)
        return;
    if ((m_settings.LockProportions || m_handOver.SelectionKind == 1) && size > 0.0) {
        double& other = width ? m_settings.Height : m_settings.Width;
        wxTextCtrl* otherField = width ? m_height : m_width;
        const int otherUnit = width ? m_settings.HeightUnit : m_settings.WidthUnit;
        // Uses the old size, so size must be set after this. At 200 x 100 a typed width of 300
        // makes the height 100 / 200 * 300 = 150.
        other = other / size * p;
        if (otherField->GetValue() != FormatSize(otherUnit, !width, other))
            ShowSize(otherField, otherUnit, !width, other);
    }
    size = p;
    RequestNotify(true);
}

void CTransformToolbar::ValidateSize(bool width)
{
    wxTextCtrl* field = width ? m_width : m_height;
    const int unit = width ? m_settings.WidthUnit : m_settings.HeightUnit;
    double& size = width ? m_settings.Width : m_settings.Height;
    const wxString text = field->GetValue();
    // A disabled field may be empty without having been edited; read as 0, it would set the size
    // to kMinSize.
    if (!field->IsEnabled() || text == FormatSize(unit, width, size))
        return;
    const double p = ToPixels(unit, width, ParseFieldDecimal(text));
    // The same size in another spelling, such as 300.0 for 300, is left as typed and not posted.
    if (p == size)
        return;
    // Here the value is forced into the range instead of being passed over: 5 px becomes 10,
    // 2000000 px becomes 1000000, and an emptied field, read as 0, becomes 10.
    size = std::isfinite(p) ? std::clamp(p, kMinSize, kMaxSize) : kMinSize;
    field->ChangeValue(FormatSize(unit, width, size));
    RequestNotify(false);
}

void CTransformToolbar::OnSizeUnit(bool width)
{
    wxChoice* choice = width ? m_widthUnit : m_heightUnit;
    int& unit = width ? m_settings.WidthUnit : m_settings.HeightUnit;
    if (choice->GetSelection() == wxNOT_FOUND)
        return;
    unit = choice->GetSelection();
    // Only the display changes: the size stays as it is, so that the
    // selection is not resized by the rounding of the new unit.
    ShowSize(width ? m_width : m_height, unit, width, width ? m_settings.Width : m_settings.Height);
    RequestNotify(false);
}

void CTransformToolbar::OnWidthText(wxCommandEvent&)
{
    OnSizeText(true);
}

void CTransformToolbar::OnHeightText(wxCommandEvent&)
{
    OnSizeText(false);
}

void CTransformToolbar::OnWidthUnit(wxCommandEvent&)
{
    OnSizeUnit(true);
}

void CTransformToolbar::OnHeightUnit(wxCommandEvent&)
{
    OnSizeUnit(false);
}

void CTransformToolbar::OnKillFocus(wxFocusEvent& event)
{
    if (event.GetEventObject() == m_width)
        ValidateSize(true);
    else if (event.GetEventObject() == m_height)
        ValidateSize(false);
    else if (event.GetEventObject() == m_angle)
        ValidateAngle();
    event.Skip();
}

// ---- the switches ------------------------------------------------------------------------------------------

void CTransformToolbar::OnLockProportions(wxCommandEvent&)
{
    // The held sizes stay as they are; the lock takes effect with the next size typed. For kind 1
    // the button is disabled, so the press shown there does not reach the record.
    m_settings.LockProportions = m_lock->GetValue();
    RequestNotify(false);
}

void CTransformToolbar::OnSwitch(wxCommandEvent& event)
{
    switch (event.GetId()) {
    case ID_CHILDREN:
        m_settings.ApplyToChildren = m_children->GetValue();
        break;
    case ID_FEATURES:
        m_settings.ApplyToFeatures = m_features->GetValue();
        break;
    case ID_SCALE_WIDTHS:
        m_settings.ScaleWidths = m_scaleWidths->GetValue();
        break;
    default:
        return;
    }
    RequestNotify(false);
}

void CTransformToolbar::OnSelectByType(wxCommandEvent&)
{
    m_settings.SetSelectByType(m_selectByType->GetValue());
    m_itemOptions->Enable(m_settings.GetSelectByType());
    RequestNotify(false);
}

void CTransformToolbar::OnItemOptions(wxCommandEvent&)
{
    // The dialog edits a copy of the filter, so a false result leaves the record as it was and
    // posts nothing.
    uint64_t filter = m_settings.GetTypeFilter();
    if (!EditTypeFilterWithDialog(m_theme, filter))
        return;
    m_settings.SetTypeFilter(filter);
    RequestNotify(false);
}
