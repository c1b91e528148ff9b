// The Zoom To dialog: the user types, slides or picks a zoom percentage
// between 5 and 2000. The caller sets the current percentage, shows the
// dialog modally and, on wxID_OK, reads the chosen one. A value outside the
// range (or text without a leading number) is replaced by the nearest limit
// when OK is pressed or the entry loses the focus.
#pragma once

#include "map/MapSettings.h"

#include <wx/dialog.h>

class wxButton;
class wxComboSlider;

// Window identifiers of the dialog and its controls.
enum {
    ID_ZOOM_TO_DLG = 8999,
    ID_ZOOM_TO_ENTRY = 9000,
    ID_ZOOM_TO_50 = 9001,
    ID_ZOOM_TO_100 = 9002,
    ID_ZOOM_TO_200 = 9003,
    ID_ZOOM_TO_OK = 9004,
};

class CZoomToDlg : public wxDialog {
public:
    static constexpr double kMinPercent = 5.0;
    static constexpr double kMaxPercent = 100.0 * kMaxViewZoom;

    CZoomToDlg(int theme, wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
               const wxSize& size, long style);

    bool Create(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos, const wxSize& size,
                long style);
    void CreateControls();

    // The entry shows the percentage as "%.2f%%"; no range check.
    void SetZoom(float percent);
    float GetZoom() const { return float(m_zoom); }
    void SetAppTheme(int theme);

    wxComboSlider* GetEntry() const { return m_entry; }

private:
    // The number at the start of the entry's text, 0 without one.
    double ReadEntry() const;
    void ShowPercent(double percent);
    void SetPreset(float percent);
    void ValidateZoom();

    void OnZoomText(wxCommandEvent& event);
    void OnZoom50(wxCommandEvent& event);
    void OnZoom100(wxCommandEvent& event);
    void OnZoom200(wxCommandEvent& event);
    void OnOK(wxCommandEvent& event);
    void OnZoomKillFocus(wxFocusEvent& event);

    int m_theme = 0;
    double m_zoom = 100.0;
    bool m_controlsCreated = false;
    wxComboSlider* m_entry = nullptr;

    wxDECLARE_EVENT_TABLE();
};

// Shows the dialog as the map view's Zoom To command opens it (the theme of
// the "App Theme" setting, no parent, the title "Zoom To") with percent;
// on OK percent becomes the chosen percentage and the answer is true.
bool AskZoomPercentWithDialog(int theme, double& percent);
