// Turning, mirroring, scaling, aligning, centring and merging the selection
// in the map view: which centre items turn about, the steps recorded, the
// rotate gesture, the Align and Center commands and the three Merge Paths
// workers with their layer notices. Run on a map of 600 x 400 in the test
// main frame, its landmasses placed by each test.
#include "view/QLMView.h"
#include "view/ViewCommandIds.h"

#include "support/GuiTestSupport.h"
#include "support/TestMainFrame.h"

#include "document/AtlavantDoc.h"
#include "document/CellHolders.h"
#include "items/feature/FeatureItem.h"
#include "items/landmass/LandmassTestItems.h"
#include "items/region/RegionItem.h"
#include "records/LayerNode.h"
#include "view/ArrangeCommands.h"
#include "view/ItemNames.h"
#include "view/OrderCommands.h"
#include "view/PathCommands.h"
#include "view/ViewCommands.h"
#include "view/ViewEvents.h"

#include <wx/event.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "view/LandMapTest.h"

using Gdiplus::PointF;
using Gdiplus::RectF;
using qlmtest::AddChild;
using qlmtest::Flush;

namespace {

constexpr double kPi = 3.141592653589793;

// A landmass whose moment of selection the test sets.
class CTimedLandmass : public CLandmassItem {
public:
    CItem* Clone() const override { return new CTimedLandmass(*this); }
    void SetSelectionTime(int64_t ms) { m_selectionTime = ms; }
};

PointF Centre(const RectF& r)
{
    return PointF(r.X + r.Width / 2, r.Y + r.Height / 2);
}

class ArrangeTest : public qlmtest::LandMapTest {
protected:
    void SetUp() override
    {
        qlmtest::LandMapTest::SetUp();
        // The tests place their own landmasses.
        Items().erase(Items().begin() + 1);
        land = nullptr;
        UseTool(TOOL_SELECT, 0);
    }

    std::vector<std::unique_ptr<CLandmassItem>>& Items() { return doc->GetDocVars().GetItems(); }
    CLandmassItem* Top(int index) { return Items()[size_t(index)].get(); }
    int TopCount() { return int(Items().size()); }
    int Steps() const { return doc->GetUndoHistory().GetNewest(); }

    // A landmass over the rectangle, or, with points, a regular polygon of
    // that many points inscribed in it.
    CTimedLandmass* AddLand(float x, float y, float w, float h, int points = 0)
    {
        auto land = std::make_unique<CTimedLandmass>();
        if (points > 0) {
            std::vector<PointF> ring;
            for (int i = 0; i < points; ++i) {
                const double a = 2 * kPi * i / points;
                ring.emplace_back(float(x + w / 2 + w / 2 * std::cos(a)), float(y + h / 2 + h / 2 * std::sin(a)));
            }
            land->GetPath()->AddPolygon(ring.data(), int(ring.size()));
        } else {
            land->GetPath()->AddRectangle(RectF(x, y, w, h));
        }
        // The merges combine the base outlines too.
        land->GetBasePath()->AddPath(land->GetPath(), false);
        land->RebuildSelectionBox();
        doc->LendCacheCells(*land, true);
        land->SetId(++lastId);
        land->SetViewState(CViewContext(view->GetViewContext()));
        CTimedLandmass* added = land.get();
        Items().push_back(std::move(land));
        return added;
    }
    // Selects a landmass as a whole, at the given moment when there is one.
    void Whole(CLandmassItem& item, int64_t when = 0)
    {
        CViewContext context(view->GetViewContext());
        const auto far = -std::numeric_limits<Gdiplus::REAL>::infinity();
        context.CursorPoint = PointF(far, far);
        item.SetSelected(true, PointF(far, far), context);
        if (when)
            static_cast<CTimedLandmass&>(item).SetSelectionTime(when);
    }
    // The history starts from the map as it is now.
    void Begin()
    {
        doc->ResetUndo(50);
        view->ResetSelectionBox(view->GetSelectionBounds(false));
        Flush();
        m_frame->ClearEvents();
    }
    // The menu command as the frame hands it to the view.
    void Run(int command)
    {
        wxCommandEvent event(wxEVT_MENU, command);
        view->ProcessEvent(event);
        Flush();
    }
    // The bounds of an item's outline (a landmass's own bounds reach a
    // margin beyond it).
    static RectF Bounds(CItem* item)
    {
        RectF r(0, 0, 0, 0);
        item->GetPath()->GetBounds(&r);
        return r;
    }
};

void ExpectNear(const PointF& p, float x, float y, float tolerance = 0.5f)
{
    EXPECT_NEAR(p.X, x, tolerance);
    EXPECT_NEAR(p.Y, y, tolerance);
}

// ---- turning -----------------------------------------------------------------------------

TEST_F(ArrangeTest, TwoLandmassesTurnEachAboutItsOwnCentreOrJointlyUnderTheTransformTool)
{
    CLandmassItem* a = AddLand(50, 150, 100, 20);
    CLandmassItem* b = AddLand(300, 150, 100, 20);
    Whole(*a);
    Whole(*b);
    Begin();

    view->Commands().Arrange().RotateSelection(90);
    ExpectNear(Centre(Bounds(a)), 100, 160);
    ExpectNear(Centre(Bounds(b)), 350, 160);
    EXPECT_NEAR(Bounds(a).Width, 20, 0.5);
    EXPECT_NEAR(Bounds(a).Height, 100, 0.5);

    // Jointly: about the common centre (225, 160), a quarter turn clockwise
    // on the screen; the box turns with them.
    UseTool(TOOL_TRANSFORM, 0);
    view->Commands().Arrange().RotateSelection(90);
    ExpectNear(Centre(Bounds(a)), 225, 35);
    ExpectNear(Centre(Bounds(b)), 225, 285);
    EXPECT_NEAR(view->GetSelectionAngle(), 180, 1e-9);
    EXPECT_NEAR(a->GetAngle(), 180, 1e-9);
}

TEST_F(ArrangeTest, QuarterTurnsBothWaysRecordActionOneAndComeBack)
{
    CLandmassItem* a = AddLand(50, 150, 100, 20);
    Whole(*a);
    Begin();
    const int steps = Steps();
    const double angle = view->GetSelectionAngle();
    const RectF before = Bounds(a);

    Run(ID_ROTATE_CLOCKWISE);
    EXPECT_EQ(doc->GetUndoMenuLabel(), wxS("Undo Rotate Counter Clock-Wise Landmass"));
    Run(ID_ROTATE_COUNTER_CLOCKWISE);
    EXPECT_EQ(doc->GetUndoMenuLabel(), wxS("Undo Rotate Counter Clock-Wise Landmass"));
    EXPECT_EQ(Steps(), steps + 2);
    EXPECT_NEAR(view->GetSelectionAngle(), angle, 1e-9);
    EXPECT_NEAR(Bounds(a).X, before.X, 0.01);
    EXPECT_NEAR(Bounds(a).Width, before.Width, 0.01);

    // Undo takes the last turn back.
    ASSERT_TRUE(view->StepHistory(true));
    EXPECT_NEAR(Bounds(Top(1)).Width, 20, 0.5);
}

TEST_F(ArrangeTest, RotateGestureTurnsByTheAngleSweptWhateverTheSteps)
{
    CLandmassItem* a = AddLand(50, 150, 100, 20);
    Whole(*a);
    Begin();
    const double steps[] = {0.5, 0.52, 0.57, 0.6};
    for (size_t i = 0; i < std::size(steps); ++i) {
        wxRotateGestureEvent event;
        event.SetRotationAngle(steps[i]);
        if (i == 0)
            event.SetGestureStart();
        view->Commands().Arrange().OnGestureRotate(event);
        Flush();
    }
    EXPECT_NEAR(a->GetAngle(), 0.1 * 180 / kPi, 1e-4);
    EXPECT_NEAR(view->Commands().Arrange().GetGestureRotation(), 0.03 * 180 / kPi, 1e-4);
    EXPECT_EQ(m_frame->CountEvents(SelectionChangedEvent), 4);
}

// ---- scaling -----------------------------------------------------------------------------

TEST_F(ArrangeTest, ScalingKeepsTheCentreAndNeverMakesPointsThatAreNoNumber)
{
    CLandmassItem* a = AddLand(100, 100, 100, 50);
    Whole(*a);
    Begin();
    const PointF centre = view->GetSelectionCenter();

    view->Commands().Arrange().ScaleSelection(150, 50);
    EXPECT_NEAR(Bounds(a).Width, 150, 0.5);
    EXPECT_NEAR(Bounds(a).Height, 50, 0.5);
    ExpectNear(view->GetSelectionCenter(), centre.X, centre.Y, 1.0f);
    EXPECT_EQ(doc->GetUndoMenuLabel(), wxS("Undo Scale Landmass"));

    // A size that is no finite number leaves that axis as it is.
    const double bad[] = {std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN()};
    for (double width : bad) {
        view->Commands().Arrange().ScaleSelection(width, 100);
        const RectF r = Bounds(a);
        ASSERT_TRUE(std::isfinite(r.X) && std::isfinite(r.Width));
        EXPECT_NEAR(r.Width, 150, 0.5);
        EXPECT_NEAR(r.Height, 100, 0.5);
    }
}

// An axis without extent, or one so narrow that the factor to the new size
// would pass the largest single-precision number, is not scaled; the other
// axis still scales about the centre, and the step is recorded.
TEST_F(ArrangeTest, AnAxisWithoutExtentIsNotScaled)
{
    for (const float width : {0.0f, 1e-38f}) {
        Items().resize(1);
        CLandmassItem* a = AddLand(0, 100, width, 50, 4);
        ASSERT_EQ(Bounds(a).Height, 50);
        Whole(*a);
        Begin();
        ASSERT_EQ(view->GetSelectionBounds(true).Width, width);
        const PointF centre = view->GetSelectionCenter();

        view->Commands().Arrange().ScaleSelection(150, 100);
        const RectF r = Bounds(a);
        ASSERT_TRUE(std::isfinite(r.X) && std::isfinite(r.Width) && std::isfinite(r.Y) && std::isfinite(r.Height))
            << width;
        EXPECT_EQ(r.Width, width);
        EXPECT_NEAR(r.Height, 100, 0.5) << width;
        ExpectNear(view->GetSelectionCenter(), centre.X, centre.Y, 1.0f);
        EXPECT_EQ(doc->GetUndoMenuLabel(), wxS("Undo Scale Landmass")) << width;
    }
}

// ---- mirroring ---------------------------------------------------------------------------

TEST_F(ArrangeTest, FlipRecordsByWhatActedAndUnturnsTheBox)
{
    CLandmassItem* a = AddLand(100, 100, 100, 50);
    CLandmassItem* b = AddLand(300, 100, 50, 50);
    Whole(*a);
    Begin();
    Run(ID_FLIP_HORIZONTAL);
    EXPECT_EQ(doc->GetUndoMenuLabel(), wxS("Undo Horizontal Flip Landmass"));

    // Jointly under the Transform tool: mirrored about the common centre,
    // the turned box made straight again.
    Whole(*b);
    UseTool(TOOL_TRANSFORM, 0);
    view->Commands().Arrange().RotateSelection(30);
    const RectF joint = view->GetSelectionBounds(false);
    Run(ID_FLIP_VERTICAL);
    EXPECT_EQ(doc->GetUndoMenuLabel(), wxS("Undo Vertical Flip Selection"));
    EXPECT_EQ(view->GetSelectionAngle(), 0);
    const RectF after = view->GetSelectionBounds(false);
    EXPECT_NEAR(after.Height, joint.Height, 1.0);
}

// ---- aligning ----------------------------------------------------------------------------

TEST_F(ArrangeTest, AlignLinesUpOnTheItemSelectedFirst)
{
    // In the map's order C, A, B; selected A, B, C.
    CTimedLandmass* c = AddLand(400, 250, 80, 40);
    CTimedLandmass* a = AddLand(100, 50, 60, 30);
    CTimedLandmass* b = AddLand(250, 150, 120, 90);
    Whole(*a, 1000);
    Whole(*b, 2000);
    Whole(*c, 3000);
    Begin();
    const int steps = Steps();
    const RectF ra = Bounds(a);

    struct Case {
        const char* name;
        int command;
        float (*line)(const RectF&);
        bool vertical;
    };
    const Case cases[] = {
        {"left", ID_ALIGN_LEFT, [](const RectF& r) { return r.X; }, false},
        {"right", ID_ALIGN_RIGHT, [](const RectF& r) { return r.X + r.Width; }, false},
        {"horizontal centres", ID_ALIGN_HORIZONTAL_CENTERS,
         [](const RectF& r) { return r.X + r.Width / 2; }, false},
        {"top", ID_ALIGN_TOP, [](const RectF& r) { return r.Y; }, true},
        {"bottom", ID_ALIGN_BOTTOM, [](const RectF& r) { return r.Y + r.Height; }, true},
        {"vertical centres", ID_ALIGN_VERTICAL_CENTERS,
         [](const RectF& r) { return r.Y + r.Height / 2; }, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        const RectF bBefore = Bounds(b);
        Run(k.command);
        EXPECT_NEAR(k.line(Bounds(b)), k.line(ra), 0.01);
        EXPECT_NEAR(k.line(Bounds(c)), k.line(ra), 0.01);
        // The other axis stays; the reference does not move.
        EXPECT_NEAR(k.vertical ? Bounds(b).X : Bounds(b).Y, k.vertical ? bBefore.X : bBefore.Y, 0.01);
        EXPECT_NEAR(Bounds(a).X, ra.X, 0.01);
        EXPECT_NEAR(Bounds(a).Y, ra.Y, 0.01);
        EXPECT_EQ(doc->GetUndoMenuLabel(), wxS("Undo Align Selection"));
        EXPECT_EQ(view->GetSelectionAngle(), 0);
    }
    EXPECT_EQ(Steps(), steps + 6);

    // Another order of selecting makes another reference.
    view->DeselectAll(false, false, nullptr);
    Whole(*c, 4000);
    Whole(*a, 5000);
    const RectF rc = Bounds(c);
    Run(ID_ALIGN_LEFT);
    EXPECT_NEAR(Bounds(a).X, rc.X, 0.01);
    EXPECT_NEAR(Bounds(c).X, rc.X, 0.01);
}

TEST_F(ArrangeTest, AlignWithOneItemSelectedDoesNothing)
{
    CLandmassItem* a = AddLand(100, 50, 60, 30);
    Whole(*a);
    Begin();
    const int steps = Steps();
    Run(ID_ALIGN_RIGHT);
    EXPECT_EQ(Steps(), steps);
}

TEST_F(ArrangeTest, ChildrenOfAnUnselectedLandmassAlignAmongThemselvesAndEndTheWalk)
{
    CLandmassItem* low = AddLand(20, 20, 60, 60);
    CLandmassItem* holder = AddLand(100, 100, 400, 250);
    auto& r1 = AddChild<CRegionItem>(*holder, 300, 150, 40, 40);
    auto& r2 = AddChild<CRegionItem>(*holder, 150, 250, 20, 20);
    CViewContext context(view->GetViewContext());
    holder->SelectChild(&r1, PointF(0, 0), context, true);
    holder->SelectChild(&r2, PointF(0, 0), context, true);
    Whole(*low);
    Begin();
    const RectF lowBefore = Bounds(low);
    const float r1Left = r1.GetSelectionBoxRect().X;

    Run(ID_ALIGN_LEFT);
    EXPECT_NEAR(r2.GetSelectionBoxRect().X, r1Left, 0.01);
    // The landmass below the holder is not visited.
    EXPECT_NEAR(Bounds(low).X, lowBefore.X, 0.01);
    EXPECT_EQ(doc->GetUndoMenuLabel(), wxS("Undo Align Selection"));
}

// ---- centring ----------------------------------------------------------------------------

TEST_F(ArrangeTest, CenterMovesAlongOneAxisOntoTheMiddleOfTheMap)
{
    // The landmass's centre at (100, 100) on a map of 600 x 400.
    CLandmassItem* a = AddLand(50, 75, 100, 50);
    Whole(*a);
    Begin();
    Run(ID_CENTER_HORIZONTALLY);
    ExpectNear(Centre(Bounds(a)), 300, 100);
    EXPECT_EQ(doc->GetUndoMenuLabel(), wxS("Undo Center Selection"));
    Run(ID_CENTER_VERTICALLY);
    ExpectNear(Centre(Bounds(a)), 300, 200);
    ASSERT_TRUE(view->StepHistory(true));
    ExpectNear(Centre(Bounds(Top(1))), 300, 100);
}

TEST_F(ArrangeTest, CenterBoundsMovesSeveralLandmassesAsOneBlock)
{
    CLandmassItem* a = AddLand(20, 20, 40, 40);
    CLandmassItem* b = AddLand(100, 200, 60, 20);
    Whole(*a);
    Whole(*b);
    Begin();
    const float gap = Bounds(b).X - Bounds(a).X;
    Run(ID_CENTER_BOUNDS_HORIZONTALLY);
    // The common bounds (20..160) centred on x = 300.
    EXPECT_NEAR(Bounds(a).X, 230, 0.5);
    EXPECT_NEAR(Bounds(b).X - Bounds(a).X, gap, 0.01);
    EXPECT_NEAR(Bounds(b).Y, 200, 0.01);
}

// ---- merging -----------------------------------------------------------------------------

TEST_F(ArrangeTest, LargeClosedSelectionsMergeBehindTheProgressDialog)
{
    struct Case {
        int first, second;
        bool dialog;
    } cases[] = {{1500, 1501, true}, {1499, 1499, false}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.second);
        Items().resize(1);
        CLandmassItem* a = AddLand(100, 100, 200, 200, k.first);
        CLandmassItem* b = AddLand(200, 100, 200, 200, k.second);
        Whole(*a);
        Whole(*b);
        Begin();
        m_frame->progressMerges.clear();
        // The count of a landmass's points is its own (closing points
        // included); the cases lie on either side of the threshold.
        const bool over = a->GetPointCount() + b->GetPointCount() > CPathCommands::kMergeDialogPoints;
        ASSERT_EQ(over, k.dialog);
        view->Commands().Paths().MergePaths(0);
        EXPECT_EQ(m_frame->progressMerges.size(), k.dialog ? 1u : 0u);
        EXPECT_EQ(TopCount(), 2);
    }
}

TEST_F(ArrangeTest, UnionKeepsTheFirstSelectedPlaceAndReportsEachRemoval)
{
    AddLand(450, 300, 40, 40);
    CLandmassItem* first = AddLand(100, 100, 100, 100);
    AddLand(450, 20, 40, 40);
    CLandmassItem* second = AddLand(150, 120, 100, 100);
    CLandmassItem* third = AddLand(200, 140, 100, 100);
    AddChild<CRegionItem>(*second, 210, 150, 20, 20);
    first->SetGroupId(4);
    Whole(*first);
    Whole(*second);
    Whole(*third);
    Begin();

    view->Commands().Paths().MergePaths(0);
    Flush();
    ASSERT_EQ(TopCount(), 4);
    EXPECT_EQ(Top(2), first);
    const RectF merged = Bounds(first);
    EXPECT_NEAR(merged.X, 100, 0.5);
    EXPECT_NEAR(merged.X + merged.Width, 300, 0.5);
    EXPECT_NEAR(merged.Y + merged.Height, 240, 0.5);
    EXPECT_EQ(first->GetGroupId(), -1);
    EXPECT_EQ(first->GetChildrenOfType(int(ItemType::Region))->size(), 1u);
    ASSERT_EQ(m_frame->removedNodes.size(), 2u);
    EXPECT_EQ(m_frame->removedNodes[0].GetRootIndex(), 4);
    EXPECT_EQ(m_frame->removedNodes[1].GetRootIndex(), 4);
    EXPECT_EQ(doc->GetUndoMenuLabel(), wxS("Undo Merge Landmass"));

    // Undo brings the three back.
    ASSERT_TRUE(view->StepHistory(true));
    EXPECT_EQ(TopCount(), 6);
}

// The children a union takes over from the landmasses it absorbs keep the
// cells they drew into: those cells stay in use and are not handed out to
// the next item, while the absorbed landmass's own go back.
TEST_F(ArrangeTest, AUnionKeepsTheCellsOfTheChildrenItTakesOver)
{
    CLandmassItem* first = AddLand(100, 100, 100, 100);
    CLandmassItem* second = AddLand(150, 120, 100, 100);
    AddChild<CRegionItem>(*second, 210, 150, 20, 20).AttachRenderCache(doc->NewCacheCell());
    Whole(*first);
    Whole(*second);
    Begin();
    const size_t cells = doc->GetCacheCells().GetCellsInUse();

    view->Commands().Paths().MergePaths(0);
    Flush();
    ASSERT_EQ(TopCount(), 2);
    const std::vector<CItem*>& regions = *first->GetChildrenOfType(int(ItemType::Region));
    ASSERT_EQ(regions.size(), 1u);
    Gdiplus::Bitmap** taken = regions.front()->GetRenderCacheSlot();
    ASSERT_NE(taken, nullptr);
    EXPECT_TRUE(doc->GetCacheCells().IsInUse(taken));
    EXPECT_EQ(doc->GetCacheCells().GetCellsInUse(), cells - 2);
    Gdiplus::Bitmap** next = doc->NewCacheCell();
    EXPECT_NE(next, taken) << "the region's cell was handed out again";
    doc->FreeCacheCell(next);
}

// Unions, the other two merges and cuts of two landmasses that hold a
// region each, each step undone, redone and undone again over many rounds:
// after every step each cell is drawn into by one item and is in use, and
// the pool makes no cell after the first round.
TEST_F(ArrangeTest, MergesAndCutsLeaveEachCellOneHolderAndThePoolFlat)
{
    const struct {
        const char* name;
        int command;
    } rows[] = {
        {"union", ID_UNION},
        {"intersection", ID_INTERSECTION},
        {"difference", ID_DIFFERENCE},
        {"cut", wxID_CUT},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        Items().erase(Items().begin() + 1, Items().end());
        CLandmassItem* first = AddLand(100, 100, 100, 100);
        CLandmassItem* second = AddLand(150, 120, 100, 100);
        doc->LendCacheCells(AddChild<CRegionItem>(*first, 160, 130, 20, 20), false);
        doc->LendCacheCells(AddChild<CRegionItem>(*second, 210, 150, 20, 20), false);
        Begin();
        ASSERT_NO_FATAL_FAILURE(qlmtest::ExpectOneHolderEach(*doc));
        size_t made = 0;
        for (int round = 0; round < 150; ++round) {
            SCOPED_TRACE(testing::Message() << "round " << round + 1);
            ASSERT_EQ(TopCount(), 3);
            Whole(*Top(1), 1000);
            Whole(*Top(2), 2000);
            Run(row.command);
            ASSERT_LT(TopCount(), 3) << "the step took no landmass";
            ASSERT_NO_FATAL_FAILURE(qlmtest::ExpectOneHolderEach(*doc));
            for (bool undo : {true, false, true}) {
                ASSERT_TRUE(view->StepHistory(undo));
                Flush();
                ASSERT_NO_FATAL_FAILURE(qlmtest::ExpectOneHolderEach(*doc));
            }
            if (::testing::Test::HasFailure())
                return;
            if (round == 0)
                made = doc->GetCacheCells().GetCellCount();
            else
                ASSERT_EQ(doc->GetCacheCells().GetCellCount(), made) << "the rounds kept making cells";
        }
    }
}

TEST_F(ArrangeTest, IntersectionOfDisjointLandmassesChangesNothingButIsStillOneStep)
{
    CLandmassItem* a = AddLand(50, 50, 100, 100);
    CLandmassItem* b = AddLand(300, 200, 100, 100);
    Whole(*a);
    Whole(*b);
    Begin();
    const int steps = Steps();
    view->Commands().Paths().MergeIntersection(nullptr);
    Flush();
    EXPECT_EQ(TopCount(), 3);
    EXPECT_NEAR(Bounds(a).Width, 100, 0.01);
    EXPECT_EQ(Steps(), steps + 1);
    EXPECT_EQ(doc->GetUndoMenuLabel(), wxS("Undo Merge Landmass"));
    EXPECT_TRUE(m_frame->removedNodes.empty());
}

TEST_F(ArrangeTest, DifferenceDropsTheChildrenOfWhatWasCutAway)
{
    CLandmassItem* a = AddLand(50, 50, 200, 200);
    CLandmassItem* b = AddLand(150, 20, 200, 260);
    AddChild<CRegionItem>(*a, 200, 100, 20, 20);
    AddChild<CRegionItem>(*b, 300, 100, 20, 20);
    Whole(*a);
    Whole(*b);
    Begin();
    view->Commands().Paths().MergeDifference(nullptr);
    Flush();
    ASSERT_EQ(TopCount(), 2);
    EXPECT_NEAR(Bounds(a).Width, 100, 0.5);
    // Its own child stays, also in the part cut away; b's went with b.
    EXPECT_EQ(a->GetChildrenOfType(int(ItemType::Region))->size(), 1u);
}

TEST_F(ArrangeTest, IntersectionRemovesChildrenLeftOutside)
{
    CLandmassItem* a = AddLand(50, 50, 200, 200);
    CLandmassItem* b = AddLand(150, 50, 200, 200);
    AddChild<CRegionItem>(*a, 60, 60, 20, 20);
    AddChild<CRegionItem>(*b, 180, 100, 20, 20);
    Whole(*a);
    Whole(*b);
    Begin();
    view->Commands().Paths().MergeIntersection(nullptr);
    Flush();
    ASSERT_EQ(TopCount(), 2);
    EXPECT_NEAR(Bounds(a).X, 150, 0.5);
    ASSERT_EQ(a->GetChildrenOfType(int(ItemType::Region))->size(), 1u);
    EXPECT_NEAR(a->GetChildrenOfType(int(ItemType::Region))->front()->GetBounds(false).X, 180, 0.01);
    ASSERT_EQ(m_frame->removedBatches.size(), 1u);
    EXPECT_EQ(m_frame->removedBatches[0].size(), 1u);
}

TEST_F(ArrangeTest, SelectedChildrenMergeInTheirLandmass)
{
    CLandmassItem* a = AddLand(50, 50, 400, 300);
    auto& r1 = AddChild<CRegionItem>(*a, 100, 100, 50, 50);
    auto& r2 = AddChild<CRegionItem>(*a, 130, 120, 50, 50);
    r1.GetBasePath()->AddPath(r1.GetPath(), false);
    r2.GetBasePath()->AddPath(r2.GetPath(), false);
    CViewContext context(view->GetViewContext());
    a->SelectChild(&r1, PointF(0, 0), context, true);
    a->SelectChild(&r2, PointF(0, 0), context, true);
    Begin();
    view->Commands().Paths().MergeUnion(nullptr);
    Flush();
    EXPECT_EQ(a->GetChildrenOfType(int(ItemType::Region))->size(), 1u);
    EXPECT_EQ(doc->GetUndoMenuLabel(), wxS("Undo Merge Region"));
}

// ---- colligating -------------------------------------------------------------------------

// A single feature of 20 x 20 with its top-left corner at (x, y).
CFeatureItem* AddSingle(CParentItem& parent, float x, float y, int id)
{
    auto* feature = new CFeatureItem();
    feature->SetImageSize(Gdiplus::SizeF(20, 20));
    feature->MoveCenterTo(PointF(x, y), false);
    feature->SetId(id);
    parent.GetChildrenOfType(int(ItemType::Feature))->push_back(feature);
    return feature;
}

TEST_F(ArrangeTest, ColligatingThreeFeaturesMakesOneNamedSetAndUncolligatingGivesThemBack)
{
    CLandmassItem* a = AddLand(50, 50, 400, 300);
    CViewContext context(view->GetViewContext());
    std::vector<CFeatureItem*> singles = {AddSingle(*a, 100, 100, 1001), AddSingle(*a, 200, 120, 1002),
                                          AddSingle(*a, 150, 200, 1003)};
    for (CFeatureItem* f : singles)
        a->SelectChild(f, PointF(0, 0), context, true);
    Begin();
    const int steps = Steps();
    const int group = view->Commands().Names().GetNameCounter(int(ItemType::Feature), true);

    {
        // "No" leaves the map as it was.
        qlmtest::DialogAnswerHook no(wxID_NO);
        Run(ID_COLLIGATE_FEATURES);
        EXPECT_EQ(a->GetChildrenOfType(int(ItemType::Feature))->size(), 3u);
        EXPECT_EQ(Steps(), steps);
    }
    {
        qlmtest::DialogAnswerHook yes(wxID_YES);
        Run(ID_COLLIGATE_FEATURES);
    }
    std::vector<CItem*>& features = *a->GetChildrenOfType(int(ItemType::Feature));
    ASSERT_EQ(features.size(), 1u);
    auto* set = static_cast<CFeatureItem*>(features[0]);
    EXPECT_EQ(set->GetType(), CFeatureItem::FEATURE_INSTANCE_SET);
    EXPECT_EQ(set->GetInstancePositions().size(), 3u);
    EXPECT_EQ(set->GetProperties()->GetName().GetName(), wxString::Format("Group %d", group));
    EXPECT_EQ(view->Commands().Names().GetNameCounter(int(ItemType::Feature), true), group + 1);
    EXPECT_EQ(doc->GetUndoMenuLabel(), wxS("Undo Colligate Feature"));
    ASSERT_EQ(m_frame->removedBatches.size(), 1u);
    EXPECT_EQ(m_frame->removedBatches[0].size(), 3u);

    // Uncolligate: three single features with ids of their own.
    const int names = view->Commands().Names().GetNameCounter(int(ItemType::Feature), false);
    a->SelectChild(set, PointF(0, 0), CViewContext(view->GetViewContext()), false);
    m_frame->ClearEvents();
    Run(ID_UNCOLLIGATE_FEATURES);
    ASSERT_EQ(features.size(), 3u);
    std::vector<int> ids;
    for (CItem* f : features) {
        EXPECT_EQ(static_cast<CFeatureItem*>(f)->GetType(), CFeatureItem::FEATURE_SINGLE);
        ids.push_back(f->GetId());
    }
    EXPECT_NE(ids[0], ids[1]);
    EXPECT_NE(ids[1], ids[2]);
    EXPECT_NE(ids[0], ids[2]);
    EXPECT_EQ(view->Commands().Names().GetNameCounter(int(ItemType::Feature), false), names);
    EXPECT_EQ(doc->GetUndoMenuLabel(), wxS("Undo Uncolligate Feature"));
    std::vector<PointF> places;
    for (CItem* f : features)
        places.push_back(static_cast<CFeatureItem*>(f)->GetImagePosition());
    EXPECT_NE(std::find_if(places.begin(), places.end(), [](const PointF& p) { return p.X == 200 && p.Y == 120; }),
              places.end());

    // Undo brings the set back as one entry.
    ASSERT_TRUE(view->StepHistory(true));
    EXPECT_EQ(Top(1)->GetChildrenOfType(int(ItemType::Feature))->size(), 1u);
}

}  // namespace
