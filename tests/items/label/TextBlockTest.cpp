#include "items/label/TextBlock.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

using Gdiplus::GraphicsPath;
using Gdiplus::PointF;
using Gdiplus::RectF;
using qlmtest::PointNear;

namespace {

const std::wstring kFace = L"DejaVu Sans";

std::unique_ptr<GraphicsPath> Line(const PointF& a, const PointF& b)
{
    auto path = std::make_unique<GraphicsPath>();
    path->AddLine(a, b);
    return path;
}

// A block set up as the automatic labels use it.
void Prepare(CTextBlock& block, const std::wstring& text, int alignment = CTextBlock::ALIGN_CENTRE)
{
    block.SetText(text);
    block.SetFont(kFace, Gdiplus::FontStyleRegular, 0xFF000000, 12);
    block.SetAlignment(alignment);
}

// A block laid out along the path.
std::unique_ptr<CTextBlock> LaidOut(const std::wstring& text, int alignment, const GraphicsPath& path)
{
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
    EXPECT_LT(bounds.Y, 100);
    EXPECT_GT(bounds.Y + bounds.Height, 95);
    EXPECT_GT(bounds.Width, 30);

    // Scaled layouts scale the glyphs.
    block.LayoutOnPath(path.get(), 2.0);
    const RectF twice = block.GetBounds();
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
    EXPECT_NEAR(centre->GetCaretSegments()[0].first.X, 150, 1);

    // At the end the measuring character lies beyond the path.
    const auto end = LaidOut(L"", CTextBlock::ALIGN_END, *path);
    EXPECT_TRUE(end->GetCaretSegments().empty());
    EXPECT_EQ(end->GetBounds(), RectF(0, 0, 0, 0));
}

TEST(TextBlock, TextLongerThanThePathLosesTheCharactersThatFallOff)
{
    const auto shortPath = Line(PointF(0, 50), PointF(60, 50));
    const auto start = LaidOut(L"Longwaterhaven", CTextBlock::ALIGN_START, *shortPath);
    EXPECT_GT(start->GetGlyphCount(), 0);
    EXPECT_LT(start->GetGlyphCount(), 14);
    EXPECT_NEAR(start->GetBounds().X, 0, 2);

    // Centred: dropped at both ends, the middle stays on the path.
    const auto centre = LaidOut(L"Longwaterhaven", CTextBlock::ALIGN_CENTRE, *shortPath);
    EXPECT_LT(centre->GetGlyphCount(), 14);
    const RectF b = centre->GetBounds();
    EXPECT_NEAR(b.X + b.Width / 2, 30, 10);
}

TEST(TextBlock, KeepUprightReadsAPathDrawnRightToLeftFromLeftToRight)
{
    const auto forwards = Line(PointF(0, 100), PointF(300, 100));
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
    EXPECT_GT(flipped.GetBounds().Y + flipped.GetBounds().Height / 2, 100);
    EXPECT_LT(a.Y + a.Height / 2, 100);
}

TEST(TextBlock, RepeatGivesOneCopyPerEightHundredUnits)
{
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
    float tops[3];
    for (int position : {CTextBlock::ABOVE_PATH, CTextBlock::ON_PATH, CTextBlock::BELOW_PATH}) {
        CTextBlock block;
        Prepare(block, L"Hill");
        block.SetVerticalPosition(position);
        block.LayoutOnPath(path.get(), 1.0);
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

}  // namespace
