/*
 * Registers the room panel with wxWidgets so it can be created by class name.
 */
#include "ui/panels/RoomPropPanel.h"

wxIMPLEMENT_DYNAMIC_CLASS(CRoomPropPanel, wxPanel);
