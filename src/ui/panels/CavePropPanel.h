// The property panel of caves, of the selected caves or of the Cave Tool's
// next cave: below the frame's top rows the floor's Color, then the
// sections Outline (colour, Size 1 to 30 px), Texture (sample and picker,
// colour, Angle 0 to 360 degrees, Scale 10 to 200 %, blend mode), Inner
// Stroke and Outer Stroke (colour, Spread 10 to 180 px, Opacity 10 to
// 100 %), each switched by its header box.
//
// It edits its own copy of the record: each control writes its one value
// (and so its valid bit), typed numbers are taken while in range and sent
// 500 ms after the last keystroke, and brought into their range when the
// field is left (the message captioned "Quillmere", over the panel);
// everything else is sent at once. Values the selected caves differ in show
// as no value: an empty field, no blend mode, a colour button left as it
// was, an undetermined header with its section's controls off. Writing the
// controls from the record runs no handler. A locked selection has every
// control off but Save Preset.
//
// Window ids: the panel's own, then in creation order, labels included,
// Save Preset, the Name label and field, and each control of CavePanel's
// list (the first of them at the panel's id + 4).
#pragma once

#include "items/cave/CaveProperties.h"
#include "ui/PropertyPanel.h"
#include "ui/panels/NumberFieldPanel.h"

#include <array>
#include <vector>

class CTexturePickerDlg;
class CTextureSample;
class wxChoice;
class wxColourPickerEvent;
class wxColourPickerInvalidCtrl;
class wxCollapsibleSleak;
class wxComboSlider;

struct CavePanel {
    // The controls in creation order, each at its offset from the body's
    // first id.
    enum Control {
        ColorLabel,
        FillColor,
        OutlineSection,
        OutlineColorLabel,
        OutlineColor,
        OutlineSizeLabel,
        OutlineSize,
        TextureSection,
        TextureLabel,
        TextureSample,
        TextureColorLabel,
        TextureColor,
        TextureAngleLabel,
        TextureAngle,
        TextureScaleLabel,
        TextureScale,
        TextureBlendLabel,
        TextureBlendMode,
        InnerStrokeSection,
        InnerStrokeColorLabel,
        InnerStrokeColor,
        InnerSpreadLabel,
        InnerSpread,
        InnerOpacityLabel,
        InnerOpacity,
        OuterStrokeSection,
        OuterStrokeColorLabel,
        OuterStrokeColor,
        OuterSpreadLabel,
        OuterSpread,
        OuterOpacityLabel,
        OuterOpacity,
        kControls
    };
    enum Section { Outline, Texture, InnerStroke, OuterStroke, kSections };
};

enum { ID_CAVE_PANEL = 9799 };

class CCavePropPanel : public TNumberFieldPanel<CCaveProperties, TPropertyPanel<CCaveProperties>>, public CavePanel {
public:
    CCavePropPanel();
    // Made and created at once (the pane makes it in two steps, the texture
    // sources given between them).
    CCavePropPanel(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                   const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL);

    void CollapseUncheckedSections() override;
    void SetAppTheme(int theme) override;
    void SetAppColor(int color) override;

    // The controls, for the pane and for tests.
    wxWindowID IdOf(Control control) const { return GetId() + 4 + int(control); }
    wxWindow* GetControl(Control control) const;
    wxCollapsibleSleak* GetSection(Section section) const { return m_sections[section]; }
    // The number field of a window id (else null).
    wxComboSlider* GetNumberField(wxWindowID id) const;
    wxComboSlider* GetNumberField(Control control) const { return GetNumberField(IdOf(control)); }
    wxColourPickerInvalidCtrl* GetColourButton(Control control) const;
    CTexturePickerDlg* GetTexturePicker() const { return m_picker; }

protected:
    void CreateSections(wxBoxSizer* top) override;
    void LoadControls() override;
    void EnableUnlocked() override;
    void OnFieldKillFocus(wxFocusEvent& event) override;

private:
    wxWindow* AddSection(wxBoxSizer* top, Section section, Control control, const wxString& title);
    wxColourPickerInvalidCtrl* AddColour(wxWindow* parent, Control control);
    wxComboSlider* AddNumber(wxWindow* parent, Control control, int width);

    // A section's Show (valid or not), and the Show written.
    bool GetSectionShow(Section section, bool& valid) const;
    void SetSectionShow(Section section, bool show);
    void DisableAll() override;

    void OnColour(wxColourPickerEvent& event);
    void OnBlendMode(wxCommandEvent& event);
    void OnSectionCheck(wxCommandEvent& event);
    void OnAngleText(wxCommandEvent& event);
    void OnTextureSample(wxCommandEvent& event);
    void OnTexturePicked(wxCommandEvent& event);

    std::array<wxWindow*, kControls> m_controls{};
    std::array<wxCollapsibleSleak*, kSections> m_sections{};
    std::vector<wxColourPickerInvalidCtrl*> m_colours;
    wxComboSlider* m_angle = nullptr;
    wxChoice* m_blendMode = nullptr;
    CTextureSample* m_textureSample = nullptr;
    CTexturePickerDlg* m_picker = nullptr;

    wxDECLARE_DYNAMIC_CLASS(CCavePropPanel);
};
