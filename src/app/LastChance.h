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
    // there; the caller then ends the process. Should the writing hang on a
    // lock that the crash left held, an alarm ends the process meanwhile.
    void OnFatalSignal();

    // The exception being handled in words: a standard exception's what(),
    // else a general phrase (also outside a handler).
    static wxString DescribeCurrentException();
    // What the user reads: what happened, then whether the maps with unsaved
    // changes (how many there were) have recovery copies.
    static wxString MakeMessage(const wxString& what, int unsavedMaps, bool copiesWritten);

private:
    // Writes the copies; the message for what happened.
    wxString SaveAndDescribe(const wxString& what);
    void End(int status);

    RecoverySource m_recovery;
    Ender m_ender;
    bool m_ending = false;
};
