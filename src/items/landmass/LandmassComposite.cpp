// The landmass's composite: one bitmap of the size of its total bounds that
// holds the landmass's own cache with the caches of its children painted
// over it in their stacking order, links and windroses drawn directly, the
// automatic name labels on top and the landmass opacity applied to the
// whole. The map root has one too, without an own image, kept as tiles of
// the map of which only those with something drawn on them exist: each tile
// is painted as the part of a composite of the whole map it is, and a child
// whose cached picture misses a tile is not drawn there. A change repaints
// only the dirty rectangle when the bitmap can be kept, and only the
// children that meet it.
#include "items/landmass/LandmassItem.h"

#include "items/base/ChildComposite.h"

#include "records/FrameAccess.h"
#include "items/landmass/LandmassClip.h"
#include "items/landmass/LandmassTables.h"
#include "render/BitmapTasks.h"
#include "render/Picture.h"
#include "render/PathClipper.h"
#include "render/RectParts.h"

#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <optional>
#include <thread>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

using Gdiplus::GraphicsPath;
using Gdiplus::PointF;
using Gdiplus::RectF;
using landmass_clip::PathPtr;

namespace {

// The transparent white a composite starts from.
constexpr Gdiplus::ARGB kClearColor = 0x00FFFFFF;

// Whether a drag is under way, as the thread that handed a worker its
// pictures to build asked the frame (which is reached from the main thread
// alone); unset, the frame is asked.
thread_local std::optional<bool> t_dragAsked;

bool DragInProgress()
{
    return t_dragAsked ? *t_dragAsked : IsDragInProgress();
}

// Sets what DragInProgress answers on this thread while it lives.
class CDragAsked {
public:
    explicit CDragAsked(bool drag) : m_outer(t_dragAsked) { t_dragAsked = drag; }
    ~CDragAsked() { t_dragAsked = m_outer; }
    CDragAsked(const CDragAsked&) = delete;
    CDragAsked& operator=(const CDragAsked&) = delete;

private:
    std::optional<bool> m_outer;
};

// While it lives, the context draws in the full look, whatever drag is
// under way: what a draw paints first is kept after the drag (nothing
// paints it again when the drag ends).
class CFullLook {
public:
    explicit CFullLook(CViewContext& context) : m_context(context), m_moving(context.Moving) { context.Moving = false; }
    ~CFullLook() { m_context.Moving = m_moving; }
    CFullLook(const CFullLook&) = delete;
    CFullLook& operator=(const CFullLook&) = delete;

private:
    CViewContext& m_context;
    bool m_moving;
};

// The child meets the unrounded dirty rectangle (strictly).
bool Meets(const RectF& dirty, const RectF& r)
{
    return dirty.X + dirty.Width > r.X && dirty.Y + dirty.Height > r.Y && r.X + r.Width > dirty.X &&
           r.Y + r.Height > dirty.Y;
}

// The child still owes its pictures and, with an area, its bounds or its
// box meet it.
bool OwesOver(const std::unordered_set<const CItem*>& owed, CItem* child, const RectF* area)
{
    return child && owed.count(child) &&
           (!area || Meets(*area, child->GetBounds(false)) || Meets(*area, child->GetSelectionBoxRect()));
}

// The types of a draw group in their stacking order.
const std::vector<ItemType>& TypesOfDrawGroup(DrawGroup group)
{
    const auto of = [](DrawGroup wanted) {
        std::vector<ItemType> types;
        for (ItemType type : GetTypesInOrder(&ItemTypeRow::drawSlot))
            if (GetItemTypeRow(type).drawGroup == wanted)
                types.push_back(type);
        return types;
    };
    static const std::vector<ItemType> inside = of(DrawGroup::InsideCoast);
    static const std::vector<ItemType> outside = of(DrawGroup::OutsideCoast);
    return group == DrawGroup::InsideCoast ? inside : outside;
}

}  // namespace

// What one pass of the composite paints with: the rebuild's dirty area and
// clip, the clips made once for all its targets (the coast, the rivers', the
// lit area of each light) and, on a tile of the map's composite, the tile.
struct CLandmassItem::CompositePass {
    bool partial = false;
    RectF dirty;
    // The snapped dirty rectangle of a partial rebuild (c0 as a rectangle).
    RectF window;
    const GraphicsPath* c0 = nullptr;
    const GraphicsPath* coast = nullptr;
    PathPtr riverClip;
    // The lit area of each light source drawn, made at its first use (looked
    // up by the light: a pass over many tiles meets each light in each).
    std::unordered_map<const CItem*, PathPtr> lit;
    // The tile painted (map units), or null for the whole composite.
    const RectF* tile = nullptr;
    // On a tile of a partial rebuild of the map root: the areas it is
    // painted over (whole units, apart; c0's figures).
    const std::vector<RectF>* areas = nullptr;
    // On a tile: by child slot, the children whose pictures may reach it
    // (in their order); the others are not visited.
    const std::vector<std::vector<CItem*>>* bySlot = nullptr;
    // The items with automatic labels, gathered by the first target the
    // pass paints (not once a tile).
    std::optional<std::vector<std::pair<CItem*, int>>> autoLabels;
    // On a drag step of the map root: the lights that do not move, as one
    // picture that holds the pass's areas (the others are drawn one by
    // one).
    const LitLayer* litLayer = nullptr;
    // A target painted in parts, each a run of the children in their order
    // (the floors and what else lies under the lights, the lights a run at
    // a time, then the rest), each part on a graphics of its own.
    struct Parts {
        // Where the next part begins: whether what lies under the lights is
        // painted, the next light, and whether every child is.
        bool begun = false;
        size_t light = 0;
        bool done = false;
        // This part ends once it has painted something and either most
        // lights or the clock has passed until (when timed).
        size_t most = SIZE_MAX;
        bool timed = false;
        std::chrono::steady_clock::time_point until;
        size_t painted = 0;
        bool progressed = false;
        bool Ends() const
        {
            return progressed && (painted >= most || (timed && std::chrono::steady_clock::now() >= until));
        }
    };
    // Null: the target is painted at once.
    Parts* parts = nullptr;

    // The children of the slot of type the pass visits.
    const std::vector<CItem*>& Children(CLandmassItem& landmass, ItemType type) const
    {
        const int slot = CLandmassItem::SlotOf(static_cast<int>(type));
        if (bySlot && slot >= 0 && size_t(slot) < bySlot->size())
            return (*bySlot)[size_t(slot)];
        return *landmass.GetChildrenOfType(static_cast<int>(type));
    }
};

namespace {

// Where a child's cached picture may reach, a unit to spare; false when the
// child draws nothing from a cache (it has none to draw from), and the whole
// map while its picture is not made yet (drawing it makes it).
bool PictureReach(CItem* child, const RectF& map, RectF& reach, bool* made = nullptr)
{
    if (!child->GetRenderCacheSlot() && !child->GetRenderCacheSlot2())
        return false;
    const bool known = child->GetCachedPictureRect(reach);
    if (!known)
        reach = map;
    if (made)
        *made = known;
    reach.Inflate(1, 1);
    return true;
}

// Where a child's picture reaches (drawn: it draws from a cache), and
// where it lies: a child whose picture is not made yet lies where its
// bounds and box are, as the children's pass tests it. A partial rebuild
// paints it only there, and the index keeps it there (over the whole map,
// every rebuild would visit it). A child without a picture is kept over the
// whole map (and where its bounds and box are): it is visited every time.
// near holds the bounds and the box, a unit to spare, where a refresh of the
// children looks for it.
struct Reach {
    RectF reach, lies, near;
    bool drawn = false, made = true;
};

RectF Near(CItem* child)
{
    // (A box that holds the bounds serves: whoever looks a child up here
    // tests it against its bounds again.)
    const RectF a = child->GetOuterBounds(), b = child->GetSelectionBoxRect();
    // A child measured beyond numbers is looked for everywhere.
    const auto finite = [](const RectF& r) {
        return std::isfinite(r.X) && std::isfinite(r.Y) && std::isfinite(r.Width) && std::isfinite(r.Height);
    };
    if (!finite(a) || !finite(b)) {
        constexpr float kFar = 1e18f;
        return RectF(-kFar, -kFar, 2 * kFar, 2 * kFar);
    }
    // Each one as it is, also when it is empty: the refresh tests both.
    float left = std::min(a.X, b.X), top = std::min(a.Y, b.Y);
    float right = std::max(a.X + a.Width, b.X + b.Width), bottom = std::max(a.Y + a.Height, b.Y + b.Height);
    // An item whose hit reach grows with the zoom is kept where it can be
    // hit at any zoom too: a search by point grows its points by the rest.
    if (RectF hit; child->GetZoomlessHitReach(hit) && finite(hit)) {
        left = std::min(left, hit.X);
        top = std::min(top, hit.Y);
        right = std::max(right, hit.X + hit.Width);
        bottom = std::max(bottom, hit.Y + hit.Height);
    }
    return RectF(left - 1, top - 1, right - left + 2, bottom - top + 2);
}

// Where the index of a landmass other than the map root keeps a child of
// the list: near it (Near), and for the walled areas painted from their
// floor cache also their whole extent (the openings and the lights reaching
// over them), which a repaint tests them by, and the reach of their lights:
// a repaint over an area asks the index for those too.
RectF KeptNear(uint32_t list, CItem* child)
{
    const RectF near = Near(child);
    if (!GetItemTypeRow(landmass_tables::Orders().slotTypes[list]).floorCache)
        return near;
    // (Their bounds as GetOuterBounds answers: a box that holds them, made
    // cheaply for an area not measured yet.)
    RectF total = child->GetOuterBounds();
    if (const RectF extra = child->GetExtraExtent(); extra.Width != 0 && extra.Height != 0)
        RectF::Union(total, total, extra);
    if (const std::vector<CItem*>* lights = CParentItem::AsParent(child)->GetChildrenOfType(int(ItemType::LightSource)))
        for (CItem* light : *lights)
            if (light && light->IsShown())
                CParentItem::AccumulateRect(total, light->GetBounds(false));
    if (!std::isfinite(total.X) || !std::isfinite(total.Y) || !std::isfinite(total.Width) ||
        !std::isfinite(total.Height)) {
        constexpr float kFar = 1e18f;
        return RectF(-kFar, -kFar, 2 * kFar, 2 * kFar);
    }
    if (!(total.Width > 0 && total.Height > 0))
        return near;
    const float left = std::min(near.X, total.X - 1), top = std::min(near.Y, total.Y - 1);
    const float right = std::max(near.X + near.Width, total.X + total.Width + 1);
    const float bottom = std::max(near.Y + near.Height, total.Y + total.Height + 1);
    return RectF(left, top, right - left, bottom - top);
}

// unite: the items' union of two rectangles (an empty one adds nothing).
using Unite = RectF (*)(const RectF&, const RectF&);

Reach MeasureReach(CItem* child, const RectF& map, Unite unite)
{
    Reach r;
    r.drawn = PictureReach(child, map, r.reach, &r.made);
    r.lies = r.reach;
    if (r.drawn && !r.made) {
        r.lies = unite(child->GetOuterBounds(), child->GetSelectionBoxRect());
        r.lies.Inflate(1, 1);
    }
    r.near = Near(child);
    return r;
}

// Where the index keeps a child: where it draws, and where a refresh of the
// children and a search by point test it (a child that draws from no cache
// over the whole map too).
RectF KeptAt(const Reach& r, const RectF& map, Unite unite)
{
    return unite(r.drawn ? r.lies : map, r.near);
}

// Fewer children of one type than this on a landmass other than the map
// root are searched one by one.
constexpr size_t kFewChildren = 64;
// The smallest side of the area a landmass other than the map root keeps an
// index of its children over (four of the index's cells).
constexpr int kIndexedSide = 1024;

// Where the index keeps a child as it is now.
RectF KeptNow(CItem* child, const RectF& map, Unite unite)
{
    return KeptAt(MeasureReach(child, map, unite), map, unite);
}

// The child's cached picture, only where it meets window (whole units): the
// same pixels there as the whole picture drawn, none beyond.
void DrawPictureWithin(CItem& child, Gdiplus::Graphics& g, const RectF& window)
{
    Gdiplus::Bitmap** slot = child.GetRenderCacheSlot();
    if (!child.IsShown() || !slot)
        return;
    if (!*slot)
        child.UpdateRenderCache(false, RectF(0, 0, 0, 0));
    RectF at;
    RectF part;
    if (!*slot || !child.GetCachedPictureRect(at) || !RectF::Intersect(part, at, window))
        return;
    g.DrawImage(*slot, part, part.X - at.X, part.Y - at.Y, part.Width, part.Height, Gdiplus::UnitPixel);
}

}  // namespace

void CLandmassItem::DrawCorridorsAndRooms(Gdiplus::Graphics* graphics, const CompositePass& pass)
{
    // Every corridor and closed area that meets the dirty area (all when
    // not partial) is painted from its cache: their records hold no
    // merge-walls choice yet, so none is left out.
    const LightWallsScope walls(this);
    LitDrawing lights;
    lights.cached = true;
    lights.within = pass.partial ? &pass.dirty : nullptr;
    // During a drag the other lights still fall through the openings: only
    // those it moves are left to their holders.
    lights.leaveMoved = m_viewContext.Moving;
    std::optional<LitHolders> below;
    for (ItemType type : WalledAreaTypes()) {
        for (CItem* child : pass.Children(*this, type)) {
            if (!child)
                continue;
            if (pass.partial && !RectsMeet(child->GetTotalBounds(), pass.dirty))
                continue;
            child->DrawCached(graphics);
            // A part of a landmass other than the map root visits the areas
            // its index keeps by their whole extent (KeptNear).
            if (!below)
                below.emplace(*this, !m_isBase && pass.partial ? pass.bySlot : nullptr);
            DrawLightsFromBelow(graphics, *child, lights, *below);
        }
    }
}

CLandmassItem::LitHolders::LitHolders(CLandmassItem& map, const std::vector<std::vector<CItem*>>* visited)
{
    const auto areasOf = [&](ItemType type) -> const std::vector<CItem*>* {
        const int slot = SlotOf(static_cast<int>(type));
        if (visited && slot >= 0 && size_t(slot) < visited->size())
            return &(*visited)[size_t(slot)];
        return map.GetChildrenOfType(static_cast<int>(type));
    };
    size_t place = 0;
    for (ItemType type : WalledAreaTypes())
        if (const std::vector<CItem*>* areas = areasOf(type))
            for (CItem* area : *areas) {
                const std::vector<CItem*>* lights =
                    area ? AsParent(area)->GetChildrenOfType(int(ItemType::LightSource)) : nullptr;
                if (lights && !lights->empty()) {
                    m_holders.push_back(area);
                    m_holderPlaces.push_back(place);
                }
                ++place;
            }
    if (m_holders.empty())
        return;
    m_place.reserve(place);
    place = 0;
    for (ItemType type : WalledAreaTypes())
        if (const std::vector<CItem*>* areas = areasOf(type))
            for (CItem* area : *areas)
                m_place.emplace(area, place++);
}

std::span<CItem* const> CLandmassItem::LitHolders::Below(const CItem& area) const
{
    if (m_holders.empty())
        return {};
    const auto at = m_place.find(&area);
    if (at == m_place.end())
        return m_holders;
    const size_t count =
        size_t(std::lower_bound(m_holderPlaces.begin(), m_holderPlaces.end(), at->second) - m_holderPlaces.begin());
    return std::span<CItem* const>(m_holders.data(), count);
}

bool CLandmassItem::DrawLightsFromBelow(Gdiplus::Graphics* graphics, CItem& area, const LitDrawing& how,
                                        const LitHolders& below)
{
    if (!graphics || !area.IsShown())
        return false;
    const RectF bounds = area.GetBounds(false);
    if (how.within && !RectsMeet(bounds, *how.within))
        return false;
    std::unique_ptr<GraphicsPath> floor;
    // What the area's openings cut in its wall outside its outline (at
    // zoom): its picture leaves that clear, showing what is drawn under it
    // (its floor runs on under the inner half of the band).
    PathPtr clear;
    const auto scaled = [&how](GraphicsPath& path) {
        if (how.zoom == 1.0 || path.GetPointCount() == 0)
            return;
        Gdiplus::Matrix scale;
        scale.Scale(static_cast<Gdiplus::REAL>(how.zoom), static_cast<Gdiplus::REAL>(how.zoom));
        path.Transform(&scale);
    };
    bool drawn = false;
    for (CItem* holder : below.Below(area)) {
        const std::vector<CItem*>* lights = holder && holder->IsShown() && !(how.leaveMoved && holder->IsSelected())
                                                ? AsParent(holder)->GetChildrenOfType(int(ItemType::LightSource))
                                                : nullptr;
        if (!lights || std::none_of(lights->begin(), lights->end(), [&](CItem* light) {
                return light && light->IsShown() && !(how.leaveMoved && light->IsSelected()) &&
                       RectsMeet(light->GetBounds(false), bounds);
            }))
            continue;
        if (!floor) {
            GraphicsPath own(Gdiplus::FillModeAlternate);
            AsParent(&area)->AppendLightWalls(nullptr, &own);
            scaled(own);
            const PathPtr visible = landmass_clip::VisibleClip(graphics);
            floor = landmass_clip::Combine(&own, how.clip ? how.clip : visible.get(),
                                           CPathClipper::OperationIntersection);
            if (floor->GetPointCount() == 0)
                return false;
            const std::vector<CItem*>* openings = AsParent(&area)->GetChildrenOfType(int(ItemType::DoorWindow));
            GraphicsPath cut(Gdiplus::FillModeAlternate);
            if (openings && area.IsClosedShape() && area.GetPath())
                CDoorWinItem::AppendHostCuts(*openings, &cut, nullptr, nullptr, 1.0);
            if (cut.GetPointCount() > 0) {
                GraphicsPath outline(Gdiplus::FillModeAlternate);
                outline.AddPath(area.GetPath(), false);
                scaled(cut);
                scaled(outline);
                clear = landmass_clip::Combine(&cut, &outline, CPathClipper::OperationDifference);
            }
        }
        LitDrawing onto = how;
        onto.clip = floor.get();
        // Where that shows the holder's floor, the holder's picture has its
        // lights there already: they fall on the rest.
        PathPtr uncut;
        if (clear && clear->GetPointCount() > 0) {
            GraphicsPath under(Gdiplus::FillModeAlternate);
            AsParent(holder)->AppendLightWalls(nullptr, &under);
            scaled(under);
            const PathPtr shown = landmass_clip::Combine(clear.get(), &under, CPathClipper::OperationIntersection);
            if (shown->GetPointCount() > 0) {
                uncut = landmass_clip::Combine(floor.get(), shown.get(), CPathClipper::OperationDifference);
                onto.clip = uncut.get();
            }
        }
        drawn = AsParent(holder)->DrawLitLightsAs(graphics, onto) || drawn;
    }
    return drawn;
}

RectF CLandmassItem::RepaintLitAreasOver(const RectF& dirty)
{
    const bool whole = dirty.Width == 0 || dirty.Height == 0;
    RectF repainted(0, 0, 0, 0);
    const LightWallsScope walls(this);
    const auto repaint = [&](CItem* area) {
        const std::vector<CItem*>* lights =
            area && area->IsShown() ? AsParent(area)->GetChildrenOfType(int(ItemType::LightSource)) : nullptr;
        Gdiplus::Bitmap** composite = lights && !lights->empty() ? area->GetRenderCacheSlot2() : nullptr;
        if (!composite)
            return;
        RectF reach(0, 0, 0, 0);
        for (CItem* light : *lights)
            if (light && light->IsShown())
                AccumulateRect(reach, light->GetBounds(false));
        if (reach.Width == 0 || reach.Height == 0 || (!whole && !RectsMeet(reach, dirty)) ||
            !MapWallsMeet(*this, *area, reach))
            return;
        // A composite not made yet is made whole when it is drawn (within a
        // scope of the landmass); the map still takes its lights' reach
        // again, where their pictures changed.
        if (!*composite) {
            AccumulateRect(repainted, reach);
            return;
        }
        // Of a made one, only where what its lights light changed since the
        // map last showed them (all their reach when that is not known).
        RectF changedLit(0, 0, 0, 0);
        LitDrawing compare;
        compare.changed = &changedLit;
        if (!AsParent(area)->DrawLitLightsAs(nullptr, compare))
            changedLit = reach;
        if (changedLit.Width == 0 || changedLit.Height == 0)
            return;
        area->RebuildComposite(false, wxString(), false, changedLit);
        AccumulateRect(repainted, changedLit);
    };
    // Over an area, a landmass other than the map root that keeps an index
    // of its children asks it for the walled areas whose lights reach there
    // (it keeps them by that reach too: KeptNear); else every walled area.
    if (!whole && !m_isBase && SyncReaches()) {
        RectF around = dirty;
        around.Inflate(1, 1);
        std::vector<uint32_t> met;
        const CChildReaches& reaches = Reaches();
        reaches.Query({&around, 1}, met);
        for (uint32_t entry : met) {
            const CChildReaches::Entry& at = reaches.At(entry);
            if (at.child && GetItemTypeRow(landmass_tables::Orders().slotTypes[at.list]).floorCache)
                repaint(at.child);
        }
        return repainted;
    }
    for (ItemType type : WalledAreaTypes())
        if (const std::vector<CItem*>* areas = GetChildrenOfType(static_cast<int>(type)))
            for (CItem* area : *areas)
                repaint(area);
    return repainted;
}

void CLandmassItem::RebuildComposite(bool /*flag*/, const wxString& /*status*/, bool /*riversTouched*/,
                                     const RectF& changed)
{
    // What changed where the rebuild paints, the index of the children of
    // a landmass of many follows (the map root's follows in its rebuild).
    FollowReachesOver(changed);
    // Each light's lit area is worked out once for the whole rebuild (on
    // the map root, kept for the next unless the change meets it).
    std::optional<LitAreasScope> litAreas;
    if (m_isBase) {
        if (!m_lightsAloneMoved)
            KeptLit().ForgetOver(changed, true);
        litAreas.emplace(KeptLit());
    } else {
        litAreas.emplace();
    }
    // The lights of the walled areas are stopped by what lies around them
    // (left as they are while the landmass's selection is dragged: its end
    // repaints them); the map takes their pictures again where they were
    // repainted.
    RectF dirty = changed;
    if (!m_viewContext.Moving) {
        const RectF lit = RepaintLitAreasOver(changed);
        if (dirty.Width != 0 && dirty.Height != 0 && lit.Width != 0 && lit.Height != 0) {
            AccumulateRect(dirty, lit);
            if (m_isBase)
                AccumulateRect(m_litRepaint, lit);
        }
        if (m_isBase)
            KeptLit().Shown();
    }
    // 1. The dirty rectangle snapped outward to whole units.
    const RectF snapped(std::floor(dirty.X), std::floor(dirty.Y), std::ceil(dirty.Width), std::ceil(dirty.Height));
    bool partial = snapped.Width != 0 && snapped.Height != 0;
    if (!m_renderCacheSlot2)
        return;

    // 3. The bounds in whole pixels.
    const RectF b = GetBounds(false);
    const RectF t = GetTotalBounds();
    const double width = std::ceil(double(t.Width));
    const double height = std::ceil(double(t.Height));
    float tx = std::trunc(t.X);
    float ty = std::trunc(t.Y);

    // 4. A drag collects what it rebuilt for its end.
    if (DragInProgress()) {
        const IntRect d{static_cast<int32_t>(snapped.X), static_cast<int32_t>(snapped.Y),
                        static_cast<int32_t>(snapped.Width), static_cast<int32_t>(snapped.Height)};
        IntRect& area = m_dragRebuildArea;
        if (area.width == 0 || area.height == 0) {
            area = d;
        } else if (d.width != 0 && d.height != 0) {
            const int32_t left = std::min(area.x, d.x);
            const int32_t top = std::min(area.y, d.y);
            const int32_t right = std::max(area.x + area.width, d.x + d.width);
            const int32_t bottom = std::max(area.y + area.height, d.y + d.height);
            area = IntRect{left, top, right - left, bottom - top};
        }
    }

    // The map's composite is kept in tiles; while the map root owes its
    // pictures, their building rebuilds it whole.
    if (m_isBase) {
        if (!m_picturesDeferred)
            RebuildMapComposite(partial, {snapped}, dirty);
        return;
    }

    // A large landmass keeps its composite in tiles painted as they are
    // drawn.
    if (KeepsCompositeInTiles()) {
        if (partial && ((t.X < b.X && b.X + b.Width < t.X + t.Width) || (t.Y < b.Y && b.Y + b.Height < t.Y + t.Height)))
            partial = false;
        RebuildTiledComposite(partial, snapped, dirty);
        return;
    }
    LeaveTiledComposite();

    // 5. Keep the bitmap for a partial rebuild of the same size; a new one
    // is rebuilt whole. A point drag's step keeps its held picture while
    // that holds the total bounds, and makes a held one otherwise.
    Gdiplus::Bitmap*& bitmap = *m_renderCacheSlot2;
    const bool sizeUsable = Gdiplus::Bitmap::IsAllocatable(width, height);
    const int w = sizeUsable ? static_cast<int>(width) : 0;
    const int h = sizeUsable ? static_cast<int>(height) : 0;
    PointF heldAt;
    const bool held = PlaceHeld(m_heldComposite, m_renderCacheSlot2, t, heldAt);
    bool ready = false;
    if (held) {
        if (m_pointDragStep && partial && Holds(bitmap, heldAt, t)) {
            m_heldComposite.origin = heldAt;
            m_heldComposite.anchor = PointF(tx, ty);
            tx = heldAt.X;
            ty = heldAt.Y;
            ready = true;
        }
    } else {
        ready = bitmap && partial && static_cast<int>(bitmap->GetWidth()) == w &&
                static_cast<int>(bitmap->GetHeight()) == h;
    }
    if (!ready && m_pointDragStep) {
        if (std::unique_ptr<Gdiplus::Bitmap> made = MakeHeldBitmap(t, heldAt)) {
            delete bitmap;
            bitmap = made.release();
            partial = false;
            m_heldComposite = HeldPicture{bitmap, heldAt, PointF(tx, ty)};
            tx = heldAt.X;
            ty = heldAt.Y;
            ready = true;
        }
    }
    if (!ready) {
        m_heldComposite = HeldPicture();
        delete bitmap;
        bitmap = nullptr;
        partial = false;
        if (!sizeUsable)
            return;
        auto created = std::make_unique<Gdiplus::Bitmap>(w, h, Gdiplus::PixelFormat32bppPARGB);
        if (created->GetLastStatus() != Gdiplus::Ok)
            return;
        bitmap = created.release();
    }

    // 7. Children reaching past the landmass on both sides rebuild it whole.
    if (partial && ((t.X < b.X && b.X + b.Width < t.X + t.Width) || (t.Y < b.Y && b.Y + b.Height < t.Y + t.Height)))
        partial = false;
    // A partial rebuild paints the window into a picture of its own, within
    // the whole coast, and then puts it in place: a coast cut to the window
    // edges the children otherwise than the whole coast does, and the pixels
    // along it would change with the window.
    std::unique_ptr<Gdiplus::Bitmap> window;
    if (partial && Gdiplus::Bitmap::IsAllocatable(snapped.Width, snapped.Height)) {
        window = std::make_unique<Gdiplus::Bitmap>(static_cast<int>(snapped.Width), static_cast<int>(snapped.Height),
                                                   Gdiplus::PixelFormat32bppPARGB);
        if (window->GetLastStatus() != Gdiplus::Ok)
            window.reset();
    }
    if (!window)
        partial = false;
    if (window)
        PaintCompositeInto(*window, PointF(snapped.X, snapped.Y), &snapped, dirty);
    else
        PaintCompositeInto(*bitmap, PointF(tx, ty), nullptr, dirty);
    if (window) {
        // The window's pixels in place of the old ones.
        Gdiplus::Graphics g(bitmap);
        const RectF at(snapped.X - tx, snapped.Y - ty, snapped.Width, snapped.Height);
        g.SetClip(at, Gdiplus::CombineModeReplace);
        g.Clear(Gdiplus::Color(kClearColor));
        g.DrawImage(window.get(), at, 0, 0, snapped.Width, snapped.Height, Gdiplus::UnitPixel);
    }

    // 12. The landmass opacity over what was rebuilt.
    ApplyOpacityTo(*bitmap, partial ? Gdiplus::Rect(static_cast<int>(snapped.X - tx), static_cast<int>(snapped.Y - ty),
                                                    static_cast<int>(snapped.Width), static_cast<int>(snapped.Height))
                                    : Gdiplus::Rect(0, 0, 0, 0));
}

void CLandmassItem::PaintCompositeInto(Gdiplus::Bitmap& target, const PointF& corner, const RectF* window,
                                       const RectF& dirty)
{
    // The own cache first, so that rendering it draws on no open graphics.
    if (m_renderCacheSlot && !*m_renderCacheSlot)
        UpdateRenderCache(false, RectF(0, 0, 0, 0));
    const PointF ownAt = OwnPictureOrigin();
    const float bx = std::trunc(ownAt.X);
    const float by = std::trunc(ownAt.Y);

    Gdiplus::Graphics g(&target);
    SetGraphicsQuality(&g, m_viewContext.PreviewQuality);
    // Children are painted at their map coordinates.
    g.TranslateTransform(-corner.X, -corner.Y);
    const PathPtr c0 = window ? landmass_clip::RectanglePath(*window) : nullptr;

    // 8. The background.
    g.Clear(Gdiplus::Color(kClearColor));
    if (Gdiplus::Bitmap* own = m_renderCacheSlot ? *m_renderCacheSlot : nullptr) {
        g.DrawImage(own, RectF(bx, by, float(own->GetWidth()), float(own->GetHeight())), 0, 0, float(own->GetWidth()),
                    float(own->GetHeight()), Gdiplus::UnitPixel);
    } else if (m_renderCacheSlot && !m_isBase) {
        // An outline too large for a picture of its own (a coast carried far
        // past the map by a projection): the land is drawn straight into
        // the part painted, as an export draws it.
        const Gdiplus::GraphicsState state = g.Save();
        g.SetClip(window ? *window
                         : RectF(corner.X, corner.Y, float(target.GetWidth()), float(target.GetHeight())),
                  Gdiplus::CombineModeReplace);
        Draw(&g, false, false, 1.0);
        g.Restore(state);
    }

    // 9. The coast clip: the whole coast.
    const PathPtr coast = landmass_clip::Copy(m_path.get());
    landmass_clip::SetClip(&g, coast.get());

    CompositePass pass;
    pass.partial = window != nullptr;
    pass.dirty = dirty;
    if (window)
        pass.window = *window;
    pass.c0 = c0.get();
    pass.coast = coast.get();
    pass.riverClip = BuildRiverClip(pass);
    // A part of a landmass of many children: those near it.
    std::vector<std::vector<CItem*>> near;
    if (window && FindChildrenToPaint(dirty, near))
        pass.bySlot = &near;
    PaintChildren(g, pass);
}

bool CLandmassItem::FindChildrenToPaint(const RectF& dirty, std::vector<std::vector<CItem*>>& bySlot)
{
    if (m_isBase || !SyncReaches())
        return false;
    // The walled areas are kept by their whole extent too (KeptNear).
    const auto whole = [](size_t slot) { return GetItemTypeRow(landmass_tables::Orders().slotTypes[slot]).anchored; };
    RectF around = dirty;
    around.Inflate(1, 1);
    std::vector<uint32_t> met;
    const CChildReaches& reaches = Reaches();
    reaches.Query({&around, 1}, met);
    bySlot.assign(Lists().size(), {});
    for (uint32_t entry : met) {
        const CChildReaches::Entry& at = reaches.At(entry);
        if (at.child && !whole(at.list))
            bySlot[at.list].push_back(at.child);
    }
    for (size_t slot = 0; slot < Lists().size(); ++slot)
        if (whole(slot))
            bySlot[slot] = Lists()[slot];
    // The test programs hold what the index found to a walk of every child.
    if (CKeptChildBoxes::IsChecking())
        for (size_t slot = 0; slot < Lists().size(); ++slot) {
            const std::unordered_set<const CItem*> found(bySlot[slot].begin(), bySlot[slot].end());
            for (CItem* child : Lists()[slot])
                if (child && !found.contains(child) &&
                    (Meets(dirty, child->GetBounds(false)) || Meets(dirty, child->GetSelectionBoxRect()) ||
                     (GetItemTypeRow(ItemType(child->GetType())).floorCache && Meets(dirty, child->GetTotalBounds()))))
                    CKeptChildBoxes::ReportDifference("a repaint over the index missed a child of type " +
                                                      std::to_string(child->GetType()) + " that meets its area");
        }
    return true;
}

void CLandmassItem::ApplyOpacityTo(Gdiplus::Bitmap& target, const Gdiplus::Rect& part) const
{
    const int opacity = m_properties.GetOpacity();
    if (opacity == 100)
        return;
    const int factor = static_cast<int>(opacity / 100.0 * 255);
    ApplyBitmapOpacity(&target, factor, part.X, part.Y, part.Width, part.Height);
}

void CLandmassItem::AddDirtyArea(std::vector<RectF>& set, const RectF& area)
{
    if (!(area.Width > 0 && area.Height > 0))
        return;
    const float left = std::floor(area.X), top = std::floor(area.Y);
    JoinRectPart(set, RectF(left, top, std::ceil(area.X + area.Width) - left, std::ceil(area.Y + area.Height) - top));
}

void CLandmassItem::RebuildCompositeOver(const std::vector<RectF>& areas, bool riversTouched)
{
    // A drag collects one area for its end; other landmasses keep one
    // bitmap, rebuilt over one rectangle.
    if (!m_isBase || !m_renderCacheSlot2 || IsDragInProgress()) {
        CParentItem::RebuildCompositeOver(areas, riversTouched);
        return;
    }
    for (const RectF& area : areas)
        if (area.Width > 0 && area.Height > 0)
            KeptLit().ForgetOver(area);
    // While the map root owes its pictures nothing of its composite is
    // painted: the first draw builds them and paints the tiles it needs
    // from the children as they then are (as RebuildComposite leaves it).
    if (m_picturesDeferred)
        return;
    const LitAreasScope litAreas(KeptLit());
    // Areas that meet become one, so that no pixel is painted twice.
    std::vector<RectF> merged;
    RectF all(0, 0, 0, 0);
    for (const RectF& area : areas) {
        AddDirtyArea(merged, area);
        if (area.Width > 0 && area.Height > 0)
            AccumulateRect(all, area);
    }
    if (merged.empty()) {
        RebuildComposite(false, wxString(), riversTouched, RectF(0, 0, 0, 0));
        return;
    }
    const RectF lit = m_viewContext.Moving ? RectF(0, 0, 0, 0) : RepaintLitAreasOver(all);
    if (lit.Width != 0 && lit.Height != 0) {
        AddDirtyArea(merged, lit);
        AccumulateRect(all, lit);
        AccumulateRect(m_litRepaint, lit);
    }
    RebuildMapComposite(true, merged, all);
}

struct CLandmassItem::LitLayer {
    // The map rectangle held (whole units) and its picture, its first
    // pixel at the rectangle's corner.
    RectF area;
    std::unique_ptr<Gdiplus::Bitmap> picture;
    // The lights left out (those moved), the count of lights and the look
    // it was made for.
    std::vector<const CItem*> left;
    size_t lights = 0;
    int quality = 0;

    bool Leaves(const CItem* light) const { return std::find(left.begin(), left.end(), light) != left.end(); }
    // The picture's part within within (map units) drawn where it lies.
    void DrawWithin(Gdiplus::Graphics& g, const RectF& within) const
    {
        RectF part;
        if (!RectF::Intersect(part, area, within))
            return;
        const float x = std::floor(part.X), y = std::floor(part.Y);
        const float w = std::ceil(part.X + part.Width) - x, h = std::ceil(part.Y + part.Height) - y;
        g.DrawImage(picture.get(), RectF(x, y, w, h), x - area.X, y - area.Y, w, h, Gdiplus::UnitPixel);
    }
};

namespace {

// The room a lit layer leaves around the steps it is made for (map units),
// so that the next steps of a drag find it holding them, and the most
// pixels it may hold.
constexpr float kLitLayerMargin = 128;
constexpr double kLitLayerMostPixels = 8.0 * 1024 * 1024;

}  // namespace

const CLandmassItem::LitLayer* CLandmassItem::LitLayerOver(const RectF& steps)
{
    // What of the steps' area lies on the map.
    const RectF map(0, 0, float(m_mapSize.GetWidth()), float(m_mapSize.GetHeight()));
    RectF area;
    if (!m_isBase || !m_viewContext.Moving || !RectF::Intersect(area, steps, map) || area.IsEmptyArea()) {
        m_litLayer.reset();
        return nullptr;
    }
    const std::vector<CItem*>& lights = *GetChildrenOfType(static_cast<int>(ItemType::LightSource));
    std::vector<const CItem*> left;
    for (const CItem* child : m_selectedChildren)
        if (child && child->GetType() == static_cast<int>(ItemType::LightSource))
            left.push_back(child);
    const int quality = int(m_viewContext.PreviewQuality);
    if (LitLayer* kept = m_litLayer.get()) {
        RectF held;
        RectF::Intersect(held, kept->area, area);
        if (kept->left == left && kept->lights == lights.size() && kept->quality == quality &&
            held.Width >= area.Width && held.Height >= area.Height)
            return kept;
    }
    m_litLayer.reset();
    // The steps' area with room around it, in whole units on the map.
    const double x0 = std::max(0.0, std::floor(double(area.X) - kLitLayerMargin));
    const double y0 = std::max(0.0, std::floor(double(area.Y) - kLitLayerMargin));
    const double x1 = std::min(double(m_mapSize.GetWidth()), std::ceil(double(area.X) + area.Width + kLitLayerMargin));
    const double y1 = std::min(double(m_mapSize.GetHeight()), std::ceil(double(area.Y) + area.Height + kLitLayerMargin));
    if (!(x1 > x0) || !(y1 > y0) || (x1 - x0) * (y1 - y0) > kLitLayerMostPixels ||
        !Gdiplus::Bitmap::IsAllocatable(x1 - x0, y1 - y0))
        return nullptr;
    auto layer = std::make_shared<LitLayer>();
    layer->area = RectF(float(x0), float(y0), float(x1 - x0), float(y1 - y0));
    layer->picture = std::make_unique<Gdiplus::Bitmap>(int(x1 - x0), int(y1 - y0), Gdiplus::PixelFormat32bppPARGB);
    if (layer->picture->GetLastStatus() != Gdiplus::Ok)
        return nullptr;
    layer->left = std::move(left);
    layer->lights = lights.size();
    layer->quality = quality;
    {
        Gdiplus::Graphics g(layer->picture.get());
        SetGraphicsQuality(&g, m_viewContext.PreviewQuality);
        g.Clear(Gdiplus::Color(0));
        g.TranslateTransform(-layer->area.X, -layer->area.Y);
        for (CItem* light : lights) {
            if (!light || !light->IsShown() || layer->Leaves(light) || !Meets(layer->area, light->GetBounds(false)))
                continue;
            ItemCast<CLightSourceItem>(light)->DrawCachedWithin(&g, &layer->area);
        }
    }
    m_litLayer = std::move(layer);
    return m_litLayer.get();
}

struct CLandmassItem::OwedMapTiles {
    // By tile of the map's composite: the part of it painted since the last
    // whole rebuild (whole units; empty for none), which draws there find
    // as the composite made whole has it; and whether that part was first
    // painted during a drag, in its quicker look.
    std::vector<RectF> painted;
    std::vector<bool> dragLook;
    // The children whose pictures the map still owes, and the area they are
    // refreshed over.
    std::unordered_set<const CItem*> owed;
    RectF owedArea;
};

struct CLandmassItem::MapTileInParts {
    // The tile, and what it was gathered for: the map's tiles and owed
    // state, the root's stamp and its look.
    int column = 0, row = 0;
    size_t index = 0;
    RectF area;
    std::weak_ptr<CTiledPicture> tiles;
    std::weak_ptr<OwedMapTiles> owed;
    uint64_t stamp = 0;
    int look = 0;
    // The root's lists as they were gathered from: the children kept below
    // are the root's, alive, only while its lists still hold them (a child
    // deleted before the repaint that follows its delete has been drawn).
    std::array<std::vector<CItem*>, kChildListCount> lists;
    // The one area the tile is painted over: the whole tile.
    std::vector<RectF> areas;
    // What the parts painted so far, and whether it was handed out by the
    // tiles (the tile held nothing).
    std::unique_ptr<Gdiplus::Bitmap> bitmap;
    bool taken = false;
    // The pass: its clip (the tile), by slot the children that may reach
    // the tile, and where the next part begins.
    PathPtr c0;
    std::vector<std::vector<CItem*>> bySlot;
    CompositePass pass;
    CompositePass::Parts parts;
    // The index's entries of the children visited without a picture: once
    // the tile is painted they are kept where their pictures reach.
    std::vector<std::pair<uint32_t, CItem*>> unmade;
};

void CLandmassItem::RebuildMapComposite(bool partial, const std::vector<RectF>& areas, const RectF& dirty,
                                        size_t inParts)
{
    const LitAreasScope litAreas(KeptLit());
    // A tile under way in parts was gathered from the map before this
    // rebuild: it is painted again from the map as it stands.
    m_tileInParts.reset();
    // The map's composite lives in tiles of the map; the cell holds no
    // bitmap of the whole map.
    if (!m_mapTiles)
        m_mapTiles = std::make_shared<CTiledPicture>();
    CTiledPicture& tiles = *m_mapTiles;
    tiles.SetSize(m_mapSize.GetWidth(), m_mapSize.GetHeight());
    if (!tiles.IsDrawn())
        partial = false;
    if (!partial) {
        m_litLayer.reset();
        tiles.ForgetKept();
    }
    tiles.SetDrawn(true);
    if (m_renderCacheSlot2 && *m_renderCacheSlot2) {
        delete *m_renderCacheSlot2;
        *m_renderCacheSlot2 = nullptr;
    }
    // While tiles are owed, a whole rebuild leaves every tile to be painted
    // when a draw first needs it; a partial one repaints only those painted,
    // after the owed children that meet its areas are refreshed.
    const size_t tileCount = size_t(tiles.GetColumns()) * size_t(tiles.GetRows());
    if (m_owedMapTiles && (!partial || m_owedMapTiles->painted.size() != tileCount)) {
        tiles.Clear();
        tiles.SetDrawn(true);
        m_owedMapTiles->painted.assign(tileCount, RectF(0, 0, 0, 0));
        m_owedMapTiles->dragLook.assign(tileCount, false);
        // Nothing painted yet: what is painted from now shows the whole.
        if (!m_viewContext.Moving)
            tiles.NoteWholeDrawn(m_viewContext.PreviewQuality);
        // The index is made afresh from the children as they lie (those
        // owed where their bounds and boxes are), so that the edits and
        // draws of a map that owes its pictures find the children near
        // them as on a map drawn whole.
        const RectF map(0, 0, float(tiles.GetWidth()), float(tiles.GetHeight()));
        CChildReaches& reaches = Reaches();
        reaches.Reset(tiles.GetWidth(), tiles.GetHeight());
        reaches.Sync(Lists(), [&map](uint32_t, CItem* child) { return KeptNow(child, map, &UnionRects); });
        return;
    }
    if (m_owedMapTiles)
        for (const RectF& area : areas)
            RefreshOwedChildren(&area);
    // A tile let go is painted whole when next needed, not in part. The
    // owed tile gathered to be painted in parts is painted all over.
    const auto owedTile = [this, &tiles, inParts](size_t tile) {
        const int columns = tiles.GetColumns();
        return tile != inParts && ((m_owedMapTiles && m_owedMapTiles->painted[tile].IsEmptyArea()) ||
                                   tiles.IsLetGo(int(tile % size_t(columns)), int(tile / size_t(columns))));
    };

    // The clip of a partial rebuild: the areas, as one path.
    PathPtr c0;
    if (partial) {
        c0 = std::make_unique<GraphicsPath>(Gdiplus::FillModeAlternate);
        for (const RectF& area : areas)
            c0->AddRectangle(area);
    }
    CompositePass pass;
    pass.partial = partial;
    pass.dirty = dirty;
    pass.c0 = c0.get();
    pass.riverClip = BuildRiverClip(pass);
    if (partial) {
        RectF held(0, 0, 0, 0);
        for (const RectF& area : areas)
            AccumulateRect(held, area);
        pass.litLayer = LitLayerOver(held);
    }

    // The tiles the rebuild paints, and on each, by child slot, the
    // children whose pictures may reach it: one visit of every child for
    // the whole rebuild, not one a tile.
    const int columns = tiles.GetColumns(), rows = tiles.GetRows();
    auto tileIndex = [columns](int column, int row) { return size_t(row) * size_t(columns) + size_t(column); };
    // By tile, the areas of a partial rebuild that meet it; a tile is
    // painted when one does (every tile when the rebuild is whole).
    std::vector<bool> painted(size_t(columns) * size_t(rows), !partial);
    for (size_t tile = 0; !partial && tiles.HasLetGo() && tile < painted.size(); ++tile)
        painted[tile] = !owedTile(tile);
    std::vector<std::vector<RectF>> tileAreas(partial ? painted.size() : 0);
    const auto tileRect = [&tiles](int column, int row) {
        const Gdiplus::Rect r = tiles.GetTileRect(column, row);
        return RectF(float(r.X), float(r.Y), float(r.Width), float(r.Height));
    };
    const auto tileSpan = [columns, rows](const RectF& r, int& first, int& top, int& last, int& bottom) {
        first = std::max(0, int(std::floor(r.X / CTiledPicture::kTile)));
        top = std::max(0, int(std::floor(r.Y / CTiledPicture::kTile)));
        last = std::min(columns - 1, int(std::floor((r.X + r.Width) / CTiledPicture::kTile)));
        bottom = std::min(rows - 1, int(std::floor((r.Y + r.Height) / CTiledPicture::kTile)));
    };
    for (size_t k = 0; partial && k < areas.size(); ++k) {
        int first, top, last, bottom;
        tileSpan(areas[k], first, top, last, bottom);
        for (int row = top; row <= bottom; ++row)
            for (int column = first; column <= last; ++column)
                if (!owedTile(tileIndex(column, row)) && Meets(areas[k], tileRect(column, row))) {
                    painted[tileIndex(column, row)] = true;
                    tileAreas[tileIndex(column, row)].push_back(areas[k]);
                }
    }
    // A step of the history puts back what the areas showed in the state it
    // goes to, when that was kept, having kept what they show now. While
    // tiles are owed, only over tiles painted in the full look: a part of
    // one painted outside what it holds is painted again before it shows.
    bool putBack = false;
    bool held = partial && !m_viewContext.Moving && tiles.IsInStep();
    for (size_t k = 0; held && m_owedMapTiles && k < areas.size(); ++k) {
        int first, top, last, bottom;
        tileSpan(areas[k], first, top, last, bottom);
        for (int row = top; row <= bottom; ++row)
            for (int column = first; column <= last; ++column)
                if (owedTile(tileIndex(column, row)) || m_owedMapTiles->dragLook[tileIndex(column, row)])
                    held = false;
    }
    std::vector<Gdiplus::Rect> parts;
    if (held) {
        for (const RectF& area : areas) {
            const double x0 = std::floor(double(area.X)), y0 = std::floor(double(area.Y));
            const double x1 = std::ceil(double(area.X) + area.Width), y1 = std::ceil(double(area.Y) + area.Height);
            // An area the parts cannot stand for is painted as before.
            if (!(x1 > x0) || !(y1 > y0) || x0 < -1e9 || y0 < -1e9 || x1 > 1e9 || y1 > 1e9)
                held = false;
            else
                parts.emplace_back(int(x0), int(y0), int(x1 - x0), int(y1 - y0));
        }
        const int look = m_viewContext.PreviewQuality;
        if (held) {
            tiles.KeepForStep(parts, look);
            putBack = tiles.PutBackForStep(parts, look);
        }
    }
    // A repaint outside a step is an edit's (or shows the map as it is):
    // the picture may keep what it paints over for the edit's undo.
    struct EditDraw {
        CTiledPicture* tiles = nullptr;
        ~EditDraw()
        {
            if (tiles)
                tiles->EndEditDraw();
        }
    } editDraw;
    if (partial && !tiles.IsInStep()) {
        std::vector<Gdiplus::Rect> over;
        for (const RectF& area : areas) {
            const double x0 = std::floor(double(area.X)), y0 = std::floor(double(area.Y));
            const double x1 = std::ceil(double(area.X) + area.Width), y1 = std::ceil(double(area.Y) + area.Height);
            if (!(x1 > x0) || !(y1 > y0) || x0 < -1e9 || y0 < -1e9 || x1 > 1e9 || y1 > 1e9) {
                over.clear();
                break;
            }
            over.emplace_back(int(x0), int(y0), int(x1 - x0), int(y1 - y0));
        }
        if (m_fillingMapTiles) {
            tiles.BeginFillDraw(m_viewContext.PreviewQuality, !m_viewContext.Moving);
            editDraw.tiles = &tiles;
        } else if (over.empty()) {
            tiles.LoseWholeLook();
        } else {
            tiles.BeginEditDraw(over, m_viewContext.PreviewQuality, !m_viewContext.Moving);
            editDraw.tiles = &tiles;
        }
    }
    bool missed = false;
    std::vector<std::vector<std::vector<CItem*>>> bySlot(painted.size());
    const RectF map(0, 0, float(tiles.GetWidth()), float(tiles.GetHeight()));
    const auto measure = [&map](CItem* child) { return MeasureReach(child, map, &UnionRects); };
    const auto keptAt = [&map](const Reach& r) { return KeptAt(r, map, &UnionRects); };
    // A whole rebuild, or the first, visits every child and makes the index
    // afresh; a partial one brings it up to the lists and visits only the
    // children it finds meeting the areas, each measured again.
    CChildReaches& index = Reaches();
    std::vector<std::pair<uint32_t, Reach>> visits;
    if (!partial || !index.IsMadeFor(tiles.GetWidth(), tiles.GetHeight())) {
        index.Reset(tiles.GetWidth(), tiles.GetHeight());
        index.Sync(Lists(), [&](uint32_t entry, CItem* child) {
            visits.emplace_back(entry, measure(child));
            return keptAt(visits.back().second);
        });
    } else {
        index.Sync(Lists(), [&](uint32_t, CItem* child) { return keptAt(measure(child)); });
        std::vector<uint32_t> met;
        index.Query(areas, met);
        visits.reserve(met.size());
        for (uint32_t entry : met) {
            visits.emplace_back(entry, measure(index.At(entry).child));
            index.Place(entry, keptAt(visits.back().second));
        }
    }
    for (const auto& [entry, r] : visits) {
        if (!r.drawn || putBack)
            continue;
        const RectF reach = partial ? r.lies : r.reach;
        const size_t slot = index.At(entry).list;
        int first, top, last, bottom;
        tileSpan(reach, first, top, last, bottom);
        for (int row = top; row <= bottom; ++row)
            for (int column = first; column <= last; ++column) {
                const size_t tile = tileIndex(column, row);
                if (!painted[tile])
                    continue;
                // On a partial rebuild, only a child reaching an area
                // of the tile is painted there.
                if (partial && std::none_of(tileAreas[tile].begin(), tileAreas[tile].end(),
                                            [&reach](const RectF& area) { return Meets(area, reach); }))
                    continue;
                if (bySlot[tile].empty())
                    bySlot[tile].resize(Lists().size());
                bySlot[tile][slot].push_back(index.At(entry).child);
            }
    }

    if (!putBack)
        BuildLetGoPictures(bySlot, painted);

    // The tile to be painted in parts: what it is painted from is kept with
    // a bitmap of its own, painted while the tiles stay as they are.
    if (inParts < painted.size() && painted[inParts] && areas.size() == 1 && !putBack && !tiles.IsInStep()) {
        const int column = int(inParts % size_t(columns)), row = int(inParts / size_t(columns));
        auto state = std::make_shared<MapTileInParts>();
        state->column = column;
        state->row = row;
        state->index = inParts;
        state->area = tileRect(column, row);
        state->tiles = m_mapTiles;
        state->owed = m_owedMapTiles;
        state->stamp = m_changeStamp;
        state->look = m_viewContext.PreviewQuality;
        state->lists = Lists();
        // A tile that holds nothing yet is handed out now (a blank one, the
        // tile still missing meanwhile); one that holds a part is kept as
        // it is until the last part takes its place.
        const Gdiplus::Rect size = tiles.GetTileRect(column, row);
        if (!tiles.GetTile(column, row)) {
            state->bitmap = tiles.TakeTile(column, row);
            state->taken = true;
        } else if (Gdiplus::Bitmap::IsAllocatable(size.Width, size.Height)) {
            state->bitmap =
                std::make_unique<Gdiplus::Bitmap>(size.Width, size.Height, Gdiplus::PixelFormat32bppPARGB);
            if (state->bitmap->GetLastStatus() != Gdiplus::Ok)
                state->bitmap.reset();
        }
        if (state->bitmap) {
            state->c0 = std::move(c0);
            state->bySlot = std::move(bySlot[inParts]);
            state->bySlot.resize(Lists().size());
            for (const auto& [entry, r] : visits)
                if (r.drawn && !r.made)
                    state->unmade.emplace_back(entry, index.At(entry).child);
            state->pass = std::move(pass);
            state->pass.c0 = state->c0.get();
            state->pass.tile = &state->area;
            state->areas = {state->area};
            state->pass.areas = &state->areas;
            state->pass.bySlot = &state->bySlot;
            m_tileInParts = std::move(state);
            return;
        }
    }

    for (int row = 0; row < rows && !putBack; ++row)
        for (int column = 0; column < columns; ++column) {
            if (!painted[tileIndex(column, row)])
                continue;
            const RectF area = tileRect(column, row);
            std::unique_ptr<Gdiplus::Bitmap> tile = tiles.TakeTile(column, row);
            if (!tile) {
                held = false;
                missed = true;
                continue;
            }
            {
                // Over several areas, a tile is clipped to those meeting it,
                // and its children are those that meet what they hold.
                PathPtr tileClip;
                if (partial && areas.size() > 1) {
                    tileClip = std::make_unique<GraphicsPath>(Gdiplus::FillModeAlternate);
                    RectF here(0, 0, 0, 0);
                    for (const RectF& part : tileAreas[tileIndex(column, row)]) {
                        tileClip->AddRectangle(part);
                        AccumulateRect(here, part);
                    }
                    pass.dirty = here;
                    pass.c0 = tileClip.get();
                }
                if (partial)
                    pass.areas = areas.size() > 1 ? &tileAreas[tileIndex(column, row)] : &areas;
                std::vector<std::vector<CItem*>>& children = bySlot[tileIndex(column, row)];
                if (children.empty())
                    children.resize(Lists().size());
                pass.bySlot = &children;
                PaintMapTile(*tile, area, pass);
            }
            KeepMapTile(column, row, std::move(tile), area, partial ? &tileAreas[tileIndex(column, row)] : nullptr);
        }
    // Painting made the pictures of those visited without one: they are
    // kept where the pictures reach.
    for (const auto& [entry, r] : visits)
        if (r.drawn && !r.made && !putBack)
            index.Place(entry, keptAt(measure(index.At(entry).child)));
    // The areas show the state the step goes to as painted afresh: the next
    // step may keep them.
    if (held && !putBack)
        tiles.NoteStepPainted(parts, m_viewContext.PreviewQuality);
    else if (partial && tiles.IsInStep() && !putBack)
        tiles.LoseWholeLook();
    // A whole rebuild in the full look shows what one gives.
    if (!partial && !missed && !m_viewContext.Moving)
        tiles.NoteWholeDrawn(m_viewContext.PreviewQuality);
}

void CLandmassItem::PaintMapTile(Gdiplus::Bitmap& tile, const RectF& area, CompositePass& pass)
{
    Gdiplus::Graphics g(&tile);
    SetGraphicsQuality(&g, m_viewContext.PreviewQuality);
    g.TranslateTransform(-area.X, -area.Y);
    landmass_clip::SetClip(&g, pass.c0);
    // 8. The background: what the rebuild repaints starts clear.
    if (!pass.parts || !pass.parts->begun)
        g.Clear(Gdiplus::Color(kClearColor));
    pass.tile = &area;
    PaintChildren(g, pass);
}

void CLandmassItem::KeepMapTile(int column, int row, std::unique_ptr<Gdiplus::Bitmap> tile, const RectF& area,
                                const std::vector<RectF>* parts)
{
    // 12. The map's opacity over what was rebuilt.
    if (const int opacity = m_properties.GetOpacity(); opacity != 100) {
        const int factor = static_cast<int>(opacity / 100.0 * 255);
        if (parts) {
            for (const RectF& dirtyArea : *parts) {
                RectF part;
                RectF::Intersect(part, dirtyArea, area);
                ApplyBitmapOpacity(tile.get(), factor, static_cast<int>(part.X - area.X),
                                   static_cast<int>(part.Y - area.Y), static_cast<int>(part.Width),
                                   static_cast<int>(part.Height));
            }
        } else {
            ApplyBitmapOpacity(tile.get(), factor, 0, 0, 0, 0);
        }
    }
    // A partial rebuild drew only inside its areas (a pixel to spare for
    // the edges).
    std::vector<Gdiplus::Rect> drawn;
    if (parts)
        for (const RectF& part : *parts) {
            const int x0 = int(std::floor(part.X - area.X)) - 1, y0 = int(std::floor(part.Y - area.Y)) - 1;
            const int x1 = int(std::ceil(part.X + part.Width - area.X)) + 1;
            const int y1 = int(std::ceil(part.Y + part.Height - area.Y)) + 1;
            drawn.emplace_back(x0, y0, x1 - x0, y1 - y0);
        }
    m_mapTiles->KeepTile(column, row, std::move(tile), parts ? &drawn : nullptr);
}

CLandmassItem::HistoryStepScope::HistoryStepScope(CLandmassItem* root, uint64_t from, uint64_t to)
{
    if (!root || !root->m_isBase || !root->m_mapTiles || from == 0 || to == 0 || from == to)
        return;
    m_tiles = root->m_mapTiles;
    m_tiles->BeginStep(from, to);
}

CLandmassItem::HistoryStepScope::~HistoryStepScope()
{
    if (m_tiles)
        m_tiles->EndStep();
}

bool CLandmassItem::SyncReaches(bool now)
{
    if (m_isBase) {
        if (!m_mapTiles || !ReachesMadeFor(m_mapTiles->GetWidth(), m_mapTiles->GetHeight()))
            return false;
        const RectF map(0, 0, float(m_mapTiles->GetWidth()), float(m_mapTiles->GetHeight()));
        Reaches().Sync(Lists(), [&map](uint32_t, CItem* child) { return KeptNow(child, map, &UnionRects); });
        return true;
    }
    size_t count = 0;
    for (const std::vector<CItem*>& children : Lists())
        count += children.size();
    const bool made = m_seldom && m_seldom->reaches.IsMadeFor(int(m_seldom->reachesArea.Width),
                                                               int(m_seldom->reachesArea.Height));
    if (count < kIndexedChildren) {
        if (made)
            m_seldom->reaches.Forget();
        return false;
    }
    SeldomUsed& seldom = Seldom();
    int w = 0, h = 0;
    // An outline read again or reshaped within the same area (an undo
    // reads the landmass's record again, its children mostly kept) leaves
    // the children where the index keeps them: those that moved are
    // placed again by their stamps below.
    if (made && seldom.reachesOutline != m_path->GetChangeStamp() && ReachesAreaNow(w, h) &&
        seldom.reaches.IsMadeFor(w, h))
        seldom.reachesOutline = m_path->GetChangeStamp();
    if (!made || seldom.reachesOutline != m_path->GetChangeStamp()) {
        // A search whose caller would otherwise measure every child makes
        // the first index at once (or finishes the one the idle rounds
        // began); one let go for a new outline waits.
        if (!(now && !made) && ++seldom.searchesUnindexed < kSearchesBeforeIndex)
            return false;
        seldom.searchesUnindexed = 0;
        // Over an area a few of its cells wide or high an index sorts little out.
        if (!ReachesAreaNow(w, h) || w < kIndexedSide || h < kIndexedSide)
            return false;
        seldom.reachesArea = RectF(0, 0, float(w), float(h));
        seldom.reachesOutline = m_path->GetChangeStamp();
        if (!seldom.reaches.TakeBegun(w, h))
            seldom.reaches.Reset(w, h);
    }
    // Kept where it lies and can be hit: this index serves the searches
    // alone (the map root's, its painting too).
    seldom.reaches.Sync(Lists(), [this, &seldom](uint32_t entry, CItem* child) {
        return KeptNear(seldom.reaches.At(entry).list, child);
    });
    return true;
}

bool CLandmassItem::ReachesAreaNow(int& width, int& height)
{
    // Over the map from its corner: the index's cells start there (what
    // lies beyond counts in its border cells).
    const RectF t = GetTotalBounds();
    const double right = std::ceil(double(t.X) + t.Width), bottom = std::ceil(double(t.Y) + t.Height);
    if (!std::isfinite(right) || !std::isfinite(bottom))
        return false;
    width = int(std::clamp(right, 1.0, 65536.0));
    height = int(std::clamp(bottom, 1.0, 65536.0));
    return true;
}

bool CLandmassItem::BuildIndexAhead(double budget)
{
    // The map root's index is made by its first draw; one owing its
    // pictures lets an index go when it builds them (a whole rebuild).
    if (m_isBase || m_picturesDeferred)
        return false;
    const bool begun = m_seldom && m_seldom->reaches.IsBegun();
    if (m_seldom && m_seldom->reaches.IsMadeFor(int(m_seldom->reachesArea.Width), int(m_seldom->reachesArea.Height)))
        return false;
    size_t count = 0;
    for (const std::vector<CItem*>& children : Lists())
        count += children.size();
    int w = 0, h = 0;
    if (count < kIndexedChildren || !ReachesAreaNow(w, h) || w < kIndexedSide || h < kIndexedSide) {
        if (begun)
            m_seldom->reaches.Forget();
        return false;
    }
    SeldomUsed& seldom = Seldom();
    if (!seldom.reaches.IsBegunFor(w, h))
        seldom.reaches.Begin(w, h);
    const auto start = std::chrono::steady_clock::now();
    const bool made = seldom.reaches.Extend(
        Lists(),
        [this, &seldom](uint32_t entry, CItem* child) { return KeptNear(seldom.reaches.At(entry).list, child); },
        [&start, budget] {
            return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() < budget;
        });
    if (!made)
        return true;
    // As a search makes it (SyncReaches).
    seldom.reachesArea = RectF(0, 0, float(w), float(h));
    seldom.reachesOutline = m_path->GetChangeStamp();
    seldom.searchesUnindexed = 0;
    return false;
}

void CLandmassItem::FollowReachesOver(const RectF& dirty)
{
    if (m_isBase || !m_seldom)
        return;
    const bool made =
        m_seldom->reaches.IsMadeFor(int(m_seldom->reachesArea.Width), int(m_seldom->reachesArea.Height));
    if (!made && !m_seldom->reaches.IsBegun())
        return;
    // No area at all: anything may have changed. An area of no width or no
    // height (the bounds of a straight line) still says where: what lies
    // about it is measured. An index under way is let go or finished alike:
    // a change there need not move the stamps of the children it placed (a
    // light moved within a room widens where the room is kept).
    const bool finite = std::isfinite(dirty.X) && std::isfinite(dirty.Y) && std::isfinite(dirty.Width) &&
                        std::isfinite(dirty.Height);
    if (!finite || (!(dirty.Width > 0) && !(dirty.Height > 0))) {
        m_seldom->reaches.Forget();
        return;
    }
    if (!SyncReaches(!made))
        return;
    RectF around = dirty;
    around.Inflate(1, 1);
    std::vector<uint32_t> met;
    CChildReaches& reaches = Reaches();
    reaches.Query({&around, 1}, met);
    for (uint32_t entry : met)
        reaches.Place(entry, KeptNear(reaches.At(entry).list, reaches.At(entry).child));
}

bool CLandmassItem::FindPlacesNear(int type, std::span<const RectF> areas, std::vector<size_t>& out)
{
    out.clear();
    const int slot = SlotOf(type);
    // Another landmass's list of a few children is tested whole: its search
    // needs no index, nor counts toward making one.
    if (slot < 0 || (!m_isBase && Lists()[size_t(slot)].size() < kFewChildren) || !SyncReaches())
        return false;
    std::vector<uint32_t> met;
    const CChildReaches& reaches = Reaches();
    reaches.Query(areas, met);
    for (uint32_t entry : met)
        if (reaches.At(entry).list == uint32_t(slot))
            out.push_back(reaches.At(entry).index);
    std::sort(out.begin(), out.end());
    return true;
}

bool CLandmassItem::FindChildrenNear(const RectF& area, std::vector<CItem*>& out)
{
    // Without an index the caller measures every child, as making one does.
    if (!SyncReaches(true))
        return false;
    std::vector<uint32_t> met;
    const CChildReaches& reaches = Reaches();
    reaches.Query({&area, 1}, met);
    // In the order the children are collected: by list, then in each.
    std::array<int, kChildListCount> rank;
    rank.fill(-1);
    const std::vector<int>& collected = landmass_tables::Orders().collectSlots;
    for (size_t i = 0; i < collected.size(); ++i)
        rank[size_t(collected[i])] = int(i);
    std::erase_if(met, [&](uint32_t entry) { return rank[reaches.At(entry).list] < 0; });
    std::stable_sort(met.begin(), met.end(), [&](uint32_t a, uint32_t b) {
        return rank[reaches.At(a).list] < rank[reaches.At(b).list];
    });
    out.clear();
    out.reserve(met.size());
    for (uint32_t entry : met)
        out.push_back(reaches.At(entry).child);
    return true;
}

// --- The tiled composite of a large landmass ------------------------------------

namespace {

// The painted tiles a tiled composite keeps at most beyond those the last
// draw needed (a megabyte each).
constexpr size_t kKeptTiles = 48;

}  // namespace

struct CLandmassItem::TiledComposite {
    CTiledPicture tiles;
    // The map point of the tiles' first pixel (the total bounds' corner in
    // whole units).
    PointF corner;
    // By tile: painted since the last whole rebuild (a painted tile may be
    // blank and then has no bitmap), painted first in a drag's look, and
    // the draw that last needed it.
    std::vector<bool> painted;
    std::vector<bool> dragLook;
    std::vector<uint64_t> used;
    uint64_t draws = 0;
    size_t paintedCount = 0;
    // The children whose pictures the open still owes: each is refreshed
    // when a tile it meets is first painted.
    std::unordered_set<const CItem*> owed;
    RectF owedArea;
    // By tile: its children's pictures were built for its paint and not
    // looked at since (see LetGoTiledChildPictures).
    std::vector<bool> pictured;

    RectF TileArea(int column, int row) const
    {
        const Gdiplus::Rect r = tiles.GetTileRect(column, row);
        return RectF(corner.X + float(r.X), corner.Y + float(r.Y), float(r.Width), float(r.Height));
    }
    void Forget(size_t index)
    {
        if (painted[index])
            --paintedCount;
        painted[index] = false;
    }
};

void CLandmassItem::PaintOwedMapTiles(const RectF& shown)
{
    if (!m_owedMapTiles || !m_mapTiles)
        return;
    const LitAreasScope litAreas(KeptLit());
    OwedMapTiles& state = *m_owedMapTiles;
    const CTiledPicture& tiles = *m_mapTiles;
    const int columns = tiles.GetColumns(), rows = tiles.GetRows();
    if (state.painted.size() != size_t(columns) * size_t(rows))
        return;
    // The part shown in whole units.
    const float left = std::floor(shown.X), top = std::floor(shown.Y);
    const RectF needed(left, top, std::ceil(shown.X + shown.Width) - left, std::ceil(shown.Y + shown.Height) - top);
    std::vector<RectF> areas;
    RectF all(0, 0, 0, 0);
    for (int row = 0; row < rows; ++row)
        for (int column = 0; column < columns; ++column) {
            const size_t index = size_t(row) * size_t(columns) + size_t(column);
            const Gdiplus::Rect r = tiles.GetTileRect(column, row);
            const RectF tile(float(r.X), float(r.Y), float(r.Width), float(r.Height));
            RectF part;
            if (!RectF::Intersect(part, tile, needed) || !(part.Width > 0) || !(part.Height > 0))
                continue;
            // The tile is painted over the rectangle that holds what it has
            // and what the draw needs of it.
            RectF& painted = state.painted[index];
            const bool some = !painted.IsEmptyArea();
            // A part first painted during a drag (the view scrolled while
            // something is dragged) is painted again once none is under way.
            const bool again = some && state.dragLook[index] && !m_viewContext.Moving;
            if (some && !again && painted.X <= part.X && painted.Y <= part.Y &&
                part.GetRight() <= painted.GetRight() && part.GetBottom() <= painted.GetBottom())
                continue;
            if (some)
                RectF::Union(part, part, painted);
            state.dragLook[index] = m_viewContext.Moving;
            // The children that meet it (their pictures start at their
            // bounds' corner, a unit to spare) have their pictures first.
            RectF reach = part;
            reach.Inflate(2, 2);
            RefreshOwedChildren(&reach);
            painted = part;
            areas.push_back(part);
            AccumulateRect(all, part);
        }
    if (areas.empty())
        return;
    // Painted as the parts of the whole composite they are.
    m_fillingMapTiles = true;
    RebuildMapComposite(true, areas, all);
    m_fillingMapTiles = false;
    EndOwedMapTilesIfWhole();
}

void CLandmassItem::EndOwedMapTilesIfWhole()
{
    if (!m_owedMapTiles || !m_mapTiles)
        return;
    const OwedMapTiles& state = *m_owedMapTiles;
    const CTiledPicture& tiles = *m_mapTiles;
    // Every tile painted whole in the full look: the composite is whole from
    // now.
    for (int row = 0; row < tiles.GetRows(); ++row)
        for (int column = 0; column < tiles.GetColumns(); ++column) {
            const Gdiplus::Rect r = tiles.GetTileRect(column, row);
            const size_t index = size_t(row) * size_t(tiles.GetColumns()) + size_t(column);
            if (state.dragLook[index] ||
                !state.painted[index].Equals(RectF(float(r.X), float(r.Y), float(r.Width), float(r.Height))))
                return;
        }
    RefreshOwedChildren(nullptr);
    m_owedMapTiles.reset();
}

void CLandmassItem::TakeBackMapTiles(const RectF& area)
{
    if (!m_isBase || !m_mapTiles || !m_mapTiles->HasLetGo())
        return;
    CTiledPicture& tiles = *m_mapTiles;
    int first, top, last, bottom;
    if (!tiles.SpanOf(area, first, top, last, bottom))
        return;
    const size_t tileCount = size_t(tiles.GetColumns()) * size_t(tiles.GetRows());
    if (m_owedMapTiles && m_owedMapTiles->painted.size() != tileCount)
        return;
    // Painted at once as the parts of the whole composite they are; during
    // a drag they are owed again instead, painted in its look now and again
    // in the full look after it.
    const bool owe = m_owedMapTiles || m_viewContext.Moving;
    std::vector<RectF> areas;
    RectF all(0, 0, 0, 0);
    for (int row = top; row <= bottom; ++row)
        for (int column = first; column <= last; ++column) {
            if (!tiles.IsLetGo(column, row))
                continue;
            tiles.TakeBack(column, row);
            const Gdiplus::Rect r = tiles.GetTileRect(column, row);
            const RectF tile(float(r.X), float(r.Y), float(r.Width), float(r.Height));
            if (owe) {
                if (!m_owedMapTiles) {
                    auto state = std::make_shared<OwedMapTiles>();
                    state->painted.resize(tileCount);
                    for (size_t index = 0; index < tileCount; ++index) {
                        const Gdiplus::Rect t = tiles.GetTileRect(int(index % size_t(tiles.GetColumns())),
                                                                  int(index / size_t(tiles.GetColumns())));
                        state->painted[index] = RectF(float(t.X), float(t.Y), float(t.Width), float(t.Height));
                    }
                    state->dragLook.assign(tileCount, false);
                    state->owedArea = RectF(0, 0, float(tiles.GetWidth()), float(tiles.GetHeight()));
                    m_owedMapTiles = std::move(state);
                }
                const size_t index = size_t(row) * size_t(tiles.GetColumns()) + size_t(column);
                m_owedMapTiles->painted[index] = RectF(0, 0, 0, 0);
                m_owedMapTiles->dragLook[index] = false;
            } else {
                areas.push_back(tile);
                AccumulateRect(all, tile);
            }
        }
    if (!areas.empty()) {
        m_fillingMapTiles = true;
        RebuildMapComposite(true, areas, all);
        m_fillingMapTiles = false;
    }
}

bool CLandmassItem::KeepMapTilesNear(const RectF& near, size_t most, RectF& painted)
{
    if (!m_isBase || !m_mapTiles || m_owedMapTiles || !m_mapTiles->IsDrawn())
        return false;
    CTiledPicture& tiles = *m_mapTiles;
    tiles.MarkUsed(near);
    // Many tiles let go at once go back to the system (the allocator keeps
    // freed blocks of their size); a few, as a pan lets go, are taken again
    // by the tiles it paints.
    constexpr size_t kTrimmedTiles = 16;
    const std::vector<size_t> gone = tiles.LetGoBeyond(most, near);
    if (gone.size() >= kTrimmedTiles)
        malloc_trim(0);
    // Then the pictures of the children on those tiles alone, a few at a
    // round.
    if (LetGoChildPictures(gone)) {
        painted = RectF(0, 0, 0, 0);
        return true;
    }
    int first, top, last, bottom;
    if (!tiles.HasLetGo() || !tiles.SpanOf(near, first, top, last, bottom))
        return false;
    for (int row = top; row <= bottom; ++row)
        for (int column = first; column <= last; ++column)
            if (tiles.IsLetGo(column, row)) {
                const Gdiplus::Rect r = tiles.GetTileRect(column, row);
                painted = RectF(float(r.X), float(r.Y), float(r.Width), float(r.Height));
                TakeBackMapTiles(painted);
                return true;
            }
    return false;
}

namespace {

// Whether the child has a picture to draw from: its composite, or its own
// picture when it keeps no composite.
bool HoldsPicture(const CItem& child)
{
    Gdiplus::Bitmap** slot = child.GetRenderCacheSlot2() ? child.GetRenderCacheSlot2() : child.GetRenderCacheSlot();
    return slot && *slot;
}

// A child whose pictures may be let go, far from the window, to be built
// again when next drawn: one holding a picture, shown, not a landmass (its
// own tiles keep what is drawn of it), nor what is selected (its marks and
// drags read it).
bool MayLetPicturesGo(CItem& child)
{
    return child.IsShown() && child.HasCacheSlots() && HoldsPicture(child) &&
           child.GetType() != int(ItemType::Landmass) && !child.IsSelected() && !child.HasSelectedChildren();
}

void ReleaseChildPictures(CItem& child)
{
    for (Gdiplus::Bitmap** slot : {child.GetRenderCacheSlot(), child.GetRenderCacheSlot2()})
        if (slot && *slot)
            NotePicturesLetGo(size_t((*slot)->GetWidth()) * size_t((*slot)->GetHeight()) * 4);
    child.ReleaseCacheBitmaps();
}

}  // namespace

struct CLandmassItem::LetGoPictures {
    std::unordered_set<int32_t> ids;
    // The tiles let go whose children are still to be looked at.
    std::vector<size_t> tiles;
};

bool CLandmassItem::LetGoChildPictures(const std::vector<size_t>& tilesGone)
{
    if (!m_mapTiles || (tilesGone.empty() && (!m_letGoPictures || m_letGoPictures->tiles.empty())))
        return false;
    if (!m_letGoPictures)
        m_letGoPictures = std::make_shared<LetGoPictures>();
    LetGoPictures& state = *m_letGoPictures;
    state.tiles.insert(state.tiles.end(), tilesGone.begin(), tilesGone.end());
    // While a drag is under way its steps paint from the pictures as they
    // are.
    if (m_viewContext.Moving || !SyncReaches())
        return false;
    const CTiledPicture& tiles = *m_mapTiles;
    const CChildReaches& reaches = Reaches();
    const int columns = tiles.GetColumns();
    // A few milliseconds a call: thousands of pictures let go at once would
    // stop the program's thread.
    constexpr double kBudget = 0.004;
    const auto start = std::chrono::steady_clock::now();
    std::vector<uint32_t> met;
    while (!state.tiles.empty()) {
        if (std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() > kBudget)
            return true;
        const size_t index = state.tiles.back();
        state.tiles.pop_back();
        const Gdiplus::Rect r = tiles.GetTileRect(int(index % size_t(columns)), int(index / size_t(columns)));
        const RectF area(float(r.X), float(r.Y), float(r.Width), float(r.Height));
        met.clear();
        reaches.Query({&area, 1}, met);
        for (uint32_t entry : met) {
            CItem* child = reaches.At(entry).child;
            // Only what the map's tiles alone show: not what is drawn under
            // the land straight from its picture.
            if (!child || !MayLetPicturesGo(*child) || !DrawsTypeIn(ItemType(child->GetType()), RootPart::OverLand))
                continue;
            // Kept while a tile it reaches is held.
            int first, top, last, bottom;
            if (!tiles.SpanOf(reaches.GetRect(entry), first, top, last, bottom))
                continue;
            bool held = false;
            for (int row = top; row <= bottom && !held; ++row)
                for (int column = first; column <= last && !held; ++column)
                    held = tiles.GetTile(column, row) != nullptr;
            if (held)
                continue;
            ReleaseChildPictures(*child);
            state.ids.insert(child->GetId());
        }
    }
    return false;
}

void CLandmassItem::BuildLetGoPictures(const std::vector<std::vector<std::vector<CItem*>>>& bySlot,
                                       const std::vector<bool>& painted)
{
    if (!m_letGoPictures || m_letGoPictures->ids.empty())
        return;
    std::vector<CItem*> due;
    for (size_t tile = 0; tile < bySlot.size(); ++tile) {
        if (!painted[tile])
            continue;
        for (const std::vector<CItem*>& children : bySlot[tile])
            for (CItem* child : children)
                if (child && m_letGoPictures->ids.erase(child->GetId()) && !HoldsPicture(*child))
                    due.push_back(child);
    }
    if (due.empty())
        return;
    // Built as the open built them, in the full look, a batch on the worker
    // threads.
    const LitAreasScope litAreas(KeptLit());
    BuildOwedPictures(due, FirstShownArea(m_mapSize));
}

bool CLandmassItem::OwesChildPictures()
{
    if (!m_isBase)
        return false;
    if (m_picturesDeferred)
        return GetChildCount() > 0;
    return m_owedMapTiles && !m_owedMapTiles->owed.empty();
}

void CLandmassItem::AddUnpaintedMapArea(Gdiplus::GraphicsPath& path) const
{
    if (!m_isBase)
        return;
    if (m_picturesDeferred || !m_mapTiles || !m_mapTiles->IsDrawn() ||
        m_mapTiles->GetWidth() != m_mapSize.GetWidth() || m_mapTiles->GetHeight() != m_mapSize.GetHeight()) {
        path.AddRectangle(RectF(0, 0, float(m_mapSize.GetWidth()), float(m_mapSize.GetHeight())));
        return;
    }
    if (!m_owedMapTiles)
        return;
    const int columns = m_mapTiles->GetColumns();
    const std::vector<RectF>& painted = m_owedMapTiles->painted;
    for (size_t index = 0; columns > 0 && index < painted.size(); ++index) {
        const Gdiplus::Rect r = m_mapTiles->GetTileRect(int(index % size_t(columns)), int(index / size_t(columns)));
        const RectF tile(float(r.X), float(r.Y), float(r.Width), float(r.Height));
        if (painted[index].Equals(tile))
            continue;
        // The painted part lies within its tile: the two filled even-odd
        // leave the rest of the tile.
        path.AddRectangle(tile);
        if (!painted[index].IsEmptyArea())
            path.AddRectangle(painted[index]);
    }
}

bool CLandmassItem::PaintOwedMapTile(RectF& area, double budget, size_t lightsAPart)
{
    if (!m_owedMapTiles || !m_mapTiles)
        return false;
    const auto start = std::chrono::steady_clock::now();
    const bool timed = budget > 0;
    const auto until = start + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                   std::chrono::duration<double>(timed ? budget : 0.0));
    // A tile under way in parts goes on where its last part ended.
    if (m_tileInParts && !TileInPartsHolds())
        m_tileInParts.reset();
    if (m_tileInParts) {
        area = m_tileInParts->area;
        PaintMapTilePart(timed, until, lightsAPart);
        return true;
    }
    const std::vector<RectF>& painted = m_owedMapTiles->painted;
    const std::vector<bool>& dragLook = m_owedMapTiles->dragLook;
    const int columns = m_mapTiles->GetColumns();
    for (size_t index = 0; columns > 0 && index < painted.size(); ++index) {
        const Gdiplus::Rect r = m_mapTiles->GetTileRect(int(index % size_t(columns)), int(index / size_t(columns)));
        area = RectF(float(r.X), float(r.Y), float(r.Width), float(r.Height));
        // A tile painted whole in a drag's look is painted again only once
        // the drag is over.
        if (painted[index].Equals(area) && (!dragLook[index] || m_viewContext.Moving))
            continue;
        // The children that meet it (see PaintOwedMapTiles) first.
        RectF reach = area;
        reach.Inflate(2, 2);
        if (!BuildOwedPicturesOver(reach, budget))
            return true;
        if ((timed || lightsAPart != SIZE_MAX) && !m_viewContext.Moving) {
            // Gathered as PaintOwedMapTiles paints it, then its first part
            // within what is left of the budget.
            RefreshOwedChildren(&reach);
            m_fillingMapTiles = true;
            RebuildMapComposite(true, {area}, area, index);
            m_fillingMapTiles = false;
            if (m_tileInParts) {
                PaintMapTilePart(timed, until, lightsAPart);
                return true;
            }
        }
        PaintOwedMapTiles(area);
        return true;
    }
    return false;
}

bool CLandmassItem::TileInPartsHolds() const
{
    const MapTileInParts& state = *m_tileInParts;
    if (!m_mapTiles || !m_owedMapTiles || state.tiles.lock() != m_mapTiles || state.owed.lock() != m_owedMapTiles ||
        state.stamp != m_changeStamp || state.look != int(m_viewContext.PreviewQuality) || m_viewContext.Moving ||
        state.lists != Lists())
        return false;
    // Still owed: a draw that needed it would have painted it whole.
    const Gdiplus::Rect r = m_mapTiles->GetTileRect(state.column, state.row);
    const RectF tile(float(r.X), float(r.Y), float(r.Width), float(r.Height));
    const std::vector<RectF>& painted = m_owedMapTiles->painted;
    return tile.Equals(state.area) && state.index < painted.size() &&
           (!painted[state.index].Equals(tile) || m_owedMapTiles->dragLook[state.index]);
}

bool CLandmassItem::PaintMapTilePart(bool timed, std::chrono::steady_clock::time_point until, size_t most)
{
    const LitAreasScope litAreas(KeptLit());
    MapTileInParts& state = *m_tileInParts;
    state.parts.most = most;
    state.parts.timed = timed;
    state.parts.until = until;
    state.pass.parts = &state.parts;
    PaintMapTile(*state.bitmap, state.area, state.pass);
    if (!state.parts.done)
        return false;
    // The last part: the tile takes its place (as an owed tile painted
    // whole does, see RebuildMapComposite), painted.
    const std::shared_ptr<MapTileInParts> done = std::move(m_tileInParts);
    CTiledPicture& tiles = *m_mapTiles;
    tiles.BeginFillDraw(m_viewContext.PreviewQuality, true);
    if (!done->taken)
        tiles.TakeTile(done->column, done->row);
    const std::vector<RectF> whole{done->area};
    KeepMapTile(done->column, done->row, std::move(done->bitmap), done->area, &whole);
    tiles.EndEditDraw();
    const RectF map(0, 0, float(tiles.GetWidth()), float(tiles.GetHeight()));
    CChildReaches& index = Reaches();
    for (const auto& [entry, child] : done->unmade)
        if (index.At(entry).child == child)
            index.Place(entry, KeptAt(MeasureReach(child, map, &UnionRects), map, &UnionRects));
    m_owedMapTiles->painted[done->index] = done->area;
    m_owedMapTiles->dragLook[done->index] = false;
    EndOwedMapTilesIfWhole();
    return true;
}

namespace {

double g_tiledCompositePixels = 2048.0 * 2048.0;

}  // namespace

double CLandmassItem::GetTiledCompositePixels()
{
    return g_tiledCompositePixels;
}

void CLandmassItem::SetTiledCompositePixels(double pixels)
{
    g_tiledCompositePixels = pixels;
}

bool CLandmassItem::KeepsCompositeInTiles()
{
    // A point drag's steps keep their held picture of the whole until the
    // drag's end.
    if (m_isBase || !m_renderCacheSlot2 || m_pointDragStep ||
        (m_heldComposite.bitmap && *m_renderCacheSlot2 == m_heldComposite.bitmap))
        return false;
    const RectF t = GetTotalBounds();
    return std::ceil(double(t.Width)) * std::ceil(double(t.Height)) > g_tiledCompositePixels;
}

const CTiledPicture* CLandmassItem::GetCompositeTiles() const
{
    return m_tiledComposite ? &m_tiledComposite->tiles : nullptr;
}

void CLandmassItem::RefreshOwedChildren(const RectF* area)
{
    // The map root's owed children, or a large landmass's.
    std::unordered_set<const CItem*>* owed = nullptr;
    const RectF* owedArea = nullptr;
    if (m_isBase && m_owedMapTiles) {
        owed = &m_owedMapTiles->owed;
        owedArea = &m_owedMapTiles->owedArea;
    } else if (m_tiledComposite) {
        owed = &m_tiledComposite->owed;
        owedArea = &m_tiledComposite->owedArea;
    }
    if (!owed || owed->empty())
        return;
    // A child no longer owed is passed over before its rectangles are
    // measured.
    std::vector<CItem*> due;
    const auto take = [&](CItem* child, const RectF* within) {
        if (!OwesOver(*owed, child, within))
            return;
        owed->erase(child);
        due.push_back(child);
    };
    // Over an area, the map root, or a landmass that keeps an index of its
    // many children, asks it for the children near it (kept at least where
    // their bounds and boxes lie), in their order: a step of an edit costs
    // what lies near it, not the map.
    if (area && SyncReaches()) {
        std::vector<uint32_t> met;
        const CChildReaches& reaches = Reaches();
        reaches.Query({area, 1}, met);
        for (uint32_t entry : met)
            take(reaches.At(entry).child, area);
    } else {
        for (std::vector<CItem*>& children : ListsToChange())
            for (CItem* child : children)
                take(child, area);
        if (!area)
            owed->clear();
    }
    BuildOwedPictures(due, RectF(*owedArea));
}

bool CLandmassItem::BuildOwedPicturesOver(const RectF& area, double budget)
{
    if (!m_owedMapTiles || m_owedMapTiles->owed.empty())
        return true;
    std::unordered_set<const CItem*>& owed = m_owedMapTiles->owed;
    const LitAreasScope litAreas(KeptLit());
    std::vector<CItem*> near;
    if (!FindChildrenNear(area, near)) {
        near.clear();
        CollectChildren(near);
    }
    std::erase_if(near, [&](CItem* child) { return !OwesOver(owed, child, &area); });
    // One per worker thread a batch (at most kOwedBatch): a batch ends soon
    // after the budget even on a busy machine.
    const size_t batch = std::clamp<size_t>(std::thread::hardware_concurrency(), 1, kOwedBatch);
    const auto start = std::chrono::steady_clock::now();
    const auto spent = [&start] {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    };
    // A batch starts only when one more as long as the last still ends
    // within the budget (the first always does).
    double last = 0;
    for (size_t from = 0; from < near.size(); from += batch) {
        const double began = spent();
        if (budget > 0 && from > 0 && began + last > budget)
            return false;
        const std::vector<CItem*> due(near.begin() + std::ptrdiff_t(from),
                                      near.begin() + std::ptrdiff_t(std::min(near.size(), from + batch)));
        for (CItem* child : due)
            owed.erase(child);
        BuildOwedPictures(due, RectF(m_owedMapTiles->owedArea));
        last = spent() - began;
    }
    return true;
}

void CLandmassItem::BuildOwedPictures(const std::vector<CItem*>& due, const RectF& area)
{
    constexpr int kActionNone = 42, kSubjectNone = 40;
    // The pictures built here are kept after any drag under way (nothing
    // builds them again when it ends): they are built in the full look.
    CViewContext full = m_viewContext;
    full.Moving = false;
    // A child whose pictures come from itself alone (its type says so, and
    // it holds no children) is built beside the others on the worker
    // threads; the rest here, one after another.
    std::vector<CItem*> apart;
    for (CItem* child : due) {
        child->SetViewState(full);
        if (GetItemTypeRow(ItemType(child->GetType())).pictureApart && child->GetChildCount() == 0)
            apart.push_back(child);
        else
            child->RefreshIfAffected(nullptr, kActionNone, kSubjectNone, area);
    }
    const int threads = std::clamp(int(std::thread::hardware_concurrency()), 1, std::max(int(apart.size()), 1));
    RunBitmapTasks(int(apart.size()), threads, [&](int index, int /*slot*/) {
        apart[size_t(index)]->RefreshIfAffected(nullptr, kActionNone, kSubjectNone, area);
    });
    // Such a child's composite is its own picture laid on its floor: only a
    // repaint of the composite reads the own picture again, and draws it
    // again first. Kept, it would double what the map's children hold.
    for (CItem* child : apart)
        child->LetOwnPictureGo();
}

void CLandmassItem::LeaveTiledComposite()
{
    // The whole picture paints every child: those owed are refreshed first.
    RefreshOwedChildren(nullptr);
    m_tiledComposite.reset();
}

void CLandmassItem::RebuildTiledComposite(bool partial, const RectF& snapped, const RectF& dirty)
{
    // The cell holds no bitmap of the whole.
    m_heldComposite = HeldPicture();
    if (*m_renderCacheSlot2) {
        delete *m_renderCacheSlot2;
        *m_renderCacheSlot2 = nullptr;
    }
    if (!m_tiledComposite)
        m_tiledComposite = std::make_shared<TiledComposite>();
    TiledComposite& state = *m_tiledComposite;
    const RectF t = GetTotalBounds();
    const PointF corner(std::trunc(t.X), std::trunc(t.Y));
    const int width = int(std::ceil(double(t.Width))), height = int(std::ceil(double(t.Height)));
    if (!partial || corner.X != state.corner.X || corner.Y != state.corner.Y || width != state.tiles.GetWidth() ||
        height != state.tiles.GetHeight()) {
        // Whole: every tile is painted again when next drawn.
        state.tiles.SetSize(width, height);
        state.tiles.Clear();
        state.corner = corner;
        const size_t count = size_t(state.tiles.GetColumns()) * size_t(state.tiles.GetRows());
        state.painted.assign(count, false);
        state.dragLook.assign(count, false);
        state.used.assign(count, 0);
        state.paintedCount = 0;
        state.pictured.assign(count, false);
        return;
    }
    // The painted tiles under the area repaint that part of themselves.
    for (int row = 0; row < state.tiles.GetRows(); ++row)
        for (int column = 0; column < state.tiles.GetColumns(); ++column) {
            const size_t index = size_t(row) * size_t(state.tiles.GetColumns()) + size_t(column);
            const RectF area = state.TileArea(column, row);
            RectF part;
            if (!state.painted[index] || !RectF::Intersect(part, area, snapped) || !(part.Width > 0) ||
                !(part.Height > 0))
                continue;
            RefreshOwedChildren(&part);
            Gdiplus::Bitmap window(int(part.Width), int(part.Height), Gdiplus::PixelFormat32bppPARGB);
            std::unique_ptr<Gdiplus::Bitmap> tile = state.tiles.TakeTile(column, row);
            if (window.GetLastStatus() != Gdiplus::Ok || !tile) {
                state.Forget(index);
                state.tiles.KeepTile(column, row, std::move(tile));
                continue;
            }
            PaintCompositeInto(window, PointF(part.X, part.Y), &part, dirty);
            const Gdiplus::Rect at(int(part.X - area.X), int(part.Y - area.Y), int(part.Width), int(part.Height));
            {
                Gdiplus::Graphics g(tile.get());
                g.SetClip(RectF(float(at.X), float(at.Y), float(at.Width), float(at.Height)),
                          Gdiplus::CombineModeReplace);
                g.Clear(Gdiplus::Color(kClearColor));
                g.DrawImage(&window, RectF(float(at.X), float(at.Y), float(at.Width), float(at.Height)), 0, 0,
                            float(at.Width), float(at.Height), Gdiplus::UnitPixel);
            }
            ApplyOpacityTo(*tile, at);
            const std::vector<Gdiplus::Rect> drawn{at};
            state.tiles.KeepTile(column, row, std::move(tile), &drawn);
        }
}

void CLandmassItem::DrawCompositeTiles(Gdiplus::Graphics& g)
{
    // A composite of another size is made afresh; one of the size moves
    // along with the landmass, as a picture of the whole would be drawn
    // where the landmass now lies.
    const RectF t = GetTotalBounds();
    if (!m_tiledComposite || m_tiledComposite->tiles.GetWidth() != int(std::ceil(double(t.Width))) ||
        m_tiledComposite->tiles.GetHeight() != int(std::ceil(double(t.Height))) ||
        m_tiledComposite->painted.empty())
        RebuildComposite(false, wxString(), false, RectF(0, 0, 0, 0));
    if (!m_tiledComposite)
        return;
    TiledComposite& state = *m_tiledComposite;
    state.corner = PointF(std::trunc(t.X), std::trunc(t.Y));
    CTiledPicture& tiles = state.tiles;
    RectF shown;
    if (g.GetVisibleClipBounds(&shown) != Gdiplus::Ok)
        shown = RectF(state.corner.X, state.corner.Y, float(tiles.GetWidth()), float(tiles.GetHeight()));
    if (!(shown.Width > 0) || !(shown.Height > 0))
        return;
    const int columns = tiles.GetColumns(), rows = tiles.GetRows();
    const auto first = [](double from, double corner, int count) {
        return std::clamp(int(std::floor((from - corner) / CTiledPicture::kTile)), 0, count);
    };
    const int c0 = first(shown.X, state.corner.X, columns);
    const int c1 = first(double(shown.X) + shown.Width + CTiledPicture::kTile, state.corner.X, columns);
    const int r0 = first(shown.Y, state.corner.Y, rows);
    const int r1 = first(double(shown.Y) + shown.Height + CTiledPicture::kTile, state.corner.Y, rows);
    const uint64_t draw = ++state.draws;
    for (int row = r0; row < r1; ++row)
        for (int column = c0; column < c1; ++column) {
            const RectF area = state.TileArea(column, row);
            if (!RectsMeet(area, shown))
                continue;
            const size_t index = size_t(row) * size_t(columns) + size_t(column);
            state.used[index] = draw;
            // A tile first painted during a drag (the view scrolled while
            // a child is dragged) is painted again once none is under way.
            if (state.painted[index] && state.dragLook[index] && !m_viewContext.Moving)
                state.Forget(index);
            if (!state.painted[index]) {
                // Painted as the part of the whole composite it is: the
                // children that meet it (their pictures start at their
                // bounds' corner, a unit to spare), kept to it.
                state.dragLook[index] = m_viewContext.Moving;
                RectF reach = area;
                reach.Inflate(2, 2);
                RefreshOwedChildren(&reach);
                std::unique_ptr<Gdiplus::Bitmap> tile = tiles.TakeTile(column, row);
                if (!tile)
                    continue;
                PaintCompositeInto(*tile, PointF(area.X, area.Y), &area, reach);
                ApplyOpacityTo(*tile, Gdiplus::Rect(0, 0, 0, 0));
                tiles.KeepTile(column, row, std::move(tile));
                state.painted[index] = true;
                if (index < state.pictured.size())
                    state.pictured[index] = true;
                ++state.paintedCount;
            }
            if (Gdiplus::Bitmap* tile = tiles.GetTile(column, row))
                g.DrawImage(tile, area, 0, 0, area.Width, area.Height, Gdiplus::UnitPixel);
        }
    // Beyond a few tiles more than this draw needed, those needed longest
    // ago are let go.
    if (state.paintedCount <= kKeptTiles)
        return;
    std::vector<std::pair<uint64_t, size_t>> kept;
    for (size_t index = 0; index < state.painted.size(); ++index)
        if (state.painted[index] && state.used[index] != draw)
            kept.emplace_back(state.used[index], index);
    std::sort(kept.begin(), kept.end());
    for (const auto& [use, index] : kept) {
        if (state.paintedCount <= kKeptTiles)
            break;
        state.Forget(index);
        tiles.TakeTile(int(index % size_t(columns)), int(index / size_t(columns)));
    }
}

bool CLandmassItem::LetGoTiledChildPictures(const RectF& near)
{
    if (!m_tiledComposite)
        return false;
    TiledComposite& state = *m_tiledComposite;
    const int columns = state.tiles.GetColumns(), rows = state.tiles.GetRows();
    if (state.pictured.size() != size_t(columns) * size_t(rows))
        return false;
    // While a drag is under way its steps paint from the pictures as they
    // are; without the index each tile would walk every child.
    if (m_viewContext.Moving || !m_seldom ||
        !ReachesMadeFor(int(m_seldom->reachesArea.Width), int(m_seldom->reachesArea.Height)))
        return false;
    bool synced = false;
    const auto tileOf = [&](double at, double corner, int count) {
        return std::clamp(int(std::floor((at - corner) / CTiledPicture::kTile)), 0, count - 1);
    };
    constexpr double kBudget = 0.004;
    const auto start = std::chrono::steady_clock::now();
    std::vector<uint32_t> met;
    for (size_t index = 0; index < state.pictured.size(); ++index) {
        if (!state.pictured[index])
            continue;
        const RectF area = state.TileArea(int(index % size_t(columns)), int(index / size_t(columns)));
        // Its children are about what the window shows.
        if (RectsMeet(area, near))
            continue;
        if (std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() > kBudget)
            return true;
        if (!synced && !SyncReaches())
            return false;
        synced = true;
        state.pictured[index] = false;
        const CChildReaches& reaches = Reaches();
        met.clear();
        reaches.Query({&area, 1}, met);
        for (uint32_t entry : met) {
            CItem* child = reaches.At(entry).child;
            if (!child || !MayLetPicturesGo(*child) || state.owed.count(child))
                continue;
            // Kept while it reaches (as a tile's paint reaches for its
            // children, two units about it) a tile about the window.
            RectF reach = reaches.GetRect(entry);
            reach.Inflate(2, 2);
            const int c0 = tileOf(reach.X, state.corner.X, columns),
                      c1 = tileOf(double(reach.X) + reach.Width, state.corner.X, columns);
            const int r0 = tileOf(reach.Y, state.corner.Y, rows),
                      r1 = tileOf(double(reach.Y) + reach.Height, state.corner.Y, rows);
            bool kept = false;
            for (int row = r0; row <= r1 && !kept; ++row)
                for (int column = c0; column <= c1 && !kept; ++column)
                    kept = RectsMeet(state.TileArea(column, row), near);
            if (kept)
                continue;
            ReleaseChildPictures(*child);
            state.owed.insert(child);
        }
    }
    return false;
}

RectF CLandmassItem::FirstShownArea(const wxSize& map)
{
    return RectF(-Gdiplus::REAL(map.x), -Gdiplus::REAL(map.y), Gdiplus::REAL(3 * map.x), Gdiplus::REAL(3 * map.y));
}

void CLandmassItem::DeferPictures(const RectF& area)
{
    m_picturesDeferred = true;
    m_deferredArea = area;
    // Every picture is built again, and every light's lit area with them.
    if (m_keptLitAreas)
        m_keptLitAreas->ForgetOver(RectF(0, 0, 0, 0));
}

size_t CLandmassItem::LetPicturesGo(const RectF& area)
{
    if (m_isBase || m_picturesDeferred || m_viewContext.Moving || IsSelected() || HasSelectedChildren() ||
        KeepsCompositeInTiles())
        return 0;
    size_t bytes = 0;
    for (Gdiplus::Bitmap** slot : {m_renderCacheSlot, m_renderCacheSlot2})
        if (slot && *slot)
            bytes += size_t((*slot)->GetWidth()) * size_t((*slot)->GetHeight()) * 4;
    if (bytes == 0)
        return 0;
    m_heldOwn = HeldPicture();
    m_heldComposite = HeldPicture();
    ReleaseCacheBitmaps();
    DeferPictures(area);
    return bytes;
}

KeptLitAreas& CLandmassItem::KeptLit()
{
    if (!m_keptLitAreas)
        m_keptLitAreas = std::make_shared<KeptLitAreas>();
    return *m_keptLitAreas;
}

void CLandmassItem::BuildDeferredPictures()
{
    if (!m_picturesDeferred)
        return;
    m_picturesDeferred = false;
    const CFullLook full(m_viewContext);
    // The undo history's codes of no action and no subject.
    constexpr int kActionNone = 42, kSubjectNone = 40;
    if (m_isBase) {
        // The map's tiles are painted as draws first need them, and the
        // children's pictures built as the tiles they meet are.
        auto state = std::make_shared<OwedMapTiles>();
        for (const std::vector<CItem*>& children : Lists())
            for (CItem* child : children)
                if (child)
                    state->owed.insert(child);
        state->owedArea = m_deferredArea;
        m_owedMapTiles = std::move(state);
        LinkWaterChildren();
        UpdateRenderCache(false, m_deferredArea);
        RebuildComposite(false, wxString(), false, RectF(0, 0, 0, 0));
        return;
    }
    if (KeepsCompositeInTiles()) {
        // The children's pictures are built as the tiles they meet are
        // first painted.
        if (!m_tiledComposite)
            m_tiledComposite = std::make_shared<TiledComposite>();
        for (const std::vector<CItem*>& children : Lists())
            for (CItem* child : children)
                if (child)
                    m_tiledComposite->owed.insert(child);
        m_tiledComposite->owedArea = m_deferredArea;
        LinkWaterChildren();
        UpdateRenderCache(false, m_deferredArea);
        RebuildComposite(false, wxString());
        return;
    }
    RefreshIfAffected(nullptr, kActionNone, kSubjectNone, m_deferredArea);
    RebuildComposite(false, wxString());
}

void CLandmassItem::BuildDeferredPicturesOf(const std::vector<CLandmassItem*>& landmasses)
{
    std::vector<CLandmassItem*> apart;
    for (CLandmassItem* landmass : landmasses) {
        if (!landmass || !landmass->m_picturesDeferred)
            continue;
        // As a scaled render draws an owed landmass without children on the
        // workers: nothing but the landmass and the picture library (which
        // locks) is read, nothing but its own pictures written.
        if (!landmass->m_isBase && landmass->GetChildCount() == 0 && !landmass->KeepsCompositeInTiles())
            apart.push_back(landmass);
        else
            landmass->BuildDeferredPictures();
    }
    // A worker held up by other work on a busy machine holds the caller up
    // for its time slice: a few are built here.
    constexpr size_t kAtOnceFrom = 64;
    if (apart.size() < kAtOnceFrom) {
        for (CLandmassItem* landmass : apart)
            landmass->BuildDeferredPictures();
        return;
    }
    // Each task a run of them: one a task, the threads would queue for the
    // next more than they build.
    const int threads = std::clamp(int(std::thread::hardware_concurrency()), 1, std::max(int(apart.size()), 1));
    const int tasks = std::min(int(apart.size()), 4 * threads);
    const bool drag = DragInProgress();
    RunBitmapTasks(tasks, threads, [&](int task, int /*slot*/) {
        const CDragAsked asked(drag);
        const size_t to = GetBandStart(apart.size(), tasks, task + 1);
        for (size_t i = GetBandStart(apart.size(), tasks, task); i < to; ++i)
            apart[i]->BuildDeferredPictures();
    });
}

namespace {

const std::vector<ItemType>& DrawOrder()
{
    static const std::vector<ItemType> order = GetTypesInOrder(&ItemTypeRow::drawSlot);
    return order;
}

}  // namespace

void CLandmassItem::DrawUnderLandCached(Gdiplus::Graphics* graphics)
{
    if (!m_isBase || !m_show || !graphics)
        return;
    for (ItemType type : DrawOrder())
        if (DrawsTypeIn(type, RootPart::UnderLand))
            for (CItem* child : *GetChildrenOfType(static_cast<int>(type)))
                if (child)
                    child->DrawCached(graphics);
}

bool CLandmassItem::HasShownChildUnderLand() const
{
    if (!m_isBase)
        return false;
    for (ItemType type : DrawOrder())
        if (DrawsTypeIn(type, RootPart::UnderLand))
            for (const CItem* child : Lists()[size_t(SlotOf(static_cast<int>(type)))])
                if (child && child->IsShown())
                    return true;
    return false;
}

void CLandmassItem::DrawCached(Gdiplus::Graphics* graphics)
{
    if (m_show && graphics)
        BuildDeferredPictures();
    if (!m_isBase) {
        if (m_show && graphics && m_renderCacheSlot2 && KeepsCompositeInTiles())
            DrawCompositeTiles(*graphics);
        else
            CParentItem::DrawCached(graphics);
        return;
    }
    if (!m_show || !graphics || !m_renderCacheSlot2)
        return;
    if (!m_mapTiles || !m_mapTiles->IsDrawn() || m_mapTiles->GetWidth() != m_mapSize.GetWidth() ||
        m_mapTiles->GetHeight() != m_mapSize.GetHeight())
        RebuildComposite(false, wxString(), false, RectF(0, 0, 0, 0));
    if (m_mapTiles && (m_owedMapTiles || m_mapTiles->HasLetGo())) {
        RectF shown;
        if (graphics->GetVisibleClipBounds(&shown) != Gdiplus::Ok)
            shown = RectF(0, 0, float(m_mapTiles->GetWidth()), float(m_mapTiles->GetHeight()));
        TakeBackMapTiles(shown);
        if (m_owedMapTiles)
            PaintOwedMapTiles(shown);
    }
    if (m_mapTiles)
        m_mapTiles->Draw(*graphics);
}

bool CLandmassItem::GetCachedPictureRect(RectF& out)
{
    PointF at;
    Gdiplus::Bitmap* bitmap = m_renderCacheSlot2 ? *m_renderCacheSlot2 : nullptr;
    // The total bounds are measured only for a held picture, which is placed
    // by them.
    if (!m_isBase && m_heldComposite.bitmap && PlaceHeld(m_heldComposite, m_renderCacheSlot2, GetTotalBounds(), at)) {
        out = RectF(at.X, at.Y, float(bitmap->GetWidth()), float(bitmap->GetHeight()));
        return true;
    }
    return CParentItem::GetCachedPictureRect(out);
}

// --- Pictures held through a point drag ----------------------------------------

namespace {

// The margin around the extent of a held picture: a sixteenth of its larger
// side, at least this.
constexpr double kMinHeldMargin = 64;

}  // namespace

bool CLandmassItem::PlaceHeld(const HeldPicture& held, Gdiplus::Bitmap** slot, const RectF& extent, PointF& at)
{
    if (!held.bitmap || !slot || *slot != held.bitmap)
        return false;
    at = PointF(held.origin.X + (std::trunc(extent.X) - held.anchor.X),
                held.origin.Y + (std::trunc(extent.Y) - held.anchor.Y));
    return true;
}

bool CLandmassItem::Holds(const Gdiplus::Bitmap* bitmap, const PointF& at, const RectF& extent)
{
    if (!bitmap)
        return false;
    const double right = double(at.X) + bitmap->GetWidth();
    const double bottom = double(at.Y) + bitmap->GetHeight();
    return at.X <= std::floor(extent.X) && at.Y <= std::floor(extent.Y) &&
           std::ceil(double(extent.X) + extent.Width) <= right && std::ceil(double(extent.Y) + extent.Height) <= bottom;
}

std::unique_ptr<Gdiplus::Bitmap> CLandmassItem::MakeHeldBitmap(const RectF& extent, PointF& at)
{
    if (!std::isfinite(extent.X) || !std::isfinite(extent.Y) || !(extent.Width >= 0) || !(extent.Height >= 0))
        return nullptr;
    const double margin = std::ceil(std::max(kMinHeldMargin, std::max(double(extent.Width), double(extent.Height)) / 16));
    const double left = std::floor(double(extent.X)) - margin;
    const double top = std::floor(double(extent.Y)) - margin;
    const double width = std::ceil(double(extent.X) + extent.Width) + margin - left;
    const double height = std::ceil(double(extent.Y) + extent.Height) + margin - top;
    if (!Gdiplus::Bitmap::IsAllocatable(width, height))
        return nullptr;
    auto bitmap = std::make_unique<Gdiplus::Bitmap>(int(width), int(height), Gdiplus::PixelFormat32bppPARGB);
    if (bitmap->GetLastStatus() != Gdiplus::Ok)
        return nullptr;
    at = PointF(float(left), float(top));
    return bitmap;
}

PointF CLandmassItem::OwnPictureOrigin()
{
    const RectF b = GetBounds(false);
    PointF at;
    if (PlaceHeld(m_heldOwn, m_renderCacheSlot, b, at))
        return at;
    return PointF(b.X, b.Y);
}

void CLandmassItem::UpdateRenderCache(bool quick, const RectF& clip)
{
    if (m_holdOwnPicture)
        return;
    PointF at;
    const bool held = PlaceHeld(m_heldOwn, m_renderCacheSlot, GetBounds(false), at);
    m_heldOwn = HeldPicture();
    // A held picture gives way to one of the exact size, drawn whole.
    CItem::UpdateRenderCache(quick, held ? RectF(0, 0, 0, 0) : clip);
}

void CLandmassItem::RepaintOwnPictureOver(const RectF& area)
{
    if (!m_renderCacheSlot)
        return;
    Gdiplus::Bitmap*& bitmap = *m_renderCacheSlot;
    const RectF b = GetBounds(false);
    const PointF anchor(std::trunc(b.X), std::trunc(b.Y));
    PointF at;
    if (area.Width > 0 && area.Height > 0 && PlaceHeld(m_heldOwn, m_renderCacheSlot, b, at) && Holds(bitmap, at, b)) {
        m_heldOwn.origin = at;
        m_heldOwn.anchor = anchor;
        Gdiplus::Graphics graphics(bitmap);
        SetGraphicsQuality(&graphics, m_viewContext.PreviewQuality);
        graphics.SetClip(RectF(area.X - at.X, area.Y - at.Y, area.Width, area.Height), Gdiplus::CombineModeReplace);
        graphics.Clear(Gdiplus::Color(kClearColor));
        Draw(&graphics, false, true, 1.0);
        return;
    }
    std::unique_ptr<Gdiplus::Bitmap> made = MakeHeldBitmap(b, at);
    if (!made) {
        UpdateRenderCache(false, RectF(0, 0, 0, 0));
        return;
    }
    delete bitmap;
    bitmap = made.release();
    m_heldOwn = HeldPicture{bitmap, at, anchor};
    Gdiplus::Graphics graphics(bitmap);
    SetGraphicsQuality(&graphics, m_viewContext.PreviewQuality);
    Draw(&graphics, false, true, 1.0);
}

landmass_clip::PathPtr CLandmassItem::BuildRiverClip(const CompositePass& pass)
{
    // The rivers' clip: the bounds without the shown water (moved selected
    // water counts during a drag), within the coast.
    const bool moving = m_viewContext.Moving;
    std::vector<CItem*> lakes;
    for (CItem* water : *GetChildrenOfType(static_cast<int>(ItemType::Water))) {
        if (!water)
            continue;
        if (pass.partial && !Meets(pass.dirty, water->GetBounds(false)))
            continue;
        if (!water->IsShown() || (water->IsSelected() && moving))
            continue;
        lakes.push_back(water);
    }
    // Within a landmass, the whole coast: the coast cut to the window of a
    // partial rebuild has its curves split at the window's edges, which
    // smooths the river mouths' edges differently from a whole rebuild. The
    // rivers are then drawn only within the window instead.
    return landmass_clip::RiverClip(GetBounds(false), lakes, m_isBase ? pass.c0 : m_path.get(), 1.0);
}

void CLandmassItem::PaintChildren(Gdiplus::Graphics& g, CompositePass& pass)
{
    const bool partial = pass.partial;
    const RectF& dirty = pass.dirty;
    const GraphicsPath* c0 = pass.c0;
    const GraphicsPath* inside = m_isBase ? c0 : pass.coast;
    CompositePass::Parts* parts = pass.parts;
    if (parts) {
        parts->painted = 0;
        parts->progressed = false;
    }

    // 10. The children in their stacking order.
    auto paint = [&](ItemType type) {
        const bool byBox = GetItemTypeRow(type).anchored;
        for (CItem* child : pass.Children(*this, type)) {
            if (!child)
                continue;
            if (partial && !Meets(dirty, byBox ? child->GetSelectionBoxRect() : child->GetBounds(false)))
                continue;
            // Rivers run on past the coast of the land that holds them;
            // lakes open at the mouths of its rivers.
            if (type == ItemType::River)
                ItemCast<CRiverItem>(child)->PlaceIn(this);
            else if (type == ItemType::Water)
                child->SetParent(this);
            if (type == ItemType::River && partial && !m_isBase)
                DrawPictureWithin(*child, g, pass.window);
            else
                child->DrawCached(&g);
        }
    };
    if (!parts || !parts->begun) {
        // Within the coast: the rivers inside their clip (the clip set on
        // entry is inside; without rivers to paint it stays), the
        // corridors and closed areas together.
        bool cachedDrawn = false;
        for (ItemType type : TypesOfDrawGroup(DrawGroup::InsideCoast)) {
            if (!DrawsTypeIn(type, RootPart::OverLand))
                continue;
            if (type == ItemType::River) {
                if (!pass.Children(*this, ItemType::River).empty()) {
                    landmass_clip::SetClip(&g, pass.riverClip.get());
                    paint(ItemType::River);
                    landmass_clip::SetClip(&g, inside);
                }
            } else if (GetItemTypeRow(type).floorCache) {
                if (!cachedDrawn)
                    DrawCorridorsAndRooms(&g, pass);
                cachedDrawn = true;
            } else {
                paint(type);
            }
        }

        // Not kept inside the coast.
        landmass_clip::SetClip(&g, c0);
        for (ItemType type : TypesOfDrawGroup(DrawGroup::OutsideCoast))
            paint(type);
        if (parts) {
            parts->begun = true;
            parts->progressed = true;
        }
    }

    // Light sources light what no blocker hides from them (not during
    // a drag).
    const bool moving = m_viewContext.Moving;
    const GraphicsPath* lightBound = m_isBase ? c0 : pass.coast;
    // A light that nothing blocks and whose sweep holds the bound is lit
    // over all of it: the bound is its clip, with no clipping worked out.
    RectF boundBox(0, 0, 0, 0);
    const RectF* covered = nullptr;
    if (lightBound && !moving) {
        lightBound->GetBounds(&boundBox);
        // The map's tiles hold nothing past its edges: of an area reaching
        // past them (a light at the edge), what lies on the map counts.
        if (m_isBase && !RectF::Intersect(boundBox, boundBox, GetBounds(false)))
            boundBox = RectF(0, 0, 0, 0);
        covered = &boundBox;
    }
    std::optional<RectF> within;
    if (pass.tile)
        within = *pass.tile;
    if (partial && m_isBase) {
        // The snapped areas' bounds: c0 lies within them.
        const RectF area(std::floor(dirty.X), std::floor(dirty.Y),
                         std::ceil(dirty.X + dirty.Width) - std::floor(dirty.X),
                         std::ceil(dirty.Y + dirty.Height) - std::floor(dirty.Y));
        if (within)
            RectF::Intersect(*within, *within, area);
        else
            within = area;
    }
    // On a drag step, the lights that do not move as one picture, then the
    // others over it.
    const LitLayer* layer = moving && within ? pass.litLayer : nullptr;
    // The clip each light takes, set again only when it differs from the
    // last one's (most take the bound, one path for all).
    std::optional<const GraphicsPath*> clipped;
    const auto clipTo = [&](const GraphicsPath* clip) {
        if (clipped == clip)
            return;
        landmass_clip::SetClip(&g, clip);
        clipped = clip;
    };
    if (layer && (!parts || parts->light == 0)) {
        clipTo(c0);
        layer->DrawWithin(g, *within);
    }
    const std::vector<CItem*>& lights = pass.Children(*this, ItemType::LightSource);
    for (size_t index = parts ? parts->light : 0; index < lights.size(); ++index) {
        // A part ends between two lights.
        if (parts && parts->Ends()) {
            parts->light = index;
            return;
        }
        CItem* light = lights[index];
        if (!light || !light->IsShown() || (layer && !layer->Leaves(light)))
            continue;
        if (partial && !Meets(dirty, light->GetBounds(false)))
            continue;
        // On the map root a lit area is not cut to the pass's clip: a pass
        // meets a light on every tile it paints, each with its own clip, and
        // an area cut to one draws its edges otherwise than the whole
        // rebuild's (which has none). The light is drawn within each of the
        // tile's areas instead.
        const GraphicsPath* litArea = nullptr;
        if (!moving) {
            auto [made, fresh] = pass.lit.try_emplace(light);
            if (fresh) {
                PathPtr cuts;
                PathPtr lit = BuildLitArea(light, 1.0, true, cuts, covered);
                if (lit) {
                    if (lightBound && !m_isBase)
                        lit = landmass_clip::Combine(lit.get(), lightBound, CPathClipper::OperationIntersection);
                    lit = landmass_clip::Combine(lit.get(), cuts.get(), CPathClipper::OperationDifference);
                }
                made->second = std::move(lit);
            }
            litArea = made->second.get();
            clipTo(litArea ? litArea : lightBound);
        } else {
            clipTo(c0);
        }
        if (litArea && m_isBase && pass.areas) {
            for (RectF part : *pass.areas)
                if (RectF::Intersect(part, part, *within))
                    ItemCast<CLightSourceItem>(light)->DrawCachedWithin(&g, &part);
        } else {
            // Only what the target holds and, on the map's partial rebuild,
            // what its clip keeps to is composited of the light's picture.
            ItemCast<CLightSourceItem>(light)->DrawCachedWithin(&g, within ? &*within : nullptr);
        }
        if (parts) {
            // A light's lit area serves it alone.
            pass.lit.erase(light);
            ++parts->painted;
            parts->progressed = true;
        }
    }
    if (parts) {
        parts->light = lights.size();
        if (parts->Ends())
            return;
    }
    landmass_clip::SetClip(&g, c0);

    paint(ItemType::Label);
    for (CItem* link : *GetChildrenOfType(static_cast<int>(ItemType::Link))) {
        if (!link || !link->IsShown() || (partial && !Meets(dirty, link->GetBounds(false))))
            continue;
        ItemCast<CLinkItem>(link)->SetCursorPosition(PointF(-1, -1));
        link->Draw(&g, false, false, 1.0);
    }
    for (CItem* windrose : *GetChildrenOfType(static_cast<int>(ItemType::Windrose))) {
        if (!windrose || !windrose->IsShown() || (partial && !Meets(dirty, windrose->GetBounds(false))))
            continue;
        windrose->Draw(&g, false, false, 1.0);
    }

    // 11. The automatic name labels.
    if (!pass.autoLabels) {
        pass.autoLabels.emplace();
        CollectAutoLabels(kAllLayers, false, *pass.autoLabels);
    }
    DrawAutoLabelList(&g, *pass.autoLabels, 1.0);
    if (parts)
        parts->done = true;
}
