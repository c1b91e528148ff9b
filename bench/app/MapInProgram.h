// What the benchmarks of whole maps in the program share: the time since a
// moment, the source tree's sample maps, a map with every item copied, the
// items counted, a map opened and closed as the File menu does it, a click
// on the map, the canvas made ready for the transform tool, and the open,
// render and save of a whole map. Needs a display (run under xvfb-run).
#pragma once

#include "../GuiBench.h"
#include "../document/BenchFolder.h"
#include "ProgramFrame.h"

#include "document/AtlavantDoc.h"
#include "items/landmass/LandmassItem.h"
#include "render/DataFolders.h"
#include "view/MapWindow.h"
#include "view/QLMView.h"

#include <benchmark/benchmark.h>

#include <wx/filefn.h>
#include <wx/log.h>

#include <chrono>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace qlmbench {

inline double Seconds(std::chrono::steady_clock::time_point since)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

// The source tree's sample map of the name ("Overland Sample"), or empty
// when there is none.
inline wxString SampleMapFile(const wxString& name)
{
    const wxString file = wxString(wxS(QLM_SOURCE_RESOURCES)) + wxS("/Sample Maps/") + name + wxS(".qlm");
    return wxFileExists(file) ? file : wxString();
}

// instances - 1 copies of every item, each shifted a little further: the
// landmasses with their children, the map root's children one by one. New
// ids for all.
inline void CopyEveryItem(CAtlavantDoc& doc, int instances)
{
    auto& items = doc.GetDocVars().GetItems();
    const size_t landmasses = items.size();
    CLandmassItem* root = items.front().get();
    std::vector<std::pair<int, CItem*>> rootChildren;
    for (int type = 0; type < kItemTypeCount; ++type)
        if (std::vector<CItem*>* of = root->GetChildrenOfType(type))
            for (CItem* child : *of)
                rootChildren.emplace_back(type, child);
    auto renumber = [](CItem& item) {
        item.SetId(CItem::NextId());
        std::vector<CItem*> children;
        item.CollectChildren(children);
        for (CItem* child : children)
            if (child)
                child->SetId(CItem::NextId());
    };
    for (int copy = 1; copy < instances; ++copy) {
        const Gdiplus::Matrix shift(1, 0, 0, 1, float(copy * 23), float(copy * 17));
        for (size_t i = 1; i < landmasses; ++i) {
            std::unique_ptr<CLandmassItem> land(static_cast<CLandmassItem*>(items[i]->Clone()));
            land->ApplyTransform(shift, true, false, false);
            renumber(*land);
            items.push_back(std::move(land));
        }
        for (const auto& [type, child] : rootChildren) {
            CItem* twin = child->Clone();
            twin->ApplyTransform(shift, true, false, false);
            renumber(*twin);
            root->GetChildrenOfType(type)->push_back(twin);
        }
    }
}

inline int CountItems(const CAtlavantDoc& doc)
{
    int count = 0;
    const auto& items = doc.GetDocVars().GetItems();
    for (size_t i = 0; i < items.size(); ++i) {
        std::vector<CItem*> children;
        items[i]->CollectChildren(children);
        count += int(children.size()) + (i > 0 ? 1 : 0);
    }
    return count;
}

// The source tree's sample of the name written to the benchmarks' folder as
// <prefix>-once.qlm, or with every item ten times as <prefix>-copied.qlm;
// empty when there is no sample or it could not be written.
inline wxString WriteSampleCopy(const wxString& sampleName, const std::string& prefix, bool copied)
{
    SetDataRoot(wxS(QLM_SOURCE_RESOURCES));
    const wxString sample = SampleMapFile(sampleName);
    if (sample.empty())
        return wxString();
    const std::string name = prefix + (copied ? "-copied" : "-once") + ".qlm";
    const wxString path = wxString::FromUTF8((Folder() / name).string());
    Gdiplus::EnsureStartup();
    CAtlavantDoc doc(20261229);
    if (!doc.Open(sample).ok)
        return wxString();
    if (copied)
        CopyEveryItem(doc, 10);
    return doc.SaveToPath(path) ? path : wxString();
}

// The map opened in the program as File > Open does, until idle.
inline CQLMView* OpenInProgram(ProgramFrame& program, const wxString& path)
{
    wxDocument* document = program.manager->CreateDocument(path, wxDOC_SILENT);
    auto* view = document ? wxDynamicCast(document->GetFirstView(), CQLMView) : nullptr;
    if (view)
        PumpUntilIdle(view);
    return view;
}

inline void CloseAll(ProgramFrame& program)
{
    for (wxDocument* document : program.manager->GetDocumentsVector())
        document->Modify(false);
    program.manager->CloseDocuments(true);
    PumpUntilIdle(nullptr);
}

// The canvas pixel of a map point as the view shows it.
inline wxPoint CanvasPointOf(CQLMView& view, const Gdiplus::PointF& at)
{
    const Gdiplus::PointF origin = view.GetMapOrigin(view.GetZoom());
    const wxPoint scroll = view.GetScrollPosition();
    return wxPoint(int(at.X * view.GetZoom() + origin.X) - scroll.x, int(at.Y * view.GetZoom() + origin.Y) - scroll.y);
}

// A mouse event of the view at a map point.
inline wxMouseEvent MouseAt(CQLMView& view, wxEventType type, const Gdiplus::PointF& at, bool leftDown)
{
    wxMouseEvent event(type);
    event.SetPosition(CanvasPointOf(view, at));
    event.SetLeftDown(leftDown);
    return event;
}

// A press of the left button at a map point and its release at another,
// the pointer moved to the first first (what it hovers is what the press
// takes) and, held down, to the second when they differ: the press
// captures the mouse, the release gives it back.
inline void DragAt(CQLMView& view, const Gdiplus::PointF& from, const Gdiplus::PointF& to)
{
    wxMouseEvent hover = MouseAt(view, wxEVT_MOTION, from, false);
    view.OnMouseMove(hover);
    wxMouseEvent press = MouseAt(view, wxEVT_LEFT_DOWN, from, true);
    view.OnLButtonDown(press);
    if (to.X != from.X || to.Y != from.Y) {
        wxMouseEvent drag = MouseAt(view, wxEVT_MOTION, to, true);
        view.OnMouseMove(drag);
    }
    wxMouseEvent release = MouseAt(view, wxEVT_LEFT_UP, to, false);
    view.OnLButtonUp(release);
}

// A click of the left button at a map point.
inline void ClickAt(CQLMView& view, const Gdiplus::PointF& at)
{
    DragAt(view, at, at);
}

// The canvas at 1920 x 1080, painting only when asked, the transform tool
// picked.
inline void ShowForTransform(CQLMView& view)
{
    view.GetCanvas()->Hide();
    view.GetCanvas()->SetClientSize(1920, 1080);
    view.UpdateVirtualSize();
    view.GetViewContext().ToolId = TOOL_TRANSFORM;
    view.GetViewContext().ToolKind = 0;
}

// The selection moved by an arrow key (right, then left, in turn; its undo
// step recorded on the key's release) and the paint that follows, once for
// each iteration: the counters move_ms, redraw_ms and redraw_goal
// (redraw_ms / 16: under 1 meets the goal of a frame at 60 Hz). Ends with
// an error when a key leaves the selection where it was (nothing selected,
// or nothing the key moves): then no move was measured.
inline void MoveByKeysAndRedraw(benchmark::State& state, CQLMView& view)
{
    view.TriggerScreenUpdate(DRAW_FULL, nullptr, Gdiplus::PointF(-1, -1));
    view.PaintToBuffer();
    double move = 0, redraw = 0;
    int key = WXK_RIGHT;
    const auto sameBox = [](const Gdiplus::RectF& a, const Gdiplus::RectF& b) {
        return a.X == b.X && a.Y == b.Y && a.Width == b.Width && a.Height == b.Height;
    };
    for (auto _ : state) {
        const Gdiplus::RectF was = view.GetSelectionBounds(false);
        auto start = std::chrono::steady_clock::now();
        wxKeyEvent down(wxEVT_KEY_DOWN);
        down.m_keyCode = key;
        view.OnKeyDown(down);
        wxKeyEvent up(wxEVT_KEY_UP);
        up.m_keyCode = key;
        view.OnKeyUp(up);
        move += Seconds(start);
        start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(view.PaintRequestedToBuffer());
        redraw += Seconds(start);
        if (!view.HasSelection() || sameBox(view.GetSelectionBounds(false), was)) {
            state.SkipWithError("the key left the selection where it was");
            return;
        }
        key = key == WXK_RIGHT ? WXK_LEFT : WXK_RIGHT;
    }
    const double n = double(state.iterations());
    state.counters["move_ms"] = move / n * 1000;
    state.counters["redraw_ms"] = redraw / n * 1000;
    state.counters["redraw_goal"] = redraw / n * 1000 / 16.0;
}

// In the program's main frame (1920 x 1080): File > Open until idle, the
// whole map rendered at 100 % (one pixel a map unit, as the window samples
// it) and File > Save to a new file, once an iteration (its manual time the
// three together). Counters: open_s, render_s, save_s, items (top-level
// landmasses and children).
inline void OpenRenderSave(benchmark::State& state, const wxString& path)
{
    wxLog::SetLogLevel(wxLOG_Warning);
    ProgramFrame program(wxSize(1920, 1080));
    PumpUntilIdle(nullptr);
    const wxString saved = path + wxS(".saved.qlm");
    double open = 0, render = 0, save = 0;
    int items = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        CQLMView* view = OpenInProgram(program, path);
        if (!view) {
            state.SkipWithError("the map did not open");
            return;
        }
        open = Seconds(start);
        const wxSize size = view->GetMapSettings().Size;
        start = std::chrono::steady_clock::now();
        const std::unique_ptr<Gdiplus::Bitmap> whole = view->RenderMapArea(wxRect(size));
        render = Seconds(start);
        if (!whole) {
            state.SkipWithError("no render");
            return;
        }
        start = std::chrono::steady_clock::now();
        if (!view->GetMapDocument()->OnSaveDocument(saved)) {
            state.SkipWithError("not saved");
            return;
        }
        save = Seconds(start);
        state.SetIterationTime(open + render + save);
        items = CountItems(*view->GetMapDocument());
        CloseAll(program);
    }
    state.counters["open_s"] = open;
    state.counters["render_s"] = render;
    state.counters["save_s"] = save;
    state.counters["items"] = items;
    wxRemoveFile(saved);
}

// The runs of an open, render and save benchmark: the map once (copied 0)
// and with every item ten times (copied 1), one timed iteration each.
inline void OpenRenderSaveRuns(benchmark::internal::Benchmark* runs)
{
    runs->ArgName("copied")->Arg(0)->Arg(1)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
}

}  // namespace qlmbench
