// Typing into text laid out along a path redoes only what changed: a text
// block laid out again after an edit must be the block laid out afresh
// (glyph points and types, caret segments, character boxes), its glyphs the
// ones the string makes in place, and a path label repainted only where a
// keystroke names must show what a repaint of the whole label shows.
#include "items/label/TextBlock.h"

#include "items/label/LabelFixtures.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

using Gdiplus::GraphicsPath;
using Gdiplus::PointF;
using Gdiplus::RectF;
using labeltest::OnPath;
using qlmtest::PixelAt;

namespace {

// One face for all the blocks and for the strings drawn as a reference, so that glyph outlines can
// be compared point by point.
const std::wstring kRelayoutFace = L"DejaVu Sans";

std::unique_ptr<GraphicsPath> LevelPath()
{
    // The start lies off the whole units on both axes, which lets a test tell truncated glyph
    // positions from unrounded ones.
    auto path = std::make_unique<GraphicsPath>();
    path->AddLine(PointF(10.5f, 80.25f), PointF(900.5f, 80.25f));
    return path;
}

std::unique_ptr<GraphicsPath> BentPath()
{
    // The control points pull to opposite sides, so the curve bends both ways and glyphs stand at
    // varying angles.
    auto path = std::make_unique<GraphicsPath>();
    path->AddBezier(PointF(20, 200), PointF(250, 40), PointF(500, 360), PointF(880, 150));
    return path;
}

// Compares without tolerance, since a glyph kept from an earlier layout must equal a new one to
// the last bit. A failed ASSERT leaves this helper only, not the test that called it.
void ExpectSameRelayout(const CTextBlock& a, const CTextBlock& b)
{
    ASSERT_EQ(a.GetGlyphCount(), b.GetGlyphCount());
    for (int i = 0; i < a.GetGlyphCount(); ++i) {
        SCOPED_TRACE(testing::Message() << "glyph " << i);
        // Equal types also mean equal point counts, which keeps the index into the second list in
        // range below.
        ASSERT_EQ(a.GetGlyph(i)->GetTypes(), b.GetGlyph(i)->GetTypes());
        const std::vector<PointF> p = a.GetGlyph(i)->GetPoints();
        const std::vector<PointF> q = b.GetGlyph(i)->GetPoints();
        for (size_t k = 0; k < p.size(); ++k)
            ASSERT_TRUE(p[k].Equals(q[k])) << "point " << k;
    }
    // The sizes are asserted first because the loop indexes both lists by the length of one.
    ASSERT_EQ(a.GetCaretSegments().size(), b.GetCaretSegments().size());
    for (size_t i = 0; i < a.GetCaretSegments().size(); ++i) {
        EXPECT_TRUE(a.GetCaretSegments()[i].first.Equals(b.GetCaretSegments()[i].first)) << "caret " << i;
        EXPECT_TRUE(a.GetCaretSegments()[i].second.Equals(b.GetCaretSegments()[i].second)) << "caret " << i;
    }
    ASSERT_EQ(a.GetCharacterBoxes().size(), b.GetCharacterBoxes().size());
    for (size_t i = 0; i < a.GetCharacterBoxes().size(); ++i)
        EXPECT_TRUE(a.GetCharacterBoxes()[i].Equals(b.GetCharacterBoxes()[i])) << "box " << i;
    EXPECT_EQ(a.GetTextWidth(), b.GetTextWidth());
    // Both start at zero so that they still compare equal if a text without glyphs leaves them
    // unwritten.
    RectF ra(0, 0, 0, 0);
    RectF rb(0, 0, 0, 0);
    EXPECT_EQ(a.GetGlyphBounds(ra), b.GetGlyphBounds(rb));
    EXPECT_TRUE(ra.Equals(rb));
}

// Holds whole texts, not keystrokes: the block is handed the new string and gets no hint where it
// differs from the old one.
struct RelayoutEdit {
    const char* name;
    std::wstring before;
    std::wstring after;
};

// Besides plain typing and erasing at both ends and in the middle, the rows cover letters whose
// neighbours could change their shape or spacing, a line feed, a text going to and from empty, and
// one that outgrows the path.
const RelayoutEdit kRelayoutEdits[] = {
    {"typed at the end", L"The long road winds", L"The long road windsx"},
    {"typed at the start", L"The long road winds", L"xThe long road winds"},
    {"typed in the middle", L"The long road winds", L"The long Wroad winds"},
    {"erased at the end", L"The long road winds", L"The long road wind"},
    {"erased at the start", L"The long road winds", L"he long road winds"},
    {"erased in the middle", L"The long road winds", L"The lon road winds"},
    {"line feed in the middle", L"The long road winds", L"The long\nroad winds"},
    {"a kerning pair made", L"Old HAVEN Quay", L"Old HAVAVEN Quay"},
    {"a joined pair made", L"the office of", L"the offfice of"},
    {"four spaces", L"North Quay", L"North     Quay"},
    {"emptied", L"Q", L""},
    {"from empty", L"", L"Q"},
    {"longer than the path", L"The long road winds over the hills to the sea and on",
     L"The long road winds over the hills to the sea and on and on to the bay beyond the cliffs of the west"},
};

}  // namespace

// Runs 13 edits over two paths, three alignments and two placements, 156 combinations, each
// comparing a block that has gone through the edit with one that has only seen the final text.
TEST(PathTextRelayout, ATextLaidOutAgainAfterAnEditIsTheTextLaidOutAfresh)
{
    const auto straight = LevelPath();
    const auto winding = BentPath();
    for (const GraphicsPath* path : {straight.get(), winding.get()}) {
        // With centred or end alignment a longer text also moves the characters before the edit,
        // so an unchanged start of the string does not mean unchanged glyphs.
        for (const int alignment : {CTextBlock::ALIGN_START, CTextBlock::ALIGN_CENTRE, CTextBlock::ALIGN_END}) {
            for (const bool outlinedRepeat : {false, true}) {
                for (const RelayoutEdit& edit : kRelayoutEdits) {
                    SCOPED_TRACE(testing::Message() << (path == straight.get() ? "straight" : "winding") << ", align "
                                                    << alignment << (outlinedRepeat ? ", repeated" : "") << ", "
                                                    << edit.name);
                    // Sets every attribute again on the second call, the unchanged ones too.
                    // Setting a value the block already has must not make its change unknown, or
                    // the last check below fails.
                    auto prepare = [&](CTextBlock& block, const std::wstring& text) {
                        block.SetText(text);
                        block.SetFont(kRelayoutFace, Gdiplus::FontStyleRegular, 0xFF000000, 20);
                        block.SetAlignment(alignment);
                        block.SetVerticalPosition(outlinedRepeat ? CTextBlock::ABOVE_PATH : CTextBlock::ON_PATH);
                        block.SetRepeat(outlinedRepeat);
                    };
                    CTextBlock typed;
                    prepare(typed, edit.before);
                    typed.LayoutOnPath(path, 1.0);
                    // Drops what the first layout recorded, so that the change asked for at the
                    // end is that of the edit alone.
                    typed.ForgetLayoutChange();
                    prepare(typed, edit.after);
                    typed.LayoutOnPath(path, 1.0);
                    CTextBlock fresh;
                    prepare(fresh, edit.after);
                    fresh.LayoutOnPath(path, 1.0);
                    ExpectSameRelayout(typed, fresh);
                    RectF change(0, 0, 0, 0);
                    // Only that the change is known is checked here, not the rectangle it fills
                    // in.
                    EXPECT_TRUE(typed.GetLayoutChange(change));
                }
            }
        }
    }
}

// One block goes through all the steps in turn, each starting from the state the previous one
// left, and is compared with a new block after each.
TEST(PathTextRelayout, AChangeOfFontPathOrScaleOrAMoveKeepsNoStaleGlyph)
{
    const auto straight = LevelPath();
    const auto winding = BentPath();
    CTextBlock block;
    block.SetText(L"Harbour Road");
    block.SetFont(kRelayoutFace, Gdiplus::FontStyleRegular, 0xFF000000, 20);
    block.SetAlignment(CTextBlock::ALIGN_START);
    // Gives the block glyphs to keep; without a first layout there would be nothing stale for the
    // steps to catch.
    block.LayoutOnPath(straight.get(), 1.0);
    Gdiplus::Matrix move;
    move.Translate(5, 7);
    // The change runs first, then the layout with the step's path and scale. Bending the path
    // keeps the same object, so a layout that compared only pointers would miss it. Moving shifts
    // the finished glyphs by (5, 7) while the path stays, so the next layout has to bring them
    // back.
    struct Step {
        const char* name;
        std::function<void()> change;
        const GraphicsPath* path;
        double scale;
        // Every glyph may have changed: the change is not known.
        bool known;
    } const steps[] = {
        {"bold", [&] { block.SetFont(kRelayoutFace, Gdiplus::FontStyleBold, 0xFF000000, 20); }, straight.get(), 1.0, false},
        {"larger", [&] { block.SetFont(kRelayoutFace, Gdiplus::FontStyleBold, 0xFF000000, 26); }, straight.get(), 1.0, false},
        {"other path", [] {}, winding.get(), 1.0, true},
        {"the same path bent", [&] { winding->AddLine(PointF(880, 150), PointF(900, 400)); }, winding.get(), 1.0,
         true},
        {"other scale", [] {}, winding.get(), 2.0, false},
        {"moved", [&] { block.TransformPaths(&move); }, winding.get(), 2.0, false},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        // Must come before the change, or what the step itself records would be forgotten with the
        // rest.
        block.ForgetLayoutChange();
        step.change();
        block.LayoutOnPath(step.path, step.scale);
        CTextBlock fresh;
        fresh.SetText(L"Harbour Road");
        // The font is read back from the block because the steps alter it for good: from the
        // second one on it is bold at 26.
        fresh.SetFont(block.GetFace(), block.GetFontStyle(), 0xFF000000, block.GetFontSize());
        fresh.SetAlignment(CTextBlock::ALIGN_START);
        fresh.LayoutOnPath(step.path, step.scale);
        ExpectSameRelayout(block, fresh);
        RectF change(0, 0, 0, 0);
        EXPECT_EQ(block.GetLayoutChange(change), step.known);
    }
}

// Rebuilds each glyph from a string of one character at the position worked out here, which pins
// the placement rule itself; comparing two blocks would not notice an error they share.
TEST(PathTextRelayout, EachGlyphIsTheOneTheStringMakesInPlace)
{
    // Along a level path from (10.5, 80.25) the characters stand one after
    // another by their whole measured widths, their em boxes at whole units.
    const auto path = LevelPath();
    for (const int style : {Gdiplus::FontStyleRegular, Gdiplus::FontStyleItalic}) {
        // 13.7 is there for its fraction: it must reach the glyph outlines unrounded, although the
        // positions are cut to whole units.
        for (const double size : {20.0, 13.7}) {
            SCOPED_TRACE(testing::Message() << "style " << style << " size " << size);
            const std::wstring text = L"Wavy fjord, AVA & 1/2";
            CTextBlock block;
            block.SetText(text);
            block.SetFont(kRelayoutFace, style, 0xFF000000, size);
            block.SetAlignment(CTextBlock::ALIGN_START);
            block.LayoutOnPath(path.get(), 1.0);
            // Each character has its own glyph entry, spaces included, so the text and the glyphs
            // share an index.
            ASSERT_EQ(block.GetGlyphCount(), int(text.size()));
            const Gdiplus::FontFamily family(kRelayoutFace);
            double s = 0;
            for (int i = 0; i < block.GetGlyphCount(); ++i) {
                SCOPED_TRACE(i);
                GraphicsPath expected(Gdiplus::FillModeWinding);
                // The running width is added to the path's start before the fraction is cut: after
                // 12 units the character stands at 22, from 22.5.
                const double x0 = std::trunc(10.5 + s);
                // The box starts two thirds of the font size above the line, cut to a whole unit:
                // size 20 gives 66 from 66.67, and 13.7 gives 70 from 70.87.
                const double top = std::trunc(80.0 - size / 1.5);
                expected.AddString(std::wstring(1, text[size_t(i)]), &family, block.GetFontStyle(), float(size),
                                   RectF(float(x0), float(top), 0, 0), nullptr);
                ASSERT_EQ(expected.GetTypes(), block.GetGlyph(i)->GetTypes());
                const std::vector<PointF> p = expected.GetPoints();
                const std::vector<PointF> q = block.GetGlyph(i)->GetPoints();
                for (size_t k = 0; k < p.size(); ++k)
                    ASSERT_TRUE(p[k].Equals(q[k])) << "point " << k;
                // The next character advances by the whole part of the measured width: a width of
                // 12.7 adds 12. Adding the fractions would let the expected positions drift from
                // the block's along the text.
                s += std::trunc(block.GetCharacterBoxes()[size_t(i)].Width);
            }
        }
    }
}

// Runs ten edits with three alignments, outlined and not, and compares the canvas repainted in
// part with one painted whole after the edit.
TEST(PathTextRelayout, RepaintingWhatAKeystrokeNamesPaintsWhatARepaintOfTheWholeLabelPaints)
{
    constexpr int kLeft = 314;
    constexpr int kRight = 316;
    // Large enough for the whole path, which runs from x 20 to 880 between y 90 and 200.
    constexpr int kWidth = 900;
    constexpr int kHeight = 260;
    struct Canvas {
        Canvas() : bitmap(kWidth, kHeight, Gdiplus::PixelFormat32bppPARGB), graphics(&bitmap)
        {
            // Starts fully transparent, so an area one side left unpainted shows up as a
            // difference.
            graphics.Clear(Gdiplus::Color(0));
        }
        // The pixels differing from the other canvas's, and among them those
        // where one side shows the placement path: the library's aliased
        // line drawn under a clip may gain or lose a pixel anywhere (so it
        // does when the whole label is repainted under one).
        int DifferingFrom(Canvas& other, int& pathOnly)
        {
            int n = 0;
            pathOnly = 0;
            for (int y = 0; y < kHeight; ++y)
                for (int x = 0; x < kWidth; ++x) {
                    const Gdiplus::ARGB a = PixelAt(bitmap, x, y);
                    const Gdiplus::ARGB b = PixelAt(other.bitmap, x, y);
                    if (a == b)
                        continue;
                    ++n;
                    // Adds 1 when either side is opaque red, the colour of the placement path.
                    // Such pixels are in the full count as well, so equal counts mean that the
                    // path accounts for every difference.
                    pathOnly += a == 0xFFFF0000 || b == 0xFFFF0000;
                }
            return n;
        }
        Gdiplus::Bitmap bitmap;
        Gdiplus::Graphics graphics;
    };
    const auto left = labeltest::CaretLeft;
    // The set-up brings the caret or selection into place before anything is compared. A false in
    // the last field only leaves out the check for a smaller area; it does not say that the whole
    // label is repainted.
    struct Case {
        const char* name;
        labeltest::LabelStep setUp;
        labeltest::LabelStep edit;
        // With the text aligned at the path's start, the glyphs before the
        // caret stay: less than the label is repainted.
        bool partialAtStart;
    } const cases[] = {
        {"typed at the end", left(0), [](CLabelItem& l) { l.TypeCharacter('y'); }, true},
        {"typed in the middle", left(12), [](CLabelItem& l) { l.TypeCharacter('W'); }, true},
        {"typed at the start", left(40), [](CLabelItem& l) { l.TypeCharacter('A'); }, false},
        {"erased at the end", left(0), [](CLabelItem& l) { l.TypeCharacter(8); }, true},
        {"erased in the middle", left(12), [](CLabelItem& l) { l.TypeCharacter(8); }, true},
        {"deleted at the start", left(40), [](CLabelItem& l) { l.HandleEditKey(127, false); }, false},
        {"line feed", left(12), [](CLabelItem& l) { l.TypeCharacter(13); }, true},
        {"tab", left(12), [](CLabelItem& l) { l.TypeCharacter(9); }, true},
        {"selection replaced",
         [](CLabelItem& l) {
             // From the end of the 34 characters this leaves the caret at 22. The five extending
             // steps after it take it to 17, selecting "ds ov" across the gap between two words.
             for (int i = 0; i < 12; ++i)
                 l.HandleEditKey(kLeft, false);
             for (int i = 0; i < 5; ++i)
                 l.HandleEditKey(kLeft, true);
         },
         [](CLabelItem& l) { l.TypeCharacter('q'); }, false},
        {"pasted", left(12), [](CLabelItem& l) { l.InsertText(L"and\r\nthe"); }, true},
    };
    for (const int align : {CLabelProperties::ALIGN_LEFT, CLabelProperties::ALIGN_CENTER,
                            CLabelProperties::ALIGN_RIGHT}) {
        for (const bool outlined : {false, true}) {
            for (const Case& c : cases) {
                SCOPED_TRACE(testing::Message() << c.name << ", align " << align << (outlined ? ", outlined" : ""));
                const auto label = OnPath(L"The long road winds over the hills",
                                          {PointF(20, 150), PointF(300, 90), PointF(560, 200), PointF(880, 120)});
                // Copied once and used again for the comparison label below, so that both have the
                // same alignment and outline.
                CLabelProperties record = label->CopyProperties();
                record.SetAlignH(align);
                record.Outline.SetShow(outlined);
                record.Outline.SetSize(2);
                record.Outline.SetColor(0xFFE04020);
                record.Outline.SetOpacity(100);
                label->ApplyProperties(&record);
                label->BeginTextEdit(true, PointF(-1, -1));
                // Selecting everything and then stepping right drops the selection and leaves the
                // caret at the end, the position the set-up steps count back from.
                label->SelectAllText();
                label->HandleEditKey(kRight, false);
                // The caret has to be painted for the comparison to catch one left behind at its
                // old place.
                label->SetCaretVisible(true);
                c.setUp(*label);

                Canvas repainted;
                // The edit is handed over as a function and takes place in here, so the label
                // already holds the new text when it is drawn whole below.
                const RectF area = labeltest::RepaintEditedArea(*label, repainted.graphics, c.edit);
                // Left alignment keeps the text before the caret in place, so the area must stay
                // under 80 percent of the selection box. Centred and right-aligned text shifts as
                // a whole, and no such limit is asked of it.
                if (c.partialAtStart && align == CLabelProperties::ALIGN_LEFT)
                    EXPECT_LT(area.Width * area.Height,
                              0.8f * label->GetSelectionBoxRect().Width * label->GetSelectionBoxRect().Height);

                Canvas whole;
                label->Draw(&whole.graphics, false, false, 1.0);
                int pathOnly = 0;
                const int differing = repainted.DifferingFrom(whole, pathOnly);
                // Differences are accepted on the placement path alone, and there on two pixels at
                // most; a wrong pixel in a glyph, the outline or the caret fails the first check.
                EXPECT_EQ(differing, pathOnly);
                EXPECT_LE(pathOnly, 2);

                // The label typed into has the bounds of one given the text.
                const auto fresh = OnPath(label->GetText(), {PointF(20, 150), PointF(300, 90), PointF(560, 200),
                                                             PointF(880, 120)});
                fresh->ApplyProperties(&record);
                // Compared exactly: bounds updated piece by piece while typing must not drift from
                // those of a text laid out in one go.
                EXPECT_TRUE(fresh->GetBounds(false).Equals(label->GetBounds(false)));
            }
        }
    }
}

TEST(PathTextRelayout, ABlinkRepaintsTheCaretOnly)
{
    const auto label = OnPath(L"The long road winds over the hills", {PointF(20, 150), PointF(880, 120)});
    label->BeginTextEdit(true, PointF(-1, -1));
    label->SetCaretVisible(true);
    const RectF box = label->GetSelectionBoxRect();
    // Taken at the current caret position, the one the caret area is asked for next.
    const CTextBlock::CaretSegment caret = label->GetTextBlock().GetCaretLine(label->GetCaretPosition());
    const RectF area = label->GetCaretArea();
    // Contains leaves out the right and bottom edges of a rectangle, so the area has to reach a
    // little past the caret line's ends.
    EXPECT_TRUE(area.Contains(caret.first));
    EXPECT_TRUE(area.Contains(caret.second));
    // The path is nearly level, falling 30 units over 860, so the caret stands almost upright and
    // its area is narrow. A blink that repainted the whole label would fail here.
    EXPECT_LT(area.Width, box.Width / 10);
}
