// The map view's paint path: the off-screen map bitmap, the window buffer
// the passes draw into, the grey margins, the previews, the pending work a
// paint completes and the invalid region the passes leave behind.
#include "view/QLMView.h"

#include "support/TestMainFrame.h"

#include "document/AtlavantDoc.h"
#include "items/base/Item.h"
#include "map/MapSettings.h"
#include "map/CanvasProperties.h"
#include "document/MapRuler.h"
#include "view/MapWindow.h"
#include "view/ViewEvents.h"

#include <cstdint>
#include <vector>

#include "view/MapFrameTest.h"

using Gdiplus::PointF;
using Gdiplus::RectF;
using qlmtest::CTestMainFrame;
using qlmtest::Settle;

namespace {

constexpr Gdiplus::ARGB kCanvas = 0xFF3366CC;
constexpr Gdiplus::ARGB kGrey = 0xFF808080;

// 0 when there is no bitmap.
Gdiplus::ARGB PixelAt(Gdiplus::Bitmap* bitmap, int x, int y)
{
    return bitmap ? qlmtest::PixelAt(*bitmap, x, y) : 0;
}

// A checksum of every pixel (FNV-1a over the ARGB values).
uint64_t Checksum(Gdiplus::Bitmap* bitmap)
{
    uint64_t h = 1469598103934665603ull;
    if (!bitmap)
        return 0;
    for (int y = 0; y < int(bitmap->GetHeight()); ++y)
        for (int x = 0; x < int(bitmap->GetWidth()); ++x) {
            h ^= PixelAt(bitmap, x, y);
            h *= 1099511628211ull;
        }
    return h;
}

// An item that reports a fixed drawn area (map rectangle 100, 80, 40, 20,
// in zoomed pixels as items record it).
class CExtentItem : public CItem {
public:
    void Draw(Gdiplus::Graphics*, bool, bool, double zoom) override
    {
        m_drawnExtent = RectF(Gdiplus::REAL(100 * zoom), Gdiplus::REAL(80 * zoom), Gdiplus::REAL(40 * zoom),
                              Gdiplus::REAL(20 * zoom));
        ++draws;
    }
    int draws = 0;
};

class MapPaintTest : public qlmtest::MapFrameTest {
protected:
    // A map in the canvas colour kCanvas whose canvas has the given client
    // size; the canvas is hidden so that only PaintToBuffer paints, and
    // every request stays pending until then.
    CQLMView* OpenMap(const wxSize& map, const wxSize& client, bool centre = true)
    {
        m_frame->advanced.SetCenterWhenZoomedOut(centre);
        CQLMView* view = m_frame->NewMap(map);
        if (!view)
            return nullptr;
        CCanvasProperties canvas = view->GetCanvasProperties();
        CSolidFillProp fill = canvas.GetFill();
        fill.SetColor(kCanvas & 0xFFFFFF);
        fill.SetOpacity(100);
        canvas.SetFill(fill);
        view->GetMapDocument()->GetDocVars().GetCanvas().ApplyProperties(canvas);
        view->GetCanvas()->Hide();
        view->GetCanvas()->SetClientSize(client);
        Settle();
        // The canvas colour changed after the first paints.
        view->TriggerScreenUpdate(DRAW_FULL, nullptr, PointF(-1, -1));
        return view;
    }
};

TEST_F(MapPaintTest, CentredMapWithGreyMarginsReachingTheWindowEdges)
{
    CQLMView* view = OpenMap(wxSize(400, 300), wxSize(801, 601));
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(view->GetCanvas()->GetClientSize(), wxSize(801, 601));
    Gdiplus::Bitmap* window = view->PaintToBuffer();
    ASSERT_NE(window, nullptr);
    struct Case {
        int x, y;
        Gdiplus::ARGB expected;
    };
    const Case cases[] = {
        {199, 300, kGrey}, {600, 300, kGrey},   // beside the map
        {200, 150, kCanvas}, {599, 449, kCanvas},  // the map's corners
        {400, 149, kGrey}, {400, 450, kGrey},   // above and below
        {800, 300, kGrey}, {400, 600, kGrey},   // the last odd column and row
        {0, 0, kGrey}, {800, 600, kGrey},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PixelAt(window, c.x, c.y), c.expected) << "at " << c.x << ", " << c.y;
    EXPECT_EQ(view->GetDrawMode(), DRAW_OVERLAY);
    EXPECT_EQ(view->GetPendingWork(), 0u);
    // The map bitmap holds the map at one pixel per map unit, all of it
    // rendered when the window shows all of it.
    ASSERT_NE(view->GetMapBitmap(), nullptr);
    EXPECT_EQ(view->GetMapBitmapArea(), wxRect(0, 0, 400, 300));
    EXPECT_EQ(view->GetMapBitmap()->GetWidth(), 400u);
    EXPECT_EQ(PixelAt(view->GetMapBitmap(), 399, 299), kCanvas);
}

TEST_F(MapPaintTest, MapWiderThanTheWindowLeavesNoNegativeMargin)
{
    // Only the height is smaller: the right band would have a negative width.
    CQLMView* view = OpenMap(wxSize(1200, 200), wxSize(600, 400));
    ASSERT_NE(view, nullptr);
    Gdiplus::Bitmap* window = view->PaintToBuffer();
    ASSERT_NE(window, nullptr);
    // The horizontal scroll bar may take some of the height.
    const wxSize client = view->GetCanvas()->GetClientSize();
    const int top = (client.y - 200) / 2;
    EXPECT_EQ(PixelAt(window, client.x - 1, top + 100), kCanvas);
    EXPECT_EQ(PixelAt(window, 0, top + 100), kCanvas);
    EXPECT_EQ(PixelAt(window, 300, top - 1), kGrey);
    EXPECT_EQ(PixelAt(window, 300, client.y - 1), kGrey);
}

TEST_F(MapPaintTest, ZoomedCopySamplesNearestNeighbour)
{
    CQLMView* view = OpenMap(wxSize(40, 30), wxSize(200, 200), false);
    ASSERT_NE(view, nullptr);
    view->PaintToBuffer();
    // One map pixel of another colour, drawn straight into the bitmap.
    ASSERT_NE(view->GetMapBitmap(), nullptr);
    {
        Gdiplus::Graphics g(view->GetMapBitmap());
        Gdiplus::SolidBrush red{Gdiplus::Color(0xFFFF0000)};
        g.FillRectangle(&red, 10, 10, 1, 1);
    }
    view->GetZoomSettings().Zoom = 4.0;
    view->TriggerScreenUpdate(DRAW_OVERLAY, nullptr, PointF(-1, -1));
    Gdiplus::Bitmap* window = view->PaintToBuffer();
    // Map pixel (10, 10) covers window pixels 40 to 43 exactly, no blending.
    for (int i : {40, 43})
        EXPECT_EQ(PixelAt(window, i, i), 0xFFFF0000u) << i;
    for (int i : {39, 44})
        EXPECT_EQ(PixelAt(window, i, 41), kCanvas) << i;
    // Beyond the zoomed map (160 x 120) the margins are grey.
    EXPECT_EQ(PixelAt(window, 170, 50), kGrey);
    EXPECT_EQ(PixelAt(window, 50, 130), kGrey);
}

TEST_F(MapPaintTest, RubberBandLeavesItsGrownRectangleForTheNextPaint)
{
    CQLMView* view = OpenMap(wxSize(400, 300), wxSize(801, 601));
    ASSERT_NE(view, nullptr);
    view->PaintToBuffer();
    const uint64_t before = Checksum(view->GetCanvas()->GetDrawable().GetBitmap());
    view->GetViewContext().DownPoint = PointF(100, 100);
    view->TriggerScreenUpdate(DRAW_BOX_SELECT, nullptr, PointF(200, 150));
    Gdiplus::Bitmap* window = view->PaintToBuffer();
    const RectF b = view->GetInvalidBounds();
    EXPECT_TRUE(b.X == 95 && b.Y == 95 && b.Width == 110 && b.Height == 60)
        << b.X << ", " << b.Y << ", " << b.Width << ", " << b.Height;
    EXPECT_NE(Checksum(window), before);
    // The band's corner: map (100, 100) at window (300, 250), in white or
    // black (the line may fall on either side of the pixel edge).
    int bandPixels = 0;
    for (int y = 249; y <= 251; ++y)
        for (int x = 299; x <= 301; ++x) {
            const Gdiplus::ARGB c = PixelAt(window, x, y);
            bandPixels += c == 0xFFFFFFFF || c == 0xFF000000;
        }
    EXPECT_GT(bandPixels, 0);
    // The next full pass erases it.
    view->TriggerScreenUpdate(DRAW_OVERLAY, nullptr, PointF(-1, -1));
    EXPECT_EQ(Checksum(view->PaintToBuffer()), before);
}

TEST_F(MapPaintTest, OverlaysNeverTouchTheMapBitmap)
{
    CQLMView* view = OpenMap(wxSize(400, 300), wxSize(801, 601));
    ASSERT_NE(view, nullptr);
    view->PaintToBuffer();
    const uint64_t map = Checksum(view->GetMapBitmap());
    const uint64_t window = Checksum(view->GetCanvas()->GetDrawable().GetBitmap());
    // Hover: a hint next to the cursor.
    wxString label = wxS("Coast");
    view->GetActionHint().Set(PointF(150, 120), HINT_START_ADDING, label);
    view->TriggerScreenUpdate(DRAW_TEMP_ITEMS, nullptr, PointF(-1, -1));
    EXPECT_NE(Checksum(view->PaintToBuffer()), window);
    EXPECT_EQ(Checksum(view->GetMapBitmap()), map);
    // The hint's area waits to be erased by the next paint.
    const RectF hint = view->GetInvalidBounds();
    EXPECT_TRUE(hint.Contains(PointF(150, 120))) << hint.X << ", " << hint.Y << ", " << hint.Width;
    // Rubber band and selection.
    view->GetViewContext().DownPoint = PointF(10, 10);
    view->TriggerScreenUpdate(DRAW_BOX_SELECT, nullptr, PointF(300, 200));
    view->PaintToBuffer();
    view->TriggerScreenUpdate(DRAW_OVERLAY, nullptr, PointF(-1, -1));
    view->PaintToBuffer();
    EXPECT_EQ(Checksum(view->GetMapBitmap()), map);
    EXPECT_EQ(Checksum(view->GetCanvas()->GetDrawable().GetBitmap()), window);
}

TEST_F(MapPaintTest, TemporaryItemPassLeavesTheHandedItemsAreaForErasing)
{
    CQLMView* view = OpenMap(wxSize(400, 300), wxSize(600, 400));
    ASSERT_NE(view, nullptr);
    view->PaintToBuffer();
    view->GetZoomSettings().Zoom = 2.0;
    CExtentItem item;
    view->TriggerScreenUpdate(DRAW_TEMP_ITEMS, &item, PointF(-1, -1));
    view->PaintToBuffer();
    EXPECT_EQ(item.draws, 1);
    // The area enters in map units (divided by the zoom), with the item's
    // margin around it.
    const RectF b = view->GetInvalidBounds();
    EXPECT_TRUE(b.Contains(PointF(100, 80)) && b.Contains(PointF(139, 99)))
        << b.X << ", " << b.Y << ", " << b.Width << ", " << b.Height;
    EXPECT_FALSE(b.Contains(PointF(80, 60)));
}

TEST_F(MapPaintTest, PendingReRenderSurvivesRulerMarkAndPreviewRequests)
{
    CQLMView* view = OpenMap(wxSize(400, 300), wxSize(600, 400));
    ASSERT_NE(view, nullptr);
    view->GetRuler()->SetShown(true);
    view->PaintToBuffer();
    // A change of the canvas colour asks for a re-render; mouse moves then
    // ask for ruler marks and a rubber band before the paint comes.
    CCanvasProperties canvas = view->GetCanvasProperties();
    CSolidFillProp fill = canvas.GetFill();
    fill.SetColor(0x00FF00);
    canvas.SetFill(fill);
    view->GetMapDocument()->GetDocVars().GetCanvas().ApplyProperties(canvas);
    view->TriggerScreenUpdate(DRAW_FULL, nullptr, PointF(-1, -1));
    view->TriggerScreenUpdate(DRAW_RULER_H, nullptr, PointF(-1, -1));
    view->TriggerScreenUpdate(DRAW_RULER_V, nullptr, PointF(-1, -1));
    view->GetViewContext().DownPoint = PointF(10, 10);
    view->TriggerScreenUpdate(DRAW_BOX_SELECT, nullptr, PointF(20, 20));
    EXPECT_EQ(view->GetDrawMode(), DRAW_FULL);
    EXPECT_TRUE(view->GetPendingWork() & PENDING_RENDER);
    view->PaintToBuffer();
    EXPECT_EQ(PixelAt(view->GetMapBitmap(), 300, 200), 0xFF00FF00u);
    EXPECT_EQ(view->GetPendingWork(), 0u);
}

TEST_F(MapPaintTest, RulerMarksFollowThePointerTheMouseEventsReport)
{
    CQLMView* view = OpenMap(wxSize(400, 300), wxSize(600, 400), false);
    ASSERT_NE(view, nullptr);
    view->GetRuler()->SetShown(true);
    view->UpdateVirtualSize();
    view->TriggerScreenUpdate(DRAW_FULL, nullptr, PointF(-1, -1));
    view->PaintToBuffer();
    auto redInBand = [](Gdiplus::Bitmap* window) {
        std::vector<int> columns;
        for (int x = 0; x < 600; ++x)
            if (PixelAt(window, x, 5) == 0xFFFF0000u)
                columns.push_back(x);
        return columns;
    };
    auto paintMarks = [&] {
        view->TriggerScreenUpdate(DRAW_RULER_H, nullptr, PointF(-1, -1));
        view->TriggerScreenUpdate(DRAW_RULER_V, nullptr, PointF(-1, -1));
        return view->PaintToBuffer();
    };
    // The pointer over map point (130, 100): 20 pixels of ruler band before
    // the map on the window.
    wxMouseEvent motion(wxEVT_MOTION);
    motion.SetPosition(wxPoint(150, 120));
    view->OnMouseMove(motion);
    EXPECT_EQ(redInBand(paintMarks()), std::vector<int>{150});
    // Gone from the canvas: no mark.
    wxMouseEvent leave(wxEVT_LEAVE_WINDOW);
    view->OnMouseLeave(leave);
    EXPECT_EQ(redInBand(paintMarks()), std::vector<int>{});
}

TEST_F(MapPaintTest, ResizedMapBitmapIsRenderedWholeEvenForAnOverlayPaint)
{
    CQLMView* view = OpenMap(wxSize(400, 300), wxSize(600, 400));
    ASSERT_NE(view, nullptr);
    view->PaintToBuffer();
    view->TakeMapDirtyRect();
    CMapSettings settings = view->GetMapSettings();
    settings.Size = wxSize(500, 350);
    view->GetMapDocument()->SetMapSettings(settings);
    view->TriggerScreenUpdate(DRAW_OVERLAY, nullptr, PointF(-1, -1));
    view->PaintToBuffer();
    ASSERT_NE(view->GetMapBitmap(), nullptr);
    EXPECT_EQ(view->GetMapBitmap()->GetWidth(), 500u);
    EXPECT_EQ(PixelAt(view->GetMapBitmap(), 499, 349), kCanvas);
    EXPECT_EQ(PixelAt(view->GetMapBitmap(), 0, 0), kCanvas);
    // The mini map hears of the whole map, never more.
    const RectF dirty = view->TakeMapDirtyRect();
    EXPECT_TRUE(dirty.X == 0 && dirty.Y == 0 && dirty.Width == 500 && dirty.Height == 350)
        << dirty.X << ", " << dirty.Y << ", " << dirty.Width << ", " << dirty.Height;
}

TEST_F(MapPaintTest, MiniMapHearsOfTheChangedPartInsideTheMap)
{
    CQLMView* view = OpenMap(wxSize(400, 300), wxSize(600, 400));
    ASSERT_NE(view, nullptr);
    view->PaintToBuffer();
    view->TakeMapDirtyRect();
    m_frame->ClearEvents();
    view->InvalidateMapRect(RectF(-50, -50, 100, 100));
    view->TriggerScreenUpdate(DRAW_MAP_AREA, nullptr, PointF(-1, -1));
    view->PaintToBuffer();
    const RectF dirty = view->TakeMapDirtyRect();
    EXPECT_TRUE(dirty.X == 0 && dirty.Y == 0 && dirty.Width == 50 && dirty.Height == 50)
        << dirty.X << ", " << dirty.Y << ", " << dirty.Width << ", " << dirty.Height;
    wxTheApp->ProcessPendingEvents();
    EXPECT_GE(m_frame->CountEvents(MiniMapUpdateEvent), 1);
}

TEST_F(MapPaintTest, MapTooLargeForABitmapSaysSoInsteadOfDrawing)
{
    CQLMView* view = OpenMap(wxSize(40000, 100), wxSize(600, 400));
    ASSERT_NE(view, nullptr);
    view->TriggerScreenUpdate(DRAW_FULL, nullptr, PointF(-1, -1));
    Gdiplus::Bitmap* window = view->PaintToBuffer();
    EXPECT_TRUE(view->IsMapTooLarge());
    EXPECT_EQ(view->GetMapBitmap(), nullptr);
    EXPECT_EQ(PixelAt(window, 5, 5), kGrey);
    // A usable size brings the map back.
    CMapSettings settings = view->GetMapSettings();
    settings.Size = wxSize(400, 100);
    view->GetMapDocument()->SetMapSettings(settings);
    view->TriggerScreenUpdate(DRAW_FULL, nullptr, PointF(-1, -1));
    window = view->PaintToBuffer();
    EXPECT_FALSE(view->IsMapTooLarge());
    EXPECT_EQ(PixelAt(window, 300, 200), kCanvas);  // the map is centred
}

}  // namespace
