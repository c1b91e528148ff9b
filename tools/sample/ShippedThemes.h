// The themes that ship in resources/Themes/, one per kind of map, each a
// list of named preset records: "Cartography" for overland maps (the look of
// the overland sample), "Dungeon" (hatched rock, flagstone rooms in dark
// stone walls, water in the sample's blue, broad steps and doors) and "City"
// (a town's ground, cobbled streets, a river wider than the wall, battlemented
// walls with towers that stand out of them, tiled roofs, outlined plots). The
// theme tool (make_sample_theme.cpp) writes them through the program's own
// preset writer; the makers of the dungeon and the city sample start their
// maps from the same records (ThemeOf), so that a new map made with a theme
// looks like its sample from the first stroke.
#pragma once

#include "SampleLooks.h"

#include "items/bridge/BridgeProperties.h"
#include "items/building/BuildingItem.h"
#include "items/building/BuildingProperties.h"
#include "items/cave/CaveProperties.h"
#include "items/citywall/CityWallProperties.h"
#include "items/closedarea/RoomProperties.h"
#include "items/corridor/CorridorProperties.h"
#include "items/label/LabelProperties.h"
#include "items/landmass/LandmassProperties.h"
#include "items/light/LightSourceProperties.h"
#include "items/opening/DoorWinProperties.h"
#include "items/opening/StructureProperties.h"
#include "items/path/PathProperties.h"
#include "items/plot/PlotProperties.h"
#include "items/pool/PoolProperties.h"
#include "items/pool/ZoneProperties.h"
#include "items/region/BoundaryProperties.h"
#include "items/region/RegionProperties.h"
#include "items/river/RiverProperties.h"
#include "items/river/StreamProperties.h"
#include "items/road/RailroadProperties.h"
#include "items/road/RoadProperties.h"
#include "items/road/SearouteProperties.h"
#include "items/stairs/StairsProperties.h"
#include "items/wall/WallProperties.h"
#include "items/walltower/WallTowerProperties.h"
#include "items/water/LakeProperties.h"
#include "library/MapTheme.h"
#include "map/CanvasProperties.h"
#include "records/ToolSettings.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace sample {

// A theme's presets: the file name (without its extension) and the record.
using ThemePresets = std::vector<std::pair<const wchar_t*, std::unique_ptr<CItemProperties>>>;

// Lakes and rivers of an overland map: a clear blue that reads on the
// parchment.
constexpr uint32_t kFreshWater = 0xFF5A86AE;
// The dark stone of a dungeon's walls and the pale stone of its steps.
constexpr uint32_t kWallStone = 0xFF46403A;
constexpr uint32_t kPaleStone = 0xFFD6CDBA;
// The paper under a dungeon's hatched rock.
constexpr uint32_t kPaper = 0xFFEDE3CC;
// A town's ground, its walls and its plots' hedges.
constexpr uint32_t kTownGround = 0xFFCDBF95;
constexpr uint32_t kTownStone = 0xFF77716A;
constexpr uint32_t kHedge = 0xFF4E5A2A;

inline COutlineProp Inked(COutlineProp line, int size, uint32_t colour = kInk)
{
    line.SetShow(true);
    line.SetSize(size);
    line.SetColor(colour);
    line.SetOpacity(100);
    return line;
}

inline CSolidFillProp Filled(CSolidFillProp fill, uint32_t colour, int opacity = 100)
{
    fill.Set(true, opacity, colour, fill.GetStyle());
    return fill;
}

// A texture of the "Cartography" set laid over a fill (the same as the
// makers' CartographyTexture; kept here so the themes stand alone).
inline CTextureProp Textured(CTextureProp texture, const wchar_t* name, int scale = 100,
                             int blend = TEXTURE_BLEND_ADDITIVE)
{
    texture.Set(true, scale, 100, name, wxS("Cartography"), 0.0, 0xFF000000, false, blend);
    return texture;
}

inline CTextureProp Untextured(CTextureProp texture)
{
    texture.SetShow(false);
    return texture;
}

// Lettering in the maps' face, of the size, in ink.
inline std::unique_ptr<CItemProperties> Lettering(double size, bool italic = false, uint32_t colour = kInk)
{
    auto look = std::make_unique<CLabelProperties>();
    look->Font.SetFace(kLabelFace);
    look->Font.SetSize(size);
    look->Font.SetItalic(italic);
    look->Font.SetColor(colour);
    return look;
}

// --- Cartography (overland) ----------------------------------------------------------------

inline ThemePresets CartographyPresets()
{
    ThemePresets all;
    // The sample map's sea: the canvas as it comes.
    all.emplace_back(L"Sea", std::make_unique<CCanvasProperties>());
    {
        auto look = std::make_unique<CLandmassProperties>();
        LandLook(*look);
        all.emplace_back(L"Parchment", std::move(look));
    }
    all.emplace_back(L"Province", std::make_unique<CRegionProperties>());
    all.emplace_back(L"Border", std::make_unique<CBoundaryProperties>());
    {
        auto look = std::make_unique<CLakeProperties>();
        LakeLook(*look, kFreshWater);
        COutlineProp shore = look->GetOutline();
        shore.SetSize(2);
        shore.SetColor(kSeaInk);
        look->SetOutline(shore);
        all.emplace_back(L"Lake", std::move(look));
    }
    {
        auto look = std::make_unique<CRiverProperties>();
        RiverLook(*look, kFreshWater);
        all.emplace_back(L"River", std::move(look));
    }
    {
        // A stream: water like the rivers', narrower than a river at its
        // source.
        auto look = std::make_unique<CStreamProperties>();
        look->SetStartSize(3);
        look->SetEndSize(6);
        look->SetSolidFill(Filled(look->GetSolidFill(), kFreshWater));
        look->SetTexture(Untextured(look->GetTexture()));
        look->SetOutline(Inked(look->GetOutline(), 1, kSeaInk));
        CSoftEdgeProp edge = look->GetSoftEdge();
        edge.SetShow(false);
        look->SetSoftEdge(edge);
        all.emplace_back(L"Stream", std::move(look));
    }
    {
        auto look = std::make_unique<CRoadProperties>();
        look->SetSize(10);
        all.emplace_back(L"Road", std::move(look));
    }
    {
        auto look = std::make_unique<CSearouteProperties>();
        look->SetSize(8);
        all.emplace_back(L"Sea Route", std::move(look));
    }
    {
        auto look = std::make_unique<CRailroadProperties>();
        look->SetSize(12);
        look->SetCrossTieSpace(24);
        look->SetColor(kInk);
        all.emplace_back(L"Railroad", std::move(look));
    }
    all.emplace_back(L"Place Name", Lettering(72));
    return all;
}

// --- Dungeon --------------------------------------------------------------------------------

// The walls of rooms, corridors and free walls: a band of dark stone with
// an inked edge, broad enough to read at a grid square of 100 pixels.
inline CWallBandProp DungeonWalls(CWallBandProp walls)
{
    walls.SetShow(true);
    walls.SetSize(20);
    walls.SetSolidFill(Filled(walls.GetSolidFill(), kWallStone));
    walls.SetOutline(Inked(walls.GetOutline(), 2));
    walls.SetTexture(Untextured(walls.GetTexture()));
    return walls;
}

// A room or corridor floor of flagstones in dark stone walls, shaded along
// the inside of the walls.
template <class Floor>
void FlagstoneFloor(Floor& look)
{
    look.SetFloorFill(Filled(look.GetFloorFill(), 0xFFB3AB9C));
    look.SetFloorTexture(Textured(look.GetFloorTexture(), L"Stone Floor.png"));
    CShadowProp inner = look.GetInnerStroke();
    inner.Set(true, 14, 55, kInk);
    look.SetInnerStroke(inner);
    look.SetWalls(DungeonWalls(look.GetWalls()));
}

// Water of the samples: the sea blue under ripples.
template <class Water>
void RippledWater(Water& look)
{
    look.SetSolidFill(Filled(look.GetSolidFill(), kWater));
    look.SetTexture(Textured(look.GetTexture(), L"Water Ripples.png", 50));
}

inline ThemePresets DungeonPresets()
{
    ThemePresets all;
    {
        // The rock: parchment hatched with bundles of pen strokes.
        auto rock = std::make_unique<CCanvasProperties>();
        rock->SetFill(Filled(rock->GetFill(), kPaper));
        rock->SetTexture(Textured(rock->GetTexture(), L"Rock Hatch.png", 100, TEXTURE_BLEND_ALPHA));
        CImageProp image = rock->GetImage();
        image.SetShow(false);
        rock->SetImage(image);
        all.emplace_back(L"Hatched Rock", std::move(rock));
    }
    {
        auto look = std::make_unique<CRoomProperties>();
        FlagstoneFloor(*look);
        all.emplace_back(L"Flagstone Room", std::move(look));
    }
    {
        auto look = std::make_unique<CCorridorProperties>();
        look->SetSize(100);
        FlagstoneFloor(*look);
        all.emplace_back(L"Flagstone Passage", std::move(look));
    }
    {
        auto look = std::make_unique<CCaveProperties>();
        look->SetSolidFill(Filled(look->GetSolidFill(), 0xFF8E8372));
        look->SetTexture(Textured(look->GetTexture(), L"Cave Floor.png"));
        look->SetOutline(Inked(look->GetOutline(), 4));
        CShadowProp inner = look->GetInnerStroke();
        inner.Set(true, 14, 55, kInk);
        look->SetInnerStroke(inner);
        all.emplace_back(L"Rough Cave", std::move(look));
    }
    {
        auto look = std::make_unique<CPoolProperties>();
        RippledWater(*look);
        // A rim of pale stone round the water.
        CWallBandProp rim = look->GetEdge();
        rim.SetSize(12);
        rim.SetSolidFill(Filled(rim.GetSolidFill(), 0xFF9A9183));
        rim.SetOutline(Inked(rim.GetOutline(), 2));
        look->SetEdge(rim);
        all.emplace_back(L"Still Water", std::move(look));
    }
    {
        auto look = std::make_unique<CWallProperties>();
        look->Band() = DungeonWalls(look->GetBand());
        // A stone wall stops a light as a room's walls do.
        look->SetLightBlocking(true);
        all.emplace_back(L"Stone Wall", std::move(look));
    }
    {
        auto look = std::make_unique<CStructureProperties>();
        look->SetSolidFill(Filled(look->GetSolidFill(), 0xFF7C7468));
        look->SetOutline(Inked(look->GetOutline(), 4));
        all.emplace_back(L"Stone Block", std::move(look));
    }
    {
        // A flight a grid square wide, its treads inked and shaded down the
        // flight.
        auto look = std::make_unique<CStairsProperties>();
        look->SetSize(100);
        look->SetTreadWidth(20);
        look->SetDepthShading(true);
        look->SetStepFill(Filled(look->GetStepFill(), kPaleStone));
        look->SetStepOutline(Inked(look->GetStepOutline(), 3));
        look->SetRailingFill(Filled(look->GetRailingFill(), kWallStone));
        all.emplace_back(L"Stone Steps", std::move(look));
    }
    {
        auto look = std::make_unique<CDoorWinProperties>();
        look->SetSize(80);
        look->SetSolidFill(Filled(look->GetSolidFill(), 0xFF8A5A30));
        look->SetTexture(Textured(look->GetTexture(), L"Wood.png", 30));
        look->SetOutline(Inked(look->GetOutline(), 3));
        all.emplace_back(L"Oak Door", std::move(look));
    }
    {
        auto look = std::make_unique<CZoneProperties>();
        look->SetSolidFill(Filled(look->GetSolidFill(), 0xFF8B1E1E, 22));
        all.emplace_back(L"Ward", std::move(look));
    }
    {
        auto look = std::make_unique<CPathProperties>();
        look->SetSize(60);
        look->SetSolidFill(Filled(look->GetSolidFill(), 0xFFC9B48C, 70));
        all.emplace_back(L"Worn Track", std::move(look));
    }
    {
        auto look = std::make_unique<CStreamProperties>();
        look->SetStartSize(60);
        look->SetEndSize(60);
        RippledWater(*look);
        look->SetOutline(Inked(look->GetOutline(), 5, kSeaInk));
        all.emplace_back(L"Underground Stream", std::move(look));
    }
    {
        auto look = std::make_unique<CLightSourceProperties>();
        look->SetColor(0xFFFFA040);
        look->SetIntensity(70);
        look->SetRadius(450);
        all.emplace_back(L"Torch", std::move(look));
    }
    all.emplace_back(L"Room Number", Lettering(60));
    return all;
}

// --- City -----------------------------------------------------------------------------------

// The battlements along a city wall's or a tower's edge.
inline CWallEdgeProp Battlements(CWallEdgeProp edge, int size)
{
    CTextureProp none;
    none.SetShow(false);
    edge.Set(true, size, 2, 0xFF9A948A, none, true, kInk);
    return edge;
}

inline ThemePresets CityPresets()
{
    ThemePresets all;
    {
        // The ground the town stands on: the land texture of the set.
        auto ground = std::make_unique<CCanvasProperties>();
        ground->SetFill(Filled(ground->GetFill(), kTownGround));
        ground->SetTexture(Textured(ground->GetTexture(), L"Land.png"));
        CImageProp image = ground->GetImage();
        image.SetShow(false);
        ground->SetImage(image);
        all.emplace_back(L"Town Ground", std::move(ground));
    }
    {
        auto look = std::make_unique<CRoadProperties>();
        look->SetSize(60);
        CSolidFillProp paving = look->GetSolidFill();
        paving.Set(true, 100, 0xFF8C8473, 0);
        look->SetSolidFill(paving);
        look->SetTexture(Textured(look->GetTexture(), L"Setts.png", 40));
        look->SetOutline(Inked(look->GetOutline(), 3));
        COutlineProp middle = look->GetCenterLine();
        middle.SetShow(false);
        look->SetCenterLine(middle);
        all.emplace_back(L"Cobbled Street", std::move(look));
    }
    {
        auto look = std::make_unique<CPathProperties>();
        look->SetSize(36);
        look->SetSolidFill(Filled(look->GetSolidFill(), 0xFF8E7B5E, 85));
        all.emplace_back(L"Lane", std::move(look));
    }
    {
        // The river: far wider than the wall, in the samples' blue.
        auto look = std::make_unique<CStreamProperties>();
        look->SetStartSize(150);
        look->SetEndSize(170);
        RippledWater(*look);
        look->SetOutline(Inked(look->GetOutline(), 6, kSeaInk));
        CSoftEdgeProp edge = look->GetSoftEdge();
        edge.SetShow(false);
        look->SetSoftEdge(edge);
        all.emplace_back(L"River", std::move(look));
    }
    {
        auto look = std::make_unique<CPlotProperties>();
        look->SetSolidFill(Filled(look->GetSolidFill(), 0xFFB9C48F));
        look->SetOutline(Inked(look->GetOutline(), 4, kHedge));
        all.emplace_back(L"Garden Plot", std::move(look));
    }
    {
        auto look = std::make_unique<CBuildingProperties>();
        look->SetSolidFill(Filled(look->GetSolidFill(), 0xFF9A5A3C));
        look->SetOutline(Inked(look->GetOutline(), 2));
        // Wrapped: a round house's tiles run round its cone (the flag is
        // read by round houses only).
        CTextureProp tiles = Textured(look->GetOuterTexture(), L"Roof Tiles.png", 50);
        tiles.SetTextureWrap(true);
        look->SetOuterTexture(tiles);
        CRoofProp roof = look->GetRoof();
        roof.SetShow(true);
        roof.SetType(CBuildingItem::kGable);
        roof.SetAddShowShade(true);
        look->SetRoof(roof);
        all.emplace_back(L"Tiled House", std::move(look));
    }
    {
        // A wall narrower than the towers on it, battlemented outside.
        auto look = std::make_unique<CCityWallProperties>();
        look->SetSize(44);
        look->SetColor(kTownStone);
        look->SetOuterEdge(Battlements(look->GetOuterEdge(), 12));
        CWallEdgeProp inner = look->GetInnerEdge();
        inner.SetSize(8);
        inner.SetStyle(1);
        inner.SetShowOutline(true);
        inner.SetOutlineColor(kInk);
        look->SetInnerEdge(inner);
        all.emplace_back(L"Town Wall", std::move(look));
    }
    {
        auto look = std::make_unique<CWallTowerProperties>();
        look->SetSize(110);
        look->SetColor(kTownStone);
        look->SetWallEdge(Battlements(look->GetWallEdge(), 14));
        all.emplace_back(L"Wall Tower", std::move(look));
    }
    {
        // A bridge a little wider than the street it carries.
        auto look = std::make_unique<CBridgeProperties>();
        look->SetSize(70);
        look->SetColor(0xFF8A7A66);
        look->SetPlanksShow(false);
        look->SetRailingColor(kInk);
        look->SetPostsColor(0xFF6E6458);
        all.emplace_back(L"Stone Bridge", std::move(look));
    }
    all.emplace_back(L"Street Name", Lettering(45, true));
    return all;
}

// Every theme that ships, by name.
// The pen a theme's preset starts its type's tool with (written after its
// record), or -1: a town's streets run straight between the clicks.
inline int ShippedToolPen(const std::wstring& theme, const std::wstring& preset)
{
    return theme == L"City" && preset == L"Cobbled Street" ? CToolSettings::kPenLine : -1;
}

inline std::vector<std::pair<const wchar_t*, ThemePresets>> ShippedThemes()
{
    std::vector<std::pair<const wchar_t*, ThemePresets>> all;
    all.emplace_back(L"Cartography", CartographyPresets());
    all.emplace_back(L"City", CityPresets());
    all.emplace_back(L"Dungeon", DungeonPresets());
    return all;
}

// A map theme of the name holding the presets' records, as a theme folder
// of those files loads: the factory record for every other type.
inline CMapTheme ThemeOf(const wchar_t* name, const ThemePresets& presets)
{
    CMapTheme theme;
    theme.SetName(name);
    for (const auto& [file, record] : presets) {
        (void)file;
        theme.SetProperties(record->Clone());
    }
    return theme;
}

}  // namespace sample
