// The single-instance channel: a second start of the program hands its map
// file to the running instance, which opens it (or only comes to the front).
//
// The channel is a Unix-domain socket at an absolute path in the user's data
// folder (~/.Quillmere/Quillmere.ipc, the folder private to the user; in a
// folder of the runtime folder when the data folder cannot hold it, see
// GetRuntimeChannelFolder), never TCP. On it runs the toolkit's socket IPC exchange, so either end may be
// the toolkit's own client or server:
//   connect     byte 10, a 32-bit little-endian length, the topic in UTF-8;
//               answered by byte 10 (accepted) or byte 9 (refused)
//   execute     byte 1, the format byte, a 32-bit little-endian length, the
//               bytes
//   disconnect  byte 11
// One request per connection: an execute request in UTF-8 text, the bytes of
// one absolute path and a terminating zero byte (the zero alone: no file).
//
// Neither end ever waits on the other without a deadline. The server reads
// only what has arrived, from the main loop's watch of its sockets, and never
// runs an event loop of its own: a peer that stalls costs the program
// nothing but its socket until its deadline drops it, and a message longer
// than any request can be is refused from its length, before anything is
// stored. The client (a second start) gives up after a few seconds, and the
// second start then says that the running instance cannot respond.
#pragma once

#include <wx/event.h>
#include <wx/ipcbase.h>
#include <wx/string.h>

#include <deque>
#include <string>
#include <functional>
#include <memory>
#include <vector>

class wxTopLevelWindow;

// The topic of the channel: "Quillmere".
extern const wxString kChannelTopic;

// The socket's path in a user data folder ("<folder>/Quillmere.ipc").
wxString GetChannelPath(const wxString& userDataFolder);

// Makes the folder (mode 0700) when it is missing, and takes group and other
// access away from an existing one that belongs to the user; false when the
// folder is not there afterwards.
bool PrepareChannelFolder(const wxString& folder);

// The folder that holds the channel and the instance lock when the user data
// folder cannot (a home on a read-only file system): "Quillmere-" and 16
// hexadecimal digits made from the data folder's path, in the runtime folder
// ($XDG_RUNTIME_DIR), so that every start with that data folder finds the
// same one. Empty when there is no runtime folder (an absolute path).
wxString GetRuntimeChannelFolder(const wxString& userDataFolder);

// The single-instance lock: a file beside the channel's socket that the
// running instance holds a write lock on for as long as it runs, its
// process id written in it for people to read. The system lets the lock go
// when the process ends however it ends (a crash, kill -9, a power cut), so
// a file that an ended instance left is taken over, whichever process its
// id names now; one a live instance holds (even one that is frozen) is
// never taken, and two starts at once cannot both take it. The lock is that
// of the open file (it conflicts with the plain record locks of earlier
// versions, which held the file the same way).
class CInstanceLock {
public:
    enum class Outcome {
        Taken,     // this process is the instance now
        Held,      // another process holds the lock: an instance runs
        Unusable,  // no lock can be taken at the path (a read-only folder,
                   // a file system without locks, another kind of file or
                   // one of another user under the name)
    };
    CInstanceLock() = default;
    // Release.
    ~CInstanceLock();
    CInstanceLock(const CInstanceLock&) = delete;
    CInstanceLock& operator=(const CInstanceLock&) = delete;

    // Opens (or makes, mode 0600) the regular file at path and takes its
    // lock when no one holds it.
    Outcome Take(const wxString& path);
    // Removes the file (while still holding it, so that a start waiting on
    // it opens a new one) and lets the lock go; nothing when none is held.
    void Release();
    bool IsTaken() const { return m_fd >= 0; }

private:
    int m_fd = -1;
    std::string m_file;
};

// What the server accepts as a file to open: valid UTF-8 (checked on the
// bytes, before this), an absolute path ending in ".qlm" or ".qlmx" (any
// letter case). The file need not exist: the running program opens it as a
// first start would, and says what it could not open.
bool IsAcceptableMapPath(const wxString& path);

// The path an execute request asks to open: the bytes of a UTF-8 text and
// one zero byte, with no zero inside, naming an acceptable map file.
// Anything else gives an empty path (the request only raises the frame).
wxString ParseOpenRequest(const void* data, size_t size, wxIPCFormat format);

// Whether a dialog of the program is shown modally (the channel refuses
// connections meanwhile, and queued requests wait).
bool IsModalDialogShown();

// Un-iconizes the window when it is iconized, then raises it.
void RestoreAndRaise(wxTopLevelWindow* window);

class CrossProcessServer {
public:
    // What an accepted request does: called with the path to open (empty:
    // only raise the frame). It may be called from any loop the main thread
    // runs (a question of a map that is being opened has one): the
    // application queues it (COpenRequestQueue).
    using RequestHandler = std::function<void(const wxString& path)>;

    // The longest message a peer may send: a connect's topic, and an execute
    // request (a few paths are far shorter).
    static constexpr size_t kMaxTopicBytes = 256;
    static constexpr size_t kMaxRequestBytes = 64 * 1024;
    // Peers connected at once; more are let go at once.
    static constexpr size_t kMaxPeers = 8;
    // How long a peer may take, from its connection to its last message.
    static constexpr int kDefaultPeerDeadline = 3000;  // milliseconds

    explicit CrossProcessServer(RequestHandler handler);
    // Lets every peer go, stops listening and removes the socket it made.
    virtual ~CrossProcessServer();
    CrossProcessServer(const CrossProcessServer&) = delete;
    CrossProcessServer& operator=(const CrossProcessServer&) = delete;

    // Listens on the socket at the absolute path, removing a stale socket
    // left there by an instance that died; a socket that another server
    // still answers on is left alone. False, with nothing listening, for a
    // path that is not absolute, for another kind of file at the path, or
    // when the socket cannot be made.
    bool CreateAt(const wxString& socketPath);
    bool IsListening() const { return m_listener >= 0; }

    // The time a peer has (tests shorten or lengthen it); counts for peers
    // that connect afterwards.
    void SetPeerDeadline(int milliseconds) { m_deadline = milliseconds; }
    // The peers connected now.
    size_t GetPeerCount() const { return m_peers.size(); }

    // Whether a peer that asks for the topic is let in: the topic exactly,
    // and no dialog shown modally.
    virtual bool AcceptsTopic(const wxString& topic) const;

private:
    struct Peer;
    class Watch;
    class DeadlineTimer;
    friend class Watch;
    friend class DeadlineTimer;

    void OnListenerReady();
    void OnPeerReady(Peer& peer);
    // Takes what the peer's buffer holds; false when the peer is done with.
    bool Parse(Peer& peer);
    void Drop(Peer& peer);
    void OnDeadline();
    void ArmDeadline();
    // Around every call from the main loop.
    void Enter();
    void Leave();

    RequestHandler m_handler;
    int m_listener = -1;
    std::unique_ptr<Watch> m_listenerWatch;
    std::vector<std::unique_ptr<Peer>> m_peers;
    std::vector<std::unique_ptr<Peer>> m_dropped;
    std::unique_ptr<DeadlineTimer> m_timer;
    int m_deadline = kDefaultPeerDeadline;
    int m_depth = 0;
    std::string m_socketFile;  // made by CreateAt, in the file-name encoding
    unsigned long m_socketInode = 0;
};

// The second instance's side: hands the path (made absolute; empty: only
// bring the running instance to the front) to the instance listening at the
// socket. False when nothing listens there, when it refuses, or when it does
// not take the request within the timeout (frozen, stopped, or busy).
constexpr int kSecondStartTimeout = 5000;  // milliseconds
bool SendToRunningInstance(const wxString& socketPath, const wxString& path, int timeoutMs = kSecondStartTimeout);

// The maps the channel asks for, opened one at a time from the main loop:
// never before the start-up has finished, never inside the open of another
// map (a question a map asks while it opens runs a loop of its own, in which
// requests still arrive), and never while a dialog is shown modally. A
// request that has to wait is tried again when the program is next idle.
class COpenRequestQueue : public wxEvtHandler {
public:
    // Opens a request's map (empty: raises the frame).
    using Opener = std::function<void(const wxString& path)>;
    // Whether something else forbids opening now; by default a map being
    // opened or a modal dialog.
    using Busy = std::function<bool()>;

    explicit COpenRequestQueue(Opener opener, Busy busy = {});
    ~COpenRequestQueue() override;
    COpenRequestQueue(const COpenRequestQueue&) = delete;
    COpenRequestQueue& operator=(const COpenRequestQueue&) = delete;

    // Queues the request and asks for a turn from the main loop.
    void Add(const wxString& path);
    // Requests wait until this is set (the start-up has finished).
    void SetReady(bool ready);
    // Opens the next request when nothing forbids it, and asks for another
    // turn while more wait; true when one was opened.
    bool OpenNext();
    size_t GetPendingCount() const { return m_pending.size(); }
    // Runs `then` once every request taken so far has been opened: at once
    // when none waits, else after the last of them.
    void WhenEmpty(std::function<void()> then);

private:
    void Schedule();
    void OnIdle(wxIdleEvent& event);

    Opener m_opener;
    Busy m_busy;
    std::deque<wxString> m_pending;
    bool m_ready = false;
    bool m_opening = false;
    bool m_scheduled = false;
    std::function<void()> m_whenEmpty;
};
