#include "render/DataFolders.h"

namespace {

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
    static const char* const names[] = {"Features",  "Textures",    "Borders",     "FeatureLists", "Themes",
                                        "Templates", "Backgrounds", "Sample Maps", "ColorPalettes"};
    return kind < sizeof(names) / sizeof(names[0]) ? names[kind] : nullptr;
}

wxString FolderUnder(const wxString& root, unsigned kind)
{
    const char* name = FolderName(kind);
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
    if (own != folders.front())
        folders.push_back(own);
    return folders;
}
