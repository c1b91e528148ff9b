/*
 * Holds one compile-time row per tool and answers every lookup about tools from it: by id, by
 * palette button, by shortcut letter and by place among the fractal keys. A row's position is its
 * tool id, since FindToolInfo indexes the table directly, so rows must stand in id order and a new
 * tool needs its row at its own id. The role, kind, letter and size-field queries go through
 * FindToolInfo and turn its null into a neutral answer, while the button and letter searches scan
 * the rows. Static assertions check the drawing flows and the fractal places during the build.
 * Nothing here changes at run time, so calls may come in any order.
 */
#include "records/ToolTable.h"

#include "records/ItemTypes.h"

#include <wx/intl.h>

namespace {

using Fl = ToolFlow;
using Sn = ToolAngleSnap;
using One = ToolOneClick;
using Alt = ToolAltHover;
using R = ToolRole;

// The drawing tools' drawing column: {flow, pushes past the edge, press and
// hover angle snap, fixed-size preview, one click, Alt hover}; the fractal
// column: {place in the fractal keys' order, largest factor}.
constexpr ToolInfo kTools[TOOL_NONE] = {
    {TOOL_BOX_SELECT, "TOOL_BOX_SELECT", wxTRANSLATE("Box Select Tool (M)"), TOOL_SECTION_BASIC, "BoxselectTool", 6003, R::Selecting, 0},
    {TOOL_SELECT, "TOOL_SELECT", wxTRANSLATE("Select Tool (V)"), TOOL_SECTION_BASIC, "SelectTool", 6002, R::Selecting, 0},
    {TOOL_TRANSFORM, "TOOL_TRANSFORM", wxTRANSLATE("Transform Tool (T)"), TOOL_SECTION_BASIC, "TransformTool", 6004, R::Selecting, 0},
    {TOOL_EDIT_SHAPE, "TOOL_EDIT_SHAPE", wxTRANSLATE("Edit Shape Tool (O)"), TOOL_SECTION_BASIC, "PointsTool", 6006, R::Editing, 0},
    {TOOL_ZOOM, "TOOL_ZOOM", wxTRANSLATE("Zoom Tool (Z)"), TOOL_SECTION_BASIC, "ZoomTool", 6007, R::Viewing, 0},
    {TOOL_PAN, "TOOL_PAN", wxTRANSLATE("Pan Tool (H)"), TOOL_SECTION_BASIC, "PanTool", 6008, R::Viewing, 0},
    {TOOL_MEASURE, "TOOL_MEASURE", wxTRANSLATE("Measure Tool (E)"), TOOL_SECTION_BASIC, "MeasureTool", 6009, R::Measuring, 35},
    {TOOL_PARTITION, "TOOL_PARTITION", wxTRANSLATE("Partition Tool (P)"), TOOL_SECTION_BASIC, "FractureTool", 6005, R::Editing, 36, {}, {10, 8}},
    {TOOL_LANDMASS, "TOOL_LANDMASS", wxTRANSLATE("Landmass Tool"), TOOL_SECTION_OVERLAND, "LandmassTool", 6021, R::Drawing, 2,
     {Fl::Landmass, true}, {0, 8}},
    {TOOL_REGION, "TOOL_REGION", wxTRANSLATE("Region Tool"), TOOL_SECTION_OVERLAND, "RegionTool", 6022, R::Drawing, 3,
     {Fl::Pen, true}, {1, 8}},
    {TOOL_BOUNDARY, "TOOL_BOUNDARY", wxTRANSLATE("Boundary Tool"), TOOL_SECTION_OVERLAND, "BoundaryTool", 6023, R::Drawing, 4,
     {Fl::Pen, true}, {3, 8}},
    {TOOL_WATER, "TOOL_WATER", wxTRANSLATE("Water Tool"), TOOL_SECTION_OVERLAND, "LakeTool", 6020, R::Drawing, 5,
     {Fl::Pen, true}, {4, 8}},
    {TOOL_RIVER, "TOOL_RIVER", wxTRANSLATE("River Tool"), TOOL_SECTION_OVERLAND, "RiverTool", 6018, R::Drawing, 6,
     {Fl::River, false, Sn::ByPen, Sn::ByPen, true, One::None, Alt::Both}, {7, 6}},
    {TOOL_ROAD, "TOOL_ROAD", wxTRANSLATE("Road Tool"), TOOL_SECTION_OVERLAND, "RoadTool", 6019, R::Drawing, 7,
     {Fl::Pen, false, Sn::ByPen, Sn::ByPen, true, One::None, Alt::Both}, {8, 6}},
    {TOOL_TRAVEL_ROUTE, "TOOL_TRAVEL_ROUTE", wxTRANSLATE("Travel Route Tool"), TOOL_SECTION_OVERLAND, "SearouteTool", 6024, R::Drawing, 8,
     {Fl::Pen}},
    {TOOL_LINE, "TOOL_LINE", wxTRANSLATE("Line Tool (N)"), TOOL_SECTION_BASIC, "LineTool", 6012, R::Drawing, 22,
     {Fl::Pen}},
    {TOOL_LABEL, "TOOL_LABEL", wxTRANSLATE("Text Label Tool (L)"), TOOL_SECTION_BASIC, "LabelTool", 6011, R::Drawing, 32,
     {Fl::Label}},
    {TOOL_LINK, "TOOL_LINK", wxTRANSLATE("Link Tool (K)"), TOOL_SECTION_BASIC, "LinkTool", 6010, R::Drawing, 34,
     {Fl::Link}},
    {TOOL_FEATURE, "TOOL_FEATURE", wxTRANSLATE("Feature Tool (F)"), TOOL_SECTION_BASIC, "FeatureTool", 6014, R::Drawing, 33,
     {Fl::Feature}},
    {TOOL_CORRIDOR, "TOOL_CORRIDOR", wxTRANSLATE("Corridor Tool"), TOOL_SECTION_DUNGEON, "CorridorTool", 6028, R::Drawing, 9,
     {Fl::Pen, false, Sn::ByPen, Sn::ByPen, false, One::None, Alt::Both}},
    {TOOL_CLOSED_AREA, "TOOL_CLOSED_AREA", wxTRANSLATE("Closed Area Tool"), TOOL_SECTION_DUNGEON, "RoomTool", 6029, R::Drawing, 10,
     {Fl::Pen, false, Sn::ByPen, Sn::ByPen, true, One::FixedShape}},
    {TOOL_CAVE, "TOOL_CAVE", wxTRANSLATE("Cave Tool"), TOOL_SECTION_DUNGEON, "CaveTool", 6030, R::Drawing, 11,
     {Fl::Pen, true}, {5, 6}},
    {TOOL_STRUCTURE, "TOOL_STRUCTURE", wxTRANSLATE("Structural Tool"), TOOL_SECTION_DUNGEON, "StructuralTool", 6031, R::Drawing, 14,
     {Fl::Pen, false, Sn::ByPen, Sn::ByPen, true, One::FixedShape}},
    {TOOL_WALL, "TOOL_WALL", wxTRANSLATE("Wall Tool"), TOOL_SECTION_DUNGEON, "WallTool", 6032, R::Drawing, 13,
     {Fl::Pen, false, Sn::ByPen, Sn::ByPen, true, One::None, Alt::Both}},
    {TOOL_STAIRS, "TOOL_STAIRS", wxTRANSLATE("Stairs Tool"), TOOL_SECTION_DUNGEON, "StairTool", 6033, R::Drawing, 15,
     {Fl::Stairs, false, Sn::Always, Sn::Always}},
    {TOOL_POOL, "TOOL_POOL", wxTRANSLATE("Pool Tool"), TOOL_SECTION_DUNGEON, "PoolTool", 6034, R::Drawing, 12,
     {Fl::Pen, false, Sn::ByPen, Sn::ByPen, true, One::FixedShape}},
    {TOOL_OPENING, "TOOL_OPENING", wxTRANSLATE("Opening Tool"), TOOL_SECTION_DUNGEON, "DoorWinTool", 6035, R::Drawing, 16,
     {Fl::Opening}},
    {TOOL_PATH, "TOOL_PATH", wxTRANSLATE("Path Tool"), TOOL_SECTION_DUNGEON, "PathTool", 6037, R::Drawing, 17,
     {Fl::Pen, false, Sn::ByPen, Sn::ByPen, true, One::None, Alt::Both}},
    {TOOL_STREAM, "TOOL_STREAM", wxTRANSLATE("Stream Tool"), TOOL_SECTION_DUNGEON, "StreamTool", 6038, R::Drawing, 18,
     {Fl::Pen, false, Sn::ByPen, Sn::ByPen, true, One::None, Alt::Both}, {9, 8}},
    {TOOL_ZONE, "TOOL_ZONE", wxTRANSLATE("Zone Tool"), TOOL_SECTION_DUNGEON, "AreaTool", 6036, R::Drawing, 19,
     {Fl::Pen, true}, {6, 8}},
    {TOOL_SHAPE, "TOOL_SHAPE", wxTRANSLATE("Shape Tool (B)"), TOOL_SECTION_BASIC, "ShapeTool", 6013, R::Drawing, 20,
     {Fl::Pen, false, Sn::ByPen, Sn::ByPen, true, One::FixedShape}},
    {TOOL_RAILROAD, "TOOL_RAILROAD", wxTRANSLATE("Railroad Tool"), TOOL_SECTION_OVERLAND, "RailroadTool", 6025, R::Drawing, 21,
     {Fl::Pen, false, Sn::ByPen, Sn::ByPen, true}},
    {TOOL_PLOT, "TOOL_PLOT", wxTRANSLATE("Plot Tool"), TOOL_SECTION_CITY, "PlotsTool", 6040, R::Drawing, 23,
     {Fl::Pen, false, Sn::ByPen, Sn::ByPen, true, One::FixedShape}},
    {TOOL_BUILDING, "TOOL_BUILDING", wxTRANSLATE("Building Tool"), TOOL_SECTION_CITY, "BuildingTool", 6041, R::Drawing, 24,
     {Fl::Pen, false, Sn::None, Sn::None, true, One::Building}},
    {TOOL_CITY_WALL, "TOOL_CITY_WALL", wxTRANSLATE("City Wall Tool"), TOOL_SECTION_CITY, "CastleWallTool", 6042, R::Drawing, 25,
     {Fl::Pen, false, Sn::ByPen, Sn::ByPen, true}},
    {TOOL_WALL_TOWER, "TOOL_WALL_TOWER", wxTRANSLATE("Wall Tower Tool"), TOOL_SECTION_CITY, "WallTowerTool", 6043, R::Drawing, 26,
     {Fl::WallTower}},
    {TOOL_BRIDGE, "TOOL_BRIDGE", wxTRANSLATE("Bridge Tool"), TOOL_SECTION_CITY, "BridgeTool", 6044, R::Drawing, 27,
     {Fl::Pen, false, Sn::ByPen, Sn::Always}},
    {TOOL_LIGHT_SOURCE, "TOOL_LIGHT_SOURCE", wxTRANSLATE("Light Source Tool (I)"), TOOL_SECTION_BASIC, "LightSourceTool", 6015, R::Drawing, 28,
     {Fl::Pen, false, Sn::ByPen, Sn::ByPen, true, One::FixedShape, Alt::Press}},
    {TOOL_CONTOUR_REGION, "TOOL_CONTOUR_REGION", wxTRANSLATE("Contour Region Tool"), TOOL_SECTION_OVERLAND, "ContourTool", 6026, R::Drawing, 29,
     {Fl::Pen, true}, {2, 8}},
    {TOOL_WINDROSE, "TOOL_WINDROSE", wxTRANSLATE("Windrose Tool (R)"), TOOL_SECTION_BASIC, "WindroseTool", 6016, R::Drawing, 30,
     {Fl::Windrose}},
};

// The drawing tools, and they alone, take a family's flow.
constexpr bool EveryDrawingToolHasAFlow()
{
    // Both sides are yes-or-no answers and must agree. A row that leaves out its drawing column,
    // or gives it as {} like Partition, keeps the default flow None and so passes only with a role
    // other than Drawing.
    for (const ToolInfo& tool : kTools)
        if ((tool.role == ToolRole::Drawing) != (tool.drawing.flow != ToolFlow::None))
            return false;
    return true;
}
static_assert(EveryDrawingToolHasAFlow(), "a drawing tool without its flow, or a flow for a tool of the view");

// The letter at the end of a tooltip ("Zoom Tool (Z)"), or 0.
constexpr int LetterOf(const char* tooltip)
{
    // Counted by hand because the function must also run in constant expressions.
    int n = 0;
    while (tooltip[n] != 0)
        ++n;
    // The length test comes first so that a text shorter than three characters is never indexed
    // before its start. "Zoom Tool (Z)" has 13 characters: 12 is ')', 10 is '(' and 11 gives 'Z'.
    // "Landmass Tool" ends in 'l' and gives 0, as would two characters between the parentheses.
    return n >= 3 && tooltip[n - 1] == ')' && tooltip[n - 3] == '(' ? tooltip[n - 2] : 0;
}

// The tools of the fractal keys by their places.
constexpr std::array<ToolId, 11> FractalOrder()
{
    std::array<ToolId, 11> order{};
    // A value-initialised array holds id 0, which is a real tool, so an unclaimed place has to be
    // marked with TOOL_NONE for the check below to see it.
    order.fill(TOOL_NONE);
    // Rows may come in any order, since the slot decides the place: Partition is row 7 but has
    // slot 10 and comes last, while Landmass, row 8, has slot 0 and comes first. If two rows name
    // one slot, the later row overwrites the earlier.
    for (const ToolInfo& tool : kTools)
        if (tool.fractal.slot >= 0 && tool.fractal.slot < int(order.size()))
            order[size_t(tool.fractal.slot)] = tool.id;
    return order;
}

// Every place of the fractal keys' order is a tool's, each tool's its own.
constexpr bool EveryFractalPlaceIsOneTools()
{
    // The count and the search for gaps work together. With 11 claims for 11 places, a slot used
    // twice leaves another one at TOOL_NONE. A twelfth claim, whether a repeat or a slot past the
    // end, leaves no gap but makes the count 12. Adding a tool to the fractal keys therefore also
    // means enlarging the array size wherever it is written.
    int taken = 0;
    for (const ToolInfo& tool : kTools)
        taken += tool.fractal.slot >= 0 ? 1 : 0;
    for (ToolId tool : FractalOrder())
        if (tool == TOOL_NONE)
            return false;
    return taken == int(FractalOrder().size());
}
static_assert(EveryFractalPlaceIsOneTools(), "a place of the fractal keys' order left free or taken twice");

// A named constant, because GetFractalTools returns a reference and FractalOrder returns a
// temporary.
constexpr std::array<ToolId, 11> kFractalTools = FractalOrder();

// Rows are indexed by ToolSection and must keep its order. The number after the window id is the
// count of tools listed; shorter lists are padded with id 0, itself a tool, so readers must stop
// at that count and update it with the list.
constexpr ToolSectionInfo kSections[TOOL_SECTION_COUNT] = {
    {wxTRANSLATE("Basic Tools"), 6001, 15,
     {TOOL_SELECT, TOOL_BOX_SELECT, TOOL_TRANSFORM, TOOL_PARTITION, TOOL_EDIT_SHAPE, TOOL_ZOOM, TOOL_PAN,
      TOOL_MEASURE, TOOL_LINK, TOOL_FEATURE, TOOL_LABEL, TOOL_LINE, TOOL_SHAPE, TOOL_LIGHT_SOURCE, TOOL_WINDROSE}},
    {wxTRANSLATE("Overland Tools"), 6017, 9,
     {TOOL_LANDMASS, TOOL_REGION, TOOL_CONTOUR_REGION, TOOL_BOUNDARY, TOOL_WATER, TOOL_RIVER, TOOL_ROAD,
      TOOL_TRAVEL_ROUTE, TOOL_RAILROAD}},
    {wxTRANSLATE("Dungeon Tools"), 6027, 11,
     {TOOL_CORRIDOR, TOOL_CLOSED_AREA, TOOL_CAVE, TOOL_POOL, TOOL_STRUCTURE, TOOL_WALL, TOOL_STAIRS, TOOL_OPENING,
      TOOL_ZONE, TOOL_PATH, TOOL_STREAM}},
    {wxTRANSLATE("City Tools"), 6039, 5, {TOOL_PLOT, TOOL_BUILDING, TOOL_CITY_WALL, TOOL_WALL_TOWER, TOOL_BRIDGE}},
};

}  // namespace

const ToolInfo* FindToolInfo(int tool)
{
    // TOOL_NONE is also the table's length, so it is the first id refused: 39 gives the last row,
    // 40 and -1 give null.
    return tool >= 0 && tool < TOOL_NONE ? &kTools[tool] : nullptr;
}

int GetToolOfButton(int buttonId)
{
    // Button ids do not follow tool ids (6002 is Select, row 1, and 6003 is Box Select, row 0), so
    // the rows are searched. The window ids of the sections, such as 6017, match no row.
    for (const ToolInfo& tool : kTools)
        if (tool.buttonId == buttonId)
            return tool.id;
    return TOOL_NONE;
}

int GetToolKind(int tool)
{
    const ToolInfo* info = FindToolInfo(tool);
    return info && info->role == ToolRole::Drawing ? 1 : 0;
}

ToolRole GetToolRole(int tool)
{
    const ToolInfo* info = FindToolInfo(tool);
    return info ? info->role : ToolRole::None;
}

bool HasSizeFields(int tool)
{
    const ToolInfo* info = FindToolInfo(tool);
    // The role is tested before the item type is used: Measure and Partition carry item types 35
    // and 36 yet answer false, and the view tools' 0 is never looked up.
    return info && info->role == ToolRole::Drawing && GetItemTypeRow(ItemType(info->itemType)).sizeFields;
}

int GetToolLetter(int tool)
{
    const ToolInfo* info = FindToolInfo(tool);
    // Read from the untranslated tooltip, so the letter is the same in every interface language.
    return info ? LetterOf(info->tooltip) : 0;
}

int GetToolOfLetter(int letter)
{
    // Without the test for 0, a call with 0 would match the first tool that has no letter,
    // Landmass. The comparison is exact, so 'z' does not find Zoom. Should two tooltips end in the
    // same letter, the lower id would win.
    for (const ToolInfo& tool : kTools)
        if (letter != 0 && LetterOf(tool.tooltip) == letter)
            return tool.id;
    return TOOL_NONE;
}

const std::array<ToolId, 11>& GetFractalTools()
{
    return kFractalTools;
}

const ToolSectionInfo& GetToolSection(int section)
{
    // An index outside the sections falls back to the basic one, so the reference is always valid:
    // 3 gives the city tools, 4 and -1 the basic tools.
    return kSections[section >= 0 && section < TOOL_SECTION_COUNT ? section : 0];
}
