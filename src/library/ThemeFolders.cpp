/*
 * Turns theme names into folder paths, lists them, and makes folders in the user's Themes folder.
 * Writing uses GetThemeFolder, while reading uses FindThemeFolder, which may fall back to a
 * shipped folder. IsShippedTheme tells the two cases apart by comparing their results.
 */
#include "library/ThemeFolders.h"

#include "render/DataFolders.h"
#include "render/FolderListing.h"

#include <wx/filefn.h>
#include <wx/intl.h>

#include <cerrno>
#include <cstring>
#include <sys/stat.h>

const wxChar* const kDefaultThemeName = wxS("My Theme");

wxString GetThemeFolder(const wxString& theme)
{
    // The name is appended without a separator, so the data folder's path has to end with one.
    return GetDataFolder(DATA_THEMES) + theme;
}

wxString FindThemeFolder(const wxString& theme)
{
    const wxString own = GetThemeFolder(theme);
    if (wxDirExists(own))
        return own;
    // A shipped folder counts as a theme where it is listed as one: hidden
    // folders are not.
    const wxString shipped = GetShippedDataFolder(DATA_THEMES) + theme;
    // An empty name would stand for the shipped Themes folder itself, so it is ruled out. The path
    // returned need not exist: when neither folder is there, it is the user's.
    return !theme.empty() && !theme.StartsWith(wxS(".")) && wxDirExists(shipped) ? shipped : own;
}

bool IsShippedTheme(const wxString& theme)
{
    return !theme.empty() && FindThemeFolder(theme) != GetThemeFolder(theme);
}

std::vector<wxString> ListThemeFolders()
{
    return ListSubFolders(GetDataFolder(DATA_THEMES));
}

std::vector<wxString> ListAllThemes()
{
    return ListSubFolders(GetDataFolders(DATA_THEMES));
}

bool HasThemesFolder()
{
    for (const wxString& folder : GetDataFolders(DATA_THEMES))
        if (wxDirExists(folder))
            return true;
    return false;
}

int FindThemeName(const std::vector<wxString>& names, const wxString& theme)
{
    // The exact search covers the whole list first; a single pass could stop at an earlier entry
    // that differs in case.
    for (size_t i = 0; i < names.size(); ++i)
        if (names[i] == theme)
            return int(i);
    for (size_t i = 0; i < names.size(); ++i)
        if (names[i].IsSameAs(theme, false))
            return int(i);
    return -1;
}

namespace {

// mkdir with the permission bits 0777 (the file-creation mask applies);
// an existing folder is no failure.
int MakeFolder(const wxString& path)
{
    if (wxDirExists(path))
        return 0;
    const auto bytes = path.fn_str();
    if (::mkdir(static_cast<const char*>(bytes), 0777) == 0)
        return 0;
    // errno is saved before wxDirExists can change it. EEXIST with a folder there means it was
    // made since the first check, which is a success; a plain file of that name stays a failure.
    const int error = errno;
    return error == EEXIST && wxDirExists(path) ? 0 : error;
}

}  // namespace

bool MakeThemeFolder(const wxString& theme, wxString* error)
{
    wxString themes = GetDataFolder(DATA_THEMES);
    if (themes.EndsWith(wxS("/")) && themes.length() > 1)
        themes.RemoveLast();
    int failure = MakeFolder(themes);
    const wxString folder = GetThemeFolder(theme);
    // mkdir makes one level only, so the Themes folder has to be there first.
    if (failure == 0)
        failure = MakeFolder(folder);
    if (failure != 0 && error)
        *error = wxString::Format(_("The theme folder \"%s\" could not be created: %s."), folder,
                                  wxString::FromUTF8(std::strerror(failure)));
    return failure == 0;
}

bool EnsureSomeTheme()
{
    // Only the user's folders count here, since presets are not written to shipped ones.
    if (!ListThemeFolders().empty())
        return true;
    return MakeThemeFolder(kDefaultThemeName);
}
