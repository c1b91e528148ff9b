// What the walled dungeon areas (closed areas, corridors) share on top of
// their item class: the wall band's two boundaries, derived from the item
// path and the base path with the area's wall record and kept until the
// geometry changes, and the test of a point against the band, which a
// landmass asks when it looks for the host of an opening.
#pragma once

#include "render/gdiplus/GdiPlus.h"
#include "render/Utilities.h"
#include "items/base/Item.h"
#include "items/base/ViewContext.h"
#include "items/wall/WallProperties.h"
#include "records/MapArchive.h"

#include <array>
#include <memory>
#include <vector>

// The three cached wall paths of a walled area: 0 the band's boundaries on
// the floor side, 1 those on the far side, 2 both (floor side first), one
// figure per outline figure.
enum WallPathIndex : int { WALL_PATH_FLOOR_SIDE = 0, WALL_PATH_FAR_SIDE = 1, WALL_PATH_BOTH = 2 };

namespace wall_band {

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

// What stops the light of a walled area's light sources: the area's wall
// boundaries, its openings' gaps (which let light through), leaves (which
// block it) and leaf cuts (which stay dark), and the area's feature and
// wall children that block light. A missing path or list holds nothing.
struct LightObstacles {
    const Gdiplus::GraphicsPath* walls = nullptr;
    const Gdiplus::GraphicsPath* gaps = nullptr;
    const Gdiplus::GraphicsPath* leaves = nullptr;
    const Gdiplus::GraphicsPath* leafCuts = nullptr;
    const std::vector<CItem*>* features = nullptr;
    const std::vector<CItem*>* wallChildren = nullptr;
};
// Draws each shown light source (with selectedOnly, each selected one) at
// zoom clipped to what it lights: the area seen from its light position
// among the obstacles, within its bounds united with the area's bounds
// (and those of every blocker it meets), less the leaf cuts. A blocker
// that holds the light's centre does not block it. With shadows clear
// (while dragging) the lights are drawn unclipped. Returns whether any
// light was drawn.
bool DrawLitLights(Gdiplus::Graphics* graphics, const std::vector<CItem*>& lights, const LightObstacles& obstacles,
                   const Gdiplus::RectF& areaBounds, bool selectedOnly, bool shadows, double zoom);

// Appends wall path index of the outline (the item path, with the base
// path's columns) to out, as TWalledArea::AppendWallPath describes it.
void BuildWallPath(CItem& item, const Gdiplus::GraphicsPath* itemPath, const Gdiplus::GraphicsPath* basePath,
                   const CWallProperties& wall, int index, Gdiplus::GraphicsPath& out);

}  // namespace wall_band

template <class Base>
class TWalledArea : public Base {
public:
    TWalledArea() { ClearWallPaths(); }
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
        wall_band::BuildWallPath(*this, this->GetPath(), this->GetBasePath(), this->m_properties.GetWalls(), index,
                                 *m_wallPaths[index]);
    }

    std::array<std::unique_ptr<Gdiplus::GraphicsPath>, 3> m_wallPaths;
};
