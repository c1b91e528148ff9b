#include "map/BaseProjection.h"

#include "support/TestSupport.h"
#include "render/PathTestUtil.h"

#include <cmath>
#include <memory>
#include <vector>

using Gdiplus::BYTE;
using Gdiplus::PointF;

namespace {

using namespace pathtest;

// A plate carree on a 360 x 180 map whose coordinate adjustment drops the
// points that lie off the globe, keeping its coordinate lists in step
// through the removed indices.
class PlateCarree : public CBaseProjection {
public:
    void SetBounds(int, int, int, int) override {}
    PointF Project(double latitude, double longitude) const override
    {
        return PointF(static_cast<float>(longitude + 180), static_cast<float>(90 - latitude));
    }
    void Unproject(const PointF& point, double& latitude, double& longitude) const override
    {
        latitude = 90 - point.Y;
        longitude = point.X - 180;
    }
    void AdjustCoordinates(std::vector<double>& latitudes, std::vector<double>& longitudes,
                           std::vector<PointF>& points, std::vector<BYTE>& types, int) const override
    {
        for (int i = static_cast<int>(points.size()) - 1; i >= 0; --i) {
            if (i >= static_cast<int>(points.size()) || std::fabs(latitudes[i]) <= 90)
                continue;
            const std::vector<int> removed = DeletePointFromLists(points, types, i);
            for (auto k = removed.rbegin(); k != removed.rend(); ++k) {
                latitudes.erase(latitudes.begin() + *k);
                longitudes.erase(longitudes.begin() + *k);
            }
        }
    }
    void HandleDatelineCrossing(std::vector<double>&, std::vector<double>&, std::vector<PointF>&,
                                std::vector<BYTE>&, int) const override
    {
    }
};

TEST(BaseProjection, ProjectionsEditTheirListsWithTheInheritedHelpers)
{
    const std::unique_ptr<CBaseProjection> projection = std::make_unique<PlateCarree>();
    // A line point and the anchor between two curves lie off the globe.
    std::vector<PointF> points = {{10, 10},  {50, 200},  {90, 10},  {100, 20}, {110, 20},
                                  {120, 200}, {130, 20}, {140, 20}, {150, 10}};
    std::vector<BYTE> types = {S, L, L, B, B, B, B, B, B};
    std::vector<double> latitudes, longitudes;
    for (const PointF& p : points) {
        latitudes.push_back(0);
        longitudes.push_back(0);
        projection->Unproject(p, latitudes.back(), longitudes.back());
    }
    projection->AdjustCoordinates(latitudes, longitudes, points, types, 0);
    // The line point went alone, the anchor with its two handles; the two
    // curves became one.
    EXPECT_EQ(points, (std::vector<PointF>{{10, 10}, {90, 10}, {100, 20}, {140, 20}, {150, 10}}));
    EXPECT_EQ(types, (std::vector<BYTE>{S, L, B, B, B}));
    ASSERT_EQ(latitudes.size(), points.size());
    for (size_t i = 0; i < points.size(); ++i)
        EXPECT_EQ(projection->Project(latitudes[i], longitudes[i]), points[i]) << i;
}

}  // namespace
