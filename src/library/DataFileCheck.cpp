/*
 * Runs the ordinary readers over the presets of every theme, then the templates, then the feature
 * lists, and drops what they return. What counts is the note a reader leaves about a damaged file.
 * Each record is made afresh for one file, so nothing read from one file reaches the next.
 */
#include "library/DataFileCheck.h"

#include "items/feature/FeatureList.h"
#include "library/MapTemplate.h"
#include "library/Preset.h"
#include "render/DataFolders.h"
#include "render/FolderListing.h"

#include <wx/log.h>

#include <vector>

void CheckUserDataFiles()
{
    // The readers say nothing themselves: what they find is noted.
    wxLogNull quiet;
    // The preset types by their file extensions.
    std::vector<std::pair<wxString, int>> presetTypes;
    for (int type = 1; type < kItemTypeCount; ++type)
        if (CPreset::HasPresetRecord(type)) {
            const wxString extension = GetPresetExtension(ItemType(type), false);
            // An empty extension is kept out, since every file name ends with an empty text and
            // that type would claim every file.
            if (!extension.empty())
                presetTypes.emplace_back(extension, type);
        }
    const wxString themes = GetDataFolder(DATA_THEMES);
    for (const wxString& theme : ListSubFolders(themes)) {
        for (const wxString& path : ListFolderFiles(JoinFolderPath(themes, theme))) {
            const wxString name = path.AfterLast('/');
            for (const auto& [extension, type] : presetTypes) {
                if (!name.EndsWith(extension))
                    continue;
                CPreset preset;
                preset.Init(path, theme, NameWithoutExtension(name), name, type);
                // The first matching type takes the file, so no preset is read twice.
                break;
            }
        }
    }
    for (const wxString& path : ListFolderFiles(GetDataFolder(DATA_TEMPLATES)))
        if (path.EndsWith(CMapTemplate::kExtension)) {
            CMapTemplate record;
            (void)record.ReadFile(path);
        }
    for (const wxString& path : ListFolderFiles(GetDataFolder(DATA_FEATURE_LISTS)))
        if (path.EndsWith(CFeatureList::kExtension)) {
            CFeatureList list;
            (void)list.LoadFromFile(path, nullptr);
        }
}
