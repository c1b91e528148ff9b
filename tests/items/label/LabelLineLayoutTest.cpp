// A horizontal label's text laid out line by line: the lines put together are
// the text laid out whole (glyph points and types, their pixels, the outline
// bounds, the caret at every position), and a repaint of only the area a
// keystroke names paints what a repaint of the whole label paints.
#include "items/label/LabelItem.h"

#include "items/label/LabelFixtures.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

using Gdiplus::GraphicsPath;
using Gdiplus::PointF;
using Gdiplus::RectF;
using labeltest::Horizontal;
using qlmtest::PixelAt;

namespace {

constexpr int kLeft = 314;
constexpr int kUp = 315;
constexpr int kHome = 313;

// The text laid out in one call at the origin, aligned as the label is.
std::unique_ptr<GraphicsPath> WholeText(const std::wstring& text, const CLabelItem& label, float emSize,
                                        const PointF& origin)
{
    const Gdiplus::FontFamily family(label.CopyProperties().Font.GetFace().ToStdWstring());
    Gdiplus::StringFormat format(0, 0);
    label.ApplyAlignment(format);
    auto path = std::make_unique<GraphicsPath>(Gdiplus::FillModeAlternate);
    if (!text.empty())
        path->AddString(text, &family, label.GetFontStyle(), emSize, RectF(origin.X, origin.Y, 0, 0), &format);
    return path;
}

struct Canvas {
    Canvas() : bitmap(420, 320, Gdiplus::PixelFormat32bppPARGB), graphics(&bitmap)
    {
        graphics.Clear(Gdiplus::Color(0));
    }
    // The pixels differing from the other canvas's by more than by in a
    // channel.
    int DifferingFrom(Canvas& other, int by = 0)
    {
        int n = 0;
        for (int y = 0; y < 320; ++y)
            for (int x = 0; x < 420; ++x) {
                const Gdiplus::ARGB a = PixelAt(bitmap, x, y);
                const Gdiplus::ARGB b = PixelAt(other.bitmap, x, y);
                bool differs = false;
                for (int shift = 0; shift < 32; shift += 8)
                    differs = differs || std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)) > by;
                n += differs;
            }
        return n;
    }
    Gdiplus::Bitmap bitmap;
    Gdiplus::Graphics graphics;
};

void Fill(GraphicsPath& path, Canvas& canvas)
{
    canvas.graphics.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
    path.SetFillMode(Gdiplus::FillModeWinding);
    const Gdiplus::SolidBrush ink{Gdiplus::Color(0xFF000000)};
    canvas.graphics.FillPath(&ink, &path);
}

void Edit(CLabelItem& label, const std::function<void(CLabelProperties&)>& change)
{
    CLabelProperties record = label.CopyProperties();
    change(record);
    label.ApplyProperties(&record);
}

}  // namespace

TEST(LabelLineLayout, LinesLaidOutAloneAndPutTogetherAreTheWholeText)
{
    const std::wstring texts[] = {
        L"Old Harbour\nQuay",
        L"ab\n\ncd",
        L"\nleading feed",
        L"trailing feed\n",
        L"x\n\n",
        L"Hello \nWorld  ",
        L"same\nsame\nsame",
        L"The long road winds\nover\nthe hills to the sea\nand on\nto the bay",
        // A glyph from another face (DejaVu Sans has no script g; DejaVu
        // Math TeX Gyre, of a taller line, has): laid out whole.
        L"Harbour\n\u210A\nQuay",
    };
    struct Style {
        const char* name;
        bool bold;
        bool italic;
    } const styles[] = {{"regular", false, false}, {"bold", true, false}, {"italic", false, true}};
    for (const std::wstring& text : texts) {
        for (const Style& style : styles) {
            for (const double size : {30.0, 17.3}) {
                for (const double zoom : {1.0, 1.37}) {
                  for (const int align : {CLabelProperties::ALIGN_LEFT, CLabelProperties::ALIGN_CENTER,
                                          CLabelProperties::ALIGN_RIGHT}) {
                    SCOPED_TRACE(testing::Message() << "'" << wxString(text) << "' " << style.name << " size "
                                                    << size << " zoom " << zoom << " align " << align);
                    const auto label = Horizontal(text, PointF(60.3f, 50.7f), size);
                    Edit(*label, [&](CLabelProperties& r) {
                        r.Font.SetBold(style.bold);
                        r.Font.SetItalic(style.italic);
                        r.SetAlignH(align);
                    });
                    const auto joined = label->CopyGlyphPath(zoom);
                    const auto whole = WholeText(text, *label, float(size * zoom),
                                                 PointF(float(60.3 * zoom), float(50.7 * zoom)));
                    ASSERT_EQ(joined->GetPointCount(), whole->GetPointCount());
                    EXPECT_EQ(joined->GetTypes(), whole->GetTypes());
                    const std::vector<PointF> a = joined->GetPoints();
                    const std::vector<PointF> b = whole->GetPoints();
                    double furthest = 0;
                    for (size_t i = 0; i < a.size(); ++i)
                        furthest = std::max(furthest, double(std::max(std::fabs(a[i].X - b[i].X),
                                                                      std::fabs(a[i].Y - b[i].Y))));
                    // The library places glyphs in 1/1024 units; a line laid
                    // out at the origin and moved rounds once more.
                    EXPECT_LT(furthest, 2e-3);
                    Canvas mine;
                    Canvas expected;
                    Fill(*joined, mine);
                    Fill(*whole, expected);
                    // Which may turn an edge pixel's coverage by one level.
                    EXPECT_EQ(mine.DifferingFrom(expected, 1), 0);
                    EXPECT_LE(mine.DifferingFrom(expected), 12);
                    if (zoom == 1.0) {
                        const std::unique_ptr<GraphicsPath> flat(whole->Clone());
                        flat->SetFillMode(Gdiplus::FillModeWinding);
                        flat->Flatten(nullptr, 0.25f);
                        RectF bounds;
                        flat->GetBounds(&bounds);
                        const RectF outline = label->MeasureTextOutlineBounds();
                        EXPECT_NEAR(outline.X, bounds.X, 2e-3);
                        EXPECT_NEAR(outline.Y, bounds.Y, 2e-3);
                        EXPECT_NEAR(outline.Width, bounds.Width, 4e-3);
                        EXPECT_NEAR(outline.Height, bounds.Height, 4e-3);
                    }
                  }
                }
            }
        }
    }
}

TEST(LabelLineLayout, TheCaretMeasuredOnItsLineStandsWhereTheWholeTextPutsIt)
{
    // The caret as the whole text measures it: after the character before
    // it, at the start of its line after a line feed (of an "a" put there
    // when the line is empty).
    auto whole = [](const CLabelItem& label, Gdiplus::Graphics& g) {
        const std::wstring text = label.GetText();
        const int n = int(text.size());
        const int c = label.GetCaretPosition();
        if (c == 0 && text[0] != L'\n')
            return label.MeasureCharacterBox(g, text, 1).X;
        if (c == 0 || text[size_t(c - 1)] == L'\n') {
            if (c < n - 1 && text[size_t(c)] != L'\n')
                return label.MeasureCharacterBox(g, text, c + 1).X;
            std::wstring probe = text;
            probe.insert(size_t(c), L"a");
            return label.MeasureCharacterBox(g, probe, c + 1).X;
        }
        const RectF b = label.MeasureCharacterBox(g, text, c);
        return b.X + b.Width;
    };
    auto wholeTop = [](const CLabelItem& label, Gdiplus::Graphics& g) {
        const std::wstring text = label.GetText();
        const int c = label.GetCaretPosition();
        if (c == 0 || text[size_t(c - 1)] == L'\n') {
            std::wstring probe = text;
            probe.insert(size_t(c), L"a");
            return label.MeasureCharacterBox(g, probe, c + 1).Y;
        }
        return label.MeasureCharacterBox(g, text, c).Y;
    };
    // Lines of several lengths, the widest first, in the middle and last:
    // a centred or right-aligned line stands where the widest puts the block.
    const std::wstring longLine = L"The road along the northern shore past the old mill";
    for (const std::wstring text : std::initializer_list<std::wstring>{L"Old Harbour\nQuay", L"ab\n\ncd\n", L"\nfirst feed", L"The long road\nWAVE\n  x",
                                    L"fjord\nAVA\nlast", L"x\n" + longLine + L"\nmid line\n\nend",
                                    longLine + L"\n" + longLine + L" again\nshort"}) {
      for (const int align : {CLabelProperties::ALIGN_LEFT, CLabelProperties::ALIGN_CENTER,
                              CLabelProperties::ALIGN_RIGHT}) {
        for (const bool italic : {false, true}) {
            SCOPED_TRACE(testing::Message() << "'" << wxString(text) << "' align " << align
                                            << (italic ? " italic" : ""));
            const auto label = Horizontal(text, PointF(40.5f, 30.25f), 24);
            Edit(*label, [&](CLabelProperties& r) {
                r.Font.SetItalic(italic);
                r.SetAlignH(align);
            });
            Gdiplus::Bitmap bitmap(1, 1, Gdiplus::PixelFormat32bppARGB);
            Gdiplus::Graphics g(&bitmap);
            for (int c = int(text.size()); c >= 0; --c) {
                SCOPED_TRACE(c);
                ASSERT_EQ(label->GetCaretPosition(), c);
                const RectF caret = label->GetCaretRect(g);
                EXPECT_NEAR(caret.X, whole(*label, g), 1e-3);
                EXPECT_NEAR(caret.Y, wholeTop(*label, g), 1e-3);
                label->HandleEditKey(kLeft, false);
            }
        }
      }
    }
}

TEST(LabelLineLayout, RepaintingWhatAKeystrokeNamesPaintsWhatARepaintOfTheWholeLabelPaints)
{
    // Each edit is made on a label drawn before it (with its caret where the
    // setting up put it); only the area the edit names, in whole pixels as
    // the window repaints it, is cleared and drawn again. The result must
    // be the label drawn whole after the edit.
    const auto left = labeltest::CaretLeft;
    struct Case {
        const char* name;
        labeltest::LabelStep setUp;
        labeltest::LabelStep edit;
        // The lines after the edited one stay: less than the label is
        // repainted.
        bool partial;
    } const cases[] = {
        // "Old Ha|rbour", the second of five lines.
        {"typed in a middle line", left(29), [](CLabelItem& l) { l.TypeCharacter('W'); }, true},
        {"erased in a middle line", left(29), [](CLabelItem& l) { l.TypeCharacter(8); }, true},
        {"tab", left(29), [](CLabelItem& l) { l.TypeCharacter(9); }, true},
        {"deleted", left(29), [](CLabelItem& l) { l.HandleEditKey(127, false); }, true},
        {"typed at the end", left(0), [](CLabelItem& l) { l.TypeCharacter('y'); }, true},
        {"typed into the empty line", left(11), [](CLabelItem& l) { l.TypeCharacter('e'); }, true},
        {"line split", left(29), [](CLabelItem& l) { l.TypeCharacter(13); }, false},
        {"lines joined", left(35), [](CLabelItem& l) { l.TypeCharacter(8); }, false},
        {"selection across lines replaced",
         [](CLabelItem& l) {
             for (int i = 0; i < 29; ++i)
                 l.HandleEditKey(kLeft, false);
             l.HandleEditKey(kUp, true);
         },
         [](CLabelItem& l) { l.TypeCharacter('q'); }, false},
        {"pasted", left(29), [](CLabelItem& l) { l.InsertText(L"gap\r\nnew"); }, false},
    };
    for (const Case& c : cases) {
        for (const bool outlined : {false, true}) {
          // Centred and right-aligned lines stand at the anchor's left.
          for (const int align : {CLabelProperties::ALIGN_LEFT, CLabelProperties::ALIGN_CENTER,
                                  CLabelProperties::ALIGN_RIGHT}) {
            SCOPED_TRACE(testing::Message() << c.name << (outlined ? ", outlined" : "") << ", align " << align);
            const PointF anchor(align == CLabelProperties::ALIGN_LEFT ? 30.0f : 220.0f, 20.0f);
            const auto label = Horizontal(L"North Quay\nOld Harbour\nFish Market\n\nLighthouse", anchor, 28);
            Edit(*label, [&](CLabelProperties& r) { r.SetAlignH(align); });
            if (outlined)
                Edit(*label, [](CLabelProperties& r) {
                    r.Outline.SetShow(true);
                    r.Outline.SetSize(3);
                    r.Outline.SetColor(0xFFE04020);
                    r.Outline.SetOpacity(100);
                });
            label->BeginTextEdit(true, PointF(-1, -1));
            label->SetCaretVisible(true);
            c.setUp(*label);

            Canvas repainted;
            const RectF area = labeltest::RepaintEditedArea(*label, repainted.graphics, c.edit);
            // An aligned text may move every line: when its widest changes.
            if (c.partial && align == CLabelProperties::ALIGN_LEFT)
                EXPECT_LT(area.Height, label->GetSelectionBoxRect().Height);

            Canvas whole;
            label->Draw(&whole.graphics, false, false, 1.0);
            EXPECT_EQ(repainted.DifferingFrom(whole), 0);
          }
        }
    }
}
