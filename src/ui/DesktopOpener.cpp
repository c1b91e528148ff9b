#include "ui/DesktopOpener.h"

#include <wx/log.h>
#include <wx/process.h>
#include <wx/stream.h>
#include <wx/filefn.h>
#include <wx/utils.h>

namespace {

CDesktopOpener::Launcher& TheLauncher()
{
    static CDesktopOpener::Launcher launcher;
    return launcher;
}

// One run of the desktop's opener. It ends when the program it started
// ends (or at once, on desktops whose opener hands the file on); an exit
// status other than 0 means it found nothing to show the target with. The
// run deletes itself when the opener ends.
class OpenerRun : public wxProcess {
public:
    explicit OpenerRun(CDesktopOpener::Failed failed) : m_failed(std::move(failed)) {}
    void OnTerminate(int, int status) override
    {
        if (status != 0 && m_failed)
            m_failed();
        delete this;
    }

private:
    CDesktopOpener::Failed m_failed;
};

// Starts the desktop's opener found on the search path with the target as
// its one argument; false when there is none or it could not be started.
bool RunOpener(const wxString& target, CDesktopOpener::Failed failed)
{
    wxString search, opener;
    if (!wxGetEnv(wxS("PATH"), &search) || !wxFindFileInPath(&opener, search, wxS("xdg-open")))
        return false;
    const wxScopedCharBuffer program = opener.fn_str();
    const wxScopedCharBuffer argument = target.fn_str();
    const char* const argv[] = {program.data(), argument.data(), nullptr};
    auto* run = new OpenerRun(std::move(failed));
    if (wxExecute(argv, wxEXEC_ASYNC, run) == 0) {
        delete run;
        return false;
    }
    return true;
}

// The target to the test's launcher, else to the desktop's opener. The
// caller says what failed, once: the toolkit's own complaint would be a
// second message box.
bool Launch(const wxString& target, CDesktopOpener::Failed failed)
{
    wxLogNull quiet;
    if (TheLauncher())
        return TheLauncher()(target);
    return RunOpener(target, std::move(failed));
}

}  // namespace

bool CDesktopOpener::OpenFile(const wxString& path, Failed failed)
{
    if (path.empty())
        return false;
    return Launch(path, std::move(failed));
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

bool CDesktopOpener::OpenUrl(const wxString& url, Failed failed)
{
    if (url.empty())
        return false;
    return Launch(url, std::move(failed));
}

CDesktopOpener::Launcher CDesktopOpener::SetLauncher(Launcher launcher)
{
    Launcher previous = std::move(TheLauncher());
    TheLauncher() = std::move(launcher);
    return previous;
}
