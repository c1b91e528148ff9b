/*
 * Writes the three numbers as unpadded decimals, so as text 1.4.12 sorts before 1.4.2.
 */
#include "render/VersionNumber.h"

wxString CVersionNumber::Format() const
{
    return wxString::Format(wxS("%d.%d.%d"), major, minor, build);
}

wxString CVersionNumber::FormatLong() const
{
    return wxString::Format(wxS("Version %d.%d.%d"), major, minor, build);
}
