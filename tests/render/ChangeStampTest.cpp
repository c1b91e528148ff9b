#include "render/ChangeStamp.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <thread>
#include <vector>

namespace {

// A stamp moves with every touch and assignment; a copy has a slot of its
// own; a slot let go and taken again never reads as it did before, so that
// whoever kept its stamp sees a change.
TEST(ChangeStamp, MovesOnEveryChangeAndNeverComesBack)
{
    CChangeStamp a;
    const uint32_t slot = a.GetSlot();
    uint64_t seen = CChangeStamp::Read(slot);
    a.Touch();
    EXPECT_NE(CChangeStamp::Read(slot), seen);
    seen = CChangeStamp::Read(slot);
    EXPECT_EQ(CChangeStamp::Read(slot), seen) << "reading changes nothing";

    CChangeStamp b(a);
    EXPECT_NE(b.GetSlot(), slot);
    EXPECT_EQ(CChangeStamp::Read(slot), seen) << "a copy leaves the original";
    a = b;
    EXPECT_EQ(a.GetSlot(), slot);
    EXPECT_NE(CChangeStamp::Read(slot), seen);

    // Slots let go are taken again: each reads otherwise than what was kept
    // before it was let go.
    std::vector<std::pair<uint32_t, uint64_t>> kept;
    {
        std::vector<std::unique_ptr<CChangeStamp>> many;
        for (int i = 0; i < 100; ++i)
            many.push_back(std::make_unique<CChangeStamp>());
        for (const auto& stamp : many)
            kept.emplace_back(stamp->GetSlot(), CChangeStamp::Read(stamp->GetSlot()));
    }
    std::vector<std::unique_ptr<CChangeStamp>> again;
    for (int i = 0; i < 100; ++i)
        again.push_back(std::make_unique<CChangeStamp>());
    for (const auto& [keptSlot, keptStamp] : kept)
        EXPECT_NE(CChangeStamp::Read(keptSlot), keptStamp);
    // The slot of no table entry never reads the same twice.
    EXPECT_NE(CChangeStamp::Read(CChangeStamp::kNoSlot), CChangeStamp::Read(CChangeStamp::kNoSlot));
}

// The table names the slots whose stamps moved since an epoch, in order,
// while it keeps that many moves; past that it tells nothing, and whoever
// asked reads every stamp it keeps.
TEST(ChangeStamp, TellsWhichSlotsMovedSinceAnEpoch)
{
    CChangeStamp a, b;
    const uint64_t since = CChangeStamp::Epoch();
    a.Touch();
    b.Touch();
    a.Touch();
    std::vector<uint32_t> moved;
    ASSERT_TRUE(CChangeStamp::MovedSince(since, CChangeStamp::Epoch(), moved));
    EXPECT_EQ(moved, (std::vector<uint32_t>{a.GetSlot(), b.GetSlot(), a.GetSlot()}));
    {
        CChangeStamp c;
        EXPECT_TRUE(CChangeStamp::MovedSince(since, CChangeStamp::Epoch(), moved));
        EXPECT_EQ(moved.back(), c.GetSlot()) << "a new stamp moves its slot";
    }
    ASSERT_TRUE(CChangeStamp::MovedSince(since, CChangeStamp::Epoch(), moved));
    EXPECT_EQ(moved[moved.size() - 2], moved.back()) << "so does one let go";
    const uint64_t now = CChangeStamp::Epoch();
    ASSERT_TRUE(CChangeStamp::MovedSince(now, now, moved));
    EXPECT_TRUE(moved.empty());
    for (uint64_t i = 0; i < CChangeStamp::kJournal; ++i)
        b.Touch();
    EXPECT_TRUE(CChangeStamp::MovedSince(now, CChangeStamp::Epoch(), moved));
    EXPECT_EQ(moved.size(), CChangeStamp::kJournal);
    b.Touch();
    EXPECT_FALSE(CChangeStamp::MovedSince(now, CChangeStamp::Epoch(), moved)) << "more moves than it keeps";
    EXPECT_FALSE(CChangeStamp::MovedSince(since, CChangeStamp::Epoch(), moved));
}

// Stamps are made and let go on several threads at once (a map read on a
// worker makes its items' boxes there): each holder has a slot no other
// live holder has.
TEST(ChangeStamp, ThreadsTakeSlotsOfTheirOwn)
{
    constexpr int kThreads = 4, kEach = 2000;
    std::vector<std::vector<std::unique_ptr<CChangeStamp>>> made(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&made, t] {
            for (int i = 0; i < kEach; ++i) {
                made[size_t(t)].push_back(std::make_unique<CChangeStamp>());
                if (i % 3 == 0)
                    made[size_t(t)].pop_back();
                else
                    made[size_t(t)].back()->Touch();
            }
        });
    for (std::thread& thread : threads)
        thread.join();
    std::set<uint32_t> slots;
    size_t count = 0;
    for (const auto& list : made)
        for (const auto& stamp : list) {
            slots.insert(stamp->GetSlot());
            ++count;
        }
    EXPECT_EQ(slots.size(), count);
}

}  // namespace
