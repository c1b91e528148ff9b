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
// bridge is two straight segments meeting above the middle; an opening and
// a wall tower sit on a piece of wall across the middle; a light source is
// a light filling the preview, a windrose a rose high in it whose lines
// reach past its edges.
#include "items/bridge/BridgeProperties.h"
#include "items/building/BuildingItem.h"
#include "items/citywall/CityWallProperties.h"
#include "items/closedarea/RoomProperties.h"
#include "items/corridor/CorridorProperties.h"
#include "items/feature/FeatureItem.h"
#include "items/label/LabelItem.h"
#include "items/path/PathProperties.h"
#include "items/pool/PoolProperties.h"
#include "items/landmass/LandmassItem.h"
#include "items/landmass/LandmassProperties.h"
#include "items/light/LightSourceProperties.h"
#include "items/opening/DoorWinItem.h"
#include "items/river/RiverItem.h"
#include "items/river/StreamItem.h"
#include "items/road/RoadProperties.h"
#include "items/shape/WindroseProperties.h"
#include "items/wall/WallItem.h"
#include "items/walltower/WallTowerItem.h"
#include "render/Picture.h"
#include "render/PictureLibrary.h"
#include "render/gdiplus/GdiPlus.h"
#include "ui/ItemPreviewStatic.h"
#include "ui/ItemTypeUiFactories.h"

#include <algorithm>
#include <cmath>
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

int LandmassOpacity(const CItemProperties& record)
{
    const auto* landmass = dynamic_cast<const CLandmassProperties*>(&record);
    return landmass ? landmass->GetOpacity() : 100;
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

// The Size of the wall record of a walled area, a pool or a corridor:
// what their scale rule reads against the height.
template <class Record>
double WallRecordSize(const CItemProperties& record)
{
    const auto* values = dynamic_cast<const Record*>(&record);
    return values ? values->GetWalls().GetSize() : 0.0;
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
template <class Record, size_t Branches>
void PrepareSizedBranches(CItem& item, CItemProperties& record, int, int, double&, CPictureLibrary*)
{
    if (const auto* values = dynamic_cast<const Record*>(&record))
        item.SetBranchSizes(std::vector<int>(Branches, int(values->GetSize())));
}

template <class Record>
double RecordSize(const CItemProperties& record)
{
    const auto* values = dynamic_cast<const Record*>(&record);
    return values ? values->GetSize() : 0.0;
}

// A bridge of two straight segments inside the preview, up from the lower
// left to the middle and down to the lower right; its textures from the
// library.
void BuildTwoSegmentBridge(CItem& item, int w, int h, CPictureLibrary* library)
{
    const PointF points[] = {PointF(REAL(w * 0.1), REAL(h * 0.65)), PointF(REAL(w * 0.5), REAL(h * 0.35)),
                             PointF(REAL(w * 0.9), REAL(h * 0.65))};
    GraphicsPath path(FillModeAlternate), base(FillModeAlternate);
    path.AddLines(points, 3);
    base.AddLines(points, 3);
    item.ReplacePaths(&path, &base);
    item.SetTextureSource(library);
}

// The river's one branch takes the record's widths at its two ends.
void PrepareRiver(CItem& item, CItemProperties& record, int, int, double&, CPictureLibrary*)
{
    if (const auto* values = dynamic_cast<const CRiverProperties*>(&record)) {
        item.SetBranchSizes({values->GetSize()});
        item.SetBranchEndSizes({values->GetEndSize()});
    }
}

// The stream's one branch likewise.
void PrepareStream(CItem& item, CItemProperties& record, int, int, double&, CPictureLibrary*)
{
    if (const auto* values = dynamic_cast<const CStreamProperties*>(&record)) {
        item.SetBranchSizes({values->GetStartSize()});
        item.SetBranchEndSizes({values->GetEndSize()});
    }
}

double StreamSize(const CItemProperties& record)
{
    const auto* stream = dynamic_cast<const CStreamProperties*>(&record);
    return stream ? stream->GetStartSize() : 0.0;
}

// The zoom at which a sample of width x height takes no more than share of
// the w x h preview: 1 when it fits as it is, never below 0.1.
double FittingZoom(double width, double height, int w, int h, double share)
{
    const double over = std::max(width / (share * w), height / (share * h));
    if (!(over > 1) || !std::isfinite(over))
        return 1.0;
    return std::max(1 / over, 0.1);
}

void BuildLabel(CItem& item, int, int, CPictureLibrary*)
{
    if (auto* label = dynamic_cast<CLabelItem*>(&item))
        label->SetText(L"ABC");
}

// A label whose font is taller than the preview is drawn at 1 / 1.75 for
// each time the height goes into it; its text stands in the middle of the
// preview, however it is aligned.
void PrepareLabel(CItem& item, CItemProperties& record, int w, int h, double& zoom, CPictureLibrary*)
{
    auto* label = dynamic_cast<CLabelItem*>(&item);
    const auto* values = dynamic_cast<const CLabelProperties*>(&record);
    if (!label || !values)
        return;
    const int size = int(std::trunc(std::clamp(values->Font.GetSize(), 0.0, 1e6)));
    if (size > h)
        zoom = std::max(std::pow(1.75, -double(size / h)), 0.1);
    label->ApplyProperties(&record);
    label->SetAnchorPoint(PointF(0, 0));
    const RectF text = label->GetBounds(false);
    label->SetAnchorPoint(PointF(REAL(w / (2 * zoom) - (text.X + text.Width / 2)),
                                 REAL(h / (2 * zoom) - (text.Y + text.Height / 2))));
}

void BuildFeature(CItem& item, int, int, CPictureLibrary* library)
{
    if (auto* feature = dynamic_cast<CFeatureItem*>(&item)) {
        feature->SetPictureLibrary(library);
        feature->SetType(CFeatureItem::FEATURE_SINGLE);
    }
}

// The record's picture at its scale in the middle of the preview, drawn
// smaller when it takes more than nine tenths of it.
void PrepareFeature(CItem& item, CItemProperties& record, int w, int h, double& zoom, CPictureLibrary* library)
{
    auto* feature = dynamic_cast<CFeatureItem*>(&item);
    const auto* values = dynamic_cast<const CFeatureProperties*>(&record);
    if (!feature || !values)
        return;
    const CFeatureImageRef ref = values->GetPicture();
    CPicture* picture = nullptr;
    SizeF natural(CFeatureItem::kMissingBoxSize, CFeatureItem::kMissingBoxSize);
    if (library && !ref.Image.empty() && library->Lookup(ref.Image, ref.Category, ref.Set, picture) && picture &&
        picture->GetWidth() > 0 && picture->GetHeight() > 0)
        natural = SizeF(REAL(picture->GetWidth()), REAL(picture->GetHeight()));
    feature->SetImageSize(natural);
    feature->ApplyProperties(&record);
    const RectF box = feature->GetBounds(false);
    zoom = FittingZoom(box.Width, box.Height, w, h, 0.9);
    feature->MoveCenterTo(PointF(REAL(w / (2 * zoom)), REAL(h / (2 * zoom))), true);
}

// A link's marker, high in the preview.
void BuildLink(CItem& item, int w, int h, CPictureLibrary*)
{
    item.MoveCenterTo(PointF(REAL(w / 2), REAL(h / 4)), false);
}

// The wall's one branch takes the record's Size.
void PrepareWall(CItem& item, CItemProperties& record, int, int, double&, CPictureLibrary*)
{
    auto* wall = dynamic_cast<CWallItem*>(&item);
    const auto* values = dynamic_cast<const CWallProperties*>(&record);
    if (wall && values)
        wall->SetFirstBranchWidth(values->GetSize());
}

double WallSize(const CItemProperties& record)
{
    const auto* wall = dynamic_cast<const CWallProperties*>(&record);
    return wall ? wall->GetSize() : 0.0;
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
    CWallProperties wall;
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

double TowerSize(const CItemProperties& record)
{
    const auto* tower = dynamic_cast<const CWallTowerProperties*>(&record);
    return tower ? tower->GetSize() : 0.0;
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

void PrepareLight(CItem&, CItemProperties& record, int w, int h, double&, CPictureLibrary*)
{
    if (auto* light = dynamic_cast<CLightSourceProperties*>(&record))
        light->SetRadius(std::min(w, h));
}

// A windrose high in the preview.
void BuildWindrose(CItem& item, int w, int h, CPictureLibrary*)
{
    item.CItem::BeginStroke(PointF(REAL(w / 2), REAL(h / 4)));
}

// Its lines reach past the preview's edges (the custom reach), its inner
// circle no wider than half the height.
void PrepareWindrose(CItem&, CItemProperties& record, int w, int h, double&, CPictureLibrary*)
{
    auto* rose = dynamic_cast<CWindroseProperties*>(&record);
    if (!rose)
        return;
    rose->SetLineReach(2);
    rose->SetCustomLineLength(2.0 * std::max(w, h));
    if (rose->GetInnerCircle() > 0.5 * h)
        rose->SetInnerCircle(0.5 * h);
}

void BuildNothing(CItem&, int, int, CPictureLibrary*) {}

}  // namespace

void RegisterPreviewSamples()
{
    const std::pair<ItemType, CPreviewSample> table[] = {
        {ItemType::Canvas, CPreviewSample{}},
        {ItemType::Landmass, CPreviewSample{.build = BuildLandmass, .opacity = LandmassOpacity}},
        {ItemType::River, CPreviewSample{.build = BuildTexturedLine, .prepare = PrepareRiver}},
        {ItemType::Road, CPreviewSample{.build = BuildPreviewLine,
                                        .prepare = PrepareSizedBranches<CRoadProperties, 1>,
                                        .scaleValue = RecordSize<CRoadProperties>}},
        {ItemType::Stream, CPreviewSample{.build = BuildTexturedLine, .prepare = PrepareStream, .scaleValue = StreamSize}},
        {ItemType::Label, CPreviewSample{.build = BuildLabel, .prepare = PrepareLabel}},
        {ItemType::Feature, CPreviewSample{.build = BuildFeature, .prepare = PrepareFeature}},
        {ItemType::Link, CPreviewSample{.build = BuildLink}},
        {ItemType::Wall, CPreviewSample{.build = BuildPreviewLine, .prepare = PrepareWall, .scaleValue = WallSize}},
        {ItemType::DoorWindow, CPreviewSample{.build = BuildNothing, .place = PlaceOpening, .placedOnMap = true}},
        {ItemType::WallTower, CPreviewSample{.build = BuildNothing, .place = PlaceTower, .scaleValue = TowerSize,
                                             .keepPathScale = true}},
        {ItemType::LightSource, CPreviewSample{.build = BuildLight, .prepare = PrepareLight}},
        {ItemType::Windrose, CPreviewSample{.build = BuildWindrose, .prepare = PrepareWindrose}},
        {ItemType::Building, CPreviewSample{.build = BuildBuilding}},
        {ItemType::Path, CPreviewSample{.build = BuildTwoBranchPath,
                                        .prepare = PrepareSizedBranches<CPathProperties, 2>,
                                        .scaleValue = RecordSize<CPathProperties>}},
        // The corridor's own width is its one branch's, read against the
        // preview's width; its walls against the height.
        {ItemType::Corridor, CPreviewSample{.build = BuildTexturedLine,
                                            .prepare = PrepareSizedBranches<CCorridorProperties, 1>,
                                            .scaleValue = WallRecordSize<CCorridorProperties>,
                                            .widthScaleValue = RecordSize<CCorridorProperties>}},
        {ItemType::ClosedArea, CPreviewSample{.build = BuildArea, .scaleValue = WallRecordSize<CRoomProperties>}},
        {ItemType::Pool, CPreviewSample{.build = BuildArea, .scaleValue = WallRecordSize<CPoolProperties>}},
        {ItemType::Bridge, CPreviewSample{.build = BuildTwoSegmentBridge,
                                          .prepare = PrepareSizedBranches<CBridgeProperties, 1>,
                                          .scaleValue = RecordSize<CBridgeProperties>}},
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
