// The element tree of one SVG document as the XML tokenizer reports it:
// names as namespace_scope gives them (SVG's without a prefix, XLink's
// attributes with "xlink:"), attributes in the order written, and the
// text of style elements. Elements refer to each other by index; element 0
// is the root.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace agg::svg {

struct svg_node {
    std::string name;
    std::vector<std::pair<std::string, std::string>> attributes;
    std::string text;  // character data, kept for style elements only
    int parent = -1;
    std::vector<int> children;

    // The value of an attribute, null when the element has none.
    const std::string* Attribute(std::string_view attribute) const
    {
        for (const auto& [n, v] : attributes)
            if (n == attribute)
                return &v;
        return nullptr;
    }
    // Whether the class attribute lists the class.
    bool HasClass(std::string_view cls) const;
};

class svg_tree {
public:
    std::vector<svg_node>& Nodes() { return m_nodes; }
    const std::vector<svg_node>& Nodes() const { return m_nodes; }
    const svg_node& Node(int i) const { return m_nodes[size_t(i)]; }
    bool Empty() const { return m_nodes.empty(); }

    // Indexes the elements by id (the first of an id wins).
    void IndexIds();
    // The element of that id, -1 when none.
    int Find(std::string_view id) const;
    // The element an "xlink:href" (or "href") value "#id" names, -1 when
    // none.
    int FindReference(const svg_node& node) const;

private:
    std::vector<svg_node> m_nodes;
    std::unordered_map<std::string, int> m_ids;
};

}  // namespace agg::svg
