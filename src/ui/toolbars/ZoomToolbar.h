// The options toolbar of the zoom tool, shown in the tool options pane: the
// zoom of the active view as a percentage, in an entry with thirteen
// presets that takes any percentage from 5 to 2000 typed and ended with
// Enter, and the buttons "Actual Pixels" (100 %) and "Fit To Screen". A
// chosen zoom posts a copy of the zoom record to the main frame
// (ToolSettingsChangedEvent, int 38), which the view adopts; "Fit To Screen"
// posts ZoomToFitEvent only. The view's zoom comes back through the pane
// (SetSettings). A number typed without Enter is put back to the record's
// zoom once the entry has lost the focus.
#pragma once

#include "records/ToolSettings.h"
#include "ui/toolbars/OptionsToolbar.h"

#include <wx/event.h>

class wxButton;
class wxComboBox;
class wxFocusEvent;
class wxStaticText;

// The toolbar's own: it posts it to itself to rewrite the entry from the
// record once a focus change is over.
wxDECLARE_EVENT(ZoomRefreshEvent, wxCommandEvent);

class CZoomToolbar : public COptionsToolbar {
public:
    enum : int {
        ID_LABEL = 9000,
        ID_ZOOM = 9001,
        ID_ACTUAL_PIXELS = 9002,
        ID_FIT_TO_SCREEN = 9003,
    };
    // The percentages the entry takes, and its preset "100.00 %".
    static constexpr double kMinPercent = 5.0;
    static constexpr double kMaxPercent = 2000.0;
    static constexpr int kActualPixelsEntry = 4;

    CZoomToolbar() = default;
    CZoomToolbar(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style);
    bool Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style);

    // Takes a copy of the record and shows its zoom; posts nothing.
    void SetSettings(const CZoomToolSettings& record);
    bool HandOver(const CToolSettings& record, const ToolbarHandOver& handOver) override;

    const CZoomToolSettings& GetSettings() const { return m_settings; }
    int GetSetSettingsCount() const { return m_setSettingsCount; }
    wxComboBox* GetZoomEntry() const { return m_zoom; }
    // A zoom as the entry writes it ("150.00 %").
    static wxString FormatPercent(double percent);

private:
    void CreateControls();
    void UpdateControls();
    void NotifySettingsChanged();
    void OnZoomRefresh(wxCommandEvent& event);
    void OnZoomSelected(wxCommandEvent& event);
    void OnZoomEnter(wxCommandEvent& event);
    void OnActualPixels(wxCommandEvent& event);
    void OnFitToScreen(wxCommandEvent& event);
    void OnZoomKillFocus(wxFocusEvent& event);

    CZoomToolSettings m_settings;
    int m_setSettingsCount = 0;
    wxStaticText* m_label = nullptr;
    wxComboBox* m_zoom = nullptr;
    wxButton* m_actualPixels = nullptr;
    wxButton* m_fitToScreen = nullptr;

    wxDECLARE_DYNAMIC_CLASS(CZoomToolbar);
};
