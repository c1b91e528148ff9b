// The frame every property panel is built on. A panel edits its own copy of
// a properties record and hands it to the main frame with
// ItemPropertiesChangedEvent, processed at once (the frame reads the
// record while the panel holds it): changes are sent at once, or, for typed
// numbers, when the change timer runs out 500 ms after the last keystroke.
// The frame also gives the top row with the Save Preset button, whose image
// follows the icon size and colour set, and the panel's theme colours.
#pragma once

#include <wx/bitmap.h>
#include <wx/panel.h>

#include <memory>

class CItemProperties;
class wxBitmapButton;
class wxBoxSizer;
class wxTimer;
class wxTimerEvent;

// The panel's one-shot wait before a typed change is sent. The panel's own
// runs on a toolkit timer; tests give one they run out themselves.
class CPanelChangeTimer {
public:
    virtual ~CPanelChangeTimer() = default;
    virtual void Start(int milliseconds) = 0;
    virtual void Stop() = 0;
    virtual bool IsRunning() const = 0;
};

class CPropertyPanel : public wxPanel {
public:
    static constexpr int kChangeDelay = 500;  // milliseconds
    static constexpr int kChangeTimerId = 1;

    CPropertyPanel();
    ~CPropertyPanel() override;

    // Puts another timer in place of the panel's own.
    void SetChangeTimer(std::unique_ptr<CPanelChangeTimer> timer);
    bool IsChangePending() const;
    // Sends the record now (what the timer does when it runs out): to the
    // main frame, when the panel has a parent.
    void OnTimer();

    // Theme (1 dark): the panel and its direct children take its colours.
    virtual void SetAppTheme(int theme);
    // Icon colour set (0 Blue, else Orange) and icon size (0 to 2) of the
    // Save Preset image.
    virtual void SetAppColor(int color);
    virtual void SetIconSize(int size);
    int GetAppTheme() const { return m_appTheme; }
    int GetAppColor() const { return m_iconColor; }
    int GetChangeKind() const { return m_changeKind; }
    wxBitmapButton* GetSavePresetButton() const { return m_savePreset; }
    const wxBitmap& GetSavePresetImage() const { return m_saveImage; }

    // The record the panel edits.
    virtual CItemProperties& GetRecord() = 0;

protected:
    // Stops the wait and keeps the kind (0 an edit in the panel, 1 a preset
    // applied); delayed starts the wait anew, else the record goes at once.
    void NotifyChanged(int kind, bool delayed);
    // The top row: the Save Preset button (tooltip "Save Preset") and a
    // line beside it.
    wxBoxSizer* CreateSavePresetRow(wxWindowID buttonId, wxWindowID lineId);
    // "/Dialog Buttons/<Blue|Orange>/Save<|MD|LG>.png"; an icon size outside
    // 0 to 2 keeps the image.
    void LoadButtonImages();
    void UpdateButtonImages();
    void OnSavePreset(wxCommandEvent& event);

private:
    void OnTimerEvent(wxTimerEvent& event);

    std::unique_ptr<CPanelChangeTimer> m_timer;
    wxBitmapButton* m_savePreset = nullptr;
    wxBitmap m_saveImage;
    int m_changeKind = 0;
    int m_iconSize = 0;
    int m_iconColor = 0;
    int m_appTheme = 0;
};
