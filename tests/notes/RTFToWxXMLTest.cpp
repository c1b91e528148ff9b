// The RTF reader of the tutorial texts: what each piece of RTF becomes in
// the rich-text document (paragraphs of runs with their bold, italic,
// underline and size, tabs and line breaks as symbols), what it skips, and
// that hostile input (deep groups, endless control words, stray bytes)
// still gives a whole document.
#include "notes/RTFToWxXML.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

// One run of a paragraph as the document holds it: its text (symbols as
// "<9>" and "<29>") and its format "b", "i", "u" and the point size.
struct Run {
    std::string text;
    std::string format;
    bool operator==(const Run&) const = default;
};
using Paragraph = std::vector<Run>;

std::ostream& operator<<(std::ostream& out, const Run& run)
{
    return out << "{" << run.text << " | " << run.format << "}";
}

std::string Attribute(const std::string& tag, const std::string& name)
{
    const size_t at = tag.find(" " + name + "=\"");
    if (at == std::string::npos)
        return {};
    const size_t start = at + name.size() + 3;
    return tag.substr(start, tag.find('"', start) - start);
}

std::string Format(const std::string& tag)
{
    std::string format;
    if (Attribute(tag, "fontweight") == "700")
        format += "b";
    if (Attribute(tag, "fontstyle") == "93")
        format += "i";
    if (Attribute(tag, "fontunderlined") == "1")
        format += "u";
    return format + Attribute(tag, "fontpointsize");
}

std::string Unescape(std::string text)
{
    for (const auto& [from, to] : {std::pair<std::string, std::string>{"&lt;", "<"}, {"&gt;", ">"},
                                   {"&quot;", "\""}, {"&apos;", "'"}, {"&amp;", "&"}}) {
        for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
            text.replace(at, from.size(), to);
    }
    return text;
}

// The paragraphs of a document; fails the test when it is not one whole
// document of paragraphs.
std::vector<Paragraph> Read(const std::string& xml)
{
    std::vector<Paragraph> paragraphs;
    EXPECT_EQ(xml.rfind("<?xml", 0), 0u) << xml;
    EXPECT_NE(xml.find("</paragraphlayout>\n</richtext>\n"), std::string::npos) << xml;
    size_t at = 0;
    while ((at = xml.find("<paragraph>", at)) != std::string::npos) {
        const size_t end = xml.find("</paragraph>", at);
        if (end == std::string::npos) {
            ADD_FAILURE() << "unclosed paragraph in " << xml;
            break;
        }
        Paragraph paragraph;
        size_t tag = at + 11;
        while ((tag = xml.find('<', tag)) < end) {
            const size_t close = xml.find('>', tag);
            const std::string open = xml.substr(tag, close - tag + 1);
            const bool symbol = open.rfind("<symbol", 0) == 0;
            const std::string name = symbol ? "</symbol>" : "</text>";
            const size_t stop = xml.find(name, close);
            std::string content = xml.substr(close + 1, stop - close - 1);
            if (symbol) {
                content = "<" + content + ">";
            } else {
                EXPECT_TRUE(content.size() >= 2 && content.front() == '"' && content.back() == '"') << content;
                content = Unescape(content.substr(1, content.size() - 2));
            }
            if (!content.empty())
                paragraph.push_back({content, Format(open)});
            tag = stop + name.size();
        }
        paragraphs.push_back(paragraph);
        at = end;
    }
    return paragraphs;
}

std::vector<Paragraph> Convert(const std::string& rtf, std::string* log = nullptr)
{
    std::ostringstream notes;
    const std::string xml = ConvertRtfToRichTextXml(rtf, &notes);
    if (log)
        *log = notes.str();
    return Read(xml);
}

// The plain text of the paragraphs, joined by "|".
std::string Text(const std::vector<Paragraph>& paragraphs)
{
    std::string text;
    for (size_t i = 0; i < paragraphs.size(); ++i) {
        if (i)
            text += "|";
        for (const Run& run : paragraphs[i])
            text += run.text;
    }
    return text;
}

TEST(RtfToRichText, ParagraphsAndCharacterFormatsBecomeRunsOfTheirOwn)
{
    const auto document = Convert(
        "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 a{\\b b}c\\i d\\i0 e\\par\n"
        "\\ul u\\ulnone\\fs30  v\\b w\\plain x\\par\n"
        "\\par\n"
        "last}");
    const std::vector<Paragraph> expected = {
        {{"a", "10"}, {"b", "b10"}, {"c", "10"}, {"d", "i10"}, {"e", "10"}},
        {{"u", "u10"}, {" v", "15"}, {"w", "b15"}, {"x", "12"}},
        {},
        {{"last", "12"}}};
    EXPECT_EQ(document, expected);
}

TEST(RtfToRichText, CharactersByCodeSymbolsAndLiterals)
{
    const struct {
        const char* rtf;
        const char* text;
    } cases[] = {
        {"{\\rtf1 caf\\'e9 \\'80}", "caf\xC3\xA9 \xE2\x82\xAC"},       // the Western code page
        {"{\\rtf1 \\u233?t\\u8364 ?}", "\xC3\xA9t\xE2\x82\xAC"},      // \u skips one character
        {"{\\rtf1\\uc2 \\u233\\'3f\\'3fz}", "\xC3\xA9z"},              // \uc2: two, \'hh counting
        {"{\\rtf1\\uc0 \\u233 e}", "\xC3\xA9" "e"},                       // \uc0: nothing skipped
        {"{\\rtf1 {\\uc3 \\u233 abc}\\u233 xy}", "\xC3\xA9\xC3\xA9y"}, // \uc ends with its group
        {"{\\rtf1 \\u-4064 ?}", "\xEF\x80\xA0"},                        // negative: +65536
        {"{\\rtf1 \\u-10179?\\u-8704?}", "\xF0\x9F\x98\x80"},           // a surrogate pair
        {"{\\rtf1 a\\tab b\\line c}", "a<9>b<29>c"},
        {"{\\rtf1 \\\\ \\{x\\} <&> \"q\"}", "\\ {x} <&> \"q\""},
        {"{\\rtf1 raw \xC3\xA9 and \xE9}", "raw \xC3\xA9 and \xC3\xA9"},  // UTF-8, else the code page
    };
    for (const auto& c : cases)
        EXPECT_EQ(Text(Convert(c.rtf)), c.text) << c.rtf;
}

TEST(RtfToRichText, DestinationsWithoutTextAreSkipped)
{
    const auto document = Convert(
        "{\\rtf1{\\fonttbl{\\f0\\fswiss Arial;}}{\\colortbl;\\red255\\green0\\blue0;}"
        "{\\stylesheet{\\s0 Normal;}}{\\info{\\title The title}{\\author Someone}}"
        "{\\*\\generator Writer 1.0;}{\\*\\unknowndest hidden {\\b nested}}"
        "{\\pict\\pngblip 89504e47}{\\header head}shown{\\*\\bkmkstart m}\\par}");
    EXPECT_EQ(Text(document), "shown");
}

TEST(RtfToRichText, HostileInputStillGivesAWholeDocument)
{
    std::string log;
    // Groups far deeper than any text needs: the reader stops there.
    const auto deep = Convert("{\\rtf1 before" + std::string(100000, '{') + "x" + std::string(100000, '}') + "}",
                              &log);
    EXPECT_EQ(Text(deep), "before");
    EXPECT_NE(log.find("ERROR   : "), std::string::npos);

    // An endless control word and an endless number are passed over.
    const auto words =
        Convert("{\\rtf1 a\\" + std::string(5000, 'b') + "  c\\fs" + std::string(5000, '9') + "  d}", &log);
    EXPECT_EQ(Text(words), "a c d");
    EXPECT_NE(log.find("WARNING : "), std::string::npos);

    static const char kControlBytes[] = "{\\rtf1 nul\0ctl\x01 ok}";
    // Truncated and unbalanced texts, stray control bytes and no RTF at all.
    const struct {
        std::string rtf;
        const char* text;
    } cases[] = {
        {"", ""},
        {"{\\rtf1 open", "open"},
        {"}}}close{", "close"},
        {"{\\rtf1 end\\", "end"},
        {"{\\rtf1 bad\\'zz hex\\'4}", "badzz hex"},
        {std::string(kControlBytes, sizeof kControlBytes - 1), "nulctl ok"},
        {"{\\rtf1 \\u999999999999 big}", "\xEF\xBF\xBD" "ig"},
        {"plain words", "plain words"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Text(Convert(c.rtf)), c.text) << c.rtf;
}

}  // namespace
