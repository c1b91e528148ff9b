// What the converter writes: the rich-text XML document, line by line and
// attribute by attribute; and that whatever the input, it is a document an
// XML reader reads whole.
#include "notes/rtf/RTFToWxXML.h"

#include <expat.h>
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

std::string Xml(const std::string& rtf)
{
    return ConvertRtfToRichTextXml(rtf);
}

// The XML reader's complaint, or empty for a whole, well-formed document.
std::string XmlError(const std::string& xml)
{
    XML_Parser parser = XML_ParserCreate("UTF-8");
    const bool ok = XML_Parse(parser, xml.data(), int(xml.size()), 1) == XML_STATUS_OK;
    const std::string error = ok ? std::string() : XML_ErrorString(XML_GetErrorCode(parser));
    XML_ParserFree(parser);
    return error;
}

TEST(RtfToRichTextXml, ABoldWordIsSevenLines)
{
    EXPECT_EQ(Xml("{\\rtf1 {\\b Hello}\\par}"),
              "<richtext version=\"1.0.0.0\" xmlns=\"http://www.wxwidgets.org\">\n"
              "\t<paragraphlayout>\n"
              "\t\t<paragraph>\n"
              "\t\t\t<text fontweight=\"700\" >Hello</text>\n"
              "\t\t</paragraph>\n"
              "\t</paragraphlayout>\n"
              "</richtext>\n");
    // The logger and the stream source are those of every caller.
    std::istringstream in("{\\rtf1 \\B x}");
    std::ostringstream out, log;
    ConvertRtfToRichTextXml(in, out, &log);
    EXPECT_EQ(log.str(), "WARNING : Command not found in hash table : B\n");
    EXPECT_NE(out.str().find(">x</text>"), std::string::npos) << out.str();
}

TEST(RtfToRichTextXml, ParagraphsAndRunsCarryTheirAttributes)
{
    const struct {
        const char* rtf;
        std::string written;
    } cases[] = {
        // The newest of each kind.
        {"{\\rtf1 \\fs20\\fs28 x}", "\t\t\t<text fontpointsize=\"14\" >x</text>\n"},
        {"{\\rtf1 \\b\\b0\\i x}", "\t\t\t<text fontstyle=\"93\" >x</text>\n"},
        {"{\\rtf1 \\ul x}", "<text fontunderlined=\"1\" >x</text>"},
        // Each kind of underline is the one the control has, written once.
        {"{\\rtf1 \\uldb\\ulwave\\ul x}", "<text fontunderlined=\"1\" >x</text>"},
        // Colours by the table, black without one; the font by the table,
        // "Helvetica" for one it lacks; names escaped.
        {"{\\rtf1{\\colortbl;\\red255\\green0\\blue0;}\\cf1\\cb0 x}",
         "<text bgcolor=\"#000000\" textcolor=\"#FF0000\" >x</text>"},
        {"{\\rtf1 \\cf1 x}", "<text textcolor=\"#000000\" >x</text>"},
        {"{\\rtf1{\\colortbl;\\red1\\green2\\blue3;}\\cf-1 x}", "<text textcolor=\"#000000\" >x</text>"},
        {"{\\rtf1 \\f3 x}", "<text fontface=\"Helvetica\" >x</text>"},
        {"{\\rtf1{\\fonttbl{\\f3 A&B \"Sans\";}}\\f3 x}", "<text fontface=\"A&amp;B &quot;Sans&quot;\" >x</text>"},
        // Sizes the control can show.
        {"{\\rtf1 \\fs0 x}", "<text fontpointsize=\"1\" >x</text>"},
        {"{\\rtf1 \\fs999999999999 x}", "<text fontpointsize=\"1638\" >x</text>"},
        // Alignment and bullets.
        {"{\\rtf1 \\qj x\\par}", "\t\t<paragraph alignment=\"4\">\n"},
        {"{\\rtf1 \\qr x\\par}", "\t\t<paragraph alignment=\"3\">\n"},
        {"{\\rtf1 \\qc x\\par}", "\t\t<paragraph alignment=\"2\">\n"},
        {"{\\rtf1 \\qc {Title}\\par}", "\t\t<paragraph>\n\t\t\t<text >Title</text>"},
        {"{\\rtf1 \\li1080 x\\par}",
         "\t\t<paragraph leftindent=\"120\" leftsubindent=\"60\" bulletstyle=\"512\" bulletnumber=\"3\" "
         "bulletname=\"standard/circle\" liststyle=\"Bullet List 1\">\n"},
        {"{\\rtf1 {\\pntext\\'B7\\tab}Item\\par}",
         "\t\t<paragraph leftindent=\"0\" leftsubindent=\"60\" bulletstyle=\"512\" bulletnumber=\"1\" "
         "bulletname=\"standard/circle\" liststyle=\"Bullet List 1\">\n\t\t\t<text >Item</text>\n"},
        // Character style 0 holds for the text after it.
        {"{\\rtf1{\\stylesheet{\\*\\cs0\\b Default;}}a\\tab b}",
         "<text >a</text>\n\t\t\t<symbol>9</symbol>\n\t\t\t<text fontweight=\"700\" >b</text>"},
    };
    for (const auto& c : cases) {
        const std::string xml = Xml(c.rtf);
        EXPECT_NE(xml.find(c.written), std::string::npos) << c.rtf << "\n" << xml;
    }
}

TEST(RtfToRichTextXml, TextIsWrittenAsTheControlReadsIt)
{
    const struct {
        const char* rtf;
        std::string text;
    } cases[] = {
        {"{\\rtf1 a < b & c}", ">a &lt; b &amp; c</text>"},
        {"{\\rtf1 caf\\'e9}", ">caf\xC3\xA9</text>"},
        {"{\\rtf1 caf\xC3\xA9}", ">caf\xC3\xA9</text>"},
        {"{\\rtf1 \\u8364?5\\~\\ldblquote q\\rdblquote\\emdash\\endash\\bullet}",
         ">\xE2\x82\xAC" "5\xC2\xA0\xE2\x80\x9Cq\xE2\x80\x9D\xE2\x80\x94\xE2\x80\x93\xE2\x80\xA2</text>"},
        // A tab and a line break are the control's symbols between runs.
        {"{\\rtf1 a\\tab b\\line c}",
         "<text >a</text>\n\t\t\t<symbol>9</symbol>\n\t\t\t<text >b</text>\n\t\t\t<symbol>29</symbol>\n"},
        // The control drops runs of spaces only and quote marks at the ends
        // of a text unless the text is quoted.
        {"{\\rtf1 {\\b x} {\\i y}}", "\t\t\t<text >\" \"</text>\n"},
        {"{\\rtf1 \"q\"}", ">\"\"q\"\"</text>"},
        {"{\\rtf1 a\\par\\par b}", "\t\t<paragraph>\n\t\t\t<text ></text>\n\t\t</paragraph>\n"},
        // Bytes that are no UTF-8 and characters no XML document holds.
        {"{\\rtf1 a\xC3 b\x01 c\\'01}", ">a\xEF\xBF\xBD b\xEF\xBF\xBD c\xEF\xBF\xBD</text>"},
        {"{\\rtf1 \\u-1 x}", ">\xEF\xBF\xBD</text>"},
    };
    for (const auto& c : cases) {
        const std::string xml = Xml(c.rtf);
        EXPECT_NE(xml.find(c.text), std::string::npos) << c.rtf << "\n" << xml;
        EXPECT_EQ(XmlError(xml), "") << c.rtf;
    }
    // Title and keywords are kept apart from the text, a hyperlink's text
    // too; none of them is shown.
    const std::string info = Xml("{\\rtf1{\\info{\\title <Map>}{\\keywords k&l}}x}");
    EXPECT_NE(info.find("<title>&lt;Map&gt;</title><keywords>k&amp;l</keywords>"), std::string::npos) << info;
    EXPECT_NE(Xml("{\\rtf1{\\field{\\*\\fldinst HYPERLINK \"u\"}{\\fldrslt x}}}").find("<a href='#'>FIXME: URL</a>"),
              std::string::npos);
}

TEST(RtfToRichTextXml, DamagedInputStillGivesAWholeDocument)
{
    std::string oddHex = "{\\rtf1 a{\\pict\\picw2\\pich2 ";
    for (int i = 0; i < 1001; ++i)
        oddHex += "f";
    oddHex += "}b}";
    static const char kControlBytes[] = "{\\rtf1 nul\0ctl\x01 ok}";
    const struct {
        std::string rtf;
        std::string text;  // what must come through
    } cases[] = {
        {"{\\rtf1 a" + std::string(1000000, '{') + "x", ">a</text>"},
        {"{\\rtf1 a\\" + std::string(70000, 'b') + " c}", ">a</text>"},
        {"{\\rtf1 a\\fs999999999999 c\\li999999999999 d}", ">c</text>"},
        {oddHex, ">b</text>"},
        {std::string(kControlBytes, sizeof kControlBytes - 1), ">nul\xEF\xBF\xBD" "ctl\xEF\xBF\xBD ok</text>"},
        {"", "</paragraphlayout>"},
        {"}}}{{{", "</paragraphlayout>"},
        {"{\\rtf1 end\\", ">end</text>"},
        {"{\\rtf1 \\u999999999999 big\\'", ">\xEF\xBF\xBDig</text>"},
    };
    for (const auto& c : cases) {
        const std::string xml = Xml(c.rtf);
        EXPECT_NE(xml.find(c.text), std::string::npos) << c.rtf.substr(0, 60) << "\n" << xml.substr(0, 2000);
        EXPECT_EQ(XmlError(xml), "") << c.rtf.substr(0, 60);
    }
}

// Whether the text was read whole: control words the reader does not know,
// or given the wrong parameter, are everyday input; a text cut short inside
// a group, or groups passed over, are not. What could be read comes through
// either way.
TEST(RtfToRichTextXml, TheTextIsReadWholeUnlessItIsCutShortOrPartsArePassedOver)
{
    const struct {
        std::string rtf;
        bool whole;
        const char* text;
    } cases[] = {
        {"{\\rtf1\\ansi\\deff0{\\*\\generator Writer 5;}\\viewkind4\\uc1\\lang1033\\B Harbour\\par}", true,
         ">Harbour</text>"},
        {"{\\rtf1 \\fs x\\b2 y}", true, ">x</text>"},
        {"{\\rtf1 a\\" + std::string(70000, 'b') + " c}", true, ">a</text>"},
        {"plain words", true, "</paragraphlayout>"},
        {"", true, "</paragraphlayout>"},
        {"{\\rtf1 Harb", false, ">Harb</text>"},
        {"{\\rtf1 {\\b Harbour}{\\i Mill", false, ">Mill</text>"},
        {"{\\rtf1 end\\", false, ">end</text>"},
        {"{\\rtf1 a{\\*\\unknown skipped", false, ">a</text>"},
        {"{\\rtf1 a" + std::string(600, '{') + "deep" + std::string(600, '}') + "b}", false, ">a</text>"},
    };
    for (const auto& c : cases) {
        std::istringstream in(c.rtf);
        std::ostringstream out, log;
        EXPECT_EQ(ConvertRtfToRichTextXml(in, out, &log), c.whole) << c.rtf.substr(0, 60) << "\n" << log.str();
        EXPECT_NE(out.str().find(c.text), std::string::npos) << c.rtf.substr(0, 60) << "\n" << out.str();
        EXPECT_EQ(XmlError(out.str()), "") << c.rtf.substr(0, 60);
    }
}

}  // namespace
