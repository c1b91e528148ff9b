// The wall tower item: its bounds, its placement on the nearest stretch of
// its wall (position, outline and turn), copies, moves that slide it along
// the wall, the records it takes and its record in the archive.
#include "items/walltower/WallTowerItem.h"
#include "items/walltower/WallTowerTestItems.h"
#include "records/ToolId.h"
#include "support/OlderChildren.h"
#include "support/RecordArchive.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

using Gdiplus::GraphicsPath;
using Gdiplus::PointF;
using Gdiplus::RectF;
using qlmtest::MakeCityWall;
using qlmtest::TowerSetup;
using qlmtest::TowerWall;

namespace {

// The reference leads to the tower's own record, not a copy. A setter called through it changes
// the tower directly, past the equality and lock checks of ApplyProperties.
CWallTowerProperties& Record(CWallTowerItem& tower)
{
    return *static_cast<CWallTowerProperties*>(tower.GetProperties());
}

void ExpectRect(const RectF& r, float x, float y, float w, float h)
{
    EXPECT_FLOAT_EQ(r.X, x);
    EXPECT_FLOAT_EQ(r.Y, y);
    EXPECT_FLOAT_EQ(r.Width, w);
    EXPECT_FLOAT_EQ(r.Height, h);
}

// With neither matrix nor pen given, GetBounds measures the bare outline, so the sizes compared
// below hold no stroke width.
RectF PathBounds(GraphicsPath* path)
{
    RectF r(0, 0, 0, 0);
    path->GetBounds(&r);
    return r;
}

// A tower of the given size and shape placed on the figures of host near
// target; its outline in out.
struct Placed {
    // The tower is built without a wall. PlaceOnHostPath gets out as its target, and the tests
    // measure that path rather than the tower's own.
    CWallTowerItem tower;
    GraphicsPath out{Gdiplus::FillModeAlternate};
};

// Shape, sides and size are set before the placement, because the outline written to out depends
// on all three. The default size of 50 equals a new record's, so ApplyProperties then has nothing
// to take, which does no harm.
void PlaceOn(Placed& placed, const GraphicsPath& host, const PointF& target, const TowerSetup& setup = {})
{
    CWallTowerToolSettings settings;
    settings.DrawShape = setup.shape;
    settings.PolygonSides = setup.sides;
    placed.tower.ApplyToolSettings(settings);
    CWallTowerProperties record = placed.tower.CopyProperties();
    record.SetSize(setup.size);
    placed.tower.ApplyProperties(&record);
    placed.tower.PlaceOnHostPath(&placed.out, &host, target);
}

// Joins n points by n - 1 segments. Closing the figure only marks its last point and adds none, so
// four points stay four and the closing side is implied.
std::unique_ptr<GraphicsPath> Polyline(std::initializer_list<PointF> points, bool closed = false)
{
    auto path = std::make_unique<GraphicsPath>(Gdiplus::FillModeAlternate);
    const std::vector<PointF> p(points);
    path->AddLines(p.data(), int(p.size()));
    if (closed)
        path->CloseFigure();
    return path;
}

// An unplaced tower reports (-1, -1). An empty outline has zero bounds, and the edge shown by
// default, 10 in size, widens them on both sides: 0 - 10 = -10 and 0 + 2 * 10 = 20.
TEST(WallTowerItem, ADefaultTowerIsUnplacedWithTheEdgeAroundNothing)
{
    CWallTowerItem tower;
    EXPECT_FALSE(tower.HasPosition());
    EXPECT_TRUE(tower.GetPosition().Equals(PointF(-1, -1)));
    EXPECT_EQ(tower.GetPath()->GetPointCount(), 0);
    EXPECT_FALSE(tower.HasStrokeStart());
    EXPECT_FALSE(tower.HasHost());
    EXPECT_EQ(tower.GetShape(), CWallTowerItem::kSquare);
    ASSERT_NE(tower.GetToolSettings(), nullptr);
    EXPECT_EQ(tower.GetToolSettings()->PolygonSides, 5);
    ExpectRect(tower.GetBounds(false), -10, -10, 20, 20);
}

// The left side and the width are brought to whole units separately. With an edge of 4, 10.6 - 4 =
// 6.6 is cut to 6. With the edge hidden, -3.7 becomes -3 and the width 9.7 becomes 10.
TEST(WallTowerItem, BoundsGrowByTheShownEdgeOnWholeUnits)
{
    struct Case {
        float left, right;
        bool edge;
        float x, width;
    };
    const Case cases[] = {
        {10.6f, 30.2f, true, 6, 28},   // 19.6 + 8 = 27.6 rounded up
        {-3.7f, 6.0f, false, -3, 10},  // truncated towards zero
        {10.6f, 30.2f, false, 10, 20},
    };
    for (const Case& c : cases) {
        CWallTowerItem tower;
        CWallTowerProperties record = tower.CopyProperties();
        // The edge is held by value here, so changing it does nothing to the record until
        // SetWallEdge puts it back.
        CWallEdgeProp edge = record.GetWallEdge();
        edge.SetShow(c.edge);
        edge.SetSize(4);
        record.SetWallEdge(edge);
        tower.ApplyProperties(&record);
        const auto path = Polyline({PointF(c.left, 0), PointF(c.right, 0), PointF(c.right, 5)}, true);
        const RectF r = tower.GetPathBounds(path.get());
        EXPECT_FLOAT_EQ(r.X, c.x) << c.left;
        EXPECT_FLOAT_EQ(r.Width, c.width) << c.left;
    }
}

// The turn follows the direction in which the segment was drawn: 180 for left to right, -90 for
// downward. A target past an open end is held at that end, so (130, 7) gives (100, 0). On the
// ring, (-5, 50) lies about 50.2 from both (0, 0) and (0, 100), the nearest points of the top and
// bottom sides.
TEST(WallTowerItem, ATowerSnapsToTheNearestSegmentAndTurnsWithIt)
{
    struct Case {
        const char* name;
        std::unique_ptr<GraphicsPath> host;
        PointF target;
        PointF position;
        double rotation;
    };
    auto twoFigures = Polyline({PointF(0, 0), PointF(100, 0)});
    // Without a new figure, AddLines would join (100, 0) to (0, 50), and that slanting segment
    // would be one more place to snap to.
    twoFigures->StartFigure();
    const PointF lower[] = {PointF(0, 50), PointF(100, 50)};
    twoFigures->AddLines(lower, 2);
    Case cases[] = {
        {"left to right", Polyline({PointF(0, 0), PointF(100, 0)}), PointF(50, 3), PointF(50, 0), 180},
        {"downward", Polyline({PointF(0, 0), PointF(0, 100)}), PointF(4, 40), PointF(0, 40), -90},
        {"beyond the open end", Polyline({PointF(0, 0), PointF(100, 0)}), PointF(130, 7), PointF(100, 0), 180},
        {"the nearer figure", std::move(twoFigures), PointF(40, 45), PointF(40, 50), 180},
        // The closing side of a ring is no segment to stand on: the tie of
        // the two sides meeting there goes to the earlier.
        {"a ring's closing side",
         Polyline({PointF(0, 0), PointF(100, 0), PointF(100, 100), PointF(0, 100)}, true), PointF(-5, 50),
         PointF(0, 0), 180},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        Placed placed;
        PlaceOn(placed, *c.host, c.target, {.size = 25});
        EXPECT_NEAR(placed.tower.GetPosition().X, c.position.X, 1e-4);
        EXPECT_NEAR(placed.tower.GetPosition().Y, c.position.Y, 1e-4);
        EXPECT_NEAR(placed.tower.GetRotation(), c.rotation, 1e-9);
        // Size 25 gives a square of side 24 about the position.
        const RectF r = PathBounds(&placed.out);
        // The turns in these cases are quarter or half turns, so the upright bounds have the same
        // sides as the square. At a slant they would be wider.
        EXPECT_NEAR(r.Width, 24, 1e-3);
        EXPECT_NEAR(r.Height, 24, 1e-3);
        // The middle of the bounds must match the position, which shows that the tower is centred
        // on the wall's line and not set beside it.
        EXPECT_NEAR(r.X + r.Width / 2, c.position.X, 1e-3);
        EXPECT_NEAR(r.Y + r.Height / 2, c.position.Y, 1e-3);
    }
}

// Both points are equal, so the path has no stretch with a length or a direction. The tower must
// then leave both the outline and its position unset, although the target is close by.
TEST(WallTowerItem, AHostWithoutASegmentPlacesNothing)
{
    const auto point = Polyline({PointF(10, 10), PointF(10, 10)});
    Placed placed;
    PlaceOn(placed, *point, PointF(12, 12));
    EXPECT_EQ(placed.out.GetPointCount(), 0);
    EXPECT_FALSE(placed.tower.HasPosition());
}

// The size is the full width across the corners: a triangle of size 40 at (100, 100) has its first
// corner at y = 100 - 40 / 2 = 80, with y growing downwards.
TEST(WallTowerItem, ShapesAreSquaresCirclesAndPolygonsWithTheFirstCornerUp)
{
    // A wall drawn right to left does not turn the tower.
    const auto line = Polyline({PointF(200, 100), PointF(0, 100)});
    const GraphicsPath& host = *line;
    {
        Placed triangle;
        PlaceOn(triangle, host, PointF(100, 100), {.shape = CWallTowerItem::kPolygon, .sides = 3, .size = 40});
        EXPECT_NEAR(triangle.tower.GetRotation(), 0, 1e-9);
        const std::vector<PointF> p = triangle.out.GetPoints();
        // Three corners give four points, as the first is repeated at the end. The check is fatal
        // because p[0] is read next.
        ASSERT_EQ(p.size(), 4u);
        EXPECT_NEAR(p[0].X, 100, 1e-3);
        EXPECT_NEAR(p[0].Y, 80, 1e-3);
    }
    {
        Placed hexagon;
        PlaceOn(hexagon, host, PointF(100, 100), {.shape = CWallTowerItem::kPolygon, .sides = 6});
        EXPECT_EQ(hexagon.out.GetPointCount(), 7);
    }
    {
        Placed round;
        PlaceOn(round, host, PointF(100, 100), {.shape = CWallTowerItem::kRound, .size = 30});
        // A circle is four Bezier curves: one start point and three more for each curve, 1 + 4 * 3
        // = 13.
        EXPECT_EQ(round.out.GetPointCount(), 13);
        const RectF r = PathBounds(&round.out);
        EXPECT_NEAR(r.Width, 30, 0.01);
    }
}

// A clone keeps the selection, the outline and the turn but not the wall. Its path must be equal
// in points yet another object, so that a change to one tower's outline cannot show in the other.
TEST(WallTowerItem, ACopyIsUnattachedWithTheOutlineAndTurnOfItsSource)
{
    TowerWall map(MakeCityWall({{{PointF(0, 100), PointF(0, 300)}, 50}}));
    CWallTowerItem* tower = map.Place(PointF(5, 200));
    ASSERT_NE(tower, nullptr);
    // Confirms that the source is attached to its wall, without which the clone's missing host
    // would prove nothing.
    EXPECT_TRUE(tower->IsFittedOn(map.Wall()));
    tower->SetSelected(true, PointF(0, 0), CViewContext());
    std::unique_ptr<CItem> copy(tower->Clone());
    auto* pasted = static_cast<CWallTowerItem*>(copy.get());
    EXPECT_FALSE(pasted->HasHost());
    EXPECT_TRUE(pasted->IsSelected());
    EXPECT_EQ(pasted->GetPath()->GetPoints(), tower->GetPath()->GetPoints());
    EXPECT_NE(pasted->GetPath(), tower->GetPath());
    EXPECT_DOUBLE_EQ(pasted->GetRotation(), -90);
}

TEST(WallTowerItem, MovesSlideTheTowerAlongItsWallAtItsOwnSize)
{
    TowerWall map(MakeCityWall({{{PointF(0, 100), PointF(300, 100)}, 50}}));
    CWallTowerItem* tower = map.Place(PointF(100, 110));
    ASSERT_NE(tower, nullptr);
    EXPECT_TRUE(tower->GetPosition().Equals(PointF(100, 100)));
    // Taken before the moves, as the tower's outline is made again while it slides.
    const RectF before = PathBounds(tower->GetPath());

    // The drag moves the centre by (60, 40) to (160, 140), and the snap then brings it back to the
    // wall at y = 100.
    tower->Drag(PointF(100, 100), PointF(160, 140), false, true);
    EXPECT_TRUE(tower->GetPosition().Equals(PointF(160, 100)));
    // A scale moves the centre only.
    Gdiplus::Matrix scale;
    scale.Scale(1.5f, 3.0f);
    // The centre (160, 100) is scaled to (240, 300) and snaps to (240, 100). Scaling the outline
    // as well would make it one and a half times as wide.
    tower->Transform(scale, true);
    EXPECT_TRUE(tower->GetPosition().Equals(PointF(240, 100)));
    const RectF after = PathBounds(tower->GetPath());
    EXPECT_NEAR(after.Width, before.Width, 1e-3);
    EXPECT_NEAR(after.X + after.Width / 2, 240, 1e-3);
}

// A tower handed to another wall (its parent changed, its held host not)
// snaps onto the wall that is its parent now, never the one it held.
TEST(WallTowerItem, ATowerHandedToAnotherWallSnapsOntoItsNewParent)
{
    TowerWall first(MakeCityWall({{{PointF(0, 100), PointF(300, 100)}, 50}}));
    TowerWall second(MakeCityWall({{{PointF(0, 130), PointF(300, 130)}, 50}}));
    CWallTowerItem* tower = first.Place(PointF(100, 100));
    ASSERT_NE(tower, nullptr);
    std::vector<CItem*>& from = *first.Wall().GetChildrenOfType(int(ItemType::WallTower));
    // Both lists hold plain pointers, so the tower leaves the first before it enters the second,
    // or two walls would count it as their child. The erase needs an element that is found, which
    // Place has seen to.
    from.erase(std::find(from.begin(), from.end(), tower));
    second.Wall().GetChildrenOfType(int(ItemType::WallTower))->push_back(tower);
    tower->SetParent(&second.Wall());
    Gdiplus::Matrix m;
    m.Translate(20, 0);
    tower->Transform(m, true);
    // The move gives x = 100 + 20 = 120, and y = 130 can only come from the second wall. The first
    // one would give (120, 100).
    EXPECT_TRUE(tower->GetPosition().Equals(PointF(120, 130)))
        << tower->GetPosition().X << ", " << tower->GetPosition().Y;
}

TEST(WallTowerItem, APlacementThatFindsNoWallKeepsTheOutline)
{
    TowerWall map(MakeCityWall({{{PointF(0, 100), PointF(300, 100)}, 50}}));
    CWallTowerItem* tower = map.Place(PointF(100, 100));
    ASSERT_NE(tower, nullptr);
    // A copy with a cache cell but no wall, as a tower read alone.
    CWallTowerItem alone(*tower);
    Gdiplus::Bitmap* cell = nullptr;
    // The cell removes one possible reason for not drawing, so the lack of a wall is what stops
    // both placements below.
    alone.AttachRenderCache(&cell);
    // The points are copied, not the pointer, so the comparison still holds the old outline
    // whatever happens to the path.
    const std::vector<PointF> outline = alone.GetPath()->GetPoints();
    Gdiplus::Matrix move;
    move.Translate(30, 0);
    alone.Transform(move, true);
    EXPECT_EQ(alone.GetPath()->GetPoints(), outline);
    alone.ApplyHostProperties(CCityWallProperties());
    EXPECT_EQ(alone.GetPath()->GetPoints(), outline);
    // Deleting a null pointer does nothing, so this holds whether or not a picture was made in the
    // cell.
    delete cell;
}

TEST(WallTowerItem, APointDraggedOnTheWallTakesItsTowersAlong)
{
    TowerWall map(MakeCityWall({{{PointF(0, 100), PointF(300, 100)}, 50}}));
    CWallTowerItem* tower = map.Place(PointF(150, 100));
    ASSERT_NE(tower, nullptr);
    CViewContext context;
    // The wall gets the tool and the move mode through its view state, so this is set before the
    // point is grabbed. The grab itself is at (300, 100), exactly on the wall's end point.
    context.ToolId = TOOL_EDIT_SHAPE;
    context.PointsEditSettings.EditMode = POINT_EDIT_MOVE;
    map.Wall().SetViewState(context);
    ASSERT_TRUE(map.Wall().BeginPointDrag(PointF(300, 100)));
    map.Wall().DragGrabbedPoint(PointF(300, 100), PointF(300, 200), false);
    // The tower stands on the wall's new line, turned with it.
    const PointF p = tower->GetPosition();
    // The wall now runs from (0, 100) to (300, 200), rising one unit in three. The check ties y to
    // x and leaves open where along the wall the tower ends up.
    EXPECT_NEAR(p.Y - 100, p.X / 3, 0.01);
    // The slope adds atan2(1, 3), about 18.43 degrees, to the 180 of a level wall. The result is
    // about 198.43 and is not wrapped to a negative angle.
    EXPECT_NEAR(tower->GetRotation(), 180 + std::atan2(1.0, 3.0) * 180 / 3.14159265358979, 1e-3);
}

// The Select tool's click: on a tower it selects the tower, on the wall
// beside it the wall; deselecting the wall lets its tower go too.
TEST(WallTowerItem, AClickOnATowerSelectsItAndAClickBesideItTheWall)
{
    TowerWall map(MakeCityWall({{{PointF(0, 100), PointF(300, 100)}, 50}}));
    CWallTowerItem* tower = map.Place(PointF(150, 100));
    ASSERT_NE(tower, nullptr);
    CCityWallItem& wall = map.Wall();
    // The point goes in twice, as the argument and as the context's cursor, so both agree as they
    // would for a real click.
    auto click = [&](const PointF& p) {
        CViewContext context;
        context.ToolId = TOOL_SELECT;
        context.CursorPoint = p;
        wall.SetSelected(true, p, context);
    };
    click(PointF(150, 100));
    EXPECT_TRUE(tower->IsSelected());
    // The qualified call asks the base class directly and bypasses any override in the wall, so it
    // reports on the wall itself, apart from its selected tower.
    EXPECT_FALSE(wall.CItem::IsSelected());
    EXPECT_EQ(wall.GetFirstSelectedChild(), tower);

    wall.SetSelected(false, PointF(0, 0), CViewContext());
    EXPECT_FALSE(tower->IsSelected());
    EXPECT_FALSE(wall.HasSelectedChildren());
    // The tower is 50 wide about x = 150, so it covers 125 to 175 and x = 40 lies well clear of
    // it. Nothing is selected before this click.
    click(PointF(40, 100));
    EXPECT_TRUE(wall.CItem::IsSelected());
    EXPECT_FALSE(tower->IsSelected());
}

// The wall is declared before the working tower and so outlives it, as SetHost is given a plain
// pointer to it. The stroke start is checked before the reset, so that there is something to
// clear.
TEST(WallTowerItem, ResetLeavesNoHostPositionOrOutline)
{
    TowerWall map(MakeCityWall({{{PointF(0, 100), PointF(300, 100)}, 50}}));
    CWallTowerItem working;
    working.SetHost(&map.Wall());
    working.BeginStroke(PointF(50, 100));
    EXPECT_TRUE(working.HasStrokeStart());
    working.ResetDrawing();
    EXPECT_FALSE(working.HasHost());
    EXPECT_FALSE(working.HasStrokeStart());
    EXPECT_EQ(working.GetPath()->GetPointCount(), 0);
}

// --- Records --------------------------------------------------------------------------------

TEST(WallTowerItem, TowerRecordsAreTakenUnlessEqualOrLocked)
{
    TowerWall map(MakeCityWall({{{PointF(0, 100), PointF(300, 100)}, 50}}));
    CWallTowerItem* tower = map.Place(PointF(100, 100));
    ASSERT_NE(tower, nullptr);
    // An unchanged copy is refused, so a false result also means that there was nothing to do.
    CWallTowerProperties same = tower->CopyProperties();
    EXPECT_FALSE(tower->ApplyProperties(&same));

    // A new name alone: taken without a new outline.
    CWallTowerProperties renamed = same;
    CNameProp name = renamed.GetName();
    name.SetName(wxS("Keep"));
    renamed.SetName(name);
    const GraphicsPath* outline = tower->GetPath();
    EXPECT_TRUE(tower->ApplyProperties(&renamed));
    EXPECT_EQ(Record(*tower).GetName().GetName(), wxS("Keep"));
    // Comparing the pointers shows that the path object was kept and not replaced by an equal one.
    EXPECT_EQ(tower->GetPath(), outline);

    // Copied after the rename, so it differs from the tower in size alone and a refusal can only
    // come from the lock.
    CWallTowerProperties bigger = tower->CopyProperties();
    bigger.SetSize(80);
    // Properties lock while the tower is selected.
    tower->SetSelected(true, PointF(0, 0), CViewContext());
    tower->SetLockedProperties(true);
    EXPECT_FALSE(tower->ApplyProperties(&bigger));
    EXPECT_EQ(Record(*tower).GetSize(), 50);
    tower->SetLockedProperties(false);
    EXPECT_TRUE(tower->ApplyProperties(&bigger));
    EXPECT_NEAR(PathBounds(tower->GetPath()).Width, 80, 1e-3);
    // After a record is taken the tower's own record still has all its values marked valid.
    EXPECT_EQ(Record(*tower).GetValidMask(), CItemProperties::kAllValid);
}

TEST(WallTowerItem, ASizeChangeRedrawsTheWallAroundItAndAColourDoesNot)
{
    TowerWall map(MakeCityWall({{{PointF(0, 100), PointF(300, 100)}, 50}}));
    CWallTowerItem* tower = map.Place(PointF(150, 100));
    ASSERT_NE(tower, nullptr);
    // Draws the wall's picture first, since the checks below need one to compare with.
    map.Wall().UpdateRenderCache(false, RectF(0, 0, 0, 0));
    ASSERT_NE(map.map.own, nullptr);
    const Gdiplus::Bitmap* own = map.map.own;
    // The height is read now because the bitmap may be replaced later. After that the old pointer
    // is good only for comparing addresses.
    const auto height = own->GetHeight();

    CWallTowerProperties coloured = tower->CopyProperties();
    coloured.SetColor(0xFF336699);
    ASSERT_TRUE(tower->ApplyProperties(&coloured));
    EXPECT_EQ(map.map.own, own) << "the wall's own picture stays";

    CWallTowerProperties bigger = tower->CopyProperties();
    // At 120 the tower reaches far beyond a wall of size 50, so a new picture has to be taller.
    // The height is compared because a new bitmap could land at the old address.
    bigger.SetSize(120);
    ASSERT_TRUE(tower->ApplyProperties(&bigger));
    ASSERT_NE(map.map.own, nullptr);
    EXPECT_GT(map.map.own->GetHeight(), height) << "the wall is drawn again about the larger tower";
}

TEST(WallTowerItem, ACityWallRecordGivesItsLooksButNeverSizeOrName)
{
    TowerWall map(MakeCityWall({{{PointF(0, 100), PointF(300, 100)}, 50}}));
    CWallTowerItem* tower = map.Place(PointF(150, 100), {.size = 40});
    ASSERT_NE(tower, nullptr);
    CNameProp name = Record(*tower).GetName();
    name.SetName(wxS("North"));
    Record(*tower).SetName(name);
    // Selecting and locking would stop a tower record, as the test of locked records shows. A city
    // wall record must still be taken in this state.
    tower->SetSelected(true, PointF(0, 0), CViewContext());
    tower->SetLockedProperties(true);
    ASSERT_TRUE(tower->IsLockedProperties());
    CCityWallProperties wall;
    wall.SetColor(0xFF112233);
    wall.SetSize(90);
    CRoofProp roof = wall.GetRoof();
    roof.SetShow(true);
    wall.SetRoof(roof);
    // A tower has a single edge, and the wall's outer edge is the one that supplies it.
    CWallEdgeProp outer = wall.GetOuterEdge();
    outer.SetStyle(CCityWallProperties::kEdgeWide);
    wall.SetOuterEdge(outer);
    EXPECT_TRUE(tower->ApplyProperties(&wall));
    EXPECT_EQ(Record(*tower).GetColor(), 0xFF112233u);
    EXPECT_TRUE(Record(*tower).GetRoof().GetShow());
    EXPECT_EQ(Record(*tower).GetWallEdge().GetStyle(), int(CCityWallProperties::kEdgeWide));
    // The wall's 90 must not come through. The tower was placed with 40 so that neither the wall's
    // size nor the default of 50 could pass for it.
    EXPECT_EQ(Record(*tower).GetSize(), 40);
    EXPECT_EQ(Record(*tower).GetName().GetName(), wxS("North"));
}

// --- The archive -------------------------------------------------------------------------------

TEST(WallTowerItem, TheArchiveGivesOutlineShapePositionTurnAndRecordBack)
{
    TowerWall map(MakeCityWall({{{PointF(0, 100), PointF(0, 300)}, 50}}));
    CWallTowerItem* tower = map.Place(PointF(5, 200), {.shape = CWallTowerItem::kRound, .size = 36});
    ASSERT_NE(tower, nullptr);
    // A colour other than the default makes the comparison of records fail if the record is not
    // read back.
    Record(*tower).SetColor(0xFF445566);
    // Serialize serves both directions: the same call writes here and reads below, depending on
    // the archive it is given.
    const auto write = [&](CMapArchive& ar) { tower->Serialize(ar, 0, CMapArchive::kFormatMinor, false); };
    for (const bool xml : {false, true}) {
        SCOPED_TRACE(xml ? "XML" : "binary");
        CWallTowerItem read;
        const auto serialize = [&](CMapArchive& ar) { read.Serialize(ar, 0, CMapArchive::kFormatMinor, false); };
        ASSERT_TRUE(xml ? qlmtest::ReadXml(qlmtest::WriteXml(write), serialize)
                        : qlmtest::ReadBinary(qlmtest::WriteBinary(write), 0, CMapArchive::kFormatMinor, serialize));
        EXPECT_EQ(read.GetPath()->GetPoints(), tower->GetPath()->GetPoints());
        EXPECT_EQ(read.GetShape(), CWallTowerItem::kRound);
        EXPECT_TRUE(read.GetPosition().Equals(tower->GetPosition()));
        EXPECT_DOUBLE_EQ(read.GetRotation(), -90);
        EXPECT_EQ(Record(read), Record(*tower));
        // The link to the wall is not restored by the tower's own record, so a tower read alone
        // has no host.
        EXPECT_FALSE(read.HasHost());
    }
}

TEST(WallTowerItem, AFileBefore027HoldsTheChildLayoutAndOpensWithIt)
{
    constexpr int kOlder = 26;
    // A marker written straight after the tower. Reading it back intact shows that the older
    // layout was consumed to its exact end, neither short nor over.
    constexpr int32_t kAfterwards = 4242;
    const auto write = [](CMapArchive& ar) {
        qlmtest::CPlainWallTowerItem older;
        CNameProp name;
        name.SetName(wxS("Old Tower"));
        older.GetProperties()->SetName(name);
        older.SetPosition(PointF(40, 50));
        older.Serialize(ar, 0, CMapArchive::kFormatMinor, false);
        ar.WriteInt(PropertyKey::Size, kAfterwards);
    };
    for (const bool xml : {false, true}) {
        SCOPED_TRACE(xml ? "XML" : "binary");
        CWallTowerItem read;
        int32_t afterwards = 0;
        const auto serialize = [&](CMapArchive& ar) {
            read.Serialize(ar, 0, kOlder, false);
            EXPECT_TRUE(ar.ReadInt(PropertyKey::Size, afterwards));
        };
        // The data is written in one way and only presented as format 26: the XML is relabelled,
        // while the binary reader is told the number.
        ASSERT_TRUE(xml ? qlmtest::ReadXml(qlmtest::AsFormat(qlmtest::WriteXml(write), kOlder), serialize)
                        : qlmtest::ReadBinary(qlmtest::WriteBinary(write), 0, kOlder, serialize));
        EXPECT_EQ(afterwards, kAfterwards);
        EXPECT_TRUE(read.GetPosition().Equals(PointF(40, 50)));
        EXPECT_EQ(Record(read).GetName().GetName(), wxS("Old Tower"));
        // The size stays at the default of 50, as these files hold no tower size to read.
        EXPECT_EQ(Record(read).GetSize(), 50);
    }
}

TEST(WallTowerItem, AHexagonReopenedAndMovedStaysAHexagon)
{
    TowerWall map(MakeCityWall({{{PointF(0, 100), PointF(300, 100)}, 50}}));
    CWallTowerItem* tower = map.Place(PointF(100, 100), {.shape = CWallTowerItem::kPolygon, .sides = 6});
    ASSERT_NE(tower, nullptr);
    // Six corners and the repeated first one.
    ASSERT_EQ(tower->GetPath()->GetPointCount(), 7);
    const auto write = [&](CMapArchive& ar) { map.Wall().Serialize(ar, 0, CMapArchive::kFormatMinor, false); };
    TowerWall reopened(std::make_unique<CCityWallItem>());
    ASSERT_TRUE(qlmtest::ReadBinary(qlmtest::WriteBinary(write), 0, CMapArchive::kFormatMinor, [&](CMapArchive& ar) {
        reopened.Wall().Serialize(ar, 0, CMapArchive::kFormatMinor, false);
    }));
    ASSERT_EQ(reopened.Wall().Towers().size(), 1u);
    auto* read = static_cast<CWallTowerItem*>(reopened.Wall().Towers()[0]);
    // Reading through the wall attaches the tower again, unlike a tower read alone, and the drag
    // below needs that wall to snap to.
    EXPECT_TRUE(read->IsFittedOn(reopened.Wall())) << "the wall that holds it";
    Gdiplus::Bitmap* cell = nullptr;
    read->AttachRenderCache(&cell);
    read->Drag(PointF(100, 100), PointF(180, 100), false, true);
    EXPECT_TRUE(read->GetPosition().Equals(PointF(180, 100)));
    // The move makes the outline again from the stored number of sides. Falling back to the
    // default of five would give 6 points.
    EXPECT_EQ(read->GetPath()->GetPointCount(), 7);
    // The tower leaves the wall's list before it is deleted, so the wall is not left with a
    // dangling pointer when it is destroyed. The cell goes after the tower that draws into it.
    reopened.Wall().Towers().clear();
    delete read;
    delete cell;
}

}  // namespace
