// A wall in the archive: its widths and paths in both file forms and in undo
// snapshots, many walls among other items in XML (and files whose writer
// left the wall's element open), damaged records, and files of format 0.26,
// written before walls stored their widths.
#include "items/wall/WallItem.h"
#include "items/wall/WallTestItems.h"

#include "items/road/RoadItem.h"
#include "support/RecordArchive.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <tinyxml2.h>

#include <memory>
#include <string>
#include <vector>

using Gdiplus::PointF;
using Gdiplus::RectF;
using qlmtest::MakeWall;
using qlmtest::ReadBinary;
using qlmtest::ReadXml;
using qlmtest::WriteBinary;
using qlmtest::WriteXml;

namespace {

constexpr int kMinor = CMapArchive::kFormatMinor;

// How walls were stored before their widths: the shared child layout.
class CPlainWallItem : public TChildParent<CPlainWallItem, CWallProperties, ItemType::Wall, GEOMETRY_OPEN,
                                           ItemType::DoorWindow> {};

std::unique_ptr<qlmtest::CTestWall> TwoBranches()
{
    return MakeWall({{PointF(10, 10), PointF(90, 10), PointF(90, 60)}, {PointF(90, 60), PointF(20, 80)}}, {12, 20});
}

void ExpectSameWall(CWallItem& read, CWallItem& written)
{
    EXPECT_EQ(read.GetBranchSizes(), written.GetBranchSizes());
    EXPECT_EQ(read.GetPath()->GetPoints(), written.GetPath()->GetPoints());
    EXPECT_EQ(read.GetPath()->GetTypes(), written.GetPath()->GetTypes());
    EXPECT_EQ(read.GetBasePath()->GetPoints(), written.GetBasePath()->GetPoints());
    EXPECT_TRUE(read.CopyProperties() == written.CopyProperties());
    EXPECT_TRUE(qlmtest::RectNear(read.GetBounds(false), written.GetBounds(false), 0));
}

TEST(WallStorage, WidthsAndPathsComeBackFromBothFileFormsAndSnapshots)
{
    auto written = TwoBranches();
    CShadowProp stroke = written->CopyProperties().GetBand().GetStroke();
    stroke.SetShow(true);
    CWallProperties record = written->CopyProperties();
    record.Band().SetStroke(stroke);
    // An opening fitted on the wall, as the reader fits it.
    auto* opening = new CDoorWinItem();
    opening->SetHost(written.get());
    opening->ApplyHostProperties(record.AsWalls(), stroke, stroke);
    written->Openings().push_back(opening);
    written->ApplyProperties(&record);

    CWallItem fromXml;
    const std::string xml = WriteXml([&](CMapArchive& ar) { written->Serialize(ar, 0, kMinor, false); });
    ASSERT_TRUE(ReadXml(xml, [&](CMapArchive& ar) { fromXml.Serialize(ar, 0, kMinor, false); }));
    ExpectSameWall(fromXml, *written);
    ASSERT_EQ(fromXml.Openings().size(), 1u);
    EXPECT_TRUE(static_cast<CDoorWinItem*>(fromXml.Openings().front())->IsFittedOn(fromXml));

    CWallItem fromBinary;
    const std::string binary = WriteBinary([&](CMapArchive& ar) { written->Serialize(ar, 0, kMinor, false); });
    ASSERT_TRUE(ReadBinary(binary, 0, kMinor, [&](CMapArchive& ar) { fromBinary.Serialize(ar, 0, kMinor, false); }));
    ExpectSameWall(fromBinary, *written);

    // A snapshot restores the kept outline as it was.
    CWallItem restored;
    const std::string snapshot = WriteBinary([&](CMapArchive& ar) { written->Serialize(ar, 0, kMinor, true); });
    // (The container reads the id that heads a snapshot's record.)
    ASSERT_TRUE(ReadBinary(snapshot, 0, kMinor, [&](CMapArchive& ar) {
        int32_t id = 0;
        EXPECT_TRUE(ar.PeekItemId(id));
        restored.Serialize(ar, 0, kMinor, true);
    }));
    ExpectSameWall(restored, *written);
    Gdiplus::GraphicsPath a, b;
    restored.AppendPathTo(&a, false);
    written->AppendPathTo(&b, false);
    EXPECT_EQ(a.GetPoints(), b.GetPoints());
}

// A wall's undo snapshot.
std::string Snapshot(CWallItem& wall)
{
    return WriteBinary([&](CMapArchive& ar) { wall.Serialize(ar, 0, kMinor, true); });
}

// The snapshot that the wall restored from snapshot writes.
std::string WrittenAgain(const std::string& snapshot)
{
    CWallItem restored;
    EXPECT_TRUE(ReadBinary(snapshot, 0, kMinor, [&](CMapArchive& ar) {
        int32_t id = 0;
        EXPECT_TRUE(ar.PeekItemId(id));
        restored.Serialize(ar, 0, kMinor, true);
    }));
    return Snapshot(restored);
}

// A wall's undo snapshot is what the wall restored from it writes again:
// its kept outline is the one its paths build, after moves (which carry
// the outline along) and after a turn not yet drawn.
TEST(WallStorage, ASnapshotHoldsTheOutlineThePathsBuildAfterMovesAndTurns)
{
    // Moved along, a corner near x = 251.6 comes out a bit off x = 285.6.
    auto wall = MakeWall({{PointF(200, 163), PointF(248, 103)}, {PointF(248, 103), PointF(301, 140)}}, {12, 9});
    for (const PointF& by : {PointF(1, 0), PointF(34, -18), PointF(-7, 22), PointF(-61, 5)}) {
        Gdiplus::Matrix move;
        move.Translate(by.X, by.Y);
        wall->Transform(move, false);
        const std::string snapshot = Snapshot(*wall);
        EXPECT_TRUE(snapshot == WrittenAgain(snapshot)) << "moved by " << by.X << ", " << by.Y;
    }
    Gdiplus::Matrix turn;
    turn.RotateAt(30, PointF(250, 120));
    wall->Transform(turn, false);
    const std::string snapshot = Snapshot(*wall);
    EXPECT_TRUE(snapshot == WrittenAgain(snapshot)) << "turned";
}

// A road after count walls, written in one XML file.
std::string WallsThenRoad(int count)
{
    return WriteXml([&](CMapArchive& ar) {
        for (int i = 0; i < count; ++i) {
            auto wall = MakeWall({{PointF(0, 10.0f * i), PointF(50, 10.0f * i)}}, {12 + i % 5});
            wall->Serialize(ar, 0, kMinor, false);
        }
        CRoadItem road;
        road.GetPath()->AddLine(PointF(1, 2), PointF(30, 40));
        road.GetBasePath()->AddLine(PointF(1, 2), PointF(30, 40));
        road.Serialize(ar, 0, kMinor, false);
    });
}

// Reads count walls and the road; the road's path points.
std::vector<PointF> ReadWallsThenRoad(const std::string& xml, int count, std::vector<int>* widths = nullptr)
{
    CRoadItem road;
    EXPECT_TRUE(ReadXml(xml, [&](CMapArchive& ar) {
        for (int i = 0; i < count; ++i) {
            CWallItem wall;
            wall.Serialize(ar, 0, kMinor, false);
            const std::vector<int> sizes = wall.GetBranchSizes();
            if (widths)
                widths->push_back(sizes.empty() ? 0 : sizes.front());
        }
        road.Serialize(ar, 0, kMinor, false);
    }));
    return road.GetPath()->GetPoints();
}

TEST(WallStorage, ManyWallsAndTheItemsAfterThemReadBackInOrder)
{
    const std::string xml = WallsThenRoad(150);
    std::vector<int> widths;
    EXPECT_EQ(ReadWallsThenRoad(xml, 150, &widths), (std::vector<PointF>{PointF(1, 2), PointF(30, 40)}));
    ASSERT_EQ(widths.size(), 150u);
    for (int i = 0; i < 150; ++i)
        EXPECT_EQ(widths[size_t(i)], 12 + i % 5) << i;
}

TEST(WallStorage, ItemsAnOlderWriterNestedInsideAWallStillRead)
{
    // Each wall's element holds all that followed it: the next wall, and in
    // the last one the road.
    const std::string xml = WallsThenRoad(3);
    tinyxml2::XMLDocument doc;
    ASSERT_EQ(doc.Parse(xml.data(), xml.size()), tinyxml2::XML_SUCCESS);
    tinyxml2::XMLElement* root = doc.RootElement();
    std::vector<tinyxml2::XMLElement*> items;
    for (tinyxml2::XMLElement* e = root->FirstChildElement(); e; e = e->NextSiblingElement())
        items.push_back(e);
    ASSERT_EQ(items.size(), 4u);
    for (size_t i = 1; i < items.size(); ++i)
        items[i - 1]->InsertEndChild(items[i]);
    tinyxml2::XMLPrinter nested;
    doc.Print(&nested);
    std::vector<int> widths;
    EXPECT_EQ(ReadWallsThenRoad(nested.CStr(), 3, &widths), (std::vector<PointF>{PointF(1, 2), PointF(30, 40)}));
    EXPECT_EQ(widths, (std::vector<int>{12, 13, 14}));
}

// Widths and a Size out of range are read within it; a branch without a
// width takes the Size so read.
TEST(WallStorage, WidthsAndTheSizeFromFilesAreKeptInRange)
{
    struct Case {
        std::vector<int> stored;
        int size;
        std::vector<int> read;
        int sizeRead;
    } const cases[] = {
        {{50000, -3}, 12, {10000, 1}, 12},
        {{20}, 50000, {20, 10000}, 10000},
        {{30}, 0, {30, 1}, 1},
    };
    for (const Case& c : cases) {
        auto written = TwoBranches();
        CWallProperties record = written->CopyProperties();
        record.SetSize(c.size);
        written->ApplyProperties(&record);
        written->SetBranchSizes(c.stored);
        const std::string binary = WriteBinary([&](CMapArchive& ar) { written->Serialize(ar, 0, kMinor, false); });
        CWallItem read;
        ASSERT_TRUE(ReadBinary(binary, 0, kMinor, [&](CMapArchive& ar) { read.Serialize(ar, 0, kMinor, false); }));
        EXPECT_EQ(read.GetBranchSizes(), c.read) << c.size;
        EXPECT_EQ(read.CopyProperties().GetSize(), c.sizeRead) << c.size;
    }
}

TEST(WallStorage, AnOpeningCountBeyondTheDataLeftRefusesTheRecord)
{
    auto written = TwoBranches();
    std::string binary = WriteBinary([&](CMapArchive& ar) { written->Serialize(ar, 0, kMinor, false); });
    // The record ends with the opening count.
    binary.replace(binary.size() - 4, 4, qlmtest::Bytes().Int(1000).Str());
    CWallItem read;
    EXPECT_FALSE(ReadBinary(binary, 0, kMinor, [&](CMapArchive& ar) { read.Serialize(ar, 0, kMinor, false); }));
    EXPECT_TRUE(read.Openings().empty());
}

TEST(WallStorage, FilesOfFormat026ReadInTheLayoutTheyHad)
{
    CPlainWallItem older;
    for (Gdiplus::GraphicsPath* path : {older.GetPath(), older.GetBasePath()}) {
        path->AddLine(PointF(10, 10), PointF(90, 10));
        path->StartFigure();
        path->AddLine(PointF(90, 10), PointF(90, 70));
    }
    older.SetPosition(PointF(10, 10));
    CWallProperties record;
    record.SetSize(18);
    older.ApplyProperties(&record);
    older.GetChildrenOfType(int(ItemType::DoorWindow))->push_back(new CDoorWinItem());

    const std::string binary = WriteBinary([&](CMapArchive& ar) { older.Serialize(ar, 0, 26, false); });
    const std::string xml = WriteXml([&](CMapArchive& ar) { older.Serialize(ar, 0, 26, false); });
    CWallItem fromBinary, fromXml;
    ASSERT_TRUE(ReadBinary(binary, 0, 26, [&](CMapArchive& ar) { fromBinary.Serialize(ar, 0, 26, false); }));
    ASSERT_TRUE(ReadXml(xml, [&](CMapArchive& ar) { fromXml.Serialize(ar, 0, 26, false); }));
    for (CWallItem* read : {&fromBinary, &fromXml}) {
        EXPECT_EQ(read->GetPath()->GetPoints(), older.GetPath()->GetPoints());
        EXPECT_EQ(read->GetBranchSizes(), (std::vector<int>{18, 18}));
        EXPECT_EQ(read->CopyProperties().GetSize(), 18);
        EXPECT_EQ(read->Openings().size(), 1u);
    }
}

}  // namespace
