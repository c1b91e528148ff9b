// The wall as an item: its branch widths through drawing and committing,
// copies, the stroke width, the hit tests of its branches and of the cursor,
// the uniform-size rule of its record, applying records, transforms, joins,
// removing a branch and its SVG form.
#include "items/wall/WallItem.h"
#include "items/wall/WallTestItems.h"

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

std::vector<int> Figures(CWallItem& wall)
{
    std::vector<std::vector<PointF>> figures;
    CUtilities::SplitPathFigures(wall.GetPath(), figures, nullptr);
    std::vector<int> counts;
    for (const auto& figure : figures)
        counts.push_back(int(figure.size()));
    return counts;
}

TEST(WallItem, DrawnBranchesEachKeepOneWidthOnceCommitted)
{
    CWallItem drawn;
    EXPECT_EQ(drawn.GetBranchSizes(), std::vector<int>{12});
    EXPECT_EQ(drawn.GetType(), int(ItemType::Wall));
    EXPECT_TRUE(drawn.CanBlockLight());

    // Three branches by the tool: clicks, with a new figure between them.
    drawn.AddDrawingPoint(PointF(10, 10));
    drawn.AddDrawingPoint(PointF(100, 10));
    drawn.AddDrawingPoint(PointF(100.3f, 10.2f));  // within half a unit: ignored
    drawn.StartFigure();
    drawn.AddDrawingPoint(PointF(100, 80));
    drawn.StartFigure();
    drawn.AddDrawingPoint(PointF(30, 80));
    // A figure started and never drawn, and one entry more from elsewhere.
    drawn.StartFigure();
    std::vector<int> widths = drawn.GetBranchSizes();
    widths.push_back(12);
    drawn.SetBranchSizes(widths);
    ASSERT_EQ(Figures(drawn), (std::vector<int>{2, 2, 2}));

    WallCells cells;
    CCreationContext context;
    context.cacheSlot = &cells.cache;
    context.secondSlot = &cells.composite;
    drawn.CompleteCreation(context);
    EXPECT_EQ(drawn.GetBranchSizes(), (std::vector<int>{12, 12, 12}));
    EXPECT_NE(drawn.GetId(), 0);
    EXPECT_NE(cells.cache, nullptr);
    EXPECT_NE(cells.composite, nullptr);
    drawn.SetCacheSlots(nullptr, nullptr);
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

TEST(WallItem, TheRecordsSizeStandsForTheCurrentBranchOrForAllWhenTheyAgree)
{
    struct Case {
        std::vector<int> widths;
        int current;
        bool uniform;
        int size;
    } const cases[] = {
        {{12, 12, 12}, -1, true, 12},
        {{12, 20}, -1, false, 12},
        {{12, 20}, 1, true, 20},
        {{20}, -1, true, 12},  // the record keeps its own Size; its copy takes the one width
    };
    for (const Case& c : cases) {
        auto wall = std::make_unique<CTestWall>();
        for (size_t i = 0; i < c.widths.size(); ++i)
            qlmtest::AddWallBranch(*wall, {PointF(0, 50.0f * i), PointF(100, 50.0f * i)});
        wall->SetBranchSizes(c.widths);
        wall->SetCurrentBranch(c.current);
        const CWallProperties& record = WallRecordOf(*wall);
        EXPECT_EQ(record.GetUniformSize(), c.uniform) << c.widths.size() << " " << c.current;
        EXPECT_EQ(record.GetSize(), c.size) << c.widths.size() << " " << c.current;
    }
    auto single = MakeWall({{PointF(0, 0), PointF(100, 0)}}, {20});
    EXPECT_EQ(single->CopyProperties().GetSize(), 20);
}

TEST(WallItem, AppliedSizesReachTheCurrentBranchOrEveryBranchWhenValid)
{
    WallCells cells;
    auto wall = MakeWall({{PointF(0, 0), PointF(100, 0)}, {PointF(0, 100), PointF(100, 100)}}, {12, 20});
    cells.Lend(*wall);

    wall->SetCurrentBranch(1);
    CWallProperties record = WallRecordOf(*wall);
    EXPECT_EQ(record.GetSize(), 20);
    record.SetSize(30);
    EXPECT_TRUE(wall->ApplyProperties(&record));
    EXPECT_EQ(wall->GetBranchSizes(), (std::vector<int>{12, 30}));

    // No current branch: a valid Size goes onto every branch, one whose bit
    // is clear onto none.
    wall->SetCurrentBranch(-1);
    record = WallRecordOf(*wall);
    record.SetSize(40);
    record.ExcludeSize();
    EXPECT_TRUE(wall->ApplyProperties(&record));
    EXPECT_EQ(wall->GetBranchSizes(), (std::vector<int>{12, 30}));
    record.SetSize(44);
    EXPECT_TRUE(wall->ApplyProperties(&record));
    EXPECT_EQ(wall->GetBranchSizes(), (std::vector<int>{44, 44}));
    EXPECT_GE(wall->GetBounds(false).Height, 144.0f);

    // A current branch the wall does not hold counts as none.
    wall->SetCurrentBranch(5);
    record.SetSize(50);
    EXPECT_TRUE(wall->ApplyProperties(&record));
    EXPECT_EQ(wall->GetBranchSizes(), (std::vector<int>{50, 50}));

    // A rename alone changes no width.
    CWallProperties renamed = WallRecordOf(*wall);
    CNameProp name;
    name.SetName(wxS("North"));
    renamed.SetName(name);
    renamed.SetSize(10);
    renamed.ExcludeSize();
    wall->SetCurrentBranch(-1);
    wall->ApplyProperties(&renamed);
    EXPECT_EQ(wall->GetBranchSizes(), (std::vector<int>{50, 50}));
    wall->SetCacheSlots(nullptr, nullptr);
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
    CWallProperties inside = area.GetWalls();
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
    EXPECT_TRUE(taken.GetStroke().GetShow());
    EXPECT_EQ(taken.GetStroke().GetSize(), 23);
    EXPECT_EQ(taken.GetStroke().GetOpacity(), 40);
    EXPECT_EQ(taken.GetStroke().GetColor(), 0xFF00AA00u);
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

TEST(WallItem, AMoveCarriesTheOutlineAlongAndAScaleMeasuresItAfresh)
{
    auto wall = MakeWall({{PointF(0, 100), PointF(200, 100)}}, {20});
    const RectF before = wall->GetBounds(false);
    Gdiplus::Matrix move;
    move.Translate(50, 30);
    wall->Transform(move, false);
    const RectF moved = wall->GetBounds(false);
    EXPECT_FLOAT_EQ(moved.X, before.X + 50);
    EXPECT_FLOAT_EQ(moved.Y, before.Y + 30);
    Gdiplus::GraphicsPath outline;
    wall->AppendPathTo(&outline, false);
    EXPECT_TRUE(qlmtest::RectNear(qlmtest::BoundsOf(outline), RectF(50, 120, 200, 20), 0.5));

    // Twice the size: the band measures 40 across now.
    Gdiplus::Matrix scale;
    scale.Scale(2, 2);
    wall->Transform(scale, false);
    Gdiplus::GraphicsPath scaled;
    wall->AppendPathTo(&scaled, false);
    EXPECT_TRUE(qlmtest::RectNear(qlmtest::BoundsOf(scaled), RectF(100, 250, 400, 20), 0.5));
    EXPECT_GE(wall->GetBounds(false).Width, 400.0f);
}

TEST(WallItem, RemovingTheCurrentBranchTakesItsWidth)
{
    auto wall = MakeWall({{PointF(0, 0), PointF(100, 0)}, {PointF(0, 100), PointF(100, 100)},
                          {PointF(0, 200), PointF(100, 200)}},
                         {10, 20, 30});
    wall->RemoveCurrentBranch();
    EXPECT_EQ(wall->GetBranchSizes(), (std::vector<int>{10, 20, 30}));
    wall->SetCurrentBranch(1);
    wall->RemoveCurrentBranch();
    EXPECT_EQ(wall->GetBranchSizes(), (std::vector<int>{10, 30}));
    EXPECT_EQ(Figures(*wall), (std::vector<int>{2, 2}));
    EXPECT_EQ(wall->GetCurrentSubpath(), -1);
    EXPECT_EQ(wall->HitSubpath(PointF(50, 200)), 1);
}

TEST(WallItem, AJoinedWallRunsOnFromTheEndItMeetsWithItsOwnWidth)
{
    auto wall = MakeWall({{PointF(0, 0), PointF(100, 0)}}, {12});
    auto next = MakeWall({{PointF(100, 0), PointF(100, 100)}}, {20});
    WallRecordOf(*wall).ExcludeSize();
    wall->JoinWall(*next);
    EXPECT_EQ(wall->GetBranchSizes().size(), Figures(*wall).size());
    EXPECT_EQ(wall->GetBranchSizes().back(), 20);
    EXPECT_EQ(wall->HitSubpath(PointF(109, 90)), int(Figures(*wall).size()) - 1);
    EXPECT_TRUE(wall->CopyProperties().IsValid(CWallProperties::kSize));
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
