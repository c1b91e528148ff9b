// The property panel of staircases, of the selected stairs or of the Stairs
// Tool's next staircase: below the frame's top rows (preview, Save Preset,
// Name) the Width and the switches Landings, Shade (depth shading) and
// Invert; the section Steps (their colour, Size and Shade, and the boxes
// Outline, Texture with Stagger, and Direction Arrow), whose header has no
// box; and the section Railings, switched by its header box (their colour,
// Size and a Texture box). Each texture has its own picker below its sample.
//
// It edits its own copy of the record: each control writes its one value
// (and so its valid bit), typed numbers are taken while in range and sent
// 500 ms after the last keystroke, and brought into their range when the
// field is left (the message captioned "Quillmere" over the panel);
// everything else is sent at once. Values the selected stairs differ in
// show as no value: an empty field, an undetermined box, no selection, a
// colour button left as it was (the outline's shows white), an
// undetermined Railings header with the railing controls off, which turns
// the railings off for every staircase at one click. A texture's controls
// are on only while its Show is ticked. Platform staircases have no
// direction arrow: its box is hidden for them (and shown for a selection of
// several kinds). A locked selection has every control off but Save Preset.
#pragma once

#include "items/stairs/StairsProperties.h"
#include "ui/PropertyPanel.h"
#include "ui/panels/NumberFieldPanel.h"

#include <array>
#include <functional>
#include <vector>

class CTexturePickerDlg;
class CTextureSample;
class wxCheckBox;
class wxChoice;
class wxColourPickerEvent;
class wxColourPickerInvalidCtrl;
class wxCollapsibleSleak;
class wxComboSlider;
class wxStaticBoxSizer;

class CStairPropPanel : public TNumberFieldPanel<CStairsProperties, TPropertyPanel<CStairsProperties>> {
public:
    enum : int {
        ID_STAIRS_PANEL = 14599,
        ID_PREVIEW,
        ID_SAVE_PRESET,
        ID_NAME_LABEL,
        ID_NAME,
        ID_WIDTH,
        ID_LANDINGS,
        ID_DEPTH_SHADING,
        ID_INVERT,
        ID_STEPS_SECTION,
        ID_STEP_COLOR,
        ID_TREAD_WIDTH,
        ID_SHADOWING,
        ID_OUTLINE_COLOR,
        ID_OUTLINE_SIZE,
        ID_STEP_TEXTURE_SHOW,
        ID_STEP_TEXTURE_SAMPLE,
        ID_STEP_TEXTURE_COLOR,
        ID_STEP_TEXTURE_SCALE,
        ID_STEP_TEXTURE_OPACITY,
        ID_STAGGER,
        ID_STEP_BLEND_LABEL,
        ID_STEP_BLEND_MODE,
        ID_ARROW_SHOW,
        ID_ARROW_COLOR,
        ID_RAILINGS_SECTION,
        ID_RAILING_COLOR,
        ID_RAILING_WIDTH,
        ID_RAILING_TEXTURE_SHOW,
        ID_RAILING_TEXTURE_SAMPLE,
        ID_RAILING_TEXTURE_COLOR,
        ID_RAILING_TEXTURE_SCALE,
        ID_RAILING_TEXTURE_OPACITY,
        ID_RAILING_BLEND_LABEL,
        ID_RAILING_BLEND_MODE,
    };
    // The kinds the pane hands on: those of the stairs tool's record, and
    // 3 for a selection of several kinds.
    static constexpr int kMixedKinds = 3;
    // The two textures.
    enum Texture { Steps, Railings };

    CStairPropPanel();
    CStairPropPanel(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                    const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL);

    // The kind of the staircases shown; the controls follow unless locked.
    void SetStairsKind(int kind);
    int GetStairsKind() const { return m_kind; }
    void TakeValue(Value which, int value, bool flag) override;
    std::optional<ToolChoice> GetToolChoice() const override { return ToolChoice{Value::StairsKind, false, false}; }
    void CollapseUncheckedSections() override;
    void SetAppTheme(int theme) override;
    void SetAppColor(int color) override;

    // The controls, for the pane and for tests.
    wxColourPickerInvalidCtrl* GetColourButton(wxWindowID id) const;
    wxCollapsibleSleak* GetStepsSection() const { return m_steps; }
    wxCollapsibleSleak* GetRailingsSection() const { return m_railings; }
    CTextureSample* GetTextureSample(Texture texture) const { return m_textures[texture].sample; }
    CTexturePickerDlg* GetTexturePicker(Texture texture) const { return m_textures[texture].picker; }
    // The Direction Arrow box is shown (not for platform staircases).
    bool IsDirectionArrowShown() const;

protected:
    void CreateSections(wxBoxSizer* top) override;
    void LoadControls() override;
    void EnableUnlocked() override;

private:
    // A texture's controls: its Show box, the controls that Show turns on
    // and off, its sample and picker.
    struct TextureControls {
        wxCheckBox* show = nullptr;
        std::vector<wxWindow*> dependants;
        CTextureSample* sample = nullptr;
        CTexturePickerDlg* picker = nullptr;
        wxChoice* blendMode = nullptr;
    };

    wxCheckBox* AddCheck(wxWindow* parent, wxWindowID id, const wxString& text);
    wxColourPickerInvalidCtrl* AddColour(wxWindow* parent, wxWindowID id);
    // The Texture box of a section: Show, the sample and colour, Scale and
    // Opacity, Blend Mode (and Stagger for the steps).
    wxStaticBoxSizer* AddTextureBox(wxWindow* pane, Texture texture, wxWindowID firstId, wxWindowID blendLabelId);

    CTextureProp TextureOf(Texture texture) const;
    void EditTexture(Texture texture, const std::function<void(CTextureProp&)>& change);
    // The texture's controls on while its Show is, valid and ticked.
    void EnableTexture(Texture texture, bool enable);
    // The railing controls on (their texture's by its Show) or all off.
    void EnableRailings(bool on);
    void DisableAll() override;

    void OnCheck(wxCommandEvent& event);
    void OnColour(wxColourPickerEvent& event);
    void OnBlendMode(wxCommandEvent& event);
    void OnRailingsCheck(wxCommandEvent& event);
    void OnTextureSample(wxCommandEvent& event);
    void OnTexturePicked(wxCommandEvent& event);

    std::vector<wxCheckBox*> m_checks;
    std::vector<wxColourPickerInvalidCtrl*> m_colours;
    std::array<TextureControls, 2> m_textures{};
    wxCollapsibleSleak* m_steps = nullptr;
    wxCollapsibleSleak* m_railings = nullptr;
    wxStaticBoxSizer* m_arrowBox = nullptr;
    wxBoxSizer* m_stepsSizer = nullptr;
    std::vector<wxWindow*> m_arrowControls;  // the colour's label and button
    std::vector<wxWindow*> m_railingControls;
    // What unlocking turns on before the record sets the rest.
    std::vector<wxWindow*> m_baseControls;
    int m_kind = 0;

    wxDECLARE_DYNAMIC_CLASS(CStairPropPanel);
};
