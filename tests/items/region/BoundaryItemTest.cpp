// The boundary item: the clicks of a drawing, committing it, its bounds, the
// line-only hit test, taking properties, its pixels, SVG and archive record.
#include "items/landmass/LandmassProperties.h"
#include "items/region/BoundaryItem.h"
#include "records/MapArchive.h"
#include "render/svg/SVGWriter.h"
#include "support/RecordArchive.h"

#include <gtest/gtest.h>

#include <memory>

using namespace qlmtest;
using Gdiplus::PointF;
using Gdiplus::RectF;

namespace {

// Writes the inherited m_selected directly, so a test can have a selected item without a click
// position or a view context.
class TestBoundary : public CBoundaryItem {
public:
    void Select(bool selected) { m_selected = selected; }
};

// Owns whatever bitmap the item has left in the slot at the end of a test. The item holds the
// address of this pointer, so a cell is declared before its item and outlives it; it is passed by
// reference, since a copy would delete the same bitmap twice.
struct Cell {
    ~Cell() { delete bitmap; }
    Gdiplus::Bitmap* bitmap = nullptr;
};

// The boundary tool with a pen, clicked through the points.
std::unique_ptr<TestBoundary> Clicked(int pen, const std::vector<PointF>& points, bool autoSegment = false)
{
    auto item = std::make_unique<TestBoundary>();
    CBoundaryToolSettings settings;
    settings.PenType = pen;
    settings.AutoSegment = autoSegment;
    // The settings go in before the first point, because the pen decides what each click adds to
    // the path.
    item->ApplyToolSettings(settings);
    for (const PointF& p : points)
        item->AddDrawingPoint(p);
    return item;
}

// A committed line-pen square (x, y)-(x + side, y + side) with a cache cell.
std::unique_ptr<TestBoundary> Square(Cell& cell, float x = 0, float y = 0, float side = 100)
{
    // Only the four corners are clicked. The first sets the position and the other three add
    // lines, so the side back to (x, y) is still open until CompleteCreation adds it.
    auto item = Clicked(CToolSettings::kPenLine, {{x, y}, {x + side, y}, {x + side, y + side}, {x, y + side}});
    item->CompleteCreation({.cacheSlot = &cell.bitmap});
    return item;
}

// Takes bitmap pixels, not map units. With the outline of 7 the bitmap starts at map (-7, -7), so
// map (50, 50) is read at (57, 57). Alpha is the top byte, which the tests get by shifting right
// by 24.
Gdiplus::ARGB Pixel(Gdiplus::Bitmap* bitmap, int x, int y)
{
    Gdiplus::Color c;
    bitmap->GetPixel(x, y, &c);
    return c.GetValue();
}

std::vector<PointF> PointsOf(CItem& item)
{
    return item.GetPath()->GetPoints();
}

}  // namespace

TEST(BoundaryItem, CommittingClosesTheOutlineAndDrawsTheCache)
{
    Cell cell;
    auto item = Square(cell);
    EXPECT_NE(item->GetId(), 0);
    const std::vector<PointF> points = PointsOf(*item);
    EXPECT_EQ(points.back().X, 0);
    EXPECT_EQ(points.back().Y, 0);
    const std::vector<Gdiplus::BYTE> types = item->GetPath()->GetTypes();
    // The close flag is one bit beside the point's kind in the same byte, so it is masked out
    // rather than compared.
    EXPECT_TRUE(types.back() & Gdiplus::PathPointTypeCloseSubpath);
    ASSERT_NE(cell.bitmap, nullptr);
    // 100 for the square and 7 on either side for the outline: 100 + 2 * 7 = 114.
    EXPECT_EQ(cell.bitmap->GetWidth(), 114u);

    // Ending on the start adds no closing segment.
    Cell other;
    auto closed = Clicked(CToolSettings::kPenLine, {{0, 0}, {100, 0}, {100, 100}, {0.3f, 0.2f}});
    // Counted before the commit, since (0.3, 0.2) is close enough to the start to stand for it and
    // the commit may then set the close flag but add no point.
    const int before = closed->GetPath()->GetPointCount();
    closed->CompleteCreation({.cacheSlot = &other.bitmap});
    EXPECT_EQ(closed->GetPath()->GetPointCount(), before);

    item->ResetDrawing();
    EXPECT_FALSE(item->HasPosition());
    EXPECT_EQ(item->GetPath()->GetPointCount(), 0);
    // The reset lets go of the slot as well as the points, so a new drawing has to be given a cell
    // again when it is committed.
    EXPECT_EQ(item->GetRenderCacheSlot(), nullptr);
}

TEST(BoundaryItem, TheBoundsGrowByAShownOutline)
{
    Cell cell;
    auto item = Square(cell);
    EXPECT_EQ(item->GetBounds(false), RectF(-7, -7, 114, 114));
    CBoundaryProperties hidden = item->CopyProperties();
    // This is a local copy: the change reaches the item only after SetOutline puts it into the
    // record and ApplyProperties hands the record over.
    COutlineProp outline = hidden.GetOutline();
    outline.SetShow(false);
    hidden.SetOutline(outline);
    EXPECT_TRUE(item->ApplyProperties(&hidden));
    EXPECT_EQ(item->GetBounds(false), RectF(0, 0, 100, 100));
    EXPECT_EQ(item->GetSelectionBoxRect(), RectF(0, 0, 100, 100));

    const CBoundaryItem empty;
    // An item without points measures as an empty rectangle at the origin, still grown by the
    // default outline: -7 and 2 * 7 = 14. The cast is there because GetBounds is not const.
    EXPECT_EQ(const_cast<CBoundaryItem&>(empty).GetBounds(false), RectF(-7, -7, 14, 14));
}

TEST(BoundaryItem, WithTheSelectToolOnlyTheLineIsHit)
{
    Cell cell;
    auto item = Square(cell);
    CViewContext at;
    at.ToolId = TOOL_SELECT;
    // The middle of the square lies inside the fill but 50 units from any side, so it must miss.
    // The right side is at x = 100: 111 hits and 113 misses, so the reach ends 11 to 13 units out.
    // That is beyond the bounds, which end at 107, so a test against the bounds alone would lose
    // hits.
    at.CursorPoint = PointF(50, 50);
    EXPECT_FALSE(item->HitTestAtCursor(at));
    at.CursorPoint = PointF(111, 50);
    EXPECT_TRUE(item->HitTestAtCursor(at));
    at.CursorPoint = PointF(113, 50);
    EXPECT_FALSE(item->HitTestAtCursor(at));
}

TEST(BoundaryItem, TakesOnlyBoundaryRecordsThatChangeSomething)
{
    Cell cell;
    auto item = Square(cell);
    const CLandmassProperties landmass;
    EXPECT_FALSE(item->ApplyProperties(&landmass));
    const CBoundaryProperties same = item->CopyProperties();
    EXPECT_FALSE(item->ApplyProperties(&same));

    // A rename leaves the cached picture alone.
    CBoundaryProperties renamed = same;
    CNameProp name;
    name.SetName(L"Old March");
    renamed.SetName(name);
    // The bitmap's address is kept to show that the cell still holds the same picture after the
    // rename.
    Gdiplus::Bitmap* before = cell.bitmap;
    EXPECT_TRUE(item->ApplyProperties(&renamed));
    EXPECT_EQ(cell.bitmap, before);
    EXPECT_EQ(item->CopyProperties().GetName().GetName(), L"Old March");

    // A wider line measures the bounds and the selection box afresh.
    CBoundaryProperties wider = item->CopyProperties();
    COutlineProp outline = wider.GetOutline();
    outline.SetSize(10);
    wider.SetOutline(outline);
    EXPECT_TRUE(item->ApplyProperties(&wider));
    EXPECT_EQ(item->GetBounds(false), RectF(-10, -10, 120, 120));
    EXPECT_EQ(item->GetSelectionBoxRect(), RectF(-10, -10, 120, 120));
    EXPECT_EQ(cell.bitmap->GetWidth(), 120u);

    item->Select(true);
    item->SetLockedProperties(true);
    // The item now has a width of 10, so 3 is a real change and the refusal comes from the lock,
    // not from an equal record.
    outline.SetSize(3);
    wider.SetOutline(outline);
    EXPECT_FALSE(item->ApplyProperties(&wider));
}

TEST(BoundaryItem, TheCacheShowsTheTranslucentFillWithoutARim)
{
    Cell cell;
    auto item = Square(cell);
    // The fill: red at 10 % (alpha 25), premultiplied in the cache.
    const Gdiplus::ARGB centre = Pixel(cell.bitmap, 57, 57);
    EXPECT_EQ(centre >> 24, 25u);
    EXPECT_GT((centre >> 16) & 0xFF, 0u);
    // Green and blue are both zero, so the fill is pure red.
    EXPECT_EQ(centre & 0xFFFF, 0u);
    // No darker band inside the line while the shadow is hidden.
    EXPECT_EQ(Pixel(cell.bitmap, 22, 57), centre);
    // The line itself is darker.
    EXPECT_GT(Pixel(cell.bitmap, 7, 57) >> 24, 25u);

    // With the shadow shown a band darkens the inside of the line.
    CBoundaryProperties shadowed = item->CopyProperties();
    CShadowProp shadow = shadowed.GetShadow();
    shadow.SetShow(true);
    shadowed.SetShadow(shadow);
    ASSERT_TRUE(item->ApplyProperties(&shadowed));
    // Bitmap x = 14 is 7 units inside the left side, within the shadow's size of 40; the centre,
    // 50 units in, keeps the plain fill's alpha of 25.
    EXPECT_GT(Pixel(cell.bitmap, 14, 57) >> 24, 25u);
    EXPECT_EQ(Pixel(cell.bitmap, 57, 57) >> 24, 25u);

    // Dragged, only the thin line shows: no fill.
    CViewContext moving;
    moving.Moving = true;
    // The state is set first because UpdateRenderCache takes no view context; the redraw then
    // replaces the filled picture with the thin line.
    item->SetViewState(moving);
    item->UpdateRenderCache(false, RectF(0, 0, 0, 0));
    EXPECT_EQ(Pixel(cell.bitmap, 57, 57), 0u);
}

TEST(BoundaryItem, ALargeBoundaryWithItsShadowRenders)
{
    Cell cell;
    auto item = Square(cell, 0, 0, 3000);
    CBoundaryProperties shadowed = item->CopyProperties();
    CShadowProp shadow = shadowed.GetShadow();
    shadow.SetShow(true);
    shadowed.SetShadow(shadow);
    ASSERT_TRUE(item->ApplyProperties(&shadowed));
    ASSERT_NE(cell.bitmap, nullptr);
    // The middle of the side of 3000 plus the margin: 1500 + 7 = 1507.
    EXPECT_EQ(Pixel(cell.bitmap, 1507, 1507) >> 24, 25u);
    EXPECT_GT(Pixel(cell.bitmap, 14, 1507) >> 24, 25u);
}

TEST(BoundaryItem, SvgStrokesTheLineWhetherOrNotItShows)
{
    Cell cell;
    auto item = Square(cell);
    {
        CSVGWriter svg(200, 200);
        item->WriteSvg(svg, 1.0);
        EXPECT_NE(svg.GetBody().find("fill=\"rgb(255,0,0)\""), std::string::npos) << svg.GetBody();
        EXPECT_NE(svg.GetBody().find("stroke=\"rgb(255,0,0)\""), std::string::npos);
    }
    CBoundaryProperties bare = item->CopyProperties();
    CSolidFillProp fill = bare.GetSolidFill();
    fill.SetShow(false);
    bare.SetSolidFill(fill);
    COutlineProp outline = bare.GetOutline();
    outline.SetShow(false);
    bare.SetOutline(outline);
    ASSERT_TRUE(item->ApplyProperties(&bare));
    CSVGWriter svg(200, 200);
    item->WriteSvg(svg, 1.0);
    // Matched as one string, so the missing fill and the stroke belong to the same element, and
    // the width is still the record's 7 although the outline is hidden.
    EXPECT_NE(svg.GetBody().find("fill=\"none\" stroke=\"rgb(255,0,0)\" stroke-width=\"7\""), std::string::npos)
        << svg.GetBody();
}

TEST(BoundaryItem, ARecordRoundTripsInBothFormsAndDamagedCountsAreRefused)
{
    Cell cell;
    auto item = Clicked(CToolSettings::kPenLine, {{0, 0}, {80, 0}, {90, 40}, {40, 70}, {0, 40}});
    item->CompleteCreation({.cacheSlot = &cell.bitmap});
    CBoundaryProperties record = item->CopyProperties();
    CShadowProp shadow = record.GetShadow();
    shadow.SetShow(true);
    shadow.SetColor(0xFF112233);
    record.SetShadow(shadow);
    ASSERT_TRUE(item->ApplyProperties(&record));

    // The selection box is compared as well, since it is built again on reading.
    auto expectSame = [&](CBoundaryItem& read) {
        EXPECT_EQ(PointsOf(read), PointsOf(*item));
        EXPECT_EQ(read.GetBasePath()->GetPoints(), item->GetBasePath()->GetPoints());
        EXPECT_EQ(read.CopyProperties(), item->CopyProperties());
        EXPECT_EQ(read.GetSelectionBoxRect(), item->GetSelectionBoxRect());
    };
    const std::string binary = WriteBinary([&](CMapArchive& ar) { item->Serialize(ar, 0, 26, false); });
    CBoundaryItem fromBinary;
    // The reader gets the same 0 and 26 that Serialize was given for writing.
    ASSERT_TRUE(ReadBinary(binary, 0, 26, [&](CMapArchive& ar) { fromBinary.Serialize(ar, 0, 26, false); }));
    expectSame(fromBinary);
    const std::string xml = WriteXml([&](CMapArchive& ar) { item->Serialize(ar, 0, 26, false); });
    EXPECT_NE(xml.find("<Boundary"), std::string::npos);
    CBoundaryItem fromXml;
    ASSERT_TRUE(ReadXml(xml, [&](CMapArchive& ar) { fromXml.Serialize(ar, 0, 26, false); }));
    expectSame(fromXml);

    // The path's point count, damaged: negative, or far beyond the bytes.
    const std::string written = WriteBinary([&](CMapArchive& ar) { item->Serialize(ar, 0, 26, false); });
    const int32_t count = item->GetPath()->GetPointCount();
    const std::string countBytes(reinterpret_cast<const char*>(&count), 4);
    // Five clicks and the closing line make 6 points. The search returns the first match, so
    // nothing written ahead of the count may hold the same four bytes.
    const size_t at = written.find(countBytes);
    ASSERT_NE(at, std::string::npos);
    // At 8 bytes a point, 0x7FFFFFFF overflows a 32-bit byte size, while 1 << 24 gives 128 MB,
    // which fits one but is far more than the archive holds.
    for (const int32_t bad : {-5, 0x7FFFFFFF, 1 << 24}) {
        // Each round damages a fresh copy and reads into a new item, so no case inherits from the
        // one before.
        std::string damaged = written;
        damaged.replace(at, 4, std::string(reinterpret_cast<const char*>(&bad), 4));
        CBoundaryItem read;
        EXPECT_FALSE(ReadBinary(damaged, 0, 26, [&](CMapArchive& ar) { read.Serialize(ar, 0, 26, false); })) << bad;
    }
}
