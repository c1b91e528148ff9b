#include "ui/panels/StandInPropPanels.h"

wxIMPLEMENT_DYNAMIC_CLASS(CShapePropPanel, wxPanel);
wxIMPLEMENT_DYNAMIC_CLASS(CLinkPropPanel, wxPanel);
wxIMPLEMENT_DYNAMIC_CLASS(CLinePropPanel, wxPanel);
wxIMPLEMENT_DYNAMIC_CLASS(CWindrosePropPanel, wxPanel);
wxIMPLEMENT_DYNAMIC_CLASS(CContourRegionPropPanel, wxPanel);
wxIMPLEMENT_DYNAMIC_CLASS(CCavePropPanel, wxPanel);
wxIMPLEMENT_DYNAMIC_CLASS(CCorridorPropPanel, wxPanel);
wxIMPLEMENT_DYNAMIC_CLASS(CStairPropPanel, wxPanel);
wxIMPLEMENT_DYNAMIC_CLASS(CPathPropPanel, wxPanel);
wxIMPLEMENT_DYNAMIC_CLASS(CPlotPropPanel, wxPanel);
wxIMPLEMENT_DYNAMIC_CLASS(CBuildingPropPanel, wxPanel);
wxIMPLEMENT_DYNAMIC_CLASS(CCityWallPropPanel, wxPanel);
wxIMPLEMENT_DYNAMIC_CLASS(CWallTowerPropPanel, wxPanel);
wxIMPLEMENT_DYNAMIC_CLASS(CBridgePropPanel, wxPanel);
