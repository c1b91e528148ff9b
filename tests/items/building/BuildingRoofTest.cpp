// The roof lines of each shape and roof type, and which faces fall into the
// shade of each light.
#include "items/building/BuildingItem.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

using Gdiplus::GraphicsPath;
using Gdiplus::PointF;

namespace {

using Segment = std::pair<PointF, PointF>;

// Builds a closed building from its corners, which must not be empty, since the last and first are
// joined. The light is one of the stored choices, 0 to 4 in these tests, and not an angle in
// degrees. The size matters most to the courtyard, where it is the width of the wing.
CBuildingItem Building(int shape, int roof, const std::vector<PointF>& corners, int size = 20, int light = 0)
{
    CBuildingItem building;
    building.SetShapeType(shape);
    for (size_t i = 1; i < corners.size(); ++i)
        building.GetPath()->AddLine(corners[i - 1], corners[i]);
    // The closing edge is added as a line of its own, so the first corner is in the path twice:
    // four corners give five points. The test of damaged outlines counts on this.
    building.GetPath()->AddLine(corners.back(), corners.front());
    building.GetPath()->CloseFigure();
    // The copy is changed and then handed back, because changes to a copied record do not reach
    // the building until ApplyProperties takes it.
    CBuildingProperties record = building.CopyProperties();
    CRoofProp r = record.GetRoof();
    r.SetType(roof);
    r.SetShadeAngle(light);
    record.SetRoof(r);
    record.SetSize(size);
    building.ApplyProperties(&record);
    return building;
}

// The outline as drawn at zoom 1: a courtyard with its ring.
std::vector<Segment> Lines(CBuildingItem& building)
{
    GraphicsPath drawn(Gdiplus::FillModeAlternate);
    drawn.AddPath(building.GetPath(), false);
    // The ring must be in the path before the roof lines are asked for, because a courtyard's roof
    // reads the four inner corners from the path it is given.
    building.AddCourtyardRing(&drawn, false, 1.0);
    return building.RoofLineSegments(&drawn);
}

bool Near(const PointF& a, const PointF& b)
{
    // Corners found through a tangent carry rounding errors, so exact comparison would fail on the
    // miter's inner corners.
    return std::fabs(a.X - b.X) < 0.01 && std::fabs(a.Y - b.Y) < 0.01;
}

// Every wanted line is drawn (either way round), and nothing else.
void ExpectLines(const std::vector<Segment>& got, const std::vector<Segment>& want)
{
    // With the wanted lines all distinct, equal counts and a match for each of them leave no room
    // for an extra line. The count alone would accept wrong lines, and the search alone would
    // accept surplus ones.
    EXPECT_EQ(got.size(), want.size());
    for (const Segment& w : want) {
        bool found = false;
        for (const Segment& g : got)
            found = found || (Near(g.first, w.first) && Near(g.second, w.second)) ||
                    (Near(g.first, w.second) && Near(g.second, w.first));
        EXPECT_TRUE(found) << "(" << w.first.X << "," << w.first.Y << ")-(" << w.second.X << "," << w.second.Y << ")";
    }
}

// The short side of 60 gives the numbers in the tests: half of it, 30, places a ridge, and a
// quarter, 15, insets a mansard's top.
const std::vector<PointF> kWide = {{0, 0}, {200, 0}, {200, 60}, {0, 60}};
const std::vector<PointF> kYard = {{0, 0}, {200, 0}, {200, 100}, {0, 100}};

}  // namespace

TEST(BuildingRoofLines, ARectangleDrawsTheRidgesHipsAndTopsOfEachRoof)
{
    struct Case {
        const char* name;
        int roof;
        std::vector<PointF> corners;
        std::vector<Segment> lines;
    };
    // The ridge of a gable runs along the longer side at half the shorter one, here y = 30. For
    // equal sides it stands upright, at x = 50 in the square. The hip's ridge is cut by 30 at both
    // ends, from x = 30 to 200 - 30 = 170, and each end is joined to its two corners. The
    // mansard's top is inset by 60 / 4 = 15, which gives 185 and 45 on the far sides.
    const Case cases[] = {
        {"gable", CBuildingItem::kGable, kWide, {{{0, 30}, {200, 30}}}},
        {"square gable, upright ridge", CBuildingItem::kGable, {{0, 0}, {100, 0}, {100, 100}, {0, 100}},
         {{{50, 0}, {50, 100}}}},
        {"hip",
         CBuildingItem::kHip,
         kWide,
         {{{30, 30}, {170, 30}}, {{0, 0}, {30, 30}}, {{0, 60}, {30, 30}}, {{200, 0}, {170, 30}}, {{200, 60}, {170, 30}}}},
        {"simple hip", CBuildingItem::kSimpleHip, kWide, {{{0, 0}, {200, 60}}, {{200, 0}, {0, 60}}}},
        {"mansard",
         CBuildingItem::kMansard,
         kWide,
         {{{15, 15}, {185, 15}},
          {{185, 15}, {185, 45}},
          {{185, 45}, {15, 45}},
          {{15, 45}, {15, 15}},
          {{0, 0}, {15, 15}},
          {{200, 0}, {185, 15}},
          {{200, 60}, {185, 45}},
          {{0, 60}, {15, 45}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CBuildingItem building = Building(CBuildingItem::kRectangle, c.roof, c.corners);
        ExpectLines(Lines(building), c.lines);
    }
}

TEST(BuildingRoofLines, AMansardOnAMiterDrawsItsTopInsetFromEverySideAndTheCornerLines)
{
    // A quarter of the width (60) in from each side: the inner corners at
    // the miter lie on the bisectors of its corners of 45 and 135 degrees.
    CBuildingItem building =
        Building(CBuildingItem::kMiterIntersect, CBuildingItem::kMansard, {{80, 0}, {220, 0}, {220, 60}, {20, 60}});
    const std::vector<Segment> got = Lines(building);
    // Half of 45 degrees. At the corner (20, 60) the bisector moves 15 / tan(22.5°), about 36.2,
    // sideways while rising 15, so i3 is near (56.2, 45). The corner (80, 0) measures 135 degrees,
    // and its bisector moves 15 * tan(22.5°), about 6.2, so i0 is near (86.2, 15).
    const float eighth = std::numbers::pi_v<float> / 8;
    const PointF i0(80 + 15 * std::tan(eighth), 15), i1(205, 15), i2(205, 45), i3(20 + 15 / std::tan(eighth), 45);
    ExpectLines(got, {{i0, i1}, {i1, i2}, {i2, i3}, {i3, i0}, {{80, 0}, i0}, {{220, 0}, i1}, {{220, 60}, i2},
                      {{20, 60}, i3}});
}

TEST(BuildingRoofLines, ACourtyardDrawsItsRingsOverTheWing)
{
    // The wing is 20 wide, the default size of Building, so each outer corner is joined to the
    // ring's corner 20 further in on both axes.
    const std::vector<Segment> corners = {
        {{0, 0}, {20, 20}}, {{200, 0}, {180, 20}}, {{200, 100}, {180, 80}}, {{0, 100}, {20, 80}}};
    // The four sides of a rectangle given by left, top, right and bottom.
    const auto ring = [](float a, float b, float c, float d) {
        return std::vector<Segment>{{{a, b}, {c, b}}, {{c, b}, {c, d}}, {{c, d}, {a, d}}, {{a, d}, {a, b}}};
    };
    // A gable has one ring in the middle of the wing, 20 / 2 = 10 in, besides the corner lines. A
    // mansard has two, at a quarter and three quarters of the wing, 5 and 15 in, and no corner
    // lines. The simple hip has the corner lines alone.
    std::vector<Segment> gable = corners;
    for (const Segment& s : ring(10, 10, 190, 90))
        gable.push_back(s);
    std::vector<Segment> mansard = ring(5, 5, 195, 95);
    for (const Segment& s : ring(15, 15, 185, 85))
        mansard.push_back(s);

    CBuildingItem building = Building(CBuildingItem::kCourtyard, CBuildingItem::kGable, kYard);
    ExpectLines(Lines(building), gable);
    building = Building(CBuildingItem::kCourtyard, CBuildingItem::kMansard, kYard);
    ExpectLines(Lines(building), mansard);
    building = Building(CBuildingItem::kCourtyard, CBuildingItem::kSimpleHip, kYard);
    ExpectLines(Lines(building), corners);
}

TEST(BuildingRoofLines, ShapesWithOneRoofDrawItForEveryTypeAndAnEllipseDrawsNone)
{
    const std::vector<PointF> doubleIntersect = {{0, 30}, {30, 0}, {170, 0}, {200, 30}, {170, 60}, {30, 60}};
    // The roof type runs through the values 0 to 3 and must make no difference. The double
    // intersect joins its two tips. The double miter joins the middles of its slanted sides: (60,
    // 0) to (0, 60) gives (30, 30), and the other side (170, 30). The ellipse has straight edges
    // in its path here and still draws nothing, so the shape decides.
    for (int roof = 0; roof < 4; ++roof) {
        SCOPED_TRACE(roof);
        CBuildingItem building = Building(CBuildingItem::kDoubleIntersect, roof, doubleIntersect);
        ExpectLines(Lines(building), {{{0, 30}, {200, 30}}});
        building = Building(CBuildingItem::kDoubleMiter, roof, {{60, 0}, {140, 0}, {200, 60}, {0, 60}});
        ExpectLines(Lines(building), {{{30, 30}, {170, 30}}});
        building = Building(CBuildingItem::kEllipse, roof, kWide);
        EXPECT_TRUE(Lines(building).empty());
    }
}

TEST(BuildingRoofLines, AnOutlineTooShortForItsShapeDrawsNothing)
{
    // A courtyard read with its outline and only part of a ring: the roof
    // reads the ring's four corners and so draws nothing.
    CBuildingItem building = Building(CBuildingItem::kCourtyard, CBuildingItem::kGable, kYard);
    GraphicsPath damaged(Gdiplus::FillModeAlternate);
    damaged.AddPath(building.GetPath(), false);
    damaged.AddLine(PointF(20, 20), PointF(180, 20));
    damaged.AddLine(PointF(180, 20), PointF(180, 80));
    // Five points of the outline, the first corner counted twice, and three of the ring, since the
    // second line starts where the first ends. A whole ring would need a fourth.
    ASSERT_EQ(damaged.GetPointCount(), 8);
    EXPECT_TRUE(building.RoofLineSegments(&damaged).empty());

    // Three corners and the repeated first one make four points, too few for this shape. The
    // answer is an empty list and not lines to points that do not exist.
    CBuildingItem intersect = Building(CBuildingItem::kIntersect, CBuildingItem::kGable, {{0, 30}, {30, 0}, {200, 0}});
    EXPECT_TRUE(Lines(intersect).empty());
}

TEST(BuildingShading, EachLightShadesTheFacesAwayFromIt)
{
    // Variant A (a gable rectangle and the wing shapes) has narrow windows,
    // variant B (hipped and conical roofs) wider ones; the bounds as
    // listed, included or not.
    struct Case {
        int shape;
        int roof;
        int light;
        double angle;
        bool shaded;
    };
    // Angles come in both forms, as -90 for a right-hand face and as 250 beyond the half turn.
    // Pairs of rows sit on either side of a bound: with light 3, 90 is shaded and 89 is not, so
    // that bound belongs to the window, while 40 with light 0 on a hip is already outside it.
    // Light 4 leaves the tested face unshaded.
    const Case cases[] = {
        {CBuildingItem::kRectangle, CBuildingItem::kGable, 0, 12, true},
        {CBuildingItem::kRectangle, CBuildingItem::kGable, 0, 13, false},
        {CBuildingItem::kRectangle, CBuildingItem::kGable, 0, 180, false},
        {CBuildingItem::kRectangle, CBuildingItem::kGable, 0, -90, true},
        {CBuildingItem::kRectangle, CBuildingItem::kHip, 0, 39.9, true},
        {CBuildingItem::kRectangle, CBuildingItem::kHip, 0, 40, false},
        {CBuildingItem::kRectangle, CBuildingItem::kHip, 0, 250, true},
        {CBuildingItem::kIntersect, CBuildingItem::kHip, 0, 30, false},
        {CBuildingItem::kRectangle, CBuildingItem::kHip, 1, 0, true},
        {CBuildingItem::kRectangle, CBuildingItem::kHip, 1, 90, true},
        {CBuildingItem::kRectangle, CBuildingItem::kHip, 1, 180, false},
        {CBuildingItem::kRectangle, CBuildingItem::kHip, 1, -90, false},
        {CBuildingItem::kMiterIntersect, CBuildingItem::kGable, 2, -78, true},
        {CBuildingItem::kMiterIntersect, CBuildingItem::kGable, 2, -77, false},
        {CBuildingItem::kDoubleMiter, CBuildingItem::kGable, 3, 90, true},
        {CBuildingItem::kDoubleMiter, CBuildingItem::kGable, 3, 192, true},
        {CBuildingItem::kDoubleMiter, CBuildingItem::kGable, 3, 89, false},
        {CBuildingItem::kCourtyard, CBuildingItem::kGable, 3, 219, true},
        {CBuildingItem::kCourtyard, CBuildingItem::kGable, 3, 220, false},
        {CBuildingItem::kCourtyard, CBuildingItem::kGable, 4, 0, false},
    };
    for (const Case& c : cases) {
        // The outline is the same in all cases, so a different answer for the same angle can come
        // only from the shape, the roof or the light.
        CBuildingItem building = Building(c.shape, c.roof, kWide, 20, c.light);
        EXPECT_EQ(building.IsFaceShaded(c.angle), c.shaded)
            << "shape " << c.shape << " roof " << c.roof << " light " << c.light << " angle " << c.angle;
    }
}

TEST(BuildingShading, AFaceLooksOutOfItsEdgeClockwiseFromStraightDown)
{
    // A clockwise outline on screen: bottom 0, left 90, top 180, right -90.
    EXPECT_DOUBLE_EQ(CBuildingItem::FaceAngle({200, 60}, {0, 60}), 0);
    EXPECT_DOUBLE_EQ(CBuildingItem::FaceAngle({0, 60}, {0, 0}), 90);
    EXPECT_DOUBLE_EQ(CBuildingItem::FaceAngle({0, 0}, {200, 0}), 180);
    EXPECT_DOUBLE_EQ(CBuildingItem::FaceAngle({200, 0}, {200, 60}), -90);
}
