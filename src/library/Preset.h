// One preset: a saved look of an item type, kept as a file in a theme's
// folder. Here: what the preset histories know of it, its type and where
// it lies.
#pragma once

#include <wx/string.h>

class CPreset {
public:
    int Type = 0;          // ItemType code; 0 (None) when not set
    wxString Path;         // full path of the preset file
    wxString ThemeName;    // the theme (folder under the Themes folder) holding it
    wxString Name;         // the file name without its extension, as the user sees it
    wxString FileName;     // the file name with its extension
};
