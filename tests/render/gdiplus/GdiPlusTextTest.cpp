#include "render/gdiplus/SharedText.h"
#include "support/TestSupport.h"

#include <algorithm>
#include <cwchar>
#include <latch>
#include <string>
#include <thread>
#include <utility>
#include <vector>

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

// The width of a text in the family at 20 pixels, measured and as a text
// path (what a label draws).
std::pair<float, float> Widths(const FontFamily& family, const std::wstring& text)
{
    Bitmap bitmap(1, 1, PixelFormat32bppPARGB);
    Graphics g(&bitmap);
    const Font font(&family, 20, FontStyleRegular, UnitPixel);
    RectF box;
    g.MeasureString(text, &font, RectF(0, 0, 0, 0), nullptr, &box);
    GraphicsPath path;
    path.AddString(text, &family, FontStyleRegular, 20, RectF(0, 0, 0, 0), nullptr);
    RectF bounds;
    path.GetBounds(&bounds);
    return {box.Width, bounds.Width};
}

// A family the machine lacks takes the face fontconfig gives for it when
// the configuration declares that face an alias of the name (the faces
// made with the same widths); a generic name takes its face. The rows whose
// faces are not installed are passed over (tools/packages.txt installs
// them).
TEST(GdiPlusFontFamily, DeclaredAliasesAndGenericNamesTakeTheirFaces)
{
    struct Case {
        const wchar_t* name;
        std::vector<std::wstring> faces;  // made with the name's widths
    };
    const Case cases[] = {
        {L"Arial", {L"Liberation Sans", L"Arimo"}},
        {L"Times New Roman", {L"Liberation Serif", L"Tinos"}},
        {L"Courier New", {L"Liberation Mono", L"Cousine"}},
        {L"Helvetica", {L"Nimbus Sans", L"TeX Gyre Heros", L"Liberation Sans"}},
        {L"Times", {L"Nimbus Roman", L"TeX Gyre Termes", L"Liberation Serif"}},
        {L"Courier", {L"Nimbus Mono PS", L"TeX Gyre Cursor", L"Liberation Mono"}},
        {L"Palatino", {L"P052", L"TeX Gyre Pagella"}},
        {L"Bookman", {L"URW Bookman", L"TeX Gyre Bonum"}},
        {L"Century Schoolbook", {L"C059", L"TeX Gyre Schola"}},
        {L"Zapf Chancery", {L"Z003", L"TeX Gyre Chorus"}},
    };
    const std::wstring text = L"The Harbour of Seven Winds";
    int checked = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::string(c.name, c.name + std::wcslen(c.name)));
        if (std::none_of(c.faces.begin(), c.faces.end(), [](const std::wstring& f) { return FontFamily(f).IsAvailable(); }))
            continue;
        ++checked;
        FontFamily family(c.name);
        ASSERT_EQ(family.GetLastStatus(), Ok);
        ASSERT_TRUE(family.IsAvailable());
        const std::wstring face = family.GetFamilyName();
        EXPECT_NE(std::find(c.faces.begin(), c.faces.end(), face), c.faces.end());
        EXPECT_EQ(Widths(family, text), Widths(FontFamily(face), text));
        Font font(c.name, 12);
        EXPECT_TRUE(font.IsAvailable());
    }
    EXPECT_GT(checked, 0) << "none of the faces is installed: run tools/install-deps.sh";

    // The generic names take their faces: serif and sans-serif those of the
    // library's generic families, monospace one of fixed pitch.
    const std::pair<const wchar_t*, const FontFamily*> generics[] = {
        {L"serif", FontFamily::GenericSerif()},
        {L"sans-serif", FontFamily::GenericSansSerif()},
    };
    for (const auto& [name, generic] : generics) {
        FontFamily family(name);
        ASSERT_TRUE(family.IsAvailable());
        EXPECT_EQ(family.GetFamilyName(), generic->GetFamilyName());
    }
    FontFamily fixed(L"monospace");
    ASSERT_TRUE(fixed.IsAvailable());
    EXPECT_EQ(Widths(fixed, L"iiiiiiiiii").first, Widths(fixed, L"MMMMMMMMMM").first);

    // What fontconfig does not know still falls back, also a name whose
    // class (serif, cursive) fontconfig knows without a face for it.
    for (const wchar_t* name : {L"No Such Family Qx7", L"Quillmere Display Serif"})
        EXPECT_EQ(FontFamily(name).GetLastStatus(), FontFamilyNotFound);
}

// A face listed under two families (the file of DejaVu Sans Condensed is
// DejaVu Sans first) is found by either name and drawn as that face.
TEST(GdiPlusFontFamily, AnyOfAFacesFamilyNamesFindsThatFace)
{
    const std::wstring text = L"The Harbour of Seven Winds";
    const FontFamily plain(L"DejaVu Sans");
    const FontFamily plainSerif(L"DejaVu Serif");
    ASSERT_TRUE(plain.IsAvailable() && plainSerif.IsAvailable());
    struct Case {
        const wchar_t* name;
        const FontFamily* regular;
        bool narrower;  // condensed: narrower; light: the same widths, less ink
    };
    const Case cases[] = {
        {L"DejaVu Sans Condensed", &plain, true},
        {L"DejaVu Serif Condensed", &plainSerif, true},
        {L"DejaVu Sans Light", &plain, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::string(c.name, c.name + std::wcslen(c.name)));
        FontFamily family(c.name);
        ASSERT_EQ(family.GetLastStatus(), Ok);
        EXPECT_EQ(family.GetFamilyName(), c.name);
        const auto own = Widths(family, text), regular = Widths(*c.regular, text);
        if (c.narrower) {
            EXPECT_LT(own.first, regular.first * 0.95f);
            EXPECT_LT(own.second, regular.second * 0.95f);
            continue;
        }
        // The ink of the text: the light face's strokes are thinner.
        const auto ink = [&](const FontFamily& f) {
            Bitmap bitmap(400, 40, PixelFormat32bppPARGB);
            Graphics g(&bitmap);
            g.Clear(Color(0));
            const Font font(&f, 20, FontStyleRegular, UnitPixel);
            SolidBrush brush(Color(0xFF000000));
            g.DrawString(text, &font, RectF(2, 2, 0, 0), nullptr, &brush);
            long sum = 0;
            for (int y = 0; y < 40; ++y)
                for (int x = 0; x < 400; ++x) {
                    Color pixel;
                    bitmap.GetPixel(x, y, &pixel);
                    sum += pixel.GetA();
                }
            return sum;
        };
        EXPECT_LT(double(ink(family)), double(ink(*c.regular)) * 0.8);
    }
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
