// The single-instance channel: a second start of the program hands its map
// file to the running instance, which opens it (or only comes to the front).
//
// The channel is a Unix-domain socket at an absolute path in the user's data
// folder (~/.Quillmere/Quillmere.ipc, the folder private to the user). The
// toolkit's socket IPC listens on TCP on every interface when the service
// name holds no "/", so the service is always that absolute path.
//
// One request per connection: an execute request in UTF-8 text, the bytes of
// one absolute path and a terminating zero byte (the zero alone: no file).
#pragma once

#include <wx/sckipc.h>

#include <functional>

class wxTopLevelWindow;

// The topic of the channel: "Quillmere".
extern const wxString kChannelTopic;

// The socket's path in a user data folder ("<folder>/Quillmere.ipc").
wxString GetChannelPath(const wxString& userDataFolder);

// Makes the folder (mode 0700) when it is missing, and takes group and other
// access away from an existing one that belongs to the user; false when the
// folder is not there afterwards.
bool PrepareChannelFolder(const wxString& folder);

// What the server accepts as a file to open: valid UTF-8 (checked on the
// bytes, before this), an absolute path to an existing regular file ending in
// ".qlm" or ".qlmx" (any letter case).
bool IsAcceptableMapPath(const wxString& path);

// Un-iconizes the window when it is iconized, then raises it.
void RestoreAndRaise(wxTopLevelWindow* window);

class CrossProcessServer : public wxTCPServer {
public:
    // What an accepted request does: called with the path to open (empty:
    // only raise the frame). The application queues it until start-up has
    // finished.
    using RequestHandler = std::function<void(const wxString& path)>;

    explicit CrossProcessServer(RequestHandler handler);
    ~CrossProcessServer() override;

    // Listens on the socket at the absolute path, removing a stale socket
    // left there by an instance that died (only call it as the first
    // instance). False, with nothing listening, for a path that is not
    // absolute or when the socket cannot be made.
    bool CreateAt(const wxString& socketPath);

    // Refuses a wrong topic, and any connection while a modal dialog is up.
    wxConnectionBase* OnAcceptConnection(const wxString& topic) override;

private:
    RequestHandler m_handler;
};

class CrossProcessServerConnection : public wxTCPConnection {
public:
    explicit CrossProcessServerConnection(const CrossProcessServer::RequestHandler& handler);
    ~CrossProcessServerConnection() override;

    // Takes the request's bytes: anything but a valid UTF-8 text naming an
    // acceptable map file only raises the frame.
    bool OnExecute(const wxString& topic, const void* data, size_t size, wxIPCFormat format) override;
    bool OnExec(const wxString& topic, const wxString& data) override;

private:
    CrossProcessServer::RequestHandler m_handler;
};

class CrossProcessClient : public wxTCPClient {
public:
    ~CrossProcessClient() override;
    wxConnectionBase* OnMakeConnection() override;
};

class CrossProcessClientConnection : public wxTCPConnection {
public:
    ~CrossProcessClientConnection() override;
};

// The second instance's side: sends the path (made absolute) to the running
// instance; false when it could not be reached or refused.
bool SendToRunningInstance(const wxString& socketPath, const wxString& path);
