// The group processor of the RTF reader: it walks the tokens group by group,
// keeps the paragraphs, runs, alignment and attribute frames, and calls the
// processor.
#include "notes/rtf/RtfReader.h"
#include "notes/rtf/Utf8.h"
#include "render/HexDigit.h"

#include <algorithm>
#include <string_view>

namespace format {

namespace {

// The messages of the dispatch are cut to these lengths.
constexpr size_t kMaxUnknownMessage = 126;
constexpr size_t kMaxParameterMessage = 127;

// Left indents are list levels of this many twips.
constexpr int kTwipsPerListLevel = 360;

void Warn(rtf_context& c, int code, std::string message, size_t limit)
{
    if (message.size() > limit)
        message.resize(limit);
    c.log.warning(code, message.c_str());
}

void OpenParagraph(rtf_context& c, rtf_group& g, int code)
{
    c.out.begin_paragraph(code);
    g.paragraph = true;
    c.paragraph_has_run = false;
}

void CloseParagraph(rtf_context& c, rtf_group& g)
{
    c.out.end_paragraph();
    g.paragraph = false;
}

void OpenRun(rtf_context& c)
{
    c.out.begin_text();
    c.paragraph_has_run = true;
}

// Ends the run the previous token left open.
void EndRun(rtf_context& c, rtf_group& g)
{
    if (g.previous == rtf_token::TEXT) {
        c.out.end_text();
        g.previous = -1;
    }
}

// Opens what the characters of a run need: a paragraph and the run.
void EnsureRun(rtf_context& c, rtf_group& g)
{
    if (!g.paragraph)
        OpenParagraph(c, g, g.alignment);
    if (g.previous != rtf_token::TEXT)
        OpenRun(c);
    g.previous = rtf_token::TEXT;
}

void WriteText(rtf_context& c, rtf_group& g, const std::string& text)
{
    EnsureRun(c, g);
    if (c.picture_mode)
        write_picture_data(c, text);
    else
        c.out.print_text(text);
}

// The text without the characters that stand in for the last "\uN".
std::string_view SkipStandIns(rtf_context& c, std::string_view text)
{
    while (c.unicode_pending > 0 && !text.empty()) {
        size_t length = 1;
        while (length < text.size() && (static_cast<unsigned char>(text[length]) & 0xC0) == 0x80)
            ++length;
        text.remove_prefix(length);
        --c.unicode_pending;
    }
    return text;
}

void HandleText(rtf_context& c, rtf_group& g, const rtf_token& t)
{
    // Text outside the document's group is not the document's.
    if (g.depth == 0)
        return;
    const std::string_view text = SkipStandIns(c, t.text);
    if (text.empty())
        return;
    WriteText(c, g, text.size() == t.text.size() ? t.text : std::string(text));
}

void HandleHex(rtf_context& c, rtf_group& g, const rtf_token& t)
{
    if (g.depth == 0)
        return;
    if (t.text == "B7") {
        // The bullet of a list item's number text.
        EndRun(c, g);
        g.bullet = true;
        g.previous = rtf_token::HEX_CHAR;
        return;
    }
    if (c.unicode_pending > 0) {
        --c.unicode_pending;
        return;
    }
    const int high = t.text.size() == 2 ? HexDigitValue(t.text[0]) : -1;
    const int low = t.text.size() == 2 ? HexDigitValue(t.text[1]) : -1;
    if (high < 0 || low < 0)
        return;
    const int byte = high * 16 + low;
    std::string character;
    utils::append_utf8(character, byte < 0x80 ? char32_t(byte) : c.code_page[size_t(byte - 0x80)]);
    WriteText(c, g, character);
}

// "\par" (and "\row", which ends a row's line).
void EndParagraph(rtf_context& c, rtf_group& g)
{
    if (!g.paragraph)
        OpenParagraph(c, g, g.alignment);
    // An empty paragraph gets one empty run, without which the rich-text
    // control drops it: an empty line stays.
    if (!c.paragraph_has_run) {
        OpenRun(c);
        c.out.end_text();
    }
    CloseParagraph(c, g);
}

// The words of paragraphs the group processor handles itself; false for
// the others.
bool HandleParagraphWord(rtf_context& c, rtf_group& g, const rtf_token& t)
{
    const std::string& name = t.text;
    if (name == "ql") {
        g.alignment = ALIGN_LEFT;
    } else if (name == "qr") {
        g.alignment = ALIGN_RIGHT;
    } else if (name == "qj") {
        g.alignment = ALIGN_JUSTIFIED;
    } else if (name == "qc") {
        g.alignment = ALIGN_CENTER;
    } else if (name == "pard") {
        if (g.paragraph)
            CloseParagraph(c, g);
        c.out.clear_frame();
        g.alignment = ALIGN_LEFT;
    } else if (name == "li") {
        if (g.paragraph)
            CloseParagraph(c, g);
        int code = g.alignment;
        if (t.parameter != 0) {
            const int level = std::clamp(t.parameter / kTwipsPerListLevel, 0, rtf_context::kMaxListLevel);
            code += level * kListLevelUnit;
        }
        // The code holds for this paragraph only.
        OpenParagraph(c, g, code);
    } else if (name == "par" || name == "row") {
        EndParagraph(c, g);
    } else if (name == "cell") {
        // Outside a table a cell's end parts it from the next like a tab.
        if (!g.bullet) {
            if (!g.paragraph)
                OpenParagraph(c, g, g.alignment);
            c.out.print_symbol(SYMBOL_TAB);
        }
    } else {
        return false;
    }
    return true;
}

void HandleWord(rtf_context& c, rtf_group& g, const rtf_token& t)
{
    const bool ignorable = g.ignorable;
    g.ignorable = false;
    const rtf_keyword* row = find_keyword(t.text);
    if (!(row && row->in_run)) {
        EndRun(c, g);
        c.unicode_pending = 0;
        g.previous = rtf_token::CONTROL_WORD;
    }
    if (HandleParagraphWord(c, g, t))
        return;
    if (!row) {
        Warn(c, MESSAGE_UNKNOWN_WORD, "Command not found in hash table : " + t.text, kMaxUnknownMessage);
        // A destination marked as one that may be passed over.
        if (ignorable)
            c.reader.skip_rest();
        g.previous = c.reader.current().kind;
        return;
    }
    if (row->rule == parameter_rule::REQUIRED && !t.has_parameter) {
        Warn(c, MESSAGE_NEEDS_PARAMETER, "Command '" + t.text + "' should be with param.", kMaxParameterMessage);
        return;
    }
    if (row->rule == parameter_rule::FORBIDDEN && t.has_parameter) {
        Warn(c, MESSAGE_NO_PARAMETER, "Command '" + t.text + "' should be without param.", kMaxParameterMessage);
        return;
    }
    // In the group of a list item's number text nothing is done.
    if (!row->handler || g.bullet)
        return;
    if (row->in_run) {
        if (g.depth == 0)
            return;
        if (c.unicode_pending > 0 && t.text != "u") {
            --c.unicode_pending;
            return;
        }
        EnsureRun(c, g);
        row->handler(c, t, row->argument);
        return;
    }
    if (!g.paragraph && (t.text == "tab" || t.text == "line"))
        OpenParagraph(c, g, g.alignment);
    row->handler(c, t, row->argument);
    // A handler that read on leaves the "}" it gave back as the current
    // token.
    g.previous = c.reader.current().kind;
}

void HandleGroupOpen(rtf_context& c, rtf_group& g)
{
    EndRun(c, g);
    c.unicode_pending = 0;
    const int result = read_subgroup(c, g.paragraph, g.depth + 1);
    if (result & 2) {
        // The group was a list item's number text: a bulleted paragraph of
        // level 1 begins.
        if (result & 1)
            CloseParagraph(c, g);
        OpenParagraph(c, g, g.alignment + kListLevelUnit);
    } else {
        g.paragraph = (result & 1) != 0;
    }
    g.previous = c.reader.current().kind;
}

}  // namespace

rtf_context::rtf_context(processor& p, observer& o, rtf_reader& r)
    : out(p), log(o), reader(r), code_page(code_page_table(1252))
{
}

int read_subgroup(rtf_context& c, bool paragraph, int depth)
{
    if (c.nesting > rtf_context::kMaxGroupDepth) {
        if (!c.deep_warned) {
            c.log.warning(MESSAGE_DEEP_GROUPS, "Groups nested deeper than 512 skipped");
            c.deep_warned = true;
        }
        c.reader.skip_group();
        return paragraph ? 1 : 0;
    }
    const rtf_token* first = c.reader.next_token();
    if (!first)
        return paragraph ? 1 : 0;
    return process_group(c, *first, paragraph, depth);
}

int process_group(rtf_context& c, const rtf_token& first, bool paragraph, int depth)
{
    rtf_group g;
    g.depth = depth;
    g.paragraph = paragraph;
    rtf_group* parent = c.group;
    if (parent)
        g.unicode_skip = parent->unicode_skip;
    c.group = &g;
    ++c.nesting;
    c.out.push_frame();

    bool closed = false;
    for (const rtf_token* t = &first; t; t = c.reader.next_token()) {
        if (g.after_par && t->kind != rtf_token::GROUP_OPEN && t->kind != rtf_token::GROUP_CLOSE &&
            t->text != "pard")
            OpenParagraph(c, g, g.alignment);
        if (t->kind == rtf_token::GROUP_CLOSE) {
            EndRun(c, g);
            c.unicode_pending = 0;
            closed = true;
            break;
        }
        switch (t->kind) {
        case rtf_token::TEXT:
            HandleText(c, g, *t);
            break;
        case rtf_token::CONTROL_WORD:
            HandleWord(c, g, *t);
            break;
        case rtf_token::GROUP_OPEN:
            HandleGroupOpen(c, g);
            break;
        case rtf_token::HEX_CHAR:
            HandleHex(c, g, *t);
            break;
        }
        const rtf_token& now = c.reader.current();
        g.after_par = now.is_word("par") || now.is_word("row");
    }
    // The end of the input closes the run as a "}" would; a group it cuts
    // short is told of once (the text after the cut is missing), unless
    // groups passed over for their depth ran to the end (that was told).
    EndRun(c, g);
    if (!closed && g.depth > 0 && !c.end_reported && !c.deep_warned) {
        c.end_reported = true;
        c.log.error(MESSAGE_ENDS_IN_GROUP, "The text ends inside a group");
    }

    end_group_pictures(c);
    c.out.clear_frame();
    c.out.pop_frame();
    --c.nesting;
    c.group = parent;
    return (g.paragraph ? 1 : 0) | (g.bullet ? 2 : 0);
}

void parse(source& in, processor& out, observer& log)
{
    rtf_reader reader(in, log);
    rtf_context context(out, log, reader);
    out.begin_document();
    int result = 0;
    if (const rtf_token* first = reader.next_token())
        result = process_group(context, *first, false, 0);
    if (result & 1)
        out.end_paragraph();
    out.end_document();
}

}  // namespace format
