/*
 * Checks how rich-text note documents are merged, spliced and cut, mostly by exact string
 * comparison and, where well-formedness matters, by parsing the result. A join drops the closing
 * root tag of the first text and the head of the second, so that one root element remains.
 * Expected values are built from the same fixed pieces as the documents, and the first test pins
 * those pieces down.
 */
#include "records/RichTextNotes.h"

#include "records/RichTextTestUtil.h"

#include <gtest/gtest.h>

#include <expat.h>

#include <string>
#include <vector>

namespace {

using richtexttest::Document;
using richtexttest::Texts;

// Counts matches without overlap, as each search resumes behind the last one. The part must not be
// empty: the position would then never advance and the loop would not end.
size_t Count(const wxString& text, const wxString& part)
{
    size_t n = 0;
    for (size_t at = text.find(part); at != wxString::npos; at = text.find(part, at + part.length()))
        ++n;
    return n;
}

TEST(RichTextNotes, FixedPieces)
{
    EXPECT_EQ(GetRichTextHeader(), wxS("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                       "<richtext version=\"1.0.0.0\" xmlns=\"http://www.wxwidgets.org\">\n"));
    const wxString start = GetRichTextParagraphStart();
    // The length guards the whole string at once, including the attributes that the checks below
    // do not look at.
    EXPECT_EQ(start.length(), 557u);
    EXPECT_EQ(Count(start, wxS("\n")), 2u);
    EXPECT_TRUE(start.StartsWith(wxS("<paragraphlayout textcolor=\"#000000\" fontpointsize=\"9\"")));
    EXPECT_TRUE(start.EndsWith(wxS("fontface=\"Times New Roman\">")));
    EXPECT_NE(start.find(wxS("margin-bottom=\"5,4098\">\n<paragraph pagebreak=\"1\" fontpointsize=\"12\"")),
              wxString::npos);
    EXPECT_EQ(GetRichTextParagraphEnd(), wxS("</text>\n</paragraph>\n</paragraphlayout>"));
    EXPECT_EQ(Texts(Document(wxS("one"))), std::vector<std::string>{"one"});
}

TEST(RichTextNotes, MergeJoinsTwoDocumentsIntoOne)
{
    // The first text loses its closing root tag and the line break before it, the second
    // everything up to its second ">", so each piece counted below occurs once.
    const wxString merged = MergeRichTextNotes(Document(wxS("first")), Document(wxS("second")));
    EXPECT_EQ(Count(merged, wxS("<?xml")), 1u);
    EXPECT_EQ(Count(merged, wxS("<richtext")), 1u);
    EXPECT_EQ(Count(merged, wxS("</richtext>")), 1u);
    EXPECT_EQ(Texts(merged), (std::vector<std::string>{"first", "second"}));
    EXPECT_TRUE(merged.EndsWith(wxS("</paragraphlayout>\n</richtext>")));

    EXPECT_EQ(MergeRichTextNotes(wxString(), Document(wxS("b"))), Document(wxS("b")));
    EXPECT_EQ(MergeRichTextNotes(Document(wxS("a")), wxString()), Document(wxS("a")));
    EXPECT_EQ(MergeRichTextNotes(wxString(), wxString()), wxString());
}

TEST(RichTextNotes, SpliceAddsATitledParagraphAndTheBody)
{
    const wxString d = Document(wxS("before"));
    const wxString body = Document(wxS("body text"));
    const wxString spliced = SpliceRichTextNote(d, wxS("Notes"), body);
    // The last "<" opens the closing root tag, and the 1 taken off removes the line break before
    // it. The title's layout therefore follows the previous one directly; the final line break
    // belongs to the body, whose content starts right after its root tag.
    const wxString expectedHead = d.substr(0, d.rfind('<') - 1) + GetRichTextParagraphStart() + wxS("Notes") +
                                  GetRichTextParagraphEnd() + wxS("\n");
    EXPECT_TRUE(spliced.StartsWith(expectedHead)) << spliced;
    EXPECT_TRUE(spliced.EndsWith(wxS("</richtext>")));
    EXPECT_EQ(Texts(spliced), (std::vector<std::string>{"before", "Notes", "body text"}));
}

TEST(RichTextNotes, TitlesAreEscapedSoTheDocumentStaysWellFormed)
{
    const wxString spliced =
        SpliceRichTextNote(Document(wxS("a")), wxS("Fish & <Chips> \"q\" 'x'"), Document(wxS("b")));
    // The parser turns entities back into characters, so equality shows that the title survives
    // the round trip.
    EXPECT_EQ(Texts(spliced), (std::vector<std::string>{"a", "Fish & <Chips> \"q\" 'x'", "b"}));
    EXPECT_EQ(EscapeRichTextXml(wxS("<a&b>")), wxS("&lt;a&amp;b&gt;"));
    const wxString title = wxString::FromUTF8("K\xC3\xBCste \xE2\x9C\x93");
    EXPECT_EQ(Texts(SpliceRichTextNote(Document(wxS("a")), title, Document(wxS("b"))))[1],
              std::string("K\xC3\xBCste \xE2\x9C\x93"));
}

TEST(RichTextNotes, TitlesWithCharactersNoDocumentCanHoldStillSpliceIntoADocument)
{
    // Every control character, U+FFFE and U+FFFF: the XML reader of the
    // rich-text editor refuses them even as character references.
    wxString title = wxS("a");
    for (unsigned c = 1; c < 0x20; ++c)
        title += wxUniChar(c);
    title += wxUniChar(0xFFFE);
    title += wxUniChar(0xFFFF);
    title += wxS("z");
    const wxString spliced = SpliceRichTextNote(Document(wxS("a")), title, Document(wxS("b")));

    XML_Parser parser = XML_ParserCreate(nullptr);
    const wxScopedCharBuffer utf8 = spliced.utf8_str();
    // EXPECT lets the test run on after a failure, so the parser is still freed. The final 1 marks
    // the end of input, which makes an unclosed element an error.
    EXPECT_EQ(XML_Parse(parser, utf8.data(), static_cast<int>(utf8.length()), 1), XML_STATUS_OK)
        << XML_ErrorString(XML_GetErrorCode(parser));
    XML_ParserFree(parser);

    // TAB, LF and CR stay; the others become the replacement character.
    wxString expected = wxS("a");
    for (unsigned c = 1; c < 0x20; ++c)
        expected += c == 0x9 || c == 0xA || c == 0xD ? wxUniChar(c) : wxUniChar(0xFFFD);
    expected += wxS("\uFFFD\uFFFDz");
    // Each character maps to exactly one: of the 31 control characters 3 stay and 28 are replaced.
    EXPECT_EQ(EscapeRichTextXml(title), expected);
}

TEST(RichTextNotes, TheContentOfANoteIsItsBodyWithoutItsHead)
{
    const wxString content = GetRichTextNoteContent(Document(wxS("body")));
    // The line break after the opening tag stays.
    EXPECT_EQ(content,
              wxS("\n") + GetRichTextParagraphStart() + wxS("body") + GetRichTextParagraphEnd() + wxS("\n</richtext>"));
    // With no ">" or just one there is no head to skip, so the text comes back whole.
    EXPECT_EQ(GetRichTextNoteContent(wxS("plain text")), wxS("plain text"));
    EXPECT_EQ(GetRichTextNoteContent(wxS("<one> only")), wxS("<one> only"));
}

TEST(RichTextNotes, TextsThatAreNoDocumentsDoNotFail)
{
    // A document whose last "<" is its first character keeps all of its text.
    EXPECT_EQ(MergeRichTextNotes(wxS("<only"), wxS("plain")), wxS("<onlyplain"));
    // A body without "<", or with fewer than two ">", is appended unchanged.
    EXPECT_EQ(MergeRichTextNotes(wxS("x\n</richtext>"), wxS("no markup")), wxS("xno markup"));
    EXPECT_EQ(MergeRichTextNotes(wxS("x\n</richtext>"), wxS("<?xml?> tail")), wxS("x<?xml?> tail"));
    const wxString spliced = SpliceRichTextNote(wxS("no markup at all"), wxS("T"), wxString());
    EXPECT_EQ(spliced, wxS("no markup at all") + GetRichTextParagraphStart() + wxS("T") + GetRichTextParagraphEnd());
    EXPECT_EQ(SpliceRichTextNote(wxString(), wxString(), wxS("<")),
              GetRichTextParagraphStart() + GetRichTextParagraphEnd() + wxS("<"));
    EXPECT_EQ(MergeRichTextNotes(wxS("a<"), wxS(">>")), wxS(">>"));  // tail cut to nothing, head kept
}

}  // namespace

TEST(RichTextNotes, AppendingInPlaceJoinsAsMergingDoes)
{
    // Documents, empty texts and texts that are no documents, in a row.
    const std::vector<std::vector<wxString>> rows = {
        {Document(wxS("a")), Document(wxS("b")), Document(wxS("c"))},
        {wxString(), Document(wxS("b")), wxString(), Document(wxS("d"))},
        {wxS("plain"), Document(wxS("b")), wxS("<only")},
        {Document(wxS("a")), wxS("x\n</richtext>"), wxS("<?xml?> tail")},
    };
    for (const std::vector<wxString>& row : rows) {
        wxString merged, appended;
        for (const wxString& part : row) {
            // Each result feeds the next join. In the last row "x" and its closing tag first land
            // behind the cut document, then that tag is cut in turn and "<?xml?> tail" follows the
            // "x".
            merged = MergeRichTextNotes(merged, part);
            AppendRichTextNotes(appended, part);
        }
        EXPECT_EQ(appended, merged);
    }
    // Starting empty matters: the first document is then taken whole and supplies the root element
    // that Texts looks for.
    wxString joined;
    for (const char* text : {"first", "second", "third"})
        AppendRichTextNotes(joined, Document(wxString::FromUTF8(text)));
    EXPECT_EQ(Texts(joined), (std::vector<std::string>{"first", "second", "third"}));
}
