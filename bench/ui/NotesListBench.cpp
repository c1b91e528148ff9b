// The notes list filled with an item's notes as Item Notes... fills it (the
// dialog made and every note added), at 1,000, 4,000 and 16,000 notes, with
// its time as a multiple of a plain report list (the same columns, style
// and rows, in a dialog of its own) filled in the same run: x_plain_list.
// Needs a display for the toolkit (run under xvfb-run).
#include "ui/NotesListDlg.h"

#include "../BenchReference.h"
#include "../GuiBench.h"

#include "notes/ItemNote.h"

#include <benchmark/benchmark.h>

#include <wx/dialog.h>
#include <wx/listctrl.h>

#include <vector>

namespace {

constexpr long kListStyle =
    wxLC_REPORT | wxLC_SINGLE_SEL | wxLC_NO_SORT_HEADER | wxLC_HRULES | wxLC_VRULES | wxBORDER_SIMPLE;

std::vector<CItemNote> Notes(int count)
{
    std::vector<CItemNote> notes(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        notes[size_t(i)].SetTitle(wxString::Format(wxS("Note %d of the harbour"), i));
        notes[size_t(i)].SetType(i % 4);
    }
    return notes;
}

void FillNotesList(const std::vector<CItemNote>& notes)
{
    CNotesListDlg dialog(0, nullptr, ID_NOTES_LIST_DLG, wxS("Item Notes List"), wxDefaultPosition, wxSize(400, 300),
                         wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxTAB_TRAVERSAL);
    dialog.SetItemName(wxS("Harbour"));
    for (const CItemNote& note : notes)
        dialog.AddNote(note);
    benchmark::DoNotOptimize(dialog.GetList()->GetItemCount());
}

void FillPlainList(const std::vector<CItemNote>& notes)
{
    static const wxString kTypes[] = {wxS("Location"), wxS("Game Master"), wxS("History"), wxS("Story")};
    wxDialog dialog(nullptr, wxID_ANY, wxS("Plain list"), wxDefaultPosition, wxSize(400, 300));
    auto* list = new wxListCtrl(&dialog, wxID_ANY, wxDefaultPosition, wxDefaultSize, kListStyle);
    list->AppendColumn(wxS("Title"), wxLIST_FORMAT_LEFT, 200);
    list->AppendColumn(wxS("Type"), wxLIST_FORMAT_LEFT, 90);
    for (size_t i = 0; i < notes.size(); ++i) {
        const long row = list->InsertItem(long(i), notes[i].GetTitle());
        list->SetItemData(row, long(i));
        list->SetItem(row, 1, kTypes[notes[i].GetType() & 3]);
    }
    benchmark::DoNotOptimize(list->GetItemCount());
}

void BM_FillTheNotesList(benchmark::State& state)
{
    if (!qlmbench::Ready(state))
        return;
    const std::vector<CItemNote> notes = Notes(int(state.range(0)));
    const qlmbench::LoopTimer timer;
    for (auto _ : state)
        FillNotesList(notes);
    const double seconds = timer.SecondsPerIteration(state);
    qlmbench::ReportRatio(state, "x_plain_list", seconds,
                          qlmbench::SecondsPerCall([&] { FillPlainList(notes); }, 3, 0.02));
}
BENCHMARK(BM_FillTheNotesList)->Arg(1000)->Arg(4000)->Arg(16000)->Unit(benchmark::kMillisecond);

}  // namespace
