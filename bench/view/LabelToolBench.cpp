// The label tool in the map view: one typed character, from the key to the
// finished paint of the temporary items, in a label of 10, 1,000 and 10,000
// characters (lines of about 60) on a 1920 x 1080 view (under 16 ms at 1,000
// characters); and the label cursor's search over a map of 10,000 labels.
// Needs a display (run under xvfb-run).
#include "view/QLMView.h"
#include "view/tools/PlacementTools.h"
#include "view/tools/ViewTools.h"

#include "../GuiBench.h"
#include "ViewBenchFixture.h"

#include "items/label/LabelItem.h"
#include "items/label/LabelToolSettings.h"
#include "items/landmass/LandmassItem.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

std::wstring TextOf(int n)
{
    static const std::wstring words = L"The long road winds over the hills to the sea ";
    std::wstring text;
    while (static_cast<int>(text.size()) < n)
        text += words;
    text.resize(static_cast<size_t>(n));
    for (size_t i = 60; i < text.size(); i += 60)
        text[i] = L'\n';
    return text;
}

struct LabelMap : qlmbench::CViewBenchFixture {
    explicit LabelMap(int) : CViewBenchFixture(wxSize(4000, 3000), wxSize(1920, 1080))
    {
        if (!view)
            return;
        view->GetViewContext().ToolId = TOOL_LABEL;
        view->GetViewContext().ToolKind = 1;
        if (auto* settings = dynamic_cast<CLabelToolSettings*>(frame->GetToolSettings(TOOL_LABEL)))
            settings->LabelType = CLabelToolSettings::kHorizontal;
        PaintWhole();
    }
};

void Key(CQLMView* view, int c)
{
    wxKeyEvent event(wxEVT_CHAR);
    event.m_keyCode = c == 8 ? WXK_BACK : c;
    event.m_uniChar = wxChar(c);
    view->OnChar(event);
}

// range(0): the characters of the label being typed. Typing and erasing
// alternate, so the text keeps its length.
void BM_TypeIntoLabel(benchmark::State& state)
{
    auto map = qlmbench::OpenMap<LabelMap>(state, 0);
    if (!map)
        return;
    CQLMView* view = map->view;
    view->GetTools().Label().OnLabelToolDown(Gdiplus::PointF(100, 100), false);
    CLabelItem* label = view->GetInProgressLabel();
    label->SetText(TextOf(int(state.range(0))));
    view->PaintToBuffer();
    bool erase = false;
    for (auto _ : state) {
        Key(view, erase ? 8 : 'x');
        erase = !erase;
        // What the window's paint handler would be handed.
        view->PaintRequestedToBuffer();
    }
    view->StopCaretTimer();
}
BENCHMARK(BM_TypeIntoLabel)->Arg(10)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// The cursor over a map whose root holds 10,000 labels on a grid, the
// pointer over the last of them.
void BM_LabelCursorOverManyLabels(benchmark::State& state)
{
    auto map = qlmbench::OpenMap<LabelMap>(state, 0);
    if (!map)
        return;
    CQLMView* view = map->view;
    CLandmassItem* root = static_cast<CLandmassItem*>(view->GetItemAt(0));
    const int n = int(state.range(0));
    Gdiplus::PointF last;
    for (int i = 0; i < n; ++i) {
        auto* label = new CLabelItem();
        label->ApplyProperties(view->GetDefaultProperties(int(ItemType::Label)));
        last = Gdiplus::PointF(float(20 + (i % 100) * 39), float(20 + (i / 100) * 29));
        label->MoveCenterTo(last, false);
        label->SetText(L"Hill " + std::to_wstring(i));
        root->GetChildrenOfType(int(ItemType::Label))->push_back(label);
    }
    const Gdiplus::PointF over(last.X + 2, last.Y);
    for (auto _ : state) {
        view->GetTools().Label().UpdateLabelCursor(over);
        benchmark::DoNotOptimize(view->GetViewContext().CursorId);
    }
    state.counters["cursor"] = view->GetViewContext().CursorId;
}
BENCHMARK(BM_LabelCursorOverManyLabels)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
