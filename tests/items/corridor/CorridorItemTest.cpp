// The corridor as an item: the widths of its branches and what they make
// of its stroke width and hit tests; committing; joining another corridor;
// removing a branch; its record in the archive. What every branched line
// does is in tests/items/base/BranchedLineTest.cpp.
#include "items/closedarea/RoomTestItems.h"
#include "items/corridor/CorridorItem.h"
#include "items/corridor/CorridorTestItems.h"
#include "items/label/LabelItem.h"
#include "items/light/LightSourceItem.h"
#include "items/opening/DoorWinItem.h"
#include "items/pool/PoolItem.h"
#include "items/pool/ZoneItem.h"
#include "items/road/RoadTestItems.h"
#include "support/OlderChildren.h"
#include "support/RecordArchive.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <sstream>
#include <vector>

using Gdiplus::GraphicsPath;
using Gdiplus::PointF;
using Gdiplus::RectF;
using qlmtest::AddTo;
using qlmtest::CorridorRecord;
using qlmtest::List;
using qlmtest::MakeCorridor;
using qlmtest::ReadBinary;
using qlmtest::ReadXml;
using qlmtest::SelectBranchAt;
using qlmtest::SetWall;
using qlmtest::WriteBinary;
using qlmtest::WriteXml;

namespace {

int Figures(GraphicsPath* path)
{
    return path->GetPointCount() == 0 ? 0 : Gdiplus::GraphicsPathIterator(path).GetSubpathCount();
}

TEST(CorridorItem, StrokeWidthIsTheWidestBranchWithTheWallAndTheOuterStroke)
{
    auto corridor = MakeCorridor({{PointF(0, 0), PointF(200, 0)}, {PointF(0, 300), PointF(200, 300)}}, {80, 120});
    SetWall(*corridor, 15, 3);
    EXPECT_DOUBLE_EQ(corridor->GetStrokeWidth(), 138);
    CCorridorProperties record = CorridorRecord(*corridor);
    CShadowProp outer = record.GetOuterStroke();
    outer.SetShow(true);
    outer.SetSize(10);
    record.SetOuterStroke(outer);
    corridor->ApplyProperties(&record);
    corridor->SetBranchSizes({80, 120});
    EXPECT_DOUBLE_EQ(corridor->GetStrokeWidth(), 148);

    // The bounds: the widest branch with both walls, grown by 1 and the
    // outer stroke, in whole units.
    const RectF b = corridor->GetBounds(false);
    EXPECT_LE(b.Y, -(60 + 7.5 + 1 + 10));
    EXPECT_GE(b.Y + b.Height, 300 + 60 + 7.5 + 1 + 10);
    EXPECT_EQ(b.X, std::trunc(b.X));
    EXPECT_EQ(b.Width, std::trunc(b.Width));

    // A wide door reaches 0.3 of the wall with its outline further.
    CDoorWinItem wide;
    CDoorWinProperties door = wide.CopyProperties();
    door.SetDoorDepth(DoorDepth::Wide);
    wide.ApplyProperties(&door);
    wide.SetPosition(PointF(100, 40));
    RectF dirty(0, 0, 0, 0);
    ASSERT_NE(corridor->AddDoorWinChild(wide, CViewContext(), &dirty), nullptr);
    EXPECT_NEAR(corridor->GetStrokeWidth(), 148 + 0.3 * 18, 1e-5);
}

TEST(CorridorItem, BranchHitsPreferTheLowerIndexAndReachPastTheWalls)
{
    auto corridor = MakeCorridor({{PointF(0, 100), PointF(200, 100)}, {PointF(100, 0), PointF(100, 200)}}, {80, 80});
    SetWall(*corridor, 15, 3);
    EXPECT_EQ(corridor->HitSubpath(PointF(100, 100)), 0) << "where both branches lie";
    EXPECT_EQ(corridor->HitSubpath(PointF(100, 190)), 1);
    // Within the wall with its outline + the wall + the width + 5 of the
    // centre line (as the outline test measures it: half of 121).
    EXPECT_EQ(corridor->HitSubpath(PointF(20, 100 + 58)), 0);
    EXPECT_EQ(corridor->HitSubpath(PointF(20, 100 + 65)), -1);

    auto single = MakeCorridor({{PointF(0, 100), PointF(200, 100)}});
    EXPECT_EQ(single->HitSubpath(PointF(50, 100)), 0) << "a lone branch is picked too";
}

TEST(CorridorItem, CommittingDropsTheWidthOfABranchNeverDrawn)
{
    struct Case {
        std::vector<int> widths;
        std::vector<int> expected;
    };
    const Case cases[] = {{{80, 80}, {80}}, {{80, 80, 80}, {80}}, {{}, {80}}};
    for (const Case& c : cases) {
        auto corridor = MakeCorridor({{PointF(0, 0), PointF(100, 0)}});
        corridor->SetBranchSizes(c.widths);
        corridor->CompleteCreation(CCreationContext{});
        EXPECT_EQ(corridor->GetBranchSizes(), c.expected) << c.widths.size();
    }
    auto two = MakeCorridor({{PointF(0, 0), PointF(100, 0)}, {PointF(0, 200), PointF(100, 200)}}, {80, 120});
    two->CompleteCreation(CCreationContext{});
    EXPECT_EQ(two->GetBranchSizes(), (std::vector<int>{80, 120}));
    EXPECT_NE(two->GetId(), 0);
}

TEST(CorridorItem, JoiningTakesACorridorThatStartsOnItsWallsOrJustOutside)
{
    struct Case {
        const char* what;
        float startY;
        bool joined;
    };
    // Size 80, wall 15 with an outline of 3: a pen of 80 + 5 + 15 + 18 =
    // 118, so 59 from the centre line.
    const Case cases[] = {{"on the floor", 20, true}, {"just outside the walls", 58, true}, {"too far", 62, false}};
    for (const Case& c : cases) {
        auto host = MakeCorridor({{PointF(0, 0), PointF(200, 0)}});
        SetWall(*host, 15, 3);
        auto incoming = MakeCorridor({{PointF(100, c.startY), PointF(100, 300)}}, {120});
        host->JoinCorridor(*incoming);
        EXPECT_EQ(Figures(host->GetPath()), c.joined ? 2 : 1) << c.what;
        EXPECT_EQ(host->GetBranchSizes(), c.joined ? (std::vector<int>{80, 120}) : (std::vector<int>{80})) << c.what;
        EXPECT_EQ(Figures(host->GetBasePath()), Figures(host->GetPath())) << c.what;
        EXPECT_TRUE(CorridorRecord(*host).IsValid(CCorridorProperties::kSize)) << c.what;
    }

    // The joined corridor's end lies on the host: it goes in front.
    auto host = MakeCorridor({{PointF(0, 0), PointF(200, 0)}, {PointF(0, 400), PointF(200, 400)}}, {80, 60});
    auto arriving = MakeCorridor({{PointF(100, 300), PointF(100, 400)}}, {120});
    host->JoinCorridor(*arriving);
    EXPECT_EQ(host->GetBranchSizes(), (std::vector<int>{80, 120, 60}));
}

TEST(CorridorItem, JoiningKeepsOneWidthPerBranchWhateverTheListsHeld)
{
    // The incoming corridor's list runs long, the host's short.
    auto host = MakeCorridor({{PointF(0, 0), PointF(200, 0)}, {PointF(0, 400), PointF(200, 400)}}, {70});
    auto incoming = MakeCorridor({{PointF(100, 20), PointF(100, 300)}}, {120, 130, 140});
    host->JoinCorridor(*incoming);
    ASSERT_EQ(Figures(host->GetPath()), 3);
    EXPECT_EQ(host->GetBranchSizes(), (std::vector<int>{70, 120, 80}));
}

TEST(CorridorItem, RemovingABranchTakesItsWidthAndWhatStoodOnItAlone)
{
    auto corridor = MakeCorridor({{PointF(0, 0), PointF(200, 0)},
                                  {PointF(0, 300), PointF(200, 300)},
                                  {PointF(0, 600), PointF(200, 600)}},
                                 {60, 80, 100});
    CPoolItem* kept = AddTo<CPoolItem>(*corridor, 95, -5);
    AddTo<CPoolItem>(*corridor, 95, 295);
    SelectBranchAt(*corridor, PointF(100, 300));
    ASSERT_EQ(corridor->GetCurrentSubpath(), 1);
    corridor->RemoveCurrentBranch();
    EXPECT_EQ(corridor->GetBranchSizes(), (std::vector<int>{60, 100}));
    EXPECT_EQ(Figures(corridor->GetPath()), 2);
    EXPECT_EQ(Figures(corridor->GetBasePath()), 2);
    EXPECT_EQ(corridor->GetCurrentSubpath(), -1);
    EXPECT_EQ(List(*corridor, ItemType::Pool), (std::vector<CItem*>{kept}));

    // The only branch, removed by a direct call (the edit refuses it):
    // no floor, and one width for the geometry to read.
    struct LoneCorridor : CCorridorItem {
        void Pick(int figure) { m_currentSubpath = figure; }
    } lone;
    static_cast<CCorridorItem&>(lone) = *MakeCorridor({{PointF(0, 0), PointF(200, 0)}}, {60});
    lone.Pick(0);
    lone.RemoveCurrentBranch();
    EXPECT_EQ(Figures(lone.GetPath()), 0);
    EXPECT_EQ(lone.GetBranchSizes().size(), 1u);
    EXPECT_EQ(lone.GetBounds(false).Width, 2);
}

std::unique_ptr<CCorridorItem> FurnishedCorridor()
{
    auto corridor = MakeCorridor({{PointF(0, 0), PointF(200, 0)}, {PointF(100, 0), PointF(100, 200)}}, {80, 120});
    corridor->SetId(70);
    CorridorRecord(*corridor).SetSize(120);
    AddTo<CPoolItem>(*corridor, 20, -5);
    auto* label = new CLabelItem();
    List(*corridor, ItemType::Label).push_back(label);
    return corridor;
}

void ExpectSameCorridor(CCorridorItem& read, CCorridorItem& written, const char* what)
{
    EXPECT_EQ(read.GetPath()->GetPoints(), written.GetPath()->GetPoints()) << what;
    EXPECT_EQ(read.GetBasePath()->GetPoints(), written.GetBasePath()->GetPoints()) << what;
    EXPECT_EQ(read.GetBranchSizes(), written.GetBranchSizes()) << what;
    EXPECT_EQ(CorridorRecord(read).GetSize(), 120) << what;
    EXPECT_EQ(List(read, ItemType::Pool).size(), 1u) << what;
    EXPECT_EQ(List(read, ItemType::Label).size(), 1u) << what;
    EXPECT_EQ(read.GetPosition().X, 0) << what;
}

TEST(CorridorItem, FilesAndSnapshotsRoundTripBranchesWidthsAndChildren)
{
    auto written = FurnishedCorridor();
    auto write = [&](bool snapshot) {
        return [&, snapshot](CMapArchive& ar) { written->Serialize(ar, 0, CMapArchive::kFormatMinor, snapshot); };
    };
    CCorridorItem fromXml;
    ASSERT_TRUE(ReadXml(WriteXml(write(false)),
                        [&](CMapArchive& ar) { fromXml.Serialize(ar, 0, CMapArchive::kFormatMinor, false); }));
    ExpectSameCorridor(fromXml, *written, "XML");
    CCorridorItem fromBinary;
    ASSERT_TRUE(ReadBinary(WriteBinary(write(false)), 0, CMapArchive::kFormatMinor,
                           [&](CMapArchive& ar) { fromBinary.Serialize(ar, 0, CMapArchive::kFormatMinor, false); }));
    ExpectSameCorridor(fromBinary, *written, "binary");

    // A snapshot updates the children in place.
    const std::string snapshot = WriteBinary(write(true));
    auto target = FurnishedCorridor();
    CItem* keptPool = List(*target, ItemType::Pool)[0];
    ASSERT_TRUE(qlmtest::ReadUndoSnapshot(
        snapshot, [&](CMapArchive& ar) { target->Serialize(ar, 0, CMapArchive::kFormatMinor, true); }));
    ExpectSameCorridor(*target, *written, "snapshot");
    EXPECT_EQ(List(*target, ItemType::Pool)[0], keptPool);
}

TEST(CorridorItem, AWidthListReadAtAnyLengthGivesOneWidthPerBranch)
{
    struct Case {
        std::vector<int> stored;
        std::vector<int> read;
    };
    const Case cases[] = {{{80, 120, 60}, {80, 120}}, {{90}, {90, 120}}, {{}, {120, 120}}};
    for (const Case& c : cases) {
        auto written = FurnishedCorridor();
        written->SetBranchSizes(c.stored);
        CCorridorItem read;
        ASSERT_TRUE(ReadXml(WriteXml([&](CMapArchive& ar) { written->Serialize(ar, 0, CMapArchive::kFormatMinor, false); }),
                            [&](CMapArchive& ar) { read.Serialize(ar, 0, CMapArchive::kFormatMinor, false); }));
        EXPECT_EQ(read.GetBranchSizes(), c.read) << c.stored.size();
        EXPECT_EQ(read.GetBounds(false).Width > 0, true);
    }
}

// The class corridors were written by before format 0.27: the shared child
// template, the record's base only, the lists in their older order.
class CPlainCorridorProperties : public TChildProperties<CPlainCorridorProperties, ItemType::Corridor> {};
class CPlainCorridorItem
    : public TChildParent<CPlainCorridorItem, CPlainCorridorProperties, ItemType::Corridor, GEOMETRY_OPEN,
                          ItemType::Pool, ItemType::Wall, ItemType::Structure, ItemType::Stairs, ItemType::DoorWindow,
                          ItemType::Path, ItemType::Stream, ItemType::Zone, ItemType::LightSource, ItemType::Label,
                          ItemType::Feature, ItemType::Link> {};

TEST(CorridorItem, OlderFilesOpenInTheLayoutTheyWereWrittenIn)
{
    constexpr int32_t kAfterwards = 4242;
    const std::string older = WriteBinary([&](CMapArchive& ar) {
        CPlainCorridorItem item;
        for (const auto& [from, to] : {std::pair{PointF(0, 0), PointF(200, 0)}, std::pair{PointF(0, 300), PointF(200, 300)}}) {
            item.GetPath()->StartFigure();
            item.GetPath()->AddLine(from, to);
            item.GetBasePath()->StartFigure();
            item.GetBasePath()->AddLine(from, to);
        }
        CNameProp name;
        name.SetName(wxS("Passage"));
        item.GetProperties()->SetName(name);
        for (ItemType type : {ItemType::Pool, ItemType::Zone, ItemType::LightSource}) {
            CItem* child = qlmtest::NewChildAsBefore027(type);
            child->GetPath()->AddRectangle(RectF(20, -5, 10, 10));
            item.GetChildrenOfType(static_cast<int>(type))->push_back(child);
        }
        item.Serialize(ar, 0, 26, false);
        ar.WriteInt(PropertyKey::Size, kAfterwards);
    });
    CCorridorItem read;
    int32_t after = 0;
    ASSERT_TRUE(ReadBinary(older, 0, 26, [&](CMapArchive& ar) {
        read.Serialize(ar, 0, 26, false);
        EXPECT_TRUE(ar.ReadInt(PropertyKey::Size, after));
    }));
    EXPECT_EQ(after, kAfterwards);
    EXPECT_EQ(Figures(read.GetPath()), 2);
    EXPECT_EQ(read.GetBranchSizes(), (std::vector<int>{80, 80}));
    EXPECT_EQ(CorridorRecord(read).GetName().GetName(), wxS("Passage"));
    for (ItemType type : {ItemType::Pool, ItemType::Zone, ItemType::LightSource})
        EXPECT_EQ(List(read, type).size(), 1u) << int(type);
}

// A door set into the corridor's walls near at; the door as the corridor
// holds it.
CItem* AddDoor(CCorridorItem& corridor, const PointF& at)
{
    CDoorWinItem door;
    door.SetPosition(at);
    RectF dirty(0, 0, 0, 0);
    EXPECT_NE(corridor.AddDoorWinChild(door, CViewContext(), &dirty), nullptr);
    auto* added = static_cast<CDoorWinItem*>(List(corridor, ItemType::DoorWindow).back());
    // Fitted as the opening tool fits a placed door.
    const CCorridorProperties record = corridor.CopyProperties();
    added->ApplyHostProperties(record.GetWalls(), record.GetInnerStroke(), record.GetOuterStroke());
    return added;
}

// The point lies on the edge of the corridor's floor as its branches run
// now (within a unit).
bool OnFloorEdge(CCorridorItem& corridor, const PointF& p)
{
    GraphicsPath floor(Gdiplus::FillModeAlternate);
    corridor.BuildOutlines(nullptr, &floor, nullptr, nullptr, 1.0);
    Gdiplus::Pen pen(Gdiplus::Color(0xFF000000), 2.0f);
    return floor.IsOutlineVisible(p, &pen);
}

TEST(CorridorItem, ItsDoorsStayOnTheWallsThroughEveryEditOfTheCentreLine)
{
    struct Case {
        const char* what;
        std::function<void(CCorridorItem&)> edit;
    };
    RectF dirty(0, 0, 0, 0);
    const Case cases[] = {
        {"point dragged",
         [&](CCorridorItem& c) {
             ASSERT_TRUE(c.BeginPointDrag(PointF(300, 100)));
             dirty = c.DragGrabbedPoint(PointF(300, 100), PointF(300, 220), false);
         }},
        {"segment bent and dragged",
         [&](CCorridorItem& c) {
             ASSERT_TRUE(c.MakeCurve(PointF(225, 70)));
             dirty = c.DragGrabbedSegment(PointF(225, 70), PointF(225, 190), false);
         }},
        {"point deleted", [&](CCorridorItem& c) { EXPECT_TRUE(c.DeletePoint(PointF(150, 40), dirty)); }},
    };
    for (const Case& c : cases) {
        // A bent corridor, the door on the outer side of its second leg.
        auto corridor = MakeCorridor({{PointF(0, 100), PointF(150, 40), PointF(300, 100)}}, {60});
        CViewContext context;
        context.ToolId = TOOL_EDIT_SHAPE;
        context.PointsEditSettings.EditMode = POINT_EDIT_MOVE;
        context.PointsEditSettings.PointSet = TARGET_PATH_POINTS;
        CItem* door = AddDoor(*corridor, PointF(225, 40));
        SelectBranchAt(*corridor, PointF(75, 70));
        ASSERT_TRUE(corridor->IsSelected());
        corridor->SetViewState(context);
        const PointF before = door->GetPosition();
        ASSERT_TRUE(OnFloorEdge(*corridor, before)) << c.what << " " << before.X << ", " << before.Y;

        dirty = RectF(0, 0, 0, 0);
        c.edit(*corridor);
        const PointF after = door->GetPosition();
        EXPECT_GT(std::abs(after.Y - before.Y), 10) << c.what;
        EXPECT_TRUE(OnFloorEdge(*corridor, after)) << c.what << " " << after.X << ", " << after.Y;
        if (dirty.Width > 0) {
            const RectF reach = door->GetBounds(false);
            EXPECT_TRUE(dirty.X <= reach.X && dirty.Y <= reach.Y && dirty.GetRight() >= reach.GetRight() &&
                        dirty.GetBottom() >= reach.GetBottom())
                << c.what << ": the door is redrawn where it went";
        }
    }
}

TEST(CorridorItem, DoorsReadFromAFileSitOnTheWallsAsTheyRunButASnapshotKeepsThem)
{
    auto written = MakeCorridor({{PointF(0, 100), PointF(300, 100)}}, {60});
    AddDoor(*written, PointF(150, 70));
    // Its floor widened behind the door's back: the door was fitted to the
    // narrower one.
    written->SetBranchSizes({100});
    auto write = [&](bool snapshot) {
        return [&, snapshot](CMapArchive& ar) { written->Serialize(ar, 0, CMapArchive::kFormatMinor, snapshot); };
    };
    auto doorOf = [](CCorridorItem& c) {
        const std::vector<CItem*>& doors = List(c, ItemType::DoorWindow);
        return doors.size() == 1 ? doors.front() : nullptr;
    };

    CCorridorItem fromXml;
    ASSERT_TRUE(ReadXml(WriteXml(write(false)),
                        [&](CMapArchive& ar) { fromXml.Serialize(ar, 0, CMapArchive::kFormatMinor, false); }));
    CCorridorItem fromBinary;
    ASSERT_TRUE(ReadBinary(WriteBinary(write(false)), 0, CMapArchive::kFormatMinor,
                           [&](CMapArchive& ar) { fromBinary.Serialize(ar, 0, CMapArchive::kFormatMinor, false); }));
    for (CCorridorItem* read : {&fromXml, &fromBinary}) {
        CItem* door = doorOf(*read);
        ASSERT_NE(door, nullptr);
        EXPECT_NEAR(door->GetPosition().Y, 50, 1);
        EXPECT_TRUE(OnFloorEdge(*read, door->GetPosition()));
    }

    CCorridorItem restored;
    ASSERT_TRUE(qlmtest::ReadUndoSnapshot(
        WriteBinary(write(true)), [&](CMapArchive& ar) { restored.Serialize(ar, 0, CMapArchive::kFormatMinor, true); }));
    CItem* door = doorOf(restored);
    ASSERT_NE(door, nullptr);
    EXPECT_NEAR(door->GetPosition().Y, 70, 1) << "a snapshot holds its doors as they were";
}

TEST(CorridorItem, ACorridorThatTakesInAnotherGivesItsDoorsItsOwnWalls)
{
    // The far end of a drawn corridor on a second one: the second takes in
    // the first, doors and all, as the drawing's join does.
    auto taken = MakeCorridor({{PointF(0, 100), PointF(300, 100)}}, {60});
    SetWall(*taken, 12, 2);
    AddDoor(*taken, PointF(150, 70));
    auto host = MakeCorridor({{PointF(300, 0), PointF(300, 400)}}, {60});
    SetWall(*host, 15, 3);
    ASSERT_TRUE(host->MergeItem(taken.get(), 0, nullptr));
    taken.reset();

    const std::vector<CItem*>& doors = List(*host, ItemType::DoorWindow);
    ASSERT_EQ(doors.size(), 1u);
    auto* door = static_cast<CDoorWinItem*>(doors.front());
    EXPECT_TRUE(door->IsFittedOn(*host));
    EXPECT_EQ(door->GetHostWallProperties().GetSize(), 15);
    EXPECT_EQ(door->GetHostWallProperties().GetWidthWithOutline(),
              host->CopyProperties().GetWalls().GetWidthWithOutline());

    // Its snapshot is what a read of it writes again: an undo to it finds
    // the corridor as the history holds it.
    auto snapshotOf = [](CCorridorItem& c) {
        return WriteBinary([&](CMapArchive& ar) { c.Serialize(ar, 0, CMapArchive::kFormatMinor, true); });
    };
    const std::string snapshot = snapshotOf(*host);
    CCorridorItem restored;
    ASSERT_TRUE(qlmtest::ReadUndoSnapshot(
        snapshot, [&](CMapArchive& ar) { restored.Serialize(ar, 0, CMapArchive::kFormatMinor, true); }));
    EXPECT_TRUE(snapshotOf(restored) == snapshot);
}

TEST(CorridorItem, WallEdgesFollowAMoveAndTheBandHoldsTheWallsAlone)
{
    auto corridor = MakeCorridor({{PointF(0, 100), PointF(200, 100)}});
    EXPECT_TRUE(corridor->IsPointOnWalls(PointF(100, 100 - 40)));
    EXPECT_FALSE(corridor->IsPointOnWalls(PointF(100, 100)));
    EXPECT_FALSE(corridor->IsPointOnWalls(PointF(100, 100 - 60)));
    GraphicsPath before(Gdiplus::FillModeAlternate);
    corridor->AppendWallPath(&before, WALL_PATH_FLOOR_SIDE);

    Gdiplus::Matrix move;
    move.Translate(30, 0);
    corridor->Transform(move, false);
    GraphicsPath after(Gdiplus::FillModeAlternate);
    corridor->AppendWallPath(&after, WALL_PATH_FLOOR_SIDE);
    ASSERT_EQ(after.GetPointCount(), before.GetPointCount());
    EXPECT_FLOAT_EQ(after.GetPoints()[0].X, before.GetPoints()[0].X + 30);
    EXPECT_TRUE(corridor->IsPointOnWalls(PointF(130, 100 + 40)));

    // Two pieces of floor apart: each keeps its floor side next to its
    // floor, whichever comes first in the outline.
    auto apart = MakeCorridor({{PointF(0, 100), PointF(200, 100)}, {PointF(0, 400), PointF(200, 400)}});
    GraphicsPath inner(Gdiplus::FillModeAlternate);
    apart->AppendWallPath(&inner, WALL_PATH_FLOOR_SIDE);
    for (const float y : {100.0f, 400.0f}) {
        EXPECT_TRUE(inner.IsVisible(PointF(100, y))) << y;
        EXPECT_FALSE(inner.IsVisible(PointF(100, y + 45))) << y;
    }
}

}  // namespace

namespace {

// The corridors of the outer-box table: each made afresh, its bounds not
// measured yet.
struct OuterCase {
    const char* what;
    std::function<std::unique_ptr<CCorridorItem>()> make;
};

std::unique_ptr<CCorridorItem> Dressed(std::unique_ptr<CCorridorItem> corridor, int wall, int outline, int notches,
                                       int outerStroke)
{
    SetWall(*corridor, wall, outline);
    CCorridorProperties record = CorridorRecord(*corridor);
    CWallBandProp walls = record.GetWalls();
    walls.SetShowNotches(notches > 0);
    walls.SetNotchSize(notches);
    record.SetWalls(walls);
    CShadowProp outer = record.GetOuterStroke();
    outer.SetShow(outerStroke > 0);
    outer.SetSize(outerStroke);
    record.SetOuterStroke(outer);
    const std::vector<int> widths = corridor->GetBranchSizes();
    corridor->ApplyProperties(&record);
    corridor->SetBranchSizes(widths);
    return corridor;
}

}  // namespace

// A search passes over a corridor whose bounds are not measured by a box
// made from its points: that box must hold the bounds, or a join or a hit
// near a sharp corner, a curve or a wide wall would be missed.
TEST(CorridorItem, TheOuterBoxHoldsTheBoundsAndNoHitFallsOutsideIt)
{
    const OuterCase cases[] = {
        {"a straight branch", [] { return MakeCorridor({{PointF(0, 0), PointF(200, 0)}}); }},
        {"a hairpin whose mitres reach far",
         [] { return Dressed(MakeCorridor({{PointF(0, 0), PointF(300, 8), PointF(0, 16)}}, {60}), 20, 4, 0, 0); }},
        {"a zigzag of sharp turns",
         [] {
             return Dressed(MakeCorridor({{PointF(0, 0), PointF(40, 200), PointF(80, 0), PointF(120, 200)}}, {40}), 10, 2,
                            0, 0);
         }},
        {"two branches of different widths with notches and an outer stroke",
         [] {
             return Dressed(MakeCorridor({{PointF(0, 0), PointF(200, 0)}, {PointF(100, 0), PointF(100, 300)}}, {30, 140}),
                            15, 3, 12, 9);
         }},
        {"a curved branch",
         [] {
             auto corridor = std::make_unique<CCorridorItem>();
             for (GraphicsPath* path : {corridor->GetPath(), corridor->GetBasePath()})
                 path->AddBezier(PointF(0, 0), PointF(400, -300), PointF(-200, 300), PointF(200, 0));
             corridor->SetBranchSizes({90});
             return Dressed(std::move(corridor), 25, 5, 0, 6);
         }},
    };
    // (The selection box measures a corridor at no angle: each is asked
    // with its geometry invalid, as a change leaves it.)
    const auto unmeasured = [](const OuterCase& c) {
        std::unique_ptr<CCorridorItem> corridor = c.make();
        corridor->RefitAfterGeometryChange(CItem::REFIT_INVALIDATE, CItem::REFIT_INVALIDATE);
        return corridor;
    };
    for (const OuterCase& c : cases) {
        const RectF outer = unmeasured(c)->GetOuterBounds();
        const RectF bounds = c.make()->GetBounds(false);
        EXPECT_LE(outer.X, bounds.X) << c.what;
        EXPECT_LE(outer.Y, bounds.Y) << c.what;
        EXPECT_GE(outer.X + outer.Width, bounds.X + bounds.Width) << c.what;
        EXPECT_GE(outer.Y + outer.Height, bounds.Y + bounds.Height) << c.what;

        // Over a grid around the corridor: where the fresh corridor's reach
        // rules a point out, the full test agrees.
        // (Every point asked first, before the full tests measure it.)
        std::vector<PointF> points;
        const float step = std::max(outer.Width, outer.Height) / 48;
        for (float x = outer.X - step; x <= outer.X + outer.Width + step; x += step)
            for (float y = outer.Y - step; y <= outer.Y + outer.Height + step; y += step)
                points.emplace_back(x, y);
        const std::unique_ptr<CCorridorItem> fresh = unmeasured(c);
        std::vector<bool> may;
        for (const PointF& p : points)
            may.push_back(fresh->MayHitAny({p}, CViewContext()));
        int hits = 0;
        for (size_t i = 0; i < points.size(); ++i) {
            const bool hit = fresh->HitTest(points[i], CViewContext());
            hits += hit ? 1 : 0;
            EXPECT_TRUE(may[i] || !hit) << c.what << " at " << points[i].X << ", " << points[i].Y;
        }
        EXPECT_GT(hits, 0) << c.what;
    }
}

// The bounds the selection box measures unturned are kept as the bounds
// only at no angle: a turned corridor's bounds are those of its turned
// outline, its unturned ones those of the outline turned back.
TEST(CorridorItem, TheBoundsKeptFromTheSelectionBoxAreThoseOfTheCorridorAsItIsTurned)
{
    for (const double angle : {0.0, 30.0}) {
        auto corridor = MakeCorridor({{PointF(0, 0), PointF(300, 0), PointF(300, 120)}}, {40});
        corridor->SetAngle(angle);
        corridor->RefitAfterGeometryChange(CItem::REFIT_INVALIDATE, CItem::REFIT_BOX_LAST);
        const RectF turned = corridor->GetPathBounds(corridor->GetPath(), false);
        const RectF unturned = corridor->GetPathBounds(corridor->GetPath(), true);
        EXPECT_TRUE(corridor->GetBounds(false).Equals(turned)) << angle;
        EXPECT_TRUE(corridor->GetBounds(true).Equals(unturned)) << angle;
        EXPECT_EQ(turned.Equals(unturned), angle == 0.0) << angle;
    }
}
