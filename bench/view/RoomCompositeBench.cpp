// The composite of a closed area full of children: a 2000 x 2000 room on
// the map's ground holding 3,000 symbols and 1, 10 or 50 lights (each lit
// within what the symbols leave it, every symbol blocking light), shown at
// 100 % in a 1920 x 1080 window. "BM_RoomCompositeRebuild" repaints the
// composite whole or a 100 x 100 part of it ("ms_per_rebuild");
// "BM_RoomFeatureDrag" drags one symbol inside the room a step at a time as
// the Select Tool does, with the repaint of the window (the target is one
// 16 ms frame, "ms_per_step"; no shadows are cast while dragging), and then
// records the move as one undo step: what it adds to the history
// ("step_bytes") and how many child records it wrote ("child_writes", the
// room's one record). Needs a display (run under xvfb-run).
#include "view/QLMView.h"

#include "../BenchReference.h"
#include "../GuiBench.h"
#include "ViewBenchFixture.h"

#include "document/TestDocument.h"
#include "items/closedarea/RoomItem.h"
#include "items/feature/FeatureItem.h"
#include "items/landmass/LandmassItem.h"
#include "items/light/LightSourceItem.h"
#include "support/OverlandMap.h"

#include <benchmark/benchmark.h>

#include <vector>

using Gdiplus::PointF;
using Gdiplus::RectF;

namespace {

constexpr float kSide = 2000;

std::vector<PointF> Square(float x, float y)
{
    return {PointF(x, y), PointF(x + kSide, y), PointF(x + kSide, y + kSide), PointF(x, y + kSide)};
}

// The room at (100, 100) with its symbols in a grid and its lights spread
// along the diagonal; the room's two cache cells are attached last, so that
// its composite is first built by the map's first paint.
struct FullRoom : qlmbench::CChildMapFixture {
    explicit FullRoom(int lights)
        : CChildMapFixture({{ItemType::ClosedArea, Square, true, nullptr}}, 1, wxSize(2400, 2400),
                           [lights](CChildMapFixture& map) { Fill(map, lights); })
    {
        room = static_cast<CRoomItem*>(first);
    }
    static void Fill(CChildMapFixture& map, int lights)
    {
        auto& room = *static_cast<CRoomItem*>(map.first);
        const wxString sets[] = {wxS("Crag.svg"), wxS("Long Range.svg")};
        for (int i = 0; i < 3000; ++i) {
            const PointF at(float(160 + (i % 60) * 31), float(160 + (i / 60) * 37));
            CItem* symbol = qlmtest::AddOverlandSymbol(room, at, 14, wxS("Mountains"), sets[i % 2]);
            if (!symbol)
                continue;
            symbol->GetProperties()->SetLightBlocking(true);
            map.AttachCacheCell(*symbol);
        }
        for (int i = 0; i < lights; ++i) {
            auto* light = new CLightSourceItem();
            const float t = (float(i) + 0.5f) / float(lights);
            light->SetPosition(PointF(200 + t * (kSide - 200), 200 + t * (kSide - 200)));
            light->SetId(CItem::NextId());
            room.GetChildrenOfType(int(ItemType::LightSource))->push_back(light);
        }
        const int32_t id = room.GetId();
        room.AttachCacheSlotPair(map.doc->NewCacheCell(), map.doc->NewCacheCell());
        room.SetId(id);
    }
    CRoomItem* room = nullptr;
};

void BM_RoomCompositeRebuild(benchmark::State& state)
{
    if (!qlmbench::Ready(state))
        return;
    FullRoom map(int(state.range(0)));
    if (!map.view || !map.room) {
        state.SkipWithError("no map");
        return;
    }
    const bool partial = state.range(1) != 0;
    const RectF area = partial ? RectF(1000, 1000, 100, 100) : RectF(0, 0, 0, 0);
    // Once before the timing: every child's own picture is made by then.
    map.room->RebuildComposite(false, wxString(), false, RectF(0, 0, 0, 0));
    const qlmbench::LoopTimer timer(qlmbench::Timing::Wall);
    for (auto _ : state)
        map.room->RebuildComposite(false, wxString(), false, area);
    state.counters["ms_per_rebuild"] = timer.SecondsPerIteration(state) * 1000;
    state.SetLabel(partial ? "100 x 100" : "whole");
}
BENCHMARK(BM_RoomCompositeRebuild)
    ->ArgsProduct({{1, 10, 50}, {0, 1}})
    ->ArgNames({"lights", "partial"})
    ->Unit(benchmark::kMillisecond);

void BM_RoomFeatureDrag(benchmark::State& state)
{
    if (!qlmbench::Ready(state))
        return;
    FullRoom map(int(state.range(0)));
    const std::vector<CItem*>* features = map.room ? map.room->GetChildrenOfType(int(ItemType::Feature)) : nullptr;
    if (!map.view || !features || features->empty()) {
        state.SkipWithError("no map");
        return;
    }
    CItem* symbol = (*features)[features->size() / 2];
    CViewContext context = map.view->GetViewContext();
    map.room->SelectChild(symbol, PointF(0, 0), CViewContext(context), false);
    map.root->AppendSelectedChild(map.room);
    const RectF was = symbol->GetBounds(false);
    const double before = double(map.doc->GetUndoHistory().GetSnapshotMemory());
    context.Moving = true;
    map.root->SetSelectionViewState(context);
    PointF at(was.X + was.Width / 2, was.Y + was.Height / 2);
    // The first step sets the drag up; the steps after it are timed.
    map.view->AddChangedArea(map.root->DragSelected(at, at, false, true, false, true, nullptr), false);
    map.view->PaintToBuffer();
    int n = 0;
    const qlmbench::LoopTimer timer(qlmbench::Timing::Wall);
    for (auto _ : state) {
        const float step = (n++ % 2) ? -3.0f : 3.0f;
        const PointF to(at.X + step, at.Y + step);
        map.view->AddChangedArea(map.root->DragSelected(at, to, false, true, false, true, nullptr), false);
        map.view->PaintToBuffer();
        at = to;
    }
    state.counters["ms_per_step"] = timer.SecondsPerIteration(state) * 1000;
    context.Moving = false;
    map.root->SetSelectionViewState(context);
    if (!map.doc->RecordItemUndoAction(int(ItemType::Feature), UNDO_ACTION_MOVE, {symbol->GetId()},
                                       PointF(was.X, was.Y), Gdiplus::SizeF(was.Width + 3, was.Height + 3))) {
        state.SkipWithError("no step");
        return;
    }
    state.counters["step_bytes"] = double(map.doc->GetUndoHistory().GetSnapshotMemory()) - before;
    state.counters["child_writes"] = double(map.doc->GetUndoHistory().GetLastCaptureChildWrites());
}
BENCHMARK(BM_RoomFeatureDrag)->Arg(10)->ArgName("lights")->Unit(benchmark::kMillisecond);

}  // namespace
