// The numeric field of bounded integer properties (opacity, sizes,
// strengths): an editable combo whose text is a number, a space and a unit,
// and whose drop-down button opens a small undecorated frame holding a
// horizontal slider. The frame is made when first asked for (most fields'
// never are: a panel holds dozens), with the range, colours and number the
// combo was given by then. Typing moves the slider and moving the slider rewrites
// the text; either way the owner receives a wxEVT_TEXT carrying the combo's
// id, so slider moves and typing look alike to it.
#pragma once

#include <wx/combo.h>
#include <wx/frame.h>

class wxSlider;

// Sent by a slider frame to its owner when it loses activation (the user
// clicked elsewhere): id 0, the frame as event object.
wxDECLARE_EVENT(wxEVT_SLIDER_FRAME_CLOSED, wxCommandEvent);

// Window ids of the slider pop-up and of its slider.
enum { ID_SLIDER_FRAME = 15999, ID_SLIDER_FRAME_SLIDER = 16000 };

// The pop-up of wxComboSlider: an undecorated frame with one slider. Scroll
// events of the slider are copied to the owner, and losing activation tells
// the owner to close it.
class wxSliderFrame : public wxFrame {
public:
    wxSliderFrame() { Init(); }
    wxSliderFrame(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos = wxDefaultPosition,
                  const wxSize& size = wxDefaultSize, long style = wxFRAME_NO_TASKBAR)
    {
        Init();
        Create(parent, id, title, pos, size, style);
    }
    ~wxSliderFrame() override;

    bool Create(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = wxFRAME_NO_TASKBAR);
    void CreateControls();

    // Colours go to the slider, then to the frame.
    bool SetBackgroundColour(const wxColour& colour) override;
    bool SetForegroundColour(const wxColour& colour) override;

    // The slider's range; the page size becomes a tenth of the span (at
    // least 1).
    void SetSliderRange(int min, int max);
    int GetSliderValue() const;
    void SetSliderValue(int value);
    wxSlider* GetSlider() const { return m_slider; }

private:
    void Init();
    void OnActivate(wxActivateEvent& event);
    void OnScroll(wxScrollEvent& event);

    wxSlider* m_slider;

    wxDECLARE_CLASS(wxSliderFrame);
    wxDECLARE_EVENT_TABLE();
};

class wxComboSlider : public wxComboCtrl {
public:
    // A combo made by the default constructor (dynamic creation) has no
    // pop-up; every operation copes with that.
    wxComboSlider() = default;
    wxComboSlider(wxWindow* parent, wxWindowID id, const wxString& value = wxEmptyString,
                  const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize, long style = 0,
                  const wxValidator& validator = wxDefaultValidator,
                  const wxString& name = wxASCII_STR(wxComboBoxNameStr));
    ~wxComboSlider() override;

    bool SetBackgroundColour(const wxColour& colour) override;
    bool SetForegroundColour(const wxColour& colour) override;

    void SetRange(int min, int max);
    // The range last set (0 to 0 before), pop-up or none.
    int GetRangeMin() const { return m_min; }
    int GetRangeMax() const { return m_max; }
    // The unit text written after the number; the text changes at the next
    // slider move or value set.
    void SetSuffix(const wxString& suffix) { m_suffix = suffix; }
    const wxString& GetSuffix() const { return m_suffix; }
    int GetSliderValue() const;

    // Both set the text and move the slider to its number; SetValue sends
    // the text event (and so reaches the owner), ChangeValue sends nothing.
    void SetValue(const wxString& value) override;
    void ChangeValue(const wxString& value) override;

    // Opens the pop-up below the combo's right end, or closes an open one
    // and gives the combo the focus; with forceHide it only ever closes,
    // and leaves a closed one and the focus alone (the properties pane
    // closes the pop-ups of its panel whenever it scrolls).
    void TogglePopup(bool forceHide);
    void OnButtonClick() override;

    // The pop-up, made if it was not yet (none for a blank combo).
    wxSliderFrame* GetSliderFrame() const;
    bool IsSliderFrameShown() const { return m_popupShown; }

    // The number a text stands for: its leading decimal integer after any
    // white space ("37 %" is 37), 0 when it does not start with one. Numbers
    // beyond the int range give the nearest end of it.
    static int ParseNumber(const wxString& text);

protected:
    // The combo has no pop-up of the combo framework, only its own frame.
    void DoSetPopupControl(wxComboPopup*) override {}
    // The theme's colours, the combo box ones kept for every field until
    // the theme changes.
    void OnThemeChange() override;

private:
    void MoveSliderTo(const wxString& text);

    void OnText(wxCommandEvent& event);
    void OnScroll(wxScrollEvent& event);
    void OnPopupClosed(wxCommandEvent& event);
    void OnSysColourChanged(wxSysColourChangedEvent& event);

    // Made on demand for a combo made by the full constructor.
    mutable wxSliderFrame* m_popup = nullptr;
    bool m_makesPopup = false;
    bool m_popupShown = false;
    int m_min = 0;
    int m_max = 0;
    bool m_rangeSet = false;
    // The colours last set, for a pop-up made later.
    wxColour m_background;
    wxColour m_foreground;
    wxString m_suffix;

    wxDECLARE_DYNAMIC_CLASS(wxComboSlider);
    wxDECLARE_EVENT_TABLE();
};
