#include "document/DocVars.h"

#include "records/MapArchive.h"
#include "items/label/LabelProperties.h"
#include "items/landmass/LandmassItem.h"
#include "items/base/StandInItem.h"
#include "support/RecordArchive.h"

#include "items/pool/ZoneItem.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <sstream>
#include <vector>

using qlmtest::ReadBinary;
using qlmtest::WriteBinary;

namespace {

// Document variables whose top-level items carry the given ids (and, as a
// mark of the state they come from, the id plus offset as group id).
std::unique_ptr<CDocVars> VarsWithIds(const std::vector<int>& ids, int offset = 0)
{
    auto vars = std::make_unique<CDocVars>();
    for (int id : ids) {
        auto item = std::make_unique<CLandmassItem>();
        item->SetId(id);
        item->SetGroupId(id + offset);
        vars->GetItems().push_back(std::move(item));
    }
    return vars;
}

std::string Snapshot(CDocVars& vars)
{
    return WriteBinary([&](CMapArchive& ar) { vars.Serialize(ar, 0, CMapArchive::kFormatMinor, nullptr, nullptr, true); });
}

void ReadSnapshot(CDocVars& vars, const std::string& bytes)
{
    std::stringbuf buffer(bytes);
    CMapArchive ar(buffer, false);
    vars.Serialize(ar, 0, CMapArchive::kFormatMinor, nullptr, nullptr, true);
    EXPECT_TRUE(ar.IsOk()) << ar.GetError();
}

}  // namespace

TEST(DocVars, ASnapshotReadMatchesTheStoredItemsWithThePresentOnesById)
{
    constexpr int A = 11, B = 12, C = 13, D = 14, X = 20;
    struct Case {
        const char* what;
        std::vector<int> present;
        std::vector<int> stored;
        std::vector<int> reused;  // stored ids whose present object reads in place
    } const cases[] = {
        {"unchanged", {A, B, C, D}, {A, B, C, D}, {A, B, C, D}},
        {"one gone in the middle", {A, B, C, D}, {A, B, D}, {A, B, D}},
        {"one more at position 1", {A, B}, {A, X, B}, {A, B}},
        {"two fewer at the end", {A, B, C, D}, {A, B}, {A, B}},
        {"none stored", {A, B}, {}, {}},
        {"two gone together", {A, B, C, D}, {A, D}, {A}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto present = VarsWithIds(c.present);
        std::map<int, CLandmassItem*> objects;
        for (const auto& item : present->GetItems())
            objects[item->GetId()] = item.get();
        auto stored = VarsWithIds(c.stored, 100);
        ReadSnapshot(*present, Snapshot(*stored));

        const auto& items = present->GetItems();
        ASSERT_EQ(items.size(), c.stored.size());
        for (size_t i = 0; i < items.size(); ++i) {
            const int id = c.stored[i];
            EXPECT_EQ(items[i]->GetId(), id);
            EXPECT_EQ(items[i]->GetGroupId(), id + 100);  // the stored state, read in
            const bool reused = std::find(c.reused.begin(), c.reused.end(), id) != c.reused.end();
            EXPECT_EQ(items[i].get() == objects[id], reused) << "id " << id;
        }
    }
}

TEST(DocVars, ReadingAMapFileReplacesEveryItem)
{
    auto stored = VarsWithIds({1, 2, 3});
    constexpr int minor = CMapArchive::kFormatMinor;
    const std::string bytes =
        WriteBinary([&](CMapArchive& ar) { stored->Serialize(ar, 0, CMapArchive::kFormatMinor, nullptr, nullptr, false); });
    auto present = VarsWithIds({1, 2, 3, 4});
    std::vector<CLandmassItem*> before;
    for (const auto& item : present->GetItems())
        before.push_back(item.get());
    ASSERT_TRUE(ReadBinary(bytes, 0, CMapArchive::kFormatMinor, [&](CMapArchive& ar) {
        present->Serialize(ar, 0, CMapArchive::kFormatMinor, nullptr, nullptr, false);
    }));
    ASSERT_EQ(present->GetItems().size(), 3u);
    for (const auto& item : present->GetItems()) {
        EXPECT_EQ(std::find(before.begin(), before.end(), item.get()), before.end());
        EXPECT_EQ(item->GetId(), 0);  // files hold no ids; the document gives new ones
    }
}

TEST(DocVars, SnapshotsHoldTheGridBorderAndProjectionButNotThePendingRecordOrLayerStates)
{
    CDocVars stored;
    stored.GetGridSettings().HorSpace = 33;
    stored.GetBorder().SetLineSize(44);
    stored.GetProjectionSettings().LatInterval = 55;
    stored.GetUndoRecord().Subject = UNDO_SUBJECT_GRID;
    stored.SetLayerExpansionStates({true});
    const std::string snapshot = Snapshot(stored);
    const std::string file =
        WriteBinary([&](CMapArchive& ar) { stored.Serialize(ar, 0, CMapArchive::kFormatMinor, nullptr, nullptr, false); });
    // (A file holds the theme's later records after its items, a snapshot
    // not.)
    const size_t tail = WriteBinary([&](CMapArchive& ar) { stored.SerializeTail(ar); }).size() -
                        WriteBinary([](CMapArchive&) {}).size();
    EXPECT_GT(snapshot.size(), file.size() - tail);

    CDocVars read;
    read.GetUndoRecord().Subject = UNDO_SUBJECT_ROAD;
    read.SetLayerExpansionStates({false, false});
    ReadSnapshot(read, snapshot);
    EXPECT_EQ(read.GetGridSettings().HorSpace, 33);
    EXPECT_EQ(read.GetBorder().GetLineSize(), 44);
    EXPECT_EQ(read.GetProjectionSettings().LatInterval, 55);
    EXPECT_EQ(read.GetUndoRecord().Subject, UNDO_SUBJECT_ROAD);
    EXPECT_EQ(read.GetLayerExpansionStates(), (std::vector<bool>{false, false}));
}

namespace {

// The theme's bytes as a file of format 0.25 holds them: its label record
// without the background shape, fill and outline, which came with 0.26, and
// the records completed in 0.27 with their base alone.
std::string WithFormat025Records(const CMapTheme& stored, std::string theme)
{
    for (ItemType type : qlmtest::kRecordsCompletedIn027)
        // (A theme holds no link record and never stores its bridge, plot or
        // wall tower record.)
        if (const CItemProperties* record = stored.GetProperties(type);
            record && type != ItemType::Bridge && type != ItemType::Plot && type != ItemType::WallTower)
            theme = qlmtest::WithRecordsAsBefore027(theme, {record});
    CLabelProperties label;
    const std::string full = WriteBinary([&](CMapArchive& ar) { label.Serialize(ar); });
    CStandInProperties base(ItemType::Label);
    const size_t shapeAt = WriteBinary([&](CMapArchive& ar) { base.Serialize(ar); }).size() + 3 * 4;
    CSolidFillProp fill = label.GetBackgroundFill();
    COutlineProp outline = label.GetBackgroundOutline();
    const size_t background = WriteBinary([&](CMapArchive& ar) { fill.Serialize(ar, 0, 26); }).size() +
                              WriteBinary([&](CMapArchive& ar) { outline.Serialize(ar, 0, 26); }).size();
    const std::string older = full.substr(0, shapeAt) + full.substr(shapeAt + 4, full.size() - shapeAt - 4 - background);
    const size_t at = theme.find(full);
    EXPECT_NE(at, std::string::npos);
    if (at != std::string::npos)
        theme.replace(at, full.size(), older);
    return theme;
}

}  // namespace

TEST(DocVars, MetadataIsReadFromFormat026On)
{
    CDocVars stored;
    stored.GetMetadata().SetTitle(wxS("Atlas"));
    // The zone's record holds the region's values: named, its bytes are its
    // own to find.
    auto* zone = new CZoneProperties;
    CNameProp name;
    name.SetName(wxS("Glade"));
    zone->SetName(name);
    stored.GetTheme().SetProperties(zone);
    // A file of format 0.25 has no metadata: the same records without it.
    const std::string theme = WriteBinary([&](CMapArchive& ar) { stored.GetTheme().Serialize(ar, 0, 26); });
    const std::string without = WithFormat025Records(stored.GetTheme(), theme) + WriteBinary([&](CMapArchive& ar) {
        stored.GetMapSettings().Serialize(ar);
        stored.GetCanvas().Serialize(ar, 0, 26);
        stored.GetShorelineSettings().Serialize(ar, 0, 26);
        stored.GetLabelStyles().Serialize(ar, 0, 26);
        ar.WriteCount(0);
    });
    const std::string with =
        WriteBinary([&](CMapArchive& ar) { stored.Serialize(ar, 0, CMapArchive::kFormatMinor, nullptr, nullptr, false); });

    CDocVars old;
    old.GetMetadata().SetTitle(wxS("Kept"));
    ASSERT_TRUE(ReadBinary(without, 0, 25, [&](CMapArchive& ar) { old.Serialize(ar, 0, 25, nullptr, nullptr, false); }));
    EXPECT_EQ(old.GetMetadata().GetTitle(), wxS("Kept"));
    CDocVars current;
    ASSERT_TRUE(ReadBinary(with, 0, CMapArchive::kFormatMinor,
                           [&](CMapArchive& ar) { current.Serialize(ar, 0, CMapArchive::kFormatMinor, nullptr, nullptr, false); }));
    EXPECT_EQ(current.GetMetadata().GetTitle(), wxS("Atlas"));
}

TEST(DocVars, AStreamCutShortStopsTheReadAndKeepsNoHalfItem)
{
    auto stored = VarsWithIds({1, 2, 3});
    const std::string snapshot = Snapshot(*stored);
    auto present = VarsWithIds({1, 2, 3});
    std::stringbuf buffer(snapshot.substr(0, snapshot.size() - 3));
    CMapArchive ar(buffer, false);
    present->Serialize(ar, 0, CMapArchive::kFormatMinor, nullptr, nullptr, true);
    EXPECT_FALSE(ar.IsOk());
    EXPECT_EQ(present->GetItems().size(), 3u);  // nothing destroyed on a failed read

    auto fresh = VarsWithIds({});
    std::stringbuf again(snapshot.substr(0, snapshot.size() - 3));
    CMapArchive cut(again, false);
    fresh->Serialize(cut, 0, CMapArchive::kFormatMinor, nullptr, nullptr, true);
    EXPECT_EQ(fresh->GetItems().size(), 2u);  // the third record was cut short
}

// A list of item objects compared with the addresses noted from it: the
// count of those alike up to the first that differs, wherever that falls
// (within a first run of addresses, at the edge of one, at the very end),
// and the whole count when none does.
TEST(DocVars, TheObjectsAlikeAreCountedUpToTheFirstThatDiffers)
{
    std::vector<std::unique_ptr<CLandmassItem>> items;
    for (int i = 0; i < 700; ++i)
        items.push_back(std::make_unique<CLandmassItem>());
    std::vector<const CLandmassItem*> noted;
    for (const auto& item : items)
        noted.push_back(item.get());
    EXPECT_EQ(CountSameObjects(items.data(), noted.data(), items.size()), items.size());
    EXPECT_EQ(CountSameObjects(items.data() + 5, noted.data() + 5, 300), 300u);
    const CLandmassItem other;
    for (const size_t apart : {size_t(0), size_t(3), size_t(255), size_t(256), size_t(511), size_t(600), size_t(699)}) {
        SCOPED_TRACE(apart);
        std::vector<const CLandmassItem*> changed = noted;
        changed[apart] = &other;
        EXPECT_EQ(CountSameObjects(items.data(), changed.data(), items.size()), apart);
        if (apart + 1 < items.size())
            EXPECT_EQ(CountSameObjects(items.data() + apart + 1, changed.data() + apart + 1, items.size() - apart - 1),
                      items.size() - apart - 1);
    }
}
