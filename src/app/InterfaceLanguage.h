// The interface languages: the setting's numbers (0 English, 1 Spanish,
// 2 German, 3 French) and the loading of their message catalogs.
#pragma once

#include <wx/intl.h>
#include <wx/string.h>

// The language of a setting; wxLANGUAGE_ENGLISH outside the table.
wxLanguage InterfaceLanguage(int setting);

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
