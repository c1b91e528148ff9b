/*
 * Holds the root folders in function-local strings that the setters replace and the getters copy
 * out. The folder functions choose a root by kind and append the kind's name at each call, so a
 * root set later changes later answers. The tests for program and shipped files first follow links
 * on both sides, then compare whole path components, and the chooser's proposal relies on them.
 * Set the roots before other threads read them.
 */
#include "render/DataFolders.h"

#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/stdpaths.h>

#include <climits>
#include <cstdlib>
#include <string>

namespace {

wxString& ProgramFolder()
{
    static wxString folder;
    return folder;
}

// The path with the links of its folders followed: the deepest of them that
// exists resolved, the rest appended as it stands. Empty for an empty path.
std::string Resolved(const wxString& path)
{
    wxFileName name(path);
    name.Normalize(wxPATH_NORM_DOTS | wxPATH_NORM_ABSOLUTE | wxPATH_NORM_TILDE);
    const wxCharBuffer bytes = name.GetFullPath().fn_str();
    std::string rest = bytes.data() ? std::string(bytes.data()) : std::string();
    std::string tail;
    // Cuts one component at a time until the rest resolves. If /opt/app links to /srv/app and
    // holds no "new", then /opt/app/new/a.txt fails twice, the tail grows to /new/a.txt, and the
    // result is /srv/app/new/a.txt.
    while (!rest.empty()) {
        char resolved[PATH_MAX];
        if (realpath(rest.c_str(), resolved))
            return std::string(resolved) + tail;
        const size_t slash = rest.find_last_of('/');
        if (slash == std::string::npos)
            break;
        tail = rest.substr(slash) + tail;
        rest.resize(slash);
    }
    // Reached for an absolute path when nothing below the root resolved; the tail has then taken
    // in the whole path.
    return tail;
}

// Whether the path is the folder or lies below it (both resolved).
bool IsWithin(const std::string& path, const std::string& folder)
{
    if (folder.empty() || path.size() < folder.size() || path.compare(0, folder.size(), folder) != 0)
        return false;
    // A shared prefix is not enough: /opt/application begins with /opt/app but lies outside it. A
    // folder that ends in a slash, such as the root, already ends at a component boundary.
    return path.size() == folder.size() || folder.back() == '/' || path[folder.size()] == '/';
}

wxString& ResourceFolder()
{
    static wxString folder;
    return folder;
}

wxString& UserDataFolder()
{
    static wxString folder;
    return folder;
}

wxString& DataRoot()
{
    static wxString folder;
    return folder;
}

void Replace(wxString& root, const wxString& folder)
{
    if (&root != &folder)
        root = folder;
}

}  // namespace

void SetResourceFolder(const wxString& folder)
{
    Replace(ResourceFolder(), folder);
}

void SetUserDataFolder(const wxString& folder)
{
    Replace(UserDataFolder(), folder);
}

void SetDataRoot(const wxString& folder)
{
    Replace(DataRoot(), folder);
}

wxString GetResourceFolder()
{
    return ResourceFolder();
}

wxString GetUserDataFolder()
{
    return UserDataFolder();
}

wxString GetDataRoot()
{
    return DataRoot();
}

namespace {

const char* FolderName(unsigned kind)
{
    // Indexed by DataFolderKind, so the order must match that enum.
    static const char* const names[] = {"Features",  "Textures",    "Borders",     "FeatureLists", "Themes",
                                        "Templates", "Backgrounds", "Sample Maps", "ColorPalettes"};
    return kind < sizeof(names) / sizeof(names[0]) ? names[kind] : nullptr;
}

wxString FolderUnder(const wxString& root, unsigned kind)
{
    const char* name = FolderName(kind);
    // With an empty root this gives a path such as "/Themes/" at the top of the file system, so
    // the roots must be set first.
    return name ? root + wxS("/") + wxString::FromAscii(name) + wxS("/") : wxString(wxS("/"));
}

}  // namespace

wxString GetDataFolder(unsigned kind)
{
    return FolderUnder(kind == DATA_SAMPLE_MAPS ? DataRoot() : UserDataFolder(), kind);
}

wxString GetShippedDataFolder(unsigned kind)
{
    return FolderUnder(kind == DATA_FEATURE_LISTS ? UserDataFolder() : DataRoot(), kind);
}

std::vector<wxString> GetDataFolders(unsigned kind)
{
    std::vector<wxString> folders{GetShippedDataFolder(kind)};
    const wxString own = GetDataFolder(kind);
    // Sample maps and feature lists have one folder for both purposes, and it must not be listed
    // twice.
    if (own != folders.front())
        folders.push_back(own);
    return folders;
}

void SetProgramFolder(const wxString& folder)
{
    Replace(ProgramFolder(), folder);
}

wxString GetProgramFolder()
{
    return ProgramFolder();
}

bool IsInProgramFolder(const wxString& path)
{
    return !path.empty() && !ProgramFolder().empty() && IsWithin(Resolved(path), Resolved(ProgramFolder()));
}

bool IsShippedFile(const wxString& path)
{
    if (path.empty())
        return false;
    // The data root is tested because an empty one would make "/Sample Maps/" count as shipped.
    return IsInProgramFolder(path) ||
           (!DataRoot().empty() && IsWithin(Resolved(path), Resolved(GetShippedDataFolder(DATA_SAMPLE_MAPS))));
}

wxString GetChooserFolder(const wxString& path)
{
    if (!path.empty() && !IsShippedFile(path)) {
        // A bare file name has no folder and falls through to the documents folder, as does a
        // folder that no longer exists.
        const wxString folder = wxFileName(path).GetPath();
        if (!folder.empty() && wxDirExists(folder))
            return folder;
    }
    // Without a desktop's list of the user's folders the toolkit names the
    // home folder as the documents; the home's "Documents" folder, where
    // there is one, is what the user knows as such.
    const wxString documents = wxStandardPaths::Get().GetDocumentsDir();
    wxFileName inHome = wxFileName::DirName(wxFileName::GetHomeDir());
    if (!wxFileName::DirName(documents).SameAs(inHome))
        return documents;
    inHome.AppendDir(wxS("Documents"));
    return inHome.DirExists() ? inHome.GetPath() : documents;
}
