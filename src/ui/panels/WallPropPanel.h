// The property panel of walls, of the selected walls or of the Wall Tool's
// next wall: below the frame's top rows the band's fill Color, its Size and
// Let Light Through, then the sections Texture (sample and picker, colour,
// scale, blend mode), Outline (colour, size), Columns (shape, size) and
// Stroke (colour, spread, opacity), each switched by its header box.
//
// It edits its own copy of the record: each control writes its one value
// (and so its valid bit), typed numbers are taken while in range and sent
// 500 ms after the last keystroke, and brought into their range when the
// field is left (the message captioned "Quillmere"; Spread and Opacity with
// the error icon); everything else is sent at once. Values the selected
// walls differ in show as no value: an empty field, no selection, a colour
// button left as it was, an undetermined section with its controls off,
// whose header turns the section off for every wall at one click. A wall
// whose branches differ in width (the record's UniformSize clear, outside
// tool mode) shows no Size and sends none until the user types one. A locked
// selection has every control off but Save Preset.
#pragma once

#include "items/wall/WallProperties.h"
#include "ui/panels/ColourLightPanel.h"
#include "ui/panels/NumberFieldRows.h"

#include <array>

class CTexturePickerDlg;
class CTextureSample;
class wxChoice;
class wxCollapsibleSleak;
class wxComboSlider;

class CWallPropPanel : public TColourLightPanel<CWallProperties> {
public:
    enum : int {
        ID_WALL_PANEL = 15599,
        ID_PREVIEW,
        ID_SAVE_PRESET,
        ID_NAME,
        ID_FILL_COLOR,
        ID_SIZE,
        ID_LET_LIGHT_THROUGH,
        ID_TEXTURE_SECTION,
        ID_TEXTURE_SAMPLE,
        ID_TEXTURE_COLOR,
        ID_TEXTURE_SCALE,
        ID_BLEND_LABEL,
        ID_BLEND_MODE,
        ID_OUTLINE_SECTION,
        ID_OUTLINE_COLOR,
        ID_OUTLINE_SIZE,
        ID_COLUMNS_SECTION,
        ID_COLUMN_SHAPE,
        ID_COLUMN_SIZE,
        ID_STROKE_SECTION,
        ID_STROKE_COLOR,
        ID_SPREAD,
        ID_OPACITY,
    };
    enum Section { Texture, Outline, Columns, Stroke, kSections };

    CWallPropPanel();
    CWallPropPanel(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                   const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL);

    void CollapseUncheckedSections() override;

    // The controls, for the pane and for tests.
    wxCollapsibleSleak* GetSection(Section section) const { return m_sections[section]; }
    wxComboSlider* GetNumberField(wxWindowID id) const;
    wxChoice* GetBlendMode() const { return m_blendMode; }
    wxChoice* GetColumnShape() const { return m_columnShape; }
    CTextureSample* GetTextureSample() const { return m_textureSample; }
    CTexturePickerDlg* GetTexturePicker() const { return m_picker; }

protected:
    void CreateSections(wxBoxSizer* top) override;
    void LoadControls() override;
    void SetLocked(bool locked) override;
    void OnFieldKillFocus(wxFocusEvent& event) override;
    void AdjustShownRecord(CWallProperties& record, bool toolMode) const override;
    void PreparePreset(CWallProperties& preset) override;

private:
    wxComboSlider* AddNumber(TNumberFieldRows<CWallProperties>& rows, wxWindow* parent,
                             const TNumberFieldRow<CWallProperties>& row, int width);
    // A section's Show in the record, and the record's Show written.
    bool GetShow(Section section, bool& valid) const;
    void SetShow(Section section, bool show);
    void DisableAll();

    void OnColour(wxColourPickerEvent& event) override;
    void OnNumberText(wxCommandEvent& event);
    void OnLetLightThrough(wxCommandEvent& event) override;
    void OnChoice(wxCommandEvent& event);
    void OnSectionCheck(wxCommandEvent& event);
    void OnTextureSample(wxCommandEvent& event);
    void OnTexturePicked(wxCommandEvent& event);

    // The fields whose range message has the information icon over the
    // panel, and the stroke's two with the error icon and no parent.
    TNumberFieldRows<CWallProperties> m_numbers;
    TNumberFieldRows<CWallProperties> m_strokeNumbers;
    std::array<wxCollapsibleSleak*, kSections> m_sections{};
    wxChoice* m_blendMode = nullptr;
    wxChoice* m_columnShape = nullptr;
    CTextureSample* m_textureSample = nullptr;
    CTexturePickerDlg* m_picker = nullptr;
    // Set while the panel writes its own fields (no handler runs then).
    bool m_loading = false;

    wxDECLARE_DYNAMIC_CLASS(CWallPropPanel);
};
