// The single-instance channel: what the server accepts as a file, how it
// treats bytes that are no valid request, when it refuses, and that no peer
// (a second start that hangs, a hostile or broken process of the user) can
// hold up the program, its other peers or a second start.
#include "app/CrossProcess.h"

#include "document/AtlavantDoc.h"
#include "document/TestDocument.h"
#include "support/AllocationProbe.h"
#include "support/GuiTestSupport.h"

#include <wx/dialog.h>
#include <wx/ffile.h>
#include <wx/filename.h>

#include <chrono>
#include <functional>
#include <future>
#include <string>

#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

using qlmtest::PumpUntil;
using qlmtest::Settle;

class CrossProcessTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_dir = wxFileName::CreateTempFileName(wxS("qlm-ipc-"));
        wxRemoveFile(m_dir);
        ASSERT_TRUE(wxMkdir(m_dir, 0700));
        m_socket = GetChannelPath(m_dir);
    }
    void TearDown() override { wxFileName::Rmdir(m_dir, wxPATH_RMDIR_RECURSIVE); }

    wxString Touch(const wxString& name)
    {
        const wxString path = m_dir + wxS("/") + name;
        wxFFile(path, wxS("w")).Write(wxS("x"));
        return path;
    }

    wxString m_dir;
    wxString m_socket;
};

// The messages of the exchange, as bytes.
std::string Length(uint32_t n)
{
    std::string out;
    for (int i = 0; i < 4; ++i)
        out += static_cast<char>((n >> (8 * i)) & 0xFF);
    return out;
}
std::string ConnectMessage(const std::string& topic = "Quillmere")
{
    return std::string(1, '\x0A') + Length(static_cast<uint32_t>(topic.size())) + topic;
}
std::string ExecuteHeader(uint32_t declared)
{
    return std::string(1, '\x01') + std::string(1, '\x11') + Length(declared);
}

// A peer of the channel that the test drives byte by byte.
class RawPeer {
public:
    explicit RawPeer(const wxString& socketPath)
    {
        m_fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const std::string path(socketPath.fn_str());
        std::copy(path.begin(), path.end(), address.sun_path);
        m_connected = connect(m_fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    }
    ~RawPeer() { close(m_fd); }
    RawPeer(const RawPeer&) = delete;
    RawPeer& operator=(const RawPeer&) = delete;

    bool IsConnected() const { return m_connected; }
    void Send(const std::string& bytes) { ASSERT_EQ(send(m_fd, bytes.data(), bytes.size(), MSG_NOSIGNAL), ssize_t(bytes.size())); }
    // Takes what the server sent so far, without waiting; true once the
    // server has closed the connection.
    bool Closed()
    {
        for (;;) {
            char byte;
            const ssize_t n = recv(m_fd, &byte, 1, MSG_DONTWAIT);
            if (n == 1) {
                answers += byte;
                continue;
            }
            return n == 0 || (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK);
        }
    }

    std::string answers;

private:
    int m_fd = -1;
    bool m_connected = false;
};

// A second start in a thread of its own (it waits on the channel, which the
// test's main loop serves), with a bound on how long the test waits for it.
struct SecondStart {
    SecondStart(const wxString& socket, const wxString& file, int timeoutMs)
        : result(std::async(std::launch::async, [=] { return SendToRunningInstance(socket, file, timeoutMs); }))
    {
    }
    bool Finished() { return result.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }
    std::future<bool> result;
};

// A map path that names no map file is taken too: the running program says
// what it could not open, as a first start does.
TEST_F(CrossProcessTest, OnlyAbsolutePathsOfMapFilesAreAccepted)
{
    const wxString map = Touch(wxS("a.qlm"));
    const wxString xml = Touch(wxS("b.QLMX"));
    const wxString text = Touch(wxS("c.txt"));
    ASSERT_TRUE(wxMkdir(m_dir + wxS("/folder.qlm"), 0700));
    const wxString pipe = m_dir + wxS("/pipe.qlm");
    ASSERT_EQ(mkfifo(pipe.fn_str(), 0600), 0);
    const struct {
        wxString path;
        bool accepted;
    } cases[] = {
        {map, true},
        {xml, true},
        {text, false},
        {m_dir + wxS("/missing.qlm"), true},
        {m_dir + wxS("/folder.qlm"), true},
        {pipe, true},
        {wxS("a.qlm"), false},  // relative
        {wxString(), false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsAcceptableMapPath(c.path), c.accepted) << c.path;
}

TEST_F(CrossProcessTest, AnythingButAValidRequestOnlyRaisesTheFrame)
{
    const wxString map = Touch(wxS("a.qlm"));
    const std::string good = std::string(map.utf8_str()) + '\0';
    const struct {
        std::string bytes;
        wxIPCFormat format;
        wxString expected;
    } cases[] = {
        {good, wxIPC_UTF8TEXT, map},
        {good, wxIPC_TEXT, wxString()},
        {std::string(map.utf8_str()), wxIPC_UTF8TEXT, wxString()},  // no terminating zero
        {std::string(map.utf8_str()) + '\0' + "x" + '\0', wxIPC_UTF8TEXT, wxString()},
        {std::string("/tmp/\xff\xfe.qlm") + '\0', wxIPC_UTF8TEXT, wxString()},
        {std::string("a.qlm") + '\0', wxIPC_UTF8TEXT, wxString()},
        {std::string(1, '\0'), wxIPC_UTF8TEXT, wxString()},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ParseOpenRequest(c.bytes.data(), c.bytes.size(), c.format), c.expected) << c.bytes;
}

TEST_F(CrossProcessTest, TheServerRefusesAWrongTopicAndAnyConnectionUnderAModalDialog)
{
    CrossProcessServer server(nullptr);
    EXPECT_TRUE(server.AcceptsTopic(kChannelTopic));
    EXPECT_FALSE(server.AcceptsTopic(wxS("quillmere")));

    // While a dialog is shown modally, the server says no.
    struct ModalDialog : wxDialog {
        ModalDialog() : wxDialog(nullptr, wxID_ANY, wxS("Busy")) {}
        bool IsModal() const override { return true; }
    };
    auto* dialog = new ModalDialog;
    EXPECT_FALSE(server.AcceptsTopic(kChannelTopic));
    dialog->Destroy();
    Settle();
    EXPECT_TRUE(server.AcceptsTopic(kChannelTopic));

    // A refused peer hears so (byte 9) and is let go.
    ASSERT_TRUE(server.CreateAt(m_socket));
    RawPeer wrong(m_socket);
    wrong.Send(ConnectMessage("Other"));
    EXPECT_TRUE(PumpUntil([&] { return wrong.Closed(); }));
    EXPECT_EQ(wrong.answers, std::string(1, '\x09'));
}

TEST_F(CrossProcessTest, TheChannelIsAPrivateUnixSocketNeverTcp)
{
    CrossProcessServer server(nullptr);
    EXPECT_FALSE(server.CreateAt(wxS("Quillmere")));  // would be a TCP port
    const wxString folder = m_dir + wxS("/data");
    ASSERT_TRUE(PrepareChannelFolder(folder));
    struct stat info {};
    ASSERT_EQ(stat(folder.fn_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    // A regular file under the socket's name is not removed.
    const wxString path = GetChannelPath(folder);
    wxFFile(path, wxS("w")).Write(wxS("keep"));
    EXPECT_FALSE(server.CreateAt(path));
    EXPECT_TRUE(wxFileExists(path));
    wxRemoveFile(path);
    ASSERT_TRUE(server.CreateAt(path));
    ASSERT_EQ(lstat(path.fn_str(), &info), 0);
    EXPECT_TRUE(S_ISSOCK(info.st_mode));
    EXPECT_EQ(info.st_mode & 077, 0u);

    // A socket another server answers on is not taken over; the one left by
    // a server that is gone is.
    {
        CrossProcessServer second(nullptr);
        EXPECT_FALSE(second.CreateAt(path));
    }
    EXPECT_TRUE(server.IsListening());
    const int stale = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string stalePath(GetChannelPath(m_dir).fn_str());
    std::copy(stalePath.begin(), stalePath.end(), address.sun_path);
    ASSERT_EQ(bind(stale, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    close(stale);  // bound, never listened: nothing answers there
    CrossProcessServer third(nullptr);
    EXPECT_TRUE(third.CreateAt(GetChannelPath(m_dir)));
}

TEST_F(CrossProcessTest, ASecondStartHandsItsFileOverAndEnds)
{
    const wxString map = Touch(wxS("a map.qlm"));
    std::vector<wxString> requests;
    CrossProcessServer server([&](const wxString& path) { requests.push_back(path); });
    ASSERT_TRUE(server.CreateAt(m_socket));
    for (const wxString& file : {map, wxString()}) {
        requests.clear();
        SecondStart second(m_socket, file, 10000);
        ASSERT_TRUE(PumpUntil([&] { return second.Finished() && !requests.empty(); }));
        EXPECT_TRUE(second.result.get());
        EXPECT_EQ(requests, std::vector<wxString>{file});
        ASSERT_TRUE(PumpUntil([&] { return server.GetPeerCount() == 0; })) << "the peer is let go";
    }
}

// A running instance that cannot answer (stopped, frozen, or busy in a long
// save): its socket takes the connection but nothing reads it. The second
// start gives up at its deadline; nothing listening at all fails at once.
TEST_F(CrossProcessTest, ASecondStartGivesUpOnAnInstanceThatDoesNotAnswer)
{
    const int silent = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string path(m_socket.fn_str());
    std::copy(path.begin(), path.end(), address.sun_path);
    ASSERT_EQ(bind(silent, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(listen(silent, 4), 0);

    for (const wxString& socketPath : {m_socket, m_dir + wxS("/nothing.ipc")}) {
        SecondStart second(socketPath, Touch(wxS("a.qlm")), 300);
        if (second.result.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
            close(silent);  // ends the wait, so that the test can end
            FAIL() << "the second start still waits on " << socketPath;
        }
        EXPECT_FALSE(second.result.get()) << socketPath;
    }
    close(silent);
}

// Peers that claim more than any request can be, that stall in the middle
// of a message, or that come in too great a number: none of them costs more
// than its socket, none delays a valid request, and each is let go (at once,
// or at its deadline).
TEST_F(CrossProcessTest, APeerThatStallsOrClaimsTooMuchHoldsUpNothing)
{
    const wxString map = Touch(wxS("a.qlm"));
    std::vector<wxString> requests;
    CrossProcessServer server([&](const wxString& path) { requests.push_back(path); });
    server.SetPeerDeadline(600000);  // no deadline comes during the first part
    ASSERT_TRUE(server.CreateAt(m_socket));

    // Claims 4 GB and goes silent: refused from its length alone.
    RawPeer greedy(m_socket);
    greedy.Send(ConnectMessage() + ExecuteHeader(0xFFFFFFFFu) + "0123456789");
    // Claims a long topic.
    RawPeer longTopic(m_socket);
    longTopic.Send(std::string(1, '\x0A') + Length(1u << 30) + "Quill");
    size_t largest = 0;
    {
        qlmtest::AllocationProbe probe;
        EXPECT_TRUE(PumpUntil([&] { return greedy.Closed() && longTopic.Closed(); }));
        largest = probe.Largest();
    }
    EXPECT_LT(largest, size_t(1) << 20) << "nothing near the claimed size is allocated";
    EXPECT_EQ(greedy.answers, std::string("\x0A\x09", 2)) << "accepted, then refused";
    EXPECT_EQ(longTopic.answers, std::string(1, '\x09'));

    // Stalls in the middle of a request, and in the middle of its connect.
    RawPeer stalled(m_socket);
    stalled.Send(ConnectMessage() + ExecuteHeader(100) + "/tmp/half");
    RawPeer mute(m_socket);
    mute.Send(std::string("\x0A\x09", 2));
    ASSERT_TRUE(PumpUntil([&] {
        stalled.Closed();
        return server.GetPeerCount() == 2 && stalled.answers == std::string(1, '\x0A');
    }));

    // A valid request meanwhile is served at once.
    SecondStart second(m_socket, map, 10000);
    ASSERT_TRUE(PumpUntil([&] { return second.Finished() && !requests.empty(); }));
    EXPECT_TRUE(second.result.get());
    EXPECT_EQ(requests, std::vector<wxString>{map});
    EXPECT_FALSE(stalled.Closed());
    EXPECT_FALSE(mute.Closed());

    // More peers than the bound at once: the one too many is let go.
    std::vector<std::unique_ptr<RawPeer>> crowd;
    while (server.GetPeerCount() + crowd.size() < CrossProcessServer::kMaxPeers)
        crowd.push_back(std::make_unique<RawPeer>(m_socket));
    ASSERT_TRUE(PumpUntil([&] { return server.GetPeerCount() == CrossProcessServer::kMaxPeers; }));
    RawPeer extra(m_socket);
    EXPECT_TRUE(PumpUntil([&] { return extra.Closed(); }));
    crowd.clear();
    ASSERT_TRUE(PumpUntil([&] { return server.GetPeerCount() == 2; }));

    // A peer that stalls past its deadline is let go; the others keep theirs.
    server.SetPeerDeadline(100);
    RawPeer late(m_socket);
    late.Send(ConnectMessage() + ExecuteHeader(100));
    EXPECT_TRUE(PumpUntil([&] { return late.Closed(); }));
    EXPECT_FALSE(stalled.Closed());
    EXPECT_EQ(server.GetPeerCount(), 2u);
    EXPECT_EQ(requests.size(), 1u);
}

// A prompter that, while a map asks about its missing picture, lets a
// request arrive and the question's loop run.
class ArrivingDuringTheQuestion : public CDocumentPrompter {
public:
    std::function<void()> arrive;
    void ShowMessage(const wxString&, bool) override {}
    SaveChoice AskSaveChanges(const wxString&) override { return SaveChoice::Cancel; }
    wxString AskSavePath(const wxString&) override { return wxString(); }
    wxString LocateMissingFile(const wxString&, const wxString&) override
    {
        if (arrive)
            arrive();
        Settle();
        return wxString();
    }
};

// The requests wait while the start-up runs, while a modal dialog is shown
// and while a map is being opened (here one the user opens, which asks
// about a missing picture: its question runs a loop, in which requests
// still arrive); then they are opened one at a time, in order.
TEST_F(CrossProcessTest, RequestsWaitTheirTurnAndOpenOneAtATime)
{
    // A map whose open asks a question.
    const wxString map = m_dir + wxS("/asks.qlm");
    {
        auto doc = qlmtest::NewMap();
        qlmtest::SetCanvasPicture(*doc, wxS("/nonexistent-qlm/sky.jpg"));
        ASSERT_TRUE(doc->SaveToPath(map));
    }
    std::vector<wxString> opened;
    bool inside = false;
    bool nested = false;  // an open began inside another
    COpenRequestQueue requests([&](const wxString& path) {
        nested = nested || inside || IsMapBeingOpened();
        opened.push_back(path);
        inside = true;
        Settle();  // an open that runs a loop of its own
        inside = false;
    });
    requests.Add(wxS("/a.qlm"));
    requests.Add(wxS("/b.qlm"));
    Settle();
    EXPECT_TRUE(opened.empty()) << "nothing before the start-up has finished";

    struct ModalDialog : wxDialog {
        ModalDialog() : wxDialog(nullptr, wxID_ANY, wxS("Busy")) {}
        bool IsModal() const override { return true; }
    };
    auto* dialog = new ModalDialog;
    requests.SetReady(true);
    Settle();
    EXPECT_FALSE(requests.OpenNext());
    EXPECT_TRUE(opened.empty()) << "nothing under a modal dialog";
    dialog->Destroy();  // gone at the next idle time, in the question below

    ArrivingDuringTheQuestion prompter;
    prompter.arrive = [&] { requests.Add(wxS("/c.qlm")); };
    {
        CAtlavantDoc doc(1);
        doc.SetPrompter(&prompter);
        EXPECT_TRUE(doc.Open(map).ok);
    }
    EXPECT_TRUE(opened.empty()) << "nothing while a map was being opened";

    ASSERT_TRUE(PumpUntil([&] { return opened.size() == 3; }));
    EXPECT_EQ(opened, (std::vector<wxString>{wxS("/a.qlm"), wxS("/b.qlm"), wxS("/c.qlm")}));
    EXPECT_FALSE(nested);
    EXPECT_EQ(requests.GetPendingCount(), 0u);
}

// A close asked for while requests wait (a logout during the start) comes
// after the maps it was promised, and at once when none waits.
TEST_F(CrossProcessTest, WhatWaitsForTheRequestsComesAfterTheLastOfThem)
{
    std::vector<wxString> steps;
    COpenRequestQueue requests([&](const wxString& path) { steps.push_back(path); }, [] { return false; });
    requests.WhenEmpty([&] { steps.push_back(wxS("now")); });
    EXPECT_EQ(steps, std::vector<wxString>{wxS("now")});

    steps.clear();
    requests.Add(wxS("/a.qlm"));
    requests.Add(wxS("/b.qlm"));
    requests.WhenEmpty([&] { steps.push_back(wxS("close")); });
    Settle();
    EXPECT_TRUE(steps.empty()) << "the start-up has not finished";
    requests.SetReady(true);
    ASSERT_TRUE(PumpUntil([&] { return steps.size() == 3; }));
    EXPECT_EQ(steps, (std::vector<wxString>{wxS("/a.qlm"), wxS("/b.qlm"), wxS("close")}));
    requests.Add(wxS("/c.qlm"));
    ASSERT_TRUE(PumpUntil([&] { return steps.size() == 4; }));
    Settle();
    EXPECT_EQ(steps.back(), wxS("/c.qlm")) << "it ran once";
}

}  // namespace
