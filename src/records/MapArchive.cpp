#include "records/MapArchive.h"

#include "records/AtomicFile.h"
#include "records/FrameAccess.h"
#include "render/gdiplus/RegularFile.h"

#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/log.h>

#include "records/XmlTree.h"

#include <tinyxml2.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cerrno>
#include <cstddef>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <new>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

using Gdiplus::GraphicsPath;
using Gdiplus::PointF;

namespace {

const char kMagic[6] = {'Q', 'L', 'M', 'B', 'I', 'N'};
constexpr size_t kPathPointBytes = 9;  // x, y (floats) and the type byte

// ---- numbers as text, independent of the process locale -----------------

// Room for any number this file formats, with its terminator.
using NumberText = char[40];

template <typename T>
const char* FormatInteger(NumberText& buffer, T value)
{
    auto result = std::to_chars(buffer, buffer + sizeof(buffer) - 1, value);
    *result.ptr = '\0';
    return buffer;
}

// C's %.10g: fixed or exponent notation, 10 significant digits, trailing
// zeros dropped ("45", "0.3333333333", "1e-05").
const char* FormatReal(NumberText& buffer, double value)
{
    auto result = std::to_chars(buffer, buffer + sizeof(buffer) - 1, value, std::chars_format::general, 10);
    *result.ptr = '\0';
    return buffer;
}

bool IsXmlSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

const char* SkipSpace(const char* p, const char* end)
{
    while (p < end && IsXmlSpace(*p))
        ++p;
    return p;
}

// Outcome of parsing a number at the start of a text.
enum class Parsed {
    Ok,
    NoNumber,  // the text does not start with a number
    Bad,       // a number that cannot be taken: out of range, not finite
};

// An integer at [p, end) after optional white space and an optional "+";
// what follows the digits is ignored. Advances p past the number.
template <typename T>
Parsed ParseInteger(const char*& p, const char* end, T& out)
{
    const char* q = SkipSpace(p, end);
    if (q < end && *q == '+' && q + 1 < end && *(q + 1) >= '0' && *(q + 1) <= '9')
        ++q;
    T value{};
    auto result = std::from_chars(q, end, value);
    if (result.ec == std::errc::invalid_argument)
        return Parsed::NoNumber;
    if (result.ec != std::errc())
        return Parsed::Bad;
    p = result.ptr;
    out = value;
    return Parsed::Ok;
}

// The plain decimals the writer prints ("-12.5", "0.3333333333", "45"),
// read without from_chars: an optional "-", digits with an optional point,
// at most 19 digits and no exponent. When the digits fit a double exactly
// and the power of ten is exact too, their quotient is the correctly rounded
// double; a float taken from it is the correctly rounded float unless the
// double lies halfway between two floats (rounding twice could then differ
// from rounding once) or outside the normal floats. False, with p and out
// untouched, for anything else, which from_chars reads.
template <typename T>
bool ParsePlainDecimal(const char*& p, const char* end, T& out)
{
    static_assert(std::is_same_v<T, float> || std::is_same_v<T, double>);
    static constexpr double kPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                              1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                              1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    const char* q = p;
    const bool negative = q < end && *q == '-';
    if (negative)
        ++q;
    // More than 19 digits may wrap round: such a number is left to
    // from_chars.
    uint64_t digits = 0;
    const char* first = q;
    for (unsigned d; q < end && (d = static_cast<unsigned char>(*q) - unsigned('0')) < 10; ++q)
        digits = digits * 10 + d;
    const ptrdiff_t whole = q - first;
    ptrdiff_t fraction = 0;
    if (q < end && *q == '.') {
        const char* point = ++q;
        for (unsigned d; q < end && (d = static_cast<unsigned char>(*q) - unsigned('0')) < 10; ++q)
            digits = digits * 10 + d;
        fraction = q - point;
    }
    if (whole + fraction == 0 || whole + fraction > 19 || (q < end && (*q == 'e' || *q == 'E')) ||
        digits > (uint64_t(1) << 53) || fraction >= static_cast<ptrdiff_t>(std::size(kPowersOfTen)))
        return false;
    const double value = static_cast<double>(digits) / kPowersOfTen[fraction];
    if constexpr (std::is_same_v<T, float>) {
        // The 29 bits a float drops: exactly half of their range is a tie.
        constexpr uint64_t kDropped = (uint64_t(1) << 29) - 1, kHalf = uint64_t(1) << 28;
        if (value != 0 && (value < std::numeric_limits<float>::min() || value > std::numeric_limits<float>::max() ||
                           (std::bit_cast<uint64_t>(value) & kDropped) == kHalf))
            return false;
    }
    out = static_cast<T>(negative ? -value : value);
    p = q;
    return true;
}

// A finite floating-point number, as ParseInteger.
template <typename T>
Parsed ParseReal(const char*& p, const char* end, T& out)
{
    const char* q = SkipSpace(p, end);
    if (q < end && *q == '+')
        ++q;
    if (ParsePlainDecimal(q, end, out)) {
        p = q;
        return Parsed::Ok;
    }
    T value{};
    auto result = std::from_chars(q, end, value, std::chars_format::general);
    if (result.ec == std::errc::invalid_argument)
        return Parsed::NoNumber;
    if (result.ec != std::errc() || !std::isfinite(value))
        return Parsed::Bad;
    p = result.ptr;
    out = value;
    return Parsed::Ok;
}

template <typename T>
Parsed ParseIntegerText(const std::string_view* text, T& out)
{
    if (!text)
        return Parsed::NoNumber;
    const char* p = text->data();
    return ParseInteger(p, p + text->size(), out);
}

template <typename T>
Parsed ParseRealText(const std::string_view* text, T& out)
{
    if (!text)
        return Parsed::NoNumber;
    const char* p = text->data();
    return ParseReal(p, p + text->size(), out);
}

// ---- little-endian encoding ----------------------------------------------

void StoreLE(char* out, uint64_t value, size_t bytes)
{
    for (size_t i = 0; i < bytes; ++i)
        out[i] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

uint64_t LoadLE(const char* in, size_t bytes)
{
    if constexpr (std::endian::native == std::endian::little) {
        // The numbers of every value: one load each.
        if (bytes == 8) {
            uint64_t value;
            std::memcpy(&value, in, sizeof value);
            return value;
        }
        if (bytes == 4) {
            uint32_t value;
            std::memcpy(&value, in, sizeof value);
            return value;
        }
    }
    uint64_t value = 0;
    for (size_t i = 0; i < bytes; ++i)
        value |= static_cast<uint64_t>(static_cast<unsigned char>(in[i])) << (8 * i);
    return value;
}

uint32_t FloatBits(float f)
{
    uint32_t bits;
    std::memcpy(&bits, &f, sizeof bits);
    return bits;
}

float BitsFloat(uint32_t bits)
{
    float f;
    std::memcpy(&f, &bits, sizeof f);
    return f;
}

// ---- XML printing ----------------------------------------------------------

// The replacement character U+FFFD in UTF-8.
constexpr char kReplacement[] = "\xEF\xBF\xBD";

// Element text as the parser gives it back unchanged: the markup characters
// and carriage returns (which the parser would turn into line feeds) become
// references; a text of nothing but white space is written wholly as
// references, because the parser drops white space between tags.
//
// XML allows no control character but TAB, LF and CR, not even as a
// reference, and no U+FFFE or U+FFFF: a file holding one is refused by
// expat and other readers. Each such character (C0 and C1 controls, DEL and
// those two) is written as U+FFFD, the replacement character, so the text
// shows where something was dropped. The binary form keeps every character.
// The length of the character at text[i] that XML allows nowhere (a C0 or
// C1 control but TAB, LF and CR, DEL, U+FFFE, U+FFFF), 0 for any other.
size_t ForbiddenAt(const char* text, size_t i, size_t length)
{
    const unsigned char c = static_cast<unsigned char>(text[i]);
    const unsigned char next = i + 1 < length ? static_cast<unsigned char>(text[i + 1]) : 0;
    const unsigned char third = i + 2 < length ? static_cast<unsigned char>(text[i + 2]) : 0;
    if ((c < 0x20 && c != '\t' && c != '\n' && c != '\r') || c == 0x7F)
        return 1;
    if (c == 0xC2 && next >= 0x80 && next <= 0x9F)
        return 2;  // U+0080 to U+009F
    if (c == 0xEF && next == 0xBF && (third == 0xBE || third == 0xBF))
        return 3;  // U+FFFE, U+FFFF
    return 0;
}

// A text read from the XML form with each character that XML allows nowhere
// (which a lenient parse of a damaged file lets through) as U+FFFD, as the
// writer writes it: what is read is what a save writes and reads back.
std::string ReplaceForbidden(std::string_view text)
{
    std::string out;
    const size_t length = text.size();
    out.reserve(length);
    for (size_t i = 0; i < length; ++i) {
        if (const size_t n = ForbiddenAt(text.data(), i, length)) {
            out += kReplacement;
            i += n - 1;
        } else {
            out += text[i];
        }
    }
    return out;
}

std::string EscapeText(const char* text)
{
    auto isXmlWhiteSpace = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    std::string out;
    const size_t length = std::strlen(text);
    bool onlySpace = length > 0;
    for (size_t i = 0; i < length && onlySpace; ++i)
        onlySpace = isXmlWhiteSpace(text[i]);
    out.reserve(length + 16);
    for (size_t i = 0; i < length; ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (const size_t n = ForbiddenAt(text, i, length)) {
            out += kReplacement;
            i += n - 1;
        } else if (c == '&')
            out += "&amp;";
        else if (c == '<')
            out += "&lt;";
        else if (c == '>')
            out += "&gt;";
        else if (c == '\t' || c == '\n' || c == '\r')
            out += c == '\r' || onlySpace ? "&#" + std::to_string(c) + ";" : std::string(1, static_cast<char>(c));
        else if (c == ' ' && onlySpace)
            out += "&#32;";
        else
            out += static_cast<char>(c);
    }
    return out;
}

// Prints the XML form into a file as it goes: what it printed is written out
// whenever an element ends with more than kChunk bytes of it held, so that a
// large map is never held whole a second time, as text.
class CArchivePrinter : public tinyxml2::XMLPrinter {
public:
    explicit CArchivePrinter(CAtomicFile& file) : tinyxml2::XMLPrinter(nullptr, false), m_file(file) {}

    bool Visit(const tinyxml2::XMLText& text) override
    {
        PushText("");  // closes the opening tag and keeps the text inline
        const std::string escaped = EscapeText(text.Value());
        Write(escaped.data(), escaped.size());
        return true;
    }
    bool VisitExit(const tinyxml2::XMLElement& element) override
    {
        const bool more = tinyxml2::XMLPrinter::VisitExit(element);
        if (CStrSize() > kChunk)
            Flush();
        return more && m_ok;
    }
    // Writes out what is held; false when this or an earlier write failed.
    bool Flush()
    {
        const size_t size = CStrSize() > 0 ? static_cast<size_t>(CStrSize() - 1) : 0;
        if (m_ok && size > 0)
            m_ok = m_file.Write(CStr(), size);
        ClearBuffer(false);
        return m_ok;
    }

private:
    static constexpr int kChunk = 1 << 18;
    CAtomicFile& m_file;
    bool m_ok = true;
};

// ---- files -----------------------------------------------------------------

std::string FileNameBytes(const wxString& path)
{
    wxCharBuffer bytes = path.fn_str();
    return bytes.data() ? std::string(bytes.data(), bytes.length()) : std::string();
}

// Largest file the archive reads.
constexpr off_t kMaxFileSize = off_t(1) << 30;

// Binary files are read through a window of at least this many bytes that
// moves along the file (see CMapArchive::Fill): what is decoded was read a
// moment before and is still in the processor's cache.
constexpr size_t kReadWindow = size_t(1) << 17;

// Opens a regular file for reading: its descriptor and size, or -1 with the
// message for the user.
int OpenMapFile(const wxString& path, off_t& size, wxString& error)
{
    size = 0;
    const std::string name = FileNameBytes(path);
    const int fd = OpenRegularFile(name, &size);
    if (fd < 0) {
        const int failure = errno ? errno : ENOENT;
        // A folder, a pipe or a device: said as such, not as the system's
        // "Invalid argument".
        struct stat st;
        if (!name.empty() && stat(name.c_str(), &st) == 0 && !S_ISREG(st.st_mode))
            error = wxString::Format(_("Cannot open \"%s\": it is not a regular file"), path);
        else
            error = wxString::Format(_("Cannot open \"%s\": %s"), path, wxSysErrorMsgStr(failure));
        return -1;
    }
    if (size > kMaxFileSize) {
        close(fd);
        error = wxString::Format(_("Cannot open \"%s\": the file is too large"), path);
        return -1;
    }
    return fd;
}

// Reads a whole regular file into a buffer of the size the file has when it
// is opened (grown should the file grow meanwhile), in as few reads as the
// system allows; the buffer is not cleared first.
bool ReadWholeFile(const wxString& path, std::unique_ptr<char[]>& content, size_t& contentSize, wxString& error)
{
    off_t size = 0;
    const int fd = OpenMapFile(path, size, error);
    if (fd < 0)
        return false;
    // One byte more than the file holds, so that the read that finds the end
    // needs no second buffer.
    size_t capacity = static_cast<size_t>(size) + 1;
    std::unique_ptr<char[]> buffer(new (std::nothrow) char[capacity]);
    size_t done = 0;
    bool failed = !buffer;
    while (!failed) {
        if (done == capacity) {
            // The file grew since it was opened.
            if (capacity > static_cast<size_t>(kMaxFileSize)) {
                failed = true;
                break;
            }
            const size_t larger = std::min(capacity * 2, static_cast<size_t>(kMaxFileSize) + 1);
            std::unique_ptr<char[]> grown(new (std::nothrow) char[larger]);
            if (!grown) {
                failed = true;
                break;
            }
            std::memcpy(grown.get(), buffer.get(), done);
            buffer = std::move(grown);
            capacity = larger;
        }
        const ssize_t n = read(fd, buffer.get() + done, capacity - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            failed = true;
        if (n <= 0)
            break;
        done += static_cast<size_t>(n);
    }
    failed = failed || done > static_cast<size_t>(kMaxFileSize);
    close(fd);
    if (failed) {
        error = wxString::Format(_("Cannot read \"%s\""), path);
        return false;
    }
    content = std::move(buffer);
    contentSize = done;
    return true;
}

const char* KeyName(PropertyKey key)
{
    const char* name = GetPropertyKeyNameAscii(key);
    return name ? name : "Value";
}

std::string ElementName(const wxString& name)
{
    return std::string(name.ToAscii().data());
}

// The text begins as XML does: "<" after an optional byte-order mark and
// white space.
bool LooksLikeXml(const char* text, size_t size)
{
    size_t i = 0;
    if (size >= 3 && static_cast<unsigned char>(text[0]) == 0xEF && static_cast<unsigned char>(text[1]) == 0xBB &&
        static_cast<unsigned char>(text[2]) == 0xBF)
        i = 3;
    while (i < size && (text[i] == ' ' || text[i] == '\t' || text[i] == '\r' || text[i] == '\n'))
        ++i;
    return i < size && text[i] == '<';
}

// The archive also reads the data folders' files (palettes, presets,
// feature lists), which are not maps: only a file of a map's or a map
// template's extension is called a map file.
bool IsMapFileName(const wxString& path)
{
    const wxString extension = wxFileName(path).GetExt().Lower();
    return extension == wxS("qlm") || extension == wxS("qlmx") || extension == wxS("qlmt");
}

}  // namespace

// ---- free functions -----------------------------------------------------------

int DetectFileKind(const wxString& path)
{
    off_t size = 0;
    FILE* f = OpenRegularFileStream(FileNameBytes(path), &size);
    if (!f)
        return MAP_FILE_XML;
    int kind = MAP_FILE_XML;
    if (size <= 8) {
        kind = size == 4 ? MAP_FILE_UNKNOWN : MAP_FILE_XML;
    } else {
        unsigned char head[8];
        if (std::fread(head, 1, sizeof head, f) == sizeof head) {
            if (std::memcmp(head, kMagic, sizeof kMagic) == 0)
                kind = MAP_FILE_BINARY;
            else if (head[1] == 0 && head[2] == 0 && head[3] == 0)
                kind = MAP_FILE_UNKNOWN;
        }
    }
    std::fclose(f);
    return kind;
}

namespace {

// Eight points that are each a plain line (1) or a plain Bezier point (3),
// by their mask (bit k set where the k-th of them is a Bezier point): what
// they do to the Bezier points counted since the last other point (modulo
// 3), for each count r before them: bits 3r to 3r + 2 hold three times the
// count after them, and bit 9 + 3r is clear where a line among them ends a
// Bezier run that is not whole segments. Kept as three times the count, the
// count after eight points is one shift and one mask away from the count
// before them.
constexpr std::array<uint16_t, 256> MakeBezierRunTable()
{
    std::array<uint16_t, 256> table{};
    for (unsigned mask = 0; mask < 256; ++mask) {
        unsigned entry = 0;
        for (unsigned start = 0; start < 3; ++start) {
            unsigned run = start;
            bool whole = true;
            for (unsigned k = 0; k < 8; ++k) {
                if ((mask >> k) & 1) {
                    run = (run + 1) % 3;
                } else {
                    whole = whole && run == 0;
                    run = 0;
                }
            }
            entry |= 3 * run << (3 * start) | unsigned(whole) << (9 + 3 * start);
        }
        table[mask] = static_cast<uint16_t>(entry);
    }
    return table;
}

constexpr std::array<uint16_t, 256> kBezierRuns = MakeBezierRunTable();

// Eight type bytes as one number, the first in the lowest byte.
uint64_t LoadEightTypes(const Gdiplus::BYTE* types)
{
    uint64_t eight;
    std::memcpy(&eight, types, sizeof eight);
    if constexpr (std::endian::native == std::endian::big)
        eight = __builtin_bswap64(eight);
    return eight;
}

}  // namespace

bool IsNormalisedPathTypes(const Gdiplus::BYTE* types, size_t count)
{
    using Gdiplus::BYTE;
    const BYTE kindMask = Gdiplus::PathPointTypePathTypeMask;
    const BYTE kept = kindMask | Gdiplus::PathPointTypeDashMode | Gdiplus::PathPointTypePathMarker |
                      Gdiplus::PathPointTypeCloseSubpath;
    static_assert(Gdiplus::PathPointTypeLine == 1 && Gdiplus::PathPointTypeBezier == 3);
    constexpr uint64_t kOnes = 0x0101010101010101ull;
    size_t figureStart = 0;  // first point of the current figure
    unsigned bezierRun = 0;  // Bezier points since the last other point, modulo 3
    size_t i = 0;
    while (i < count) {
        const bool opens = i == 0 || (types[i - 1] & Gdiplus::PathPointTypeCloseSubpath);
        if (!opens) {
            // Inside a figure, eight points at a time while they are plain
            // lines and Bezier points (the bulk of every outline): none of
            // them opens a figure, and only the Bezier runs count.
            unsigned whole = 1;
            unsigned threeRuns = 3 * bezierRun;
            const auto takeEight = [&](unsigned mask) {
                const unsigned entry = kBezierRuns[mask];
                whole &= entry >> (9 + threeRuns);
                threeRuns = (entry >> threeRuns) & 7;
            };
#if defined(__SSE2__)
            // Sixteen at a time: each byte 1 or 3 (with bit 1 set, 3), and
            // bit 1 of each, moved to its top bit, gives the Bezier points.
            const __m128i two = _mm_set1_epi8(2), three = _mm_set1_epi8(3);
            for (; i + 16 <= count; i += 16) {
                const __m128i sixteen = _mm_loadu_si128(reinterpret_cast<const __m128i*>(types + i));
                if (_mm_movemask_epi8(_mm_cmpeq_epi8(_mm_or_si128(sixteen, two), three)) != 0xFFFF)
                    break;
                const unsigned mask = static_cast<unsigned>(_mm_movemask_epi8(_mm_slli_epi16(sixteen, 6)));
                if (mask == 0) {
                    // Sixteen lines: a Bezier run before them must be whole.
                    whole &= threeRuns == 0;
                    threeRuns = 0;
                } else if (mask == 0xFFFF) {
                    // Sixteen Bezier points: one more modulo 3.
                    threeRuns = threeRuns == 6 ? 0 : threeRuns + 3;
                } else {
                    takeEight(mask & 0xFF);
                    takeEight(mask >> 8);
                }
            }
#endif
            for (; i + 8 <= count; i += 8) {
                const uint64_t eight = LoadEightTypes(types + i);
                if ((eight | 2 * kOnes) != 3 * kOnes)
                    break;
                takeEight(static_cast<unsigned>((((eight >> 1) & kOnes) * 0x0102040810204080ull) >> 56));
            }
            bezierRun = threeRuns / 3;
            if ((whole & 1) == 0)
                return false;
            if (i == count)
                break;
        }
        const BYTE type = types[i];
        const BYTE kind = type & kindMask;
        if ((type & ~kept) != 0)
            return false;
        if (opens && kind != Gdiplus::PathPointTypeStart)
            return false;
        if (kind == Gdiplus::PathPointTypeBezier) {
            bezierRun = bezierRun == 2 ? 0 : bezierRun + 1;
            ++i;
            continue;
        }
        if (bezierRun != 0 || (kind != Gdiplus::PathPointTypeStart && kind != Gdiplus::PathPointTypeLine))
            return false;
        if (kind == Gdiplus::PathPointTypeStart) {
            if (i > 0 && i - figureStart < 2)
                return false;  // a one-point figure before this one
            figureStart = i;
        }
        ++i;
    }
    // The last figure: whole Bezier segments, and more than one point unless
    // it is the whole path.
    return bezierRun == 0 && (count <= 1 || count - figureStart >= 2);
}

void NormalisePathTypes(std::vector<PointF>& points, std::vector<Gdiplus::BYTE>& types)
{
    using Gdiplus::BYTE;
    const size_t count = std::min(points.size(), types.size());
    points.resize(count);
    types.resize(count);
    const BYTE kindMask = Gdiplus::PathPointTypePathTypeMask;
    const BYTE flagMask = Gdiplus::PathPointTypeDashMode | Gdiplus::PathPointTypePathMarker |
                          Gdiplus::PathPointTypeCloseSubpath;
    auto kindOf = [&](size_t i) { return static_cast<BYTE>(types[i] & kindMask); };
    // A figure opens the path and follows every closed figure.
    for (size_t i = 0; i < count; ++i) {
        BYTE kind = kindOf(i);
        if (i == 0 || (types[i - 1] & Gdiplus::PathPointTypeCloseSubpath))
            kind = Gdiplus::PathPointTypeStart;
        else if (kind != Gdiplus::PathPointTypeStart && kind != Gdiplus::PathPointTypeBezier)
            kind = Gdiplus::PathPointTypeLine;
        types[i] = static_cast<BYTE>(kind | (types[i] & flagMask));
    }
    std::vector<PointF> outPoints;
    std::vector<BYTE> outTypes;
    outPoints.reserve(count);
    outTypes.reserve(count);
    size_t i = 0;
    while (i < count) {
        size_t end = i + 1;
        while (end < count && kindOf(end) != Gdiplus::PathPointTypeStart)
            ++end;
        if (end - i < 2 && count > 1) {
            i = end;  // a one-point figure beside others draws nothing, and the library refuses it
            continue;
        }
        outPoints.push_back(points[i]);
        outTypes.push_back(types[i]);
        size_t k = i + 1;
        while (k < end) {
            if (kindOf(k) != Gdiplus::PathPointTypeBezier) {
                outPoints.push_back(points[k]);
                outTypes.push_back(types[k]);
                ++k;
                continue;
            }
            size_t runEnd = k;
            while (runEnd < end && kindOf(runEnd) == Gdiplus::PathPointTypeBezier)
                ++runEnd;
            // Whole Bezier segments stay; the points left over become lines.
            const size_t whole = k + (runEnd - k) / 3 * 3;
            for (; k < runEnd; ++k) {
                outPoints.push_back(points[k]);
                BYTE type = types[k];
                if (k >= whole)
                    type = static_cast<BYTE>((type & ~kindMask) | Gdiplus::PathPointTypeLine);
                outTypes.push_back(type);
            }
        }
        i = end;
    }
    points.swap(outPoints);
    types.swap(outTypes);
}

// ---- opening and closing ---------------------------------------------------------

CMapArchive::CMapArchive(const wxString& path, int kind, bool storing)
    : m_doc(std::make_unique<tinyxml2::XMLDocument>(true, tinyxml2::PRESERVE_WHITESPACE)), m_path(path),
      m_storing(storing)
{
    if (!storing) {
        wxString error;
        bool opened;
        if (kind == MAP_FILE_BINARY) {
            // Read piece by piece as the values are taken (see Fill).
            off_t size = 0;
            m_inFd = OpenMapFile(path, size, error);
            m_inFileLeft = static_cast<size_t>(size);
            opened = m_inFd >= 0;
        } else {
            opened = ReadWholeFile(path, m_inFile, m_inSize, error);
            m_in = m_inFile.get();
        }
        if (!opened) {
            m_binary = kind == MAP_FILE_BINARY;
            SetError(error);
            return;
        }
        InitRead(kind);
        return;
    }
    BeginWrite(wxFileName(path).GetExt() == wxS("qlm"));
}

CMapArchive::CMapArchive(BinaryContent content)
    : m_doc(std::make_unique<tinyxml2::XMLDocument>(true, tinyxml2::PRESERVE_WHITESPACE)), m_storing(true)
{
    m_out.swap(content.room);
    m_out.clear();
    BeginWrite(true);
}

void CMapArchive::BeginWrite(bool binary)
{
    m_binary = binary;
    m_major = kFormatMajor;
    m_minor = kFormatMinor;
    m_appVersion = GetApplicationVersion();
    if (m_binary) {
        m_out.append(kMagic, sizeof kMagic);
        PutInt32(m_major);
        PutInt32(m_minor);
        PutInt32(m_appVersion.major);
        PutInt32(m_appVersion.minor);
        PutInt32(m_appVersion.build);
        return;
    }
    NumberText major, minor;
    FormatInteger(major, m_major);
    FormatInteger(minor, m_minor);
    const std::string version = std::string(major) + "." + minor;
    tinyxml2::XMLElement* root = m_doc->NewElement("QLM");
    root->SetAttribute("version", version.c_str());
    root->SetAttribute("qlmversion", m_appVersion.Format().ToAscii().data());
    m_doc->InsertEndChild(m_doc->NewDeclaration());
    m_doc->InsertEndChild(root);
    m_cursor.push_back(root);
}

CMapArchive::CMapArchive(std::streambuf& buffer, bool storing)
    : m_doc(std::make_unique<tinyxml2::XMLDocument>(true, tinyxml2::PRESERVE_WHITESPACE)), m_stream(&buffer),
      m_major(kFormatMajor), m_minor(kFormatMinor), m_storing(storing), m_onStream(true), m_binary(true)
{
    const auto which = storing ? std::ios::out : std::ios::in;
    if (!storing) {
        const auto end = buffer.pubseekoff(0, std::ios::end, which);
        m_streamRemaining = end == std::streambuf::pos_type(-1) ? 0 : static_cast<size_t>(std::streamoff(end));
    }
    if (buffer.pubseekpos(0, which) == std::streambuf::pos_type(-1) && storing)
        SetError(_("Cannot write the snapshot: the buffer cannot be positioned"));
}

CMapArchive::CMapArchive(MapFileContent content, int kind)
    : m_doc(std::make_unique<tinyxml2::XMLDocument>(true, tinyxml2::PRESERVE_WHITESPACE))
{
    m_inText = std::move(content.bytes);
    m_in = m_inText.data();
    m_inSize = m_inText.size();
    InitRead(kind);
}

CMapArchive::~CMapArchive()
{
    if (m_stream && m_storing)
        m_stream->pubsync();
    if (m_inFd >= 0)
        close(m_inFd);
}

void CMapArchive::InitRead(int kind)
{
    m_storing = false;
    m_binary = kind == MAP_FILE_BINARY;
    if (m_binary) {
        m_inPos = 0;
        char magic[sizeof kMagic];
        int32_t header[5];
        if (!GetBytes(magic, sizeof magic))
            return;
        if (std::memcmp(magic, kMagic, sizeof kMagic) != 0) {
            Damaged(wxTRANSLATE("it does not begin as a binary map does"));
            return;
        }
        for (int32_t& value : header)
            if (!GetInt32(value))
                return;
        m_major = header[0];
        m_minor = header[1];
        m_appVersion.Set(header[2], header[3], header[4]);
        return;
    }
    // What the failure message looks at: the start of the text.
    char text[kXmlHeadSize] = {};
    const size_t textSize = std::min(sizeof text, m_inSize);
    if (m_in)
        std::memcpy(text, m_in, textSize);
    // The elements are read straight from the text, which they point into.
    // A text the reader leaves (one it does not read as the parser would,
    // a broken one among them) goes to the parser, which accepts or refuses
    // it, and whose document the elements are then copied from.
    m_tree = std::make_unique<CXmlTree>();
    bool parsed = m_tree->Read(m_in, m_inSize);
    if (!parsed) {
        parsed = m_doc->Parse(m_in, m_inSize) == tinyxml2::XML_SUCCESS;
        if (parsed)
            m_tree->Copy(*m_doc);
        // The document holds its own copy of the text.
        m_inFile.reset();
        m_inText = std::string();
        m_in = nullptr;
        m_inSize = 0;
    }
    TakeXml(parsed, text, textSize);
}

void CMapArchive::TakeXml(bool parsed, const char* text, size_t textSize)
{
    if (!parsed) {
        // A file named as a binary map that neither begins as one (else it
        // would be read as one) nor as XML is a binary map whose start is
        // damaged.
        const bool namedBinary = !m_path.empty() && wxFileName(m_path).GetExt() == wxS("qlm");
        wxString reason;
        if (m_doc->ErrorID() == tinyxml2::XML_ERROR_EMPTY_DOCUMENT)
            reason = _("it is empty");
        else if (!LooksLikeXml(text, textSize) && !m_path.empty() && !IsMapFileName(m_path))
            reason = _("it begins neither as a binary nor as an XML file of Quillmere does");
        else if (!LooksLikeXml(text, textSize))
            reason = namedBinary ? _("it does not begin as a binary map does") : _("it does not begin as an XML map does");
        else
            reason = wxString::Format(_("its XML text is broken at line %d"), int(m_doc->ErrorLineNum()));
        m_doc->Clear();
        Damaged(reason, namedBinary && !LooksLikeXml(text, textSize));
        return;
    }
    CXmlElement* root = m_tree->Root();
    if (!root) {
        Damaged(wxTRANSLATE("it holds no XML element"));
        return;
    }
    m_major = kFormatMajor;
    m_minor = kUnversionedXmlMinor;
    if (const std::string_view* version = root->Attribute("version")) {
        // An integer major, one separator character and an integer minor.
        const char* p = version->data();
        const char* end = p + version->size();
        int32_t major = 0, minor = 0;
        if (ParseInteger(p, end, major) == Parsed::Ok) {
            m_major = major;
            if (p < end) {
                ++p;
                if (ParseInteger(p, end, minor) == Parsed::Ok)
                    m_minor = minor;
            }
        }
    }
    m_readCursor.push_back(root->FirstChildElement());
}

bool CMapArchive::Close()
{
    if (m_closed)
        return IsOk();
    m_closed = true;
    if (!m_storing || m_onStream || !IsOk())
        return IsOk();
    if (m_binary) {
        wxString error;
        if (!WriteFileAtomically(m_path, m_out, &error))
            SetError(error);
        std::string().swap(m_out);
        return IsOk();
    }
    CAtomicFile file(m_path);
    bool ok = file.Open();
    if (ok) {
        CArchivePrinter printer(file);
        m_doc->Print(&printer);
        ok = printer.Flush() && file.Commit();
    }
    if (!ok)
        SetError(file.GetError());
    return IsOk();
}

bool CMapArchive::TakeContent(std::string& content)
{
    if (m_closed || !m_storing || m_onStream || !m_binary || !IsOk())
        return false;
    m_closed = true;
    content.swap(m_out);
    return true;
}

void CMapArchive::GetFileVersion(int* major, int* minor) const
{
    if (major)
        *major = m_major;
    if (minor)
        *minor = m_minor;
}

void CMapArchive::SetError(const wxString& message)
{
    if (m_error.empty())
        m_error = message.empty() ? wxString(_("The archive failed.")) : message;
}

void CMapArchive::Damaged(const char* what)
{
    Damaged(wxGetTranslation(wxString::FromAscii(what)), m_binary);
}

void CMapArchive::Damaged(const wxString& what, bool binaryForm)
{
    const bool mapFile = IsMapFileName(m_path);
    if (m_path.empty())
        SetError(wxString::Format(_("The data is damaged: %s."), what));
    else if (!mapFile)
        SetError(wxString::Format(_("The file \"%s\" is damaged: %s."), m_path, what));
    else if (binaryForm)
        SetError(wxString::Format(_("The binary map file \"%s\" is damaged: %s."), m_path, what));
    else
        SetError(wxString::Format(_("The XML map file \"%s\" is damaged: %s."), m_path, what));
}

// ---- binary form -------------------------------------------------------------------

void CMapArchive::PutBytes(const void* data, size_t size)
{
    if (!IsOk())
        return;
    if (!m_stream) {
        m_out.append(static_cast<const char*>(data), size);
        return;
    }
    if (m_stream->sputn(static_cast<const char*>(data), static_cast<std::streamsize>(size)) !=
        static_cast<std::streamsize>(size))
        SetError(_("Cannot write the snapshot: the buffer is full."));
}

size_t CMapArchive::Remaining() const
{
    return m_stream ? m_streamRemaining : m_inSize - m_inPos + m_inFileLeft;
}

bool CMapArchive::Fill(size_t size)
{
    const size_t held = m_inSize - m_inPos;
    if (held >= size)
        return true;
    if (m_inFd < 0 || size > held + m_inFileLeft) {
        Damaged(wxTRANSLATE("it ends before the map does (the file is cut short)"));
        return false;
    }
    // The bytes not yet taken go to the front of the window, which grows
    // for a value larger than it.
    const size_t capacity = std::max(size, kReadWindow);
    if (capacity > m_inCapacity) {
        std::unique_ptr<char[]> window(new (std::nothrow) char[capacity]);
        if (!window) {
            SetError(wxString::Format(_("Cannot read \"%s\""), m_path));
            return false;
        }
        if (held)
            std::memcpy(window.get(), m_in + m_inPos, held);
        m_inFile = std::move(window);
        m_inCapacity = capacity;
    } else if (held) {
        std::memmove(m_inFile.get(), m_in + m_inPos, held);
    }
    m_in = m_inFile.get();
    m_inPos = 0;
    m_inSize = held;
    // As much as the window holds, at most the rest of the file as it was
    // when opened; a file that ends sooner was cut short meanwhile.
    while (m_inSize < size) {
        const ssize_t n = read(m_inFd, m_inFile.get() + m_inSize, std::min(m_inCapacity - m_inSize, m_inFileLeft));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            SetError(wxString::Format(_("Cannot read \"%s\""), m_path));
            return false;
        }
        if (n == 0) {
            m_inFileLeft = 0;
            Damaged(wxTRANSLATE("it ends before the map does (the file is cut short)"));
            return false;
        }
        m_inSize += static_cast<size_t>(n);
        m_inFileLeft -= static_cast<size_t>(n);
    }
    if (m_inFileLeft == 0) {
        close(m_inFd);
        m_inFd = -1;
    }
    return true;
}

bool CMapArchive::GetBytes(void* data, size_t size)
{
    if (!CanRead())
        return false;
    if (size > Remaining()) {
        Damaged(wxTRANSLATE("it ends before the map does (the file is cut short)"));
        return false;
    }
    if (m_stream) {
        if (m_stream->sgetn(static_cast<char*>(data), static_cast<std::streamsize>(size)) !=
            static_cast<std::streamsize>(size)) {
            Damaged(wxTRANSLATE("it ends before the map does (the file is cut short)"));
            return false;
        }
        m_streamRemaining -= size;
        return true;
    }
    if (!Fill(size))
        return false;
    std::memcpy(data, m_in + m_inPos, size);
    m_inPos += size;
    return true;
}

bool CMapArchive::SkipBytes(size_t size)
{
    if (!CanRead() || !m_stream)
        return false;
    if (size > m_streamRemaining) {
        Damaged(wxTRANSLATE("it ends before the map does (the file is cut short)"));
        return false;
    }
    if (m_stream->pubseekoff(static_cast<std::streamoff>(size), std::ios_base::cur, std::ios_base::in) ==
        std::streambuf::pos_type(-1)) {
        // A buffer that cannot move on is read through.
        char scratch[4096];
        for (size_t left = size; left > 0;) {
            const size_t n = std::min(left, sizeof scratch);
            if (m_stream->sgetn(scratch, static_cast<std::streamsize>(n)) != static_cast<std::streamsize>(n)) {
                Damaged(wxTRANSLATE("it ends before the map does (the file is cut short)"));
                return false;
            }
            left -= n;
        }
    }
    m_streamRemaining -= size;
    return true;
}

void CMapArchive::PutLE(uint64_t value, size_t bytes)
{
    char buffer[8];
    StoreLE(buffer, value, bytes);
    PutBytes(buffer, bytes);
}

inline bool CMapArchive::GetLE(uint64_t& value, size_t bytes)
{
    // Numbers of a file's content, straight from it.
    if (m_inSize - m_inPos >= bytes && !m_stream && CanRead()) {
        value = LoadLE(m_in + m_inPos, bytes);
        m_inPos += bytes;
        return true;
    }
    return GetLEBeyond(value, bytes);
}

bool CMapArchive::GetLEBeyond(uint64_t& value, size_t bytes)
{
    if (!CanRead())
        return false;
    if (m_stream) {
        char buffer[8];
        if (!GetBytes(buffer, bytes))
            return false;
        value = LoadLE(buffer, bytes);
        return true;
    }
    if (!Fill(bytes))
        return false;
    value = LoadLE(m_in + m_inPos, bytes);
    m_inPos += bytes;
    return true;
}

void CMapArchive::PutInt32(int32_t v)
{
    PutLE(static_cast<uint32_t>(v), 4);
}

inline bool CMapArchive::GetInt32(int32_t& v)
{
    uint64_t bits;
    if (!GetLE(bits, 4))
        return false;
    v = static_cast<int32_t>(static_cast<uint32_t>(bits));
    return true;
}

// ---- XML form ------------------------------------------------------------------------

CXmlElement* CMapArchive::Current() const
{
    return m_readCursor.empty() ? nullptr : m_readCursor.back();
}

void CMapArchive::Advance()
{
    if (!m_readCursor.empty() && m_readCursor.back())
        m_readCursor.back() = m_readCursor.back()->NextSiblingElement();
}

const std::string_view* CMapArchive::CurrentText() const
{
    CXmlElement* e = Current();
    return e ? e->Text() : nullptr;
}

tinyxml2::XMLElement* CMapArchive::AppendElement(const char* name)
{
    if (!IsOk() || m_cursor.empty() || !m_cursor.back())
        return nullptr;
    tinyxml2::XMLElement* e = m_doc->NewElement(name);
    m_cursor.back()->InsertEndChild(e);
    return e;
}

void CMapArchive::AppendValue(const char* name, const char* text)
{
    tinyxml2::XMLElement* e = AppendElement(name);
    if (e && text && *text)
        e->SetText(text);
}

template <typename T>
void CMapArchive::AppendInteger(PropertyKey key, T value)
{
    NumberText text;
    AppendValue(KeyName(key), FormatInteger(text, value));
}

template <typename T>
bool CMapArchive::ReadIntegerElement(T& value)
{
    if (!Current())
        return false;
    const Parsed parsed = ParseIntegerText(CurrentText(), value);
    Advance();
    return parsed == Parsed::Ok;
}

void CMapArchive::BeginElement(const char* name)
{
    if (m_binary || !IsOk())
        return;
    if (m_storing) {
        if (tinyxml2::XMLElement* e = AppendElement(name))
            m_cursor.push_back(e);
        return;
    }
    CXmlElement* current = Current();
    m_readCursor.push_back(current ? current->FirstChildElement() : nullptr);
}

void CMapArchive::EndElement()
{
    if (m_binary || !IsOk())
        return;
    if (m_storing) {
        if (m_cursor.size() > 1)
            m_cursor.pop_back();
        return;
    }
    if (m_readCursor.size() > 1) {
        m_readCursor.pop_back();
        Advance();
    }
}

void CMapArchive::EndSection()
{
    EndElement();
}

void CMapArchive::EndOpenSection()
{
    if (!m_binary && !m_storing && IsOk() && m_readCursor.size() > 1) {
        if (CXmlElement* owner = m_readCursor[m_readCursor.size() - 2])
            owner->MoveChildrenFromToAfter(m_readCursor.back());
        m_readCursor.back() = nullptr;
    }
    EndSection();
}

// The binary form has no elements: the names are made only for XML.
void CMapArchive::BeginItemElement(ItemType type)
{
    if (!m_binary)
        BeginElement(ElementName(GetItemElementName(type)).c_str());
}

void CMapArchive::BeginPropertiesElement(ItemType type)
{
    if (!m_binary)
        BeginElement((ElementName(GetItemElementName(type)) + "Prop").c_str());
}

void CMapArchive::BeginSubRecord(int index)
{
    const char* name = GetSubRecordNameAscii(index);
    BeginElement(name ? name : "SubRecord");
}

void CMapArchive::BeginGridElement()
{
    BeginElement("Grid");
}

void CMapArchive::BeginProjectionElement()
{
    BeginElement("Projection");
}

void CMapArchive::BeginBorderElement()
{
    BeginElement("Border");
}

void CMapArchive::BeginMapElement()
{
    BeginElement("Map");
}

void CMapArchive::BeginFeatureListElement()
{
    BeginElement("FeatureList");
}

void CMapArchive::BeginThemeElement()
{
    BeginElement("Theme");
}

// ---- typed values ------------------------------------------------------------------------

void CMapArchive::WriteInt(PropertyKey key, int32_t value)
{
    if (m_binary)
        PutInt32(value);
    else
        AppendInteger(key, value);
}

bool CMapArchive::ReadInt(PropertyKey key, int32_t& value)
{
    if (!CanRead())
        return false;
    return m_binary ? GetInt32(value) : ReadIntegerElement(value);
}

bool CMapArchive::ReadInt(PropertyKey key, int32_t& value, int32_t first, int32_t last)
{
    int32_t v = value;
    if (!ReadInt(key, v))
        return false;
    value = std::clamp(v, first, std::max(first, last));
    return true;
}

bool CMapArchive::ExchangeInt(PropertyKey key, int32_t& value)
{
    if (!m_storing)
        return ReadInt(key, value);
    WriteInt(key, value);
    return IsOk();
}

bool CMapArchive::ExchangeInt(PropertyKey key, int32_t& value, int32_t first, int32_t last)
{
    if (!m_storing)
        return ReadInt(key, value, first, last);
    WriteInt(key, value);
    return IsOk();
}

bool CMapArchive::ExchangeUInt(PropertyKey key, uint32_t& value)
{
    if (!m_storing)
        return ReadUInt(key, value);
    WriteUInt(key, value);
    return IsOk();
}

bool CMapArchive::ExchangeDouble(PropertyKey key, double& value)
{
    if (!m_storing)
        return ReadDouble(key, value);
    WriteDouble(key, value);
    return IsOk();
}

bool CMapArchive::ExchangeBool(PropertyKey key, bool& value)
{
    if (!m_storing)
        return ReadBool(key, value);
    WriteBool(key, value);
    return IsOk();
}

bool CMapArchive::ExchangeString(PropertyKey key, wxString& value, int index)
{
    if (!m_storing)
        return ReadString(key, value, index);
    WriteString(key, value, index);
    return IsOk();
}

void CMapArchive::WriteUInt(PropertyKey key, uint32_t value)
{
    if (m_binary)
        PutLE(value, 4);
    else
        AppendInteger(key, value);
}

bool CMapArchive::ReadUInt(PropertyKey key, uint32_t& value)
{
    if (!CanRead())
        return false;
    if (!m_binary)
        return ReadIntegerElement(value);
    uint64_t bits;
    if (!GetLE(bits, 4))
        return false;
    value = static_cast<uint32_t>(bits);
    return true;
}

void CMapArchive::WriteDouble(PropertyKey key, double value)
{
    if (!std::isfinite(value)) {
        SetError(wxString::Format(_("Cannot write \"%s\": a number is not finite (%s)."), m_path,
                                  wxString::FromAscii(KeyName(key))));
        return;
    }
    if (m_binary) {
        uint64_t bits;
        std::memcpy(&bits, &value, sizeof bits);
        PutLE(bits, 8);
        return;
    }
    NumberText text;
    AppendValue(KeyName(key), FormatReal(text, value));
}

bool CMapArchive::ReadDouble(PropertyKey key, double& value)
{
    if (!CanRead())
        return false;
    if (m_binary) {
        uint64_t bits;
        if (!GetLE(bits, 8))
            return false;
        double v;
        std::memcpy(&v, &bits, sizeof v);
        if (!std::isfinite(v)) {
            Damaged(wxTRANSLATE("a number is not finite"));
            return false;
        }
        value = v;
        return true;
    }
    // A double whose element has another name was not written by this
    // file's version: the target keeps its value and the cursor stays.
    CXmlElement* e = Current();
    if (!e || e->Name() != KeyName(key))
        return false;
    double v = 0;
    const Parsed parsed = ParseRealText(e->Text(), v);
    if (parsed == Parsed::Bad) {
        Damaged(wxTRANSLATE("a number is not finite"));
        return false;
    }
    Advance();
    if (parsed != Parsed::Ok)
        return false;
    value = v;
    return true;
}

void CMapArchive::WriteBool(PropertyKey key, bool value)
{
    if (m_binary) {
        const char byte = value ? 1 : 0;
        PutBytes(&byte, 1);
        return;
    }
    AppendValue(KeyName(key), value ? "1" : "0");
}

bool CMapArchive::ReadBool(PropertyKey key, bool& value)
{
    if (!CanRead())
        return false;
    if (m_binary) {
        // A byte of a file's content, straight from it.
        if (m_inPos < m_inSize && !m_stream) {
            value = m_in[m_inPos++] != 0;
            return true;
        }
        char byte;
        if (!GetBytes(&byte, 1))
            return false;
        value = byte != 0;
        return true;
    }
    // As ReadDouble: another element name leaves the flag and the cursor.
    CXmlElement* e = Current();
    if (!e || e->Name() != KeyName(key))
        return false;
    const std::string_view* text = e->Text();
    Advance();
    int64_t number = 0;
    if (ParseIntegerText(text, number) == Parsed::Ok) {
        value = number != 0;
        return true;
    }
    if (!text)
        return false;
    for (const char* t : {"true", "True", "TRUE"}) {
        if (*text == t) {
            value = true;
            return true;
        }
    }
    for (const char* f : {"false", "False", "FALSE"}) {
        if (*text == f) {
            value = false;
            return true;
        }
    }
    return false;
}

void CMapArchive::WriteUInt64(PropertyKey key, uint64_t value)
{
    if (m_binary)
        PutLE(value, 8);
    else
        AppendInteger(key, value);
}

bool CMapArchive::ReadUInt64(PropertyKey key, uint64_t& value)
{
    if (!CanRead())
        return false;
    return m_binary ? GetLE(value, 8) : ReadIntegerElement(value);
}

namespace {

// The bytes of a short text of plain ASCII (no NUL), which is its own UTF-8:
// most names, font names and file names, written without a conversion.
// False for any other text.
bool CopyPlainAscii(const wxString& value, char* out, size_t capacity, size_t& length)
{
    length = value.length();
    if (length > capacity)
        return false;
    size_t i = 0;
    for (const wxUniChar c : value) {
        const wxUniChar::value_type code = c.GetValue();
        if (code == 0 || code >= 0x80)
            return false;
        out[i++] = static_cast<char>(code);
    }
    return true;
}

// The text of UTF-8 bytes (empty for bytes that are not UTF-8). Short plain
// ASCII, the bytes of most texts, widens byte by byte and goes into the
// text's own storage, without a conversion.
void AssignUtf8(wxString& value, const char* bytes, size_t size)
{
    wchar_t wide[256];
    const unsigned char* in = reinterpret_cast<const unsigned char*>(bytes);
    unsigned char high = 0;
    if (size <= std::size(wide)) {
        for (size_t i = 0; i < size; ++i) {
            high |= in[i];
            wide[i] = static_cast<wchar_t>(in[i]);
        }
        if (high < 0x80) {
            value.assign(wide, size);
            return;
        }
    }
    value = wxString::FromUTF8(bytes, size);
}

}  // namespace

void CMapArchive::WriteString(PropertyKey key, const wxString& value, int index)
{
    if (m_binary) {
        char ascii[256];
        size_t length = 0;
        if (CopyPlainAscii(value, ascii, sizeof ascii, length)) {
            PutInt32(static_cast<int32_t>(length));
            PutBytes(ascii, length);
            return;
        }
    }
    const wxScopedCharBuffer utf8 = value.utf8_str();
    const char* bytes = utf8.data() ? utf8.data() : "";
    const size_t length = utf8.data() ? utf8.length() : 0;
    if (m_binary) {
        if (length > static_cast<size_t>(std::numeric_limits<int32_t>::max())) {
            SetError(wxString::Format(_("Cannot write \"%s\": a text is too long."), m_path));
            return;
        }
        PutInt32(static_cast<int32_t>(length));
        PutBytes(bytes, length);
        return;
    }
    NumberText number;
    const std::string name = std::string(KeyName(key)) + FormatInteger(number, index);
    AppendValue(name.c_str(), bytes);
}

bool CMapArchive::ReadString(PropertyKey key, wxString& value, int index)
{
    if (!CanRead())
        return false;
    if (m_binary) {
        int32_t length;
        if (!GetInt32(length))
            return false;
        if (length < 0) {
            Damaged(wxTRANSLATE("a text length is out of range"));
            return false;
        }
        // A text that runs past the end is what a file cut in its middle
        // leaves.
        if (static_cast<size_t>(length) > Remaining()) {
            Damaged(wxTRANSLATE("it ends before the map does (the file is cut short)"));
            return false;
        }
        const size_t size = static_cast<size_t>(length);
        if (!m_stream) {
            // Straight from the file's content.
            if (!Fill(size))
                return false;
            AssignUtf8(value, m_in + m_inPos, size);
            m_inPos += size;
            return true;
        }
        char shortText[256];
        std::string longText;
        char* bytes = shortText;
        if (size > sizeof shortText) {
            longText.resize(size);
            bytes = longText.data();
        }
        if (!GetBytes(bytes, size))
            return false;
        AssignUtf8(value, bytes, size);
        return true;
    }
    if (!Current())
        return false;
    const std::string_view* text = CurrentText();
    value = text ? wxString::FromUTF8(ReplaceForbidden(*text)) : wxString();
    Advance();
    return true;
}

void CMapArchive::WritePoint(PropertyKey key, const PointF& value)
{
    if (!std::isfinite(value.X) || !std::isfinite(value.Y)) {
        SetError(wxString::Format(_("Cannot write \"%s\": a point is not finite (%s)."), m_path,
                                  wxString::FromAscii(KeyName(key))));
        return;
    }
    if (m_binary) {
        PutLE(FloatBits(value.X) | (static_cast<uint64_t>(FloatBits(value.Y)) << 32), 8);
        return;
    }
    if (tinyxml2::XMLElement* e = AppendElement(KeyName(key))) {
        NumberText x, y;
        e->SetAttribute("X", FormatReal(x, value.X));
        e->SetAttribute("Y", FormatReal(y, value.Y));
    }
}

bool CMapArchive::ReadPoint(PropertyKey key, PointF& value)
{
    if (!CanRead())
        return false;
    if (m_binary) {
        uint64_t bits;
        if (!GetLE(bits, 8))
            return false;
        const PointF p(BitsFloat(static_cast<uint32_t>(bits)), BitsFloat(static_cast<uint32_t>(bits >> 32)));
        if (!std::isfinite(p.X) || !std::isfinite(p.Y)) {
            Damaged(wxTRANSLATE("a point is not finite"));
            return false;
        }
        value = p;
        return true;
    }
    CXmlElement* e = Current();
    if (!e)
        return false;
    float x = value.X, y = value.Y;
    const Parsed px = ParseRealText(e->Attribute("X"), x);
    const Parsed py = ParseRealText(e->Attribute("Y"), y);
    if (px == Parsed::Bad || py == Parsed::Bad) {
        Damaged(wxTRANSLATE("a point is not finite"));
        return false;
    }
    Advance();
    value = PointF(x, y);
    return px == Parsed::Ok && py == Parsed::Ok;
}

void CMapArchive::WriteSize(PropertyKey key, const wxSize& value)
{
    if (m_binary) {
        PutInt32(value.GetWidth());
        PutInt32(value.GetHeight());
        return;
    }
    if (tinyxml2::XMLElement* e = AppendElement(KeyName(key))) {
        NumberText w, h;
        e->SetAttribute("W", FormatInteger(w, value.GetWidth()));
        e->SetAttribute("H", FormatInteger(h, value.GetHeight()));
    }
}

bool CMapArchive::ReadSize(PropertyKey key, wxSize& value)
{
    if (!CanRead())
        return false;
    if (m_binary) {
        int32_t w, h;
        if (!GetInt32(w) || !GetInt32(h))
            return false;
        value = wxSize(w, h);
        return true;
    }
    CXmlElement* e = Current();
    if (!e)
        return false;
    int32_t w = value.GetWidth(), h = value.GetHeight();
    const Parsed pw = ParseIntegerText(e->Attribute("W"), w);
    const Parsed ph = ParseIntegerText(e->Attribute("H"), h);
    Advance();
    value = wxSize(w, h);
    return pw == Parsed::Ok && ph == Parsed::Ok;
}

// ---- structures -------------------------------------------------------------------------------

void CMapArchive::WriteCount(int32_t count)
{
    if (m_binary) {
        PutInt32(count);
        return;
    }
    if (tinyxml2::XMLElement* e = AppendElement("Children")) {
        NumberText text;
        e->SetAttribute("Ct", FormatInteger(text, count));
    }
}

bool CMapArchive::ReadCount(int32_t& count)
{
    if (!CanRead())
        return false;
    int32_t n = 0;
    if (m_binary) {
        if (!GetInt32(n))
            return false;
        if (n < 0 || static_cast<size_t>(n) > Remaining()) {
            Damaged(wxTRANSLATE("a count is out of range"));
            return false;
        }
        count = n;
        return true;
    }
    CXmlElement* e = Current();
    if (!e) {
        Damaged(wxTRANSLATE("a count is missing"));
        return false;
    }
    const std::string_view* text = e->Attribute("Ct");
    if (!text)
        text = e->Attribute("Count");
    if (ParseIntegerText(text, n) != Parsed::Ok || n < 0) {
        Damaged(wxTRANSLATE("a count is out of range"));
        return false;
    }
    // The counted records follow as siblings, at least one element each.
    int32_t following = 0;
    for (CXmlElement* s = e->NextSiblingElement(); s && following < n; s = s->NextSiblingElement())
        ++following;
    if (following < n) {
        Damaged(wxTRANSLATE("a count is out of range"));
        return false;
    }
    Advance();
    count = n;
    return true;
}

void CMapArchive::WritePath(const GraphicsPath* path)
{
    const std::vector<PointF> points = path ? path->GetPoints() : std::vector<PointF>();
    const std::vector<Gdiplus::BYTE> types = path ? path->GetTypes() : std::vector<Gdiplus::BYTE>();
    const size_t count = std::min(points.size(), types.size());
    for (size_t i = 0; i < count; ++i) {
        if (!std::isfinite(points[i].X) || !std::isfinite(points[i].Y)) {
            SetError(wxString::Format(_("Cannot write \"%s\": a path point is not finite."), m_path));
            return;
        }
    }
    if (m_binary) {
        PutInt32(static_cast<int32_t>(count));
        const auto store = [&](char* to) {
            for (size_t i = 0; i < count; ++i) {
                char* p = to + i * kPathPointBytes;
                StoreLE(p, FloatBits(points[i].X), 4);
                StoreLE(p + 4, FloatBits(points[i].Y), 4);
                p[8] = static_cast<char>(types[i]);
            }
        };
        if (!m_stream) {
            // Into memory: the points go straight to their place.
            if (IsOk()) {
                const size_t at = m_out.size();
                m_out.resize(at + count * kPathPointBytes);
                store(m_out.data() + at);
            }
            return;
        }
        std::string bytes(count * kPathPointBytes, '\0');
        store(bytes.data());
        PutBytes(bytes.data(), bytes.size());
        return;
    }
    tinyxml2::XMLElement* e = AppendElement("Path");
    if (!e)
        return;
    std::string list;
    list.reserve(count * 24);
    NumberText text;
    for (size_t i = 0; i < count; ++i) {
        list += FormatReal(text, points[i].X);
        list += ' ';
        list += FormatReal(text, points[i].Y);
        list += ' ';
        list += FormatInteger(text, static_cast<int>(types[i]));
        list += ' ';
    }
    e->SetAttribute("c", FormatInteger(text, static_cast<int32_t>(count)));
    e->SetAttribute("p", list.c_str());
}

namespace {

// Decodes n stored path point records (x and y as little-endian floats,
// then the type byte) into points and types, each with room for n; false
// when a coordinate is not finite. One pass with no branch but the loop's.
bool DecodePathPoints(const char* bytes, size_t n, PointF* points, Gdiplus::BYTE* types)
{
    static_assert(sizeof(float) == 4 && std::numeric_limits<float>::is_iec559);
    static_assert(sizeof(PointF) == 8 && std::is_trivially_copyable_v<PointF>);
    size_t i = 0;
    bool finite = true;
#if defined(__SSE2__)
    if constexpr (std::endian::native == std::endian::little) {
        // Four records (36 bytes) at a time, their points as two pairs: the
        // 16 bytes from a pair's first record begin with its point, the 16
        // bytes from one byte later end with the second's, and no load
        // passes the pair. The four type bytes go out as one number: stores
        // are what the loop waits for. A coordinate whose exponent bits are
        // all ones is an infinity or not a number; the largest exponent
        // seen (as 16-bit halves, which the exponent mask leaves positive)
        // tells.
        const __m128i exponents = _mm_set1_epi32(0x7F800000);
        __m128i largest = _mm_setzero_si128();
        auto pairAt = [&](const char* record, PointF* out) {
            const __m128i first = _mm_loadu_si128(reinterpret_cast<const __m128i*>(record));
            const __m128i second = _mm_loadu_si128(reinterpret_cast<const __m128i*>(record + 1));
            const __m128i xy = _mm_castpd_si128(_mm_move_sd(_mm_castsi128_pd(second), _mm_castsi128_pd(first)));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out), xy);
            largest = _mm_max_epi16(largest, _mm_and_si128(xy, exponents));
        };
        auto typeAt = [&](const char* record, int k) {
            return static_cast<uint32_t>(static_cast<unsigned char>(record[k * kPathPointBytes + 8])) << (8 * k);
        };
        for (; i + 4 <= n; i += 4) {
            const char* record = bytes + i * kPathPointBytes;
            pairAt(record, points + i);
            pairAt(record + 2 * kPathPointBytes, points + i + 2);
            const uint32_t four = typeAt(record, 0) | typeAt(record, 1) | typeAt(record, 2) | typeAt(record, 3);
            std::memcpy(types + i, &four, sizeof four);
        }
        finite = _mm_movemask_epi8(_mm_cmpeq_epi32(largest, exponents)) == 0;
    }
#endif
    // An exponent of all ones is an infinity or not a number: adding one to
    // the exponent then carries into the sign bit. Both coordinates of a
    // point at once: x's sum stays below bit 32, so nothing carries into y.
    constexpr uint64_t kExponents = 0x7F8000007F800000ull, kExponentOnes = 0x0080000000800000ull;
    uint64_t carried = 0;
    for (; i < n; ++i) {
        const char* record = bytes + i * kPathPointBytes;
        const uint64_t xy = LoadLE(record, 8);
        carried |= (xy & kExponents) + kExponentOnes;
        points[i] = PointF(BitsFloat(static_cast<uint32_t>(xy)), BitsFloat(static_cast<uint32_t>(xy >> 32)));
        types[i] = static_cast<Gdiplus::BYTE>(record[8]);
    }
    return finite && (carried & 0x8000000080000000ull) == 0;
}

}  // namespace

int CMapArchive::ReadPath(GraphicsPath*& path)
{
    if (!CanRead())
        return -1;
    Gdiplus::PathPoints read;
    if (m_binary) {
        int32_t n;
        if (!GetInt32(n))
            return -1;
        if (n < 0 || static_cast<size_t>(n) > Remaining() / kPathPointBytes) {
            Damaged(wxTRANSLATE("a point count is out of range"));
            return -1;
        }
        const size_t count = static_cast<size_t>(n);
        const size_t size = count * kPathPointBytes;
        const char* bytes = nullptr;
        if (m_stream) {
            m_scratch.resize(size);
            if (!GetBytes(m_scratch.data(), size))
                return -1;
            bytes = m_scratch.data();
        } else {
            // Straight from the file's content.
            if (!Fill(size))
                return -1;
            bytes = m_in + m_inPos;
            m_inPos += size;
        }
        // Decoded straight into the block the path takes over.
        read = Gdiplus::PathPoints(count);
        if (!DecodePathPoints(bytes, count, read.Points(), read.Types())) {
            Damaged(wxTRANSLATE("a path point is not finite"));
            return -1;
        }
    } else {
        CXmlElement* e = Current();
        if (!e)
            return -1;
        int32_t n = 0;
        if (ParseIntegerText(e->Attribute("c"), n) != Parsed::Ok || n < 0) {
            Damaged(wxTRANSLATE("a point count is out of range"));
            return -1;
        }
        const std::string_view* list = e->Attribute("p");
        const char* p = list ? list->data() : "";
        const char* end = p + (list ? list->size() : 0);
        // Every point takes at least six characters ("0 0 0 ").
        std::vector<PointF> points;
        std::vector<Gdiplus::BYTE> types;
        points.reserve(std::min<size_t>(static_cast<size_t>(n), static_cast<size_t>(end - p) / 6 + 1));
        types.reserve(points.capacity());
        for (int32_t i = 0; i < n; ++i) {
            float x = 0, y = 0;
            int type = 0;
            if (ParseReal(p, end, x) != Parsed::Ok || ParseReal(p, end, y) != Parsed::Ok ||
                ParseInteger(p, end, type) != Parsed::Ok || type < 0 || type > 255) {
                Damaged(wxTRANSLATE("a path is malformed"));
                return -1;
            }
            points.emplace_back(x, y);
            types.push_back(static_cast<Gdiplus::BYTE>(type));
        }
        Advance();
        read = Gdiplus::PathPoints(points.data(), types.data(), points.size());
    }
    // Paths this program wrote are normalised already.
    if (!IsNormalisedPathTypes(read.Types(), read.Count())) {
        std::vector<PointF> points(read.Points(), read.Points() + read.Count());
        std::vector<Gdiplus::BYTE> types(read.Types(), read.Types() + read.Count());
        NormalisePathTypes(points, types);
        read = Gdiplus::PathPoints(points.data(), types.data(), points.size());
    }
    // The path takes the block over; the drawing library's own path is made
    // when the path is first used.
    Gdiplus::EnsureStartup();
    const int count = static_cast<int>(read.Count());
    path = new GraphicsPath(std::move(read), Gdiplus::FillModeAlternate, Gdiplus::GraphicsPath::WellFormedTypes{});
    return count;
}

void CMapArchive::WriteWidthList(const std::vector<int32_t>& widths, bool start)
{
    if (widths.size() > static_cast<size_t>(std::numeric_limits<int32_t>::max())) {
        SetError(wxString::Format(_("Cannot write \"%s\": a list is too long."), m_path));
        return;
    }
    const int32_t count = static_cast<int32_t>(widths.size());
    if (m_binary) {
        PutInt32(count);
        std::string bytes(widths.size() * 4, '\0');
        for (size_t i = 0; i < widths.size(); ++i)
            StoreLE(&bytes[i * 4], static_cast<uint32_t>(widths[i]), 4);
        PutBytes(bytes.data(), bytes.size());
        return;
    }
    tinyxml2::XMLElement* e = AppendElement(start ? "SW" : "EW");
    if (!e)
        return;
    std::string list;
    NumberText text;
    for (int32_t w : widths) {
        list += FormatInteger(text, w);
        list += ' ';
    }
    e->SetAttribute("c", FormatInteger(text, count));
    e->SetAttribute("w", list.c_str());
}

bool CMapArchive::ReadWidthList(std::vector<int32_t>& widths, bool /*start*/)
{
    if (!CanRead())
        return false;
    std::vector<int32_t> read;
    if (m_binary) {
        int32_t n;
        if (!GetInt32(n))
            return false;
        if (n < 0 || static_cast<size_t>(n) > Remaining() / 4) {
            Damaged(wxTRANSLATE("a list length is out of range"));
            return false;
        }
        if (n == 0)
            return true;
        std::string bytes(static_cast<size_t>(n) * 4, '\0');
        if (!GetBytes(bytes.data(), bytes.size()))
            return false;
        read.resize(static_cast<size_t>(n));
        for (size_t i = 0; i < read.size(); ++i)
            read[i] = static_cast<int32_t>(static_cast<uint32_t>(LoadLE(&bytes[i * 4], 4)));
    } else {
        CXmlElement* e = Current();
        if (!e)
            return false;
        int32_t n = 0;
        if (ParseIntegerText(e->Attribute("c"), n) != Parsed::Ok || n < 0) {
            Damaged(wxTRANSLATE("a list length is out of range"));
            return false;
        }
        if (n == 0) {
            Advance();
            return true;
        }
        const std::string_view* list = e->Attribute("w");
        const char* p = list ? list->data() : "";
        const char* end = p + (list ? list->size() : 0);
        // Every width takes at least two characters ("0 ").
        read.reserve(std::min<size_t>(static_cast<size_t>(n), static_cast<size_t>(end - p) / 2 + 1));
        for (int32_t i = 0; i < n; ++i) {
            int32_t w = 0;
            if (ParseInteger(p, end, w) != Parsed::Ok) {
                Damaged(wxTRANSLATE("a list is malformed"));
                return false;
            }
            read.push_back(w);
        }
        Advance();
    }
    widths.swap(read);
    return true;
}

bool CMapArchive::HasMoreToRead(const char* element) const
{
    if (!CanRead())
        return false;
    if (m_binary)
        return Remaining() > 0;
    const CXmlElement* e = Current();
    return e && e->Name() == element;
}

bool CMapArchive::PeekItemId(int32_t& id)
{
    if (!CanRead())
        return false;
    if (m_binary)
        return GetInt32(id);
    CXmlElement* e = Current();
    CXmlElement* first = e ? e->FirstChildElement() : nullptr;
    return first && ParseIntegerText(first->Text(), id) == Parsed::Ok;
}
