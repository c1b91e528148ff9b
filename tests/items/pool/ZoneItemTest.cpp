// The zone item: its bounds grown by what it paints, the soft-edged
// picture, the SVG outline, the records it takes, and its archive record.
// What every drawn area does is in tests/items/region/DrawnAreaTest.cpp.
#include "items/pool/PoolItem.h"
#include "items/pool/ZoneItem.h"
#include "items/region/RegionItem.h"
#include "records/MapArchive.h"
#include "render/svg/SVGWriter.h"
#include "support/RecordArchive.h"
#include "support/ShadedAreas.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <memory>

using namespace qlmtest;
using Gdiplus::PointF;
using Gdiplus::RectF;

namespace {

using Cell = CacheCell;

// The square runs from (at, at) to (at + side, at + side). Tests declare the cell before the item,
// so that it is destroyed after the item that was given it.
auto Square(Cell& cell, float side = 100, float at = 0)
{
    return LinePenSquare<CZoneItem, CZoneToolSettings>(cell, side, at);
}

void Edit(CZoneItem& item, const std::function<void(CZoneProperties&)>& change)
{
    EditRecord(item, change);
}

// The bitmap must not be null, as it is dereferenced here. The alpha is the top byte of the
// result, hence the shifts by 24 in the tests.
Gdiplus::ARGB Pixel(Gdiplus::Bitmap* bitmap, int x, int y) { return PixelAt(*bitmap, x, y); }

}  // namespace

TEST(ZoneItem, TheBoundsGrowByTheOutlineOrHalfTheSoftEdge)
{
    // When both parts are shown, the outline's size is compared with the whole spread, not with
    // half of it. Outline 4 and spread 6 grow the bounds by 6 / 2 = 3, although 4 is more than 3;
    // outline 4 and spread 3 grow them by the full 4. A hidden part adds nothing, whatever its
    // size.
    const struct {
        bool outline;
        int size;
        bool edge;
        int spread;
        float grow;
    } cases[] = {
        {true, 4, true, 6, 3}, {true, 4, true, 3, 4}, {false, 4, true, 40, 20}, {true, 4, false, 40, 4},
        {false, 4, false, 40, 0},
    };
    for (const auto& c : cases) {
        Cell cell;
        auto item = Square(cell);
        Edit(*item, [&](CZoneProperties& r) { SetAreaLook(r, c.outline, c.size, c.edge, c.spread); });
        // The growth counts on both sides: 3 gives a corner at -3 and a width of 106.
        EXPECT_EQ(item->GetBounds(false), RectF(-c.grow, -c.grow, 100 + 2 * c.grow, 100 + 2 * c.grow))
            << c.outline << " " << c.size << " " << c.edge << " " << c.spread;
    }
}

TEST(ZoneItem, ASoftEdgedZoneIsItsFillAtTheCentreAndFadesOverTheRim)
{
    Cell cell;
    auto item = Square(cell, 400);
    ASSERT_NE(cell.bitmap, nullptr);
    // Half the spread of 40 beyond the outline on each side.
    ASSERT_EQ(cell.bitmap->GetWidth(), 440u);
    // The outline starts 20 pixels into the cache, so the middle of the 400 wide square is at 20 +
    // 200. There 38 % of 255 gives an alpha of about 97, while the colour itself stays undimmed.
    const Gdiplus::ARGB centre = Pixel(cell.bitmap, 220, 220);
    EXPECT_NEAR(int(centre >> 24), 97, 2);  // 38 %
    const Gdiplus::Color c(centre);
    EXPECT_NEAR(c.GetR(), 0x6B, 3);
    EXPECT_NEAR(c.GetG(), 0x80, 3);
    unsigned previous = 0;
    // The samples run from 6 pixels outside the outline, which lies at x = 20, to 30 inside it.
    // Equal neighbours are allowed; only a drop in alpha fails.
    for (int x = 14; x <= 50; x += 6) {
        const unsigned alpha = Pixel(cell.bitmap, x, 220) >> 24;
        EXPECT_GE(alpha, previous) << x;
        previous = alpha;
    }
    // A flat alpha would pass the loop above, so this asks for a real fade: on the outline the
    // alpha is well below the 97 of the centre.
    EXPECT_LT(Pixel(cell.bitmap, 20, 220) >> 24, 60u);
}

TEST(ZoneItem, TheSvgOutlineKeepsItsWidthAtEveryScale)
{
    Cell cell;
    auto item = Square(cell);
    Edit(*item, [](CZoneProperties& r) {
        SetAreaLook(r, true, 3, true, 40);
        CSolidFillProp fill = r.GetSolidFill();
        // A hidden fill is written as "none" for a zone, where a pool still gives its colour.
        fill.SetShow(false);
        r.SetSolidFill(fill);
    });
    // At scale 2 the width is still 3 and not 6, unlike the pool's stroke, which is multiplied by
    // the scale.
    for (double scale : {1.0, 2.0}) {
        CSVGWriter svg(400, 400);
        item->WriteSvg(svg, scale);
        EXPECT_NE(svg.GetBody().find("<path fill=\"none\" stroke=\"rgb(0,0,0)\" stroke-width=\"3\""),
                  std::string::npos)
            << svg.GetBody();
    }
}

TEST(ZoneItem, ALockedZoneRefusesZoneRecordsAndTakesTheLookOfARegion)
{
    Cell cell;
    auto item = Square(cell);
    item->Select(true);
    item->SetLockedProperties(true);
    CZoneProperties own = item->CopyProperties();
    CSolidFillProp fill = own.GetSolidFill();
    // The fill is changed so that the record really differs; an equal one could be refused for
    // bringing nothing new, and the lock would not be tested.
    fill.SetColor(0xFF0000FF);
    own.SetSolidFill(fill);
    EXPECT_FALSE(item->ApplyProperties(&own));

    CRegionProperties region;
    CSoftEdgeProp edge = region.GetSoftEdge();
    edge.SetSize(8);
    region.SetSoftEdge(edge);
    EXPECT_TRUE(item->ApplyProperties(&region));
    EXPECT_EQ(item->CopyProperties().GetSoftEdge().GetSize(), 8);
    // Half of the region's spread of 8 is 4 on each side, so the bounds follow the new record at
    // once.
    EXPECT_EQ(item->GetBounds(false), RectF(-4, -4, 108, 108));

    const CStandInProperties label(ItemType::Label);
    EXPECT_FALSE(item->ApplyProperties(&label));
}

TEST(ZoneItem, BothFileFormsGiveThePathAndTheRecordBack)
{
    Cell cell;
    auto item = Square(cell, 60, 10);
    Edit(*item, [](CZoneProperties& r) { SetAreaLook(r, true, 5, true, 12); });
    for (bool xml : {false, true}) {
        // The item read back is never drawn or completed, so its path, record and bounds all have
        // to come from Serialize. With outline 5 and spread 12 the bounds grow by 6, from the
        // square at 10 to a corner at 4 and a width of 72.
        CZoneItem back;
        ASSERT_TRUE(ReadAsFormat([&](CMapArchive& ar) { item->Serialize(ar, 0, CMapArchive::kFormatMinor, false); },
                                 CMapArchive::kFormatMinor, xml,
                                 [&](CMapArchive& ar) { back.Serialize(ar, 0, CMapArchive::kFormatMinor, false); }));
        EXPECT_EQ(back.GetPath()->GetPoints(), item->GetPath()->GetPoints()) << xml;
        EXPECT_EQ(back.CopyProperties(), item->CopyProperties()) << xml;
        EXPECT_EQ(back.GetBounds(false), item->GetBounds(false)) << xml;
    }
}

TEST(ZoneItem, ASoftEdgedZoneOrPoolUnderAPixelDrawsNothing)
{
    Cell cell;
    auto zone = Square(cell);
    CPoolItem pool;
    CPoolProperties record = pool.CopyProperties();
    CSoftEdgeProp soft = record.GetSoftEdge();
    // A pool's soft edge is hidden by default and has to be switched on, while the zone's is shown
    // already.
    soft.SetShow(true);
    record.SetSoftEdge(soft);
    pool.ApplyProperties(&record);
    for (const PointF& p : {PointF(0, 0), PointF(100, 0), PointF(100, 100), PointF(0, 100)})
        pool.AddDrawingPoint(p);
    pool.CompleteCreation({});
    Gdiplus::Bitmap canvas(20, 20, Gdiplus::PixelFormat32bppPARGB);
    Gdiplus::Graphics g(&canvas);
    g.Clear(Gdiplus::Color(0xFFFFFFFF));
    // At this scale the 100 wide shapes cover about a tenth of a pixel. The casts give the braced
    // list one common element type.
    for (CItem* item : {static_cast<CItem*>(zone.get()), static_cast<CItem*>(&pool)})
        item->Draw(&g, false, false, 0.001);
    // ASSERT stops at the first changed pixel, which avoids up to 400 failures for a single fault.
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x)
            ASSERT_EQ(Pixel(&canvas, x, y), 0xFFFFFFFFu) << x << ", " << y;
}
