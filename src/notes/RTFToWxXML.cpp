/*
 * Turns RTF bytes into one rich-text XML document in a single pass from front to back. CRtfReader
 * walks the bytes, keeps a stack of group states and hands characters, symbols and paragraph ends
 * to CDocumentWriter, which gathers characters of one format into a run and appends finished
 * pieces to a string. Formatting and the skipping of a destination live in the top group state, so
 * a closing brace restores what held before. Convert builds a new reader for each text, and the
 * output stream gets the document only once the whole text has been read.
 */
#include "notes/RTFToWxXML.h"

#include "records/RichTextNotes.h"
#include "render/HexDigit.h"

#include <wx/string.h>

#include <algorithm>
#include <array>
#include <climits>
#include <istream>
#include <iterator>
#include <ostream>
#include <sstream>
#include <vector>

namespace {

constexpr char32_t kReplacement = 0xFFFD;
// The toolkit's line break inside a paragraph.
constexpr int kLineBreak = 29;
constexpr int kTab = 9;
// Font sizes in half points: the RTF default, and the sizes taken.
constexpr int kDefaultHalfPoints = 24;
// The writer halves sizes in whole numbers, so anything below 2 half points would come out as 0
// points.
constexpr int kMinHalfPoints = 2;
constexpr int kMaxHalfPoints = 1000;
// The most characters a \ucN may ask to skip after each \uN.
constexpr int kMaxUnicodeSkip = 16;

// The Windows Western code page's characters 0x80 to 0x9F (the rest of
// 0xA0 to 0xFF are Latin-1's); its five unassigned codes give U+FFFD.
constexpr std::array<char32_t, 32> kCp1252High = {
    0x20AC, kReplacement, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152,       kReplacement, 0x017D, kReplacement, kReplacement, 0x2018, 0x2019, 0x201C,
    0x201D, 0x2022,       0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, kReplacement,
    0x017E, 0x0178};

// Only the 32 codes from 0x80 to 0x9F need the table; the others equal their code points. Byte
// 0x93 takes entry 0x13, U+201C, while 0xE9 stays U+00E9.
char32_t FromCodePage(unsigned char byte)
{
    if (byte >= 0x80 && byte < 0xA0)
        return kCp1252High[byte - 0x80];
    return byte;
}

// The UTF-8 character at s[i] (a lead byte of 128 or above): its code point
// and length, or 0 when the bytes there are no well-formed character.
size_t DecodeUtf8(std::string_view s, size_t i, char32_t& cp)
{
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char lead = byte(i);
    size_t length = 0;
    char32_t value = 0, least = 0;
    // 0xC0 and 0xC1 could only begin overlong forms, and 0xF5 and above only values past U+10FFFF,
    // so neither counts as a lead byte.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2, value = lead & 0x1F, least = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3, value = lead & 0x0F, least = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4, value = lead & 0x07, least = 0x10000;
    } else {
        return 0;
    }
    if (i + length > s.size())
        return 0;
    // Each continuation byte adds six bits: E2 82 AC starts with 2, becomes 0x82 and then 0x20AC.
    for (size_t k = 1; k < length; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80)
            return 0;
        value = (value << 6) | (byte(i + k) & 0x3F);
    }
    // Rejects overlong forms (E0 80 80 gives 0, below the least 0x800 for three bytes), values
    // past Unicode's end and surrogates. The caller then reads the lead byte alone in the code
    // page.
    if (value < least || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
        return 0;
    cp = value;
    return length;
}

struct CharFormat {
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    int HalfPoints = kDefaultHalfPoints;
    bool operator==(const CharFormat&) const = default;
};

struct GroupState {
    CharFormat Format;
    int UnicodeSkip = 1;
    bool Skip = false;  // a destination without text
};

// The destinations whose text is not shown.
bool IsSkippedDestination(std::string_view word)
{
    // The match is exact and case-sensitive. A destination missing here has its text shown, unless
    // \* marks its group.
    static constexpr std::string_view kWords[] = {
        "fonttbl",   "colortbl", "stylesheet", "info",     "pict",      "object",    "header",    "headerl",
        "headerr",   "headerf",  "footer",     "footerl",  "footerr",   "footerf",   "footnote",  "fldinst",
        "listtable", "listoverridetable",       "rsidtbl",  "generator", "themedata", "datastore", "latentstyles",
        "xmlnstbl",  "filetbl",  "revtbl",     "userprops", "bkmkstart", "bkmkend",  "nonshppict",
        "colorschememapping",    "pgdsctbl",   "mmathPr"};
    return std::find(std::begin(kWords), std::end(kWords), word) != std::end(kWords);
}

// Writes the document as the reader finds its pieces: runs of text of one
// format, symbols and paragraphs.
class CDocumentWriter {
public:
    CDocumentWriter()
    {
        m_xml = std::string(GetRichTextHeader().utf8_str());
        m_xml += "<paragraphlayout>\n";
    }

    void Char(const CharFormat& format, char32_t cp)
    {
        // A run carries a single format, so the gathered text must be written before the new
        // format replaces m_runFormat.
        if (!m_run.empty() && !(format == m_runFormat))
            FlushRun();
        m_runFormat = format;
        m_run += wxUniChar(static_cast<unsigned>(cp));
    }
    void Symbol(const CharFormat& format, int code)
    {
        // The pending run comes before the symbol in the text, so it has to reach the XML first.
        FlushRun();
        OpenParagraph();
        m_xml += "<symbol" + Attributes(format) + ">" + std::to_string(code) + "</symbol>\n";
    }
    void EndParagraph()
    {
        FlushRun();
        // Two \par in a row reach this with no paragraph open; opening one here keeps the blank
        // line as a paragraph of its own.
        OpenParagraph();
        if (!m_paragraphHasContent)
            m_xml += "<text>\"\"</text>\n";
        m_xml += "</paragraph>\n";
        m_paragraphOpen = false;
        ++m_paragraphs;
    }
    // The document, its last paragraph closed.
    std::string Finish()
    {
        FlushRun();
        // Text without any \par, or no text at all, still gives one paragraph, while a text ending
        // in \par gets no extra empty one.
        if (m_paragraphOpen || m_paragraphs == 0)
            EndParagraph();
        m_xml += "</paragraphlayout>\n</richtext>\n";
        // The string is moved out, so the writer is finished after this call.
        return std::move(m_xml);
    }

private:
    static std::string Attributes(const CharFormat& format)
    {
        // Whole points only: 25 half points are written as 12.
        std::string a = " fontpointsize=\"" + std::to_string(format.HalfPoints / 2) + "\"";
        a += format.Bold ? " fontweight=\"700\"" : " fontweight=\"400\"";
        a += format.Italic ? " fontstyle=\"93\"" : " fontstyle=\"90\"";
        a += format.Underline ? " fontunderlined=\"1\"" : " fontunderlined=\"0\"";
        return a;
    }
    void OpenParagraph()
    {
        // An open paragraph already holds a run or a symbol, since it is opened only to receive
        // one or to be closed at once. That is how a paragraph holding just a symbol counts as
        // having content when EndParagraph calls this.
        if (m_paragraphOpen) {
            m_paragraphHasContent = true;
            return;
        }
        m_xml += "<paragraph>\n";
        m_paragraphOpen = true;
        m_paragraphHasContent = false;
    }
    void FlushRun()
    {
        if (m_run.empty())
            return;
        if (!m_paragraphOpen) {
            m_xml += "<paragraph>\n";
            m_paragraphOpen = true;
        }
        m_paragraphHasContent = true;
        // The quotes keep blanks at the ends of the run.
        m_xml += "<text" + Attributes(m_runFormat) + ">\"" + std::string(EscapeRichTextXml(m_run).utf8_str()) +
                 "\"</text>\n";
        m_run.clear();
    }

    std::string m_xml;
    wxString m_run;
    CharFormat m_runFormat;
    bool m_paragraphOpen = false;
    bool m_paragraphHasContent = false;
    int m_paragraphs = 0;
};

class CRtfReader {
public:
    // The text is viewed, not copied, and must outlive the reader. The first group state stands
    // for the text outside all braces and is never popped, so Top() always has an element.
    CRtfReader(std::string_view rtf, std::ostream* log) : m_s(rtf), m_log(log) { m_groups.emplace_back(); }

    std::string Read()
    {
        size_t i = 0;
        // Every branch moves i forward by at least one, so the loop ends on any input.
        while (i < m_s.size() && !m_stopped) {
            const auto c = static_cast<unsigned char>(m_s[i]);
            if (c == '{') {
                OpenGroup();
                ++i;
            } else if (c == '}') {
                CloseGroup();
                ++i;
            } else if (c == '\\') {
                i = ControlWord(i + 1);
            } else if (c == '\r' || c == '\n' || c == 0) {
                ++i;
            } else if (c < 0x80) {
                if (c >= 0x20 || c == '\t')
                    Text(c);
                else
                    TextSkipped();
                ++i;
            } else {
                char32_t cp = 0;
                const size_t length = DecodeUtf8(m_s, i, cp);
                // A malformed sequence costs one byte, read in the code page, and decoding is
                // tried again at the next byte.
                Text(length ? cp : FromCodePage(c));
                i += length ? length : 1;
            }
        }
        if (m_groups.size() > 1 && !m_stopped)
            Note("WARNING : ", "the text ends inside a group");
        return m_document.Finish();
    }

private:
    GroupState& Top() { return m_groups.back(); }

    void Note(const char* level, const std::string& what)
    {
        if (m_log)
            *m_log << level << what << '\n';
    }

    void OpenGroup()
    {
        m_pendingSkip = 0;
        // The stack holds the base state too, so 200 nested groups fit and the opening brace of
        // the 201st stops the reading.
        if (int(m_groups.size()) > CRTFToWxXML::kMaxGroupDepth) {
            Note("ERROR   : ", "groups nested too deeply; the rest of the text is dropped");
            m_stopped = true;
            return;
        }
        m_groups.push_back(Top());
    }
    void CloseGroup()
    {
        m_pendingSkip = 0;
        if (m_groups.size() > 1)
            m_groups.pop_back();
        else
            Note("WARNING : ", "a group closed that was never opened");
    }

    // A character of the text (a byte, \'hh or \uN's character).
    void Text(char32_t cp)
    {
        // Counted before the group's skipping is looked at, so replacement characters are used up
        // in skipped groups as well.
        if (m_pendingSkip > 0) {
            --m_pendingSkip;
            return;
        }
        if (Top().Skip)
            return;
        if (cp == '\t')
            m_document.Symbol(Top().Format, kTab);
        else
            m_document.Char(Top().Format, cp);
    }
    // A piece that only counts toward \uN's skip.
    void TextSkipped()
    {
        if (m_pendingSkip > 0)
            --m_pendingSkip;
    }

    static bool IsLetter(unsigned char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
    static bool IsDigit(unsigned char c) { return c >= '0' && c <= '9'; }

    // Reads the control word or symbol after a backslash at j; returns the
    // index after it.
    size_t ControlWord(size_t j)
    {
        if (j >= m_s.size())
            return j;
        const auto c = static_cast<unsigned char>(m_s[j]);
        if (!IsLetter(c))
            return ControlSymbol(j);

        size_t end = j;
        while (end < m_s.size() && IsLetter(static_cast<unsigned char>(m_s[end])) &&
               end - j < CRTFToWxXML::kMaxWordLength)
            ++end;
        const std::string_view word = m_s.substr(j, end - j);
        // The surplus letters are consumed, or they would show up as text. The first 32 are still
        // looked up as the word.
        if (end < m_s.size() && IsLetter(static_cast<unsigned char>(m_s[end]))) {
            Note("WARNING : ", "control word longer than 32 letters cut short");
            while (end < m_s.size() && IsLetter(static_cast<unsigned char>(m_s[end])))
                ++end;
        }

        bool hasNumber = false;
        long long number = 0;
        size_t k = end;
        // A minus sign belongs to the number only when digits follow; otherwise end stays before
        // it and Read takes it as text.
        const bool negative = k < m_s.size() && m_s[k] == '-';
        if (negative)
            ++k;
        size_t digits = 0;
        while (k < m_s.size() && IsDigit(static_cast<unsigned char>(m_s[k]))) {
            // Ten digits fit a long long with room to spare, so the sum cannot overflow. Later
            // digits are consumed without being added, and the note appears once, at the eleventh.
            if (digits < CRTFToWxXML::kMaxNumberLength)
                number = number * 10 + (m_s[k] - '0');
            else if (digits == CRTFToWxXML::kMaxNumberLength)
                Note("WARNING : ", "number of a control word too long");
            ++digits;
            ++k;
        }
        if (digits > 0) {
            hasNumber = true;
            end = k;
            // Narrowed here so that the cast to int below keeps the value: \fs9999999999 arrives
            // as INT_MAX and is then limited to kMaxHalfPoints.
            number = std::clamp(negative ? -number : number, (long long)INT_MIN, (long long)INT_MAX);
        }
        // One blank after a control word is its delimiter; a second one is text.
        if (end < m_s.size() && m_s[end] == ' ')
            ++end;
        Dispatch(word, hasNumber, int(number));
        return end;
    }

    size_t ControlSymbol(size_t j)
    {
        const auto c = static_cast<unsigned char>(m_s[j]);
        switch (c) {
        case '\\':
        case '{':
        case '}':
            Text(c);
            return j + 1;
        case '~':
            Text(0x00A0);
            return j + 1;
        case '_':
            Text(0x2011);
            return j + 1;
        case '*':
            // Skips the rest of the group whatever word follows, even one that would otherwise be
            // acted on.
            Top().Skip = true;
            return j + 1;
        case '\r':
        case '\n':
            // A backslash before a line end means \par. With CR LF the CR makes the paragraph and
            // Read passes over the LF.
            Dispatch("par", false, 0);
            return j + 1;
        case '\'': {
            const int high = j + 1 < m_s.size() ? HexDigitValue(m_s[j + 1]) : -1;
            const int low = j + 2 < m_s.size() ? HexDigitValue(m_s[j + 2]) : -1;
            if (high < 0 || low < 0) {
                Note("WARNING : ", "\\' without two hexadecimal digits");
                TextSkipped();
                // Resumes at the first character that is no hexadecimal digit, so a brace or
                // backslash there keeps its meaning.
                return high < 0 ? j + 1 : j + 2;
            }
            Text(FromCodePage(static_cast<unsigned char>(high * 16 + low)));
            return j + 3;
        }
        default:  // \- and the symbols of no meaning here
            TextSkipped();
            return j + 1;
        }
    }

    void Dispatch(std::string_view word, bool hasNumber, int number)
    {
        GroupState& group = Top();
        // Comes before the skip count, so a destination word is honoured even where a replacement
        // character was expected.
        if (IsSkippedDestination(word)) {
            group.Skip = true;
            return;
        }
        if (word == "u") {
            if (!hasNumber || m_pendingSkip > 0) {
                TextSkipped();
                return;
            }
            // A 16-bit unit, written signed or not.
            if (number < -32768 || number > 65535)
                Text(kReplacement);
            else
                Unicode(number < 0 ? char32_t(number + 65536) : char32_t(number));
            // Set after the character has gone through Text, which would otherwise count it as its
            // own replacement.
            m_pendingSkip = group.UnicodeSkip;
            return;
        }
        // A control word counts as one replacement character and then has no effect of its own.
        if (m_pendingSkip > 0) {
            --m_pendingSkip;
            return;
        }
        // A bare \b or \b1 switches on, \b0 off.
        const bool on = !hasNumber || number != 0;
        // Handled before the test for skipped groups, so the count is kept up to date there too.
        if (word == "uc") {
            if (hasNumber && number >= 0)
                group.UnicodeSkip = std::min(number, kMaxUnicodeSkip);
        } else if (group.Skip) {
            return;
        } else if (word == "par") {
            m_document.EndParagraph();
        } else if (word == "line") {
            m_document.Symbol(group.Format, kLineBreak);
        } else if (word == "tab") {
            m_document.Symbol(group.Format, kTab);
        } else if (word == "b") {
            group.Format.Bold = on;
        } else if (word == "i") {
            group.Format.Italic = on;
        } else if (word == "ul") {
            group.Format.Underline = on;
        } else if (word == "ulnone") {
            group.Format.Underline = false;
        } else if (word == "plain") {
            group.Format = CharFormat();
        } else if (word == "fs") {
            if (hasNumber && number > 0)
                group.Format.HalfPoints = std::clamp(number, kMinHalfPoints, kMaxHalfPoints);
        }
    }

    // \uN's character; a surrogate pair given as two \u makes one.
    void Unicode(char32_t unit)
    {
        if (m_highSurrogate) {
            const char32_t high = m_highSurrogate;
            // Cleared before the unit is looked at, so one high half cannot pair twice.
            m_highSurrogate = 0;
            if (unit >= 0xDC00 && unit <= 0xDFFF) {
                // 0xD83D and 0xDE00 give 0x10000 + 0xF400 + 0x200 = U+1F600.
                Text(0x10000 + ((high - 0xD800) << 10) + (unit - 0xDC00));
                return;
            }
            // The stored half had no partner. The new unit is then judged on its own and may begin
            // another pair.
            Text(kReplacement);
        }
        if (unit >= 0xD800 && unit <= 0xDBFF)
            m_highSurrogate = unit;
        else if (unit >= 0xDC00 && unit <= 0xDFFF)
            Text(kReplacement);
        else
            Text(unit);
    }

    std::string_view m_s;
    std::ostream* m_log;
    std::vector<GroupState> m_groups;
    CDocumentWriter m_document;
    int m_pendingSkip = 0;
    char32_t m_highSurrogate = 0;
    bool m_stopped = false;
};

}  // namespace

CRTFToWxXML::CRTFToWxXML(std::ostream& out, std::ostream* log) : m_out(out), m_log(log) {}

void CRTFToWxXML::Convert(std::string_view rtf)
{
    m_out << CRtfReader(rtf, m_log).Read();
}

void CRTFToWxXML::Convert(std::istream& in)
{
    // Stream buffer iterators take every byte, blanks included. The string outlives the call that
    // views it.
    const std::string rtf((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    Convert(std::string_view(rtf));
}

std::string ConvertRtfToRichTextXml(std::string_view rtf, std::ostream* log)
{
    std::ostringstream out;
    CRTFToWxXML(out, log).Convert(rtf);
    return out.str();
}
