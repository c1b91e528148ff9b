// What each family of items draws, pinned by a stored picture: a small map
// of a shipped theme (its looks where they give the family its look), its
// items made the way the tools make them (tools/sample/), drawn by the map
// renderer as the export draws it at a fixed scale, and compared with the
// PNG file of tests/maprender/reference/ pixel by pixel (see TESTING.md).
// QLM_RENEW_PICTURES=1 writes the pictures there instead.
#include "maprender/MapRenderer.h"

#include "library/MapTheme.h"
#include "map/CanvasProperties.h"
#include "map/MapCanvas.h"
#include "render/DataFolders.h"
#include "support/PictureDifference.h"
#include "support/UsingSourceResources.h"
#include "support/TestSupport.h"

#include "sample/CityMaker.h"
#include "sample/DungeonMaker.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <ostream>
#include <string>

using Gdiplus::PointF;

namespace {

constexpr uint32_t kSeed = 20261229u;
// The paper under every picture: plain, so that a picture shows its
// family's items alone.
constexpr uint32_t kPaper = 0xFFE8E0CC;

const std::string kStored = QLM_SOURCE_RESOURCES "/../tests/maprender/reference/";
const std::string kDrawnNow = QLM_BUILD_FOLDER "/stored-pictures/";

bool Renewing()
{
    const char* renew = std::getenv("QLM_RENEW_PICTURES");
    return renew && *renew && std::string(renew) != "0";
}

// The shipped theme of the name, as the new-map dialog loads its folder.
CMapTheme ShippedTheme(const wchar_t* name)
{
    CMapTheme theme;
    theme.LoadFromFolder(wxString(QLM_SOURCE_RESOURCES "/Themes/") + name, name);
    return theme;
}

// The map's canvas in plain paper.
void PlainPaper(CAtlavantDoc& doc)
{
    CMapCanvas& canvas = doc.GetDocVars().GetCanvas();
    CCanvasProperties paper = canvas.CopyProperties();
    CSolidFillProp fill = paper.GetFill();
    fill.Set(true, 100, kPaper, fill.GetStyle());
    paper.SetFill(fill);
    CTextureProp texture = paper.GetTexture();
    texture.SetShow(false);
    paper.SetTexture(texture);
    CImageProp image = paper.GetImage();
    image.SetShow(false);
    paper.SetImage(image);
    canvas.ApplyProperties(paper);
}

// Every picture is drawn at half the map's scale.
constexpr double kScale = 0.5;

// The whole map drawn as the export draws it, at kScale.
std::unique_ptr<Gdiplus::Bitmap> Rendered(sample::SampleMaker& maker)
{
    const wxSize size = maker.Vars().GetMapSettings().Size;
    const int w = int(size.x * kScale + 0.5), h = int(size.y * kScale + 0.5);
    auto bitmap = std::make_unique<Gdiplus::Bitmap>(w, h, Gdiplus::PixelFormat32bppPARGB);
    Gdiplus::Graphics g(bitmap.get());
    g.SetClip(Gdiplus::RectF(0, 0, float(w), float(h)));
    CMapRenderer renderer(&maker.doc, &maker.art.textures, nullptr);
    EXPECT_TRUE(renderer.RenderLayers(g, kAllLayers, true, wxS("png"), kScale, nullptr)) << renderer.GetError();
    return bitmap;
}

// A family: its name (its stored picture's) and its picture drawn.
struct Family {
    const char* name;
    std::function<std::unique_ptr<Gdiplus::Bitmap>()> draw;
};

void PrintTo(const Family& family, std::ostream* out)
{
    *out << family.name;
}

// A family drawn by the maker of its kind on a new map of the size and of
// the shipped theme named.
template <class Maker>
Family Drawn(const char* name, const wchar_t* theme, wxSize map, void (*items)(Maker&))
{
    return {name, [=] {
                Maker maker(kSeed, map.x, map.y, ShippedTheme(theme));
                PlainPaper(maker.doc);
                items(maker);
                return Rendered(maker);
            }};
}

using sample::CityMaker;
using sample::DungeonMaker;

// The theme's battlemented wall turning two corners, with a round, a
// square and a polygonal tower standing out of it.
void CityWall(CityMaker& map)
{
    ASSERT_NE(map.Wall({{100, 480}, {100, 200}, {260, 80}, {700, 80}, {700, 480}}, L"Wall"), nullptr);
    ASSERT_NE(map.Tower({100, 480}, CWallTowerItem::kRound, L"Round Tower"), nullptr);
    ASSERT_NE(map.Tower({260, 80}, CWallTowerItem::kSquare, L"Square Tower"), nullptr);
    ASSERT_NE(map.Tower({700, 80}, CWallTowerItem::kPolygon, L"Polygon Tower"), nullptr);
}

// Houses of the four roofs, each with the slopes of its kind; the hip
// roof's ridge runs down its length.
void Buildings(CityMaker& map)
{
    const struct {
        sample::Roof roof;
        float width, depth;
    } houses[] = {{sample::kTiles, 160, 110}, {sample::kSlateHip, 130, 210}, {sample::kThatch, 150, 170},
                  {sample::kMansard, 160, 200}};
    float x = 40;
    for (const auto& house : houses) {
        ASSERT_NE(map.Building({x, 50}, {x + house.width, 50 + house.depth}, CBuildingItem::kRectangle, house.roof,
                               L"House"),
                  nullptr);
        x += house.width + 40;
    }
}

// A room with an opening of each style in its walls, of each depth, two
// of them open.
void RoomOpenings(DungeonMaker& map)
{
    ASSERT_NE(map.Outline<CRoomItem>(ItemType::ClosedArea, {{100, 100}, {800, 100}, {800, 600}, {100, 600}}, L"Room"),
              nullptr);
    ASSERT_NE(map.Opening({250, 100}, DoorStyle::Plain, 80, L"Door"), nullptr);
    ASSERT_NE(map.Opening({450, 100}, DoorStyle::HorizontalSplit, 80, L"Split Door", DoorDepth::Wide, true),
              nullptr);
    ASSERT_NE(map.Opening({650, 100}, DoorStyle::VerticalSplit, 100, L"Double Door"), nullptr);
    ASSERT_NE(map.Opening({250, 600}, DoorStyle::Line, 100, L"Window", DoorDepth::Narrow), nullptr);
    ASSERT_NE(map.Opening({450, 600}, DoorStyle::Bar, 80, L"Portcullis"), nullptr);
    ASSERT_NE(map.Opening({650, 600}, DoorStyle::Gap, 80, L"Secret Door", DoorDepth::NarrowWithGap), nullptr);
    ASSERT_NE(map.Opening({100, 350}, DoorStyle::Plain, 80, L"Open Door", DoorDepth::SameAsWall, true), nullptr);
}

// A passage with a branch that turns, drawn from its middle with Merge on:
// the passage takes it in (the maker tells that no new item came).
void CorridorBranch(DungeonMaker& map)
{
    CCorridorItem* passage = map.Line<CCorridorItem>(ItemType::Corridor, {{60, 200}, {740, 200}}, L"Passage");
    ASSERT_NE(passage, nullptr);
    EXPECT_EQ(map.Line<CCorridorItem>(ItemType::Corridor, {{400, 200}, {400, 420}, {600, 600}}, L"Branch", true),
              nullptr);
    ASSERT_EQ(passage->GetBranchSizes().size(), 2u);
}

// A cave outlined with the fractal pen.
void Cave(DungeonMaker& map)
{
    ASSERT_NE(map.Outline<CCaveItem>(ItemType::Cave,
                                     {{100, 150}, {450, 60}, {720, 200}, {700, 480}, {380, 560}, {120, 430}},
                                     L"Cave", nullptr, CToolSettings::kPenFractal),
              nullptr);
}

// A flight that turns, a spiral and a platform staircase.
void Stairs(DungeonMaker& map)
{
    ASSERT_NE(map.Line<CStairsItem>(ItemType::Stairs, {{120, 100}, {120, 400}, {260, 520}}, L"Flight"), nullptr);
    ASSERT_NE(map.PlacedStairs(CStairsToolSettings::kSpiral, {{520, 300}, {640, 420}, {640, 180}, {400, 300}},
                               L"Spiral"),
              nullptr);
    ASSERT_NE(map.PlacedStairs(CStairsToolSettings::kPlatform, {{830, 300}, {950, 420}, {830, 180}, {710, 300}},
                               L"Platform"),
              nullptr);
}

// The theme's pool, and one whose shore edge shows its depth layers.
void Pools(DungeonMaker& map)
{
    ASSERT_NE(map.Outline<CPoolItem>(ItemType::Pool, sample::Polygon({230, 250}, 170, 9), L"Pool"), nullptr);
    ASSERT_NE(map.Outline<CPoolItem>(ItemType::Pool, sample::Polygon({620, 250}, 170, 7, 0.3f), L"Deep Pool",
                                     [](CPoolItem& pool) {
                                         CPoolProperties look = pool.CopyProperties();
                                         CShoreEdgeProp shore = look.GetShoreEdge();
                                         shore.SetShow(true);
                                         shore.SetLevel(4);
                                         shore.SetSize(60);
                                         look.SetShoreEdge(shore);
                                         pool.ApplyProperties(&look);
                                     }),
              nullptr);
}

// The theme's bridge across its river.
void BridgeOverStream(CityMaker& map)
{
    ASSERT_NE(map.Line(ItemType::Stream, {{330, 0}, {290, 300}, {340, 600}}, L"Stream", CToolSettings::kPenFractal),
              nullptr);
    ASSERT_NE(map.Line(ItemType::Bridge, {{130, 300}, {500, 300}}, L"Bridge"), nullptr);
}

// A hill of the factory look, outlined with the fractal pen.
void ContourRegion(CityMaker& map)
{
    ASSERT_NE(map.Line(ItemType::ContourRegion, {{120, 160}, {420, 60}, {700, 180}, {720, 460}, {400, 560}, {110, 420}},
                       L"Hill", CToolSettings::kPenFractal),
              nullptr);
}

// A windrose of the factory look, its lines of the length the city
// sample gives them.
void Windrose(CityMaker& map)
{
    ASSERT_NE(map.Windrose({300, 300}), nullptr);
}

// A torch's light fading across the floor, shaded by a free wall that
// blocks light and falling out through an open door.
void LitRoom(DungeonMaker& map)
{
    ASSERT_NE(map.Outline<CRoomItem>(ItemType::ClosedArea, {{100, 100}, {800, 100}, {800, 600}, {100, 600}}, L"Room"),
              nullptr);
    ASSERT_NE(map.Opening({100, 350}, DoorStyle::Plain, 100, L"Open Door", DoorDepth::SameAsWall, true), nullptr);
    auto screen = map.Drawn<CWallItem>(ItemType::Wall, {{520, 220}, {520, 420}}, CToolSettings::kPenLine);
    CWallProperties look = screen->CopyProperties();
    look.SetLightBlocking(true);
    screen->ApplyProperties(&look);
    ASSERT_NE(map.Commit(std::move(screen), L"Screen"), nullptr);
    ASSERT_NE(map.Light({330, 350}, L"Torch"), nullptr);
}

const Family kFamilies[] = {
    Drawn<CityMaker>("city-wall", L"City", {800, 560}, CityWall),
    Drawn<CityMaker>("buildings", L"City", {840, 300}, Buildings),
    Drawn<DungeonMaker>("room-openings", L"Dungeon", {900, 700}, RoomOpenings),
    Drawn<DungeonMaker>("corridor-branch", L"Dungeon", {800, 700}, CorridorBranch),
    Drawn<DungeonMaker>("cave", L"Dungeon", {800, 620}, Cave),
    Drawn<DungeonMaker>("stairs", L"Dungeon", {1000, 600}, Stairs),
    Drawn<DungeonMaker>("pools", L"Dungeon", {840, 500}, Pools),
    Drawn<CityMaker>("bridge-stream", L"City", {640, 600}, BridgeOverStream),
    Drawn<CityMaker>("contour-region", L"City", {820, 620}, ContourRegion),
    Drawn<CityMaker>("windrose", L"City", {600, 600}, Windrose),
    Drawn<DungeonMaker>("lit-room", L"Dungeon", {900, 700}, LitRoom),
};

class StoredPicture : public ::testing::TestWithParam<Family> {
    qlmtest::UsingSourceResources m_resources;
};

// The picture drawn now against the stored one: alike within 2 levels a
// pixel, as two drawings of the same items at one scale are. On a
// difference the picture drawn now is written beside the build, for a look.
TEST_P(StoredPicture, FamilyDrawsAsItsStoredPicture)
{
    const Family& family = GetParam();
    const std::unique_ptr<Gdiplus::Bitmap> drawn = family.draw();
    if (HasFatalFailure())
        return;
    const std::string file = std::string(family.name) + ".png";
    const std::string stored = kStored + file, now = kDrawnNow + file;
    if (Renewing()) {
        std::error_code ignored;
        std::filesystem::create_directories(kStored, ignored);
        ASSERT_EQ(drawn->Save(wxString(stored).ToStdWstring(), L"image/png"), Gdiplus::Ok) << stored;
        std::printf("renewed %s\n", stored.c_str());
        return;
    }
    std::string difference;
    if (!std::filesystem::exists(stored)) {
        difference = "it is missing";
    } else {
        Gdiplus::Bitmap kept(wxString(stored).ToStdWstring());
        if (kept.GetLastStatus() != Gdiplus::Ok)
            difference = "it cannot be read";
        else if (kept.GetWidth() != drawn->GetWidth() || kept.GetHeight() != drawn->GetHeight())
            difference = "it is " + std::to_string(kept.GetWidth()) + " x " +
                         std::to_string(kept.GetHeight()) + ", the one drawn now " +
                         std::to_string(drawn->GetWidth()) + " x " + std::to_string(drawn->GetHeight());
        else
            difference = qlmtest::PixelsApart(kept, *drawn).Describe();
    }
    std::error_code ignored;
    if (difference.empty()) {
        std::filesystem::remove(now, ignored);
        return;
    }
    // Tests of other families may be making the folder at the same time.
    std::filesystem::create_directories(kDrawnNow, ignored);
    const bool written = drawn->Save(wxString(now).ToStdWstring(), L"image/png") == Gdiplus::Ok;
    ADD_FAILURE() << family.name << " differs from its stored picture tests/maprender/reference/" << file << ": "
                  << difference << ". The picture drawn now is " << (written ? now : "not written (" + now + ")")
                  << ". If the change of look is meant, renew the stored pictures from the build folder with"
                     " QLM_RENEW_PICTURES=1 ctest -R StoredPicture and commit them.";
}

INSTANTIATE_TEST_SUITE_P(EachFamily, StoredPicture, ::testing::ValuesIn(kFamilies),
                         [](const ::testing::TestParamInfo<Family>& info) {
                             std::string name = info.param.name;
                             for (char& c : name)
                                 if (c == '-')
                                     c = '_';
                             return name;
                         });

}  // namespace
