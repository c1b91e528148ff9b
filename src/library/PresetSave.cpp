#include "library/PresetSave.h"

#include "records/MapArchive.h"
#include "records/ItemProperties.h"
#include "render/DataFolders.h"

#include <wx/filefn.h>
#include <wx/intl.h>

const wxChar* const kDefaultThemeName = wxS("My Theme");

bool IsValidPresetName(const wxString& name)
{
    return !name.empty() && name.find('/') == wxString::npos && name.find(wxS("..")) == wxString::npos;
}

wxString InvalidPresetNameMessage(const wxString& name)
{
    return wxString::Format(_("\"%s\" cannot be used as the name of a preset or a theme. Names may not be empty "
                              "and may not contain \"/\" or \"..\"."),
                            name);
}

wxString GetPresetPath(ItemType type, const wxString& theme, const wxString& name)
{
    return GetDataFolder(DATA_THEMES) + theme + wxS("/") + name + GetPresetExtension(type, false);
}

PresetSaveResult SavePanelPreset(ItemType type, CItemProperties* record, CPresetPrompter& prompter)
{
    if (!record)
        return PresetSaveResult::Cancelled;
    wxString name;
    wxString theme;
    if (!prompter.AskPresetName(GetPresetExtension(type, false), name, theme))
        return PresetSaveResult::Cancelled;
    for (const wxString& text : {name, theme}) {
        if (!IsValidPresetName(text)) {
            prompter.ShowMessage(InvalidPresetNameMessage(text), true);
            return PresetSaveResult::Refused;
        }
    }
    const wxString folder = GetDataFolder(DATA_THEMES) + theme;
    if (!wxDirExists(folder))
        wxMkdir(folder, 0777);
    const wxString path = GetPresetPath(type, theme, name);
    CMapArchive archive(path, MAP_FILE_UNKNOWN, true);
    record->Serialize(archive);
    if (!archive.Close()) {
        prompter.ShowMessage(_("The preset could not be saved.") + wxS("\n\n") + archive.GetError(), true);
        return PresetSaveResult::Failed;
    }
    prompter.PresetSaved(type, theme, name);
    return PresetSaveResult::Saved;
}
