#include "map/MapSettings.h"

#include "records/MapArchive.h"
#include "records/StyleRecord.h"
#include "render/gdiplus/GdiPlus.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <string>

// The view lays the zoomed map out in int device pixels: at the largest zoom
// a map the bitmap guard lets through stays far inside that range, with room
// for the ruler band, the centring and the scroll position.
static_assert(Gdiplus::Bitmap::kMaxEdge * kMaxViewZoom < INT_MAX / 8);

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
    archive.ExchangeInt(PropertyKey::SizePreset, SizePreset, 0, INT32_MAX);
    wxSize size = Size;
    if (archive.IsStoring()) {
        archive.WriteSize(PropertyKey::SizeWX, size);
    } else if (archive.ReadSize(PropertyKey::SizeWX, size)) {
        // A map has no negative extent.
        size = wxSize(std::max(size.GetWidth(), 0), std::max(size.GetHeight(), 0));
        if (IsShowableSize(size)) {
            Size = size;
        } else {
            const std::string what = "its map is " + std::to_string(size.GetWidth()) + " x " +
                                     std::to_string(size.GetHeight()) + " pixels, more than can be shown (at most " +
                                     std::to_string(Gdiplus::Bitmap::kMaxEdge) + " pixels a side and " +
                                     std::to_string(Gdiplus::Bitmap::kMaxPixels) + " in all)";
            archive.MarkDamaged(what.c_str());
        }
    }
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
}
