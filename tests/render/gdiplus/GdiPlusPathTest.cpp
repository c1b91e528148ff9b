/*
 * Checks paths, and one matrix rotation, by building small figures and comparing hit tests, type
 * bytes, points, bounds and change stamps with hand-worked values or with a second path made
 * another way. The tests share no state, so they can run in any order. Two of them drive a table
 * of named callbacks over a path that lives through the whole loop, which makes the order of the
 * table entries part of the test. The same points and type bytes are fed to the checked
 * constructor and to those taking WellFormedTypes, so that the ways of making a path are held to
 * the same answers.
 */
#include "support/TestSupport.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace Gdiplus;

namespace {

TEST(GdiPlusPath, PointInFillAnswersForThePointAsked)
{
    // The cases sit close to the edges on both sides: x = 99.4 is in and 100.6 is out for a right
    // edge at 100, and y = -0.6 is already above the top edge at 0.
    GraphicsPath rect;
    rect.AddRectangle(RectF(0, 0, 100, 50));
    struct Case {
        float x, y;
        bool inside;
    } cases[] = {
        {-1.0f, 25, false}, {0.5f, 25, true}, {99.4f, 25, true}, {100.6f, 25, false}, {50, -0.6f, false}, {50, 49.4f, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(rect.IsVisible(c.x, c.y), c.inside) << c.x << "," << c.y;

    GraphicsPath circle;
    circle.AddEllipse(122, 12, 26, 26);  // radius 13 about (135, 25)
    // The circle spans x from 122 to 148, so points 12 from the centre are inside and the one 14
    // away at x = 149 is outside.
    EXPECT_TRUE(circle.IsVisible(147, 25));
    EXPECT_TRUE(circle.IsVisible(123, 25));
    EXPECT_FALSE(circle.IsVisible(149, 25));
}

TEST(GdiPlusPath, OutlineHitUsesTheFullPenWidth)
{
    GraphicsPath line;
    line.AddLine(0, 0, 100, 0);
    // A pen of width 4 reaches 2 to each side of the line at y = 0, so 1.9 hits and 2.1 misses.
    Pen pen(Color(255, 255, 0, 0), 4);
    EXPECT_TRUE(line.IsOutlineVisible(50, 1.9f, &pen));
    EXPECT_FALSE(line.IsOutlineVisible(50, 2.1f, &pen));
    // Without a pen the answer is false, even for the point that the pen above hits.
    EXPECT_FALSE(line.IsOutlineVisible(50, 1.9f, nullptr));
}

TEST(GdiPlusPath, MalformedTypeSequencesAreReported)
{
    // Each case uses the first four points; a longer type list needs more points here, because the
    // constructor is given the length of the type list as its count.
    PointF pts[] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {5, 5}};
    struct Case {
        // In each byte the low bits give the kind of point (0 start, 1 line, 3 Bezier) and 0x80
        // closes the figure. Bezier points come in threes after the point they start from.
        std::vector<BYTE> types;
        bool ok;
    } cases[] = {
        {{0, 1, 1, 1}, true},
        {{0, 3, 3, 3}, true},
        {{0, 1, 0, 1}, true},
        {{0, 0, 1, 1}, false},  // one-point figure followed by another
        {{0, 3, 3, 1}, false},  // Bezier run of two
        {{1, 1, 1, 1}, false},  // no start point
        {{0, 1, 1, 0x81}, true},
    };
    for (const auto& c : cases) {
        GraphicsPath path(pts, c.types.data(), static_cast<INT>(c.types.size()));
        Status s = path.GetLastStatus();
        if (c.ok) {
            EXPECT_EQ(s, Ok);
            EXPECT_EQ(path.GetPointCount(), static_cast<INT>(c.types.size()));
        } else {
            // A refused sequence leaves an empty path as well as an error, not the part of the
            // points before the bad type.
            EXPECT_EQ(s, InvalidParameter);
            EXPECT_EQ(path.GetPointCount(), 0);
        }
    }
}

TEST(GdiPlusPath, AppendingAnEmptyPathChangesNothing)
{
    // The library writes a byte past its type array when an empty path is
    // appended to a path whose arrays are full; at some of these sizes that
    // byte lands on the heap's own records and the next append aborts
    // ("realloc(): invalid next size").
    for (INT n = 1; n <= 130; ++n) {
        std::vector<PointF> points;
        for (INT i = 0; i < n; ++i)
            points.emplace_back(static_cast<REAL>(i), static_cast<REAL>(i % 3));
        GraphicsPath figure;
        figure.AddLines(points.data(), n);
        // The figure is appended rather than drawn into the target, so the target's arrays have
        // been through one append of n points before the empty path arrives.
        GraphicsPath target;
        target.AddPath(&figure, false);
        const std::vector<BYTE> types = target.GetTypes();
        GraphicsPath empty;
        EXPECT_EQ(target.AddPath(&empty, false), Ok) << n;
        EXPECT_EQ(target.GetTypes(), types) << n;
        // This second append makes the arrays grow after the empty one, which is when damage to
        // the heap would show. With connect false no points are merged, so n = 5 gives 10.
        target.AddPath(&figure, false);
        EXPECT_EQ(target.GetPointCount(), 2 * n) << n;
    }
}

TEST(GdiPlusPath, WellFormedTypesGiveTheSamePathUnchecked)
{
    const PointF pts[] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {5, 5}, {6, 6}, {7, 5}};
    // The first figure is a Bezier closed by a line (0x81), the second an open line whose end
    // carries the marker flag (0x21 = 0x20 + 1), so both flags must come through unchanged.
    const BYTE types[] = {0, 3, 3, 3, 0x81, 0, 0x21};
    GraphicsPath checked(pts, types, 7);
    GraphicsPath trusted(pts, types, 7, FillModeWinding, GraphicsPath::WellFormedTypes{});
    EXPECT_EQ(trusted.GetLastStatus(), Ok);
    EXPECT_EQ(trusted.GetPoints(), checked.GetPoints());
    EXPECT_EQ(trusted.GetTypes(), checked.GetTypes());
    EXPECT_EQ(trusted.GetFillMode(), FillModeWinding);
    // Missing arrays are still refused.
    GraphicsPath none(nullptr, types, 7, FillModeAlternate, GraphicsPath::WellFormedTypes{});
    EXPECT_EQ(none.GetLastStatus(), InvalidParameter);
    EXPECT_EQ(none.GetPointCount(), 0);
}

TEST(GdiPlusPath, APathMadeOnFirstUseAnswersAsOneMadeAtOnce)
{
    const std::vector<PointF> pts = {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {5, 5}, {6, 6}, {7, 5}, {9, 9}};
    // The last byte, 0xA3, is a Bezier point with the close flag 0x80 and the marker flag 0x20
    // together.
    const std::vector<BYTE> types = {0, 1, 1, 0x81, 0, 3, 3, 0xA3};
    GraphicsPath eager(pts.data(), types.data(), 8, FillModeWinding);
    Matrix shift(1, 0, 0, 1, 2, 3);
    // Each question asked of a fresh lazy path, and then of one that was
    // asked everything before.
    const std::pair<const char*, std::function<void(GraphicsPath&, std::vector<float>&)>> asks[] = {
        {"count", [](GraphicsPath& p, std::vector<float>& out) { out.push_back(float(p.GetPointCount())); }},
        {"points",
         [](GraphicsPath& p, std::vector<float>& out) {
             for (const PointF& q : p.GetPoints()) {
                 out.push_back(q.X);
                 out.push_back(q.Y);
             }
         }},
        {"types",
         [](GraphicsPath& p, std::vector<float>& out) {
             for (BYTE t : p.GetTypes())
                 out.push_back(t);
         }},
        {"fill mode", [](GraphicsPath& p, std::vector<float>& out) { out.push_back(float(p.GetFillMode())); }},
        {"bounds",
         [](GraphicsPath& p, std::vector<float>& out) {
             RectF b;
             p.GetBounds(&b);
             out.insert(out.end(), {b.X, b.Y, b.Width, b.Height});
         }},
        {"inside", [](GraphicsPath& p, std::vector<float>& out) { out.push_back(p.IsVisible(5.0f, 3.0f)); }},
        {"clone",
         [](GraphicsPath& p, std::vector<float>& out) {
             std::unique_ptr<GraphicsPath> c(p.Clone());
             out.push_back(float(c->GetPointCount()));
         }},
        {"moved",
         [&](GraphicsPath& p, std::vector<float>& out) {
             // This question changes the path it is asked of, so it must stay last: an entry after
             // it would find the long-lived path shifted by (2, 3) and the fresh reference not.
             p.Transform(&shift);
             for (const PointF& q : p.GetPoints())
                 out.push_back(q.X);
         }},
    };
    // This path is kept across the loop, so by the second question its library path has been made
    // and earlier answers may be held.
    GraphicsPath asked(PathPoints(pts.data(), types.data(), pts.size()), FillModeWinding,
                       GraphicsPath::WellFormedTypes{});
    for (const auto& [what, ask] : asks) {
        GraphicsPath lazy(PathPoints(pts.data(), types.data(), pts.size()), FillModeWinding,
                          GraphicsPath::WellFormedTypes{});
        // The reference is made anew for each question, so the shift is applied to it once, as it
        // is to the other two paths.
        GraphicsPath reference(pts.data(), types.data(), 8, FillModeWinding);
        std::vector<float> want, got, gotAfterOthers;
        ask(reference, want);
        // Taken before the first question, while the library's path is still to be made, so that
        // making it is covered by the comparison below.
        const uint64_t stamp = lazy.GetChangeStamp();
        ask(lazy, got);
        ask(asked, gotAfterOthers);
        EXPECT_EQ(got, want) << what;
        EXPECT_EQ(gotAfterOthers, want) << what;
        if (std::string(what) != "moved")
            EXPECT_EQ(lazy.GetChangeStamp(), stamp) << what;  // making the library's path changes nothing
        // Appending a lazy path gives what appending the path gives.
        GraphicsPath source(PathPoints(pts.data(), types.data(), pts.size()), FillModeWinding,
                            GraphicsPath::WellFormedTypes{});
        GraphicsPath target, expected;
        target.AddPath(&source, false);
        expected.AddPath(&eager, false);
        EXPECT_EQ(target.GetPoints(), expected.GetPoints()) << what;
        EXPECT_EQ(target.GetTypes(), expected.GetTypes()) << what;
    }
    // No block is refused.
    GraphicsPath none(PathPoints(), FillModeAlternate, GraphicsPath::WellFormedTypes{});
    EXPECT_EQ(none.GetLastStatus(), InvalidParameter);
    EXPECT_EQ(none.GetPointCount(), 0);
}

TEST(GdiPlusPath, ChangeStampMovesWithEveryChangeAndOnlyThen)
{
    const PointF pts[] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    GraphicsPath path;
    GraphicsPath other;
    EXPECT_NE(path.GetChangeStamp(), other.GetChangeStamp());
    EXPECT_NE(path.GetChangeStamp(), 0u);
    Matrix shift(1, 0, 0, 1, 3, 4);
    GraphicsPath figure;
    figure.AddLines(pts, 4);
    // The changes pile up on one path in this order. The Add entries come first so that reversing,
    // transforming and flattening have points to work on, and Reset comes last because it empties
    // the path.
    const std::pair<const char*, std::function<void(GraphicsPath&)>> changes[] = {
        {"AddLines", [&](GraphicsPath& p) { p.AddLines(pts, 4); }},
        {"AddLine", [](GraphicsPath& p) { p.AddLine(1.0f, 2.0f, 3.0f, 4.0f); }},
        {"AddBezier", [&](GraphicsPath& p) { p.AddBezier(pts[0], pts[1], pts[2], pts[3]); }},
        {"AddRectangle", [](GraphicsPath& p) { p.AddRectangle(RectF(1, 1, 5, 5)); }},
        {"AddEllipse", [](GraphicsPath& p) { p.AddEllipse(1.0f, 1.0f, 5.0f, 5.0f); }},
        {"AddPolygon", [&](GraphicsPath& p) { p.AddPolygon(pts, 4); }},
        {"AddPath", [&](GraphicsPath& p) { p.AddPath(&figure, false); }},
        {"StartFigure", [](GraphicsPath& p) { p.StartFigure(); }},
        {"CloseFigure", [](GraphicsPath& p) { p.CloseFigure(); }},
        {"CloseAllFigures", [](GraphicsPath& p) { p.CloseAllFigures(); }},
        {"Reverse", [](GraphicsPath& p) { p.Reverse(); }},
        {"SetFillMode", [](GraphicsPath& p) { p.SetFillMode(FillModeWinding); }},
        {"Transform", [&](GraphicsPath& p) { p.Transform(&shift); }},
        {"Flatten", [](GraphicsPath& p) { p.Flatten(nullptr, 0.25f); }},
        {"Reset", [](GraphicsPath& p) { p.Reset(); }},
    };
    // The bounds and the point count kept for a stamp are those the library
    // measures afresh (a clone's) after every change.
    const auto boundsOf = [](const GraphicsPath& p) {
        // Starting from -1 in each field lets a call that returns Ok without writing the rectangle
        // show up as a difference.
        RectF b(-1, -1, -1, -1);
        EXPECT_EQ(p.GetBounds(&b), Ok);
        return std::vector<float>{b.X, b.Y, b.Width, b.Height};
    };
    for (const auto& [name, change] : changes) {
        const uint64_t before = path.GetChangeStamp();
        // Bounds and count are read before the change so that values for the old stamp may be
        // held; if a change left the stamp alone, the comparison with the clone would meet those
        // stale values.
        boundsOf(path);
        path.GetPointCount();
        change(path);
        EXPECT_NE(path.GetChangeStamp(), before) << name;
        EXPECT_NE(path.GetChangeStamp(), other.GetChangeStamp()) << name;
        const std::unique_ptr<GraphicsPath> fresh(path.Clone());
        EXPECT_EQ(boundsOf(path), boundsOf(*fresh)) << name;
        EXPECT_EQ(path.GetPointCount(), fresh->GetPointCount()) << name;
    }
    // Reading leaves it; a clone has a stamp of its own.
    path.AddLines(pts, 4);
    const uint64_t stamp = path.GetChangeStamp();
    RectF bounds;
    path.GetBounds(&bounds);
    path.GetPoints();
    path.IsVisible(5.0f, 5.0f);
    std::unique_ptr<GraphicsPath> clone(path.Clone());
    EXPECT_EQ(path.GetChangeStamp(), stamp);
    EXPECT_NE(clone->GetChangeStamp(), stamp);
    // A figure filled by an iterator has changed.
    GraphicsPathIterator iterator(&path);
    GraphicsPath out;
    // The stamp, bounds and count of the empty figure are read first, so the iterator's filling
    // has to displace the zero count already asked for.
    const uint64_t empty = out.GetChangeStamp();
    BOOL closed = 0;
    boundsOf(out);
    EXPECT_EQ(out.GetPointCount(), 0);
    // The path was reset by the last change and then given four points in one figure, so its first
    // subpath is the whole path and the bounds of the two must agree.
    EXPECT_EQ(iterator.NextSubpath(&out, &closed), 4);
    EXPECT_EQ(out.GetPointCount(), 4);
    EXPECT_NE(out.GetChangeStamp(), empty);
    EXPECT_EQ(boundsOf(out), boundsOf(path));
}

TEST(GdiPlusMatrix, RotateAtTurnsAboutTheCentre)
{
    Matrix m;
    m.RotateAt(90, PointF(10, 10));
    // The point lies 10 to the right of the centre; a quarter turn takes the offset (10, 0) to (0,
    // 10), giving (10, 20). The tolerance allows for rounding in the float sine and cosine.
    PointF p(20, 10);
    m.TransformPoints(&p);
    EXPECT_NEAR(p.X, 10, 1e-4);
    EXPECT_NEAR(p.Y, 20, 1e-4);
    EXPECT_EQ(m.GetLastStatus(), Ok);
}

}  // namespace
