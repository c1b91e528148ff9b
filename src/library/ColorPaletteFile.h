// Colour palette files: one palette per file with the extension ".qlcps" in
// the "ColorPalettes" data folder, an XML archive holding a count under
// "Size" and that many ARGB colours under "Color". The palette's name is the
// file name without its last extension; "My Palette.qlcps" is the default
// palette and always comes first.
//
// The reader, the writer and the store's disk operations live here, so the
// main frame and the colour palette dialog share them.
#pragma once

#include "records/FrameAccess.h"

#include <wx/string.h>

#include <vector>

class CMapArchive;

// The most colours a palette file is read for: the count comes from the
// file, which is outside input.
constexpr int kMaxPaletteColors = 4096;
// The default palette's file name.
extern const wchar_t* const kDefaultPaletteFile;
// The extension of a palette file, with its dot.
extern const wchar_t* const kPaletteExtension;

// The colours of a palette file. A count that cannot be read counts as 0, a
// negative one as 0, and a larger one than kMaxPaletteColors as that many;
// the colours the file does not hold (it ends, or a value is no number) are
// opaque black. A file that cannot be read at all (missing, no regular
// file, too large, not an archive) gives no colours, with why in error.
ColorPalette ReadColorPaletteFile(const wxString& path, wxString* error = nullptr);
// The same from an archive open for reading.
ColorPalette ReadColorPalette(CMapArchive& archive);

// Writes the palette file through the atomic writer: the count under
// "Size", then every colour under "Color". False, with error naming the
// file, when it could not be written; the old file then stays as it was.
bool WriteColorPaletteFile(const wxString& path, const ColorPalette& colors, wxString* error = nullptr);

// The file of the palette named name in folder: the folder, the name and
// ".qlcps", a name that ends with ".qlcps" already not getting it twice
// ("x" and "x.qlcps" are both "x.qlcps"; "Earth.tones" is
// "Earth.tones.qlcps").
wxString ColorPalettePath(const wxString& folder, const wxString& name);
// The name of a palette file: its file name up to its last ".".
wxString ColorPaletteName(const wxString& path);
// Whether the path names a palette file by its extension (exactly
// ".qlcps"): "X.bak" is not one.
bool IsColorPaletteFile(const wxString& path);

// The palette files of a folder in loading order: the default palette first
// when it is there, then the others sorted by path (case-sensitive, by
// character code). Hidden files, sub-folders and files of other extensions
// are left out.
std::vector<wxString> ListColorPaletteFiles(const wxString& folder);

// The palette store: parallel names and colour lists.
struct CColorPaletteStore {
    std::vector<ColorPalette> Palettes;
    std::vector<wxString> Names;
};

// Appends the palettes of the folder in loading order. A palette whose name
// the store holds already (one that ships, found again in the user's folder)
// takes its place instead; the default palette is moved to the front. A
// file that cannot be read is noted as unreadable (DataFileProblems.h) and
// listed with no colours.
void LoadColorPaletteFolder(const wxString& folder, CColorPaletteStore& store);

// Why the palette named name could not be read (empty when it was): its
// file in the user's folder when there is one there, else in the first of
// the other folders that has it.
wxString ColorPaletteProblem(const wxString& name, const wxString& userFolder,
                             const std::vector<wxString>& otherFolders);

// Writes the palettes given to their files in folder, in the order given
// (the folder is made when missing); a file noted as unreadable is never
// written over. The failures, one text per file that was not written, each
// naming it; empty when all were written.
std::vector<wxString> SaveColorPalettes(const wxString& folder, const std::vector<ColorPalette>& palettes,
                                        const std::vector<wxString>& names);

// Deletes the file of the palette named name from folder (a link itself,
// never what it names). A file that is not there counts as deleted; false,
// with error naming the file, when it is there and could not be deleted.
bool RemoveColorPaletteFile(const wxString& folder, const wxString& name, wxString* error = nullptr);

// Why a name cannot be the name of a new palette beside the palettes named
// names (translated, for a message), or empty when it can: the names a
// preset may not have (empty, holding "/" or ".."), a name that starts with
// "." (its file would be hidden), and a name whose file is that of a
// palette already there ("x" beside "x.qlcps").
wxString CheckNewPaletteName(const wxString& name, const std::vector<wxString>& names);

// Where a new palette goes among the palettes named names: before the first
// from index 1 on whose name sorts after it (case-sensitive, by character
// code), else at the end; 0 only when there are no palettes. The first
// palette keeps its place.
size_t NewPaletteIndex(const std::vector<wxString>& names, const wxString& name);
