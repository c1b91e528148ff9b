// An RTF note opened in a new note editor (the dialog made and its text
// converted and loaded; a 10 KB note must open within a frame, 16 ms, which
// Item Notes... and Open meet by reusing the editor the main window keeps),
// and the steps of that apart: the empty editor made
// alone, the note loaded into an editor already made, the note's rich-text
// XML read into a buffer with no control to lay it out (the conversion
// alone is bench/notes/RtfConvertBench.cpp); then the editor with the note
// shown on the screen and painted, made for it or kept hidden from before
// (laid out down to a view below the bottom of the view; the rest follows
// when the program waits, timed apart), the note loaded into an editor
// already on the screen, a note laid out whole at once and in two parts,
// and RTF documents of 10 KB and 1 MB converted, loaded and laid out whole
// in a rich-text control on the screen; and the text of a note of 33,500
// short lines written as OK stores it, by the program's writer and by the
// toolkit's. Needs a display for the toolkit (run under xvfb-run).
#include "ui/NotesEditDlg.h"
#include "ui/RichTextLoading.h"

#include "../BenchReference.h"
#include "../GuiBench.h"
#include "../notes/RtfSample.h"

#include "notes/ItemNote.h"
#include "notes/StdInputStreamAdapter.h"
#include "notes/rtf/RTFToWxXML.h"

#include <benchmark/benchmark.h>

#include <wx/app.h>
#include <wx/frame.h>
#include <wx/richtext/richtextctrl.h>
#include <wx/richtext/richtextxml.h>
#include <wx/sstream.h>

#include <optional>
#include <sstream>

namespace {

// The note editor as Item Notes... makes it.
struct CBenchEditor : CNotesEditDlg {
    CBenchEditor()
        : CNotesEditDlg(0, 0, nullptr, ID_NOTES_EDIT_DLG, wxS("Item Note"), wxDefaultPosition, wxSize(400, 300),
                        wxDEFAULT_DIALOG_STYLE | wxTAB_TRAVERSAL)
    {
    }
};

CItemNote SampleNote(int64_t bytes)
{
    CItemNote note;
    note.SetText(wxString::FromUTF8(qlmbench::RtfSample(size_t(bytes))));
    return note;
}

void BM_OpenRtfNoteInTheEditor(benchmark::State& state)
{
    if (!qlmbench::Ready(state))
        return;
    const CItemNote note = SampleNote(state.range(0));
    for (auto _ : state) {
        CBenchEditor editor;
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
        CBenchEditor editor;
        benchmark::DoNotOptimize(editor.GetBody());
    }
}
BENCHMARK(BM_MakeNoteEditor)->Unit(benchmark::kMillisecond);

// The note loaded into an editor already made, not yet on the screen:
// converted and read into the editor's buffer; its layout is the first
// paint's (BM_ShowRtfNoteInTheEditor).
void BM_LoadRtfNoteIntoTheEditor(benchmark::State& state)
{
    if (!qlmbench::Ready(state))
        return;
    const CItemNote note = SampleNote(state.range(0));
    CBenchEditor editor;
    for (auto _ : state) {
        editor.SetNote(note);
        benchmark::DoNotOptimize(editor.GetBody()->GetLastPosition());
    }
}
BENCHMARK(BM_LoadRtfNoteIntoTheEditor)->Arg(10 << 10)->Unit(benchmark::kMillisecond);

// Rich-text XML read into a buffer through the stream adapter, with no
// control.
void ReadXmlIntoABuffer(const std::string& xml)
{
    std::istringstream in(xml);
    myStdInputStreamAdapter adapter(in);
    wxRichTextBuffer buffer;
    wxRichTextXMLHandler handler;
    handler.LoadFile(&buffer, adapter);
    benchmark::DoNotOptimize(buffer.GetOwnRange().GetEnd());
}

// The note's rich-text XML read into a buffer through the stream adapter,
// with no control: what the loading costs before the layout.
void BM_ReadNoteXmlIntoABuffer(benchmark::State& state)
{
    if (!qlmbench::Ready(state))
        return;
    const std::string xml = ConvertRtfToRichTextXml(qlmbench::RtfSample(size_t(state.range(0))));
    for (auto _ : state)
        ReadXmlIntoABuffer(xml);
}
BENCHMARK(BM_ReadNoteXmlIntoABuffer)->Arg(10 << 10)->Unit(benchmark::kMillisecond);

// Lets the events queued run: those of a window shown, its first paint.
void Dispatch()
{
    while (wxTheApp->Pending())
        wxTheApp->Dispatch();
}

// The editor shown with the note: laid out at the size it shows at, down to
// a view below the bottom of the view, and painted once.
void ShowNote(CBenchEditor& editor, const CItemNote& note)
{
    editor.SetNote(note);
    editor.Show();
    Dispatch();
    // The layout of the first paint, which under a virtual display may come
    // later than the events dispatched here.
    if (editor.GetBody()->GetBuffer().IsDirty())
        LayOutRichTextFirstView(*editor.GetBody());
    editor.GetBody()->Update();
    benchmark::DoNotOptimize(editor.GetBody()->GetLastPosition());
}

// The note shown in the kept editor each round, as BM_ShowRtfNoteInTheEditor
// shows it: the thread's processor seconds a showing, the rest of the
// layout and the hiding not timed.
double SecondsShowingInTheKeptEditor(benchmark::State& state, CBenchEditor& editor, const CItemNote& note)
{
    double shown = 0;
    for (auto _ : state) {
        const double start = qlmbench::Now(qlmbench::Timing::ThreadCpu);
        ShowNote(editor, note);
        shown += qlmbench::Now(qlmbench::Timing::ThreadCpu) - start;
        state.PauseTiming();
        FinishRichTextLayout(*editor.GetBody());
        editor.Hide();
        Dispatch();
        state.ResumeTiming();
    }
    const double seconds = state.iterations() > 0 ? shown / double(state.iterations()) : shown;
    return seconds;
}

// The note opened as the user sees it, in an editor made for it (range 1 =
// 0) or made before and kept hidden (range 1 = 1, as Item Notes... and Open
// show it); the rest of the layout,
// which follows when the program next waits, is not timed.
void BM_ShowRtfNoteInTheEditor(benchmark::State& state)
{
    if (!qlmbench::Ready(state))
        return;
    const CItemNote note = SampleNote(state.range(0));
    std::optional<CBenchEditor> kept;
    if (state.range(1) != 0)
        kept.emplace();
    for (auto _ : state) {
        std::optional<CBenchEditor> made;
        CBenchEditor& editor = kept ? *kept : made.emplace();
        ShowNote(editor, note);
        state.PauseTiming();
        FinishRichTextLayout(*editor.GetBody());
        editor.Hide();
        Dispatch();
        made.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ShowRtfNoteInTheEditor)->Args({10 << 10, 0})->Args({10 << 10, 1})->Unit(benchmark::kMillisecond);

// Long notes shown in the kept editor, at 256 KB, 1 MB (to be shown within
// a second) and just under 2 MB (the longest the editor opens), as
// BM_ShowRtfNoteInTheEditor times them, and as a multiple of reading the
// note's rich-text XML into a buffer with no control, timed in the same run
// (x_xml_read): the editor's own part of the cost, which grows with the
// note as the reading does when the editor's sizing does not lay out the
// whole text.
void BM_ShowALongNote(benchmark::State& state)
{
    if (!qlmbench::Ready(state))
        return;
    const std::string rtf = qlmbench::RtfSample(size_t(state.range(0)));
    CItemNote note;
    note.SetText(wxString::FromUTF8(rtf));
    CBenchEditor editor;
    const double seconds = SecondsShowingInTheKeptEditor(state, editor, note);
    const std::string xml = ConvertRtfToRichTextXml(rtf);
    qlmbench::ReportRatio(state, "x_xml_read", seconds,
                          qlmbench::SecondsPerCall([&] { ReadXmlIntoABuffer(xml); }, 3, 0.02));
}
BENCHMARK(BM_ShowALongNote)
    ->Arg(256 << 10)
    ->Arg(1 << 20)
    ->Arg(int64_t(CItemNote::kMaxEditableLength) - (1 << 10))
    ->Unit(benchmark::kMillisecond);

// A note of short lines (as pasted from a list: about a tenth of its stored
// characters shown, the rest each paragraph's markup), stored by the editor
// in about as many characters as asked, shown in the kept editor as
// BM_ShowALongNote shows its notes, with the same ratio: what the editor
// costs to open at the limit when a note is mostly paragraphs rather than
// text.
void BM_ShowANoteOfShortLines(benchmark::State& state)
{
    if (!qlmbench::Ready(state))
        return;
    CBenchEditor editor;
    CItemNote note;
    {
        wxRichTextBuffer buffer;
        const size_t target = size_t(state.range(0));
        // The note as the editor stores it.
        const auto stored = [&buffer] {
            wxStringOutputStream out(nullptr, wxConvUTF8);
            wxRichTextXMLHandler handler;
            handler.SaveFile(&buffer, out);
            return out.GetString();
        };
        int lines = 0;
        const auto add = [&](int count) {
            for (int i = 0; i < count; ++i, ++lines)
                buffer.AddParagraph(wxString::Format(wxS("line %05d"), lines));
        };
        add(100);
        const size_t hundred = stored().length();
        add(100);
        const size_t perLine = (stored().length() - hundred) / 100;
        const size_t markup = hundred - 100 * perLine;
        add(int((target - markup) / perLine) - lines);
        note.SetText(stored());
    }
    const std::string xml(note.GetText().utf8_str());
    state.counters["stored_chars"] = double(note.GetTextLength());
    const double seconds = SecondsShowingInTheKeptEditor(state, editor, note);
    qlmbench::ReportRatio(state, "x_xml_read", seconds,
                          qlmbench::SecondsPerCall([&] { ReadXmlIntoABuffer(xml); }, 3, 0.02));
}
BENCHMARK(BM_ShowANoteOfShortLines)
    ->Arg(int64_t(CItemNote::kMaxEditableLength) - (1 << 10))
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);

// The note loaded into an editor on the screen: its first view (range 1 =
// 0), what the user waits for, or the rest of its layout (range 1 = 1), as
// when the program next waits.
void BM_ShowRtfNoteInAnOpenEditor(benchmark::State& state)
{
    if (!qlmbench::Ready(state))
        return;
    const CItemNote note = SampleNote(state.range(0));
    const bool rest = state.range(1) != 0;
    CBenchEditor editor;
    editor.Show();
    Dispatch();
    for (auto _ : state) {
        if (rest)
            state.PauseTiming();
        editor.SetNote(note);
        editor.GetBody()->Update();
        if (rest)
            state.ResumeTiming();
        else
            state.PauseTiming();
        FinishRichTextLayout(*editor.GetBody());
        benchmark::DoNotOptimize(editor.GetBody()->GetBuffer().GetCachedSize());
        if (!rest)
            state.ResumeTiming();
    }
}
BENCHMARK(BM_ShowRtfNoteInAnOpenEditor)
    ->Args({10 << 10, 0})
    ->Args({10 << 10, 1})
    ->Args({1 << 20, 1})
    ->Unit(benchmark::kMillisecond);

// A note in an editor on the screen laid out whole at once (range 1 = 0),
// and first down to below the view and then the rest (range 1 = 1): what
// laying out in two parts costs in all; with range 2 = 1, a note whose
// sentences seldom repeat.
void BM_LayOutANote(benchmark::State& state)
{
    if (!qlmbench::Ready(state))
        return;
    CItemNote note;
    if (state.range(2) == 0)
        note = SampleNote(state.range(0));
    else
        note.SetText(wxString::FromUTF8(qlmbench::RtfSampleOfVariedText(size_t(state.range(0)))));
    CBenchEditor editor;
    editor.Show();
    Dispatch();
    editor.SetNote(note);
    wxRichTextCtrl& body = *editor.GetBody();
    for (auto _ : state) {
        body.GetBuffer().Invalidate(wxRICHTEXT_ALL);
        if (state.range(1) == 0) {
            LayOutRichText(body);
        } else {
            LayOutRichTextFirstView(body);
            FinishRichTextLayout(body);
        }
        benchmark::DoNotOptimize(body.GetBuffer().GetCachedSize());
    }
}
BENCHMARK(BM_LayOutANote)
    ->Args({10 << 10, 0, 0})
    ->Args({10 << 10, 1, 0})
    ->Args({10 << 10, 0, 1})
    ->Args({10 << 10, 1, 1})
    ->Unit(benchmark::kMillisecond);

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
        // Laid out whole, as when the program next waits.
        FinishRichTextLayout(*text);
        benchmark::DoNotOptimize(text->GetLastPosition());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(rtf.size()));
    frame->Destroy();
}
BENCHMARK(BM_LoadRtfIntoRichText)->Arg(10 << 10)->Arg(1 << 20)->Unit(benchmark::kMillisecond);

// The text of a note of short lines ("Line 12"), one paragraph each, as
// the editor stores it: what OK writes. Arg 0 writes it through the
// program's writer (SaveRichTextXml, what OK uses), 1 through the toolkit's
// own, for the ratio. 33,500 lines come to 2,077,000 characters stored,
// just under what a note may hold.
void BM_WriteNoteOfShortLines(benchmark::State& state)
{
    if (!qlmbench::Ready(state))
        return;
    CBenchEditor editor;
    CItemNote note;
    note.SetText(wxS(" "));
    editor.SetNote(note);
    wxString lines;
    for (int64_t i = 0; i < state.range(1); ++i)
        lines << wxS("Line ") << i << wxS("\n");
    editor.GetBody()->WriteText(lines);
    wxRichTextBuffer& buffer = editor.GetBody()->GetBuffer();
    size_t length = 0;
    for (auto _ : state) {
        wxStringOutputStream out(nullptr, wxConvUTF8);
        if (state.range(0) == 0) {
            SaveRichTextXml(buffer, out);
        } else {
            wxRichTextXMLHandler handler;
            handler.SaveFile(&buffer, out);
        }
        length = out.GetString().length();
    }
    state.counters["stored_chars"] = double(length);
}
BENCHMARK(BM_WriteNoteOfShortLines)
    ->Args({0, 33500})
    ->Args({1, 33500})
    ->ArgNames({"toolkit", "lines"})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
