/*
 * Checks how a CTextBlock places text along a GDI+ path, by reading back glyph counts, bounds,
 * caret segments, hit tests and drawn pixels. A laid-out block is built in two stages: text, font
 * and other layout settings go in first, then LayoutOnPath turns them into glyphs and carets,
 * which the queries and Draw use. Y grows downwards, so text above a path has the smaller Y.
 * Letter widths come from the font, so most measured positions are compared with a tolerance or an
 * inequality.
 */
#include "items/label/TextBlock.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

using Gdiplus::GraphicsPath;
using Gdiplus::Matrix;
using Gdiplus::PointF;
using Gdiplus::RectF;
using qlmtest::PointNear;

namespace {

// A face that cannot be found gives no glyphs at all, so the glyph counts expected below hold only
// where this one is installed.
const std::wstring kFace = L"DejaVu Sans";

std::unique_ptr<GraphicsPath> Line(const PointF& a, const PointF& b)
{
    auto path = std::make_unique<GraphicsPath>();
    path->AddLine(a, b);
    return path;
}

RectF BoundsOf(const GraphicsPath* path)
{
    RectF r(0, 0, 0, 0);
    path->GetBounds(&r);
    return r;
}

// A block set up as the automatic labels use it.
void Prepare(CTextBlock& block, const std::wstring& text, int alignment = CTextBlock::ALIGN_CENTRE)
{
    block.SetText(text);
    // The size of 12 is the em that later figures rest on: 8 units for two thirds of an em, and
    // carets reaching 12 to either side of the path.
    block.SetFont(kFace, Gdiplus::FontStyleRegular, 0xFF000000, 12);
    block.SetAlignment(alignment);
}

// A block laid out along the path.
std::unique_ptr<CTextBlock> LaidOut(const std::wstring& text, int alignment, const GraphicsPath& path)
{
    // Returns the block after its layout. Tests that set repeat, upright or vertical position do
    // so between Prepare and LayoutOnPath, so they build their block by hand.
    auto block = std::make_unique<CTextBlock>();
    Prepare(*block, text, alignment);
    block->LayoutOnPath(&path, 1.0);
    return block;
}

TEST(TextBlock, EachCharacterBecomesAGlyphAlongThePath)
{
    CTextBlock block;
    Prepare(block, L"Harbour");
    const auto path = Line(PointF(0, 100), PointF(400, 100));
    block.LayoutOnPath(path.get(), 1.0);
    EXPECT_EQ(block.GetGlyphCount(), 7);
    // One caret segment per placed character, the measuring one included:
    // the position after the text.
    EXPECT_EQ(block.GetCaretSegments().size(), 8u);
    const RectF bounds = block.GetBounds();
    // Centred on the path, the text on the line (two thirds of an em above).
    EXPECT_NEAR(bounds.X + bounds.Width / 2, 200, 15);
    // With 8 of the 12 units above the line at 100, the em box spans about 92 to 104: the top lies
    // above the line and the bottom near it.
    EXPECT_LT(bounds.Y, 100);
    EXPECT_GT(bounds.Y + bounds.Height, 95);
    EXPECT_GT(bounds.Width, 30);

    // Scaled layouts scale the glyphs.
    block.LayoutOnPath(path.get(), 2.0);
    const RectF twice = block.GetBounds();
    // The scale applies to the path as well as the glyphs. Text 40 wide centred at 200 starts at
    // 180; at scale 2 it is 80 wide, centred at 400, and starts at 360. The second layout must
    // also replace the first, or the left edge would stay at 180.
    EXPECT_NEAR(twice.Width, 2 * bounds.Width, 1);
    EXPECT_NEAR(twice.X, 2 * bounds.X, 1);
}

TEST(TextBlock, EmptyTextMarksWhereTheTextWouldStart)
{
    const auto path = Line(PointF(0, 50), PointF(300, 50));
    const auto start = LaidOut(L"", CTextBlock::ALIGN_START, *path);
    EXPECT_EQ(start->GetGlyphCount(), 0);
    ASSERT_EQ(start->GetCaretSegments().size(), 1u);
    EXPECT_NEAR(start->GetCaretSegments()[0].first.X, 0, 1);

    const auto centre = LaidOut(L"", CTextBlock::ALIGN_CENTRE, *path);
    ASSERT_EQ(centre->GetCaretSegments().size(), 1u);
    // Empty text has no width, so centring puts its start at half the path's length: 300 / 2 =
    // 150.
    EXPECT_NEAR(centre->GetCaretSegments()[0].first.X, 150, 1);

    // At the end the text would start at the path's end: the measuring
    // character runs on past it, and draws nothing.
    const auto end = LaidOut(L"", CTextBlock::ALIGN_END, *path);
    ASSERT_EQ(end->GetCaretSegments().size(), 1u);
    EXPECT_NEAR(end->GetCaretSegments()[0].first.X, 300, 1);
    EXPECT_EQ(end->GetBounds(), RectF(0, 0, 0, 0));
}

TEST(TextBlock, TextLongerThanThePathRunsOnPastItsEnds)
{
    const auto shortPath = Line(PointF(0, 50), PointF(60, 50));
    const auto start = LaidOut(L"Longwaterhaven", CTextBlock::ALIGN_START, *shortPath);
    // All 14 letters are kept, although the path is only 60 units long.
    EXPECT_EQ(start->GetGlyphCount(), 14);
    EXPECT_NEAR(start->GetBounds().X, 0, 2);
    EXPECT_GT(start->GetBounds().GetRight(), 100) << "run on past the end, straight on";
    EXPECT_NEAR(start->GetBounds().Y + start->GetBounds().Height, 50, 15);

    // Centred: run on past both ends, the middle stays on the path.
    const auto centre = LaidOut(L"Longwaterhaven", CTextBlock::ALIGN_CENTRE, *shortPath);
    EXPECT_EQ(centre->GetGlyphCount(), 14);
    const RectF b = centre->GetBounds();
    // The overrun is shared by both ends around the path's middle at 30: text 104 wide would run
    // from -22 to 82.
    EXPECT_LT(b.X, -20);
    EXPECT_NEAR(b.X + b.Width / 2, 30, 10);
}

TEST(TextBlock, KeepUprightReadsAPathDrawnRightToLeftFromLeftToRight)
{
    const auto forwards = Line(PointF(0, 100), PointF(300, 100));
    // The same line with its points swapped, so a difference between the layouts can come only
    // from the path's direction.
    const auto backwards = Line(PointF(300, 100), PointF(0, 100));
    CTextBlock reference;
    Prepare(reference, L"River");
    reference.LayoutOnPath(forwards.get(), 1.0);

    CTextBlock upright;
    Prepare(upright, L"River");
    upright.SetKeepUpright(true);
    upright.LayoutOnPath(backwards.get(), 1.0);
    const RectF a = reference.GetBounds();
    const RectF b = upright.GetBounds();
    EXPECT_NEAR(b.Y, a.Y, 1.5);
    EXPECT_NEAR(b.Width, a.Width, 3);

    // Without it the glyphs hang upside down below the path.
    CTextBlock flipped;
    Prepare(flipped, L"River");
    flipped.LayoutOnPath(backwards.get(), 1.0);
    // The middle of the bounds tells which side is up: 8 units above and 4 below the line at 100
    // put the em box's middle at 98, and turned over it is at 102.
    EXPECT_GT(flipped.GetBounds().Y + flipped.GetBounds().Height / 2, 100);
    EXPECT_LT(a.Y + a.Height / 2, 100);
}

TEST(TextBlock, RepeatGivesOneCopyPerEightHundredUnits)
{
    // The length divided by 800 is rounded down, but one copy is the least: 1600 gives 2, 799
    // still gives 1, and 2500 (3.125) gives 3. With four letters in the text that makes 8, 4 and
    // 12 glyphs.
    for (const auto& [length, copies] : {std::pair{1600.0f, 2}, std::pair{799.0f, 1}, std::pair{2500.0f, 3}}) {
        CTextBlock block;
        Prepare(block, L"Road");
        block.SetRepeat(true);
        const auto path = Line(PointF(0, 100), PointF(length, 100));
        block.LayoutOnPath(path.get(), 1.0);
        EXPECT_EQ(block.GetGlyphCount(), 4 * copies) << length;
    }
}

TEST(TextBlock, TheVerticalPositionLiftsTheEmBox)
{
    const auto path = Line(PointF(0, 100), PointF(300, 100));
    // Indexed by the position constants, which therefore have to be 0, 1 and 2, from above to
    // below.
    float tops[3];
    for (int position : {CTextBlock::ABOVE_PATH, CTextBlock::ON_PATH, CTextBlock::BELOW_PATH}) {
        CTextBlock block;
        Prepare(block, L"Hill");
        block.SetVerticalPosition(position);
        block.LayoutOnPath(path.get(), 1.0);
        // The text is the same each time, so the gap between the em box's top and the letters
        // cancels out in the differences: 12 - 8 = 4, then 8 - 0 = 8.
        tops[position] = block.GetBounds().Y;
    }
    // One em, two thirds of an em and nothing above the path: 12 and 8.
    EXPECT_NEAR(tops[1] - tops[0], 4, 1);
    EXPECT_NEAR(tops[2] - tops[1], 8, 1);
}

TEST(TextBlock, GlyphsAreFilledInTheTextColour)
{
    Gdiplus::Bitmap bitmap(300, 120, Gdiplus::PixelFormat32bppARGB);
    Gdiplus::Graphics g(&bitmap);
    CTextBlock block;
    block.SetText(L"IIII");
    block.SetFont(kFace, Gdiplus::FontStyleBold, 0xFF0000FF, 30);
    const auto path = Line(PointF(0, 60), PointF(300, 60));
    block.LayoutOnPath(path.get(), 1.0);
    block.Draw(&g, nullptr, 1.0);
    const RectF b = block.GetBounds();
    int blue = 0;
    // Looking only inside the reported bounds also ties GetBounds to the place where the glyphs
    // are really drawn. Only pixels of exactly the text colour count, not blended edges.
    for (int y = int(b.Y); y < int(b.Y + b.Height); ++y)
        for (int x = int(b.X); x < int(b.X + b.Width); ++x)
            blue += qlmtest::PixelAt(bitmap, x, y) == 0xFF0000FFu;
    EXPECT_GT(blue, 50);

    // An unknown face draws nothing and fails nothing.
    CTextBlock unknown;
    unknown.SetText(L"Nowhere");
    unknown.SetFont(L"No Such Face At All", 0, 0xFF000000, 12);
    unknown.LayoutOnPath(path.get(), 1.0);
    unknown.Draw(&g, nullptr, 1.0);
    EXPECT_EQ(unknown.GetGlyphCount(), 0);
}

TEST(TextBlock, OutlinesAreDrawnOverEachGlyphInTheOutlineColour)
{
    Gdiplus::Bitmap bitmap(300, 120, Gdiplus::PixelFormat32bppARGB);
    Gdiplus::Graphics g(&bitmap);
    g.Clear(Gdiplus::Color(0xFFFFFFFF));
    CTextBlock block;
    block.SetText(L"OO");
    block.SetFont(kFace, Gdiplus::FontStyleBold, 0xFF0000FF, 40);
    block.SetOutline(true, 0xFFFF0000, 3);
    const auto path = Line(PointF(0, 60), PointF(300, 60));
    block.LayoutOnPath(path.get(), 1.0);
    block.Draw(&g, nullptr, 1.0);
    int red = 0;
    int blue = 0;
    for (int y = 0; y < 120; ++y)
        for (int x = 0; x < 300; ++x) {
            // The whole bitmap is searched, so the count does not depend on whether the bounds
            // take in the outline's width.
            const uint32_t p = qlmtest::PixelAt(bitmap, x, y);
            red += p == 0xFFFF0000u;
            blue += p == 0xFF0000FFu;
        }
    EXPECT_GT(red, 100);
    // Blue must remain as well: an outline that covered the whole fill would leave none.
    EXPECT_GT(blue, 100);

    // Without the outline flag only the fill.
    g.Clear(Gdiplus::Color(0xFFFFFFFF));
    // Only the flag changes, and there is no new layout, so the outline is decided when drawing.
    // The bitmap was cleared first because red from the earlier drawing would be counted again.
    block.SetOutline(false, 0xFFFF0000, 3);
    block.Draw(&g, nullptr, 1.0);
    red = 0;
    for (int y = 0; y < 120; ++y)
        for (int x = 0; x < 300; ++x)
            red += qlmtest::PixelAt(bitmap, x, y) == 0xFFFF0000u;
    EXPECT_EQ(red, 0);
}

TEST(TextBlock, CaretLinesStandAtEachCharacterAndAfterTheText)
{
    const auto path = Line(PointF(0, 100), PointF(400, 100));
    const auto block = LaidOut(L"Dale", CTextBlock::ALIGN_START, *path);
    ASSERT_EQ(block->GetCaretSegments().size(), 5u);
    // Below the first caret's X of 0, so that the strict comparison also holds for the first one.
    float previous = -1;
    for (int i = 0; i < 5; ++i) {
        const auto [top, bottom] = block->GetCaretLine(i);
        EXPECT_EQ(top.X, bottom.X);  // across a horizontal path
        // A caret reaches one em to each side of the path, here from 88 to 112, rather than
        // following the em box.
        EXPECT_NEAR(top.Y, 100 - 12, 0.01);
        EXPECT_NEAR(bottom.Y, 100 + 12, 0.01);
        EXPECT_GT(top.X, previous);
        previous = top.X;
    }
    EXPECT_EQ(block->GetCaretLine(0).first.X, 0);
    // Past the last segment both points are (0, 0); a matrix moves them.
    EXPECT_EQ(block->GetCaretLine(5).first, PointF(0, 0));
    EXPECT_EQ(block->GetCaretLine(5).second, PointF(0, 0));
    Matrix move;
    move.Translate(10, 20);
    EXPECT_EQ(block->GetCaretLine(0, &move).first, PointF(10, 100 - 12 + 20));
}

TEST(TextBlock, APointMapsToTheCaretIndexOfTheCharacterUnderIt)
{
    const auto path = Line(PointF(0, 100), PointF(400, 100));
    const auto block = LaidOut(L"WWW", CTextBlock::ALIGN_START, *path);
    ASSERT_EQ(block->GetGlyphCount(), 3);
    const RectF second = BoundsOf(block->GetGlyph(1));
    const float y = second.Y + second.Height / 2;
    const PointF none(0, 0);
    // The nearer edge of the letter decides: a quarter of the way across the second W gives the
    // index before it, 1, and three quarters gives the index after it, 2.
    EXPECT_EQ(block->HitTestCharacter(PointF(second.X + second.Width * 0.25f, y), none, 1), 1);
    EXPECT_EQ(block->HitTestCharacter(PointF(second.X + second.Width * 0.75f, y), none, 1), 2);
    // Far from every glyph: the nearest, the index after it beyond its
    // right edge.
    EXPECT_EQ(block->HitTestCharacter(PointF(-500, y), none, 1), 0);
    EXPECT_EQ(block->HitTestCharacter(PointF(900, y), none, 1), 3);
    // The offset is taken off first.
    EXPECT_EQ(block->HitTestCharacter(PointF(second.X + second.Width * 0.25f + 50, y + 70), PointF(50, 70), 1), 1);

    // A layout at scale 2 takes points in its own scale.
    CTextBlock scaled;
    Prepare(scaled, L"WWW", CTextBlock::ALIGN_START);
    scaled.LayoutOnPath(path.get(), 2.0);
    const RectF twice = BoundsOf(scaled.GetGlyph(1));
    const PointF inHalf(twice.X + twice.Width * 0.75f, twice.Y + twice.Height / 2);
    EXPECT_EQ(scaled.HitTestCharacter(PointF(inHalf.X * 2, inHalf.Y * 2), none, 1), 2);

    CTextBlock empty;
    // A block that was never laid out has no caret positions, so the answer is -1 and not index 0.
    EXPECT_EQ(empty.HitTestCharacter(PointF(0, 0), none, 1), -1);
}

TEST(TextBlock, CopiesAreDeepAndTransformsMoveTheLayout)
{
    const auto path = Line(PointF(0, 100), PointF(400, 100));
    auto original = LaidOut(L"Ford", CTextBlock::ALIGN_CENTRE, *path);
    original->SetOutline(true, 0xFFFF0000, 2);
    CTextBlock copy(*original);
    EXPECT_EQ(copy.GetGlyphCount(), 4);
    EXPECT_TRUE(copy.GetOutline());
    Matrix move;
    move.Translate(0, 50);
    copy.TransformPaths(&move);
    // Had the copy shared its glyphs, the original would have moved too and the difference would
    // be 0 instead of 50.
    EXPECT_NEAR(copy.GetBounds().Y, original->GetBounds().Y + 50, 0.01);
    EXPECT_NEAR(copy.GetCaretLine(0).first.Y, original->GetCaretLine(0).first.Y + 50, 0.01);
    // A null matrix has to be accepted; the copy still hands on its four glyphs in the assignment
    // below.
    copy.TransformPaths(nullptr);

    // Assignment replaces the target's layout.
    CTextBlock assigned;
    // The target gets a longer layout of its own first, so any glyphs left over from it would show
    // in the count.
    Prepare(assigned, L"Longer text here");
    assigned.LayoutOnPath(path.get(), 1.0);
    assigned = copy;
    EXPECT_EQ(assigned.GetGlyphCount(), 4);
    EXPECT_EQ(assigned.GetBounds(), copy.GetBounds());

    // Appended glyphs cover what the bounds say.
    GraphicsPath all;
    original->AppendPathsTo(&all);
    EXPECT_EQ(BoundsOf(&all), original->GetBounds());

    // Clear takes the text and the layout, not the settings.
    original->Clear();
    EXPECT_EQ(original->GetGlyphCount(), 0);
    EXPECT_TRUE(original->GetText().empty());
    EXPECT_TRUE(original->GetOutline());
    // The face survives Clear, so the block can take new text without another SetFont.
    EXPECT_EQ(original->GetFace(), kFace);
}

TEST(TextBlock, CharacterBoxesSpaceTheGlyphs)
{
    const auto path = Line(PointF(0, 100), PointF(600, 100));
    const auto block = LaidOut(L"iWi", CTextBlock::ALIGN_START, *path);
    const auto& boxes = block->GetCharacterBoxes();
    ASSERT_EQ(boxes.size(), 4u);  // the measuring character last
    EXPECT_GT(boxes[1].Width, 2 * boxes[0].Width);
    // The fourth box, the measuring character's, is not part of the text's width.
    EXPECT_NEAR(block->GetTextWidth(), boxes[0].Width + boxes[1].Width + boxes[2].Width, 0.01);
    // Each caret segment starts where the box before it ends (whole
    // samples, about a unit apart).
    for (int i = 1; i < 4; ++i) {
        const float advance = block->GetCaretLine(i).first.X - block->GetCaretLine(i - 1).first.X;
        const double whole = std::trunc(boxes[size_t(i - 1)].Width);
        // The step between carets follows the width without its fraction: a box 11.4 wide should
        // give a step of 11, within 0.02 * 11 + 0.05 = 0.27, so a step of the full 11.4 would
        // fail.
        EXPECT_NEAR(advance, whole, 0.02 * whole + 0.05) << i;
    }
}

}  // namespace

