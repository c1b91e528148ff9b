/*
 * Finds a picture's width and height in its first bytes without decoding it. The signature picks
 * the format: PNG, GIF and BMP hold the size at fixed places in the first 26 bytes, while JPEG and
 * TIFF need a walk through segments or directory entries. File reads go through ReadAt, which
 * refuses ranges outside the given size and leaves the file's position alone.
 * ClaimedPictureSizeFits turns the answer into a yes or no for callers about to decode.
 */
#include "render/gdiplus/PictureSize.h"

#include "render/gdiplus/GdiPlus.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <unistd.h>

namespace Gdiplus {

namespace {

// Reads exactly length bytes or fails. The test subtracts instead of adding at and length, so
// offsets taken from a file cannot overflow it. pread may return fewer bytes than asked, hence the
// loop; 0 means that the file ends before size says.
bool ReadAt(int fd, off_t size, off_t at, void* buffer, size_t length)
{
    if (at < 0 || at > size || size - at < off_t(length))
        return false;
    auto* bytes = static_cast<unsigned char*>(buffer);
    size_t done = 0;
    while (done < length) {
        const ssize_t n = pread(fd, bytes + done, length - done, at + off_t(done));
        if (n <= 0)
            return false;
        done += size_t(n);
    }
    return true;
}

// Put together byte by byte, so neither the machine's byte order nor alignment matters. Bytes 01
// 02 give 258 from Big16 and 513 from Little16.
uint32_t Big16(const unsigned char* p) { return uint32_t(p[0]) << 8 | p[1]; }
uint32_t Big32(const unsigned char* p) { return Big16(p) << 16 | Big16(p + 2); }
uint32_t Little16(const unsigned char* p) { return uint32_t(p[1]) << 8 | p[0]; }
uint32_t Little32(const unsigned char* p) { return Little16(p + 2) << 16 | Little16(p); }

// A JPEG's frame header (any SOF marker), found by walking the segments
// from the start to the first scan.
bool JpegSize(int fd, off_t size, uint32_t& width, uint32_t& height)
{
    // The first segment follows the two-byte start marker, which the caller has checked.
    off_t at = 2;
    unsigned char marker[4];
    while (ReadAt(fd, size, at, marker, 2)) {
        if (marker[0] != 0xFF)
            return false;
        const unsigned char code = marker[1];
        // Moves one byte only, as the second 0xFF may itself begin the marker: in FF FF C0 the
        // frame marker starts at the second byte.
        if (code == 0xFF) {  // fill byte
            ++at;
            continue;
        }
        if (code == 0x01 || (code >= 0xD0 && code <= 0xD7)) {  // no length
            at += 2;
            continue;
        }
        if (code == 0xD9 || code == 0xDA)  // the end or a scan before any frame
            return false;
        if (!ReadAt(fd, size, at + 2, marker, 2))
            return false;
        // The length counts its own two bytes but not the marker, so less than 2 is damage. A
        // segment at 2 with length 16 puts the next marker at 2 + 2 + 16 = 20.
        const uint32_t length = Big16(marker);
        if (length < 2)
            return false;
        // C4, C8 and CC lie among the frame codes but are Huffman tables, a reserved code and
        // arithmetic coding conditions.
        const bool frame = code >= 0xC0 && code <= 0xCF && code != 0xC4 && code != 0xC8 && code != 0xCC;
        if (frame) {
            unsigned char header[5];
            // 7 is the length field and the five bytes read here: one of sample precision, then
            // the height, then the width.
            if (length < 7 || !ReadAt(fd, size, at + 4, header, sizeof header))
                return false;
            height = Big16(header + 1);
            width = Big16(header + 3);
            return true;
        }
        at += 2 + off_t(length);
    }
    return false;
}

// The first image of a TIFF: the width and length entries of its first
// directory (classic TIFF; BigTIFF is not read here).
bool TiffSize(int fd, off_t size, bool little, uint32_t& width, uint32_t& height)
{
    const auto u16 = [little](const unsigned char* p) { return little ? Little16(p) : Big16(p); };
    const auto u32 = [little](const unsigned char* p) { return little ? Little32(p) : Big32(p); };
    unsigned char header[8];
    if (!ReadAt(fd, size, 0, header, sizeof header) || u16(header + 2) != 42)
        return false;
    // Taken from the file and possibly anywhere; ReadAt refuses an offset past the end.
    const off_t directory = off_t(u32(header + 4));
    unsigned char count[2];
    if (!ReadAt(fd, size, directory, count, sizeof count))
        return false;
    bool haveWidth = false, haveHeight = false;
    for (uint32_t i = 0, n = u16(count); i < n && !(haveWidth && haveHeight); ++i) {
        unsigned char entry[12];
        if (!ReadAt(fd, size, directory + 2 + off_t(i) * 12, entry, sizeof entry))
            return false;
        const uint32_t tag = u16(entry), type = u16(entry + 2);
        if (tag != 256 && tag != 257)
            continue;
        // SHORT or LONG, the value held in the entry itself.
        if (type != 3 && type != 4)
            return false;
        // A SHORT fills the first two bytes of the four-byte value field in either byte order.
        // Read as a LONG, a big-endian 800 (03 20 00 00) would come out as 52428800.
        const uint32_t value = type == 3 ? u16(entry + 8) : u32(entry + 8);
        (tag == 256 ? width : height) = value;
        (tag == 256 ? haveWidth : haveHeight) = true;
    }
    return haveWidth && haveHeight;
}

}  // namespace

bool ReadClaimedPictureSize(int fd, off_t size, uint32_t& width, uint32_t& height)
{
    // 26 bytes reach the end of a BMP's height field, the farthest one read from here. A shorter
    // file gives what it has, and each format below checks that this is enough for it.
    std::array<unsigned char, 26> head{};
    const size_t got = size_t(std::min<off_t>(size, off_t(head.size())));
    if (got < 4 || !ReadAt(fd, size, 0, head.data(), got))
        return false;
    const unsigned char* p = head.data();
    static constexpr unsigned char kPng[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // After the 8-byte signature come the chunk's length and its type, IHDR, which puts the width
    // at 16 and the height at 20.
    if (got >= 24 && std::memcmp(p, kPng, 8) == 0 && std::memcmp(p + 12, "IHDR", 4) == 0) {
        width = Big32(p + 16);
        height = Big32(p + 20);
        return true;
    }
    if (p[0] == 0xFF && p[1] == 0xD8)
        return JpegSize(fd, size, width, height);
    if (got >= 10 && (std::memcmp(p, "GIF87a", 6) == 0 || std::memcmp(p, "GIF89a", 6) == 0)) {
        width = Little16(p + 6);
        height = Little16(p + 8);
        return true;
    }
    if (got >= 26 && p[0] == 'B' && p[1] == 'M') {
        const uint32_t header = Little32(p + 14);
        // The header's own size tells its layout: with 12 the width and height are 16-bit fields,
        // in the larger ones 32-bit.
        if (header == 12) {
            width = Little16(p + 18);
            height = Little16(p + 20);
            return true;
        }
        if (header < 16)
            return false;
        // Signed: a negative height is a picture stored from the top down.
        const auto w = int64_t(int32_t(Little32(p + 18))), h = int64_t(int32_t(Little32(p + 22)));
        // Held in 64 bits because the lowest 32-bit value, -2147483648, has no positive
        // counterpart in 32 bits.
        width = uint32_t(std::min<int64_t>(w < 0 ? -w : w, UINT32_MAX));
        height = uint32_t(std::min<int64_t>(h < 0 ? -h : h, UINT32_MAX));
        return true;
    }
    // Two letters are a weak sign, so TiffSize also asks for the number 42 in the byte order they
    // name.
    if (p[0] == 'I' && p[1] == 'I')
        return TiffSize(fd, size, true, width, height);
    if (p[0] == 'M' && p[1] == 'M')
        return TiffSize(fd, size, false, width, height);
    return false;
}

bool ClaimedPictureSizeFits(int fd, off_t size)
{
    // True does not mean that the file is a picture: an unknown or cut-short header gives true as
    // well, and the decoder must still cope with it.
    uint32_t width = 0, height = 0;
    // A size of nothing is the decoder's to refuse (a GIF's screen of
    // nothing takes its frame's).
    if (!ReadClaimedPictureSize(fd, size, width, height) || width == 0 || height == 0)
        return true;
    return Bitmap::IsAllocatable(double(width), double(height));
}

}  // namespace Gdiplus
