// The shape item: the outlines the shape tool leaves (dragged boxes, pen
// clicks), its bounds and stroke width, what it looks like (fill, outline,
// the preview while it is drawn), its SVG form, how it takes a new record,
// and its archive form in both file forms and in the layout of format 0.26.
#include "items/shape/ShapeItem.h"
#include "render/PictureCanvas.h"
#include "render/svg/SVGWriter.h"
#include "support/RecordArchive.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

using Gdiplus::PointF;
using Gdiplus::RectF;
using qlmtest::Canvas;

namespace {

// The item with the fields the tests set by hand opened up.
struct TestShape : CShapeItem {
    using CItem::m_lockedProperties;
    using CItem::m_selected;
    using CItem::m_viewContext;
};

// Settings for a shape dragged out in one stroke: 0 is the rectangle, 1 the ellipse and 2 the
// polygon. The number of sides matters for the polygon alone. The pen type is left at its default,
// which is the dragging one.
CShapeToolSettings DragTool(int drawShape, int sides = 5)
{
    CShapeToolSettings tool;
    tool.DrawShape = drawShape;
    tool.PolygonSides = sides;
    return tool;
}

// Settings for an outline clicked corner by corner: with the line pen each AddDrawingPoint stands
// for one click, where a dragged shape takes a press and a pointer position.
CShapeToolSettings PenTool()
{
    CShapeToolSettings tool;
    tool.DrawShape = 3;
    tool.PenType = CToolSettings::kPenLine;
    return tool;
}

// A shape dragged from the press to the pointer and committed.
std::unique_ptr<TestShape> Dragged(const CShapeToolSettings& tool, PointF press, PointF pointer,
                                   Gdiplus::Bitmap** cell = nullptr)
{
    auto shape = std::make_unique<TestShape>();
    // The settings come before the first point because they decide what the points mean: two
    // opposite corners of a box here, single corners with the pen.
    shape->ApplyToolSettings(tool);
    shape->AddDrawingPoint(press);
    shape->BeginStroke(pointer);
    // Commits the shape. With a slot given, the bitmap that turns up in it is left for the caller
    // to delete, after the shape has let go of the slot.
    shape->CompleteCreation({.cacheSlot = cell});
    return shape;
}

// Looks at the last point alone, which is where GDI+ marks a closed figure. The flag shares its
// byte with the kind of point, so it is masked out and not compared: a closing line point reads
// 0x81, of which 0x80 is the flag. An empty path counts as open.
bool IsClosed(Gdiplus::GraphicsPath& path)
{
    const std::vector<Gdiplus::BYTE> types = path.GetTypes();
    return !types.empty() && (types.back() & Gdiplus::PathPointTypeCloseSubpath) != 0;
}

// Gives the shape's live record, so a change made through it takes effect without ApplyProperties
// and its lock test or box refit. The cast is unchecked and relies on a shape holding a shape
// record.
CShapeProperties& RecordOf(CShapeItem& shape)
{
    return *static_cast<CShapeProperties*>(shape.GetProperties());
}

}  // namespace

// --- The outline the tool leaves ---------------------------------------------------------

TEST(ShapeItem, ADraggedBoxKeepsItsCornersInTheBasePath)
{
    struct Case {
        const char* what;
        int drawShape;
        int pathPoints;
        int basePoints;
    };
    // The path repeats its start as the closing point, the base path does not: 4 + 1 = 5 for the
    // rectangle and 5 + 1 = 6 for the pentagon. The ellipse is four Bezier curves, a start and
    // three points for each, 1 + 4 * 3 = 13.
    const Case cases[] = {
        {"rectangle", 0, 5, 4},
        {"ellipse", 1, 13, 4},
        {"pentagon", 2, 6, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto shape = Dragged(DragTool(c.drawShape), PointF(20, 30), PointF(120, 130));
        EXPECT_EQ(shape->GetPath()->GetPointCount(), c.pathPoints);
        EXPECT_TRUE(IsClosed(*shape->GetPath()));
        EXPECT_EQ(shape->GetBasePath()->GetPointCount(), c.basePoints);
        EXPECT_GT(shape->GetId(), 0);
        EXPECT_TRUE(shape->GetSelectionBox().IsValid());
    }
    // The ellipse's base points are its four extreme points.
    auto ellipse = Dragged(DragTool(1), PointF(20, 30), PointF(120, 130));
    // The box is centred on (70, 80) with radii of 50, which gives these four points. They are
    // looked up by nearness, in no fixed order, since curve points carry rounding.
    for (PointF p : {PointF(120, 80), PointF(70, 130), PointF(20, 80), PointF(70, 30)})
        EXPECT_TRUE(qlmtest::HasPointNear(*ellipse->GetBasePath(), p, 0.01)) << p.X << "," << p.Y;
    // An odd polygon stands on its vertex at the top.
    auto pentagon = Dragged(DragTool(2), PointF(20, 30), PointF(120, 130));
    const std::vector<PointF> corners = pentagon->GetBasePath()->GetPoints();
    // Y grows downwards, so the smallest Y is the top. A pentagon resting on a vertex would have a
    // flat top with two corners, neither of them at the centre's x of 70.
    const auto top = std::min_element(corners.begin(), corners.end(),
                                      [](const PointF& a, const PointF& b) { return a.Y < b.Y; });
    EXPECT_NEAR(top->X, 70, 0.01);
}

TEST(ShapeItem, PenClicksCloseTheOutlineOnce)
{
    for (bool closedByClick : {false, true}) {
        SCOPED_TRACE(closedByClick ? "closed on the start marker" : "closed by finishing");
        TestShape shape;
        shape.ApplyToolSettings(PenTool());
        shape.AddDrawingPoint(PointF(10, 10));
        // About 0.36 units from the point before, near enough to count as the same place, as the
        // second click of a double click would.
        shape.AddDrawingPoint(PointF(10.3f, 10.2f));
        EXPECT_EQ(shape.GetPath()->GetPointCount(), 0) << "a click on the last point adds nothing";
        shape.AddDrawingPoint(PointF(100, 10));
        shape.AddDrawingPoint(PointF(100, 80));
        // Taken before the optional closing click, so that the check inside the branch sees what
        // that click alone did to the base path.
        const int baseBefore = shape.GetBasePath()->GetPointCount();
        if (closedByClick) {
            shape.AddDrawingPoint(PointF(10, 10));
            EXPECT_EQ(shape.GetBasePath()->GetPointCount(), baseBefore) << "the start marker adds no corner";
        }
        const int before = shape.GetPath()->GetPointCount();
        shape.CompleteCreation({});
        // The way back to the start is a point of its own in the path. The click on the start
        // marker has already added it, so finishing must not add a second; without that click,
        // finishing adds it.
        EXPECT_EQ(shape.GetPath()->GetPointCount(), closedByClick ? before : before + 1);
        EXPECT_TRUE(IsClosed(*shape.GetPath()));
        PointF last;
        shape.GetPath()->GetLastPoint(&last);
        // The end must be exactly the start, not merely near it, whichever way the outline was
        // closed.
        EXPECT_EQ(last, PointF(10, 10));
    }
}

TEST(ShapeItem, BoundsAndStrokeWidthFollowTheOutlineSize)
{
    auto shape = Dragged(DragTool(0), PointF(20, 30), PointF(120, 130));
    // The 5-unit pen around the 100 x 100 box, one unit of margin on the
    // left and top and two on the right and bottom.
    EXPECT_EQ(shape->GetBounds(false), RectF(16, 26, 108, 108));
    COutlineProp hidden = RecordOf(*shape).GetOutline();
    hidden.SetShow(false);
    hidden.SetSize(11);
    // The outline above is a copy, so nothing reaches the shape until it is set back.
    RecordOf(*shape).SetOutline(hidden);
    EXPECT_EQ(shape->GetStrokeWidth(), 11.0) << "the Size, shown or not";
}

// --- What it looks like ------------------------------------------------------------------

TEST(ShapeItem, ADefaultShapeIsLightGreyWithAFivePixelBlackOutline)
{
    auto shape = Dragged(DragTool(0), PointF(20, 20), PointF(120, 80));
    Canvas canvas(160, 120);
    shape->Draw(&canvas.graphics, false, false, 1.0);
    EXPECT_EQ(canvas.At(70, 50), 0xFFC0C0C0u) << "the fill";
    // The pen of 5 is centred on the edge at x 20 and covers 17.5 to 22.5. These three columns lie
    // well inside it, clear of any edge smoothing; 25 and 15 lie well outside.
    for (int x : {19, 20, 21})
        EXPECT_EQ(canvas.At(x, 50), 0xFF000000u) << "the outline at x " << x;
    EXPECT_EQ(canvas.At(25, 50), 0xFFC0C0C0u) << "inside the outline's half width";
    EXPECT_EQ(canvas.Alpha(15, 50), 0) << "outside it";
    EXPECT_EQ(canvas.At(70, 20), 0xFF000000u);

    // At zoom 2 the outline is twice as wide.
    Canvas zoomed(300, 220);
    shape->Draw(&zoomed.graphics, false, false, 2.0);
    // At zoom 2 the edge is at x 40 and the outline covers 35 to 45. With an unscaled pen it would
    // end at 42.5 and this pixel would be grey.
    EXPECT_EQ(zoomed.At(44, 100), 0xFF000000u);
    EXPECT_EQ(zoomed.At(140, 100), 0xFFC0C0C0u);
}

// Into its cache cell the shape lies at the cell's origin.
TEST(ShapeItem, TheCacheHoldsTheShapeAtItsOrigin)
{
    Gdiplus::Bitmap* cell = nullptr;
    auto shape = Dragged(DragTool(0), PointF(20, 20), PointF(120, 80), &cell);
    ASSERT_NE(cell, nullptr);
    const RectF bounds = shape->GetBounds(false);
    EXPECT_EQ(int(cell->GetWidth()), int(bounds.Width));
    Gdiplus::Color centre;
    // The cell starts at the corner of the bounds, so that corner is taken off the map point: with
    // bounds from (16, 16), the centre (70, 50) is at (54, 34) in the bitmap.
    cell->GetPixel(int(70 - bounds.X), int(50 - bounds.Y), &centre);
    EXPECT_EQ(centre.GetValue(), 0xFFC0C0C0u);
    // The shape lives on to the end of the test, so it has to give up the slot before the bitmap
    // is deleted.
    shape->SetCacheSlots(nullptr, nullptr);
    delete cell;
}

// The shape being dragged out shows its outline only, and the live
// transform and the Edit Shape tool show a committed one so too.
TEST(ShapeItem, PreviewsShowTheOutlineOnly)
{
    auto inProgress = std::make_unique<TestShape>();
    inProgress->ApplyToolSettings(DragTool(0));
    inProgress->AddDrawingPoint(PointF(20, 20));
    // CompleteCreation is left out on purpose: the shape is still in the middle of its drag when
    // it is drawn.
    inProgress->BeginStroke(PointF(120, 80));
    Canvas canvas(160, 120);
    inProgress->Draw(&canvas.graphics, true, false, 1.0);
    EXPECT_EQ(canvas.Alpha(70, 50), 0) << "no fill";
    EXPECT_EQ(canvas.At(70, 80), 0xFF000000u) << "the outline";
    // The black outline passes through this corner and has no red in it, so a high red value can
    // come from the marker alone, drawn over the outline.
    EXPECT_GT(canvas.Red(20, 20), 200) << "the start marker";
    // From x 20 to x 120, without the pen's width that GetBounds would add.
    EXPECT_EQ(inProgress->GetDrawnExtent().Width, 100) << "the box being dragged";

    struct Case {
        const char* what;
        bool moving;
        int tool;
    };
    // Either condition is enough without the other: a move under the select tool, or the Edit
    // Shape tool with nothing moving.
    for (const Case& c : {Case{"live transform", true, TOOL_SELECT}, Case{"edit shape", false, TOOL_EDIT_SHAPE}}) {
        SCOPED_TRACE(c.what);
        auto shape = Dragged(DragTool(0), PointF(20, 20), PointF(120, 80));
        shape->m_selected = true;
        shape->m_viewContext.Moving = c.moving;
        shape->m_viewContext.ToolId = c.tool;
        Canvas drawn(160, 120);
        shape->Draw(&drawn.graphics, false, false, 1.0);
        EXPECT_EQ(drawn.Alpha(70, 50), 0);
        // Any ink at the bottom edge will do here; the colour and the width of this preview are
        // left open.
        EXPECT_GT(drawn.Alpha(70, 80), 0);
    }
}

TEST(ShapeItem, TheSvgFormIsOnePathByTheShowFlags)
{
    struct Case {
        bool fill;
        bool outline;
        bool filled;
        bool stroked;
    };
    // The last case is the special one: with both the fill and the outline switched off, the
    // outline is written all the same, so the path never comes out with neither.
    const Case cases[] = {{true, true, true, true}, {true, false, true, false}, {false, true, false, true},
                          {false, false, false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "fill " << c.fill << " outline " << c.outline);
        auto shape = Dragged(DragTool(0), PointF(20, 20), PointF(120, 80));
        CSolidFillProp fill = RecordOf(*shape).GetSolidFill();
        fill.SetShow(c.fill);
        RecordOf(*shape).SetSolidFill(fill);
        COutlineProp outline = RecordOf(*shape).GetOutline();
        outline.SetShow(c.outline);
        RecordOf(*shape).SetOutline(outline);
        CSVGWriter svg(300, 200);
        shape->WriteSvg(svg, 2.0);
        const std::string& body = svg.GetBody();
        // Equal first and last positions rule out a second path element. That there is one at all
        // follows from the two searches below, as each case expects a stroke or a fill.
        EXPECT_EQ(body.find("<path"), body.rfind("<path")) << body;
        // The outline of 5 times the scale of 2. The closing quote is left out of the search so
        // that a decimal part after the 10 would match too.
        EXPECT_EQ(body.find("stroke-width=\"10") != std::string::npos, c.stroked) << body;
        EXPECT_EQ(body.find("fill=\"rgb(192,192,192)\"") != std::string::npos, c.filled) << body;
    }
}

// --- Taking a new record ------------------------------------------------------------------

TEST(ShapeItem, ANewRecordRefitsTheBoxOnlyForANewOutlineWidth)
{
    auto shape = Dragged(DragTool(0), PointF(20, 20), PointF(120, 80));
    const RectF box = shape->GetSelectionBoxRect();
    // The shape is handed its own record, so false here means that there was nothing to change,
    // not that the record was refused.
    EXPECT_FALSE(shape->ApplyProperties(&RecordOf(*shape))) << "nothing changes";

    CShapeProperties colour = RecordOf(*shape);
    COutlineProp outline = colour.GetOutline();
    outline.SetColor(0xFFFF0000);
    colour.SetOutline(outline);
    EXPECT_TRUE(shape->ApplyProperties(&colour));
    EXPECT_EQ(shape->GetSelectionBoxRect(), box);
    EXPECT_EQ(RecordOf(*shape).GetOutline().GetColor(), 0xFFFF0000u);

    CShapeProperties wider = RecordOf(*shape);
    // This outline already carries the red applied above, so against the shape's present record
    // the size is the one difference, and the growth of the box can be put down to it.
    outline.SetSize(25);
    wider.SetOutline(outline);
    EXPECT_TRUE(shape->ApplyProperties(&wider));
    EXPECT_GT(shape->GetSelectionBoxRect().Width, box.Width);

    shape->m_lockedProperties = true;
    CShapeProperties locked = RecordOf(*shape);
    CSolidFillProp fill = locked.GetSolidFill();
    fill.SetColor(0xFF00FF00);
    locked.SetSolidFill(fill);
    EXPECT_FALSE(shape->ApplyProperties(&locked));
    // Besides returning false, the refusal must leave the record untouched: the fill is still the
    // default grey.
    EXPECT_EQ(RecordOf(*shape).GetSolidFill().GetColor(), 0xFFC0C0C0u);

    CStandInProperties other(ItemType::Structure);
    EXPECT_FALSE(shape->ApplyProperties(&other));
}

// --- The archive ----------------------------------------------------------------------------

TEST(ShapeItem, TheArchiveKeepsPathsRecordAndRotation)
{
    auto written = Dragged(DragTool(1), PointF(20, 30), PointF(220, 130));
    // Turned while its axes differ, 200 by 100, so the rotation really moves the points. A circle
    // would look the same at any angle and hide a lost rotation.
    written->Rotate(nullptr, false, false, 30);
    CSolidFillProp fill = RecordOf(*written).GetSolidFill();
    fill.SetColor(0xFF224466);
    RecordOf(*written).SetSolidFill(fill);
    const std::string xml = qlmtest::WriteXml([&](CMapArchive& ar) { written->Serialize(ar, 0, 27, false); });
    const std::string binary = qlmtest::WriteBinary([&](CMapArchive& ar) { written->Serialize(ar, 0, 27, false); });
    for (int form = 0; form < 2; ++form) {
        SCOPED_TRACE(form == 0 ? "XML" : "binary");
        CShapeItem read;
        auto serialize = [&](CMapArchive& ar) { read.Serialize(ar, 0, 27, false); };
        ASSERT_TRUE(form == 0 ? qlmtest::ReadXml(xml, serialize) : qlmtest::ReadBinary(binary, 0, 27, serialize));
        EXPECT_EQ(read.GetPath()->GetPoints(), written->GetPath()->GetPoints());
        EXPECT_EQ(read.GetBasePath()->GetPoints(), written->GetBasePath()->GetPoints());
        EXPECT_EQ(RecordOf(read), RecordOf(*written));
        EXPECT_DOUBLE_EQ(read.GetAngle(), 30.0);
        EXPECT_TRUE(read.GetSelectionBox().IsValid()) << "refitted after reading";
        // Reading fits a new box to the path, whereas the written shape's box has been through the
        // drag and the rotation. It is fitted afresh so that both boxes come from the same
        // calculation.
        written->RebuildSelectionBox();
        EXPECT_EQ(read.GetSelectionBoxRect(), written->GetSelectionBoxRect());
    }
}

// A shape of a 0.26 map: its record was the name and LightBlocking only.
// Its paths read as they were and it paints with the default record.
TEST(ShapeItem, AShapeOfAFormat026MapReadsAsBefore)
{
    auto written = Dragged(DragTool(0), PointF(20, 20), PointF(120, 80));
    const std::string full = qlmtest::WriteBinary([&](CMapArchive& ar) { written->Serialize(ar, 0, 27, false); });
    CShapeProperties& record = RecordOf(*written);
    CSolidFillProp fill = record.GetSolidFill();
    COutlineProp outline = record.GetOutline();
    CTextureProp texture = record.GetTexture();
    // Writes the three value records by themselves, in the order in which the shape's record
    // stores them. The resulting bytes serve as a pattern to find and cut off below; in another
    // order they would not match.
    const std::string values = qlmtest::WriteBinary([&](CMapArchive& ar) {
        fill.Serialize(ar, 0, 27);
        outline.Serialize(ar, 0, 27);
        texture.Serialize(ar, 0, 27);
    });
    // Checked first because the sizes are unsigned: with a longer pattern the subtraction below
    // would wrap round to a huge offset.
    ASSERT_GT(full.size(), values.size());
    ASSERT_EQ(full.substr(full.size() - values.size()), values) << "the record's values end the item";
    // What remains ends with the name and LightBlocking, the whole record in the older layout.
    const std::string old = full.substr(0, full.size() - values.size());
    CShapeItem read;
    // Both the archive and the item are told 26. Read as 27, the item would look for the values
    // that have just been cut off.
    ASSERT_TRUE(qlmtest::ReadBinary(old, 0, 26, [&](CMapArchive& ar) { read.Serialize(ar, 0, 26, false); }));
    EXPECT_EQ(read.GetPath()->GetPoints(), written->GetPath()->GetPoints());
    Canvas canvas(160, 120);
    read.Draw(&canvas.graphics, false, false, 1.0);
    EXPECT_EQ(canvas.At(70, 50), 0xFFC0C0C0u);
}
