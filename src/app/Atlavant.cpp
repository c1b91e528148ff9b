#include "app/Atlavant.h"
#include "app/InterfaceLanguage.h"

#include "app/AppRecovery.h"
#include "app/CrossProcess.h"
#include "app/DocManagerFactory.h"
#include "app/MainFrameWx.h"
#include "document/ConfigFile.h"
#include "records/DataFileProblems.h"
#include "records/FrameAccess.h"
#include "render/DataFolders.h"
#include "render/gdiplus/GdiPlus.h"
#include "ui/AppSettings.h"
#include "ui/MissingFontDlg.h"
#include "ui/QuestionDlg.h"
#include "ui/RichTextLoading.h"
#include "ui/StartupDlg.h"
#include "view/AtlavantDocWx.h"
#include "view/ChooserPlaces.h"
#include "view/MessageBoxes.h"

#include <wx/cmdline.h>
#include <wx/config.h>
#include <wx/dialog.h>
#include <wx/docview.h>
#include <wx/fileconf.h>
#include <wx/filehistory.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/msgout.h>
#include <wx/stdpaths.h>
#include <wx/toplevel.h>
#include <wx/translation.h>
#include <wx/uilocale.h>
#include <wx/utils.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <cstdlib>
#include <exception>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Errors and warnings show in a message box captioned with the program's
// name and are written to stderr as well; info and verbose messages are
// dropped by the log level.
class CVisibleLog : public wxLogGui {
protected:
    void DoLogRecord(wxLogLevel level, const wxString& msg, const wxLogRecordInfo& info) override
    {
        if (level <= wxLOG_Warning)
            WriteMessageToStderr(msg);
        wxLogGui::DoLogRecord(level, msg, info);
    }
};

void OnTerminateSignal(int) { wxGetApp().CloseOnSignal(); }

// SIGTERM (and SIGHUP) reaches the toolkit's handler, which leaves it for
// the event loop, through this one, which arms the last chance's watch first
// (it answers when the event loop does not).
CLastChance* g_terminateWatch = nullptr;
struct sigaction g_toolkitTerminate {};
struct sigaction g_toolkitHangup {};

void OnTerminateArrived(int signal, siginfo_t* info, void* context)
{
    const int saved = errno;
    if (g_terminateWatch)
        g_terminateWatch->TerminateCame(signal);
    const struct sigaction& toolkit = signal == SIGHUP ? g_toolkitHangup : g_toolkitTerminate;
    if (toolkit.sa_flags & SA_SIGINFO)
        toolkit.sa_sigaction(signal, info, context);
    else if (toolkit.sa_handler != SIG_DFL && toolkit.sa_handler != SIG_IGN)
        toolkit.sa_handler(signal);
    errno = saved;
}

// How long the event loop is given to take a SIGTERM before the watch ends
// the program.
constexpr unsigned kTakeTerminateSeconds = 3;

// How long the close after SIGTERM may take once the maps' copies are on the
// disk.
constexpr unsigned kTerminateSeconds = 3;

// The status of a start that ends before the main loop (see the header).
constexpr int kUsageExitCode = 2;
int g_earlyExitCode = 1;

void PrintToStdout(const wxString& text)
{
    std::fputs(static_cast<const char*>(text.utf8_str()), stdout);
    std::fflush(stdout);
}

// The options the toolkit takes out of the command line when it starts
// (its own and its display's), which the program's parser does not know.
bool MayHoldToolkitOption(int argc, char** argv)
{
    static const char* const kToolkitOptions[] = {"--display", "--class", "--name", "--gtk-module",
                                                  "--g-fatal-warnings", "--gtk-debug", "--gtk-no-debug",
                                                  "--gdk-debug", "--gdk-no-debug"};
    for (int i = 1; i < argc && std::strcmp(argv[i], "--") != 0; ++i)
        for (const char* option : kToolkitOptions) {
            const size_t n = std::strlen(option);
            if (!std::strncmp(argv[i], option, n) && (argv[i][n] == '\0' || argv[i][n] == '='))
                return true;
        }
    return false;
}

// "Quillmere 1.0.6"
wxString VersionLine()
{
    return wxS("Quillmere ") + GetApplicationVersion().Format();
}

// The wx languages of the "App Language" values.
// For a launcher that times the start-up: with QLM_FIRST_PAINT_FD naming a
// pipe it holds open, one byte is written to it when a window of the main
// frame (not the splash in front of it) is first painted, and the pipe is
// closed. Without the variable nothing is watched.
class FirstPaintNotice : public wxEventFilter {
public:
    // Called before the toolkit opens descriptors of its own: only a pipe
    // the program was started with is taken, never a descriptor the program
    // opens later under that number. The variable is not handed on.
    static void Take()
    {
        const char* named = std::getenv("QLM_FIRST_PAINT_FD");
        if (!named)
            return;
        char* end = nullptr;
        const long fd = std::strtol(named, &end, 10);
        struct stat info {};
        if (end != named && *end == '\0' && fd > 2 && fd < 1024 && ::fstat(int(fd), &info) == 0 &&
            S_ISFIFO(info.st_mode)) {
            ::fcntl(int(fd), F_SETFD, FD_CLOEXEC);
            s_taken = int(fd);
        }
        ::unsetenv("QLM_FIRST_PAINT_FD");
    }
    static void Watch(const wxWindow* frame)
    {
        if (s_taken >= 0)
            new FirstPaintNotice(frame, std::exchange(s_taken, -1));
    }
    int FilterEvent(wxEvent& event) override
    {
        if (m_fd < 0 || event.GetEventType() != wxEVT_PAINT)
            return Event_Skip;
        auto* window = dynamic_cast<wxWindow*>(event.GetEventObject());
        if (!window || wxGetTopLevelParent(window) != m_frame)
            return Event_Skip;
        const char byte = 'p';
        if (::write(m_fd, &byte, 1) < 0) {
            // The launcher is gone: there is no one left to tell.
        }
        ::close(m_fd);
        m_fd = -1;
        // Not while the filters are walked.
        wxTheApp->CallAfter([this] {
            wxEvtHandler::RemoveFilter(this);
            delete this;
        });
        return Event_Skip;
    }

private:
    FirstPaintNotice(const wxWindow* frame, int fd) : m_frame(frame), m_fd(fd) { wxEvtHandler::AddFilter(this); }
    const wxWindow* m_frame;
    int m_fd;
    static inline int s_taken = -1;
};

}  // namespace

CWxMyApp::CWxMyApp()
{
    FirstPaintNotice::Take();
}

CWxMyApp::~CWxMyApp() = default;

void CWxMyApp::DescribeCommandLine(wxCmdLineParser& parser)
{
    // The toolkit's own switches are left out: its "--verbose" would do
    // nothing, as the log level is fixed at start-up.
    parser.SetLogo(VersionLine() + wxS(": ") + _("draws fantasy and role-playing maps."));
    parser.AddSwitch(wxS("h"), wxS("help"), _("show this help and exit"), wxCMD_LINE_OPTION_HELP);
    parser.AddSwitch(wxString(), wxS("version"), _("show the version and exit"));
    parser.AddParam(_("input files"), wxCMD_LINE_VAL_STRING, wxCMD_LINE_PARAM_OPTIONAL | wxCMD_LINE_PARAM_MULTIPLE);
    // Accepted, never read and not listed: it means nothing on Linux.
    parser.AddOption(wxS("RestartByRestartManager"), wxS("RestartByRestartManager"), wxS("RestartByRestartManager"),
                     wxCMD_LINE_VAL_STRING, wxCMD_LINE_HIDDEN);
}

// The usage is said in the desktop's language: the settings are not read
// before the toolkit starts. The toolkit's own loader needs the application
// object, so the catalogs are read from where they are installed: the
// program's beside it, the toolkit's in the system's locale folder. They go
// again when the program starts.
class CUsageLanguage {
public:
    CUsageLanguage()
    {
        const int language = DesktopLanguage();
        if (language == 0)
            return;
        const wxLanguageInfo* info = wxLocale::GetLanguageInfo(InterfaceLanguage(language));
        char program[4096];
        const ssize_t length = readlink("/proc/self/exe", program, sizeof program - 1);
        if (!info || length <= 0)
            return;
        program[length] = '\0';
        auto* translations = new wxTranslations;
        translations->SetLoader(new CFolderLoader(wxFileName(wxString::FromUTF8(program)).GetPath()));
        translations->SetLanguage(info->CanonicalName.BeforeFirst(wxS('_')));
        wxLogNull quiet;
        translations->AddCatalog(wxS("wxstd-3.2"));
        translations->AddCatalog(wxS("QLM"));
        wxTranslations::Set(translations);
        m_loaded = true;
    }
    ~CUsageLanguage()
    {
        if (m_loaded)
            wxTranslations::Set(nullptr);
    }

private:
    class CFolderLoader : public wxTranslationsLoader {
    public:
        explicit CFolderLoader(const wxString& folder) : m_folder(folder) {}
        wxMsgCatalog* LoadCatalog(const wxString& domain, const wxString& language) override
        {
            for (const wxString& root : {m_folder, wxString(wxS("/usr/share/locale"))}) {
                const wxString file = root + wxS("/") + language + wxS("/LC_MESSAGES/") + domain + wxS(".mo");
                if (wxFileExists(file))
                    return wxMsgCatalog::CreateFromFile(file, domain);
            }
            return nullptr;
        }
        wxArrayString GetAvailableTranslations(const wxString&) const override { return wxArrayString(); }

    private:
        wxString m_folder;
    };
    bool m_loaded = false;
};

std::optional<int> CWxMyApp::AnswerBeforeToolkit(int argc, char** argv)
{
    // Only a command line that is answered here needs the catalogs.
    std::optional<CUsageLanguage> language;
    if (argc > 1)
        language.emplace();
    wxCmdLineParser parser(argc, argv);
    DescribeCommandLine(parser);
    // The first pass says nothing: what it refuses is said below, or by the
    // full start.
    struct CSilentOutput : wxMessageOutput {
        void Output(const wxString&) override {}
    };
    wxMessageOutput* previous = wxMessageOutput::Set(new CSilentOutput);
    const int parsed = parser.Parse(false);
    delete wxMessageOutput::Set(previous);
    switch (parsed) {
    case -1:
        PrintToStdout(parser.GetUsageString());
        return 0;
    case 0:
        if (!parser.Found(wxS("version")))
            return std::nullopt;
        PrintToStdout(VersionLine() + wxS("\n"));
        return 0;
    default:
        break;
    }
    if (MayHoldToolkitOption(argc, argv))
        return std::nullopt;
    // Parsed again to say what is wrong, on stderr, then the usage.
    wxMessageOutputStderr errors;
    previous = wxMessageOutput::Set(&errors);
    wxCmdLineParser again(argc, argv);
    DescribeCommandLine(again);
    again.Parse(false);
    again.Usage();
    wxMessageOutput::Set(previous);
    return kUsageExitCode;
}

void CWxMyApp::OnInitCmdLine(wxCmdLineParser& parser)
{
    DescribeCommandLine(parser);
}

bool CWxMyApp::OnCmdLineParsed(wxCmdLineParser& parser)
{
    if (parser.Found(wxS("version"))) {
        PrintToStdout(VersionLine() + wxS("\n"));
        g_earlyExitCode = 0;
        return false;
    }
    for (size_t i = 0; i < parser.GetParamCount(); ++i)
        m_files.push_back(parser.GetParam(i));
    return true;
}

bool CWxMyApp::OnCmdLineHelp(wxCmdLineParser& parser)
{
    // Asked for: on stdout, and a success.
    PrintToStdout(parser.GetUsageString());
    g_earlyExitCode = 0;
    return false;
}

bool CWxMyApp::OnCmdLineError(wxCmdLineParser& parser)
{
    // The parser has written what is wrong; the usage follows on stderr.
    parser.Usage();
    g_earlyExitCode = kUsageExitCode;
    return false;
}

int CWxMyApp::GetEarlyExitCode()
{
    return g_earlyExitCode;
}

bool CWxMyApp::OnInit()
{
    wxUILocale::UseDefault();
    if (!wxApp::OnInit())
        return false;
    wxLog::SetVerbose(false);
    wxLog::SetLogLevel(wxLOG_Status);
    delete wxLog::SetActiveTarget(new CVisibleLog);
    // A crash signal reaches OnFatalException.
    wxHandleFatalExceptions(true);
    // No chooser offers the folder the program was started from.
    KeepWorkingFolderOutOfChoosers();

    // One instance per user and executable name: the name is taken before
    // the application's name is set, so it is the executable's. Its lock
    // file lies in the user data folder, beside the channel's socket; where
    // that folder cannot hold them (a home on a read-only file system), both
    // lie in a folder of the runtime folder named after it, which a second
    // start finds the same way.
    const wxString lockName = GetAppName() + wxS("-") + wxGetUserId();
    SetVendorName(wxS("Kestrelwyn"));
    SetAppName(wxS("Quillmere"));
    const wxString userData = wxStandardPaths::Get().GetUserDataDir();
    wxString channelFolder = userData;
    const bool dataFolderThere = PrepareChannelFolder(userData);
    bool channelReady = dataFolderThere;
    m_lock = std::make_unique<CInstanceLock>();
    CInstanceLock::Outcome lock = CInstanceLock::Outcome::Unusable;
    if (channelReady)
        lock = m_lock->Take(wxFileName(userData, lockName).GetFullPath());
    if (lock == CInstanceLock::Outcome::Unusable) {
        const wxString runtime = GetRuntimeChannelFolder(userData);
        if (!runtime.empty() && PrepareChannelFolder(runtime)) {
            channelFolder = runtime;
            channelReady = true;
            lock = m_lock->Take(wxFileName(runtime, lockName).GetFullPath());
        }
    }
    const wxString socketPath = GetChannelPath(channelFolder);
    if (lock == CInstanceLock::Outcome::Held)
        return RunSecondInstance(socketPath);

    // A desktop logout (or a plain kill) closes the frame as the user would,
    // so the settings are written. The toolkit runs the handler from its
    // event loop; a signal during the start is acted on once the frame is
    // there. Should a long step (a map or a note being read) keep the event
    // loop from running, the last chance's watch, armed by the signal
    // itself, ends the program with its work safe a few seconds after it.
    // The terminal the program was started from closing (SIGHUP) ends it
    // the same way, with the maps' recovery copies written, unless the
    // program was started to ignore it.
    struct sigaction hangupAtStart {};
    sigaction(SIGHUP, nullptr, &hangupAtStart);
    const bool takeHangup = hangupAtStart.sa_handler != SIG_IGN;
    SetSignalHandler(SIGTERM, &OnTerminateSignal);
    if (takeHangup)
        SetSignalHandler(SIGHUP, &OnTerminateSignal);
    m_lastChance.WatchTerminate(kTakeTerminateSeconds);
    g_terminateWatch = &m_lastChance;
    struct sigaction arrived {};
    arrived.sa_sigaction = &OnTerminateArrived;
    arrived.sa_flags = SA_SIGINFO | SA_RESTART;
    sigemptyset(&arrived.sa_mask);
    sigaction(SIGTERM, &arrived, &g_toolkitTerminate);
    if (takeHangup)
        sigaction(SIGHUP, &arrived, &g_toolkitHangup);

    // The channel's server, only now that this is the first instance. Its
    // requests wait in the queue until the start-up has finished.
    m_requests = std::make_unique<COpenRequestQueue>([this](const wxString& path) { OpenRequest(path); });
    if (channelReady) {
        m_server = std::make_unique<CrossProcessServer>([](const wxString& path) {
            wxGetApp().HandleOpenRequest(path);
        });
        if (!m_server->CreateAt(socketPath))
            m_server.reset();
    }

    wxInitAllImageHandlers();
    RegisterRichTextXmlHandler();
    SetExitOnFrameDelete(true);
    if (Gdiplus::EnsureStartup() != Gdiplus::Ok) {
        ShowMessageBox(_("The drawing library could not be started."), true);
        return false;
    }

    m_docManager.reset(CreateDocManager());

    // Images and art sets are staged beside the program in resources/, which
    // serves as both the resource folder and the data root.
    const wxString programFolder = wxFileName(wxStandardPaths::Get().GetExecutablePath()).GetPath();
    const wxString resources = programFolder + wxS("/resources");
    SetProgramFolder(programFolder);
    SetResourceFolder(resources);
    SetUserDataFolder(userData);
    SetDataRoot(resources);

    m_configFile = wxFileName(userData, wxS("QLMConfig.ini")).GetFullPath();
    // Read from a stream and saved through the atomic writer (FlushConfig),
    // never by the configuration's own writing of its file.
    wxFileConfig* programConfig = LoadConfigFile(m_configFile, &m_configLinesDropped, &m_configUnreadable).release();
    wxConfigBase::Set(programConfig);
    SetProgramConfigFile(programConfig, m_configFile);
    CAdvancedSettingsRecord advanced;
    const CAppSettings settings = ReadAppSettings(*wxConfigBase::Get(), advanced);
    SetLocalization(EffectiveLanguage(settings.m_appLanguage), programFolder);

    auto* frame = new CMainFrameWx;
    // The user's data folders that are missing (one level each), all in the
    // user data folder: the program's own folder is never written. A data
    // folder that cannot be written (a home on a read-only file system) is
    // told of once at the end of the start, and nothing is made in it.
    m_dataFolderReadOnly = !dataFolderThere || access(userData.fn_str(), W_OK | X_OK) != 0;
    const auto makeFolder = [this](const wxString& folder, int mode) {
        if (!m_dataFolderReadOnly && !wxDirExists(folder))
            wxMkdir(folder, mode);
    };
    makeFolder(userData, 0700);
    makeFolder(GetDataFolder(DATA_THEMES), 0777);
    makeFolder(GetDataFolder(DATA_THEMES) + wxS("My Theme"), 0777);
    makeFolder(GetDataFolder(DATA_BACKGROUNDS), 0777);
    makeFolder(GetDataFolder(DATA_TEXTURES), 0777);
    makeFolder(GetDataFolder(DATA_FEATURES), 0777);
    makeFolder(GetDataFolder(DATA_TEMPLATES), 0777);
    makeFolder(GetDataFolder(DATA_FEATURE_LISTS), 0777);
    makeFolder(GetDataFolder(DATA_COLOR_PALETTES), 0777);

    frame->SetAppSettings(settings);
    frame->SetAdvancedSettings(advanced);
    m_autoSaveInterval = GetAutoSaveIntervalMs(advanced);
    // A new interval reaches the manager when it runs, else its start.
    frame->SetAutoSaveIntervalHandler([this](int milliseconds) {
        m_autoSaveInterval = milliseconds;
        if (CDataRecovery* recovery = m_recovery ? m_recovery->Get() : nullptr)
            recovery->SetInterval(milliseconds);
    });

    wxConfigBase* config = wxConfigBase::Get();
    config->SetPath(wxS("/Recent Files"));
    m_docManager->FileHistoryLoad(*config);
    config->SetPath(wxS("/"));
    frame->SetFileHistory(m_docManager->GetFileHistory());
    frame->SetStartupHandler([this] { FinishStartup(); });
    m_recovery = std::make_unique<CAppRecovery>(m_docManager.get(), &AskRecoverWithQuestionDialog);
    m_recovery->SetWarner([this](const wxString& warning) {
        if (m_mainFrame)
            m_mainFrame->ShowAutoSaveWarning(warning);
    });
    InstallMissingFontDialog([this] { return m_mainFrame ? m_mainFrame->GetAppSettings().m_appTheme : 0; });
    frame->SetClosedHandler([this] { m_recovery->OnFrameClosed(); });
    Bind(wxEVT_IDLE, &CWxMyApp::OnIdle, this);

    FirstPaintNotice::Watch(frame);
    frame->Create(m_docManager.get(), nullptr, wxID_ANY, wxS("Quillmere"), wxDefaultPosition, wxSize(800, 600),
                  wxDEFAULT_FRAME_STYLE | wxFRAME_NO_WINDOW_MENU);
    m_mainFrame = frame;
    SetTopWindow(frame);
    frame->SetNoFiles(m_files.empty());
    frame->SetFilesGiven(!m_files.empty());
    frame->Show();
    // A SIGTERM while the frame was being made is acted on now, after the
    // start-up's own queued steps.
    if (m_closeRequested)
        CloseOnSignal();
    return true;
}

bool CWxMyApp::RunSecondInstance(const wxString& socketPath)
{
    const wxString file = m_files.empty() ? wxString() : m_files.front();
    if (SendToRunningInstance(socketPath, file)) {
        g_earlyExitCode = 0;
    } else {
        ShowMessageBox(_("Quillmere is already open and unable to respond. ") + wxS("\r") +
                           _("Close any open windows and try again."),
                       false);
    }
    m_lock.reset();
    return false;
}

void CWxMyApp::SetLocalization(int language, const wxString& prefix)
{
    if (language <= 0 || InterfaceLanguage(language) == wxLANGUAGE_ENGLISH || m_localeSet)
        return;
    m_localeSet = true;
    if (SystemHasLocale(language)) {
        wxLogNull quiet;  // a locale that cannot be set leaves the catalogs below to translate
        m_locale.Init(InterfaceLanguage(language), 0);
    }
    if (!LoadInterfaceCatalogs(language, prefix)) {
        const wxLanguageInfo* info = wxLocale::GetLanguageInfo(InterfaceLanguage(language));
        wxLogError(_("Couldn't find/load the 'internat' catalog for locale '%s'."),
                   info ? info->GetLocaleName() : wxString(wxS("unknown")));
    }
    m_lastChance.PrepareTexts();
}

void CWxMyApp::HandleOpenRequest(const wxString& path)
{
    if (m_requests)
        m_requests->Add(path);
}

void CWxMyApp::OpenRequest(const wxString& path)
{
    // A map handed over answers the start-up dialog.
    if (!path.empty())
        CancelShownStartupDialog();
    wxDocManager* manager = wxDocManager::GetDocumentManager();
    bool open = path.empty();
    if (!open && manager) {
        for (wxDocument* doc : manager->GetDocumentsVector()) {
            if (wxDynamicCast(doc, CAtlavantDocWx) && doc->GetFilename() == path) {
                open = true;
                break;
            }
        }
        if (!open)
            manager->CreateDocument(path, wxDOC_SILENT);
    }
    RestoreAndRaise(m_mainFrame);
}

void CWxMyApp::FinishStartup()
{
    if (m_dataFolderReadOnly)
        ShowMessageBox(wxString::Format(_("The data folder \"%s\" cannot be written: settings, presets and recovery "
                                          "copies are not kept while Quillmere runs."),
                                        wxStandardPaths::Get().GetUserDataDir()),
                       true);
    // The data files that could not be read, all in one message; each is
    // left as it is.
    const wxString unreadable = DescribeUnreadableDataFiles(TakeUntoldUnreadableDataFiles());
    if (!unreadable.empty())
        ShowMessageBox(unreadable, true);
    const wxString damaged = m_configUnreadable ? DescribeUnreadableConfigFile(m_configFile)
                                                : DescribeDroppedConfigLines(m_configFile, m_configLinesDropped);
    if (!damaged.empty())
        ShowMessageBox(damaged, true);
    RecoverAutoSavedDocuments();
    // A map named here that cannot be opened has been told about; when none
    // opened, the start goes on as one without files.
    const bool opened = m_mainFrame && m_mainFrame->OpenStartupFiles(m_files);
    if (m_requests)
        m_requests->SetReady(true);
    // Not when a close was asked for meanwhile (SIGTERM during the start).
    if (m_mainFrame && !opened && !m_closing)
        m_mainFrame->OfferStartupDialog();
}

void CWxMyApp::RecoverAutoSavedDocuments()
{
    // Made once, now that the frame's settings are known; the copies of a
    // run that ended without closing are offered before anything opens.
    if (!m_recovery || !m_mainFrame)
        return;
    const wxString folder = CAppRecovery::ChooseFolder(m_mainFrame->GetAdvancedSettings(),
                                                       wxStandardPaths::Get().GetUserLocalDataDir());
    m_recovery->Start(m_autoSaveInterval, folder, dynamic_cast<wxFileConfig*>(wxConfigBase::Get()), m_configFile);
    m_recovery->RecoverAtStart();
}

void CWxMyApp::OnIdle(wxIdleEvent& event)
{
    event.Skip();
    if (m_recovery)
        m_recovery->OnIdle();
}

void CWxMyApp::CloseOnSignal()
{
    // The event loop runs: the close below answers the signal.
    m_lastChance.TerminateTaken();
    // After the events already queued (the start-up's own among them).
    m_closing = true;
    CallAfter([this] {
        // The frame is still being made (its loading steps let queued calls
        // run): the close, and the time it is given, wait until it is there.
        if (!m_mainFrame) {
            m_closeRequested = true;
            return;
        }
        // The start-up dialog waiting for its answer is closed first, or its
        // loop would keep the program running.
        CancelShownStartupDialog();
        // The work of every map goes to its recovery copy, kept for the next
        // start: the session that sends SIGTERM kills what has not ended a
        // moment later, so nothing may wait for an answer, also when a copy
        // could not be written (stderr then says so).
        (void)m_lastChance.OnTerminate();
        if (m_docManager)
            for (wxDocument* document : m_docManager->GetDocumentsVector())
                document->Modify(false);
        for (wxWindow* window : wxTopLevelWindows)
            if (auto* dialog = dynamic_cast<wxDialog*>(window); dialog && dialog->IsModal())
                dialog->EndModal(wxID_CANCEL);
        // A dialog of the system's that cannot be ended so keeps the
        // program no longer than this.
        m_lastChance.EndWithin(kTerminateSeconds);
        // A map another start handed over was promised an open: the close
        // waits for the requests already taken.
        const auto close = [this] {
            if (m_mainFrame)
                m_mainFrame->Close(false);
        };
        if (m_requests)
            m_requests->WhenEmpty(close);
        else
            close();
    });
}

int CWxMyApp::OnExit()
{
    // An exception on its way to OnUnhandledException: the maps and the
    // auto-save manager stay for it to copy them.
    if (std::uncaught_exceptions() > 0)
        return 0;
    if (m_docManager) {
        wxConfigBase* config = wxConfigBase::Get();
        config->SetPath(wxS("/Recent Files"));
        m_docManager->FileHistorySave(*config);
        config->SetPath(wxS("/"));
    }
    if (wxConfigBase* config = wxConfigBase::Get(false))
        FlushConfig(*config);
    m_mainFrame = nullptr;
    // The channel closes before the lock goes: a start that takes the lock
    // then finds no server still answering at the socket.
    m_server.reset();
    m_lock.reset();
    m_requests.reset();
    m_recovery.reset();
    // The windows whose deletion is still pending (the frame and its tab
    // controls) go in the base's exit and still ask the document manager for
    // a view while they go: it outlives them.
    const int code = wxApp::OnExit();
    m_docManager.reset();
    // The maps closed last and still being freed go before the program.
    ReleaseRetiredMaps();
    return code;
}

bool CWxMyApp::OnExceptionInMainLoop()
{
    m_lastChance.OnUncaughtException();
    return false;
}

void CWxMyApp::OnUnhandledException()
{
    m_lastChance.OnUncaughtException();
}

void CWxMyApp::OnFatalException()
{
    m_lastChance.OnFatalSignal();
}
