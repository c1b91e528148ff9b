/*
 * Turns latitude and longitude into map pixels and back. SetBounds has FitWindow work out the
 * scale and offsets that Project and Unproject then read, so it has to run before them and again
 * when the bounds change. Both directions work in radians relative to the central meridian; the
 * scale, margins and offsets are applied last in Project and taken off first in Unproject.
 */
#include "map/WinkelTripelProjection.h"

#include <algorithm>
#include <cmath>

CWinkelTripelProjection::CWinkelTripelProjection(int mapWidth, int mapHeight, float horizontalMargin,
                                                 float verticalMargin, float centralMeridian, float standardCosine)
    : m_horizontalMargin(horizontalMargin),
      m_verticalMargin(verticalMargin),
      m_centralMeridian(centralMeridian),
      m_standardCosine(standardCosine),
      m_width(static_cast<int>(mapWidth - 2 * horizontalMargin)),
      m_height(static_cast<int>(mapHeight - 2 * verticalMargin))
{
}

void CWinkelTripelProjection::SetBounds(int latMin, int latMax, int lonMin, int lonMax)
{
    m_latMin = latMin;
    m_latMax = latMax;
    m_lonMin = lonMin;
    m_lonMax = lonMax;
    // The offsets are filled in directly, but the scale comes as a double and m_scale is a float,
    // hence the callback.
    FitWindow(latMin, latMax, lonMin, lonMax, m_width, m_height, float(m_horizontalMargin), float(m_verticalMargin),
              [this](double scale) { m_scale = static_cast<float>(scale); }, m_horizontalOffset, m_verticalOffset);
}

Gdiplus::PointF CWinkelTripelProjection::Project(double latitude, double longitude) const
{
    const float phi = static_cast<float>(latitude * projection::kRadiansPerDegree);
    const float lambda = static_cast<float>(longitude * projection::kRadiansPerDegree) - m_centralMeridian;
    const float cosPhi = std::cos(phi);
    const float cosHalf = std::cos(lambda * 0.5f);
    // This is the squared sine of alpha, so root below is sin(alpha).
    const float c = 1 - cosPhi * cosPhi * cosHalf * cosHalf;
    const float alpha = std::acos(std::clamp(cosPhi * cosHalf, -1.0f, 1.0f));
    float x = 0, y = 0;
    // At the centre alpha and root are both 0; skipping the division leaves x and y at 0, their
    // true values there. On the equator, 90 degrees from the central meridian, alpha is 0.7854 and
    // x is 0.5 * (1.5708 + 1.3834) = 1.4771.
    if (alpha != 0 && c > 0) {
        const float root = std::sqrt(c);
        y = 0.5f * (alpha * std::sin(phi) / root + phi);
        x = 0.5f * (2 * alpha * cosPhi * std::sin(lambda * 0.5f) / root + lambda * m_standardCosine);
    }
    return Gdiplus::PointF(static_cast<float>(m_scale * x + m_horizontalMargin + m_horizontalOffset),
                           static_cast<float>(m_scale * y + m_verticalMargin + m_verticalOffset));
}

void CWinkelTripelProjection::Unproject(const Gdiplus::PointF& point, double& latitude, double& longitude) const
{
    // On each early return the caller's latitude and longitude keep the values they came with.
    if (!(m_scale != 0) || !std::isfinite(m_scale))
        return;
    const float k = m_standardCosine;
    const float X = static_cast<float>((point.X - m_horizontalMargin - m_horizontalOffset) / m_scale);
    const float Y = static_cast<float>((point.Y - m_verticalMargin - m_verticalOffset) / m_scale);
    if (!std::isfinite(X) || !std::isfinite(Y))
        return;
    float phi = Y;
    // The starting guess is exact on the equator: X = 1.4771 and Y = 0 give 2.9542 / 1.88069 =
    // 1.5708, or 90 degrees.
    float lambda = 2 * X / (k + std::cos(Y));
    for (int step = 0; step < 4; ++step) {
        const float s = std::sin(phi), c = std::cos(phi);
        const float sh = std::sin(lambda * 0.5f), ch = std::cos(lambda * 0.5f);
        const float alpha = std::acos(std::clamp(c * ch, -1.0f, 1.0f));
        const float cc = 1 - c * c * ch * ch;
        float fx, fy, dxl, dyl, dxp, dyp;
        if (alpha != 0 && cc > 0) {
            const float r = 1 / cc;
            const float m = 1 / std::sqrt(cc);
            const float v = alpha * r * m;
            const float s2phi = 2 * s * c;
            const float slambda = 2 * sh * ch;
            // fx and fy are how far the current guess projects from the wanted point; the four
            // values after them are the derivatives of x and y by lambda and phi.
            fx = c * alpha * sh * m + 0.5f * lambda * k - X;
            fy = 0.5f * alpha * s * m + 0.5f * phi - Y;
            dxl = 0.5f * (k + c * v * ch * s * s + c * c * sh * sh * r);
            dyl = 0.125f * (s2phi * sh * r - slambda * c * s * v * c);
            dxp = 0.25f * slambda * s2phi * r - s * v * sh;
            dyp = 0.5f * (s * s * ch * r + v * sh * sh * c + 1);
        } else {
            // At the centre alpha / sqrt(C) tends to 1 and the Jacobian to
            // its diagonal.
            fx = c * sh + 0.5f * lambda * k - X;
            fy = 0.5f * s + 0.5f * phi - Y;
            dxl = 0.5f * (1 + k);
            dyl = 0;
            dxp = 0;
            dyp = 1;
        }
        // Solves the two linear equations of the step by Cramer's rule, d being the inverse
        // determinant. Both corrections come from the same phi and lambda, so neither may be
        // applied before both are known.
        const float d = 1 / (dxp * dyl - dxl * dyp);
        const float dPhi = (dyl * fx - dxl * fy) * d;
        const float dLambda = (fy * dxp - dyp * fx) * d;
        phi -= dPhi;
        lambda -= dLambda;
    }
    if (!std::isfinite(phi) || !std::isfinite(lambda))
        return;
    latitude = phi * projection::kDegreesPerRadian;
    // The sum is not wrapped: a central meridian of 170 degrees and a lambda of 20 give 190.
    longitude = (m_centralMeridian + lambda) * projection::kDegreesPerRadian;
}
