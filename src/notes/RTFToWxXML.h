// RTF to the rich-text XML of the toolkit's rich-text control: a small
// reader of the plain RTF that short texts (the tutorial texts) are written
// in. It knows groups, paragraphs (\par), line breaks (\line), tabs (\tab),
// bold, italic and underline (\b, \i, \ul, with their "0" forms, \ulnone and
// \plain), the font size (\fsN, in half points), characters given by code
// (\'hh in the Windows Western code page, \uN with the skip count of \ucN)
// and the literal \\, \{ and \}. The destinations that hold no text (font
// and colour tables, style sheets, document information, pictures, headers,
// footers, anything marked with \*) are skipped, and so is every other
// control word. Bytes of 128 and above in the text are read as UTF-8 where
// they form a character of it, else in the code page.
//
// The reader never fails: it bounds the depth of groups and the length of
// control words and numbers, notes what it passed over, and always writes a
// whole document, empty of text when the input held none.
#pragma once

#include <cstddef>
#include <iosfwd>
#include <string>
#include <string_view>

class CRTFToWxXML {
public:
    // Groups nested deeper than this are not read: the rest of the text is
    // dropped with an error note.
    static constexpr int kMaxGroupDepth = 200;
    // Letters of a control word beyond this are passed over (RTF words have
    // at most 32); digits of a number beyond this are too.
    static constexpr size_t kMaxWordLength = 32;
    static constexpr size_t kMaxNumberLength = 10;

    // The document goes to out, the notes on what was passed over to log
    // ("WARNING : ..." and "ERROR   : ..." lines; none with no log).
    explicit CRTFToWxXML(std::ostream& out, std::ostream* log = nullptr);

    // Reads the whole RTF and writes its document.
    void Convert(std::string_view rtf);
    void Convert(std::istream& in);

private:
    std::ostream& m_out;
    std::ostream* m_log;
};

// The rich-text XML document of an RTF text.
std::string ConvertRtfToRichTextXml(std::string_view rtf, std::ostream* log = nullptr);
