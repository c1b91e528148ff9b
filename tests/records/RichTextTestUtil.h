// Helpers for the tests of rich-text note documents: a document as the
// notes editor saves it, and the texts of a document read back as XML.
#pragma once

#include "records/RichTextNotes.h"

#include <tinyxml2.h>

#include <string>
#include <vector>

namespace richtexttest {

// A note document holding one paragraph layout with the given text.
inline wxString Document(const wxString& text)
{
    return GetRichTextHeader() + GetRichTextParagraphStart() + text + GetRichTextParagraphEnd() + wxS("\n</richtext>");
}

// The texts of the "text" elements of a well-formed document, in order; a
// single entry naming the fault otherwise.
inline std::vector<std::string> Texts(const wxString& document)
{
    tinyxml2::XMLDocument doc;
    const wxScopedCharBuffer utf8 = document.utf8_str();
    if (doc.Parse(utf8.data(), utf8.length()) != tinyxml2::XML_SUCCESS)
        return {std::string("not well-formed: ") + doc.ErrorStr()};
    std::vector<std::string> texts;
    const tinyxml2::XMLElement* root = doc.RootElement();
    if (!root || std::string(root->Name()) != "richtext")
        return {"no richtext root"};
    for (const auto* layout = root->FirstChildElement("paragraphlayout"); layout;
         layout = layout->NextSiblingElement("paragraphlayout"))
        for (const auto* p = layout->FirstChildElement("paragraph"); p; p = p->NextSiblingElement("paragraph"))
            for (const auto* t = p->FirstChildElement("text"); t; t = t->NextSiblingElement("text"))
                texts.push_back(t->GetText() ? t->GetText() : "");
    return texts;
}

}  // namespace richtexttest
