// The row of shape options that the toolbars of the tools drawing a
// rectangle, an ellipse or a regular polygon embed: the polygon's sides, a
// fixed width-to-height ratio, a fixed size in pixels, inches,
// centimetres, millimetres or world units, and drawing from the centre.
// The panel keeps a copy of the record it was given; every accepted change
// is posted at once to the owning toolbar as a ToolSettingsChangedEvent
// with the panel's window id, carrying a copy of that record, of which the
// toolbar takes the shape fields (TakeShapeOptions). Sizes are kept in
// pixels whatever unit shows. The building toolbar switches the panel into
// its building mode, where the controls shown and the limits between width
// and height follow the building's shape.
#pragma once

#include "records/ToolSettings.h"

#include "ui/toolbars/OptionsPanel.h"

class wxCheckBox;
class wxChoice;
class wxComboSlider;
class wxCommandEvent;
class wxFocusEvent;
class wxStaticLine;
class wxStaticText;

// Copies the fields a shape panel edits (not DrawShape, not the pen's) from
// one record into another.
void TakeShapeOptions(CToolSettings& into, const CToolSettings& from);

class CMapShapePanel : public COptionsPanel {
public:
    enum : int {
        ID_SIDES_LABEL = 12000,
        ID_SIDES,
        ID_FIXED_RATIO,
        ID_RATIO_WIDTH_LABEL,
        ID_RATIO_WIDTH,
        ID_RATIO_HEIGHT_LABEL,
        ID_RATIO_HEIGHT,
        ID_FIXED_SIZE,
        ID_WIDTH_LABEL,
        ID_WIDTH,
        ID_WIDTH_UNIT,
        ID_HEIGHT_LABEL,
        ID_HEIGHT,
        ID_HEIGHT_UNIT,
        ID_FROM_CENTER,
        ID_LINE = 5105,
    };
    // The size units (FixedWidthUnit, FixedHeightUnit).
    enum : int { UNIT_PX = 0, UNIT_IN, UNIT_CM, UNIT_MM, UNIT_WORLD };

    CMapShapePanel(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                   const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL);

    // Takes a copy of the record and the map's scale (pixels per inch; the
    // world unit: mapUnit pixels stand for worldUnitValue world units) and
    // shows them; posts nothing.
    void SetSettings(const CToolSettings& record, double resolution, double worldUnitValue, double mapUnit);
    const CToolSettings& GetSettings() const { return m_settings; }
    // The building toolbar's state; stored only (SetSettings shows it).
    void SetBuildingMode(bool on) { m_buildingMode = on; }
    void SetBuildingRotated(bool rotated) { m_buildingRotated = rotated; }
    void SetBuildingShape(int shape) { m_buildingShape = shape; }

    // A length in a unit to pixels and back. A unit whose scale is unknown
    // (zero or no number: world units before the map's scale is known, a
    // damaged resolution) counts as pixels, so no value that is no number
    // is ever shown or kept.
    double ToPixels(int unit, double value) const;
    double FromPixels(int unit, double pixels) const;

private:
    void CreateControls();
    void UpdateControls();
    void PostSettingsChanged() { PostToOwner(m_settings); }
    // A size text in the unit, and back to pixels.
    wxString SizeText(int unit, int pixels) const;
    double ReadSize(const wxComboSlider* field, int unit) const;
    // The building shapes that bind width and height: 3 and 5 keep the
    // shorter side at least half the longer one, 6 and 7 keep the long side
    // long; 0 for every other shape.
    int ConstraintKind() const;

    void OnSidesText(wxCommandEvent& event);
    void OnFixedRatio(wxCommandEvent& event);
    void OnRatioWidthText(wxCommandEvent& event);
    void OnRatioHeightText(wxCommandEvent& event);
    void OnFixedSize(wxCommandEvent& event);
    void OnWidthText(wxCommandEvent& event);
    void OnWidthUnit(wxCommandEvent& event);
    void OnHeightText(wxCommandEvent& event);
    void OnHeightUnit(wxCommandEvent& event);
    void OnFromCenter(wxCommandEvent& event);
    void OnKillFocus(wxFocusEvent& event);
    void ValidateSides();
    void ValidateRatioWidth();
    void ValidateRatioHeight();
    void ValidateWidth();
    void ValidateHeight();

    CToolSettings m_settings;
    bool m_buildingMode = false;
    bool m_buildingRotated = false;
    int m_buildingShape = 0;
    double m_resolution = 300.0;
    double m_worldUnitValue = 0.0;
    double m_mapUnit = 0.0;

    wxStaticText* m_sidesLabel = nullptr;
    wxComboSlider* m_sides = nullptr;
    wxCheckBox* m_fixedRatio = nullptr;
    wxStaticText* m_ratioWidthLabel = nullptr;
    wxComboSlider* m_ratioWidth = nullptr;
    wxStaticText* m_ratioHeightLabel = nullptr;
    wxComboSlider* m_ratioHeight = nullptr;
    wxStaticLine* m_line1 = nullptr;
    wxCheckBox* m_fixedSize = nullptr;
    wxStaticText* m_widthLabel = nullptr;
    wxComboSlider* m_width = nullptr;
    wxChoice* m_widthUnit = nullptr;
    wxStaticText* m_heightLabel = nullptr;
    wxComboSlider* m_height = nullptr;
    wxChoice* m_heightUnit = nullptr;
    wxStaticLine* m_line2 = nullptr;
    wxCheckBox* m_fromCenter = nullptr;
};
