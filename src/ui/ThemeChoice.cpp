/*
 * Fills a choice with the theme names and selects one of them, matching names through
 * FindThemeName.
 */
#include "ui/ThemeChoice.h"

#include "library/ThemeFolders.h"

#include <wx/choice.h>

#include <vector>

wxString FillThemeChoice(wxChoice& choice, const wxString& preselect)
{
    choice.Clear();
    EnsureSomeTheme();
    for (const wxString& theme : ListThemeFolders())
        choice.Append(theme);
    if (!SelectThemeEntry(choice, preselect) && !choice.IsEmpty())
        choice.SetSelection(0);
    return choice.GetStringSelection();
}

bool SelectThemeEntry(wxChoice& choice, const wxString& theme)
{
    // The names are copied in the choice's order, so the index found is also the entry to select.
    std::vector<wxString> names;
    names.reserve(choice.GetCount());
    for (unsigned i = 0; i < choice.GetCount(); ++i)
        names.push_back(choice.GetString(i));
    const int found = FindThemeName(names, theme);
    if (found < 0)
        return false;
    choice.SetSelection(found);
    return true;
}
