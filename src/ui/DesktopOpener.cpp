#include "ui/DesktopOpener.h"

#include <wx/log.h>
#include <wx/process.h>
#include <wx/stream.h>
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

bool CDesktopOpener::HasProgramFor(const wxString& mimeType)
{
    if (TheLauncher() || mimeType.empty())
        return true;
    wxLogNull quiet;
    wxProcess query;
    query.Redirect();
    const wxScopedCharBuffer type = mimeType.utf8_str();
    const char* const argv[] = {"xdg-mime", "query", "default", type.data(), nullptr};
    const long code = wxExecute(argv, wxEXEC_SYNC | wxEXEC_NOEVENTS, &query);
    // The query not found or failing tells nothing either way.
    if (code != 0)
        return true;
    wxString answer;
    if (wxInputStream* out = query.GetInputStream()) {
        char buffer[256];
        while (out->CanRead() && answer.length() < 4096) {
            out->Read(buffer, sizeof(buffer));
            answer += wxString::FromUTF8(buffer, out->LastRead());
            if (out->LastRead() == 0)
                break;
        }
    }
    answer.Trim(true).Trim(false);
    return !answer.empty();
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
