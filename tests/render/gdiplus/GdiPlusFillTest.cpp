/*
 * Draws solid and texture fills through the C++ wrapper and compares the pixels with the native
 * library's flat calls, with a second rendering of the same steps, or with exact expected values.
 * FillCases supplies graphics states and FillShapes supplies pairs of equivalent draws; one test
 * crosses the two lists, rendering both sides onto equal bitmaps and measuring them with
 * MaxChannelDifference. Other tests follow one graphics through save and restore, clip changes,
 * clears and library draws mixed with fills, where the order of the calls is what is being tested.
 * The last two tests check visible clip bounds and region queries through returned values, not
 * pixels.
 */
#include "render/gdiplus/GdiPlusFlat.h"

#include "support/TestSupport.h"

#include <cairo.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>
#include <vector>

using namespace Gdiplus;

namespace {

// The pixel helpers below walk exactly this size, so a bitmap handed to them must be at least 64 x
// 48; tests with other sizes read single pixels instead.
constexpr int kWidth = 64;
constexpr int kHeight = 48;

// Largest difference of any premultiplied channel between two bitmaps made
// by Bitmap(w, h, PixelFormat32bppPARGB).
int MaxChannelDifference(const Bitmap& a, const Bitmap& b)
{
    // Compares raw bytes, so the channel order does not matter, but the values are premultiplied:
    // a colour error on a faint pixel counts for less than the same error on an opaque one. Each
    // bitmap is stepped by its own stride.
    int worst = 0;
    for (int y = 0; y < kHeight; ++y) {
        const BYTE* ra = a.GetOwnedScan0() + y * a.GetOwnedStride();
        const BYTE* rb = b.GetOwnedScan0() + y * b.GetOwnedStride();
        for (int i = 0; i < kWidth * 4; ++i)
            worst = std::max(worst, std::abs(int(ra[i]) - int(rb[i])));
    }
    return worst;
}

// The most opaque pixel of the bitmap. Partly covered edge pixels come out fainter than the brush,
// so a result above the brush's alpha means some pixel was painted more than once.
int MaxAlpha(Bitmap& bitmap)
{
    int worst = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            worst = std::max<int>(worst, Color(qlmtest::PixelAt(bitmap, x, y)).GetA());
    return worst;
}

// The caller owns the returned path; the callers here wrap it at once in a unique_ptr or a
// shared_ptr.
GraphicsPath* NewEllipsePath(REAL x, REAL y, REAL w, REAL h)
{
    auto* path = new GraphicsPath();
    path->AddEllipse(x, y, w, h);
    return path;
}

TEST(GdiPlusFill, TranslucentPathFillHasNoDarkerRim)
{
    // The library strokes a one-pixel outline over its path fills: alpha 128
    // became up to about 166 along the edges.
    for (SmoothingMode mode : {SmoothingModeAntiAlias, SmoothingModeNone}) {
        // The fractional bounds put the rectangle's sides inside pixels (left at 4.3, right at
        // 44.8), so antialiased edges are partly covered, which is where an extra outline shows.
        for (bool ellipse : {false, true}) {
            Bitmap bitmap(kWidth, kHeight, PixelFormat32bppPARGB);
            Graphics g(&bitmap);
            g.SetSmoothingMode(mode);
            GraphicsPath path;
            if (ellipse)
                path.AddEllipse(4.3f, 5.6f, 40.5f, 30.2f);
            else
                path.AddRectangle(RectF(4.3f, 5.6f, 40.5f, 30.2f));
            SolidBrush brush(Color(0x80FF0000));
            EXPECT_EQ(g.FillPath(&brush, &path), Ok);
            // Equality checks both directions: the interior must reach the brush's full 128, and
            // nothing may exceed it. A second full coat of alpha 128 would give 128 + 128 * 127 /
            // 255, about 192.
            EXPECT_EQ(MaxAlpha(bitmap), 128) << "mode " << mode << " ellipse " << ellipse;
            // The expected red of 255 is larger than the alpha of 128, so PixelAt reports straight
            // colour although the bitmap stores premultiplied values.
            EXPECT_EQ(qlmtest::PixelAt(bitmap, 24, 20), 0x80FF0000u);
        }
    }
}

// A named state for the comparison. It is run once on our graphics and once on the reference's, so
// prepare must set up both identically and carry nothing over from one call to the next.
struct FillCase {
    const char* name;
    std::function<void(Graphics&)> prepare;
};

// Graphics states under which a fill must land where the library's rim-free
// fills put it.
std::vector<FillCase> FillCases()
{
    // Shared, because the lambdas below capture it by value and run after this function has
    // returned; each copy keeps the path alive for as long as its case exists.
    std::shared_ptr<GraphicsPath> ellipse(NewEllipsePath(8.2f, 6.7f, 38.3f, 28.1f));
    auto rotated = [](Graphics& g) {
        // Transforms are prepended: the shift called last is applied to a shape first, and the
        // turn by 12 degrees then acts on the shifted shape.
        g.RotateTransform(12);
        g.TranslateTransform(4.5f, -3.25f);
    };
    return {
        {"antialiased", [](Graphics& g) { g.SetSmoothingMode(SmoothingModeAntiAlias); }},
        {"aliased", [](Graphics& g) { g.SetSmoothingMode(SmoothingModeNone); }},
        {"default smoothing", [](Graphics& g) { g.SetSmoothingMode(SmoothingModeDefault); }},
        {"high-quality smoothing", [](Graphics& g) { g.SetSmoothingMode(SmoothingModeHighQuality); }},
        {"translate and scale",
         [](Graphics& g) {
             g.SetSmoothingMode(SmoothingModeAntiAlias);
             g.TranslateTransform(3.25f, 1.5f);
             g.ScaleTransform(1.5f, 1.3f);
         }},
        {"rotation", [=](Graphics& g) {
             g.SetSmoothingMode(SmoothingModeAntiAlias);
             rotated(g);
         }},
        {"rectangle clip",
         [](Graphics& g) {
             g.SetSmoothingMode(SmoothingModeAntiAlias);
             g.SetClip(RectF(12.4f, 8.3f, 22.45f, 19.7f));
         }},
        {"aliased rectangle clip, antialiased fill",
         [](Graphics& g) {
             // The order matters: the clip is set while smoothing still has its default value, and
             // antialiasing is turned on afterwards for the fill alone. Swapped, this would repeat
             // the case above.
             g.SetClip(RectF(12.4f, 8.3f, 22.45f, 19.7f));
             g.SetSmoothingMode(SmoothingModeAntiAlias);
         }},
        {"rectangle clip set under a rotation",
         [=](Graphics& g) {
             // The clip is fixed in device space when it is set, so after the reset it remains a
             // turned rectangle while the fill is upright. Its edges are then no longer parallel
             // to the pixel grid.
             g.SetSmoothingMode(SmoothingModeAntiAlias);
             rotated(g);
             g.SetClip(RectF(12.4f, 8.3f, 22.45f, 19.7f));
             g.ResetTransform();
         }},
        {"intersected rectangles under a transform",
         [=](Graphics& g) {
             g.SetSmoothingMode(SmoothingModeAntiAlias);
             // The second rectangle is mapped by the transform before it is intersected. Its x
             // range 3.3 to 23.3 becomes 3.3 * 1.25 + 2.5 = 6.625 to 31.625, and its y range 3.1
             // to 43.1 becomes 4.66 to 48.66. With the first rectangle that leaves 12.3 to 31.625
             // across and 4.66 to 27.45 down.
             g.SetClip(RectF(12.3f, 3.1f, 40, 24.35f));
             g.TranslateTransform(2.5f, 1.25f);
             g.ScaleTransform(1.25f, 1.1f);
             g.IntersectClip(RectF(3.3f, 3.1f, 20, 40));
         }},
        {"path clip",
         [=](Graphics& g) {
             g.SetSmoothingMode(SmoothingModeAntiAlias);
             g.SetClip(ellipse.get());
         }},
        {"aliased path clip", [=](Graphics& g) { g.SetClip(ellipse.get()); }},
        {"path clip set under a scale, fill under a translation",
         [=](Graphics& g) {
             // The ellipse is scaled as it becomes the clip, its x range 8.2 to 46.5 turning into
             // 9.84 to 55.8. The later reset and shift must move the fill and leave that clip
             // where it is.
             g.SetSmoothingMode(SmoothingModeAntiAlias);
             g.ScaleTransform(1.2f, 0.8f);
             g.SetClip(ellipse.get());
             g.ResetTransform();
             g.TranslateTransform(-2.75f, 3.5f);
         }},
        {"source copy",
         [=](Graphics& g) {
             // Source copy replaces what lies under the shape instead of blending with it, so the
             // green background must vanish where the shape covers fully.
             g.SetSmoothingMode(SmoothingModeAntiAlias);
             g.SetCompositingMode(CompositingModeSourceCopy);
         }},
        {"source copy under a path clip",
         [=](Graphics& g) {
             // Here the replacement must also stop at the clip: pixels outside the ellipse keep
             // the background instead of being overwritten with nothing.
             g.SetSmoothingMode(SmoothingModeAntiAlias);
             g.SetClip(ellipse.get());
             g.SetCompositingMode(CompositingModeSourceCopy);
         }},
    };
}

// One shape drawn in two ways on whatever graphics it is given: ours goes through the wrapper's
// methods, library calls the flat function on the native handles and so bypasses the wrapper's own
// fill code.
struct FillShape {
    const char* name;
    std::function<Status(Graphics&, const Brush&)> ours;
    std::function<Status(Graphics&, const Brush&)> library;
};

std::vector<FillShape> FillShapes()
{
    // Static, because the lambdas name these arrays without capturing them and are called after
    // the function has returned.
    static const PointF quad[] = {{5.3f, 4.6f}, {50.8f, 6.1f}, {42.2f, 40.8f}, {7.7f, 30.4f}};
    // The outline crosses itself, which makes the two fill modes differ. Going down at x = 28 it
    // meets two edges running right, at y = 19.2 and 26.16, so the point (28, 30) has winding
    // number 2: the winding rule fills it, the alternate rule leaves it out.
    static const PointF star[] = {{6, 6}, {56, 36}, {6, 42}, {56, 6}, {30, 46}};
    std::vector<FillShape> shapes;
    for (FillMode mode : {FillModeAlternate, FillModeWinding}) {
        // The path and polygon versions share one reference, the library's polygon fill, since its
        // path fill adds the outline that the first test rejects.
        shapes.push_back({mode == FillModeWinding ? "winding star path" : "alternate star path",
                          [mode](Graphics& g, const Brush& brush) {
                              GraphicsPath path(mode);
                              path.AddPolygon(star, 5);
                              return g.FillPath(&brush, &path);
                          },
                          [mode](Graphics& g, const Brush& brush) {
                              return GdipFillPolygon(g.GetNative(), brush.GetNative(), star, 5, mode);
                          }});
        shapes.push_back({mode == FillModeWinding ? "winding star polygon" : "alternate star polygon",
                          [mode](Graphics& g, const Brush& brush) { return g.FillPolygon(&brush, star, 5, mode); },
                          [mode](Graphics& g, const Brush& brush) {
                              return GdipFillPolygon(g.GetNative(), brush.GetNative(), star, 5, mode);
                          }});
    }
    // This outline does not cross itself, so the fill mode makes no difference here; the case
    // isolates edge placement on slanted sides.
    shapes.push_back({"quadrilateral path",
                      [](Graphics& g, const Brush& brush) {
                          GraphicsPath path;
                          path.AddPolygon(quad, 4);
                          return g.FillPath(&brush, &path);
                      },
                      [](Graphics& g, const Brush& brush) {
                          return GdipFillPolygon(g.GetNative(), brush.GetNative(), quad, 4, FillModeAlternate);
                      }});
    shapes.push_back({"rectangle",
                      [](Graphics& g, const Brush& brush) { return g.FillRectangle(&brush, 6.3f, 5.6f, 40.5f, 30.2f); },
                      [](Graphics& g, const Brush& brush) {
                          return GdipFillRectangle(g.GetNative(), brush.GetNative(), 6.3f, 5.6f, 40.5f, 30.2f);
                      }});
    shapes.push_back({"ellipse",
                      [](Graphics& g, const Brush& brush) { return g.FillEllipse(&brush, 6.3f, 5.6f, 40.5f, 30.2f); },
                      [](Graphics& g, const Brush& brush) {
                          return GdipFillEllipse(g.GetNative(), brush.GetNative(), 6.3f, 5.6f, 40.5f, 30.2f);
                      }});
    return shapes;
}

TEST(GdiPlusFill, SolidFillsLandWhereTheLibraryPutsThem)
{
    // The references are the library's rectangle, ellipse and polygon fills,
    // which have no rim. The background is drawn by the library first, so
    // the fill must also composite over pixels cairo has not drawn.
    for (const FillCase& c : FillCases()) {
        // Every shape is tried in every state, and both bitmaps are made anew for each pair so
        // that nothing from an earlier pair can hide a difference.
        for (const FillShape& shape : FillShapes()) {
            Bitmap ours(kWidth, kHeight, PixelFormat32bppPARGB);
            Bitmap reference(kWidth, kHeight, PixelFormat32bppPARGB);
            // Brush and background are both translucent so that blending and replacing can be told
            // apart. Blended, the alpha is 192 + 96 * 63 / 255, about 216, and some 24 levels of
            // green remain; replaced, the alpha is 192 and the green is 0.
            SolidBrush brush(Color(0xC0FF2000));
            for (Bitmap* bitmap : {&ours, &reference}) {
                Graphics g(bitmap);
                // Cleared before the state is prepared, so that the clip cannot restrict the clear
                // and the pixels outside it also hold the background for comparison.
                g.Clear(Color(0x6000FF00));
                c.prepare(g);
                Status s = bitmap == &ours ? shape.ours(g, brush) : shape.library(g, brush);
                EXPECT_EQ(s, Ok);
            }
            // The library's rectangle fill rounds its rotated corners a
            // little differently (up to 6 levels on a few edge pixels);
            // a rim, a wrong clip or wrong compositing differ by 24 and more.
            EXPECT_LE(MaxChannelDifference(ours, reference), 8) << c.name << ", " << shape.name;
        }
    }
}

TEST(GdiPlusFill, LibraryDrawingCompositesOverCairoFills)
{
    // Three layers in a fixed order: an opaque red fill, a library line, then another fill. Each
    // must see the pixels left by the one before, whichever side drew them.
    Bitmap bitmap(kWidth, kHeight, PixelFormat32bppPARGB);
    Graphics g(&bitmap);
    SolidBrush red(Color(0xFFFF0000));
    g.FillRectangle(&red, 0, 0, kWidth, kHeight);
    Pen pen(Color(0x800000FF), 4);
    g.DrawLine(&pen, 0, 10, kWidth, 10);
    SolidBrush blue(Color(0x800000FF));
    g.FillRectangle(&blue, 0, 20, kWidth, 10);
    // Blue of alpha 128 over opaque red leaves 255 * 127 / 255 = 127 (7F) of red and adds 128 (80)
    // of blue. The line and the fill must agree on this value, and the pixel at row 40, touched by
    // neither, stays plain red.
    EXPECT_EQ(qlmtest::PixelAt(bitmap, 30, 10), 0xFF7F0080u);
    EXPECT_EQ(qlmtest::PixelAt(bitmap, 30, 25), 0xFF7F0080u);
    EXPECT_EQ(qlmtest::PixelAt(bitmap, 30, 40), 0xFFFF0000u);
}

TEST(GdiPlusFill, RestoreBringsBackTheSavedClip)
{
    Bitmap bitmap(kWidth, kHeight, PixelFormat32bppPARGB);
    Graphics g(&bitmap);
    SolidBrush brush(Color(0xFF0000FF));
    // Three clips are set in turn with a save between them: a rectangle, an ellipse to its right
    // and a small rectangle at the bottom left. They do not overlap, so the filled pixels show
    // which of them is in force.
    g.SetClip(RectF(10, 10, 20, 20));
    GraphicsState outer = g.Save();
    std::unique_ptr<GraphicsPath> ellipse(NewEllipsePath(40, 5, 20, 20));
    g.SetClip(ellipse.get());
    g.Save();
    g.SetClip(RectF(0, 40, 10, 8));
    // Restoring the outer state skips over the inner save, whose own state is never restored.
    g.Restore(outer);  // also drops the inner state
    EXPECT_EQ(g.FillRectangle(&brush, 0, 0, kWidth, kHeight), Ok);
    EXPECT_EQ(qlmtest::PixelAt(bitmap, 15, 15), 0xFF0000FFu);
    EXPECT_EQ(qlmtest::PixelAt(bitmap, 50, 15), 0u);  // inside the dropped path clip
    EXPECT_EQ(qlmtest::PixelAt(bitmap, 5, 44), 0u);
    // Outside all three clips: the first rectangle ends at x = 30 and the ellipse begins at 40. A
    // restore that dropped clipping altogether would fill it.
    EXPECT_EQ(qlmtest::PixelAt(bitmap, 35, 15), 0u);

    // The saved state can also be one without a clip; restoring it must remove the 5 x 5 rectangle
    // rather than keep it. Pixel (50, 40) tells, because the first fill left it empty.
    g.ResetClip();
    GraphicsState unclipped = g.Save();
    g.SetClip(RectF(0, 0, 5, 5));
    g.Restore(unclipped);
    EXPECT_EQ(g.FillRectangle(&brush, 0, 0, kWidth, kHeight), Ok);
    EXPECT_EQ(qlmtest::PixelAt(bitmap, 50, 40), 0xFF0000FFu);
}

TEST(GdiPlusFill, ClipsAndBrushesWeDoNotFollowGoToTheLibrary)
{
    std::unique_ptr<GraphicsPath> ellipse(NewEllipsePath(20, 10, 20, 20));
    Region region(RectF(20, 10, 20, 20));
    // Two pixels identify each clip: (2, 2) near the corner and (30, 20) at the centre of both the
    // ellipse and the rectangle. Excluding fills only the first, the region only the second, and
    // the union, made of a corner square and the ellipse, both.
    const struct {
        const char* name;
        std::function<void(Graphics&)> clip;
        bool cornerFilled;  // pixel (2, 2)
        bool centreFilled;  // pixel (30, 20)
    } cases[] = {
        {"exclude rectangle", [](Graphics& g) { g.SetClip(RectF(20, 10, 20, 20), CombineModeExclude); }, true, false},
        {"exclude path", [&](Graphics& g) { g.SetClip(ellipse.get(), CombineModeExclude); }, true, false},
        {"region", [&](Graphics& g) { g.SetClip(&region); }, false, true},
        {"union", [&](Graphics& g) {
             g.SetClip(RectF(0, 0, 5, 5));
             g.SetClip(ellipse.get(), CombineModeUnion);
         }, true, true},
        {"xor", [&](Graphics& g) {
             // The rectangle covers the whole bitmap, so the exclusive-or with the ellipse amounts
             // to a hole in the middle.
             g.SetClip(RectF(0, 0, 64, 48));
             g.SetClip(ellipse.get(), CombineModeXor);
         }, true, false},
    };
    for (const auto& c : cases) {
        Bitmap bitmap(kWidth, kHeight, PixelFormat32bppPARGB);
        Graphics g(&bitmap);
        c.clip(g);
        SolidBrush brush(Color(0xFF0000FF));
        EXPECT_EQ(g.FillRectangle(&brush, 0, 0, kWidth, kHeight), Ok);
        EXPECT_EQ(qlmtest::PixelAt(bitmap, 2, 2) != 0, c.cornerFilled) << c.name;
        EXPECT_EQ(qlmtest::PixelAt(bitmap, 30, 20) != 0, c.centreFilled) << c.name;
    }

    // A brush that is not a plain colour. Comparing the two ends checks the direction of the
    // gradient, red falling and blue rising to the right, without depending on how the colours are
    // interpolated.
    Bitmap bitmap(kWidth, kHeight, PixelFormat32bppPARGB);
    Graphics g(&bitmap);
    LinearGradientBrush gradient(PointF(0, 0), PointF(kWidth, 0), Color(0xFFFF0000), Color(0xFF0000FF));
    EXPECT_EQ(g.FillRectangle(&gradient, 0, 0, kWidth, kHeight), Ok);
    Color left(qlmtest::PixelAt(bitmap, 2, 20)), right(qlmtest::PixelAt(bitmap, 60, 20));
    EXPECT_GT(left.GetR(), right.GetR());
    EXPECT_LT(left.GetB(), right.GetB());
}

TEST(GdiPlusFill, AKeptClipContextDrawsWhatAFreshContextDraws)
{
    // Each step changes the graphics' state, then draws. The kept bitmap runs
    // every step on one graphics; the fresh one draws each step through a new
    // graphics that has replayed all state changes so far.
    Bitmap image(8, 6, PixelFormat32bppPARGB);
    {
        Graphics gi(&image);
        SolidBrush green(Color(0xC000FF40));
        gi.FillRectangle(&green, 0, 0, 8, 6);
    }
    // Two different ellipses, so that a clip kept from the first and wrongly used after the switch
    // to the second changes the pixels.
    std::unique_ptr<GraphicsPath> ellipse(NewEllipsePath(4, 3, 50, 40));
    std::unique_ptr<GraphicsPath> other(NewEllipsePath(20, 10, 40, 30));
    SolidBrush blue(Color(0x800000FF)), red(Color(0xFFFF0000));
    Pen pen(Color(0x80008000), 3);
    const PointF triangle[] = {{2, 40}, {60, 2}, {62, 46}};
    // Captured by reference and shared by all replays. That works because the saving step comes
    // before the restoring one in every replay, so the value always belongs to the graphics that
    // is about to restore it.
    GraphicsState saved = 0;
    // State changes are kept apart from drawing so that they can be replayed without painting
    // anything. A draw must therefore not alter the graphics' state, or the replay would lack that
    // change.
    struct Step {
        std::function<void(Graphics&)> state;
        std::function<void(Graphics&)> draw;
    };
    const std::vector<Step> steps = {
        {[&](Graphics& g) {
             g.SetSmoothingMode(SmoothingModeAntiAlias);
             g.SetClip(ellipse.get());
         },
         [&](Graphics& g) {
             g.FillRectangle(&blue, 0, 0, kWidth, kHeight);
             g.FillPolygon(&red, triangle, 3);
         }},
        {[](Graphics& g) {
             // The clip set in the previous step must stay put while only the drawings move and
             // turn.
             g.TranslateTransform(3, 2);
             g.RotateTransform(10);
         },
         [&](Graphics& g) {
             g.FillEllipse(&blue, 10, 5, 30, 20);
             g.DrawImage(&image, RectF(5, 5, 24, 18));
         }},
        {[](Graphics&) {},
         [&](Graphics& g) {
             g.DrawLine(&pen, 0, 20, kWidth, 24);  // the library draws between cairo fills
             g.FillRectangle(&blue, 0, 18, kWidth, 10);
         }},
        {[](Graphics& g) { g.SetClip(RectF(10, 0, 30, 40), CombineModeIntersect); },
         [&](Graphics& g) { g.FillRectangle(&red, 0, 0, kWidth, kHeight); }},
        {[&](Graphics& g) {
             // The save happens before the transform is reset and the clip replaced, so the next
             // step's restore has to bring back both the turned transform and the intersected
             // clip.
             saved = g.Save();
             g.ResetTransform();
             g.SetClip(other.get());
         },
         [&](Graphics& g) { g.FillRectangle(&blue, 0, 0, kWidth, kHeight); }},
        {[&](Graphics& g) { g.Restore(saved); }, [&](Graphics& g) { g.FillPolygon(&blue, triangle, 3); }},
        // A scaling transform changes the drawings, not the clip.
        {[](Graphics& g) { g.ScaleTransform(1.5f, 0.75f); },
         [&](Graphics& g) {
             g.DrawImage(&image, RectF(1, 1, 9, 9));
             g.FillEllipse(&red, 20, 20, 12, 30);
         }},
        {[](Graphics& g) { g.ResetTransform(); }, [&](Graphics& g) { g.FillRectangle(&red, 30, 0, 5, kHeight); }},
        {[](Graphics& g) { g.ResetClip(); }, [&](Graphics& g) { g.FillRectangle(&blue, 0, 40, kWidth, 8); }},
    };
    Bitmap kept(kWidth, kHeight, PixelFormat32bppPARGB), fresh(kWidth, kHeight, PixelFormat32bppPARGB);
    {
        Graphics g(&kept);
        for (const Step& step : steps) {
            step.state(g);
            step.draw(g);
        }
    }
    // Step i gets a new graphics that has run states 0 to i, then draws just once. For i = 2 that
    // is three state changes and one draw. The bitmap persists through the loop, so the drawings
    // pile up in the same order as on the kept one.
    for (size_t i = 0; i < steps.size(); ++i) {
        Graphics g(&fresh);
        for (size_t k = 0; k <= i; ++k)
            steps[k].state(g);
        steps[i].draw(g);
    }
    // No tolerance: both sides run the same drawing code, so a single differing level means that
    // the kept context was out of step with the graphics' state.
    EXPECT_EQ(MaxChannelDifference(kept, fresh), 0);
    EXPECT_NE(qlmtest::PixelAt(kept, 32, 3), 0u);   // the last steps drew
    // Row 44 lies below both ellipses, which end at y = 43 and y = 40, so a drawn pixel here
    // proves that the last step ran with the clip really reset.
    EXPECT_NE(qlmtest::PixelAt(kept, 10, 44), 0u);
}

// A w x h premultiplied tile whose pixels the function gives (premultiplied
// ARGB).
std::unique_ptr<Bitmap> NewTile(int w, int h, const std::function<ARGB(int, int)>& pixel)
{
    // The values are stored as given, with no conversion, so the function must return colour
    // channels no larger than the alpha.
    auto tile = std::make_unique<Bitmap>(w, h, PixelFormat32bppPARGB);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            reinterpret_cast<uint32_t*>(tile->GetOwnedScan0() + y * tile->GetOwnedStride())[x] = pixel(x, y);
    return tile;
}

// A brush that repeats the whole tile in both directions, starting at the origin until a brush
// transform moves it.
std::unique_ptr<TextureBrush> NewTileBrush(Bitmap& tile)
{
    ImageAttributes attributes;
    attributes.SetWrapMode(WrapModeTile, Color(0xFF000000), false);
    return std::make_unique<TextureBrush>(&tile, RectF(0, 0, REAL(tile.GetWidth()), REAL(tile.GetHeight())),
                                          &attributes);
}

TEST(GdiPlusFill, TranslucentTextureAndRegionFillsHaveNoDarkerRim)
{
    // A tile of alpha 128 everywhere: no pixel of a fill may come out more
    // opaque, neither along the edges (the library's extra outline) nor
    // where two rectangles of a region meet.
    std::unique_ptr<Bitmap> tile = NewTile(8, 6, [](int x, int) { return x < 4 ? 0x80800000u : 0x80008000u; });
    // Both halves of the tile have alpha 128, so however the turned tile is filtered the average
    // remains 128, and any other alpha comes from the fill itself.
    std::unique_ptr<TextureBrush> texture = NewTileBrush(*tile);
    texture->RotateTransform(15);
    SolidBrush solid(Color(0x80FF0000));
    // The rectangles share the side x = 24.5 between y = 10.25 and 30.25. The world shift of 0.5
    // used below puts it at x = 25, a pixel boundary, where a double painting would raise the
    // alpha and a gap would lower it.
    Region region(RectF(4.5f, 5.25f, 20, 30));
    region.Union(RectF(24.5f, 10.25f, 30, 20));
    for (SmoothingMode mode : {SmoothingModeAntiAlias, SmoothingModeNone}) {
        for (const Brush* brush : {static_cast<const Brush*>(texture.get()), static_cast<const Brush*>(&solid)}) {
            // Shape 0 is the rectangle, 1 the ellipse and 2 the region, which has its own fill
            // call.
            for (int shape = 0; shape < 3; ++shape) {
                Bitmap bitmap(kWidth, kHeight, PixelFormat32bppPARGB);
                Graphics g(&bitmap);
                g.SetSmoothingMode(mode);
                g.TranslateTransform(0.5f, 0.25f);
                if (shape == 2) {
                    EXPECT_EQ(g.FillRegion(brush, &region), Ok);
                } else {
                    GraphicsPath path;
                    if (shape == 1)
                        path.AddEllipse(4.3f, 5.6f, 40.5f, 30.2f);
                    else
                        path.AddRectangle(RectF(4.3f, 5.6f, 40.5f, 30.2f));
                    EXPECT_EQ(g.FillPath(brush, &path), Ok);
                }
                EXPECT_EQ(MaxAlpha(bitmap), 128) << "mode " << mode << " shape " << shape
                                                 << (brush == &solid ? " solid" : " texture");
                // This pixel is inside all three shapes and, for the region, directly left of the
                // shared side.
                EXPECT_EQ(Color(qlmtest::PixelAt(bitmap, 24, 20)).GetA(), 128);
            }
        }
    }
}

TEST(GdiPlusFill, TextureFillsLandWhereTheLibraryPutsThem)
{
    // The library's polygon fill has no rim: it is the reference for the
    // tiling under brush and world transforms, clips and wrap modes. A
    // smooth tile keeps the two filters' differences small; a wrong
    // transform or tile origin differs by far more.
    std::unique_ptr<Bitmap> tile =
        NewTile(12, 10, [](int x, int y) { return 0xFF000000u | ARGB(x * 20) << 16 | ARGB(y * 24) << 8 | 0x40; });
    // The corners have fractions and no side is level or upright, so edge coverage is compared
    // along with the tiling.
    const PointF quad[] = {{5.3f, 4.6f}, {58.8f, 6.1f}, {50.2f, 44.8f}, {7.7f, 36.4f}};
    struct Case {
        const char* name;
        std::function<void(Graphics&, TextureBrush&)> prepare;
    };
    const Case cases[] = {
        {"plain", [](Graphics&, TextureBrush&) {}},
        {"brush translated", [](Graphics&, TextureBrush& b) { b.TranslateTransform(-3, 5); }},
        {"brush turned about a point",
         [](Graphics&, TextureBrush& b) {
             // Read from the last call to the first, as each transform is prepended: the tile is
             // shifted by (2, 1), then turned by 30 degrees about (6, 4). The tile's point (4, 3)
             // thus lands on (6, 4).
             b.TranslateTransform(6, 4);
             b.RotateTransform(30);
             b.TranslateTransform(-6, -4);
             b.TranslateTransform(2, 1);
         }},
        {"brush scaled", [](Graphics&, TextureBrush& b) { b.ScaleTransform(2, 1.5f); }},
        {"world translated and scaled",
         [](Graphics& g, TextureBrush&) {
             // The world transform moves the outline and the tile pattern together; a fill that
             // applied it to the outline alone would show the tiles at the wrong size and place.
             g.TranslateTransform(3, 2);
             g.ScaleTransform(0.75f, 0.75f);
         }},
        {"rectangle clip", [](Graphics& g, TextureBrush&) { g.SetClip(RectF(10, 10, 30, 20)); }},
        {"clamped", [](Graphics&, TextureBrush& b) {
             // A clamped tile is not repeated. Moved to (20, 15), the 12 x 10 tile covers x 20 to
             // 32 and y 15 to 25, well inside the quadrilateral, so the comparison includes the
             // area around it.
             b.SetWrapMode(WrapModeClamp);
             b.TranslateTransform(20, 15);
         }},
    };
    for (const Case& c : cases) {
        Bitmap ours(kWidth, kHeight, PixelFormat32bppPARGB), reference(kWidth, kHeight, PixelFormat32bppPARGB);
        for (Bitmap* bitmap : {&ours, &reference}) {
            // A new brush for each bitmap, because prepare changes the brush as well as the
            // graphics; a shared one would carry its transform twice by the second pass.
            std::unique_ptr<TextureBrush> brush = NewTileBrush(*tile);
            Graphics g(bitmap);
            g.SetSmoothingMode(SmoothingModeAntiAlias);
            c.prepare(g, *brush);
            if (bitmap == &ours) {
                GraphicsPath path;
                path.AddPolygon(quad, 4);
                EXPECT_EQ(g.FillPath(brush.get(), &path), Ok) << c.name;
            } else {
                EXPECT_EQ(GdipFillPolygon(g.GetNative(), brush->GetNative(), quad, 4, FillModeAlternate), Ok);
            }
        }
        EXPECT_LE(MaxChannelDifference(ours, reference), 12) << c.name;
    }
}

// A brush that shares a kept tile's pixels fills exactly what one reading
// the library's copy of the tile fills: faint premultiplied pixels too, and
// after the tile itself is gone.
TEST(GdiPlusFill, ABrushSharingItsTileFillsWhatACopyingOneFills)
{
    const std::function<ARGB(int, int)> tiles[] = {
        [](int x, int y) { return 0xFF000000u | ARGB(x * 20) << 16 | ARGB(y * 24) << 8 | 0x40; },
        // Alpha 1 to 9 with colour values up to it.
        [](int x, int y) {
            // Alpha runs from 1 to 9, and the remainder by a + 1 keeps each colour within it. At
            // (5, 2) the alpha is 8, red 5, green 2 and blue 4. With values this small, a trip
            // through straight colour and back could lose levels.
            const ARGB a = ARGB(1 + (x + y) % 9);
            return a << 24 | (ARGB(x) % (a + 1)) << 16 | (ARGB(y) % (a + 1)) << 8 | a / 2;
        },
        [](int x, int) { return x < 6 ? 0x80400020u : 0x00000000u; },
    };
    const PointF quad[] = {{5.3f, 4.6f}, {58.8f, 6.1f}, {50.2f, 44.8f}, {7.7f, 36.4f}};
    for (size_t t = 0; t < std::size(tiles); ++t) {
        Bitmap copied(kWidth, kHeight, PixelFormat32bppPARGB), shared(kWidth, kHeight, PixelFormat32bppPARGB);
        for (Bitmap* bitmap : {&copied, &shared}) {
            std::unique_ptr<Bitmap> tile = NewTile(12, 10, tiles[t]);
            std::unique_ptr<TextureBrush> brush = NewTileBrush(*tile);
            if (bitmap == &shared) {
                brush->ShareTileOf(*tile);
                // The tile is destroyed before the brush is used, so the fill below depends on the
                // brush itself keeping the shared pixels alive.
                tile.reset();
            }
            brush->RotateTransform(20);
            Graphics g(bitmap);
            g.SetSmoothingMode(SmoothingModeAntiAlias);
            GraphicsPath path;
            path.AddPolygon(quad, 4);
            EXPECT_EQ(g.FillPath(brush.get(), &path), Ok);
        }
        EXPECT_EQ(MaxChannelDifference(copied, shared), 0) << "tile " << t;
        // Two blank bitmaps would also agree, so one pixel inside the quadrilateral must be
        // painted.
        EXPECT_NE(qlmtest::PixelAt(shared, 30, 20), 0u) << "tile " << t;
    }
}

TEST(GdiPlusFill, DegenerateAndNonFiniteInputNeverCrash)
{
    Bitmap bitmap(kWidth, kHeight, PixelFormat32bppPARGB);
    Graphics g(&bitmap);
    g.SetSmoothingMode(SmoothingModeAntiAlias);
    SolidBrush brush(Color(0xFF0000FF));
    const float nan = std::nanf("");
    // The results of the odd shapes are not checked, since the point is that the calls return; the
    // two null arguments have a fixed answer and are.
    const PointF withNan[] = {{1, 1}, {nan, 5}, {40, 30}};
    const PointF huge[] = {{1, 1}, {3e38f, 5}, {40, 30}};
    GraphicsPath empty;
    g.FillPolygon(&brush, withNan, 3);
    g.FillRectangle(&brush, 30, 30, -10, -10);
    g.FillEllipse(&brush, 10, 10, 0, 20);
    g.FillPath(&brush, &empty);
    EXPECT_EQ(g.FillPath(&brush, nullptr), InvalidParameter);
    EXPECT_EQ(g.FillRectangle(nullptr, 0, 0, 10, 10), InvalidParameter);
    // The scale pushes the huge corner past the float range: 3e38 * 10 exceeds the largest float,
    // about 3.4e38, and becomes infinite.
    g.ScaleTransform(10, 10);
    g.FillPolygon(&brush, huge, 3);
    g.ResetTransform();
    // A zero scale flattens everything to a point and has no inverse, so code that maps back from
    // device to world units has nothing to divide by.
    g.ScaleTransform(0, 0);
    g.FillRectangle(&brush, 0, 0, 10, 10);
    g.ResetTransform();
    // The bitmap still takes ordinary fills.
    EXPECT_EQ(g.FillRectangle(&brush, 50, 40, 4, 4), Ok);
    EXPECT_EQ(qlmtest::PixelAt(bitmap, 52, 42), 0xFF0000FFu);
}

TEST(GdiPlusFill, AClearAfterCairoDrewOnAClearedBitmapClearsAgain)
{
    // A clear, a fill and an image drawn through cairo, then clears of part
    // and of all: each clear must reach the pixels cairo drew, whichever of
    // the two drew last.
    Bitmap picture(4, 4, PixelFormat32bppPARGB);
    {
        Graphics g(&picture);
        SolidBrush blue{Color(0xFF2040C0)};
        g.FillRectangle(&blue, 0, 0, 4, 4);
    }
    Bitmap bitmap(32, 32, PixelFormat32bppPARGB);
    {
        // Each stage has its own graphics on the same bitmap, so what one leaves behind must reach
        // the next through the bitmap and not through the graphics.
        Graphics g(&bitmap);
        g.Clear(Color(0x00FFFFFF));
        SolidBrush red{Color(0xFFFF0000)};
        g.FillRectangle(&red, 2, 2, 10, 10);
        g.DrawImage(&picture, 20.0f, 20.0f);
    }
    EXPECT_EQ(qlmtest::PixelAt(bitmap, 5, 5), 0xFFFF0000u);
    {
        Graphics g(&bitmap);
        // The red square spans columns 2 to 11, so clearing the first eight columns cuts through
        // it: (5, 5) must be emptied and (10, 10) must stay red.
        g.SetClip(RectF(0, 0, 8, 32));
        g.Clear(Color(0x00FFFFFF));
    }
    EXPECT_EQ(qlmtest::PixelAt(bitmap, 5, 5), 0u);
    EXPECT_EQ(qlmtest::PixelAt(bitmap, 10, 10), 0xFFFF0000u);
    {
        Graphics g(&bitmap);
        g.Clear(Color(0x00FFFFFF));
    }
    EXPECT_EQ(qlmtest::PixelAt(bitmap, 10, 10), 0u);
    // Inside the 4 x 4 picture drawn at (20, 20), so the full clear has to remove the image as
    // well as the fill.
    EXPECT_EQ(qlmtest::PixelAt(bitmap, 21, 21), 0u);
}

}  // namespace

TEST(GdiPlusClip, VisibleClipBoundsAreTheClipWithinTheTargetInWorldUnits)
{
    Bitmap bitmap(200, 100, PixelFormat32bppPARGB);
    Graphics graphics(&bitmap);
    RectF visible;
    ASSERT_EQ(graphics.GetVisibleClipBounds(&visible), Ok);
    EXPECT_TRUE(qlmtest::RectNear(visible, RectF(0, 0, 200, 100), 1e-3));

    // Scaled by 2 after a shift of (-30, 10): the target shows world
    // (30, -10)-(130, 40).
    graphics.ScaleTransform(2, 2);
    graphics.TranslateTransform(-30, 10);
    ASSERT_EQ(graphics.GetVisibleClipBounds(&visible), Ok);
    EXPECT_TRUE(qlmtest::RectNear(visible, RectF(30, -10, 100, 50), 1e-3));
    // The clip is given in world units and reaches down to y = 60, but the target ends at world y
    // = 40, so the answer is cut to a height of 40.
    graphics.SetClip(RectF(40, 0, 20, 60), CombineModeReplace);
    ASSERT_EQ(graphics.GetVisibleClipBounds(&visible), Ok);
    EXPECT_TRUE(qlmtest::RectNear(visible, RectF(40, 0, 20, 40), 1e-3));

    // A clip wholly off the target leaves nothing (the library answers
    // with a negative height once the view is turned).
    graphics.ResetTransform();
    // Set before the turn, so it lies at (500, 500) in device pixels, far off the 200 x 100
    // target.
    graphics.SetClip(RectF(500, 500, 20, 20), CombineModeReplace);
    graphics.RotateTransform(30);
    ASSERT_EQ(graphics.GetVisibleClipBounds(&visible), Ok);
    EXPECT_EQ(visible.Width, 0);
    EXPECT_EQ(visible.Height, 0);

    // Turned, unclipped: the bounding box of the target's area.
    graphics.ResetClip();
    graphics.ResetTransform();
    // Under a quarter turn device x is minus world y and device y is world x. The target's 200
    // columns become world y from -200 to 0, and its 100 rows world x from 0 to 100.
    graphics.RotateTransform(90);
    ASSERT_EQ(graphics.GetVisibleClipBounds(&visible), Ok);
    EXPECT_TRUE(qlmtest::RectNear(visible, RectF(0, -200, 100, 200), 1e-3));
}

// The questions the program asks of a region with no graphics at hand
// (the library answers them only with one).
TEST(GdiPlusRegion, EmptyInfiniteAndBoundsAnswerWithoutAGraphics)
{
    // A region made without arguments covers everything.
    Region infinite;
    EXPECT_TRUE(infinite.IsInfinite());
    EXPECT_EQ(infinite.GetLastStatus(), Ok);

    Region box(RectF(3, 4, 10, 20));
    EXPECT_FALSE(box.IsEmpty());
    // IsEmpty answers false here, which a failed query might do as well; the status separates a
    // real answer from a failure.
    EXPECT_EQ(box.GetLastStatus(), Ok);
    EXPECT_FALSE(box.IsInfinite());
    RectF bounds;
    ASSERT_EQ(box.GetBounds(&bounds), Ok);
    EXPECT_EQ(bounds.X, 3);
    EXPECT_EQ(bounds.Y, 4);
    EXPECT_EQ(bounds.Width, 10);
    EXPECT_EQ(bounds.Height, 20);

    // The same region then turns from a box to an empty one, so the answer must follow the change
    // and not the shape it was made with.
    box.MakeEmpty();
    EXPECT_TRUE(box.IsEmpty());
    EXPECT_EQ(box.GetLastStatus(), Ok);
}
