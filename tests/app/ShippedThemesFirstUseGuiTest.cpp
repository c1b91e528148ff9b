// A new user's first strokes on a new map of each theme that ships for a
// kind of map, chosen in File > New's "Map Theme": on a "Dungeon" map the
// rock is hatched paper, and a room dragged with the Closed Area Tool has a
// textured floor in a band of dark stone about 20 pixels wide; on a "City"
// map a wall clicked with the City Wall Tool shows battlements along its
// side, a tower clicked onto it stands well out of it, and a river drawn
// with the Stream Tool is far wider than the wall; on a "Cartography" map a
// stream drawn across the land is water blue and narrower than a river
// where the river begins.
#include <gtest/gtest.h>

#include "document/AtlavantDoc.h"
#include "items/closedarea/RoomItem.h"
#include "items/landmass/LandmassItem.h"
#include "ui/NewMapDlg.h"

#include <wx/choice.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "app/FirstUseFixture.h"
#include "app/NewMapAnswer.h"

using namespace qlmtest::firstuse;

namespace {

class ShippedThemesFirstUse : public OwnArtFirstUse {
protected:
    // File > New with the theme chosen under "Map Theme"; the view at 100 %
    // about the middle of the canvas.
    void NewMapOfTheme(const wxString& theme)
    {
        {
            qlmtest::UserHook user([&](wxDialog* dialog) { return AnswerNewMapWithTheme(dialog, theme); });
            NewMap();
        }
        ASSERT_NE(view, nullptr);
        ASSERT_EQ(view->GetMapDocument()->GetTheme().GetName(), theme);
        const wxRect free = FreeCanvasRect();
        centre = view->DeviceToMap(
            PointF(Gdiplus::REAL(free.x + free.width / 2), Gdiplus::REAL(free.y + free.height / 2)));
        view->Commands().Zoom().ZoomAboutPoint(centre, 1.0);
        unitsPerPixel = 1;
        qlmtest::Settle();
    }
    PointF At(float dx, float dy) const { return PointF(centre.X + dx, centre.Y + dy); }
    std::vector<uint32_t> Whole()
    {
        qlmtest::Flush();
        view->PaintToBuffer();
        return Pixels(view->RenderMapArea(wxRect(view->GetMapSettings().Size)).get());
    }
    uint32_t At(const std::vector<uint32_t>& picture, const PointF& p) const
    {
        const int width = view->GetMapSettings().Size.x;
        return picture[size_t(std::lround(p.Y)) * size_t(width) + size_t(std::lround(p.X))];
    }
    static int Brightness(uint32_t c) { return int((c >> 16) & 0xFF) + int((c >> 8) & 0xFF) + int(c & 0xFF); }
    static bool Blue(uint32_t c) { return int(c & 0xFF) > int((c >> 16) & 0xFF) + 20; }
    // How many pixels in a row down from a point (dy 0 to reach) pass.
    int RunDown(const std::vector<uint32_t>& picture, const PointF& from, int reach, bool (*pass)(uint32_t))
    {
        int longest = 0, run = 0;
        for (int dy = 0; dy <= reach; ++dy) {
            run = pass(At(picture, PointF(from.X, from.Y + float(dy)))) ? run + 1 : 0;
            longest = std::max(longest, run);
        }
        return longest;
    }
};

TEST_F(ShippedThemesFirstUse, ADungeonMapHasHatchedRockAndARoomOfFlagstonesInDarkStoneWalls)
{
    NewMapOfTheme(wxS("Dungeon"));
    const std::vector<uint32_t> bare = Whole();
    // The rock: mostly pale paper, crossed by dark strokes of the hatching.
    int paper = 0, strokes = 0, looked = 0;
    for (int dy = -150; dy < 150; dy += 3)
        for (int dx = -150; dx < 150; dx += 3, ++looked) {
            const uint32_t c = At(bare, At(float(dx), float(dy)));
            paper += Brightness(c) > 600 && int((c >> 16) & 0xFF) > int(c & 0xFF);
            strokes += Brightness(c) < 400;
        }
    EXPECT_GT(paper, looked / 2) << "the rock is paper";
    EXPECT_GT(strokes, looked / 50) << "the rock is hatched";

    PickTool(wxS("Closed Area Tool"));
    DragMap(At(-200, -150), At(200, 150));
    ASSERT_TRUE(PumpUntil([&] { return ChildrenOfType(ItemType::ClosedArea).size() == 1; }));
    const std::vector<uint32_t> room = Whole();

    // Across the north wall a band of dark stone about 20 pixels deep.
    const int band = RunDown(room, At(0, -180), 60, [](uint32_t c) { return Brightness(c) < 260; });
    EXPECT_GE(band, 16) << "the wall band";
    EXPECT_LE(band, 30);
    // A floor of flagstones, not of one flat colour.
    int lightest = 0, darkest = 765;
    for (int dx = -120; dx <= 120; dx += 2) {
        const int b = Brightness(At(room, At(float(dx), 20)));
        lightest = std::max(lightest, b);
        darkest = std::min(darkest, b);
    }
    EXPECT_GT(lightest - darkest, 60) << "a flat floor";
}

TEST_F(ShippedThemesFirstUse, ACityMapHasBattlementedWallsTowersThatStandOutAndARiverWiderThanTheWall)
{
    NewMapOfTheme(wxS("City"));
    PickTool(wxS("City Wall Tool"));
    ClickMap(At(-180, -60));
    ClickMap(At(180, -60));
    RightClickMap(At(180, -60));
    ASSERT_TRUE(PumpUntil([&] { return ChildrenOfType(ItemType::CityWall).size() == 1; }));
    CItem* wall = ChildrenOfType(ItemType::CityWall).front();
    // The wall's band across, edges and all, off the ground's pale texture.
    const int wallWidth =
        RunDown(Whole(), At(-150, -120), 120, [](uint32_t c) { return Brightness(c) < 480; });
    ASSERT_GT(wallWidth, 20);

    PickTool(wxS("Wall Tower Tool"));
    ClickMap(At(0, -60));
    std::vector<CItem*>* towers = CParentItem::AsParent(wall)->GetChildrenOfType(int(ItemType::WallTower));
    ASSERT_TRUE(PumpUntil([&] { return towers && towers->size() == 1; }));
    EXPECT_GT(towers->front()->GetBounds(false).Width, 1.8f * float(wallWidth)) << "a tower no wider than its wall";

    PickTool(wxS("Stream Tool"));
    ClickMap(At(-180, 120));
    ClickMap(At(180, 120));
    RightClickMap(At(180, 120));
    ASSERT_TRUE(PumpUntil([&] { return !ChildrenOfType(ItemType::Stream).empty(); }));

    const std::vector<uint32_t> town = Whole();
    // Along the wall's sides the battlements break the edge into dark and
    // light pieces.
    int pieces = 0;
    for (const float side : {-22.0f, 22.0f}) {
        int changes = 0;
        bool dark = false;
        for (int dx = -170; dx <= 170; ++dx) {
            if (std::abs(dx) < 90)
                continue;  // the tower
            const bool now = Brightness(At(town, At(float(dx), -60 + side))) < 360;
            changes += now != dark;
            dark = now;
        }
        pieces = std::max(pieces, changes);
    }
    EXPECT_GE(pieces, 4) << "no battlements";
    // The river's water across, far more than the wall's width.
    EXPECT_GT(RunDown(town, At(0, 20), 200, Blue), 2 * wallWidth) << "a river no wider than the wall";
}

// A town's street runs straight between its clicks: the City theme starts
// the Road Tool with the Line pen (a fractal street wobbled over the next
// row of houses).
TEST_F(ShippedThemesFirstUse, ACityMapsStreetRunsStraightBetweenItsClicks)
{
    NewMapOfTheme(wxS("City"));
    PickTool(wxS("Road Tool"));
    ClickMap(At(-180, 0));
    ClickMap(At(0, 40));
    ClickMap(At(180, 0));
    RightClickMap(At(180, 0));
    ASSERT_TRUE(PumpUntil([&] { return ChildrenOfType(ItemType::Road).size() == 1; }));
    const std::vector<PointF> clicks = {At(-180, 0), At(0, 40), At(180, 0)};
    const std::vector<PointF> drawn = ChildrenOfType(ItemType::Road).front()->GetPath()->GetPoints();
    ASSERT_GE(drawn.size(), 2u);
    // Every point of the street on one of the two segments clicked.
    for (const PointF& p : drawn) {
        double nearest = 1e9;
        for (size_t i = 0; i + 1 < clicks.size(); ++i) {
            const PointF a = clicks[i], b = clicks[i + 1];
            const double dx = b.X - a.X, dy = b.Y - a.Y;
            const double t = std::clamp(((p.X - a.X) * dx + (p.Y - a.Y) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
            nearest = std::min(nearest, std::hypot(p.X - a.X - t * dx, p.Y - a.Y - t * dy));
        }
        EXPECT_LT(nearest, 1.0) << "a street wobbling at (" << p.X << "," << p.Y << ")";
    }
}

TEST_F(ShippedThemesFirstUse, ACartographyMapHasStreamsOfWaterNarrowerThanItsRivers)
{
    NewMapOfTheme(wxS("Cartography"));
    PickTool(wxS("Landmass Tool"));
    ASSERT_NE(DrawPentagonOnMap(230), nullptr);
    // The river from its source in the west, the stream in the east; both
    // run north to south with straight stretches.
    PickTool(wxS("River Tool"));
    frame->GetToolSettings(TOOL_RIVER)->PenType = CToolSettings::kPenLine;
    ClickMap(At(-60, -100));
    ClickMap(At(-60, 100));
    RightClickMap(At(-60, 100));
    ASSERT_TRUE(PumpUntil([&] { return !ChildrenOfType(ItemType::River).empty(); }));
    PickTool(wxS("Stream Tool"));
    frame->GetToolSettings(TOOL_STREAM)->PenType = CToolSettings::kPenLine;
    ClickMap(At(60, -100));
    ClickMap(At(60, 100));
    RightClickMap(At(60, 100));
    ASSERT_TRUE(PumpUntil([&] { return !ChildrenOfType(ItemType::Stream).empty(); }));

    const std::vector<uint32_t> map = Whole();
    // Across each, west to east, near the river's source: the run of
    // blue water and the run of anything but the land.
    const auto across = [&](float x, bool (*pass)(uint32_t)) {
        int longest = 0, run = 0;
        for (int dx = -40; dx <= 40; ++dx) {
            run = pass(At(map, At(x + float(dx), -80))) ? run + 1 : 0;
            longest = std::max(longest, run);
        }
        return longest;
    };
    const auto notLand = [](uint32_t c) { return !(int((c >> 16) & 0xFF) > int(c & 0xFF) + 30); };
    const int river = across(-60, notLand);
    const int stream = across(60, notLand);
    ASSERT_GT(river, 4);
    EXPECT_GT(stream, 0) << "no stream";
    EXPECT_LT(stream, river) << "a stream no narrower than the river's source";
    EXPECT_GT(across(60, Blue), 0) << "a stream that is not water";
}

}  // namespace
