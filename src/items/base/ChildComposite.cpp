#include "items/base/ChildComposite.h"

#include "items/base/ChildPasses.h"
#include "items/base/ClipPaths.h"
#include "items/light/LightSourceItem.h"
#include "items/link/LinkItem.h"
#include "items/opening/DoorWinItem.h"
#include "render/PathClipper.h"

#include <clipper.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <map>
#include <mutex>

using Gdiplus::GraphicsPath;
using Gdiplus::RectF;

std::vector<std::vector<CItem*>*> WallListsOf(CParentItem& parent)
{
    static const std::vector<ItemType> wallTypes =
        GetTypesWhere([](const ItemTypeRow& row) { return row.parent == ParentKind::Wall; });
    std::vector<std::vector<CItem*>*> lists;
    for (ItemType type : wallTypes)
        if (std::vector<CItem*>* walls = parent.GetChildrenOfType(static_cast<int>(type)))
            lists.push_back(walls);
    return lists;
}

std::vector<CItem*>* WallChildrenOf(CParentItem& parent)
{
    const std::vector<std::vector<CItem*>*> lists = WallListsOf(parent);
    return lists.empty() ? nullptr : lists.front();
}

namespace {

void AddPath(GraphicsPath& to, const GraphicsPath* from)
{
    if (from && from->GetPointCount() > 0)
        to.AddPath(from, false);
}

const std::vector<CItem*>& ChildrenOf(CParentItem& parent, ItemType type)
{
    static const std::vector<CItem*> none;
    const std::vector<CItem*>* children = parent.GetChildrenOfType(static_cast<int>(type));
    return children ? *children : none;
}

// b meets d: each one's left edge lies left of the other's right edge, and
// each one's top edge above the other's bottom edge.
bool Meets(const RectF& b, const RectF& d)
{
    return b.X < d.X + d.Width && b.Y < d.Y + d.Height && d.X < b.X + b.Width && d.Y < b.Y + b.Height;
}

// Drops the figures of path that hold p: a door's leaf that a light
// stands on does not shut the light in.
void DropFiguresHolding(GraphicsPath& path, const Gdiplus::PointF& p)
{
    if (path.GetPointCount() == 0 || !path.IsVisible(p))
        return;
    GraphicsPath kept(Gdiplus::FillModeAlternate);
    Gdiplus::GraphicsPathIterator figures(&path);
    Gdiplus::BOOL closed = 0;
    for (;;) {
        GraphicsPath figure(Gdiplus::FillModeAlternate);
        if (figures.NextSubpath(&figure, &closed) <= 0)
            break;
        if (!figure.IsVisible(p))
            kept.AddPath(&figure, false);
    }
    path.Reset();
    AddPath(path, &kept);
}

// Children that block light and do not hold the light (centre) and whose
// bounds meet the light's: their outlines (merged by fill) to blocking; a
// wall's openings let light through or stop it as the area's own do.
void AddChildBlockers(const std::vector<CItem*>* children, const RectF& lightBounds, const Gdiplus::PointF& centre,
                      int fill, bool walls, GraphicsPath& blocking, GraphicsPath& gaps, GraphicsPath& leaves,
                      GraphicsPath& cuts, RectF& seen)
{
    if (!children)
        return;
    for (CItem* child : *children) {
        if (!child || !child->BlocksLight())
            continue;
        const RectF r = child->GetBounds(false);
        if (!Meets(r, lightBounds) || child->ContainsPoint(centre))
            continue;
        GraphicsPath outline(Gdiplus::FillModeAlternate);
        child->AppendPathTo(&outline, true);
        if (walls)
            if (const std::vector<CItem*>* openings =
                    CParentItem::AsParent(child)->GetChildrenOfType(static_cast<int>(ItemType::DoorWindow)))
                AppendOpeningPaths(*openings, &gaps, &leaves, &cuts);
        CUtilities::MergePathFigures(&outline, fill, false, 1.0);
        AddPath(blocking, &outline);
        RectF::Union(seen, seen, r);
    }
}

thread_local CParentItem* t_lightWalls = nullptr;

}  // namespace

CParentItem* LightWallsMapOf(CParentItem& area)
{
    if (t_lightWalls)
        return t_lightWalls;
    CParentItem* map = area.HoldingMap();
    const std::vector<CItem*>* areas = map ? map->GetChildrenOfType(area.GetType()) : nullptr;
    return areas && std::find(areas->begin(), areas->end(), &area) != areas->end() ? map : nullptr;
}

LightWallsScope::LightWallsScope(CParentItem* map) : m_previous(t_lightWalls)
{
    t_lightWalls = map;
}

LightWallsScope::~LightWallsScope()
{
    t_lightWalls = m_previous;
}

CParentItem* LightWallsScope::Current()
{
    return t_lightWalls;
}

const std::vector<ItemType>& WalledAreaTypes()
{
    static const std::vector<ItemType> types = [] {
        std::vector<ItemType> walled;
        for (ItemType type : GetTypesInOrder(&ItemTypeRow::drawSlot))
            if (GetItemTypeRow(type).floorCache)
                walled.push_back(type);
        return walled;
    }();
    return types;
}

bool DrawnAsDragged(CItem& area)
{
    return area.GetViewState().Moving && (area.IsSelected() || area.HasSelectedChildren());
}

bool MapWallsMeet(CParentItem& map, const CItem& area, const RectF& reach)
{
    for (ItemType type : WalledAreaTypes())
        for (CItem* item : ChildrenOf(map, type))
            if (item && item != &area && item->IsShown() && Meets(item->GetBounds(false), reach))
                return true;
    for (const std::vector<CItem*>* walls : WallListsOf(map))
        for (CItem* wall : *walls)
            if (wall && wall->BlocksLight() && Meets(wall->GetBounds(false), reach))
                return true;
    return false;
}

bool AppendMapLightWalls(CParentItem& map, const CItem& holder, const GraphicsPath* ownWalls, const RectF& reach,
                         const Gdiplus::PointF& centre, GraphicsPath& blocking, GraphicsPath& gaps,
                         GraphicsPath& leaves, GraphicsPath& cuts, RectF& seen)
{
    // The bands and floors of the walled areas met, bottom to top.
    struct Met {
        GraphicsPath band{Gdiplus::FillModeAlternate};
        GraphicsPath floor{Gdiplus::FillModeAlternate};
        RectF bounds;
    };
    std::vector<std::unique_ptr<Met>> met;
    bool holderMet = false;
    GraphicsPath others(Gdiplus::FillModeAlternate);
    for (ItemType type : WalledAreaTypes())
        for (CItem* item : ChildrenOf(map, type)) {
            if (!item)
                continue;
            const bool own = item == &holder;
            const RectF r = item->GetBounds(false);
            if (!own && (!item->IsShown() || !Meets(r, reach)))
                continue;
            holderMet = holderMet || own;
            CParentItem* area = CParentItem::AsParent(item);
            auto m = std::make_unique<Met>();
            m->bounds = r;
            if (own)
                AddPath(m->band, ownWalls);
            area->AppendLightWalls(own ? nullptr : &m->band, &m->floor);
            met.push_back(std::move(m));
            if (own)
                continue;
            RectF::Union(seen, seen, r);
            AppendOpeningPaths(ChildrenOf(*area, ItemType::DoorWindow), &gaps, &leaves, &cuts);
            for (const std::vector<CItem*>* walls : WallListsOf(*area))
                AddChildBlockers(walls, reach, centre, ClipperLib::pftPositive, true, others, gaps, leaves, cuts, seen);
        }
    if (!holderMet)
        return false;
    for (size_t i = 0; i < met.size(); ++i) {
        GraphicsPath over(Gdiplus::FillModeAlternate);
        for (size_t j = i + 1; j < met.size(); ++j)
            if (Meets(met[j]->bounds, met[i]->bounds))
                AddPath(over, &met[j]->floor);
        if (over.GetPointCount() == 0) {
            AddPath(blocking, &met[i]->band);
            continue;
        }
        const clip_paths::PathPtr shown =
            clip_paths::Combine(&met[i]->band, &over, CPathClipper::OperationDifference);
        // The difference comes out wound either way round (the way depends
        // on where the figures start: a corridor joined to another winds
        // back): wound afresh, as the bands are, so that the positive merge
        // of the blockers keeps it.
        CUtilities::MergePathFigures(shown.get(), ClipperLib::pftEvenOdd, false, 1.0);
        AddPath(blocking, shown.get());
    }
    AddPath(blocking, &others);
    for (const std::vector<CItem*>* walls : WallListsOf(map))
        AddChildBlockers(walls, reach, centre, ClipperLib::pftPositive, true, blocking, gaps, leaves, cuts, seen);
    return true;
}

void AppendOpeningPaths(const std::vector<CItem*>& openings, GraphicsPath* gaps, GraphicsPath* leaves,
                        GraphicsPath* leafCuts)
{
    for (CItem* child : openings) {
        auto* opening = dynamic_cast<CDoorWinItem*>(child);
        if (!opening)
            continue;
        if (gaps)
            opening->AppendWallGapPath(gaps);
        if (leaves)
            opening->AppendLeafPath(leaves);
        if (leafCuts)
            opening->AppendLeafCutPath(leafCuts);
    }
    if (gaps && gaps->GetPointCount() > 0)
        CUtilities::MergePathFigures(gaps, ClipperLib::pftPositive, false, 0.25);
    if (leaves && leaves->GetPointCount() > 0)
        CUtilities::MergePathFigures(leaves, ClipperLib::pftPositive, false, 0.25);
}

namespace {

// What a light lights, with the bounds and the holder it was worked out
// for.
struct LitArea {
    clip_paths::PathPtr path;
    // What the light sees (path before the cuts), from where, and the
    // centre that blockers holding it do not stop.
    clip_paths::PathPtr seen;
    Gdiplus::PointF from, centre;
    RectF bounds;
    const CItem* holder = nullptr;
    // What the map shows of the light: its lights' repaint compared it
    // with what was shown before and repainted where they differ.
    bool shown = false;
};
// What the lights light, by light and zoom, while a scope lives on the
// thread.
using LitAreas = std::map<std::pair<const CItem*, double>, LitArea>;
thread_local LitAreas* t_litAreas = nullptr;
// With a scope over a map's kept lit areas: what the map showed of the
// lights forgotten or worked out again since their last repaint.
thread_local LitAreas* t_shownLit = nullptr;

// What the light lights at zoom: the area seen from its light position
// among the obstacles within its bounds united with areaBounds (and those
// of every blocker it meets), less the leaf cuts.
clip_paths::PathPtr WorkOutLitArea(CLightSourceItem& light, const LightObstacles& obstacles, const RectF& areaBounds,
                                   double zoom, clip_paths::PathPtr* seenOut = nullptr)
{
    const RectF lightBounds = light.GetBounds(false);
    RectF seen;
    RectF::Union(seen, lightBounds, areaBounds);
    const Gdiplus::PointF centre = light.GetCenter(nullptr);

    GraphicsPath blocking(Gdiplus::FillModeAlternate);
    GraphicsPath gaps(Gdiplus::FillModeAlternate);
    AddPath(gaps, obstacles.gaps);
    GraphicsPath leaves(Gdiplus::FillModeAlternate);
    AddPath(leaves, obstacles.leaves);
    GraphicsPath cuts(Gdiplus::FillModeAlternate);
    AddPath(cuts, obstacles.leafCuts);
    // The area's own walls, or those of the map within the light's reach
    // with them.
    if (!obstacles.map || !obstacles.holder ||
        !AppendMapLightWalls(*obstacles.map, *obstacles.holder, obstacles.walls, lightBounds, centre, blocking, gaps,
                             leaves, cuts, seen))
        AddPath(blocking, obstacles.walls);
    AddChildBlockers(obstacles.features, lightBounds, centre, ClipperLib::pftEvenOdd, false, blocking, gaps, leaves,
                     cuts, seen);
    AddChildBlockers(obstacles.wallChildren, lightBounds, centre, ClipperLib::pftPositive, true, blocking, gaps,
                     leaves, cuts, seen);
    // A wall that lets light through casts no shadow, and its band stays
    // as an unlit wall's: the light passes it without falling on it.
    if (obstacles.wallChildren) {
        GraphicsPath passed(Gdiplus::FillModeAlternate);
        for (CItem* wall : *obstacles.wallChildren)
            if (wall && wall->IsShown() && !wall->BlocksLight() && Meets(wall->GetBounds(false), lightBounds))
                wall->AppendPathTo(&passed, true);
        if (passed.GetPointCount() > 0) {
            CUtilities::MergePathFigures(&passed, ClipperLib::pftPositive, false, 1.0);
            AddPath(cuts, &passed);
        }
    }
    DropFiguresHolding(leaves, centre);
    CUtilities::MergePathFigures(&blocking, ClipperLib::pftPositive, false, 1.0);
    clip_paths::PathPtr open = clip_paths::Combine(&blocking, &gaps, CPathClipper::OperationDifference);
    AddPath(*open, &leaves);
    CUtilities::MergePathFigures(open.get(), ClipperLib::pftEvenOdd, false, 1.0);

    GraphicsPath lit(Gdiplus::FillModeAlternate);
    CUtilities::BuildVisibilityPath(light.GetLightPosition(), open.get(), &lit, Gdiplus::PointF(seen.X, seen.Y),
                                    Gdiplus::SizeF(seen.Width, seen.Height), zoom);
    if (zoom != 1.0 && cuts.GetPointCount() > 0) {
        Gdiplus::Matrix scale;
        scale.Scale(static_cast<Gdiplus::REAL>(zoom), static_cast<Gdiplus::REAL>(zoom));
        cuts.Transform(&scale);
    }
    if (seenOut)
        *seenOut = clip_paths::Copy(&lit);
    return clip_paths::Combine(&lit, &cuts, CPathClipper::OperationDifference);
}

// Whether a change within area (map units) leaves what the light lights
// as it was: the light stands outside it and sees nothing of it. Every
// sight line into the area then meets what blocked it before it entered,
// and that lies outside the area, unchanged; what the area cuts from the
// light lies where it sees nothing.
bool SeesNoneOf(const LitArea& lit, double zoom, const RectF& area)
{
    if (!lit.seen || !lit.path)
        return false;
    RectF near = area;
    near.Inflate(2, 2);
    if (near.Contains(lit.from) || near.Contains(lit.centre))
        return false;
    const float z = float(zoom);
    const clip_paths::PathPtr box =
        clip_paths::RectanglePath(RectF(near.X * z, near.Y * z, near.Width * z, near.Height * z));
    RectF seenBox;
    lit.seen->GetBounds(&seenBox);
    RectF boxBounds(near.X * z, near.Y * z, near.Width * z, near.Height * z);
    if (!Meets(seenBox, boxBounds))
        return true;
    const clip_paths::PathPtr both = clip_paths::Combine(lit.seen.get(), box.get(), CPathClipper::OperationIntersection);
    return clip_paths::IsEmpty(both.get());
}

}  // namespace

struct KeptLitAreas::Entries {
    LitAreas areas;
    // Of the lights forgotten since the lights' last repaint, what the map
    // showed of them.
    LitAreas shown;
};

KeptLitAreas::KeptLitAreas() : entries(std::make_unique<Entries>()) {}

KeptLitAreas::~KeptLitAreas() = default;

void KeptLitAreas::ForgetOver(const RectF& area, bool shownKept)
{
    LitAreas& areas = entries->areas;
    LitAreas& shown = entries->shown;
    if (area.Width == 0 || area.Height == 0) {
        areas.clear();
        shown.clear();
        return;
    }
    for (auto at = areas.begin(); at != areas.end();) {
        if (!Meets(at->second.bounds, area) || SeesNoneOf(at->second, at->first.second, area)) {
            ++at;
            continue;
        }
        if (!shownKept)
            shown.erase(at->first);
        else if (at->second.shown)
            shown.try_emplace(at->first, std::move(at->second));
        at = areas.erase(at);
    }
}

void KeptLitAreas::Shown()
{
    entries->shown.clear();
}

namespace {

// Whether the two paths hold the same points in the same order.
bool SamePoints(const GraphicsPath& a, const GraphicsPath& b)
{
    const auto count = a.GetPointCount();
    if (count != b.GetPointCount())
        return false;
    if (count == 0)
        return true;
    const size_t n = static_cast<size_t>(count);
    std::vector<Gdiplus::PointF> pa(n), pb(n);
    std::vector<Gdiplus::BYTE> ta(n), tb(n);
    a.GetPathPoints(pa.data(), count);
    b.GetPathPoints(pb.data(), count);
    a.GetPathTypes(ta.data(), count);
    b.GetPathTypes(tb.data(), count);
    for (size_t i = 0; i < pa.size(); ++i)
        if (pa[i].X != pb[i].X || pa[i].Y != pb[i].Y || ta[i] != tb[i])
            return false;
    return true;
}

// Where two lit areas (at zoom) differ, in map units with a unit to spare
// for the edge's smoothing; empty where they are the same.
RectF LitDifference(const GraphicsPath& was, const GraphicsPath& now, double zoom)
{
    if (SamePoints(was, now))
        return RectF(0, 0, 0, 0);
    RectF changed(0, 0, 0, 0);
    for (const auto& [a, b] : {std::pair{&was, &now}, std::pair{&now, &was}}) {
        const clip_paths::PathPtr left = clip_paths::Combine(a, b, CPathClipper::OperationDifference);
        if (clip_paths::IsEmpty(left.get()))
            continue;
        RectF box;
        left->GetBounds(&box);
        if (box.Width > 0 && box.Height > 0)
            CParentItem::AccumulateRect(changed, box);
    }
    if (changed.Width == 0 || changed.Height == 0)
        return RectF(0, 0, 0, 0);
    const float z = float(zoom);
    RectF map(changed.X / z, changed.Y / z, changed.Width / z, changed.Height / z);
    map.Inflate(2, 2);
    return map;
}

}  // namespace

LitAreasScope::LitAreasScope() : m_outermost(t_litAreas == nullptr), m_owned(m_outermost)
{
    if (m_outermost)
        t_litAreas = new LitAreas;
}

LitAreasScope::LitAreasScope(KeptLitAreas& kept) : m_outermost(t_litAreas == nullptr), m_owned(false)
{
    if (m_outermost) {
        t_litAreas = &kept.entries->areas;
        t_shownLit = &kept.entries->shown;
    }
}

LitAreasScope::~LitAreasScope()
{
    if (!m_outermost)
        return;
    if (m_owned)
        delete t_litAreas;
    t_litAreas = nullptr;
    t_shownLit = nullptr;
}

namespace {

// What the light lights, kept while a scope lives (worked out again when
// the light has other bounds or another holder: what the map showed of it
// is then kept for its repaint), else worked out into made.
const GraphicsPath* LitAreaOf(CLightSourceItem& light, const LightObstacles& obstacles, const RectF& areaBounds,
                              double zoom, clip_paths::PathPtr& made)
{
    const RectF lightBounds = light.GetBounds(false);
    if (!t_litAreas) {
        made = WorkOutLitArea(light, obstacles, areaBounds, zoom);
        return made.get();
    }
    LitArea& kept = (*t_litAreas)[{&light, zoom}];
    if (!kept.path || !kept.bounds.Equals(lightBounds) || kept.holder != obstacles.holder) {
        if (kept.path && kept.shown && t_shownLit)
            t_shownLit->try_emplace({&light, zoom}, std::move(kept));
        kept.path = WorkOutLitArea(light, obstacles, areaBounds, zoom, &kept.seen);
        kept.from = light.GetLightPosition();
        kept.centre = light.GetCenter(nullptr);
        kept.bounds = lightBounds;
        kept.holder = obstacles.holder;
        kept.shown = false;
    }
    return kept.path.get();
}

// Where what the light lights now differs from what the map showed of it
// (map units; its bounds, and those it was shown with, when that is not
// known); it counts as shown from then on.
RectF LitChange(CLightSourceItem& light, const LightObstacles& obstacles, const RectF& areaBounds, double zoom)
{
    clip_paths::PathPtr made;
    const GraphicsPath* now = LitAreaOf(light, obstacles, areaBounds, zoom, made);
    RectF whole = light.GetBounds(false);
    whole.Inflate(1, 1);
    if (!t_litAreas || !now)
        return whole;
    LitArea& kept = t_litAreas->at({&light, zoom});
    const LitArea* was = nullptr;
    if (t_shownLit) {
        const auto at = t_shownLit->find({&light, zoom});
        if (at != t_shownLit->end())
            was = &at->second;
    }
    RectF changed(0, 0, 0, 0);
    if (was && was->path && was->holder == obstacles.holder) {
        changed = LitDifference(*was->path, *now, zoom);
    } else if (was) {
        changed = whole;
        RectF before = was->bounds;
        before.Inflate(1, 1);
        CParentItem::AccumulateRect(changed, before);
    } else if (!kept.shown) {
        changed = whole;
    }
    kept.shown = true;
    return changed;
}

}  // namespace

bool DrawLitLights(Gdiplus::Graphics* graphics, const std::vector<CItem*>& lights, const LightObstacles& obstacles,
                   const RectF& areaBounds, const LitDrawing& how)
{
    const double zoom = how.zoom;
    if (how.changed) {
        for (CItem* item : lights)
            if (item && item->IsShown())
                CParentItem::AccumulateRect(
                    *how.changed, LitChange(*static_cast<CLightSourceItem*>(item), obstacles, areaBounds, zoom));
        return true;
    }
    if (!graphics)
        return false;
    bool any = false;
    auto drawLight = [&](CItem* light) {
        if (how.cached)
            light->DrawCached(graphics);
        else
            light->Draw(graphics, false, false, zoom);
    };
    for (CItem* item : lights) {
        if (!item || !item->IsShown() || (how.selectedOnly && !item->IsSelected()) ||
            (how.leaveMoved && item->IsSelected()))
            continue;
        auto* light = static_cast<CLightSourceItem*>(item);
        const RectF lightBounds = light->GetBounds(false);
        if (how.within && !Meets(lightBounds, *how.within))
            continue;
        if (!how.shadows) {
            drawLight(light);
            any = true;
            continue;
        }
        // Worked out once while a scope keeps them.
        clip_paths::PathPtr made;
        const GraphicsPath* litArea = LitAreaOf(*light, obstacles, areaBounds, zoom, made);
        const Gdiplus::GraphicsState state = graphics->Save();
        const clip_paths::PathPtr visible = how.clip ? nullptr : clip_paths::VisibleClip(graphics);
        const clip_paths::PathPtr kept =
            clip_paths::Combine(litArea, how.clip ? how.clip : visible.get(), CPathClipper::OperationIntersection);
        clip_paths::SetClip(graphics, kept.get());
        if (kept->GetPointCount() > 0)
            drawLight(light);
        graphics->Restore(state);
        any = true;
    }
    return any;
}

namespace {

ChildPass PassOf(ItemType type)
{
    return {type, ExportLayer(GetItemTypeRow(type).layer)};
}

bool IsEmpty(const RectF& r)
{
    return r.Width == 0 || r.Height == 0;
}

// The whole units holding r: its left and top edges down, its right and
// bottom edges up (an empty r stays empty).
RectF RoundOut(const RectF& r)
{
    if (IsEmpty(r))
        return RectF(std::floor(r.X), std::floor(r.Y), r.Width, r.Height);
    const float x = std::floor(r.X);
    const float y = std::floor(r.Y);
    return RectF(x, y, std::ceil(r.X + r.Width) - x, std::ceil(r.Y + r.Height) - y);
}

// The pixels of a picture of width x height whose first pixel shows the
// map unit (tx, ty) that the whole units r holds.
Gdiplus::Rect PixelsWithin(const RectF& r, double tx, double ty, int width, int height)
{
    const int x0 = std::max(0, int(double(r.X) - tx));
    const int y0 = std::max(0, int(double(r.Y) - ty));
    const int x1 = std::min(width, int(double(r.X) + double(r.Width) - tx));
    const int y1 = std::min(height, int(double(r.Y) + double(r.Height) - ty));
    return Gdiplus::Rect(x0, y0, x1 - x0, y1 - y0);
}

// Puts the pixels r of from (which holds them) into to, r's first pixel at
// (x, y), as they are.
void CopyPixels(const Gdiplus::Bitmap& from, const Gdiplus::Rect& r, Gdiplus::Bitmap& to, int x, int y)
{
    const Gdiplus::BYTE* source = from.GetOwnedScan0();
    Gdiplus::BYTE* target = to.GetOwnedScan0();
    const int w = std::min(r.Width, int(to.GetWidth()) - x);
    const int h = std::min(r.Height, int(to.GetHeight()) - y);
    if (!source || !target || w <= 0)
        return;
    const ptrdiff_t sourceStride = from.GetOwnedStride();
    const ptrdiff_t targetStride = to.GetOwnedStride();
    for (int row = 0; row < h; ++row)
        std::memcpy(target + (y + row) * targetStride + ptrdiff_t(x) * 4,
                    source + (r.Y + row) * sourceStride + ptrdiff_t(r.X) * 4, size_t(w) * 4);
}

}  // namespace

const std::vector<ChildPass>& FloorPasses()
{
    static const std::vector<ChildPass> passes = PassesInOrder(&ItemTypeRow::floorSlot);
    return passes;
}

std::vector<ChildPass> PassesInOrder(int ItemTypeRow::*slot)
{
    std::vector<ChildPass> passes;
    for (ItemType type : GetTypesInOrder(slot))
        passes.push_back(PassOf(type));
    return passes;
}

const std::vector<ChildPass>& OverWallPasses()
{
    static const std::vector<ChildPass> passes = [] {
        std::vector<ChildPass> over;
        for (ItemType type : GetTypesWhere([](const ItemTypeRow& row) { return row.overWalls; }))
            over.push_back(PassOf(type));
        return over;
    }();
    return passes;
}

namespace {

// Paints the rectangle dirty (whole units) of the parent's composite on
// target, whose first pixel shows the map unit (ox, oy): the own picture,
// then the children over it. The clips and the lit areas are those of the
// whole composite, never cut at dirty's edges.
void PaintComposite(Gdiplus::Bitmap& target, double ox, double oy, CParentItem& parent, const CompositeShape& shape,
                    const RectF& dirty)
{
    const RectF& b = shape.bounds;
    const double bx = std::trunc(double(b.X));
    const double by = std::trunc(double(b.Y));
    const CViewContext context = parent.GetViewState();
    Gdiplus::Graphics g(&target);
    g.TranslateTransform(static_cast<Gdiplus::REAL>(bx - ox), static_cast<Gdiplus::REAL>(by - oy));
    CUtilities::SetGraphicsQuality(&g, context.PreviewQuality);
    g.SetClip(RectF(static_cast<Gdiplus::REAL>(dirty.X - bx), static_cast<Gdiplus::REAL>(dirty.Y - by), dirty.Width,
                    dirty.Height),
              Gdiplus::CombineModeReplace);
    g.Clear(Gdiplus::Color(0x00FFFFFF));
    if (Gdiplus::Bitmap* own = *parent.GetRenderCacheSlot()) {
        const auto w = static_cast<Gdiplus::REAL>(own->GetWidth());
        const auto h = static_cast<Gdiplus::REAL>(own->GetHeight());
        g.DrawImage(own, RectF(0, 0, w, h), 0, 0, w, h, Gdiplus::UnitPixel);
    }

    // From here on in map units, within the whole composite.
    g.ResetTransform();
    g.TranslateTransform(static_cast<Gdiplus::REAL>(-ox), static_cast<Gdiplus::REAL>(-oy));
    const clip_paths::PathPtr within = clip_paths::RectanglePath(RoundOut(shape.total));
    const clip_paths::PathPtr floor =
        shape.floor ? clip_paths::Combine(shape.floor.get(), within.get(), CPathClipper::OperationIntersection)
                    : clip_paths::Copy(within.get());
    clip_paths::SetClip(&g, floor.get());
    // Only the children whose picture reaches into the rectangle are drawn.
    auto draw = [&](CItem* child) {
        RectF r;
        if (child && (!child->GetCachedPictureRect(r) || Meets(r, dirty)))
            child->DrawCached(&g);
    };
    for (const ChildPass& pass : FloorPasses())
        for (CItem* child : ChildrenOf(parent, pass.type))
            draw(child);

    const std::vector<CItem*>& lights = ChildrenOf(parent, ItemType::LightSource);
    if (!lights.empty()) {
        LitDrawing how;
        how.shadows = !DrawnAsDragged(parent);
        how.within = &dirty;
        how.clip = shape.allOnFloor ? floor.get() : within.get();
        how.cached = true;
        DrawLitLights(&g, lights, shape.obstacles, b, how);
    }

    if (!shape.allOnFloor)
        clip_paths::SetClip(&g, within.get());
    for (const ChildPass& pass : OverWallPasses())
        for (CItem* child : ChildrenOf(parent, pass.type))
            draw(child);
    for (CItem* link : ChildrenOf(parent, ItemType::Link)) {
        if (!link || !link->IsShown())
            continue;
        static_cast<CLinkItem*>(link)->SetCursorPosition(Gdiplus::PointF(-1, -1));
        link->Draw(&g, false, false, 1.0);
    }
}

}  // namespace

void RebuildChildComposite(CParentItem& parent, const CompositeShape& shape, const RectF& area)
{
    RectF dirty = RoundOut(area);
    Gdiplus::Bitmap** ownCell = parent.GetRenderCacheSlot();
    Gdiplus::Bitmap** compositeCell = parent.GetRenderCacheSlot2();
    if (!ownCell || !compositeCell)
        return;
    const RectF& t = shape.total;
    const double width = std::ceil(double(t.Width));
    const double height = std::ceil(double(t.Height));
    if (parent.GetViewState().Moving && !IsEmpty(dirty)) {
        CParentItem::IntRect drag = parent.GetDragRebuildArea();
        RectF so(float(drag.x), float(drag.y), float(drag.width), float(drag.height));
        CParentItem::AccumulateRect(so, dirty);
        parent.SetDragRebuildArea({int32_t(so.X), int32_t(so.Y), int32_t(std::ceil(so.Width)),
                                   int32_t(std::ceil(so.Height))});
    }

    Gdiplus::Bitmap*& composite = *compositeCell;
    if (composite && (IsEmpty(dirty) || double(composite->GetWidth()) != width ||
                      double(composite->GetHeight()) != height)) {
        delete composite;
        composite = nullptr;
    }
    bool whole = false;
    if (!composite) {
        // The size guard: a picture too large is left out.
        if (!Gdiplus::Bitmap::IsAllocatable(width, height))
            return;
        auto made = std::make_unique<Gdiplus::Bitmap>(static_cast<int>(width), static_cast<int>(height),
                                                      Gdiplus::PixelFormat32bppPARGB);
        if (made->GetLastStatus() != Gdiplus::Ok)
            return;
        composite = made.release();
        dirty = RoundOut(t);
        whole = true;
    }

    if (!*ownCell)
        parent.UpdateRenderCache(false, RectF(0, 0, 0, 0));
    const double tx = std::trunc(double(t.X));
    const double ty = std::trunc(double(t.Y));
    if (whole) {
        PaintComposite(*composite, tx, ty, parent, shape, dirty);
        return;
    }
    // A part is painted on a picture of its own, laid at its whole units
    // with a margin round it, and copied in: its edges cut nothing it draws
    // (the surface's own edge shades the pixels along it otherwise), so that
    // its pixels are the very ones a repaint of the whole gives there.
    const Gdiplus::Rect part = PixelsWithin(dirty, tx, ty, int(width), int(height));
    if (part.Width <= 0 || part.Height <= 0)
        return;
    constexpr int kMargin = 2;
    Gdiplus::Bitmap picture(part.Width + 2 * kMargin, part.Height + 2 * kMargin, Gdiplus::PixelFormat32bppPARGB);
    if (picture.GetLastStatus() != Gdiplus::Ok)
        return;
    PaintComposite(picture, tx + part.X - kMargin, ty + part.Y - kMargin, parent, shape, dirty);
    CopyPixels(picture, Gdiplus::Rect(kMargin, kMargin, part.Width, part.Height), *composite, part.X, part.Y);
}
