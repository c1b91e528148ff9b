// The auto-save worker puts its first copy of a map together from a state
// the undo history lends it (CUpdateMgr::ReadState, as CStateRecords::Write
// does), making landmasses, rooms, corridors and walls of its own, while the
// program's thread goes on drawing. What the program's thread finishes
// (a walled area's composite, its lights' walls) must reach nothing of the
// worker's copy. Built under ThreadSanitizer with every model source
// instrumented (qlm_tsan_tests), where any such reach is a report.
#include "document/UpdateMgr.h"
#include "items/base/ChildComposite.h"
#include "library/MapTheme.h"

#include "sample/CityMaker.h"
#include "sample/DungeonMaker.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <string>
#include <thread>
#include <vector>

using Gdiplus::PointF;

namespace {

CMapTheme DungeonTheme()
{
    CMapTheme theme;
    theme.LoadFromFolder(wxString(QLM_SOURCE_RESOURCES "/Themes/Dungeon"), wxS("Dungeon"));
    return theme;
}

// The corner of the i-th cell of 200 x 200 units of a 4000 x 3000 map: each
// round of drawing keeps to a cell of its own, so that nothing joins.
PointF CellAt(int i)
{
    return PointF(float(i % 20 * 200), float(i / 20 % 15 * 200));
}

size_t HeldOf(CLandmassItem& land, ItemType type)
{
    const std::vector<CItem*>* children = land.GetChildrenOfType(int(type));
    return children ? children->size() : 0;
}

}  // namespace

TEST(LightWallsThreads, ItemsFinishedWhileTheWorkerReadsAStateReachNothingOfItsCopy)
{
    // The state the worker reads: a dungeon of rooms, corridors and walls.
    sample::DungeonMaker source(7, sample::kMapWidth, sample::kMapHeight, DungeonTheme());
    for (int i = 0; i < 150; ++i) {
        const PointF c = CellAt(i);
        source.Outline<CRoomItem>(ItemType::ClosedArea,
                                  {{c.X + 10, c.Y + 10}, {c.X + 90, c.Y + 10}, {c.X + 90, c.Y + 60}, {c.X + 10, c.Y + 60}},
                                  nullptr);
        source.Line<CCorridorItem>(ItemType::Corridor, {{c.X + 110, c.Y + 20}, {c.X + 180, c.Y + 80}}, nullptr);
        source.Line<CWallItem>(ItemType::Wall, {{c.X + 10, c.Y + 100}, {c.X + 90, c.Y + 100}}, nullptr);
    }
    CUpdateMgr history;
    ASSERT_TRUE(history.Reset(source.Vars(), 5));
    const std::string bytes = history.GetSnapshotBytes(history.GetCurrent());
    ASSERT_FALSE(bytes.empty());
    const size_t rooms = HeldOf(*source.Root(), ItemType::ClosedArea);

    // The map drawn on meanwhile: every kind of item whose finish builds a
    // walled area's composite or a wall's picture.
    sample::DungeonMaker drawing(8, sample::kMapWidth, sample::kMapHeight, DungeonTheme());
    sample::CityMaker city(drawing.doc);
    using Finish = std::function<CItem*(const PointF&)>;
    const Finish finishes[] = {
        [&](const PointF& c) {
            return drawing.Outline<CRoomItem>(
                ItemType::ClosedArea,
                {{c.X + 10, c.Y + 10}, {c.X + 70, c.Y + 10}, {c.X + 70, c.Y + 50}, {c.X + 10, c.Y + 50}}, nullptr);
        },
        [&](const PointF& c) {
            return drawing.Line<CCorridorItem>(ItemType::Corridor, {{c.X + 100, c.Y + 10}, {c.X + 180, c.Y + 60}},
                                               nullptr);
        },
        [&](const PointF& c) {
            return drawing.Outline<CCaveItem>(ItemType::Cave, sample::Polygon({c.X + 40, c.Y + 110}, 25, 9, 0.2f),
                                              nullptr);
        },
        [&](const PointF& c) {
            return drawing.Line<CWallItem>(ItemType::Wall, {{c.X + 10, c.Y + 80}, {c.X + 80, c.Y + 80}}, nullptr);
        },
        [&](const PointF& c) { return city.Wall({{c.X + 10, c.Y + 170}, {c.X + 90, c.Y + 190}}, L"Wall"); },
        [&](const PointF& c) {
            return city.Building({c.X + 110, c.Y + 110}, {c.X + 170, c.Y + 160}, CBuildingItem::kGable,
                                 sample::kTiles, L"House");
        },
    };

    constexpr int kReads = 4;
    std::atomic<bool> done{false};
    std::vector<size_t> read;
    std::thread worker([&] {
        for (int round = 0; round < kReads; ++round) {
            CDocVars vars;
            wxString why;
            EXPECT_TRUE(CUpdateMgr::ReadState(bytes, vars, &why)) << why;
            read.push_back(vars.GetBaseLandmass() ? HeldOf(*vars.GetBaseLandmass(), ItemType::ClosedArea) : 0);
        }
        done = true;
    });
    // At least one round whatever the worker's pace; at most one a cell.
    int rounds = 0;
    do {
        const PointF c = CellAt(rounds);
        for (const Finish& finish : finishes)
            EXPECT_NE(finish(c), nullptr) << "round " << rounds;
        ++rounds;
    } while (!done && rounds < 300);
    worker.join();

    EXPECT_EQ(read, std::vector<size_t>(kReads, rooms));
    EXPECT_EQ(HeldOf(*drawing.Root(), ItemType::ClosedArea), size_t(rounds));
    EXPECT_EQ(HeldOf(*drawing.Root(), ItemType::Building), size_t(rounds));
}
