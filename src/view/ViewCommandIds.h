// The ids of the main frame's menu items and tools that the map view
// handles: the document manager routes their command and update-UI events
// to the active view first. Cut, Copy and Paste of the Edit menu are the
// toolkit's stock ids (wxID_CUT, wxID_COPY, wxID_PASTE); the toolbar's
// tools of the same commands have ids of their own.
#pragma once

enum ViewCommandId : int {
    ID_CUT_TOOL = 8025,
    ID_COPY_TOOL = 8026,
    ID_PASTE_TOOL = 8027,
    ID_COPY_PROPERTIES = 8031,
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
    ID_REDUCE_POINTS = 8103,
};
