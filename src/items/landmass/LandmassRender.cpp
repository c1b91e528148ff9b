// The map rendering of a landmass's children for export and printing:
// every child drawn afresh at the output zoom, layer by layer in the fixed
// stacking order, the layers of the export's mask only; the landmass keeps
// its regions, water, rivers and the dungeon items inside its coast, rivers
// off the water, and light sources to the area they light. The SVG walk
// writes the same order unclipped. Also the lit area of a light source
// (shared with the composite) and the automatic name labels.
#include "items/landmass/LandmassItem.h"

#include "io/SVGWriter.h"
#include "items/landmass/LandmassClip.h"
#include "render/PathClipper.h"

#include <cmath>
#include <functional>

using Gdiplus::GraphicsPath;
using Gdiplus::PointF;
using Gdiplus::RectF;
using landmass_clip::PathPtr;

namespace {

// Merge modes (polygon fill rules) of the blockers.
constexpr int kMergeEvenOdd = 0;
constexpr int kMergePositive = 2;
// The water's outline is offset by half of this before it leaves the river
// clip.
constexpr int kWaterMarginTimesTwo = 3;

PathPtr ScaledCopy(const GraphicsPath* path, double zoom)
{
    PathPtr copy = landmass_clip::Copy(path);
    Gdiplus::Matrix m;
    m.Scale(static_cast<float>(zoom), static_cast<float>(zoom));
    copy->Transform(&m);
    return copy;
}

RectF Scaled(const RectF& r, double zoom)
{
    const float z = static_cast<float>(zoom);
    return RectF(r.X * z, r.Y * z, r.Width * z, r.Height * z);
}

// The area of a water body grown by 0.75 units, at zoom.
PathPtr WaterMargin(const GraphicsPath* path, double zoom)
{
    // Offsets come in whole units (half of them applied): work at twice
    // the size.
    PathPtr grown = ScaledCopy(path, 2.0 * zoom);
    CUtilities::OffsetPath(grown.get(), kWaterMarginTimesTwo, 1, 0, 2.0, 0.25);
    Gdiplus::Matrix half;
    half.Scale(0.5f, 0.5f);
    grown->Transform(&half);
    return grown;
}

}  // namespace

// --- The lit area of a light source -------------------------------------------

PathPtr CLandmassItem::BuildLitArea(CItem* light, double zoom, bool composite, PathPtr& leafCuts)
{
    const RectF lightBounds = light->GetBounds(false);
    RectF sweep = GetBounds(false);
    RectF::Union(sweep, sweep, lightBounds);
    const PointF centre = light->GetCenter(nullptr);

    GraphicsPath blockers(Gdiplus::FillModeAlternate);
    GraphicsPath gaps(Gdiplus::FillModeAlternate);
    GraphicsPath leaves(Gdiplus::FillModeAlternate);
    leafCuts = landmass_clip::Copy(nullptr);

    struct BlockerType {
        ItemType type;
        int mergeMode;
    };
    static constexpr BlockerType kBlockers[] = {
        {ItemType::Feature, kMergeEvenOdd}, {ItemType::ClosedArea, kMergePositive},
        {ItemType::Corridor, kMergePositive}, {ItemType::Wall, kMergePositive},
        {ItemType::CityWall, kMergePositive}, {ItemType::Building, kMergePositive},
    };
    for (const BlockerType& kind : kBlockers) {
        const std::vector<CItem*>* items = GetChildrenOfType(static_cast<int>(kind.type));
        if (!items)
            continue;
        for (CItem* item : *items) {
            if (!item || !item->BlocksLight() || !RectsMeet(item->GetBounds(false), lightBounds))
                continue;
            const bool holdsCentre = item->ContainsPoint(centre);
            if (composite && kind.type == ItemType::Feature) {
                // The composite's rule by the feature's arrangement: a set
                // of pictures never blocks, a single picture only when the
                // light is not inside it, a path of pictures always.
                const int arrangement = ItemCast<CFeatureItem>(item)->GetType();
                if (arrangement == CFeatureItem::FEATURE_INSTANCE_SET)
                    continue;
                if (arrangement == CFeatureItem::FEATURE_SINGLE && holdsCentre)
                    continue;
            } else if (holdsCentre) {
                continue;
            }
            GraphicsPath outline(Gdiplus::FillModeAlternate);
            item->AppendPathTo(&outline, true);
            MergePathFigures(&outline, kind.mergeMode, false, 1.0);
            blockers.AddPath(&outline, false);
            RectF::Union(sweep, sweep, item->GetBounds(false));
            // The openings of rooms, corridors and walls (their gaps let
            // light through, their leaves block it) come with those items'
            // subsystems; until then the gaps, leaves and cuts stay empty.
        }
    }
    MergePathFigures(&blockers, kMergePositive, false, 1.0);
    PathPtr open = landmass_clip::Combine(&blockers, &gaps, CPathClipper::OperationDifference);
    if (leaves.GetPointCount() > 0)
        open->AddPath(&leaves, false);
    MergePathFigures(open.get(), kMergeEvenOdd, false, 1.0);

    auto lit = std::make_unique<GraphicsPath>(Gdiplus::FillModeAlternate);
    BuildVisibilityPath(ItemCast<CLightSourceItem>(light)->GetLightPosition(),
                        open->GetPointCount() > 0 ? open.get() : nullptr, lit.get(), PointF(sweep.X, sweep.Y),
                        Gdiplus::SizeF(sweep.Width, sweep.Height), zoom);
    if (zoom != 1.0)
        leafCuts = ScaledCopy(leafCuts.get(), zoom);
    return lit;
}

// --- Raster export ------------------------------------------------------------

bool CLandmassItem::RenderChildren(Gdiplus::Graphics* graphics, LayerMask mask, bool childrenOfUnselectedParents,
                                   bool selectedOnly, double zoom)
{
    if (!graphics)
        return false;
    bool drawn = false;
    const Gdiplus::GraphicsState entry = graphics->Save();
    const PathPtr entryClip = landmass_clip::VisibleClip(graphics);
    const PathPtr coast = ScaledCopy(m_path.get(), zoom);
    if (!m_isBase)
        landmass_clip::SetClip(graphics, coast.get());

    auto has = [mask](ExportLayer layer) { return (mask & LayerBit(layer)) != 0; };
    auto only = [mask](ExportLayer layer) { return mask == LayerBit(layer); };
    auto included = [selectedOnly](CItem* child) { return !selectedOnly || child->IsSelected(); };
    auto children = [this](ItemType type) -> std::vector<CItem*>& {
        return *GetChildrenOfType(static_cast<int>(type));
    };
    auto plain = [&](ItemType type, ExportLayer layer, const std::function<void(CItem*)>& after = {}) {
        if (!has(layer))
            return;
        for (CItem* child : children(type)) {
            if (!child || !child->IsShown() || !included(child))
                continue;
            child->Draw(graphics, false, false, zoom);
            drawn = true;
            if (after)
                after(child);
        }
    };
    auto grandchildren = [&](ItemType type, ExportLayer layer) {
        if (only(layer))
            drawn = RenderGrandchildrenOfType(static_cast<int>(type), graphics, zoom) || drawn;
    };
    auto parents = [&](ItemType type, ExportLayer layer) {
        for (CItem* child : children(type)) {
            if (!child || !child->IsShown())
                continue;
            if (has(layer)) {
                if (included(child)) {
                    child->Draw(graphics, false, false, zoom);
                    drawn = true;
                    if (child->GetChildCount() > 0)
                        drawn = child->DrawChildren(graphics, mask, childrenOfUnselectedParents, false, zoom) || drawn;
                } else if (child->HasSelectedChildren()) {
                    drawn = child->DrawChildren(graphics, mask, childrenOfUnselectedParents, true, zoom) || drawn;
                }
            } else if (childrenOfUnselectedParents && child->GetChildCount() > 0) {
                if (included(child))
                    drawn = child->DrawChildren(graphics, mask, true, false, zoom) || drawn;
                else if (child->HasSelectedChildren())
                    drawn = child->DrawChildren(graphics, mask, true, true, zoom) || drawn;
            }
        }
    };

    plain(ItemType::Region, EXPORT_LAYER_REGIONS);
    plain(ItemType::ContourRegion, EXPORT_LAYER_CONTOUR_REGIONS);
    plain(ItemType::Plot, EXPORT_LAYER_PLOTS);
    // Rivers are kept off the water drawn.
    PathPtr riverClip = landmass_clip::RectanglePath(Scaled(GetBounds(false), zoom));
    plain(ItemType::Water, EXPORT_LAYER_WATER, [&](CItem* water) {
        const PathPtr margin = WaterMargin(water->GetPath(), zoom);
        riverClip = landmass_clip::Combine(riverClip.get(), margin.get(), CPathClipper::OperationDifference);
    });
    if (has(EXPORT_LAYER_RIVERS)) {
        if (!m_isBase)
            riverClip = landmass_clip::Combine(riverClip.get(), coast.get(), CPathClipper::OperationIntersection);
        landmass_clip::SetClip(graphics, riverClip.get());
        plain(ItemType::River, EXPORT_LAYER_RIVERS);
        landmass_clip::SetClip(graphics, m_isBase ? entryClip.get() : coast.get());
    }
    plain(ItemType::Zone, EXPORT_LAYER_ZONES);
    grandchildren(ItemType::Zone, EXPORT_LAYER_ZONES);
    plain(ItemType::Stream, EXPORT_LAYER_STREAMS);
    grandchildren(ItemType::Stream, EXPORT_LAYER_STREAMS);
    plain(ItemType::Path, EXPORT_LAYER_PATHS);
    grandchildren(ItemType::Path, EXPORT_LAYER_PATHS);
    parents(ItemType::Cave, EXPORT_LAYER_CAVES);
    parents(ItemType::Corridor, EXPORT_LAYER_CORRIDORS);
    parents(ItemType::ClosedArea, EXPORT_LAYER_CLOSED_AREAS);
    plain(ItemType::Pool, EXPORT_LAYER_POOLS);
    grandchildren(ItemType::Pool, EXPORT_LAYER_POOLS);
    plain(ItemType::Structure, EXPORT_LAYER_STRUCTURES);
    grandchildren(ItemType::Structure, EXPORT_LAYER_STRUCTURES);
    plain(ItemType::Stairs, EXPORT_LAYER_STAIRS);
    grandchildren(ItemType::Stairs, EXPORT_LAYER_STAIRS);

    // From here on nothing is kept inside the coast.
    landmass_clip::SetClip(graphics, entryClip.get());
    parents(ItemType::Wall, EXPORT_LAYER_WALLS);
    grandchildren(ItemType::Wall, EXPORT_LAYER_WALLS);
    plain(ItemType::Road, EXPORT_LAYER_ROADS);
    plain(ItemType::Railroad, EXPORT_LAYER_RAILROADS);
    plain(ItemType::TravelRoute, EXPORT_LAYER_TRAVEL_ROUTES);
    plain(ItemType::Building, EXPORT_LAYER_BUILDINGS);
    parents(ItemType::CityWall, EXPORT_LAYER_CITY_WALLS);
    grandchildren(ItemType::CityWall, EXPORT_LAYER_CITY_WALLS);
    plain(ItemType::Bridge, EXPORT_LAYER_BRIDGES);
    plain(ItemType::Boundary, EXPORT_LAYER_BOUNDARIES);
    plain(ItemType::Shape, EXPORT_LAYER_SHAPES);
    plain(ItemType::Line, EXPORT_LAYER_LINES);
    plain(ItemType::Feature, EXPORT_LAYER_FEATURES);
    grandchildren(ItemType::Feature, EXPORT_LAYER_FEATURES);

    if (has(EXPORT_LAYER_LIGHT_SOURCES)) {
        const GraphicsPath* around = m_isBase ? entryClip.get() : coast.get();
        for (CItem* light : children(ItemType::LightSource)) {
            if (!light || !light->IsShown() || !included(light))
                continue;
            PathPtr cuts;
            const PathPtr lit = BuildLitArea(light, zoom, false, cuts);
            PathPtr area = landmass_clip::Combine(lit.get(), around, CPathClipper::OperationIntersection);
            area = landmass_clip::Combine(area.get(), cuts.get(), CPathClipper::OperationDifference);
            landmass_clip::SetClip(graphics, area.get());
            light->Draw(graphics, false, false, zoom);
            drawn = true;
            landmass_clip::SetClip(graphics, entryClip.get());
        }
    }
    grandchildren(ItemType::LightSource, EXPORT_LAYER_LIGHT_SOURCES);

    plain(ItemType::Label, EXPORT_LAYER_LABELS);
    if (only(EXPORT_LAYER_LABELS)) {
        drawn = RenderGrandchildrenOfType(static_cast<int>(ItemType::Label), graphics, zoom) || drawn;
    } else {
        plain(ItemType::Windrose, EXPORT_LAYER_WINDROSES);
    }
    graphics->Restore(entry);
    return drawn;
}

bool CLandmassItem::RenderGrandchildrenOfType(int type, Gdiplus::Graphics* graphics, double zoom)
{
    bool drawn = false;
    std::vector<CItem*> parents;
    CollectChildParents(parents);
    for (CItem* parent : parents) {
        const std::vector<CItem*>* items = parent ? AsParent(parent)->GetChildrenOfType(type) : nullptr;
        if (!items)
            continue;
        for (CItem* child : *items) {
            if (!child || !child->IsShown())
                continue;
            child->Draw(graphics, false, false, zoom);
            drawn = true;
        }
    }
    return drawn;
}

// --- SVG export -----------------------------------------------------------------

bool CLandmassItem::RenderChildrenSvg(CSVGWriter& svg, LayerMask mask, bool childrenOfUnselectedParents,
                                      bool selectedOnly, double scale)
{
    bool written = false;
    auto has = [mask](ExportLayer layer) { return (mask & LayerBit(layer)) != 0; };
    auto only = [mask](ExportLayer layer) { return mask == LayerBit(layer); };
    auto included = [selectedOnly](CItem* child) { return !selectedOnly || child->IsSelected(); };
    auto children = [this](ItemType type) -> std::vector<CItem*>& {
        return *GetChildrenOfType(static_cast<int>(type));
    };
    auto plain = [&](ItemType type, ExportLayer layer) {
        if (!has(layer))
            return;
        for (CItem* child : children(type)) {
            if (!child || !child->IsShown() || !included(child))
                continue;
            child->WriteSvg(svg, scale);
            written = true;
        }
    };
    auto grandchildren = [&](ItemType type, ExportLayer layer) {
        if (only(layer))
            written = RenderGrandchildrenOfTypeSvg(static_cast<int>(type), svg, scale) || written;
    };
    auto parents = [&](ItemType type, ExportLayer layer) {
        for (CItem* child : children(type)) {
            if (!child || !child->IsShown())
                continue;
            if (has(layer)) {
                if (included(child)) {
                    child->WriteSvg(svg, scale);
                    written = true;
                    if (child->GetChildCount() > 0)
                        written =
                            child->WriteChildrenSvg(svg, mask, childrenOfUnselectedParents, false, scale) || written;
                } else if (child->HasSelectedChildren()) {
                    written = child->WriteChildrenSvg(svg, mask, childrenOfUnselectedParents, true, scale) || written;
                }
            } else if (childrenOfUnselectedParents && child->GetChildCount() > 0) {
                if (included(child))
                    written = child->WriteChildrenSvg(svg, mask, true, false, scale) || written;
                else if (child->HasSelectedChildren())
                    written = child->WriteChildrenSvg(svg, mask, true, true, scale) || written;
            }
        }
    };

    plain(ItemType::Region, EXPORT_LAYER_REGIONS);
    plain(ItemType::ContourRegion, EXPORT_LAYER_CONTOUR_REGIONS);
    plain(ItemType::Plot, EXPORT_LAYER_PLOTS);
    plain(ItemType::Water, EXPORT_LAYER_WATER);
    plain(ItemType::River, EXPORT_LAYER_RIVERS);
    plain(ItemType::Zone, EXPORT_LAYER_ZONES);
    grandchildren(ItemType::Zone, EXPORT_LAYER_ZONES);
    plain(ItemType::Stream, EXPORT_LAYER_STREAMS);
    grandchildren(ItemType::Stream, EXPORT_LAYER_STREAMS);
    plain(ItemType::Path, EXPORT_LAYER_PATHS);
    grandchildren(ItemType::Path, EXPORT_LAYER_PATHS);
    parents(ItemType::Cave, EXPORT_LAYER_CAVES);
    parents(ItemType::Corridor, EXPORT_LAYER_CORRIDORS);
    parents(ItemType::ClosedArea, EXPORT_LAYER_CLOSED_AREAS);
    plain(ItemType::Pool, EXPORT_LAYER_POOLS);
    grandchildren(ItemType::Pool, EXPORT_LAYER_POOLS);
    plain(ItemType::Structure, EXPORT_LAYER_STRUCTURES);
    grandchildren(ItemType::Structure, EXPORT_LAYER_STRUCTURES);
    plain(ItemType::Stairs, EXPORT_LAYER_STAIRS);
    grandchildren(ItemType::Stairs, EXPORT_LAYER_STAIRS);
    parents(ItemType::Wall, EXPORT_LAYER_WALLS);
    grandchildren(ItemType::Wall, EXPORT_LAYER_WALLS);
    plain(ItemType::Road, EXPORT_LAYER_ROADS);
    plain(ItemType::Railroad, EXPORT_LAYER_RAILROADS);
    plain(ItemType::TravelRoute, EXPORT_LAYER_TRAVEL_ROUTES);
    plain(ItemType::Building, EXPORT_LAYER_BUILDINGS);
    parents(ItemType::CityWall, EXPORT_LAYER_CITY_WALLS);
    grandchildren(ItemType::CityWall, EXPORT_LAYER_CITY_WALLS);
    plain(ItemType::Bridge, EXPORT_LAYER_BRIDGES);
    plain(ItemType::Boundary, EXPORT_LAYER_BOUNDARIES);
    plain(ItemType::Shape, EXPORT_LAYER_SHAPES);
    plain(ItemType::Line, EXPORT_LAYER_LINES);
    plain(ItemType::Feature, EXPORT_LAYER_FEATURES);
    if (only(EXPORT_LAYER_FEATURES)) {
        grandchildren(ItemType::Feature, EXPORT_LAYER_FEATURES);
        return written;
    }
    plain(ItemType::LightSource, EXPORT_LAYER_LIGHT_SOURCES);
    if (only(EXPORT_LAYER_LIGHT_SOURCES)) {
        grandchildren(ItemType::LightSource, EXPORT_LAYER_LIGHT_SOURCES);
        return written;
    }
    plain(ItemType::Label, EXPORT_LAYER_LABELS);
    if (only(EXPORT_LAYER_LABELS)) {
        grandchildren(ItemType::Label, EXPORT_LAYER_LABELS);
        return written;
    }
    // Windroses at their place in the order, as the raster export draws
    // them.
    plain(ItemType::Windrose, EXPORT_LAYER_WINDROSES);
    return written;
}

bool CLandmassItem::RenderGrandchildrenOfTypeSvg(int type, CSVGWriter& svg, double scale)
{
    bool written = false;
    std::vector<CItem*> parents;
    CollectChildParents(parents);
    for (CItem* parent : parents) {
        const std::vector<CItem*>* items = parent ? AsParent(parent)->GetChildrenOfType(type) : nullptr;
        if (!items)
            continue;
        for (CItem* child : *items) {
            if (!child || !child->IsShown())
                continue;
            child->WriteSvg(svg, scale);
            written = true;
        }
    }
    return written;
}

// --- Automatic labels -------------------------------------------------------------

void CLandmassItem::DrawAutoLabels(Gdiplus::Graphics* graphics, LayerMask mask, bool selectedOnly, bool force,
                                   double zoom)
{
    if (!graphics || (!m_show && !force))
        return;
    auto label = [&](CItem* item, int style) {
        const CFontProp font = m_labelStyles.GetFont(style);
        item->DrawAutoLabel(graphics, font.GetFace().ToStdWstring(), font.GetColor(), font.GetSize(),
                            m_labelStyles.GetOpacity(style), zoom);
    };
    if (m_labelStyles.IsShown(LABEL_STYLE_LANDMASS) && !m_isBase && (mask & LayerBit(EXPORT_LAYER_LANDMASSES)) &&
        (!selectedOnly || m_selected))
        label(this, LABEL_STYLE_LANDMASS);

    struct ChildStyle {
        int style;
        ItemType type;
        ExportLayer layer;
    };
    static constexpr ChildStyle kStyles[] = {
        {LABEL_STYLE_REGION, ItemType::Region, EXPORT_LAYER_REGIONS},
        {LABEL_STYLE_BOUNDARY, ItemType::Boundary, EXPORT_LAYER_BOUNDARIES},
        {LABEL_STYLE_WATER, ItemType::Water, EXPORT_LAYER_WATER},
        {LABEL_STYLE_FEATURE, ItemType::Feature, EXPORT_LAYER_FEATURES},
        {LABEL_STYLE_ROAD, ItemType::Road, EXPORT_LAYER_ROADS},
        {LABEL_STYLE_RAILROAD, ItemType::Railroad, EXPORT_LAYER_RAILROADS},
        {LABEL_STYLE_TRAVEL_ROUTE, ItemType::TravelRoute, EXPORT_LAYER_TRAVEL_ROUTES},
        {LABEL_STYLE_RIVER, ItemType::River, EXPORT_LAYER_RIVERS},
    };
    for (const ChildStyle& s : kStyles) {
        const std::vector<CItem*>* items = GetChildrenOfType(static_cast<int>(s.type));
        if (!items)
            continue;
        const bool drawn = m_labelStyles.IsShown(s.style) && (mask & LayerBit(s.layer));
        for (CItem* child : *items) {
            if (!child)
                continue;
            if (!drawn) {
                // Stale feature labels must not answer hit tests.
                if (s.type == ItemType::Feature)
                    child->ClearAutoLabelRect();
                continue;
            }
            if (!selectedOnly || child->IsSelected())
                label(child, s.style);
        }
    }
}
