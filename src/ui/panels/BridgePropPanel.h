// The property panel of bridges, of the selected bridges or of the Bridge
// Tool's next bridge: below the frame's top rows the deck's colour and
// Width (10 to 200 px) and its Shade, then the sections Texture (the deck's:
// sample and picker, colour, angle, scale, blend mode), Planks (the line
// colour, Width 4 to 40 px or Auto), Railing (colour, Size 2 to 30 px and a
// Texture box of its own switched by its Show) and Posts (colour, Square or
// Circle, Size 4 to 20 px and an Outline box switched by its Show), each
// switched by its header box.
//
// It edits its own copy of the record: each control writes its one value
// and that value's valid bit, typed numbers are taken while in range and
// sent 500 ms after the last keystroke, and brought into their range when
// the field is left (the message captioned "Quillmere"); everything else is
// sent at once. Values the selected bridges differ in show as no value: an
// empty field, no selection, a colour button left as it was, an
// undetermined box or header with its rows off; a value typed or chosen
// there is sent even when it equals the one the merged record holds. A
// bridge whose branches differ in width, or bridges of different widths,
// show no Width and send none unless one is typed; the tool's record and a
// preset always show it. A record whose own valid mask differs from the one
// shown is shown anew. A locked selection has every control off but the
// preview and Save Preset.
#pragma once

#include "items/bridge/BridgeProperties.h"
#include "ui/panels/SectionedPanel.h"

#include <array>
#include <vector>

class wxCheckBox;

class CBridgePropPanel : public TSectionedPanel<CBridgeProperties> {
public:
    enum : int {
        ID_BRIDGE_PANEL = 9299,
        ID_PREVIEW,
        ID_SAVE_PRESET,
        ID_NAME,
        ID_WIDTH,
        ID_COLOR,
        ID_SHADE,
        ID_TEXTURE_SECTION,
        ID_TEXTURE_SAMPLE,
        ID_TEXTURE_COLOR,
        ID_TEXTURE_ANGLE,
        ID_TEXTURE_SCALE,
        ID_TEXTURE_BLEND_LABEL,
        ID_TEXTURE_BLEND_MODE,
        ID_PLANKS_SECTION,
        ID_PLANKS_COLOR,
        ID_PLANKS_WIDTH,
        ID_PLANKS_AUTO,
        ID_RAILING_SECTION,
        ID_RAILING_COLOR,
        ID_RAILING_SIZE,
        ID_RAILING_TEXTURE_SHOW,
        ID_RAILING_TEXTURE_SAMPLE,
        ID_RAILING_TEXTURE_COLOR,
        ID_RAILING_TEXTURE_ANGLE,
        ID_RAILING_TEXTURE_SCALE,
        ID_RAILING_BLEND_LABEL,
        ID_RAILING_BLEND_MODE,
        ID_POSTS_SECTION,
        ID_POSTS_COLOR,
        ID_POSTS_SHAPE,
        ID_POSTS_SIZE,
        ID_POSTS_OUTLINE_SHOW,
        ID_POSTS_OUTLINE_COLOR,
    };
    enum Section { Texture, Planks, Railing, Posts, kSections };
    // The deck's texture and the railing's.
    enum Box { Deck, RailingBox, kBoxes };

    CBridgePropPanel();
    CBridgePropPanel(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                     const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL);

    // The controls, for the pane and for tests.
    wxCollapsibleSleak* GetSection(Section section) const { return m_sections[section]; }
    wxCheckBox* GetCheckBox(wxWindowID id) const;
    wxChoice* GetBlendMode(Box box) const { return m_boxes[box].blendMode; }
    wxChoice* GetPostsShape() const { return m_postsShape; }
    CTextureSample* GetTextureSample(Box box) const { return m_boxes[box].sample; }
    CTexturePickerDlg* GetTexturePicker(Box box) const { return m_boxes[box].picker; }
    // Every label and control of a texture box but the railing's Show.
    const std::vector<wxWindow*>& GetBoxRows(Box box) const { return m_boxes[box].rows; }
    // The planks' Width label and field (off while Auto is ticked).
    const std::vector<wxWindow*>& GetPlanksWidthRows() const { return m_planksWidthRows; }
    // The posts' Outline colour label and button (on while its Show is).
    const std::vector<wxWindow*>& GetOutlineRows() const { return m_outlineRows; }

protected:
    void CreateSections(wxBoxSizer* top) override;
    void LoadControls() override;
    void EnableUnlocked() override;
    // A preset's Width is shown and sent.
    void PreparePreset(CBridgeProperties& preset) override;
    // The Width is shown only where it is the width of every branch (or of
    // the tool's next bridge).
    void AdjustShownRecord(CBridgeProperties& record, bool toolMode) const override;

    bool GetShow(size_t section, bool& valid) const override;
    void SetShow(size_t section, bool show) override;
    void EnableSection(size_t section, bool on) override;
    bool ColourValue(wxWindowID id, uint32_t& argb) const override;
    void SetColourValue(wxWindowID id, uint32_t argb) override;

private:
    wxCheckBox* AddCheck(wxWindow* parent, wxWindowID id, const wxString& text);
    void DisableAll() override;

    void OnPostsShape(wxCommandEvent& event);
    void OnCheckBox(wxCommandEvent& event);

    std::vector<wxCheckBox*> m_checks;
    wxChoice* m_postsShape = nullptr;
    // Each section's rows that follow its switch alone.
    std::array<std::vector<wxWindow*>, kSections> m_rows{};
    std::vector<wxWindow*> m_planksWidthRows;
    std::vector<wxWindow*> m_outlineRows;
    // What unlocking turns on before the record sets the rest.
    std::vector<wxWindow*> m_baseControls;

    wxDECLARE_DYNAMIC_CLASS(CBridgePropPanel);
};
