/*
 * Enters the corridor panel in wxWidgets' class table for creation by name.
 */
#include "ui/panels/CorridorPropPanel.h"

wxIMPLEMENT_DYNAMIC_CLASS(CCorridorPropPanel, wxPanel);
