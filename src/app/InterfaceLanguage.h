// The interface languages: the setting's numbers (0 English, 1 Spanish,
// 2 German, 3 French) and the loading of their message catalogs.
#pragma once

#include <wx/intl.h>
#include <wx/string.h>

#include <functional>

// The language of a setting; wxLANGUAGE_ENGLISH outside the table.
wxLanguage InterfaceLanguage(int setting);

// The setting of the desktop's language as the environment names it, in
// the order gettext reads it: the first of LANGUAGE's list (colon-separated)
// that is English, Spanish or German, unless the locale is "C" or "POSIX";
// else the first set of LC_ALL, LC_MESSAGES and LANG. 0 (English) for any
// other language or nothing.
// `variable` reads the environment (getenv when empty).
int DesktopLanguage(const std::function<const char*(const char*)>& variable = {});

// The setting in effect: a language chosen in Settings, else (a negative
// setting, CAppSettings::kDesktopLanguage) the desktop's.
int EffectiveLanguage(int setting, const std::function<const char*(const char*)>& variable = {});

// Whether the system has a locale of the setting's language (English
// always): without one the texts are still translated, but numbers and
// dates keep the system's form.
bool SystemHasLocale(int setting);

// Loads the catalogs of the setting's language: the program's own (domain
// "QLM", sought first under prefix/<language>/LC_MESSAGES) and the
// toolkit's, whose texts its own dialogs and stock entries show. Needs no
// locale of the system. English loads nothing; false when the program's
// catalog could not be found.
bool LoadInterfaceCatalogs(int setting, const wxString& prefix);
