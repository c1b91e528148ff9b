#include "document/UpdateMgr.h"

#include "document/AtlavantDoc.h"
#include "document/DocVars.h"
#include "document/KeptRecords.h"
#include "document/RecordLayout.h"
#include "document/TestDocument.h"
#include "items/closedarea/RoomItem.h"
#include "items/label/LabelItem.h"
#include "items/stairs/StairsItem.h"
#include "items/walltower/WallTowerItem.h"
#include "items/region/BoundaryItem.h"
#include "items/region/RegionItem.h"
#include "items/river/RiverTestItems.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <random>
#include <set>
#include <sstream>
#include <string>

using Gdiplus::PointF;
using Gdiplus::RectF;
using Gdiplus::SizeF;
using qlmtest::AddLandmass;
using qlmtest::ItemIds;
using qlmtest::NewMap;

namespace {

// A history over document variables whose items stand for the states: each
// push appends one landmass, so the item count names the state.
struct Ring {
    explicit Ring(unsigned depth)
    {
        EXPECT_TRUE(history.Reset(vars, depth));
    }
    void Push(int subject)
    {
        auto item = std::make_unique<CLandmassItem>();
        item->SetId(static_cast<int>(vars.GetItems().size()) + 1);
        vars.GetItems().push_back(std::move(item));
        vars.GetUndoRecord().Subject = subject;
        vars.GetUndoRecord().Action = UNDO_ACTION_ADD;
        EXPECT_TRUE(history.Push(vars));
    }
    size_t State() const { return vars.GetItems().size(); }

    CDocVars vars;
    CUpdateMgr history;
};

RectF Rect(float x, float y, float w, float h)
{
    return RectF(x, y, w, h);
}

void ExpectRect(const RectF& actual, const RectF& expected)
{
    EXPECT_EQ(actual.X, expected.X);
    EXPECT_EQ(actual.Y, expected.Y);
    EXPECT_EQ(actual.Width, expected.Width);
    EXPECT_EQ(actual.Height, expected.Height);
}

}  // namespace

TEST(UpdateMgr, ARingOfThreeKeepsTwoUndoSteps)
{
    Ring ring(3);
    for (int i = 0; i < 3; ++i)
        ring.Push(i);
    EXPECT_EQ(ring.history.GetCurrent(), 0);
    EXPECT_EQ(ring.history.GetNewest(), 0);
    EXPECT_EQ(ring.history.GetOldest(), 1);
    EXPECT_EQ(ring.State(), 3u);

    EXPECT_TRUE(ring.history.CanUndo());
    EXPECT_TRUE(ring.history.Undo(ring.vars)) << ring.history.GetLastError();
    EXPECT_EQ(ring.State(), 2u);
    EXPECT_TRUE(ring.history.Undo(ring.vars));
    EXPECT_EQ(ring.State(), 1u);
    EXPECT_FALSE(ring.history.CanUndo());
    // At the oldest state an undo moves nothing and reads the state again.
    EXPECT_TRUE(ring.history.Undo(ring.vars));
    EXPECT_EQ(ring.State(), 1u);
    EXPECT_EQ(ring.history.GetCurrent(), ring.history.GetOldest());

    EXPECT_TRUE(ring.history.Redo(ring.vars));
    EXPECT_TRUE(ring.history.Redo(ring.vars));
    EXPECT_EQ(ring.State(), 3u);
    EXPECT_FALSE(ring.history.CanRedo());
}

TEST(UpdateMgr, APushAfterUndoingDropsTheRedoSteps)
{
    Ring ring(5);
    ring.Push(1);
    ring.Push(2);
    EXPECT_TRUE(ring.history.Undo(ring.vars));
    EXPECT_TRUE(ring.history.Undo(ring.vars));
    ring.Push(3);
    EXPECT_FALSE(ring.history.CanRedo());
    EXPECT_EQ(ring.history.GetNewest(), ring.history.GetCurrent());
    EXPECT_TRUE(ring.history.CanUndo());
}

TEST(UpdateMgr, EachSlotKeepsItsStepAndTheStepAfterIt)
{
    Ring ring(4);
    ring.Push(UNDO_SUBJECT_ROAD);
    ring.Push(UNDO_SUBJECT_RIVER);
    const CUndoRecord first = ring.history.GetRecord(1);
    EXPECT_EQ(first.Subject, UNDO_SUBJECT_ROAD);
    EXPECT_EQ(first.NextSubject, UNDO_SUBJECT_RIVER);
    EXPECT_EQ(first.NextAction, UNDO_ACTION_ADD);
    const CUndoRecord newest = ring.history.GetRecord(2);
    EXPECT_EQ(newest.NextSubject, UNDO_SUBJECT_NONE);
    EXPECT_EQ(newest.NextAction, UNDO_ACTION_NONE);
    EXPECT_TRUE(ring.history.Undo(ring.vars));
    EXPECT_EQ(ring.vars.GetUndoRecord().Subject, UNDO_SUBJECT_ROAD);
    EXPECT_EQ(ring.vars.GetUndoRecord().NextSubject, UNDO_SUBJECT_RIVER);
}

TEST(UpdateMgr, ReplaceNewestWritesTheNewestSlotWhateverTheCurrentOne)
{
    Ring ring(5);
    ring.Push(1);
    ring.Push(2);
    EXPECT_TRUE(ring.history.Undo(ring.vars));
    const int current = ring.history.GetCurrent(), newest = ring.history.GetNewest();
    ring.vars.GetUndoRecord().Subject = UNDO_SUBJECT_LINE;
    EXPECT_TRUE(ring.history.ReplaceNewest(ring.vars));
    EXPECT_EQ(ring.history.GetCurrent(), current);
    EXPECT_EQ(ring.history.GetNewest(), newest);
    EXPECT_EQ(ring.history.GetRecord(newest).Subject, UNDO_SUBJECT_LINE);
    EXPECT_TRUE(ring.history.Redo(ring.vars));
    EXPECT_EQ(ring.State(), 1u);  // the state that was current when it was replaced
}

TEST(UpdateMgr, AResetWithAnotherDepthStartsAFreshRing)
{
    Ring ring(3);
    ring.Push(1);
    EXPECT_TRUE(ring.history.Reset(ring.vars, 7));
    EXPECT_EQ(ring.history.GetDepth(), 7u);
    EXPECT_FALSE(ring.history.CanUndo());
    EXPECT_FALSE(ring.history.CanRedo());
    EXPECT_EQ(ring.vars.GetUndoRecord(), CUndoRecord());
    EXPECT_TRUE(ring.history.Reset(ring.vars, 0));  // never an empty ring
    EXPECT_EQ(ring.history.GetDepth(), 1u);
    ring.Push(1);
    EXPECT_TRUE(ring.history.Undo(ring.vars));
    EXPECT_EQ(ring.State(), 2u);
}

TEST(UpdateMgr, EachSlotHoldsExactlyItsLastCapture)
{
    Ring ring(2);
    for (int i = 0; i < 40; ++i)
        ring.Push(1);
    const size_t large = ring.history.GetSnapshotSize(ring.history.GetCurrent());
    ring.vars.GetItems().clear();
    ring.Push(1);
    EXPECT_LT(ring.history.GetSnapshotSize(ring.history.GetCurrent()), large);
    EXPECT_EQ(ring.history.GetSnapshotBytes(ring.history.GetCurrent()), qlmtest::SnapshotBytes(ring.vars));
    EXPECT_GE(ring.history.GetSnapshotMemory(), large);  // the state before is still held
    EXPECT_TRUE(ring.history.Undo(ring.vars));
    EXPECT_EQ(ring.State(), 40u);
}

namespace {

// Document variables with count landmasses (ids 1 to count), each a
// rectangle of its own: a snapshot of a few hundred spans many chunks.
struct Islands {
    explicit Islands(int count, unsigned depth = CUpdateMgr::kDefaultDepth)
    {
        for (int i = 0; i < count; ++i) {
            auto item = std::make_unique<CLandmassItem>();
            const RectF box(static_cast<float>(i % 50) * 40, static_cast<float>(i / 50) * 40, 30,
                            static_cast<float>(30 + i % 7));
            item->GetPath()->AddRectangle(box);
            item->GetBasePath()->AddRectangle(box);
            item->SetId(i + 1);
            vars.GetItems().push_back(std::move(item));
        }
        EXPECT_TRUE(history.Reset(vars, depth));
    }
    CLandmassItem& Item(size_t i) { return *vars.GetItems()[i]; }
    std::vector<const CLandmassItem*> Objects() const
    {
        std::vector<const CLandmassItem*> objects;
        for (const auto& item : vars.GetItems())
            objects.push_back(item.get());
        return objects;
    }
    // Adds a landmass with the next id (a step that makes an item).
    void AddIsland()
    {
        auto item = std::make_unique<CLandmassItem>();
        item->GetPath()->AddRectangle(RectF(5, 5, 10, 10));
        item->SetId(static_cast<int>(vars.GetItems().size()) + 1);
        vars.GetItems().push_back(std::move(item));
    }
    // Puts a landmass with the id before the item at; gives the id back.
    int32_t InsertIsland(size_t at, int32_t id)
    {
        auto item = std::make_unique<CLandmassItem>();
        item->GetPath()->AddRectangle(RectF(7, 7, 30, 30));
        item->SetId(id);
        vars.GetItems().insert(vars.GetItems().begin() + std::ptrdiff_t(at), std::move(item));
        return id;
    }

    CDocVars vars;
    CUpdateMgr history;
};

}  // namespace

TEST(UpdateMgr, StatesComeBackByteForByteAfterManyStepsThatShareTheirChunks)
{
    Islands map(250);
    const std::vector<const CLandmassItem*> objects = map.Objects();
    std::vector<std::string> states{qlmtest::SnapshotBytes(map.vars)};
    const size_t chunksAtStart = map.history.GetChunkCount();
    ASSERT_GE(chunksAtStart, 8u);
    for (size_t step = 1; step <= 40; ++step) {
        qlmtest::MoveLandmass(map.Item(step * 37 % 250), 3, -2);
        ASSERT_TRUE(map.history.Push(map.vars));
        states.push_back(qlmtest::SnapshotBytes(map.vars));
        EXPECT_EQ(map.history.GetSnapshotBytes(map.history.GetCurrent()), states.back()) << step;
    }
    // Each step added only the chunks around the item it moved: 41 states
    // take one whole snapshot and less than one largest chunk a step.
    EXPECT_LE(map.history.GetChunkCount(), chunksAtStart + 40 * 3);
    EXPECT_LT(map.history.GetSnapshotMemory(), states[0].size() + 40 * 16384);

    for (size_t step = 40; step-- > 0;) {
        ASSERT_TRUE(map.history.Undo(map.vars));
        EXPECT_EQ(qlmtest::SnapshotBytes(map.vars), states[step]) << step;
    }
    EXPECT_FALSE(map.history.CanUndo());
    EXPECT_EQ(map.Objects(), objects);  // every item read in place
    for (size_t step = 1; step <= 40; ++step) {
        ASSERT_TRUE(map.history.Redo(map.vars));
        EXPECT_EQ(qlmtest::SnapshotBytes(map.vars), states[step]) << step;
    }
    EXPECT_FALSE(map.history.CanRedo());
}

TEST(UpdateMgr, UndoAndRedoReadOnlyTheItemsAStepChanged)
{
    Islands map(300);
    const std::vector<const CLandmassItem*> objects = map.Objects();
    std::vector<std::string> states{qlmtest::SnapshotBytes(map.vars)};
    qlmtest::MoveLandmass(map.Item(17), 5, 5);
    ASSERT_TRUE(map.history.Push(map.vars));
    states.push_back(qlmtest::SnapshotBytes(map.vars));
    qlmtest::MoveLandmass(map.Item(200), -4, 0);
    qlmtest::MoveLandmass(map.Item(201), 0, 9);
    ASSERT_TRUE(map.history.Push(map.vars));
    states.push_back(qlmtest::SnapshotBytes(map.vars));

    struct Step {
        bool undo;
        size_t state;
        std::vector<size_t> read;  // the items read again
    } steps[] = {{true, 1, {200, 201}}, {true, 0, {17}}, {false, 1, {17}}, {false, 2, {200, 201}}};
    for (const Step& step : steps) {
        ASSERT_TRUE(step.undo ? map.history.Undo(map.vars) : map.history.Redo(map.vars));
        EXPECT_EQ(qlmtest::SnapshotBytes(map.vars), states[step.state]) << step.state;
        EXPECT_EQ(map.history.GetLastStepReadCount(), step.read.size()) << step.state;
        EXPECT_FALSE(map.history.HasLastStepChangedTheItemSet()) << step.state;
        EXPECT_EQ(map.Objects(), objects) << step.state;
        std::vector<CLandmassItem*> read;
        for (size_t i : step.read)
            read.push_back(&map.Item(i));
        ASSERT_NE(map.history.GetLastStepItems(), nullptr) << step.state;
        EXPECT_EQ(*map.history.GetLastStepItems(), read) << step.state;
    }

    // An item made again by the step is among them; a step that changed
    // the map's own settings names none, nor one that read every item.
    map.AddIsland();
    ASSERT_TRUE(map.history.Push(map.vars));
    ASSERT_TRUE(map.history.Undo(map.vars));
    ASSERT_NE(map.history.GetLastStepItems(), nullptr);
    EXPECT_TRUE(map.history.GetLastStepItems()->empty());
    ASSERT_TRUE(map.history.Redo(map.vars));
    ASSERT_NE(map.history.GetLastStepItems(), nullptr);
    EXPECT_EQ(*map.history.GetLastStepItems(), std::vector<CLandmassItem*>{&map.Item(300)});
    map.vars.GetMapSettings().Size = wxSize(777, 555);
    ASSERT_TRUE(map.history.Push(map.vars));
    ASSERT_TRUE(map.history.Undo(map.vars));
    EXPECT_EQ(map.history.GetLastStepItems(), nullptr);
    map.vars.GetItems().clear();
    ASSERT_TRUE(map.history.Redo(map.vars));
    EXPECT_EQ(map.history.GetLastStepItems(), nullptr);
}

namespace {

// The record of each top-level item, by item.
std::map<const CLandmassItem*, std::string> RecordsOf(CDocVars& vars)
{
    std::map<const CLandmassItem*, std::string> records;
    for (auto& item : vars.GetItems()) {
        std::stringbuf buffer;
        CMapArchive archive(buffer, true);
        item->Serialize(archive, CMapArchive::kFormatMajor, CMapArchive::kFormatMinor, true);
        EXPECT_TRUE(archive.IsOk());
        records[item.get()] = buffer.str();
    }
    return records;
}

}  // namespace

// Random edits (moves, new items, items taken away, the order changed, the
// map's own settings changed) with undo and redo among them: after every
// step the map is exactly the state the history holds for it, as reading
// the whole state would make it.
TEST(UpdateMgr, ARandomWalkOfEditsAndStepsAlwaysEndsInTheStateOfTheHistory)
{
    Islands map(40, 12);
    std::mt19937 random(20261218);
    int nextId = 41;
    auto pick = [&](size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(random); };
    for (int round = 0; round < 400; ++round) {
        auto& items = map.vars.GetItems();
        const int what = static_cast<int>(pick(8));
        bool edited = true;
        switch (what) {
        case 0:
        case 1:
            qlmtest::MoveLandmass(map.Item(pick(items.size())), 3, -1);
            break;
        case 2: {
            auto item = std::make_unique<CLandmassItem>();
            item->GetPath()->AddRectangle(RectF(float(nextId % 30) * 7, 9, 12, 12));
            item->SetId(nextId++);
            items.insert(items.begin() + static_cast<std::ptrdiff_t>(pick(items.size() + 1)), std::move(item));
            break;
        }
        case 3:
            if (items.size() > 2)
                items.erase(items.begin() + static_cast<std::ptrdiff_t>(pick(items.size())));
            break;
        case 4:
            std::swap(items[pick(items.size())], items[pick(items.size())]);
            break;
        case 5:
            map.vars.GetMapSettings().Size = wxSize(400 + static_cast<int>(pick(200)), 300);
            break;
        case 6:
        default: {
            edited = false;
            const std::map<const CLandmassItem*, std::string> before = RecordsOf(map.vars);
            const wxSize size = map.vars.GetMapSettings().Size;
            (void)(what == 6 ? map.history.Undo(map.vars) : map.history.Redo(map.vars));
            // Every item the step did not name is the object it was, with
            // the record it had, and the settings are the same.
            if (const std::vector<CLandmassItem*>* read = map.history.GetLastStepItems()) {
                EXPECT_EQ(map.vars.GetMapSettings().Size, size) << round;
                for (const auto& [item, record] : RecordsOf(map.vars)) {
                    if (std::find(read->begin(), read->end(), item) != read->end())
                        continue;
                    const auto found = before.find(item);
                    ASSERT_NE(found, before.end()) << "round " << round << ": an item made but not named";
                    EXPECT_EQ(found->second, record) << "round " << round << ": an item changed but not named";
                }
            }
            break;
        }
        }
        if (edited)
            ASSERT_TRUE(map.history.Push(map.vars)) << round;
        ASSERT_EQ(qlmtest::SnapshotBytes(map.vars), map.history.GetSnapshotBytes(map.history.GetCurrent()))
            << "round " << round << ", edit " << what;
    }
}

// The steps between neighbouring states look only at the records the later
// one's step wrote. Against the same walk taken with every record compared
// (the reference), over a ring small enough to wrap: named moves, records
// that grow and shrink, items made and taken away, the order and the map's
// own settings changed, a step amended in place, one that names nothing,
// steps past the end of the ring, with the record check on and off. After
// each undo or redo both maps hold the same bytes, the state the history
// holds, and both steps read the same items.
TEST(UpdateMgr, StepsBetweenNeighboursReadWhatAStepComparingEveryRecordReads)
{
    for (const bool checked : {true, false}) {
        SCOPED_TRACE(checked ? "record check on" : "record check off");
        if (!checked)
            CUpdateMgr::SetRecordCheck(nullptr);
        Islands fast(300, 6), every(300, 6);
        std::mt19937 random(20270102);
        auto pick = [&](size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(random); };
        int32_t nextId = 1000;
        // The places of the items the last step read, in the map's order.
        auto readPlaces = [](Islands& map) {
            std::vector<size_t> places;
            const auto& items = map.vars.GetItems();
            for (const CLandmassItem* item : map.history.GetLastStepReadItems())
                for (size_t k = 0; k < items.size(); ++k)
                    if (items[k].get() == item)
                        places.push_back(k);
            return places;
        };
        for (int round = 0; round < 300; ++round) {
            const int what = static_cast<int>(pick(12));
            const size_t at = pick(fast.vars.GetItems().size());
            if (what >= 8) {
                const bool undo = what < 10;
                const bool fastStepped = undo ? fast.history.Undo(fast.vars) : fast.history.Redo(fast.vars);
                CUpdateMgr::SetCompareEveryRecord(true);
                const bool everyStepped = undo ? every.history.Undo(every.vars) : every.history.Redo(every.vars);
                CUpdateMgr::SetCompareEveryRecord(false);
                ASSERT_EQ(fastStepped, everyStepped) << "round " << round;
                const std::string bytes = qlmtest::SnapshotBytes(fast.vars);
                ASSERT_EQ(bytes, qlmtest::SnapshotBytes(every.vars)) << "round " << round;
                ASSERT_EQ(bytes, fast.history.GetSnapshotBytes(fast.history.GetCurrent())) << "round " << round;
                EXPECT_EQ(readPlaces(fast), readPlaces(every)) << "round " << round;
                EXPECT_EQ(fast.history.GetLastStepReadCount(), every.history.GetLastStepReadCount()) << round;
                EXPECT_EQ(fast.history.GetLastStepItems() == nullptr, every.history.GetLastStepItems() == nullptr)
                    << "round " << round;
                EXPECT_EQ(fast.history.HasLastStepChangedTheItemSet(), every.history.HasLastStepChangedTheItemSet())
                    << "round " << round;
                continue;
            }
            for (Islands* map : {&fast, &every}) {
                auto& items = map->vars.GetItems();
                std::vector<int32_t> named;
                switch (what) {
                case 0:
                case 1:
                    qlmtest::MoveLandmass(map->Item(at), 3, -2);
                    named.push_back(map->Item(at).GetId());
                    break;
                case 2:  // grows
                    map->Item(at).GetPath()->AddLine(PointF(1, 2), PointF(3, float(round)));
                    named.push_back(map->Item(at).GetId());
                    break;
                case 3:  // shrinks
                    map->Item(at).GetPath()->Reset();
                    map->Item(at).GetPath()->AddRectangle(RectF(4, 4, 20, 20));
                    named.push_back(map->Item(at).GetId());
                    break;
                case 4:
                    named.push_back(map->InsertIsland(at, nextId));
                    break;
                case 5:
                    named.push_back(items[at]->GetId());
                    if (items.size() > 2)
                        items.erase(items.begin() + std::ptrdiff_t(at));
                    break;
                case 6:  // the order, or the map's own settings, naming nothing
                    if (round % 2)
                        std::swap(items[at], items[items.size() - 1 - at]);
                    else
                        map->vars.GetMapSettings().Size = wxSize(500 + round, 400);
                    break;
                default:  // the newest step amended with another move, naming it alone
                    qlmtest::MoveLandmass(map->Item(at), -1, 4);
                    named.push_back(map->Item(at).GetId());
                    break;
                }
                map->vars.GetUndoRecord().ItemIds = named;
                const bool amend = what == 7 && map->history.GetCurrent() == map->history.GetNewest() &&
                                   map->history.CanUndo();
                ASSERT_TRUE(amend ? map->history.ReplaceNewest(map->vars) : map->history.Push(map->vars))
                    << "round " << round;
            }
            if (what == 4)
                ++nextId;
            ASSERT_EQ(qlmtest::SnapshotBytes(fast.vars), qlmtest::SnapshotBytes(every.vars)) << "round " << round;
        }
    }
    qlmtest::CheckUndoRecords();
}

// A step is written against the state before it, reusing the chunks of
// the records it did not change: whatever the edit (records that grow or
// shrink, new, gone or reordered items, the map's own settings, a step
// amended in place, a step after an undo), the snapshot holds the bytes a
// whole write gives, cut at the same places.
TEST(UpdateMgr, AStepWrittenAgainstTheStateBeforeIsCutAsAWholeWriteCutsIt)
{
    Islands map(400, 8);
    std::mt19937 random(49);
    int nextId = 401;
    auto pick = [&](size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(random); };
    for (int round = 0; round < 150; ++round) {
        auto& items = map.vars.GetItems();
        const int what = static_cast<int>(pick(9));
        switch (what) {
        case 0:
            qlmtest::MoveLandmass(map.Item(pick(items.size())), 1, 2);
            break;
        case 1:  // a longer record
            map.Item(pick(items.size())).GetPath()->AddRectangle(RectF(3, 4, float(1 + pick(9)), 5));
            break;
        case 2: {  // a shorter one
            CLandmassItem& item = map.Item(pick(items.size()));
            item.GetPath()->Reset();
            item.GetPath()->AddRectangle(RectF(1, 1, 2, 2));
            break;
        }
        case 3: {  // new items go at the end, mostly
            auto item = std::make_unique<CLandmassItem>();
            item->GetPath()->AddRectangle(RectF(float(nextId % 30) * 7, 9, 12, 12));
            item->SetId(nextId++);
            const size_t at = pick(2) == 0 ? items.size() : pick(items.size() + 1);
            items.insert(items.begin() + static_cast<std::ptrdiff_t>(at), std::move(item));
            break;
        }
        case 4:
            if (items.size() > 2)
                items.erase(items.begin() + static_cast<std::ptrdiff_t>(pick(2) == 0 ? items.size() - 1 : pick(items.size())));
            break;
        case 5:
            std::swap(items[pick(items.size())], items[pick(items.size())]);
            break;
        case 6:
            map.vars.GetMapSettings().Size = wxSize(400 + static_cast<int>(pick(200)), 300);
            break;
        case 7:
            (void)map.history.Undo(map.vars);
            qlmtest::MoveLandmass(map.Item(pick(items.size())), -2, 0);
            break;
        default:
            break;
        }
        if (what == 8)
            ASSERT_TRUE(map.history.ReplaceNewest(map.vars)) << round;
        else
            ASSERT_TRUE(map.history.Push(map.vars)) << round;
        CUpdateMgr whole;
        ASSERT_TRUE(whole.Reset(map.vars, 1));
        const int slot = what == 8 ? map.history.GetNewest() : map.history.GetCurrent();
        ASSERT_EQ(map.history.GetSnapshotBytes(slot), whole.GetSnapshotBytes(0)) << "round " << round << ", edit " << what;
        ASSERT_EQ(map.history.GetChunkSizes(slot), whole.GetChunkSizes(0)) << "round " << round << ", edit " << what;
    }
    // Every state the ring still holds reads back as it was written.
    while (map.history.CanUndo()) {
        ASSERT_TRUE(map.history.Undo(map.vars));
        EXPECT_EQ(qlmtest::SnapshotBytes(map.vars), map.history.GetSnapshotBytes(map.history.GetCurrent()));
    }
}

// A step writes afresh only the items it names and the new objects, and
// takes every other record unwritten; whatever the edit, the snapshot holds
// the bytes a whole write gives, cut at the same places, and every state
// reads back as it was.
TEST(UpdateMgr, AStepWritesOnlyTheItemsItNamesOrMakesAndHoldsWhatAWholeWriteHolds)
{
    Islands map(300, 20);
    auto& items = map.vars.GetItems();
    auto idAt = [&](size_t i) { return items[i]->GetId(); };
    struct Edit {
        const char* name;
        std::function<std::vector<int32_t>()> apply;  // the ids the step names
        size_t written;                               // records written afresh
    } const edits[] = {
        {"one item moved", [&] { qlmtest::MoveLandmass(map.Item(10), 4, 1); return std::vector{idAt(10)}; }, 1},
        {"two items moved",
         [&] {
             qlmtest::MoveLandmass(map.Item(3), 1, 0);
             qlmtest::MoveLandmass(map.Item(250), 0, -3);
             return std::vector{idAt(3), idAt(250)};
         },
         2},
        {"a longer record",
         [&] {
             map.Item(5).GetPath()->AddRectangle(RectF(3, 4, 9, 5));
             return std::vector{idAt(5)};
         },
         1},
        {"a new item named",
         [&] {
             map.AddIsland();
             return std::vector{items.back()->GetId()};
         },
         1},
        {"an item replaced by a new object with its id, another named",
         [&] {
             auto copy = std::make_unique<CLandmassItem>();
             copy->GetPath()->AddRectangle(RectF(1, 2, 3, 4));
             copy->SetId(idAt(7));
             items[7] = std::move(copy);
             return std::vector{idAt(8)};
         },
         2},
        {"an item taken away",
         [&] {
             const int32_t id = idAt(20);
             items.erase(items.begin() + 20);
             return std::vector{id};
         },
         0},
        {"two items swapped", [&] { std::swap(items[1], items[2]); return std::vector{idAt(1), idAt(2)}; }, 2},
        {"the map's settings changed, an unchanged item named",
         [&] {
             map.vars.GetMapSettings().Size = wxSize(640, 480);
             return std::vector{idAt(9)};
         },
         1},
        {"no item named", [&] { qlmtest::MoveLandmass(map.Item(4), 2, 2); return std::vector<int32_t>{}; }, 300},
        {"an id no item has or had",
         [&] {
             qlmtest::MoveLandmass(map.Item(6), 2, 2);
             return std::vector<int32_t>{99999};
         },
         300},
    };
    std::vector<std::string> states{map.history.GetSnapshotBytes(map.history.GetCurrent())};
    for (const Edit& edit : edits) {
        SCOPED_TRACE(edit.name);
        map.vars.GetUndoRecord().ItemIds = edit.apply();
        ASSERT_TRUE(map.history.Push(map.vars));
        EXPECT_EQ(map.history.GetLastCaptureWrites(), edit.written);
        CUpdateMgr whole;
        ASSERT_TRUE(whole.Reset(map.vars, 1));
        ASSERT_EQ(map.history.GetSnapshotBytes(map.history.GetCurrent()), whole.GetSnapshotBytes(0));
        ASSERT_EQ(map.history.GetChunkSizes(map.history.GetCurrent()), whole.GetChunkSizes(0));
        states.push_back(whole.GetSnapshotBytes(0));
    }
    for (size_t state = states.size() - 1; state-- > 0;) {
        ASSERT_TRUE(map.history.Undo(map.vars)) << state;
        EXPECT_EQ(qlmtest::SnapshotBytes(map.vars), states[state]) << state;
    }
    // A step after an undo takes the records of the state it went back to.
    qlmtest::MoveLandmass(map.Item(30), 5, 5);
    map.vars.GetUndoRecord().ItemIds = {map.Item(30).GetId()};
    ASSERT_TRUE(map.history.Push(map.vars));
    EXPECT_EQ(map.history.GetLastCaptureWrites(), 1u);
    EXPECT_EQ(map.history.GetSnapshotBytes(map.history.GetCurrent()), qlmtest::SnapshotBytes(map.vars));
}

// With the record check on, a step that changed an item it did not name is
// reported with the item's id, and its snapshot holds the item as it is.
namespace {

// Four landmasses; the first holds many regions, the second a few.
struct Holders {
    explicit Holders(int regions)
    {
        for (int i = 0; i < 4; ++i) {
            auto land = std::make_unique<CLandmassItem>();
            land->GetPath()->AddRectangle(RectF(float(i) * 500, 0, 450, 450));
            land->GetBasePath()->AddRectangle(RectF(float(i) * 500, 0, 450, 450));
            land->SetId(i + 1);
            vars.GetItems().push_back(std::move(land));
        }
        for (int i = 0; i < regions; ++i)
            Add(0, Regions(0).size());
        for (int i = 0; i < 3; ++i)
            Add(1, Regions(1).size());
    }
    CLandmassItem& Land(size_t i) { return *vars.GetItems()[i]; }
    std::vector<CItem*>& Regions(size_t land)
    {
        return *Land(land).GetChildrenOfType(static_cast<int>(ItemType::Region));
    }
    // A new region in a landmass at a place of its list; its id.
    int32_t Add(size_t land, size_t at)
    {
        auto* region = new CRegionItem();
        region->GetPath()->AddRectangle(RectF(float(nextId % 40) * 10, float(nextId % 37) * 11, 9, 8));
        region->SetId(nextId);
        Regions(land).insert(Regions(land).begin() + static_cast<std::ptrdiff_t>(at), region);
        return nextId++;
    }
    static void Move(CItem& item, float dx)
    {
        Gdiplus::Matrix shift(1, 0, 0, 1, dx, 1);
        item.GetPath()->Transform(&shift);
    }

    CDocVars vars;
    CUpdateMgr history;
    int32_t nextId = 1000;
};

}  // namespace

// A step that changed some children of a landmass writes only their records
// and takes the others' from the state before; Undo and Redo read back only
// the children whose records differ. Whatever the edit, the snapshot holds
// what a whole write holds, cut at the same places, and every state comes
// back as it was. With the record check on, the same bytes come out.
TEST(UpdateMgr, AStepThatChangedSomeChildrenOfALandmassWritesAndReadsOnlyThose)
{
    for (const bool checked : {false, true}) {
        SCOPED_TRACE(checked ? "record check on" : "record check off");
        if (!checked)
            CUpdateMgr::SetRecordCheck(nullptr);
        Holders map(120);
        ASSERT_TRUE(map.history.Reset(map.vars, CUpdateMgr::kDefaultDepth));
        auto& regions = map.Regions(0);
        auto idAt = [&](size_t i) { return int32_t(regions[i]->GetId()); };
        struct Edit {
            const char* name;
            std::function<std::vector<int32_t>()> apply;  // the ids the step names
            size_t written;                               // children's records written
            size_t read;                                  // and read back by its undo
        } const edits[] = {
            {"one child moved", [&] { Holders::Move(*regions[10], 3); return std::vector{idAt(10)}; }, 1, 1},
            {"two children moved",
             [&] {
                 Holders::Move(*regions[0], 1);
                 Holders::Move(*regions[119], -2);
                 return std::vector{idAt(0), idAt(119)};
             },
             2, 2},
            {"a child added", [&] { return std::vector{map.Add(0, 40)}; }, 1, 0},
            {"a child taken away",
             [&] {
                 const int32_t id = idAt(70);
                 delete regions[70];
                 regions.erase(regions.begin() + 70);
                 return std::vector{id};
             },
             0, 1},
            // Undone, the first comes back in place, the second is read anew.
            {"two children swapped", [&] { std::swap(regions[5], regions[6]); return std::vector{idAt(5), idAt(6)}; }, 2,
             1},
            {"a child moved to another landmass",
             [&] {
                 CItem* child = regions[30];
                 regions.erase(regions.begin() + 30);
                 map.Regions(1).push_back(child);
                 return std::vector{int32_t(child->GetId())};
             },
             1, 1},
            {"the landmass moved with its children",
             [&] {
                 qlmtest::MoveLandmass(map.Land(0), 5, 0);
                 for (CItem* child : regions)
                     Holders::Move(*child, 5);
                 return std::vector{int32_t(map.Land(0).GetId())};
             },
             119, 119},
        };
        std::vector<std::string> states{map.history.GetSnapshotBytes(map.history.GetCurrent())};
        std::vector<size_t> reads;
        for (const Edit& edit : edits) {
            SCOPED_TRACE(edit.name);
            map.vars.GetUndoRecord().ItemIds = edit.apply();
            ASSERT_TRUE(map.history.Push(map.vars));
            if (!checked)
                EXPECT_EQ(map.history.GetLastCaptureChildWrites(), edit.written);
            CUpdateMgr whole;
            ASSERT_TRUE(whole.Reset(map.vars, 1));
            ASSERT_EQ(map.history.GetSnapshotBytes(map.history.GetCurrent()), whole.GetSnapshotBytes(0));
            ASSERT_EQ(map.history.GetChunkSizes(map.history.GetCurrent()), whole.GetChunkSizes(0));
            states.push_back(whole.GetSnapshotBytes(0));
            reads.push_back(edit.read);
        }
        for (size_t state = states.size() - 1; state-- > 0;) {
            SCOPED_TRACE(edits[state].name);
            // A child no step named stays the object it was.
            auto find = [&](int32_t id) {
                const auto at = std::find_if(regions.begin(), regions.end(),
                                             [id](const CItem* child) { return child->GetId() == id; });
                return at == regions.end() ? nullptr : *at;
            };
            const CItem* untouched = find(1100);
            ASSERT_TRUE(map.history.Undo(map.vars));
            EXPECT_EQ(qlmtest::SnapshotBytes(map.vars), states[state]);
            EXPECT_EQ(map.history.GetLastStepChildReadCount(), reads[state]);
            EXPECT_EQ(find(1100), untouched);
        }
        for (size_t state = 1; state < states.size(); ++state) {
            ASSERT_TRUE(map.history.Redo(map.vars));
            EXPECT_EQ(qlmtest::SnapshotBytes(map.vars), states[state]) << edits[state - 1].name;
        }
        qlmtest::CheckUndoRecords();
    }
}

// Random edits of children, in one landmass and between two, with steps
// back and forth: each state written holds what a whole write holds, and
// each state stepped to holds what the history says it does.
TEST(UpdateMgr, ARandomWalkOfChildEditsAlwaysEndsInTheStateOfTheHistory)
{
    CUpdateMgr::SetRecordCheck(nullptr);
    Holders map(60);
    ASSERT_TRUE(map.history.Reset(map.vars, 12));
    std::mt19937 random(20261219);
    auto pick = [&](size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(random); };
    for (int round = 0; round < 300; ++round) {
        const size_t land = pick(2);
        auto& regions = map.Regions(land);
        std::vector<int32_t> named;
        const int what = static_cast<int>(pick(7));
        switch (what) {
        case 0:
        case 1:
            if (!regions.empty()) {
                CItem* child = regions[pick(regions.size())];
                Holders::Move(*child, 2);
                named.push_back(child->GetId());
            }
            break;
        case 2:
            named.push_back(map.Add(land, pick(regions.size() + 1)));
            break;
        case 3:
            if (regions.size() > 1) {
                const size_t at = pick(regions.size());
                named.push_back(regions[at]->GetId());
                delete regions[at];
                regions.erase(regions.begin() + static_cast<std::ptrdiff_t>(at));
            }
            break;
        case 4:
            if (!regions.empty()) {
                const size_t at = pick(regions.size());
                CItem* child = regions[at];
                regions.erase(regions.begin() + static_cast<std::ptrdiff_t>(at));
                auto& other = map.Regions(1 - land);
                other.insert(other.begin() + static_cast<std::ptrdiff_t>(pick(other.size() + 1)), child);
                named.push_back(child->GetId());
            }
            break;
        default:
            (void)(what == 5 ? map.history.Undo(map.vars) : map.history.Redo(map.vars));
            ASSERT_EQ(qlmtest::SnapshotBytes(map.vars), map.history.GetSnapshotBytes(map.history.GetCurrent()))
                << "round " << round;
            continue;
        }
        map.vars.GetUndoRecord().ItemIds = named;
        ASSERT_TRUE(map.history.Push(map.vars)) << round;
        CUpdateMgr whole;
        ASSERT_TRUE(whole.Reset(map.vars, 1));
        ASSERT_EQ(map.history.GetSnapshotBytes(map.history.GetCurrent()), whole.GetSnapshotBytes(0))
            << "round " << round << ", edit " << what;
    }
    qlmtest::CheckUndoRecords();
}

namespace {

// The entries of a layout's places as plain lists.
struct FlatLayout {
    std::vector<CPlaceList::Entry> records, runs;
    uint32_t end = 0;
    bool hasRuns = false;
    bool operator==(const FlatLayout&) const = default;
};

FlatLayout Flatten(const CRecordLayout* layout)
{
    FlatLayout flat;
    if (!layout)
        return flat;
    for (const auto& [list, into] : {std::pair{&layout->records, &flat.records}, std::pair{&layout->runs, &flat.runs}}) {
        const CPlaceList::CReader reader(*list);
        for (size_t k = 0; k < list->Size(); ++k)
            into->push_back(reader.At(k));
    }
    flat.end = layout->end;
    flat.hasRuns = layout->hasRuns;
    return flat;
}

}  // namespace

// Random edits among 1,500 landmasses, the first holding 1,200 regions, that
// make records grow and shrink (outlines of more or fewer points, children
// added, taken away or changed in size, landmasses added and taken away),
// with steps back and forth: after each step the places of the records of
// the state the map is in are those a whole write of the map finds, and a
// step stores apart from the state before it only the few blocks of places
// around what it changed. Undone to the oldest state and redone to the
// newest, every state reads back as it was, with the places of a whole
// write.
TEST(UpdateMgr, EveryStateOfAWalkOfRecordsThatGrowAndShrinkHasThePlacesAWholeWriteFinds)
{
    CUpdateMgr::SetRecordCheck(nullptr);
    Islands map(1500, 16);
    auto regions = [&](size_t land) -> std::vector<CItem*>& {
        return *map.Item(land).GetChildrenOfType(static_cast<int>(ItemType::Region));
    };
    int32_t nextId = 5000;
    auto newRegion = [&] {
        auto* region = new CRegionItem();
        region->GetPath()->AddRectangle(RectF(float(nextId % 40) * 10, float(nextId % 37) * 11, 9, 8));
        region->SetId(nextId++);
        return region;
    };
    for (int i = 0; i < 1200; ++i)
        regions(0).push_back(newRegion());
    ASSERT_TRUE(map.history.Reset(map.vars, 16));
    ASSERT_GT(map.history.GetRecordLayout(0)->records.BlockCount(), 3u);
    ASSERT_GT(map.history.GetRecordLayout(0)->runs.BlockCount(), 3u);
    ASSERT_GT(map.history.GetChunkBlockCount(0), 3u);

    auto wholeLayout = [&] {
        CUpdateMgr whole;
        EXPECT_TRUE(whole.Reset(map.vars, 1));
        return Flatten(whole.GetRecordLayout(0));
    };
    // Grows an outline by a few points, or makes it a rectangle again.
    auto reshape = [&](Gdiplus::GraphicsPath& path, bool grow) {
        if (grow) {
            path.AddLine(PointF(1, 2), PointF(3, float(nextId % 11)));
            return;
        }
        path.Reset();
        path.AddRectangle(RectF(4, 4, 20, 20));
    };
    std::mt19937 random(20261230);
    auto pick = [&](size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(random); };
    for (int round = 0; round < 300; ++round) {
        auto& items = map.vars.GetItems();
        auto& children = regions(pick(4) == 0 ? 1 : 0);
        std::vector<int32_t> named;
        const int what = static_cast<int>(pick(9));
        switch (what) {
        case 0:
        case 1: {
            CLandmassItem& land = map.Item(pick(items.size()));
            reshape(*land.GetPath(), what == 0);
            named.push_back(land.GetId());
            break;
        }
        case 2:
            if (!children.empty()) {
                CItem* child = children[pick(children.size())];
                reshape(*child->GetPath(), pick(2) == 0);
                named.push_back(child->GetId());
            }
            break;
        case 3: {
            CItem* region = newRegion();
            children.insert(children.begin() + std::ptrdiff_t(pick(children.size() + 1)), region);
            named.push_back(region->GetId());
            break;
        }
        case 4:
            if (!children.empty()) {
                const size_t at = pick(children.size());
                named.push_back(children[at]->GetId());
                delete children[at];
                children.erase(children.begin() + std::ptrdiff_t(at));
            }
            break;
        case 5:
            named.push_back(map.InsertIsland(1 + pick(items.size()), nextId++));
            break;
        case 6:
            if (items.size() > 2) {
                const size_t at = 2 + pick(items.size() - 2);
                named.push_back(items[at]->GetId());
                items.erase(items.begin() + std::ptrdiff_t(at));
            }
            break;
        default:
            ASSERT_TRUE(what == 7 ? map.history.Undo(map.vars) : map.history.Redo(map.vars)) << round;
            ASSERT_EQ(qlmtest::SnapshotBytes(map.vars), map.history.GetSnapshotBytes(map.history.GetCurrent()))
                << "round " << round;
            ASSERT_EQ(Flatten(map.history.GetRecordLayout(map.history.GetCurrent())), wholeLayout())
                << "round " << round;
            continue;
        }
        const int previous = map.history.GetCurrent();
        const CRecordLayout* before = map.history.GetRecordLayout(previous);
        map.vars.GetUndoRecord().ItemIds = named;
        ASSERT_TRUE(map.history.Push(map.vars)) << round;
        const CRecordLayout* after = map.history.GetRecordLayout(map.history.GetCurrent());
        ASSERT_NE(after, nullptr);
        ASSERT_EQ(map.history.GetSnapshotBytes(map.history.GetCurrent()), qlmtest::SnapshotBytes(map.vars))
            << "round " << round << ", edit " << what;
        ASSERT_EQ(Flatten(after), wholeLayout()) << "round " << round << ", edit " << what;
        EXPECT_LE(after->records.BlocksApartFrom(before->records), 2u) << "round " << round << ", edit " << what;
        EXPECT_LE(after->runs.BlocksApartFrom(before->runs), 2u) << "round " << round << ", edit " << what;
        EXPECT_LE(map.history.GetChunkBlocksApart(map.history.GetCurrent(), previous), 4u)
            << "round " << round << ", edit " << what;
    }
    while (map.history.CanUndo()) {
        ASSERT_TRUE(map.history.Undo(map.vars));
        ASSERT_EQ(qlmtest::SnapshotBytes(map.vars), map.history.GetSnapshotBytes(map.history.GetCurrent()));
        ASSERT_EQ(Flatten(map.history.GetRecordLayout(map.history.GetCurrent())), wholeLayout());
    }
    while (map.history.CanRedo()) {
        ASSERT_TRUE(map.history.Redo(map.vars));
        ASSERT_EQ(qlmtest::SnapshotBytes(map.vars), map.history.GetSnapshotBytes(map.history.GetCurrent()));
        ASSERT_EQ(Flatten(map.history.GetRecordLayout(map.history.GetCurrent())), wholeLayout());
    }
    qlmtest::CheckUndoRecords();
}

TEST(UpdateMgr, EachOneItemStepOfALargeMapOwnsAFewBlocksOfChunksAndReadsBackAsAWholeWrite)
{
    CUpdateMgr::SetRecordCheck(nullptr);
    Islands map(12000, 16);
    ASSERT_GE(map.history.GetChunkBlockCount(0), 20u);
    std::mt19937 random(126);
    auto pick = [&](size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(random); };
    int32_t nextId = 20000;
    for (int round = 0; round < 40; ++round) {
        auto& items = map.vars.GetItems();
        const int what = static_cast<int>(pick(6));
        if (what >= 4) {
            if (what == 4 ? !map.history.Undo(map.vars) : !map.history.Redo(map.vars))
                continue;
            ASSERT_EQ(qlmtest::SnapshotBytes(map.vars), map.history.GetSnapshotBytes(map.history.GetCurrent()))
                << "round " << round;
            continue;
        }
        const size_t at = pick(items.size());
        std::vector<int32_t> named;
        switch (what) {
        case 0:  // grows
            map.Item(at).GetPath()->AddLine(PointF(1, 2), PointF(3, float(round)));
            named.push_back(map.Item(at).GetId());
            break;
        case 1:  // shrinks
            map.Item(at).GetPath()->Reset();
            map.Item(at).GetPath()->AddRectangle(RectF(4, 4, 20, 20));
            named.push_back(map.Item(at).GetId());
            break;
        case 2:
            named.push_back(map.InsertIsland(at, nextId++));
            break;
        default:
            named.push_back(items[at]->GetId());
            items.erase(items.begin() + std::ptrdiff_t(at));
            break;
        }
        const int previous = map.history.GetCurrent();
        map.vars.GetUndoRecord().ItemIds = named;
        ASSERT_TRUE(map.history.Push(map.vars)) << round;
        ASSERT_EQ(map.history.GetSnapshotBytes(map.history.GetCurrent()), qlmtest::SnapshotBytes(map.vars))
            << "round " << round << ", edit " << what;
        // The chunks around the item and (for an item added or taken away)
        // any of the map's own part that change: a block each, or two where
        // a chunk that changed ended a block.
        EXPECT_LE(map.history.GetChunkBlocksApart(map.history.GetCurrent(), previous), 4u)
            << "round " << round << ", edit " << what;
    }
    while (map.history.CanUndo()) {
        ASSERT_TRUE(map.history.Undo(map.vars));
        ASSERT_EQ(qlmtest::SnapshotBytes(map.vars), map.history.GetSnapshotBytes(map.history.GetCurrent()));
    }
    qlmtest::CheckUndoRecords();
}

// A random walk of steps, amended steps, undos, redos, states dropped past
// the memory limit and fresh starts, against a plain copy of the bytes of
// every state the ring holds: after each, every held state reads back byte
// for byte, a slot out of the ring holds nothing, and the chunks held are
// exactly the different chunks of the held states (none is kept once its
// last user is gone).
TEST(UpdateMgr, EveryHeldStateOfAWalkReadsBackAsItsCopyAndOnlyTheirChunksStay)
{
    constexpr unsigned kDepth = 7;
    Islands map(3000, kDepth);
    ASSERT_GE(map.history.GetChunkBlockCount(0), 4u);
    std::vector<std::string> copies(kDepth);
    copies[0] = qlmtest::SnapshotBytes(map.vars);
    std::mt19937 random(1231);
    auto pick = [&](size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(random); };
    int32_t nextId = 10000;
    auto check = [&](int round) {
        std::set<std::string> different;
        const int oldest = map.history.GetOldest(), newest = map.history.GetNewest();
        std::vector<bool> held(kDepth, false);
        for (int slot = oldest;; slot = (slot + 1) % static_cast<int>(kDepth)) {
            held[static_cast<size_t>(slot)] = true;
            const std::string bytes = map.history.GetSnapshotBytes(slot);
            ASSERT_EQ(bytes, copies[static_cast<size_t>(slot)]) << "round " << round << ", slot " << slot;
            size_t at = 0;
            for (size_t size : map.history.GetChunkSizes(slot)) {
                different.insert(bytes.substr(at, size));
                at += size;
            }
            if (slot == newest)
                break;
        }
        for (unsigned slot = 0; slot < kDepth; ++slot)
            if (!held[slot])
                EXPECT_EQ(map.history.GetSnapshotSize(static_cast<int>(slot)), 0u) << "round " << round;
        EXPECT_EQ(map.history.GetChunkCount(), different.size()) << "round " << round;
    };
    for (int round = 0; round < 120; ++round) {
        auto& items = map.vars.GetItems();
        const int what = static_cast<int>(pick(10));
        if (what == 6 || what == 7) {
            (void)(what == 6 ? map.history.Undo(map.vars) : map.history.Redo(map.vars));
            ASSERT_EQ(qlmtest::SnapshotBytes(map.vars), copies[static_cast<size_t>(map.history.GetCurrent())]);
        } else if (what == 8) {
            // Drops every state but the current one, then lets them grow again.
            map.history.SetMemoryLimit(1);
            CLandmassItem& moved = map.Item(pick(items.size()));
            qlmtest::MoveLandmass(moved, 1, 1);
            map.vars.GetUndoRecord().ItemIds = {moved.GetId()};
            ASSERT_TRUE(map.history.Push(map.vars)) << round;
            copies[static_cast<size_t>(map.history.GetCurrent())] = qlmtest::SnapshotBytes(map.vars);
            map.history.SetMemoryLimit(CUpdateMgr::kDefaultMemoryLimit);
        } else if (what == 9 && round % 4 == 0) {
            ASSERT_TRUE(map.history.Reset(map.vars, kDepth));
            copies[0] = qlmtest::SnapshotBytes(map.vars);
        } else {
            const size_t at = pick(items.size());
            std::vector<int32_t> named;
            switch (what % 4) {
            case 0:
                qlmtest::MoveLandmass(map.Item(at), 2, -1);
                named.push_back(map.Item(at).GetId());
                break;
            case 1:
                named.push_back(map.InsertIsland(at, nextId++));
                break;
            case 2:
                named.push_back(items[at]->GetId());
                items.erase(items.begin() + std::ptrdiff_t(at));
                break;
            default:  // named by no step: every record is looked at
                qlmtest::MoveLandmass(map.Item(at), -1, 3);
                break;
            }
            map.vars.GetUndoRecord().ItemIds = named;
            // A step amended in place while it is the one the map is in.
            const bool amend = what == 5 && !map.history.CanRedo();
            ASSERT_TRUE(amend ? map.history.ReplaceNewest(map.vars) : map.history.Push(map.vars)) << round;
            copies[static_cast<size_t>(map.history.GetCurrent())] = qlmtest::SnapshotBytes(map.vars);
        }
        check(round);
    }
    qlmtest::CheckUndoRecords();
}

TEST(UpdateMgr, TheRecordCheckNamesAnItemAStepChangedWithoutNamingIt)
{
    Islands map(50);
    std::vector<wxString> reports;
    CUpdateMgr::SetRecordCheck([&](const wxString& message) { reports.push_back(message); });
    qlmtest::MoveLandmass(map.Item(12), 7, 0);
    map.vars.GetUndoRecord().ItemIds = {map.Item(30).GetId()};
    const bool pushed = map.history.Push(map.vars);
    qlmtest::CheckUndoRecords();
    ASSERT_TRUE(pushed);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_NE(reports[0].Find(wxString::Format(wxS("ids %d)"), map.Item(12).GetId())), wxNOT_FOUND) << reports[0];
    EXPECT_EQ(map.history.GetSnapshotBytes(map.history.GetCurrent()), qlmtest::SnapshotBytes(map.vars));
}

TEST(UpdateMgr, PastTheMemoryLimitTheOldestStatesGoFirstAndNeverTheCurrentOne)
{
    Islands map(400);
    const size_t oneState = map.history.GetSnapshotMemory();
    // Steps that move every item share few chunks with the states before.
    auto moveAll = [&map]() {
        for (auto& item : map.vars.GetItems())
            qlmtest::MoveLandmass(*item, 1, 0);
    };
    map.history.SetMemoryLimit(oneState * 3 + oneState / 2);
    std::vector<std::string> states;
    for (int step = 0; step < 8; ++step) {
        moveAll();
        ASSERT_TRUE(map.history.Push(map.vars));
        states.push_back(qlmtest::SnapshotBytes(map.vars));
        EXPECT_LE(map.history.GetSnapshotMemory(), map.history.GetMemoryLimit()) << step;
    }
    // What is left are the newest states, in order.
    size_t undone = 0;
    while (map.history.CanUndo()) {
        ASSERT_TRUE(map.history.Undo(map.vars));
        ++undone;
        ASSERT_LT(undone, states.size());
        EXPECT_EQ(qlmtest::SnapshotBytes(map.vars), states[states.size() - 1 - undone]);
    }
    EXPECT_GE(undone, 2u);
    EXPECT_LT(undone, states.size() - 1);

    // Below what one state takes, the current state alone stays.
    for (size_t i = 0; i < undone; ++i)
        ASSERT_TRUE(map.history.Redo(map.vars));
    map.history.SetMemoryLimit(1);
    moveAll();
    ASSERT_TRUE(map.history.Push(map.vars));
    const std::string current = qlmtest::SnapshotBytes(map.vars);
    EXPECT_FALSE(map.history.CanUndo());
    EXPECT_FALSE(map.history.CanRedo());
    EXPECT_EQ(map.history.GetSnapshotBytes(map.history.GetCurrent()), current);
    EXPECT_TRUE(map.history.Undo(map.vars));  // reads the one state again
    EXPECT_EQ(qlmtest::SnapshotBytes(map.vars), current);
}

TEST(UpdateMgr, AStepWhoseSnapshotCannotBeWrittenIsNotRecordedAndTheVariablesComeBack)
{
    for (const bool replace : {false, true}) {
        SCOPED_TRACE(replace ? "ReplaceNewest" : "Push");
        Islands map(60);
        qlmtest::MoveLandmass(map.Item(3), 4, 4);
        map.vars.GetUndoRecord().Subject = UNDO_SUBJECT_LANDMASS;
        ASSERT_TRUE(map.history.Push(map.vars));
        const std::string before = qlmtest::SnapshotBytes(map.vars);
        const size_t memory = map.history.GetSnapshotMemory();
        const int current = map.history.GetCurrent(), oldest = map.history.GetOldest();
        const CUndoRecord newest = map.history.GetRecord(current);
        const CUndoRecord previous = map.history.GetRecord(oldest);
        const std::vector<const CLandmassItem*> objects = map.Objects();

        // The edit: a new island, and a point that is no number on another.
        map.AddIsland();
        qlmtest::MoveLandmass(map.Item(3), 10, 0);
        qlmtest::AddPointThatIsNoNumber(map.Item(3));
        map.vars.GetUndoRecord().Subject = UNDO_SUBJECT_LINE;
        const bool recorded = replace ? map.history.ReplaceNewest(map.vars) : map.history.Push(map.vars);

        EXPECT_FALSE(recorded);
        EXPECT_FALSE(map.history.GetLastError().empty());
        EXPECT_EQ(map.history.GetCurrent(), current);
        EXPECT_EQ(map.history.GetNewest(), current);
        EXPECT_EQ(map.history.GetOldest(), oldest);
        EXPECT_EQ(map.history.GetSnapshotMemory(), memory);
        EXPECT_EQ(map.history.GetRecord(current), newest);
        EXPECT_EQ(map.history.GetRecord(oldest), previous);
        EXPECT_EQ(map.vars.GetUndoRecord(), newest);
        EXPECT_EQ(qlmtest::SnapshotBytes(map.vars), before);
        EXPECT_EQ(map.Objects(), objects);  // the new island gone, the others in place
        // The history goes on from there.
        ASSERT_TRUE(map.history.Undo(map.vars));
        ASSERT_TRUE(map.history.Redo(map.vars));
        EXPECT_EQ(qlmtest::SnapshotBytes(map.vars), before);
    }
}

TEST(UpdateMgr, ADamagedSnapshotLeavesTheVariablesAndThePositionAsTheyWere)
{
    struct Case {
        SnapshotDamage damage;
        bool undo;
        const char* name;
    } const cases[] = {
        {SnapshotDamage::CutShort, true, "cut short, undo"},
        {SnapshotDamage::CutShort, false, "cut short, redo"},
        {SnapshotDamage::Corrupt, true, "corrupt, undo"},
        {SnapshotDamage::Corrupt, false, "corrupt, redo"},
        {SnapshotDamage::CutShortUnchecked, true, "cut short past the checks, undo"},
        {SnapshotDamage::CutShortUnchecked, false, "cut short past the checks, redo"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Three states: as made, an early island moved, another one moved
        // and one island more; the middle one is current. Each differs from
        // it ahead of its middle, where the damage cuts.
        Islands map(300);
        qlmtest::MoveLandmass(map.Item(10), 7, 7);
        ASSERT_TRUE(map.history.Push(map.vars));
        qlmtest::MoveLandmass(map.Item(5), 7, 7);
        map.AddIsland();
        ASSERT_TRUE(map.history.Push(map.vars));
        ASSERT_TRUE(map.history.Undo(map.vars));
        const int current = map.history.GetCurrent();
        const std::string before = qlmtest::SnapshotBytes(map.vars);
        const std::vector<const CLandmassItem*> objects = map.Objects();
        const int target = c.undo ? map.history.GetOldest() : map.history.GetNewest();
        const std::string intact = map.history.GetSnapshotBytes(target);

        map.history.DamageSnapshot(target, c.damage);
        ASSERT_NE(map.history.GetSnapshotBytes(target), intact);
        EXPECT_FALSE(c.undo ? map.history.Undo(map.vars) : map.history.Redo(map.vars));
        EXPECT_FALSE(map.history.GetLastError().empty());
        EXPECT_EQ(map.history.GetCurrent(), current);
        EXPECT_EQ(map.vars.GetUndoRecord(), map.history.GetRecord(current));
        EXPECT_EQ(qlmtest::SnapshotBytes(map.vars), before);
        if (c.damage != SnapshotDamage::CutShortUnchecked)
            EXPECT_EQ(map.Objects(), objects);  // refused before any item was read
        // The other direction is whole.
        EXPECT_TRUE(c.undo ? map.history.Redo(map.vars) : map.history.Undo(map.vars));
        EXPECT_NE(map.history.GetCurrent(), current);
    }
}

TEST(UpdateMgr, LabelTables)
{
    struct Case {
        int code;
        const char* subject;
        const char* action;
    } const cases[] = {
        {0, "Landmass", "Rotate Clock-Wise "}, {7, "Travel Route", "Delete Points "}, {15, "Map", "Paste "},
        {28, "Opening", "Edit Text "}, {37, "Windrose", "Change Parent of "}, {39, "Selection", "Uncolligate "},
        {11, "Grid", "Join Branches "}, {16, "Selection", "Cut "}, {17, "Auto Label", "Horizontal Flip "},
        {33, "Wall Tower", "Regenerate Segment "}, {38, "Guideline", "Colligate "},
        {40, "", "Change Name "}, {41, "**", "Delete Segment "}, {42, "**", ""}, {43, "**", "## "}, {-1, "**", "## "},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GetUndoSubjectLabel(c.code), wxString::FromAscii(c.subject)) << c.code;
        EXPECT_EQ(GetUndoActionLabel(c.code), wxString::FromAscii(c.action)) << c.code;
    }
    const int subjects[][2] = {{2, 0}, {4, 2}, {9, 18}, {10, 20}, {16, 28}, {20, 1}, {22, 8}, {31, 38},
                               {32, 9}, {34, 14}, {35, 40}, {36, 40}, {37, 39}, {1, 40}, {38, 40}, {-5, 40}};
    for (const auto& s : subjects)
        EXPECT_EQ(GetItemTypeUndoSubject(s[0]), s[1]) << s[0];
}

// ---- the document's undo operations ------------------------------------------------------------

TEST(DocumentUndo, ARecordedStepGrowsItsRectangleByOneAndMarksTheDocument)
{
    auto doc = NewMap();
    doc->SetLastEditKind(5);
    doc->RecordUndoAction(UNDO_SUBJECT_LANDMASS, UNDO_ACTION_MOVE, {5, 7}, PointF(10, 20), SizeF(30, 40));
    const CUndoRecord& pending = doc->GetDocVars().GetUndoRecord();
    ExpectRect(pending.Bounds, Rect(9, 19, 32, 42));
    EXPECT_EQ(pending.ItemIds, (std::vector<int32_t>{5, 7}));
    EXPECT_TRUE(doc->IsModified());
    EXPECT_EQ(doc->GetLastEditKind(), 0);
    EXPECT_EQ(doc->CanUndo(), 1);
    EXPECT_EQ(doc->CanRedo(), 0);
    EXPECT_EQ(doc->GetUndoMenuLabel(), wxS("Undo Move Landmass"));
    EXPECT_EQ(doc->GetRedoMenuLabel(), wxS("Redo"));
}

TEST(DocumentUndo, AStepOfTheMeasureToolHasNoSubject)
{
    auto doc = NewMap();
    doc->RecordItemUndoAction(static_cast<int>(ItemType::MeasureTool), UNDO_ACTION_MOVE, {}, PointF(0, 0),
                              SizeF(1, 1));
    EXPECT_EQ(doc->GetUndoMenuLabel(), wxS("Undo Move "));
    doc->RecordItemUndoAction(static_cast<int>(ItemType::Wall), UNDO_ACTION_DELETE, {}, PointF(0, 0), SizeF(1, 1));
    EXPECT_EQ(doc->GetUndoMenuLabel(), wxS("Undo Delete Wall"));
    doc->Undo();
    EXPECT_EQ(doc->GetRedoMenuLabel(), wxS("Redo Delete Wall"));
}

TEST(DocumentUndo, UndoAndRedoRestoreTheItemsAndCoverBothSteps)
{
    auto doc = NewMap();
    CLandmassItem* island = AddLandmass(*doc, 100, 100, 50, 50);
    doc->RecordUndoAction(UNDO_SUBJECT_LANDMASS, UNDO_ACTION_ADD, {island->GetId()}, PointF(100, 100),
                          SizeF(50, 50));
    const std::vector<int> withIsland = ItemIds(doc->GetDocVars());
    island->SetGroupId(3);
    doc->RecordUndoAction(UNDO_SUBJECT_LANDMASS, UNDO_ACTION_GROUP, {island->GetId()}, PointF(200, 10),
                          SizeF(10, 10));

    // Each step's area holds both records' areas and what the island draws
    // past its bounds; the first state's record, of no area, adds none (it
    // does not stretch the step to the map's origin).
    auto holds = [](const RectF& outer, const RectF& inner) {
        return outer.X <= inner.X && outer.Y <= inner.Y && outer.X + outer.Width >= inner.X + inner.Width &&
               outer.Y + outer.Height >= inner.Y + inner.Height;
    };
    const RectF drawn = Rect(90, 90, 70, 70);
    const RectF both = doc->Undo().value();
    EXPECT_TRUE(holds(both, Rect(99, 9, 112, 142)));
    EXPECT_TRUE(holds(both, drawn));
    EXPECT_EQ(doc->GetDocVars().GetItems()[1]->GetGroupId(), -1);
    const RectF first = doc->Undo().value();
    EXPECT_TRUE(holds(first, drawn));
    EXPECT_GT(first.X, 50);
    EXPECT_GT(first.Y, 50);
    EXPECT_EQ(doc->GetDocVars().GetItems().size(), 1u);
    doc->Redo();
    EXPECT_EQ(ItemIds(doc->GetDocVars()), withIsland);
    doc->Redo();
    EXPECT_EQ(doc->GetDocVars().GetItems()[1]->GetGroupId(), 3);
    EXPECT_EQ(doc->CanRedo(), 0);
}

TEST(DocumentUndo, UndoAndRedoEndASeriesOfAmendedEdits)
{
    auto doc = NewMap();
    doc->RecordUndoAction(UNDO_SUBJECT_REGION, UNDO_ACTION_CHANGE, {}, PointF(0, 0), SizeF(10, 10));
    doc->SetLastEditKind(static_cast<int>(ItemType::Region));
    doc->Undo();
    EXPECT_EQ(doc->GetLastEditKind(), 0);
    doc->SetLastEditKind(static_cast<int>(ItemType::Region));
    doc->Redo();
    EXPECT_EQ(doc->GetLastEditKind(), 0);
}

TEST(DocumentUndo, AmendingGrowsTheNewestStepWithoutAddingOne)
{
    auto doc = NewMap();
    doc->RecordUndoAction(UNDO_SUBJECT_REGION, UNDO_ACTION_CHANGE, {}, PointF(10, 10), SizeF(10, 10));
    const int newest = doc->GetUndoHistory().GetNewest();
    AddLandmass(*doc, 0, 0, 4, 4);
    doc->AmendUndoStep(PointF(40, 0), SizeF(5, 5));
    EXPECT_EQ(doc->GetUndoHistory().GetNewest(), newest);
    ExpectRect(doc->GetDocVars().GetUndoRecord().Bounds, Rect(9, 0, 36, 21));
    doc->Undo();
    doc->Redo();
    EXPECT_EQ(doc->GetDocVars().GetItems().size(), 2u);  // the amended state
}

TEST(DocumentUndo, AmendingAfterAnUndoNeverOverwritesAStateThatCouldBeRedone)
{
    auto doc = NewMap();
    AddLandmass(*doc, 0, 0, 4, 4);
    doc->RecordUndoAction(UNDO_SUBJECT_LANDMASS, UNDO_ACTION_ADD, {}, PointF(0, 0), SizeF(4, 4));
    AddLandmass(*doc, 10, 0, 4, 4);
    doc->RecordUndoAction(UNDO_SUBJECT_LANDMASS, UNDO_ACTION_ADD, {}, PointF(10, 0), SizeF(4, 4));
    doc->Undo();
    doc->GetDocVars().GetItems()[1]->SetGroupId(8);
    doc->AmendUndoStep(PointF(0, 0), SizeF(4, 4));
    // The amended state is the current and newest one: undo and redo come
    // back to it.
    EXPECT_EQ(doc->CanRedo(), 0);
    doc->Undo();
    doc->Redo();
    ASSERT_EQ(doc->GetDocVars().GetItems().size(), 2u);
    EXPECT_EQ(doc->GetDocVars().GetItems()[1]->GetGroupId(), 8);
}

TEST(DocumentUndo, EachHistoryUpdatesTheDocumentThatOwnsIt)
{
    auto first = NewMap(1);
    auto second = NewMap(2);
    SetActiveDocumentSource([&]() { return second.get(); });
    first->RecordUndoAction(UNDO_SUBJECT_MAP, UNDO_ACTION_CHANGE, {}, PointF(0, 0), SizeF(1, 1));
    SetActiveDocumentSource(nullptr);
    EXPECT_EQ(first->CanUndo(), 1);
    EXPECT_EQ(second->CanUndo(), 0);
}

TEST(DocumentUndo, StructuralStepsKeepTheLayersPaneStates)
{
    struct Case {
        int subject, action;
        bool keeps;
    } const cases[] = {
        {UNDO_SUBJECT_LANDMASS, UNDO_ACTION_DELETE, true},     {UNDO_SUBJECT_LANDMASS, UNDO_ACTION_MOVE, false},
        {UNDO_SUBJECT_MAP, UNDO_ACTION_MOVE, true},            {UNDO_SUBJECT_LABEL, UNDO_ACTION_EDIT_TEXT, true},
        {UNDO_SUBJECT_ROAD, UNDO_ACTION_EDIT_TEXT, false},     {UNDO_SUBJECT_ROAD, UNDO_ACTION_CHANGE_NAME, true},
        {UNDO_SUBJECT_ROAD, UNDO_ACTION_VISIBILITY_CHANGE, true}, {UNDO_SUBJECT_ROAD, UNDO_ACTION_CHANGE, false},
    };
    const std::vector<bool> states{true, false, true};
    for (const Case& c : cases) {
        auto doc = NewMap();
        {
            qlmtest::LayerStatesFrame frame(states);
            doc->RecordUndoAction(c.subject, c.action, {}, PointF(0, 0), SizeF(1, 1));
        }
        EXPECT_EQ(doc->GetDocVars().GetLayerExpansionStates() == states, c.keeps)
            << c.subject << " " << c.action;
    }
    // Without a main frame nothing is copied.
    auto doc = NewMap();
    doc->GetDocVars().SetLayerExpansionStates({false});
    doc->RecordUndoAction(UNDO_SUBJECT_LANDMASS, UNDO_ACTION_DELETE, {}, PointF(0, 0), SizeF(1, 1));
    EXPECT_EQ(doc->GetDocVars().GetLayerExpansionStates(), std::vector<bool>{false});
}

TEST(DocumentUndo, ItemsAnUndoRecreatesGetCellsAndKeepTheirIds)
{
    auto doc = NewMap();
    CLandmassItem* island = AddLandmass(*doc, 0, 0, 10, 10);
    const int id = island->GetId();
    doc->RecordUndoAction(UNDO_SUBJECT_LANDMASS, UNDO_ACTION_ADD, {id}, PointF(0, 0), SizeF(10, 10));
    // Each round deletes the island and takes the deletion back: the undo
    // makes a new object for it.
    size_t cellsAfterFirstRound = 0;
    for (int round = 0; round < 6; ++round) {
        auto& items = doc->GetDocVars().GetItems();
        ASSERT_EQ(items.size(), 2u);
        Gdiplus::Bitmap** cell = items[1]->GetRenderCacheSlot();
        ASSERT_NE(cell, nullptr);
        *cell = new Gdiplus::Bitmap(4, 4);  // a cached picture of the item about to go
        items.erase(items.begin() + 1);
        doc->RecordUndoAction(UNDO_SUBJECT_LANDMASS, UNDO_ACTION_DELETE, {id}, PointF(0, 0), SizeF(10, 10));
        doc->Undo();
        ASSERT_EQ(doc->GetDocVars().GetItems().size(), 2u);
        const CLandmassItem& back = *doc->GetDocVars().GetItems()[1];
        EXPECT_EQ(back.GetId(), id);
        ASSERT_NE(back.GetRenderCacheSlot(), nullptr);
        ASSERT_NE(back.GetRenderCacheSlot2(), nullptr);
        EXPECT_NE(back.GetRenderCacheSlot(), back.GetRenderCacheSlot2());
        EXPECT_EQ(*back.GetRenderCacheSlot(), nullptr);  // never the deleted item's picture
        if (round == 0)
            cellsAfterFirstRound = doc->GetCacheCells().GetCellCount();
    }
    // Freed cells are handed out again instead of new ones.
    EXPECT_EQ(doc->GetCacheCells().GetCellCount(), cellsAfterFirstRound);
    EXPECT_EQ(doc->GetCacheCells().GetCellsInUse(), 3u);
}

namespace {

// A region or boundary drawn with the line pen around the square from
// (40, 40) to (160, 160), committed with a cell of the document it owns.
template <class Item, class Tool>
std::unique_ptr<CItem> DrawnChild(CAtlavantDoc& doc)
{
    auto item = std::make_unique<Item>();
    Tool tool;
    tool.PenType = CToolSettings::kPenLine;
    item->ApplyToolSettings(tool);
    for (const PointF& p : {PointF(40, 40), PointF(160, 40), PointF(160, 160), PointF(40, 160)})
        item->AddDrawingPoint(p);
    item->CompleteCreation({.cacheSlot = doc.NewCacheCell()});
    // Owned by the item, as the view's commit leaves the one in the map.
    item->OwnCacheCells(doc.GetCellPool());
    return item;
}

std::unique_ptr<CItem> DrawnRiver(CAtlavantDoc& doc)
{
    std::unique_ptr<CItem> river = qlmtest::MakeRiver({{PointF(20, 100), PointF(180, 100), 8, 8}});
    doc.LendCacheCells(*river, false);
    return river;
}

// The landmass's composite, rebuilt whole, pixel by pixel.
std::vector<Gdiplus::ARGB> CompositePixels(CLandmassItem& land)
{
    land.RebuildComposite(false, wxString(), false, RectF(0, 0, 0, 0));
    std::vector<Gdiplus::ARGB> pixels;
    Gdiplus::Bitmap* bitmap = land.GetRenderCacheSlot2() ? *land.GetRenderCacheSlot2() : nullptr;
    if (!bitmap)
        return pixels;
    for (int y = 0; y < static_cast<int>(bitmap->GetHeight()); ++y)
        for (int x = 0; x < static_cast<int>(bitmap->GetWidth()); ++x)
            pixels.push_back(qlmtest::PixelAt(*bitmap, x, y));
    return pixels;
}

// How many pixels differ between two pictures of the same size.
int Differing(const std::vector<Gdiplus::ARGB>& a, const std::vector<Gdiplus::ARGB>& b)
{
    if (a.size() != b.size())
        return -1;
    int count = 0;
    for (size_t i = 0; i < a.size(); ++i)
        count += a[i] != b[i];
    return count;
}

}  // namespace

// A step that reads a landmass again makes anew the children it brings back
// (a redone addition, an undone deletion): they get cells of their own and
// show on the landmass as before, and the cells of the children it takes
// away are freed.
TEST(DocumentUndo, ChildrenThatAStepBringsBackShowOnTheirLandmassAndThoseItTakesAwayFreeTheirCells)
{
    struct Case {
        const char* name;
        ItemType type;
        int subject;
        std::function<std::unique_ptr<CItem>(CAtlavantDoc&)> make;
    } const cases[] = {
        {"region", ItemType::Region, UNDO_SUBJECT_REGION, DrawnChild<CRegionItem, CRegionToolSettings>},
        {"boundary", ItemType::Boundary, UNDO_SUBJECT_BOUNDARY, DrawnChild<CBoundaryItem, CBoundaryToolSettings>},
        {"river", ItemType::River, UNDO_SUBJECT_RIVER, DrawnRiver},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto doc = NewMap();
        CLandmassItem* land = AddLandmass(*doc, 0, 0, 200, 200);
        ASSERT_TRUE(doc->RecordUndoAction(UNDO_SUBJECT_LANDMASS, UNDO_ACTION_ADD, {land->GetId()}, PointF(0, 0),
                                          SizeF(200, 200)));
        const std::vector<Gdiplus::ARGB> bare = CompositePixels(*land);
        std::vector<CItem*>& children = *land->GetChildrenOfType(static_cast<int>(c.type));
        std::unique_ptr<CItem> made = c.make(*doc);
        const int id = made->GetId();
        children.push_back(made.release());
        ASSERT_TRUE(doc->RecordUndoAction(c.subject, UNDO_ACTION_ADD, {id}, PointF(0, 0), SizeF(200, 200)));
        const std::vector<Gdiplus::ARGB> drawn = CompositePixels(*land);
        ASSERT_FALSE(drawn.empty());
        ASSERT_GT(Differing(drawn, bare), 0);
        const size_t cells = doc->GetCacheCells().GetCellsInUse();
        const size_t cellsMade = doc->GetCacheCells().GetCellCount();

        for (int round = 0; round < 3; ++round) {
            SCOPED_TRACE(round);
            ASSERT_TRUE(doc->Undo());
            ASSERT_EQ(doc->GetDocVars().GetItems()[1].get(), land);  // read in place
            EXPECT_TRUE(children.empty());
            EXPECT_EQ(Differing(CompositePixels(*land), bare), 0);
            EXPECT_LT(doc->GetCacheCells().GetCellsInUse(), cells);
            ASSERT_TRUE(doc->Redo());
            ASSERT_EQ(children.size(), 1u);
            EXPECT_EQ(children[0]->GetId(), id);
            EXPECT_EQ(Differing(CompositePixels(*land), drawn), 0);
            EXPECT_EQ(doc->GetCacheCells().GetCellsInUse(), cells);
        }
        // Freed cells are handed out again.
        EXPECT_EQ(doc->GetCacheCells().GetCellCount(), cellsMade);

        // A deletion taken back.
        delete children[0];
        children.clear();
        ASSERT_TRUE(doc->RecordUndoAction(c.subject, UNDO_ACTION_DELETE, {id}, PointF(0, 0), SizeF(200, 200)));
        ASSERT_TRUE(doc->Undo());
        ASSERT_EQ(children.size(), 1u);
        EXPECT_EQ(Differing(CompositePixels(*land), drawn), 0);
    }
}

// A child added, moved to another landmass and taken away, each step naming
// the child: the landmasses that hold it or held it are written again, the
// others not, and undo brings back each state.
TEST(DocumentUndo, AStepNamingAChildWritesTheLandmassesThatHoldItOrHeldIt)
{
    auto doc = NewMap();
    CLandmassItem* first = AddLandmass(*doc, 0, 0, 200, 200);
    CLandmassItem* second = AddLandmass(*doc, 300, 0, 200, 200);
    AddLandmass(*doc, 600, 0, 200, 200);
    ASSERT_TRUE(doc->ResetUndo(10));
    const CUpdateMgr& history = doc->GetUndoHistory();
    auto& inFirst = *first->GetChildrenOfType(static_cast<int>(ItemType::Region));
    auto& inSecond = *second->GetChildrenOfType(static_cast<int>(ItemType::Region));
    std::unique_ptr<CItem> made = DrawnChild<CRegionItem, CRegionToolSettings>(*doc);
    const int id = made->GetId();
    CItem* child = made.release();
    auto record = [&](int action) {
        ASSERT_TRUE(doc->RecordUndoAction(UNDO_SUBJECT_REGION, action, {id}, PointF(0, 0), SizeF(800, 200)));
        CUpdateMgr whole;
        ASSERT_TRUE(whole.Reset(doc->GetDocVars(), 1));
        EXPECT_EQ(history.GetSnapshotBytes(history.GetCurrent()), whole.GetSnapshotBytes(0));
    };
    inFirst.push_back(child);
    record(UNDO_ACTION_ADD);
    EXPECT_EQ(history.GetLastCaptureWrites(), 1u);
    inFirst.clear();
    inSecond.push_back(child);
    child->SetParent(second);
    record(UNDO_ACTION_CHANGE_PARENT);
    EXPECT_EQ(history.GetLastCaptureWrites(), 2u);
    inSecond.clear();
    delete child;
    record(UNDO_ACTION_DELETE);
    EXPECT_EQ(history.GetLastCaptureWrites(), 1u);

    struct Back {
        size_t inFirst, inSecond;
    } const back[] = {{0, 1}, {1, 0}, {0, 0}};
    for (const Back& state : back) {
        ASSERT_TRUE(doc->Undo());
        EXPECT_EQ(inFirst.size(), state.inFirst);
        EXPECT_EQ(inSecond.size(), state.inSecond);
    }
}

// Random edits of the children of a landmass that holds many (moved, grown,
// added, taken away, swapped, moved to another landmass), with undo and redo
// between them: every state stepped to reads back as a whole write of the
// map, every child holds a cell of its own, and a step neither keeps the
// cell of a child it took away nor frees one a child still holds.
TEST(DocumentUndo, EveryStateOfAWalkOfChildEditsAmongManyReadsBackWholeAndKeepsTheCellsOfItsChildren)
{
    auto doc = NewMap();
    CLandmassItem* lands[] = {AddLandmass(*doc, 0, 0, 400, 400), AddLandmass(*doc, 500, 0, 400, 400)};
    ASSERT_TRUE(doc->RecordUndoAction(UNDO_SUBJECT_LANDMASS, UNDO_ACTION_ADD, {}, PointF(0, 0), SizeF(900, 400)));
    auto regions = [&](size_t land) -> std::vector<CItem*>& {
        return *lands[land]->GetChildrenOfType(static_cast<int>(ItemType::Region));
    };
    std::mt19937 random(20261230);
    auto pick = [&](size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(random); };
    auto add = [&](size_t land, size_t at) {
        auto* region = new CRegionItem();
        const float x = float(pick(380)), y = float(pick(380));
        region->GetPath()->AddRectangle(RectF(x, y, 9, 8));
        const int32_t id = doc->LendCacheCells(*region, false);
        regions(land).insert(regions(land).begin() + std::ptrdiff_t(at), region);
        return id;
    };
    for (int i = 0; i < 1500; ++i)
        add(0, regions(0).size());
    for (int i = 0; i < 100; ++i)
        add(1, regions(1).size());
    ASSERT_TRUE(doc->RecordUndoAction(UNDO_SUBJECT_REGION, UNDO_ACTION_ADD, {}, PointF(0, 0), SizeF(900, 400)));
    // The cells the landmasses and their children hold, each once.
    auto treeCells = [&] {
        std::set<Gdiplus::Bitmap**> cells;
        size_t slots = 0;
        for (const auto& item : doc->GetDocVars().GetItems()) {
            std::vector<CItem*> children;
            item->CollectChildren(children);
            for (CItem* child : children) {
                EXPECT_NE(child->GetRenderCacheSlot(), nullptr) << "child " << child->GetId();
                cells.insert(child->GetRenderCacheSlot());
                ++slots;
            }
        }
        EXPECT_EQ(cells.size(), slots) << "two children hold one cell";
        return cells.size();
    };
    const CUpdateMgr& history = doc->GetUndoHistory();
    for (int round = 0; round < 300; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const size_t land = pick(4) == 0 ? 1 : 0;
        auto& list = regions(land);
        std::vector<int32_t> named;
        const int what = static_cast<int>(pick(9));
        switch (what) {
        case 0:  // moved
        case 1: {
            CItem* child = list[pick(list.size())];
            Holders::Move(*child, 3);
            named.push_back(child->GetId());
            break;
        }
        case 2: {  // grown by a point
            CItem* child = list[pick(list.size())];
            const RectF was = child->GetBounds(false);
            child->GetPath()->AddLine(PointF(was.X, was.Y), PointF(was.X + 4, was.Y + 4));
            named.push_back(child->GetId());
            break;
        }
        case 3:
            named.push_back(add(land, pick(list.size() + 1)));
            break;
        case 4: {  // taken away: it gives its cell back
            const size_t at = pick(list.size());
            named.push_back(list[at]->GetId());
            ASSERT_TRUE(doc->GetCacheCells().IsInUse(list[at]->GetRenderCacheSlot()));
            delete list[at];
            list.erase(list.begin() + std::ptrdiff_t(at));
            break;
        }
        case 5: {  // swapped with the next
            const size_t at = pick(list.size() - 1);
            std::swap(list[at], list[at + 1]);
            named = {list[at]->GetId(), list[at + 1]->GetId()};
            break;
        }
        case 6: {  // moved to the other landmass
            const size_t at = pick(list.size());
            CItem* child = list[at];
            list.erase(list.begin() + std::ptrdiff_t(at));
            auto& other = regions(1 - land);
            other.insert(other.begin() + std::ptrdiff_t(pick(other.size() + 1)), child);
            named.push_back(child->GetId());
            break;
        }
        default: {
            const size_t held = treeCells();
            const size_t inUse = doc->GetCacheCells().GetCellsInUse();
            ASSERT_TRUE(what == 7 ? doc->Undo() : doc->Redo());
            ASSERT_EQ(qlmtest::SnapshotBytes(doc->GetDocVars()), history.GetSnapshotBytes(history.GetCurrent()));
            // The landmasses were read in place.
            ASSERT_EQ(doc->GetDocVars().GetItems()[1].get(), lands[0]);
            ASSERT_EQ(doc->GetDocVars().GetItems()[2].get(), lands[1]);
            EXPECT_EQ(doc->GetCacheCells().GetCellsInUse() - treeCells(), inUse - held);
            continue;
        }
        }
        ASSERT_TRUE(doc->RecordUndoAction(UNDO_SUBJECT_REGION, UNDO_ACTION_CHANGE, named, PointF(0, 0),
                                          SizeF(900, 400)));
        ASSERT_EQ(qlmtest::SnapshotBytes(doc->GetDocVars()), history.GetSnapshotBytes(history.GetCurrent()));
    }
    qlmtest::CheckUndoRecords();
}

// Random edits of the children of several types that one landmass holds
// among many, as the tools make them (moved, renamed, added, taken away, put
// elsewhere in their list, and the towers of its city walls added, moved
// and taken away), with undo and redo between them: after each step
// recorded, the history holds what a whole write of the map holds, with the
// places of every child's record a whole write finds.
TEST(DocumentUndo, EveryStepOfAWalkOfChildEditsOfEveryKindHoldsAWholeWriteOfTheMap)
{
    // Unchecked, as a step is recorded in use: the unchanged children are
    // taken unwritten.
    CUpdateMgr::SetRecordCheck(nullptr);
    auto doc = NewMap();
    CLandmassItem* land = AddLandmass(*doc, 0, 0, 800, 800);
    AddLandmass(*doc, 900, 0, 100, 100);
    ASSERT_TRUE(doc->RecordUndoAction(UNDO_SUBJECT_LANDMASS, UNDO_ACTION_ADD, {}, PointF(0, 0), SizeF(1000, 800)));
    std::mt19937 random(20261231);
    auto pick = [&](size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(random); };
    const ItemType types[] = {ItemType::Region, ItemType::River, ItemType::Label, ItemType::CityWall};
    auto listOf = [](CItem& parent, ItemType type) -> std::vector<CItem*>& {
        return *static_cast<CParentItem&>(parent).GetChildrenOfType(int(type));
    };
    // A new child of the type put at the index in its parent's list.
    auto make = [&](CItem& parent, ItemType type, size_t at) {
        CItem* child = CParentItem::NewChild(type, nullptr, nullptr);
        const float x = float(pick(780)), y = float(pick(780));
        const std::vector<PointF> points{PointF(x, y), PointF(x + 9, y + 3), PointF(x + 4, y + 8)};
        // A tower takes its outline from its shape and position.
        if (Gdiplus::GraphicsPath* path = type == ItemType::WallTower ? nullptr : child->GetPath())
            path->AddLines(points.data(), int(points.size()));
        if (type == ItemType::Label)
            static_cast<CLabelItem*>(child)->SetText(L"Name");
        child->SetPosition(points[0]);
        child->SetId(CItem::NextId());
        // A tower knows its wall, as one placed on it does.
        if (type == ItemType::WallTower)
            static_cast<CWallTowerItem*>(child)->SetHost(&parent);
        std::vector<CItem*>& list = listOf(parent, type);
        list.insert(list.begin() + std::ptrdiff_t(std::min(at, list.size())), child);
        return int32_t(child->GetId());
    };
    auto move = [](CItem& child) {
        if (Gdiplus::GraphicsPath* path = child.GetPath()) {
            Gdiplus::Matrix shift(1, 0, 0, 1, 3, 1);
            path->Transform(&shift);
        } else {
            child.SetPosition(PointF(child.GetPosition().X + 3, child.GetPosition().Y + 1));
        }
    };
    for (int i = 0; i < 1200; ++i) {
        const ItemType type = types[i % 4];
        make(*land, type, listOf(*land, type).size());
        if (type == ItemType::CityWall)
            for (int t = 0; t < 3; ++t)
                make(*listOf(*land, type).back(), ItemType::WallTower, size_t(t));
    }
    ASSERT_TRUE(doc->RecordUndoAction(UNDO_SUBJECT_REGION, UNDO_ACTION_ADD, {}, PointF(0, 0), SizeF(1000, 800)));
    // Every child as read.
    ASSERT_TRUE(doc->Undo());
    ASSERT_TRUE(doc->Redo());
    ASSERT_EQ(doc->GetDocVars().GetItems()[1].get(), land);
    ASSERT_TRUE(doc->RecordUndoAction(UNDO_SUBJECT_REGION, UNDO_ACTION_CHANGE, {}, PointF(0, 0), SizeF(1000, 800)));
    ASSERT_TRUE(doc->RecordUndoAction(UNDO_SUBJECT_REGION, UNDO_ACTION_CHANGE, {}, PointF(0, 0), SizeF(1000, 800)));
    const CUpdateMgr& history = doc->GetUndoHistory();
    // The recovery copy, made from the records of the one before, holds the
    // map's binary file.
    std::shared_ptr<const CRecoveryCopy> copy;
    auto copyIsTheFile = [&] {
        std::string file;
        return doc->EncodeRecoveryCopy(copy, 0) && doc->EncodeBinaryFile(file) && copy->Bytes() == file;
    };
    ASSERT_TRUE(copyIsTheFile());
    for (int round = 0; round < 400; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const ItemType type = types[pick(4)];
        std::vector<CItem*>& list = listOf(*land, type);
        std::vector<int32_t> named;
        const int what = static_cast<int>(pick(9));
        switch (what) {
        case 0:
            // A city wall moves with its towers (its own moves are left out).
            if (!list.empty() && type != ItemType::CityWall) {
                CItem* child = list[pick(list.size())];
                move(*child);
                named.push_back(child->GetId());
            }
            break;
        case 1:
            if (!list.empty()) {
                CItem* child = list[pick(list.size())];
                child->SetName(L"Renamed in round " + std::to_wstring(round));
                named.push_back(child->GetId());
            }
            break;
        case 2:
            named.push_back(make(*land, type, pick(list.size() + 1)));
            break;
        case 3:
            if (!list.empty()) {
                const size_t at = pick(list.size());
                named.push_back(list[at]->GetId());
                delete list[at];
                list.erase(list.begin() + std::ptrdiff_t(at));
            }
            break;
        case 4:  // put elsewhere in its list
            if (list.size() > 1) {
                const size_t from = pick(list.size());
                CItem* child = list[from];
                list.erase(list.begin() + std::ptrdiff_t(from));
                list.insert(list.begin() + std::ptrdiff_t(pick(list.size() + 1)), child);
                named.push_back(child->GetId());
            }
            break;
        case 5: {  // a tower of a city wall
            std::vector<CItem*>& walls = listOf(*land, ItemType::CityWall);
            if (walls.empty())
                break;
            CItem& wall = *walls[pick(walls.size())];
            std::vector<CItem*>& towers = listOf(wall, ItemType::WallTower);
            if (towers.empty())
                break;
            // A tower's edit names its wall too: a wall read again links
            // its towers anew.
            named.push_back(wall.GetId());
            const size_t how = pick(3);
            if (how == 0) {
                // A copy of a tower that was read: one made afresh is not
                // linked to its wall as a read one is.
                CItem* tower = towers[pick(towers.size())]->Clone();
                tower->SetId(CItem::NextId());
                const PointF was = tower->GetPosition();
                tower->SetPosition(PointF(was.X + 5, was.Y + 2));
                towers.insert(towers.begin() + std::ptrdiff_t(pick(towers.size() + 1)), tower);
                named.push_back(tower->GetId());
            } else {
                const size_t at = pick(towers.size());
                named.push_back(towers[at]->GetId());
                if (how == 1) {
                    const PointF was = towers[at]->GetPosition();
                    towers[at]->SetPosition(PointF(was.X + 3, was.Y + 1));
                } else {
                    delete towers[at];
                    towers.erase(towers.begin() + std::ptrdiff_t(at));
                }
            }
            break;
        }
        default:
            ASSERT_TRUE(what == 6 ? doc->Undo() || !history.CanUndo() : doc->Redo() || !history.CanRedo());
            ASSERT_TRUE(qlmtest::SnapshotBytes(doc->GetDocVars()) == history.GetSnapshotBytes(history.GetCurrent()));
            ASSERT_TRUE(copyIsTheFile()) << (what == 6 ? "undone" : "redone");
            continue;
        }
        if (named.empty())
            continue;
        ASSERT_TRUE(doc->RecordUndoAction(UNDO_SUBJECT_REGION, UNDO_ACTION_CHANGE, named, PointF(0, 0),
                                          SizeF(1000, 800)));
        CUpdateMgr whole;
        ASSERT_TRUE(whole.Reset(doc->GetDocVars(), 1));
        ASSERT_TRUE(history.GetSnapshotBytes(history.GetCurrent()) == whole.GetSnapshotBytes(0)) << "edit " << what;
        ASSERT_TRUE(Flatten(history.GetRecordLayout(history.GetCurrent())) == Flatten(whole.GetRecordLayout(0)))
            << "edit " << what;
        ASSERT_TRUE(copyIsTheFile()) << "edit " << what;
    }
    qlmtest::CheckUndoRecords();
}

namespace {

// Two landmasses with rooms: the first holds rooms A and B and a staircase
// of its own, A a staircase and a label; the second holds room C.
struct Rooms {
    Rooms()
    {
        doc = NewMap();
        land1 = AddLandmass(*doc, 0, 0, 400, 400);
        land2 = AddLandmass(*doc, 500, 0, 400, 400);
        roomA = &Put<CRoomItem>(*land1, RectF(20, 20, 100, 100), 11);
        roomB = &Put<CRoomItem>(*land1, RectF(200, 20, 100, 100), 12);
        roomC = &Put<CRoomItem>(*land2, RectF(520, 20, 100, 100), 13);
        Put<CStairsItem>(*roomA, RectF(30, 30, 20, 10), 21);
        Put<CStairsItem>(*land1, RectF(30, 300, 20, 10), 22);
        Put<CLabelItem>(*roomA, RectF(60, 60, 20, 10), 31);
        EXPECT_TRUE(doc->ResetUndo(kDefaultUndoDepth));
    }
    template <class T>
    static T& Put(CParentItem& parent, const RectF& rect, int32_t id)
    {
        auto* child = new T();
        if (child->GetGeometryKind() == GEOMETRY_OPEN)
            child->GetPath()->AddLine(rect.X, rect.Y, rect.X + rect.Width, rect.Y + rect.Height);
        else
            child->GetPath()->AddRectangle(rect);
        child->SetId(id);
        parent.GetChildrenOfType(int(T::kItemType))->push_back(child);
        return *child;
    }
    // The child with the id, at any depth, and the parent that holds it.
    std::pair<CItem*, CParentItem*> Find(int32_t id)
    {
        std::pair<CItem*, CParentItem*> found{nullptr, nullptr};
        std::function<void(CItem&)> walk = [&](CItem& parent) {
            std::vector<CItem*> children;
            parent.CollectChildren(children);
            for (CItem* child : children) {
                if (child->GetId() == id)
                    found = {child, CParentItem::AsParent(&parent)};
                walk(*child);
            }
        };
        for (const auto& item : doc->GetDocVars().GetItems())
            walk(*item);
        return found;
    }
    // Every item of the map at any depth, as a save writes them.
    size_t CountItems()
    {
        size_t count = 0;
        std::function<void(CItem&)> walk = [&](CItem& item) {
            ++count;
            std::vector<CItem*> children;
            item.CollectChildren(children);
            for (CItem* child : children)
                walk(*child);
        };
        for (const auto& item : doc->GetDocVars().GetItems())
            walk(*item);
        return count;
    }
    // Moves the child with the id to the end of its type's list in to, as
    // the layers pane and a drag of the Transform tool leave it.
    void MoveTo(int32_t id, CParentItem& to)
    {
        auto [child, from] = Find(id);
        ASSERT_TRUE(child && from) << id;
        ASSERT_TRUE(from->DetachChild(child));
        to.GetChildrenOfType(child->GetType())->push_back(child);
    }
    void TakeAway(int32_t id)
    {
        auto [child, from] = Find(id);
        ASSERT_TRUE(child && from) << id;
        ASSERT_TRUE(from->DetachChild(child));
        delete child;
    }

    std::unique_ptr<CAtlavantDoc> doc;
    CLandmassItem* land1 = nullptr;
    CLandmassItem* land2 = nullptr;
    CRoomItem* roomA = nullptr;
    CRoomItem* roomB = nullptr;
    CRoomItem* roomC = nullptr;
};

}  // namespace

// A child that changes parent, or is taken out of one, changes the record of
// the parent it left as well as the one it came to. Each step names only the
// child, as the layers pane, the Transform tool and a deletion do; undone and
// redone, every state holds what a whole write of it holds, no child lost or
// doubled.
TEST(DocumentUndo, AChildThatLeavesItsParentComesBackThereOnUndoAndGoesAgainOnRedo)
{
    for (const bool checked : {false, true}) {
        SCOPED_TRACE(checked ? "record check on" : "record check off");
        if (!checked)
            CUpdateMgr::SetRecordCheck(nullptr);
        Rooms map;
        struct Edit {
            const char* name;
            std::function<void()> apply;
            int32_t id;  // the child the step names
            int action;
        } const edits[] = {
            {"stairs moved to another room of the landmass", [&] { map.MoveTo(21, *map.roomB); }, 21,
             UNDO_ACTION_CHANGE_PARENT},
            {"stairs moved to a room of another landmass", [&] { map.MoveTo(21, *map.roomC); }, 21,
             UNDO_ACTION_CHANGE_PARENT},
            {"stairs moved out of their room into the landmass", [&] { map.MoveTo(21, *map.land2); }, 21,
             UNDO_ACTION_CHANGE_PARENT},
            {"stairs of the landmass moved into a room", [&] { map.MoveTo(22, *map.roomA); }, 22,
             UNDO_ACTION_CHANGE_PARENT},
            {"a label dragged into another room", [&] { map.MoveTo(31, *map.roomB); }, 31, UNDO_ACTION_CHANGE_PARENT},
            {"stairs deleted from a room", [&] { map.TakeAway(22); }, 22, UNDO_ACTION_DELETE},
            {"a room moved to another landmass with its label", [&] { map.MoveTo(12, *map.land2); }, 12,
             UNDO_ACTION_CHANGE_PARENT},
            {"the label moved on from that room to the next", [&] { map.MoveTo(31, *map.roomC); }, 31,
             UNDO_ACTION_CHANGE_PARENT},
        };
        CDocVars& vars = map.doc->GetDocVars();
        std::vector<std::string> states{qlmtest::SnapshotBytes(vars)};
        std::vector<size_t> counts{map.CountItems()};
        for (const Edit& edit : edits) {
            SCOPED_TRACE(edit.name);
            edit.apply();
            auto [child, parent] = map.Find(edit.id);
            ASSERT_TRUE(map.doc->RecordItemUndoAction(child ? child->GetType() : int(ItemType::Stairs), edit.action,
                                                      {edit.id}, PointF(0, 0), SizeF(900, 400)));
            states.push_back(qlmtest::SnapshotBytes(vars));
            counts.push_back(map.CountItems());
        }
        for (size_t state = states.size() - 1; state-- > 0;) {
            SCOPED_TRACE(edits[state].name);
            ASSERT_TRUE(map.doc->Undo().has_value());
            EXPECT_EQ(map.CountItems(), counts[state]);
            EXPECT_TRUE(qlmtest::SnapshotBytes(vars) == states[state]) << "the map differs from its state";
        }
        for (size_t state = 1; state < states.size(); ++state) {
            SCOPED_TRACE(edits[state - 1].name);
            ASSERT_TRUE(map.doc->Redo().has_value());
            EXPECT_EQ(map.CountItems(), counts[state]);
            EXPECT_TRUE(qlmtest::SnapshotBytes(vars) == states[state]) << "the map differs from its state";
        }
        qlmtest::CheckUndoRecords();
    }
}

// A copy of room A beside it whose stairs and label kept the ids of A's (a
// copy given no ids of its own) is never recorded: the history finds a
// child by its id, and would write or read the one for the other. The step
// is refused with a message and the map is taken back as it was, with the
// record check off as in use; on, the check reports it too. The same copy
// with ids of its own is recorded.
TEST(DocumentUndo, AStepThatLeavesTwoItemsHoldingOneIdIsRefusedAndTheMapTakenBack)
{
    for (const bool checked : {false, true}) {
        SCOPED_TRACE(checked ? "record check on" : "record check off");
        std::vector<std::string> reports;
        if (checked)
            CUpdateMgr::SetRecordCheck([&](const wxString& message) { reports.push_back(message.utf8_string()); });
        else
            CUpdateMgr::SetRecordCheck(nullptr);
        Rooms map;
        qlmtest::RecordingPrompter prompter;
        map.doc->SetPrompter(&prompter);
        CDocVars& vars = map.doc->GetDocVars();
        const std::string before = qlmtest::SnapshotBytes(vars);
        const size_t count = map.CountItems();
        auto paste = [&](bool ownIds) {
            auto* copy = new CRoomItem(*map.roomA);
            copy->SetId(40);
            std::vector<CItem*> held;
            copy->CollectChildren(held);
            ASSERT_EQ(held.size(), 2u);
            for (size_t i = 0; ownIds && i < held.size(); ++i)
                held[i]->SetId(41 + int(i));
            map.land1->GetChildrenOfType(int(ItemType::ClosedArea))->push_back(copy);
        };
        paste(false);
        EXPECT_FALSE(map.doc->RecordItemUndoAction(int(ItemType::ClosedArea), UNDO_ACTION_PASTE, {40}, PointF(0, 0),
                                                   SizeF(400, 400)));
        EXPECT_NE(map.doc->GetUndoHistory().GetLastSharedId(), 0);
        EXPECT_EQ(map.CountItems(), count);
        EXPECT_TRUE(qlmtest::SnapshotBytes(vars) == before) << "the map was not taken back";
        ASSERT_EQ(prompter.messages.size(), 1u);
        EXPECT_TRUE(prompter.messages[0].Contains(wxS("cannot tell apart"))) << prompter.messages[0];
        EXPECT_EQ(reports.size(), checked ? 1u : 0u);

        // The map read back: the items found again.
        reports.clear();
        map.land1 = vars.GetItems()[1].get();
        map.roomA = static_cast<CRoomItem*>(map.Find(11).first);
        ASSERT_NE(map.roomA, nullptr);
        paste(true);
        EXPECT_TRUE(map.doc->RecordItemUndoAction(int(ItemType::ClosedArea), UNDO_ACTION_PASTE, {40}, PointF(0, 0),
                                                  SizeF(400, 400)));
        EXPECT_EQ(map.doc->GetUndoHistory().GetLastSharedId(), 0);
        EXPECT_EQ(map.CountItems(), count + 3);
        EXPECT_TRUE(reports.empty()) << reports.front();
        map.doc->SetPrompter(nullptr);
        qlmtest::CheckUndoRecords();
    }
}

// The history notes where each child of the map lies and keeps the notes up
// to date at every step, undo and redo, looking only at what changed: after
// each edit of a seeded walk (children moved in place, added, taken away,
// put into another parent with what they hold, put elsewhere in their
// list, landmasses added and taken away, undo and redo) every child of the
// map is found where the notes say, a child no longer in the map nowhere,
// and the top-level items found by id are those a walk of the map finds.
// Every state also holds what a whole write of it holds.
TEST(DocumentUndo, TheHistoryFindsEachChildAndTopLevelItemAsAWalkOfTheMapDoesAfterEveryStep)
{
    for (const bool checked : {false, true}) {
        SCOPED_TRACE(checked ? "record check on" : "record check off");
        if (!checked)
            CUpdateMgr::SetRecordCheck(nullptr);
        auto doc = NewMap();
        CDocVars& vars = doc->GetDocVars();
        const CUpdateMgr& history = doc->GetUndoHistory();
        std::mt19937 random(checked ? 20261231 : 20270101);
        auto pick = [&](size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(random); };
        for (int i = 0; i < 3; ++i)
            AddLandmass(*doc, float(i * 500), 0, 400, 400);
        // A new child of the type at a place of parent's list of its type.
        auto make = [&](CParentItem& parent, ItemType type) -> CItem* {
            std::vector<CItem*>* list = parent.GetChildrenOfType(int(type));
            if (!list)
                return nullptr;
            CItem* child = CParentItem::NewChild(type, nullptr, nullptr);
            const float x = float(pick(380)), y = float(pick(380));
            child->GetPath()->AddRectangle(RectF(x, y, 12, 9));
            child->SetId(CItem::NextId());
            list->insert(list->begin() + std::ptrdiff_t(pick(list->size() + 1)), child);
            return child;
        };
        const ItemType types[] = {ItemType::Region, ItemType::ClosedArea, ItemType::Stairs, ItemType::Label};
        for (int i = 0; i < 120; ++i) {
            CLandmassItem& land = *vars.GetItems()[1 + pick(3)];
            if (CItem* room = make(land, ItemType::ClosedArea); room && i % 2 == 0)
                make(*CParentItem::AsParent(room), types[2 + pick(2)]);
            make(land, types[pick(4)]);
        }
        ASSERT_TRUE(doc->RecordUndoAction(UNDO_SUBJECT_LANDMASS, UNDO_ACTION_ADD, {}, PointF(0, 0), SizeF(1400, 400)));
        // Every child of the map with its parent, as a walk finds them.
        auto walk = [&] {
            std::vector<std::pair<CItem*, CParentItem*>> all;
            std::function<void(CItem&)> below = [&](CItem& parent) {
                std::vector<CItem*> children;
                parent.CollectChildren(children);
                for (CItem* child : children) {
                    all.emplace_back(child, CParentItem::AsParent(&parent));
                    below(*child);
                }
            };
            for (const auto& item : vars.GetItems())
                below(*item);
            return all;
        };
        std::set<int32_t> seen;
        auto expectFound = [&](const char* after) {
            SCOPED_TRACE(after);
            ASSERT_TRUE(qlmtest::SnapshotBytes(vars) == history.GetSnapshotBytes(history.GetCurrent()));
            std::set<int32_t> present;
            for (const auto& [child, parent] : walk()) {
                present.insert(child->GetId());
                seen.insert(child->GetId());
                EXPECT_EQ(history.FindNotedChild(vars, child->GetId()), child) << "child " << child->GetId();
            }
            for (int32_t id : seen)
                if (!present.contains(id))
                    EXPECT_EQ(history.FindNotedChild(vars, id), nullptr) << "child " << id << " is gone";
            // A top-level item and a child named together: the item alone.
            const auto& items = vars.GetItems();
            CLandmassItem* top = items[pick(items.size())].get();
            std::unordered_set<int32_t> named{top->GetId()};
            if (!present.empty())
                named.insert(*std::next(present.begin(), std::ptrdiff_t(pick(present.size()))));
            const auto found = history.FindTopLevelItems(vars, named);
            ASSERT_TRUE(found.has_value());
            EXPECT_EQ(*found, std::vector<CLandmassItem*>{top});
        };
        expectFound("the first state");
        for (int round = 0; round < 300; ++round) {
            SCOPED_TRACE("round " + std::to_string(round));
            auto all = walk();
            const int what = int(pick(10));
            std::vector<int32_t> named;
            int action = UNDO_ACTION_CHANGE;
            if (what >= 8) {
                ASSERT_TRUE(what == 8 ? doc->Undo() || !history.CanUndo() : doc->Redo() || !history.CanRedo());
                expectFound(what == 8 ? "an undo" : "a redo");
                continue;
            }
            if (all.empty() && what <= 4)
                continue;
            auto [child, parent] = all.empty() ? std::pair<CItem*, CParentItem*>() : all[pick(all.size())];
            std::vector<CItem*>* list = parent ? parent->GetChildrenOfType(child->GetType()) : nullptr;
            switch (what) {
            case 0: {  // moved in place
                Gdiplus::Matrix shift(1, 0, 0, 1, 3, 2);
                child->ApplyTransform(shift, true, false, false);
                named.push_back(child->GetId());
                action = UNDO_ACTION_MOVE;
                break;
            }
            case 1: {  // a new child of a landmass or a room
                auto [host, up] = all[pick(all.size())];
                CParentItem* into = host->GetType() == int(ItemType::ClosedArea)
                                        ? CParentItem::AsParent(host)
                                        : vars.GetItems()[pick(vars.GetItems().size())].get();
                if (CItem* made = make(*into, types[pick(4)]))
                    named.push_back(made->GetId());
                action = UNDO_ACTION_ADD;
                break;
            }
            case 2:  // taken away with what it holds
                named.push_back(child->GetId());
                ASSERT_TRUE(parent->DetachChild(child));
                delete child;
                action = UNDO_ACTION_DELETE;
                break;
            case 3: {  // put into another parent that takes its type
                auto [host, up] = all[pick(all.size())];
                CParentItem* to = CParentItem::IsParentType(host->GetType()) ? CParentItem::AsParent(host) : nullptr;
                if (!to || host == child || !to->GetChildrenOfType(child->GetType()))
                    to = vars.GetItems()[pick(vars.GetItems().size())].get();
                std::vector<CItem*>* into = to->GetChildrenOfType(child->GetType());
                // Never into what it holds.
                std::function<bool(CItem&)> holds = [&](CItem& up) {
                    std::vector<CItem*> children;
                    up.CollectChildren(children);
                    return std::any_of(children.begin(), children.end(),
                                       [&](CItem* inner) { return inner == to || holds(*inner); });
                };
                if (!into || to == parent || holds(*child))
                    break;
                ASSERT_TRUE(parent->DetachChild(child));
                into->insert(into->begin() + std::ptrdiff_t(pick(into->size() + 1)), child);
                named.push_back(child->GetId());
                action = UNDO_ACTION_CHANGE_PARENT;
                break;
            }
            case 4:  // elsewhere in its list
                if (list && list->size() > 1) {
                    list->erase(std::find(list->begin(), list->end(), child));
                    list->insert(list->begin() + std::ptrdiff_t(pick(list->size() + 1)), child);
                    named.push_back(child->GetId());
                    action = UNDO_ACTION_LAYER_ORDER;
                }
                break;
            case 5: {  // a new landmass, at any place after the base one
                auto item = std::make_unique<CLandmassItem>();
                item->GetPath()->AddRectangle(RectF(float(pick(1000)), 450, 80, 80));
                doc->LendCacheCells(*item, true);
                named.push_back(item->GetId());
                auto& items = vars.GetItems();
                items.insert(items.begin() + std::ptrdiff_t(1 + pick(items.size())), std::move(item));
                action = UNDO_ACTION_ADD;
                break;
            }
            default: {  // a landmass taken away with its children
                auto& items = vars.GetItems();
                if (items.size() <= 2)
                    break;
                const size_t at = 1 + pick(items.size() - 1);
                named.push_back(items[at]->GetId());
                items.erase(items.begin() + std::ptrdiff_t(at));
                action = UNDO_ACTION_DELETE;
                break;
            }
            }
            if (named.empty())
                continue;
            ASSERT_TRUE(doc->RecordItemUndoAction(int(ItemType::Region), action, named, PointF(0, 0), SizeF(1400, 600)));
            expectFound("a step");
        }
        qlmtest::CheckUndoRecords();
    }
}
