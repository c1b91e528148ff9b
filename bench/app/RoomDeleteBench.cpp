// A furnished room of the dungeon sample (the Entrance Hall, with its walls,
// doors, stairs, furniture and number) deleted again and again through the
// map view of the program's frame, the view painted after every command:
// memory and time a cycle must stay flat however many cycles went before.
// Needs a display (run under xvfb-run).
//
// BM_RoomCycles/0: 600 cycles of Paste (the hall copied once) then Delete of
// the copy. BM_RoomCycles/1: 150 cycles of Delete of the hall then Undo.
// Each run first takes 150 cycles of Paste then Undo, whose memory and time
// stay flat, as its yardstick. Counters: cycle_ms_50 and cycle_ms_end (the
// median of the ten cycles about the 50th and of the last ten),
// time_growth (cycle_ms_end / cycle_ms_50, flat within 1.1), rss_mb_50,
// rss_mb_end and rss_growth (the resident memory after those cycles),
// cells_50 and cells_end (the document's cache cells in use after them),
// and vs_paste_undo (the median cycle against the yardstick's).
#include "../GuiBench.h"
#include "MapInProgram.h"
#include "ProgramFrame.h"

#include "document/AtlavantDoc.h"
#include "items/base/ParentItem.h"
#include "records/ItemTypes.h"
#include "records/LayerNode.h"
#include "view/ClipboardCommands.h"
#include "view/QLMView.h"
#include "view/ViewCommands.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace {

using namespace qlmbench;

double Median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::nth_element(values.begin(), values.begin() + long(values.size() / 2), values.end());
    return values[values.size() / 2];
}

// What the cycles of one kind took: each one's seconds, and the resident
// memory and the cache cells in use after each.
struct Cycles {
    std::vector<double> seconds;
    std::vector<double> resident;
    std::vector<double> cells;
    // The median seconds of the ten cycles about the one at (1-based), and
    // the memory after it.
    double MedianAbout(size_t at) const
    {
        const size_t from = at > 5 ? at - 5 : 0;
        const size_t to = std::min(seconds.size(), from + 10);
        return Median(std::vector<double>(seconds.begin() + long(from), seconds.begin() + long(to)));
    }
};

struct DungeonHall {
    explicit DungeonHall(benchmark::State& state) : program(wxSize(1280, 1000))
    {
        path = WriteSampleCopy(wxS("Dungeon Sample"), "dungeon-hall", false);
        if (path.empty()) {
            state.SkipWithError("no dungeon sample");
            return;
        }
        view = OpenInProgram(program, path);
        if (!view)
            state.SkipWithError("the map did not open");
    }
    ~DungeonHall()
    {
        CloseAll(program);
        if (!path.empty())
            wxRemoveFile(path);
    }
    std::vector<CItem*>& Rooms() const
    {
        return *dynamic_cast<CParentItem&>(*view->GetItemAt(0)).GetChildrenOfType(int(ItemType::ClosedArea));
    }
    // The room of the name among the map item's rooms (without a name, the
    // newest: a paste's copy, whose name grows with the pastes) selected as
    // the layers pane selects it; whether it is then the selection.
    bool Select(const wxString& name)
    {
        view->DeselectAll(false, false, nullptr);
        const std::vector<CItem*>& rooms = Rooms();
        size_t at = rooms.size() - 1;
        for (size_t i = 0; !name.empty() && i < rooms.size(); ++i)
            if (rooms[i]->GetProperties() && rooms[i]->GetProperties()->GetName().GetName() == name)
                at = i;
        if (rooms.empty() || (!name.empty() && rooms[at]->GetProperties()->GetName().GetName() != name))
            return false;
        CLayerNode node;
        node.SetRootIndex(0);
        node.SetItemType(int(ItemType::ClosedArea));
        node.SetItemIndex(int(at));
        view->SelectLayerItem(node);
        return view->GetSelectedItem() == rooms[at];
    }
    void Paint() { benchmark::DoNotOptimize(view->PaintRequestedToBuffer()); }
    // count cycles of the steps, the view painted after each step.
    bool Run(int count, const std::vector<std::function<bool()>>& steps, Cycles& out)
    {
        for (int i = 0; i < count; ++i) {
            const auto start = std::chrono::steady_clock::now();
            for (const auto& step : steps) {
                if (!step())
                    return false;
                Paint();
            }
            out.seconds.push_back(Seconds(start));
            out.resident.push_back(ResidentMegabytes());
            out.cells.push_back(double(view->GetMapDocument()->GetCacheCells().GetCellsInUse()));
        }
        return true;
    }
    qlmbench::ProgramFrame program;
    wxString path;
    CQLMView* view = nullptr;
};

// Arg: 0 for Paste then Delete (600 cycles), 1 for Delete then Undo (150).
void BM_RoomCycles(benchmark::State& state)
{
    if (!Ready(state))
        return;
    DungeonHall map(state);
    if (!map.view)
        return;
    CQLMView& view = *map.view;
    const wxString hall = wxS("Entrance Hall");
    if (!map.Select(hall)) {
        state.SkipWithError("the hall was not selected");
        return;
    }
    view.Commands().Clipboard().CopySelection(false, true);
    view.TriggerScreenUpdate(DRAW_FULL, nullptr, Gdiplus::PointF(-1, -1));
    map.Paint();
    const auto paste = [&] {
        const size_t before = map.Rooms().size();
        view.Commands().Clipboard().Paste(1, true, true, 1.0);
        return map.Rooms().size() == before + 1;
    };
    const auto undo = [&] { return view.StepHistory(true); };
    const auto remove = [&](const wxString& name) {
        return [&view, &map, name] {
            if (!map.Select(name))
                return false;
            const size_t before = map.Rooms().size();
            view.DeleteSelection();
            return map.Rooms().size() + 1 == before;
        };
    };
    const bool deleteUndo = state.range(0) != 0;
    const int count = deleteUndo ? 150 : 600;
    for (auto _ : state) {
        Cycles yardstick, cycles;
        if (!map.Run(150, {paste, undo}, yardstick)) {
            state.SkipWithError("a paste or its undo failed");
            return;
        }
        const bool ran = deleteUndo ? map.Run(count, {remove(hall), undo}, cycles)
                                    : map.Run(count, {paste, remove(wxString())}, cycles);
        if (!ran) {
            state.SkipWithError("a cycle failed");
            return;
        }
        const double at50 = cycles.MedianAbout(50), end = cycles.MedianAbout(size_t(count) - 4);
        state.counters["cycle_ms_50"] = at50 * 1000;
        state.counters["cycle_ms_end"] = end * 1000;
        state.counters["time_growth"] = at50 > 0 ? end / at50 : 0;
        state.counters["rss_mb_50"] = cycles.resident[49];
        state.counters["rss_mb_end"] = cycles.resident.back();
        state.counters["rss_growth"] = cycles.resident.back() / cycles.resident[49];
        state.counters["cells_50"] = cycles.cells[49];
        state.counters["cells_end"] = cycles.cells.back();
        const double reference = Median(yardstick.seconds);
        state.counters["vs_paste_undo"] = reference > 0 ? Median(cycles.seconds) / reference : 0;
        state.counters["yardstick_rss_growth"] = yardstick.resident.back() / yardstick.resident[49];
    }
}
BENCHMARK(BM_RoomCycles)->Arg(0)->Arg(1)->ArgName("delete_undo")->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
