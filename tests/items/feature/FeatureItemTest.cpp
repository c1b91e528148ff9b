/*
 * Checks the geometry and editing of features: bounds, path anchors, the placement of pictures in
 * a fill, applying records, drawing by clicks, resizing, turning and reprojection. MakeFill sets
 * up a square fill and PlacedCentres turns its stored positions into map coordinates, so the fill
 * tests can compare against grids worked out by hand. A placement depends on the library, the
 * outline, the record and, for scattered pictures, the random engine of the view state, so these
 * are set before the record is applied. Red20.png, 20 pixels square, gives most of the grids their
 * step.
 */
#include "items/feature/FeatureItem.h"

#include "items/feature/FeatureTestLibrary.h"
#include "items/base/ViewContext.h"
#include "map/EquirectangularProjection.h"
#include "records/ToolId.h"
#include "support/RecordArchive.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <random>

using namespace qlmtest;
using Gdiplus::PointF;
using Gdiplus::RectF;
using Gdiplus::SizeF;

namespace {

// Compares side by side within gtest's float tolerance of four units in the last place. A failure
// is reported at these lines, so the caller has to be found from the test name and the values.
void ExpectRect(const RectF& r, float x, float y, float w, float h)
{
    EXPECT_FLOAT_EQ(r.X, x);
    EXPECT_FLOAT_EQ(r.Y, y);
    EXPECT_FLOAT_EQ(r.Width, w);
    EXPECT_FLOAT_EQ(r.Height, h);
}

// A filled-path feature over the square (0, 0, side, side) showing picture.
void MakeFill(CFeatureItem& item, CPictureLibrary* library, const CFeatureImageRef& picture, int pattern,
              float side = 100)
{
    // Library, type and outline come before ApplyProperties, since the placement is worked out
    // from them. A spacing of 100 sets the pictures edge to edge: a 20 pixel picture gives a step
    // of 20. A test that needs a random engine sets the view state before calling this.
    item.SetPictureLibrary(library);
    item.SetType(CFeatureItem::FEATURE_FILL_PATH);
    item.GetPath()->AddRectangle(RectF(0, 0, side, side));
    CFeatureProperties p = item.CopyProperties();
    p.SetPicture(picture);
    p.SetFillPattern(pattern);
    p.SetFillSpacing(100);
    item.ApplyProperties(&p);
}

// The placed centres in map coordinates.
std::vector<PointF> PlacedCentres(CFeatureItem& item)
{
    // A fill stores its positions relative to the corner of its bounds: with bounds at (-10, -10),
    // a stored (20, 20) is (10, 10) on the map. Instance sets hold map coordinates already, so
    // this helper is for fills only.
    const RectF b = item.GetBounds(false);
    std::vector<PointF> out;
    for (const PointF& p : item.GetInstancePositions())
        out.emplace_back(p.X + b.X, p.Y + b.Y);
    return out;
}

}  // namespace

TEST(FeatureItem, BoundsOfASingleFollowScaleAndTheStrokeAndItsBoxTurns)
{
    CFeatureItem item;
    EXPECT_EQ(item.GetGeometryKind(), GEOMETRY_POINT);
    // A position of -1 marks an item that has not been placed yet; its bounds are empty.
    EXPECT_EQ(item.GetPosition().X, -1);
    ExpectRect(item.GetBounds(false), 0, 0, 0, 0);

    item.SetImageSize(SizeF(10.2f, 20.1f));
    CFeatureProperties p = item.CopyProperties();
    p.SetScale(1.5);
    item.ApplyProperties(&p);
    item.MoveCenterTo(PointF(3.7f, -2.5f), false);
    // Scaled by 1.5 the picture is 15.3 by 30.15. The bounds are whole pixels around it: they
    // start at (3, -3) and end at (19, 28).
    ExpectRect(item.GetBounds(false), 3, -3, 16, 31);
    EXPECT_EQ(item.GetStrokeWidth(), 0);

    CShadowProp stroke;
    stroke.Set(true, 5, 100, 0xFFFFFFFF);
    p.SetStroke(stroke);
    item.ApplyProperties(&p);
    // The stroke adds its 5 pixels on every side: 3 - 5 = -2, -3 - 5 = -8, 16 + 10 = 26 and 31 +
    // 10 = 41.
    ExpectRect(item.GetBounds(false), -2, -8, 26, 41);

    // Turned a quarter: the box swaps its sides; the bounds do not turn.
    CFeatureItem turned;
    turned.SetImageSize(SizeF(20, 10));
    turned.MoveCenterTo(PointF(0, 0), false);
    turned.SetAngle(90);
    ExpectRect(turned.GetBounds(false), 0, 0, 20, 10);
    const RectF box = turned.GetSelectionBoxRect();
    EXPECT_FLOAT_EQ(box.Width, 10);
    EXPECT_FLOAT_EQ(box.Height, 20);
}

TEST(FeatureItem, BoundsOverlapOnlyWhenTheyShareArea)
{
    CFeatureItem item;
    item.SetImageSize(SizeF(10, 10));
    item.MoveCenterTo(PointF(0, 0), false);
    EXPECT_TRUE(item.BoundsOverlap(RectF(9, 9, 5, 5)));
    // Touching is not overlapping: this rectangle starts at x 10, where the item ends, and the
    // next one ends at y 0, where the item starts.
    EXPECT_FALSE(item.BoundsOverlap(RectF(10, 0, 5, 5)));
    EXPECT_FALSE(item.BoundsOverlap(RectF(0, -5, 5, 5)));
}

TEST(FeatureItem, PathsGiveTheirVerticesAndTwoPointsOfEveryCurveAsAnchors)
{
    struct Case {
        const char* what;
        std::function<void(Gdiplus::GraphicsPath&)> build;
        std::vector<PointF> anchors;
    };
    // The anchors of a curve are its ends and the points at a quarter and three quarters of its
    // parameter, not its control points. At a quarter, x is 100 * (3 * 0.0625 * 0.75 + 0.015625) =
    // 15.625. A vertex that repeats the one before it gives no second anchor.
    const Case cases[] = {
        {"one cubic",
         [](Gdiplus::GraphicsPath& p) { p.AddBezier(PointF(0, 0), PointF(0, 100), PointF(100, 100), PointF(100, 0)); },
         {PointF(0, 0), PointF(15.625f, 56.25f), PointF(84.375f, 56.25f), PointF(100, 0)}},
        {"four vertices",
         [](Gdiplus::GraphicsPath& p) {
             const PointF v[] = {PointF(0, 0), PointF(10, 0), PointF(10, 10), PointF(0, 10)};
             p.AddLines(v, 4);
         },
         {PointF(0, 0), PointF(10, 0), PointF(10, 10), PointF(0, 10)}},
        {"a repeated vertex",
         [](Gdiplus::GraphicsPath& p) {
             const PointF v[] = {PointF(0, 0), PointF(10, 0), PointF(10, 0), PointF(20, 5)};
             p.AddLines(v, 4);
         },
         {PointF(0, 0), PointF(10, 0), PointF(20, 5)}},
    };
    for (const Case& c : cases) {
        Gdiplus::GraphicsPath path;
        c.build(path);
        std::vector<PointF> anchors;
        CFeatureItem::SamplePathPoints(&path, anchors);
        ASSERT_EQ(anchors.size(), c.anchors.size()) << c.what;
        for (size_t i = 0; i < anchors.size(); ++i) {
            EXPECT_FLOAT_EQ(anchors[i].X, c.anchors[i].X) << c.what << " " << i;
            EXPECT_FLOAT_EQ(anchors[i].Y, c.anchors[i].Y) << c.what << " " << i;
        }
    }
}

TEST(FeatureItem, TileAndBrickPlaceTheirGridInsideTheOutline)
{
    FeatureTestLibrary art;
    CFeatureItem tile;
    MakeFill(tile, art.Library(), FeatureTestLibrary::Ref("Red20.png"), CFeatureProperties::FILL_TILE);
    const std::vector<PointF> centres = PlacedCentres(tile);
    // A side of 100 with a step of 20 gives five centres, from 10 to 90, in each of five rows.
    // They are listed row by row, so i % 5 is the column and i / 5 the row.
    ASSERT_EQ(centres.size(), 25u);
    for (size_t i = 0; i < centres.size(); ++i) {
        EXPECT_FLOAT_EQ(centres[i].X, 10 + 20 * float(i % 5)) << i;
        EXPECT_FLOAT_EQ(centres[i].Y, 10 + 20 * float(i / 5)) << i;
    }
    // The pictures reach half their size beyond the outline.
    ExpectRect(tile.GetBounds(false), -10, -10, 120, 120);

    CFeatureItem brick;
    MakeFill(brick, art.Library(), FeatureTestLibrary::Ref("Red20.png"), CFeatureProperties::FILL_BRICK);
    const std::vector<PointF> bricks = PlacedCentres(brick);
    // Three plain rows hold five pictures each. The two shifted rows hold four, at 20, 40, 60 and
    // 80, because centres on the outline itself do not count: 15 + 8 = 23.
    ASSERT_EQ(bricks.size(), 23u);
    for (const PointF& p : bricks) {
        const bool shiftedRow = p.Y == 30 || p.Y == 70;
        // The remainder tells the rows apart: 40 in a shifted row leaves 0, and 30 in a plain row
        // leaves 10.
        EXPECT_EQ(std::fmod(p.X, 20.0f), shiftedRow ? 0.0f : 10.0f) << p.X << "," << p.Y;
    }
}

TEST(FeatureItem, ScatteredPicturesNeverOverlap)
{
    FeatureTestLibrary art;
    std::mt19937 engine(7);
    CViewContext context;
    context.Random = &engine;
    CFeatureItem scatter;
    // The engine has to be in the view state before MakeFill applies the record, as the placement
    // draws from it. It is declared ahead of the item, so it also outlives it.
    scatter.SetViewState(context);
    MakeFill(scatter, art.Library(), FeatureTestLibrary::Ref("Red20.png"), CFeatureProperties::FILL_SCATTER, 200);
    const std::vector<PointF> points = scatter.GetInstancePositions();
    // Guards the pair loop, which would pass without checking anything if few or no pictures were
    // placed.
    ASSERT_GT(points.size(), 10u);
    // Two squares of 20 stay apart when their centres differ by at least 20 along one axis;
    // touching is allowed. Only differences count, so the stored positions need no shift to the
    // map.
    for (size_t i = 0; i < points.size(); ++i)
        for (size_t j = i + 1; j < points.size(); ++j)
            EXPECT_TRUE(std::fabs(points[i].X - points[j].X) >= 20 || std::fabs(points[i].Y - points[j].Y) >= 20)
                << i << " " << j;
}

TEST(FeatureItem, AScatteredFillDrawsFromItsViewContextsEngineSoASeedRepeatsIt)
{
    FeatureTestLibrary art;
    // The placement of a scattered fill over 200 x 200 from an engine of a
    // seed (none: no engine).
    auto place = [&](const unsigned* seed) {
        // Each call starts a new engine, so the same seed gives the same sequence from its
        // beginning. The centres are returned by value and do not depend on the engine or the
        // item, which end with the call.
        std::mt19937 engine(seed ? *seed : 0);
        CViewContext context;
        context.Random = seed ? &engine : nullptr;
        CFeatureItem fill;
        fill.SetViewState(context);
        MakeFill(fill, art.Library(), FeatureTestLibrary::Ref("Red20.png"), CFeatureProperties::FILL_SCATTER, 200);
        return PlacedCentres(fill);
    };
    auto same = [](const std::vector<PointF>& a, const std::vector<PointF>& b) {
        // The sizes are compared first because this form of std::equal reads as many elements of b
        // as a has. The coordinates must match exactly, as a repeated placement goes through the
        // same arithmetic.
        return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](const PointF& p, const PointF& q) {
                   return p.X == q.X && p.Y == q.Y;
               });
    };
    const unsigned seed = 42, other = 43;
    // Seeding rand differently before each of the two runs makes any use of it show up as a
    // different placement.
    std::srand(1);
    const std::vector<PointF> first = place(&seed);
    ASSERT_GT(first.size(), 10u);
    // The process-wide generator plays no part.
    std::srand(99);
    EXPECT_TRUE(same(place(&seed), first));
    EXPECT_FALSE(same(place(&other), first));
    // Without an engine the pictures keep to the grid points, as Tile puts
    // them.
    const std::vector<PointF> plain = place(nullptr);
    ASSERT_FALSE(plain.empty());
    for (const PointF& p : plain) {
        EXPECT_FLOAT_EQ(std::fmod(p.X, 20.0f), 0) << p.X;
        EXPECT_FLOAT_EQ(std::fmod(p.Y, 20.0f), 0) << p.Y;
    }
}

TEST(FeatureItem, AStepUnderOnePixelPlacesOnePictureAtTheCentre)
{
    // A missing picture of unknown size, and a spacing of 0 from a file: no
    // grid to walk.
    struct Case {
        const char* what;
        int spacing;
    };
    for (const Case& c : {Case{"unknown size", 100}, Case{"zero spacing", 0}, Case{"negative spacing", -50}}) {
        FeatureTestLibrary art;
        CFeatureItem fill;
        fill.SetPictureLibrary(art.Library());
        fill.SetType(CFeatureItem::FEATURE_FILL_PATH);
        fill.GetPath()->AddRectangle(RectF(0, 0, 100, 60));
        CFeatureProperties p;
        p.SetFillPattern(CFeatureProperties::FILL_TILE);
        p.SetFillSpacing(c.spacing);
        // A spacing of 100 doubles as the mark of the unknown size case, so a further case with
        // that spacing would get the missing picture too. The other two have a picture of known
        // size and fail only by their spacing.
        if (c.spacing != 100)
            p.SetPicture(FeatureTestLibrary::Ref("Red20.png"));
        else
            p.SetPicture(FeatureTestLibrary::Ref("Missing.png"));
        fill.ApplyProperties(&p);
        const std::vector<PointF> centres = PlacedCentres(fill);
        // A step of zero or less would never carry a walk across the area. Instead one picture
        // goes to the centre of the 100 by 60 rectangle, (50, 30).
        ASSERT_EQ(centres.size(), 1u) << c.what;
        EXPECT_FLOAT_EQ(centres[0].X, 50) << c.what;
        EXPECT_FLOAT_EQ(centres[0].Y, 30) << c.what;
    }
}

TEST(FeatureItem, ACycleListHandsItsPicturesOutInOrderOrNeverTwiceInARow)
{
    FeatureTestLibrary art;
    const std::vector<CFeatureImageRef> list = {FeatureTestLibrary::Ref("Red20.png"),
                                                FeatureTestLibrary::Ref("Halves.png"),
                                                FeatureTestLibrary::Ref("Dot.svg")};
    for (int mode : {CFeatureProperties::kCycleInOrder, CFeatureProperties::kCycleRandom}) {
        CFeatureItem fill;
        MakeFill(fill, art.Library(), FeatureTestLibrary::Ref("Red20.png"), CFeatureProperties::FILL_TILE, 200);
        CFeatureProperties p = fill.CopyProperties();
        p.SetMultiImage(true);
        p.SetMultiImageMode(mode);
        p.SetCycleList(list);
        fill.ApplyProperties(&p);
        const auto& records = fill.GetInstanceProperties();
        // With more than six places for three pictures, every picture has room to come up in
        // either mode.
        ASSERT_GT(records.size(), 6u);
        std::map<wxString, int> uses;
        for (const CFeatureProperties& r : records)
            ++uses[r.GetPicture().Image];
        // Both modes must use all three pictures; only the fixed order also limits how far the
        // counts may differ.
        EXPECT_EQ(uses.size(), 3u) << mode;
        if (mode == CFeatureProperties::kCycleInOrder) {
            // A, B, C, A, ...: the counts differ by one at most.
            EXPECT_LE(std::abs(uses[wxS("Red20.png")] - uses[wxS("Dot.svg")]), 1);
        }
    }

    // In use with an empty list: one picture with no reference at the centre.
    CFeatureItem empty;
    MakeFill(empty, art.Library(), FeatureTestLibrary::Ref("Red20.png"), CFeatureProperties::FILL_TILE);
    CFeatureProperties p = empty.CopyProperties();
    p.SetMultiImage(true);
    p.SetCycleList({});
    // The list takes the place of the single picture even when it is empty: Red20.png, still in
    // the record, is not used as a substitute.
    empty.ApplyProperties(&p);
    ASSERT_EQ(empty.GetInstanceProperties().size(), 1u);
    EXPECT_TRUE(empty.GetInstanceProperties()[0].GetPicture().IsEmpty());
}

TEST(FeatureItem, APlacementIsKeptForLooksAndRedoneForPlacementValues)
{
    FeatureTestLibrary art;
    struct Case {
        const char* what;
        std::function<void(CFeatureProperties&)> change;
        bool kept;
    };
    // Colour and opacity change only how a picture is painted. Spacing, pattern, scale and picture
    // decide the grid or the size of what stands on it, so they need a new placement.
    const Case cases[] = {
        {"colour", [](CFeatureProperties& p) { p.SetColor(0xFF00FF00); }, true},
        {"opacity", [](CFeatureProperties& p) { p.SetOpacity(40); }, true},
        {"spacing", [](CFeatureProperties& p) { p.SetFillSpacing(200); }, false},
        {"pattern", [](CFeatureProperties& p) { p.SetFillPattern(CFeatureProperties::FILL_BRICK); }, false},
        {"scale", [](CFeatureProperties& p) { p.SetScale(2); }, false},
        {"picture", [](CFeatureProperties& p) { p.SetPicture(FeatureTestLibrary::Ref("Wide.PNG")); }, false},
    };
    for (const Case& c : cases) {
        CFeatureItem fill;
        MakeFill(fill, art.Library(), FeatureTestLibrary::Ref("Red20.png"), CFeatureProperties::FILL_TILE);
        // A marker in the placement shows whether it was computed again.
        std::vector<PointF>* positions = nullptr;
        std::vector<double>* angles = nullptr;
        std::vector<CFeatureProperties>* records = nullptr;
        // The call points these at the item's own vectors, so writing through them changes the
        // item itself. No computed position would be -777, so the value survives only if the
        // placement is left alone.
        fill.GetInstanceVectors(positions, angles, records);
        (*positions)[0] = PointF(-777, -777);
        CFeatureProperties p = fill.CopyProperties();
        c.change(p);
        // The result is true in all cases, because the record changed whether or not the placement
        // was redone.
        EXPECT_TRUE(fill.ApplyProperties(&p)) << c.what;
        EXPECT_EQ(fill.GetInstancePositions()[0].X == -777, c.kept) << c.what;
    }
}

TEST(FeatureItem, ApplyingPropertiesResolvesTheSizeAndKeepsTheCentre)
{
    FeatureTestLibrary art;
    CFeatureItem item;
    item.SetPictureLibrary(art.Library());
    CFeatureProperties p = item.CopyProperties();
    p.SetPicture(FeatureTestLibrary::Ref("Wide.PNG"));
    // Unsized: even an unchanged record resolves the picture's size.
    EXPECT_TRUE(item.ApplyProperties(&p));
    EXPECT_EQ(item.GetImageSize().Width, 40);
    EXPECT_EQ(item.GetImageSize().Height, 20);
    // The size is known by now and the record is the same, so nothing changes and the result is
    // false.
    EXPECT_FALSE(item.ApplyProperties(&p));

    // Doubling the scale of a 20 x 10 picture at (100, 100) keeps its centre.
    CFeatureItem single;
    single.SetImageSize(SizeF(20, 10));
    // The point is the top left corner, so the centre is (110, 105). At twice the scale the
    // picture is 40 by 20, and its corner goes to (90, 95).
    single.MoveCenterTo(PointF(100, 100), false);
    CFeatureProperties twice = single.CopyProperties();
    twice.SetScale(2);
    EXPECT_TRUE(single.ApplyProperties(&twice));
    EXPECT_FLOAT_EQ(single.GetImagePosition().X, 90);
    EXPECT_FLOAT_EQ(single.GetImagePosition().Y, 95);

    // A rename takes the name and moves nothing; a locked record refuses.
    CFeatureProperties renamed = single.CopyProperties();
    CNameProp name;
    name.SetName(wxS("Well"));
    renamed.SetName(name);
    EXPECT_TRUE(single.ApplyProperties(&renamed));
    EXPECT_EQ(single.CopyProperties().GetName().GetName(), wxS("Well"));
    EXPECT_FLOAT_EQ(single.GetImagePosition().X, 90);
    single.SetSelected(true, PointF(100, 100), CViewContext());
    single.SetLockedProperties(true);
    twice.SetScale(3);
    // A scale of 3 would be a real change, so the false result comes from the lock and not from an
    // equal record.
    EXPECT_FALSE(single.ApplyProperties(&twice));

    // A record of another item type must be turned down, not read as a feature record.
    CStandInProperties other(ItemType::Label);
    EXPECT_FALSE(single.ApplyProperties(&other));
}

TEST(FeatureItem, PathFeaturesAreDrawnClickByClickAndAFillCloses)
{
    CFeatureItem item;
    item.SetType(CFeatureItem::FEATURE_FILL_PATH);
    // The first click only sets the start. The path stays empty until a second point lies far
    // enough away, and that click adds both ends of the first line.
    item.AddDrawingPoint(PointF(10, 10));
    EXPECT_EQ(item.GetPath()->GetPointCount(), 0);
    // This point is about 0.36 from the first one.
    item.AddDrawingPoint(PointF(10.3f, 10.2f));  // too near: nothing
    EXPECT_EQ(item.GetPath()->GetPointCount(), 0);
    item.AddDrawingPoint(PointF(60, 10));
    item.AddDrawingPoint(PointF(60, 50));
    EXPECT_EQ(item.GetPath()->GetPointCount(), 3);
    Gdiplus::Bitmap* cell = nullptr;
    // Completing the fill leads the path back to its start at (10, 10) and marks the figure
    // closed; it also gives the item an id. The bitmap arrives in the caller's cell, so the test
    // deletes it.
    item.CompleteCreation({.cacheSlot = &cell});
    const std::vector<Gdiplus::BYTE> types = item.GetPath()->GetTypes();
    ASSERT_FALSE(types.empty());
    EXPECT_TRUE(types.back() & Gdiplus::PathPointTypeCloseSubpath);
    PointF last;
    item.GetPath()->GetLastPoint(&last);
    EXPECT_EQ(last.X, 10);
    EXPECT_NE(item.GetId(), 0);
    delete cell;

    // The tool's template item starts again, keeping its rotation on request.
    CFeatureItem stamp;
    stamp.SetAngle(30);
    stamp.AddInstance(PointF(1, 1), CFeatureProperties(), 15);
    // The flag concerns only the angle: the instances go either way. Without it the angle returns
    // to 0 and the position to the unplaced -1.
    stamp.ResetShape(true);
    EXPECT_EQ(stamp.GetAngle(), 30);
    EXPECT_TRUE(stamp.GetInstancePositions().empty());
    stamp.ResetShape(false);
    EXPECT_EQ(stamp.GetAngle(), 0);
    EXPECT_EQ(stamp.GetPosition().X, -1);
}

TEST(FeatureItem, AnInstanceSetMovesWholeOrOnlyItsFrame)
{
    CFeatureItem set;
    set.SetType(CFeatureItem::FEATURE_INSTANCE_SET);
    set.AddInstance(PointF(10, 10), CFeatureProperties(), 0);
    set.SetImageSize(SizeF(40, 20));
    // With false the point is the frame's corner and the instance stays where it is.
    set.MoveCenterTo(PointF(10, 10), false);
    EXPECT_EQ(set.GetInstancePositions()[0].X, 10);
    // With true the point is the centre: a 40 by 20 frame around (100, 100) has its corner at (80,
    // 90). That is a move of (70, 80), and the instance goes with it from (10, 10) to (80, 90).
    set.MoveCenterTo(PointF(100, 100), true);
    EXPECT_FLOAT_EQ(set.GetImagePosition().X, 80);
    EXPECT_FLOAT_EQ(set.GetImagePosition().Y, 90);
    EXPECT_FLOAT_EQ(set.GetInstancePositions()[0].X, 80);
    EXPECT_FLOAT_EQ(set.GetInstancePositions()[0].Y, 90);
}

// A corner handle scales a single picture with the opposite corner held
// (the axis that changed more wins, the scale kept to 0.05..8) and an
// instance set about its corner; a flip turns the pictures over in place.
TEST(FeatureItem, ACornerScalesAStampAboutTheOppositeCornerAndAFlipTurnsItOver)
{
    CFeatureItem item;
    item.SetImageSize(SizeF(100, 50));
    item.MoveCenterTo(PointF(0, 0), false);
    CViewContext context;
    context.ToolId = TOOL_TRANSFORM;
    item.SetViewState(context);
    // The view state must name the transform tool and BeginDrag must pick the handle before
    // ResizeByHandle is called. Here handle 7 is the bottom right corner.
    item.BeginDrag(PointF(100, 50));
    ASSERT_EQ(item.GetActiveHandle(), 7);
    // The width asks for 1.5 and the height for 1.2, so 1.5 applies to both sides and gives 150 by
    // 75.
    item.ResizeByHandle(PointF(100, 50), PointF(150, 60), false, false, false);
    EXPECT_DOUBLE_EQ(item.CopyProperties().GetScale(), 1.5);
    ExpectRect(item.GetBounds(true), 0, 0, 150, 75);
    // Dragging far past the held corner would turn the factor negative. The scale stops at 0.05
    // instead, and the corner stays at (0, 0).
    item.ResizeByHandle(PointF(150, 75), PointF(-1000, 75), false, false, false);
    EXPECT_DOUBLE_EQ(item.CopyProperties().GetScale(), 0.05);
    EXPECT_FLOAT_EQ(item.GetImagePosition().X, 0);
    EXPECT_FLOAT_EQ(item.GetImagePosition().Y, 0);

    // The top-left handle holds the bottom-right corner.
    CFeatureItem left;
    left.SetImageSize(SizeF(100, 50));
    left.MoveCenterTo(PointF(0, 0), false);
    left.SetViewState(context);
    left.BeginDrag(PointF(0, 0));
    ASSERT_EQ(left.GetActiveHandle(), 0);
    // The width would grow to 1.1 times and the height to 2 times, so the height wins. With (100,
    // 50) held, the 200 by 100 picture starts at (-100, -50).
    left.ResizeByHandle(PointF(0, 0), PointF(-10, -50), false, false, false);
    EXPECT_DOUBLE_EQ(left.CopyProperties().GetScale(), 2.0);
    ExpectRect(left.GetBounds(true), -100, -50, 200, 100);

    // A picture not measured yet is not scaled: nothing divides by its size.
    CFeatureItem unsized;
    unsized.MoveCenterTo(PointF(0, 0), false);
    unsized.SetViewState(context);
    unsized.BeginDrag(PointF(0, 0));
    const RectF area = unsized.ResizeByHandle(PointF(0, 0), PointF(30, 30), false, false, false);
    EXPECT_DOUBLE_EQ(unsized.CopyProperties().GetScale(), 1.0);
    EXPECT_TRUE(std::isfinite(area.Width));

    item.Flip(true, false);
    EXPECT_TRUE(item.CopyProperties().GetFlipH());
    EXPECT_FALSE(item.CopyProperties().GetFlipV());
    // A flip toggles: the second horizontal one cancels the first, while the vertical one is new.
    item.Flip(true, true);
    EXPECT_FALSE(item.CopyProperties().GetFlipH());
    EXPECT_TRUE(item.CopyProperties().GetFlipV());
    EXPECT_FLOAT_EQ(item.GetImagePosition().X, 0) << "a flip moves nothing";

    // An instance set: the instances scale about the set's corner, each
    // scale kept to its range on its own; a flip turns each over in place.
    CFeatureItem set;
    set.SetType(CFeatureItem::FEATURE_INSTANCE_SET);
    CFeatureProperties big;
    big.SetScale(6);
    set.AddInstance(PointF(0, 0), CFeatureProperties(), 0);
    set.AddInstance(PointF(20, 10), big, 0);
    set.SetImageSize(SizeF(40, 20));
    set.MoveCenterTo(PointF(0, 0), false);
    set.SetViewState(context);
    set.BeginDrag(PointF(40, 20));
    ASSERT_EQ(set.GetActiveHandle(), 7);
    // The frame grows by 1.5 in width and 1.25 in height, so 1.5 is used. The scales become 1.5
    // and 9, the latter cut to 8, while the position (20, 10) still takes the full factor and goes
    // to (30, 15).
    set.ResizeByHandle(PointF(40, 20), PointF(60, 25), false, false, false);
    EXPECT_DOUBLE_EQ(set.GetInstanceProperties()[0].GetScale(), 1.5);
    EXPECT_DOUBLE_EQ(set.GetInstanceProperties()[1].GetScale(), 8.0);
    EXPECT_FLOAT_EQ(set.GetImageSize().Width, 60);
    EXPECT_FLOAT_EQ(set.GetInstancePositions()[1].X, 30);
    EXPECT_FLOAT_EQ(set.GetInstancePositions()[1].Y, 15);
    set.Flip(true, false);
    EXPECT_TRUE(set.GetInstanceProperties()[0].GetFlipH());
    EXPECT_TRUE(set.GetInstanceProperties()[1].GetFlipH());
    EXPECT_FLOAT_EQ(set.GetInstancePositions()[1].X, 30) << "the arrangement is not mirrored";
}

// The scale commands: a uniform scale grows a stamp about its centre before
// the matrix moves it; a matrix that also moves scales nothing. An instance
// set turned by 30 turns each instance by 30.
TEST(FeatureItem, APlacementTransformScalesOnlyByAUniformMatrixAndSetsTurnTheirInstances)
{
    CFeatureItem item;
    item.SetImageSize(SizeF(100, 50));
    item.MoveCenterTo(PointF(0, 0), false);
    // The matrix arguments are m11, m12, m21, m22, dx and dy, so this one doubles about the origin
    // and moves nothing.
    Gdiplus::Matrix twice(2, 0, 0, 2, 0, 0);
    item.TransformPlacement(twice, true);
    EXPECT_DOUBLE_EQ(item.CopyProperties().GetScale(), 2.0);
    // The centre (50, 25) went to (100, 50); the picture is 200 x 100.
    EXPECT_FLOAT_EQ(item.GetImagePosition().X, 0);
    EXPECT_FLOAT_EQ(item.GetImagePosition().Y, 0);

    // The shift of 10 is enough to keep the picture at its scale, but the centre still goes
    // through the whole matrix: 2 * 100 + 10 = 210. Half of 200 by 100 is then taken off for the
    // corner.
    Gdiplus::Matrix moving(2, 0, 0, 2, 10, 0);
    item.TransformPlacement(moving, true);
    EXPECT_DOUBLE_EQ(item.CopyProperties().GetScale(), 2.0) << "no uniform scale: only a move";
    // The centre (100, 50) goes to (210, 100).
    EXPECT_FLOAT_EQ(item.GetImagePosition().X, 110);
    EXPECT_FLOAT_EQ(item.GetImagePosition().Y, 50);

    CFeatureItem set;
    set.SetType(CFeatureItem::FEATURE_INSTANCE_SET);
    set.AddInstance(PointF(0, 0), CFeatureProperties(), 350);
    set.AddInstance(PointF(20, 10), CFeatureProperties(), 0);
    set.SetImageSize(SizeF(40, 20));
    set.MoveCenterTo(PointF(0, 0), false);
    set.Rotate(nullptr, false, false, 30);
    std::vector<PointF>* positions = nullptr;
    std::vector<double>* angles = nullptr;
    std::vector<CFeatureProperties>* records = nullptr;
    set.GetInstanceVectors(positions, angles, records);
    ASSERT_EQ(angles->size(), 2u);
    // 350 + 30 = 380 is brought back into one turn, as 20.
    EXPECT_NEAR((*angles)[0], 20, 1e-9);
    EXPECT_NEAR((*angles)[1], 30, 1e-9);
}

// Carried to another projection, a single picture's centre moves there; a
// centre off the globe stays where it was.
TEST(FeatureItem, AStampsCentreIsCarriedToTheOtherProjectionUnlessItLiesOffTheGlobe)
{
    // Both projections show the whole globe, the second at twice the size, so a position copied
    // over unchanged would be wrong.
    CEquirectangularProjection from(1800, 900, 0, 0);
    from.SetBounds(-90, 90, -180, 180);
    CEquirectangularProjection to(3600, 1800, 0, 0);
    to.SetBounds(-90, 90, -180, 180);
    double latitude = 0;
    double longitude = 0;
    CFeatureItem item;
    item.SetImageSize(SizeF(20, 10));
    item.MoveCenterTo(PointF(440, 220), false);  // centre (450, 225)
    from.Unproject(PointF(450, 225), latitude, longitude);
    // The expected centre is computed with the projections themselves, so the test does not depend
    // on how they lay out their axes.
    const PointF expected = to.Project(latitude, longitude);
    item.Reproject(from, to);
    // Half the size, 10 and 5, leads from the centre back to the corner. The picture keeps its 20
    // by 10 pixels although the map has doubled.
    EXPECT_NEAR(item.GetImagePosition().X, expected.X - 10, 1e-3);
    EXPECT_NEAR(item.GetImagePosition().Y, expected.Y - 5, 1e-3);

    CFeatureItem off;
    off.SetImageSize(SizeF(20, 10));
    off.MoveCenterTo(PointF(5000, -3000), false);
    from.Unproject(PointF(5010, -2995), latitude, longitude);
    // Makes sure that the centre (5010, -2995) really is off the globe. Written as the negation of
    // being in range, the check also accepts a result that is not a number.
    ASSERT_FALSE(latitude >= -90 && latitude <= 90 && longitude >= -180 && longitude <= 180);
    off.Reproject(from, to);
    EXPECT_FLOAT_EQ(off.GetImagePosition().X, 5000);
    EXPECT_FLOAT_EQ(off.GetImagePosition().Y, -3000);
}
