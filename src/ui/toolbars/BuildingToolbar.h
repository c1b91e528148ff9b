// The options toolbar of the building tool, shown in the tool options pane:
// the eight building shapes as image toggles, Rotate (shown for the four
// joined shapes; it turns their special ends and swaps the ratio and the
// fixed width and height) and the shape options panel in its building
// mode, given the map's units. The bar keeps its own copy of the tool's
// record, shows it, and posts a whole copy of it to the main frame
// (ToolSettingsChangedEvent, int 24) after each change the user makes;
// showing a record (SetSettings) posts nothing.
#pragma once

#include "items/building/BuildingToolSettings.h"
#include "ui/toolbars/DrawingToolbar.h"

#include <array>

class CMapShapePanel;
class CToolSettingsEvent;

class CBuildingToolbar : public TDrawingToolbar<CBuildingToolSettings> {
public:
    enum : int {
        ID_RECTANGLE_DRAW = 9600,
        ID_ELLIPSE_DRAW = 9601,
        ID_POLYGON_DRAW = 9602,
        ID_INTERSECT = 9604,
        ID_DOUBLE_INTERSECT = 9605,
        ID_MITER_INTERSECT = 9606,
        ID_DOUBLE_MITER = 9607,
        ID_COURTYARD = 9608,
        ID_ROTATE = 9609,
        ID_SHAPE_PANEL = 9610,
    };

    CBuildingToolbar();
    CBuildingToolbar(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                     const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL);
    // The second step of a two-step creation. Always true.
    bool Create(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL);

    using TDrawingToolbar::SetSettings;
    // Takes a copy of the record and the map's scale (handed on to the
    // shape panel) and shows them; posts nothing.
    void SetSettings(const CBuildingToolSettings& record, double resolution, double worldUnitValue, double mapUnit);
    bool HandOver(const CToolSettings& record, const ToolbarHandOver& handOver) override;
    void SetAppTheme(int theme) override;
    double GetResolution() const { return m_unitValues[0]; }
    double GetWorldUnitValue() const { return m_unitValues[1]; }
    double GetMapUnit() const { return m_unitValues[2]; }

protected:
    void UpdateControls() override;
    // The Orange set has no medium and large pictures of the two double
    // shapes: those come from the Blue set.
    int ImageColorSet(const char* image) const override;

private:
    void CreateControls();

    // A shape button's shape becomes the record's, its button pressed alone.
    void ChooseShape(int shape);

    void OnRectangleDraw(wxCommandEvent& event);
    void OnEllipseDraw(wxCommandEvent& event);
    void OnPolygonDraw(wxCommandEvent& event);
    void OnIntersect(wxCommandEvent& event);
    void OnDoubleIntersect(wxCommandEvent& event);
    void OnMiterIntersect(wxCommandEvent& event);
    void OnDoubleMiter(wxCommandEvent& event);
    void OnCourtyard(wxCommandEvent& event);
    void OnRotate(wxCommandEvent& event);
    // The shape panel's record: the bar takes its ten shape options (a
    // record from any other child gives nothing) and posts its own.
    void OnShapePanelSettings(CToolSettingsEvent& event);

    std::array<double, 3> m_unitValues = {300.0, 0.0, 0.0};
    // By shape number (0 to 8; 4 has no button).
    std::array<wxBitmapToggleButton*, 9> m_shapeButtons{};
    wxBitmapToggleButton* m_rotateButton = nullptr;
    CMapShapePanel* m_shapePanel = nullptr;

    wxDECLARE_DYNAMIC_CLASS(CBuildingToolbar);
    wxDECLARE_EVENT_TABLE();
};
