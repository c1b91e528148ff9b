// Hands a file or a web address to the desktop: the file opens in the
// program the desktop associates with it, the address in the default
// browser. A file is opened by running "xdg-open" with the path as its one
// argument (an argument vector, never a shell command line), asynchronously:
// the caller does not wait for the program. A launch that fails logs
// nothing: the caller reports it, in one message. Tests put a recorder in
// the place of the launch.
#pragma once

#include <wx/string.h>

#include <functional>
#include <vector>

class CDesktopOpener {
public:
    // Given the argument vector (or the address) instead of launching;
    // returns what the launch would have returned.
    using Recorder = std::function<bool(const std::vector<wxString>& argv)>;

    // Starts the desktop's program for the file; false when nothing could
    // be started.
    static bool OpenFile(const wxString& path);
    // Opens the address in the default browser; false when no browser
    // started.
    static bool OpenUrl(const wxString& url);
    // The argument vector that opens a file.
    static std::vector<wxString> MakeOpenCommand(const wxString& path);
    // Puts a recorder in the place of every launch (null launches again);
    // returns the recorder it replaces. Main thread only.
    static Recorder SetRecorder(Recorder recorder);
};
