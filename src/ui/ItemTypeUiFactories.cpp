// The rows of what the user interface makes for each item type and tool:
// the options toolbars of the tool options pane and the property panels of
// the properties pane, each table in its pane's creation order.
#include "ui/ItemTypeUiFactories.h"

#include "ui/CanvasPropPanel.h"
#include "ui/PropertiesWndWx.h"
#include "ui/panels/AreaPropPanel.h"
#include "ui/panels/BridgePropPanel.h"
#include "ui/panels/BuildingPropPanel.h"
#include "ui/panels/CavePropPanel.h"
#include "ui/panels/CityWallPropPanel.h"
#include "ui/panels/ContourRegionPropPanel.h"
#include "ui/panels/CorridorPropPanel.h"
#include "ui/panels/DoorWinPropPanel.h"
#include "ui/panels/FeaturePropPanel.h"
#include "ui/panels/LabelPropPanel.h"
#include "ui/panels/LandmassPropPanel.h"
#include "ui/panels/LightSourcePropPanel.h"
#include "ui/panels/LinePropPanel.h"
#include "ui/panels/LinkPropPanel.h"
#include "ui/panels/PathPropPanel.h"
#include "ui/panels/PlotPropPanel.h"
#include "ui/panels/PoolPropPanel.h"
#include "ui/panels/RailroadPropPanel.h"
#include "ui/panels/RiverPropPanel.h"
#include "ui/panels/RoadPropPanel.h"
#include "ui/panels/RoomPropPanel.h"
#include "ui/panels/ShapePropPanel.h"
#include "ui/panels/StairPropPanel.h"
#include "ui/panels/StructurePropPanel.h"
#include "ui/panels/TravelroutePropPanel.h"
#include "ui/panels/WallPropPanel.h"
#include "ui/panels/WallTowerPropPanel.h"
#include "ui/panels/WindrosePropPanel.h"
#include "ui/panels/ZonePropPanel.h"
#include "ui/toolbars/BoundaryToolbar.h"
#include "ui/toolbars/BridgeToolbar.h"
#include "ui/toolbars/BuildingToolbar.h"
#include "ui/toolbars/CaveToolbar.h"
#include "ui/toolbars/CityWallToolbar.h"
#include "ui/toolbars/ContourRegionToolbar.h"
#include "ui/toolbars/CorridorToolbar.h"
#include "ui/toolbars/FeatureToolbar.h"
#include "ui/toolbars/LabelToolbar.h"
#include "ui/toolbars/LakeToolbar.h"
#include "ui/toolbars/LandmassToolbar.h"
#include "ui/toolbars/LightSourceToolbar.h"
#include "ui/toolbars/LineToolbar.h"
#include "ui/toolbars/MeasureToolbar.h"
#include "ui/toolbars/PartitionToolbar.h"
#include "ui/toolbars/PathToolbar.h"
#include "ui/toolbars/PlotToolbar.h"
#include "ui/toolbars/PointsEditToolbar.h"
#include "ui/toolbars/PoolToolbar.h"
#include "ui/toolbars/RailroadToolbar.h"
#include "ui/toolbars/RegionToolbar.h"
#include "ui/toolbars/RiverToolbar.h"
#include "ui/toolbars/RoadToolbar.h"
#include "ui/toolbars/RoomToolbar.h"
#include "ui/toolbars/SearouteToolbar.h"
#include "ui/toolbars/SelectionToolbar.h"
#include "ui/toolbars/ShapeToolbar.h"
#include "ui/toolbars/StairsToolbar.h"
#include "ui/toolbars/StreamToolbar.h"
#include "ui/toolbars/StructureToolbar.h"
#include "ui/toolbars/TransformToolbar.h"
#include "ui/toolbars/WallToolbar.h"
#include "ui/toolbars/WallTowerToolbar.h"
#include "ui/toolbars/ZoneToolbar.h"
#include "ui/toolbars/ZoomToolbar.h"
#include "items/base/ItemRegistry.h"

#include <wx/translation.h>

#include <memory>

namespace {

// One instance per toolbar class, used as a plain function pointer in the rows below. A class fits
// here if it derives from COptionsToolbar and has a constructor taking these five arguments in
// this order; anything else fails to compile at its row.
template <class Toolbar>
COptionsToolbar* Make(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
{
    return new Toolbar(parent, id, pos, size, style);
}

using T = ItemType;
// Marks a toolbar that belongs to a tool and not to an item type: selection, transform, points
// edit and zoom. RegisterOptionsToolbars passes over these rows, so registering the table gives
// CreateOptionsToolbar nothing to make them from; their factory is reached through the row itself,
// which GetOptionsToolbarRow returns.
constexpr ItemType kOwn = T::None;

// The position of a row is its index in GetOptionsToolbarRow, so moving a row changes what callers
// get for a number, and the first row doubles as the answer to an index out of range. The array
// has a fixed size: a row more than kOptionsToolbarCount does not compile, while a count raised
// without a new row would leave a last entry with none of the values given here. An item type
// should stand in one row only, because registration keeps the first toolbar it finds for a type.
const COptionsToolbarRow kToolbars[kOptionsToolbarCount] = {
    {16299, "Selection Toolbar", 0, {TOOL_BOX_SELECT, TOOL_SELECT}, false, kOwn, Make<CSelectionToolbar>},
    {15399, "Transform Toolbar", 0, {TOOL_TRANSFORM, TOOL_NONE}, true, kOwn, Make<CTransformToolbar>},
    {12299, "Partition Toolbar", 0, {TOOL_PARTITION, TOOL_NONE}, false, T::Partition, Make<CPartitionToolbar>},
    {12799, "Points Edit Toolbar", 0, {TOOL_EDIT_SHAPE, TOOL_NONE}, true, kOwn, Make<CPointsEditToolbar>},
    {8999, "Zoom Toolbar", 0, {TOOL_ZOOM, TOOL_NONE}, false, kOwn, Make<CZoomToolbar>},
    {12099, "Measure Toolbar", 0, {TOOL_MEASURE, TOOL_NONE}, true, T::MeasureTool, Make<CMeasureToolbar>},
    {10699, "Feature Toolbar", 1, {TOOL_FEATURE, TOOL_NONE}, true, T::Feature, Make<CFeatureToolbar>},
    {10899, "Label Toolbar", 1, {TOOL_LABEL, TOOL_NONE}, true, T::Label, Make<CLabelToolbar>},
    {11699, "Line Toolbar", 1, {TOOL_LINE, TOOL_NONE}, false, T::Line, Make<CLineToolbar>},
    {14499, "Shape Toolbar", 1, {TOOL_SHAPE, TOOL_NONE}, true, T::Shape, Make<CShapeToolbar>},
    {16599, "Light Source Toolbar", 1, {TOOL_LIGHT_SOURCE, TOOL_NONE}, true, T::LightSource, Make<CLightSourceToolbar>},
    {11299, "Landmass Toolbar", 1, {TOOL_LANDMASS, TOOL_NONE}, true, T::Landmass, Make<CLandmassToolbar>},
    {13599, "Region Toolbar", 1, {TOOL_REGION, TOOL_NONE}, true, T::Region, Make<CRegionToolbar>},
    {9199, "Boundary Toolbar", 1, {TOOL_BOUNDARY, TOOL_NONE}, true, T::Boundary, Make<CBoundaryToolbar>},
    {11099, "Lake Toolbar", 1, {TOOL_WATER, TOOL_NONE}, true, T::Water, Make<CLakeToolbar>},
    {13799, "River Toolbar", 1, {TOOL_RIVER, TOOL_NONE}, true, T::River, Make<CRiverToolbar>},
    {13999, "Road Toolbar", 1, {TOOL_ROAD, TOOL_NONE}, true, T::Road, Make<CRoadToolbar>},
    {14299, "Travel Route Toolbar", 1, {TOOL_TRAVEL_ROUTE, TOOL_NONE}, false, T::TravelRoute, Make<CSearouteToolbar>},
    {13399, "Railroad Toolbar", 1, {TOOL_RAILROAD, TOOL_NONE}, true, T::Railroad, Make<CRailroadToolbar>},
    {16799, "Contour Region Toolbar", 1, {TOOL_CONTOUR_REGION, TOOL_NONE}, true, T::ContourRegion, Make<CContourRegionToolbar>},
    {10299, "Corridor Toolbar", 1, {TOOL_CORRIDOR, TOOL_NONE}, false, T::Corridor, Make<CCorridorToolbar>},
    {14199, "Room Toolbar", 1, {TOOL_CLOSED_AREA, TOOL_NONE}, true, T::ClosedArea, Make<CRoomToolbar>},
    {9899, "Cave Toolbar", 1, {TOOL_CAVE, TOOL_NONE}, true, T::Cave, Make<CCaveToolbar>},
    {12999, "Pool Toolbar", 1, {TOOL_POOL, TOOL_NONE}, true, T::Pool, Make<CPoolToolbar>},
    {15099, "Structure Toolbar", 1, {TOOL_STRUCTURE, TOOL_NONE}, true, T::Structure, Make<CStructureToolbar>},
    {15699, "Wall Toolbar", 1, {TOOL_WALL, TOOL_NONE}, true, T::Wall, Make<CWallToolbar>},
    {14699, "Stairs Toolbar", 1, {TOOL_STAIRS, TOOL_NONE}, true, T::Stairs, Make<CStairsToolbar>},
    {16199, "Zone Toolbar", 1, {TOOL_ZONE, TOOL_NONE}, true, T::Zone, Make<CZoneToolbar>},
    {12499, "Path Toolbar", 1, {TOOL_PATH, TOOL_NONE}, true, T::Path, Make<CPathToolbar>},
    {14899, "Stream Toolbar", 1, {TOOL_STREAM, TOOL_NONE}, true, T::Stream, Make<CStreamToolbar>},
    {12699, "Plot Toolbar", 1, {TOOL_PLOT, TOOL_NONE}, true, T::Plot, Make<CPlotToolbar>},
    {9599, "Building Toolbar", 1, {TOOL_BUILDING, TOOL_NONE}, true, T::Building, Make<CBuildingToolbar>},
    {10099, "City Wall Toolbar", 1, {TOOL_CITY_WALL, TOOL_NONE}, true, T::CityWall, Make<CCityWallToolbar>},
    {15899, "Wall Tower Toolbar", 1, {TOOL_WALL_TOWER, TOOL_NONE}, true, T::WallTower, Make<CWallTowerToolbar>},
    {9399, "Bridge Toolbar", 1, {TOOL_BRIDGE, TOOL_NONE}, false, T::Bridge, Make<CBridgeToolbar>},
};

// Makes a panel in two steps: the default constructor first, then Create, with the texture sources
// handed over in between so that they are in place when Create runs. The template needs a panel
// class with a default constructor, SetTextureSources and a Create of this form. The panel is a
// child window, so its parent destroys it and the caller must not delete it.
template <class Panel>
CPropertyPanel* MakePanel(wxWindow* parent, wxWindowID id, const CPropertyPanelInfo::TextureSets* sets,
                          CPictureLibrary* textures)
{
    auto* panel = new Panel;
    panel->SetTextureSources(sets, textures);
    panel->Create(parent, id, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL);
    // Clears the extra style bits that the constructor or Create may have set, so it has to follow
    // both.
    panel->SetExtraStyle(0);
    // A child window is visible once created; the panel is hidden here and stays so until somebody
    // shows it.
    panel->Hide();
    return panel;
}

// The feature panel reads the feature library, the icon size and the
// thumbnail size from the pane that makes it, before it is created.
CPropertyPanel* MakeFeaturePanel(wxWindow* parent, wxWindowID id, const CPropertyPanelInfo::TextureSets* sets,
                                 CPictureLibrary* textures)
{
    auto* panel = new CFeaturePropPanel;
    panel->SetTextureSources(sets, textures);
    // A parent of another class, or none, makes the cast give null. The panel is then created all
    // the same, just without the feature library and the two sizes. These have to be set before
    // Create, so a pane that changes them later must pass the new values to the panel itself.
    if (const auto* pane = dynamic_cast<const CPropertiesWndWx*>(parent)) {
        panel->SetPictureLibrary(pane->GetFeatureLibrary());
        panel->SetIconSize(pane->GetStartIconSize(), pane->GetFeaturePreviewSize());
    }
    panel->Create(parent, id, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL);
    panel->SetExtraStyle(0);
    panel->Hide();
    return panel;
}

// The rows fill this struct by position, so the order of the members is part of the table: a
// member added or moved in the middle shifts the values of every row, and among the five
// neighbouring flags the compiler would not notice. The two last members have defaults and may be
// left out. A row that needs only the last one, such as Landmass, writes {} for the scale to reach
// it.
struct PanelRow {
    ItemType type;
    CPropertyPanelInfo::Factory make;
    wxWindowID id;
    // The rows wrap both captions in wxTRANSLATE, which only marks the text for the message
    // catalogue and leaves the string untranslated. Whoever shows a caption has to translate it
    // then, in the language in use at that time. The table is built before any language is chosen,
    // so a translating call could not be used in it.
    const char* caption;
    const char* toolCaption;
    // The pane's broadcasts: collapse, icon size, icon colour, reset.
    bool c, s, a, r;
    bool passesToolMode;
    // The item preview's scale rule of the type, and what the map style
    // preview keeps of it.
    CPreviewScaleRule scale{};
    // Record and Item are told apart by GetMapSampleTypes; a row that gives neither appears in
    // none of its lists.
    MapSampleKind mapSample = MapSampleKind::None;
};

using M = MapSampleKind;

// In the pane's creation order; the name-only panel of feature instance
// sets is the pane's own and comes fourth.
const PanelRow kPanels[] = {
    {ItemType::Label, MakePanel<CLabelPropPanel>, 10799, wxTRANSLATE("Label Properties"), wxTRANSLATE("Label Tool Properties"), true, true, true, true, false},
    {ItemType::Canvas, MakePanel<CCanvasPropPanel>, 9699, wxTRANSLATE("Canvas Properties"), wxTRANSLATE("Canvas Properties"), true, true, true, true, false},
    {ItemType::Feature, MakeFeaturePanel, 10599, wxTRANSLATE("Feature Properties"), wxTRANSLATE("Feature Tool Properties"), true, false, true, true, true},
    {ItemType::Shape, MakePanel<CShapePropPanel>, 14399, wxTRANSLATE("Shape Properties"), wxTRANSLATE("Shape Tool Properties"), true, true, true, true, false},
    {ItemType::Link, MakePanel<CLinkPropPanel>, 11799, wxTRANSLATE("Link Properties"), wxTRANSLATE("Link Tool Properties"), false, false, false, true, false},
    {ItemType::Line, MakePanel<CLinePropPanel>, 11399, wxTRANSLATE("Line Properties"), wxTRANSLATE("Line Tool Properties"), false, true, true, true, false},
    {ItemType::LightSource, MakePanel<CLightSourcePropPanel>, 16499, wxTRANSLATE("Light Source Properties"), wxTRANSLATE("Light Source Tool Properties"), false, true, true, true, false},
    {ItemType::Windrose, MakePanel<CWindrosePropPanel>, 17099, wxTRANSLATE("Windrose Properties"), wxTRANSLATE("Windrose Tool Properties"), true, true, true, true, false},
    {ItemType::Landmass, MakePanel<CLandmassPropPanel>, 11199, wxTRANSLATE("Landmass Properties"), wxTRANSLATE("Landmass Tool Properties"), true, true, true, true, false, {}, M::Record},
    {ItemType::Region, MakePanel<CRegionPropPanel>, 13499, wxTRANSLATE("Region Properties"), wxTRANSLATE("Region Tool Properties"), true, true, true, true, false, {}, M::Item},
    {ItemType::Boundary, MakePanel<CBoundaryPropPanel>, 9099, wxTRANSLATE("Boundary Properties"), wxTRANSLATE("Boundary Tool Properties"), true, true, true, true, false, {}, M::Item},
    {ItemType::Water, MakePanel<CLakePropPanel>, 10999, wxTRANSLATE("Water Properties"), wxTRANSLATE("Water Tool Properties"), true, true, true, true, false, {}, M::Record},
    {ItemType::River, MakePanel<CRiverPropPanel>, 13699, wxTRANSLATE("River Properties"), wxTRANSLATE("River Tool Properties"), true, true, true, true, true, {}, M::Record},
    {ItemType::Road, MakePanel<CRoadPropPanel>, 13899, wxTRANSLATE("Road Properties"), wxTRANSLATE("Road Tool Properties"), true, true, true, true, true, {0.85, 1.5}, M::Item},
    {ItemType::TravelRoute, MakePanel<CTravelroutePropPanel>, 15499, wxTRANSLATE("Travel Route Properties"), wxTRANSLATE("Travel Route Tool Properties"), false, true, true, true, false, {}, M::Record},
    {ItemType::Railroad, MakePanel<CRailroadPropPanel>, 13299, wxTRANSLATE("Railroad Properties"), wxTRANSLATE("Railroad Tool Properties"), false, true, true, true, false, {}, M::Item},
    {ItemType::ContourRegion, MakePanel<CContourRegionPropPanel>, 16699, wxTRANSLATE("Contour Region Properties"), wxTRANSLATE("Contour Region Tool Properties"), true, true, true, true, false},
    {ItemType::Cave, MakePanel<CCavePropPanel>, 9799, wxTRANSLATE("Cave Properties"), wxTRANSLATE("Cave Tool Properties"), true, true, true, true, false, {}, M::Item},
    {ItemType::Corridor, MakePanel<CCorridorPropPanel>, 10199, wxTRANSLATE("Corridor Properties"), wxTRANSLATE("Corridor Tool Properties"), true, true, true, true, true, {0.4, 1.75}, M::Item},
    {ItemType::ClosedArea, MakePanel<CRoomPropPanel>, 14099, wxTRANSLATE("Closed Area Properties"), wxTRANSLATE("Closed Area Tool Properties"), true, true, true, true, false, {0.4, 1.75}, M::Record},
    {ItemType::Pool, MakePanel<CPoolPropPanel>, 12899, wxTRANSLATE("Pool Properties"), wxTRANSLATE("Pool Tool Properties"), true, true, true, true, false, {0.4, 1.75}, M::Item},
    {ItemType::Structure, MakePanel<CStructurePropPanel>, 14999, wxTRANSLATE("Structure Properties"), wxTRANSLATE("Structure Tool Properties"), true, true, true, true, false},
    {ItemType::Wall, MakePanel<CWallPropPanel>, 15599, wxTRANSLATE("Wall Properties"), wxTRANSLATE("Wall Tool Properties"), true, true, true, true, true, {0.7, 1.6}, M::Record},
    {ItemType::Stairs, MakePanel<CStairPropPanel>, 14599, wxTRANSLATE("Stair Properties"), wxTRANSLATE("Stair Tool Properties"), true, true, true, true, false, {0.7, 1.6}, M::Record},
    {ItemType::DoorWindow, MakePanel<CDoorWinPropPanel>, 10399, wxTRANSLATE("Opening Properties"), wxTRANSLATE("Opening Tool Properties"), true, true, true, true, false, {}, M::Record},
    {ItemType::Zone, MakePanel<CZonePropPanel>, 16099, wxTRANSLATE("Zone Properties"), wxTRANSLATE("Zone Tool Properties"), true, true, true, true, false},
    {ItemType::Path, MakePanel<CPathPropPanel>, 12399, wxTRANSLATE("Path Properties"), wxTRANSLATE("Path Tool Properties"), true, true, true, true, true, {0.85, 1.5}, M::Record},
    {ItemType::Stream, MakePanel<CStreamPropPanel>, 14799, wxTRANSLATE("Stream Properties"), wxTRANSLATE("Stream Tool Properties"), true, true, true, true, true, {0.75, 1.4}, M::Record},
    {ItemType::Plot, MakePanel<CPlotPropPanel>, 12599, wxTRANSLATE("Plot Properties"), wxTRANSLATE("Plot Tool Properties"), true, true, true, true, false, {}, M::Record},
    {ItemType::Building, MakePanel<CBuildingPropPanel>, 9499, wxTRANSLATE("Building Properties"), wxTRANSLATE("Building Tool Properties"), true, true, true, true, false, {}, M::Record},
    {ItemType::CityWall, MakePanel<CCityWallPropPanel>, 9999, wxTRANSLATE("City Wall Properties"), wxTRANSLATE("City Wall Tool Properties"), true, true, true, true, true, {0.7, 1.6}, M::Record},
    {ItemType::WallTower, MakePanel<CWallTowerPropPanel>, 15799, wxTRANSLATE("Wall Tower Properties"), wxTRANSLATE("Wall Tower Tool Properties"), true, true, true, true, false, {0.7, 1.6}, M::Record},
    {ItemType::Bridge, MakePanel<CBridgePropPanel>, 9299, wxTRANSLATE("Bridge Properties"), wxTRANSLATE("Bridge Tool Properties"), true, true, true, true, true, {0.5, 2.0}, M::Item},
};

}  // namespace

// A type without a row and a row without a scale both give an empty rule, which PreviewZoomFor
// answers with zoom 1. In a rule the first number sets how far apart the steps are, the second how
// much each step reduces. For Bridge, {0.5, 2.0}, in a preview 100 high a step comes every 50: a
// value of 49 gives 1, 50 gives 0.5, 100 gives 0.25 and 200 gives 0.0625, which the renderer then
// raises to 0.1. The second number has to be above 1, or larger values would not reduce the zoom.
CPreviewScaleRule GetPreviewScaleRule(ItemType type)
{
    for (const PanelRow& row : kPanels)
        if (row.type == type)
            return row.scale;
    return {};
}

// With withItem set, only the rows marked Item are returned, such as Region, Road and Bridge;
// without it, the rows marked Record as well, such as Landmass and Wall. The longer list is thus
// the plain call, and the shorter one is always part of it. The types come in table order, so
// reordering the panels reorders this result too.
std::vector<ItemType> GetMapSampleTypes(bool withItem)
{
    std::vector<ItemType> types;
    for (const PanelRow& row : kPanels)
        if (row.mapSample == MapSampleKind::Item || (!withItem && row.mapSample == MapSampleKind::Record))
            types.push_back(row.type);
    return types;
}

// Any index gives a valid row: -1 and kOptionsToolbarCount both fall back to the selection toolbar
// in row 0. A caller cannot tell that fallback from a real request for row 0, so a loop over the
// rows has to stop at the count by itself.
const COptionsToolbarRow& GetOptionsToolbarRow(int index)
{
    return kToolbars[index >= 0 && index < kOptionsToolbarCount ? index : 0];
}

// Puts each row's factory into the registry under its item type, where CreateOptionsToolbar looks
// it up. A type that already has a toolbar keeps it, so calling this again changes nothing, and a
// factory registered beforehand wins over the table.
void RegisterOptionsToolbars()
{
    CItemRegistry& registry = CItemRegistry::Instance();
    for (const COptionsToolbarRow& row : kToolbars) {
        if (row.type == ItemType::None)
            continue;
        std::shared_ptr<const CItemTypeUiFactories> known = registry.GetUiFactories(row.type);
        if (known && known->optionsToolbar)
            continue;
        // The registry hands out its factories as const, so the change goes through
        // UpdateUiFactories. The lambda sets the toolbar alone and does not touch the panel or the
        // preview sample of the same type. The captured row refers to an element of the static
        // table, not to a loop copy, so it does not go stale.
        UpdateUiFactories(row.type, [&row](CItemTypeUiFactories& f) { f.optionsToolbar = row.make; });
    }
}

// Gives null for a type with no toolbar registered, which includes every type as long as
// RegisterOptionsToolbars has not run and nobody else registered one; callers have to check. The
// local shared pointer keeps the set of factories alive during the call, even if the registry
// replaces it meanwhile.
COptionsToolbar* CreateOptionsToolbar(ItemType type, wxWindow* parent, wxWindowID id, const wxPoint& pos,
                                      const wxSize& size, long style)
{
    std::shared_ptr<const CItemTypeUiFactories> factories = CItemRegistry::Instance().GetUiFactories(type);
    return factories && factories->optionsToolbar ? factories->optionsToolbar(parent, id, pos, size, style)
                                                  : nullptr;
}

void RegisterPropertyPanels()
{
    int order = 0;
    for (const PanelRow& row : kPanels) {
        // Counted before the test for a known panel, so a type that is passed over still uses up
        // its place and the later panels keep their numbers. Label, Canvas and Feature get 1 to 3,
        // Shape gets 5 because 4 is left free, and the last row, Bridge, gets 34 although the
        // table has 33 rows.
        ++order;
        // The name-only panel takes the fourth place.
        if (order == 4)
            ++order;
        std::shared_ptr<const CItemTypeUiFactories> known = CItemRegistry::Instance().GetUiFactories(row.type);
        // A panel registered earlier stays whole, with its own order and captions; nothing from
        // the row is mixed into it.
        if (known && known->propertyPanel.make)
            continue;
        // The order is captured by value, since the counter moves on with the next row, while the
        // row itself can be held by reference because it lives in the static table. Registering by
        // type loses the sequence of the table, so the number has to travel with the panel's other
        // data.
        UpdateUiFactories(row.type, [&row, order](CItemTypeUiFactories& f) {
            CPropertyPanelInfo& info = f.propertyPanel;
            info.make = row.make;
            info.order = order;
            info.windowId = row.id;
            info.caption = row.caption;
            info.toolCaption = row.toolCaption;
            info.proportion = row.type == ItemType::Feature ? 1 : 0;
            info.passesToolMode = row.passesToolMode;
            // Each flag says whether the panel takes part in one of the pane's broadcasts.
            // Feature, for example, has true, false, true, true: it collapses, follows the icon
            // colour and resets, but takes no icon size broadcast, having been given its sizes by
            // MakeFeaturePanel. Link takes part in the reset only.
            info.collapses = row.c;
            info.takesIconSize = row.s;
            info.takesAppColor = row.a;
            info.resets = row.r;
        });
    }
}
