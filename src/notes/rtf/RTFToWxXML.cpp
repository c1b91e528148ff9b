/*
 * Receives the callbacks of an RTF parse and writes them as rich-text XML to one output stream.
 * Text does not go out at once: begin_text builds a start tag from the attributes then in force,
 * the print methods add characters to the run, and end_text escapes and writes the whole.
 * Paragraph ends, tabs, line breaks and other markup close the open run first, so that no element
 * lands inside a text element. Attributes and fonts come from the base classes, while the colours
 * are kept here. The conversion functions at the end join source, converter and observer and run
 * the parse.
 */
#include "notes/rtf/RTFToWxXML.h"

#include "notes/rtf/Utf8.h"
#include "records/RichTextNotes.h"

#include <algorithm>
#include <cstdio>
#include <istream>
#include <memory>
#include <ostream>
#include <sstream>

namespace {

// The namespace of the toolkit's rich-text XML documents.
constexpr const char* kRichTextNamespace = "http://www.wxwidgets.org";

// The toolkit's numbers: a bold weight (wxFONTWEIGHT_BOLD: the legacy 92
// shows bold but reads back as no bold weight, so the editor's bold
// commands would take bold text for plain), an italic style, the standard
// bullet style, its line break and tab characters.
constexpr int kBoldWeight = 700;
constexpr int kItalicStyle = 93;
constexpr int kBulletStyleStandard = 512;
constexpr int kLineBreakChar = 29;
constexpr int kTabChar = 9;
// Tenths of a millimetre a list level indents.
constexpr int kListIndent = 60;

// The attribute names of a run's start tag; each is written once.
enum RunAttribute : unsigned {
    // A bit of its own for each name lets m_runAttributes hold the whole set in one number.
    RUN_WEIGHT = 1u << 0,
    RUN_STYLE = 1u << 1,
    RUN_UNDERLINE = 1u << 2,
    RUN_SIZE = 1u << 3,
    RUN_FACE = 1u << 4,
    RUN_TEXT_COLOR = 1u << 5,
    RUN_BACKGROUND = 1u << 6,
};

// The pictures' bytes are not kept: nothing in the document shows them.
class CDroppedPicture : public format::image_mgr {
public:
    void write(const char*, size_t) override {}
};

// The text as XML character data (attribute: as an attribute value): the
// markup characters escaped, bytes that are no UTF-8 and characters no XML
// document can hold replaced by U+FFFD.
std::string XmlText(std::string_view text, bool attribute)
{
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        // A length of 0 from the decoder marks a bad byte. Stepping on by 1 keeps the loop moving,
        // so each such byte gives one U+FFFD and decoding resumes at the next byte.
        char32_t cp = 0;
        size_t length = format::utils::decode_utf8(text, i, cp);
        if (length == 0) {
            cp = format::utils::kReplacementChar;
            length = 1;
        }
        i += length;
        // A character can be sound UTF-8 and still be barred from XML, such as U+0001. By now i
        // has passed its whole sequence, so it becomes a single U+FFFD.
        if (!IsXmlChar(wxUniChar(static_cast<unsigned>(cp))))
            cp = format::utils::kReplacementChar;
        switch (cp) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            // Attribute() puts values between double quotes, so a quote mark inside one would end
            // it early. In character data it stays as it is, which NeedsQuotes relies on to see
            // it.
            if (attribute) {
                out += "&quot;";
                break;
            }
            [[fallthrough]];
        default:
            format::utils::append_utf8(out, cp);
        }
    }
    return out;
}

// Whether the control would lose a character at the text's ends (it drops
// texts of white space only, a quote mark at either end and a line feed at
// the end), so that the text must go between quote marks.
bool NeedsQuotes(const std::string& text)
{
    // Only the two end characters count: " a" needs quotes, "a b" does not. A text of spaces alone
    // is caught by its first character.
    const auto loses = [](char c) { return c == ' ' || c == '"' || c == '\t' || c == '\n' || c == '\r'; };
    return !text.empty() && (loses(text.front()) || loses(text.back()));
}

// The value goes in as given, so text from the document must pass through XmlText with attribute
// set first. Numbers and "#RRGGBB" colours need no escaping.
std::string Attribute(const char* name, const std::string& value)
{
    return std::string(name) + "=\"" + value + "\"";
}

}  // namespace

// Only the address is kept, so the stream must outlive the converter.
CRTFToWxXML::CRTFToWxXML(std::ostream& out) : m_out(&out) {}

CRTFToWxXML::~CRTFToWxXML() = default;

void CRTFToWxXML::begin_document()
{
    *m_out << "<richtext " << Attribute("version", "1.0.0.0") << " " << Attribute("xmlns", kRichTextNamespace)
           << ">\n\t<paragraphlayout>\n";
}

void CRTFToWxXML::end_document()
{
    // A run may still be open here, and its text has to come before the closing tags.
    end_text();
    *m_out << "\t</paragraphlayout>\n</richtext>\n";
}

void CRTFToWxXML::begin_paragraph(int code)
{
    // A run left open belongs to what came before and must be written before the new tag.
    end_text();
    std::string tag = "\t\t<paragraph";
    // The code carries either an alignment or a list level, so a paragraph gets one or the other.
    // A code that is neither gives a plain tag.
    const int level = format::paragraph_list_level(code);
    if (code == format::ALIGN_RIGHT) {
        tag += " " + Attribute("alignment", "3");
    } else if (code == format::ALIGN_CENTER) {
        tag += " " + Attribute("alignment", "2");
    } else if (code == format::ALIGN_JUSTIFIED) {
        tag += " " + Attribute("alignment", "4");
    } else if (level >= 1) {
        // The left indent grows with the level from zero: level 1 gives 0, level 3 gives (3 - 1) *
        // 60 = 120. The sub-indent stays at 60.
        tag += " " + Attribute("leftindent", std::to_string(std::max(0, (level - 1) * kListIndent)));
        tag += " " + Attribute("leftsubindent", std::to_string(kListIndent));
        tag += " " + Attribute("bulletstyle", std::to_string(kBulletStyleStandard));
        tag += " " + Attribute("bulletnumber", std::to_string(level));
        tag += " " + Attribute("bulletname", "standard/circle");
        tag += " " + Attribute("liststyle", "Bullet List 1");
    }
    *m_out << tag << ">\n";
}

void CRTFToWxXML::end_paragraph()
{
    end_text();
    *m_out << "\t\t</paragraph>\n";
}

// Fixes the look of the run: attributes pushed after this call show only from the next run on.
void CRTFToWxXML::begin_text()
{
    end_text();
    m_runStart = "\t\t\t<text ";
    m_runAttributes = 0;
    // The loop walks a vector returned by value, so the style that print_attribute applies on each
    // pass cannot disturb the iteration. The order, newest first, decides which value wins.
    for (const auto& [kind, value] : current_attributes())
        print_attribute(kind, value, true);
    m_runStart += ">";
    m_run.clear();
    m_inRun = true;
}

void CRTFToWxXML::end_text()
{
    // Makes a second call harmless, so any method can end the run without asking whether one is
    // open.
    if (!m_inRun)
        return;
    m_inRun = false;
    // Escaping waits until the run is complete, so a UTF-8 sequence that arrived in two pieces is
    // whole again before it is decoded.
    const std::string text = XmlText(m_run, false);
    const char* quote = NeedsQuotes(text) ? "\"" : "";
    *m_out << m_runStart << quote << text << quote << "</text>\n";
    m_run.clear();
}

// Adds one attribute to the start tag that begin_text is building. With on false nothing is
// written, but the default style is still applied.
void CRTFToWxXML::print_attribute(int kind, int value, bool on)
{
    apply_default_style();
    if (!on)
        return;
    unsigned bit = 0;
    std::string written;
    switch (kind) {
    case format::ATTR_BOLD:
        bit = RUN_WEIGHT, written = Attribute("fontweight", std::to_string(kBoldWeight));
        break;
    case format::ATTR_ITALIC:
        bit = RUN_STYLE, written = Attribute("fontstyle", std::to_string(kItalicStyle));
        break;
    // All these kinds share one bit, so a run with two sorts of underline still gets a single
    // attribute.
    case format::ATTR_UNDERLINE:
    case format::ATTR_UNDERLINE_DOTTED:
    case format::ATTR_UNDERLINE_WORD:
    case format::ATTR_UNDERLINE_THICK:
    case format::ATTR_UNDERLINE_WAVE:
    case format::ATTR_UNDERLINE_DOUBLE:
    case format::ATTR_UNDERLINE_DASH:
    case format::ATTR_UNDERLINE_DASH_DOT:
    case format::ATTR_UNDERLINE_DASH_DOT_DOT:
        // The control has one kind of underline.
        bit = RUN_UNDERLINE, written = Attribute("fontunderlined", "1");
        break;
    // Both size kinds compete for the same attribute and the newer one wins. Sizes are held to the
    // range written: 0 becomes 1, 5000 becomes 1638.
    case format::ATTR_FONT_SIZE:
    case format::ATTR_FONT_SIZE2:
        bit = RUN_SIZE,
        written = Attribute("fontpointsize", std::to_string(std::clamp(value, kMinPointSize, kMaxPointSize)));
        break;
    case format::ATTR_FONT: {
        // find_font gives null for an unknown number, and the default face then stands in. The
        // name comes from the document, hence the escaping.
        const std::string* name = find_font(value);
        bit = RUN_FACE, written = Attribute("fontface", XmlText(name ? *name : m_defaultFont, true));
        break;
    }
    case format::ATTR_TEXT_COLOR:
        bit = RUN_TEXT_COLOR, written = Attribute("textcolor", color_text(value));
        break;
    case format::ATTR_BACKGROUND:
        bit = RUN_BACKGROUND, written = Attribute("bgcolor", color_text(value));
        break;
    // Kinds with no counterpart in the run's tag are left out.
    default:
        return;
    }
    // XML forbids the same attribute twice in a tag. As begin_text passes the newest pairs first,
    // the first value written is the one in force and older ones are dropped.
    if (m_runAttributes & bit)
        return;
    m_runAttributes |= bit;
    m_runStart += written + " ";
}

// The reference can point into m_colors, so it must be used before add_color next grows the table.
const std::string& CRTFToWxXML::color_text(int index)
{
    // With three colours, -1 and 3 both give the default colour.
    if (index < 0 || size_t(index) >= m_colors.size())
        return m_defaultColor;
    color_entry& entry = m_colors[size_t(index)];
    if (entry.text.empty()) {
        // Holds "#", six digits and the closing null exactly. The components are unsigned char, so
        // two digits always do: 255, 0, 16 gives "#FF0010".
        char text[8];
        std::snprintf(text, sizeof text, "#%02X%02X%02X", entry.red, entry.green, entry.blue);
        entry.text = text;
    }
    return entry.text;
}

void CRTFToWxXML::add_color(int red, int green, int blue)
{
    // The empty text marks an entry whose "#RRGGBB" form is not made yet. The components should
    // already lie in 0 to 255, as the casts keep only the low byte.
    m_colors.push_back({static_cast<unsigned char>(red), static_cast<unsigned char>(green),
                        static_cast<unsigned char>(blue), std::string()});
}

void CRTFToWxXML::append_to_run(std::string_view utf8)
{
    if (m_inRun) {
        m_run += utf8;
        return;
    }
    // Reached, for example, when a tab has closed the run and more text follows. The new run takes
    // the current attributes and ends at once, so none is left open that the caller did not begin.
    begin_text();
    m_run += utf8;
    end_text();
}

void CRTFToWxXML::append_to_run(char32_t cp)
{
    std::string utf8;
    format::utils::append_utf8(utf8, cp);
    append_to_run(std::string_view(utf8));
}

// The markup is written raw, so callers escape any text in it. The run ended here is not opened
// again.
void CRTFToWxXML::write_markup(const std::string& markup)
{
    end_text();
    *m_out << markup;
}

void CRTFToWxXML::print_text(const std::string& text)
{
    // The style has to be applied first, because append_to_run may open a run, and that reads the
    // attributes.
    apply_default_style();
    append_to_run(std::string_view(text));
}

// The text itself is dropped.
void CRTFToWxXML::reserved_print(const std::string&)
{
    apply_default_style();
}

void CRTFToWxXML::print_nbsp()
{
    apply_default_style();
    append_to_run(char32_t(0x00A0));
}

int CRTFToWxXML::print_unicode(int code_point)
{
    apply_default_style();
    // A negative code point becomes U+FFFD; 8364 gives the euro sign.
    append_to_run(code_point < 0 ? format::utils::kReplacementChar : char32_t(code_point));
    return 1;
}

// Most symbols join the run as characters. A tab and a line break are elements of their own, so
// they go through write_markup and end the run.
void CRTFToWxXML::print_symbol(int code)
{
    apply_default_style();
    switch (code) {
    case format::SYMBOL_BULLET:
        append_to_run(char32_t(0x2022));
        break;
    case format::SYMBOL_RIGHT_QUOTE:
        append_to_run(char32_t(0x2019));
        break;
    case format::SYMBOL_LEFT_QUOTE:
        append_to_run(char32_t(0x2018));
        break;
    case format::SYMBOL_RIGHT_DOUBLE_QUOTE:
        append_to_run(char32_t(0x201D));
        break;
    case format::SYMBOL_LEFT_DOUBLE_QUOTE:
        append_to_run(char32_t(0x201C));
        break;
    case format::SYMBOL_NBSP:
        append_to_run(char32_t(0x00A0));
        break;
    case format::SYMBOL_EM_DASH:
        append_to_run(char32_t(0x2014));
        break;
    case format::SYMBOL_EN_DASH:
        append_to_run(char32_t(0x2013));
        break;
    // Written as an ordinary hyphen, so the control may break the line after it.
    case format::SYMBOL_NB_HYPHEN:
        append_to_run(char32_t('-'));
        break;
    case format::SYMBOL_OPTIONAL_HYPHEN:
        // Shown only where a line breaks at it.
        append_to_run(char32_t(0x00AD));
        break;
    case format::SYMBOL_TAB:
        write_markup("\t\t\t<symbol>" + std::to_string(kTabChar) + "</symbol>\n");
        break;
    case format::SYMBOL_LINE_BREAK:
        write_markup("\t\t\t<symbol>" + std::to_string(kLineBreakChar) + "</symbol>\n");
        break;
    default:  // the paragraph mark: the paragraph's end says it
        break;
    }
}

void CRTFToWxXML::print_title(const std::string& text)
{
    write_markup("<title>" + XmlText(text, false) + "</title>");
}

void CRTFToWxXML::print_keywords(const std::string& text)
{
    write_markup("<keywords>" + XmlText(text, false) + "</keywords>");
}

void CRTFToWxXML::print_hyperlink(const std::string& text)
{
    apply_default_style();
    write_markup("<a href='#'>" + XmlText(text, false) + "</a>");
}

void CRTFToWxXML::begin_small()
{
    apply_default_style();
    write_markup("<small>");
}

void CRTFToWxXML::end_small()
{
    apply_default_style();
    write_markup("</small>");
}

// Nothing here tracks which tags are open. The markup balances only if the caller nests table, row
// and cell and ends them in reverse order.
void CRTFToWxXML::begin_table()
{
    apply_default_style();
    write_markup("<table>");
}

void CRTFToWxXML::end_table()
{
    apply_default_style();
    write_markup("</table>");
}

void CRTFToWxXML::begin_row()
{
    apply_default_style();
    write_markup("<tr>");
}

void CRTFToWxXML::end_row()
{
    apply_default_style();
    write_markup("</tr>");
}

void CRTFToWxXML::begin_cell()
{
    apply_default_style();
    write_markup("<td>");
}

void CRTFToWxXML::end_cell()
{
    apply_default_style();
    write_markup("</td>");
}

format::image_mgr* CRTFToWxXML::create_image_mgr(const format::picture_info&)
{
    apply_default_style();
    // The converter owns the sink. A further call replaces it and destroys the former one, so the
    // caller must not use an older pointer.
    m_sink = std::make_unique<CDroppedPicture>();
    return m_sink.get();
}

void CRTFToWxXML::release_image_mgr(format::image_mgr* sink)
{
    apply_default_style();
    // A null pointer, or one that is not the current sink, is ignored.
    if (sink && sink == m_sink.get())
        m_sink.reset();
}

namespace {

// Hands the reader's messages on, noting those that tell of text not read:
// every error, and groups passed over. The others (a control word unknown
// or given the wrong parameter) are everyday input.
class CUnreadText : public format::observer {
public:
    // Keeps a reference, so the next observer must outlive this one.
    explicit CUnreadText(format::observer& next) : m_next(next) {}
    void debug(const char* message) override { m_next.debug(message); }
    void warning(int code, const char* message) override
    {
        // Once set, the flag stays set; later harmless warnings do not clear it.
        m_unread = m_unread || code == format::MESSAGE_DEEP_GROUPS;
        m_next.warning(code, message);
    }
    void error(int code, const char* message) override
    {
        m_unread = true;
        m_next.error(code, message);
    }
    bool Unread() const { return m_unread; }

private:
    format::observer& m_next;
    bool m_unread = false;
};

}  // namespace

bool ConvertRtfToRichTextXml(std::istream& in, std::ostream& out, std::ostream* log)
{
    format::utils::stream_source source(in);
    CRTFToWxXML converter(out);
    format::observer quiet;
    std::unique_ptr<format::utils::stream_logger> logger;
    if (log)
        logger = std::make_unique<format::utils::stream_logger>(*log, true, true, true);
    // The watch refers to the logger or to quiet, which are therefore declared before it and
    // destroyed after it. The cast gives both branches one type.
    CUnreadText watch(logger ? static_cast<format::observer&>(*logger) : quiet);
    format::parse(source, converter, watch);
    return !watch.Unread();
}

std::string ConvertRtfToRichTextXml(std::string_view rtf, std::ostream* log)
{
    std::istringstream in{std::string(rtf)};
    std::ostringstream out;
    // The result of the parse is dropped here. A caller who must know whether the text was read
    // whole needs the stream form.
    ConvertRtfToRichTextXml(in, out, log);
    return out.str();
}
