// A state of the undo history lent to another thread (the auto-save's
// worker) as it is, its chunks not copied: the other thread puts its bytes
// together and lets it go while the history records, starts again or is
// gone. Also built instrumented for threads (qlm_tsan_tests).
#include "document/UpdateMgr.h"

#include "document/DocVars.h"
#include "items/landmass/LandmassItem.h"

#include <gtest/gtest.h>

#include <future>
#include <memory>
#include <string>

namespace {

// Variables of count landmasses (ellipses in rows), whose snapshot runs over
// many chunks and several blocks of them.
void FillWithLandmasses(CDocVars& vars, int count)
{
    for (int i = 0; i < count; ++i) {
        const Gdiplus::RectF box(float(i % 40) * 50 + 10, float(i / 40) * 40 + 10, 30, 20);
        auto item = std::make_unique<CLandmassItem>();
        item->GetPath()->AddEllipse(box);
        item->GetBasePath()->AddEllipse(box);
        item->SetId(i + 1);
        vars.GetItems().push_back(std::move(item));
    }
}

// The n-th landmass moved a unit and the state recorded.
bool MoveAndRecord(CDocVars& vars, CUpdateMgr& history, int n)
{
    auto& items = vars.GetItems();
    CLandmassItem& moved = *items[size_t(n * 31) % items.size()];
    Gdiplus::Matrix shift;
    shift.Translate(1, 0);
    moved.GetPath()->Transform(&shift);
    moved.GetBasePath()->Transform(&shift);
    vars.GetUndoRecord().Subject = UNDO_SUBJECT_LANDMASS;
    vars.GetUndoRecord().Action = UNDO_ACTION_MOVE;
    vars.GetUndoRecord().ItemIds = {moved.GetId()};
    return history.Push(vars);
}

// The bytes of the state, put together on another thread, which lets the
// state go there once letGo is set (at once without it).
std::future<std::string> JoinElsewhere(std::shared_ptr<const CUpdateMgr::CSharedState> state,
                                       std::shared_future<void> letGo = {})
{
    return std::async(std::launch::async, [state = std::move(state), letGo]() mutable {
        std::string bytes = state->Join();
        if (letGo.valid())
            letGo.wait();
        state.reset();
        return bytes;
    });
}

}  // namespace

// The state holds the bytes it was shared with while the history records
// steps and then starts again (letting go of every snapshot that held the
// state's chunks); the other thread lets it go while the history records
// on, and the history's next step after that releases what only the state
// held: the store then holds what a history that never lent a state holds.
TEST(HistoryStateSharing, ALentStateKeepsItsBytesWhileTheHistoryMovesOnAndGoesAfterwards)
{
    CDocVars vars;
    FillWithLandmasses(vars, 1200);
    CUpdateMgr history;
    ASSERT_TRUE(history.Reset(vars, 20));
    const std::string atShare = history.GetSnapshotBytes(history.GetCurrent());
    std::shared_ptr<const CUpdateMgr::CSharedState> shared = history.ShareCurrentState(vars);
    ASSERT_TRUE(shared);
    EXPECT_EQ(shared->Size(), atShare.size());
    std::promise<void> historyLetGo;
    std::future<std::string> joined = JoinElsewhere(std::move(shared), historyLetGo.get_future().share());
    for (int step = 0; step < 24; ++step)
        ASSERT_TRUE(MoveAndRecord(vars, history, step)) << history.GetLastError();
    ASSERT_TRUE(history.Reset(vars, 20));
    // The other thread lets the state go while this one records on.
    historyLetGo.set_value();
    for (int step = 24; step < 32; ++step)
        ASSERT_TRUE(MoveAndRecord(vars, history, step));
    EXPECT_TRUE(joined.get() == atShare);

    ASSERT_TRUE(MoveAndRecord(vars, history, 32));
    ASSERT_TRUE(history.Reset(vars, 20));
    CUpdateMgr neverLent;
    ASSERT_TRUE(neverLent.Reset(vars, 20));
    EXPECT_EQ(history.GetChunkCount(), neverLent.GetChunkCount());
}

// A state still held when its history is gone (its map closed) keeps its
// bytes, and the other thread lets it go safely.
TEST(HistoryStateSharing, ALentStateOutlivesItsHistory)
{
    std::string atShare;
    std::shared_ptr<const CUpdateMgr::CSharedState> shared;
    {
        CDocVars vars;
        FillWithLandmasses(vars, 1200);
        CUpdateMgr history;
        ASSERT_TRUE(history.Reset(vars, 20));
        ASSERT_TRUE(MoveAndRecord(vars, history, 1));
        atShare = history.GetSnapshotBytes(history.GetCurrent());
        shared = history.ShareCurrentState(vars);
        ASSERT_TRUE(shared);
    }
    EXPECT_TRUE(JoinElsewhere(std::move(shared)).get() == atShare);
}
