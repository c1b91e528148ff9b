// The theme list of the dialogs that send a preset to a theme (saving and
// moving presets): a choice of the theme folders.
#pragma once

#include <wx/string.h>

class wxChoice;

// Fills the choice with the theme folders (ListThemeFolders), making the
// default theme first when there is none at all, and selects preselect
// (the exact spelling, else ignoring letter case), else the first entry.
// Returns the selected text: empty when no theme could be listed.
wxString FillThemeChoice(wxChoice& choice, const wxString& preselect);

// Selects the entry of the theme (the exact spelling, else ignoring letter
// case); false, with the selection unchanged, when none matches.
bool SelectThemeEntry(wxChoice& choice, const wxString& theme);
