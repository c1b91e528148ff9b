/*
 * Converts lengths and resolutions between pixels and physical units, matches map sizes to paper
 * presets, and fills, compares and stores a map's settings. Sizes are held in pixels and the
 * resolution in pixels per inch; the unit fields only choose how values are shown, and the
 * conversion functions take the unit and resolution as arguments. Serialize both reads and writes,
 * and brings loaded values into range so that later code can divide by the resolution and the map
 * unit.
 */
#include "map/MapSettings.h"

#include "records/MapArchive.h"
#include "records/StyleRecord.h"
#include "render/gdiplus/GdiPlus.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <string>

#include <wx/intl.h>

// The view lays the zoomed map out in int device pixels: at the largest zoom
// a map the bitmap guard lets through stays far inside that range, with room
// for the ruler band, the centring and the scroll position.
static_assert(Gdiplus::Bitmap::kMaxEdge * kMaxViewZoom < INT_MAX / 8);

// Goes by way of inches: 8.5 inches at 300 pixels per inch are 2550 pixels, and 210 mm are 21 cm,
// about 8.268 inches or 2480.3 pixels. The result is not rounded. Any other unit value is taken as
// pixels and returned unchanged.
double ToPixels(double value, int lengthUnit, double resolution)
{
    switch (lengthUnit) {
    case LENGTH_INCHES: return value * resolution;
    case LENGTH_CENTIMETERS: return value * kInchesPerCentimetre * resolution;
    case LENGTH_MILLIMETERS: return value / 10.0 * kInchesPerCentimetre * resolution;
    default: return value;
    }
}

// The inverse of ToPixels. Every unit but pixels divides by the resolution, which must therefore
// not be 0.
double FromPixels(double pixels, int lengthUnit, double resolution)
{
    switch (lengthUnit) {
    case LENGTH_INCHES: return pixels / resolution;
    case LENGTH_CENTIMETERS: return pixels / resolution / kInchesPerCentimetre;
    case LENGTH_MILLIMETERS: return pixels / resolution / kInchesPerCentimetre * 10.0;
    default: return pixels;
    }
}

// A centimetre is shorter than an inch, so the number grows: 118.11 per centimetre, or 11.811 per
// millimetre, is about 300 per inch.
double ToPixelsPerInch(double value, int densityUnit)
{
    switch (densityUnit) {
    case DENSITY_PIXELS_PER_CENTIMETER: return value / kInchesPerCentimetre;
    case DENSITY_PIXELS_PER_MILLIMETER: return value / kInchesPerCentimetre * 10.0;
    default: return value;
    }
}

double FromPixelsPerInch(double pixelsPerInch, int densityUnit)
{
    switch (densityUnit) {
    case DENSITY_PIXELS_PER_CENTIMETER: return pixelsPerInch * kInchesPerCentimetre;
    case DENSITY_PIXELS_PER_MILLIMETER: return pixelsPerInch * kInchesPerCentimetre / 10.0;
    default: return pixelsPerInch;
    }
}

// A row's index must equal its Id: GetMapSizePresetName indexes by id and MatchPresetSize returns
// the index. The first row holds no real size, and the matching loop starts after it.
const MapSizePreset kMapSizePresets[kMapSizePresetCount] = {
    {0, wxTRANSLATE("Custom"), -1, -1, LENGTH_INCHES},
    {1, wxTRANSLATE("Letter"), 8.5, 11, LENGTH_INCHES},
    {2, wxTRANSLATE("Legal"), 8.5, 14, LENGTH_INCHES},
    {3, "A4", 210, 297, LENGTH_MILLIMETERS},
    {4, "A3", 297, 420, LENGTH_MILLIMETERS},
    {5, "B5", 176, 250, LENGTH_MILLIMETERS},
    {6, "B4", 250, 353, LENGTH_MILLIMETERS},
    {7, "B3", 353, 500, LENGTH_MILLIMETERS},
    {8, "12 in x 6 in (2:1)", 12, 6, LENGTH_INCHES},
    {9, "300 mm x 150 mm (2:1)", 300, 150, LENGTH_MILLIMETERS},
};

wxString GetMapSizePresetName(int id)
{
    if (id < 0 || id >= kMapSizePresetCount)
        return wxString();
    const wxString name = wxString::FromUTF8(kMapSizePresets[id].Name);
    // The limit must follow the rows marked with wxTRANSLATE, which only marks a text for
    // translation; the lookup happens here.
    return id <= 2 ? wxGetTranslation(name) : name;
}

int MatchPresetSize(const wxSize& size, double resolution)
{
    // The tolerance is in the row's own unit, so inch rows are looser: at 300 pixels per inch 0.1
    // inch is 30 pixels, but 0.1 mm only about 1.2. A map of 2480 x 3508 pixels gives 209.97 x
    // 297.01 mm and matches A4.
    constexpr double kTolerance = 0.1;
    const auto near = [](double value, double target) {
        return target - kTolerance < value && value < target + kTolerance;
    };
    for (int id = 1; id < kMapSizePresetCount; ++id) {
        const MapSizePreset& row = kMapSizePresets[id];
        const double w = FromPixels(size.GetWidth(), row.Unit, resolution);
        const double h = FromPixels(size.GetHeight(), row.Unit, resolution);
        if ((near(w, row.Width) && near(h, row.Height)) || (near(w, row.Height) && near(h, row.Width)))
            return id;
    }
    return 0;
}

CMapSettings::CMapSettings()
{
    InitFromStyle(*CStyleRecord::Factory());
}

void CMapSettings::InitFromStyle(const CStyleRecord& style)
{
    const CStyleRecord::MapSettingsBlock& block = style.MapSettings;
    SizePreset = block.SizePreset;
    Size = wxSize(block.Width, block.Height);
    WidthUnit = block.WidthUnit;
    HeightUnit = block.HeightUnit;
    DistanceUnit = block.DistanceUnit;
    ResolutionUnit = block.ResolutionUnit;
    Resolution = block.Resolution;
    WorldUnitValue = block.WorldUnitValue;
    WorldUnit = block.WorldUnit;
    MapUnit = block.MapUnit;
    Orientation = block.Orientation;
}

bool CMapSettings::operator==(const CMapSettings& other) const
{
    return Size == other.Size && WidthUnit == other.WidthUnit && HeightUnit == other.HeightUnit &&
           DistanceUnit == other.DistanceUnit && SizePreset == other.SizePreset &&
           ResolutionUnit == other.ResolutionUnit && Orientation == other.Orientation &&
           Resolution == other.Resolution && WorldUnitValue == other.WorldUnitValue && MapUnit == other.MapUnit &&
           WorldUnit == other.WorldUnit;
}

bool CMapSettings::IsShowableSize(const wxSize& size)
{
    return Gdiplus::Bitmap::IsAllocatable(std::max(size.GetWidth(), 1), std::max(size.GetHeight(), 1));
}

void CMapSettings::Serialize(CMapArchive& archive)
{
    archive.BeginMapElement();
    archive.ExchangeInt(PropertyKey::SizePreset, SizePreset, 0, kMapSizePresetCount - 1);
    // Read into a copy, so that a refused size leaves Size untouched.
    wxSize size = Size;
    if (archive.IsStoring()) {
        archive.WriteSize(PropertyKey::SizeWX, size);
    } else if (archive.ReadSize(PropertyKey::SizeWX, size)) {
        // Every side a map can be given.
        const wxSize clamped(std::clamp(size.GetWidth(), 1, kMaxMapSizePx),
                             std::clamp(size.GetHeight(), 1, kMaxMapSizePx));
        // The sides are clamped first, so a stored 0 x 30000 is tested as 1 x 20000. Two permitted
        // sides can still hold too many pixels together. The message gives the size as it was
        // read.
        if (IsShowableSize(clamped)) {
            Size = clamped;
        } else {
            archive.MarkDamaged(wxString::Format(
                _("its map is %d x %d pixels, more than can be shown (at most %d pixels a side and %lld in all)"),
                size.GetWidth(), size.GetHeight(), int(Gdiplus::Bitmap::kMaxEdge),
                static_cast<long long>(Gdiplus::Bitmap::kMaxPixels)));
        }
    }
    // All three units use one key, so their order alone tells width, height and distance apart.
    archive.ExchangeInt(PropertyKey::SizeUnit, WidthUnit, LENGTH_PIXELS, LENGTH_MILLIMETERS);
    archive.ExchangeInt(PropertyKey::SizeUnit, HeightUnit, LENGTH_PIXELS, LENGTH_MILLIMETERS);
    archive.ExchangeInt(PropertyKey::SizeUnit, DistanceUnit, LENGTH_PIXELS, LENGTH_MILLIMETERS);
    archive.ExchangeInt(PropertyKey::ResolutionUnit, ResolutionUnit, DENSITY_PIXELS_PER_INCH,
                        DENSITY_PIXELS_PER_MILLIMETER);
    archive.ExchangeDouble(PropertyKey::Resolution, Resolution);
    archive.ExchangeString(PropertyKey::WorldUnit, WorldUnit, 0);
    archive.ExchangeDouble(PropertyKey::WorldUnitValue, WorldUnitValue);
    archive.ExchangeDouble(PropertyKey::MapUnit, MapUnit);
    archive.ExchangeInt(PropertyKey::Orientation, Orientation, ORIENTATION_PORTRAIT, ORIENTATION_LANDSCAPE);
    archive.EndSection();
    if (!archive.IsStoring()) {
        // Done on loading only; storing writes the fields as they are. A resolution of 0 becomes
        // 10 and one of 9999 becomes 5000.
        Resolution = std::clamp(Resolution, kMinResolution, kMaxResolution);
        WorldUnitValue = std::max(WorldUnitValue, kSmallestScaleValue);
        MapUnit = std::max(MapUnit, kSmallestScaleValue);
    }
}
