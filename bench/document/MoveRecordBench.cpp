// Recording one move of one item as an undo step, on maps that hold many
// items of its kind: a top-level landmass among as many landmasses, and
// children of the map root among as many of their kind (regions, rivers,
// labels, rooms) or, for a light, one light in each of as many rooms. What
// the step costs should follow the item moved, not the map: each run after
// the smallest map of its kind gives "growth_from_1k", the exponent k of
// time ~ items^k against that run (near 0 when the step is flat in the
// map). "records_written" and "child_writes" say how many top-level and
// child records the step wrote afresh.
// Recording the paste of a room holding stairs among as many rooms
// (BM_RecordPastedRoom) should follow the copy in the same way.
#include "document/AtlavantDoc.h"
#include "items/base/ParentItem.h"
#include "items/label/LabelItem.h"
#include "items/landmass/LandmassItem.h"

#include "../BenchReference.h"

#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <utility>
#include <vector>

using Gdiplus::PointF;

namespace {

enum Kind : int { kLandmass, kRegion, kRiver, kLabel, kRoom, kLightInRoom };

const char* const kKindNames[] = {"landmass", "region", "river", "label", "room", "light in a room"};

// Where the item n of a map of count items lies: a grid over the map.
PointF PlaceOf(int n, int count)
{
    const int across = std::max(1, int(std::sqrt(double(count)) * 1.4));
    return PointF(float(20 + (n % across) * 40), float(20 + (n / across) * 40));
}

// A new child of the type around at, with an id, in parent's list of its
// type.
CItem* AddChild(CParentItem& parent, ItemType type, PointF at)
{
    CItem* child = CParentItem::NewChild(type, nullptr, nullptr);
    const std::vector<PointF> points{at, PointF(at.X + 24, at.Y + 4), PointF(at.X + 20, at.Y + 26),
                                     PointF(at.X + 2, at.Y + 22)};
    if (type == ItemType::Label) {
        static_cast<CLabelItem*>(child)->SetAnchorPoint(at);
        static_cast<CLabelItem*>(child)->SetText(L"Harbour");
    } else if (type != ItemType::LightSource) {
        for (Gdiplus::GraphicsPath* path : {child->GetPath(), child->GetBasePath()}) {
            if (!path)
                continue;
            if (child->IsClosedShape())
                path->AddPolygon(points.data(), int(points.size()));
            else
                path->AddLines(points.data(), int(points.size()));
        }
    }
    child->SetPosition(at);
    child->SetId(CItem::NextId());
    parent.GetChildrenOfType(int(type))->push_back(child);
    return child;
}

// A map of count items of the kind, and the items whose moves are timed
// (one in the middle of the map and a few more spread over it).
struct MoveMap {
    MoveMap(Kind kind, int count)
    {
        Gdiplus::EnsureStartup();
        doc = std::make_unique<CAtlavantDoc>(7);
        doc->OnNewDocument();
        doc->GetDocVars().GetMapSettings().Size = wxSize(8000, 6000);
        CLandmassItem& root = *doc->GetDocVars().GetItems()[0];
        std::vector<CItem*> all;
        for (int n = 0; n < count; ++n) {
            const PointF at = PlaceOf(n, count);
            switch (kind) {
            case kLandmass: {
                auto item = std::make_unique<CLandmassItem>();
                item->GetPath()->AddRectangle(Gdiplus::RectF(at.X, at.Y, 30, 30));
                item->GetBasePath()->AddRectangle(Gdiplus::RectF(at.X, at.Y, 30, 30));
                item->AttachCacheSlotPair(doc->NewCacheCell(), doc->NewCacheCell());
                all.push_back(item.get());
                doc->GetDocVars().GetItems().push_back(std::move(item));
                break;
            }
            case kRegion: all.push_back(AddChild(root, ItemType::Region, at)); break;
            case kRiver: all.push_back(AddChild(root, ItemType::River, at)); break;
            case kLabel: all.push_back(AddChild(root, ItemType::Label, at)); break;
            case kRoom: all.push_back(AddChild(root, ItemType::ClosedArea, at)); break;
            case kLightInRoom: {
                CItem* room = AddChild(root, ItemType::ClosedArea, at);
                all.push_back(AddChild(*CParentItem::AsParent(room), ItemType::LightSource,
                                       PointF(at.X + 10, at.Y + 10)));
                break;
            }
            }
        }
        for (int k = 0; k < 8; ++k)
            moved.push_back(all[(size_t(k) * 7919 + all.size() / 2) % all.size()]);
        type = moved.front()->GetType();
        ready = doc->ResetUndo(CUpdateMgr::kDefaultDepth);
    }
    // Moves the item by (dx, 1) and records the move as one step naming it.
    bool MoveAndRecord(CItem& item, float dx)
    {
        Gdiplus::Matrix shift(1, 0, 0, 1, dx, 1);
        const Gdiplus::RectF was = item.GetBounds(false);
        item.ApplyTransform(shift, true, false, false);
        return doc->RecordItemUndoAction(type, UNDO_ACTION_MOVE, {item.GetId()}, PointF(was.X, was.Y),
                                         Gdiplus::SizeF(was.Width + dx, was.Height + 1));
    }

    std::unique_ptr<CAtlavantDoc> doc;
    std::vector<CItem*> moved;
    int type = 0;
    bool ready = false;
};

// Seconds per step of the runs so far, by kind and size.
std::map<std::pair<int, int>, double>& StepSeconds()
{
    static std::map<std::pair<int, int>, double> seconds;
    return seconds;
}

// One move recorded per iteration, the items taken in turn and moved back
// and forth, in a ring of 50 states.
void BM_RecordOneMove(benchmark::State& state)
{
    const Kind kind = Kind(state.range(0));
    const int count = int(state.range(1));
    MoveMap map(kind, count);
    if (!map.ready) {
        state.SkipWithError("the map could not be recorded");
        return;
    }
    size_t n = 0;
    auto step = [&] {
        CItem& item = *map.moved[n % map.moved.size()];
        const float dx = (n / map.moved.size()) % 2 ? -3.0f : 3.0f;
        ++n;
        return map.MoveAndRecord(item, dx);
    };
    bool recorded = true;
    // The ring filled first: a step then also lets the oldest state go.
    for (unsigned k = 0; k < CUpdateMgr::kDefaultDepth && recorded; ++k)
        recorded = step();
    const qlmbench::LoopTimer timer(qlmbench::Timing::ThreadCpu);
    for (auto _ : state)
        recorded = step() && recorded;
    const double seconds = timer.SecondsPerIteration(state);
    if (!recorded)
        state.SkipWithError("a step was not recorded");
    const CUpdateMgr& history = map.doc->GetUndoHistory();
    state.counters["ms_per_step"] = seconds * 1000;
    state.counters["records_written"] = double(history.GetLastCaptureWrites());
    state.counters["child_writes"] = double(history.GetLastCaptureChildWrites());
    StepSeconds()[{kind, count}] = seconds;
    if (const auto base = StepSeconds().find({kind, 1000}); count > 1000 && base != StepSeconds().end())
        state.counters["growth_from_1k"] = qlmbench::GrowthExponent(seconds, base->second, count, 1000);
    state.SetLabel(kKindNames[kind]);
}
BENCHMARK(BM_RecordOneMove)
    ->ArgNames({"kind", "items"})
    ->ArgsProduct({{kLandmass}, {1000, 4000, 16000, 50000}})
    ->ArgsProduct({{kRegion, kRiver, kLabel, kRoom, kLightInRoom}, {1000, 4000, 16000}})
    ->Unit(benchmark::kMillisecond);

// One paste of a room recorded per iteration: a copy of a room holding 24
// stairs, the copy and each of its stairs with an id of its own, joins the
// map root among as many rooms and the step names it, as a paste does; the
// paste is undone after each timed step ("ms_per_step" is the step alone).
// The history finds the copy, notes it and what it holds, and checks that
// none of their ids is held by another item: what that costs should follow
// the copy, not the map ("growth_from_1k").
void BM_RecordPastedRoom(benchmark::State& state)
{
    const int count = int(state.range(0));
    MoveMap map(kRoom, count);
    CLandmassItem& root = *map.doc->GetDocVars().GetItems()[0];
    CItem& room = *map.moved.front();
    const Gdiplus::RectF box = room.GetBounds(false);
    for (int k = 0; k < 24; ++k)
        AddChild(*CParentItem::AsParent(&room), ItemType::Stairs,
                 PointF(box.X + float(k % 6) * 4, box.Y + float(k / 6) * 4));
    map.ready = map.ready && map.doc->ResetUndo(CUpdateMgr::kDefaultDepth);
    if (!map.ready) {
        state.SkipWithError("the map could not be recorded");
        return;
    }
    bool recorded = true;
    double seconds = 0;
    for (auto _ : state) {
        std::unique_ptr<CItem> copy(room.Clone());
        copy->SetId(CItem::NextId());
        std::vector<CItem*> held;
        copy->CollectChildren(held);
        for (CItem* child : held)
            child->SetId(CItem::NextId());
        const int32_t id = copy->GetId();
        root.GetChildrenOfType(int(ItemType::ClosedArea))->push_back(copy.release());
        const double start = qlmbench::Now(qlmbench::Timing::ThreadCpu);
        map.doc->GetUndoHistory().NoteNewChildrenIn(&root);
        recorded = map.doc->RecordItemUndoAction(int(ItemType::ClosedArea), UNDO_ACTION_PASTE, {id},
                                                 PointF(box.X, box.Y), Gdiplus::SizeF(box.Width, box.Height)) &&
                   recorded;
        seconds += qlmbench::Now(qlmbench::Timing::ThreadCpu) - start;
        recorded = map.doc->Undo().has_value() && recorded;
    }
    seconds /= double(std::max<benchmark::IterationCount>(state.iterations(), 1));
    if (!recorded)
        state.SkipWithError("a step was not recorded");
    state.counters["ms_per_step"] = seconds * 1000;
    state.counters["child_writes"] = double(map.doc->GetUndoHistory().GetLastCaptureChildWrites());
    static std::map<int, double> secondsOf;
    secondsOf[count] = seconds;
    if (const auto base = secondsOf.find(1000); count > 1000 && base != secondsOf.end())
        state.counters["growth_from_1k"] = qlmbench::GrowthExponent(seconds, base->second, count, 1000);
}
BENCHMARK(BM_RecordPastedRoom)->ArgName("rooms")->Arg(1000)->Arg(4000)->Arg(16000)->Unit(benchmark::kMillisecond);

}  // namespace
