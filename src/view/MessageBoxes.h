// The program's message boxes: captioned "Quillmere", with an OK button,
// centred on the program's main window (none before it shows), and written
// to stderr as well. The document's prompter and the main frame's
// information box (the model's ShowInformation) show theirs here.
#pragma once

#include <wx/string.h>

// The caption of every message box and question of the program.
extern const wxString kMessageCaption;

// Shows text with the error icon when error is set, else the information
// icon; returns when the user has closed the box. The text goes to stderr
// first.
void ShowMessageBox(const wxString& text, bool error);
// Writes "Quillmere: " and the text as one line to stderr.
void WriteMessageToStderr(const wxString& text);
