// The properties record of a light source: its colour (only red, green and
// blue are drawn), its strength at the centre in percent (the centre's
// alpha is Intensity x 255 / 100), how far it reaches (Radius, map units),
// and for a beam the direction of its middle (Rotation, degrees clockwise on
// screen from the x axis), its angular width (Angle; 360 or more than 359
// is a point light shining all round) and the share of that width drawn at
// full strength (BeamWidth, percent; the rest fades out at both sides).
//
// It follows the conventions of the properties base (ItemProperties.h),
// walked from its field table (ItemPropertiesOf.h). The own bits: Color
// 0x4, Intensity 0x8, Radius 0x10, Rotation 0x20, Angle 0x40, BeamWidth
// 0x80. The masked assignment never copies LightBlocking,
// which has no effect on a light. The record enforces no ranges; what is
// drawn, hit and resized goes through the Drawn* values, which keep what a
// file or a preset may hold within the ranges the panel allows.
#pragma once

#include "records/ItemPropertiesOf.h"

#include <cstdint>
#include <tuple>

class CStyleRecord;

// A light's equality and rename test leave out the own mask, and the masked
// assignment keeps the target's LightBlocking; files before format 0.27
// hold the base part alone.
inline constexpr ItemRecordRules kLightSourceRecordRules{.equalityComparesMask = false,
                                                         .renameComparesMask = false,
                                                         .keepsOwnLightBlocking = true,
                                                         .fullRecordSince = 27};

class CLightSourceProperties : public TItemPropertiesOf<CLightSourceProperties, kLightSourceRecordRules> {
public:
    static constexpr ItemType kItemType = ItemType::LightSource;
    static constexpr uint64_t kColor = 0x04;
    static constexpr uint64_t kIntensity = 0x08;
    static constexpr uint64_t kRadius = 0x10;
    static constexpr uint64_t kRotation = 0x20;
    static constexpr uint64_t kAngle = 0x40;
    static constexpr uint64_t kBeamWidth = 0x80;
    // The format from which the record holds its values; older files hold
    // the name and LightBlocking only.
    static constexpr int kFullRecordSince = kLightSourceRecordRules.fullRecordSince;
    // The ranges of the values as edited.
    static constexpr int kMinIntensity = 1;
    static constexpr int kMaxIntensity = 100;
    static constexpr double kMinRadius = 10.0;
    static constexpr double kMaxRadius = 4000.0;
    static constexpr int kMinBeamWidth = 1;
    static constexpr int kMaxBeamWidth = 100;
    static constexpr double kMinAngle = 5.0;
    static constexpr double kMaxAngle = 360.0;

    // Item type LightSource with the style record's light source values,
    // all valid.
    CLightSourceProperties();
    CLightSourceProperties(const CLightSourceProperties& other) = default;
    // Masked: the source's whole mask, the name by its mask, each own value
    // under its bit; LightBlocking stays as it was.
    CLightSourceProperties& operator=(const CLightSourceProperties& other)
    {
        AssignFields(other);
        return *this;
    }

    // The light source values of the style record (the radius there a whole
    // number); no mask changes.
    void LoadDefaults(const CStyleRecord& style);

    // "LightSourceProp": the base, then from format 0.27 on Color, Opacity
    // (the intensity), Size (the radius, a double), Size (the beam width, an
    // integer), Rotation and Angle. Equality takes the name (text and mask)
    // and the six values, the colour on red, green and blue only, doubles
    // exactly; the rename test a new, non-empty name over the same light.
    static constexpr auto Fields()
    {
        using R = CLightSourceProperties;
        return std::tuple{
            Field(&R::m_color, kColor, PropertyKey::Color).Rgb(),
            Field(&R::m_intensity, kIntensity, PropertyKey::Opacity),
            Field(&R::m_radius, kRadius, PropertyKey::Size),
            Field(&R::m_beamWidth, kBeamWidth, PropertyKey::Size),
            Field(&R::m_rotation, kRotation, PropertyKey::Rotation),
            Field(&R::m_angle, kAngle, PropertyKey::Angle),
        };
    }

    uint32_t GetColor() const { return m_color; }
    void SetColor(uint32_t argb) { StoreValid(m_color, argb, kColor); }
    int32_t GetIntensity() const { return m_intensity; }
    void SetIntensity(int32_t percent) { StoreValid(m_intensity, percent, kIntensity); }
    double GetRadius() const { return m_radius; }
    void SetRadius(double radius) { StoreValid(m_radius, radius, kRadius); }
    int32_t GetBeamWidth() const { return m_beamWidth; }
    void SetBeamWidth(int32_t percent) { StoreValid(m_beamWidth, percent, kBeamWidth); }
    double GetRotation() const { return m_rotation; }
    void SetRotation(double degrees) { StoreValid(m_rotation, degrees, kRotation); }
    double GetAngle() const { return m_angle; }
    void SetAngle(double degrees) { StoreValid(m_angle, degrees, kAngle); }
    // The wheel steps the radius by a twentieth of itself, within its
    // range, and turns the rotation, kept in [0, 360).
    bool StepSizeByWheel(bool up) override;
    bool TurnByWheel(double degrees) override;

    // The values as they are drawn: each within its range (a value that is
    // not finite the factory's), the rotation reduced into [0, 360).
    int DrawnIntensity() const;
    double DrawnRadius() const;
    int DrawnBeamWidth() const;
    double DrawnAngle() const;
    double DrawnRotation() const;
    // A point light: an angle above 359 degrees.
    bool IsPointLight() const { return DrawnAngle() > 359.0; }
    // The alpha of the centre: trunc(intensity x 255 / 100).
    int CentreAlpha() const { return DrawnIntensity() * 255 / 100; }

    // An angle reduced into [0, 360) (360 becomes 0); one that is not
    // finite becomes 0.
    static double ReduceDegrees(double degrees);

private:
    uint32_t m_color = 0xFFFF9329;
    int32_t m_intensity = 90;
    double m_radius = 250.0;
    int32_t m_beamWidth = 50;
    double m_rotation = 0.0;
    double m_angle = 360.0;
};
