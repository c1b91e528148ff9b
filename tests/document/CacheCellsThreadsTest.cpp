// Items that own cache cells copied and destroyed on several threads at once
// (as the bands of the zoomed-out map copy the children they share) while
// the program's thread takes and gives back cells of the same pool: every
// copy owns cells of its own, and the pool ends with the cells of the
// originals alone. Owners that outlive the pool's document give their
// cells back safely.
#include "document/CacheCells.h"
#include "items/landmass/LandmassItem.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <thread>
#include <vector>

namespace {

TEST(CacheCellsThreads, CopiesOnSeveralThreadsOwnCellsApart)
{
    CCacheCells pool;
    constexpr int kOriginals = 8, kThreads = 4, kCopies = 150;
    std::vector<std::unique_ptr<CLandmassItem>> originals;
    for (int i = 0; i < kOriginals; ++i) {
        originals.push_back(std::make_unique<CLandmassItem>());
        originals.back()->SetCacheSlots(pool.NewCell(), pool.NewCell());
        originals.back()->OwnCacheCells(&pool);
    }
    std::vector<std::vector<std::unique_ptr<CItem>>> kept(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            for (int i = 0; i < kCopies; ++i) {
                std::unique_ptr<CItem> copy(originals[size_t((t + i) % kOriginals)]->Clone());
                // Every other copy goes at once, giving its cells back.
                if (i % 2 == 0)
                    kept[size_t(t)].push_back(std::move(copy));
            }
        });
    for (int i = 0; i < kCopies; ++i)
        pool.FreeCell(pool.NewCell());
    for (std::thread& thread : threads)
        thread.join();

    std::set<Gdiplus::Bitmap**> cells;
    size_t held = 0;
    auto note = [&](const CItem& item) {
        EXPECT_EQ(item.GetCellPool(), &pool);
        for (Gdiplus::Bitmap** cell : {item.GetRenderCacheSlot(), item.GetRenderCacheSlot2()}) {
            ASSERT_NE(cell, nullptr);
            EXPECT_TRUE(pool.IsInUse(cell));
            cells.insert(cell);
            ++held;
        }
    };
    for (const auto& original : originals)
        note(*original);
    for (const auto& copies : kept)
        for (const auto& copy : copies)
            note(*copy);
    EXPECT_EQ(cells.size(), held) << "two items hold one cell";
    EXPECT_EQ(pool.GetCellsInUse(), held);
    kept.clear();
    EXPECT_EQ(pool.GetCellsInUse(), size_t(2 * kOriginals));
}

// An item that owns cells of a document's pool and is kept after the
// document (a test's or a command's copy held past a close) gives them back
// to the closed pool, which goes with the last of them; a copy made before
// the close owns cells of its own there too.
TEST(CacheCellsThreads, OwnersKeptAfterThePoolsHolderGiveTheirCellsBack)
{
    std::unique_ptr<CItem> kept, copy;
    {
        CCellPool pool;
        kept = std::make_unique<CLandmassItem>();
        kept->SetCacheSlots(pool->NewCell(), pool->NewCell());
        kept->OwnCacheCells(pool.get());
        copy.reset(kept->Clone());
        ASSERT_EQ(pool->GetCellsInUse(), 4u);
    }
    EXPECT_TRUE(kept->GetCellPool()->IsInUse(kept->GetRenderCacheSlot()));
    kept.reset();
    EXPECT_TRUE(copy->GetCellPool()->IsInUse(copy->GetRenderCacheSlot2()));
    copy.reset();
}

}  // namespace
