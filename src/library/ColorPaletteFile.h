// Colour palette files: one palette per file with the extension ".qlcps" in
// the "ColorPalettes" data folder, an XML archive holding a count under
// "Size" and that many ARGB colours under "Color". The palette's name is the
// file name without its last extension; "My Palette.qlcps" is the default
// palette.
#pragma once

#include "records/FrameAccess.h"

#include <wx/string.h>

// The most colours a palette file is read for: the count comes from the
// file, which is outside input.
constexpr int kMaxPaletteColors = 4096;
// The default palette's file name.
extern const wchar_t* const kDefaultPaletteFile;

// The colours of a palette file. A count that cannot be read counts as 0, a
// negative one as 0, and a larger one than kMaxPaletteColors as that many;
// the colours the file does not hold (it ends, or a value is no number) are
// opaque black. A file that cannot be read gives no colours.
ColorPalette ReadColorPaletteFile(const wxString& path);
