#include "app/CrossProcess.h"

#include <wx/app.h>
#include <wx/dialog.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/toplevel.h>

#include <cerrno>
#include <cstring>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

const wxString kChannelTopic = wxS("Quillmere");

wxString GetChannelPath(const wxString& userDataFolder)
{
    return wxFileName(userDataFolder, wxS("Quillmere.ipc")).GetFullPath();
}

bool PrepareChannelFolder(const wxString& folder)
{
    const wxCharBuffer path = folder.fn_str();
    if (mkdir(path, 0700) != 0 && errno != EEXIST)
        return false;
    struct stat info {};
    if (lstat(path, &info) != 0 || !S_ISDIR(info.st_mode))
        return false;
    if (info.st_uid == geteuid() && (info.st_mode & 077) != 0)
        chmod(path, info.st_mode & 0700);
    return true;
}

bool IsAcceptableMapPath(const wxString& path)
{
    if (path.empty() || !wxFileName(path).IsAbsolute())
        return false;
    const wxString lower = path.Lower();
    if (!lower.EndsWith(wxS(".qlm")) && !lower.EndsWith(wxS(".qlmx")))
        return false;
    struct stat info {};
    return stat(path.fn_str(), &info) == 0 && S_ISREG(info.st_mode);
}

void RestoreAndRaise(wxTopLevelWindow* window)
{
    if (!window)
        return;
    if (window->IsIconized())
        window->Iconize(false);
    window->Raise();
}

// --- server -----------------------------------------------------------------------------

CrossProcessServer::CrossProcessServer(RequestHandler handler) : m_handler(std::move(handler)) {}

CrossProcessServer::~CrossProcessServer() = default;

bool CrossProcessServer::CreateAt(const wxString& socketPath)
{
    // A service name without "/" would make the toolkit listen on TCP.
    if (!socketPath.StartsWith(wxS("/")))
        return false;
    // A socket left by an instance that died goes; anything else under the
    // name is left alone and the channel stays closed.
    struct stat info {};
    if (lstat(socketPath.fn_str(), &info) == 0) {
        if (!S_ISSOCK(info.st_mode) || info.st_uid != geteuid())
            return false;
        unlink(socketPath.fn_str());
    }
    // Only the user may connect.
    const mode_t old = umask(077);
    const bool created = Create(socketPath);
    umask(old);
    return created;
}

wxConnectionBase* CrossProcessServer::OnAcceptConnection(const wxString& topic)
{
    if (topic != kChannelTopic)
        return nullptr;
    for (wxWindow* window : wxTopLevelWindows) {
        auto* dialog = wxDynamicCast(window, wxDialog);
        if (dialog && dialog->IsModal())
            return nullptr;
    }
    return new CrossProcessServerConnection(m_handler);
}

CrossProcessServerConnection::CrossProcessServerConnection(const CrossProcessServer::RequestHandler& handler)
    : m_handler(handler)
{
}

CrossProcessServerConnection::~CrossProcessServerConnection() = default;

bool CrossProcessServerConnection::OnExecute(const wxString& topic, const void* data, size_t size,
                                             wxIPCFormat format)
{
    // The bytes of a text and one zero byte, with no zero inside.
    wxString path;
    const char* bytes = static_cast<const char*>(data);
    if (format == wxIPC_UTF8TEXT && bytes && size >= 1 && bytes[size - 1] == '\0' &&
        std::memchr(bytes, '\0', size - 1) == nullptr && size > 1) {
        path = wxString::FromUTF8(bytes, size - 1);  // empty when not valid UTF-8
        if (!IsAcceptableMapPath(path))
            path.clear();
    }
    return OnExec(topic, path);
}

bool CrossProcessServerConnection::OnExec(const wxString&, const wxString& data)
{
    if (m_handler)
        m_handler(data);
    return true;
}

// --- client -----------------------------------------------------------------------------

CrossProcessClient::~CrossProcessClient() = default;

wxConnectionBase* CrossProcessClient::OnMakeConnection() { return new CrossProcessClientConnection; }

CrossProcessClientConnection::~CrossProcessClientConnection() = default;

bool SendToRunningInstance(const wxString& socketPath, const wxString& path)
{
    wxLogNull quiet;
    CrossProcessClient client;
    std::unique_ptr<wxConnectionBase> connection(
        client.MakeConnection(wxS("localhost"), socketPath, kChannelTopic));
    if (!connection)
        return false;
    wxString absolute = path;
    if (!absolute.empty()) {
        wxFileName name(absolute);
        name.MakeAbsolute();
        absolute = name.GetFullPath();
    }
    const wxScopedCharBuffer utf8 = absolute.utf8_str();
    connection->Execute(utf8.data(), utf8.length() + 1, wxIPC_UTF8TEXT);
    connection->Disconnect();
    return true;
}
