// The closed areas drawn with a pen tool (boundary, region, lake, contour
// region, cave, zone), one typed suite over what their base does for all of them: the
// clicks of a drawing by the pen, committing and the reset, moving the
// centre, which records of their own type are taken, and the archive.
#include "items/cave/CaveItem.h"
#include "items/contour/ContourRegionItem.h"
#include "items/pool/ZoneItem.h"
#include "items/region/BoundaryItem.h"
#include "items/region/RegionItem.h"
#include "items/water/LakeItem.h"
#include "records/ItemTypes.h"
#include "support/RecordArchive.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

using Gdiplus::PointF;
using Gdiplus::RectF;

namespace {

template <class T>
std::unique_ptr<T> Clicked(int pen, const std::vector<PointF>& points, bool autoSegment = false)
{
    auto item = std::make_unique<T>();
    auto tool = std::unique_ptr<CToolSettings>(item->GetToolSettings()->Clone());
    tool->PenType = pen;
    tool->AutoSegment = autoSegment;
    item->ApplyToolSettings(*tool);
    for (const PointF& p : points)
        item->AddDrawingPoint(p);
    return item;
}

// An area as the map holds it: committed with the cells the view gives an
// item of its type (one, or a pair whose later cell is the render cache).
template <class T>
struct MapArea {
    explicit MapArea(std::unique_ptr<T> drawn) : area(std::move(drawn))
    {
        const bool pair = GetItemTypeRow(T::kItemType).create.cacheCells == 2;
        area->CompleteCreation({.cacheSlot = &cell, .secondSlot = pair ? &second : nullptr});
    }
    ~MapArea()
    {
        area.reset();
        delete cell;
        delete second;
    }
    bool Pair() const { return GetItemTypeRow(T::kItemType).create.cacheCells == 2; }
    std::unique_ptr<T> area;
    Gdiplus::Bitmap* cell = nullptr;
    Gdiplus::Bitmap* second = nullptr;
};

template <class T>
std::unique_ptr<T> Square()
{
    return Clicked<T>(CToolSettings::kPenLine, {{0, 0}, {100, 0}, {100, 100}, {0, 100}});
}

wxString NameOf(CItem& item)
{
    return item.GetProperties()->GetName().GetName();
}

template <class T>
class DrawnArea : public testing::Test {};

using AreaTypes = testing::Types<CBoundaryItem, CRegionItem, CLakeItem, CContourRegionItem, CCaveItem, CZoneItem>;
TYPED_TEST_SUITE(DrawnArea, AreaTypes);

// The first click sets the position only; a click within half a unit of the
// last point on both axes adds nothing; the line pen adds lines to the
// outline and the base path, the freehand pen a curve at every third point
// from the fourth on, ending halfway between the last two, and the fractal
// pen with AutoSegment pieces of about 100 units (straight without a random
// engine), the next click going on from the end.
TYPED_TEST(DrawnArea, TheClicksOfADrawingByThePen)
{
    auto line = Clicked<TypeParam>(CToolSettings::kPenLine, {{5, 5}});
    EXPECT_EQ(line->GetPosition(), PointF(5, 5));
    EXPECT_EQ(line->GetPath()->GetPointCount(), 0);
    line->AddDrawingPoint(PointF(5.4f, 4.6f));
    EXPECT_EQ(line->GetPath()->GetPointCount(), 0);
    line->AddDrawingPoint(PointF(50, 5));
    EXPECT_EQ(line->GetPath()->GetPoints(), (std::vector<PointF>{{5, 5}, {50, 5}}));
    EXPECT_EQ(line->GetBasePath()->GetPointCount(), 2);

    auto freehand = Clicked<TypeParam>(CToolSettings::kPenFreehand, {{0, 0}, {10, 0}, {20, 0}, {30, 10}});
    EXPECT_EQ(freehand->GetPath()->GetPointCount(), 0);
    freehand->AddDrawingPoint(PointF(40, 40));
    EXPECT_EQ(freehand->GetPath()->GetPoints(), (std::vector<PointF>{{0, 0}, {10, 0}, {20, 0}, {30, 20}}));

    auto fractal = Clicked<TypeParam>(CToolSettings::kPenFractal, {{0, 0}, {250, 0}}, true);
    const std::vector<PointF> points = fractal->GetPath()->GetPoints();
    ASSERT_FALSE(points.empty());
    EXPECT_EQ(points.back().X, 250);
    auto has = [&](float x) {
        return std::any_of(points.begin(), points.end(), [&](const PointF& p) { return std::abs(p.X - x) < 0.01; });
    };
    EXPECT_TRUE(has(250.0f / 3) && has(500.0f / 3));
    fractal->AddDrawingPoint(PointF(250, 100));
    PointF last;
    fractal->GetPath()->GetLastPoint(&last);
    EXPECT_EQ(last, PointF(250, 100));
}

// Committing closes the outline, gives the area an id, its picture in the
// cache cell (and in the other of a pair) and a selection box; ending on
// the start adds no closing segment. The reset empties it for the next
// drawing.
TYPED_TEST(DrawnArea, CommittingClosesTheOutlineAndTheResetEmptiesTheArea)
{
    MapArea<TypeParam> map(Square<TypeParam>());
    TypeParam& area = *map.area;
    EXPECT_NE(area.GetId(), 0);
    EXPECT_NE(area.GetPath()->GetTypes().back() & Gdiplus::PathPointTypeCloseSubpath, 0);
    EXPECT_EQ(area.GetPath()->GetPointCount(), 5) << "a line back to the start";
    EXPECT_NE(map.cell, nullptr);
    if (map.Pair())
        EXPECT_NE(map.second, nullptr) << "the pair's other cell too";
    EXPECT_GT(area.GetSelectionBoxRect().Width, 100);

    auto onStart = Clicked<TypeParam>(CToolSettings::kPenLine, {{0, 0}, {100, 0}, {100, 100}, {0.3f, 0.2f}});
    const int before = onStart->GetPath()->GetPointCount();
    MapArea<TypeParam> closed(std::move(onStart));
    EXPECT_EQ(closed.area->GetPath()->GetPointCount(), before);

    area.Reset();
    EXPECT_FALSE(area.HasPosition());
    EXPECT_EQ(area.GetPath()->GetPointCount(), 0);
    EXPECT_EQ(area.GetBasePath()->GetPointCount(), 0);
    EXPECT_EQ(area.GetRenderCacheSlot(), nullptr);
    area.AddDrawingPoint(PointF(30, 40));
    EXPECT_EQ(area.GetPosition(), PointF(30, 40)) << "the next click starts a new area there";
}

TYPED_TEST(DrawnArea, MovingTheCentreMovesTheWholeOutline)
{
    MapArea<TypeParam> map(Square<TypeParam>());
    TypeParam& area = *map.area;
    const RectF before = area.GetBounds(false);
    area.MoveCenterTo(PointF(300, 250), false);
    RectF b;
    area.GetPath()->GetBounds(&b);
    EXPECT_NEAR(b.X, 250, 1e-3);
    EXPECT_NEAR(b.Y, 200, 1e-3);
    EXPECT_NEAR(b.Width, 100, 1e-3);
    const RectF after = area.GetBounds(false);
    EXPECT_NEAR(after.X - before.X, 250, 1) << "the bounds follow";
    EXPECT_NEAR(after.Y - before.Y, 200, 1);
}

// Its own record again, or one while the properties are locked, is refused;
// a new name alone is taken.
TYPED_TEST(DrawnArea, UnchangedRenamedAndLockedRecords)
{
    MapArea<TypeParam> map(Square<TypeParam>());
    TypeParam& area = *map.area;
    auto same = area.CopyProperties();
    EXPECT_FALSE(area.ApplyProperties(&same));
    auto renamed = same;
    CNameProp name;
    name.SetName(wxS("Marches"));
    renamed.SetName(name);
    EXPECT_TRUE(area.ApplyProperties(&renamed));
    EXPECT_EQ(NameOf(area), wxS("Marches"));

    area.SetSelected(true, PointF(50, 50), CViewContext());
    area.SetLockedProperties(true);
    ASSERT_TRUE(area.CItem::IsLockedProperties()) << "its own flag (a parent answers for its children)";
    auto other = area.CopyProperties();
    name.SetName(wxS("Heartland"));
    other.SetName(name);
    EXPECT_FALSE(area.ApplyProperties(&other));
    EXPECT_EQ(NameOf(area), wxS("Marches"));
}

// Both file forms keep the outline, the base path and the record, and the
// selection box is built again.
TYPED_TEST(DrawnArea, BothFileFormsKeepTheOutlineAndTheRecord)
{
    MapArea<TypeParam> map(Square<TypeParam>());
    TypeParam& area = *map.area;
    area.SetName(L"Duchy");
    constexpr int kMinor = CMapArchive::kFormatMinor;
    const auto write = [&](CMapArchive& ar) { area.Serialize(ar, 0, kMinor, false); };
    const std::string xml = qlmtest::WriteXml(write);
    const std::string binary = qlmtest::WriteBinary(write);
    for (int form = 0; form < 2; ++form) {
        SCOPED_TRACE(form == 0 ? "XML" : "binary");
        TypeParam read;
        const auto readBack = [&](CMapArchive& ar) { read.Serialize(ar, 0, kMinor, false); };
        ASSERT_TRUE(form == 0 ? qlmtest::ReadXml(xml, readBack) : qlmtest::ReadBinary(binary, 0, kMinor, readBack));
        EXPECT_EQ(read.GetPath()->GetPoints(), area.GetPath()->GetPoints());
        EXPECT_EQ(read.GetPath()->GetTypes(), area.GetPath()->GetTypes());
        EXPECT_EQ(read.GetBasePath()->GetPoints(), area.GetBasePath()->GetPoints());
        EXPECT_TRUE(read.CopyProperties() == area.CopyProperties());
        EXPECT_EQ(NameOf(read), wxS("Duchy"));
        EXPECT_EQ(read.GetSelectionBoxRect(), area.GetSelectionBoxRect());
    }
}

}  // namespace
