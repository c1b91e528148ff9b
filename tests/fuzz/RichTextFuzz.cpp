// Fuzz target: arbitrary titles, note bodies and documents through the
// rich-text note pieces. The input is split at NUL bytes into texts (UTF-8,
// or Latin-1 where it is not valid UTF-8):
// - the first three, as they are, are merged and spliced (nothing may fail);
// - the first, as a title, is escaped: no markup character may be left;
// - pairs of texts become notes (title, and a body the editor saved as a
//   document), spliced one after another under their titles into one
//   document and merged with a last document. The result must be a document
//   expat reads, whose text paragraphs are the titles and bodies in order.
#include "records/RichTextNotes.h"
#include "fuzz/FuzzTarget.h"
#include "notes/ItemNote.h"

#include <wx/strconv.h>

#include <expat.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr size_t kMaxParts = 9;

wxString Decode(const char* text, size_t length)
{
    wxString decoded = wxString::FromUTF8(text, length);
    if (decoded.empty() && length > 0)
        decoded = wxString(text, wxConvISO8859_1, length);
    return decoded;
}

std::vector<wxString> Split(const uint8_t* data, size_t size)
{
    std::vector<wxString> parts;
    const char* text = reinterpret_cast<const char*>(data);
    size_t start = 0;
    for (size_t i = 0; i <= size && parts.size() < kMaxParts; ++i) {
        if (i == size || text[i] == '\0') {
            parts.push_back(Decode(text + start, i - start));
            start = i + 1;
        }
    }
    return parts;
}

bool IsXmlText(const wxString& text)
{
    for (wxUniChar c : text)
        if (!IsXmlChar(c))
            return false;
    return true;
}

// A text as the note editor holds it: only characters a document can hold.
wxString EditorText(const wxString& text)
{
    wxString out;
    for (wxUniChar c : text)
        if (IsXmlChar(c))
            out += c;
    return out;
}

// A text as an XML reader gives it back: line ends become LF.
std::string AsRead(const wxString& text)
{
    wxString normal = text;
    normal.Replace(wxS("\r\n"), wxS("\n"));
    normal.Replace(wxS("\r"), wxS("\n"));
    return std::string(normal.utf8_str());
}

// A note body as the editor saves it: one paragraph with the text.
wxString Document(const wxString& text)
{
    return GetRichTextHeader() + GetRichTextParagraphStart() + EscapeRichTextXml(text) + GetRichTextParagraphEnd() +
           wxS("\n</richtext>");
}

// The character data of the "text" elements of a document, in order.
struct TextCollector {
    std::vector<std::string> texts;
    int inText = 0;
};

void XMLCALL StartElement(void* user, const XML_Char* name, const XML_Char** /*attributes*/)
{
    auto* collector = static_cast<TextCollector*>(user);
    if (std::string(name) == "text") {
        collector->texts.emplace_back();
        ++collector->inText;
    }
}

void XMLCALL EndElement(void* user, const XML_Char* name)
{
    auto* collector = static_cast<TextCollector*>(user);
    if (std::string(name) == "text")
        --collector->inText;
}

void XMLCALL CharacterData(void* user, const XML_Char* text, int length)
{
    auto* collector = static_cast<TextCollector*>(user);
    if (collector->inText > 0)
        collector->texts.back().append(text, static_cast<size_t>(length));
}

// False with the parser's message when expat refuses the document.
bool ReadTexts(const wxString& document, std::vector<std::string>& texts, std::string& error)
{
    TextCollector collector;
    XML_Parser parser = XML_ParserCreate(nullptr);
    XML_SetUserData(parser, &collector);
    XML_SetElementHandler(parser, StartElement, EndElement);
    XML_SetCharacterDataHandler(parser, CharacterData);
    const wxScopedCharBuffer utf8 = document.utf8_str();
    const bool ok = XML_Parse(parser, utf8.data(), static_cast<int>(utf8.length()), 1) == XML_STATUS_OK;
    if (!ok)
        error = std::string(XML_ErrorString(XML_GetErrorCode(parser))) + " at line " +
                std::to_string(XML_GetCurrentLineNumber(parser));
    XML_ParserFree(parser);
    texts = std::move(collector.texts);
    return ok;
}

[[noreturn]] void Fault(const std::string& what, const wxString& document)
{
    std::fprintf(stderr, "%s\n--- document:\n%s\n---\n", what.c_str(), document.utf8_str().data());
    std::abort();
}

}  // namespace

void QlmFuzzStart() {}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::vector<wxString> parts = Split(data, size);
    auto part = [&](size_t i) { return i < parts.size() ? parts[i] : wxString(); };

    // Any texts at all.
    (void)MergeRichTextNotes(part(0), part(1));
    (void)SpliceRichTextNote(part(0), part(1), part(2));

    const wxString escaped = EscapeRichTextXml(part(0));
    for (wxUniChar c : escaped)
        if (c == '<' || c == '>' || c == '"' || c == '\'')
            Fault("a markup character is left unescaped", escaped);

    // The notes of an item, spliced under their titles into one document.
    std::vector<CItemNote> notes;
    std::vector<wxString> bodies;
    for (size_t i = 0; i + 1 < parts.size(); i += 2) {
        bodies.push_back(EditorText(parts[i + 1]));
        CItemNote note;
        note.SetTitle(parts[i]);
        note.SetText(Document(bodies.back()));
        notes.push_back(note);
    }
    wxString combined = GetRichTextHeader() + wxS("</richtext>");
    std::vector<std::string> expected;
    // Titles that hold characters no document can hold are not compared.
    std::vector<bool> comparable;
    for (size_t i = 0; i < notes.size(); ++i) {
        combined = SpliceRichTextNote(combined, notes[i].GetTitle(), notes[i].GetText());
        expected.push_back(AsRead(notes[i].GetTitle()));
        comparable.push_back(IsXmlText(notes[i].GetTitle()));
        expected.push_back(AsRead(bodies[i]));
        comparable.push_back(true);
    }
    const wxString last = EditorText(parts.back());
    combined = MergeRichTextNotes(combined, Document(last));
    expected.push_back(AsRead(last));
    comparable.push_back(true);

    std::vector<std::string> texts;
    std::string error;
    if (!ReadTexts(combined, texts, error))
        Fault("the spliced notes are not a document: " + error, combined);
    if (texts.size() != expected.size())
        Fault("the spliced notes hold " + std::to_string(texts.size()) + " paragraphs, not " +
                  std::to_string(expected.size()),
              combined);
    for (size_t i = 0; i < texts.size(); ++i)
        if (comparable[i] && texts[i] != expected[i])
            Fault("paragraph " + std::to_string(i) + " reads \"" + texts[i] + "\", not \"" + expected[i] + "\"",
                  combined);
    return 0;
}

std::vector<std::string> QlmFuzzSeeds()
{
    using namespace std::string_literals;
    const std::string document =
        std::string(Document(wxS("Body & <more>\nsecond line")).utf8_str()) + "\0"s + "title";
    return {
        "Fish & <Chips> \"q\" 'x'\0"s + "the body\0"s + "Second\0"s + "K\xC3\xBC" "ste \xE2\x9C\x93\0"s + "last",
        "T\0"s + document,
        document + "\0"s + document,
        "<?xml?>\0<richtext>\0<\0>>\0a<\0\r\n\t",
        "caf\xE9 latin-1\0body\r\nline",
    };
}
