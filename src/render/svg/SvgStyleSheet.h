// Style sheets of SVG documents (the text of style elements) and style
// declarations. The selectors understood: element names, "*", classes,
// ids and compounds of these ("path.dark#a"), joined by descendant (white
// space) and child (">") combinators, in comma-separated lists. A selector
// with anything else (attributes, pseudo-classes, sibling combinators) never
// matches; at-rules are passed over.
#pragma once

#include "render/svg/SvgTree.h"

#include <string>
#include <string_view>
#include <vector>

namespace agg::svg {

struct css_declaration {
    std::string name;
    std::string value;
    bool important = false;
};

// The declarations of a style attribute or rule body, in order: split at
// ";" outside parentheses and quotes, each at its first ":", names and
// values without surrounding white space, "!important" taken off the value.
std::vector<css_declaration> ParseDeclarations(std::string_view text);

class style_sheet {
public:
    // Adds the rules of a sheet's text after those read before.
    void Parse(std::string_view text);
    bool Empty() const { return m_rules.empty(); }

    // The declarations of every rule whose selector matches the element, in
    // cascade order: by specificity, then in the order written (a later one
    // overriding an earlier one when applied in turn).
    std::vector<const css_declaration*> Matching(const svg_tree& tree, int node) const;

private:
    struct compound {
        std::string type;  // empty: any element
        std::string id;
        std::vector<std::string> classes;
    };
    struct selector {
        // Compounds from the left; combinators[i] joins parts[i] and
        // parts[i + 1]: ' ' descendant, '>' child.
        std::vector<compound> parts;
        std::vector<char> combinators;
        int specificity = 0;
    };
    struct rule {
        selector match;
        size_t declarations = 0;  // index into m_declarations
        size_t count = 0;
        size_t order = 0;
    };

    static bool ParseSelector(std::string_view text, selector& out);
    static bool MatchesCompound(const compound& c, const svg_node& node);
    static bool Matches(const selector& s, const svg_tree& tree, int node);

    std::vector<rule> m_rules;
    std::vector<css_declaration> m_declarations;
};

}  // namespace agg::svg
