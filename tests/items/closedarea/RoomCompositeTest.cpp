// The composite picture of a closed area: its children cut at the floor's
// edge, its lights within what they light (a light-blocking feature casts a
// shadow, unless the light stands inside it, and none while dragging; out
// through an open door's gap, not through the wall beside it), a
// repaint of part of it or of the whole (a part repainted as the whole
// repaints it), a room too large for a picture of its own, its lights
// drawn afresh for export as the picture shows them, the shade of an open
// door's leaf (none for a light standing on it) and of a free wall that
// blocks light, and a room dragged between whole units with its zone,
// shown as the same room laid there.
#include "items/closedarea/RoomItem.h"

#include "items/closedarea/WalledAreaTestItems.h"
#include "items/feature/FeatureItem.h"
#include "items/landmass/LandmassTestItems.h"
#include "items/light/LightSourceItem.h"
#include "items/light/LightSourceTestItems.h"
#include "items/pool/PoolItem.h"
#include "items/pool/ZoneItem.h"
#include "items/wall/WallTestItems.h"
#include "render/PictureCanvas.h"
#include "support/PictureDifference.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

using Gdiplus::PointF;
using Gdiplus::RectF;
using qlmtest::Canvas;

namespace {

// A rectangular room with its two cache cells.
struct MapRoom : qlmtest::TMapArea<CRoomItem> {
    MapRoom(float x, float y, float w, float h) : TMapArea(qlmtest::MakeRoom(x, y, w, h)) {}
};

// A feature that blocks light.
class BlockingFeature : public qlmtest::TPaintedChild<CFeatureItem> {
public:
    BlockingFeature() { m_properties.SetLightBlocking(true); }
    CItem* Clone() const override { return new BlockingFeature(*this); }
};

// A black light-blocking feature standing in the room, 10 x 40 at (130, 100).
void AddBlockingFeature(MapRoom& map)
{
    auto* feature = new BlockingFeature();
    feature->Rect(130, 100, 10, 40);
    feature->colour = 0xFF000000;
    feature->AttachRenderCache(map.Cell());
    qlmtest::List(*map.area, ItemType::Feature).push_back(feature);
}

// How many pixels of two pictures of one size differ.
size_t DifferingPixels(const std::vector<Gdiplus::ARGB>& a, const std::vector<Gdiplus::ARGB>& b)
{
    size_t differing = 0;
    for (size_t i = 0; i < a.size() && i < b.size(); ++i)
        differing += a[i] != b[i];
    return differing;
}

// A light of the radius placed at p.
CLightSourceItem* AddLight(CParentItem& parent, PointF p, double radius = 100)
{
    CLightSourceProperties record;
    record.SetRadius(radius);
    CLightSourceItem* light = qlmtest::PlacedLight(p.X, p.Y, record).release();
    qlmtest::List(parent, ItemType::LightSource).push_back(light);
    return light;
}

// A target as large as a whole map's export, at the export's quality and
// under the clip the map renderer sets, on which areas are drawn afresh as
// the export draws them: their own picture, then their children.
struct MapExportTarget {
    MapExportTarget()
    {
        CUtilities::SetGraphicsQuality(&canvas.graphics, 3);
        Gdiplus::GraphicsPath whole(Gdiplus::FillModeAlternate);
        whole.AddRectangle(RectF(0, 0, 3000, 2000));
        canvas.graphics.SetClip(&whole, Gdiplus::CombineModeReplace);
    }
    void DrawAfresh(CRoomItem& area)
    {
        area.Draw(&canvas.graphics, false, false, 1.0);
        area.DrawChildren(&canvas.graphics, kAllLayers, true, false, 1.0);
    }
    Canvas canvas{3000, 2000};
};

constexpr Gdiplus::ARGB kFloor = 0xFFC0C0C0;
constexpr Gdiplus::ARGB kBlue = 0xFF2288CC;

// A filled zone of the room with a wide soft edge over the octagon about c
// (whole units: the outline moves by a quarter unit without rounding).
CZoneItem* AddSoftZone(CRoomItem& room, PointF c, Gdiplus::Bitmap** cell)
{
    auto* zone = new CZoneItem();
    const PointF octagon[] = {{c.X - 20, c.Y - 50}, {c.X + 20, c.Y - 50}, {c.X + 50, c.Y - 20}, {c.X + 50, c.Y + 20},
                              {c.X + 20, c.Y + 50}, {c.X - 20, c.Y + 50}, {c.X - 50, c.Y + 20}, {c.X - 50, c.Y - 20}};
    zone->GetPath()->AddPolygon(octagon, 8);
    zone->GetBasePath()->AddPolygon(octagon, 8);
    CZoneProperties record = zone->CopyProperties();
    CSoftEdgeProp edge = record.GetSoftEdge();
    edge.Set(true, 24);
    record.SetSoftEdge(edge);
    CSolidFillProp fill = record.GetSolidFill();
    fill.Set(true, 100, 0xFF2288CC, fill.GetStyle());
    record.SetSolidFill(fill);
    zone->ApplyProperties(&record);
    zone->RebuildSelectionBox();
    zone->AttachRenderCache(cell);
    qlmtest::List(room, ItemType::Zone).push_back(zone);
    return zone;
}

bool Lit(const Canvas& c, int x, int y)
{
    return c.At(x, y) != kFloor && c.Red(x, y) > 0xC8;
}

}  // namespace

TEST(RoomComposite, AFeatureAcrossTheWallIsCutAtTheFloorsEdge)
{
    MapRoom map(20, 20, 300, 200);
    qlmtest::AddPaintedChild<CFeatureItem>(*map.area, 0, 100, 60, 40, map.Cell(), kBlue);
    map.area->RebuildComposite(false, wxString());
    ASSERT_NE(map.composite, nullptr);
    const Canvas& c = map.Picture();
    EXPECT_EQ(c.At(45, 130), kBlue) << "on the floor";
    EXPECT_NE(c.At(20, 130), kBlue) << "on the wall band";
    EXPECT_EQ(c.Alpha(20, 130), 255);
    EXPECT_EQ(c.At(5, 130), 0u) << "outside the room";
}

TEST(RoomComposite, ALightBlockingFeatureCastsAShadowUnlessTheLightStandsInIt)
{
    struct Case {
        const char* name;
        PointF light;
        bool dragging;
        bool shadow;
    };
    const Case cases[] = {
        {"a light beside the feature", PointF(100, 120), false, true},
        {"a light inside the feature", PointF(135, 120), false, false},
        {"while dragging no shadows are cast", PointF(100, 120), true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MapRoom map(20, 20, 300, 200);
        AddBlockingFeature(map);
        AddLight(*map.area, c.light);
        map.area->RebuildComposite(false, wxString());
        if (c.dragging) {
            // A drag of the room repaints what it moved over; the rest
            // waits for its end.
            CViewContext context;
            context.Moving = true;
            map.area->CItem::SetSelected(true, PointF(100, 120), context);
            ASSERT_TRUE(map.area->IsSelected());
            map.area->SetViewState(context);
            map.area->RebuildComposite(false, wxString(), false, RectF(20, 20, 300, 200));
            const CParentItem::IntRect dragged = map.area->GetDragRebuildArea();
            EXPECT_EQ(dragged, (CParentItem::IntRect{20, 20, 300, 200}));
        }
        const Canvas& picture = map.Picture();
        EXPECT_TRUE(Lit(picture, 100, 170)) << "in the light's reach, in front";
        EXPECT_NE(Lit(picture, 170, 120), c.shadow) << "behind the feature";
        EXPECT_FALSE(Lit(picture, 300, 200)) << "beyond the light's reach";
    }
}

// A light inside a room, below and left of an open door in its top wall
// (the wall at y = 100, the door's leaf swung into the room to the right):
// outside the room, beyond the door's gap, the light falls; beside the gap
// the wall shades what lies behind it; without the door nothing outside is
// lit.
TEST(RoomComposite, ALightShinesOutThroughAnOpenDoorsGapOnly)
{
    for (const bool door : {false, true}) {
        SCOPED_TRACE(door ? "an open door on the wall" : "no door");
        MapRoom map(20, 100, 300, 180);
        if (door) {
            ASSERT_NE(qlmtest::AddOpenDoor(*map.area, PointF(170, 100)), nullptr);
        }
        AddLight(*map.area, PointF(110, 210), 250);
        map.area->RebuildComposite(false, wxString());
        ASSERT_NE(map.composite, nullptr);
        const Canvas& c = map.Picture();
        EXPECT_TRUE(Lit(c, 110, 230)) << "on the floor";
        EXPECT_EQ(c.Alpha(175, 50) > 0, door) << "outside, beyond the gap";
        EXPECT_EQ(c.Alpha(185, 25) > 0, door) << "further out";
        EXPECT_EQ(c.Alpha(90, 50), 0) << "outside, in the wall's shadow beside the gap";
        EXPECT_EQ(c.Alpha(250, 60), 0) << "on the other side";
    }
}

TEST(RoomComposite, APartialRepaintKeepsTheRestAndAnEmptyRectangleRepaintsAll)
{
    MapRoom map(20, 20, 300, 200);
    auto& pool = qlmtest::AddPaintedChild<CPoolItem>(*map.area, 60, 60, 40, 40, map.Cell(), kBlue);
    map.area->RebuildComposite(false, wxString());
    EXPECT_EQ(map.Picture().At(90, 90), kBlue);

    pool.colour = 0xFFCC2288;
    pool.UpdateRenderCache(false, RectF(0, 0, 0, 0));
    map.area->RebuildComposite(false, wxString(), false, RectF(200, 150, 20, 20));
    EXPECT_EQ(map.Picture().At(90, 90), kBlue) << "outside the rectangle: as it was";
    map.area->RebuildComposite(false, wxString(), false, RectF(85.5f, 85.5f, 10, 10));
    EXPECT_EQ(map.Picture().At(90, 90), 0xFFCC2288u);
    EXPECT_EQ(map.Picture().At(95, 95), 0xFFCC2288u) << "the last pixel the rectangle reaches into";
    EXPECT_EQ(map.Picture().At(70, 90), kBlue) << "the rest of the pool as it was";

    map.area->RebuildComposite(false, wxString(), false, RectF(0, 0, 0, 0));
    EXPECT_EQ(map.Picture().At(70, 90), 0xFFCC2288u);
}

TEST(RoomComposite, ARoomTooLargeForAPictureIsDrawnWithoutOne)
{
    MapRoom map(0, 0, 9000, 9000);
    qlmtest::AddPaintedChild<CPoolItem>(*map.area, 60, 60, 40, 40, map.Cell(), kBlue);
    map.area->RebuildComposite(false, wxString());
    EXPECT_EQ(map.composite, nullptr);
    const Canvas& c = map.Picture();
    EXPECT_EQ(c.At(90, 90), kBlue);
    EXPECT_EQ(c.At(200, 200), kFloor);
}

// The export draws a room afresh (its own picture, then its children) on a
// target as large as the whole map, under the clip the map renderer sets:
// there its torch lights what the map's picture shows lit and nothing else,
// the floor only, stopped by the walls and shining out through an open
// door's gap.
TEST(RoomComposite, DrawnAfreshOnAMapSizedTargetItsLightIsWhereThePictureShowsIt)
{
    MapRoom map(20, 100, 300, 180);
    ASSERT_NE(qlmtest::AddOpenDoor(*map.area, PointF(170, 100)), nullptr);
    AddLight(*map.area, PointF(110, 210), 250);
    map.area->RebuildComposite(false, wxString());
    const Canvas& picture = map.Picture();

    MapExportTarget target;
    Canvas& exported = target.canvas;
    target.DrawAfresh(*map.area);

    // Within 2 levels of the picture: edges fall on other fractions of a
    // pixel there.
    size_t differing = 0;
    for (int y = 0; y < 300; ++y)
        for (int x = 0; x < 360; ++x)
            differing += qlmtest::ChannelGap(picture.At(x, y), exported.At(x, y)) > 2;
    EXPECT_EQ(differing, 0u);
    EXPECT_TRUE(Lit(exported, 110, 230)) << "on the floor";
    EXPECT_GT(exported.Alpha(175, 50), 0) << "outside, beyond the gap";
    EXPECT_EQ(exported.Alpha(90, 50), 0) << "outside, in the wall's shadow beside the gap";
    EXPECT_TRUE(exported.ClearOutside(0, 0, 360, 300));
}

// The export draws the rooms of a map one after the other on one target:
// each draws as its picture shows it, whatever was drawn before it (a room
// drawn first must hand the target on with its clip as it took it, or the
// next room's walls, door and label come out heavier at their edges).
TEST(RoomComposite, RoomsDrawnAfreshOneAfterAnotherEachMatchTheirPictures)
{
    MapRoom first(10, 10, 100, 70);
    MapRoom second(150, 100, 180, 160);
    ASSERT_NE(qlmtest::AddOpenDoor(*second.area, PointF(240, 100)), nullptr);
    second.area->RebuildComposite(false, wxString());
    const Canvas& picture = second.Picture();

    MapExportTarget target;
    const Canvas& exported = target.canvas;
    target.DrawAfresh(*first.area);
    target.DrawAfresh(*second.area);

    size_t differing = 0;
    int worst = 0;
    for (int y = 85; y < 300; ++y)
        for (int x = 130; x < 360; ++x) {
            const int gap = qlmtest::ChannelGap(picture.At(x, y), exported.At(x, y));
            differing += gap > 2;
            worst = std::max(worst, gap);
        }
    EXPECT_EQ(differing, 0u) << "at most " << worst << " levels off";
}

// An open door's leaf stops the light of a torch in the swing beside it,
// but a torch standing on the leaf itself is not shut in by it.
TEST(RoomComposite, AnOpenDoorsLeafShadesTheFloorUnlessTheLightStandsOnIt)
{
    struct Case {
        const char* name;
        PointF light;
        bool behindLit;
    };
    const Case cases[] = {
        {"a light in the swing, beside the leaf", PointF(153, 117), false},
        {"a light on the leaf", PointF(185, 125), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MapRoom map(20, 100, 300, 180);
        ASSERT_NE(qlmtest::AddOpenDoor(*map.area, PointF(170, 100)), nullptr);
        AddLight(*map.area, c.light, 250);
        map.area->RebuildComposite(false, wxString());
        const Canvas& picture = map.Picture();
        EXPECT_TRUE(Lit(picture, 60, 200)) << "on the floor before the leaf";
        EXPECT_EQ(Lit(picture, 250, 230), c.behindLit) << "on the floor beyond the leaf";
    }
}

// A wall standing in the room shades the floor behind it from the light
// when it blocks light (Let Light Through cleared), and only then.
TEST(RoomComposite, AFreeWallCastsAShadowWhenItBlocksLight)
{
    for (const bool blocking : {false, true}) {
        SCOPED_TRACE(blocking ? "blocking light" : "letting light through");
        MapRoom map(20, 100, 300, 180);
        auto wall = qlmtest::MakeWall({{PointF(200, 150), PointF(200, 260)}}, {12});
        qlmtest::WallRecordOf(*wall).SetLightBlocking(blocking);
        wall->AttachRenderCache(map.Cell());
        qlmtest::List(*map.area, ItemType::Wall).push_back(wall.release());
        AddLight(*map.area, PointF(100, 200), 250);
        map.area->RebuildComposite(false, wxString());
        const Canvas& picture = map.Picture();
        EXPECT_TRUE(Lit(picture, 150, 205)) << "before the wall";
        EXPECT_NE(Lit(picture, 260, 205), blocking) << "behind the wall";
    }
}

// A repaint of part of the composite gives the very pixels a repaint of the
// whole gives there, whichever lit edges and shadow edges its rectangle cuts
// (a torch beside a light-blocking feature, its shadow's sides slanting
// across the floor): each rectangle is repainted over the whole picture and
// the picture compared pixel by pixel with the whole repaint.
TEST(RoomComposite, APartialRepaintGivesWhatAWholeRepaintGives)
{
    MapRoom map(20, 20, 300, 200);
    AddBlockingFeature(map);
    AddLight(*map.area, PointF(100.3f, 120.7f), 180);
    map.area->RebuildComposite(false, wxString());
    const std::vector<Gdiplus::ARGB> whole = qlmtest::AllPixels(map.Picture().bitmap);

    std::vector<RectF> rectangles = {
        RectF(150, 60, 60, 40),  RectF(150, 140, 60, 50),  RectF(135.5f, 95.25f, 80.5f, 55.5f),
        RectF(0, 0, 180, 130),   RectF(210, 20, 110, 200), RectF(60.2f, 70.7f, 190.4f, 100.1f),
        RectF(100, 120, 1, 1),   RectF(280, 30, 80, 200),
    };
    // And a sweep of rectangles of many sizes over the whole room.
    for (int i = 0; i < 24; ++i)
        rectangles.emplace_back(float(10 + i * 37 % 300) + 0.3f, float(10 + i * 53 % 200) + 0.6f,
                                float(1 + i * 29 % 120), float(1 + i * 31 % 90));
    for (const RectF& r : rectangles) {
        SCOPED_TRACE(::testing::Message() << "repainting " << r.X << ", " << r.Y << ", " << r.Width << " x "
                                          << r.Height);
        map.area->RebuildComposite(false, wxString());
        map.area->RebuildComposite(false, wxString(), false, r);
        EXPECT_EQ(DifferingPixels(qlmtest::AllPixels(map.Picture().bitmap), whole), 0u);
    }
}

// A room dragged by a distance between whole units, its soft-edged zone
// along with it: once the drag ends it shows what the same room laid there
// afresh shows (as the map read from a file shows it), not its children's
// pictures made for the old place.
TEST(RoomComposite, DraggedBetweenWholeUnitsItShowsWhatTheSameRoomLaidThereShows)
{
    const PointF by(10.25f, 3.5f);
    MapRoom moved(20, 20, 240, 200);
    AddSoftZone(*moved.area, PointF(130, 120), moved.Cell());
    moved.area->RebuildComposite(false, wxString());
    CViewContext context;
    context.Moving = true;
    moved.area->SetViewState(context);
    for (int step = 0; step < 2; ++step) {
        Gdiplus::Matrix half;
        half.Translate(by.X / 2, by.Y / 2);
        moved.area->ApplyTransform(half, true, false, false);
    }
    context.Moving = false;
    moved.area->SetViewState(context);
    uint8_t operation = DRAG_MOVE;
    static_cast<CItem&>(*moved.area).EndDrag(operation);

    MapRoom laid(20 + by.X, 20 + by.Y, 240, 200);
    AddSoftZone(*laid.area, PointF(130 + by.X, 120 + by.Y), laid.Cell());
    laid.area->RebuildComposite(false, wxString());

    ASSERT_EQ(moved.area->GetBounds(false).X, laid.area->GetBounds(false).X);
    EXPECT_EQ(DifferingPixels(qlmtest::AllPixels(moved.Picture().bitmap), qlmtest::AllPixels(laid.Picture().bitmap)),
              0u);
}
