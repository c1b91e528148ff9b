// The namespace prefixes in force while an SVG document is read, so that
// elements and attributes are known by their namespace, whatever prefix
// the document binds it to: an element of SVG's namespace by its local name
// ("ns0:path" is "path" where ns0 is bound to it), an attribute of XLink's
// namespace as "xlink:" and its local name ("a0:href" is "xlink:href").
// Elements of another namespace (by their prefix, or the default namespace
// declared as another) have no name. Where no namespace is declared, an
// element without a prefix or with "svg:" counts as SVG's, and an
// attribute with "xlink:" as XLink's.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace agg::svg {

class namespace_scope {
public:
    // Enters an element with the attributes the XML tokenizer gives (name,
    // value, ..., null): takes its namespace declarations and gives its name
    // as the SVG code knows it (a view into name, valid as long as it is;
    // empty for an element of another namespace).
    std::string_view Enter(std::string_view name, const char* const* attributes);
    // Leaves the element entered last.
    void Leave();
    // An attribute's name of the element entered last, as the SVG code
    // knows it.
    std::string Attribute(std::string_view name) const;

private:
    // The namespace a prefix is bound to, empty when it is not bound.
    std::string_view Lookup(std::string_view prefix) const;

    // The bindings (prefix, namespace) in the order declared, and where
    // each open element's own begin.
    std::vector<std::pair<std::string, std::string>> m_bindings;
    std::vector<size_t> m_marks;
};

}  // namespace agg::svg
