// The map view of the view's benchmarks: the GUI tests' main frame with one
// new map, whose canvas is hidden with the client size given, so that it
// paints only when asked to (PaintToBuffer). Needs the toolkit started
// (qlmbench::Ready).
#pragma once

#include "view/QLMView.h"

#include "support/TestFrameAccess.h"
#include "support/TestMainFrame.h"

#include "../BenchReference.h"
#include "../GuiBench.h"
#include "../WarmUp.h"

#include "document/AtlavantDoc.h"
#include "items/landmass/LandmassItem.h"
#include "support/OverlandMap.h"
#include "support/GuiTestSupport.h"
#include "view/AtlavantDocWx.h"
#include "view/MapWindow.h"
#include "view/PropertyRoutes.h"
#include "view/ViewCommands.h"
#include "view/ViewZoom.h"

#include <benchmark/benchmark.h>

#include <wx/evtloop.h>
#include <wx/filename.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <numbers>
#include <optional>
#include <vector>

namespace qlmbench {

// A map file's name in the temporary folder, the file and the empty one
// that reserved its name removed when it goes.
class TempMapFile {
public:
    explicit TempMapFile(bool xml)
        : m_stub(wxFileName::CreateTempFileName(wxS("qlm-bench"))), m_file(m_stub + (xml ? wxS(".qlmx") : wxS(".qlm")))
    {
    }
    ~TempMapFile()
    {
        wxRemoveFile(m_file);
        wxRemoveFile(m_stub);
    }
    TempMapFile(const TempMapFile&) = delete;
    TempMapFile& operator=(const TempMapFile&) = delete;
    operator const wxString&() const { return m_file; }
    std::string utf8_string() const { return m_file.utf8_string(); }

private:
    wxString m_stub;
    wxString m_file;
};

struct CViewBenchFixture {
    CViewBenchFixture(const wxSize& map, const wxSize& client)
    {
        Gdiplus::EnsureStartup();
        frame = new qlmtest::CTestMainFrame;
        frame->advanced.SetCenterWhenZoomedOut(true);
        view = frame->NewMap(map);
        if (!view)
            return;
        doc = view->GetMapDocument();
        view->GetCanvas()->Hide();
        view->GetCanvas()->SetClientSize(client);
        view->UpdateVirtualSize();
    }
    ~CViewBenchFixture()
    {
        if (wxWindow* canvas = view ? view->GetCanvas() : nullptr; canvas && canvas->HasCapture())
            canvas->ReleaseMouse();
        frame->CloseAllMaps();
        frame->Destroy();
        wxTheApp->ProcessPendingEvents();
    }
    CViewBenchFixture(const CViewBenchFixture&) = delete;
    CViewBenchFixture& operator=(const CViewBenchFixture&) = delete;

    // Gives an item of the map a picture cell of its own, as the document
    // does when it takes the item in; the item keeps its id.
    void AttachCacheCell(CItem& item)
    {
        const int32_t id = item.GetId();
        item.AttachRenderCache(doc->NewCacheCell());
        item.SetId(id);
    }

    // A mode-0 request and its paint.
    void PaintWhole()
    {
        view->TriggerScreenUpdate(DRAW_FULL, nullptr, Gdiplus::PointF(-1, -1));
        view->PaintToBuffer();
    }

    qlmtest::CTestMainFrame* frame = nullptr;
    CQLMView* view = nullptr;
    CAtlavantDoc* doc = nullptr;
};

// An 8000 x 6000 map whose root holds count children of each kind given,
// each through the points the kind's shape gives for its place (and finished
// by its dress, when given, before its box is made), with a picture cell of
// its own; shown at 100 % in a 1920 x 1080 window. first is the first child
// of the first kind; view is null when the map could not be made. With
// onLandmass the children are those of a landmass that covers the map
// within 40 units of its edges instead (root is then that landmass, the
// map's second top-level item).
struct CChildMapFixture : CViewBenchFixture {
    using Shape = std::function<std::vector<Gdiplus::PointF>(float x, float y)>;
    struct Kind {
        ItemType type;
        Shape shape;
        bool closed = false;
        std::function<void(CItem&)> dress = nullptr;
    };
    CChildMapFixture(ItemType type, int count, const Shape& shape, bool closed,
                     const std::function<void(CItem&)>& dress = nullptr)
        : CChildMapFixture({{type, shape, closed, dress}}, count)
    {
    }
    // A map of another size, and more children added by more.
    CChildMapFixture(const std::vector<Kind>& kinds, int count, const wxSize& mapSize = wxSize(8000, 6000),
                     const std::function<void(CChildMapFixture&)>& more = nullptr, bool onLandmass = false)
        : CViewBenchFixture(mapSize, wxSize(1920, 1080)), type(kinds.front().type), holder(onLandmass ? 1 : 0)
    {
        if (!view)
            return;
        auto& items = doc->GetDocVars().GetItems();
        if (onLandmass) {
            auto land = std::make_unique<CLandmassItem>();
            const Gdiplus::RectF area(40, 40, float(mapSize.x - 80), float(mapSize.y - 80));
            land->GetPath()->AddRectangle(area);
            land->GetBasePath()->AddRectangle(area);
            land->AttachCacheSlotPair(doc->NewCacheCell(), doc->NewCacheCell());
            land->SetId(CItem::NextId());
            items.push_back(std::move(land));
        }
        root = items[size_t(holder)].get();
        for (const Kind& kind : kinds)
            for (int i = 0; i < count; ++i) {
                const float x = float(100 + i * 37 % (mapSize.x - 300)), y = float(100 + i * 53 % (mapSize.y - 300));
                CItem* child = qlmtest::AddOverlandChild(*root, kind.type, kind.shape(x, y), kind.closed);
                if (kind.dress)
                    kind.dress(*child);
                AttachCacheCell(*child);
                child->RebuildSelectionBox();
                if (!first)
                    first = child;
            }
        if (more)
            more(*this);
        if (!doc->ResetUndo(20)) {
            view = nullptr;
            return;
        }
        view->Commands().Zoom().ZoomAboutPoint(Gdiplus::PointF(960, 540), 1.0);
        const double start = Now(Timing::Wall);
        PaintWhole();
        firstPaintMs = (Now(Timing::Wall) - start) * 1000;
    }

    // The wall time of an open through the document manager to the end of
    // its first paint, and of reading the same file into a document alone.
    struct OpenTimes {
        double program = 0;
        double model = 0;
    };
    // The map saved to a file and opened from it as the program opens one
    // (through the document manager, the view shown at the fixture's size
    // and painted once, which builds what the first paint builds); root and
    // first are then the opened map's. False when the save or the open
    // failed (view is then null). With times, the open is timed from the
    // document manager's open to the end of the first paint, and the file
    // is then read into a document alone.
    bool Reopen(OpenTimes* times = nullptr)
    {
        const TempMapFile file(false);
        const bool saved = doc->SaveToPath(file);
        frame->CloseAllMaps();
        view = nullptr;
        doc = nullptr;
        root = nullptr;
        first = nullptr;
        wxTheApp->ProcessPendingEvents();
        const double start = Now(Timing::Wall);
        wxDocument* opened = saved ? frame->GetDocumentManager()->CreateDocument(file, wxDOC_SILENT) : nullptr;
        auto* mapDoc = wxDynamicCast(opened, CAtlavantDocWx);
        view = mapDoc ? wxDynamicCast(mapDoc->GetFirstView(), CQLMView) : nullptr;
        if (!view)
            return false;
        qlmtest::PumpUntil([this] { return view->IsReady(); });
        doc = view->GetMapDocument();
        view->GetCanvas()->Hide();
        view->GetCanvas()->SetClientSize(wxSize(1920, 1080));
        view->UpdateVirtualSize();
        view->Commands().Zoom().ZoomAboutPoint(Gdiplus::PointF(960, 540), 1.0);
        root = doc->GetDocVars().GetItems()[size_t(holder)].get();
        if (const std::vector<CItem*>* children = root->GetChildrenOfType(int(type)); children && !children->empty())
            first = children->front();
        PaintWhole();
        if (times) {
            times->program = Now(Timing::Wall) - start;
            CAtlavantDoc alone(1);
            const double read = Now(Timing::Wall);
            if (!alone.Open(file).ok)
                return false;
            times->model = Now(Timing::Wall) - read;
        }
        return true;
    }

    // Lets the program work while it waits for the user until it has
    // nothing left to do there (at most a bound of idle rounds); the wall
    // time it took, and in longest the longest round (what a user's input
    // may wait for meanwhile).
    double RunUntilIdle(double* longest = nullptr)
    {
        const double start = Now(Timing::Wall);
        wxGUIEventLoop loop;
        wxEventLoopActivator active(&loop);
        wxTheApp->ProcessPendingEvents();
        double most = 0;
        for (int round = 0; round < 100000; ++round) {
            const double began = Now(Timing::Wall);
            const bool more = wxTheApp->ProcessIdle();
            wxTheApp->ProcessPendingEvents();
            most = std::max(most, Now(Timing::Wall) - began);
            if (!more)
                break;
        }
        if (longest)
            *longest = most;
        return Now(Timing::Wall) - start;
    }

    // The map saved and opened as the program opens one, to the end of its
    // first paint at 100 % ("open_s"; "x_doc_open" its multiple of reading
    // the file into a document alone, "open_goal" its share of the goal);
    // then the program idle until it has nothing more to do ("idle_s", its
    // longest round "idle_round_ms", "idle_round_goal" its share of 16 ms;
    // "built_goal": the open and the idle together, every owed picture built
    // by then, as a share of 2 s), and the whole map shown and painted once
    // ("whole_paint_s", "whole_paint_goal" its share of 1 s), and the view
    // at 100 % again; then the map opened again and the whole map painted
    // before the program was idle ("whole_paint_before_idle_s",
    // "whole_paint_before_idle_goal" its share of 1 s, "x_whole_built" its
    // multiple of the whole-map paint once every picture was built).
    // One timed iteration.
    void TimeOpenToFirstPaint(benchmark::State& state, double goalSeconds)
    {
        OpenTimes times;
        double idle = 0, idleRound = 0, whole = 0, wholeAtOnce = 0;
        for (auto _ : state) {
            if (!Reopen(&times)) {
                state.SkipWithError("the map did not open again");
                return;
            }
            state.SetIterationTime(times.program);
            idle = RunUntilIdle(&idleRound);
            view->Commands().Zoom().ZoomAboutPoint(Gdiplus::PointF(960, 540), 0.2);
            const double start = Now(Timing::Wall);
            PaintWhole();
            whole = Now(Timing::Wall) - start;
            view->Commands().Zoom().ZoomAboutPoint(Gdiplus::PointF(960, 540), 1.0);
            PaintWhole();
            // Opened again and shown whole at once, before the program was
            // idle.
            if (!Reopen()) {
                state.SkipWithError("the map did not open again");
                return;
            }
            view->Commands().Zoom().ZoomAboutPoint(Gdiplus::PointF(960, 540), 0.2);
            const double rushed = Now(Timing::Wall);
            PaintWhole();
            wholeAtOnce = Now(Timing::Wall) - rushed;
            view->Commands().Zoom().ZoomAboutPoint(Gdiplus::PointF(960, 540), 1.0);
            PaintWhole();
        }
        state.counters["whole_paint_before_idle_s"] = wholeAtOnce;
        state.counters["open_s"] = times.program;
        ReportRatio(state, "x_doc_open", times.program, times.model);
        state.counters["open_goal"] = times.program / goalSeconds;
        state.counters["idle_s"] = idle;
        state.counters["idle_round_ms"] = idleRound * 1000;
        state.counters["idle_round_goal"] = idleRound / 0.016;
        state.counters["built_goal"] = (times.program + idle) / 2.0;
        state.counters["whole_paint_before_idle_goal"] = wholeAtOnce / 1.0;
        ReportRatio(state, "x_whole_built", wholeAtOnce, whole);
        state.counters["whole_paint_s"] = whole;
        state.counters["whole_paint_goal"] = whole / 1.0;
    }

    // Step n of a drag of the first child: 3 units down and right when n is
    // even, back when odd, its picture redrawn, the root's picture mended
    // over it and the window painted.
    void DragStep(int n)
    {
        Gdiplus::Matrix shift;
        const float step = (n % 2) ? -3.0f : 3.0f;
        shift.Translate(step, step);
        const Gdiplus::RectF from = first->GetBounds(false);
        // As the Transform tool drags: the child selected, the holder and
        // the selection told of the drag.
        CViewContext& context = view->GetViewContext();
        if (!first->IsSelected())
            root->SelectChild(first, Gdiplus::PointF(0, 0), CViewContext(context), false);
        context.Moving = true;
        root->SetSelectionViewState(context);
        first->ApplyTransform(shift, false, true, false);
        root->RebuildCompositeOver({from, first->GetBounds(false)}, false);
        view->PaintToBuffer();
    }

    // The holder and the selection told that the drag steps are over.
    void EndDragSteps()
    {
        CViewContext& context = view->GetViewContext();
        context.Moving = false;
        root->SetSelectionViewState(context);
    }

    // The wall time of a drag step (DragStep) on the map as it is, the child
    // left where it was and the drag ended: the reference of an opened map's.
    double DragStepSeconds()
    {
        int n = 0;
        const double seconds = SecondsPerCall([&] { DragStep(n++); }, 5, 0.05, Timing::Wall);
        if (n % 2)
            DragStep(n);
        EndDragSteps();
        return seconds;
    }

    // One move step of the first child as a drag makes it (its picture
    // redrawn), the root's picture mended over it and the window painted,
    // timed by wall clock ("ms_per_step", the first step, which sets up the
    // drag, also alone: "first_step_ms"); then the move recorded as one
    // undo step: what it adds to the history ("step_bytes") and how many
    // children it wrote ("child_writes").
    void TimeDragSteps(benchmark::State& state)
    {
        const double before = double(doc->GetUndoHistory().GetSnapshotMemory());
        const Gdiplus::RectF was = first->GetBounds(false);
        int n = 0;
        double firstStep = 0;
        const LoopTimer timer(Timing::Wall);
        for (auto _ : state) {
            const double start = n == 0 ? Now(Timing::Wall) : 0;
            DragStep(n++);
            if (start > 0)
                firstStep = (Now(Timing::Wall) - start) * 1000;
        }
        state.counters["ms_per_step"] = timer.SecondsPerIteration(state) * 1000;
        state.counters["first_step_ms"] = firstStep;
        EndDragSteps();
        if (!doc->RecordItemUndoAction(int(type), UNDO_ACTION_MOVE, {first->GetId()},
                                       Gdiplus::PointF(was.X, was.Y),
                                       Gdiplus::SizeF(was.Width + 3, was.Height + 3))) {
            state.SkipWithError("no step");
            return;
        }
        state.counters["step_bytes"] = double(doc->GetUndoHistory().GetSnapshotMemory()) - before;
        state.counters["child_writes"] = double(doc->GetUndoHistory().GetLastCaptureChildWrites());
    }

    // How the recorded step is made: a move as the Transform tool's drag
    // makes it (RecordFirstMove), a nudge of arrow keys, the same with a
    // frame that tells its presses after the first as a drag under way (as
    // the program's frame does: the fixture's tells none), or the radius of
    // a light (another item's name) changed in its panel (RecordFirstEdit).
    enum class FirstEdit { Drag, Nudge, ToldNudge, Panel };

    // The first child moved by shift and the move recorded, then stepped
    // through the history (undo true: undone, else redone) with the
    // window's repaint, timed by wall clock ("ms_per_step"; "first_step_ms"
    // the first step alone, which may make what the later ones find, and
    // "later_step_ms" the mean of the others); the step back is not timed.
    // "records_read": the item records the step read.
    void TimeHistorySteps(benchmark::State& state, bool undo, Gdiplus::PointF shift = kShortMove,
                          FirstEdit edit = FirstEdit::Drag)
    {
        if (!(edit == FirstEdit::Drag ? RecordFirstMove(undo, shift) : RecordFirstEdit(undo, edit))) {
            state.SkipWithError("no step");
            return;
        }
        double timed = 0, first = 0;
        for (auto _ : state) {
            double seconds = 0;
            if (!HistoryStep(undo, seconds, &state))
                state.SkipWithError("the step failed");
            if (timed == 0)
                first = seconds;
            timed += seconds;
        }
        const auto n = double(state.iterations());
        state.counters["ms_per_step"] = n > 0 ? timed * 1000 / n : 0;
        state.counters["first_step_ms"] = first * 1000;
        if (n > 1)
            state.counters["later_step_ms"] = (timed - first) * 1000 / (n - 1);
        state.counters["records_read"] = double(doc->GetUndoHistory().GetLastStepReadCount());
    }

    // The move of a recorded step: a few units, or across the window.
    static inline const Gdiplus::PointF kShortMove{25, 10};
    static inline const Gdiplus::PointF kFarMove{2000, 1500};

    // The first child moved by shift and the move recorded (then undone
    // when the steps redo) and the window painted; false when no step was
    // recorded. The step's area spans both places, as the Transform tool's
    // does.
    bool RecordFirstMove(bool undo, Gdiplus::PointF by = kShortMove)
    {
        // One edit, as the Transform tool's press begins and its release
        // ends it.
        root->OpenEdit();
        const Gdiplus::RectF was = first->GetBounds(false);
        Gdiplus::Matrix shift;
        shift.Translate(by.X, by.Y);
        first->ApplyTransform(shift, false, true, false);
        const Gdiplus::RectF now = first->GetBounds(false);
        root->RebuildCompositeOver({was, now}, false);
        Gdiplus::RectF spanned;
        Gdiplus::RectF::Union(spanned, was, now);
        if (!doc->RecordItemUndoAction(int(type), UNDO_ACTION_MOVE, {first->GetId()},
                                       Gdiplus::PointF(spanned.X, spanned.Y),
                                       Gdiplus::SizeF(spanned.Width, spanned.Height))) {
            root->CloseEdit();
            return false;
        }
        root->CloseEdit();
        if (!undo && !view->StepHistory(true))
            return false;
        view->PaintToBuffer();
        return true;
    }

    // The first child selected and edited as the view's commands edit it
    // (undone when the steps redo), and the window painted:
    // edit Nudge five arrow nudges right and their key-up, Panel its record
    // changed through the property panels' route (a light's radius grown by
    // 20, another item's name); false when no step was recorded.
    bool RecordFirstEdit(bool undo, FirstEdit edit)
    {
        CViewContext& context = view->GetViewContext();
        const int tool = context.ToolId;
        root->SelectChild(first, Gdiplus::PointF(0, 0), CViewContext(context), false);
        const uint64_t before = doc->GetUndoHistory().GetShownState();
        if (edit == FirstEdit::Nudge || edit == FirstEdit::ToldNudge) {
            std::optional<qlmtest::CTestFrameAccess> frame;
            if (edit == FirstEdit::ToldNudge)
                frame.emplace().draggingWhile = &context.Moving;
            context.ToolId = TOOL_TRANSFORM;
            for (int i = 0; i < 5; ++i) {
                view->NudgeSelection(WXK_RIGHT);
                context.Moving = true;
            }
            view->EndNudgeSeries();
        } else {
            std::unique_ptr<CItemProperties> record(first->GetProperties()->Clone());
            if (auto* light = dynamic_cast<CLightSourceProperties*>(record.get())) {
                light->SetRadius(light->GetRadius() + 20);
            } else {
                CNameProp name = record->GetName();
                name.SetName(name.GetName() + wxS("!"));
                record->SetName(name);
            }
            view->Commands().PropertyRoutes().ApplyItemProperties(*record, {first->GetId()});
        }
        context.ToolId = tool;
        view->PaintToBuffer();
        if (doc->GetUndoHistory().GetShownState() == before)
            return false;
        if (!undo && !view->StepHistory(true))
            return false;
        view->PaintToBuffer();
        return true;
    }

    // One step through the history (undo or redo) with the window's
    // repaint, its wall time in seconds, then the step back, untimed (the
    // benchmark's timing paused over it when a state is given).
    bool HistoryStep(bool undo, double& seconds, benchmark::State* state = nullptr)
    {
        const double start = Now(Timing::Wall);
        bool stepped = view->StepHistory(undo);
        view->PaintToBuffer();
        seconds = Now(Timing::Wall) - start;
        if (state)
            state->PauseTiming();
        stepped = view->StepHistory(!undo) && stepped;
        view->PaintToBuffer();
        wxTheApp->ProcessPendingEvents();
        if (state)
            state->ResumeTiming();
        return stepped;
    }

    // The median wall time of an undo of the first child's recorded move
    // (HistoryStep) on the map as it is, the move redone after each and
    // undone at the end: the reference of an opened map's. 0 when no step
    // was recorded.
    double UndoSeconds(int steps = 9, Gdiplus::PointF shift = kShortMove)
    {
        if (!RecordFirstMove(true, shift))
            return 0;
        std::vector<double> times;
        for (int i = 0; i < steps; ++i) {
            double seconds = 0;
            if (!HistoryStep(true, seconds))
                return 0;
            times.push_back(seconds);
        }
        view->StepHistory(true);
        std::nth_element(times.begin(), times.begin() + steps / 2, times.end());
        return times[size_t(steps / 2)];
    }

    // The first child selected and its record changed through the property
    // panels' route, once an iteration (change gets a copy of the record and
    // the iteration's number): the edits of one type in a row amend one undo
    // step, whose size after the first edit is "step_bytes"; "ms_per_edit"
    // the wall time of one edit with its repaint.
    void TimeRecordEdits(benchmark::State& state, const std::function<void(CItemProperties&, int)>& change)
    {
        root->SelectChild(first, Gdiplus::PointF(0, 0), CViewContext(view->GetViewContext()), false);
        const double before = double(doc->GetUndoHistory().GetSnapshotMemory());
        double stepBytes = -1;
        int n = 0;
        const LoopTimer timer(Timing::Wall);
        for (auto _ : state) {
            std::unique_ptr<CItemProperties> record(first->GetProperties()->Clone());
            change(*record, n++);
            view->Commands().PropertyRoutes().ApplyItemProperties(*record, {first->GetId()});
            view->PaintToBuffer();
            if (stepBytes < 0)
                stepBytes = double(doc->GetUndoHistory().GetSnapshotMemory()) - before;
        }
        state.counters["ms_per_edit"] = timer.SecondsPerIteration(state) * 1000;
        state.counters["step_bytes"] = stepBytes;
        state.counters["child_writes"] = double(doc->GetUndoHistory().GetLastCaptureChildWrites());
    }

    // The map saved in one form (0 binary, 1 XML) and opened from that file
    // again, once an iteration; "x_raw_read" the open as a multiple of a raw
    // read of the same file.
    void TimeOpening(benchmark::State& state, bool xml)
    {
        const TempMapFile file(xml);
        if (!doc->SaveToPath(file)) {
            state.SkipWithError("the save failed");
            return;
        }
        const LoopTimer timer;
        for (auto _ : state) {
            CAtlavantDoc opened(1);
            if (!opened.Open(file).ok)
                state.SkipWithError("the map did not open");
            benchmark::DoNotOptimize(opened.GetDocVars().GetItems().size());
        }
        const double seconds = timer.SecondsPerIteration(state);
        ReportRatio(state, "x_raw_read", seconds, RawReadSeconds(file.utf8_string(), size_t(wxFileName::GetSize(file).GetValue())));
        state.counters["open_ms"] = seconds * 1000;
        state.SetLabel(xml ? "XML" : "binary");
    }

    // The map saved in one form (0 binary, 1 XML) to the same file once an
    // iteration; "save_ms" its time, "file_MB" the file's size.
    void TimeSaving(benchmark::State& state, bool xml)
    {
        const TempMapFile file(xml);
        const LoopTimer timer;
        for (auto _ : state)
            if (!doc->SaveToPath(file))
                state.SkipWithError("the save failed");
        state.counters["save_ms"] = timer.SecondsPerIteration(state) * 1000;
        state.counters["file_MB"] = double(wxFileName::GetSize(file).GetValue()) / (1024 * 1024);
        state.SetLabel(xml ? "XML" : "binary");
    }

    ItemType type;
    // The top-level item holding the children: the map root (0), or the
    // landmass that covers the map (1).
    int holder = 0;
    CLandmassItem* root = nullptr;
    CItem* first = nullptr;
    // The first paint of the map, which draws every child's picture.
    double firstPaintMs = 0;
};

// A map of children made for a fixture Map from count, and measure run on
// it; the benchmark skipped when the map (or its first child) is missing.
template <class Map, class Measure>
void OnChildMap(benchmark::State& state, int count, Measure&& measure)
{
    if (!Ready(state))
        return;
    Map map(count);
    if (!map.view || !map.first) {
        state.SkipWithError("no map");
        return;
    }
    measure(map);
}

// The three measures of a map of children, for a fixture Map made from a
// count (state.range(0); for opening the second range is the file form).
template <class Map>
void PaintChildMap(benchmark::State& state)
{
    OnChildMap<Map>(state, int(state.range(0)), [&](Map& map) {
        for (auto _ : state)
            map.PaintWhole();
        state.counters["first_paint_ms"] = map.firstPaintMs;
    });
}

template <class Map>
void OpenChildMap(benchmark::State& state)
{
    OnChildMap<Map>(state, int(state.range(0)), [&](Map& map) { map.TimeOpening(state, state.range(1) != 0); });
}

template <class Map>
void SaveChildMap(benchmark::State& state)
{
    OnChildMap<Map>(state, int(state.range(0)), [&](Map& map) { map.TimeSaving(state, state.range(1) != 0); });
}

template <class Map>
void DragInChildMap(benchmark::State& state)
{
    OnChildMap<Map>(state, int(state.range(0)), [&](Map& map) { map.TimeDragSteps(state); });
}

// The map of state.range(0) of each kind opened as the program opens one,
// fresh or after the warm-up of other work (state.range(1), see WarmUp.h),
// to its first paint and its first whole-map paint (TimeOpenToFirstPaint).
template <class Map>
void OpenChildMapToFirstPaint(benchmark::State& state, double goalSeconds)
{
    WarmUpWhenAsked(state, 1);
    OnChildMap<Map>(state, int(state.range(0)), [&](Map& map) { map.TimeOpenToFirstPaint(state, goalSeconds); });
}

// A drag step (TimeDragSteps) or an undo of a recorded move
// (TimeHistorySteps) on the map of state.range(0) of each kind saved and
// opened as the program opens one, fresh or after the warm-up
// (state.range(1)): the map as the user meets it after an open.
// "x_built" is the step's multiple of the same step on the map as it was
// made, every picture built, timed (reference) before the save.
template <class Map, class Reference, class Measure>
void OnOpenedChildMap(benchmark::State& state, Reference&& reference, Measure&& measure)
{
    WarmUpWhenAsked(state, 1);
    OnChildMap<Map>(state, int(state.range(0)), [&](Map& map) {
        const double built = reference(map);
        if (!map.Reopen() || !map.first) {
            state.SkipWithError("the map did not open again");
            return;
        }
        measure(map);
        ReportRatio(state, "x_built", state.counters["ms_per_step"] / 1000, built);
    });
}

template <class Map>
void DragInOpenedChildMap(benchmark::State& state)
{
    OnOpenedChildMap<Map>(
        state, [](Map& map) { return map.DragStepSeconds(); }, [&](Map& map) { map.TimeDragSteps(state); });
}

template <class Map>
void UndoInOpenedChildMap(benchmark::State& state)
{
    OnOpenedChildMap<Map>(
        state, [](Map& map) { return map.UndoSeconds(); }, [&](Map& map) { map.TimeHistorySteps(state, true); });
}

// The first child's recorded move undone (undo true) or redone, step after
// step (see TimeHistorySteps), on a map of state.range(0) of each kind.
template <class Map>
void StepHistoryInChildMap(benchmark::State& state, bool undo)
{
    OnChildMap<Map>(state, int(state.range(0)), [&](Map& map) { map.TimeHistorySteps(state, undo); });
}

// The same over a move across the window (CChildMapFixture::kFarMove), whose
// two places lie apart; "x_short_move" is the step's multiple of the undo
// of a short move on the same map (the median of 9, timed first).
template <class Map>
void StepFarMoveInChildMap(benchmark::State& state, bool undo)
{
    OnChildMap<Map>(state, int(state.range(0)), [&](Map& map) {
        const double shortMove = map.UndoSeconds();
        map.TimeHistorySteps(state, undo, CChildMapFixture::kFarMove);
        ReportRatio(state, "x_short_move", state.counters["ms_per_step"] / 1000, shortMove);
    });
}

// One child's record changed through the property panels' route, edit
// after edit (see TimeRecordEdits), on a map of state.range(0) of each kind.
template <class Map>
void EditInChildMap(benchmark::State& state, const std::function<void(CItemProperties&, int)>& change)
{
    OnChildMap<Map>(state, int(state.range(0)), [&](Map& map) { map.TimeRecordEdits(state, change); });
}

// The shape of a w x h rectangle from its corner (x, y).
inline CChildMapFixture::Shape RectangleOf(float w, float h)
{
    return [w, h](float x, float y) {
        return std::vector<Gdiplus::PointF>{{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}};
    };
}

// A closed wavy outline of count points about (cx, cy): radius r, swinging
// by amplitude a, waves times round.
inline std::vector<Gdiplus::PointF> WavyOutline(float cx, float cy, int count, double r, double a, int waves)
{
    std::vector<Gdiplus::PointF> points;
    for (int k = 0; k < count; ++k) {
        const double angle = k * 2 * std::numbers::pi / count;
        const double d = r + a * std::sin(waves * angle);
        points.emplace_back(cx + float(d * std::cos(angle)), cy + float(d * std::sin(angle)));
    }
    return points;
}

}  // namespace qlmbench

// The three measures of a map of children registered for a fixture Map:
// BM_<Name>MapPaint and BM_<Name>DragStep over 10,000 of each kind (the
// count named countName), BM_<Name>MapOpen over 1,000, 4,000 and 16,000 of
// each kind by file form, so that its growth shows.
#define QLM_CHILD_MAP_BENCHMARKS(Name, Map, countName)                                                  \
    void BM_##Name##MapPaint(benchmark::State& state) { qlmbench::PaintChildMap<Map>(state); }          \
    BENCHMARK(BM_##Name##MapPaint)->Arg(10000)->ArgName(countName)->Unit(benchmark::kMillisecond);      \
    void BM_##Name##MapOpen(benchmark::State& state) { qlmbench::OpenChildMap<Map>(state); }            \
    BENCHMARK(BM_##Name##MapOpen)                                                                       \
        ->ArgsProduct({{1000, 4000, 16000}, {0, 1}})                                                    \
        ->ArgNames({countName, "form"})                                                                 \
        ->Unit(benchmark::kMillisecond);                                                                \
    void BM_##Name##DragStep(benchmark::State& state) { qlmbench::DragInChildMap<Map>(state); }         \
    BENCHMARK(BM_##Name##DragStep)->Arg(10000)->ArgName(countName)->Unit(benchmark::kMillisecond)

// What a user meets of a map of children opened in the program: the open
// to the first paint and the first whole-map paint (BM_<Name>OpenToFirstPaint,
// the goal for the open goalSeconds), a drag step and an undo on the opened
// map (BM_<Name>OpenedDragStep, BM_<Name>OpenedUndo), each over count of
// each kind, fresh and after the warm-up of other work ("warm").
#define QLM_OPENED_CHILD_MAP_BENCHMARKS(Name, Map, countName, count, goalSeconds)                         \
    void BM_##Name##OpenToFirstPaint(benchmark::State& state)                                              \
    {                                                                                                      \
        qlmbench::OpenChildMapToFirstPaint<Map>(state, goalSeconds);                                       \
    }                                                                                                      \
    BENCHMARK(BM_##Name##OpenToFirstPaint)                                                                 \
        ->ArgsProduct({{count}, {0, 1}})                                                                   \
        ->ArgNames({countName, "warm"})                                                                    \
        ->Iterations(1)                                                                                    \
        ->UseManualTime()                                                                                  \
        ->Unit(benchmark::kMillisecond);                                                                   \
    void BM_##Name##OpenedDragStep(benchmark::State& state) { qlmbench::DragInOpenedChildMap<Map>(state); } \
    BENCHMARK(BM_##Name##OpenedDragStep)                                                                   \
        ->ArgsProduct({{count}, {0, 1}})                                                                   \
        ->ArgNames({countName, "warm"})                                                                    \
        ->Iterations(30)                                                                                   \
        ->Unit(benchmark::kMillisecond);                                                                   \
    void BM_##Name##OpenedUndo(benchmark::State& state) { qlmbench::UndoInOpenedChildMap<Map>(state); }    \
    BENCHMARK(BM_##Name##OpenedUndo)                                                                       \
        ->ArgsProduct({{count}, {0, 1}})                                                                   \
        ->ArgNames({countName, "warm"})                                                                    \
        ->Iterations(10)                                                                                   \
        ->Unit(benchmark::kMillisecond)
