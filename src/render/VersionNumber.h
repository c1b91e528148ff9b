// The (major, minor, build) version of the application, as documents store
// it and as the program shows it.
#pragma once

#include <wx/string.h>

class CVersionNumber {
public:
    CVersionNumber() = default;
    CVersionNumber(int major, int minor, int build) : major(major), minor(minor), build(build) {}
    void Set(int newMajor, int newMinor, int newBuild)
    {
        major = newMajor;
        minor = newMinor;
        build = newBuild;
    }
    // "1.4.12"
    wxString Format() const;
    // "Version 1.4.12" (not translated)
    wxString FormatLong() const;
    bool operator==(const CVersionNumber&) const = default;

    int major = 0;
    int minor = 0;
    int build = 0;
};
