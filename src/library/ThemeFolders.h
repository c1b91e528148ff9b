// The theme folders: one folder of the Themes data folder per theme, named
// after it, holding the theme's preset files. Listing them, finding a theme
// by name, and making them.
//
// Themes ship with the program too, in the Themes folder of the data root.
// Those are read only: the user's presets go to the user's own folders, and
// a folder of the user's with a shipped theme's name stands in its place.
#pragma once

#include <wx/string.h>

#include <vector>

// The theme that the user's presets go to unless another is chosen, made at
// start-up.
extern const wxChar* const kDefaultThemeName;  // "My Theme"

// The folder of a theme that presets are written to: the user's Themes
// folder and the name.
wxString GetThemeFolder(const wxString& theme);
// The folder a theme is read from: the user's when there is one, else the
// shipped one when there is one, else the user's.
wxString FindThemeFolder(const wxString& theme);
// Whether the theme is one that ships and the user has no folder of that
// name: its presets and its folder are not to be changed.
bool IsShippedTheme(const wxString& theme);

// The names of the theme folders, in character-code order (capitals first),
// hidden folders and plain files left out. Nothing when the Themes folder
// is missing or cannot be read.
std::vector<wxString> ListThemeFolders();
// The themes to choose from: the shipped ones and the user's, in the same
// order, each name once.
std::vector<wxString> ListAllThemes();
// Whether any Themes folder, the shipped one or the user's, is there.
bool HasThemesFolder();

// The place of a theme in a list of names: the entry spelt exactly so, else
// the first that differs only in letter case, else -1. So "my theme" finds
// itself beside "My Theme", and finds "My Theme" alone.
int FindThemeName(const std::vector<wxString>& names, const wxString& theme);

// Makes the folder of a theme (and the Themes folder, when it is missing).
// False when the theme folder cannot be made, with the reason and the
// folder's path in error; true when it is there now (also when it was
// there before).
bool MakeThemeFolder(const wxString& theme, wxString* error = nullptr);

// When there is no theme folder at all (the Themes folder is missing or
// empty), makes the default theme's folder, so that a preset always has a
// theme to go to. Whether a theme folder exists now.
bool EnsureSomeTheme();
