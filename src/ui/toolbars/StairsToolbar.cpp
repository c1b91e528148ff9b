#include "ui/toolbars/StairsToolbar.h"

#include "records/ItemTypes.h"
#include "ui/NumericField.h"
#include "ui/PenPreviewStatic.h"
#include "ui/wxComboSlider.h"

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/intl.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/tglbtn.h>

#include <algorithm>
#include <climits>
#include <initializer_list>

namespace {

using S = CStairsToolbar;

CDrawingToolbar::Ids StairsIds()
{
    return {0, 0, 0, S::ID_PEN_TYPE, 0, 0, 0, int(ItemType::Stairs), L"Stairs Toolbar"};
}

// The ratio a typed text stands for: its leading whole number; 0 for none,
// and for one beyond the int range (which the parse gives as the range's
// end), so that such a number never becomes a ratio.
int TypedRatio(const wxString& text)
{
    const int value = ParseFieldNumber(text);
    return value == INT_MAX || value == INT_MIN ? 0 : value;
}

// While typing: a number above 0 that differs is taken.
bool TakeTypedRatio(const wxComboSlider* field, int& ratio)
{
    const int value = TypedRatio(field->GetValue());
    if (value <= 0 || value == ratio)
        return false;
    ratio = value;
    return true;
}

// The field left: a number that differs is taken, anything below 1 as 1,
// and written back.
bool CommitRatio(wxComboSlider* field, int& ratio)
{
    int value = TypedRatio(field->GetValue());
    if (value == ratio)
        return false;
    value = std::max(value, 1);
    field->ChangeValue(wxString::Format(wxS("%d"), value));
    ratio = value;
    return true;
}

}  // namespace

wxIMPLEMENT_DYNAMIC_CLASS(CStairsToolbar, wxPanel);

wxBEGIN_EVENT_TABLE(CStairsToolbar, wxPanel)
    EVT_TOGGLEBUTTON(CStairsToolbar::ID_SEGMENT, CStairsToolbar::OnSegmentStairs)
    EVT_TOGGLEBUTTON(CStairsToolbar::ID_SPIRAL, CStairsToolbar::OnSpiralStairs)
    EVT_TOGGLEBUTTON(CStairsToolbar::ID_PLATFORM, CStairsToolbar::OnPlatformStairs)
    EVT_CHECKBOX(CStairsToolbar::ID_FIXED_PROPORTIONS, CStairsToolbar::OnFixedProportions)
    EVT_TEXT(CStairsToolbar::ID_WIDTH, CStairsToolbar::OnWidthText)
    EVT_TEXT(CStairsToolbar::ID_HEIGHT, CStairsToolbar::OnHeightText)
wxEND_EVENT_TABLE()

CStairsToolbar::CStairsToolbar() : TDrawingToolbar(StairsIds()) {}

CStairsToolbar::CStairsToolbar(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
    : CStairsToolbar()
{
    Create(parent, id, pos, size, style);
}

bool CStairsToolbar::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
{
    return CreatePanelWithControls(*this, parent, id, pos, size, style, [this] { CreateControls(); });
}

// ---- building the row --------------------------------------------------------------------------------------

void CStairsToolbar::CreateControls()
{
    BeginControls();
    m_kindButtons = {AddImageToggle(ID_SEGMENT, "Stairs", _("Segment Staircase")),
                     AddImageToggle(ID_SPIRAL, "SpiralStairs", _("Spiral Staircase")),
                     AddImageToggle(ID_PLATFORM, "PlatformStairs", _("Platform Staircase"))};
    AddSeparator();

    // The pen row of a segment staircase.
    m_penLabel = AddLabel(_("Pen"), ID_PEN_LABEL);
    AddPenTypeChoice();
    FillPenTypes({CToolSettings::kPenLine, CToolSettings::kPenBezier});
    m_penTypeChoice->SetSelection(wxNOT_FOUND);
    m_penPreview = new CPenPreviewStatic(this, ID_PEN_PREVIEW, wxDefaultPosition, FromDIP(wxSize(55, 20)), 0);
    AddStandardControl(m_penPreview);

    // The proportions row of the spiral and platform kinds: the box after
    // its label.
    m_fixedProportions = new wxCheckBox(this, ID_FIXED_PROPORTIONS, _("Fixed Proportions"), wxDefaultPosition,
                                        wxDefaultSize, wxALIGN_RIGHT);
    m_fixedProportions->SetValue(false);
    AddStandardControl(m_fixedProportions);
    auto ratioField = [this](int id) {
        auto* field = new wxComboSlider(this, id, wxEmptyString, wxDefaultPosition, wxSize(FromDIP(70), -1),
                                        wxTE_PROCESS_ENTER);
        field->SetRange(1, 100);
        field->SetSuffix(wxEmptyString);
        field->Bind(wxEVT_KILL_FOCUS, &CStairsToolbar::OnSizeKillFocus, this);
        AddStandardControl(field);
        return field;
    };
    m_widthLabel = AddLabel(_("Width"), ID_WIDTH_LABEL);
    m_width = ratioField(ID_WIDTH);
    m_heightLabel = AddLabel(_("Height"), ID_HEIGHT_LABEL);
    m_height = ratioField(ID_HEIGHT);
    // The images come with the icon size and colour set the pane hands on.
    UpdateControls();
}

// ---- showing the record ------------------------------------------------------------------------------------

void CStairsToolbar::ShowPenRow(bool show)
{
    for (wxWindow* control : std::initializer_list<wxWindow*>{m_penLabel, m_penTypeChoice, m_penPreview})
        control->Show(show);
    for (wxWindow* control : std::initializer_list<wxWindow*>{m_fixedProportions, m_widthLabel, m_width,
                                                              m_heightLabel, m_height})
        control->Show(!show);
}

void CStairsToolbar::ShowRatio()
{
    m_fixedProportions->SetValue(m_settings.FixedProportions);
    m_width->Enable(m_settings.FixedProportions);
    m_height->Enable(m_settings.FixedProportions);
    // ChangeValue: showing the ratio runs no handler.
    m_width->ChangeValue(wxString::Format(wxS("%d"), m_settings.RatioWidth));
    m_height->ChangeValue(wxString::Format(wxS("%d"), m_settings.RatioHeight));
}

void CStairsToolbar::UpdateControls()
{
    const int kind = m_settings.StairsKind;
    if (kind < CStairsToolSettings::kSegment || kind > CStairsToolSettings::kPlatform)
        return;
    for (int k = 0; k < int(m_kindButtons.size()); ++k)
        m_kindButtons[size_t(k)]->SetValue(k == kind);
    if (kind == CStairsToolSettings::kSegment) {
        // A pen the choice does not offer leaves it as it was.
        if (m_settings.PenType == CToolSettings::kPenLine)
            m_penTypeChoice->SetSelection(0);
        else if (m_settings.PenType == CToolSettings::kPenBezier)
            m_penTypeChoice->SetSelection(1);
        m_penPreview->SetPenSettings(m_settings);
    } else {
        ShowRatio();
    }
    ShowPenRow(kind == CStairsToolSettings::kSegment);
    Layout();
    if (GetSizer())
        GetSizer()->Fit(this);
}

// ---- the user's choices ------------------------------------------------------------------------------------

void CStairsToolbar::ChooseKind(int kind)
{
    // The button clicked stays pressed even when it was already.
    m_settings.StairsKind = kind;
    UpdateControls();
    NotifySettingsChanged();
}

void CStairsToolbar::OnSegmentStairs(wxCommandEvent&)
{
    ChooseKind(CStairsToolSettings::kSegment);
}

void CStairsToolbar::OnSpiralStairs(wxCommandEvent&)
{
    ChooseKind(CStairsToolSettings::kSpiral);
}

void CStairsToolbar::OnPlatformStairs(wxCommandEvent&)
{
    ChooseKind(CStairsToolSettings::kPlatform);
}

void CStairsToolbar::OnFixedProportions(wxCommandEvent&)
{
    m_settings.FixedProportions = m_fixedProportions->GetValue();
    m_width->Enable(m_settings.FixedProportions);
    m_height->Enable(m_settings.FixedProportions);
    NotifySettingsChanged();
}

void CStairsToolbar::OnWidthText(wxCommandEvent&)
{
    if (m_width && TakeTypedRatio(m_width, m_settings.RatioWidth))
        NotifySettingsChanged();
}

void CStairsToolbar::OnHeightText(wxCommandEvent&)
{
    if (m_height && TakeTypedRatio(m_height, m_settings.RatioHeight))
        NotifySettingsChanged();
}

void CStairsToolbar::OnSizeKillFocus(wxFocusEvent& event)
{
    if (event.GetId() == ID_WIDTH && CommitRatio(m_width, m_settings.RatioWidth))
        NotifySettingsChanged();
    else if (event.GetId() == ID_HEIGHT && CommitRatio(m_height, m_settings.RatioHeight))
        NotifySettingsChanged();
    // The field's own focus handling.
    event.Skip();
}
