#include "render/FolderListing.h"

#include "render/GlobalHelpers.h"


#include <algorithm>
#include <map>
#include <dirent.h>
#include <sys/stat.h>

namespace {

wxString LastComponent(const wxString& path)
{
    const int slash = path.Find('/', true);
    return slash == wxNOT_FOUND ? path : path.Mid(static_cast<size_t>(slash) + 1);
}

struct FolderEntry {
    wxString path;
    size_t nameStart;    // where the name begins in path
    unsigned char type;  // the listing's d_type
};

// Calls take(entry) for each entry of the folder that is not hidden (nor
// "." or ".."), in the order the file system gives them. Nothing for a
// folder that is missing or cannot be read.
template <typename Take>
void ForEachEntry(const wxString& folder, Take take)
{
    const wxCharBuffer name = folder.fn_str();
    if (!name.data() || !*name.data())
        return;
    DIR* dir = opendir(name.data());
    if (!dir)
        return;
    // Paths begin with the folder's path less its trailing separators, then
    // one separator.
    wxString prefix = folder;
    while (prefix.length() > 1 && prefix.Last() == '/')
        prefix.RemoveLast();
    if (prefix != wxS("/"))
        prefix += '/';
    FolderEntry entry{wxString(), prefix.length(), DT_UNKNOWN};
    while (const dirent* found = readdir(dir)) {
        if (found->d_name[0] == '.')
            continue;
        const wxString entryName(found->d_name, *wxConvFileName);
        if (entryName.empty())
            continue;
        entry.path = prefix + entryName;
        entry.type = found->d_type;
        take(entry);
    }
    closedir(dir);
}

bool StatEntry(const FolderEntry& entry, bool follow, struct stat& st)
{
    const wxCharBuffer name = entry.path.fn_str();
    return name.data() && (follow ? stat(name.data(), &st) : lstat(name.data(), &st)) == 0;
}

// Whether the entry, links followed, is a folder (DT_DIR) or a regular
// file (DT_REG). Only a link, or an entry the listing gives no type, is
// looked at again.
bool LeadsTo(const FolderEntry& entry, unsigned char type)
{
    if (entry.type == type)
        return true;
    if (entry.type != DT_LNK && entry.type != DT_UNKNOWN)
        return false;
    struct stat st;
    return StatEntry(entry, true, st) && (type == DT_DIR ? S_ISDIR(st.st_mode) : S_ISREG(st.st_mode));
}

// Anything but a folder, links not followed.
bool IsFileEntry(const FolderEntry& entry)
{
    if (entry.type != DT_UNKNOWN)
        return entry.type != DT_DIR;
    struct stat st;
    return StatEntry(entry, false, st) && !S_ISDIR(st.st_mode);
}

}  // namespace

std::vector<wxString> ListSubFolders(const wxString& folder)
{
    std::vector<wxString> names;
    ForEachEntry(folder, [&names](const FolderEntry& entry) {
        if (LeadsTo(entry, DT_DIR))
            names.push_back(entry.path.Mid(entry.nameStart));
    });
    std::sort(names.begin(), names.end());
    return names;
}

std::vector<wxString> ListFolderFiles(const wxString& folder)
{
    std::vector<wxString> paths;
    ForEachEntry(folder, [&paths](const FolderEntry& entry) {
        if (IsFileEntry(entry))
            paths.push_back(entry.path);
    });
    std::sort(paths.begin(), paths.end());
    return paths;
}

std::vector<wxString> ListPictureFiles(const wxString& folder)
{
    std::vector<wxString> paths;
    ForEachEntry(folder, [&paths](const FolderEntry& entry) {
        // The extension first: most entries then need no look at the file
        // system beyond the listing.
        if (HasPictureExtension(entry.path) && IsFileEntry(entry) && LeadsTo(entry, DT_REG))
            paths.push_back(entry.path);
    });
    std::sort(paths.begin(), paths.end());
    return paths;
}

std::vector<wxString> ListSubFolders(const std::vector<wxString>& folders)
{
    std::vector<wxString> names;
    for (const wxString& folder : folders) {
        const std::vector<wxString> found = ListSubFolders(folder);
        names.insert(names.end(), found.begin(), found.end());
    }
    std::sort(names.begin(), names.end());
    names.erase(std::unique(names.begin(), names.end()), names.end());
    return names;
}

std::vector<wxString> ListFolderFiles(const std::vector<wxString>& folders)
{
    std::map<wxString, wxString> byName;
    for (const wxString& folder : folders)
        for (const wxString& path : ListFolderFiles(folder))
            byName.emplace(LastComponent(path), path);
    std::vector<wxString> paths;
    paths.reserve(byName.size());
    for (const auto& entry : byName)
        paths.push_back(entry.second);
    return paths;
}

wxString JoinFolderPath(const wxString& folder, const wxString& name)
{
    return folder.EndsWith(wxS("/")) ? folder + name : folder + wxS("/") + name;
}

wxString NameWithoutExtension(const wxString& path)
{
    const wxString name = LastComponent(path);
    const int dot = name.Find('.', true);
    return dot == wxNOT_FOUND ? name : name.Left(static_cast<size_t>(dot));
}

bool HasPictureExtension(const wxString& path)
{
    const wxString name = LastComponent(path);
    const int dot = name.Find('.', true);
    if (dot == wxNOT_FOUND)
        return false;
    const wxString extension = name.Mid(static_cast<size_t>(dot)).Lower();
    return IsRasterImageExtension(extension) || IsSvgExtension(extension);
}

bool IsPictureFile(const wxString& path)
{
    if (!HasPictureExtension(path))
        return false;
    struct stat st;
    const wxCharBuffer name = path.fn_str();
    return name.data() && stat(name.data(), &st) == 0 && S_ISREG(st.st_mode);
}
