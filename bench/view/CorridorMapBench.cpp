// A dungeon map of 10,000 corridors (bends 20 wide on a grid
// over an 8000 x 6000 map, each with its two cache cells), shown at 1920 x
// 1080: reading the map root with its corridors from the binary form,
// painting the window whole at 100 %, one frame of a drag of one corridor
// (moved, its picture and the root's composite rebuilt over where it was
// and is, the window painted), and the undo with the redo of one moved
// corridor; the
// counters say what its step stored ("step_bytes", "child_writes") and
// read ("records_read", "child_reads"); and the moved corridor's own part
// of such a step (its record written and read in place, its pictures made).
// Needs a display (run under xvfb-run).
#include "view/QLMView.h"

#include "../GuiBench.h"
#include "ViewBenchFixture.h"

#include "document/TestDocument.h"
#include "document/UpdateMgr.h"
#include "items/corridor/CorridorItem.h"
#include "items/landmass/LandmassItem.h"
#include "support/OverlandMap.h"

#include <benchmark/benchmark.h>

#include <sstream>
#include <vector>

using Gdiplus::PointF;

namespace {

constexpr int kCorridors = 10000;

struct CorridorMap : qlmbench::CViewBenchFixture {
    CorridorMap() : CViewBenchFixture(wxSize(8000, 6000), wxSize(1920, 1080))
    {
        if (!view)
            return;
        root = doc->GetDocVars().GetItems()[0].get();
        for (int i = 0; i < kCorridors; ++i) {
            const float x = float(40 + (i % 125) * 63), y = float(40 + (i / 125) * 74);
            const std::vector<PointF> bend = {PointF(x, y), PointF(x + 20, y), PointF(x + 20, y + 25)};
            CItem* corridor = qlmtest::AddOverlandChild(*root, ItemType::Corridor, bend, false);
            CCorridorItem* own = ItemCast<CCorridorItem>(corridor);
            static_cast<CCorridorProperties*>(own->GetProperties())->SetSize(20);
            own->SetBranchSizes({20});
            const int32_t id = corridor->GetId();
            corridor->AttachCacheSlotPair(doc->NewCacheCell(), doc->NewCacheCell());
            corridor->SetId(id);
            corridor->RebuildSelectionBox();
            if (i == kCorridors / 2 + 62)
                moved = corridor;
        }
        if (!doc->ResetUndo(20)) {
            view = nullptr;
            return;
        }
        PaintWhole();
    }

    CLandmassItem* root = nullptr;
    CItem* moved = nullptr;
};

// The map is there to measure (a display, the map built, its corridor to
// move chosen); otherwise the benchmark is skipped.
bool Prepared(benchmark::State& state, const CorridorMap& map)
{
    if (!map.view || !map.moved) {
        state.SkipWithError("no map");
        return false;
    }
    return true;
}

// The root with its 10,000 corridors written once, then read per iteration
// into a new root, as opening the file reads them.
void BM_ReadCorridorMap(benchmark::State& state)
{
    if (!qlmbench::Ready(state))
        return;
    CorridorMap map;
    if (!Prepared(state, map))
        return;
    std::stringbuf buffer;
    {
        CMapArchive ar(buffer, true);
        map.root->Serialize(ar, 0, CMapArchive::kFormatMinor, false);
        if (!ar.IsOk()) {
            state.SkipWithError("not written");
            return;
        }
    }
    const std::string bytes = buffer.str();
    for (auto _ : state) {
        std::stringbuf in(bytes);
        CMapArchive ar(in, false);
        CLandmassItem read;
        read.Serialize(ar, 0, CMapArchive::kFormatMinor, false);
        if (!ar.IsOk())
            state.SkipWithError("not read");
    }
    state.SetItemsProcessed(state.iterations() * kCorridors);
    state.SetBytesProcessed(state.iterations() * int64_t(bytes.size()));
}
BENCHMARK(BM_ReadCorridorMap)->Unit(benchmark::kMillisecond);

// The window painted whole at 100 %.
void BM_PaintCorridorMap(benchmark::State& state)
{
    if (!qlmbench::Ready(state))
        return;
    CorridorMap map;
    if (!Prepared(state, map))
        return;
    for (auto _ : state)
        map.PaintWhole();
}
BENCHMARK(BM_PaintCorridorMap)->Unit(benchmark::kMillisecond);

// One frame of a drag of one corridor shown in the window.
void BM_DragOneCorridorFrame(benchmark::State& state)
{
    if (!qlmbench::Ready(state))
        return;
    CorridorMap map;
    if (!Prepared(state, map))
        return;
    int n = 0;
    for (auto _ : state) {
        const Gdiplus::RectF was = map.moved->GetBounds(false);
        Gdiplus::Matrix step;
        step.Translate((n++ % 2) ? -3.0f : 3.0f, 2.0f);
        map.moved->ApplyTransform(step, false, true, false);
        map.moved->RebuildComposite(false, wxString(), false, Gdiplus::RectF(0, 0, 0, 0));
        map.root->RebuildCompositeOver({was, map.moved->GetBounds(false)}, false);
        map.view->TriggerScreenUpdate(DRAW_FULL, nullptr, PointF(-1, -1));
        map.view->PaintToBuffer();
    }
}
BENCHMARK(BM_DragOneCorridorFrame)->Unit(benchmark::kMillisecond);

// Undo and redo of one moved corridor, with their repaints.
void BM_UndoRedoCorridorMove(benchmark::State& state)
{
    if (!qlmbench::Ready(state))
        return;
    CorridorMap map;
    if (!Prepared(state, map))
        return;
    const double before = double(map.doc->GetUndoHistory().GetSnapshotMemory());
    const Gdiplus::RectF was = map.moved->GetBounds(false);
    Gdiplus::Matrix shift;
    shift.Translate(25, 10);
    map.moved->ApplyTransform(shift, false, true, false);
    map.root->RebuildCompositeOver({was, map.moved->GetBounds(false)}, false);
    if (!map.doc->RecordItemUndoAction(int(ItemType::Corridor), UNDO_ACTION_MOVE, {map.moved->GetId()},
                                       PointF(was.X, was.Y), Gdiplus::SizeF(was.Width + 25, was.Height + 10))) {
        state.SkipWithError("no step");
        return;
    }
    state.counters["step_bytes"] = double(map.doc->GetUndoHistory().GetSnapshotMemory()) - before;
    state.counters["child_writes"] = double(map.doc->GetUndoHistory().GetLastCaptureChildWrites());
    for (auto _ : state) {
        if (!map.view->StepHistory(true) || !map.view->StepHistory(false))
            state.SkipWithError("the step failed");
        map.view->PaintToBuffer();
    }
    state.counters["records_read"] = double(map.doc->GetUndoHistory().GetLastStepReadCount());
    state.counters["child_reads"] = double(map.doc->GetUndoHistory().GetLastStepChildReadCount());
}
BENCHMARK(BM_UndoRedoCorridorMove)->Unit(benchmark::kMillisecond);

// The moved corridor's own part of that step, apart from the history's:
// its snapshot record written (all the step stores of it) and read back in
// place, then its picture and composite made again. "snapshot_bytes" is
// the size of the record.
void BM_CorridorOwnUndoPart(benchmark::State& state)
{
    if (!qlmbench::Ready(state))
        return;
    CorridorMap map;
    if (!Prepared(state, map))
        return;
    size_t bytes = 0;
    for (auto _ : state) {
        std::stringbuf buffer;
        {
            CMapArchive out(buffer, true);
            map.moved->Serialize(out, 0, CMapArchive::kFormatMinor, true);
        }
        bytes = buffer.str().size();
        std::stringbuf in(buffer.str());
        CMapArchive ar(in, false);
        int32_t id = 0;
        if (!ar.PeekItemId(id))
            state.SkipWithError("no record");
        map.moved->Serialize(ar, 0, CMapArchive::kFormatMinor, true);
        if (!ar.IsOk())
            state.SkipWithError("not read");
        map.moved->RebuildComposite(false, wxString(), false, Gdiplus::RectF(0, 0, 0, 0));
    }
    state.counters["snapshot_bytes"] = double(bytes);
}
BENCHMARK(BM_CorridorOwnUndoPart)->Unit(benchmark::kMillisecond);

// The same bends as children of a map of the fixture of the other maps of
// children, for the measures of an opened map.
struct CorridorBends : qlmbench::CChildMapFixture {
    explicit CorridorBends(int count)
        : CChildMapFixture(
              ItemType::Corridor, count,
              [](float x, float y) { return std::vector<PointF>{PointF(x, y), PointF(x + 20, y), PointF(x + 20, y + 25)}; },
              false,
              [](CItem& corridor) {
                  static_cast<CCorridorProperties*>(corridor.GetProperties())->SetSize(20);
                  corridor.SetBranchSizes({20});
              })
    {
    }
};

QLM_OPENED_CHILD_MAP_BENCHMARKS(Corridor, CorridorBends, "corridors", 10000, 1.0);

}  // namespace
