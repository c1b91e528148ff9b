// The bridge item: its branch widths from the first click to the commit, the
// points the line pen takes, the record it hands out and takes, its bounds,
// hits and branch picking at each branch's own width, joining a second
// bridge, and its element in both file forms and in files before format
// 0.27.
#include "items/bridge/BridgeItem.h"
#include "items/road/RoadTestItems.h"

#include "support/OlderChildren.h"
#include "support/RecordArchive.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using Gdiplus::PointF;
using Gdiplus::RectF;
using qlmtest::RoadBranch;
using qlmtest::SetBranchLines;

namespace {

// GetProperties hands back a base pointer and the cast down is unchecked; it holds because the
// parameter is a CBridgeItem. The reference is to the bridge's live record, so a setter called on
// it bypasses ApplyProperties.
CBridgeProperties& Record(CBridgeItem& bridge)
{
    return *static_cast<CBridgeProperties*>(bridge.GetProperties());
}

// The widths are gathered in the order of the branches, so that width i belongs to figure i of the
// path. Branches given as 10 and 20 read back from GetBranchSizes as {10, 20}.
std::unique_ptr<CBridgeItem> MakeBridge(std::initializer_list<RoadBranch> branches)
{
    auto bridge = std::make_unique<CBridgeItem>();
    SetBranchLines(*bridge, branches);
    std::vector<int> widths;
    for (const RoadBranch& b : branches)
        widths.push_back(b.width);
    bridge->SetBranchSizes(widths);
    return bridge;
}

// Counts the figures in the path itself, independently of the list of widths, so a test can check
// that the two stay in step.
int Figures(CItem& item)
{
    return Gdiplus::GraphicsPathIterator(item.GetPath()).GetSubpathCount();
}

TEST(BridgeItem, ItsWidthsFollowTheBranchesFromTheFirstClickToTheCommit)
{
    CBridgeItem bridge;
    // A bridge without a single point already has one width, the default Size of 50, ready for the
    // first branch.
    EXPECT_EQ(bridge.GetBranchSizes(), std::vector<int>{50});
    EXPECT_TRUE(bridge.GetSelectionBox().CornersOnly);
    bridge.AddDrawingPoint(PointF(0, 0));
    bridge.AddDrawingPoint(PointF(100, 0));
    // The new branch gets its width as soon as it is started, before it has a point of its own,
    // which makes two entries of 50.
    bridge.StartFigure();
    EXPECT_EQ(bridge.GetBranchSizes(), (std::vector<int>{50, 50}));
    // The branch started but never drawn goes with the commit.
    Gdiplus::Bitmap* cell = nullptr;
    // The commit puts the finished picture into the slot the context points at. Here that is a
    // local pointer, so the test has to delete the bitmap itself.
    CCreationContext context;
    context.cacheSlot = &cell;
    bridge.CompleteCreation(context);
    EXPECT_EQ(bridge.GetBranchSizes(), std::vector<int>{50});
    EXPECT_EQ(Figures(bridge), 1);
    EXPECT_NE(cell, nullptr) << "its picture is made";
    // The point lies on the deck's centre line, yet both of these calls answer false. HitTest,
    // used further down, is the one that answers from the deck.
    EXPECT_FALSE(bridge.HitItem(PointF(50, 0), 0, nullptr));
    int part = 0;
    EXPECT_FALSE(bridge.HitItemPart(PointF(50, 0), PointF(50, 0), 0, part));
    std::unique_ptr<CItem> copy(bridge.Clone());
    EXPECT_TRUE(copy->GetSelectionBox().CornersOnly);
    EXPECT_EQ(copy->GetBranchSizes(), std::vector<int>{50});
    // Both the bridge and its clone let go of the slots before the bitmap is deleted, so neither
    // is left pointing at a dead picture or at the local variable.
    bridge.SetCacheSlots(nullptr, nullptr);
    copy->SetCacheSlots(nullptr, nullptr);
    delete cell;

    // A reset empties the path but leaves one width, the same state as a new bridge, so that
    // drawing can begin again.
    bridge.ResetDrawing();
    EXPECT_EQ(bridge.GetPath()->GetPointCount(), 0);
    EXPECT_EQ(bridge.GetBranchSizes(), std::vector<int>{50});
}

TEST(BridgeItem, TheLinePenTakesNoRepeatAndNoTurnBackBySixtyDegreesOrMore)
{
    struct Case {
        const char* name;
        PointF third;
        bool taken;
    };
    // The first stretch runs from (0, 0) to (100, 0), so each turn is measured at (100, 0). Going
    // on to (50, 86.6) leaves 60 degrees between the two stretches and is refused; (82.6, 98.5)
    // leaves 80 and is taken. The repeat lies 0.4 and 0.3 away, a distance of 0.5.
    const Case cases[] = {
        {"a repeat within half a unit", PointF(100.4f, 0.3f), false},
        {"straight back", PointF(10, 0), false},
        {"back by 30 degrees", PointF(100 - 86.6f, 50), false},
        {"a right angle", PointF(100, 100), true},
        {"a turn of 120 degrees from straight", PointF(50, 86.6f), false},
        {"a turn of 100 degrees from straight", PointF(100 - 17.4f, 98.5f), true},
        {"straight on", PointF(200, 0), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CBridgeItem bridge;
        // The refusals below are those of the line pen, so a different default pen ends the test
        // here.
        ASSERT_EQ(bridge.GetToolSettings()->PenType, CToolSettings::kPenLine);
        bridge.AddDrawingPoint(PointF(0, 0));
        bridge.AddDrawingPoint(PointF(100, 0));
        bridge.AddDrawingPoint(c.third);
        EXPECT_EQ(bridge.GetPath()->GetPointCount(), c.taken ? 3 : 2);
        EXPECT_EQ(bridge.GetBasePath()->GetPointCount(), c.taken ? 3 : 2) << "neither path takes it";
    }
    // A branch started at the end may turn back.
    CBridgeItem branched;
    branched.AddDrawingPoint(PointF(0, 0));
    branched.AddDrawingPoint(PointF(100, 0));
    branched.StartFigure();
    // This runs back almost along the first branch, about 177 degrees from straight on, and within
    // one branch it would be refused. The path then has four points because the new figure repeats
    // (100, 0) as its own start.
    branched.AddDrawingPoint(PointF(10, 5));
    EXPECT_EQ(Figures(branched), 2);
    EXPECT_EQ(branched.GetPath()->GetPointCount(), 4);
}

TEST(BridgeItem, ItsRecordTellsWhetherTheBranchesShareOneWidthAndCarriesSizeOntoThem)
{
    auto bridge = MakeBridge({{{PointF(0, 0), PointF(200, 0)}, 10}, {{PointF(300, 0), PointF(300, 200)}, 20}});
    Gdiplus::Bitmap* cell = nullptr;
    bridge->AttachRenderCache(&cell);
    // With no current branch the record speaks for the whole bridge, and widths of 10 and 20 are
    // not uniform.
    EXPECT_FALSE(Record(*bridge).GetUniformSize());
    EXPECT_FALSE(bridge->CopyProperties().GetUniformSize());
    // The point is halfway along the second branch. Once that branch is current, the record
    // describes it alone, so the flag turns true and Size becomes 20.
    qlmtest::SelectBranchAt(*bridge, PointF(300, 100));
    ASSERT_EQ(bridge->GetCurrentSubpath(), 1);
    EXPECT_TRUE(Record(*bridge).GetUniformSize());
    EXPECT_EQ(Record(*bridge).GetSize(), 20);
    EXPECT_EQ(bridge->CopyProperties().GetSize(), 20);

    // Without a current branch a new Size reaches every branch only with its
    // bit set.
    bridge->SetCacheSlots(nullptr, nullptr);
    // The assignment destroys the first bridge, which is why its slots are cleared beforehand. The
    // same cell then serves the new bridge and is deleted once, at the end.
    bridge = MakeBridge({{{PointF(0, 0), PointF(200, 0)}, 10}, {{PointF(300, 0), PointF(300, 200)}, 20}});
    bridge->AttachRenderCache(&cell);
    CBridgeProperties wider = bridge->CopyProperties();
    wider.SetSize(44);
    // This has to follow SetSize, because setting a Size also sets its bit again, as the later
    // call with 45 shows. The record is still accepted with the bit clear, but the widths stay at
    // 10 and 20.
    wider.ExcludeSize();
    EXPECT_TRUE(bridge->ApplyProperties(&wider));
    EXPECT_EQ(bridge->GetBranchSizes(), (std::vector<int>{10, 20}));
    wider.SetSize(45);
    EXPECT_TRUE(bridge->ApplyProperties(&wider));
    EXPECT_EQ(bridge->GetBranchSizes(), (std::vector<int>{45, 45}));
    const RectF bounds = bridge->GetBounds(false);
    // Half the new width is 22.5; with a railing of 4 and a post diagonal of about 11.3 the top
    // edge lies near -37.8. Bounds left over from the width of 10 would reach only to about -20.
    EXPECT_LE(bounds.Y, -0.5 * 45 - 4 - 8 * 1.41) << "measured afresh";

    // A record of another type, an equal one and a locked bridge are refused.
    CRoadProperties road;
    EXPECT_FALSE(bridge->ApplyProperties(&road));
    const CBridgeProperties same(Record(*bridge));
    EXPECT_FALSE(bridge->ApplyProperties(&same));
    bridge->SetCacheSlots(nullptr, nullptr);
    delete cell;
}

TEST(BridgeItem, BoundsCoverTheDeckRailingsAndPostsOnWholeUnits)
{
    auto bridge = MakeBridge({{{PointF(10.3f, 20.6f), PointF(110.3f, 20.6f)}, 20}});
    // The deck alone: 20 wide, flat ends.
    Record(*bridge).SetRailingShow(false);
    // Writing straight into the live record is enough here because nothing has been measured yet.
    // Later in the test the change goes through ApplyProperties, which makes the bridge measure
    // again.
    Record(*bridge).SetPostsShow(false);
    // The centre line is at 20.6 and half the deck is 10, so the deck spans 10.6 to 30.6 and is
    // rounded outwards to 10 and 31. The flat ends add nothing to the length.
    RectF b = bridge->GetBounds(false);
    EXPECT_EQ(b.X, 10);
    EXPECT_EQ(b.Y, 10);
    EXPECT_EQ(b.GetRight(), 111) << "the right edge rounded up";
    EXPECT_EQ(b.GetBottom(), 31);
    // Both railings (4 each) and the posts' diagonal (8 x sqrt 2), measured
    // afresh when the record shows them.
    CBridgeProperties shown = bridge->CopyProperties();
    shown.SetRailingShow(true);
    shown.SetPostsShow(true);
    ASSERT_TRUE(bridge->ApplyProperties(&shown));
    b = bridge->GetBounds(false);
    // Along the sides the reach is 10 + 4 + 11.3 = 25.3, so 20.6 gives -4.7 and 45.9, rounded out
    // to -5 and 46. At the ends only the post diagonal counts: 10.4 - 11.3 = -0.9 becomes -1.
    EXPECT_EQ(b.X, -1) << "rounded down (the outline starts at 10.4, on a fifth of a unit)";
    EXPECT_EQ(b.Y, -5);
    EXPECT_EQ(b.GetRight(), 122);
    EXPECT_EQ(b.GetBottom(), 46);
    EXPECT_EQ(bridge->GetStrokeWidth(), 24);

    // A turn sharper than 60 degrees (from a file or point editing) keeps
    // its mitre within a deck width of the point.
    auto sharp = MakeBridge({{{PointF(0, 0), PointF(200, 0), PointF(0, 20)}, 40}});
    Record(*sharp).SetPostsShow(false);
    // The stretches meet at under 6 degrees, where an unlimited mitre would run some 400 units
    // past the point. The limit here is the deck of 40 with a railing of 4 on either side, plus 1
    // for rounding up.
    EXPECT_LE(sharp->GetBounds(false).GetRight(), 200 + 48 + 1);
}

// Before its outline is built, a bridge's outer box (what a search looks at
// first) holds the bounds it measures; once measured, the box is the bounds.
TEST(BridgeItem, TheOuterBoxHoldsTheBoundsBeforeTheyAreMeasured)
{
    struct Case {
        const char* name;
        std::initializer_list<RoadBranch> branches;
        bool railings, posts;
    } cases[] = {
        {"straight, deck alone", {{{PointF(10.3f, 20.6f), PointF(110.3f, 20.6f)}, 20}}, false, false},
        {"railings and posts", {{{PointF(60.3f, 70.6f), PointF(160.3f, 70.6f)}, 20}}, true, true},
        {"a turn sharper than 60 degrees", {{{PointF(0, 0), PointF(200, 0), PointF(0, 20)}, 40}}, true, true},
        {"two branches of their own widths",
         {{{PointF(0, 0), PointF(80, 60), PointF(160, 0)}, 12}, {{PointF(80, 60), PointF(80, 160)}, 30}},
         true,
         false},
    };
    for (const Case& c : cases) {
        auto bridge = MakeBridge(c.branches);
        CBridgeProperties record = bridge->CopyProperties();
        record.SetRailingShow(c.railings);
        record.SetPostsShow(c.posts);
        ASSERT_TRUE(bridge->ApplyProperties(&record)) << c.name;
        // The order matters: the outer box must be asked for before GetBounds, which builds the
        // outline. Afterwards the same call returns the measured bounds, and the estimate could no
        // longer be checked.
        const RectF box = bridge->GetOuterBounds();
        const RectF bounds = bridge->GetBounds(false);
        EXPECT_FALSE(box.Equals(bounds)) << c.name << ": a box from the points, not the outline";
        // The box may be larger than the bounds but must not cut off any edge, or a search that
        // looks at the box first would pass over a bridge it should find.
        EXPECT_TRUE(box.X <= bounds.X && box.Y <= bounds.Y && bounds.GetRight() <= box.GetRight() &&
                    bounds.GetBottom() <= box.GetBottom())
            << c.name;
        EXPECT_TRUE(bridge->GetOuterBounds().Equals(bounds)) << c.name;
    }
}

TEST(BridgeItem, HitsAndBranchPickingUseEachBranchsOwnWidth)
{
    auto bridge = MakeBridge({{{PointF(0, 0), PointF(200, 0)}, 60}, {{PointF(0, 200), PointF(200, 200)}, 10}});
    const auto hits = [&](float x, float y) { return bridge->HitTest(PointF(x, y), CViewContext()); };
    EXPECT_TRUE(hits(100, 28));
    EXPECT_FALSE(hits(100, 35));
    EXPECT_TRUE(hits(100, 204));
    EXPECT_FALSE(hits(100, 212)) << "the record's Size of 50 would reach it";
    // The point is 3 units before the start of a branch whose half width is 5, so a rounded end
    // would have covered it.
    EXPECT_FALSE(hits(-3, 200)) << "flat ends";
    // Within half of the branch's width and 5 of its centre line.
    EXPECT_EQ(bridge->HitSubpath(PointF(100, 32)), 0);
    // The 5 is added to the width before halving. The wide branch reaches (60 + 5) / 2 = 32.5, so
    // 32 picks it and 34 does not; the narrow one reaches 7.5, so 7 picks it and 9 does not.
    EXPECT_EQ(bridge->HitSubpath(PointF(100, 34)), -1);
    EXPECT_EQ(bridge->HitSubpath(PointF(100, 207)), 1);
    EXPECT_EQ(bridge->HitSubpath(PointF(100, 209)), -1);
    // A bridge with a single branch gives -1 even on its centre line, as there is no other branch
    // to tell it from.
    auto lone = MakeBridge({{{PointF(0, 0), PointF(200, 0)}, 60}});
    EXPECT_EQ(lone->HitSubpath(PointF(100, 0)), -1);
}

TEST(BridgeItem, ASecondBridgeJoinsAsABranchWithItsOwnWidth)
{
    auto first = MakeBridge({{{PointF(0, 0), PointF(100, 0)}, 30}});
    auto second = MakeBridge({{{PointF(100, 0), PointF(100, 100)}, 12}});
    // The Size bit is cleared beforehand so that the check after the join can show that joining
    // sets it again.
    Record(*first).ExcludeSize();
    first->TakeGeometryFrom(*second);
    EXPECT_EQ(Figures(*first), 2);
    EXPECT_EQ(first->GetBranchSizes(), (std::vector<int>{30, 12}));
    EXPECT_TRUE(Record(*first).IsValid(CBridgeProperties::kSize));
    EXPECT_TRUE(first->HitTest(PointF(100, 90), CViewContext()));
    // The point is 12 to the side of the second branch. Half its own width is 6, while the first
    // bridge's 30 would reach 15 and count as a hit.
    EXPECT_FALSE(first->HitTest(PointF(112, 90), CViewContext()));
}

TEST(BridgeItem, TheArchiveKeepsOneWidthPerBranchAndOlderFilesOpen)
{
    struct Case {
        const char* name;
        std::vector<int> stored;
        std::vector<int> read;
    };
    // The file may hold more or fewer widths than the path has figures. A surplus is dropped, a
    // gap is filled with the record's Size of 50, and anything below 1 becomes 1.
    const Case cases[] = {
        {"as drawn", {10, 20}, {10, 20}},
        {"a surplus width", {10, 20, 30}, {10, 20}},
        {"a missing width", {10}, {10, 50}},
        {"none", {}, {50, 50}},
        {"too narrow", {0, -4}, {1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto bridge = MakeBridge({{{PointF(0, 0), PointF(100, 0)}, 1}, {{PointF(100, 0), PointF(100, 100)}, 1}});
        bridge->SetBranchSizes(c.stored);
        Record(*bridge).SetPostsShape(CBridgeProperties::kPostCircle);
        const auto write = [&](CMapArchive& ar) { bridge->Serialize(ar, 0, CMapArchive::kFormatMinor, false); };
        const std::string xml = qlmtest::WriteXml(write);
        EXPECT_NE(xml.find("<Bridge>"), std::string::npos);
        EXPECT_NE(xml.find("<BridgeProp>"), std::string::npos);
        for (bool xmlForm : {true, false}) {
            SCOPED_TRACE(xmlForm ? "XML" : "binary");
            CBridgeItem read;
            ASSERT_TRUE(qlmtest::ReadAsFormat(write, CMapArchive::kFormatMinor, xmlForm, [&](CMapArchive& ar) {
                read.Serialize(ar, 0, CMapArchive::kFormatMinor, false);
            }));
            std::vector<int> drawn;
            // WidthAt gives the width a branch is drawn with, so this checks what the user would
            // see as well as the length of the list.
            for (size_t i = 0; i < 2; ++i)
                drawn.push_back(read.WidthAt(0, i));
            EXPECT_EQ(drawn, c.read);
            EXPECT_EQ(read.GetBranchSizes().size(), 2u);
            EXPECT_EQ(read.GetPath()->GetPoints(), bridge->GetPath()->GetPoints());
            EXPECT_EQ(read.GetBasePath()->GetPoints(), bridge->GetBasePath()->GetPoints());
            EXPECT_EQ(Record(read).GetPostsShape(), CBridgeProperties::kPostCircle);
            EXPECT_TRUE(read.GetSelectionBox().CornersOnly);
        }
    }

    // A bridge of format 0.26 (the shared child layout), the value after it
    // still read: every branch at the record's Size.
    qlmtest::CPlainBridgeItem older;
    SetBranchLines(older, {{{PointF(10, 10), PointF(90, 10)}, 1}, {{PointF(90, 10), PointF(90, 90)}, 1}});
    CNameProp name;
    name.SetName(L"Old Span");
    older.GetProperties()->SetName(name);
    // The number written after the bridge is a marker. If the reader took too much or too little
    // of the old layout, the next read would not find 4242.
    const auto writeOlder = [&](CMapArchive& ar) {
        older.Serialize(ar, 0, CMapArchive::kFormatMinor, false);
        ar.WriteInt(PropertyKey::Size, 4242);
    };
    for (bool xml : {true, false}) {
        SCOPED_TRACE(xml ? "0.26 XML" : "0.26 binary");
        CBridgeItem read;
        int32_t after = 0;
        ASSERT_TRUE(qlmtest::ReadAsFormat(writeOlder, 26, xml, [&](CMapArchive& ar) {
            read.Serialize(ar, 0, 26, false);
            EXPECT_TRUE(ar.ReadInt(PropertyKey::Size, after));
        }));
        EXPECT_EQ(after, 4242);
        EXPECT_EQ(read.GetPath()->GetPoints(), older.GetPath()->GetPoints());
        // The widths of 1 passed to SetBranchLines do not come through the old format; both
        // branches take the Size of 50.
        EXPECT_EQ(read.GetBranchSizes(), (std::vector<int>{50, 50}));
        EXPECT_EQ(Record(read).GetName().GetName(), wxString(L"Old Span"));
    }
}

}  // namespace
