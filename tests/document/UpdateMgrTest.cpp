#include "document/UpdateMgr.h"

#include "document/AtlavantDoc.h"
#include "document/DocVars.h"
#include "document/TestDocument.h"

#include <gtest/gtest.h>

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
        history.Reset(vars, depth);
    }
    void Push(int subject)
    {
        auto item = std::make_unique<CLandmassItem>();
        item->SetId(static_cast<int>(vars.GetItems().size()) + 1);
        vars.GetItems().push_back(std::move(item));
        vars.GetUndoRecord().Subject = subject;
        vars.GetUndoRecord().Action = UNDO_ACTION_ADD;
        history.Push(vars);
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
    ring.history.Undo(ring.vars);
    EXPECT_EQ(ring.State(), 2u);
    ring.history.Undo(ring.vars);
    EXPECT_EQ(ring.State(), 1u);
    EXPECT_FALSE(ring.history.CanUndo());
    // At the oldest state an undo moves nothing and reads the state again.
    ring.history.Undo(ring.vars);
    EXPECT_EQ(ring.State(), 1u);
    EXPECT_EQ(ring.history.GetCurrent(), ring.history.GetOldest());

    ring.history.Redo(ring.vars);
    ring.history.Redo(ring.vars);
    EXPECT_EQ(ring.State(), 3u);
    EXPECT_FALSE(ring.history.CanRedo());
}

TEST(UpdateMgr, APushAfterUndoingDropsTheRedoSteps)
{
    Ring ring(5);
    ring.Push(1);
    ring.Push(2);
    ring.history.Undo(ring.vars);
    ring.history.Undo(ring.vars);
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
    ring.history.Undo(ring.vars);
    EXPECT_EQ(ring.vars.GetUndoRecord().Subject, UNDO_SUBJECT_ROAD);
    EXPECT_EQ(ring.vars.GetUndoRecord().NextSubject, UNDO_SUBJECT_RIVER);
}

TEST(UpdateMgr, ReplaceNewestWritesTheNewestSlotWhateverTheCurrentOne)
{
    Ring ring(5);
    ring.Push(1);
    ring.Push(2);
    ring.history.Undo(ring.vars);
    const int current = ring.history.GetCurrent(), newest = ring.history.GetNewest();
    ring.vars.GetUndoRecord().Subject = UNDO_SUBJECT_LINE;
    ring.history.ReplaceNewest(ring.vars);
    EXPECT_EQ(ring.history.GetCurrent(), current);
    EXPECT_EQ(ring.history.GetNewest(), newest);
    EXPECT_EQ(ring.history.GetRecord(newest).Subject, UNDO_SUBJECT_LINE);
    ring.history.Redo(ring.vars);
    EXPECT_EQ(ring.State(), 1u);  // the state that was current when it was replaced
}

TEST(UpdateMgr, AResetWithAnotherDepthStartsAFreshRing)
{
    Ring ring(3);
    ring.Push(1);
    ring.history.Reset(ring.vars, 7);
    EXPECT_EQ(ring.history.GetDepth(), 7u);
    EXPECT_FALSE(ring.history.CanUndo());
    EXPECT_FALSE(ring.history.CanRedo());
    EXPECT_EQ(ring.vars.GetUndoRecord(), CUndoRecord());
    ring.history.Reset(ring.vars, 0);  // never an empty ring
    EXPECT_EQ(ring.history.GetDepth(), 1u);
    ring.Push(1);
    ring.history.Undo(ring.vars);
    EXPECT_EQ(ring.State(), 2u);
}

TEST(UpdateMgr, SnapshotBuffersKeepTheirMemoryAndHoldExactlyTheLastCapture)
{
    Ring ring(2);
    for (int i = 0; i < 40; ++i)
        ring.Push(1);
    const size_t large = ring.history.GetSnapshotSize(ring.history.GetCurrent());
    ring.vars.GetItems().clear();
    ring.Push(1);
    EXPECT_LT(ring.history.GetSnapshotSize(ring.history.GetCurrent()), large);
    EXPECT_GE(ring.history.GetSnapshotMemory(), large);
    ring.history.Undo(ring.vars);
    EXPECT_EQ(ring.State(), 40u);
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
    EXPECT_EQ(doc->GetRedoMenuLabel(), wxS("Redo "));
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

    ExpectRect(doc->Undo(), Rect(99, 9, 112, 142));  // both steps' bounds
    EXPECT_EQ(doc->GetDocVars().GetItems()[1]->GetGroupId(), -1);
    ExpectRect(doc->Undo(), Rect(0, 0, 151, 151));  // the empty first record reaches the origin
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
