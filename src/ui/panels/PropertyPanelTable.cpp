// The property panel of every item type that has one, with its place in the
// properties pane: the pane makes the panels in this order, shows them
// under these captions and hands its broadcasts to those that take them.
#include "ui/CanvasPropPanel.h"
#include "ui/ItemTypeUiFactories.h"
#include "ui/PropertiesWndWx.h"
#include "ui/panels/AreaPropPanel.h"
#include "ui/panels/BridgePropPanel.h"
#include "ui/panels/BuildingPropPanel.h"
#include "ui/panels/CityWallPropPanel.h"
#include "ui/panels/ContourRegionPropPanel.h"
#include "ui/panels/CavePropPanel.h"
#include "ui/panels/CorridorPropPanel.h"
#include "ui/panels/DoorWinPropPanel.h"
#include "ui/panels/LabelPropPanel.h"
#include "ui/panels/FeaturePropPanel.h"
#include "ui/panels/LandmassPropPanel.h"
#include "ui/panels/PathPropPanel.h"
#include "ui/panels/LinePropPanel.h"
#include "ui/panels/LinkPropPanel.h"
#include "ui/panels/LightSourcePropPanel.h"
#include "ui/panels/RailroadPropPanel.h"
#include "ui/panels/RiverPropPanel.h"
#include "ui/panels/RoadPropPanel.h"
#include "ui/panels/PlotPropPanel.h"
#include "ui/panels/PoolPropPanel.h"
#include "ui/panels/RoomPropPanel.h"
#include "ui/panels/ShapePropPanel.h"
#include "ui/panels/StairPropPanel.h"
#include "ui/panels/StructurePropPanel.h"
#include "ui/panels/TravelroutePropPanel.h"
#include "ui/panels/WallPropPanel.h"
#include "ui/panels/WallTowerPropPanel.h"
#include "ui/panels/WindrosePropPanel.h"
#include "ui/panels/ZonePropPanel.h"

#include <wx/translation.h>

namespace {

// Makes a panel in two steps, default constructor and then Create, so that settings can be given
// in between. Every instantiation has the same signature, which lets kPanels hold it as a Factory.
// The panel class must offer a default constructor, SetTextureSources and a Create like that of
// wxPanel. The parent window owns the result and destroys it with its other children.
template <class Panel>
CPropertyPanel* MakePanel(wxWindow* parent, wxWindowID id, const CPropertyPanelInfo::TextureSets* sets,
                          CPictureLibrary* textures)
{
    auto* panel = new Panel;
    // Given before Create, so the sources are known by the time the window exists.
    panel->SetTextureSources(sets, textures);
    panel->Create(parent, id, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL);
    // Stands after Create, so that extra style bits set up to then are cleared too.
    panel->SetExtraStyle(0);
    // A child window starts out shown; without this a new panel would appear as soon as it was
    // made.
    panel->Hide();
    return panel;
}

// The feature panel reads the feature library, the icon size and the
// thumbnail size from the pane that makes it, before it is created.
CPropertyPanel* MakeFeaturePanel(wxWindow* parent, wxWindowID id, const CPropertyPanelInfo::TextureSets* sets,
                                 CPictureLibrary* textures)
{
    // Follows the same steps as MakePanel, with the pane's values added before Create, so a change
    // to the steps there usually belongs here too.
    auto* panel = new CFeaturePropPanel;
    panel->SetTextureSources(sets, textures);
    // A parent of another class, or a null one, gives null here: the panel is then still made, but
    // without the library and the two sizes.
    if (const auto* pane = dynamic_cast<const CPropertiesWndWx*>(parent)) {
        panel->SetPictureLibrary(pane->GetFeatureLibrary());
        // The Feature row in kPanels has the icon size broadcast off, so this is where the table's
        // code gives the panel its icon size.
        panel->SetIconSize(pane->GetStartIconSize(), pane->GetFeaturePreviewSize());
    }
    panel->Create(parent, id, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL);
    panel->SetExtraStyle(0);
    panel->Hide();
    return panel;
}

// One line of kPanels, filled by position. The five flags at the end are all bool, so two swapped
// values still compile: they stand for collapse, icon size, icon colour, reset and tool mode, in
// that order. The Link row, for example, reads false, false, false, true, false and so takes the
// reset alone.
struct PanelRow {
    ItemType type;
    CPropertyPanelInfo::Factory make;
    // Must agree with the panel's own enum where it has one, such as 11799 for ID_LINK_PANEL.
    // Control ids count up from it (the link's run to 11810), so a new row needs a free range
    // above its number.
    wxWindowID id;
    // Both captions are untranslated: wxTRANSLATE only marks them for the catalogue, so whoever
    // shows them must translate them.
    const char* caption;
    const char* toolCaption;
    // The pane's broadcasts: collapse, icon size, icon colour, reset.
    bool c, s, a, r;
    // Set for the Feature, River, Road, Corridor, Wall, Path, Stream, City Wall and Bridge rows.
    bool passesToolMode;
};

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
    {ItemType::Landmass, MakePanel<CLandmassPropPanel>, 11199, wxTRANSLATE("Landmass Properties"), wxTRANSLATE("Landmass Tool Properties"), true, true, true, true, false},
    {ItemType::Region, MakePanel<CRegionPropPanel>, 13499, wxTRANSLATE("Region Properties"), wxTRANSLATE("Region Tool Properties"), true, true, true, true, false},
    {ItemType::Boundary, MakePanel<CBoundaryPropPanel>, 9099, wxTRANSLATE("Boundary Properties"), wxTRANSLATE("Boundary Tool Properties"), true, true, true, true, false},
    {ItemType::Water, MakePanel<CLakePropPanel>, 10999, wxTRANSLATE("Water Properties"), wxTRANSLATE("Water Tool Properties"), true, true, true, true, false},
    {ItemType::River, MakePanel<CRiverPropPanel>, 13699, wxTRANSLATE("River Properties"), wxTRANSLATE("River Tool Properties"), true, true, true, true, true},
    {ItemType::Road, MakePanel<CRoadPropPanel>, 13899, wxTRANSLATE("Road Properties"), wxTRANSLATE("Road Tool Properties"), true, true, true, true, true},
    {ItemType::TravelRoute, MakePanel<CTravelroutePropPanel>, 15499, wxTRANSLATE("Travel Route Properties"), wxTRANSLATE("Travel Route Tool Properties"), false, true, true, true, false},
    {ItemType::Railroad, MakePanel<CRailroadPropPanel>, 13299, wxTRANSLATE("Railroad Properties"), wxTRANSLATE("Railroad Tool Properties"), false, true, true, true, false},
    {ItemType::ContourRegion, MakePanel<CContourRegionPropPanel>, 16699, wxTRANSLATE("Contour Region Properties"), wxTRANSLATE("Contour Region Tool Properties"), true, true, true, true, false},
    {ItemType::Cave, MakePanel<CCavePropPanel>, 9799, wxTRANSLATE("Cave Properties"), wxTRANSLATE("Cave Tool Properties"), true, true, true, true, false},
    {ItemType::Corridor, MakePanel<CCorridorPropPanel>, 10199, wxTRANSLATE("Corridor Properties"), wxTRANSLATE("Corridor Tool Properties"), true, true, true, true, true},
    {ItemType::ClosedArea, MakePanel<CRoomPropPanel>, 14099, wxTRANSLATE("Closed Area Properties"), wxTRANSLATE("Closed Area Tool Properties"), true, true, true, true, false},
    {ItemType::Pool, MakePanel<CPoolPropPanel>, 12899, wxTRANSLATE("Pool Properties"), wxTRANSLATE("Pool Tool Properties"), true, true, true, true, false},
    {ItemType::Structure, MakePanel<CStructurePropPanel>, 14999, wxTRANSLATE("Structure Properties"), wxTRANSLATE("Structure Tool Properties"), true, true, true, true, false},
    {ItemType::Wall, MakePanel<CWallPropPanel>, 15599, wxTRANSLATE("Wall Properties"), wxTRANSLATE("Wall Tool Properties"), true, true, true, true, true},
    {ItemType::Stairs, MakePanel<CStairPropPanel>, 14599, wxTRANSLATE("Stair Properties"), wxTRANSLATE("Stair Tool Properties"), true, true, true, true, false},
    {ItemType::DoorWindow, MakePanel<CDoorWinPropPanel>, 10399, wxTRANSLATE("Opening Properties"), wxTRANSLATE("Opening Tool Properties"), true, true, true, true, false},
    {ItemType::Zone, MakePanel<CZonePropPanel>, 16099, wxTRANSLATE("Zone Properties"), wxTRANSLATE("Zone Tool Properties"), true, true, true, true, false},
    {ItemType::Path, MakePanel<CPathPropPanel>, 12399, wxTRANSLATE("Path Properties"), wxTRANSLATE("Path Tool Properties"), true, true, true, true, true},
    {ItemType::Stream, MakePanel<CStreamPropPanel>, 14799, wxTRANSLATE("Stream Properties"), wxTRANSLATE("Stream Tool Properties"), true, true, true, true, true},
    {ItemType::Plot, MakePanel<CPlotPropPanel>, 12599, wxTRANSLATE("Plot Properties"), wxTRANSLATE("Plot Tool Properties"), true, true, true, true, false},
    {ItemType::Building, MakePanel<CBuildingPropPanel>, 9499, wxTRANSLATE("Building Properties"), wxTRANSLATE("Building Tool Properties"), true, true, true, true, false},
    {ItemType::CityWall, MakePanel<CCityWallPropPanel>, 9999, wxTRANSLATE("City Wall Properties"), wxTRANSLATE("City Wall Tool Properties"), true, true, true, true, true},
    {ItemType::WallTower, MakePanel<CWallTowerPropPanel>, 15799, wxTRANSLATE("Wall Tower Properties"), wxTRANSLATE("Wall Tower Tool Properties"), true, true, true, true, false},
    {ItemType::Bridge, MakePanel<CBridgePropPanel>, 9299, wxTRANSLATE("Bridge Properties"), wxTRANSLATE("Bridge Tool Properties"), true, true, true, true, true},
};

}  // namespace

// Enters each row of kPanels in the item registry as the propertyPanel of its type, unless the
// type already has a panel factory.
void RegisterPropertyPanels()
{
    // Counts places from 1. Label, Canvas and Feature get 1 to 3, Shape skips to 5, Link gets 6,
    // and the last row, Bridge, gets 34.
    int order = 0;
    for (const PanelRow& row : kPanels) {
        // Counted before the check for a known panel, so a row passed over still uses up its place
        // and the later ones do not move.
        ++order;
        // The name-only panel takes the fourth place.
        if (order == 4)
            ++order;
        // Null when the type has no UI factories yet; the row is then entered like any other.
        std::shared_ptr<const CItemTypeUiFactories> known = CItemRegistry::Instance().GetUiFactories(row.type);
        // An existing factory wins whole: its caption, id, order and flags stay as well.
        if (known && known->propertyPanel.make)
            continue;
        // The row is captured by reference, which holds because kPanels lives as long as the
        // program; order changes with each turn and is copied. Only propertyPanel is written, so
        // the type's other factories are left as they are passed in.
        UpdateUiFactories(row.type, [&row, order](CItemTypeUiFactories& f) {
            CPropertyPanelInfo& info = f.propertyPanel;
            info.make = row.make;
            info.order = order;
            info.windowId = row.id;
            info.caption = row.caption;
            info.toolCaption = row.toolCaption;
            // PanelRow has no column for this: a further type that needs 1 must be named here.
            info.proportion = row.type == ItemType::Feature ? 1 : 0;
            info.passesToolMode = row.passesToolMode;
            // The short flag names of the row get their full meaning in these four assignments.
            info.collapses = row.c;
            info.takesIconSize = row.s;
            info.takesAppColor = row.a;
            info.resets = row.r;
        });
    }
}
