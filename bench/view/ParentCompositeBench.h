// What the benchmarks of a parent's composite share (closed areas,
// corridors): filling the parent with symbols that block light and with
// lights, timing rebuilds of its composite whole or in part, and dragging
// one of its symbols as the Select Tool does, recorded as one undo step.
// Needs a display (run under xvfb-run).
#pragma once

#include "view/QLMView.h"

#include "../BenchReference.h"
#include "../GuiBench.h"
#include "ViewBenchFixture.h"

#include "document/TestDocument.h"
#include "items/light/LightSourceItem.h"
#include "support/OverlandMap.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace qlmbench {

// 3,000 symbols of the overland art in a 60 x 50 grid from (160, 160), 31
// by 37 apart, each blocking light with a picture cell of its own; lights
// spread along the diagonal from (200, 200) over side; then the parent's two
// cache cells (keeping its id), so that its composite is first built by the
// map's first paint.
inline void FillWithSymbolsAndLights(CChildMapFixture& map, CParentItem& parent, int lights, float side)
{
    const wxString sets[] = {wxS("Crag.svg"), wxS("Long Range.svg")};
    for (int i = 0; i < 3000; ++i) {
        const Gdiplus::PointF at(float(160 + (i % 60) * 31), float(160 + (i / 60) * 37));
        CItem* symbol = qlmtest::AddOverlandSymbol(parent, at, 14, wxS("Mountains"), sets[i % 2]);
        if (!symbol)
            continue;
        symbol->GetProperties()->SetLightBlocking(true);
        map.AttachCacheCell(*symbol);
    }
    for (int i = 0; i < lights; ++i) {
        auto* light = new CLightSourceItem();
        const float t = (float(i) + 0.5f) / float(lights);
        light->SetPosition(Gdiplus::PointF(200 + t * (side - 200), 200 + t * (side - 200)));
        light->SetId(CItem::NextId());
        parent.GetChildrenOfType(int(ItemType::LightSource))->push_back(light);
    }
    const int32_t id = parent.GetId();
    parent.AttachCacheSlotPair(map.doc->NewCacheCell(), map.doc->NewCacheCell());
    parent.SetId(id);
}

// The parent's composite rebuilt whole, or over the 100 x 100 rectangle at
// (1000, 1000) when partial, once an iteration after a first untimed
// rebuild ("ms_per_rebuild").
inline void TimeCompositeRebuilds(benchmark::State& state, CParentItem& parent, bool partial)
{
    const Gdiplus::RectF area = partial ? Gdiplus::RectF(1000, 1000, 100, 100) : Gdiplus::RectF(0, 0, 0, 0);
    // Once before the timing: every child's own picture is made by then.
    parent.RebuildComposite(false, wxString(), false, Gdiplus::RectF(0, 0, 0, 0));
    const LoopTimer timer(Timing::Wall);
    for (auto _ : state)
        parent.RebuildComposite(false, wxString(), false, area);
    state.counters["ms_per_rebuild"] = timer.SecondsPerIteration(state) * 1000;
    state.SetLabel(partial ? "100 x 100" : "whole");
}

// The middle symbol of the parent dragged a step at a time as the Select
// Tool does, with the repaint of the window (the target is one 16 ms frame,
// "ms_per_step"; no shadows are cast while dragging), then the move
// recorded as one undo step: what it adds to the history ("step_bytes") and
// how many child records it wrote ("child_writes").
inline void TimeSymbolDrag(benchmark::State& state, CChildMapFixture& map, CParentItem* parent)
{
    const std::vector<CItem*>* features = parent ? parent->GetChildrenOfType(int(ItemType::Feature)) : nullptr;
    if (!map.view || !features || features->empty()) {
        state.SkipWithError("no map");
        return;
    }
    CItem* symbol = (*features)[features->size() / 2];
    CViewContext context = map.view->GetViewContext();
    parent->SelectChild(symbol, Gdiplus::PointF(0, 0), CViewContext(context), false);
    map.root->AppendSelectedChild(parent);
    const Gdiplus::RectF was = symbol->GetBounds(false);
    const double before = double(map.doc->GetUndoHistory().GetSnapshotMemory());
    context.Moving = true;
    map.root->SetSelectionViewState(context);
    Gdiplus::PointF at(was.X + was.Width / 2, was.Y + was.Height / 2);
    // The first step sets the drag up; the steps after it are timed.
    map.view->AddChangedArea(map.root->DragSelected(at, at, false, true, false, true, nullptr), false);
    map.view->PaintToBuffer();
    int n = 0;
    const LoopTimer timer(Timing::Wall);
    for (auto _ : state) {
        const float step = (n++ % 2) ? -3.0f : 3.0f;
        const Gdiplus::PointF to(at.X + step, at.Y + step);
        map.view->AddChangedArea(map.root->DragSelected(at, to, false, true, false, true, nullptr), false);
        map.view->PaintToBuffer();
        at = to;
    }
    state.counters["ms_per_step"] = timer.SecondsPerIteration(state) * 1000;
    context.Moving = false;
    map.root->SetSelectionViewState(context);
    if (!map.doc->RecordItemUndoAction(int(ItemType::Feature), UNDO_ACTION_MOVE, {symbol->GetId()},
                                       Gdiplus::PointF(was.X, was.Y),
                                       Gdiplus::SizeF(was.Width + 3, was.Height + 3))) {
        state.SkipWithError("no step");
        return;
    }
    state.counters["step_bytes"] = double(map.doc->GetUndoHistory().GetSnapshotMemory()) - before;
    state.counters["child_writes"] = double(map.doc->GetUndoHistory().GetLastCaptureChildWrites());
}

}  // namespace qlmbench
