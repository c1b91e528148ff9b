// The root folders of the installation and of the user's data, and the data
// folders of each kind of art and file. The application sets the roots once
// at start-up; until then they are empty.
//
// The program never writes into its own folder: what ships with it lies
// under the data root, and every kind the user adds to or the program
// writes (art, feature lists, themes, templates, backgrounds, colour
// palettes) has a folder of the same name under the user data folder. The
// libraries and lists read both, the shipped folder first.
#pragma once

#include <wx/string.h>

#include <vector>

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

// The folder of a kind that the program writes into and the user adds to:
// user data folder + "/" + folder name + "/" ("/home/u/.app/Themes/"); for
// the sample maps, which only ship, the shipped folder. "/" for an unknown
// kind.
wxString GetDataFolder(unsigned kind);
// The folder of a kind as it ships: data root + "/" + folder name + "/"
// ("/opt/app/Sample Maps/"); the user's for the feature lists, which never
// ship. "/" for an unknown kind.
wxString GetShippedDataFolder(unsigned kind);
// The folders a kind is read from: the shipped folder, then the user's
// when that is another folder.
std::vector<wxString> GetDataFolders(unsigned kind);

// The program's own folder: where its executable and the resources it ships
// lie (the data root among them). The application sets it once at start-up;
// until then it is empty and names no folder. Nothing is ever written there:
// the atomic writer refuses every file in it or below it.
void SetProgramFolder(const wxString& folder);
wxString GetProgramFolder();
// Whether the file at path (which need not exist) lies in the program's own
// folder or below it, links of its folders followed.
bool IsInProgramFolder(const wxString& path);
// Whether the file at path is one that ships with the program to be read
// only (a sample map): in the program's own folder, or among the shipped
// sample maps. Such a map opens as a new map that no file holds yet.
bool IsShippedFile(const wxString& path);
// The folder a file chooser that writes proposes, for the file at path that
// the written file goes with (a map's own file; empty for a map never
// saved): that file's folder, or the user's documents folder when there is
// none, it is gone, or it holds shipped files (the home's "Documents" where
// the desktop names none and the home holds one). Never the program's
// folder.
wxString GetChooserFolder(const wxString& path);
