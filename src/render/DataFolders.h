// The root folders of the installation and of the user's data, and the data
// folder of each kind of art and file. The application sets the roots once
// at start-up; until then they are empty.
#pragma once

#include <wx/string.h>

// Kinds of data folder (GetDataFolder).
enum DataFolderKind : unsigned {
    DATA_FEATURES = 0,
    DATA_TEXTURES = 1,
    DATA_BORDERS = 2,
    DATA_FEATURE_LISTS = 3,  // under the user data folder
    DATA_THEMES = 4,
    DATA_TEMPLATES = 5,
    DATA_BACKGROUNDS = 6,
    DATA_SAMPLE_MAPS = 7,
    DATA_COLOR_PALETTES = 8,
};

void SetResourceFolder(const wxString& folder);
void SetUserDataFolder(const wxString& folder);
void SetDataRoot(const wxString& folder);
wxString GetResourceFolder();
wxString GetUserDataFolder();
wxString GetDataRoot();

// root + "/" + folder name + "/" ("/opt/app/Sample Maps/"); "/" for an
// unknown kind.
wxString GetDataFolder(unsigned kind);
