// The closed area as an item: its bounds with the wall, its child lists,
// the pens of its tool, committing a drawing, its wall paths and its record
// in the archive.
#include "items/closedarea/RoomItem.h"
#include "items/closedarea/RoomTestItems.h"
#include "items/closedarea/RoomToolSettings.h"
#include "items/label/LabelItem.h"
#include "items/light/LightSourceItem.h"
#include "items/link/LinkItem.h"
#include "items/opening/DoorWinItem.h"
#include "items/opening/StructureItem.h"
#include "items/pool/PoolItem.h"
#include "items/pool/ZoneItem.h"
#include "items/road/RoadItem.h"
#include "support/RecordArchive.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <vector>

using Gdiplus::GraphicsPath;
using Gdiplus::PointF;
using Gdiplus::RectF;
using qlmtest::AddTo;
using qlmtest::List;
using qlmtest::MakeRoom;
using qlmtest::ReadBinary;
using qlmtest::ReadXml;
using qlmtest::RoomRecord;
using qlmtest::WriteBinary;
using qlmtest::WriteXml;

namespace {

// The types come in the order CollectChildren walks the child lists, not the order the children
// were added in. The tests compare this sequence to check list order, cloning and reading back, so
// moving a list changes the expected values below.
std::vector<int> TypesOf(CRoomItem& room)
{
    std::vector<CItem*> children;
    room.CollectChildren(children);
    std::vector<int> types;
    for (CItem* child : children)
        types.push_back(child->GetType());
    return types;
}

std::vector<PointF> PointsOf(GraphicsPath* path)
{
    return path->GetPoints();
}

// Checks the bounds in three steps: a room with no outline, a plain wall, then a wall with notches
// and an outer stroke. The figures are compared exactly, so the truncation of the corner to whole
// units is part of what is checked.
TEST(RoomItem, BoundsCarryTheWallTheColumnsAndTheOuterStroke)
{
    CRoomItem empty;
    // With no outline the result is still a small box, not an empty one. Its numbers are those of
    // a zero box at the origin with the same padding as the room below: 1 off the corner and 3
    // onto the size.
    const RectF none = empty.GetBounds(false);
    EXPECT_EQ(none.X, -1);
    EXPECT_EQ(none.Y, -1);
    EXPECT_EQ(none.Width, 3);
    EXPECT_EQ(none.Height, 3);

    // Wall 15 with its outline shown: 17.25 wide (a stroke of 17), half of
    // it outside.
    auto room = MakeRoom(100, 100, 200, 200);
    RectF r = room->GetBounds(false);
    EXPECT_EQ(r.X, 90);  // 100 - 8.5 - 1, truncated
    EXPECT_EQ(r.Y, 90);
    EXPECT_EQ(r.Width, 220);  // 217 + 3
    EXPECT_DOUBLE_EQ(room->GetStrokeWidth(), 17.25);

    // Notches and the outer stroke both push the bounds outwards on each side. A notch size of 4
    // counts as 8 per side and the outer stroke of 6 as 6 per side, so the width grows by 16 and
    // 12.
    CRoomProperties record = RoomRecord(*room);
    CWallBandProp wall = record.GetWalls();
    wall.SetShowNotches(true);
    wall.SetNotchSize(4);
    record.SetWalls(wall);
    CShadowProp outer = record.GetOuterStroke();
    outer.SetShow(true);
    outer.SetSize(6);
    record.SetOuterStroke(outer);
    ASSERT_TRUE(room->ApplyProperties(&record));
    r = room->GetBounds(false);
    EXPECT_EQ(r.X, 76);  // 90.5 - 8 - 6, truncated
    EXPECT_EQ(r.Width, 248);  // 220 + 16 + 12
    // The stroke width takes the outer stroke once, 17.25 + 6, although the bounds grow by it on
    // both sides. The notches widen the bounds but do not enter this value.
    EXPECT_DOUBLE_EQ(room->GetStrokeWidth(), 23.25);
    // Nothing drawn beyond the bounds without openings.
    const RectF total = room->GetTotalBounds();
    EXPECT_EQ(total.X, r.X);
    EXPECT_EQ(total.Width, r.Width);
}

// A search passes over a room whose bounds are not measured by a box made
// from its points (a map of many rooms is not stroked whole for an index of
// them): that box must hold the bounds, or what the walls draw past the
// outline at a sharp corner, a turn inward, a curve or a wide wall would be
// missed.
TEST(RoomItem, TheOuterBoxOfARoomNotMeasuredHoldsItsBounds)
{
    // A size of 0 turns that part off. The two tips differ in how far a full mitre would reach:
    // (700, 647) to (1000, 700) has a half angle of about 10 degrees and a reach of about 5.7
    // times half the stroke, while (700, 690) to (1000, 700) has about 1.9 degrees and about 30
    // times. A box that only adds half the stroke to the points would be too small for the first
    // of them.
    const struct {
        const char* what;
        std::vector<PointF> outline;
        int wall, notches, outerStroke;
        bool curved, hole;
    } cases[] = {
        {"a rectangle", {{100, 100}, {300, 100}, {300, 250}, {100, 250}}, 15, 0, 0, false, false},
        {"a sharp tip whose mitre reaches far", {{700, 647}, {1000, 700}, {700, 753}}, 30, 0, 0, false, false},
        {"a tip sharper than the mitre limit", {{700, 690}, {1000, 700}, {700, 710}}, 20, 0, 0, false, false},
        {"a star turning inward", {{200, 0}, {230, 170}, {400, 200}, {230, 230}, {200, 400}, {170, 230}, {0, 200},
                                   {170, 170}}, 25, 0, 0, false, false},
        {"a wide wall with columns and an outer stroke", {{0, 0}, {80, 0}, {40, 30}}, 60, 10, 9, false, false},
        {"a curved outline", {{0, 0}, {400, -300}, {-200, 300}, {200, 0}}, 25, 0, 6, true, false},
        {"a ring with a hole", {{0, 0}, {300, 0}, {300, 300}, {0, 300}}, 20, 0, 0, false, true},
    };
    // Builds a new room from a case on every call, so that one copy can stay unmeasured while
    // another is measured. The outline goes into both the path and the base path, which leaves the
    // two in agreement.
    const auto make = [](const auto& c) {
        auto room = std::make_unique<CRoomItem>();
        for (GraphicsPath* path : {room->GetPath(), room->GetBasePath()}) {
            if (c.curved)
                path->AddBezier(c.outline[0], c.outline[1], c.outline[2], c.outline[3]);
            else
                path->AddPolygon(c.outline.data(), int(c.outline.size()));
            // AddPolygon closes its own figure, but a Bezier curve stays open until this call. It
            // also ends the outer figure before the rectangle of the hole is added as a second
            // one.
            path->CloseFigure();
            if (c.hole)
                path->AddRectangle(RectF(100, 100, 100, 100));
        }
        CRoomProperties record = RoomRecord(*room);
        CWallBandProp wall = record.GetWalls();
        wall.SetSize(c.wall);
        wall.SetShowNotches(c.notches > 0);
        wall.SetNotchSize(c.notches);
        record.SetWalls(wall);
        CShadowProp outer = record.GetOuterStroke();
        outer.SetShow(c.outerStroke > 0);
        outer.SetSize(c.outerStroke);
        record.SetOuterStroke(outer);
        room->ApplyProperties(&record);
        // Invalidating leaves the cached bounds in their unmeasured state, which the test below
        // relies on. If they were measured here, GetOuterBounds would give the exact bounds and
        // the box made from the points would never be tried.
        room->RefitAfterGeometryChange(CItem::REFIT_INVALIDATE, CItem::REFIT_INVALIDATE);
        return room;
    };
    for (const auto& c : cases) {
        // The order matters: the outer box is asked for first, and the exact bounds come from a
        // second room of the same case. Calling GetBounds on this one would measure it and change
        // what GetOuterBounds returns.
        const std::unique_ptr<CRoomItem> fresh = make(c);
        const RectF outer = fresh->GetOuterBounds();
        // A corner at -1, -1 with no size marks bounds that are not measured yet. Finding it still
        // there after GetOuterBounds shows that the cheap box was made without stroking the room.
        EXPECT_EQ(fresh->GetCachedBounds(), RectF(-1, -1, 0, 0)) << c.what << ": the box measured the room";
        const RectF bounds = make(c)->GetBounds(false);
        // The four comparisons ask for containment only, edge by edge. The outer box may be larger
        // than the bounds, since that costs a search a closer look, but a smaller one would lose
        // hits.
        EXPECT_LE(outer.X, bounds.X) << c.what;
        EXPECT_LE(outer.Y, bounds.Y) << c.what;
        EXPECT_GE(outer.X + outer.Width, bounds.X + bounds.Width) << c.what;
        EXPECT_GE(outer.Y + outer.Height, bounds.Y + bounds.Height) << c.what;
        // Once measured, the bounds themselves.
        EXPECT_EQ(fresh->GetBounds(false), bounds) << c.what;
        EXPECT_EQ(fresh->GetOuterBounds(), bounds) << c.what;
    }
}

TEST(RoomItem, AWideOpeningWidensTheStrokeByThreeTenthsOfTheWall)
{
    // Wall 15 with its outline: 17.25; a shown outer stroke of 6 comes on
    // top. A narrow opening adds nothing, a wide one 0.3 of the wall, and
    // only once however many there are.
    struct Case {
        const char* what;
        std::vector<DoorDepth> openings;
        double width;
    };
    // The factor is written as a float widened to double because 0.3f differs from 0.3 by about
    // 1.2e-8. Times 17.25 that is about 2e-7, far more than the 1e-9 allowed below. The share is
    // taken from 17.25, the wall with its outline, and not from the outer stroke: 17.25 + 5.175 +
    // 6 is about 28.425.
    const double wide = 17.25 + double(0.3f) * 17.25 + 6;
    const Case cases[] = {
        {"no opening", {}, 23.25},
        {"a narrow one", {DoorDepth::Narrow}, 23.25},
        {"a wide one", {DoorDepth::Wide}, wide},
        {"a narrow and two wide", {DoorDepth::Narrow, DoorDepth::Wide, DoorDepth::Wide}, wide},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto room = MakeRoom(100, 100, 300, 300);
        CRoomProperties record = RoomRecord(*room);
        CShadowProp outer = record.GetOuterStroke();
        outer.SetShow(true);
        outer.SetSize(6);
        record.SetOuterStroke(outer);
        ASSERT_TRUE(room->ApplyProperties(&record));
        // The openings sit on the top edge, y = 100, at x = 140, 190 and 240, all well inside the
        // side that runs from 100 to 400.
        float x = 140;
        for (DoorDepth depth : c.openings) {
            CDoorWinItem opening;
            CDoorWinProperties door = opening.CopyProperties();
            door.SetDoorDepth(depth);
            opening.ApplyProperties(&door);
            opening.SetPosition(PointF(x, 100));
            x += 50;
            RectF dirty(0, 0, 0, 0);
            ASSERT_NE(room->AddDoorWinChild(opening, CViewContext(), &dirty), nullptr);
        }
        EXPECT_NEAR(room->GetStrokeWidth(), c.width, 1e-9);
    }
}

TEST(RoomItem, ChildListsTakeTheTwelveTypesInTheirOrders)
{
    auto room = MakeRoom(0, 0, 200, 200);
    RectF dirty;
    CRoadItem road;
    road.GetPath()->AddLine(10, 10, 50, 50);
    // A type the room does not hold is refused with null, and asking for its list gives null too
    // rather than an empty list. Code that takes a list by type has to check for this before using
    // it.
    EXPECT_EQ(room->AddChild(road, CViewContext(), dirty, 0), nullptr);
    EXPECT_EQ(room->GetChildrenOfType(static_cast<int>(ItemType::Road)), nullptr);
    EXPECT_EQ(room->GetChildrenOfType(static_cast<int>(ItemType::Landmass)), nullptr);

    CPoolItem pool;
    pool.GetPath()->AddRectangle(RectF(20, 20, 30, 30));
    CItem* added = room->AddChild(pool, CViewContext(), dirty, 0);
    ASSERT_NE(added, nullptr);
    ASSERT_EQ(List(*room, ItemType::Pool).size(), 1u);
    EXPECT_EQ(List(*room, ItemType::Pool)[0], added);

    AddTo<CLabelItem>(*room, 30, 30);
    AddTo<CStructureItem>(*room, 40, 40);
    AddTo<CLightSourceItem>(*room, 50, 50);
    AddTo<CZoneItem>(*room, 60, 60);
    AddTo<CLinkItem>(*room, 70, 70);
    // The children were added as pool, label, structure, light, zone and link. The expected
    // sequence differs from that because the lists are walked in a fixed order, lights first and
    // links last.
    const std::vector<int> expected = {int(ItemType::LightSource), int(ItemType::Zone), int(ItemType::Pool),
                                       int(ItemType::Structure), int(ItemType::Label), int(ItemType::Link)};
    EXPECT_EQ(TypesOf(*room), expected);

    // Links are never copied with a selection.
    for (ItemType type : {ItemType::Link, ItemType::Label})
        List(*room, type)[0]->SetSelected(true, PointF(0, 0), CViewContext());
    // Both the link and the label are selected, yet one copy comes back. The copies belong to the
    // caller, which is why the test deletes the label's copy itself.
    std::vector<CItem*> copies;
    room->CloneSelectedChildren(copies);
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(copies[0]->GetType(), int(ItemType::Label));
    EXPECT_NE(copies[0], List(*room, ItemType::Label)[0]);
    delete copies[0];

    // A clone holds copies of the same children in the same order.
    std::unique_ptr<CItem> clone(room->Clone());
    EXPECT_EQ(TypesOf(static_cast<CRoomItem&>(*clone)), expected);
}

TEST(RoomItem, TheFreehandPenAddsOneCurveEveryThirdPointFromTheFourth)
{
    CRoomItem room;
    CRoomToolSettings tool;
    tool.PenType = CToolSettings::kPenFreehand;
    tool.DrawShape = CToolSettings::kDrawShapePen;
    room.ApplyToolSettings(tool);
    room.AddDrawingPoint(PointF(0, 0));
    EXPECT_EQ(room.GetPath()->GetPointCount(), 0) << "the first click is the position only";
    room.AddDrawingPoint(PointF(10, 0));
    room.AddDrawingPoint(PointF(20, 10));
    room.AddDrawingPoint(PointF(30, 0));
    EXPECT_EQ(room.GetPath()->GetPointCount(), 0);
    // The curve waits for this click because its end depends on it. With the first click left out
    // as the position, (10, 0) and (20, 10) become the control points and the end is halfway from
    // (20, 10) to (40, 20), which is (30, 15). The click at (30, 0) is not a point of the path.
    room.AddDrawingPoint(PointF(40, 20));
    std::vector<PointF> points = PointsOf(room.GetPath());
    ASSERT_EQ(points.size(), 4u);
    EXPECT_EQ(points[1].X, 10);
    EXPECT_EQ(points[2].X, 20);
    // The end lies midway between the second and the fourth clicks.
    EXPECT_FLOAT_EQ(points[3].X, 30);
    EXPECT_FLOAT_EQ(points[3].Y, 15);
    // Many more clicks keep adding a curve per three points.
    for (int i = 0; i < 30; ++i)
        room.AddDrawingPoint(PointF(50.0f + 10 * i, float(i % 2) * 10));
    // The thirty clicks make ten curves. Each adds three points and not four, as it starts on the
    // end of the curve before it, so the path goes from 4 points to 34.
    EXPECT_EQ(room.GetPath()->GetPointCount(), 4 + 3 * 10);
    // A click on the last point adds nothing.
    const int before = room.GetPath()->GetPointCount();
    PointF last;
    room.GetPath()->GetLastPoint(&last);
    room.AddDrawingPoint(PointF(last.X + 0.25f, last.Y));
    EXPECT_EQ(room.GetPath()->GetPointCount(), before);
}

TEST(RoomItem, CommittingClosesTheLineOutlineAndKeepsADraggedRectangle)
{
    Gdiplus::Bitmap* cache = nullptr;
    Gdiplus::Bitmap* composite = nullptr;
    {
        CRoomItem room;  // the line pen
        room.AddDrawingPoint(PointF(10, 10));
        room.AddDrawingPoint(PointF(110, 10));
        room.AddDrawingPoint(PointF(110, 90));
        CCreationContext context;
        // The slots are variables outside this block, so the bitmaps outlive the room that draws
        // into them. They are deleted at the end of the test, once the room is gone.
        context.cacheSlot = &cache;
        context.secondSlot = &composite;
        room.CompleteCreation(context);
        const std::vector<PointF> points = PointsOf(room.GetPath());
        // Three clicks give four points: closing the outline adds a line back to the first one at
        // (10, 10).
        ASSERT_EQ(points.size(), 4u);
        EXPECT_EQ(points.back().X, 10);
        EXPECT_EQ(points.back().Y, 10);
        EXPECT_NE(room.GetId(), 0);
        EXPECT_NE(cache, nullptr) << "the render cache is drawn";
        EXPECT_NE(composite, nullptr) << "and the composite";
        EXPECT_TRUE(room.GetSelectionBox().IsValid());
    }
    {
        // Ending on the first point adds no closing line.
        CRoomItem room;
        for (PointF p : {PointF(10, 10), PointF(110, 10), PointF(110, 90), PointF(10.25f, 10)})
            room.AddDrawingPoint(p);
        // The fourth click is 0.25 from the first, near enough to count as the same point. The
        // outline is taken as closed already, so the path keeps its four points instead of gaining
        // a fifth.
        room.CompleteCreation(CCreationContext());
        EXPECT_EQ(room.GetPath()->GetPointCount(), 4);
    }
    {
        CRoomItem room;
        // Applying default tool settings selects the dragged rectangle, while the rooms above,
        // which never receive settings, draw with the line pen. The drag runs from (20, 30) to
        // (120, 80), hence a width of 100 and a height of 50.
        room.ApplyToolSettings(CRoomToolSettings());
        room.AddDrawingPoint(PointF(20, 30));
        room.BeginStroke(PointF(120, 80));
        room.CompleteCreation(CCreationContext());
        RectF r;
        room.GetPath()->GetBounds(&r);
        EXPECT_EQ(r.X, 20);
        EXPECT_EQ(r.Width, 100);
        EXPECT_EQ(r.Height, 50);
    }
    delete cache;
    delete composite;
}

TEST(RoomItem, WallPathsBoundTheFloorAndFollowAMove)
{
    auto room = MakeRoom(100, 100, 200, 200);
    GraphicsPath floor;
    room->AppendWallPath(&floor, WALL_PATH_FLOOR_SIDE);
    RectF f;
    floor.GetBounds(&f);
    EXPECT_NEAR(f.X, 108, 0.5);  // half of a 16 wide band inside
    EXPECT_NEAR(f.Width, 184, 1.0);
    GraphicsPath far;
    room->AppendWallPath(&far, WALL_PATH_FAR_SIDE);
    far.GetBounds(&f);
    EXPECT_NEAR(f.X, 92, 0.5);
    EXPECT_TRUE(room->HitWallBand(CViewContext(), PointF(100, 200)));
    EXPECT_FALSE(room->HitWallBand(CViewContext(), PointF(200, 200)));

    Gdiplus::Matrix move;
    move.Translate(50, 0);
    // The wall paths have already been asked for at this point, so the move has to carry them
    // along or have them made again. The left edge goes from x = 100 to x = 150, and the old place
    // then lies outside the band.
    room->Transform(move, false);
    EXPECT_TRUE(room->HitWallBand(CViewContext(), PointF(150, 200)));
    EXPECT_FALSE(room->HitWallBand(CViewContext(), PointF(100, 200)));
}

TEST(RoomItem, AWallTooThinForABandLeavesTheFloorWhole)
{
    auto room = MakeRoom(0, 0, 100, 100);
    CRoomProperties record = RoomRecord(*room);
    qlmtest::MakeWallThinnest(record);
    ASSERT_TRUE(room->ApplyProperties(&record));
    GraphicsPath floor;
    room->AppendWallPath(&floor, WALL_PATH_FLOOR_SIDE);
    // The inner edge of the wall must not vanish along with the band. The path has to hold points,
    // and its area has to include the middle of the room.
    ASSERT_GT(floor.GetPointCount(), 0);
    EXPECT_TRUE(floor.IsVisible(PointF(50, 50)));
}

// A room with two children, its record changed.
std::unique_ptr<CRoomItem> FurnishedRoom()
{
    auto room = MakeRoom(10, 20, 150, 120);
    CRoomProperties record = RoomRecord(*room);
    record.SetMergeWalls(true);
    CSolidFillProp fill = record.GetFloorFill();
    fill.SetColor(0xFF336699);
    record.SetFloorFill(fill);
    room->ApplyProperties(&record);
    // The fixed ids make two rooms from this function match child by child, which restoring a
    // snapshot into a second room depends on. The five children are of different types, so a list
    // read in another's place shows up in TypesOf.
    AddTo<CZoneItem>(*room, 30, 30)->SetId(71);
    AddTo<CPoolItem>(*room, 40, 40)->SetId(72);
    AddTo<CLabelItem>(*room, 50, 50)->SetId(73);
    AddTo<CLightSourceItem>(*room, 60, 60)->SetId(74);
    AddTo<CStructureItem>(*room, 70, 70)->SetId(75);
    room->SetId(70);
    return room;
}

// Points and record are compared for exact equality, so a format may not round them. Of the
// children only the types and their order are compared, not their ids or contents.
void ExpectSameRoom(CRoomItem& read, CRoomItem& written)
{
    EXPECT_EQ(PointsOf(read.GetPath()), PointsOf(written.GetPath()));
    EXPECT_EQ(PointsOf(read.GetBasePath()), PointsOf(written.GetBasePath()));
    EXPECT_TRUE(RoomRecord(read) == RoomRecord(written));
    EXPECT_EQ(TypesOf(read), TypesOf(written));
}

TEST(RoomItem, FilesAndSnapshotsRoundTripPathsRecordAndChildren)
{
    auto written = FurnishedRoom();
    // The same Serialize writes and reads, depending on the archive it is given. The last argument
    // is false for files and true for the undo snapshot further down.
    const std::string xml = WriteXml([&](CMapArchive& ar) { written->Serialize(ar, 0, CMapArchive::kFormatMinor, false); });
    CRoomItem fromXml;
    ASSERT_TRUE(ReadXml(xml, [&](CMapArchive& ar) { fromXml.Serialize(ar, 0, CMapArchive::kFormatMinor, false); }));
    ExpectSameRoom(fromXml, *written);

    const std::string binary = WriteBinary([&](CMapArchive& ar) { written->Serialize(ar, 0, CMapArchive::kFormatMinor, false); });
    CRoomItem fromBinary;
    ASSERT_TRUE(ReadBinary(binary, 0, CMapArchive::kFormatMinor, [&](CMapArchive& ar) { fromBinary.Serialize(ar, 0, CMapArchive::kFormatMinor, false); }));
    ExpectSameRoom(fromBinary, *written);

    // A snapshot keeps the children whose ids match, in place, and takes
    // the wall paths along.
    GraphicsPath band;
    written->AppendWallPath(&band, WALL_PATH_BOTH);
    const std::string snapshot = WriteBinary([&](CMapArchive& ar) { written->Serialize(ar, 0, CMapArchive::kFormatMinor, true); });
    auto target = FurnishedRoom();
    CItem* keptPool = List(*target, ItemType::Pool)[0];
    ASSERT_TRUE(qlmtest::ReadUndoSnapshot(
        snapshot, [&](CMapArchive& ar) { target->Serialize(ar, 0, CMapArchive::kFormatMinor, true); }));
    ExpectSameRoom(*target, *written);
    // The pool is the same object as before the restore, not an equal copy, so a pointer to a
    // child taken earlier still holds after an undo.
    EXPECT_EQ(List(*target, ItemType::Pool)[0], keptPool);
    EXPECT_EQ(target->GetId(), 70);
}

TEST(RoomItem, TheStoredListOrderEndsWithTheLights)
{
    // After the record, eleven counts and then the lights' count.
    CRoomItem empty;
    const std::vector<std::string> values =
        qlmtest::XmlValues(WriteXml([&](CMapArchive& ar) { empty.Serialize(ar, 0, CMapArchive::kFormatMinor, false); }));
    int counts = 0;
    bool afterRecord = false;
    for (const std::string& v : values) {
        // The flag skips any child count that comes before the room's record. Comparing rfind at
        // position 0 tests for a prefix. The room is empty, so what follows is one count per list,
        // written even when the list has nothing in it: eleven and the lights' one make 12.
        afterRecord |= v.rfind("ClosedArea/ClosedAreaProp/", 0) == 0;
        if (afterRecord && v.rfind("ClosedArea/Children=", 0) == 0)
            ++counts;
    }
    EXPECT_EQ(counts, 12);

    // Structures are stored before zones, unlike their member order.
    auto written = FurnishedRoom();
    const std::string xml = WriteXml([&](CMapArchive& ar) { written->Serialize(ar, 0, CMapArchive::kFormatMinor, false); });
    EXPECT_LT(xml.find("<Structure"), xml.find("<Zone"));
    EXPECT_LT(xml.find("<Zone"), xml.find("<LightSource"));

    CRoomItem current;
    ASSERT_TRUE(ReadXml(xml, [&](CMapArchive& ar) { current.Serialize(ar, 0, CMapArchive::kFormatMinor, false); }));
    // The lights are read last, so finding exactly one here also shows that the lists before it
    // were read in the order they were written.
    EXPECT_EQ(List(current, ItemType::LightSource).size(), 1u);
}

}  // namespace
