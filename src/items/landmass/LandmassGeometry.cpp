// The landmass's geometry: bounds and extents, the transforms that move,
// scale and reproject it with its children, outline sections, hit tests and
// the lookups of children under a point.
#include "items/landmass/LandmassItem.h"

#include "records/PropertyValues.h"
#include "items/landmass/LandmassTables.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <string>
#include <vector>

using Gdiplus::GraphicsPath;
using Gdiplus::PointF;
using Gdiplus::RectF;
using namespace landmass_tables;

namespace {

// Floats of this magnitude or more are whole numbers already.
constexpr float kWholeFloats = 8388608.0f;

float TruncateTowardZero(float v)
{
    return std::fabs(v) >= kWholeFloats || !std::isfinite(v) ? v : std::trunc(v);
}

float RaiseToWhole(float v)
{
    return std::fabs(v) >= kWholeFloats || !std::isfinite(v) ? v : std::ceil(v);
}

// Two extents that lay the composite out alike: the same origin and size in
// whole pixels, as its rebuild takes them.
bool SamePixelExtent(const RectF& a, const RectF& b)
{
    return std::trunc(a.X) == std::trunc(b.X) && std::trunc(a.Y) == std::trunc(b.Y) &&
           std::ceil(a.Width) == std::ceil(b.Width) && std::ceil(a.Height) == std::ceil(b.Height);
}

// A child whose move changes nothing beyond its own picture and the light
// it hides: a symbol, a label or a building that holds no selection of its
// own. (A building's walls, roof and shade lie within its drawn extent, and
// no sibling draws after its shape.)
bool ChangesOnlyItsPicture(CItem& child)
{
    return GetItemTypeRow(ItemType(child.GetType())).pictureOnlyMove && !child.HasSelectedChildren();
}

}  // namespace

template <typename Visit>
bool CLandmassItem::AnyReachingChild(Visit&& visit)
{
    for (int slot : Orders().reachingSlots)
        for (CItem* child : Lists()[static_cast<size_t>(slot)])
            if (child && visit(child))
                return true;
    return false;
}

// --- Bounds -----------------------------------------------------------------

RectF CLandmassItem::GetBounds(bool unrotated)
{
    if (m_isBase) {
        m_cachedBounds =
            RectF(0, 0, static_cast<float>(m_mapSize.GetWidth()), static_cast<float>(m_mapSize.GetHeight()));
        return m_cachedBounds;
    }

    const bool cacheValid = m_cachedBounds.X != -1 && m_cachedBounds.Y != -1;
    RectF r;
    if (cacheValid && !unrotated) {
        // The common case, asked for every landmass on every full repaint:
        // no copy of the outline record.
        r = m_cachedBounds;
    } else {
        const COutlineProp& outline = m_properties.Outline();
        const float grow = outline.GetShow() ? static_cast<float>(outline.GetSize()) : 0.0f;
        if (!cacheValid) {
            RectF measured = GetOutlineBounds(false);
            measured.Inflate(grow, grow);
            m_cachedBounds = measured;
        }
        if (unrotated) {
            r = GetOutlineBounds(true);
            r.Inflate(grow, grow);
        } else {
            r = m_cachedBounds;
        }
    }
    return RectF(TruncateTowardZero(r.X), TruncateTowardZero(r.Y), RaiseToWhole(r.Width), RaiseToWhole(r.Height));
}

void CLandmassItem::RenewSelectionBox()
{
    // The box is made from the outline's centre and bounds (kept under the
    // path's stamp and the angle), the outline's width and whether it is
    // shown: with those as they were, and the box as the rebuild left it, a
    // rebuild would make the same box again.
    const GraphicsPath* path = GetPath();
    const COutlineProp& outline = m_properties.Outline();
    KeptSelectionBox& kept = m_keptBox;
    if (!m_isBase && path && kept.pathStamp == path->GetChangeStamp() && kept.angle == m_angle &&
        kept.outlineShown == outline.GetShow() && kept.outlineSize == outline.GetSize() &&
        kept.boxStamp == CChangeStamp::Read(m_selectionBox.GetStampSlot()))
        return;
    RebuildSelectionBox();
    kept = {path ? path->GetChangeStamp() : 0, m_angle, outline.GetShow(), outline.GetSize(),
            CChangeStamp::Read(m_selectionBox.GetStampSlot())};
}

RectF CLandmassItem::GetTotalBounds()
{
    const RectF own = GetBounds(false);
    if (m_isBase)
        return own;
    const std::vector<int>& reaching = Orders().reachingSlots;
    // No vector changed since none held a reaching child: none holds one.
    // The test programs hold that to a look at the vectors.
    const std::atomic_ref<bool> listsChanged(m_reachingListsChanged);
    if (!listsChanged.load(std::memory_order_relaxed)) {
        if (CKeptChildBoxes::IsChecking())
            for (int slot : reaching)
                if (!Lists()[static_cast<size_t>(slot)].empty())
                    CKeptChildBoxes::ReportDifference("a landmass's vectors gained a reaching child of type " +
                                                      std::to_string(int(Orders().slotTypes[size_t(slot)])) +
                                                      " without ListsToChange");
        return own;
    }
    // Asked several times for each edit of a landmass of thousands of
    // children: those whose boxes did not change are not measured again.
    std::array<const std::vector<CItem*>*, kChildListCount> lists;
    bool any = false;
    for (size_t i = 0; i < reaching.size(); ++i) {
        lists[i] = &Lists()[static_cast<size_t>(reaching[i])];
        any = any || !lists[i]->empty();
    }
    // No reaching child (most landmasses of a large map): nothing to measure,
    // nor to keep (and nothing written while there was none).
    if (!any) {
        if (m_reachingBoxes)
            m_reachingBoxes.reset();
        listsChanged.store(false, std::memory_order_relaxed);
        return own;
    }
    if (!m_reachingBoxes)
        m_reachingBoxes = std::make_unique<CKeptChildBoxes>();
    return m_reachingBoxes->Unite(own, {lists.data(), reaching.size()});
}

RectF CLandmassItem::GetSelectionBounds(bool unrotated)
{
    if (!HasSelectedGrandchildren())
        return CParentItem::GetSelectionBounds(unrotated);
    std::vector<CItem*> parents;
    CollectChildParents(parents);
    RectF total(0, 0, 0, 0);
    for (CItem* parent : parents)
        if (parent && parent->HasSelectedChildren())
            AccumulateRect(total, parent->GetSelectionBounds(unrotated));
    return total;
}

RectF CLandmassItem::GetExtentWithShoreline(const CShoreEdgeProp& shore)
{
    RectF extent = GetSelectionBoxRect();
    if (shore.GetShow()) {
        const float size = static_cast<float>(shore.GetSize());
        extent.Inflate(size, size);
    }
    AnyReachingChild([&](CItem* child) {
        extent = UnionRects(extent, child->GetSelectionBoxRect());
        return false;
    });
    return extent;
}

RectF CLandmassItem::GetBoxWithShoreline(const CShoreEdgeProp& shore)
{
    RectF box = m_selectionBox.GetBounds(m_angle);
    const float grow = shore.GetShow() ? static_cast<float>(shore.GetSize()) : 1.0f;
    box.Inflate(grow, grow);
    return box;
}

RectF CLandmassItem::GetSelectionExtent(const CShoreEdgeProp& shore)
{
    if (m_selected)
        return GetExtentWithShoreline(shore);
    if (HasSelectedChildren())
        return GetSelectionBounds(false);
    return RectF(0, 0, 0, 0);
}

// --- Transforms -------------------------------------------------------------

void CLandmassItem::MoveCenterTo(const PointF& p, bool /*centred*/)
{
    const PointF c = GetCenter(m_path.get());
    const auto m = MakeTranslation(double(p.X) - c.X, double(p.Y) - c.Y);
    ApplyTransform(*m, true, false, false);
}

void CLandmassItem::ScaleBy(double scale)
{
    if (m_isBase)
        return;
    if (!m_selected) {
        m_selected = true;
        StampSelectionTime();
    }
    Gdiplus::Matrix m;
    m.Scale(static_cast<Gdiplus::REAL>(scale), static_cast<Gdiplus::REAL>(scale));
    ApplyTransform(m, true, true, true);
    m_selected = false;
    StampSelectionTime();
}

RectF CLandmassItem::ApplyTransform(const Gdiplus::Matrix& m, bool withChildren, bool finalStep, bool passOn)
{
    RectF dirty(0, 0, 0, 0);
    std::vector<RectF> areas;
    if (m_selected) {
        if (!m_isBase)
            dirty = Transform(m, finalStep);
        if (withChildren)
            TransformChildren(m, finalStep, passOn);
        if (!m_isBase) {
            if (finalStep)
                RebuildComposite(false, wxString());
            return dirty;
        }
    } else {
        // Symbols and labels change the composite only where their pictures
        // were and are, and in the light of the light sources they meet:
        // while nothing else moved and the landmass's extent holds, only
        // those areas are repainted.
        bool local = !m_isBase;
        const RectF extentBefore = local ? GetTotalBounds() : RectF();
        if (withChildren) {
            for (CItem* entry : m_selectedChildren) {
                if (entry->CItem::IsLocked() && !entry->HasSelectedChildren())
                    continue;
                entry->SetViewState(CViewContext(m_viewContext));
                const RectF before = MeasurePictureArea(*entry);
                // A child parent holding selected children moves those
                // alone, not itself with all it holds.
                const RectF moved = !entry->IsSelected() && entry->HasSelectedChildren()
                                        ? AsParent(entry)->ApplyTransformToSelectedChildren(m, finalStep, passOn)
                                        : entry->ApplyTransform(m, true, finalStep, passOn);
                AccumulateRect(dirty, moved);
                const size_t first = areas.size();
                NotePictureAreas(areas, *entry, before, moved);
                local = local && ChangesOnlyItsPicture(*entry);
                if (local && entry->CanBlockLight() && entry->IsShown())
                    for (size_t k = first; k < areas.size(); ++k)
                        AddLightSourceBounds(areas[k]);
            }
        }
        if (!m_isBase) {
            if (local && SamePixelExtent(extentBefore, GetTotalBounds()))
                RebuildCompositeOver(areas, false);
            else
                RebuildComposite(false, wxString());
            return dirty;
        }
    }

    // The map root gathers the steps of a drag and answers their union on
    // the final one. Its composite is repainted where the children were and
    // are, each apart (whole when that is not known).
    if (finalStep) {
        if (m_seldom) {
            for (const RectF& before : m_seldom->dragAreas) {
                dirty = UnionRects(dirty, before);
                areas.push_back(before);
            }
            m_seldom->dragAreas.clear();
        }
        if (areas.empty())
            areas.push_back(dirty);
        RebuildCompositeOver(areas, false);
        return dirty;
    }
    for (const RectF& area : areas.empty() ? std::vector<RectF>{dirty} : areas)
        AddDirtyArea(Seldom().dragAreas, area);
    if (!m_selected)
        RebuildCompositeOver(areas.empty() ? std::vector<RectF>{dirty} : areas, false);
    return dirty;
}

void CLandmassItem::GetOutlineSection(GraphicsPath* out, GraphicsPath* outBase, const PointF& a, const PointF& b,
                                      GraphicsPath* extra1, GraphicsPath* extra2)
{
    if (!m_isBase && HitOutline(a)) {
        CItem::GetOutlineSection(out, outBase, a, b, extra1, extra2);
        return;
    }
    if (GetChildOutlineSection(out, outBase, a, b, extra1))
        return;
    std::vector<CItem*> parents;
    CollectChildParents(parents);
    for (auto it = parents.rbegin(); it != parents.rend(); ++it)
        if (*it)
            (*it)->GetOutlineSection(out, outBase, b, a, extra1, extra2);
}

// --- Hit tests --------------------------------------------------------------

bool CLandmassItem::HitTest(const PointF& p, const CViewContext& /*context*/)
{
    if (m_isBase)
        return true;
    // The landmass answers with its own view state, not the caller's.
    const CViewContext& own = m_viewContext;
    if (own.ShowsShapePoints() && m_path->IsVisible(p))
        return true;
    if (CItem::HitTest(p, own))
        return true;
    return AnyReachingChild([&](CItem* child) { return child->HitTest(p, own); });
}

bool CLandmassItem::IntersectsRect(const RectF& r)
{
    return m_isBase || CItem::IntersectsRect(r);
}

bool CLandmassItem::HitOutline(const PointF& p)
{
    return !m_isBase && CItem::HitOutline(p);
}

int CLandmassItem::HitBoxHandle(const PointF& p, bool& onRotate)
{
    onRotate = false;
    if (!m_show || (m_selected && m_isBase))
        return 0;
    if (m_selected)
        return CItem::HitBoxHandle(p, onRotate);
    if (m_selectedChildren.empty())
        return 0;
    return m_selectedChildren.front()->HitBoxHandle(p, onRotate);
}

bool CLandmassItem::FindChildAt(const PointF& p, const CViewContext& context, int* typeOut, bool useTypeFilter)
{
    // Those that can be hit at p, in the order of every child (the index
    // passes over the rest).
    std::vector<CItem*> children;
    CollectChildrenToClick(p, context, children);
    const CSelectionToolSettings& filter = context.SelectionSettings;
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        CItem* child = *it;
        if (!child || !child->IsShown() || !child->HitTest(p, CViewContext(context)))
            continue;
        if (useTypeFilter && !IsTypeInSelectFilter(filter.GetSelectByType(), filter.GetTypeFilter(),
                                                   static_cast<ItemType>(child->GetType())))
            continue;
        if (typeOut)
            *typeOut = child->GetType();
        return true;
    }
    return false;
}

bool CLandmassItem::FindChildAt(int x, int y, const CViewContext& context, int* typeOut, bool useTypeFilter)
{
    return FindChildAt(PointF(static_cast<float>(x), static_cast<float>(y)), context, typeOut, useTypeFilter);
}

bool CLandmassItem::FindContainerAt(const PointF& p, const CViewContext& context, int type)
{
    std::vector<CItem*> parents;
    CollectChildParentsAt(p, context, parents);
    for (auto it = parents.rbegin(); it != parents.rend(); ++it) {
        CItem* parent = *it;
        if (parent && parent->IsShown() && AsParent(parent)->AcceptsChildType(type) &&
            parent->MayHitAny({p}, context) && parent->HitTest(p, CViewContext(context)))
            return true;
    }
    return false;
}

// --- Lookups ----------------------------------------------------------------

bool CLandmassItem::IsChildHit(CItem* child, const PointF& p)
{
    return child && child->IsShown() && child->GetBounds(false).Contains(p) &&
           child->HitTest(p, CViewContext(m_viewContext));
}

CItem* CLandmassItem::FindHitIn(std::vector<CItem*>* vector, const PointF& p)
{
    if (!vector)
        return nullptr;
    for (auto it = vector->rbegin(); it != vector->rend(); ++it)
        if (IsChildHit(*it, p))
            return *it;
    return nullptr;
}

CParentItem* CLandmassItem::FindHitWallIn(CItem* parent, const PointF& p)
{
    static const std::vector<ItemType> hosts = GetWallHostsOf(ItemType::DoorWindow);
    for (ItemType type : hosts)
        if (CItem* wall = FindHitIn(AsParent(parent)->GetChildrenOfType(static_cast<int>(type)), p))
            return AsParent(wall);
    return nullptr;
}

std::vector<CItem*>* CLandmassItem::FindChildVector(CItem* item, int type)
{
    std::vector<CItem*> children;
    CollectChildren(children);
    if (std::find(children.begin(), children.end(), item) == children.end())
        return nullptr;
    return GetChildrenOfType(type);
}

CParentItem* CLandmassItem::FindOpeningHost(const PointF& p)
{
    if (CParentItem* wall = FindHitWallIn(this, p))
        return wall;

    // The floor parents in the rows' host order, the top one of each type
    // first: a wall inside them, else the area's own wall band.
    static const std::vector<ItemType> order = GetTypesInOrder(&ItemTypeRow::hostSlot);
    for (ItemType type : order) {
        std::vector<CItem*>* areas = GetChildrenOfType(static_cast<int>(type));
        if (!areas)
            continue;
        for (auto it = areas->rbegin(); it != areas->rend(); ++it) {
            // The wall band lies across the outline: its outer half, beyond
            // what hits the area, takes an opening as well.
            CItem* area = *it;
            if (!area || !area->IsShown() || !area->GetBounds(false).Contains(p))
                continue;
            if (IsChildHit(area, p))
                if (CParentItem* wall = FindHitWallIn(area, p))
                    return wall;
            if (area->IsOnOwnWalls(p))
                return AsParent(area);
        }
    }
    return nullptr;
}

CItem* CLandmassItem::FindCityWallAt(const PointF& p)
{
    return FindHitIn(GetChildrenOfType(static_cast<int>(ItemType::CityWall)), p);
}

void CLandmassItem::RebuildSelectionBox()
{
    m_cachedBounds = RectF(-1, -1, 0, 0);
    CItem::RebuildSelectionBox();
}
