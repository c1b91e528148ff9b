// The pool item: its stroke bounds, the picture of the water with its depth
// layers inside the edge band, the soft edge, the SVG element, the records
// it takes, and its archive record.
#include "items/pool/PoolItem.h"
#include "items/river/StreamProperties.h"
#include "items/water/LakeProperties.h"
#include "records/MapArchive.h"
#include "render/svg/SVGWriter.h"
#include "support/RecordArchive.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>

using namespace qlmtest;
using Gdiplus::PointF;
using Gdiplus::RectF;

namespace {

class TestPool : public CPoolItem {
public:
    void Select(bool selected) { m_selected = selected; }
};

struct Cell {
    ~Cell() { delete bitmap; }
    Gdiplus::Bitmap* bitmap = nullptr;
};

// A rectangle pool from (x0, y0) to (x1, y1), clicked with the line pen.
std::unique_ptr<TestPool> Rectangle(Cell& cell, float x0, float y0, float x1, float y1,
                                    const std::function<void(CPoolProperties&)>& look = nullptr)
{
    auto item = std::make_unique<TestPool>();
    if (look) {
        CPoolProperties record = item->CopyProperties();
        look(record);
        item->ApplyProperties(&record);
    }
    for (const PointF& p : {PointF(x0, y0), PointF(x1, y0), PointF(x1, y1), PointF(x0, y1)})
        item->AddDrawingPoint(p);
    item->CompleteCreation({.cacheSlot = &cell.bitmap});
    return item;
}

void EdgeSize(CPoolProperties& r, int size, bool outline)
{
    CWallBandProp edge = r.GetEdge();
    edge.SetSize(size);
    COutlineProp o = edge.GetOutline();
    o.SetShow(outline);
    edge.SetOutline(o);
    r.SetEdge(edge);
}

Gdiplus::Color Pixel(Gdiplus::Bitmap* bitmap, int x, int y)
{
    Gdiplus::Color c;
    bitmap->GetPixel(x, y, &c);
    return c;
}

int Brightness(const Gdiplus::Color& c)
{
    return c.GetR() + c.GetG() + c.GetB();
}

}  // namespace

TEST(PoolItem, TheBoundsAreThoseOfTheOutlineStrokedWithTheEdge)
{
    Cell cell;
    auto pool = Rectangle(cell, 10.5f, 10.5f, 20.5f, 30.5f, [](CPoolProperties& r) { EdgeSize(r, 2, false); });
    EXPECT_DOUBLE_EQ(pool->GetStrokeWidth(), 2.0);
    // The stroke spans 9.5 to 21.5: trunc(8.5) and ceil(12 + 3).
    EXPECT_EQ(pool->GetBounds(false), RectF(8, 8, 15, 25));
    // The edge's outline widens the band by 0.15 x Size.
    CPoolProperties record = pool->CopyProperties();
    EdgeSize(record, 20, true);
    ASSERT_TRUE(pool->ApplyProperties(&record));
    EXPECT_NEAR(pool->GetStrokeWidth(), 23.0, 1e-5);
    // About 11.5 beyond the outline on every side, then 1 and 2 more.
    const RectF wide = pool->GetBounds(false);
    EXPECT_NEAR(wide.X, 10.5 - 11.5 - 1, 1);
    EXPECT_NEAR(wide.Width, 10 + 23 + 3, 1);
    EXPECT_NEAR(wide.Height, 20 + 23 + 3, 1);
    EXPECT_EQ(pool->GetSelectionBoxRect().Width, pool->GetBounds(false).Width);
}

TEST(PoolItem, ADeepPoolDarkensTowardsItsMiddleInsideAGreyInkedBand)
{
    Cell cell;
    auto pool = Rectangle(cell, 0, 0, 400, 400, [](CPoolProperties& r) {
        CShoreEdgeProp shore = r.GetShoreEdge();
        shore.SetShow(true);
        r.SetShoreEdge(shore);
    });
    ASSERT_NE(cell.bitmap, nullptr);
    // The bounds: the outline stroked 11.5 wide, less 1, plus 3.
    const RectF b = pool->GetBounds(false);
    ASSERT_EQ(b.X, -6);
    const int at = 6;  // the outline's place in the cache
    const Gdiplus::Color centre = Pixel(cell.bitmap, at + 200, at + 200);
    const Gdiplus::Color nearEdge = Pixel(cell.bitmap, at + 8, at + 200);
    EXPECT_LT(Brightness(centre), Brightness(nearEdge));
    EXPECT_LT(Brightness(nearEdge), Brightness(Gdiplus::Color(0xFF004BC0)));  // one layer already
    EXPECT_EQ(centre.GetA(), 255);
    EXPECT_EQ(centre.GetB() > centre.GetR(), true) << "still water";
    // The band is grey on the outline, with dark borders half its width away.
    const Gdiplus::Color band = Pixel(cell.bitmap, at, at + 200);
    EXPECT_NEAR(band.GetR(), 0x80, 8);
    EXPECT_NEAR(band.GetB(), 0x80, 8);
    EXPECT_LT(Brightness(Pixel(cell.bitmap, at + 5, at + 200)), Brightness(band));
    EXPECT_LT(Brightness(Pixel(cell.bitmap, at - 5, at + 200)), Brightness(band));
}

TEST(PoolItem, WithTheShoreEdgeHiddenThereIsNoDepthAndASoftEdgeFadesTheRim)
{
    Cell cell;
    auto pool = Rectangle(cell, 0, 0, 200, 200, [](CPoolProperties& r) {
        CSoftEdgeProp soft = r.GetSoftEdge();
        soft.SetShow(true);
        soft.SetSize(20);
        r.SetSoftEdge(soft);
    });
    ASSERT_NE(cell.bitmap, nullptr);
    const int at = 6;
    const Gdiplus::Color middle = Pixel(cell.bitmap, at + 100, at + 100);
    EXPECT_GE(middle.GetA(), 254);  // the mask's full alpha scales 255 to 254
    EXPECT_NEAR(middle.GetG(), 0x4B, 1);
    EXPECT_NEAR(middle.GetB(), 0xC0, 1);
    // The layer is composed at the cache's origin and fades towards the rim.
    EXPECT_LT(Pixel(cell.bitmap, at, at + 100).GetA(), 128);
    EXPECT_GT(Pixel(cell.bitmap, at + 20, at + 100).GetA(), 200);
}

// A pool moved with the landmass it lies on (a nudge, a drag) draws as one
// drawn in its new place: the water fills the whole floor inside the edge.
TEST(PoolItem, AMovedPoolDrawsAsOneDrawnWhereItWasMovedTo)
{
    Cell movedCell, freshCell;
    auto moved = Rectangle(movedCell, 100, 100, 300, 220);
    auto fresh = Rectangle(freshCell, 140, 130, 340, 250);
    for (int step = 0; step < 2; ++step) {
        Gdiplus::Matrix m;
        m.Translate(20, 15);
        moved->Transform(m, false);
    }
    moved->UpdateRenderCache(false, RectF(0, 0, 0, 0));
    ASSERT_EQ(moved->GetBounds(false), fresh->GetBounds(false));
    ASSERT_NE(movedCell.bitmap, nullptr);
    ASSERT_NE(freshCell.bitmap, nullptr);
    ASSERT_EQ(movedCell.bitmap->GetWidth(), freshCell.bitmap->GetWidth());
    ASSERT_EQ(movedCell.bitmap->GetHeight(), freshCell.bitmap->GetHeight());
    int differ = 0;
    for (int y = 0; y < int(freshCell.bitmap->GetHeight()); ++y)
        for (int x = 0; x < int(freshCell.bitmap->GetWidth()); ++x)
            if (Pixel(movedCell.bitmap, x, y).GetValue() != Pixel(freshCell.bitmap, x, y).GetValue())
                ++differ;
    EXPECT_EQ(differ, 0);
    // The middle of the floor is water.
    const Gdiplus::Color middle = Pixel(movedCell.bitmap, 6 + 100, 6 + 60);
    EXPECT_GT(middle.GetB(), middle.GetR());
}

TEST(PoolItem, TheSvgStrokeIsTheEdgeAtItsVisualWidthTimesTheScale)
{
    Cell cell;
    auto pool = Rectangle(cell, 0, 0, 50, 50, [](CPoolProperties& r) {
        CSolidFillProp fill = r.GetSolidFill();
        fill.SetShow(false);
        r.SetSolidFill(fill);
    });
    CSVGWriter svg(200, 200);
    pool->WriteSvg(svg, 2.0);
    // A hidden fill still gives its colour.
    EXPECT_NE(svg.GetBody().find("fill=\"rgb(0,75,192)\""), std::string::npos) << svg.GetBody();
    EXPECT_NE(svg.GetBody().find("stroke=\"rgb(128,128,128)\" stroke-width=\"23\""), std::string::npos)
        << svg.GetBody();
}

TEST(PoolItem, ALockedPoolRefusesPoolRecordsAndTakesStreamsAndLakes)
{
    Cell cell;
    auto pool = Rectangle(cell, 0, 0, 100, 100);
    CPoolProperties same = pool->CopyProperties();
    EXPECT_FALSE(pool->ApplyProperties(&same));
    pool->Select(true);
    pool->SetLockedProperties(true);
    CPoolProperties own = pool->CopyProperties();
    EdgeSize(own, 4, true);
    EXPECT_FALSE(pool->ApplyProperties(&own));

    // A stream gives the edge its outline's colour, opacity and width.
    CStreamProperties stream;
    COutlineProp outline = stream.GetOutline();
    outline.SetColor(0xFF336699);
    outline.SetOpacity(70);
    outline.SetSize(6);
    stream.SetOutline(outline);
    EXPECT_TRUE(pool->ApplyProperties(&stream));
    const CWallBandProp edge = pool->CopyProperties().GetEdge();
    EXPECT_EQ(edge.GetSolidFill().GetColor(), 0xFF336699u);
    EXPECT_EQ(edge.GetSolidFill().GetOpacity(), 70);
    EXPECT_EQ(edge.GetSize(), 6);
    EXPECT_EQ(pool->CopyProperties().GetSolidFill().GetColor(), stream.GetSolidFill().GetColor());
    EXPECT_EQ(pool->GetBounds(false).X, std::trunc(-edge.GetVisualWidth() / 2 - 1));

    // A lake gives its outline to the edge.
    CLakeProperties lake;
    EXPECT_TRUE(pool->ApplyProperties(&lake));
    EXPECT_EQ(pool->CopyProperties().GetEdge().GetOutline().GetSize(), lake.GetOutline().GetSize());
    const CStandInProperties label(ItemType::Label);
    EXPECT_FALSE(pool->ApplyProperties(&label));
}

TEST(PoolItem, BothFileFormsAndSnapshotsGiveThePathAndTheRecordBack)
{
    Cell cell;
    auto pool = Rectangle(cell, 10, 10, 90, 60, [](CPoolProperties& r) { EdgeSize(r, 16, true); });
    auto same = [&](CPoolItem& back) {
        EXPECT_EQ(back.GetPath()->GetPoints(), pool->GetPath()->GetPoints());
        EXPECT_EQ(back.CopyProperties(), pool->CopyProperties());
        EXPECT_EQ(back.GetBounds(false), pool->GetBounds(false));
        Gdiplus::GraphicsPath inner(Gdiplus::FillModeAlternate);
        back.AppendWallPath(&inner, WALL_PATH_FLOOR_SIDE);
        EXPECT_GT(inner.GetPointCount(), 0);
    };
    for (bool xml : {false, true}) {
        SCOPED_TRACE(xml ? "XML" : "binary");
        CPoolItem back;
        ASSERT_TRUE(ReadAsFormat([&](CMapArchive& ar) { pool->Serialize(ar, 0, CMapArchive::kFormatMinor, false); },
                                 CMapArchive::kFormatMinor, xml,
                                 [&](CMapArchive& ar) { back.Serialize(ar, 0, CMapArchive::kFormatMinor, false); }));
        same(back);
    }
    // An undo snapshot leaves out the edge's boundaries, which the pool read
    // back builds from its outline and edge.
    SCOPED_TRACE("snapshot");
    const std::string snapshot =
        WriteBinary([&](CMapArchive& ar) { pool->Serialize(ar, 0, CMapArchive::kFormatMinor, true); });
    std::stringbuf buffer(snapshot);
    CMapArchive ar(buffer, false);
    CPoolItem back;
    int32_t id = 0;  // the list around it takes the first id
    ASSERT_TRUE(ar.PeekItemId(id));
    back.Serialize(ar, 0, CMapArchive::kFormatMinor, true);
    ASSERT_TRUE(ar.IsOk()) << ar.GetError();
    same(back);
}
