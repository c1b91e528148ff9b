// The program's last chance before it dies: an exception that nothing
// handled (in the main loop or outside it), or a crash signal. Every map
// with unsaved changes gets a recovery copy through the auto-save manager,
// kept so that the next start offers it as after any crash; the user learns
// why the program ends; then the process ends at once. The normal shutdown
// does not run: it would close the maps and their copies on a state that
// the failure may have broken.
#pragma once

#include <wx/string.h>

#include <functional>
#include <memory>
#include <string>

class CAppRecovery;

class CLastChance {
public:
    // The auto-save host of the moment: null before it is made and after it
    // has gone.
    using RecoverySource = std::function<CAppRecovery*()>;
    // Ends the process with the status (std::_Exit by default; tests record
    // the status instead).
    using Ender = std::function<void(int status)>;

    explicit CLastChance(RecoverySource recovery, Ender ender = {});

    // An exception that nothing handled, called from within the handler that
    // caught it (wxApp::OnExceptionInMainLoop, OnUnhandledException): the
    // copies, the message in a box captioned "Quillmere" and on stderr, then
    // the end with EXIT_FAILURE. A second failure while the box is up ends
    // the program at once.
    void OnUncaughtException();
    // A crash signal (wxApp::OnFatalException, inside the signal handler):
    // the copies, and the message on stderr only, as no dialog can run
    // there; the caller then ends the process. The message is written from
    // texts made beforehand, asking for no memory, so that it reaches the
    // user even when the crash left the allocator's lock held; only writing
    // the copies of unsaved maps needs memory, and should that hang an
    // alarm ends the process meanwhile.
    void OnFatalSignal();
    // SIGTERM (the session ends, or a plain kill), from the event loop and
    // not inside the signal handler: a recovery copy of every map with
    // unsaved changes, kept with its index as after a crash, so that the
    // next start offers the work back. True when nothing unsaved is left
    // without its copy; else stderr says that changes may be lost (the
    // program leaves all the same: a signal waits for no answer).
    bool OnTerminate();
    // Ends the process with EXIT_SUCCESS the given seconds from now unless
    // it has ended by then: the way out once the work is safe, should a
    // dialog keep the program from closing.
    void EndWithin(unsigned seconds);

    // SIGTERM's (and SIGHUP's) way out when the program does not take the
    // signal: a long step of the main thread (a large map or note being
    // read) keeps the event loop, which answers it, from running. Started
    // once, before any such step; each signal then arms it as it comes
    // (TerminateCame,
    // from the signal handler). Should the event loop not take that signal
    // (TerminateTaken) within the seconds, a thread of its own writes the
    // copies of the maps with unsaved changes, as on a crash signal, says
    // why on stderr and ends the process: EXIT_SUCCESS, or EXIT_FAILURE
    // when a copy could not be written.
    void WatchTerminate(unsigned seconds);
    // From the signal handler (the signal's number, SIGTERM or SIGHUP):
    // only what a signal handler may do.
    void TerminateCame(int signal);
    // The event loop has taken the signal that came.
    void TerminateTaken();

    // Makes the crash signal's texts anew in the language of the moment
    // (the constructor makes them first; the program calls this once its
    // translations are loaded).
    void PrepareTexts();

    // The exception being handled in words: a standard exception's what(),
    // else a general phrase (also outside a handler).
    static wxString DescribeCurrentException();
    // What the user reads: what happened, then whether the maps with unsaved
    // changes (how many there were) have recovery copies.
    static wxString MakeMessage(const wxString& what, int unsavedMaps, bool copiesWritten);
    // Its two halves: what happened (with the blank line after it), and
    // what became of the unsaved maps.
    static wxString MakeMessageHead(const wxString& what);
    static wxString MakeMessageEnding(int unsavedMaps, bool copiesWritten);

private:
    // Writes the copies; the message for what happened.
    wxString SaveAndDescribe(const wxString& what);
    // Without a dialog (a crash signal, a busy program): the copies of the
    // maps with unsaved changes, and what became of them on stderr. Which
    // of the endings was written: 0 none unsaved, 1 written, 2 failed.
    int WriteCopiesAndSaySo();
    void End(int status);

    RecoverySource m_recovery;
    Ender m_ender;
    bool m_ending = false;
    // A crash signal's message in UTF-8, as written to stderr: its head, then
    // one of the endings (no unsaved map; copies written; copies failed).
    std::string m_fatalHead;
    std::string m_fatalEndings[3];
    // What stderr reads when SIGTERM, or SIGHUP, ends a busy program.
    std::string m_busyHead;
    std::string m_busyHangupHead;
    struct TerminateWatch;
    std::shared_ptr<TerminateWatch> m_terminateWatch;
};
