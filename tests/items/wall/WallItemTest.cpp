// The wall as an item, in what is its own beside the line base's typed
// suites (tests/items/base/BranchedLineTest.cpp): committing, copies with
// their openings, the stroke width, the hit tests of its branches and of the
// cursor, the records of walled areas, the selected openings' record,
// joins, a dragged ring and its SVG form.
#include "items/wall/WallItem.h"
#include "items/wall/WallTestItems.h"

#include "items/opening/DoorWinTestItems.h"

#include "items/closedarea/RoomProperties.h"
#include "items/corridor/CorridorProperties.h"

#include "items/base/ExportLayers.h"
#include "records/ToolId.h"
#include "render/svg/SVGWriter.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

using Gdiplus::PointF;
using Gdiplus::RectF;
using qlmtest::CTestWall;
using qlmtest::MakeWall;
using qlmtest::WallRecordOf;
using qlmtest::WallCells;

namespace {

std::vector<int> BranchPointCounts(CWallItem& wall)
{
    std::vector<std::vector<PointF>> figures;
    CUtilities::SplitPathFigures(wall.GetPath(), figures, nullptr);
    std::vector<int> counts;
    for (const auto& figure : figures)
        counts.push_back(int(figure.size()));
    return counts;
}

// Committing keeps one width a branch, whatever the list holds beyond the
// figures (a branch started and never drawn, an entry more from elsewhere),
// and fills both cells of a wall on the map.
TEST(WallItem, CommittingKeepsOneWidthPerBranchAndFillsBothCells)
{
    auto drawn = MakeWall({{PointF(10, 10), PointF(100, 10)}, {PointF(100, 10), PointF(100, 80)},
                           {PointF(100, 80), PointF(30, 80)}},
                          {12, 14, 16});
    EXPECT_TRUE(drawn->CanBlockLight());
    drawn->StartFigure();
    std::vector<int> widths = drawn->GetBranchSizes();
    widths.push_back(12);
    drawn->SetBranchSizes(widths);
    ASSERT_EQ(BranchPointCounts(*drawn), (std::vector<int>{2, 2, 2}));

    WallCells cells;
    CCreationContext context;
    context.cacheSlot = &cells.cache;
    context.secondSlot = &cells.composite;
    drawn->CompleteCreation(context);
    EXPECT_EQ(drawn->GetBranchSizes(), (std::vector<int>{12, 14, 16}));
    EXPECT_NE(drawn->GetId(), 0);
    EXPECT_NE(cells.cache, nullptr);
    EXPECT_NE(cells.composite, nullptr);
    drawn->SetCacheSlots(nullptr, nullptr);
}

TEST(WallItem, CopiesAreIndependentOfTheirSource)
{
    auto source = MakeWall({{PointF(10, 10), PointF(90, 10)}, {PointF(90, 10), PointF(90, 90)}}, {12, 20});
    source->Openings().push_back(new CDoorWinItem());
    RectF before = source->GetBounds(false);
    std::unique_ptr<CItem> clone(source->Clone());
    auto& copy = static_cast<CWallItem&>(*clone);
    copy.SetBranchSizes({40, 40});
    copy.GetPath()->AddLine(PointF(90, 90), PointF(300, 300));
    copy.Openings().push_back(new CDoorWinItem());
    EXPECT_EQ(source->GetBranchSizes(), (std::vector<int>{12, 20}));
    EXPECT_EQ(source->GetPath()->GetPointCount(), 4);
    EXPECT_EQ(source->Openings().size(), 1u);
    EXPECT_NE(copy.Openings().front(), source->Openings().front());
    EXPECT_EQ(source->GetBounds(false).Width, before.Width);
}

TEST(WallItem, StrokeWidthIsTheWidestBranchAndTheOutline)
{
    auto wall = MakeWall({{PointF(10, 10), PointF(90, 10)}, {PointF(90, 10), PointF(90, 90)}}, {10, 24});
    EXPECT_DOUBLE_EQ(wall->GetStrokeWidth(), 26.0);
}

TEST(WallItem, EachBranchIsHitWithinItsOwnWidth)
{
    auto wall = MakeWall({{PointF(0, 100), PointF(200, 100)}, {PointF(0, 300), PointF(200, 300)}}, {10, 40});
    struct Case {
        float y;
        int branch;
    } const cases[] = {{107, 0}, {93, 0}, {108, -1}, {322, 1}, {278, 1}, {323, -1}, {200, -1}};
    for (const Case& c : cases)
        EXPECT_EQ(wall->HitSubpath(PointF(100, c.y)), c.branch) << c.y;
}

TEST(WallItem, TheCursorHitsWithinSizeAndFiveScreenUnits)
{
    auto wall = MakeWall({{PointF(0, 100), PointF(200, 100)}}, {12});
    CViewContext context;
    context.ToolId = TOOL_SELECT;
    context.ZoomSettings.Zoom = 2;
    // Size 12 and 5 / 2: 14.5 across, half of it to each side.
    context.CursorPoint = PointF(100, 107.2f);
    EXPECT_TRUE(wall->HitTestAtCursor(context));
    context.CursorPoint = PointF(100, 107.3f);
    EXPECT_FALSE(wall->HitTestAtCursor(context));
    context.CursorPoint = PointF(100, 92.8f);
    EXPECT_TRUE(wall->HitTestAtCursor(context));
}

// A walled area's record gives a free wall the area's wall and, along it,
// the area's own inner stroke, not the stroke its embedded wall carries.
template <class AreaRecord>
void ExpectTheAreaStroke()
{
    WallCells cells;
    auto wall = MakeWall({{PointF(0, 0), PointF(100, 0)}}, {12});
    cells.Lend(*wall);
    AreaRecord area;
    CWallBandProp inside = area.GetWalls();
    inside.SetSize(18);
    CShadowProp embedded = inside.GetStroke();
    embedded.SetShow(false);
    embedded.SetSize(4);
    embedded.SetColor(0xFF0000FFu);
    inside.SetStroke(embedded);
    area.SetWalls(inside);
    CShadowProp own = area.GetInnerStroke();
    own.SetShow(true);
    own.SetSize(23);
    own.SetOpacity(40);
    own.SetColor(0xFF00AA00u);
    area.SetInnerStroke(own);

    ASSERT_TRUE(wall->ApplyProperties(&area));
    const CWallProperties taken = WallRecordOf(*wall);
    EXPECT_EQ(taken.GetSize(), 18);
    EXPECT_TRUE(taken.GetBand().GetStroke().GetShow());
    EXPECT_EQ(taken.GetBand().GetStroke().GetSize(), 23);
    EXPECT_EQ(taken.GetBand().GetStroke().GetOpacity(), 40);
    EXPECT_EQ(taken.GetBand().GetStroke().GetColor(), 0xFF00AA00u);
    wall->SetCacheSlots(nullptr, nullptr);
}

TEST(WallItem, ACorridorsOrARoomsRecordGivesTheWallTheAreasOwnStroke)
{
    {
        SCOPED_TRACE("corridor");
        ExpectTheAreaStroke<CCorridorProperties>();
    }
    {
        SCOPED_TRACE("closed area");
        ExpectTheAreaStroke<CRoomProperties>();
    }
}

// The openings set into a branch go with it; those on the branches that
// stay, stay.
TEST(WallItem, RemovingABranchTakesTheOpeningsOnIt)
{
    qlmtest::WallWithOpenings map({{PointF(0, 50), PointF(200, 50)}, {PointF(0, 150), PointF(200, 150)}}, {10, 10});
    CDoorWinItem* kept = map.Place(PointF(100, 50));
    map.Place(PointF(100, 150));
    ASSERT_EQ(map.wall.Openings().size(), 2u);
    CViewContext context;
    context.CursorPoint = PointF(30, 150);
    for (int click = 0; click < 3; ++click)
        map.wall.SetSelected(true, context.CursorPoint, context);
    ASSERT_EQ(map.wall.GetCurrentSubpath(), 1);
    map.wall.RemoveCurrentBranch();
    EXPECT_EQ(map.wall.Openings(), std::vector<CItem*>{kept});
}

// The record shown for the selected openings: one opening's own, several
// openings' merged record, on which a value they differ in is no longer
// valid; the wall's own with none selected.
TEST(WallItem, TheSelectedOpeningsShowTheirMergedRecord)
{
    qlmtest::WallWithOpenings map({PointF(0, 50), PointF(300, 50)}, 10);
    CDoorWinProperties open;
    open.SetDoorOpen(true);
    CDoorWinItem* first = map.Place(PointF(60, 50));
    CDoorWinItem* second = map.Place(PointF(200, 50), open);
    first->SetId(31);
    second->SetId(32);
    std::vector<int> ids;
    EXPECT_EQ(map.wall.GetSelectionProperties(ids), map.wall.GetProperties());

    map.wall.AppendSelectedChild(first);
    EXPECT_EQ(map.wall.GetSelectionProperties(ids), first->GetProperties());
    EXPECT_EQ(ids, std::vector<int>{31});

    map.wall.AppendSelectedChild(second);
    ids.clear();
    const auto* merged = dynamic_cast<const CDoorWinProperties*>(map.wall.GetSelectionProperties(ids));
    ASSERT_NE(merged, nullptr);
    EXPECT_NE(merged, first->GetProperties()) << "a merged copy";
    EXPECT_EQ(ids, (std::vector<int>{31, 32}));
    EXPECT_FALSE(merged->IsValid(CDoorWinProperties::kDoorOpen)) << "they differ in it";
    EXPECT_TRUE(merged->IsValid(CDoorWinProperties::kDoorStyle));
}

TEST(WallItem, AJoinedWallRunsOnFromTheEndItMeetsWithItsOwnWidth)
{
    auto wall = MakeWall({{PointF(0, 0), PointF(100, 0)}}, {12});
    auto next = MakeWall({{PointF(100, 0), PointF(100, 100)}}, {20});
    WallRecordOf(*wall).ExcludeSize();
    wall->JoinWall(*next);
    EXPECT_EQ(wall->GetBranchSizes().size(), BranchPointCounts(*wall).size());
    EXPECT_EQ(wall->GetBranchSizes().back(), 20);
    EXPECT_EQ(wall->HitSubpath(PointF(109, 90)), int(BranchPointCounts(*wall).size()) - 1);
    EXPECT_TRUE(wall->CopyProperties().GetBand().IsValid(CWallBandProp::kSize));
}

TEST(WallItem, TheSvgFormIsOneStrokedPathPerBranchAndTheOpeningsFollowTheirLayer)
{
    auto wall = MakeWall({{PointF(0, 0), PointF(100, 0)}, {PointF(0, 100), PointF(100, 100)}}, {12, 20});
    CSVGWriter svg(200, 200);
    wall->WriteSvg(svg, 1.0);
    const std::string body = svg.GetBody();
    const std::regex width("stroke-width=\"([0-9.]+)\"");
    std::vector<std::string> widths;
    for (auto it = std::sregex_iterator(body.begin(), body.end(), width); it != std::sregex_iterator(); ++it)
        widths.push_back((*it)[1]);
    EXPECT_EQ(widths, (std::vector<std::string>{"12", "20"})) << body;

    wall->Openings().push_back(new CDoorWinItem());
    const LayerMask openings = LayerMask(1) << EXPORT_LAYER_OPENINGS;
    CSVGWriter children(200, 200);
    EXPECT_FALSE(wall->WriteChildrenSvg(children, kAllLayers & ~openings, false, false, 1.0));
    EXPECT_TRUE(children.GetBody().empty());
    EXPECT_TRUE(wall->WriteChildrenSvg(children, openings, false, false, 1.0));
    EXPECT_FALSE(wall->WriteChildrenSvg(children, openings, false, true, 1.0));  // none selected
}

}  // namespace

// A dragged rectangle is a band all round it: four sides, one width; its
// base path keeps the open outline of the shape's corners.
TEST(WallItem, ADraggedRectangleIsClosedAllRound)
{
    CWallItem wall;
    CWallToolSettings tool;
    tool.DrawShape = 0;
    tool.PenType = CToolSettings::kPenDragShape;
    wall.ApplyToolSettings(tool);
    wall.AddDrawingPoint(PointF(100, 100));
    wall.BeginStroke(PointF(300, 200));
    wall.RebuildShapeFromCorners();
    WallCells cells;
    CCreationContext context;
    context.cacheSlot = &cells.cache;
    context.secondSlot = &cells.composite;
    wall.CompleteCreation(context);
    std::vector<std::vector<PointF>> figures;
    std::vector<std::vector<Gdiplus::BYTE>> types;
    CUtilities::SplitPathFigures(wall.GetPath(), figures, &types);
    ASSERT_EQ(types.size(), 1u);
    ASSERT_FALSE(types[0].empty());
    EXPECT_TRUE(types[0].back() & Gdiplus::PathPointTypeCloseSubpath) << "closed";
    EXPECT_EQ(wall.GetBranchSizes(), std::vector<int>{12});
    // The band covers the middle of every side, the left one too.
    Gdiplus::GraphicsPath band;
    wall.AppendPathTo(&band, false);
    for (const PointF& side : {PointF(200, 100), PointF(300, 150), PointF(200, 200), PointF(100, 150)})
        EXPECT_TRUE(band.IsVisible(side)) << side.X << "," << side.Y;
    EXPECT_EQ(wall.GetBasePath()->GetPointCount(), 4);
    wall.SetCacheSlots(nullptr, nullptr);
}
