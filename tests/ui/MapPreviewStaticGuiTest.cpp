// The theme preview: its sample drawn at the preview's width, its frame,
// the styles, and what a paint and a new theme do to the sample records.
#include "ui/MapPreviewStatic.h"

#include "items/bridge/BridgeItem.h"
#include "items/building/BuildingProperties.h"
#include "items/plot/PlotProperties.h"

#include "items/base/ItemRegistry.h"
#include "library/MapTheme.h"
#include "render/gdiplus/GdiPlus.h"

#include <wx/frame.h>

#include <cstdlib>
#include <memory>

#include "support/GuiTestSupport.h"

namespace {

using qlmtest::PixelAt;

// Compares the blue, green and red bytes at shifts 0, 8 and 16 and ignores alpha. Each channel may
// differ by the tolerance itself: with 6, values 100 and 106 match while 100 and 107 do not.
bool Close(Gdiplus::ARGB a, Gdiplus::ARGB b, int tolerance = 6)
{
    for (int shift = 0; shift <= 16; shift += 8)
        if (std::abs(int((a >> shift) & 0xff) - int((b >> shift) & 0xff)) > tolerance)
            return false;
    return true;
}

// The share of the pixels of the small picture that the large one, k times
// larger, shows at k times the position.
double ScaledMatch(Gdiplus::Bitmap& small, Gdiplus::Bitmap& large, int k)
{
    // Samples every third pixel and stays 4 pixels away from the edges, which keeps the black
    // frame out of the share. A 450 by 270 picture gives 148 columns and 88 rows, 13,024 samples.
    // The large picture must be at least k times the small one: with k = 2 the last column read is
    // 890 of 900.
    int same = 0, total = 0;
    for (int y = 4; y < int(small.GetHeight()) - 4; y += 3)
        for (int x = 4; x < int(small.GetWidth()) - 4; x += 3) {
            ++total;
            same += Close(PixelAt(small, x, y), PixelAt(large, k * x, k * y));
        }
    // A picture 8 pixels or less in width or height yields no samples, and the result is then 0
    // rather than a division by zero.
    return total ? double(same) / total : 0.0;
}

// Unlike Close, this allows no tolerance and compares alpha too. The sizes are checked first so
// that the loops stay inside both pictures.
bool SamePictures(Gdiplus::Bitmap& a, Gdiplus::Bitmap& b)
{
    if (a.GetWidth() != b.GetWidth() || a.GetHeight() != b.GetHeight())
        return false;
    for (int y = 0; y < int(a.GetHeight()); ++y)
        for (int x = 0; x < int(a.GetWidth()); ++x)
            if (PixelAt(a, x, y) != PixelAt(b, x, y))
                return false;
    return true;
}

// GoogleTest builds a new fixture for each test, so a theme or style changed in one test does not
// carry over to the next. A test that edits the theme has to pass it to SetTheme again before
// rendering.
class MapPreviewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        frame = new wxFrame(nullptr, wxID_ANY, wxS("preview"), wxPoint(0, 0), wxSize(600, 400));
        preview = new CMapPreviewStatic(frame, 9026, wxPoint(0, 0), wxSize(450, 270), wxBORDER_NONE);
        preview->BuildSample(nullptr, nullptr);
        preview->SetTheme(theme);
    }
    // The preview is a child of the frame and goes with it, so it is not deleted separately.
    void TearDown() override { frame->Destroy(); }

    // The style stays set on the preview after the call. The picture comes back as a bitmap, so
    // the frame need not be shown.
    std::unique_ptr<Gdiplus::Bitmap> Render(int style, int w, int h)
    {
        preview->SetPreviewStyle(style);
        return preview->RenderPreview(w, h);
    }

    CMapTheme theme;
    wxFrame* frame = nullptr;
    CMapPreviewStatic* preview = nullptr;
};

TEST_F(MapPreviewTest, TwiceTheWidthDrawsEachSampleTwiceAsLarge)
{
    for (int style : {MAP_PREVIEW_OVERLAND, MAP_PREVIEW_DUNGEON, MAP_PREVIEW_CITY}) {
        SCOPED_TRACE(style);
        std::unique_ptr<Gdiplus::Bitmap> small = Render(style, 450, 270);
        std::unique_ptr<Gdiplus::Bitmap> large = Render(style, 900, 540);
        // The helpers take references, so both pictures must exist before they are dereferenced.
        ASSERT_TRUE(small && large);
        EXPECT_GT(ScaledMatch(*small, *large, 2), 0.9);
    }
    // The overland sample is more than a plain canvas: a picture drawn at
    // the wrong scale would not match.
    std::unique_ptr<Gdiplus::Bitmap> small = Render(MAP_PREVIEW_OVERLAND, 450, 270);
    std::unique_ptr<Gdiplus::Bitmap> large = Render(MAP_PREVIEW_OVERLAND, 900, 540);
    // With k = 1 the same positions are compared in both sizes. A sample that ignored the width
    // would match almost everywhere here, so a low share shows that the 0.9 limit above can tell
    // the scales apart.
    EXPECT_LT(ScaledMatch(*small, *large, 1), 0.9);
}

TEST_F(MapPreviewTest, ABlackFrameOnTheOutermostPixelsLiesOverEverything)
{
    for (int style : {MAP_PREVIEW_OVERLAND, MAP_PREVIEW_DUNGEON, MAP_PREVIEW_CITY}) {
        SCOPED_TRACE(style);
        std::unique_ptr<Gdiplus::Bitmap> picture = Render(style, 450, 270);
        ASSERT_TRUE(picture);
        // The points are the middle of each side and two opposite corners; 449 and 269 are the
        // last column and row. The mask drops alpha, so only the colour has to be black.
        for (const auto& [x, y] : {std::pair{0, 135}, {449, 135}, {225, 0}, {225, 269}, {0, 0}, {449, 269}})
            EXPECT_EQ(PixelAt(*picture, x, y) & 0xffffff, 0u) << x << ", " << y;
        // A few pixels further in, the picture must not be black, which bounds the frame's
        // thickness and rules out an all-black picture.
        EXPECT_NE(PixelAt(*picture, 225, 3) & 0xffffff, 0u);
        EXPECT_NE(PixelAt(*picture, 4, 135) & 0xffffff, 0u);
    }
}

TEST_F(MapPreviewTest, AStyleOtherThanDungeonOrCityDrawsTheOverlandSample)
{
    std::unique_ptr<Gdiplus::Bitmap> overland = Render(MAP_PREVIEW_OVERLAND, 450, 270);
    std::unique_ptr<Gdiplus::Bitmap> dungeon = Render(MAP_PREVIEW_DUNGEON, 450, 270);
    for (int style : {3, -1, 7}) {
        std::unique_ptr<Gdiplus::Bitmap> other = Render(style, 450, 270);
        EXPECT_TRUE(SamePictures(*overland, *other)) << style;
    }
    // Two different styles must differ, or the equalities above would prove nothing.
    EXPECT_FALSE(SamePictures(*overland, *dungeon));
}

TEST_F(MapPreviewTest, TheSameStyleAgainDoesNotRepaint)
{
    frame->Show();
    // The first paint has to be over before the count is taken, or a paint caused by showing the
    // frame would look like one caused by the style.
    ASSERT_TRUE(qlmtest::PumpUntil([&] { return preview->GetPaintCount() > 0; }));
    qlmtest::Flush();
    const int painted = preview->GetPaintCount();
    // No style was set before this, so the test relies on the preview starting with the overland
    // style.
    preview->SetPreviewStyle(MAP_PREVIEW_OVERLAND);
    // Update carries out a pending repaint at once, so an unwanted invalidation would raise the
    // count here.
    preview->Update();
    qlmtest::Flush();
    EXPECT_EQ(preview->GetPaintCount(), painted);
    preview->SetPreviewStyle(MAP_PREVIEW_CITY);
    EXPECT_TRUE(qlmtest::PumpUntil([&] { return preview->GetPaintCount() > painted; }));
    EXPECT_EQ(preview->GetPreviewStyle(), MAP_PREVIEW_CITY);
}

TEST_F(MapPreviewTest, ANewThemeUndoesWhatAPaintChangedInTheSampleRecords)
{
    // The theme hands out its record as const, so the test edits a local copy and puts a clone of
    // it back. The cast and dereference rely on a default theme having a river record.
    CRiverProperties river(*static_cast<const CRiverProperties*>(theme.GetProperties(ItemType::River)));
    river.SetEndSize(9);
    theme.SetProperties(river.Clone());
    preview->SetTheme(theme);
    EXPECT_EQ(preview->GetRiverRecord().GetEndSize(), 9);
    Render(MAP_PREVIEW_OVERLAND, 450, 270);
    // The overland river ends thin in the sample.
    EXPECT_EQ(preview->GetRiverRecord().GetEndSize(), 4);
    // The paint changed only the preview's own record from 9 to 4. The theme still holds 9, so
    // setting the same theme again restores it.
    preview->SetTheme(theme);
    EXPECT_EQ(preview->GetRiverRecord().GetEndSize(), 9);
}

TEST_F(MapPreviewTest, TheRiverIsDrawnOnTheLandOnly)
{
    std::unique_ptr<Gdiplus::Bitmap> picture = Render(MAP_PREVIEW_OVERLAND, 450, 270);
    ASSERT_TRUE(picture);
    // The river starts in the lake (13 wide there) and its branch ends in
    // the sea beyond the coast: neither shows there.
    const Gdiplus::ARGB lake = PixelAt(*picture, 100, 170);
    // The five points run along the river's first stretch, from (134, 147) to (145, 126), and each
    // must have the lake's colour within 6 per channel.
    for (const auto& [x, y] : {std::pair{134, 147}, {137, 142}, {140, 137}, {142, 131}, {145, 126}})
        EXPECT_TRUE(Close(PixelAt(*picture, x, y), lake)) << x << ", " << y;
    const Gdiplus::ARGB sea = PixelAt(*picture, 300, 6);
    EXPECT_TRUE(Close(PixelAt(*picture, 230, 13), sea));
    // On the land between the lake and the coast it does.
    EXPECT_FALSE(Close(PixelAt(*picture, 160, 95), PixelAt(*picture, 250, 110), 20));
}

TEST_F(MapPreviewTest, TheStreamsStartWideWhateverTheThemesWidths)
{
    CStreamProperties stream(*static_cast<const CStreamProperties*>(theme.GetProperties(ItemType::Stream)));
    // Neither 5 nor 8 equals 50, so a width of 50 read back below can only have been set by the
    // preview.
    stream.SetStartSize(5);
    stream.SetEndSize(8);
    theme.SetProperties(stream.Clone());
    preview->SetTheme(theme);
    Render(MAP_PREVIEW_DUNGEON, 450, 270);
    const CStreamProperties dungeon = preview->GetDungeonStream().CopyProperties();
    EXPECT_EQ(dungeon.GetStartSize(), 50);
    EXPECT_EQ(dungeon.GetEndSize(), 8);
    Render(MAP_PREVIEW_CITY, 450, 270);
    const CStreamProperties city = preview->GetCityStream().CopyProperties();
    EXPECT_EQ(city.GetStartSize(), 50);
    // The city widens both ends, whereas the dungeon replaces the start and keeps the theme's 8 at
    // the end.
    EXPECT_EQ(city.GetEndSize(), 50);
    // Drawing again keeps the dungeon's end width: the copy was changed,
    // not the sample record.
    Render(MAP_PREVIEW_DUNGEON, 450, 270);
    EXPECT_EQ(preview->GetDungeonStream().CopyProperties().GetEndSize(), 8);
}

TEST_F(MapPreviewTest, TheCityPreviewShowsItsPathBand)
{
    const std::unique_ptr<Gdiplus::Bitmap> shown = Render(MAP_PREVIEW_CITY, 450, 270);
    CPathProperties path(*static_cast<const CPathProperties*>(theme.GetProperties(ItemType::Path)));
    // The fill is a copy. Hiding it takes effect only once it is set on the path, the path's clone
    // on the theme and the theme on the preview.
    CSolidFillProp fill = path.GetSolidFill();
    fill.SetShow(false);
    path.SetSolidFill(fill);
    theme.SetProperties(path.Clone());
    preview->SetTheme(theme);
    const std::unique_ptr<Gdiplus::Bitmap> without = Render(MAP_PREVIEW_CITY, 450, 270);
    ASSERT_TRUE(shown && without);
    // On the path's straight branch down x = 102, between the plots.
    EXPECT_FALSE(Close(PixelAt(*shown, 102, 190), PixelAt(*without, 102, 190), 10));
    // Hiding the band must leave this point unchanged, which ties the difference above to the path
    // rather than to the whole picture.
    EXPECT_TRUE(Close(PixelAt(*shown, 102, 240), PixelAt(*without, 102, 240), 2)) << "past its end";
}

// The theme's plot record paints the city's parcels: a red fill shows on a
// good share of the picture.
TEST_F(MapPreviewTest, TheCityPreviewShowsItsPlots)
{
    CPlotProperties plot(*static_cast<const CPlotProperties*>(theme.GetProperties(ItemType::Plot)));
    CSolidFillProp fill = plot.GetSolidFill();
    fill.SetColor(0xFFFF0000);
    plot.SetSolidFill(fill);
    theme.SetProperties(plot.Clone());
    preview->SetTheme(theme);
    const std::unique_ptr<Gdiplus::Bitmap> shown = Render(MAP_PREVIEW_CITY, 450, 270);
    ASSERT_TRUE(shown);
    // Close adds 1 for each pixel with red at 245 or more and green and blue at 10 or less. The
    // limit of 1000 is about 0.8 percent of the 121,500 pixels.
    int red = 0;
    for (int y = 0; y < 270; ++y)
        for (int x = 0; x < 450; ++x)
            red += Close(PixelAt(*shown, x, y), 0xFFFF0000, 10);
    EXPECT_GT(red, 1000);
}

TEST_F(MapPreviewTest, TheCityPreviewShowsItsBridge)
{
    const std::unique_ptr<Gdiplus::Bitmap> shown = Render(MAP_PREVIEW_CITY, 450, 270);
    CBridgeProperties bridge(*static_cast<const CBridgeProperties*>(theme.GetProperties(ItemType::Bridge)));
    bridge.SetColor(0xFF0000FF);
    theme.SetProperties(bridge.Clone());
    preview->SetTheme(theme);
    const std::unique_ptr<Gdiplus::Bitmap> blue = Render(MAP_PREVIEW_CITY, 450, 270);
    ASSERT_TRUE(shown && blue);
    // Along the deck's centre line (y = 97.5, from x = 302.5 to 391): the
    // deck between the planks takes the record's colour.
    int brown = 0, recoloured = 0;
    // The scan covers 76 pixels and stops at least 6 short of either end of the deck. Planks cover
    // part of the line, so 20 matches are enough. The two counts cannot confuse the colours: brown
    // allows blue up to 55, while the recoloured deck needs at least 195.
    for (int x = 310; x <= 385; ++x) {
        brown += Close(PixelAt(*shown, x, 97), 0xFF513619, 30);
        recoloured += Close(PixelAt(*blue, x, 97), 0xFF0000FF, 60);
    }
    EXPECT_GE(brown, 20);
    EXPECT_GE(recoloured, 20);
    // A point off the deck must look the same in both pictures, so the new colour stays on the
    // bridge.
    EXPECT_TRUE(Close(PixelAt(*shown, 346, 140), PixelAt(*blue, 346, 140), 2)) << "beside it";
}

TEST_F(MapPreviewTest, TheCityPreviewShowsItsBuildingsInTheThemesStyle)
{
    CBuildingProperties building;
    // The theme may have no building record; the default-constructed properties then serve as the
    // base.
    if (const CItemProperties* known = theme.GetProperties(ItemType::Building))
        building.Assign(*known);
    COutlineProp outline = building.GetOutline();
    outline.SetShow(true);
    outline.SetSize(3);
    outline.SetColor(0xFF00FF00);
    building.SetOutline(outline);
    theme.SetProperties(building.Clone());
    preview->SetTheme(theme);
    const std::unique_ptr<Gdiplus::Bitmap> shown = Render(MAP_PREVIEW_CITY, 450, 270);
    ASSERT_TRUE(shown);
    // At 450 pixels wide a map unit is a pixel: every building shows the
    // theme's outline inside its bounds, and nothing else does.
    const std::vector<std::unique_ptr<CItem>>& items = preview->GetCityItems();
    // The scan below relies on the boxes, so a wrong number of buildings ends the test here.
    ASSERT_EQ(items.size(), 8u);
    std::vector<Gdiplus::RectF> boxes;
    for (const std::unique_ptr<CItem>& item : items) {
        EXPECT_EQ(item->GetType(), int(ItemType::Building));
        boxes.push_back(item->GetBounds(false));
    }
    std::vector<int> inside(boxes.size(), 0);
    int outside = 0;
    // The two outermost pixels on each side are left out, which keeps the frame out of the scan.
    for (int y = 2; y < 268; ++y)
        for (int x = 2; x < 448; ++x) {
            if (!Close(PixelAt(*shown, x, y), 0xFF00FF00, 10))
                continue;
            bool within = false;
            // Each box is widened by one pixel to absorb rounding and smoothed edges. The loop
            // does not stop at the first hit, so a pixel in two overlapping boxes counts for both
            // buildings but is judged as outside only when no box holds it.
            for (size_t k = 0; k < boxes.size(); ++k)
                if (x >= boxes[k].X - 1 && x <= boxes[k].X + boxes[k].Width + 1 && y >= boxes[k].Y - 1 &&
                    y <= boxes[k].Y + boxes[k].Height + 1) {
                    ++inside[k];
                    within = true;
                }
            outside += !within;
        }
    for (size_t k = 0; k < boxes.size(); ++k)
        EXPECT_GT(inside[k], 20) << "building " << k;
    // A single outline-coloured pixel beyond the boxes fails the test, so nothing else in the city
    // may use a green this close to the outline's.
    EXPECT_EQ(outside, 0);
}

TEST_F(MapPreviewTest, TheClosedAreaHoldsTheWallsAndOpeningsOnceAndLendsNothing)
{
    // A second build keeps the sample as it is.
    preview->BuildSample(nullptr, nullptr);
    CRoomItem& room = preview->GetClosedArea();
    const std::vector<CItem*>* walls = room.GetChildrenOfType(int(ItemType::Wall));
    const std::vector<CItem*>* openings = room.GetChildrenOfType(int(ItemType::DoorWindow));
    ASSERT_TRUE(walls && openings);
    ASSERT_EQ(walls->size(), 2u);
    // Pointers are compared, so the room must hold the very objects the preview hands out, and in
    // the same order.
    EXPECT_EQ((*walls)[0], preview->GetWall(0));
    EXPECT_EQ((*walls)[1], preview->GetWall(1));
    ASSERT_EQ(openings->size(), 8u);
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ((*openings)[size_t(i)], preview->GetOpening(i));
        EXPECT_TRUE(preview->GetOpening(i)->IsFittedOn(room));
    }
    // Whole numbers of this size are exact in a float, so a plain comparison works.
    EXPECT_EQ(preview->GetOpening(6)->GetAnchor().X, 187.0f);
    EXPECT_EQ(preview->GetOpening(6)->GetAnchor().Y, 168.0f);
    // The walls are drawn thin and without notches, whatever the theme's
    // walls look like; the sample's wall record stays the theme's.
    CWallProperties wallRecord(*static_cast<const CWallProperties*>(theme.GetProperties(ItemType::Wall)));
    // Size 30 and visible notches are the opposite of what the drawing uses, so the 8 and the
    // missing notches below cannot come from the theme. Band() changes the record in place, so
    // unlike the fills above nothing has to be set back on it.
    wallRecord.SetSize(30);
    wallRecord.Band().SetShowNotches(true);
    theme.SetProperties(wallRecord.Clone());
    preview->SetTheme(theme);
    Render(MAP_PREVIEW_DUNGEON, 450, 270);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(preview->GetWall(i)->CopyProperties().GetSize(), 8) << i;
        EXPECT_FALSE(preview->GetWall(i)->CopyProperties().GetBand().GetShowNotches()) << i;
    }
    // A second paint starts from walls already changed by the first and must arrive at the same
    // size.
    Render(MAP_PREVIEW_DUNGEON, 450, 270);
    EXPECT_EQ(preview->GetWall(0)->CopyProperties().GetSize(), 8);
    // The landmass only borrows the river while it draws.
    Render(MAP_PREVIEW_OVERLAND, 450, 270);
    const std::vector<CItem*>* rivers = preview->GetLandmass().GetChildrenOfType(int(ItemType::River));
    // The landmass is expected to have a river list that is empty, not to lack one, so the pointer
    // is checked before it is used.
    ASSERT_NE(rivers, nullptr);
    EXPECT_TRUE(rivers->empty());
}

}  // namespace
