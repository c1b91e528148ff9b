// The property panel of openings (doors and windows), of the selected
// openings or of the Opening Tool's next one: below the frame's top rows the
// Width, Style and Thickness with Let Light Through, the boxes Open, Flip
// Hinge and Flip Open (the flips only while open), a hidden Follow Curve,
// the outline's Color and its "Outline" box, and the sections Solid Fill
// (colour) and Texture (sample and picker, colour, scale, opacity, blend
// mode), each switched by its header box.
//
// The style decides what can be set: Line draws neither thickness, swing,
// outline nor fill, but keeps its outline colour; Gap draws nothing at all.
// A Plain or Vertical Split opening keeps at least one of Outline, Solid
// Fill and Texture on: a click that would turn off the last of them is put
// back and the record still sent, and choosing such a style with all three
// off turns the outline on.
//
// It edits its own copy of the record: each control writes its one value
// (and so its valid bit), typed numbers are taken while in range and sent
// 500 ms after the last keystroke, and brought into their range when the
// field is left (the message captioned "Quillmere"); everything else is sent
// at once. Values the selected openings differ in show as no value. A locked
// selection has every control off but Save Preset and Let Light Through.
#pragma once

#include "items/opening/DoorWinProperties.h"
#include "ui/panels/ColourLightPanel.h"
#include "ui/panels/NumberFieldPanel.h"

#include <vector>

class CTexturePickerDlg;
class CTextureSample;
class wxCheckBox;
class wxChoice;
class wxCollapsibleSleak;
class wxComboSlider;
class wxStaticText;

class CDoorWinPropPanel : public TNumberFieldPanel<CDoorWinProperties, TColourLightPanel<CDoorWinProperties>> {
public:
    enum : int {
        ID_DOORWIN_PANEL = 10399,
        ID_PREVIEW,
        ID_SAVE_PRESET,
        ID_NAME_LABEL,
        ID_NAME,
        ID_STYLE_LABEL,
        ID_STYLE,
        ID_WIDTH_LABEL,
        ID_WIDTH,
        ID_THICKNESS_LABEL,
        ID_THICKNESS,
        ID_FOLLOW_CURVE,
        ID_OPEN,
        ID_LET_LIGHT_THROUGH,
        ID_FLIP_HINGE,
        ID_FLIP_OPEN,
        ID_OUTLINE,
        ID_OUTLINE_COLOR_LABEL,
        ID_OUTLINE_COLOR,
        ID_SOLID_FILL_SECTION,
        ID_SOLID_FILL_COLOR_LABEL,
        ID_SOLID_FILL_COLOR,
        ID_TEXTURE_SECTION,
        ID_TEXTURE_LABEL,
        ID_TEXTURE_SAMPLE,
        ID_TEXTURE_COLOR_LABEL,
        ID_TEXTURE_COLOR,
        ID_SCALE_LABEL,
        ID_SCALE,
        ID_OPACITY_LABEL,
        ID_OPACITY,
        ID_BLEND_LABEL,
        ID_BLEND_MODE,
    };

    CDoorWinPropPanel();
    CDoorWinPropPanel(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                      const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL);

    void CollapseUncheckedSections() override;

    // The controls, for the pane and for tests.
    wxWindow* GetControl(wxWindowID id) const;
    wxCollapsibleSleak* GetSolidFillSection() const { return m_fillSection; }
    wxCollapsibleSleak* GetTextureSection() const { return m_textureSection; }
    CTextureSample* GetTextureSample() const { return m_textureSample; }
    CTexturePickerDlg* GetTexturePicker() const { return m_picker; }

protected:
    void CreateSections(wxBoxSizer* top) override;
    void LoadControls() override;
    void SetLocked(bool locked) override;

private:
    wxCheckBox* AddBox(wxWindow* parent, wxWindowID id, const wxString& label, bool threeState);
    // The style keeps one of Outline, Solid Fill and Texture on.
    bool KeepsOneLayerOn() const;
    // Whether the box or header is in the unchecked state.
    bool OutlineOff() const;
    bool FillOff() const;
    bool TextureOff() const;
    // What the style leaves on (the controls the record's values enable
    // already set), then the lock.
    void ApplyStyleRules();
    void DisableLocked();

    void OnColour(wxColourPickerEvent& event) override;
    void OnLetLightThrough(wxCommandEvent& event) override;
    void OnStyle(wxCommandEvent& event);
    void OnThickness(wxCommandEvent& event);
    void OnBlendMode(wxCommandEvent& event);
    void OnFlag(wxCommandEvent& event);
    void OnOutline(wxCommandEvent& event);
    void OnSectionCheck(wxCommandEvent& event);
    void OnTextureSample(wxCommandEvent& event);
    void OnTexturePicked(wxCommandEvent& event);

    wxChoice* m_style = nullptr;
    wxChoice* m_thickness = nullptr;
    wxChoice* m_blendMode = nullptr;
    wxCheckBox* m_follow = nullptr;
    wxCheckBox* m_open = nullptr;
    wxCheckBox* m_flipHinge = nullptr;
    wxCheckBox* m_flipOpen = nullptr;
    wxCheckBox* m_outline = nullptr;
    wxStaticText* m_outlineColourLabel = nullptr;
    wxCollapsibleSleak* m_fillSection = nullptr;
    wxCollapsibleSleak* m_textureSection = nullptr;
    CTextureSample* m_textureSample = nullptr;
    CTexturePickerDlg* m_picker = nullptr;

    wxDECLARE_DYNAMIC_CLASS(CDoorWinPropPanel);
};
