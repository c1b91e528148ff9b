// The inside of the RTF reader of Format.h: the character reader and the
// tokenizer (RtfReader.cpp), the control-word table (RtfKeywords.cpp), the
// group processor (RtfGroups.cpp) and the readers of the destinations and
// pictures (RtfDestinations.cpp). Only the reader's own files include this.
#pragma once

#include "notes/rtf/Format.h"

#include <array>
#include <cstddef>
#include <string>
#include <vector>

namespace format {

struct rtf_token {
    // END: the reader found no more tokens.
    enum kind_t : int { END = -1, TEXT = 0, GROUP_OPEN = 1, GROUP_CLOSE = 2, CONTROL_WORD = 3, HEX_CHAR = 4 };
    int kind = TEXT;
    bool has_parameter = false;
    // Saturated at +-kMaxParameter.
    int parameter = 0;
    // A text token's characters, a control word's name (no backslash), the
    // two characters after a hex character's "\'"; empty for braces.
    std::string text;

    bool is_word(const char* name) const { return kind == CONTROL_WORD && text == name; }
};

// Reads the tokens of the input.
class rtf_reader {
public:
    static constexpr size_t kBlockSize = 256;
    // Text tokens end after this many characters; the next starts a new one.
    static constexpr size_t kMaxTextLength = 256;
    // Letters of a control word's name beyond this are dropped.
    static constexpr size_t kMaxNameLength = 32;
    static constexpr int kMaxParameter = 2147483647;

    rtf_reader(source& in, observer& log) : m_in(in), m_log(log) {}

    // The next token: the current one again after push_back, or null at the
    // end of the input (and from then on).
    const rtf_token* next_token();
    // Delivers the token just read once more.
    void push_back();
    // Passes over the rest of the current group, its "}" included.
    void skip_group();
    // The same, but the "}" is delivered again.
    void skip_rest();
    // The next control word of the current group, passing over text and
    // subgroups; null at the group's "}" (read) or the end of the input.
    const rtf_token* next_control_word();
    // Passes over the next n bytes of the input as they are (the data of
    // "\bin"), or as many as there are.
    void skip_bytes(size_t n);

    const rtf_token& current() const { return m_token; }
    observer& log() { return m_log; }

private:
    // The next character, -1 at the end: carriage returns dropped, tabs as
    // spaces, a backslash at the end of a line read as "\par ".
    int get_char();
    // The next byte as it is, -1 at the end.
    int get_byte();
    // Pushes a character back; three at most, the oldest is lost after.
    void unget_char(int c);
    bool read_token();
    void read_text(int first);
    void read_control_word(int first);

    source& m_in;
    observer& m_log;
    rtf_token m_token;
    bool m_pushed_back = false;
    bool m_at_end = false;  // the last read found no token
    int m_last = -1;
    std::array<int, 3> m_ungot{};
    size_t m_ungot_count = 0;
    std::vector<char> m_buffer;
    size_t m_position = 0;
    size_t m_count = 0;
    bool m_input_ended = false;
};

// The state of one group while the group processor reads it.
struct rtf_group {
    int depth = 0;
    bool paragraph = false;      // a paragraph is open
    int alignment = ALIGN_LEFT;  // of the paragraphs the group opens
    bool bullet = false;         // the group held the bullet marker "\'B7"
    int previous = -1;           // kind of the previous token, -1 none
    bool after_par = false;      // the previous token was "\par"
    bool ignorable = false;      // "\*" came just before: an unknown word after it is skipped with its group
    int unicode_skip = 1;        // "\ucN": characters that stand for each "\uN"
};

// What the group processor, the control-word handlers and the destination
// readers share during one parse.
struct rtf_context {
    // Groups nested deeper than this are passed over.
    static constexpr int kMaxGroupDepth = 512;
    // The deepest list level a paragraph gets.
    static constexpr int kMaxListLevel = 9;

    rtf_context(processor& p, observer& o, rtf_reader& r);

    processor& out;
    observer& log;
    rtf_reader& reader;
    rtf_group* group = nullptr;  // the group being read
    int nesting = 0;             // the groups being read
    bool deep_warned = false;
    bool end_reported = false;
    // Whether the open paragraph has a run yet.
    bool paragraph_has_run = false;

    // Pictures: on from "\pict" to the end of its group.
    bool picture_mode = false;
    int picture_nesting = 0;
    picture_info picture;
    bool sink_open = false;
    image_mgr* sink = nullptr;
    int sink_nesting = 0;

    // Characters: the code page of "\'hh" (bytes 128 to 255), the characters
    // still to pass over after "\uN", the first half of a surrogate pair.
    std::array<char32_t, 128> code_page{};
    int unicode_pending = 0;
    char32_t high_surrogate = 0;
};

// Reads the group whose first token is first; returns bit 0 set when a
// paragraph is open at its end, bit 1 set when it held the bullet marker.
int process_group(rtf_context& context, const rtf_token& first, bool paragraph, int depth);
// Reads the group whose "{" was just read (its depth given), or passes over
// it when groups are nested too deeply; the result as process_group's.
int read_subgroup(rtf_context& context, bool paragraph, int depth);

// The control-word table.
enum class parameter_rule : unsigned char { OPTIONAL, REQUIRED, FORBIDDEN };
using keyword_handler = void (*)(rtf_context&, const rtf_token&, int argument);
struct rtf_keyword {
    const char* name;
    parameter_rule rule;
    keyword_handler handler;  // null: the word is ignored
    int argument;             // the attribute, symbol or kind the row gives its handler
    bool in_run;              // the word writes characters of a run
    const char* description;
};
// The row of a control word, or null when the table has none.
const rtf_keyword* find_keyword(const std::string& name);

// Destinations and pictures.
void read_font_table(rtf_context& context, const rtf_token& token, int);
void read_color_table(rtf_context& context, const rtf_token& token, int);
void read_stylesheet(rtf_context& context, const rtf_token& token, int);
void read_info(rtf_context& context, const rtf_token& token, int);
void read_field(rtf_context& context, const rtf_token& token, int);
std::string read_group_text(rtf_context& context);
void begin_picture(rtf_context& context, const rtf_token& token, int);
void set_picture_size(rtf_context& context, const rtf_token& token, int which);
void set_picture_kind(rtf_context& context, const rtf_token& token, int kind);
// A text token of picture data.
void write_picture_data(rtf_context& context, const std::string& hex);
// At the end of a group: releases the picture sink opened in it and ends
// picture mode with the group of "\pict".
void end_group_pictures(rtf_context& context);

// The characters of code page 1252 for the bytes 128 to 255, or of another
// code page the system can convert (1252's for one it cannot).
std::array<char32_t, 128> code_page_table(int code_page);

}  // namespace format
