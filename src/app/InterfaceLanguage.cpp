/*
 * Turns the language setting into a toolkit language and loads its message catalogs. A negative
 * setting goes through EffectiveLanguage to DesktopLanguage, which reads the environment; the
 * result then indexes kLanguages, whose order is the numbering of the setting. An index outside
 * the table falls back to English.
 */
#include "app/InterfaceLanguage.h"

#include <wx/translation.h>

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <string>

namespace {

const wxLanguage kLanguages[] = {wxLANGUAGE_ENGLISH, wxLANGUAGE_SPANISH, wxLANGUAGE_GERMAN, wxLANGUAGE_FRENCH};

// The setting of a locale or language name ("de", "es_ES.UTF-8", "de_AT@euro"),
// or -1 when it names none the program offers besides English.
int SettingOfName(const std::string& name)
{
    // Cuts at the first separator, so "de_AT@euro" gives "de"; a name without one is kept whole.
    const std::string code = name.substr(0, name.find_first_of("_.@"));
    if (code == "en")
        return 0;
    if (code == "es")
        return 1;
    if (code == "de")
        return 2;
    return -1;
}

}  // namespace

int DesktopLanguage(const std::function<const char*(const char*)>& variable)
{
    const auto read = [&](const char* name) {
        const char* value = variable ? variable(name) : std::getenv(name);
        return std::string(value ? value : "");
    };
    // A locale of "C" turns LANGUAGE off, as it does for gettext.
    std::string locale;
    // An empty variable counts as unset, so the search moves on to the next name.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (locale = read(name); !locale.empty())
            break;
    if (locale != "C" && locale != "POSIX") {
        const std::string list = read("LANGUAGE");
        for (size_t start = 0; start < list.size();) {
            // The clamp lets the last entry end at the end of the list. For "it:de", "it" gives
            // -1, start moves to 3, and "de" gives 2.
            const size_t end = std::min(list.find(':', start), list.size());
            if (const int setting = SettingOfName(list.substr(start, end - start)); setting >= 0)
                return setting;
            start = end + 1;
        }
    }
    const int setting = SettingOfName(locale);
    return setting < 0 ? 0 : setting;
}

int EffectiveLanguage(int setting, const std::function<const char*(const char*)>& variable)
{
    return setting < 0 ? DesktopLanguage(variable) : setting;
}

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
    // The prefix must be in place before AddCatalog below searches for the file.
    wxFileTranslationsLoader::AddCatalogLookupPathPrefix(prefix);
    if (!wxTranslations::Get())
        wxTranslations::Set(new wxTranslations);
    // The toolkit owns this object. A missing toolkit catalog does not affect the result; only the
    // program's own does.
    wxTranslations* translations = wxTranslations::Get();
    translations->SetLanguage(language);
    translations->AddStdCatalog();
    return translations->AddCatalog(wxS("QLM"));
}
