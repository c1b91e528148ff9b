/*
 * Tests a typed name against a fixed series of refusals and turns the first that applies into a
 * translated message with the name in it.
 */
#include "library/FileStem.h"

#include <wx/intl.h>

const char* IsSafeFileStem(const wxString& name)
{
    if (name.empty())
        return wxTRANSLATE("Please type a name.");
    if (name == wxS(".") || name == wxS(".."))
        return wxTRANSLATE("\"%s\" cannot be used as a name. Please choose a different name.");
    // The empty name has returned already, so there is a first character to look at; ".map" is
    // refused here, "a.map" is not.
    if (name[0] == '.')
        return wxTRANSLATE("\"%s\" begins with \".\", which would make it a hidden file. Please choose a name that "
                           "begins with another character.");
    if (name.find('/') != wxString::npos)
        return wxTRANSLATE("\"%s\" contains \"/\", which cannot be part of a file name. Please choose a different "
                           "name.");
    if (name.find(wxUniChar(0)) != wxString::npos)
        return wxTRANSLATE("\"%s\" contains a null character, which cannot be part of a file name. Please choose a "
                           "different name.");
    return nullptr;
}

wxString FileStemMessage(const wxString& name)
{
    const char* key = IsSafeFileStem(name);
    if (!key)
        return wxString();
    // The name is shown up to a null character it may hold.
    const wxString shown = name.BeforeFirst(wxUniChar(0));
    wxString text = wxGetTranslation(wxString::FromUTF8(key));
    // Replaced as plain text, so percent signs in the name do no harm; the message for an empty
    // name has no "%s" and stays unchanged.
    text.Replace(wxS("%s"), shown, false);
    return text;
}
