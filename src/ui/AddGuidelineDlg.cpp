/*
 * Asks for the direction and position of a new guideline and hands them back if the user accepts.
 * The position is held in pixels in m_position; the chosen unit affects only how it is shown and
 * typed. AskNewGuidelineWithDialog passes in the map size and resolution before ShowModal, whose
 * init event fills the labels and the unit list. Typing updates m_position at once when the value
 * is in range, and leaving the field corrects what is out of range and rewrites the text.
 */
#include "ui/AddGuidelineDlg.h"

#include "ui/NumericField.h"
#include "ui/SmallDialog.h"
#include "ui/wxComboSlider.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/msgdlg.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <cmath>

wxBEGIN_EVENT_TABLE(CAddGuidelineDlg, wxDialog)
    EVT_INIT_DIALOG(CAddGuidelineDlg::OnInitDialog)
    EVT_CHOICE(ID_ADD_GUIDELINE_UNITS, CAddGuidelineDlg::OnUnitSelected)
    EVT_TEXT(ID_ADD_GUIDELINE_POSITION, CAddGuidelineDlg::OnPositionText)
    EVT_RADIOBUTTON(ID_ADD_GUIDELINE_HORIZONTAL, CAddGuidelineDlg::OnHorizontalSelected)
    EVT_RADIOBUTTON(ID_ADD_GUIDELINE_VERTICAL, CAddGuidelineDlg::OnVerticalSelected)
    EVT_BUTTON(wxID_OK, CAddGuidelineDlg::OnOK)
    EVT_BUTTON(wxID_CANCEL, CAddGuidelineDlg::OnCancel)
wxEND_EVENT_TABLE()

CAddGuidelineDlg::CAddGuidelineDlg(int theme, wxWindow* parent, wxWindowID id, const wxString& title,
                                   const wxPoint& pos, const wxSize& size, long style)
    : m_theme(theme)
{
    // CreateControls reads m_theme, so it is set before this call.
    CreateSmallDialog(*this, parent, id, title, pos, size, style, [this] { CreateControls(); });
}

void CAddGuidelineDlg::CreateControls()
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);
    const int cell = wxALIGN_CENTER_VERTICAL | wxALL;

    auto* mapBox = new wxStaticBoxSizer(wxHORIZONTAL, this, _("Current Map Size"));
    wxStaticBox* box = mapBox->GetStaticBox();
    top->Add(mapBox, 0, wxEXPAND | wxALL, 5);
    m_widthLabel = new wxStaticText(box, ID_ADD_GUIDELINE_WIDTH, _("Width: ---- px"));
    mapBox->Add(m_widthLabel, 0, cell, 5);
    m_heightLabel = new wxStaticText(box, ID_ADD_GUIDELINE_HEIGHT, _("Height: ---- px"));
    mapBox->Add(m_heightLabel, 0, cell, 5);
    mapBox->Add(new wxStaticText(box, wxID_STATIC, _("Units:")), 0, cell, 5);
    m_units = new wxChoice(box, ID_ADD_GUIDELINE_UNITS);
    mapBox->Add(m_units, 0, cell, 5);

    auto* row = new wxBoxSizer(wxHORIZONTAL);
    top->Add(row, 0, wxEXPAND | wxALL, 5);
    row->Add(new wxStaticText(this, wxID_STATIC, _("Position:")), 0, cell, 5);
    m_positionField = new wxComboSlider(this, ID_ADD_GUIDELINE_POSITION, wxEmptyString, wxDefaultPosition,
                                        wxSize(100, -1));
    row->Add(m_positionField, 0, cell, 5);
    row->Add(5, 5, 0, cell, 5);
    // wxRB_GROUP starts the group that the next radio button joins, so choosing one clears the
    // other.
    m_horizontal = new wxRadioButton(this, ID_ADD_GUIDELINE_HORIZONTAL, _("Horizontal"), wxDefaultPosition,
                                     wxDefaultSize, wxRB_GROUP);
    row->Add(m_horizontal, 0, cell, 5);
    m_verticalButton = new wxRadioButton(this, ID_ADD_GUIDELINE_VERTICAL, _("Vertical"));
    row->Add(m_verticalButton, 0, cell, 5);

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    top->Add(buttons, 0, wxALIGN_RIGHT | wxALL, 5);
    buttons->Add(new wxButton(this, wxID_OK, _("OK")), 0, cell, 5);
    buttons->Add(new wxButton(this, wxID_CANCEL, _("Cancel")), 0, cell, 5);

    // Focus events do not travel up to the parent window, so an event table entry of the dialog
    // would not see them; the handler is bound to the field itself.
    m_positionField->Bind(wxEVT_KILL_FOCUS, &CAddGuidelineDlg::OnPositionKillFocus, this);
    if (m_theme != 0)
        SetAppTheme(m_theme);
}

void CAddGuidelineDlg::SetAppTheme(int theme)
{
    // The map size controls are children of their box.
    ApplyDialogTheme(*this, theme, true);
}

void CAddGuidelineDlg::SetMapSize(const wxSize& size)
{
    // Only stores the size. The labels and the range are filled from it when the dialog is
    // initialised, so call this before ShowModal.
    m_mapWidth = size.GetWidth();
    m_mapHeight = size.GetHeight();
}

void CAddGuidelineDlg::SetResolution(double pixelsPerInch)
{
    // Zero, negative, infinite and NaN resolutions fall back to 300, as the unit conversions need
    // a usable scale.
    m_resolution = std::isfinite(pixelsPerInch) && pixelsPerInch > 0 ? pixelsPerInch : 300.0;
}

// ---- units -------------------------------------------------------------------------------------------------

double CAddGuidelineDlg::UnitToPixels(double value) const
{
    return ToPixels(value, m_unit, m_resolution);
}

double CAddGuidelineDlg::PixelsToUnit(double pixels) const
{
    return FromPixels(pixels, m_unit, m_resolution);
}

wxString CAddGuidelineDlg::GetUnitSuffix() const
{
    // Indexed by m_unit, so the order must agree with the LENGTH_ constants and with the list
    // filled in OnInitDialog.
    static const wchar_t* const kSuffixes[] = {L"px", L"in", L"cm", L"mm"};
    return m_unit >= 0 && m_unit < 4 ? wxString(kSuffixes[m_unit]) : wxString(kSuffixes[0]);
}

wxString CAddGuidelineDlg::PositionText(double valueInUnit) const
{
    // Pixels are shown whole and cut toward zero, so 99.9 reads "99 px"; the other units get two
    // decimals.
    if (m_unit == LENGTH_PIXELS)
        return wxString::Format(wxS("%d %s"), int(std::trunc(valueInUnit)), GetUnitSuffix());
    return wxString::Format(wxS("%0.2f %s"), valueInUnit, GetUnitSuffix());
}

// ---- showing -----------------------------------------------------------------------------------------------

void CAddGuidelineDlg::OnInitDialog(wxInitDialogEvent&)
{
    m_widthLabel->SetLabel(_("Width: ") + wxString::Format(wxS("%d px"), m_mapWidth));
    m_heightLabel->SetLabel(_("Height: ") + wxString::Format(wxS("%d px"), m_mapHeight));
    // Cleared first, so a second init event does not double the entries. The index of an entry is
    // used directly as the unit, which fixes their order.
    m_units->Clear();
    for (const wchar_t* unit : {L"px", L"in", L"cm", L"mm"})
        m_units->Append(unit);
    InitControls();
}

void CAddGuidelineDlg::InitControls()
{
    m_units->SetSelection(m_unit);
    UpdateUnits();
    m_verticalButton->SetValue(m_vertical);
    m_horizontal->SetValue(!m_vertical);
    m_positionField->SetRange(0, GetLimit());
}

void CAddGuidelineDlg::UpdateUnits()
{
    const double width = PixelsToUnit(m_mapWidth);
    const double height = PixelsToUnit(m_mapHeight);
    // Showing a position can change it slightly: 100 px at 300 pixels per inch is 0.333 in, the
    // field says "0.33 in", and reading that back gives 99 px.
    const double position = PixelsToUnit(m_position);
    if (m_unit == LENGTH_PIXELS) {
        m_widthLabel->SetLabel(wxString::Format(wxS("%s%d %s"), _("Width: "), int(std::trunc(width)), wxS("px")));
        m_heightLabel->SetLabel(wxString::Format(wxS("%s%d %s"), _("Height: "), int(std::trunc(height)), wxS("px")));
    } else {
        m_widthLabel->SetLabel(wxString::Format(wxS("%s%0.2f %s"), _("Width: "), width, GetUnitSuffix()));
        m_heightLabel->SetLabel(wxString::Format(wxS("%s%0.2f %s"), _("Height: "), height, GetUnitSuffix()));
    }
    // The rewrite is read back: the position becomes what the field shows.
    m_positionField->SetValue(PositionText(position));
    Layout();
}

// ---- the user's changes ------------------------------------------------------------------------------------

void CAddGuidelineDlg::OnUnitSelected(wxCommandEvent&)
{
    // No selection comes as -1 and leaves the unit as it was.
    const int unit = m_units->GetSelection();
    if (unit < LENGTH_PIXELS || unit > LENGTH_MILLIMETERS)
        return;
    m_unit = unit;
    // m_unit has to be set by now, since the labels and the position are converted with it.
    UpdateUnits();
}

void CAddGuidelineDlg::OnPositionText(wxCommandEvent&)
{
    // Text events may arrive while CreateControls is still constructing the field, before the
    // pointer is assigned.
    if (!m_positionField)
        return;
    const double p = UnitToPixels(ParseFieldDecimal(m_positionField->GetValue()));
    // A value outside the map is ignored without a message, as the user may still be typing;
    // m_position keeps the last good one until ValidatePosition runs. NaN fails both range tests
    // and is ignored too.
    if (p != m_position && p >= 0 && p <= GetLimit())
        m_position = p;
}

void CAddGuidelineDlg::OnHorizontalSelected(wxCommandEvent&)
{
    m_vertical = false;
    // A horizontal guideline is placed along the map's height, a vertical one along its width.
    m_positionField->SetRange(0, m_mapHeight);
}

void CAddGuidelineDlg::OnVerticalSelected(wxCommandEvent&)
{
    m_vertical = true;
    m_positionField->SetRange(0, m_mapWidth);
}

void CAddGuidelineDlg::OnOK(wxCommandEvent&)
{
    // Nothing is collected here, because the text and radio handlers have already stored the
    // choice.
    EndModal(wxID_OK);
}

void CAddGuidelineDlg::OnCancel(wxCommandEvent&)
{
    EndModal(wxID_CANCEL);
}

void CAddGuidelineDlg::OnPositionKillFocus(wxFocusEvent& event)
{
    // Without Skip the field would not get its own default handling of the lost focus.
    event.Skip();
    if (event.GetId() == ID_ADD_GUIDELINE_POSITION)
        ValidatePosition();
}

void CAddGuidelineDlg::ValidatePosition()
{
    const double v = ParseFieldDecimal(m_positionField->GetValue());
    double p = UnitToPixels(v);
    wxString text;
    // A typed value in range has normally been stored by OnPositionText, so a difference here
    // mostly means it was out of range.
    if (p != m_position) {
        if (p < 0) {
            p = 0;
        } else if (p > GetLimit()) {
            // Only the upper limit brings up a message; a negative value becomes 0 silently. On a
            // limit of 1000, typing 1200 shows the message and leaves "1000 px".
            wxMessageBox(_("Guideline position can not be past the edge of the map."), wxS("Quillmere"), wxOK, this);
            p = GetLimit();
        }
        m_position = p;
        text = PositionText(PixelsToUnit(p));
    } else {
        // Formats the typed number itself, with no trip through pixels and back, so "12" just
        // becomes "12 px".
        text = PositionText(v);
    }
    m_positionField->SetValue(text);
}

bool AskNewGuidelineWithDialog(int theme, const CMapSettings& map, bool& vertical, double& position)
{
    CAddGuidelineDlg dialog(theme, nullptr, ID_ADD_GUIDELINE_DLG, _("Add Guideline"), wxDefaultPosition,
                            wxSize(400, 300), wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxTAB_TRAVERSAL);
    dialog.SetMapSize(map.Size);
    dialog.SetResolution(map.Resolution);
    // On any other result vertical and position keep the caller's values.
    if (dialog.ShowModal() != wxID_OK)
        return false;
    vertical = dialog.IsVertical();
    position = dialog.GetPosition();
    return true;
}
