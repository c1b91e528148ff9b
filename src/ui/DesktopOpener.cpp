#include "ui/DesktopOpener.h"

#include <wx/log.h>
#include <wx/utils.h>

namespace {

CDesktopOpener::Launcher& TheLauncher()
{
    static CDesktopOpener::Launcher launcher;
    return launcher;
}

}  // namespace

bool CDesktopOpener::OpenFile(const wxString& path)
{
    if (path.empty())
        return false;
    // The caller says what failed, once: the toolkit's own complaint would
    // be a second message box.
    wxLogNull quiet;
    if (TheLauncher())
        return TheLauncher()(path);
    // False when the desktop has no opener to run; a program started by it
    // is not waited for.
    return wxLaunchDefaultApplication(path);
}

bool CDesktopOpener::OpenUrl(const wxString& url)
{
    wxLogNull quiet;
    if (TheLauncher())
        return TheLauncher()(url);
    return wxLaunchDefaultBrowser(url);
}

CDesktopOpener::Launcher CDesktopOpener::SetLauncher(Launcher launcher)
{
    Launcher previous = std::move(TheLauncher());
    TheLauncher() = std::move(launcher);
    return previous;
}
