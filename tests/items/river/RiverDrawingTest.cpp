// What a river looks like: tapered bands with round free ends, ends run on
// past the coast of its landmass, the shore region, inner shorelines and the
// SVG form.
#include "items/river/RiverItem.h"
#include "items/landmass/LandmassItem.h"
#include "items/river/RiverTestItems.h"
#include "render/PictureCanvas.h"
#include "render/svg/SVGWriter.h"

#include <gtest/gtest.h>

#include <memory>

using Gdiplus::PointF;
using Gdiplus::RectF;
using qlmtest::Canvas;
using qlmtest::HideRiverOutline;
using qlmtest::MakeRiver;

namespace {

constexpr Gdiplus::ARGB kBlue = 0xFF0000FF;

CRiverProperties* Own(CRiverItem& river)
{
    return static_cast<CRiverProperties*>(river.GetProperties());
}

// Fill opaque blue, outline hidden.
void PlainBlue(CRiverItem& river)
{
    HideRiverOutline(river);
    CSolidFillProp fill = Own(river)->GetSolidFill();
    fill.SetColor(kBlue);
    fill.SetOpacity(100);
    Own(river)->SetSolidFill(fill);
}

// A river drawn as a map item: from its own widths, with the cache cell the
// document lends it.
struct MapRiver {
    explicit MapRiver(std::unique_ptr<CRiverItem> item) : river(std::move(item))
    {
        PlainBlue(*river);
        river->AttachRenderCache(&cell);
    }
    ~MapRiver() { delete cell; }
    void Draw(Canvas& canvas) { river->Draw(&canvas.graphics, false, false, 1.0); }
    std::unique_ptr<CRiverItem> river;
    Gdiplus::Bitmap* cell = nullptr;
};

// The opaque blue run of pixels down column x.
int BlueRun(const Canvas& canvas, int x)
{
    int n = 0;
    for (int y = 0; y < int(canvas.bitmap.GetHeight()); ++y)
        if (canvas.At(x, y) == kBlue)
            ++n;
    return n;
}

bool Covered(const Canvas& canvas, int x, int y)
{
    return canvas.Alpha(x, y) > 128;
}

// A landmass (0, 0)-(120, 100) whose right coast the river meets.
std::unique_ptr<CLandmassItem> Land()
{
    auto land = std::make_unique<CLandmassItem>();
    land->GetPath()->AddRectangle(RectF(0, 0, 120, 100));
    return land;
}

TEST(RiverDrawing, ABranchTapersBetweenRoundEnds)
{
    MapRiver map(MakeRiver({{PointF(20, 50), PointF(120, 50), 4, 20}}));
    Canvas canvas(200, 100);
    map.Draw(canvas);
    EXPECT_NEAR(BlueRun(canvas, 22), 4, 1);
    EXPECT_NEAR(BlueRun(canvas, 70), 12, 1);
    EXPECT_NEAR(BlueRun(canvas, 118), 20, 1);
    // Round ends: the caps reach half the width past the ends, and the
    // corners of a square end stay clear.
    EXPECT_TRUE(Covered(canvas, 19, 50));
    EXPECT_FALSE(Covered(canvas, 16, 50));
    EXPECT_TRUE(Covered(canvas, 128, 50));
    EXPECT_FALSE(Covered(canvas, 132, 50));
    EXPECT_FALSE(Covered(canvas, 128, 58));
}

TEST(RiverDrawing, AnEndOnTheCoastRunsOnPastIt)
{
    auto land = Land();
    MapRiver map(MakeRiver({{PointF(20, 50), PointF(120, 50), 4, 20}}));
    CRiverItem* river = map.river.get();
    river->SetParent(land.get());
    Canvas canvas(200, 100);
    map.Draw(canvas);
    // Square past the coast, the free end still round.
    EXPECT_TRUE(Covered(canvas, 130, 58));
    EXPECT_TRUE(Covered(canvas, 140, 50));
    EXPECT_TRUE(Covered(canvas, 19, 50));
    EXPECT_FALSE(Covered(canvas, 19, 53));

    // The shore region is the band, 1 narrower than drawn with the outline
    // hidden, and it too runs past the coast.
    Gdiplus::GraphicsPath shore;
    river->GetShoreRegion(&shore);
    RectF b;
    shore.GetBounds(&b);
    EXPECT_GT(b.X + b.Width, 135);
    EXPECT_TRUE(shore.IsVisible(PointF(125, 50 - 9.2f)));
    EXPECT_FALSE(shore.IsVisible(PointF(125, 50 - 9.8f)));
}

TEST(RiverDrawing, InnerShorelinesNeedRoomInsideTheBand)
{
    struct Case {
        int size;
        int endSize;
        bool shoreline;  // a shoreline pixel near the start
    };
    // Start 4 leaves no room (4 x 6 / 12 - 3 < 0); start 16 leaves 5.
    const Case cases[] = {{4, 30, false}, {16, 30, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        MapRiver map(MakeRiver({{PointF(20, 50), PointF(180, 50), c.size, c.endSize}}));
        CRiverItem* river = map.river.get();
        Own(*river)->SetShowShorelines(true);
        Own(*river)->SetShorelineColor(0xFFFF0000);
        Own(*river)->SetShorelizeSize(1);
        Canvas canvas(200, 100);
        map.Draw(canvas);
        bool red = false;
        for (int x = 15; x < 40; ++x)
            for (int y = 40; y < 60; ++y)
                red = red || (canvas.Red(x, y) > 128 && canvas.Blue(x, y) < 128);
        EXPECT_EQ(red, c.shoreline);
    }
}

TEST(RiverDrawing, SvgStrokesEachBranchAtItsStartWidth)
{
    auto river = MakeRiver({{PointF(0, 0), PointF(50, 0), 8, 20}});
    CSVGWriter svg(100, 100);
    river->WriteSvg(svg, 2.0);
    EXPECT_NE(svg.GetBody().find("stroke-width=\"16\""), std::string::npos) << svg.GetBody();
}

}  // namespace
