// An opening in each kind of host (a rectangular room, an octagonal room
// set on its diagonal side, a corridor's side wall, a free wall), of each
// style closed and open: across the middle of its span the host's wall band
// no longer shows, in the host's picture as the map shows it and drawn
// afresh at another zoom as an export draws it; where the opening cuts the
// wall (open, a Line, a Gap) the gap shows what lies behind on the far
// side of the wall.
#include "items/opening/DoorWinItem.h"

#include "items/closedarea/WalledAreaTestItems.h"
#include "items/opening/DoorWinTestItems.h"
#include "render/PictureCanvas.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>

using Gdiplus::PointF;
using qlmtest::Canvas;

namespace {

constexpr int kWidth = 360;
constexpr int kHeight = 300;

// A host on the map with its cache cells, and where an opening is set on
// it: the point on its outline and the unit normal there towards the far
// side of its wall.
struct Host {
    virtual ~Host() = default;
    virtual CParentItem& Item() = 0;
    virtual Gdiplus::Bitmap** Cell() = 0;
    PointF at;
    PointF outward;
};

template <class Area>
struct AreaHost : Host {
    explicit AreaHost(std::unique_ptr<Area> area) : map(std::move(area)) {}
    CParentItem& Item() override { return *map.area; }
    Gdiplus::Bitmap** Cell() override { return map.Cell(); }
    qlmtest::TMapArea<Area> map;
};

struct WallHost : Host {
    CParentItem& Item() override { return fixture.wall; }
    Gdiplus::Bitmap** Cell() override
    {
        fixture.cells.push_back(std::make_unique<Gdiplus::Bitmap*>(nullptr));
        return fixture.cells.back().get();
    }
    qlmtest::WallWithOpenings fixture{{PointF(40, 150), PointF(320, 150)}, 16};
};

std::unique_ptr<Host> RectangularRoom()
{
    auto host = std::make_unique<AreaHost<CRoomItem>>(qlmtest::MakeRoom(40, 60, 280, 180));
    host->at = PointF(180, 60);
    host->outward = PointF(0, -1);
    return host;
}

std::unique_ptr<Host> OctagonalRoom()
{
    auto room = std::make_unique<CRoomItem>();
    const PointF corners[] = {{120, 40}, {240, 40}, {320, 120}, {320, 180},
                              {240, 260}, {120, 260}, {40, 180}, {40, 120}};
    room->GetPath()->AddPolygon(corners, 8);
    room->GetBasePath()->AddPolygon(corners, 8);
    room->RebuildSelectionBox();
    auto host = std::make_unique<AreaHost<CRoomItem>>(std::move(room));
    // The middle of the side from (240, 40) to (320, 120).
    host->at = PointF(280, 80);
    host->outward = PointF(float(std::sqrt(0.5)), -float(std::sqrt(0.5)));
    return host;
}

std::unique_ptr<Host> CorridorSideWall()
{
    auto host = std::make_unique<AreaHost<CCorridorItem>>(
        qlmtest::MakeCorridor({{PointF(20, 150), PointF(340, 150)}}, {100}));
    host->at = PointF(180, 100);
    host->outward = PointF(0, -1);
    return host;
}

std::unique_ptr<Host> FreeWall()
{
    auto host = std::make_unique<WallHost>();
    host->at = PointF(180, 150);
    host->outward = PointF(0, -1);
    return host;
}

// The opening of the record set on the host at its point, as the Opening
// Tool sets it.
CDoorWinItem* SetOpening(Host& host, const CDoorWinProperties& record)
{
    CDoorWinItem tool;
    tool.ApplyProperties(&record);
    tool.SetHost(&host.Item());
    tool.MoveCenterTo(host.at, false);
    CCreationContext context;
    context.cacheSlot = host.Cell();
    tool.CompleteCreation(context);
    Gdiplus::RectF dirty;
    return static_cast<CDoorWinItem*>(host.Item().AddDoorWinChild(tool, CViewContext(), &dirty));
}

// The host as the map shows it (its composite), or drawn afresh at zoom 2
// with its children as an export draws it.
std::unique_ptr<Canvas> Picture(Host& host, bool afresh)
{
    if (!afresh) {
        auto canvas = std::make_unique<Canvas>(kWidth, kHeight);
        host.Item().RebuildComposite(false, wxString());
        host.Item().DrawCached(&canvas->graphics);
        return canvas;
    }
    auto canvas = std::make_unique<Canvas>(2 * kWidth, 2 * kHeight);
    host.Item().Draw(&canvas->graphics, false, false, 2.0);
    host.Item().DrawChildren(&canvas->graphics, kAllLayers, true, false, 2.0);
    return canvas;
}

struct Style {
    DoorStyle style;
    const char* name;
};

}  // namespace

TEST(DoorWinHostCut, AcrossTheSpanTheWallBandGivesWayInEveryHostForEveryStyle)
{
    const std::vector<std::pair<const char*, std::function<std::unique_ptr<Host>()>>> hosts = {
        {"rectangular room", RectangularRoom},
        {"octagonal room", OctagonalRoom},
        {"corridor side wall", CorridorSideWall},
        {"free wall", FreeWall}};
    const Style styles[] = {{DoorStyle::Plain, "Plain"}, {DoorStyle::HorizontalSplit, "Horizontal Split"},
                            {DoorStyle::VerticalSplit, "Vertical Split"}, {DoorStyle::Line, "Line"},
                            {DoorStyle::Bar, "Bar"}, {DoorStyle::Gap, "Gap"}};
    for (const auto& [hostName, make] : hosts)
        for (const Style& style : styles)
            for (const bool open : {false, true})
                for (const bool afresh : {false, true}) {
                    SCOPED_TRACE(std::string(hostName) + ", " + style.name + (open ? ", open" : ", closed") +
                                 (afresh ? ", drawn afresh at zoom 2" : ", its picture on the map"));
                    const std::unique_ptr<Host> bare = make();
                    const std::unique_ptr<Canvas> before = Picture(*bare, afresh);

                    const std::unique_ptr<Host> host = make();
                    CDoorWinProperties record;
                    record.SetDoorStyle(style.style);
                    record.SetDoorOpen(open);
                    CDoorWinItem* opening = SetOpening(*host, record);
                    ASSERT_NE(opening, nullptr);
                    ASSERT_TRUE(opening->IsFittedOn(host->Item()));
                    const std::unique_ptr<Canvas> after = Picture(*host, afresh);

                    // A quarter of the band's width to either side of the
                    // outline, in the middle of the span: the band shows
                    // there without the opening.
                    const double zoom = afresh ? 2.0 : 1.0;
                    const float quarter = float(opening->GetHostWallProperties().GetVisualWidth() / 4);
                    const PointF c = opening->GetAnchor();
                    const PointF& n = host->outward;
                    auto pixel = [&](const PointF& p) {
                        return std::pair(int(std::lround(p.X * zoom)), int(std::lround(p.Y * zoom)));
                    };
                    const auto [farX, farY] = pixel(PointF(c.X + n.X * quarter, c.Y + n.Y * quarter));
                    const auto [nearX, nearY] = pixel(PointF(c.X - n.X * quarter, c.Y - n.Y * quarter));
                    ASSERT_EQ(before->Alpha(farX, farY), 255) << "the band, far side";
                    ASSERT_EQ(before->Alpha(nearX, nearY), 255) << "the band, floor side";
                    EXPECT_NE(after->At(farX, farY), before->At(farX, farY)) << "the band shows on, far side";
                    EXPECT_NE(after->At(nearX, nearY), before->At(nearX, nearY)) << "the band shows on, floor side";
                    if (opening->CutsWall())
                        EXPECT_LT(after->Alpha(farX, farY), 32) << "the gap shows what lies behind the wall";
                }
}
