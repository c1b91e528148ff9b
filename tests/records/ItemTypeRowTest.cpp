// The rows of the item types walked whole: every code has its row, the
// orders hold each type once, every tool of the palette reaches a row or is
// a tool of the view, and the fields that go together are set together, so
// that a type added with a row that misses a field fails here rather than
// silently (no export layer, no commit, no draw-order place).
#include "records/ItemTypes.h"
#include "records/LabelStyleSet.h"
#include "records/ToolTable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <utility>

namespace {

TEST(ItemTypeRows, EveryCodeHasItsRowAndUnknownCodesTheEmptyOne)
{
    ASSERT_EQ(GetItemTypeRows().size(), size_t(kItemTypeCount));
    std::set<std::string> ownNames;
    for (int code = 0; code < kItemTypeCount; ++code) {
        const ItemTypeRow& row = GetItemTypeRow(ItemType(code));
        EXPECT_EQ(int(row.type), code);
        EXPECT_NE(std::string(row.ownName), "") << code;
        EXPECT_TRUE(ownNames.insert(row.ownName).second) << row.ownName;
    }
    for (int code : {-1, kItemTypeCount, 1000}) {
        const ItemTypeRow& row = GetItemTypeRow(ItemType(code));
        EXPECT_EQ(row.type, ItemType::None) << code;
        EXPECT_EQ(row.layer, -1) << code;
    }
}

// Each order, and each number a type owns alone (its export layer, its
// label style), holds a type at most once.
TEST(ItemTypeRows, NoTwoTypesShareAPlaceInAnOrder)
{
    const std::pair<const char*, int ItemTypeRow::*> orders[] = {
        {"groupSlot", &ItemTypeRow::groupSlot},   {"drawSlot", &ItemTypeRow::drawSlot},
        {"copySlot", &ItemTypeRow::copySlot},     {"svgSlot", &ItemTypeRow::svgSlot},
        {"shapeSlot", &ItemTypeRow::shapeSlot},   {"finishSlot", &ItemTypeRow::finishSlot},
        {"resetSlot", &ItemTypeRow::resetSlot},   {"undoSlot", &ItemTypeRow::undoSlot},
        {"tempSlot", &ItemTypeRow::tempSlot},     {"layer", &ItemTypeRow::layer},
        {"labelStyle", &ItemTypeRow::labelStyle}, {"floorSlot", &ItemTypeRow::floorSlot},
        {"blockSlot", &ItemTypeRow::blockSlot},   {"themeSlot", &ItemTypeRow::themeSlot},
        {"laterThemeSlot", &ItemTypeRow::laterThemeSlot},
        {"childWalkSlot", &ItemTypeRow::childWalkSlot}, {"childSvgSlot", &ItemTypeRow::childSvgSlot},
        {"hostSlot", &ItemTypeRow::hostSlot},     {"landSlot", &ItemTypeRow::landSlot},
        {"collectSlot", &ItemTypeRow::collectSlot}, {"parentWalkSlot", &ItemTypeRow::parentWalkSlot},
        {"workingSlot", &ItemTypeRow::workingSlot}, {"reachSlot", &ItemTypeRow::reachSlot},
    };
    for (const auto& [name, slot] : orders) {
        std::map<int, ItemType> taken;
        for (const ItemTypeRow& row : GetItemTypeRows()) {
            const int place = row.*slot;
            if (place < 0)
                continue;
            const auto [at, fresh] = taken.emplace(place, row.type);
            EXPECT_TRUE(fresh) << name << " " << place << ": " << GetItemTypeRow(at->second).ownName << " and "
                               << row.ownName;
        }
        // The query gives the types in the order of their places.
        const std::vector<ItemType> ordered = GetTypesInOrder(slot);
        ASSERT_EQ(ordered.size(), taken.size()) << name;
        size_t i = 0;
        for (const auto& [place, type] : taken)
            EXPECT_EQ(ordered[i++], type) << name << " " << place;
    }
}

TEST(ItemTypeRows, EveryToolOfThePaletteReachesARowOrIsAToolOfTheView)
{
    for (int section = 0; section < TOOL_SECTION_COUNT; ++section) {
        const ToolSectionInfo& info = GetToolSection(section);
        for (int i = 0; i < info.toolCount; ++i) {
            const ToolId tool = info.tools[i];
            const ToolInfo* toolInfo = FindToolInfo(tool);
            ASSERT_NE(toolInfo, nullptr) << tool;
            const int code = GetToolItemType(tool);
            if (toolInfo->role == ToolRole::Drawing) {
                // A drawing tool draws a type that has a row, a name and a
                // layers-pane group, and is that type's drawing tool.
                ASSERT_TRUE(IsValidItemType(code)) << toolInfo->name;
                const ItemTypeRow& row = GetItemTypeRow(ItemType(code));
                EXPECT_NE(std::string(row.name), "") << toolInfo->name;
                EXPECT_NE(row.group, nullptr) << toolInfo->name;
                EXPECT_TRUE(row.workingItem) << toolInfo->name;
                EXPECT_EQ(GetDrawingTool(row.type), tool) << toolInfo->name;
            } else {
                // The view's own tools: a row's in-progress item (measure,
                // partition) or no type (zoom, pan, the selection tools).
                EXPECT_TRUE(code == 0 || GetItemTypeRow(ItemType(code)).undoSegment > 0)
                    << toolInfo->name;
            }
        }
    }
}

// A drawing tool's row of the tool table and its type's row agree: the
// common pen flow and a fixed-size shape read the pen of the type's
// record, and the placement tools' rows set nothing that only the pen,
// landmass, river and stairs flows read.
TEST(ItemTypeRows, EachDrawingToolsFlowFitsTheRowOfItsType)
{
    for (int tool = 0; tool < TOOL_NONE; ++tool) {
        const ToolInfo* info = FindToolInfo(tool);
        ASSERT_NE(info, nullptr) << tool;
        const ToolDrawing& drawing = info->drawing;
        if (drawing.flow == ToolFlow::None)
            continue;
        const ItemTypeRow& row = GetItemTypeRow(ItemType(info->itemType));
        const bool penFlow = drawing.flow == ToolFlow::Pen || drawing.flow == ToolFlow::Landmass ||
                             drawing.flow == ToolFlow::River || drawing.flow == ToolFlow::Stairs;
        if (drawing.flow == ToolFlow::Pen || drawing.fixedSizePreview || drawing.oneClick == ToolOneClick::FixedShape)
            EXPECT_TRUE(row.pen) << info->name;
        if (!penFlow) {
            EXPECT_FALSE(drawing.pushesPastEdge) << info->name;
            EXPECT_FALSE(drawing.fixedSizePreview) << info->name;
            EXPECT_EQ(drawing.oneClick, ToolOneClick::None) << info->name;
            EXPECT_EQ(drawing.alt, ToolAltHover::None) << info->name;
        }
    }
}

// The fractal keys step the record of a drawing under way: each of their
// tools draws a type the document keeps an in-progress item of, and its
// bound lies within the factors the pen panel offers.
TEST(ItemTypeRows, TheFractalKeysToolsDrawInProgressItems)
{
    for (ToolId tool : GetFractalTools()) {
        const ToolInfo* info = FindToolInfo(tool);
        ASSERT_NE(info, nullptr) << tool;
        EXPECT_TRUE(GetItemTypeRow(ItemType(info->itemType)).workingItem) << info->name;
        EXPECT_GE(info->fractal.maxFactor, 2) << info->name;
        EXPECT_LE(info->fractal.maxFactor, 8) << info->name;
    }
}

// The fields that the view, the landmass and the import read together.
TEST(ItemTypeRows, FieldsThatGoTogetherAreSetTogether)
{
    for (const ItemTypeRow& row : GetItemTypeRows()) {
        const std::string name = row.ownName;
        // What the end of a drawing commits has a rule, and the other way
        // round; it is emptied afterwards.
        EXPECT_EQ(row.finishSlot >= 0, row.create.finish != FinishRule::None) << name;
        if (row.finishSlot >= 0) {
            EXPECT_NE(GetDrawingTool(row.type), TOOL_NONE) << name;
            EXPECT_GE(row.resetSlot, 0) << name;
            EXPECT_TRUE(row.reset) << name;
            EXPECT_TRUE(row.workingItem) << name;
            EXPECT_GE(row.create.cacheCells, 0) << name;
            EXPECT_LE(row.create.cacheCells, 2) << name;
        }
        // A type set into a host is a point item that the end of a drawing
        // commits only on its host, and the other way round.
        EXPECT_EQ(row.hosted, row.create.finish == FinishRule::Host) << name;
        EXPECT_EQ(IsHostedType(int(row.type)), row.hosted) << name;
        if (row.hosted)
            EXPECT_EQ(row.geometry, GEOMETRY_POINT) << name;
        // Undo while drawing takes back segments of the items it tries.
        EXPECT_EQ(row.undoSlot >= 0, row.undoSegment > 0) << name;
        // What a landmass's composite draws within or over the coast has a
        // place in the drawing order and an export layer.
        if (row.drawGroup == DrawGroup::InsideCoast || row.drawGroup == DrawGroup::OutsideCoast) {
            EXPECT_GE(row.drawSlot, 0) << name;
            EXPECT_GE(row.layer, 0) << name;
        }
        // Linear children are open; the arrow keys step open items' sizes.
        if (row.add.kind == AddKind::Linear)
            EXPECT_EQ(row.geometry, GEOMETRY_OPEN) << name;
        if (row.branching != Branching::None)
            EXPECT_EQ(row.geometry, GEOMETRY_OPEN) << name;
        if (row.arrows.max > 0) {
            EXPECT_EQ(row.geometry, GEOMETRY_OPEN) << name;
            EXPECT_LT(row.arrows.min, row.arrows.max) << name;
        }
        // What the import dialogs offer becomes an item, of the geometry
        // the shape-file dialog sorts it by.
        if (row.svgSlot >= 0 || row.shapeSlot >= 0)
            EXPECT_TRUE(row.importable) << name;
        if (row.shapeSlot >= 0)
            EXPECT_NE(row.geometry, GEOMETRY_POINT) << name;
        // A label style names its type back.
        if (row.labelStyle >= 0) {
            EXPECT_LT(row.labelStyle, CLabelStyleSet::kStyleCount) << name;
            EXPECT_EQ(GetTypeOfLabelStyle(row.labelStyle), row.type) << name;
        }
    }
}

// The parents: a parent of the dungeon floor or of what is set into a wall
// keeps one list per child type and no other parent does; the types of the
// floor are children of every floor parent, each under its export layer;
// the hosted types live in the wall parents' lists, and the undo subjects of
// the hosted types are the ones that redraw a host after a move.
TEST(ItemTypeRows, TheParentsListTheirChildrenAndTheFloorLiesInEachFloorParent)
{
    auto holds = [](const ItemTypeRow& row, ItemType type) {
        return std::find(row.children.begin(), row.children.end(), type) != row.children.end();
    };
    std::set<int> hostedSubjects;
    for (const ItemTypeRow& row : GetItemTypeRows()) {
        const std::string name = row.ownName;
        const bool listed = row.parent == ParentKind::Floor || row.parent == ParentKind::Wall;
        EXPECT_EQ(!row.children.empty(), listed) << name;
        EXPECT_EQ(IsParentType(int(row.type)), row.parent != ParentKind::None) << name;
        EXPECT_EQ(GetParentKind(int(row.type)), row.parent) << name;
        if (row.redrawsAfterChildren)
            EXPECT_TRUE(listed) << name;
        if (row.parent == ParentKind::Floor)
            for (ItemType floor : GetTypesInOrder(&ItemTypeRow::floorSlot))
                EXPECT_TRUE(holds(row, floor)) << name << " " << GetItemTypeRow(floor).ownName;
        if (row.floorSlot >= 0)
            EXPECT_GE(row.layer, 0) << name;
        if (row.parent == ParentKind::Wall)
            for (ItemType child : row.children)
                EXPECT_TRUE(GetItemTypeRow(child).hosted) << name << " " << GetItemTypeRow(child).ownName;
        if (row.hosted)
            hostedSubjects.insert(row.undoSubject);
    }
    EXPECT_EQ(hostedSubjects, (std::set<int>{UNDO_SUBJECT_OPENING, UNDO_SUBJECT_WALL_TOWER}));
    for (int subject = 0; subject <= UNDO_SUBJECT_NONE; ++subject)
        EXPECT_EQ(IsHostedSubject(subject), hostedSubjects.count(subject) == 1) << subject;
    // Unknown codes are no parents.
    EXPECT_FALSE(IsParentType(-1));
    EXPECT_FALSE(IsParentType(kItemTypeCount));
    EXPECT_EQ(GetParentKind(99), ParentKind::None);
    // What a type holds within: its lists, what those hold in turn, and
    // everything for a landmass.
    const struct {
        ItemType parent, child;
        bool held;
    } within[] = {
        {ItemType::Landmass, ItemType::Label, true},   {ItemType::Landmass, ItemType::WallTower, true},
        {ItemType::ClosedArea, ItemType::Label, true}, {ItemType::ClosedArea, ItemType::DoorWindow, true},
        {ItemType::CityWall, ItemType::WallTower, true}, {ItemType::CityWall, ItemType::Label, false},
        {ItemType::Wall, ItemType::Label, false},      {ItemType::Label, ItemType::Label, false},
    };
    for (const auto& c : within)
        EXPECT_EQ(MayHoldWithin(c.parent, c.child), c.held)
            << GetItemTypeRow(c.parent).ownName << " " << GetItemTypeRow(c.child).ownName;
}

}  // namespace
