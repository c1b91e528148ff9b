// The options toolbar of the landmass tool, shown in the tool options pane:
// the drawing toolbar's controls, the fourth edit operation Fill and, while
// Fill is chosen, its options in place of Following and Snap to Edge: Pen
// Draw or Ellipse Draw, the smallest island ("Min Size", 10 to 500) and the
// density (10 to 50). In Fill the pens are only "Fractal" and "Bezier
// curve".
#pragma once

#include "items/landmass/LandmassToolSettings.h"
#include "ui/toolbars/DrawingToolbar.h"

#include <array>

class wxComboSlider;
class wxFocusEvent;
class wxStaticText;

class CLandmassToolbar : public TDrawingToolbar<CLandmassToolSettings> {
public:
    enum : int {
        ID_NEW = 11300,
        ID_ADD,
        ID_SUBTRACT,
        ID_FILL,
        ID_PEN_DRAW,
        ID_ELLIPSE_DRAW,
        ID_PEN_TYPE,
        ID_PEN_PANEL,
        ID_MIN_SIZE,
        ID_DENSITY,
        ID_FOLLOWING,
        ID_SNAP_TO_EDGE,
    };
    // Fill's edit operation and the two shapes its islands are drawn in.
    static constexpr int kFillOperation = 3;
    static constexpr int kPenDraw = 3;
    static constexpr int kEllipseDraw = 1;

    CLandmassToolbar(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style);
    // Its height at an icon size and colour set, without making it; no
    // options toolbar is higher.
    static int MeasureHeight(wxWindow* parent, int iconSize, int colourSet);

private:
    void UpdateControls() override;
    void OnFill(wxCommandEvent& event);
    void OnDrawShape(wxCommandEvent& event);
    void OnMinSizeText(wxCommandEvent& event);
    void OnDensityText(wxCommandEvent& event);
    void OnFieldKillFocus(wxFocusEvent& event);
    void CommitMinSize();
    void CommitDensity();
    // The Fill controls shown, the two check boxes hidden, or the reverse.
    void ShowFillControls(bool fill);

    wxBitmapToggleButton* m_fillButton = nullptr;
    wxBitmapToggleButton* m_penDrawButton = nullptr;
    wxBitmapToggleButton* m_ellipseDrawButton = nullptr;
    wxComboSlider* m_minSizeField = nullptr;
    wxComboSlider* m_densityField = nullptr;
    // Shown in Fill only, besides the two draw buttons and the fields: the
    // shape, min size and density separators and the two labels.
    std::array<wxWindow*, 5> m_fillOnly{};
    wxStaticLine* m_optionsSeparator = nullptr;
};
