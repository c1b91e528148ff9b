#include "app/CrossProcess.h"

#include "document/AtlavantDoc.h"
#include "ui/StartupDlg.h"

#include <wx/app.h>
#include <wx/dialog.h>
#include <wx/evtloop.h>
#include <wx/evtloopsrc.h>
#include <wx/filename.h>
#include <wx/timer.h>
#include <wx/toplevel.h>
#include <wx/utils.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>
#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

const wxString kChannelTopic = wxS("Quillmere");

namespace {

// The message codes of the exchange.
enum : unsigned char {
    kExecute = 1,
    kFail = 9,
    kConnect = 10,
    kDisconnect = 11,
};

using Clock = std::chrono::steady_clock;

std::string SocketFileName(const wxString& path)
{
    const wxCharBuffer bytes = path.fn_str();
    return bytes.data() ? std::string(bytes.data(), bytes.length()) : std::string();
}

// The socket address of a path; false when the path does not fit.
bool MakeAddress(const std::string& path, sockaddr_un& address)
{
    std::memset(&address, 0, sizeof address);
    address.sun_family = AF_UNIX;
    if (path.empty() || path.size() >= sizeof address.sun_path)
        return false;
    std::memcpy(address.sun_path, path.data(), path.size());
    return true;
}

uint32_t ReadLength(const unsigned char* bytes)
{
    return uint32_t(bytes[0]) | uint32_t(bytes[1]) << 8 | uint32_t(bytes[2]) << 16 | uint32_t(bytes[3]) << 24;
}

void AppendLength(std::string& out, uint32_t length)
{
    for (int i = 0; i < 4; ++i)
        out += static_cast<char>((length >> (8 * i)) & 0xFF);
}

// Writes one byte to a socket that does not block; a full or closed socket
// loses it, which the peer then learns from the connection's end.
void SendByte(int fd, unsigned char byte)
{
    (void)send(fd, &byte, 1, MSG_NOSIGNAL | MSG_DONTWAIT);
}

int RemainingMs(Clock::time_point deadline)
{
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return left <= 0 ? 0 : static_cast<int>(std::min<long long>(left, 1 << 30));
}

// Waits until the socket is ready for the events or the deadline passes.
bool WaitFor(int fd, short events, Clock::time_point deadline)
{
    for (;;) {
        pollfd entry{fd, events, 0};
        const int ready = poll(&entry, 1, RemainingMs(deadline));
        if (ready > 0)
            return true;
        if (ready == 0 || errno != EINTR)
            return false;
    }
}

bool SendAll(int fd, const std::string& bytes, Clock::time_point deadline)
{
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = send(fd, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL | MSG_DONTWAIT);
        if (n > 0) {
            done += static_cast<size_t>(n);
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK) && WaitFor(fd, POLLOUT, deadline))
            continue;
        return false;
    }
    return true;
}

}  // namespace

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

wxString GetRuntimeChannelFolder(const wxString& userDataFolder)
{
    wxString runtime;
    if (!wxGetEnv(wxS("XDG_RUNTIME_DIR"), &runtime) || !runtime.StartsWith(wxS("/")))
        return wxString();
    // FNV-1a over the path's bytes: the same data folder, the same name.
    const std::string bytes = SocketFileName(userDataFolder);
    uint64_t hash = 14695981039346656037ull;
    for (const char c : bytes) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 1099511628211ull;
    }
    return wxFileName(runtime, wxString::Format(wxS("Quillmere-%016llx"), static_cast<unsigned long long>(hash)))
        .GetFullPath();
}

CInstanceLock::~CInstanceLock()
{
    Release();
}

CInstanceLock::Outcome CInstanceLock::Take(const wxString& path)
{
    Release();
    const std::string file = SocketFileName(path);
    if (file.empty())
        return Outcome::Unusable;
    // An instance that ends removes its file while it holds the lock: a file
    // locked here that no longer stands under the name was that one, and
    // the name is opened again.
    for (int attempt = 0; attempt < 16; ++attempt) {
        const int fd = open(file.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
        if (fd < 0)
            return Outcome::Unusable;
        struct stat opened {};
        if (fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode) || opened.st_uid != geteuid()) {
            close(fd);
            return Outcome::Unusable;
        }
        struct flock lock {};
        lock.l_type = F_WRLCK;
        lock.l_whence = SEEK_SET;
        if (fcntl(fd, F_OFD_SETLK, &lock) != 0) {
            const int error = errno;
            close(fd);
            return error == EAGAIN || error == EACCES ? Outcome::Held : Outcome::Unusable;
        }
        struct stat named {};
        if (lstat(file.c_str(), &named) != 0 || named.st_ino != opened.st_ino || named.st_dev != opened.st_dev) {
            close(fd);
            continue;
        }
        char text[32];
        const int length = std::snprintf(text, sizeof text, "%ld\n", long(getpid()));
        if (ftruncate(fd, 0) != 0 || pwrite(fd, text, size_t(length), 0) != length) {
            // The lock is what counts; the id is only for people to read.
        }
        (void)fchmod(fd, 0600);
        m_fd = fd;
        m_file = file;
        return Outcome::Taken;
    }
    return Outcome::Held;
}

void CInstanceLock::Release()
{
    if (m_fd < 0)
        return;
    struct stat held {};
    struct stat named {};
    if (fstat(m_fd, &held) == 0 && lstat(m_file.c_str(), &named) == 0 && named.st_ino == held.st_ino &&
        named.st_dev == held.st_dev)
        unlink(m_file.c_str());
    close(m_fd);
    m_fd = -1;
    m_file.clear();
}

bool IsAcceptableMapPath(const wxString& path)
{
    if (path.empty() || !wxFileName(path).IsAbsolute())
        return false;
    const wxString lower = path.Lower();
    return lower.EndsWith(wxS(".qlm")) || lower.EndsWith(wxS(".qlmx"));
}

wxString ParseOpenRequest(const void* data, size_t size, wxIPCFormat format)
{
    // The bytes of a text and one zero byte, with no zero inside.
    const char* bytes = static_cast<const char*>(data);
    if (format != wxIPC_UTF8TEXT || !bytes || size < 2 || bytes[size - 1] != '\0' ||
        std::memchr(bytes, '\0', size - 1) != nullptr)
        return wxString();
    const wxString path = wxString::FromUTF8(bytes, size - 1);  // empty when not valid UTF-8
    return IsAcceptableMapPath(path) ? path : wxString();
}

bool IsModalDialogShown()
{
    for (wxWindow* window : wxTopLevelWindows) {
        auto* dialog = wxDynamicCast(window, wxDialog);
        // The start-up dialog only waits for a first thing to do: a request
        // is taken and ends it.
        if (dialog && dialog->IsModal() && !dynamic_cast<CStartupDlg*>(dialog))
            return true;
    }
    return false;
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

// One connected peer: its socket, what it sent so far and how far the
// exchange has come.
struct CrossProcessServer::Peer {
    enum class Stage { Connect, Connected, Done };

    int fd = -1;
    std::unique_ptr<Watch> watch;
    std::string received;
    Stage stage = Stage::Connect;
    Clock::time_point deadline;
    wxString topic;
};

// The main loop's watch of one socket, calling the server back when the
// socket has something to read (or was closed).
class CrossProcessServer::Watch : public wxEventLoopSourceHandler {
public:
    Watch(CrossProcessServer& server, int fd, Peer* peer) : m_server(server), m_peer(peer)
    {
        m_source.reset(wxEventLoopBase::AddSourceForFD(fd, this, wxEVENT_SOURCE_INPUT));
    }
    bool IsOk() const { return m_source != nullptr; }
    // No more calls; the object itself may be in the middle of one.
    void Stop() { m_source.reset(); }
    void OnReadWaiting() override
    {
        if (!m_source)
            return;
        m_server.Enter();
        if (m_peer)
            m_server.OnPeerReady(*m_peer);
        else
            m_server.OnListenerReady();
        m_server.Leave();
    }
    void OnWriteWaiting() override {}
    void OnExceptionWaiting() override { OnReadWaiting(); }

private:
    CrossProcessServer& m_server;
    Peer* m_peer;
    std::unique_ptr<wxEventLoopSource> m_source;
};

class CrossProcessServer::DeadlineTimer : public wxTimer {
public:
    explicit DeadlineTimer(CrossProcessServer& server) : m_server(server) {}
    void Notify() override
    {
        m_server.Enter();
        m_server.OnDeadline();
        m_server.Leave();
    }

private:
    CrossProcessServer& m_server;
};

CrossProcessServer::CrossProcessServer(RequestHandler handler)
    : m_handler(std::move(handler)), m_timer(std::make_unique<DeadlineTimer>(*this))
{
}

CrossProcessServer::~CrossProcessServer()
{
    m_timer->Stop();
    while (!m_peers.empty())
        Drop(*m_peers.back());
    m_dropped.clear();
    m_listenerWatch.reset();
    if (m_listener >= 0)
        close(m_listener);
    // The socket file goes unless another server has taken the name since.
    struct stat info {};
    if (!m_socketFile.empty() && lstat(m_socketFile.c_str(), &info) == 0 && S_ISSOCK(info.st_mode) &&
        info.st_ino == m_socketInode)
        unlink(m_socketFile.c_str());
}

bool CrossProcessServer::CreateAt(const wxString& socketPath)
{
    // A service name without "/" would make the toolkit's peers use TCP.
    if (!socketPath.StartsWith(wxS("/")) || m_listener >= 0)
        return false;
    const std::string file = SocketFileName(socketPath);
    sockaddr_un address;
    if (!MakeAddress(file, address))
        return false;

    // A socket left by an instance that died goes; one that a server still
    // answers on, and anything else under the name, is left alone and the
    // channel stays closed.
    struct stat info {};
    if (lstat(file.c_str(), &info) == 0) {
        if (!S_ISSOCK(info.st_mode) || info.st_uid != geteuid())
            return false;
        const int probe = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
        if (probe < 0)
            return false;
        const bool answered = connect(probe, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 ||
                              errno == EAGAIN || errno == EINPROGRESS;
        close(probe);
        if (answered)
            return false;
        unlink(file.c_str());
    }

    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0)
        return false;
    // Only the user may connect.
    const mode_t old = umask(077);
    const bool bound = bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    umask(old);
    if (!bound || listen(fd, 16) != 0 || lstat(file.c_str(), &info) != 0) {
        if (bound)
            unlink(file.c_str());
        close(fd);
        return false;
    }
    m_listener = fd;
    m_socketFile = file;
    m_socketInode = info.st_ino;
    m_listenerWatch = std::make_unique<Watch>(*this, fd, nullptr);
    if (!m_listenerWatch->IsOk()) {
        m_listenerWatch.reset();
        close(fd);
        m_listener = -1;
        unlink(file.c_str());
        m_socketFile.clear();
        return false;
    }
    return true;
}

bool CrossProcessServer::AcceptsTopic(const wxString& topic) const
{
    return topic == kChannelTopic && !IsModalDialogShown();
}

void CrossProcessServer::Enter()
{
    // Peers dropped in an earlier call are freed once no call is under way
    // (a request's handler may run a loop that calls back in here).
    if (m_depth++ == 0)
        m_dropped.clear();
}

void CrossProcessServer::Leave()
{
    --m_depth;
}

void CrossProcessServer::OnListenerReady()
{
    for (;;) {
        const int fd = accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (fd < 0) {
            if (errno == EINTR || errno == ECONNABORTED)
                continue;
            return;  // nothing more waiting (or the system refuses more)
        }
        // Only the user's own processes; and no more peers than the bound.
        ucred credentials{};
        socklen_t length = sizeof credentials;
        if (getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &credentials, &length) != 0 || credentials.uid != geteuid() ||
            m_peers.size() >= kMaxPeers) {
            close(fd);
            continue;
        }
        auto peer = std::make_unique<Peer>();
        peer->fd = fd;
        peer->deadline = Clock::now() + std::chrono::milliseconds(m_deadline);
        peer->watch = std::make_unique<Watch>(*this, fd, peer.get());
        if (!peer->watch->IsOk()) {
            close(fd);
            continue;
        }
        m_peers.push_back(std::move(peer));
        ArmDeadline();
    }
}

void CrossProcessServer::OnPeerReady(Peer& peer)
{
    if (peer.fd < 0)
        return;
    // Only what has arrived, in pieces no larger than this; the buffer never
    // holds more than one message's bound and one piece.
    char piece[4096];
    for (;;) {
        const ssize_t n = recv(peer.fd, piece, sizeof piece, MSG_DONTWAIT);
        if (n > 0) {
            peer.received.append(piece, static_cast<size_t>(n));
            if (!Parse(peer))
                Drop(peer);
            if (peer.fd < 0)
                return;
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
            return;
        Drop(peer);  // the peer has gone (or its socket failed)
        return;
    }
}

bool CrossProcessServer::Parse(Peer& peer)
{
    // A message whose body follows a 32-bit length at lengthAt: false while
    // it has not all arrived; a length over the bound refuses the peer.
    size_t body = 0;
    size_t length = 0;
    bool refused = false;
    const auto complete = [&](size_t lengthAt, size_t bound) {
        const std::string& in = peer.received;
        if (in.size() < lengthAt + 4)
            return false;
        length = ReadLength(reinterpret_cast<const unsigned char*>(in.data()) + lengthAt);
        body = lengthAt + 4;
        refused = length > bound;
        return refused || in.size() >= body + length;
    };
    for (;;) {
        const std::string& in = peer.received;
        if (in.empty())
            return true;
        const auto code = static_cast<unsigned char>(in[0]);
        switch (peer.stage) {
        case Peer::Stage::Connect: {
            if (code != kConnect)
                return false;
            if (!complete(1, kMaxTopicBytes))
                return true;
            if (!refused)
                peer.topic = wxString::FromUTF8(in.data() + body, length);
            if (refused || !AcceptsTopic(peer.topic)) {
                SendByte(peer.fd, kFail);
                return false;
            }
            peer.received.erase(0, body + length);
            SendByte(peer.fd, kConnect);
            peer.stage = Peer::Stage::Connected;
            break;
        }
        case Peer::Stage::Connected: {
            if (code == kDisconnect)
                return false;
            if (code != kExecute) {
                SendByte(peer.fd, kFail);
                return false;
            }
            if (!complete(2, kMaxRequestBytes))
                return true;
            if (refused) {
                SendByte(peer.fd, kFail);
                return false;
            }
            // A byte of no format the toolkit knows is no format (not a
            // value of the type).
            const auto formatByte = static_cast<unsigned char>(in[1]);
            const wxIPCFormat format =
                formatByte <= wxIPC_PRIVATE ? static_cast<wxIPCFormat>(formatByte) : wxIPC_INVALID;
            const wxString path = ParseOpenRequest(in.data() + body, length, format);
            peer.received.erase(0, body + length);
            peer.stage = Peer::Stage::Done;
            if (m_handler)
                m_handler(path);
            if (peer.fd < 0)
                return true;  // dropped meanwhile
            break;
        }
        case Peer::Stage::Done:
            // One request per connection: whatever follows ends it.
            return false;
        }
    }
}

void CrossProcessServer::Drop(Peer& peer)
{
    const auto it = std::find_if(m_peers.begin(), m_peers.end(), [&](const auto& p) { return p.get() == &peer; });
    if (it == m_peers.end())
        return;
    // The watch may be the one being served right now: it stops at once and
    // is freed later.
    std::unique_ptr<Peer> gone = std::move(*it);
    m_peers.erase(it);
    gone->watch->Stop();
    if (gone->fd >= 0)
        close(gone->fd);
    gone->fd = -1;
    m_dropped.push_back(std::move(gone));
    ArmDeadline();
}

void CrossProcessServer::OnDeadline()
{
    const Clock::time_point now = Clock::now();
    std::vector<Peer*> late;
    for (const auto& peer : m_peers)
        if (peer->deadline <= now)
            late.push_back(peer.get());
    for (Peer* peer : late)
        Drop(*peer);
    ArmDeadline();
}

void CrossProcessServer::ArmDeadline()
{
    m_timer->Stop();
    if (m_peers.empty())
        return;
    Clock::time_point first = m_peers.front()->deadline;
    for (const auto& peer : m_peers)
        first = std::min(first, peer->deadline);
    m_timer->StartOnce(std::max(1, RemainingMs(first)));
}

// --- client -----------------------------------------------------------------------------

bool SendToRunningInstance(const wxString& socketPath, const wxString& path, int timeoutMs)
{
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(std::max(0, timeoutMs));
    sockaddr_un address;
    if (!MakeAddress(SocketFileName(socketPath), address))
        return false;
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0)
        return false;
    const auto exchange = [&]() -> bool {
        if (connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
            // A full queue of a server that does not accept makes a local
            // connect wait: only until the deadline.
            if (errno != EAGAIN && errno != EINPROGRESS)
                return false;
            int error = 0;
            socklen_t length = sizeof error;
            if (!WaitFor(fd, POLLOUT, deadline) || getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &length) != 0 ||
                error != 0)
                return false;
        }
        const wxScopedCharBuffer topic = kChannelTopic.utf8_str();
        std::string hello(1, static_cast<char>(kConnect));
        AppendLength(hello, static_cast<uint32_t>(topic.length()));
        hello.append(topic.data(), topic.length());
        if (!SendAll(fd, hello, deadline))
            return false;
        unsigned char answer = 0;
        for (;;) {
            if (!WaitFor(fd, POLLIN, deadline))
                return false;  // no answer in time: frozen, stopped or busy
            const ssize_t n = recv(fd, &answer, 1, MSG_DONTWAIT);
            if (n == 1)
                break;
            if (n < 0 && (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK))
                continue;
            return false;
        }
        if (answer != kConnect)
            return false;

        wxString absolute = path;
        if (!absolute.empty()) {
            wxFileName name(absolute);
            name.MakeAbsolute();
            absolute = name.GetFullPath();
        }
        const wxScopedCharBuffer utf8 = absolute.utf8_str();
        std::string request(1, static_cast<char>(kExecute));
        request += static_cast<char>(wxIPC_UTF8TEXT);
        AppendLength(request, static_cast<uint32_t>(utf8.length() + 1));
        request.append(utf8.data(), utf8.length());
        request += '\0';
        request += static_cast<char>(kDisconnect);
        return SendAll(fd, request, deadline);
    };
    const bool sent = exchange();
    close(fd);
    return sent;
}

// --- the queue of requests ------------------------------------------------------------------

COpenRequestQueue::COpenRequestQueue(Opener opener, Busy busy) : m_opener(std::move(opener)), m_busy(std::move(busy))
{
    if (!m_busy)
        m_busy = [] { return IsMapBeingOpened() || IsModalDialogShown(); };
    if (wxTheApp)
        wxTheApp->Bind(wxEVT_IDLE, &COpenRequestQueue::OnIdle, this);
}

COpenRequestQueue::~COpenRequestQueue()
{
    if (wxTheApp)
        wxTheApp->Unbind(wxEVT_IDLE, &COpenRequestQueue::OnIdle, this);
}

void COpenRequestQueue::OnIdle(wxIdleEvent& event)
{
    event.Skip();
    // A request that waited (for an open or a dialog) gets its turn.
    if (!m_pending.empty())
        OpenNext();
}

void COpenRequestQueue::Add(const wxString& path)
{
    m_pending.push_back(path);
    Schedule();
}

void COpenRequestQueue::SetReady(bool ready)
{
    m_ready = ready;
    if (m_ready && !m_pending.empty())
        Schedule();
}

void COpenRequestQueue::Schedule()
{
    if (m_scheduled)
        return;
    m_scheduled = true;
    CallAfter([this] {
        m_scheduled = false;
        OpenNext();
    });
}

bool COpenRequestQueue::OpenNext()
{
    if (!m_ready || m_opening || m_pending.empty() || m_busy())
        return false;
    const wxString path = m_pending.front();
    m_pending.pop_front();
    {
        struct Opening {
            bool& flag;
            explicit Opening(bool& f) : flag(f) { flag = true; }
            ~Opening() { flag = false; }
        } opening(m_opening);
        m_opener(path);
    }
    if (!m_pending.empty())
        Schedule();
    else if (m_whenEmpty)
        std::exchange(m_whenEmpty, nullptr)();
    return true;
}

void COpenRequestQueue::WhenEmpty(std::function<void()> then)
{
    if (m_pending.empty() && !m_opening)
        then();
    else
        m_whenEmpty = std::move(then);
}
