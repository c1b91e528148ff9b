// An RTF note opened in the note editor (the dialog made and its text
// converted and loaded, as Item Notes... and Open do; a 10 KB note must open
// within a frame, 16 ms), the empty editor made alone, the editor with the
// note shown on the screen and painted, and RTF documents of 10 KB and 1 MB
// converted and loaded into a rich-text control on the screen. Needs a
// display for the toolkit (run under xvfb-run).
#include "ui/NotesEditDlg.h"
#include "ui/RichTextLoading.h"

#include "../GuiBench.h"
#include "../notes/RtfSample.h"

#include "notes/ItemNote.h"

#include <benchmark/benchmark.h>

#include <wx/app.h>
#include <wx/frame.h>
#include <wx/richtext/richtextctrl.h>

namespace {

void BM_OpenRtfNoteInTheEditor(benchmark::State& state)
{
    if (!qlmbench::Ready(state))
        return;
    CItemNote note;
    note.SetText(wxString::FromUTF8(qlmbench::RtfSample(size_t(state.range(0)))));
    for (auto _ : state) {
        CNotesEditDlg editor(0, 0, nullptr, ID_NOTES_EDIT_DLG, wxS("Item Note"), wxDefaultPosition,
                             wxSize(400, 300), wxDEFAULT_DIALOG_STYLE | wxTAB_TRAVERSAL);
        editor.SetNote(note);
        benchmark::DoNotOptimize(editor.GetBody()->GetLastPosition());
    }
}
BENCHMARK(BM_OpenRtfNoteInTheEditor)->Arg(10 << 10)->Unit(benchmark::kMillisecond);

// The part of the opening that is the dialog itself.
void BM_MakeNoteEditor(benchmark::State& state)
{
    if (!qlmbench::Ready(state))
        return;
    for (auto _ : state) {
        CNotesEditDlg editor(0, 0, nullptr, ID_NOTES_EDIT_DLG, wxS("Item Note"), wxDefaultPosition,
                             wxSize(400, 300), wxDEFAULT_DIALOG_STYLE | wxTAB_TRAVERSAL);
        benchmark::DoNotOptimize(editor.GetBody());
    }
}
BENCHMARK(BM_MakeNoteEditor)->Unit(benchmark::kMillisecond);

// The note opened as the user sees it: the editor shown and painted once.
void BM_ShowRtfNoteInTheEditor(benchmark::State& state)
{
    if (!qlmbench::Ready(state))
        return;
    CItemNote note;
    note.SetText(wxString::FromUTF8(qlmbench::RtfSample(size_t(state.range(0)))));
    for (auto _ : state) {
        CNotesEditDlg editor(0, 0, nullptr, ID_NOTES_EDIT_DLG, wxS("Item Note"), wxDefaultPosition,
                             wxSize(400, 300), wxDEFAULT_DIALOG_STYLE | wxTAB_TRAVERSAL);
        editor.SetNote(note);
        editor.Show();
        while (wxTheApp->Pending())
            wxTheApp->Dispatch();
        editor.GetBody()->Update();
        benchmark::DoNotOptimize(editor.GetBody()->GetLastPosition());
        editor.Hide();
    }
}
BENCHMARK(BM_ShowRtfNoteInTheEditor)->Arg(10 << 10)->Unit(benchmark::kMillisecond);

void BM_LoadRtfIntoRichText(benchmark::State& state)
{
    if (!qlmbench::Ready(state))
        return;
    const std::string rtf = qlmbench::RtfSample(size_t(state.range(0)));
    auto* frame = new wxFrame(nullptr, wxID_ANY, wxS("RTF"), wxDefaultPosition, wxSize(500, 400));
    auto* text = new wxRichTextCtrl(frame, wxID_ANY);
    frame->Show();
    for (auto _ : state) {
        LoadRtfIntoRichText(*text, rtf);
        benchmark::DoNotOptimize(text->GetLastPosition());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(rtf.size()));
    frame->Destroy();
}
BENCHMARK(BM_LoadRtfIntoRichText)->Arg(10 << 10)->Arg(1 << 20)->Unit(benchmark::kMillisecond);

}  // namespace
