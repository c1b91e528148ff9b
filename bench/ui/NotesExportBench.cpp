// File > Export > "Location Notes..." of a map whose top-level items each
// carry one note: the notes joined into one document, turned into HTML and
// written to a file, for 1,000 and 10,000 notes. The time must grow in
// proportion to the notes (the complexity line reports the fit), not with
// the square of the joined text. Needs a display for the toolkit (run under
// xvfb-run).
#include "ui/NotesExport.h"

#include "../GuiBench.h"

#include "document/DocVars.h"
#include "items/landmass/LandmassItem.h"
#include "notes/ItemNote.h"
#include "records/RichTextNotes.h"

#include <benchmark/benchmark.h>

#include <wx/filefn.h>
#include <wx/filename.h>

#include <memory>

namespace {

void BM_ExportNotes(benchmark::State& state)
{
    if (!qlmbench::Ready(state))
        return;
    const int notes = int(state.range(0));
    CDocVars vars;
    for (int i = 0; i < notes; ++i) {
        auto item = std::make_unique<CLandmassItem>();
        CItemNote note;
        note.SetTitle(wxString::Format(wxS("Place %d"), i));
        note.SetText(GetRichTextHeader() + GetRichTextParagraphStart() +
                     wxString::Format(wxS("The inn at the ford, number %d, keeps a lamp lit all night."), i) +
                     GetRichTextParagraphEnd() + wxS("\n</richtext>\n"));
        item->AddNote(note);
        vars.GetItems().push_back(std::move(item));
    }
    const wxString path = wxFileName::CreateTempFileName(wxS("qlm-notes"));
    for (auto _ : state) {
        if (!WriteNotesHtml(JoinMapNotes(vars), path)) {
            state.SkipWithError("not written");
            break;
        }
    }
    state.SetComplexityN(notes);
    wxRemoveFile(path);
}
BENCHMARK(BM_ExportNotes)->Arg(1000)->Arg(10000)->Complexity(benchmark::oN)->Unit(benchmark::kMillisecond);

}  // namespace
