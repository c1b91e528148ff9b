// The city sample map in the program ("resources/Sample Maps/City
// Sample.qlm"), and the same map with every item there ten times (nine
// shifted copies of each child of the map root: its thirty-odd buildings
// become three hundred and more). Needs a display (run under xvfb-run);
// each case is skipped when the source tree holds no city sample.
//
// BM_CityOpenRenderSave: File > Open until idle in the program's main frame
// (1920 x 1080), the whole map rendered at 100 % and File > Save to a new
// file. Arg copied: 1 for the larger map. Counters: open_s, render_s,
// save_s, items.
//
// BM_CityRedrawAfterBuildingMove: on the larger map, shown at 100 % in a
// canvas of 1920 x 1080, one building selected by a click with the
// transform tool and moved by an arrow key (its undo step recorded on the
// key's release), then the paint that follows. Counters: move_ms and
// redraw_ms a frame, redraw_goal (redraw_ms / 16: under 1 meets the goal of
// a frame at 60 Hz). The move repaints the town's land only where the
// building was and is: move_ms 73 before, 4.3 to 5.3 after (load average
// 14 to 15 on 15 cores; 52.7 before on a quieter machine).
//
// BM_CityDragWallTower: on the sample, a wall tower pressed with the
// transform tool and dragged along its wall, one pointer move and the
// paint that follows a frame; released at the end. Counters: frame_ms
// (move and paint), frame_goal (frame_ms / 16), on_wall (1 when the tower
// still stands on its wall after the drag), moved_units (how far the tower
// went with the last move: the drag took it).
#include "app/MainFrameWx.h"

#include "../GuiBench.h"
#include "../document/BenchFolder.h"
#include "MapInProgram.h"
#include "ProgramFrame.h"

#include "document/AtlavantDoc.h"
#include "items/building/BuildingItem.h"
#include "items/landmass/LandmassItem.h"
#include "items/walltower/WallTowerItem.h"
#include "render/DataFolders.h"
#include "view/MapWindow.h"
#include "view/QLMView.h"
#include "view/ViewCommands.h"
#include "view/ViewZoom.h"

#include <wx/log.h>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <chrono>
#include <string>
#include <vector>

namespace {

// The sample written for the case, with every item ten times when copied;
// empty when there is no sample or it was not written.
wxString WriteCity(bool copied)
{
    return qlmbench::WriteSampleCopy(wxS("City Sample"), "city", copied);
}

// The city map of the case written (path) and opened in the program; null,
// the case skipped with the reason, when it could not be.
CQLMView* OpenCity(benchmark::State& state, qlmbench::ProgramFrame& program, bool copied, wxString& path)
{
    path = WriteCity(copied);
    if (path.empty()) {
        state.SkipWithError("no city sample map");
        return nullptr;
    }
    wxLog::SetLogLevel(wxLOG_Warning);
    CQLMView* view = qlmbench::OpenInProgram(program, path);
    if (!view)
        state.SkipWithError("the map did not open");
    return view;
}

// The canvas at 1920 x 1080, painting only when asked, at 100 % about the
// point, with the transform tool.
void ShowAtFullSize(CQLMView& view, const Gdiplus::PointF& about)
{
    qlmbench::ShowForTransform(view);
    view.Commands().Zoom().ZoomAboutPoint(about, 1.0);
    view.TriggerScreenUpdate(DRAW_FULL, nullptr, Gdiplus::PointF(-1, -1));
    view.PaintToBuffer();
}

// The children of a type of the map's top-level items (the map root holds
// the town), the last landmass's last.
std::vector<CItem*> ChildrenOfType(CQLMView& view, ItemType type)
{
    std::vector<CItem*> out;
    for (int i = 0; i < view.GetItemCount(); ++i)
        if (auto* top = dynamic_cast<CParentItem*>(view.GetItemAt(i)))
            if (std::vector<CItem*>* of = top->GetChildrenOfType(int(type)))
                out.insert(out.end(), of->begin(), of->end());
    return out;
}

Gdiplus::PointF Middle(CItem& item)
{
    const Gdiplus::RectF box = item.GetBounds(false);
    return Gdiplus::PointF(box.X + box.Width / 2, box.Y + box.Height / 2);
}

void BM_CityOpenRenderSave(benchmark::State& state)
{
    if (!qlmbench::Ready(state))
        return;
    const wxString path = WriteCity(state.range(0) != 0);
    if (path.empty()) {
        state.SkipWithError("no city sample map");
        return;
    }
    qlmbench::OpenRenderSave(state, path);
    wxRemoveFile(path);
}
BENCHMARK(BM_CityOpenRenderSave)->Apply(qlmbench::OpenRenderSaveRuns);

void BM_CityRedrawAfterBuildingMove(benchmark::State& state)
{
    if (!qlmbench::Ready(state))
        return;
    qlmbench::ProgramFrame program(wxSize(1920, 1080));
    wxString path;
    CQLMView* view = OpenCity(state, program, true, path);
    if (!view)
        return;
    // The last building with a roof over its middle (a courtyard's middle
    // is open): a copy, drawn over the others.
    const std::vector<CItem*> buildings = ChildrenOfType(*view, ItemType::Building);
    CItem* building = nullptr;
    for (auto it = buildings.rbegin(); it != buildings.rend() && !building; ++it)
        if (static_cast<CBuildingItem*>(*it)->GetShapeType() != CBuildingItem::kCourtyard)
            building = *it;
    if (building) {
        ShowAtFullSize(*view, Middle(*building));
        qlmbench::ClickAt(*view, Middle(*building));
    }
    if (!building || !building->IsSelected()) {
        state.SkipWithError("no building was selected");
        qlmbench::CloseAll(program);
        return;
    }
    qlmbench::MoveByKeysAndRedraw(state, *view);
    qlmbench::CloseAll(program);
    wxRemoveFile(path);
}
BENCHMARK(BM_CityRedrawAfterBuildingMove)->Iterations(60)->Unit(benchmark::kMillisecond);

void BM_CityDragWallTower(benchmark::State& state)
{
    if (!qlmbench::Ready(state))
        return;
    qlmbench::ProgramFrame program(wxSize(1920, 1080));
    wxString path;
    CQLMView* view = OpenCity(state, program, false, path);
    if (!view)
        return;
    const std::vector<CItem*> walls = ChildrenOfType(*view, ItemType::CityWall);
    std::vector<CItem*> towers;
    if (!walls.empty())
        walls[0]->CollectChildren(towers);
    std::erase_if(towers, [](CItem* t) { return !t || t->GetType() != int(ItemType::WallTower); });
    if (towers.empty()) {
        state.SkipWithError("no wall tower");
        qlmbench::CloseAll(program);
        return;
    }
    // The tower at the west end of the wall's north run, dragged east along
    // it and back.
    CItem* tower = towers[std::min<size_t>(3, towers.size() - 1)];
    const Gdiplus::PointF start = Middle(*tower);
    ShowAtFullSize(*view, start);
    wxMouseEvent hover = qlmbench::MouseAt(*view, wxEVT_MOTION, start, false);
    view->OnMouseMove(hover);
    wxMouseEvent press = qlmbench::MouseAt(*view, wxEVT_LEFT_DOWN, start, true);
    view->OnLButtonDown(press);
    double frames = 0;
    int step = 0;
    for (auto _ : state) {
        const float dx = float(8 * (step < 30 ? step : 60 - step));
        step = (step + 1) % 60;
        const auto begin = std::chrono::steady_clock::now();
        // The wall's north run falls 30 units in 800 towards the east.
        wxMouseEvent move =
            qlmbench::MouseAt(*view, wxEVT_MOTION, Gdiplus::PointF(start.X + dx, start.Y - dx * 30 / 800), true);
        view->OnMouseMove(move);
        benchmark::DoNotOptimize(view->PaintRequestedToBuffer());
        frames += qlmbench::Seconds(begin);
    }
    const Gdiplus::PointF reached = Middle(*tower);
    wxMouseEvent release = qlmbench::MouseAt(*view, wxEVT_LEFT_UP, start, false);
    view->OnLButtonUp(release);
    const double n = double(state.iterations());
    state.counters["frame_ms"] = frames / n * 1000;
    state.counters["frame_goal"] = frames / n * 1000 / 16.0;
    auto* placed = dynamic_cast<CWallTowerItem*>(tower);
    state.counters["on_wall"] = placed && placed->HasHost() ? 1 : 0;
    state.counters["moved_units"] = std::hypot(reached.X - start.X, reached.Y - start.Y);
    qlmbench::CloseAll(program);
    wxRemoveFile(path);
}
BENCHMARK(BM_CityDragWallTower)->Iterations(60)->Unit(benchmark::kMillisecond);

}  // namespace
