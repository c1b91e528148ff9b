// Carrying an item to another map projection, and re-theming it.
//
// Reprojection takes the item path and then the base path through geographic
// coordinates: every point is unprojected by the source projection, the
// source mends the lists where the outline crosses the dateline, the target
// mends them for its own shape (poles, segments that will bend), and every
// point is projected by the target. Both paths change together or not at
// all.
#include "items/base/Item.h"

#include "records/ItemProperties.h"
#include "library/MapTheme.h"
#include "map/BaseProjection.h"

#include <cmath>

using Gdiplus::BYTE;
using Gdiplus::GraphicsPath;
using Gdiplus::PointF;

namespace {

// How far (degrees) a position may lie beyond the target's range, by the
// rounding of the projections, before its move onto the edge counts.
constexpr double kEdgeSlack = 1e-3;

// The latitude and longitude of every point by the projection's Unproject,
// each preset to 0 (a point outside the projection's domain keeps 0).
void Unproject(const CBaseProjection& projection, const std::vector<PointF>& points, std::vector<double>& latitudes,
               std::vector<double>& longitudes)
{
    latitudes.assign(points.size(), 0.0);
    longitudes.assign(points.size(), 0.0);
    for (size_t i = 0; i < points.size(); ++i)
        projection.Unproject(points[i], latitudes[i], longitudes[i]);
}

// The path carried from one projection to the other; null when it yields no
// usable path (no points, lists out of step or a malformed type sequence).
// Each position is brought into the range the target places on the map
// before it is projected; a point that still comes out at no finite place
// keeps its place, and a point that lay beyond that range (off the globe,
// past a pole) is set on its edge: both are counted in kept.
std::unique_ptr<GraphicsPath> Carry(const GraphicsPath* path, const CBaseProjection& from, const CBaseProjection& to,
                                    int flag, int& kept)
{
    if (!path)
        return nullptr;
    std::vector<PointF> points = path->GetPoints();
    std::vector<BYTE> types = path->GetTypes();
    std::vector<double> latitudes, longitudes;
    Unproject(from, points, latitudes, longitudes);
    from.HandleDatelineCrossing(latitudes, longitudes, points, types, flag);
    Unproject(from, points, latitudes, longitudes);
    to.AdjustCoordinates(latitudes, longitudes, points, types, flag);
    // Only the changes to points and types carry forward.
    Unproject(from, points, latitudes, longitudes);
    if (points.empty() || points.size() != types.size())
        return nullptr;
    int unplaced = 0;
    for (size_t i = 0; i < points.size(); ++i) {
        const double latitude = latitudes[i], longitude = longitudes[i];
        to.ClampCoordinates(latitudes[i], longitudes[i]);
        const bool edged = !(std::fabs(latitudes[i] - latitude) <= kEdgeSlack &&
                             std::fabs(longitudes[i] - longitude) <= kEdgeSlack);
        const PointF carried = to.Project(latitudes[i], longitudes[i]);
        if (std::isfinite(carried.X) && std::isfinite(carried.Y)) {
            points[i] = carried;
            unplaced += edged ? 1 : 0;
        } else if (std::isfinite(points[i].X) && std::isfinite(points[i].Y))
            ++unplaced;
        else
            return nullptr;
    }
    auto carried = std::make_unique<GraphicsPath>(points.data(), types.data(), static_cast<int>(points.size()),
                                                  Gdiplus::FillModeAlternate);
    if (carried->GetLastStatus() != Gdiplus::Ok || carried->GetPointCount() == 0)
        return nullptr;
    kept += unplaced;
    return carried;
}

}  // namespace

int CItem::Reproject(CBaseProjection& from, CBaseProjection& to)
{
    GraphicsPath* path = GetPath();
    GraphicsPath* base = GetBasePath();
    // The drawn path's points count: the base path's follow them.
    int kept = 0, keptOfBase = 0;
    const std::unique_ptr<GraphicsPath> newPath = Carry(path, from, to, 0, kept);
    const std::unique_ptr<GraphicsPath> newBase = Carry(base, from, to, 1, keptOfBase);
    if (newPath && newBase) {
        path->Reset();
        path->AddPath(newPath.get(), false);
        base->Reset();
        base->AddPath(newBase.get(), false);
    } else {
        kept = path ? path->GetPointCount() : 0;
    }
    InvalidateGeometry();
    RebuildSelectionBox();
    return kept;
}

void CItem::ApplyTheme(CMapTheme& theme)
{
    const CItemProperties* properties = GetProperties();
    if (!properties)
        return;
    const wxString name = properties->GetName().GetName();
    const CItemProperties* themed = theme.GetProperties(static_cast<ItemType>(m_type));
    if (!themed)
        return;
    ApplyProperties(themed);
    // The theme changes everything but the name.
    SetName(name.ToStdWstring());
}
