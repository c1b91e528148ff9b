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

wxString GetDataFolder(unsigned kind)
{
    static const char* const names[] = {"Features",  "Textures",    "Borders",     "FeatureLists", "Themes",
                                        "Templates", "Backgrounds", "Sample Maps", "ColorPalettes"};
    if (kind >= sizeof(names) / sizeof(names[0]))
        return wxS("/");
    const wxString& root = kind == DATA_FEATURE_LISTS ? UserDataFolder() : DataRoot();
    return root + wxS("/") + wxString::FromAscii(names[kind]) + wxS("/");
}
