// The tool table and the tool settings records: the table's ids, kinds and
// palette order, each tool's record class as the registry makes it, copies
// through Clone, and the defaults of the base, zoom and selection records.
#include "records/ToolSettings.h"

#include "records/StyleRecord.h"
#include "items/base/ItemRegistry.h"
#include "items/bridge/BridgeToolSettings.h"
#include "items/building/BuildingToolSettings.h"
#include "items/cave/CaveToolSettings.h"
#include "items/citywall/CityWallToolSettings.h"
#include "items/closedarea/RoomToolSettings.h"
#include "items/contour/ContourRegionToolSettings.h"
#include "items/corridor/CorridorToolSettings.h"
#include "items/feature/FeatureToolSettings.h"
#include "items/label/LabelToolSettings.h"
#include "items/landmass/LandmassToolSettings.h"
#include "items/light/LightSourceToolSettings.h"
#include "items/line/LineToolSettings.h"
#include "items/opening/DoorWinToolSettings.h"
#include "items/opening/StructureToolSettings.h"
#include "items/path/PathToolSettings.h"
#include "items/plot/PartitionToolSettings.h"
#include "items/plot/PlotToolSettings.h"
#include "items/pool/PoolToolSettings.h"
#include "items/pool/ZoneToolSettings.h"
#include "items/region/BoundaryToolSettings.h"
#include "items/region/RegionToolSettings.h"
#include "items/river/RiverToolSettings.h"
#include "items/river/StreamToolSettings.h"
#include "items/road/RailroadToolSettings.h"
#include "items/road/RoadToolSettings.h"
#include "items/road/SearouteToolSettings.h"
#include "items/shape/ShapeToolSettings.h"
#include "items/stairs/StairsToolSettings.h"
#include "items/wall/WallToolSettings.h"
#include "items/walltower/WallTowerToolSettings.h"
#include "items/water/LakeToolSettings.h"
#include "map/MeasureToolSettings.h"
#include "records/ToolTable.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <set>
#include <typeindex>
#include <typeinfo>
#include <vector>

namespace {

// Walks the table by id, then by section, and checks that both views hold the same tools. Ids must
// run without gaps from 0 up to TOOL_NONE, which doubles as the count and as the answer for no
// tool.
TEST(ToolTable, IdsKindsButtonsAndPaletteOrder)
{
    // Sets drop duplicates, so a size of 40 after the loop means that no two tools share a button
    // id or an image.
    std::set<int> buttons;
    std::set<std::string> images;
    for (int tool = 0; tool < TOOL_NONE; ++tool) {
        const ToolInfo* info = FindToolInfo(tool);
        // An ASSERT, as the pointer is dereferenced on the following lines.
        ASSERT_NE(info, nullptr) << tool;
        EXPECT_EQ(info->id, tool);
        EXPECT_EQ(GetToolRole(tool), info->role);
        // The kind that travels with a tool is its role's.
        EXPECT_EQ(GetToolKind(tool), info->role == ToolRole::Drawing ? 1 : 0) << tool;
        // The lookup from button back to tool must undo the lookup from tool to button; two tools
        // with one button id would fail here for at least one of them.
        EXPECT_EQ(GetToolOfButton(info->buttonId), tool);
        buttons.insert(info->buttonId);
        images.insert(info->image);
    }
    EXPECT_EQ(buttons.size(), 40u);
    EXPECT_EQ(images.size(), 40u);
    // One id below the range, the first one past it and one beyond that. Lookups must answer these
    // with a null pointer or a neutral value.
    for (int outside : {-1, int(TOOL_NONE), 41}) {
        EXPECT_EQ(FindToolInfo(outside), nullptr);
        // Kind 0 is also what valid tools that do not draw return, so it cannot be used to tell
        // whether an id is valid.
        EXPECT_EQ(GetToolKind(outside), 0);
        EXPECT_EQ(GetToolRole(outside), ToolRole::None);
    }
    // The roles are spelled out by hand because the loop above only compares GetToolRole with the
    // table itself, and a wrong role in the table would pass there.
    const std::pair<ToolId, ToolRole> roles[] = {
        {TOOL_BOX_SELECT, ToolRole::Selecting}, {TOOL_TRANSFORM, ToolRole::Selecting},
        {TOOL_EDIT_SHAPE, ToolRole::Editing},   {TOOL_PARTITION, ToolRole::Editing},
        {TOOL_PAN, ToolRole::Viewing},          {TOOL_MEASURE, ToolRole::Measuring},
        {TOOL_LANDMASS, ToolRole::Drawing},     {TOOL_WINDROSE, ToolRole::Drawing},
    };
    for (const auto& [tool, role] : roles)
        EXPECT_EQ(GetToolRole(tool), role) << tool;
    EXPECT_EQ(GetToolOfButton(6001), TOOL_NONE);  // a section, not a button

    // Rows from the table that name things by hand.
    EXPECT_STREQ(FindToolInfo(TOOL_CITY_WALL)->image, "CastleWallTool");
    EXPECT_EQ(FindToolInfo(TOOL_CITY_WALL)->buttonId, 6042);
    EXPECT_STREQ(FindToolInfo(TOOL_CITY_WALL)->tooltip, "City Wall Tool");
    EXPECT_EQ(GetToolOfButton(6043), TOOL_WALL_TOWER);
    EXPECT_STREQ(FindToolInfo(TOOL_MEASURE)->tooltip, "Measure Tool (E)");
    EXPECT_STREQ(FindToolInfo(TOOL_TRAVEL_ROUTE)->image, "SearouteTool");
    EXPECT_STREQ(FindToolInfo(TOOL_BOX_SELECT)->image, "BoxselectTool");

    // The four sections hold every tool once; each section's buttons and
    // its own window id lie in its block of ids.
    std::multiset<int> shown;
    // Each row is the section's window id and its number of tools. The blocks follow each other
    // without gaps: 6001 plus 15 buttons ends at 6016, so the next section has 6017, then 6027 and
    // 6039, whose last button is 6044.
    const int titles[4][2] = {{6001, 15}, {6017, 9}, {6027, 11}, {6039, 5}};
    for (int s = 0; s < TOOL_SECTION_COUNT; ++s) {
        const ToolSectionInfo& section = GetToolSection(s);
        EXPECT_EQ(section.windowId, titles[s][0]);
        EXPECT_EQ(section.toolCount, titles[s][1]);
        for (int i = 0; i < section.toolCount; ++i) {
            // The result is used without a null check, so the sections may list valid tool ids
            // only.
            const ToolInfo* info = FindToolInfo(section.tools[size_t(i)]);
            EXPECT_EQ(info->section, s);
            // Together the two bounds keep a button strictly inside its block: for the first
            // section, from 6002 to 6016. A tool added to a section therefore shifts the ids of
            // the sections after it.
            EXPECT_GT(info->buttonId, section.windowId);
            EXPECT_LT(info->buttonId, section.windowId + section.toolCount + 1);
            shown.insert(info->id);
        }
    }
    // Forty entries in all and forty distinct ones: no tool is shown twice, and none is left out.
    EXPECT_EQ(shown.size(), 40u);
    EXPECT_EQ(std::set<int>(shown.begin(), shown.end()).size(), 40u);
    EXPECT_STREQ(GetToolSection(0).title, "Basic Tools");
    EXPECT_EQ(GetToolSection(0).tools[0], TOOL_SELECT);
    EXPECT_EQ(GetToolSection(1).tools[2], TOOL_CONTOUR_REGION);
    // Index 10 is the last place in this section of 11 tools, so the check also pins the end of
    // its order.
    EXPECT_EQ(GetToolSection(2).tools[10], TOOL_STREAM);
}

// The record class each tool's settings come in, as the main frame gets
// them from the registry: a record that does not fit its toolbar would
// never be handed over.
TEST(ToolSettingsRecords, EachToolHasItsOwnRecordClass)
{
    // Written as type_index because type_info objects cannot be copied into a table. Tools that
    // are not listed are not checked for their class.
    const std::pair<int, std::type_index> expected[] = {
        {TOOL_EDIT_SHAPE, typeid(CPointsEditToolSettings)},
        {TOOL_MEASURE, typeid(CMeasureToolSettings)},
        {TOOL_PARTITION, typeid(CPartitionToolSettings)},
        {TOOL_LANDMASS, typeid(CLandmassToolSettings)},
        {TOOL_REGION, typeid(CRegionToolSettings)},
        {TOOL_BOUNDARY, typeid(CBoundaryToolSettings)},
        {TOOL_WATER, typeid(CLakeToolSettings)},
        {TOOL_RIVER, typeid(CRiverToolSettings)},
        {TOOL_ROAD, typeid(CRoadToolSettings)},
        {TOOL_TRAVEL_ROUTE, typeid(CSearouteToolSettings)},
        {TOOL_LINE, typeid(CLineToolSettings)},
        {TOOL_LABEL, typeid(CLabelToolSettings)},
        {TOOL_FEATURE, typeid(CFeatureToolSettings)},
        {TOOL_CORRIDOR, typeid(CCorridorToolSettings)},
        {TOOL_CLOSED_AREA, typeid(CRoomToolSettings)},
        {TOOL_CAVE, typeid(CCaveToolSettings)},
        {TOOL_STRUCTURE, typeid(CStructureToolSettings)},
        {TOOL_WALL, typeid(CWallToolSettings)},
        {TOOL_STAIRS, typeid(CStairsToolSettings)},
        {TOOL_POOL, typeid(CPoolToolSettings)},
        {TOOL_OPENING, typeid(CDoorWinToolSettings)},
        {TOOL_PATH, typeid(CPathToolSettings)},
        {TOOL_STREAM, typeid(CStreamToolSettings)},
        {TOOL_ZONE, typeid(CZoneToolSettings)},
        {TOOL_SHAPE, typeid(CShapeToolSettings)},
        {TOOL_RAILROAD, typeid(CRailroadToolSettings)},
        {TOOL_PLOT, typeid(CPlotToolSettings)},
        {TOOL_BUILDING, typeid(CBuildingToolSettings)},
        {TOOL_CITY_WALL, typeid(CCityWallToolSettings)},
        {TOOL_WALL_TOWER, typeid(CWallTowerToolSettings)},
        {TOOL_BRIDGE, typeid(CBridgeToolSettings)},
        {TOOL_LIGHT_SOURCE, typeid(CLightSourceToolSettings)},
        {TOOL_CONTOUR_REGION, typeid(CContourRegionToolSettings)},
    };
    // The registry returns one slot per tool, and the tool id is the index into the list.
    const std::vector<std::unique_ptr<CToolSettings>> all = CItemRegistry::Instance().CreateAllToolSettings();
    // Must hold before the loop indexes the list by tool id, hence ASSERT.
    ASSERT_EQ(all.size(), size_t(TOOL_NONE));
    for (const auto& [tool, type] : expected) {
        // Every tool in the table above needs a record in its slot, since the pointer is
        // dereferenced unchecked.
        const CToolSettings& record = *all[size_t(tool)];
        // For a class with virtual functions, typeid of a reference gives the class of the actual
        // object, not the declared base, which is what makes this comparison meaningful.
        EXPECT_EQ(std::type_index(typeid(record)), type) << tool;
        // A clone is the same class with the same values, and goes through
        // the base's virtual destructor.
        std::unique_ptr<CToolSettings> copy(record.Clone());
        // A record class that inherits Clone without overriding it would return an object of its
        // parent class and fail here.
        EXPECT_EQ(std::type_index(typeid(*copy)), type) << tool;
        EXPECT_EQ(copy->PenType, record.PenType);
    }
}

// Pins the values that the derived records start from unless they set their own; the zoom and
// measure tests below compare against a fresh base record in the same way.
TEST(ToolSettingsRecords, BaseDefaultsAndIndependentCopies)
{
    const CToolSettings record;
    EXPECT_FALSE(record.FocusCanvas);
    EXPECT_EQ(record.EditOperation, 0);
    EXPECT_EQ(record.PenType, CToolSettings::kPenLine);
    EXPECT_EQ(record.FractalAmplitude, 10);
    EXPECT_TRUE(record.AutoAmplitude);
    EXPECT_EQ(record.FractalFactor, 5);
    EXPECT_DOUBLE_EQ(record.Tension, 0.5);
    EXPECT_EQ(record.DrawShape, 3);
    EXPECT_EQ(record.PolygonSides, 5);
    EXPECT_FALSE(record.FixedRatio);
    EXPECT_EQ(record.RatioWidth, 1);
    EXPECT_EQ(record.RatioHeight, 1);
    EXPECT_FALSE(record.FixedSize);
    EXPECT_EQ(record.FixedWidth, 100);
    EXPECT_EQ(record.FixedHeight, 100);
    EXPECT_EQ(record.FixedWidthUnit, 0);
    // Four flags in one check; a failure tells that at least one of them is on, not which.
    EXPECT_FALSE(record.FromCenter || record.Merge || record.Following || record.SnapToEdge);

    // The opening tool's record keeps the base defaults.
    const CDoorWinToolSettings opening;
    EXPECT_EQ(opening.PenType, record.PenType);
    EXPECT_EQ(opening.FixedWidth, record.FixedWidth);

    CRiverToolSettings river;
    river.Merge = true;
    std::unique_ptr<CToolSettings> copy(river.Clone());
    // Changed after cloning and then read from the clone: a copy that still referred to the
    // original would now show false.
    river.Merge = false;
    EXPECT_TRUE(copy->Merge);
}

// A record copied through a base reference (the view storing a toolbar's
// record as the tool's) keeps its class and takes the whole record of its
// class; from a record of another class it takes the shared values only.
TEST(ToolSettingsRecords, AssignThroughTheBaseCopiesTheWholeRecordOfItsClass)
{
    const std::vector<std::unique_ptr<CToolSettings>> all = CItemRegistry::Instance().CreateAllToolSettings();
    for (size_t tool = 0; tool < all.size(); ++tool) {
        // A slot may be empty, so the tools without a record are passed over here.
        if (!all[tool])
            continue;
        const CToolSettings& from = *all[tool];
        std::unique_ptr<CToolSettings> target(from.Clone());
        // The target is first moved away from its source, so that the equalities below are the
        // work of Assign and not left over from the clone. A fixed width of 7, for instance,
        // differs from the base default of 100.
        target->PenType = CToolSettings::kPenFreehand;
        target->FixedWidth = 7;
        target->Assign(from);
        EXPECT_EQ(std::type_index(typeid(*target)), std::type_index(typeid(from))) << tool;
        EXPECT_EQ(target->PenType, from.PenType) << tool;
        EXPECT_EQ(target->FixedWidth, from.FixedWidth) << tool;
    }

    CRiverToolSettings river;
    // Delta and Branches belong to the river record, while PenType comes from the base. Checking
    // all three shows that both halves are copied.
    river.Delta = true;
    river.Branches = 5;
    river.PenType = CToolSettings::kPenFractal;
    CRiverToolSettings storedRiver;
    // The cast makes the call go through the base class, as it does for a caller that knows only
    // CToolSettings. The river's own fields arrive only if the call reaches the river's version of
    // Assign.
    static_cast<CToolSettings&>(storedRiver).Assign(river);
    EXPECT_TRUE(storedRiver.Delta);
    EXPECT_EQ(storedRiver.Branches, 5);
    EXPECT_EQ(storedRiver.PenType, CToolSettings::kPenFractal);

    // The same check with a second class, so that the full copy is not shown for the river alone.
    CFeatureToolSettings feature;
    feature.Count = 7;
    feature.Placement = CFeatureToolSettings::kFillPath;
    CFeatureToolSettings storedFeature;
    static_cast<CToolSettings&>(storedFeature).Assign(feature);
    EXPECT_EQ(storedFeature.Count, 7);
    EXPECT_EQ(storedFeature.Placement, CFeatureToolSettings::kFillPath);

    CToolSettings plain;
    plain.PenType = CToolSettings::kPenBezier;
    // A plain base record has no Delta or Branches to give. The pen changes from fractal to
    // Bezier, while the river keeps its true and 5 from the earlier assignment. Assign must
    // therefore look at the source's class before it reads fields of its own class from it.
    static_cast<CToolSettings&>(storedRiver).Assign(plain);
    EXPECT_EQ(storedRiver.PenType, CToolSettings::kPenBezier);
    EXPECT_TRUE(storedRiver.Delta);
    EXPECT_EQ(storedRiver.Branches, 5);
}

TEST(ToolSettingsRecords, PartitionRecordCarriesAWholeStyleRecord)
{
    CPartitionToolSettings record;
    EXPECT_TRUE(record.Style == CStyleRecord());
    // The name is set deep inside the style, so finding it in the clone shows that the nested
    // record was copied along and not reset to defaults.
    record.Style.Plot.Name = wxS("Fields");
    std::unique_ptr<CToolSettings> copy(record.Clone());
    // The cast down is valid because Clone returns an object of the record's own class.
    EXPECT_EQ(static_cast<CPartitionToolSettings&>(*copy).Style.Plot.Name, wxS("Fields"));
}

TEST(ZoomToolSettings, DefaultsFromTheStyleRecordAndCopiesKeepBoxZoom)
{
    const CZoomToolSettings fresh;
    EXPECT_DOUBLE_EQ(fresh.Zoom, 1.0);
    EXPECT_FALSE(fresh.GetBoxZoom());
    // Compared with a fresh base record instead of with literal numbers, so a change of the base
    // defaults does not have to be repeated here.
    EXPECT_EQ(fresh.PenType, CToolSettings().PenType);
    EXPECT_EQ(fresh.FixedWidth, CToolSettings().FixedWidth);

    CStyleRecord style;
    // Both values differ from the fresh record's 1.0 and false, so SetFromStyle has to fetch them
    // from the style to pass.
    style.ZoomTool.Zoom = 2.5;
    style.ZoomTool.BoxZoom = true;
    CZoomToolSettings record;
    record.SetFromStyle(style);
    EXPECT_DOUBLE_EQ(record.Zoom, 2.5);
    EXPECT_TRUE(record.GetBoxZoom());

    // A record passed on while a zoom box is dragged still has the flag.
    record.SetBoxZoom(true);
    // The copy constructor and Clone are tested separately, since either could lose the flag on
    // its own.
    const CZoomToolSettings copy = record;
    EXPECT_TRUE(copy.GetBoxZoom());
    std::unique_ptr<CToolSettings> clone(record.Clone());
    EXPECT_TRUE(static_cast<CZoomToolSettings&>(*clone).GetBoxZoom());
    record.SetBoxZoom(false);
    EXPECT_FALSE(record.GetBoxZoom());
}

TEST(SelectionToolSettings, DefaultsFilterAndSelectionSize)
{
    CSelectionToolSettings record;
    EXPECT_FALSE(record.GetSelectByType());
    // All 64 bits set: until a filter is chosen, no type is masked out, even once selecting by
    // type is turned on.
    EXPECT_EQ(record.GetTypeFilter(), ~uint64_t(0));
    EXPECT_FALSE(record.LockProportions);
    EXPECT_TRUE(record.ApplyToChildren);
    EXPECT_FALSE(record.ApplyToFeatures);
    EXPECT_FALSE(record.ScaleWidths);
    EXPECT_FALSE(record.ClearAngle);
    EXPECT_DOUBLE_EQ(record.Rotation, 0.0);
    EXPECT_EQ(record.WidthUnit, CSelectionToolSettings::kUnitPercent);
    EXPECT_EQ(record.HeightUnit, CSelectionToolSettings::kUnitPercent);

    // Turning the filter off keeps the types.
    record.SetTypeFilter(0x14);
    record.SetSelectByType(true);
    record.SetSelectByType(false);
    EXPECT_EQ(record.GetTypeFilter(), 0x14u);

    // Only the width's unit is changed, so the two units differ when the size is set.
    // SetSelectionSize must store the numbers as given and leave both units alone: 120.5 stays
    // 120.5, with centimetres for the width and percent for the height.
    record.WidthUnit = CSelectionToolSettings::kUnitCentimetres;
    record.SetSelectionSize(120.5, 80.0);
    EXPECT_DOUBLE_EQ(record.Width, 120.5);
    EXPECT_DOUBLE_EQ(record.Height, 80.0);
    EXPECT_EQ(record.WidthUnit, CSelectionToolSettings::kUnitCentimetres);
    EXPECT_EQ(record.HeightUnit, CSelectionToolSettings::kUnitPercent);

    record.ClearAngle = true;
    record.Rotation = 12.25;
    // Cloned after all the changes above, so the copy has to carry the flag, the angle, the size
    // and the filter together.
    std::unique_ptr<CToolSettings> clone(record.Clone());
    const auto& copy = static_cast<const CSelectionToolSettings&>(*clone);
    EXPECT_TRUE(copy.ClearAngle);
    EXPECT_DOUBLE_EQ(copy.Rotation, 12.25);
    EXPECT_DOUBLE_EQ(copy.Width, 120.5);
    EXPECT_EQ(copy.GetTypeFilter(), 0x14u);
}

}  // namespace

TEST(MeasureToolSettings, DrawModeFollowingInInchesFromTheStyleRecordAndCopiesKeepEverything)
{
    const CMeasureToolSettings fresh;
    EXPECT_FALSE(fresh.SelectMode);
    EXPECT_TRUE(fresh.Following) << "the base record's default is off; the measure tool follows";
    EXPECT_EQ(fresh.Units, CMeasureToolSettings::kInches);
    EXPECT_EQ(fresh.PenType, CToolSettings().PenType);

    CStyleRecord style;
    // Designated initialisers must follow the order in which the members are declared. Each value
    // is the opposite of, or different from, the fresh record's, so a field that SetFromStyle
    // skipped would be noticed.
    style.MeasureTool = {.SelectMode = true, .Following = false, .Units = CMeasureToolSettings::kWorldUnits};
    CMeasureToolSettings record;
    record.SetFromStyle(style);
    // A field of the base record, moved from its default of 5, to show that copies keep the base
    // part as well as the measuring fields.
    record.FractalFactor = 7;
    const CMeasureToolSettings copy = record;
    std::unique_ptr<CToolSettings> clone(record.Clone());
    // Runs the same checks on the plain copy and on the clone. The list holds bare pointers, while
    // both objects stay owned by the variables above.
    for (const CMeasureToolSettings* c : {&copy, static_cast<const CMeasureToolSettings*>(clone.get())}) {
        EXPECT_TRUE(c->SelectMode);
        EXPECT_FALSE(c->Following);
        EXPECT_EQ(c->Units, CMeasureToolSettings::kWorldUnits);
        EXPECT_EQ(c->FractalFactor, 7);
    }
}
