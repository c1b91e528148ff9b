/*
 * Writes records as preset files and takes a save from the question to the announcement.
 * SavePanelPreset gets a name and a theme, checks both, makes the theme's folder, writes the file
 * and then announces it. Each step returns early when it fails, so later steps can rely on the
 * earlier ones.
 */
#include "library/PresetSave.h"

#include "library/FileStem.h"
#include "records/MapArchive.h"
#include "records/ItemProperties.h"
#include "render/DataFolders.h"

#include <wx/filefn.h>
#include <wx/intl.h>

wxString GetPresetPath(ItemType type, const wxString& theme, const wxString& name)
{
    return GetThemeFolder(theme) + wxS("/") + name + GetPresetExtension(type, false);
}

bool WritePresetFile(const wxString& path, CItemProperties& record, wxString* error, int toolPen)
{
    CMapArchive archive(path, MAP_FILE_UNKNOWN, true);
    record.Serialize(archive);
    // A negative pen, such as CPreset::kNoToolPen, is not written. The pen has to follow the
    // record, because CPreset::Read looks for it after reading the record.
    if (toolPen >= 0) {
        int32_t pen = toolPen;
        (void)archive.ExchangeInt(PropertyKey::ToolPen, pen);
    }
    if (archive.Close())
        return true;
    if (error)
        *error = archive.GetError();
    return false;
}

PresetSaveResult SavePanelPreset(ItemType type, CItemProperties* record, CPresetPrompter& prompter)
{
    if (!record)
        return PresetSaveResult::Cancelled;
    wxString name;
    wxString theme;
    if (!prompter.AskPresetName(GetPresetExtension(type, false), name, theme))
        return PresetSaveResult::Cancelled;
    // Both texts become part of the path unchanged, so they are checked before anything is made on
    // disk. The theme comes first: if both are refused, only its message is shown.
    for (const wxString& text : {theme, name}) {
        const wxString refused = FileStemMessage(text);
        if (!refused.empty()) {
            prompter.ShowMessage(refused, true);
            return PresetSaveResult::Refused;
        }
    }
    wxString error;
    if (!MakeThemeFolder(theme, &error)) {
        prompter.ShowMessage(_("The preset could not be saved.") + wxS("\n\n") + error, true);
        return PresetSaveResult::Failed;
    }
    if (!WritePresetFile(GetPresetPath(type, theme, name), *record, &error)) {
        prompter.ShowMessage(_("The preset could not be saved.") + wxS("\n\n") + error, true);
        return PresetSaveResult::Failed;
    }
    prompter.PresetSaved(type, theme, name);
    return PresetSaveResult::Saved;
}
