// The map document with synthetic maps of top-level landmasses: saving and
// opening one of 10,000 in both forms (also with three notes on every item,
// and one note edit recorded as a step), and the undo history on maps of
// 1,000, 10,000 and 50,000: recording one step that moves one item (or 100),
// undoing it and redoing it. The recording benchmark reports, as counters,
// the size of one whole snapshot, the memory one step adds, the memory a ring
// of 50 such steps holds, and its time against a whole write and against the
// map of 1,000.
#include "document/AtlavantDoc.h"
#include "items/landmass/LandmassItem.h"

#include "BenchFolder.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <map>
#include <numbers>
#include <utility>


namespace {

constexpr int kItems = 10000;

wxString FileFor(int form)
{
    return wxString::FromUTF8((qlmbench::Folder() / (form == 0 ? "map.qlm" : "map.qlmx")).string());
}

// A map of count landmasses (the base one included), each a closed figure of
// twelve points with the same base path, every tenth one grouped and every
// hundredth one with a note (with notesEach, every one with that many).
std::unique_ptr<CAtlavantDoc> SyntheticMap(int count, int notesEach = 0)
{
    Gdiplus::EnsureStartup();
    auto doc = std::make_unique<CAtlavantDoc>(7);
    doc->OnNewDocument();
    // The largest map the view can show at its own size; items past its
    // edges are kept as they are.
    doc->GetDocVars().GetMapSettings().Size = wxSize(8000, 6000);
    for (int i = 1; i < count; ++i) {
        auto item = std::make_unique<CLandmassItem>();
        const float cx = static_cast<float>(i % 100) * 200 + 100, cy = static_cast<float>(i / 100) * 200 + 100;
        Gdiplus::PointF points[12];
        for (int k = 0; k < 12; ++k) {
            const double a = k * 2 * std::numbers::pi / 12;
            const double r = 60 + (k % 3) * 15;
            points[k] = Gdiplus::PointF(cx + static_cast<float>(r * std::cos(a)), cy + static_cast<float>(r * std::sin(a)));
        }
        item->GetPath()->AddPolygon(points, 12);
        item->GetBasePath()->AddPolygon(points, 12);
        if (i % 10 == 0)
            item->SetGroupId(i / 10);
        if (i % 100 == 0 && notesEach == 0) {
            CItemNote note;
            note.SetTitle(wxS("Harbour"));
            note.SetText(wxS("<richtext>A harbour town on the coast.</richtext>"));
            item->AddNote(note);
        }
        for (int n = 0; n < notesEach; ++n) {
            CItemNote note;
            note.SetTitle(wxString::Format(wxS("Note %d of %d"), n + 1, i));
            note.SetType(n % 4);
            note.SetText(wxS("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<richtext version=\"1.0.0.0\">\n"
                             "<paragraphlayout><paragraph><text>A harbour town on the coast, with a market "
                             "by the quay and an inn at the ford.</text></paragraph></paragraphlayout>\n"
                             "</richtext>"));
            item->AddNote(note);
        }
        item->AttachCacheSlotPair(doc->NewCacheCell(), doc->NewCacheCell());
        doc->GetDocVars().GetItems().push_back(std::move(item));
    }
    doc->ResetUndo(CUpdateMgr::kDefaultDepth);
    doc->SetReady();
    return doc;
}

// The synthetic map of count landmasses, made once.
CAtlavantDoc& Map(int count = kItems)
{
    static std::map<int, std::unique_ptr<CAtlavantDoc>> maps;
    std::unique_ptr<CAtlavantDoc>& doc = maps[count];
    if (!doc)
        doc = SyntheticMap(count);
    return *doc;
}

// The map of kItems landmasses with three notes each, made once.
CAtlavantDoc& NotesMap()
{
    static const std::unique_ptr<CAtlavantDoc> doc = SyntheticMap(kItems, 3);
    return *doc;
}

// Saves doc in the form of the benchmark's argument (0 binary, 1 XML).
void TimeSave(benchmark::State& state, CAtlavantDoc& doc)
{
    const int form = static_cast<int>(state.range(0));
    for (auto _ : state)
        if (!doc.SaveToPath(FileFor(form)))
            state.SkipWithError("the save failed");
    state.SetLabel(form == 0 ? "binary" : "XML");
    state.counters["file_bytes"] =
        static_cast<double>(std::filesystem::file_size(std::string(FileFor(form).utf8_str())));
    state.SetItemsProcessed(state.iterations() * kItems);
}

void BM_DocumentSave(benchmark::State& state)
{
    TimeSave(state, Map());
}
BENCHMARK(BM_DocumentSave)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_DocumentOpen(benchmark::State& state)
{
    const int form = static_cast<int>(state.range(0));
    if (!Map().SaveToPath(FileFor(form))) {
        state.SkipWithError("the save failed");
        return;
    }
    for (auto _ : state) {
        CAtlavantDoc doc(1);
        if (!doc.Open(FileFor(form)).ok)
            state.SkipWithError("the map did not open");
        benchmark::DoNotOptimize(doc.GetDocVars().GetItems().size());
    }
    state.SetLabel(form == 0 ? "binary" : "XML");
    state.SetItemsProcessed(state.iterations() * kItems);
}
BENCHMARK(BM_DocumentOpen)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Moves count landmasses from index on (never the base one) by dx and
// records the step, naming them (named false: naming none, so that the step
// writes every item); with grow, gives each outline a point more instead, so
// that their records grow and every record after them moves. False when the
// step was not recorded.
bool MoveAndRecord(CAtlavantDoc& doc, size_t index, float dx, size_t count = 1, bool named = true, bool grow = false)
{
    auto& items = doc.GetDocVars().GetItems();
    std::vector<int32_t> ids;
    for (size_t n = 0; n < count; ++n) {
        CLandmassItem& item = *items[1 + (index + n) % (items.size() - 1)];
        Gdiplus::Matrix shift(1, 0, 0, 1, dx, 0);
        if (grow)
            item.GetPath()->AddLine(Gdiplus::PointF(0, 0), Gdiplus::PointF(dx, 1));
        else
            item.GetPath()->Transform(&shift);
        item.GetBasePath()->Transform(&shift);
        if (named)
            ids.push_back(item.GetId());
    }
    return doc.RecordUndoAction(UNDO_SUBJECT_LANDMASS, UNDO_ACTION_MOVE, ids, Gdiplus::PointF(0, 0),
                                Gdiplus::SizeF(1, 1));
}

// Milliseconds since start.
double MillisecondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// One recorded step that moves one item (or 100): the changed records
// written, every other record taken from the state before, the bytes around
// the changed records cut into chunks and the new chunks kept. Before the
// timing a fresh history records one step (the memory it adds) and then 49
// more (the memory of the full ring of 50 states); the timed steps go on in
// the full ring. After the timing a few steps that name no item (and so
// write every record, as every step did before records were taken unwritten)
// give the ratio of the step to a whole write; the steps of 50,000 items
// give their growth over those of 1,000. With range(2) the items' records
// grow instead of keeping their size.
void BM_UndoRecordStep(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    const auto changed = static_cast<size_t>(state.range(1));
    const bool grow = state.range(2) != 0;
    CAtlavantDoc& doc = Map(count);
    if (!doc.ResetUndo(CUpdateMgr::kDefaultDepth)) {
        state.SkipWithError("the map could not be recorded");
        return;
    }
    const CUpdateMgr& history = doc.GetUndoHistory();
    const size_t start = history.GetSnapshotMemory();
    size_t next = 0;
    bool recorded = MoveAndRecord(doc, next++ * 7919, 1, changed, true, grow);
    const size_t oneStep = history.GetSnapshotMemory() - start;
    while (recorded && next < CUpdateMgr::kDefaultDepth)
        recorded = MoveAndRecord(doc, next++ * 7919, 1, changed, true, grow);
    const size_t ring = history.GetSnapshotMemory();
    double stepMs = 0;
    for (auto _ : state) {
        const auto began = std::chrono::steady_clock::now();
        recorded = MoveAndRecord(doc, next++ * 7919, 1, changed, true, grow) && recorded;
        stepMs += MillisecondsSince(began);
    }
    stepMs /= static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
    const size_t written = history.GetLastCaptureWrites();
    constexpr int kWholeSteps = 3;
    const auto began = std::chrono::steady_clock::now();
    for (int n = 0; n < kWholeSteps; ++n)
        recorded = MoveAndRecord(doc, next++ * 7919, 1, changed, false, grow) && recorded;
    const double wholeMs = MillisecondsSince(began) / kWholeSteps;
    if (!recorded)
        state.SkipWithError("a step was not recorded");
    static std::map<std::pair<size_t, bool>, double> stepMsOf1000;
    if (count == 1000)
        stepMsOf1000[{changed, grow}] = stepMs;
    else if (count == 50000 && stepMsOf1000.count({changed, grow}))
        state.counters["growth_from_1000"] = stepMs / stepMsOf1000[{changed, grow}];
    state.counters["records_written"] = static_cast<double>(written);
    state.counters["whole_write_ms"] = wholeMs;
    state.counters["ratio_to_whole"] = stepMs / wholeMs;
    state.counters["snapshot_bytes"] = static_cast<double>(history.GetSnapshotSize(history.GetCurrent()));
    state.counters["step_bytes"] = static_cast<double>(oneStep);
    state.counters["ring50_bytes"] = static_cast<double>(ring);
    state.counters["chunks"] = static_cast<double>(history.GetChunkCount());
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_UndoRecordStep)
    ->ArgNames({"items", "changed", "grown"})
    ->ArgsProduct({{1000, 10000, 50000}, {1, 100}, {0, 1}})
    ->Unit(benchmark::kMillisecond);

// The whole snapshot of the same maps written and cut, as the first state of
// a history is: what a recorded step would cost if it wrote everything.
void BM_UndoWholeSnapshot(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    CAtlavantDoc& doc = Map(count);
    CUpdateMgr history;
    for (auto _ : state)
        if (!history.Reset(doc.GetDocVars(), 1))
            state.SkipWithError("the map could not be recorded");
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_UndoWholeSnapshot)->Arg(1000)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond);

// One undo (undo true) or redo of a step that moved one item: the target
// snapshot checked and the moved item's record read back into the map, every
// item object reused.
// The step the other way is not timed.
void StepBench(benchmark::State& state, bool undo)
{
    const int count = static_cast<int>(state.range(0));
    CAtlavantDoc& doc = Map(count);
    if (!doc.ResetUndo(CUpdateMgr::kDefaultDepth) || !MoveAndRecord(doc, 4242, 1)) {
        state.SkipWithError("the map could not be recorded");
        return;
    }
    if (!undo && !doc.Undo())
        state.SkipWithError("the undo failed");
    for (auto _ : state) {
        if (!(undo ? doc.Undo() : doc.Redo()))
            state.SkipWithError("the step failed");
        state.PauseTiming();
        if (!(undo ? doc.Redo() : doc.Undo()))
            state.SkipWithError("the step back failed");
        state.ResumeTiming();
    }
    // The step reads back only the records that differ from the map's state.
    state.counters["records_read"] = static_cast<double>(doc.GetUndoHistory().GetLastStepReadCount());
    state.SetItemsProcessed(state.iterations() * count);
}

void BM_UndoStep(benchmark::State& state)
{
    StepBench(state, true);
}
BENCHMARK(BM_UndoStep)->Arg(1000)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond);

void BM_RedoStep(benchmark::State& state)
{
    StepBench(state, false);
}
BENCHMARK(BM_RedoStep)->Arg(1000)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond);

// The map of 10,000 landmasses with three notes each saved and opened in
// both forms, and one edit of one note recorded as a step: the step writes
// the record of that item only.
void BM_NotesMapSave(benchmark::State& state)
{
    TimeSave(state, NotesMap());
}
BENCHMARK(BM_NotesMapSave)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_NotesMapOpen(benchmark::State& state)
{
    const int form = static_cast<int>(state.range(0));
    if (!NotesMap().SaveToPath(FileFor(form))) {
        state.SkipWithError("the save failed");
        return;
    }
    size_t notes = 0;
    for (auto _ : state) {
        CAtlavantDoc doc(1);
        if (!doc.Open(FileFor(form)).ok)
            state.SkipWithError("the map did not open");
        notes = doc.GetDocVars().GetItems().back()->GetNotes().size();
    }
    if (notes != 3)
        state.SkipWithError("the notes did not come back");
    state.SetLabel(form == 0 ? "binary" : "XML");
    state.SetItemsProcessed(state.iterations() * kItems);
}
BENCHMARK(BM_NotesMapOpen)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_NoteEditStep(benchmark::State& state)
{
    CAtlavantDoc& doc = NotesMap();
    if (!doc.ResetUndo(CUpdateMgr::kDefaultDepth)) {
        state.SkipWithError("the map could not be recorded");
        return;
    }
    auto& items = doc.GetDocVars().GetItems();
    size_t next = 0;
    bool recorded = true;
    for (auto _ : state) {
        CLandmassItem& item = *items[1 + (next * 7919) % (items.size() - 1)];
        CItemNote note = item.GetNotes()[1];
        note.SetTitle(wxString::Format(wxS("Edited %zu"), next++));
        item.SetNote(note, 1);
        recorded = doc.RecordUndoAction(UNDO_SUBJECT_LANDMASS, UNDO_ACTION_NOTES_CHANGE, {item.GetId()},
                                        Gdiplus::PointF(0, 0), Gdiplus::SizeF(0, 0)) &&
                   recorded;
    }
    if (!recorded)
        state.SkipWithError("a step was not recorded");
    state.counters["records_written"] = static_cast<double>(doc.GetUndoHistory().GetLastCaptureWrites());
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_NoteEditStep)->Unit(benchmark::kMillisecond);

}  // namespace
