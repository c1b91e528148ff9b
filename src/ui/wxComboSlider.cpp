#include "ui/wxComboSlider.h"

#include "ui/FieldWidth.h"
#include "ui/KeptThemeAttributes.h"

#include <wx/combobox.h>
#include <wx/sizer.h>
#include <wx/slider.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <climits>

// Created once, when the program is loaded.
wxDEFINE_EVENT(wxEVT_SLIDER_FRAME_CLOSED, wxCommandEvent);

// --- wxSliderFrame ------------------------------------------------------------

wxIMPLEMENT_CLASS(wxSliderFrame, wxFrame);

wxBEGIN_EVENT_TABLE(wxSliderFrame, wxFrame)
    EVT_ACTIVATE(wxSliderFrame::OnActivate)
    EVT_COMMAND_SCROLL(ID_SLIDER_FRAME_SLIDER, wxSliderFrame::OnScroll)
wxEND_EVENT_TABLE()

void wxSliderFrame::Init()
{
    m_slider = nullptr;
}

wxSliderFrame::~wxSliderFrame() = default;

bool wxSliderFrame::Create(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                           const wxSize& size, long style)
{
    if (!wxFrame::Create(parent, id, title, pos, size, style, wxASCII_STR(wxFrameNameStr)))
        return false;
    if (parent)
        SetBackgroundColour(parent->GetBackgroundColour());
    CreateControls();
    GetSizer()->SetSizeHints(this);
    // Showing the pop-up places it anew each time.
    Centre(wxBOTH);
    return true;
}

void wxSliderFrame::CreateControls()
{
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    SetSizer(sizer);
    m_slider = new wxSlider(this, ID_SLIDER_FRAME_SLIDER, 0, 0, 100, wxDefaultPosition,
                            FromDIP(wxSize(GetSize().x, 16)), wxSL_HORIZONTAL, wxDefaultValidator,
                            wxASCII_STR(wxSliderNameStr));
    // The toolkit cannot draw a slider lower than its own minimum (and
    // complains at every layout), so it gets at least that height.
    const int minHeight = m_slider->GetBestSize().y;
    if (m_slider->GetSize().y < minHeight) {
        m_slider->SetSize(-1, minHeight);
        m_slider->SetMinSize(wxSize(m_slider->GetSize().x, minHeight));
    }
    sizer->Add(m_slider, 0, wxALIGN_CENTER_HORIZONTAL, 0);
    m_slider->SetThumbLength(FromDIP(12));
}

bool wxSliderFrame::SetBackgroundColour(const wxColour& colour)
{
    if (m_slider)
        m_slider->SetBackgroundColour(colour);
    return wxFrame::SetBackgroundColour(colour);
}

bool wxSliderFrame::SetForegroundColour(const wxColour& colour)
{
    if (m_slider)
        m_slider->SetForegroundColour(colour);
    return wxFrame::SetForegroundColour(colour);
}

void wxSliderFrame::SetSliderRange(int min, int max)
{
    if (!m_slider)
        return;
    m_slider->SetRange(min, max);
    // In long long: the span of the whole int range does not fit an int.
    const long long page = (static_cast<long long>(max) - min + 1) / 10;
    m_slider->SetPageSize(static_cast<int>(std::clamp(page, 1LL, static_cast<long long>(INT_MAX))));
}

int wxSliderFrame::GetSliderValue() const
{
    return m_slider ? m_slider->GetValue() : 0;
}

void wxSliderFrame::SetSliderValue(int value)
{
    if (m_slider)
        m_slider->SetValue(value);
}

void wxSliderFrame::OnActivate(wxActivateEvent& event)
{
    event.Skip();
    if (event.GetActive() || !GetParent())
        return;
    auto* closed = new wxCommandEvent(wxEVT_SLIDER_FRAME_CLOSED, 0);
    closed->SetEventObject(this);
    GetParent()->GetEventHandler()->QueueEvent(closed);
}

void wxSliderFrame::OnScroll(wxScrollEvent& event)
{
    event.Skip();
    if (GetParent())
        GetParent()->GetEventHandler()->QueueEvent(event.Clone());
}

// --- wxComboSlider ------------------------------------------------------------

wxIMPLEMENT_DYNAMIC_CLASS(wxComboSlider, wxComboCtrl);

wxBEGIN_EVENT_TABLE(wxComboSlider, wxComboCtrl)
    EVT_TEXT(wxID_ANY, wxComboSlider::OnText)
    EVT_COMMAND_SCROLL(wxID_ANY, wxComboSlider::OnScroll)
    EVT_COMMAND(wxID_ANY, wxEVT_SLIDER_FRAME_CLOSED, wxComboSlider::OnPopupClosed)
    EVT_SYS_COLOUR_CHANGED(wxComboSlider::OnSysColourChanged)
wxEND_EVENT_TABLE()

namespace {

// The toolkit's combo box colours, the same for every slider field.
CKeptThemeAttributes& ComboTheme()
{
    static CKeptThemeAttributes kept;
    return kept;
}

}  // namespace

wxComboSlider::wxComboSlider(wxWindow* parent, wxWindowID id, const wxString& value, const wxPoint& pos,
                             const wxSize& size, long style, const wxValidator& validator, const wxString& name)
    : m_makesPopup(true)
{
    // Made here rather than by the base's constructor, so that the creation
    // takes the theme's colours through OnThemeChange below. The colours
    // the creation set are the combo's own, not colours given to it for the
    // pop-up, which takes the combo's background as it is made.
    Create(parent, id, value, pos, size, style, validator, name);
    m_background = wxColour();
    m_foreground = wxColour();
}

void wxComboSlider::OnThemeChange()
{
    // As the base does, with the combo box colours kept: it asks them of a
    // combo box widget made for the purpose, at each field made.
    const wxVisualAttributes& theme = ComboTheme().Get([] { return wxComboBox::GetClassDefaultAttributes(); });
    if (!m_hasTcBgCol)
        m_tcBgCol = theme.colBg;
    if (!m_hasFgCol)
        SetOwnForegroundColour(theme.colFg);
    if (!HasTransparentBackground())
        SetOwnBackgroundColour(GetParent()->GetBackgroundColour());
}

void wxComboSlider::OnSysColourChanged(wxSysColourChangedEvent& event)
{
    // Before the base's handler, which takes the colours again.
    ComboTheme().Forget();
    event.Skip();
}

wxComboSlider::~wxComboSlider()
{
    delete m_popup;
}

wxSliderFrame* wxComboSlider::GetSliderFrame() const
{
    if (m_popup || !m_makesPopup)
        return m_popup;
    // A top-level window, made hidden; it takes the combo's background
    // colour as it is made.
    auto* self = const_cast<wxComboSlider*>(this);
    m_popup = new wxSliderFrame(self, ID_SLIDER_FRAME, wxS("wxSliderFrame"), wxDefaultPosition, wxSize(100, 50),
                                wxFRAME_NO_TASKBAR);
    if (m_background.IsOk())
        m_popup->SetBackgroundColour(m_background);
    if (m_foreground.IsOk())
        m_popup->SetForegroundColour(m_foreground);
    if (m_rangeSet)
        m_popup->SetSliderRange(m_min, m_max);
    m_popup->SetSliderValue(ParseNumber(GetValue()));
    return m_popup;
}

bool wxComboSlider::SetBackgroundColour(const wxColour& colour)
{
    m_background = colour;
    if (m_popup)
        m_popup->SetBackgroundColour(colour);
    return wxComboCtrl::SetBackgroundColour(colour);
}

bool wxComboSlider::SetForegroundColour(const wxColour& colour)
{
    m_foreground = colour;
    if (m_popup)
        m_popup->SetForegroundColour(colour);
    return wxComboCtrl::SetForegroundColour(colour);
}

void wxComboSlider::SetRange(int min, int max)
{
    m_min = min;
    m_max = max;
    m_rangeSet = true;
    if (m_popup)
        m_popup->SetSliderRange(min, max);
}

int wxComboSlider::GetSliderValue() const
{
    const wxSliderFrame* popup = GetSliderFrame();
    return popup ? popup->GetSliderValue() : 0;
}

int wxComboSlider::ParseNumber(const wxString& text)
{
    // Digits add up to at most 2^32, beyond the range either way: a number
    // too large to store gives the nearest end of the range, never a
    // wrapped value.
    constexpr long long kCap = 1LL << 32;
    size_t i = 0;
    while (i < text.length() && wxIsspace(text[i]))
        ++i;
    bool negative = false;
    if (i < text.length() && (text[i] == '-' || text[i] == '+')) {
        negative = text[i] == '-';
        ++i;
    }
    long long magnitude = 0;
    for (; i < text.length() && text[i] >= '0' && text[i] <= '9'; ++i)
        magnitude = std::min(magnitude * 10 + (text[i].GetValue() - '0'), kCap);
    const long long value = negative ? -magnitude : magnitude;
    return static_cast<int>(std::clamp(value, static_cast<long long>(INT_MIN), static_cast<long long>(INT_MAX)));
}

void wxComboSlider::MoveSliderTo(const wxString& text)
{
    if (m_popup)
        m_popup->SetSliderValue(ParseNumber(text));
}

void wxComboSlider::SetValue(const wxString& value)
{
    wxComboCtrl::SetValue(value);
    MoveSliderTo(value);
    NoteWrittenFieldText(*this, value);
}

void wxComboSlider::ChangeValue(const wxString& value)
{
    wxComboCtrl::ChangeValue(value);
    MoveSliderTo(value);
    NoteWrittenFieldText(*this, value);
}

void wxComboSlider::OnButtonClick()
{
    TogglePopup(false);
}

void wxComboSlider::TogglePopup(bool forceHide)
{
    // A pop-up already closed stays so (one never opened is not made), and
    // the focus stays where it is: the pane closes every slider's pop-up
    // each time it scrolls, and the wheel gave the focus (its text
    // selected) to the field last closed.
    if (forceHide && !m_popupShown)
        return;
    if (!GetSliderFrame())
        return;
    if (m_popupShown || forceHide) {
        m_popupShown = false;
        m_popup->Hide();
        SetFocus();
        return;
    }
    // The pop-up's right edge 2 pixels inside the combo's right edge, its
    // top row over the combo's bottom row.
    const wxSize client = GetClientSize();
    const wxPoint origin = ClientToScreen(GetClientAreaOrigin());
    const int popupWidth = m_popup->GetClientSize().x;
    m_popup->Move(origin.x + client.x - popupWidth - 2, origin.y + client.y - 1);
    m_popup->Show();
    m_popupShown = true;
}

void wxComboSlider::OnText(wxCommandEvent& event)
{
    MoveSliderTo(GetValue());
    wxWindow* parent = GetParent();
    if (!parent)
        return;
    // Handed on at once, so the owner reads the value it belongs to.
    wxCommandEvent copy(event);
    copy.SetEventObject(this);
    copy.SetId(GetId());
    parent->GetEventHandler()->ProcessEvent(copy);
}

void wxComboSlider::OnScroll(wxScrollEvent& event)
{
    event.Skip();
    SetValue(wxString::Format(wxS("%d "), event.GetPosition()) + m_suffix);
}

void wxComboSlider::OnPopupClosed(wxCommandEvent& event)
{
    if (!m_popup || event.GetEventObject() != m_popup) {
        event.Skip();
        return;
    }
    m_popupShown = false;
    m_popup->Hide();
}
