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
#include "items/wall/WallProperties.h"
#include "records/MapArchive.h"
#include "records/ToolSettings.h"

#include <array>
#include <cmath>
#include <memory>
#include <vector>

class CParentItem;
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
Gdiplus::RectF FinishAreaBounds(double x, double y, double w, double h, const CWallProperties& wall,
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
Gdiplus::RectF BandBounds(const Gdiplus::GraphicsPath* path, const CWallProperties& wall, double extra,
                          bool unrotated, double angle, const Gdiplus::PointF& centre);

// Appends wall path index of the outline (with the base path's columns,
// when given) to out, as TWalledArea::AppendWallPath describes it, the
// band being bandWidth wide.
void BuildWallPath(CItem& item, const Gdiplus::GraphicsPath* outline, const Gdiplus::GraphicsPath* basePath,
                   const CWallProperties& wall, double bandWidth, int index, Gdiplus::GraphicsPath& out);

// --- What a walled area does with its children (every function takes the
// area, a parent whose child lists are those of a closed area or corridor).
// What the area draws beyond its bounds: its shown openings, and the shown
// light sources that reach over an opening.
Gdiplus::RectF ExtraExtent(CParentItem& area);
// Light sources, openings, zones, streams, pools, paths, structures,
// stairs, walls, features, labels, links.
void CollectChildren(CParentItem& area, std::vector<CItem*>& out);
// A copy of every selected child (never a link), the caller owning them.
void CloneSelectedChildren(CParentItem& area, std::vector<CItem*>& out);
// The children of the layers in the mask: those on the floor clipped to
// floorClip (zoomed), the lights among walls (the band's boundaries, map
// units; unclipped with shadows clear), then the openings and labels
// unclipped. Links never. Returns whether anything was drawn.
bool DrawChildren(CParentItem& area, Gdiplus::Graphics* graphics, const Gdiplus::GraphicsPath& floorClip,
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
    // Appends wall path index to out: the band along the item path (with
    // the base path's columns), as wide as the wall with its outline drawn.
    virtual void BuildWallPathInto(int index, Gdiplus::GraphicsPath& out)
    {
        const CWallProperties& wall = this->m_properties.GetWalls();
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
    // The three paths in an undo snapshot (a path not read keeps what it
    // held).
    void ExchangeWallPaths(CMapArchive& archive)
    {
        for (auto& path : m_wallPaths) {
            if (archive.IsStoring()) {
                archive.WritePath(path.get());
                continue;
            }
            Gdiplus::GraphicsPath* read = nullptr;
            if (archive.ReadPath(read) >= 0 && read)
                path.reset(read);
        }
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
};

// A walled area that holds children (closed areas and corridors): room for
// 300 children in each list (3000 features), the openings and the lights
// reaching over them in its extent, its children clipped to the floor, and
// its composite picture.
template <class Base>
class TWalledParent : public TWalledArea<Base> {
public:
    TWalledParent()
    {
        for (ItemType type : {ItemType::Structure, ItemType::Stairs, ItemType::DoorWindow, ItemType::Path,
                              ItemType::Stream, ItemType::Zone, ItemType::LightSource, ItemType::Label})
            if (std::vector<CItem*>* children = this->GetChildrenOfType(static_cast<int>(type)))
                children->reserve(300);
        if (std::vector<CItem*>* features = this->GetChildrenOfType(static_cast<int>(ItemType::Feature)))
            features->reserve(3000);
    }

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
        return AddChildOfType(*this, item, context, dirty, rootIndex);
    }
    void CollectChildren(std::vector<CItem*>& out) override { wall_band::CollectChildren(*this, out); }
    void CloneSelectedChildren(std::vector<CItem*>& out) override { wall_band::CloneSelectedChildren(*this, out); }
    // The children clipped to the floor (the band's floor-side boundary),
    // the lights among the walls, the openings and labels on top.
    bool DrawChildren(Gdiplus::Graphics* graphics, LayerMask layerMask, bool withWallChildren, bool selectedOnly,
                      double zoom) override
    {
        if (!graphics)
            return false;
        Gdiplus::GraphicsPath floor(Gdiplus::FillModeAlternate);
        this->AppendWallPath(&floor, WALL_PATH_FLOOR_SIDE);
        wall_band::ScalePath(floor, zoom);
        Gdiplus::GraphicsPath walls(Gdiplus::FillModeAlternate);
        if (const auto* lights = this->GetChildrenOfType(static_cast<int>(ItemType::LightSource)); lights && !lights->empty())
            this->AppendWallPath(&walls, WALL_PATH_BOTH);
        return wall_band::DrawChildren(*this, graphics, floor, walls, layerMask, withWallChildren, selectedOnly,
                                       !this->m_viewContext.Moving, zoom);
    }
    bool WriteChildrenSvg(CSVGWriter& svg, LayerMask layerMask, bool withWallChildren, bool selectedOnly,
                          double scale) override
    {
        return wall_band::WriteChildrenSvg(*this, svg, layerMask, withWallChildren, selectedOnly, scale);
    }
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
            lights && !lights->empty())
            this->AppendWallPath(&walls, WALL_PATH_BOTH);
        wall_band::RebuildComposite(*this, std::move(floor), walls, area);
        m_inComposite = false;
    }

    // Set while the composite is repainted: the own cache it builds first
    // does not start another.
    bool m_inComposite = false;
};
