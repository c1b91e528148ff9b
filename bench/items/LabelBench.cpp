// Labels: laying a text out along a path (10 to 1,000 characters along paths
// of 1,000 and 20,000 units; 100 characters should take under 5 ms), and the
// composite rebuild of a landmass whose 2,000 roads show their names as
// automatic labels, which lays every name out again; typing one character
// into a committed label of 10 to 2,000 characters (left, centred or right
// aligned) with the repaint of its caret, and the caret blink's repaint (each
// should take under 16 ms at 2,000 characters).
#include "items/label/LabelItem.h"
#include "items/label/TextBlock.h"
#include "items/landmass/LandmassItem.h"
#include "records/LabelStyleSet.h"

#include <benchmark/benchmark.h>

#include <deque>
#include <string>

namespace {

// A gently winding path of about the given length from the origin.
std::unique_ptr<Gdiplus::GraphicsPath> WindingPath(float length)
{
    auto path = std::make_unique<Gdiplus::GraphicsPath>();
    const int pieces = 20;
    const float step = length / pieces;
    for (int i = 0; i < pieces; ++i)
        path->AddLine(Gdiplus::PointF(step * float(i), float(i % 2) * step * 0.2f),
                      Gdiplus::PointF(step * float(i + 1), float((i + 1) % 2) * step * 0.2f));
    return path;
}

std::wstring TextOf(int n)
{
    static const std::wstring words = L"The long road winds over the hills to the sea ";
    std::wstring text;
    while (static_cast<int>(text.size()) < n)
        text += words;
    return text.substr(0, static_cast<size_t>(n));
}

// range(0): characters, range(1): path length.
void BM_LayoutOnPath(benchmark::State& state)
{
    Gdiplus::EnsureStartup();
    const auto path = WindingPath(static_cast<float>(state.range(1)));
    CTextBlock block;
    block.SetText(TextOf(static_cast<int>(state.range(0))));
    block.SetFont(L"DejaVu Serif", Gdiplus::FontStyleRegular, 0xFF000000, 12);
    block.SetAlignment(CTextBlock::ALIGN_CENTRE);
    for (auto _ : state) {
        block.LayoutOnPath(path.get(), 1.0);
        benchmark::DoNotOptimize(block.GetGlyphCount());
    }
    state.counters["glyphs"] = block.GetGlyphCount();
}
BENCHMARK(BM_LayoutOnPath)
    ->ArgsProduct({{10, 100, 1000}, {1000, 20000}})
    ->Unit(benchmark::kMillisecond);

// A landmass of 4,000 x 4,000 with range(0) roads, each named and 300 units
// long, their automatic labels shown.
void BM_CompositeWithRoadLabels(benchmark::State& state)
{
    Gdiplus::EnsureStartup();
    CLandmassItem land;
    land.GetPath()->AddRectangle(Gdiplus::RectF(0, 0, 4000, 4000));
    const int n = static_cast<int>(state.range(0));
    for (int i = 0; i < n; ++i) {
        CItem* road = CParentItem::NewChild(ItemType::Road, nullptr, nullptr);
        const float x = static_cast<float>((i * 97) % 3600 + 20);
        const float y = static_cast<float>((i * 61) % 3900 + 50);
        road->GetPath()->AddLine(x, y, x + 300, y + 20);
        road->GetBasePath()->AddLine(x, y, x + 300, y + 20);
        road->SetName(L"Road " + std::to_wstring(i));
        road->RebuildSelectionBox();
        land.GetChildrenOfType(static_cast<int>(ItemType::Road))->push_back(road);
    }
    CLabelStyleSet styles;
    styles.SetShown(LABEL_STYLE_ROAD, true);
    land.SetLabelStyles(styles, false);
    Gdiplus::Bitmap* first = nullptr;
    Gdiplus::Bitmap* second = nullptr;
    land.SetCacheSlots(&first, &second);
    land.RebuildSelectionBox();
    for (auto _ : state)
        land.RebuildComposite(false, wxString(), false, Gdiplus::RectF(0, 0, 0, 0));
    land.ReleaseCacheBitmaps();
}
BENCHMARK(BM_CompositeWithRoadLabels)->Arg(0)->Arg(2000)->Unit(benchmark::kMillisecond)->Iterations(3);

// A committed label of range(0) characters, horizontal (lines of about 60
// characters) for range(1) 0, along a path for 1; aligned left, centred or
// right by range(2) (left without it); its caret at the end.
std::unique_ptr<CLabelItem> TypedLabel(int characters, int type, Gdiplus::Bitmap** cell, int align = 0)
{
    auto label = std::make_unique<CLabelItem>();
    CLabelToolSettings tool;
    tool.LabelType = type;
    tool.PenType = CToolSettings::kPenLine;
    label->ApplyToolSettings(tool);
    std::wstring text = TextOf(characters);
    if (type == CLabelItem::LABEL_HORIZONTAL) {
        for (size_t i = 60; i < text.size(); i += 60)
            text[i] = L'\n';
        label->SetAnchorPoint(Gdiplus::PointF(100, 100));
    } else {
        label->AddDrawingPoint(Gdiplus::PointF(0, 300));
        label->AddDrawingPoint(Gdiplus::PointF(float(characters) * 12 + 200, 300));
        label->SetPathFinished(true);
    }
    CLabelProperties record;
    record.Font.SetFace(wxS("DejaVu Sans"));
    record.Font.SetSize(16);
    record.SetAlignH(align);
    label->ApplyProperties(&record);
    label->SetText(text);
    label->CompleteCreation({.cacheSlot = cell});
    label->BeginTextEdit(true, Gdiplus::PointF(-1, -1));
    label->SetCaretVisible(true);
    return label;
}

// The area a repaint covers, as the view grows it, for the clip.
Gdiplus::RectF Repainted(const Gdiplus::RectF& area)
{
    return Gdiplus::RectF(area.X - 4, area.Y - 4, area.Width + 8, area.Height + 8);
}

// One keystroke: the text changed, laid out and boxed again, and the label
// drawn with its caret as the view repaints the label being typed: within
// the area the change names. Typing and erasing alternate, so the text keeps
// its length.
void BM_TypeCharacter(benchmark::State& state)
{
    Gdiplus::EnsureStartup();
    Gdiplus::Bitmap* cell = nullptr;
    const auto label = TypedLabel(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), &cell,
                                  static_cast<int>(state.range(2)));
    Gdiplus::Bitmap view(1280, 1024, Gdiplus::PixelFormat32bppPARGB);
    Gdiplus::Graphics graphics(&view);
    bool erase = false;
    for (auto _ : state) {
        label->TypeCharacter(erase ? 8 : 'x');
        erase = !erase;
        graphics.SetClip(Repainted(label->GetTextChangeArea()));
        label->Draw(&graphics, false, false, 1.0);
        benchmark::DoNotOptimize(label->GetCaretPosition());
    }
    label->ReleaseCacheBitmaps();
}
BENCHMARK(BM_TypeCharacter)->ArgsProduct({{10, 500, 2000}, {0, 1}, {0, 1, 2}})->Unit(benchmark::kMillisecond);

// The caret blink: the phase toggled and the label drawn again where the
// caret is.
void BM_CaretBlink(benchmark::State& state)
{
    Gdiplus::EnsureStartup();
    Gdiplus::Bitmap* cell = nullptr;
    const auto label = TypedLabel(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), &cell);
    Gdiplus::Bitmap view(1280, 1024, Gdiplus::PixelFormat32bppPARGB);
    Gdiplus::Graphics graphics(&view);
    for (auto _ : state) {
        label->SetCaretVisible(!label->IsCaretVisible());
        graphics.SetClip(Repainted(label->GetCaretArea()));
        label->Draw(&graphics, false, false, 1.0);
    }
    label->ReleaseCacheBitmaps();
}
BENCHMARK(BM_CaretBlink)->ArgsProduct({{10, 500, 2000}, {0, 1}})->Unit(benchmark::kMillisecond);

}  // namespace
