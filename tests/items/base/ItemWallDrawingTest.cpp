// The wall band of dungeon areas, the wall item's body and the notches, read
// back from the pixels they draw.
#include "items/base/Item.h"

#include "records/PropertyValues.h"
#include "items/base/TestItems.h"
#include "records/PropertyValues.h"
#include "document/TestFiles.h"
#include "render/PictureCanvas.h"
#include "render/PictureLibrary.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

using Gdiplus::GraphicsPath;
using Gdiplus::PointF;
using Gdiplus::SizeF;
using qlmtest::AllPointsFinite;
using qlmtest::Canvas;
using qlmtest::CTestPathItem;
using qlmtest::PointNear;

namespace {

// Draws wall bands, wall bodies and notches onto small canvases and checks single pixels, so each
// expectation rests on the geometry of a wall of known size around a known line. The helpers at
// the top build wall records with the strokes switched off, and the tests add what they need. One
// fixture draws the band of a closed square room, one builds the outlines and figures of open
// walls and lets the tests read them directly, and one puts a picture library behind the items.
// Sample points lie a few units to either side of an expected border, so a change of width or
// position shows up as a wrong colour.
constexpr uint32_t kGrey = 0xFF808080;
// Opaque black is distinct from an untouched pixel, which reads as 0: the alpha byte tells them
// apart.
constexpr uint32_t kBlack = 0xFF000000;

// A wall record: Size, a fill colour, the outline shown or not (size 2,
// black) and no stroke.
CWallBandProp Wall(int size, uint32_t fill = kGrey, bool outline = false, int fillOpacity = 100)
{
    CWallBandProp wall;
    wall.SetSize(size);
    // The fill, outline and stroke are each changed in a local copy, so nothing reaches the wall
    // until the matching setter hands the copy back.
    CSolidFillProp f = wall.GetSolidFill();
    f.Set(true, fillOpacity, fill, 0);
    wall.SetSolidFill(f);
    COutlineProp o = wall.GetOutline();
    o.Set(outline, 2, 0, kBlack, 100, wxString(), wxString());
    wall.SetOutline(o);
    CShadowProp s = wall.GetStroke();
    s.SetShow(false);
    wall.SetStroke(s);
    return wall;
}

// Takes the wall by value, so the caller's record stays without notches and calls can be nested,
// as in WithNotches(Wall(20), 10).
CWallBandProp WithNotches(CWallBandProp wall, int notchSize, int shape = CWallBandProp::kNotchSquare)
{
    wall.SetShowNotches(true);
    wall.SetNotchSize(notchSize);
    wall.SetNotchShape(shape);
    return wall;
}

// Stands in for the stroke arguments of the drawing calls; show is switched off explicitly so that
// no test depends on the default.
CShadowProp Hidden()
{
    CShadowProp s;
    s.SetShow(false);
    return s;
}

std::unique_ptr<GraphicsPath> Polyline(std::initializer_list<std::vector<PointF>> figures)
{
    auto path = std::make_unique<GraphicsPath>();
    for (const auto& points : figures) {
        // Without a new figure GDI+ would link the last point of one list to the first of the
        // next, and two walls would become a single bent one.
        path->StartFigure();
        path->AddLines(points.data(), static_cast<int>(points.size()));
    }
    return path;
}

// --- The wall band of closed areas ---------------------------------------------

class WallBand : public ::testing::Test {
protected:
    WallBand() : room(GEOMETRY_CLOSED, ItemType::ClosedArea)
    {
        // The room covers 100 to 200 both ways, which leaves 100 free units on each side of the
        // 300 x 300 canvas for whatever reaches outside the outline.
        room.SetRect(100, 100, 100, 100);
    }
    // Passes no vertices and no angles, so a test that wants notches has to call DrawWallBand
    // itself. The size can be changed to try a degenerate area.
    void Draw(const CWallBandProp& wall, bool outlineOnly = false, SizeF size = SizeF(300, 300))
    {
        room.DrawWallBand(&canvas.graphics, room.GetPath(), nullptr, nullptr, nullptr, 1.0, PointF(0, 0), size,
                          nullptr, nullptr, nullptr, wall, Hidden(), Hidden(), false, outlineOnly, false);
    }
    CTestPathItem room;
    // Google Test makes a new fixture for each test, so a canvas starts out blank and holds the
    // drawing of one test.
    Canvas canvas{300, 300};
};

TEST_F(WallBand, IsSizeWideAndCentredOnTheOutlineWithAnOutlineOnBothBorders)
{
    Draw(Wall(20, kGrey, true));
    // Band 90 .. 110 across the left side; outline 3 wide on x = 90 and 110.
    EXPECT_EQ(canvas.At(100, 150), kGrey);
    EXPECT_EQ(canvas.At(95, 150), kGrey);
    EXPECT_EQ(canvas.At(90, 150), kBlack);
    EXPECT_EQ(canvas.At(110, 150), kBlack);
    // The outer border line ends at about 88.5 (90 less half of 3), so 86 lies clear of it,
    // smoothed edge included.
    EXPECT_EQ(canvas.At(86, 150), 0u);
    EXPECT_EQ(canvas.At(150, 150), 0u);  // the floor is not the band's
}

TEST_F(WallBand, ATranslucentFillHasNoDarkerRim)
{
    Draw(Wall(20, kGrey, false, 50));
    // 50 * 255 / 100 is 127 in whole numbers. Pixels painted twice would come to about 191, so an
    // overlap of fill and edge anywhere across the band fails the loop.
    const int alpha = 50 * 255 / 100;
    for (int x = 90; x < 110; ++x)
        EXPECT_EQ(canvas.Alpha(x, 150), alpha) << x;
    EXPECT_EQ(canvas.Alpha(89, 150), 0);
}

TEST_F(WallBand, OutlineOnlyDrawsTheOutlineEvenWhenHiddenAndNothingElse)
{
    // The outline is hidden in the record and outline-only is requested: the request wins, and the
    // fill is left out although the record shows it.
    Draw(Wall(20, kGrey, false), true);
    EXPECT_EQ(canvas.At(90, 150), kBlack);
    EXPECT_EQ(canvas.At(100, 150), 0u);
}

TEST_F(WallBand, AZeroHeightAreaDrawsNothingNotEvenTheOutline)
{
    Draw(Wall(20, kGrey, true), true, SizeF(300, 0));
    // The rectangle to leave out is empty, so the whole canvas has to be blank.
    EXPECT_TRUE(canvas.ClearOutside(0, 0, 0, 0));
}

TEST_F(WallBand, AShownTextureWithoutLibraryFallsBackToTheFill)
{
    CWallBandProp wall = Wall(20);
    CTextureProp texture = wall.GetTexture();
    // The room was given no texture source, so the texture that is switched on here cannot be
    // found and the grey fill has to appear in its place.
    texture.SetShow(true);
    wall.SetTexture(texture);
    Draw(wall);
    EXPECT_EQ(canvas.At(100, 150), kGrey);
}

TEST_F(WallBand, TheInnerStrokeStaysInsideTheOutlineWithItsNotches)
{
    CWallBandProp wall = WithNotches(Wall(20), 10);
    CShadowProp inner;
    inner.Set(true, 10, 100, 0xFF0000FF);
    // One list per figure and one angle per corner, matching the four points that the rectangle
    // adds to the vertices.
    std::vector<std::vector<double>> angles{{0, 0, 0, 0}};
    GraphicsPath vertices;
    vertices.AddRectangle(Gdiplus::RectF(100, 100, 100, 100));
    room.DrawWallBand(&canvas.graphics, room.GetPath(), nullptr, &vertices, &angles, 1.0, PointF(0, 0),
                      SizeF(300, 300), nullptr, nullptr, nullptr, wall, inner, Hidden(), false, false, false);
    // Blue inside the floor along the band, none outside the outline.
    EXPECT_GT(canvas.Blue(115, 150), 0);
    EXPECT_EQ(canvas.Blue(80, 150), 0);
    // The notch at the corner (40 wide) pushes the stroke further in there.
    EXPECT_GT(canvas.Blue(125, 125), canvas.Blue(125, 150));
}

// --- The wall item's body ------------------------------------------------------

class WallBody : public ::testing::Test {
protected:
    WallBody() : wallItem(GEOMETRY_OPEN, ItemType::Wall) {}
    void Build(const GraphicsPath& path, const std::vector<int>& sizes, const CWallBandProp& wall,
               bool outlineOnly = false)
    {
        // GraphicsPath collects what is added to it, so both paths are emptied to let a test build
        // more than once. The figures are not cleared here: a second build has to replace them.
        outlines.Reset();
        body.Reset();
        wallItem.BuildWallOutlines(&path, sizes, nullptr, nullptr, nullptr, 1.0, &outlines, &body, figures, wall,
                                   outlineOnly);
    }
    CTestPathItem wallItem;
    GraphicsPath outlines, body;
    std::vector<CItem::WallFigure> figures;
};

TEST_F(WallBody, TwoWallsAtARightAngleCapEachOtherByHalfAPenWidth)
{
    const auto path = Polyline({{PointF(20, 50), PointF(100, 50)}, {PointF(100, 50), PointF(100, 130)}});
    Build(*path, {20, 20}, Wall(20));
    ASSERT_EQ(figures.size(), 2u);
    // Half-length |sin 90 deg x 0.5| = 0.5 pen widths: 10 units past the corner.
    EXPECT_TRUE(PointNear(figures[0].extendedLast, PointF(110, 50), 1e-4));
    EXPECT_TRUE(PointNear(figures[1].extendedFirst, PointF(100, 40), 1e-4));
    EXPECT_EQ(figures[0].extendedFirst, PointF(20, 50));  // a free end stays flat
    EXPECT_EQ(figures[1].extendedLast, PointF(100, 130));

    Canvas canvas(200, 200);
    wallItem.DrawWallBody(&canvas.graphics, path.get(), nullptr, nullptr, nullptr, 1.0, PointF(0, 0),
                          PointF(200, 200), Wall(20), {20, 20}, Hidden(), false, false, false);
    // The outer corner is closed; nothing reaches past it.
    EXPECT_EQ(canvas.At(108, 42), kGrey);
    EXPECT_EQ(canvas.At(112, 42), 0u);
    EXPECT_EQ(canvas.At(108, 38), 0u);
}

TEST_F(WallBody, ABranchOfSizeZeroGetsNoCapAndNothingBecomesInfinite)
{
    const auto path = Polyline({{PointF(20, 50), PointF(100, 50)}, {PointF(100, 50), PointF(100, 130)}});
    // An extension is measured in the wall's own widths, the other wall's half size divided by its
    // own size. With a size of 0 that would be 10 / 0, hence the checks for finite points.
    Build(*path, {0, 20}, Wall(20));
    ASSERT_EQ(figures.size(), 2u);
    EXPECT_EQ(figures[0].extendedLast, PointF(100, 50));
    EXPECT_TRUE(AllPointsFinite(*figures[0].centre));
    EXPECT_TRUE(AllPointsFinite(outlines));
    EXPECT_EQ(figures[0].outline->GetPointCount(), 0);
}

TEST_F(WallBody, ABranchWithoutASizeEntryTakesTheWallSize)
{
    const auto path = Polyline({{PointF(20, 50), PointF(100, 50)}, {PointF(20, 150), PointF(100, 150)}});
    // There are two figures but one size. The second falls back to the wall's 30, so its body
    // reaches 15 to either side of y = 150, from 135 to 165.
    Build(*path, {10}, Wall(30));
    ASSERT_EQ(figures.size(), 2u);
    EXPECT_EQ(figures[1].size, 30);
    EXPECT_TRUE(qlmtest::RectNear(qlmtest::BoundsOf(*figures[1].outline), Gdiplus::RectF(20, 135, 80, 30), 0.5));
}

TEST_F(WallBody, ANarrowBranchDoesNotChangeTheWiderWallsEnd)
{
    const auto path = Polyline({{PointF(20, 50), PointF(100, 50)}, {PointF(100, 50), PointF(100, 130)}});
    Build(*path, {30, 10}, Wall(30));
    ASSERT_EQ(figures.size(), 2u);
    // Painting order puts the narrow branch first; find them by size.
    const CItem::WallFigure& wide = figures[0].size == 30 ? figures[0] : figures[1];
    const CItem::WallFigure& narrow = figures[0].size == 30 ? figures[1] : figures[0];
    EXPECT_EQ(wide.extendedLast, PointF(100, 50));
    // The narrow one runs on by |sin 90| x 30 x 0.5 / 10 = 1.5 of its widths.
    EXPECT_TRUE(PointNear(narrow.extendedFirst, PointF(100, 35), 1e-4));
}

TEST_F(WallBody, PointsThatDifferInTheLastBitDoNotJoin)
{
    // The next float above 100 is the smallest possible gap. Both ends must stay where they were,
    // which pins the join to exact equality with no tolerance.
    const float x = std::nextafter(100.0f, 200.0f);
    const auto path = Polyline({{PointF(20, 50), PointF(100, 50)}, {PointF(x, 50), PointF(x, 130)}});
    Build(*path, {20, 20}, Wall(20));
    ASSERT_EQ(figures.size(), 2u);
    // (The second runs into the first's body: it is painted first.)
    const CItem::WallFigure& across = figures[0].first == PointF(20, 50) ? figures[0] : figures[1];
    const CItem::WallFigure& down = figures[0].first == PointF(20, 50) ? figures[1] : figures[0];
    EXPECT_EQ(across.extendedLast, PointF(100, 50));
    EXPECT_EQ(down.extendedFirst, PointF(x, 50));
}

TEST_F(WallBody, ABranchRunningIntoAWiderWallIsPaintedUnderIt)
{
    const auto path = Polyline({{PointF(20, 100), PointF(180, 100)}, {PointF(100, 20), PointF(100, 100)}});
    Build(*path, {40, 10}, Wall(40));
    ASSERT_EQ(figures.size(), 2u);
    // The sizes were given as 40, 10 and come back as 10, 40: the figures are in painting order,
    // so a test must not assume that figures[0] is the first line of the path.
    EXPECT_EQ(figures[0].size, 10);
    EXPECT_EQ(figures[1].size, 40);
    Build(*path, {40, 10}, Wall(40), true);  // a preview keeps the order
    EXPECT_EQ(figures[0].size, 40);
}

TEST_F(WallBody, WallsDrawTheirOutlineWithTheOutlineSizeOtherItemsWithAFractionOfTheWall)
{
    const auto path = Polyline({{PointF(20, 100), PointF(180, 100)}});
    Canvas wallCanvas(200, 200), corridorCanvas(200, 200);
    const CWallBandProp wall = Wall(40, kGrey, true);  // outline Size 2
    wallItem.DrawWallBody(&wallCanvas.graphics, path.get(), nullptr, nullptr, nullptr, 1.0, PointF(0, 0),
                          PointF(200, 200), wall, {40}, Hidden(), false, false, false);
    CTestPathItem corridor(GEOMETRY_OPEN, ItemType::Corridor);
    corridor.DrawWallBody(&corridorCanvas.graphics, path.get(), nullptr, nullptr, nullptr, 1.0, PointF(0, 0),
                          PointF(200, 200), wall, {40}, Hidden(), false, false, false);
    // Border at y = 80: 2 wide for the wall, 0.15 x 40 = 6 wide otherwise.
    EXPECT_EQ(wallCanvas.At(100, 80), kBlack);
    // The wall's line covers y = 79 to 81 and leaves 83 grey. The corridor's covers 77 to 83, so
    // 82 is black and 76 is still blank.
    EXPECT_EQ(wallCanvas.At(100, 83), kGrey);
    EXPECT_EQ(corridorCanvas.At(100, 82), kBlack);
    EXPECT_EQ(corridorCanvas.At(100, 76), 0u);
    EXPECT_EQ(wallCanvas.At(100, 100), kGrey);
}

TEST_F(WallBody, CutOutsOpenTheBodyAndATinyExtentDrawsNothing)
{
    const auto path = Polyline({{PointF(20, 100), PointF(180, 100)}});
    GraphicsPath cut;
    // The cut runs from y = 70 to 130, past both borders of the wall at 90 and 110, so it opens
    // the full width between x = 90 and 110.
    cut.AddRectangle(Gdiplus::RectF(90, 70, 20, 60));
    Canvas canvas(200, 200);
    wallItem.DrawWallBody(&canvas.graphics, path.get(), nullptr, nullptr, &cut, 1.0, PointF(0, 0), PointF(200, 200),
                          Wall(20), {20}, Hidden(), false, false, false);
    EXPECT_EQ(canvas.At(50, 100), kGrey);
    EXPECT_EQ(canvas.At(100, 100), 0u);

    Canvas tiny(200, 200);
    wallItem.DrawWallBody(&tiny.graphics, path.get(), nullptr, nullptr, nullptr, 1.0, PointF(0, 0),
                          PointF(200, 0.00005f), Wall(20), {20}, Hidden(), false, true, false);
    EXPECT_TRUE(tiny.ClearOutside(0, 0, 0, 0));
}

// --- Notches -------------------------------------------------------------------

TEST(Notches, APointSharedByTwoFiguresIsDrawnOnce)
{
    CTestPathItem wallItem(GEOMETRY_OPEN, ItemType::Wall);
    const CWallBandProp wall = WithNotches(Wall(10, kGrey, false, 50), 4);
    Canvas canvas(200, 200);
    // The shared point (100, 100) also repeats inside the first list.
    wallItem.DrawWallNotches(&canvas.graphics, {{PointF(50, 100), PointF(100, 100), PointF(100, 100)},
                                                {PointF(100, 100), PointF(100, 150)}},
                             {{0, 0, 0}, {0, 0}}, wall, {10, 10}, 1.0, false);
    const int alpha = 50 * 255 / 100;
    // A second notch on the same spot would raise the alpha from 127 to about 191, so this pixel
    // shows that repeats are dropped both within a list and between lists.
    EXPECT_EQ(canvas.Alpha(100, 100), alpha);
    EXPECT_EQ(canvas.Alpha(50, 100), alpha);
    EXPECT_EQ(canvas.Alpha(100, 150), alpha);
}

TEST(Notches, ASquareNotchIsTwiceTheNotchSizeWiderThanTheWallWithItsOutline)
{
    CTestPathItem wallItem(GEOMETRY_OPEN, ItemType::Wall);
    CWallBandProp wall = WithNotches(Wall(10), 4);
    COutlineProp outline = wall.GetOutline();
    // The outline is hidden, yet its size still counts towards the side of the notch.
    outline.SetSize(2);
    wall.SetOutline(outline);
    Canvas canvas(200, 200);
    // No angle for the point: the square stays unturned.
    wallItem.DrawWallNotches(&canvas.graphics, {{PointF(100, 100)}}, {{}}, wall, {10}, 1.0, false);
    // Side 2 x 4 + 10 + 2 = 20: from 90 to 110.
    EXPECT_EQ(canvas.At(90, 90), kGrey);
    EXPECT_EQ(canvas.At(109, 109), kGrey);
    // The square takes up pixels 90 to 109, so 89 and 110 are the first blank ones on either side.
    EXPECT_EQ(canvas.At(89, 100), 0u);
    EXPECT_EQ(canvas.At(110, 100), 0u);
}

TEST(Notches, OutlineOnlyDrawsNoFillButTheOutlineEvenWhenHidden)
{
    CTestPathItem room(GEOMETRY_CLOSED, ItemType::ClosedArea);
    const CWallBandProp wall = WithNotches(Wall(20, kGrey, false), 0, CWallBandProp::kNotchCircle);
    Canvas canvas(200, 200);
    room.DrawOutlineNotches(&canvas.graphics, {{PointF(100, 100)}}, {{0}}, wall, true, 1.0);
    EXPECT_EQ(canvas.At(100, 100), 0u);
    // A circle as wide as the band with its outline (20 + 2), outline 3 wide.
    EXPECT_EQ(canvas.Alpha(100, 89), 255);
    EXPECT_EQ(canvas.Alpha(89, 89), 0);  // a circle, not a square
}

TEST(Notches, NothingWithoutShowNotches)
{
    CTestPathItem room(GEOMETRY_CLOSED, ItemType::ClosedArea);
    Canvas canvas(200, 200);
    // Wall() does not touch the notch settings, so this also relies on notches being off in a new
    // record.
    room.DrawOutlineNotches(&canvas.graphics, {{PointF(100, 100)}}, {{0}}, Wall(20), false, 1.0);
    EXPECT_TRUE(canvas.ClearOutside(0, 0, 0, 0));
}

// --- Textures ------------------------------------------------------------------

// A library with one opaque red picture, "Red.png" in "Test".
class WallTextures : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::filesystem::create_directories(folder.Path() / "Test");
        qlmtest::WritePng(folder.File("Test/Red.png"), 16, 16, [](int, int) { return 0xFFFF0000; });
        library.AddFolder(folder.File("Test"));
        // A failed assertion in SetUp skips the test body, so a missing picture is reported here
        // and not as a wrong colour later.
        ASSERT_EQ(library.GetCount(), 1);
    }
    CWallBandProp Textured(const char* name)
    {
        CWallBandProp wall = Wall(20);
        CTextureProp texture = wall.GetTexture();
        // The picture name and "Test" have to match the file and folder made in SetUp. The grey
        // fill stays switched on, so a texture that is not found shows as grey instead of red.
        texture.Set(true, 100, 100, wxString::FromUTF8(name), wxS("Test"), 0, 0xFF000000, false, 1);
        wall.SetTexture(texture);
        return wall;
    }
    // Members are destroyed in reverse order, so the library goes before the folder its picture
    // came from.
    qlmtest::TempFolder folder;
    CPictureLibrary library;
};

TEST_F(WallTextures, TheBandRunsTheTextureAlongTheOutline)
{
    CTestPathItem room(GEOMETRY_CLOSED, ItemType::ClosedArea);
    room.SetRect(100, 100, 100, 100);
    // The texture is looked up through the item's source, so this has to be set before drawing.
    room.SetTextureSource(&library);
    Canvas canvas(300, 300);
    room.DrawWallBand(&canvas.graphics, room.GetPath(), nullptr, nullptr, nullptr, 1.0, PointF(0, 0),
                      SizeF(300, 300), nullptr, nullptr, nullptr, Textured("Red.png"), Hidden(), Hidden(), false,
                      false, false);
    EXPECT_EQ(canvas.At(100, 150), 0xFFFF0000u);
    EXPECT_EQ(canvas.At(150, 150), 0u);
}

TEST_F(WallTextures, NotchesAreFilledWithTheTextureOverTheFill)
{
    CTestPathItem wallItem(GEOMETRY_OPEN, ItemType::Wall);
    wallItem.SetTextureSource(&library);
    Canvas canvas(200, 200);
    wallItem.DrawWallNotches(&canvas.graphics, {{PointF(100, 100)}}, {{0.3}}, WithNotches(Textured("Red.png"), 4),
                             {10}, 1.0, false);
    // The centre of a notch stays covered however it is turned, so the angle of 0.3 does not
    // matter to this sample. Red here means that the texture lies over the grey.
    EXPECT_EQ(canvas.At(100, 100), 0xFFFF0000u);
    EXPECT_EQ(canvas.At(30, 30), 0u);
}

}  // namespace
