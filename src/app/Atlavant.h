// The application object: start-up, the single running instance, the
// settings file, the interface language and shutdown.
//
// Start-up order: the command line, parsed once before the toolkit starts
// and again after it took its own options out ("--help" and "--version"
// print to stdout; an option the parser does not know prints the usage to
// stderr);
// one instance per user (a second start hands its first file to the running
// instance over the channel of CrossProcess.h and ends); the channel's server; image
// handlers and names; the drawing library (a failure is reported and ends
// the program); the document manager with the two map templates; the data
// roots; "QLMConfig.ini" with the settings; the language; the main frame with
// its folders, settings, file history and window. The frame's StartupEvent
// finishes the start once the main loop runs: recovery, the command-line
// files, then the open requests that arrived meanwhile.
//
// Shutdown order: closing the frame closes the documents, removes the
// auto-save copies, writes the settings and stores the layout; OnExit saves the file history under
// "/Recent Files" and removes the instance lock and the channel; the base
// writes the configuration file.
//
// Failures: an exception that no handler caught, in the main loop or
// outside it, and a crash signal (SIGSEGV, SIGBUS, SIGFPE, SIGILL) end the
// program through its last chance (LastChance.h): recovery copies of the
// modified maps, a message, and the end without the shutdown above.
#pragma once

#include "app/LastChance.h"

#include <wx/app.h>
#include <wx/intl.h>

#include <memory>
#include <optional>
#include <vector>

class CAppRecovery;
class CMainFrameWx;
class COpenRequestQueue;
class CrossProcessServer;
class wxCmdLineParser;
class wxDocManager;
class CInstanceLock;

class CWxMyApp : public wxApp {
public:
    CWxMyApp();
    ~CWxMyApp() override;

    bool OnInit() override;
    int OnExit() override;
    // The last chance (see the header). None of them returns.
    bool OnExceptionInMainLoop() override;
    void OnUnhandledException() override;
    // Returns, and the toolkit's signal handler aborts.
    void OnFatalException() override;
    void OnInitCmdLine(wxCmdLineParser& parser) override;
    bool OnCmdLineParsed(wxCmdLineParser& parser) override;
    bool OnCmdLineHelp(wxCmdLineParser& parser) override;
    bool OnCmdLineError(wxCmdLineParser& parser) override;

    // The exit status of a start that ended before the main loop: 0 after
    // "--help", "--version" or a file handed to the running instance, 2 for
    // a command line the parser refused, 1 for any other failure (no
    // display, the drawing library, a running instance that did not
    // answer).
    static int GetEarlyExitCode();
    // Parses the command line before the toolkit starts, so that what it
    // answers needs no display: "--help" and "--version" (on stdout, status
    // 0) and a command line the parser refuses (what is wrong and the usage
    // on stderr, status 2). The exit status then, else nothing: also when
    // an argument may be one of the toolkit's own options, which the full
    // start takes out before it parses again.
    static std::optional<int> AnswerBeforeToolkit(int argc, char** argv);
    // The program's options and parameters.
    static void DescribeCommandLine(wxCmdLineParser& parser);

    // Null until the frame's creation has returned.
    CMainFrameWx* GetMainFrame() const { return m_mainFrame; }
    const std::vector<wxString>& GetCommandLineFiles() const { return m_files; }

    // Sets up the interface language (0 English, 1 Spanish, 2 German, 3
    // French) with the message catalogs of the domain "QLM" sought first
    // under the prefix folder. English needs no catalog.
    void SetLocalization(int language, const wxString& prefix);

    // An open request of the single-instance channel: a map file to open
    // (already checked), or empty to bring the frame to the front. Queued
    // until the start-up has finished, and while a map is being opened.
    void HandleOpenRequest(const wxString& path);
    // The StartupEvent's work: recovery, the command-line files, then the
    // queued requests.
    void FinishStartup();

    // The auto-save manager, made at the end of the start-up; null before
    // and when it could not be made.
    CAppRecovery* GetDataRecovery() const { return m_recovery.get(); }

    // Closes the main frame as if the user did (SIGTERM).
    void CloseOnSignal();

private:
    bool RunSecondInstance(const wxString& socketPath);
    void OpenRequest(const wxString& path);
    // The recovery hand-over of the start: asks about auto-saved maps and
    // reopens them before anything else opens.
    void RecoverAutoSavedDocuments();
    void OnIdle(wxIdleEvent& event);

    std::vector<wxString> m_files;
    CMainFrameWx* m_mainFrame = nullptr;
    std::unique_ptr<CInstanceLock> m_lock;
    std::unique_ptr<CrossProcessServer> m_server;
    std::unique_ptr<COpenRequestQueue> m_requests;
    std::unique_ptr<wxDocManager> m_docManager;
    std::unique_ptr<CAppRecovery> m_recovery;
    CLastChance m_lastChance{[this] { return m_recovery.get(); }};
    wxString m_configFile;
    // The lines of the configuration file that could not be read (told at
    // the end of the start, which then offers every recovery copy).
    std::vector<size_t> m_configLinesDropped;
    bool m_configUnreadable = false;
    // The user data folder cannot be written (told once at the start).
    bool m_dataFolderReadOnly = false;
    wxLocale m_locale;
    bool m_localeSet = false;
    int m_autoSaveInterval = 0;
    // A SIGTERM came while the frame was being made.
    bool m_closeRequested = false;
    // SIGTERM asked for the close: the start-up dialog is not offered.
    bool m_closing = false;
};

wxDECLARE_APP(CWxMyApp);
