#include "app/LastChance.h"

#include "app/AppRecovery.h"
#include "document/AtlavantDoc.h"
#include "view/MessageBoxes.h"

#include <wx/intl.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <exception>

#include <unistd.h>

namespace {

// How long the copies may take on a crash signal before the alarm ends the
// process.
constexpr unsigned kFatalWatchdogSeconds = 30;

}  // namespace

CLastChance::CLastChance(RecoverySource recovery, Ender ender)
    : m_recovery(std::move(recovery)), m_ender(std::move(ender))
{
    if (!m_ender)
        m_ender = [](int status) { std::_Exit(status); };
}

wxString CLastChance::DescribeCurrentException()
{
    if (const std::exception_ptr error = std::current_exception()) {
        try {
            std::rethrow_exception(error);
        } catch (const std::exception& e) {
            const wxString text = wxString::FromUTF8(e.what());
            if (!text.empty())
                return text;
        } catch (...) {
        }
    }
    return _("an error of an unknown kind");
}

wxString CLastChance::MakeMessage(const wxString& what, int unsavedMaps, bool copiesWritten)
{
    wxString message = wxString::Format(_("Quillmere met an unexpected error and must close:\n%s"), what) +
                       wxS("\n\n");
    if (unsavedMaps == 0)
        message += _("No map had unsaved changes.");
    else if (copiesWritten)
        message += _("Recovery copies of the maps with unsaved changes were written; Quillmere offers them the next "
                     "time it starts.");
    else
        message += _("The recovery copies of the maps with unsaved changes could not all be written: changes "
                     "since the last save may be lost.");
    return message;
}

wxString CLastChance::SaveAndDescribe(const wxString& what)
{
    int unsaved = 0;
    bool written = false;
    try {
        if (CAppRecovery* recovery = m_recovery ? m_recovery() : nullptr) {
            for (CAtlavantDoc* document : recovery->GetDocuments())
                if (document && document->IsModified())
                    ++unsaved;
            written = recovery->SaveEverythingNow();
        }
    } catch (...) {
        written = false;  // the program ends all the same
    }
    return MakeMessage(what, unsaved, written);
}

void CLastChance::End(int status)
{
    std::fflush(nullptr);
    m_ender(status);
}

void CLastChance::OnUncaughtException()
{
    if (m_ending) {
        End(EXIT_FAILURE);
        return;
    }
    m_ending = true;
    const wxString message = SaveAndDescribe(DescribeCurrentException());
    ShowMessageBox(message, true);
    End(EXIT_FAILURE);
}

void CLastChance::OnFatalSignal()
{
    if (m_ending)
        return;
    m_ending = true;
    struct sigaction watchdog {};
    watchdog.sa_handler = SIG_DFL;
    sigemptyset(&watchdog.sa_mask);
    struct sigaction before {};
    sigaction(SIGALRM, &watchdog, &before);
    const unsigned pending = alarm(kFatalWatchdogSeconds);
    WriteMessageToStderr(SaveAndDescribe(_("a crash signal")));
    alarm(pending);
    sigaction(SIGALRM, &before, nullptr);
}
