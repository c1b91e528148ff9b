// The font list: filling it with every installed face, and one scroll step
// of the open list (each row written in its own face), with the installed
// faces or 2,000 names; a step must stay well under 16 ms. Needs a display
// (run under xvfb-run); without one the benchmarks are skipped.
#include "ui/wxFontChoice.h"

#include "../GuiBench.h"
#include "render/gdiplus/GdiPlus.h"

#include <benchmark/benchmark.h>

#include <wx/app.h>
#include <wx/dcmemory.h>
#include <wx/fontenum.h>
#include <wx/frame.h>

namespace {

class CountingFontChoice : public wxFontChoice {
public:
    using wxFontChoice::wxFontChoice;
    void OnDrawItem(wxDC& dc, const wxRect& rect, int item, int flags) const override
    {
        if (!(flags & wxODCB_PAINTING_CONTROL))
            ++rows;
        wxFontChoice::OnDrawItem(dc, rect, item, flags);
    }
    mutable int64_t rows = 0;
};

void BM_FontChoiceFillInstalledFaces(benchmark::State& state)
{
    if (!qlmbench::Ready(state))
        return;
    auto* frame = new wxFrame(nullptr, wxID_ANY, wxS("Fonts"), wxDefaultPosition, wxSize(300, 400));
    auto* list = new wxFontChoice(frame, wxID_ANY);
    list->SetFaceEnumFlag(true);
    for (auto _ : state)
        list->FillFaceNames();
    state.counters["faces"] = double(list->GetCount());
    delete frame;
}

// One scroll step of the open list: the rows that come into sight drawn,
// each in its own face, as the open list draws them (a list 420 px high:
// 14 rows). The test of the font list checks that the open list draws only
// the rows in sight. Argument 0: the installed faces; otherwise that many
// made-up names (drawn in the sans-serif face, as missing faces are).
void BM_FontChoiceScrollStep(benchmark::State& state)
{
    if (!qlmbench::Ready(state))
        return;
    Gdiplus::EnsureStartup();
    auto* frame = new wxFrame(nullptr, wxID_ANY, wxS("Fonts"), wxDefaultPosition, wxSize(300, 400));
    auto* list = new CountingFontChoice(frame, wxID_ANY);
    if (state.range(0) == 0) {
        list->FillFaceNames();
    } else {
        wxArrayString names;
        for (int64_t i = 0; i < state.range(0); ++i)
            names.push_back(wxString::Format(wxS("Face %05lld"), static_cast<long long>(i)));
        list->SetFaceNames(names);
    }
    const int count = int(list->GetCount());
    constexpr int kVisible = 14;
    const int width = 280;
    wxBitmap target(width, kVisible * wxFontChoice::kRowHeight, 24);
    wxMemoryDC dc(target);
    int top = 0;
    // A step that draws nothing would measure nothing.
    list->OnDrawItem(dc, wxRect(0, 0, width, wxFontChoice::kRowHeight), 0, 0);
    if (wxColour ink; !dc.GetPixel(1, 1, &ink) || ink == *wxBLACK) {
        state.SkipWithError("the rows are not drawn");
        delete frame;
        return;
    }
    list->rows = 0;
    for (auto _ : state) {
        top = count > kVisible ? (top + 7) % (count - kVisible) : 0;
        for (int row = 0; row < kVisible && top + row < count; ++row)
            list->OnDrawItem(dc, wxRect(0, row * wxFontChoice::kRowHeight, width, wxFontChoice::kRowHeight),
                             top + row, 0);
    }
    dc.SelectObject(wxNullBitmap);
    state.counters["rows_per_step"] = double(list->rows) / double(state.iterations());
    state.counters["faces"] = double(count);
    delete frame;
}

}  // namespace

BENCHMARK(BM_FontChoiceFillInstalledFaces)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FontChoiceScrollStep)->Arg(0)->Arg(2000)->Unit(benchmark::kMillisecond);
