// Fuzz target: arbitrary bytes as what a peer sends on the single-instance
// channel, to a server listening as the program's does and served by the
// toolkit's event loop. The peer then stops sending; the server must let it
// go, and a request it takes must name an acceptable map file or nothing.
//
// Runs a wx application on a display (tools/own-display.sh gives one).
#include "fuzz/FuzzToolkit.h"

#include "app/CrossProcess.h"

#include <wx/evtloop.h>
#include <wx/ffile.h>
#include <wx/filename.h>

#include <cerrno>
#include <memory>
#include <string>

#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// A fixed folder, so that the seeds name the same map in every run.
const char kFolder[] = "/tmp/qlm-fuzz-channel";

std::unique_ptr<CrossProcessServer> g_server;
wxString g_socket;
std::vector<wxString> g_requests;

std::string Length(size_t n)
{
    std::string out;
    for (int i = 0; i < 4; ++i)
        out += static_cast<char>((n >> (8 * i)) & 0xFF);
    return out;
}

std::string Message(char code, const std::string& head, const std::string& body)
{
    return std::string(1, code) + head + Length(body.size()) + body;
}

// One turn of the event loop, waiting up to the time for something to do.
void Turn(wxEventLoopBase& loop, int milliseconds)
{
    loop.DispatchTimeout(milliseconds);
    wxTheApp->ProcessPendingEvents();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string path(g_socket.fn_str());
    path.copy(address.sun_path, sizeof address.sun_path - 1);
    if (fd < 0 || connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0)
        qlmfuzz::Fail("cannot connect to the channel");

    wxGUIEventLoop loop;
    wxEventLoopActivator active(&loop);
    g_requests.clear();
    // Sends while the server reads, then stops sending.
    size_t sent = 0;
    if (size == 0)
        shutdown(fd, SHUT_WR);
    bool open = true;
    std::string answers;
    // Far more turns than the server needs: a peer that has stopped sending
    // is let go at once, and within its deadline in any case.
    for (int turn = 0; turn < 20000 && open; ++turn) {
        if (sent < size) {
            const ssize_t n = send(fd, data + sent, size - sent, MSG_NOSIGNAL | MSG_DONTWAIT);
            if (n > 0)
                sent += static_cast<size_t>(n);
            else if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)
                sent = size;  // the server has let the peer go
            if (sent == size)
                shutdown(fd, SHUT_WR);
        }
        Turn(loop, 1);
        for (;;) {
            char byte;
            const ssize_t n = recv(fd, &byte, 1, MSG_DONTWAIT);
            if (n == 1) {
                answers += byte;
                continue;
            }
            if (n == 0 || (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR))
                open = false;
            break;
        }
    }
    close(fd);
    if (open)
        qlmfuzz::Fail("the server holds on to a peer that has stopped sending");
    for (int turn = 0; turn < 100 && g_server->GetPeerCount() > 0; ++turn)
        Turn(loop, 1);
    if (g_server->GetPeerCount() != 0)
        qlmfuzz::Fail("a peer that has gone is still counted");
    if (g_requests.size() > 1)
        qlmfuzz::Fail("more than one request taken from one connection");
    for (const wxString& request : g_requests)
        if (!request.empty() && !IsAcceptableMapPath(request))
            qlmfuzz::Fail("a request taken for a file that is no acceptable map: " + std::string(request.utf8_str()));
    for (char answer : answers)
        if (answer != '\x0A' && answer != '\x09')
            qlmfuzz::Fail("the server answers with a byte of no message");
    return 0;
}

void QlmFuzzStart()
{
    qlmfuzz::StartToolkit();
    mkdir(kFolder, 0700);
    wxFFile(wxString::FromUTF8(kFolder) + wxS("/map.qlm"), wxS("w")).Write(wxS("x"));
    g_socket = GetChannelPath(wxString::FromUTF8(kFolder) + wxString::Format(wxS("/%d"), int(getpid())));
    wxFileName::Mkdir(wxFileName(g_socket).GetPath(), 0700, wxPATH_MKDIR_FULL);
    g_server = std::make_unique<CrossProcessServer>([](const wxString& path) { g_requests.push_back(path); });
    if (!g_server->CreateAt(g_socket))
        qlmfuzz::Fail("the server cannot listen at " + std::string(g_socket.utf8_str()));
    std::atexit([] {
        g_server.reset();
        wxFileName::Rmdir(wxFileName(g_socket).GetPath(), wxPATH_RMDIR_RECURSIVE);
    });
}

std::vector<std::string> QlmFuzzSeeds()
{
    const std::string connect = Message('\x0A', std::string(), "Quillmere");
    const std::string format(1, static_cast<char>(wxIPC_UTF8TEXT));
    const std::string map = std::string(kFolder) + "/map.qlm";
    return {
        // A second start that opens a map, one that only raises the frame,
        // and one of a missing file.
        connect + Message('\x01', format, map + '\0') + std::string(1, '\x0B'),
        connect + Message('\x01', format, std::string(1, '\0')) + std::string(1, '\x0B'),
        connect + Message('\x01', format, std::string(kFolder) + "/gone.qlmx" + '\0'),
        // Another topic, a text format, a message cut short.
        Message('\x0A', std::string(), "Other"),
        connect + Message('\x01', std::string(1, static_cast<char>(wxIPC_TEXT)), map + '\0'),
        connect + std::string(1, '\x01') + format + Length(40000),
    };
}
