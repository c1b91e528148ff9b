// The undo snapshot of a walled area (closed area, corridor): its bytes do
// not depend on whether the wall bands were built, and an area read back
// from one, whatever bands it held before, draws the walls of what it read.
#include "items/closedarea/WalledAreaTestItems.h"
#include "records/MapArchive.h"
#include "support/RecordArchive.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace qlmtest;
using Gdiplus::GraphicsPath;
using Gdiplus::PointF;

namespace {

template <class Area>
std::string Snapshot(Area& area)
{
    return WriteBinary([&](CMapArchive& ar) { area.Serialize(ar, 0, CMapArchive::kFormatMinor, true); });
}

template <class Area>
std::vector<PointF> Band(Area& area, int index)
{
    GraphicsPath band(Gdiplus::FillModeAlternate);
    area.AppendWallPath(&band, index);
    return band.GetPoints();
}

template <class Area>
class WalledAreaSnapshot : public testing::Test {};
using WalledAreas = testing::Types<CRoomItem, CCorridorItem>;
TYPED_TEST_SUITE(WalledAreaSnapshot, WalledAreas);

TYPED_TEST(WalledAreaSnapshot, HoldsTheSameBytesBeforeAndAfterTheWallsAreBuilt)
{
    auto area = MakeArea<TypeParam>(10, 20, 150, 120);
    const std::string unbuilt = Snapshot(*area);
    for (int index : {WALL_PATH_FLOOR_SIDE, WALL_PATH_FAR_SIDE, WALL_PATH_BOTH})
        ASSERT_FALSE(Band(*area, index).empty());
    EXPECT_TRUE(Snapshot(*area) == unbuilt);
}

TYPED_TEST(WalledAreaSnapshot, AnAreaReadBackDrawsTheWallsOfWhatItRead)
{
    auto written = MakeArea<TypeParam>(10, 20, 150, 120);
    const std::string snapshot = Snapshot(*written);

    // The reference: a new area read from the snapshot builds its own bands.
    TypeParam fresh;
    ASSERT_TRUE(ReadUndoSnapshot(snapshot, [&](CMapArchive& ar) { fresh.Serialize(ar, 0, CMapArchive::kFormatMinor, true); }));

    // Undo reads the snapshot into the area as it stands: moved and resized,
    // with the bands of that outline built (and moved along with it).
    auto target = MakeArea<TypeParam>(200, 240, 90, 60);
    for (int index : {WALL_PATH_FLOOR_SIDE, WALL_PATH_FAR_SIDE, WALL_PATH_BOTH})
        ASSERT_FALSE(Band(*target, index).empty());
    const Gdiplus::Matrix move(1, 0, 0, 1, 35, -12);
    target->Transform(move, false);
    ASSERT_TRUE(ReadUndoSnapshot(snapshot, [&](CMapArchive& ar) { target->Serialize(ar, 0, CMapArchive::kFormatMinor, true); }));

    for (int index : {WALL_PATH_FLOOR_SIDE, WALL_PATH_FAR_SIDE, WALL_PATH_BOTH}) {
        SCOPED_TRACE(index);
        const std::vector<PointF> expected = Band(fresh, index);
        ASSERT_FALSE(expected.empty());
        EXPECT_EQ(Band(*target, index), expected);
        EXPECT_EQ(Band(*written, index), expected);
    }
}

}  // namespace
