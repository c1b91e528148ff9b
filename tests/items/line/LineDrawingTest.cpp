// What a line looks like: its plain ends by dash style, its end shapes
// sized by the line and kept inside its picture, one opacity over its
// crossings in the cache, the line being drawn, the plain line while its
// shape is edited, values read from a file drawn safely, and its SVG form.
#include "items/line/LineTestItems.h"
#include "items/road/RoadTestItems.h"
#include "records/ToolId.h"
#include "render/PictureCanvas.h"
#include "render/svg/SVGWriter.h"

#include <gtest/gtest.h>

#include <memory>

using Gdiplus::PointF;
using Gdiplus::RectF;
using qlmtest::LineRecord;
using qlmtest::PlacedLine;
using qlmtest::SetBranchLines;

namespace {

// Draws one line per style and probes just outside its start. Size 10 gives a half width of 5, so
// a round end reaches back to x 35 and covers the probed pixel at 36, while a flat end stops at x
// 40. Both caps are off so that no end shape covers the probe.
TEST(LineDrawing, PlainEndsAreFlatWhenSolidAndRoundWhenDashed)
{
    for (const int style : {0, 1}) {
        SCOPED_TRACE(style);
        PlacedLine map({{{PointF(40, 50), PointF(160, 50)}}});
        CLineProperties& r = LineRecord(map.line);
        r.SetSize(10);
        r.SetStartCap(LINE_CAP_NONE);
        r.SetEndCap(LINE_CAP_NONE);
        r.SetOutlineStyle(style);
        qlmtest::Canvas canvas(200, 100);
        map.line.Draw(&canvas.graphics, false, false, 1.0);
        // This pixel lies 2 inside the start, where both kinds of end are covered; without it an
        // empty picture would pass for a flat end.
        EXPECT_GT(canvas.Alpha(42, 50), 200) << "the line";
        // Past the end by 3, within the round end's radius of 5.
        EXPECT_EQ(canvas.Alpha(36, 50) > 100, style != 0);
    }
}

TEST(LineDrawing, AnArrowHeadIsSizedByTheLineAndKeptInsideTheCache)
{
    PlacedLine map({{{PointF(100, 100), PointF(220, 100)}}});
    CLineProperties& r = LineRecord(map.line);
    r.SetSize(4);
    r.SetCapSize(2);
    r.SetStartCap(LINE_CAP_ARROW);
    r.SetEndCap(LINE_CAP_NONE);
    const RectF bounds = map.line.GetBounds(false);
    // An assertion, because the canvas below takes its size from these bounds and the scan relies
    // on the head fitting in it.
    ASSERT_LE(bounds.Y, 92) << "the head reaches 8 to each side";
    qlmtest::Canvas canvas(int(bounds.Width), int(bounds.Height));
    map.DrawCached(canvas.graphics);
    // Near the head's base (16 back from the tip at x 100) it spans 16.
    const int x = int(113 - bounds.X);
    // Stays -1 until a covered row is found, so a column with nothing drawn fails the check on top
    // below.
    int top = -1;
    int bottom = -1;
    for (int y = 0; y < int(bounds.Height); ++y)
        if (canvas.Alpha(x, y) > 128) {
            if (top < 0)
                top = y;
            bottom = y;
        }
    // Row 0 and the last row must stay uncovered: a head that touched either could have been cut
    // there and still look whole.
    ASSERT_GE(top, 1) << "not cut at the picture's edge";
    EXPECT_LT(bottom, int(bounds.Height) - 1);
    // Column 113 is 13 back from the tip of a head 16 long and 16 wide, so it should cover about
    // 13 rows. The tolerance allows for smoothed edges and for bounds that don't fall on whole
    // pixels.
    EXPECT_NEAR(bottom - top + 1, 16 * 13 / 16.0, 2.5) << "a triangle 16 wide at its base, 16 long";
    EXPECT_GT(canvas.Alpha(int(101 - bounds.X), int(100 - bounds.Y)), 100) << "the tip";
}

TEST(LineDrawing, TheCacheShowsOneOpacityWhereTheLineCrossesItself)
{
    // Two crossing branches with arrowheads, at 50 %.
    PlacedLine map({{{PointF(20, 20), PointF(120, 120)}}, {{PointF(120, 20), PointF(20, 120)}}});
    CLineProperties& r = LineRecord(map.line);
    r.SetSize(8);
    r.SetOpacity(50);
    r.SetColor(0xFF0000FF);
    // 50 % of 255 is 127.5, cut down to 127.
    EXPECT_EQ(map.line.DrawnAlpha(), 127);
    const RectF bounds = map.line.GetBounds(false);
    qlmtest::Canvas cached(int(bounds.Width), int(bounds.Height));
    map.DrawCached(cached.graphics);
    // The cached picture starts at the top left of the bounds, so map points are shifted by it
    // before a pixel is read.
    const auto inCache = [&](float x, float y) { return cached.Alpha(int(x - bounds.X), int(y - bounds.Y)); };
    EXPECT_NEAR(inCache(70, 70), 127, 1) << "the crossing";
    EXPECT_NEAR(inCache(45, 45), 127, 1) << "elsewhere";
    // Straight onto the view the pen's own alpha adds up there.
    qlmtest::Canvas direct(160, 160);
    map.line.Draw(&direct.graphics, false, false, 1.0);
    EXPECT_NEAR(direct.Alpha(45, 45), 127, 1);
    // Two layers of alpha 127 give about 127 + 127 x 128 / 255 = 191, well over the single layer's
    // 127.
    EXPECT_GT(direct.Alpha(70, 70), 160);
}

TEST(LineDrawing, ValuesOutOfRangeDrawSafelyAndTheFileKeepsThem)
{
    PlacedLine map({{{PointF(20, 50), PointF(180, 50)}}});
    CLineProperties& r = LineRecord(map.line);
    r.SetSize(-3);
    r.SetCapSize(0);
    r.SetOpacity(250);
    r.SetOutlineStyle(9);
    r.SetStartCap(77);
    r.SetEndCap(-2);
    // The record keeps what it is given and the Drawn functions bring it into range: sizes below 1
    // become 1, an opacity over 100 draws as full alpha, and an unknown style or cap falls back to
    // solid or none.
    EXPECT_EQ(map.line.DrawnSize(), 1);
    EXPECT_EQ(map.line.DrawnCapSize(), 1);
    EXPECT_EQ(map.line.DrawnAlpha(), 255);
    EXPECT_EQ(map.line.DrawnStyle(), 0);
    EXPECT_EQ(CLineItem::DrawnCap(77), int(LINE_CAP_NONE));
    EXPECT_EQ(CLineItem::DrawnCap(-2), int(LINE_CAP_NONE));
    qlmtest::Canvas canvas(200, 100);
    map.line.Draw(&canvas.graphics, false, false, 1.0);
    EXPECT_GT(canvas.Alpha(100, 50), 100) << "a solid 1-unit line";
    // Read after drawing, to show that the corrected values were not written back into the record.
    EXPECT_EQ(r.GetSize(), -3);
    EXPECT_EQ(r.GetOpacity(), 250);
}

TEST(LineDrawing, TheLineBeingDrawnShowsItsRubberBandAndAnEditedLineIsPlainBlack)
{
    CLineItem drawing;
    CLineToolSettings tool;
    tool.PenType = CToolSettings::kPenLine;
    drawing.ApplyToolSettings(tool);
    drawing.AddDrawingPoint(PointF(20, 20));
    drawing.AddDrawingPoint(PointF(100, 20));
    // Leaves a stroke open from the last point (100, 20) to the pointer at (100, 90); this
    // unfinished piece is the band probed below.
    drawing.BeginStroke(PointF(100, 90));
    LineRecord(drawing).SetEndCap(LINE_CAP_NONE);
    LineRecord(drawing).SetStartCap(LINE_CAP_NONE);
    qlmtest::Canvas canvas(240, 240);
    drawing.Draw(&canvas.graphics, false, false, 2.0);
    // Pixels are map units times the zoom: (120, 40) is the map point (60, 20) on the drawn
    // segment, and (200, 140) is (100, 70) on the band.
    EXPECT_GT(canvas.Alpha(120, 40), 200) << "the drawn segment at zoom 2";
    EXPECT_GT(canvas.Alpha(200, 140), 200) << "the band to the pointer";
    // The points span 70 map units in height, which the zoom of 2 makes 140.
    EXPECT_GT(drawing.GetDrawnExtent().Height, 100);

    PlacedLine map({{{PointF(20, 50), PointF(180, 50)}}});
    LineRecord(map.line).SetSize(12);
    LineRecord(map.line).SetColor(0xFFFF0000);
    CViewContext context;
    context.ToolId = TOOL_EDIT_SHAPE;
    // The tool in the context is what makes this selection a shape edit, so the context has to be
    // filled before the call.
    map.line.SetSelected(true, PointF(100, 50), context);
    qlmtest::Canvas edited(200, 100);
    map.line.Draw(&edited.graphics, false, false, 1.0);
    EXPECT_GT(edited.Alpha(100, 50), 200);
    // The record's colour is pure red, so a red channel of 0 shows that it was not used.
    EXPECT_EQ(edited.Red(100, 50), 0) << "black";
    EXPECT_EQ(edited.Alpha(100, 54), 0) << "2 pixels wide, not 12";
}

TEST(LineDrawing, TheSvgFormIsOneStrokedPathWithoutHeads)
{
    PlacedLine map({{{PointF(10, 10), PointF(110, 10)}}});
    LineRecord(map.line).SetSize(4);
    LineRecord(map.line).SetStartCap(LINE_CAP_ARROW);
    LineRecord(map.line).SetEndCap(LINE_CAP_CIRCLE);
    CSVGWriter svg(240, 40);
    map.line.WriteSvg(svg, 2.0);
    const std::string text = svg.GetBody();
    // The second search starts one character after the first match, so finding nothing there means
    // the caps added no paths of their own.
    EXPECT_EQ(text.find("<path", text.find("<path") + 1), std::string::npos) << text;
    // Size 4 at a scale of 2 gives 8. The closing quote is left out so that decimals may follow.
    EXPECT_NE(text.find("stroke-width=\"8"), std::string::npos) << text;
    EXPECT_NE(text.find("fill=\"none\""), std::string::npos) << text;
}

}  // namespace
