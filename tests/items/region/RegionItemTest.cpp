// The region item: its bounds, the soft-edge layer's pixels, SVG by the Show
// flags, the selection line, taking its own and foreign records, and its
// archive record.
#include "items/landmass/LandmassProperties.h"
#include "items/pool/ZoneItem.h"
#include "items/region/RegionItem.h"
#include "records/MapArchive.h"
#include "render/svg/SVGWriter.h"
#include "support/RecordArchive.h"
#include "support/ShadedAreas.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace qlmtest;
using Gdiplus::PointF;
using Gdiplus::RectF;

namespace {

using TestRegion = TSelectableArea<CRegionItem>;
using Cell = CacheCell;

// The side comes before the offset here, and the offset counts for both axes: a side of 100 at 20
// runs from (20, 20) to (120, 120).
std::unique_ptr<TestRegion> Square(Cell& cell, float side = 100, float at = 0)
{
    return LinePenSquare<CRegionItem, CRegionToolSettings>(cell, side, at);
}

// The callback gets the record by reference and changes it in place. It must put each edited group
// back with its setter, as the getters' results are held in local copies.
void Edit(CRegionItem& item, const std::function<void(CRegionProperties&)>& change)
{
    EditRecord(item, change);
}

// The order is outline shown, outline size, soft edge shown, spread. Flags and sizes convert into
// each other silently, so a swapped pair would still compile.
void SetLook(CRegionProperties& r, bool outline, int outlineSize, bool edge, int spread)
{
    SetAreaLook(r, outline, outlineSize, edge, spread);
}

Gdiplus::ARGB Pixel(Gdiplus::Bitmap* bitmap, int x, int y)
{
    Gdiplus::Color c;
    bitmap->GetPixel(x, y, &c);
    return c.GetValue();
}

}  // namespace

TEST(RegionItem, TheBoundsGrowByTheOutlineOrAQuarterOfTheSpread)
{
    // The growth is not simply the larger of the two. With an outline of 10, a spread of 20 gives
    // 20 / 4 = 5 although the outline alone gives 10, while a spread of 8 leaves it to the
    // outline, 10. With neither shown the bounds are the bare square.
    const struct {
        bool outline;
        int size;
        bool edge;
        int spread;
        float grow;
    } cases[] = {
        {true, 10, true, 20, 5},  {true, 10, true, 8, 10}, {true, 10, false, 20, 10},
        {false, 10, true, 20, 5}, {false, 10, false, 20, 0},
    };
    for (const auto& c : cases) {
        Cell cell;
        auto item = Square(cell);
        Edit(*item, [&](CRegionProperties& r) { SetLook(r, c.outline, c.size, c.edge, c.spread); });
        EXPECT_EQ(item->GetBounds(false), RectF(-c.grow, -c.grow, 100 + 2 * c.grow, 100 + 2 * c.grow))
            << c.outline << " " << c.size << " " << c.edge << " " << c.spread;
        // The selection box has to be measured again with each change of look, or it would keep
        // the size of the default record.
        EXPECT_EQ(item->GetSelectionBoxRect(), item->GetBounds(false));
    }
}

TEST(RegionItem, TheSoftEdgeFadesTheFillOverTheEdge)
{
    Cell cell;
    auto item = Square(cell, 400);
    Edit(*item, [](CRegionProperties& r) {
        CSolidFillProp fill = r.GetSolidFill();
        // At full opacity the alpha in the cache is that of the edge's fade alone.
        fill.SetOpacity(100);
        r.SetSolidFill(fill);
    });
    ASSERT_NE(cell.bitmap, nullptr);
    // Bounds grow by a quarter of the spread of 40: the edge lies at 10.
    ASSERT_EQ(cell.bitmap->GetWidth(), 420u);
    // Opaque at the centre (the mask's full alpha scales 255 to 254).
    EXPECT_GE(Pixel(cell.bitmap, 210, 210) >> 24, 254u);
    // Starting from 0 means that the first sample, 8 pixels outside the outline, must already have
    // some colour.
    unsigned previous = 0;
    // Samples 2, 6, 10 and so on to 38, from outside the outline at 10 to 28 units within it. Each
    // must be strictly higher, so a step or a plateau in the fade fails.
    for (int x = 2; x <= 40; x += 4) {
        const unsigned alpha = Pixel(cell.bitmap, x, 210) >> 24;
        EXPECT_GT(alpha, previous) << x;
        previous = alpha;
    }
    EXPECT_LT(Pixel(cell.bitmap, 10, 210) >> 24, 200u);

    // Without the soft edge the fill is sharp to the outline.
    Edit(*item, [](CRegionProperties& r) { SetLook(r, false, 2, false, 40); });
    // With outline and edge both hidden the bounds no longer grow, so x = 1 is just inside the
    // square. The opacity of 100 set above still holds, hence the unmixed fill colour.
    EXPECT_EQ(Pixel(cell.bitmap, 1, 210), 0xFF6B8000u);
}

TEST(RegionItem, ALargeSoftEdgedRegionRenders)
{
    Cell cell;
    auto item = Square(cell, 3000);
    ASSERT_NE(cell.bitmap, nullptr);
    // 1510 is half of 3000 plus the margin of 10. The alpha is 0.38 * 255 = 96.9, cut to 96.
    EXPECT_EQ(Pixel(cell.bitmap, 1510, 1510) >> 24, 96u);  // 38 % opacity
    EXPECT_LT(Pixel(cell.bitmap, 10, 1510) >> 24, 96u);
}

// A region no wider than the band its soft edge fades over shows its
// outline and nothing of its fill, as without one; a wider one shows the
// fill inside the band.
TEST(RegionItem, ARegionWithinItsSoftEdgesBandShowsItsOutlineAlone)
{
    // Reads the whole cache row by row into one list, so two renderings can be compared with a
    // single ==.
    const auto pixels = [](Gdiplus::Bitmap* bitmap) {
        std::vector<Gdiplus::ARGB> all;
        for (int y = 0; y < int(bitmap->GetHeight()); ++y)
            for (int x = 0; x < int(bitmap->GetWidth()); ++x)
                all.push_back(Pixel(bitmap, x, y));
        return all;
    };
    // A spread of 40 pulls the fill in by 10 from the outline.
    for (const float side : {6.0f, 13.0f, 18.0f, 23.0f, 40.0f}) {
        Cell cell;
        // The offset of 7.5 puts the sides between whole units.
        auto item = Square(cell, side, 7.5f);
        Edit(*item, [](CRegionProperties& r) {
            SetLook(r, true, 2, true, 40);
            CSolidFillProp fill = r.GetSolidFill();
            fill.SetOpacity(100);
            r.SetSolidFill(fill);
        });
        ASSERT_NE(cell.bitmap, nullptr) << side;
        // Copied out now, because the next edit draws the cache again.
        const std::vector<Gdiplus::ARGB> shown = pixels(cell.bitmap);
        Edit(*item, [](CRegionProperties& r) {
            CSolidFillProp fill = r.GetSolidFill();
            fill.SetShow(false);
            r.SetSolidFill(fill);
        });
        ASSERT_NE(cell.bitmap, nullptr) << side;
        // The fill loses 10 on both sides, so nothing is left below a side of 20: at 18 hiding it
        // changes no pixel, at 23 a strip 3 wide disappears.
        EXPECT_EQ(shown == pixels(cell.bitmap), side < 20) << side;
    }
}

TEST(RegionItem, SvgWritesTheElementOfTheShowFlags)
{
    // The last row shows the fallback: with both flags off the outline is written all the same, at
    // its size of 2, so the region does not vanish from the drawing. The fill opacity is 96 / 255
    // = 0.376471, the same rounded-down alpha as in the cache.
    const struct {
        bool outline;
        bool fill;
        const char* expected;
    } cases[] = {
        {false, true, "<path fill=\"rgb(107,128,0)\" fill-opacity=\"0.376471\" stroke=\"none\""},
        {true, true, "<path fill=\"rgb(107,128,0)\" fill-opacity=\"0.376471\" stroke=\"rgb(0,0,0)\""},
        {false, false, "<path fill=\"none\" stroke=\"rgb(0,0,0)\" stroke-width=\"2\""},
    };
    for (const auto& c : cases) {
        Cell cell;
        auto item = Square(cell);
        Edit(*item, [&](CRegionProperties& r) {
            SetLook(r, c.outline, 2, true, 40);
            CSolidFillProp fill = r.GetSolidFill();
            fill.SetShow(c.fill);
            r.SetSolidFill(fill);
        });
        CSVGWriter svg(200, 200);
        item->WriteSvg(svg, 1.0);
        EXPECT_NE(svg.GetBody().find(c.expected), std::string::npos) << svg.GetBody();
    }
}

TEST(RegionItem, AnOutlineLessSelectedRegionShowsALineWhileTransformed)
{
    // Draws the selection alone on a white canvas, apart from the cache, so a difference between
    // two results comes from DrawSelection.
    auto lineAt = [](bool outline, int tool) {
        Cell cell;
        auto item = Square(cell, 100, 20);
        Edit(*item, [&](CRegionProperties& r) { SetLook(r, outline, 2, true, 40); });
        item->Select(true);
        CViewContext context;
        context.ToolId = tool;
        // DrawSelection is not told the tool, so the item has to get it through the view state
        // first.
        item->SetViewState(context);
        Gdiplus::Bitmap canvas(200, 200, Gdiplus::PixelFormat32bppPARGB);
        Gdiplus::Graphics g(&canvas);
        g.Clear(Gdiplus::Color(0xFFFFFFFF));
        item->DrawSelection(&g, 0, 1.0);
        // On the top side of the square, which lies at y = 20, and clear of both the corner at 20
        // and the middle at 70.
        return Pixel(&canvas, 45, 20);
    };
    EXPECT_NE(lineAt(false, TOOL_TRANSFORM), lineAt(false, TOOL_SELECT));
    // With its own outline shown the region needs no extra line, so the tool makes no difference
    // at this point.
    EXPECT_EQ(lineAt(true, TOOL_TRANSFORM), lineAt(true, TOOL_SELECT));
}

TEST(RegionItem, TakesRegionRecordsAndTheLookOfForeignOnes)
{
    Cell cell;
    auto item = Square(cell);
    CRegionProperties same = item->CopyProperties();
    EXPECT_FALSE(item->ApplyProperties(&same));

    // A landmass record brings its fill, outline and texture, never its name.
    CLandmassProperties landmass;
    CNameProp name;
    // The landmass gets a name so that there is one to leave behind; the region's own must still
    // be empty afterwards.
    name.SetName(L"Isle");
    landmass.SetName(name);
    EXPECT_TRUE(item->ApplyProperties(&landmass));
    EXPECT_EQ(item->CopyProperties().GetSolidFill().GetColor(), landmass.GetSolidFill().GetColor());
    EXPECT_TRUE(item->CopyProperties().GetOutline().GetShow());
    EXPECT_TRUE(item->CopyProperties().GetName().GetName().IsEmpty());

    // A zone record changes a locked region too; a label record nothing.
    item->Select(true);
    // The lock stays on to the end of the test, so the three records that follow all meet a locked
    // region.
    item->SetLockedProperties(true);
    CZoneProperties zone;
    CSoftEdgeProp edge = zone.GetSoftEdge();
    edge.SetSize(8);
    zone.SetSoftEdge(edge);
    EXPECT_TRUE(item->ApplyProperties(&zone));
    EXPECT_EQ(item->CopyProperties().GetSoftEdge().GetSize(), 8);
    CRegionProperties own = item->CopyProperties();
    CSolidFillProp fill = own.GetSolidFill();
    // The new colour makes this a real change, so the lock is what refuses the region's own kind
    // of record.
    fill.SetColor(0xFF0000FF);
    own.SetSolidFill(fill);
    EXPECT_FALSE(item->ApplyProperties(&own));
    // The zone record has just passed the lock, so this refusal is put down to the type of the
    // record.
    const CStandInProperties label(ItemType::Label);
    EXPECT_FALSE(item->ApplyProperties(&label));
}
