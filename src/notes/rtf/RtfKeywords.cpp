// The control words the RTF reader knows, with their handlers.
#include "notes/rtf/RtfReader.h"
#include "notes/rtf/Utf8.h"

#include <wx/log.h>
#include <wx/strconv.h>
#include <wx/string.h>

#include <algorithm>
#include <cstring>
#include <utility>

namespace format {

namespace {

using rule = parameter_rule;

// The most characters a "\ucN" lets stand for each "\uN".
constexpr int kMaxUnicodeSkip = 16;

// The underline kinds that "\ul0" and "\ulnone" take away.
constexpr int kUnderlineKinds[] = {ATTR_UNDERLINE,      ATTR_UNDERLINE_DOUBLE,   ATTR_UNDERLINE_DASH,
                                   ATTR_UNDERLINE_DASH_DOT, ATTR_UNDERLINE_DASH_DOT_DOT, ATTR_UNDERLINE_WORD,
                                   ATTR_UNDERLINE_WAVE, ATTR_UNDERLINE_THICK,    ATTR_UNDERLINE_DOTTED};

// On without a number or with one that is not 0; off with 0.
void Toggle(rtf_context& c, const rtf_token& t, int kind)
{
    // The number has to be tested together with has_parameter, since a word without one also
    // carries 0: "\b" and "\b1" push the kind, only "\b0" pops it.
    if (!t.has_parameter || t.parameter != 0)
        c.out.push_attribute(kind, 0);
    else
        c.out.pop_attribute(kind);
}

// Off with 0; otherwise on, with the number as its value.
void ToggleValue(rtf_context& c, const rtf_token& t, int kind)
{
    // A bare word pushes the value 0, because the tokenizer resets the parameter to 0 for each
    // token; "\embo2" pushes 2 and "\embo0" pops.
    if (t.has_parameter && t.parameter == 0)
        c.out.pop_attribute(kind);
    else
        c.out.push_attribute(kind, t.parameter);
}

// Serves both "\expand" and "\expnd" and hands the number on unscaled. Unlike ToggleValue it
// ignores the bare word, as there is no amount to expand by.
void Expand(rtf_context& c, const rtf_token& t, int)
{
    if (!t.has_parameter)
        return;
    if (t.parameter != 0)
        c.out.push_attribute(ATTR_EXPAND, t.parameter);
    else
        c.out.pop_attribute(ATTR_EXPAND);
}

void RemoveUnderlines(rtf_context& c, const rtf_token&, int)
{
    c.out.remove_attributes(kUnderlineKinds, int(std::size(kUnderlineKinds)));
}

void Underline(rtf_context& c, const rtf_token& t, int)
{
    if (t.has_parameter && t.parameter == 0)
        RemoveUnderlines(c, t, 0);
    else
        c.out.push_attribute(ATTR_UNDERLINE, 0);
}

// For the underline variants, whose table row alone decides the kind. They are taken away again by
// RemoveUnderlines or with the frame of their group.
void Push(rtf_context& c, const rtf_token&, int kind)
{
    c.out.push_attribute(kind, 0);
}

// Pushes the kind with the word's number.
void PushParameter(rtf_context& c, const rtf_token& t, int kind)
{
    // The rows of "\cf", "\cb" and "\f" require a number, so HandleWord has turned away the bare
    // words before this; "\highlight" does not, and pushes 0 when it has none.
    c.out.push_attribute(kind, t.parameter);
}

void NoSuperSub(rtf_context& c, const rtf_token&, int)
{
    c.out.pop_attribute(ATTR_SUPERSCRIPT);
    c.out.pop_attribute(ATTR_SUBSCRIPT);
}

void Plain(rtf_context& c, const rtf_token&, int)
{
    // The frame is the one process_group pushed for the current group. The alignment is kept in
    // the rtf_group and not there, so it outlasts "\plain"; "\pard" resets both.
    c.out.clear_frame();
}

void FontFamily(rtf_context& c, const rtf_token&, int family)
{
    c.out.push_attribute(ATTR_FONT, family);
}

// Half points become points.
void FontSize(rtf_context& c, const rtf_token& t, int)
{
    // The division drops an odd half point: "\fs24" gives 12 and "\fs25" gives 12 too. The row
    // requires the number, so a bare "\fs" never gets here to set size 0.
    c.out.push_attribute(ATTR_FONT_SIZE, t.parameter / 2);
}

// The row tells the two uses apart: "\cs" passes STYLE_CHARACTER and "\s" STYLE_PARAGRAPH, each
// with the style's number, which the rows require.
void ApplyStyle(rtf_context& c, const rtf_token& t, int kind)
{
    c.out.apply_style(kind, t.parameter);
}

// For rows marked kInRun HandleWord has already opened a paragraph and a run; for "\tab" and
// "\line" it has ended the run and made sure of the paragraph only. "\par" has a row with this
// handler but does not reach it, as HandleParagraphWord takes the word first.
void Symbol(rtf_context& c, const rtf_token&, int code)
{
    c.out.print_symbol(code);
}

void Charset(rtf_context& c, const rtf_token&, int kind)
{
    c.out.set_charset(kind);
}

void CodePage(rtf_context& c, const rtf_token& t, int)
{
    c.out.set_codepage(t.parameter);
    // The processor gets the bare number, while this table is what HandleHex looks up for "\'hh"
    // bytes from 0x80 on. It belongs to the context and not to the group, so the change stays in
    // force after the group's "}". A bare "\ansicpg" has the parameter 0 and selects the 1252
    // table.
    c.code_page = code_page_table(t.parameter);
}

// A character by its UTF-16 unit, negative ones written as 65536 less; a
// surrogate pair given as two "\u" makes one character. The characters
// that stand in for it in older readers follow and are passed over.
void Unicode(rtf_context& c, const rtf_token& t, int)
{
    if (!t.has_parameter)
        return;
    const int unit = t.parameter < 0 ? t.parameter + 65536 : t.parameter;
    c.unicode_pending = c.group ? c.group->unicode_skip : 1;
    // A number below -65536 is still negative after the shift and would turn into a huge char32_t,
    // so it is replaced here.
    char32_t cp = unit < 0 ? utils::kReplacementChar : char32_t(unit);
    if (c.high_surrogate) {
        const char32_t high = c.high_surrogate;
        c.high_surrogate = 0;
        if (cp >= 0xDC00 && cp <= 0xDFFF) {
            c.out.print_unicode(int(0x10000 + ((high - 0xD800) << 10) + (cp - 0xDC00)));
            return;
        }
        c.out.print_unicode(int(utils::kReplacementChar));
    }
    if (cp >= 0xD800 && cp <= 0xDBFF) {
        c.high_surrogate = cp;
        return;
    }
    // A second half without a first is no character, nor is a number past the end of Unicode.
    // Numbers from 65536 to 0x10FFFF are taken as whole code points.
    if (cp > 0x10FFFF || (cp >= 0xDC00 && cp <= 0xDFFF))
        cp = utils::kReplacementChar;
    c.out.print_unicode(int(cp));
}

void UnicodeSkip(rtf_context& c, const rtf_token& t, int)
{
    if (c.group)
        c.group->unicode_skip = std::clamp(t.parameter, 0, kMaxUnicodeSkip);
}

// The result of the call is dropped, as the name of the writing program has no place in the notes.
void Generator(rtf_context& c, const rtf_token&, int)
{
    read_group_text(c);
}

// Used for destinations whose content is not shown, such as index entries. The closing brace is
// given back, so process_group still sees it and ends the group and its frame in the usual way.
void SkipRest(rtf_context& c, const rtf_token&, int)
{
    c.reader.skip_rest();
}

// For words that are known but change nothing. Having a row is what matters: HandleWord then gives
// no warning, and after "\*" it does not skip the rest of the group.
void Nothing(rtf_context&, const rtf_token&, int) {}

// "\*": the destination word after it is one a reader may pass over.
void Ignorable(rtf_context& c, const rtf_token&, int)
{
    // Holds for one word only: HandleWord takes and clears the flag at the next control word and
    // acts on it only if that word has no row.
    if (c.group)
        c.group->ignorable = true;
}

// The binary data of "\binN" is passed over.
void Binary(rtf_context& c, const rtf_token& t, int)
{
    // A negative number would become a huge size_t, and a bare "\bin" has 0; both skip nothing.
    // The bytes must not go through the tokenizer, since they may contain braces and backslashes.
    // The space that ends the word is already consumed, so the count starts at the data.
    if (t.parameter > 0)
        c.reader.skip_bytes(size_t(t.parameter));
}

constexpr bool kInRun = true;

// By first letter (the symbols first); the description is for the reader
// of this table.
const rtf_keyword kKeywords[] = {
    {"*", rule::OPTIONAL, Ignorable, 0, false, nullptr},
    {"-", rule::OPTIONAL, Symbol, SYMBOL_OPTIONAL_HYPHEN, kInRun, "optional hyphen"},
    {"_", rule::OPTIONAL, Symbol, SYMBOL_NB_HYPHEN, kInRun, "nonbreaking hyphen"},
    {"~", rule::OPTIONAL, Symbol, SYMBOL_NBSP, kInRun, nullptr},

    {"ansi", rule::OPTIONAL, Charset, 1, false, nullptr},
    {"ansicpg", rule::OPTIONAL, CodePage, 0, false, nullptr},

    {"b", rule::OPTIONAL, Toggle, ATTR_BOLD, false, nullptr},
    {"bullet", rule::OPTIONAL, Symbol, SYMBOL_BULLET, kInRun, nullptr},
    {"bin", rule::OPTIONAL, Binary, 0, false, "picture is binary"},

    {"caps", rule::OPTIONAL, Toggle, ATTR_CAPS, false, nullptr},
    {"cf", rule::REQUIRED, PushParameter, ATTR_TEXT_COLOR, false, nullptr},
    {"cb", rule::REQUIRED, PushParameter, ATTR_BACKGROUND, false, nullptr},
    {"cs", rule::REQUIRED, ApplyStyle, STYLE_CHARACTER, false, "Section style"},
    {"colortbl", rule::OPTIONAL, read_color_table, 0, false, "color table"},
    {"charrsid", rule::OPTIONAL, nullptr, 0, false, "Revision Mark (ignore)"},
    {"cols", rule::OPTIONAL, nullptr, 0, false, "columns (not implemented)"},
    {"column", rule::OPTIONAL, nullptr, 0, false, "column break (not implemented)"},
    {"cbpat", rule::OPTIONAL, nullptr, 0, false, "Paragraph Shading"},
    {"cfpat", rule::OPTIONAL, nullptr, 0, false, nullptr},
    {"cellx", rule::OPTIONAL, nullptr, 0, false, "Table Definitions"},
    {"cgrid", rule::OPTIONAL, nullptr, 0, false, nullptr},
    {"clbgbcross", rule::OPTIONAL, nullptr, 0, false, nullptr},
    {"clbgbdiag", rule::OPTIONAL, nullptr, 0, false, nullptr},
    {"clbgbkbdiag", rule::OPTIONAL, nullptr, 0, false, nullptr},
    {"clbgbkcross", rule::OPTIONAL, nullptr, 0, false, nullptr},
    {"clbgbkdcross", rule::OPTIONAL, nullptr, 0, false, nullptr},
    {"clbgbkfdiag", rule::OPTIONAL, nullptr, 0, false, nullptr},
    {"clbgbkhor", rule::OPTIONAL, nullptr, 0, false, nullptr},
    {"clbgbkvert", rule::OPTIONAL, nullptr, 0, false, nullptr},
    {"clbgdcross", rule::OPTIONAL, nullptr, 0, false, nullptr},
    {"clbgfdiag", rule::OPTIONAL, nullptr, 0, false, nullptr},
    {"clbghoriz", rule::OPTIONAL, nullptr, 0, false, nullptr},
    {"clbgvert", rule::OPTIONAL, nullptr, 0, false, nullptr},
    {"clbrdrb", rule::OPTIONAL, nullptr, 0, false, nullptr},
    {"clbrdrl", rule::OPTIONAL, nullptr, 0, false, nullptr},
    {"clbrdrr", rule::OPTIONAL, nullptr, 0, false, nullptr},
    {"clbrdrt", rule::OPTIONAL, nullptr, 0, false, nullptr},
    {"clcbpat", rule::OPTIONAL, nullptr, 0, false, nullptr},
    {"clcfpat", rule::OPTIONAL, nullptr, 0, false, nullptr},
    {"clmgf", rule::OPTIONAL, nullptr, 0, false, nullptr},
    {"clmrg", rule::OPTIONAL, nullptr, 0, false, nullptr},
    {"clshdng", rule::OPTIONAL, nullptr, 0, false, nullptr},

    {"dn", rule::OPTIONAL, Toggle, ATTR_SUBSCRIPT, false, nullptr},
    {"deff", rule::OPTIONAL, nullptr, 0, false, "Default Font"},

    {"embo", rule::OPTIONAL, ToggleValue, ATTR_EMBOSS, false, nullptr},
    {"expand", rule::OPTIONAL, Expand, 0, false, nullptr},
    {"expnd", rule::OPTIONAL, Expand, 0, false, nullptr},
    {"emdash", rule::OPTIONAL, Symbol, SYMBOL_EM_DASH, kInRun, nullptr},
    {"endash", rule::OPTIONAL, Symbol, SYMBOL_EN_DASH, kInRun, nullptr},

    {"f", rule::REQUIRED, PushParameter, ATTR_FONT, false, nullptr},
    {"fnil", rule::OPTIONAL, FontFamily, 0, false, nullptr},
    {"froman", rule::OPTIONAL, FontFamily, 1, false, nullptr},
    {"fswiss", rule::OPTIONAL, FontFamily, 2, false, nullptr},
    {"fmodern", rule::OPTIONAL, FontFamily, 3, false, nullptr},
    {"fscript", rule::OPTIONAL, FontFamily, 4, false, nullptr},
    {"fdecor", rule::OPTIONAL, FontFamily, 5, false, nullptr},
    {"ftech", rule::OPTIONAL, FontFamily, 6, false, nullptr},
    {"fs", rule::REQUIRED, FontSize, 0, false, nullptr},
    {"fonttbl", rule::OPTIONAL, read_font_table, 0, false, "font table"},
    {"field", rule::OPTIONAL, read_field, 0, false, nullptr},
    {"footer", rule::OPTIONAL, Nothing, 0, false, nullptr},
    {"footerf", rule::OPTIONAL, Nothing, 0, false, nullptr},
    {"footerl", rule::OPTIONAL, Nothing, 0, false, nullptr},
    {"footerr", rule::OPTIONAL, Nothing, 0, false, nullptr},

    {"generator", rule::OPTIONAL, Generator, 0, false, nullptr},

    {"highlight", rule::OPTIONAL, PushParameter, ATTR_BACKGROUND, false, nullptr},
    {"header", rule::OPTIONAL, Nothing, 0, false, nullptr},
    {"headerf", rule::OPTIONAL, Nothing, 0, false, nullptr},
    {"headerl", rule::OPTIONAL, Nothing, 0, false, nullptr},
    {"headerr", rule::OPTIONAL, Nothing, 0, false, nullptr},
    {"hl", rule::OPTIONAL, Nothing, 0, false, "hyperlink within object"},

    {"i", rule::OPTIONAL, Toggle, ATTR_ITALIC, false, nullptr},
    {"impr", rule::OPTIONAL, ToggleValue, ATTR_ENGRAVE, false, nullptr},
    {"info", rule::OPTIONAL, read_info, 0, false, nullptr},
    {"intbl", rule::OPTIONAL, Nothing, 0, false, nullptr},
    {"insrsid", rule::OPTIONAL, nullptr, 0, false, "Revision Mark (ignore)"},

    {"jpegblip", rule::OPTIONAL, set_picture_kind, PICTURE_JPEG, false, nullptr},

    {"lquote", rule::OPTIONAL, Symbol, SYMBOL_LEFT_QUOTE, kInRun, nullptr},
    {"ldblquote", rule::OPTIONAL, Symbol, SYMBOL_LEFT_DOUBLE_QUOTE, kInRun, nullptr},
    {"line", rule::OPTIONAL, Symbol, SYMBOL_LINE_BREAK, false, nullptr},

    {"mac", rule::OPTIONAL, Charset, 2, false, nullptr},
    {"macpict", rule::OPTIONAL, set_picture_kind, PICTURE_MACPICT, false, nullptr},

    {"nosupersub", rule::OPTIONAL, NoSuperSub, 0, false, nullptr},

    {"outl", rule::OPTIONAL, Toggle, ATTR_OUTLINE, false, nullptr},

    {"plain", rule::OPTIONAL, Plain, 0, false, nullptr},
    {"par", rule::OPTIONAL, Symbol, SYMBOL_PARAGRAPH, false, nullptr},
    {"pc", rule::OPTIONAL, Charset, 3, false, nullptr},
    {"pca", rule::OPTIONAL, Charset, 4, false, nullptr},
    {"pgdsctbl", rule::OPTIONAL, SkipRest, 0, false, "hgw"},
    {"pntxta", rule::OPTIONAL, SkipRest, 0, false, "hgw"},
    {"pntxtb", rule::OPTIONAL, SkipRest, 0, false, "hgw"},
    {"pict", rule::FORBIDDEN, begin_picture, 0, false, "picture"},
    {"picw", rule::REQUIRED, set_picture_size, 0, false, nullptr},
    {"pich", rule::REQUIRED, set_picture_size, 1, false, nullptr},
    {"pnmetafile", rule::OPTIONAL, set_picture_kind, PICTURE_PNMETAFILE, false, nullptr},
    {"pngblip", rule::OPTIONAL, set_picture_kind, PICTURE_PNG, false, nullptr},
    {"page", rule::OPTIONAL, Nothing, 0, false, nullptr},

    {"rquote", rule::OPTIONAL, Symbol, SYMBOL_RIGHT_QUOTE, kInRun, nullptr},
    {"rdblquote", rule::OPTIONAL, Symbol, SYMBOL_RIGHT_DOUBLE_QUOTE, kInRun, nullptr},
    {"rtf", rule::OPTIONAL, Nothing, 0, false, nullptr},

    {"scaps", rule::OPTIONAL, Toggle, ATTR_SMALL_CAPS, false, nullptr},
    {"shad", rule::OPTIONAL, Toggle, ATTR_SHADOW, false, nullptr},
    {"super", rule::OPTIONAL, Toggle, ATTR_SUPERSCRIPT, false, nullptr},
    {"sub", rule::OPTIONAL, Toggle, ATTR_SUBSCRIPT, false, nullptr},
    {"strike", rule::OPTIONAL, Toggle, ATTR_STRIKE, false, nullptr},
    {"striked", rule::OPTIONAL, Toggle, ATTR_DOUBLE_STRIKE, false, nullptr},
    {"strikedl", rule::OPTIONAL, Toggle, ATTR_DOUBLE_STRIKE, false, nullptr},
    {"s", rule::REQUIRED, ApplyStyle, STYLE_PARAGRAPH, false, "style"},
    {"stylesheet", rule::OPTIONAL, read_stylesheet, 0, false, "style sheet"},
    {"sect", rule::OPTIONAL, Nothing, 0, false, "section break"},
    {"shp", rule::OPTIONAL, Nothing, 0, false, "drawn shape"},

    {"tab", rule::OPTIONAL, Symbol, SYMBOL_TAB, false, nullptr},
    {"tc", rule::OPTIONAL, SkipRest, 0, false, "TOC entry"},
    {"tcn", rule::OPTIONAL, SkipRest, 0, false, "TOC entry"},

    {"up", rule::OPTIONAL, Toggle, ATTR_SUPERSCRIPT, false, nullptr},
    {"ul", rule::OPTIONAL, Underline, 0, false, nullptr},
    {"ulnone", rule::OPTIONAL, RemoveUnderlines, 0, false, nullptr},
    {"uld", rule::OPTIONAL, Push, ATTR_UNDERLINE_DOTTED, false, nullptr},
    {"ulw", rule::OPTIONAL, Push, ATTR_UNDERLINE_WORD, false, nullptr},
    {"ulth", rule::OPTIONAL, Push, ATTR_UNDERLINE_THICK, false, nullptr},
    {"ulthd", rule::OPTIONAL, Push, ATTR_UNDERLINE_THICK, false, nullptr},
    {"ulthdash", rule::OPTIONAL, Push, ATTR_UNDERLINE_THICK, false, nullptr},
    {"ulwave", rule::OPTIONAL, Push, ATTR_UNDERLINE_WAVE, false, nullptr},
    {"uldb", rule::OPTIONAL, Push, ATTR_UNDERLINE_DOUBLE, false, nullptr},
    {"uldash", rule::OPTIONAL, Push, ATTR_UNDERLINE_DASH, false, nullptr},
    {"uldashd", rule::OPTIONAL, Push, ATTR_UNDERLINE_DASH_DOT, false, nullptr},
    {"uldashdd", rule::OPTIONAL, Push, ATTR_UNDERLINE_DASH_DOT_DOT, false, nullptr},
    {"u", rule::OPTIONAL, Unicode, 0, kInRun, nullptr},
    {"uc", rule::REQUIRED, UnicodeSkip, 0, false, nullptr},

    {"v", rule::OPTIONAL, nullptr, 0, false, "Hidden Text"},

    {"wmetafile", rule::OPTIONAL, set_picture_kind, PICTURE_WMF, false, nullptr},
    {"wbmbitspixel", rule::REQUIRED, set_picture_size, 2, false, nullptr},

    {"xe", rule::OPTIONAL, SkipRest, 0, false, "index entry"},
};

// Where each first letter's rows lie in the table: 0 the symbols, 1 to 26
// the letters.
struct KeywordIndex {
    // Half-open row ranges. A letter without rows keeps {0, 0}, an empty range: "\ql" looks in
    // slot 17, finds nothing and is handled by HandleParagraphWord alone.
    std::pair<size_t, size_t> ranges[27] = {};
    KeywordIndex()
    {
        // Rows of one letter must stand together in the table: a second block of the same letter
        // would overwrite the range of the first and hide its rows. With the present rows slot 0
        // gets {0, 4}, "a" gets {4, 6} and "b" gets {6, 9}.
        for (size_t i = 0; i < std::size(kKeywords);) {
            const size_t slot = Slot(kKeywords[i].name[0]);
            size_t end = i;
            // Row i matches its own slot, so end moves at least one row on and the outer loop
            // cannot stand still.
            while (end < std::size(kKeywords) && Slot(kKeywords[end].name[0]) == slot)
                ++end;
            ranges[slot] = {i, end};
            i = end;
        }
    }
    static size_t Slot(char first)
    {
        // Compares by hand because tolower is undefined for a negative char; such bytes fall into
        // slot 0 here. Capitals share the slot of their small letter, yet find_keyword compares
        // exactly, so "\B" is not "\b".
        const char lower = first >= 'A' && first <= 'Z' ? char(first - 'A' + 'a') : first;
        return lower >= 'a' && lower <= 'z' ? size_t(lower - 'a' + 1) : 0;
    }
};

// The Windows Western code page's characters 0x80 to 0x9F (0xA0 to 0xFF
// are Latin-1's); its five unassigned codes give U+FFFD.
constexpr char32_t kCp1252High[32] = {
    0x20AC, 0xFFFD, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0xFFFD, 0x017D, 0xFFFD, 0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0xFFFD, 0x017E, 0x0178};

}  // namespace

// The pointer leads into the constant table: it stays valid for the whole run and is not to be
// freed. Null means an unknown word.
const rtf_keyword* find_keyword(const std::string& name)
{
    // Built once, at the first call; the language makes this initialisation safe between threads.
    static const KeywordIndex index;
    // The tokenizer gives an empty name for a backslash before a space or a semicolon, or at the
    // end of the input.
    if (name.empty())
        return nullptr;
    const auto [begin, end] = index.ranges[KeywordIndex::Slot(name[0])];
    for (size_t i = begin; i < end; ++i) {
        // The whole name must match, so "b" and "bullet" may stand in any order within their
        // letter. Of two rows with the same name the first would win.
        if (name == kKeywords[i].name)
            return &kKeywords[i];
    }
    return nullptr;
}

// Index 0 stands for byte 0x80, so a caller subtracts 0x80 and looks up only bytes from there on.
// There is no failure result: what cannot be converted falls back to the 1252 table.
std::array<char32_t, 128> code_page_table(int code_page)
{
    std::array<char32_t, 128> table{};
    // The Western table is filled first because it is also the fallback below. Byte 0xE9 has index
    // 105, past the first 32, and maps to itself.
    for (size_t i = 0; i < table.size(); ++i)
        table[i] = i < 32 ? kCp1252High[i] : char32_t(0x80 + i);
    if (code_page == 1252 || code_page <= 0)
        return table;
    // Silences the messages of wxWidgets until the function returns, since a document may name a
    // code page the system does not have.
    wxLogNull quiet;
    // Page 10000 is asked for by name; the others by number, so 1251 becomes "CP1251".
    wxCSConv conv(code_page == 10000 ? wxString(wxS("MACINTOSH")) : wxString::Format(wxS("CP%d"), code_page));
    if (!conv.IsOk())
        return table;
    for (size_t i = 0; i < table.size(); ++i) {
        const char byte[2] = {char(0x80 + i), 0};
        wchar_t wide[4] = {};
        // The length 1 is passed so that the closing zero is not converted and counted; one
        // character therefore gives exactly 1.
        const size_t length = conv.ToWChar(wide, 4, byte, 1);
        // A failed conversion returns wxCONV_FAILED, which is not 1, so a byte that is no
        // character by itself gives U+FFFD.
        table[i] = length == 1 ? char32_t(wide[0]) : utils::kReplacementChar;
    }
    return table;
}

}  // namespace format
