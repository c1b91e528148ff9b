// What the walled dungeon areas (closed areas, corridors) share on top of
// their item class: the wall band's two boundaries, derived from the item
// path and the base path with the area's wall record and kept until the
// geometry changes, and the test of a point against the band, which a
// landmass asks when it looks for the host of an opening.
#pragma once

#include "render/gdiplus/GdiPlus.h"
#include "render/Utilities.h"
#include "items/base/ChildComposite.h"
#include "items/base/ExportLayers.h"
#include "items/base/Item.h"
#include "items/base/ViewContext.h"
#include "records/PropertyValues.h"
#include "records/MapArchive.h"
#include "records/ToolSettings.h"

#include <array>
#include <cmath>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

class CCorridorProperties;
class CItemProperties;
class CParentItem;
class CRoomProperties;
class CSVGWriter;

// The three cached wall paths of a walled area: 0 the band's boundaries on
// the floor side, 1 those on the far side, 2 both (floor side first), one
// figure per outline figure.
enum WallPathIndex : int { WALL_PATH_FLOOR_SIDE = 0, WALL_PATH_FAR_SIDE = 1, WALL_PATH_BOTH = 2 };

namespace wall_band {

// The path scaled by zoom about the origin.
void ScalePath(Gdiplus::GraphicsPath& path, double zoom);
// The bounds x, y, w, h of a walled area finished: grown by twice the column
// size when the columns show and by the outer stroke's spread when it
// shows, the corner truncated and the size rounded up to whole units.
Gdiplus::RectF FinishAreaBounds(double x, double y, double w, double h, const CWallBandProp& wall,
                                const CShadowProp& outerStroke);
// The figures of a path, in order, each as a path of its own.
std::vector<std::unique_ptr<Gdiplus::GraphicsPath>> Figures(const Gdiplus::GraphicsPath* path);
// For every figure, whether it is a hole: an odd count of the other figures
// holds its last point.
std::vector<bool> HoleFlags(const std::vector<std::unique_ptr<Gdiplus::GraphicsPath>>& figures);
// Of a band (merged, figures in order) around one outline figure: which of
// its first two figures lies on the floor side. The smaller by the area of
// its bounds for an outer outline, the larger for a hole; Y (the second)
// on equal areas. -1 when the band has fewer than two figures.
int FloorSideFigure(const std::vector<std::unique_ptr<Gdiplus::GraphicsPath>>& band, bool hole);

// The bounds of path drawn as an outline of the wall: widened by the wall's
// visual width (flat ends, miter joins; turned back by angle degrees about
// centre when unrotated), grown by 1 on the top and left and 2 on the
// bottom and right, by twice the column size when the columns show and by
// extra; whole units outward (x and y truncated, width and height raised).
Gdiplus::RectF BandBounds(const Gdiplus::GraphicsPath* path, const CWallBandProp& wall, double extra,
                          bool unrotated, double angle, const Gdiplus::PointF& centre);

// Appends wall path index of the outline (with the base path's columns,
// when given) to out, as TWalledArea::AppendWallPath describes it, the
// band being bandWidth wide.
void BuildWallPath(CItem& item, const Gdiplus::GraphicsPath* outline, const Gdiplus::GraphicsPath* basePath,
                   const CWallBandProp& wall, double bandWidth, int index, Gdiplus::GraphicsPath& out);

// What the area's shown openings that cut its wall leave out of its wall
// band (wall), its inner stroke (inner) and its outer stroke (outer):
// their cut bands (CDoorWinItem::AppendHostCuts) scaled by zoom, then moved
// by minus shift (the map point a picture of the area starts at).
struct OpeningCuts {
    OpeningCuts(CParentItem& area, double zoom, const Gdiplus::PointF& shift);
    // A cut with points, else null: nothing to leave out.
    static const Gdiplus::GraphicsPath* OrNone(const Gdiplus::GraphicsPath& cut)
    {
        return cut.GetPointCount() > 0 ? &cut : nullptr;
    }
    Gdiplus::GraphicsPath wall{Gdiplus::FillModeAlternate};
    Gdiplus::GraphicsPath inner{Gdiplus::FillModeAlternate};
    Gdiplus::GraphicsPath outer{Gdiplus::FillModeAlternate};
};

// What the area's openings add to its stroke width: 0.3 x the wall's width
// when one of them is Wide (it reaches past the walls), else nothing.
double WideOpeningReach(CParentItem& area, double wallWidth);
// The mitre limit of the bands' strokes (CItem::NewMitredPen), as a
// multiple of half a stroke's width (the offsets never take it below 2):
// no stroke reaches further past what it strokes.
double MitreLimit();
// How far a mitred stroke of path reaches past its points, as a multiple
// of half the stroke's width: a join turning by t reaches 1 / cos(t / 2)
// of it, up to the mitre limit (a closed figure's joins at its first and
// last points too); a flat end's corners the square root of 2. Curves and
// segments shorter than a unit (which the offsets' rounding may turn) take
// the limit. With box: the box of the path's points too (which holds its
// curves), empty for none, of no number (NaN) when one is beyond numbers.
double MitreReach(const Gdiplus::GraphicsPath& path, Gdiplus::RectF* box = nullptr);

// The floor side (map units) united with the gaps that the openings
// cutting the wall leave in it: the floor runs on through them.
std::unique_ptr<Gdiplus::GraphicsPath> FloorThroughGaps(CParentItem& area,
                                                        std::unique_ptr<Gdiplus::GraphicsPath> floorSide);
// Draws the area's lights as how says, stopped by walls (map units) and
// the area's other obstacles, and by the walls of the landmass of the
// light walls' scope when there is one.
bool DrawLitLightsAs(CParentItem& area, Gdiplus::Graphics* graphics, const Gdiplus::GraphicsPath& walls,
                     const LitDrawing& how);

// --- What a walled area does with its children (every function takes the
// area, a parent whose child lists are those of a closed area or corridor).
// What the area draws beyond its bounds: its shown openings, and the shown
// light sources that reach over an opening.
Gdiplus::RectF ExtraExtent(CParentItem& area);
// Every child in the rows' walk order (childWalkSlot): light sources,
// openings, zones, streams, pools, paths, structures, stairs, walls,
// features, labels, links.
void CollectChildren(CParentItem& area, std::vector<CItem*>& out);
// A copy of every selected child (never a link), the caller owning them.
void CloneSelectedChildren(CParentItem& area, std::vector<CItem*>& out);
// The children of the layers in the mask as the composite shows them, at
// zoom: those on the floor clipped to floorSide (the band's floor side, map
// units) united with the openings' wall gaps, the lights stopped by walls
// (the band's boundaries, map units) and the openings' leaves and let
// through their gaps (unclipped with shadows clear), then the openings and
// labels unclipped; all within the graphics' visible clip bounds. Links
// never. Returns whether anything was drawn.
bool DrawChildren(CParentItem& area, Gdiplus::Graphics* graphics, std::unique_ptr<Gdiplus::GraphicsPath> floorSide,
                  const Gdiplus::GraphicsPath& walls, LayerMask layerMask, bool withWallChildren, bool selectedOnly,
                  bool shadows, double zoom);
// Repaints dirty of the area's composite (see RebuildChildComposite): its
// floor is floorSide (the band's floor side, map units) united with the
// gaps of the shown openings that cut its wall; its lights are stopped by
// walls (the band's two boundaries) and by its openings' leaves, and pass
// through their gaps.
void RebuildComposite(CParentItem& area, std::unique_ptr<Gdiplus::GraphicsPath> floorSide,
                      const Gdiplus::GraphicsPath& walls, const Gdiplus::RectF& dirty);
// The children in SVG: openings first, then zones, streams, pools, paths,
// structures, stairs, walls, features, light sources, labels.
bool WriteChildrenSvg(CParentItem& area, CSVGWriter& svg, LayerMask layerMask, bool withWallChildren, bool selectedOnly,
                      double scale);

// The parts of another type's record a walled area takes into its record:
// the floor's fill and texture, the strokes and the wall (or only its
// outline) where the record has them: a canvas its fill and texture; a
// landmass those, its shadow as the inner stroke and its outline as the
// wall's; a region and a zone those but the shadow; the other walled area
// (a corridor's for a room, a room's for a corridor) everything, its wall
// whole; a cave its floor, strokes and outline; a structure its fill and
// texture; a wall its shadow as the inner stroke and itself, without that
// shadow, as the wall. False, with nothing changed, for a type the area
// takes nothing from (its own among them).
bool TakeLookOf(CRoomProperties& into, const CItemProperties& record);
bool TakeLookOf(CCorridorProperties& into, const CItemProperties& record);

// What the wall band's geometry is made of differs between two records of
// a walled area: the wall's width with its outline (shown or not), the
// outer stroke's Size and Show, the columns' size and Show.
template <class Record>
bool WallGeometryDiffers(const Record& a, const Record& b)
{
    const CWallBandProp& wa = a.GetWalls();
    const CWallBandProp& wb = b.GetWalls();
    const CShadowProp oa = a.GetOuterStroke();
    const CShadowProp ob = b.GetOuterStroke();
    return wa.GetWidthWithOutline() != wb.GetWidthWithOutline() || oa.GetSize() != ob.GetSize() ||
           oa.GetShow() != ob.GetShow() || wa.GetNotchSize() != wb.GetNotchSize() ||
           wa.GetShowNotches() != wb.GetShowNotches();
}

// Every opening of the area takes fresh copies of its wall and strokes
// (CDoorWinItem::ApplyHostProperties) and fits itself to the wall again.
void RefitOpenings(CParentItem& area, const CWallBandProp& wall, const CShadowProp& innerStroke,
                   const CShadowProp& outerStroke);

// The record that the properties pane shows for the selected children of
// an area: the record of the only selected child (or, for a child holding
// a selection of its own, its answer); for several, a copy of the first
// one's record merged (MergeWith) with that of every selected child of its
// type, kept in merged; null without a selection. ids receives the ids of
// the children the record stands for.
CItemProperties* SelectedChildrenProperties(CParentItem& area, std::unique_ptr<CItemProperties>& merged,
                                            std::vector<int>& ids);

}  // namespace wall_band

template <class Base>
class TWalledArea : public Base {
public:
    // Light-blocking, without shape control points.
    TWalledArea()
    {
        ClearWallPaths();
        this->m_canBlockLight = true;
        this->m_hasShapeControlPoints = false;
    }
    TWalledArea(const TWalledArea& other) : Base(other) { CopyWallPaths(other); }
    TWalledArea& operator=(const TWalledArea& other)
    {
        if (this != &other) {
            Base::operator=(other);
            CopyWallPaths(other);
        }
        return *this;
    }

    // Appends cached wall path index (WallPathIndex) to out, building it
    // first when it is empty or the geometry changed since it was built (a
    // change empties all three; only the one asked for is rebuilt). Each
    // outline figure is widened by the wall's visual width less one, with
    // the wall's columns added; of the band's two boundaries the floor side
    // is the inner one of an outer outline and the outer one of a hole. A
    // band too thin to have two boundaries takes the figure itself for
    // both, so that what lies on the floor stays inside it.
    void AppendWallPath(Gdiplus::GraphicsPath* out, int index)
    {
        if (!out || index < 0 || index > 2)
            return;
        Gdiplus::GraphicsPath& cached = *m_wallPaths[index];
        if (cached.GetPointCount() == 0 || this->m_outlineDirty) {
            if (this->m_outlineDirty) {
                ClearWallPaths();
                this->m_outlineDirty = false;
            }
            BuildWallPath(index);
        }
        if (m_wallPaths[index]->GetPointCount() > 0)
            out->AddPath(m_wallPaths[index].get(), false);
    }
    // The bounds of path drawn as the area's outline with the area's walls
    // (turned back by its angle when unrotated); whole units.
    virtual Gdiplus::RectF GetPathBounds(const Gdiplus::GraphicsPath* path, bool unrotated) = 0;
    // GetPathBounds of the item path, kept in the bounds cache.
    Gdiplus::RectF GetBounds(bool unrotated) override
    {
        return this->CachedBounds(unrotated, [this](bool u) { return GetPathBounds(this->GetPath(), u); });
    }
    // The item's transform; while the wall paths are still valid after it
    // (a move), they move along instead of being rebuilt.
    Gdiplus::RectF Transform(const Gdiplus::Matrix& m, bool refresh) override
    {
        const bool wallPathsValid = !this->m_outlineDirty;
        const Gdiplus::RectF r = Base::Transform(m, refresh);
        if (wallPathsValid && !this->m_outlineDirty)
            TransformWallPaths(m);
        return r;
    }
    // The point lies inside the band between the two wall boundaries
    // (cached path 2). The view context is not used.
    bool HitWallBand(const CViewContext& /*context*/, const Gdiplus::PointF& p)
    {
        Gdiplus::GraphicsPath band(Gdiplus::FillModeAlternate);
        AppendWallPath(&band, WALL_PATH_BOTH);
        return band.GetPointCount() > 0 && band.IsVisible(p);
    }
    bool IsOnOwnWalls(const Gdiplus::PointF& p) override { return HitWallBand(this->m_viewContext, p); }
    // Takes a copy of a band outline as both boundaries (cached path 2),
    // valid until the geometry changes.
    void SetWallBand(const Gdiplus::GraphicsPath* band)
    {
        if (this->m_outlineDirty) {
            ClearWallPaths();
            this->m_outlineDirty = false;
        }
        m_wallPaths[WALL_PATH_BOTH]->Reset();
        if (band)
            m_wallPaths[WALL_PATH_BOTH]->AddPath(band, false);
    }

protected:
    // What the tool's item in progress adds to its outline (map units): the
    // stroke being dragged, the dragged shape, or the pen's stretch to the
    // pointer (a Bezier pen's handles drawn at zoom). Nothing while the
    // pointer lies within half a unit of the last point on both axes.
    void AddShapeInProgress(Gdiplus::Graphics* graphics, Gdiplus::GraphicsPath& path, double zoom)
    {
        const CToolSettings* tool = this->GetToolSettings();
        if (this->m_strokePath && this->m_strokePath->GetPointCount() > 0) {
            path.AddPath(this->m_strokePath.get(), true);
            return;
        }
        const Gdiplus::PointF pointer = this->m_drawPoint;
        if (!tool || pointer.X == -1 || pointer.Y == -1)
            return;
        Gdiplus::PointF last = this->m_position;
        if (path.GetPointCount() > 0)
            path.GetLastPoint(&last);
        if (CUtilities::IsNear(last.X, pointer.X, 0.5) && CUtilities::IsNear(last.Y, pointer.Y, 0.5))
            return;
        if (tool->DrawShape != CToolSettings::kDrawShapePen) {
            path.Reset();
            CItem::BuildDragShapePath(&path, pointer, this->m_position, false, *tool, CItem::GetDragShapeRatio(*tool));
        } else if (tool->PenType == CToolSettings::kPenLine) {
            if (!this->m_strokePoints.empty())
                CItem::AddScaledLines(&path, this->m_strokePoints, 1.0);
            else
                path.AddLine(last, pointer);
        } else if (tool->PenType == CToolSettings::kPenBezier) {
            this->AddPendingBezier(&path, last, 1.0);
            this->DrawPendingBezierHandles(graphics, zoom);
        }
    }
    // For GetOuterBounds: a box that holds GetBounds(false), made from the
    // path's points alone while the bounds are not measured (a map just read
    // measures the areas near an edit only). GetPathBounds strokes the path
    // by first and then, when more is above 0, that stroke's outline by
    // more: the box of the points grown by how far those strokes reach past
    // them, by the columns and the outer stroke, and by the units the
    // measure adds and rounds out to. The bounds once measured; measured for
    // a path without points.
    Gdiplus::RectF OuterBoxOfPoints(double first, double more)
    {
        const Gdiplus::RectF measured = this->GetCachedBounds();
        if (measured.X != -1 && measured.Y != -1)
            return measured;
        Gdiplus::GraphicsPath* path = this->GetPath();
        if (!path)
            return GetBounds(false);
        // (Taken from the path once for each state of it: a search asks every
        // area not measured yet.)
        OuterFromPath& kept = m_outerFromPath;
        if (kept.stamp != path->GetChangeStamp()) {
            kept.stamp = 0;
            if (path->GetPointCount() == 0)
                return GetBounds(false);
            kept.mitre = wall_band::MitreReach(*path, &kept.box);
            kept.stamp = path->GetChangeStamp();
        }
        // The first stroke reaches at most the mitre reach times half its
        // width past the points, the second (of the first's outline) at most
        // the mitre limit times half its own; the measure adds at most 4
        // units past them, one more to spare for the offsets' rounding.
        const CWallBandProp& wall = this->m_properties.GetWalls();
        double grow = (kept.mitre * std::max(0.0, first) + wall_band::MitreLimit() * std::max(0.0, more)) / 2 + 5;
        if (wall.GetShowNotches())
            grow += 2.0 * std::abs(wall.GetNotchSize());
        if (const CShadowProp outer = this->m_properties.GetOuterStroke(); outer.GetShow())
            grow += std::abs(outer.GetSize());
        const Gdiplus::RectF r = kept.box;
        if (!std::isfinite(grow) || !std::isfinite(r.Width) || !std::isfinite(r.Height))
            return GetBounds(false);
        const auto g = static_cast<Gdiplus::REAL>(grow);
        return Gdiplus::RectF(r.X - g, r.Y - g, r.Width + 2 * g, r.Height + 2 * g);
    }
    // Appends wall path index to out: the band along the item path (with
    // the base path's columns), as wide as the wall with its outline drawn.
    virtual void BuildWallPathInto(int index, Gdiplus::GraphicsPath& out)
    {
        const CWallBandProp& wall = this->m_properties.GetWalls();
        wall_band::BuildWallPath(*this, this->GetPath(), this->GetBasePath(), wall, wall.GetVisualWidth() - 1.0,
                                 index, out);
    }
    // Empties the three cached paths.
    void ClearWallPaths()
    {
        for (auto& path : m_wallPaths)
            path = std::make_unique<Gdiplus::GraphicsPath>(Gdiplus::FillModeAlternate);
    }
    // Moves the cached paths with the item while they are still valid.
    void TransformWallPaths(const Gdiplus::Matrix& m)
    {
        for (auto& path : m_wallPaths)
            path->Transform(&m);
    }
private:
    void CopyWallPaths(const TWalledArea& other)
    {
        for (size_t i = 0; i < m_wallPaths.size(); ++i)
            m_wallPaths[i] = CItem::CopyPath(other.m_wallPaths[i].get());
    }

    void BuildWallPath(int index)
    {
        m_wallPaths[index]->Reset();
        BuildWallPathInto(index, *m_wallPaths[index]);
    }

    std::array<std::unique_ptr<Gdiplus::GraphicsPath>, 3> m_wallPaths;
    // What OuterBoxOfPoints takes from the path, for the path of stamp (0:
    // none): the box of its points and how far past them its mitres reach,
    // as a multiple of half a stroke's width.
    struct OuterFromPath {
        uint64_t stamp = 0;
        Gdiplus::RectF box;
        double mitre = 0;
    };
    OuterFromPath m_outerFromPath;
};

// A walled area that holds children (closed areas and corridors): the
// openings and the lights reaching over them in its extent, its children
// clipped to the floor, and its composite picture.
template <class Base>
class TWalledParent : public TWalledArea<Base> {
public:
    // The area's openings and the lights that reach over them.
    Gdiplus::RectF GetExtraExtent() override { return wall_band::ExtraExtent(*this); }
    // The bounds united with the extra extent when that is not empty.
    Gdiplus::RectF GetTotalBounds() override
    {
        Gdiplus::RectF total = this->GetBounds(false);
        const Gdiplus::RectF extra = GetExtraExtent();
        if (extra.Width != 0 && extra.Height != 0)
            Gdiplus::RectF::Union(total, total, extra);
        return total;
    }
    CItem* AddChild(const CItem& item, const CViewContext& context, Gdiplus::RectF& dirty, int rootIndex) override
    {
        return item.AddAsChildOf(*this, CViewContext(context), &dirty, rootIndex, -1);
    }
    void CollectChildren(std::vector<CItem*>& out) override { wall_band::CollectChildren(*this, out); }
    void CloneSelectedChildren(std::vector<CItem*>& out) override { wall_band::CloneSelectedChildren(*this, out); }
    // An opening takes the record's walls and its two strokes, the same
    // all round the area.
    bool GiveOpeningLook(int /*figure*/, CWallBandProp& walls, CShadowProp& innerStroke,
                         CShadowProp& outerStroke) override
    {
        walls = this->m_properties.GetWalls();
        innerStroke = this->m_properties.GetInnerStroke();
        outerStroke = this->m_properties.GetOuterStroke();
        return true;
    }
    // Openings fit on the item path.
    const Gdiplus::GraphicsPath* GetOpeningOutline(Gdiplus::GraphicsPath& /*scratch*/,
                                                   bool& /*closesOpenFigures*/) override
    {
        return this->GetPath();
    }
    // The children clipped to the floor (the band's floor-side boundary),
    // the lights among the walls, the openings and labels on top.
    bool DrawChildren(Gdiplus::Graphics* graphics, LayerMask layerMask, bool withWallChildren, bool selectedOnly,
                      double zoom) override
    {
        if (!graphics)
            return false;
        auto floor = std::make_unique<Gdiplus::GraphicsPath>(Gdiplus::FillModeAlternate);
        this->AppendWallPath(floor.get(), WALL_PATH_FLOOR_SIDE);
        Gdiplus::GraphicsPath walls(Gdiplus::FillModeAlternate);
        if (const auto* lights = this->GetChildrenOfType(static_cast<int>(ItemType::LightSource)); lights && !lights->empty())
            this->AppendWallPath(&walls, WALL_PATH_BOTH);
        return wall_band::DrawChildren(*this, graphics, std::move(floor), walls, layerMask, withWallChildren,
                                       selectedOnly, !DrawnAsDragged(*this), zoom);
    }
    bool WriteChildrenSvg(CSVGWriter& svg, LayerMask layerMask, bool withWallChildren, bool selectedOnly,
                          double scale) override
    {
        return wall_band::WriteChildrenSvg(*this, svg, layerMask, withWallChildren, selectedOnly, scale);
    }
    // The band with what the area's lights are stopped by in its composite
    // besides it, and the floor running on through the openings' gaps.
    void AppendLightWalls(Gdiplus::GraphicsPath* band, Gdiplus::GraphicsPath* floor) override
    {
        if (band) {
            this->AppendWallPath(band, WALL_PATH_BOTH);
            AppendCompositeBlockers(*band);
        }
        if (floor) {
            auto side = std::make_unique<Gdiplus::GraphicsPath>(Gdiplus::FillModeAlternate);
            this->AppendWallPath(side.get(), WALL_PATH_FLOOR_SIDE);
            const std::unique_ptr<Gdiplus::GraphicsPath> through = wall_band::FloorThroughGaps(*this, std::move(side));
            if (through && through->GetPointCount() > 0)
                floor->AddPath(through.get(), false);
        }
    }
    bool DrawLitLightsAs(Gdiplus::Graphics* graphics, const LitDrawing& how) override
    {
        Gdiplus::GraphicsPath walls(Gdiplus::FillModeAlternate);
        AppendLightWalls(&walls, nullptr);
        return wall_band::DrawLitLightsAs(*this, graphics, walls, how);
    }
    // The floor's children, the lights stopped by the walls, the openings
    // and labels over them: all the area's own.
    bool ComposesChildrenAlone() const override { return true; }
    // The own render cache, then the composite over clip (whole when
    // empty), so that what the map shows of the area follows every redraw
    // of its own picture (a change of its look with the selection or the
    // tool too).
    void UpdateRenderCache(bool quick, const Gdiplus::RectF& clip) override
    {
        Base::UpdateRenderCache(quick, clip);
        if (this->m_renderCacheSlot && *this->m_renderCacheSlot)
            RepaintComposite(clip);
    }
    // The composite over area, its children cut at the floor and its lights
    // shadowed by its walls (see wall_band::RebuildComposite); a complete
    // rebuild (an empty area) draws the area's own picture afresh first.
    void RebuildComposite(bool /*flag*/, const wxString& /*status*/, bool /*riversTouched*/ = false,
                          const Gdiplus::RectF& area = Gdiplus::RectF(0, 0, 0, 0)) override
    {
        if (!this->m_renderCacheSlot || !this->m_renderCacheSlot2 || m_inComposite)
            return;
        if (area.Width == 0 || area.Height == 0)
            Base::UpdateRenderCache(false, Gdiplus::RectF(0, 0, 0, 0));
        RepaintComposite(area);
    }

    // Without selected children the area's own record; else the record of
    // its selected children (see wall_band::SelectedChildrenProperties).
    CItemProperties* GetSelectionProperties(std::vector<int>& ids) override
    {
        if (!this->HasSelectedChildren())
            return &this->m_properties;
        return wall_band::SelectedChildrenProperties(*this, m_mergedSelection.record, ids);
    }

protected:
    using Record = std::remove_cvref_t<decltype(std::declval<const Base&>().CopyProperties())>;

    // What the area's own lights are stopped by in its composite besides
    // its wall band (map units); nothing here.
    virtual void AppendCompositeBlockers(Gdiplus::GraphicsPath& /*walls*/) {}

    // A record applied to the area. Its own type: nothing (false) when it
    // equals the area's record or the area's properties are locked; a new
    // name alone is taken with the composite redrawn; else the record is
    // taken masked, and ownChange(before) (before: the record the area had)
    // takes what the type keeps apart from it and answers whether that
    // changed the geometry. Another type's record: the look the area takes
    // from it (wall_band::TakeLookOf), false for a type it takes nothing
    // from, true otherwise, whatever the lock and even when nothing
    // changed. Then the record is all valid, every opening is refitted to
    // the area's wall and strokes, a change of the wall band's geometry
    // (WallGeometryDiffers) measures the area afresh with its selection
    // box, and the own picture is redrawn with the composite.
    template <class OwnChange>
    bool ApplyAreaRecord(const CItemProperties* properties, OwnChange&& ownChange)
    {
        if (!properties)
            return false;
        Record& record = this->m_properties;
        const Record before(record);
        Record working(record);
        bool geometry = false;
        if (const auto* own = dynamic_cast<const Record*>(properties)) {
            const Record incoming(*own);
            if (record == incoming || CItem::IsLockedProperties())
                return false;
            if (record.DiffersOnlyInName(incoming)) {
                // A new name alone: nothing drawn changes but the composite.
                record = incoming;
                record.SetAllValid();
                this->RebuildComposite(false, wxString(), false, Gdiplus::RectF(0, 0, 0, 0));
                return true;
            }
            record = incoming;
            geometry = ownChange(before, incoming);
        } else if (wall_band::TakeLookOf(working, *properties)) {
            record = working;
        } else {
            return false;
        }
        geometry = wall_band::WallGeometryDiffers(before, record) || geometry;
        record.SetAllValid();
        wall_band::RefitOpenings(*this, record.GetWalls(), record.GetInnerStroke(), record.GetOuterStroke());
        if (geometry) {
            this->InvalidateGeometry();
            this->RebuildSelectionBox();
        }
        // The own picture, and with it the composite, whole.
        this->UpdateRenderCache(false, Gdiplus::RectF(0, 0, 0, 0));
        return true;
    }

private:
    void RepaintComposite(const Gdiplus::RectF& area)
    {
        if (!this->m_renderCacheSlot || !this->m_renderCacheSlot2 || m_inComposite)
            return;
        m_inComposite = true;
        auto floor = std::make_unique<Gdiplus::GraphicsPath>(Gdiplus::FillModeAlternate);
        this->AppendWallPath(floor.get(), WALL_PATH_FLOOR_SIDE);
        Gdiplus::GraphicsPath walls(Gdiplus::FillModeAlternate);
        if (const auto* lights = this->GetChildrenOfType(static_cast<int>(ItemType::LightSource));
            lights && !lights->empty()) {
            this->AppendWallPath(&walls, WALL_PATH_BOTH);
            AppendCompositeBlockers(walls);
        }
        wall_band::RebuildComposite(*this, std::move(floor), walls, area);
        m_inComposite = false;
    }

    // The scratch record of a multiple selection: never copied.
    struct MergedSelection {
        MergedSelection() = default;
        MergedSelection(const MergedSelection&) {}
        MergedSelection& operator=(const MergedSelection&) { return *this; }
        std::unique_ptr<CItemProperties> record;
    };
    MergedSelection m_mergedSelection;
    // Set while the composite is repainted: the own cache it builds first
    // does not start another.
    bool m_inComposite = false;
};
