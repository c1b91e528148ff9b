#include "records/AtomicFile.h"

#include "render/DataFolders.h"
#include "render/gdiplus/RegularFile.h"

#include <wx/intl.h>
#include <wx/log.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <functional>
#include <sys/file.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

struct Fault {
    AtomicFileStep step;
    int error;
};
std::optional<Fault> g_fault;
std::optional<uid_t> g_owner;
AtomicFileStepObserver g_observer = nullptr;

// True (with errno set) when the test seam makes this step fail. Tells the
// step observer first.
bool Injected(AtomicFileStep step)
{
    if (g_observer)
        g_observer(step);
    if (g_fault && g_fault->step == step) {
        errno = g_fault->error;
        return true;
    }
    return false;
}

std::string ToFileName(const wxString& path)
{
    wxCharBuffer bytes = path.fn_str();
    return bytes.data() ? std::string(bytes.data(), bytes.length()) : std::string();
}

wxString FromFileName(const std::string& bytes)
{
    wxString text(bytes.c_str(), *wxConvFileName);
    return text.empty() && !bytes.empty() ? wxString::FromUTF8(bytes.c_str()) : text;
}

std::string DirName(const std::string& path)
{
    const size_t slash = path.find_last_of('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string BaseName(const std::string& path)
{
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Follows symbolic links to the file they finally name (which may not exist
// yet). Returns false with errno set on a loop of links.
bool FollowLinks(std::string& path)
{
    for (int hops = 0; hops < 40; ++hops) {
        struct stat st;
        if (lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode))
            return true;
        std::vector<char> target(static_cast<size_t>(st.st_size > 0 ? st.st_size : 255) + 1);
        ssize_t n;
        while ((n = readlink(path.c_str(), target.data(), target.size())) >= static_cast<ssize_t>(target.size()))
            target.resize(target.size() * 2);
        if (n < 0)
            return true;  // the link vanished: save to the name given
        std::string next(target.data(), static_cast<size_t>(n));
        path = !next.empty() && next[0] == '/' ? next : DirName(path) + "/" + next;
    }
    errno = ELOOP;
    return false;
}

// Whether anything is at the path (a link counts as itself).
bool Exists(const std::string& path)
{
    struct stat st;
    return lstat(path.c_str(), &st) == 0;
}

// The folder path and the name up to the random part of the target's
// temporary files: ".<name>.tmp-", then six letters or digits (mkostemp's).
constexpr size_t kTempRandomLength = 6;

std::string TempPrefix(const std::string& target)
{
    std::string base = BaseName(target);
    if (base.size() > 200)
        base.resize(200);
    return "." + base + ".tmp-";
}

bool IsAsciiAlnum(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// Whether a name is one this writer gives the temporary files of some
// target: ".<name>.tmp-" and six letters or digits.
bool IsTempName(const std::string& name)
{
    static const std::string kMark = ".tmp-";
    if (name.size() < 1 + kMark.size() + kTempRandomLength || name[0] != '.')
        return false;
    const size_t random = name.size() - kTempRandomLength;
    return name.compare(random - kMark.size(), kMark.size(), kMark) == 0 &&
           std::all_of(name.begin() + static_cast<ptrdiff_t>(random), name.end(), IsAsciiAlnum);
}

// Removes one temporary file of the folder when it is a leftover: a regular
// file of the user whose lock is free (its writer has gone). The lock is
// held while the name is checked again and removed, so a writer that has
// just made the file either finds it gone or never loses it.
void RemoveIfLeftOver(int folder, const std::string& name, uid_t owner)
{
    const int fd = openat(folder, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return;
    struct stat held;
    struct stat named;
    if (fstat(fd, &held) == 0 && S_ISREG(held.st_mode) && held.st_uid == owner &&
        flock(fd, LOCK_EX | LOCK_NB) == 0 && fstatat(folder, name.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0 &&
        named.st_dev == held.st_dev && named.st_ino == held.st_ino)
        unlinkat(folder, name.c_str(), 0);
    ::close(fd);
}

// Removes the leftover temporary files in a folder whose names the test
// accepts. Anything else stays, and failures are no reason to refuse a save
// or an open.
template <typename NameTest>
void RemoveLeftovers(const std::string& folderPath, NameTest accepts)
{
    DIR* dir = opendir(folderPath.c_str());
    if (!dir)
        return;
    const int folder = dirfd(dir);
    const uid_t owner = g_owner ? *g_owner : geteuid();
    std::vector<std::string> names;
    while (const dirent* entry = readdir(dir)) {
        const std::string name = entry->d_name;
        if (IsTempName(name) && accepts(name))
            names.push_back(name);
    }
    for (const std::string& name : names)
        RemoveIfLeftOver(folder, name, owner);
    closedir(dir);
}

// This writer's temporary files of the target.
void RemoveStaleTemps(const std::string& target)
{
    const std::string prefix = TempPrefix(target);
    RemoveLeftovers(DirName(target), [&prefix](const std::string& name) {
        return name.size() == prefix.size() + kTempRandomLength && name.compare(0, prefix.size(), prefix) == 0;
    });
}

// The process's file creation mask, read without changing it.
mode_t CurrentUmask()
{
    if (FILE* f = std::fopen("/proc/self/status", "r")) {
        char line[256];
        while (std::fgets(line, sizeof line, f)) {
            if (std::strncmp(line, "Umask:", 6) == 0) {
                std::fclose(f);
                return static_cast<mode_t>(std::strtoul(line + 6, nullptr, 8)) & 0777;
            }
        }
        std::fclose(f);
    }
    return 022;
}

}  // namespace

void RemoveLeftoverTemps(const wxString& path)
{
    std::string target = ToFileName(path);
    if (target.empty() || !FollowLinks(target))
        return;
    RemoveStaleTemps(target);
}

void RemoveLeftoverTempsIn(const wxString& folder)
{
    const std::string path = ToFileName(folder);
    if (!path.empty())
        RemoveLeftovers(path, [](const std::string&) { return true; });
}

void RemoveLeftoverTempsOf(const wxString& folder, const std::function<bool(const wxString& target)>& accepts)
{
    const std::string path = ToFileName(folder.empty() ? wxString(wxS(".")) : folder);
    if (path.empty())
        return;
    static const size_t kMark = std::string(".tmp-").size();
    RemoveLeftovers(path, [&accepts](const std::string& name) {
        // ".<target>.tmp-" and the random part: the target's name between.
        return accepts(FromFileName(name.substr(1, name.size() - 1 - kMark - kTempRandomLength)));
    });
}

void SetAtomicFileFault(AtomicFileStep step, int error)
{
    g_fault = Fault{step, error};
}

void ClearAtomicFileFault()
{
    g_fault.reset();
}

void SetAtomicFileStepObserver(AtomicFileStepObserver observer)
{
    g_observer = observer;
}

void SetAtomicFileOwner(unsigned uid)
{
    g_owner = static_cast<uid_t>(uid);
}

void ClearAtomicFileOwner()
{
    g_owner.reset();
}

CAtomicFile::CAtomicFile(const wxString& path) : m_path(path) {}

CAtomicFile::~CAtomicFile()
{
    Discard();
}

bool CAtomicFile::Refuse(const wxString& message)
{
    m_error = message;
    Discard();
    return false;
}

bool CAtomicFile::Fail(const wxString& what, int error)
{
    m_error = wxString::Format(wxS("%s: %s"), what, wxSysErrorMsgStr(static_cast<unsigned long>(error)));
    Discard();
    return false;
}

wxString CAtomicFile::GetTempPath() const
{
    return m_fd >= 0 ? FromFileName(m_temp) : wxString();
}

wxString CAtomicFile::GetTargetPath() const
{
    return m_target.empty() ? m_path : FromFileName(m_target);
}

bool CAtomicFile::Open()
{
    Discard();
    m_error.clear();
    m_target = ToFileName(m_path);
    if (m_target.empty())
        return Fail(wxString::Format(_("Cannot save \"%s\""), m_path), ENOENT);
    if (!FollowLinks(m_target))
        return Fail(wxString::Format(_("Cannot save \"%s\""), m_path), errno);
    // A link whose file does not exist would make a file wherever it
    // points: it is refused, as a link to anything but a regular file is.
    if (m_target != ToFileName(m_path) && !Exists(m_target))
        return Refuse(wxString::Format(_("Cannot save \"%s\": it is a link to a file that does not exist"), m_path));
    // The program's own folder holds what ships with it, and is never
    // written into (also not through a link).
    if (IsInProgramFolder(FromFileName(m_target)))
        return Refuse(wxString::Format(_("Cannot save \"%s\": it lies in the program's own folder, which is never "
                                         "written into; choose another folder"),
                                       m_path));

    struct stat st;
    m_existed = stat(m_target.c_str(), &st) == 0;
    if (m_existed) {
        // Only a regular file is replaced: a folder, a named pipe, a socket
        // or a device (also one a link names) is refused as opening refuses
        // it, and nothing is created beside it.
        if (!S_ISREG(st.st_mode))
            return Refuse(wxString::Format(_("Cannot save \"%s\": it is not a regular file"), m_path));
        m_mode = st.st_mode & 07777;
        m_uid = st.st_uid;
        m_gid = st.st_gid;
    } else {
        m_mode = 0666 & ~CurrentUmask();
    }

    RemoveStaleTemps(m_target);
    const std::string pattern = DirName(m_target) + "/" + TempPrefix(m_target) + std::string(kTempRandomLength, 'X');
    // A clean-up running at the same moment (another instance's) may take
    // the new file before its lock is held: that name is given up for
    // another.
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::vector<char> name(pattern.begin(), pattern.end());
        name.push_back('\0');
        const int fd = Injected(AtomicFileStep::CreateTemp) ? -1 : mkostemp(name.data(), O_CLOEXEC);
        if (fd < 0) {
            const int error = errno;
            return Fail(wxString::Format(_("Cannot create a temporary file beside \"%s\""), m_path), error);
        }
        const int lock = open(name.data(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
        struct stat written;
        struct stat locked;
        if (lock >= 0 && flock(lock, LOCK_EX | LOCK_NB) == 0 && fstat(fd, &written) == 0 &&
            fstat(lock, &locked) == 0 && written.st_ino == locked.st_ino && written.st_dev == locked.st_dev &&
            locked.st_nlink > 0) {
            m_fd = fd;
            m_lockFd = lock;
            m_temp.assign(name.data());
            return true;
        }
        if (lock >= 0)
            ::close(lock);
        ::close(fd);
    }
    return Fail(wxString::Format(_("Cannot create a temporary file beside \"%s\""), m_path), EEXIST);
}

bool CAtomicFile::Write(const void* data, size_t size)
{
    if (m_fd < 0) {
        if (m_error.empty())
            m_error = wxString::Format(_("Cannot write \"%s\": the file is not open"), m_path);
        return false;
    }
    const char* bytes = static_cast<const char*>(data);
    while (size > 0) {
        ssize_t n = Injected(AtomicFileStep::Write) ? -1 : ::write(m_fd, bytes, size);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            const int error = errno;
            return Fail(wxString::Format(_("Cannot write \"%s\""), m_path), error);
        }
        bytes += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

bool CAtomicFile::Commit()
{
    if (m_fd < 0) {
        if (m_error.empty())
            m_error = wxString::Format(_("Cannot write \"%s\": the file is not open"), m_path);
        return false;
    }
    // Permissions and owner of the old file; failures here (a file system
    // without permissions, another owner) leave the defaults and are no
    // reason to refuse the save.
    (void)fchmod(m_fd, static_cast<mode_t>(m_mode));
    if (m_existed)
        (void)fchown(m_fd, static_cast<uid_t>(m_uid), static_cast<gid_t>(m_gid));

    if (Injected(AtomicFileStep::Sync) || fsync(m_fd) != 0) {
        const int error = errno;
        return Fail(wxString::Format(_("Cannot write \"%s\" to the disk"), m_path), error);
    }
    const int fd = m_fd;
    m_fd = -1;
    const int closed = ::close(fd);
    if (Injected(AtomicFileStep::Close) || closed != 0) {
        const int error = errno;
        return Fail(wxString::Format(_("Cannot write \"%s\" to the disk"), m_path), error);
    }
    // The target may have been swapped for something else since Open.
    struct stat now;
    if (lstat(m_target.c_str(), &now) == 0 && !S_ISREG(now.st_mode))
        return Refuse(wxString::Format(_("Cannot save \"%s\": it is not a regular file"), m_path));
    if (Injected(AtomicFileStep::Rename) || rename(m_temp.c_str(), m_target.c_str()) != 0) {
        const int error = errno;
        return Fail(wxString::Format(_("Cannot replace \"%s\""), m_path), error);
    }
    m_temp.clear();
    ReleaseLock();

    // The new name must reach the disk too.
    const std::string folder = DirName(m_target);
    int dirFd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    int error = 0;
    if (dirFd < 0) {
        error = errno;
    } else {
        if (Injected(AtomicFileStep::SyncFolder) || fsync(dirFd) != 0)
            error = errno;
        ::close(dirFd);
    }
    // Some file systems cannot flush a folder; that is no failure of ours.
    if (error != 0 && error != EINVAL && error != ENOTSUP) {
        m_error = wxString::Format(wxS("%s: %s"),
                                   wxString::Format(_("\"%s\" was written but its folder could not be flushed to the disk"),
                                                    m_path),
                                   wxSysErrorMsgStr(static_cast<unsigned long>(error)));
        return false;
    }
    m_error.clear();
    return true;
}

void CAtomicFile::Discard()
{
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
    // Removed while its lock is still held.
    if (!m_temp.empty()) {
        unlink(m_temp.c_str());
        m_temp.clear();
    }
    ReleaseLock();
}

void CAtomicFile::ReleaseLock()
{
    if (m_lockFd >= 0) {
        ::close(m_lockFd);
        m_lockFd = -1;
    }
}

bool WriteFileAtomically(const wxString& path, const void* data, size_t size, wxString* error)
{
    CAtomicFile file(path);
    const bool ok = file.Open() && file.Write(data, size) && file.Commit();
    if (!ok && error)
        *error = file.GetError();
    return ok;
}

bool WriteFileAtomically(const wxString& path, const std::string& content, wxString* error)
{
    return WriteFileAtomically(path, content.data(), content.size(), error);
}

bool CopyFileAtomically(const wxString& from, const wxString& to, wxString* error)
{
    const int in = OpenRegularFile(ToFileName(from));
    if (in < 0) {
        const int why = errno;
        if (error)
            *error = why == EINVAL ? wxString::Format(_("Cannot open \"%s\": it is not a regular file"), from)
                                   : wxString::Format(wxS("%s: %s"), wxString::Format(_("Cannot open \"%s\""), from),
                                                      wxSysErrorMsgStr(static_cast<unsigned long>(why)));
        return false;
    }
    CAtomicFile file(to);
    bool ok = file.Open();
    std::vector<char> block(size_t(1) << 20);
    while (ok) {
        const ssize_t n = ::read(in, block.data(), block.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            const int why = errno;
            file.Discard();
            ::close(in);
            if (error)
                *error = wxString::Format(wxS("%s: %s"), wxString::Format(_("Cannot read \"%s\""), from),
                                          wxSysErrorMsgStr(static_cast<unsigned long>(why)));
            return false;
        }
        if (n == 0)
            break;
        ok = file.Write(block.data(), size_t(n));
    }
    ::close(in);
    ok = ok && file.Commit();
    if (!ok && error)
        *error = file.GetError();
    return ok;
}
