// The character reader and the tokenizer of the RTF reader.
#include "notes/rtf/RtfReader.h"

#include <algorithm>
#include <cstdint>

namespace format {

namespace {

bool IsDigit(int c)
{
    return c >= '0' && c <= '9';
}

}  // namespace

int rtf_reader::get_byte()
{
    // The buffer is used up. Once the end was seen the source is not asked again, and each further
    // call returns -1.
    if (m_position == m_count) {
        if (m_input_ended)
            return -1;
        if (m_buffer.empty())
            m_buffer.resize(kBlockSize);
        // Only a read that delivers nothing ends the input: a source may
        // hand over less than asked before its end.
        m_count = std::min(m_in.read(m_buffer.data(), kBlockSize), kBlockSize);
        m_position = 0;
        if (m_count == 0) {
            m_input_ended = true;
            return -1;
        }
    }
    // Without the cast a byte 0xFF could come out as -1 and pass for the end of the input.
    return static_cast<unsigned char>(m_buffer[m_position++]);
}

int rtf_reader::get_char()
{
    // Ungot characters come back last in, first out and skip the translation below, which they
    // have already been through.
    if (m_ungot_count > 0) {
        m_last = m_ungot[--m_ungot_count];
        return m_last;
    }
    int c = get_byte();
    // Carriage returns vanish here, so both kinds of line end reach the tokenizer as a line feed.
    while (c == '\r')
        c = get_byte();
    if (c < 0)
        return -1;
    if (c == '\t') {
        c = ' ';
    } else if (c == '\n' && m_last == '\\') {
        // A backslash at the end of a line is "\par", ended by a space.
        unget_char(' ');
        // Put back in reverse order, so that after the "p" returned now the callers read "a", "r"
        // and the space.
        unget_char('r');
        unget_char('a');
        c = 'p';
    }
    m_last = c;
    return c;
}

void rtf_reader::unget_char(int c)
{
    // The end is not stored: get_byte reports it again by itself, so callers may give back
    // whatever they read.
    if (c < 0)
        return;
    if (m_ungot_count == m_ungot.size()) {
        m_log.error(MESSAGE_UNGOT_CHARS, "More than 3 ungot chars");
        // The oldest character is given up, the one that would be read last, so the newest is
        // still next.
        std::copy(m_ungot.begin() + 1, m_ungot.end(), m_ungot.begin());
        --m_ungot_count;
    }
    m_ungot[m_ungot_count++] = c;
}

void rtf_reader::skip_bytes(size_t n)
{
    // Ungot characters were already taken from the input, so they count as the first of the n
    // bytes.
    while (n > 0 && m_ungot_count > 0) {
        --m_ungot_count;
        --n;
    }
    while (n > 0) {
        if (m_position == m_count) {
            // Refills the buffer, taking its first byte.
            if (get_byte() < 0)
                break;
            --n;
            continue;
        }
        const size_t step = std::min(n, m_count - m_position);
        m_position += step;
        n -= step;
    }
    // Forgets the character before the data, so that a line feed right after it is not taken for
    // an escaped line end.
    m_last = -1;
}

// The pointer is always to the same m_token, which the next read overwrites; text needed longer
// has to be copied.
const rtf_token* rtf_reader::next_token()
{
    if (m_pushed_back) {
        m_pushed_back = false;
        return &m_token;
    }
    if (m_at_end)
        return nullptr;
    if (!read_token()) {
        m_at_end = true;
        m_token.kind = rtf_token::END;
        return nullptr;
    }
    return &m_token;
}

void rtf_reader::push_back()
{
    // Only the current token can be given back, and only once. After the end there is none, so
    // next_token goes on returning null.
    if (!m_at_end)
        m_pushed_back = true;
}

// Expects the group's "{" to be consumed already and eats the matching "}": from "a{b}c}" it reads
// up to the last brace.
void rtf_reader::skip_group()
{
    size_t depth = 0;
    while (const rtf_token* token = next_token()) {
        if (token->kind == rtf_token::GROUP_OPEN) {
            ++depth;
        } else if (token->kind == rtf_token::GROUP_CLOSE) {
            if (depth == 0)
                return;
            --depth;
        }
    }
}

void rtf_reader::skip_rest()
{
    skip_group();
    push_back();
}

const rtf_token* rtf_reader::next_control_word()
{
    while (const rtf_token* token = next_token()) {
        if (token->kind == rtf_token::CONTROL_WORD)
            return token;
        // Subgroups are passed over whole, so only words of this group's own level are returned.
        // Null means its "}" was consumed or the input ended.
        if (token->kind == rtf_token::GROUP_OPEN)
            skip_group();
        else if (token->kind == rtf_token::GROUP_CLOSE)
            return nullptr;
    }
    return nullptr;
}

bool rtf_reader::read_token()
{
    // The token is reused, so all of it is reset. Handlers rely on the parameter being 0 when a
    // word has no number.
    m_token.kind = rtf_token::TEXT;
    m_token.has_parameter = false;
    m_token.parameter = 0;
    m_token.text.clear();

    int c = get_char();
    while (c == '\n')
        c = get_char();
    switch (c) {
    case -1:
        return false;
    case '{':
        m_token.kind = rtf_token::GROUP_OPEN;
        return true;
    case '}':
        m_token.kind = rtf_token::GROUP_CLOSE;
        return true;
    case ' ':
        // A run of spaces is one space.
        do
            c = get_char();
        while (c == ' ');
        unget_char(c);
        m_token.text = " ";
        return true;
    case ';':
        // Only a semicolon at the start of a token stands alone; read_text does not stop at one,
        // so "Arial;" stays one token.
        m_token.text = ";";
        return true;
    case '\\':
        break;
    default:
        read_text(c);
        return true;
    }

    c = get_char();
    switch (c) {
    case '\\':
        // An escaped backslash: a line feed after it ends no line.
        m_last = -1;
        [[fallthrough]];
    case '{':
    case '}':
        // The kind is still TEXT, so an escaped brace does not open or close a group.
        m_token.text = char(c);
        return true;
    case '-':
    case '_':
    case '~':
        // The control symbols: optional hyphen, non-breaking hyphen and
        // space.
        m_token.kind = rtf_token::CONTROL_WORD;
        m_token.text = char(c);
        return true;
    case '\'':
        m_token.kind = rtf_token::HEX_CHAR;
        for (int i = 0; i < 2; ++i) {
            const int digit = get_char();
            // The input may end early, and the characters are not checked here; HandleHex drops
            // what is not two hex digits.
            if (digit < 0)
                break;
            m_token.text += char(digit);
        }
        return true;
    case -1:
        m_token.kind = rtf_token::CONTROL_WORD;
        return true;
    default:
        read_control_word(c);
        return true;
    }
}

void rtf_reader::read_text(int first)
{
    m_token.text += char(first);
    // Longer text is split over several tokens, which HandleText joins in one run.
    while (m_token.text.size() < kMaxTextLength) {
        const int c = get_char();
        if (c < 0)
            return;
        if (c == '\n')
            continue;
        if (c == '{' || c == '}' || c == '\\' || c == ' ') {
            unget_char(c);
            return;
        }
        m_token.text += char(c);
    }
}

void rtf_reader::read_control_word(int first)
{
    m_token.kind = rtf_token::CONTROL_WORD;
    bool negative = false;
    bool cut = false;
    int64_t value = 0;
    for (int c = first; c >= 0; c = get_char()) {
        if (c == '{' || c == '}' || c == '\\' || c == ';') {
            unget_char(c);
            break;
        }
        // The space or line feed that ends a word belongs to it and is swallowed; the other
        // delimiters are given back.
        if (c == '\n' || c == ' ')
            break;
        if (!m_token.has_parameter) {
            if (c == '-' || IsDigit(c)) {
                m_token.has_parameter = true;
                negative = c == '-';
                value = negative ? 0 : c - '0';
            } else if (m_token.text.size() < kMaxNameLength) {
                m_token.text += char(c);
            } else {
                // Further letters are still consumed, or the tail of the name would show up as
                // text.
                cut = true;
            }
        } else if (IsDigit(c)) {
            // Capping at each digit keeps the next multiplication from overflowing, however many
            // digits follow.
            value = std::min<int64_t>(value * 10 + (c - '0'), kMaxParameter);
        } else {
            // In "\b0x" the "x" is text and is given back.
            unget_char(c);
            break;
        }
    }
    m_token.parameter = int(negative ? -value : value);
    if (cut) {
        const std::string message = "Command cut at 32 characters : " + m_token.text;
        m_log.warning(MESSAGE_LONG_WORD, message.c_str());
    }
}

}  // namespace format
