// What a closed area looks like at zoom 1: its grey floor, the darker wall
// band with its black outline and the inner stroke's shadow, nothing of
// the floor with MergeWalls or while dragged, its children clipped to the
// floor, and its SVG path.
#include "items/closedarea/RoomItem.h"
#include "items/closedarea/RoomTestItems.h"
#include "items/landmass/LandmassTestItems.h"
#include "render/PictureCanvas.h"
#include "render/svg/SVGWriter.h"

#include <gtest/gtest.h>

#include <memory>

using Gdiplus::PointF;
using qlmtest::Canvas;
using qlmtest::MakeRoom;
using qlmtest::RoomRecord;

namespace {

// A room with its render cache cell, drawn straight onto a canvas.
struct MapRoom {
    MapRoom(float x, float y, float w, float h, bool cached = true) : room(MakeRoom(x, y, w, h))
    {
        if (cached)
            room->AttachRenderCache(&cell);
    }
    ~MapRoom()
    {
        room.reset();
        delete cell;
    }
    void Draw(Canvas& canvas) { room->Draw(&canvas.graphics, false, false, 1.0); }
    void Change(void (*change)(CRoomProperties&))
    {
        CRoomProperties record = RoomRecord(*room);
        change(record);
        room->ApplyProperties(&record);
    }
    std::unique_ptr<CRoomItem> room;
    Gdiplus::Bitmap* cell = nullptr;
};

bool Transparent(const Canvas& c, int x, int y)
{
    return c.At(x, y) == 0;
}

TEST(RoomDrawing, GreyFloorDarkerWallBandBlackOutlineAndInnerShadow)
{
    MapRoom map(20, 20, 200, 200);
    Canvas canvas(240, 240);
    map.Draw(canvas);
    // The floor at the centre: the factory grey.
    EXPECT_EQ(canvas.At(120, 120), 0xFFC0C0C0u);
    // The band (15 wide on the edge at x = 20): the wall's darker fill.
    EXPECT_EQ(canvas.Alpha(20, 120), 255);
    EXPECT_NEAR(canvas.Red(20, 120), 0x80, 8);
    // Its black outline along the inner edge (x = 27.5).
    bool outline = false;
    for (int x = 26; x <= 29; ++x)
        outline |= canvas.Red(x, 120) < 0x30 && canvas.Alpha(x, 120) == 255;
    EXPECT_TRUE(outline);
    // The inner stroke: a shadow on the floor along the wall, fading
    // towards the middle.
    EXPECT_LT(canvas.Red(31, 120), 0xB0);
    EXPECT_LT(canvas.Red(31, 120), canvas.Red(36, 120));
    EXPECT_EQ(canvas.Red(60, 120), 0xC0);
    // Nothing beyond the band.
    EXPECT_TRUE(Transparent(canvas, 5, 120));
}

TEST(RoomDrawing, MergeWallsAndDraggingLeaveTheFloorOut)
{
    auto merge = [](CRoomProperties& r) { r.SetMergeWalls(true); };
    {
        // A room of the map (with its cache) draws nothing at all.
        MapRoom map(20, 20, 200, 200);
        map.Change(merge);
        Canvas canvas(240, 240);
        map.Draw(canvas);
        EXPECT_TRUE(canvas.ClearOutside(0, 0, 0, 0));
    }
    {
        // Without a cache (the tool's room) the walls still show.
        MapRoom map(20, 20, 200, 200, false);
        map.Change(merge);
        Canvas canvas(240, 240);
        map.Draw(canvas);
        EXPECT_TRUE(Transparent(canvas, 120, 120));
        EXPECT_EQ(canvas.Alpha(20, 120), 255);
    }
    {
        // While dragged: no floor, the walls in outline.
        MapRoom map(20, 20, 200, 200);
        CViewContext dragging;
        dragging.Moving = true;
        map.room->SetViewState(dragging);
        Canvas canvas(240, 240);
        map.Draw(canvas);
        EXPECT_TRUE(Transparent(canvas, 120, 120));
        EXPECT_TRUE(Transparent(canvas, 20, 120)) << "no band fill";
    }
}

TEST(RoomDrawing, ChildrenAreClippedToTheFloorEvenBehindAThinWall)
{
    Gdiplus::Bitmap* childCell = nullptr;
    for (const bool thin : {false, true}) {
        MapRoom map(20, 20, 200, 200);
        if (thin) {
            map.Change(qlmtest::MakeWallThinnest);
        }
        qlmtest::AddPaintedChild<CPoolItem>(*map.room, 0, 0, 80, 80, &childCell, 0xFF2288CC);
        Canvas canvas(240, 240);
        EXPECT_TRUE(map.room->DrawChildren(&canvas.graphics, kAllLayers, true, false, 1.0));
        EXPECT_EQ(canvas.At(70, 70), 0xFF2288CCu) << "thin " << thin;
        EXPECT_TRUE(Transparent(canvas, 10, 70)) << "outside the room, thin " << thin;
        if (!thin) {
            EXPECT_TRUE(Transparent(canvas, 22, 70)) << "under the wall";
        }
    }
    delete childCell;
}

TEST(RoomDrawing, SvgIsOneFilledAndStrokedPath)
{
    auto room = MakeRoom(10, 10, 100, 50);
    CSVGWriter svg(200, 200);
    room->WriteSvg(svg, 1.0);
    const std::string body = svg.GetBody();
    EXPECT_EQ(body.find("<path"), body.rfind("<path"));
    ASSERT_NE(body.find("<path"), std::string::npos);
    EXPECT_NE(body.find("fill=\"rgb(192,192,192)\""), std::string::npos) << body;
    EXPECT_NE(body.find("stroke=\"rgb(128,128,128)\""), std::string::npos) << body;
    EXPECT_NE(body.find("stroke-width=\"17.25\""), std::string::npos) << body;
}

}  // namespace
