// The readers of the RTF destinations (font table, colour table,
// stylesheet, document information, fields) and of pictures. Each reader
// runs inside its destination's group, reads the rest of it and gives the
// group's "}" back, so that the group processor ends the group.
#include "notes/rtf/RtfReader.h"

#include <array>

namespace format {

namespace {

// Reduces a colour component into 0 to 255.
int ColorComponent(int value)
{
    // Larger values lose their low bytes until they fit: 65535 becomes 255, 256 becomes 1. A
    // negative value skips the loop and gives its low byte, so -1 becomes 255.
    unsigned v = static_cast<unsigned>(value);
    while (v >= 256 && value >= 0)
        v >>= 8;
    return int(v & 0xFF);
}

// The value of a digit of picture data; other characters go through the
// same arithmetic unchecked.
unsigned HexDigit(char c)
{
    // Folds capitals to small letters, so that "F" and "f" both give 15. In ASCII ":" follows "9",
    // which makes the comparison below split digits from letters.
    const unsigned char lower = (c >= 'A' && c <= 'Z') ? static_cast<unsigned char>(c - 'A' + 'a')
                                                       : static_cast<unsigned char>(c);
    return lower < ':' ? unsigned(lower - '0') : unsigned(lower - 'a' + 10);
}

}  // namespace

// Joins the text of the rest of the current group, that of nested groups included, and drops
// control words: "a{\b b}c" gives "abc". If the input ends first, what was gathered is returned.
std::string read_group_text(rtf_context& c)
{
    std::string text;
    size_t depth = 0;
    while (const rtf_token* t = c.reader.next_token()) {
        if (t->kind == rtf_token::TEXT) {
            text += t->text;
        } else if (t->kind == rtf_token::GROUP_OPEN) {
            ++depth;
        } else if (t->kind == rtf_token::GROUP_CLOSE) {
            // This "}" ends the group the caller stands in, so it is given back for the caller to
            // see.
            if (depth == 0) {
                c.reader.push_back();
                break;
            }
            --depth;
        }
    }
    return text;
}

// Each font is a group of its own: "{\f1\froman Times;}"; groups inside a
// font's definition are passed over.
void read_font_table(rtf_context& c, const rtf_token&, int)
{
    // Depth is counted from inside the table's own group: 0 is the table, 1 a font's definition, 2
    // and more the groups passed over.
    size_t depth = 0;
    int number = 0;
    std::string name;
    while (const rtf_token* t = c.reader.next_token()) {
        if (t->kind == rtf_token::GROUP_OPEN) {
            if (++depth == 1) {
                // Without the reset, a definition lacking "\f" would take the number of the font
                // before it; it gets 0 instead.
                name.clear();
                number = 0;
            }
        } else if (t->kind == rtf_token::GROUP_CLOSE) {
            if (depth == 0) {
                c.reader.push_back();
                return;
            }
            if (depth == 1) {
                // The name can arrive in several text tokens, so it is cut only when the group
                // ends: "Times;" gives "Times". Without a ";" the whole text is the name.
                c.out.add_font(number, name.substr(0, name.find(';')));
                name.clear();
            }
            --depth;
        } else if (depth == 1) {
            if (t->is_word("f"))
                number = t->parameter;
            else if (t->kind == rtf_token::TEXT)
                name += t->text;
        }
    }
}

// Entries "\redR\greenG\blueB;"; a ";" alone gives black, so that a table
// opened with one keeps the RTF numbers.
void read_color_table(rtf_context& c, const rtf_token&, int)
{
    // A component the entry does not mention stays 0, so "\red255;" is pure red.
    int red = 0, green = 0, blue = 0;
    while (const rtf_token* t = c.reader.next_token()) {
        if (t->kind == rtf_token::GROUP_OPEN) {
            c.reader.skip_group();
        } else if (t->kind == rtf_token::GROUP_CLOSE) {
            c.reader.push_back();
            return;
        } else if (t->is_word("red")) {
            red = t->parameter;
        } else if (t->is_word("green")) {
            green = t->parameter;
        } else if (t->is_word("blue")) {
            blue = t->parameter;
        } else if (t->kind == rtf_token::TEXT && t->text == ";") {
            // Entries are numbered by the order of these calls, so each ";" must add one, even
            // when no component came before it.
            c.out.add_color(ColorComponent(red), ColorComponent(green), ColorComponent(blue));
            // Keeps the components of one entry out of the next.
            red = green = blue = 0;
        }
    }
}

// Each style is a group of its own; the first definition of a style wins.
void read_stylesheet(rtf_context& c, const rtf_token&, int)
{
    size_t depth = 0;
    style record;
    while (const rtf_token* t = c.reader.next_token()) {
        if (t->kind == rtf_token::GROUP_OPEN) {
            // Only a group directly in the stylesheet starts a new record; a deeper one leaves the
            // style being read as it is.
            if (++depth == 1)
                record = style();
        } else if (t->kind == rtf_token::GROUP_CLOSE) {
            if (depth == 0) {
                c.reader.push_back();
                return;
            }
            --depth;
            c.out.add_style(record);
            record.name.clear();
        } else if (t->kind == rtf_token::CONTROL_WORD && depth == 2) {
            c.reader.skip_rest();
        } else if (t->kind == rtf_token::CONTROL_WORD && depth == 1) {
            const std::string& word = t->text;
            const int n = t->parameter;
            // The words that carry a style's number also set its kind, and the last one read wins.
            // Without a parameter they are ignored.
            if (word == "s" && t->has_parameter) {
                record.number = n, record.kind = STYLE_PARAGRAPH;
            } else if (word == "cs" && t->has_parameter) {
                record.number = n, record.kind = STYLE_CHARACTER;
            } else if (word == "ds" && t->has_parameter) {
                record.number = n, record.kind = STYLE_SECTION;
            } else if (word == "ts" && t->has_parameter) {
                record.number = n, record.kind = STYLE_TABLE;
            } else if (word == "tsrowd") {
                // Changes the kind alone and keeps the number: "\ts11\tsrowd" gives table row
                // style 11. In the other order "\ts" would set the kind back to a table.
                record.kind = STYLE_TABLE_ROW;
            } else if (word == "styrsid" && t->has_parameter) {
                record.styrsid = n;
            } else if (word == "b") {
                // "\b" and "\b1" switch bold on, "\b0" switches it off; "\i" below works the same
                // way.
                record.bold = t->has_parameter && n == 0 ? 0 : 1;
            } else if (word == "i") {
                record.italic = t->has_parameter && n == 0 ? 0 : 1;
            } else if (word == "fs" && t->has_parameter) {
                // RTF gives sizes in half points: 24 becomes 12, and 25 also becomes 12, the half
                // being cut off.
                record.size = n / 2;
            } else if (word == "f" && t->has_parameter) {
                record.font = n;
            }
        } else if (t->kind == rtf_token::TEXT && depth == 1) {
            // The pieces are joined as read, a closing ";" included.
            record.name += t->text;
        }
    }
}

// Handles the items that stand in a group directly inside the information group; words at other
// depths are passed over. The statistics are told apart by number: 0 for pages, 1 for words, 2 for
// characters.
void read_info(rtf_context& c, const rtf_token&, int)
{
    size_t depth = 0;
    while (const rtf_token* t = c.reader.next_token()) {
        if (t->kind == rtf_token::GROUP_OPEN) {
            ++depth;
        } else if (t->kind == rtf_token::GROUP_CLOSE) {
            if (depth == 0) {
                c.reader.push_back();
                return;
            }
            --depth;
        } else if (t->kind == rtf_token::CONTROL_WORD && depth == 1) {
            // Refers into the current token, so it must not be used once read_group_text has read
            // on. That call gives the item's "}" back, and the loop then lowers depth for it.
            const std::string& word = t->text;
            if (word == "title")
                c.out.print_title(read_group_text(c));
            else if (word == "keywords")
                c.out.print_keywords(read_group_text(c));
            else if (word == "author")
                c.out.print_author(read_group_text(c));
            else if (word == "hlinkbase")
                c.out.set_link_base(read_group_text(c));
            else if (word == "nofpages")
                c.out.print_statistic(0, t->parameter);
            else if (word == "nofwords")
                c.out.print_statistic(1, t->parameter);
            else if (word == "nofchars")
                c.out.print_statistic(2, t->parameter);
        }
    }
}

// "{\field{\*\fldinst ...}{\fldrslt ...}}": the result is read as text of
// the paragraph the field stands in.
void read_field(rtf_context& c, const rtf_token&, int)
{
    while (const rtf_token* t = c.reader.next_token()) {
        if (t->kind == rtf_token::GROUP_CLOSE) {
            c.reader.push_back();
            return;
        }
        if (t->kind != rtf_token::GROUP_OPEN)
            continue;
        const rtf_token* word = c.reader.next_control_word();
        if (!word)
            continue;
        if (word->text == "fldrslt") {
            // Bound before the nested read, so the outcome goes to the field's own group whatever
            // c.group points to afterwards.
            rtf_group& g = *c.group;
            const int result = read_subgroup(c, g.paragraph, g.depth + 1);
            // Only bit 0 of the result matters here. It carries the paragraph state out of the
            // field, so text after the field goes on from where its result left off.
            g.paragraph = (result & 1) != 0;
        } else if (word->text == "*") {
            // "\*" marks a destination that a reader may ignore, and the word after it names that
            // destination. All but the field's instruction are skipped whole.
            const rtf_token* instruction = c.reader.next_control_word();
            if (!instruction)
                continue;
            if (instruction->text != "fldinst") {
                c.reader.skip_group();
                continue;
            }
            // The outer loop has taken the instruction's "{", so this loop takes the matching "}"
            // and does not give it back. The next "}" the outer loop meets is then the field's
            // own.
            while (const rtf_token* part = c.reader.next_token()) {
                if (part->kind == rtf_token::GROUP_OPEN)
                    c.reader.skip_group();
                else if (part->kind == rtf_token::GROUP_CLOSE)
                    break;
                else if (part->kind == rtf_token::TEXT && part->text == "HYPERLINK")
                    c.out.print_hyperlink("FIXME: URL");
            }
        } else {
            c.reader.skip_group();
        }
    }
}

void begin_picture(rtf_context& c, const rtf_token&, int)
{
    c.picture_mode = true;
    // Remembers the group the picture belongs to, so that end_group_pictures can tell its end from
    // that of a group nested in it.
    c.picture_nesting = c.nesting;
    // Zero stands for a size not given yet. write_picture_data writes no bytes while either is
    // zero, so the size words must come before the digits.
    c.picture.width = 0;
    c.picture.height = 0;
    c.picture.kind = PICTURE_UNSPECIFIED;
}

void set_picture_size(rtf_context& c, const rtf_token& t, int which)
{
    if (!c.picture_mode)
        return;
    // The index must be 0, 1 or 2, for width, height and bits per pixel; it is not checked.
    int* field[] = {&c.picture.width, &c.picture.height, &c.picture.bits_per_pixel};
    *field[which] = t.parameter;
}

void set_picture_kind(rtf_context& c, const rtf_token& t, int kind)
{
    c.picture.kind = kind;
    // For a metafile the control word's parameter is the mapping mode: "\wmetafile8" gives 8.
    if (kind == PICTURE_WMF && c.picture_mode)
        c.picture.mapping_mode = t.parameter;
}

void write_picture_data(rtf_context& c, const std::string& hex)
{
    // The sink is made only when the first data arrives, so that create_image_mgr sees the size
    // and kind read by then. sink_open is kept apart from the pointer because the manager may be
    // null, and it must not be asked for again on each piece of data.
    if (!c.sink_open) {
        c.sink = c.out.create_image_mgr(c.picture);
        c.sink_open = true;
        c.sink_nesting = c.nesting;
    }
    if (hex.empty() || hex[0] == ' ' || c.picture.width == 0 || c.picture.height == 0)
        return;
    std::array<char, 512> bytes;
    size_t count = 0;
    // Digits in pairs; a last digit without its partner is dropped.
    for (size_t i = 0; i + 1 < hex.size(); i += 2) {
        // Two digits make a byte, the high half first: "4F" gives 4 * 16 + 15 = 79.
        bytes[count++] = char(HexDigit(hex[i]) * 16 + HexDigit(hex[i + 1]));
        // Emptying the buffer as soon as it is full keeps count a valid index. 1100 digits make
        // 550 bytes, written as 512 here and 38 after the loop.
        if (count == bytes.size()) {
            if (c.sink)
                c.sink->write(bytes.data(), count);
            count = 0;
        }
    }
    if (count > 0 && c.sink)
        c.sink->write(bytes.data(), count);
}

// Has to run while c.nesting is still that of the group now ending, since both tests compare
// against it.
void end_group_pictures(rtf_context& c)
{
    const bool sink_group = c.sink_open && c.sink_nesting == c.nesting;
    const bool picture_group = c.picture_mode && c.picture_nesting == c.nesting;
    // The sink goes with the group its data began in, or at the latest with the picture's. With
    // the picture at nesting 3 and data at 4, it is released when group 4 ends, while picture mode
    // lasts until group 3 does.
    if (sink_group || (picture_group && c.sink_open)) {
        c.out.release_image_mgr(c.sink);
        c.sink = nullptr;
        c.sink_open = false;
    }
    if (picture_group)
        c.picture_mode = false;
}

}  // namespace format
