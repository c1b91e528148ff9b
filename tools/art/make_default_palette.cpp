// Writes the default colour palette that ships with the program,
// resources/ColorPalettes/My Palette.qlcps, through the program's own
// palette writer: 24 colours for maps (water, land, relief, vegetation,
// roads and settlements, ink).
//
//     cmake --build build --target qlm_make_default_palette
//     build/tools/art/qlm_make_default_palette resources/ColorPalettes
#include "library/ColorPaletteFile.h"

#include <cstdio>

namespace {

const uint32_t kMapColours[] = {
    0xFF1F4E79u,  // deep sea
    0xFF2E75B6u,  // sea
    0xFF9DC3E6u,  // shallows
    0xFFDEEBF7u,  // ice
    0xFF54707Bu,  // slate water
    0xFFC6A26Fu,  // parchment land
    0xFFE2CFA5u,  // sand
    0xFFF2E6C9u,  // paper
    0xFF8C6D46u,  // hills
    0xFF6B4F2Cu,  // mountains
    0xFF9E9E9Eu,  // rock
    0xFFFFFFFFu,  // snow
    0xFF7FA650u,  // grassland
    0xFF4E7A2Eu,  // forest
    0xFF2F4F1Fu,  // deep forest
    0xFF8FA876u,  // marsh
    0xFFB5523Bu,  // roads
    0xFF8B2E1Fu,  // capital red
    0xFFD9A441u,  // gold
    0xFF6A3D7Cu,  // borders
    0xFF3A3A3Au,  // ink
    0xFF000000u,  // black
    0xFF7F6A55u,  // walls
    0xFFC9B79Cu,  // ruins
};

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <ColorPalettes folder>\n", argv[0]);
        return 2;
    }
    const wxString path = ColorPalettePath(wxString::FromUTF8(argv[1]), kDefaultPaletteFile);
    wxString error;
    if (!WriteColorPaletteFile(path, ColorPalette(std::begin(kMapColours), std::end(kMapColours)), &error)) {
        std::fprintf(stderr, "%s\n", static_cast<const char*>(error.utf8_str()));
        return 1;
    }
    return 0;
}
