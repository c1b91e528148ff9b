// The options toolbar of the wall tower tool, shown in the tool options pane:
// the outline of the next tower as image toggles (Rectangle, Ellipse and
// Polygon Draw) and, for a polygon, its number of Sides (3 to 8). The bar
// keeps its own copy of the tool's record, shows it, and posts a whole copy
// of it to the main frame (ToolSettingsChangedEvent, int 26) after each
// change the user makes; showing a record (SetSettings) posts nothing.
//
// A typed number of sides is taken while it lies in 3 to 8; leaving the
// field brings any other number (none counts as 0) into the range.
#pragma once

#include "items/walltower/WallTowerToolSettings.h"
#include "ui/toolbars/DrawingToolbar.h"

#include <array>

class wxComboSlider;
class wxFocusEvent;

class CWallTowerToolbar : public TDrawingToolbar<CWallTowerToolSettings> {
public:
    enum : int {
        ID_WALL_TOWER_TOOLBAR = 15899,
        ID_RECTANGLE,
        ID_ELLIPSE,
        ID_POLYGON,
        ID_SIDES_LABEL,
        ID_SIDES,
    };
    static constexpr int kMinSides = 3;
    static constexpr int kMaxSides = 8;

    CWallTowerToolbar();
    CWallTowerToolbar(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                      const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL);
    // The second step of a two-step creation. Always true.
    bool Create(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL);

    wxBitmapToggleButton* GetShapeButton(int shape) const { return m_shapeButtons[size_t(shape)]; }
    wxComboSlider* GetSidesField() const { return m_sides; }
    wxStaticText* GetSidesLabel() const { return m_sidesLabel; }
    wxStaticLine* GetSeparator() const { return m_separator; }

protected:
    // The shape's button pressed alone, the Sides shown for a polygon; a
    // shape without a button changes nothing.
    void UpdateControls() override;

private:
    void CreateControls();
    void ChooseShape(int shape);

    void OnShape(wxCommandEvent& event);
    void OnSidesText(wxCommandEvent& event);
    void OnSidesKillFocus(wxFocusEvent& event);

    std::array<wxBitmapToggleButton*, 3> m_shapeButtons{};
    wxStaticLine* m_separator = nullptr;
    wxStaticText* m_sidesLabel = nullptr;
    wxComboSlider* m_sides = nullptr;

    wxDECLARE_DYNAMIC_CLASS(CWallTowerToolbar);
};
