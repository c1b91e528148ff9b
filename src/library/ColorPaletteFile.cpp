#include "library/ColorPaletteFile.h"

#include "records/MapArchive.h"

#include <algorithm>

const wchar_t* const kDefaultPaletteFile = L"My Palette.qlcps";

ColorPalette ReadColorPaletteFile(const wxString& path)
{
    ColorPalette colors;
    CMapArchive archive(path, MAP_FILE_XML, false);
    int32_t count = 0;
    if (!archive.ReadInt(PropertyKey::Size, count))
        count = 0;
    count = std::clamp(count, int32_t(0), int32_t(kMaxPaletteColors));
    colors.reserve(size_t(count));
    // Once a value is missing the rest are too: the reads stop there.
    bool reading = true;
    for (int32_t i = 0; i < count; ++i) {
        uint32_t color = 0xFF000000u;
        if (reading && !archive.ReadUInt(PropertyKey::Color, color)) {
            color = 0xFF000000u;
            reading = false;
        }
        colors.push_back(color);
    }
    (void)archive.Close();
    return colors;
}
