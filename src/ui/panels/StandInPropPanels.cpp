#include "ui/panels/StandInPropPanels.h"

wxIMPLEMENT_DYNAMIC_CLASS(CCavePropPanel, wxPanel);
