// How a parent item is drawn on the map (its composite picture), how it
// brings the pictures of its children and its own up to date after a
// change, the outline section the drawing tools follow, and the light
// sources a change touches.
#include "items/base/ParentItem.h"

#include "items/base/ExportLayers.h"
#include "records/ItemTypes.h"
#include "render/RectGrid.h"

#include <algorithm>
#include <cmath>

using Gdiplus::PointF;
using Gdiplus::RectF;

namespace {

// Undo action codes.
constexpr int kActionRotateClockwise = 0;
constexpr int kActionScale = 4;  // actions 0 to 4: the transforms
constexpr int kActionFlipHorizontal = 17;
constexpr int kActionFlipVertical = 18;
constexpr int kActionChange = 19;
constexpr int kActionAddBranch = 36;
// Undo subject codes.
constexpr int kSubjectRivers = 5;
constexpr int kSubjectOpenings = 28;
constexpr int kSubjectWallTowers = 33;
constexpr int kSubjectNone = 40;

bool IsEmptyRect(const RectF& r)
{
    return r.Width == 0 || r.Height == 0;
}

bool Lists(const std::vector<int>* ids, int id)
{
    return ids && std::find(ids->begin(), ids->end(), id) != ids->end();
}

}  // namespace

bool CParentItem::RectsMeet(const RectF& a, const RectF& b)
{
    return CRectGrid::Meet(a, b);
}

void CParentItem::DrawCached(Gdiplus::Graphics* graphics)
{
    if (!m_show || !graphics)
        return;
    if (!m_renderCacheSlot2) {
        CItem::DrawCached(graphics);
        return;
    }
    if (!*m_renderCacheSlot2)
        RebuildComposite(false, wxString(), false, RectF(0, 0, 0, 0));
    RectF r;
    if (GetCachedPictureRect(r)) {
        graphics->DrawImage(*m_renderCacheSlot2, r, 0, 0, r.Width, r.Height, Gdiplus::UnitPixel);
        return;
    }
    // Too large for a picture of its own: the parent and its children are
    // drawn straight onto the map.
    if (m_renderCacheSlot && !*m_renderCacheSlot)
        UpdateRenderCache(false, RectF(0, 0, 0, 0));
    if (m_renderCacheSlot && *m_renderCacheSlot)
        CItem::DrawCached(graphics);
    else
        Draw(graphics, false, false, 1.0);
    DrawChildren(graphics, kAllLayers, true, false, 1.0);
}

bool CParentItem::GetCachedPictureRect(RectF& out)
{
    if (!m_renderCacheSlot2)
        return CItem::GetCachedPictureRect(out);
    Gdiplus::Bitmap* bitmap = *m_renderCacheSlot2;
    if (!bitmap)
        return false;
    const RectF total = GetTotalBounds();
    out = RectF(std::trunc(total.X), std::trunc(total.Y), static_cast<float>(bitmap->GetWidth()),
                static_cast<float>(bitmap->GetHeight()));
    return true;
}

bool CParentItem::FindChildrenNear(const RectF& /*area*/, std::vector<CItem*>& /*out*/)
{
    return false;
}

bool CParentItem::FindPlacesNear(int /*type*/, std::span<const RectF> /*areas*/, std::vector<size_t>& /*out*/)
{
    return false;
}

bool CParentItem::FindHitPlaces(int type, std::initializer_list<PointF> points, const CViewContext& context,
                                std::vector<size_t>& out)
{
    out.clear();
    const std::vector<CItem*>* children = GetChildrenOfType(type);
    const ItemTypeRow& row = GetItemTypeRow(static_cast<ItemType>(type));
    if (!children || !(row.hitInOuterBounds || row.hitNearZoomlessReach) || context.ShowsShapePoints() ||
        m_viewContext.ShowsShapePoints())
        return false;
    // A unit around each point: the index keeps each child a unit beyond
    // its outer bounds (and its zoomless hit reach), and the reach test is
    // the search's own. A type hit beyond that by the zoom grows the unit by
    // the margin one of its items tells.
    double grow = 1;
    if (!row.hitInOuterBounds) {
        const auto told = std::find_if(children->begin(), children->end(), [](CItem* c) { return c != nullptr; });
        if (told != children->end())
            grow += (*told)->GetHitZoomMargin(context);
        if (!std::isfinite(grow) || grow < 1)
            return false;
    }
    const auto g = static_cast<float>(grow);
    std::vector<RectF> areas;
    areas.reserve(points.size());
    for (const PointF& p : points)
        areas.emplace_back(p.X - g, p.Y - g, 2 * g, 2 * g);
    if (!FindPlacesNear(type, areas, out))
        return false;
    // A selected child may be hit at its handles, wherever it is kept.
    bool added = false;
    for (CItem* selected : m_selectedChildren) {
        if (!selected || selected->GetType() != type)
            continue;
        const auto at = std::find(children->begin(), children->end(), selected);
        if (at != children->end()) {
            out.push_back(static_cast<size_t>(at - children->begin()));
            added = true;
        }
    }
    if (added) {
        std::sort(out.begin(), out.end());
        out.erase(std::unique(out.begin(), out.end()), out.end());
    }
    return true;
}

void CParentItem::RefreshIfAffected(const std::vector<int>* ids, int action, int subject, const RectF& area)
{
    LinkWaterChildren();
    const bool anyArea = IsEmptyRect(area);
    // A join that names no items may have changed any open line; one that
    // names them changed those alone.
    const bool unnamedJoin = action == kActionAddBranch && (!ids || ids->empty());
    // Over an area, those the parent's index finds near it are tested (the
    // others lie apart from it); else every child.
    std::vector<CItem*> children;
    const bool near = !anyArea && !unnamedJoin && FindChildrenNear(area, children);
    if (!near) {
        children.clear();
        CollectChildren(children);
    }
    const bool listed = Lists(ids, m_id);
    // The id list grows as the call descends; the callers hand it over
    // writable (the pointer is const only in the item base's signature).
    auto* writable = const_cast<std::vector<int>*>(ids);
    const bool carries = (action >= kActionRotateClockwise && action <= kActionScale) ||
                         action == kActionFlipHorizontal || action == kActionFlipVertical;
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        CItem* child = *it;
        if (!child)
            continue;
        child->SetViewState(m_viewContext);
        const bool inRange = anyArea || unnamedJoin || RectsMeet(child->GetSelectionBoxRect(), area) ||
                             RectsMeet(child->GetBounds(false), area);
        if (!inRange)
            continue;
        if (listed && writable && !Lists(ids, child->GetId())) {
            // A child set into the parent (a tower, an opening) is placed
            // by it: a step that gave the parent back its shape gave the
            // child back its place and turn, which it draws afresh.
            if (carries || IsHostedType(child->GetType()))
                writable->push_back(child->GetId());
        }
        child->RefreshIfAffected(ids, action, subject, area);
    }

    bool ownCache = !ids || listed || (unnamedJoin && m_geometryKind == GEOMETRY_OPEN);
    if (!ownCache) {
        if (m_type == static_cast<int>(ItemType::Landmass))
            ownCache = subject == kSubjectRivers || subject == kSubjectNone;
        else
            ownCache = subject == kSubjectOpenings || subject == kSubjectWallTowers;
    }
    if (ownCache)
        UpdateRenderCache(false, area);
    else if (children.empty() && ComposesChildrenAlone() && (!near || GetChildCount() == 0))
        return;  // the composite is the own picture, which stays
    if (!ownCache || !OwnCacheMakesComposite())
        RebuildComposite(false, wxString(), false, area);
}

void CParentItem::RebuildComposite(bool flag, const wxString& /*status*/, bool /*riversTouched*/,
                                   const RectF& /*area*/)
{
    if (!m_selected)
        m_viewContext.Moving = false;
    UpdateRenderCache(flag, RectF(0, 0, 0, 0));
}

void CParentItem::RebuildCompositeOver(const std::vector<RectF>& areas, bool riversTouched)
{
    RectF all(0, 0, 0, 0);
    for (const RectF& area : areas)
        if (area.Width > 0 && area.Height > 0)
            AccumulateRect(all, area);
    RebuildComposite(false, wxString(), riversTouched, all);
}

void CParentItem::GetOutlineSection(Gdiplus::GraphicsPath* out, Gdiplus::GraphicsPath* outBase, const PointF& a,
                                    const PointF& b, Gdiplus::GraphicsPath* extra1, Gdiplus::GraphicsPath* extra2)
{
    if (CItem::HitOutline(a)) {
        CItem::GetOutlineSection(out, outBase, a, b, extra1, extra2);
        return;
    }
    GetChildOutlineSection(out, outBase, a, b, extra1);
}

bool CParentItem::GetChildOutlineSection(Gdiplus::GraphicsPath* out, Gdiplus::GraphicsPath* outBase,
                                         const PointF& a, const PointF& b, Gdiplus::GraphicsPath* extra1)
{
    std::vector<CItem*> children;
    CollectChildren(children);
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        CItem* child = *it;
        if (!child)
            continue;
        bool holds = false;
        if (child->GetGeometryKind() == GEOMETRY_CLOSED)
            holds = child->HitOutline(a) && child->HitOutline(b);
        else if (child->GetGeometryKind() == GEOMETRY_OPEN)
            holds = child->HitTest(a, CViewContext(m_viewContext)) && child->HitTest(b, CViewContext(m_viewContext));
        if (holds) {
            child->GetOutlineSection(out, outBase, a, b, extra1, nullptr);
            return true;
        }
    }
    return false;
}

void CParentItem::AddLightSourceBounds(RectF& rect)
{
    std::vector<CItem*>* lights = GetChildrenOfType(static_cast<int>(ItemType::LightSource));
    if (!lights)
        return;
    for (CItem* light : *lights) {
        if (!light || !light->IsShown())
            continue;
        const RectF b = light->GetBounds(false);
        if (RectsMeet(b, rect))
            RectF::Union(rect, rect, b);
    }
}
