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

#include "items/citywall/CityWallItem.h"
#include "items/closedarea/RoomItem.h"
#include "items/feature/FeatureItem.h"
#include "items/landmass/LandmassItem.h"
#include "items/opening/DoorWinItem.h"
#include "items/path/PathItem.h"
#include "items/plot/PlotItem.h"
#include "items/river/RiverItem.h"
#include "items/river/StreamItem.h"
#include "items/road/SearouteItem.h"
#include "items/stairs/StairsItem.h"
#include "items/wall/WallItem.h"
#include "items/walltower/WallTowerItem.h"
#include "items/water/LakeItem.h"
#include "library/MapTheme.h"
#include "map/CanvasProperties.h"
#include "records/ItemTypes.h"
#include "render/Utilities.h"

#include <wx/window.h>

#include <array>
#include <memory>
#include <vector>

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

    // Stores the picture libraries (not owned) and readies the geometry of
    // all three samples, each built from the first call's libraries when
    // it is first drawn or its items are first asked for (a dialog's
    // previews show one sample each, and the pages not chosen never draw);
    // a later call changes the libraries alone. Does not refresh.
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
    // The picture of a preview of width x height window units with pixels
    // of the screen's to a unit each way (what DrawPreview copies to the
    // window); null for an empty size.
    std::unique_ptr<Gdiplus::Bitmap> RenderPreview(int width, int height, int pixels = 1);
    // The paints drawn so far.
    int GetPaintCount() const { return m_paintCount; }

    // The sample items and records as the last paint left them.
    const CRiverProperties& GetRiverRecord() const;
    CStreamItem& GetDungeonStream() { return Built(MAP_PREVIEW_DUNGEON, m_dungeonStream); }
    CStreamItem& GetCityStream() { return Built(MAP_PREVIEW_CITY, m_cityStream); }
    CRoomItem& GetClosedArea() { return Built(MAP_PREVIEW_DUNGEON, m_room); }
    CRiverItem& GetRiver() { return Built(MAP_PREVIEW_OVERLAND, m_river); }
    CLandmassItem& GetLandmass() { return Built(MAP_PREVIEW_OVERLAND, m_landmass); }
    CLakeItem& GetLake() { return Built(MAP_PREVIEW_OVERLAND, m_lake); }
    CWallItem* GetWall(int index)
    {
        return index >= 0 && index < 2 ? Built(MAP_PREVIEW_DUNGEON, m_walls)[size_t(index)] : nullptr;
    }
    // The items the types' preview samples add to the city (the buildings).
    const std::vector<std::unique_ptr<CItem>>& GetCityItems() { return Built(MAP_PREVIEW_CITY, m_cityItems); }
    CDoorWinItem* GetOpening(int index)
    {
        return index >= 0 && index < 8 ? Built(MAP_PREVIEW_DUNGEON, m_openings)[size_t(index)] : nullptr;
    }

private:
    void OnPaint(wxPaintEvent& event);
    void OnEraseBackground(wxEraseEvent&) {}

    // Builds the geometry of the sample that style draws, once (after
    // BuildSample); Built hands on a member of that sample.
    void BuildStyle(int style);
    template <class T>
    T& Built(int style, T& member)
    {
        BuildStyle(style);
        return member;
    }
    void BuildOverland();
    void BuildDungeon();
    void BuildCity();
    // The item's path and base path; the texture library when given.
    void SetGeometry(CItem& item, const Gdiplus::GraphicsPath& path, const Gdiplus::GraphicsPath& base,
                     bool textured = true);
    // The record of a type the samples draw, and the item of a type that
    // draws with it alone.
    CItemProperties& Record(ItemType type) const { return *m_records[size_t(type)]; }
    CItem& Item(ItemType type) const { return *m_items[size_t(type)]; }
    // Applies the type's record to its item and draws it.
    void DrawAlone(Gdiplus::Graphics& graphics, ItemType type, double zoom);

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
    // The theme's record of each item type the samples draw, by type code
    // (null for the others); SetTheme copies them afresh.
    std::array<std::unique_ptr<CItemProperties>, kItemTypeCount> m_records;
    // The items that draw with their type's record alone, by type code
    // (null for the others).
    std::array<std::unique_ptr<CItem>, kItemTypeCount> m_items;
    std::array<CFeatureItem, 2> m_symbolItems;
    // The overland items.
    CLandmassItem m_landmass;
    CLakeItem m_lake;
    CRiverItem m_river;
    std::array<CSearouteItem, 3> m_searoutes;
    // The dungeon items. The walls and openings are children of the closed
    // area, which deletes them.
    CRoomItem m_room;
    std::array<CWallItem*, 2> m_walls{};
    CStairsItem m_stairs;
    std::array<CDoorWinItem*, 8> m_openings{};
    CPathItem m_dungeonPath;
    CStreamItem m_dungeonStream;
    // The city items.
    CStreamItem m_cityStream;
    CPathItem m_cityPath;
    CCityWallItem m_cityWall;
    std::array<CPlotItem, 2> m_plots;
    // The items the types' preview samples add to the city (the
    // buildings), each drawn with its type's record (kept as the type's ui
    // row says, MapSampleKind::Record).
    std::vector<std::unique_ptr<CItem>> m_cityItems;
    std::array<CWallTowerItem, 2> m_towers;

    // The texture library of the samples' geometry.
    CPictureLibrary* m_sampleTextures = nullptr;
    bool m_built = false;
    std::array<bool, 3> m_samplesBuilt{};
    int m_paintCount = 0;
};
