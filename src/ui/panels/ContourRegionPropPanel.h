// The property panel of contour regions, of the selected contour regions or
// of the Contour Region Tool's next region: below the frame's top rows the
// sections Outline (colour, dash style, Size 1 to 10 px, opacity), Texture
// (sample and picker, colour, angle, scale, opacity, blend mode), Contours,
// Solid Fill (colour, opacity) and Soft Edge (Spread 10 to 300 px). The four
// sections of the area frame (ui/panels/AreaPropPanel.h) are each switched
// by their header box, and any of them may be off.
//
// Contours has no header box: the levels' Type ("Outline" lines only,
// "Shade" bands only, "ShadeLine" both), Levels 2 to 10, Spacing, their
// Opacity and the levels' own soft edge; the box Color, whose Section list
// picks the level whose shade and line colours the two buttons show and set
// ("Use Shade Color" draws the lines in the shade colours); and the box
// Line Options with the level lines' dash style and Size 1 to 10 px. The
// Type switches on what it draws. A change of Levels keeps the colours of
// the levels it leaves out: they come back when the count grows again.
// While the chosen section lies beyond the record's colours, neither colour
// button can be used.
//
// A record whose own valid mask differs from the one shown is shown anew, so
// that a value valid for an earlier selection never reaches items that
// differ in it.
#pragma once

#include "items/contour/ContourRegionProperties.h"
#include "ui/panels/AreaPropPanel.h"
#include "ui/panels/NumberFieldRows.h"

#include <vector>

class wxColourPickerEvent;

enum {
    ID_CONTOUR_REGION_PANEL = 16699,
    ID_CONTOUR_SECTION = 16703,
    ID_CONTOUR_TYPE = 16705,
    ID_CONTOUR_LEVELS = 16707,
    ID_CONTOUR_SPACING = 16709,
    ID_CONTOUR_OPACITY = 16711,
    ID_CONTOUR_SOFT_EDGE = 16712,
    ID_CONTOUR_COLOR_BOX = 16713,
    ID_CONTOUR_LEVEL_LIST = 16715,
    ID_CONTOUR_SHADE = 16717,
    ID_CONTOUR_LINE = 16719,
    ID_CONTOUR_USE_SHADE = 16720,
    ID_CONTOUR_LINE_OPTIONS = 16721,
    ID_CONTOUR_LINE_STYLE = 16723,
    ID_CONTOUR_LINE_SIZE = 16725,
    ID_CONTOUR_PROGRESSIVE_FADE = 16726,
    ID_CONTOUR_PROGRESSIVE_DASH = 16727,
    ID_CONTOUR_OUTLINE_SECTION = 16728,
};

class CContourRegionPropPanel : public TAreaPropPanel<CContourRegionProperties> {
public:
    CContourRegionPropPanel();

    void CollapseUncheckedSections() override;
    void SetAppTheme(int theme) override;
    void SetAppColor(int color) override;

    // The Contours controls, for the pane and for tests.
    using TAreaPropPanel::GetNumberField;
    wxComboSlider* GetNumberField(wxWindowID id) const;
    wxCollapsibleSleak* GetContoursSection() const { return m_contours; }
    wxChoice* GetTypeChoice() const { return m_type; }
    wxChoice* GetSpacingChoice() const { return m_spacing; }
    wxChoice* GetSectionChoice() const { return m_levelList; }
    wxCheckBox* GetLevelSoftEdge() const { return m_levelSoftEdge; }
    wxCheckBox* GetUseShadeColor() const { return m_useShade; }
    wxColourPickerInvalidCtrl* GetShadeButton() const { return m_shade; }
    wxColourPickerInvalidCtrl* GetLineButton() const { return m_line; }
    CLineStyleCombo* GetLevelLineStyle() const { return m_lineStyle; }
    wxCheckBox* GetProgressiveFade() const { return m_fade; }
    wxCheckBox* GetProgressiveDash() const { return m_dash; }
    // The level whose colours the Shade and Line buttons show (-1: none).
    int GetCurrentSection() const { return m_current; }

    // The Section list offers the levels 1 to Level; rebuilt only when the
    // count changed, keeping the chosen level while it is still offered
    // (else the first).
    void RefillSections();

protected:
    void CreateSections(wxBoxSizer* top) override;
    void CreateSectionAfter(wxBoxSizer* top, Section section) override;
    void LoadControls() override;
    void SetLocked(bool locked) override;
    void OnFieldKillFocus(wxFocusEvent& event) override;

private:
    using Record = CContourRegionProperties;

    void OnNumberText(wxCommandEvent& event);
    void OnType(wxCommandEvent& event);
    void OnSpacing(wxCommandEvent& event);
    void OnSectionSelected(wxCommandEvent& event);
    void OnLevelColour(wxColourPickerEvent& event);
    void OnLineStyle(wxCommandEvent& event);
    void OnCheck(wxCommandEvent& event);
    // After Levels took a new count: the Section list and its colours.
    void LevelsChanged();
    // The Shade and Line buttons show the current level's colours (opaque;
    // unset where the mask says the selection differs, when masked).
    void ShowLevelColours(bool masked);
    // What the Type (and for ShadeLine, Use Shade Color) switches on, the
    // level colour buttons only while the current level has colours, and
    // everything off while locked.
    void ApplyContourRules();
    void EnableWithLabel(wxWindow* control, bool enable);

    TNumberFieldRows<Record> m_fields;
    wxCollapsibleSleak* m_contours = nullptr;
    wxComboSlider* m_levels = nullptr;
    wxComboSlider* m_lineSize = nullptr;
    wxChoice* m_type = nullptr;
    wxChoice* m_spacing = nullptr;
    wxChoice* m_levelList = nullptr;
    wxCheckBox* m_levelSoftEdge = nullptr;
    wxColourPickerInvalidCtrl* m_shade = nullptr;
    wxColourPickerInvalidCtrl* m_line = nullptr;
    wxCheckBox* m_useShade = nullptr;
    CLineStyleCombo* m_lineStyle = nullptr;
    wxCheckBox* m_fade = nullptr;
    wxCheckBox* m_dash = nullptr;
    std::vector<std::pair<wxWindow*, wxWindow*>> m_contourLabels;
    int m_current = 0;
    bool m_writing = false;

    wxDECLARE_DYNAMIC_CLASS(CContourRegionPropPanel);
};
