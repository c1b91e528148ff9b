// The partition tool's records and its cutting line: the records' defaults
// and copies, the line's first point, the pens (straight across closed
// shapes, smoothed freehand curves, fractal edges cut into pieces with Auto
// Segment), a pen change, Reset, and the grey line the same width at every
// zoom.
#include "items/plot/PartitionItem.h"

#include "items/plot/PlotItem.h"
#include "items/region/RegionItem.h"
#include "records/ItemTypes.h"
#include "records/StyleRecord.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

using Gdiplus::PointF;

namespace {

// The line with its pending curve in view.
class TestLine : public CPartitionItem {
public:
    // Opens the curve that waits for its handle to the tests, read-only, so they can see whether a
    // pen change has dropped it.
    const CBezierSegment& Pending() const { return m_pendingBezier; }
};

// A line of the pen started at (0, 0) across the target.
TestLine Started(int pen, CItem* target = nullptr, bool autoSegment = false)
{
    // The settings and the target go in before the first point, so the point is taken with the
    // right pen. That point gives the line its position and adds nothing to its paths.
    TestLine line;
    CPartitionToolSettings settings;
    settings.PenType = pen;
    settings.AutoSegment = autoSegment;
    line.SetToolSettings(settings);
    line.SetTarget(target);
    line.AddDrawingPoint(PointF(0, 0));
    return line;
}

bool HasCurves(Gdiplus::GraphicsPath* path)
{
    // The type byte also carries flags, so the mask has to come first. A Bezier point that closes
    // its figure is 0x83, and 0x83 & 0x07 gives 3, the Bezier type.
    for (Gdiplus::BYTE type : path->GetTypes())
        if ((type & Gdiplus::PathPointTypePathTypeMask) == Gdiplus::PathPointTypeBezier)
            return true;
    return false;
}

}  // namespace

TEST(PartitionRecords, DefaultsComeFromTheStyleRecordAndCopiesAreWhole)
{
    const CPartitionToolSettings partition;
    EXPECT_EQ(partition.PenType, CToolSettings::kPenFractal);
    // This is 0.1 as a float widened to double. EXPECT_EQ compares exactly, so a plain 0.1 would
    // not match.
    EXPECT_EQ(partition.Tension, 0.10000000149011612);
    EXPECT_EQ(partition.FractalAmplitude, 10);
    EXPECT_EQ(partition.FractalFactor, 5);
    EXPECT_TRUE(partition.AutoAmplitude);
    EXPECT_FALSE(partition.AutoSegment);
    EXPECT_FALSE(partition.Following);
    EXPECT_TRUE(partition.Style == CStyleRecord());

    CPartitionToolSettings changed;
    changed.PenType = CToolSettings::kPenFreehand;
    // The settings hold a whole style record. A change deep inside it shows whether the copy takes
    // that record along.
    changed.Style.Plot.Name = wxS("Fields");
    CPartitionToolSettings copy(changed);
    EXPECT_EQ(copy.PenType, CToolSettings::kPenFreehand);
    EXPECT_TRUE(copy.Style == changed.Style);
    // The name was changed from its default first, so an assignment that cleared its own source
    // would be noticed.
    copy = copy;
    EXPECT_EQ(copy.Style.Plot.Name, wxS("Fields")) << "a record assigned to itself stays";

    const CPointsEditToolSettings points;
    EXPECT_EQ(points.EditMode, 0) << "Select Item";
    EXPECT_EQ(points.PointSet, 0) << "Full Path Points";
    EXPECT_TRUE(points.LinkBezierControls);
    EXPECT_FALSE(points.ShowAllBezierControls);
    EXPECT_EQ(points.FractalAmplitude, 10);
    EXPECT_EQ(points.FractalFactor, 5);
    EXPECT_TRUE(points.AutoAmplitude);
    EXPECT_FALSE(points.AutoSegment);
    EXPECT_EQ(points.Tension, 0.10000000149011612);
    CPointsEditToolSettings other;
    // Loading from a default style must give the same tension as the constructor does.
    other.LoadDefaults(CStyleRecord());
    EXPECT_EQ(other.Tension, points.Tension);
}

TEST(PartitionLine, TheFirstPointOnlyStartsItAndClosedShapesAreCutStraight)
{
    TestLine line = Started(CToolSettings::kPenFractal);
    EXPECT_EQ(line.GetPosition(), PointF(0, 0));
    EXPECT_EQ(line.GetPath()->GetPointCount(), 0);
    EXPECT_EQ(line.GetBasePath()->GetPointCount(), 0);

    // Across a plot the Fractal pen still lays straight segments; across a
    // region it lays a fractal edge.
    CPlotItem plot;
    CRegionItem region;
    // A fixed seed makes the fractal edge the same on each run.
    std::mt19937 random(7);
    for (CItem* target : std::vector<CItem*>{&plot, &region}) {
        TestLine across = Started(CToolSettings::kPenFractal, target);
        CViewContext context;
        // The random source reaches the line through the view state, by pointer. It is set before
        // the second point, because adding that point is what lays the fractal edge.
        context.Random = &random;
        across.SetViewState(context);
        across.AddDrawingPoint(PointF(200, 0));
        const bool straight = target == &plot;
        EXPECT_EQ(across.IsTargetClosedShape(), straight);
        // One check for both targets: across the plot the path must have exactly 2 points, across
        // the region any other number.
        EXPECT_EQ(across.GetPath()->GetPointCount() == 2, straight) << across.GetPath()->GetPointCount();
        EXPECT_EQ(across.GetBasePath()->GetPointCount(), 2) << "the base path is the straight segment";
    }
}

TEST(PartitionLine, FreehandEveryFourthPointEndsACurveHalfWayBetweenTheLastTwo)
{
    TestLine line = Started(CToolSettings::kPenFreehand);
    const PointF points[] = {PointF(10, 0), PointF(20, 5), PointF(30, 0), PointF(40, 10)};
    for (int i = 0; i < 3; ++i)
        line.AddDrawingPoint(points[i]);
    EXPECT_EQ(line.GetPath()->GetPointCount(), 0) << "three points make no curve yet";
    line.AddDrawingPoint(points[3]);
    const std::vector<PointF> curve = line.GetPath()->GetPoints();
    // One Bezier curve is four points: the start, two handles and the end.
    ASSERT_EQ(curve.size(), 4u);
    EXPECT_EQ(curve[0], PointF(0, 0));
    // The last two points are (30, 0) and (40, 10), so the curve ends at ((30 + 40) / 2, (0 + 10)
    // / 2) = (35, 5).
    EXPECT_EQ(curve[3], PointF(35, 5)) << "half-way between the last two points";
    EXPECT_TRUE(HasCurves(line.GetPath()));
    const std::vector<PointF> base = line.GetBasePath()->GetPoints();
    // The base path gets just the chord of the curve, from its start to its end, without the
    // handles.
    ASSERT_EQ(base.size(), 2u);
    EXPECT_EQ(base[1], PointF(35, 5));
    // Three more points close the next curve.
    for (const PointF& p : {PointF(50, 0), PointF(60, 5), PointF(70, 0)})
        line.AddDrawingPoint(p);
    // The second curve starts at the end of the first and adds three points: 4 + 3 = 7. It ends
    // half-way between (60, 5) and (70, 0), at (65, 2.5).
    EXPECT_EQ(line.GetPath()->GetPointCount(), 7);
    EXPECT_EQ(line.GetPath()->GetPoints().back(), PointF(65, 2.5f));
}

TEST(PartitionLine, AutoSegmentCutsAFractalSegmentIntoPiecesOfAboutAHundred)
{
    // Both lines draw from this one generator in turn, so their edges differ in shape. The test
    // therefore compares the number of points and the end, not the points themselves.
    std::mt19937 random(3);
    CViewContext context;
    context.Random = &random;
    TestLine plain = Started(CToolSettings::kPenFractal);
    plain.SetViewState(context);
    plain.AddDrawingPoint(PointF(250, 0));
    TestLine pieces = Started(CToolSettings::kPenFractal, nullptr, true);
    pieces.SetViewState(context);
    pieces.AddDrawingPoint(PointF(250, 0));
    // A fractal edge per piece: three pieces hold more points than one.
    EXPECT_GT(pieces.GetPath()->GetPointCount(), plain.GetPath()->GetPointCount());
    // However the pieces are cut, the last one has to end at the clicked point, or the next
    // segment would start beside it.
    EXPECT_EQ(pieces.GetPath()->GetPoints().back().X, 250);
    EXPECT_TRUE(pieces.GetStrokePoints().empty()) << "the next click starts from this one's end";
}

TEST(PartitionLine, APenChangeDropsThePendingCurveAndResetKeepsTheRecord)
{
    TestLine line = Started(CToolSettings::kPenBezier);
    line.AddDrawingPoint(PointF(100, 0));
    // A pending curve whose first point is (-1, -1) counts as empty. The second click of the
    // Bezier pen fills it.
    EXPECT_NE(line.Pending().GetPoint(0), PointF(-1, -1)) << "the curve waits for its handle";
    // The settings are changed in a copy and handed back through SetToolSettings, since that call
    // is what drops the pending curve.
    CPartitionToolSettings freehand = line.CopyToolSettings();
    freehand.PenType = CToolSettings::kPenFreehand;
    line.SetToolSettings(freehand);
    EXPECT_EQ(line.Pending().GetPoint(0), PointF(-1, -1));

    // Traced points are put in by hand, so that Reset has something to clear.
    line.SetStrokePoints({PointF(1, 1), PointF(2, 2)});
    line.Reset();
    EXPECT_FALSE(line.HasPosition());
    EXPECT_EQ(line.Target, nullptr);
    EXPECT_EQ(line.GetPath()->GetPointCount(), 0);
    EXPECT_TRUE(line.GetStrokePoints().empty()) << "no traced point is left for the next line";
    EXPECT_EQ(line.GetSettings().PenType, CToolSettings::kPenFreehand) << "the record stays";
}

TEST(PartitionLine, TheGreyLineIsFivePixelsWideAtEveryZoom)
{
    // One zoom below 1 and one above it: a width that scaled with the picture would differ by a
    // factor of eight between the two.
    for (double zoom : {0.5, 4.0}) {
        SCOPED_TRACE(zoom);
        TestLine line = Started(CToolSettings::kPenLine);
        // The length is divided by the zoom, so the line is 80 pixels long on the bitmap both
        // times: 160 units at zoom 0.5 and 20 at zoom 4.
        line.AddDrawingPoint(PointF(float(80 / zoom), 0));
        // Moved down into the picture: the line runs along y = 20.
        Gdiplus::Bitmap bitmap(100, 40, Gdiplus::PixelFormat32bppARGB);
        Gdiplus::Graphics g(&bitmap);
        g.Clear(Gdiplus::Color(0xFFFFFFFF));
        // The transform only moves the picture; the scale comes from the zoom given to DrawLine.
        // The line covers x 10 to 90, which puts column 50 in its middle.
        g.TranslateTransform(10, 20);
        line.DrawLine(&g, zoom);
        int dark = 0;
        // Walks down one column and counts the rows whose lowest byte, the blue one, is clearly
        // darker than the white background's 255.
        for (int y = 0; y < 40; ++y)
            if ((qlmtest::PixelAt(bitmap, 50, y) & 0xFF) < 200)
                ++dark;
        // One pixel of tolerance allows for smoothed rows at the line's edges.
        EXPECT_NEAR(dark, CPartitionItem::kLineWidth, 1);
        EXPECT_EQ(qlmtest::PixelAt(bitmap, 50, 20), CPartitionItem::kLineColor);
        const Gdiplus::RectF extent = line.GetDrawnBounds(true);
        // The bounds are in picture units, not pixels, so they are compared with the length before
        // zooming.
        EXPECT_GT(extent.Width, float(80 / zoom)) << "the drawn extent holds the line";
    }
}
