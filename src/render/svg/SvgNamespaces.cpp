/*
 * Keeps the bindings as one flat stack: Enter marks its height and pushes the element's own
 * declarations, and Leave cuts it back to that mark, so an Enter needs its Leave. Attribute looks
 * at the stack as it stands and therefore belongs after its element's Enter and before a child's.
 */
#include "render/svg/SvgNamespaces.h"

namespace agg::svg {

namespace {

constexpr std::string_view kSvgNamespace = "http://www.w3.org/2000/svg";
constexpr std::string_view kXlinkNamespace = "http://www.w3.org/1999/xlink";
constexpr std::string_view kDeclaration = "xmlns:";

}  // namespace

std::string_view namespace_scope::Enter(std::string_view name, const char* const* attributes)
{
    m_marks.push_back(m_bindings.size());
    for (const char* const* a = attributes; a && a[0]; a += 2) {
        const std::string_view attribute = a[0];
        if (attribute == "xmlns")
            m_bindings.emplace_back(std::string(), a[1]);
        else if (attribute.substr(0, kDeclaration.size()) == kDeclaration && attribute.size() > kDeclaration.size())
            m_bindings.emplace_back(attribute.substr(kDeclaration.size()), a[1]);
    }
    const size_t colon = name.find(':');
    const std::string_view prefix = colon == std::string_view::npos ? std::string_view() : name.substr(0, colon);
    const std::string_view local = colon == std::string_view::npos ? name : name.substr(colon + 1);
    // Looked up after the loop, because an element may use a prefix that it declares itself. With
    // nothing declared "svg:path" gives "path", while "ns0:path" gives an empty name.
    const std::string_view space = Lookup(prefix);
    if (space == kSvgNamespace || (space.empty() && (prefix.empty() || prefix == "svg")))
        return local;
    return std::string_view();
}

void namespace_scope::Leave()
{
    if (m_marks.empty())
        return;
    m_bindings.resize(m_marks.back());
    m_marks.pop_back();
}

std::string namespace_scope::Attribute(std::string_view name) const
{
    const size_t colon = name.find(':');
    if (colon == std::string_view::npos || name.substr(0, colon) == "xlink" || name.substr(0, colon) == "xmlns")
        return std::string(name);
    if (Lookup(name.substr(0, colon)) == kXlinkNamespace)
        return "xlink:" + std::string(name.substr(colon + 1));
    return std::string(name);
}

std::string_view namespace_scope::Lookup(std::string_view prefix) const
{
    // Searched from the back, so that the innermost declaration of a prefix hides the outer ones.
    for (auto b = m_bindings.rbegin(); b != m_bindings.rend(); ++b)
        if (b->first == prefix)
            return b->second;
    return std::string_view();
}

}  // namespace agg::svg
