// A dungeon map of 10,000 closed areas (rooms of 40 x 30 on a grid over an
// 8000 x 6000 map, each with its two cache cells), shown at 1920 x 1080:
// reading the map root with its rooms from the binary form, painting the
// window whole at 100 %, one frame of a drag of one room (the room moved,
// its picture and the root's composite rebuilt over where it was and is,
// the window painted), and the undo with the redo of one moved room; the
// counters say what its step stored ("step_bytes", "child_writes") and
// read ("records_read", "child_reads"). Needs a display (run under
// xvfb-run).
#include "view/QLMView.h"

#include "../GuiBench.h"
#include "ViewBenchFixture.h"

#include "document/TestDocument.h"
#include "document/UpdateMgr.h"
#include "items/closedarea/RoomItem.h"
#include "items/landmass/LandmassItem.h"
#include "support/OverlandMap.h"

#include <benchmark/benchmark.h>

#include <sstream>
#include <vector>

using Gdiplus::PointF;

namespace {

constexpr int kRooms = 10000;

struct RoomMap : qlmbench::CViewBenchFixture {
    RoomMap() : CViewBenchFixture(wxSize(8000, 6000), wxSize(1920, 1080))
    {
        if (!view)
            return;
        root = doc->GetDocVars().GetItems()[0].get();
        for (int i = 0; i < kRooms; ++i) {
            const float x = float(20 + (i % 125) * 63), y = float(20 + (i / 125) * 74);
            const std::vector<PointF> corners = {PointF(x, y), PointF(x + 40, y), PointF(x + 40, y + 30),
                                                 PointF(x, y + 30)};
            CItem* room = qlmtest::AddOverlandChild(*root, ItemType::ClosedArea, corners, true);
            const int32_t id = room->GetId();
            room->AttachCacheSlotPair(doc->NewCacheCell(), doc->NewCacheCell());
            room->SetId(id);
            if (i == kRooms / 2 + 62)
                moved = room;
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

// The root with its 10,000 rooms written once, then read per iteration
// into a new root, as opening the file reads them.
void BM_ReadRoomMap(benchmark::State& state)
{
    if (!qlmbench::Ready(state))
        return;
    RoomMap map;
    if (!map.view) {
        state.SkipWithError("no map");
        return;
    }
    std::stringbuf buffer;
    {
        CMapArchive ar(buffer, true);
        map.root->Serialize(ar, 0, 26, false);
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
        read.Serialize(ar, 0, 26, false);
        if (!ar.IsOk())
            state.SkipWithError("not read");
    }
    state.SetItemsProcessed(state.iterations() * kRooms);
    state.SetBytesProcessed(state.iterations() * int64_t(bytes.size()));
}
BENCHMARK(BM_ReadRoomMap)->Unit(benchmark::kMillisecond);

// The window painted whole at 100 %.
void BM_PaintRoomMap(benchmark::State& state)
{
    if (!qlmbench::Ready(state))
        return;
    RoomMap map;
    if (!map.view) {
        state.SkipWithError("no map");
        return;
    }
    for (auto _ : state)
        map.PaintWhole();
}
BENCHMARK(BM_PaintRoomMap)->Unit(benchmark::kMillisecond);

// One frame of a drag of one room shown in the window.
void BM_DragOneRoomFrame(benchmark::State& state)
{
    if (!qlmbench::Ready(state))
        return;
    RoomMap map;
    if (!map.view || !map.moved) {
        state.SkipWithError("no map");
        return;
    }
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
BENCHMARK(BM_DragOneRoomFrame)->Unit(benchmark::kMillisecond);

// Undo and redo of one moved room, with their repaints.
void BM_UndoRedoRoomMove(benchmark::State& state)
{
    if (!qlmbench::Ready(state))
        return;
    RoomMap map;
    if (!map.view || !map.moved) {
        state.SkipWithError("no map");
        return;
    }
    const double before = double(map.doc->GetUndoHistory().GetSnapshotMemory());
    const Gdiplus::RectF was = map.moved->GetBounds(false);
    Gdiplus::Matrix shift;
    shift.Translate(25, 10);
    map.moved->ApplyTransform(shift, false, true, false);
    map.root->RebuildCompositeOver({was, map.moved->GetBounds(false)}, false);
    if (!map.doc->RecordItemUndoAction(int(ItemType::ClosedArea), UNDO_ACTION_MOVE, {map.moved->GetId()},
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
BENCHMARK(BM_UndoRedoRoomMove)->Unit(benchmark::kMillisecond);

}  // namespace
