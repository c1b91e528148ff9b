// The map rendering of a landmass's children for export and printing:
// every child drawn afresh at the output zoom, layer by layer in the fixed
// stacking order, the layers of the export's mask only; the landmass keeps
// its regions, water, rivers and the dungeon items inside its coast, rivers
// off the water, and light sources to the area they light. The SVG walk
// writes the same order unclipped. Also the lit area of a light source
// (shared with the composite) and the automatic name labels.
#include "items/landmass/LandmassItem.h"

#include "items/base/ChildComposite.h"
#include "items/base/ItemTree.h"

#include "render/svg/SVGWriter.h"
#include "items/landmass/LandmassClip.h"
#include "records/LabelStyleSet.h"
#include "render/PathClipper.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <span>
#include <vector>

using Gdiplus::GraphicsPath;
using Gdiplus::PointF;
using Gdiplus::RectF;
using landmass_clip::PathPtr;

namespace {

// Merge modes (polygon fill rules) of the blockers.
constexpr int kMergeEvenOdd = 0;
constexpr int kMergePositive = 2;

PathPtr ScaledCopy(const GraphicsPath* path, double zoom)
{
    PathPtr copy = landmass_clip::Copy(path);
    Gdiplus::Matrix m;
    m.Scale(static_cast<float>(zoom), static_cast<float>(zoom));
    copy->Transform(&m);
    return copy;
}

}  // namespace

// --- The lit area of a light source -------------------------------------------

PathPtr CLandmassItem::BuildLitArea(CItem* light, double zoom, bool composite, PathPtr& leafCuts,
                                    const RectF* covered)
{
    const RectF lightBounds = light->GetBounds(false);
    RectF sweep = GetBounds(false);
    RectF::Union(sweep, sweep, lightBounds);
    const PointF centre = light->GetCenter(nullptr);

    GraphicsPath blockers(Gdiplus::FillModeAlternate);
    GraphicsPath gaps(Gdiplus::FillModeAlternate);
    GraphicsPath leaves(Gdiplus::FillModeAlternate);
    leafCuts = landmass_clip::Copy(nullptr);

    // The types whose outlines block the light, in the rows' order.
    static const std::vector<ItemType> kBlockers = GetTypesInOrder(&ItemTypeRow::blockSlot);
    for (ItemType type : kBlockers) {
        const int mergeMode = int(GetItemTypeRow(type).blockMerge);
        const std::vector<CItem*>* items = GetChildrenOfType(static_cast<int>(type));
        if (!items)
            continue;
        for (CItem* item : *items) {
            if (!item || !item->BlocksLight() || !RectsMeet(item->GetBounds(false), lightBounds))
                continue;
            const bool holdsCentre = item->ContainsPoint(centre);
            if (composite && type == ItemType::Feature) {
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
            MergePathFigures(&outline, mergeMode, false, 1.0);
            blockers.AddPath(&outline, false);
            RectF::Union(sweep, sweep, item->GetBounds(false));
            // The openings of rooms, corridors and walls add nothing yet:
            // the gaps, leaves and leaf cuts stay empty.
        }
    }
    // Nothing blocks it: what it lights is the sweep itself.
    if (covered && blockers.GetPointCount() == 0 && gaps.GetPointCount() == 0 && leaves.GetPointCount() == 0 &&
        sweep.X <= covered->X && sweep.Y <= covered->Y && covered->X + covered->Width <= sweep.X + sweep.Width &&
        covered->Y + covered->Height <= sweep.Y + sweep.Height)
        return nullptr;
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

// --- The stacking order ---------------------------------------------------------

namespace {

// One step of the export's stacking order: the children of a type, the
// layer that draws them, whether they are drawn within the coast, whether
// they hold children of their own, and whether an export of that layer
// alone also draws those inside child parents (the grandchildren of the
// same type), and whether an SVG export of that layer alone ends with them.
struct ExportStep {
    ItemType type;
    ExportLayer layer;
    bool insideCoast;
    bool parent;
    bool grandchildren;
    bool endsSvgWalk;
};

// The steps: the types with an export layer in their drawing order.
const std::vector<ExportStep>& ExportOrder()
{
    static const std::vector<ExportStep> steps = [] {
        std::vector<ExportStep> made;
        for (ItemType type : GetTypesInOrder(&ItemTypeRow::drawSlot)) {
            const ItemTypeRow& row = GetItemTypeRow(type);
            if (row.layer >= 0)
                made.push_back({type, ExportLayer(row.layer), row.drawGroup == DrawGroup::InsideCoast,
                                row.parent != ParentKind::None, row.grandchildren, row.endsSvgWalk});
        }
        return made;
    }();
    return steps;
}
// The passes over one vector of children, drawing or writing each child
// (drawItem) and the children of child parents (drawChildren, with the
// flags it is handed); drawn becomes true when something was.
template <class DrawItem, class DrawChildren>
struct ExportPasses {
    LayerMask mask;
    bool childrenOfUnselectedParents;
    bool selectedOnly;
    DrawItem drawItem;
    DrawChildren drawChildren;
    bool drawn = false;
    // Called on each child parent drawn with its children; whether it drew.
    std::function<bool(CItem*)> afterParent;

    bool Has(ExportLayer layer) const { return (mask & LayerBit(layer)) != 0; }
    bool Only(ExportLayer layer) const { return mask == LayerBit(layer); }
    bool Included(CItem* child) const { return !selectedOnly || child->IsSelected(); }

    // Each shown child (only the selected with selectedOnly); after is
    // called on each one drawn.
    template <class After>
    void Plain(const std::vector<CItem*>& children, ExportLayer layer, After&& after)
    {
        if (!Has(layer))
            return;
        for (CItem* child : children) {
            if (!child || !child->IsShown() || !Included(child))
                continue;
            drawItem(child);
            drawn = true;
            after(child);
        }
    }
    void Plain(const std::vector<CItem*>& children, ExportLayer layer)
    {
        Plain(children, layer, [](CItem*) {});
    }
    // Child parents with their children; with their layer off and
    // childrenOfUnselectedParents, their children only.
    void Parents(const std::vector<CItem*>& children, ExportLayer layer)
    {
        for (CItem* child : children) {
            if (!child || !child->IsShown())
                continue;
            if (Has(layer)) {
                if (Included(child)) {
                    drawItem(child);
                    drawn = true;
                    if (child->GetChildCount() > 0)
                        drawn = drawChildren(child, childrenOfUnselectedParents, false) || drawn;
                    if (afterParent)
                        drawn = afterParent(child) || drawn;
                } else if (child->HasSelectedChildren()) {
                    drawn = drawChildren(child, childrenOfUnselectedParents, true) || drawn;
                }
            } else if (childrenOfUnselectedParents && child->GetChildCount() > 0) {
                if (Included(child))
                    drawn = drawChildren(child, true, false) || drawn;
                else if (child->HasSelectedChildren())
                    drawn = drawChildren(child, true, true) || drawn;
            }
        }
    }
};

template <class DrawItem, class DrawChildren>
ExportPasses<DrawItem, DrawChildren> MakePasses(LayerMask mask, bool childrenOfUnselectedParents, bool selectedOnly,
                                                DrawItem drawItem, DrawChildren drawChildren)
{
    return ExportPasses<DrawItem, DrawChildren>{mask, childrenOfUnselectedParents, selectedOnly, drawItem,
                                                drawChildren, false, nullptr};
}

}  // namespace

// --- Raster export ------------------------------------------------------------

bool CLandmassItem::RenderChildren(Gdiplus::Graphics* graphics, LayerMask mask, bool childrenOfUnselectedParents,
                                   bool selectedOnly, double zoom, const ChildLists* only, RootPart part)
{
    // Without children there is nothing to draw (nor clips to make).
    if (!graphics || GetChildCount() == 0)
        return false;
    const Gdiplus::GraphicsState entry = graphics->Save();
    const PathPtr entryClip = landmass_clip::VisibleClip(graphics);
    const PathPtr coast = ScaledCopy(m_path.get(), zoom);
    if (!m_isBase)
        landmass_clip::SetClip(graphics, coast.get());

    auto passes = MakePasses(
        mask, childrenOfUnselectedParents, selectedOnly,
        [graphics, zoom](CItem* child) { child->Draw(graphics, false, false, zoom); },
        [graphics, zoom, mask](CItem* child, bool unselectedParents, bool selected) {
            return child->DrawChildren(graphics, mask, unselectedParents, selected, zoom);
        });
    // The lights of the walled areas are stopped by the walls around them,
    // and fall on the floors of those drawn over them.
    const LightWallsScope walls(this);
    std::optional<LitHolders> below;
    if (passes.Has(EXPORT_LAYER_LIGHT_SOURCES)) {
        passes.afterParent = [this, graphics, zoom, selectedOnly, &below](CItem* child) {
            if (!GetItemTypeRow(static_cast<ItemType>(child->GetType())).floorCache)
                return false;
            LitDrawing how;
            how.zoom = zoom;
            how.selectedOnly = selectedOnly;
            how.leaveMoved = m_viewContext.Moving;
            if (!below)
                below.emplace(*this);
            return DrawLightsFromBelow(graphics, *child, how, *below);
        };
    }
    // Rivers are kept off the water drawn, as in the composite.
    std::vector<CItem*> lakes;
    bool withinCoast = true;
    for (const ExportStep& step : ExportOrder()) {
        if (!DrawsTypeIn(step.type, part))
            continue;
        const int type = static_cast<int>(step.type);
        const std::vector<CItem*>& children = only ? (*only)[size_t(SlotOf(type))] : *GetChildrenOfType(type);
        // The coast keeps in only what comes before the walls.
        if (withinCoast && !step.insideCoast) {
            landmass_clip::SetClip(graphics, entryClip.get());
            withinCoast = false;
        }
        if (step.parent) {
            passes.Parents(children, step.layer);
        } else if (step.type == ItemType::Water) {
            passes.Plain(children, step.layer, [&lakes](CItem* water) { lakes.push_back(water); });
        } else if (step.type == ItemType::River) {
            if (passes.Has(step.layer) && !children.empty()) {
                const PathPtr riverClip =
                    landmass_clip::RiverClip(GetBounds(false), lakes, m_isBase ? nullptr : coast.get(), zoom);
                landmass_clip::SetClip(graphics, riverClip.get());
                passes.Plain(children, step.layer);
                landmass_clip::SetClip(graphics, m_isBase ? entryClip.get() : coast.get());
            }
        } else if (step.type == ItemType::LightSource) {
            if (passes.Has(step.layer))
                passes.drawn = RenderLights(graphics, children, m_isBase ? entryClip.get() : coast.get(),
                                            entryClip.get(), selectedOnly, zoom) ||
                               passes.drawn;
        } else {
            passes.Plain(children, step.layer);
        }
        if (step.grandchildren && passes.Only(step.layer))
            passes.drawn = RenderGrandchildrenOfType(static_cast<int>(step.type), graphics, zoom) || passes.drawn;
        if (step.type == ItemType::Label && passes.Only(step.layer))
            break;
    }
    graphics->Restore(entry);
    return passes.drawn;
}

namespace {

// Where drawing the item afresh may reach: its total bounds and those of
// what it holds (drawn as the item is, not cut to its bounds).
RectF DrawnReach(CItem& item)
{
    RectF reach = item.GetTotalBounds();
    VisitItemTree(item, [&reach](CItem& held) { RectF::Union(reach, reach, held.GetTotalBounds()); });
    return reach;
}

}  // namespace

std::vector<CLandmassItem::SlottedChild> CLandmassItem::ChildrenInDrawOrder()
{
    std::vector<SlottedChild> order;
    order.reserve(size_t(std::max(0, GetChildCount())));
    for (const ExportStep& step : ExportOrder()) {
        const int at = SlotOf(static_cast<int>(step.type));
        if (at < 0 || size_t(at) >= Lists().size())
            continue;
        const auto slot = size_t(at);
        if ((step.type == ItemType::LightSource || step.type == ItemType::River) && !Lists()[slot].empty())
            return {};
        for (CItem* child : Lists()[slot]) {
            if (child && child->GetChildCount() > 0)
                return {};
            order.emplace_back(slot, child);
        }
    }
    return order;
}

CLandmassItem::ChildLists CLandmassItem::ChildListsOf(std::span<const SlottedChild> run) const
{
    ChildLists lists(Lists().size());
    for (const auto& [slot, child] : run)
        if (slot < lists.size())
            lists[slot].push_back(child);
    return lists;
}

std::vector<CLandmassItem::ChildLists> CLandmassItem::SplitChildrenAmong(std::span<const RectF> areas, float margin)
{
    std::vector<ChildLists> split(areas.size(), ChildLists(Lists().size()));
    for (size_t slot = 0; slot < Lists().size(); ++slot)
        for (CItem* child : Lists()[slot]) {
            if (!child)
                continue;
            RectF reach = DrawnReach(*child);
            reach.Inflate(margin, margin);
            const bool finite = std::isfinite(reach.X) && std::isfinite(reach.Y) && std::isfinite(reach.Width) &&
                                std::isfinite(reach.Height);
            for (size_t i = 0; i < areas.size(); ++i) {
                const RectF& area = areas[i];
                if (!finite || (reach.X < area.X + area.Width && area.X < reach.X + reach.Width &&
                                reach.Y < area.Y + area.Height && area.Y < reach.Y + reach.Height))
                    split[i][slot].push_back(child);
            }
        }
    return split;
}

bool CLandmassItem::RenderLights(Gdiplus::Graphics* graphics, const std::vector<CItem*>& lights,
                                 const GraphicsPath* around, const GraphicsPath* restore, bool selectedOnly,
                                 double zoom)
{
    // Each light lights what no blocker hides from it.
    bool drawn = false;
    for (CItem* light : lights) {
        if (!light || !light->IsShown() || (selectedOnly && !light->IsSelected()))
            continue;
        PathPtr cuts;
        const PathPtr lit = BuildLitArea(light, zoom, false, cuts);
        PathPtr area = landmass_clip::Combine(lit.get(), around, CPathClipper::OperationIntersection);
        area = landmass_clip::Combine(area.get(), cuts.get(), CPathClipper::OperationDifference);
        landmass_clip::SetClip(graphics, area.get());
        light->Draw(graphics, false, false, zoom);
        drawn = true;
        landmass_clip::SetClip(graphics, restore);
    }
    return drawn;
}

template <class Visit>
bool CLandmassItem::VisitGrandchildrenOfType(int type, Visit&& visit)
{
    bool visited = false;
    std::vector<CItem*> parents;
    CollectChildParents(parents);
    for (CItem* parent : parents) {
        const std::vector<CItem*>* items = parent ? AsParent(parent)->GetChildrenOfType(type) : nullptr;
        if (!items)
            continue;
        for (CItem* child : *items) {
            if (!child || !child->IsShown())
                continue;
            visit(child);
            visited = true;
        }
    }
    return visited;
}

bool CLandmassItem::RenderGrandchildrenOfType(int type, Gdiplus::Graphics* graphics, double zoom)
{
    return VisitGrandchildrenOfType(type, [graphics, zoom](CItem* child) { child->Draw(graphics, false, false, zoom); });
}

// --- SVG export -----------------------------------------------------------------

bool CLandmassItem::RenderChildrenSvg(CSVGWriter& svg, LayerMask mask, bool childrenOfUnselectedParents,
                                      bool selectedOnly, double scale, RootPart part)
{
    auto passes = MakePasses(
        mask, childrenOfUnselectedParents, selectedOnly, [&svg, scale](CItem* child) { child->WriteSvg(svg, scale); },
        [&svg, scale, mask](CItem* child, bool unselectedParents, bool selected) {
            return child->WriteChildrenSvg(svg, mask, unselectedParents, selected, scale);
        });
    // The same order, what comes before the walls kept within the coast as
    // in the raster export; light sources are written plainly, and the
    // windroses at their place in the order, as the raster export draws
    // them.
    // (A landmass with nothing shown to keep within its coast writes no
    // clip.)
    bool withinCoast = false;
    if (!m_isBase)
        for (const ExportStep& step : ExportOrder())
            if (step.insideCoast)
                for (CItem* child : *GetChildrenOfType(static_cast<int>(step.type)))
                    withinCoast = withinCoast || (child && child->IsShown());
    if (withinCoast) {
        const PathPtr coast = ScaledCopy(m_path.get(), scale);
        svg.BeginClippedGroup(coast.get());
    }
    for (const ExportStep& step : ExportOrder()) {
        if (!DrawsTypeIn(step.type, part))
            continue;
        if (withinCoast && !step.insideCoast) {
            svg.EndGroup();
            withinCoast = false;
        }
        const std::vector<CItem*>& children = *GetChildrenOfType(static_cast<int>(step.type));
        if (step.parent)
            passes.Parents(children, step.layer);
        else
            passes.Plain(children, step.layer);
        if (step.grandchildren && passes.Only(step.layer))
            passes.drawn = RenderGrandchildrenOfTypeSvg(static_cast<int>(step.type), svg, scale) || passes.drawn;
        if (step.endsSvgWalk && passes.Only(step.layer))
            break;
    }
    if (withinCoast)
        svg.EndGroup();
    return passes.drawn;
}

bool CLandmassItem::RenderGrandchildrenOfTypeSvg(int type, CSVGWriter& svg, double scale)
{
    return VisitGrandchildrenOfType(type, [&svg, scale](CItem* child) { child->WriteSvg(svg, scale); });
}

// --- Automatic labels -------------------------------------------------------------

void CLandmassItem::DrawAutoLabels(Gdiplus::Graphics* graphics, LayerMask mask, bool selectedOnly, bool force,
                                   double zoom)
{
    if (!graphics || (!m_show && !force))
        return;
    std::vector<std::pair<CItem*, int>> labelled;
    CollectAutoLabels(mask, selectedOnly, labelled);
    // These are drawn for another target (an export, a preview, a print,
    // the mini map) at its own scale: the rectangles the items keep of
    // their labels stay those of the map's own picture, in map units, which
    // the redraw areas of a later change rely on.
    std::vector<RectF> kept;
    kept.reserve(labelled.size());
    for (const auto& entry : labelled)
        kept.push_back(entry.first->GetAutoLabelRect());
    DrawAutoLabelList(graphics, labelled, zoom);
    for (size_t i = 0; i < labelled.size(); ++i)
        labelled[i].first->SetAutoLabelRect(kept[i]);
}

void CLandmassItem::DrawAutoLabelList(Gdiplus::Graphics* graphics, const std::vector<std::pair<CItem*, int>>& labelled,
                                      double zoom)
{
    for (const auto& [item, style] : labelled) {
        const CFontProp font = m_labelStyles->GetFont(style);
        // The landmass's own name belongs to its picture, which shows only
        // while the landmass does: it is drawn whether the landmass is shown
        // or not, so that a picture rebuilt while it was hidden is whole
        // once it shows again.
        const bool ownWhileHidden = item == this && !m_show;
        if (ownWhileHidden)
            m_show = true;
        item->DrawAutoLabel(graphics, font.GetFace().ToStdWstring(), font.GetColor(), font.GetSize(),
                            m_labelStyles->GetOpacity(style), zoom);
        if (ownWhileHidden)
            m_show = false;
    }
}

void CLandmassItem::CollectAutoLabels(LayerMask mask, bool selectedOnly, std::vector<std::pair<CItem*, int>>& labelled)
{
    // An item without its automatic label draws none and is left out (a
    // map holds thousands of such items).
    auto label = [&](CItem* item, int style) {
        if (item->GetShowAutoLabel())
            labelled.emplace_back(item, style);
    };
    if (m_labelStyles->IsShown(LABEL_STYLE_LANDMASS) && !m_isBase && (mask & LayerBit(EXPORT_LAYER_LANDMASSES)) &&
        (!selectedOnly || m_selected))
        label(this, LABEL_STYLE_LANDMASS);

    // The children's labels in the order of their styles.
    struct ChildStyle {
        int style;
        ItemType type;
        ExportLayer layer;
    };
    static const std::vector<ChildStyle> kStyles = [] {
        std::vector<ChildStyle> styles;
        for (int style = 0; style < CLabelStyleSet::kStyleCount; ++style) {
            const ItemType type = GetTypeOfLabelStyle(style);
            // The styles of the types a landmass holds as children.
            if (GetItemTypeRow(type).drawSlot >= 0)
                styles.push_back({style, type, ExportLayer(GetItemTypeRow(type).layer)});
        }
        return styles;
    }();
    for (const ChildStyle& s : kStyles) {
        const std::vector<CItem*>* items = GetChildrenOfType(static_cast<int>(s.type));
        if (!items)
            continue;
        const bool drawn = m_labelStyles->IsShown(s.style) && (mask & LayerBit(s.layer));
        for (CItem* child : *items) {
            if (!child)
                continue;
            if (!drawn) {
                // Stale feature labels must not answer hit tests; a layer
                // left out of an export hides no label the map shows.
                if (s.type == ItemType::Feature && !m_labelStyles->IsShown(s.style))
                    child->ClearAutoLabelRect();
                continue;
            }
            if (!selectedOnly || child->IsSelected())
                label(child, s.style);
        }
    }
}
