/*
 * Lets the user edit a map projection's type, width, angle window, grid lines and angle labels
 * beside a live preview, with m_settings as the one state behind it all. UpdateControls writes the
 * settings into the controls; the edit handlers take a typed value back only if it fits the other
 * settings, and then refresh the preview. What typing left unfit is corrected when the field loses
 * the focus, and OnOK reads the width and angle fields once more and checks them together before
 * it ends the dialog. SetMapSize has to come before the dialog is initialised, because the width
 * range, the size text and the preview are set up from it.
 */
#include "ui/ProjectionDlg.h"

#include "map/MapSettings.h"
#include "ui/FieldWidth.h"
#include "ui/LineStyleCombo.h"
#include "ui/NumericField.h"
#include "ui/ProjectionPreviewStatic.h"
#include "ui/SmallDialog.h"
#include "ui/wxColourPickerInvalidCtrl.h"
#include "ui/wxComboSlider.h"
#include "ui/wxFontChoice.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/clrpicker.h>
#include <wx/combobox.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <limits>

namespace {

// The index is the ProjectionType value, so the order must stay: UpdateControls tests for 2, 5 and
// 6 by number. wxTRANSLATE only marks the texts for the catalogue; GetProjectionName looks up the
// translation at run time.
const char* const kProjectionNames[CProjectionDlg::kTypeCount] = {
    wxTRANSLATE("Equirectangular"),
    wxTRANSLATE("Mercator - Cylindrical"),
    wxTRANSLATE("Mercator - Transverse"),
    wxTRANSLATE("Robinson"),
    wxTRANSLATE("Winkel Tripel"),
    wxTRANSLATE("Azimuthal Equidistant - North Pole"),
    wxTRANSLATE("Azimuthal Equidistant - South Pole"),
};

const wxString kCaption = wxS("Quillmere");
// Shows 45 as 45°. ReadAngle takes the number back out of such a text.
const wxString kDegrees = wxS("%d\u00B0");
// The globe's latitudes and longitudes, either way.
constexpr int kMaxLatitude = 90;
constexpr int kMaxLongitude = 180;

// Asks the dialog, once it is on screen, to show its values again.
wxDEFINE_EVENT(ProjectionDlgUpdateEvent, wxCommandEvent);

// Packs a colour as ARGB with alpha forced to 255, since opacity is a setting of its own. Red 255,
// green 128, blue 0 gives 0xFFFF8000.
uint32_t OpaqueColour(const wxColour& colour)
{
    return 0xFF000000u + uint32_t(colour.Red()) * 65536u + uint32_t(colour.Green()) * 256u + uint32_t(colour.Blue());
}

// The way back from OpaqueColour; the alpha byte is dropped.
wxColour ColourOf(uint32_t argb)
{
    return wxColour((argb >> 16) & 0xFF, (argb >> 8) & 0xFF, argb & 0xFF);
}

// An angle field's number; the window tests compare in 64 bits, so a
// bound plus twice an interval never wraps.
int64_t ReadAngle(const wxTextCtrl* field)
{
    return ParseFieldNumber(field->GetValue());
}

// Narrows to the settings' 32 bits by clamping instead of wrapping: 3000000000 becomes 2147483647.
// The corrected bounds need this, as a bound plus twice an interval can leave the 32-bit range.
int32_t Stored(int64_t value)
{
    return int32_t(std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

// The largest latitude interval allowed, so that two intervals fit between the bounds. The
// subtraction is done in 64 bits and the division drops the remainder: top 45 and bottom 0 give
// 22.
int64_t HalfLatitudeWindow(const CProjectionSettings& s)
{
    return (int64_t(s.LatTop) - s.LatBottom) / 2;
}

int64_t HalfLongitudeWindow(const CProjectionSettings& s)
{
    return (int64_t(s.LongRight) - s.LongLeft) / 2;
}

// What a typed angle must meet to be taken while typing.
bool LatTopFits(int64_t v, const CProjectionSettings& s)
{
    // The comparison with the opposite bound is strict, so a window taken while typing is neither
    // empty nor upside down. With bottom 10, the 9 typed on the way to 90 is not taken, and the
    // setting waits for the 90.
    return v > s.LatBottom && v >= -kMaxLatitude && v <= kMaxLatitude;
}
bool LatBottomFits(int64_t v, const CProjectionSettings& s)
{
    return v < s.LatTop && v >= -kMaxLatitude && v <= kMaxLatitude;
}
bool LatIntervalFits(int64_t v, const CProjectionSettings& s)
{
    // The upper limit moves with the bounds: from -15 to 45 an interval of 30 is taken and 31 is
    // not.
    return v > 0 && v <= HalfLatitudeWindow(s);
}
bool LongLeftFits(int64_t v, const CProjectionSettings& s)
{
    return v < s.LongRight && v >= -kMaxLongitude && v <= kMaxLongitude;
}
bool LongRightFits(int64_t v, const CProjectionSettings& s)
{
    return v > s.LongLeft && v >= -kMaxLongitude && v <= kMaxLongitude;
}
bool LongIntervalFits(int64_t v, const CProjectionSettings& s)
{
    return v > 0 && v <= HalfLongitudeWindow(s);
}

// What a field that loses the focus with a new angle v keeps. A bound
// taken from the opposite one is not held to the globe: the OK check
// reports it.
int64_t LatTopCorrected(int64_t v, const CProjectionSettings& s)
{
    // A top above the bottom is only capped at 90. One at or below it is replaced by the bottom
    // plus two intervals, which leaves room for the interval: with bottom 40 and interval 10, a
    // typed 30 becomes 60.
    return v > s.LatBottom ? std::min<int64_t>(v, kMaxLatitude) : s.LatBottom + 2 * int64_t(s.LatInterval);
}
int64_t LatBottomCorrected(int64_t v, const CProjectionSettings& s)
{
    // The globe's limit is tested first, so -95 becomes -90 whatever the top is. A bottom at or
    // above the top is moved two intervals below it: with top 60 and interval 10, a typed 70
    // becomes 40.
    if (v < -kMaxLatitude)
        return -kMaxLatitude;
    return v >= s.LatTop ? s.LatTop - 2 * int64_t(s.LatInterval) : v;
}
int64_t LatIntervalCorrected(int64_t v, const CProjectionSettings& s)
{
    // In a window from -15 to 45 a typed 50 becomes 30, and a typed 0 becomes 1.
    return v <= 0 ? 1 : std::min(v, HalfLatitudeWindow(s));
}
int64_t LongLeftCorrected(int64_t v, const CProjectionSettings& s)
{
    // Same order as for the bottom latitude: -200 becomes -180 at once, while 100 against a right
    // bound of 90 and an interval of 15 becomes 60.
    if (v < -kMaxLongitude)
        return -kMaxLongitude;
    return v >= s.LongRight ? s.LongRight - 2 * int64_t(s.LongInterval) : v;
}
int64_t LongRightCorrected(int64_t v, const CProjectionSettings& s)
{
    // Mirrors the top latitude: 200 is capped at 180, while -20 against a left bound of 0 and an
    // interval of 15 becomes 30.
    return v > s.LongLeft ? std::min<int64_t>(v, kMaxLongitude) : s.LongLeft + 2 * int64_t(s.LongInterval);
}
int64_t LongIntervalCorrected(int64_t v, const CProjectionSettings& s)
{
    return v <= 0 ? 1 : std::min(v, HalfLongitudeWindow(s));
}

}  // namespace

// clang-format off
wxBEGIN_EVENT_TABLE(CProjectionDlg, wxDialog)
    EVT_COMMAND(wxID_ANY, ProjectionDlgUpdateEvent, CProjectionDlg::OnProjectionDlgUpdate)
    EVT_INIT_DIALOG(CProjectionDlg::OnInitDialog)
    EVT_CHOICE(ID_PROJECTION_TYPE, CProjectionDlg::OnTypeChoice)
    EVT_TEXT(ID_PROJECTION_WIDTH, CProjectionDlg::OnWidthText)
    EVT_TEXT(ID_PROJECTION_LAT_TOP, CProjectionDlg::OnLatTopText)
    EVT_TEXT(ID_PROJECTION_LAT_BOTTOM, CProjectionDlg::OnLatBottomText)
    EVT_TEXT(ID_PROJECTION_LAT_INTERVAL, CProjectionDlg::OnLatIntervalText)
    EVT_TEXT(ID_PROJECTION_LONG_LEFT, CProjectionDlg::OnLongLeftText)
    EVT_TEXT(ID_PROJECTION_LONG_RIGHT, CProjectionDlg::OnLongRightText)
    EVT_TEXT(ID_PROJECTION_LONG_INTERVAL, CProjectionDlg::OnLongIntervalText)
    EVT_TEXT(ID_PROJECTION_LINE_WIDTH, CProjectionDlg::OnLineWidthText)
    EVT_COMBOBOX(ID_PROJECTION_LINE_STYLE, CProjectionDlg::OnLineStyleCombo)
    EVT_COLOURPICKER_CHANGED(ID_PROJECTION_LINE_COLOR, CProjectionDlg::OnLineColourChanged)
    EVT_TEXT(ID_PROJECTION_LINE_OPACITY, CProjectionDlg::OnLineOpacityText)
    EVT_CHECKBOX(ID_PROJECTION_LABEL_SHOW, CProjectionDlg::OnShowLabelCheck)
    EVT_COMBOBOX(ID_PROJECTION_LABEL_FONT, CProjectionDlg::OnFontChoice)
    EVT_COMBOBOX(ID_PROJECTION_LABEL_SIZE, CProjectionDlg::OnSizeCombo)
    EVT_TEXT(ID_PROJECTION_LABEL_SIZE, CProjectionDlg::OnSizeText)
    EVT_COLOURPICKER_CHANGED(ID_PROJECTION_LABEL_COLOR, CProjectionDlg::OnLabelColourChanged)
    EVT_TEXT(ID_PROJECTION_LABEL_OPACITY, CProjectionDlg::OnLabelOpacityText)
    EVT_BUTTON(ID_PROJECTION_OK, CProjectionDlg::OnOK)
wxEND_EVENT_TABLE()
// clang-format on

CProjectionDlg::CProjectionDlg(int appTheme, int appColor, wxWindow* parent, wxWindowID id,
                               const wxString& caption, const wxPoint& pos, const wxSize& size, long style)
    : m_appTheme(appTheme), m_appColor(appColor)
{
    // The theme members are set in the initialiser list because CreateControls, which runs from
    // inside Create, hands them to the colour pickers.
    Create(parent, id, caption, pos, size, style);
}

CProjectionDlg::~CProjectionDlg() = default;

bool CProjectionDlg::Create(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                            const wxSize& size, long style)
{
    // CreateControls goes in as a callback, since it makes children of this dialog and must run at
    // the point in the creation that CreateSmallDialog chooses.
    return CreateSmallDialog(*this, parent, id, caption, pos, size, style, [this] { CreateControls(); });
}

wxString CProjectionDlg::GetProjectionName(int type)
{
    // A type outside the table gives an empty string instead of reading past its end.
    return type >= 0 && type < kTypeCount ? wxGetTranslation(kProjectionNames[type]) : wxString();
}

// Builds the whole layout and stores the controls in members. The settings and the map size are
// not used yet: ranges, list entries and values come in OnInitDialog.
void CProjectionDlg::CreateControls()
{
    const long centred = wxALIGN_CENTER_VERTICAL | wxALL;
    auto label = [&](wxWindow* parent, const wxString& text) {
        return new wxStaticText(parent, wxID_STATIC, text);
    };
    // Each slider at least as wide as the longest value it shows.
    auto slider = [&](wxWindow* parent, int id, int width, const wxString& longest) {
        auto* field = new wxComboSlider(parent, id, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                                        wxTE_PROCESS_ENTER);
        // Fitted to the longest text first, then raised to the given width if that is larger; the
        // -1 leaves the height to the control.
        FitFieldToText(*field, WidestDigits(*field, longest));
        if (field->GetMinSize().x < FromDIP(width))
            field->SetMinSize(wxSize(FromDIP(width), -1));
        return field;
    };
    auto angle = [&](wxWindow* parent, int id) {
        return new wxTextCtrl(parent, id, wxEmptyString, wxDefaultPosition, FromDIP(wxSize(55, -1)));
    };
    auto picker = [&](wxWindow* parent, int id) {
        return new wxColourPickerInvalidCtrl(m_appTheme, m_appColor, parent, id, wxColour(), wxDefaultPosition,
                                             FromDIP(wxSize(55, 26)));
    };
    // Fills one grid cell. In the five-column grids it is the gap between two label and field
    // pairs, and without it the cells after it would move one column to the left.
    auto spacer = [](wxFlexGridSizer* grid) {
        grid->Add(5, 5, 0, wxALIGN_CENTER_VERTICAL | wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    };
    auto group = [](wxWindow* parent, const wxString& title) {
        return new wxStaticBoxSizer(new wxStaticBox(parent, wxID_ANY, title), wxVERTICAL);
    };

    auto* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);
    auto* columns = new wxBoxSizer(wxHORIZONTAL);
    top->Add(columns, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    auto* left = new wxBoxSizer(wxVERTICAL);
    columns->Add(left, 0, wxEXPAND | wxALL, 5);

    // Current Map Size
    wxStaticBoxSizer* sizeBox = group(this, _("Current Map Size"));
    left->Add(sizeBox, 0, wxEXPAND | wxALL, 5);
    // The text only holds the place; OnInitDialog puts the map's size there.
    m_mapSize = new wxStaticText(sizeBox->GetStaticBox(), ID_PROJECTION_MAP_SIZE, _("Static text"));
    sizeBox->Add(m_mapSize, 0, wxALL, 5);

    // Projection Setup, with the latitude and longitude windows inside it
    wxStaticBoxSizer* setupBox = group(this, _("Projection Setup"));
    left->Add(setupBox, 0, wxEXPAND | wxALL, 5);
    // Controls inside a group are made as children of its static box, not of the dialog.
    wxWindow* setup = setupBox->GetStaticBox();
    auto* setupGrid = new wxFlexGridSizer(2, 0, 0);
    setupBox->Add(setupGrid, 0, wxALL, 5);
    setupGrid->Add(label(setup, _("Type")), 0, centred, 5);
    m_type = new wxChoice(setup, ID_PROJECTION_TYPE);
    setupGrid->Add(m_type, 0, centred, 5);
    setupGrid->Add(label(setup, _("Width")), 0, centred, 5);
    // Wide enough for the largest map, because this map's width is applied only in OnInitDialog.
    m_width = slider(setup, ID_PROJECTION_WIDTH, 65, wxString::Format(wxS("%d px"), kMaxMapSizePx));
    setupGrid->Add(m_width, 0, centred, 5);
    auto* windows = new wxBoxSizer(wxHORIZONTAL);
    setupBox->Add(windows, 0, wxALL, 5);
    // The bounds of a window lie within -bound and bound, its interval
    // within 1 and bound.
    auto window = [&](const wxString& title, const wxString (&names)[3], const int (&ids)[3], wxTextCtrl** fields[3],
                      int bound) {
        wxStaticBoxSizer* box = group(setup, title);
        windows->Add(box, 0, centred, 5);
        auto* grid = new wxFlexGridSizer(2, 0, 0);
        box->Add(grid, 0, wxEXPAND | wxALL, 5);
        // Both windows have their two bounds first and the interval third, which is why i == 2
        // selects the range starting at 1.
        for (int i = 0; i < 3; ++i) {
            grid->Add(label(box->GetStaticBox(), names[i]), 0, centred, 5);
            *fields[i] = angle(box->GetStaticBox(), ids[i]);
            AddFieldRange(**fields[i], CNumberRange{i == 2 ? 1 : -bound, bound, kDegrees, kCaption});
            grid->Add(*fields[i], 0, centred, 5);
        }
    };
    {
        const wxString names[3] = {_("Top"), _("Bottom"), _("Interval")};
        const int ids[3] = {ID_PROJECTION_LAT_TOP, ID_PROJECTION_LAT_BOTTOM, ID_PROJECTION_LAT_INTERVAL};
        // Addresses of the members, so that the shared lambda can store each new field where the
        // handlers look for it.
        wxTextCtrl** fields[3] = {&m_latTop, &m_latBottom, &m_latInterval};
        window(_("Latitude"), names, ids, fields, kMaxLatitude);
    }
    {
        const wxString names[3] = {_("Left"), _("Right"), _("Interval")};
        const int ids[3] = {ID_PROJECTION_LONG_LEFT, ID_PROJECTION_LONG_RIGHT, ID_PROJECTION_LONG_INTERVAL};
        wxTextCtrl** fields[3] = {&m_longLeft, &m_longRight, &m_longInterval};
        window(_("Longitude"), names, ids, fields, kMaxLongitude);
    }

    // Line Setup
    wxStaticBoxSizer* lineBox = group(this, _("Line Setup"));
    left->Add(lineBox, 0, wxEXPAND | wxALL, 5);
    wxWindow* line = lineBox->GetStaticBox();
    // Five columns: label, field, gap, label, field. The order of the Add calls alone decides
    // where a control lands.
    auto* lineGrid = new wxFlexGridSizer(5, 0, 0);
    lineBox->Add(lineGrid, 0, wxALL, 5);
    lineGrid->Add(label(line, _("Width")), 0, centred, 5);
    m_lineWidth = slider(line, ID_PROJECTION_LINE_WIDTH, 70, wxS("10 px"));
    lineGrid->Add(m_lineWidth, 0, centred, 5);
    spacer(lineGrid);
    lineGrid->Add(label(line, _("Style")), 0, centred, 5);
    m_lineStyle = new CLineStyleCombo(line, ID_PROJECTION_LINE_STYLE);
    lineGrid->Add(m_lineStyle, 0, centred, 5);
    lineGrid->Add(label(line, _("Color")), 0, centred, 5);
    m_lineColour = picker(line, ID_PROJECTION_LINE_COLOR);
    lineGrid->Add(m_lineColour, 0, centred, 5);
    spacer(lineGrid);
    lineGrid->Add(label(line, _("Opacity")), 0, centred, 5);
    m_lineOpacity = slider(line, ID_PROJECTION_LINE_OPACITY, 70, wxS("100%"));
    lineGrid->Add(m_lineOpacity, 0, centred, 5);

    // Angle Label
    wxStaticBoxSizer* labelBox = group(this, _("Angle Label"));
    left->Add(labelBox, 0, wxEXPAND | wxALL, 5);
    wxWindow* labels = labelBox->GetStaticBox();
    m_showLabel = new wxCheckBox(labels, ID_PROJECTION_LABEL_SHOW, _("Show"));
    m_showLabel->SetValue(false);
    labelBox->Add(m_showLabel, 0, 0, 0);
    auto* labelGrid = new wxFlexGridSizer(5, 0, 0);
    labelBox->Add(labelGrid, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    // The labels of this group are kept in members because UpdateControls greys them together with
    // their fields.
    m_fontLabel = label(labels, _("Font"));
    labelGrid->Add(m_fontLabel, 0, centred, 5);
    m_font = new wxFontChoice(labels, ID_PROJECTION_LABEL_FONT);
    labelGrid->Add(m_font, 0, centred, 5);
    spacer(labelGrid);
    m_sizeLabel = label(labels, _("Size"));
    labelGrid->Add(m_sizeLabel, 0, centred, 5);
    // The user may pick a size or type one, so the event table has a handler for the selection and
    // one for the text.
    m_size = new wxComboBox(labels, ID_PROJECTION_LABEL_SIZE, wxEmptyString, wxDefaultPosition,
                            FromDIP(wxSize(55, -1)), 0, nullptr, wxCB_DROPDOWN);
    // The same 6 to 1000 is tested in OnSizeText; the two have to change together.
    AddFieldRange(*m_size, CNumberRange{6, 1000, wxS("%d"), kCaption});
    labelGrid->Add(m_size, 0, centred, 5);
    m_labelColourLabel = label(labels, _("Color"));
    labelGrid->Add(m_labelColourLabel, 0, centred, 5);
    m_labelColour = picker(labels, ID_PROJECTION_LABEL_COLOR);
    labelGrid->Add(m_labelColour, 0, centred, 5);
    spacer(labelGrid);
    m_labelOpacityLabel = label(labels, _("Opacity"));
    labelGrid->Add(m_labelOpacityLabel, 0, centred, 5);
    m_labelOpacity = slider(labels, ID_PROJECTION_LABEL_OPACITY, 70, wxS("100%"));
    labelGrid->Add(m_labelOpacity, 0, centred, 5);

    // The preview and the buttons
    auto* right = new wxBoxSizer(wxVERTICAL);
    columns->Add(right, 0, wxEXPAND | wxALL, 5);
    // Position and size are in dialog units, so the preview grows with the dialog's font.
    m_preview = new CProjectionPreviewStatic(this, ID_PROJECTION_PREVIEW, ConvertDialogToPixels(wxPoint(233, 14)),
                                             ConvertDialogToPixels(wxSize(270, 249)), 0);
    right->Add(m_preview, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, ConvertDialogToPixels(wxSize(3, 0)).x);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    right->Add(buttons, 0, wxALIGN_RIGHT | wxALL, 5);
    buttons->Add(new wxButton(this, ID_PROJECTION_OK, _("OK")), 0, centred, 5);
    // The button has an id of its own, so the dialog must be told that it plays the part of
    // wxID_OK. OnOK still ends the dialog with wxID_OK, which is the result a caller tests for.
    SetAffirmativeId(ID_PROJECTION_OK);
    buttons->Add(new wxButton(this, wxID_CANCEL, _("Cancel")), 0, centred, 5);

    // Focus events do not travel up to the parent window, so an entry in the dialog's event table
    // would not see them; the handler is bound to each field instead. A new field that needs a
    // check goes into this list and into the switch in OnKillFocus.
    for (wxWindow* field : std::initializer_list<wxWindow*>{m_width, m_latTop, m_latBottom, m_latInterval,
                                                            m_longLeft, m_longRight, m_longInterval, m_lineWidth,
                                                            m_lineOpacity, m_labelOpacity, m_size})
        field->Bind(wxEVT_KILL_FOCUS, &CProjectionDlg::OnKillFocus, this);
    // Theme 0 keeps the system's colours.
    if (m_appTheme != 0)
        ApplyThemeColours(m_appTheme);
}

void CProjectionDlg::ApplyThemeColours(int theme)
{
    // The angle fields sit in boxes within a box: three levels take the
    // colours.
    ApplyThemeToLevels(*this, theme, 3);
}

void CProjectionDlg::SetMapSize(int width, int height)
{
    // Stored only. OnInitDialog reads both values, so a call after it changes neither the size
    // text nor the width slider's range.
    m_mapWidth = width;
    m_mapHeight = height;
}

// ---- filling the controls ------------------------------------------------------------------------

void CProjectionDlg::OnInitDialog(wxInitDialogEvent& event)
{
    // The lists and ranges are filled before UpdateControls runs, because it selects entries and
    // sets values in them.
    m_mapSize->SetLabel(_("Width: ") + wxString::Format(wxS("%d px      "), m_mapWidth) + _("Height: ") +
                        wxString::Format(wxS("%d px"), m_mapHeight));
    m_type->Clear();
    // Appended in index order, so that a selection is the ProjectionType value itself.
    for (int type = 0; type < kTypeCount; ++type)
        m_type->Append(GetProjectionName(type));
    // An entry's position is the LineStyle value. UpdateControls clamps to 0 to 4 to match these
    // five entries.
    m_lineStyle->Clear();
    for (const wchar_t* style : {L"_______", L"- - - -", L" . . . ", L"-.-.-.-", L"-..-..-"})
        m_lineStyle->Append(style);
    // A map narrower than the slider's start gives the slider its width
    // alone.
    m_width->SetRange(std::min(kSliderMinWidth, m_mapWidth), m_mapWidth);
    m_width->SetSuffix(wxS("px"));
    // These limits appear again in the text handlers and in OnKillFocus, and must agree with them.
    m_lineWidth->SetRange(1, 10);
    m_lineWidth->SetSuffix(wxS("px"));
    m_lineOpacity->SetRange(10, 100);
    m_lineOpacity->SetSuffix(wxS("%"));
    m_labelOpacity->SetRange(10, 100);
    m_labelOpacity->SetSuffix(wxS("%"));
    m_font->SetPopupMaxHeight(300);
    m_font->SetFaceEnumFlag(true);
    m_font->FillFaceNames();
    m_font->SetSelectedFace(m_settings.LabelFont.GetFace());
    m_size->Clear();
    m_size->Append(LabelFontSizeEntries());
    // The preview has the map's size before UpdateControls sends it the first settings.
    m_preview->SetMapSize(wxSize(m_mapWidth, m_mapHeight));
    UpdateControls();
    // The map size text is longer than the text the layout was made for.
    if (wxSizer* sizer = GetSizer()) {
        // Fits the dialog to its contents again and makes that its smallest size; it is centred
        // afterwards because its size may have changed.
        sizer->SetSizeHints(this);
        Centre();
    }
    // From here on OnKillFocus does its checks; focus changes during the setup are ignored.
    m_initialised = true;
    event.Skip();
    // Queued, not called, so the second UpdateControls runs only after this handler has returned
    // to the event loop. The queue takes over the event object and deletes it.
    wxQueueEvent(this, new wxCommandEvent(ProjectionDlgUpdateEvent, 0));
}

void CProjectionDlg::OnProjectionDlgUpdate(wxCommandEvent&)
{
    UpdateControls();
}

void CProjectionDlg::UpdateControls()
{
    // Each control is set from m_settings, so text that was typed but not taken is replaced.
    // Setting an angle field raises its text event, but the handler then finds the number equal to
    // the setting and stops, so there is no loop.
    const CProjectionSettings& s = m_settings;
    // The clamp affects only what is shown; a type out of range stays in the settings as it is.
    m_type->SetSelection(std::clamp(s.ProjectionType, 0, kTypeCount - 1));
    m_width->SetValue(wxString::Format(wxS("%d px"), s.Width));
    // The poles' projections have no window of their own, the transverse
    // Mercator no longitudes; the fields keep their values and OK still
    // checks them.
    const bool polar = s.ProjectionType == 5 || s.ProjectionType == 6;
    // Only the bounds are switched. The two interval fields stay enabled for all types.
    m_latTop->Enable(!polar);
    m_latBottom->Enable(!polar);
    m_longLeft->Enable(!polar && s.ProjectionType != 2);
    m_longRight->Enable(!polar && s.ProjectionType != 2);
    m_latTop->SetValue(wxString::Format(kDegrees, s.LatTop));
    m_latBottom->SetValue(wxString::Format(kDegrees, s.LatBottom));
    m_longLeft->SetValue(wxString::Format(kDegrees, s.LongLeft));
    m_longRight->SetValue(wxString::Format(kDegrees, s.LongRight));
    m_latInterval->SetValue(wxString::Format(kDegrees, s.LatInterval));
    m_longInterval->SetValue(wxString::Format(kDegrees, s.LongInterval));
    m_lineColour->SetColour(ColourOf(s.LineColor));
    m_lineStyle->SetSelection(std::clamp(s.LineStyle, 0, 4));
    m_lineWidth->SetValue(wxString::Format(wxS("%d px"), s.LineWidth));
    m_lineOpacity->SetValue(wxString::Format(wxS("%d%%"), s.LineOpacity));
    m_font->SetSelectedFace(s.LabelFont.GetFace());
    ShowLabelSize();
    m_labelOpacity->SetValue(wxString::Format(wxS("%d%%"), m_settings.LabelOpacity));
    m_labelColour->SetColour(ColourOf(m_settings.LabelFont.GetColor()));
    m_showLabel->SetValue(m_settings.ShowLabels);
    // The font controls and their labels follow the Show box as a group.
    for (wxWindow* control : std::initializer_list<wxWindow*>{m_font, m_size, m_labelOpacity, m_labelColour,
                                                              m_labelOpacityLabel, m_fontLabel, m_sizeLabel,
                                                              m_labelColourLabel})
        control->Enable(m_settings.ShowLabels);
    UpdatePreview();
}

void CProjectionDlg::ShowLabelSize()
{
    // Formatted without decimals, so 12.0 is looked up in the list as "12". A size that is not in
    // the list is written into the edit part instead.
    const wxString size = wxString::Format(wxS("%0.0f"), m_settings.LabelFont.GetSize());
    const int entry = m_size->FindString(size, true);
    if (entry != wxNOT_FOUND)
        m_size->SetSelection(entry);
    else
        m_size->SetValue(size);
}

void CProjectionDlg::UpdatePreview()
{
    // The preview is made near the end of CreateControls, so an event from an earlier control can
    // arrive while there is none.
    if (m_preview)
        m_preview->SetSettings(CProjectionSettings(m_settings));
}

// ---- the edit handlers ---------------------------------------------------------------------------

void CProjectionDlg::OnTypeChoice(wxCommandEvent&)
{
    // No selection is -1, which the clamp turns into type 0. UpdateControls is called, not just
    // UpdatePreview, because the type decides which bounds are enabled.
    m_settings.ProjectionType = std::clamp(m_type->GetSelection(), 0, kTypeCount - 1);
    UpdateControls();
}

void CProjectionDlg::OnWidthText(wxCommandEvent&)
{
    if (!m_width)
        return;
    const int v = ParseFieldNumber(m_width->GetValue());
    // An unfit width is left in the field without a message, as it may be half typed; CheckWidth
    // deals with it once the focus leaves. On a map 800 wide, 900 stays in the field while the
    // setting keeps its last fitting value.
    if (v == m_settings.Width || v < kMinWidth || v > m_mapWidth)
        return;
    m_settings.Width = v;
    UpdatePreview();
}

// Shared by the six angle fields. The setting is a reference into m_settings, and the test sees
// the settings as they were before the change, so a bound is judged against the current opposite
// one.
void CProjectionDlg::TakeAngle(wxTextCtrl* field, int32_t& setting,
                               bool (*fits)(int64_t value, const CProjectionSettings&))
{
    if (!field)
        return;
    const int64_t v = ReadAngle(field);
    // An equal number stops here, which also ends the text events raised by the dialog's own
    // SetValue calls.
    if (v == setting || !fits(v, m_settings))
        return;
    setting = Stored(v);
    UpdatePreview();
}

void CProjectionDlg::OnLatTopText(wxCommandEvent&)
{
    TakeAngle(m_latTop, m_settings.LatTop, LatTopFits);
}

void CProjectionDlg::OnLatBottomText(wxCommandEvent&)
{
    TakeAngle(m_latBottom, m_settings.LatBottom, LatBottomFits);
}

void CProjectionDlg::OnLatIntervalText(wxCommandEvent&)
{
    TakeAngle(m_latInterval, m_settings.LatInterval, LatIntervalFits);
}

void CProjectionDlg::OnLongLeftText(wxCommandEvent&)
{
    TakeAngle(m_longLeft, m_settings.LongLeft, LongLeftFits);
}

void CProjectionDlg::OnLongRightText(wxCommandEvent&)
{
    TakeAngle(m_longRight, m_settings.LongRight, LongRightFits);
}

void CProjectionDlg::OnLongIntervalText(wxCommandEvent&)
{
    TakeAngle(m_longInterval, m_settings.LongInterval, LongIntervalFits);
}

void CProjectionDlg::OnLineWidthText(wxCommandEvent&)
{
    // The preview is redrawn only when TakeFieldNumber returns true.
    if (TakeFieldNumber(m_lineWidth, 1, 10, m_settings.LineWidth))
        UpdatePreview();
}

void CProjectionDlg::OnLineOpacityText(wxCommandEvent&)
{
    if (TakeFieldNumber(m_lineOpacity, 10, 100, m_settings.LineOpacity))
        UpdatePreview();
}

void CProjectionDlg::OnLabelOpacityText(wxCommandEvent&)
{
    if (TakeFieldNumber(m_labelOpacity, 10, 100, m_settings.LabelOpacity))
        UpdatePreview();
}

void CProjectionDlg::OnLineStyleCombo(wxCommandEvent&)
{
    // Without a selection, -1 becomes style 0.
    m_settings.LineStyle = std::max(0, m_lineStyle->GetSelection());
    UpdatePreview();
}

void CProjectionDlg::OnLineColourChanged(wxColourPickerEvent&)
{
    // The picker gives only the colour; transparency stays in LineOpacity.
    m_settings.LineColor = OpaqueColour(m_lineColour->GetColour());
    UpdatePreview();
}

void CProjectionDlg::OnShowLabelCheck(wxCommandEvent&)
{
    // UpdateControls enables or greys the font controls and redraws the preview as well.
    m_settings.ShowLabels = m_showLabel->GetValue();
    UpdateControls();
}

void CProjectionDlg::OnFontChoice(wxCommandEvent&)
{
    m_settings.LabelFont.SetFace(m_font->GetSelectedFace());
    UpdatePreview();
}

void CProjectionDlg::OnSizeCombo(wxCommandEvent& event)
{
    // The event's own selection comes first, the control's is the fallback. The size is then read
    // from that list entry, not from the edit text.
    const int entry = event.GetSelection() >= 0 ? event.GetSelection() : m_size->GetSelection();
    if (entry < 0)
        return;
    // The list's sizes need no test.
    m_settings.LabelFont.SetSize(ParseFieldNumber(m_size->GetString(unsigned(entry))));
    UpdatePreview();
}

void CProjectionDlg::OnSizeText(wxCommandEvent&)
{
    if (!m_size)
        return;
    const int size = ParseFieldNumber(m_size->GetValue());
    // Out-of-range sizes are passed over while typing: on the way to 12, the 1 is ignored and the
    // 12 is taken.
    if (double(size) == m_settings.LabelFont.GetSize() || size < 6 || size > 1000)
        return;
    m_settings.LabelFont.SetSize(size);
    UpdatePreview();
}

void CProjectionDlg::OnLabelColourChanged(wxColourPickerEvent&)
{
    m_settings.LabelFont.SetColor(OpaqueColour(m_labelColour->GetColour()));
    UpdatePreview();
}

// ---- the checks when a field loses the focus -----------------------------------------------------

void CProjectionDlg::OnKillFocus(wxFocusEvent& event)
{
    // The control needs the focus event for its own handling, so it is passed on even when no
    // check runs.
    event.Skip();
    // A correction's message box takes the focus: the check that raised it
    // finishes before any other runs.
    if (!m_initialised || m_checking)
        return;
    m_checking = true;
    // The event carries the id of the field that lost the focus, so one handler serves them all.
    switch (event.GetId()) {
    case ID_PROJECTION_WIDTH: CheckWidth(); break;
    case ID_PROJECTION_LAT_TOP: CheckAngle(m_latTop, m_settings.LatTop, LatTopCorrected); break;
    case ID_PROJECTION_LAT_BOTTOM: CheckAngle(m_latBottom, m_settings.LatBottom, LatBottomCorrected); break;
    case ID_PROJECTION_LAT_INTERVAL: CheckAngle(m_latInterval, m_settings.LatInterval, LatIntervalCorrected); break;
    case ID_PROJECTION_LONG_LEFT: CheckAngle(m_longLeft, m_settings.LongLeft, LongLeftCorrected); break;
    case ID_PROJECTION_LONG_RIGHT: CheckAngle(m_longRight, m_settings.LongRight, LongRightCorrected); break;
    case ID_PROJECTION_LONG_INTERVAL:
        CheckAngle(m_longInterval, m_settings.LongInterval, LongIntervalCorrected);
        break;
    case ID_PROJECTION_LINE_WIDTH: CheckRange(m_lineWidth, m_settings.LineWidth, 1, 10, wxS("%d px")); break;
    case ID_PROJECTION_LINE_OPACITY: CheckRange(m_lineOpacity, m_settings.LineOpacity, 10, 100, wxS("%d%%")); break;
    case ID_PROJECTION_LABEL_OPACITY:
        CheckRange(m_labelOpacity, m_settings.LabelOpacity, 10, 100, wxS("%d%%"));
        break;
    case ID_PROJECTION_LABEL_SIZE: CheckSize(); break;
    default: break;
    }
    m_checking = false;
}

// Runs when an angle field loses the focus. Typing has already stored each fitting value, so a
// number that still differs is one that TakeAngle refused. With bottom 0, typing 95 as the top
// first stores 9, then refuses 95, and leaving the field makes it 90.
void CProjectionDlg::CheckAngle(wxTextCtrl* field, int32_t& setting,
                                int64_t (*corrected)(int64_t value, const CProjectionSettings&))
{
    const int64_t v = ReadAngle(field);
    if (v == setting) {
        // The value is unchanged, but the text may lack its degree sign: 45 is written back as
        // 45°.
        field->SetValue(wxString::Format(kDegrees, setting));
        return;
    }
    // The setting is written before the field. The text event from SetValue then finds both equal;
    // in the other order it would compare the new text with the old setting.
    setting = Stored(corrected(v, m_settings));
    field->SetValue(wxString::Format(kDegrees, setting));
    UpdatePreview();
}

void CProjectionDlg::CheckWidth()
{
    const int v = ParseFieldNumber(m_width->GetValue());
    // Nothing to correct, so only the "px" is restored.
    if (v == m_settings.Width) {
        m_width->SetValue(wxString::Format(wxS("%d px"), v));
        return;
    }
    int width = v;
    // Too small a width is raised without a word, while one above the map's width is reported
    // before it is cut down to it.
    if (v < kMinWidth) {
        width = kMinWidth;
    } else if (v > m_mapWidth) {
        wxMessageBox(_("Projection width cannot be larger than map width."), kCaption, wxOK | wxICON_ERROR,
                     nullptr);
        width = m_mapWidth;
    }
    m_settings.Width = width;
    m_width->SetValue(wxString::Format(wxS("%d px"), width));
    UpdatePreview();
}

// The check for the sliders with fixed limits. The format writes the unit back, so 55 becomes 55%
// in an opacity field.
void CProjectionDlg::CheckRange(wxComboSlider* field, int32_t& setting, int min, int max, const wxString& format)
{
    const wxString text = field->GetValue();
    if (ParseFieldNumber(text) == setting) {
        field->SetValue(wxString::Format(format, setting));
        return;
    }
    // The range carries the format and caption along with the limits; the number that comes back
    // is stored and shown.
    const int value = ClampTypedNumber(text, CNumberRange{min, max, format, kCaption}, nullptr);
    setting = value;
    field->SetValue(wxString::Format(format, value));
    UpdatePreview();
}

void CProjectionDlg::CheckSize()
{
    const wxString text = m_size->GetValue();
    // Text that is neither the current size nor a list entry gives way to the last size taken.
    // Typing 5000 stores 50 and then 500 on the way, so the field goes back to 500.
    if (double(ParseFieldNumber(text)) == m_settings.LabelFont.GetSize() || m_size->FindString(text, true) != wxNOT_FOUND)
        return;
    ShowLabelSize();
}

// ---- OK ------------------------------------------------------------------------------------------

void CProjectionDlg::OnOK(wxCommandEvent&)
{
    // The fields are read again instead of trusting m_settings, as they may hold numbers that
    // typing did not take. All seven go into locals, so a failed check leaves the settings
    // untouched.
    const int width = ParseFieldNumber(m_width->GetValue());
    const int64_t top = ReadAngle(m_latTop);
    const int64_t bottom = ReadAngle(m_latBottom);
    const int64_t latInterval = ReadAngle(m_latInterval);
    const int64_t left = ReadAngle(m_longLeft);
    const int64_t right = ReadAngle(m_longRight);
    const int64_t longInterval = ReadAngle(m_longInterval);
    wxString failure;
    // The first failure is the one reported, and the order matters: once top is above bottom,
    // testing the bottom against -90 and the top against 90 covers both bounds, and the halved
    // windows further down are not negative. For top 45 and bottom 0 an interval of 22 passes and
    // 23 is refused.
    if (top <= bottom)
        failure = _("Latitude Top can not be less than Latitude Bottom.");
    else if (bottom < -kMaxLatitude || top > kMaxLatitude)
        failure = _("Latitude must be in range of 90 to -90.");
    else if (right <= left)
        failure = _("Longitude Right can not be less than Longitude Left.");
    else if (right > kMaxLongitude || left < -kMaxLongitude)
        failure = _("Longitude must be in range of 180 to -180.");
    else if (latInterval <= 0 || longInterval <= 0)
        failure = _("Intervals must be greater than 0.");
    else if (latInterval > (top - bottom) / 2)
        failure = _("Latitude interval too large.");
    else if (longInterval > (right - left) / 2)
        failure = _("Longitude interval too large.");
    else if (width > m_mapWidth)
        failure = _("Projection width cannot be larger than map width.");
    if (!failure.empty()) {
        // The dialog stays open after the message, with the fields as typed.
        wxMessageBox(failure, GetTitle(), wxOK | wxICON_ERROR, nullptr);
        return;
    }
    // Only the width and the angles are stored here; the other settings were taken as they were
    // edited. The angles have passed the globe's limits, so Stored does not alter them.
    m_settings.LatBottom = Stored(bottom);
    m_settings.LongLeft = Stored(left);
    m_settings.Width = width;
    m_settings.LatTop = Stored(top);
    m_settings.LatInterval = Stored(latInterval);
    m_settings.LongRight = Stored(right);
    m_settings.LongInterval = Stored(longInterval);
    // m_settings also changes while the user edits, so the wxID_OK result is what tells a caller
    // that these checks were passed.
    EndModal(wxID_OK);
}
