// The dungeon sample map in the program ("resources/Sample Maps/Dungeon
// Sample.qlm"), and the same map with every room, corridor, cave and other
// item of the map root there ten times (nine shifted copies, each with its
// walls, doors and other children). Needs a display (run under xvfb-run).
//
// BM_DungeonOpenRenderSave: File > Open until idle in the program's main
// frame (1920 x 1080), the whole map rendered at 100 % and File > Save to a
// new file. Counters: open_s, render_s, save_s, items.
//
// BM_DungeonRedrawAfterDoorMove: on the larger map, shown at 100 % in a
// canvas of 1920 x 1080, the hall's south door (of the copies, the one on
// top) selected by a click with the transform tool and dragged along its
// wall, a press, a pointer move and a release each iteration (arrow keys
// never move an opening), then the paint that follows. Counters: move_ms
// and redraw_ms a frame, redraw_goal (redraw_ms / 16: under 1 meets the
// goal of a frame at 60 Hz). Ends with an error when a drag leaves the
// door where it was.
//
// BM_DungeonRedrawAfterWallMove, BM_DungeonRedrawAfterLightMove: the same
// with the free wall and the room's light drawn on top (of the copies)
// dragged instead: the wall pressed on its line, the light at its centre.
//
// BM_DungeonRoomDrag: on the larger map, the library (with its window,
// stairs, shelf and symbols) pressed with the transform tool and dragged, a
// pointer move and the paint that follows each frame. Counters: frame_ms
// (move and paint), frame_goal (frame_ms / 16).
#include "../GuiBench.h"
#include "../document/BenchFolder.h"
#include "ProgramFrame.h"
#include "MapInProgram.h"

#include "document/AtlavantDoc.h"
#include "items/base/HostedItem.h"
#include "items/light/LightSourceItem.h"
#include "items/opening/DoorWinItem.h"
#include "items/wall/WallItem.h"
#include "records/ItemTypes.h"
#include "render/DataFolders.h"
#include "view/MapWindow.h"
#include "view/QLMView.h"
#include "view/ViewCommands.h"
#include "view/ViewZoom.h"

#include <wx/log.h>

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <vector>

namespace {

using namespace qlmbench;

// The sample written for the case, with every item ten times when copied;
// empty when there is no sample or it was not written.
wxString WriteDungeon(bool copied)
{
    return qlmbench::WriteSampleCopy(wxS("Dungeon Sample"), "dungeon", copied);
}

// The last item of the type (and the name, unless empty) among the map
// root's children and theirs: of the copies, the one drawn on top.
CItem* FindNamed(CQLMView& view, ItemType type, const wxString& name)
{
    CItem* found = nullptr;
    std::vector<CItem*> all;
    view.GetItemAt(0)->CollectChildren(all);
    for (size_t i = 0; i < all.size(); ++i) {
        CItem* item = all[i];
        if (!item)
            continue;
        if (item->GetType() == int(type) &&
            (name.empty() || (item->GetProperties() && item->GetProperties()->GetName().GetName() == name)))
            found = item;
        if (CParentItem::IsParentType(item->GetType())) {
            std::vector<CItem*> children;
            item->CollectChildren(children);
            all.insert(all.end(), children.begin(), children.end());
        }
    }
    return found;
}

// The larger dungeon open in a canvas of 1920 x 1080 that paints only when
// asked, at 100 % about the point, the transform tool picked.
struct LargerDungeon {
    explicit LargerDungeon(benchmark::State& state) : program(wxSize(1920, 1080))
    {
        path = WriteDungeon(true);
        if (path.empty()) {
            state.SkipWithError("no dungeon sample");
            return;
        }
        wxLog::SetLogLevel(wxLOG_Warning);
        view = OpenInProgram(program, path);
        if (!view) {
            state.SkipWithError("the map did not open");
            return;
        }
        ShowForTransform(*view);
    }
    ~LargerDungeon()
    {
        CloseAll(program);
        if (!path.empty())
            wxRemoveFile(path);
    }
    // Shown at 100 % about the point, clicked there: whether the item is
    // then selected.
    bool Select(CItem* item, const Gdiplus::PointF& at)
    {
        view->Commands().Zoom().ZoomAboutPoint(at, 1.0);
        view->TriggerScreenUpdate(DRAW_FULL, nullptr, Gdiplus::PointF(-1, -1));
        view->PaintToBuffer();
        ClickAt(*view, at);
        view->TriggerScreenUpdate(DRAW_FULL, nullptr, Gdiplus::PointF(-1, -1));
        view->PaintToBuffer();
        return item && item->IsSelected();
    }
    qlmbench::ProgramFrame program;
    wxString path;
    CQLMView* view = nullptr;
};

// Arg: 1 for the map with every item ten times.
void BM_DungeonOpenRenderSave(benchmark::State& state)
{
    if (!qlmbench::Ready(state))
        return;
    const wxString path = WriteDungeon(state.range(0) != 0);
    if (path.empty()) {
        state.SkipWithError("no dungeon sample");
        return;
    }
    OpenRenderSave(state, path);
    wxRemoveFile(path);
}
BENCHMARK(BM_DungeonOpenRenderSave)->Apply(OpenRenderSaveRuns);

// On the larger map, the item found (null: none), selected by a click at
// where it is gripped, dragged from there by 12 units along x each
// iteration, back and forth in turn, and the paint that follows (see the
// counters above).
template <class Item>
void DragAndRedraw(benchmark::State& state, ItemType type, const wxString& name,
                   Gdiplus::PointF (*grip)(Item&), const char* what)
{
    if (!qlmbench::Ready(state))
        return;
    LargerDungeon map(state);
    if (!map.view)
        return;
    auto* item = dynamic_cast<Item*>(FindNamed(*map.view, type, name));
    if (!item || !map.Select(item, grip(*item))) {
        static std::string why;
        why = std::string("the ") + what + " was not selected";
        state.SkipWithError(why.c_str());
        return;
    }
    CQLMView& view = *map.view;
    view.TriggerScreenUpdate(DRAW_FULL, nullptr, Gdiplus::PointF(-1, -1));
    view.PaintToBuffer();
    double move = 0, redraw = 0;
    float step = 12;
    for (auto _ : state) {
        const Gdiplus::PointF from = grip(*item);
        const Gdiplus::PointF to(from.X + step, from.Y);
        auto start = std::chrono::steady_clock::now();
        DragAt(view, from, to);
        move += Seconds(start);
        start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(view.PaintRequestedToBuffer());
        redraw += Seconds(start);
        if (!item->IsSelected() || grip(*item).X == from.X) {
            static std::string why;
            why = std::string("the drag left the ") + what + " where it was";
            state.SkipWithError(why.c_str());
            return;
        }
        step = -step;
    }
    const double n = double(state.iterations());
    state.counters["move_ms"] = move / n * 1000;
    state.counters["redraw_ms"] = redraw / n * 1000;
    state.counters["redraw_goal"] = redraw / n * 1000 / 16.0;
}

Gdiplus::PointF DoorGrip(CDoorWinItem& door)
{
    return door.GetAnchor();
}

// The middle of the wall's first stretch, wherever the drags took it.
Gdiplus::PointF WallGrip(CWallItem& wall)
{
    const Gdiplus::GraphicsPath* path = wall.GetPath();
    if (!path || path->GetPointCount() < 2)
        return Gdiplus::PointF(-1, -1);
    Gdiplus::PointF points[2];
    path->GetPathPoints(points, 2);
    return Gdiplus::PointF((points[0].X + points[1].X) / 2, (points[0].Y + points[1].Y) / 2);
}

Gdiplus::PointF LightGrip(CLightSourceItem& light)
{
    return light.GetLightPosition();
}

void BM_DungeonRedrawAfterDoorMove(benchmark::State& state)
{
    DragAndRedraw(state, ItemType::DoorWindow, wxS("South Door"), DoorGrip, "door");
}
BENCHMARK(BM_DungeonRedrawAfterDoorMove)->Iterations(60)->Unit(benchmark::kMillisecond);

void BM_DungeonRedrawAfterWallMove(benchmark::State& state)
{
    DragAndRedraw(state, ItemType::Wall, wxString(), WallGrip, "wall");
}
BENCHMARK(BM_DungeonRedrawAfterWallMove)->Iterations(60)->Unit(benchmark::kMillisecond);

void BM_DungeonRedrawAfterLightMove(benchmark::State& state)
{
    DragAndRedraw(state, ItemType::LightSource, wxString(), LightGrip, "light");
}
BENCHMARK(BM_DungeonRedrawAfterLightMove)->Iterations(60)->Unit(benchmark::kMillisecond);

void BM_DungeonRoomDrag(benchmark::State& state)
{
    if (!qlmbench::Ready(state))
        return;
    LargerDungeon map(state);
    if (!map.view)
        return;
    // The library: the great hall's light takes a click anywhere in its disc.
    CItem* room = FindNamed(*map.view, ItemType::ClosedArea, wxS("Library"));
    // A point of its floor clear of its stairs, shelf and symbols.
    Gdiplus::PointF grip(1400, 450);
    if (room) {
        const Gdiplus::RectF box = room->GetBounds(false);
        grip = Gdiplus::PointF(box.X + box.Width * 0.15f, box.Y + box.Height * 0.4f);
    }
    if (!room || !map.Select(room, grip)) {
        CItem* picked = map.view->GetSelectedItem();
        static std::string why;
        why = picked ? "a " + GetItemTypeName(ItemType(picked->GetType())).utf8_string() + " was selected, not the room"
                     : std::string("nothing was selected");
        state.SkipWithError(why.c_str());
        return;
    }
    CQLMView& view = *map.view;
    const auto at = [&](const Gdiplus::PointF& p) {
        const Gdiplus::PointF origin = view.GetMapOrigin(view.GetZoom());
        const wxPoint scroll = view.GetScrollPosition();
        return wxPoint(int(p.X * view.GetZoom() + origin.X) - scroll.x, int(p.Y * view.GetZoom() + origin.Y) - scroll.y);
    };
    wxMouseEvent press(wxEVT_LEFT_DOWN);
    press.SetPosition(at(grip));
    press.SetLeftDown(true);
    view.OnLButtonDown(press);
    double frames = 0;
    int step = 0;
    for (auto _ : state) {
        ++step;
        const auto start = std::chrono::steady_clock::now();
        wxMouseEvent drag(wxEVT_MOTION);
        // Back and forth by up to 40 units.
        const int dx = (step % 20 < 10 ? step % 10 : 10 - step % 10) * 4;
        drag.SetPosition(at(Gdiplus::PointF(grip.X + float(dx), grip.Y + float(dx) / 2)));
        drag.SetLeftDown(true);
        view.OnMouseMove(drag);
        benchmark::DoNotOptimize(view.PaintRequestedToBuffer());
        frames += Seconds(start);
    }
    wxMouseEvent release(wxEVT_LEFT_UP);
    release.SetPosition(at(grip));
    view.OnLButtonUp(release);
    const double n = double(state.iterations());
    state.counters["frame_ms"] = frames / n * 1000;
    state.counters["frame_goal"] = frames / n * 1000 / 16.0;
}
BENCHMARK(BM_DungeonRoomDrag)->Iterations(60)->Unit(benchmark::kMillisecond);

}  // namespace
