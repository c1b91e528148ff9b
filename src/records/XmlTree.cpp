/*
 * Turns XML text into a linked tree of elements, either by a strict single-pass reader or by
 * copying a document the general parser built. Read clears the tree and runs a CReader over the
 * text; the reader moves one cursor forward, takes elements, attribute arrays and resolved strings
 * from the tree's block stores, and gives up at the first thing it doesn't handle, after which
 * Read clears the tree again. Copy fills the same stores from a tinyxml2 document. Clear frees the
 * stores, so element and attribute pointers obtained earlier die with the next Read or Copy, even
 * one that yields nothing.
 */
#include "records/XmlTree.h"

#include <tinyxml2.h>

#include <cstring>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

// The parser refuses elements nested about as deep as its limit; nesting
// near it is left to the parser.
constexpr size_t kMaxDepth = TINYXML2_MAX_ELEMENT_DEPTH - 10;

// Counts of items per block, not bytes. A request larger than its block size gets a block of its
// own size.
constexpr size_t kElementBlock = 4096;
constexpr size_t kAttributeBlock = 4096;
constexpr size_t kCharBlock = 1 << 16;

bool IsSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// Bytes of multi-byte UTF-8 characters match none of these ranges, whether char is signed or not,
// so a name beyond ASCII ends early or comes out empty and the tag is refused.
bool IsNameStart(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c == ':';
}

bool IsNameChar(char c)
{
    return IsNameStart(c) || (c >= '0' && c <= '9') || c == '.' || c == '-';
}

// The length is compared first, so memcmp never reads past end and callers may test near the end
// of the text.
bool StartsWith(const char* p, const char* end, std::string_view what)
{
    return static_cast<size_t>(end - p) >= what.size() && std::memcmp(p, what.data(), what.size()) == 0;
}

// The first character from p on that ends an attribute value or needs more
// than a copy (the quote, '&', a carriage return, vertical tab or form
// feed); end when there is none. Sixteen characters at a time: the values
// are most of an archive's text (the lists of points).
const char* FindValueStop(const char* p, const char* end, char quote)
{
#if defined(__SSE2__)
    const __m128i quotes = _mm_set1_epi8(quote);
    const __m128i ampersands = _mm_set1_epi8('&');
    const __m128i firstControl = _mm_set1_epi8('\v');
    const __m128i controlSpan = _mm_set1_epi8('\r' - '\v');
    // The load needs sixteen readable bytes, hence the bound; a shorter tail goes to the plain
    // loop below.
    for (; end - p >= 16; p += 16) {
        const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        // '\v' to '\r': x - '\v', as unsigned, at most the span.
        const __m128i fromControl = _mm_sub_epi8(x, firstControl);
        // SSE2 has no unsigned byte comparison, so "min(v, span) == v" stands for "v <= span".
        // With '\v' = 11 and a span of 2, a form feed (12) gives 1 and stops; a tab (9) wraps to
        // 254 and 'A' (65) gives 54, and both pass.
        const __m128i control = _mm_cmpeq_epi8(_mm_min_epu8(fromControl, controlSpan), fromControl);
        const __m128i stop =
            _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(x, quotes), _mm_cmpeq_epi8(x, ampersands)), control);
        // Bit i of the mask belongs to byte i, so the lowest set bit is the earliest stop in the
        // block.
        if (const int mask = _mm_movemask_epi8(stop))
            return p + __builtin_ctz(static_cast<unsigned>(mask));
    }
#endif
    for (; p < end; ++p)
        if (*p == quote || *p == '&' || (*p >= '\v' && *p <= '\r'))
            return p;
    return end;
}

// The ASCII character of a character reference after "&#" at p (up to
// end): its code and where the reference ends; false for any other code,
// form or length.
bool AsciiReference(const char*& p, const char* end, char& out)
{
    const bool hex = p < end && *p == 'x';
    if (hex)
        ++p;
    unsigned code = 0;
    int digits = 0;
    // The loop may take a fifth digit so that the check below can tell "too long" from "four
    // digits"; it also keeps code far from overflow. "65;" gives 65 with two digits, hence 'A',
    // while "00065;" stops with five digits and is refused.
    for (; p < end && digits <= 4; ++p, ++digits) {
        const char c = *p;
        unsigned digit;
        if (c >= '0' && c <= '9')
            digit = unsigned(c - '0');
        else if (hex && c >= 'a' && c <= 'f')
            digit = unsigned(c - 'a' + 10);
        else if (hex && c >= 'A' && c <= 'F')
            digit = unsigned(c - 'A' + 10);
        else
            break;
        code = code * (hex ? 16 : 10) + digit;
    }
    if (digits == 0 || digits > 4 || p == end || *p != ';' || code == 0 || code > 0x7F)
        return false;
    ++p;
    out = static_cast<char>(code);
    return true;
}

}  // namespace

// A linear search in the order of the tag. The pointer leads into the tree's attribute store and
// is valid until the tree is cleared.
const std::string_view* CXmlElement::Attribute(std::string_view name) const
{
    for (uint32_t i = 0; i < m_attributeCount; ++i)
        if (m_attributes[i].name == name)
            return &m_attributes[i].value;
    return nullptr;
}

// Only links change; no element is copied or freed. If P holds A and B, and A holds x, y and z,
// then calling this on A with y leaves A with x, and P with A, y, z, B. A null rest, an element
// without a parent, or a rest that isn't a child of this one changes nothing.
void CXmlElement::MoveChildrenFromToAfter(CXmlElement* rest)
{
    if (!rest || !m_parent)
        return;
    if (m_firstChild == rest) {
        m_firstChild = nullptr;
    } else {
        // Siblings are linked one way, so the predecessor of rest has to be searched for; the
        // search also proves that rest is a child here before anything is altered.
        CXmlElement* before = m_firstChild;
        while (before && before->m_next != rest)
            before = before->m_next;
        if (!before)
            return;
        before->m_next = nullptr;
    }
    CXmlElement* last = rest;
    for (CXmlElement* e = rest; e; e = e->m_next) {
        e->m_parent = m_parent;
        last = e;
    }
    // The tail must take over the old next sibling before m_next is overwritten, or the siblings
    // after this element would be lost.
    last->m_next = m_next;
    m_next = rest;
}

// Hands out consecutive items from the newest block. When too few are left the remainder is
// abandoned and a new block begun: with 10 left and 20 wanted from blocks of 4096, 4076 remain
// afterwards. Growing the list of blocks moves only the owning pointers, so items already handed
// out keep their addresses. Chars come uninitialized.
template <typename T>
T* CXmlTree::Store<T>::Take(size_t count, size_t blockSize)
{
    if (count > left) {
        const size_t size = std::max(count, blockSize);
        blocks.push_back(std::make_unique_for_overwrite<T[]>(size));
        next = blocks.back().get();
        left = size;
    }
    T* taken = next;
    next += count;
    left -= count;
    return taken;
}

template <typename T>
void CXmlTree::Store<T>::Clear()
{
    blocks.clear();
    left = 0;
    next = nullptr;
}

CXmlTree::CXmlTree() = default;
CXmlTree::~CXmlTree() = default;

CXmlElement* CXmlTree::NewElement()
{
    CXmlElement* e = m_elements.Take(1, kElementBlock);
    *e = CXmlElement();
    return e;
}

CXmlAttribute* CXmlTree::NewAttributes(size_t count)
{
    return m_attributes.Take(count, kAttributeBlock);
}

char* CXmlTree::NewChars(size_t count)
{
    return m_chars.Take(count, kCharBlock);
}

// Drops the root along with the elements it points into. Strings that were resolved into the char
// store die here too; those pointing into the caller's text do not.
void CXmlTree::Clear()
{
    m_elements.Clear();
    m_attributes.Clear();
    m_chars.Clear();
    m_root = nullptr;
}

// Reads one text into one tree. Its methods work at the cursor m_p and advance it; after a failure
// neither the cursor nor the partly built tree is usable, which is why Read clears the tree.
class CXmlTree::CReader {
public:
    CReader(CXmlTree& tree, const char* text, size_t size) : m_tree(tree), m_p(text), m_end(text + size) {}

    bool Run()
    {
        // The parser ends the text at a NUL.
        if (std::memchr(m_p, '\0', static_cast<size_t>(m_end - m_p)))
            return false;
        // White space goes first, so a byte order mark is accepted after it as well as at the very
        // start.
        SkipSpace();
        if (StartsWith(m_p, m_end, "\xEF\xBB\xBF"))
            m_p += 3;
        // Declarations first, then comments, then the root element.
        bool declarationsOnly = true;
        for (;;) {
            SkipSpace();
            if (StartsWith(m_p, m_end, "<?")) {
                // A declaration that follows a comment ends the reading, since the flag is cleared
                // by the first comment.
                if (!declarationsOnly || !SkipPast(2, "?>"))
                    return false;
            } else if (StartsWith(m_p, m_end, "<!--")) {
                declarationsOnly = false;
                if (!SkipPast(4, "-->"))
                    return false;
            } else {
                break;
            }
        }
        // "<!" here is a document type or the like, as comments were consumed above. Any other
        // character that can't begin a name is caught by StartTag.
        if (m_p == m_end || *m_p != '<' || StartsWith(m_p, m_end, "<!") || StartsWith(m_p, m_end, "</"))
            return false;
        if (!ReadRoot())
            return false;
        // After the root only white space and comments may follow; a second root or stray text
        // fails.
        for (;;) {
            SkipSpace();
            if (m_p == m_end)
                return true;
            if (!StartsWith(m_p, m_end, "<!--") || !SkipPast(4, "-->"))
                return false;
        }
    }

private:
    // One level of the elements still open. lastChild lets a new child be appended without walking
    // the siblings; anyChild is set by the first text or child element, so that later text is not
    // taken as the element's.
    struct Open {
        CXmlElement* element;
        CXmlElement* lastChild;
        bool anyChild;
    };

    void SkipSpace()
    {
        while (m_p < m_end && IsSpace(*m_p))
            ++m_p;
    }

    // Past the first `close` after the `open` characters at m_p.
    bool SkipPast(size_t open, std::string_view close)
    {
        // The caller has already matched the opening characters, so the subtraction can't wrap.
        // The search starts behind them, which keeps "<!-->" from closing itself with the dashes
        // of its own opening.
        const std::string_view rest(m_p + open, static_cast<size_t>(m_end - m_p) - open);
        const size_t at = rest.find(close);
        if (at == std::string_view::npos)
            return false;
        m_p = rest.data() + at + close.size();
        return true;
    }

    // An empty result means no name starts here, and the cursor has then not moved.
    std::string_view Name()
    {
        const char* start = m_p;
        if (m_p == m_end || !IsNameStart(*m_p))
            return {};
        while (m_p < m_end && IsNameChar(*m_p))
            ++m_p;
        return std::string_view(start, static_cast<size_t>(m_p - start));
    }

    // The text of a run of characters as the parser gives it: references
    // resolved, in the tree's store when there are any. False for a carriage
    // return (the parser's line-end rules are left to it), a reference this
    // reader does not resolve or a character it leaves to the parser.
    bool Resolve(std::string_view run, std::string_view& out)
    {
        const char* p = run.data();
        const char* end = p + run.size();
        const char* amp = nullptr;
        // The whole run is checked for raw control characters before anything is stored. A
        // carriage return written as "&#13;" passes, because it is resolved later.
        for (const char* q = p; q < end; ++q) {
            const char c = *q;
            if (c == '\r' || c == '\v' || c == '\f')
                return false;
            if (c == '&' && !amp)
                amp = q;
        }
        if (!amp) {
            out = run;
            return true;
        }
        // The run's length is room enough, since a reference is longer than the one character it
        // becomes: "a&lt;b" reserves 6 and uses 3. The unused rest stays reserved until the tree
        // is cleared.
        char* to = m_tree.NewChars(run.size());
        char* o = to;
        const size_t plain = static_cast<size_t>(amp - p);
        std::memcpy(o, p, plain);
        o += plain;
        p = amp;
        while (p < end) {
            if (*p != '&') {
                *o++ = *p++;
                continue;
            }
            ++p;
            static constexpr std::pair<std::string_view, char> kNamed[] = {
                {"quot;", '"'}, {"amp;", '&'}, {"apos;", '\''}, {"lt;", '<'}, {"gt;", '>'}};
            bool found = false;
            for (const auto& [name, c] : kNamed) {
                if (StartsWith(p, end, name)) {
                    *o++ = c;
                    p += name.size();
                    found = true;
                    break;
                }
            }
            if (found)
                continue;
            // Reached by an '&' that begins none of the five names; only a numeric reference is
            // still possible.
            if (p == end || *p != '#')
                return false;
            ++p;
            char c;
            if (!AsciiReference(p, end, c))
                return false;
            *o++ = c;
        }
        out = std::string_view(to, static_cast<size_t>(o - to));
        return true;
    }

    // A start tag at m_p ("<" and a name): 0 when content follows, 1 when
    // the element closed itself, -1 when the tag is left to the parser.
    int StartTag(CXmlElement*& made)
    {
        ++m_p;
        const std::string_view name = Name();
        if (name.empty())
            return -1;
        // One scratch list serves all tags, as a tag is finished before the next begins; clearing
        // it keeps its capacity.
        m_attributes.clear();
        int result;
        for (;;) {
            SkipSpace();
            if (m_p == m_end)
                return -1;
            if (*m_p == '>') {
                ++m_p;
                result = 0;
                break;
            }
            if (*m_p == '/') {
                if (m_end - m_p < 2 || m_p[1] != '>')
                    return -1;
                m_p += 2;
                result = 1;
                break;
            }
            const std::string_view attribute = Name();
            if (attribute.empty())
                return -1;
            SkipSpace();
            if (m_p == m_end || *m_p != '=')
                return -1;
            ++m_p;
            SkipSpace();
            if (m_p == m_end || (*m_p != '"' && *m_p != '\''))
                return -1;
            const char quote = *m_p++;
            const char* close = FindValueStop(m_p, m_end, quote);
            // Stopping at the end means the quote is never closed; stopping at anything but the
            // quote or '&' means a control character.
            if (close == m_end || (*close != quote && *close != '&'))
                return -1;
            std::string_view value(m_p, static_cast<size_t>(close - m_p));
            if (*close == '&') {
                // The fast scan halted at the first '&', so the closing quote is still to be
                // found. Resolve then gets the whole value from its start and checks the part
                // beyond the '&' for control characters, which the scan never reached.
                close = static_cast<const char*>(std::memchr(close, quote, static_cast<size_t>(m_end - close)));
                if (!close || !Resolve(std::string_view(m_p, static_cast<size_t>(close - m_p)), value))
                    return -1;
            }
            m_p = close + 1;
            // A repeated attribute name refuses the tag. The comparison runs over all earlier
            // ones, so its cost grows with the square of the attributes in a tag.
            for (const CXmlAttribute& earlier : m_attributes)
                if (earlier.name == attribute)
                    return -1;
            m_attributes.push_back({attribute, value});
        }
        made = m_tree.NewElement();
        made->m_name = name;
        if (!m_attributes.empty()) {
            // The count is known only now, so the array is taken in one piece of exact size;
            // Attributes() needs them contiguous.
            CXmlAttribute* attributes = m_tree.NewAttributes(m_attributes.size());
            std::copy(m_attributes.begin(), m_attributes.end(), attributes);
            made->m_attributes = attributes;
            made->m_attributeCount = static_cast<uint32_t>(m_attributes.size());
        }
        return result;
    }

    // Nesting is kept in a list of open levels instead of recursion. Each round handles the text
    // up to the next '<' and then that one tag; the loop ends when the root's end tag empties the
    // list.
    bool ReadRoot()
    {
        CXmlElement* root = nullptr;
        const int rootTag = StartTag(root);
        if (rootTag < 0)
            return false;
        m_tree.m_root = root;
        if (rootTag == 1)
            return true;
        std::vector<Open> open{{root, nullptr, false}};
        while (!open.empty()) {
            const char* lt = static_cast<const char*>(std::memchr(m_p, '<', static_cast<size_t>(m_end - m_p)));
            if (!lt)
                return false;
            if (lt > m_p) {
                // White space before a tag is no text; other text is kept
                // whole, with its white space.
                const std::string_view run(m_p, static_cast<size_t>(lt - m_p));
                bool space = true;
                for (const char c : run) {
                    // IsSpace doesn't count these two, and the test also covers runs that are
                    // otherwise blank, which never reach Resolve.
                    if (c == '\v' || c == '\f')
                        return false;
                    space = space && IsSpace(c);
                }
                if (!space) {
                    std::string_view text;
                    // Resolved even if the text is then dropped, so that a bad reference in any
                    // text refuses the file. For "<a>x<b/>y</a>" the text of a is "x"; for
                    // "<a><b/>y</a>" there is none.
                    if (!Resolve(run, text))
                        return false;
                    Open& top = open.back();
                    if (!top.anyChild) {
                        top.element->m_text = text;
                        top.element->m_hasText = true;
                        top.anyChild = true;
                    }
                }
                m_p = lt;
            }
            Open& top = open.back();
            if (m_end - m_p >= 2 && m_p[1] == '/') {
                m_p += 2;
                const std::string_view name = top.element->m_name;
                // The end tag must be the open element's name directly followed by '>'; "</a >" is
                // refused. The length test makes sure the character after the name exists, and the
                // '>' test keeps "</ab>" from closing a.
                if (!StartsWith(m_p, m_end, name) || static_cast<size_t>(m_end - m_p) <= name.size() ||
                    m_p[name.size()] != '>')
                    return false;
                m_p += name.size() + 1;
                open.pop_back();
                continue;
            }
            // A comment is no child for the text: that of the first child
            // after the comments is taken, as the parser does.
            if (StartsWith(m_p, m_end, "<!--")) {
                if (!SkipPast(4, "-->"))
                    return false;
                continue;
            }
            // open.size() is the depth of the parent the new child would get, so the limit is
            // tested before the child is made.
            if (StartsWith(m_p, m_end, "<!") || StartsWith(m_p, m_end, "<?") || open.size() >= kMaxDepth)
                return false;
            CXmlElement* child = nullptr;
            const int tag = StartTag(child);
            if (tag < 0)
                return false;
            child->m_parent = top.element;
            if (top.lastChild)
                top.lastChild->m_next = child;
            else
                top.element->m_firstChild = child;
            top.lastChild = child;
            top.anyChild = true;
            // Pushing may move the list and leave top dangling, so it comes after the last use of
            // top.
            if (tag == 0)
                open.push_back({child, nullptr, false});
        }
        return true;
    }

    CXmlTree& m_tree;
    const char* m_p;
    const char* m_end;
    std::vector<CXmlAttribute> m_attributes;
};

bool CXmlTree::Read(const char* text, size_t size)
{
    // Cleared before the arguments are checked, so a null or empty text also leaves an empty tree.
    Clear();
    if (!text || size == 0)
        return false;
    CReader reader(*this, text, size);
    if (reader.Run())
        return true;
    Clear();
    return false;
}

// Strings are not copied: names, values and texts point into the document. A document without a
// root element leaves the tree empty.
void CXmlTree::Copy(const tinyxml2::XMLDocument& document)
{
    Clear();
    const auto copy = [&](const tinyxml2::XMLElement& from, CXmlElement* parent) {
        CXmlElement* e = NewElement();
        e->m_parent = parent;
        e->m_name = from.Name();
        // Counted first, because the attribute array must be taken in one piece.
        uint32_t count = 0;
        for (const tinyxml2::XMLAttribute* a = from.FirstAttribute(); a; a = a->Next())
            ++count;
        if (count) {
            CXmlAttribute* attributes = NewAttributes(count);
            uint32_t i = 0;
            for (const tinyxml2::XMLAttribute* a = from.FirstAttribute(); a; a = a->Next())
                attributes[i++] = {a->Name(), a->Value()};
            e->m_attributes = attributes;
            e->m_attributeCount = count;
        }
        if (const char* text = from.GetText()) {
            e->m_text = text;
            e->m_hasText = true;
        }
        return e;
    };
    const tinyxml2::XMLElement* root = document.RootElement();
    if (!root)
        return;
    m_root = copy(*root, nullptr);
    // Depth first, each level's last copied child kept to link the next.
    std::vector<std::pair<const tinyxml2::XMLElement*, CXmlElement*>> open{{root, m_root}};
    std::vector<CXmlElement*> last{nullptr};
    // The three lists grow and shrink together: for each open level they hold the element, its
    // last copied child and the source child to copy next. For a root with children a (holding x)
    // and b, the order is root, a, x, b.
    std::vector<const tinyxml2::XMLElement*> next{root->FirstChildElement()};
    while (!open.empty()) {
        const tinyxml2::XMLElement* from = next.back();
        if (!from) {
            open.pop_back();
            last.pop_back();
            next.pop_back();
            continue;
        }
        // Advanced before the pushes below, after which back() would be the new level's entry.
        next.back() = from->NextSiblingElement();
        CXmlElement* parent = open.back().second;
        CXmlElement* e = copy(*from, parent);
        if (last.back())
            last.back()->m_next = e;
        else
            parent->m_firstChild = e;
        last.back() = e;
        open.emplace_back(from, e);
        last.push_back(nullptr);
        next.push_back(from->FirstChildElement());
    }
}
