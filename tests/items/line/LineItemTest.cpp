// The line item: the records it takes, its hit tests and branches,
// joining, committing a drawing and the archive. What every branched line
// does is in tests/items/base/BranchedLineTest.cpp.
#include "items/line/LineTestItems.h"
#include "items/road/RoadProperties.h"
#include "items/road/RoadTestItems.h"
#include "items/road/SearouteProperties.h"
#include "support/RecordArchive.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using Gdiplus::PointF;
using Gdiplus::RectF;
using qlmtest::RoadBranch;
using qlmtest::LineRecord;
using qlmtest::PlacedLine;
using qlmtest::SetBranchLines;

namespace {

// Gives a line that has its pen type but no points yet, ready for AddDrawingPoint.
CLineItem LineDrawnWith(int pen)
{
    CLineItem line;
    CLineToolSettings tool;
    tool.PenType = pen;
    line.ApplyToolSettings(tool);
    return line;
}

// One line takes a series of records, and each step starts from what the last one left: the name
// "Border" and the route's caps are checked again several steps later. The order of the steps
// therefore matters. ApplyProperties answers whether the record was taken.
TEST(LineItem, RecordsOfEachKindAreTakenAsTheyShould)
{
    PlacedLine map({{{PointF(0, 0), PointF(100, 40)}}});
    CLineItem& line = map.line;
    line.SetAngle(30);

    // The line is handed its own record, so nothing differs and it reports no change; a null
    // record is refused in the same way.
    EXPECT_FALSE(line.ApplyProperties(&LineRecord(line))) << "an equal record";
    EXPECT_FALSE(line.ApplyProperties(nullptr));

    // A rename alone: the name, nothing redrawn, the box kept.
    CLineProperties renamed = LineRecord(line);
    CNameProp name;
    name.SetName(wxS("Border"));
    renamed.SetName(name);
    // Taken before the rename, to compare with the box after it.
    const RectF box = line.GetSelectionBoxRect();
    EXPECT_TRUE(line.ApplyProperties(&renamed));
    EXPECT_EQ(LineRecord(line).GetName().GetName(), wxS("Border"));
    EXPECT_EQ(line.GetSelectionBoxRect().X, box.X);
    EXPECT_DOUBLE_EQ(line.GetAngle(), 30);

    // The colour keeps the angle; the size turns it back to 0.
    CLineProperties recoloured = LineRecord(line);
    recoloured.SetColor(0xFF00FF00);
    EXPECT_TRUE(line.ApplyProperties(&recoloured));
    EXPECT_DOUBLE_EQ(line.GetAngle(), 30);
    // Copied after the colour was applied, so that Size alone differs and the angle's return to 0
    // can only come from it.
    CLineProperties wider = LineRecord(line);
    wider.SetSize(10);
    EXPECT_TRUE(line.ApplyProperties(&wider));
    EXPECT_DOUBLE_EQ(line.GetAngle(), 0);
    EXPECT_EQ(LineRecord(line).GetSize(), 10);

    // A travel route: its values, its one cap at both ends.
    CSearouteProperties route;
    route.SetSize(6);
    route.SetOpacity(70);
    route.SetCapSize(2);
    route.SetDashStyle(3);
    route.SetColor(0xFF336699);
    route.SetEndCap(ROUTE_CAP_ARROW);
    // Two caps that differ from each other and from the route's arrow, so both ends must be
    // overwritten for the checks below to pass.
    LineRecord(line).SetStartCap(LINE_CAP_NONE);
    LineRecord(line).SetEndCap(LINE_CAP_SQUARE);
    EXPECT_TRUE(line.ApplyProperties(&route));
    const CLineProperties& fromRoute = LineRecord(line);
    EXPECT_EQ(fromRoute.GetSize(), 6);
    EXPECT_EQ(fromRoute.GetOpacity(), 70);
    EXPECT_EQ(fromRoute.GetCapSize(), 2);
    EXPECT_EQ(fromRoute.GetOutlineStyle(), 3);
    EXPECT_EQ(fromRoute.GetColor(), 0xFF336699u);
    EXPECT_EQ(fromRoute.GetStartCap(), int(LINE_CAP_ARROW));
    EXPECT_EQ(fromRoute.GetEndCap(), int(LINE_CAP_ARROW));
    EXPECT_EQ(fromRoute.GetName().GetName(), wxS("Border")) << "the line keeps its name";

    // A road: its size and its fill's colour, opacity and dash style; the
    // caps and their size stay.
    CRoadProperties road;
    road.SetSize(12);
    // This is a copy, so the changed fill has to be put back with SetSolidFill before the road
    // carries it.
    CSolidFillProp fill = road.GetSolidFill();
    fill.SetColor(0xFFAA5500);
    fill.SetOpacity(40);
    fill.SetStyle(1);
    road.SetSolidFill(fill);
    EXPECT_TRUE(line.ApplyProperties(&road));
    EXPECT_EQ(LineRecord(line).GetSize(), 12);
    EXPECT_EQ(LineRecord(line).GetColor(), 0xFFAA5500u);
    EXPECT_EQ(LineRecord(line).GetOpacity(), 40);
    EXPECT_EQ(LineRecord(line).GetOutlineStyle(), 1);
    // Arrow and cap size 2 still come from the route applied above; a road has nothing to replace
    // them with here.
    EXPECT_EQ(LineRecord(line).GetStartCap(), int(LINE_CAP_ARROW));
    EXPECT_EQ(LineRecord(line).GetCapSize(), 2);

    // Locked: no line record is taken.
    line.SetSelected(true, PointF(0, 0), CViewContext());
    line.SetLockedProperties(true);
    // Checked first, because without the lock the refusal below would prove nothing.
    ASSERT_TRUE(line.IsLockedProperties());
    CLineProperties locked = LineRecord(line);
    locked.SetSize(3);
    EXPECT_FALSE(line.ApplyProperties(&locked));
    // Still the road's 12, not the 3 that was refused.
    EXPECT_EQ(LineRecord(line).GetSize(), 12);
}

TEST(LineItem, BoundsAreTheStrokedLineGrownByTheCapMargin)
{
    // The line stroked as drawn (a bare end flat on a solid line, round on a
    // dashed one, round joins, an end shape a cap unit about its end), then
    // CapSize x Size / 2 on every side (nothing with both caps 255).
    struct Case {
        const char* what;
        std::vector<PointF> points;
        int size, capSize, startCap, endCap, style;
        RectF bounds;
    };
    const std::vector<PointF> straight = {PointF(0, 0), PointF(100, 0)};
    // For the first case half the size is 2 and the margin is 4 x 1 / 2 = 2. The flat ends add
    // nothing in length, so x runs from -2 to 102 and y from -4 to 4. Dashed, the round ends add 2
    // more at each end, so x runs from -4 to 104. The bend ends flat at y 50, so only the margin
    // is added there, while its round join adds 2 + 2 to the right of x 100.
    const Case cases[] = {
        {"solid, no end shapes", straight, 4, 1, LINE_CAP_NONE, LINE_CAP_NONE, 0, RectF(-2, -4, 104, 8)},
        {"dashed, round ends", straight, 4, 1, LINE_CAP_NONE, LINE_CAP_NONE, 1, RectF(-4, -4, 108, 8)},
        {"no margin at all", straight, 4, 1, LINE_CAP_NO_MARGIN, LINE_CAP_NO_MARGIN, 0, RectF(0, -2, 100, 4)},
        {"a bend: a round join, flat ends", {PointF(0, 0), PointF(100, 0), PointF(100, 50)}, 4, 1, LINE_CAP_NONE,
         LINE_CAP_NONE, 0, RectF(-2, -4, 106, 56)},
        // Size 4, CapSize 2: a unit of 8 and a margin of 4; the arrow's end
        // reaches 2 + 8 in all.
        {"an arrow at the start only", straight, 4, 2, LINE_CAP_ARROW, LINE_CAP_NONE, 0, RectF(-10, -10, 114, 20)},
        {"an open arrow at the end", straight, 4, 1, LINE_CAP_NONE, LINE_CAP_OPEN_ARROW, 0, RectF(-2, -10, 112, 20)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PlacedLine map({{c.points}});
        // The record is changed in place, without ApplyProperties, so the bounds asked for below
        // must follow its present values and not those the line was placed with.
        CLineProperties& r = LineRecord(map.line);
        r.SetSize(c.size);
        r.SetCapSize(c.capSize);
        r.SetStartCap(c.startCap);
        r.SetEndCap(c.endCap);
        r.SetOutlineStyle(c.style);
        const RectF b = map.line.GetBounds(false);
        EXPECT_FLOAT_EQ(b.X, c.bounds.X);
        EXPECT_FLOAT_EQ(b.Y, c.bounds.Y);
        EXPECT_FLOAT_EQ(b.Width, c.bounds.Width);
        EXPECT_FLOAT_EQ(b.Height, c.bounds.Height);
    }
}

// The reach is 5 screen pixels, turned into map units by the zoom, plus Size in map units. With
// Size 4 that is 5 / 0.5 + 4 = 14 at zoom 0.5, so 13 hits; at zoom 2 it is 5 / 2 + 4 = 6.5, so 6
// hits and 13 does not. With half the size, 6 at zoom 2 would miss.
TEST(LineItem, TheCursorHitsWithinFivePixelsPlusTheWholeSize)
{
    CLineItem line;
    SetBranchLines(line, {{{PointF(0, 0), PointF(200, 0)}}});
    LineRecord(line).SetSize(4);
    struct Case {
        double zoom;
        float off;
        bool hit;
    };
    for (const Case& c : {Case{0.5, 13, true}, Case{2, 13, false}, Case{2, 6, true}}) {
        CViewContext context;
        context.ZoomSettings.Zoom = c.zoom;
        context.CursorPoint = PointF(100, c.off);
        EXPECT_EQ(line.HitTestAtCursor(context), c.hit) << c.zoom << " " << c.off;
    }
    // The point is right on the line and still gives -1: a branch index is only given where there
    // are several branches to choose from.
    EXPECT_EQ(line.HitSubpath(PointF(100, 0)), -1) << "a line of one branch";
}

TEST(LineItem, BranchesAreFoundAndRemovedOneByOne)
{
    PlacedLine map({{{PointF(0, 0), PointF(100, 0)}}, {{PointF(0, 100), PointF(100, 100)}}});
    CLineItem& line = map.line;
    // With the default Size of 4 the reach is 9, so 8 off the second branch finds it and 10 off
    // does not. No zoom is involved in this test.
    EXPECT_EQ(line.HitSubpath(PointF(50, 108)), 1) << "within Size + 5";
    EXPECT_EQ(line.HitSubpath(PointF(50, 110)), -1);
    // RemoveCurrentBranch works on the branch selected here, so the selection has to come first
    // and is asserted below.
    qlmtest::SelectBranchAt(line, PointF(50, 100));
    ASSERT_EQ(line.GetCurrentSubpath(), 1);
    line.RemoveCurrentBranch();
    EXPECT_EQ(line.GetPath()->GetPoints(), (std::vector<PointF>{PointF(0, 0), PointF(100, 0)}));
    // The base path must lose the same branch as the drawn one, or the two would no longer match.
    EXPECT_EQ(line.GetBasePath()->GetPointCount(), 2);
    // Index 1 no longer exists after the removal, so the current branch is reset.
    EXPECT_EQ(line.GetCurrentSubpath(), -1);
    // The branches lay 100 apart, so a height under 50 shows that the box was made anew from the
    // branch that is left.
    EXPECT_LT(line.GetSelectionBoxRect().Height, 50) << "the box fits what is left";
}

TEST(LineItem, CommittingGivesAnIdTheCacheAndTheBoxAndJoiningRunsOn)
{
    CLineItem line = LineDrawnWith(CToolSettings::kPenLine);
    for (const PointF& p : {PointF(0, 0), PointF(60, 0)})
        line.AddDrawingPoint(p);
    // CompleteCreation puts the finished picture into this slot. It starts null so that the check
    // below can tell whether one was made, and the test owns the bitmap and deletes it at the end.
    Gdiplus::Bitmap* cell = nullptr;
    CCreationContext context;
    context.cacheSlot = &cell;
    line.CompleteCreation(context);
    EXPECT_NE(line.GetId(), 0);
    EXPECT_NE(cell, nullptr) << "the picture is made";
    // The points are 60 apart; the box is wider because it also takes in the stroke and its
    // margins.
    EXPECT_GT(line.GetSelectionBoxRect().Width, 60);

    CLineItem more;
    // Starts 5 beyond the line's end at x 60 and leads away from it, so the joined line must
    // finish at this line's far end.
    SetBranchLines(more, {{{PointF(65, 0), PointF(120, 30)}}});
    line.JoinLine(more);
    EXPECT_EQ(line.GetPath()->GetPoints().back(), PointF(120, 30));
    // The box has to grow with the joined part; the old one was made for a line ending at x 60.
    EXPECT_GT(line.GetSelectionBoxRect().Width, 120);
    delete cell;
}

TEST(LineItem, TheArchiveKeepsBothPathsTheRecordAndTheBoxAngle)
{
    PlacedLine map({{{PointF(10, 10), PointF(80, 40), PointF(120, 10)}}});
    CLineItem& line = map.line;
    LineRecord(line).SetStartCap(LINE_CAP_CIRCLE);
    LineRecord(line).SetColor(0xFF336699);
    // An angle other than 0, so that one lost in the archive would show after reading.
    line.SetAngle(45);
    const auto write = [&](CMapArchive& ar) { line.Serialize(ar, 0, CMapArchive::kFormatMinor, false); };
    const std::string xml = qlmtest::WriteXml(write);
    const std::string binary = qlmtest::WriteBinary(write);
    for (const bool isXml : {true, false}) {
        SCOPED_TRACE(isXml ? "XML" : "binary");
        // A new line for each form, so that nothing read from the XML can stand in for something
        // missing in the binary.
        CLineItem read;
        const auto load = [&](CMapArchive& ar) { read.Serialize(ar, 0, CMapArchive::kFormatMinor, false); };
        ASSERT_TRUE(isXml ? qlmtest::ReadXml(xml, load)
                          : qlmtest::ReadBinary(binary, 0, CMapArchive::kFormatMinor, load));
        EXPECT_EQ(read.GetPath()->GetPoints(), line.GetPath()->GetPoints());
        EXPECT_EQ(read.GetBasePath()->GetPoints(), line.GetBasePath()->GetPoints());
        EXPECT_TRUE(LineRecord(read) == LineRecord(line));
        EXPECT_DOUBLE_EQ(read.GetAngle(), 45);
        // Compares the box's eight points one by one, within 0.01 since they are floating-point
        // results; this also covers where the turned box lies, which the angle alone would not.
        const CSelectionBox& a = read.GetSelectionBox();
        const CSelectionBox& b = line.GetSelectionBox();
        for (int i = 0; i < 8; ++i) {
            EXPECT_NEAR(a.GetPoints()[i].X, b.GetPoints()[i].X, 0.01) << i;
            EXPECT_NEAR(a.GetPoints()[i].Y, b.GetPoints()[i].Y, 0.01) << i;
        }
    }
    // Reading back would also succeed under another element name, so the name in the XML is
    // checked by itself.
    EXPECT_NE(xml.find("<LineProp"), std::string::npos);
}

}  // namespace
