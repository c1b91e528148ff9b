// Fuzz target: arbitrary bytes as the rich-text XML that the notes exports
// turn into an HTML page (a note's body, UTF-8, or Latin-1 where it is not
// valid UTF-8). Any text gives a page, the same page each time, and the
// text of the note's runs reaches it as text, never as markup: no input
// makes the page hold a script.
//
// Runs a wx application on a display (tools/own-display.sh gives one).
#include "fuzz/FuzzNotes.h"
#include "fuzz/FuzzToolkit.h"

#include "ui/NotesExport.h"

#include <wx/richtext/richtextbuffer.h>
#include <wx/richtext/richtextxml.h>
#include <wx/sstream.h>

#include <string>
#include <utility>
#include <vector>

namespace {

// A note's body as the export takes it: the rich-text XML document of a
// buffer that holds the text in paragraphs, one style per paragraph.
std::string Document(const std::vector<std::pair<wxString, wxRichTextAttr>>& paragraphs)
{
    wxRichTextBuffer buffer;
    for (const auto& [text, style] : paragraphs) {
        buffer.BeginStyle(style);
        buffer.AddParagraph(text);
        buffer.EndStyle();
    }
    wxStringOutputStream out(nullptr, wxConvUTF8);
    wxRichTextXMLHandler handler;
    if (!handler.SaveFile(&buffer, out))
        qlmfuzz::Fail("the toolkit cannot write a seed document");
    return std::string(out.GetString().utf8_str());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const wxString xml = qlmfuzz::NoteText(std::string(reinterpret_cast<const char*>(data), size));
    const std::string page = RichTextXmlToHtml(xml);
    if (page.empty())
        qlmfuzz::Fail("a note's text gave no page");
    if (RichTextXmlToHtml(xml) != page)
        qlmfuzz::Fail("a note's text gave another page the second time");
    qlmfuzz::FailOnScript(page, "a note's text put a script into the page");
    return 0;
}

void QlmFuzzStart()
{
    qlmfuzz::StartToolkit();
}

std::vector<std::string> QlmFuzzSeeds()
{
    wxRichTextAttr plain;
    wxRichTextAttr bold;
    bold.SetFontWeight(wxFONTWEIGHT_BOLD);
    bold.SetFontFaceName(wxS("Georgia"));
    wxRichTextAttr coloured;
    coloured.SetTextColour(*wxRED);
    coloured.SetBackgroundColour(*wxYELLOW);
    coloured.SetAlignment(wxTEXT_ALIGNMENT_CENTRE);
    coloured.SetFontUnderlined(true);
    wxRichTextAttr bullet;
    bullet.SetBulletStyle(wxTEXT_ATTR_BULLET_STYLE_STANDARD);
    bullet.SetLeftIndent(60, 60);
    return {
        Document({{wxS("Harbour"), bold}, {wxString::FromUTF8("Fish caf\xC3\xA9 & <bread>"), plain}}),
        Document({{wxS("<script>alert(1)</script>"), coloured}, {wxS("Ferry"), bullet}}),
        Document({}),
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<richtext version=\"1.0.0.0\"><paragraphlayout>"
        "<paragraph><text>two &lt;lines&gt;</text></paragraph></paragraphlayout></richtext>",
    };
}
