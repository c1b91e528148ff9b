/*
 * Opens regular files as descriptors or stdio streams and encodes wide names as UTF-8. The stream
 * opener builds on the descriptor opener, and failures close whatever was opened and leave errno
 * for the caller.
 */
#include "render/gdiplus/RegularFile.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

int OpenRegularFile(const std::string& name, off_t* size)
{
    if (name.empty()) {
        errno = ENOENT;
        return -1;
    }
    const int fd = open(name.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return -1;
    struct stat st;
    // Testing the descriptor, not the name, ensures the file checked is the one later read.
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        close(fd);
        // Set after close, which may itself change errno.
        errno = EINVAL;
        return -1;
    }
    // Regular files never block; reads go on as usual.
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    if (size)
        *size = st.st_size;
    return fd;
}

FILE* OpenRegularFileStream(const std::string& name, off_t* size)
{
    const int fd = OpenRegularFile(name, size);
    if (fd < 0)
        return nullptr;
    FILE* f = fdopen(fd, "rb");
    // Until fdopen succeeds the descriptor is still ours to close; afterwards fclose closes it.
    if (!f) {
        const int error = errno;
        close(fd);
        errno = error;
    }
    return f;
}

FILE* OwnStreamFromStart(int fd)
{
    const int own = dup(fd);
    if (own < 0)
        return nullptr;
    FILE* f = fdopen(own, "rb");
    if (!f) {
        const int error = errno;
        close(own);
        errno = error;
        return nullptr;
    }
    // A duplicate shares its file offset with fd, so this seek and later reads move fd's position
    // too.
    if (std::fseek(f, 0, SEEK_SET) != 0) {
        const int error = errno;
        std::fclose(f);
        errno = error;
        return nullptr;
    }
    return f;
}

std::string WideFileNameToUtf8(const std::wstring& name)
{
    std::string out;
    out.reserve(name.size());
    for (wchar_t wc : name) {
        char32_t c = static_cast<char32_t>(wc);
        // Surrogates are replaced singly, so a pair gives two U+FFFD.
        if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
            c = 0xFFFD;
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            // For example, U+20AC becomes E2 82 AC: the top 4 bits, then two groups of 6.
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (c >> 18));
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}
