// qlm_dungeon_sample: makes the dungeon sample map that ships in
// resources/Sample Maps/ with the program's own model code, on a new map of
// the shipped "Dungeon" theme, the way the dungeon tools make items
// (DungeonMaker.h). The map is written through the document's own save.
//
//     qlm_dungeon_sample <resources folder> <map file>
//
// Built on request only (cmake --build build --target qlm_dungeon_sample).
// The same seed gives the same map.
#include "DungeonMaker.h"
#include "ShippedThemes.h"

using Gdiplus::PointF;
using Gdiplus::RectF;
using sample::kInk;
using sample::Polygon;

namespace {

constexpr uint32_t kSeed = 20261229u;
constexpr int kMapWidth = 3000;
constexpr int kMapHeight = 2000;

class DungeonMap : public sample::DungeonMaker {
public:
    // A new map of the shipped "Dungeon" theme: its rock, floors, walls,
    // water, steps, doors and lettering are the theme's.
    DungeonMap() : DungeonMaker(kSeed, kMapWidth, kMapHeight, sample::ThemeOf(L"Dungeon", sample::DungeonPresets())) {}
};

bool Make(DungeonMap& map, const wxString& file)
{
    // Five rooms: a hall, an octagonal great hall, an L-shaped library, a
    // cross-shaped crypt and a round treasury.
    CRoomItem* hall = map.Room({{300, 300}, {900, 300}, {900, 800}, {300, 800}}, L"Entrance Hall", L"Stone Floor.png");
    CRoomItem* great = map.Room(Polygon({1500, 550}, 330, 8, float(M_PI / 8)), L"Great Hall", L"Stone Floor.png");
    CRoomItem* library = map.Room({{2100, 250}, {2750, 250}, {2750, 900}, {2450, 900}, {2450, 600}, {2100, 600}},
                                  L"Library", L"Wood.png");
    CRoomItem* crypt = map.Room({{1400, 1250},
                                 {1600, 1250},
                                 {1600, 1400},
                                 {1750, 1400},
                                 {1750, 1600},
                                 {1600, 1600},
                                 {1600, 1800},
                                 {1400, 1800},
                                 {1400, 1600},
                                 {1250, 1600},
                                 {1250, 1400},
                                 {1400, 1400}},
                                L"Crypt", L"Stone Floor.png");
    CRoomItem* treasury = map.Room(Polygon({2450, 1450}, 260, 16), L"Treasury", L"Wood.png");

    // The corridors: the hall to the great hall, and one south from the
    // great hall to the crypt with a branch off it to the treasury.
    map.Line<CCorridorItem>(ItemType::Corridor, {{880, 550}, {1200, 550}}, L"East Passage");
    CCorridorItem* south = map.Line<CCorridorItem>(ItemType::Corridor, {{1500, 860}, {1500, 1270}}, L"South Passage");
    if (south)
        map.Line<CCorridorItem>(ItemType::Corridor, {{1500, 1060}, {2000, 1060}, {2250, 1280}}, L"Branch", true);
    // The cave to the south-west, with a rough fractal outline and a cave
    // floor; a pool in it.
    map.Outline<CCaveItem>(
        ItemType::Cave, {{250, 1150}, {700, 1050}, {1000, 1250}, {950, 1700}, {600, 1850}, {250, 1650}},
        L"Flooded Grotto", nullptr, CToolSettings::kPenFractal);
    map.Outline<CPoolItem>(ItemType::Pool, Polygon({620, 1480}, 150, 9), L"Still Pool");

    // A wall dividing the hall, and a free wall standing in the rock.
    map.Line<CWallItem>(ItemType::Wall, {{300, 560}, {520, 560}}, L"Hall Screen");
    map.Line<CWallItem>(ItemType::Wall, {{1050, 1000}, {1200, 1100}, {1200, 1300}}, L"Old Wall");

    // Doors of three styles, a window, a secret door and a portcullis.
    map.Opening({900, 550}, DoorStyle::Plain, 60, L"Hall Door");
    map.Opening({1195, 550}, DoorStyle::VerticalSplit, 70, L"Great Doors");
    map.Opening({1500, 855}, DoorStyle::Bar, 70, L"Portcullis");
    map.Opening({2750, 575}, DoorStyle::Line, 80, L"Library Window", DoorDepth::Narrow);
    CDoorWinItem* secret = map.Opening({1675, 1400}, DoorStyle::Gap, 50, L"Secret Door", DoorDepth::Narrow);
    map.Opening({1500, 1250}, DoorStyle::HorizontalSplit, 60, L"Crypt Door", DoorDepth::SameAsWall, true);
    map.Opening({410, 560}, DoorStyle::Plain, 50, L"Screen Door", DoorDepth::SameAsWall, true);
    map.Opening({600, 800}, DoorStyle::Plain, 60, L"South Door");

    // Stairs: a flight down from the hall, a spiral in the library and a
    // platform in the crypt.
    map.Line<CStairsItem>(ItemType::Stairs, {{380, 380}, {380, 520}}, L"Stairs Down");
    map.PlacedStairs(CStairsToolSettings::kSpiral, {{2620, 780}, {2690, 850}, {2690, 720}, {2620, 850}},
                     L"Spiral Stair");
    map.PlacedStairs(CStairsToolSettings::kPlatform, {{1500, 1720}, {1570, 1790}, {1500, 1650}, {1430, 1720}},
                     L"Dais");

    // The great hall's pillars and a stone block, the crypt's altar.
    for (const PointF& c : Polygon({1500, 550}, 190, 6))
        map.Outline<CStructureItem>(ItemType::Structure, Polygon(c, 28, 8), L"Pillar");
    map.Outline<CStructureItem>(ItemType::Structure, {{2150, 300}, {2400, 300}, {2400, 340}, {2150, 340}},
                                L"Shelf Wall");
    map.Outline<CZoneItem>(ItemType::Zone, Polygon({2450, 1450}, 150, 12), L"Warded Circle");

    // A path worn round the pool.
    map.Line<CPathItem>(ItemType::Path, {{330, 1330}, {420, 1250}, {760, 1230}, {840, 1420}, {820, 1640}},
                        L"Worn Track", false, CToolSettings::kPenLine);

    // The torches of the great hall: the pillars throw shadows.
    map.Light({1500, 550}, L"Torchlight");
    map.Symbol("Dungeon", "Brazier.svg", {1500, 550}, 2.0);

    // Furniture and treasure.
    map.Symbol("Dungeon", "Table.svg", {700, 420}, 3.0);
    map.Symbol("Dungeon", "Chair.svg", {640, 480}, 3.0);
    map.Symbol("Dungeon", "Chair.svg", {760, 480}, 3.0);
    map.Symbol("Dungeon", "Barrel.svg", {820, 720}, 3.0);
    map.Symbol("Dungeon", "Crate.svg", {760, 730}, 3.0);
    map.Symbol("Dungeon", "Bookshelf.svg", {2600, 300}, 3.0);
    map.Symbol("Dungeon", "Round Table.svg", {2300, 450}, 3.0);
    map.Symbol("Dungeon", "Bed.svg", {2650, 450}, 3.0);
    map.Symbol("Dungeon", "Statue.svg", {1500, 330}, 3.0);
    map.Symbol("Dungeon", "Altar.svg", {1500, 1330}, 3.0);
    map.Symbol("Dungeon", "Sarcophagus.svg", {1320, 1500}, 3.0);
    map.Symbol("Dungeon", "Sarcophagus.svg", {1680, 1460}, 3.0);
    map.Symbol("Dungeon", "Chest.svg", {2400, 1300}, 3.0);
    map.Symbol("Dungeon", "Open Chest.svg", {2550, 1560}, 3.0);
    map.Symbol("Dungeon", "Treasure.svg", {2450, 1450}, 3.0);
    map.Symbol("Dungeon", "Rubble.svg", {850, 1500}, 3.0);
    if (secret)
        map.Symbol("Dungeon", "Secret Door.svg", {1675, 1440}, 2.0);

    // Room numbers and the title.
    map.Label(L"1", {450, 700}, 60, false, kInk);
    map.Label(L"2", {1640, 790}, 60, false, kInk);
    map.Label(L"3", {2120, 545}, 60, false, kInk);
    map.Label(L"4", {1500, 1530}, 60, false, kInk);
    map.Label(L"5", {2400, 1650}, 60, false, kInk);
    map.Label(L"6", {450, 1600}, 60, false, kInk);
    map.Label(L"The Sunken Keep", {2000, 1880}, 110, false, kInk);

    // Notes on two rooms.
    DungeonMap::Note(great, L"The Great Hall",
                     L"Torches burn in iron brackets on the six pillars. The great doors to the west are barred "
                     L"from within.");
    DungeonMap::Note(crypt, L"The Crypt",
                     L"Two sarcophagi flank the altar. A secret door in the north-east wall opens onto a crawlway.");
    (void)hall;
    (void)library;
    (void)treasury;

    // A grid of 100-pixel squares.
    map.ShowGrid(100, 1, 30);
    return map.Save(file);
}

}  // namespace

int main(int argc, char** argv)
{
    return sample::RunSampleMaker<DungeonMap>(argc, argv, Make);
}
