/*
 * Fills a light's record from the style record and turns its stored values into ones fit for
 * drawing. Stored values may lie outside their ranges: integers are clamped, the radius and angle
 * are clamped or, when not finite, replaced by a fallback, and the rotation wraps round. The Drawn
 * values are worked out on each call and not written back. The wheel steps do write, through the
 * setters, and return false when the value stays as it was.
 */
#include "items/light/LightSourceProperties.h"

#include "records/FieldArchive.h"
#include "records/StyleRecord.h"

#include <algorithm>
#include <cmath>

namespace {

// A value within [low, high]; one that is not finite the fallback.
double Within(double value, double low, double high, double fallback)
{
    return std::isfinite(value) ? std::clamp(value, low, high) : fallback;
}

}  // namespace

CLightSourceProperties::CLightSourceProperties()
{
    LoadDefaults(*CStyleRecord::Factory());
}

void CLightSourceProperties::LoadDefaults(const CStyleRecord& style)
{
    const CStyleRecord::LightSourceBlock& block = style.LightSource;
    m_name.Set(block.Name);
    m_color = block.Color;
    m_intensity = block.Opacity;
    m_radius = double(block.Size);
    m_beamWidth = block.SecondSize;
    m_rotation = block.Rotation;
    m_angle = block.Angle;
}

double CLightSourceProperties::ReduceDegrees(double degrees)
{
    if (!std::isfinite(degrees))
        return 0.0;
    double a = std::fmod(degrees, 360.0);
    // fmod keeps the sign of the dividend: -390 leaves -30, and one added turn makes it 330.
    if (a < 0)
        a += 360.0;
    // fmod of a tiny negative value gives 360 after the correction.
    return a >= 360.0 ? 0.0 : a;
}

int CLightSourceProperties::DrawnIntensity() const
{
    return std::clamp(m_intensity, kMinIntensity, kMaxIntensity);
}

double CLightSourceProperties::DrawnRadius() const
{
    return Within(m_radius, kMinRadius, kMaxRadius, 250.0);
}

int CLightSourceProperties::DrawnBeamWidth() const
{
    return std::clamp(m_beamWidth, kMinBeamWidth, kMaxBeamWidth);
}

double CLightSourceProperties::DrawnAngle() const
{
    return Within(m_angle, kMinAngle, kMaxAngle, kMaxAngle);
}

double CLightSourceProperties::DrawnRotation() const
{
    return ReduceDegrees(m_rotation);
}

bool CLightSourceProperties::StepSizeByWheel(bool up)
{
    const double old = m_radius;
    // Steps up and down do not cancel, as each is relative to the current radius: 250 goes up to
    // 262.5, then down to 249.375.
    const double radius = std::clamp(old + (up ? 1.0 : -1.0) * 0.05 * old, kMinRadius, kMaxRadius);
    if (radius == old)
        return false;
    SetRadius(radius);
    return true;
}

bool CLightSourceProperties::TurnByWheel(double degrees)
{
    const double old = m_rotation;
    double angle = old + degrees;
    while (angle < 0)
        angle += 360;
    while (angle >= 360)
        angle -= 360;
    if (angle == old)
        return false;
    SetRotation(angle);
    return true;
}

template void CLightSourceProperties::TItemPropertiesOf::Serialize(CMapArchive&);
