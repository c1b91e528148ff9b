/*
 * Converts lengths between map pixels and a chosen unit in both directions. Each direction first
 * computes its result, then has PixelsPerUnit judge the scale and returns the input unchanged if
 * the scale or the result is unusable.
 */
#include "ui/toolbars/MapUnits.h"

#include <cmath>

namespace {

constexpr double kInchesPerCm = 0.3937007874015748;

// Pixels per unit, 0 for pixels and the units not known.
double PixelsPerUnit(int unit, const CMapScale& scale)
{
    switch (unit) {
    case MAP_UNIT_IN: return scale.Resolution;
    case MAP_UNIT_CM: return scale.Resolution * kInchesPerCm;
    case MAP_UNIT_MM: return scale.Resolution * kInchesPerCm / 10.0;
    // World units before the scale is known give 0.0 / 0.0, no number, which the callers' isfinite
    // test catches.
    case MAP_UNIT_WORLD: return scale.MapUnit / scale.WorldUnitValue;
    default: return 0.0;
    }
}

}  // namespace

double MapUnitToPixels(int unit, double value, const CMapScale& scale)
{
    double pixels = value;
    switch (unit) {
    case MAP_UNIT_IN: pixels = value * scale.Resolution; break;
    case MAP_UNIT_CM: pixels = value * scale.Resolution * kInchesPerCm; break;
    case MAP_UNIT_MM: pixels = (value / 10.0) * kInchesPerCm * scale.Resolution; break;
    // With MapUnit 50 and WorldUnitValue 10, 20 world units become 20 * 50 / 10 = 100 pixels.
    case MAP_UNIT_WORLD: pixels = value * scale.MapUnit / scale.WorldUnitValue; break;
    default: return value;
    }
    const double perUnit = PixelsPerUnit(unit, scale);
    // Tested after the arithmetic, since floating-point division by zero yields infinity or NaN
    // instead of stopping.
    if (!std::isfinite(perUnit) || perUnit == 0.0 || !std::isfinite(pixels))
        return value;
    return pixels;
}

double PixelsToMapUnit(int unit, double pixels, const CMapScale& scale)
{
    double value = pixels;
    switch (unit) {
    case MAP_UNIT_IN: value = pixels / scale.Resolution; break;
    case MAP_UNIT_CM: value = pixels / scale.Resolution / kInchesPerCm; break;
    case MAP_UNIT_MM: value = pixels / scale.Resolution / kInchesPerCm * 10.0; break;
    case MAP_UNIT_WORLD: value = pixels * scale.WorldUnitValue / scale.MapUnit; break;
    default: return pixels;
    }
    const double perUnit = PixelsPerUnit(unit, scale);
    // The same test as in MapUnitToPixels, so a bad scale leaves values alone both ways.
    if (!std::isfinite(perUnit) || perUnit == 0.0 || !std::isfinite(value))
        return pixels;
    return value;
}
