// The line property panel over selected lines:
// - a selection change: the merge of the lines' records (two selections that
//   differ in one line, alternating) shown in the panel (target: under 16 ms
//   for 1,000 lines);
// - one colour edit as the panel sends it, taken by every selected line (the
//   masked record applied; the lines hold no cache cells here, so no picture
//   is drawn). It should grow in step with the lines.
// Needs a display (run under xvfb-run); without one they are skipped.
#include "ui/panels/LinePropPanel.h"

#include "items/line/LineItem.h"
#include "render/gdiplus/GdiPlus.h"

#include "PanelBench.h"

#include <memory>
#include <vector>

namespace {

std::vector<std::unique_ptr<CLineItem>> Lines(int count)
{
    std::vector<std::unique_ptr<CLineItem>> lines;
    for (int i = 0; i < count; ++i) {
        auto line = std::make_unique<CLineItem>();
        line->SetId(i + 1);
        const float x = float(i % 40) * 30, y = float(i / 40) * 30;
        for (Gdiplus::GraphicsPath* path : {line->GetPath(), line->GetBasePath()})
            path->AddLine(x, y, x + 24, y + 12);
        line->RebuildSelectionBox();
        // Half of them wider with another start cap: mixed values.
        if (i % 2) {
            CLineProperties record = *static_cast<CLineProperties*>(line->GetProperties());
            record.SetSize(record.GetSize() + 2);
            record.SetStartCap(LINE_CAP_CIRCLE);
            line->ApplyProperties(&record);
        }
        lines.push_back(std::move(line));
    }
    return lines;
}

void BM_LinePanelSelection(benchmark::State& state)
{
    if (!qlmbench::Ready(state))
        return;
    Gdiplus::EnsureStartup();
    const int count = int(state.range(0));
    const auto lines = Lines(count + 1);
    std::vector<CItem*> first, second;
    for (int i = 0; i < count; ++i) {
        first.push_back(lines[size_t(i)].get());
        second.push_back(lines[size_t(i) + 1].get());
    }
    qlmbench::RunPanelSelection<CLinePropPanel, CLineProperties>(state, first, second, ID_LINE_PANEL);
}
BENCHMARK(BM_LinePanelSelection)->Arg(1000)->Unit(benchmark::kMicrosecond);

void BM_LinePanelColourEdit(benchmark::State& state)
{
    if (!qlmbench::Ready(state))
        return;
    Gdiplus::EnsureStartup();
    const int count = int(state.range(0));
    const auto lines = Lines(count);
    std::vector<CItem*> selected;
    for (const auto& line : lines)
        selected.push_back(line.get());
    // The panel's record after a colour was picked: the merge with the
    // colour set (the differing sizes and caps left alone).
    std::vector<CLineProperties> edits = qlmbench::MergedTwice<CLineProperties>(selected);
    edits[0].SetColor(0xFF603020u);
    edits[1].SetColor(0xFF205030u);
    qlmbench::RunPropertiesApply(state, selected, edits);
    state.counters["lines"] = double(count);
}
BENCHMARK(BM_LinePanelColourEdit)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace
