// The theme preview of the new-map dialogs: a small sample map made of the
// program's own items, drawn in a theme's styles. One of three samples
// (MapPreviewStyle): an overland map (landmass, region, boundary, lake,
// river, road, railroad, travel routes and two symbols), a dungeon (a
// closed area with its walls, openings and stairs, a corridor, a cave, a
// pool, a path and a stream) or a city (a city wall with towers, plots,
// buildings, a bridge, a path and a stream). The items live outside any
// document; each draws what its type draws.
//
// The sample is laid out for a view 450 units wide and drawn at the zoom
// width / 450 into an off-screen bitmap, framed and copied to the window in
// one step; nothing is kept between paints.
#pragma once

#include "items/bridge/BridgeItem.h"
#include "items/building/BuildingItem.h"
#include "items/cave/CaveItem.h"
#include "items/citywall/CityWallItem.h"
#include "items/closedarea/RoomItem.h"
#include "items/corridor/CorridorItem.h"
#include "items/feature/FeatureItem.h"
#include "items/landmass/LandmassItem.h"
#include "items/landmass/LandmassProperties.h"
#include "items/opening/DoorWinItem.h"
#include "items/path/PathItem.h"
#include "items/plot/PlotItem.h"
#include "items/pool/PoolItem.h"
#include "items/region/BoundaryItem.h"
#include "items/region/BoundaryProperties.h"
#include "items/region/RegionItem.h"
#include "items/region/RegionProperties.h"
#include "items/river/RiverItem.h"
#include "items/river/RiverProperties.h"
#include "items/river/StreamItem.h"
#include "items/river/StreamProperties.h"
#include "items/road/RailroadItem.h"
#include "items/road/RailroadProperties.h"
#include "items/road/RoadItem.h"
#include "items/road/RoadProperties.h"
#include "items/road/SearouteItem.h"
#include "items/road/SearouteProperties.h"
#include "items/stairs/StairsItem.h"
#include "items/wall/WallItem.h"
#include "items/wall/WallProperties.h"
#include "items/walltower/WallTowerItem.h"
#include "items/water/LakeItem.h"
#include "items/water/LakeProperties.h"
#include "library/MapTheme.h"
#include "map/CanvasProperties.h"
#include "render/Utilities.h"

#include <wx/window.h>

#include <array>
#include <memory>

class CPictureLibrary;
class wxDC;

// The sample that a preview draws; any value but dungeon and city draws the
// overland sample.
enum MapPreviewStyle : int {
    MAP_PREVIEW_OVERLAND = 0,
    MAP_PREVIEW_DUNGEON = 1,
    MAP_PREVIEW_CITY = 2,
};

class CMapPreviewStatic : public wxWindow, public CUtilities {
public:
    // The width of the sample's layout, map units.
    static constexpr double kLayoutWidth = 450.0;

    CMapPreviewStatic(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                      const wxSize& size = wxDefaultSize, long style = 0);
    ~CMapPreviewStatic() override;

    // Stores the picture libraries (not owned) and builds the geometry of
    // all three samples. The geometry is built on the first call only; a
    // later call changes the libraries alone. Does not refresh.
    void BuildSample(CPictureLibrary* textures, CPictureLibrary* symbols);
    bool IsSampleBuilt() const { return m_built; }
    // Takes a copy of the theme, copies its records into every sample
    // record (which undoes what a paint changed in place) and refreshes.
    void SetTheme(const CMapTheme& theme);
    const CMapTheme& GetTheme() const { return m_theme; }
    // A different style is stored and refreshes the window; the same style
    // does nothing.
    void SetPreviewStyle(int style);
    int GetPreviewStyle() const { return m_style; }

    // Draws the whole preview onto the device context.
    void DrawPreview(wxDC& dc);
    // The picture of a preview of w x h pixels (what DrawPreview copies to
    // the window); null for an empty size.
    std::unique_ptr<Gdiplus::Bitmap> RenderPreview(int w, int h);
    // The paints drawn so far.
    int GetPaintCount() const { return m_paintCount; }

    // The sample items and records as the last paint left them.
    const CRiverProperties& GetRiverRecord() const { return m_riverRecord; }
    CStreamItem& GetDungeonStream() { return m_dungeonStream; }
    CStreamItem& GetCityStream() { return m_cityStream; }
    CRoomItem& GetClosedArea() { return m_room; }
    CRiverItem& GetRiver() { return m_river; }
    CLandmassItem& GetLandmass() { return m_landmass; }
    CLakeItem& GetLake() { return m_lake; }
    CWallItem* GetWall(int index) const { return index >= 0 && index < 2 ? m_walls[size_t(index)] : nullptr; }
    CDoorWinItem* GetOpening(int index) const
    {
        return index >= 0 && index < 8 ? m_openings[size_t(index)] : nullptr;
    }

private:
    void OnPaint(wxPaintEvent& event);
    void OnEraseBackground(wxEraseEvent&) {}

    void BuildOverland();
    void BuildDungeon();
    void BuildCity();
    // The item's path and base path; the texture library when given.
    void SetGeometry(CItem& item, const Gdiplus::GraphicsPath& path, const Gdiplus::GraphicsPath& base,
                     bool textured = true);

    void DrawOverland(Gdiplus::Graphics& graphics, const Gdiplus::Matrix& scale, const Gdiplus::RectF& clip,
                      double zoom);
    void DrawDungeon(Gdiplus::Graphics& graphics, double zoom);
    void DrawCity(Gdiplus::Graphics& graphics, double zoom);

    // Members in the order of their construction.
    CPictureLibrary* m_textures = nullptr;
    CPictureLibrary* m_symbols = nullptr;
    CMapTheme m_theme;
    int m_style = MAP_PREVIEW_OVERLAND;
    CCanvasProperties m_canvasRecord;
    // The overland records.
    CLandmassProperties m_landmassRecord;
    CRegionProperties m_regionRecord;
    CBoundaryProperties m_boundaryRecord;
    CLakeProperties m_lakeRecord;
    CRiverProperties m_riverRecord;
    CRoadProperties m_roadRecord;
    CRailroadProperties m_railroadRecord;
    CSearouteProperties m_searouteRecord;
    std::array<CFeatureItem, 2> m_symbolItems;
    // The dungeon records.
    CCorridorProperties m_corridorRecord;
    CRoomProperties m_roomRecord;
    CCaveProperties m_caveRecord;
    CPoolProperties m_poolRecord;
    CWallProperties m_wallRecord;
    CStairsProperties m_stairsRecord;
    CDoorWinProperties m_doorRecord;
    CPathProperties m_dungeonPathRecord;
    CStreamProperties m_dungeonStreamRecord;
    // The overland items.
    CLandmassItem m_landmass;
    CRegionItem m_region;
    CBoundaryItem m_boundary;
    CLakeItem m_lake;
    CRiverItem m_river;
    CRoadItem m_road;
    std::array<CSearouteItem, 3> m_searoutes;
    CRailroadItem m_railroad;
    // The dungeon items. The walls and openings are children of the closed
    // area, which deletes them.
    CCorridorItem m_corridor;
    CRoomItem m_room;
    CCaveItem m_cave;
    CPoolItem m_pool;
    std::array<CWallItem*, 2> m_walls{};
    CStairsItem m_stairs;
    std::array<CDoorWinItem*, 8> m_openings{};
    CPathItem m_dungeonPath;
    CStreamItem m_dungeonStream;
    // The city records and items.
    CStreamProperties m_cityStreamRecord;
    CPathProperties m_cityPathRecord;
    CCityWallProperties m_cityWallRecord;
    CBridgeProperties m_bridgeRecord;
    CPlotProperties m_plotRecord;
    CStreamItem m_cityStream;
    CPathItem m_cityPath;
    CCityWallItem m_cityWall;
    CBridgeItem m_bridge;
    std::array<CPlotItem, 2> m_plots;
    std::array<CBuildingItem, 8> m_buildings;
    std::array<CBuildingProperties, 8> m_buildingRecords;
    std::array<CWallTowerItem, 2> m_towers;
    CWallTowerProperties m_towerRecord;

    bool m_built = false;
    int m_paintCount = 0;
};
