// A building's outline from its two drag corners in each shape, the
// courtyard ring, its bounds, committing a drawing and taking records.
#include "items/building/BuildingItem.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using Gdiplus::GraphicsPath;
using Gdiplus::PointF;

namespace {

using Points = std::vector<PointF>;

// A building drawn as the rectangle (x, y, w, h), clockwise on screen.
CBuildingItem Building(int shape, int depth, float x, float y, float w, float h)
{
    // The path is filled by hand, so no drag code runs: the outline holds the four points
    // AddRectangle gives, not the five of a dragged one, and nothing is put into the base path
    // here.
    CBuildingItem building;
    building.GetPath()->AddRectangle(Gdiplus::RectF(x, y, w, h));
    building.SetShapeType(shape);
    // ApplyProperties takes a whole record, so the current one is copied and only the size
    // changed; the other settings go back as they were.
    CBuildingProperties record = building.CopyProperties();
    record.SetSize(depth);
    building.ApplyProperties(&record);
    return building;
}

// A building of the shape committed from a drag p1 -> p2 with the tool.
CBuildingItem Dragged(int shape, PointF p1, PointF p2, const CBuildingToolSettings& tool = {}, int size = 100)
{
    // Shape, size and tool settings all go in before the corners, because the finished outline
    // depends on them: the tool can fix a ratio or draw from the centre, and a courtyard's wing is
    // cut down to fit the box.
    CBuildingItem building;
    building.SetShapeType(shape);
    CBuildingProperties record = building.CopyProperties();
    record.SetSize(size);
    building.ApplyProperties(&record);
    building.ApplyToolSettings(tool);
    building.AddDrawingPoint(p1);
    building.BeginStroke(p2);
    // The outline is built on completion. The empty argument names no picture library and no cache
    // slot, so these tests look at geometry alone.
    building.CompleteCreation({});
    return building;
}

// The sizes must match before the loop indexes both lists. A failed ASSERT leaves only this
// helper, not the test that called it, so the caller's later checks still run.
void ExpectPoints(const Points& got, const Points& want)
{
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) {
        EXPECT_NEAR(got[i].X, want[i].X, 0.01) << "point " << i;
        EXPECT_NEAR(got[i].Y, want[i].Y, 0.01) << "point " << i;
    }
}

// A plain function pointer keeps the case tables simple: lambdas without captures convert to it,
// and null leaves the default settings.
CBuildingToolSettings Tool(void (*tweak)(CBuildingToolSettings&))
{
    CBuildingToolSettings tool;
    if (tweak)
        tweak(tool);
    return tool;
}

}  // namespace

TEST(BuildingShape, EachShapeStoresTheListedPointsFromTheDraggedBox)
{
    // One drag and what it must store. The outline is listed closed, its first point repeated at
    // the end, and the base path is checked against the same list less one of those two equal
    // points.
    struct Case {
        const char* name;
        int shape;
        PointF p1;
        PointF p2;
        void (*tweak)(CBuildingToolSettings&);
        Points outline;
        // A courtyard's wing depth once drawn (of 40 asked), 0 for no check.
        int wing = 0;
    };
    // Slanted ends run at 45 degrees, so a box too short for them is widened. An intersect 200
    // high needs a point 100 deep, so its width of 60 becomes 100 and its straight sides shrink to
    // doubled points. A double miter 60 high needs 60 at each end, so 100 becomes 120 and its top
    // side shrinks to one doubled point. The doubled points stay in the list, which keeps the
    // number of points per shape fixed.
    const Case cases[] = {
        {"rectangle", CBuildingItem::kRectangle, {0, 0}, {200, 60}, nullptr,
         {{0, 0}, {200, 0}, {200, 60}, {0, 60}, {0, 0}}},
        {"rectangle dragged back", CBuildingItem::kRectangle, {200, 60}, {0, 0}, nullptr,
         {{0, 0}, {200, 0}, {200, 60}, {0, 60}, {0, 0}}},
        {"fixed ratio 1:2", CBuildingItem::kRectangle, {0, 0}, {100, 60},
         [](CBuildingToolSettings& t) {
             // The height of 60 is kept and the width follows from it: 60 * 1 / 2 = 30, not the
             // 100 dragged.
             t.FixedRatio = true;
             t.RatioWidth = 1;
             t.RatioHeight = 2;
         },
         {{0, 0}, {30, 0}, {30, 60}, {0, 60}, {0, 0}}},
        {"intersect", CBuildingItem::kIntersect, {0, 0}, {200, 60}, nullptr,
         {{0, 30}, {30, 0}, {200, 0}, {200, 60}, {30, 60}, {0, 30}}},
        {"intersect dragged back", CBuildingItem::kIntersect, {200, 60}, {0, 0}, nullptr,
         {{200, 30}, {170, 60}, {0, 60}, {0, 0}, {170, 0}, {200, 30}}},
        {"intersect widened", CBuildingItem::kIntersect, {0, 0}, {60, 200}, nullptr,
         {{0, 100}, {100, 0}, {100, 0}, {100, 200}, {100, 200}, {0, 100}}},
        {"double intersect", CBuildingItem::kDoubleIntersect, {0, 0}, {200, 60}, nullptr,
         {{0, 30}, {30, 0}, {170, 0}, {200, 30}, {170, 60}, {30, 60}, {0, 30}}},
        {"miter intersect", CBuildingItem::kMiterIntersect, {0, 0}, {200, 60}, nullptr,
         {{60, 0}, {200, 0}, {200, 60}, {0, 60}, {60, 0}}},
        {"miter intersect rotated", CBuildingItem::kMiterIntersect, {0, 0}, {60, 200},
         [](CBuildingToolSettings& t) { t.Rotated = true; }, {{0, 60}, {60, 0}, {60, 200}, {0, 200}, {0, 60}}},
        {"double miter", CBuildingItem::kDoubleMiter, {0, 0}, {200, 60}, nullptr,
         {{60, 0}, {140, 0}, {200, 60}, {0, 60}, {60, 0}}},
        {"double miter widened into a triangle", CBuildingItem::kDoubleMiter, {0, 0}, {100, 60}, nullptr,
         {{60, 0}, {60, 0}, {120, 60}, {0, 60}, {60, 0}}},
        {"courtyard of room for its wings", CBuildingItem::kCourtyard, {0, 0}, {200, 120}, nullptr,
         {{0, 0}, {200, 0}, {200, 120}, {0, 120}, {0, 0}}, 40},
        {"courtyard narrower than its wings keeps the box", CBuildingItem::kCourtyard, {0, 0}, {30, 200}, nullptr,
         {{0, 0}, {30, 0}, {30, 200}, {0, 200}, {0, 0}}, 10},
        {"courtyard from the centre", CBuildingItem::kCourtyard, {100, 100}, {110, 150},
         [](CBuildingToolSettings& t) { t.FromCenter = true; },
         {{90, 50}, {110, 50}, {110, 150}, {90, 150}, {90, 50}}, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case asks for a size of 40, though only a courtyard's is checked. The expected
        // wings fit a third of the short side, fraction dropped: 120 leaves room for 40, 30 gives
        // 10, and 20 gives 6.
        CBuildingItem building = Dragged(c.shape, c.p1, c.p2, Tool(c.tweak), 40);
        ExpectPoints(building.GetPath()->GetPoints(), c.outline);
        // The base path is the same figure, open.
        // (An intersect dragged back is reversed whole: its base path starts
        // after the point.)
        const bool reversed = c.shape == CBuildingItem::kIntersect && c.p2.X < c.p1.X;
        const Points base = building.GetBasePath()->GetPoints();
        // Either end may be dropped, since both are the same point. For the intersect dragged back
        // the first goes, so its base path runs from (170,60) round to (200,30); in the other
        // cases the last goes.
        ExpectPoints(base, reversed ? Points(c.outline.begin() + 1, c.outline.end())
                                    : Points(c.outline.begin(), c.outline.end() - 1));
        // The corners are used up: the second one is cleared, and the
        // building has its id.
        EXPECT_EQ(building.GetDrawPoint().X, -1);
        // The id is given on completion, so zero here would mean the drawing was never committed.
        EXPECT_NE(building.GetId(), 0);
        if (c.wing)
            EXPECT_EQ(dynamic_cast<CBuildingProperties&>(*building.GetProperties()).GetSize(), c.wing);
    }
}

// Four sides must give an upright box, not a diamond, and five a point at the top; both follow
// from where vertex 0 is put.
TEST(BuildingShape, PolygonsStartFlatWhenEvenAndPointedWhenOdd)
{
    for (const int sides : {4, 5}) {
        SCOPED_TRACE(sides);
        CBuildingToolSettings tool;
        tool.PolygonSides = sides;
        CBuildingItem building = Dragged(CBuildingItem::kPolygon, {0, 0}, {100, 100}, tool);
        const Points p = building.GetPath()->GetPoints();
        // The closing point makes one more than the sides. The ASSERT also guards the indexing of
        // p[0] to p[2] below.
        ASSERT_EQ(p.size(), size_t(sides + 1));
        if (sides == 4) {
            // Horizontal and vertical edges.
            EXPECT_NEAR(p[0].Y, p[1].Y, 0.01);
            EXPECT_NEAR(p[1].X, p[2].X, 0.01);
        } else {
            // Vertex 0 at the top, on the centre line.
            EXPECT_NEAR(p[0].X, 50, 0.01);
            EXPECT_NEAR(p[0].Y, 0, 0.01);
        }
    }
}

// The outline is made of curves, so only its box is compared. The base path has four points, from
// the right side over the top to the left and the bottom, which is anticlockwise on screen.
TEST(BuildingShape, AnEllipsesBasePathRunsThroughTheMiddlesOfItsSides)
{
    CBuildingItem building = Dragged(CBuildingItem::kEllipse, {0, 0}, {200, 60});
    ExpectPoints(building.GetBasePath()->GetPoints(), {{200, 30}, {100, 0}, {0, 30}, {100, 60}});
    Gdiplus::RectF box;
    building.GetPath()->GetBounds(&box);
    EXPECT_NEAR(box.Width, 200, 0.01);
    EXPECT_NEAR(box.Height, 60, 0.01);
}

// Both inputs invite a division by zero, which in floating point does not stop the program but
// spreads infinities or NaN through the points and then the roof lines.
TEST(BuildingShape, ABoxOfNoSizeOrARatioOfNoSideGivesFinitePoints)
{
    CBuildingToolSettings noSide;
    noSide.FixedRatio = true;
    noSide.RatioWidth = 0;
    noSide.RatioHeight = 0;
    for (const int shape : {0, 1, 2, 3, 5, 6, 7, 8}) {
        for (const CBuildingToolSettings& tool : {CBuildingToolSettings{}, noSide}) {
            SCOPED_TRACE(shape);
            // Each tool reaches a different trap: the default one gets a drag of no length, while
            // the 0:0 ratio gets a real box of 70 by 40, so that the ratio alone is at fault if a
            // point is not finite.
            const PointF end = tool.FixedRatio ? PointF(80, 50) : PointF(10, 10);
            CBuildingItem building = Dragged(shape, {10, 10}, end, tool, 0);
            for (const PointF& p : building.GetPath()->GetPoints()) {
                EXPECT_TRUE(std::isfinite(p.X) && std::isfinite(p.Y));
            }
            // A roof type the shape refuses leaves the one before it in force, so such a pass
            // measures the earlier roof again.
            for (int roof = 0; roof < 4; ++roof) {
                CBuildingProperties record = building.CopyProperties();
                CRoofProp r = record.GetRoof();
                r.SetType(roof);
                record.SetRoof(r);
                building.ApplyProperties(&record);
                for (const auto& [a, b] : building.RoofLineSegments(building.GetPath()))
                    EXPECT_TRUE(std::isfinite(a.X) && std::isfinite(a.Y) && std::isfinite(b.X) && std::isfinite(b.Y));
            }
        }
    }
}

// Rebuilding clears nothing first: two calls leave two figures, 2 * 5 closed points in the path
// and 2 * 4 open ones in the base path. Code that wants a single figure has to empty the paths in
// between.
TEST(BuildingShape, RebuildingFromTheCornersAppendsToBothPaths)
{
    CBuildingItem building;
    building.ApplyToolSettings(CBuildingToolSettings{});
    building.AddDrawingPoint({0, 0});
    building.BeginStroke({50, 40});
    building.RebuildShapeFromCorners();
    building.RebuildShapeFromCorners();
    EXPECT_EQ(building.GetPath()->GetPointCount(), 10);
    EXPECT_EQ(building.GetBasePath()->GetPointCount(), 8);
    building.Reset();
    EXPECT_EQ(building.GetPath()->GetPointCount(), 0);
    EXPECT_FALSE(building.HasPosition());
}

TEST(BuildingOutline, ACourtyardAddsItsRingTurnedTheOtherWay)
{
    // A rectangle of 300 by 200 with wings of 50 leaves a court from (50,50) to (250,150).
    CBuildingItem building = Building(CBuildingItem::kCourtyard, 50, 0, 0, 300, 200);
    GraphicsPath out(Gdiplus::FillModeAlternate);
    out.AddLine(PointF(-10, -10), PointF(-5, -5));  // what was there stays
    building.AppendOutlineTo(&out);
    const std::vector<PointF> points = out.GetPoints();
    // The ring closes on its first corner, and runs against the outline.
    ASSERT_EQ(points.size(), 2u + 4u + 5u);
    // The ring goes down its left side first, against the clockwise outline. It starts at index 6,
    // after the 2 points of the line and the 4 of the rectangle.
    const PointF ring[5] = {PointF(50, 50), PointF(50, 150), PointF(250, 150), PointF(250, 50), PointF(50, 50)};
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_NEAR(points[6 + i].X, ring[i].X, 0.01) << i;
        EXPECT_NEAR(points[6 + i].Y, ring[i].Y, 0.01) << i;
    }
    // The line, the outline and the ring must stay separate figures; a ring joined to the outline
    // would add an edge across the wing.
    Gdiplus::GraphicsPathIterator figures(&out);
    EXPECT_EQ(figures.GetSubpathCount(), 3);
    // The courtyard is a hole: its middle is not inside the outline.
    EXPECT_FALSE(out.IsVisible(PointF(150, 100)));
    // The alternate fill rule finds the hole whichever way the ring runs, so these two checks do
    // not prove its direction; the point order above does.
    EXPECT_TRUE(out.IsVisible(PointF(20, 100)));
}

TEST(BuildingOutline, OtherShapesAddTheirPathAloneAndTheRingNeverCrossesTheMiddle)
{
    struct Case {
        int shape;
        int depth;
        size_t points;
        float ringLeft;  // the ring's left side (its last point's x)
    };
    // The depth of 500 is held to 200 / 2 = 100, which puts the ring's left side at x = 100 and
    // folds its top and bottom together at y = 100. Nine points are the rectangle's 4 and the
    // ring's 5; ringLeft is read only for that case.
    const Case cases[] = {
        {CBuildingItem::kRectangle, 50, 4, 0},
        {CBuildingItem::kDoubleMiter, 50, 4, 0},
        {CBuildingItem::kCourtyard, 500, 9, 100},  // held to half the short side
    };
    for (const Case& c : cases) {
        CBuildingItem building = Building(c.shape, c.depth, 0, 0, 300, 200);
        GraphicsPath out(Gdiplus::FillModeAlternate);
        building.AppendOutlineTo(&out);
        const std::vector<PointF> points = out.GetPoints();
        ASSERT_EQ(points.size(), c.points) << c.shape;
        if (c.points == 9)
            EXPECT_NEAR(points.back().X, c.ringLeft, 0.01);
    }
}

TEST(BuildingOutline, ADamagedCourtyardOfFewerThanFourCornersHasNoRing)
{
    // Two lines give three distinct corners, too few for a ring. The ring is asked for directly,
    // so an empty destination shows that nothing at all was added.
    CBuildingItem building;
    building.SetShapeType(CBuildingItem::kCourtyard);
    building.GetPath()->AddLine(PointF(0, 0), PointF(100, 0));
    building.GetPath()->AddLine(PointF(100, 0), PointF(100, 50));
    GraphicsPath out(Gdiplus::FillModeAlternate);
    building.AddCourtyardRing(&out, false, 1.0);
    EXPECT_EQ(out.GetPointCount(), 0);
}

TEST(BuildingBounds, TheStrokedOutlineIsWidenedToWholeUnits)
{
    // A stroke of 2 around (11.2, 6.8, 98.4, 48.2) covers (10.2, 5.8, 100.4, 50.2).
    CBuildingItem building = Building(CBuildingItem::kRectangle, 100, 11.2f, 6.8f, 98.4f, 48.2f);
    CBuildingProperties record = building.CopyProperties();
    COutlineProp outline = record.GetOutline();
    outline.SetSize(2);
    record.SetOutline(outline);
    building.ApplyProperties(&record);
    // The corner is rounded down and moved out by one more unit: 10.2 to 10 to 9, and 5.8 to 5 to
    // 4. The size is rounded up and grown by 4: 100.4 to 101 to 105, and 50.2 to 51 to 55.
    const Gdiplus::RectF r = building.GetBounds(false);
    EXPECT_EQ(r.X, 9);
    EXPECT_EQ(r.Y, 4);
    EXPECT_EQ(r.Width, 105);
    EXPECT_EQ(r.Height, 55);
    EXPECT_EQ(building.GetStrokeWidth(), 2);
}

TEST(BuildingRoofTypes, EachShapeTakesItsRoofTypes)
{
    // Gable, Hip, Simple Hip, Mansard.
    struct Case {
        int shape;
        bool takes[4];
    };
    // The position in each row is the roof type's number, so reordering the types means reordering
    // every row.
    const Case cases[] = {
        {CBuildingItem::kRectangle, {true, true, true, true}},
        {CBuildingItem::kPolygon, {true, true, true, true}},
        {CBuildingItem::kEllipse, {true, true, true, true}},
        {CBuildingItem::kIntersect, {true, true, false, false}},
        {CBuildingItem::kDoubleIntersect, {true, false, false, false}},
        {CBuildingItem::kMiterIntersect, {true, true, false, true}},
        {CBuildingItem::kDoubleMiter, {true, false, false, false}},
        {CBuildingItem::kCourtyard, {true, false, true, true}},
    };
    for (const Case& c : cases) {
        CBuildingItem building;
        building.SetShapeType(c.shape);
        for (int roof = 0; roof < 4; ++roof)
            EXPECT_EQ(building.IsRoofTypeValid(roof), c.takes[roof]) << c.shape << " roof " << roof;
        // 4 is one past the last roof type and must be refused whatever the shape.
        EXPECT_FALSE(building.IsRoofTypeValid(4));
    }
}

TEST(BuildingProperties, ARoofTheShapeRefusesKeepsTheCurrentOneAndTheRestIsTaken)
{
    // An intersect takes Gable and Hip but not Mansard. One record carries that refused roof
    // together with a new fill, to show that the refusal does not throw away the rest.
    CBuildingItem building = Dragged(CBuildingItem::kIntersect, {0, 0}, {200, 60});
    CBuildingProperties record = building.CopyProperties();
    CRoofProp roof = record.GetRoof();
    roof.SetType(CBuildingItem::kMansard);
    record.SetRoof(roof);
    CSolidFillProp fill = record.GetSolidFill();
    fill.SetColor(0xFF102030);
    record.SetSolidFill(fill);
    EXPECT_TRUE(building.ApplyProperties(&record));
    EXPECT_EQ(building.CopyProperties().GetRoof().GetType(), CBuildingItem::kGable);
    EXPECT_EQ(building.CopyProperties().GetSolidFill().GetColor(), 0xFF102030u);
}

TEST(BuildingProperties, ARenameAloneTakesTheNameWithoutARedraw)
{
    // The building writes its cache bitmap through this pointer's address, so the pointer is
    // declared first and outlives the building. The test deletes the bitmap itself at the end.
    Gdiplus::Bitmap* cell = nullptr;
    CBuildingItem building;
    building.ApplyToolSettings(CBuildingToolSettings{});
    building.AddDrawingPoint({0, 0});
    building.BeginStroke({100, 60});
    building.CompleteCreation({.cacheSlot = &cell});
    ASSERT_NE(cell, nullptr);
    // A mark in the cache that only a redraw clears.
    cell->SetPixel(50, 30, Gdiplus::Color(0xFF00FF00));

    CBuildingProperties record = building.CopyProperties();
    EXPECT_FALSE(building.ApplyProperties(&record));  // equal: nothing
    CNameProp hall;
    hall.SetName(wxS("Hall"));
    record.SetName(hall);
    // The return value tells that something was taken, not that anything was redrawn: it is true
    // here although the mark survives.
    EXPECT_TRUE(building.ApplyProperties(&record));
    EXPECT_EQ(building.CopyProperties().GetName().GetName(), wxS("Hall"));
    Gdiplus::Color c;
    cell->GetPixel(50, 30, &c);
    EXPECT_EQ(c.GetValue(), 0xFF00FF00u);

    // No name and a wider outline: all taken, the cache drawn again with
    // bounds measured anew.
    CBuildingProperties wider = building.CopyProperties();
    CNameProp none;
    none.SetName(wxString());
    wider.SetName(none);
    COutlineProp outline = wider.GetOutline();
    outline.SetSize(10);
    wider.SetOutline(outline);
    EXPECT_TRUE(building.ApplyProperties(&wider));
    EXPECT_EQ(building.CopyProperties().GetOutline().GetSize(), 10);
    // The 100 of the box, 10 for half the outline on either side, and the margin of 4 that
    // GetBounds adds. Bounds kept from before the change would give a smaller width.
    EXPECT_EQ(building.GetBounds(false).Width, 100 + 10 + 4);
    cell->GetPixel(50, 30, &c);
    EXPECT_NE(c.GetValue(), 0xFF00FF00u);
    delete cell;
}

// A mirror of one axis puts a rectangle back clockwise from its (new)
// top-left corner, the base path through the same corners; a matrix with a
// translation part only transforms.
TEST(BuildingMirror, APureMirrorKeepsTheOutlineClockwiseFromItsTopLeft)
{
    // The six numbers are in the order of the Matrix constructor, the last two being the
    // translation.
    struct Case {
        const char* name;
        Gdiplus::REAL m[6];
        Points outline;
    };
    // Mirroring alone would leave the first case starting at (0,0) and running anticlockwise; the
    // expected list starts at (-200,0) and runs clockwise again. The third case maps x to 5 - x
    // and keeps the original order, so (0,0) becomes (5,0) and stays first.
    const Case cases[] = {
        {"horizontal", {-1, 0, 0, 1, 0, 0}, {{-200, 0}, {0, 0}, {0, 60}, {-200, 60}, {-200, 0}}},
        {"vertical", {1, 0, 0, -1, 0, 0}, {{0, -60}, {200, -60}, {200, 0}, {0, 0}, {0, -60}}},
        {"moved as well", {-1, 0, 0, 1, 5, 0}, {{5, 0}, {-195, 0}, {-195, 60}, {5, 60}, {5, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CBuildingItem building = Dragged(CBuildingItem::kRectangle, {0, 0}, {200, 60});
        const Gdiplus::Matrix m(c.m[0], c.m[1], c.m[2], c.m[3], c.m[4], c.m[5]);
        building.Transform(m, true);
        ExpectPoints(building.GetPath()->GetPoints(), c.outline);
        if (c.m[4] == 0)
            ExpectPoints(building.GetBasePath()->GetPoints(), Points(c.outline.begin(), c.outline.end() - 1));
    }
}

// A flip mirrors through Transform once: the rectangle keeps its order from
// the top-left corner, an intersect runs as one dragged the other way.
TEST(BuildingMirror, AFlipReordersTheOutlineOnce)
{
    // The flip turns the rectangle about its own middle, so the same five points come back in the
    // same order. Reordering twice, or not at all, would show as another starting corner or
    // direction.
    CBuildingItem rectangle = Dragged(CBuildingItem::kRectangle, {0, 0}, {200, 60});
    rectangle.Flip(true, false);
    ExpectPoints(rectangle.GetPath()->GetPoints(), {{0, 0}, {200, 0}, {200, 60}, {0, 60}, {0, 0}});

    CBuildingItem intersect = Dragged(CBuildingItem::kIntersect, {0, 0}, {200, 60});
    intersect.Flip(true, false);
    // The same corners in the same order, wherever the flip's centre put it.
    CBuildingItem back = Dragged(CBuildingItem::kIntersect, {200, 0}, {0, 60});
    Points want = back.GetPath()->GetPoints();
    const Points got = intersect.GetPath()->GetPoints();
    ASSERT_EQ(got.size(), want.size());
    // Only x is shifted to line the two up; y is compared as it stands, since a horizontal flip
    // must not move it.
    const float dx = got[0].X - want[0].X;
    for (PointF& p : want)
        p.X += dx;
    ExpectPoints(got, want);

    // With no points there is no corner to reorder from, so the mirror must leave an empty path
    // empty.
    CBuildingItem empty;
    empty.Transform(Gdiplus::Matrix(-1, 0, 0, 1, 0, 0), true);
    EXPECT_EQ(empty.GetPath()->GetPointCount(), 0);
}

// The outline appended for a measure or a union: grown by the outline size,
// a courtyard with its hole; what the destination held stays as it was.
TEST(BuildingMirror, TheAppendedOutlineIsGrownAndLeavesTheDestinationAlone)
{
    for (const int shape : {CBuildingItem::kRectangle, CBuildingItem::kCourtyard}) {
        SCOPED_TRACE(shape);
        CBuildingItem building = Dragged(shape, {0, 0}, {200, 200}, {}, 40);
        GraphicsPath out(Gdiplus::FillModeAlternate);
        // This rectangle lies far to the right and below, so it touches neither the left bound nor
        // the two points tested later.
        out.AddRectangle(Gdiplus::RectF(500, 500, 10, 10));
        const Points before = out.GetPoints();
        building.AppendPathTo(&out, false);
        const Points after = out.GetPoints();
        ASSERT_GT(after.size(), before.size());
        // The old points must still come first and unchanged: growing the whole destination
        // instead of the building's part would move them.
        ExpectPoints(Points(after.begin(), after.begin() + before.size()), before);
        Gdiplus::RectF bounds;
        out.GetBounds(&bounds);
        // The box starts at 0, so a left edge near -1 shows the growth outwards; the tolerance
        // leaves room for how the widened edge is built.
        EXPECT_NEAR(bounds.X, -1, 0.3);
        EXPECT_TRUE(out.IsVisible(20, 100));
        // With wings of 40 the court spans 40 to 160, so (100,100) is in the hole and (20,100) in
        // the wing. A rectangle has no hole and covers both.
        EXPECT_EQ(out.IsVisible(100, 100), shape == CBuildingItem::kRectangle);
    }
}
