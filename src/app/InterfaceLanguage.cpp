#include "app/InterfaceLanguage.h"

#include <wx/translation.h>

#include <iterator>

namespace {

const wxLanguage kLanguages[] = {wxLANGUAGE_ENGLISH, wxLANGUAGE_SPANISH, wxLANGUAGE_GERMAN, wxLANGUAGE_FRENCH};

}  // namespace

wxLanguage InterfaceLanguage(int setting)
{
    return setting >= 0 && setting < int(std::size(kLanguages)) ? kLanguages[setting] : wxLANGUAGE_ENGLISH;
}

bool SystemHasLocale(int setting)
{
    const wxLanguage language = InterfaceLanguage(setting);
    return language == wxLANGUAGE_ENGLISH || wxLocale::IsAvailable(language);
}

bool LoadInterfaceCatalogs(int setting, const wxString& prefix)
{
    const wxLanguage language = InterfaceLanguage(setting);
    if (language == wxLANGUAGE_ENGLISH)
        return true;
    wxFileTranslationsLoader::AddCatalogLookupPathPrefix(prefix);
    if (!wxTranslations::Get())
        wxTranslations::Set(new wxTranslations);
    wxTranslations* translations = wxTranslations::Get();
    translations->SetLanguage(language);
    translations->AddStdCatalog();
    return translations->AddCatalog(wxS("QLM"));
}
