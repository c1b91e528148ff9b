// The shoreline generator's worker thread: requests reach it under the lock,
// it reports each render by queueing an event on its target, and it is
// stopped and joined with nothing left behind. Built a second time under
// ThreadSanitizer (qlm_tsan_tests).
#include "map/Shoreline.h"

#include "items/landmass/LandmassItem.h"
#include "render/PictureLibrary.h"
#include "support/TestSupport.h"
#include "support/ThreadCount.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <set>
#include <string>
#include <thread>

#include <unistd.h>
#include <condition_variable>
#include <mutex>

using Gdiplus::RectF;

namespace {

wxDEFINE_EVENT(TestShorelineEvent, wxThreadEvent);

// Counts the events queued on it from any thread.
class CEventCounter : public wxEvtHandler {
public:
    void QueueEvent(wxEvent* event) override
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            if (event->GetEventType() == TestShorelineEvent)
                ++m_count;
        }
        delete event;
        m_arrived.notify_all();
    }
    // Waits (bounded) until at least n events arrived.
    bool WaitFor(int n)
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        return m_arrived.wait_for(lock, std::chrono::seconds(20), [&] { return m_count >= n; });
    }
    int Count()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_count;
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_arrived;
    int m_count = 0;
};

const std::vector<std::unique_ptr<CLandmassItem>> kNoItems;

// The effect switched on, with the style given.
void ShowEffect(CShoreline& shoreline, int type = SHORE_EDGE_OUTLINE, int levels = 3, int reach = 45)
{
    CShorelineSettings settings = shoreline.GetSettings();
    settings.SetShow(true);
    settings.SetType(type);
    settings.SetLevel(levels);
    settings.SetSize(reach);
    shoreline.SetSettings(settings);
}

bool SameRect(const RectF& a, const RectF& b)
{
    return a.X == b.X && a.Y == b.Y && a.Width == b.Width && a.Height == b.Height;
}

TEST(Shoreline, WorkerRendersARequestAndReportsToItsTarget)
{
    CEventCounter target;
    CShoreline shoreline;
    ShowEffect(shoreline);
    EXPECT_TRUE(shoreline.IsRunning());
    shoreline.SetEventTarget(&target, TestShorelineEvent);
    shoreline.Update(wxSize(100, 80), kNoItems, 2, true, 1.0, RectF(1, 2, 30, 40));
    ASSERT_TRUE(target.WaitFor(1));
    EXPECT_GE(shoreline.GetRenderCount(), 1);
    // The first render has no bitmap to refresh: it renders the whole map.
    EXPECT_TRUE(SameRect(shoreline.GetLastRenderedRect(), RectF(0, 0, 0, 0)));
}

TEST(Shoreline, ManyRequestsFromTheMainThreadWhileTheWorkerRenders)
{
    CEventCounter target;
    CShoreline shoreline;
    ShowEffect(shoreline);
    shoreline.SetEventTarget(&target, TestShorelineEvent);
    for (int i = 0; i < 200; ++i)
        shoreline.Update(wxSize(100, 80), kNoItems, i % 4, true, 1.0, RectF(float(i), 0, 1, 1));
    // The last request is always rendered: requests that wait are united.
    ASSERT_TRUE(target.WaitFor(1));
    // The worker may render it before the count is read, so wait for the
    // render that covers it (or the whole map) rather than for one more
    // event.
    shoreline.Update(wxSize(100, 80), kNoItems, 2, true, 1.0, RectF(500, 0, 1, 1));
    // Each render is reported after it is recorded, so the count is read
    // first.
    for (;;) {
        const int seen = target.Count();
        const RectF last = shoreline.GetLastRenderedRect();
        if (last.Width == 0 || (last.X <= 500 && last.X + last.Width >= 501))
            break;
        ASSERT_TRUE(target.WaitFor(seen + 1));
    }
    EXPECT_LE(shoreline.GetRenderCount(), 201);
}

TEST(Shoreline, WaitingRequestsUniteTheirDirtyAreas)
{
    CShoreline shoreline;
    ShowEffect(shoreline);
    shoreline.Stop();  // nothing takes the requests now
    EXPECT_FALSE(shoreline.IsRunning());
    shoreline.Update(wxSize(100, 80), kNoItems, 2, true, 1.0, RectF(10, 10, 10, 10));
    shoreline.Update(wxSize(100, 80), kNoItems, 2, true, 1.0, RectF(50, 0, 5, 5));
    EXPECT_TRUE(SameRect(shoreline.GetPendingRect(), RectF(10, 0, 45, 20)));
    EXPECT_EQ(shoreline.GetRenderCount(), 0);
}

TEST(Shoreline, UnthreadedRequestRendersOnTheCaller)
{
    CEventCounter target;
    CShoreline shoreline;
    ShowEffect(shoreline);
    shoreline.SetEventTarget(&target, TestShorelineEvent);
    // The first render makes the bitmap: it covers the whole map.
    shoreline.Update(wxSize(100, 80), kNoItems, 2, false, 1.0, RectF(3, 4, 5, 6));
    EXPECT_EQ(shoreline.GetRenderCount(), 1);
    EXPECT_TRUE(SameRect(shoreline.GetLastRenderedRect(), RectF(0, 0, 0, 0)));
    shoreline.Update(wxSize(100, 80), kNoItems, 2, false, 1.0, RectF(3, 4, 5, 6));
    EXPECT_TRUE(SameRect(shoreline.GetLastRenderedRect(), RectF(3, 4, 5, 6)));
    EXPECT_EQ(target.Count(), 0);
}

TEST(Shoreline, OutlinesOfShownLandWithTheShorelineFlagAfterTheBase)
{
    std::vector<std::unique_ptr<CLandmassItem>> items;
    for (int i = 0; i < 4; ++i)
        items.push_back(std::make_unique<CLandmassItem>());
    items[2]->SetShorelineVisible(false);
    items[3]->SetShown(false);
    CShoreline shoreline;
    ShowEffect(shoreline);
    shoreline.Stop();
    shoreline.Update(wxSize(100, 80), items, 2, true, 1.0, RectF(0, 0, 1, 1));
    // The base (index 0) never counts; item 2 has no shoreline, item 3 is
    // hidden.
    EXPECT_EQ(shoreline.GetOutlineCount(), 1u);
}

TEST(Shoreline, StopEndsTheThreadAndNothingIsReportedAfterIt)
{
    CEventCounter target;
    {
        const std::set<int> before = qlmtest::ThreadIds();
        CShoreline shoreline;
        ShowEffect(shoreline);
        const std::set<int> worker = qlmtest::NewThreads(before);
        EXPECT_EQ(worker.size(), 1u);
        shoreline.SetEventTarget(&target, TestShorelineEvent);
        shoreline.Stop();
        EXPECT_TRUE(qlmtest::ThreadsEnded(worker));
        shoreline.Update(wxSize(100, 80), kNoItems, 2, true, 1.0, RectF(0, 0, 1, 1));
        shoreline.Stop();  // twice is harmless
        EXPECT_TRUE(qlmtest::NewThreads(before).empty());
    }
    EXPECT_EQ(target.Count(), 0);
    std::set<int> worker;
    {
        const std::set<int> before = qlmtest::ThreadIds();
        CShoreline running;
        worker = qlmtest::NewThreads(before);
        ShowEffect(running);
        running.SetEventTarget(&target, TestShorelineEvent);
        running.Update(wxSize(10, 10), kNoItems, 2, true, 1.0, RectF(0, 0, 1, 1));
    }  // destroyed while the worker may still render: joined, not leaked
    EXPECT_EQ(worker.size(), 1u);
    EXPECT_TRUE(qlmtest::ThreadsEnded(worker));
}

// Square islands (map item first, as in a document).
std::vector<std::unique_ptr<CLandmassItem>> Islands(const std::vector<RectF>& squares)
{
    std::vector<std::unique_ptr<CLandmassItem>> items;
    items.push_back(std::make_unique<CLandmassItem>());
    for (const RectF& square : squares) {
        items.push_back(std::make_unique<CLandmassItem>());
        items.back()->GetPath()->AddRectangle(square);
    }
    return items;
}

// The generator's bitmap as Draw paints it onto a transparent page.
std::unique_ptr<Gdiplus::Bitmap> Painted(CShoreline& shoreline, int width, int height)
{
    auto page = std::make_unique<Gdiplus::Bitmap>(width, height, Gdiplus::PixelFormat32bppPARGB);
    Gdiplus::Graphics g(page.get());
    g.Clear(Gdiplus::Color(0));
    shoreline.Draw(g, wxSize(width, height));
    return page;
}

int AlphaAt(Gdiplus::Bitmap& bitmap, int x, int y)
{
    return int(qlmtest::PixelAt(bitmap, x, y) >> 24);
}

TEST(ShorelineRings, RatiosWidthsAlphasAndDashesOfTheLevels)
{
    // Three rings of the default reach lie about 10.3, 24.8 and 45 pixels
    // off the coast; a single ring at the full reach.
    const double ratios[] = {0.2294, 0.5505, 1.0};
    const int widths[] = {20, 49, 90};
    for (int n = 1; n <= 3; ++n) {
        EXPECT_NEAR(CShoreline::RingRatio(n, 3), ratios[n - 1], 1e-4) << n;
        EXPECT_EQ(CShoreline::RingOffsetWidth(45, CShoreline::RingRatio(n, 3), 1.0), widths[n - 1]) << n;
    }
    EXPECT_DOUBLE_EQ(CShoreline::RingRatio(1, 1), 1.0);
    EXPECT_EQ(CShoreline::RingOffsetWidth(45, 1.0, 2.0), 180);

    EXPECT_EQ(CShoreline::LineAlpha(100, 0, false), 255);
    EXPECT_EQ(CShoreline::LineAlpha(100, 4, false), 255);
    EXPECT_EQ(CShoreline::FillAlpha(100), 127);
    EXPECT_EQ(CShoreline::FillAlpha(50), 63);
    // The fade takes 20 percent of the opacity per ring: the fifth ring
    // keeps a fifth, the sixth nothing.
    // (The factor is the single-precision 0.2, a hair above it: 20 % of 255
    // truncates to 50.)
    EXPECT_EQ(CShoreline::LineAlpha(100, 1, true), 203);
    EXPECT_EQ(CShoreline::LineAlpha(100, 4, true), 50);
    EXPECT_EQ(CShoreline::LineAlpha(100, 5, true), 0);

    // Progressive dashes: the first ring solid, then dashes shortening
    // outward while the gaps stay.
    EXPECT_TRUE(CShoreline::ProgressiveDash(0, 3).empty());
    EXPECT_EQ(CShoreline::ProgressiveDash(1, 3), (std::vector<float>{12, 4}));
    EXPECT_EQ(CShoreline::ProgressiveDash(2, 3), (std::vector<float>{8, 4}));
}

TEST(ShorelineRings, ShadeDarkensTheWaterTowardTheCoastUpToTheReach)
{
    CShoreline shoreline;
    ShowEffect(shoreline, SHORE_EDGE_SHADE, 3, 45);
    shoreline.Update(wxSize(300, 300), Islands({RectF(100, 100, 100, 100)}), 2, false, 1.0, RectF());
    auto page = Painted(shoreline, 300, 300);
    // Within the first ring the three half-opaque fills stack.
    const int near = AlphaAt(*page, 205, 150);
    const int middle = AlphaAt(*page, 220, 150);
    const int far = AlphaAt(*page, 240, 150);
    EXPECT_GT(near, middle);
    EXPECT_GT(middle, far);
    EXPECT_NEAR(far, 127, 3);
    EXPECT_EQ(AlphaAt(*page, 250, 150), 0);  // beyond the reach
    EXPECT_EQ(AlphaAt(*page, 10, 10), 0);
}

TEST(ShorelineRings, RingsOfNeighbouringIslandsFuse)
{
    // Two islands 30 pixels apart, closer than twice the reach: one ring
    // holds both, so the water between them is filled once, not cut out
    // where two rings overlap.
    CShoreline shoreline;
    ShowEffect(shoreline, SHORE_EDGE_SHADE, 1, 45);
    shoreline.Update(wxSize(400, 300), Islands({RectF(60, 100, 100, 100), RectF(190, 100, 100, 100)}), 2, false,
                     1.0, RectF());
    auto page = Painted(shoreline, 400, 300);
    EXPECT_NEAR(AlphaAt(*page, 175, 150), 127, 3);
    EXPECT_NEAR(AlphaAt(*page, 175, 80), 127, 3);
}

TEST(ShorelineRings, OutlineDrawsLinesAtTheRingsOnly)
{
    CShoreline shoreline;
    ShowEffect(shoreline, SHORE_EDGE_OUTLINE, 1, 45);
    shoreline.Update(wxSize(300, 300), Islands({RectF(100, 100, 100, 100)}), 2, false, 1.0, RectF());
    auto page = Painted(shoreline, 300, 300);
    EXPECT_GT(AlphaAt(*page, 245, 150), 200);  // the ring, 45 px off the coast
    EXPECT_EQ(AlphaAt(*page, 225, 150), 0);
    EXPECT_EQ(AlphaAt(*page, 150, 150), 0);
}

TEST(ShorelineRings, ShadelineLeavesTheOutermostRingUnoutlined)
{
    // One level: the ring is filled and has no line, so its edge is no
    // darker than the fill.
    CShoreline shoreline;
    ShowEffect(shoreline, SHORE_EDGE_SHADELINE, 1, 45);
    shoreline.Update(wxSize(300, 300), Islands({RectF(100, 100, 100, 100)}), 2, false, 1.0, RectF());
    auto page = Painted(shoreline, 300, 300);
    EXPECT_LE(AlphaAt(*page, 244, 150), 128);
    EXPECT_NEAR(AlphaAt(*page, 230, 150), 127, 3);
}

TEST(ShorelineStyles, StrokeLiesOnTheWaterOnly)
{
    CShoreline shoreline;
    ShowEffect(shoreline, SHORE_EDGE_STROKE, 3, 30);
    shoreline.Update(wxSize(300, 300), Islands({RectF(100, 100, 100, 100)}), 2, false, 1.0, RectF());
    auto page = Painted(shoreline, 300, 300);
    EXPECT_GT(AlphaAt(*page, 203, 150), AlphaAt(*page, 225, 150));
    EXPECT_GT(AlphaAt(*page, 225, 150), 0);
    EXPECT_EQ(AlphaAt(*page, 195, 150), 0);
    EXPECT_EQ(AlphaAt(*page, 150, 150), 0);
}

// A folder "Cartography" holding "Waves.png", an opaque 64 x 64 pattern.
wxString WavesFolder()
{
    static const wxString folder = [] {
        const std::filesystem::path path = std::filesystem::temp_directory_path() /
                                           ("qlm-shoreline-" + std::to_string(::getpid())) / "Cartography";
        std::filesystem::create_directories(path);
        Gdiplus::Bitmap bitmap(64, 64, Gdiplus::PixelFormat32bppARGB);
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x)
                bitmap.SetPixel(x, y, Gdiplus::Color(255, Gdiplus::BYTE(x * 4), 90, Gdiplus::BYTE(y * 4)));
        const std::string file = (path / "Waves.png").string();
        EXPECT_EQ(bitmap.Save(std::wstring(file.begin(), file.end()), L"image/png"), Gdiplus::Ok);
        return wxString::FromUTF8(path.string());
    }();
    return folder;
}

TEST(ShorelineStyles, SketchFadesItsTextureOutOverTheWaterAndNeedsALibrary)
{
    const auto islands = Islands({RectF(100, 100, 100, 100)});
    CShoreline shoreline;
    ShowEffect(shoreline, SHORE_EDGE_SKETCH, 3, 45);
    shoreline.Update(wxSize(300, 300), islands, 2, false, 1.0, RectF());
    auto page = Painted(shoreline, 300, 300);
    EXPECT_EQ(qlmtest::PixelBounds(*page, [](Gdiplus::ARGB c) { return (c >> 24) != 0; }).Width, 0)
        << "no library, no texture";

    CPictureLibrary library;
    library.AddFolder(WavesFolder());
    ASSERT_EQ(library.GetCount(), 1);
    shoreline.SetPictureLibrary(&library);
    shoreline.Update(wxSize(300, 300), islands, 2, false, 1.0, RectF());
    page = Painted(shoreline, 300, 300);
    // Along the coast, fading out toward the band's edge, nothing on the
    // land or beyond the reach.
    EXPECT_GT(AlphaAt(*page, 204, 150), 0);
    EXPECT_GT(AlphaAt(*page, 215, 150), 150);
    EXPECT_LT(AlphaAt(*page, 240, 150), AlphaAt(*page, 215, 150));
    EXPECT_EQ(AlphaAt(*page, 150, 150), 0);
    EXPECT_EQ(AlphaAt(*page, 250, 150), 0);
}

TEST(ShorelineStyles, SketchBandOfASmallIslandIsCutToItsSize)
{
    // An island of 40 pixels: the band reaches 36 pixels off it, not 45.
    CPictureLibrary library;
    library.AddFolder(WavesFolder());
    CShoreline shoreline;
    shoreline.SetPictureLibrary(&library);
    ShowEffect(shoreline, SHORE_EDGE_SKETCH, 3, 45);
    shoreline.Update(wxSize(200, 200), Islands({RectF(80, 80, 40, 40)}), 2, false, 1.0, RectF());
    auto page = Painted(shoreline, 200, 200);
    const RectF drawn = qlmtest::PixelBounds(*page, [](Gdiplus::ARGB c) { return (c >> 24) != 0; });
    EXPECT_GT(drawn.Width, 40);
    EXPECT_LE(drawn.GetRight(), 120 + 37);
    EXPECT_GE(drawn.X, 80 - 37);
}

TEST(ShorelineGenerator, HiddenEffectIgnoresRequests)
{
    CShoreline shoreline;
    shoreline.Stop();
    shoreline.Update(wxSize(100, 80), Islands({RectF(10, 10, 20, 20)}), 2, true, 1.0, RectF(0, 0, 5, 5));
    EXPECT_FALSE(shoreline.IsDirty());
    shoreline.Update(wxSize(100, 80), Islands({RectF(10, 10, 20, 20)}), 2, false, 1.0, RectF());
    EXPECT_EQ(shoreline.GetRenderCount(), 0);
}

TEST(ShorelineGenerator, AWholeMapRequestAbsorbsAPartialOneEitherWay)
{
    for (bool wholeFirst : {false, true}) {
        CShoreline shoreline;
        ShowEffect(shoreline);
        shoreline.Stop();
        const RectF partial(10, 10, 10, 10), whole(0, 0, 0, 0);
        shoreline.Update(wxSize(100, 80), kNoItems, 2, true, 1.0, wholeFirst ? whole : partial);
        shoreline.Update(wxSize(100, 80), kNoItems, 2, true, 1.0, wholeFirst ? partial : whole);
        EXPECT_TRUE(SameRect(shoreline.GetPendingRect(), whole)) << wholeFirst;
    }
}

TEST(ShorelineGenerator, DrawPaintsNothingWhileARequestWaits)
{
    const auto islands = Islands({RectF(100, 100, 100, 100)});
    CShoreline shoreline;
    ShowEffect(shoreline, SHORE_EDGE_SHADE, 1, 45);
    shoreline.Update(wxSize(300, 300), islands, 2, false, 1.0, RectF());
    ASSERT_GT(AlphaAt(*Painted(shoreline, 300, 300), 220, 150), 0);
    shoreline.Stop();
    shoreline.Update(wxSize(300, 300), islands, 2, true, 1.0, RectF(0, 0, 10, 10));
    EXPECT_EQ(AlphaAt(*Painted(shoreline, 300, 300), 220, 150), 0);
}

TEST(ShorelineGenerator, APartialRenderClearsAndRedrawsItsRectangleOnly)
{
    auto islands = Islands({RectF(100, 100, 100, 100)});
    CShoreline shoreline;
    ShowEffect(shoreline, SHORE_EDGE_SHADE, 1, 45);
    shoreline.Update(wxSize(300, 300), islands, 2, false, 1.0, RectF());
    // The island's flag goes off: the right half is refreshed without it.
    islands[1]->SetShorelineVisible(false);
    shoreline.Update(wxSize(300, 300), islands, 2, false, 1.0, RectF(150, 0, 150, 300));
    auto page = Painted(shoreline, 300, 300);
    EXPECT_EQ(AlphaAt(*page, 220, 150), 0);
    EXPECT_NEAR(AlphaAt(*page, 80, 150), 127, 3);
}

// A paint between renders always shows the shoreline, also while another
// thread reads the generator's state (each read locks its data briefly, as
// the idle worker does when it looks for work): a paint that found that
// lock taken painted a frame without the shoreline.
TEST(ShorelineGenerator, APaintBetweenRendersShowsTheShorelineWhateverLocksItsDataBriefly)
{
    const auto islands = Islands({RectF(100, 100, 100, 100)});
    CShoreline shoreline;
    ShowEffect(shoreline, SHORE_EDGE_SHADE, 1, 45);
    shoreline.Update(wxSize(300, 300), islands, 2, false, 1.0, RectF());
    std::atomic<bool> stop{false};
    std::atomic<int> reads{0};
    std::thread reader([&] {
        while (!stop) {
            (void)shoreline.GetRenderCount();
            ++reads;
        }
    });
    int missed = 0;
    int paints = 0;
    // At least a thousand paints, and on until the reader has read as often.
    while (paints < 1000 || reads < 20000) {
        missed += AlphaAt(*Painted(shoreline, 300, 300), 80, 150) == 0;
        ++paints;
    }
    stop = true;
    reader.join();
    EXPECT_EQ(missed, 0) << paints << " paints";
}

TEST(ShorelineGenerator, AMapOfAnotherSizeIsRenderedAnewAsAWhole)
{
    const auto islands = Islands({RectF(100, 100, 100, 100)});
    CShoreline shoreline;
    ShowEffect(shoreline, SHORE_EDGE_SHADE, 1, 45);
    shoreline.Update(wxSize(300, 300), islands, 2, false, 1.0, RectF());
    // The map grew: a request over its new area paints all of it.
    shoreline.Update(wxSize(400, 300), islands, 2, false, 1.0, RectF(0, 0, 400, 300));
    EXPECT_TRUE(SameRect(shoreline.GetLastRenderedRect(), RectF(0, 0, 0, 0)));
    EXPECT_NEAR(AlphaAt(*Painted(shoreline, 400, 300), 220, 150), 127, 3);
}

TEST(ShorelineGenerator, RenderNowDrawsIntoTheGivenGraphicsAndLeavesTheBitmap)
{
    const auto islands = Islands({RectF(50, 50, 50, 50)});
    CShoreline shoreline;
    ShowEffect(shoreline, SHORE_EDGE_SHADE, 1, 20);
    Gdiplus::Bitmap exported(300, 300, Gdiplus::PixelFormat32bppPARGB);
    {
        Gdiplus::Graphics g(&exported);
        g.Clear(Gdiplus::Color(0));
        shoreline.RenderNow(g, wxSize(150, 150), islands, 3, 2.0);
    }
    // At zoom 2 the island spans 100..200 and the ring reaches 40 further.
    EXPECT_GT(AlphaAt(exported, 230, 150), 0);
    EXPECT_EQ(AlphaAt(exported, 250, 150), 0);
    // No bitmap was made: Draw paints nothing.
    EXPECT_EQ(AlphaAt(*Painted(shoreline, 300, 300), 230, 150), 0);
    EXPECT_EQ(shoreline.GetRenderCount(), 0);
}

TEST(ShorelineGenerator, RequestsDuringARenderWaitAndAreRenderedOnceOverTheirUnion)
{
    // A hundred islands on a large map keep the worker busy while two
    // partial requests arrive. Draw paints nothing while it renders, the
    // render that a newer request outdates reports nothing, and the two
    // waiting requests are rendered together.
    std::vector<RectF> squares;
    for (int i = 0; i < 100; ++i)
        squares.push_back(RectF(float(50 + (i % 10) * 140), float(50 + (i / 10) * 140), 80, 80));
    const auto islands = Islands(squares);
    const wxSize map(1450, 1450);
    bool seen = false;
    for (int attempt = 0; attempt < 10 && !seen; ++attempt) {
        CEventCounter target;
        CShoreline shoreline;
        ShowEffect(shoreline, SHORE_EDGE_STROKE, 3, 45);
        shoreline.Update(map, islands, 2, false, 1.0, RectF());
        ASSERT_GT(AlphaAt(*Painted(shoreline, map.x, map.y), 135, 90), 0);
        shoreline.SetEventTarget(&target, TestShorelineEvent);
        shoreline.Update(map, islands, 2, true, 1.0, RectF());
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (shoreline.IsDirty() && std::chrono::steady_clock::now() < deadline)
            std::this_thread::yield();
        ASSERT_FALSE(shoreline.IsDirty()) << "the worker never took the request";
        // Taken is not settled: a waiter that paints now would get nothing.
        const bool settledDuring = shoreline.IsSettled();
        const auto during = Painted(shoreline, map.x, map.y);
        shoreline.Update(map, islands, 2, true, 1.0, RectF(100, 100, 50, 50));
        shoreline.Update(map, islands, 2, true, 1.0, RectF(400, 300, 20, 20));
        // Still one render done: the worker was rendering all along (else
        // the machine was quicker than the test, and it tries again).
        if (shoreline.GetRenderCount() != 1)
            continue;
        seen = true;
        EXPECT_EQ(AlphaAt(*during, 135, 90), 0);
        EXPECT_FALSE(settledDuring);
        ASSERT_TRUE(target.WaitFor(1));
        EXPECT_EQ(shoreline.GetRenderCount(), 3);
        EXPECT_TRUE(SameRect(shoreline.GetLastRenderedRect(), RectF(100, 100, 320, 220)));
        EXPECT_EQ(target.Count(), 1);
        EXPECT_TRUE(shoreline.IsSettled());
        EXPECT_GT(AlphaAt(*Painted(shoreline, map.x, map.y), 135, 90), 0);
    }
    EXPECT_TRUE(seen) << "every render ended before the requests made during it";
}

// A landmass of the given corners (map item first in a document).
void AddIsland(std::vector<std::unique_ptr<CLandmassItem>>& items, const std::vector<Gdiplus::PointF>& corners)
{
    items.push_back(std::make_unique<CLandmassItem>());
    items.back()->GetPath()->AddPolygon(corners.data(), int(corners.size()));
}

// Where two pages differ inside the rectangle (whole pixels), as "x,y: a !=
// b (n pixels)"; empty when they agree.
std::string FirstDifference(Gdiplus::Bitmap& a, Gdiplus::Bitmap& b, int left, int top, int right, int bottom)
{
    int count = 0;
    std::string first;
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x) {
            const Gdiplus::ARGB p = qlmtest::PixelAt(a, x, y), q = qlmtest::PixelAt(b, x, y);
            if (p != q && count++ == 0) {
                char text[80];
                std::snprintf(text, sizeof text, "%d,%d: %08X != %08X", x, y, p, q);
                first = text;
            }
        }
    return count == 0 ? std::string() : first + " (" + std::to_string(count) + " pixels)";
}

TEST(ShorelineGenerator, APartialRenderAfterAnEditPaintsWhatAWholeRenderPaintsThere)
{
    // One island is moved and reshaped; the area around its old and new
    // coast is rendered again, and every pixel in it must be the pixel a
    // whole render gives. Around it: a neighbour within reach of the area, a
    // straight-coasted island beyond the reach of the fills whose thick
    // outermost ring line still crosses into the area and whose rings fuse
    // with the neighbour's, an island below, and a far one that shares rows
    // with the others.
    const wxSize map(640, 420);
    auto Map = [](float dx) {
        std::vector<std::unique_ptr<CLandmassItem>> items;
        items.push_back(std::make_unique<CLandmassItem>());
        AddIsland(items, {{150 + dx, 170}, {210 + dx, 130}, {262 + dx, 160}, {275 + dx, 215},
                          {240 + dx, 262 + dx}, {180 + dx, 255}, {140, 225}});
        AddIsland(items, {{330, 95}, {372, 112}, {360, 158}, {318, 150}});
        AddIsland(items, {{428, 100}, {505, 100}, {505, 300}, {428, 300}});
        AddIsland(items, {{245, 340}, {330, 345}, {320, 395}, {250, 380}});
        AddIsland(items, {{560, 20}, {610, 30}, {590, 70}});
        return items;
    };
    const auto before = Map(0), after = Map(6);
    // The area is given in map units and need not fall on whole pixels.
    const RectF areas[] = {RectF(130, 110, 250, 190), RectF(250.5f, 240.25f, 70.5f, 50.5f)};

    CPictureLibrary library;
    library.AddFolder(WavesFolder());
    struct Style {
        int type, levels;
        bool fade, dash;
        int lineStyle, lineSize;
    };
    const Style styles[] = {{SHORE_EDGE_OUTLINE, 3, false, false, 0, 2},  {SHORE_EDGE_OUTLINE, 3, false, false, 0, 10},
                            {SHORE_EDGE_OUTLINE, 4, true, true, 1, 2},    {SHORE_EDGE_SHADE, 3, false, false, 0, 2},
                            {SHORE_EDGE_SHADELINE, 5, true, false, 2, 2}, {SHORE_EDGE_SKETCH, 3, false, false, 0, 2},
                            {SHORE_EDGE_STROKE, 3, false, false, 0, 2}};
    for (const Style& style : styles) {
        for (const RectF& area : areas) {
            auto Render = [&](CShoreline& shoreline) {
                shoreline.SetPictureLibrary(&library);
                ShowEffect(shoreline, style.type, style.levels, 45);
                CShorelineSettings settings = shoreline.GetSettings();
                settings.SetLineFade(style.fade);
                settings.SetProgDash(style.dash);
                COutlineProp line = settings.GetOutline();
                line.SetStyle(style.lineStyle);
                line.SetSize(style.lineSize);
                settings.SetOutline(line);
                shoreline.SetSettings(settings);
            };
            CShoreline whole, partial;
            Render(whole);
            Render(partial);
            whole.Update(map, after, 2, false, 1.0, RectF());
            partial.Update(map, before, 2, false, 1.0, RectF());
            partial.Update(map, after, 2, false, 1.0, area);
            ASSERT_GT(partial.GetLastRenderedRect().Width, 0);
            auto expected = Painted(whole, map.x, map.y);
            auto got = Painted(partial, map.x, map.y);
            const int left = int(std::floor(area.X)), top = int(std::floor(area.Y));
            const int right = int(std::ceil(area.GetRight())), bottom = int(std::ceil(area.GetBottom()));
            ASSERT_GT(qlmtest::PixelBounds(*expected, [](Gdiplus::ARGB c) { return (c >> 24) != 0; }).Width, 0);
            EXPECT_EQ(FirstDifference(*expected, *got, left, top, right, bottom), "")
                << "style " << style.type << " levels " << style.levels << " line " << style.lineSize << ", area at " << area.X << "," << area.Y;
        }
    }
}

TEST(ShorelineGenerator, ARenderOverAnyAreaLeavesTheRingsAsAWholeRenderDrawsThem)
{
    // A stretch of a projected fractal coast, closed inland: its rings' lines
    // join at corners that come out a level apart on a pixel when drawn with
    // the map moved by a whole number of units. However the area's corner
    // falls (about the coast, a unit on, off whole units, across the rings
    // only, or over the map and a margin as a whole-map step asks), the map
    // rendered over it after a whole render of the same land is that whole
    // render, pixel for pixel.
    const wxSize map(2000, 1500);
    const Gdiplus::PointF points[] = {{1756.0f, 1410.0f},         {1756.07239f, 1409.71887f}, {1758.24377f, 1402.05762f},
                                      {1758.17212f, 1401.56763f}, {1758.10046f, 1401.07764f}, {1754.14441f, 1395.7157f},
                                      {1753.85022f, 1395.29993f}, {1753.85022f, 1100.0f},     {1756.0f, 1100.0f}};
    const Gdiplus::BYTE types[] = {0, 3, 3, 3, 3, 3, 3, 1, 129};
    std::vector<std::unique_ptr<CLandmassItem>> items;
    items.push_back(std::make_unique<CLandmassItem>());
    items.push_back(std::make_unique<CLandmassItem>());
    const Gdiplus::GraphicsPath coast(points, types, 9);
    items.back()->GetPath()->AddPath(&coast, false);
    const RectF areas[] = {RectF(1633, 975, 502, 508),    RectF(1634, 976, 502, 508), RectF(1700.5f, 1350.25f, 120, 90.5f),
                           RectF(1790, 1420, 20, 20),     RectF(-45, -45, 2090, 1590)};
    struct Style {
        int type, levels, lineSize;
    };
    for (const Style style : {Style{SHORE_EDGE_OUTLINE, 3, 2}, Style{SHORE_EDGE_SHADELINE, 5, 3}}) {
        CShoreline whole;
        ShowEffect(whole, style.type, style.levels, 45);
        CShorelineSettings settings = whole.GetSettings();
        COutlineProp line = settings.GetOutline();
        line.SetSize(style.lineSize);
        settings.SetOutline(line);
        whole.SetSettings(settings);
        whole.Update(map, items, 2, false, 1.0, RectF());
        const auto expected = Painted(whole, map.x, map.y);
        for (const RectF& area : areas) {
            CShoreline partial;
            partial.SetSettings(settings);
            partial.Update(map, items, 2, false, 1.0, RectF());
            partial.Update(map, items, 2, false, 1.0, area);
            ASSERT_GT(partial.GetLastRenderedRect().Width, 0);
            // The land and the rings' reach about it.
            EXPECT_EQ(FirstDifference(*expected, *Painted(partial, map.x, map.y), 1680, 1030, 1830, 1480), "")
                << "style " << style.type << ", area at " << area.X << "," << area.Y << " " << area.Width << " x "
                << area.Height;
        }
    }
}

TEST(ShorelineGenerator, AThickRingLineFromBeyondTheReachIsRedrawnInTheArea)
{
    // The ring lies 45 pixels off the coast, 3 short of the area; its line
    // of 10 pixels reaches 2 pixels into it.
    const auto islands = Islands({RectF(428, 100, 80, 200)});
    const RectF area(130, 110, 250, 190);
    CShoreline whole, partial;
    for (CShoreline* shoreline : {&whole, &partial}) {
        ShowEffect(*shoreline, SHORE_EDGE_OUTLINE, 1, 45);
        CShorelineSettings settings = shoreline->GetSettings();
        COutlineProp line = settings.GetOutline();
        line.SetSize(10);
        settings.SetOutline(line);
        shoreline->SetSettings(settings);
        shoreline->Update(wxSize(640, 420), islands, 2, false, 1.0, RectF());
    }
    partial.Update(wxSize(640, 420), islands, 2, false, 1.0, area);
    auto expected = Painted(whole, 640, 420);
    auto got = Painted(partial, 640, 420);
    EXPECT_GT(AlphaAt(*expected, 379, 200), 0);
    EXPECT_EQ(FirstDifference(*expected, *got, 130, 110, 380, 300), "");
}

TEST(ShorelineGenerator, ACoastCarriedFarPastTheMapIsRenderedOverAnAreaAsAWholeRenderDrawsIt)
{
    // A continent larger than any picture may be (as a projection leaves
    // one), whose coast crosses the map: a render over an area of the map
    // paints there what a whole render paints, in every style.
    const wxSize map(640, 420);
    std::vector<std::unique_ptr<CLandmassItem>> items;
    items.push_back(std::make_unique<CLandmassItem>());
    AddIsland(items, {{-40000, -30000}, {40000, -30000}, {40000, 180}, {320, 240}, {-40000, 180}});
    RectF land;
    items[1]->GetPath()->GetBounds(&land);
    ASSERT_FALSE(Gdiplus::Bitmap::IsAllocatable(land.Width, land.Height));
    const RectF area(200, 150, 240, 200);
    CPictureLibrary library;
    library.AddFolder(WavesFolder());
    for (int type : {SHORE_EDGE_OUTLINE, SHORE_EDGE_SHADE, SHORE_EDGE_SHADELINE, SHORE_EDGE_SKETCH, SHORE_EDGE_STROKE}) {
        CShoreline whole, partial;
        for (CShoreline* shoreline : {&whole, &partial}) {
            shoreline->SetPictureLibrary(&library);
            ShowEffect(*shoreline, type, 3, 45);
            shoreline->Update(map, items, 2, false, 1.0, RectF());
        }
        partial.Update(map, items, 2, false, 1.0, area);
        auto expected = Painted(whole, map.x, map.y);
        auto got = Painted(partial, map.x, map.y);
        int drawn = 0;
        for (int y = 150; y < 350; ++y)
            for (int x = 200; x < 440; ++x)
                drawn += AlphaAt(*expected, x, y) > 0;
        EXPECT_GT(drawn, 1000) << "style " << type;
        EXPECT_EQ(FirstDifference(*expected, *got, 200, 150, 440, 350), "") << "style " << type;
    }
}

TEST(ShorelineGenerator, RendersOfEveryStyleWithRequestsDuringThemAndDestructionMidRender)
{
    // Under ThreadSanitizer this is the check that the worker, the ring
    // threads and the main thread share nothing unlocked.
    std::vector<RectF> squares;
    for (int i = 0; i < 12; ++i)
        squares.push_back(RectF(float(40 + (i % 4) * 120), float(40 + (i / 4) * 120), 60, 60));
    const auto islands = Islands(squares);
    CPictureLibrary empty;
    for (int type = SHORE_EDGE_OUTLINE; type <= SHORE_EDGE_STROKE; ++type) {
        CEventCounter target;
        CShoreline shoreline;
        shoreline.SetPictureLibrary(&empty);
        ShowEffect(shoreline, type, 4, 40);
        shoreline.SetEventTarget(&target, TestShorelineEvent);
        shoreline.Update(wxSize(520, 400), islands, 2, true, 1.0, RectF());
        for (int i = 0; i < 5; ++i) {
            shoreline.Update(wxSize(520, 400), islands, 2, true, 1.0, RectF(float(i * 50), 0, 60, 60));
            Painted(shoreline, 520, 400);
        }
        ASSERT_TRUE(target.WaitFor(1)) << type;
        shoreline.Update(wxSize(520, 400), islands, 2, true, 1.0, RectF());
    }  // each destroyed with a render waiting or under way
}

}  // namespace
