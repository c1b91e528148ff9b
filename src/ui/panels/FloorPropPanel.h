// The property panel of walled dungeon areas (closed areas; corridors build
// on it): below the frame's top rows the floor's Color with Let Light
// Through, a Merge Walls box that is kept hidden and off, and the sections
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
// built on this one sets another): see FloorPanel::Control.
#pragma once

#include "items/closedarea/RoomProperties.h"
#include "ui/PropertyPanel.h"
#include "ui/panels/NumberFieldRows.h"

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
class TFloorPropPanel : public TPropertyPanel<Record>, public FloorPanel {
public:
    void CollapseUncheckedSections() override;
    void SetAppTheme(int theme) override;
    void SetAppColor(int color) override;
    void SetIconSize(int size) override;

    // The controls, for the pane and for tests.
    wxWindowID IdOf(Control control) const { return m_firstId + int(control); }
    wxWindow* GetControl(Control control) const;
    wxCollapsibleSleak* GetSection(Section section) const { return m_sections[section]; }
    wxComboSlider* GetNumberField(Control control) const;
    wxColourPickerInvalidCtrl* GetColourButton(Control control) const;
    CTexturePickerDlg* GetTexturePicker() const { return m_picker; }
    CTexturePickerDlg* GetWallTexturePicker() const { return m_wallPicker; }
    const wxBitmap& GetLightImage() const { return m_lightImage; }

protected:
    TFloorPropPanel();

    void CreateSections(wxBoxSizer* top) override;
    void LoadControls() override;
    void SetLocked(bool locked) override;
    void OnFieldKillFocus(wxFocusEvent& event) override;
    // Another first id of the body (before Create).
    void SetFirstBodyId(wxWindowID id) { m_firstId = id; }

private:
    template <class T>
    T* Make(Control control) const;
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
    void DisableAll();

    void OnColour(wxColourPickerEvent& event);
    void OnChoice(wxCommandEvent& event);
    void OnLetLightThrough(wxCommandEvent& event);
    void OnMergeWalls(wxCommandEvent& event);
    void OnBoxShow(wxCommandEvent& event);
    void OnSectionCheck(wxCommandEvent& event);
    void OnNumberText(wxCommandEvent& event);
    void OnAngleText(wxCommandEvent& event);
    void OnTextureSample(wxCommandEvent& event);
    void OnTexturePicked(wxCommandEvent& event);
    void CommitAngle();

    wxWindowID m_firstId = 0;
    TNumberFieldRows<Record> m_numbers;
    std::array<wxWindow*, kControls> m_controls{};
    std::array<wxCollapsibleSleak*, kSections> m_sections{};
    std::vector<wxColourPickerInvalidCtrl*> m_colours;
    wxComboSlider* m_angle = nullptr;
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
    // Set while the panel writes its own fields (no handler runs then).
    bool m_loading = false;
};
