// The path item: a new path, its bounds and stroke width, its record with
// the common width as Size, its branch hits, the join of a line drawn onto
// it, moves, and the archive keeping one width per branch (files of the
// current format and of 0.26). What every branched line does is in
// tests/items/base/BranchedLineTest.cpp.
#include "items/path/PathItem.h"
#include "items/road/RoadTestItems.h"
#include "support/RecordArchive.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using Gdiplus::PointF;
using Gdiplus::RectF;
using qlmtest::RoadBranch;
using qlmtest::SelectBranchAt;
using qlmtest::SetBranchLines;

namespace {

// The lines go in first and the widths follow in list order, so width i belongs to figure i. The
// path returned has no cache cell; tests that need one wrap it in MapPath.
std::unique_ptr<CPathItem> MakePath(std::initializer_list<RoadBranch> branches)
{
    auto path = std::make_unique<CPathItem>();
    SetBranchLines(*path, branches);
    std::vector<int> widths;
    for (const RoadBranch& b : branches)
        widths.push_back(b.width);
    path->SetBranchSizes(widths);
    return path;
}

// Hands out the path's own record, not a copy. A write through this reference skips
// ApplyProperties, so tests that check the reaction to an edit must work on CopyProperties
// instead.
CPathProperties& Record(CPathItem& path)
{
    return *static_cast<CPathProperties*>(path.GetProperties());
}

// A path as the map holds it: with its cache cell.
struct MapPath {
    // Both members are initialised before the constructor body runs, so the cell is already null
    // when its address is handed to the path.
    explicit MapPath(std::unique_ptr<CPathItem> item) : path(std::move(item)) { path->AttachRenderCache(&cell); }
    ~MapPath()
    {
        // The path goes first, while the cell it was given is still alive; the bitmap is then
        // freed here because the test owns it. Deleting a cell that was never filled does nothing.
        path.reset();
        delete cell;
    }
    std::unique_ptr<CPathItem> path;
    Gdiplus::Bitmap* cell = nullptr;
};

std::unique_ptr<CPathItem> ThreeBranches()
{
    return MakePath({{{PointF(0, 0), PointF(100, 0)}, 10},
                     {{PointF(0, 100), PointF(100, 100)}, 20},
                     {{PointF(0, 200), PointF(100, 200)}, 30}});
}

// Counts the separate figures. An empty path is answered with 0 before an iterator is built on it.
int Figures(CPathItem& path)
{
    return path.GetPath()->GetPointCount() == 0 ? 0 : Gdiplus::GraphicsPathIterator(path.GetPath()).GetSubpathCount();
}

// Changes show and size in a copy of the outline value and stores that back, leaving the colour
// and the rest as they were. It does not go through ApplyProperties.
void SetEdge(CPathItem& path, bool show, int size)
{
    COutlineProp edge = Record(path).GetOutline();
    edge.SetShow(show);
    edge.SetSize(size);
    Record(path).SetOutline(edge);
}

void SetSoftEdge(CPathItem& path, bool show, int size)
{
    CSoftEdgeProp soft = Record(path).GetSoftEdge();
    soft.SetShow(show);
    soft.SetSize(size);
    Record(path).SetSoftEdge(soft);
}

TEST(PathItem, ANewPathHasOneWidthAndNoFiguresAndAResetReturnsToIt)
{
    CPathItem path;
    EXPECT_EQ(path.GetType(), static_cast<int>(ItemType::Path));
    EXPECT_EQ(path.GetBranchSizes(), std::vector<int>{60});
    EXPECT_EQ(path.GetPath()->GetPointCount(), 0);
    EXPECT_FALSE(path.HasPosition());
    ASSERT_NE(path.GetToolSettings(), nullptr);
    EXPECT_EQ(path.GetToolSettings()->PenType, CToolSettings::kPenBezier);

    CPathToolSettings line;
    line.PenType = CToolSettings::kPenLine;
    path.ApplyToolSettings(line);
    path.AddDrawingPoint(PointF(0, 0));
    path.AddDrawingPoint(PointF(50, 0));
    // Starting a new figure before the next point is what makes a second branch, and with it a
    // second width. The reset then has something to drop.
    path.StartFigure();
    path.AddDrawingPoint(PointF(50, 50));
    ASSERT_EQ(path.GetBranchSizes().size(), 2u);
    path.Reset();
    EXPECT_EQ(path.GetBranchSizes(), std::vector<int>{60});
    EXPECT_EQ(path.GetPath()->GetPointCount(), 0);
    EXPECT_FALSE(path.HasPosition());
}

// The band of 60 gives 30 on each side and the shown soft edge of 20 adds half its size, 10, so
// the line from x = 0 starts at -40 and the width is 100 + 2 * 40 = 180.
TEST(PathItem, BoundsGrowByHalfTheWidthTheSoftEdgeAndTheEdge)
{
    auto path = MakePath({{{PointF(0, 0), PointF(100, 0)}, 60}});
    SetEdge(*path, false, 10);
    SetSoftEdge(*path, true, 20);
    // (Unturned bounds are measured afresh each time.)
    RectF b = path->GetBounds(true);
    EXPECT_EQ(b.X, -40);
    EXPECT_EQ(b.Y, -40);
    EXPECT_EQ(b.Width, 180);
    EXPECT_EQ(b.Height, 80);
    // A shown edge adds its full size on each side: 30 + 10 + 10 puts the left at -50 and makes
    // the height 100. The stroke width counts the edge once, 60 + 10 = 70, and leaves the soft
    // edge out.
    SetEdge(*path, true, 10);
    b = path->GetBounds(true);
    EXPECT_EQ(b.X, -50);
    EXPECT_EQ(b.Width, 200);
    EXPECT_EQ(b.Height, 100);
    EXPECT_DOUBLE_EQ(path->GetStrokeWidth(), 70);
    SetEdge(*path, false, 10);
    EXPECT_DOUBLE_EQ(path->GetStrokeWidth(), 70) << "the edge counts shown or not";
}

TEST(PathItem, ShowingTheEdgeOrTheSoftEdgeMeasuresThePathAfresh)
{
    struct Case {
        const char* name;
        bool edge;
        bool soft;
        int softSize;
        float x;
    };
    // The path starts with the edge hidden and a soft edge of 20 shown:
    // x = -40.
    const Case cases[] = {
        {"edge shown", true, true, 20, -50},
        {"soft edge hidden", false, false, 20, -30},
        {"another soft-edge size", false, true, 40, -50},
    };
    // Each expected x is minus the sum of half the width, half the soft edge if shown, and the
    // edge if shown. With a soft edge of 40 and no edge that is 30 + 20 = 50; with both hidden it
    // is 30.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MapPath map(MakePath({{{PointF(0, 0), PointF(100, 0)}, 60}}));
        CPathItem& path = *map.path;
        // Asking for the bounds before the edit matters: it leaves a measured box behind, which
        // would still say -40 if ApplyProperties did not discard it.
        ASSERT_EQ(path.GetBounds(false).X, -40);
        CPathProperties record = path.CopyProperties();
        COutlineProp edge = record.GetOutline();
        edge.SetShow(c.edge);
        record.SetOutline(edge);
        CSoftEdgeProp soft = record.GetSoftEdge();
        soft.SetShow(c.soft);
        soft.SetSize(c.softSize);
        record.SetSoftEdge(soft);
        ASSERT_TRUE(path.ApplyProperties(&record));
        EXPECT_EQ(path.GetBounds(false).X, c.x);
        const std::vector<PointF> box = path.GetSelectionBoxCorners();
        ASSERT_FALSE(box.empty());
    }
}

// Size in the record is derived from the branch widths. When these agree it shows the common one;
// when they differ, GetUniformSize turns false, unless a branch is selected.
TEST(PathItem, TheRecordTellsWhetherTheWidthIsCommonAndCarriesNoOtherOne)
{
    MapPath map(MakePath({{{PointF(0, 0), PointF(50, 0)}, 40}, {{PointF(0, 100), PointF(50, 100)}, 40}}));
    CPathItem& path = *map.path;
    const CPathProperties& record = Record(path);
    EXPECT_TRUE(record.GetUniformSize());
    EXPECT_EQ(record.GetSize(), 40) << "the common width, not the record's 60";

    // An edit of the fill through the panel keeps the widths.
    CPathProperties edited = path.CopyProperties();
    CSolidFillProp fill = edited.GetSolidFill();
    fill.SetColor(0xFF224466);
    edited.SetSolidFill(fill);
    ASSERT_TRUE(path.ApplyProperties(&edited));
    EXPECT_EQ(path.GetBranchSizes(), (std::vector<int>{40, 40}));
    EXPECT_EQ(Record(path).GetSolidFill().GetColor(), 0xFF224466u);

    // Different widths: not common, Size stays.
    auto mixed = ThreeBranches();
    EXPECT_FALSE(Record(*mixed).GetUniformSize());
    // The point lies on the third line, y = 200, which becomes the current branch with index 2.
    // The record then speaks for that branch alone, so its width of 30 counts as common although
    // the other two are 10 and 20.
    SelectBranchAt(*mixed, PointF(50, 200));
    ASSERT_EQ(mixed->GetCurrentSubpath(), 2);
    EXPECT_TRUE(Record(*mixed).GetUniformSize());
    EXPECT_EQ(Record(*mixed).GetSize(), 30);
}

// The reach is (8 + 5) / 2 = 6.5 from the line, not 8 / 2 + 5 = 9: a point 6 away hits branch 0,
// and one 7 away gives -1, no branch.
TEST(PathItem, ALoneBranchIsHitWithinHalfItsWidthAndFive)
{
    auto path = MakePath({{{PointF(0, 0), PointF(100, 0)}, 8}});
    EXPECT_EQ(path->HitSubpath(PointF(50, 6)), 0) << "a lone branch too: within half of 8 + 5";
    EXPECT_EQ(path->HitSubpath(PointF(50, 7)), -1);
}

TEST(PathItem, ALineDrawnFromItsEndRunsOnAndKeepsOneWidthPerFigure)
{
    MapPath map(MakePath({{{PointF(0, 0), PointF(100, 0)}, 40}}));
    CPathItem& path = *map.path;
    // Size is marked as not valid beforehand, so the check after the join shows that taking
    // geometry makes it valid again.
    Record(path).ExcludeSize();
    // This line starts at (100, 0), exactly where the host ends, which is what lets the two join.
    // Its width of 60 differs from the host's 40 to show which one survives.
    auto incoming = MakePath({{{PointF(100, 0), PointF(100, 100)}, 60}});
    path.TakeGeometryFrom(*incoming);
    EXPECT_EQ(Figures(path), 1) << "joined into one figure";
    EXPECT_EQ(path.GetBranchSizes(), std::vector<int>{40}) << "the host's width";
    PointF last;
    path.GetPath()->GetLastPoint(&last);
    EXPECT_TRUE(last.Equals(PointF(100, 100)));
    EXPECT_TRUE(Record(path).IsValid(CPathProperties::kSize));
    // The corner path is 100 high. Half the width of 40 adds 20 above and 20 below, and the shown
    // soft edge of 20 adds 10 on each side, 160 in all.
    EXPECT_EQ(path.GetBounds(false).Height, 100 + 20 + 20 + 20) << "measured afresh";

    // A line that meets no end becomes a branch of its own.
    auto apart = MakePath({{{PointF(0, 300), PointF(100, 300)}, 60}});
    path.TakeGeometryFrom(*apart);
    EXPECT_EQ(Figures(path), 2);
    EXPECT_EQ(path.GetBranchSizes(), (std::vector<int>{40, 60}));
}

TEST(PathItem, AMoveKeepsTheOutlineAndATurnRebuildsIt)
{
    MapPath map(MakePath({{{PointF(0, 0), PointF(100, 0)}, 20}}));
    CPathItem& path = *map.path;
    Gdiplus::GraphicsPath outline;
    // Reading the outline here gets it built, so the move that follows has a finished outline to
    // carry along.
    path.AppendPathTo(&outline, false);
    RectF before;
    outline.GetBounds(&before);
    Gdiplus::Matrix move;
    move.Translate(0, 50);
    path.Transform(move, false);
    // A pure translation shifts the outline with the line, so nothing is marked for rebuilding.
    // The rotation further down does mark it.
    EXPECT_FALSE(path.IsOutlineDirty());
    Gdiplus::GraphicsPath moved;
    path.AppendPathTo(&moved, false);
    RectF after;
    moved.GetBounds(&after);
    EXPECT_FLOAT_EQ(after.Y, before.Y + 50);
    EXPECT_FLOAT_EQ(after.Width, before.Width) << "flat ends: the band is as long as its line";
    EXPECT_NEAR(after.Width, 100, 0.5);

    Gdiplus::Matrix turn;
    turn.RotateAt(90, PointF(50, 50));
    path.Transform(turn, false);
    EXPECT_TRUE(path.IsOutlineDirty());

    // The centre is moved while the outline is still marked dirty from the turn, and it must land
    // on the target all the same.
    path.MoveCenterTo(PointF(500, 500), true);
    EXPECT_NEAR(path.GetCenter(nullptr).X, 500, 0.01);
    EXPECT_NEAR(path.GetCenter(nullptr).Y, 500, 0.01);
}

// The path element as format 0.26 wrote it: the shared child layout with
// the record's base only.
class CPlainPathProperties : public TChildProperties<CPlainPathProperties, ItemType::Path> {};
// Used as a writer only; the file it produces is read back by CPathItem. Deriving from the plain
// CItem layout means that no branch widths are written.
class CPlainPathItem
    : public TChildItem<CItem, CPlainPathItem, CPlainPathProperties, ItemType::Path, GEOMETRY_OPEN> {};

TEST(PathItem, TheArchiveKeepsOneWidthPerBranchInBothFormsAndOlderFilesOpen)
{
    struct Case {
        const char* name;
        std::vector<int> stored;
        std::vector<int> read;
    };
    // The path has two figures, so two widths must come back whatever was stored: a third is
    // dropped, and a missing one is filled with 60, the Size the record holds here.
    const Case cases[] = {
        {"as drawn", {60, 30}, {60, 30}},
        {"a surplus width", {60, 60, 60}, {60, 60}},
        {"a missing width", {40}, {40, 60}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // (The record is set while the path has its one width of 60: the
        // record's Size stays 60.)
        auto path = std::make_unique<CPathItem>();
        SetSoftEdge(*path, false, 33);
        SetBranchLines(*path, {{{PointF(0, 0), PointF(100, 0)}, 1}, {{PointF(100, 0), PointF(100, 100)}, 1}});
        // Replaces the placeholder widths of 1 with the stored list, whose length may differ from
        // the number of figures.
        path->SetBranchSizes(c.stored);
        const auto write = [&](CMapArchive& ar) { path->Serialize(ar, 0, CMapArchive::kFormatMinor, false); };
        const std::string xml = qlmtest::WriteXml(write);
        EXPECT_NE(xml.find("<Path>"), std::string::npos);
        EXPECT_NE(xml.find("<SW "), std::string::npos);
        const std::string binary = qlmtest::WriteBinary(write);
        for (int form = 0; form < 2; ++form) {
            SCOPED_TRACE(form == 0 ? "XML" : "binary");
            CPathItem read;
            const auto reader = [&](CMapArchive& ar) { read.Serialize(ar, 0, CMapArchive::kFormatMinor, false); };
            ASSERT_TRUE(form == 0 ? qlmtest::ReadXml(xml, reader)
                                  : qlmtest::ReadBinary(binary, 0, CMapArchive::kFormatMinor, reader));
            EXPECT_EQ(read.GetBranchSizes(), c.read);
            EXPECT_EQ(read.GetPath()->GetPoints(), path->GetPath()->GetPoints());
            EXPECT_EQ(read.GetBasePath()->GetPoints(), path->GetBasePath()->GetPoints());
            EXPECT_FALSE(Record(read).GetSoftEdge().GetShow());
            EXPECT_EQ(Record(read).GetSoftEdge().GetSize(), 33);
        }
    }

    // A damaged width count is refused.
    auto path = MakePath({{{PointF(0, 0), PointF(100, 0)}, 60}});
    std::string binary =
        qlmtest::WriteBinary([&](CMapArchive& ar) { path->Serialize(ar, 0, CMapArchive::kFormatMinor, false); });
    // The count 1 is searched for together with the width 60 behind it, since a lone 1 could match
    // other bytes. Only the first four bytes, the count itself, are then overwritten.
    const std::string count = qlmtest::Bytes().Int(1).Int(60);
    const size_t at = binary.find(count);
    ASSERT_NE(at, std::string::npos);
    // One negative count and the largest 32-bit one: neither may be taken as a number of widths to
    // read.
    for (int32_t damaged : {-5, 0x7FFFFFFF}) {
        std::string bad = binary;
        bad.replace(at, 4, qlmtest::Bytes().Int(damaged).Str());
        CPathItem read;
        EXPECT_FALSE(qlmtest::ReadBinary(bad, 0, CMapArchive::kFormatMinor, [&](CMapArchive& ar) {
            read.Serialize(ar, 0, CMapArchive::kFormatMinor, false);
        })) << damaged;
    }

    // A path of format 0.26 with the value after it.
    CPlainPathItem older;
    older.GetPath()->AddLine(PointF(10, 10), PointF(90, 10));
    // The second line begins where the first ends, so without a new figure GDI+ would run them
    // into one, and the path would need one width instead of two.
    older.GetPath()->StartFigure();
    older.GetPath()->AddLine(PointF(90, 10), PointF(90, 90));
    older.GetBasePath()->AddPath(older.GetPath(), false);
    older.SetPosition(PointF(10, 10));
    CNameProp name;
    name.SetName(L"Old Trail");
    older.GetProperties()->SetName(name);
    const auto writeOlder = [&](CMapArchive& ar) {
        older.Serialize(ar, 0, CMapArchive::kFormatMinor, false);
        // A marker directly behind the item. It reads back as 4242 only if the reader stops
        // exactly where the older layout ends.
        ar.WriteInt(PropertyKey::Size, 4242);
    };
    std::string olderXml = qlmtest::WriteXml(writeOlder);
    const std::string version = "version=\"0." + std::to_string(CMapArchive::kFormatMinor) + "\"";
    ASSERT_NE(olderXml.find(version), std::string::npos);
    // The XML text carries its own version, stamped as the current format by the writer, so it is
    // changed here. The binary form needs no such edit: ReadBinary is told 26 directly.
    olderXml.replace(olderXml.find(version), version.size(), "version=\"0.26\"");
    const std::string olderBinary = qlmtest::WriteBinary(writeOlder);
    for (int form = 0; form < 2; ++form) {
        SCOPED_TRACE(form == 0 ? "0.26 XML" : "0.26 binary");
        CPathItem read;
        int32_t after = 0;
        const auto reader = [&](CMapArchive& ar) {
            read.Serialize(ar, 0, 26, false);
            EXPECT_TRUE(ar.ReadInt(PropertyKey::Size, after));
        };
        ASSERT_TRUE(form == 0 ? qlmtest::ReadXml(olderXml, reader) : qlmtest::ReadBinary(olderBinary, 0, 26, reader));
        EXPECT_EQ(after, 4242);
        EXPECT_EQ(read.GetPath()->GetPoints(), older.GetPath()->GetPoints());
        // The file holds no widths at all, so each of the two figures gets the 60 of a new path.
        EXPECT_EQ(read.GetBranchSizes(), (std::vector<int>{60, 60})) << "one width per figure";
        EXPECT_EQ(Record(read).GetName().GetName(), wxString(L"Old Trail"));
        EXPECT_TRUE(read.GetPosition().Equals(PointF(10, 10)));
    }
}

}  // namespace
