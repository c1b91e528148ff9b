// The property panel of railroads: below the frame's top rows (preview,
// Save Preset, Name), the track Style (each entry a sample of its track),
// the Color, the Size (6 to 40 px) and Opacity (10 to 100 %), and the
// Crosstie Spacing (10 to 100 px) with "Auto", which lets the track choose
// the spacing. A subway track has no crossties: its spacing controls are
// off. Typed numbers are sent 500 ms after the last keystroke and brought
// into their range when the field is left (the message captioned
// "Quillmere"); everything else is sent at once. Values the selected
// railroads differ in show as no value (an empty field, a blank Style, an
// undetermined "Auto", a colour button left as it was).
#pragma once

#include "items/road/RailroadProperties.h"
#include "ui/panels/FieldPropPanel.h"

class CLineStyleCombo;
class wxCheckBox;
class wxStaticText;

enum {
    ID_RAILROAD_PANEL = 13299,
    ID_RAILROAD_STYLE = 13303,
    ID_RAILROAD_COLOR,
    ID_RAILROAD_SIZE,
    ID_RAILROAD_OPACITY,
    ID_RAILROAD_CROSSTIE_LABEL,
    ID_RAILROAD_CROSSTIE,
    ID_RAILROAD_AUTO,  // 13309
};

class CRailroadPropPanel : public TFieldPropPanel<CRailroadProperties> {
public:
    // The track styles in the order of their numbers; the last has no
    // crossties.
    static constexpr int kStyles = 7;
    static constexpr int kSubway = 6;

    CRailroadPropPanel();

    CLineStyleCombo* GetStyleCombo() const { return m_style; }
    wxStaticText* GetCrossTieLabel() const { return m_crossTieLabel; }
    wxCheckBox* GetAutoCheck() const { return m_auto; }

protected:
    void CreateSections(wxBoxSizer* top) override;
    void LoadOwnControls() override;
    void EnableEditing(bool enable) override;

private:
    // The spacing controls as the style and "Auto" say.
    void ShowCrossTieState();

    void OnStyle(wxCommandEvent& event);
    void OnAutoSpace(wxCommandEvent& event);

    CLineStyleCombo* m_style = nullptr;
    wxStaticText* m_crossTieLabel = nullptr;
    wxCheckBox* m_auto = nullptr;

    wxDECLARE_DYNAMIC_CLASS(CRailroadPropPanel);
};
