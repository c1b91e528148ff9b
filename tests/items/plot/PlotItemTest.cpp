// The plot item: the clicks of the plot tool, the closing of a pen outline,
// the empty plot after a reset, its bounds, what it looks like, the records
// it takes and its archive form (its textures: items/region/RegionTextureTest).
#include "items/plot/PlotItem.h"

#include "render/PictureCanvas.h"
#include "support/RecordArchive.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using Gdiplus::PointF;
using Gdiplus::RectF;
using qlmtest::Canvas;

namespace {

// The using-declaration makes the lock flag public, so a test can lock a plot directly.
struct TestPlot : CPlotItem {
    using CItem::m_lockedProperties;
};

// Tool settings with the shape and the pen chosen and the rest left at the defaults.
CPlotToolSettings Tool(int drawShape, int pen)
{
    CPlotToolSettings tool;
    tool.DrawShape = drawShape;
    tool.PenType = pen;
    return tool;
}

// A rectangle dragged from the press to the pointer and committed.
std::unique_ptr<TestPlot> Rectangle(PointF press, PointF pointer, Gdiplus::Bitmap** cell = nullptr)
{
    // Follows the order of a real drag: the settings first, then the press as first point, the
    // pointer's position, and the completion that turns the drag into an outline.
    auto plot = std::make_unique<TestPlot>();
    plot->ApplyToolSettings(Tool(0, CToolSettings::kPenDragShape));
    plot->AddDrawingPoint(press);
    plot->BeginStroke(pointer);
    // With a slot, the caller gets the plot's rendered bitmap through it. Tests that don't look at
    // the bitmap leave it null.
    plot->CompleteCreation({.cacheSlot = cell});
    return plot;
}

// Returns the plot's own record and not a copy: writing through it changes the plot without going
// through ApplyProperties. The cast is unchecked and relies on a plot holding a plot record.
CPlotProperties& RecordOf(CPlotItem& plot)
{
    return *static_cast<CPlotProperties*>(plot.GetProperties());
}

bool IsClosed(Gdiplus::GraphicsPath& path)
{
    // The closing flag sits on the last point of a figure. The test for an empty list comes first
    // because back() on an empty vector is undefined.
    const std::vector<Gdiplus::BYTE> types = path.GetTypes();
    return !types.empty() && (types.back() & Gdiplus::PathPointTypeCloseSubpath) != 0;
}

// Owns the bitmap that arrives through the slot and deletes it at the end of the test. It must not
// be copied, or two cells would delete the same bitmap.
struct Cell {
    Gdiplus::Bitmap* bitmap = nullptr;
    ~Cell() { delete bitmap; }
};

}  // namespace

// --- Drawing ---------------------------------------------------------------------------------

// The first click sets the position; a click on the start marker closes
// the outline without a base segment, and completing adds no closing line
// when the last point already lies on the start.
TEST(PlotItem, ClicksBuildTheOutlineAndAClickOnTheStartClosesItOnce)
{
    CPlotItem plot;
    ASSERT_NE(plot.GetToolSettings(), nullptr);
    EXPECT_EQ(plot.GetToolSettings()->PenType, CToolSettings::kPenLine);
    EXPECT_EQ(plot.GetType(), int(ItemType::Plot));
    plot.AddDrawingPoint(PointF(10, 10));
    EXPECT_EQ(plot.GetPath()->GetPointCount(), 0);
    EXPECT_EQ(plot.GetBasePath()->GetPointCount(), 0);
    plot.AddDrawingPoint(PointF(100, 10));
    plot.AddDrawingPoint(PointF(100, 80));
    // Counted before the closing click, to show that this click adds nothing to the base path.
    const int base = plot.GetBasePath()->GetPointCount();
    // Slightly off the start at (10, 10), yet near enough to count as a click on its marker.
    plot.AddDrawingPoint(PointF(10.2f, 10.3f));
    EXPECT_EQ(plot.GetBasePath()->GetPointCount(), base) << "no base segment onto the start";
    const int outline = plot.GetPath()->GetPointCount();
    // The start, the two corners and the point back at the start.
    EXPECT_EQ(outline, 4) << "the line still reaches the start";
    plot.CompleteCreation({});
    EXPECT_EQ(plot.GetPath()->GetPointCount(), outline) << "no closing segment";
    EXPECT_TRUE(IsClosed(*plot.GetPath()));
    EXPECT_GT(plot.GetId(), 0);
}

// After a reset nothing of the last plot remains: the next one starts with
// its own first click, without the points traced along another item.
TEST(PlotItem, AResetPlotStartsAfreshWithoutTracedPoints)
{
    CPlotItem plot;
    plot.AddDrawingPoint(PointF(10, 10));
    // The traced points end where the next click lands, as they would after following another
    // item's edge.
    plot.SetStrokePoints({PointF(40, 10), PointF(60, 30), PointF(80, 80)});
    plot.AddDrawingPoint(PointF(80, 80));
    plot.CompleteCreation({});
    plot.ResetDrawing();
    EXPECT_FALSE(plot.HasPosition());
    EXPECT_TRUE(plot.GetStrokePoints().empty());
    EXPECT_EQ(plot.GetPath()->GetPointCount(), 0);
    EXPECT_EQ(plot.GetBasePath()->GetPointCount(), 0);
    plot.AddDrawingPoint(PointF(200, 200));
    plot.AddDrawingPoint(PointF(300, 200));
    // Exactly the two new clicks. A traced point or a position kept from the first plot would show
    // up as an extra point.
    EXPECT_EQ(plot.GetPath()->GetPoints(), (std::vector<PointF>{PointF(200, 200), PointF(300, 200)}));
}

TEST(PlotItem, BoundsAreTheStrokedOutlineGrownByTwo)
{
    auto plot = Rectangle(PointF(0, 0), PointF(100, 50));
    // The stroke is 2 wide and reaches 1 beyond the outline; grown by 2 more, that is 3 on each
    // side. The box thus starts at -3 and measures 100 + 6 by 50 + 6.
    EXPECT_EQ(plot->GetBounds(false), RectF(-3, -3, 106, 56));
    EXPECT_EQ(plot->GetStrokeWidth(), 2.0);
}

// --- Taking a record -------------------------------------------------------------------------

TEST(PlotItem, ARenameDoesNotRedrawAndAWiderOutlineRefitsTheBox)
{
    // Declared before the plot, so it is destroyed after it and the bitmap outlives the item that
    // draws into it.
    Cell cell;
    auto plot = Rectangle(PointF(20, 20), PointF(120, 80), &cell.bitmap);
    ASSERT_NE(cell.bitmap, nullptr);
    EXPECT_FALSE(plot->ApplyProperties(&RecordOf(*plot))) << "an identical record";

    // A marker pixel in the rendered bitmap: a redraw would wipe it, so finding it again after the
    // rename shows that the picture was left alone.
    cell.bitmap->SetPixel(0, 0, Gdiplus::Color(0xFF123456));
    CPlotProperties renamed = RecordOf(*plot);
    CNameProp name;
    name.SetName(L"Market Row");
    renamed.SetName(name);
    EXPECT_TRUE(plot->ApplyProperties(&renamed));
    EXPECT_EQ(RecordOf(*plot).GetName().GetName(), wxS("Market Row"));
    Gdiplus::Color kept;
    cell.bitmap->GetPixel(0, 0, &kept);
    EXPECT_EQ(kept.GetValue(), 0xFF123456u) << "not redrawn";

    const RectF box = plot->GetSelectionBoxRect();
    CPlotProperties wider = RecordOf(*plot);
    COutlineProp outline = wider.GetOutline();
    outline.SetSize(20);
    wider.SetOutline(outline);
    EXPECT_TRUE(plot->ApplyProperties(&wider));
    EXPECT_GT(plot->GetSelectionBoxRect().Width, box.Width);
    // The bitmap is read through the slot again after the change, and must now have the width of
    // the grown bounds.
    EXPECT_EQ(int(cell.bitmap->GetWidth()), int(plot->GetBounds(false).Width));

    plot->m_lockedProperties = true;
    CPlotProperties locked = RecordOf(*plot);
    CSolidFillProp fill = locked.GetSolidFill();
    fill.SetColor(0xFF00FF00);
    locked.SetSolidFill(fill);
    EXPECT_FALSE(plot->ApplyProperties(&locked));
    // Unlocked before the next attempt, so that the foreign record is refused for its type and not
    // because of the lock.
    plot->m_lockedProperties = false;
    CStandInProperties foreign(ItemType::Building);
    EXPECT_FALSE(plot->ApplyProperties(&foreign));
    // Still the default fill: neither the locked change nor the foreign record got through.
    EXPECT_EQ(RecordOf(*plot).GetSolidFill().GetColor(), 0xFFD2DE9Eu);
}

// --- The look --------------------------------------------------------------------------------

TEST(PlotItem, APlotIsAPaleGreenTintWithACrispTwoPixelOliveOutline)
{
    auto plot = Rectangle(PointF(20, 20), PointF(120, 80));
    // Larger than the plot, so there are untouched, fully transparent pixels around it to compare
    // with.
    Canvas canvas(160, 120);
    plot->Draw(&canvas.graphics, false, false, 1.0);
    EXPECT_EQ(canvas.At(70, 50), 0xFFD2DE9Eu) << "the fill";
    EXPECT_EQ(canvas.At(21, 50), 0xFFD2DE9Eu) << "the fill right inside the outline";
    // The edge lies at x = 20 and the stroke is 2 wide, so it fills the pixel columns 19 and 20
    // completely. Column 18 stays empty and 21 already shows the fill.
    for (int x : {19, 20})
        EXPECT_EQ(canvas.At(x, 50), 0xFF48521Bu) << "the outline at x " << x;
    EXPECT_EQ(canvas.Alpha(18, 50), 0) << "outside it";
    EXPECT_EQ(canvas.At(20, 20), 0xFF48521Bu) << "a sharp corner";
}

// --- The archive -----------------------------------------------------------------------------

TEST(PlotItem, TheArchiveKeepsPathsAndRecordAndRefitsTheBox)
{
    auto written = Rectangle(PointF(20, 30), PointF(220, 130));
    CSolidFillProp fill = RecordOf(*written).GetSolidFill();
    fill.SetColor(0xFF224466);
    // The fill is changed in the record directly, so the archive has to carry a value that a new
    // plot would not have by itself.
    RecordOf(*written).SetSolidFill(fill);
    for (bool xml : {true, false}) {
        SCOPED_TRACE(xml ? "XML" : "binary");
        CPlotItem read;
        // Writer and reader pass the same format arguments to Serialize, because both sides have
        // to agree on the layout.
        ASSERT_TRUE(qlmtest::ReadAsFormat([&](CMapArchive& ar) { written->Serialize(ar, 0, 27, false); }, 27, xml,
                                          [&](CMapArchive& ar) { read.Serialize(ar, 0, 27, false); }));
        EXPECT_EQ(read.GetPath()->GetPoints(), written->GetPath()->GetPoints());
        EXPECT_EQ(read.GetBasePath()->GetPoints(), written->GetBasePath()->GetPoints());
        EXPECT_EQ(RecordOf(read), RecordOf(*written));
        // A new plot has not been through CompleteCreation, so a valid box here comes from the
        // reading itself.
        EXPECT_TRUE(read.GetSelectionBox().IsValid());
        EXPECT_EQ(read.GetBounds(false), written->GetBounds(false));
    }
}
