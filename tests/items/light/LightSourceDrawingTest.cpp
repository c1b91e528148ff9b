// What a light source draws: the point light's gradient from its centre to
// its rim, a beam's sector with its faded sides, the same from the picture
// lights of one look share and piece by piece from the one picture a light
// keeps, the outline while it is resized, the light being placed, and a
// light in a landmass kept out of what a light-blocking child hides from it.
#include "items/light/LightSourceItem.h"

#include "items/feature/FeatureItem.h"
#include "items/landmass/LandmassTestItems.h"
#include "items/light/LightSourceTestItems.h"
#include "items/light/LightSourceToolSettings.h"
#include "render/PictureCanvas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <numbers>
#include <vector>

using Gdiplus::PointF;
using Gdiplus::RectF;
using qlmtest::Canvas;

namespace {

CLightSourceProperties Record(double angle, double rotation, int beamWidth = 50, int intensity = 90)
{
    CLightSourceProperties r;
    r.SetAngle(angle);
    r.SetRotation(rotation);
    r.SetBeamWidth(beamWidth);
    r.SetIntensity(intensity);
    return r;
}


// The light drawn at zoom 1 on a transparent canvas of 600 x 600.
std::unique_ptr<Canvas> Drawn(CLightSourceItem& light)
{
    auto canvas = std::make_unique<Canvas>(600, 600);
    light.Draw(&canvas->graphics, false, false, 1.0);
    return canvas;
}

TEST(LightDrawing, APointLightIsBrightestAtItsCentreAndFadesToNothingAtItsRadius)
{
    auto light = qlmtest::PlacedLight(300, 300);
    const auto c = Drawn(*light);
    EXPECT_NEAR(c->Alpha(300, 300), 229, 3);
    int last = 256;
    for (int d = 0; d <= 240; d += 40) {
        SCOPED_TRACE(d);
        const int alpha = c->Alpha(300 + d, 300);
        EXPECT_LT(alpha, last);
        last = alpha;
        EXPECT_NEAR(c->Alpha(300, 300 - d), alpha, 3) << "the same all round";
        // Up and to the left as down and to the right: no gradient off its
        // centre, no picture a pixel out.
        const int diagonal = int(std::lround(d / std::numbers::sqrt2));
        EXPECT_NEAR(c->Alpha(300 - diagonal, 300 - diagonal), alpha, 3) << "up and to the left";
        EXPECT_NEAR(c->Alpha(300 + diagonal, 300 + diagonal), alpha, 3) << "down and to the right";
    }
    EXPECT_LE(c->Alpha(548, 300), 4);
    EXPECT_EQ(c->At(560, 300), 0u);
    EXPECT_GT(c->Red(300, 300), c->Blue(300, 300)) << "warm orange";
}

TEST(LightDrawing, TheCentreAlphaComesFromTheIntensityAlone)
{
    struct Case {
        int intensity;
        uint32_t colour;
        int alpha;
    };
    for (const Case& k : {Case{90, 0xFFFF9329, 229}, Case{1, 0xFFFF9329, 2}, Case{100, 0xFFFF9329, 255},
                          Case{90, 0x10FF9329, 229}}) {
        SCOPED_TRACE(k.intensity);
        CLightSourceProperties r = Record(360, 0, 50, k.intensity);
        r.SetColor(k.colour);
        auto light = qlmtest::PlacedLight(300, 300, r);
        EXPECT_NEAR(Drawn(*light)->Alpha(300, 300), k.alpha, 2);
    }
}

// An angle above 359 is a disc, 359 itself already a beam, whose sector
// runs from Rotation - Angle / 2 (clockwise on screen).
TEST(LightDrawing, AnglesBelow360DrawABeam)
{
    auto disc = qlmtest::PlacedLight(300, 300, Record(359.5, 0));
    auto almost = qlmtest::PlacedLight(300, 300, Record(359, 0));
    // 359 degrees leave a sliver of one degree at 180 (to the left).
    EXPECT_GT(Drawn(*disc)->Alpha(200, 300), 40);
    const auto beam = Drawn(*almost);
    EXPECT_GT(beam->Alpha(300, 200), 40) << "up lies inside the beam";
    EXPECT_LT(beam->Alpha(200, 300), Drawn(*disc)->Alpha(200, 300) / 4) << "the sides of the beam fade out";

    auto down = qlmtest::PlacedLight(300, 300, Record(60, 90));
    const auto d = Drawn(*down);
    EXPECT_GT(d->Alpha(300, 420), 40) << "the beam points down";
    EXPECT_EQ(d->Alpha(300, 180), 0);
    EXPECT_EQ(d->Alpha(420, 300), 0);
}

// With BeamWidth 100 every ray is opaque: the sides are soft only by the
// blur, which reaches about ten pixels; a narrow beam width fades the sides
// over much of the sector.
TEST(LightDrawing, TheBeamWidthSetsHowMuchOfTheSectorFades)
{
    auto full = qlmtest::PlacedLight(300, 300, Record(90, 0, 100));
    auto narrow = qlmtest::PlacedLight(300, 300, Record(90, 0, 1));
    const auto f = Drawn(*full);
    const auto n = Drawn(*narrow);
    // 125 units out along the middle, and 35 degrees off it (10 inside the
    // side of the sector).
    const double a = 35 * M_PI / 180;
    const int sx = int(300 + 125 * std::cos(a));
    const int sy = int(300 + 125 * std::sin(a));
    EXPECT_NEAR(f->Alpha(425, 300), n->Alpha(425, 300), 6) << "the middle is at full strength";
    EXPECT_GT(f->Alpha(sx, sy), 2 * n->Alpha(sx, sy) + 10);
    // 60 degrees off the middle: 15 beyond the side, over 30 pixels away.
    const double o = 60 * M_PI / 180;
    EXPECT_EQ(f->Alpha(int(300 + 125 * std::cos(o)), int(300 + 125 * std::sin(o))), 0);
}

// A beam is worked out only where the clip lets it show.
TEST(LightDrawing, ABeamUnderAClipDrawsTheSameInsideIt)
{
    auto beam = qlmtest::PlacedLight(300, 300, Record(120, 0));
    const auto whole = Drawn(*beam);
    Canvas clipped(600, 600);
    clipped.graphics.SetClip(RectF(350, 250, 100, 100));
    beam->Draw(&clipped.graphics, false, false, 1.0);
    for (const PointF p : {PointF(360, 260), PointF(400, 300), PointF(440, 340)})
        EXPECT_NEAR(clipped.Alpha(int(p.X), int(p.Y)), whole->Alpha(int(p.X), int(p.Y)), 2);
    EXPECT_EQ(clipped.At(500, 300), 0u);
}

// Painted from the picture the lights of one look share, a light shows what
// it draws straight: a point light and a beam, at a whole and at a
// fractional place, each again after a change of its own (a radius, a
// move) or of a look-alike's; the largest lights are drawn straight.
TEST(LightDrawing, ALightPaintedFromItsSharedPictureShowsWhatItDrawsStraight)
{
    const auto same = [](CLightSourceItem& light, const char* what) {
        SCOPED_TRACE(what);
        const auto straight = Drawn(light);
        Canvas cached(600, 600);
        light.DrawCached(&cached.graphics);
        int worst = 0;
        for (int y = 0; y < 600; y += 3)
            for (int x = 0; x < 600; x += 3)
                for (int shift : {24, 16, 8, 0})
                    worst = std::max(worst, std::abs(int(cached.At(x, y) >> shift & 0xFF) -
                                                     int(straight->At(x, y) >> shift & 0xFF)));
        EXPECT_LE(worst, 1);
        EXPECT_GT(cached.Alpha(int(light.GetLightPosition().X) + 20, int(light.GetLightPosition().Y)), 100);
    };
    for (const CLightSourceProperties& record : {Record(360, 0), Record(90, 30)}) {
        SCOPED_TRACE(record.IsPointLight() ? "a point light" : "a beam");
        auto light = qlmtest::PlacedLight(300, 300, record);
        auto twin = qlmtest::PlacedLight(300.5f, 299.25f, record);
        same(*light, "at a whole place");
        same(*twin, "a look-alike at a fractional place");
        same(*light, "the first again");

        CLightSourceProperties smaller = light->CopyProperties();
        smaller.SetRadius(150);
        ASSERT_TRUE(light->ApplyProperties(&smaller));
        same(*light, "a smaller radius");
        same(*twin, "its look-alike keeps its own");
        Gdiplus::Matrix step;
        step.Translate(7.5f, -3);
        light->Transform(step, false);
        same(*light, "moved");
    }
    CLightSourceProperties huge;
    huge.SetRadius(4000);
    auto large = qlmtest::PlacedLight(300, 300, huge);
    same(*large, "too large for a picture");
}

// A beam painted into the pieces of a composite (tiles of 256, each under a
// clip of its own), with eighty other beams painted between the pieces,
// shows in each piece exactly what its whole picture drawn at its bounds
// shows there: the part of the picture it keeps is all it draws on, and it
// is the same picture for every piece; so does the part of it within a
// rectangle that the piece's clip keeps to.
TEST(LightDrawing, ABeamPaintedPieceByPieceShowsItsWholePictureInEachPiece)
{
    for (const CLightSourceProperties& record : {Record(60, 37), Record(200, 300, 80), Record(360, 0)}) {
        SCOPED_TRACE(record.IsPointLight() ? "a point light" : "a beam");
        auto light = qlmtest::PlacedLight(300.25f, 310.5f, record);
        // The whole picture, as the light draws it into a bitmap of its
        // whole-unit bounds, drawn at their corner.
        const RectF b = light->GetBounds(false);
        const float x0 = std::floor(b.X), y0 = std::floor(b.Y);
        const int w = int(std::ceil(b.X + b.Width) - x0), h = int(std::ceil(b.Y + b.Height) - y0);
        Canvas picture(w, h);
        picture.graphics.TranslateTransform(-x0, -y0);
        light->Draw(&picture.graphics, false, false, 1.0);
        Canvas whole(600, 600);
        whole.graphics.DrawImage(&picture.bitmap, RectF(x0, y0, float(w), float(h)), 0, 0, float(w), float(h),
                                 Gdiplus::UnitPixel);

        std::vector<std::unique_ptr<CLightSourceItem>> others;
        for (int k = 0; k < 80; ++k)
            others.push_back(qlmtest::PlacedLight(300, 300, Record(30 + k % 50, k * 4.5)));
        Canvas scratch(600, 600);
        for (int top = 0; top < 600; top += 256)
            for (int left = 0; left < 600; left += 256) {
                SCOPED_TRACE(::testing::Message() << "the piece at " << left << ", " << top);
                Canvas piece(256, 256);
                piece.graphics.TranslateTransform(-float(left), -float(top));
                piece.graphics.SetClip(RectF(float(left), float(top), 256, 256));
                light->DrawCached(&piece.graphics);
                int differing = 0;
                for (int y = 0; y < 256 && top + y < 600; ++y)
                    for (int x = 0; x < 256 && left + x < 600; ++x)
                        differing += piece.At(x, y) != whole.At(left + x, top + y);
                EXPECT_EQ(differing, 0);
                // Only the part of the picture within a rectangle the clip
                // keeps to (a rebuilt area, between units): the same.
                const RectF within(float(left) + 10.5f, float(top) + 20.25f, 200, 150);
                Canvas clipped(256, 256), part(256, 256);
                for (Canvas* canvas : {&clipped, &part}) {
                    canvas->graphics.TranslateTransform(-float(left), -float(top));
                    canvas->graphics.SetClip(within);
                }
                light->DrawCached(&clipped.graphics);
                light->DrawCachedWithin(&part.graphics, &within);
                differing = 0;
                for (int y = 0; y < 256; ++y)
                    for (int x = 0; x < 256; ++x)
                        differing += part.At(x, y) != clipped.At(x, y);
                EXPECT_EQ(differing, 0) << "within a part";
                for (const auto& other : others)
                    other->DrawCached(&scratch.graphics);
            }
    }
}

TEST(LightDrawing, OnlyTheDashedOutlineWhileResizedOrUnderEditShape)
{
    auto light = qlmtest::PlacedLight(300, 300);
    const RectF box = light->GetSelectionBox().GetBounds(0);
    const PointF corner(box.X + box.Width, box.Y + box.Height);
    ASSERT_TRUE(light->BeginDrag(corner));
    (void)light->Drag(corner, PointF(corner.X - 1, corner.Y - 1), false, true);
    auto outlined = Drawn(*light);
    EXPECT_EQ(outlined->At(300, 300), 0u) << "no light inside";
    int dark = 0;
    for (int x = 530; x <= 560; ++x)
        if (outlined->Alpha(x, 300) > 128 && outlined->Red(x, 300) < 40)
            ++dark;
    EXPECT_GT(dark, 0) << "the black outline on the circle";

    auto edited = qlmtest::PlacedLight(300, 300);
    CViewContext context;
    context.ToolId = TOOL_EDIT_SHAPE;
    edited->SetSelected(true, PointF(-1, -1), context);
    EXPECT_TRUE(edited->IsDrawnAsOutline());
    EXPECT_EQ(Drawn(*edited)->At(300, 300), 0u);
}

TEST(LightDrawing, TheLightBeingPlacedFollowsThePointer)
{
    CLightSourceItem placing;
    placing.ApplyToolSettings(CLightSourceToolSettings());
    placing.BeginStroke(PointF(200, 250));
    Canvas canvas(600, 600);
    placing.Draw(&canvas.graphics, true, false, 1.0);
    EXPECT_NEAR(canvas.Alpha(200, 250), 229, 3);
    const RectF drawn = placing.GetDrawnBounds(false);
    EXPECT_LT(drawn.X, -45.0f);
    EXPECT_GT(drawn.X + drawn.Width, 450.0f);
    Canvas plain(600, 600);
    placing.Draw(&plain.graphics, false, false, 1.0);
    EXPECT_EQ(plain.At(200, 250), 0u) << "only the view's pass of items being drawn shows it";
}

// A feature that blocks light, painted in black.
class BlockingFeature : public qlmtest::TPaintedChild<CFeatureItem> {
public:
    BlockingFeature()
    {
        m_properties.SetLightBlocking(true);
        colour = 0xFF000000;
    }
    CItem* Clone() const override { return new BlockingFeature(*this); }
};

TEST(LightDrawing, ALightInALandmassIsDarkBeyondALightBlockingChild)
{
    auto land = qlmtest::MakeLandmass(0, 0, 600, 600);
    qlmtest::SetFillColor(*land, 0xFF000000);
    Gdiplus::Bitmap* own = nullptr;
    Gdiplus::Bitmap* composite = nullptr;
    land->SetCacheSlots(&own, &composite);
    Gdiplus::Bitmap* featureCell = nullptr;
    auto* wall = new BlockingFeature();
    wall->Rect(350, 200, 10, 200);
    wall->AttachRenderCache(&featureCell);
    land->GetChildrenOfType(int(ItemType::Feature))->push_back(wall);
    land->GetChildrenOfType(int(ItemType::LightSource))->push_back(qlmtest::PlacedLight(300, 300).release());
    Canvas canvas(600, 600);
    land->DrawCached(&canvas.graphics);
    EXPECT_GT(canvas.Red(320, 300), 100) << "lit in front of the wall";
    EXPECT_GT(canvas.Red(300, 400), 30) << "lit beside it";
    EXPECT_LT(canvas.Red(420, 300), 5) << "dark beyond the wall";
    land.reset();
    delete own;
    delete composite;
    delete featureCell;
}

}  // namespace
