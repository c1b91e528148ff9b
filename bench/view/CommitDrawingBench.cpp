// Committing drawings, run as the view runs them with a stand-in main frame
// that holds the tool settings records: 1,000 roads committed in turn through
// FinishDrawing (each with its undo snapshot of the growing map; per_call
// for 1,000 roads on maps of 0 and 5,000 roads); the landmass tool's Add and
// Subtract into targets of 3,000 and 30,000 points; a Fill generating a
// dozen landmasses. Each refuses a run that did not do its work. Needs a
// display for the toolkit (run under xvfb-run).
#include "view/QLMView.h"

#include "../GuiBench.h"

#include "document/AtlavantDoc.h"
#include "document/TestDocument.h"
#include "items/base/ItemRegistry.h"
#include "items/landmass/LandmassItem.h"
#include "view/ViewEvents.h"
#include "view/ViewHost.h"
#include "view/tools/DrawingTool.h"
#include "view/tools/ViewTools.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

// Drops every event the view posts.
class DiscardingSink : public wxEvtHandler {
public:
    void QueueEvent(wxEvent* event) override { delete event; }
};

// The least of a main frame: the tool settings records, neutral answers.
class BenchHost : public CViewHost {
public:
    BenchHost() : m_settings(CItemRegistry::Instance().CreateAllToolSettings()) {}
    CViewContext& GetViewContext() override { return m_context; }
    CAdvancedSettingsRecord GetAdvancedSettings() const override { return {}; }
    CToolSettings* GetToolSettings(int toolId) override
    {
        return toolId >= 0 && size_t(toolId) < m_settings.size() ? m_settings[size_t(toolId)].get() : nullptr;
    }
    CSelectionToolSettings& GetSelectionToolSettings() override { return m_selection; }
    void SetToolState(int) override {}
    bool GetAngleSnap() const override { return false; }
    int GetAngleIncrement() const override { return 45; }
    int GetRulerUnit() const override { return 0; }
    CPictureLibrary* GetFeatureLibrary() const override { return nullptr; }
    CPictureLibrary* GetTextureLibrary() const override { return nullptr; }
    CPictureLibrary* GetBorderLibrary() const override { return nullptr; }
    std::vector<bool> GetLayerGroupStates() const override { return {}; }
    std::vector<CItem*>& GetClipboard() override { return m_clipboard; }
    std::vector<CItem*>& GetTransferList() override { return m_clipboard; }
    wxDocManager* GetDocumentManager() const override { return nullptr; }
    wxAuiMDIParentFrame* GetParentFrame() const override { return nullptr; }
    wxMenu* BuildMapContextMenu() override { return nullptr; }
    wxMenu* BuildGuidelineContextMenu() override { return nullptr; }
    wxEvtHandler* GetEventSink() override { return &m_sink; }
    void SetUpdatingView(CQLMView*) override {}
    CQLMView* GetUpdatingView() const override { return nullptr; }

private:
    std::vector<std::unique_ptr<CToolSettings>> m_settings;
    CViewContext m_context;
    CSelectionToolSettings m_selection;
    std::vector<CItem*> m_clipboard;
    DiscardingSink m_sink;
};

// A map of 8000 x 6000 shown by a view under the stand-in frame.
struct CommitMap {
    CommitMap()
    {
        // Paths made before the drawing library starts have no points.
        Gdiplus::EnsureStartup();
        SetViewHost(&host);
        doc = qlmtest::NewMap();
        CMapSettings settings = doc->GetDocVars().GetMapSettings();
        settings.Size = wxSize(8000, 6000);
        doc->SetMapSettings(settings);
        doc->GetDocVars().GetItems()[0]->SetMapSize(settings.Size);
        view = std::make_unique<CQLMView>();
        view->AttachDocument(doc.get());
        view->GetViewContext().ToolId = TOOL_ROAD;
        view->GetViewContext().ToolKind = 1;
    }
    ~CommitMap()
    {
        view.reset();
        doc.reset();
        SetViewHost(nullptr);
    }
    // The in-progress road drawn as a stroke of 20 points from (x, y).
    void DrawRoad(float x, float y)
    {
        CItem* road = view->GetInProgressItem(int(ItemType::Road));
        road->SetPosition(Gdiplus::PointF(x, y));
        Gdiplus::PointF points[20];
        for (int i = 0; i < 20; ++i)
            points[i] = Gdiplus::PointF(x + 15.0f * float(i), y + 7.0f * float(i % 3));
        road->GetPath()->AddLines(points, 20);
    }
    void CommitRoads(int count)
    {
        for (int i = 0; i < count; ++i) {
            DrawRoad(float(i * 71 % 7500), float(i * 89 % 5800));
            view->FinishDrawing(TOOL_ROAD, 1, true, true, false);
        }
    }

    BenchHost host;
    std::unique_ptr<CAtlavantDoc> doc;
    std::unique_ptr<CQLMView> view;
};

// 1,000 roads committed one after the other on a map that already holds
// arg roads; each commit records its undo step with the map's snapshot.
void BM_CommitRoads(benchmark::State& state)
{
    if (!qlmbench::Ready(state))
        return;
    constexpr int kCalls = 1000;
    // Each map is torn down at the next iteration's set-up, outside the
    // timing: the loop must end with the timer running.
    std::unique_ptr<CommitMap> held;
    for (auto _ : state) {
        state.PauseTiming();
        held.reset();
        held = std::make_unique<CommitMap>();
        CommitMap& map = *held;
        map.CommitRoads(int(state.range(0)));
        state.ResumeTiming();
        map.CommitRoads(kCalls);
    }
    qlmbench::ReportPerCall(state, kCalls);
}
BENCHMARK(BM_CommitRoads)->Arg(0)->Arg(5000)->ArgName("roads")->Unit(benchmark::kMillisecond)->Iterations(1);

// The landmass tool current, with the line pen and the operation (Add 1,
// Subtract 2, Fill 3).
CToolSettings& UseLandmassTool(CommitMap& map, int operation)
{
    map.view->GetViewContext().ToolId = TOOL_LANDMASS;
    map.view->GetViewContext().ToolKind = 1;
    CToolSettings& settings = *map.host.GetToolSettings(TOOL_LANDMASS);
    settings.PenType = CToolSettings::kPenLine;
    settings.EditOperation = operation;
    return settings;
}

void ClickLandmassTool(CommitMap& map, const Gdiplus::PointF& p)
{
    map.view->GetTools().Landmass().LandmassToolDown(p);
    map.view->GetTools().Landmass().LandmassButtonUp(p);
}

// A landmass whose outline is a circle of points points, and a figure
// drawn with the line pen across its right edge, from inside it out to a
// last click still outside: what the drawing's end merges into the circle
// (arg 1 Add, 2 Subtract). A run whose merge changed nothing of the circle,
// or did it in more or fewer than one undo step, is refused.
void BM_MergeIntoLandmass(benchmark::State& state)
{
    if (!qlmbench::Ready(state))
        return;
    const int points = int(state.range(0));
    const int operation = int(state.range(1));
    int pointsAfter = 0;
    // Each map is torn down at the next iteration's set-up, outside the
    // timing: the loop must end with the timer running.
    std::unique_ptr<CommitMap> held;
    for (auto _ : state) {
        state.PauseTiming();
        held.reset();
        held = std::make_unique<CommitMap>();
        CommitMap& map = *held;
        CLandmassItem* target = qlmtest::AddLandmass(*map.doc, 0, 0, 0, 0);
        std::vector<Gdiplus::PointF> circle(static_cast<size_t>(points));
        for (int i = 0; i < points; ++i) {
            const double a = 2 * 3.14159265358979 * i / points;
            circle[size_t(i)] = Gdiplus::PointF(float(2000 + 1500 * std::cos(a)), float(2000 + 1500 * std::sin(a)));
        }
        Gdiplus::GraphicsPath outline(Gdiplus::FillModeAlternate);
        outline.AddPolygon(circle.data(), points);
        target->ReplacePaths(&outline, &outline);
        target->RebuildSelectionBox();
        if (target->GetPointCount() < points) {
            state.SkipWithError("the circle is not the landmass's outline");
            return;
        }
        UseLandmassTool(map, operation);
        for (const Gdiplus::PointF& p : {Gdiplus::PointF(3000, 1800), Gdiplus::PointF(4000, 1800),
                                         Gdiplus::PointF(4000, 2200), Gdiplus::PointF(3500, 2300)})
            ClickLandmassTool(map, p);
        const int steps = map.doc->GetUndoHistory().GetNewest();
        // The merge the drawing's end makes, without the progress dialog
        // of a large target.
        state.ResumeTiming();
        map.view->GetTools().Landmass().MergeIntoLandmass(target, nullptr);
        state.PauseTiming();
        pointsAfter = target->GetPointCount();
        if (map.doc->GetUndoHistory().GetNewest() != steps + 1 || pointsAfter == points) {
            state.SkipWithError("the drawing was not merged into the landmass");
            return;
        }
        state.ResumeTiming();
    }
    state.counters["points_after"] = double(pointsAfter);
    qlmbench::ReportPerCall(state, 1);
}
BENCHMARK(BM_MergeIntoLandmass)
    ->ArgsProduct({{3000, 30000}, {1, 2}})
    ->ArgNames({"points", "op"})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

// The landmass tool's Fill over an ellipse spanned with the tool (its
// release makes the landmasses: a dozen). A run that made none is
// refused.
void BM_FillLandmasses(benchmark::State& state)
{
    if (!qlmbench::Ready(state))
        return;
    size_t made = 0;
    // Each map is torn down at the next iteration's set-up, outside the
    // timing: the loop must end with the timer running.
    std::unique_ptr<CommitMap> held;
    for (auto _ : state) {
        state.PauseTiming();
        held.reset();
        held = std::make_unique<CommitMap>();
        CommitMap& map = *held;
        CToolSettings& settings = UseLandmassTool(map, 3);
        settings.PenType = CToolSettings::kPenFractal;
        settings.DrawShape = 1;
        settings.MinSize = 120;
        settings.Density = 20;
        CItem* drawn = map.view->GetInProgressItem(int(ItemType::Landmass));
        map.view->GetTools().Landmass().LandmassToolDown(Gdiplus::PointF(1000, 1000));
        map.view->GetTools().Pen().DragPen(Gdiplus::PointF(2600, 2200), drawn, &settings, false);
        const size_t before = map.doc->GetDocVars().GetItems().size();
        state.ResumeTiming();
        map.view->GetTools().Landmass().LandmassButtonUp(Gdiplus::PointF(2600, 2200));
        state.PauseTiming();
        made = map.doc->GetDocVars().GetItems().size() - before;
        if (made == 0) {
            state.SkipWithError("the fill made no landmass");
            return;
        }
        state.ResumeTiming();
    }
    state.counters["landmasses"] = double(made);
    qlmbench::ReportPerCall(state, 1);
}
BENCHMARK(BM_FillLandmasses)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
