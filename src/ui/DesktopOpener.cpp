#include "ui/DesktopOpener.h"

#include <wx/log.h>
#include <wx/utils.h>

namespace {

CDesktopOpener::Recorder& TheRecorder()
{
    static CDesktopOpener::Recorder recorder;
    return recorder;
}

}  // namespace

std::vector<wxString> CDesktopOpener::MakeOpenCommand(const wxString& path)
{
    return {wxS("xdg-open"), path};
}

bool CDesktopOpener::OpenFile(const wxString& path)
{
    if (path.empty())
        return false;
    // The caller says what failed, once: the toolkit's own complaint would
    // be a second message box.
    wxLogNull quiet;
    const std::vector<wxString> argv = MakeOpenCommand(path);
    if (TheRecorder())
        return TheRecorder()(argv);
    std::vector<const wchar_t*> args;
    for (const wxString& arg : argv)
        args.push_back(arg.wc_str());
    args.push_back(nullptr);
    // Asynchronous: the pid, or 0 when the program could not be started.
    return wxExecute(args.data(), wxEXEC_ASYNC) > 0;
}

bool CDesktopOpener::OpenUrl(const wxString& url)
{
    wxLogNull quiet;
    if (TheRecorder())
        return TheRecorder()({url});
    return wxLaunchDefaultBrowser(url);
}

CDesktopOpener::Recorder CDesktopOpener::SetRecorder(Recorder recorder)
{
    Recorder previous = std::move(TheRecorder());
    TheRecorder() = std::move(recorder);
    return previous;
}
