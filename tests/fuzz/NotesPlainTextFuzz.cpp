// Fuzz target: arbitrary bytes as the plain-text body of a note (UTF-8, or
// Latin-1 where it is not valid UTF-8), as maps of older versions and the
// samples store them, read by the notes exports: the note alone, and joined
// with a rich-text note as the export of an item's notes joins them, each
// as the page it gives. Any body gives the same pages each time, and no
// body puts a script into a page.
//
// Runs a wx application on a display (tools/own-display.sh gives one).
#include "fuzz/FuzzNotes.h"
#include "fuzz/FuzzToolkit.h"

#include "notes/ItemNote.h"
#include "ui/NotesExport.h"

#include <string>
#include <vector>

namespace {

// The pages of the note alone and of the item's notes.
std::vector<std::string> Pages(const wxString& body)
{
    CItemNote plain;
    plain.SetTitle(wxS("The Crypt"));
    plain.SetText(body);
    CItemNote rich;
    rich.SetTitle(wxS("The Great Hall"));
    rich.SetText(wxS("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<richtext version=\"1.0.0.0\"><paragraphlayout>"
                     "<paragraph><text>Pillars</text></paragraph></paragraphlayout></richtext>"));
    NotesLeftOut leftOut;
    return {RichTextXmlToHtml(SingleNoteAsRichTextXml(plain, &leftOut)),
            RichTextXmlToHtml(JoinItemNotes({rich, plain}, &leftOut)),
            RichTextXmlToHtml(JoinItemNotes({plain, plain}, &leftOut))};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const wxString body = qlmfuzz::NoteText(std::string(reinterpret_cast<const char*>(data), size));
    const std::vector<std::string> pages = Pages(body);
    if (Pages(body) != pages)
        qlmfuzz::Fail("a note's body gave other pages the second time");
    for (const std::string& page : pages)
        qlmfuzz::FailOnScript(page, "a note's body put a script into the page");
    return 0;
}

void QlmFuzzStart()
{
    qlmfuzz::StartToolkit();
}

std::vector<std::string> QlmFuzzSeeds()
{
    return {
        "A vaulted hall.\nTwo rows of pillars hold the roof.",
        "Bones & <dust>; a \"cold\" draught.\r\n\r\nThe door is barred.",
        "<script>alert(1)</script>",
        "Fish caf\xc3\xa9",
        "Caf\xe9 of the old quarter",
        "x",
        "",
    };
}
