#include "items/base/Item.h"

#include "records/RichTextTestUtil.h"
#include "items/base/TestItems.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

using Gdiplus::PointF;
using Gdiplus::RectF;
using qlmtest::CTestClosedItem;
using qlmtest::CTestOpenItem;
using qlmtest::PixelAt;
using richtexttest::Document;
using richtexttest::Texts;

namespace {

const std::wstring kFace = L"DejaVu Sans";

void Name(CItem& item, const std::wstring& name)
{
    item.SetName(name);
}

// The bounds of the pixels drawn (alpha above half) on a transparent bitmap.
RectF InkBounds(Gdiplus::Bitmap& bitmap)
{
    return qlmtest::PixelBounds(bitmap, [](Gdiplus::ARGB c) { return (c >> 24) > 0x80; });
}

// Draws the item's automatic label on a fresh 400 x 300 bitmap; returns the
// bounds of what was drawn.
RectF DrawLabel(CItem& item, double size, double scale, int w = 400, int h = 300)
{
    Gdiplus::Bitmap bitmap(w, h, Gdiplus::PixelFormat32bppARGB);
    Gdiplus::Graphics g(&bitmap);
    item.DrawAutoLabel(&g, kFace, 0x000000FF, size, 100, scale);
    return InkBounds(bitmap);
}

TEST(ItemLabels, AClosedShapeCentresTheNameWhenItFits)
{
    auto item = qlmtest::MakeRectItem(50, 50, 300, 200);
    Name(*item, L"Marsh");
    const RectF ink = DrawLabel(*item, 20, 1);
    ASSERT_GT(ink.Width, 0);
    EXPECT_NEAR(ink.X + ink.Width / 2, 200, 4);
    EXPECT_NEAR(ink.Y + ink.Height / 2, 150, 6);

    // At scale 2 the em size doubles.
    auto small = qlmtest::MakeRectItem(20, 20, 150, 100);
    Name(*small, L"Marsh");
    const RectF once = DrawLabel(*small, 12, 1);
    const RectF twice = DrawLabel(*small, 12, 2);
    EXPECT_NEAR(twice.Height, 2 * once.Height, 3);
    EXPECT_NEAR(twice.X + twice.Width / 2, 2 * (once.X + once.Width / 2), 4);
}

// A name too wide for its shape wraps at spaces, centred on the shape: a
// word is never broken (the drawing is as wide as the widest word drawn
// alone, one line for each word in a thin shape) and nothing is cut.
TEST(ItemLabels, ANameTooWideForItsShapeWrapsAtSpacesOnly)
{
    struct Case {
        const wchar_t* name;
        const wchar_t* widest;
        int lines;
    };
    const Case cases[] = {
        {L"Finland", L"Finland", 1},
        {L"Mozambique", L"Mozambique", 1},
        {L"United Kingdom", L"Kingdom", 2},
        {L"The Long Narrow Valley Of Mist", L"Narrow", 6},
    };
    auto wide = qlmtest::MakeRectItem(0, 0, 400, 300);
    Name(*wide, L"Mist");
    const float line = DrawLabel(*wide, 14, 1).Height;
    ASSERT_GT(line, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(wxString(c.name).ToStdString());
        Name(*wide, c.widest);
        const RectF word = DrawLabel(*wide, 14, 1);
        auto thin = qlmtest::MakeRectItem(185, 60, 30, 180);
        Name(*thin, c.name);
        const RectF ink = DrawLabel(*thin, 14, 1);
        ASSERT_GT(ink.Width, 0);
        EXPECT_NEAR(ink.Width, word.Width, 2) << "a word broken or cut";
        EXPECT_NEAR(ink.X + ink.Width / 2, 200, 4);
        EXPECT_NEAR(ink.Y + ink.Height / 2, 150, 8);
        // Each line holds one word; a broken word would add lines.
        EXPECT_GT(ink.Height, (c.lines - 0.5f) * line * 1.2f);
        EXPECT_LT(ink.Height, (c.lines + 0.5f) * line * 1.2f);
    }
}

TEST(ItemLabels, NothingIsDrawnWithoutTheSwitchANameOrTheShowFlag)
{
    auto item = qlmtest::MakeRectItem(50, 50, 300, 200);
    Name(*item, L"Marsh");
    item->SetShowAutoLabel(false);
    EXPECT_EQ(DrawLabel(*item, 20, 1), RectF(0, 0, 0, 0));
    item->SetShowAutoLabel(true);
    item->SetShown(false);
    EXPECT_EQ(DrawLabel(*item, 20, 1), RectF(0, 0, 0, 0));
    item->SetShown(true);
    Name(*item, L"");
    EXPECT_EQ(DrawLabel(*item, 20, 1), RectF(0, 0, 0, 0));

    CTestOpenItem road;
    road.SetPathPoints({PointF(10, 100), PointF(390, 100)}, false);
    road.SetShowAutoLabel(false);
    Name(road, L"King's Road");
    EXPECT_EQ(DrawLabel(road, 14, 1), RectF(0, 0, 0, 0));
    EXPECT_EQ(road.GetAutoLabelRect(), RectF(0, 0, 0, 0));
    // Without a graphics an open path's label rectangle is left as it was.
    road.SetShowAutoLabel(true);
    road.SetAutoLabelRect(RectF(1, 2, 3, 4));
    road.DrawAutoLabel(nullptr, kFace, 0, 14, 100, 1);
    EXPECT_EQ(road.GetAutoLabelRect(), RectF(1, 2, 3, 4));
}

TEST(ItemLabels, AnOpenPathNamesEveryBranchAndKeepsTheAreaItCovered)
{
    CTestOpenItem road;
    road.GetPath()->AddLine(PointF(20, 60), PointF(380, 60));
    road.GetPath()->StartFigure();
    road.GetPath()->AddLine(PointF(20, 240), PointF(380, 240));
    Name(road, L"Old Road");
    const RectF ink = DrawLabel(road, 14, 1);
    const RectF covered = road.GetAutoLabelRect();
    // Both branches are labelled, and the rectangle holds both drawings.
    EXPECT_LT(ink.Y, 60);
    EXPECT_GT(ink.Y + ink.Height, 230);
    EXPECT_LE(covered.Y, ink.Y + 2);
    EXPECT_GE(covered.Y + covered.Height, ink.Y + ink.Height - 2);
    EXPECT_LE(covered.X, ink.X + 2);
    EXPECT_GE(covered.X + covered.Width, ink.X + ink.Width - 2);
}

TEST(ItemLabels, ABranchTooShortForTheNameDoesNotStretchTheAreaToTheOrigin)
{
    // Once the first rectangle was taken, a branch without glyphs added the
    // empty rectangle at (0, 0) to the label area.
    CTestOpenItem road;
    road.GetPath()->AddLine(PointF(200, 200), PointF(380, 200));
    road.GetPath()->StartFigure();
    road.GetPath()->AddLine(PointF(300, 250), PointF(301, 250));
    Name(road, L"Lane");
    DrawLabel(road, 14, 1);
    const RectF covered = road.GetAutoLabelRect();
    EXPECT_GT(covered.X, 150);
    EXPECT_GT(covered.Y, 150);
}

TEST(ItemLabels, PointItemsDrawNoLabelHere)
{
    qlmtest::CTestPathItem point(GEOMETRY_POINT, ItemType::Feature);
    point.GetPath()->AddRectangle(RectF(50, 50, 300, 200));
    Name(point, L"Tower");
    EXPECT_EQ(DrawLabel(point, 20, 1), RectF(0, 0, 0, 0));
}

CItemNote Note(const wxString& title, const wxString& body)
{
    CItemNote note;
    note.SetTitle(title);
    note.SetText(body);
    return note;
}

TEST(ItemLabels, NotesMergeIntoOneDocumentTitlesFirst)
{
    EXPECT_TRUE(CItem::MergeNotesToRichText({}).empty());

    const std::wstring one = CItem::MergeNotesToRichText({Note(wxS("Tower"), Document(wxS("Tall and grey.")))});
    EXPECT_TRUE(wxString(one).StartsWith(GetRichTextHeader() + GetRichTextParagraphStart() + wxS("Tower") +
                                         GetRichTextParagraphEnd()));
    EXPECT_EQ(Texts(one), (std::vector<std::string>{"Tower", "Tall and grey."}));

    const std::wstring three = CItem::MergeNotesToRichText({Note(wxS("A"), Document(wxS("first"))),
                                                            Note(wxS("B"), Document(wxS("second"))),
                                                            Note(wxS("C"), Document(wxS("third")))});
    EXPECT_EQ(Texts(three), (std::vector<std::string>{"A", "first", "B", "second", "C", "third"}));
}

TEST(ItemLabels, TheFirstNotesTitleIsEscapedLikeTheOthers)
{
    // A title with markup characters made the merged document unreadable.
    const std::wstring merged = CItem::MergeNotesToRichText(
        {Note(wxS("Fish & <Chips>"), Document(wxS("one"))), Note(wxS("\"Q\" & 'A'"), Document(wxS("two")))});
    EXPECT_EQ(Texts(merged), (std::vector<std::string>{"Fish & <Chips>", "one", "\"Q\" & 'A'", "two"}));
}

}  // namespace
