// What a city wall looks like at zoom 1: the band in the wall colour with
// its edge line and that edge's black outline, shaded battlements, the
// inner edge of a ring wall only, a ring's start corner mitred like its
// others, a narrow branch painted under the wider
// one it runs into, the thin outline while dragged, and the composite the
// view shows.
#include "items/citywall/CityWallItem.h"
#include "items/citywall/CityWallTestItems.h"
#include "render/PictureCanvas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

using Gdiplus::PointF;
using qlmtest::Bare;
using qlmtest::Canvas;
using qlmtest::CityWallRecord;
using qlmtest::MakeCityWall;
using qlmtest::MapCityWall;

namespace {

uint32_t Rgb(const Canvas& c, int x, int y)
{
    return c.At(x, y) & 0x00FFFFFFu;
}

bool Opaque(const Canvas& c, int x, int y)
{
    return c.Alpha(x, y) == 255;
}

void Change(CCityWallItem& wall, const std::function<void(CCityWallProperties&)>& change)
{
    CCityWallProperties record = wall.CopyProperties();
    change(record);
    ASSERT_TRUE(wall.ApplyProperties(&record));
}

void Draw(CCityWallItem& wall, Canvas& canvas)
{
    wall.Draw(&canvas.graphics, false, false, 1.0);
}

// A horizontal wall 50 wide from (40, 100) to (260, 100).
std::unique_ptr<CCityWallItem> Rampart()
{
    return MakeCityWall({{{PointF(40, 100), PointF(260, 100)}, 50}});
}

TEST(CityWallDrawing, ARampartShowsItsBandAndAnInkedEdgeOnItsBorder)
{
    MapCityWall map(Rampart());
    Canvas canvas(300, 200);
    Draw(*map.wall, canvas);
    EXPECT_EQ(Rgb(canvas, 150, 100), 0x5A5A5Au) << "the band";
    EXPECT_EQ(Rgb(canvas, 150, 88), 0x5A5A5Au);
    // The edge line, 10 wide, is centred on the border at y 75; its band's
    // black outline runs along y 70 and y 80.
    EXPECT_EQ(Rgb(canvas, 150, 75), 0x828282u);
    EXPECT_EQ(Rgb(canvas, 150, 125), 0x828282u);
    EXPECT_TRUE(Opaque(canvas, 150, 70) && Rgb(canvas, 150, 70) == 0) << std::hex << canvas.At(150, 70);
    EXPECT_TRUE(Opaque(canvas, 150, 80) && Rgb(canvas, 150, 80) == 0) << std::hex << canvas.At(150, 80);
    // An open wall's outer edge goes round its ends too.
    EXPECT_EQ(Rgb(canvas, 40, 100), 0x828282u);
    EXPECT_EQ(canvas.Alpha(150, 60), 0) << "nothing beyond the edge";
    EXPECT_EQ(canvas.Alpha(20, 100), 0);
}

// Pixels about the wall's border darker than both the wall and the edge
// colour (with the edge's outline off).
int Shaded(const Canvas& canvas)
{
    int shaded = 0;
    for (int x = 60; x < 240; ++x)
        for (int y = 66; y < 95; ++y)
            if (Opaque(canvas, x, y) && canvas.Red(x, y) < 0x50)
                ++shaded;
    return shaded;
}

// Both edges of the given style, without their outlines.
void EdgeStyle(CCityWallItem& wall, int style)
{
    Change(wall, [style](CCityWallProperties& r) {
        for (auto [get, set] : {std::pair{&CCityWallProperties::GetInnerEdge, &CCityWallProperties::SetInnerEdge},
                                std::pair{&CCityWallProperties::GetOuterEdge, &CCityWallProperties::SetOuterEdge}}) {
            CWallEdgeProp edge = (r.*get)();
            edge.SetStyle(style);
            edge.SetShowOutline(false);
            (r.*set)(edge);
        }
    });
}

TEST(CityWallDrawing, BattlementsShadeEveryOtherFigure)
{
    MapCityWall simple(Rampart());
    EdgeStyle(*simple.wall, CCityWallProperties::kEdgeSimple);
    Canvas plain(300, 200);
    Draw(*simple.wall, plain);
    EXPECT_EQ(Shaded(plain), 0) << "a simple edge shades nothing";

    MapCityWall map(Rampart());
    EdgeStyle(*map.wall, CCityWallProperties::kEdgeWide);
    Canvas canvas(300, 200);
    Draw(*map.wall, canvas);
    const int shaded = Shaded(canvas);
    EXPECT_GT(shaded, 180 * 3) << "the odd figures are darkened";
    EXPECT_LT(shaded, 180 * 29 * 3 / 4) << "the even ones are left open";
}

TEST(CityWallDrawing, OnlyARingWallHasAnInnerEdge)
{
    const auto paint = [](CCityWallItem& wall) {
        Change(wall, [](CCityWallProperties& r) {
            CWallEdgeProp inner = r.GetInnerEdge();
            inner.SetColor(0xFFFF0000);
            inner.SetShowOutline(false);
            r.SetInnerEdge(inner);
            CWallEdgeProp outer = r.GetOuterEdge();
            outer.SetColor(0xFF0000FF);
            outer.SetShowOutline(false);
            r.SetOuterEdge(outer);
        });
    };
    const auto count = [](const Canvas& canvas, uint32_t rgb) {
        int n = 0;
        for (int y = 0; y < 300; ++y)
            for (int x = 0; x < 300; ++x)
                n += Opaque(canvas, x, y) && Rgb(canvas, x, y) == rgb;
        return n;
    };
    MapCityWall ring(MakeCityWall(
        {{{PointF(50, 50), PointF(250, 50), PointF(250, 250), PointF(50, 250), PointF(50, 50)}, 30}}));
    paint(*ring.wall);
    Canvas ringCanvas(300, 300);
    Draw(*ring.wall, ringCanvas);
    EXPECT_EQ(Rgb(ringCanvas, 150, 65), 0xFF0000u) << "the inner edge along the hole";
    EXPECT_EQ(Rgb(ringCanvas, 150, 35), 0x0000FFu) << "the outer edge along the outside";

    MapCityWall open(MakeCityWall({{{PointF(50, 50), PointF(250, 50), PointF(250, 250)}, 30}}));
    paint(*open.wall);
    Canvas openCanvas(300, 300);
    Draw(*open.wall, openCanvas);
    EXPECT_EQ(count(openCanvas, 0xFF0000), 0) << "an open wall has no inner edge";
    EXPECT_GT(count(openCanvas, 0x0000FF), 0);
}

// A branch that comes back to its start closes into a ring: the start
// corner is as full as the others, where two flat ends would leave a notch.
TEST(CityWallDrawing, ARingsStartCornerIsMitredLikeItsOthers)
{
    MapCityWall ring(MakeCityWall(
        {{{PointF(50, 50), PointF(250, 50), PointF(250, 250), PointF(50, 250), PointF(50, 50)}, 30}}));
    Bare(*ring.wall);
    Canvas canvas(300, 300);
    Draw(*ring.wall, canvas);
    // Just inside each corner of the band's outer border, 15 off the line.
    for (auto [x, y] : {std::pair{38, 38}, std::pair{262, 38}, std::pair{262, 262}, std::pair{38, 262}})
        EXPECT_TRUE(Opaque(canvas, x, y)) << x << ", " << y;
}

TEST(CityWallDrawing, ANarrowBranchEndingInAWiderOneIsCoveredByIt)
{
    // The narrow branch comes last but is painted first: the wide branch's
    // roof rim runs unbroken across its end.
    MapCityWall map(MakeCityWall(
        {{{PointF(40, 100), PointF(260, 100)}, 50}, {{PointF(150, 260), PointF(150, 100)}, 20}}));
    Change(*map.wall, [](CCityWallProperties& r) {
        CRoofProp roof = r.GetRoof();
        roof.SetShow(true);
        roof.SetColor(0xFFFF0000);
        roof.SetSize(2);
        r.SetRoof(roof);
        for (auto [get, set] : {std::pair{&CCityWallProperties::GetInnerEdge, &CCityWallProperties::SetInnerEdge},
                                std::pair{&CCityWallProperties::GetOuterEdge, &CCityWallProperties::SetOuterEdge}}) {
            CWallEdgeProp edge = (r.*get)();
            edge.SetShow(false);
            (r.*set)(edge);
        }
    });
    Canvas canvas(300, 300);
    Draw(*map.wall, canvas);
    EXPECT_EQ(Rgb(canvas, 150, 125), 0xFF0000u) << "the wide branch's rim over the narrow one's end";
    EXPECT_EQ(Rgb(canvas, 150, 100), 0xFF0000u) << "and its ridge";
    EXPECT_EQ(Rgb(canvas, 150, 200), 0xFF0000u) << "the narrow branch's own ridge";
    EXPECT_EQ(Rgb(canvas, 145, 200), 0x5A5A5Au);
}

TEST(CityWallDrawing, WhileDraggedOnlyAThinOutlineShows)
{
    MapCityWall map(Rampart());
    CViewContext context;
    context.Moving = true;
    map.wall->SetViewState(context);
    Canvas canvas(300, 200);
    Draw(*map.wall, canvas);
    EXPECT_EQ(canvas.Alpha(150, 100), 0) << "no fill";
    EXPECT_TRUE(Opaque(canvas, 150, 75) && Rgb(canvas, 150, 75) == 0) << std::hex << canvas.At(150, 75);
    EXPECT_EQ(canvas.Alpha(150, 70), 0) << "no edge";
}

TEST(CityWallDrawing, TheCompositeHoldsTheWallsPicture)
{
    MapCityWall map(Rampart());
    map.wall->UpdateRenderCache(false, Gdiplus::RectF(0, 0, 0, 0));
    ASSERT_NE(map.composite, nullptr);
    Canvas canvas(300, 200);
    map.wall->DrawCached(&canvas.graphics);
    EXPECT_EQ(Rgb(canvas, 150, 100), 0x5A5A5Au);
    EXPECT_EQ(Rgb(canvas, 150, 75), 0x828282u);
    EXPECT_EQ(canvas.Alpha(150, 60), 0);
}

}  // namespace

// The composite of a wall without towers is its own picture, however it
// came about: made anew (the wall drawn straight into it), mended in part
// after the wall was refreshed over an area, or made again whole from the
// own picture those leave behind.
TEST(CityWallDrawing, EveryWayOfMakingTheCompositeGivesTheWallsOwnPicture)
{
    const auto ring = [] {
        return MakeCityWall(
            {{{PointF(50, 50), PointF(250, 50), PointF(250, 250), PointF(50, 250), PointF(50, 50)}, 30}});
    };
    const auto pixels = [](Gdiplus::Bitmap* bitmap) {
        std::vector<uint32_t> out;
        if (!bitmap || !bitmap->GetOwnedScan0())
            return out;
        for (Gdiplus::UINT y = 0; y < bitmap->GetHeight(); ++y) {
            const auto* row = reinterpret_cast<const uint32_t*>(bitmap->GetOwnedScan0() + y * bitmap->GetOwnedStride());
            out.insert(out.end(), row, row + bitmap->GetWidth());
        }
        return out;
    };
    // The reference: the own picture drawn whole, then copied into the
    // composite.
    MapCityWall reference(ring());
    reference.wall->CItem::UpdateRenderCache(false, Gdiplus::RectF(0, 0, 0, 0));
    reference.wall->RebuildComposite(false, wxString());
    const std::vector<uint32_t> own = pixels(reference.own);
    ASSERT_FALSE(own.empty());
    ASSERT_EQ(pixels(reference.composite), own);
    const auto opaque = std::count_if(own.begin(), own.end(), [](uint32_t p) { return p >> 24 == 255; });
    EXPECT_GT(opaque, 200 * 4 * 20) << "the ring is drawn";

    const Gdiplus::RectF corner(30, 30, 60, 60);
    struct Case {
        const char* name;
        std::function<void(CCityWallItem&)> steps;
    };
    const Case cases[] = {
        {"made anew", [](CCityWallItem& wall) { wall.UpdateRenderCache(false, Gdiplus::RectF(0, 0, 0, 0)); }},
        {"made anew over the map's area",
         [](CCityWallItem& wall) { wall.UpdateRenderCache(false, Gdiplus::RectF(-300, -300, 900, 900)); }},
        {"then mended over a corner",
         [&](CCityWallItem& wall) {
             wall.UpdateRenderCache(false, Gdiplus::RectF(0, 0, 0, 0));
             wall.RebuildComposite(false, wxString(), false, corner);
         }},
        {"then refreshed over a corner and made again whole",
         [&](CCityWallItem& wall) {
             wall.UpdateRenderCache(false, Gdiplus::RectF(0, 0, 0, 0));
             wall.UpdateRenderCache(false, corner);
             wall.RebuildComposite(false, wxString());
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MapCityWall map(ring());
        c.steps(*map.wall);
        EXPECT_EQ(pixels(map.composite), own);
        if (map.own)
            EXPECT_EQ(pixels(map.own), own) << "an own picture kept is whole";
    }

    // A change of the wall's geometry that changes its size (here a short
    // wall runs on into the ring, as a join does) ends with a refit: the
    // composite is made anew, the wall drawn straight into it, and the wall
    // is held in one picture, not two.
    MapCityWall grown(MakeCityWall({{{PointF(50, 50), PointF(20, 50)}, 30}}));
    grown.wall->UpdateRenderCache(false, Gdiplus::RectF(0, 0, 0, 0));
    const std::unique_ptr<CCityWallItem> whole = ring();
    grown.wall->TakeGeometryFrom(*whole);
    EXPECT_EQ(grown.own, nullptr) << "the refit drew the wall a second time, into an own picture";
    const std::vector<uint32_t> made = pixels(grown.composite);
    grown.wall->CItem::UpdateRenderCache(false, Gdiplus::RectF(0, 0, 0, 0));
    EXPECT_EQ(made, pixels(grown.own)) << "the composite is the joined wall's own picture";
    EXPECT_GT(std::count_if(made.begin(), made.end(), [](uint32_t p) { return p >> 24 == 255; }), opaque);

    // So with a merge of two walls (a line ended on both): the survivor
    // takes the other's figures and no towers, and holds one picture.
    MapCityWall merged(MakeCityWall({{{PointF(50, 50), PointF(20, 50)}, 30}}));
    merged.wall->UpdateRenderCache(false, Gdiplus::RectF(0, 0, 0, 0));
    const std::unique_ptr<CCityWallItem> other = ring();
    ASSERT_TRUE(merged.wall->MergeItem(other.get(), 0, nullptr));
    EXPECT_EQ(merged.own, nullptr) << "the merge drew the wall a second time, into an own picture";
    const std::vector<uint32_t> joined = pixels(merged.composite);
    merged.wall->CItem::UpdateRenderCache(false, Gdiplus::RectF(0, 0, 0, 0));
    EXPECT_EQ(joined, pixels(merged.own));
}
