// The property panel of buildings, of the selected buildings or of the
// Building Tool's next building: below the frame's top rows Let Light
// Through beside the Name, the courtyard's wing depth (Size, shown for
// courtyards only), then the sections Roof (its style, the box Line with the
// ridge colour and size, the box Shade with its light corner), Outline,
// Texture (the box Outer for the roof slopes, with Wrap for ellipses, and
// the box Inner for the flat top of a Mansard roof, shown only for that
// style) and Solid Fill, each switched by its header box; at least one of
// the four stays on.
//
// The roof styles offered follow the building's shape: a double intersect
// or double miter only Gable, an intersect Gable and Hip, a miter intersect
// Gable, Hip and Mansard, a courtyard Gable, Simple Hip and Mansard, every
// other shape (and a selection of mixed shapes) all four. A preset's roof
// style the shape lacks becomes Gable.
//
// It edits its own copy of the record: each control writes its one value
// (and so its valid bit), typed numbers are taken while in range and sent
// 500 ms after the last keystroke, and brought into their range when the
// field is left (the message captioned "Quillmere"); everything else is sent
// at once. Values the selected buildings differ in show as no value: an
// empty field, no selection, a colour button left as it was, an
// undetermined box with its rows off. A locked selection has every control
// off but the preview and Save Preset.
#pragma once

#include "items/building/BuildingItem.h"
#include "ui/panels/SectionedPanel.h"

#include <array>
#include <vector>

class CTexturePickerDlg;
class CTextureSample;
class wxCheckBox;
class wxChoice;
class wxCollapsibleSleak;
class wxComboSlider;
class wxStaticBoxSizer;
class wxStaticText;

class CBuildingPropPanel : public TSectionedPanel<CBuildingProperties> {
public:
    enum : int {
        ID_BUILDING_PANEL = 9499,
        ID_PREVIEW,
        ID_SAVE_PRESET,
        ID_NAME,
        ID_LET_LIGHT_THROUGH,
        ID_SIZE,
        ID_ROOF_SECTION,
        ID_ROOF_STYLE,
        ID_ROOF_COLOR,
        ID_ROOF_SIZE,
        ID_SHADE_SHOW,
        ID_LIGHT_SOURCE,
        ID_OUTLINE_SECTION,
        ID_OUTLINE_COLOR,
        ID_OUTLINE_SIZE,
        ID_OUTLINE_OPACITY,
        ID_TEXTURE_SECTION,
        ID_OUTER_SAMPLE,
        ID_OUTER_COLOR,
        ID_OUTER_ANGLE,
        ID_OUTER_SCALE,
        ID_OUTER_OPACITY,
        ID_WRAP,
        ID_OUTER_BLEND_LABEL,
        ID_OUTER_BLEND_MODE,
        ID_INNER_SHOW,
        ID_INNER_SAMPLE,
        ID_INNER_COLOR,
        ID_INNER_ANGLE,
        ID_INNER_SCALE,
        ID_INNER_OPACITY,
        ID_INNER_BLEND_LABEL,
        ID_INNER_BLEND_MODE,
        ID_FILL_SECTION,
        ID_FILL_COLOR,
        ID_FILL_OPACITY,
    };
    enum Section { Roof, Outline, Texture, SolidFill, kSections };
    // The outer and the inner texture box.
    enum Box { Outer, Inner, kBoxes };
    // The shape code of a selection of buildings of different shapes.
    static constexpr int kMixedShapes = 9;

    CBuildingPropPanel();
    CBuildingPropPanel(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                       const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL);

    // The building shape the pane hands over (flag: the Building Tool's own,
    // whose record then takes a roof style the shape offers).
    void TakeValue(Value which, int value, bool flag) override;
    std::optional<ToolChoice> GetToolChoice() const override { return ToolChoice{Value::BuildingShape, true, true}; }
    // Adapts the panel to the shape of what it shows: the roof styles
    // offered, Wrap (ellipses) and Size (courtyards). A roof style the shape
    // lacks is shown as the first one; with apply the record takes it and
    // is sent.
    void SetShapeType(int shapeType, bool apply);
    int GetShapeType() const { return m_shapeType; }

    // The roof type at a place of the shape's style list (no place: Gable),
    // and the place of a roof style's English name (a name the list lacks:
    // the first place, but Hip on a courtyard is its Simple Hip).
    int RoofTypeFromChoiceIndex(int index) const;
    int RoofChoiceIndexFromName(const wxString& name) const;
    static wxString GetRoofTypeName(int roofType);
    // Whether the shape's list offers the roof type.
    bool OffersRoofType(int roofType) const;

    // The controls, for the pane and for tests.
    wxCollapsibleSleak* GetSection(Section section) const { return m_sections[section]; }
    wxChoice* GetRoofStyle() const { return m_roofStyle; }
    wxChoice* GetLightSource() const { return m_lightSource; }
    wxChoice* GetBlendMode(Box box) const { return m_boxes[box].blendMode; }
    wxCheckBox* GetShadeShow() const { return m_shadeShow; }
    wxCheckBox* GetWrap() const { return m_wrap; }
    wxCheckBox* GetInnerShow() const { return m_innerShow; }
    wxStaticBox* GetInnerBox() const;
    CTextureSample* GetTextureSample(Box box) const { return m_boxes[box].sample; }
    CTexturePickerDlg* GetTexturePicker(Box box) const { return m_boxes[box].picker; }
    // The label beside the Size field (shown with it).
    wxStaticText* GetSizeLabel() const { return m_sizeLabel; }
    // The roof's Light Source label and list (on while the shade shows).
    const std::vector<wxWindow*>& GetLightSourceRows() const { return m_lightSourceRows; }
    // Every label and control of a texture box but the inner Show box.
    const std::vector<wxWindow*>& GetBoxRows(Box box) const { return m_boxes[box].rows; }

protected:
    void CreateSections(wxBoxSizer* top) override;
    void LoadControls() override;
    void EnableUnlocked() override;
    void PreparePreset(CBuildingProperties& preset) override;

    bool GetShow(size_t section, bool& valid) const override;
    void SetShow(size_t section, bool show) override;
    void EnableSection(size_t section, bool on) override;
    bool ColourValue(wxWindowID id, uint32_t& argb) const override;
    void SetColourValue(wxWindowID id, uint32_t argb) override;
    // At least one of the four stays on.
    bool LetsEverySectionGo() const override { return false; }

private:
    void BuildBox(wxStaticBoxSizer* into, Box box);
    // The place of the record's roof type in the style list (-1 when the
    // list is shorter).
    int RoofChoiceIndex(int roofType) const;
    void FillRoofStyles();
    void SelectRoofType();
    void ShowInnerBox(bool show);
    void EnableRows(const std::vector<wxWindow*>& rows, bool enable);
    void DisableAll() override;

    void OnLetLightThrough(wxCommandEvent& event) override;
    void OnLightSource(wxCommandEvent& event);
    void OnRoofStyle(wxCommandEvent& event);
    void OnCheckBox(wxCommandEvent& event);

    wxStaticBoxSizer* m_innerBox = nullptr;
    wxStaticText* m_sizeLabel = nullptr;
    wxChoice* m_roofStyle = nullptr;
    wxChoice* m_lightSource = nullptr;
    wxCheckBox* m_shadeShow = nullptr;
    wxCheckBox* m_wrap = nullptr;
    wxCheckBox* m_innerShow = nullptr;
    // The roof's rows but the light corner's, and the light corner's.
    std::vector<wxWindow*> m_roofRows;
    std::vector<wxWindow*> m_lightSourceRows;
    int m_shapeType = CBuildingItem::kRectangle;

    wxDECLARE_DYNAMIC_CLASS(CBuildingPropPanel);
};
