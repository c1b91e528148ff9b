#include "items/light/LightSourceProperties.h"

#include "records/MapArchive.h"
#include "records/StyleRecord.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr uint32_t kRgb = 0x00FFFFFFu;

// A value within [low, high]; one that is not finite the fallback.
double Within(double value, double low, double high, double fallback)
{
    return std::isfinite(value) ? std::clamp(value, low, high) : fallback;
}

}  // namespace

CLightSourceProperties::CLightSourceProperties()
{
    SetItemType(ItemType::LightSource);
    LoadDefaults(*CStyleRecord::Factory());
}

CLightSourceProperties& CLightSourceProperties::operator=(const CLightSourceProperties& other)
{
    if (this == &other)
        return *this;
    const bool blocking = m_lightBlocking;
    CItemProperties::operator=(other);
    m_lightBlocking = blocking;
    if (other.IsValid(kColor))
        m_color = other.m_color;
    if (other.IsValid(kIntensity))
        m_intensity = other.m_intensity;
    if (other.IsValid(kRadius))
        m_radius = other.m_radius;
    if (other.IsValid(kBeamWidth))
        m_beamWidth = other.m_beamWidth;
    if (other.IsValid(kRotation))
        m_rotation = other.m_rotation;
    if (other.IsValid(kAngle))
        m_angle = other.m_angle;
    return *this;
}

CItemProperties* CLightSourceProperties::Clone() const
{
    return CloneByAssignment(*this);
}

void CLightSourceProperties::Assign(const CItemProperties& source)
{
    AssignSameClass(*this, source);
}

bool CLightSourceProperties::LightsLike(const CLightSourceProperties& other) const
{
    return (m_color & kRgb) == (other.m_color & kRgb) && m_intensity == other.m_intensity &&
           m_radius == other.m_radius && m_beamWidth == other.m_beamWidth && m_rotation == other.m_rotation &&
           m_angle == other.m_angle;
}

bool CLightSourceProperties::operator==(const CLightSourceProperties& other) const
{
    return m_name == other.m_name && LightsLike(other);
}

bool CLightSourceProperties::DiffersOnlyInName(const CItemProperties& incoming) const
{
    const auto* light = dynamic_cast<const CLightSourceProperties*>(&incoming);
    if (!light)
        return false;
    const CLightSourceProperties copy(*light);
    return HasOtherName(copy) && LightsLike(copy);
}

CLightSourceProperties& CLightSourceProperties::MergeWith(const CLightSourceProperties& other)
{
    KeepValidIf(kColor, (m_color & kRgb) == (other.m_color & kRgb));
    KeepValidIf(kIntensity, m_intensity == other.m_intensity);
    KeepValidIf(kRadius, m_radius == other.m_radius);
    KeepValidIf(kBeamWidth, m_beamWidth == other.m_beamWidth);
    KeepValidIf(kRotation, m_rotation == other.m_rotation);
    KeepValidIf(kAngle, m_angle == other.m_angle);
    CItemProperties::MergeWith(other);
    return *this;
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

void CLightSourceProperties::Serialize(CMapArchive& archive)
{
    archive.BeginPropertiesElement(ItemType::LightSource);
    CItemProperties::Serialize(archive);
    if (archive.IsStoring() || IsFormatAtLeast(GetFormatMajor(), GetFormatMinor(), kFullRecordSince)) {
        archive.ExchangeUInt(PropertyKey::Color, m_color);
        archive.ExchangeInt(PropertyKey::Opacity, m_intensity);
        archive.ExchangeDouble(PropertyKey::Size, m_radius);
        archive.ExchangeInt(PropertyKey::Size, m_beamWidth);
        archive.ExchangeDouble(PropertyKey::Rotation, m_rotation);
        archive.ExchangeDouble(PropertyKey::Angle, m_angle);
    }
    archive.EndElement();
}

double CLightSourceProperties::ReduceDegrees(double degrees)
{
    if (!std::isfinite(degrees))
        return 0.0;
    double a = std::fmod(degrees, 360.0);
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
