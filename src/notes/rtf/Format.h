// The RTF reader: it reads an RTF text from a source and drives a processor
// with what it finds (paragraphs, runs of text with their attributes,
// symbols, the font and colour tables, styles, document information and
// pictures), telling an observer what it could not read. The reader never
// fails: whatever the input, the processor sees one whole document, from
// begin_document to end_document.
//
// The participants are plain polymorphic objects owned by the caller; the
// processor combines one implementation each of the font table (fonts), the
// colour table (colors) and the attribute state (attributes), which it
// shares as virtual bases with the ready-made ones of FormatUtils.h.
#pragma once

#include <cstddef>
#include <string>

namespace format {

// The base of every participant.
class bridge {
public:
    virtual ~bridge() = default;
};

// Where the RTF bytes come from.
class source : public bridge {
public:
    // Fills buffer with up to size bytes; 0 at the end of the input.
    virtual size_t read(char* buffer, size_t size) = 0;
};

// Where the reader's messages go. The code names the message (see the
// messages below); the base class drops every message.
class observer : public bridge {
public:
    virtual void debug(const char* /*message*/) {}
    virtual void warning(int /*code*/, const char* /*message*/) {}
    virtual void error(int /*code*/, const char* /*message*/) {}
};

// Message codes.
enum message_code : int {
    MESSAGE_UNGOT_CHARS = 2,      // error: a fourth character pushed back
    MESSAGE_NEEDS_PARAMETER = 3,  // warning: a control word without its number
    MESSAGE_NO_PARAMETER = 4,     // warning: a number given to a word that takes none
    MESSAGE_UNKNOWN_WORD = 5,     // warning: a control word the reader does not know
    MESSAGE_LONG_WORD = 6,        // warning: a control word's name cut short
    MESSAGE_DEEP_GROUPS = 7,      // warning: groups nested too deeply were skipped
    MESSAGE_ENDS_IN_GROUP = 8,    // error: the text ends before a group's "}"
};

// The kinds of character attributes.
enum attribute_kind : int {
    ATTR_BOLD = 1,
    ATTR_ITALIC = 2,
    ATTR_UNDERLINE = 3,
    ATTR_UNDERLINE_DOTTED = 4,
    ATTR_UNDERLINE_WORD = 5,
    ATTR_UNDERLINE_THICK = 6,
    ATTR_UNDERLINE_WAVE = 7,
    ATTR_UNDERLINE_DOUBLE = 8,
    ATTR_UNDERLINE_DASH = 9,
    ATTR_UNDERLINE_DASH_DOT = 10,
    ATTR_UNDERLINE_DASH_DOT_DOT = 11,
    ATTR_FONT_SIZE = 12,   // points
    ATTR_FONT_SIZE2 = 13,  // points; never pushed by the reader
    ATTR_FONT = 14,        // font table number
    ATTR_TEXT_COLOR = 15,  // colour table index
    ATTR_BACKGROUND = 16,  // colour table index
    ATTR_CAPS = 17,
    ATTR_SMALL_CAPS = 18,
    ATTR_SHADOW = 19,
    ATTR_OUTLINE = 20,
    ATTR_EMBOSS = 21,
    ATTR_ENGRAVE = 22,
    ATTR_SUPERSCRIPT = 23,
    ATTR_SUBSCRIPT = 24,
    ATTR_STRIKE = 25,
    ATTR_DOUBLE_STRIKE = 26,
    ATTR_EXPAND = 27,  // RTF units
};
constexpr int kAttributeKinds = 28;

// The symbols of print_symbol.
enum symbol_code : int {
    SYMBOL_BULLET = 0,
    SYMBOL_RIGHT_QUOTE = 2,
    SYMBOL_LEFT_QUOTE = 3,
    SYMBOL_RIGHT_DOUBLE_QUOTE = 4,
    SYMBOL_NBSP = 5,
    SYMBOL_EM_DASH = 6,
    SYMBOL_EN_DASH = 7,
    SYMBOL_NB_HYPHEN = 13,
    SYMBOL_OPTIONAL_HYPHEN = 14,
    SYMBOL_LEFT_DOUBLE_QUOTE = 15,
    SYMBOL_PARAGRAPH = 16,
    SYMBOL_LINE_BREAK = 17,
    SYMBOL_TAB = 25,
};

enum style_kind : int {
    STYLE_PARAGRAPH = 0,
    STYLE_CHARACTER = 1,
    STYLE_SECTION = 2,
    STYLE_TABLE = 3,
    STYLE_TABLE_ROW = 4,
};

// The argument of begin_paragraph: the alignment in the low eight bits, the
// list level (0 none, n a bulleted paragraph of level n) above them.
enum paragraph_alignment : int {
    ALIGN_LEFT = 0,
    ALIGN_RIGHT = 1,
    ALIGN_CENTER = 2,
    ALIGN_JUSTIFIED = 3,
};
constexpr int kListLevelUnit = 256;
inline int paragraph_list_level(int code) { return code / kListLevelUnit; }

// A style of the stylesheet; -1 where the style does not set the value.
struct style {
    int number = 0;
    int kind = STYLE_PARAGRAPH;
    std::string name;
    int styrsid = -1;
    int bold = -1;  // 0 off, 1 on
    int italic = -1;
    int size = -1;  // points
    int font = -1;
};

enum picture_kind : int {
    PICTURE_WMF = 1,
    PICTURE_MACPICT = 2,
    PICTURE_PNMETAFILE = 3,
    PICTURE_UNSPECIFIED = 5,
    PICTURE_JPEG = 6,
    PICTURE_PNG = 7,
};

struct picture_info {
    int width = 0;
    int height = 0;
    int bits_per_pixel = 0;
    int kind = PICTURE_UNSPECIFIED;
    int mapping_mode = 0;
};

// Takes the bytes of one picture.
class image_mgr : public bridge {
public:
    virtual void write(const char* data, size_t size) = 0;
};

// The font table.
class fonts {
public:
    virtual ~fonts() = default;
    virtual void add_font(int number, const std::string& name) = 0;
    virtual const std::string& font_name(int number) = 0;
};

// The colour table; components 0 to 255, the first colour is index 0.
class colors {
public:
    virtual ~colors() = default;
    virtual void add_color(int red, int green, int blue) = 0;
};

// The character attributes: one frame of (kind, value) pairs per open
// group, and the styles of the stylesheet.
class attributes {
public:
    virtual ~attributes() = default;
    // Writes one attribute of a run's start (the processor's).
    virtual void print_attribute(int kind, int value, bool on) = 0;
    virtual void push_attribute(int kind, int value) = 0;
    virtual void push_frame() = 0;
    virtual void pop_frame() = 0;
    // 0 when there is no frame or the top frame is empty, else 1.
    virtual int pop_attribute(int kind) = 0;
    virtual void drop_frame() = 0;
    virtual void clear_frame() = 0;
    virtual void remove_attributes(const int* kinds, int count) = 0;
    virtual void apply_style(int kind, int number) = 0;
    virtual void add_style(const style& definition) = 0;
};

// What the reader writes to.
class processor : public bridge, public virtual fonts, public virtual colors, public virtual attributes {
public:
    virtual void set_charset(int /*kind: 1 ansi, 2 mac, 3 pc, 4 pca*/) {}
    virtual void set_codepage(int /*code_page*/) {}
    virtual void begin_document() = 0;
    virtual void end_document() = 0;
    virtual void begin_text() = 0;
    virtual void end_text() = 0;
    virtual void begin_paragraph(int code) = 0;
    virtual void end_paragraph() = 0;
    virtual void print_title(const std::string& text) = 0;
    virtual void print_keywords(const std::string& text) = 0;
    virtual void print_author(const std::string& text) = 0;
    // kind 0 pages, 1 words, 2 characters.
    virtual void print_statistic(int kind, int value) = 0;
    virtual int reserved_query() { return 0; }
    // Text of a run, UTF-8.
    virtual void print_text(const std::string& text) = 0;
    virtual void reserved_print(const std::string& text) = 0;
    virtual void print_nbsp() = 0;
    // A character of a run by its code point; nonzero when written.
    virtual int print_unicode(int code_point) = 0;
    virtual void print_hyperlink(const std::string& text) = 0;
    virtual void set_link_base(const std::string& text) = 0;
    virtual void print_symbol(int code) = 0;
    virtual void begin_small() = 0;
    virtual void end_small() = 0;
    virtual void begin_table() = 0;
    virtual void end_table() = 0;
    virtual void begin_cell() = 0;
    virtual void end_cell() = 0;
    virtual void begin_row() = 0;
    virtual void end_row() = 0;
    // The sink of one picture's bytes, the processor's until released; or
    // null, and the bytes are dropped.
    virtual image_mgr* create_image_mgr(const picture_info& info) = 0;
    virtual void release_image_mgr(image_mgr* sink) = 0;
};

// Reads the whole input of in and drives out with it.
void parse(source& in, processor& out, observer& log);

}  // namespace format
