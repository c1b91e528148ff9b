// The program as a user's desktop meets it: started as a child process with
// a fresh home folder on the test display, driven by signals and second
// starts, and judged by what it leaves on disk.
#include "document/AtlavantDoc.h"
#include "document/DataRecovery.h"
#include "items/landmass/LandmassItem.h"
#include "notes/ItemNote.h"
#include "records/RichTextNotes.h"
#include "records/FrameAccess.h"

#include <gtest/gtest.h>

#include <wx/fileconf.h>
#include <wx/filename.h>
#include <wx/utils.h>
#include <wx/wfstream.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/inotify.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

// Last: its macros clash with names of the headers above.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>

extern char** environ;

namespace {

std::string UserName()
{
    const char* user = getenv("USER");
    return wxGetUserId().ToStdString().empty() ? (user ? user : "") : wxGetUserId().ToStdString();
}

bool SaveNewMap(const std::string& path);
class ScreenDialogs;

// A fresh home folder and the program run in it.
class ProgramTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        char pattern[] = "/tmp/qlm-home-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        m_home = pattern;
        m_data = m_home + "/.Quillmere";
        m_notify = inotify_init1(IN_CLOEXEC | IN_NONBLOCK);
    }
    void TearDown() override
    {
        for (pid_t pid : m_children) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
        if (m_notify >= 0)
            close(m_notify);
        wxFileName::Rmdir(m_home, wxPATH_RMDIR_RECURSIVE);
    }

    // The program with the arguments, or, with a prefix, the command of the
    // prefix running the program (a tracer).
    pid_t Start(const std::vector<std::string>& args, const std::vector<std::string>& prefix = {})
    {
        std::vector<std::string> env = {"HOME=" + m_home, "LANG=C.UTF-8", "NO_AT_BRIDGE=1"};
        env.insert(env.end(), m_extraEnv.begin(), m_extraEnv.end());
        for (const char* name : {"DISPLAY", "XAUTHORITY", "PATH", "USER", "LOGNAME"})
            if (const char* value = getenv(name); value && !(m_noDisplay && std::string(name) == "DISPLAY"))
                env.push_back(std::string(name) + "=" + value);
        std::vector<std::string> argv = prefix;
        argv.push_back(m_program);
        argv.insert(argv.end(), args.begin(), args.end());
        // Built before the fork: the child only calls dup2 and execve.
        const auto output = [](const std::string& file) {
            return file.empty() ? -1 : open(file.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
        };
        const int errors = output(m_stderrFile);
        const int said = output(m_stdoutFile);
        std::vector<char*> a, e;
        for (auto& s : argv)
            a.push_back(s.data());
        a.push_back(nullptr);
        for (auto& s : env)
            e.push_back(s.data());
        e.push_back(nullptr);
        const bool ownGroup = m_ownProcessGroup;
        const pid_t pid = fork();
        if (pid == 0) {
            if (ownGroup)
                setpgid(0, 0);
            if (errors >= 0)
                dup2(errors, STDERR_FILENO);
            if (said >= 0)
                dup2(said, STDOUT_FILENO);
            execve(a[0], a.data(), e.data());
            _exit(127);
        }
        // Both sides set the group, so that it is set before either goes on
        // (the child's own call may come later; after its exec this one fails
        // harmlessly).
        if (ownGroup && pid > 0)
            setpgid(pid, pid);
        for (int fd : {errors, said})
            if (fd >= 0)
                close(fd);
        m_children.insert(pid);
        return pid;
    }

    // Waits for the condition, waking on changes in the home and data
    // folders; false after the timeout.
    bool WaitFor(const std::function<bool()>& done, int seconds = 60)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline)
                return false;
            for (const std::string& dir : {m_home, m_data})
                inotify_add_watch(m_notify, dir.c_str(), IN_CREATE | IN_MODIFY | IN_CLOSE_WRITE | IN_MOVED_TO);
            pollfd fd{m_notify, POLLIN, 0};
            poll(&fd, 1, 100);
            char buffer[4096];
            while (read(m_notify, buffer, sizeof buffer) > 0) {
            }
        }
        return true;
    }

    // The child's exit status once it has ended, -1 on timeout.
    int WaitExit(pid_t pid, int seconds = 60)
    {
        int status = 0;
        bool ended = WaitFor([&] { return waitpid(pid, &status, WNOHANG) == pid; }, seconds);
        if (!ended)
            return -1;
        m_children.erase(pid);
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }

    std::string Socket() const { return (m_channelFolder.empty() ? m_data : m_channelFolder) + "/Quillmere.ipc"; }
    bool SocketExists() const
    {
        struct stat info {};
        return lstat(Socket().c_str(), &info) == 0 && S_ISSOCK(info.st_mode);
    }
    // Whether the program's main loop answers a connection to its channel
    // within the seconds: it accepts the topic. A second start gives up
    // after a few seconds, which a program still busy starting up on a
    // loaded machine may take; this waits as long as the test allows (also
    // for the socket, which is made a moment before it listens). The answer
    // also comes after everything that had reached the channel before it
    // has been read.
    bool ChannelAnswers(int seconds = 60)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const std::string path = Socket();
        std::copy(path.begin(), path.end(), address.sun_path);
        int fd = -1;
        const bool connected = WaitFor(
            [&] {
                if (fd < 0)
                    fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
                if (connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0)
                    return true;
                close(fd);  // a socket whose connect failed is not used again
                fd = -1;
                return false;
            },
            seconds);
        const std::string hello = std::string("\x0A\x09\x00\x00\x00", 5) + "Quillmere";
        bool accepted = false;
        if (connected && send(fd, hello.data(), hello.size(), MSG_NOSIGNAL) == ssize_t(hello.size())) {
            for (;;) {
                const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                    deadline - std::chrono::steady_clock::now());
                pollfd entry{fd, POLLIN, 0};
                const int ready = poll(&entry, 1, int(std::max<long long>(0, left.count())));
                if (ready < 0 && errno == EINTR)
                    continue;
                unsigned char answer = 0;
                accepted = ready > 0 && recv(fd, &answer, 1, 0) == 1 && answer == 0x0A;
                break;
            }
        }
        if (fd >= 0)
            close(fd);
        return accepted;
    }
    // Up: its channel answers.
    void StartAndWaitUntilUp(pid_t& pid, const std::vector<std::string>& args = {})
    {
        pid = Start(args);
        ASSERT_TRUE(WaitFor([&] { return SocketExists(); })) << "no channel socket";
        ASSERT_TRUE(ChannelAnswers()) << "the channel does not answer";
    }

    std::unique_ptr<wxFileConfig> Config() const
    {
        wxFileInputStream in(m_data + "/QLMConfig.ini");
        return in.IsOk() ? std::make_unique<wxFileConfig>(in) : nullptr;
    }
    // A recovery copy of a new map, as a run that crashed leaves it in the
    // auto-save folder (made with the data folder); its path, empty when it
    // could not be made.
    std::string MakeRecoveryCopy(const std::string& key) const
    {
        const std::string autosave = m_data + "/Autosave";
        mkdir(m_data.c_str(), 0700);
        mkdir(autosave.c_str(), 0700);
        const std::string copy = autosave + "/" + std::string(CDataRecovery::MakeUuid().utf8_str()) + "." + key;
        return SaveNewMap(copy) ? copy : std::string();
    }

    // A start that tells told on stderr and in a message captioned
    // "Quillmere": Return closes the message, and the recovery question
    // follows, a window of its own (question).
    void CloseMessageAwaitQuestion(ScreenDialogs& screen, const std::string& told, Window& question);
    // SIGTERM (or the signal given): the program ends by itself with
    // success, showing no question meanwhile (a question would hold it until
    // the fallback ended it).
    void ExpectSigtermEndsAskingNothing(ScreenDialogs& screen, pid_t pid, int signal = SIGTERM);

    std::string m_home;
    std::string m_data;
    // Where the programs started from now on write their stderr and stdout
    // (appended); empty: the test's own.
    std::string m_stderrFile;
    std::string m_stdoutFile;
    // The program started, and whether it starts without a display.
    std::string m_program = QLM_PROGRAM_PATH;
    bool m_noDisplay = false;
    // More of the environment of the programs started from now on.
    std::vector<std::string> m_extraEnv;
    // Whether the programs started from now on lead process groups of their
    // own. A program the test stops must: a process group that holds a
    // stopped process is sent SIGHUP (and SIGCONT) by the system when it is
    // left without a parent outside it in the session, which happens
    // whenever whatever runs the tests (a shell, a runner of parallel jobs)
    // ends or lets go of them while the process is stopped. In a group of
    // its own, whose parent is this test, the stopped program keeps its
    // link for as long as the test runs.
    bool m_ownProcessGroup = false;
    // Where the channel's socket lies when not in the data folder.
    std::string m_channelFolder;
    int m_notify = -1;
    std::set<pid_t> m_children;
};

// A new, empty map saved at the path.
bool SaveNewMap(const std::string& path)
{
    CAtlavantDoc doc(1);
    doc.OnNewDocument();
    doc.ResetUndo(kDefaultUndoDepth);
    doc.SetReady();
    return doc.SaveToPath(wxString::FromUTF8(path));
}

// The sockets the process listens on over TCP (IPv4 and IPv6).
int TcpListenersOf(pid_t pid)
{
    std::set<std::string> inodes;
    const std::string fdDir = "/proc/" + std::to_string(pid) + "/fd";
    if (DIR* dir = opendir(fdDir.c_str())) {
        while (dirent* entry = readdir(dir)) {
            char target[256] = {};
            const std::string link = fdDir + "/" + entry->d_name;
            if (readlink(link.c_str(), target, sizeof target - 1) > 0 && std::string(target).rfind("socket:[", 0) == 0)
                inodes.insert(std::string(target).substr(8, std::string(target).size() - 9));
        }
        closedir(dir);
    }
    int count = 0;
    for (const char* table : {"/proc/net/tcp", "/proc/net/tcp6"}) {
        std::ifstream in(table);
        std::string line;
        std::getline(in, line);
        while (std::getline(in, line)) {
            std::istringstream fields(line);
            std::string sl, local, remote, state, queues, timer, retr, uid, timeout, inode;
            fields >> sl >> local >> remote >> state >> queues >> timer >> retr >> uid >> timeout >> inode;
            if (state == "0A" && inodes.count(inode))
                ++count;
        }
    }
    return count;
}

TEST_F(ProgramTest, AFirstRunKeepsItsChannelPrivateAndWritesEveryDefaultOnSigterm)
{
    pid_t pid = 0;
    StartAndWaitUntilUp(pid);
    struct stat info {};
    ASSERT_EQ(stat(m_data.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    ASSERT_EQ(lstat(Socket().c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 077, 0u);
    // The instance lock lies in the data folder, not in the home folder.
    const std::string lock = m_data + "/quillmere-" + UserName();
    ASSERT_EQ(stat(lock.c_str(), &info), 0) << lock;
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    EXPECT_FALSE(wxFileExists(m_home + "/quillmere-" + UserName()));
    EXPECT_EQ(TcpListenersOf(pid), 0);

    kill(pid, SIGTERM);
    EXPECT_EQ(WaitExit(pid), 0);
    EXPECT_FALSE(SocketExists());
    EXPECT_FALSE(wxFileExists(lock));
    auto config = Config();
    ASSERT_NE(config, nullptr);
    config->SetPath("/Settings");
    // Every key but "App Language": no language was chosen.
    EXPECT_EQ(config->GetNumberOfEntries(), 31u);
    EXPECT_EQ(config->Read("App Language", "<missing>"), "<missing>");
    EXPECT_EQ(config->Read("New Map Theme", "<missing>"), "");
    EXPECT_EQ(config->Read("Reduce Points Range", ""), "6");
    EXPECT_EQ(config->Read("Scroll Rate", ""), "10");
    EXPECT_EQ(config->Read("Show Startup", ""), "1");
    EXPECT_TRUE(config->HasGroup("/QLMMainFrame") || config->HasGroup("/Persistent_Options"));
}

TEST_F(ProgramTest, SeededValuesOutOfRangeAreWrittenBackByTheReaderRules)
{
    ASSERT_EQ(mkdir(m_data.c_str(), 0700), 0);
    std::ofstream(m_data + "/QLMConfig.ini") << "[Settings]\nAuto Save Time=99999999\nUndo Redo Depth=0\n"
                                                "Scroll Rate=0\nPreview Quality=7\nReduce Points Range=3\n"
                                                "Hide Tips=5\n";
    pid_t pid = 0;
    StartAndWaitUntilUp(pid);
    kill(pid, SIGTERM);
    ASSERT_EQ(WaitExit(pid), 0);
    auto config = Config();
    ASSERT_NE(config, nullptr);
    const std::pair<const char*, const char*> expected[] = {
        {"Auto Save Time", "4"}, {"Undo Redo Depth", "10"}, {"Scroll Rate", "1"},
        {"Preview Quality", "2"}, {"Reduce Points Range", "3"}, {"Hide Tips", "1"}};
    for (const auto& [key, value] : expected)
        EXPECT_EQ(config->Read(wxString("/Settings/") + key, ""), value) << key;
}

TEST_F(ProgramTest, ASecondStartHandsItsMapToTheFirstAndEndsWithSuccess)
{
    // A map file to hand over, and a file that is no map.
    const std::string map = m_home + "/first map.qlm";
    ASSERT_TRUE(SaveNewMap(map));
    std::ofstream(m_home + "/notes.txt") << "no map";
    pid_t pid = 0;
    StartAndWaitUntilUp(pid);
    // Relative paths are made absolute by the second start. One start at a
    // time, each once the program is idle again: a start gives up after a
    // few seconds, which the open of a map on a loaded machine may take.
    {
        const std::string cwd = wxGetCwd().ToStdString();
        ASSERT_EQ(chdir(m_home.c_str()), 0);
        const pid_t third = Start({"notes.txt"});
        EXPECT_EQ(WaitExit(third), 0);
        EXPECT_TRUE(ChannelAnswers());
        const pid_t second = Start({"first map.qlm"});
        ASSERT_EQ(chdir(cwd.c_str()), 0);
        EXPECT_EQ(WaitExit(second), 0);
    }
    // The requests before this answer have been read.
    EXPECT_TRUE(ChannelAnswers());
    kill(pid, SIGTERM);
    ASSERT_EQ(WaitExit(pid), 0);
    auto config = Config();
    ASSERT_NE(config, nullptr);
    EXPECT_EQ(config->Read("/Recent Files/file1", ""), wxString::FromUTF8(map));
    EXPECT_EQ(config->Read("/Recent Files/file2", "x"), "");
}

// The program's peak of virtual memory, in kB (0 when unknown).
long VmPeakOf(pid_t pid)
{
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind("VmPeak:", 0) == 0)
            return std::atol(line.c_str() + 7);
    return 0;
}

// A connection to the channel that sends what it is given and then says
// nothing more.
class SilentPeer {
public:
    SilentPeer(const std::string& socketPath, const std::string& bytes)
    {
        m_fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::copy(socketPath.begin(), socketPath.end(), address.sun_path);
        EXPECT_EQ(connect(m_fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
        EXPECT_EQ(send(m_fd, bytes.data(), bytes.size(), MSG_NOSIGNAL), ssize_t(bytes.size()));
    }
    ~SilentPeer() { close(m_fd); }
    SilentPeer(const SilentPeer&) = delete;
    SilentPeer& operator=(const SilentPeer&) = delete;
    // Whether the program has let it go (within the seconds).
    bool LetGo(int seconds)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
        while (std::chrono::steady_clock::now() < deadline) {
            pollfd entry{m_fd, POLLIN, 0};
            if (poll(&entry, 1, 100) > 0) {
                char buffer[64];
                const ssize_t n = recv(m_fd, buffer, sizeof buffer, MSG_DONTWAIT);
                if (n == 0 || (n < 0 && errno != EAGAIN))
                    return true;
            }
        }
        return false;
    }

private:
    int m_fd = -1;
};

// The channel's messages: a connect with the program's topic, and the head
// of a request that claims the length.
std::string Hello()
{
    return std::string("\x0A\x09\x00\x00\x00", 5) + "Quillmere";
}
std::string RequestHead(uint32_t claimed)
{
    std::string out("\x01\x11", 2);
    for (int i = 0; i < 4; ++i)
        out += static_cast<char>((claimed >> (8 * i)) & 0xFF);
    return out;
}

// A running instance that cannot answer (here: stopped) does not hold up a
// second start for good: the second start gives up waiting on its own
// time-out (the instance stays stopped, so nothing else can end its wait),
// says that the instance cannot respond, and the user is not left without
// a window. The test waits for the message, however long a loaded machine
// takes to start the program, up to the guard of every wait here.
TEST_F(ProgramTest, ASecondStartAgainstAStoppedInstanceGivesUpOnItsOwnAndSaysSo)
{
    m_stderrFile = m_home + "/stderr.txt";
    m_ownProcessGroup = true;
    pid_t pid = 0;
    StartAndWaitUntilUp(pid);
    m_ownProcessGroup = false;
    ASSERT_EQ(kill(pid, SIGSTOP), 0);
    const pid_t second = Start({});
    const auto said = [&] {
        std::ifstream in(m_stderrFile);
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        return text.find("Quillmere: Quillmere is already open and unable to respond. \rClose any open windows and "
                         "try again.") != std::string::npos;
    };
    EXPECT_TRUE(WaitFor(said)) << "the second start still waits";
    kill(second, SIGKILL);  // its message box waits for the user
    EXPECT_EQ(WaitExit(second), 128 + SIGKILL);
    kill(pid, SIGCONT);
    kill(pid, SIGTERM);
    EXPECT_EQ(WaitExit(pid), 0);
}

// Peers of the channel that claim 4 GB, or stall in the middle of a
// request: nothing near the claim is allocated, a second start meanwhile
// hands its map over at once, and SIGTERM still ends the program (which
// gives up its lock and socket) while the stalled peer stays connected.
TEST_F(ProgramTest, APeerThatClaimsTooMuchOrStallsHoldsUpNeitherASecondStartNorSigterm)
{
    const std::string map = m_home + "/harbor.qlm";
    ASSERT_TRUE(SaveNewMap(map));
    pid_t pid = 0;
    StartAndWaitUntilUp(pid);
    const long peakBefore = VmPeakOf(pid);
    SilentPeer greedy(Socket(), Hello() + RequestHead(0xFFFFFFFFu) + "0123456789");
    EXPECT_TRUE(greedy.LetGo(60)) << "refused from its claim";
    SilentPeer stalled(Socket(), Hello() + RequestHead(100) + "/tmp/half");
    // The second start's own few seconds are the bound that counts here.
    EXPECT_EQ(WaitExit(Start({map})), 0);
    EXPECT_TRUE(ChannelAnswers());  // the request before it has been read
    EXPECT_LT(VmPeakOf(pid) - peakBefore, 1L << 20) << "kB; the claim was 4 GB";

    kill(pid, SIGTERM);
    EXPECT_EQ(WaitExit(pid), 0);
    EXPECT_FALSE(SocketExists());
    EXPECT_FALSE(wxFileExists(m_data + "/quillmere-" + UserName()));
    auto config = Config();
    ASSERT_NE(config, nullptr);
    EXPECT_EQ(config->Read("/Recent Files/file1", ""), wxString::FromUTF8(map));
}

// A crash signal reaches the program's last chance, which says why the
// program ends on stderr (no dialog can run in a signal handler) before the
// process aborts.
TEST_F(ProgramTest, ACrashSignalIsReportedOnStderrBeforeTheProgramAborts)
{
    m_stderrFile = m_home + "/stderr.txt";
    pid_t pid = 0;
    StartAndWaitUntilUp(pid);
    kill(pid, SIGSEGV);
    EXPECT_EQ(WaitExit(pid), 128 + SIGABRT);
    std::ifstream in(m_stderrFile);
    const std::string said((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(said.find("Quillmere: Quillmere met an unexpected error and must close:\na crash signal\n\nNo map had "
                        "unsaved changes."),
              std::string::npos)
        << said;
}

// Why the program cannot be run under a tracer here; null when it can.
const char* WhyNoTracer()
{
    if (access("/usr/bin/strace", X_OK) != 0)
        return "strace is not installed";
    // Containers may forbid tracing altogether.
    if (std::system("/usr/bin/strace -qq -o /dev/null /bin/true >/dev/null 2>&1") != 0)
        return "strace may not trace here";
    return nullptr;
}

// The program's own process under a tracer: the tracer's one child.
pid_t TracedChild(pid_t tracer)
{
    const std::string path = "/proc/" + std::to_string(tracer) + "/task/" + std::to_string(tracer) + "/children";
    std::ifstream in(path);
    pid_t child = 0;
    in >> child;
    return child;
}

// Icon colour "Warm" and the large size: the toolbar images read are the
// large ones of the "Orange" set (after the small ones every toolbar is
// first built with) of the toolbars made at start-up, by their exact names
// (an options toolbar is made when its tool is first picked); no "Blue"
// image is opened. The first exit stores the layout of the twelve panes.
TEST_F(ProgramTest, WarmLargeIconsOpenTheOrangeLargeImagesAndTheFirstExitStoresTheLayout)
{
    if (const char* why = WhyNoTracer())
        GTEST_SKIP() << why;
    ASSERT_EQ(mkdir(m_data.c_str(), 0700), 0);
    std::ofstream(m_data + "/QLMConfig.ini") << "[Settings]\nApp Color=1\nMenu and Tool UI Size=2\n";
    const std::string trace = m_home + "/trace.txt";
    const pid_t tracer = Start({}, {"/usr/bin/strace", "-f", "-qq", "-e", "trace=open,openat", "-o", trace});
    ASSERT_TRUE(WaitFor([&] { return SocketExists(); })) << "no channel socket";
    ASSERT_EQ(WaitExit(Start({})), 0);
    const pid_t program = TracedChild(tracer);
    ASSERT_GT(program, 0);
    kill(program, SIGTERM);
    ASSERT_EQ(WaitExit(tracer), 0);

    const char* names[] = {"New", "OpenFile", "Save", "Print", "ExportMap", "Cut", "Copy", "Paste", "FlipHorz",
                           "FlipVert", "RotateCW", "RotateCCW", "AlignLeft", "AlignRight", "AlignTop",
                           "AlignBottom", "AlignVert", "AlignHorzt", "CenterHorz", "CenterVert", "Link", "LinkOff",
                           "LockPosition", "LockProperties", "Rulers", "Guideline", "ZoomIn", "ZoomOut",
                           "ZoomChoose", "ShowGrid", "ShowProjection", "ShoreLines", "Borders", "AngleSnap",
                           "ArtManager",
                           // The landmass toolbar's (the only options toolbar made at start-up).
                           "DrawNewItem", "AddToItem", "SubFromItem", "FillItem", "FreeShape", "EllipseShape"};
    std::set<std::string> expected;
    for (const char* name : names)
        expected.insert(std::string("Toolbar Buttons/Orange/") + name + "LG.png");
    std::set<std::string> large;
    int blue = 0;
    std::ifstream in(trace);
    std::string line;
    const std::string marker = "/Toolbar Buttons/";
    while (std::getline(in, line)) {
        const size_t at = line.find(marker);
        if (at == std::string::npos || line.find("= -1") != std::string::npos)
            continue;
        const std::string file = line.substr(at + 1, line.find('"', at) - at - 1);
        if (file.find("/Blue/") != std::string::npos)
            ++blue;
        if (file.size() > 6 && file.compare(file.size() - 6, 6, "LG.png") == 0)
            large.insert(file);
    }
    EXPECT_EQ(large, expected);
    EXPECT_EQ(blue, 0);

    auto config = Config();
    ASSERT_NE(config, nullptr);
    const wxString layout = config->Read("/GUI/AUI", "");
    EXPECT_TRUE(layout.StartsWith("layout2|")) << layout;
    // Each pane by name with its dock: 1 top, 2 right, 4 left.
    const std::pair<const char*, int> docks[] = {
        {"File Toolbar", 1}, {"Edit Toolbar", 1}, {"View Toolbar", 1}, {"Map Toolbar", 1}, {"Tool Toolbar", 1},
        {"Tool Options Window", 1}, {"Map Tools", 4}, {"Mini Map", 4}, {"Layers", 4}, {"Presets", 2},
        {"Properties", 2}, {"Tutorial Window", 4}};
    for (const auto& [name, dock] : docks) {
        wxString pane;
        for (const wxString& part : wxSplit(layout, '|'))
            if (part.StartsWith(wxString::Format("name=%s;", name)))
                pane = part;
        ASSERT_FALSE(pane.empty()) << name;
        EXPECT_NE(pane.Find(wxString::Format(";dir=%d;", dock)), wxNOT_FOUND) << pane;
    }
}

// The whole text of a file; empty when there is none.
// What an entry is and holds (a named pipe's bytes are never read).
std::string TextOfEntry(const std::string& path)
{
    struct stat info {};
    if (lstat(path.c_str(), &info) != 0)
        return "(missing)";
    if (!S_ISREG(info.st_mode))
        return "mode " + std::to_string(info.st_mode);
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

std::string TextOf(const std::string& path)
{
    std::ifstream in(path);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// A SIGTERM that comes while the frame is still being made (its loading
// steps let queued calls run) closes the program once the frame is there:
// the start runs to its end (its large images are read), no start-up
// dialog is offered and the exit stores the layout. A tracer holds every
// file open of the program back by 5 ms, so that what is left of the start
// lasts longer than the close is given, however fast the machine.
TEST_F(ProgramTest, ASigtermDuringTheStartClosesOnceTheFrameIsThereAndStoresTheLayout)
{
    if (const char* why = WhyNoTracer())
        GTEST_SKIP() << why;
    ASSERT_EQ(mkdir(m_data.c_str(), 0700), 0);
    std::ofstream(m_data + "/QLMConfig.ini") << "[Settings]\nMenu and Tool UI Size=2\n";
    const std::string trace = m_home + "/trace.txt";
    const pid_t tracer = Start({}, {"/usr/bin/strace", "-f", "-qq", "-e", "trace=open,openat", "-e",
                                    "inject=open,openat:delay_enter=5000", "-o", trace});
    ASSERT_TRUE(WaitFor([&] { return SocketExists(); })) << "no channel socket";
    const pid_t program = TracedChild(tracer);
    ASSERT_GT(program, 0);
    kill(program, SIGTERM);
    ASSERT_EQ(WaitExit(tracer), 0);

    const std::string opened = TextOf(trace);
    EXPECT_NE(opened.find("/Toolbar Buttons/Blue/NewLG.png"), std::string::npos) << "the start did not end";
    EXPECT_EQ(opened.find("/Logos/LargeLogo.png"), std::string::npos) << "the start-up dialog was offered";
    auto config = Config();
    ASSERT_NE(config, nullptr);
    EXPECT_TRUE(config->Read("/GUI/AUI", "").StartsWith("layout2|"));
}

// A map whose notes make it large, saved at the path: one landmass with
// notes of that many bytes in all.
bool SaveMapWithLongNotes(const std::string& path, size_t bytes)
{
    CAtlavantDoc doc(1);
    doc.OnNewDocument();
    doc.ResetUndo(kDefaultUndoDepth);
    auto land = std::make_unique<CLandmassItem>();
    land->GetPath()->AddRectangle(Gdiplus::RectF(10, 10, 100, 100));
    land->GetBasePath()->AddRectangle(Gdiplus::RectF(10, 10, 100, 100));
    doc.LendCacheCells(*land, true);
    wxString paragraphs;
    while (paragraphs.length() < (64u << 10))
        paragraphs += GetRichTextParagraphStart() + wxS("Fish are sold on the quay at dawn.") +
                      GetRichTextParagraphEnd() + wxS("\n");
    CItemNote note;
    note.SetText(GetRichTextHeader() + paragraphs + wxS("</richtext>\n"));
    for (size_t held = 0; held < bytes; held += note.GetText().length())
        land->AddNote(note);
    doc.GetDocVars().GetItems().push_back(std::move(land));
    doc.SetReady();
    return doc.SaveToPath(wxString::FromUTF8(path));
}

// The bytes the traced calls of the trace returned in all.
long long BytesReturned(const std::string& trace)
{
    long long bytes = 0;
    std::istringstream lines(trace);
    std::string line;
    while (std::getline(lines, line))
        if (const size_t at = line.rfind(") = "); at != std::string::npos && line.find("read(") != std::string::npos)
            bytes += std::max(0LL, std::atoll(line.c_str() + at + 4));
    return bytes;
}

// A SIGTERM or a SIGHUP while a long step holds the main thread (here the
// map named on the command line being read, slowed by a tracer that holds
// each read of it back by a quarter of a second) is answered all the same:
// the program ends, with success and nothing unsaved, before the map is
// read whole, and says which signal ended it. The map is left as it was.
TEST_F(ProgramTest, ASigtermWhileTheMapOfTheCommandLineIsReadEndsTheProgramBeforeTheReadEnds)
{
    if (const char* why = WhyNoTracer())
        GTEST_SKIP() << why;
    const std::string map = m_home + "/Chronicle.qlm";
    ASSERT_TRUE(SaveMapWithLongNotes(map, size_t(8) << 20));
    const std::string before = TextOf(map);
    for (const auto& [signal, name] : {std::pair{SIGTERM, "SIGTERM"}, std::pair{SIGHUP, "SIGHUP"}}) {
        SCOPED_TRACE(name);
        m_stderrFile = m_home + "/stderr-" + name + ".txt";
        const std::string trace = m_home + "/trace-" + name + ".txt";
        const pid_t tracer = Start({map}, {"/usr/bin/strace", "-f", "-qq", "-P", map, "-e", "trace=read", "-e",
                                           "inject=read:delay_enter=250000", "-o", trace});
        // Loading: the first piece of the map has been read.
        ASSERT_TRUE(WaitFor([&] { return BytesReturned(TextOf(trace)) > 0; }, 120)) << "the map was not read";
        const pid_t program = TracedChild(tracer);
        ASSERT_GT(program, 0);
        kill(program, signal);
        EXPECT_EQ(WaitExit(tracer, 240), 0);

        EXPECT_LT(BytesReturned(TextOf(trace)), static_cast<long long>(before.size()))
            << "the whole map was read first";
        const std::string said = TextOf(m_stderrFile);
        EXPECT_NE(said.find(std::string("Quillmere: ") + name + " came while a long step kept the program busy"),
                  std::string::npos)
            << said;
        EXPECT_NE(said.find("No map had unsaved changes."), std::string::npos) << said;
        EXPECT_EQ(TextOf(map), before);
    }
}

// The command line as Linux users expect it: "--help" and "--version" answer
// on stdout with success, an option the program does not know gets the
// usage on stderr and status 2, none of them needing a display; the
// options that mean nothing here are not listed.
TEST_F(ProgramTest, TheCommandLineAnswersHelpVersionAndUnknownOptions)
{
    struct Case {
        std::vector<std::string> args;
        bool display;
        int status;
        const char* out;    // in stdout
        const char* error;  // in stderr
    };
    const Case cases[] = {
        {{"--help"}, false, 0, "Usage: quillmere [-h] [--version] [input files...]", nullptr},
        {{"-h"}, false, 0, "--version", nullptr},
        {{"--version"}, false, 0, "Quillmere 1.0.6\n", nullptr},
        {{"--help"}, true, 0, "show the version and exit", nullptr},
        {{"--no-such-option"}, true, 2, nullptr, "Usage: quillmere"},
        {{"map.qlm", "-x"}, true, 2, nullptr, "Unknown option 'x'"},
        {{"--no-such-option"}, false, 2, nullptr, "Usage: quillmere"},
        {{"-x", "map.qlm"}, false, 2, nullptr, "Unknown option 'x'"},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.front());
        m_stdoutFile = m_home + "/out" + std::to_string(n);
        m_stderrFile = m_home + "/err" + std::to_string(n);
        ++n;
        m_noDisplay = !c.display;
        EXPECT_EQ(WaitExit(Start(c.args)), c.status);
        const std::string out = TextOf(m_stdoutFile);
        const std::string error = TextOf(m_stderrFile);
        if (c.out) {
            EXPECT_NE(out.find(c.out), std::string::npos) << out;
            EXPECT_EQ(error, "");
        }
        if (c.error) {
            EXPECT_NE(error.find(c.error), std::string::npos) << error;
            EXPECT_EQ(out, "");
        }
        for (const std::string& said : {out, error}) {
            EXPECT_EQ(said.find("RestartByRestartManager"), std::string::npos);
            EXPECT_EQ(said.find("verbose"), std::string::npos);
        }
    }
    // The usage in the desktop's language.
    for (const auto& [language, said] : {std::pair("de", "diese Hilfe anzeigen und beenden"),
                                         std::pair("es", "mostrar esta ayuda y salir")}) {
        SCOPED_TRACE(language);
        m_extraEnv = {std::string("LANGUAGE=") + language};
        m_stdoutFile = m_home + "/out" + std::to_string(n);
        m_stderrFile = m_home + "/err" + std::to_string(n);
        ++n;
        m_noDisplay = true;
        EXPECT_EQ(WaitExit(Start({"--help"})), 0);
        m_extraEnv.clear();
        const std::string out = TextOf(m_stdoutFile);
        EXPECT_NE(out.find(said), std::string::npos) << out;
    }
    // None of them started the program.
    EXPECT_FALSE(SocketExists());
}

// The file names under a folder, each with its size, sorted.
std::vector<std::string> Listing(const std::string& root)
{
    std::vector<std::string> entries;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root))
        entries.push_back(entry.path().string() + " " +
                          (entry.is_regular_file() ? std::to_string(entry.file_size()) : std::string("dir")));
    std::sort(entries.begin(), entries.end());
    return entries;
}

// Installed where the user may not write, the program starts all the same;
// the folders the user fills (themes with "My Theme", templates,
// backgrounds, palettes, art, feature lists) are made in the user data
// folder, and the program's own folder is left exactly as it was.
TEST_F(ProgramTest, AReadOnlyInstallStartsAndTheUsersFoldersGoToTheUserDataFolder)
{
    namespace fs = std::filesystem;
    const fs::path built = fs::path(QLM_PROGRAM_PATH).parent_path();
    const fs::path install = fs::path(m_home) / "opt" / "quillmere";
    fs::create_directories(install);
    fs::copy(built, install, fs::copy_options::recursive);
    m_program = (install / fs::path(QLM_PROGRAM_PATH).filename()).string();
    const std::vector<std::string> before = Listing(install.string());
    ASSERT_EQ(std::system(("chmod -R a-w '" + install.string() + "'").c_str()), 0);

    pid_t pid = 0;
    StartAndWaitUntilUp(pid);
    for (const char* folder : {"Themes", "Themes/My Theme", "Templates", "Backgrounds", "ColorPalettes",
                               "Textures", "Features", "FeatureLists"})
        EXPECT_TRUE(fs::is_directory(fs::path(m_data) / folder)) << folder;
    kill(pid, SIGTERM);
    EXPECT_EQ(WaitExit(pid), 0);
    EXPECT_EQ(Listing(install.string()), before);
    ASSERT_EQ(std::system(("chmod -R u+w '" + install.string() + "'").c_str()), 0);
}

// A map file whose binary form is damaged, given on the command line: the
// message names the form and says what is wrong, in the box and on stderr.
TEST_F(ProgramTest, ADamagedBinaryMapSaysItIsADamagedBinaryMap)
{
    const std::string map = m_home + "/harbour.qlm";
    ASSERT_TRUE(SaveNewMap(map));
    std::string bytes = TextOf(map);
    ASSERT_GT(bytes.size(), 16u);
    bytes.replace(0, 8, "\x7f\x01garble");
    std::ofstream(map, std::ios::binary | std::ios::trunc) << bytes;
    m_stderrFile = m_home + "/stderr.txt";
    const pid_t pid = Start({map});
    const std::string expected = "The binary map file \"" + map + "\" is damaged: it does not begin as a binary map does.";
    EXPECT_TRUE(WaitFor([&] { return TextOf(m_stderrFile).find(expected) != std::string::npos; }))
        << TextOf(m_stderrFile);
    const std::string said = TextOf(m_stderrFile);
    EXPECT_NE(said.find("\"harbour.qlm\" is not a map or is damaged"), std::string::npos) << said;
    EXPECT_EQ(said.find("XML"), std::string::npos) << said;
    kill(pid, SIGKILL);
    WaitExit(pid);
}

// The program's dialogs as the test's display shows them: a dialog is a
// top-level window that is transient for another.
class ScreenDialogs {
public:
    ScreenDialogs() : m_display(XOpenDisplay(nullptr)) {}
    ~ScreenDialogs()
    {
        if (m_display)
            XCloseDisplay(m_display);
    }
    ScreenDialogs(const ScreenDialogs&) = delete;
    ScreenDialogs& operator=(const ScreenDialogs&) = delete;
    bool IsOpen() const { return m_display != nullptr; }

    // A shown dialog captioned title (any dialog for an empty title), or 0.
    Window Find(const std::string& title)
    {
        Window root = 0, parent = 0, *children = nullptr;
        unsigned count = 0;
        Window found = 0;
        if (!XQueryTree(m_display, DefaultRootWindow(m_display), &root, &parent, &children, &count))
            return 0;
        for (unsigned i = 0; i < count && !found; ++i) {
            XWindowAttributes attributes{};
            Window owner = 0;
            char* name = nullptr;
            if (XGetWindowAttributes(m_display, children[i], &attributes) && attributes.map_state == IsViewable &&
                XGetTransientForHint(m_display, children[i], &owner) && XFetchName(m_display, children[i], &name) &&
                name) {
                if (title.empty() || title == name)
                    found = children[i];
            }
            if (name)
                XFree(name);
        }
        if (children)
            XFree(children);
        return found;
    }
    // Return pressed and let go in the window, as its focused control
    // takes it.
    void PressReturn(Window window)
    {
        for (int type : {KeyPress, KeyRelease}) {
            XEvent event{};
            event.xkey.type = type;
            event.xkey.display = m_display;
            event.xkey.window = window;
            event.xkey.root = DefaultRootWindow(m_display);
            event.xkey.same_screen = True;
            event.xkey.time = CurrentTime;
            event.xkey.keycode = XKeysymToKeycode(m_display, XK_Return);
            XSendEvent(m_display, window, True, type == KeyPress ? KeyPressMask : KeyReleaseMask, &event);
        }
        XFlush(m_display);
    }

private:
    Display* m_display;
};

void ProgramTest::CloseMessageAwaitQuestion(ScreenDialogs& screen, const std::string& told, Window& question)
{
    ASSERT_TRUE(WaitFor([&] { return TextOf(m_stderrFile).find(told) != std::string::npos; }))
        << TextOf(m_stderrFile);
    Window message = 0;
    ASSERT_TRUE(WaitFor([&] { return (message = screen.Find("Quillmere")) != 0; })) << "no message shown";
    screen.PressReturn(message);
    ASSERT_TRUE(WaitFor([&] {
        question = screen.Find("Quillmere");
        return question != 0 && question != message;
    })) << "no recovery question";
}

void ProgramTest::ExpectSigtermEndsAskingNothing(ScreenDialogs& screen, pid_t pid, int signal)
{
    kill(pid, signal);
    bool asked = false;
    int status = 0;
    EXPECT_TRUE(WaitFor([&] {
        asked = asked || screen.Find("") != 0;
        return waitpid(pid, &status, WNOHANG) == pid;
    })) << "the program did not end";
    m_children.erase(pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_FALSE(asked) << "the program asked";
}

// A session's end with a map that has unsaved changes: SIGTERM, or the
// hangup of the terminal the program was started from, writes the map's
// recovery copy and the program leaves at once, asking nothing, and the next
// start offers the work back. A SIGTERM while that offer is still unanswered
// keeps it for the start after.
TEST_F(ProgramTest, SigtermWithUnsavedWorkEndsAtOnceAndTheNextStartOffersItBack)
{
    ScreenDialogs screen;
    ASSERT_TRUE(screen.IsOpen());
    // The synthetic key press reaches the toolkit through the core events.
    m_extraEnv = {"GDK_CORE_DEVICE_EVENTS=1"};
    const std::string autosave = m_data + "/Autosave";
    // The work of an earlier run, left by a crash.
    const std::string copy = MakeRecoveryCopy("Harbor.qlm");
    ASSERT_FALSE(copy.empty());
    std::ofstream(m_data + "/QLMConfig.ini") << "[Settings]\nShow Startup=0\n[Autosave]\nHarbor.qlm=" << copy << "\n";
    // The copy the configuration's index names, when it names one that
    // exists in the auto-save folder.
    const auto indexedCopy = [&]() -> std::string {
        auto config = Config();
        const std::string path = config ? config->Read("/Autosave/Harbor.qlm", "").ToStdString() : "";
        struct stat info {};
        const bool there = !path.empty() && path.rfind(autosave + "/", 0) == 0 && stat(path.c_str(), &info) == 0;
        return there ? path : std::string();
    };
    const auto offered = [&] { return screen.Find("Quillmere") != 0; };

    // The start offers the copy; Yes opens it as a map with unsaved changes.
    // It ends by itself, asking nothing, and the copy is offered again.
    pid_t pid = 0;
    for (const int signal : {SIGTERM, SIGHUP}) {
        SCOPED_TRACE(strsignal(signal));
        pid = Start({});
        ASSERT_TRUE(WaitFor(offered, 60)) << "no recovery question";
        screen.PressReturn(screen.Find("Quillmere"));
        ASSERT_TRUE(WaitFor([&] { return !offered() && !indexedCopy().empty(); }, 30)) << "the copy was not reopened";
        ExpectSigtermEndsAskingNothing(screen, pid, signal);
        EXPECT_FALSE(indexedCopy().empty()) << "no recovery copy is indexed";
    }

    // The next start offers the work again; SIGTERM before the answer
    // keeps it.
    pid = Start({});
    ASSERT_TRUE(WaitFor(offered, 60)) << "the next start offers nothing";
    kill(pid, SIGTERM);
    EXPECT_EQ(WaitExit(pid), 0);
    EXPECT_FALSE(indexedCopy().empty()) << "the unanswered offer was lost";
}

// Damaged files in every user data folder: the program starts all the same
// and names them all in one message, leaving each exactly as it was.
TEST_F(ProgramTest, DamagedFilesInTheDataFoldersAreNamedInOneMessageAtStartAndLeftAlone)
{
    const std::vector<std::pair<std::string, std::string>> damaged = {
        {"ColorPalettes", "Half.qlcps"},
        {"FeatureLists", "Empty.qlfls"},
        {"Templates", "Noise.qlmt"},
        {"Themes/My Theme", "Pipe.qltlm"},
    };
    ASSERT_EQ(mkdir(m_data.c_str(), 0700), 0);
    std::map<std::string, std::string> before;
    for (const auto& [folder, name] : damaged) {
        std::filesystem::create_directories(m_data + "/" + folder);
        const std::string path = m_data + "/" + folder + "/" + name;
        if (name.rfind("Pipe", 0) == 0)
            ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
        else
            std::ofstream(path, std::ios::binary) << (name.rfind("Empty", 0) == 0 ? "" : "<QLM version=\"0.26\"><Si");
        before[path] = TextOfEntry(path);
    }
    m_stderrFile = m_home + "/stderr.txt";
    const pid_t pid = Start({});
    const auto told = [&] {
        return TextOf(m_stderrFile).find("Quillmere: These files of your data folders could not be read.") !=
               std::string::npos;
    };
    EXPECT_TRUE(WaitFor(told, 60)) << TextOf(m_stderrFile);
    const std::string said = TextOf(m_stderrFile);
    const size_t first = said.find("These files of your data folders");
    EXPECT_EQ(said.find("These files of your data folders", first + 1), std::string::npos) << "one message";
    for (const auto& [folder, name] : damaged)
        EXPECT_NE(said.find(m_data + "/" + folder + "/" + name), std::string::npos) << name << "\n" << said;
    kill(pid, SIGKILL);  // its message box waits for the user
    WaitExit(pid);
    for (const auto& [path, state] : before)
        EXPECT_EQ(TextOfEntry(path), state) << path;
}

// A settings file with a byte of another encoding in a folder name and in
// the index's line of a recovery copy: the start names the file and the
// lines it left out, keeps every other setting (the start-up dialog stays
// off, the scroll rate as it was) and offers the copy it found in the
// folder, which the exit keeps.
TEST_F(ProgramTest, ADamagedSettingsFileCostsItsBadLinesAndOffersTheCopiesItNoLongerNames)
{
    ScreenDialogs screen;
    ASSERT_TRUE(screen.IsOpen());
    m_extraEnv = {"GDK_CORE_DEVICE_EVENTS=1"};
    const std::string copy = MakeRecoveryCopy("Harbor.qlm");
    ASSERT_FALSE(copy.empty());
    std::ofstream(m_data + "/QLMConfig.ini", std::ios::binary)
        << "[Settings]\nShow Startup=0\nScroll Rate=7\nLast Folder=/home/ren\xe9/maps\n[Autosave]\nHarbor.qlm="
        << copy << "\xe9\n";
    m_stderrFile = m_home + "/stderr.txt";
    const pid_t pid = Start({});
    const std::string told = "Quillmere: The settings file \"" + m_data +
                             "/QLMConfig.ini\" is damaged: lines 4, 6 could not be read and were left out";
    // Then the recovery question: Return recovers.
    Window question = 0;
    ASSERT_NO_FATAL_FAILURE(CloseMessageAwaitQuestion(screen, told, question));
    screen.PressReturn(question);
    const auto indexed = [&] {
        auto config = Config();
        return config && config->Read("/Autosave/Harbor.qlm", "") == wxString::FromUTF8(copy);
    };
    ASSERT_TRUE(WaitFor(indexed)) << "the copy was not reopened";
    EXPECT_TRUE(wxFileExists(copy));

    kill(pid, SIGTERM);
    ASSERT_EQ(WaitExit(pid), 0);
    auto config = Config();
    ASSERT_NE(config, nullptr);
    EXPECT_EQ(config->Read("/Settings/Show Startup", ""), "0");
    EXPECT_EQ(config->Read("/Settings/Scroll Rate", ""), "7");
    const std::string said = TextOf(m_stderrFile);
    EXPECT_EQ(said.find("Failed to read config options"), std::string::npos) << said;
}

// A settings file that cannot be read (a folder, a named pipe, a link that
// loops): the start says so, offers the copy it finds in the folder, and a
// SIGTERM with the reopened work unsaved ends the program without a
// question (the index cannot be written, and the copy alone keeps the
// work). A copy of the work stays for the next start; the settings file
// stays as it was.
TEST_F(ProgramTest, SigtermWithAnUnreadableSettingsFileAsksNothingAndKeepsTheCopy)
{
    ScreenDialogs screen;
    ASSERT_TRUE(screen.IsOpen());
    m_extraEnv = {"GDK_CORE_DEVICE_EVENTS=1"};
    const std::string settings = m_data + "/QLMConfig.ini";
    for (const std::string kind : {"a folder", "a FIFO", "a link loop"}) {
        SCOPED_TRACE(kind);
        const std::string copy = MakeRecoveryCopy("Harbor.qlm");
        ASSERT_FALSE(copy.empty());
        std::filesystem::remove_all(settings);
        if (kind == "a folder")
            ASSERT_EQ(mkdir(settings.c_str(), 0700), 0);
        else if (kind == "a FIFO")
            ASSERT_EQ(mkfifo(settings.c_str(), 0600), 0);
        else
            ASSERT_EQ(symlink(settings.c_str(), settings.c_str()), 0);
        const std::string before = TextOfEntry(settings);
        m_stderrFile = m_home + "/stderr-" + std::to_string(kind.size()) + ".txt";
        const pid_t pid = Start({});
        const std::string told = "Quillmere: The settings file \"" + settings + "\" could not be read";
        Window question = 0;
        ASSERT_NO_FATAL_FAILURE(CloseMessageAwaitQuestion(screen, told, question));
        // Return until no window of the program's asks anything (a key
        // sent before the dialog takes keys is lost): the copy is open.
        ASSERT_TRUE(WaitFor([&] {
            const Window shown = screen.Find("Quillmere");
            if (shown)
                screen.PressReturn(shown);
            return shown == 0;
        })) << "the question stays";
        ASSERT_TRUE(ChannelAnswers());

        ExpectSigtermEndsAskingNothing(screen, pid);
        // The work's copy, written again at the signal under a name of its
        // own, alone in the folder.
        std::vector<std::string> copies;
        for (const auto& entry : std::filesystem::directory_iterator(m_data + "/Autosave"))
            copies.push_back(entry.path().filename().string());
        ASSERT_EQ(copies.size(), 1u) << "the copy of the unsaved work went";
        EXPECT_TRUE(copies[0].size() > 11 && copies[0].substr(copies[0].size() - 11) == ".Harbor.qlm") << copies[0];
        EXPECT_EQ(TextOfEntry(settings), before);
        std::filesystem::remove_all(m_data + "/Autosave");
    }
}

// A map handed to a running program that is not there: the running
// program says which file it could not open.
TEST_F(ProgramTest, AMissingMapHandedToTheRunningProgramIsNamed)
{
    ScreenDialogs screen;
    ASSERT_TRUE(screen.IsOpen());
    m_extraEnv = {"GDK_CORE_DEVICE_EVENTS=1"};
    ASSERT_EQ(mkdir(m_data.c_str(), 0700), 0);
    std::ofstream(m_data + "/QLMConfig.ini") << "[Settings]\nShow Startup=0\n";
    m_stderrFile = m_home + "/stderr.txt";
    pid_t pid = 0;
    StartAndWaitUntilUp(pid);
    const std::string missing = m_home + "/missing map.qlm";
    const pid_t second = Start({missing});
    EXPECT_EQ(WaitExit(second), 0);
    EXPECT_TRUE(WaitFor([&] { return TextOf(m_stderrFile).find(missing) != std::string::npos; }))
        << TextOf(m_stderrFile);
    Window message = 0;
    EXPECT_TRUE(WaitFor([&] { return (message = screen.Find("Quillmere")) != 0; })) << "no message shown";
    if (message)
        screen.PressReturn(message);
    kill(pid, SIGTERM);
    EXPECT_EQ(WaitExit(pid), 0);
}

// An instance killed a moment ago whose process still stands as a zombie
// (ended, not yet collected by its parent) holds the instance lock: the
// next start takes it over and comes up, instead of saying that the program
// is already open.
TEST_F(ProgramTest, AStartAfterTheLastInstanceEndedAsAZombieComesUp)
{
    ASSERT_EQ(mkdir(m_data.c_str(), 0700), 0);
    const pid_t zombie = fork();
    if (zombie == 0)
        _exit(0);
    ASSERT_GT(zombie, 0);
    // Ended, and left uncollected.
    siginfo_t ended{};
    ASSERT_EQ(waitid(P_PID, id_t(zombie), &ended, WEXITED | WNOWAIT), 0);
    const std::string lock = m_data + "/quillmere-" + UserName();
    {
        const int fd = open(lock.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        ASSERT_GE(fd, 0);
        const std::string pid = std::to_string(zombie);
        ASSERT_EQ(write(fd, pid.c_str(), pid.size() + 1), ssize_t(pid.size() + 1));
        close(fd);
    }
    m_stderrFile = m_home + "/stderr.txt";
    pid_t pid = 0;
    StartAndWaitUntilUp(pid);
    EXPECT_EQ(TextOf(m_stderrFile).find("already open"), std::string::npos) << TextOf(m_stderrFile);
    kill(pid, SIGTERM);
    EXPECT_EQ(WaitExit(pid), 0);
    EXPECT_FALSE(wxFileExists(lock));
    waitpid(zombie, nullptr, 0);
}

// A Unix socket bound at the path (its file made there), or -1.
int BoundSocket(const std::string& path)
{
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::copy(path.begin(), path.end(), address.sun_path);
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd >= 0 && bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        close(fd);
        return -1;
    }
    return fd;
}

// A lock left by an instance that ended, whose id now names a live process
// of another program (ids are reused, after a reboot above all), with or
// without the socket the instance left: the next start takes the lock over,
// comes up and opens the map it was given.
TEST_F(ProgramTest, ALockLeftByAnEndedInstanceIsTakenOverWhicheverProcessItNames)
{
    const std::string map = m_home + "/harbor.qlm";
    ASSERT_TRUE(SaveNewMap(map));
    m_program = "/bin/sleep";
    const pid_t sleeper = Start({"600"});
    m_program = QLM_PROGRAM_PATH;
    struct Case {
        const char* what;
        pid_t named;
        bool socketLeft;
    };
    for (const Case& c : {Case{"PID 1", 1, false}, Case{"PID 1 and its socket", 1, true},
                          Case{"a live sleep and its socket", sleeper, true}}) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(m_data);
        ASSERT_EQ(mkdir(m_data.c_str(), 0700), 0);
        std::ofstream(m_data + "/QLMConfig.ini") << "[Settings]\nShow Startup=0\n";
        // As the ended instance wrote it: the id and a zero byte.
        const std::string lock = m_data + "/quillmere-" + UserName();
        const int fd = open(lock.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        ASSERT_GE(fd, 0);
        const std::string id = std::to_string(c.named);
        ASSERT_EQ(write(fd, id.c_str(), id.size() + 1), ssize_t(id.size() + 1));
        close(fd);
        if (c.socketLeft) {
            // Bound, then closed: the file stays and no one listens.
            const int left = BoundSocket(Socket());
            ASSERT_GE(left, 0);
            close(left);
            ASSERT_TRUE(SocketExists());
        }
        m_stderrFile = m_home + "/stderr-" + std::to_string(c.named) + std::to_string(c.socketLeft) + ".txt";
        pid_t pid = 0;
        ASSERT_NO_FATAL_FAILURE(StartAndWaitUntilUp(pid, {map}));
        kill(pid, SIGTERM);
        EXPECT_EQ(WaitExit(pid), 0);
        EXPECT_EQ(TextOf(m_stderrFile).find("already open"), std::string::npos) << TextOf(m_stderrFile);
        auto config = Config();
        ASSERT_NE(config, nullptr);
        EXPECT_EQ(config->Read("/Recent Files/file1", ""), wxString::FromUTF8(map)) << "the map was not opened";
        EXPECT_FALSE(wxFileExists(lock));
    }
}

// An instance that holds its lock but cannot answer (frozen: its channel
// listens, and a connection waits in its queue unanswered) is never taken
// over, whatever id its lock file shows: the start says that it cannot
// respond. The holder here is the test, holding the lock as the toolkit's
// checker of earlier versions held it.
TEST_F(ProgramTest, ALockHeldByAFrozenInstanceIsNotTakenOver)
{
    ASSERT_EQ(mkdir(m_data.c_str(), 0700), 0);
    std::ofstream(m_data + "/QLMConfig.ini") << "[Settings]\nShow Startup=0\n";
    const std::string lock = m_data + "/quillmere-" + UserName();
    const int fd = open(lock.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(write(fd, "1", 2), 2);
    struct flock held {};
    held.l_type = F_WRLCK;
    held.l_whence = SEEK_SET;
    ASSERT_EQ(fcntl(fd, F_SETLK, &held), 0);
    const int listener = BoundSocket(Socket());
    ASSERT_GE(listener, 0);
    ASSERT_EQ(listen(listener, 4), 0);

    m_stderrFile = m_home + "/stderr.txt";
    const pid_t second = Start({m_home + "/harbor.qlm"});
    EXPECT_TRUE(WaitFor([&] {
        return TextOf(m_stderrFile).find("Quillmere is already open and unable to respond.") != std::string::npos;
    })) << TextOf(m_stderrFile);
    kill(second, SIGKILL);  // its message box waits for the user
    WaitExit(second);
    EXPECT_TRUE(wxFileExists(lock));
    close(listener);
    close(fd);
}

// Why a home cannot be made read-only for the program here (empty: it
// can): a mount namespace of its own with a read-only bind of the home.
std::string WhyNoReadOnlyHome(const std::string& home)
{
    const std::string probe = "unshare -m sh -c 'mount --bind -o ro \"$0\" \"$0\" && ! touch \"$0/probe\"' \"" +
                              home + "\" 2>/dev/null";
    return std::system(probe.c_str()) == 0 ? std::string() : "no mount namespace with a read-only bind here";
}

// A home on a read-only file system (the program runs in a mount namespace
// of its own, where the home is bound read-only): the start says once, in
// the program's words, that the data folder cannot be written, and nothing
// else (no error of the toolkit's about folders or the lock); a second
// start finds the running program through the channel in the runtime
// folder and hands its map over.
TEST_F(ProgramTest, AReadOnlyHomeIsToldOnceAndASecondStartStillFindsTheProgram)
{
    if (const std::string why = WhyNoReadOnlyHome(m_home); !why.empty())
        GTEST_SKIP() << why;
    ScreenDialogs screen;
    ASSERT_TRUE(screen.IsOpen());
    ASSERT_EQ(mkdir(m_data.c_str(), 0700), 0);
    std::ofstream(m_data + "/QLMConfig.ini") << "[Settings]\nShow Startup=0\n";
    const std::string map = m_home + "/harbor.qlm";
    ASSERT_TRUE(SaveNewMap(map));
    char pattern[] = "/tmp/qlm-runtime-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::string runtime = pattern;
    m_extraEnv = {"GDK_CORE_DEVICE_EVENTS=1", "XDG_RUNTIME_DIR=" + runtime};
    m_stderrFile = runtime + "/stderr.txt";
    // Started by its whole path (execve searches no PATH).
    const std::string unshare = std::filesystem::exists("/usr/bin/unshare") ? "/usr/bin/unshare" : "/bin/unshare";
    const std::vector<std::string> prefix = {unshare, "-m", "/bin/sh", "-c",
                                             "mount --bind -o ro \"$0\" \"$0\" && exec \"$@\"", m_home};

    const std::vector<std::string> before = Listing(m_home);
    const pid_t pid = Start({}, prefix);
    const std::string told = "Quillmere: The data folder \"" + m_data + "\" cannot be written";
    ASSERT_TRUE(WaitFor([&] { return TextOf(m_stderrFile).find(told) != std::string::npos; })) << TextOf(m_stderrFile);
    Window message = 0;
    ASSERT_TRUE(WaitFor([&] { return (message = screen.Find("Quillmere")) != 0; })) << "no message shown";
    screen.PressReturn(message);
    ASSERT_TRUE(WaitFor([&] { return screen.Find("") == 0; })) << "another window asks";
    // The channel, in the runtime folder.
    ASSERT_TRUE(WaitFor([&] {
        for (const auto& entry : std::filesystem::directory_iterator(runtime))
            if (entry.path().filename().string().rfind("Quillmere-", 0) == 0 &&
                std::filesystem::exists(entry.path() / "Quillmere.ipc"))
                m_channelFolder = entry.path().string();
        return !m_channelFolder.empty();
    })) << "no channel in the runtime folder";
    ASSERT_TRUE(ChannelAnswers());
    EXPECT_EQ(WaitExit(Start({map}, prefix)), 0) << TextOf(m_stderrFile);
    EXPECT_TRUE(ChannelAnswers());
    kill(pid, SIGTERM);
    EXPECT_EQ(WaitExit(pid), 0);

    // One message of the program's, and nothing in the home.
    const std::string said = TextOf(m_stderrFile);
    size_t messages = 0;
    for (size_t at = said.find("Quillmere: "); at != std::string::npos; at = said.find("Quillmere: ", at + 1))
        ++messages;
    EXPECT_EQ(messages, 1u) << said;
    EXPECT_EQ(Listing(m_home), before);
    std::filesystem::remove_all(runtime);
}

}  // namespace

