// The ids of the main frame's menu items and tools that the map view
// handles: the document manager routes their command and update-UI events
// to the active view first. Cut, Copy and Paste of the Edit menu are the
// toolkit's stock ids (wxID_CUT, wxID_COPY, wxID_PASTE); the toolbar's
// tools of the same commands have ids of their own.
#pragma once

enum ViewCommandId : int {
    ID_PRINT = 8020,
    ID_CUT_TOOL = 8025,
    ID_COPY_TOOL = 8026,
    ID_PASTE_TOOL = 8027,
    ID_DELETE = 8030,
    ID_COPY_PROPERTIES = 8031,
    ID_PASTE_PROPERTIES = 8032,
    ID_SET_TOOL_PROPERTIES = 8033,
    ID_FLIP_HORIZONTAL = 8035,
    ID_FLIP_VERTICAL = 8036,
    ID_ROTATE_CLOCKWISE = 8037,
    ID_ROTATE_COUNTER_CLOCKWISE = 8038,
    ID_ALIGN_LEFT = 8040,
    ID_ALIGN_RIGHT = 8041,
    ID_ALIGN_TOP = 8042,
    ID_ALIGN_BOTTOM = 8043,
    ID_ALIGN_VERTICAL_CENTERS = 8044,
    ID_ALIGN_HORIZONTAL_CENTERS = 8045,
    ID_CENTER_HORIZONTALLY = 8047,
    ID_CENTER_VERTICALLY = 8048,
    ID_CENTER_BOUNDS_HORIZONTALLY = 8049,
    ID_CENTER_BOUNDS_VERTICALLY = 8050,
    ID_UNION = 8052,
    ID_INTERSECTION = 8053,
    ID_DIFFERENCE = 8054,
    ID_MOVE_FORWARD = 8056,
    ID_MOVE_BACKWARD = 8057,
    ID_SEND_TO_FRONT = 8058,
    ID_SEND_TO_BACK = 8059,
    ID_AUTO_ORDER_FEATURES = 8060,
    ID_GROUP = 8061,
    ID_UNGROUP = 8062,
    ID_LOCK_IN_PLACE = 8063,
    ID_LOCK_PROPERTIES = 8064,
    ID_COLLIGATE_FEATURES = 8065,
    ID_UNCOLLIGATE_FEATURES = 8066,
    ID_RENAME = 8067,
    ID_ITEM_NOTES = 8068,
    ID_RELINK_IMAGE = 8069,
    ID_AUTO_LABELS = 8071,
    ID_SHOW_GRID = 8072,
    ID_GRID_OPTIONS = 8073,
    ID_SNAP_EDGE = 8076,
    ID_SNAP_CENTER = 8077,
    ID_SNAP_OFF = 8078,
    ID_PROJECTION_OVERLAY = 8079,
    ID_SHOW_BORDERS = 8081,
    ID_BORDER_OPTIONS = 8082,
    ID_SHOW_SHORELINES = 8083,
    ID_SHORELINE_OPTIONS = 8084,
    ID_METADATA = 8085,
    ID_RULER = 8086,
    ID_RULER_PIXELS = 8089,
    ID_RULER_INCHES = 8090,
    ID_RULER_MILLIMETERS = 8091,
    ID_RULER_CENTIMETERS = 8092,
    ID_RULER_WORLD_UNITS = 8093,
    ID_ADD_GUIDELINE = 8094,
    ID_DELETE_ALL_GUIDELINES = 8095,
    ID_GUIDELINE_OPTIONS = 8096,
    ID_ZOOM_IN = 8097,
    ID_ZOOM_OUT = 8098,
    ID_ZOOM_TO = 8099,
    ID_ACTUAL_PIXELS = 8100,
    ID_FIT_TO_SCREEN = 8101,
    ID_REDUCE_POINTS = 8103,
};

#include <wx/defs.h>

// Whether the id is one of the view's commands (those above, and the stock
// Cut, Copy and Paste): with no map open nothing answers them, and their
// menu items and tools are disabled.
constexpr bool IsViewCommand(int id)
{
    if (id == wxID_CUT || id == wxID_COPY || id == wxID_PASTE)
        return true;
    // Every id of the list is named, so that one added to it is not left out.
    switch (static_cast<ViewCommandId>(id)) {
    case ID_PRINT:
    case ID_CUT_TOOL:
    case ID_COPY_TOOL:
    case ID_PASTE_TOOL:
    case ID_DELETE:
    case ID_COPY_PROPERTIES:
    case ID_PASTE_PROPERTIES:
    case ID_SET_TOOL_PROPERTIES:
    case ID_FLIP_HORIZONTAL:
    case ID_FLIP_VERTICAL:
    case ID_ROTATE_CLOCKWISE:
    case ID_ROTATE_COUNTER_CLOCKWISE:
    case ID_ALIGN_LEFT:
    case ID_ALIGN_RIGHT:
    case ID_ALIGN_TOP:
    case ID_ALIGN_BOTTOM:
    case ID_ALIGN_VERTICAL_CENTERS:
    case ID_ALIGN_HORIZONTAL_CENTERS:
    case ID_CENTER_HORIZONTALLY:
    case ID_CENTER_VERTICALLY:
    case ID_CENTER_BOUNDS_HORIZONTALLY:
    case ID_CENTER_BOUNDS_VERTICALLY:
    case ID_UNION:
    case ID_INTERSECTION:
    case ID_DIFFERENCE:
    case ID_MOVE_FORWARD:
    case ID_MOVE_BACKWARD:
    case ID_SEND_TO_FRONT:
    case ID_SEND_TO_BACK:
    case ID_AUTO_ORDER_FEATURES:
    case ID_GROUP:
    case ID_UNGROUP:
    case ID_LOCK_IN_PLACE:
    case ID_LOCK_PROPERTIES:
    case ID_COLLIGATE_FEATURES:
    case ID_UNCOLLIGATE_FEATURES:
    case ID_RENAME:
    case ID_ITEM_NOTES:
    case ID_RELINK_IMAGE:
    case ID_AUTO_LABELS:
    case ID_SHOW_GRID:
    case ID_GRID_OPTIONS:
    case ID_SNAP_EDGE:
    case ID_SNAP_CENTER:
    case ID_SNAP_OFF:
    case ID_PROJECTION_OVERLAY:
    case ID_SHOW_BORDERS:
    case ID_BORDER_OPTIONS:
    case ID_SHOW_SHORELINES:
    case ID_SHORELINE_OPTIONS:
    case ID_METADATA:
    case ID_RULER:
    case ID_RULER_PIXELS:
    case ID_RULER_INCHES:
    case ID_RULER_MILLIMETERS:
    case ID_RULER_CENTIMETERS:
    case ID_RULER_WORLD_UNITS:
    case ID_ADD_GUIDELINE:
    case ID_DELETE_ALL_GUIDELINES:
    case ID_GUIDELINE_OPTIONS:
    case ID_ZOOM_IN:
    case ID_ZOOM_OUT:
    case ID_ZOOM_TO:
    case ID_ACTUAL_PIXELS:
    case ID_FIT_TO_SCREEN:
    case ID_REDUCE_POINTS:
        return true;
    }
    return false;
}
