// The city wall item: a new wall, bounds, the junction-aware body, branch
// hits, the SVG form and the archive (both forms, snapshots, damaged
// counts, older files). What every branched line does is in
// tests/items/base/BranchedLineTest.cpp.
#include "items/citywall/CityWallItem.h"
#include "items/citywall/CityWallTestItems.h"
#include "render/svg/SVGWriter.h"
#include "support/RecordArchive.h"

#include "support/OlderChildren.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>

using Gdiplus::GraphicsPath;
using Gdiplus::PointF;
using Gdiplus::RectF;
using qlmtest::Bare;
using qlmtest::CityWallRecord;
using qlmtest::MakeCityWall;
using qlmtest::MapCityWall;

namespace {

TEST(CityWallItem, ANewWallHasOneBranchOfTheRecordsWidth)
{
    CCityWallItem wall;
    EXPECT_EQ(wall.GetBranchSizes(), std::vector<int>{50});
    EXPECT_EQ(wall.GetType(), static_cast<int>(ItemType::CityWall));
    EXPECT_EQ(wall.GetGeometryKind(), GEOMETRY_OPEN);
    EXPECT_TRUE(wall.CanBlockLight());
    EXPECT_FALSE(wall.HasPosition());
    EXPECT_EQ(wall.GetPath()->GetPointCount(), 0);
    EXPECT_EQ(wall.Towers().size(), 0u);
    EXPECT_NE(dynamic_cast<CCityWallToolSettings*>(wall.GetToolSettings()), nullptr);
}

TEST(CityWallItem, BoundsHoldTheBandAndTheOuterEdge)
{
    auto wall = MakeCityWall({{{PointF(20, 50), PointF(120, 50)}, 20}});
    Bare(*wall);
    RectF b = wall->GetBounds(false);
    EXPECT_FLOAT_EQ(b.X, 19);
    EXPECT_FLOAT_EQ(b.Y, 39);
    EXPECT_FLOAT_EQ(b.Width, 102);
    EXPECT_FLOAT_EQ(b.Height, 22);

    CCityWallProperties record = wall->CopyProperties();
    CWallEdgeProp outer = record.GetOuterEdge();
    outer.SetShow(true);
    outer.SetSize(10);
    record.SetOuterEdge(outer);
    ASSERT_TRUE(wall->ApplyProperties(&record));
    // The kept outline is 20 + 10 wide, and the edge reaches 10 further.
    b = wall->GetBounds(false);
    EXPECT_FLOAT_EQ(b.X, 9);
    EXPECT_FLOAT_EQ(b.Y, 24);
    EXPECT_FLOAT_EQ(b.Width, 122);
    EXPECT_FLOAT_EQ(b.Height, 52);
}

// The lengthened centre line of each branch, as the drawing paints with it.
std::vector<CItem::WallFigure> Body(CCityWallItem& wall)
{
    GraphicsPath lines;
    lines.AddPath(wall.GetPath(), false);
    GraphicsPath outline;
    std::vector<CItem::WallFigure> figures;
    wall.BuildBodyOutline(&lines, wall.GetBranchSizes(), 1.0, &outline, figures);
    return figures;
}

TEST(CityWallItem, ABranchMeetingAWiderOneRunsIntoItByItsHalfWidth)
{
    // Branch 0 (20 wide) ends where branch 1 (30 wide) starts, at a right
    // angle.
    auto corner = MakeCityWall({{{PointF(0, 100), PointF(100, 100)}, 20}, {{PointF(100, 100), PointF(100, 200)}, 30}});
    std::vector<CItem::WallFigure> figures = Body(*corner);
    ASSERT_EQ(figures.size(), 2u);
    EXPECT_NEAR(figures[0].extendedLast.X, 115, 1e-3) << "lengthened by |sin 90| x 30 / 2";
    EXPECT_NEAR(figures[0].extendedLast.Y, 100, 1e-3);
    EXPECT_NEAR(figures[1].extendedFirst.Y, 100, 1e-3) << "the wider one's only partner is narrower";
    RectF band;
    figures[0].outline->GetBounds(&band);
    EXPECT_NEAR(band.X + band.Width, 100, 0.5) << "the band itself ends flat at the shared point";

    // Collinear branches of equal widths: sin 180 = 0.
    auto straight =
        MakeCityWall({{{PointF(0, 100), PointF(100, 100)}, 20}, {{PointF(100, 100), PointF(200, 100)}, 20}});
    figures = Body(*straight);
    ASSERT_EQ(figures.size(), 2u);
    EXPECT_NEAR(figures[0].extendedLast.X, 100, 1e-3);
    EXPECT_NEAR(figures[1].extendedFirst.X, 100, 1e-3);
}

TEST(CityWallItem, BranchHitsReachHalfTheWidthAndTwoAndAHalfMore)
{
    auto wall = MakeCityWall({{{PointF(0, 100), PointF(200, 100)}, 20}});
    EXPECT_EQ(wall->HitSubpath(PointF(100, 112)), 0);
    EXPECT_EQ(wall->HitSubpath(PointF(100, 113)), -1);
}

// A wall of Size 50 is hit within half of its Size and 5 pixels of its
// centre line (27.5 at 100 %), on every side of a corner and of either end:
// the outer side of a corner, where the band turns round it, is where a
// town's towers stand first.
TEST(CityWallItem, ItsCornersAndEndsAreHitOnEverySide)
{
    auto wall = MakeCityWall({{{PointF(100, 100), PointF(300, 100), PointF(300, 300), PointF(100, 300)}, 50}});
    ASSERT_EQ(CityWallRecord(*wall).GetSize(), 50);
    struct Case {
        const char* what;
        PointF p;
        bool hit;
    } cases[] = {
        {"on a corner", {300, 100}, true},
        {"outside the first corner", {310, 90}, true},
        {"outside the second corner", {310, 310}, true},
        {"inside a corner", {290, 110}, true},
        {"before the start", {85, 100}, true},
        {"past the end", {85, 300}, true},
        {"past the end, aside", {90, 310}, true},
        {"far outside a corner", {325, 75}, false},
        {"far past the end", {70, 300}, false},
        {"in the ring", {200, 200}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(wall->HitTest(c.p, CViewContext()), c.hit) << c.what;
}

TEST(CityWallItem, TheSvgStrokesEachBranchAtItsWidthTimesTheScale)
{
    auto wall = MakeCityWall({{{PointF(0, 50), PointF(100, 50)}, 20}, {{PointF(0, 150), PointF(100, 150)}, 30}});
    CSVGWriter svg(300, 400);
    wall->WriteSvg(svg, 2.0);
    const std::string text = svg.GetBody();
    EXPECT_NE(text.find("stroke-width=\"40\""), std::string::npos) << text;
    EXPECT_NE(text.find("stroke-width=\"60\""), std::string::npos) << text;
    EXPECT_NE(text.find("rgb(90,90,90)"), std::string::npos) << text;
}

// --- The archive ------------------------------------------------------------------------

void AddTower(CCityWallItem& wall, float x, float y)
{
    auto* tower = new CWallTowerItem();
    tower->SetPosition(PointF(x, y));
    tower->SetId(CItem::NextId());
    wall.Towers().push_back(tower);
}

TEST(CityWallItem, TheArchiveGivesWidthsPathsRecordAndTowersBack)
{
    MapCityWall map(
        MakeCityWall({{{PointF(0, 50), PointF(200, 50)}, 20}, {{PointF(0, 150), PointF(200, 150)}, 30}}));
    CCityWallItem* wall = map.wall.get();
    // The colour alone, as the panel applies it to a wall whose branches
    // differ in width.
    CCityWallProperties record = wall->CopyProperties();
    record.SetColor(0xFF224466);
    record.ExcludeSize();
    ASSERT_TRUE(wall->ApplyProperties(&record));
    for (float x : {10.f, 60.f, 110.f})
        AddTower(*wall, x, 50);
    const auto write = [&](CMapArchive& ar) { wall->Serialize(ar, 0, CMapArchive::kFormatMinor, false); };
    for (const bool xml : {false, true}) {
        SCOPED_TRACE(xml ? "XML" : "binary");
        CCityWallItem read;
        const auto serialize = [&](CMapArchive& ar) { read.Serialize(ar, 0, CMapArchive::kFormatMinor, false); };
        ASSERT_TRUE(xml ? qlmtest::ReadXml(qlmtest::WriteXml(write), serialize)
                        : qlmtest::ReadBinary(qlmtest::WriteBinary(write), 0, CMapArchive::kFormatMinor, serialize));
        EXPECT_EQ(read.GetBranchSizes(), std::vector<int>({20, 30}));
        EXPECT_EQ(read.GetPath()->GetPoints(), wall->GetPath()->GetPoints());
        EXPECT_EQ(read.GetBasePath()->GetPoints(), wall->GetBasePath()->GetPoints());
        EXPECT_EQ(CityWallRecord(read).GetColor(), 0xFF224466u);
        ASSERT_EQ(read.Towers().size(), 3u);
        for (size_t i = 0; i < 3; ++i)
            EXPECT_TRUE(read.Towers()[i]->GetPosition().Equals(wall->Towers()[i]->GetPosition()));
    }
}

TEST(CityWallItem, ReadingKeepsOneWidthPerBranchWithinRange)
{
    struct Case {
        const char* name;
        std::vector<int> stored;
        std::vector<int> read;
    };
    const Case cases[] = {
        {"as drawn", {20, 30}, {20, 30}},
        {"a surplus width", {20, 30, 40}, {20, 30}},
        {"a missing width", {20}, {20, 50}},
        {"widths out of range", {0, 20000}, {1, 10000}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto wall = MakeCityWall({{{PointF(0, 50), PointF(200, 50)}, 20}, {{PointF(0, 150), PointF(200, 150)}, 30}});
        wall->SetBranchSizes(c.stored);
        const std::string binary =
            qlmtest::WriteBinary([&](CMapArchive& ar) { wall->Serialize(ar, 0, CMapArchive::kFormatMinor, false); });
        CCityWallItem read;
        ASSERT_TRUE(qlmtest::ReadBinary(binary, 0, CMapArchive::kFormatMinor,
                                        [&](CMapArchive& ar) { read.Serialize(ar, 0, CMapArchive::kFormatMinor, false); }));
        EXPECT_EQ(read.GetBranchSizes(), c.read);
    }
}

TEST(CityWallItem, ADamagedWidthOrTowerCountIsRefused)
{
    auto wall = MakeCityWall({{{PointF(0, 50), PointF(200, 50)}, 20}});
    AddTower(*wall, 10, 50);
    const std::string good =
        qlmtest::WriteBinary([&](CMapArchive& ar) { wall->Serialize(ar, 0, CMapArchive::kFormatMinor, false); });
    // The width count follows the base record; find it as the int32 1
    // followed by the width 20.
    const std::string widths = qlmtest::Bytes().Int(1).Int(20);
    const size_t at = good.find(widths);
    ASSERT_NE(at, std::string::npos);
    for (const int32_t count : {-1, 1 << 28}) {
        SCOPED_TRACE(count);
        std::string bad = good;
        bad.replace(at, 4, qlmtest::Bytes().Int(count).Str());
        CCityWallItem read;
        EXPECT_FALSE(qlmtest::ReadBinary(bad, 0, CMapArchive::kFormatMinor, [&](CMapArchive& ar) {
            read.Serialize(ar, 0, CMapArchive::kFormatMinor, false);
        }));
    }
    // The tower count is the last count before the tower's record.
    std::string bad = good;
    const std::string one = qlmtest::Bytes().Int(1);
    const size_t tower = good.rfind(one, good.size() - 1);
    ASSERT_NE(tower, std::string::npos);
    CCityWallItem read;
    bad = good.substr(0, good.size() - 8);  // cut into the tower's record
    EXPECT_FALSE(qlmtest::ReadBinary(bad, 0, CMapArchive::kFormatMinor, [&](CMapArchive& ar) {
        read.Serialize(ar, 0, CMapArchive::kFormatMinor, false);
    }));
}

TEST(CityWallItem, ASnapshotReadKeepsTheTowersItStillHolds)
{
    auto wall = MakeCityWall({{{PointF(0, 50), PointF(200, 50)}, 20}});
    for (float x : {10.f, 60.f, 110.f})
        AddTower(*wall, x, 50);
    // The snapshot holds the last two towers only.
    CCityWallItem stored(*wall);
    std::vector<CItem*>& towers = stored.Towers();
    for (size_t i = 0; i < towers.size(); ++i)
        towers[i]->SetId(wall->Towers()[i]->GetId());
    delete towers.front();
    towers.erase(towers.begin());
    const std::string snapshot =
        qlmtest::WriteBinary([&](CMapArchive& ar) { stored.Serialize(ar, 0, CMapArchive::kFormatMinor, true); });
    CItem* b = wall->Towers()[1];
    CItem* c = wall->Towers()[2];
    // The history's container takes the first id before the wall reads.
    ASSERT_TRUE(qlmtest::ReadBinary(snapshot, 0, CMapArchive::kFormatMinor, [&](CMapArchive& ar) {
        int32_t id = 0;
        EXPECT_TRUE(ar.PeekItemId(id));
        wall->Serialize(ar, 0, CMapArchive::kFormatMinor, true);
    }));
    ASSERT_EQ(wall->Towers().size(), 2u);
    EXPECT_EQ(wall->Towers()[0], b);
    EXPECT_EQ(wall->Towers()[1], c);
}

// The history holds the wall's kept outline as the wall has it (a move
// carries it along, off the grid a build from the lines snaps to; a stale
// one is built first), and a step read again gives it back: the wall
// writes the bytes it was read from, and measures as it did.
TEST(CityWallItem, ASnapshotGivesTheKeptOutlineBackAsTheWallHeldIt)
{
    struct Case {
        const char* name;
        std::function<void(CCityWallItem&)> edit;
    };
    const Case cases[] = {
        {"moved by a fraction",
         [](CCityWallItem& w) {
             Gdiplus::Matrix m(1, 0, 0, 1, 3.1f, 1.7f);
             w.Transform(m, false);
         }},
        {"stretched, then moved",
         [](CCityWallItem& w) {
             Gdiplus::Matrix grow(1.13f, 0, 0, 1.07f, 0, 0);
             w.Transform(grow, false);
             w.GetBounds(false);
             Gdiplus::Matrix m(1, 0, 0, 1, 0.37f, -12.9f);
             w.Transform(m, false);
         }},
        {"widened, the outline not yet built again", [](CCityWallItem& w) { w.SetBranchSizes({60, 30}); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto wall = MakeCityWall(
            {{{PointF(153, 247), PointF(453.3f, 247)}, 20}, {{PointF(453.3f, 247), PointF(453.3f, 347.7f)}, 30}});
        AddTower(*wall, 200, 247);
        CCityWallItem before(*wall);
        wall->GetBounds(false);
        c.edit(*wall);
        const auto snapshot = [](CCityWallItem& w) {
            return qlmtest::WriteBinary([&](CMapArchive& ar) { w.Serialize(ar, 0, CMapArchive::kFormatMinor, true); });
        };
        const std::string bytes = snapshot(*wall);
        ASSERT_TRUE(qlmtest::ReadUndoSnapshot(
            bytes, [&](CMapArchive& ar) { before.Serialize(ar, 0, CMapArchive::kFormatMinor, true); }));
        EXPECT_TRUE(snapshot(before) == bytes);
        EXPECT_EQ(before.GetBounds(false), wall->GetBounds(false));
    }
}

// Maps of format 0.26 hold a city wall in the child template's layout: the
// paths, the position, the record's base and the towers.
TEST(CityWallItem, AWallOfAnOlderFileOpensWithOneBranchAFigure)
{
    class COlderRecord : public TChildProperties<COlderRecord, ItemType::CityWall> {};
    class COlderWall : public TChildParent<COlderWall, COlderRecord, ItemType::CityWall, GEOMETRY_OPEN,
                                           ItemType::WallTower> {};
    constexpr int32_t kAfterwards = 4242;
    const auto write = [](CMapArchive& ar) {
        COlderWall older;
        qlmtest::SetBranchLines(older, {{{PointF(0, 50), PointF(200, 50)}, 0}, {{PointF(0, 150), PointF(200, 150)}, 0}});
        CNameProp name;
        name.SetName("Old Wall");
        older.GetProperties()->SetName(name);
        auto* tower = new qlmtest::CPlainWallTowerItem();
        tower->SetPosition(PointF(50, 50));
        older.GetChildrenOfType(static_cast<int>(ItemType::WallTower))->push_back(tower);
        older.Serialize(ar, 0, 26, false);
        ar.WriteInt(PropertyKey::Size, kAfterwards);
    };
    for (const bool xml : {false, true}) {
        SCOPED_TRACE(xml ? "XML" : "binary");
        CCityWallItem read;
        int32_t afterwards = 0;
        const auto serialize = [&](CMapArchive& ar) {
            read.Serialize(ar, 0, 26, false);
            EXPECT_TRUE(ar.ReadInt(PropertyKey::Size, afterwards));
        };
        const std::string file = xml ? qlmtest::AsFormat(qlmtest::WriteXml(write), 26) : qlmtest::WriteBinary(write);
        ASSERT_TRUE(xml ? qlmtest::ReadXml(file, serialize) : qlmtest::ReadBinary(file, 0, 26, serialize));
        EXPECT_EQ(afterwards, kAfterwards);
        EXPECT_EQ(read.GetBranchSizes(), std::vector<int>({50, 50}));
        EXPECT_EQ(Gdiplus::GraphicsPathIterator(read.GetPath()).GetSubpathCount(), 2);
        EXPECT_EQ(CityWallRecord(read).GetName().GetName(), wxString("Old Wall"));
        EXPECT_EQ(CityWallRecord(read).GetColor(), 0xFF5A5A5Au);
        EXPECT_EQ(read.Towers().size(), 1u);
    }
}

}  // namespace
