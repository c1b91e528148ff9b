// The feature tool on a map with one landmass: stamps on the press and along
// the drag (Single, Tile, Brick, Scatter), their jitter from the document's
// random engine, the stroke kept to the landmass of its first stamp, fill
// paths that end by themselves, and the stamp shown under the pointer.
#include "view/QLMView.h"

#include "support/TestMainFrame.h"

#include "document/AtlavantDoc.h"
#include "items/feature/FeatureItem.h"
#include "items/feature/FeatureTestLibrary.h"
#include "items/feature/FeatureToolSettings.h"
#include "items/landmass/LandmassItem.h"
#include "items/landmass/LandmassTestItems.h"
#include "records/LayerNode.h"
#include "view/MapWindow.h"
#include "view/tools/FeatureTool.h"
#include "view/tools/ViewTools.h"
#include "view/ViewEvents.h"
#include "document/UpdateMgr.h"

#include <wx/filename.h>
#include <wx/uiaction.h>

#include <cmath>
#include <cstdlib>
#include <set>
#include <vector>

#include "view/MapFrameTest.h"

using Gdiplus::PointF;
using Gdiplus::RectF;
using qlmtest::Flush;

namespace {

// The outcome of a stamp that tests compare.
struct Stamp {
    float x, y;
    double scale, angle;
    bool flipH, flipV;
    // Memberwise and exact, with no tolerance on the floats: the seed test and the save and reopen
    // test both compare whole vectors with it, so a stamp that drifts by a rounding step counts as
    // different.
    bool operator==(const Stamp&) const = default;
};

// A 600 x 400 map at the canvas corner with a landmass over (100, 100) -
// (500, 350) and the feature tool stamping "Red20.png" (20 x 20) of a test
// library at scale 1.
class FeatureToolTest : public qlmtest::MapFrameTest {
protected:
    // Leaves the landmass at index 1 of the document's items, behind what the new map already
    // holds. Land(), the stroke container check and the layer node checks all rely on that index.
    void SetUp() override
    {
        MapFrameTest::SetUp();
        m_frame->featureLibrary = art.Library();
        // Keeps the map at the canvas corner, so a canvas pixel and a map point have the same
        // numbers. The tests pass (300, 200) as a pointer position and as a map point without
        // converting.
        m_frame->advanced.SetCenterWhenZoomedOut(false);
        view = m_frame->NewMap(wxSize(600, 400));
        ASSERT_NE(view, nullptr);
        doc = view->GetMapDocument();
        doc->ResetUndo(50);
        auto& items = doc->GetDocVars().GetItems();
        items.push_back(qlmtest::MakeLandmass(100, 100, 400, 250));
        // The id has to be set before the undo action below names the item by it.
        items.back()->SetId(900001);
        // The history's latest state, so that an undo comes back to it.
        doc->RecordUndoAction(UNDO_SUBJECT_LANDMASS, UNDO_ACTION_ADD, {900001}, PointF(100, 100),
                              Gdiplus::SizeF(400, 250));
        view->GetViewContext().ToolId = TOOL_FEATURE;
        view->GetViewContext().ToolKind = 1;
        Choose("Red20.png");
        Settings().Placement = CFeatureToolSettings::kSingle;
        Flush();
        // Setting up the map and the tool may post events of its own. They are drained and dropped
        // here so that the tests count from zero.
        m_frame->ClearEvents();
    }

    // Selects a picture of the test library for the tool, or none when given null, and puts the
    // scale back to 1. The record holds the view's defaults; the tool item gets them through
    // ApplyProperties, so both are brought into line here.
    void Choose(const char* picture)
    {
        auto* record = dynamic_cast<CFeatureProperties*>(view->GetDefaultProperties(int(ItemType::Feature)));
        ASSERT_NE(record, nullptr);
        record->SetPicture(picture ? qlmtest::FeatureTestLibrary::Ref(picture) : CFeatureImageRef());
        record->SetScale(1.0);
        Tool().ApplyProperties(record);
    }
    // A reference to the view's own record and not a copy, so what a test sets on it stays in
    // force for the strokes that follow.
    CFeatureProperties& Record()
    {
        return *dynamic_cast<CFeatureProperties*>(view->GetDefaultProperties(int(ItemType::Feature)));
    }
    CFeatureToolSettings& Settings()
    {
        return *dynamic_cast<CFeatureToolSettings*>(m_frame->GetToolSettings(TOOL_FEATURE));
    }
    // The landmass (an undo step puts a new copy in its place).
    CLandmassItem& Land() { return *doc->GetDocVars().GetItems()[1]; }
    // The item the view keeps for the feature being drawn. Its angle and path points belong to the
    // tool, not to the stamps already put on the land.
    CFeatureItem& Tool() { return *ItemCast<CFeatureItem>(view->GetInProgressItem(int(ItemType::Feature))); }
    // The landmass's live list, which one test also adds to. Fetch it again through Land() after
    // an undo, since the list belongs to the copy that was replaced.
    std::vector<CItem*>& FeaturesOf(CLandmassItem& on) { return *on.GetChildrenOfType(int(ItemType::Feature)); }

    void Press(const PointF& p) { view->GetTools().Feature().FeatureToolDown(p, &Tool(), &Settings()); }
    void Move(const PointF& p)
    {
        // The path placements have no case of their own and fall to the default, so a move in them
        // is sent as a Single move.
        switch (Settings().Placement) {
        case CFeatureToolSettings::kTile: view->GetTools().Feature().StampMove(p, CFeatureToolSettings::kTile); break;
        case CFeatureToolSettings::kBrick: view->GetTools().Feature().StampMove(p, CFeatureToolSettings::kBrick); break;
        case CFeatureToolSettings::kScatter: view->GetTools().Feature().StampMove(p, CFeatureToolSettings::kScatter); break;
        default: view->GetTools().Feature().StampMove(p, CFeatureToolSettings::kSingle); break;
        }
    }
    void Release(const PointF& p) { view->GetTools().Feature().ReleaseFeatureTool(p, &Tool(), &Settings()); }
    // A press, moves to each point and the release at the last.
    void Stroke(const std::vector<PointF>& points)
    {
        // The list must hold at least one point, as front and back are read unchecked. The release
        // repeats the last point and adds no stamp: three points that all fit give three stamps.
        Press(points.front());
        for (size_t i = 1; i < points.size(); ++i)
            Move(points[i]);
        Release(points.back());
    }

    // Copies the outcome of each feature in the order of the landmass's list, which the tests read
    // as the order of stamping. Being values, the results can still be compared after an undo has
    // replaced the landmass.
    std::vector<Stamp> Stamps(CLandmassItem& on)
    {
        std::vector<Stamp> out;
        for (CItem* item : FeaturesOf(on)) {
            auto* feature = ItemCast<CFeatureItem>(item);
            const CFeatureProperties p = feature->CopyProperties();
            out.push_back({feature->GetImagePosition().X, feature->GetImagePosition().Y, p.GetScale(),
                           feature->GetAngle(), p.GetFlipH(), p.GetFlipV()});
        }
        return out;
    }

    qlmtest::FeatureTestLibrary art;
    CQLMView* view = nullptr;
    CAtlavantDoc* doc = nullptr;
};

TEST_F(FeatureToolTest, WithoutJitterEveryStampHasTheDocumentsScaleAndTheToolsAngleAndOneStepUndoesTheStroke)
{
    // The tool item was last given scale 1 by Choose and gets no ApplyProperties here, so the 1.5
    // expected below has to come from the record.
    Record().SetScale(1.5);
    Tool().SetAngle(30);
    const int newest = doc->GetUndoHistory().GetNewest();
    // Single, spacing 100: the 30 x 30 stamps (boxes of 42 x 42 turned) go
    // only where they do not overlap an earlier box.
    Stroke({PointF(200, 200), PointF(215, 200), PointF(240, 200), PointF(285, 200), PointF(300, 260)});
    Flush();
    const std::vector<Stamp> stamps = Stamps(Land());
    ASSERT_EQ(stamps.size(), 4u);
    for (const Stamp& s : stamps) {
        EXPECT_DOUBLE_EQ(s.scale, 1.5);
        EXPECT_DOUBLE_EQ(s.angle, 30);
        EXPECT_FALSE(s.flipH || s.flipV);
    }
    // The press centres the stamp on the point at the base scale.
    EXPECT_FLOAT_EQ(stamps[0].x, 185);
    // The position is the corner of the picture before turning: half of 30 is 15, and 200 - 15 =
    // 185. The wider box of the turned stamp does not enter into it.
    EXPECT_FLOAT_EQ(stamps[0].y, 185);
    EXPECT_DOUBLE_EQ(Tool().GetAngle(), 30);
    EXPECT_EQ(doc->GetUndoHistory().GetNewest(), newest + 1);
    EXPECT_EQ(doc->GetUndoMenuLabel(), wxS("Undo Add Feature"));
    // The boxes serve one stroke. If they outlived the release, a later stroke over the same
    // ground would be refused stamps, while the cycle list test draws one stroke three times and
    // counts three stamps each time.
    EXPECT_TRUE(view->GetTools().Feature().GetStampedBoxes().empty());
    EXPECT_EQ(m_frame->CountEvents(LayersThawEvent), 1);
    // One layer node is reported for each stamp, while the layers are thawed once for the whole
    // stroke.
    EXPECT_EQ(m_frame->quietNodes.size(), 4u);

    doc->Undo();
    Flush();
    EXPECT_TRUE(FeaturesOf(Land()).empty());
}

// Jitter must be applied to the stamps and never written back to the tool item, or each stamp
// would start from the angle of the one before and the turn would add up along the drag.
TEST_F(FeatureToolTest, RotationJitterTurnsTheStampsButTheToolItemKeepsItsAngle)
{
    Settings().RotationJitter = 100;
    Settings().SizeJitter = 50;
    Tool().SetAngle(45);
    Press(PointF(150, 150));
    std::set<double> angles;
    for (int i = 1; i < 8; ++i) {
        // Steps of 40 keep all eight stamps apart at any jitter: the largest is 20 x 1.25 = 25
        // wide, and turned by 45 degrees it spans about 35.4.
        Move(PointF(150.0f + 40 * i, 150));
        EXPECT_DOUBLE_EQ(Tool().GetAngle(), 45) << i;
    }
    Release(PointF(430, 150));
    ASSERT_EQ(Stamps(Land()).size(), 8u);
    for (const Stamp& s : Stamps(Land())) {
        angles.insert(s.angle);
        // A size jitter of 50 spreads over half the base scale in total, a quarter to each side,
        // so scale 1 may become 0.75 to 1.25.
        EXPECT_GE(s.scale, 0.75);
        EXPECT_LE(s.scale, 1.25);
    }
    // The draws are random, so a few equal angles among the eight are allowed; one shared angle is
    // not.
    EXPECT_GT(angles.size(), 4u);
}

TEST_F(FeatureToolTest, TileStampsLieOnTheFirstStampsGridAndNeighboursTouch)
{
    Settings().Placement = CFeatureToolSettings::kTile;
    // The first box (190, 190, 20, 20): the grid has step 20 from x = 190.
    Stroke({PointF(200, 200), PointF(212, 200), PointF(231, 203), PointF(249, 199), PointF(252, 226),
            PointF(187, 224), PointF(205, 205)});
    const std::vector<Stamp> stamps = Stamps(Land());
    struct Expected {
        float x, y;
    };
    // A cell is the distance from 190 divided by 20 and rounded down. 212 gives column 1 at x =
    // 210, and 249 gives column 2, already filled by 231, so it adds nothing. 187 gives column -1
    // at x = 170; cutting towards zero would have put it at 190. The last point falls back into
    // the first cell, which leaves five stamps for seven points.
    const Expected expected[] = {{190, 190}, {210, 190}, {230, 190}, {250, 210}, {170, 210}};
    ASSERT_EQ(stamps.size(), std::size(expected));
    for (size_t i = 0; i < stamps.size(); ++i) {
        EXPECT_FLOAT_EQ(stamps[i].x, expected[i].x) << i;
        EXPECT_FLOAT_EQ(stamps[i].y, expected[i].y) << i;
    }
}

TEST_F(FeatureToolTest, BrickOffsetsOddRowsByHalfAStep)
{
    Settings().Placement = CFeatureToolSettings::kBrick;
    // The last point lies above the first stamp, so the stroke also covers a row with a negative
    // number: y = 180 falls in row -1, whose top is 170.
    Stroke({PointF(200, 200), PointF(200, 222), PointF(240, 245), PointF(240, 180)});
    const std::vector<Stamp> stamps = Stamps(Land());
    ASSERT_EQ(stamps.size(), 4u);
    for (const Stamp& s : stamps) {
        const int row = int(std::lround((s.y - 190) / 20));
        // The remainder in C++ takes the sign of the left operand. A stamp at x = 180 gives -10,
        // and adding 20 before the second remainder turns it into the 10 that an odd row should
        // have.
        const int offset = ((int(s.x) - 190) % 20 + 20) % 20;
        // Row -1 leaves a remainder of -1, so odd rows are recognised by a remainder other than 0
        // and not by 1.
        EXPECT_EQ(offset, row % 2 != 0 ? 10 : 0) << s.x << ", " << s.y;
    }
}

TEST_F(FeatureToolTest, ScatterMakesCountAttemptsPerMoveAndAtLeastOne)
{
    Settings().Placement = CFeatureToolSettings::kScatter;
    struct Case {
        int count;
        size_t most;
    };
    // Counts of 0 and -3 are both raised to a single attempt, hence at most one stamp for each
    // move.
    for (const Case& c : {Case{5, 5}, Case{0, 1}, Case{-3, 1}}) {
        Settings().Count = c.count;
        // A fixed seed makes the number of attempts that fit the same in each run.
        doc->SetRandomSeed(11);
        Press(PointF(150, 150));
        size_t before = FeaturesOf(Land()).size();
        size_t total = 0;
        const PointF moves[] = {PointF(250, 150), PointF(350, 150), PointF(450, 150),
                                PointF(250, 250), PointF(350, 250), PointF(450, 250)};
        for (const PointF& move : moves) {
            // Far from every earlier box: an attempt only meets the ones
            // of its own move.
            Move(move);
            const size_t now = FeaturesOf(Land()).size();
            // The moves are 100 apart, so the first attempt of a move has no earlier box in its
            // way and at least one stamp must appear. Further attempts may hit it and fail, which
            // is why the count is an upper limit.
            EXPECT_GE(now - before, 1u) << c.count;
            EXPECT_LE(now - before, c.most) << c.count;
            total += now - before;
            before = now;
        }
        Release(PointF(450, 200));
        // There are six moves, so more than six stamps means that at least one move placed two or
        // more.
        if (c.most > 1)
            EXPECT_GT(total, 6u) << "several per move";
        // Takes back the whole stroke, press included, so that the next case starts on empty land
        // and finds nothing in the way of its counts.
        doc->Undo();
        Flush();
    }
}

TEST_F(FeatureToolTest, ASeedRepeatsAStrokeExactly)
{
    Settings().Placement = CFeatureToolSettings::kScatter;
    Settings().Count = 3;
    Settings().SizeJitter = 40;
    Settings().RotationJitter = 60;
    Settings().FlipX = true;
    Settings().FlipY = true;
    const std::vector<PointF> stroke = {PointF(150, 150), PointF(200, 170), PointF(260, 190), PointF(330, 240)};
    doc->SetRandomSeed(1234);
    Stroke(stroke);
    const std::vector<Stamp> first = Stamps(Land());
    ASSERT_GT(first.size(), 3u);
    doc->Undo();
    Flush();
    ASSERT_TRUE(FeaturesOf(Land()).empty());
    // The first stroke has drawn numbers from the engine and moved it on. An undo does not serve
    // to rewind it here, so the seed is set again.
    doc->SetRandomSeed(1234);
    Stroke(stroke);
    EXPECT_EQ(Stamps(Land()), first);
}

// The second landmass begins at x = 500, where the first one ends, so a drag to the right passes
// straight from one to the other.
TEST_F(FeatureToolTest, AStrokeStaysOnTheLandmassOfItsFirstStampAndGivesBackUnusedCells)
{
    auto& items = doc->GetDocVars().GetItems();
    items.push_back(qlmtest::MakeLandmass(500, 100, 100, 250));
    CLandmassItem* neighbour = items.back().get();
    neighbour->SetId(900002);
    const size_t cellsBefore = doc->GetCacheCells().GetCellsInUse();
    // The centre decides and not the box: the stamp at x = 495 reaches to 505, over the edge, and
    // is still kept. The points at 520 and 560 lie on the neighbour and give nothing.
    Stroke({PointF(440, 200), PointF(470, 200), PointF(495, 230), PointF(520, 200), PointF(560, 200)});
    // (495, 230) still has its centre on the first landmass.
    EXPECT_EQ(FeaturesOf(Land()).size(), 3u);
    EXPECT_TRUE(FeaturesOf(*neighbour).empty());
    // Five points were tried and three stamps made, so three cells may stay in use; a cell taken
    // for a refused stamp must have gone back.
    EXPECT_EQ(doc->GetCacheCells().GetCellsInUse(), cellsBefore + 3);
    // The index of the first landmass, still readable after the release.
    EXPECT_EQ(view->GetTools().Feature().GetStrokeContainerIndex(), 1);
}

TEST_F(FeatureToolTest, APictureMissingFromTheLibraryStampsWhereThePointerIsInEveryMode)
{
    // No size, so no grid step: each move stamps as Single does.
    Choose("NotThere.png");
    Settings().Count = 1;
    for (int placement : {CFeatureToolSettings::kTile, CFeatureToolSettings::kBrick, CFeatureToolSettings::kScatter}) {
        Settings().Placement = placement;
        // The strokes are not undone between the modes, so each one's stamps are found behind
        // those of the passes before.
        const size_t before = FeaturesOf(Land()).size();
        Stroke({PointF(200, 200), PointF(260, 230), PointF(320, 250)});
        const std::vector<Stamp> stamps = Stamps(Land());
        ASSERT_EQ(stamps.size(), before + 3) << placement;
        // With no size there is no half width to subtract, so the position is the pointer's own
        // 260.
        EXPECT_FLOAT_EQ(stamps[before + 1].x, 260) << placement;
        EXPECT_FLOAT_EQ(stamps[before + 2].y, 250) << placement;
    }
}

TEST_F(FeatureToolTest, WithNoFeatureChosenAPressAddsAndRecordsNothing)
{
    Choose(nullptr);
    const int newest = doc->GetUndoHistory().GetNewest();
    // The path placements are included because a press there would begin a path instead of adding
    // a stamp; the point count shows that none was begun.
    for (int placement : {CFeatureToolSettings::kSingle, CFeatureToolSettings::kTile,
                          CFeatureToolSettings::kAlongPath, CFeatureToolSettings::kFillPath}) {
        Settings().Placement = placement;
        Stroke({PointF(200, 200), PointF(260, 200)});
        EXPECT_EQ(Tool().GetPointCount(), 0) << placement;
    }
    EXPECT_TRUE(FeaturesOf(Land()).empty());
    EXPECT_EQ(doc->GetUndoHistory().GetNewest(), newest);
}

TEST_F(FeatureToolTest, EveryStampAsksForTheNextPictureWhenACycleListIsOn)
{
    for (int mode : {0, 1, 2}) {
        // Mode 0 is the list turned off and must send nothing. In the others the press and the two
        // moves send one event each, with the mode as its value.
        Settings().CycleListMode = mode;
        m_frame->ClearEvents();
        Stroke({PointF(150, 150), PointF(200, 150), PointF(250, 150)});
        Flush();
        int advances = 0;
        for (const auto& e : m_frame->GetEvents())
            if (e.type == FeatureAdvanceEvent) {
                ++advances;
                EXPECT_EQ(e.value, mode);
            }
        EXPECT_EQ(advances, mode == 0 ? 0 : 3) << mode;
    }
}

// The third click lands in the feature below but away from the path's own start, so what ends the
// path is the feature and not the start marker. The right edge of that feature tells whether the
// new shape was joined to it.
TEST_F(FeatureToolTest, AFillPathAddedWithTheLinePenEndsWhenAClickReturnsIntoTheFeatureUnderItsStart)
{
    // The filled feature the new path starts in and adds to.
    auto* under = new CFeatureItem();
    under->SetPictureLibrary(art.Library());
    under->SetType(CFeatureItem::FEATURE_FILL_PATH);
    // Runs from x = 260 to 340 and y = 180 to 220. The first and third clicks are inside and the
    // second is outside, beyond the right edge.
    under->GetPath()->AddRectangle(RectF(260, 180, 80, 40));
    CFeatureProperties look;
    look.SetPicture(qlmtest::FeatureTestLibrary::Ref("Red20.png"));
    look.SetFillPattern(CFeatureProperties::FILL_TILE);
    under->ApplyProperties(&look);
    under->CompleteCreation({.cacheSlot = doc->NewCacheCell()});
    FeaturesOf(Land()).push_back(under);
    // Looks the feature up again at each call, so the edge measured is that of the feature now in
    // the list.
    auto reach = [&] {
        RectF r;
        ItemCast<CFeatureItem>(FeaturesOf(Land()).front())->GetPath()->GetBounds(&r);
        return r.X + r.Width;
    };

    // The Bezier pass has to come first. It must leave the edge at 340, while the line pass widens
    // the same feature to 360.
    for (int pen : {CToolSettings::kPenBezier, CToolSettings::kPenLine}) {
        Settings().Placement = CFeatureToolSettings::kFillPath;
        Settings().EditOperation = 1;
        Settings().PenType = pen;
        m_frame->ClearEvents();
        // The presses alone: the release of a curve settles it by rules of
        // its own.
        auto click = [&](const PointF& p) {
            Press(p);
            if (pen == CToolSettings::kPenLine)
                Release(p);
        };
        click(PointF(300, 200));
        click(PointF(360, 260));
        click(PointF(310, 206));
        Flush();
        if (pen == CToolSettings::kPenLine) {
            EXPECT_EQ(Tool().GetPointCount(), 0) << "the third click ends it";
            EXPECT_GE(m_frame->CountEvents(ToolChangedEvent), 1);
            EXPECT_NEAR(reach(), 360, 1) << "added to the feature";
        } else {
            EXPECT_GT(Tool().GetPointCount(), 0) << "the Bezier pen goes on drawing";
            EXPECT_EQ(m_frame->CountEvents(ToolChangedEvent), 0);
            EXPECT_NEAR(reach(), 340, 1);
            // The Bezier path is still open at this point. It is ended and its shape cleared so
            // that the line pass begins with no points.
            view->FinishDrawing(TOOL_FEATURE, 1, true, true, false);
            Tool().ResetShape(false);
        }
        // A press may leave the mouse captured, and with the curve's releases skipped nothing else
        // in the loop gives it back before the next pass.
        if (wxWindow::GetCapture())
            wxWindow::GetCapture()->ReleaseMouse();
    }
}

TEST_F(FeatureToolTest, AScatteredFillDrawnFromTheSameSeedIsPlacedAlike)
{
    Record().SetFillPattern(CFeatureProperties::FILL_SCATTER);
    Tool().ApplyProperties(&Record());
    Settings().Placement = CFeatureToolSettings::kFillPath;
    Settings().EditOperation = 0;
    Settings().PenType = CToolSettings::kPenLine;
    // A square drawn by clicks, closed on its start marker: the placed
    // centres of the fill it makes.
    auto draw = [&](unsigned seed) {
        doc->SetRandomSeed(seed);
        // The fifth click repeats the first point, which closes the square and completes the fill.
        for (const PointF& p : {PointF(150, 150), PointF(350, 150), PointF(350, 300), PointF(150, 300),
                                PointF(150, 150)}) {
            Press(p);
            Release(p);
        }
        Flush();
        // Stays empty if the clicks made no filled feature, which the size check on the first
        // drawing then catches.
        std::vector<PointF> centres;
        for (CItem* item : FeaturesOf(Land()))
            if (ItemCast<CFeatureItem>(item)->GetType() == CFeatureItem::FEATURE_FILL_PATH)
                centres = ItemCast<CFeatureItem>(item)->GetInstancePositions();
        return centres;
    };
    const std::vector<PointF> first = draw(77);
    ASSERT_GT(first.size(), 10u);
    doc->Undo();
    Flush();
    ASSERT_TRUE(FeaturesOf(Land()).empty());
    // Disturbs the C library's generator between the two drawings. Positions that depended on it
    // instead of the document's engine would now come out differently.
    std::srand(5);
    const std::vector<PointF> again = draw(77);
    // Must stop the test on a difference, as the loop below indexes both lists by the size of the
    // first.
    ASSERT_EQ(again.size(), first.size());
    for (size_t i = 0; i < first.size(); ++i) {
        EXPECT_FLOAT_EQ(again[i].X, first[i].X) << i;
        EXPECT_FLOAT_EQ(again[i].Y, first[i].Y) << i;
    }
}

TEST_F(FeatureToolTest, AlongPathClicksStayInsideTheLandmassThePathStartedIn)
{
    Settings().Placement = CFeatureToolSettings::kAlongPath;
    Settings().PenType = CToolSettings::kPenLine;
    Press(PointF(200, 200));
    Press(PointF(300, 220));
    // The count is taken from the tool and not assumed, since what matters is that the next press
    // leaves it unchanged.
    const int inside = Tool().GetPointCount();
    Press(PointF(560, 220));  // open map
    EXPECT_EQ(Tool().GetPointCount(), inside);
    EXPECT_EQ(Tool().GetType(), CFeatureItem::FEATURE_ALONG_PATH);
}

TEST_F(FeatureToolTest, TheStampFollowsThePointerOverTheMapAndGoesWhenItLeaves)
{
    // Hidden, the canvas paints only when asked.
    view->GetCanvas()->Hide();
    qlmtest::Settle();
    // Limits instead of an exact red, so slight blending in the paint does not matter.
    auto reddish = [](Gdiplus::Bitmap* shown, int x, int y) {
        Gdiplus::Color c;
        shown->GetPixel(x, y, &c);
        return c.GetR() > 200 && c.GetG() < 60 && c.GetB() < 60;
    };
    Gdiplus::Bitmap* shown = view->PaintToBuffer();
    ASSERT_NE(shown, nullptr);
    // Without a clean start the red found later would not prove that the preview drew it.
    ASSERT_FALSE(reddish(shown, 300, 200));

    struct Step {
        wxPoint pointer;
        bool drawn;
    };
    // The far negative position stands for a pointer that has left the map.
    const Step steps[] = {{wxPoint(300, 200), true}, {wxPoint(400, 250), true}, {wxPoint(-1000000, -1000000), false}};
    for (const Step& step : steps) {
        view->NotePointer(step.pointer);
        // When the pointer is gone the update is still asked for at (400, 250), where the stamp
        // was last seen. It must vanish there, so the noted pointer decides and not the point
        // passed along.
        const PointF p = step.drawn ? PointF(float(step.pointer.x), float(step.pointer.y)) : PointF(400, 250);
        view->TriggerScreenUpdate(DRAW_FEATURE_PREVIEW, nullptr, p);
        shown = view->PaintToBuffer();
        EXPECT_EQ(reddish(shown, int(p.X), int(p.Y)), step.drawn) << step.pointer.x;
        // The stamp before is gone.
        EXPECT_FALSE(step.pointer.x == 400 && reddish(shown, 300, 200));
        const RectF left = view->GetInvalidBounds();
        if (step.drawn) {
            // The stamp's box grown by 4 waits for the next paint to erase it.
            EXPECT_FLOAT_EQ(left.X, p.X - 14);
            // The stamp is 20 wide: half of it and the margin make 14 to the left, and 20 + 4 + 4
            // = 28 in all.
            EXPECT_FLOAT_EQ(left.Width, 28);
        }
    }
}

// Whether a pixel of a paint shows the red test stamp.
bool Reddish(Gdiplus::Bitmap* shown, int x, int y)
{
    // A missing bitmap or a failed read counts as not red.
    Gdiplus::Color c;
    if (!shown || shown->GetPixel(x, y, &c) != Gdiplus::Ok)
        return false;
    return c.GetR() > 200 && c.GetG() < 60 && c.GetB() < 60;
}

TEST_F(FeatureToolTest, TheStampOutlastsARepaintOfTheWholeWindowWhileTheToolStampsUnderThePointer)
{
    view->GetCanvas()->Hide();
    qlmtest::Settle();
    struct Case {
        const char* what;
        int tool;
        int placement;
        wxPoint pointer;
        bool drawn;
    };
    const wxPoint on(300, 200), off(-1000000, -1000000);
    const Case cases[] = {
        {"Single", TOOL_FEATURE, CFeatureToolSettings::kSingle, on, true},
        {"Scatter", TOOL_FEATURE, CFeatureToolSettings::kScatter, on, true},
        {"Along Path", TOOL_FEATURE, CFeatureToolSettings::kAlongPath, on, false},
        {"Fill Path", TOOL_FEATURE, CFeatureToolSettings::kFillPath, on, false},
        {"another tool", TOOL_SELECT, CFeatureToolSettings::kSingle, on, false},
        {"the pointer gone", TOOL_FEATURE, CFeatureToolSettings::kSingle, off, false},
    };
    for (const Case& c : cases) {
        // Each case begins with a stamp that is really on show, drawn in Single mode. Only then
        // are the tool, placement and pointer of the case put in place, so a result of no stamp
        // means that it was removed and not that it never appeared.
        view->GetViewContext().ToolId = TOOL_FEATURE;
        Settings().Placement = CFeatureToolSettings::kSingle;
        view->NotePointer(on);
        view->TriggerScreenUpdate(DRAW_FEATURE_PREVIEW, nullptr, PointF(300, 200));
        ASSERT_TRUE(Reddish(view->PaintToBuffer(), 300, 200)) << c.what;
        view->GetViewContext().ToolId = c.tool;
        Settings().Placement = c.placement;
        view->NotePointer(c.pointer);
        // A full pass, then a repaint the toolkit asks for with nothing
        // waiting.
        view->TriggerScreenUpdate(DRAW_FULL, nullptr, PointF(-1, -1));
        EXPECT_EQ(Reddish(view->PaintToBuffer(), 300, 200), c.drawn) << c.what;
        // The second paint finds no request pending. The stamp must survive that as well, and one
        // that was dropped must not come back.
        EXPECT_EQ(Reddish(view->PaintToBuffer(), 300, 200), c.drawn) << c.what;
        if (c.drawn) {
            // Its box is left for the next paint to erase.
            const RectF left = view->GetInvalidBounds();
            EXPECT_FLOAT_EQ(left.X, 286) << c.what;
            EXPECT_FLOAT_EQ(left.Width, 28) << c.what;
        }
    }
    view->GetViewContext().ToolId = TOOL_FEATURE;
}

TEST_F(FeatureToolTest, TheWindowShowsTheStampWhereThePointerMovesTo)
{
    // What the screen shows once the request alone has repainted.
    ASSERT_TRUE(qlmtest::PumpUntil([&] { return view->GetCanvas()->GetDrawable().IsValid(); }));
    auto reddish = [&](const wxPoint& at) {
        qlmtest::CScreenPixels screen(view->GetCanvas());
        if (!screen.IsValid())
            return false;
        const qlmtest::Rgb c = screen.At(at.x, at.y);
        return c.r > 200 && c.g < 60 && c.b < 60;
    };
    ASSERT_FALSE(reddish(wxPoint(300, 200)));
    // Neighbouring positions are at least 30 apart in both directions, so the 20 wide stamp at the
    // new place cannot cover the centre of the old one.
    const wxPoint steps[] = {wxPoint(300, 200), wxPoint(340, 230), wxPoint(420, 160)};
    for (size_t i = 0; i < std::size(steps); ++i) {
        const wxPoint at = steps[i];
        view->NotePointer(at);
        view->TriggerScreenUpdate(DRAW_FEATURE_PREVIEW, nullptr, PointF(float(at.x), float(at.y)));
        EXPECT_TRUE(reddish(at)) << at.x;
        if (i > 0)
            EXPECT_FALSE(reddish(steps[i - 1])) << at.x;
    }
}

TEST_F(FeatureToolTest, TheStampFollowsThePointerThroughADrag)
{
    view->GetCanvas()->Hide();
    qlmtest::Settle();
    view->NotePointer(wxPoint(300, 200));
    view->TriggerScreenUpdate(DRAW_FEATURE_PREVIEW, nullptr, PointF(300, 200));
    for (int placement : {CFeatureToolSettings::kSingle, CFeatureToolSettings::kTile, CFeatureToolSettings::kBrick,
                          CFeatureToolSettings::kScatter}) {
        Settings().Placement = placement;
        // The press is on the land and starts a stroke, at a spot that neither of the two pixels
        // checked below touches.
        Press(PointF(450, 200));
        // Off the land: nothing is stamped there, the stamp shows all the
        // same.
        view->NotePointer(wxPoint(560, 200));
        // No preview update is requested between the move and the paint, so the move itself must
        // bring the stamp along.
        Move(PointF(560, 200));
        Gdiplus::Bitmap* shown = view->PaintToBuffer();
        EXPECT_TRUE(Reddish(shown, 560, 200)) << placement;
        EXPECT_FALSE(Reddish(shown, 300, 200)) << placement;
        Release(PointF(560, 200));
        doc->Undo();
        Flush();
    }
}

// As a user does it: the Tile stamp dragged across the land with the mouse.
TEST_F(FeatureToolTest, ATileDragWithTheMouseStampsAGridThatOneUndoTakesBack)
{
    Settings().Placement = CFeatureToolSettings::kTile;
    CMapWindow* canvas = view->GetCanvas();
    ASSERT_NE(canvas, nullptr);
    const int newest = doc->GetUndoHistory().GetNewest();
    wxUIActionSimulator sim;
    // The simulator works in screen coordinates. Flushing after each move lets the canvas handle
    // it before the next is sent.
    auto moveTo = [&](const wxPoint& p) {
        sim.MouseMove(canvas->ClientToScreen(p));
        Flush();
    };
    moveTo(wxPoint(200, 200));
    sim.MouseDown(wxMOUSE_BTN_LEFT);
    // Simulated input arrives by way of the event loop, so the drag waits until the press has made
    // its stamp.
    ASSERT_TRUE(qlmtest::PumpUntil([&] { return !FeaturesOf(Land()).empty(); }));
    for (int x = 205; x <= 300; x += 5)
        moveTo(wxPoint(x, 200));
    sim.MouseUp(wxMOUSE_BTN_LEFT);
    ASSERT_TRUE(qlmtest::PumpUntil([&] { return doc->GetUndoHistory().GetNewest() == newest + 1; }));
    const std::vector<Stamp> stamps = Stamps(Land());
    // The drag ends at x = 300, in column 5, so six cells lie under it. Asking for four leaves
    // room for moves that the platform merges or drops.
    EXPECT_GE(stamps.size(), 4u);
    for (const Stamp& s : stamps) {
        EXPECT_EQ((int(s.x) - 190) % 20, 0) << s.x;
        EXPECT_FLOAT_EQ(s.y, 190);
    }
    EXPECT_EQ(m_frame->quietNodes.size(), stamps.size());
    for (const CLayerNode& node : m_frame->quietNodes) {
        EXPECT_EQ(node.GetItemType(), int(ItemType::Feature));
        // The index of the landmass among the document's items, which is the parent of the new
        // features.
        EXPECT_EQ(node.GetRootIndex(), 1);
    }

    // Saved in either form and opened again: every feature at its place.
    const wxString base = wxFileName::CreateTempFileName(wxS("qlm-stamps"));
    for (const wxString& ext : {wxString(wxS(".qlm")), wxString(wxS(".qlmx"))}) {
        // CreateTempFileName creates the file it names. The documents go to names built on it, so
        // the empty base file is removed separately after the loop.
        const wxString path = base + ext;
        ASSERT_TRUE(doc->SaveToPath(path)) << ext;
        // A separate document, so the comparison reads what came from the file and not what is
        // still in memory.
        CAtlavantDoc reopened(1);
        ASSERT_TRUE(reopened.Open(path).ok) << ext;
        ASSERT_GE(reopened.GetDocVars().GetItems().size(), 2u) << ext;
        EXPECT_EQ(Stamps(*reopened.GetDocVars().GetItems()[1]), stamps) << ext;
        wxRemoveFile(path);
    }
    wxRemoveFile(base);

    // Runs after both saves, so it also shows that saving leaves the stroke's undo step in place.
    doc->Undo();
    Flush();
    EXPECT_TRUE(FeaturesOf(Land()).empty());
}

}  // namespace
