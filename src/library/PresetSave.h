// Saving a properties panel's current record as a preset: the user names the
// preset and picks its theme, and the record is written as a preset file in
// the theme's folder ("Themes/<theme>/<name><extension>", always in the XML
// form). The dialog, the messages and the preset palette's notice go through
// a prompter that the user interface provides (tests answer it themselves).
#pragma once

#include "library/ThemeFolders.h"
#include "records/ItemTypes.h"

#include <wx/string.h>

class CItemProperties;

class CPresetPrompter {
public:
    virtual ~CPresetPrompter() = default;
    // The save-preset dialog for presets with extension (".qltlm"): false
    // when it was not confirmed; else name and theme hold the user's choice.
    virtual bool AskPresetName(const wxString& extension, wxString& name, wxString& theme) = 0;
    // A message box captioned "Quillmere".
    virtual void ShowMessage(const wxString& text, bool error) = 0;
    // A preset was saved: the preset palette adds or reloads it.
    virtual void PresetSaved(ItemType type, const wxString& theme, const wxString& name) = 0;
};

// The file of a preset: the themes folder, the theme, the name and the item
// type's preset extension.
wxString GetPresetPath(ItemType type, const wxString& theme, const wxString& name);

// Writes the record as the preset file at path (the XML form) through the
// atomic writer, followed by the starting pen of the type's tool when one is
// given (CPreset::ToolPen; a theme's own presets): false, with the reason in
// error, when it was not written.
bool WritePresetFile(const wxString& path, CItemProperties& record, wxString* error = nullptr, int toolPen = -1);

enum class PresetSaveResult { Cancelled, Refused, Failed, Saved };

// Asks for a name and a theme, then writes the record through the atomic
// writer (the theme's folder is made when missing). A name or theme that
// cannot name a file of its own (IsSafeFileStem), a theme folder that
// cannot be made, or a file that cannot be written, is shown to the user
// and nothing is announced; only a preset that was written is announced
// through PresetSaved.
PresetSaveResult SavePanelPreset(ItemType type, CItemProperties* record, CPresetPrompter& prompter);
