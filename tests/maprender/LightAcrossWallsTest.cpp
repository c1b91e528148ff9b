// Where a light falls on a dungeon of rooms and corridors side by side: the
// map drawn as the export draws it, with and without the light sources'
// layer; the pixels the light changes against the area a ray walk from the
// light reaches. A ray stops at the first point of a wall band that shows
// (a band under the floor of a room or corridor drawn over it is hidden)
// or of a free wall the map holds (drawn over every floor) unless an
// opening's gap lets it through there, and at the leaf of an open door that
// blocks light, whoever holds the light. The dungeons include corridors
// joined to others (at an end point, at the middle, past a Gap or an open
// door into a lit room). And a wall across a lit room: the theme's stops
// the light, and one letting it through is not painted over by it.
#include "maprender/MapRenderer.h"

#include "library/MapTheme.h"
#include "render/DataFolders.h"
#include "support/UsingSourceResources.h"
#include "support/TestSupport.h"

#include "sample/DungeonMaker.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using Gdiplus::GraphicsPath;
using Gdiplus::PointF;

namespace {

constexpr uint32_t kLightSeed = 20270101u;
constexpr int kMapWidth = 1300;
constexpr int kMapHeight = 600;

CMapTheme DungeonTheme()
{
    CMapTheme theme;
    theme.LoadFromFolder(wxString(QLM_SOURCE_RESOURCES "/Themes/Dungeon"), wxS("Dungeon"));
    return theme;
}

std::unique_ptr<Gdiplus::Bitmap> RenderedAtFullSize(sample::DungeonMaker& maker, LayerMask mask)
{
    const wxSize size = maker.Vars().GetMapSettings().Size;
    auto bitmap = std::make_unique<Gdiplus::Bitmap>(size.x, size.y, Gdiplus::PixelFormat32bppPARGB);
    Gdiplus::Graphics g(bitmap.get());
    g.SetClip(Gdiplus::RectF(0, 0, float(size.x), float(size.y)));
    CMapRenderer renderer(&maker.doc, &maker.art.textures, nullptr);
    EXPECT_TRUE(renderer.RenderLayers(g, mask, true, wxS("png"), 1.0, nullptr)) << renderer.GetError();
    return bitmap;
}

// The rooms and corridors of a map in the order they are drawn (corridors
// under rooms): their wall bands and floors, the free walls of the map, and
// their openings' gaps and the leaves that block light, each filled unit by
// unit over a box; what stops light there is worked out cell by cell.
class Walls {
public:
    Walls(CLandmassItem& root, const Gdiplus::Rect& box) : m_box(box)
    {
        std::vector<std::vector<bool>> bands, floors;
        GraphicsPath gaps(Gdiplus::FillModeWinding), leaves(Gdiplus::FillModeWinding);
        GraphicsPath freeWalls(Gdiplus::FillModeWinding);
        for (ItemType type : {ItemType::Corridor, ItemType::ClosedArea})
            if (std::vector<CItem*>* items = root.GetChildrenOfType(int(type)))
                for (CItem* item : *items) {
                    GraphicsPath band(Gdiplus::FillModeAlternate), floor(Gdiplus::FillModeAlternate);
                    AppendWalls<CRoomItem>(*item, &band, &floor);
                    AppendWalls<CCorridorItem>(*item, &band, &floor);
                    bands.push_back(Filled(band));
                    floors.push_back(Filled(floor));
                    AddOpenings(*item, gaps, leaves);
                }
        if (std::vector<CItem*>* walls = root.GetChildrenOfType(int(ItemType::Wall)))
            for (CItem* wall : *walls)
                if (wall->BlocksLight()) {
                    wall->AppendPathTo(&freeWalls, true);
                    AddOpenings(*wall, gaps, leaves);
                }
        const std::vector<bool> gap = Filled(gaps), leaf = Filled(leaves), free = Filled(freeWalls);
        m_stops.assign(size_t(box.Width) * size_t(box.Height), false);
        for (size_t c = 0; c < m_stops.size(); ++c) {
            bool stops = free[c];
            for (size_t i = 0; i < bands.size() && !stops; ++i) {
                bool hidden = false;
                for (size_t j = i + 1; j < bands.size() && !hidden; ++j)
                    hidden = floors[j][c];
                stops = bands[i][c] && !hidden;
            }
            m_stops[c] = leaf[c] || (stops && !gap[c]);
        }
    }
    // The ray from the light to p meets nothing that stops it.
    bool Reaches(const PointF& light, const PointF& p) const
    {
        const double length = std::hypot(p.X - light.X, p.Y - light.Y);
        const int steps = int(std::ceil(length));
        for (int i = 1; i <= steps; ++i) {
            const double t = double(i) / steps;
            if (Stops(light.X + t * (p.X - light.X), light.Y + t * (p.Y - light.Y)))
                return false;
        }
        return true;
    }

    // The opening's own picture lies over the light there.
    bool UnderAnOpening(const PointF& p) const
    {
        for (const Gdiplus::RectF& r : m_openings)
            if (r.Contains(p))
                return true;
        return false;
    }

private:
    void AddOpenings(CItem& holder, GraphicsPath& gaps, GraphicsPath& leaves)
    {
        if (std::vector<CItem*>* openings =
                CParentItem::AsParent(&holder)->GetChildrenOfType(int(ItemType::DoorWindow)))
            for (CItem* child : *openings) {
                m_openings.push_back(child->GetBounds(false));
                static_cast<CDoorWinItem*>(child)->AppendWallGapPath(&gaps);
                static_cast<CDoorWinItem*>(child)->AppendLeafPath(&leaves);
            }
    }
    template <class T>
    static void AppendWalls(CItem& item, GraphicsPath* band, GraphicsPath* floor)
    {
        if (auto* walled = dynamic_cast<T*>(&item)) {
            walled->AppendWallPath(band, WALL_PATH_BOTH);
            walled->AppendWallPath(floor, WALL_PATH_FLOOR_SIDE);
        }
    }
    // The cells of the box whose middle the path fills.
    std::vector<bool> Filled(const GraphicsPath& path) const
    {
        std::vector<bool> cells(size_t(m_box.Width) * size_t(m_box.Height), false);
        if (path.GetPointCount() == 0)
            return cells;
        Gdiplus::Bitmap bitmap(m_box.Width, m_box.Height, Gdiplus::PixelFormat32bppARGB);
        {
            Gdiplus::Graphics g(&bitmap);
            g.SetSmoothingMode(Gdiplus::SmoothingModeNone);
            g.TranslateTransform(float(-m_box.X) - 0.5f, float(-m_box.Y) - 0.5f);
            Gdiplus::SolidBrush brush(Gdiplus::Color(0xFF000000));
            g.FillPath(&brush, &path);
        }
        for (int y = 0; y < m_box.Height; ++y)
            for (int x = 0; x < m_box.Width; ++x) {
                Gdiplus::Color c;
                bitmap.GetPixel(x, y, &c);
                cells[size_t(y) * size_t(m_box.Width) + size_t(x)] = c.GetA() > 127;
            }
        return cells;
    }
    bool Stops(double x, double y) const
    {
        const int cx = int(std::lround(x)) - m_box.X;
        const int cy = int(std::lround(y)) - m_box.Y;
        if (cx < 0 || cy < 0 || cx >= m_box.Width || cy >= m_box.Height)
            return false;
        return m_stops[size_t(cy) * size_t(m_box.Width) + size_t(cx)];
    }
    Gdiplus::Rect m_box;
    std::vector<bool> m_stops;
    std::vector<Gdiplus::RectF> m_openings;
};

// A lit dungeon: its items made, and the light whose fall is checked.
struct LitCase {
    const char* name;
    std::function<CLightSourceItem*(sample::DungeonMaker&)> make;
};

void PrintTo(const LitCase& c, std::ostream* out)
{
    *out << c.name;
}

// An opening of the style placed on the wall at the point, open and
// letting light through as asked; whether it was placed.
bool PlacedOpening(sample::DungeonMaker& map, const PointF& at, DoorStyle style, int size, bool open,
                   bool letsLightThrough)
{
    CDoorWinItem* opening = map.Opening(at, style, size, L"Opening", DoorDepth::SameAsWall, open);
    if (!opening)
        return false;
    if (letsLightThrough) {
        CDoorWinProperties look = *static_cast<CDoorWinProperties*>(opening->GetProperties());
        look.SetLightBlocking(false);
        opening->ApplyProperties(&look);
    }
    return true;
}

// Two rooms side by side and a corridor from inside one to inside the
// other; an opening of the style in the east room's wall where the
// corridor crosses it.
bool RoomsAndCorridor(sample::DungeonMaker& map, DoorStyle style, bool open = false, bool letsLightThrough = false)
{
    if (!map.Outline<CRoomItem>(ItemType::ClosedArea, {{100, 100}, {500, 100}, {500, 500}, {100, 500}}, L"West") ||
        !map.Outline<CRoomItem>(ItemType::ClosedArea, {{800, 100}, {1200, 100}, {1200, 500}, {800, 500}}, L"East") ||
        !map.Line<CCorridorItem>(ItemType::Corridor, {{400, 300}, {900, 300}}, L"Passage"))
        return false;
    return PlacedOpening(map, {800, 300}, style, 60, open, letsLightThrough);
}

// An open door of the style, letting light through or not, with a light
// in the east room off the axis of the door's leaf.
LitCase OpenDoor(const char* name, DoorStyle style, bool letsLightThrough)
{
    return {name, [style, letsLightThrough](sample::DungeonMaker& map) -> CLightSourceItem* {
                return RoomsAndCorridor(map, style, true, letsLightThrough) ? map.Light({880, 400}, L"Torch")
                                                                             : nullptr;
            }};
}

// A free wall that blocks light drawn on the map (outside every room and
// corridor, so the map holds it) from the top point to the bottom one, with
// a Gap at its middle when asked.
bool FreeWall(sample::DungeonMaker& map, const PointF& top, const PointF& bottom, bool gap = false)
{
    CWallItem* wall = map.Line<CWallItem>(ItemType::Wall, {top, bottom}, L"Free wall");
    const std::vector<CItem*>* held = map.Root()->GetChildrenOfType(int(ItemType::Wall));
    if (!wall || !held || std::find(held->begin(), held->end(), wall) == held->end()) {
        ADD_FAILURE() << "the map holds no free wall";
        return false;
    }
    CWallProperties look = *static_cast<CWallProperties*>(wall->GetProperties());
    look.SetLightBlocking(true);
    wall->ApplyProperties(&look);
    if (!wall->BlocksLight()) {
        ADD_FAILURE() << "the free wall blocks no light";
        return false;
    }
    return !gap || map.Opening(PointF((top.X + bottom.X) / 2, (top.Y + bottom.Y) / 2), DoorStyle::Gap, 60, L"Wall gap");
}

// A room of 260 x 280 with a torch in its top-left corner; a corridor from
// inside it to 380 units past its east wall through an opening of the
// style there (open, letting light through when asked); and, unless branch
// is empty, a second corridor drawn on from the first along branch (its
// first point on the first corridor), which Merge joins to it.
LitCase JoinedCorridor(const char* name, std::vector<PointF> branch, DoorStyle style = DoorStyle::Gap,
                       bool open = false, bool letsLightThrough = false)
{
    return {name, [=](sample::DungeonMaker& map) -> CLightSourceItem* {
                if (!map.Outline<CRoomItem>(ItemType::ClosedArea, {{100, 150}, {360, 150}, {360, 430}, {100, 430}},
                                            L"Room") ||
                    !map.Line<CCorridorItem>(ItemType::Corridor, {{300, 290}, {740, 290}}, L"Passage"))
                    return nullptr;
                if (!PlacedOpening(map, {360, 290}, style, 80, open, letsLightThrough))
                    return nullptr;
                // Joined: no corridor of its own, a branch of the first.
                if (!branch.empty())
                    map.Line<CCorridorItem>(ItemType::Corridor, branch, L"Joined", true);
                const std::vector<CItem*>* corridors = map.Root()->GetChildrenOfType(int(ItemType::Corridor));
                if (!corridors || corridors->size() != 1) {
                    ADD_FAILURE() << "the corridors were not joined";
                    return nullptr;
                }
                return map.Light({130, 180}, L"Torch");
            }};
}

// Joined at the first's end point: the second goes right 200 and up 150.
const std::vector<PointF> kAtTheEnd{{740, 290}, {940, 290}, {940, 140}};

const LitCase kCases[] = {
    {"room_to_corridor_through_a_gap",
     [](sample::DungeonMaker& map) -> CLightSourceItem* {
         return RoomsAndCorridor(map, DoorStyle::Gap) ? map.Light({900, 300}, L"Torch") : nullptr;
     }},
    OpenDoor("open_plain_door", DoorStyle::Plain, false),
    OpenDoor("open_plain_door_letting_light_through", DoorStyle::Plain, true),
    OpenDoor("open_bar_door", DoorStyle::Bar, false),
    OpenDoor("open_bar_door_letting_light_through", DoorStyle::Bar, true),
    OpenDoor("open_vertical_split_door", DoorStyle::VerticalSplit, false),
    OpenDoor("open_vertical_split_door_letting_light_through", DoorStyle::VerticalSplit, true),
    OpenDoor("open_horizontal_split_door", DoorStyle::HorizontalSplit, false),
    OpenDoor("open_horizontal_split_door_letting_light_through", DoorStyle::HorizontalSplit, true),
    {"corridor_torch_by_a_gap",
     [](sample::DungeonMaker& map) -> CLightSourceItem* {
         return RoomsAndCorridor(map, DoorStyle::Gap) ? map.Light({720, 300}, L"Torch") : nullptr;
     }},
    {"two_rooms_back_to_back",
     [](sample::DungeonMaker& map) -> CLightSourceItem* {
         if (!map.Outline<CRoomItem>(ItemType::ClosedArea, {{100, 100}, {500, 100}, {500, 500}, {100, 500}}, L"West") ||
             !map.Outline<CRoomItem>(ItemType::ClosedArea, {{540, 100}, {940, 100}, {940, 500}, {540, 500}}, L"East") ||
             !map.Opening({540, 300}, DoorStyle::Gap, 60, L"Gap"))
             return nullptr;
         return map.Light({640, 300}, L"Torch");
     }},
    {"free_wall_across_the_corridor_past_a_rooms_gap",
     [](sample::DungeonMaker& map) -> CLightSourceItem* {
         return RoomsAndCorridor(map, DoorStyle::Gap) && FreeWall(map, {760, 220}, {760, 380})
                    ? map.Light({900, 300}, L"Torch")
                    : nullptr;
     }},
    {"corridor_torch_by_a_free_wall",
     [](sample::DungeonMaker& map) -> CLightSourceItem* {
         return RoomsAndCorridor(map, DoorStyle::Gap) && FreeWall(map, {640, 220}, {640, 380})
                    ? map.Light({720, 300}, L"Torch")
                    : nullptr;
     }},
    JoinedCorridor("corridor_alone_from_a_lit_corner", {}),
    JoinedCorridor("corridor_joined_at_the_end_point", kAtTheEnd),
    JoinedCorridor("corridor_joined_at_the_middle", {{560, 290}, {560, 60}}),
    JoinedCorridor("joined_corridor_through_an_open_plain_door", kAtTheEnd, DoorStyle::Plain, true, true),
    JoinedCorridor("joined_corridor_through_an_open_bar_door", kAtTheEnd, DoorStyle::Bar, true, true),
    JoinedCorridor("joined_corridor_through_an_open_vertical_split_door", kAtTheEnd, DoorStyle::VerticalSplit, true,
                   true),
    JoinedCorridor("joined_corridor_through_an_open_horizontal_split_door", kAtTheEnd, DoorStyle::HorizontalSplit,
                   true, true),
    {"gap_in_a_free_wall_across_the_corridor",
     [](sample::DungeonMaker& map) -> CLightSourceItem* {
         return RoomsAndCorridor(map, DoorStyle::Gap) && FreeWall(map, {760, 220}, {760, 380}, true)
                    ? map.Light({900, 300}, L"Torch")
                    : nullptr;
     }},
};

class LightAcrossWalls : public ::testing::TestWithParam<LitCase> {
    qlmtest::UsingSourceResources m_resources;
};

int Apart(const Gdiplus::Color& a, const Gdiplus::Color& b)
{
    return std::max({std::abs(int(a.GetR()) - int(b.GetR())), std::abs(int(a.GetG()) - int(b.GetG())),
                     std::abs(int(a.GetB()) - int(b.GetB()))});
}

// How the light's fall compares with the ray walk: the points checked, and
// those lit that no ray reaches and those a ray reaches left dark.
struct Fall {
    int checked = 0, wrongLit = 0, wrongDark = 0;
};

// Every fourth unit of the inner part of the light's disc on the map of
// width x height: lit where the ray walk reaches, as it reaches the points
// around, and dark where it reaches none of them (the points along a
// shadow's edge, and those under an opening's picture, are left out).
Fall CheckFall(CLandmassItem& root, CLightSourceItem& light, Gdiplus::Bitmap& lit, Gdiplus::Bitmap& dark, int width,
               int height)
{
    const PointF centre = light.GetLightPosition();
    const double reach = 0.8 * light.CopyProperties().GetRadius();
    const int margin = int(std::ceil(reach)) + 8;
    const Walls walls(root, Gdiplus::Rect(int(centre.X) - margin, int(centre.Y) - margin, 2 * margin, 2 * margin));
    Fall fall;
    for (float y = std::floor(centre.Y - reach); y <= centre.Y + reach; y += 4)
        for (float x = std::floor(centre.X - reach); x <= centre.X + reach; x += 4) {
            if (std::hypot(x - centre.X, y - centre.Y) > reach || x < 0 || y < 0 || x >= width || y >= height ||
                walls.UnderAnOpening(PointF(x, y)))
                continue;
            // The edge's margin grows with the distance behind the corner
            // that casts it.
            const float e = std::max(3.0f, float(std::hypot(x - centre.X, y - centre.Y)) / 40);
            int reached = 0;
            for (const PointF& d : {PointF(0, 0), PointF(-e, -e), PointF(e, -e), PointF(-e, e), PointF(e, e)})
                reached += walls.Reaches(centre, PointF(x + d.X, y + d.Y));
            if (reached != 0 && reached != 5)
                continue;
            Gdiplus::Color a, b;
            lit.GetPixel(int(x), int(y), &a);
            dark.GetPixel(int(x), int(y), &b);
            const bool shows = Apart(a, b) > 2;
            ++fall.checked;
            if (reached == 5 && !shows) {
                if (fall.wrongDark++ < 5)
                    ADD_FAILURE() << "reached but dark at " << x << ", " << y;
            }
            if (reached == 0 && shows) {
                if (fall.wrongLit++ < 5)
                    ADD_FAILURE() << "lit though no ray reaches at " << x << ", " << y;
            }
        }
    return fall;
}

TEST_P(LightAcrossWalls, TheLightFallsWhereARayWalkOverEveryWallReaches)
{
    sample::DungeonMaker map(kLightSeed, kMapWidth, kMapHeight, DungeonTheme());
    CLightSourceItem* light = GetParam().make(map);
    ASSERT_NE(light, nullptr);
    const auto lit = RenderedAtFullSize(map, kAllLayers);
    const auto dark = RenderedAtFullSize(map, kAllLayers & ~LayerBit(EXPORT_LAYER_LIGHT_SOURCES));
    const Fall fall = CheckFall(*map.Root(), *light, *lit, *dark, kMapWidth, kMapHeight);
    EXPECT_GT(fall.checked, 1000);
    EXPECT_EQ(fall.wrongLit, 0) << "points lit that no ray reaches";
    EXPECT_EQ(fall.wrongDark, 0) << "points a ray reaches left dark";
}

INSTANTIATE_TEST_SUITE_P(Dungeons, LightAcrossWalls, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<LitCase>& info) { return std::string(info.param.name); });

// What the light adds to the colour of a column of pixels (x, from y0 to
// y1): the sum over red, green and blue of lit less dark, on average.
double AddedLight(Gdiplus::Bitmap& lit, Gdiplus::Bitmap& dark, int x, int y0, int y1)
{
    double added = 0;
    for (int y = y0; y <= y1; ++y) {
        Gdiplus::Color a, b;
        lit.GetPixel(x, y, &a);
        dark.GetPixel(x, y, &b);
        added += int(a.GetR()) + a.GetG() + a.GetB() - int(b.GetR()) - b.GetG() - b.GetB();
    }
    return added / (y1 - y0 + 1);
}

// The Dungeon theme's free wall as a user draws it across a lit room: it
// stops the torch's light (the floor behind it stays dark), and its band is
// not painted over by the light, whether it blocks light or lets it through.
TEST(LightOnAWall, TheThemesWallBlocksLightAndABandLettingItThroughStaysAWall)
{
    qlmtest::UsingSourceResources resources;
    for (const bool through : {false, true}) {
        SCOPED_TRACE(through ? "letting light through" : "as the theme gives it");
        sample::DungeonMaker map(kLightSeed, kMapWidth, kMapHeight, DungeonTheme());
        ASSERT_NE(map.Outline<CRoomItem>(ItemType::ClosedArea, {{100, 100}, {500, 100}, {500, 500}, {100, 500}},
                                         L"Room"),
                  nullptr);
        CWallItem* wall = map.Line<CWallItem>(ItemType::Wall, {{200, 300}, {400, 300}}, L"Stone wall");
        ASSERT_NE(wall, nullptr);
        if (through) {
            CWallProperties look = *static_cast<CWallProperties*>(wall->GetProperties());
            look.SetLightBlocking(false);
            wall->ApplyProperties(&look);
        }
        EXPECT_EQ(wall->BlocksLight(), !through);
        ASSERT_NE(map.Light({300, 200}, L"Torch"), nullptr);
        const auto lit = RenderedAtFullSize(map, kAllLayers);
        const auto dark = RenderedAtFullSize(map, kAllLayers & ~LayerBit(EXPORT_LAYER_LIGHT_SOURCES));
        ASSERT_GT(AddedLight(*lit, *dark, 300, 240, 250), 20) << "the torch lights nothing";
        // The middle of the band, across the torch's side of it.
        for (int x = 250; x <= 350; x += 25)
            EXPECT_LE(std::abs(AddedLight(*lit, *dark, x, 299, 301)), 2) << "the band lit at x " << x;
        const double behind = AddedLight(*lit, *dark, 300, 330, 340);
        if (through)
            EXPECT_GT(behind, 20) << "no light behind a wall letting it through";
        else
            EXPECT_LE(behind, 2) << "light behind a wall that blocks it";
    }
}

// A corridor torch shining through a Gap in the east room's wall (its
// outline at x = 800): the part of the strip the Gap cuts in the wall band
// outside the outline shows the corridor's floor under it, lit as the
// corridor just before it is (not twice: once in the corridor's picture,
// once again as a light falling on the room drawn over it); the part
// inside, the room's floor, is lit as the floor beyond.
TEST(LightThroughAGap, TheStripAGapCutsIsLitOnce)
{
    qlmtest::UsingSourceResources resources;
    sample::DungeonMaker map(kLightSeed, kMapWidth, kMapHeight, DungeonTheme());
    ASSERT_TRUE(RoomsAndCorridor(map, DoorStyle::Gap));
    ASSERT_NE(map.Light({720, 300}, L"Torch"), nullptr);
    const auto lit = RenderedAtFullSize(map, kAllLayers);
    const auto dark = RenderedAtFullSize(map, kAllLayers & ~LayerBit(EXPORT_LAYER_LIGHT_SOURCES));
    // The light added on the corridor's axis, on average over columns.
    const auto added = [&](int x0, int x1) {
        double sum = 0;
        for (int x = x0; x <= x1; ++x)
            sum += AddedLight(*lit, *dark, x, 296, 304);
        return sum / (x1 - x0 + 1);
    };
    const double corridor = added(776, 784), outer = added(792, 798), inner = added(800, 810);
    ASSERT_GT(corridor, 10) << "the torch lights the corridor";
    EXPECT_LE(outer, corridor + 8) << "the strip outside the room's outline is lit twice";
    EXPECT_GT(inner, corridor / 2) << "the room's floor in the strip is left dark";
}

}  // namespace
