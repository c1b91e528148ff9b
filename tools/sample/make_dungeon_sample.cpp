// qlm_dungeon_sample: makes the dungeon sample map that ships in
// resources/Sample Maps/ with the program's own model code, the way the
// dungeon tools make items: each item takes its type's record and its tool's
// record, is built point by point through its drawing routine, finished by
// its creation routine with the cache cells its row asks for, and handed to
// the map root, which puts it into the room, corridor or cave under it (the
// openings onto the wall under their point). The map is written through the
// document's own save.
//
//     qlm_dungeon_sample <resources folder> <map file>
//
// Built on request only (cmake --build build --target qlm_dungeon_sample).
// The same seed gives the same map.
#include "items/cave/CaveItem.h"
#include "items/cave/CaveProperties.h"
#include "items/closedarea/RoomItem.h"
#include "items/closedarea/RoomProperties.h"
#include "items/corridor/CorridorItem.h"
#include "items/corridor/CorridorProperties.h"
#include "items/light/LightSourceItem.h"
#include "items/opening/DoorWinItem.h"
#include "items/opening/DoorWinProperties.h"
#include "items/opening/StructureItem.h"
#include "items/path/PathItem.h"
#include "items/pool/PoolItem.h"
#include "items/pool/ZoneItem.h"
#include "items/stairs/StairsItem.h"
#include "items/stairs/StairsToolSettings.h"
#include "items/wall/WallItem.h"
#include "notes/ItemNote.h"
#include "records/ItemTypes.h"
#include "records/PropertyValues.h"
#include "SampleMaker.h"
#include "ShippedThemes.h"

#include <cmath>
#include <cstdio>
#include <vector>

using Gdiplus::PointF;
using Gdiplus::RectF;
using sample::CartographyTexture;
using sample::kInk;

namespace {

constexpr uint32_t kSeed = 20261229u;
constexpr int kMapWidth = 3000;
constexpr int kMapHeight = 2000;

// The corners of a regular polygon about a centre, the first at the angle.
std::vector<PointF> Polygon(const PointF& c, float radius, int corners, float first = 0.0f)
{
    std::vector<PointF> out;
    for (int k = 0; k < corners; ++k) {
        const double a = first + 2 * M_PI * k / corners;
        out.emplace_back(float(c.X + radius * std::cos(a)), float(c.Y + radius * std::sin(a)));
    }
    return out;
}

class DungeonMap : public sample::SampleMaker {
public:
    // A new map of the shipped "Dungeon" theme: its rock, floors, walls,
    // water, steps, doors and lettering are the theme's.
    DungeonMap()
        : SampleMaker(kSeed, kMapWidth, kMapHeight, sample::ThemeOf(L"Dungeon", sample::DungeonPresets()))
    {
    }

    // The item finished as the create routine finishes it: the cells its
    // row asks for (the later one the render cache), then the map root's
    // add, which finds the parent under it.
    template <class T>
    T* Commit(std::unique_ptr<T> item, const wchar_t* name = nullptr)
    {
        if (name)
            item->SetName(name);
        const int cells = GetItemTypeRow(T::kItemType).create.cacheCells;
        Gdiplus::Bitmap** first = cells >= 1 ? doc.NewCacheCell() : nullptr;
        Gdiplus::Bitmap** second = cells >= 2 ? doc.NewCacheCell() : nullptr;
        CCreationContext creation = sample::Creation(second ? second : first, &art.textures);
        creation.symbols = &art.features;
        creation.secondSlot = second ? first : nullptr;
        item->CompleteCreation(creation);
        RectF changed(0, 0, 0, 0);
        CItem* child = Root()->AddChild(*item, context, changed, 0);
        if (child) {
            if (item->GetRenderCacheSlot2() && !child->GetRenderCacheSlot2())
                child->SetCacheSlots(item->GetRenderCacheSlot(), item->GetRenderCacheSlot2());
            return static_cast<T*>(child);
        }
        // Joined to one of its kind (a branch), or no place took it.
        std::fprintf(stderr, "%ls: no new item\n", name ? name : L"");
        item->SetCacheSlots(nullptr, nullptr);
        if (second)
            doc.FreeCacheCell(second);
        if (first)
            doc.FreeCacheCell(first);
        return nullptr;
    }

    // An outline clicked corner by corner with the Line pen (the shape
    // drags off), closed on its start.
    template <class T>
    T* Outline(ItemType type, const std::vector<PointF>& corners, const wchar_t* name,
               const std::function<void(T&)>& look = nullptr, int pen = CToolSettings::kPenLine)
    {
        auto item = Drawn<T>(type, corners, pen, false, [](CToolSettings& tool) {
            tool.DrawShape = CToolSettings::kDrawShapePen;
        });
        if (look)
            look(*item);
        return Commit(std::move(item), name);
    }

    CRoomItem* Room(const std::vector<PointF>& corners, const wchar_t* name, const wchar_t* floor)
    {
        return Outline<CRoomItem>(ItemType::ClosedArea, corners, name, [&](CRoomItem& room) {
            CRoomProperties look = *static_cast<CRoomProperties*>(room.GetProperties());
            look.SetFloorTexture(CartographyTexture(look.GetFloorTexture(), floor));
            room.ApplyProperties(&look);
        });
    }

    // A line clicked point by point (right-click to finish); with merge a
    // line begun on another of its kind becomes its branch.
    template <class T>
    T* Line(ItemType type, const std::vector<PointF>& points, const wchar_t* name, bool merge = false,
            int pen = CToolSettings::kPenLine)
    {
        return Commit(Drawn<T>(type, points, pen, merge), name);
    }

    // The Opening Tool: hovered over the wall at the point (the host found
    // there), pressed there.
    CDoorWinItem* Opening(const PointF& at, DoorStyle style, int size, const wchar_t* name,
                          DoorDepth depth = DoorDepth::SameAsWall, bool open = false)
    {
        auto door = Drawn<CDoorWinItem>(ItemType::DoorWindow, {}, CToolSettings::kPenLine);
        CDoorWinProperties look = *static_cast<CDoorWinProperties*>(door->GetProperties());
        look.SetDoorStyle(style);
        look.SetDoorDepth(depth);
        look.SetSize(size);
        look.SetDoorOpen(open);
        door->ApplyProperties(&look);
        door->BeginStroke(at);
        door->SetHost(Root()->FindOpeningHost(at));
        door->MoveCenterTo(at, false);
        door->BeginStroke(at);
        if (!door->FitsOnHost()) {
            std::fprintf(stderr, "no wall for the opening at %g, %g\n", at.X, at.Y);
            return nullptr;
        }
        return Commit(std::move(door), name);
    }

    // Spiral or platform stairs: the centre, the size, the start and the
    // end angle clicked in turn. The radius is the smaller of the size
    // click's distances across and down, so that click lies diagonally off
    // the centre.
    CStairsItem* PlacedStairs(int kind, const std::vector<PointF>& clicks, const wchar_t* name)
    {
        auto stairs = Drawn<CStairsItem>(ItemType::Stairs, {}, CToolSettings::kPenLine, false,
                                         [kind](CToolSettings& tool) {
                                             if (auto* own = dynamic_cast<CStairsToolSettings*>(&tool))
                                                 own->StairsKind = kind;
                                         });
        for (const PointF& p : clicks)
            stairs->AddDrawingPoint(p);
        if (stairs->GetPlacementState() != CStairsItem::kComplete) {
            std::fprintf(stderr, "stairs %ls not placed\n", name);
            return nullptr;
        }
        return Commit(std::move(stairs), name);
    }

    CLightSourceItem* Light(const PointF& at, const wchar_t* name)
    {
        return Commit(Drawn<CLightSourceItem>(ItemType::LightSource, {at}, CToolSettings::kPenLine), name);
    }

    static void Note(CItem* item, const wchar_t* title, const wchar_t* text)
    {
        if (!item)
            return;
        CItemNote note;
        note.SetTitle(title);
        note.SetText(text);
        item->AddNote(note);
    }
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
    for (const PointF& c : Polygon({1500, 550}, 190, 6, float(M_PI / 6)))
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
    map.Label(L"3", {2160, 545}, 60, false, kInk);
    map.Label(L"4", {1500, 1530}, 60, false, kInk);
    map.Label(L"5", {2450, 1650}, 60, false, kInk);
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
