/*
 * Writes recovery copies of unsaved maps and ends the process, or lets it end, when an exception,
 * a crash signal or a termination signal arrives. The exception path builds its message on the
 * spot and shows it in a box, while the crash path and the watching thread write texts that
 * PrepareTexts made earlier. The exception and crash paths share m_ending, so a second failure
 * does not start the saving again. WatchTerminate must have run before TerminateCame and
 * TerminateTaken have any effect.
 */
#include "app/LastChance.h"

#include "app/AppRecovery.h"
#include "document/AtlavantDoc.h"
#include "view/MessageBoxes.h"

#include <wx/intl.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <chrono>
#include <exception>
#include <thread>

#include <semaphore.h>
#include <time.h>
#include <unistd.h>

namespace {

// How long the copies may take on a crash signal before the alarm ends the
// process.
constexpr unsigned kFatalWatchdogSeconds = 30;

// write(2) until every byte is out or the descriptor refuses: no stdio, no
// memory.
void WriteFully(int fd, const std::string& text)
{
    const char* at = text.data();
    size_t left = text.size();
    while (left > 0) {
        const ssize_t done = write(fd, at, left);
        // An interrupted write is retried from the same place. A short write only advances the
        // position, and zero counts as a refusal, so the loop cannot spin.
        if (done < 0 && errno == EINTR)
            continue;
        if (done <= 0)
            return;
        at += done;
        left -= size_t(done);
    }
}

}  // namespace

CLastChance::CLastChance(RecoverySource recovery, Ender ender)
    : m_recovery(std::move(recovery)), m_ender(std::move(ender))
{
    // Filled in before anything can call End, so m_ender is never empty afterwards.
    if (!m_ender)
        m_ender = [](int status) { std::_Exit(status); };
    PrepareTexts();
}

void CLastChance::PrepareTexts()
{
    m_busyHead = "Quillmere: " +
                 wxString(_("SIGTERM came while a long step kept the program busy; it ends without waiting for it.\n"))
                     .utf8_string();
    m_busyHangupHead =
        "Quillmere: " +
        wxString(_("SIGHUP came while a long step kept the program busy; it ends without waiting for it.\n"))
            .utf8_string();
    m_fatalHead = "Quillmere: " + MakeMessageHead(_("a crash signal")).utf8_string();
    // The index is the value WriteCopiesAndSaySo returns. MakeMessageEnding only tests the count
    // against zero, so 1 stands for any number of unsaved maps.
    m_fatalEndings[0] = MakeMessageEnding(0, false).utf8_string() + "\n";
    m_fatalEndings[1] = MakeMessageEnding(1, true).utf8_string() + "\n";
    m_fatalEndings[2] = MakeMessageEnding(1, false).utf8_string() + "\n";
}

wxString CLastChance::DescribeCurrentException()
{
    // The exception is thrown again only to learn its type. One that is not a std::exception, or
    // whose text is empty or not valid UTF-8, ends at the general phrase below.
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
    return MakeMessageHead(what) + MakeMessageEnding(unsavedMaps, copiesWritten);
}

wxString CLastChance::MakeMessageHead(const wxString& what)
{
    return wxString::Format(_("Quillmere met an unexpected error and must close:\n%s"), what) + wxS("\n\n");
}

wxString CLastChance::MakeMessageEnding(int unsavedMaps, bool copiesWritten)
{
    if (unsavedMaps == 0)
        return _("No map had unsaved changes.");
    if (copiesWritten)
        return _("Recovery copies of the maps with unsaved changes were written; Quillmere offers them the next "
                 "time it starts.");
    return _("The recovery copies of the maps with unsaved changes could not all be written: changes since the "
             "last save may be lost.");
}

wxString CLastChance::SaveAndDescribe(const wxString& what)
{
    // Counted before the save, so that a save that throws still leaves the number of maps at risk
    // for the message.
    int unsaved = 0;
    bool written = false;
    try {
        if (CAppRecovery* recovery = m_recovery ? m_recovery() : nullptr) {
            for (CAtlavantDoc* document : recovery->GetDocuments())
                if (document && (document->IsModified() || document->HasUnconfirmedEdit()))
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
    // std::_Exit does not flush stdio buffers, so pending output would be lost without this.
    std::fflush(nullptr);
    m_ender(status);
}

void CLastChance::OnUncaughtException()
{
    // The message box runs an event loop, in which another exception can arrive here. The return
    // matters when the ender comes back instead of ending the process.
    if (m_ending) {
        End(EXIT_FAILURE);
        return;
    }
    m_ending = true;
    const wxString message = SaveAndDescribe(DescribeCurrentException());
    ShowMessageBox(message, true);
    End(EXIT_FAILURE);
}

int CLastChance::WriteCopiesAndSaySo()
{
    // Stays 0 without a recovery host or unsaved maps, and then nothing is saved.
    int ending = 0;
    try {
        CAppRecovery* recovery = m_recovery ? m_recovery() : nullptr;
        if (recovery && recovery->CountUnsavedMaps() > 0)
            ending = recovery->SaveEverythingNow() ? 1 : 2;
    } catch (...) {
        ending = 2;  // the program ends all the same
    }
    WriteFully(STDERR_FILENO, m_fatalEndings[ending]);
    return ending;
}

void CLastChance::OnFatalSignal()
{
    // Covers a crash while an exception's copies are being written as well as a crash inside this
    // handler: the caller gets control back at once.
    if (m_ending)
        return;
    m_ending = true;
    struct sigaction watchdog {};
    watchdog.sa_handler = SIG_DFL;
    sigemptyset(&watchdog.sa_mask);
    struct sigaction before {};
    // The default action of SIGALRM ends the process, so it is set before the alarm starts; a
    // handler installed elsewhere could otherwise swallow it.
    sigaction(SIGALRM, &watchdog, &before);
    // A process has one alarm, and this call replaces it. If 12 seconds were left on an earlier
    // one, pending is 12 and is armed again below; 0 there just cancels the watchdog.
    const unsigned pending = alarm(kFatalWatchdogSeconds);
    WriteFully(STDERR_FILENO, m_fatalHead);
    WriteCopiesAndSaySo();
    alarm(pending);
    sigaction(SIGALRM, &before, nullptr);
}

bool CLastChance::OnTerminate()
{
    CAppRecovery* recovery = m_recovery ? m_recovery() : nullptr;
    // No copies are attempted on this path: the answer is true without a host, and otherwise only
    // when no map is unsaved.
    if (!recovery || !recovery->Get())
        return recovery == nullptr || recovery->CountUnsavedMaps() == 0;
    const int unsaved = recovery->CountUnsavedMaps();
    bool written = false;
    try {
        // Also when nothing is unsaved: the index keeps the copies the start
        // read and has not offered yet.
        written = recovery->SaveEverythingNow();
    } catch (...) {
        written = false;
    }
    if (unsaved > 0 && !written)
        WriteMessageToStderr(MakeMessageEnding(unsaved, false));
    return unsaved == 0 || written;
}

void CLastChance::EndWithin(unsigned seconds)
{
    // The detached thread may outlive this object, so it holds its own copy of the ender and does
    // not go through End.
    Ender ender = m_ender;
    std::thread([ender, seconds] {
        std::this_thread::sleep_for(std::chrono::seconds(seconds));
        std::fflush(nullptr);
        ender(EXIT_SUCCESS);
    }).detach();
}

// The state the signal handler and the watching thread share: made once and
// never freed while the thread runs (the thread holds it too).
struct CLastChance::TerminateWatch {
    // Posted by TerminateCame to wake the watching thread; taken is posted by TerminateTaken to
    // answer it.
    sem_t came;
    sem_t taken;
    // True from a signal's arrival until one side claims it by exchanging it for false.
    std::atomic<bool> pending{false};
    // The signal that armed the watch last.
    std::atomic<bool> hangup{false};
    unsigned seconds = 0;
};

void CLastChance::WatchTerminate(unsigned seconds)
{
    // A second call keeps the first thread and its seconds.
    if (m_terminateWatch)
        return;
    auto watch = std::make_shared<TerminateWatch>();
    // On failure m_terminateWatch stays null, which turns TerminateCame and TerminateTaken into
    // no-ops.
    if (sem_init(&watch->came, 0, 0) != 0 || sem_init(&watch->taken, 0, 0) != 0)
        return;
    watch->seconds = seconds;
    m_terminateWatch = watch;
    // The shared pointer keeps the semaphores alive, but the thread also uses this, so the object
    // must exist for as long as the thread can act.
    std::thread([this, watch] {
        for (;;) {
            while (sem_wait(&watch->came) != 0 && errno == EINTR) {
            }
            // Already taken (a second SIGTERM before the first was).
            if (!watch->pending.load())
                continue;
            timespec deadline{};
            // The deadline is absolute and monotonic: neither an interrupted wait nor a change of
            // the system time moves it.
            clock_gettime(CLOCK_MONOTONIC, &deadline);
            deadline.tv_sec += time_t(watch->seconds);
            int answered;
            while ((answered = sem_clockwait(&watch->taken, CLOCK_MONOTONIC, &deadline)) != 0 && errno == EINTR) {
            }
            if (answered == 0)
                continue;
            // Only one side can win this exchange. If the event loop won, its post to taken has to
            // be consumed here, or the wait for the next signal would end at once.
            if (!watch->pending.exchange(false)) {
                // Taken just as the time ran out.
                while (sem_wait(&watch->taken) != 0 && errno == EINTR) {
                }
                continue;
            }
            // The main thread is held by a long step and cannot answer:
            // the copies are written from here, as on a crash signal.
            WriteFully(STDERR_FILENO, watch->hangup.load() ? m_busyHangupHead : m_busyHead);
            const int ending = WriteCopiesAndSaySo();
            End(ending == 2 ? EXIT_FAILURE : EXIT_SUCCESS);
            return;
        }
    }).detach();
}

void CLastChance::TerminateCame(int signal)
{
    // The order matters: the thread wakes on the post and must then find pending and hangup
    // already set. The raw pointer leaves the reference count alone inside the handler.
    if (TerminateWatch* watch = m_terminateWatch.get()) {
        watch->hangup.store(signal == SIGHUP);
        watch->pending.store(true);
        sem_post(&watch->came);
    }
}

void CLastChance::TerminateTaken()
{
    // Posts only when it claims a pending signal, so a call with none pending, or one after the
    // thread has claimed it, leaves no stray post behind.
    if (TerminateWatch* watch = m_terminateWatch.get(); watch && watch->pending.exchange(false))
        sem_post(&watch->taken);
}
