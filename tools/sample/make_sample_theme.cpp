// qlm_make_theme: writes the themes that ship in resources/Themes/ through
// the program's own preset writer: "Cartography" (one preset for each
// overland item type, with the look of the overland sample map), "Dungeon"
// and "City" (the looks of the dungeon and the city sample), each a folder of
// preset files (ShippedThemes.h). A new map made with a theme takes them as
// its defaults.
//
//     qlm_make_theme <resources folder>
//
// The same sources give the same files; the test
// shipped_theme_is_reproducible checks that the committed ones are these.
#include "library/PresetSave.h"
#include "records/ItemTypes.h"
#include "render/FolderListing.h"

#include <wx/filename.h>
#include <wx/init.h>

#include <cstdio>

#include "ShippedThemes.h"

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <resources folder>\n", argv[0]);
        return 2;
    }
    wxInitializer wx;
    if (!wx.IsOk()) {
        std::fprintf(stderr, "cannot start\n");
        return 1;
    }
    const wxString themes = JoinFolderPath(wxString::FromUTF8(argv[1]), wxS("Themes"));
    for (const auto& [theme, presets] : sample::ShippedThemes()) {
        const wxString folder = JoinFolderPath(themes, wxString(theme));
        if (!wxFileName::Mkdir(folder, 0777, wxPATH_MKDIR_FULL)) {
            std::fprintf(stderr, "cannot make %s\n", static_cast<const char*>(folder.utf8_str()));
            return 1;
        }
        for (const auto& [name, record] : presets) {
            const wxString path =
                JoinFolderPath(folder, wxString(name) + GetPresetExtension(record->GetItemType(), false));
            wxString error;
            if (!WritePresetFile(path, *record, &error, sample::ShippedToolPen(theme, name))) {
                std::fprintf(stderr, "cannot write %s: %s\n", static_cast<const char*>(path.utf8_str()),
                             static_cast<const char*>(error.utf8_str()));
                return 1;
            }
        }
        std::printf("wrote %zu presets into %s\n", presets.size(), static_cast<const char*>(folder.utf8_str()));
    }
    return 0;
}
