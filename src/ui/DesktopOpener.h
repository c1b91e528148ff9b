// Hands a file or a web address to the desktop: the file opens in the
// program the desktop associates with it, the address in the default
// browser. Both run the desktop's opener ("xdg-open", of xdg-utils) with the
// path as its one argument (an argument vector, never a shell command line),
// without waiting for the program. A launch that fails (no opener installed,
// no browser) logs nothing: the caller reports it, in one message. The
// desktop's opener starts without knowing whether anything can show the
// file, so a caller first asks whether the desktop has a program for the
// file's type ("xdg-mime query default", of the same package, run with a
// fixed argument vector and waited for); and the opener, once started, may
// still find nothing to run (a viewer that needs a terminal where there is
// none, no browser at all): it then ends with a failure, and the caller's
// report for that is made when it ends. Tests put a launcher of their own
// in the place of the desktop's.
#pragma once

#include <wx/string.h>

#include <functional>

class CDesktopOpener {
public:
    // Takes the file's path or the address instead of the desktop; returns
    // whether something was started.
    using Launcher = std::function<bool(const wxString& target)>;
    // Called on the main thread when the desktop's opener ended having shown
    // nothing.
    using Failed = std::function<void()>;

    // Starts the desktop's program for the file; false when nothing could
    // be started. The opener's later failure calls failed, if given.
    static bool OpenFile(const wxString& path, Failed failed = {});
    // Whether the desktop names a program for files of the MIME type (one
    // of the program's own constants, "application/pdf"); true when it
    // cannot be asked (the opener then tries), and with a launcher of a
    // test in place.
    static bool HasProgramFor(const wxString& mimeType);
    // Opens the address in the default browser; false when no browser
    // started. The opener's later failure calls failed, if given.
    static bool OpenUrl(const wxString& url, Failed failed = {});
    // Puts a launcher in the place of the desktop's (null: the desktop's
    // again); returns the launcher it replaces. Main thread only.
    static Launcher SetLauncher(Launcher launcher);
};
