// The property panel of the outlined areas drawn with the pen (boundaries,
// regions and lakes), and the sections panel that roads build on: below the
// frame's top rows, the sections Outline, Shadow, Shoreline, Texture, Solid
// Fill, Soft Edge and Center Line that the record has, each with its colour,
// style, number fields, texture sample and blend mode. It edits its
// own copy of the record: each control writes its one value (and so its
// valid bit), typed numbers are sent 500 ms after the last keystroke and
// brought into their range when the field is left (the message captioned
// "Quillmere"), everything else is sent at once. Values the selected items
// differ in show as no value (an empty field, no selection, an undetermined
// section with its controls off, a colour button left as it was) and are
// sent only once the user sets them; a value typed into such a field is
// taken even when it equals the one the merged record happens to hold.
//
// The boundary panel's Outline has no header check box and its sections are
// independent; the region panel keeps at least one of Outline, Texture and
// Solid Fill on, the lake panel one of those and Shoreline (a click that
// would leave them all off puts its box back and still sends the record; a
// road's Center Line counts too).
// The lake's Shoreline enables what its style uses: Levels for all but
// Sketch and Stroke, the Sketch texture and Scale for Sketch, the Line
// Options box for Outline and Shadeline, and there the line Style only while
// Progressive Dash is off. Ids: the panel's, then in creation order the
// Save Preset button, the Name label and field, and each section followed
// by its label and control pairs.
#pragma once

#include "items/region/BoundaryProperties.h"
#include "items/region/RegionProperties.h"
#include "items/river/RiverProperties.h"
#include "items/river/StreamProperties.h"
#include "items/road/RoadProperties.h"
#include "items/water/LakeProperties.h"
#include "ui/NumericField.h"
#include "ui/PropertyPanel.h"

#include <array>
#include <utility>
#include <vector>

class CLineStyleCombo;
class CTexturePickerDlg;
class CTextureSample;
class wxCheckBox;
class wxChoice;
class wxColourPickerEvent;
class wxColourPickerInvalidCtrl;
class wxCollapsibleSleak;
class wxComboSlider;
class wxStaticBox;
class wxStaticText;

// The sections and number fields of the area panels, and what of a panel
// does not depend on its record: the sections' controls, built and switched
// on and off here once for every record class. TAreaPropPanel adds what
// reads and writes the record.
class AreaPanel {
public:
    enum Section { Outline, Shadow, Texture, SolidFill, SoftEdge, CenterLine, Shoreline, kSections };
    enum Number {
        OutlineSize,
        OutlineOpacity,
        ShadowSpread,
        ShadowOpacity,
        TextureAngle,
        TextureScale,
        TextureOpacity,
        SolidFillOpacity,
        SoftEdgeSpread,
        CenterLineSize,
        CenterLineOpacity,
        Width,  // the road's own Size
        ShoreReach,
        ShoreScale,
        ShoreOpacity,
        ShoreLevels,
        ShoreLineSize,
        StartSize,  // a river's or stream's widths at its ends
        EndSize,
        BankSize,  // a river's own shorelines along its banks
        BankOpacity,
        EdgeTextureScale,  // the texture of a stream's edge
        kNumbers
    };

    AreaPanel(const AreaPanel&) = delete;
    AreaPanel& operator=(const AreaPanel&) = delete;

    // The controls, for the pane and for tests (null where the record has
    // no such section or field).
    wxCollapsibleSleak* GetSection(Section section) const { return m_sections[section]; }
    wxComboSlider* GetNumberField(Number number) const { return m_numbers[number]; }
    wxColourPickerInvalidCtrl* GetColourButton(Section section) const { return m_colours[section]; }
    CLineStyleCombo* GetOutlineStyle() const { return m_styles[Outline]; }
    // The dash style of a section's line (the road's body: SolidFill).
    CLineStyleCombo* GetStyleCombo(Section section) const { return m_styles[section]; }
    wxChoice* GetBlendMode() const { return m_blendMode; }
    CTextureSample* GetTextureSample() const { return m_textureSample; }
    CTexturePickerDlg* GetTexturePicker() const { return m_picker; }
    // The Shoreline's own controls (null without one).
    wxChoice* GetShorelineType() const { return m_shoreType; }
    CTextureSample* GetSketchSample() const { return m_sketchSample; }
    CTexturePickerDlg* GetSketchPicker() const { return m_sketchPicker; }
    wxStaticBox* GetLineOptionsBox() const { return m_lineOptions; }
    // The texture box of a stream's edge: its "Show" box, sample, picker,
    // colour button and blend mode (null without one).
    wxCheckBox* GetEdgeTextureShow() const { return m_edgeTextureShow; }
    CTextureSample* GetEdgeTextureSample() const { return m_edgeSample; }
    CTexturePickerDlg* GetEdgeTexturePicker() const { return m_edgePicker; }
    wxColourPickerInvalidCtrl* GetEdgeTextureColour() const { return m_edgeTextureColour; }
    wxChoice* GetEdgeBlendMode() const { return m_edgeBlendMode; }
    // The outline box of a pool's edge band: its "Show" box and colour
    // button (null without one).
    wxCheckBox* GetEdgeOutlineShow() const { return m_edgeOutlineShow; }
    wxColourPickerInvalidCtrl* GetEdgeOutlineColour() const { return m_edgeOutlineColour; }
    // The "End Size" label of a river's or stream's widths.
    wxStaticText* GetEndSizeLabel() const { return m_endSizeLabel; }
    CLineStyleCombo* GetShoreLineStyle() const { return m_shoreLineStyle; }
    wxCheckBox* GetProgressiveFade() const { return m_progressiveFade; }
    wxCheckBox* GetProgressiveDash() const { return m_progressiveDash; }
    // The label beside a number field or a control.
    wxWindow* GetLabelOf(const wxWindow* control) const;

protected:
    // What the record holds beyond the common sections: an edge with a
    // texture of its own, a pool's wall band as that edge, a lake's
    // shoreline; and whether its pixel fields show "px".
    struct Parts {
        bool edgeTexture = false;
        bool wallEdge = false;
        bool shoreEdge = false;
        bool pixelsWrittenOut = false;
    };
    // The panel the controls go into; the sections in their order; whether
    // the Outline header has a check box and at least one of Outline,
    // Texture and Solid Fill stays on.
    AreaPanel(CPropertyPanel& panel, std::initializer_list<Section> order, bool oneFillStaysOn, Parts parts);
    ~AreaPanel() = default;

    // For the panels built on this one: another range of a number field
    // (before Create), the Texture without its Angle, the first id of the
    // sections (by default the one after the Name field's).
    void SetLimits(Number number, int min, int max);
    void OmitTextureAngle() { m_hasTextureAngle = false; }
    // The Outline without its dash Style, under another title (a stream's
    // "Edge").
    void OmitOutlineStyle() { m_hasOutlineStyle = false; }
    void SetOutlineTitle(const wxString& title) { m_outlineTitle = title; }
    // The Outline switched by its header box like the other sections, with
    // no section bound to stay on (a contour region's).
    void SwitchOutline() { m_outlineSwitched = true; }
    // A panel's own section below the given one of the frame's.
    virtual void CreateSectionAfter(wxBoxSizer* /*top*/, Section /*section*/) {}
    // The pixel fields' sliders show "px" (by default "p", or "px" for the
    // records with a shoreline or two end sizes).
    void WritePixelsOut() { m_pixelsWrittenOut = true; }
    // Controls outside the sections (a Style, the widths): off while
    // locked, on again when unlocked.
    void AddOwnControl(wxWindow* control) { m_ownControls.push_back(control); }
    // The row of a river's or stream's widths: "Start Size", its field,
    // "End Size" and its field (both own controls).
    wxSizer* AddEndSizesRow();
    void SetSectionState(Section section, int state);
    void SetNextId(wxWindowID id) { m_nextId = id; }
    // Plain field labels and the static boxes take the toolkit's static id
    // and no number of the sequence; each Blend Mode label keeps its number,
    // and shows blendLabelId instead where one is given (before Create).
    void GiveLabelsStaticIds(wxWindowID blendLabelId = 0)
    {
        m_staticLabels = true;
        m_blendLabelId = blendLabelId;
    }
    wxWindowID NextId() { return m_nextId++; }
    wxComboSlider* AddNumber(wxWindow* pane, Number number, int width = 70);
    // A dash-style list of the section's line with its five entries.
    CLineStyleCombo* AddStyleCombo(wxWindow* parent, Section section);
    bool IsLoading() const { return m_loading; }

private:
    template <class Record>
    friend class TAreaPropPanel;

    // The sections of m_order with their controls, each followed by the
    // panel's own (CreateSectionAfter).
    void BuildSections(wxBoxSizer* top);
    wxWindow* AddSection(wxBoxSizer* top, Section section, const wxString& title);
    bool HasSection(Section section) const { return m_sections[section] != nullptr; }
    // Every label and control of a section's pane on or off (the
    // Shoreline's on as its style has them).
    void EnableSection(Section section, bool enable);
    // The Shoreline's controls as its style uses them (the record's).
    virtual void ApplyShorelineRules() = 0;
    void EnableWithLabel(wxWindow* control, bool enable);
    void DisableAll();
    void ApplyEdgeTextureRule();
    // The controls' handlers, the record panel's (final there: a panel built
    // on it names its own handlers otherwise).
    virtual void OnColour(wxColourPickerEvent& event) = 0;
    virtual void OnStyle(wxCommandEvent& event) = 0;
    virtual void OnShorelineType(wxCommandEvent& event) = 0;
    virtual void OnShoreLineStyle(wxCommandEvent& event) = 0;
    virtual void OnProgressive(wxCommandEvent& event) = 0;
    virtual void OnSketchSample(wxCommandEvent& event) = 0;
    virtual void OnSectionCheck(wxCommandEvent& event) = 0;
    virtual void OnTextureSample(wxCommandEvent& event) = 0;
    virtual void OnTexturePicked(wxCommandEvent& event) = 0;
    // The Show box of the edge's texture or of its band's outline.
    virtual void OnEdgeBoxShow(wxCommandEvent& event) = 0;
    virtual void OnEdgeTextureSample(wxCommandEvent& event) = 0;
    virtual void OnEdgeBlendMode(wxCommandEvent& event) = 0;
    // The samples' pictures, the lists' entries and the handlers of the
    // controls BuildSections made (the pickers made by then).
    void FinishSections(const CPropertyPanel::TextureSets* sets);
    void CollapseSections();
    // Typing into the number fields and the texture's Angle, the texture's
    // Blend Mode chosen, and a field left (the typed number brought into
    // its range).
    void OnAreaNumberText(wxCommandEvent& event);
    void OnAngleText(wxCommandEvent& event);
    void OnBlendMode(wxCommandEvent& event);
    void ValidateNumber(Number number);
    void ValidateTextureAngle();
    // The record's whole numbers (and their valid bits) and its texture, and
    // an edit of them sent (after the typing pause where delayed).
    virtual int RecordNumber(Number number, bool& valid) const = 0;
    virtual void SetRecordNumber(Number number, int value) = 0;
    virtual CTextureProp RecordTexture() const = 0;
    virtual void SetRecordTexture(const CTextureProp& texture) = 0;
    virtual void SendEdit(bool delayed) = 0;
    void SetButtonsTheme(int theme);
    void SetButtonsColor(int color);
    CNumberRange RangeOf(Number number) const;

    CPropertyPanel& m_panel;
    const Parts m_parts;
    std::vector<Section> m_order;
    bool m_oneFillStaysOn = false;
    bool m_outlineSwitched = false;
    bool m_hasTextureAngle = true;
    bool m_hasOutlineStyle = true;
    bool m_pixelsWrittenOut = false;
    wxString m_outlineTitle;
    std::vector<wxWindow*> m_ownControls;
    wxStaticText* m_endSizeLabel = nullptr;
    wxCheckBox* m_edgeTextureShow = nullptr;
    CTextureSample* m_edgeSample = nullptr;
    CTexturePickerDlg* m_edgePicker = nullptr;
    wxColourPickerInvalidCtrl* m_edgeTextureColour = nullptr;
    wxChoice* m_edgeBlendMode = nullptr;
    wxStaticBox* m_edgeTextureBox = nullptr;
    wxCheckBox* m_edgeOutlineShow = nullptr;
    wxColourPickerInvalidCtrl* m_edgeOutlineColour = nullptr;
    wxStaticBox* m_edgeOutlineBox = nullptr;
    wxWindowID m_nextId = 0;
    bool m_staticLabels = false;
    wxWindowID m_blendLabelId = 0;
    std::array<std::pair<int, int>, kNumbers> m_limits{};
    std::array<wxCollapsibleSleak*, kSections> m_sections{};
    std::array<wxColourPickerInvalidCtrl*, kSections> m_colours{};
    std::array<wxComboSlider*, kNumbers> m_numbers{};
    std::array<CLineStyleCombo*, kSections> m_styles{};
    wxChoice* m_blendMode = nullptr;
    CTextureSample* m_textureSample = nullptr;
    CTexturePickerDlg* m_picker = nullptr;
    wxChoice* m_shoreType = nullptr;
    CTextureSample* m_sketchSample = nullptr;
    CTexturePickerDlg* m_sketchPicker = nullptr;
    wxStaticBox* m_lineOptions = nullptr;
    CLineStyleCombo* m_shoreLineStyle = nullptr;
    wxCheckBox* m_progressiveFade = nullptr;
    wxCheckBox* m_progressiveDash = nullptr;
    std::vector<std::pair<const wxWindow*, wxStaticText*>> m_labels;
    // Set while the panel writes its own fields (no handler runs then).
    bool m_loading = false;
};

// The panel of one record class: what reads and writes its record.
template <class Record>
class TAreaPropPanel : public TPropertyPanel<Record>, public AreaPanel {
public:
    using Base = TPropertyPanel<Record>;

    void CollapseUncheckedSections() override;
    void SetAppTheme(int theme) override;
    void SetAppColor(int color) override;

protected:
    // The sections in their order; whether the Outline header has a check
    // box and at least one of Outline, Texture and Solid Fill stays on.
    TAreaPropPanel(std::initializer_list<Section> order, bool oneFillStaysOn);

    void CreateSections(wxBoxSizer* top) override;
    void LoadControls() override;
    void SetLocked(bool locked) override;
    void OnFieldKillFocus(wxFocusEvent& event) override;
    void AdjustShownRecord(Record& record, bool toolMode) const override;

    // The state a section's header box shows for the record: by default on,
    // off or undetermined as its Show; a panel may show a layer its style
    // leaves out as off.
    virtual int ShownState(Section section) const;
    // A click on the header refused (the box goes back to ShownState and
    // nothing is sent).
    virtual bool RefusesSectionClick(Section) const { return false; }
    // After the user chose a dash style in a section's list (the record
    // holds it already).
    virtual void AfterStyleChosen(Section) {}

private:
    bool GetShow(Section section) const;
    bool IsShowValid(Section section) const;
    void SetShow(Section section, bool show);
    void ApplyShorelineRules() final;

    void OnColour(wxColourPickerEvent& event) final;
    void OnStyle(wxCommandEvent& event) final;
    void OnShorelineType(wxCommandEvent& event) final;
    void OnShoreLineStyle(wxCommandEvent& event) final;
    void OnProgressive(wxCommandEvent& event) final;
    void OnSketchSample(wxCommandEvent& event) final;
    void OnSectionCheck(wxCommandEvent& event) final;
    void OnTextureSample(wxCommandEvent& event) final;
    void OnTexturePicked(wxCommandEvent& event) final;
    // The Show box of the edge's texture or of its band's outline.
    void OnEdgeBoxShow(wxCommandEvent& event) final;
    void OnEdgeTextureSample(wxCommandEvent& event) final;
    void OnEdgeBlendMode(wxCommandEvent& event) final;

    int RecordNumber(Number number, bool& valid) const final;
    void SetRecordNumber(Number number, int value) final;
    CTextureProp RecordTexture() const final;
    void SetRecordTexture(const CTextureProp& texture) final;
    void SendEdit(bool delayed) final;
};

enum { ID_BOUNDARY_PANEL = 9099, ID_REGION_PANEL = 13499, ID_LAKE_PANEL = 10999 };

class CBoundaryPropPanel : public TAreaPropPanel<CBoundaryProperties> {
public:
    CBoundaryPropPanel();
    wxDECLARE_DYNAMIC_CLASS(CBoundaryPropPanel);
};

class CRegionPropPanel : public TAreaPropPanel<CRegionProperties> {
public:
    CRegionPropPanel();
    wxDECLARE_DYNAMIC_CLASS(CRegionPropPanel);
};

class CLakePropPanel : public TAreaPropPanel<CLakeProperties> {
public:
    CLakePropPanel();
    wxDECLARE_DYNAMIC_CLASS(CLakePropPanel);
};
