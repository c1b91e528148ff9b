#include "render/svg/SVGImportReader.h"

#include "render/svg/SvgNumber.h"
#include "render/svg/SvgPathTokenizer.h"

#include "render/gdiplus/RegularFile.h"

#include <expat.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <new>

using Gdiplus::GraphicsPath;
using Gdiplus::PointF;

namespace {

// The file goes to expat in blocks, each as large as all the blocks before
// it, between these sizes: expat reads a token that a block leaves
// unfinished again from its start with the next block, so blocks that grow
// with the text keep that work in proportion to the file (one path of
// megabytes is one token).
constexpr size_t kFirstBlock = size_t(64) << 10;
constexpr size_t kLargestBlock = size_t(64) << 20;
// How many path commands are converted between two looks at a cancel.
constexpr int kCommandsBetweenChecks = 4096;
// Styles may name "style" again; deeper nesting than this is not followed.
constexpr int kMaxStyleDepth = 4;

std::string_view Trim(std::string_view text)
{
    while (!text.empty() && agg::svg::IsSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && (agg::svg::IsSpace(text.back()) || text.back() == ';'))
        text.remove_suffix(1);
    return text;
}

// A length of the svg element: a number, a trailing "%" taking it as a
// share, any other unit ignored; raised to a whole number.
int ParseLength(std::string_view text)
{
    double value = agg::svg::ReadLeadingDouble(text);
    const std::string_view trimmed = Trim(text);
    if (!trimmed.empty() && trimmed.back() == '%')
        value /= 100.0;
    value = std::ceil(value);
    if (!std::isfinite(value) || std::fabs(value) > 1.0e9)
        return 0;
    return int(value);
}

bool IsTransformNumberChar(char c)
{
    return (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.' || c == 'e' || c == 'E';
}

// The numbers between the "(" at or after from and the next ")": each run of
// number characters gives one number (read from its start). Returns where
// reading ended (after the ")", or the end of the text).
size_t ParseTransformArgs(std::string_view text, size_t from, std::vector<double>& numbers)
{
    size_t i = text.find('(', from);
    if (i == std::string_view::npos)
        return text.size();
    ++i;
    while (i < text.size() && text[i] != ')') {
        if (!IsTransformNumberChar(text[i])) {
            ++i;
            continue;
        }
        size_t runEnd = i;
        while (runEnd < text.size() && IsTransformNumberChar(text[runEnd]))
            ++runEnd;
        double value = 0;
        if (agg::svg::ReadDouble(text.data() + i, text.data() + runEnd, value) != text.data() + i)
            numbers.push_back(value);
        i = runEnd;
    }
    return i < text.size() ? i + 1 : i;
}

// The transform of one path element: translate and scale, each replacing
// its half; the other transform functions have no effect.
struct PathTransform {
    double tx = 0, ty = 0, sx = 1, sy = 1;

    void Parse(std::string_view text)
    {
        size_t i = 0;
        while (i < text.size()) {
            const char c = text[i];
            if (c < 'a' || c > 'z') {
                ++i;
                continue;
            }
            const std::string_view rest = text.substr(i);
            const bool translate = rest.starts_with("translate");
            if (!translate && !rest.starts_with("scale")) {
                ++i;
                continue;
            }
            std::vector<double> numbers;
            i = ParseTransformArgs(text, i, numbers);
            if (numbers.empty())
                continue;
            if (translate) {
                tx = numbers[0];
                ty = numbers.size() > 1 ? numbers[1] : 0.0;
            } else {
                sx = numbers[0];
                sy = numbers.size() > 1 ? numbers[1] : numbers[0];
            }
        }
    }
};

// The on-curve points of the subpath being read, not yet in the node path.
void FlushNodePoints(std::vector<PointF>& pending, GraphicsPath& nodes)
{
    if (pending.size() < 2)
        return;
    if (pending.front().X == pending.back().X && pending.front().Y == pending.back().Y)
        pending.pop_back();
    nodes.AddLines(pending.data(), int(pending.size()));
    pending.clear();
}

}  // namespace

bool CSVGImportReader::ConvertPathData(std::string_view data, double tx, double ty, double sx, double sy,
                                       GraphicsPath& drawn, GraphicsPath& nodes, bool& closed,
                                       const CImportProgress* progress)
{
    struct P {
        double x = 0, y = 0;
    };
    P cur, start, prevCtrl;
    char prevCmd = 0;
    bool ok = true;
    std::vector<PointF> pending;
    const auto toF = [&ok](const P& p) {
        if (!IsImportableCoordinate(p.x) || !IsImportableCoordinate(p.y))
            ok = false;
        return PointF(Gdiplus::REAL(p.x), Gdiplus::REAL(p.y));
    };
    agg::svg::path_data_tokenizer tok;
    tok.SetPathString(data);
    int sinceCheck = 0;
    while (ok && tok.Next()) {
        if (progress && ++sinceCheck == kCommandsBetweenChecks) {
            sinceCheck = 0;
            if (progress->IsCancelled())
                return false;
        }
        const char cmd = tok.LastCommand();
        const bool relative = cmd >= 'a' && cmd <= 'z';
        // A coordinate pair of the command: the first number is the one the
        // tokenizer stands on, each further one comes from NextNumber.
        bool first = true;
        const auto number = [&]() {
            if (first) {
                first = false;
                return tok.LastNumber();
            }
            return tok.NextNumber(cmd);
        };
        const P base = cur;
        const auto pair = [&]() {
            const double x = number();
            const double y = number();
            return relative ? P{sx * x + base.x, sy * y + base.y} : P{sx * x + tx, sy * y + ty};
        };
        const auto lineTo = [&](const P& to) {
            const PointF seg[2] = {toF(cur), toF(to)};
            drawn.AddLines(seg, 2);
            cur = to;
            pending.push_back(seg[1]);
        };
        const auto cubicTo = [&](const P& c1, const P& c2, const P& to) {
            const PointF seg[4] = {toF(cur), toF(c1), toF(c2), toF(to)};
            drawn.AddBeziers(seg, 4);
            cur = to;
            pending.push_back(seg[3]);
        };
        const auto quadTo = [&](const P& q, const P& to) {
            constexpr double kThird = 0.3333333333333333, kTwoThirds = 0.6666666666666666;
            const P c1{cur.x * kThird + q.x * kTwoThirds, cur.y * kThird + q.y * kTwoThirds};
            const P c2{to.x * kThird + q.x * kTwoThirds, to.y * kThird + q.y * kTwoThirds};
            prevCtrl = q;
            cubicTo(c1, c2, to);
        };
        switch (cmd) {
            case 'M':
            case 'm': {
                const P to = pair();
                if (prevCmd == cmd) {
                    const PointF seg[2] = {toF(cur), toF(to)};
                    drawn.AddLine(seg[0], seg[1]);
                } else {
                    start = to;
                }
                cur = to;
                pending.push_back(toF(to));
                break;
            }
            case 'L':
            case 'l':
                lineTo(pair());
                break;
            case 'H':
            case 'h': {
                const double x = number();
                lineTo(relative ? P{sx * x + cur.x, cur.y} : P{sx * x + tx, cur.y});
                break;
            }
            case 'V':
            case 'v': {
                const double y = number();
                lineTo(relative ? P{cur.x, sy * y + cur.y} : P{cur.x, sy * y + ty});
                break;
            }
            case 'C':
            case 'c': {
                const P c1 = pair();
                const P c2 = pair();
                const P to = pair();
                prevCtrl = c2;
                cubicTo(c1, c2, to);
                break;
            }
            case 'S':
            case 's': {
                const bool smooth = prevCmd == 'C' || prevCmd == 'c' || prevCmd == 'S' || prevCmd == 's';
                const P c1 = smooth ? P{2 * cur.x - prevCtrl.x, 2 * cur.y - prevCtrl.y} : cur;
                const P c2 = pair();
                const P to = pair();
                prevCtrl = c2;
                cubicTo(c1, c2, to);
                break;
            }
            case 'Q':
            case 'q': {
                const P q = pair();
                const P to = pair();
                quadTo(q, to);
                break;
            }
            case 'T':
            case 't': {
                const bool smooth = prevCmd == 'Q' || prevCmd == 'q' || prevCmd == 'T' || prevCmd == 't';
                const P q = smooth ? P{2 * cur.x - prevCtrl.x, 2 * cur.y - prevCtrl.y} : cur;
                quadTo(q, pair());
                break;
            }
            case 'Z':
            case 'z':
                drawn.CloseFigure();
                closed = true;
                nodes.StartFigure();
                FlushNodePoints(pending, nodes);
                cur = start;
                break;
            default:
                // Arcs and anything else: their numbers pass one by one.
                break;
        }
        prevCmd = cmd;
    }
    FlushNodePoints(pending, nodes);
    return ok;
}

struct CSVGImportReader::Parser {
    CSVGImportReader& reader;
    CImportProgress* progress = nullptr;
    XML_Parser xml = nullptr;
    bool cancelled = false;
    bool outOfMemory = false;

    static void OnStart(void* user, const XML_Char* name, const XML_Char** attributes)
    {
        auto* parser = static_cast<Parser*>(user);
        // Nothing may be thrown through expat's frames.
        try {
            parser->Start(name, attributes);
        } catch (const std::bad_alloc&) {
            parser->outOfMemory = true;
        }
        if (parser->outOfMemory || (parser->progress && parser->progress->IsCancelled())) {
            parser->cancelled = !parser->outOfMemory;
            XML_StopParser(parser->xml, XML_FALSE);
        }
    }
    static void OnEnd(void*, const XML_Char*) {}

    void Start(std::string_view name, const XML_Char** attributes)
    {
        if (name.starts_with("svg:"))
            name.remove_prefix(4);
        if (name == "svg") {
            for (const XML_Char** a = attributes; a && a[0]; a += 2) {
                const std::string_view key = a[0];
                if (key == "width")
                    reader.m_width = ParseLength(a[1]);
                else if (key == "height")
                    reader.m_height = ParseLength(a[1]);
            }
        } else if (name == "path") {
            ReadPath(attributes);
        }
    }

    // One path element: every attribute (and style declaration) read first,
    // then its data converted under its own transform.
    void ReadPath(const XML_Char** attributes)
    {
        CSVGPathInfo info;
        PathTransform transform;
        const char* data = nullptr;
        for (const XML_Char** a = attributes; a && a[0]; a += 2) {
            if (std::strcmp(a[0], "d") == 0)
                data = a[1];
            else
                Attribute(a[0], a[1], info, transform, 0);
        }
        auto drawn = std::make_unique<GraphicsPath>(Gdiplus::FillModeAlternate);
        auto nodes = std::make_unique<GraphicsPath>(Gdiplus::FillModeAlternate);
        if (data && !ConvertPathData(data, transform.tx, transform.ty, transform.sx, transform.sy, *drawn, *nodes,
                                     info.Closed, progress)) {
            if (progress && progress->IsCancelled())
                return;
            reader.m_outOfRange = true;
        }
        if (drawn->GetLastStatus() == Gdiplus::OutOfMemory || nodes->GetLastStatus() == Gdiplus::OutOfMemory) {
            outOfMemory = true;
            return;
        }
        reader.m_infos.push_back(std::move(info));
        reader.m_paths.push_back(drawn.release());
        reader.m_nodePaths.push_back(nodes.release());
    }

    void Attribute(std::string_view key, std::string_view value, CSVGPathInfo& info, PathTransform& transform,
                   int depth)
    {
        if (key == "style")
            Style(value, info, transform, depth + 1);
        else if (key == "transform")
            transform.Parse(value);
        else if (key == "id")
            info.Name = wxString::FromUTF8(value.data(), value.size());
    }

    void Style(std::string_view text, CSVGPathInfo& info, PathTransform& transform, int depth)
    {
        if (depth > kMaxStyleDepth)
            return;
        while (!text.empty()) {
            const size_t end = text.find(';');
            const std::string_view declaration = Trim(text.substr(0, end));
            text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
            const size_t colon = declaration.find(':');
            if (colon == std::string_view::npos)
                continue;
            const std::string_view key = Trim(declaration.substr(0, colon));
            std::string_view value = declaration.substr(colon + 1);
            while (!value.empty() && (value.front() == ':' || agg::svg::IsSpace(value.front())))
                value.remove_prefix(1);
            // The declaration's own copy: the value may be read as a style
            // again.
            const std::string keyCopy(key), valueCopy(value);
            Attribute(keyCopy, valueCopy, info, transform, depth);
        }
    }

    // Feeds what read gives to expat, in growing blocks, telling progress
    // how much of total was read; false when the document is not
    // well-formed (or its reading stopped).
    bool Run(const std::function<size_t(char*, size_t)>& read, uint64_t total)
    {
        xml = XML_ParserCreate(nullptr);
        if (!xml) {
            outOfMemory = true;
            return false;
        }
        XML_SetUserData(xml, this);
        XML_SetElementHandler(xml, &Parser::OnStart, &Parser::OnEnd);
        bool wellFormed = true;
        size_t block = kFirstBlock;
        uint64_t done = 0;
        for (;;) {
            if (progress && progress->IsCancelled()) {
                cancelled = true;
                wellFormed = false;
                break;
            }
            void* buffer = XML_GetBuffer(xml, int(block));
            if (!buffer) {
                outOfMemory = true;
                wellFormed = false;
                break;
            }
            const size_t n = read(static_cast<char*>(buffer), block);
            const bool last = n < block;
            done += n;
            if (XML_ParseBuffer(xml, int(n), last ? 1 : 0) != XML_STATUS_OK) {
                if (XML_GetErrorCode(xml) == XML_ERROR_NO_MEMORY)
                    outOfMemory = true;
                wellFormed = false;
                break;
            }
            if (progress && total > 0)
                progress->SetDone(std::min(1.0, double(done) / double(total)));
            if (last)
                break;
            block = size_t(std::clamp<uint64_t>(done, kFirstBlock, kLargestBlock));
        }
        XML_ParserFree(xml);
        xml = nullptr;
        return wellFormed;
    }
};

CSVGImportReader::CSVGImportReader(const std::string& utf8Path, CImportProgress* progress)
{
    off_t size = 0;
    FILE* file = OpenRegularFileStream(utf8Path, &size);
    if (!file) {
        // Anything but a regular file is never read: a named pipe would
        // block the reading for ever, a device give endless data.
        m_status = errno == EINVAL ? ImportFileStatus::NotRegularFile : ImportFileStatus::CannotOpen;
        return;
    }
    Parser parser{*this, progress};
    bool wellFormed = false;
    try {
        wellFormed = parser.Run([file](char* buffer, size_t n) { return std::fread(buffer, 1, n, file); },
                                uint64_t(size > 0 ? size : 0));
    } catch (const std::bad_alloc&) {
        parser.outOfMemory = true;
    }
    const bool readError = std::ferror(file) != 0;
    std::fclose(file);
    Finish(!readError, wellFormed, parser);
}

std::unique_ptr<CSVGImportReader> CSVGImportReader::FromText(std::string_view document)
{
    std::unique_ptr<CSVGImportReader> reader(new CSVGImportReader());
    Parser parser{*reader};
    const uint64_t total = document.size();
    bool wellFormed = false;
    try {
        wellFormed = parser.Run(
            [&document](char* buffer, size_t size) {
                const size_t n = std::min(size, document.size());
                std::memcpy(buffer, document.data(), n);
                document.remove_prefix(n);
                return n;
            },
            total);
    } catch (const std::bad_alloc&) {
        parser.outOfMemory = true;
    }
    reader->Finish(true, wellFormed, parser);
    return reader;
}

void CSVGImportReader::Finish(bool opened, bool wellFormed, const Parser& parser)
{
    bool anyPoint = false;
    for (const GraphicsPath* path : m_paths)
        anyPoint = anyPoint || path->GetPointCount() > 0;
    if (parser.outOfMemory)
        m_status = ImportFileStatus::NotEnoughMemory;
    else if (parser.cancelled || (parser.progress && parser.progress->IsCancelled()))
        m_status = ImportFileStatus::Cancelled;
    else if (!opened)
        m_status = ImportFileStatus::CannotOpen;
    else if (m_outOfRange)
        m_status = ImportFileStatus::OutOfRange;
    else if (!anyPoint)
        m_status = wellFormed ? ImportFileStatus::NothingToImport : ImportFileStatus::CannotOpen;
    else
        m_status = ImportFileStatus::Read;
}

CSVGImportReader::~CSVGImportReader()
{
    for (GraphicsPath* path : m_paths)
        delete path;
    for (GraphicsPath* path : m_nodePaths)
        delete path;
}
