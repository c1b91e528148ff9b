// The feature tool: one stamping drag step in Tile and in Scatter (Count 5)
// once the stroke holds about 2,000 boxes, on a landmass that holds 0 or
// 10,000 features already (the last 200 moves of the drag are timed,
// "ms_per_move" against a frame of 16 ms), and the stamp preview pass that
// follows the pointer on a 1920 x 1080 canvas ("ms_per_pass"). And one drag
// step of the transform tool that moves 1 or 500 selected single features
// among 10,000 on the map ("ms_per_step", against a frame of 16 ms). Needs
// a display (run under xvfb-run).
#include "view/QLMView.h"

#include "../GuiBench.h"
#include "../document/BenchFolder.h"

#include "items/feature/FeatureItem.h"
#include "items/feature/FeatureToolSettings.h"
#include "items/landmass/LandmassTestItems.h"
#include "render/PictureLibrary.h"
#include "support/TestMainFrame.h"

#include "document/AtlavantDoc.h"
#include "document/UpdateMgr.h"
#include "view/MapWindow.h"
#include "view/tools/FeatureTool.h"
#include "view/tools/ViewTools.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>

using Gdiplus::PointF;

namespace {

// Counted in stamped boxes, not in pointer moves: the untimed part of a stroke runs until it holds
// at least 1,990 of them, however many moves that takes.
constexpr int kBoxes = 2000;
constexpr int kTimedMoves = 200;

// "Bench/Stamps/Tree.png": a 20 x 20 round dot on a transparent ground.
CPictureLibrary& StampLibrary()
{
    static CPictureLibrary library;
    // The initialiser of a function-local static runs once, so the picture is drawn and its folder
    // added on the first call, and later calls return the same library. The file is saved before
    // the folder is handed over.
    static const bool made = [] {
        const std::filesystem::path folder = qlmbench::Folder() / "Bench" / "Stamps";
        std::filesystem::create_directories(folder);
        Gdiplus::Bitmap bitmap(20, 20, Gdiplus::PixelFormat32bppARGB);
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 20; ++x) {
                const double dx = x - 9.5, dy = y - 9.5;
                // Distances are taken from the middle of the 20 x 20 grid, which lies between
                // pixels 9 and 10. Pixel (0, 9) gives 90.25 + 0.25 = 90.5 and belongs to the dot;
                // the corner (0, 0) gives 180.5 and stays transparent.
                bitmap.SetPixel(x, y, dx * dx + dy * dy < 100 ? Gdiplus::Color(0xFF306020) : Gdiplus::Color(0));
            }
        const std::string file = (folder / "Tree.png").string();
        (void)bitmap.Save(std::wstring(file.begin(), file.end()), L"image/png");
        library.AddFolder(wxString::FromUTF8(folder.string()));
        return true;
    }();
    (void)made;
    return library;
}

// A main frame with one 4000 x 3000 map, set up for the feature tool. The other pointers are
// borrowed from the frame, the view and the document, and must not be used once the destructor has
// closed the maps. When no map could be opened, view and the pointers after it stay null, so a
// benchmark checks view before anything else.
struct StampBench {
    explicit StampBench(int placement, int features)
    {
        Gdiplus::EnsureStartup();
        frame = new qlmtest::CTestMainFrame;
        frame->featureLibrary = &StampLibrary();
        frame->advanced.SetCenterWhenZoomedOut(false);
        view = frame->NewMap(wxSize(4000, 3000));
        if (!view)
            return;
        doc = view->GetMapDocument();
        view->GetCanvas()->Hide();
        view->GetCanvas()->SetClientSize(wxSize(1920, 1080));
        view->UpdateVirtualSize();
        auto& items = doc->GetDocVars().GetItems();
        items.push_back(qlmtest::MakeLandmass(0, 0, 4000, 3000));
        land = items.back().get();
        // Well above the ids 1 to 10,000 that the transform benchmark gives its features, so the
        // two cannot clash.
        land->SetId(900001);
        CFeatureProperties look;
        look.SetPicture(CFeatureImageRef(wxS("Bench"), wxS("Stamps"), wxS("Tree.png")));
        std::vector<CItem*>& children = *land->GetChildrenOfType(int(ItemType::Feature));
        for (int i = 0; i < features; ++i) {
            auto* item = new CFeatureItem();
            item->SetPictureLibrary(&StampLibrary());
            item->ApplyProperties(&look);
            // Scatters the centres in a repeatable way: i = 30 gives 4110 % 3980 = 130 and 11370 %
            // 2980 = 2430. The pair of remainders repeats only after 593,020 steps, so 10,000
            // features all get different centres.
            item->MoveCenterTo(PointF(float((i * 137) % 3980), float((i * 379) % 2980)), false);
            children.push_back(item);
        }
        // The history's latest state: the undo after each timed stroke
        // comes back to the landmass.
        doc->RecordUndoAction(UNDO_SUBJECT_LANDMASS, UNDO_ACTION_ADD, {900001}, PointF(0, 0),
                              Gdiplus::SizeF(4000, 3000));
        // The picture goes into the view's default record first, because the in-progress item then
        // takes its look from that record.
        auto* record = dynamic_cast<CFeatureProperties*>(view->GetDefaultProperties(int(ItemType::Feature)));
        record->SetPicture(look.GetPicture());
        tool = dynamic_cast<CFeatureItem*>(view->GetInProgressItem(int(ItemType::Feature)));
        tool->ApplyProperties(record);
        settings = dynamic_cast<CFeatureToolSettings*>(frame->GetToolSettings(TOOL_FEATURE));
        settings->Placement = placement;
        settings->Count = 5;
        view->GetViewContext().ToolId = TOOL_FEATURE;
        view->GetViewContext().ToolKind = 1;
    }
    // Runs after an early return from the constructor too, since frame is set by then. wxWidgets
    // puts off deleting a frame given to Destroy(), so the pending events are processed here
    // rather than during the next benchmark.
    ~StampBench()
    {
        frame->CloseAllMaps();
        frame->Destroy();
        wxTheApp->ProcessPendingEvents();
    }
    // A copy would close and destroy the same frame a second time.
    StampBench(const StampBench&) = delete;
    StampBench& operator=(const StampBench&) = delete;

    // The i-th point of a drag that sweeps rows 20 apart across the land.
    static PointF Along(int i)
    {
        // Odd rows run backwards, so neighbouring points are always 20 apart, with no jump at a
        // row's end: i = 189 gives (3810, 30), i = 190 gives (3810, 50) and i = 191 gives (3790,
        // 50).
        const int perRow = 190;
        const int row = i / perRow;
        const int column = row % 2 == 0 ? i % perRow : perRow - 1 - i % perRow;
        return PointF(float(30 + 20 * column), float(30 + 20 * row));
    }
    void Move(const PointF& p)
    {
        if (settings->Placement == CFeatureToolSettings::kScatter)
            view->GetTools().Feature().StampMove(p, CFeatureToolSettings::kScatter);
        else
            view->GetTools().Feature().StampMove(p, CFeatureToolSettings::kTile);
    }

    qlmtest::CTestMainFrame* frame = nullptr;
    CQLMView* view = nullptr;
    CAtlavantDoc* doc = nullptr;
    CLandmassItem* land = nullptr;
    CFeatureItem* tool = nullptr;
    CFeatureToolSettings* settings = nullptr;
};

// range(0): the placement (1 Tile, 3 Scatter); range(1): features on the
// landmass before the stroke.
void BM_FeatureStampDragStep(benchmark::State& state)
{
    if (!qlmbench::Ready(state))
        return;
    StampBench bench(int(state.range(0)), int(state.range(1)));
    if (!bench.view) {
        state.SkipWithError("no view");
        return;
    }
    double total = 0;
    int64_t moves = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // The press takes point 0, and i then runs on through the untimed moves, the timed moves
        // and the release, so the whole stroke follows one path without going over a point twice.
        bench.view->GetTools().Feature().FeatureToolDown(StampBench::Along(0), bench.tool, bench.settings);
        int i = 1;
        while (bench.view->GetTools().Feature().GetStampedBoxes().size() + 10 < size_t(kBoxes))
            bench.Move(StampBench::Along(i++));
        state.ResumeTiming();
        // A separate clock covers just the 200 moves, and the sum is divided by all moves timed:
        // two iterations taking 800 ms together give 800 / 400 = 2 ms per move.
        const auto start = std::chrono::steady_clock::now();
        for (int k = 0; k < kTimedMoves; ++k)
            bench.Move(StampBench::Along(i++));
        total += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        moves += kTimedMoves;
        state.PauseTiming();
        // Read while the stroke is still open, before the release and the undo below. The land is
        // looked up in the document again instead of through the pointer kept since construction.
        state.counters["boxes"] = double(bench.view->GetTools().Feature().GetStampedBoxes().size());
        state.counters["on_land"] =
            double(bench.doc->GetDocVars().GetItems()[1]->GetChildrenOfType(int(ItemType::Feature))->size());
        // Undoing the stroke lets the next iteration start from the same number of features;
        // otherwise each one would begin on a fuller landmass.
        bench.view->GetTools().Feature().ReleaseFeatureTool(StampBench::Along(i), bench.tool, bench.settings);
        bench.doc->Undo();
        wxTheApp->ProcessPendingEvents();
        state.ResumeTiming();
    }
    state.counters["ms_per_move"] = total / double(moves);
}
// The iteration count is fixed because every iteration first has to build a stroke of about 2,000
// boxes outside the timing.
BENCHMARK(BM_FeatureStampDragStep)
    ->ArgsProduct({{CFeatureToolSettings::kTile, CFeatureToolSettings::kScatter}, {0, 10000}})
    ->ArgNames({"placement", "features"})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);

void BM_FeatureStampPreviewPass(benchmark::State& state)
{
    if (!qlmbench::Ready(state))
        return;
    StampBench bench(CFeatureToolSettings::kSingle, 10000);
    if (!bench.view) {
        state.SkipWithError("no view");
        return;
    }
    // A full paint beforehand keeps the cost of drawing the whole map out of the first timed pass.
    bench.view->TriggerScreenUpdate(DRAW_FULL, nullptr, PointF(-1, -1));
    bench.view->PaintToBuffer();
    double total = 0;
    int step = 0;
    for (auto _ : state) {
        // Each pass moves the pointer, by 7 across and 3 down, and the remainders keep it within x
        // 200 to 1699 and y 200 to 899, inside the canvas.
        const PointF p(float(200 + (step * 7) % 1500), float(200 + (step * 3) % 700));
        ++step;
        const auto start = std::chrono::steady_clock::now();
        bench.view->NotePointer(wxPoint(int(p.X), int(p.Y)));
        bench.view->TriggerScreenUpdate(DRAW_FEATURE_PREVIEW, nullptr, p);
        benchmark::DoNotOptimize(bench.view->PaintToBuffer());
        total += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    }
    state.counters["ms_per_pass"] = total / double(state.iterations());
}
BENCHMARK(BM_FeatureStampPreviewPass)->Unit(benchmark::kMillisecond)->Iterations(100);

// range(0): selected features among 10,000 on the map.
void BM_FeatureTransformDragStep(benchmark::State& state)
{
    if (!qlmbench::Ready(state))
        return;
    const int selected = int(state.range(0));
    StampBench bench(CFeatureToolSettings::kSingle, 0);
    if (!bench.view) {
        state.SkipWithError("no view");
        return;
    }
    CQLMView* view = bench.view;
    // The features go into the document's first item, not into the landmass the fixture added
    // after it.
    CLandmassItem* root = bench.doc->GetDocVars().GetItems()[0].get();
    CFeatureProperties look;
    look.SetPicture(CFeatureImageRef(wxS("Bench"), wxS("Stamps"), wxS("Tree.png")));
    std::vector<CItem*>& children = *root->GetChildrenOfType(int(ItemType::Feature));
    // A copy, so that selecting with the select tool leaves the view's own context alone.
    CViewContext select = view->GetViewContext();
    select.ToolId = TOOL_SELECT;
    constexpr int kFeatures = 10000;
    int chosen = 0;
    for (int i = 0; i < kFeatures; ++i) {
        auto* item = new CFeatureItem();
        item->SetPictureLibrary(&StampLibrary());
        item->ApplyProperties(&look);
        // Centres stay at least 20 units from the map's edges, so a drag of 3 units does not carry
        // them off it.
        item->MoveCenterTo(PointF(float(20 + (i * 137) % 3960), float(20 + (i * 379) % 2960)), false);
        item->SetId(i + 1);
        children.push_back(item);
        // Spreads the selection evenly: 500 takes every 20th feature, 1 takes just the first. The
        // chosen test matters when the division leaves a remainder: 300 would give a stride of 33
        // and 304 hits. The argument must lie between 1 and 10,000, or the stride fails as a
        // divisor.
        if (i % (kFeatures / selected) == 0 && chosen < selected) {
            item->SetSelected(true, item->GetCenter(nullptr), select);
            ++chosen;
        }
    }
    // The features were put straight into the child list and selected one by one, so the root's
    // selected list is rebuilt before the bounds are asked for and the selection box is set from
    // them.
    root->RebuildSelectedList();
    view->ResetSelectionBox(view->GetSelectionBounds(false));
    view->TriggerScreenUpdate(DRAW_FULL, nullptr, PointF(-1, -1));
    view->PaintToBuffer();
    CViewContext& context = view->GetViewContext();
    context.ToolId = TOOL_TRANSFORM;
    context.ToolKind = 0;
    const Gdiplus::RectF box = view->GetSelectionBox().GetBounds(0);
    // Stands in for a press in the middle of the selection box, which is why the box must be set
    // before this point.
    context.DownPoint = PointF(box.X + box.Width / 2, box.Y + box.Height / 2);
    context.Moving = true;
    double total = 0;
    int i = 0;
    for (auto _ : state) {
        // Back and forth by 3 units, so that the features stay where they are.
        const float dx = (i++ & 1) ? -3.0f : 3.0f;
        const auto start = std::chrono::steady_clock::now();
        view->DragTransform(PointF(context.DownPoint.X + dx, context.DownPoint.Y), true);
        total += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    }
    state.counters["ms_per_step"] = total / double(state.iterations());
}
BENCHMARK(BM_FeatureTransformDragStep)->Arg(1)->Arg(500)->ArgName("selected")->Unit(benchmark::kMillisecond)->Iterations(50);

}  // namespace
