// The main frame's two menu bars: the full bar while a map view is active,
// the reduced bar (file handling, art tools, settings and help) while no map
// is open. Both are built from the tables below, with their texts translated
// at that moment; the bar a switch takes down is kept for the switch back
// until the bars are built again. The update-UI rules decide check marks and
// enabled states.
#include "app/MainFrameWx.h"

#include "app/MainFrameIds.h"
#include "ui/KBShortcutsDlg.h"

#include <wx/accel.h>
#include <wx/docview.h>
#include <wx/menu.h>
#include <wx/stockitem.h>
#include <wx/translation.h>

#include <functional>
#include <memory>

namespace {

// The kind decides what CMenuBuilder::Fill does with a row: Normal, Check, Radio and Language
// become one item each through its default case, and the other kinds have handling of their own. A
// Submenu row needs its matching End, because a nested Fill returns at End and SkipSubmenu counts
// the pairs. An End without an open submenu would finish the whole menu at that row.
enum class MenuKind {
    Normal,
    Check,
    Radio,
    // A check entry whose label is a language's own name, never translated.
    Language,
    Separator,
    // Opens a submenu: the rows up to the matching End are its entries.
    Submenu,
    End,
    // The "Recent Maps" submenu, filled by the document manager's file
    // history.
    RecentMaps,
    // The submenus of kArrangeSubmenus.
    ArrangeSubmenus,
};

// Which bars hold an entry.
enum : unsigned { kFull = 1, kReduced = 2, kBoth = kFull | kReduced };

// One entry. A stock command has an empty label and help text: the toolkit
// gives its own label, mnemonic and accelerator. Labels and help texts are
// UTF-8 and are looked up in the catalogs as they stand.
struct MenuEntry {
    // Separators, End rows and the ArrangeSubmenus placeholder hold 0, as they add no command
    // under an id of their own. One id may stand in two rows: 8004 is "Template..." inside New
    // From in the full bar and "New From Template..." in the reduced one, so both raise the same
    // command.
    int id;
    const char* label;
    // Empty for none, but not null, since the readers dereference it without a test. Label puts it
    // behind a tab at the end of the item's text, which is where wxWidgets looks for an item's
    // key.
    const char* accelerator;
    MenuKind kind;
    const char* help;
    // Tested by Fill against the bar being built. On a Submenu row it decides for the whole
    // submenu, so the rows inside can keep the default: when the opening row is left out,
    // SkipSubmenu passes over them unseen.
    unsigned bars = kBoth;
    // The label's context in the catalogs, for a word of several senses.
    const char* context = nullptr;
};

// Separators carry bars too, so that leaving out a group leaves no doubled line. The reduced bar
// reads New, New From Template..., Open, Open Sample Map..., a line, Import, a line, Recent Maps,
// a line, Exit: the separators after Save As Template... and after Print... are kFull and go with
// their groups. A new group for one bar needs its separator marked the same way.
const MenuEntry kFileMenu[] = {
    {wxID_NEW, "", "", MenuKind::Normal, ""},
    {8001, wxTRANSLATE("New From"), "", MenuKind::Submenu, "", kFull},
        {8002, wxTRANSLATE("Selection..."), "", MenuKind::Normal, wxTRANSLATE("Create a new map from selection")},
        {8003, wxTRANSLATE("Area..."), "", MenuKind::Normal, ""},
        {8004, wxTRANSLATE("Template..."), "", MenuKind::Normal, ""},
    {0, "", "", MenuKind::End, ""},
    {8004, wxTRANSLATE("New From Template..."), "", MenuKind::Normal, "", kReduced},
    {wxID_OPEN, "", "", MenuKind::Normal, ""},
    {8006, wxTRANSLATE("Open Sample Map..."), "", MenuKind::Normal, wxTRANSLATE("Open a sample map")},
    {0, "", "", MenuKind::Separator, ""},
    {wxID_CLOSE, "", "Ctrl+W", MenuKind::Normal, "", kFull},
    {wxID_SAVE, "", "", MenuKind::Normal, "", kFull},
    {wxID_SAVEAS, "", "", MenuKind::Normal, "", kFull},
    {8010, wxTRANSLATE("Save As Template..."), "", MenuKind::Normal, "", kFull},
    {0, "", "", MenuKind::Separator, "", kFull},
    {8011, wxTRANSLATE("Export"), "", MenuKind::Submenu, "", kFull},
        {8012, wxTRANSLATE("Map..."), "", MenuKind::Normal, wxTRANSLATE("Export map to other file formats")},
        {8013, wxTRANSLATE("Selection..."), "", MenuKind::Normal, ""},
        {8014, wxTRANSLATE("Area..."), "", MenuKind::Normal, ""},
        {8015, wxTRANSLATE("Location Notes..."), "", MenuKind::Normal, ""},
    {0, "", "", MenuKind::End, ""},
    {8016, wxTRANSLATE("Import"), "", MenuKind::Submenu, ""},
        {8017, wxTRANSLATE("SVG..."), "", MenuKind::Normal, ""},
        {8018, wxTRANSLATE("Shape Files..."), "", MenuKind::Normal, ""},
    {0, "", "", MenuKind::End, ""},
    {0, "", "", MenuKind::Separator, ""},
    {8020, wxTRANSLATE("Print..."), "Ctrl+P", MenuKind::Normal, wxTRANSLATE("Print current map"), kFull},
    {0, "", "", MenuKind::Separator, "", kFull},
    {8021, wxTRANSLATE("Recent Maps"), "", MenuKind::RecentMaps, ""},
    {0, "", "", MenuKind::Separator, ""},
    {wxID_EXIT, wxTRANSLATE("Exit"), "Ctrl+Q", MenuKind::Normal, ""},
};

// The submenus that arrange the selection, in the Edit menu and the map's
// context menu alike.
const MenuEntry kArrangeSubmenus[] = {
    {8034, wxTRANSLATE("Flip and Rotate"), "", MenuKind::Submenu, ""},
        {8035, wxTRANSLATE("Flip Horizontal"), "", MenuKind::Normal, wxTRANSLATE("Flip Horizontal Axis")},
        {8036, wxTRANSLATE("Flip Vertical"), "", MenuKind::Normal, wxTRANSLATE("Flip Vertical Axis")},
        {8037, wxTRANSLATE("Rotate 90° CW"), "", MenuKind::Normal, wxTRANSLATE("Rotate clockwise 90 degrees")},
        {8038, wxTRANSLATE("Rotate 90° CCW"), "", MenuKind::Normal, wxTRANSLATE("Rotate counter-clockwise 90 degrees")},
    {0, "", "", MenuKind::End, ""},
    {8039, wxTRANSLATE("Align"), "", MenuKind::Submenu, ""},
        {8040, wxTRANSLATE("Left"), "", MenuKind::Normal, wxTRANSLATE("Align items left edges")},
        {8041, wxTRANSLATE("Right"), "", MenuKind::Normal, wxTRANSLATE("Align items right edges")},
        {8042, wxTRANSLATE("Top"), "", MenuKind::Normal, wxTRANSLATE("Align items top edges")},
        {8043, wxTRANSLATE("Bottom"), "", MenuKind::Normal, wxTRANSLATE("Align items bottom edges")},
        {8044, wxTRANSLATE("Vertical Centers"), "", MenuKind::Normal, wxTRANSLATE("Align items vertical centers")},
        {8045, wxTRANSLATE("Horizontal Centers"), "", MenuKind::Normal, wxTRANSLATE("Align items horizontal centers")},
    {0, "", "", MenuKind::End, ""},
    {8046, wxTRANSLATE_IN_CONTEXT("command", "Center"), "", MenuKind::Submenu, "", kBoth, "command"},
        {8047, wxTRANSLATE("Horizontally"), "", MenuKind::Normal, wxTRANSLATE("Center horizontally on map")},
        {8048, wxTRANSLATE("Vertically"), "", MenuKind::Normal, wxTRANSLATE("Center vertically on map")},
        {8049, wxTRANSLATE("Bounds Horizontally"), "", MenuKind::Normal, wxTRANSLATE("Center bounds horizontally on map")},
        {8050, wxTRANSLATE("Bounds Vertically"), "", MenuKind::Normal, wxTRANSLATE("Center bounds vertically on map")},
    {0, "", "", MenuKind::End, ""},
    {8051, wxTRANSLATE("Merge Paths"), "", MenuKind::Submenu, ""},
        {8052, wxTRANSLATE("Union"), "", MenuKind::Normal, wxTRANSLATE("Union of paths for selected items")},
        {8053, wxTRANSLATE("Intersection"), "", MenuKind::Normal, wxTRANSLATE("Intersection of paths for selected items")},
        {8054, wxTRANSLATE("Difference"), "", MenuKind::Normal, wxTRANSLATE("Difference of paths for selected items")},
    {0, "", "", MenuKind::End, ""},
    {8055, wxTRANSLATE("Layer Order"), "", MenuKind::Submenu, ""},
        {8056, wxTRANSLATE("Move Forward"), "Ctrl+F", MenuKind::Normal, ""},
        {8057, wxTRANSLATE("Move Backward"), "Ctrl+B", MenuKind::Normal, ""},
        {8058, wxTRANSLATE("Send to Front"), "Ctrl+Shift+F", MenuKind::Normal, ""},
        {8059, wxTRANSLATE("Send to Back"), "Ctrl+Shift+B", MenuKind::Normal, ""},
    {0, "", "", MenuKind::End, ""},
};

// The rows need no bars of their own, because kMenus gives this menu to the full bar alone. Redo's
// id 8024 is repeated as a bare number in GetFrameAccelerators, so the two must change together,
// or the extra Redo keys would raise another command than this row. The ArrangeSubmenus row is a
// placeholder that Fill replaces with the contents of kArrangeSubmenus.
const MenuEntry kEditMenu[] = {
    {8023, wxTRANSLATE("Undo"), "Ctrl+Z", MenuKind::Normal, wxTRANSLATE("Undo the last action")},
    {8024, wxTRANSLATE("Redo"), "Ctrl+Shift+Y", MenuKind::Normal, wxTRANSLATE("Redo the previously undone action")},
    {0, "", "", MenuKind::Separator, ""},
    {wxID_CUT, "", "", MenuKind::Normal, ""},
    {wxID_COPY, "", "", MenuKind::Normal, ""},
    {wxID_PASTE, "", "", MenuKind::Normal, ""},
    {0, "", "", MenuKind::Separator, ""},
    {wxID_SELECTALL, "", "", MenuKind::Normal, ""},
    {8029, wxTRANSLATE("Deselect"), "Ctrl+D", MenuKind::Normal, wxTRANSLATE("Deselects all items")},
    {0, "", "", MenuKind::Separator, ""},
    {8030, wxTRANSLATE("Delete"), "Delete", MenuKind::Normal, wxTRANSLATE("Delete selected items")},
    {0, "", "", MenuKind::Separator, ""},
    {8031, wxTRANSLATE("Copy Properties"), "Ctrl+Shift+C", MenuKind::Normal, wxTRANSLATE("Copy Item Properties")},
    {8032, wxTRANSLATE("Paste Properties"), "Ctrl+Shift+V", MenuKind::Normal, wxTRANSLATE("Paste Item Properties")},
    {8033, wxTRANSLATE("Set Tool Properties"), "Ctrl+T", MenuKind::Normal, wxTRANSLATE("Set tool properties from item properties")},
    {0, "", "", MenuKind::Separator, ""},
    {0, "", "", MenuKind::ArrangeSubmenus, ""},
    {8060, wxTRANSLATE("Auto Order Features"), "", MenuKind::Normal, wxTRANSLATE("Auto z-order of selected features")},
    {0, "", "", MenuKind::Separator, ""},
    {8061, wxTRANSLATE("Group"), "", MenuKind::Normal, wxTRANSLATE("Group multiple items")},
    {8062, wxTRANSLATE("Ungroup"), "", MenuKind::Normal, wxTRANSLATE("Disband a group")},
    {8063, wxTRANSLATE("Lock In Place"), "Ctrl+2", MenuKind::Check, wxTRANSLATE("Locks from being moved")},
    {8064, wxTRANSLATE("Lock Properties"), "Ctrl+3", MenuKind::Check, wxTRANSLATE("Locks properties from being changed")},
    {8065, wxTRANSLATE("Colligate Features"), "", MenuKind::Normal, wxTRANSLATE("Combine features into a single layer")},
    {8066, wxTRANSLATE("Uncolligate Features"), "", MenuKind::Normal, wxTRANSLATE("Uncombine previously colligated features")},
    {0, "", "", MenuKind::Separator, ""},
    {8067, wxTRANSLATE("Rename..."), "", MenuKind::Normal, wxTRANSLATE("Edit item name")},
    {8068, wxTRANSLATE("Item Notes..."), "", MenuKind::Normal, wxTRANSLATE("Edit notes of selected item")},
    {0, "", "", MenuKind::Separator, ""},
    {8069, wxTRANSLATE("Relink Image..."), "", MenuKind::Normal, wxTRANSLATE("Change or relink image associated with feature")},
};

// wxWidgets makes one radio group of neighbouring radio items, so the three Snap Mode rows have to
// stay next to each other; a separator or a plain item between them would split the group.
// "Center" has no context here, while the Center submenu of kArrangeSubmenus looks up the same
// word under "command", so the catalogs can translate the two differently.
const MenuEntry kMapMenu[] = {
    {8070, wxTRANSLATE("Setup..."), "", MenuKind::Normal, wxTRANSLATE("Setup map properties")},
    {0, "", "", MenuKind::Separator, ""},
    {8071, wxTRANSLATE("Auto Labels..."), "", MenuKind::Normal, wxTRANSLATE("Setup automatic item labels")},
    {0, "", "", MenuKind::Separator, ""},
    {8072, wxTRANSLATE("Show Grid"), "Ctrl+G", MenuKind::Check, wxTRANSLATE("Toggle Grid")},
    {8073, wxTRANSLATE("Grid Options..."), "", MenuKind::Normal, wxTRANSLATE("Setup grid options")},
    {8075, wxTRANSLATE("Snap Mode"), "", MenuKind::Submenu, ""},
        {8076, wxTRANSLATE("Edge"), "", MenuKind::Radio, wxTRANSLATE("Set pens to snap to gridlines")},
        {8077, wxTRANSLATE("Center"), "", MenuKind::Radio, wxTRANSLATE("Set pens to snap to center of grid tiles")},
        {8078, wxTRANSLATE("Off"), "", MenuKind::Radio, wxTRANSLATE("Turn off snapping")},
    {0, "", "", MenuKind::End, ""},
    {0, "", "", MenuKind::Separator, ""},
    {8079, wxTRANSLATE("Show Projection Overlay"), "", MenuKind::Check, wxTRANSLATE("Toggle Projection Overlay")},
    {8080, wxTRANSLATE("Projection Options..."), "", MenuKind::Normal, wxTRANSLATE("Setup projection overlay")},
    {0, "", "", MenuKind::Separator, ""},
    {8081, wxTRANSLATE("Show Borders"), "", MenuKind::Check, wxTRANSLATE("Toggle map borders")},
    {8082, wxTRANSLATE("Border Options..."), "", MenuKind::Normal, wxTRANSLATE("Setup map borders")},
    {0, "", "", MenuKind::Separator, ""},
    {8083, wxTRANSLATE("Show Shorelines"), "", MenuKind::Check, wxTRANSLATE("Toggle Shorelines")},
    {8084, wxTRANSLATE("Shoreline Options..."), "", MenuKind::Normal, wxTRANSLATE("Setup map shorelines")},
    {0, "", "", MenuKind::Separator, ""},
    {8085, wxTRANSLATE("Metadata..."), "", MenuKind::Normal, wxTRANSLATE("Setup Metadata")},
};

// The ruler units are check items, not radio items, so the toolkit does not clear one when another
// is chosen; which of them shows a mark is left to the update-UI rules. In "Ctrl++" the last plus
// is the key itself and the first one joins it to Ctrl.
const MenuEntry kViewMenu[] = {
    {8086, wxTRANSLATE("Ruler"), "", MenuKind::Check, wxTRANSLATE("Show or hide the ruler")},
    {8088, wxTRANSLATE("Ruler Units"), "", MenuKind::Submenu, ""},
        {8089, wxTRANSLATE("Pixels"), "", MenuKind::Check, wxTRANSLATE("Change the ruler units to pixels")},
        {8090, wxTRANSLATE("Inches"), "", MenuKind::Check, wxTRANSLATE("Change the ruler units to inches")},
        {8091, wxTRANSLATE("Millimeters"), "", MenuKind::Check, wxTRANSLATE("Change the ruler units to millimeters")},
        {8092, wxTRANSLATE("Centimeters"), "", MenuKind::Check, wxTRANSLATE("Change the ruler units to centimeters")},
        {8093, wxTRANSLATE("World Units"), "", MenuKind::Check, wxTRANSLATE("Change the ruler units to the world units")},
    {0, "", "", MenuKind::End, ""},
    {0, "", "", MenuKind::Separator, ""},
    {8094, wxTRANSLATE("Add Guideline..."), "", MenuKind::Normal, wxTRANSLATE("Add a new guideline")},
    {8095, wxTRANSLATE("Delete All Guidelines"), "", MenuKind::Normal, wxTRANSLATE("Delete all map guidelines")},
    {8096, wxTRANSLATE("Guideline Options..."), "", MenuKind::Normal, wxTRANSLATE("Change the look of all guidelines")},
    {0, "", "", MenuKind::Separator, ""},
    {8097, wxTRANSLATE("Zoom In"), "Ctrl++", MenuKind::Normal, wxTRANSLATE("Zoom into map")},
    {8098, wxTRANSLATE("Zoom Out"), "Ctrl+-", MenuKind::Normal, wxTRANSLATE("Zoom out of map")},
    {8099, wxTRANSLATE("Zoom to..."), "", MenuKind::Normal, wxTRANSLATE("Choose a custom zoom")},
    {8100, wxTRANSLATE("Actual Pixels"), "Ctrl+1", MenuKind::Normal, wxTRANSLATE("Set zoom to show actual pixels")},
    {8101, wxTRANSLATE("Fit To Screen"), "Ctrl+0", MenuKind::Normal, wxTRANSLATE("Set zoom to fit entire map to screen")},
    {0, "", "", MenuKind::Separator, ""},
    {8102, wxTRANSLATE("Full Screen"), "", MenuKind::Normal, wxTRANSLATE("View map in fullscreen mode")},
};

// The first six rows are kFull, both separators among them, so the reduced bar starts straight at
// Color Palettes... with no line above it, then shows one separator and Art Manager....
const MenuEntry kToolsMenu[] = {
    {8103, wxTRANSLATE("Reduce Points..."), "", MenuKind::Normal, wxTRANSLATE("Reduce selected item's points"), kFull},
    {8104, wxTRANSLATE("Auto Reduce Points"), "", MenuKind::Check, wxTRANSLATE("Automatically reduces redundant item points when items are created"), kFull},
    {0, "", "", MenuKind::Separator, "", kFull},
    {8106, wxTRANSLATE("Angle Snap"), "", MenuKind::Check, wxTRANSLATE("Toggle Angle Snap for drawing tools."), kFull},
    {8105, wxTRANSLATE("Angle Snap Options..."), "", MenuKind::Normal, wxTRANSLATE("Open Snap Angle Options"), kFull},
    {0, "", "", MenuKind::Separator, "", kFull},
    {8108, wxTRANSLATE("Color Palettes..."), "", MenuKind::Normal, wxTRANSLATE("Opens Color Palette Window")},
    {0, "", "", MenuKind::Separator, ""},
    {8109, wxTRANSLATE("Art Manager..."), "", MenuKind::Normal, wxTRANSLATE("Opens Art Manager Window")},
};

// Preview Quality and Preview Mode are marked kFull on their opening rows alone, which takes their
// contents out of the reduced bar as well. There, Reset Application Settings... is followed by one
// separator and then Advanced Settings..., as the two later separators are kFull like the rows
// they set off.
const MenuEntry kSettingsMenu[] = {
    {8110, wxTRANSLATE("Windows"), "", MenuKind::Submenu, ""},
        {8111, wxTRANSLATE("Layers"), "", MenuKind::Check, ""},
        {8112, wxTRANSLATE("Mini Map"), "", MenuKind::Check, ""},
        {8113, wxTRANSLATE("Properties"), "", MenuKind::Check, ""},
        {8114, wxTRANSLATE("Preset Palette"), "", MenuKind::Check, ""},
    {0, "", "", MenuKind::End, ""},
    {8115, wxTRANSLATE("Toolbars"), "", MenuKind::Submenu, ""},
        {8116, wxTRANSLATE("File"), "", MenuKind::Check, ""},
        {8117, wxTRANSLATE("Edit"), "", MenuKind::Check, ""},
        {8118, wxTRANSLATE("Map"), "", MenuKind::Check, ""},
        {8119, wxTRANSLATE("View"), "", MenuKind::Check, ""},
        {8120, wxTRANSLATE("Tools"), "", MenuKind::Check, ""},
        {8125, wxTRANSLATE("Tool Options"), "", MenuKind::Check, ""},
    {0, "", "", MenuKind::End, ""},
    {8122, wxTRANSLATE("Reset Workspace..."), "", MenuKind::Normal, wxTRANSLATE("Resets  toolbars, windows and pallets to default positions")},
    {0, "", "", MenuKind::Separator, ""},
    {8128, wxTRANSLATE("Icon Color Theme"), "", MenuKind::Submenu, ""},
        {8126, wxTRANSLATE("Cool"), "", MenuKind::Check, ""},
        {8127, wxTRANSLATE("Warm"), "", MenuKind::Check, ""},
    {0, "", "", MenuKind::End, ""},
    {8121, wxTRANSLATE("Size Settings..."), "", MenuKind::Normal, ""},
    {8133, wxTRANSLATE("Language"), "", MenuKind::Submenu, ""},
        {8129, "English", "", MenuKind::Language, ""},
        {8130, "Espa\u00F1ol", "", MenuKind::Language, ""},
        {8131, "Deutsch", "", MenuKind::Language, ""},
    {0, "", "", MenuKind::End, ""},
    {8134, wxTRANSLATE("Reset Application Settings..."), "", MenuKind::Normal, wxTRANSLATE("Resets application settings")},
    {0, "", "", MenuKind::Separator, ""},
    {8136, wxTRANSLATE("Preview Quality"), "", MenuKind::Submenu, "", kFull},
        {8137, wxTRANSLATE("Low Resolution"), "", MenuKind::Check, wxTRANSLATE("Set map preview quality to low resolution")},
        {8138, wxTRANSLATE("Medium Resolution"), "", MenuKind::Check, wxTRANSLATE("Set map preivew qaulty to medium resolution")},
        {8139, wxTRANSLATE("High Resolution"), "", MenuKind::Check, wxTRANSLATE("Set map preview quality to high resolution")},
        {8140, wxTRANSLATE("Raster Resolution"), "", MenuKind::Check, wxTRANSLATE("Set map preview quality to raster resolution")},
    {0, "", "", MenuKind::End, ""},
    {8141, wxTRANSLATE("Preview Mode"), "", MenuKind::Submenu, "", kFull},
        {8143, wxTRANSLATE("Outline"), "", MenuKind::Check, wxTRANSLATE("While editing item only show outline")},
        {8142, wxTRANSLATE("Render"), "", MenuKind::Check, wxTRANSLATE("While editing item always render")},
    {0, "", "", MenuKind::End, ""},
    {0, "", "", MenuKind::Separator, "", kFull},
    {8144, wxTRANSLATE("Tutorial Mode"), "", MenuKind::Check, wxTRANSLATE("Enable/Disable Tutorial Mode"), kFull},
    {0, "", "", MenuKind::Separator, "", kFull},
    {8135, wxTRANSLATE("Advanced Settings..."), "", MenuKind::Normal, ""},
};

// No row names a bar, so the menu comes out the same in the full and the reduced bar.
const MenuEntry kHelpMenu[] = {
    {8145, wxTRANSLATE("View Help Document..."), "", MenuKind::Normal, wxTRANSLATE("Open help document")},
    {8146, wxTRANSLATE("View Keyboard Shortcuts..."), "", MenuKind::Normal, wxTRANSLATE("View keyboard shortcuts")},
    {8147, wxTRANSLATE("View Release Notes..."), "", MenuKind::Normal, wxTRANSLATE("Open release notes")},
    {0, "", "", MenuKind::Separator, ""},
    {8148, wxTRANSLATE("Check for Updates..."), "", MenuKind::Normal, wxTRANSLATE("Check for updates")},
    {0, "", "", MenuKind::Separator, ""},
    {8149, wxTRANSLATE("About Quillmere..."), "", MenuKind::Normal, wxTRANSLATE("Display program information, version number and copyright")},
};
// The context menus: the Edit menu from Cut on, with Paste of its own and
// without Select All and Deselect; and the menu of a guideline.
const MenuEntry kMapContextMenu[] = {
    {wxID_CUT, "", "", MenuKind::Normal, ""},
    {wxID_COPY, "", "", MenuKind::Normal, ""},
    {8027, wxTRANSLATE("Paste"), "Ctrl+V", MenuKind::Normal, wxTRANSLATE("Insert Clipboard contents")},
    {0, "", "", MenuKind::Separator, ""},
    {8030, wxTRANSLATE("Delete"), "Delete", MenuKind::Normal, ""},
    {0, "", "", MenuKind::Separator, ""},
    {8031, wxTRANSLATE("Copy Properties"), "Ctrl+Shift+C", MenuKind::Normal, ""},
    {8032, wxTRANSLATE("Paste Properties"), "Ctrl+Shift+V", MenuKind::Normal, ""},
    {8033, wxTRANSLATE("Set Tool Properties"), "Ctrl+T", MenuKind::Normal, ""},
    {0, "", "", MenuKind::Separator, ""},
    {0, "", "", MenuKind::ArrangeSubmenus, ""},
    {8060, wxTRANSLATE("Auto Order Features"), "", MenuKind::Normal, ""},
    {0, "", "", MenuKind::Separator, ""},
    {8061, wxTRANSLATE("Group"), "", MenuKind::Normal, wxTRANSLATE("Group multiple items")},
    {8062, wxTRANSLATE("Ungroup"), "", MenuKind::Normal, wxTRANSLATE("Disband a group")},
    {8063, wxTRANSLATE("Lock In Place"), "Ctrl+2", MenuKind::Check, wxTRANSLATE("Locks from being moved")},
    {8064, wxTRANSLATE("Lock Properties"), "Ctrl+3", MenuKind::Check, wxTRANSLATE("Locks properties from being changed")},
    {8065, wxTRANSLATE("Colligate Features"), "", MenuKind::Normal, ""},
    {8066, wxTRANSLATE("Uncolligate Features"), "", MenuKind::Normal, ""},
    {0, "", "", MenuKind::Separator, ""},
    {8067, wxTRANSLATE("Rename..."), "", MenuKind::Normal, ""},
    {8068, wxTRANSLATE("Item Notes..."), "", MenuKind::Normal, ""},
    {0, "", "", MenuKind::Separator, ""},
    {8069, wxTRANSLATE("Relink Image..."), "", MenuKind::Normal, ""},
};

// Both rows reuse ids of the main menus, 8030 from Edit and 8096 from View, so a choice here
// raises the same command as there. The texts are written out again in this table, and a change to
// one of them in the main menu does not reach this one.
const MenuEntry kGuidelineContextMenu[] = {
    {8030, wxTRANSLATE("Delete"), "Delete", MenuKind::Normal, ""},
    {8096, wxTRANSLATE("Guideline Options..."), "", MenuKind::Normal, wxTRANSLATE("Change the look of all guidelines")},
};

// One top-level menu. The count travels with the pointer because an array passed as a pointer no
// longer knows its length, and the tables have no closing row that Fill could stop at.
struct MenuTable {
    const char* title;
    const MenuEntry* entries;
    size_t count;
    // Tested in Build before the table is read, so a menu left out here stays out whatever its
    // rows say. For a menu that is let in, the rows' own bars are tested as well.
    unsigned bars;
};

// The order here is the order of the titles from left to right, and also the order in which
// GetMenuAccelerator searches and GetMenuShortcuts lists. The reduced bar takes File, Tools,
// Settings and Help, the four marked kBoth.
const MenuTable kMenus[] = {
    {wxTRANSLATE("File"), kFileMenu, std::size(kFileMenu), kBoth},
    {wxTRANSLATE("Edit"), kEditMenu, std::size(kEditMenu), kFull},
    {wxTRANSLATE("Map"), kMapMenu, std::size(kMapMenu), kFull},
    {wxTRANSLATE("View"), kViewMenu, std::size(kViewMenu), kFull},
    {wxTRANSLATE("Tools"), kToolsMenu, std::size(kToolsMenu), kBoth},
    {wxTRANSLATE("Settings"), kSettingsMenu, std::size(kSettingsMenu), kBoth},
    {wxTRANSLATE("Help"), kHelpMenu, std::size(kHelpMenu), kBoth},
};

// Looks the text up in the catalogs in use at the time of the call, so a string already put into a
// menu does not follow a later change of language; the menu has to be built again for that. A text
// without a translation comes back as it is.
wxString Translated(const char* text, const char* context = nullptr)
{
    // The empty text must not reach the catalogs: gettext catalogs keep their header under the
    // empty message, so a lookup could return that header as a label or help text.
    if (!*text)
        return wxString();
    // The empty second argument is the domain, which makes wxWidgets search all loaded catalogs,
    // as the call without a context does too. A context has to match the one the text was marked
    // with, or the lookup misses and gives back the English text.
    return context ? wxGetTranslation(wxString::FromUTF8(text), wxString(), wxString::FromUTF8(context))
                   : wxGetTranslation(wxString::FromUTF8(text));
}

// The index after the End that closes the submenu opened at `open`.
size_t SkipSubmenu(const MenuEntry* entries, size_t count, size_t open)
{
    // The entry at `open` must be a Submenu row, as it raises the depth to 1; nested submenus
    // raise it further, and the End that brings it back to 0 is the one wanted. For the reduced
    // bar, New From opens at index 1 of kFileMenu and its End is at index 5, so the result is 6,
    // the row New From Template....
    int depth = 0;
    for (size_t i = open; i < count; ++i) {
        if (entries[i].kind == MenuKind::Submenu)
            ++depth;
        else if (entries[i].kind == MenuKind::End && --depth == 0)
            return i + 1;
    }
    // Reached when no matching End follows. Returning the count makes Fill's loop stop instead of
    // reading past the table.
    return count;
}

// Turns the tables into wxWidgets menus for one bar. It owns nothing it makes: Build hands the
// whole bar to its caller, and the menus belong to the bar. A builder can therefore be a temporary
// that is gone once the bar is returned. Without a document manager it still builds everything,
// but the Recent Maps submenu stays empty.
class CMenuBuilder {
public:
    CMenuBuilder(unsigned bar, wxDocManager* documents) : m_bar(bar), m_documents(documents) {}

    // Appends the entries from `i` up to the End of the current submenu (or
    // the table's end) to the menu; returns the index after them.
    size_t Fill(wxMenu* menu, const MenuEntry* entries, size_t count, size_t i)
    {
        while (i < count) {
            const MenuEntry& entry = entries[i];
            // End is recognised before the bars are tested, so a submenu is closed whatever the
            // End row's own bars are.
            if (entry.kind == MenuKind::End)
                return i + 1;
            if (!(entry.bars & m_bar)) {
                // A submenu that is left out must be skipped as a whole. Stepping over its opening
                // row alone would put its entries into the parent menu, and its End would then
                // finish the parent too early.
                i = entry.kind == MenuKind::Submenu ? SkipSubmenu(entries, count, i) : i + 1;
                continue;
            }
            switch (entry.kind) {
            case MenuKind::Separator:
                menu->AppendSeparator();
                ++i;
                break;
            case MenuKind::Submenu: {
                auto* submenu = new wxMenu;
                // The nested call starts one row further on, since starting at i would open the
                // same submenu again without end. It returns the index after the End, so the loop
                // goes on behind the submenu, while `entry` still refers to the opening row whose
                // label is needed next.
                i = Fill(submenu, entries, count, i + 1);
                menu->Append(entry.id, Translated(entry.label, entry.context), submenu, Translated(entry.help));
                break;
            }
            case MenuKind::ArrangeSubmenus:
                // Puts the five submenus directly into this menu, not into one more level. The
                // returned index belongs to kArrangeSubmenus and is dropped; in the current table
                // just the placeholder row is stepped over.
                Fill(menu, kArrangeSubmenus, std::size(kArrangeSubmenus), 0);
                ++i;
                break;
            case MenuKind::RecentMaps: {
                // The file history fills and updates the menu from now on.
                auto* recent = new wxMenu;
                // Without a manager the submenu is neither registered nor filled. GetMenuShortcuts
                // relies on this: its bar is soon deleted, and a registered menu would leave the
                // file history with a dangling pointer.
                if (m_documents) {
                    m_documents->FileHistoryUseMenu(recent);
                    m_documents->FileHistoryAddFilesToMenu(recent);
                }
                // Remembered for ShowBar, which needs this pointer later to take the menu out of
                // the file history again. The menu itself is owned by the parent it is appended
                // to.
                m_recent = recent;
                menu->Append(entry.id, Translated(entry.label, entry.context), recent, Translated(entry.help));
                ++i;
                break;
            }
            default:
                menu->Append(entry.id, Label(entry), Translated(entry.help), ItemKind(entry.kind));
                ++i;
                break;
            }
        }
        return i;
    }

    wxMenuBar* Build()
    {
        // The bar takes ownership of each menu appended to it, so deleting the bar is enough to
        // free the whole tree.
        auto* bar = new wxMenuBar;
        for (const MenuTable& table : kMenus) {
            if (!(table.bars & m_bar))
                continue;
            auto* menu = new wxMenu;
            Fill(menu, table.entries, table.count, 0);
            bar->Append(menu, Translated(table.title));
        }
        return bar;
    }

    // Null until Build has met the Recent Maps row. Callers therefore finish Build in a statement
    // of its own before asking: with both calls as arguments of one call, C++ would not fix which
    // runs first.
    wxMenu* GetRecentMenu() const { return m_recent; }

private:
    static wxString Label(const MenuEntry& entry)
    {
        // For a stock command without a key the result stays empty, which tells wxWidgets to use
        // its own label and key. Exit has a label of its own though its id is a stock one, and
        // becomes its translation followed by a tab and "Ctrl+Q".
        wxString label = entry.kind == MenuKind::Language ? wxString::FromUTF8(entry.label) : Translated(entry.label, entry.context);
        // A stock command named by its key keeps the toolkit's label.
        if (label.empty() && *entry.accelerator)
            label = wxGetStockLabel(entry.id, wxSTOCK_WITH_MNEMONIC);
        if (*entry.accelerator)
            label << wxS('\t') << wxString::FromUTF8(entry.accelerator);
        return label;
    }
    static wxItemKind ItemKind(MenuKind kind)
    {
        // Language entries become check items, so the language in use can carry a mark. The kinds
        // with a case of their own in Fill do not come here, which leaves Normal for the default.
        switch (kind) {
        case MenuKind::Check:
        case MenuKind::Language:
            return wxITEM_CHECK;
        case MenuKind::Radio:
            return wxITEM_RADIO;
        default:
            return wxITEM_NORMAL;
        }
    }

    // The one bit, kFull or kReduced, of the bar being built; a row or table is used when its bars
    // share that bit.
    unsigned m_bar;
    wxDocManager* m_documents;
    wxMenu* m_recent = nullptr;
};

}  // namespace

// Builds a new bar even when one of the same kind is showing, and deletes the one it replaces.
// This is the way to bring in new texts; SwitchMenuBar reuses bars and keeps their old words.
void CMainFrameWx::InstallMenuBar(bool full)
{
    CMenuBuilder builder(full ? kFull : kReduced, m_docManager);
    // Building already registers the new Recent Maps submenu with the file history, so for a
    // moment both it and the old one are registered, until ShowBar removes the old one.
    wxMenuBar* bar = builder.Build();
    // A bar kept from before has the texts of then.
    DropKeptMenuBar();
    ShowBar(bar, builder.GetRecentMenu(), full, false);
}

// Puts a bar on the frame and settles what becomes of the one before it. `recent` must be the
// Recent Maps submenu inside `bar`, or null. With keepOld the kept slot has to be empty on entry,
// because it is overwritten without deleting what it held; SwitchMenuBar sees to that on both of
// its paths.
void CMainFrameWx::ShowBar(wxMenuBar* bar, wxMenu* recent, bool full, bool keepOld)
{
    // Both old pointers are read before anything is set, as GetMenuBar and m_recentMenu name the
    // new ones afterwards. SetMenuBar detaches the previous bar but does not delete it, so from
    // then on this method is responsible for it.
    wxMenuBar* old = GetMenuBar();
    wxMenu* oldRecent = m_recentMenu;
    SetMenuBar(bar);
    m_recentMenu = recent;
    m_fullMenuBar = full;
    // For the first bar of the frame there is nothing to keep or delete. When the same bar is set
    // again it must be neither deleted nor kept, since the frame still shows it.
    if (!old || old == bar)
        return;
    // The old bar's recent-maps menu leaves the file history, which would
    // otherwise go on writing into it while it is kept or after it is gone.
    if (oldRecent && m_docManager)
        m_docManager->FileHistoryRemoveMenu(oldRecent);
    if (keepOld) {
        m_keptMenuBar = old;
        m_keptRecentMenu = oldRecent;
    } else {
        // Deletes the old Recent Maps submenu along with the bar, which is why the file history
        // had to let go of it first.
        delete old;
    }
}

// Shows the bar for the wanted state, from the kept slot when there is one. The first switch
// builds the missing bar and keeps the other; from then on the two change places, until
// InstallMenuBar or DropKeptMenuBar empties the slot.
void CMainFrameWx::SwitchMenuBar(bool full)
{
    // Asking for the kind already showing changes nothing, so repeated calls are cheap. Passing
    // this point with a bar on the frame means that the kept one, if any, is the kind wanted.
    if (GetMenuBar() && m_fullMenuBar == full)
        return;
    if (!m_keptMenuBar) {
        // The bar shown now is kept for the next switch back.
        CMenuBuilder builder(full ? kFull : kReduced, m_docManager);
        wxMenuBar* bar = builder.Build();
        ShowBar(bar, builder.GetRecentMenu(), full, true);
        return;
    }
    // The slot is emptied before ShowBar is called, because ShowBar stores the outgoing bar in the
    // same two members. Clearing them afterwards would lose that bar.
    wxMenuBar* bar = m_keptMenuBar;
    wxMenu* recent = m_keptRecentMenu;
    m_keptMenuBar = nullptr;
    m_keptRecentMenu = nullptr;
    // The kept recent-maps menu lists the history as it is now, as a new
    // one would.
    if (recent && m_docManager) {
        // The files are appended to what the menu holds, so the old entries go first or they would
        // be listed twice. Position 0 is destroyed until the count is 0, as the items behind it
        // move up; Destroy also deletes the item, where Remove would only detach it.
        while (recent->GetMenuItemCount() > 0)
            recent->Destroy(recent->FindItemByPosition(0));
        // Needed again although the menu was registered when it was built: ShowBar took it out of
        // the file history when its bar was taken down.
        m_docManager->FileHistoryUseMenu(recent);
        m_docManager->FileHistoryAddFilesToMenu(recent);
    }
    ShowBar(bar, recent, full, true);
}

// Does nothing when no bar is kept, as deleting null is allowed. The recent-maps pointer is just
// cleared, because that menu belongs to the bar and goes with it.
void CMainFrameWx::DropKeptMenuBar()
{
    delete m_keptMenuBar;
    m_keptMenuBar = nullptr;
    m_keptRecentMenu = nullptr;
}

// Serves both SetFrameAccelerators, which binds the keys, and GetMenuShortcuts, which lists them,
// so the two cannot drift apart. A key added here is listed only if its command also has a key in
// its menu item.
std::vector<wxAcceleratorEntry> CMainFrameWx::GetFrameAccelerators()
{
    // The keypad's plus and minus zoom as well as the labels' Ctrl++ and
    // Ctrl+-. Redo answers Ctrl+Y and Ctrl+Shift+Z besides the Ctrl+Shift+Y
    // of its label, the keys other programs redo with.
    return {
        wxAcceleratorEntry(wxACCEL_CTRL, WXK_NUMPAD_ADD, ID_ZOOM_IN),
        wxAcceleratorEntry(wxACCEL_CTRL, WXK_NUMPAD_SUBTRACT, ID_ZOOM_OUT),
        wxAcceleratorEntry(wxACCEL_CTRL, 'Y', 8024),
        wxAcceleratorEntry(wxACCEL_CTRL | wxACCEL_SHIFT, 'Z', 8024),
    };
}

// Gives the key as written in the tables, in English and without asking which bar holds the row:
// 8024 gives "Ctrl+Shift+Y". The result is empty for an unknown command and also for stock
// commands such as wxID_SAVE, whose key comes from the toolkit and is not in the tables.
wxString CMainFrameWx::GetMenuAccelerator(int command)
{
    auto in = [command](const MenuEntry* entries, size_t count) {
        // A row with the right id but no key does not end the search, so a later row with the same
        // id can still answer.
        for (size_t i = 0; i < count; ++i)
            if (entries[i].id == command && *entries[i].accelerator)
                return wxString::FromUTF8(entries[i].accelerator);
        return wxString();
    };
    for (const MenuTable& table : kMenus)
        if (const wxString found = in(table.entries, table.count); !found.empty())
            return found;
    // Searched separately because the Edit table holds just a placeholder for these submenus. Move
    // Forward, 8056, is found here with "Ctrl+F".
    return in(kArrangeSubmenus, std::size(kArrangeSubmenus));
}

std::vector<MenuShortcut> CMainFrameWx::GetMenuShortcuts()
{
    // Read from a bar built as the frame builds its own, so the list names
    // the keys the menus bind, in their words.
    const std::unique_ptr<wxMenuBar> bar(CMenuBuilder(kFull, nullptr).Build());
    // Redo ends up with three rows in the list: Ctrl+Shift+Y from its label, then Ctrl+Y and
    // Ctrl+Shift+Z from these keys.
    const std::vector<wxAcceleratorEntry> frameKeys = GetFrameAccelerators();
    std::vector<MenuShortcut> shortcuts;
    wxString title;
    // A std::function, because the lambda calls itself and a lambda held by auto could not name
    // itself in its own body. It captures `title` by reference, so entries of submenus are listed
    // under the top-level menu: Move Forward appears under Edit, not under Layer Order.
    std::function<void(const wxMenu&)> walk = [&](const wxMenu& menu) {
        for (const wxMenuItem* item : menu.GetMenuItems()) {
            if (item->GetSubMenu()) {
                walk(*item->GetSubMenu());
                continue;
            }
            // GetAccel returns a new object that the caller must delete, or null for an item
            // without a key. Items without a key are left out of the list, even if the frame has
            // an extra key for them.
            const std::unique_ptr<wxAcceleratorEntry> key{item->GetAccel()};
            if (!key)
                continue;
            const int command = item->GetId();
            shortcuts.push_back({title, item->GetItemLabelText(), command, *key});
            for (const wxAcceleratorEntry& extra : frameKeys)
                if (extra.GetCommand() == command)
                    shortcuts.push_back({title, item->GetItemLabelText(), command, extra});
        }
    };
    for (size_t i = 0; i < bar->GetMenuCount(); ++i) {
        // Set before the walk, which reads it for each shortcut it adds. The label text comes
        // without the mnemonic marker.
        title = bar->GetMenuLabelText(i);
        walk(*bar->GetMenu(i));
    }
    return shortcuts;
}

namespace {

// The frame's own keys, set with the full bar; the table stays when the
// reduced bar comes back.
void SetFrameAccelerators(wxFrame& frame)
{
    // SetAcceleratorTable replaces the frame's table instead of adding to it, so the call can be
    // repeated without doubling keys, and any other frame key has to be added in
    // GetFrameAccelerators to last.
    const std::vector<wxAcceleratorEntry> keys = CMainFrameWx::GetFrameAccelerators();
    frame.SetAcceleratorTable(wxAcceleratorTable(int(keys.size()), keys.data()));
}

}  // namespace

void CMainFrameWx::BuildMenuBar()
{
    SetFrameAccelerators(*this);
    InstallMenuBar(true);
}

void CMainFrameWx::BuildNoDocumentMenuBar()
{
    InstallMenuBar(false);
}

// Sets the keys even when the full bar is already showing and the switch returns at once. Unlike
// BuildMenuBar, it may bring back a kept bar instead of building one.
void CMainFrameWx::ShowMapMenuBar()
{
    SetFrameAccelerators(*this);
    SwitchMenuBar(true);
}

void CMainFrameWx::ShowNoDocumentMenuBar()
{
    SwitchMenuBar(false);
}

// Leaves the file history with neither of the frame's recent-maps menus: the shown one is removed
// here, and the kept one left when its bar was taken down. The shown bar stays on the frame and
// still owns its menu, so that pointer is cleared, not deleted.
void CMainFrameWx::ReleaseRecentMenu()
{
    if (m_recentMenu && m_docManager)
        m_docManager->FileHistoryRemoveMenu(m_recentMenu);
    m_recentMenu = nullptr;
    DropKeptMenuBar();
}

// Returns a new menu on each call, attached to no window, so the caller owns it. kFull filters
// nothing out, as the rows of this table and of kArrangeSubmenus are all kBoth; and there is no
// Recent Maps row, so no document manager is needed.
wxMenu* CMainFrameWx::BuildMapContextMenu()
{
    auto* menu = new wxMenu;
    CMenuBuilder(kFull, nullptr).Fill(menu, kMapContextMenu, std::size(kMapContextMenu), 0);
    return menu;
}

wxMenu* CMainFrameWx::BuildGuidelineContextMenu()
{
    auto* menu = new wxMenu;
    CMenuBuilder(kFull, nullptr).Fill(menu, kGuidelineContextMenu, std::size(kGuidelineContextMenu), 0);
    return menu;
}
