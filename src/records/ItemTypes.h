// Item type codes and the one row of each type (ItemTypeRow): what the
// program knows of a type outside the type's own folder. The queries below
// answer from the rows: display names, preset file extensions, bits of the
// select-by-type filter, the orders the types are shown, drawn and copied
// in, and the item type that belongs to each tool.
#pragma once

#include "records/ToolId.h"
#include "records/UndoCodes.h"

#include <wx/string.h>

#include <cstdint>
#include <span>
#include <vector>

// The type code stored in every item and properties record.
enum class ItemType : int {
    None = 0,
    Canvas = 1,
    Landmass = 2,
    Region = 3,
    Boundary = 4,
    Water = 5,
    River = 6,
    Road = 7,
    TravelRoute = 8,
    Corridor = 9,
    ClosedArea = 10,
    Cave = 11,
    Pool = 12,
    Wall = 13,
    Structure = 14,
    Stairs = 15,
    DoorWindow = 16,
    Path = 17,
    Stream = 18,
    Zone = 19,
    Shape = 20,
    Railroad = 21,
    Line = 22,
    Plot = 23,
    Building = 24,
    CityWall = 25,
    WallTower = 26,
    Bridge = 27,
    LightSource = 28,
    ContourRegion = 29,
    Windrose = 30,
    Guideline = 31,
    Label = 32,
    Feature = 33,
    Link = 34,
    MeasureTool = 35,
    Partition = 36,
    Mixed = 37,  // a selection of several types
};

constexpr int kItemTypeCount = 38;

// Geometry kinds of items.
enum ItemGeometryKind : int {
    GEOMETRY_OPEN = 0,    // open paths (roads, rivers, walls ...), each figure a branch
    GEOMETRY_CLOSED = 1,  // closed outlines
    GEOMETRY_POINT = 2,   // anchored at one point (labels, features ...)
};

// The figures of an open item: plain figures of one path, branches with
// widths of their own (the width lists), or branches that are each picked
// as a figure of their own (one width for the item).
enum class Branching : uint8_t { None, Widths, Figures };

// How a landmass takes a new child of the type: as a point or area child
// (kept in the landmass's vector of the type, or set into a host), as a
// linear child that may be joined to one of its kind, or by a routine of
// its own (labels, features) or not at all.
enum class AddKind : uint8_t { None, Point, Linear };

struct AddRule {
    AddKind kind = AddKind::None;
    bool routed = false;           // offered to a containing child parent first
    bool ownVector = false;        // point children: may live in the landmass's own vector when none takes it
    bool lightGrowth = false;      // the light sources around a new child are redrawn
    bool written = false;          // point children: the changed area goes back to the caller
    bool wholeShapes = false;      // linear children: a rectangle, ellipse or polygon merges whole
    bool childrenChanged = false;  // linear children: an absorbing item now holds the other's children
};

// Where a landmass's composite draws the type's children: within the coast
// (before the walls), over it, or by drawing of their own after both.
enum class DrawGroup : uint8_t { None, InsideCoast, OutsideCoast, Own };

// What the arrow keys step while the type's tool is current: the range of
// the size, and whether the vertical arrows step the end size (the
// horizontal ones step the size or start size). max 0: no step.
struct ArrowSizes {
    int min = 0;
    int max = 0;
    bool endSize = false;
};

// What the type's items hold: nothing, children of every type placed on the
// map (the landmass), the dungeon items that lie on their floor (corridors,
// closed areas, caves), or the items set into them (walls: openings; city
// walls: wall towers).
enum class ParentKind : uint8_t { None, Landmass, Floor, Wall };

// The picture libraries an item of the type draws from: the texture library
// alone, none, the symbol library alone, or both.
enum class Pictures : uint8_t { Textures, None, Symbols, Both };

// How a light-blocking outline of the type is merged before it blocks the
// light of a landmass's light sources: its figures by the even-odd rule or
// by the positive winding rule.
enum class BlockMerge : uint8_t { EvenOdd = 0, Positive = 2 };

// The child lists of the parents that keep one list per child type, in
// their list order (the order of their records in the archive and of their
// children's walk).
inline constexpr ItemType kRoomChildTypes[] = {
    ItemType::Structure, ItemType::Zone,       ItemType::Path,  ItemType::Stream,  ItemType::Wall, ItemType::Stairs,
    ItemType::Pool,      ItemType::DoorWindow, ItemType::Label, ItemType::Feature, ItemType::Link,
    ItemType::LightSource};
inline constexpr ItemType kCaveChildTypes[] = {
    ItemType::Zone, ItemType::Stream,  ItemType::Pool,  ItemType::Path, ItemType::Structure,  ItemType::Stairs,
    ItemType::Wall, ItemType::Feature, ItemType::Label, ItemType::Link, ItemType::LightSource};
inline constexpr ItemType kWallChildTypes[] = {ItemType::DoorWindow};
inline constexpr ItemType kCityWallChildTypes[] = {ItemType::WallTower};

// The orders in which the dungeon parents (closed areas, corridors, caves)
// store their child lists in the archive, one counted list per type, a type
// the parent does not hold left out: the order of today's files (the light
// sources after it), and the orders older files kept, the light sources
// among them: closed areas and corridors, and caves (which held no
// openings).
inline constexpr ItemType kDungeonStoredOrder[] = {
    ItemType::Structure,  ItemType::Wall,  ItemType::Stairs,  ItemType::Pool, ItemType::DoorWindow, ItemType::Label,
    ItemType::Feature,    ItemType::Link,  ItemType::Zone,    ItemType::Path, ItemType::Stream};
inline constexpr ItemType kOlderFloorStoredOrder[] = {
    ItemType::Pool,        ItemType::Wall,  ItemType::Structure, ItemType::Stairs, ItemType::DoorWindow, ItemType::Path,
    ItemType::Stream,      ItemType::Zone,  ItemType::LightSource, ItemType::Label, ItemType::Feature,   ItemType::Link};
inline constexpr ItemType kOlderCaveStoredOrder[] = {
    ItemType::Pool, ItemType::Wall,        ItemType::Structure, ItemType::Stairs, ItemType::Path,    ItemType::Stream,
    ItemType::Zone, ItemType::LightSource, ItemType::Label,     ItemType::Feature, ItemType::Link};

// What a record from the tool's options toolbar does: taken (stored as the
// tool's record and handed to the item being drawn), whether a record with
// a fixed-size shape pen reaches the item before anything is drawn, and
// whether the item's fractal edge is made anew. Types whose records do more
// (stairs, buildings, wall towers, labels, features, the measure and
// partition tools) are handled by the view on their own.
struct ToolRecordRule {
    bool taken = false;
    bool fixedToo = false;
    bool regenerate = false;
};

// How the two strokes of a wall band reach beyond it: as their shadows
// give them, the outer one placed a spread further out (a closed area's),
// or both spread twice as far (a corridor's).
enum class BandStrokes : uint8_t { Plain, OuterOffset, DoubleSpread };

// How many points an in-progress item must hold to be committed when the
// drawing ends. The view's tool that draws the type answers Stairs (by its
// record) and Host (by the host the item sits on).
enum class FinishRule : uint8_t {
    None,       // never committed by the end of a drawing
    MoreThan2,  // more than 2
    MoreThan1,  // more than 1
    ShapeOr2,   // shape pen: exactly 1; else more than 2
    ShapeOr1,   // shape pen: exactly 1; else more than 1
    Exactly1,   // exactly 1
    Landmass,   // more than 2; exactly 1 with the Ellipse draw shape; and large enough
    Stairs,     // segment stairs more than 1, spiral and platform exactly 1
    ShapeOnly,  // shape pen and exactly 1
    Host,       // placed, and on its host
};

// When a new item is kept only if its shape was dragged larger than a few
// units: never, when it was drawn with the shape pen, always.
enum class SizeCheck : uint8_t { None, ShapePen, Always };

// How the view commits an in-progress item of the type and makes it a map
// item.
struct CreateRule {
    FinishRule finish = FinishRule::None;
    bool snap = false;           // the stroke snaps to the grid before the commit when asked
    SizeCheck sizeCheck = SizeCheck::None;
    bool editOperation = false;  // Add and Subtract of the tool's record edit the item under the drawing
    int cacheCells = 1;          // the cache cells of the new item (2: a pair, the later one its render cache)
    bool landParent = false;     // the landmass under it is the item's parent while it is completed
};

// How the transform tool's size fields resize a selection.
enum class SelectionResize : uint8_t {
    Free,          // width and height apart
    Proportional,  // only in proportion
    None,          // not at all
};

// One row per item type code (GetItemTypeRow). Everything the lists of the
// program outside the type's folder held, one field each; a field left out
// means the type takes no part. Slots are places in an order (-1: not in
// it); no two types share a slot of one order.
struct ItemTypeRow {
    ItemType type = ItemType::None;

    // Names, all untranslated.
    const char* name = "";               // display name ("Travel Route"); empty for none
    const char* ownName = "";            // the type's own name, for element names ("TravelRoute")
    const char* extension = "";          // preset file extension (".qltsr"); empty without presets
    // The place of the type's record in a map's theme section (-1: none
    // there), and the format 0.themeSince from which a file holds it.
    int themeSlot = -1;
    int themeSince = 0;
    // The place of the type's theme record among those a map file holds
    // after its items (-1: none there): the records its theme section
    // never held.
    int laterThemeSlot = -1;
    const char* newName = nullptr;       // the default name of a new item ("Opening %d"); null for none
    const char* group = nullptr;         // the layers pane's group ("Travel Routes"); null for none
    const char* importName = nullptr;    // the import dialogs' name ("Stair"); null: the display name
    // The word that names the type in the preset pane's title and in the
    // undo steps ("Opening"); null: the display name.
    const char* word = nullptr;

    // Orders.
    int groupSlot = -1;  // the layers pane: the groups of one parent, top to bottom
    int drawSlot = -1;   // a landmass's children, bottom to top (the screen and the export)
    int copySlot = -1;   // the clipboard and the removal of selected children
    int svgSlot = -1;    // the SVG import dialog: 0 to 7 overland, 8 to 17 dungeon types
    int shapeSlot = -1;  // the shape file import dialog: 0 to 3 polygons, 4 to 9 polylines

    // The map's layers.
    int layer = -1;       // export layer (ExportLayer) and bit of the select-by-type filter
    int labelStyle = -1;  // the style of the automatic label (LabelStyleIndex)
    DrawGroup drawGroup = DrawGroup::None;
    bool grandchildren = false;  // an export of the layer alone draws those inside child parents too
    // The map root's children of the type are drawn under the landmasses
    // (over the canvas and the shoreline), not over them with the root's
    // other children: a tint that lies on no landmass leaves the land and
    // what stands on it as they are drawn.
    bool underLand = false;

    // Structure.
    int geometry = GEOMETRY_POINT;  // ItemGeometryKind of the type's items
    Branching branching = Branching::None;
    ParentKind parent = ParentKind::None;
    bool child = false;  // the type's items are children of a parent (every map item but the landmass)
    AddRule add{};
    // Set into a host item: found on the host under it while it is placed,
    // held to that host's outline after (an opening in a wall, a closed
    // area, a corridor or a cave; a wall tower on a city wall).
    bool hosted = false;
    bool drawn = false;        // the type's items draw themselves on the map (its tool can be picked)
    bool workingItem = false;  // the document keeps an in-progress item and a current record of the type
    bool themed = false;       // the map's current record goes into the theme made from the map
    bool importable = false;   // imported paths of the type become items
    bool unionOp = false;      // Union merges its paths
    bool areaOp = false;       // Intersection and Difference take it
    bool reducible = false;    // Reduce Points thins it

    // Placing and editing.
    // Placed by an anchor point (labels, features): the bounds of a
    // selection and of a partial repaint are its selection box, and a new
    // map's scale moves its anchor and keeps its content.
    bool anchored = false;
    // A dragged child of the type that ends outside its parent moves to the
    // parent under it (labels, features).
    bool releasedOnDrag = false;
    // A move of an item of the type that holds no selection of its own
    // changes nothing beyond its own picture and the light it hides.
    bool pictureOnlyMove = false;
    // A child of the type placed at a point leaves its parent once the
    // parent's changed outline no longer holds its centre.
    bool leavesByCentre = false;
    // The highlight of the current branch has flat ends.
    bool flatBranchEnds = false;
    // Its points are fixed in number: the point editing adds none, and the
    // partition tool offers no cut of it.
    bool fixedPoints = false;
    // The partition tool cuts it along a straight line, whatever its pen.
    bool straightCut = false;
    // Its in-progress curve is built in map units, not in view units.
    bool mapUnitCurve = false;
    // Placed at a point, with a closed outline: its outline bounds are its
    // path's, and the measure tool labels its area.
    bool areaOutline = false;
    // The bridge tool's hover shows where a bridge starts and ends over it.
    bool bridged = false;
    // Spans items of the bridged types: a new one joins the top-level item
    // whose such item it crosses, drawn above its host, and its tool's hover
    // shows where it starts and ends.
    bool spans = false;
    // What the transform tool's size fields do to a selection holding the
    // type (the strictest of the selection's types holds).
    SelectionResize resize = SelectionResize::Free;
    // The fractal edge commands of the edit-shape tool leave its edge as it
    // is when it is a selected child.
    bool keepsEdge = false;
    // A search by point that tests an item's hit reach before its hit test
    // finds an unselected item of the type, in a view that shows no shape
    // points, only inside its outer bounds (its reach lies there, or it has
    // none and its hit test passes there alone): such a search may look at
    // the items whose outer bounds hold the point alone.
    bool hitInOuterBounds = false;
    // As hitInOuterBounds, but an unselected item of the type is found only
    // within its zoomless hit reach (CItem::GetZoomlessHitReach, where the
    // parent's index keeps it) grown by its zoom margin under the search's
    // context, which one item of the type tells for all.
    bool hitNearZoomlessReach = false;
    // A record of the type reaches a parent's children of the type through
    // the parent's own routine for the listed ids, however it is handed
    // down (features, labels, links).
    bool listedApply = false;
    // A child of the type that holds no children draws its pictures from
    // its own geometry and record alone (and the picture library, which
    // locks): the pictures of several are built at once on the worker
    // threads.
    bool pictureApart = false;

    // The drawing tool of the type.
    bool pen = false;         // the tool's record gives the pen type
    bool sizeFields = false;  // its options toolbar edits sizes in map units (they follow the map's units)
    ArrowSizes arrows{};
    ToolRecordRule record{};
    bool drawing = false;     // points of its in-progress item mean a drawing is under way
    // Its in-progress item holds its shape at the pointer before any drag:
    // its points make no drawing the view shows as active (no size readout).
    bool hoverShape = false;
    bool leaveReset = false;  // the pointer leaving the map clears its in-progress item's stroke start
    int undoSegment = 0;      // Undo while drawing: the points the in-progress item must hold; 0 never
    bool reset = false;       // the end of a drawing empties its in-progress item
    CreateRule create{};
    // The order the end of a drawing commits the in-progress items in, and
    // the order it empties them in.
    int finishSlot = -1;
    int resetSlot = -1;
    // The order Undo while drawing tries the in-progress items in (each
    // chosen once it holds undoSegment points).
    int undoSlot = -1;
    // The order the temporary-item pass draws the in-progress items in.
    int tempSlot = -1;

    // Children, pictures and light.
    // The child lists of a parent that keeps one per child type (empty for
    // the landmass, which takes children by their add rule).
    std::span<const ItemType> children{};
    // The floor of the dungeon parents: the order their floor children are
    // drawn, cached and written in (each type under its export layer).
    int floorSlot = -1;
    // The parent redraws its own picture after its children moved.
    bool redrawsAfterChildren = false;
    // A walled parent draws children of the type over its walls, unclipped,
    // after its floor and its lights (openings, labels).
    bool overWalls = false;
    // A landmass paints items of the type from their caches together with
    // those of the other types that share it, where the first of them comes
    // in its drawing order (corridors, closed areas).
    bool floorCache = false;
    Pictures pictures = Pictures::Textures;
    // Its in-progress item draws with the view's texture source, handed to it
    // once the view is ready.
    bool viewTextures = false;
    // The order a landmass gathers the outlines that block its lights, and
    // how each outline is merged.
    int blockSlot = -1;
    BlockMerge blockMerge = BlockMerge::Positive;
    // The undo subject of a step that changed items of the type
    // (UndoSubject; UNDO_SUBJECT_NONE for the types without one).
    int undoSubject = UNDO_SUBJECT_NONE;

    // The orders of a dungeon parent's children beyond its floor: the one
    // it hands them out in (CollectChildren of the closed areas and
    // corridors: the layers pane, the notes, the updates), and the one it
    // writes them to an SVG export and copies the selected ones in. A type
    // the parent holds no list of is passed over.
    int childWalkSlot = -1;
    int childSvgSlot = -1;
    // An SVG export of the type's layer alone writes nothing of a
    // landmass's children after those of the type.
    bool endsSvgWalk = false;
    // The view keeps a counter of the type's default names, raised past the
    // numbers of the names the map's items of the type hold.
    bool nameCounter = false;
    // The temporary-item pass draws its in-progress item as a placed item,
    // not in the look of one being drawn.
    bool tempAsPlaced = false;
    // The order a landmass searches its floor parents in for the host of an
    // opening at a point (after its free walls): a wall inside one, else
    // its own wall band.
    int hostSlot = -1;
    // How the strokes of the walls its items draw (a wall band, a wall
    // body) reach beyond them.
    BandStrokes bandStrokes = BandStrokes::Plain;
    // Its items are walls of their own, not the wall band of an area: the
    // outlines of their walls and notches are drawn at the outline's own
    // width, not at a fraction of the wall's thickness.
    bool ownWallOutline = false;

    // A landmass's children of the type: the place of their vector among
    // the landmass's child vectors; the order it hands them out in
    // (CollectChildren: light sources first, which the click selection
    // relies on, labels after features); the order it walks those that hold
    // children of their own in; the place of its working record of the type;
    // and the order of the children that may lie partly outside its outline
    // (they count for its extent and hit test). The vectors of the types
    // walked for their children or reaching outside come first: the
    // selection's bounds ask those of every landmass, and together they
    // share fewer cache lines.
    int landSlot = -1;
    int collectSlot = -1;
    int parentWalkSlot = -1;
    int workingSlot = -1;
    int reachSlot = -1;
};

// The row of a type; an empty row (type None) for unknown codes.
const ItemTypeRow& GetItemTypeRow(ItemType type);
// Every row, by type code.
std::span<const ItemTypeRow> GetItemTypeRows();
// The types in one of the orders (a slot field of the row: &ItemTypeRow::drawSlot),
// those outside it left out.
std::vector<ItemType> GetTypesInOrder(int ItemTypeRow::*slot);
// The types whose rows answer true, by type code.
template <class Pred>
std::vector<ItemType> GetTypesWhere(Pred pred)
{
    std::vector<ItemType> types;
    for (const ItemTypeRow& row : GetItemTypeRows())
        if (row.type != ItemType::None && pred(row))
            types.push_back(row.type);
    return types;
}
// Whether items of the type code are set into a host (the row's hosted);
// false for unknown codes.
bool IsHostedType(int code);
// Whether the undo subject is that of a type whose items are set into a host.
bool IsHostedSubject(int subject);
// Whether items of the type code hold children (the row's parent); false
// for unknown codes.
bool IsParentType(int code);
// The parent kind of the type code; None for unknown codes.
ParentKind GetParentKind(int code);
// Whether items of the type parent may hold items of the type child, as
// their children or under them (a landmass holds every type).
bool MayHoldWithin(ItemType parent, ItemType child);
// The wall types (parent kind Wall) whose items a child of the type is set
// into: walls for an opening, city walls for a wall tower; empty for the
// rest.
std::vector<ItemType> GetWallHostsOf(ItemType hosted);
// The type whose automatic labels have the style; None for other numbers.
ItemType GetTypeOfLabelStyle(int style);
// The parts of a record's look (CRecordLook) that an item of another type
// may take.
enum LookPart : unsigned {
    kLookFill = 0x1,
    kLookTexture = 0x2,
    kLookOutline = 0x4,
    kLookInnerStroke = 0x8,
    kLookOuterStroke = 0x10,
    kLookSoftEdge = 0x20,
    kLookEdgeLine = 0x40,
    kLookWalls = 0x80,
    kLookPen = 0x100,
    kLookImage = 0x200,
    // A wall's colour, roof and battlement edge.
    kLookBattlements = 0x400,
    kLookAll = 0x7FF,
};
// A type whose records an item of another type takes its look from (Paste
// Properties, the pane's record of a mixed selection), and the parts it
// takes.
struct LookSource {
    ItemType from = ItemType::None;
    unsigned parts = kLookAll;
};
// The types an item of the type takes a look from, with the parts of each;
// empty for a type that takes only records of its own type.
std::span<const LookSource> GetLookSources(ItemType receiver);

// True for the codes 0 to 37.
bool IsValidItemType(int code);

// The display name ("Travel Route", "Door-Window"), untranslated; empty for
// None, Guideline, MeasureTool, Partition, Mixed and for unknown codes.
wxString GetItemTypeName(ItemType type);

// The name of the type's elements in the XML form of the archive: the display
// name without its spaces ("TravelRoute"), or, for a type without a display
// name, the type's own name ("Guideline"). Never empty: an unknown code gives
// "Item". Readers never compare these names.
wxString GetItemElementName(ItemType type);

// The word naming the type in titles and undo steps ("Opening" for the
// openings, "Selection" for a mixed selection), untranslated: the row's word,
// else its display name; empty for None and unknown codes.
const char* GetItemTypeWord(ItemType type);

// The preset file extension (".qltlm"), preceded by "*" when withStar is
// true; a type without presets gives "*" or an empty text.
wxString GetPresetExtension(ItemType type, bool withStar);

// The select-by-type filter: true when the filter is off; else whether the
// type's bit is set in mask. Types without a bit never pass.
bool IsTypeInSelectFilter(bool filterOn, uint64_t mask, ItemType type);

// The item type whose presets and properties belong to a tool: 0 for the
// navigation and selection tools, which name no item type, and for
// TOOL_NONE and unknown ids.
int GetToolItemType(ToolId tool);
// The drawing tool (role Drawing) that draws the type; TOOL_NONE when none does.
ToolId GetDrawingTool(ItemType type);
// The tool (of either kind) whose item type it is: the drawing tool of a
// drawn type, the measure or partition tool; TOOL_NONE for the rest.
ToolId GetToolOfItemType(ItemType type);
