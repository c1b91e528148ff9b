// Typing and editing a label's text in place: the editing keys, typing and
// pasting, the caret from a click, and a committed label that keeps its place
// while its text changes.
#include "items/label/LabelItem.h"

#include "items/label/LabelFixtures.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

using Gdiplus::PointF;
using Gdiplus::RectF;
using labeltest::Horizontal;
using labeltest::OnPath;

namespace {

constexpr int kLeft = 314;
constexpr int kRight = 316;
constexpr int kHome = 313;
constexpr int kEnd = 312;
constexpr int kUp = 315;
constexpr int kDown = 317;
constexpr int kDelete = 127;

// Puts the caret at caret with the selection anchor at anchor, through the
// editing keys.
void Place(CLabelItem& label, int caret, int anchor)
{
    for (size_t i = 0; i < label.GetText().size(); ++i)
        label.HandleEditKey(kLeft, false);
    for (int i = 0; i < anchor; ++i)
        label.HandleEditKey(kRight, false);
    for (int i = anchor; i < caret; ++i)
        label.HandleEditKey(kRight, true);
    for (int i = caret; i < anchor; ++i)
        label.HandleEditKey(kLeft, true);
    ASSERT_EQ(label.GetCaretPosition(), caret);
    ASSERT_EQ(label.GetSelectionAnchor(), anchor);
}

// A cache cell of the document, freed with the test.
struct CacheCell {
    Gdiplus::Bitmap* bitmap = nullptr;
    ~CacheCell() { delete bitmap; }
};

// The turned top-left corner of a label's bounds.
PointF TurnedTopLeft(CLabelItem& label)
{
    const RectF b = label.GetBounds(false);
    PointF corner(b.X, b.Y);
    return CUtilities::RotatePoint(PointF(b.X + b.Width / 2, b.Y + b.Height / 2), corner,
                                   label.GetAngle() * std::numbers::pi / 180);
}

struct KeyCase {
    const wchar_t* text;
    int caret;
    int anchor;
    int key;
    bool shift;
    const wchar_t* expectedText;
    int expectedCaret;
    int expectedAnchor;
};

}  // namespace

TEST(LabelEditing, TheEditingKeysMoveTheCaretAndDelete)
{
    const KeyCase cases[] = {
        {L"abc", 0, 0, kLeft, false, L"abc", 0, 0},
        {L"abc", 3, 3, kRight, false, L"abc", 3, 3},
        {L"abc", 3, 1, kLeft, false, L"abc", 2, 2},  // the selection collapses onto the caret
        {L"abc", 1, 1, kRight, true, L"abc", 2, 1},
        {L"ab\ncd", 5, 5, kHome, false, L"ab\ncd", 3, 3},
        {L"ab\ncd", 4, 4, kEnd, false, L"ab\ncd", 5, 5},
        {L"ab\ncd", 1, 1, kEnd, true, L"ab\ncd", 2, 1},
        {L"ab\n\ncd", 3, 1, kHome, false, L"ab\n\ncd", 3, 3},  // an empty line
        {L"ab\n\ncd", 3, 1, kEnd, false, L"ab\n\ncd", 3, 3},
        {L"ab\n\ncd\nef", 8, 8, kUp, false, L"ab\n\ncd\nef", 3, 3},  // the empty line above, past "cd"
        {L"ab\n\ncd", 1, 1, kDown, false, L"ab\n\ncd", 3, 3},
        {L"ab\ncd", 2, 2, kUp, false, L"ab\ncd", 1, 1},  // the end of a line that is not the last
        {L"ab\ncd", 5, 5, kDown, false, L"ab\ncd", 5, 5},  // nothing below the last line
        {L"abc", 1, 1, kDelete, false, L"ac", 1, 1},
        {L"abc", 3, 3, kDelete, false, L"abc", 3, 3},
        {L"abcd", 3, 1, kDelete, false, L"ad", 1, 1},
        {L"abc", 1, 1, 65, false, L"abc", 1, 1},  // not an editing key
    };
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "key " << c.key << " at " << c.caret << " in \"" << c.text << '"');
        const auto label = Horizontal(c.text, PointF(100, 100));
        Place(*label, c.caret, c.anchor);
        label->HandleEditKey(c.key, c.shift);
        EXPECT_EQ(label->GetText(), c.expectedText);
        EXPECT_EQ(label->GetCaretPosition(), c.expectedCaret);
        EXPECT_EQ(label->GetSelectionAnchor(), c.expectedAnchor);
    }
}

TEST(LabelEditing, UpAndDownFollowTheLinesLayout)
{
    // From the middle of a line to the character above or below it.
    const auto label = Horizontal(L"abcd\nefgh", PointF(100, 100));
    Place(*label, 7, 7);
    label->HandleEditKey(kUp, false);
    EXPECT_EQ(label->GetCaretPosition(), 2);
    label->HandleEditKey(kDown, true);
    EXPECT_EQ(label->GetCaretPosition(), 7);
    EXPECT_EQ(label->GetSelectionAnchor(), 2);
}

struct TypeCase {
    const wchar_t* text;
    int caret;
    int anchor;
    int code;
    const wchar_t* expectedText;
    int expectedCaret;
};

TEST(LabelEditing, TypingInsertsErasesAndReplacesTheSelection)
{
    const TypeCase cases[] = {
        {L"abc", 0, 0, 8, L"abc", 0},  // Backspace at the start
        {L"abc", 2, 2, 8, L"ac", 1},
        {L"abcd", 3, 1, 8, L"ad", 1},
        {L"abc", 1, 1, 9, L"a    bc", 5},  // Tab is four spaces
        {L"abcd", 3, 1, 9, L"a    d", 5},
        {L"abc", 3, 3, 13, L"abc\n", 4},
        {L"abc", 3, 3, 10, L"abc", 3},
        {L"abc", 3, 3, 27, L"abc", 3},
        {L"abcd", 1, 3, 27, L"ad", 1},
        {L"abcd", 3, 1, 'x', L"axd", 2},
        {L"ab", 1, 1, 0x263A, L"a\u263Ab", 2},
        {L"abc", 1, 1, 1, L"abc", 1},  // a control code
        {L"abc", 1, 1, 0xD800, L"abc", 1},  // half a surrogate pair
    };
    for (const TypeCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "code " << c.code << " at " << c.caret << " in \"" << c.text << '"');
        const auto label = Horizontal(c.text, PointF(100, 100));
        Place(*label, c.caret, c.anchor);
        label->TypeCharacter(c.code);
        EXPECT_EQ(label->GetText(), c.expectedText);
        EXPECT_EQ(label->GetCaretPosition(), c.expectedCaret);
        EXPECT_EQ(label->GetSelectionAnchor(), c.expectedCaret);
        // Undo brings back the text before the keystroke.
        label->RevertText();
        EXPECT_EQ(label->GetText(), c.text);
    }
}

TEST(LabelEditing, PastingReplacesTheSelectionWithCleanText)
{
    const auto label = Horizontal(L"Old town", PointF(100, 100));
    Place(*label, 3, 0);
    EXPECT_EQ(label->GetSelectedText(), L"Old");
    label->InsertText(L"New\r\nup\rper\tend\x01");
    EXPECT_EQ(label->GetText(), L"New\nup\nper    end town");
    EXPECT_EQ(label->GetCaretPosition(), 17);
    EXPECT_EQ(label->GetSelectedText(), L"");

    label->SelectAllText();
    EXPECT_EQ(label->GetSelectionAnchor(), 0);
    EXPECT_EQ(label->GetCaretPosition(), int(label->GetText().size()));
    EXPECT_EQ(label->GetSelectedText(), label->GetText());
}

TEST(LabelEditing, AClickPutsTheCaretAtTheNearestCharacterEdge)
{
    const auto label = Horizontal(L"Harbour\nbay", PointF(100, 100));
    Gdiplus::Bitmap bitmap(1, 1, Gdiplus::PixelFormat32bppARGB);
    Gdiplus::Graphics g(&bitmap);
    const RectF h = label->MeasureCharacterBox(g, label->GetText(), 1);
    const RectF r = label->MeasureCharacterBox(g, label->GetText(), 7);
    const RectF b = label->MeasureCharacterBox(g, label->GetText(), 9);
    const float line1 = h.Y + h.Height / 2;
    const float line2 = b.Y + b.Height / 2;
    struct {
        PointF point;
        int caret;
    } const clicks[] = {
        {PointF(h.X + h.Width * 0.25f, line1), 0},
        {PointF(h.X + h.Width * 0.75f, line1), 1},
        {PointF(r.X + r.Width + 40, line1), 7},  // beyond the end of the first line
        {PointF(h.X - 30, line1), 0},            // before its start
        {PointF(b.X - 30, line2), 8},            // before the start of the second
        {PointF(b.X + b.Width * 0.75f, line2), 9},
    };
    for (const auto& click : clicks) {
        SCOPED_TRACE(testing::PrintToString(click.point));
        label->SetCaretFromPoint(click.point, false, 0, false);
        EXPECT_EQ(label->GetCaretPosition(), click.caret);
        EXPECT_EQ(label->GetSelectionAnchor(), click.caret);
    }

    // A point on no character changes nothing.
    label->SetCaretFromPoint(PointF(h.X, line2 + 200), false, 0, false);
    EXPECT_EQ(label->GetCaretPosition(), 9);

    // Dragging moves the caret only, and shows no caret while it lasts.
    label->SetCaretFromPoint(PointF(h.X + h.Width * 0.75f, line1), false, 0, false);
    label->SetCaretFromPoint(PointF(r.X + r.Width + 40, line1), false, 2, false);
    EXPECT_TRUE(label->IsDragSelecting());
    label->SetCaretFromPoint(PointF(r.X + r.Width + 40, line1), false, 1, false);
    EXPECT_FALSE(label->IsDragSelecting());
    EXPECT_EQ(label->GetSelectedText(), L"arbour");
    // A press with extend keeps the anchor.
    label->SetCaretFromPoint(PointF(h.X + h.Width * 0.25f, line1), false, 0, true);
    EXPECT_EQ(label->GetSelectedText(), L"H");
}

TEST(LabelEditing, AClickOnATurnedLabelIsTakenIntoItsFrame)
{
    const auto label = Horizontal(L"Harbour", PointF(100, 100));
    Gdiplus::Bitmap bitmap(1, 1, Gdiplus::PixelFormat32bppARGB);
    Gdiplus::Graphics g(&bitmap);
    const RectF o = label->MeasureCharacterBox(g, label->GetText(), 5);
    PointF onO(o.X + o.Width * 0.75f, o.Y + o.Height / 2);
    label->Rotate(nullptr, false, false, 90);
    const PointF centre = label->GetCenter(nullptr);
    PointF turned = onO;
    CUtilities::RotatePoint(centre, turned, std::numbers::pi / 2);
    label->BeginTextEdit(true, turned);
    EXPECT_TRUE(label->IsEditingText());
    EXPECT_EQ(label->GetCaretPosition(), 5);
    // Without unrotating the same point falls on no character.
    label->SetCaretFromPoint(turned, false, 0, false);
    EXPECT_EQ(label->GetCaretPosition(), 5);
}

TEST(LabelEditing, APathLabelTakesItsCaretFromItsGlyphs)
{
    const auto label = OnPath(L"Old Road", {PointF(0, 100), PointF(400, 100)});
    const CTextBlock& block = label->GetTextBlock();
    ASSERT_EQ(block.GetGlyphCount(), 8);
    RectF glyph;
    block.GetGlyph(4)->GetBounds(&glyph);
    label->SetCaretFromPoint(PointF(glyph.X + glyph.Width * 0.75f, glyph.Y + glyph.Height / 2), false, 0, false);
    EXPECT_EQ(label->GetCaretPosition(), 5);
}

TEST(LabelEditing, ACommittedHorizontalLabelKeepsItsTurnedTopLeftCorner)
{
    CacheCell cell;
    const auto committed = Horizontal(L"Harbour", PointF(100, 100));
    committed->AttachRenderCache(&cell.bitmap);
    committed->Rotate(nullptr, false, false, 30);
    const PointF corner = TurnedTopLeft(*committed);
    for (const int c : {int('s'), 13, int('x'), 8, 9}) {
        committed->TypeCharacter(c);
        EXPECT_NEAR(TurnedTopLeft(*committed).X, corner.X, 0.05) << c;
        EXPECT_NEAR(TurnedTopLeft(*committed).Y, corner.Y, 0.05) << c;
    }
    committed->InsertText(L" and bay");
    EXPECT_NEAR(TurnedTopLeft(*committed).X, corner.X, 0.05);

    // One being placed (no cache cell) keeps its anchor.
    const auto placing = Horizontal(L"Harbour", PointF(100, 100));
    placing->Rotate(nullptr, false, false, 30);
    const PointF anchor = placing->GetAnchorPoint();
    const PointF placingCorner = TurnedTopLeft(*placing);
    placing->TypeCharacter('s');
    EXPECT_EQ(placing->GetAnchorPoint(), anchor);
    EXPECT_GT(std::fabs(TurnedTopLeft(*placing).Y - placingCorner.Y), 1);
}

TEST(LabelEditing, ACommittedPathLabelStaysOnItsPathWhileItsTextChanges)
{
    CacheCell cell;
    // Glyphs without ascenders, then taller ones: the top of the bounds
    // rises.
    const auto label = OnPath(L"ooo", {PointF(0, 100), PointF(400, 100)});
    label->AttachRenderCache(&cell.bitmap);
    const std::vector<PointF> before = label->GetPath()->GetPoints();
    const float top = label->GetBounds(false).Y;
    label->TypeCharacter('l');
    EXPECT_LT(label->GetBounds(false).Y, top - 2);
    for (const wchar_t* piece : {L" to the old mill", L"s"})
        label->InsertText(piece);
    EXPECT_EQ(label->GetPath()->GetPoints(), before);
    EXPECT_GT(label->GetTextBlock().GetGlyphCount(), 4);
}
