// The shoreline generator's worker thread: requests reach it under the lock,
// it reports each render by queueing an event on its target, and it is
// stopped and joined with nothing left behind. Built a second time under
// ThreadSanitizer (qlm_tsan_tests).
#include "map/Shoreline.h"

#include "items/landmass/LandmassItem.h"
#include "support/ThreadCount.h"

#include <gtest/gtest.h>

#include <chrono>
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

bool SameRect(const RectF& a, const RectF& b)
{
    return a.X == b.X && a.Y == b.Y && a.Width == b.Width && a.Height == b.Height;
}

TEST(Shoreline, WorkerRendersARequestAndReportsToItsTarget)
{
    CEventCounter target;
    CShoreline shoreline;
    EXPECT_TRUE(shoreline.IsRunning());
    shoreline.SetEventTarget(&target, TestShorelineEvent);
    shoreline.Update(wxSize(100, 80), kNoItems, 2, true, 1.0, RectF(1, 2, 30, 40));
    ASSERT_TRUE(target.WaitFor(1));
    EXPECT_GE(shoreline.GetRenderCount(), 1);
    EXPECT_TRUE(SameRect(shoreline.GetLastRenderedRect(), RectF(1, 2, 30, 40)));
}

TEST(Shoreline, ManyRequestsFromTheMainThreadWhileTheWorkerRenders)
{
    CEventCounter target;
    CShoreline shoreline;
    shoreline.SetEventTarget(&target, TestShorelineEvent);
    for (int i = 0; i < 200; ++i)
        shoreline.Update(wxSize(100, 80), kNoItems, i % 4, true, 1.0, RectF(float(i), 0, 1, 1));
    // The last request is always rendered: requests that wait are united.
    ASSERT_TRUE(target.WaitFor(1));
    // The worker may render it before the count is read, so wait for the
    // render that covers it rather than for one more event.
    shoreline.Update(wxSize(100, 80), kNoItems, 2, true, 1.0, RectF(500, 0, 1, 1));
    // Each render is reported after it is recorded, so the count is read
    // first.
    for (;;) {
        const int seen = target.Count();
        const RectF last = shoreline.GetLastRenderedRect();
        if (last.X <= 500 && last.X + last.Width >= 501)
            break;
        ASSERT_TRUE(target.WaitFor(seen + 1));
    }
    EXPECT_LE(shoreline.GetRenderCount(), 201);
}

TEST(Shoreline, WaitingRequestsUniteTheirDirtyAreas)
{
    CShoreline shoreline;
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
    shoreline.SetEventTarget(&target, TestShorelineEvent);
    shoreline.Update(wxSize(100, 80), kNoItems, 2, false, 1.0, RectF(3, 4, 5, 6));
    EXPECT_EQ(shoreline.GetRenderCount(), 1);
    EXPECT_TRUE(SameRect(shoreline.GetLastRenderedRect(), RectF(3, 4, 5, 6)));
}

TEST(Shoreline, OutlinesOfShownLandWithTheShorelineFlagAfterTheBase)
{
    std::vector<std::unique_ptr<CLandmassItem>> items;
    for (int i = 0; i < 4; ++i)
        items.push_back(std::make_unique<CLandmassItem>());
    items[2]->SetShorelineVisible(false);
    items[3]->SetShown(false);
    CShoreline shoreline;
    shoreline.Stop();
    shoreline.Update(wxSize(100, 80), items, 2, true, 1.0, RectF(0, 0, 1, 1));
    // The base (index 0) never counts; item 2 has no shoreline, item 3 is
    // hidden.
    EXPECT_EQ(shoreline.GetOutlineCount(), 1u);
}

TEST(Shoreline, StopEndsTheThreadAndNothingIsReportedAfterIt)
{
    const int threadsBefore = qlmtest::CountThreads();
    CEventCounter target;
    {
        CShoreline shoreline;
        EXPECT_EQ(qlmtest::CountThreads(), threadsBefore + 1);
        shoreline.SetEventTarget(&target, TestShorelineEvent);
        shoreline.Stop();
        EXPECT_EQ(qlmtest::CountThreads(), threadsBefore);
        shoreline.Update(wxSize(100, 80), kNoItems, 2, true, 1.0, RectF(0, 0, 1, 1));
        shoreline.Stop();  // twice is harmless
    }
    EXPECT_EQ(target.Count(), 0);
    {
        CShoreline running;
        running.SetEventTarget(&target, TestShorelineEvent);
        running.Update(wxSize(10, 10), kNoItems, 2, true, 1.0, RectF(0, 0, 1, 1));
    }  // destroyed while the worker may still render: joined, not leaked
    EXPECT_EQ(qlmtest::CountThreads(), threadsBefore);
}

}  // namespace
