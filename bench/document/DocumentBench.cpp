// The map document with a synthetic map of 10,000 top-level landmasses:
// saving and opening it in both forms, and recording an undo snapshot of it.
// The snapshot benchmark reports the time of one step and, as counters, the
// size of one snapshot and the memory a full ring of 50 steps holds.
#include "document/AtlavantDoc.h"
#include "items/landmass/LandmassItem.h"

#include "BenchFolder.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <numbers>


namespace {

constexpr int kItems = 10000;

wxString FileFor(int form)
{
    return wxString::FromUTF8((qlmbench::Folder() / (form == 0 ? "map.qlm" : "map.qlmx")).string());
}

// A map of kItems landmasses (the base one included), each a closed figure of
// twelve points with the same base path, every tenth one grouped and every
// hundredth one with a note.
std::unique_ptr<CAtlavantDoc> SyntheticMap()
{
    Gdiplus::EnsureStartup();
    auto doc = std::make_unique<CAtlavantDoc>(7);
    doc->OnNewDocument();
    doc->GetDocVars().GetMapSettings().Size = wxSize(20000, 20000);
    for (int i = 1; i < kItems; ++i) {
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
        if (i % 100 == 0) {
            CItemNote note;
            note.SetTitle(wxS("Harbour"));
            note.SetText(wxS("<richtext>A harbour town on the coast.</richtext>"));
            item->AddNote(note);
        }
        item->AttachCacheSlotPair(doc->NewCacheCell(), doc->NewCacheCell());
        doc->GetDocVars().GetItems().push_back(std::move(item));
    }
    doc->ResetUndo(CUpdateMgr::kDefaultDepth);
    doc->SetReady();
    return doc;
}

CAtlavantDoc& Map()
{
    static std::unique_ptr<CAtlavantDoc> doc = SyntheticMap();
    return *doc;
}

void BM_DocumentSave(benchmark::State& state)
{
    const int form = static_cast<int>(state.range(0));
    CAtlavantDoc& doc = Map();
    for (auto _ : state)
        if (!doc.SaveToPath(FileFor(form)))
            state.SkipWithError("the save failed");
    state.SetLabel(form == 0 ? "binary" : "XML");
    state.counters["file_bytes"] =
        static_cast<double>(std::filesystem::file_size(std::string(FileFor(form).utf8_str())));
    state.SetItemsProcessed(state.iterations() * kItems);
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

// One recorded step: the whole map captured into the next slot of the ring.
// After the first 49 iterations the ring is full and every step reuses the
// memory of the oldest.
void BM_DocumentUndoSnapshot(benchmark::State& state)
{
    CAtlavantDoc& doc = Map();
    doc.ResetUndo(CUpdateMgr::kDefaultDepth);
    for (int i = 0; i < static_cast<int>(CUpdateMgr::kDefaultDepth); ++i)  // fill the ring first
        doc.RecordUndoAction(UNDO_SUBJECT_LANDMASS, UNDO_ACTION_MOVE, {}, Gdiplus::PointF(0, 0), Gdiplus::SizeF(1, 1));
    for (auto _ : state)
        doc.RecordUndoAction(UNDO_SUBJECT_LANDMASS, UNDO_ACTION_MOVE, {}, Gdiplus::PointF(0, 0), Gdiplus::SizeF(1, 1));
    const CUpdateMgr& history = doc.GetUndoHistory();
    state.counters["snapshot_bytes"] = static_cast<double>(history.GetSnapshotSize(history.GetCurrent()));
    state.counters["ring_bytes"] = static_cast<double>(history.GetSnapshotMemory());
    state.SetItemsProcessed(state.iterations() * kItems);
}
BENCHMARK(BM_DocumentUndoSnapshot)->Unit(benchmark::kMillisecond);

// An undo and a redo: two snapshots read back into the map, every item
// object reused.
void BM_DocumentUndoRedo(benchmark::State& state)
{
    CAtlavantDoc& doc = Map();
    doc.ResetUndo(CUpdateMgr::kDefaultDepth);
    doc.RecordUndoAction(UNDO_SUBJECT_LANDMASS, UNDO_ACTION_MOVE, {}, Gdiplus::PointF(0, 0), Gdiplus::SizeF(1, 1));
    for (auto _ : state) {
        doc.Undo();
        doc.Redo();
    }
    state.SetItemsProcessed(state.iterations() * 2 * kItems);
}
BENCHMARK(BM_DocumentUndoRedo)->Unit(benchmark::kMillisecond);

}  // namespace
