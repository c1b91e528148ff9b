// The closed-area property panel over selected rooms:
// - a selection change: the merge of the rooms' records (two selections that
//   differ in one room, alternating) shown in the panel (target: under 16 ms
//   for 1,000 rooms);
// - one colour edit as the panel sends it (the floor's colour picked), taken
//   by every selected room (the masked record applied; the rooms hold no
//   cache cells here, so no picture is drawn). It should grow in step with
//   the rooms.
// Needs a display (run under xvfb-run); without one they are skipped.
#include "ui/panels/RoomPropPanel.h"

#include "items/closedarea/RoomItem.h"
#include "render/gdiplus/GdiPlus.h"

#include "PanelBench.h"

#include <memory>
#include <vector>

namespace {

std::vector<std::unique_ptr<CRoomItem>> Rooms(int count)
{
    std::vector<std::unique_ptr<CRoomItem>> rooms;
    for (int i = 0; i < count; ++i) {
        auto room = std::make_unique<CRoomItem>();
        room->SetId(i + 1);
        room->GetPath()->AddRectangle(Gdiplus::RectF(float(i % 40) * 30, float(i / 40) * 30, 24, 24));
        room->RebuildSelectionBox();
        CRoomProperties record = *static_cast<CRoomProperties*>(room->GetProperties());
        // Half of them with another inner stroke and wall size: mixed values.
        if (i % 2) {
            CShadowProp inner = record.GetInnerStroke();
            inner.SetShow(!inner.GetShow());
            record.SetInnerStroke(inner);
            CWallBandProp walls = record.GetWalls();
            walls.SetSize(walls.GetSize() + 5);
            record.SetWalls(walls);
        }
        room->ApplyProperties(&record);
        rooms.push_back(std::move(room));
    }
    return rooms;
}

void BM_RoomPanelSelection(benchmark::State& state)
{
    if (!qlmbench::Ready(state))
        return;
    Gdiplus::EnsureStartup();
    const int count = int(state.range(0));
    const auto rooms = Rooms(count + 1);
    std::vector<CItem*> first, second;
    for (int i = 0; i < count; ++i) {
        first.push_back(rooms[size_t(i)].get());
        second.push_back(rooms[size_t(i) + 1].get());
    }
    qlmbench::RunPanelSelection<CRoomPropPanel, CRoomProperties>(state, first, second, ID_ROOM_PANEL);
}
BENCHMARK(BM_RoomPanelSelection)->Arg(1000)->Unit(benchmark::kMicrosecond);

void BM_RoomPanelColourEdit(benchmark::State& state)
{
    if (!qlmbench::Ready(state))
        return;
    Gdiplus::EnsureStartup();
    const int count = int(state.range(0));
    const auto rooms = Rooms(count);
    std::vector<CItem*> selected;
    for (const auto& room : rooms)
        selected.push_back(room.get());
    // The panel's record after the floor's colour was picked: the merge
    // with the colour set.
    std::vector<CRoomProperties> edits = qlmbench::MergedTwice<CRoomProperties>(selected);
    for (size_t k = 0; k < edits.size(); ++k) {
        CSolidFillProp fill = edits[k].GetFloorFill();
        fill.SetColor(k ? 0xFF603020u : 0xFF205030u);
        edits[k].SetFloorFill(fill);
    }
    qlmbench::RunPropertiesApply(state, selected, edits);
    state.counters["rooms"] = double(count);
}
BENCHMARK(BM_RoomPanelColourEdit)->Arg(250)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace
