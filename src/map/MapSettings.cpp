#include "map/MapSettings.h"

#include "records/MapArchive.h"
#include "records/StyleRecord.h"

#include <algorithm>
#include <cstdint>

CMapSettings::CMapSettings()
{
    InitFromStyle(CStyleRecord());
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

void CMapSettings::Serialize(CMapArchive& archive)
{
    archive.BeginMapElement();
    archive.ExchangeInt(PropertyKey::SizePreset, SizePreset, 0, INT32_MAX);
    if (archive.IsStoring()) {
        archive.WriteSize(PropertyKey::SizeWX, Size);
    } else if (archive.ReadSize(PropertyKey::SizeWX, Size)) {
        // A map has no negative extent.
        Size = wxSize(std::max(Size.GetWidth(), 0), std::max(Size.GetHeight(), 0));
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
