// The structure item: the clicks and drags of the structural tool, the
// closing of a pen outline, its bounds, what it looks like, the records it
// takes (its own, a shape's, a closed area's or a corridor's) and its
// archive form, with damaged paths refused.
#include "items/closedarea/RoomProperties.h"
#include "items/corridor/CorridorItem.h"
#include "items/opening/StructureItem.h"
#include "items/shape/ShapeProperties.h"
#include "render/PictureCanvas.h"
#include "support/RecordArchive.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using Gdiplus::PointF;
using Gdiplus::RectF;
using qlmtest::Canvas;

namespace {

struct TestStructure : CStructureItem {
    using CItem::InvalidateGeometry;
    using CItem::m_lockedProperties;
};

CStructureToolSettings DragTool(int drawShape)
{
    CStructureToolSettings tool;
    tool.DrawShape = drawShape;
    return tool;
}

CStructureToolSettings PenTool(int pen)
{
    CStructureToolSettings tool;
    tool.DrawShape = 3;
    tool.PenType = pen;
    return tool;
}

// A structure dragged from the press to the pointer and committed.
std::unique_ptr<TestStructure> Dragged(const CStructureToolSettings& tool, PointF press, PointF pointer,
                                       Gdiplus::Bitmap** cell = nullptr)
{
    auto item = std::make_unique<TestStructure>();
    item->ApplyToolSettings(tool);
    item->AddDrawingPoint(press);
    item->BeginStroke(pointer);
    item->CompleteCreation({.cacheSlot = cell});
    return item;
}

CStructureProperties& RecordOf(CStructureItem& item)
{
    return *static_cast<CStructureProperties*>(item.GetProperties());
}

bool IsClosed(Gdiplus::GraphicsPath& path)
{
    const std::vector<Gdiplus::BYTE> types = path.GetTypes();
    return !types.empty() && (types.back() & Gdiplus::PathPointTypeCloseSubpath) != 0;
}

// A walled area's floor in a colour of its own, its texture shown.
template <class Record>
void PaintFloor(Record& record)
{
    CSolidFillProp fill = record.GetFloorFill();
    fill.SetColor(0xFF778899);
    record.SetFloorFill(fill);
    CTextureProp texture = record.GetFloorTexture();
    texture.SetShow(true);
    record.SetFloorTexture(texture);
}

// A cache cell the test owns.
struct Cell {
    Gdiplus::Bitmap* bitmap = nullptr;
    ~Cell() { delete bitmap; }
};

}  // namespace

// --- Drawing ---------------------------------------------------------------------------------

TEST(StructureItem, TheFirstClickOnlySetsThePositionAndANewItemDrawsWithTheLine)
{
    CStructureItem item;
    ASSERT_NE(item.GetToolSettings(), nullptr);
    EXPECT_EQ(item.GetToolSettings()->PenType, CToolSettings::kPenLine);
    EXPECT_EQ(item.GetType(), int(ItemType::Structure));
    item.AddDrawingPoint(PointF(10, 10));
    EXPECT_EQ(item.GetPosition(), PointF(10, 10));
    EXPECT_EQ(item.GetPath()->GetPointCount(), 0);
    item.AddDrawingPoint(PointF(10.4f, 9.6f));
    EXPECT_EQ(item.GetPath()->GetPointCount(), 0) << "within 0.5 of the last point";
    item.AddDrawingPoint(PointF(10.6f, 10));
    EXPECT_EQ(item.GetPath()->GetPointCount(), 2) << "more than 0.5 away on one axis";
}

// With the Line pen finishing closes the outline with a line back to the
// start, unless the last point lies within 0.5 of it.
TEST(StructureItem, CompletingAPenOutlineClosesItOnce)
{
    struct Case {
        const char* what;
        int pen;
        PointF last;
        bool closingLine;
    };
    const Case cases[] = {
        {"line, away from the start", CToolSettings::kPenLine, PointF(100, 80), true},
        {"line, ending near the start", CToolSettings::kPenLine, PointF(10.4f, 10.3f), false},
        {"line, ending a few units off", CToolSettings::kPenLine, PointF(12, 11), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CStructureItem item;
        item.ApplyToolSettings(PenTool(c.pen));
        item.AddDrawingPoint(PointF(10, 10));
        item.AddDrawingPoint(PointF(100, 10));
        item.AddDrawingPoint(PointF(100, 80));
        if (c.last.X != 100)
            item.AddDrawingPoint(c.last);
        const int before = item.GetPath()->GetPointCount();
        item.CompleteCreation({});
        EXPECT_EQ(item.GetPath()->GetPointCount(), c.closingLine ? before + 1 : before);
        EXPECT_TRUE(IsClosed(*item.GetPath()));
        EXPECT_GT(item.GetId(), 0);
    }

}

TEST(StructureItem, BoundsAreThoseOfTheStrokedOutlineWithAMargin)
{
    // A 100 x 50 rectangle at (10, 20) with an outline 2 wide: the stroke
    // spans 9..111 by 19..71.
    auto item = Dragged(DragTool(0), PointF(10, 20), PointF(110, 70));
    COutlineProp outline = RecordOf(*item).GetOutline();
    outline.SetSize(2);
    RecordOf(*item).SetOutline(outline);
    item->InvalidateGeometry();
    EXPECT_EQ(item->GetBounds(false), RectF(8, 18, 105, 55));
    outline.SetShow(false);
    outline.SetSize(11);
    RecordOf(*item).SetOutline(outline);
    EXPECT_EQ(item->GetStrokeWidth(), 11.0) << "the Size, shown or not";
}

// --- The look ----------------------------------------------------------------------------------

TEST(StructureItem, AStructureIsALightGreyBlockInHeavyBlackInk)
{
    auto item = Dragged(DragTool(0), PointF(20, 20), PointF(120, 80));
    Canvas canvas(160, 120);
    item->Draw(&canvas.graphics, false, false, 1.0);
    EXPECT_EQ(canvas.At(70, 50), 0xFFC0C0C0u) << "the fill";
    for (int x : {18, 20, 22})
        EXPECT_EQ(canvas.At(x, 50), 0xFF000000u) << "the outline at x " << x;
    EXPECT_EQ(canvas.Alpha(15, 50), 0) << "outside it";

    // While it is drawn, its outline shows even when hidden, without fill.
    TestStructure drawing;
    drawing.ApplyToolSettings(DragTool(0));
    COutlineProp hidden = RecordOf(drawing).GetOutline();
    hidden.SetShow(false);
    RecordOf(drawing).SetOutline(hidden);
    drawing.AddDrawingPoint(PointF(20, 20));
    drawing.BeginStroke(PointF(120, 80));
    Canvas preview(160, 120);
    drawing.Draw(&preview.graphics, true, false, 1.0);
    EXPECT_EQ(preview.Alpha(70, 50), 0) << "no fill";
    EXPECT_EQ(preview.At(70, 80), 0xFF000000u) << "the outline, forced";
}

// --- Taking a record ---------------------------------------------------------------------------

TEST(StructureItem, ItsOwnRecordIsTakenOnlyWhenItChangesSomething)
{
    Cell cell;
    auto item = Dragged(DragTool(0), PointF(20, 20), PointF(120, 80), &cell.bitmap);
    ASSERT_NE(cell.bitmap, nullptr);
    EXPECT_FALSE(item->ApplyProperties(&RecordOf(*item))) << "an identical record";

    // A rename takes the name and leaves the cached picture as it is.
    cell.bitmap->SetPixel(0, 0, Gdiplus::Color(0xFF123456));
    CStructureProperties renamed = RecordOf(*item);
    CNameProp name;
    name.SetName(L"Keep");
    renamed.SetName(name);
    EXPECT_TRUE(item->ApplyProperties(&renamed));
    EXPECT_EQ(RecordOf(*item).GetName().GetName(), wxS("Keep"));
    Gdiplus::Color kept;
    cell.bitmap->GetPixel(0, 0, &kept);
    EXPECT_EQ(kept.GetValue(), 0xFF123456u) << "not redrawn";

    // A wider outline refits the box and redraws.
    const RectF box = item->GetSelectionBoxRect();
    CStructureProperties wider = RecordOf(*item);
    COutlineProp outline = wider.GetOutline();
    outline.SetSize(25);
    wider.SetOutline(outline);
    EXPECT_TRUE(item->ApplyProperties(&wider));
    EXPECT_GT(item->GetSelectionBoxRect().Width, box.Width);
    EXPECT_EQ(int(cell.bitmap->GetWidth()), int(item->GetBounds(false).Width));

    item->m_lockedProperties = true;
    CStructureProperties locked = RecordOf(*item);
    CSolidFillProp fill = locked.GetSolidFill();
    fill.SetColor(0xFF00FF00);
    locked.SetSolidFill(fill);
    EXPECT_FALSE(item->ApplyProperties(&locked));
    EXPECT_EQ(RecordOf(*item).GetSolidFill().GetColor(), 0xFFC0C0C0u);
}

// A shape's record gives its fill, outline and texture; a closed area's or a
// corridor's its floor fill and texture alone; any other type nothing.
TEST(StructureItem, OtherTypesRecordsGiveThePaintTheyHold)
{
    CShapeProperties shape;
    {
        CSolidFillProp fill = shape.GetSolidFill();
        fill.SetColor(0xFF112233);
        shape.SetSolidFill(fill);
        COutlineProp outline = shape.GetOutline();
        outline.SetColor(0xFF445566);
        shape.SetOutline(outline);
    }
    CRoomProperties room;
    CCorridorProperties corridor;
    PaintFloor(room);
    PaintFloor(corridor);
    struct Case {
        const char* what;
        const CItemProperties* record;
        bool taken;
        uint32_t fill;
        uint32_t outline;
        bool texture;
    };
    CStandInProperties boundary(ItemType::Boundary);
    const Case cases[] = {
        {"shape", &shape, true, 0xFF112233, 0xFF445566, false},
        {"closed area", &room, true, 0xFF778899, 0xFF000000, true},
        {"corridor", &corridor, true, 0xFF778899, 0xFF000000, true},
        {"type 4", &boundary, false, 0xFFC0C0C0, 0xFF000000, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto item = Dragged(DragTool(0), PointF(20, 20), PointF(120, 80));
        CNameProp name;
        name.SetName(L"Own");
        RecordOf(*item).SetName(name);
        item->m_lockedProperties = true;  // not asked for these records
        EXPECT_EQ(item->ApplyProperties(c.record), c.taken);
        EXPECT_EQ(RecordOf(*item).GetSolidFill().GetColor(), c.fill);
        EXPECT_EQ(RecordOf(*item).GetOutline().GetColor(), c.outline);
        EXPECT_EQ(RecordOf(*item).GetTexture().GetShow(), c.texture);
        EXPECT_EQ(RecordOf(*item).GetName().GetName(), wxS("Own"));
        EXPECT_EQ(RecordOf(*item).GetOutline().GetSize(), 5);
    }
}

// --- The archive -------------------------------------------------------------------------------

TEST(StructureItem, TheArchiveKeepsPathsAndRecord)
{
    auto written = Dragged(DragTool(1), PointF(20, 30), PointF(220, 130));
    CSolidFillProp fill = RecordOf(*written).GetSolidFill();
    fill.SetColor(0xFF224466);
    RecordOf(*written).SetSolidFill(fill);
    for (bool xml : {true, false}) {
        SCOPED_TRACE(xml ? "XML" : "binary");
        CStructureItem read;
        ASSERT_TRUE(qlmtest::ReadAsFormat([&](CMapArchive& ar) { written->Serialize(ar, 0, 27, false); }, 27, xml,
                                          [&](CMapArchive& ar) { read.Serialize(ar, 0, 27, false); }));
        EXPECT_EQ(read.GetPath()->GetPoints(), written->GetPath()->GetPoints());
        EXPECT_EQ(read.GetBasePath()->GetPoints(), written->GetBasePath()->GetPoints());
        EXPECT_EQ(RecordOf(read), RecordOf(*written));
        EXPECT_TRUE(read.GetSelectionBox().IsValid()) << "refitted after reading";
    }
}

// A path whose point count is damaged refuses the file; nothing after it
// is taken for the structure's record.
TEST(StructureItem, AStructureWithADamagedPathCountIsRefused)
{
    auto written = Dragged(DragTool(0), PointF(20, 20), PointF(120, 80));
    const std::string xml = qlmtest::WriteXml([&](CMapArchive& ar) { written->Serialize(ar, 0, 27, false); });
    const std::string binary = qlmtest::WriteBinary([&](CMapArchive& ar) { written->Serialize(ar, 0, 27, false); });
    // The first path's count: five points in the XML form's "c" attribute,
    // and in the binary form the int 5 that comes before its points.
    std::string badXml = xml;
    const size_t count = badXml.find("c=\"5\"");
    ASSERT_NE(count, std::string::npos);
    badXml.replace(count, 5, "c=\"-3\"");
    std::string badBinary = binary;
    const std::string five = qlmtest::Bytes().Int(5);
    const size_t at = badBinary.find(five);
    ASSERT_NE(at, std::string::npos);
    badBinary.replace(at, 4, qlmtest::Bytes().Int(0x7FFFFFFF));
    for (bool isXml : {true, false}) {
        SCOPED_TRACE(isXml ? "XML" : "binary");
        CStructureItem read;
        auto serialize = [&](CMapArchive& ar) { read.Serialize(ar, 0, 27, false); };
        EXPECT_FALSE(isXml ? qlmtest::ReadXml(badXml, serialize) : qlmtest::ReadBinary(badBinary, 0, 27, serialize));
    }
}
