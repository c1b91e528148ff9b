// The elements of an archive's XML text as the archive reads them: each
// element's name, attributes and text (the first child's, when that child is
// text), its first child element, next sibling element and parent.
//
// Read reads the text in one pass, without copying it, for the XML the
// archive writes and its plain variants: declarations and comments outside
// the root element, comments inside it (the text of an element is that of
// its first child other than a comment), attributes in either quotes and any
// order, white space between tags, UTF-8, the five named references and
// character references to ASCII. It reads the text exactly as the general
// parser does: the names, attributes and texts it gives are those the
// parser's document holds. Whatever else the text holds (a document type,
// CDATA, other references, carriage returns, vertical tabs or form feeds in
// texts, a NUL, a name beyond ASCII, nesting near the parser's limit, markup
// that is broken or cut short) it leaves to that parser: Read then returns
// false and the tree is empty, and the caller parses the text with the
// parser and copies its document (Copy), so that a file is accepted or
// refused as the parser accepts or refuses it.
//
// The strings point into the text handed to Read (which must outlive the
// tree), into the copied document, or into the tree's own store of
// texts whose references were resolved.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

namespace tinyxml2 {
class XMLDocument;
}  // namespace tinyxml2

struct CXmlAttribute {
    std::string_view name;
    std::string_view value;
};

class CXmlElement {
public:
    std::string_view Name() const { return m_name; }
    std::span<const CXmlAttribute> Attributes() const { return {m_attributes, m_attributeCount}; }
    // The value of the attribute of that name; nullptr when there is none.
    const std::string_view* Attribute(std::string_view name) const;
    // The text of the first child other than a comment when that child is
    // text; nullptr otherwise.
    const std::string_view* Text() const { return m_hasText ? &m_text : nullptr; }
    CXmlElement* FirstChildElement() const { return m_firstChild; }
    CXmlElement* NextSiblingElement() const { return m_next; }
    CXmlElement* Parent() const { return m_parent; }
    // Moves the elements from rest (a child element of this one) to the
    // last child to follow this element under its parent, in their order.
    void MoveChildrenFromToAfter(CXmlElement* rest);

private:
    friend class CXmlTree;
    std::string_view m_name;
    std::string_view m_text;
    const CXmlAttribute* m_attributes = nullptr;
    uint32_t m_attributeCount = 0;
    bool m_hasText = false;
    CXmlElement* m_parent = nullptr;
    CXmlElement* m_firstChild = nullptr;
    CXmlElement* m_next = nullptr;
};

class CXmlTree {
public:
    CXmlTree();
    ~CXmlTree();
    CXmlTree(const CXmlTree&) = delete;
    CXmlTree& operator=(const CXmlTree&) = delete;

    // Reads the text (size bytes); false when it is left to the parser
    // (see above), the tree then empty.
    bool Read(const char* text, size_t size);
    // Takes the elements of a document the parser read (which must outlive
    // the tree).
    void Copy(const tinyxml2::XMLDocument& document);
    // The first element at the top; nullptr when the tree is empty.
    CXmlElement* Root() const { return m_root; }
    void Clear();

private:
    class CReader;
    CXmlElement* NewElement();
    CXmlAttribute* NewAttributes(size_t count);
    char* NewChars(size_t count);

    template <typename T>
    struct Store {
        std::vector<std::unique_ptr<T[]>> blocks;
        size_t left = 0;
        T* next = nullptr;
        T* Take(size_t count, size_t blockSize);
        void Clear();
    };
    Store<CXmlElement> m_elements;
    Store<CXmlAttribute> m_attributes;
    Store<char> m_chars;
    CXmlElement* m_root = nullptr;
};
