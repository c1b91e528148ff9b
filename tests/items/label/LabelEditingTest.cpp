// Typing and editing a label's text in place: the editing keys, typing and
// pasting, the caret from a click, a committed label that keeps its place
// while its text changes, and what a label measures after each edit (what it
// keeps from the edits before against a new label in the same state).
#include "items/label/LabelItem.h"

#include "items/label/LabelFixtures.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <numbers>
#include <vector>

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

namespace {

// Rectangles the same to the bit.
testing::AssertionResult SameRect(const RectF& a, const RectF& b)
{
    const float x[4] = {a.X, a.Y, a.Width, a.Height};
    const float y[4] = {b.X, b.Y, b.Width, b.Height};
    if (std::memcmp(x, y, sizeof x) == 0)
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << "(" << a.X << ", " << a.Y << ", " << a.Width << ", " << a.Height
                                       << ") against (" << b.X << ", " << b.Y << ", " << b.Width << ", "
                                       << b.Height << ")";
}

// What an edit leaves to be measured: the text, the caret and the
// selection, the record, the anchor, the angle and the zoom.
struct EditState {
    std::wstring text;
    int caret = 0;
    int anchor = 0;
    CLabelProperties record;
    PointF anchorPoint;
    double angle = 0;
    double zoom = 1;
};

EditState StateOf(const CLabelItem& label)
{
    return {label.GetText(),         label.GetCaretPosition(), label.GetSelectionAnchor(), label.CopyProperties(),
            label.GetAnchorPoint(),  label.GetAngle(),         label.GetViewState().GetZoom()};
}

void SetZoom(CLabelItem& label, double zoom)
{
    CViewContext context = label.GetViewState();
    context.ZoomSettings.Zoom = zoom;
    label.SetViewState(context);
}

const std::initializer_list<PointF> kPath = {PointF(20, 200), PointF(200, 120), PointF(420, 180)};

// A label made anew in the state, being edited: nothing it measures comes
// from an edit before.
std::unique_ptr<CLabelItem> MadeIn(const EditState& state, bool onPath)
{
    auto label = std::make_unique<CLabelItem>();
    if (onPath) {
        label->ApplyToolSettings(labeltest::ToolOf(CLabelItem::LABEL_PATH));
        for (const PointF& p : kPath)
            label->AddDrawingPoint(p);
        label->SetPathFinished(true);
    }
    label->ApplyProperties(&state.record);
    label->SetText(state.text);
    if (!onPath)
        label->SetAnchorPoint(state.anchorPoint);
    if (state.angle != 0)
        label->SetAngle(state.angle);
    SetZoom(*label, state.zoom);
    label->BeginTextEdit(true, PointF(-1, -1));
    Place(*label, state.caret, state.anchor);
    return label;
}

struct EditStep {
    const char* name;
    std::function<void(CLabelItem&)> make;
    // The step changes the text: its change area is compared too.
    bool edit = true;
};

EditStep Typed(const char* name, const std::wstring& keys)
{
    return {name, [keys](CLabelItem& l) {
                for (const wchar_t c : keys)
                    l.TypeCharacter(int(c));
            }};
}

EditStep Restyled(const char* name, std::function<void(CLabelProperties&)> change)
{
    return {name,
            [change](CLabelItem& l) {
                CLabelProperties record = l.CopyProperties();
                change(record);
                l.ApplyProperties(&record);
            },
            false};
}

}  // namespace

TEST(LabelEditMeasures, EachEditMeasuresAsALabelMadeAnewInTheStateBeforeIt)
{
    // Each step is made on a label that went through the steps before it,
    // and on a label made anew in the state the steps before left; the two
    // must measure alike to the bit: caret area, selection box, bounds,
    // what the edit repaints and the glyphs drawn.
    const std::vector<EditStep> common = {
        Typed("typed", L"Harb"),
        Typed("erased", L"\b"),
        Typed("line split", L"\r"),
        Typed("typed on the new line", L"our"),
        Restyled("larger", [](CLabelProperties& r) { r.Font.SetSize(36); }),
        Typed("typed after the size changed", L"s"),
        {"selection replaced",
         [](CLabelItem& l) {
             l.HandleEditKey(kLeft, false);
             l.HandleEditKey(kLeft, true);
             l.HandleEditKey(kUp, true);
             l.TypeCharacter('Q');
         }},
        {"pasted", [](CLabelItem& l) { l.InsertText(L"Old\r\nQuay"); }},
        Restyled("bold", [](CLabelProperties& r) { r.Font.SetBold(true); }),
        Typed("typed in bold", L"e"),
        Restyled("another face", [](CLabelProperties& r) { r.Font.SetFace(wxS("DejaVu Serif")); }),
        Typed("typed in the other face", L"x"),
        {"deleted", [](CLabelItem& l) {
             l.HandleEditKey(kHome, false);
             l.HandleEditKey(kDelete, false);
         }},
        Restyled("centred", [](CLabelProperties& r) { r.SetAlignH(CLabelProperties::ALIGN_CENTER); }),
        Typed("typed centred", L"ww"),
        Restyled("right-aligned", [](CLabelProperties& r) { r.SetAlignH(CLabelProperties::ALIGN_RIGHT); }),
        Typed("erased right-aligned", L"\b\b"),
        {"zoomed", [](CLabelItem& l) { SetZoom(l, 2); }, false},
        Typed("typed zoomed", L"n"),
        {"erased to empty",
         [](CLabelItem& l) {
             l.SelectAllText();
             l.TypeCharacter(8);
         }},
        Typed("typed into the empty label", L"Fen"),
    };
    std::vector<EditStep> turned = common;
    turned.insert(turned.begin() + 6, {"turned", [](CLabelItem& l) { l.Rotate(nullptr, false, false, 30); }, false});
    turned.push_back(Typed("typed turned", L"d"));

    struct Case {
        const char* name;
        bool onPath;
        const std::vector<EditStep>& steps;
    } const cases[] = {{"horizontal", false, common}, {"horizontal, turned", false, turned}, {"on a path", true, common}};
    for (const Case& c : cases) {
        const bool onPath = c.onPath;
        auto label = onPath ? labeltest::OnPath(L"", kPath) : Horizontal(L"", PointF(40, 30));
        label->BeginTextEdit(true, PointF(-1, -1));
        for (const EditStep& step : c.steps) {
            SCOPED_TRACE(testing::Message() << c.name << ": " << step.name);
            const auto fresh = MadeIn(StateOf(*label), onPath);
            step.make(*label);
            step.make(*fresh);
            ASSERT_EQ(label->GetText(), fresh->GetText());
            EXPECT_TRUE(SameRect(label->GetCaretArea(), fresh->GetCaretArea()));
            EXPECT_TRUE(SameRect(label->GetSelectionBoxRect(), fresh->GetSelectionBoxRect()));
            EXPECT_TRUE(SameRect(label->GetBounds(false), fresh->GetBounds(false)));
            EXPECT_TRUE(SameRect(label->GetBounds(true), fresh->GetBounds(true)));
            if (step.edit)
                EXPECT_TRUE(SameRect(label->GetTextChangeArea(), fresh->GetTextChangeArea()));
            if (!onPath) {
                Gdiplus::Bitmap bitmap(1, 1, Gdiplus::PixelFormat32bppARGB);
                Gdiplus::Graphics graphics(&bitmap);
                EXPECT_TRUE(SameRect(label->GetCaretRect(graphics), fresh->GetCaretRect(graphics)));
                EXPECT_TRUE(SameRect(label->MeasureTextOutlineBounds(), fresh->MeasureTextOutlineBounds()));
                for (const double zoom : {1.0, 2.0}) {
                    const auto a = label->CopyGlyphPath(zoom);
                    const auto b = fresh->CopyGlyphPath(zoom);
                    EXPECT_EQ(a->GetPoints(), b->GetPoints());
                    EXPECT_EQ(a->GetTypes(), b->GetTypes());
                }
            }
        }
    }
}
