// The item preview's samples: what the preview of each type draws. The
// canvas draws the map background with the record (no item); the landmass
// is a rectangle whose top edge lies at a quarter of the height and whose
// other sides lie outside the preview, drawn through a temporary bitmap
// when its opacity is below 100; roads, railroads and travel routes are a
// line across the middle, from beyond the left edge to beyond the right,
// the road as wide as its Size.
#include "items/landmass/LandmassItem.h"
#include "items/landmass/LandmassProperties.h"
#include "items/road/RoadProperties.h"
#include "render/gdiplus/GdiPlus.h"
#include "ui/ItemPreviewStatic.h"
#include "ui/ItemTypeUiFactories.h"

using namespace Gdiplus;

namespace {

// The corners R of the area samples.
void AddAreaCorners(GraphicsPath& path, int w, int h)
{
    const PointF corners[] = {PointF(-20, REAL(h / 4)), PointF(REAL(w + 20), REAL(h / 4)),
                              PointF(REAL(w + 20), REAL(h + 20)), PointF(-20, REAL(h + 20))};
    path.AddLines(corners, 4);
}

void BuildLandmass(CItem& item, int w, int h, CPictureLibrary* library)
{
    GraphicsPath path(FillModeAlternate), base(FillModeAlternate);
    AddAreaCorners(path, w, h);
    path.CloseFigure();
    AddAreaCorners(base, w, h);
    item.ReplacePaths(&path, &base);
    if (auto* landmass = dynamic_cast<CLandmassItem*>(&item))
        landmass->SetPictureLibraries(nullptr, library);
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

// The road's one branch takes the record's Size, shown or not.
void PrepareRoad(CItem& item, CItemProperties& record, int, int, double&)
{
    if (const auto* road = dynamic_cast<const CRoadProperties*>(&record))
        item.SetBranchSizes({road->GetSize()});
}

double RoadSize(const CItemProperties& record)
{
    const auto* road = dynamic_cast<const CRoadProperties*>(&record);
    return road ? road->GetSize() : 0.0;
}

}  // namespace

void RegisterPreviewSamples()
{
    auto canvas = std::make_shared<CPreviewSample>();
    auto landmass = std::make_shared<CPreviewSample>();
    landmass->build = BuildLandmass;
    landmass->opacity = LandmassOpacity;
    auto line = std::make_shared<CPreviewSample>();
    line->build = BuildPreviewLine;
    auto road = std::make_shared<CPreviewSample>();
    road->build = BuildPreviewLine;
    road->prepare = PrepareRoad;
    road->scaleValue = RoadSize;
    const std::pair<ItemType, std::shared_ptr<const CPreviewSample>> samples[] = {
        {ItemType::Canvas, canvas},     {ItemType::Landmass, landmass}, {ItemType::Road, road},
        {ItemType::Railroad, line},     {ItemType::TravelRoute, line},
    };
    for (const auto& row : samples) {
        std::shared_ptr<const CItemTypeUiFactories> known = CItemRegistry::Instance().GetUiFactories(row.first);
        if (known && known->previewSample)
            continue;
        UpdateUiFactories(row.first, [&row](CItemTypeUiFactories& f) { f.previewSample = row.second; });
    }
}
