// The window ids of the main frame's toolbars, panes and status bar, and the
// commands of its workspace.
#pragma once

#include "view/ViewCommandIds.h"  // the zoom commands' ids

enum MainFrameWindowId : int {
    ID_TOOL_PALETTE = 6000,
    ID_TUTORIAL_PANE = 7999,
    ID_LAYERS_PANE = 11599,
    ID_MINI_MAP_PANE = 12199,
    ID_PRESET_PANE = 13099,
    ID_PROPERTIES_PANE = 13199,
    ID_TOOL_OPTIONS_PANE = 15299,
    ID_FILE_TOOLBAR = 18000,
    ID_EDIT_TOOLBAR = 18001,
    ID_VIEW_TOOLBAR = 18002,
    ID_MAP_TOOLBAR = 18003,
    ID_TOOL_TOOLBAR = 18004,
    ID_STATUS_BAR = 20000,
};

enum MainFrameCommandId : int {
    ID_SNAP_CHOICE = 8074,
    ID_UNITS_CHOICE = 8087,
    ID_ANGLE_CHOICE = 8107,
    ID_RESET_WORKSPACE = 8122,
};
