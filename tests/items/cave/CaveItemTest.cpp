// The cave as an item: its bounds with the outline and outer stroke, its
// child lists, openings handed to its walls, the records it takes, moving it
// with its children and its record in the archive. What every drawn area
// does is in tests/items/region/DrawnAreaTest.cpp.
#include "items/cave/CaveItem.h"

#include "items/cave/CaveTestItems.h"
#include "items/closedarea/RoomProperties.h"
#include "items/corridor/CorridorItem.h"
#include "items/feature/FeatureItem.h"
#include "items/label/LabelItem.h"
#include "items/landmass/LandmassTestItems.h"
#include "items/light/LightSourceItem.h"
#include "items/link/LinkItem.h"
#include "items/opening/DoorWinItem.h"
#include "items/opening/StructureItem.h"
#include "items/path/PathItem.h"
#include "items/pool/PoolItem.h"
#include "items/pool/ZoneItem.h"
#include "items/river/StreamItem.h"
#include "items/stairs/StairsItem.h"
#include "items/wall/WallItem.h"
#include "support/OlderChildren.h"
#include "support/RecordArchive.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using Gdiplus::PointF;
using Gdiplus::RectF;
using qlmtest::MakeCave;
using qlmtest::ReadBinary;
using qlmtest::ReadXml;
using qlmtest::WriteBinary;
using qlmtest::WriteXml;

namespace {

// Gives a copy, so a test can change it freely and the cave notices nothing until ApplyProperties.
// The cast is needed because the cave hands out its record as the base class.
CCaveProperties Record(CCaveItem& cave)
{
    return *static_cast<CCaveProperties*>(cave.GetProperties());
}

// A reference into the cave itself, so pushing to it changes the cave. The type must be one the
// cave lists: for others, such as openings, GetChildrenOfType answers null and there is nothing to
// refer to.
std::vector<CItem*>& List(CCaveItem& cave, ItemType type)
{
    return *cave.GetChildrenOfType(static_cast<int>(type));
}

// Puts a new child straight into its list and so passes by the checks of AddChild. An open item
// gets a line from corner to corner, any other kind a rectangle. The returned pointer is for
// looking at the child later; the tests do not delete it, since it stays in the cave's list.
template <class T>
T* AddTo(CCaveItem& cave, float x, float y, float w = 10, float h = 10)
{
    auto* child = new T();
    if (child->GetGeometryKind() == GEOMETRY_OPEN)
        child->GetPath()->AddLine(x, y, x + w, y + h);
    else
        child->GetPath()->AddRectangle(RectF(x, y, w, h));
    List(cave, T::kItemType).push_back(child);
    return child;
}

// One child of every type the cave holds, each list given in reverse of
// the order CollectChildren answers.
void FurnishWithEveryType(CCaveItem& cave)
{
    AddTo<CLinkItem>(cave, 10, 10);
    AddTo<CLabelItem>(cave, 10, 10);
    AddTo<CFeatureItem>(cave, 10, 10);
    AddTo<CWallItem>(cave, 10, 10);
    AddTo<CStairsItem>(cave, 10, 10);
    AddTo<CStructureItem>(cave, 10, 10);
    AddTo<CPathItem>(cave, 10, 10);
    AddTo<CPoolItem>(cave, 10, 10);
    AddTo<CStreamItem>(cave, 10, 10);
    AddTo<CZoneItem>(cave, 10, 10);
    AddTo<CLightSourceItem>(cave, 10, 10);
}

// Reduces a list to its types in order, so that one comparison checks both which items are there
// and how they are sorted.
std::vector<int> TypesOf(const std::vector<CItem*>& items)
{
    std::vector<int> types;
    for (CItem* item : items)
        types.push_back(item->GetType());
    return types;
}

TEST(CaveItem, ANewCaveIsUnplacedAndItsFirstClickOnlyPlacesIt)
{
    CCaveItem cave;
    // A position of -1, -1 marks a cave that has not been placed. The first click replaces it and
    // adds no point, which is why the path is still empty afterwards.
    EXPECT_EQ(cave.GetPosition().X, -1);
    EXPECT_EQ(cave.GetPosition().Y, -1);
    EXPECT_EQ(cave.GetType(), int(ItemType::Cave));
    EXPECT_EQ(cave.GetGeometryKind(), GEOMETRY_CLOSED);
    EXPECT_EQ(cave.GetToolSettings()->PenType, CToolSettings::kPenLine);
    cave.AddDrawingPoint(PointF(30, 40));
    EXPECT_EQ(cave.GetPosition().X, 30);
    EXPECT_EQ(cave.GetPath()->GetPointCount(), 0);
    // Openings and water are no lists of a cave.
    EXPECT_EQ(cave.GetChildrenOfType(int(ItemType::DoorWindow)), nullptr);
    EXPECT_EQ(cave.GetChildrenOfType(int(ItemType::Water)), nullptr);
}

TEST(CaveItem, StrokeWidthAndBoundsCountTheOutlineAndTheOuterStroke)
{
    // Outline hidden with size 4, outer stroke shown with spread 6: the
    // stroke width counts both, the bounds grow by the stroke alone.
    auto cave = MakeCave(100, 100, 50, 50);
    CCaveProperties record = Record(*cave);
    COutlineProp outline = record.GetOutline();
    outline.SetShow(false);
    outline.SetSize(4);
    record.SetOutline(outline);
    CShadowProp outer = record.GetOuterStroke();
    outer.SetShow(true);
    outer.SetSize(6);
    record.SetOuterStroke(outer);
    ASSERT_TRUE(cave->ApplyProperties(&record));
    // 4 for the outline and 6 for the outer stroke, with the outline counted even though it is
    // hidden.
    EXPECT_DOUBLE_EQ(cave->GetStrokeWidth(), 10);
    RectF r = cave->GetBounds(false);
    // The hidden outline adds nothing here: 100 - 6 = 94 on the left and 50 + 2 * 6 = 62 across.
    EXPECT_EQ(r.X, 94);
    EXPECT_EQ(r.Width, 62);
    // The selection box was measured afresh with the new margin.
    EXPECT_DOUBLE_EQ(cave->GetSelectionBox().GetMargin(), 10);

    // Whole units: x truncated, the width raised.
    auto thin = std::make_unique<CCaveItem>();
    thin->GetPath()->AddRectangle(RectF(10.7f, 10, 9.5f, 5));
    // With both strokes hidden no margin is added, and what remains is the rounding: 10.7 becomes
    // 10 and the width of 9.5 becomes 10.
    outline.SetShow(false);
    record.SetOutline(outline);
    outer.SetShow(false);
    record.SetOuterStroke(outer);
    ASSERT_TRUE(thin->ApplyProperties(&record));
    r = thin->GetBounds(false);
    EXPECT_EQ(r.X, 10);
    EXPECT_EQ(r.Width, 10);
}

TEST(CaveItem, ChildrenAreListedCopiedAndAddedByTheirType)
{
    auto cave = MakeCave(0, 0, 200, 200);
    FurnishWithEveryType(*cave);
    std::vector<CItem*> children;
    cave->CollectChildren(children);
    using T = ItemType;
    // The children were added in the reverse order, so this result shows that the cave lists them
    // by its own order of types and not by when they came in.
    EXPECT_EQ(TypesOf(children),
              (std::vector<int>{int(T::LightSource), int(T::Zone), int(T::Stream), int(T::Pool), int(T::Path),
                                int(T::Structure), int(T::Stairs), int(T::Wall), int(T::Feature), int(T::Label),
                                int(T::Link)}));
    std::vector<CItem*> parents;
    cave->CollectChildParents(parents);
    // Of the eleven types the wall alone is reported as a parent, the one that an opening can be
    // handed to.
    EXPECT_EQ(TypesOf(parents), (std::vector<int>{int(T::Wall)}));

    // A copy of the selection takes the wall but never the link.
    List(*cave, T::Wall)[0]->SetSelected(true, PointF(0, 0), CViewContext());
    List(*cave, T::Link)[0]->SetSelected(true, PointF(0, 0), CViewContext());
    std::vector<CItem*> copies;
    cave->CloneSelectedChildren(copies);
    EXPECT_EQ(TypesOf(copies), (std::vector<int>{int(T::Wall)}));
    // The copies belong to the caller and are in no list of the cave, so they are deleted here.
    for (CItem* copy : copies)
        delete copy;

    // An opening is no child the cave adds.
    CDoorWinItem door;
    door.GetPath()->AddRectangle(RectF(50, 50, 10, 4));
    RectF dirty;
    // The refusal leaves no trace: the answer is null, and the opening is not put among the stored
    // ones either.
    EXPECT_EQ(cave->AddChild(door, CViewContext(), dirty, 0), nullptr);
    EXPECT_TRUE(cave->GetStoredOpenings().empty());
}

TEST(CaveItem, AnOpeningThatNoWallTakesIsLeftOut)
{
    // This cave has no walls at all, so there is nothing that could take the opening.
    auto cave = MakeCave(0, 0, 200, 200);
    CDoorWinItem door;
    door.GetPath()->AddRectangle(RectF(50, 50, 10, 4));
    // The odd starting values make it visible that the rectangle is overwritten. Even for a
    // refused opening it comes back as the cave's bounds.
    RectF dirty(1, 2, 3, 4);
    EXPECT_EQ(cave->AddDoorWinChild(door, CViewContext(), &dirty), nullptr);
    const RectF bounds = cave->GetBounds(false);
    EXPECT_EQ(dirty.X, bounds.X);
    EXPECT_EQ(dirty.Width, bounds.Width);
    // Without a rectangle to report to, the same.
    EXPECT_EQ(cave->AddDoorWinChild(door, CViewContext(), nullptr), nullptr);
    EXPECT_TRUE(cave->GetStoredOpenings().empty());
}

TEST(CaveItem, TheRecordsItTakes)
{
    auto cave = MakeCave(0, 0, 100, 100);
    // False means that nothing was changed. It is the answer to a missing record, to records of
    // types the cave does not take, and to a record equal to its own.
    EXPECT_FALSE(cave->ApplyProperties(nullptr));
    const CWallProperties wall;
    EXPECT_FALSE(cave->ApplyProperties(&wall));
    const CStructureProperties structure;
    EXPECT_FALSE(cave->ApplyProperties(&structure));
    const CCaveProperties same = Record(*cave);
    EXPECT_FALSE(cave->ApplyProperties(&same));

    // A rename alone.
    CCaveProperties renamed = same;
    // The name goes in as a whole property, and nothing else differs from the current record. The
    // apply must report a change all the same, or a rename would go unnoticed.
    CNameProp name;
    name.SetName(wxS("Hollow"));
    renamed.SetName(name);
    EXPECT_TRUE(cave->ApplyProperties(&renamed));
    EXPECT_EQ(Record(*cave).GetName().GetName(), wxS("Hollow"));

    // Locked, the cave ignores cave records but takes a corridor's look: its
    // floor, texture, strokes and the outline of its wall.
    cave->CItem::SetSelected(true, PointF(0, 0), CViewContext());
    cave->CItem::SetLockedProperties(true);
    cave->CItem::SetSelected(false, PointF(0, 0), CViewContext());
    ASSERT_TRUE(cave->CItem::IsLockedProperties());
    // The new colour makes this record differ from the cave's own. Without it the refusal could
    // come from equality instead of the lock.
    CCaveProperties blue = Record(*cave);
    CSolidFillProp fill = blue.GetSolidFill();
    fill.SetColor(0xFF0000FF);
    blue.SetSolidFill(fill);
    EXPECT_FALSE(cave->ApplyProperties(&blue));
    CCorridorProperties corridor;
    CSolidFillProp floor = corridor.GetFloorFill();
    floor.SetColor(0xFF123456);
    corridor.SetFloorFill(floor);
    CShadowProp outer = corridor.GetOuterStroke();
    outer.SetShow(true);
    outer.SetSize(7);
    corridor.SetOuterStroke(outer);
    // The outline sits inside the corridor's wall record, so it is taken out, changed and put back
    // at both levels. Leaving out one of the steps would change a copy alone.
    CWallBandProp corridorWall = corridor.GetWalls();
    COutlineProp wallOutline = corridorWall.GetOutline();
    wallOutline.SetSize(9);
    corridorWall.SetOutline(wallOutline);
    corridorWall.SetSize(40);
    corridor.SetWalls(corridorWall);
    // Set to true as a value that must not cross over: the cave's own flag is still false after
    // the corridor's look is taken.
    corridor.SetMergeWalls(true);
    ASSERT_TRUE(cave->ApplyProperties(&corridor));
    const CCaveProperties took = Record(*cave);
    EXPECT_EQ(took.GetSolidFill().GetColor(), 0xFF123456u);
    EXPECT_TRUE(took.GetOuterStroke().GetShow());
    EXPECT_EQ(took.GetOuterStroke().GetSize(), 7);
    EXPECT_EQ(took.GetOutline().GetSize(), 9);
    EXPECT_FALSE(took.GetMergeWalls());
    EXPECT_EQ(took.GetName().GetName(), wxS("Hollow"));
    // Taking over part of a foreign record must leave no field marked invalid, or later merges and
    // assignments from this cave would skip it.
    EXPECT_EQ(took.GetValidMask(), CItemProperties::kAllValid);
    // The bounds follow the new outline and stroke: 9 + 7 beyond the path.
    EXPECT_EQ(cave->GetBounds(false).X, -16);
}

TEST(CaveItem, AMovedCaveCarriesItsChildren)
{
    auto cave = MakeCave(0, 0, 100, 100);
    CPoolItem* pool = AddTo<CPoolItem>(*cave, 20, 20);
    CWallItem* wall = AddTo<CWallItem>(*cave, 30, 30, 20, 0);
    // The centre goes from (50, 50) to (150, 250), a shift of 100 and 200. The pool at (20, 20)
    // has to arrive at (120, 220) and the wall at x = 130, so the children take the same shift and
    // are not centred themselves.
    cave->MoveCenterTo(PointF(150, 250), false);
    RectF r;
    cave->GetPath()->GetBounds(&r);
    EXPECT_EQ(r.X, 100);
    EXPECT_EQ(r.Y, 200);
    pool->GetPath()->GetBounds(&r);
    EXPECT_EQ(r.X, 120);
    EXPECT_EQ(r.Y, 220);
    wall->GetPath()->GetBounds(&r);
    EXPECT_EQ(r.X, 130);
}

// A cave with two pools, a zone, a light source and an opening stored in
// its own list.
std::unique_ptr<CCaveItem> FurnishedCave()
{
    auto cave = MakeCave(0, 0, 300, 300);
    CCaveProperties record = Record(*cave);
    // The stroke and the merge flag are given values of their own, so a file that lost them would
    // not compare equal by falling back to defaults.
    record.SetInnerStroke([] {
        CShadowProp stroke;
        stroke.Set(true, 11, 60, 0xFF203040);
        return stroke;
    }());
    record.SetMergeWalls(true);
    cave->ApplyProperties(&record);
    // Two pools at different places make the order within one list testable, not just the number
    // of its items.
    AddTo<CPoolItem>(*cave, 10, 10);
    AddTo<CPoolItem>(*cave, 50, 50);
    AddTo<CZoneItem>(*cave, 90, 90);
    AddTo<CLightSourceItem>(*cave, 120, 120);
    auto* door = new CDoorWinItem();
    door->GetPath()->AddRectangle(RectF(70, 70, 10, 4));
    // The door goes directly into the stored list, because AddChild and AddDoorWinChild would both
    // turn it away in a cave without walls. The list takes over the raw pointer.
    cave->StoredChildList(ItemType::DoorWindow)->push_back(door);
    return cave;
}

// Compares the record, the outline's points, the number of points in the base path and the four
// lists that FurnishedCave fills. A new type added there has to be added to the loop too, or its
// loss would not be seen.
void ExpectSameCave(CCaveItem& read, CCaveItem& written)
{
    EXPECT_TRUE(Record(read) == Record(written));
    EXPECT_EQ(read.GetPath()->GetPoints(), written.GetPath()->GetPoints());
    EXPECT_EQ(read.GetBasePath()->GetPointCount(), written.GetBasePath()->GetPointCount());
    for (ItemType type : {ItemType::Pool, ItemType::Zone, ItemType::LightSource, ItemType::DoorWindow}) {
        const std::vector<CItem*>& a = *read.StoredChildList(type);
        const std::vector<CItem*>& b = *written.StoredChildList(type);
        // Ends this helper when the sizes differ, so the loop below cannot index past the shorter
        // list.
        ASSERT_EQ(a.size(), b.size()) << int(type);
        for (size_t i = 0; i < a.size(); ++i) {
            RectF ra, rb;
            a[i]->GetPath()->GetBounds(&ra);
            b[i]->GetPath()->GetBounds(&rb);
            // The left edge is enough to recognise a child: the pools lie at 10 and 50, so
            // swapping them would show.
            EXPECT_EQ(ra.X, rb.X) << int(type) << " " << i;
        }
    }
}

TEST(CaveItem, BothFileFormsGiveTheCaveBackWithItsChildrenInOrder)
{
    auto written = FurnishedCave();
    // One writer serves both forms, and the archive it is given decides between them. A difference
    // between the two results therefore comes from the form and not from what was written.
    const auto write = [&](CMapArchive& ar) { written->Serialize(ar, 0, CMapArchive::kFormatMinor, false); };

    CCaveItem fromBinary;
    ASSERT_TRUE(ReadBinary(WriteBinary(write), 0, CMapArchive::kFormatMinor,
                           [&](CMapArchive& ar) { fromBinary.Serialize(ar, 0, CMapArchive::kFormatMinor, false); }));
    ExpectSameCave(fromBinary, *written);
    // Equality alone would also hold if both caves lacked the stroke. The number 11 shows that the
    // written cave really had it, and the merge flag is checked for the same reason after the XML
    // read.
    EXPECT_EQ(Record(fromBinary).GetInnerStroke().GetSize(), 11);

    CCaveItem fromXml;
    ASSERT_TRUE(ReadXml(WriteXml(write),
                        [&](CMapArchive& ar) { fromXml.Serialize(ar, 0, CMapArchive::kFormatMinor, false); }));
    ExpectSameCave(fromXml, *written);
    EXPECT_TRUE(Record(fromXml).GetMergeWalls());
}

// The class caves were written by in format 0.26: the shared child template
// with the base record only and the lists in the order it kept them.
class CPlainCaveProperties : public TChildProperties<CPlainCaveProperties, ItemType::Cave> {};
// Openings are missing from this list of types, so a cave written by this class has no opening
// list for the reader to expect. The order of the types must stay as it is, since it is the order
// of the lists in the stored bytes.
class CPlainCaveItem
    : public TChildParent<CPlainCaveItem, CPlainCaveProperties, ItemType::Cave, GEOMETRY_CLOSED, ItemType::Pool,
                          ItemType::Wall, ItemType::Structure, ItemType::Stairs, ItemType::Path, ItemType::Stream,
                          ItemType::Zone, ItemType::LightSource, ItemType::Label, ItemType::Feature, ItemType::Link> {};

TEST(CaveItem, ACaveOfAnOlderFileIsReadInTheLayoutItWasWrittenIn)
{
    CPlainCaveItem older;
    older.GetPath()->AddRectangle(RectF(0, 0, 300, 300));
    CNameProp name;
    name.SetName(wxS("Old Hollow"));
    static_cast<CPlainCaveProperties*>(older.GetProperties())->SetName(name);
    for (ItemType type : {ItemType::Pool, ItemType::Zone, ItemType::LightSource}) {
        // The children must be in their older layout as well. A child written with today's fields
        // would shift everything after it, and the read would go wrong inside the cave.
        CItem* child = qlmtest::NewChildAsBefore027(type);
        // The left edge is ten times the type's number, so each child carries its type in its
        // position and a child read into the wrong list is noticed.
        child->GetPath()->AddRectangle(RectF(10.0f * int(type), 20, 10, 10));
        older.GetChildrenOfType(int(type))->push_back(child);
    }
    // A known number is appended by hand behind the cave. It is read after the cave below and
    // comes back as 4242 only if the cave took exactly its own bytes.
    const std::string bytes =
        WriteBinary([&](CMapArchive& ar) { older.Serialize(ar, 0, 26, false); }) + qlmtest::Bytes().Int(4242).Str();
    CCaveItem read;
    int32_t after = 0;
    ASSERT_TRUE(ReadBinary(bytes, 0, 26, [&](CMapArchive& ar) {
        read.Serialize(ar, 0, 26, false);
        EXPECT_TRUE(ar.ReadInt(PropertyKey::Size, after));
    }));
    EXPECT_EQ(after, 4242);
    EXPECT_EQ(Record(read).GetName().GetName(), wxS("Old Hollow"));
    // The older layout has no fill, so the new cave keeps its factory brown while the name comes
    // from the file.
    EXPECT_EQ(Record(read).GetSolidFill().GetColor(), 0xFF803B00u);
    for (ItemType type : {ItemType::Pool, ItemType::Zone, ItemType::LightSource}) {
        // Checked with an assertion, because the next lines take the first element and an empty
        // list has none.
        ASSERT_EQ(List(read, type).size(), 1u) << int(type);
        RectF r;
        List(read, type)[0]->GetPath()->GetBounds(&r);
        EXPECT_EQ(r.X, 10.0f * int(type));
    }
}

}  // namespace
