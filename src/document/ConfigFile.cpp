#include "document/ConfigFile.h"

#include "records/AtomicFile.h"
#include "render/gdiplus/RegularFile.h"

#include <wx/app.h>
#include <wx/fileconf.h>
#include <wx/intl.h>
#include <wx/mstream.h>

#include <condition_variable>
#include <cstdio>
#include <deque>
#include <map>
#include <mutex>
#include <new>
#include <set>
#include <string>
#include <thread>

#include <pthread.h>
#include <unistd.h>
#include <sys/stat.h>
#include <string_view>
#include <vector>

namespace {

// The most line numbers the message of a damaged file names.
constexpr size_t kLinesNamed = 10;

wxFileConfig* g_programConfig = nullptr;
wxString g_programConfigFile;

// The settings files that could not be read in this run (IsConfigFileHeld).
std::mutex g_heldLock;
std::set<wxString> g_held;

void HoldConfigFile(const wxString& path)
{
    const std::lock_guard<std::mutex> hold(g_heldLock);
    g_held.insert(wxString(path.wc_str()));
}

// Copies the entries of the group at path and of every group below it, as
// they are stored (no environment variable expanded).
void CopyGroup(wxFileConfig& from, wxFileConfig& to, const wxString& path)
{
    from.SetPath(path.empty() ? wxString(wxS("/")) : path);
    std::vector<wxString> entries;
    std::vector<wxString> groups;
    wxString name;
    long index = 0;
    for (bool more = from.GetFirstEntry(name, index); more; more = from.GetNextEntry(name, index))
        entries.push_back(name);
    for (bool more = from.GetFirstGroup(name, index); more; more = from.GetNextGroup(name, index))
        groups.push_back(name);
    for (const wxString& entry : entries) {
        wxString value;
        if (from.Read(entry, &value))
            to.Write(path + wxS("/") + entry, value);
    }
    for (const wxString& group : groups)
        CopyGroup(from, to, path + wxS("/") + group);
}

// Whether a line (without its end) is one the reader takes: UTF-8 text
// without a zero byte that is blank, a comment, a group ("[name]") or an
// entry ("name=value").
bool IsReadableLine(std::string_view line)
{
    if (line.find('\0') != std::string_view::npos)
        return false;
    if (!line.empty() && wxString::FromUTF8(line.data(), line.size()).empty())
        return false;
    const size_t start = line.find_first_not_of(" \t");
    if (start == std::string_view::npos)
        return true;
    switch (line[start]) {
    case ';':
    case '#':
        return true;
    case '[':
        return line.find(']', start) != std::string_view::npos;
    default:
        return line.find('=', start) != std::string_view::npos && line[start] != '=';
    }
}

// The readable lines of the bytes, each ended by "\n"; the numbers of the
// others go to dropped. Lines end at "\n", "\r\n" or a lone "\r", as the
// reader ends them.
std::string ReadableLines(const std::string& bytes, std::vector<size_t>* dropped)
{
    std::string kept;
    kept.reserve(bytes.size());
    size_t number = 0;
    for (size_t at = 0; at < bytes.size();) {
        const size_t end = bytes.find_first_of("\r\n", at);
        const size_t stop = end == std::string::npos ? bytes.size() : end;
        const std::string_view line(bytes.data() + at, stop - at);
        ++number;
        if (IsReadableLine(line)) {
            kept.append(line);
            kept += '\n';
        } else if (dropped) {
            dropped->push_back(number);
        }
        at = stop;
        if (at < bytes.size())
            at += bytes[at] == '\r' && at + 1 < bytes.size() && bytes[at + 1] == '\n' ? 2 : 1;
    }
    return kept;
}

}  // namespace

void SetProgramConfigFile(wxFileConfig* config, const wxString& path)
{
    g_programConfig = config;
    g_programConfigFile = config ? path : wxString();
}

bool FlushConfig(wxConfigBase& config)
{
    if (&config == g_programConfig && !g_programConfigFile.empty())
        return SaveConfigFile(*g_programConfig, g_programConfigFile);
    return config.Flush();
}

bool IsConfigFileHeld(const wxString& path)
{
    const std::lock_guard<std::mutex> hold(g_heldLock);
    return g_held.count(path) > 0;
}

namespace {

// The thread that writes the settings files, made with the first write and
// ended (once the writes asked are done) when the program ends. Nothing of
// wx's text is shared with it: paths and messages cross as wide strings.
class ConfigFileWriter {
public:
    static ConfigFileWriter& Get()
    {
        static ConfigFileWriter writer;
        return writer;
    }
    ~ConfigFileWriter()
    {
        {
            const std::lock_guard<std::mutex> hold(m_lock);
            m_ending = true;
        }
        m_changed.notify_all();
        if (m_thread && m_threadProcess == getpid()) {
            m_thread->join();
            delete m_thread;
        }
    }
    ConfigFileWriter(const ConfigFileWriter&) = delete;
    ConfigFileWriter& operator=(const ConfigFileWriter&) = delete;

    // A write: its bytes (none with a failure already known), or the failure.
    ConfigWriteTicket Queue(const wxString& path, std::string bytes, const std::vector<wxString>& removeAfter,
                            const wxString& failure)
    {
        Job job = MakeJob(path, std::move(bytes), removeAfter);
        job.failure = failure.ToStdWstring();
        const std::lock_guard<std::mutex> hold(m_lock);
        job.ticket = ++m_last;
        if (!failure.empty()) {
            m_done[job.ticket] = Outcome{false, job.failure, {}};
            return job.ticket;
        }
        m_jobs.push_back(std::move(job));
        EnsureThread();
        m_changed.notify_all();
        return m_last;
    }
    // A write the caller waits for: made on the calling thread when no
    // other is asked or under way (no thread is needed for it), else after
    // those.
    ConfigFileWrite WriteNow(const wxString& path, std::string bytes, const std::vector<wxString>& removeAfter)
    {
        std::unique_lock<std::mutex> hold(m_lock);
        if (!m_jobs.empty() || m_busy) {
            hold.unlock();
            return Take(Queue(path, std::move(bytes), removeAfter, wxString()));
        }
        m_busy = true;
        hold.unlock();
        const Outcome outcome = Write(MakeJob(path, std::move(bytes), removeAfter));
        hold.lock();
        m_busy = false;
        m_changed.notify_all();
        hold.unlock();
        return Convert(outcome);
    }
    bool IsDone(ConfigWriteTicket ticket)
    {
        const std::lock_guard<std::mutex> hold(m_lock);
        return m_done.count(ticket) > 0;
    }
    ConfigFileWrite Take(ConfigWriteTicket ticket)
    {
        std::unique_lock<std::mutex> hold(m_lock);
        if (!m_jobs.empty())
            EnsureThread();
        m_changed.wait(hold, [&] { return m_done.count(ticket) > 0; });
        const Outcome outcome = std::move(m_done[ticket]);
        m_done.erase(ticket);
        hold.unlock();
        return Convert(outcome);
    }

private:
    struct Job {
        ConfigWriteTicket ticket = 0;
        std::wstring path;
        std::string bytes;
        std::vector<std::wstring> removals;
        std::wstring failure;
    };
    struct Outcome {
        bool written = false;
        std::wstring error;
        std::vector<std::wstring> failedRemovals;
    };
    static Job MakeJob(const wxString& path, std::string bytes, const std::vector<wxString>& removeAfter)
    {
        Job job;
        job.path = path.ToStdWstring();
        job.bytes = std::move(bytes);
        for (const wxString& file : removeAfter)
            job.removals.push_back(file.ToStdWstring());
        return job;
    }
    static ConfigFileWrite Convert(const Outcome& outcome)
    {
        ConfigFileWrite write;
        write.written = outcome.written;
        write.error = wxString(outcome.error);
        for (const std::wstring& file : outcome.failedRemovals)
            write.failedRemovals.emplace_back(file);
        return write;
    }

    ConfigFileWriter()
    {
        // A process forked meanwhile (a test's child) has no writer thread,
        // and its lock and condition are made anew (the waiters of the old
        // ones are not in it): it starts a thread of its own when it writes.
        pthread_atfork([] { Get().m_lock.lock(); }, [] { Get().m_lock.unlock(); },
                       [] {
                           ConfigFileWriter& writer = Get();
                           new (&writer.m_lock) std::mutex();
                           new (&writer.m_changed) std::condition_variable();
                           writer.m_thread = nullptr;
                       });
    }
    // Under the lock: the thread runs in this process.
    void EnsureThread()
    {
        if (m_thread && m_threadProcess == getpid())
            return;
        m_thread = new std::thread([this] { Run(); });
        m_threadProcess = getpid();
    }

    void Run()
    {
        std::unique_lock<std::mutex> hold(m_lock);
        for (;;) {
            m_changed.wait(hold, [&] { return (m_ending && m_jobs.empty()) || (!m_jobs.empty() && !m_busy); });
            if (m_jobs.empty())
                return;
            Job job = std::move(m_jobs.front());
            m_jobs.pop_front();
            m_busy = true;
            hold.unlock();
            Outcome outcome = Write(job);
            hold.lock();
            m_busy = false;
            m_done[job.ticket] = std::move(outcome);
            m_changed.notify_all();
            // The program takes the outcome in its idle time.
            if (wxTheApp)
                wxWakeUpIdle();
        }
    }
    static Outcome Write(const Job& job)
    {
        Outcome outcome;
        const wxString path(job.path);
        wxString error;
        outcome.written = WriteFileAtomically(path, job.bytes, &error);
        if (!outcome.written) {
            outcome.error = error.ToStdWstring();
            return outcome;
        }
        // The writer keeps the old file's permissions: one its owner could
        // not read or write would be lost to every later start.
        struct stat info {};
        const wxCharBuffer name = path.fn_str();
        if (name.data() && stat(name.data(), &info) == 0 &&
            (info.st_mode & (S_IRUSR | S_IWUSR)) != (S_IRUSR | S_IWUSR))
            (void)chmod(name.data(), (info.st_mode & 07777) | S_IRUSR | S_IWUSR);
        // Only now that the file on the disk no longer names them.
        for (const std::wstring& file : job.removals)
            if (std::remove(wxString(file).fn_str()) != 0)
                outcome.failedRemovals.push_back(file);
        return outcome;
    }

    std::mutex m_lock;
    std::condition_variable m_changed;
    std::deque<Job> m_jobs;
    std::map<ConfigWriteTicket, Outcome> m_done;
    ConfigWriteTicket m_last = 0;
    bool m_ending = false;
    // A write is being made (by the thread, or by a caller: WriteNow).
    bool m_busy = false;
    std::thread* m_thread = nullptr;
    pid_t m_threadProcess = 0;
};

}  // namespace

namespace {

// The bytes of config to write to path; false, with the reason, when there
// are none to write (a held file, or settings that could not be put
// together).
bool ConfigBytes(wxFileConfig& config, const wxString& path, std::string& bytes, wxString& failure)
{
    if (IsConfigFileHeld(path)) {
        failure = wxString::Format(_("\"%s\" is not written: it could not be read, and the settings are kept in "
                                     "memory until the program ends"),
                                   path);
        return false;
    }
    wxMemoryOutputStream out;
    if (!config.Save(out, wxConvUTF8)) {
        failure = wxString::Format(_("Cannot write \"%s\": the settings could not be put together"), path);
        return false;
    }
    bytes.assign(static_cast<size_t>(out.GetLength()), '\0');
    out.CopyTo(bytes.data(), bytes.size());
    return true;
}

}  // namespace

ConfigWriteTicket QueueConfigFile(wxFileConfig& config, const wxString& path, std::vector<wxString> removeAfter)
{
    std::string bytes;
    wxString failure;
    if (!ConfigBytes(config, path, bytes, failure))
        return ConfigFileWriter::Get().Queue(path, std::string(), {}, failure);
    return ConfigFileWriter::Get().Queue(path, std::move(bytes), removeAfter, wxString());
}

ConfigFileWrite WriteConfigFileNow(wxFileConfig& config, const wxString& path, const std::vector<wxString>& removeAfter)
{
    std::string bytes;
    wxString failure;
    if (!ConfigBytes(config, path, bytes, failure)) {
        ConfigFileWrite write;
        write.error = failure;
        return write;
    }
    return ConfigFileWriter::Get().WriteNow(path, std::move(bytes), removeAfter);
}

bool IsConfigFileWriteDone(ConfigWriteTicket ticket)
{
    return ConfigFileWriter::Get().IsDone(ticket);
}

ConfigFileWrite TakeConfigFileWrite(ConfigWriteTicket ticket)
{
    return ConfigFileWriter::Get().Take(ticket);
}

bool SaveConfigFile(wxFileConfig& config, const wxString& path, wxString* error)
{
    const ConfigFileWrite write = WriteConfigFileNow(config, path);
    if (!write.written && error)
        *error = write.error;
    return write.written;
}

std::unique_ptr<wxFileConfig> LoadConfigFile(const wxString& path, std::vector<size_t>* droppedLines,
                                             bool* unreadable)
{
    std::string bytes;
    off_t size = 0;
    const wxCharBuffer name = path.fn_str();
    FILE* file = name.data() ? OpenRegularFileStream(name.data(), &size) : nullptr;
    if (file) {
        bytes.resize(static_cast<size_t>(size > 0 ? size : 0));
        bytes.resize(std::fread(bytes.data(), 1, bytes.size(), file));
        std::fclose(file);
    }
    struct stat info {};
    const bool held = !file && name.data() && lstat(name.data(), &info) == 0;
    if (held)
        HoldConfigFile(path);
    if (unreadable)
        *unreadable = held;
    // The reader decodes the whole text at once and takes nothing of a
    // text that is not UTF-8 throughout: it is given the readable lines
    // alone.
    if (droppedLines)
        droppedLines->clear();
    bytes = ReadableLines(bytes, droppedLines);
    wxMemoryInputStream in(bytes.data(), bytes.size());
    wxFileConfig read(in, wxConvUTF8);
    // Only what was read: the reader keeps the lines it could
    // not take (a group without its bracket, a line without "=", a key found
    // twice in a group) and writes them back with the rest, where, moved by
    // the groups the program rewrites (the art folders), they come to stand
    // in other groups and are read there.
    wxMemoryInputStream empty(nullptr, 0);
    auto config = std::make_unique<wxFileConfig>(empty, wxConvUTF8);
    read.SetExpandEnvVars(false);
    CopyGroup(read, *config, wxString());
    config->SetPath(wxS("/"));
    return config;
}

wxString DescribeDroppedConfigLines(const wxString& path, const std::vector<size_t>& droppedLines)
{
    if (droppedLines.empty())
        return wxString();
    wxString lines;
    for (size_t i = 0; i < droppedLines.size() && i < kLinesNamed; ++i)
        lines += (i == 0 ? wxString() : wxString(wxS(", "))) + wxString::Format(wxS("%zu"), droppedLines[i]);
    if (droppedLines.size() > kLinesNamed)
        lines += wxString::Format(_(" and %zu more"), droppedLines.size() - kLinesNamed);
    return wxString::Format(wxPLURAL("The settings file \"%s\" is damaged: line %s could not be read and was left "
                                     "out, and the setting it held is at its default. Every other setting of the "
                                     "file was read and is kept.",
                                     "The settings file \"%s\" is damaged: lines %s could not be read and were "
                                     "left out, and the settings they held are at their defaults. Every other "
                                     "setting of the file was read and is kept.",
                                     droppedLines.size()),
                            path, lines);
}

wxString DescribeUnreadableConfigFile(const wxString& path)
{
    return wxString::Format(_("The settings file \"%s\" could not be read: every setting is at its default. The file "
                              "is left as it is: the settings of this session are kept until the program ends and "
                              "are not written to it."),
                            path);
}
