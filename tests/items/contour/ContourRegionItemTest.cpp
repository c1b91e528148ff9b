// The contour region item: its bounds, the level paths by the spacing, the
// records it takes, its picture in the render cache (bands, lines, opacity,
// soft-edged levels, a large region), its SVG group and its archive record.
#include "items/contour/ContourRegionItem.h"
#include "items/region/RegionItem.h"
#include "records/MapArchive.h"
#include "render/svg/SVGWriter.h"
#include "support/RecordArchive.h"
#include "support/ShadedAreas.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <numbers>

using namespace qlmtest;
using Gdiplus::PointF;
using Gdiplus::RectF;

namespace {

using Record = CContourRegionProperties;
using Cell = CacheCell;

auto Square(Cell& cell, float side = 100, float at = 0)
{
    return LinePenSquare<CContourRegionItem, CContourRegionToolSettings>(cell, side, at);
}

void Edit(CContourRegionItem& item, const std::function<void(Record&)>& change)
{
    EditRecord(item, change);
}

// Type, Level and the level lines' size and Show.
void SetLevels(Record& r, int type, int level, int lineSize = 2, bool lineShown = true)
{
    CShoreEdgeProp shore = r.GetShoreEdge();
    shore.SetType(type);
    shore.SetLevel(level);
    COutlineProp lines = shore.GetOutline();
    lines.SetSize(lineSize);
    lines.SetShow(lineShown);
    shore.SetOutline(lines);
    r.SetShoreEdge(shore);
}

// A circle of the radius about the centre as the region's outline.
void MakeCircle(CContourRegionItem& item, float radius, PointF centre = PointF(200, 200))
{
    Gdiplus::GraphicsPath circle(Gdiplus::FillModeAlternate);
    circle.AddEllipse(centre.X - radius, centre.Y - radius, 2 * radius, 2 * radius);
    item.ReplacePaths(&circle, &circle);
}

RectF LevelBounds(const CContourRegionItem& item, size_t i)
{
    RectF b;
    item.GetLevelPath(i)->GetBounds(&b);
    return b;
}

Gdiplus::ARGB Pixel(Gdiplus::Bitmap* bitmap, int x, int y) { return PixelAt(*bitmap, x, y); }

// FNV-1a over the picture's ARGB values, row by row.
uint64_t PictureFingerprint(Gdiplus::Bitmap& bitmap)
{
    const int w = int(bitmap.GetWidth()), h = int(bitmap.GetHeight());
    Gdiplus::Rect all(0, 0, w, h);
    Gdiplus::BitmapData data{};
    if (bitmap.LockBits(&all, Gdiplus::ImageLockModeRead, Gdiplus::PixelFormat32bppARGB, &data) != Gdiplus::Ok)
        return 0;
    uint64_t hash = 1469598103934665603ull;
    for (int y = 0; y < h; ++y) {
        const auto* row = static_cast<const uint32_t*>(data.Scan0) + ptrdiff_t(y) * data.Stride / 4;
        for (int x = 0; x < w; ++x) {
            hash ^= row[x];
            hash *= 1099511628211ull;
        }
    }
    bitmap.UnlockBits(&data);
    return hash;
}

}  // namespace

// The margin is the largest of 1, the shown outline, the shown level lines
// + 1 (Types 0 and 2) and a quarter of the shown soft edge.
TEST(ContourRegionItem, TheBoundsGrowByTheLargestReach)
{
    const struct {
        bool outline;
        int type;
        bool lines;
        bool edge;
        float grow;
    } cases[] = {
        {false, SHORE_EDGE_SHADE, true, false, 1},      {true, SHORE_EDGE_SHADE, true, false, 2},
        {false, SHORE_EDGE_SHADELINE, true, false, 3},  {false, SHORE_EDGE_OUTLINE, false, false, 1},
        {false, SHORE_EDGE_SHADE, true, true, 10},      {true, SHORE_EDGE_SHADELINE, true, true, 10},
    };
    for (const auto& c : cases) {
        Cell cell;
        auto item = Square(cell);
        Edit(*item, [&](Record& r) {
            SetAreaLook(r, c.outline, 2, c.edge, 40);
            SetLevels(r, c.type, 3, 2, c.lines);
        });
        EXPECT_EQ(item->GetBounds(false), RectF(-c.grow, -c.grow, 100 + 2 * c.grow, 100 + 2 * c.grow))
            << c.outline << " " << c.type << " " << c.lines << " " << c.edge;
    }
}

// On a circle of radius 100 (k = 2r = 200) each spacing sets the levels in
// by half of trunc(fraction x 200).
TEST(ContourRegionItem, TheLevelsAreSetInByTheSpacing)
{
    const struct {
        int spacing;
        int second;
        int third;
    } cases[] = {
        {Record::SPACING_EQUAL, 66, 133},
        {Record::SPACING_INNER, 45, 110},
        {Record::SPACING_OUTER, 100, 158},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.spacing);
        Cell cell;
        auto item = Square(cell);
        Edit(*item, [&](Record& r) { r.SetContourSpacing(c.spacing); });
        MakeCircle(*item, 100);
        item->EnsureLevelPaths();
        ASSERT_EQ(item->GetLevelCount(), 3u);
        const std::vector<int32_t>& offsets = item->GetLevelOffsets();
        EXPECT_EQ(offsets[0], 0);
        EXPECT_NEAR(offsets[1], c.second, 1);
        EXPECT_NEAR(offsets[2], c.third, 1);
        for (size_t i = 1; i < 3; ++i) {
            const RectF b = LevelBounds(*item, i);
            EXPECT_NEAR(b.Width / 2, 100 - offsets[i] / 2.0, 1.5) << i;
            const PointF origin = item->GetLevelOrigin();
            EXPECT_NEAR(origin.X + b.X + b.Width / 2, 200, 1) << "concentric";
        }
    }
}

// An outline of no area (a line out and back) or no length has its own
// level only, with finite points.
TEST(ContourRegionItem, AnOutlineWithoutAreaHasLevelZeroOnly)
{
    for (const std::vector<PointF>& points :
         {std::vector<PointF>{{0, 0}, {100, 0}, {0, 0}}, std::vector<PointF>{{5, 5}, {5, 5}, {5, 5}}}) {
        CContourRegionItem item;
        Gdiplus::GraphicsPath flat(Gdiplus::FillModeAlternate);
        flat.AddLines(points.data(), static_cast<int>(points.size()));
        flat.CloseFigure();
        item.ReplacePaths(&flat, &flat);
        item.EnsureLevelPaths();
        ASSERT_EQ(item.GetLevelCount(), 1u);
        EXPECT_TRUE(AllPointsFinite(*item.GetLevelPath(0)));
    }
}

// Opacity alone keeps the levels and the box; Levels builds them again but
// keeps the box; the outline's size grows the box. A copy keeps the built
// levels.
TEST(ContourRegionItem, RecordChangesRebuildOnlyWhatTheyTouch)
{
    Cell cell;
    auto item = Square(cell, 300);
    const Gdiplus::GraphicsPath* level = item->GetLevelPath(1);
    const RectF box = item->GetSelectionBoxRect();
    Edit(*item, [](Record& r) { r.SetOpacity(40); });
    EXPECT_EQ(item->GetLevelPath(1), level);
    EXPECT_EQ(item->GetSelectionBoxRect(), box);

    const CContourRegionItem copy(*item);
    EXPECT_FALSE(copy.AreLevelsStale());
    EXPECT_EQ(copy.GetLevelOffsets(), item->GetLevelOffsets());

    Edit(*item, [](Record& r) { SetLevels(r, SHORE_EDGE_SHADE, 5); });
    EXPECT_EQ(item->GetLevelCount(), 5u) << "the cache is drawn with the new levels";
    EXPECT_EQ(item->GetSelectionBoxRect(), box);

    Edit(*item, [](Record& r) { SetAreaLook(r, true, 9, false, 40); });
    EXPECT_EQ(item->GetBounds(false), RectF(-9, -9, 318, 318));

    CRegionProperties region;
    EXPECT_FALSE(item->ApplyProperties(&region));
}

// In the cache: Level 1 shades the whole region in shade colour 0; Level 3
// nests three bands, lightest outside; Type 1 draws no line; Type 0 draws
// lines and no shading; Opacity 50 gives lines and bands alpha 127.
TEST(ContourRegionItem, TheLevelsShadeNestedBandsAndDrawLines)
{
    const Record defaults;
    {
        Cell cell;
        auto item = Square(cell, 300);
        Edit(*item, [](Record& r) { SetLevels(r, SHORE_EDGE_SHADE, 1); });
        ASSERT_NE(cell.bitmap, nullptr);
        for (int x : {2, 150, 298})
            EXPECT_EQ(Pixel(cell.bitmap, x, 150), defaults.GetShadeColor(0)) << x;
    }
    {
        // k = 300: the levels lie 50 and 100 inside the square's edge.
        Cell cell;
        auto item = Square(cell, 300);
        EXPECT_EQ(Pixel(cell.bitmap, 26, 150), defaults.GetShadeColor(0));
        EXPECT_EQ(Pixel(cell.bitmap, 76, 150), defaults.GetShadeColor(1));
        EXPECT_EQ(Pixel(cell.bitmap, 151, 151), defaults.GetShadeColor(2));
        EXPECT_EQ(Pixel(cell.bitmap, 1, 150), defaults.GetShadeColor(0)) << "Type 1 draws no line at the edge";
    }
    {
        Cell cell;
        auto item = Square(cell, 300);
        Edit(*item, [](Record& r) {
            SetLevels(r, SHORE_EDGE_OUTLINE, 3, 4);
            r.SetOpacity(50);
        });
        // The outline of level 0 runs along x = 5 in the cache (margin 5).
        const Gdiplus::ARGB line = Pixel(cell.bitmap, 5, 150);
        EXPECT_EQ(line >> 24, 127u);
        EXPECT_NEAR(int((line >> 8) & 0xFF), int((defaults.GetLineColor(0) >> 8) & 0xFF), 2);
        EXPECT_EQ(Pixel(cell.bitmap, 30, 150) >> 24, 0u) << "Type 0 shades nothing";
        EXPECT_EQ(Pixel(cell.bitmap, 55, 150) >> 24, 127u) << "the line of level 1";
    }
    {
        Cell cell;
        auto item = Square(cell, 300);
        Edit(*item, [](Record& r) { r.SetOpacity(50); });
        EXPECT_EQ(Pixel(cell.bitmap, 151, 151) >> 24, 127u);
    }
}

// A level's soft edge spreads over half the gap to the level outside it, at
// the zoom; the soft-edged bands fade into one another and the region's own
// soft edge fades it out over its rim.
TEST(ContourRegionItem, SoftEdgedLevelsFadeIntoOneAnother)
{
    Cell cell;
    auto item = Square(cell);
    MakeCircle(*item, 100);
    item->EnsureLevelPaths();
    ASSERT_EQ(item->GetLevelOffsets(), (std::vector<int32_t>{0, 66, 133}));
    EXPECT_DOUBLE_EQ(item->GetLevelSpread(1, 2.0), 66);
    EXPECT_DOUBLE_EQ(item->GetLevelSpread(2, 2.0), 67);

    Cell squareCell;
    auto square = Square(squareCell, 300);
    Edit(*square, [](Record& r) {
        CSoftEdgeProp levels = r.GetContourSoftEdge();
        levels.SetShow(true);
        r.SetContourSoftEdge(levels);
        SetAreaLook(r, false, 2, true, 40);
    });
    ASSERT_NE(squareCell.bitmap, nullptr);
    const Record defaults;
    // (Bounds margin 10.) Deep inside each band its own colour; at the
    // level's edge a colour between the two.
    const Gdiplus::Color outer(defaults.GetShadeColor(1));
    const Gdiplus::Color inner(defaults.GetShadeColor(2));
    const Gdiplus::Color deep(Pixel(squareCell.bitmap, 160, 160));
    EXPECT_GE(deep.GetA(), 250);
    EXPECT_NEAR(deep.GetG(), inner.GetG(), 2);
    EXPECT_NEAR(deep.GetB(), inner.GetB(), 2);
    const Gdiplus::Color between(Pixel(squareCell.bitmap, 110, 160));
    EXPECT_LT(between.GetB(), outer.GetB());
    EXPECT_GT(between.GetB(), inner.GetB());
    EXPECT_LT(Pixel(squareCell.bitmap, 11, 160) >> 24, 128u) << "the region's rim fades";
    EXPECT_GE(Pixel(squareCell.bitmap, 60, 160) >> 24, 250u);
}

TEST(ContourRegionItem, ALargeRegionRendersItsLevels)
{
    Cell cell;
    auto item = Square(cell, 3000);
    ASSERT_NE(cell.bitmap, nullptr);
    const Record defaults;
    // k = 3000: the levels lie 500 and 1000 inside.
    EXPECT_EQ(Pixel(cell.bitmap, 250, 1500), defaults.GetShadeColor(0));
    EXPECT_EQ(Pixel(cell.bitmap, 750, 1500), defaults.GetShadeColor(1));
    EXPECT_EQ(Pixel(cell.bitmap, 1500, 1500), defaults.GetShadeColor(2));
}

// A long wavy outline with ten shaded and lined levels, whose levels are
// built side by side: the picture is the one they gave when they were built
// one after another (its fingerprint taken then).
TEST(ContourRegionItem, TheLevelsOfALongWavyOutlineDrawAsWhenBuiltOneByOne)
{
    Cell cell;
    CContourRegionItem item;
    CContourRegionToolSettings tool;
    tool.PenType = CToolSettings::kPenLine;
    item.ApplyToolSettings(tool);
    Edit(item, [](Record& r) { SetLevels(r, SHORE_EDGE_SHADELINE, 10); });
    for (int i = 0; i < 1200; ++i) {
        const double a = 2 * std::numbers::pi * i / 1200;
        const double r = 300 + 20 * std::sin(a * 17);
        item.AddDrawingPoint(PointF(float(400 + r * std::cos(a)), float(400 + r * std::sin(a))));
    }
    item.CompleteCreation({.cacheSlot = &cell.bitmap});
    ASSERT_NE(cell.bitmap, nullptr);
    ASSERT_EQ(item.GetLevelCount(), 10u);
    EXPECT_EQ(cell.bitmap->GetWidth(), 644u);
    EXPECT_EQ(cell.bitmap->GetHeight(), 641u);
    EXPECT_EQ(PictureFingerprint(*cell.bitmap), 0x94daa725b306356cull);
    item.SetCacheSlots(nullptr, nullptr);
}

// One group: the outline by its Show flags, its width scaled, then one path
// per level in the shade colours at the levels' opacity.
TEST(ContourRegionItem, SvgWritesAGroupWithOnePathPerLevel)
{
    Cell cell;
    auto item = Square(cell, 300);
    Edit(*item, [](Record& r) {
        SetAreaLook(r, true, 2, false, 40);
        SetLevels(r, SHORE_EDGE_SHADELINE, 3);
        r.SetOpacity(50);
    });
    CSVGWriter svg(800, 800);
    item->WriteSvg(svg, 2.0);
    const std::string& body = svg.GetBody();
    EXPECT_EQ(svg.GetPathCount(), 4) << body;
    EXPECT_NE(body.find("<g"), std::string::npos);
    EXPECT_NE(body.find("stroke=\"rgb(0,0,0)\" stroke-width=\"4\""), std::string::npos) << body;
    EXPECT_NE(body.find("rgb(207,233,59)"), std::string::npos) << "shade colour 2: " << body;
    EXPECT_EQ(body.find("rgb(182,210,23)"), std::string::npos) << "no line colour";
}

// Both forms give the outline and the record back; the levels are built
// again from them.
TEST(ContourRegionItem, BothFileFormsGiveThePathAndTheRecordBack)
{
    Cell cell;
    auto item = Square(cell, 300, 10);
    Edit(*item, [](Record& r) {
        SetLevels(r, SHORE_EDGE_SHADELINE, 4);
        r.SetShadeColor(3, 0x80102030u);
    });
    for (bool xml : {false, true}) {
        CContourRegionItem back;
        ASSERT_TRUE(ReadAsFormat([&](CMapArchive& ar) { item->Serialize(ar, 0, CMapArchive::kFormatMinor, false); },
                                 CMapArchive::kFormatMinor, xml,
                                 [&](CMapArchive& ar) { back.Serialize(ar, 0, CMapArchive::kFormatMinor, false); }));
        EXPECT_EQ(back.GetPath()->GetPoints(), item->GetPath()->GetPoints()) << xml;
        EXPECT_TRUE(back.CopyProperties() == item->CopyProperties()) << xml;
        EXPECT_EQ(back.CopyProperties().GetShadeColor(3), 0x80102030u) << xml;
        EXPECT_TRUE(back.AreLevelsStale()) << xml;
        back.EnsureLevelPaths();
        EXPECT_EQ(back.GetLevelOffsets(), item->GetLevelOffsets()) << xml;
    }
}
