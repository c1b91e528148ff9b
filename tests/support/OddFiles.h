// Entries of a folder that are no plain file, as a damaged or hostile data
// folder holds them (a named pipe, a socket, a device node, links that lead
// nowhere or round in a loop, damaged contents), and a record of an entry's
// state, to show that the program left it exactly as it was.
#pragma once

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include <dirent.h>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace qlmtest {

// A named pipe at the path.
inline bool MakeFifo(const std::string& path)
{
    return mkfifo(path.c_str(), 0600) == 0;
}

// A character device node of the test's own (the null device's numbers,
// readable and writable by its owner only). Making one needs the right to:
// false with the system's reason in why when it was refused.
inline bool MakeDeviceNode(const std::string& path, std::string* why = nullptr)
{
    struct stat null {};
    if (stat("/dev/null", &null) == 0 && S_ISCHR(null.st_mode) && mknod(path.c_str(), S_IFCHR | 0600, null.st_rdev) == 0)
        return true;
    if (why)
        *why = std::strerror(errno);
    return false;
}

// A socket bound at the path (closed again: its entry stays).
inline bool MakeSocket(const std::string& path)
{
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (path.size() >= sizeof address.sun_path) {
        close(fd);
        return false;
    }
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    const bool bound = bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    close(fd);
    return bound;
}

// A file that claims size bytes and holds no data (a hole throughout).
inline bool MakeSparseFile(const std::string& path, off_t size)
{
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        return false;
    const bool made = ftruncate(fd, size) == 0;
    close(fd);
    return made;
}

// What a folder entry is, as lstat sees it without following links, with
// a link's target and a regular file's bytes (those of a file that claims
// more than 1 MB are left out; its size and times still count).
struct EntryState {
    bool exists = false;
    mode_t mode = 0;
    ino_t inode = 0;
    off_t size = 0;
    long long modifiedNs = 0;
    std::string linkTarget;
    std::string bytes;

    bool operator==(const EntryState& o) const
    {
        return exists == o.exists && mode == o.mode && inode == o.inode && size == o.size &&
               modifiedNs == o.modifiedNs && linkTarget == o.linkTarget && bytes == o.bytes;
    }
    bool operator!=(const EntryState& o) const { return !(*this == o); }
};

inline EntryState StateOf(const std::string& path)
{
    EntryState state;
    struct stat st {};
    if (lstat(path.c_str(), &st) != 0)
        return state;
    state.exists = true;
    state.mode = st.st_mode;
    state.inode = st.st_ino;
    state.size = st.st_size;
    state.modifiedNs = (long long)st.st_mtim.tv_sec * 1000000000LL + st.st_mtim.tv_nsec;
    if (S_ISLNK(st.st_mode)) {
        char target[4096];
        const ssize_t n = readlink(path.c_str(), target, sizeof target);
        if (n > 0)
            state.linkTarget.assign(target, size_t(n));
    } else if (S_ISREG(st.st_mode) && st.st_size <= (1 << 20)) {
        std::ifstream in(path, std::ios::binary);
        state.bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    return state;
}

inline std::ostream& operator<<(std::ostream& out, const EntryState& s)
{
    if (!s.exists)
        return out << "(missing)";
    return out << "mode " << std::oct << s.mode << std::dec << ", inode " << s.inode << ", " << s.size
               << " bytes, modified " << s.modifiedNs << (s.linkTarget.empty() ? "" : ", link to " + s.linkTarget);
}

// The damaged files a user's data folder may hold under a store's
// extension, each named after its kind: "Half" (the first half of a sound
// file), "Empty", "Noise" (random bytes), "Pipe" (a named pipe), "Huge" (a
// 2 GB file with no data), "Loop" (a link to itself) and "Device" (a link to
// a device node of the test's own, made in elsewhere). names lists what was
// made; skipped says why a kind could not be (the device node, when the
// system refuses it).
struct DamagedFiles {
    std::vector<std::string> names;
    std::string skipped;
};

inline DamagedFiles MakeDamagedFiles(const std::string& folder, const std::string& extension,
                                     const std::string& sound, const std::string& elsewhere)
{
    DamagedFiles made;
    const auto path = [&](const char* kind) { return folder + "/" + kind + extension; };
    const auto add = [&](const char* kind, bool ok) {
        if (ok)
            made.names.push_back(kind + extension);
    };
    {
        std::ofstream(path("Half"), std::ios::binary) << sound.substr(0, sound.size() / 2);
        add("Half", true);
        std::ofstream(path("Empty"), std::ios::binary).flush();
        add("Empty", true);
        std::string noise(4096, '\0');
        uint32_t state = 2463534242u;
        for (char& c : noise) {
            state ^= state << 13;
            state ^= state >> 17;
            state ^= state << 5;
            c = char(state & 0xFF);
        }
        std::ofstream(path("Noise"), std::ios::binary) << noise;
        add("Noise", true);
    }
    add("Pipe", MakeFifo(path("Pipe")));
    add("Huge", MakeSparseFile(path("Huge"), off_t(2) << 30));
    add("Loop", symlink((std::string("Loop") + extension).c_str(), path("Loop").c_str()) == 0);
    const std::string node = elsewhere + "/node" + extension;
    struct stat st {};
    const bool haveNode = lstat(node.c_str(), &st) == 0 || MakeDeviceNode(node, &made.skipped);
    add("Device", haveNode && symlink(node.c_str(), path("Device").c_str()) == 0);
    return made;
}

// The state of every entry directly in the folder, by name.
inline std::map<std::string, EntryState> FolderState(const std::string& folder)
{
    std::map<std::string, EntryState> states;
    if (DIR* dir = opendir(folder.c_str())) {
        while (const dirent* entry = readdir(dir)) {
            const std::string name = entry->d_name;
            if (name != "." && name != "..")
                states[name] = StateOf(folder + "/" + name);
        }
        closedir(dir);
    }
    return states;
}

}  // namespace qlmtest
