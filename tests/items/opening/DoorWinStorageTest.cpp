// Openings in the archive: a wall's doors come back from both file forms
// at their anchors and fitted on the wall again; files keep the main path
// and the anchor, undo snapshots the host's wall record and the cut bands
// as they were.
#include "items/opening/DoorWinItem.h"
#include "items/opening/DoorWinTestItems.h"

#include "support/RecordArchive.h"

#include <gtest/gtest.h>

#include <string>

using Gdiplus::PointF;
using qlmtest::FigureCount;
using qlmtest::ReadBinary;
using qlmtest::ReadXml;
using qlmtest::WallWithOpenings;
using qlmtest::WriteBinary;
using qlmtest::WriteXml;

namespace {

constexpr int kMinor = CMapArchive::kFormatMinor;

// Counts the places where the text occurs, overlapping ones included, because the search resumes
// one character after each hit: "aa" is found twice in "aaa".
size_t Count(const std::string& text, const std::string& what)
{
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++n;
    return n;
}

TEST(DoorWinStorage, AWallsDoorsReopenInBothFormsAtTheirAnchorsAndFitted)
{
    // The wall turns a corner at (400, 0), so one door sits on the horizontal leg and the other on
    // the vertical one. Both are placed a little off the line, by 3 and by 2.
    WallWithOpenings fixture({PointF(0, 0), PointF(400, 0), PointF(400, 300)});
    CDoorWinProperties split;
    split.SetDoorStyle(DoorStyle::VerticalSplit);
    split.SetDoorOpen(true);
    ASSERT_NE(fixture.Place(PointF(100, 3)), nullptr);
    ASSERT_NE(fixture.Place(PointF(402, 200), split), nullptr);
    // A reference to the wall's own list. The doors are compared index by index below, so the read
    // must also keep their order.
    const std::vector<CItem*>& written = fixture.wall.Openings();

    for (bool xml : {false, true}) {
        CWallItem read;
        // The last argument selects the form: false for a file, true for an undo snapshot.
        auto write = [&](CMapArchive& ar) { fixture.wall.Serialize(ar, 0, kMinor, false); };
        auto readBack = [&](CMapArchive& ar) { read.Serialize(ar, 0, kMinor, false); };
        ASSERT_TRUE(xml ? ReadXml(WriteXml(write), readBack) : ReadBinary(WriteBinary(write), 0, kMinor, readBack));
        // Stops the test on a wrong count, since the loop below indexes both lists up to 2.
        ASSERT_EQ(read.Openings().size(), 2u) << xml;
        for (size_t i = 0; i < 2; ++i) {
            auto* before = static_cast<CDoorWinItem*>(written[i]);
            auto* after = static_cast<CDoorWinItem*>(read.Openings()[i]);
            EXPECT_TRUE(after->IsFittedOn(read));
            EXPECT_EQ(after->GetAnchor().X, before->GetAnchor().X) << xml << " " << i;
            EXPECT_EQ(after->GetAnchor().Y, before->GetAnchor().Y) << xml << " " << i;
            EXPECT_TRUE(after->CopyProperties() == before->CopyProperties());
            EXPECT_EQ(after->GetPath()->GetPoints(), before->GetPath()->GetPoints()) << xml << " " << i;
            // Fitted again: the cut bands, which files do not keep, are back.
            EXPECT_EQ(after->GetWallCutPath()->GetPoints(), before->GetWallCutPath()->GetPoints());
        }
        // The second door is split and open, which gives four figures; a factory door has two, so
        // the style and the open state also reached the rebuilt shape.
        EXPECT_EQ(FigureCount(*static_cast<CDoorWinItem*>(read.Openings()[1])), 4u);
    }
}

TEST(DoorWinStorage, FilesKeepTwoPathsAndSnapshotsTheCutBandsAndTheWallRecord)
{
    WallWithOpenings fixture({PointF(0, 0), PointF(400, 0)});
    CDoorWinItem* door = fixture.Place(PointF(100, 0));
    ASSERT_NE(door, nullptr);
    const std::string file = WriteXml([&](CMapArchive& ar) { door->Serialize(ar, 0, kMinor, false); });
    // The space after the tag name keeps longer names that merely begin with Path out of the
    // count. The two searches below have no such space and match by prefix.
    EXPECT_EQ(Count(file, "<Path "), 2u);
    EXPECT_EQ(Count(file, "<WallProp"), 0u);
    EXPECT_EQ(Count(file, "<Position"), 1u);

    const std::string snapshot = WriteBinary([&](CMapArchive& ar) { door->Serialize(ar, 0, kMinor, true); });
    CDoorWinItem restored;
    ASSERT_TRUE(ReadBinary(snapshot, 0, kMinor, [&](CMapArchive& ar) {
        // When a snapshot is read, the item id is asked for before Serialize runs; the file reads
        // above call Serialize directly.
        int32_t id = 0;
        EXPECT_TRUE(ar.PeekItemId(id));
        restored.Serialize(ar, 0, kMinor, true);
    }));
    // Without a host there is no wall to fit the door on, so the cut bands and wall values
    // compared below must have come from the snapshot itself.
    EXPECT_FALSE(restored.HasHost());
    EXPECT_EQ(restored.GetPath()->GetPoints(), door->GetPath()->GetPoints());
    EXPECT_EQ(restored.GetWallCutPath()->GetPoints(), door->GetWallCutPath()->GetPoints());
    EXPECT_EQ(restored.GetOuterStrokeCutPath()->GetPoints(), door->GetOuterStrokeCutPath()->GetPoints());
    // The wall's width is compared both without and with its outline, as the door keeps them in
    // its own copy of the wall record.
    EXPECT_EQ(restored.GetHostWallProperties().GetSize(), door->GetHostWallProperties().GetSize());
    EXPECT_EQ(restored.GetHostWallProperties().GetWidthWithOutline(),
              door->GetHostWallProperties().GetWidthWithOutline());
}

TEST(DoorWinStorage, AWallReadFromASnapshotKeepsItsOpeningsLinked)
{
    // Linked but not fitted again: a later host edit still fits them.
    WallWithOpenings fixture({PointF(0, 0), PointF(400, 0)});
    ASSERT_NE(fixture.Place(PointF(100, 0)), nullptr);
    const std::string snapshot = WriteBinary([&](CMapArchive& ar) { fixture.wall.Serialize(ar, 0, kMinor, true); });
    CWallItem restored;
    ASSERT_TRUE(ReadBinary(snapshot, 0, kMinor, [&](CMapArchive& ar) {
        int32_t id = 0;
        EXPECT_TRUE(ar.PeekItemId(id));
        restored.Serialize(ar, 0, kMinor, true);
    }));
    // Must hold before front() is called, which is undefined on an empty list.
    ASSERT_EQ(restored.Openings().size(), 1u);
    auto* door = static_cast<CDoorWinItem*>(restored.Openings().front());
    // The link has to lead to the restored wall, not to the fixture's wall, which is still alive
    // here.
    EXPECT_TRUE(door->IsFittedOn(restored));
    // Two figures are the shape of a factory door, so the main path came through the snapshot
    // along with the link.
    EXPECT_EQ(FigureCount(*door), 2u);
}

}  // namespace
