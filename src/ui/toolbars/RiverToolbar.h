// The options toolbar of the river tool, shown in the tool options pane:
// the four drawing modes, the five pens with the pen options panel, the
// shape options panel, Merge, Following, and the river's delta at the
// coast: "Delta" and its number of "Branches" (2 to 8). A number typed
// outside 2 to 8 waits until the field is left, and is then brought into
// the range.
#pragma once

#include "items/river/RiverToolSettings.h"
#include "ui/toolbars/PenShapeToolbar.h"

class wxComboSlider;
class wxFocusEvent;

class CRiverToolbar : public TPenShapeToolbar<CRiverToolSettings> {
public:
    enum : int {
        ID_PEN_DRAW = 13800,
        ID_RECTANGLE_DRAW,
        ID_ELLIPSE_DRAW,
        ID_POLYGON_DRAW,
        ID_PEN_LABEL,  // also the "Branches" label's
        ID_PEN_TYPE,
        ID_PEN_PANEL = 13807,
        ID_SHAPE_PANEL,
        ID_MERGE,
        ID_FOLLOWING,
        ID_DELTA,
        ID_BRANCHES = 13813,
    };
    static constexpr int kMinBranches = 2;
    static constexpr int kMaxBranches = 8;

    CRiverToolbar();
    CRiverToolbar(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                  const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL);

    void OnDelta(wxCommandEvent& event);
    void OnBranchesText(wxCommandEvent& event);

protected:
    void UpdateControls() override;
    void ShowPenModeControls(bool pen) override;

private:
    void CreateControls() override;
    void OnBranchesKillFocus(wxFocusEvent& event);
    void EnableBranches(bool enable);

    wxStaticLine* m_deltaSeparator = nullptr;
    wxCheckBox* m_deltaCheck = nullptr;
    wxStaticText* m_branchesLabel = nullptr;
    wxComboSlider* m_branches = nullptr;

    wxDECLARE_DYNAMIC_CLASS(CRiverToolbar);
    wxDECLARE_EVENT_TABLE();
};
