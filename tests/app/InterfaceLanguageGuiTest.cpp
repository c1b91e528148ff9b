// The interface language before one is chosen in Settings > Language: the
// desktop's, as its environment names it; a chosen one holds.
#include "app/InterfaceLanguage.h"
#include "ui/AppSettings.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

TEST(InterfaceLanguage, TheDesktopsLanguageHoldsUntilOneIsChosen)
{
    using Environment = std::map<std::string, std::string>;
    const struct {
        Environment environment;
        int desktop;  // 0 English, 1 Spanish, 2 German
    } cases[] = {
        {{}, 0},
        {{{"LANG", "C.UTF-8"}}, 0},
        {{{"LANG", "de_DE.UTF-8"}}, 2},
        {{{"LANG", "es_ES.UTF-8"}}, 1},
        {{{"LANG", "fr_FR.UTF-8"}}, 0},
        // LANGUAGE before the locale, its first offered entry deciding.
        {{{"LANGUAGE", "de"}, {"LANG", "es_ES.UTF-8"}}, 2},
        {{{"LANGUAGE", "fr:es_MX:de"}, {"LANG", "de_DE.UTF-8"}}, 1},
        {{{"LANGUAGE", "en_GB:de"}, {"LANG", "de_DE.UTF-8"}}, 0},
        {{{"LANGUAGE", "fr"}, {"LANG", "de_AT@euro"}}, 2},
        {{{"LANGUAGE", "de"}}, 2},
        // A locale of "C" turns LANGUAGE off.
        {{{"LANGUAGE", "de"}, {"LC_ALL", "C"}, {"LANG", "es_ES.UTF-8"}}, 0},
        // LC_ALL over LC_MESSAGES over LANG.
        {{{"LC_ALL", "es_ES.UTF-8"}, {"LC_MESSAGES", "de_DE.UTF-8"}, {"LANG", "de_DE.UTF-8"}}, 1},
        {{{"LC_MESSAGES", "de_DE.UTF-8"}, {"LANG", "es_ES.UTF-8"}}, 2},
        {{{"LC_ALL", ""}, {"LANG", "es_ES.UTF-8"}}, 1},
    };
    for (const auto& c : cases) {
        std::string shown;
        for (const auto& [name, value] : c.environment)
            shown += name + "=" + value + " ";
        SCOPED_TRACE(shown);
        const auto read = [&](const char* name) -> const char* {
            const auto found = c.environment.find(name);
            return found == c.environment.end() ? nullptr : found->second.c_str();
        };
        EXPECT_EQ(DesktopLanguage(read), c.desktop);
        EXPECT_EQ(EffectiveLanguage(CAppSettings().m_appLanguage, read), c.desktop);
        // A language chosen in Settings, English too, overrides the desktop's.
        for (int chosen : {0, 1, 2})
            EXPECT_EQ(EffectiveLanguage(chosen, read), chosen);
    }
}

}  // namespace
