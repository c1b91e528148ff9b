// The mini map pane: the scale and place of its image of the map, the
// throttle of its rebuilds, the viewport rectangle, the navigation a click
// asks for, a rebuild that reads the view's map as it is when the timer
// fires, and a change rendered again where it lies.
#include "ui/MiniMapWnd.h"

#include "render/gdiplus/GdiPlus.h"
#include "support/GuiTestSupport.h"
#include "ui/MainFrameEvents.h"

#include <gtest/gtest.h>

#include <wx/frame.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

// A frame that keeps the navigation requests it is sent.
class NavigationFrame : public wxFrame {
public:
    NavigationFrame() : wxFrame(nullptr, wxID_ANY, "mini map")
    {
        Bind(MiniMapNavigateEvent, [this](CMiniMapNavigateEvent& e) { requests.push_back({e.GetPoint(), e.GetClientSize()}); });
    }
    struct Request {
        wxPoint point;
        wxSize extent;
    };
    std::vector<Request> requests;
};

std::unique_ptr<Gdiplus::Bitmap> Filled(int w, int h, const Gdiplus::Color& colour)
{
    auto bitmap = std::make_unique<Gdiplus::Bitmap>(w, h, Gdiplus::PixelFormat32bppPARGB);
    Gdiplus::Graphics g(bitmap.get());
    g.Clear(colour);
    return bitmap;
}

void Fill(Gdiplus::Bitmap& bitmap, const Gdiplus::RectF& rect, const Gdiplus::Color& colour)
{
    Gdiplus::Graphics g(&bitmap);
    Gdiplus::SolidBrush brush(colour);
    g.FillRectangle(&brush, rect);
}

Gdiplus::ARGB Pixel(Gdiplus::Bitmap* bitmap, int x, int y)
{
    Gdiplus::Color pixel;
    bitmap->GetPixel(x, y, &pixel);
    return pixel.GetValue();
}

// A view's map as the pane asks for it: a picture of the map at a pixel a
// unit, any area of it scaled to the size asked for.
CMiniMapSource SourceOf(Gdiplus::Bitmap* map, const void* view)
{
    if (!map)
        return {};
    CMiniMapSource source;
    source.view = view;
    source.mapSize = wxSize(int(map->GetWidth()), int(map->GetHeight()));
    source.render = [map](const Gdiplus::RectF& area, const wxSize& size) -> std::unique_ptr<Gdiplus::Bitmap> {
        if (size.x <= 0 || size.y <= 0)
            return nullptr;
        auto out = std::make_unique<Gdiplus::Bitmap>(size.x, size.y, Gdiplus::PixelFormat32bppPARGB);
        Gdiplus::Graphics g(out.get());
        g.SetInterpolationMode(Gdiplus::InterpolationModeNearestNeighbor);
        g.SetCompositingMode(Gdiplus::CompositingModeSourceCopy);
        g.DrawImage(map, Gdiplus::RectF(0, 0, Gdiplus::REAL(size.x), Gdiplus::REAL(size.y)), area.X, area.Y,
                    area.Width, area.Height, Gdiplus::UnitPixel);
        return out;
    };
    return source;
}

class MiniMapTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        CMiniMapWnd::SetClock([this] { return now; });
        frame = new NavigationFrame;
        pane = new CMiniMapWnd(frame, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0);
        pane->SetSize(0, 0, 250, 250);
        pane->SetClientSize(250, 250);
        pane->SetSource([this] { return SourceOf(source, view); });
    }
    void TearDown() override
    {
        frame->Destroy();
        CMiniMapWnd::SetClock(nullptr);
    }
    // The view's map is bitmap (of view), with the area changed.
    void Full(Gdiplus::Bitmap* bitmap, const wxRect& changed = wxRect(), const void* of = nullptr)
    {
        source = bitmap;
        view = of ? of : this;
        pane->UpdateMiniMap(SourceOf(bitmap, view), wxPoint(0, 0), wxSize(100, 100), CViewContext(), false, changed);
    }

    long long now = 1000000;
    NavigationFrame* frame = nullptr;
    CMiniMapWnd* pane = nullptr;
    Gdiplus::Bitmap* source = nullptr;
    const void* view = nullptr;
};

}  // namespace

TEST_F(MiniMapTest, AWideMapIsScaledToFitAndCentred)
{
    ASSERT_EQ(pane->GetClientSize(), wxSize(250, 250));
    auto map = Filled(2000, 1000, Gdiplus::Color(255, 0, 128, 0));
    Full(map.get());
    EXPECT_FALSE(pane->HasMap()) << "the first update waits for the timer";
    EXPECT_TRUE(pane->IsRebuildPending());
    pane->RebuildPending();
    ASSERT_TRUE(pane->HasMap());
    EXPECT_DOUBLE_EQ(pane->GetScale(), 0.125);
    EXPECT_EQ(pane->GetImage()->GetWidth(), 250u);
    EXPECT_EQ(pane->GetImage()->GetHeight(), 125u);
    EXPECT_EQ(pane->GetImageOffset(), wxPoint(0, 62));
    EXPECT_EQ(Pixel(pane->GetImage(), 100, 60), Gdiplus::Color(255, 0, 128, 0).GetValue());
}

TEST_F(MiniMapTest, RebuildsComeAtOnceOnlyMoreThan200MillisecondsApart)
{
    auto map = Filled(500, 500, Gdiplus::Color(255, 10, 20, 30));
    Full(map.get());
    pane->RebuildPending();
    now += 200;
    Full(map.get(), wxRect(0, 0, 10, 10));
    EXPECT_TRUE(pane->IsRebuildPending()) << "exactly 200 ms is too soon";
    now += 1;
    Full(map.get(), wxRect(0, 0, 10, 10));
    EXPECT_FALSE(pane->IsRebuildPending()) << "201 ms after the last direct rebuild";
    now += 50;
    pane->UpdateMiniMap(SourceOf(map.get(), view), wxPoint(10, 10), wxSize(50, 50), CViewContext(), true,
                        wxRect());
    EXPECT_FALSE(pane->IsRebuildPending()) << "a viewport update never rebuilds";
}

// A change that comes soon after a rebuild waits for the timer; the paint
// that renders it updates the viewport at once (an undo repainted). The
// change is still rendered when the timer fires.
TEST_F(MiniMapTest, AViewportUpdateLeavesTheChangeWaitingForTheTimerOwed)
{
    const Gdiplus::Color sea(255, 20, 60, 200), land(255, 30, 160, 40);
    auto map = Filled(2000, 1000, sea);
    Full(map.get());
    pane->RebuildPending();
    now += 1000;
    Full(map.get());
    ASSERT_FALSE(pane->IsRebuildPending()) << "rebuilt at once";
    Fill(*map, Gdiplus::RectF(400, 200, 300, 200), land);
    now += 50;
    Full(map.get(), wxRect(400, 200, 300, 200));
    ASSERT_TRUE(pane->IsRebuildPending());
    pane->UpdateMiniMap(SourceOf(map.get(), view), wxPoint(10, 10), wxSize(50, 50), CViewContext(), true,
                        wxRect());
    EXPECT_TRUE(pane->IsRebuildPending()) << "the viewport update stopped the timer";
    pane->RebuildPending();
    EXPECT_EQ(Pixel(pane->GetImage(), 70, 40), land.GetValue()) << "the change at (560, 320) is not shown";
}

TEST_F(MiniMapTest, TheViewportRectangleFollowsScrollAndZoom)
{
    auto map = Filled(2000, 1000, Gdiplus::Color(255, 0, 0, 0));
    Full(map.get());
    pane->RebuildPending();
    CViewContext context;
    context.ZoomSettings.Zoom = 2.0;
    pane->UpdateMiniMap(SourceOf(map.get(), view), wxPoint(400, 200), wxSize(1000, 600), context, true, wxRect());
    const wxRect2DDouble r = pane->GetViewportRect();
    EXPECT_DOUBLE_EQ(r.m_x, 25);
    EXPECT_DOUBLE_EQ(r.m_y, 74.5);
    EXPECT_DOUBLE_EQ(r.m_width, 62);
    EXPECT_DOUBLE_EQ(r.m_height, 37);
}

// On a screen at scale 2 the image has a pixel for each of the screen's and
// is shown unchanged: stripes one image pixel wide stay one screen pixel wide.
TEST_F(MiniMapTest, TheImageIsDrawnAndShownInTheScreensOwnPixels)
{
    // The screen's pixels to a window unit.
    const int s = int(std::lround(pane->GetContentScaleFactor()));
    // Columns of 4 map units, alternately red and blue: one image pixel each
    // at the pane's scale (an eighth) on a screen at scale 2.
    auto map = Filled(2000, 1000, Gdiplus::Color(255, 255, 0, 0));
    for (int x = 4; x < 2000; x += 8)
        Fill(*map, Gdiplus::RectF(Gdiplus::REAL(x), 0, 4, 1000), Gdiplus::Color(255, 0, 0, 255));
    Full(map.get());
    pane->RebuildPending();
    ASSERT_TRUE(pane->HasMap());
    EXPECT_EQ(int(pane->GetImage()->GetWidth()), 250 * s);
    EXPECT_EQ(int(pane->GetImage()->GetHeight()), 125 * s);

    // The frame gives the pane its whole client area: the same size.
    frame->SetClientSize(250, 250);
    frame->Show();
    ASSERT_TRUE(qlmtest::PumpUntil([&] { return pane->GetClientSize() == wxSize(250, 250); }));
    pane->Refresh();
    // A row below the viewport's rectangle, once the pane is painted.
    const wxPoint offset = pane->GetImageOffset();
    const int row = int(pane->GetImage()->GetHeight()) - 2;
    ASSERT_TRUE(qlmtest::PumpUntil([&] {
        const qlmtest::CScreenPixels probe(pane);
        return probe.IsValid() && probe.At(offset.x, offset.y + row).r == 255;
    }));
    qlmtest::Settle();
    qlmtest::CScreenPixels screen(pane);
    ASSERT_TRUE(screen.IsValid());
    ASSERT_EQ(screen.GetSize(), pane->GetClientSize() * s);
    int differing = 0;
    for (int x = 0; x < int(pane->GetImage()->GetWidth()); ++x) {
        const Gdiplus::ARGB want = Pixel(pane->GetImage(), x, row);
        const qlmtest::Rgb seen = screen.At(offset.x + x, offset.y + row);
        if (seen.r != int((want >> 16) & 0xFF) || seen.g != int((want >> 8) & 0xFF) || seen.b != int(want & 0xFF))
            ++differing;
    }
    EXPECT_EQ(differing, 0);
}

TEST_F(MiniMapTest, AClickOnTheImageAsksForThatPlaceAndOneBesideItForNothing)
{
    wxPoint point;
    wxSize extent;
    EXPECT_FALSE(pane->NavigationAt(wxPoint(10, 100), point, extent)) << "no image yet";
    auto map = Filled(2000, 1000, Gdiplus::Color(255, 0, 0, 0));
    Full(map.get());
    pane->RebuildPending();
    struct Case {
        wxPoint click;
        bool on;
        wxPoint point;
        wxSize extent;
    };
    const Case cases[] = {
        {{0, 62}, true, {0, 0}, {251, 126}},
        {{249, 186}, true, {249, 124}, {2, 2}},
        {{100, 30}, false, {}, {}},
        {{100, 187}, false, {}, {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(pane->NavigationAt(c.click, point, extent), c.on) << c.click.x << "," << c.click.y;
        if (c.on) {
            EXPECT_EQ(point, c.point);
            EXPECT_EQ(extent, c.extent);
        }
    }
}

TEST_F(MiniMapTest, ATimedRebuildReadsTheViewsMapAsItIsThen)
{
    auto first = Filled(1000, 1000, Gdiplus::Color(255, 255, 0, 0));
    Full(first.get());
    ASSERT_TRUE(pane->IsRebuildPending());
    // Another view is active before the timer fires.
    first.reset();
    auto second = Filled(1000, 1000, Gdiplus::Color(255, 0, 0, 255));
    source = second.get();
    view = second.get();
    pane->RebuildPending();
    ASSERT_TRUE(pane->HasMap());
    EXPECT_EQ(Pixel(pane->GetImage(), 10, 10), Gdiplus::Color(255, 0, 0, 255).GetValue());
}

TEST_F(MiniMapTest, AChangeIsRenderedAgainWhereItLiesAndNothingElse)
{
    const Gdiplus::Color sea(255, 20, 60, 200), land(255, 30, 160, 40), cliff(255, 120, 90, 60);
    auto map = Filled(2000, 1000, sea);
    Full(map.get());
    pane->RebuildPending();
    // Land painted at (410, 230), 300 x 170, and told; a cliff painted
    // elsewhere and not told (nothing renders it).
    Fill(*map, Gdiplus::RectF(410, 230, 300, 170), land);
    Fill(*map, Gdiplus::RectF(1500, 600, 300, 300), cliff);
    now += 1000;
    Full(map.get(), wxRect(410, 230, 300, 170));
    ASSERT_FALSE(pane->IsRebuildPending());
    // The image at 0.125: the land from (51.25, 28.75) to (88.75, 50).
    Gdiplus::Bitmap* image = pane->GetImage();
    const std::unique_ptr<Gdiplus::Bitmap> whole =
        SourceOf(map.get(), view).render(Gdiplus::RectF(0, 0, 2000, 1000), wxSize(250, 125));
    for (int y = 0; y < 125; ++y)
        for (int x = 0; x < 250; ++x) {
            const bool cliffPixel = x >= 187 && y >= 75 && x < 225 && y < 113;
            const Gdiplus::ARGB expected = cliffPixel ? sea.GetValue() : Pixel(whole.get(), x, y);
            ASSERT_EQ(Pixel(image, x, y), expected) << "at " << x << ", " << y;
        }
    EXPECT_EQ(Pixel(image, 70, 40), land.GetValue());

    // A change of a viewport update is kept for the next rebuild.
    now += 1000;
    pane->UpdateMiniMap(SourceOf(map.get(), view), wxPoint(0, 0), wxSize(100, 100), CViewContext(), true,
                        wxRect(1500, 600, 300, 300));
    EXPECT_EQ(Pixel(image, 200, 90), sea.GetValue());
    Full(map.get());
    EXPECT_EQ(Pixel(pane->GetImage(), 200, 90), cliff.GetValue());
}

TEST_F(MiniMapTest, AnotherMapIsDrawnWholeAndAZeroSideDrawsNothing)
{
    auto small = Filled(500, 500, Gdiplus::Color(255, 255, 0, 0));
    Full(small.get());
    pane->RebuildPending();
    now += 1000;
    // Another view's map of the same size is drawn whole too.
    auto other = Filled(500, 500, Gdiplus::Color(255, 255, 255, 0));
    Full(other.get(), wxRect(0, 0, 10, 10), other.get());
    EXPECT_EQ(Pixel(pane->GetImage(), 200, 200), Gdiplus::Color(255, 255, 255, 0).GetValue());
    now += 1000;
    auto wide = Filled(1000, 500, Gdiplus::Color(255, 0, 255, 0));
    Full(wide.get(), wxRect(0, 0, 10, 10), other.get());
    ASSERT_TRUE(pane->HasMap());
    EXPECT_EQ(pane->GetImage()->GetWidth(), 250u);
    EXPECT_EQ(pane->GetImage()->GetHeight(), 125u);
    EXPECT_EQ(Pixel(pane->GetImage(), 200, 100), Gdiplus::Color(255, 0, 255, 0).GetValue())
        << "drawn whole, not only the changed part";

    now += 1000;
    auto sliver = Filled(1, 5000, Gdiplus::Color(255, 0, 0, 255));
    Full(sliver.get());
    EXPECT_EQ(pane->GetImage()->GetWidth(), 250u) << "a zero-wide copy is not made";

    pane->UpdateMiniMap(CMiniMapSource(), wxPoint(0, 0), wxSize(0, 0), CViewContext(), false, wxRect());
    EXPECT_FALSE(pane->HasMap());
}

// A map still settling (a map just opened painting what it owes while
// idle) is not rendered: the pane waits, another map than the one it shows
// shows nothing, and the first update after renders the map as it is then,
// what changed meanwhile too.
TEST_F(MiniMapTest, ASettlingMapIsRenderedOnceItHasSettled)
{
    const Gdiplus::Color sea(255, 20, 60, 200), land(255, 30, 160, 40);
    auto map = Filled(2000, 1000, sea);
    int renders = 0;
    const auto settling = [&](bool still, const void* of) {
        CMiniMapSource s = SourceOf(map.get(), of);
        const CMiniMapSource::Render render = s.render;
        s.render = [&renders, render](const Gdiplus::RectF& area, const wxSize& size) {
            ++renders;
            return render(area, size);
        };
        s.settling = still;
        return s;
    };
    now += 1000;
    pane->UpdateMiniMap(settling(true, this), wxPoint(0, 0), wxSize(100, 100), CViewContext(), false, wxRect());
    EXPECT_FALSE(pane->HasMap());
    EXPECT_EQ(renders, 0);

    // A map shown, then another view's that settles: nothing is shown.
    now += 1000;
    pane->UpdateMiniMap(settling(false, this), wxPoint(0, 0), wxSize(100, 100), CViewContext(), false, wxRect());
    ASSERT_TRUE(pane->HasMap());
    renders = 0;
    now += 1000;
    pane->UpdateMiniMap(settling(true, map.get()), wxPoint(0, 0), wxSize(100, 100), CViewContext(), false,
                        wxRect(0, 0, 10, 10));
    EXPECT_FALSE(pane->HasMap()) << "the other map's image is not shown for this one";

    // Land painted while it settles, told with a change; the timer's rebuild
    // while it still settles renders nothing either.
    Fill(*map, Gdiplus::RectF(400, 200, 300, 200), land);
    now += 50;
    pane->UpdateMiniMap(settling(true, map.get()), wxPoint(0, 0), wxSize(100, 100), CViewContext(), false,
                        wxRect(400, 200, 300, 200));
    pane->SetSource([&] { return settling(true, map.get()); });
    pane->RebuildPending();
    EXPECT_FALSE(pane->HasMap());
    EXPECT_EQ(renders, 0);

    now += 1000;
    pane->UpdateMiniMap(settling(false, map.get()), wxPoint(0, 0), wxSize(100, 100), CViewContext(), false,
                        wxRect());
    ASSERT_TRUE(pane->HasMap());
    EXPECT_EQ(renders, 1);
    EXPECT_EQ(Pixel(pane->GetImage(), 70, 40), land.GetValue());
    EXPECT_EQ(Pixel(pane->GetImage(), 20, 20), sea.GetValue());
}

// A whole image made a part at a time from landmasses, or from the
// children of one landmass drawn over several parts, that each take a while
// to draw (by the pane's clock): after the first part, each part draws as
// many as fit in their budget, so that no idle round lasts much longer than
// the budget or one of them, and the image is still whole.
TEST_F(MiniMapTest, AWholeImageInPartsKeepsEachPartWithinTheBudgetAtThePaceOfItsLandmasses)
{
    auto map = Filled(800, 800, Gdiplus::Color(255, 40, 90, 160));
    Fill(*map, Gdiplus::RectF(100, 100, 300, 200), Gdiplus::Color(255, 200, 180, 20));
    constexpr size_t kDrawn = 600;
    const struct Case {
        bool children;
        long long cost;
    } cases[] = {{false, 1}, {false, 4}, {false, 3 * CMiniMapWnd::kPartBudget},
                 {true, 1}, {true, 3}, {true, 2 * CMiniMapWnd::kChildrenPartBudget}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.cost << " ms a " << (c.children ? "child" : "landmass"));
        const long long budget = c.children ? CMiniMapWnd::kChildrenPartBudget : CMiniMapWnd::kPartBudget;
        std::vector<long long> spent;
        // Each part draws the next landmasses, or children of the one
        // landmass, it is asked for, the clock running on by their cost,
        // and the whole picture with the last. Another view's map each
        // time: its image is made whole.
        CMiniMapSource parted = SourceOf(map.get(), &c);
        const CMiniMapSource::Render whole = parted.render;
        parted.renderPart = [&](CMapRenderer::ScaledParts& parts, size_t landmasses) {
            const size_t asked = c.children ? parts.inParts.childrenAPart : landmasses;
            const size_t count = std::min(asked, kDrawn - (c.children ? parts.inParts.next : parts.walked));
            if (c.children) {
                parts.inParts.next += count;
                parts.inParts.drawn = count;
            } else {
                parts.walked += count;
            }
            now += c.cost * (long long)count;
            spent.push_back(c.cost * (long long)count);
            if ((c.children ? parts.inParts.next : parts.walked) < kDrawn)
                return false;
            parts.bitmap = whole(parts.area, parts.size);
            parts.done = true;
            return true;
        };
        pane->SetSource([&parted] { return parted; });
        pane->UpdateMiniMap(parted, wxPoint(0, 0), wxSize(100, 100), CViewContext(), false, wxRect());
        now += 1000;
        pane->RebuildPending();
        for (int round = 0; round < 10000 && pane->IsBuilding(); ++round) {
            wxIdleEvent idle;
            pane->ProcessWindowEvent(idle);
        }
        ASSERT_FALSE(pane->IsBuilding());
        ASSERT_GT(spent.size(), 2u);
        for (size_t part = 1; part < spent.size(); ++part)
            EXPECT_LE(spent[part], std::max(budget, c.cost)) << "part " << part;
        ASSERT_TRUE(pane->HasMap());
        const std::unique_ptr<Gdiplus::Bitmap> expected =
            whole(Gdiplus::RectF(0, 0, 800, 800), wxSize(int(pane->GetImage()->GetWidth()), int(pane->GetImage()->GetHeight())));
        for (int y = 0; y < int(expected->GetHeight()); y += 7)
            for (int x = 0; x < int(expected->GetWidth()); x += 7)
                ASSERT_EQ(Pixel(pane->GetImage(), x, y), Pixel(expected.get(), x, y)) << x << ", " << y;
    }
}
