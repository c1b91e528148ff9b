#include "render/gdiplus/SharedText.h"
#include "support/TestSupport.h"

#include <latch>
#include <thread>

using namespace Gdiplus;

namespace {

TEST(GdiPlusFontFamily, UnknownNamesAreReportedAndRealFamiliesFound)
{
    FontFamily missing(L"No Such Family Qx7");
    EXPECT_EQ(missing.GetLastStatus(), FontFamilyNotFound);
    EXPECT_FALSE(missing.IsAvailable());
    EXPECT_EQ(missing.GetFamilyName(), L"");

    for (const wchar_t* name : {L"DejaVu Sans", L"dejavu sans", L"DEJAVU SANS"}) {
        FontFamily family(name);
        EXPECT_EQ(family.GetLastStatus(), Ok) << name;
        ASSERT_TRUE(family.IsAvailable());
        EXPECT_EQ(family.GetFamilyName(), L"DejaVu Sans");
    }

    Font fallback(L"No Such Family Qx7", 12);
    EXPECT_EQ(fallback.GetLastStatus(), FontFamilyNotFound);
    EXPECT_FALSE(fallback.IsAvailable());
    Font real(L"DejaVu Sans", 12);
    EXPECT_EQ(real.GetLastStatus(), Ok);
    EXPECT_TRUE(real.IsAvailable());
}

// What one round of text work measures: string boxes and a text path's
// bounds.
std::vector<float> MeasureRound(Graphics& g, const Font& font)
{
    static const wchar_t* texts[] = {L"Quillmere", L"The Misty Fens", L"Harbour of Seven Winds\nNorth Gate"};
    std::vector<float> result;
    SolidBrush brush(Color(0xFF202020));
    for (const wchar_t* text : texts) {
        RectF box;
        g.MeasureString(text, &font, RectF(0, 0, 0, 0), nullptr, &box);
        g.DrawString(text, &font, RectF(2, 2, 0, 0), nullptr, &brush);
        result.insert(result.end(), {box.Width, box.Height});
    }
    FontFamily family(L"DejaVu Sans");
    GraphicsPath path;
    path.AddString(L"Fen", &family, FontStyleRegular, 18, RectF(0, 0, 0, 0), nullptr);
    RectF bounds;
    path.GetBounds(&bounds);
    result.insert(result.end(), {bounds.Width, bounds.Height, font.GetHeight(&g)});
    return result;
}

std::vector<float> TextWork(int rounds, std::latch* start = nullptr)
{
    if (start)
        start->arrive_and_wait();
    Bitmap bitmap(320, 80, PixelFormat32bppPARGB);
    Graphics g(&bitmap);
    std::vector<float> last;
    for (int i = 0; i < rounds; ++i) {
        // Fonts and families are created and deleted in the loop too.
        Font font(L"DejaVu Sans", 14 + i % 3, i % 2 ? FontStyleBold : FontStyleRegular, UnitPixel);
        std::unique_ptr<Font> copy(font.Clone());
        std::vector<float> round = MeasureRound(g, *copy);
        if (i % 3 == 0)
            last = round;
    }
    return last;
}

TEST(GdiPlusText, TextFromSeveralThreadsMeasuresAsFromOne)
{
    // The threads start together and do the process's first text work (the
    // library's text stack set-up is the most fragile part); one thread then
    // does the same work alone.
    const int rounds = 24;
    const int threadCount = 6;
    std::vector<std::vector<float>> results(threadCount);
    std::latch start(threadCount);
    std::vector<std::thread> threads;
    for (int t = 0; t < threadCount; ++t)
        threads.emplace_back([&results, &start, t] { results[size_t(t)] = TextWork(rounds, &start); });
    for (auto& thread : threads)
        thread.join();

    const std::vector<float> alone = TextWork(rounds);
    ASSERT_FALSE(alone.empty());
    EXPECT_GT(alone.front(), 0);
    for (const auto& r : results)
        EXPECT_EQ(r, alone);
}

}  // namespace

TEST(GdiPlusText, CharacterRangesGiveTheBoxOfEachRun)
{
    Gdiplus::Bitmap bitmap(1, 1, Gdiplus::PixelFormat32bppARGB);
    Gdiplus::Graphics g(&bitmap);
    const Gdiplus::Font font(L"DejaVu Sans", 20, Gdiplus::FontStyleRegular, Gdiplus::UnitPixel);
    ASSERT_TRUE(font.IsAvailable());
    Gdiplus::StringFormat format(Gdiplus::StringFormatFlagsNoClip, 0);
    const Gdiplus::CharacterRange ranges[3] = {{0, 1}, {1, 1}, {0, 2}};
    ASSERT_EQ(format.SetMeasurableCharacterRanges(3, ranges), Gdiplus::Ok);
    Gdiplus::RectF whole;
    ASSERT_EQ(g.MeasureString(L"Wi", &font, Gdiplus::RectF(0, 0, 0, 0), nullptr, &whole), Gdiplus::Ok);
    Gdiplus::Region regions[3];
    ASSERT_EQ(g.MeasureCharacterRanges(L"Wi", &font, Gdiplus::RectF(0, 0, whole.Width, whole.Height), &format, 3,
                                       regions),
              Gdiplus::Ok);
    Gdiplus::RectF w, i, both;
    regions[0].GetBounds(&w, &g);
    regions[1].GetBounds(&i, &g);
    regions[2].GetBounds(&both, &g);
    EXPECT_GT(w.Width, 2 * i.Width);
    EXPECT_NEAR(i.X, w.X + w.Width, 0.5);
    EXPECT_NEAR(both.Width, w.Width + i.Width, 0.5);
    EXPECT_GT(w.Height, 15);
}

namespace {

// The box of the text and of its second character, as measured with the
// font on the graphics.
std::vector<float> Measured(Graphics& g, const Font* font, const std::wstring& text)
{
    RectF box(0, 0, 0, 0);
    g.MeasureString(text, font, RectF(3, 5, 0, 0), nullptr, &box);
    StringFormat format(0, 0);
    const CharacterRange range{1, 1};
    format.SetMeasurableCharacterRanges(1, &range);
    Region region;
    RectF character(0, 0, 0, 0);
    g.MeasureCharacterRanges(text, font, box, &format, 1, &region);
    region.GetBounds(&character, &g);
    return {box.X, box.Y, box.Width, box.Height, character.X, character.Y, character.Width, character.Height};
}

}  // namespace

TEST(GdiPlusSharedText, SharedFamiliesAndFontsMeasureAsNewOnesAndOutliveTheCache)
{
    Bitmap bitmap(1, 1, PixelFormat32bppARGB);
    Graphics g(&bitmap);
    const std::wstring text = L"Harbour\nQuay";
    // Held across the cache's turnover below.
    const auto held = SharedFont(SharedFontFamily(L"DejaVu Sans"), 20, FontStyleRegular, UnitPixel);
    for (const wchar_t* name : {L"DejaVu Sans", L"DejaVu Serif", L"No Such Family Qx7"}) {
        const FontFamily made(name);
        const auto shared = SharedFontFamily(name);
        ASSERT_EQ(shared->IsAvailable(), made.IsAvailable()) << name;
        EXPECT_EQ(shared->GetFamilyName(), made.GetFamilyName());
        if (!made.IsAvailable())
            continue;
        GraphicsPath a;
        GraphicsPath b;
        a.AddString(text, shared.get(), FontStyleBold, 17, RectF(2, 3, 0, 0), nullptr);
        b.AddString(text, &made, FontStyleBold, 17, RectF(2, 3, 0, 0), nullptr);
        EXPECT_EQ(a.GetPoints(), b.GetPoints());
        // Each size, style and unit its own font.
        for (const REAL size : {12.0f, 20.5f, 31.0f})
            for (const INT style : {FontStyleRegular, FontStyleBold, FontStyleItalic})
                for (const Unit unit : {UnitPixel, UnitPoint}) {
                    SCOPED_TRACE(testing::Message() << size << " " << style << " " << int(unit));
                    const Font font(&made, size, style, unit);
                    EXPECT_EQ(Measured(g, SharedFont(shared, size, style, unit).get(), text),
                              Measured(g, &font, text));
                }
    }
    const Font font(L"DejaVu Sans", 20, FontStyleRegular, UnitPixel);
    EXPECT_EQ(Measured(g, held.get(), text), Measured(g, &font, text));
}

TEST(GdiPlusSharedText, MeasuringGraphicsAreLentAsNewOnes)
{
    Bitmap bitmap(1, 1, PixelFormat32bppARGB);
    Graphics made(&bitmap);
    const Font font(L"DejaVu Sans", 20, FontStyleRegular, UnitPixel);
    const std::vector<float> expected = Measured(made, &font, L"Fen");
    auto isNew = [&](Graphics& g) {
        Matrix m;
        g.GetTransform(&m);
        return g.GetTextRenderingHint() == made.GetTextRenderingHint() && m.IsIdentity() &&
               Measured(g, &font, L"Fen") == expected;
    };
    {
        MeasuringGraphics outer;
        EXPECT_TRUE(isNew(outer.Get()));
        outer.Get().SetTextRenderingHint(TextRenderingHintAntiAlias);
        outer.Get().TranslateTransform(7, 5);
        // A lease taken within another has a graphics of its own.
        MeasuringGraphics inner;
        EXPECT_NE(&inner.Get(), &outer.Get());
        EXPECT_TRUE(isNew(inner.Get()));
        inner.Get().SetTextRenderingHint(TextRenderingHintAntiAlias);
    }
    for (int i = 0; i < 3; ++i) {
        MeasuringGraphics again;
        EXPECT_TRUE(isNew(again.Get()));
        again.Get().ScaleTransform(2, 3);
    }
    bool onAnotherThread = false;
    std::thread([&] {
        MeasuringGraphics other;
        onAnotherThread = isNew(other.Get());
    }).join();
    EXPECT_TRUE(onAnotherThread);
}
