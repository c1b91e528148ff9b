// The landmass core: construction, the child vectors by type and their two
// collection orders, assignment and destruction, and the small operations.
#include "items/landmass/LandmassItem.h"

#include "items/base/ChildComposite.h"
#include "items/closedarea/RoomItem.h"
#include "items/landmass/LandmassTestItems.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <list>
#include <set>

using namespace qlmtest;

namespace {

// One child of every type the landmass holds, in type-code order.
constexpr int kHeldTypes[] = {3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 17, 18,
                              19, 20, 21, 22, 23, 24, 25, 27, 28, 29, 30, 32, 33, 34};

// Pushes straight into the type vectors, past the landmass's AddChild, so no area is marked dirty
// and no child is refused. The vectors hold raw pointers that the landmass deletes.
// GetChildrenOfType returns null for a type that isn't held, so kHeldTypes may list only held
// ones.
void AddOneOfEach(CLandmassItem& land)
{
    for (int type : kHeldTypes)
        land.GetChildrenOfType(type)->push_back(CParentItem::NewChild(static_cast<ItemType>(type), nullptr, nullptr));
}

// Gives the type codes in collection order, so a test can compare a whole order with one literal
// vector. The collected pointers still belong to the landmass; the local vector only borrows them.
std::vector<int> CollectedTypes(CLandmassItem& land, bool parentsOnly)
{
    std::vector<CItem*> children;
    if (parentsOnly)
        land.CollectChildParents(children);
    else
        land.CollectChildren(children);
    std::vector<int> types;
    for (CItem* child : children)
        types.push_back(child->GetType());
    return types;
}

}  // namespace

TEST(LandmassItem, ANewLandmassIsEmptyVisibleAndNotTheMapRoot)
{
    CLandmassItem land;
    EXPECT_EQ(land.GetType(), static_cast<int>(ItemType::Landmass));
    EXPECT_EQ(land.GetGeometryKind(), GEOMETRY_CLOSED);
    EXPECT_TRUE(land.HasShapeControlPoints());
    EXPECT_FALSE(land.IsSelected());
    EXPECT_FALSE(land.IsBaseLandmass());
    EXPECT_TRUE(land.IsShorelineVisible());
    EXPECT_EQ(land.GetPointCount(), 0);
    EXPECT_EQ(land.GetPath()->GetPointCount(), 0);
    EXPECT_FALSE(land.HasCacheSlots());
    EXPECT_EQ(land.GetChildCount(), 0);
    // No room is held for children to come: a map of many landmasses costs
    // what they hold.
    for (int type : kHeldTypes)
        EXPECT_EQ(land.GetChildrenOfType(type)->capacity(), 0u) << type;
    // The landmass's own records.
    EXPECT_NE(dynamic_cast<CLandmassProperties*>(land.GetProperties()), nullptr);
    EXPECT_NE(dynamic_cast<CLandmassToolSettings*>(land.GetToolSettings()), nullptr);
    EXPECT_DOUBLE_EQ(land.GetStrokeWidth(), 4);  // the default outline size
}

// The loop runs past both ends of the held codes and over the gaps between them (16, 26 and 31),
// so a code without a vector has to give null rather than a neighbour's vector.
TEST(LandmassItem, EveryHeldTypeHasItsOwnVectorAndNoOtherTypeHasOne)
{
    CLandmassItem land;
    std::set<std::vector<CItem*>*> vectors;
    const std::set<int> held(std::begin(kHeldTypes), std::end(kHeldTypes));
    for (int type = -1; type <= 40; ++type) {
        std::vector<CItem*>* vector = land.GetChildrenOfType(type);
        EXPECT_EQ(vector != nullptr, held.count(type) == 1) << type;
        if (vector)
            vectors.insert(vector);
    }
    // Two types sharing one vector would collapse into a single set entry, so 29 distinct
    // addresses prove that each held type has its own.
    EXPECT_EQ(vectors.size(), held.size());

    AddOneOfEach(land);
    for (int type : kHeldTypes) {
        const auto& vector = *land.GetChildrenOfType(type);
        ASSERT_EQ(vector.size(), 1u);
        // Catches a vector filed under the wrong code as well as a factory that builds the wrong
        // class for a code.
        EXPECT_EQ(vector[0]->GetType(), type);
        // Every child class works with the type table.
        EXPECT_NE(land.GetWorkingProperties(type), nullptr);
        EXPECT_EQ(land.GetWorkingProperties(type)->GetItemType(), static_cast<ItemType>(type));
    }
    // The wall towers have a working record but no vector; the canvas and
    // the guidelines neither.
    ASSERT_NE(land.GetWorkingProperties(int(ItemType::WallTower)), nullptr);
    EXPECT_EQ(land.GetWorkingProperties(int(ItemType::WallTower))->GetItemType(), ItemType::WallTower);
    for (ItemType none : {ItemType::Canvas, ItemType::Guideline, ItemType::None, ItemType(kItemTypeCount)})
        EXPECT_EQ(land.GetWorkingProperties(int(none)), nullptr) << int(none);
}

TEST(LandmassItem, WorkingRecordsStartAtTheDefaultsAndGoWithCopies)
{
    const int river = static_cast<int>(ItemType::River);
    const int32_t factory = CRiverProperties().GetSize();
    // The cast to a reference throws std::bad_cast if the record kept for rivers is of another
    // class, so a wrong record fails the test instead of being read as something else.
    auto sizeOf = [river](CLandmassItem& land) {
        return dynamic_cast<CRiverProperties&>(*land.GetWorkingProperties(river)).GetSize();
    };
    CLandmassItem land;
    EXPECT_EQ(sizeOf(land), factory);
    // Moves the size off the default, so that a copied record can be told from a freshly built
    // one.
    dynamic_cast<CRiverProperties&>(*land.GetWorkingProperties(river)).SetSize(factory + 7);

    CLandmassItem copy(land);
    // Different addresses with equal sizes: the copy has a record of its own, and editing it can't
    // reach back into the source.
    EXPECT_NE(copy.GetWorkingProperties(river), land.GetWorkingProperties(river));
    EXPECT_EQ(sizeOf(copy), factory + 7);
    // Assigned a landmass that never used its record: the defaults again.
    copy = CLandmassItem();
    // The copy held factory + 7 until the assignment. Keeping that value would let a setting from
    // the earlier contents leak into the newly assigned landmass.
    EXPECT_EQ(sizeOf(copy), factory);
    EXPECT_EQ(sizeOf(land), factory + 7);
}

TEST(LandmassItem, ChildrenAreCollectedLightSourcesFirstAndParentsInTheirOrder)
{
    CLandmassItem land;
    AddOneOfEach(land);
    // All 29 held types, each exactly once. The order is neither that of the type codes nor that
    // of insertion, so a new child type needs a deliberate place here as well as an entry in
    // kHeldTypes.
    EXPECT_EQ(CollectedTypes(land, false), (std::vector<int>{28, 3, 29, 23, 5,  6,  19, 18, 17, 11, 9,  10, 12, 14, 15,
                                                             13, 7, 21, 8,  24, 25, 27, 4,  20, 22, 33, 32, 34, 30}));
    // The child parents keep the relative order they have in the full list: 11, 9, 10, then 13,
    // then 25.
    EXPECT_EQ(CollectedTypes(land, true), (std::vector<int>{11, 9, 10, 13, 25}));
    EXPECT_EQ(land.GetChildCount(), 29);
}

TEST(LandmassItem, AnAssignedLandmassOwnsClonesOfItsSource)
{
    auto source = MakeLandmass(0, 0, 100, 100);
    Gdiplus::Bitmap* cell = nullptr;
    // The landmass keeps the address of the caller's pointer, not the bitmap, so a null cell is
    // enough here. The variable has to outlive each landmass that holds its address.
    source->MakeBaseLandmass(&cell, wxSize(640, 480));
    source->SetShorelineVisible(false);
    source->GetToolSettings()->PenType = CToolSettings::kPenLine;
    source->GetToolSettings()->MinSize = 99;
    auto& pool = AddChild<CPoolItem>(*source).Select();
    AddChild<CPoolItem>(*source);
    auto& cave = AddChild<CCaveItem>(*source);
    // Selected one level down, inside the cave. It must not show up in the landmass's own selected
    // list, which is why that list has one entry below and not two.
    AddChild<CStairsItem>(cave).Select();
    // Select only marks the item here; the list is rebuilt from the marks before its size is
    // checked.
    source->RebuildSelectedList();
    ASSERT_EQ(source->GetSelectedChildList().size(), 1u);

    CLandmassItem target;
    AddChild<CRegionItem>(target);  // deleted by the assignment
    target = *source;

    // The source's flag was switched off above, so a true here shows that assignment leaves the
    // target's flag as it was.
    EXPECT_TRUE(target.IsShorelineVisible());  // its own flag
    EXPECT_TRUE(target.IsBaseLandmass());
    EXPECT_EQ(target.GetMapSize(), wxSize(640, 480));
    EXPECT_EQ(target.GetToolSettings()->PenType, CToolSettings::kPenLine);
    // The source has 99 and the target still has its default of 20, while PenType came across.
    // ApplyToolSettings, by contrast, takes the minimum size too.
    EXPECT_EQ(target.GetToolSettings()->MinSize, 20);  // only the pen is taken
    // The slot is shared, not cloned: both landmasses now refer to the same cell variable.
    EXPECT_EQ(target.GetRenderCacheSlot2(), &cell);
    EXPECT_EQ(target.GetChildrenOfType(static_cast<int>(ItemType::Region))->size(), 0u);
    const auto& pools = *target.GetChildrenOfType(static_cast<int>(ItemType::Pool));
    ASSERT_EQ(pools.size(), 2u);
    EXPECT_NE(pools[0], &pool);
    EXPECT_TRUE(pools[0]->IsSelected());
    // The list must name the target's own clone. Copying the source's list as it stands would
    // leave pointers to the source's children, dangling once the source is deleted.
    EXPECT_EQ(target.GetSelectedChildList(), (std::list<CItem*>{pools[0]}));
    EXPECT_EQ(target.GetPath()->GetPointCount(), 4);

    source.reset();  // the target keeps nothing of the source's
    // Two pools and the cave. The stairs are the cave's child and aren't counted here.
    EXPECT_EQ(target.GetChildCount(), 3);
    CItem* copiedCave = (*target.GetChildrenOfType(static_cast<int>(ItemType::Cave)))[0];
    EXPECT_EQ(copiedCave->GetChildCount(), 1);
    // The clone goes all the way down: the cave's copy has its own stairs and finds its own
    // selected child. With the source already deleted, a link left pointing there would be read
    // after its memory was freed.
    ASSERT_NE(copiedCave->GetFirstSelectedChild(), nullptr);
    EXPECT_TRUE(copiedCave->GetFirstSelectedChild()->IsSelected());
    ASSERT_NE(target.GetFirstSelectedChild(), nullptr);
    EXPECT_TRUE(target.GetFirstSelectedChild()->IsSelected());
}

TEST(LandmassItem, DestructionDeletesChildrenOfEveryType)
{
    // Runs clean under the address sanitizer: every child of every type is
    // deleted once, links included.
    auto land = std::make_unique<CLandmassItem>();
    AddOneOfEach(*land);
    CItem* wall = (*land->GetChildrenOfType(static_cast<int>(ItemType::Wall)))[0];
    AddChild<CDoorWinItem>(*CParentItem::AsParent(wall));
    // Still 29 with the door added, because the door belongs to the wall. Deleting the landmass
    // has to reach it through the wall's own destruction.
    EXPECT_EQ(land->GetChildCount(), 29);
    land.reset();
}

TEST(LandmassItem, PointCountOfAnEmptyOutlineCountsASetPosition)
{
    CLandmassItem land;
    // A y of -1 is enough to make the position count as not set, even though x is a real
    // coordinate.
    land.SetPosition(Gdiplus::PointF(5, -1));
    EXPECT_EQ(land.GetPointCount(), 0);
    land.SetPosition(Gdiplus::PointF(5, 7));
    // With no outline, a set position counts as one point, so a count of 1 doesn't mean that the
    // path holds a point.
    EXPECT_EQ(land.GetPointCount(), 1);
}

TEST(LandmassItem, EditShapeHints)
{
    // In the rows with mode 0 the held keys choose the hint: Shift+Control gives 16, Control+Alt
    // 17, Alt alone 18. With no key held the edit mode chooses: 1 and 6 give 16, 2 and 7 give 17,
    // 3 gives 18, and 0 and 4 give none.
    struct Case {
        bool shift, control, alt;
        int mode;
        int hint;
    };
    const Case cases[] = {
        {true, true, false, 0, 16},   {false, true, true, 0, 17},   {false, false, true, 0, 18},
        {false, false, false, 1, 16}, {false, false, false, 6, 16}, {false, false, false, 2, 17},
        {false, false, false, 7, 17}, {false, false, false, 3, 18}, {false, false, false, 4, 0},
        {false, false, false, 0, 0},
    };
    for (const Case& c : cases) {
        CViewContext context;
        context.ShiftDown = c.shift;
        context.ControlDown = c.control;
        context.AltDown = c.alt;
        context.PointsEditSettings.EditMode = c.mode;
        CLandmassItem land;
        // The keys and the mode reach the landmass only through the view state, so it has to be
        // set before the hint is asked for.
        land.SetViewState(context);
        EXPECT_EQ(land.GetEditShapeHint(Gdiplus::PointF(1, 1)), c.hint) << c.mode;
    }
}

TEST(LandmassItem, ResetShapeEmptiesTheScratchLandmass)
{
    auto land = MakeLandmass(0, 0, 50, 50);
    // The base path is separate from the path that MakeLandmass filled. Both are given content so
    // that the reset has to empty each of them.
    land->GetBasePath()->AddRectangle(Gdiplus::RectF(0, 0, 50, 50));
    Gdiplus::Bitmap* cell = nullptr;
    land->MakeBaseLandmass(&cell, wxSize(10, 10));
    land->SetPosition(Gdiplus::PointF(3, 4));
    // Everything set above has to go in one call: a position, a base flag or a cache slot left
    // behind would carry over into the next shape drawn with the same object.
    land->ResetShape();
    EXPECT_FALSE(land->IsBaseLandmass());
    EXPECT_FALSE(land->HasPosition());
    EXPECT_EQ(land->GetPath()->GetPointCount(), 0);
    EXPECT_EQ(land->GetBasePath()->GetPointCount(), 0);
    EXPECT_FALSE(land->HasCacheSlots());
}

TEST(LandmassItem, BecomingTheBaseLandmassTakesTheCompositeCellAndANewId)
{
    CLandmassItem item;
    Gdiplus::Bitmap* cell = nullptr;
    // Read before the call, since the landmass changes its own id there and returns the new one.
    const int before = item.GetId();
    const int id = item.MakeBaseLandmass(&cell, wxSize(300, 200));
    EXPECT_NE(id, before);
    EXPECT_EQ(item.GetId(), id);
    EXPECT_TRUE(item.IsBaseLandmass());
    EXPECT_EQ(item.GetRenderCacheSlot2(), &cell);
    // Only the second slot takes the cell; the first stays null.
    EXPECT_EQ(item.GetRenderCacheSlot(), nullptr);
    EXPECT_EQ(item.GetMapSize(), wxSize(300, 200));
}

TEST(LandmassItem, ToolSettingsAreTakenWhole)
{
    CLandmassItem land;
    CToolSettings settings;
    settings.PenType = CToolSettings::kPenFreehand;
    settings.MinSize = 7;
    land.ApplyToolSettings(settings);
    EXPECT_EQ(land.GetToolSettings()->PenType, CToolSettings::kPenFreehand);
    EXPECT_EQ(land.GetToolSettings()->MinSize, 7);
}

// Four landmasses, one outline: the first is skipped for its place in the list, the third for its
// hidden shoreline and the fourth because it isn't shown, which leaves only the one at (10, 10).
TEST(LandmassItem, TheShorelineWorkerGetsCopiesOfTheOutlines)
{
    std::vector<std::unique_ptr<CLandmassItem>> items;
    items.push_back(MakeLandmass(0, 0, 1000, 1000));  // the map root: never
    items.push_back(MakeLandmass(10, 10, 20, 20));
    items.push_back(MakeLandmass(50, 50, 20, 20));
    items.push_back(MakeLandmass(90, 90, 20, 20));
    items[2]->SetShorelineVisible(false);
    items[3]->SetShown(false);
    auto outlines = CLandmassItem::CopyShorelineOutlines(items);
    ASSERT_EQ(outlines.size(), 1u);
    // The main thread changes the outline afterwards: the copy stays.
    items[1]->GetPath()->Reset();
    // Deletes the landmasses themselves, so the bounds read next can only come from an outline
    // that owns its data.
    items.clear();
    Gdiplus::RectF r;
    outlines[0]->GetBounds(&r);
    EXPECT_FLOAT_EQ(r.X, 10);
    EXPECT_FLOAT_EQ(r.Width, 20);
}

TEST(LandmassItem, AnAddedChildIsACopyAtTheFrontOfItsTypesVector)
{
    auto land = MakeLandmass(0, 0, 200, 200);
    AddChild<CRegionItem>(*land, 10, 10, 20, 20);
    CRegionItem drawn;
    drawn.GetPath()->AddRectangle(Gdiplus::RectF(50, 60, 30, 40));
    drawn.SetName(L"Fen");
    // Arbitrary values that make any write to the rectangle visible afterwards.
    Gdiplus::RectF dirty(1, 2, 3, 4);
    CItem* child = land->AddChild(drawn, ToolContext(TOOL_REGION), dirty, 1);
    ASSERT_NE(child, nullptr);
    EXPECT_NE(child, &drawn);
    // The front of a type's vector is its last element: the region added earlier stays before the
    // new one.
    EXPECT_EQ(land->GetChildrenOfType(static_cast<int>(ItemType::Region))->back(), child);
    EXPECT_EQ(land->GetChildrenOfType(static_cast<int>(ItemType::Region))->size(), 2u);
    EXPECT_EQ(child->GetProperties()->GetName().GetName(), wxS("Fen"));
    // A region's area is the caller's to redraw.
    EXPECT_EQ(dirty.X, 1);
    EXPECT_EQ(dirty.Height, 4);

    // An opening goes into a wall, never into the landmass itself.
    CDoorWinItem door;
    // A refused child gives null and leaves the dirty rectangle as it was, so a caller has to
    // check the result before using it.
    EXPECT_EQ(land->AddChild(door, ToolContext(TOOL_REGION), dirty, 1), nullptr);
    EXPECT_EQ(dirty.Width, 3);
}

// The walls that stop a room's lights are those of the map that holds it:
// the one it was added to, a copy's for the copy's room, none once it left
// the map or the map was deleted (the room outliving it, as the undo history
// keeps one), and never another map's.
TEST(LandmassItem, ARoomFindsTheWallsOfTheMapThatHoldsIt)
{
    auto land = MakeLandmass(0, 0, 400, 400);
    auto other = MakeLandmass(0, 0, 400, 400);
    CRoomItem drawn;
    drawn.GetPath()->AddRectangle(Gdiplus::RectF(50, 60, 30, 40));
    EXPECT_EQ(LightWallsMapOf(drawn), nullptr);
    Gdiplus::RectF dirty;
    CItem* added = land->AddChild(drawn, ToolContext(TOOL_CLOSED_AREA), dirty, 1);
    ASSERT_NE(added, nullptr);
    auto* room = CParentItem::AsParent(added);
    EXPECT_EQ(LightWallsMapOf(*room), land.get());
    // Adding links the landmass's copy to the map; the item that was drawn stays without one.
    EXPECT_EQ(LightWallsMapOf(drawn), nullptr);

    CLandmassItem copy(*land);
    std::vector<CItem*>& copied = *copy.GetChildrenOfType(int(ItemType::ClosedArea));
    ASSERT_EQ(copied.size(), 1u);
    // The copied room must answer with the copied map. A link taken over unchanged would still
    // name the first map, and would outlast it if that map were deleted first.
    EXPECT_EQ(LightWallsMapOf(*CParentItem::AsParent(copied[0])), &copy);
    // A clone made on its own is in no map's list, so it has no walls map although its source has
    // one.
    std::unique_ptr<CItem> clone(room->Clone());
    EXPECT_EQ(LightWallsMapOf(*CParentItem::AsParent(clone.get())), nullptr);

    // Out of the map, into another's list without that map taking it.
    std::vector<CItem*>& rooms = *land->GetChildrenOfType(int(ItemType::ClosedArea));
    // Removes only the pointer from the list; the room stays alive and passes to the unique_ptr
    // below. From here on, any map's list it is put into has to be emptied before that map dies,
    // or the room would be deleted twice.
    std::erase(rooms, added);
    const std::unique_ptr<CItem> kept(added);
    EXPECT_EQ(LightWallsMapOf(*room), nullptr);
    other->GetChildrenOfType(int(ItemType::ClosedArea))->push_back(added);
    // Being in a list isn't enough: the room was never added through this map's AddChild, so it
    // isn't linked to it.
    EXPECT_EQ(LightWallsMapOf(*room), nullptr);
    other->GetChildrenOfType(int(ItemType::ClosedArea))->clear();
    rooms.push_back(added);
    // Back in the first map's list the room is found again without a new AddChild. The link
    // outlives the removal, and it counts only while that map's list holds the room.
    EXPECT_EQ(LightWallsMapOf(*room), land.get());
    // Takes the room out before the map is deleted, since kept owns it. The reference rooms dies
    // with the map and must not be used after the reset.
    rooms.clear();
    land.reset();
    EXPECT_EQ(LightWallsMapOf(*room), nullptr);
}
