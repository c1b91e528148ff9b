// Doors in walls: 10,000 open doors in 100 walls drawn from the walls'
// pictures onto a 1920 x 1080 view at 100 % ("ms_per_frame", the target a
// 16 ms frame) and one door dragged a step along its wall with both
// pictures redrawn ("ms_per_drag_step", within the same frame); a point of
// a wall holding 300 doors dragged a step ("ms_per_point_drag"); the opening
// tool's preview fitted afresh on a 10,000-point wall per pointer move
// ("ms_per_move", under 16 ms); and what one undo step of a door drag keeps,
// its wall's record ("snapshot_kib").
#include "../BenchReference.h"
#include "items/opening/DoorWinItem.h"
#include "items/wall/WallItem.h"
#include "records/MapArchive.h"
#include "records/ToolId.h"
#include "records/ToolSettings.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <sstream>
#include <vector>

using Gdiplus::PointF;
using Gdiplus::RectF;

namespace {

// With kDoorsPerWall this gives the 10,000 doors. The layout in BM_DrawAndDragDoors depends on
// both counts: 100 walls 10.7 units apart end at y = 1065.3 on a 1080 high view, and 100 doors at
// 19 units take 1900 of a wall's 1910, so raising either count needs a smaller spacing.
constexpr int kWalls = 100;
constexpr int kDoorsPerWall = 100;

CDoorWinProperties OpenDoor()
{
    CDoorWinProperties record;
    record.SetSize(12);
    record.SetDoorOpen(true);
    return record;
}

// A wall along the points, width 6, with its two cells and doors every
// spacing units from its start, each with a cell of its own.
struct DoorWall {
    CWallItem wall;
    // The wall is given the addresses of these two pointers, so a DoorWall has to stay where it
    // was built.
    Gdiplus::Bitmap* cache = nullptr;
    Gdiplus::Bitmap* composite = nullptr;
    // Each cell is a separate heap object, so the address handed over in cacheSlot stays valid
    // when the vector grows.
    std::vector<std::unique_ptr<Gdiplus::Bitmap*>> cells;

    // The doors are laid out by X alone at the first point's Y, so the stretch of wall that
    // carries them must be horizontal.
    DoorWall(const std::vector<PointF>& points, int doors, float spacing)
    {
        for (Gdiplus::GraphicsPath* path : {wall.GetPath(), wall.GetBasePath()})
            path->AddLines(points.data(), int(points.size()));
        wall.SetPosition(points.front());
        wall.SetBranchSizes({6});
        wall.RebuildSelectionBox();
        wall.SetCacheSlots(&cache, &composite);
        const CDoorWinProperties record = OpenDoor();
        for (int k = 0; k < doors; ++k) {
            CDoorWinItem tool;
            tool.ApplyProperties(&record);
            tool.SetHost(&wall);
            // The half step centres a door in its slot: from x = 5 with spacing 19 the centres are
            // 14.5, 33.5 and so on up to 1895.5.
            tool.MoveCenterTo(PointF(points.front().X + spacing * (float(k) + 0.5f), points.front().Y), false);
            cells.push_back(std::make_unique<Gdiplus::Bitmap*>(nullptr));
            CCreationContext context;
            context.cacheSlot = cells.back().get();
            tool.CompleteCreation(context);
            RectF dirty;
            wall.AddDoorWinChild(tool, CViewContext(), &dirty);
        }
        // Both pictures are drawn once after the last door is in, the cache first and then the
        // composite, the same order a drag step uses.
        wall.UpdateRenderCache(false, RectF(0, 0, 0, 0));
        wall.RebuildComposite(false, wxString());
    }
    ~DoorWall()
    {
        // The struct owns the bitmaps left in its slots; deleting a cell that is still null does
        // nothing.
        for (auto& cell : cells)
            delete *cell;
        delete composite;
        delete cache;
    }
};

void BM_DrawAndDragDoors(benchmark::State& state)
{
    Gdiplus::EnsureStartup();
    // Held by pointer because growing the vector would otherwise move the walls away from the slot
    // addresses they were given.
    std::vector<std::unique_ptr<DoorWall>> walls;
    for (int i = 0; i < kWalls; ++i) {
        const float y = 6.0f + 10.7f * float(i);
        walls.push_back(std::make_unique<DoorWall>(std::vector<PointF>{PointF(5, y), PointF(1915, y)}, kDoorsPerWall,
                                                   19.0f));
    }
    Gdiplus::Bitmap view(1920, 1080, Gdiplus::PixelFormat32bppPARGB);
    Gdiplus::Graphics graphics(&view);
    const bool drag = state.range(0) == 1;
    DoorWall& held = *walls[kWalls / 2];
    // The cast relies on this wall's openings all being doors, which holds because the constructor
    // adds nothing else.
    auto* door = static_cast<CDoorWinItem*>(held.wall.Openings()[kDoorsPerWall / 2]);
    float direction = 1;
    const qlmbench::LoopTimer timer;
    for (auto _ : state) {
        if (drag) {
            const PointF at = door->GetAnchor();
            // The returned rectangle limits both redraws below to the area the step changed.
            const RectF dirty = door->Drag(at, PointF(at.X + direction, at.Y), false, true);
            // Turning back after each step keeps the door within a unit of its place, however many
            // iterations run.
            direction = -direction;
            held.wall.UpdateRenderCache(false, dirty);
            held.wall.RebuildComposite(false, wxString(), false, dirty);
            // A drag step ends here, so its time leaves out painting the view.
            continue;
        }
        graphics.Clear(Gdiplus::Color(0xFFFFFFFF));
        for (auto& wall : walls)
            wall->wall.DrawCached(&graphics);
    }
    state.counters[drag ? "ms_per_drag_step" : "ms_per_frame"] = timer.SecondsPerIteration(state) * 1000;
}
BENCHMARK(BM_DrawAndDragDoors)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_PointDragOfAWallWith300Doors(benchmark::State& state)
{
    Gdiplus::EnsureStartup();
    // 300 doors at 20 units fill the 6000 long wall, with centres from 10 to 5990 on both sides of
    // the middle point.
    DoorWall held({PointF(0, 100), PointF(3000, 100), PointF(6000, 100)}, 300, 20.0f);
    CViewContext context;
    context.ToolId = TOOL_EDIT_SHAPE;
    context.PointsEditSettings.EditMode = POINT_EDIT_MOVE;
    held.wall.SetViewState(CViewContext(context));
    held.wall.SetSelected(true, PointF(6000, 100), context);
    held.wall.SetViewState(CViewContext(context));
    // Without a grabbed point the loop would time drags that move nothing, so the benchmark
    // reports an error instead.
    if (!held.wall.BeginPointDrag(PointF(6000, 100))) {
        state.SkipWithError("the wall's end point was not grabbed");
        return;
    }
    PointF at(6000, 100);
    float direction = 1;
    const qlmbench::LoopTimer timer;
    for (auto _ : state) {
        const PointF to(at.X, at.Y + direction);
        held.wall.DragGrabbedPoint(at, to, true);
        // The next step starts where this one ended, so the end point swings between y = 100 and
        // 101.
        at = to;
        direction = -direction;
    }
    state.counters["ms_per_point_drag"] = timer.SecondsPerIteration(state) * 1000;
}
BENCHMARK(BM_PointDragOfAWallWith300Doors)->Unit(benchmark::kMillisecond);

void BM_ToolPreviewOnALongWall(benchmark::State& state)
{
    Gdiplus::EnsureStartup();
    std::vector<PointF> points;
    // The points zigzag between y = 0 and 3 while x runs from 0 to 19998, so no two neighbouring
    // segments share a direction.
    for (int i = 0; i < 10000; ++i)
        points.emplace_back(float(i) * 2.0f, float(i % 2) * 3.0f);
    // With no doors the spacing goes unused.
    DoorWall host(points, 0, 1.0f);
    CDoorWinItem tool;
    tool.SetHost(&host.wall);
    Gdiplus::Bitmap view(400, 300, Gdiplus::PixelFormat32bppPARGB);
    Gdiplus::Graphics graphics(&view);
    int step = 0;
    const qlmbench::LoopTimer timer;
    for (auto _ : state) {
        // The remainder keeps the pointer over the wall's length. Since 37 and 20000 share no
        // factor, each lap lands on new places: step 541 gives 20017, which becomes x = 17.
        tool.BeginStroke(PointF(float(step % 20000), 4.0f));
        tool.Draw(&graphics, false, false, 1.0);
        step += 37;
    }
    state.counters["ms_per_move"] = timer.SecondsPerIteration(state) * 1000;
}
BENCHMARK(BM_ToolPreviewOnALongWall)->Unit(benchmark::kMillisecond);

void BM_UndoStepOfADoorDrag(benchmark::State& state)
{
    Gdiplus::EnsureStartup();
    DoorWall held({PointF(5, 50), PointF(1915, 50)}, kDoorsPerWall, 19.0f);
    size_t bytes = 0;
    for (auto _ : state) {
        // A fresh buffer for each iteration keeps the size that of one record, not a running sum.
        std::stringbuf written;
        {
            // The inner block destroys the archive before the buffer is measured.
            CMapArchive ar(written, true);
            held.wall.Serialize(ar, 0, CMapArchive::kFormatMinor, true);
        }
        bytes = written.str().size();
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["snapshot_kib"] = double(bytes) / 1024.0;
}
BENCHMARK(BM_UndoStepOfADoorDrag)->Unit(benchmark::kMillisecond);

}  // namespace
