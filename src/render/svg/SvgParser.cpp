/*
 * Loads an SVG document in two stages and hands its shapes to the path renderer. Run feeds the
 * bytes to expat, whose handlers only build a tree of elements; Build then reads the style sheets,
 * the root's size and the gradients, in that order, and walks the tree from the root. The walk
 * pushes an attribute state for an element, applies its declarations, adds a path or visits the
 * children, and pops the state, so pushes and pops must balance on every way out. Opacity and
 * clips become groups around the paths added in between.
 */
#include "render/svg/SvgParser.h"

#include "render/HexDigit.h"

#include "render/svg/SvgColorNames.h"
#include "render/svg/SvgFileSource.h"
#include "render/svg/SvgNumber.h"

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
#include <map>
#include <mutex>
#include <utility>
#include <vector>

namespace agg::svg {

namespace {

// The smallest piece handed to the XML parser, and the size fallen back to when a larger buffer
// cannot be had.
constexpr size_t kReadBufferSize = 8192;
// The largest piece handed to the XML parser at once.
constexpr size_t kMaxReadChunk = size_t(1) << 30;

// Text made of nothing but chars gives an empty view, which the loops over colour arguments and
// dash lengths take as their end.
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
// The caller's block begins right after the header, so the header's size must keep the alignment
// that the memory starts with.
static_assert(sizeof(BlockHeader) % alignof(std::max_align_t) == 0);

constexpr size_t kLargeBlock = size_t(1) << 20;
constexpr size_t kSpareBlocks = 2;
constexpr size_t kKeptMapping = size_t(64) << 20;

// A small store of mappings shared by the parsers of all threads. The mutex guards the slots,
// while the system calls are made outside it.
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
            // The smallest fit leaves a larger mapping for a larger request: with 4 MB and 32 MB
            // kept, a request for 3 MB takes the first. Clearing the slot hands the mapping to the
            // caller until Give. As mapped may exceed bytes, it is mapped that has to be passed
            // back.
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
        // A fresh mapping is zeroed but a kept one still holds old bytes, so callers may not count
        // on cleared memory.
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
        // Ends up holding whatever is to be unmapped: at first the mapping given, after a swap the
        // one it displaced, or null from a free slot. With 4 MB and 8 MB kept, 6 MB displaces the
        // 4 MB one, while 2 MB displaces nothing and is itself unmapped.
        Spare unused{at, mapped};
        if (mapped <= kKeptMapping) {
            const std::lock_guard<std::mutex> lock(m_mutex);
            Spare* smallest = &m_spares[0];
            // A free slot counts as smaller than any mapping and, once found, is given up only for
            // another free one.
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
    // A slot is free when at is null. Take leaves mapped at its old value, so at has to be tested
    // first.
    struct Spare {
        void* at = nullptr;
        size_t mapped = 0;
    };
    std::mutex m_mutex;
    std::array<Spare, kSpareBlocks> m_spares{};
};

// Valid only for blocks that came from AllocateBlock or ReallocateBlock.
BlockHeader* HeaderOf(void* block)
{
    return static_cast<BlockHeader*>(block) - 1;
}

// Keeps malloc's contract: null on failure, contents undefined. The header in front records where
// the memory came from, which FreeBlock and ReallocateBlock depend on.
void* AllocateBlock(size_t size)
{
    // Keeps the sums below from wrapping round, which would yield a block far smaller than asked
    // for.
    if (size > std::numeric_limits<size_t>::max() / 2)
        return nullptr;
    BlockHeader* header = nullptr;
    if (size >= kLargeBlock) {
        // The header is included and the sum rounded up to whole pages: with pages of 4096 bytes
        // and a header of 16, a request for 1048576 bytes needs 1048592 and so 257 pages, 1052672
        // bytes.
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
    // The size asked for, not the room there is: ReallocateBlock copies by it.
    header->size = size;
    return header + 1;
}

void FreeBlock(void* block)
{
    if (!block)
        return;
    // A nonzero mapped tells that the block is a mapping. It goes back with its whole length,
    // since the size asked for would leave pages behind.
    BlockHeader* header = HeaderOf(block);
    if (header->mapped)
        SpareMappings::Instance().Give(header, header->mapped);
    else
        std::free(header);
}

// Follows realloc: a null block is a plain allocation, and on failure null is returned while the
// old block stays valid and with the caller.
void* ReallocateBlock(void* block, size_t size)
{
    if (!block)
        return AllocateBlock(size);
    BlockHeader* header = HeaderOf(block);
    // A block that still has room grows in place.
    if (header->mapped && size + sizeof(BlockHeader) <= header->mapped) {
        // The header alone changes, for a smaller size as well. In a mapping of 1052672 bytes with
        // a header of 16, a block may grow to 1052656 bytes without being copied.
        header->size = size;
        return block;
    }
    void* moved = AllocateBlock(size);
    if (!moved)
        return nullptr;
    // Copies only the bytes that both blocks have room for, and before the old block is freed.
    std::memcpy(moved, block, std::min(size, header->size));
    FreeBlock(block);
    return moved;
}

// Expat takes the functions in the order malloc, realloc, free. They belong together: the C
// library's free must not be given one of these blocks, as its pointer lies behind the header.
const XML_Memory_Handling_Suite kParserMemory = {&AllocateBlock, &ReallocateBlock, &FreeBlock};

}  // namespace

document_parser::document_parser(path_renderer& path) : m_path(path) {}

document_parser::~document_parser() = default;

// ---------------------------------------------------------------------------
// Reading

template <class Reader>
void document_parser::Run(Reader read, size_t expectedSize)
{
    // The reader fills up to the given number of bytes and returns how many it put there; fewer
    // than asked for means the end of the document. Without a parser nothing is built.
    XML_Parser parser = XML_ParserCreate_MM(nullptr, &kParserMemory, nullptr);
    if (!parser)
        return;
    XML_SetUserData(parser, this);
    XML_SetElementHandler(parser, &document_parser::OnStartElement, &document_parser::OnEndElement);
    XML_SetCharacterDataHandler(parser, &document_parser::OnCharacterData);
    // The parser scans an unfinished token again on every call, so feeding a
    // long attribute (a path of megabytes) in small pieces costs time
    // quadratic in its length. The first piece is the whole document as far
    // as its size is known; should there be more (a file that grew since),
    // each further piece is twice as large as the one before.
    size_t chunk = std::clamp(expectedSize + 1, kReadBufferSize, kMaxReadChunk);
    for (;;) {
        // The cast holds because kMaxReadChunk, 2 to the power of 30, lies within int.
        void* buffer = XML_GetBuffer(parser, static_cast<int>(chunk));
        if (!buffer) {
            // Even the small buffer could not be had: reading ends, and Build works with what has
            // arrived.
            if (chunk <= kReadBufferSize)
                break;
            chunk = kReadBufferSize;  // no memory for that much: small pieces
            continue;
        }
        const size_t n = read(static_cast<char*>(buffer), chunk);
        // The first chunk is one byte larger than the expected size, so a document of that size
        // falls short of it and its first read is known to be the last: 20000 bytes are asked for
        // with 20001. A document that fills the chunk exactly goes round again, and a read of 0
        // bytes then ends it.
        const bool last = n < chunk;
        // After an error expat calls no more handlers: what was built stays.
        if (XML_ParseBuffer(parser, static_cast<int>(n), last ? 1 : 0) == XML_STATUS_ERROR)
            break;
        if (last)
            break;
        chunk = std::min(chunk * 2, kMaxReadChunk);
    }
    // The tree holds its own strings, so the parser can go before Build reads them. Build runs
    // after an error as well, on the elements read up to there.
    XML_ParserFree(parser);
    Build();
}

// Malformed XML does not make the result false: the part before the error is kept and drawn. False
// means that the file could not be opened or that a compressed one failed to inflate.
bool document_parser::Parse(const char* fileName)
{
    if (!fileName)
        return false;
    CSvgFileSource source(fileName);
    if (source.GetStatus() != CSvgFileSource::Status::Open)
        return false;
    Run([&source](char* to, size_t room) { return source.Read(to, room); }, size_t(source.SizeHint()));
    // A compressed document that does not inflate at all is not read.
    return !source.IsCompressed() || !source.Failed();
}

void document_parser::ParseBuffer(const char* data, size_t size)
{
    // A null pointer is treated as an empty document: the first read returns 0 and ends the parse.
    if (!data)
        size = 0;
    size_t at = 0;
    Run(
        [&](char* to, size_t room) {
            // The offset never passes size, so the difference cannot wrap. At the end n is 0,
            // which is the reader's sign to Run that nothing follows.
            const size_t n = std::min(room, size - at);
            if (n)
                std::copy(data + at, data + at + n, to);
            at += n;
            return n;
        },
        size);
}

// The numbers come from ReadRoot, so they mean something only after a load; a root without a
// viewBox leaves zeros.
void document_parser::GetViewBox(double& minX, double& minY, double& width, double& height) const
{
    minX = m_viewBox[0];
    minY = m_viewBox[1];
    width = m_viewBox[2];
    height = m_viewBox[3];
}

namespace {

// Rounds towards the larger size: 100.2 gives 101, and 1e12 gives 1000000000. Converting a double
// outside int's range would be undefined, hence the clamp before the cast.
int RoundUp(double v)
{
    // Sizes far beyond any picture are held within int range.
    return static_cast<int>(std::ceil(std::clamp(v, -1e9, 1e9)));
}

}  // namespace

// The stored width already has the 2 that ReadRoot adds, as has the height: a width of "100" is
// reported as 102.
int document_parser::GetDocumentWidth() const
{
    return RoundUp(m_width);
}

int document_parser::GetDocumentHeight() const
{
    return RoundUp(m_height);
}


// ---------------------------------------------------------------------------
// The element tree

namespace {

// Elements nested deeper than this are not kept (nor what they hold).
constexpr int kMaxTreeDepth = 256;
// References followed by use elements within one another.
constexpr size_t kMaxUseDepth = 16;
// Elements drawn at most: uses of uses may multiply a small file's elements
// beyond any picture.
constexpr size_t kMaxDrawnElements = 200000;
// Gradients followed through "xlink:href" from one gradient.
constexpr int kMaxGradientChain = 64;
// The circle's control-point distance for a quarter: 4/3 (sqrt(2) - 1).
constexpr double kKappa = 0.5522847498307936;

// These are the names AddShapeOutline can draw. The two have to be kept in step, as a name listed
// only here would give an empty path.
bool IsShapeName(std::string_view n)
{
    return n == "path" || n == "rect" || n == "circle" || n == "ellipse" || n == "line" || n == "polyline" ||
           n == "polygon";
}

// The presentation attributes: those an attribute of that name sets as the
// property of the same name.
bool IsPresentationAttribute(std::string_view n)
{
    // A property that ApplyProperty or ReadStops handles but that is missing from this list works
    // from a style sheet or a style attribute, not as an attribute of its own. The transform
    // attribute is absent because ApplyDeclarations reads it separately.
    static constexpr std::string_view kNames[] = {
        "clip-path",  "clip-rule",      "color",           "display",          "fill",           "fill-opacity",
        "fill-rule",  "opacity",        "stop-color",      "stop-opacity",     "stroke",         "stroke-dasharray",
        "stroke-dashoffset", "stroke-linecap", "stroke-linejoin", "stroke-miterlimit", "stroke-opacity",
        "stroke-width", "visibility", "filter", "paint-order", "shape-rendering",
    };
    for (std::string_view k : kNames)
        if (k == n)
            return true;
    return false;
}

// An opacity value: a number, or a percentage; held to [0, 1].
double ReadOpacity(std::string_view value)
{
    // "50%" gives 0.5 and "3" gives 1; text without a number gives 0.
    const double v = document_parser::ReadNumber(value);
    return v > 0 ? std::min(v, 1.0) : 0.0;
}

}  // namespace

void document_parser::OnStartElement(void* self, const char* name, const char** attributes)
{
    // Enter has to come first, since StartElement asks m_namespaces for the attribute names. It
    // runs for skipped elements too, which keeps it paired with the Leave in OnEndElement.
    auto* me = static_cast<document_parser*>(self);
    me->StartElement(me->m_namespaces.Enter(name, attributes), attributes);
}

void document_parser::OnEndElement(void* self, const char*)
{
    auto* me = static_cast<document_parser*>(self);
    me->EndElement();
    me->m_namespaces.Leave();
}

void document_parser::OnCharacterData(void* self, const char* text, int length)
{
    auto* me = static_cast<document_parser*>(self);
    if (me->m_skipped || me->m_open.empty() || length <= 0)
        return;
    svg_node& node = me->m_tree.Nodes()[size_t(me->m_open.back())];
    // Expat may deliver one text in several pieces, without a terminating null, so each is
    // appended by its length. Other elements' text is dropped.
    if (node.name == "style")
        node.text.append(text, size_t(length));
}

void document_parser::StartElement(std::string_view name, const char** attributes)
{
    // While something is left out, m_skipped counts the open elements of that part, its top one
    // included, and m_open is not touched. A left-out element with one child takes the count
    // through 1, 2, 1, 0, EndElement making the steps down; at 0 the elements that follow are kept
    // again.
    if (m_skipped || m_open.size() >= size_t(kMaxTreeDepth) || (m_open.empty() && !m_tree.Empty())) {
        ++m_skipped;
        return;
    }
    auto& nodes = m_tree.Nodes();
    // Elements are known by their index, as the vector may move them when it grows. The order is
    // that of the document: the root is 0, and a parent comes before its children. The reference
    // taken below holds only because nothing more is added in this call.
    const int index = static_cast<int>(nodes.size());
    nodes.emplace_back();
    svg_node& node = nodes.back();
    node.name.assign(name);
    // Stored under the names the SVG code knows, so a later search for "xlink:href" needs no
    // namespaces, which are gone by then.
    for (const char** a = attributes; a[0]; a += 2)
        node.attributes.emplace_back(m_namespaces.Attribute(a[0]), a[1]);
    if (!m_open.empty()) {
        node.parent = m_open.back();
        nodes[size_t(node.parent)].children.push_back(index);
    }
    m_open.push_back(index);
}

void document_parser::EndElement()
{
    if (m_skipped) {
        --m_skipped;
        return;
    }
    if (!m_open.empty())
        m_open.pop_back();
}

// ---------------------------------------------------------------------------
// Building the renderer's content

void document_parser::Build()
{
    // An XML error can leave elements open or skipped; neither means anything once reading is
    // over.
    m_open.clear();
    m_skipped = 0;
    if (m_tree.Empty() || m_tree.Node(0).name != "svg")
        return;
    // The order from here on matters. References need the ids, gradient stops and shapes need the
    // style sheets wherever these stand in the document, gradients need the root's size, and
    // shapes need the gradients to exist when a fill names one.
    m_tree.IndexIds();
    for (const svg_node& node : m_tree.Nodes()) {
        if (node.name != "style")
            continue;
        const std::string* type = node.Attribute("type");
        // A missing or blank type counts as CSS; sheets of another type are passed over.
        if (!type || TrimSpace(*type).empty() || TrimSpace(*type) == "text/css")
            m_sheet.Parse(node.text);
    }
    ReadRoot(m_tree.Node(0));
    BuildGradients();
    // Gives the walk a state to start from: ApplyDeclarations and ApplyProperty return at once
    // while there is none.
    m_path.PushAttributes();
    Element(0, 0);
    m_path.PopAttributes();
}

// Sets the sizes that later steps depend on: the reported width and height, the viewport, and the
// extent that percentages refer to.
void document_parser::ReadRoot(const svg_node& root)
{
    std::fill(std::begin(m_viewBox), std::end(m_viewBox), 0.0);
    for (const auto& [n, v] : root.attributes) {
        // At the root a percentage has nothing to refer to, so that side of the viewport is left
        // at 0, which the code after the loop takes as not given.
        const bool percent = !TrimSpace(v).empty() && TrimSpace(v).back() == '%';
        if (n == "width") {
            m_width = ReadLength(v) + 2;
            m_viewportWidth = percent ? 0 : std::max(0.0, ReadLength(v));
        } else if (n == "height") {
            m_height = ReadLength(v) + 2;
            m_viewportHeight = percent ? 0 : std::max(0.0, ReadLength(v));
        } else if (n == "viewBox") {
            ReadViewBox(v, m_viewBox);
            m_hasViewBox = true;
        } else if (n == "preserveAspectRatio") {
            m_ratio = ReadAspectRatio(v);
        }
    }
    // For the viewBox "0 0 200 100" and a width of "50" the height becomes 50 * 100 / 200 = 25.
    // Asking for positive sides also keeps the divisions from a zero.
    const bool box = m_hasViewBox && m_viewBox[2] > 0 && m_viewBox[3] > 0;
    // A document that gives one side of its size takes the other from the
    // proportions of its view box.
    if (box && m_viewportWidth > 0 && m_viewportHeight <= 0)
        m_viewportHeight = m_viewportWidth * m_viewBox[3] / m_viewBox[2];
    else if (box && m_viewportHeight > 0 && m_viewportWidth <= 0)
        m_viewportWidth = m_viewportHeight * m_viewBox[2] / m_viewBox[3];
    // Percentages are taken of the view box where there is one: in that example "10%" of the width
    // is 20 units, not 5.
    m_userWidth = box ? m_viewBox[2] : m_viewportWidth;
    m_userHeight = box ? m_viewBox[3] : m_viewportHeight;
}

// Lists the declarations weakest first, so that a caller who applies them in turn ends with the
// one that wins: attributes, sheet, style attribute, then the important ones of the sheet and of
// the style attribute. With the attribute fill "red" and the style "fill:blue" the list holds
// both, blue last. Nothing is merged, so a name may occur several times.
std::vector<document_parser::declaration> document_parser::Declarations(
    int node, std::vector<css_declaration>& scratch) const
{
    const svg_node& n = m_tree.Node(node);
    std::vector<declaration> out;
    for (const auto& [name, value] : n.attributes)
        if (IsPresentationAttribute(name))
            out.push_back({name, value});
    std::vector<const css_declaration*> sheet;
    if (!m_sheet.Empty())
        sheet = m_sheet.Matching(m_tree, node);
    // The parsed style attribute stays in the caller's scratch, which should be left alone while
    // the list is in use; the next call with it overwrites it.
    scratch.clear();
    if (const std::string* style = n.Attribute("style"))
        scratch = ParseDeclarations(*style);
    for (const css_declaration* d : sheet)
        if (!d->important)
            out.push_back({d->name, d->value});
    for (const css_declaration& d : scratch)
        if (!d.important)
            out.push_back({d.name, d.value});
    for (const css_declaration* d : sheet)
        if (d->important)
            out.push_back({d->name, d->value});
    for (const css_declaration& d : scratch)
        if (d.important)
            out.push_back({d.name, d.value});
    return out;
}

// Expects the element's own state to be pushed already, since properties are written into the top
// one. What concerns the element as a whole, such as opacity, clip, display and transform, goes to
// local for the caller to act on.
void document_parser::ApplyDeclarations(int node, local_style& local)
{
    const path_style* top = m_path.CurrentAttributes();
    if (!top)
        return;
    // A copy, because the top state changes with the properties applied: "inherit" has to find the
    // values from before the first of them.
    const path_style parent = *top;
    std::vector<css_declaration> scratch;
    for (const declaration& d : Declarations(node, scratch))
        ApplyProperty(d.name, d.value, parent, local);
    if (const std::string* transform = m_tree.Node(node).Attribute("transform")) {
        // Only read here, as callers differ in its use: Container leaves it out for the root, and
        // MakeClip works a clipPath's transform into a matrix of its own.
        local.hasTransform = true;
        local.transform = ReadTransform(*transform);
    }
}

double document_parser::ReadUserLength(std::string_view value, int axis) const
{
    const std::string_view v = TrimSpace(value);
    if (!v.empty() && v.back() == '%') {
        // Axis 0 refers to the width, 1 to the height, and any other to the diagonal divided by
        // the square root of 2. For a user space of 70 by 10 that is sqrt((4900 + 100) / 2) = 50,
        // so a stroke width of "10%" is 5.
        const double extent = axis == 0   ? m_userWidth
                              : axis == 1 ? m_userHeight
                                          : std::sqrt((m_userWidth * m_userWidth + m_userHeight * m_userHeight) / 2);
        return ReadLeadingDouble(v) / 100 * extent;
    }
    return ReadLength(v);
}

double document_parser::AttributeLength(const svg_node& node, const char* attribute, int axis, double fallback) const
{
    // The fallback stands for a missing attribute only; one that holds no number gives 0.
    const std::string* v = node.Attribute(attribute);
    return v ? ReadUserLength(*v, axis) : fallback;
}

trans_affine document_parser::ViewportTransform(const svg_node& node, double x, double y, double width,
                                                double height)
{
    const std::string* box = node.Attribute("viewBox");
    // Without a view box only the position counts: width and height take no part, and the content
    // keeps its scale.
    if (!box)
        return trans_affine_translation(x, y);
    double b[4];
    ReadViewBox(*box, b);
    const std::string* ratio = node.Attribute("preserveAspectRatio");
    return ViewBoxTransform(b[0], b[1], b[2], b[3], ratio ? ReadAspectRatio(*ratio) : aspect_ratio(), x, y, width,
                            height);
}

// Applies one declaration over what earlier ones set. A word that is not understood changes
// nothing for the rules, caps, joins and visibility, so the earlier value stays in force, and
// unknown names are ignored. Values for "inherit" come from parent, never from the top state,
// which may have changed already.
void document_parser::ApplyProperty(std::string_view name, std::string_view value, const path_style& parent,
                                    local_style& local)
{
    value = TrimSpace(value);
    const bool inherit = value == "inherit";
    path_style* top = const_cast<path_style*>(m_path.CurrentAttributes());
    if (!top)
        return;
    if (name == "fill" || name == "stroke") {
        const bool stroke = name == "stroke";
        if (!inherit) {
            ApplyPaint(value, stroke, parent);
        } else if (stroke) {
            // These fields describe one paint and are taken over together; otherwise a gradient
            // from an earlier declaration would stay beside the inherited colour.
            top->stroke_on = parent.stroke_on;
            top->stroke_color = parent.stroke_color;
            top->stroke_gradient = parent.stroke_gradient;
            top->stroke_current = parent.stroke_current;
        } else {
            top->fill_on = parent.fill_on;
            top->fill_color = parent.fill_color;
            top->fill_gradient = parent.fill_gradient;
            top->fill_current = parent.fill_current;
        }
    } else if (name == "fill-opacity") {
        m_path.SetFillOpacity(inherit ? parent.fill_opacity : ReadOpacity(value));
    } else if (name == "stroke-opacity") {
        m_path.SetStrokeOpacity(inherit ? parent.stroke_opacity : ReadOpacity(value));
    } else if (name == "opacity") {
        // Kept in local and not in the state, because it applies to the element as a whole: Shape,
        // Container and Use decide whether that takes a group.
        local.opacity = inherit ? 1.0 : ReadOpacity(value);
    } else if (name == "fill-rule") {
        if (value == "evenodd" || value == "nonzero")
            m_path.SetEvenOdd(value == "evenodd");
        else if (inherit)
            m_path.SetEvenOdd(parent.even_odd);
    } else if (name == "paint-order") {
        // The order of the words, the ones left out after them in their
        // own order (fill, stroke, markers): the stroke comes first where
        // it is named before the fill.
        if (inherit) {
            top->stroke_first = parent.stroke_first;
        } else {
            // "stroke" and "markers stroke" put the stroke first; "fill stroke" and "normal" do
            // not.
            const size_t stroke = value.find("stroke"), fill = value.find("fill");
            top->stroke_first = stroke != std::string_view::npos && (fill == std::string_view::npos || stroke < fill);
        }
    } else if (name == "shape-rendering") {
        if (inherit)
            top->crisp_edges = parent.crisp_edges;
        else if (value == "crispEdges" || value == "optimizeSpeed")
            top->crisp_edges = true;
        else if (value == "auto" || value == "geometricPrecision")
            top->crisp_edges = false;
    } else if (name == "clip-rule") {
        if (value == "evenodd" || value == "nonzero")
            top->clip_even_odd = value == "evenodd";
        else if (inherit)
            top->clip_even_odd = parent.clip_even_odd;
    } else if (name == "stroke-width") {
        const double w = inherit ? parent.stroke_width : ReadUserLength(value, 2);
        // A negative width is ignored and the earlier one stays. 0 is taken, and Shape then turns
        // the stroke off.
        if (w >= 0 && std::isfinite(w))
            m_path.SetStrokeWidth(w);
    } else if (name == "stroke-linecap") {
        if (value == "butt")
            m_path.SetLineCap(0);
        else if (value == "square")
            m_path.SetLineCap(1);
        else if (value == "round")
            m_path.SetLineCap(2);
        else if (inherit)
            m_path.SetLineCap(parent.line_cap);
    } else if (name == "stroke-linejoin") {
        if (value == "miter" || value == "miter-clip" || value == "arcs")
            m_path.SetLineJoin(0);
        else if (value == "round")
            m_path.SetLineJoin(2);
        else if (value == "bevel")
            m_path.SetLineJoin(3);
        else if (inherit)
            m_path.SetLineJoin(parent.line_join);
    } else if (name == "stroke-miterlimit") {
        const double m = inherit ? parent.miter_limit : ReadNumber(value);
        if (m >= 1)
            m_path.SetMiterLimit(m);
    } else if (name == "stroke-dasharray") {
        if (inherit) {
            m_path.SetDash(parent.dash);
        } else if (value == "none") {
            m_path.SetDash({});
        } else {
            // Lengths separated by commas or white space; a negative one
            // makes the list void, an odd count is repeated, and a list
            // that adds up to nothing draws solid.
            std::vector<double> dash;
            bool valid = true;
            double sum = 0;
            std::string_view rest = value;
            while (valid) {
                rest = TrimLeft(rest, " \t\n\r\v\f,");
                if (rest.empty())
                    break;
                size_t end = rest.find_first_of(" \t\n\r\v\f,");
                const std::string_view item = rest.substr(0, end);
                rest = end == std::string_view::npos ? std::string_view() : rest.substr(end);
                const double d = ReadUserLength(item, 2);
                // A word would read as length 0, so the first character has to show that a number
                // stands there. The same test refuses "-0", which is not below 0.
                valid = d >= 0 && std::isfinite(d) && (item.front() == '.' || item.front() == '+' ||
                                                       (item.front() >= '0' && item.front() <= '9'));
                dash.push_back(d);
                sum += d;
            }
            // "5 -1" and "0 0" end as an empty list, while "5,3,2" becomes 5 3 2 5 3 2, so that
            // dashes and gaps alternate from one round to the next.
            if (!valid || !(sum > 0)) {
                dash.clear();
            } else if (dash.size() % 2 == 1) {
                // The count is taken beforehand, because the vector grows inside the loop.
                const size_t n = dash.size();
                for (size_t i = 0; i < n; ++i)
                    dash.push_back(dash[i]);
            }
            m_path.SetDash(std::move(dash));
        }
    } else if (name == "stroke-dashoffset") {
        m_path.SetDashOffset(inherit ? parent.dash_offset : ReadUserLength(value, 2));
    } else if (name == "color") {
        rgba8 color;
        if (inherit)
            m_path.SetColor(parent.color);
        else if (ReadColor(value, color))
            m_path.SetColor(color);
    } else if (name == "visibility") {
        if (value == "visible")
            m_path.SetVisible(true);
        else if (value == "hidden" || value == "collapse")
            m_path.SetVisible(false);
        else if (inherit)
            m_path.SetVisible(parent.visible);
    } else if (name == "display") {
        local.display = value != "none";
    } else if (name == "filter") {
        std::string id;
        // Set when the filter's result leaves out the element's own picture, for instance a shadow
        // alone; OpenElement then leaves the element out. A filter that cannot be found keeps it
        // drawn.
        local.shadowOnly = value != "none" && ReadReference(value, id) && !FilterShowsGraphic(id);
    } else if (name == "clip-path") {
        std::string id;
        // A value that is no reference takes away the clip an earlier declaration set. Whether the
        // id leads to a clipPath is looked up in CloseGroup.
        local.clip = value != "none" && ReadReference(value, id) ? id : std::string();
    }
}

void document_parser::ApplyPaint(std::string_view value, bool stroke, const path_style&)
{
    rgba8 color;
    // Handles every paint but a reference and tells whether the value was understood; if it was
    // not, the paint stays as it is.
    auto plain = [&](std::string_view v) {
        if (v == "none") {
            stroke ? m_path.SetStrokeNone() : m_path.SetFillNone();
            return true;
        }
        if (v == "currentColor") {
            stroke ? m_path.SetStrokeCurrentColor() : m_path.SetFillCurrentColor();
            return true;
        }
        if (ReadColor(v, color)) {
            stroke ? m_path.SetStrokeColor(color) : m_path.SetFillColor(color);
            return true;
        }
        return false;
    };
    // For "url(#a) red" the gradient a is used where it exists, else red. The question can be
    // answered here only because BuildGradients ran before the walk.
    if (value.substr(0, 4) == "url(") {
        std::string id;
        const size_t close = value.find(')');
        const std::string_view fallback = close == std::string_view::npos ? std::string_view()
                                                                           : TrimSpace(value.substr(close + 1));
        if (ReadReference(value, id) && m_path.FindGradient(id)) {
            stroke ? m_path.SetStrokeGradient(id) : m_path.SetFillGradient(id);
            return;
        }
        // A paint server that is not there (or of a kind not drawn): the
        // fallback, else nothing.
        if (fallback.empty() || !plain(fallback))
            stroke ? m_path.SetStrokeNone() : m_path.SetFillNone();
        return;
    }
    plain(value);
}

// Works in two passes, as a gradient may name one that stands later in the document: first they
// are made with their own attributes and stops, then each takes over what it lacks. The pointers
// are kept while further gradients are added, so AddGradient must not move the earlier ones.
void document_parser::BuildGradients()
{
    const auto& nodes = m_tree.Nodes();
    std::vector<std::pair<int, gradient*>> made;
    for (size_t i = 0; i < nodes.size(); ++i) {
        const svg_node& node = nodes[i];
        const bool radial = node.name == "radialGradient";
        if (!radial && node.name != "linearGradient")
            continue;
        gradient* g = m_path.AddGradient(radial);
        for (const auto& [n, v] : node.attributes) {
            if (n == "id")
                g->SetId(v);
            else if (n == "gradientTransform")
                g->SetGradientTransform(ReadTransform(v));
            else
                g->SetAttribute(n, v);
        }
        ReadStops(static_cast<int>(i), *g);
        m_gradientOfNode[static_cast<int>(i)] = g;
        made.emplace_back(static_cast<int>(i), g);
    }
    // Each gradient takes what it lacks from those it names, nearest first.
    for (auto& [node, g] : made) {
        int at = m_tree.FindReference(m_tree.Node(node));
        // A chain that comes back to its start ends at the test against node. One that circles
        // without the start (a to b, b to c, c to b) ends at kMaxGradientChain. A reference to
        // anything but a gradient ends it too.
        for (int steps = 0; at >= 0 && at != node && steps < kMaxGradientChain; ++steps) {
            const auto it = m_gradientOfNode.find(at);
            if (it == m_gradientOfNode.end())
                break;
            g->InheritFrom(*it->second);
            at = m_tree.FindReference(m_tree.Node(at));
        }
        // Finish comes last, once the attributes are complete with the inherited ones and the
        // viewport is known.
        g->SetViewport(m_userWidth, m_userHeight);
        g->Finish();
    }
}

void document_parser::ReadStops(int node, gradient& g)
{
    std::vector<css_declaration> scratch;
    for (int child : m_tree.Node(node).children) {
        const svg_node& stop = m_tree.Node(child);
        if (stop.name != "stop")
            continue;
        double offset = 0;
        if (const std::string* o = stop.Attribute("offset"))
            offset = ReadNumber(*o);
        // The defaults are opaque black at offset 0. For currentColor just the stop's own color
        // declarations are read here, with black where there are none.
        rgba8 color(0, 0, 0, 255);
        rgba8 current(0, 0, 0, 255);
        bool useCurrent = false;
        double opacity = 1;
        for (const declaration& d : Declarations(child, scratch)) {
            const std::string_view v = TrimSpace(d.value);
            if (d.name == "stop-color") {
                useCurrent = v == "currentColor";
                if (!useCurrent)
                    ReadColor(v, color);
            } else if (d.name == "stop-opacity") {
                opacity = ReadOpacity(v);
            } else if (d.name == "color") {
                ReadColor(v, current);
            }
        }
        // Decided after the loop, since color may be declared after stop-color.
        if (useCurrent)
            color = current;
        // The colour's own alpha and the stop's opacity multiply: an alpha of 51 with an opacity
        // of 0.5 gives 0.2 * 0.5 = 0.1.
        color.a = AlphaFromOpacity(color.a / 255.0 * opacity);
        g.AddColorStop(offset, color);
    }
}

// ---------------------------------------------------------------------------
// Drawn elements

void document_parser::Element(int node, int depth)
{
    // Depth grows through use elements as well as through children, so it bounds the recursion.
    // The count runs on over the whole walk and bounds the work, including visits that draw
    // nothing.
    if (depth > kMaxTreeDepth || m_drawnElements >= kMaxDrawnElements)
        return;
    ++m_drawnElements;
    // Names not handled below, such as defs, symbol, clipPath or the empty name of a foreign
    // element, draw nothing when met as children. Symbols are drawn by Use and clipPaths by
    // MakeClip.
    const std::string_view name = m_tree.Node(node).name;
    if (name == "svg") {
        if (node == 0) {
            // The root gets no viewport matrix: its content stays in the coordinates of the view
            // box that GetViewBox reports.
            Container(node, depth, nullptr);
            return;
        }
        // A nested viewport: its view box fitted into its rectangle.
        const svg_node& n = m_tree.Node(node);
        const double x = AttributeLength(n, "x", 0, 0), y = AttributeLength(n, "y", 1, 0);
        const double w = AttributeLength(n, "width", 0, m_userWidth);
        const double h = AttributeLength(n, "height", 1, m_userHeight);
        const trans_affine map = ViewportTransform(n, x, y, w, h);
        Container(node, depth, &map);
    } else if (name == "g" || name == "a" || name == "switch") {
        Container(node, depth, nullptr);
    } else if (name == "use") {
        Use(node, depth);
    } else if (IsShapeName(name)) {
        Shape(node, false);
    }
}

// Returns -1 when the element needs no group, which CloseGroup accepts. A group made just for a
// clip has opacity 1: Shape then puts the opacity on the path itself, and counting it here too
// would apply it twice.
int document_parser::OpenGroup(const local_style& local, bool layer)
{
    const path_style* top = m_path.CurrentAttributes();
    if (!top || (!layer && local.clip.empty()))
        return -1;
    const int group = m_path.AddGroup(top->group, layer ? local.opacity : 1.0, -1);
    // From here until the element's state is popped, new paths and inner groups belong to this
    // group.
    m_path.SetGroup(group);
    return group;
}

// Finishes a group from OpenGroup; firstPath is the path count from before its content was added.
// It has to run before the element's state is popped, because the clip needs the transform still
// on top.
void document_parser::CloseGroup(int group, const local_style& local, unsigned firstPath)
{
    if (group < 0)
        return;
    const path_style* top = m_path.CurrentAttributes();
    if (!local.clip.empty() && top) {
        // Made only now because a clip in objectBoundingBox units measures the paths of the
        // content. An id that leads to no clipPath leaves the group without a clip.
        const int clipNode = m_tree.Find(local.clip);
        if (clipNode >= 0 && m_tree.Node(clipNode).name == "clipPath")
            m_path.Group(size_t(group)).clip = MakeClip(clipNode, top->transform, firstPath);
    }
    // A group that holds a single path and no group of its own paints as
    // that path would with the group's opacity, unless the path has a
    // stroke over a fill (which would show through it).
    group_record& g = m_path.Group(size_t(group));
    // Only the last group can go without disturbing the numbers of others; a group added after
    // this one may also have it as its parent.
    if (g.clip >= 0 || size_t(group) + 1 != m_path.GroupCount())
        return;
    int only = -1, count = 0;
    for (unsigned i = firstPath; i < m_path.PathCount(); ++i) {
        const path_style& s = m_path.PathStyle(i);
        // Clip outlines are stored among the paths but belong to a clip, and a path without
        // vertices has nothing to paint, so neither counts.
        if (s.clip_of < 0 && s.group == group && s.first_vertex != m_path.PathEnd(i)) {
            only = static_cast<int>(i);
            ++count;
        }
    }
    if (count > 1)
        return;
    if (count == 1) {
        path_style& s = m_path.PathStyle(unsigned(only));
        if (s.fill_on && s.stroke_on)
            return;
        // A group of opacity 0.5 around one filled path of opacity 0.8 leaves a path of 0.4 in the
        // parent group. Inner groups close first, so nested ones can collapse one after the other.
        s.opacity *= g.opacity;
        s.group = g.parent;
    }
    // Paths that were not counted may still name this group. Its number goes with RemoveLastGroup,
    // so they move to the parent as well.
    for (unsigned i = firstPath; i < m_path.PathCount(); ++i)
        if (m_path.PathStyle(i).group == group)
            m_path.PathStyle(i).group = g.parent;
    m_path.RemoveLastGroup();
}

// On true the pushed state stays and the caller must pop it. On false it is already popped, and
// the element is left out with everything in it.
bool document_parser::OpenElement(int node, local_style& local)
{
    m_path.PushAttributes();
    ApplyDeclarations(node, local);
    if (local.display && !local.shadowOnly)
        return true;
    m_path.PopAttributes();
    return false;
}

void document_parser::Container(int node, int depth, const trans_affine* viewBox)
{
    local_style local;
    if (!OpenElement(node, local))
        return;
    // Each premultiply puts its matrix in front, so a point goes through the view box first, then
    // the element's transform, then what surrounds it. In the other order the view box would scale
    // the transform's translation.
    if (local.hasTransform && node != 0)
        m_path.GetTransform().premultiply(local.transform);
    if (viewBox)
        m_path.GetTransform().premultiply(*viewBox);
    const unsigned firstPath = m_path.PathCount();
    const int group = OpenGroup(local, local.opacity < 1);
    const svg_node& n = m_tree.Node(node);
    const bool isSwitch = n.name == "switch";
    for (int child : n.children) {
        if (isSwitch) {
            // The first child that applies: one without extensions asked
            // for, in no other language than English if it names any.
            const svg_node& c = m_tree.Node(child);
            // No extension is taken as supported, so a nonblank requiredExtensions rules a child
            // out. The language test looks for "en" in the text: "de, en" passes, "de" does not.
            const std::string* extensions = c.Attribute("requiredExtensions");
            const std::string* language = c.Attribute("systemLanguage");
            if ((extensions && !TrimSpace(*extensions).empty()) ||
                (language && language->find("en") == std::string::npos))
                continue;
            // The elements text, image and foreignObject are not drawn, yet they count as the
            // choice: the switch then shows nothing and does not go on to a later child.
            if (!(c.name == "g" || c.name == "svg" || c.name == "use" || c.name == "a" || c.name == "switch" ||
                  IsShapeName(c.name) || c.name == "text" || c.name == "image" || c.name == "foreignObject"))
                continue;
            Element(child, depth + 1);
            break;
        }
        Element(child, depth + 1);
    }
    CloseGroup(group, local, firstPath);
    m_path.PopAttributes();
}

void document_parser::Use(int node, int depth)
{
    // Draws the target as if it stood in place of the use. Two checks stop endless rounds: m_using
    // catches targets that are being drawn through another use, and the climb over the parents
    // catches a use inside its own target, which m_using misses when that target was reached as an
    // ordinary child.
    const svg_node& n = m_tree.Node(node);
    const int target = m_tree.FindReference(n);
    if (target < 0 || m_using.size() >= kMaxUseDepth ||
        std::find(m_using.begin(), m_using.end(), target) != m_using.end())
        return;
    // Nothing that holds the use may be drawn through it.
    for (int up = node; up >= 0; up = m_tree.Node(up).parent)
        if (up == target)
            return;
    local_style local;
    if (!OpenElement(node, local))
        return;
    const double x = AttributeLength(n, "x", 0, 0), y = AttributeLength(n, "y", 1, 0);
    if (local.hasTransform)
        m_path.GetTransform().premultiply(local.transform);
    // The position acts inside the use's own transform: with the transform "scale(2)" and an x of
    // "5" the content moves by 10.
    m_path.GetTransform().premultiply(trans_affine_translation(x, y));
    const unsigned firstPath = m_path.PathCount();
    const int group = OpenGroup(local, local.opacity < 1);
    // No return may stand between here and pop_back, or the target would stay barred for the rest
    // of the walk.
    m_using.push_back(target);
    const svg_node& t = m_tree.Node(target);
    if (t.name == "symbol") {
        // A symbol draws like a nested viewport of the use's size (by
        // default its view box's).
        double b[4] = {0, 0, 0, 0};
        if (const std::string* box = t.Attribute("viewBox"))
            ReadViewBox(*box, b);
        // The width comes from the use, else from the symbol's view box, else from the whole user
        // space, and the height likewise. The position is already in the transform, hence the
        // zeros in the next call.
        const double w = AttributeLength(n, "width", 0, b[2] > 0 ? b[2] : m_userWidth);
        const double h = AttributeLength(n, "height", 1, b[3] > 0 ? b[3] : m_userHeight);
        const trans_affine map = ViewportTransform(t, 0, 0, w, h);
        m_path.PushAttributes();
        local_style symbol;
        // The symbol gets a state of its own between the use and the children, which inherit its
        // properties.
        ApplyDeclarations(target, symbol);
        m_path.GetTransform().premultiply(map);
        const unsigned symbolFirst = m_path.PathCount();
        const int symbolGroup = OpenGroup(symbol, symbol.opacity < 1);
        // Only the children depend on display; the group and the state are closed either way.
        if (symbol.display)
            for (int child : t.children)
                Element(child, depth + 1);
        CloseGroup(symbolGroup, symbol, symbolFirst);
        m_path.PopAttributes();
    } else {
        Element(target, depth + 1);
    }
    m_using.pop_back();
    CloseGroup(group, local, firstPath);
    m_path.PopAttributes();
}

bool document_parser::FilterShowsGraphic(const std::string& id)
{
    // Answers are kept by id, as many elements may name the same filter. An id that leads to no
    // filter, or a filter without primitives, gives true.
    const auto known = m_filterShowsGraphic.find(id);
    if (known != m_filterShowsGraphic.end())
        return known->second;
    const int filter = m_tree.Find(id);
    bool shows = true;
    if (filter >= 0 && m_tree.Node(filter).name == "filter") {
        // Which results hold the picture: a primitive's inputs are its in
        // and in2 (and its merge nodes'), by default the result before it,
        // the first one's the element's picture itself.
        std::map<std::string, bool, std::less<>> named;
        bool previous = true;
        bool any = false;
        // Tells whether an input carries the picture. A name that is neither SourceGraphic nor a
        // result seen so far carries none, and SourceAlpha is among those.
        const auto holds = [&](const std::string* input) {
            if (!input)
                return previous;
            const std::string_view in = TrimSpace(*input);
            if (in == "SourceGraphic")
                return true;
            const auto result = named.find(in);
            return result != named.end() && result->second;
        };
        // For feOffset with the input "SourceAlpha", followed by feGaussianBlur, made is false
        // twice: a shadow alone. An feMerge of that blur and SourceGraphic after them makes it
        // true again, and the element is drawn.
        for (int child : m_tree.Node(filter).children) {
            const svg_node& primitive = m_tree.Node(child);
            if (primitive.name.compare(0, 2, "fe") != 0)
                continue;
            bool made = false;
            if (primitive.name == "feMerge") {
                for (int node : primitive.children)
                    if (m_tree.Node(node).name == "feMergeNode")
                        made = made || holds(m_tree.Node(node).Attribute("in"));
            } else if (primitive.name == "feFlood" || primitive.name == "feImage" || primitive.name == "feTurbulence") {
                // These primitives produce a picture of their own and take none in.
                made = false;
            } else {
                made = holds(primitive.Attribute("in"));
                if (primitive.name == "feBlend" || primitive.name == "feComposite" ||
                    primitive.name == "feDisplacementMap")
                    made = made || holds(primitive.Attribute("in2"));
            }
            // A later result of the same name replaces the earlier one for the primitives that
            // follow.
            if (const std::string* result = primitive.Attribute("result"))
                named[std::string(TrimSpace(*result))] = made;
            previous = made;
            any = true;
        }
        // What the last primitive made is the filter's result.
        shows = !any || previous;
    }
    m_filterShowsGraphic.emplace(id, shows);
    return shows;
}

// Adds one path for the shape, in a state of its own. With clipOutline the path is an outline for
// MakeClip: its paint is reduced to a plain fill, and visibility and opacity are not looked at.
void document_parser::Shape(int node, bool clipOutline)
{
    local_style local;
    if (!OpenElement(node, local))
        return;
    if (local.hasTransform)
        m_path.GetTransform().premultiply(local.transform);
    path_style* top = const_cast<path_style*>(m_path.CurrentAttributes());
    if (clipOutline) {
        // An outline of a clip: filled by the clip rule, painted nowhere.
        top->even_odd = top->clip_even_odd;
        top->fill_on = true;
        top->stroke_on = false;
        top->fill_gradient.clear();
        top->opacity = 1;
    } else {
        // The word currentColor is resolved only here, after the declarations are applied, so it
        // makes no difference whether color came before or after fill.
        if (top->fill_current)
            top->fill_color = top->color;
        if (top->stroke_current)
            top->stroke_color = top->color;
        // A hidden shape still adds its path, without paint, and so still counts in the bounding
        // box of a clip. One with display "none" adds no path at all.
        if (!top->visible)
            top->fill_on = top->stroke_on = false;
        if (!(top->stroke_width > 0))
            top->stroke_on = false;
        // The shape's own opacity: a layer when a stroke lies over a fill,
        // else a factor of its paint.
        top->opacity = 1;
    }
    // Where a stroke lies over a fill, an opacity on each would let the fill show through the
    // inner half of the stroke. Both are therefore drawn at full strength into a group that
    // carries the opacity. With just one of them the factor on the path gives the same picture
    // without a group.
    const bool layer = !clipOutline && local.opacity < 1 && top->fill_on && top->stroke_on;
    if (!clipOutline && !layer)
        top->opacity = local.opacity;
    const unsigned firstPath = m_path.PathCount();
    // Without a group CloseGroup is not called, so MakeClip is not reached from a clip outline: a
    // clip-path on it has no effect, and a clipPath whose shapes name it cannot recurse. The group
    // is opened before BeginPath so that the path belongs to it.
    const int group = clipOutline ? -1 : OpenGroup(local, layer);
    m_path.BeginPath();
    AddShapeOutline(m_tree.Node(node));
    m_path.EndPath();
    if (group >= 0) {
        // Keeps the group for CloseGroup's test: a clip or a layer.
        CloseGroup(group, local, firstPath);
    }
    m_path.PopAttributes();
}

// Runs between BeginPath and EndPath. A shape whose size leaves nothing to draw, such as a circle
// of radius 0, adds no vertices; CloseGroup passes over such an empty path.
void document_parser::AddShapeOutline(const svg_node& node)
{
    const std::string_view name = node.name;
    if (name == "path") {
        if (const std::string* d = node.Attribute("d")) {
            // The tokenizer is shared by the shapes, so reading has to begin with SetPathString.
            m_tokenizer.SetPathString(*d);
            m_path.ParsePathData(m_tokenizer);
        }
        return;
    }
    auto length = [&](const char* attribute, int axis) {
        const std::string* v = node.Attribute(attribute);
        return v ? ReadUserLength(*v, axis) : 0.0;
    };
    // Four cubic quarters, starting at the largest x and going to the largest y first. For a
    // radius of 10 the control points lie about 5.523 from the ends of each quarter.
    auto ellipseOutline = [this](double cx, double cy, double rx, double ry) {
        const double kx = kKappa * rx, ky = kKappa * ry;
        m_path.MoveTo(cx + rx, cy);
        m_path.CubicTo(cx + rx, cy + ky, cx + kx, cy + ry, cx, cy + ry);
        m_path.CubicTo(cx - kx, cy + ry, cx - rx, cy + ky, cx - rx, cy);
        m_path.CubicTo(cx - rx, cy - ky, cx - kx, cy - ry, cx, cy - ry);
        m_path.CubicTo(cx + kx, cy - ry, cx + rx, cy - ky, cx + rx, cy);
        m_path.CloseSubpath();
    };
    if (name == "circle") {
        const double r = length("r", 2);
        if (r > 0)
            ellipseOutline(length("cx", 0), length("cy", 1), r, r);
    } else if (name == "ellipse") {
        const double rx = length("rx", 0), ry = length("ry", 1);
        if (rx > 0 && ry > 0)
            ellipseOutline(length("cx", 0), length("cy", 1), rx, ry);
    } else if (name == "rect") {
        const double x = length("x", 0), y = length("y", 1);
        const double w = length("width", 0), h = length("height", 1);
        if (!(w > 0) || !(h > 0))
            return;
        double rx = length("rx", 0), ry = length("ry", 1);
        // A negative radius counts as not given, and a single one serves for both: an rx of "5"
        // alone rounds the corners by 5 and 5.
        const bool hasRx = node.Attribute("rx") && rx >= 0, hasRy = node.Attribute("ry") && ry >= 0;
        if (!hasRx)
            rx = hasRy ? ry : 0;
        if (!hasRy)
            ry = hasRx ? rx : 0;
        // At most half a side, so that two corners may meet but not overlap: an rx of "20" on a
        // width of 30 becomes 15.
        rx = std::min(std::max(rx, 0.0), w / 2);
        ry = std::min(std::max(ry, 0.0), h / 2);
        if (rx > 0 && ry > 0) {
            const double kx = kKappa * rx, ky = kKappa * ry;
            // Edges and corner curves alternate, from the end of the top left corner along the top
            // edge and round until the last curve reaches the starting point.
            m_path.MoveTo(x + rx, y);
            m_path.LineTo(x + w - rx, y);
            m_path.CubicTo(x + w - rx + kx, y, x + w, y + ry - ky, x + w, y + ry);
            m_path.LineTo(x + w, y + h - ry);
            m_path.CubicTo(x + w, y + h - ry + ky, x + w - rx + kx, y + h, x + w - rx, y + h);
            m_path.LineTo(x + rx, y + h);
            m_path.CubicTo(x + rx - kx, y + h, x, y + h - ry + ky, x, y + h - ry);
            m_path.LineTo(x, y + ry);
            m_path.CubicTo(x, y + ry - ky, x + rx - kx, y, x + rx, y);
            m_path.CloseSubpath();
        } else {
            m_path.MoveTo(x, y);
            m_path.LineTo(x + w, y);
            m_path.LineTo(x + w, y + h);
            m_path.LineTo(x, y + h);
            m_path.CloseSubpath();
        }
    } else if (name == "line") {
        m_path.MoveTo(length("x1", 0), length("y1", 1));
        m_path.LineTo(length("x2", 0), length("y2", 1));
    } else if (name == "polyline" || name == "polygon") {
        const std::string* points = node.Attribute("points");
        m_tokenizer.SetPathString(points ? std::string_view(*points) : std::string_view());
        // Next moves to the next item, LastNumber gives it as x, and NextNumber fetches the y that
        // goes with it. Without a first item the path stays empty.
        if (!m_tokenizer.Next())
            return;
        double px = m_tokenizer.LastNumber();
        double py = m_tokenizer.NextNumber(0);
        m_path.MoveTo(px, py);
        while (m_tokenizer.Next()) {
            px = m_tokenizer.LastNumber();
            py = m_tokenizer.NextNumber(0);
            m_path.LineTo(px, py);
        }
        if (name == "polygon")
            m_path.CloseSubpath();
    }
}

// Measures the paths from firstPath on in the coordinates of the clipped element, as least x,
// least y, greatest x, greatest y. On false the box is not written.
bool document_parser::PathsBoundingBox(unsigned firstPath, const trans_affine& ctm, double* box) const
{
    trans_affine back = ctm;
    // A matrix that flattens everything, such as that of "scale(0)", has no inverse.
    if (std::fabs(back.determinant()) < 1e-300)
        return false;
    back.invert();
    bool any = false;
    const path_storage& storage = m_path.Storage();
    for (unsigned i = firstPath; i < m_path.PathCount(); ++i) {
        const path_style& s = m_path.PathStyle(i);
        // Outlines of clips inside the content were added among its paths, but are no part of the
        // picture.
        if (s.clip_of >= 0)
            continue;
        // A path keeps the full transform it was added with, which inner elements may have
        // extended. Going back through ctm leaves just the part that lies within the clipped
        // element.
        trans_affine m = s.transform;
        m *= back;
        for (unsigned k = s.first_vertex; k < m_path.PathEnd(i) && k < storage.total_vertices(); ++k) {
            double x, y;
            if (!is_vertex(storage.vertex(k, &x, &y)))
                continue;
            m.transform(&x, &y);
            if (!any) {
                box[0] = box[2] = x;
                box[1] = box[3] = y;
                any = true;
            } else {
                box[0] = std::min(box[0], x);
                box[1] = std::min(box[1], y);
                box[2] = std::max(box[2], x);
                box[3] = std::max(box[3], y);
            }
        }
    }
    return any;
}

// Turns a clipPath element into a clip and returns its number. The matrix is that of the clipped
// element, and its content starts at firstPath. The outlines are added as paths of their own, then
// assigned to the clip one by one.
int document_parser::MakeClip(int clipNode, const trans_affine& ctm, unsigned firstPath)
{
    const int clip = m_path.AddClip();
    const svg_node& c = m_tree.Node(clipNode);
    trans_affine base = ctm;
    const std::string* units = c.Attribute("clipPathUnits");
    if (units && TrimSpace(*units) == "objectBoundingBox") {
        double box[4];
        if (!PathsBoundingBox(firstPath, ctm, box))
            return clip;  // nothing to clip: an empty clip
        // Maps the unit square onto the box: for a box from (10, 20) to (110, 70) the point (0.5,
        // 0.5) becomes (60, 45). The clipPath's own transform is put in front of this and so works
        // in unit coordinates.
        base.premultiply(trans_affine(box[2] - box[0], 0, 0, box[3] - box[1], box[0], box[1]));
    }
    if (const std::string* transform = c.Attribute("transform"))
        base.premultiply(ReadTransform(*transform));
    // The outlines inherit from the clipPath element, not from what it
    // clips.
    const size_t depth = m_path.AttributeDepth();
    m_path.PushDefaultAttributes();
    local_style local;
    ApplyDeclarations(clipNode, local);
    // Set whole, as base already holds the clipPath's transform; applying local.transform as well
    // would count it twice.
    m_path.GetTransform() = base;
    std::vector<int> outlines;
    for (int child : c.children) {
        const svg_node& n = m_tree.Node(child);
        if (IsShapeName(n.name)) {
            outlines.push_back(child);
        } else if (n.name == "use") {
            const int target = m_tree.FindReference(n);
            // Only a direct reference to a shape is followed. A use of a group or of another use
            // adds nothing to the clip, so no round of references can arise here.
            if (target >= 0 && IsShapeName(m_tree.Node(target).name)) {
                // A use of a shape: its position and transform, then the
                // shape's own.
                m_path.PushAttributes();
                local_style useLocal;
                ApplyDeclarations(child, useLocal);
                auto coordinate = [&](const char* a, int axis) {
                    const std::string* v = n.Attribute(a);
                    return v ? ReadUserLength(*v, axis) : 0.0;
                };
                if (useLocal.hasTransform)
                    m_path.GetTransform().premultiply(useLocal.transform);
                m_path.GetTransform().premultiply(trans_affine_translation(coordinate("x", 0), coordinate("y", 1)));
                if (useLocal.display) {
                    const unsigned at = m_path.PathCount();
                    Shape(target, true);
                    // The range is empty when the shape has display "none", since Shape then adds
                    // no path.
                    for (unsigned i = at; i < m_path.PathCount(); ++i)
                        m_path.AddClipOutline(clip, i);
                }
                m_path.PopAttributes();
            }
            continue;
        }
    }
    for (int child : outlines) {
        const unsigned at = m_path.PathCount();
        Shape(child, true);
        for (unsigned i = at; i < m_path.PathCount(); ++i)
            m_path.AddClipOutline(clip, i);
    }
    // Returns to the depth from before the default state was pushed, so that the clipped element's
    // state is on top again for CloseGroup's caller.
    while (m_path.AttributeDepth() > depth)
        m_path.PopAttributes();
    return clip;
}

// ---------------------------------------------------------------------------
// Value readers

double document_parser::ReadNumber(std::string_view value)
{
    // The percent sign has to be the last character: "50%" is 0.5.
    value = TrimSpace(value);
    double v = ReadLeadingDouble(value);
    if (!value.empty() && value.back() == '%')
        v /= 100;
    return v;
}

double document_parser::ReadLength(std::string_view value)
{
    value = TrimSpace(value);
    double v = ReadNumber(value);
    if (value.size() >= 2) {
        // "72pt" and "25.4mm" are both 96. Other units, px and em among them, leave the number as
        // it is. A percentage arrives as a fraction from ReadNumber; ReadUserLength handles
        // percentages before it gets here.
        const std::string_view unit = value.substr(value.size() - 2);
        // At 96 pixels to the inch, as style sheets measure.
        if (unit == "pt")
            v *= 96.0 / 72.0;
        else if (unit == "pc")
            v *= 16;
        else if (unit == "mm")
            v *= 96.0 / 25.4;
        else if (unit == "cm")
            v *= 96.0 / 2.54;
        else if (unit == "in")
            v *= 96;
    }
    // The number read is finite, but a unit's factor can push a huge one past double's range; that
    // gives 0.
    return std::isfinite(v) ? v : 0.0;
}

bool document_parser::ReadColor(std::string_view value, rgba8& color)
{
    value = TrimSpace(value);
    if (!value.empty() && value[0] == '#') {
        const std::string_view hex = value.substr(1);
        size_t digits = 0;
        while (digits < hex.size() && HexDigitValue(hex[digits]) >= 0)
            ++digits;
        auto nibble = [&](size_t i) { return static_cast<unsigned>(HexDigitValue(hex[i])); };
        // Each digit stands for itself doubled, which multiplying by 17 does: "#f80" gives 255,
        // 136, 0. A fourth digit is the alpha.
        if (digits == hex.size() && (digits == 3 || digits == 4)) {
            color = rgba8(nibble(0) * 17, nibble(1) * 17, nibble(2) * 17, digits == 4 ? nibble(3) * 17 : 255);
            return true;
        }
        // The last pair is the alpha: "#ff000080" is red with an alpha of 128.
        if (digits == hex.size() && digits == 8) {
            color = rgba8(nibble(0) * 16 + nibble(1), nibble(2) * 16 + nibble(3), nibble(4) * 16 + nibble(5),
                          nibble(6) * 16 + nibble(7));
            return true;
        }
        // Otherwise as many hexadecimal digits as follow, the last six of
        // them; too many saturate.
        unsigned long long v = 0;
        for (size_t i = 0; i < digits; ++i) {
            // Tested before the multiplication, which would otherwise drop the leading digits. A
            // saturated value has all bits set and gives white.
            if (v > (std::numeric_limits<unsigned long long>::max() >> 4)) {
                v = std::numeric_limits<unsigned long long>::max();
                break;
            }
            v = v * 16 + nibble(i);
        }
        // "#ff8800" gives 255, 136, 0 and "#12" gives 0, 0, 18. With no digit at all the colour is
        // black, so text that starts with # does not fail.
        color = rgba8((v >> 16) & 0xFF, (v >> 8) & 0xFF, v & 0xFF, 255);
        return true;
    }
    const bool rgba = value.substr(0, 5) == "rgba(";
    if (rgba || value.substr(0, 4) == "rgb(") {
        const size_t open = value.find('(');
        const size_t close = value.find(')', open);
        if (close == std::string_view::npos)
            return false;
        std::string_view args = value.substr(open + 1, close - open - 1);
        // The alpha is 1 unless a fourth value is given, which "rgb(" takes just as "rgba(" does.
        double c[4] = {0, 0, 0, 1};
        int count = 0;
        while (count < 4) {
            // Commas, white space and the slash all separate, so "255, 0, 0, 0.5" and "255 0 0 /
            // 50%" read alike.
            args = TrimLeft(args, " \t\n\r\v\f,/");
            if (args.empty())
                break;
            double v = 0;
            const char* end = ReadDouble(args.data(), args.data() + args.size(), v);
            if (end == args.data())
                return false;
            args.remove_prefix(size_t(end - args.data()));
            const bool percent = !args.empty() && args.front() == '%';
            if (percent)
                args.remove_prefix(1);
            if (count < 3)
                c[count] = percent ? v * 255 / 100 : v;
            else
                c[count] = percent ? v / 100 : v;
            ++count;
        }
        // Fewer than three values make the colour invalid, as does anything left over after the
        // fourth.
        if (count < 3 || !TrimSpace(args).empty())
            return false;
        // Held to the range before rounding: "120%" is 306 and becomes 255, "50%" is 127.5 and
        // becomes 128.
        auto channel = [](double v) { return static_cast<unsigned>(std::lround(std::clamp(v, 0.0, 255.0))); };
        color = rgba8(channel(c[0]), channel(c[1]), channel(c[2]), channel(c[3] * 255));
        return true;
    }
    // Keywords in any case.
    if (value.size() > 32)
        return false;
    // The letters A to Z are lowered by hand, so the process's locale has no say in it.
    std::string lower(value);
    for (char& ch : lower)
        if (ch >= 'A' && ch <= 'Z')
            ch = char(ch - 'A' + 'a');
    if (lower == "transparent") {
        color = rgba8(0, 0, 0, 0);
        return true;
    }
    return FindNamedColor(lower, color);
}

// Takes the id between "#" and the next ")", without quotes or white space at its end, so url(#a)
// and url("#a") both give a. A bare "#a" is refused for lack of the parenthesis. On false id is
// left as it was.
bool document_parser::ReadReference(std::string_view value, std::string& id)
{
    const size_t hash = value.find('#');
    if (hash == std::string_view::npos)
        return false;
    const size_t close = value.find(')', hash + 1);
    if (close == std::string_view::npos)
        return false;
    std::string_view name = value.substr(hash + 1, close - hash - 1);
    name = TrimRight(name, " \t\n\r\v\f\"'");
    if (name.empty())
        return false;
    id.assign(name);
    return true;
}

// Builds one matrix from a list of functions. Text that is not understood is passed over, and the
// functions around it still count.
trans_affine document_parser::ReadTransform(std::string_view value)
{
    static constexpr std::string_view kNames[] = {"matrix", "translate", "rotate", "scale", "skewX", "skewY"};
    static constexpr int kMaxArgs[] = {6, 2, 3, 2, 1, 1};
    static constexpr std::string_view kNumberChars = "0123456789+-.eE";

    trans_affine result;
    size_t pos = 0;
    while (pos < value.size()) {
        const char c = value[pos];
        // The function names begin with a small letter, so anything else here is a separator or
        // the ")" of the function before.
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
            // Without a ")" the arguments run to the end of the text: find then returns the
            // largest size_t, and min picks the text's size.
            close = std::min(value.find(')', open), value.size());
            size_t p = open + 1;
            while (p < close) {
                if (kNumberChars.find(value[p]) == std::string_view::npos) {
                    ++p;
                    continue;
                }
                // One number, as far as it reads ("10-5" is 10 and -5); a run
                // that reads as no number counts as 0 and is passed over.
                double v = 0;
                const char* end = ReadDouble(value.data() + p, value.data() + close, v);
                // The count stops at 7, enough to tell that there were too many, while no more
                // than six values are stored.
                if (count < 6)
                    args[count] = v;
                if (count < 7)
                    ++count;
                if (end > value.data() + p) {
                    p = size_t(end - value.data());
                } else {
                    // Passes over the rest of the run but stops at a sign, which may begin a
                    // number: "--5" reads as 0 and -5.
                    ++p;
                    while (p < close && kNumberChars.find(value[p]) != std::string_view::npos && value[p] != '-' &&
                           value[p] != '+')
                        ++p;
                }
            }
        }
        pos = close;

        if (count > kMaxArgs[function])
            continue;  // more arguments than the function takes: ignored
        trans_affine m;
        // The matrix may be built from arguments that were not given and stand at 0; valid then
        // keeps it out of the result.
        bool valid = true;
        const double toRad = pi / 180.0;
        switch (function) {
        case 0:  // matrix
            valid = count == 6;
            m = trans_affine(args[0], args[1], args[2], args[3], args[4], args[5]);
            break;
        case 1:  // translate
            valid = count >= 1;
            // A single argument moves along x only.
            m = trans_affine_translation(args[0], count == 2 ? args[1] : 0);
            break;
        case 2:  // rotate
            if (count == 1) {
                m = trans_affine_rotation(args[0] * toRad);
            } else if (count == 3) {
                // Turns about a point: it is moved to the origin, the rotation applied, and then
                // moved back, so "rotate(90 10 0)" leaves (10, 0) where it is.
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
        // Put in front, so the last function in the text acts first on a point: "translate(10)
        // scale(2)" takes an x of 1 to 2 and then to 12.
        if (valid)
            result.premultiply(m);
    }
    return result;
}

}  // namespace agg::svg
