// The RTF reader as its processor sees it: each input becomes a line of what
// the processor was asked to do, in order: "<p>" and "</p>" for a paragraph
// (its code after the p when not 0), "[" and "]" around a run with the run's
// attributes before a ":", the texts, "{N}" for a symbol and "{uN}" for a
// character by code, and the destinations' calls by name. The messages go
// to a list of their own.
#include "notes/rtf/Format.h"
#include "notes/rtf/FormatUtils.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

class Recorder : public format::processor,
                 public format::utils::attributes_stack,
                 public format::utils::fonts_stack,
                 public format::utils::colors_stack {
public:
    std::string log;
    // The bytes each picture sink took, in hex, "." once it was released.
    std::vector<std::string> pictures;
    std::vector<format::style> styles;

    void begin_document() override {}
    void end_document() override {}
    void begin_paragraph(int code) override { log += code ? "<p" + std::to_string(code) + ">" : "<p>"; }
    void end_paragraph() override { log += "</p>"; }
    void begin_text() override
    {
        log += "[";
        std::string attributes;
        for (const auto& [kind, value] : current_attributes()) {
            if (!attributes.empty())
                attributes += ",";
            attributes += Name(kind, value);
        }
        if (!attributes.empty())
            log += attributes + ":";
    }
    void end_text() override { log += "]"; }
    void print_title(const std::string& t) override { log += "title(" + t + ")"; }
    void print_keywords(const std::string& t) override { log += "keywords(" + t + ")"; }
    void print_author(const std::string& t) override { log += "author(" + t + ")"; }
    void print_statistic(int kind, int value) override
    {
        log += "stat(" + std::to_string(kind) + "," + std::to_string(value) + ")";
    }
    void print_text(const std::string& t) override { log += t; }
    void reserved_print(const std::string&) override {}
    void print_nbsp() override {}
    int print_unicode(int cp) override
    {
        log += "{u" + std::to_string(cp) + "}";
        return 1;
    }
    void print_hyperlink(const std::string& t) override { log += "link(" + t + ")"; }
    void set_link_base(const std::string& t) override { log += "base(" + t + ")"; }
    void print_symbol(int code) override { log += "{" + std::to_string(code) + "}"; }
    void begin_small() override {}
    void end_small() override {}
    void begin_table() override {}
    void end_table() override {}
    void begin_cell() override {}
    void end_cell() override {}
    void begin_row() override {}
    void end_row() override {}
    format::image_mgr* create_image_mgr(const format::picture_info&) override
    {
        pictures.emplace_back();
        m_sink.picture = &pictures.back();
        return &m_sink;
    }
    void release_image_mgr(format::image_mgr* sink) override
    {
        if (sink == &m_sink && m_sink.picture)
            *m_sink.picture += ".";
        m_sink.picture = nullptr;
    }
    void print_attribute(int, int, bool) override {}
    void add_style(const format::style& s) override
    {
        styles.push_back(s);
        attributes_stack::add_style(s);
    }

private:
    static std::string Name(int kind, int value)
    {
        switch (kind) {
        case format::ATTR_BOLD:
            return "b";
        case format::ATTR_ITALIC:
            return "i";
        case format::ATTR_UNDERLINE:
            return "u";
        case format::ATTR_FONT_SIZE:
            return "s" + std::to_string(value);
        case format::ATTR_FONT:
            return "f" + std::to_string(value);
        case format::ATTR_TEXT_COLOR:
            return "c" + std::to_string(value);
        default:
            return "k" + std::to_string(kind) + "=" + std::to_string(value);
        }
    }
    struct Sink : format::image_mgr {
        std::string* picture = nullptr;
        void write(const char* data, size_t size) override
        {
            static const char kDigits[] = "0123456789abcdef";
            for (size_t i = 0; i < size && picture; ++i) {
                const auto byte = static_cast<unsigned char>(data[i]);
                *picture += kDigits[byte >> 4];
                *picture += kDigits[byte & 15];
            }
        }
    } m_sink;
};

// The messages as "W5:text" and "E2:text".
class Messages : public format::observer {
public:
    std::vector<std::string> lines;
    void warning(int code, const char* m) override { lines.push_back("W" + std::to_string(code) + ":" + m); }
    void error(int code, const char* m) override { lines.push_back("E" + std::to_string(code) + ":" + m); }
};

// A source that hands its input over in the pieces given, then nothing.
class PieceSource : public format::source {
public:
    explicit PieceSource(std::vector<std::string> pieces) : m_pieces(std::move(pieces)) {}
    size_t read(char* buffer, size_t size) override
    {
        if (m_next >= m_pieces.size())
            return 0;
        const std::string& piece = m_pieces[m_next++];
        const size_t n = std::min(size, piece.size());
        std::copy(piece.begin(), piece.begin() + std::ptrdiff_t(n), buffer);
        return n;
    }

private:
    std::vector<std::string> m_pieces;
    size_t m_next = 0;
};

struct Parsed {
    Recorder out;
    Messages messages;
};

void Parse(const std::string& rtf, Parsed& parsed)
{
    std::istringstream in(rtf);
    format::utils::stream_source source(in);
    format::parse(source, parsed.out, parsed.messages);
}

std::string Log(const std::string& rtf)
{
    Parsed parsed;
    Parse(rtf, parsed);
    return parsed.out.log;
}

std::vector<std::string> MessagesOf(const std::string& rtf)
{
    Parsed parsed;
    Parse(rtf, parsed);
    return parsed.messages.lines;
}

struct Case {
    std::string rtf;
    std::string log;
};

void Check(const std::vector<Case>& cases)
{
    for (const Case& c : cases)
        EXPECT_EQ(Log(c.rtf), c.log) << c.rtf;
}

TEST(RtfReader, CharactersAndTokens)
{
    Check({
        // Escaped braces and backslashes are text without their backslash.
        {"{\\rtf1 a\\{b\\}\\\\c}", "<p>[a{b}\\c]</p>"},
        // Carriage returns vanish, a tab reads as a space, runs of spaces as one.
        {"{\\rtf1 a\r\n\tb   c}", "<p>[a b c]</p>"},
        // A backslash at the end of a line is "\par"; an escaped one is not.
        {"{\\rtf1 one\\\ntwo}", "<p>[one]</p><p>[two]</p>"},
        {"{\\rtf1 C:\\\\\nnext}", "<p>[C:\\next]</p>"},
        // A word's number ends at what is not a digit, its space is its own.
        {"{\\rtf1 \\fs24 x}", "<p>[s12:x]</p>"},
        {"{\\rtf1 \\fs24x}", "<p>[s12:x]</p>"},
        {"{\\rtf1 \\b0x}", "<p>[x]</p>"},
        // Numbers saturate.
        {"{\\rtf1 \\fs999999999999 x}", "<p>[s1073741823:x]</p>"},
        {"{\\rtf1 \\cf-999999999999 x}", "<p>[c-2147483647:x]</p>"},
        // A byte 255 is a character like any other.
        {"{\\rtf1 \xFFz}", "<p>[\xFFz]</p>"},
        // The word "par" in the text is text.
        {"{\\rtf1 the par value}", "<p>[the par value]</p>"},
        // A hex character is a character of the run, in code page 1252 unless
        // another is named.
        {"{\\rtf1 caf\\'e9 au lait}", "<p>[caf\xC3\xA9 au lait]</p>"},
        {"{\\rtf1 \\'80\\'8d}", "<p>[\xE2\x82\xAC\xEF\xBF\xBD]</p>"},
        {"{\\rtf1\\ansi\\ansicpg1251 \\'e0}", "<p>[\xD0\xB0]</p>"},
        {"{\\rtf1 bad\\'zz hex}", "<p>[bad hex]</p>"},
        // Characters by code: negative ones are 65536 less, pairs of
        // surrogates make one, and the characters after each stand in for
        // it, as many as "\uc" says within its group.
        {"{\\rtf1 \\u233?t\\u-4064 ?}", "<p>[{u233}t{u61472}]</p>"},
        {"{\\rtf1 \\u-10179?\\u-8704?}", "<p>[{u128512}]</p>"},
        {"{\\rtf1\\uc2 \\u233\\'3f\\'3fz}", "<p>[{u233}z]</p>"},
        {"{\\rtf1 {\\uc3 \\u233 abc}\\u233 xy}", "<p>[{u233}][{u233}y]</p>"},
        {"{\\rtf1 \\uc0\\u233 e}", "<p>[{u233}e]</p>"},
        // Symbols are characters of the run; a tab, a line break and a
        // cell's end stand between runs.
        {"{\\rtf1 \\lquote x\\rquote\\emdash\\endash\\bullet\\~\\_\\-}", "<p>[{3}x{2}{6}{7}{0}{5}{13}{14}]</p>"},
        {"{\\rtf1 a\\tab b\\line c\\cell d}", "<p>[a]{25}[b]{17}[c]{25}[d]</p>"},
    });
}

TEST(RtfReader, TheSourceIsReadToItsEndAndNoFurther)
{
    const std::string rtf = "{\\rtf1 " + std::string(92, 'x') + "}";
    ASSERT_EQ(rtf.size(), 100u);
    const std::string expected = "<p>[" + std::string(92, 'x') + "]</p>";
    // 100 bytes, then nothing: what a source gives after its end is not read.
    {
        PieceSource source({rtf, "", "{\\rtf1 more}"});
        Recorder out;
        Messages messages;
        format::parse(source, out, messages);
        EXPECT_EQ(out.log, expected);
    }
    // A source that hands over less than asked has not ended.
    {
        std::vector<std::string> pieces;
        for (size_t i = 0; i < rtf.size(); i += 7)
            pieces.push_back(rtf.substr(i, 7));
        PieceSource source(pieces);
        Recorder out;
        Messages messages;
        format::parse(source, out, messages);
        EXPECT_EQ(out.log, expected);
    }
}

TEST(RtfReader, UnknownAndMisusedWordsAreToldAndPassedOver)
{
    const struct {
        std::string rtf;
        std::vector<std::string> messages;
        std::string log;
    } cases[] = {
        // Names are case-sensitive.
        {"{\\rtf1 \\B x}", {"W5:Command not found in hash table : B"}, "<p>[x]</p>"},
        {"{\\rtf1 \\ x}", {"W5:Command not found in hash table : "}, "<p>[x]</p>"},
        {"{\\rtf1 \\pict5 x}", {"W4:Command 'pict' should be without param."}, "<p>[x]</p>"},
        {"{\\rtf1 \\f x}", {"W3:Command 'f' should be with param."}, "<p>[x]</p>"},
        // An unknown destination's text is read, unless "\*" marks it as
        // one that may be passed over.
        {"{\\rtf1 {\\mine hidden}}", {"W5:Command not found in hash table : mine"}, "<p>[hidden]</p>"},
        {"{\\rtf1 {\\*\\mine hidden {\\b deeper}}shown}", {"W5:Command not found in hash table : mine"},
         "<p>[shown]</p>"},
        // A name is cut at 32 characters.
        {"{\\rtf1 \\" + std::string(70000, 'q') + " x}",
         {"W6:Command cut at 32 characters : " + std::string(32, 'q'),
          "W5:Command not found in hash table : " + std::string(32, 'q')},
         "<p>[x]</p>"},
        // The data of "\bin" is passed over as bytes.
        {"{\\rtf1 a\\bin3 }{}b}", {}, "<p>[a][b]</p>"},
    };
    for (const auto& c : cases) {
        Parsed parsed;
        Parse(c.rtf, parsed);
        EXPECT_EQ(parsed.messages.lines, c.messages) << c.rtf.substr(0, 80);
        EXPECT_EQ(parsed.out.log, c.log) << c.rtf.substr(0, 80);
    }
}

TEST(RtfReader, GroupsParagraphsAndAttributeFrames)
{
    Check({
        {"{\\rtf1 Hello}", "<p>[Hello]</p>"},
        // Alignment holds in its group only: the inner group starts left.
        {"{\\rtf1 \\qc Title\\par}", "<p2>[Title]</p>"},
        {"{\\rtf1 \\qc {Title}\\par}", "<p>[Title]</p>"},
        {"{\\rtf1 \\qr a\\par b\\par\\pard c}", "<p1>[a]</p><p1>[b]</p><p>[c]</p>"},
        // A group starts with no attributes of its parent's.
        {"{\\rtf1 \\b {x}}", "<p>[x]</p>"},
        {"{\\rtf1 \\b\\b0\\i x}", "<p>[i:x]</p>"},
        {"{\\rtf1 \\fs20\\fs28 x}", "<p>[s14:x]</p>"},
        // An underline is taken away only from the end of the frame.
        {"{\\rtf1 \\ul\\b\\ulnone x}", "<p>[b,u:x]</p>"},
        {"{\\rtf1 \\b\\ul\\ulnone x\\plain y}", "<p>[b:x][y]</p>"},
        // An empty paragraph holds one empty run: the line stays.
        {"{\\rtf1 a\\par\\par b}", "<p>[a]</p><p>[]</p><p>[b]</p>"},
        {"{\\rtf1 a\\pard b}", "<p>[a]</p><p>[b]</p>"},
        // A list item: the number text's group writes nothing and starts a
        // bulleted paragraph; a left indent makes one of its level.
        {"{\\rtf1 {\\pntext\\'B7\\tab}Item\\par}", "<p256>[Item]</p>"},
        {"{\\rtf1 \\li720 x\\par}", "<p512>[x]</p>"},
        {"{\\rtf1 \\qc\\li1080 x\\par y}", "<p770>[x]</p><p2>[y]</p>"},
        {"{\\rtf1 \\li99999999 x\\li-720 y}", "<p2304>[x]</p><p>[y]</p>"},
        // Text outside the document's group is not read; an unbalanced end
        // closes what is open, one too many ends the reading.
        {"before{\\rtf1 kept}", "<p>[kept]</p>"},
        {"{\\rtf1 {\\b open", "<p>[b:open]</p>"},
        {"{\\rtf1 a}}{\\rtf1 b}", "<p>[a]</p>"},
    });
}

TEST(RtfReader, GroupsNestedTooDeeplyArePassedOverWithOneWarning)
{
    const std::string deep = "{\\rtf1 a" + std::string(600, '{') + "x" + std::string(600, '}') + "{y}" +
                             std::string(600, '{') + "z" + std::string(600, '}') + " b}";
    Parsed parsed;
    Parse(deep, parsed);
    EXPECT_EQ(parsed.out.log, "<p>[a][y][ b]</p>");
    EXPECT_EQ(parsed.messages.lines, std::vector<std::string>{"W7:Groups nested deeper than 512 skipped"});

    // A million groups open and never closed.
    Parsed endless;
    Parse("{\\rtf1 a" + std::string(1000000, '{') + "x", endless);
    EXPECT_EQ(endless.out.log, "<p>[a]</p>");
    // Fields within field results are groups too.
    std::string fields = "{\\rtf1 ";
    for (int i = 0; i < 2000; ++i)
        fields += "{\\field{\\fldrslt ";
    Parsed nested;
    Parse(fields + "x", nested);
    EXPECT_EQ(nested.messages.lines, std::vector<std::string>{"W7:Groups nested deeper than 512 skipped"});
}

TEST(RtfReader, TablesOfFontsColoursAndStyles)
{
    Parsed parsed;
    Parse("{\\rtf1{\\fonttbl{\\f0\\fnil\\fcharset0 Calibri;}{\\f1\\froman{\\*\\panose 02020603050405020304}"
          "Times New Roman;}\\f9 Loose;}"
          "{\\colortbl;\\red255\\green0\\blue0;\\red0\\green0\\blue65535;\\red300}"
          "{\\stylesheet{\\s0 Normal;}{\\s0\\b Second;}{\\s1\\b\\fs32 heading 1;}{\\*\\cs10\\i\\f1 quote;}}"
          "\\s0 n\\s1 h\\cs10 q}",
          parsed);
    const Recorder& out = parsed.out;
    ASSERT_NE(out.find_font(0), nullptr);
    EXPECT_EQ(*out.find_font(0), "Calibri");
    ASSERT_NE(out.find_font(1), nullptr);
    EXPECT_EQ(*out.find_font(1), "Times New Roman");
    EXPECT_EQ(out.find_font(9), nullptr) << "fonts are groups of their own";

    ASSERT_EQ(out.table().size(), 3u) << "an entry without its ';' is not added";
    const auto rgb = [](const format::utils::colors_stack::rgb& c) {
        return std::vector<int>{c.red, c.green, c.blue};
    };
    EXPECT_EQ(rgb(out.table()[0]), (std::vector<int>{0, 0, 0}));
    EXPECT_EQ(rgb(out.table()[1]), (std::vector<int>{255, 0, 0}));
    EXPECT_EQ(rgb(out.table()[2]), (std::vector<int>{0, 0, 255}));

    // The first definition of a style wins; a style gives its bold,
    // italic, font and size.
    ASSERT_GE(out.styles.size(), 3u);
    EXPECT_EQ(out.styles[2].name, "heading 1;");
    EXPECT_EQ(out.styles[2].size, 16);
    EXPECT_EQ(out.log, "<p>[n][s16,b:h][f1,i,s16,b:q]</p>");
}

TEST(RtfReader, InformationFieldsAndPictures)
{
    Check({
        {"{\\rtf1{\\info{\\title My Map}{\\author A}{\\keywords k}{\\nofpages3}{\\nofwords7}}}",
         "title(My Map)author(A)keywords(k)stat(0,3)stat(1,7)"},
        {"{\\rtf1{\\*\\generator Writer 1.0;}x}", "<p>[x]</p>"},
        // A field's result is text of the paragraph the field stands in.
        {"{\\rtf1{\\field{\\*\\fldinst HYPERLINK \"x\"}{\\fldrslt{link}}}}", "link(FIXME: URL)<p>[link]</p>"},
        {"{\\rtf1 see {\\field{\\*\\fldinst HYPERLINK \"x\"}{\\fldrslt here}} now}",
         "<p>[see ]link(FIXME: URL)[here][ now]</p>"},
        // Picture data is no text; the picture ends with its group.
        {"{\\rtf1{\\pict\\pngblip\\picw10\\pich10 89504e47}after}", "<p>[][after]</p>"},
        {"{\\rtf1{\\pict\\pngblip}after}", "<p>[after]</p>"},
    });
    const struct {
        std::string rtf;
        std::vector<std::string> pictures;
    } pictures[] = {
        {"{\\rtf1{\\pict\\pngblip\\picw10\\pich10 89504e47}}", {"89504e47."}},
        {"{\\rtf1{\\pict\\pngblip\\picw10\\pich10 8950\n4e47\n}}", {"89504e47."}},
        // No size: a sink, but nothing for it.
        {"{\\rtf1{\\pict\\pngblip 89504e47}}", {"."}},
        // A last digit without its partner is dropped.
        {"{\\rtf1{\\pict\\picw1\\pich1 abc}}", {"ab."}},
        {"{\\rtf1{\\pict\\picw1\\pich1 0a}{\\pict\\picw1\\pich1 0b}}", {"0a.", "0b."}},
    };
    for (const auto& c : pictures) {
        Parsed parsed;
        Parse(c.rtf, parsed);
        EXPECT_EQ(parsed.out.pictures, c.pictures) << c.rtf;
    }
}

TEST(RtfReader, TheLoggerWritesOneFlushedLineEachAsItsSwitchesSay)
{
    std::ostringstream all, warnings;
    format::utils::stream_logger both(all);
    format::utils::stream_logger some(warnings, false, true, false);
    for (format::observer* log : {static_cast<format::observer*>(&both), static_cast<format::observer*>(&some)}) {
        log->debug("d");
        log->warning(5, "w");
        log->error(2, "e");
    }
    EXPECT_EQ(all.str(), "DEBUG   : d\nWARNING : w\nERROR   : e\n");
    EXPECT_EQ(warnings.str(), "WARNING : w\n");
}

}  // namespace
