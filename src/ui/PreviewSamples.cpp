// The item preview's samples: what the preview of each type draws. The
// canvas draws the map background with the record (no item); the landmass
// and the areas (regions, boundaries, water) are a rectangle whose top edge
// lies at a quarter of the height and whose other sides lie outside the
// preview, the landmass drawn through a temporary bitmap when its opacity is
// below 100; roads, railroads, travel routes, rivers, streams and corridors
// are a line across the middle, from beyond the left edge to beyond the
// right, as wide as the record makes them (a corridor, a walled area and a
// pool drawn smaller, with the zoom, as their width or walls outgrow the
// preview, so that the walls stay in sight); a label is the text "ABC" in the middle of the
// preview, a feature the record's picture there, both drawn smaller (and
// labelled with the zoom) when they would not fit; a link is its marker; a
// bridge is a straight deck across the middle, drawn smaller (with the
// zoom) as its width outgrows half the preview's height; an opening and
// a wall tower sit on a piece of wall across the middle; a light source is
// a light filling the preview, a windrose a rose high in it whose lines
// reach past its edges. The buildings' sample also gives the map style
// preview's city its buildings.
#include "items/building/BuildingItem.h"
#include "items/citywall/CityWallProperties.h"
#include "items/feature/FeatureItem.h"
#include "items/label/LabelItem.h"
#include "items/landmass/LandmassItem.h"
#include "items/opening/DoorWinItem.h"
#include "items/wall/WallItem.h"
#include "items/walltower/WallTowerItem.h"
#include "render/gdiplus/GdiPlus.h"
#include "ui/ItemPreviewStatic.h"
#include "ui/ItemTypeUiFactories.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

using namespace Gdiplus;

namespace {

// The area samples' rectangle: its top edge at a quarter of the height, the
// other sides beyond the preview; closed as the item's path, open as its
// base path.
void SetAreaPaths(CItem& item, int w, int h)
{
    const PointF corners[] = {PointF(-20, REAL(h / 4)), PointF(REAL(w + 20), REAL(h / 4)),
                              PointF(REAL(w + 20), REAL(h + 20)), PointF(-20, REAL(h + 20))};
    GraphicsPath path(FillModeAlternate), base(FillModeAlternate);
    path.AddLines(corners, 4);
    path.CloseFigure();
    base.AddLines(corners, 4);
    item.ReplacePaths(&path, &base);
}

void BuildLandmass(CItem& item, int w, int h, CPictureLibrary* library)
{
    SetAreaPaths(item, w, h);
    if (auto* landmass = dynamic_cast<CLandmassItem*>(&item))
        landmass->SetPictureLibraries(nullptr, library);
}

// A region, a boundary or a body of water: the landmass's rectangle, its
// textures from the library.
void BuildArea(CItem& item, int w, int h, CPictureLibrary* library)
{
    SetAreaPaths(item, w, h);
    item.SetTextureSource(library);
}

// A rectangular building across the middle of the preview, its roof
// drawn from its own record.
void BuildBuilding(CItem& item, int w, int h, CPictureLibrary* library)
{
    item.GetPath()->AddRectangle(Gdiplus::RectF(REAL(w * 0.2), REAL(h * 0.25), REAL(w * 0.6), REAL(h * 0.5)));
    item.SetTextureSource(library);
}

// The buildings of the map style preview's city: four rectangles, a
// hexagon, the two wings of a corner block and a round tower, textured
// from the library. A building's roof lines are built on the points of its
// outline, so each outline holds its corners alone, closed.
std::vector<std::unique_ptr<CItem>> CitySampleBuildings(CPictureLibrary* library)
{
    struct Footprint {
        int shape;
        std::vector<PointF> corners;  // none: the round tower
    };
    const Footprint footprints[] = {
        {CBuildingItem::kRectangle, {{53.5f, 47}, {83.5f, 47}, {83.5f, 75}, {53.5f, 75}}},
        {CBuildingItem::kRectangle, {{50.5f, 88}, {90.5f, 88}, {90.5f, 121}, {50.5f, 121}}},
        {CBuildingItem::kRectangle, {{121.8f, 177.8f}, {139.8f, 177.8f}, {139.8f, 212.8f}, {121.8f, 212.8f}}},
        {CBuildingItem::kRectangle,
         {{147.0428f, 162.4951f}, {217.1276f, 162.4951f}, {217.1276f, 193.1573f}, {147.0428f, 193.1573f}}},
        {CBuildingItem::kPolygon,
         {{180.074f, 99.75f}, {145, 120}, {109.926f, 99.75f}, {109.926f, 59.25f}, {145, 39}, {180.074f, 59.25f}}},
        {CBuildingItem::kMiterIntersect,
         {{50.1563f, 149.3042f}, {85.3544f, 149.5515f}, {85.2696f, 161.5513f}, {62.0701f, 161.3873f}}},
        {CBuildingItem::kMiterIntersect,
         {{62.1063f, 162.2798f}, {61.9425f, 185.4793f}, {49.9432f, 185.3946f}, {50.1927f, 150.1967f}}},
        {CBuildingItem::kEllipse, {}},
    };
    GraphicsPath base(FillModeAlternate);
    base.AddLine(PointF(62.1063f, 162.2798f), PointF(61.9425f, 185.4793f));
    std::vector<std::unique_ptr<CItem>> buildings;
    for (const Footprint& footprint : footprints) {
        GraphicsPath outline(FillModeAlternate);
        if (footprint.corners.empty()) {
            outline.AddEllipse(53.4001f, 193.4001f, 33.1998f, 33.1998f);
        } else {
            outline.AddLines(footprint.corners.data(), int(footprint.corners.size()));
            outline.CloseFigure();
        }
        auto building = std::make_unique<CBuildingItem>();
        building->ReplacePaths(&outline, &base);
        building->SetTextureSource(library);
        building->SetShapeType(footprint.shape);
        buildings.push_back(std::move(building));
    }
    return buildings;
}

int LayerOpacity(const CItemProperties& record)
{
    return record.GetLayerOpacity();
}

void BuildPreviewLine(CItem& item, int w, int h, CPictureLibrary*)
{
    GraphicsPath path(FillModeAlternate), base(FillModeAlternate);
    path.AddLine(-10.0f, REAL(h / 2), REAL(w + 10), REAL(h / 2));
    base.AddLine(-10.0f, REAL(h / 2), REAL(w + 10), REAL(h / 2));
    item.ReplacePaths(&path, &base);
}

// A river, a stream or a corridor: the line, its textures from the
// library.
void BuildTexturedLine(CItem& item, int w, int h, CPictureLibrary* library)
{
    BuildPreviewLine(item, w, h, library);
    item.SetTextureSource(library);
}

// The record's Size (a stream's start size): what the scale rules of
// lines, walls and towers read.
double RecordSize(const CItemProperties& record)
{
    const std::optional<CRecordSizes> sizes = record.Sizes();
    return sizes ? sizes->size : 0.0;
}

// The Size of the wall record of a walled area, a pool or a corridor:
// what their scale rule reads against the height.
double WallRecordSize(const CItemProperties& record)
{
    const std::optional<CWallBandProp> walls = record.Look().walls;
    return walls ? walls->GetSize() : 0.0;
}

// A path of two branches: the line across the middle and one from its
// middle down and to the right beyond the bottom edge; its textures from the
// library.
void BuildTwoBranchPath(CItem& item, int w, int h, CPictureLibrary* library)
{
    GraphicsPath path(FillModeAlternate), base(FillModeAlternate);
    for (GraphicsPath* figures : {&path, &base}) {
        figures->AddLine(-10.0f, REAL(h / 2), REAL(w + 10), REAL(h / 2));
        figures->StartFigure();
        figures->AddLine(REAL(w / 2), REAL(h / 2), REAL(w * 3 / 4), REAL(h + 10));
    }
    item.ReplacePaths(&path, &base);
    item.SetTextureSource(library);
}

// Each of the sample's branches takes the record's Size, shown or not.
template <size_t Branches>
void PrepareSizedBranches(CItem& item, CItemProperties& record, int, int, double&, CPictureLibrary*)
{
    if (const std::optional<CRecordSizes> sizes = record.Sizes())
        item.SetBranchSizes(std::vector<int>(Branches, sizes->size));
}

// A bridge straight across the middle of the preview, its ends a tenth of
// the width inside either side; its textures from the library.
void BuildStraightBridge(CItem& item, int w, int h, CPictureLibrary* library)
{
    const PointF points[] = {PointF(REAL(w * 0.1), REAL(h * 0.5)), PointF(REAL(w * 0.9), REAL(h * 0.5))};
    GraphicsPath path(FillModeAlternate), base(FillModeAlternate);
    path.AddLines(points, 2);
    base.AddLines(points, 2);
    item.ReplacePaths(&path, &base);
    item.SetTextureSource(library);
}

// The one branch of a river or a stream takes the record's widths at its
// two ends.
void PrepareWidening(CItem& item, CItemProperties& record, int, int, double&, CPictureLibrary*)
{
    const std::optional<CRecordSizes> sizes = record.Sizes();
    if (!sizes || !sizes->endSize)
        return;
    item.SetBranchSizes({sizes->size});
    item.SetBranchEndSizes({*sizes->endSize});
}

void BuildLabel(CItem& item, int, int, CPictureLibrary*)
{
    if (auto* label = dynamic_cast<CLabelItem*>(&item))
        label->SetText(L"ABC");
}

void BuildFeature(CItem& item, int, int, CPictureLibrary* library)
{
    if (auto* feature = dynamic_cast<CFeatureItem*>(&item)) {
        feature->SetPictureLibrary(library);
        feature->SetType(CFeatureItem::FEATURE_SINGLE);
    }
}

// A link's marker, high in the preview.
void BuildLink(CItem& item, int w, int h, CPictureLibrary*)
{
    item.MoveCenterTo(PointF(REAL(w / 2), REAL(h / 4)), false);
}


// An opening set into a piece of wall across the middle of the preview, at
// its centre: a wall of Size 20 with an outline of 2, its strokes the
// default shadows.
void PlaceOpening(CItem& item, CItemProperties& record, int w, int h, double, CPictureLibrary* library)
{
    auto* opening = dynamic_cast<CDoorWinItem*>(&item);
    if (!opening || !item.GetPath())
        return;
    opening->ApplyProperties(&record);
    CWallBandProp wall;
    wall.SetSize(20);
    COutlineProp outline = wall.GetOutline();
    outline.SetSize(2);
    wall.SetOutline(outline);
    opening->ApplyHostProperties(wall, CShadowProp(), CShadowProp());
    GraphicsPath host(FillModeAlternate), placed(FillModeAlternate);
    host.AddLine(0.0f, REAL(h / 2), REAL(w), REAL(h / 2));
    opening->PlaceOnHostPath(&placed, &host, PointF(REAL(w / 2), REAL(h / 2)), 20.0);
    // The records taken may have given the item a new path.
    if (GraphicsPath* path = item.GetPath())
        path->AddPath(&placed, false);
    opening->SetTextureSource(library);
}

// A tower on a piece of city wall across the middle of the preview (Size
// 50, both edges 10), the wall and the anchor scaled with the zoom, as the
// tower's own outline is not.
void PlaceTower(CItem& item, CItemProperties& record, int w, int h, double scale, CPictureLibrary* library)
{
    auto* tower = dynamic_cast<CWallTowerItem*>(&item);
    if (!tower || !item.GetPath())
        return;
    tower->ApplyProperties(&record);
    CCityWallProperties wall;
    wall.SetSize(50);
    CWallEdgeProp inner = wall.GetInnerEdge(), outer = wall.GetOuterEdge();
    inner.SetSize(10);
    outer.SetSize(10);
    wall.SetInnerEdge(inner);
    wall.SetOuterEdge(outer);
    tower->ApplyHostProperties(wall);
    GraphicsPath host(FillModeAlternate), placed(FillModeAlternate);
    host.AddLine(0.0f, REAL(h * scale / 2), REAL(w * scale), REAL(h * scale / 2));
    tower->PlaceOnHostPath(&placed, &host, PointF(REAL(w * scale / 2), REAL(h * scale / 2)));
    if (GraphicsPath* path = item.GetPath())
        path->AddPath(&placed, false);
    tower->SetTextureSource(library);
}


// A light as large as the preview, in its middle.
void BuildLight(CItem& item, int w, int h, CPictureLibrary*)
{
    const REAL d = REAL(std::min(w, h));
    for (GraphicsPath* path : {item.GetPath(), item.GetBasePath()})
        if (path)
            path->AddEllipse(0.0f, 0.0f, d, d);
    item.MoveCenterTo(PointF(REAL(w / 2), REAL(h / 2)), true);
}


// A windrose high in the preview.
void BuildWindrose(CItem& item, int w, int h, CPictureLibrary*)
{
    item.CItem::BeginStroke(PointF(REAL(w / 2), REAL(h / 4)));
}

void BuildNothing(CItem&, int, int, CPictureLibrary*) {}

}  // namespace

void RegisterPreviewSamples()
{
    const std::pair<ItemType, CPreviewSample> table[] = {
        {ItemType::Canvas, CPreviewSample{}},
        {ItemType::Landmass, CPreviewSample{.build = BuildLandmass, .opacity = LayerOpacity}},
        {ItemType::River, CPreviewSample{.build = BuildTexturedLine, .prepare = PrepareWidening}},
        {ItemType::Road, CPreviewSample{.build = BuildPreviewLine,
                                        .prepare = PrepareSizedBranches<1>,
                                        .scaleValue = RecordSize}},
        {ItemType::Stream, CPreviewSample{.build = BuildTexturedLine, .prepare = PrepareWidening, .scaleValue = RecordSize}},
        {ItemType::Label, CPreviewSample{.build = BuildLabel}},
        {ItemType::Feature, CPreviewSample{.build = BuildFeature}},
        {ItemType::Link, CPreviewSample{.build = BuildLink}},
        {ItemType::Wall, CPreviewSample{.build = BuildPreviewLine, .prepare = PrepareSizedBranches<1>, .scaleValue = RecordSize}},
        {ItemType::DoorWindow, CPreviewSample{.build = BuildNothing, .place = PlaceOpening, .placedOnMap = true}},
        {ItemType::WallTower, CPreviewSample{.build = BuildNothing, .place = PlaceTower, .scaleValue = RecordSize,
                                             .keepPathScale = true}},
        {ItemType::LightSource, CPreviewSample{.build = BuildLight}},
        {ItemType::Windrose, CPreviewSample{.build = BuildWindrose}},
        {ItemType::Building, CPreviewSample{.build = BuildBuilding, .citySample = CitySampleBuildings}},
        {ItemType::Path, CPreviewSample{.build = BuildTwoBranchPath,
                                        .prepare = PrepareSizedBranches<2>,
                                        .scaleValue = RecordSize}},
        // The corridor's own width is its one branch's, read against the
        // preview's width; its walls against the height.
        {ItemType::Corridor, CPreviewSample{.build = BuildTexturedLine,
                                            .prepare = PrepareSizedBranches<1>,
                                            .scaleValue = WallRecordSize,
                                            .widthScaleValue = RecordSize}},
        {ItemType::ClosedArea, CPreviewSample{.build = BuildArea, .scaleValue = WallRecordSize}},
        {ItemType::Pool, CPreviewSample{.build = BuildArea, .scaleValue = WallRecordSize}},
        {ItemType::Bridge, CPreviewSample{.build = BuildStraightBridge,
                                          .prepare = PrepareSizedBranches<1>,
                                          .scaleValue = RecordSize}},
    };
    const auto take = [](ItemType type, const CPreviewSample& sample) {
        std::shared_ptr<const CItemTypeUiFactories> known = CItemRegistry::Instance().GetUiFactories(type);
        if (known && known->previewSample)
            return;
        auto shared = std::make_shared<const CPreviewSample>(sample);
        UpdateUiFactories(type, [&shared](CItemTypeUiFactories& f) { f.previewSample = shared; });
    };
    for (const auto& [type, sample] : table)
        take(type, sample);
    // Every other drawn type of a drawing tool: an area or a line of its
    // record.
    const CPreviewSample area{.build = BuildArea};
    const CPreviewSample line{.build = BuildPreviewLine};
    for (const ItemTypeRow& row : GetItemTypeRows())
        if (row.drawn && row.workingItem && row.geometry != GEOMETRY_POINT)
            take(row.type, row.geometry == GEOMETRY_CLOSED ? area : line);
}
