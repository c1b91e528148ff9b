#include "records/RichTextNotes.h"

#include <cstdint>

namespace {

// Drops the closing "richtext" tag (the last "<" onwards) and the one
// character in front of it, the line break the toolkit writes there. A text
// whose last "<" is its first character, or that has none, stays whole.
void CutTail(wxString& text)
{
    const size_t last = text.rfind('<');
    if (last == wxString::npos || last == 0)
        return;
    text.erase(last - 1);
}

// Drops the XML declaration and the opening "richtext" tag: from the first
// "<" through the second ">" after it. A text without them stays whole.
void CutHead(wxString& text)
{
    const size_t open = text.find('<');
    if (open == wxString::npos)
        return;
    const size_t declarationEnd = text.find('>', open);
    if (declarationEnd == wxString::npos)
        return;
    const size_t tagEnd = text.find('>', declarationEnd + 1);
    if (tagEnd == wxString::npos)
        return;
    text.erase(open, tagEnd - open + 1);
}

}  // namespace

bool IsXmlChar(wxUniChar c)
{
    const uint32_t v = c.GetValue();
    return v == 0x9 || v == 0xA || v == 0xD || (v >= 0x20 && v <= 0xD7FF) || (v >= 0xE000 && v <= 0xFFFD) ||
           (v >= 0x10000 && v <= 0x10FFFF);
}

wxString GetRichTextHeader()
{
    return wxS(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<richtext version=\"1.0.0.0\" xmlns=\"http://www.wxwidgets.org\">\n");
}

wxString GetRichTextParagraphStart()
{
    return wxS(
        "<paragraphlayout textcolor=\"#000000\" fontpointsize=\"9\" fontfamily=\"70\" fontstyle=\"90\" "
        "fontweight=\"90\" fontunderlined=\"0\" fontface=\"Segoe UI\" alignment=\"1\" parspacingafter=\"10\" "
        "parspacingbefore=\"0\" linespacing=\"10\" margin-left=\"5,4098\" margin-right=\"5,4098\" "
        "margin-top=\"5,4098\" margin-bottom=\"5,4098\">\n"
        "<paragraph pagebreak=\"1\" fontpointsize=\"12\" fontfamily=\"70\" fontstyle=\"90\" "
        "fontweight=\"90\" fontunderlined=\"0\" fontface=\"Times New Roman\">\n"
        "<text fontpointsize=\"12\" fontfamily=\"70\" fontstyle=\"90\" fontweight=\"90\" "
        "fontunderlined=\"0\" fontface=\"Times New Roman\">");
}

wxString GetRichTextParagraphEnd()
{
    return wxS("</text>\n</paragraph>\n</paragraphlayout>");
}

wxString EscapeRichTextXml(const wxString& text)
{
    wxString out;
    out.reserve(text.length());
    for (wxUniChar c : text) {
        if (!IsXmlChar(c))
            out += wxUniChar(0xFFFD);
        else if (c == '&')
            out += wxS("&amp;");
        else if (c == '<')
            out += wxS("&lt;");
        else if (c == '>')
            out += wxS("&gt;");
        else if (c == '"')
            out += wxS("&quot;");
        else if (c == '\'')
            out += wxS("&apos;");
        else
            out += c;
    }
    return out;
}

wxString GetRichTextNoteContent(wxString b)
{
    CutHead(b);
    return b;
}

wxString MergeRichTextNotes(wxString a, wxString b)
{
    AppendRichTextNotes(a, b);
    return a;
}

void AppendRichTextNotes(wxString& a, const wxString& b)
{
    if (b.empty())
        return;
    if (a.empty()) {
        a = b;
        return;
    }
    wxString content = b;
    CutTail(a);
    CutHead(content);
    a += content;
}

wxString SpliceRichTextNote(wxString d, wxString t, wxString b)
{
    CutTail(d);
    CutHead(b);
    return d + GetRichTextParagraphStart() + EscapeRichTextXml(t) + GetRichTextParagraphEnd() + b;
}
