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
