// The property panel of light sources: below the frame's top rows (the
// sample on a dark green ground, Save Preset, Name), the colour and the
// five numbers of the record: Intensity (1 to 100 %), Radius (10 to 4000
// px), Angle (5 to 360 degrees), Beam Width (1 to 100 %) and Rotation (0 to
// 360 degrees). Beam Width and Rotation say nothing of a light that shines
// all round, so they are disabled while the Angle is 360.
//
// Typing takes a number in range (a whole number for the percentages,
// radius and angles to within 0.01) and sends it once the typing pauses;
// leaving a field brings its number into the range, with the range message
// under the caption "Invalid Value", and sends it at once.
#pragma once

#include "items/light/LightSourceProperties.h"
#include "ui/PropertyPanel.h"

#include <wx/clrpicker.h>

#include <array>

class wxColourPickerInvalidCtrl;
class wxComboSlider;
class wxStaticText;

class CLightSourcePropPanel : public TPropertyPanel<CLightSourceProperties> {
    wxDECLARE_DYNAMIC_CLASS(CLightSourcePropPanel);

public:
    enum {
        ID_PANEL = 16499,
        ID_SAVE_PRESET = 16500,
        ID_NAME_LABEL = 16501,
        ID_NAME = 16502,
        ID_COLOR = 16503,
        ID_INTENSITY = 16504,
        ID_RADIUS = 16505,
        ID_ANGLE = 16506,
        ID_BEAM_WIDTH = 16507,
        ID_ROTATION = 16508,
    };
    // The sample's ground.
    static constexpr unsigned char kPreviewRed = 38;
    static constexpr unsigned char kPreviewGreen = 63;
    static constexpr unsigned char kPreviewBlue = 63;

    CLightSourcePropPanel();

    wxComboSlider* GetNumberField(wxWindowID id) const;
    wxStaticText* GetNumberLabel(wxWindowID id) const;
    wxColourPickerInvalidCtrl* GetColourButton() const { return m_colour; }

    void SetAppTheme(int theme) override;
    void SetAppColor(int color) override;

protected:
    void CreateSections(wxBoxSizer* top) override;
    void LoadControls() override;
    void SetLocked(bool locked) override;
    void OnFieldKillFocus(wxFocusEvent& event) override;

private:
    static constexpr size_t kFieldCount = 5;

    void OnNumberText(wxCommandEvent& event);
    void OnColour(wxColourPickerEvent& event);
    // Beam Width and Rotation, labels and fields, enabled unless the angle
    // is 360.
    void EnableBeamControls();
    // The check of a field left: its number into the range (with the
    // message), stored, written out and sent; the number it holds written
    // out again.
    void CheckField(size_t index);
    int IndexOf(wxWindowID id) const;

    wxColourPickerInvalidCtrl* m_colour = nullptr;
    wxStaticText* m_colourLabel = nullptr;
    std::array<wxComboSlider*, kFieldCount> m_fields{};
    std::array<wxStaticText*, kFieldCount> m_labels{};
};
