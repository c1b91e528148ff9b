#include "ui/panels/StandInPropPanels.h"

wxIMPLEMENT_DYNAMIC_CLASS(CContourRegionPropPanel, wxPanel);
wxIMPLEMENT_DYNAMIC_CLASS(CCavePropPanel, wxPanel);
wxIMPLEMENT_DYNAMIC_CLASS(CCityWallPropPanel, wxPanel);
wxIMPLEMENT_DYNAMIC_CLASS(CWallTowerPropPanel, wxPanel);
wxIMPLEMENT_DYNAMIC_CLASS(CBridgePropPanel, wxPanel);
