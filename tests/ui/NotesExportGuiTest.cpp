// The notes export's page: what a note holds reaches the page as text,
// never as markup, also where it stands in a tag's attribute (a font's name,
// a link's address), so that no note of a map from elsewhere puts a script
// into the page.
#include "ui/NotesExport.h"

#include "notes/ItemNote.h"

#include <gtest/gtest.h>

#include <wx/richtext/richtextbuffer.h>
#include <wx/richtext/richtextxml.h>
#include <wx/sstream.h>

#include <string>
#include <vector>

namespace {

// The rich-text XML document of one paragraph of text in that style.
wxString Document(const wxString& text, const wxRichTextAttr& style)
{
    wxRichTextBuffer buffer;
    buffer.BeginStyle(style);
    buffer.AddParagraph(text);
    buffer.EndStyle();
    wxStringOutputStream out(nullptr, wxConvUTF8);
    wxRichTextXMLHandler handler;
    EXPECT_TRUE(handler.SaveFile(&buffer, out));
    return out.GetString();
}

}  // namespace

TEST(NotesExportGuiTest, MarkupInANoteIsTextOnThePageEvenInAttributes)
{
    wxRichTextAttr face;
    face.SetFontFaceName(wxS("Georgia\"><script>alert(1)</script>"));
    wxRichTextAttr link;
    link.SetURL(wxS("https://example.org/?q=\"><script>alert(2)</script>"));
    const struct {
        const char* name;
        wxString text;
        wxRichTextAttr style;
    } cases[] = {
        {"in the text", wxS("<script>alert(0)</script> & more"), wxRichTextAttr()},
        {"in a font's name", wxS("Harbour"), face},
        {"in a link", wxS("Ferry"), link},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string page = RichTextXmlToHtml(Document(c.text, c.style));
        ASSERT_FALSE(page.empty());
        EXPECT_EQ(page.find("<script"), std::string::npos) << page;
        EXPECT_NE(page.find(c.name == cases[0].name ? "&lt;script&gt;alert(0)" : std::string(c.text.utf8_str())),
                  std::string::npos)
            << page;
    }
    // The font keeps its name, less what would end the attribute.
    EXPECT_NE(RichTextXmlToHtml(Document(wxS("Harbour"), face)).find("Georgiascriptalert(1)/script"),
              std::string::npos);
}

// A body kept as plain text (as the samples keep their notes) reaches the
// page as its text, each line a paragraph, beside the notes kept as rich
// text: the page holds every note.
TEST(NotesExportGuiTest, PlainTextBodiesReachThePageAsText)
{
    const struct {
        const char* name;
        wxString body;
        std::vector<std::string> onPage;
    } cases[] = {
        {"a sentence", wxS("Torches burn in iron brackets."), {"Torches burn in iron brackets."}},
        {"markup", wxS("<b>bold</b> & <script>x</script>"), {"&lt;b&gt;bold&lt;/b&gt; &amp; &lt;script&gt;x"}},
        {"quotes and spaces at the ends", wxS("\"Keep out\", it says "), {">\"Keep out\", it says </font>"}},
        {"lines", wxS("North gate\r\nSouth gate\nEast gate"), {"North gate", "South gate", "East gate"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CItemNote plain;
        plain.SetTitle(wxS("Plain"));
        plain.SetText(c.body);
        CItemNote rich;
        rich.SetTitle(wxS("Rich"));
        rich.SetText(Document(wxS("Barred from within"), wxRichTextAttr()));
        const std::string page = RichTextXmlToHtml(JoinItemNotes({plain, rich}));
        EXPECT_EQ(page.find("<script"), std::string::npos) << page;
        for (const std::string& text : c.onPage)
            EXPECT_NE(page.find(text), std::string::npos) << text << " is not on the page:\n" << page;
        EXPECT_NE(page.find("Barred from within"), std::string::npos) << page;
    }
}
