/*
 * Projects with two tables of cubics, one row per 5 degrees of latitude: one gives the relative
 * length of a parallel, the other its distance from the equator. Project picks the row and
 * evaluates both cubics. Unproject searches the distance table for the row, solves its cubic for
 * the latitude and divides by the length to get the longitude. Both directions share the scale and
 * offsets that SetBounds obtains from FitWindow, and the tables cover one hemisphere, with the
 * sign handled apart.
 */
#include "map/RobisonProjection.h"

#include <cmath>

namespace {

// One row of the tables: the cubic c0 + c1 z + c2 z^2 + c3 z^3 over the
// degrees z into the row's 5-degree band.
struct Row {
    // c0 is the table value at the start of the band, which lets Unproject search the distance
    // rows by c0 alone.
    float c0, c1, c2, c3;
};

// Relative length of the parallels, at 0, 5, ..., 90 degrees.
constexpr Row kLength[19] = {
    {1.0f, 2.2199e-17f, -7.15515e-05f, 3.1103e-06f},
    {0.9986f, -0.000482243f, -2.4897e-05f, -1.3309e-06f},
    {0.9954f, -0.00083103f, -4.48605e-05f, -9.86701e-07f},
    {0.99f, -0.00135364f, -5.9661e-05f, 3.6777e-06f},
    {0.9822f, -0.00167442f, -4.49547e-06f, -5.72411e-06f},
    {0.973f, -0.00214868f, -9.03571e-05f, 1.8736e-08f},
    {0.96f, -0.00305085f, -9.00761e-05f, 1.64917e-06f},
    {0.9427f, -0.00382792f, -6.53386e-05f, -2.6154e-06f},
    {0.9216f, -0.00467746f, -0.00010457f, 4.81243e-06f},
    {0.8962f, -0.00536223f, -3.23831e-05f, -5.43432e-06f},
    {0.8679f, -0.00609363f, -0.000113898f, 3.32484e-06f},
    {0.835f, -0.00698325f, -6.40253e-05f, 9.34959e-07f},
    {0.7986f, -0.00755338f, -5.00009e-05f, 9.35324e-07f},
    {0.7597f, -0.00798324f, -3.5971e-05f, -2.27626e-06f},
    {0.7186f, -0.00851367f, -7.01149e-05f, -8.6303e-06f},
    {0.6732f, -0.00986209f, -0.000199569f, 1.91974e-05f},
    {0.6213f, -0.010418f, 8.83923e-05f, 6.24051e-06f},
    {0.5722f, -0.00906601f, 0.000182f, 6.24051e-06f},
    {0.5322f, -0.00677797f, 0.000275608f, 6.24051e-06f},
};

// Relative distance of the parallels from the equator.
constexpr Row kDistance[19] = {
    {-5.20417e-18f, 0.0124f, 1.21431e-18f, -8.45284e-11f},
    {0.062f, 0.0124f, -1.26793e-09f, 4.22642e-10f},
    {0.124f, 0.0124f, 5.07171e-09f, -1.60604e-09f},
    {0.186f, 0.0123999f, -1.90189e-08f, 6.00152e-09f},
    {0.248f, 0.0124002f, 7.10039e-08f, -2.24e-08f},
    {0.31f, 0.0123992f, -2.64997e-07f, 8.35986e-08f},
    {0.372f, 0.0124029f, 9.88983e-07f, -3.11994e-07f},
    {0.434f, 0.0123893f, -3.69093e-06f, -4.35621e-07f},
    {0.4958f, 0.0123198f, -1.02252e-05f, -3.45523e-07f},
    {0.5571f, 0.0121916f, -1.54081e-05f, -5.82288e-07f},
    {0.6176f, 0.0119938f, -2.41424e-05f, -5.25327e-07f},
    {0.6769f, 0.011713f, -3.20223e-05f, -5.16405e-07f},
    {0.7346f, 0.0113541f, -3.97684e-05f, -6.09052e-07f},
    {0.7903f, 0.0109107f, -4.89042e-05f, -1.04739e-06f},
    {0.8435f, 0.0103431f, -6.4615e-05f, -1.40374e-09f},
    {0.8936f, 0.00969686f, -6.4636e-05f, -8.547e-06f},
    {0.9394f, 0.00840947f, -0.000192841f, -4.2106e-06f},
    {0.9761f, 0.00616527f, -0.000256f, -4.2106e-06f},
    {1.0f, 0.00328947f, -0.000319159f, -4.2106e-06f},
};

// Project multiplies by these two factors and Unproject divides by them, so a change here reaches
// both directions.
constexpr double kLengthFactor = 0.8487;
constexpr double kHeightFactor = 1.3523;
// Rows per radian (one per 5 degrees) and the width of a row in radians.
constexpr double kRowsPerRadian = 11.459155902616464;
constexpr double kRowWidth = 0.08726646259971647;

double Value(const Row& row, double z)
{
    // Horner's scheme, widened to double from the first product on, so the float coefficients add
    // no further rounding.
    return ((double(row.c3) * z + row.c2) * z + row.c1) * z + row.c0;
}

}  // namespace

CRobisonProjection::CRobisonProjection(int mapWidth, int mapHeight, int horizontalMargin, int verticalMargin)
    : m_width(mapWidth - 2 * horizontalMargin),
      m_height(mapHeight - 2 * verticalMargin),
      m_horizontalMargin(horizontalMargin),
      m_verticalMargin(verticalMargin)
{
}

void CRobisonProjection::SetBounds(int latMin, int latMax, int lonMin, int lonMax)
{
    m_latMin = latMin;
    m_latMax = latMax;
    m_lonMin = lonMin;
    m_lonMax = lonMax;
    // FitWindow sets the scale through the lambda, which writes the same m_scale that Project and
    // Unproject read.
    FitWindow(latMin, latMax, lonMin, lonMax, m_width, m_height, float(m_horizontalMargin), float(m_verticalMargin),
              [this](double scale) { m_scale = scale; }, m_horizontalOffset, m_verticalOffset);
}

Gdiplus::PointF CRobisonProjection::Project(double latitude, double longitude) const
{
    const float phi = static_cast<float>(latitude * projection::kRadiansPerDegree);
    const double a = std::fabs(double(phi));
    // Latitude 47 gives 9.4, so row 9 with 2 degrees into the band. From 85 degrees on row 17
    // serves, up to the pole: 5 degrees into it the cubics reach 0.5322 and 1, the start values of
    // row 18. The comparison also sends a NaN to row 17 instead of casting it to int.
    int i = a < 17 * kRowWidth ? static_cast<int>(std::floor(a * kRowsPerRadian)) : 17;
    if (i < 0)
        i = 0;
    const double d = (a - i * kRowWidth) * projection::kDegreesPerRadian;
    // For a fixed latitude x is linear in longitude, so Unproject can recover the longitude with
    // one division once it knows the latitude.
    const double x = double(static_cast<float>(longitude * projection::kRadiansPerDegree)) * Value(kLength[i], d) * kLengthFactor *
                     m_scale;
    // The table holds distances for positive latitudes only; the southern and northern halves
    // mirror each other, hence the sign change after it.
    double y = Value(kDistance[i], d) * kHeightFactor * m_scale;
    if (phi < 0)
        y = -y;
    return Gdiplus::PointF(static_cast<float>(x + m_horizontalMargin + m_horizontalOffset),
                           static_cast<float>(y + m_verticalMargin + m_verticalOffset));
}

void CRobisonProjection::Unproject(const Gdiplus::PointF& point, double& latitude, double& longitude) const
{
    // As with the other early returns here, the caller's coordinates stay untouched.
    if (!(m_scale != 0) || !std::isfinite(m_scale))
        return;
    const float xs = static_cast<float>((point.X - m_horizontalMargin - m_horizontalOffset) / m_scale);
    const float ys = static_cast<float>((point.Y - m_verticalMargin - m_verticalOffset) / m_scale);
    // t is the relative distance from the equator, comparable with the distance table; f is the
    // longitude in radians times the length of its parallel.
    const double t = std::fabs(ys / kHeightFactor);
    const double f = xs / kLengthFactor;
    if (!std::isfinite(t) || !std::isfinite(f))
        return;
    if (t >= 1) {
        // A little beyond the pole line still counts as the pole.
        if (t > 1.000001)
            return;
        latitude = ys < 0 ? -90 : 90;
        longitude = f / kLength[18].c0 * projection::kDegreesPerRadian;
        return;
    }
    // Distances grow almost evenly, so 18 * t lands on or near the right row and the loops correct
    // it. For t = 0.6 the guess is 10, but row 10 starts at 0.6176, so i drops to 9, which starts
    // at 0.5571.
    int i = static_cast<int>(18 * t);
    while (i > 0 && t < kDistance[i].c0)
        --i;
    // Stopping at 17 keeps i + 1 inside the table, here and in the starting value below.
    while (i < 17 && t >= kDistance[i + 1].c0)
        ++i;
    const Row& row = kDistance[i];
    // Linear interpolation within the band gives Newton its start: for t = 0.6 it is 5 * 0.0429 /
    // 0.0605, about 3.55 degrees, and the steps settle near 3.54, a latitude of about 48.54.
    double z = 5 * (t - row.c0) / (double(kDistance[i + 1].c0) - row.c0);
    // Newton on the row's cubic; it settles in a few steps.
    for (int step = 0; step < 64; ++step) {
        const double c0 = static_cast<float>(row.c0 - t);
        const double delta = (((double(row.c3) * z + row.c2) * z + row.c1) * z + c0) /
                             ((3.0 * row.c3 * z + 2.0 * row.c2) * z + row.c1);
        z -= delta;
        // Written with the negation so that a NaN step also ends the loop; the count of 64 bounds
        // it if the steps never become small enough.
        if (!(std::fabs(delta) >= 1e-8))
            break;
    }
    double v = 5 * i + z;
    if (ys < 0)
        v = -v;
    latitude = v;
    // The length is evaluated with z, the unsigned offset into the band, not with the signed
    // latitude, just as Project evaluates it.
    longitude = f / Value(kLength[i], z) * projection::kDegreesPerRadian;
}
