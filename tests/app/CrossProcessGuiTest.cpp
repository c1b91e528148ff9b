// The single-instance channel's server side: what it accepts as a file, how
// it treats bytes that are no valid request, and when it refuses.
#include "app/CrossProcess.h"

#include "support/GuiTestSupport.h"

#include <wx/dialog.h>
#include <wx/ffile.h>
#include <wx/filename.h>

#include <sys/stat.h>
#include <unistd.h>

namespace {


using qlmtest::Settle;

class CrossProcessTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_dir = wxFileName::CreateTempFileName(wxS("qlm-ipc-"));
        wxRemoveFile(m_dir);
        ASSERT_TRUE(wxMkdir(m_dir, 0700));
    }
    void TearDown() override { wxFileName::Rmdir(m_dir, wxPATH_RMDIR_RECURSIVE); }

    wxString Touch(const wxString& name)
    {
        const wxString path = m_dir + wxS("/") + name;
        wxFFile(path, wxS("w")).Write(wxS("x"));
        return path;
    }

    wxString m_dir;
};

TEST_F(CrossProcessTest, OnlyAbsolutePathsOfExistingMapFilesAreAccepted)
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
        {m_dir + wxS("/missing.qlm"), false},
        {m_dir + wxS("/folder.qlm"), false},
        {pipe, false},
        {wxS("a.qlm"), false},  // relative
        {wxString(), false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsAcceptableMapPath(c.path), c.accepted) << c.path;
}

TEST_F(CrossProcessTest, AnythingButAValidRequestOnlyRaisesTheFrame)
{
    const wxString map = Touch(wxS("a.qlm"));
    std::vector<wxString> requests;
    CrossProcessServerConnection connection([&](const wxString& path) { requests.push_back(path); });
    // Never attached to a socket: the toolkit's destructor would write to it.
    connection.SetConnected(false);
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
    for (const auto& c : cases) {
        requests.clear();
        EXPECT_TRUE(connection.OnExecute(kChannelTopic, c.bytes.data(), c.bytes.size(), c.format));
        ASSERT_EQ(requests.size(), 1u);
        EXPECT_EQ(requests.front(), c.expected) << c.bytes;
    }
}

TEST_F(CrossProcessTest, TheServerRefusesAWrongTopicAndAnyConnectionUnderAModalDialog)
{
    CrossProcessServer server(nullptr);
    // Connections that no socket carries are let go unconnected (the
    // toolkit's destructor writes to a connected one's socket).
    const auto accept = [&] {
        std::unique_ptr<wxConnectionBase> connection(server.OnAcceptConnection(kChannelTopic));
        if (connection)
            connection->SetConnected(false);
        return connection != nullptr;
    };
    EXPECT_TRUE(accept());
    EXPECT_EQ(server.OnAcceptConnection(wxS("quillmere")), nullptr);

    // While a dialog is shown modally, the server says no.
    struct ModalDialog : wxDialog {
        ModalDialog() : wxDialog(nullptr, wxID_ANY, wxS("Busy")) {}
        bool IsModal() const override { return true; }
    };
    auto* dialog = new ModalDialog;
    EXPECT_FALSE(accept());
    dialog->Destroy();
    Settle();
    EXPECT_TRUE(accept());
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
}

}  // namespace
