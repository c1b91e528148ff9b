// The row of pen options that the toolbars of the path-drawing tools embed
// (and the points edit toolbar): a preview of the pen's stroke, the fractal
// factor, the Bezier tension, the fractal amplitude and the two automatic
// switches of a tool's record. The panel keeps a copy of the record it was
// given. Every accepted change is posted at once to the owning toolbar as a
// ToolSettingsChangedEvent with the panel's window id, carrying a copy of
// that record, of which the toolbar takes the five pen fields
// (TakePenOptions). Which controls show follows the record's edit operation
// and pen type.
#pragma once

#include "records/ToolSettings.h"

#include "ui/toolbars/OptionsPanel.h"

#include <array>

class CPenPreviewStatic;
class wxCheckBox;
class wxComboSlider;
class wxCommandEvent;
class wxFocusEvent;
class wxStaticLine;
class wxStaticText;

// Copies the five fields a pen panel edits from one record into another.
void TakePenOptions(CToolSettings& into, const CToolSettings& from);

class CMapPenPanel : public COptionsPanel {
public:
    enum : int {
        ID_PREVIEW = 11900,
        ID_LINE_1,
        ID_FACTOR_LABEL,
        ID_FACTOR,
        ID_LINE_2,
        ID_TENSION_LABEL,
        ID_TENSION,
        ID_LINE_3,
        ID_AMPLITUDE_LABEL,
        ID_AMPLITUDE,
        ID_AUTO_AMPLITUDE,
        ID_LINE_4,
        ID_AUTO_SEGMENT,
    };
    // The largest fractal factor a user may choose.
    static constexpr int kMaxFactor = 8;

    CMapPenPanel(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                 const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL);

    // Takes a copy of the record and shows it; posts nothing.
    void SetSettings(const CToolSettings& record);
    const CToolSettings& GetSettings() const { return m_settings; }

private:
    void CreateControls();
    void UpdateControls();
    void PostSettingsChanged() { PostToOwner(m_settings); }
    void UpdatePreview();

    void OnFactorText(wxCommandEvent& event);
    void OnTensionText(wxCommandEvent& event);
    void OnAmplitudeText(wxCommandEvent& event);
    void OnAutoAmplitude(wxCommandEvent& event);
    void OnAutoSegment(wxCommandEvent& event);
    void OnKillFocus(wxFocusEvent& event);
    void ValidateFactor();
    void ValidateTension();
    void ValidateAmplitude();

    CToolSettings m_settings;
    bool m_showing = false;  // UpdateControls is writing the texts
    CPenPreviewStatic* m_preview = nullptr;
    std::array<wxStaticLine*, 4> m_lines{};
    wxStaticText* m_factorLabel = nullptr;
    wxStaticText* m_tensionLabel = nullptr;
    wxStaticText* m_amplitudeLabel = nullptr;
    wxComboSlider* m_factor = nullptr;
    wxComboSlider* m_tension = nullptr;
    wxComboSlider* m_amplitude = nullptr;
    wxCheckBox* m_autoAmplitude = nullptr;
    wxCheckBox* m_autoSegment = nullptr;
};
