// The program's message boxes: captioned "Quillmere", with an OK button, no
// parent window, at the default position. The document's prompter and the
// main frame's information box (the model's ShowInformation) show theirs
// here.
#pragma once

#include <wx/string.h>

// The caption of every message box and question of the program.
extern const wxString kMessageCaption;

// Shows text with the error icon when error is set, else the information
// icon; returns when the user has closed the box.
void ShowMessageBox(const wxString& text, bool error);
