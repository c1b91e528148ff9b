#include "render/svg/SvgParser.h"

#include "render/HexDigit.h"

#include "render/svg/SvgColorNames.h"
#include "render/svg/SvgNumber.h"
#include "render/gdiplus/RegularFile.h"

#include <agg_rounded_rect.h>

#include <expat.h>

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <mutex>
#include <utility>
#include <vector>

namespace agg::svg {

namespace {

constexpr size_t kReadBufferSize = 8192;
// The largest piece handed to the XML parser at once.
constexpr size_t kMaxReadChunk = size_t(1) << 30;

// Rounded corners are flattened with about sqrt(radius * scale) points each;
// above this product the arc scale is lowered so that a huge radius cannot
// produce millions of points.
constexpr double kMaxArcRadiusScale = 1e6;

std::string_view StripPrefix(std::string_view name)
{
    if (name.substr(0, 4) == "svg:")
        name.remove_prefix(4);
    return name;
}

std::string_view TrimLeft(std::string_view s, std::string_view chars)
{
    size_t i = s.find_first_not_of(chars);
    return i == std::string_view::npos ? std::string_view() : s.substr(i);
}

std::string_view TrimRight(std::string_view s, std::string_view chars)
{
    size_t i = s.find_last_not_of(chars);
    return i == std::string_view::npos ? std::string_view() : s.substr(0, i + 1);
}

constexpr std::string_view kWhiteSpace = " \t\n\r\v\f";

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// One integer as "%d" reads it: white space, an optional sign, digits.
// Saturates instead of overflowing.
bool ScanInt(std::string_view s, size_t& pos, long long& value)
{
    while (pos < s.size() && IsSpace(s[pos]))
        ++pos;
    bool negative = false;
    if (pos < s.size() && (s[pos] == '+' || s[pos] == '-')) {
        negative = s[pos] == '-';
        ++pos;
    }
    if (pos >= s.size() || !IsDigit(s[pos]))
        return false;
    long long v = 0;
    while (pos < s.size() && IsDigit(s[pos])) {
        v = std::min<long long>(v * 10 + (s[pos] - '0'), std::numeric_limits<int>::max());
        ++pos;
    }
    value = negative ? -v : v;
    return true;
}

// The XML parser's memory. Its largest blocks (the input buffer, which
// holds the whole document, and the pool that holds a long attribute) are
// about as large as the file and live for one load. The C allocator maps
// blocks of tens of megabytes afresh on every load and unmaps them after,
// and the system hands the pages of a fresh mapping out one by one, each
// cleared: for a large file that costs more than the parse, and makes the
// load time grow faster than the file. Blocks of kLargeBlock bytes and more
// are therefore mapped here, and up to kSpareBlocks mappings of at most
// kKeptMapping bytes are kept, pages and all, for the next load. Smaller
// blocks come from the C allocator. Each block starts with its header.
struct BlockHeader {
    size_t size;    // bytes the caller asked for
    size_t mapped;  // bytes mapped, 0 for a block of the C allocator
};
static_assert(sizeof(BlockHeader) % alignof(std::max_align_t) == 0);

constexpr size_t kLargeBlock = size_t(1) << 20;
constexpr size_t kSpareBlocks = 2;
constexpr size_t kKeptMapping = size_t(64) << 20;

class SpareMappings {
public:
    // Never destroyed: parsers on other threads may still return blocks
    // while the process ends.
    static SpareMappings& Instance()
    {
        static SpareMappings* spares = new SpareMappings;
        return *spares;
    }

    // A mapping of at least `bytes` (a multiple of the page size): the
    // smallest kept one that is large enough, else a new one. Its size goes
    // to mapped; null when none could be made.
    void* Take(size_t bytes, size_t& mapped)
    {
        {
            const std::lock_guard<std::mutex> lock(m_mutex);
            Spare* best = nullptr;
            for (Spare& spare : m_spares)
                if (spare.at && spare.mapped >= bytes && (!best || spare.mapped < best->mapped))
                    best = &spare;
            if (best) {
                mapped = best->mapped;
                return std::exchange(best->at, nullptr);
            }
        }
        void* p = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (p == MAP_FAILED)
            return nullptr;
        mapped = bytes;
        return p;
    }

    // Keeps the mapping for a later Take in place of the smallest kept one
    // when it is larger, else unmaps it. (Its pages stay as they are: pages
    // given back lazily cost as much to take again as fresh ones.)
    void Give(void* at, size_t mapped)
    {
        Spare unused{at, mapped};
        if (mapped <= kKeptMapping) {
            const std::lock_guard<std::mutex> lock(m_mutex);
            Spare* smallest = &m_spares[0];
            for (Spare& spare : m_spares)
                if (!spare.at || (smallest->at && spare.mapped < smallest->mapped))
                    smallest = &spare;
            if (!smallest->at || smallest->mapped < mapped)
                std::swap(unused, *smallest);
        }
        if (unused.at)
            munmap(unused.at, unused.mapped);
    }

private:
    struct Spare {
        void* at = nullptr;
        size_t mapped = 0;
    };
    std::mutex m_mutex;
    std::array<Spare, kSpareBlocks> m_spares{};
};

BlockHeader* HeaderOf(void* block)
{
    return static_cast<BlockHeader*>(block) - 1;
}

void* AllocateBlock(size_t size)
{
    if (size > std::numeric_limits<size_t>::max() / 2)
        return nullptr;
    BlockHeader* header = nullptr;
    if (size >= kLargeBlock) {
        const size_t page = size_t(sysconf(_SC_PAGESIZE));
        size_t mapped = 0;
        header = static_cast<BlockHeader*>(
            SpareMappings::Instance().Take((size + sizeof(BlockHeader) + page - 1) / page * page, mapped));
        if (!header)
            return nullptr;
        header->mapped = mapped;
    } else {
        header = static_cast<BlockHeader*>(std::malloc(size + sizeof(BlockHeader)));
        if (!header)
            return nullptr;
        header->mapped = 0;
    }
    header->size = size;
    return header + 1;
}

void FreeBlock(void* block)
{
    if (!block)
        return;
    BlockHeader* header = HeaderOf(block);
    if (header->mapped)
        SpareMappings::Instance().Give(header, header->mapped);
    else
        std::free(header);
}

void* ReallocateBlock(void* block, size_t size)
{
    if (!block)
        return AllocateBlock(size);
    BlockHeader* header = HeaderOf(block);
    // A block that still has room grows in place.
    if (header->mapped && size + sizeof(BlockHeader) <= header->mapped) {
        header->size = size;
        return block;
    }
    void* moved = AllocateBlock(size);
    if (!moved)
        return nullptr;
    std::memcpy(moved, block, std::min(size, header->size));
    FreeBlock(block);
    return moved;
}

const XML_Memory_Handling_Suite kParserMemory = {&AllocateBlock, &ReallocateBlock, &FreeBlock};

}  // namespace

document_parser::document_parser(path_renderer& path) : m_path(path) {}

document_parser::~document_parser() = default;

// ---------------------------------------------------------------------------
// Reading

template <class Reader>
void document_parser::Run(Reader read, size_t expectedSize)
{
    XML_Parser parser = XML_ParserCreate_MM(nullptr, &kParserMemory, nullptr);
    if (!parser)
        return;
    XML_SetUserData(parser, this);
    XML_SetElementHandler(parser, &document_parser::OnStartElement, &document_parser::OnEndElement);
    // The parser scans an unfinished token again on every call, so feeding a
    // long attribute (a path of megabytes) in small pieces costs time
    // quadratic in its length. The first piece is the whole document as far
    // as its size is known; should there be more (a file that grew since),
    // each further piece is twice as large as the one before.
    size_t chunk = std::clamp(expectedSize + 1, kReadBufferSize, kMaxReadChunk);
    for (;;) {
        void* buffer = XML_GetBuffer(parser, static_cast<int>(chunk));
        if (!buffer) {
            if (chunk <= kReadBufferSize)
                break;
            chunk = kReadBufferSize;  // no memory for that much: small pieces
            continue;
        }
        const size_t n = read(static_cast<char*>(buffer), chunk);
        const bool last = n < chunk;
        // After an error expat calls no more handlers: what was built stays.
        if (XML_ParseBuffer(parser, static_cast<int>(n), last ? 1 : 0) == XML_STATUS_ERROR)
            break;
        if (last)
            break;
        chunk = std::min(chunk * 2, kMaxReadChunk);
    }
    XML_ParserFree(parser);
}

bool document_parser::Parse(const char* fileName)
{
    if (!fileName)
        return false;
    // Only a regular file: a named pipe or a device would block the read or
    // never end.
    off_t size = 0;
    FILE* file = OpenRegularFileStream(fileName, &size);
    if (!file)
        return false;
    Run([file](char* to, size_t room) { return std::fread(to, 1, room, file); }, size > 0 ? size_t(size) : 0);
    std::fclose(file);
    return true;
}

void document_parser::ParseBuffer(const char* data, size_t size)
{
    if (!data)
        size = 0;
    size_t at = 0;
    Run(
        [&](char* to, size_t room) {
            const size_t n = std::min(room, size - at);
            if (n)
                std::copy(data + at, data + at + n, to);
            at += n;
            return n;
        },
        size);
}

void document_parser::GetViewBox(double& minX, double& minY, double& width, double& height) const
{
    minX = m_viewBox[0];
    minY = m_viewBox[1];
    width = m_viewBox[2];
    height = m_viewBox[3];
}

namespace {

int RoundUp(double v)
{
    // Sizes far beyond any picture are held within int range.
    return static_cast<int>(std::ceil(std::clamp(v, -1e9, 1e9)));
}

}  // namespace

int document_parser::GetDocumentWidth() const
{
    return RoundUp(m_width);
}

int document_parser::GetDocumentHeight() const
{
    return RoundUp(m_height);
}

// ---------------------------------------------------------------------------
// Elements

void document_parser::OnStartElement(void* self, const char* name, const char** attributes)
{
    static_cast<document_parser*>(self)->StartElement(StripPrefix(name), attributes);
}

void document_parser::OnEndElement(void* self, const char* name)
{
    static_cast<document_parser*>(self)->EndElement(StripPrefix(name));
}

void document_parser::StartElement(std::string_view name, const char** attributes)
{
    if (name == "svg") {
        std::fill(std::begin(m_viewBox), std::end(m_viewBox), 0.0);
        for (const char** a = attributes; a[0]; a += 2) {
            const std::string_view n = a[0];
            if (n == "width")
                m_width = ReadLength(a[1]) + 2;
            else if (n == "height")
                m_height = ReadLength(a[1]) + 2;
            else if (n == "viewBox")
                ReadViewBox(a[1]);
        }
    } else if (name == "defs") {
        m_insideDefs = true;
    } else if (name == "g") {
        m_path.PushAttributes();
        for (const char** a = attributes; a[0]; a += 2)
            ApplyPresentationAttribute(a[0], a[1]);
    } else if (name == "path") {
        m_path.BeginPath();
        if (!m_insideDefs) {
            for (const char** a = attributes; a[0]; a += 2) {
                if (std::string_view(a[0]) == "d") {
                    m_tokenizer.SetPathString(a[1]);
                    m_path.ParsePathData(m_tokenizer);
                } else {
                    ApplyPresentationAttribute(a[0], a[1]);
                }
            }
        }
        m_path.EndPath();
    } else if (name == "circle" || name == "ellipse" || name == "rect" || name == "line" || name == "polyline" ||
               name == "polygon") {
        if (!m_insideDefs)
            ReadShape(name, attributes);
    } else if (name == "linearGradient" || name == "radialGradient") {
        if (!m_insideDefs)
            ReadGradient(name == "radialGradient", attributes);
    } else if (name == "stop") {
        if (!m_insideDefs)
            ReadStop(attributes);
    }
}

void document_parser::EndElement(std::string_view name)
{
    if (name == "defs")
        m_insideDefs = false;
    else if (name == "g")
        m_path.PopAttributes();
    else if (name == "linearGradient" || name == "radialGradient")
        m_path.EndGradient();
}

void document_parser::ReadViewBox(std::string_view value)
{
    m_tokenizer.SetPathString(value);
    for (double& v : m_viewBox)
        v = m_tokenizer.NextNumber(0);
}

void document_parser::ReadShape(std::string_view name, const char** attributes)
{
    double cx = 0, cy = 0, r = 0, rx = 0, ry = 0, x = 0, y = 0, width = 0, height = 0;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    std::string_view points;
    const bool circle = name == "circle", ellipse = name == "ellipse", rect = name == "rect";
    const bool line = name == "line", polygon = name == "polygon", poly = polygon || name == "polyline";

    // The geometry attributes of each shape and where their numbers go.
    struct geometry_attribute {
        std::string_view name;
        double* value;
    };
    std::vector<geometry_attribute> geometry;
    if (circle)
        geometry = {{"cx", &cx}, {"cy", &cy}, {"r", &r}};
    else if (ellipse)
        geometry = {{"cx", &cx}, {"cy", &cy}, {"rx", &rx}, {"ry", &ry}};
    else if (rect)
        geometry = {{"x", &x}, {"y", &y}, {"width", &width}, {"height", &height}, {"rx", &rx}, {"ry", &ry}};
    else if (line)
        geometry = {{"x1", &x1}, {"y1", &y1}, {"x2", &x2}, {"y2", &y2}};

    m_path.BeginPath();
    for (const char** a = attributes; a[0]; a += 2) {
        if (ApplyPresentationAttribute(a[0], a[1]))
            continue;
        const std::string_view n = a[0];
        if (poly && n == "points") {
            points = a[1];
            continue;
        }
        for (const auto& g : geometry)
            if (g.name == n)
                *g.value = ReadNumber(a[1]);
    }

    auto ellipseOutline = [this](double cx, double cy, double rx, double ry) {
        const double kx = 0.56 * rx, ky = 0.56 * ry;
        m_path.MoveTo(cx, cy - ry);
        m_path.CubicTo(cx + kx, cy - ry, cx + rx, cy - ky, cx + rx, cy);
        m_path.CubicTo(cx + rx, cy + ky, cx + kx, cy + ry, cx, cy + ry);
        m_path.CubicTo(cx - kx, cy + ry, cx - rx, cy + ky, cx - rx, cy);
        m_path.CubicTo(cx - rx, cy - ky, cx - kx, cy - ry, cx, cy - ry);
        m_path.CloseSubpath();
    };

    if (circle) {
        if (r != 0)
            ellipseOutline(cx, cy, r, r);
    } else if (ellipse) {
        if (rx != 0 && ry != 0)
            ellipseOutline(cx, cy, rx, ry);
    } else if (rect) {
        if (width != 0 && height != 0) {
            if (rx > 0 || ry > 0) {
                rounded_rect shape(x, y, x + width, y + height, 0);
                shape.radius(rx, ry);
                shape.normalize_radius();
                // The radii after normalisation (they shrink to fit the box).
                double k = 1.0;
                if (rx != 0)
                    k = std::min(k, std::fabs(width) / (2 * rx));
                if (ry != 0)
                    k = std::min(k, std::fabs(height) / (2 * ry));
                const double radius = std::max(std::fabs(rx * k), std::fabs(ry * k));
                shape.approximation_scale(radius > kMaxArcRadiusScale ? kMaxArcRadiusScale / radius : 1.0);
                shape.rewind(0);
                double vx, vy;
                unsigned cmd;
                while (!is_stop(cmd = shape.vertex(&vx, &vy)))
                    m_path.Storage().vertices().add_vertex(vx, vy, cmd);
            } else {
                m_path.MoveTo(x, y);
                m_path.LineTo(x + width, y);
                m_path.LineTo(x + width, y + height);
                m_path.LineTo(x, y + height);
                m_path.CloseSubpath();
            }
        }
    } else if (line) {
        m_path.MoveTo(x1, y1);
        m_path.LineTo(x2, y2);
    } else if (poly) {
        m_tokenizer.SetPathString(points);
        m_tokenizer.Next();
        double px = m_tokenizer.LastNumber();
        double py = m_tokenizer.NextNumber(0);
        m_path.MoveTo(px, py);
        while (m_tokenizer.Next()) {
            px = m_tokenizer.LastNumber();
            py = m_tokenizer.NextNumber(0);
            m_path.LineTo(px, py);
        }
        if (polygon)
            m_path.CloseSubpath();
    }
    m_path.EndPath();
}

void document_parser::ReadGradient(bool radial, const char** attributes)
{
    m_path.StartGradient(radial);
    gradient* g = m_path.CurrentGradient();
    for (const char** a = attributes; a[0]; a += 2) {
        const std::string_view n = a[0];
        if (n == "id")
            g->SetId(a[1]);
        else if (n == "gradientTransform")
            g->ApplyTransform(ReadTransform(a[1]));
        else
            g->SetAttribute(n, a[1]);
    }
}

void document_parser::ReadStop(const char** attributes)
{
    double offset = 0;
    rgba8 color(0, 0, 0, 255);
    for (const char** a = attributes; a[0]; a += 2) {
        const std::string_view n = a[0];
        if (n == "offset") {
            offset = ReadNumber(a[1]);
        } else if (n == "stop-color") {
            ReadColor(a[1], color);
        } else if (n == "stop-opacity") {
            color.a = AlphaFromOpacity(ReadNumber(a[1]));
        } else if (n == "style") {
            ApplyStyle(a[1]);
            color = m_stopColor;
        }
    }
    if (gradient* g = m_path.CurrentGradient())
        g->AddColorStop(offset, color);
}

// ---------------------------------------------------------------------------
// Presentation attributes

bool document_parser::ApplyPresentationAttribute(std::string_view name, std::string_view value, bool insideStyle)
{
    rgba8 color;
    if (name == "style") {
        // A style declaration named "style" is not a presentation attribute:
        // nesting styles would only let a hostile file recurse without end.
        if (insideStyle)
            return false;
        ApplyStyle(value);
    } else if (name == "opacity") {
        m_path.MultiplyOpacity(ReadNumber(value));
    } else if (name == "fill") {
        ApplyPaint(value, false);
    } else if (name == "fill-opacity") {
        m_path.SetFillOpacity(ReadNumber(value));
    } else if (name == "fill-rule") {
        m_path.SetEvenOdd(value == "evenodd");
    } else if (name == "stroke") {
        ApplyPaint(value, true);
    } else if (name == "stroke-width") {
        m_path.SetStrokeWidth(ReadNumber(value));
    } else if (name == "stroke-linecap") {
        if (value == "butt")
            m_path.SetLineCap(0);
        else if (value == "square")
            m_path.SetLineCap(1);
        else if (value == "round")
            m_path.SetLineCap(2);
    } else if (name == "stroke-linejoin") {
        if (value == "miter")
            m_path.SetLineJoin(0);
        else if (value == "round")
            m_path.SetLineJoin(2);
        else if (value == "bevel")
            m_path.SetLineJoin(3);
    } else if (name == "stroke-miterlimit") {
        m_path.SetMiterLimit(ReadNumber(value));
    } else if (name == "stroke-opacity") {
        m_path.SetStrokeOpacity(ReadNumber(value));
    } else if (name == "transform") {
        if (m_path.CurrentAttributes())
            m_path.GetTransform().premultiply(ReadTransform(value));
    } else if (name == "stop-color") {
        if (ReadColor(value, color)) {
            color.a = 255;
            m_stopColor = color;
        }
    } else if (name == "stop-opacity") {
        m_stopColor.a = AlphaFromOpacity(ReadNumber(value));
    } else {
        return false;
    }
    return true;
}

void document_parser::ApplyPaint(std::string_view value, bool stroke)
{
    rgba8 color;
    std::string id;
    if (value == "none") {
        stroke ? m_path.SetStrokeNone() : m_path.SetFillNone();
    } else if (value.substr(0, 3) == "url") {
        // A reference leaves the paint on or off as it was.
        if (ReadReference(value, id))
            stroke ? m_path.SetStrokeGradient(id) : m_path.SetFillGradient(id);
    } else if (ReadColor(value, color)) {
        stroke ? m_path.SetStrokeColor(color) : m_path.SetFillColor(color);
    }
}

void document_parser::ApplyStyle(std::string_view text)
{
    while (!text.empty()) {
        const size_t semicolon = text.find(';');
        std::string_view piece = text.substr(0, semicolon);
        text = semicolon == std::string_view::npos ? std::string_view() : text.substr(semicolon + 1);

        piece = TrimRight(TrimLeft(piece, kWhiteSpace), kWhiteSpace);
        const size_t colon = piece.find(':');
        if (colon == std::string_view::npos)
            continue;
        const std::string_view name = TrimRight(piece.substr(0, colon), " \t\n\r\v\f:");
        const std::string_view value = TrimLeft(piece.substr(colon + 1), " \t\n\r\v\f:");
        ApplyPresentationAttribute(name, value, true);
    }
}

// ---------------------------------------------------------------------------
// Value readers

double document_parser::ReadNumber(std::string_view value)
{
    double v = ReadLeadingDouble(value);
    if (!value.empty() && value.back() == '%')
        v /= 100;
    return v;
}

double document_parser::ReadLength(std::string_view value)
{
    double v = ReadNumber(value);
    if (value.size() >= 2) {
        const std::string_view unit = value.substr(value.size() - 2);
        if (unit == "pt")
            v *= 1.25;
        else if (unit == "pc")
            v *= 15;
        else if (unit == "mm")
            v *= 3.5433070866141736;
        else if (unit == "cm")
            v *= 35.43307086614173;
        else if (unit == "in")
            v *= 90;
    }
    return std::isfinite(v) ? v : 0.0;
}

bool document_parser::ReadColor(std::string_view value, rgba8& color)
{
    value = TrimLeft(value, " ");
    if (!value.empty() && value[0] == '#') {
        std::string_view hex = value.substr(1);
        std::string doubled;
        if (hex.size() == 3) {
            for (char c : hex)
                doubled.append(2, c);
            hex = doubled;
        }
        // As many hexadecimal digits as follow; too many saturate.
        unsigned long long v = 0;
        for (char c : hex) {
            const int d = HexDigitValue(c);
            if (d < 0)
                break;
            if (v > (std::numeric_limits<unsigned long long>::max() >> 4)) {
                v = std::numeric_limits<unsigned long long>::max();
                break;
            }
            v = v * 16 + static_cast<unsigned>(d);
        }
        color = rgba8((v >> 16) & 0xFF, (v >> 8) & 0xFF, v & 0xFF, 255);
        return true;
    }
    if (value.substr(0, 4) == "rgb(") {
        size_t pos = 4;
        long long c[3];
        for (int i = 0; i < 3; ++i) {
            if (!ScanInt(value, pos, c[i]))
                return false;
            if (i < 2) {
                if (pos >= value.size() || value[pos] != ',')
                    return false;
                ++pos;
            }
        }
        color = rgba8(static_cast<unsigned>(c[0]) & 0xFF, static_cast<unsigned>(c[1]) & 0xFF,
                      static_cast<unsigned>(c[2]) & 0xFF, 255);
        return true;
    }
    return FindNamedColor(value, color);
}

bool document_parser::ReadReference(std::string_view value, std::string& id)
{
    const size_t hash = value.find('#');
    if (hash == std::string_view::npos)
        return false;
    const size_t close = value.find(')', hash + 1);
    if (close == std::string_view::npos || close == hash + 1)
        return false;
    id.assign(value.substr(hash + 1, close - hash - 1));
    return true;
}

trans_affine document_parser::ReadTransform(std::string_view value)
{
    static constexpr std::string_view kNames[] = {"matrix", "translate", "rotate", "scale", "skewX", "skewY"};
    static constexpr int kMaxArgs[] = {6, 2, 3, 2, 1, 1};
    static constexpr std::string_view kNumberChars = "0123456789+-.eE";

    trans_affine result;
    size_t pos = 0;
    while (pos < value.size()) {
        const char c = value[pos];
        if (c < 'a' || c > 'z') {
            ++pos;
            continue;
        }
        int function = -1;
        for (int i = 0; i < 6; ++i) {
            if (value.substr(pos, kNames[i].size()) == kNames[i]) {
                function = i;
                break;
            }
        }
        if (function < 0) {
            ++pos;
            continue;
        }
        pos += kNames[function].size();

        // Arguments: the numbers between the next "(" and the following ")".
        double args[6] = {0, 0, 0, 0, 0, 0};
        int count = 0;
        const size_t open = value.find('(', pos);
        size_t close = value.size();
        if (open != std::string_view::npos) {
            close = std::min(value.find(')', open), value.size());
            size_t p = open + 1;
            while (p < close) {
                if (kNumberChars.find(value[p]) == std::string_view::npos) {
                    ++p;
                    continue;
                }
                double v = 0;
                ReadDouble(value.data() + p, value.data() + close, v);
                if (count < 6)
                    args[count] = v;
                if (count < 7)
                    ++count;
                while (p < close && kNumberChars.find(value[p]) != std::string_view::npos)
                    ++p;
            }
        }
        pos = close;

        if (count > kMaxArgs[function])
            continue;  // more arguments than the function takes: ignored
        trans_affine m;
        bool valid = true;
        const double toRad = pi / 180.0;
        switch (function) {
        case 0:  // matrix
            valid = count == 6;
            m = trans_affine(args[0], args[1], args[2], args[3], args[4], args[5]);
            break;
        case 1:  // translate
            valid = count >= 1;
            m = trans_affine_translation(args[0], count == 2 ? args[1] : 0);
            break;
        case 2:  // rotate
            if (count == 1) {
                m = trans_affine_rotation(args[0] * toRad);
            } else if (count == 3) {
                m = trans_affine_translation(-args[1], -args[2]);
                m *= trans_affine_rotation(args[0] * toRad);
                m *= trans_affine_translation(args[1], args[2]);
            } else {
                valid = false;
            }
            break;
        case 3:  // scale
            valid = count >= 1;
            m = trans_affine_scaling(args[0], count == 2 ? args[1] : args[0]);
            break;
        case 4:  // skewX
            valid = count == 1;
            m = trans_affine(1, 0, std::tan(args[0] * toRad), 1, 0, 0);
            break;
        default:  // skewY
            valid = count == 1;
            m = trans_affine(1, std::tan(args[0] * toRad), 0, 1, 0, 0);
            break;
        }
        if (valid)
            result.premultiply(m);
    }
    return result;
}

}  // namespace agg::svg
