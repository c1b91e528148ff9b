/*
 * Turns an SVG document into outlines by streaming it through expat. Both ways in, the constructor
 * that takes a path and FromText, set up a Parser on the reader and give its Run a callback that
 * supplies the bytes. Expat then calls OnStart and OnEnd, which keep a stack of transforms and
 * drawing flags, and each path element that is drawn goes through ConvertPathData into three
 * parallel vectors of the reader. Trouble met on the way is only noted in flags of the parser and
 * the reader. Finish has to run last, as it turns those flags into the one status.
 */
#include "render/svg/SVGImportReader.h"

#include "render/svg/SvgNumber.h"
#include "render/svg/SvgFileSource.h"
#include "render/svg/SvgParser.h"
#include "render/svg/SvgPathRenderer.h"
#include "render/svg/SvgPathTokenizer.h"
#include "render/svg/SvgViewBox.h"

#include <agg_bezier_arc.h>

#include <expat.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <new>
#include <vector>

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

// A length of the svg element: a number, a trailing "%" taking it as a
// share, any other unit ignored; raised to a whole number.
int ParseLength(std::string_view text)
{
    double value = agg::svg::ReadLeadingDouble(text);
    const std::string_view trimmed = agg::svg::TrimSpace(text);
    if (!trimmed.empty() && trimmed.back() == '%')
        value /= 100.0;
    // Raised after the percent division, so "99.2px" gives 100 and "250%" gives 3.
    value = std::ceil(value);
    // NaN, infinities and sizes beyond 1e9 become 0, because converting a double that int cannot
    // hold is undefined.
    if (!std::isfinite(value) || std::fabs(value) > 1.0e9)
        return 0;
    return int(value);
}

// The on-curve points of the subpath being read, not yet in the node path.
void FlushNodePoints(std::vector<PointF>& pending, GraphicsPath& nodes)
{
    if (pending.size() < 2)
        return;
    // A last point that repeats the first is dropped, so a square written with five points leaves
    // four. The comparison is exact, on the mapped float values.
    if (pending.front().X == pending.back().X && pending.front().Y == pending.back().Y)
        pending.pop_back();
    nodes.AddLines(pending.data(), int(pending.size()));
    pending.clear();
}

}  // namespace

// Each turn of the loop handles one set of arguments: the tokenizer has read the first number, and
// the case for the command pulls the rest. Positions are kept as doubles in user space and pass
// through toF only when they are written, so a long run of relative commands gathers neither float
// rounding nor the transform. The closed flag is only ever set here, so the caller has to start it
// as false.
bool CSVGImportReader::ConvertPathData(std::string_view data, const agg::trans_affine& transform,
                                       GraphicsPath& drawn, GraphicsPath& nodes, bool& closed,
                                       const CImportProgress* progress)
{
    // Points in the data's user space; mapped as they are written out.
    struct P {
        double x = 0, y = 0;
    };
    // The current point, the point a closepath returns to, and the last control point, which the
    // smooth commands reflect.
    P cur, start, prevCtrl;
    char prevCmd = 0;
    bool ok = true;
    std::vector<PointF> pending;
    // A point out of range only clears ok. The command in hand still finishes and appends its
    // points, then the loop ends.
    const auto toF = [&ok, &transform](const P& p) {
        double x = p.x, y = p.y;
        transform.transform(&x, &y);
        if (!IsImportableCoordinate(x) || !IsImportableCoordinate(y))
            ok = false;
        return PointF(Gdiplus::REAL(x), Gdiplus::REAL(y));
    };
    agg::svg::path_data_tokenizer tok;
    tok.SetPathString(data);
    int sinceCheck = 0;
    while (ok && tok.Next()) {
        if (progress && ++sinceCheck == kCommandsBetweenChecks) {
            sinceCheck = 0;
            // Returning here leaves the pending node points unwritten; ReadPath throws both paths
            // away after a cancel.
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
        // Taken once for the command, because all pairs of a relative curve count from where the
        // command began, not from the pair before. From (10,10), "c 1 1 2 2 3 3" has its controls
        // at (11,11) and (12,12) and ends at (13,13).
        const P base = cur;
        const auto pair = [&]() {
            // x is read in a statement of its own before y, since every call of number moves the
            // tokenizer on.
            const double x = number();
            const double y = number();
            return relative ? P{x + base.x, y + base.y} : P{x, y};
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
        // Raises a quadratic curve to the cubic of the same shape: each control point lies two
        // thirds of the way from its end point to q. From (0,0) over (3,3) to (6,0) the controls
        // are (2,2) and (4,2). What is remembered is q and not a cubic control, because a
        // following T reflects the quadratic's point.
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
                // One number a turn, with cur moved on each time: from x = 0, "h 5 5" draws to 5
                // and then to 10.
                const double x = number();
                lineTo(relative ? P{x + cur.x, cur.y} : P{x, cur.y});
                break;
            }
            case 'V':
            case 'v': {
                const double y = number();
                lineTo(relative ? P{cur.x, y + cur.y} : P{cur.x, y});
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
                // Only a cubic before this one leaves a control point that may be reflected;
                // otherwise the current point serves. With the current point at (10,0) and the
                // last control at (8,3), the reflection is (12,-3).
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
                // Tests for quadratics alone, since prevCtrl may hold a cubic's control point. In
                // a run of T commands each one reflects the point that the one before worked out,
                // which quadTo has stored.
                const bool smooth = prevCmd == 'Q' || prevCmd == 'q' || prevCmd == 'T' || prevCmd == 't';
                const P q = smooth ? P{2 * cur.x - prevCtrl.x, 2 * cur.y - prevCtrl.y} : cur;
                quadTo(q, pair());
                break;
            }
            case 'A':
            case 'a': {
                // As cubic Beziers; the flags are single digits that need no
                // separator.
                double rx = number();
                double ry = number();
                const double angle = number() * agg::pi / 180.0;
                const bool largeArc = tok.NextFlag();
                const bool sweep = tok.NextFlag();
                const P to = pair();
                agg::svg::FitArcRadii(cur.x, cur.y, to.x, to.y, angle, rx, ry);
                // The negated comparisons also catch NaN. An arc without usable radii becomes a
                // straight line, and one that ends where it starts adds nothing.
                if (!(rx > 0) || !(ry > 0) || (to.x == cur.x && to.y == cur.y)) {
                    if (to.x != cur.x || to.y != cur.y)
                        lineTo(to);
                    break;
                }
                // The arc is built in user space and only its Bezier points are mapped afterwards.
                // That is exact for any affine transform, while a skew could not be expressed by
                // mapping the two radii.
                agg::bezier_arc_svg arc(cur.x, cur.y, rx, ry, angle, largeArc, sweep, to.x, to.y);
                const double* v = arc.vertices();
                const unsigned n = arc.num_vertices();  // 2 for the start, 6 a curve
                // Starts at 2 because cubicTo takes the start point from cur. An array of 14
                // numbers gives two curves, at 2 and at 8.
                for (unsigned i = 2; i + 6 <= n; i += 6)
                    cubicTo(P{v[i], v[i + 1]}, P{v[i + 2], v[i + 3]}, P{v[i + 4], v[i + 5]});
                // The end point as the data gives it, so that rounding in the arc's last vertex is
                // not carried into relative commands that follow.
                cur = to;
                break;
            }
            case 'Z':
            case 'z':
                drawn.CloseFigure();
                closed = true;
                // Has to come before the flush, so that this subpath's points begin a figure of
                // their own instead of being joined to the one before.
                nodes.StartFigure();
                FlushNodePoints(pending, nodes);
                // A relative command straight after a closepath counts from the subpath's start,
                // not from the last point drawn.
                cur = start;
                break;
            default:
                // Anything else: its numbers pass one by one.
                break;
        }
        prevCmd = cmd;
    }
    // Points that no closepath followed are still pending here.
    FlushNodePoints(pending, nodes);
    return ok;
}

// The state of one pass through expat. It lives on the stack of whoever calls Run and writes its
// results straight into the reader it refers to.
struct CSVGImportReader::Parser {
    explicit Parser(CSVGImportReader& r, CImportProgress* p = nullptr) : reader(r), progress(p) {}
    CSVGImportReader& reader;
    // One level per open element: the map of its content into the
    // picture's space, and whether it is drawn where it stands.
    struct Level {
        agg::trans_affine transform;
        bool drawn = true;
    };
    std::vector<Level> levels;
    // True until the first svg element is met; that one alone sets the picture's width and height.
    bool root = true;
    CImportProgress* progress = nullptr;
    // Set by Run, so that OnStart can stop the parser from within a callback.
    XML_Parser xml = nullptr;
    // Enter in Start and Leave in OnEnd have to stay paired, one for each element.
    agg::svg::namespace_scope namespaces;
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
        // Stopping makes XML_ParseBuffer return an error, so Run ends with false as it does for a
        // malformed document. The two flags are what lets Finish tell these cases apart. XML_FALSE
        // means the parse cannot be resumed.
        if (parser->outOfMemory || (parser->progress && parser->progress->IsCancelled())) {
            parser->cancelled = !parser->outOfMemory;
            XML_StopParser(parser->xml, XML_FALSE);
        }
    }
    static void OnEnd(void* user, const XML_Char*)
    {
        auto* parser = static_cast<Parser*>(user);
        // The stack can be empty: Start may have failed before pushing its level, and expat can
        // still report the end of an empty element after a stop.
        if (!parser->levels.empty())
            parser->levels.pop_back();
        parser->namespaces.Leave();
    }

    static const char* Attribute(const XML_Char** attributes, std::string_view key)
    {
        // Expat's list alternates names and values and ends with a null name.
        for (const XML_Char** a = attributes; a && a[0]; a += 2)
            if (key == a[0])
                return a[1];
        return nullptr;
    }

    void Start(std::string_view element, const XML_Char** attributes)
    {
        const std::string_view name = namespaces.Enter(element, attributes);
        // A child begins as a copy of its parent's level, so drawn, once false, stays false for
        // the whole subtree.
        Level level = levels.empty() ? Level() : levels.back();
        if (name == "defs" || name == "clipPath" || name == "mask" || name == "symbol" || name == "marker" ||
            name == "pattern")
            level.drawn = false;
        if (name == "svg") {
            ReadViewport(attributes, level.transform);
        } else if (const char* transform = Attribute(attributes, "transform")) {
            // The element's own transform is applied first and the inherited one after it. With
            // scale(2) on a group and translate(10,0) on a path inside, the point (1,0) goes to
            // (11,0) and then to (22,0).
            level.transform.premultiply(agg::svg::document_parser::ReadTransform(transform));
        }
        // Pushed for every element, also those that mean nothing here, because OnEnd pops a level
        // without looking at the name.
        levels.push_back(level);
        if (name == "path" && level.drawn)
            ReadPath(attributes, level.transform);
    }

    // The root's view box lies at the origin, as the picture draws it at
    // its own size; a nested viewport fits its view box into its rectangle.
    void ReadViewport(const XML_Char** attributes, agg::trans_affine& transform)
    {
        const char* box = Attribute(attributes, "viewBox");
        double b[4] = {0, 0, 0, 0};
        if (box)
            agg::svg::ReadViewBox(box, b);
        if (root) {
            root = false;
            for (const XML_Char** a = attributes; a && a[0]; a += 2) {
                const std::string_view key = a[0];
                if (key == "width")
                    reader.m_width = ParseLength(a[1]);
                else if (key == "height")
                    reader.m_height = ParseLength(a[1]);
            }
            // Only the origin moves; the box is not scaled to the width and height. A viewBox of
            // "10 20 100 50" shifts the content by (-10,-20). An origin that is not finite would
            // spoil every point, so it is left out.
            if (box && b[2] > 0 && b[3] > 0 && std::isfinite(b[0]) && std::isfinite(b[1]))
                transform.premultiply(agg::trans_affine_translation(-b[0], -b[1]));
            return;
        }
        auto length = [&](const char* key, double fallback) {
            const char* v = Attribute(attributes, key);
            return v ? agg::svg::document_parser::ReadLength(v) : fallback;
        };
        const double x = length("x", 0), y = length("y", 0);
        // A nested svg without a viewBox is just a shift to its x and y.
        agg::trans_affine map = agg::trans_affine_translation(x, y);
        if (box) {
            const char* ratio = Attribute(attributes, "preserveAspectRatio");
            // A width or height that is not given falls back to the view box's own size.
            map = agg::svg::ViewBoxTransform(b[0], b[1], b[2], b[3],
                                             ratio ? agg::svg::ReadAspectRatio(ratio) : agg::svg::aspect_ratio(), x,
                                             y, length("width", b[2]), length("height", b[3]));
        }
        transform.premultiply(map);
    }

    // One path element: its data under its own transform (already in the
    // level's), whatever the order of its attributes.
    void ReadPath(const XML_Char** attributes, const agg::trans_affine& transform)
    {
        CSVGPathInfo info;
        const char* data = Attribute(attributes, "d");
        if (const char* id = Attribute(attributes, "id"))
            info.Name = wxString::FromUTF8(id);
        // Held by unique_ptr until both are handed to the reader, so the early returns below free
        // them.
        auto drawn = std::make_unique<GraphicsPath>(Gdiplus::FillModeAlternate);
        auto nodes = std::make_unique<GraphicsPath>(Gdiplus::FillModeAlternate);
        if (data && !ConvertPathData(data, transform, *drawn, *nodes, info.Closed, progress)) {
            // A false result means either a cancel or a point out of range, so the cancel is asked
            // about first. In the other case the part that was converted is still kept, though
            // Finish will report the whole document as out of range.
            if (progress && progress->IsCancelled())
                return;
            reader.m_outOfRange = true;
        }
        // The path classes report a failed allocation through their status and not by an
        // exception, so it has to be asked for here.
        if (drawn->GetLastStatus() == Gdiplus::OutOfMemory || nodes->GetLastStatus() == Gdiplus::OutOfMemory) {
            outOfMemory = true;
            return;
        }
        // Each path read adds one entry to all three vectors, even when it has no data, so an
        // index means the same element in each of them.
        reader.m_infos.push_back(std::move(info));
        reader.m_paths.push_back(drawn.release());
        reader.m_nodePaths.push_back(nodes.release());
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
            // The memory is expat's own, so the text is read in place without a copy. The largest
            // block, 64 MB, fits the int that expat takes.
            void* buffer = XML_GetBuffer(xml, int(block));
            if (!buffer) {
                outOfMemory = true;
                wellFormed = false;
                break;
            }
            const size_t n = read(static_cast<char*>(buffer), block);
            // A short block counts as the end, so read has to fill the block whenever more text is
            // left. A file of exactly 64 KB takes a second, empty read to finish.
            const bool last = n < block;
            done += n;
            if (XML_ParseBuffer(xml, int(n), last ? 1 : 0) != XML_STATUS_OK) {
                if (XML_GetErrorCode(xml) == XML_ERROR_NO_MEMORY)
                    outOfMemory = true;
                wellFormed = false;
                break;
            }
            // Capped at 1 because done can pass a total that is too small; with a total of 0
            // nothing is reported.
            if (progress && total > 0)
                progress->SetDone(std::min(1.0, double(done) / double(total)));
            if (last)
                break;
            // The blocks run 64 KB, 64 KB, 128 KB, 256 KB and so on up to 64 MB.
            block = size_t(std::clamp<uint64_t>(done, kFirstBlock, kLargestBlock));
        }
        XML_ParserFree(xml);
        xml = nullptr;
        return wellFormed;
    }
};

CSVGImportReader::CSVGImportReader(const std::string& utf8Path, CImportProgress* progress)
{
    // Plain or compressed with gzip (.svgz), as the art is read.
    agg::svg::CSvgFileSource source(utf8Path);
    if (source.GetStatus() != agg::svg::CSvgFileSource::Status::Open) {
        // Anything but a regular file is never read: a named pipe would
        // block the reading for ever, a device give endless data.
        m_status = source.GetStatus() == agg::svg::CSvgFileSource::Status::NotRegularFile
                       ? ImportFileStatus::NotRegularFile
                       : ImportFileStatus::CannotOpen;
        return;
    }
    Parser parser{*this, progress};
    bool wellFormed = false;
    try {
        wellFormed = parser.Run([&source](char* buffer, size_t n) { return source.Read(buffer, n); },
                                source.SizeHint());
    } catch (const std::bad_alloc&) {
        parser.outOfMemory = true;
    }
    // Failed is asked only after the run, so a reading error is not judged by the part of the text
    // that did arrive.
    Finish(!source.Failed(), wellFormed, parser);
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
                // The callback takes bytes off the front of document. Once less is left than was
                // asked for, possibly nothing, the short count ends the run.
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

// The order of the tests is the rule. Lack of memory and a cancel also leave the document
// unfinished, so they come before anything judged from its content. A document that breaks off
// halfway still counts as Read when some path has a point; wellFormed decides only when none has.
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
    // Both vectors own their paths through plain pointers, released to them in ReadPath.
    for (GraphicsPath* path : m_paths)
        delete path;
    for (GraphicsPath* path : m_nodePaths)
        delete path;
}
