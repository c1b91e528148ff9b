#include "ui/panels/StandInPropPanels.h"

wxIMPLEMENT_DYNAMIC_CLASS(CShapePropPanel, wxPanel);
wxIMPLEMENT_DYNAMIC_CLASS(CWindrosePropPanel, wxPanel);
wxIMPLEMENT_DYNAMIC_CLASS(CCavePropPanel, wxPanel);
