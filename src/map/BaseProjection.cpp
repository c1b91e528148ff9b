/*
 * Holds coordinate helpers for the projections: one limits a position to the globe's range, the
 * other drops outline points near given poles while keeping four parallel lists in step.
 */
#include "map/BaseProjection.h"

#include <algorithm>

void CBaseProjection::ClampCoordinates(double& latitude, double& longitude) const
{
    latitude = std::clamp(latitude, -90.0, 90.0);
    longitude = std::clamp(longitude, -180.0, 180.0);
}

void CBaseProjection::RemovePolePoints(std::vector<double>& latitudes, std::vector<double>& longitudes,
                                       std::vector<Gdiplus::PointF>& points, std::vector<Gdiplus::BYTE>& types,
                                       std::initializer_list<double> poles)
{
    if (latitudes.size() != points.size() || longitudes.size() != points.size() || types.size() != points.size())
        return;
    for (int i = 0; i < static_cast<int>(latitudes.size()); ++i) {
        const double v = latitudes[i];
        if (std::none_of(poles.begin(), poles.end(), [v](double pole) { return IsNearDouble(v, pole, 0.4); }))
            continue;
        const std::vector<int> removed = DeletePointFromLists(points, types, i);
        // Erases from the back, since each erase shifts what follows: taking 3 and then 4 would
        // remove the old 3 and 5.
        for (auto k = removed.rbegin(); k != removed.rend(); ++k) {
            latitudes.erase(latitudes.begin() + *k);
            longitudes.erase(longitudes.begin() + *k);
        }
        // Entries have moved down, so the loop steps back: at 5 with 2 removed it goes on at 4.
        // The floor of -1 restarts it at 0.
        i = std::max(-1, i - static_cast<int>(removed.size()));
    }
}
