#include "ui/panels/StandInPropPanels.h"

wxIMPLEMENT_DYNAMIC_CLASS(CShapePropPanel, wxPanel);
wxIMPLEMENT_DYNAMIC_CLASS(CWindrosePropPanel, wxPanel);
wxIMPLEMENT_DYNAMIC_CLASS(CContourRegionPropPanel, wxPanel);
wxIMPLEMENT_DYNAMIC_CLASS(CCityWallPropPanel, wxPanel);
wxIMPLEMENT_DYNAMIC_CLASS(CWallTowerPropPanel, wxPanel);
wxIMPLEMENT_DYNAMIC_CLASS(CBridgePropPanel, wxPanel);
