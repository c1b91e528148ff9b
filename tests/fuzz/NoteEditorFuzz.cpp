// Fuzz target: arbitrary bytes as an item's note given to the note editor,
// as a double click on an item opens it. The input is split at its first
// NUL byte into the note's title and its text (UTF-8, or Latin-1 where it is
// not valid UTF-8); a text that begins as RTF is read as RTF, any other as
// the editor's own document. The note the editor gives back keeps the
// title, and given to the editor again it gives back the same note.
//
// Runs a wx application on a display (tools/own-display.sh gives one); the
// message that a text could not be read whole is answered at once.
#include "fuzz/FuzzToolkit.h"

#include "notes/ItemNote.h"
#include "ui/NotesEditDlg.h"

#include <string>

namespace {

CNotesEditDlg* g_editor = nullptr;

wxString Text(const std::string& bytes)
{
    const wxString utf8 = wxString::FromUTF8(bytes.data(), bytes.size());
    if (!utf8.empty() || bytes.empty())
        return utf8;
    return wxString(bytes.data(), wxConvISO8859_1, bytes.size());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string input(reinterpret_cast<const char*>(data), size);
    const size_t split = input.find('\0');
    CItemNote note;
    if (split == std::string::npos) {
        note.SetText(Text(input));
    } else {
        note.SetTitle(Text(input.substr(0, split)));
        note.SetText(Text(input.substr(split + 1)));
    }
    g_editor->SetNote(note);
    const CItemNote back = g_editor->GetNote();
    if (back.GetTitle() != note.GetTitle())
        qlmfuzz::Fail("the note editor changes a note's title");
    g_editor->SetNote(back);
    if (g_editor->GetNote().GetText() != back.GetText())
        qlmfuzz::Fail("a note the editor gave back comes back otherwise from it");
    return 0;
}

void QlmFuzzStart()
{
    qlmfuzz::StartToolkit();
    g_editor = new CNotesEditDlg(0, 0, nullptr, ID_NOTES_EDIT_DLG, wxS("Item Note"), wxDefaultPosition,
                                 wxSize(400, 300), wxDEFAULT_DIALOG_STYLE | wxTAB_TRAVERSAL);
}

std::vector<std::string> QlmFuzzSeeds()
{
    // Notes as the editor saves them, as RTF, and as plain text.
    std::vector<std::string> seeds;
    CItemNote note;
    note.SetTitle(wxS("Harbour \u00e5"));
    note.SetText(wxS("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}{\\b Harbour}\\par{\\pntext\\'B7\\tab}Fish caf\\'e9\\par}"));
    g_editor->SetNote(note);
    const CItemNote saved = g_editor->GetNote();
    seeds.push_back(std::string(saved.GetTitle().utf8_str()) + '\0' + std::string(saved.GetText().utf8_str()));
    seeds.push_back(std::string(note.GetTitle().utf8_str()) + '\0' + std::string(note.GetText().utf8_str()));
    seeds.push_back(std::string("Plain") + '\0' + "two\nlines & <markup>");
    return seeds;
}
