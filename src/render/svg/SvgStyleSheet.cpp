/*
 * Reads CSS text into rules and finds the declarations that apply to one element of an SVG tree.
 * Parse strips comments, splits the text into blocks and stores a block's declarations once in a
 * shared list, which the rules refer to by index and count. Matching tests the rules against the
 * element and its ancestors and returns pointers into that list in the order they are to be
 * applied. The lookups by id work from an index that IndexIds builds, so it has to run once the
 * nodes are in place and before Find or FindReference.
 */
#include "render/svg/SvgStyleSheet.h"

#include "render/svg/SvgNumber.h"

#include <algorithm>

namespace agg::svg {

namespace {

// The text without CSS comments.
std::string StripComments(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        if (text.compare(i, 2, "/*") == 0) {
            // A comment that is never closed swallows the rest of the text.
            const size_t end = text.find("*/", i + 2);
            if (end == std::string_view::npos)
                break;
            i = end + 2;
            out += ' ';
        } else {
            out += text[i++];
        }
    }
    return out;
}

bool IsNameChar(char c)
{
    // Bytes from 0x80 up belong to names, so UTF-8 names stay whole. The cast is needed because
    // char may be signed.
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
           static_cast<unsigned char>(c) >= 0x80;
}

}  // namespace

bool svg_node::HasClass(std::string_view cls) const
{
    const std::string* value = Attribute("class");
    if (!value || cls.empty())
        return false;
    std::string_view list(*value);
    while (!list.empty()) {
        while (!list.empty() && IsSpace(list.front()))
            list.remove_prefix(1);
        size_t end = 0;
        while (end < list.size() && !IsSpace(list[end]))
            ++end;
        // Whole words are compared, so "dark" is not found in "darker". Trailing white space
        // leaves an empty word here, which cannot match because an empty cls was turned away
        // above.
        if (list.substr(0, end) == cls)
            return true;
        list.remove_prefix(end);
    }
    return false;
}

void svg_tree::IndexIds()
{
    // The index holds positions in m_nodes and does not follow later changes, so it is rebuilt
    // from nothing. Run this again after adding, moving or renaming elements.
    m_ids.clear();
    for (size_t i = 0; i < m_nodes.size(); ++i)
        if (const std::string* id = m_nodes[i].Attribute("id"))
            m_ids.emplace(*id, static_cast<int>(i));
}

int svg_tree::Find(std::string_view id) const
{
    const auto it = m_ids.find(std::string(id));
    return it == m_ids.end() ? -1 : it->second;
}

int svg_tree::FindReference(const svg_node& node) const
{
    // When both attributes are present "xlink:href" decides, even if its value turns out to name
    // nothing.
    const std::string* href = node.Attribute("xlink:href");
    if (!href)
        href = node.Attribute("href");
    if (!href)
        return -1;
    const std::string_view v = TrimSpace(*href);
    // A lone "#" and a reference that starts with a file name ("a.svg#b") both give -1.
    if (v.size() < 2 || v.front() != '#')
        return -1;
    return Find(v.substr(1));
}

std::vector<css_declaration> ParseDeclarations(std::string_view text)
{
    std::vector<css_declaration> out;
    size_t start = 0;
    int depth = 0;
    char quote = 0;
    // Turns one piece between semicolons into a declaration. A piece without a colon or without a
    // name is dropped; an empty value is kept.
    auto take = [&](std::string_view piece) {
        const size_t colon = piece.find(':');
        if (colon == std::string_view::npos)
            return;
        css_declaration d;
        // Colons doubled by mistake ("fill-opacity:: 0.5") still read.
        std::string_view name = TrimSpace(piece.substr(0, colon));
        while (!name.empty() && name.back() == ':')
            name.remove_suffix(1);
        std::string_view value = piece.substr(colon + 1);
        while (!value.empty() && (value.front() == ':' || IsSpace(value.front())))
            value.remove_prefix(1);
        value = TrimSpace(value);
        // White space around the "!" is allowed: "red ! important" gives the value "red" with the
        // flag set. Other text after the last "!" stays part of the value.
        const size_t bang = value.rfind('!');
        if (bang != std::string_view::npos && TrimSpace(value.substr(bang + 1)) == "important") {
            d.important = true;
            value = TrimSpace(value.substr(0, bang));
        }
        name = TrimSpace(name);
        if (name.empty())
            return;
        d.name.assign(name);
        d.value.assign(value);
        out.push_back(std::move(d));
    };
    // Only a ";" outside quotes and parentheses ends a declaration, so "fill: url(a;b); stroke:
    // red" gives two pieces, not three. Inside quotes parentheses are not counted either.
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (quote) {
            if (c == quote)
                quote = 0;
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == '(') {
            ++depth;
        } else if (c == ')') {
            // A stray ")" must not take the depth below 0, or no later ";" would split again.
            depth = std::max(0, depth - 1);
        } else if (c == ';' && depth == 0) {
            take(text.substr(start, i - start));
            start = i + 1;
        }
    }
    // The last declaration needs no ";". After a closing ";" this piece is empty and take drops
    // it.
    take(text.substr(start));
    return out;
}

// Reads one selector without commas, compound by compound from the left. On false, out may be half
// filled and must not be used.
bool style_sheet::ParseSelector(std::string_view text, selector& out)
{
    text = TrimSpace(text);
    if (text.empty())
        return false;
    out = selector();
    int ids = 0, classes = 0, types = 0;
    size_t i = 0;
    char pending = 0;  // combinator before the next compound
    while (i < text.size()) {
        if (IsSpace(text[i]) || text[i] == '>') {
            // A run of white space and ">" makes one combinator, and ">" wins over the spaces
            // around it: "g > path" joins its two parts with '>', "g path" with ' '.
            while (i < text.size() && (IsSpace(text[i]) || text[i] == '>')) {
                if (text[i] == '>')
                    pending = '>';
                else if (!pending)
                    pending = ' ';
                ++i;
            }
            continue;
        }
        compound c;
        bool any = false;
        if (text[i] == '*') {
            // "*" leaves the type empty, which matches any element, and adds nothing to the
            // specificity.
            ++i;
            any = true;
        } else if (IsNameChar(text[i])) {
            const size_t begin = i;
            while (i < text.size() && IsNameChar(text[i]))
                ++i;
            c.type.assign(text.substr(begin, i - begin));
            // A prefixed name ("svg|path") is not understood.
            ++types;
            any = true;
        }
        while (i < text.size() && (text[i] == '.' || text[i] == '#')) {
            const char kind = text[i++];
            const size_t begin = i;
            while (i < text.size() && IsNameChar(text[i]))
                ++i;
            if (i == begin)
                return false;
            if (kind == '.') {
                c.classes.emplace_back(text.substr(begin, i - begin));
                ++classes;
            } else {
                c.id.assign(text.substr(begin, i - begin));
                ++ids;
            }
            any = true;
        }
        if (!any)
            return false;  // attributes, pseudo-classes, siblings, ...
        // A compound must end at white space, ">" or the end of the text. This turns away
        // "a:hover" and "svg|path", whose first name alone would otherwise match too much.
        if (i < text.size() && !IsSpace(text[i]) && text[i] != '>')
            return false;
        // Keeps combinators one shorter than parts, which Matches relies on when it reads
        // combinators[k - 1].
        if (!out.parts.empty())
            out.combinators.push_back(pending ? pending : ' ');
        pending = 0;
        out.parts.push_back(std::move(c));
    }
    // The text was trimmed, so a combinator still pending here is a ">" with nothing after it.
    if (out.parts.empty() || pending)
        return false;
    // Ids outweigh classes and classes outweigh names. The cap of 99 stops one kind from spilling
    // into the next: "path.dark#a" gives 10000 + 100 + 1 = 10101.
    out.specificity = std::min(ids, 99) * 10000 + std::min(classes, 99) * 100 + std::min(types, 99);
    return true;
}

void style_sheet::Parse(std::string_view input)
{
    const std::string text = StripComments(input);
    std::string_view rest(text);
    while (!rest.empty()) {
        rest = TrimSpace(rest);
        if (rest.empty())
            break;
        if (rest.front() == '@') {
            // An at-rule: up to its ";" or over its block.
            const size_t semicolon = rest.find(';');
            const size_t brace = rest.find('{');
            // An at-rule whose ";" comes before any "{" has no block and ends there.
            if (brace == std::string_view::npos || (semicolon != std::string_view::npos && semicolon < brace)) {
                rest = semicolon == std::string_view::npos ? std::string_view() : rest.substr(semicolon + 1);
                continue;
            }
            int depth = 0;
            size_t i = brace;
            // Blocks may nest, as rules do inside "@media", so braces are counted to find the
            // matching one. Without it the rest of the text is dropped.
            for (; i < rest.size(); ++i) {
                if (rest[i] == '{')
                    ++depth;
                else if (rest[i] == '}' && --depth == 0)
                    break;
            }
            rest = i < rest.size() ? rest.substr(i + 1) : std::string_view();
            continue;
        }
        const size_t open = rest.find('{');
        if (open == std::string_view::npos)
            break;
        const size_t close = rest.find('}', open);
        const std::string_view selectors = rest.substr(0, open);
        // A body without its "}" runs to the end of the text and still counts.
        const std::string_view body =
            rest.substr(open + 1, (close == std::string_view::npos ? rest.size() : close) - open - 1);
        rest = close == std::string_view::npos ? std::string_view() : rest.substr(close + 1);

        std::vector<css_declaration> declarations = ParseDeclarations(body);
        if (declarations.empty())
            continue;
        // The selectors of one list share these declarations. An index is kept, not a pointer,
        // because m_declarations may reallocate as it grows.
        const size_t first = m_declarations.size();
        for (auto& d : declarations)
            m_declarations.push_back(std::move(d));
        std::string_view list = selectors;
        while (!list.empty()) {
            const size_t comma = list.find(',');
            selector s;
            // A selector that cannot be read is left out alone; the others of its list still
            // become rules.
            if (ParseSelector(list.substr(0, comma), s)) {
                rule r;
                r.match = std::move(s);
                r.declarations = first;
                r.count = m_declarations.size() - first;
                r.order = m_rules.size();
                m_rules.push_back(std::move(r));
            }
            list = comma == std::string_view::npos ? std::string_view() : list.substr(comma + 1);
        }
    }
}

bool style_sheet::MatchesCompound(const compound& c, const svg_node& node)
{
    if (!c.type.empty() && c.type != node.name)
        return false;
    if (!c.id.empty()) {
        const std::string* id = node.Attribute("id");
        if (!id || *id != c.id)
            return false;
    }
    for (const auto& cls : c.classes)
        if (!node.HasClass(cls))
            return false;
    return true;
}

bool style_sheet::Matches(const selector& s, const svg_tree& tree, int node)
{
    // Most elements fail on the rightmost compound, so it is tested before the ancestor chain is
    // built.
    if (!MatchesCompound(s.parts.back(), tree.Node(node)))
        return false;
    if (s.parts.size() == 1)
        return true;
    // The element and its ancestors, nearest first. ok[i]: parts 0..k match
    // with part k on chain[i]; any[i]: ok at i or further up.
    std::vector<int> chain;
    for (int n = node; n >= 0; n = tree.Node(n).parent)
        chain.push_back(n);
    const size_t depth = chain.size();
    // The extra entries at the end stay 0 and stand for the missing parent of the root, so i + 1
    // needs no check.
    std::vector<char> ok(depth + 1, 0), any(depth + 2, 0);
    // Taking the parts from the left keeps every possible ancestor open. For "a > b c" on c, b, x,
    // b, a (nearest first), the nearer b fails because its parent is x, but the further one sets
    // ok[3], so any[1] is set and c matches.
    for (size_t k = 0; k < s.parts.size(); ++k) {
        std::vector<char> next(depth + 1, 0);
        for (size_t i = 0; i < depth; ++i) {
            if (!MatchesCompound(s.parts[k], tree.Node(chain[i])))
                continue;
            if (k == 0)
                next[i] = 1;
            else
                next[i] = s.combinators[k - 1] == '>' ? ok[i + 1] : any[i + 1];
        }
        ok = next;
        any.assign(depth + 2, 0);
        for (size_t i = depth; i-- > 0;)
            any[i] = ok[i] || any[i + 1];
    }
    // Index 0 is the element itself, and after the last round ok speaks of the whole selector.
    return ok[0] != 0;
}

std::vector<const css_declaration*> style_sheet::Matching(const svg_tree& tree, int node) const
{
    std::vector<const rule*> matched;
    for (const rule& r : m_rules)
        if (Matches(r.match, tree, node))
            matched.push_back(&r);
    // Weaker rules come first, so applying the result in turn lets the stronger ones win. The
    // important flag plays no part in this order; it is left to the caller.
    std::stable_sort(matched.begin(), matched.end(), [](const rule* a, const rule* b) {
        return a->match.specificity != b->match.specificity ? a->match.specificity < b->match.specificity
                                                            : a->order < b->order;
    });
    std::vector<const css_declaration*> out;
    for (const rule* r : matched)
        for (size_t i = 0; i < r->count; ++i)
            out.push_back(&m_declarations[r->declarations + i]);
    return out;
}

}  // namespace agg::svg
