#include "render/TiledPicture.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

using Gdiplus::Rect;

namespace {

// Draws one opaque pixel on the tile.
void Dot(Gdiplus::Bitmap& tile, int x, int y)
{
    tile.SetPixel(x, y, Gdiplus::Color(0xFF204080));
}

}  // namespace

// A tile is kept only when it holds something; a tile taken blank and handed
// back with the parts drawn on is looked at there, one that held something
// before is looked at whole.
TEST(TiledPicture, ATileIsKeptOnlyWhileItHoldsSomething)
{
    struct Case {
        const char* what;
        bool heldBefore;           // the tile existed when it was taken
        bool clearIt;              // its old pixels are cleared
        std::vector<Rect> dots;    // pixels drawn (x, y in the tile)
        bool withParts;            // handed back with the parts drawn on
        bool kept;
    };
    const std::vector<Rect> none;
    const Case cases[] = {
        {"blank, nothing drawn", false, false, {}, true, false},
        {"blank, a dot inside the part", false, false, {Rect(100, 200, 1, 1)}, true, true},
        {"blank, a dot on the part's last column", false, false, {Rect(109, 209, 1, 1)}, true, true},
        {"blank, a dot, no parts given", false, false, {Rect(480, 500, 1, 1)}, false, true},
        {"held, untouched", true, false, {}, true, true},
        {"held, cleared", true, true, {}, true, false},
        {"held, cleared, a dot far from the part", true, true, {Rect(400, 30, 1, 1)}, true, true},
    };
    for (const Case& c : cases) {
        CTiledPicture picture;
        picture.SetSize(1000, 700);
        if (c.heldBefore) {
            std::unique_ptr<Gdiplus::Bitmap> first = picture.TakeTile(1, 0);
            ASSERT_NE(first, nullptr) << c.what;
            Dot(*first, 300, 300);
            picture.KeepTile(1, 0, std::move(first));
            ASSERT_NE(picture.GetTile(1, 0), nullptr) << c.what;
        }
        std::unique_ptr<Gdiplus::Bitmap> tile = picture.TakeTile(1, 0);
        ASSERT_NE(tile, nullptr) << c.what;
        if (c.clearIt) {
            Gdiplus::Graphics g(tile.get());
            g.Clear(Gdiplus::Color(0));
        }
        for (const Rect& dot : c.dots)
            Dot(*tile, dot.X, dot.Y);
        // What was drawn lies in (100, 200, 10, 10), the dot far away aside.
        const std::vector<Rect> parts = {Rect(100, 200, 10, 10)};
        picture.KeepTile(1, 0, std::move(tile), c.withParts ? &parts : nullptr);
        EXPECT_EQ(picture.GetTile(1, 0) != nullptr, c.kept) << c.what;
        EXPECT_EQ(picture.GetTileCount(), c.kept ? 1u : 0u) << c.what;
    }
}

TEST(TiledPicture, APartIsCutToTheBitmap)
{
    Gdiplus::Bitmap bitmap(20, 10, Gdiplus::PixelFormat32bppPARGB);
    EXPECT_TRUE(CTiledPicture::IsBlank(bitmap, Rect(-5, -5, 100, 100)));
    Dot(bitmap, 19, 9);
    EXPECT_TRUE(CTiledPicture::IsBlank(bitmap, Rect(-5, -5, 24, 14)));
    EXPECT_FALSE(CTiledPicture::IsBlank(bitmap, Rect(-5, -5, 100, 100)));
    EXPECT_FALSE(CTiledPicture::IsBlank(bitmap));
}

// Beyond the bound, the tiles used longest ago are let go first, never one
// meeting the area spared nor a missing (blank) one; a tile let go stays
// let go until taken back, and a clear forgets it.
TEST(TiledPicture, TilesUsedLongestAgoAreLetGoBeyondTheBound)
{
    CTiledPicture picture;
    picture.SetSize(4 * CTiledPicture::kTile, CTiledPicture::kTile);
    // Tiles 0 to 2 hold a dot; tile 3 stays blank.
    for (int column = 0; column < 3; ++column) {
        std::unique_ptr<Gdiplus::Bitmap> tile = picture.TakeTile(column, 0);
        ASSERT_NE(tile, nullptr);
        Dot(*tile, 5, 5);
        picture.KeepTile(column, 0, std::move(tile));
    }
    const auto at = [](int column) {
        return Gdiplus::RectF(float(column * CTiledPicture::kTile + 10), 10, 20, 20);
    };
    // Used in the order 2, 0, 1: 2 longest ago.
    for (int column : {2, 0, 1})
        picture.MarkUsed(at(column));
    EXPECT_TRUE(picture.LetGoBeyond(3, at(1)).empty()) << "within the bound";
    // Two at most, 1 spared: 2 goes.
    EXPECT_EQ(picture.LetGoBeyond(2, at(1)), std::vector<size_t>{2});
    // One at most, 0 spared as well as the tile it touches only at its edge.
    const Gdiplus::RectF edge(0, 0, float(CTiledPicture::kTile), 8);
    EXPECT_TRUE(picture.LetGoBeyond(1, edge).size() == 1 && picture.IsLetGo(1, 0) && !picture.IsLetGo(0, 0));
    EXPECT_EQ(picture.GetTile(1, 0), nullptr);
    EXPECT_FALSE(picture.IsLetGo(3, 0)) << "a blank tile holds nothing to let go";
    EXPECT_TRUE(picture.HasLetGo());
    picture.TakeBack(1, 0);
    EXPECT_FALSE(picture.IsLetGo(1, 0));
    EXPECT_TRUE(picture.IsLetGo(2, 0));
    picture.Clear();
    EXPECT_FALSE(picture.HasLetGo());
    EXPECT_FALSE(picture.IsLetGo(2, 0));
}

namespace {

// Paints the part (picture pixels) with the colour, tile by tile, as an
// owner repaints a part of its picture.
void PaintPart(CTiledPicture& picture, const Rect& part, Gdiplus::ARGB color)
{
    for (int row = 0; row < picture.GetRows(); ++row)
        for (int column = 0; column < picture.GetColumns(); ++column) {
            const Rect tile = picture.GetTileRect(column, row);
            const int x0 = std::max(part.X, tile.X), x1 = std::min(part.X + part.Width, tile.X + tile.Width);
            const int y0 = std::max(part.Y, tile.Y), y1 = std::min(part.Y + part.Height, tile.Y + tile.Height);
            if (x0 >= x1 || y0 >= y1)
                continue;
            std::unique_ptr<Gdiplus::Bitmap> bitmap = picture.TakeTile(column, row);
            ASSERT_NE(bitmap, nullptr);
            const std::vector<Rect> drawn{Rect(x0 - tile.X, y0 - tile.Y, x1 - x0, y1 - y0)};
            for (int y = y0; y < y1; ++y)
                for (int x = x0; x < x1; ++x)
                    bitmap->SetPixel(x - tile.X, y - tile.Y, Gdiplus::Color(color));
            picture.KeepTile(column, row, std::move(bitmap), &drawn);
        }
}

// The pixel of the picture at (x, y): 0 where no tile is.
Gdiplus::ARGB PixelOf(const CTiledPicture& picture, int x, int y)
{
    const Gdiplus::Bitmap* tile = picture.GetTile(x / CTiledPicture::kTile, y / CTiledPicture::kTile);
    Gdiplus::Color c;
    if (!tile || tile->GetPixel(x % CTiledPicture::kTile, y % CTiledPicture::kTile, &c) != Gdiplus::Ok)
        return 0;
    return c.GetValue();
}

}  // namespace

// A step from state 1 to 2 keeps what a part across two tiles showed as the
// step to 1 painted it (one half blank, its tile missing) and paints it
// over; a step back to 1 over the same part, in the same look, puts it
// back, its blank tile missing again. Nothing is put back for another
// state, look or part, when state 1 was painted outside a step (an edit
// may leave a stale pixel there), after a draw outside a step or a clear,
// or once a tile of the part was let go.
TEST(TiledPicture, AStepBackPutsBackWhatAPartShowedInThatStateWhileNothingElseDrewThere)
{
    constexpr int kSide = CTiledPicture::kTile;
    const Rect part(kSide - 30, 100, 60, 40);
    const Rect left(kSide - 30, 100, 30, 40);
    constexpr Gdiplus::ARGB kFirst = 0xFF204080, kSecond = 0xFFC08020, kOther = 0xFF10A010;
    struct Case {
        const char* what;
        bool firstInAStep;  // state 1 was painted by a step
        uint64_t backTo;    // the state the step back goes to
        int look;
        Rect backOver;
        std::function<void(CTiledPicture&)> between;
        bool putBack;
    };
    const Case cases[] = {
        {"back to the state kept", true, 1, 0, part, nullptr, true},
        {"state 1 painted outside a step", false, 1, 0, part, nullptr, false},
        {"to a state not kept", true, 3, 0, part, nullptr, false},
        {"in another look", true, 1, 1, part, nullptr, false},
        {"over another part", true, 1, 0, left, nullptr, false},
        {"after a draw outside a step, far from the part", true, 1, 0, part,
         [](CTiledPicture& p) { PaintPart(p, Rect(kSide + 300, 400, 5, 5), kOther); }, false},
        {"after a clear", true, 1, 0, part, [](CTiledPicture& p) { p.Clear(); }, false},
        {"a tile of the part let go", true, 1, 0, part, [](CTiledPicture& p) { p.LetGo(1, 0); }, false},
    };
    for (const Case& c : cases) {
        CTiledPicture picture;
        picture.SetSize(2 * kSide, kSide);
        if (c.firstInAStep)
            picture.BeginStep(4, 1);
        PaintPart(picture, left, kFirst);
        picture.NoteStepPainted({part}, 0);
        picture.EndStep();
        ASSERT_EQ(picture.GetTile(1, 0), nullptr) << c.what;
        picture.BeginStep(1, 2);
        picture.KeepForStep({part}, 0);
        EXPECT_FALSE(picture.PutBackForStep({part}, 0)) << c.what << ": nothing kept of state 2";
        PaintPart(picture, part, kSecond);
        picture.NoteStepPainted({part}, 0);
        picture.EndStep();
        EXPECT_EQ(picture.GetKeptBytes(), c.firstInAStep ? size_t(part.Width) * size_t(part.Height) * 4 : 0u)
            << c.what;
        if (c.between)
            c.between(picture);
        picture.BeginStep(2, c.backTo);
        EXPECT_EQ(picture.PutBackForStep({c.backOver}, c.look), c.putBack) << c.what;
        picture.EndStep();
        if (!c.putBack)
            continue;
        EXPECT_EQ(PixelOf(picture, left.X, left.Y), kFirst) << c.what;
        EXPECT_EQ(PixelOf(picture, kSide - 1, part.Y + part.Height - 1), kFirst) << c.what;
        EXPECT_EQ(PixelOf(picture, kSide, part.Y), 0u) << c.what;
        EXPECT_EQ(picture.GetTile(1, 0), nullptr) << c.what << ": the blank tile is kept as missing";
        EXPECT_EQ(PixelOf(picture, left.X, left.Y - 1), 0u) << c.what << ": nothing outside the part";
    }
}

// An edit's repaints over a picture that shows a whole rebuild: a drag's
// quicker paint over a, then the full look over b (across the tiles' edge),
// recorded as the step from state 1 to 2. Its undo over the parts both
// touched puts back what the picture showed before the edit, each pixel as
// the edit first found it and those it never painted as they are, and the
// picture shows a whole rebuild again; the edit's own pixels are kept for
// the redo only where its last, full-look repaint painted the undo's parts.
// Nothing is put back when the picture showed no whole rebuild as the edit
// began, when anything else drew after it, when the history was amended,
// another edit or a repaint outside one painted, when the edit ended before
// it was recorded, for another look or state, or once a tile was let go.
TEST(TiledPicture, AnEditsUndoPutsBackWhatTheEditPaintedOverWhileThePictureShowedAWholeRebuild)
{
    constexpr int kSide = CTiledPicture::kTile;
    const Rect shown(kSide - 100, 40, 200, 160);
    const Rect a(kSide - 60, 60, 40, 40), b(kSide - 40, 80, 70, 50);
    const Rect both(kSide - 61, 59, 92, 72);
    constexpr Gdiplus::ARGB kBefore = 0xFF204080, kDrag = 0xFF808080, kEdit = 0xFFC08020;
    struct Case {
        const char* what;
        bool whole;  // the picture showed a whole rebuild as the edit began
        std::function<void(CTiledPicture&)> between;
        uint64_t backTo;
        int look;
        Rect over;
        bool putBack, wholeAfter, redone;
    };
    const Case cases[] = {
        {"the edit's undo", true, nullptr, 1, 0, both, true, true, false},
        {"an undo over the last repaint's parts", true, nullptr, 1, 0, b, true, false, true},
        {"no whole rebuild shown", false, nullptr, 1, 0, both, false, false, false},
        {"a draw after the record", true, [](CTiledPicture& p) { PaintPart(p, Rect(5, 300, 4, 4), kEdit); }, 1, 0,
         both, false, false, false},
        {"the history amended", true, [](CTiledPicture& p) { p.NoteEditRecorded(0, 0); }, 1, 0, both, false,
         false, false},
        {"another edit's repaint",
         true,
         [](CTiledPicture& p) {
             p.OpenEdit();
             p.BeginEditDraw({Rect(5, 300, 4, 4)}, 0, true);
             p.EndEditDraw();
             p.CloseEdit();
         },
         1, 0, both, false, false, false},
        {"a repaint outside an edit",
         true,
         [](CTiledPicture& p) {
             p.BeginEditDraw({Rect(5, 300, 4, 4)}, 0, true);
             p.EndEditDraw();
         },
         1, 0, both, false, false, false},
        {"the edit ended before it was recorded", true, nullptr, 1, 0, both, false, false, false},
        {"in another look", true, nullptr, 1, 1, both, false, false, false},
        {"to another state", true, nullptr, 3, 0, both, false, false, false},
        {"a tile let go", true, [](CTiledPicture& p) { p.LetGo(1, 0); }, 1, 0, both, false, false, false},
    };
    for (const Case& c : cases) {
        CTiledPicture picture;
        picture.SetSize(2 * kSide, kSide);
        PaintPart(picture, shown, kBefore);
        if (c.whole)
            picture.NoteWholeDrawn(0);
        picture.OpenEdit();
        for (const auto& [part, color, full] : {std::tuple{a, kDrag, false}, std::tuple{b, kEdit, true}}) {
            picture.BeginEditDraw({part}, 0, full);
            PaintPart(picture, part, color);
            picture.EndEditDraw();
        }
        const bool endedFirst = std::string(c.what) == "the edit ended before it was recorded";
        if (endedFirst)
            picture.CloseEdit();
        picture.NoteEditRecorded(1, 2);
        picture.CloseEdit();
        if (c.between)
            c.between(picture);
        picture.BeginStep(2, c.backTo);
        picture.KeepForStep({c.over}, c.look);
        EXPECT_EQ(picture.PutBackForStep({c.over}, c.look), c.putBack) << c.what;
        picture.EndStep();
        EXPECT_EQ(picture.ShowsWholeLook(), c.wholeAfter) << c.what;
        if (!c.putBack)
            continue;
        for (int y = c.over.Y; y < c.over.Y + c.over.Height; ++y)
            for (int x = c.over.X; x < c.over.X + c.over.Width; ++x)
                ASSERT_EQ(PixelOf(picture, x, y), kBefore) << c.what << " at " << x << ", " << y;
        // Where the drag alone painted, beside the last repaint.
        const bool inOver = c.over.X <= kSide - 50 && kSide - 50 < c.over.X + c.over.Width;
        EXPECT_EQ(PixelOf(picture, kSide - 50, 85), inOver ? kBefore : kDrag) << c.what;
        picture.BeginStep(1, 2);
        picture.KeepForStep({c.over}, 0);
        EXPECT_EQ(picture.PutBackForStep({c.over}, 0), c.redone) << c.what << ": the redo";
        picture.EndStep();
        if (c.redone)
            EXPECT_EQ(PixelOf(picture, b.X, b.Y), kEdit) << c.what;
    }
}

// Two edits in a row over a picture that shows a whole rebuild, each
// recorded: the undo of the second puts back what the first left, while the
// first's last repaint, in the full look, painted every pixel it painted,
// and the redo what the second painted. Nothing is put back when the
// first's last repaint was in a drag's quicker look or left a pixel it
// painted beside it, when the first was never recorded, or when the second
// repainted in another look.
TEST(TiledPicture, TheSecondOfTwoEditsInARowPutsBackWhatTheFirstLeftWhenItsLastRepaintHeldAllItPainted)
{
    constexpr int kSide = CTiledPicture::kTile;
    const Rect shown(kSide - 100, 40, 200, 160);
    const Rect a(kSide - 60, 60, 40, 40), b(kSide - 40, 80, 70, 50);
    const Rect around(a.X, a.Y, 200, 100);  // a and b
    // The steps' parts reach past what the second edit painted (as a
    // step's area takes in the selection's handles).
    const Rect over(b.X - 20, b.Y - 20, b.Width + 40, b.Height + 40);
    constexpr Gdiplus::ARGB kBefore = 0xFF204080, kFirst = 0xFF808080, kSecond = 0xFFC08020;
    struct Repaint {
        Rect part;
        bool full;
    };
    // One edit: its repaints in the look, then the record from state 1 to
    // 2 (none when to is 0).
    const auto edit = [](CTiledPicture& picture, const std::vector<Repaint>& repaints, int look, Gdiplus::ARGB color,
                         uint64_t from, uint64_t to) {
        picture.OpenEdit();
        for (const Repaint& r : repaints) {
            picture.BeginEditDraw({r.part}, look, r.full);
            PaintPart(picture, r.part, color);
            picture.EndEditDraw();
        }
        if (to != 0)
            picture.NoteEditRecorded(from, to);
        picture.CloseEdit();
    };
    struct Case {
        const char* what;
        std::vector<Repaint> first;
        bool recorded;  // the first edit
        int look;       // the second edit's
        bool putBack;
    };
    const Case cases[] = {
        {"the first repainted whole in the full look", {{a, false}, {around, true}}, true, 0, true},
        {"the first's last repaint in the drag's look", {{around, false}}, true, 0, false},
        {"the first's last repaint beside a part it painted", {{a, true}, {b, true}}, true, 0, false},
        {"the first never recorded", {{around, true}}, false, 0, false},
        {"the second in another look", {{around, true}}, true, 1, false},
    };
    for (const Case& c : cases) {
        CTiledPicture picture;
        picture.SetSize(2 * kSide, kSide);
        PaintPart(picture, shown, kBefore);
        picture.NoteWholeDrawn(0);
        edit(picture, c.first, 0, kFirst, 1, c.recorded ? 2 : 0);
        edit(picture, {{b, true}}, c.look, kSecond, 2, 3);
        picture.BeginStep(3, 2);
        picture.KeepForStep({over}, c.look);
        EXPECT_EQ(picture.PutBackForStep({over}, c.look), c.putBack) << c.what;
        picture.EndStep();
        if (!c.putBack)
            continue;
        for (int y = over.Y; y < over.Y + over.Height; ++y)
            for (int x = over.X; x < over.X + over.Width; ++x)
                ASSERT_EQ(PixelOf(picture, x, y), kFirst) << c.what << " at " << x << ", " << y;
        EXPECT_TRUE(picture.ShowsWholeLook()) << c.what;
        // The redo: what the second painted, and what it left around it.
        picture.BeginStep(2, 3);
        picture.KeepForStep({over}, c.look);
        EXPECT_TRUE(picture.PutBackForStep({over}, c.look)) << c.what << ": the redo";
        picture.EndStep();
        EXPECT_EQ(PixelOf(picture, b.X + 2, b.Y + 2), kSecond) << c.what << ": the redo";
        EXPECT_EQ(PixelOf(picture, over.X, over.Y), kFirst) << c.what << ": the redo";
    }
}
