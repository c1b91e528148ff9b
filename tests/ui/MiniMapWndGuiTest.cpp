// The mini map pane: the scale and place of the scaled map, the throttle of
// its rebuilds, the viewport rectangle, the navigation a click asks for, and
// a rebuild that reads the view's bitmap as it is when the timer fires.
#include "ui/MiniMapWnd.h"

#include "render/gdiplus/GdiPlus.h"
#include "ui/MainFrameEvents.h"

#include <gtest/gtest.h>

#include <wx/frame.h>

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

class MiniMapTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        CMiniMapWnd::SetClock([this] { return now; });
        frame = new NavigationFrame;
        pane = new CMiniMapWnd(frame, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0);
        pane->SetSize(0, 0, 250, 250);
        pane->SetClientSize(250, 250);
        pane->SetSource([this] { return source; });
    }
    void TearDown() override
    {
        frame->Destroy();
        CMiniMapWnd::SetClock(nullptr);
    }
    void Full(Gdiplus::Bitmap* bitmap, const wxRect& changed = wxRect())
    {
        source = bitmap;
        pane->UpdateMiniMap(bitmap, wxPoint(0, 0), wxSize(100, 100), CViewContext(), false, changed);
    }

    long long now = 1000000;
    NavigationFrame* frame = nullptr;
    CMiniMapWnd* pane = nullptr;
    Gdiplus::Bitmap* source = nullptr;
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
    Gdiplus::Color pixel;
    pane->GetImage()->GetPixel(100, 60, &pixel);
    EXPECT_EQ(pixel.GetValue(), Gdiplus::Color(255, 0, 128, 0).GetValue());
}

TEST_F(MiniMapTest, RebuildsComeAtOnceOnlyMoreThan200MillisecondsApart)
{
    auto map = Filled(500, 500, Gdiplus::Color(255, 10, 20, 30));
    Full(map.get());
    pane->RebuildPending();
    now += 200;
    Full(map.get());
    EXPECT_TRUE(pane->IsRebuildPending()) << "exactly 200 ms is too soon";
    now += 1;
    Full(map.get());
    EXPECT_FALSE(pane->IsRebuildPending()) << "201 ms after the last direct rebuild";
    now += 50;
    pane->UpdateMiniMap(map.get(), wxPoint(10, 10), wxSize(50, 50), CViewContext(), true, wxRect());
    EXPECT_FALSE(pane->IsRebuildPending()) << "a viewport update never rebuilds";
}

TEST_F(MiniMapTest, TheViewportRectangleFollowsScrollAndZoom)
{
    auto map = Filled(2000, 1000, Gdiplus::Color(255, 0, 0, 0));
    Full(map.get());
    pane->RebuildPending();
    CViewContext context;
    context.ZoomSettings.Zoom = 2.0;
    pane->UpdateMiniMap(map.get(), wxPoint(400, 200), wxSize(1000, 600), context, true, wxRect());
    const wxRect2DDouble r = pane->GetViewportRect();
    EXPECT_DOUBLE_EQ(r.m_x, 25);
    EXPECT_DOUBLE_EQ(r.m_y, 74.5);
    EXPECT_DOUBLE_EQ(r.m_width, 62);
    EXPECT_DOUBLE_EQ(r.m_height, 37);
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

TEST_F(MiniMapTest, ATimedRebuildReadsTheViewsBitmapAsItIsThen)
{
    auto first = Filled(1000, 1000, Gdiplus::Color(255, 255, 0, 0));
    Full(first.get());
    ASSERT_TRUE(pane->IsRebuildPending());
    // The view replaces its bitmap before the timer fires.
    first.reset();
    auto second = Filled(1000, 1000, Gdiplus::Color(255, 0, 0, 255));
    source = second.get();
    pane->RebuildPending();
    ASSERT_TRUE(pane->HasMap());
    Gdiplus::Color pixel;
    pane->GetImage()->GetPixel(10, 10, &pixel);
    EXPECT_EQ(pixel.GetValue(), Gdiplus::Color(255, 0, 0, 255).GetValue());
}

TEST_F(MiniMapTest, AnotherMapIsDrawnWholeAndAZeroSideDrawsNothing)
{
    auto small = Filled(500, 500, Gdiplus::Color(255, 255, 0, 0));
    Full(small.get());
    pane->RebuildPending();
    now += 1000;
    // Another bitmap of the same size is drawn whole too.
    auto other = Filled(500, 500, Gdiplus::Color(255, 255, 255, 0));
    Full(other.get(), wxRect(0, 0, 10, 10));
    Gdiplus::Color same;
    pane->GetImage()->GetPixel(200, 200, &same);
    EXPECT_EQ(same.GetValue(), Gdiplus::Color(255, 255, 255, 0).GetValue());
    now += 1000;
    auto wide = Filled(1000, 500, Gdiplus::Color(255, 0, 255, 0));
    Full(wide.get(), wxRect(0, 0, 10, 10));
    ASSERT_TRUE(pane->HasMap());
    EXPECT_EQ(pane->GetImage()->GetWidth(), 250u);
    EXPECT_EQ(pane->GetImage()->GetHeight(), 125u);
    Gdiplus::Color pixel;
    pane->GetImage()->GetPixel(200, 100, &pixel);
    EXPECT_EQ(pixel.GetValue(), Gdiplus::Color(255, 0, 255, 0).GetValue()) << "drawn whole, not only the changed part";

    now += 1000;
    auto sliver = Filled(1, 5000, Gdiplus::Color(255, 0, 0, 255));
    Full(sliver.get());
    EXPECT_EQ(pane->GetImage()->GetWidth(), 250u) << "a zero-wide copy is not made";

    pane->UpdateMiniMap(nullptr, wxPoint(0, 0), wxSize(0, 0), CViewContext(), false, wxRect());
    EXPECT_FALSE(pane->HasMap());
}
