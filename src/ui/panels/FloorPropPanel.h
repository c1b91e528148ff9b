// The property panel of walled dungeon areas (closed areas; corridors build
// on it): below the frame's top rows the floor's Color with Let Light
// Through (and, for a record with a width, the Size between them), a
// Merge Walls box that is kept hidden and off, and the sections
// Texture (the floor's texture), Wall (the wall band: its colour and size,
// and the boxes Outline, Texture and Columns), Inner Stroke and Outer Stroke.
// The Texture and stroke sections are switched by their header boxes; the
// Wall's header has none and the boxes inside switch their own rows.
//
// It edits its own copy of the record: each control writes its one value
// (and so its valid bit), typed numbers are taken while in range and sent
// 500 ms after the last keystroke, and brought into their range when the
// field is left (the message captioned "Quillmere"); everything else is sent
// at once. Values the selected areas differ in show as no value: an empty
// field, no selection, a colour button left as it was, an undetermined box
// with its rows off (the Texture header shows unchecked, the outline's Show
// undetermined with its colour still on). Writing the controls from the
// record runs no handler. A locked selection has every control off but
// Save Preset.
//
// Window ids, from the first of the body (the panel's id + 4 unless a panel
// built on this one sets another): see FloorPanel::Control. A record with a
// width (corridors: Size and UniformSize) has its Size field right after the
// floor's Color, and the controls after it one id further on. Such a Size
// shows only while it is every item's width (UniformSize) or in tool mode;
// otherwise it shows empty and is not sent unless typed.
#pragma once

#include "items/closedarea/RoomProperties.h"
#include "ui/PropertyPanel.h"
#include "ui/panels/NumberFieldPanel.h"

#include <wx/bitmap.h>

#include <array>
#include <vector>

class CTexturePickerDlg;
class CTextureSample;
class wxBitmapToggleButton;
class wxCheckBox;
class wxChoice;
class wxColourPickerEvent;
class wxColourPickerInvalidCtrl;
class wxCollapsibleSleak;
class wxComboSlider;

struct FloorPanel {
    // The controls, each at its offset from the body's first id.
    enum Control {
        FillColor,
        LetLightThrough,
        MergeWalls,
        TextureSection,
        TextureSample,
        TextureColor,
        TextureScale,
        TextureAngle,
        TextureBlendLabel,
        TextureBlendMode,
        WallSection,
        WallColor,
        WallSize,
        OutlineShow,
        OutlineColor,
        WallTextureBox,
        WallTextureShow,
        WallTextureSample,
        WallTextureColor,
        WallTextureScale,
        WallTextureBlendLabel,
        WallTextureBlendMode,
        ColumnsBox,
        ColumnsShow,
        ColumnSize,
        ColumnPosition,
        ColumnShape,
        InnerStrokeSection,
        InnerStrokeColor,
        InnerSpread,
        InnerOpacity,
        OuterStrokeSection,
        OuterStrokeColor,
        OuterSpread,
        OuterOpacity,
        kControls
    };
    // The three sections with a header box, and the wall's.
    enum Section { Texture, Wall, InnerStroke, OuterStroke, kSections };
};

template <class Record>
class TFloorPropPanel : public TNumberFieldPanel<Record, TPropertyPanel<Record>>, public FloorPanel {
    using Base = TNumberFieldPanel<Record, TPropertyPanel<Record>>;

public:
    // Whether the record has a width (the Size row).
    static constexpr bool kHasSize = requires(Record& r) {
        r.GetSize();
        r.SetUniformSize(true);
    };

    void CollapseUncheckedSections() override;
    void SetAppTheme(int theme) override;
    void SetAppColor(int color) override;
    void SetIconSize(int size) override;

    // The controls, for the pane and for tests.
    wxWindowID IdOf(Control control) const
    {
        return m_firstId + int(control) + (kHasSize && control > FillColor ? 1 : 0);
    }
    wxWindow* GetControl(Control control) const;
    // The Size field of a record with a width (else null).
    wxComboSlider* GetSizeField() const { return m_sizeField; }
    wxCollapsibleSleak* GetSection(Section section) const { return m_sections[section]; }
    wxComboSlider* GetNumberField(Control control) const;
    // The number field of a window id (the Size's among them; else null).
    wxComboSlider* GetNumberField(wxWindowID id) const;
    wxColourPickerInvalidCtrl* GetColourButton(Control control) const;
    CTexturePickerDlg* GetTexturePicker() const { return m_picker; }
    CTexturePickerDlg* GetWallTexturePicker() const { return m_wallPicker; }
    const wxBitmap& GetLightImage() const { return m_lightImage; }

protected:
    TFloorPropPanel();

    void CreateSections(wxBoxSizer* top) override;
    void LoadControls() override;
    void EnableUnlocked() override;
    void OnFieldKillFocus(wxFocusEvent& event) override;
    // A width shows only while it is every item's, or in tool mode; a
    // preset's shows whatever the widths were.
    void AdjustShownRecord(Record& record, bool toolMode) const override;
    void PreparePreset(Record& preset) override;
    // Another first id of the body (before Create).
    void SetFirstBodyId(wxWindowID id) { m_firstId = id; }

    // Every click of a section's header box sends the record, also one
    // that left its Show as it was (else only the Texture's does).
    bool m_everyHeaderSends = false;
    // A wall outline the selection differs in keeps its colour on (else
    // off with the undetermined Show).
    bool m_mixedOutlineColourOn = true;

private:
    template <class T>
    T* Make(Control control) const;
    // The control of a window id of the body (kControls for none: the
    // Size field, or an id outside the body).
    Control ControlOf(wxWindowID id) const;
    void AddSizeRow(wxSizer* row);
    wxWindow* AddSection(wxBoxSizer* top, Section section, Control control, const wxString& title);
    wxColourPickerInvalidCtrl* AddColour(wxWindow* parent, Control control);
    wxComboSlider* AddNumber(wxWindow* parent, Control control, int width);
    wxChoice* AddChoice(wxWindow* parent, Control control, int width, std::initializer_list<const char*> items);
    void LoadLightImage();

    // The rows a switch turns on and off.
    void EnableRows(const std::vector<wxWindow*>& rows, bool enable);
    void EnableColumnRows(bool show);
    std::vector<wxWindow*> SectionRows(Section section) const;
    // A section's Show in the record (valid or not), and the record's Show
    // written.
    bool GetSectionShow(Section section, bool& valid) const;
    void SetSectionShow(Section section, bool show);
    void DisableAll() override;

    void OnColour(wxColourPickerEvent& event);
    void OnChoice(wxCommandEvent& event);
    void OnLetLightThrough(wxCommandEvent& event);
    void OnMergeWalls(wxCommandEvent& event);
    void OnBoxShow(wxCommandEvent& event);
    void OnSectionCheck(wxCommandEvent& event);
    void OnAngleText(wxCommandEvent& event);
    void OnTextureSample(wxCommandEvent& event);
    void OnTexturePicked(wxCommandEvent& event);
    void CommitAngle();

    wxWindowID m_firstId = 0;
    using Base::m_loading;
    using Base::m_numbers;
    std::array<wxWindow*, kControls> m_controls{};
    std::array<wxCollapsibleSleak*, kSections> m_sections{};
    std::vector<wxColourPickerInvalidCtrl*> m_colours;
    wxComboSlider* m_angle = nullptr;
    wxComboSlider* m_sizeField = nullptr;
    wxBitmapToggleButton* m_light = nullptr;
    wxCheckBox* m_mergeWalls = nullptr;
    wxCheckBox* m_outlineShow = nullptr;
    wxCheckBox* m_wallTextureShow = nullptr;
    wxCheckBox* m_columnsShow = nullptr;
    CTextureSample* m_textureSample = nullptr;
    CTextureSample* m_wallSample = nullptr;
    CTexturePickerDlg* m_picker = nullptr;
    CTexturePickerDlg* m_wallPicker = nullptr;
    // The rows inside the wall's boxes, with their labels.
    std::vector<wxWindow*> m_outlineRows;
    std::vector<wxWindow*> m_wallTextureRows;
    std::vector<wxWindow*> m_columnRows;     // Size and Shape
    std::vector<wxWindow*> m_positionRows;   // Position
    wxBitmap m_lightImage;
};
