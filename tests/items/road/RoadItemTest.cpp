// The road item: widths per branch, its record with UniformSize, bounds,
// drawing points, branch hits and removal, applying records, and the
// archive keeping one width per branch.
#include "items/road/RoadItem.h"
#include "items/base/StandInItem.h"
#include "items/line/LineProperties.h"
#include "items/road/RoadTestItems.h"
#include "support/RecordArchive.h"

#include <gtest/gtest.h>

#include <memory>

using Gdiplus::PointF;
using Gdiplus::RectF;
using qlmtest::MakeRoad;
using qlmtest::RoadRecord;
using qlmtest::SelectBranchAt;

namespace {

// Two branches meeting at (100, 50), widths 20 and 30.
std::unique_ptr<CRoadItem> Fork()
{
    // The order of the list fixes the branch indices: 0 is the level branch of width 20, 1 the one
    // running down with width 30. Widths such as {20, 30} in the tests below follow that order.
    return MakeRoad({{{PointF(0, 50), PointF(100, 50)}, 20}, {{PointF(100, 50), PointF(100, 150)}, 30}});
}

void SetOutlineSize(CRoadItem& road, int size, bool show)
{
    // A copy is edited and set back; changing the local alone would leave the record as it was.
    COutlineProp outline = RoadRecord(road).GetOutline();
    outline.SetSize(size);
    outline.SetShow(show);
    RoadRecord(road).SetOutline(outline);
}

// A road as the map holds it: with its cache cell.
struct MapRoad {
    // The item is given the address of the cell, so the struct must stay where it is. The
    // unique_ptr member rules out copying and the declared destructor suppresses moving. The body
    // runs once both members are initialised, so the cell is already null when its address is
    // handed over.
    explicit MapRoad(std::unique_ptr<CRoadItem> item) : road(std::move(item)) { road->AttachRenderCache(&cell); }
    ~MapRoad()
    {
        // The item goes first because it was given the address of the cell; only then is the
        // bitmap freed. Deleting a null cell does nothing, which covers a road that never filled
        // it.
        road.reset();
        delete cell;
    }
    std::unique_ptr<CRoadItem> road;
    Gdiplus::Bitmap* cell = nullptr;
};

TEST(RoadItem, StrokeWidthAndBoundsTakeTheWidestBranchAndTheOutline)
{
    auto fork = Fork();
    for (bool shown : {false, true}) {
        SetOutlineSize(*fork, 4, shown);
        // The widest branch and the outline size add up, 30 + 4 = 34, and a hidden outline counts
        // like a shown one.
        EXPECT_DOUBLE_EQ(fork->GetStrokeWidth(), 34) << shown;
    }
    auto single = MakeRoad({{{PointF(0.5f, 50), PointF(100.5f, 50)}, 20}});
    SetOutlineSize(*single, 4, false);
    // The numbers leave 22 on each side of the line: 50 - 22 = 28 for the top and 2 * 22 = 44 for
    // the height. Across, 0.5 - 22 = -21.5 and 100.5 + 22 = 122.5 are expected at -21 and 123,
    // hence the width of 144. The hidden outline still has its share in this.
    const RectF b = single->GetBounds(false);
    EXPECT_FLOAT_EQ(b.X, -21);
    EXPECT_FLOAT_EQ(b.Y, 28);
    EXPECT_FLOAT_EQ(b.Width, 144);
    EXPECT_FLOAT_EQ(b.Height, 44);
}

TEST(RoadItem, TheRecordTellsWhetherTheWidthIsCommon)
{
    auto road = MakeRoad({{{PointF(0, 0), PointF(50, 0)}, 20}, {{PointF(0, 10), PointF(50, 10)}, 20}});
    // A record size that matches neither branch shows that the flag comes from comparing the
    // branch widths, 20 and 20, not from the record's own Size.
    RoadRecord(*road).SetSize(7);
    const CRoadProperties copy = road->CopyProperties();
    EXPECT_TRUE(copy.GetUniformSize());

    auto fork = Fork();
    EXPECT_FALSE(static_cast<CRoadProperties*>(fork->GetProperties())->GetUniformSize());
    // The point lies on the second branch, 70 below the joint and so well clear of the first one.
    SelectBranchAt(*fork, PointF(100, 120));
    ASSERT_EQ(fork->GetCurrentSubpath(), 1);
    // With a branch selected the copy speaks for that branch alone: its width of 30 counts as
    // common, although the whole road has two widths.
    const CRoadProperties current = fork->CopyProperties();
    EXPECT_TRUE(current.GetUniformSize());
    EXPECT_EQ(current.GetSize(), 30);

    // One branch: the copy reports its width.
    auto single = MakeRoad({{{PointF(0, 0), PointF(50, 0)}, 12}});
    EXPECT_EQ(single->CopyProperties().GetSize(), 12);
    EXPECT_EQ(RoadRecord(*single).GetSize(), 4) << "the item's own record is left alone";
}

TEST(RoadItem, AFractalPenWithAutoSegmentCutsTheFirstSegmentIntoHundreds)
{
    // A length of 250 gives 3 segments and so 4 points; a length of exactly 100 stays one segment
    // with 2 points.
    for (const auto& [length, steps] : {std::pair{250.0f, 3u}, std::pair{100.0f, 1u}}) {
        CRoadItem road;
        CRoadToolSettings tool;
        tool.PenType = CToolSettings::kPenFractal;
        tool.AutoSegment = true;
        // The settings are applied before the points, so that they are in force when the second
        // point closes the first segment.
        road.ApplyToolSettings(tool);
        road.AddDrawingPoint(PointF(10, 10));
        road.AddDrawingPoint(PointF(10 + length, 10));
        ASSERT_EQ(road.GetStrokePoints().size(), steps + 1) << length;
        // Cutting must not move the end: the last point is still the one that was added.
        EXPECT_FLOAT_EQ(road.GetStrokePoints().back().X, 10 + length);
    }
}

TEST(RoadItem, BranchHitsAndRemovalKeepOneWidthPerBranch)
{
    auto single = MakeRoad({{{PointF(0, 50), PointF(100, 50)}, 20}});
    // A road of one branch reports no index even for a point right on its line.
    EXPECT_EQ(single->HitSubpath(PointF(50, 50)), -1);

    auto road = MakeRoad({{{PointF(0, 0), PointF(100, 0)}, 10},
                          {{PointF(0, 100), PointF(100, 100)}, 20},
                          {{PointF(0, 200), PointF(100, 200)}, 30}});
    // The point is 12 from the line of branch 1, just outside the body, which reaches 10 to each
    // side. The next one is 60 from branch 1 and 40 from branch 2, too far from both.
    EXPECT_EQ(road->HitSubpath(PointF(50, 112)), 1) << "within its width + 5";
    EXPECT_EQ(road->HitSubpath(PointF(50, 160)), -1);
    SelectBranchAt(*road, PointF(50, 100));
    ASSERT_EQ(road->GetCurrentSubpath(), 1);
    road->RemoveCurrentBranch();
    // The width leaves the list together with its figure in the path and in the base path. If one
    // of the three fell behind, the later branches would be paired with a wrong width.
    EXPECT_EQ(road->GetBranchSizes(), (std::vector<int>{10, 30}));
    EXPECT_EQ(Gdiplus::GraphicsPathIterator(road->GetPath()).GetSubpathCount(), 2);
    EXPECT_EQ(Gdiplus::GraphicsPathIterator(road->GetBasePath()).GetSubpathCount(), 2);
    EXPECT_EQ(road->GetCurrentSubpath(), -1);

    // A list that came short gets the record's width for the figure without
    // one.
    auto shortList = MakeRoad({{{PointF(0, 0), PointF(100, 0)}, 10},
                               {{PointF(0, 100), PointF(100, 100)}, 20},
                               {{PointF(0, 200), PointF(100, 200)}, 30}});
    // Two widths for three figures: the third figure is taken to have the record's Size of 4, so
    // removing branch 0 drops the 10 and leaves {20, 4}.
    shortList->SetBranchSizes({10, 20});
    SelectBranchAt(*shortList, PointF(50, 0));
    ASSERT_EQ(shortList->GetCurrentSubpath(), 0);
    shortList->RemoveCurrentBranch();
    EXPECT_EQ(shortList->GetBranchSizes(), (std::vector<int>{20, 4}));
}

TEST(RoadItem, TheBranchOutlinesFollowAMoveAndTestContainment)
{
    MapRoad map(Fork());
    CRoadItem& road = *map.road;
    // Distances from the centre lines: 8 is within the half width of 10, 14 is not, and 13 is
    // within the second branch's half width of 15.
    EXPECT_TRUE(road.ContainsPoint(PointF(50, 58)));
    EXPECT_FALSE(road.ContainsPoint(PointF(50, 64))) << "the first branch is 20 wide";
    EXPECT_TRUE(road.ContainsPoint(PointF(113, 120))) << "the second is 30";
    Gdiplus::Matrix move;
    move.Translate(0, 100);
    // Containment has already been asked once at this point, so anything kept from those calls has
    // to be renewed by the move. Afterwards the first line lies at y = 150, and 158 is again 8
    // away from it.
    road.Transform(move, false);
    EXPECT_FALSE(road.ContainsPoint(PointF(50, 58)));
    EXPECT_TRUE(road.ContainsPoint(PointF(50, 158)));
}

TEST(RoadItem, RecordsOfOtherTypesAndLocksAreRefused)
{
    MapRoad map(Fork());
    CRoadItem& road = *map.road;
    const CStandInProperties railroad(ItemType::Railroad);
    EXPECT_FALSE(road.ApplyProperties(&railroad));
    CRoadProperties same = RoadRecord(road);
    // A record equal to the item's own changes nothing, and the result says so.
    EXPECT_FALSE(road.ApplyProperties(&same));
    CRoadProperties wider = same;
    wider.SetSize(44);
    road.SetSelected(true, PointF(50, 50), CViewContext());
    road.SetLockedProperties(true);
    // Without a lock in force, the refusal below would not be put down to it.
    ASSERT_TRUE(road.IsLockedProperties());
    EXPECT_FALSE(road.ApplyProperties(&wider));
    EXPECT_EQ(road.GetBranchSizes(), (std::vector<int>{20, 30}));

    // A line record goes through the lock and keeps the branch widths.
    CLineProperties line;
    // The values land in different places of the road record: Size in its own Size, colour,
    // opacity and outline style in the solid fill.
    line.SetSize(12);
    line.SetColor(0xFFFF0000);
    line.SetOpacity(50);
    line.SetOutlineStyle(1);
    EXPECT_TRUE(road.ApplyProperties(&line));
    EXPECT_TRUE(road.ApplyProperties(&line)) << "even when nothing changes";
    const CRoadProperties& own = RoadRecord(road);
    EXPECT_EQ(own.GetSize(), 12);
    EXPECT_EQ(own.GetSolidFill().GetColor(), 0xFFFF0000u);
    EXPECT_EQ(own.GetSolidFill().GetOpacity(), 50);
    EXPECT_EQ(own.GetSolidFill().GetStyle(), 1);
    // The record's Size is now 12, yet the branches keep 20 and 30. Only a road record carries its
    // size onto the widths.
    EXPECT_EQ(road.GetBranchSizes(), (std::vector<int>{20, 30}));
}

TEST(RoadItem, ARoadRecordCarriesItsSizeOntoTheWidths)
{
    // The field current is the branch selected before applying, or -1 for none; sizeValid tells
    // whether the record arrives with its Size bit set.
    struct Case {
        const char* name;
        std::vector<int> widths;
        int current;
        bool sizeValid;
        std::vector<int> expected;
    };
    const Case cases[] = {
        {"one branch", {20}, -1, true, {30}},
        {"several, Size not carried", {20, 30}, -1, false, {20, 30}},
        {"several, Size carried", {20, 30}, -1, true, {25, 25}},
        {"the current branch", {20, 30}, 0, true, {25, 30}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The widths only choose between the two roads here; they repeat what those roads are
        // built with.
        MapRoad map(c.widths.size() == 1 ? MakeRoad({{{PointF(0.5f, 50), PointF(100.5f, 50)}, 20}}) : Fork());
        CRoadItem& road = *map.road;
        if (c.current == 0)
            SelectBranchAt(road, PointF(50, 50));
        ASSERT_EQ(road.GetCurrentSubpath(), c.current);
        const RectF before = road.GetBounds(false);
        CRoadProperties record = RoadRecord(road);
        // The size differs from each starting width, 20 or 30, so a branch that takes it is told
        // apart from one that was left alone.
        record.SetSize(c.widths.size() == 1 ? 30 : 25);
        if (!c.sizeValid)
            record.ExcludeSize();
        EXPECT_TRUE(road.ApplyProperties(&record));
        EXPECT_EQ(road.GetBranchSizes(), c.expected);
        // The item's record does not take over a cleared Size bit, unlike plain assignment between
        // two records, where the target ends up with the mask of the source.
        EXPECT_EQ(RoadRecord(road).GetValidMask(), CRoadProperties().GetValidMask()) << "all valid again";
        if (c.widths.size() == 1) {
            const RectF after = road.GetBounds(false);
            // Going from 20 to 30 widens the bounds by 10 on each side.
            EXPECT_FLOAT_EQ(after.Height, before.Height + 20) << "the bounds follow the width";
        }
    }
}

TEST(RoadItem, TheArchiveKeepsOneWidthPerBranch)
{
    struct Case {
        const char* name;
        std::vector<int> stored;
        std::vector<int> read;
    };
    // Fork has two figures, and reading settles on that number: a third width is dropped, and a
    // missing one becomes 4, the record's Size.
    const Case cases[] = {
        {"as drawn", {20, 30}, {20, 30}},
        {"a surplus width", {20, 30, 40}, {20, 30}},
        {"a missing width", {20}, {20, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto road = Fork();
        // The list is set without regard to the number of figures, which is how a mismatch gets
        // into the archive.
        road->SetBranchSizes(c.stored);
        RoadRecord(*road).SetName(CNameProp());
        const std::string xml = qlmtest::WriteXml([&](CMapArchive& ar) { road->Serialize(ar, 0, 26, false); });
        const std::string binary =
            qlmtest::WriteBinary([&](CMapArchive& ar) { road->Serialize(ar, 0, 26, false); });
        for (int form = 0; form < 2; ++form) {
            SCOPED_TRACE(form == 0 ? "XML" : "binary");
            // A new item for each form, so that nothing read from the XML can make the binary pass
            // look right.
            CRoadItem read;
            ASSERT_TRUE(form == 0 ? qlmtest::ReadXml(xml, [&](CMapArchive& ar) { read.Serialize(ar, 0, 26, false); })
                                  : qlmtest::ReadBinary(binary, 0, 26, [&](CMapArchive& ar) {
                                        read.Serialize(ar, 0, 26, false);
                                    }));
            EXPECT_EQ(read.GetBranchSizes(), c.read);
            EXPECT_EQ(read.GetPath()->GetPoints(), road->GetPath()->GetPoints());
            EXPECT_EQ(read.GetBasePath()->GetPoints(), road->GetBasePath()->GetPoints());
            // UniformSize is not stored.
            CRoadProperties readRecord = RoadRecord(read);
            CRoadProperties storedRecord = RoadRecord(*road);
            // The flag is made alike on copies of both records, so it cannot decide the comparison
            // and the items' own records stay untouched.
            readRecord.SetUniformSize(false);
            storedRecord.SetUniformSize(false);
            EXPECT_TRUE(readRecord == storedRecord);
        }
    }
}

}  // namespace
