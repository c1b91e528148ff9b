// The landmass's record with its children: both forms, the version gates,
// the merge by id of undo snapshots and damaged streams.
#include "items/landmass/LandmassItem.h"

#include "records/MapArchive.h"
#include "items/landmass/LandmassTestItems.h"
#include "support/RecordArchive.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <sstream>

using namespace qlmtest;
using Gdiplus::RectF;

namespace {

// The type codes of the 29 child lists, in rising order with 16, 26 and 31 left out. A landmass
// writes one count for each list, so the literal 29 in the tests below has to change together with
// this table. A type's place in the table also decides where its child is put and looked for.
constexpr int kHeldTypes[] = {3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 17, 18,
                              19, 20, 21, 22, 23, 24, 25, 27, 28, 29, 30, 32, 33, 34};
const int kPool = static_cast<int>(ItemType::Pool);
const int kLink = static_cast<int>(ItemType::Link);

// Made-up addresses with no library behind them. The tests pass them in and compare them, so code
// that followed one while reading would crash. Two different values reveal a symbol library handed
// over in place of a texture source.
CPictureLibrary* const kSymbols = reinterpret_cast<CPictureLibrary*>(0x1000);
CPictureLibrary* const kTextures = reinterpret_cast<CPictureLibrary*>(0x2000);

// A landmass with one child of each type, child i a square at (10 i, 10 i)
// named after its type; its cave holds a wall holding a door.
std::unique_ptr<CLandmassItem> MakeFullLandmass()
{
    auto land = MakeLandmass(0, 0, 500, 500);
    land->SetPictureLibraries(kSymbols, kTextures);
    // The opposite of what a new landmass has, so a reader that skipped the flag would be noticed.
    land->SetShorelineVisible(false);
    float at = 0;
    for (int type : kHeldTypes) {
        // The picture sources are null here, so a non-null one found after reading must come from
        // the landmass that read the record.
        CItem* child = CParentItem::NewChild(static_cast<ItemType>(type), nullptr, nullptr);
        // A link is a marker: its position, no path.
        if (type == kLink)
            child->SetPosition(Gdiplus::PointF(at, at));
        else
            child->GetPath()->AddRectangle(RectF(at, at, 5, 5));
        child->SetName(std::to_wstring(type));
        land->GetChildrenOfType(type)->push_back(child);
        at += 10;
    }
    // The door ends up three levels below the landmass, so a round trip has to go through the
    // children of children as well.
    CItem* cave = (*land->GetChildrenOfType(static_cast<int>(ItemType::Cave)))[0];
    auto& wall = AddChild<CWallItem>(*CParentItem::AsParent(cave), 1, 2, 3, 4);
    auto& door = AddChild<CDoorWinItem>(wall, 2, 3, 1, 1);
    door.SetName(L"door");
    // The door sits fitted on its wall, as the wall fits it again on reading.
    door.SetHost(&wall);
    // The wall's rectangle starts at (1, 2) and is 3 wide and 4 high, so (2, 2) is a point on its
    // upper edge.
    door.MoveCenterTo(Gdiplus::PointF(2, 2), false);
    const CWallBandProp walls = wall.CopyProperties().AsWalls();
    door.ApplyHostProperties(walls, walls.GetStroke(), walls.GetStroke());
    return land;
}

// The last argument true chooses the snapshot form; the document forms are written with false.
// ReadSnapshot has to pass the same value, or the two sides disagree on the layout.
std::string SnapshotOf(CLandmassItem& land)
{
    return WriteBinary([&](CMapArchive& ar) { land.Serialize(ar, 0, CMapArchive::kFormatMinor, true); });
}

// Reads a snapshot into a landmass that may already hold children. The stored id must be that of
// the landmass read into, which holds for two landmasses whose ids were left as made. A mismatch
// is reported but does not stop the reading; the result tells only whether the archive is still in
// order.
bool ReadSnapshot(const std::string& bytes, CLandmassItem& land)
{
    std::stringbuf buffer(bytes);
    CMapArchive ar(buffer, false);
    // The container takes the first copy of the id.
    int32_t id = 0;
    EXPECT_TRUE(ar.PeekItemId(id));
    EXPECT_EQ(id, land.GetId());
    land.Serialize(ar, 0, CMapArchive::kFormatMinor, true);
    return ar.IsOk();
}

// Works out what MakeFullLandmass built by walking the type table with the same step of 10 (type 3
// at 0, type 4 at 10, type 34 at 280), so both must be changed together. A failed ASSERT leaves
// this helper only; the calling test goes on.
void ExpectSameTree(CLandmassItem& read)
{
    EXPECT_FALSE(read.IsShorelineVisible());
    float at = 0;
    for (int type : kHeldTypes) {
        SCOPED_TRACE(type);
        const auto& children = *read.GetChildrenOfType(type);
        ASSERT_EQ(children.size(), 1u);
        EXPECT_EQ(children[0]->GetType(), type);
        EXPECT_EQ(children[0]->GetProperties()->GetName().GetName(), wxString(std::to_string(type)));
        RectF r;
        children[0]->GetPath()->GetBounds(&r);
        EXPECT_FLOAT_EQ(type == kLink ? children[0]->GetPosition().X : r.X, at);
        at += 10;
    }
    // The loop has already returned unless each list holds exactly one child, so taking the first
    // is allowed here.
    CItem* cave = (*read.GetChildrenOfType(static_cast<int>(ItemType::Cave)))[0];
    const auto& walls = *CParentItem::AsParent(cave)->GetChildrenOfType(static_cast<int>(ItemType::Wall));
    ASSERT_EQ(walls.size(), 1u);
    const auto& doors = *CParentItem::AsParent(walls[0])->GetChildrenOfType(static_cast<int>(ItemType::DoorWindow));
    ASSERT_EQ(doors.size(), 1u);
    EXPECT_EQ(doors[0]->GetProperties()->GetName().GetName(), "door");
}

CItem* PoolAt(CLandmassItem& land, size_t i)
{
    return (*land.GetChildrenOfType(kPool))[i];
}

// A landmass holding pools with the given ids.
std::unique_ptr<CLandmassItem> WithPools(std::initializer_list<int> ids)
{
    auto land = MakeLandmass(0, 0, 100, 100);
    for (int id : ids)
        AddChild<CPoolItem>(*land).SetId(id);
    return land;
}

// The ids come in list order, so comparing them checks the order of the children too.
std::vector<int> PoolIds(CLandmassItem& land)
{
    std::vector<int> ids;
    for (CItem* pool : *land.GetChildrenOfType(kPool))
        ids.push_back(pool->GetId());
    return ids;
}

}  // namespace

TEST(LandmassArchive, ALandmassWithOneChildOfEachTypeRoundTripsInBothForms)
{
    auto land = MakeFullLandmass();
    const std::string xml = WriteXml([&](CMapArchive& ar) { land->Serialize(ar, 0, CMapArchive::kFormatMinor, false); });
    CLandmassItem fromXml;
    // The sources are set before reading because the children are made during it and get theirs
    // from this landmass.
    fromXml.SetPictureLibraries(kSymbols, kTextures);
    ASSERT_TRUE(ReadXml(xml, [&](CMapArchive& ar) { fromXml.Serialize(ar, 0, CMapArchive::kFormatMinor, false); }));
    ExpectSameTree(fromXml);

    const std::string binary = WriteBinary([&](CMapArchive& ar) { land->Serialize(ar, 0, CMapArchive::kFormatMinor, false); });
    CLandmassItem fromBinary;
    fromBinary.SetPictureLibraries(kSymbols, kTextures);
    ASSERT_TRUE(ReadBinary(binary, 0, CMapArchive::kFormatMinor, [&](CMapArchive& ar) { fromBinary.Serialize(ar, 0, CMapArchive::kFormatMinor, false); }));
    ExpectSameTree(fromBinary);

    // With no child to match, an empty landmass has to make the whole tree from the snapshot.
    CLandmassItem fromSnapshot;
    ASSERT_TRUE(ReadSnapshot(SnapshotOf(*land), fromSnapshot));
    ExpectSameTree(fromSnapshot);
    // Written again, the read tree gives the same bytes.
    EXPECT_EQ(WriteBinary([&](CMapArchive& ar) { fromBinary.Serialize(ar, 0, CMapArchive::kFormatMinor, false); }), binary);
}

TEST(LandmassArchive, NewChildrenGetThePictureSourcesOfTheirType)
{
    auto land = MakeFullLandmass();
    const std::string xml = WriteXml([&](CMapArchive& ar) { land->Serialize(ar, 0, CMapArchive::kFormatMinor, false); });
    CLandmassItem read;
    read.SetPictureLibraries(kSymbols, kTextures);
    ASSERT_TRUE(ReadXml(xml, [&](CMapArchive& ar) { read.Serialize(ar, 0, CMapArchive::kFormatMinor, false); }));
    // Picks the one child of a type. A feature gets symbols but no textures, a region textures but
    // no symbols, and a cave both, so handing both sources to every child would fail below.
    auto first = [&](ItemType type) { return (*read.GetChildrenOfType(static_cast<int>(type)))[0]; };
    EXPECT_EQ(ItemCast<CFeatureItem>(first(ItemType::Feature))->GetSymbolLibrary(), kSymbols);
    EXPECT_EQ(ItemCast<CFeatureItem>(first(ItemType::Feature))->GetTextureSource(), nullptr);
    EXPECT_EQ(ItemCast<CCaveItem>(first(ItemType::Cave))->GetSymbolLibrary(), kSymbols);
    EXPECT_EQ(ItemCast<CCaveItem>(first(ItemType::Cave))->GetTextureSource(), kTextures);
    EXPECT_EQ(ItemCast<CRoomItem>(first(ItemType::ClosedArea))->GetTextureSource(), kTextures);
    EXPECT_EQ(ItemCast<CRegionItem>(first(ItemType::Region))->GetTextureSource(), kTextures);
    EXPECT_EQ(ItemCast<CRegionItem>(first(ItemType::Region))->GetSymbolLibrary(), nullptr);
    EXPECT_EQ(ItemCast<CSearouteItem>(first(ItemType::TravelRoute))->GetTextureSource(), nullptr);
    EXPECT_EQ(ItemCast<CWindroseItem>(first(ItemType::Windrose))->GetTextureSource(), nullptr);
}

TEST(LandmassArchive, ALandmassWithoutChildrenWritesTwentyNineZeroCounts)
{
    CLandmassItem land;
    const std::string bytes = WriteBinary([&](CMapArchive& ar) { land.Serialize(ar, 0, CMapArchive::kFormatMinor, false); });
    // Without this check a shorter record would wrap the unsigned subtraction below, and substr
    // would throw instead of the test failing. The 29 counts of 4 bytes make 116 bytes.
    ASSERT_GE(bytes.size(), 29u * 4);
    EXPECT_EQ(bytes.substr(bytes.size() - 29 * 4), std::string(29 * 4, '\0'));
}

TEST(LandmassArchive, ASnapshotKeepsTheChildrenWhoseIdsMatch)
{
    struct Case {
        const char* what;
        std::initializer_list<int> live;
        std::initializer_list<int> stored;
        std::vector<int> kept;  // ids whose objects must survive
    };
    const Case cases[] = {
        {"one missing in the middle", {1, 2, 3}, {1, 3}, {1, 3}},
        {"fewer at the end", {1, 2, 3, 4}, {1, 2}, {1, 2}},
        {"a new one inserted", {1, 3}, {1, 2, 3}, {1, 3}},
        {"all new", {}, {5, 6}, {}},
        {"unchanged", {1, 2}, {1, 2}, {1, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto stored = WithPools(c.stored);
        auto live = WithPools(c.live);
        // The objects by id as they were before the reading. Those the snapshot lacks may be gone
        // afterwards, so these pointers are compared and not followed.
        std::map<int, CItem*> before;
        for (CItem* pool : *live->GetChildrenOfType(kPool)) {
            before[pool->GetId()] = pool;
            // Every live child is selected, so each one dropped by the reading was also in the
            // selected list. With 1, 2, 3 live and 1, 3 stored, an entry left for pool 2 would
            // point to an object no longer in the landmass.
            pool->SetSelected(true, Gdiplus::PointF(0, 0), CViewContext());
        }
        live->RebuildSelectedList();
        ASSERT_TRUE(ReadSnapshot(SnapshotOf(*stored), *live));
        EXPECT_EQ(PoolIds(*live), std::vector<int>(c.stored));
        for (int id : c.kept) {
            const auto& pools = *live->GetChildrenOfType(kPool);
            // The address is compared, not the id: a new object with the same id would satisfy the
            // check of ids above but lose whatever else refers to the old one.
            EXPECT_NE(std::find(pools.begin(), pools.end(), before[id]), pools.end()) << id;
        }
        // The selection names only children that are still there.
        for (CItem* entry : live->GetSelectedChildList()) {
            const auto& pools = *live->GetChildrenOfType(kPool);
            EXPECT_NE(std::find(pools.begin(), pools.end(), entry), pools.end());
        }
    }
}

TEST(LandmassArchive, ASnapshotReachesTheChildrenOfAChildParent)
{
    auto land = MakeFullLandmass();
    const std::string snapshot = SnapshotOf(*land);
    CItem* cave = (*land->GetChildrenOfType(static_cast<int>(ItemType::Cave)))[0];
    CItem* wall = (*CParentItem::AsParent(cave)->GetChildrenOfType(static_cast<int>(ItemType::Wall)))[0];
    wall->SetId(77);  // the wall a later edit replaced: the stored one comes back as a new object
    auto& doors = *CParentItem::AsParent(wall)->GetChildrenOfType(static_cast<int>(ItemType::DoorWindow));
    ASSERT_TRUE(ReadSnapshot(snapshot, *land));
    // The cave's id still matches, so the same object must be filled in place while its wall is
    // exchanged. The tree check then demands exactly one wall, which rules out the one numbered 77
    // staying beside the stored one.
    EXPECT_EQ((*land->GetChildrenOfType(static_cast<int>(ItemType::Cave)))[0], cave);
    ExpectSameTree(*land);
    (void)doors;
}

TEST(LandmassArchive, OlderFormatsLackTheLaterLists)
{
    // Written now; the later lists (and before 0.22 the shoreline flag)
    // are taken out as an older program would not have written them.
    auto land = MakeLandmass(0, 0, 10, 10);
    land->SetShorelineVisible(false);
    AddChild<CPoolItem>(*land);
    std::string xml = WriteXml([&](CMapArchive& ar) {
        land->Serialize(ar, 0, CMapArchive::kFormatMinor, false);
        // A marker behind the record. A reader that expects one list too many or too few is out of
        // step here and does not get 42.
        ar.WriteInt(PropertyKey::Opacity, 42);  // what follows the landmass
    });
    // Removes the last empty list, whose element is 18 characters long, so repeated calls work
    // backwards from the end. The pool's list has a count of 1 and is not matched. If no empty
    // list were left, erase would throw.
    auto dropLastList = [](std::string& text) { text.erase(text.rfind("<Children Ct=\"0\"/>"), 18); };
    auto readAt = [](const std::string& text, int minor, CLandmassItem& read, int32_t& next) {
        return ReadXml(text, [&](CMapArchive& ar) {
            read.Serialize(ar, 0, minor, false);
            (void)ar.ReadInt(PropertyKey::Opacity, next);
        });
    };

    dropLastList(xml);  // no windroses
    {
        CLandmassItem read;
        int32_t next = 0;
        // At minor version 23 the flag and the contour region and light source lists are still
        // expected; only the windroses are not.
        ASSERT_TRUE(readAt(xml, 23, read, next));
        EXPECT_EQ(next, 42);
        EXPECT_FALSE(read.IsShorelineVisible());
        EXPECT_EQ(read.GetChildrenOfType(kPool)->size(), 1u);
    }
    dropLastList(xml);  // no contour regions
    dropLastList(xml);  // no light sources
    const size_t flag = xml.find("<IsShorelineVisible>");
    ASSERT_NE(flag, std::string::npos);
    // The closing tag is 21 characters long, so this cuts the element from its opening tag to the
    // end of its closing one.
    xml.erase(flag, xml.find("</IsShorelineVisible>") + 21 - flag);
    {
        CLandmassItem read;
        int32_t next = 0;
        ASSERT_TRUE(readAt(xml, 21, read, next));
        EXPECT_EQ(next, 42);
        EXPECT_TRUE(read.IsShorelineVisible());  // the flag a new landmass has
        EXPECT_EQ(read.GetChildrenOfType(kPool)->size(), 1u);
    }
}

TEST(LandmassArchive, DamagedChildListsAreRefusedWithoutACrash)
{
    // The first child list's count sits right after the landmass's own
    // fields, which a landmass without children ends with 29 counts.
    CLandmassItem empty;
    // Taking the 116 bytes of counts off an empty record gives the offset of the first count. It
    // fits the landmass below too, because that one is also left as made and its own fields take
    // up the same space.
    const size_t countAt = WriteBinary([&](CMapArchive& ar) { empty.Serialize(ar, 0, CMapArchive::kFormatMinor, false); }).size() - 29 * 4;
    auto land = std::make_unique<CLandmassItem>();
    AddChild<CRegionItem>(*land);
    AddChild<CRegionItem>(*land);
    const std::string good = WriteBinary([&](CMapArchive& ar) { land->Serialize(ar, 0, CMapArchive::kFormatMinor, false); });
    auto withCount = [&](int32_t count) {
        std::string bytes = good;
        bytes.replace(countAt, 4, Bytes().Int(count).Str());
        return bytes;
    };
    struct Case {
        const char* what;
        std::string bytes;
        size_t regionsKept;  // the children read whole before the failure
    };
    // Cutting 28 * 4 bytes removes the empty lists after the regions, and 10 more reach into the
    // second region, so one is kept. Cutting just 10 bytes takes the last two counts and half of
    // the one before, after both regions were read whole. A bad count must be refused before a
    // single child is made.
    const Case binary[] = {
        {"negative count", withCount(-1), 0},
        {"count above the data", withCount(0x7FFFFFFF), 0},
        {"second record cut short", good.substr(0, good.size() - 28 * 4 - 10), 1},
        {"lists cut short", good.substr(0, good.size() - 10), 2},
    };
    for (const Case& c : binary) {
        CLandmassItem read;
        EXPECT_FALSE(ReadBinary(c.bytes, 0, CMapArchive::kFormatMinor, [&](CMapArchive& ar) { read.Serialize(ar, 0, CMapArchive::kFormatMinor, false); })) << c.what;
        // A child whose record failed is never kept.
        EXPECT_EQ(read.GetChildrenOfType(static_cast<int>(ItemType::Region))->size(), c.regionsKept) << c.what;
    }

    const std::string xml = WriteXml([&](CMapArchive& ar) { land->Serialize(ar, 0, CMapArchive::kFormatMinor, false); });
    // The 16 characters replaced are the start of the element up to the closing quote of its
    // count, so the two region records behind it stay untouched.
    auto withCt = [&](const std::string& ct) {
        std::string text = xml;
        const size_t at = text.find("<Children Ct=\"2\"");
        text.replace(at, 16, "<Children Ct=\"" + ct + "\"");
        return text;
    };
    // In turn a negative count, more children than the two present, a number beyond 32 bits and no
    // number at all.
    for (const std::string& ct : {"-1", "40", "99999999999", "two"}) {
        CLandmassItem read;
        EXPECT_FALSE(ReadXml(withCt(ct), [&](CMapArchive& ar) { read.Serialize(ar, 0, CMapArchive::kFormatMinor, false); })) << ct;
    }
}
