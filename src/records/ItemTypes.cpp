/*
 * Keeps one constant row per item type, indexed by the type's code, and answers questions about a
 * type by reading its row instead of switching on the type. Lookups by type go through one
 * bounds-checked finder, which gives null for a code outside the table; each caller turns that
 * null into its own neutral answer. Lookups by another key, such as a label style, an undo subject
 * or a column of slots, scan the rows. Questions about tools scan the tool table and match on the
 * item type code stored there. A second set of constant tables lists which types a receiver may
 * take its look from, and which parts of it. Nothing here changes at run time, so the queries may
 * be called in any order and the spans, references and text pointers they hand out stay valid.
 */
#include "records/ItemTypes.h"

#include "records/ToolTable.h"
#include <wx/translation.h>

#include <algorithm>

namespace {

using T = ItemType;
using G = DrawGroup;
using F = FinishRule;
using S = SizeCheck;
using B = Branching;
using K = ParentKind;
using P = Pictures;
using M = BlockMerge;

// A point or area child of a landmass.
constexpr AddRule Point(bool routed, bool ownVector, bool lightGrowth, bool written)
{
    // The values are positional: kind, routed, ownVector, lightGrowth, written, wholeShapes,
    // childrenChanged. The last two belong to linear children, so a point rule holds them false.
    // As the arguments are all bools, swapping two of them in a row still compiles; check the
    // order against the parameter names when editing a row.
    return {AddKind::Point, routed, ownVector, lightGrowth, written, false, false};
}

// A linear child of a landmass.
constexpr AddRule Linear(bool routed, bool wholeShapes, bool childrenChanged, bool lightGrowth)
{
    // Fills the same positional record as Point, with ownVector and written held false. The
    // parameters are not in the record's order: lightGrowth comes last in the call but fourth in
    // the record. Corridor's Linear(false, false, true, true) therefore becomes {Linear, false,
    // false, true, false, false, true}: not routed, light growth on, no whole shapes, children
    // changed.
    return {AddKind::Linear, routed, false, lightGrowth, false, wholeShapes, childrenChanged};
}

// The rows, by type code. The export layers and label styles are those of
// items/base/ExportLayers.h and records/LabelStyleSet.h.
constexpr ItemTypeRow kRows[kItemTypeCount] = {
    {.type = T::None, .ownName = "None"},
    {.type = T::Canvas, .name = wxTRANSLATE("Canvas"), .ownName = "Canvas", .extension = ".qltcn", .themeSlot = 0},
    {.type = T::Landmass, .name = wxTRANSLATE("Landmass"), .ownName = "Landmass", .extension = ".qltlm", .themeSlot = 1,
     .newName = wxTRANSLATE("Landmass %d"),
     .group = wxTRANSLATE("Landmasses"), .groupSlot = 0, .svgSlot = 0, .shapeSlot = 0, .layer = 0, .labelStyle = 0,
     .geometry = GEOMETRY_CLOSED, .parent = K::Landmass, .drawn = true, .workingItem = true, .themed = true,
     .importable = true,
     .unionOp = true, .areaOp = true, .reducible = true, .pen = true, .record = {true, false, true}, .drawing = true,
     .leaveReset = true, .undoSegment = 2, .reset = true,
     .create = {.finish = F::Landmass, .snap = true, .cacheCells = 2}, .finishSlot = 0, .resetSlot = 0, .undoSlot = 0,
     .tempSlot = 0,
     .pictures = P::Both, .undoSubject = UNDO_SUBJECT_LANDMASS,
     .nameCounter = true},
    {.type = T::Region, .name = wxTRANSLATE("Region"), .ownName = "Region", .extension = ".qltrg", .themeSlot = 2,
     .newName = wxTRANSLATE("Region %d"),
     .group = wxTRANSLATE("Regions"), .groupSlot = 1, .drawSlot = 0, .copySlot = 1, .svgSlot = 1, .shapeSlot = 1, .layer = 1,
     .labelStyle = 1, .drawGroup = G::InsideCoast, .underLand = true, .geometry = GEOMETRY_CLOSED,
     .child = true, .add = Point(false, true, false, false),
     .drawn = true, .workingItem = true, .themed = true, .importable = true, .unionOp = true, .areaOp = true,
     .reducible = true, .pen = true, .record = {true, false, true}, .drawing = true, .leaveReset = true,
     .undoSegment = 2, .reset = true, .create = {.finish = F::MoreThan2, .snap = true, .editOperation = true},
     .finishSlot = 1, .resetSlot = 1, .undoSlot = 1, .tempSlot = 3,
     .undoSubject = UNDO_SUBJECT_REGION,
     .nameCounter = true,
     .landSlot = 18, .collectSlot = 1, .workingSlot = 0},
    {.type = T::Boundary, .name = wxTRANSLATE("Boundary"), .ownName = "Boundary", .extension = ".qltbo", .themeSlot = 3,
     .newName = wxTRANSLATE("Boundary %d"),
     .group = wxTRANSLATE("Boundaries"), .groupSlot = 20, .drawSlot = 21, .copySlot = 0, .svgSlot = 7, .shapeSlot = 3, .layer = 5,
     .labelStyle = 2, .drawGroup = G::OutsideCoast, .geometry = GEOMETRY_CLOSED,
     .child = true, .add = Point(false, true, false, false), .drawn = true, .workingItem = true, .themed = true,
     .importable = true,
     .unionOp = true, .areaOp = true, .reducible = true, .pen = true, .record = {true, false, true}, .drawing = true,
     .leaveReset = true, .undoSegment = 2, .reset = true,
     .create = {.finish = F::MoreThan2, .snap = true, .editOperation = true}, .finishSlot = 3, .resetSlot = 3,
     .undoSlot = 3, .tempSlot = 5,
     .undoSubject = UNDO_SUBJECT_BOUNDARY,
     .nameCounter = true,
     .landSlot = 2, .collectSlot = 22, .workingSlot = 2, .reachSlot = 2},
    {.type = T::Water, .name = wxTRANSLATE("Water"), .ownName = "Water", .extension = ".qltlk", .themeSlot = 4,
     .newName = wxTRANSLATE("Water %d"),
     .group = wxTRANSLATE("Water"), .groupSlot = 4, .drawSlot = 3, .copySlot = 3, .svgSlot = 2, .shapeSlot = 2, .layer = 2,
     .labelStyle = 3, .drawGroup = G::InsideCoast, .geometry = GEOMETRY_CLOSED, .child = true,
     .add = Point(false, true, false, false),
     .drawn = true, .workingItem = true, .themed = true, .importable = true, .unionOp = true, .areaOp = true,
     .reducible = true, .pen = true, .record = {true, false, true}, .drawing = true, .leaveReset = true,
     .undoSegment = 2, .reset = true, .create = {.finish = F::MoreThan2, .snap = true, .editOperation = true},
     .finishSlot = 4, .resetSlot = 4, .undoSlot = 4, .tempSlot = 6,
     .undoSubject = UNDO_SUBJECT_WATER,
     .nameCounter = true,
     .landSlot = 17, .collectSlot = 4, .workingSlot = 3},
    {.type = T::River, .name = wxTRANSLATE("River"), .ownName = "River", .extension = ".qltrv", .themeSlot = 5,
     .newName = wxTRANSLATE("River %d"),
     .group = wxTRANSLATE("Rivers"), .groupSlot = 5, .drawSlot = 4, .copySlot = 4, .svgSlot = 3, .shapeSlot = 4, .layer = 3,
     .labelStyle = 8, .drawGroup = G::InsideCoast, .geometry = GEOMETRY_OPEN, .branching = B::Widths,
     .child = true, .add = Linear(false, true, false, false), .drawn = true, .workingItem = true, .themed = true,
     .importable = true,
     .unionOp = true, .reducible = true, .mapUnitCurve = true, .pen = true, .sizeFields = true, .arrows = {1, 40, true},
     .record = {true, true, true}, .drawing = true, .leaveReset = true, .undoSegment = 1, .reset = true,
     .create = {.finish = F::ShapeOr1, .sizeCheck = S::ShapePen, .landParent = true}, .finishSlot = 5, .resetSlot = 5,
     .undoSlot = 5, .tempSlot = 7,
     .viewTextures = true, .undoSubject = UNDO_SUBJECT_RIVER,
     .nameCounter = true,
     .landSlot = 20, .collectSlot = 5, .workingSlot = 4},
    {.type = T::Road, .name = wxTRANSLATE("Road"), .ownName = "Road", .extension = ".qltrd", .themeSlot = 6,
     .newName = wxTRANSLATE("Road %d"), .group = wxTRANSLATE("Roads"),
     .groupSlot = 17, .drawSlot = 15, .copySlot = 5, .svgSlot = 4, .shapeSlot = 5, .layer = 6, .labelStyle = 5,
     .drawGroup = G::OutsideCoast, .geometry = GEOMETRY_OPEN, .branching = B::Widths,
     .child = true, .add = Linear(false, true, false, false), .drawn = true, .workingItem = true, .themed = true,
     .importable = true,
     .unionOp = true, .reducible = true, .mapUnitCurve = true, .bridged = true, .pen = true, .sizeFields = true,
     .arrows = {1, 200, false},
     .record = {true, true, true}, .drawing = true, .leaveReset = true, .undoSegment = 1, .reset = true,
     .create = {.finish = F::ShapeOr1, .sizeCheck = S::ShapePen}, .finishSlot = 6, .resetSlot = 8, .undoSlot = 6,
     .tempSlot = 8,
     .viewTextures = true, .undoSubject = UNDO_SUBJECT_ROAD,
     .nameCounter = true,
     .landSlot = 21, .collectSlot = 16, .workingSlot = 5},
    {.type = T::TravelRoute, .name = wxTRANSLATE("Travel Route"), .ownName = "TravelRoute", .extension = ".qltsr", .themeSlot = 8,
     .newName = wxTRANSLATE("Travel Route %d"), .group = wxTRANSLATE("Travel Routes"), .groupSlot = 19, .drawSlot = 17, .copySlot = 6,
     .svgSlot = 5, .shapeSlot = 7, .layer = 7, .labelStyle = 7, .drawGroup = G::OutsideCoast, .geometry = GEOMETRY_OPEN,
     .branching = B::Figures, .child = true, .add = Linear(false, false, false, false), .drawn = true,
     .workingItem = true,
     .themed = true, .importable = true, .unionOp = true, .keepsEdge = true, .pen = true, .arrows = {1, 20, false},
     .record = {true, false, false}, .drawing = true, .leaveReset = true, .undoSegment = 1, .reset = true,
     .create = {.finish = F::MoreThan1}, .finishSlot = 7, .resetSlot = 9, .undoSlot = 7, .tempSlot = 11,
     .pictures = P::None, .undoSubject = UNDO_SUBJECT_TRAVEL_ROUTE,
     .nameCounter = true,
     .landSlot = 4, .collectSlot = 18, .workingSlot = 6, .reachSlot = 8},
    {.type = T::Corridor, .name = wxTRANSLATE("Corridor"), .ownName = "Corridor", .extension = ".qltcr", .themeSlot = 9,
     .newName = wxTRANSLATE("Corridor %d"),
     .group = wxTRANSLATE("Corridors"), .groupSlot = 7, .drawSlot = 9, .copySlot = 15, .svgSlot = 9, .layer = 19,
     .drawGroup = G::InsideCoast, .geometry = GEOMETRY_OPEN, .branching = B::Widths, .parent = K::Floor,
     .child = true, .add = Linear(false, false, true, true), .drawn = true, .workingItem = true, .themed = true,
     .importable = true,
     .unionOp = true, .flatBranchEnds = true, .hitInOuterBounds = true, .pictureApart = true, .pen = true,
     .arrows = {10, 600, false},
     .record = {true, false, false}, .drawing = true, .leaveReset = true, .undoSegment = 1, .reset = true,
     .create = {.finish = F::MoreThan1, .cacheCells = 2}, .finishSlot = 12, .resetSlot = 13, .undoSlot = 9,
     .tempSlot = 14, .children = kRoomChildTypes, .redrawsAfterChildren = true, .floorCache = true, .pictures = P::Both,
     .viewTextures = true, .blockSlot = 2, .undoSubject = UNDO_SUBJECT_CORRIDOR,
     .nameCounter = true, .hostSlot = 1,
     .bandStrokes = BandStrokes::DoubleSpread,
     .landSlot = 6, .collectSlot = 10, .parentWalkSlot = 1, .workingSlot = 9},
    {.type = T::ClosedArea, .name = wxTRANSLATE("Closed Area"), .ownName = "ClosedArea", .extension = ".qltrm", .themeSlot = 10,
     .newName = wxTRANSLATE("Closed Area %d"), .group = wxTRANSLATE("Closed Areas"), .groupSlot = 8, .drawSlot = 10, .copySlot = 16,
     .svgSlot = 10, .layer = 20, .drawGroup = G::InsideCoast, .geometry = GEOMETRY_CLOSED, .parent = K::Floor,
     .child = true, .add = Point(false, true, true, true), .drawn = true, .workingItem = true, .themed = true,
     .importable = true,
     .unionOp = true, .areaOp = true, .straightCut = true, .hitNearZoomlessReach = true, .pictureApart = true,
     .pen = true, .sizeFields = true,
     .record = {true, true, false}, .drawing = true, .leaveReset = true, .undoSegment = 1, .reset = true,
     .create = {.finish = F::ShapeOr2, .snap = true, .sizeCheck = S::ShapePen, .editOperation = true, .cacheCells = 2},
     .finishSlot = 14, .resetSlot = 15, .undoSlot = 10, .tempSlot = 15, .children = kRoomChildTypes,
     .redrawsAfterChildren = true, .floorCache = true, .pictures = P::Both, .blockSlot = 1,
     .undoSubject = UNDO_SUBJECT_CLOSED_AREA,
     .nameCounter = true, .hostSlot = 0,
     .bandStrokes = BandStrokes::OuterOffset,
     .landSlot = 7, .collectSlot = 11, .parentWalkSlot = 2, .workingSlot = 11},
    {.type = T::Cave, .name = wxTRANSLATE("Cave"), .ownName = "Cave", .extension = ".qltcv", .themeSlot = 11,
     .newName = wxTRANSLATE("Cave %d"), .group = wxTRANSLATE("Caves"),
     .groupSlot = 6, .drawSlot = 8, .copySlot = 17, .svgSlot = 8, .layer = 18, .drawGroup = G::InsideCoast,
     .geometry = GEOMETRY_CLOSED, .parent = K::Floor, .child = true, .add = Point(false, true, false, true),
     .drawn = true,
     .workingItem = true, .themed = true, .importable = true, .unionOp = true, .areaOp = true, .reducible = true,
     .pictureApart = true, .pen = true, .record = {true, false, true}, .drawing = true, .leaveReset = true,
     .undoSegment = 1, .reset = true,
     .create = {.finish = F::MoreThan2, .snap = true, .editOperation = true, .cacheCells = 2}, .finishSlot = 13,
     .resetSlot = 14, .undoSlot = 11, .tempSlot = 21,
     .children = kCaveChildTypes, .pictures = P::Both, .undoSubject = UNDO_SUBJECT_CAVE,
     .nameCounter = true, .hostSlot = 2,
     .landSlot = 8, .collectSlot = 9, .parentWalkSlot = 0, .workingSlot = 10},
    {.type = T::Pool, .name = wxTRANSLATE("Pool"), .ownName = "Pool", .extension = ".qltpl", .themeSlot = 15,
     .newName = wxTRANSLATE("Pool %d"), .group = wxTRANSLATE("Pools"),
     .groupSlot = 10, .drawSlot = 11, .copySlot = 24, .svgSlot = 11, .layer = 16, .drawGroup = G::InsideCoast,
     .grandchildren = true, .geometry = GEOMETRY_CLOSED, .child = true, .add = Point(true, true, false, false),
     .drawn = true,
     .workingItem = true, .themed = true, .importable = true, .unionOp = true, .areaOp = true, .straightCut = true,
     .pen = true, .sizeFields = true, .record = {true, true, false}, .drawing = true, .leaveReset = true,
     .undoSegment = 1, .reset = true,
     .create = {.finish = F::ShapeOr2, .snap = true, .sizeCheck = S::ShapePen, .editOperation = true}, .finishSlot = 18,
     .resetSlot = 17, .undoSlot = 12, .tempSlot = 16, .floorSlot = 2, .undoSubject = UNDO_SUBJECT_POOL,
     .childWalkSlot = 4, .childSvgSlot = 3, .nameCounter = true,
     .landSlot = 22, .collectSlot = 12, .workingSlot = 13},
    {.type = T::Wall, .name = wxTRANSLATE("Wall"), .ownName = "Wall", .extension = ".qltwl", .themeSlot = 12,
     .newName = wxTRANSLATE("Wall %d"), .group = wxTRANSLATE("Walls"),
     .groupSlot = 16, .drawSlot = 14, .copySlot = 23, .svgSlot = 17, .layer = 14, .drawGroup = G::OutsideCoast,
     .grandchildren = true, .geometry = GEOMETRY_OPEN, .branching = B::Widths, .parent = K::Wall,
     .child = true, .add = Linear(true, true, true, true), .drawn = true, .workingItem = true, .themed = true,
     .importable = true,
     .unionOp = true, .flatBranchEnds = true, .keepsEdge = true, .pen = true, .sizeFields = true,
     .arrows = {1, 300, false}, .record = {true, true, true}, .drawing = true, .leaveReset = true, .undoSegment = 1,
     .reset = true, .create = {.finish = F::ShapeOr1, .sizeCheck = S::ShapePen, .cacheCells = 2}, .finishSlot = 10,
     .resetSlot = 16, .undoSlot = 13, .tempSlot = 9, .children = kWallChildTypes, .floorSlot = 6,
     .redrawsAfterChildren = true, .blockSlot = 3, .undoSubject = UNDO_SUBJECT_WALL,
     .childWalkSlot = 8, .childSvgSlot = 7, .nameCounter = true, .ownWallOutline = true,
     .landSlot = 3, .collectSlot = 15, .parentWalkSlot = 3, .workingSlot = 12, .reachSlot = 7},
    {.type = T::Structure, .name = wxTRANSLATE("Structure"), .ownName = "Structure", .extension = ".qltsu", .themeSlot = 13,
     .newName = wxTRANSLATE("Structure %d"), .group = wxTRANSLATE("Structures"), .groupSlot = 11, .drawSlot = 12, .copySlot = 18, .svgSlot = 12,
     .layer = 13, .drawGroup = G::InsideCoast, .grandchildren = true, .geometry = GEOMETRY_CLOSED,
     .child = true, .add = Point(true, true, false, false), .drawn = true, .workingItem = true, .themed = true,
     .importable = true,
     .unionOp = true, .areaOp = true, .straightCut = true, .pen = true, .sizeFields = true,
     .record = {true, true, false}, .drawing = true, .leaveReset = true, .undoSegment = 1, .reset = true,
     .create = {.finish = F::ShapeOr2, .snap = true, .sizeCheck = S::ShapePen, .editOperation = true}, .finishSlot = 19,
     .resetSlot = 18, .undoSlot = 14, .tempSlot = 17, .floorSlot = 4, .undoSubject = UNDO_SUBJECT_STRUCTURE,
     .childWalkSlot = 6, .childSvgSlot = 5, .nameCounter = true,
     .landSlot = 23, .collectSlot = 13, .workingSlot = 14},
    {.type = T::Stairs, .name = wxTRANSLATE("Stairs"), .ownName = "Stairs", .extension = ".qltst", .themeSlot = 14,
     .newName = wxTRANSLATE("Stairs %d"),
     .group = wxTRANSLATE("Stairs"), .importName = wxTRANSLATE("Stair"), .groupSlot = 15, .drawSlot = 13, .copySlot = 22, .svgSlot = 16,
     .layer = 15, .drawGroup = G::InsideCoast, .grandchildren = true, .geometry = GEOMETRY_OPEN,
     .child = true, .add = Point(true, true, false, false), .drawn = true, .workingItem = true, .themed = true,
     .importable = true,
     .fixedPoints = true, .resize = SelectionResize::Proportional, .arrows = {10, 600, false}, .drawing = true,
     .leaveReset = true, .undoSegment = 1,
     .reset = true, .create = {.finish = F::Stairs}, .finishSlot = 11, .resetSlot = 23, .undoSlot = 15, .tempSlot = 10,
     .floorSlot = 5, .undoSubject = UNDO_SUBJECT_STAIRS,
     .childWalkSlot = 7, .childSvgSlot = 6, .nameCounter = true,
     .landSlot = 27, .collectSlot = 14, .workingSlot = 18},
    {.type = T::DoorWindow, .name = wxTRANSLATE("Door-Window"), .ownName = "DoorWindow", .extension = ".qltdw", .themeSlot = 16,
     .newName = wxTRANSLATE("Opening %d"), .group = wxTRANSLATE("Openings"), .word = wxTRANSLATE("Opening"), .groupSlot = 9,
     .layer = 17, .child = true,
     .add = Point(true, false, false, true),
     .hosted = true, .drawn = true, .workingItem = true, .leavesByCentre = true, .resize = SelectionResize::None,
     .leaveReset = true, .reset = true,
     .create = {.finish = F::Host}, .finishSlot = 23, .resetSlot = 22, .overWalls = true,
     .viewTextures = true, .undoSubject = UNDO_SUBJECT_OPENING,
     .childWalkSlot = 1, .childSvgSlot = 0, .nameCounter = true},
    {.type = T::Path, .name = wxTRANSLATE("Path"), .ownName = "Path", .extension = ".qltpt", .themeSlot = 18,
     .newName = wxTRANSLATE("Path %d"), .group = wxTRANSLATE("Paths"),
     .groupSlot = 13, .drawSlot = 7, .copySlot = 20, .svgSlot = 14, .shapeSlot = 8, .layer = 23,
     .drawGroup = G::InsideCoast, .grandchildren = true, .geometry = GEOMETRY_OPEN, .branching = B::Widths,
     .child = true, .add = Linear(true, true, false, false), .drawn = true, .workingItem = true, .themed = true,
     .importable = true,
     .unionOp = true, .flatBranchEnds = true, .bridged = true, .keepsEdge = true, .hitInOuterBounds = true, .pen = true,
     .sizeFields = true, .arrows = {20, 800, false}, .record = {true, true, true},
     .drawing = true, .leaveReset = true, .undoSegment = 1, .reset = true,
     .create = {.finish = F::ShapeOr1, .sizeCheck = S::ShapePen}, .finishSlot = 21, .resetSlot = 20, .undoSlot = 16,
     .tempSlot = 19,
     .floorSlot = 3, .viewTextures = true, .undoSubject = UNDO_SUBJECT_PATH,
     .childWalkSlot = 5, .childSvgSlot = 4, .nameCounter = true,
     .landSlot = 25, .collectSlot = 8, .workingSlot = 16},
    {.type = T::Stream, .name = wxTRANSLATE("Stream"), .ownName = "Stream", .extension = ".qltsm", .themeSlot = 19,
     .newName = wxTRANSLATE("Stream %d"),
     .group = wxTRANSLATE("Streams"), .groupSlot = 14, .drawSlot = 6, .copySlot = 21, .svgSlot = 15, .shapeSlot = 9, .layer = 24,
     .drawGroup = G::InsideCoast, .grandchildren = true, .geometry = GEOMETRY_OPEN, .branching = B::Widths,
     .child = true, .add = Linear(true, true, false, false), .drawn = true, .workingItem = true, .themed = true,
     .importable = true,
     .unionOp = true, .keepsEdge = true, .pen = true, .sizeFields = true, .arrows = {20, 800, true},
     .record = {true, true, true}, .drawing = true, .leaveReset = true, .undoSegment = 1, .reset = true,
     .create = {.finish = F::ShapeOr1, .sizeCheck = S::ShapePen}, .finishSlot = 22, .resetSlot = 21, .undoSlot = 17,
     .tempSlot = 20, .floorSlot = 1, .viewTextures = true, .undoSubject = UNDO_SUBJECT_STREAM,
     .childWalkSlot = 3, .childSvgSlot = 2, .nameCounter = true,
     .landSlot = 26, .collectSlot = 7, .workingSlot = 17},
    {.type = T::Zone, .name = wxTRANSLATE("Zone"), .ownName = "Zone", .extension = ".qltzn", .themeSlot = 17,
     .newName = wxTRANSLATE("Zone %d"), .group = wxTRANSLATE("Zones"),
     .groupSlot = 12, .drawSlot = 5, .copySlot = 19, .svgSlot = 13, .layer = 22, .drawGroup = G::InsideCoast,
     .grandchildren = true, .geometry = GEOMETRY_CLOSED, .child = true, .add = Point(true, true, false, true),
     .drawn = true,
     .workingItem = true,
     .themed = true, .importable = true, .unionOp = true, .areaOp = true, .reducible = true, .pen = true,
     .sizeFields = true, .record = {true, true, true}, .drawing = true, .leaveReset = true, .undoSegment = 1,
     .reset = true, .create = {.finish = F::ShapeOr2, .snap = true, .sizeCheck = S::ShapePen, .editOperation = true},
     .finishSlot = 20, .resetSlot = 19, .undoSlot = 18, .tempSlot = 18,
     .floorSlot = 0, .undoSubject = UNDO_SUBJECT_ZONE,
     .childWalkSlot = 2, .childSvgSlot = 1, .nameCounter = true,
     .landSlot = 24, .collectSlot = 6, .workingSlot = 15},
    {.type = T::Shape, .name = wxTRANSLATE("Shape"), .ownName = "Shape", .extension = ".qltsh", .themeSlot = 21,
     .newName = wxTRANSLATE("Shape %d"),
     .group = wxTRANSLATE("Shapes"), .groupSlot = 25, .drawSlot = 22, .copySlot = 9, .layer = 26, .drawGroup = G::OutsideCoast,
     .geometry = GEOMETRY_CLOSED, .child = true, .add = Point(false, true, false, false), .drawn = true,
     .workingItem = true,
     .themed = true, .importable = true, .unionOp = true, .pen = true, .sizeFields = true,
     .record = {true, true, false}, .drawing = true, .undoSegment = 1, .reset = true,
     .create = {.finish = F::ShapeOr2, .snap = true, .sizeCheck = S::ShapePen, .editOperation = true}, .finishSlot = 15,
     .resetSlot = 24, .undoSlot = 19, .tempSlot = 1,
     .undoSubject = UNDO_SUBJECT_SHAPE,
     .nameCounter = true,
     .landSlot = 14, .collectSlot = 23, .workingSlot = 20},
    {.type = T::Railroad, .name = wxTRANSLATE("Railroad"), .ownName = "Railroad", .extension = ".qltrr", .themeSlot = 20,
     .newName = wxTRANSLATE("Railroad %d"),
     .group = wxTRANSLATE("Railroads"), .groupSlot = 18, .drawSlot = 16, .copySlot = 8, .svgSlot = 6, .shapeSlot = 6, .layer = 25,
     .labelStyle = 6, .drawGroup = G::OutsideCoast, .geometry = GEOMETRY_OPEN, .branching = B::Figures,
     .child = true, .add = Linear(false, true, false, false), .drawn = true, .workingItem = true, .themed = true,
     .importable = true,
     .unionOp = true, .pen = true, .sizeFields = true, .arrows = {6, 40, false}, .record = {true, true, false},
     .drawing = true, .leaveReset = true, .undoSegment = 1, .reset = true,
     .create = {.finish = F::ShapeOr1, .sizeCheck = S::ShapePen}, .finishSlot = 9, .resetSlot = 11, .undoSlot = 20,
     .tempSlot = 13,
     .undoSubject = UNDO_SUBJECT_RAILROAD,
     .nameCounter = true,
     .landSlot = 5, .collectSlot = 17, .workingSlot = 8, .reachSlot = 5},
    {.type = T::Line, .name = wxTRANSLATE("Line"), .ownName = "Line", .extension = ".qltln", .themeSlot = 22,
     .newName = wxTRANSLATE("Line %d"), .group = wxTRANSLATE("Lines"),
     .groupSlot = 26, .drawSlot = 23, .copySlot = 7, .layer = 27, .drawGroup = G::OutsideCoast,
     .geometry = GEOMETRY_OPEN, .branching = B::Figures, .child = true, .add = Linear(false, false, false, false),
     .drawn = true,
     .workingItem = true, .themed = true, .importable = true, .unionOp = true, .hitNearZoomlessReach = true,
     .pen = true, .arrows = {1, 20, false},
     .record = {true, false, false}, .drawing = true, .leaveReset = true, .undoSegment = 1, .reset = true,
     .create = {.finish = F::MoreThan1}, .finishSlot = 8, .resetSlot = 10, .undoSlot = 8, .tempSlot = 12,
     .pictures = P::None, .undoSubject = UNDO_SUBJECT_LINE,
     .nameCounter = true,
     .landSlot = 12, .collectSlot = 24, .workingSlot = 7},
    {.type = T::Plot, .name = wxTRANSLATE("Plot"), .ownName = "Plot", .extension = ".qltpo", .laterThemeSlot = 0,
     .newName = wxTRANSLATE("Plot %d"), .group = wxTRANSLATE("Plots"),
     .groupSlot = 3, .drawSlot = 2, .copySlot = 25, .layer = 28, .drawGroup = G::InsideCoast,
     .geometry = GEOMETRY_CLOSED, .child = true, .add = Point(false, true, false, false), .drawn = true,
     .workingItem = true,
     .themed = true, .importable = true, .unionOp = true, .areaOp = true, .straightCut = true, .pen = true,
     .sizeFields = true, .record = {true, true, false}, .drawing = true, .leaveReset = true, .undoSegment = 2,
     .reset = true, .create = {.finish = F::ShapeOr2, .snap = true, .sizeCheck = S::ShapePen, .editOperation = true},
     .finishSlot = 26, .resetSlot = 27, .undoSlot = 23, .tempSlot = 22, .undoSubject = UNDO_SUBJECT_PLOT,
     .nameCounter = true,
     .landSlot = 28, .collectSlot = 3, .workingSlot = 25},
    {.type = T::Building, .name = wxTRANSLATE("Building"), .ownName = "Building", .extension = ".qltbd",
     .laterThemeSlot = 1, .newName = wxTRANSLATE("Building %d"),
     .group = wxTRANSLATE("Buildings"), .groupSlot = 21, .drawSlot = 18, .copySlot = 26, .layer = 29, .drawGroup = G::OutsideCoast,
     .geometry = GEOMETRY_POINT, .child = true, .add = Point(false, true, true, true), .drawn = true,
     .workingItem = true,
     .themed = true, .importable = true, .pictureOnlyMove = true, .leavesByCentre = true, .areaOutline = true,
     .pen = true, .sizeFields = true, .drawing = true, .hoverShape = true, .leaveReset = true, .undoSegment = 2,
     .reset = true,
     .create = {.finish = F::ShapeOnly, .snap = true, .sizeCheck = S::Always, .editOperation = true}, .finishSlot = 27,
     .resetSlot = 28, .undoSlot = 24, .tempSlot = 23, .blockSlot = 5, .undoSubject = UNDO_SUBJECT_BUILDING,
     .nameCounter = true,
     .landSlot = 9, .collectSlot = 19, .workingSlot = 26, .reachSlot = 6},
    {.type = T::CityWall, .name = wxTRANSLATE("City Wall"), .ownName = "CityWall", .extension = ".qltcw",
     .laterThemeSlot = 2, .newName = wxTRANSLATE("City Wall %d"),
     .group = wxTRANSLATE("City Walls"), .groupSlot = 22, .drawSlot = 19, .copySlot = 27, .layer = 30, .drawGroup = G::OutsideCoast,
     .grandchildren = true, .geometry = GEOMETRY_OPEN, .branching = B::Widths, .parent = K::Wall,
     .child = true, .add = Linear(false, true, true, false), .drawn = true, .workingItem = true, .themed = true,
     .importable = true,
     .flatBranchEnds = true, .hitNearZoomlessReach = true, .pen = true, .sizeFields = true, .arrows = {20, 200, false},
     .record = {true, true, false},
     .drawing = true, .leaveReset = true, .undoSegment = 2, .reset = true,
     .create = {.finish = F::ShapeOr1, .snap = true, .sizeCheck = S::ShapePen, .cacheCells = 2}, .finishSlot = 28,
     .resetSlot = 29, .undoSlot = 25, .tempSlot = 24, .children = kCityWallChildTypes, .redrawsAfterChildren = true,
     .blockSlot = 4, .undoSubject = UNDO_SUBJECT_CITY_WALL,
     .nameCounter = true,
     .landSlot = 10, .collectSlot = 20, .parentWalkSlot = 4, .workingSlot = 27, .reachSlot = 4},
    {.type = T::WallTower, .name = wxTRANSLATE("Wall Tower"), .ownName = "WallTower", .extension = ".qltwt",
     .laterThemeSlot = 3,
     .newName = wxTRANSLATE("Wall Tower %d"), .group = wxTRANSLATE("Wall Towers"), .groupSlot = 23, .copySlot = 28, .layer = 31,
     .child = true, .add = Point(true, false, false, true), .hosted = true, .drawn = true, .workingItem = true,
     .themed = true,
     .importable = true, .leavesByCentre = true, .resize = SelectionResize::None, .pen = true, .leaveReset = true,
     .undoSegment = 2, .reset = true,
     .create = {.finish = F::Host}, .finishSlot = 24, .resetSlot = 30, .undoSlot = 26, .tempSlot = 29,
     .viewTextures = true, .undoSubject = UNDO_SUBJECT_WALL_TOWER,
     .nameCounter = true,
     .workingSlot = 28},
    {.type = T::Bridge, .name = wxTRANSLATE("Bridge"), .ownName = "Bridge", .extension = ".qltbr", .laterThemeSlot = 4,
     .newName = wxTRANSLATE("Bridge %d"),
     .group = wxTRANSLATE("Bridges"), .groupSlot = 24, .drawSlot = 20, .copySlot = 29, .layer = 32, .drawGroup = G::OutsideCoast,
     .geometry = GEOMETRY_OPEN, .branching = B::Widths, .child = true, .add = Linear(false, false, false, false),
     .drawn = true,
     .workingItem = true, .themed = true, .importable = true, .flatBranchEnds = true, .fixedPoints = true,
     .spans = true, .resize = SelectionResize::Proportional, .hitInOuterBounds = true, .pen = true,
     .arrows = {10, 200, false}, .record = {true, false, false}, .drawing = true, .leaveReset = true, .undoSegment = 2,
     .reset = true, .create = {.finish = F::MoreThan1, .snap = true}, .finishSlot = 29, .resetSlot = 31, .undoSlot = 27,
     .tempSlot = 25, .undoSubject = UNDO_SUBJECT_BRIDGE,
     .nameCounter = true,
     .landSlot = 11, .collectSlot = 21, .workingSlot = 29, .reachSlot = 3},
    {.type = T::LightSource, .name = wxTRANSLATE("Light Source"), .ownName = "LightSource", .extension = ".qltls",
     .themeSlot = 23, .themeSince = 22,
     .newName = wxTRANSLATE("Light Source %d"), .group = wxTRANSLATE("Light Sources"), .groupSlot = 28, .drawSlot = 25, .copySlot = 10,
     .layer = 33, .drawGroup = G::Own, .grandchildren = true, .geometry = GEOMETRY_POINT,
     .child = true, .add = Point(true, true, false, false), .drawn = true, .workingItem = true,
     .resize = SelectionResize::Proportional, .hitInOuterBounds = true, .pen = true, .record = {true, true, false},
     .drawing = true, .leaveReset = true, .reset = true,
     .create = {.finish = F::Exactly1, .snap = true, .sizeCheck = S::Always, .cacheCells = 0}, .finishSlot = 16,
     .resetSlot = 25,
     .tempSlot = 2,
     .pictures = P::None, .undoSubject = UNDO_SUBJECT_LIGHT_SOURCE,
     .childWalkSlot = 0, .childSvgSlot = 9, .endsSvgWalk = true, .nameCounter = true,
     .landSlot = 15, .collectSlot = 0, .workingSlot = 19},
    {.type = T::ContourRegion, .name = wxTRANSLATE("Contour Region"), .ownName = "ContourRegion", .extension = ".qltct",
     .themeSlot = 24, .themeSince = 22,
     .newName = wxTRANSLATE("Contour Region %d"), .group = wxTRANSLATE("Contour Regions"), .groupSlot = 2, .drawSlot = 1, .copySlot = 2,
     .layer = 34, .drawGroup = G::InsideCoast, .geometry = GEOMETRY_CLOSED, .child = true,
     .add = Point(false, true, false, false),
     .drawn = true, .workingItem = true, .themed = true, .importable = true, .unionOp = true, .areaOp = true,
     .reducible = true, .pen = true, .record = {true, false, true}, .drawing = true, .leaveReset = true,
     .undoSegment = 2, .reset = true, .create = {.finish = F::MoreThan2, .snap = true, .editOperation = true},
     .finishSlot = 2, .resetSlot = 2, .undoSlot = 2, .tempSlot = 4, .undoSubject = UNDO_SUBJECT_CONTOUR_REGION,
     .nameCounter = true,
     .landSlot = 19, .collectSlot = 2, .workingSlot = 1},
    {.type = T::Windrose, .name = wxTRANSLATE("Windrose"), .ownName = "Windrose", .extension = ".qltwr",
     .themeSlot = 25, .themeSince = 24, .newName = wxTRANSLATE("Windrose %d"),
     .group = wxTRANSLATE("Windroses"), .groupSlot = 31, .drawSlot = 28, .copySlot = 11, .layer = 35, .drawGroup = G::Own,
     .geometry = GEOMETRY_POINT, .child = true, .add = Point(false, true, false, true), .drawn = true,
     .workingItem = true,
     .drawing = true, .leaveReset = true, .reset = true,
     .create = {.finish = F::Exactly1, .snap = true, .cacheCells = 0}, .finishSlot = 17,
     .resetSlot = 26, .tempSlot = 26,
     .pictures = P::None, .undoSubject = UNDO_SUBJECT_WINDROSE,
     .nameCounter = true,
     .landSlot = 16, .collectSlot = 28, .workingSlot = 24},
    {.type = T::Guideline, .ownName = "Guideline", .word = wxTRANSLATE("Guideline"), .child = true, .drawn = true,
     .undoSubject = UNDO_SUBJECT_GUIDELINE,
     .nameCounter = true},
    {.type = T::Label, .name = wxTRANSLATE("Label"), .ownName = "Label", .extension = ".qltlb", .themeSlot = 7,
     .group = wxTRANSLATE("Labels"), .groupSlot = 29,
     .drawSlot = 26, .copySlot = 12, .layer = 8, .drawGroup = G::Own, .grandchildren = true, .geometry = GEOMETRY_POINT,
     .child = true, .drawn = true, .workingItem = true, .themed = true, .anchored = true, .releasedOnDrag = true,
     .pictureOnlyMove = true, .leavesByCentre = true, .fixedPoints = true, .listedApply = true, .reset = true,
     .tempSlot = 27, .overWalls = true, .pictures = P::None, .undoSubject = UNDO_SUBJECT_LABEL,
     .childWalkSlot = 10, .childSvgSlot = 10, .endsSvgWalk = true, .nameCounter = true, .tempAsPlaced = true,
     .landSlot = 0, .collectSlot = 26, .workingSlot = 22, .reachSlot = 1},
    {.type = T::Feature, .name = wxTRANSLATE("Feature"), .ownName = "Feature", .newName = wxTRANSLATE("Feature %d"), .group = wxTRANSLATE("Features"),
     .groupSlot = 27, .drawSlot = 24, .copySlot = 13, .layer = 4, .labelStyle = 4, .drawGroup = G::OutsideCoast,
     .grandchildren = true, .geometry = GEOMETRY_POINT, .child = true, .drawn = true, .workingItem = true,
     .anchored = true,
     .releasedOnDrag = true, .pictureOnlyMove = true, .leavesByCentre = true, .listedApply = true, .leaveReset = true,
     .reset = true, .create = {.finish = F::MoreThan1, .editOperation = true}, .finishSlot = 25, .resetSlot = 12,
     .floorSlot = 7, .pictures = P::Symbols, .blockSlot = 0, .blockMerge = M::EvenOdd,
     .undoSubject = UNDO_SUBJECT_FEATURE,
     .childWalkSlot = 9, .childSvgSlot = 8, .endsSvgWalk = true, .nameCounter = true,
     .landSlot = 1, .collectSlot = 25, .workingSlot = 21, .reachSlot = 0},
    {.type = T::Link, .name = wxTRANSLATE("Link"), .ownName = "Link", .group = wxTRANSLATE("Links"), .groupSlot = 30, .drawSlot = 27,
     .copySlot = 14, .drawGroup = G::Own, .geometry = GEOMETRY_POINT, .child = true,
     .add = Point(true, true, false, false),
     .drawn = true, .workingItem = true,
     .leavesByCentre = true, .resize = SelectionResize::None, .listedApply = true, .pictures = P::None,
     .undoSubject = UNDO_SUBJECT_LINK,
     .childWalkSlot = 11,
     .landSlot = 13, .collectSlot = 27, .workingSlot = 23},
    {.type = T::MeasureTool, .ownName = "MeasureTool", .drawn = true, .undoSegment = 2, .reset = true, .resetSlot = 6,
     .undoSlot = 21},
    {.type = T::Partition, .ownName = "Partition", .drawn = true, .workingItem = true, .undoSegment = 2, .reset = true,
     .resetSlot = 7, .undoSlot = 22, .tempSlot = 28,
     .tempAsPlaced = true},
    {.type = T::Mixed, .ownName = "Mixed", .word = wxTRANSLATE("Selection"),
     .undoSubject = UNDO_SUBJECT_MIXED_SELECTION},
};

// Evaluated by the compiler through the assertion below. It proves that a type's code can be used
// directly as an index into the rows, which Find relies on without comparing the type again. It
// also fixes the codes themselves: None has to be 0, Canvas 1, Landmass 2 and so on down the
// table.
constexpr bool RowsAreInCodeOrder()
{
    // Each position is compared with the code of the type stored there. If the row of River (code
    // 6) were left out, Road (code 7) would move to position 6 and the check would fail there. Two
    // exchanged rows fail at the first of the two.
    for (int code = 0; code < kItemTypeCount; ++code)
        if (static_cast<int>(kRows[code].type) != code)
            return false;
    // Reaching this point means that position and code agreed for the whole array, trailing
    // elements included. An array longer than its initialisers is filled with default rows, and
    // those are compared as well, so a type added to the enum without a row is normally caught
    // here too.
    return true;
}
// A new type therefore needs its enum value and its row at the same position. Without this check a
// misplaced row would still compile, and each query would quietly answer with the properties of a
// neighbouring type.
static_assert(RowsAreInCodeOrder(), "the row of each type code sits at its code");

// Stands in for the row of a code outside the table, so that GetItemTypeRow can return a reference
// in every case. It holds the default value of each member and lives as long as the program, which
// is what makes returning a reference to it valid.
const ItemTypeRow kNoRow{};

// The common entry for lookups by type. It returns null instead of a default row, so a caller can
// tell an unknown code from a real row and choose its own fallback: an empty name, a fixed word,
// false or None.
const ItemTypeRow* Find(ItemType type)
{
    // An ItemType can hold a number that has no enumerator, for instance after a cast from an int
    // as IsHostedType does, so the code is checked before it is used as an index.
    const int code = static_cast<int>(type);
    // Indexing is constant time and needs no search, because the compile-time check ties the
    // position to the code. The pointer leads into the constant table; callers neither own nor
    // free it.
    return IsValidItemType(code) ? &kRows[code] : nullptr;
}

}  // namespace

// Says only that a row exists for the code. The rows of None (code 0), MeasureTool, Partition and
// Mixed pass as well, so a true result does not mean that the type can be drawn, named or stored
// as an item of its own.
bool IsValidItemType(int code)
{
    // Both bounds matter: a negative code would index before the first row, and a code equal to
    // the count would index just past the last one.
    return code >= 0 && code < kItemTypeCount;
}

// Gives the display name in its untranslated form. wxTRANSLATE in the rows only marks a text for
// the translation catalogue and leaves the string as it is, so a TravelRoute gives "Travel Route"
// whatever language is active.
wxString GetItemTypeName(ItemType type)
{
    const ItemTypeRow* info = Find(type);
    // An unknown type gives an empty string, not an error, so a caller that needs some text has to
    // test for emptiness or use GetItemElementName, which has fallbacks.
    return info ? wxString::FromAscii(info->name) : wxString();
}

// The word for an item in running text, which may differ from the type's name. DoorWindow has the
// name "Door-Window" but the word "Opening", and Mixed, which sets no name, has the word
// "Selection". The text is untranslated, and the pointer leads to a string literal, so it stays
// valid and must not be freed.
const char* GetItemTypeWord(ItemType type)
{
    const ItemTypeRow* info = Find(type);
    // An unknown type gives an empty literal instead of null, so its result can be read as a
    // string without a further test.
    if (!info)
        return "";
    // A row sets a word only where it differs from the name or where there is no name to use; the
    // others, such as River, fall through to the name.
    return info->word ? info->word : info->name;
}

// Builds a name without spaces from the display name, falling back in two steps: a row with no
// display name gives its own name, and a code with no row gives "Item". The result does not depend
// on the language, since the display name is read untranslated.
wxString GetItemElementName(ItemType type)
{
    const ItemTypeRow* info = Find(type);
    // This test has to come before the row is read, and it separates two cases: "Item" marks a
    // code with no row, while a row without a display name is still identified by its own name
    // further down.
    if (!info)
        return wxS("Item");
    wxString name = wxString::FromAscii(info->name);
    // Replace exchanges every occurrence by default, so each space goes: "Light Source" becomes
    // "LightSource". Other characters stay, so DoorWindow gives "Door-Window" with its hyphen, not
    // its own name "DoorWindow". Changing a display name in the table therefore changes this
    // result too.
    name.Replace(wxS(" "), wxString());
    // The display name wins when there is one. Guideline, MeasureTool, Partition and Mixed set
    // none, so they give their own names, which are already written without spaces.
    return name.empty() ? wxString::FromAscii(info->ownName) : name;
}

// Gives the file extension of a type's presets, or with the star a pattern for file dialogs. The
// extensions in the table carry their dot, so River gives ".qltrv" or "*.qltrv", and a caller must
// not add a dot of its own.
wxString GetPresetExtension(ItemType type, bool withStar)
{
    const ItemTypeRow* info = Find(type);
    // The star is set before the type is looked at, so an unknown type gives a bare "*" when a
    // pattern is asked for and an empty string otherwise.
    wxString result = withStar ? wxS("*") : wxString();
    if (info)
        result += wxString::FromAscii(info->extension);
    return result;
}

// Tests a type against the selection filter, whose mask has one bit per layer, numbered by the
// layer column of the rows. River is on layer 3, so a mask of 8 lets it through, while Water on
// layer 2 would need a mask of 4.
bool IsTypeInSelectFilter(bool filterOn, uint64_t mask, ItemType type)
{
    // With the filter off, everything passes, an unknown type included. This has to come before
    // the row lookup, which would otherwise reject types that have no layer.
    if (!filterOn)
        return true;
    const ItemTypeRow* info = Find(type);
    // A type without a layer has no bit to test, so an active filter rejects it. The check also
    // guards the shift below, since shifting by a negative count is undefined.
    if (!info || info->layer < 0)
        return false;
    // The mask is shifted, not the constant, so the test is done in 64 bits. That width is needed:
    // Bridge to Windrose use layers 32 to 35, beyond a 32-bit mask. A layer number has to stay
    // below 64 for the shift to be defined.
    return (mask >> info->layer) & 1u;
}

// Maps a tool to the code of the item type it works on, the reverse of the two functions that
// follow. The result is a plain int, as the tool table stores it.
int GetToolItemType(ToolId tool)
{
    const ToolInfo* info = FindToolInfo(static_cast<int>(tool));
    // A tool with no entry gives 0, which is the code of ItemType::None, so callers can treat it
    // like a tool that belongs to no type.
    return info ? info->itemType : 0;
}

// Finds the tool that draws a type. Only tools with the Drawing role count, so another tool listed
// earlier for the same type is passed over; GetToolOfItemType makes no such distinction.
ToolId GetDrawingTool(ItemType type)
{
    // Tools are tried in ascending number and the first match wins, so if two drawing tools shared
    // a type, the one with the lower number would be returned. TOOL_NONE serves both as the end of
    // the range and as the answer when nothing is found. A number without tool information is
    // skipped, because the pointer is tested before its members are read.
    for (int tool = 0; tool < TOOL_NONE; ++tool)
        if (const ToolInfo* info = FindToolInfo(tool); info && info->role == ToolRole::Drawing && info->itemType == int(type))
            return ToolId(tool);
    // Reached for types that no drawing tool names; callers have to expect TOOL_NONE and not use
    // it as an index into the tools.
    return TOOL_NONE;
}

// Finds the first tool of a type whatever the tool's role is. For a type with several tools it may
// thus differ from GetDrawingTool, which is the one to use when the tool has to draw.
ToolId GetToolOfItemType(ItemType type)
{
    // None needs its own exit. Its code is 0, so without this line the scan would return the first
    // tool whose item type is stored as 0, as if that tool belonged to None.
    if (type == ItemType::None)
        return TOOL_NONE;
    // The order of the tool numbers decides between several tools of one type, so renumbering the
    // tools can change the result.
    for (int tool = 0; tool < TOOL_NONE; ++tool)
        if (const ToolInfo* info = FindToolInfo(tool); info && info->itemType == int(type))
            return ToolId(tool);
    return TOOL_NONE;
}

// Gives a row that can be read without a null test, which suits callers that chain straight into a
// member, as MayHoldWithin does. The reference leads into constant storage and may be kept.
const ItemTypeRow& GetItemTypeRow(ItemType type)
{
    const ItemTypeRow* row = Find(type);
    // An unknown type gets the default row, so its members read as unset and not as those of some
    // real type. A caller that has to tell the two apart can ask IsValidItemType first.
    return row ? *row : kNoRow;
}

// Gives all rows in code order, so the index in the span equals the type's code. The rows of None
// and of helper types such as Mixed are included; callers filter on the column they need.
std::span<const ItemTypeRow> GetItemTypeRows()
{
    // The span refers to the constant table and copies nothing, so it may be kept and walked again
    // at no cost.
    return kRows;
}

// Lists the types that take part in one ordering, sorted by their place in it. The argument is a
// pointer to an int member of the row and selects the column, so one function serves every slot
// column. For &ItemTypeRow::parentWalkSlot, the rows that set it come out as Cave (0), Corridor
// (1), ClosedArea (2), Wall (3), CityWall (4), although their codes run in another order.
std::vector<ItemType> GetTypesInOrder(int ItemTypeRow::*slot)
{
    // Pointers are sorted instead of the rows themselves, since a row is large and the table is
    // constant. They stay valid because the table never moves.
    std::vector<const ItemTypeRow*> rows;
    // A negative slot means that the type is not part of this ordering, and slot 0 is a real first
    // place. The test therefore has to be >= 0; with > 0 the first type of every ordering would be
    // lost.
    for (const ItemTypeRow& row : kRows)
        if (row.*slot >= 0)
            rows.push_back(&row);
    // Only the relative size of the slots counts, so gaps in the numbering do no harm. Equal slots
    // do matter: std::sort keeps no order between equal elements, so a column needs distinct
    // numbers for its order to be well defined.
    std::sort(rows.begin(), rows.end(),
              [slot](const ItemTypeRow* a, const ItemTypeRow* b) { return a->*slot < b->*slot; });
    // The sorted rows are reduced to their types, so the result no longer refers to the table or
    // to the column it was sorted by. It is empty when no row has a place in the column.
    std::vector<ItemType> types;
    types.reserve(rows.size());
    for (const ItemTypeRow* row : rows)
        types.push_back(row->type);
    // The list is built anew on each call; code that needs an ordering often, for example while
    // drawing, does better to keep the result.
    return types;
}

// Tells whether items of the type sit on a host. The rows that set the flag are DoorWindow and
// WallTower. It takes a plain code, so callers holding a stored number need not convert it first.
bool IsHostedType(int code)
{
    const ItemTypeRow* row = Find(ItemType(code));
    // The pointer test comes first, so a code without a row counts as not hosted.
    return row && row->hosted;
}

// Goes from the index of a label style back to the type that uses it: style 8 gives River and
// style 4 gives Feature. The styles do not follow the type codes, which is why the rows are
// searched and not indexed.
ItemType GetTypeOfLabelStyle(int style)
{
    // Negative styles are turned away before the search. A row without a label style may hold a
    // negative number as its mark, and a negative argument could then match it and return an
    // unrelated type.
    if (style < 0)
        return ItemType::None;
    // The first row in code order wins. The table gives each style from 0 to 8 to one type, so the
    // order does not matter as long as a new row takes a number of its own.
    for (const ItemTypeRow& row : kRows)
        if (row.labelStyle == style)
            return row.type;
    // A style number beyond those in the table ends here, so callers have to handle None even for
    // a style that is not negative.
    return ItemType::None;
}

// The counterpart of IsHostedType for code that holds an undo subject and not a type. It is true
// for the subjects of DoorWindow and WallTower, the hosted rows.
bool IsHostedSubject(int subject)
{
    // Both conditions have to hold in the same row. The hosted test also keeps out rows that set
    // no undo subject, whose default value might otherwise equal the subject asked for. A further
    // hosted type needs no change here, only its flag and subject in the table.
    return std::any_of(std::begin(kRows), std::end(kRows),
                       [subject](const ItemTypeRow& row) { return row.hosted && row.undoSubject == subject; });
}

// Sorts the types that can hold children into kinds: Landmass is a kind of its own, Corridor,
// ClosedArea and Cave are floors, and Wall and CityWall are walls. Callers can thus treat all
// floors or all walls alike without naming the types.
ParentKind GetParentKind(int code)
{
    const ItemTypeRow* row = Find(ItemType(code));
    // A code without a row counts as no parent, the same answer as for a type that holds nothing,
    // so callers need no separate check of the code.
    return row ? row->parent : ParentKind::None;
}

// True for any parent kind. It rests on GetParentKind, so the two cannot disagree, and a type
// becomes a parent by setting the kind in its row. The children list is not consulted here.
bool IsParentType(int code)
{
    return GetParentKind(code) != ParentKind::None;
}

// Tells whether an item of the child type may lie anywhere below an item of the parent type, not
// just directly in it. It follows the children lists of the rows downwards: if a floor's list
// holds a wall type, then whatever that wall type's list holds may also lie within the floor.
bool MayHoldWithin(ItemType parent, ItemType child)
{
    const ItemTypeRow& row = GetItemTypeRow(parent);
    // A landmass accepts every type at once, itself included, without a look at its children list.
    // Its row sets no such list, so without this exit the search below would not find the types a
    // landmass holds.
    if (row.parent == ParentKind::Landmass)
        return true;
    // A direct child ends the search at once; otherwise each listed type is searched in turn. The
    // test against parent keeps a type that lists itself from calling itself without end. It
    // catches only that direct case, so the lists must not form a longer loop, such as two types
    // that hold each other. An empty list gives false.
    return std::any_of(row.children.begin(), row.children.end(), [child, parent](ItemType held) {
        return held == child || (held != parent && MayHoldWithin(held, child));
    });
}

// Lists the wall types that can carry a given hosted type. The candidates are the rows whose
// parent kind is Wall, which are Wall and CityWall, and each is asked through its own children
// list.
std::vector<ItemType> GetWallHostsOf(ItemType hosted)
{
    // The lambda captures the type by value and is applied to the rows. A further wall type is
    // picked up as soon as its row has the Wall kind and lists the hosted type.
    return GetTypesWhere([hosted](const ItemTypeRow& row) {
        // Only direct children count here, unlike in MayHoldWithin, since an opening or tower sits
        // on the wall itself. The kind is tested first and keeps out floors, whose lists may name
        // the same type without being a wall. A type that no wall lists gives an empty vector.
        return row.parent == ParentKind::Wall &&
               std::find(row.children.begin(), row.children.end(), hosted) != row.children.end();
    });
}

namespace {

// Ties a receiving type to the list of types it may take its look from. The lists differ in
// length, so each is an array of its own and the entry refers to it.
struct LookSources {
    // The type that is changed; the types in the list are only read from. The relation runs one
    // way, so the reverse direction needs an entry under the other type.
    ItemType receiver;
    // A span does not own its elements, so it must refer to an array with static storage, as the
    // constants below have. Pointing it at a temporary list would leave it dangling.
    std::span<const LookSource> sources;
};

using T = ItemType;
// A walled area's floor alone.
constexpr unsigned kFloor = kLookFill | kLookTexture;
// An entry with a type alone uses the default parts of LookSource, and a second value narrows the
// parts taken. The lists of Region, Zone and Cave follow one pattern: canvas, landmass and the
// other area types, with the receiver itself left out.
constexpr LookSource kRegionLooks[] = {{T::Canvas}, {T::Landmass}, {T::Corridor}, {T::ClosedArea}, {T::Cave}, {T::Zone}};
// Matches the region's list with Region in the place of Zone. A new area type has to be added to
// each of these lists, as none is derived from another.
constexpr LookSource kZoneLooks[] = {{T::Canvas}, {T::Landmass}, {T::Region}, {T::Corridor}, {T::ClosedArea}, {T::Cave}};
// Here Region and Zone both appear and Cave is missing, by the same rule that a receiver does not
// name itself.
constexpr LookSource kCaveLooks[] = {{T::Canvas}, {T::Landmass}, {T::Region}, {T::Corridor}, {T::ClosedArea}, {T::Zone}};
// Belongs to ClosedArea. Beyond the area types it also takes from Wall, with the default parts,
// and from Structure, of which only the fill and texture are taken.
constexpr LookSource kRoomLooks[] = {{T::Canvas}, {T::Landmass}, {T::Region},          {T::Corridor},
                                     {T::Cave},   {T::Wall},     {T::Structure, kFloor}, {T::Zone}};
// The same list for Corridor, with ClosedArea in the place of Corridor. The two should be changed
// together, so that a corridor and a closed area keep offering the same choices.
constexpr LookSource kCorridorLooks[] = {{T::Canvas}, {T::Landmass}, {T::Region},          {T::ClosedArea},
                                         {T::Cave},   {T::Wall},     {T::Structure, kFloor}, {T::Zone}};
// A wall takes just the walls and the inner stroke of a corridor or closed area and leaves their
// floor, since a plain wall has no floor to fill.
constexpr LookSource kWallLooks[] = {{T::Corridor, kLookWalls | kLookInnerStroke},
                                     {T::ClosedArea, kLookWalls | kLookInnerStroke}};
// Shape gives its default parts, while the walled areas give only their floor. The exchange with a
// shape runs one way: Shape has no entry as a receiver in the table below.
constexpr LookSource kStructureLooks[] = {{T::Shape}, {T::ClosedArea, kFloor}, {T::Corridor, kFloor}};
// This is the list of the Water type, despite its name. Water takes fill, texture and outline from
// a river or a pool.
constexpr LookSource kLakeLooks[] = {{T::River, kFloor | kLookOutline}, {T::Pool, kFloor | kLookOutline}};
// A river takes the same parts from water that water takes from it. Pool is not listed, so the
// exchange between water and pool does not extend to rivers.
constexpr LookSource kRiverLooks[] = {{T::Water, kFloor | kLookOutline}};
// The parts depend on the source: from a stream a pool takes the floor with the soft edge and the
// edge line, from water the floor with the outline.
constexpr LookSource kPoolLooks[] = {{T::Stream, kFloor | kLookSoftEdge | kLookEdgeLine},
                                     {T::Water, kFloor | kLookOutline}};
// The reverse of the pool's stream entry with the same parts, so that a look can go from one to
// the other and back. The two masks have to be changed together to keep that.
constexpr LookSource kStreamLooks[] = {{T::Pool, kFloor | kLookSoftEdge | kLookEdgeLine}};
// The canvas takes a landmass's fill, texture and picture; the areas' records
// are taken, but change nothing of it.
constexpr LookSource kCanvasLooks[] = {{T::Landmass, kFloor | kLookImage},
                                       {T::Region, 0},
                                       {T::Corridor, 0},
                                       {T::ClosedArea, 0},
                                       {T::Cave, 0},
                                       {T::Zone, 0}};
// A tower takes texture and battlements from a city wall but no fill, which is why kFloor, which
// would include the fill, is not used here. Wall is not a source.
constexpr LookSource kWallTowerLooks[] = {{T::CityWall, kLookTexture | kLookBattlements}};
// Line, Road and TravelRoute exchange only their pen, and each of the three lists names the other
// two. A fourth type in this group would need a list of its own and an entry in each of these.
constexpr LookSource kLineLooks[] = {{T::TravelRoute, kLookPen}, {T::Road, kLookPen}};
// Order within a list is kept by GetLookSources, so a caller that walks the span meets Line before
// TravelRoute.
constexpr LookSource kRoadLooks[] = {{T::Line, kLookPen}, {T::TravelRoute, kLookPen}};
// Completes the group of three; together the lists cover both directions of each pair.
constexpr LookSource kTravelRouteLooks[] = {{T::Line, kLookPen}, {T::Road, kLookPen}};

// Connects each list with its receiver; a list that is not entered here has no effect. Entries are
// found by comparing the receiver, so their order is free, unlike that of the type rows, but a
// receiver should appear once, because a second entry would never be reached. Landmass occurs as a
// source in several lists and has no entry as a receiver.
constexpr LookSources kLookSources[] = {
    {T::Region, kRegionLooks},   {T::Zone, kZoneLooks},         {T::Cave, kCaveLooks},
    {T::ClosedArea, kRoomLooks}, {T::Corridor, kCorridorLooks}, {T::Wall, kWallLooks},
    {T::Structure, kStructureLooks}, {T::Water, kLakeLooks},    {T::River, kRiverLooks},
    {T::Pool, kPoolLooks},       {T::Stream, kStreamLooks},     {T::Line, kLineLooks},
    {T::Road, kRoadLooks},       {T::TravelRoute, kTravelRouteLooks}, {T::Canvas, kCanvasLooks},
    {T::WallTower, kWallTowerLooks},
};

}  // namespace

// Gives the types whose look the receiver may take, each with the parts to take. For Stream this
// is one source, Pool, with fill, texture, soft edge and edge line. No list names its own
// receiver, so taking a look from an item of the same type is not covered by the answer.
std::span<const LookSource> GetLookSources(ItemType receiver)
{
    // A linear search is enough for a table this short, and the first match ends it. The returned
    // span leads into a constant array and stays valid after the call.
    for (const LookSources& entry : kLookSources)
        if (entry.receiver == receiver)
            return entry.sources;
    // A type without an entry, Landmass for example, gets an empty span. A caller can loop over it
    // without a special case and finds no source.
    return {};
}
