// Rooms and stairs in the files of each format: maps saved before closed
// areas and stairs had their full records hold the shared child layout
// (the record's base only, the room's lists in their older order); they open
// with the new fields at their defaults. Files of the current format give
// the full records back.
#include "items/closedarea/RoomItem.h"
#include "items/closedarea/RoomProperties.h"
#include "items/light/LightSourceItem.h"
#include "items/pool/PoolItem.h"
#include "items/pool/ZoneItem.h"
#include "items/stairs/StairsItem.h"
#include "items/stairs/StairsProperties.h"
#include "items/stairs/StairsToolSettings.h"
#include "support/OlderChildren.h"
#include "support/RecordArchive.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

using Gdiplus::PointF;
using Gdiplus::RectF;

namespace {

// The classes rooms and stairs were written by in format 0.26: the shared
// child templates with the base record only.
class CPlainStairsProperties : public TChildProperties<CPlainStairsProperties, ItemType::Stairs> {};
class CPlainStairsItem
    : public TChildItem<CItem, CPlainStairsItem, CPlainStairsProperties, ItemType::Stairs, GEOMETRY_OPEN> {};
using qlmtest::CPlainPoolItem;
using qlmtest::CPlainLightSourceItem;
using qlmtest::CPlainZoneItem;
class CPlainRoomProperties : public TChildProperties<CPlainRoomProperties, ItemType::ClosedArea> {};
class CPlainRoomItem
    : public TChildParent<CPlainRoomItem, CPlainRoomProperties, ItemType::ClosedArea, GEOMETRY_CLOSED, ItemType::Pool,
                          ItemType::Wall, ItemType::Structure, ItemType::Stairs, ItemType::DoorWindow, ItemType::Path,
                          ItemType::Stream, ItemType::Zone, ItemType::LightSource, ItemType::Label, ItemType::Feature,
                          ItemType::Link> {};

constexpr int32_t kAfterwards = 4242;

CNameProp Named(const char* name)
{
    CNameProp prop;
    prop.SetName(wxString::FromUTF8(name));
    return prop;
}

template <class T>
T* AddTo(CParentItem& room, ItemType type, float x, float y)
{
    auto* child = new T();
    child->GetPath()->AddRectangle(RectF(x, y, 10, 10));
    room.GetChildrenOfType(static_cast<int>(type))->push_back(child);
    return child;
}

// A pool, a zone and a light source beside the stairs: each list read in
// another's place would put them elsewhere. Files of format 0.26 hold the
// pool, the zone and the light in the shared child layout.
template <class Pool = CPoolItem, class Zone = CZoneItem, class Light = CLightSourceItem>
void Furnish(CParentItem& room)
{
    AddTo<Pool>(room, ItemType::Pool, 20, 20);
    AddTo<Zone>(room, ItemType::Zone, 40, 40);
    AddTo<Light>(room, ItemType::LightSource, 60, 60);
}

// What a file holds: the theme's room and stairs records, a room holding a
// staircase, and a value after them.
struct FileContent {
    int minor;
    std::function<void(CMapArchive&, const FileContent&)> write;
    // What reading it must give.
    CRoomProperties roomRecord;
    CStairsProperties stairsRecord;
    CRoomProperties roomItemRecord;
    CStairsItem stairs;
};

FileContent OlderFile()
{
    FileContent file{26};
    file.write = [](CMapArchive& ar, const FileContent&) {
        CPlainRoomProperties room;
        room.SetName(Named("Hall"));
        room.Serialize(ar);
        CPlainStairsProperties stairs;
        stairs.SetName(Named("Steps"));
        stairs.Serialize(ar);
        CPlainRoomItem item;
        item.GetPath()->AddRectangle(RectF(10, 10, 200, 150));
        item.GetProperties()->SetName(Named("Cellar"));
        Furnish<CPlainPoolItem, CPlainZoneItem, CPlainLightSourceItem>(item);
        auto* flight = AddTo<CPlainStairsItem>(item, ItemType::Stairs, 50, 30);
        flight->SetPosition(PointF(50, 30));
        item.Serialize(ar, 0, CMapArchive::kFormatMinor, false);
        ar.WriteInt(PropertyKey::Size, kAfterwards);
    };
    // The base part is read, every other value is the fresh record's.
    file.roomRecord.SetName(Named("Hall"));
    file.stairsRecord.SetName(Named("Steps"));
    file.roomItemRecord.SetName(Named("Cellar"));
    file.stairs.GetPath()->AddRectangle(RectF(50, 30, 10, 10));
    file.stairs.SetPosition(PointF(50, 30));
    return file;
}

FileContent CurrentFile()
{
    FileContent file{CMapArchive::kFormatMinor};
    file.roomRecord.SetName(Named("Hall"));
    file.roomRecord.SetMergeWalls(true);
    CShadowProp outer = file.roomRecord.GetOuterStroke();
    outer.SetShow(true);
    file.roomRecord.SetOuterStroke(outer);
    file.stairsRecord.SetName(Named("Steps"));
    file.stairsRecord.SetLanding(true);
    file.stairsRecord.SetTreadWidth(25);
    file.roomItemRecord.SetName(Named("Cellar"));
    CSolidFillProp fill = file.roomItemRecord.GetFloorFill();
    fill.SetColor(0xFF336699);
    file.roomItemRecord.SetFloorFill(fill);
    CStairsToolSettings tool;
    tool.StairsKind = CStairsToolSettings::kSpiral;
    file.stairs.ApplyToolSettings(tool);
    file.stairs.AddDrawingPoint(PointF(100, 100));
    file.stairs.AddDrawingPoint(PointF(160, 160));
    file.stairs.SetArc(PointF(100, 100), PointF(160, 160), 0.5, 2.0);
    file.stairs.CompleteCreation({});
    file.write = [](CMapArchive& ar, const FileContent& file) {
        CRoomProperties(file.roomRecord).Serialize(ar);
        CStairsProperties(file.stairsRecord).Serialize(ar);
        CRoomItem item;
        item.GetPath()->AddRectangle(RectF(10, 10, 200, 150));
        item.ApplyProperties(&file.roomItemRecord);
        Furnish(item);
        item.GetChildrenOfType(static_cast<int>(ItemType::Stairs))->push_back(file.stairs.Clone());
        item.Serialize(ar, 0, CMapArchive::kFormatMinor, false);
        ar.WriteInt(PropertyKey::Size, kAfterwards);
    };
    return file;
}

size_t Count(CRoomItem& room, ItemType type)
{
    return room.GetChildrenOfType(static_cast<int>(type))->size();
}

TEST(RoomAndStairsFormats, OlderFilesOpenWithDefaultsAndCurrentOnesGiveTheFullRecordsBack)
{
    FileContent older = OlderFile();
    FileContent current = CurrentFile();
    for (FileContent* file : {&older, &current}) {
        for (const bool xml : {false, true}) {
            SCOPED_TRACE(testing::Message() << "format 0." << file->minor << (xml ? " XML" : " binary"));
            CRoomProperties roomRecord;
            CStairsProperties stairsRecord;
            CRoomItem room;
            int32_t afterwards = 0;
            const auto read = [&](CMapArchive& ar) {
                roomRecord.Serialize(ar);
                stairsRecord.Serialize(ar);
                room.Serialize(ar, 0, file->minor, false);
                EXPECT_TRUE(ar.ReadInt(PropertyKey::Size, afterwards));
            };
            const auto write = [file](CMapArchive& ar) { file->write(ar, *file); };
            ASSERT_TRUE(qlmtest::ReadAsFormat(write, file->minor, xml, read));
            EXPECT_EQ(afterwards, kAfterwards);
            EXPECT_TRUE(roomRecord == file->roomRecord);
            EXPECT_TRUE(stairsRecord == file->stairsRecord);
            EXPECT_TRUE(*static_cast<CRoomProperties*>(room.GetProperties()) == file->roomItemRecord);
            EXPECT_EQ(room.GetPath()->GetPoints().size(), 4u);

            EXPECT_EQ(Count(room, ItemType::Pool), 1u);
            EXPECT_EQ(Count(room, ItemType::Zone), 1u);
            EXPECT_EQ(Count(room, ItemType::LightSource), 1u);
            ASSERT_EQ(Count(room, ItemType::Stairs), 1u);
            auto* stairs = static_cast<CStairsItem*>(room.GetChildrenOfType(static_cast<int>(ItemType::Stairs))->front());
            EXPECT_EQ(stairs->GetPath()->GetPoints(), file->stairs.GetPath()->GetPoints());
            EXPECT_TRUE(stairs->GetPosition().Equals(file->stairs.GetPosition()));
            EXPECT_EQ(stairs->GetKind(), file->stairs.GetKind());
            EXPECT_TRUE(stairs->GetCentre().Equals(file->stairs.GetCentre()));
            EXPECT_TRUE(stairs->GetRadiusPoint().Equals(file->stairs.GetRadiusPoint()));
            EXPECT_NEAR(stairs->GetStartAngle(), file->stairs.GetStartAngle(), 1e-8);
            EXPECT_NEAR(stairs->GetSweepAngle(), file->stairs.GetSweepAngle(), 1e-8);
        }
    }
}

}  // namespace
