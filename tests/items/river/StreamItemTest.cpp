// The stream item: its widths per branch and its record with UniformSize,
// drawing points, stroke width and bounds, the kept branch outlines, branch
// hits and removal, committing a drawing, applying stream and pool records,
// and the archive keeping one start and one end width per branch.
#include "items/river/StreamItem.h"
#include "items/base/StandInItem.h"
#include "items/landmass/LandmassProperties.h"
#include "items/pool/PoolItem.h"
#include "items/river/RiverProperties.h"
#include "items/river/StreamTestItems.h"
#include "items/road/RoadProperties.h"
#include "support/RecordArchive.h"

#include <gtest/gtest.h>

#include <memory>

using Gdiplus::PointF;
using Gdiplus::RectF;
using qlmtest::MakeStream;
using qlmtest::MapStream;
using qlmtest::SelectBranchAt;
using qlmtest::StreamRecord;

namespace {

using Sizes = std::vector<int>;

// Three level branches 100 apart, widths (10, 2), (20, 4), (30, 6).
std::unique_ptr<CStreamItem> ThreeBranches()
{
    // Each entry is a branch's points, its start width and its end width. No two widths are alike,
    // so the lists show which branch was removed, and the gaps of 100 are far wider than the
    // widest band, so a point hits one branch at most.
    return MakeStream({{{PointF(0, 0), PointF(100, 0)}, 10, 2},
                       {{PointF(0, 100), PointF(100, 100)}, 20, 4},
                       {{PointF(0, 200), PointF(100, 200)}, 30, 6}});
}

// Changes the stream's own record in place, without going through ApplyProperties. A hidden edge
// keeps its size, which the stroke width test relies on.
void SetEdge(CStreamItem& stream, int size, bool show)
{
    COutlineProp edge = StreamRecord(stream).GetOutline();
    edge.SetSize(size);
    edge.SetShow(show);
    StreamRecord(stream).SetOutline(edge);
}

void SetSoftEdge(CStreamItem& stream, int size, bool show)
{
    CSoftEdgeProp soft = StreamRecord(stream).GetSoftEdge();
    soft.SetSize(size);
    soft.SetShow(show);
    StreamRecord(stream).SetSoftEdge(soft);
}

// An empty path counts as 0 figures without making an iterator over it.
int Figures(const Gdiplus::GraphicsPath* path)
{
    return path->GetPointCount() == 0 ? 0 : Gdiplus::GraphicsPathIterator(path).GetSubpathCount();
}

CStreamToolSettings Pen(int penType)
{
    CStreamToolSettings tool;
    tool.PenType = penType;
    return tool;
}

TEST(StreamItem, ANewStreamHasOneBranchOfTheRecordsWidthsAndNoFigure)
{
    CStreamItem stream;
    // The braces make a list with the single entry 50, not fifty entries. The entry is there
    // before the path has a point.
    EXPECT_EQ(stream.GetBranchSizes(), Sizes{50});
    EXPECT_EQ(stream.GetBranchEndSizes(), Sizes{50});
    EXPECT_EQ(stream.GetPath()->GetPointCount(), 0);
    EXPECT_EQ(stream.GetType(), int(ItemType::Stream));
    EXPECT_EQ(stream.GetToolSettings()->PenType, CToolSettings::kPenBezier);
}

TEST(StreamItem, StrokeWidthAndBoundsTakeTheWidestWidthTheSoftEdgeAndTheEdge)
{
    auto stream = MakeStream({{{PointF(0.5f, 50), PointF(100.5f, 50)}, 3, 8}});
    SetEdge(*stream, 2, false);
    // The widest width is the end width 8, not the start width 3, and the edge adds its size once:
    // 8 + 2 = 10.
    EXPECT_DOUBLE_EQ(stream->GetStrokeWidth(), 10) << "the edge counts even hidden";

    struct Case {
        bool edge;
        bool soft;
        double grow;  // half the widest width, half the soft edge, the whole edge
    };
    // With the widest width 8, the soft edge 10 and the edge 2, the four rows are 4, 4 + 5 = 9, 4
    // + 2 = 6 and 4 + 5 + 2 = 11.
    for (const Case& c : {Case{false, false, 4}, Case{false, true, 9}, Case{true, false, 6}, Case{true, true, 11}}) {
        SetEdge(*stream, 2, c.edge);
        SetSoftEdge(*stream, 10, c.soft);
        stream->SetBranchSizes({3});  // the cached bounds go
        stream->SetBranchSizes({3});
        const RectF b = stream->GetBounds(true);
        // The corner is cut towards zero and the size rounded up. With grow 11, X is 0.5 - 11 =
        // -10.5, cut to -10, Y is 39, and the size is 122 by 22. Rounding down instead would give
        // -11 and fail.
        EXPECT_FLOAT_EQ(b.X, std::trunc(0.5 - c.grow)) << c.edge << c.soft;
        EXPECT_FLOAT_EQ(b.Y, std::trunc(50 - c.grow));
        EXPECT_FLOAT_EQ(b.Width, std::ceil(100 + 2 * c.grow));
        EXPECT_FLOAT_EQ(b.Height, std::ceil(2 * c.grow));
    }
}

TEST(StreamItem, TheKeptOutlineHasTheStartWidthAlongTheBranchAndFollowsAMove)
{
    MapStream map(MakeStream({{{PointF(0, 50), PointF(200, 50)}, 20, 2}}));
    CStreamItem& stream = *map.stream;
    // Half the start width is 10, so 8 off the centre line is inside and 12 off is outside.
    // Tapering to the end width 2 would leave about 1 on each side here, and the point at 58 would
    // miss.
    EXPECT_TRUE(stream.ContainsPoint(PointF(190, 58))) << "the start width near the end";
    EXPECT_FALSE(stream.ContainsPoint(PointF(190, 62)));
    Gdiplus::Matrix move;
    move.Translate(0, 100);
    stream.Transform(move, false);
    // The kept outlines are moved along with the path and not marked for remaking. The next two
    // checks show that they really moved: the old place misses, and the point 100 lower hits.
    EXPECT_FALSE(stream.IsOutlineDirty()) << "a move keeps the outlines";
    EXPECT_FALSE(stream.ContainsPoint(PointF(190, 58)));
    EXPECT_TRUE(stream.ContainsPoint(PointF(190, 158)));
    // A new width makes them again.
    stream.SetBranchSizes({40});
    // The centre line is now at 150, so this point is 18 off it: inside half of the new width 40,
    // but outside half of the old 20.
    EXPECT_TRUE(stream.ContainsPoint(PointF(190, 168)));
}

TEST(StreamItem, BranchHitsAndRemovalKeepOneWidthPairPerBranch)
{
    auto stream = ThreeBranches();
    // A band as wide as the start width + 5 about the centre line.
    EXPECT_EQ(stream->HitSubpath(PointF(50, 112)), 1);
    EXPECT_EQ(stream->HitSubpath(PointF(50, 114)), -1);
    EXPECT_EQ(stream->HitSubpath(PointF(50, 196)), 2);
    SelectBranchAt(*stream, PointF(50, 100));
    ASSERT_EQ(stream->GetCurrentSubpath(), 1);
    // Removal works on the selected branch, here number 1. It has to take the same entry from both
    // width lists and the same figure from both paths, or the later branches would get their
    // neighbour's widths. Afterwards nothing is selected, so another removal needs a new
    // selection.
    stream->RemoveCurrentBranch();
    EXPECT_EQ(stream->GetBranchSizes(), (Sizes{10, 30}));
    EXPECT_EQ(stream->GetBranchEndSizes(), (Sizes{2, 6}));
    EXPECT_EQ(Figures(stream->GetPath()), 2);
    EXPECT_EQ(Figures(stream->GetBasePath()), 2);
    EXPECT_EQ(stream->GetCurrentSubpath(), -1);

    // Lists that came short: the branch without entries takes the record's
    // widths, and every list keeps one entry per figure.
    auto shortLists = ThreeBranches();
    shortLists->SetBranchSizes({10, 20});
    shortLists->SetBranchEndSizes({});
    SelectBranchAt(*shortLists, PointF(50, 0));
    ASSERT_EQ(shortLists->GetCurrentSubpath(), 0);
    shortLists->RemoveCurrentBranch();
    // The lists are filled up to three entries before the first is taken out: the starts go from
    // 10, 20 to 10, 20, 50, then to 20, 50, and the empty ends become three times 50, then two.
    EXPECT_EQ(shortLists->GetBranchSizes(), (Sizes{20, 50}));
    EXPECT_EQ(shortLists->GetBranchEndSizes(), (Sizes{50, 50}));
}

TEST(StreamItem, EmptyListsAreNeverReadPastTheirEnd)
{
    auto stream = ThreeBranches();
    stream->SetBranchSizes({});
    stream->SetBranchEndSizes({});
    EXPECT_DOUBLE_EQ(stream->GetStrokeWidth(), 50 + 15) << "the record's widths";
    // The stream being drawn takes a record's widths into its last entries.
    CStreamProperties record = StreamRecord(*stream);
    record.SetStartSize(9);
    // There is no last entry to write to, so each list gets one: the new start width 9, and the
    // record's end width 50.
    EXPECT_TRUE(stream->ApplyProperties(&record));
    EXPECT_EQ(stream->GetBranchSizes(), Sizes{9});
    EXPECT_EQ(stream->GetBranchEndSizes(), Sizes{50});
    stream->SetBranchSizes({});
    // The record now holds the start width 9, and that is what a figure started with an empty list
    // takes.
    stream->StartFigure();
    EXPECT_EQ(stream->GetBranchSizes(), Sizes{9});
}

TEST(StreamItem, UnchangedRenamedLockedAndForeignRecords)
{
    MapStream map(ThreeBranches());
    CStreamItem& stream = *map.stream;
    CStreamProperties same = StreamRecord(stream);
    // Applying an identical record reports false, as nothing changed.
    EXPECT_FALSE(stream.ApplyProperties(&same));

    CStreamProperties renamed = same;
    CNameProp name;
    name.SetName(wxS("Silver Brook"));
    renamed.SetName(name);
    EXPECT_TRUE(stream.ApplyProperties(&renamed));
    EXPECT_EQ(StreamRecord(stream).GetName().GetName(), wxS("Silver Brook"));
    // A rename changes the name alone. The record has one pair of widths for the whole stream, and
    // applying it in full could have written over the branches' own.
    EXPECT_EQ(stream.GetBranchSizes(), (Sizes{10, 20, 30}));

    const CStandInProperties standIn(ItemType::Railroad);
    const CRiverProperties river;
    const CRoadProperties road;
    const CLandmassProperties land;
    // The list's type is spelled out because the four pointers have different types, from which no
    // common element type could be deduced.
    for (const CItemProperties* other : std::initializer_list<const CItemProperties*>{&standIn, &river, &road, &land})
        EXPECT_FALSE(stream.ApplyProperties(other)) << int(other->GetItemType());

    stream.SetSelected(true, PointF(50, 0), CViewContext());
    stream.SetLockedProperties(true);
    // Made sure of first, so that the refusal below can be put down to the lock. The width 44 is a
    // real change, unlike the identical record above, which is refused even without a lock.
    ASSERT_TRUE(stream.IsLockedProperties());
    CStreamProperties wider = StreamRecord(stream);
    wider.SetStartSize(44);
    EXPECT_FALSE(stream.ApplyProperties(&wider));

    // A pool record passes the lock: its fill, texture and soft edge, and
    // its edge band as the edge line; the name and the widths stay.
    CPoolProperties pool;
    CSolidFillProp fill = pool.GetSolidFill();
    fill.SetColor(0xFF204080);
    pool.SetSolidFill(fill);
    CSoftEdgeProp soft;
    soft.Set(true, 33);
    pool.SetSoftEdge(soft);
    // A pool has a band where a stream has an edge line, so the values cross over: the band's size
    // 7 becomes the line's size, and the opacity 60 and colour of the band's fill become the
    // line's.
    CWallBandProp band = pool.GetEdge();
    band.SetSize(7);
    CSolidFillProp bandFill = band.GetSolidFill();
    bandFill.Set(true, 60, 0xFF102030, 0);
    band.SetSolidFill(bandFill);
    pool.SetEdge(band);
    EXPECT_TRUE(stream.ApplyProperties(&pool));
    const CStreamProperties& own = StreamRecord(stream);
    EXPECT_EQ(own.GetSolidFill().GetColor(), 0xFF204080u);
    EXPECT_EQ(own.GetSoftEdge().GetSize(), 33);
    EXPECT_EQ(own.GetOutline().GetSize(), 7);
    EXPECT_EQ(own.GetOutline().GetOpacity(), 60);
    // The mask drops the alpha byte, so only red, green and blue are compared; the opacity has its
    // own check above.
    EXPECT_EQ(own.GetOutline().GetColor() & 0xFFFFFFu, 0x102030u);
    EXPECT_EQ(own.GetName().GetName(), wxS("Silver Brook"));
    EXPECT_EQ(stream.GetBranchSizes(), (Sizes{10, 20, 30}));
    // The widest start width 30 plus the new edge 7 makes 37. The soft edge of 33, though shown,
    // adds nothing to the stroke width.
    EXPECT_DOUBLE_EQ(stream.GetStrokeWidth(), 37) << "the new edge widens the stroke";
}

TEST(StreamItem, TheArchiveKeepsOneWidthPairPerBranch)
{
    struct Case {
        const char* name;
        Sizes starts;
        Sizes ends;
        Sizes readStarts;
        Sizes readEnds;
    };
    // The path has two figures, so two pairs come back whatever the lists held. Surplus entries
    // are dropped. A missing end width takes its branch's start width, 20 in the second row; where
    // the start is missing too, both take the record's 50. Removing a branch fills up differently:
    // there a missing end width takes the record's even if the branch has a start width.
    const Case cases[] = {
        {"as drawn", {10, 20}, {2, 4}, {10, 20}, {2, 4}},
        {"a short end list", {10, 20}, {2}, {10, 20}, {2, 20}},
        {"surplus entries", {10, 20, 30}, {2, 4, 6}, {10, 20}, {2, 4}},
        {"missing entries", {10}, {2}, {10, 50}, {2, 50}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto stream =
            MakeStream({{{PointF(0, 0), PointF(100, 0)}, 1, 1}, {{PointF(100, 0), PointF(100, 100)}, 1, 1}});
        // These lists replace the widths of 1 given to MakeStream, which are there just to build
        // the two figures.
        stream->SetBranchSizes(c.starts);
        stream->SetBranchEndSizes(c.ends);
        StreamRecord(*stream).SetName(CNameProp());
        const auto write = [&](CMapArchive& ar) { stream->Serialize(ar, 0, 26, false); };
        const std::string xml = qlmtest::WriteXml(write);
        const std::string binary = qlmtest::WriteBinary(write);
        for (int form = 0; form < 2; ++form) {
            SCOPED_TRACE(form == 0 ? "XML" : "binary");
            // A new stream already has one entry of 50 in each list, so reading has to replace the
            // lists and not add to them.
            CStreamItem read;
            const auto readBack = [&](CMapArchive& ar) { read.Serialize(ar, 0, 26, false); };
            ASSERT_TRUE(form == 0 ? qlmtest::ReadXml(xml, readBack) : qlmtest::ReadBinary(binary, 0, 26, readBack));
            EXPECT_EQ(read.GetBranchSizes(), c.readStarts);
            EXPECT_EQ(read.GetBranchEndSizes(), c.readEnds);
            EXPECT_EQ(read.GetPath()->GetPoints(), stream->GetPath()->GetPoints());
            EXPECT_EQ(read.GetBasePath()->GetPoints(), stream->GetBasePath()->GetPoints());
            CStreamProperties readRecord = StreamRecord(read);
            CStreamProperties storedRecord = StreamRecord(*stream);
            // UniformSize is made the same in both before comparing, so it cannot decide the
            // result. This is done on copies, which leaves the records of the two streams as they
            // are.
            readRecord.SetUniformSize(false);
            storedRecord.SetUniformSize(false);
            EXPECT_TRUE(readRecord == storedRecord);
        }
    }
}

}  // namespace
