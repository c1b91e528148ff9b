#include "render/FolderListing.h"

#include "render/GlobalHelpers.h"

#include <wx/arrstr.h>
#include <wx/dir.h>
#include <wx/log.h>

#include <algorithm>
#include <map>
#include <sys/stat.h>

namespace {

wxString LastComponent(const wxString& path)
{
    const int slash = path.Find('/', true);
    return slash == wxNOT_FOUND ? path : path.Mid(static_cast<size_t>(slash) + 1);
}

}  // namespace

std::vector<wxString> ListSubFolders(const wxString& folder)
{
    std::vector<wxString> names;
    if (!wxDir::Exists(folder))
        return names;
    wxLogNull quiet;  // an unreadable folder lists nothing
    wxDir dir(folder);
    if (!dir.IsOpened())
        return names;
    wxString name;
    for (bool more = dir.GetFirst(&name, wxString(), wxDIR_DIRS); more; more = dir.GetNext(&name))
        names.push_back(name);
    std::sort(names.begin(), names.end());
    return names;
}

std::vector<wxString> ListFolderFiles(const wxString& folder)
{
    std::vector<wxString> paths;
    if (!wxDir::Exists(folder))
        return paths;
    wxArrayString files;
    {
        wxLogNull quiet;
        wxDir::GetAllFiles(folder, &files, wxString(), wxDIR_FILES | wxDIR_NO_FOLLOW);
    }
    paths.assign(files.begin(), files.end());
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
