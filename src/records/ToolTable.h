// The table of the tools: for each ToolId its name, the tooltip of its
// palette button (the tool's label, translated where it is shown), its
// palette section, its image name, the window id of its button, its role
// (which gives the tool kind that travels with it: 0 for the selection,
// view, measuring and editing tools, 1 for the drawing tools) and the item
// type it draws (0 for the
// selection, view and pan tools, which name no item type), for the drawing tools how
// the view's tool of their family draws with them, and what the fractal
// keys step of their drawings. A tool's letter is the one its tooltip ends
// with.
#pragma once

#include "records/ToolId.h"

#include <array>

enum ToolSection : int {
    TOOL_SECTION_BASIC = 0,
    TOOL_SECTION_OVERLAND = 1,
    TOOL_SECTION_DUNGEON = 2,
    TOOL_SECTION_CITY = 3,
    TOOL_SECTION_COUNT = 4,
};

// The family of the view's tool that takes a drawing tool's clicks: the
// common pen flow that builds the in-progress item point by point, the
// landmass's, the river's or the stairs' own, or one of the placement
// tools (features, labels, links and the three that place with one click:
// openings onto walls, towers onto city walls, windroses anywhere).
enum class ToolFlow : unsigned char { None, Pen, Landmass, River, Stairs, Feature, Label, Link, Opening, WallTower, Windrose };
// What a tool does: none (TOOL_NONE and unknown ids); it selects items (with
// none selected the panes show the canvas); it edits the items or points
// picked (Edit Shape, Partition); it moves or scales the view (Zoom, Pan);
// it measures; or it draws an item of its type.
enum class ToolRole : unsigned char { None, Selecting, Editing, Viewing, Measuring, Drawing };

// How a tool's next point snaps its angle from the last point: not at all,
// as its pen does (Bezier curve and Line with the Angle Snap toggle or
// Shift), or with every pen (the toggle or Shift; stairs only along a
// path).
enum class ToolAngleSnap : unsigned char { None, ByPen, Always };
// What one click places: nothing, a shape of a fixed size, a building of
// one click.
enum class ToolOneClick : unsigned char { None, FixedShape, Building };
// Whether the hover follows Alt at once: never, on its press, on its press
// and its release.
enum class ToolAltHover : unsigned char { None, Press, Both };

// How a drawing tool draws: its flow, whether "Snap to Edge" pushes its
// points past the map's edges, how its press and its hover snap, whether a
// fixed-size shape previews at its size, what one click places and whether
// the hover follows Alt. The flow is None for the tools of kind 0.
struct ToolDrawing {
    ToolFlow flow = ToolFlow::None;
    bool pushesPastEdge = false;
    ToolAngleSnap pressAngle = ToolAngleSnap::ByPen;
    ToolAngleSnap hoverAngle = ToolAngleSnap::ByPen;
    bool fixedSizePreview = false;
    ToolOneClick oneClick = ToolOneClick::None;
    ToolAltHover alt = ToolAltHover::None;
};

// What the fractal keys step of a tool's drawing under way: the place of
// the tool in the order the keys look for a drawing (-1: they step none of
// its drawings) and the largest fractal factor they step its record to.
struct ToolFractal {
    int slot = -1;
    int maxFactor = 0;
};

struct ToolInfo {
    ToolId id;
    const char* name;      // "TOOL_BOX_SELECT"
    const char* tooltip;   // untranslated: "Box Select Tool (M)"
    ToolSection section;
    const char* image;     // "BoxselectTool"
    int buttonId;          // window id of the palette button
    ToolRole role;
    int itemType;
    ToolDrawing drawing{};
    ToolFractal fractal{};
};

// One palette section: its title (untranslated), window id and its tools in
// display order, three to a row.
struct ToolSectionInfo {
    const char* title;
    int windowId;
    int toolCount;
    std::array<ToolId, 15> tools;
};

// The row of a tool id; null for TOOL_NONE and every id outside 0 to 39.
const ToolInfo* FindToolInfo(int tool);
// The tool of a palette button's window id, or TOOL_NONE.
int GetToolOfButton(int buttonId);
// The tool kind of an id: 1 for a drawing tool, else 0 (TOOL_NONE and
// unknown ids too).
int GetToolKind(int tool);
// The role of a tool's row; None for TOOL_NONE and unknown ids.
ToolRole GetToolRole(int tool);
const ToolSectionInfo& GetToolSection(int section);
// The tool of a tool letter, an upper-case letter the tooltip names at its
// end ("Select Tool (V)"), or TOOL_NONE.
int GetToolOfLetter(int letter);
// The letter that picks a tool (the one its tooltip ends with), or 0.
int GetToolLetter(int tool);
// The tools whose drawings the fractal keys step, in the order the keys
// look for a drawing under way.
const std::array<ToolId, 11>& GetFractalTools();
// The drawing tools whose items have a size the options toolbar edits in
// map units (their type's row says so): they take the map's units with
// their record and may draw their shapes at a fixed size.
bool HasSizeFields(int tool);
