// The cache cells of a document's items each have one owner: the item that
// holds a cell gives it back when it is destroyed, and a copy takes cells of
// its own. A room of the shipped dungeon sample copied, pasted, deleted and
// undone over and over keeps the pool as it was after the first round, no
// two items hold one cell, and no cell stays in use for a step the history
// let go.
#include "document/TestDocument.h"
#include "document/CellHolders.h"

#include "document/AtlavantDoc.h"
#include "document/ItemCells.h"
#include "records/UndoCodes.h"
#include "render/DataFolders.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace qlmtest;
using Gdiplus::PointF;
using Gdiplus::SizeF;

namespace {

class DeletedRoomCells : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_oldResources = GetResourceFolder();
        SetResourceFolder(wxS(QLM_SOURCE_RESOURCES));
        ASSERT_TRUE(doc.Open(Sample()).ok);
        ASSERT_NE(Room(kHall), nullptr);
    }
    void TearDown() override { SetResourceFolder(m_oldResources); }

    static wxString Sample() { return wxString(wxS(QLM_SOURCE_RESOURCES)) + wxS("/Sample Maps/Dungeon Sample.qlm"); }
    static constexpr const wchar_t* kHall = L"Entrance Hall";
    static constexpr const wchar_t* kCopy = L"Entrance Hall Copy";

    // The child of the name at any depth, and the parent that holds it.
    CItem* Room(const wxString& name, CParentItem** holder = nullptr)
    {
        std::function<CItem*(CParentItem&)> find = [&](CParentItem& parent) -> CItem* {
            std::vector<CItem*> children;
            parent.CollectChildren(children);
            for (CItem* child : children) {
                if (!child)
                    continue;
                if (child->GetProperties() && child->GetProperties()->GetName().GetName() == name) {
                    if (holder)
                        *holder = &parent;
                    return child;
                }
                if (CParentItem* nested = CParentItem::AsParent(child))
                    if (CItem* found = find(*nested))
                        return found;
            }
            return nullptr;
        };
        for (auto& top : doc.GetDocVars().GetItems())
            if (CItem* found = find(*top))
                return found;
        return nullptr;
    }

    void Record(int action, const std::vector<int32_t>& ids)
    {
        ASSERT_TRUE(doc.RecordItemUndoAction(int(ItemType::ClosedArea), action, ids, PointF(0, 0), SizeF(100, 100)));
    }
    // The room of the name taken out of the map as Delete does, and recorded.
    void Delete(const wxString& name)
    {
        CParentItem* holder = nullptr;
        CItem* room = Room(name, &holder);
        ASSERT_NE(room, nullptr) << name;
        const int32_t id = room->GetId();
        holder->SelectChild(room, PointF(0, 0), CViewContext(), false);
        std::vector<CLayerNode> removed;
        holder->RemoveSelectedChildren(CLayerNode(), removed, false);
        ASSERT_EQ(Room(name), nullptr) << name;
        Record(UNDO_ACTION_DELETE, {id});
    }
    // A copy of the hall with everything it holds put beside it as a paste
    // does, every item of it with cells of its own, and recorded.
    void PasteHall()
    {
        CParentItem* holder = nullptr;
        CItem* hall = Room(kHall, &holder);
        ASSERT_NE(hall, nullptr);
        holder->SelectChild(hall, PointF(0, 0), CViewContext(), false);
        std::vector<CItem*> copies;
        holder->CloneSelectedChildren(copies);
        holder->DeselectChildren(nullptr);
        ASSERT_EQ(copies.size(), 1u);
        copies[0]->SetName(kCopy);
        CItem* added = holder->AppendChild(*copies[0], CViewContext(), nullptr);
        delete copies[0];
        ASSERT_NE(added, nullptr);
        std::vector<int32_t> ids;
        auto give = [&](CItem& item, CacheRole role) {
            if (role == CacheRole::Pair)
                ids.push_back(doc.LendCacheCells(item, true));
            else
                ids.push_back(doc.LendCacheCells(item, false));
        };
        VisitChild(*holder, *added, give);
        CParentItem::AsParent(added)->SettleCopiedChildren();
        Record(UNDO_ACTION_PASTE, ids);
    }

    size_t CellsReached() { return CellHolders(doc).size(); }
    void ExpectOneHolderEach(const std::vector<const CItem*>& aside = {}) { qlmtest::ExpectOneHolderEach(doc, aside); }
    size_t CellsInUse() const { return doc.GetCacheCells().GetCellsInUse(); }

    wxString m_oldResources;
    CTestFrameAccess frame;
    CAtlavantDoc doc{1};
};

// Cycles that leave the map as it began keep as many cells in use as after
// the first one, and the pool makes no cell after it.
TEST_F(DeletedRoomCells, CyclesThatEndAsTheyBeganKeepThePoolFlat)
{
    const struct {
        const char* name;
        std::function<void()> cycle;
    } cases[] = {
        {"delete the hall, then undo",
         [&] {
             ASSERT_NO_FATAL_FAILURE(Delete(kHall));
             ASSERT_TRUE(doc.Undo());
             ASSERT_NE(Room(kHall), nullptr);
         }},
        {"paste a copy of the hall, then delete it",
         [&] {
             ASSERT_NO_FATAL_FAILURE(PasteHall());
             ASSERT_NO_FATAL_FAILURE(Delete(kCopy));
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(c.cycle());
        const size_t inUse = CellsInUse();
        const size_t made = doc.GetCacheCells().GetCellCount();
        EXPECT_EQ(inUse, CellsReached());
        for (int i = 0; i < 5; ++i) {
            ASSERT_NO_FATAL_FAILURE(c.cycle());
            EXPECT_EQ(CellsInUse(), inUse) << "after cycle " << i + 2;
        }
        EXPECT_EQ(doc.GetCacheCells().GetCellCount(), made) << "the cycles kept making cells";
    }
}

// Copies, pastes, deletes, undos and redos, 600 rounds in all: after each
// one every cell is drawn into by one item, also while a copy of the hall is
// held apart from the map through its delete and the hall's return, and the
// pool makes no cell after the first round.
TEST_F(DeletedRoomCells, EveryCellHasOneHolderAndThePoolStaysFlat)
{
    std::unique_ptr<CItem> aside;
    const struct {
        const char* name;
        std::function<void()> cycle;
    } cases[] = {
        {"paste a copy of the hall, then delete it",
         [&] {
             ASSERT_NO_FATAL_FAILURE(PasteHall());
             ASSERT_NO_FATAL_FAILURE(Delete(kCopy));
         }},
        {"delete the hall, undo, redo, undo",
         [&] {
             ASSERT_NO_FATAL_FAILURE(Delete(kHall));
             ASSERT_TRUE(doc.Undo());
             ASSERT_TRUE(doc.Redo());
             ASSERT_EQ(Room(kHall), nullptr);
             ASSERT_TRUE(doc.Undo());
         }},
        {"a copy of the hall held apart while the hall is deleted and comes back",
         [&] {
             aside.reset(Room(kHall)->Clone());
             ASSERT_NO_FATAL_FAILURE(Delete(kHall));
             ASSERT_NO_FATAL_FAILURE(ExpectOneHolderEach({aside.get()}));
             ASSERT_TRUE(doc.Undo());
             ASSERT_NO_FATAL_FAILURE(ExpectOneHolderEach({aside.get()}));
             aside.reset();
         }},
        {"paste, undo the paste, redo it, delete the copy",
         [&] {
             ASSERT_NO_FATAL_FAILURE(PasteHall());
             ASSERT_TRUE(doc.Undo());
             ASSERT_EQ(Room(kCopy), nullptr);
             ASSERT_TRUE(doc.Redo());
             ASSERT_NO_FATAL_FAILURE(Delete(kCopy));
         }},
    };
    constexpr int kRounds = 600;
    size_t made = 0;
    for (int round = 0; round < kRounds; ++round) {
        const auto& c = cases[size_t(round) % std::size(cases)];
        SCOPED_TRACE(testing::Message() << c.name << ", round " << round + 1);
        ASSERT_NO_FATAL_FAILURE(c.cycle());
        ASSERT_NE(Room(kHall), nullptr);
        ASSERT_EQ(Room(kCopy), nullptr);
        ASSERT_NO_FATAL_FAILURE(ExpectOneHolderEach());
        if (::testing::Test::HasFailure())
            return;
        if (round + 1 == int(std::size(cases)))
            made = doc.GetCacheCells().GetCellCount();
        else if (made != 0)
            ASSERT_EQ(doc.GetCacheCells().GetCellCount(), made) << "the rounds kept making cells";
    }
}

// A deleted room whose step leaves the history, off its oldest end or with a
// redo branch a new edit cuts, holds no cell: the pool's cells in use are
// those the map reaches.
TEST_F(DeletedRoomCells, NoCellStaysInUseForAStepTheHistoryLetGo)
{
    const struct {
        const char* name;
        std::function<void()> steps;
    } cases[] = {
        {"the delete's step drops off the end of a history of one step",
         [&] {
             ASSERT_TRUE(doc.GetUndoHistory().Reset(doc.GetDocVars(), 2));
             ASSERT_NO_FATAL_FAILURE(PasteHall());
             ASSERT_NO_FATAL_FAILURE(Delete(kHall));
             ASSERT_NO_FATAL_FAILURE(Delete(kCopy));
             // Back to the hall's delete, and no further.
             ASSERT_TRUE(doc.Undo());
             ASSERT_NE(Room(kCopy), nullptr);
             ASSERT_EQ(Room(kHall), nullptr);
             ASSERT_FALSE(doc.GetUndoHistory().CanUndo());
         }},
        {"the redo of the delete is cut by a new edit",
         [&] {
             ASSERT_NO_FATAL_FAILURE(Delete(kHall));
             ASSERT_TRUE(doc.Undo());
             ASSERT_TRUE(doc.Redo());
             ASSERT_TRUE(doc.Undo());
             ASSERT_NO_FATAL_FAILURE(PasteHall());
             ASSERT_FALSE(doc.GetUndoHistory().CanRedo());
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(doc.Open(Sample()).ok);
        ASSERT_NO_FATAL_FAILURE(c.steps());
        EXPECT_EQ(CellsInUse(), CellsReached());
    }
}

}  // namespace
