/*
 * Drives the map document through its whole life: new map, set-up, save, open, undo, close, and
 * the recovery copy, and checks what is left after both success and failure. Most tests build a
 * map with NewMap or FilledMap, write it into a TempFolder and judge the outcome by file bytes,
 * item ids and the modified flag. A RecordingPrompter takes the place of the user and a
 * RecordingRecovery collects the recovery events, so a test can count what was asked, told and
 * announced. Expected bytes are read before the action under test, since the same file may be
 * written over. Failures of the file system are made through the step fault and step observer of
 * AtomicFile.
 */
#include "document/AtlavantDoc.h"

#include "records/AtomicFile.h"
#include "document/TestDocument.h"
#include "document/TestFiles.h"
#include "document/KeptRecords.h"
#include "records/ItemProperties.h"
#include "items/base/ItemRegistry.h"
#include "items/landmass/LandmassItem.h"
#include "support/OddFiles.h"
#include "support/RecordArchive.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <filesystem>
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <set>
#include <string>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using Gdiplus::PointF;
using Gdiplus::RectF;
using Gdiplus::SizeF;
using qlmtest::AddLandmass;
using qlmtest::ItemIds;
using qlmtest::NewMap;
using qlmtest::ReadBytes;
using qlmtest::RecordingPrompter;
using qlmtest::RecordingRecovery;
using qlmtest::TempFolder;
using qlmtest::WriteBytes;

namespace {

// The name alone picks the form: Save writes ".qlm" as binary and ".qlmx" as XML. Tests that loop
// over these names cover both writers and both readers with the same checks.
const char* const kForms[] = {"map.qlm", "map.qlmx"};

// A map with something in every part a file holds: a second landmass in a
// group, shown grid and border, a guideline and metadata.
std::unique_ptr<CAtlavantDoc> FilledMap()
{
    // NewMap already brings the base landmass, so with the two added here the map has three items:
    // index 0 is the base, index 1 the island in group 7, index 2 the one given no group. Tests
    // read the items back by these positions.
    auto doc = NewMap();
    AddLandmass(*doc, 10, 20, 300, 200, 7);
    AddLandmass(*doc, 400, 20, 50, 50);
    doc->GetGrid().SetShown(true);
    doc->GetGrid().HorSpace = 64;
    doc->GetBorder().SetVisible(true);
    doc->GetBorder().SetLineSize(17);
    doc->GetProjection().LatInterval = 30;
    CGuidelineItem guideline;
    // The two arguments come back after a reopening as GetOrientation() true and GetLinePosition()
    // 123.5. That number has an exact binary form, so the tests can compare it for plain equality.
    guideline.SetPlacement(true, 123.5);
    doc->GetGuidelines().push_back(guideline);
    CMapMetadata metadata;
    metadata.SetTitle(wxS("Isles of the North"));
    metadata.SetComments(wxS("two lines\nof comments"));
    doc->GetDocVars().GetMetadata() = metadata;
    // The size is also a search key: the test of oversized maps looks for 2000 and 1500 in the
    // saved bytes and patches them there. A new size here, or a second place in the file that
    // holds the same pair, breaks that test.
    doc->GetDocVars().GetMapSettings().Size = wxSize(2000, 1500);
    return doc;
}

// Saves doc as name and opens the file into a new document, which it saves
// again as "again-" + name: both files must hold the same bytes. Returns the
// reopened document (null when a step failed).
std::unique_ptr<CAtlavantDoc> Reopened(CAtlavantDoc& doc, const TempFolder& folder, const std::string& name)
{
    const std::string again = "again-" + name;
    // The constructor's number seeds the document's random engine. A separate document is needed
    // because reading back into the one that was saved could hide a value the file does not hold.
    auto reopened = std::make_unique<CAtlavantDoc>(2);
    // The order matters: the || leaves Open out when Save has failed, so a failed save is not
    // followed by an attempt to read a file that may not be there.
    if (!doc.Save(folder.File(name)).ok || !reopened->Open(folder.File(name)).ok) {
        ADD_FAILURE() << "the map did not save and open";
        return nullptr;
    }
    // An open makes the file the document's own and its name the title; a later save to another
    // path through SaveToPath must not move either.
    EXPECT_EQ(reopened->GetFilePath(), folder.File(name));
    EXPECT_EQ(reopened->GetTitle(), wxString::FromUTF8(name));
    // A copy: the document keeps its own file and name.
    EXPECT_TRUE(reopened->SaveToPath(folder.File(again)));
    const std::string first = ReadBytes(folder.FileBytes(name));
    // Two empty strings would compare equal below, so the first file is checked to hold something
    // before the comparison counts for anything.
    EXPECT_FALSE(first.empty());
    // The second file is written from what the reader understood of the first. A value that was
    // dropped, rounded or reordered on the way in shows up here as a difference, without the test
    // having to name the field.
    EXPECT_EQ(first, ReadBytes(folder.FileBytes(again)));
    return reopened;
}

}  // namespace

// ---- new maps -------------------------------------------------------------------------------

TEST(AtlavantDoc, ANewMapHoldsOnlyItsBaseLandmassAndIsNotReady)
{
    // A constructed document has no items; the base landmass comes with OnNewDocument, which has
    // to run before the document is used as a map.
    CAtlavantDoc doc(1);
    EXPECT_TRUE(doc.GetDocVars().GetItems().empty());
    ASSERT_TRUE(doc.OnNewDocument());
    // ASSERT and not EXPECT, because front() on an empty list is undefined behaviour.
    ASSERT_EQ(doc.GetDocVars().GetItems().size(), 1u);
    const CLandmassItem& base = *doc.GetDocVars().GetItems().front();
    EXPECT_TRUE(base.IsBaseLandmass());
    EXPECT_EQ(base.GetMapSize(), doc.GetDocVars().GetMapSettings().Size);
    EXPECT_NE(base.GetRenderCacheSlot2(), nullptr);  // the composite cell
    EXPECT_GT(base.GetId(), 0);
    // Creating the map does not make it ready. That takes SetUpNewMap or an open that succeeds, as
    // the tests below show.
    EXPECT_FALSE(doc.IsReady());
    EXPECT_FALSE(doc.IsModified());
}

// The set-up has to become the state at the bottom of the history. If the defaults recorded by the
// new document stayed there, the first undo would bring back their size and not 8000 x 6000.
TEST(AtlavantDoc, TheSetUpOfANewMapIsWhatUndoingItsFirstEditComesBackTo)
{
    // As the new-map flow goes: the template's new document is recorded at
    // the settings' defaults, then the frame gives the map its size.
    auto doc = qlmtest::NewMap();
    CMapSettings settings = doc->GetDocVars().GetMapSettings();
    settings.Size = wxSize(8000, 6000);
    ASSERT_TRUE(doc->SetUpNewMap(settings));
    EXPECT_TRUE(doc->IsReady());
    // The base landmass carries a map size of its own, so a change of the map settings has to
    // reach it as well.
    EXPECT_EQ(doc->GetDocVars().GetBaseLandmass()->GetMapSize(), wxSize(8000, 6000));

    const CLandmassItem* land = qlmtest::AddLandmass(*doc, 100, 100, 300, 300);
    ASSERT_TRUE(doc->RecordUndoAction(UNDO_SUBJECT_LANDMASS, UNDO_ACTION_ADD, {land->GetId()}, PointF(0, 0),
                                      SizeF(1, 1)));
    ASSERT_TRUE(doc->Undo());
    // Back to the base alone: two items before the undo, one after it.
    EXPECT_EQ(doc->GetDocVars().GetItems().size(), 1u);
    EXPECT_EQ(doc->GetDocVars().GetMapSettings().Size, wxSize(8000, 6000));
    // The set-up is no step of its own, so once the island is undone there is nothing further to
    // go back to.
    EXPECT_FALSE(doc->CanUndo());
}

// The new-map dialog's map: the theme with its own map settings, the
// dialog's settings over them, the graticule 100 pixels narrower than the
// map and the grid over all of it.
TEST(AtlavantDoc, ANewMapFromTheDialogTakesItsSettingsOverTheThemes)
{
    auto doc = qlmtest::NewMap();
    CMapTheme theme;
    theme.ResetToDefaults();
    theme.SetName(wxS("Parchment"));
    CMapSettings themeSettings;
    // 900 x 900 differs from the dialog's 1500 x 1000 in both sides, so it is plain which of the
    // two settings won.
    themeSettings.Size = wxSize(900, 900);
    themeSettings.WorldUnit = wxS("league");
    theme.SetMapSettings(themeSettings);
    CMapSettings chosen;
    chosen.Size = wxSize(1500, 1000);
    ASSERT_TRUE(doc->SetUpNewMap(theme, chosen));
    // The whole settings object is compared, not the size alone: the dialog's settings replace the
    // theme's and are not merged with them.
    EXPECT_TRUE(doc->GetDocVars().GetMapSettings() == chosen);
    EXPECT_EQ(doc->GetDocVars().GetTheme().GetName(), wxS("Parchment"));
    // 1500 - 100 = 1400. The stored settings and the live projection are two objects, and the next
    // line checks that the second got the same width.
    EXPECT_EQ(doc->GetDocVars().GetProjectionSettings().Width, 1400);
    EXPECT_EQ(doc->GetProjection().Width, 1400);
    EXPECT_EQ(doc->GetDocVars().GetGridSettings().Width, 1500);
    EXPECT_EQ(doc->GetGrid().Height, 1000);
    EXPECT_EQ(doc->GetDocVars().GetBaseLandmass()->GetMapSize(), wxSize(1500, 1000));
    EXPECT_TRUE(doc->IsReady());
    EXPECT_FALSE(doc->CanUndo());
}

// Walks the item type codes from 0 up to kItemTypeCount and counts what the document holds for
// them. The two totals are fixed numbers, so a new item type with a record or a working item has
// to be counted in here too.
TEST(AtlavantDoc, MakesOneRecordOrItemOfEachDrawableTypeThroughTheRegistry)
{
    CAtlavantDoc doc(1);
    int records = 0, items = 0;
    for (int code = 0; code < kItemTypeCount; ++code) {
        const auto type = static_cast<ItemType>(code);
        // A null answer is allowed inside the loop, since some types have no record. The totals
        // after it catch a type that lost its record.
        if (const CItemProperties* record = doc.GetCurrentProperties(type)) {
            ++records;
            EXPECT_EQ(record->GetItemType(), type);
        }
        if (const CItem* item = doc.GetWorkingItem(type)) {
            ++items;
            EXPECT_EQ(item->GetType(), code);
        }
    }
    // Records and items differ in number because a type can have one without the other: the canvas
    // has no current record, as the next check says.
    EXPECT_EQ(records, 32);
    EXPECT_EQ(items, 33);
    EXPECT_EQ(doc.GetCurrentProperties(ItemType::Canvas), nullptr);
    EXPECT_NE(doc.GetWorkingItem(ItemType::Partition), nullptr);
    EXPECT_EQ(doc.GetMeasureToolItem().GetType(), static_cast<int>(ItemType::MeasureTool));
}

// Two documents with equal seeds must draw equal numbers. Setting a seed starts the engine anew,
// so the draws already taken do not matter.
TEST(AtlavantDoc, TheRandomEngineFollowsItsSeed)
{
    CAtlavantDoc a(42), b(42);
    EXPECT_EQ(a.GetRandom()(), b.GetRandom()());
    b.SetRandomSeed(43);
    a.SetRandomSeed(43);
    EXPECT_EQ(a.GetRandom()(), b.GetRandom()());
}

// ---- saving and opening ----------------------------------------------------------------------

TEST(AtlavantDoc, ANewMapSavedReopenedAndSavedAgainGivesTheSameBytesInBothForms)
{
    for (const char* name : kForms) {
        SCOPED_TRACE(name);
        // A folder per form, so the second round cannot meet files of the first.
        TempFolder folder;
        auto doc = NewMap();
        EXPECT_NE(Reopened(*doc, folder, name), nullptr);
    }
}

// Equal bytes alone would not show a value that both writes left out, so this test also reads the
// contents back and compares them with what FilledMap put in.
TEST(AtlavantDoc, AFilledMapRoundTripsByteForByteAndKeepsWhatItHolds)
{
    for (const char* name : kForms) {
        SCOPED_TRACE(name);
        TempFolder folder;
        auto doc = FilledMap();
        const auto reopenedDoc = Reopened(*doc, folder, name);
        ASSERT_NE(reopenedDoc, nullptr);
        CAtlavantDoc& reopened = *reopenedDoc;
        const CDocVars& vars = reopened.GetDocVars();
        // The base landmass and the two that FilledMap adds; the checks that index into the list
        // depend on this.
        ASSERT_EQ(vars.GetItems().size(), 3u);
        // Index 1 is the first island after the base. Item order has to survive the file, or the
        // group would be found on another item.
        EXPECT_EQ(vars.GetItems()[1]->GetGroupId(), 7);
        EXPECT_EQ(vars.GetMetadata().GetComments(), wxS("two lines\nof comments"));
        EXPECT_EQ(vars.GetMapSettings().Size, wxSize(2000, 1500));
        EXPECT_TRUE(reopened.GetGrid().IsShown());
        EXPECT_EQ(vars.GetGridSettings().HorSpace, 64);  // the document variables take the grid's settings
        EXPECT_TRUE(reopened.GetBorder().IsVisible());
        EXPECT_EQ(vars.GetBorder().GetLineSize(), 17);
        EXPECT_EQ(vars.GetProjectionSettings().LatInterval, 30);
        ASSERT_EQ(reopened.GetGuidelines().size(), 1u);
        EXPECT_TRUE(reopened.GetGuidelines()[0].GetOrientation());
        EXPECT_EQ(reopened.GetGuidelines()[0].GetLinePosition(), 123.5);
    }
}

// The test for the binary form minds the case: "a.qlm" is written as binary while "c.QLM" and the
// unknown "d.map" fall to XML. The first bytes of each file tell the two apart.
TEST(AtlavantDoc, TheExtensionChoosesTheForm)
{
    TempFolder folder;
    auto doc = NewMap();
    for (const char* name : {"a.qlm", "b.qlmx", "c.QLM", "d.map"})
        ASSERT_TRUE(doc->Save(folder.File(name)).ok) << name;
    EXPECT_EQ(ReadBytes(folder.FileBytes("a.qlm")).substr(0, 6), "QLMBIN");
    for (const char* name : {"b.qlmx", "c.QLM", "d.map"})
        EXPECT_EQ(ReadBytes(folder.FileBytes(name)).substr(0, 5), "<?xml") << name;
}

// Opening must leave nothing over from before: one state in the history, new ids for the items,
// and a group counter worked out from the file rather than carried on.
TEST(AtlavantDoc, AfterOpeningTheMapHasOneUndoStateFreshIdsAndTheNextGroupAfterTheLargest)
{
    TempFolder folder;
    auto doc = FilledMap();
    // Group 11 is larger than FilledMap's 7 and is added last, so the next group must come from
    // the largest number in the map: 11 + 1 = 12.
    AddLandmass(*doc, 0, 0, 5, 5, 11);
    ASSERT_TRUE(doc->Save(folder.File("map.qlm")).ok);

    // Ids are handed out across documents, so an id drawn now is a lower bound: whatever the open
    // creates must lie above it. An item that brought its id from the file would fail this.
    const int lastIdBefore = CItem::NextId();
    CAtlavantDoc reopened(2);
    reopened.SetNextGroupId(99);  // an open starts the count again
    ASSERT_TRUE(reopened.Open(folder.File("map.qlm")).ok);

    EXPECT_TRUE(reopened.IsReady());
    EXPECT_FALSE(reopened.IsModified());
    EXPECT_EQ(reopened.CanUndo(), 0);
    EXPECT_EQ(reopened.CanRedo(), 0);
    const CUpdateMgr& history = reopened.GetUndoHistory();
    // The current state being both the oldest and the newest means that the history holds a single
    // one.
    EXPECT_EQ(history.GetCurrent(), history.GetOldest());
    EXPECT_EQ(history.GetCurrent(), history.GetNewest());
    EXPECT_EQ(reopened.GetUndoMenuLabel(), wxS("Undo"));
    EXPECT_EQ(reopened.GetRedoMenuLabel(), wxS("Redo"));

    // A set drops duplicates, so if two items shared an id it would end up smaller than the item
    // list.
    std::set<int> ids;
    for (const auto& item : reopened.GetDocVars().GetItems()) {
        EXPECT_GT(item->GetId(), lastIdBefore);
        ids.insert(item->GetId());
        EXPECT_TRUE(item->HasCacheSlots());
    }
    EXPECT_EQ(ids.size(), reopened.GetDocVars().GetItems().size());
    // Neither 99, set before the open, nor 8, which would follow from group 7 alone.
    EXPECT_EQ(reopened.GetNextGroupId(), 12);
    EXPECT_TRUE(reopened.GetDocVars().GetItems()[0]->IsBaseLandmass());
}

// A theme in the file has two places to reach: the current record that a tool reads its settings
// from, and the working item that it draws with. Both are checked, as one could be updated without
// the other.
TEST(AtlavantDoc, OpeningAppliesTheStoredThemeToTheCurrentRecordsAndWorkingItems)
{
    TempFolder folder;
    auto doc = NewMap();
    CMapTheme theme = doc->GetTheme();
    // release() gives up the unique_ptr's hold, because SetProperties takes a plain pointer and
    // nothing in this test deletes the record afterwards.
    CItemProperties* road = CItemRegistry::Instance().CreateProperties(ItemType::Road).release();
    CNameProp name;
    name.SetName(wxS("Old Road"));
    road->SetName(name);
    theme.SetProperties(road);
    // With false the map's own part of the theme is left out; the item records are applied either
    // way.
    doc->ApplyTheme(theme, false);
    ASSERT_TRUE(doc->Save(folder.File("map.qlmx")).ok);

    CAtlavantDoc reopened(2);
    ASSERT_TRUE(reopened.Open(folder.File("map.qlmx")).ok);
    EXPECT_EQ(reopened.GetCurrentProperties(ItemType::Road)->GetName().GetName(), wxS("Old Road"));
    EXPECT_EQ(reopened.GetWorkingItem(ItemType::Road)->GetProperties()->GetName().GetName(), wxS("Old Road"));
}

// What a tool draws with is kept by the map: each current record set away
// from its defaults is back after the map is saved in either form and
// opened, and the item the tool draws next takes it. The feature and link
// tools keep no record in the map's theme, so they are not in the table.
TEST(AtlavantDoc, ASavedMapKeepsTheCurrentRecordOfEveryTool)
{
    // A type has a place in the stored theme when either slot number is zero or more; a negative
    // number in both means the file does not keep its record.
    const std::vector<ItemType> kept =
        GetTypesWhere([](const ItemTypeRow& row) { return row.themeSlot >= 0 || row.laterThemeSlot >= 0; });
    for (const char* form : kForms) {
        SCOPED_TRACE(form);
        TempFolder folder;
        auto doc = NewMap();
        std::map<ItemType, std::unique_ptr<CItemProperties>> set;
        for (ItemType type : kept) {
            CItemProperties* current = doc->GetCurrentProperties(type);
            // A slot in the theme does not guarantee a current record, so types without one are
            // passed over. The count after the loop limits how many may drop out.
            if (!current)
                continue;
            CNameProp name;
            // The type's name is part of the value, so a record that came back under the wrong
            // type would be noticed.
            name.SetName(wxS("Set ") + GetItemElementName(type));
            current->SetName(name);
            // Flipping moves the value away from its default whatever that default is, which
            // setting a fixed true or false would not do.
            current->SetLightBlocking(!current->GetLightBlocking());
            // A clone, so that the expected value stands apart from the document's own record.
            set[type].reset(current->Clone());
        }
        // Without a lower limit the comparison loop could pass with an empty map and prove
        // nothing.
        ASSERT_GE(set.size(), 30u);
        ASSERT_TRUE(doc->Save(folder.File(form)).ok);

        CAtlavantDoc reopened(2);
        ASSERT_TRUE(reopened.Open(folder.File(form)).ok);
        const CItemRegistry& registry = CItemRegistry::Instance();
        for (const auto& [type, record] : set) {
            const char* name = GetItemTypeRow(type).ownName;
            const CItemProperties* current = reopened.GetCurrentProperties(type);
            ASSERT_NE(current, nullptr) << name;
            // The registry compares the two records, and the name and the light blocking are then
            // compared on their own, so a failure says which of the changed values was lost.
            EXPECT_TRUE(registry.ArePropertiesEqual(*current, *record)) << name;
            EXPECT_EQ(current->GetName().GetName(), record->GetName().GetName()) << name;
            EXPECT_EQ(current->GetLightBlocking(), record->GetLightBlocking()) << name;
            // The reopened record is also expected in the working item, or the tool would show the
            // right settings and draw with others.
            EXPECT_EQ(reopened.GetWorkingItem(type)->GetProperties()->GetName().GetName(), record->GetName().GetName())
                << name;
        }
        // The map's own theme is not what the tools draw with.
        EXPECT_EQ(doc->GetTheme().GetProperties(ItemType::Bridge)->GetName().GetName(), wxString());
    }
}

// A change of a tool's current record alone is a change of what the map
// file holds: it marks the map modified when the file keeps that record,
// for every such type; a change that leaves the record as it was marks
// nothing, nor does one of the feature's or the link's record, which the
// file does not keep.
TEST(AtlavantDoc, AChangedCurrentRecordMarksTheMapModifiedWhenTheFileKeepsIt)
{
    const std::vector<ItemType> kept =
        GetTypesWhere([](const ItemTypeRow& row) { return row.themeSlot >= 0 || row.laterThemeSlot >= 0; });
    auto doc = NewMap();
    // Flipping changes the record whichever value it has, so the change cannot turn out to be no
    // change at all.
    auto flip = [](CItemProperties& record) { record.SetLightBlocking(!record.GetLightBlocking()); };
    size_t marked = 0;
    for (int code = 0; code < kItemTypeCount; ++code) {
        const ItemType type = ItemType(code);
        if (!doc->GetCurrentProperties(type))
            continue;
        SCOPED_TRACE(GetItemTypeRow(type).ownName);
        // The round before may have left the flag set, and it has to be clear for this type's
        // result to be read from it.
        doc->SetModified(false);
        // ChangeCurrentProperties tells whether the record differs after the edit, not whether the
        // edit ran. An edit that does nothing gives false and leaves the flag alone.
        EXPECT_FALSE(doc->ChangeCurrentProperties(type, [](CItemProperties&) {}));
        EXPECT_FALSE(doc->IsModified()) << "nothing changed";
        // True also for a record that the file does not keep: the record did change. Whether the
        // map counts as modified is a separate matter, checked two lines on.
        EXPECT_TRUE(doc->ChangeCurrentProperties(type, flip));
        const bool keeps = std::find(kept.begin(), kept.end(), type) != kept.end();
        EXPECT_EQ(doc->IsModified(), keeps);
        // The flag adds 0 or 1, so this counts the types that marked the map.
        marked += doc->IsModified();
    }
    EXPECT_GE(marked, 30u);
    for (ItemType type : {ItemType::Feature, ItemType::Link})
        EXPECT_TRUE(std::find(kept.begin(), kept.end(), type) == kept.end()) << GetItemTypeRow(type).ownName;
}

// The same theme is applied twice, first without the map's part and then with it. The order is
// needed: after the full application the settings would already be in place and the partial one
// could not be told from it.
TEST(AtlavantDoc, ApplyThemeWithTheMapAlsoTakesMapSettingsCanvasAndShoreline)
{
    auto doc = NewMap();
    CMapTheme theme = doc->GetTheme();
    CMapSettings settings;
    settings.Size = wxSize(640, 480);
    theme.SetMapSettings(settings);
    CShorelineSettings shoreline;
    shoreline.SetShow(true);
    theme.SetShoreline(shoreline);
    auto* canvas = new CCanvasProperties();
    // The fill is fetched, changed and set back; the canvas record takes the new colour through
    // SetFill.
    CSolidFillProp fill = canvas->GetFill();
    fill.SetColor(0xFF112233u);
    canvas->SetFill(fill);
    // The record was made with plain new and is handed over here; the test does not delete it.
    theme.SetProperties(canvas);

    doc->ApplyTheme(theme, false);
    // Only the absence of the theme's value is checked, so the test does not depend on what the
    // default size is.
    EXPECT_NE(doc->GetDocVars().GetMapSettings().Size, wxSize(640, 480));
    EXPECT_FALSE(doc->GetDocVars().GetShorelineSettings().GetShow());

    doc->ApplyTheme(theme, true);
    EXPECT_EQ(doc->GetDocVars().GetMapSettings().Size, wxSize(640, 480));
    EXPECT_TRUE(doc->GetDocVars().GetShorelineSettings().GetShow());
    EXPECT_EQ(doc->GetDocVars().GetCanvas().CopyProperties().GetFill().GetColor(), 0xFF112233u);
}

// ---- refused files ---------------------------------------------------------------------------

TEST(AtlavantDoc, TruncatedCopiesAreRefusedAndLeftUntouched)
{
    for (const char* name : kForms) {
        SCOPED_TRACE(name);
        TempFolder folder;
        auto source = FilledMap();
        ASSERT_TRUE(source->Save(folder.File(name)).ok);
        const std::string whole = ReadBytes(folder.FileBytes(name));

        RecordingPrompter prompter;
        // The refusals are tried on a document with a map already in it, because an open that
        // failed halfway could leave that map partly replaced.
        auto doc = NewMap(3);
        doc->SetPrompter(&prompter);
        const std::vector<int> idsBefore = ItemIds(doc->GetDocVars());
        int refused = 0;
        // Starts at 0, so the empty file is among the copies, and goes on in steps of 64 bytes
        // while something is still missing at the end. A cut may fall in the middle of a value or
        // a tag.
        for (size_t length = 0; length < whole.size(); length += 64) {
            const std::string cut = whole.substr(0, length);
            if (cut.find("</QLM>") != std::string::npos)
                continue;  // only trailing white space was cut: the map is whole
            // The copy has no extension, so for both forms the reader gets no help from the name.
            WriteBytes(folder.FileBytes("cut"), cut);
            const DocumentResult result = doc->Open(folder.File("cut"));
            EXPECT_FALSE(result.ok) << "length " << length;
            // Refusing must not write: the file is compared with the bytes that were put there,
            // not with the whole map.
            EXPECT_EQ(ReadBytes(folder.FileBytes("cut")), cut) << "length " << length;
            ++refused;
        }
        // Guards the loop itself. Were nearly all lengths skipped, the checks inside it would say
        // little.
        EXPECT_GT(refused, 3);
        // One message for each refusal: none passed in silence, and none told twice.
        EXPECT_EQ(prompter.messages.size(), static_cast<size_t>(refused));
        EXPECT_EQ(ItemIds(doc->GetDocVars()), idsBefore);  // the open document is as it was
        EXPECT_FALSE(doc->IsModified());
        // The path of a refused file is not taken over, or the next save would go to it.
        EXPECT_TRUE(doc->GetFilePath().empty());
    }
}

// The name promises a map and the bytes say otherwise. The document must go by the bytes, tell the
// user once and leave the picture as it was.
TEST(AtlavantDoc, APictureRenamedAsAMapIsRefusedWithAClearMessage)
{
    TempFolder folder;
    // The length is given because the literal holds zero bytes: built from the pointer alone, the
    // string would end at the first of them, after 8 bytes.
    const std::string png = std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\0\x01\0\0\0\x01\x08\x06\0\0\0", 26) +
                            std::string(64, '\x7f');
    WriteBytes(folder.FileBytes("picture.qlmx"), png);
    RecordingPrompter prompter;
    CAtlavantDoc doc(1);
    doc.SetPrompter(&prompter);
    const DocumentResult result = doc.Open(folder.File("picture.qlmx"));
    EXPECT_FALSE(result.ok);
    ASSERT_EQ(prompter.messages.size(), 1u);
    // Entry 0 of errors belongs to entry 0 of messages and tells that it was shown as an error.
    EXPECT_TRUE(prompter.errors[0]);
    EXPECT_NE(prompter.messages[0].Find(wxS("\"picture.qlmx\" is not a map or is damaged")), wxNOT_FOUND)
        << prompter.messages[0];
    EXPECT_EQ(ReadBytes(folder.FileBytes("picture.qlmx")), png);
    EXPECT_FALSE(doc.IsReady());
}

// A damaged map is refused with a message that names the form the file
// claims to be (by its first bytes, else by its name) and says in words what
// is wrong with it, never the XML parser's error code.
TEST(AtlavantDoc, ADamagedMapSaysWhichFormItClaimsAndWhatIsWrong)
{
    TempFolder folder;
    auto source = NewMap();
    ASSERT_TRUE(source->Save(folder.File("map.qlm")).ok);
    ASSERT_TRUE(source->Save(folder.File("map.qlmx")).ok);
    const std::string binary = ReadBytes(folder.FileBytes("map.qlm"));
    const std::string xml = ReadBytes(folder.FileBytes("map.qlmx"));
    std::string garbled = binary;
    // The replacement is also 8 bytes long (two control bytes and the six letters of "garble"), so
    // the file keeps its length and its other bytes and is wrong at the start alone.
    garbled.replace(0, 8, "\x7f\x01garble");
    const std::string png = std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16) + std::string(40, '\x7f');
    // The field said is a format: its %s is filled with the full path when the case runs. The text
    // for the broken XML stops after "at line " because the number that follows depends on the
    // saved file.
    struct Case {
        const char* name;
        std::string bytes;
        const char* said;
    } const cases[] = {
        {"start.qlm", garbled, "The binary map file \"%s\" is damaged: it does not begin as a binary map does."},
        {"cut.qlm", binary.substr(0, binary.size() / 2),
         "The binary map file \"%s\" is damaged: it ends before the map does (the file is cut short)."},
        {"empty.qlm", std::string(), "The binary map file \"%s\" is damaged: it is empty."},
        {"cut.qlmx", xml.substr(0, xml.size() / 2), "The XML map file \"%s\" is damaged: its XML text is broken at line "},
        {"picture.qlmx", png, "The XML map file \"%s\" is damaged: it does not begin as an XML map does."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteBytes(folder.FileBytes(c.name), c.bytes);
        RecordingPrompter prompter;
        CAtlavantDoc doc(1);
        doc.SetPrompter(&prompter);
        EXPECT_FALSE(doc.Open(folder.File(c.name)).ok);
        ASSERT_EQ(prompter.messages.size(), 1u);
        const wxString& message = prompter.messages[0];
        EXPECT_TRUE(message.StartsWith(wxString::Format("\"%s\" is not a map or is damaged", c.name))) << message;
        // Find and not equality, since the message opens with the general refusal and this detail
        // stands further on.
        EXPECT_NE(message.Find(wxString::Format(c.said, folder.File(c.name))), wxNOT_FOUND) << message;
        EXPECT_EQ(message.Find(wxS("XML_ERROR")), wxNOT_FOUND) << message;
        EXPECT_EQ(ReadBytes(folder.FileBytes(c.name)), c.bytes);
    }
}

// Takes a real map and changes nothing but its version, in both forms. The refusal must then come
// from the version alone, with a text that says newer or older and not that the file is damaged.
TEST(AtlavantDoc, FilesOfOtherFormatsAreRefusedWithTheirOwnMessage)
{
    TempFolder folder;
    auto source = NewMap();
    ASSERT_TRUE(source->Save(folder.File("map.qlm")).ok);
    // The header takes the first 26 bytes. The rest is kept and put behind headers made with other
    // version numbers.
    const std::string body = ReadBytes(folder.FileBytes("map.qlm")).substr(26);
    ASSERT_TRUE(source->Save(folder.File("map.qlmx")).ok);
    std::string xml = ReadBytes(folder.FileBytes("map.qlmx"));
    const std::string current = qlmtest::CurrentVersionAttribute();
    const size_t version = xml.find(current);
    // Without this check a missing attribute would give npos, and the replace further down would
    // throw.
    ASSERT_NE(version, std::string::npos);

    const wxString newer = wxS("The file you selected was created by a newer version and cannot be opened.");
    const wxString older = wxS("The file you selected was created by an older version that is no longer supported "
                               "and cannot be opened.");
    // The newer case is written as kFormatMinor + 1 so that it stays one past the current format
    // when that number grows. The case -1.26 has a minor number that is supported under major 0,
    // so the major number must decide first.
    struct Case {
        int major, minor;
        wxString message;
    } const cases[] = {{0, 2, older}, {0, CMapArchive::kFormatMinor + 1, newer}, {1, 0, newer}, {-1, 26, older}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.major) + "." + std::to_string(c.minor));
        const std::string binary = qlmtest::BinaryHeader(c.major, c.minor) + body;
        std::string text = xml;
        text.replace(version, current.size(), "version=\"" + std::to_string(c.major) + "." + std::to_string(c.minor) + "\"");
        WriteBytes(folder.FileBytes("old.qlm"), binary);
        WriteBytes(folder.FileBytes("old.qlmx"), text);
        for (const char* name : {"old.qlm", "old.qlmx"}) {
            RecordingPrompter prompter;
            CAtlavantDoc doc(1);
            doc.SetPrompter(&prompter);
            const DocumentResult result = doc.Open(folder.File(name));
            EXPECT_FALSE(result.ok) << name;
            ASSERT_EQ(prompter.messages.size(), 1u) << name;
            // The full text is compared, so the general words about a damaged file may not be
            // added to it. The result has to carry the same text as the prompt.
            EXPECT_EQ(prompter.messages[0], c.message) << name;
            EXPECT_EQ(result.message, c.message);
        }
        EXPECT_EQ(ReadBytes(folder.FileBytes("old.qlm")), binary);
        EXPECT_EQ(ReadBytes(folder.FileBytes("old.qlmx")), text);
    }
}

// Pins both ends of the range: 0.2 is too old, 0.3 and 0.27 are accepted, 0.28 is too new. Major 1
// is newer whatever its minor number, and a negative number in either place counts as older. The
// limits are literals, so raising the format means changing this table.
TEST(AtlavantDoc, TheVersionTestAcceptsFormats03To027)
{
    struct Case {
        int major, minor;
        FileVersionCheck expected;
    } const cases[] = {
        {0, 2, FileVersionCheck::Older},  {0, 3, FileVersionCheck::Supported}, {0, 18, FileVersionCheck::Supported},
        {0, 26, FileVersionCheck::Supported}, {0, 27, FileVersionCheck::Supported}, {0, 28, FileVersionCheck::Newer},
        {1, 0, FileVersionCheck::Newer},
        {1, 5, FileVersionCheck::Newer},  {-1, 10, FileVersionCheck::Older},   {0, -4, FileVersionCheck::Older},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CheckFileVersion(c.major, c.minor), c.expected) << c.major << "." << c.minor;
        // The yes-or-no function must agree with the three-way one: true for Supported and for
        // neither of the others.
        EXPECT_EQ(IsSupportedFileVersion(c.major, c.minor), c.expected == FileVersionCheck::Supported);
    }
}

// Saving does not look for the base landmass, so a map without one can be written. The check
// belongs to the opening, and its message names what is missing.
TEST(AtlavantDoc, AMapWithoutItsBaseLandmassIsRefused)
{
    TempFolder folder;
    auto doc = NewMap();
    doc->GetDocVars().GetItems().clear();
    ASSERT_TRUE(doc->Save(folder.File("empty.qlmx")).ok);
    RecordingPrompter prompter;
    CAtlavantDoc reopened(1);
    reopened.SetPrompter(&prompter);
    EXPECT_FALSE(reopened.Open(folder.File("empty.qlmx")).ok);
    ASSERT_EQ(prompter.messages.size(), 1u);
    EXPECT_NE(prompter.messages[0].Find(wxS("no base landmass")), wxNOT_FOUND) << prompter.messages[0];
}

TEST(AtlavantDoc, AMapWhoseChildCountOutrunsItsElementsIsRefused)
{
    // A landmass child list that claims more records than follow: the
    // reading stops at the count and the document refuses the file.
    TempFolder folder;
    auto doc = NewMap();
    // One pool in one landmass gives a child list with a count of 1 that can be found and
    // falsified in the text.
    CLandmassItem* land = AddLandmass(*doc, 1, 2, 30, 40);
    land->GetChildrenOfType(static_cast<int>(ItemType::Pool))->push_back(new CPoolItem());
    ASSERT_TRUE(doc->Save(folder.File("map.qlmx")).ok);
    std::string xml = ReadBytes(folder.FileBytes("map.qlmx"));
    const size_t pool = xml.find("<Pool>");
    ASSERT_NE(pool, std::string::npos);
    // Searches backwards from the pool, so the count found is the nearest one before it and not
    // that of some other list earlier in the file.
    const size_t at = xml.rfind("<Children Ct=\"1\"", pool);
    ASSERT_NE(at, std::string::npos);
    // 16 is the length of <Children Ct="1" up to and including the closing quote. The new count of
    // 900 is far more than the one record that follows.
    xml.replace(at, 16, "<Children Ct=\"900\"");
    WriteBytes(folder.FileBytes("map.qlmx"), xml);

    RecordingPrompter prompter;
    CAtlavantDoc reopened(1);
    reopened.SetPrompter(&prompter);
    EXPECT_FALSE(reopened.Open(folder.File("map.qlmx")).ok);
    ASSERT_EQ(prompter.messages.size(), 1u);
    EXPECT_TRUE(prompter.errors[0]);
    // This document was empty before the open and must still be: the items read before the count
    // ran out may not stay in it.
    EXPECT_TRUE(reopened.GetDocVars().GetItems().empty());
}

// A file may declare any map size: each side is brought into 1 to 20000
// pixels; the view could never show a map whose bitmap the size guard
// refuses, so such a file is refused like a damaged one, with the size in
// the message, and the open map stays as it was.
TEST(AtlavantDoc, AMapLargerThanTheViewCanShowIsRefusedAndTheOpenMapStays)
{
    // Sides are cut to 20000 first and the pixel count is judged after that. So 32767 x 2048
    // becomes 20000 x 2048, 40,960,000 pixels, and opens, while 8193 x 8192 has both sides in
    // range but 67,117,056 pixels and is refused. The field read has a meaning for the cases that
    // open.
    struct Case {
        int width, height;
        bool opens;
        wxSize read;
    } const cases[] = {
        {900000000, 1500, true, {20000, 1500}}, {32768, 1500, true, {20000, 1500}}, {8193, 8192, false, {}},
        {32767, 2048, true, {20000, 2048}},     {20000, 20000, false, {}},
    };
    for (const char* name : kForms) {
        TempFolder folder;
        auto source = FilledMap();  // 2000 x 1500
        ASSERT_TRUE(source->Save(folder.File(name)).ok);
        const std::string saved = ReadBytes(folder.FileBytes(name));
        const bool xml = std::string(name).ends_with(".qlmx");
        // In the binary form the size is two 32-bit numbers, low byte first: 2000 is 0x7D0, so D0
        // 07 00 00, and 1500 is 0x5DC, so DC 05 00 00. The length 8 is given because of the zero
        // bytes.
        const std::string declared =
            xml ? std::string("<SizeWX W=\"2000\" H=\"1500\"/>") : std::string("\xD0\x07\0\0\xDC\x05\0\0", 8);
        const size_t at = saved.find(declared);
        ASSERT_NE(at, std::string::npos) << name;
        // The first and the last find agree, so the bytes occur once and the patch cannot land on
        // some other value that looks the same.
        ASSERT_EQ(saved.rfind(declared), at) << name;
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << name << ": " << c.width << " x " << c.height);
            std::string patched = saved;
            if (xml) {
                patched.replace(at, declared.size(), "<SizeWX W=\"" + std::to_string(c.width) + "\" H=\"" +
                                                         std::to_string(c.height) + "\"/>");
            } else {
                std::string size(8, '\0');
                // Writes both sides low byte first, a byte for each round: 8193 is 0x2001 and
                // gives 01 20 00 00. Going through uint32_t keeps the shifts free of sign.
                for (int i = 0; i < 4; ++i) {
                    size[i] = static_cast<char>(uint32_t(c.width) >> (8 * i));
                    size[4 + i] = static_cast<char>(uint32_t(c.height) >> (8 * i));
                }
                patched.replace(at, 8, size);
            }
            WriteBytes(folder.FileBytes(name), patched);

            RecordingPrompter prompter;
            auto doc = NewMap(3);
            AddLandmass(*doc, 5, 5, 40, 30);
            doc->SetPrompter(&prompter);
            const std::vector<int> idsBefore = ItemIds(doc->GetDocVars());
            const wxSize sizeBefore = doc->GetDocVars().GetMapSettings().Size;
            const DocumentResult result = doc->Open(folder.File(name));
            EXPECT_EQ(result.ok, c.opens) << result.message;
            if (c.opens) {
                EXPECT_EQ(doc->GetDocVars().GetMapSettings().Size, c.read);
                EXPECT_TRUE(prompter.messages.empty());
                // The checks below describe a refusal and do not hold for a map that opened.
                continue;
            }
            ASSERT_EQ(prompter.messages.size(), 1u);
            EXPECT_TRUE(prompter.errors[0]);
            const wxString& message = prompter.messages[0];
            EXPECT_NE(message.Find(wxString::Format("\"%s\" is not a map or is damaged", name)), wxNOT_FOUND)
                << message;
            // The refused cases have both sides within 20000, so the size in the message is the
            // declared one, unchanged.
            EXPECT_NE(message.Find(wxString::Format("%d x %d pixels", c.width, c.height)), wxNOT_FOUND) << message;
            EXPECT_EQ(ItemIds(doc->GetDocVars()), idsBefore);
            EXPECT_EQ(doc->GetDocVars().GetMapSettings().Size, sizeBefore);
            EXPECT_FALSE(doc->IsModified());
            EXPECT_TRUE(doc->GetFilePath().empty());
            EXPECT_EQ(ReadBytes(folder.FileBytes(name)), patched);
        }
    }
}

// The system's reason may vary, so the check asks only that the message names the file the user
// chose.
TEST(AtlavantDoc, AMissingFileIsReportedWithItsName)
{
    TempFolder folder;
    RecordingPrompter prompter;
    CAtlavantDoc doc(1);
    doc.SetPrompter(&prompter);
    EXPECT_FALSE(doc.Open(folder.File("absent.qlm")).ok);
    ASSERT_EQ(prompter.messages.size(), 1u);
    EXPECT_NE(prompter.messages[0].Find(wxS("absent.qlm")), wxNOT_FOUND);
}

// Special files named as maps are refused as such, not with the system's
// "Invalid argument", and a named pipe is never waited on.
TEST(AtlavantDoc, AFolderOrPipeNamedAsAMapIsSaidToBeNoRegularFile)
{
    TempFolder folder;
    std::filesystem::create_directory(folder.Path() / "folder.qlm");
    // A pipe with no writer: opening one for reading in the usual way waits until somebody writes,
    // and nobody does here. A reader that did not look at the file's kind first would hang the
    // test instead of failing it.
    ASSERT_EQ(mkfifo(folder.FileBytes("pipe.qlmx").c_str(), 0600), 0);
    for (const char* name : {"folder.qlm", "pipe.qlmx"}) {
        RecordingPrompter prompter;
        CAtlavantDoc doc(1);
        doc.SetPrompter(&prompter);
        EXPECT_FALSE(doc.Open(folder.File(name)).ok);
        ASSERT_EQ(prompter.messages.size(), 1u) << name;
        EXPECT_NE(prompter.messages[0].Find(wxS("is not a regular file")), wxNOT_FOUND) << prompter.messages[0];
        EXPECT_NE(prompter.messages[0].Find(wxString::FromUTF8(name)), wxNOT_FOUND) << prompter.messages[0];
        EXPECT_EQ(prompter.messages[0].Find(wxS("Invalid argument")), wxNOT_FOUND) << prompter.messages[0];
    }
}

namespace {

// Ends the process the moment a save begins to write.
void DieWhileWriting(AtomicFileStep step)
{
    // SIGKILL cannot be caught, so no destructor and no clean-up runs and the temporary file stays
    // behind, as it would after a crash.
    if (step == AtomicFileStep::Write)
        raise(SIGKILL);
}

}  // namespace

// Saves killed in the middle of writing leave their temporary files beside
// the map. Each save removes the ones before it at once (however new), and
// the next open of the map removes the last.
TEST(AtlavantDoc, OpeningAMapRemovesWhatItsKilledSavesLeft)
{
    TempFolder folder;
    auto doc = NewMap();
    ASSERT_TRUE(doc->Save(folder.File("map.qlm")).ok);
    const std::string saved = ReadBytes(folder.FileBytes("map.qlm"));
    constexpr int kKills = 100;
    for (int i = 0; i < kKills; ++i) {
        // The child gets a copy of the unwritten stdio buffers. Emptying them first keeps the
        // parent's output from coming out twice.
        std::fflush(nullptr);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // Set after the fork, so it exists in the child alone; the parent's own saves and
            // opens run on undisturbed.
            SetAtomicFileStepObserver(DieWhileWriting);
            (void)doc->SaveToPath(folder.File("map.qlm"));
            // Reached only when the save was not killed. _exit leaves without running destructors
            // or exit handlers, so the child does not tidy up what the parent still uses, and the
            // normal exit makes the signal check below fail.
            _exit(6);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "run " << i << " status " << status;
    }
    // A hundred killed saves and still two entries: each save cleared away its forerunner's file
    // before its own was cut off.
    ASSERT_EQ(folder.Entries().size(), 2u) << "the map and the last killed save's temporary file";
    // The killed saves wrote beside the map and not into it, so its bytes are those of the last
    // complete save.
    EXPECT_EQ(ReadBytes(folder.FileBytes("map.qlm")), saved);

    CAtlavantDoc reopened(1);
    ASSERT_TRUE(reopened.Open(folder.File("map.qlm")).ok);
    EXPECT_EQ(folder.Entries(), std::vector<std::string>{"map.qlm"});
}

// ---- failed saves, recovery and closing --------------------------------------------------------

namespace {

// Keeps a file step failing for as long as the guard lives. The destructor also runs when an
// ASSERT leaves the test early, so the fault cannot reach the next test. It clears whatever fault
// is set, so two guards should not overlap.
struct FaultGuard {
    FaultGuard(AtomicFileStep step, int error) { SetAtomicFileFault(step, error); }
    ~FaultGuard() { ClearAtomicFileFault(); }
};

}  // namespace

// Lets a save fail at four points, from creating the temporary file to the final rename. At none
// of them may the old file change, the map pass for saved or a temporary file be left.
TEST(AtlavantDoc, AFailedSaveIsReportedAndLeavesTheDocumentModifiedAndTheOldFile)
{
    TempFolder folder;
    RecordingRecovery recovery;
    RecordingPrompter prompter;
    auto doc = NewMap();
    doc->SetPrompter(&prompter);
    ASSERT_TRUE(doc->Save(folder.File("map.qlm")).ok);
    const std::string saved = ReadBytes(folder.FileBytes("map.qlm"));
    // The recorder is not handed to the document and still hears it, so the first, successful save
    // is already in the list and has to be taken out.
    recovery.events.clear();

    AddLandmass(*doc, 1, 2, 3, 4);
    doc->RecordUndoAction(UNDO_SUBJECT_LANDMASS, UNDO_ACTION_ADD, {}, PointF(1, 2), SizeF(3, 4));
    for (AtomicFileStep step : {AtomicFileStep::CreateTemp, AtomicFileStep::Write, AtomicFileStep::Sync,
                                AtomicFileStep::Rename}) {
        // Lives for one round, so the next step starts without the fault of the one before.
        FaultGuard fault(step, EIO);
        prompter.messages.clear();
        const DocumentResult result = doc->Save(folder.File("map.qlm"));
        EXPECT_FALSE(result.ok);
        EXPECT_TRUE(doc->IsModified());
        ASSERT_EQ(prompter.messages.size(), 1u);
        EXPECT_TRUE(prompter.errors[0]);
        EXPECT_NE(prompter.messages[0].Find(wxS("map.qlm")), wxNOT_FOUND) << prompter.messages[0];
        EXPECT_EQ(ReadBytes(folder.FileBytes("map.qlm")), saved);
    }
    // The recovery must not be told of a save that did not happen, since it could then drop the
    // copy that is still needed.
    EXPECT_TRUE(recovery.events.empty());
    EXPECT_EQ(folder.Entries(), std::vector<std::string>{"map.qlm"});
}

// Saving onto a named pipe, or through a link onto one, is refused as
// opening it is: the user reads why, the map stays modified and the pipe
// stays a pipe.
TEST(AtlavantDoc, SavingOntoWhatIsNoRegularFileIsRefusedAndTheMapStaysModified)
{
    TempFolder folder;
    ASSERT_TRUE(qlmtest::MakeFifo(folder.FileBytes("pipe.qlm")));
    // The link's target is relative and is looked up from the folder the link is in, so it leads
    // to the pipe beside it.
    ASSERT_EQ(symlink("pipe.qlm", folder.FileBytes("link.qlm").c_str()), 0);
    RecordingRecovery recovery;
    RecordingPrompter prompter;
    auto doc = NewMap();
    doc->SetPrompter(&prompter);
    AddLandmass(*doc, 1, 2, 3, 4);
    doc->RecordUndoAction(UNDO_SUBJECT_LANDMASS, UNDO_ACTION_ADD, {}, PointF(1, 2), SizeF(3, 4));
    for (const char* name : {"pipe.qlm", "link.qlm"}) {
        SCOPED_TRACE(name);
        prompter.messages.clear();
        EXPECT_FALSE(doc->Save(folder.File(name)).ok);
        EXPECT_TRUE(doc->IsModified());
        ASSERT_EQ(prompter.messages.size(), 1u);
        // For the link, too, the message gives the path that was asked for and not the one it
        // leads to.
        EXPECT_NE(prompter.messages[0].Find(folder.File(name) + wxS("\": it is not a regular file")), wxNOT_FOUND)
            << prompter.messages[0];
        // A save that ends in a rename could put a plain file in the pipe's place; the file kind
        // shows that this did not happen.
        EXPECT_TRUE(S_ISFIFO(qlmtest::StateOf(folder.FileBytes("pipe.qlm")).mode));
    }
    EXPECT_TRUE(recovery.events.empty());
}

// A save to the document's own file is announced once; SaveToPath announces nothing, clears no
// flag and leaves the path as it is.
TEST(AtlavantDoc, RecoveryHearsOfASaveOnlyOnceTheFileIsWritten)
{
    TempFolder folder;
    RecordingRecovery recovery;
    auto doc = NewMap();
    doc->RecordUndoAction(UNDO_SUBJECT_MAP, UNDO_ACTION_CHANGE, {}, PointF(0, 0), SizeF(1, 1));
    ASSERT_TRUE(doc->Save(folder.File("map.qlmx")).ok);
    EXPECT_EQ(recovery.events, std::vector<std::string>{"saved"});
    EXPECT_FALSE(doc->IsModified());
    // Auto-saving writes a copy and changes nothing of the document.
    doc->Modify(true);
    ASSERT_TRUE(doc->SaveToPath(folder.File("copy.qlm")));
    EXPECT_TRUE(doc->IsModified());
    EXPECT_EQ(doc->GetFilePath(), folder.File("map.qlmx"));
    // Still the one event from the first save: the copy added none.
    EXPECT_EQ(recovery.events.size(), 1u);
}

// Goes through the ways a close can end. It may go ahead when nothing is unsaved, when the user
// gives the changes up, or when the save succeeds. A cancelled question, a cancelled path and a
// failed save must keep the document open with its changes.
TEST(AtlavantDoc, ClosingAModifiedDocumentAsksAndFollowsTheAnswer)
{
    using Choice = CDocumentPrompter::SaveChoice;
    // An empty savePath stands for a save-as question that the user cancelled. The field questions
    // counts the question whether to save; the one for a path is not among them.
    struct Case {
        const char* what;
        bool modified;
        bool hasFile;
        Choice choice;
        const char* savePath;  // answer to the save-as question
        bool failSave;
        bool closes;
        bool savedFile;
        int questions;
    } const cases[] = {
        {"not modified", false, true, Choice::Cancel, "", false, true, false, 0},
        {"cancel", true, true, Choice::Cancel, "", false, false, false, 1},
        {"don't save", true, true, Choice::DontSave, "", false, true, false, 1},
        {"save", true, true, Choice::Save, "", false, true, true, 1},
        {"save, never saved", true, false, Choice::Save, "new.qlm", false, true, true, 1},
        {"save, never saved, path cancelled", true, false, Choice::Save, "", false, false, false, 1},
        {"save fails", true, true, Choice::Save, "", true, false, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder folder;
        RecordingRecovery recovery;
        RecordingPrompter prompter;
        prompter.choice = c.choice;
        prompter.savePath = *c.savePath ? folder.File(c.savePath) : wxString();
        auto doc = NewMap();
        doc->SetPrompter(&prompter);
        // The title an unsaved map is asked about. Saving to a file replaces it with the file's
        // name, so the question must then say "map.qlm".
        doc->SetTitle(wxS("Map"));
        std::string before;
        if (c.hasFile) {
            ASSERT_TRUE(doc->Save(folder.File("map.qlm")).ok);
            before = ReadBytes(folder.FileBytes("map.qlm"));
        }
        if (c.modified) {
            AddLandmass(*doc, 5, 5, 10, 10);
            doc->RecordUndoAction(UNDO_SUBJECT_LANDMASS, UNDO_ACTION_ADD, {}, PointF(5, 5), SizeF(10, 10));
        }
        // Drops what the preparing save announced, so the count at the end covers the close alone.
        recovery.events.clear();
        bool closed = false;
        {
            // The pointer makes the fault optional, and the inner block ends it right after Close,
            // before the results are looked at.
            std::unique_ptr<FaultGuard> fault;
            if (c.failSave)
                fault = std::make_unique<FaultGuard>(AtomicFileStep::Rename, ENOSPC);
            closed = doc->Close();
        }
        EXPECT_EQ(closed, c.closes);
        EXPECT_EQ(static_cast<int>(prompter.questions.size()), c.questions);
        if (c.questions && !prompter.questions.empty())
            EXPECT_EQ(prompter.questions[0], c.hasFile ? wxS("map.qlm") : wxS("Map"));
        const std::string target = c.hasFile ? "map.qlm" : c.savePath;
        if (c.savedFile) {
            // For a map that had no file, before is empty, so this also asks that the new file has
            // something in it.
            EXPECT_NE(ReadBytes(folder.FileBytes(target)), before);
            EXPECT_FALSE(doc->IsModified());
        } else if (c.hasFile) {
            EXPECT_EQ(ReadBytes(folder.FileBytes("map.qlm")), before);
        }
        if (!c.closes && c.modified)
            EXPECT_TRUE(doc->IsModified());
        // Told once when the document closes and not at all when it stays open; a close that was
        // cancelled must not cost the user the recovery copy.
        EXPECT_EQ(std::count(recovery.events.begin(), recovery.events.end(), "closed"), c.closes ? 1 : 0);
    }
}

// With nobody to ask, changes are neither thrown away nor saved on the quiet: Close refuses.
// Without changes it needs no answer and goes through.
TEST(AtlavantDoc, WithoutAPrompterAModifiedDocumentStaysOpen)
{
    auto doc = NewMap();
    EXPECT_TRUE(doc->Close());
    doc->Modify(true);
    EXPECT_FALSE(doc->Close());
}

// With keeping set, a close is not announced as one, so the auto-saved copy stays. Other notices
// still go through: RECOVERY_NEW is recorded as "modified", while code 7 adds no event.
TEST(AtlavantDoc, AClosedDocumentKeepsItsAutoSaveWhenCopiesAreKept)
{
    RecordingRecovery recovery;
    recovery.keeping = true;
    auto doc = NewMap();
    EXPECT_TRUE(doc->Close());
    EXPECT_TRUE(recovery.events.empty());
    NotifyDataRecovery(doc.get(), RECOVERY_NEW);
    NotifyDataRecovery(doc.get(), 7);
    EXPECT_EQ(recovery.events, std::vector<std::string>{"modified"});
}

// The observer is told of changes, not of calls: the second recorded step finds the map already
// modified and sends nothing.
TEST(AtlavantDoc, TheObserverHearsOfModifiedAndTitleChanges)
{
    // Declared before the document and so destroyed after it, which keeps the plain pointer given
    // to SetObserver valid for the document's whole life.
    struct Observer : CDocumentObserver {
        void OnModifiedChanged(CAtlavantDoc& doc) override { modified.push_back(doc.IsModified()); }
        void OnTitleChanged(CAtlavantDoc& doc) override { titles.push_back(doc.GetTitle()); }
        std::vector<bool> modified;
        std::vector<wxString> titles;
    } observer;
    TempFolder folder;
    auto doc = NewMap();
    // Set after NewMap, so the notices of the set-up are not in the lists.
    doc->SetObserver(&observer);
    doc->RecordUndoAction(UNDO_SUBJECT_MAP, UNDO_ACTION_CHANGE, {}, PointF(0, 0), SizeF(1, 1));
    doc->RecordUndoAction(UNDO_SUBJECT_MAP, UNDO_ACTION_CHANGE, {}, PointF(0, 0), SizeF(1, 1));
    ASSERT_TRUE(doc->Save(folder.File("north.qlm")).ok);
    EXPECT_EQ(observer.modified, (std::vector<bool>{true, false}));
    EXPECT_EQ(observer.titles, std::vector<wxString>{wxS("north.qlm")});
}

// Undo or Redo back to the state last saved leaves the map unmodified; any
// other state, or a change the history does not hold, marks it modified.
TEST(AtlavantDoc, StepsBackToTheSavedStateLeaveTheMapUnmodified)
{
    TempFolder folder;
    auto doc = NewMap();
    // Records a state without changing the map. The modified flag must therefore follow the
    // position in the history and not a comparison of contents.
    const auto step = [&] { doc->RecordUndoAction(UNDO_SUBJECT_MAP, UNDO_ACTION_CHANGE, {}, PointF(0, 0), SizeF(1, 1)); };
    step();
    ASSERT_TRUE(doc->Save(folder.File("north.qlm")).ok);
    // Call the set-up state 0 and the saved one 1; this step is state 2. The undo returns to 1,
    // the next goes below it to 0, and the redo comes back to 1.
    step();
    EXPECT_TRUE(doc->IsModified());
    ASSERT_TRUE(doc->Undo());
    EXPECT_FALSE(doc->IsModified());
    ASSERT_TRUE(doc->Undo());
    EXPECT_TRUE(doc->IsModified());
    ASSERT_TRUE(doc->Redo());
    EXPECT_FALSE(doc->IsModified());
    // A new step where the saved state's successor was: the saved state is
    // still one undo away, the new one is not it.
    step();
    EXPECT_TRUE(doc->IsModified());
    ASSERT_TRUE(doc->Undo());
    EXPECT_FALSE(doc->IsModified());
    // The saved state's slot given to a new step: no state is the saved one.
    ASSERT_TRUE(doc->Undo());
    // The map stands at state 0 here, so this step takes the place of state 1, the saved one.
    // Remembering the saved state by its position alone would call the redo below unmodified.
    step();
    ASSERT_TRUE(doc->Undo());
    EXPECT_TRUE(doc->IsModified());
    ASSERT_TRUE(doc->Redo());
    EXPECT_TRUE(doc->IsModified());
    // A change outside the history, at the saved state, stays unsaved.
    ASSERT_TRUE(doc->Save(folder.File("north.qlm")).ok);
    // Modify marks a change that no snapshot holds. Going back to the saved state cannot take it
    // away, so the flag has to stay set after the undo.
    doc->Modify(true);
    step();
    ASSERT_TRUE(doc->Undo());
    EXPECT_TRUE(doc->IsModified());
}

// Metadata is part of the snapshots, so undoing an unrelated step must bring it back as it was at
// that step and not as it was at the start.
TEST(AtlavantDoc, AMetadataChangeIsAnUndoableStepThatMarksTheDocumentModified)
{
    auto doc = NewMap();
    CMapMetadata metadata = doc->GetDocVars().GetMetadata();
    doc->SetMetadata(metadata);  // the same values: nothing happens
    EXPECT_FALSE(doc->IsModified());
    EXPECT_EQ(doc->CanUndo(), 0);

    metadata.SetAuthor(wxS("Cartographer"));
    doc->SetMetadata(metadata);
    EXPECT_TRUE(doc->IsModified());
    EXPECT_EQ(doc->GetUndoMenuLabel(), wxS("Undo Change Map"));
    // A later step and its undo keep the metadata.
    doc->RecordUndoAction(UNDO_SUBJECT_LANDMASS, UNDO_ACTION_MOVE, {}, PointF(0, 0), SizeF(1, 1));
    ASSERT_TRUE(doc->Undo());
    EXPECT_EQ(doc->GetDocVars().GetMetadata().GetAuthor(), wxS("Cartographer"));
    ASSERT_TRUE(doc->Undo());
    EXPECT_EQ(doc->GetDocVars().GetMetadata().GetAuthor(), wxString());
}

// ---- undo steps that fail ----------------------------------------------------------------------

TEST(AtlavantDoc, AnEditThatLeavesACoordinateNoNumberIsTakenBackAndTold)
{
    // The same edit goes through both ways into the history, a new step and a change to the newest
    // one. Both have to refuse it and leave no trace.
    for (const bool amend : {false, true}) {
        SCOPED_TRACE(amend ? "amending the newest step" : "a step of its own");
        auto doc = NewMap();
        RecordingPrompter prompter;
        doc->SetPrompter(&prompter);
        CLandmassItem* island = AddLandmass(*doc, 100, 100, 50, 50);
        ASSERT_TRUE(doc->RecordUndoAction(UNDO_SUBJECT_LANDMASS, UNDO_ACTION_ADD, {island->GetId()}, PointF(100, 100),
                                          SizeF(50, 50)));
        doc->SetModified(false);  // as after a save
        // The amending round starts from a kind other than 0, so the 0 expected at the end shows
        // that taking the edit back also ends the run of edits.
        doc->SetLastEditKind(amend ? 3 : 0);
        // Bytes of the whole state, taken before the edit, so the later comparison also covers
        // what the test does not name.
        const std::string before = qlmtest::SnapshotBytes(doc->GetDocVars());
        const CUpdateMgr& history = doc->GetUndoHistory();
        const int current = history.GetCurrent();
        const size_t cells = doc->GetCacheCells().GetCellsInUse();

        // The edit: a new island and a point that is no number on the first.
        AddLandmass(*doc, 300, 300, 20, 20);
        // A valid change to the same island, made before the bad point. It has to be taken back as
        // well, not just the point.
        qlmtest::MoveLandmass(*island, 5, 5);
        qlmtest::AddPointThatIsNoNumber(*island);
        const bool recorded = amend ? doc->AmendUndoStep(PointF(100, 100), SizeF(60, 60))
                                    : doc->RecordUndoAction(UNDO_SUBJECT_LANDMASS, UNDO_ACTION_MOVE,
                                                            {island->GetId()}, PointF(100, 100), SizeF(60, 60));
        EXPECT_FALSE(recorded);
        // Neither the position nor the end of the history may have moved, or an undo would lead to
        // a state that was never recorded.
        EXPECT_EQ(history.GetCurrent(), current);
        EXPECT_EQ(history.GetNewest(), current);
        EXPECT_EQ(qlmtest::SnapshotBytes(doc->GetDocVars()), before);
        ASSERT_EQ(doc->GetDocVars().GetItems().size(), 2u);
        EXPECT_EQ(doc->GetDocVars().GetItems()[1].get(), island);  // the same object, read in place
        EXPECT_EQ(doc->GetCacheCells().GetCellsInUse(), cells);   // the new island's cells are free again
        EXPECT_FALSE(doc->IsModified());
        EXPECT_EQ(doc->GetLastEditKind(), 0);
        EXPECT_EQ(doc->GetUndoMenuLabel(), wxS("Undo Add Landmass"));
        ASSERT_EQ(prompter.messages.size(), 1u);
        EXPECT_TRUE(prompter.errors[0]);
        EXPECT_TRUE(prompter.messages[0].Contains(wxS("taken back"))) << prompter.messages[0];
        // Undo goes on from the state before the edit.
        ASSERT_TRUE(doc->Undo());
        EXPECT_EQ(doc->GetDocVars().GetItems().size(), 1u);
    }
}

// The map must not end up half in the damaged state. The step is refused, the position, the labels
// and the flag stay, and the user is told once.
TEST(AtlavantDoc, AnUndoToADamagedStateLeavesTheMapAndThePositionAndTellsTheUser)
{
    for (const bool redo : {false, true}) {
        SCOPED_TRACE(redo ? "redo" : "undo");
        auto doc = NewMap();
        RecordingPrompter prompter;
        doc->SetPrompter(&prompter);
        for (int i = 0; i < 3; ++i) {
            AddLandmass(*doc, 40.0f * static_cast<float>(i), 0, 30, 30);
            ASSERT_TRUE(doc->RecordUndoAction(UNDO_SUBJECT_LANDMASS, UNDO_ACTION_ADD, {}, PointF(0, 0), SizeF(1, 1)));
        }
        // Leaves the map at the second of three steps, so there is a state on either side and both
        // directions can be tried.
        ASSERT_TRUE(doc->Undo());
        // Cleared so that a refused step which set the flag would show.
        doc->SetModified(false);
        CUpdateMgr& history = doc->GetUndoHistory();
        const int current = history.GetCurrent();
        const std::string before = qlmtest::SnapshotBytes(doc->GetDocVars());
        const wxString label = doc->GetUndoMenuLabel();
        // For an undo the target is current - 1. For a redo it is the newest state, which lies
        // just one step ahead because a single undo was taken.
        history.DamageSnapshot(redo ? history.GetNewest() : current - 1, SnapshotDamage::CutShort);

        EXPECT_FALSE(redo ? doc->Redo() : doc->Undo());
        EXPECT_EQ(history.GetCurrent(), current);
        EXPECT_EQ(qlmtest::SnapshotBytes(doc->GetDocVars()), before);
        EXPECT_EQ(doc->GetUndoMenuLabel(), label);
        EXPECT_FALSE(doc->IsModified());
        EXPECT_EQ(doc->CanUndo(), 1);
        // The damaged direction is still offered: the failed step does not cut the history.
        EXPECT_EQ(doc->CanRedo(), 1);
        ASSERT_EQ(prompter.messages.size(), 1u);
        EXPECT_TRUE(prompter.errors[0]);
        EXPECT_TRUE(prompter.messages[0].Contains(wxS("damaged"))) << prompter.messages[0];
    }
}

// A map of format 0.24 holds no guideline style and no guidelines: the
// document keeps the default look (2 pixels, solid, black, opaque), so the
// snapping reach stays 10.
TEST(AtlavantDoc, AMapOfFormat024KeepsTheDefaultGuidelineStyleAndHasNoGuidelines)
{
    TempFolder folder;
    auto doc = FilledMap();
    COutlineProp look = doc->GetGuidelineProperties().GetOutline();
    // Moved away from the default of 2, so the document that opens the old file cannot have got
    // its 2 from the map that was saved.
    look.SetSize(7);
    look.SetColor(0xFFFF0000u);
    doc->GetGuidelineProperties().SetOutline(look);
    ASSERT_TRUE(doc->Save(folder.File("map.qlmx")).ok);
    // What 0.25, 0.26 and 0.27 added: the guideline style, the count and
    // the guidelines, the metadata, and the values of the records completed
    // in 0.27.
    std::string xml = qlmtest::WithRecordsAsBefore027(ReadBytes(folder.FileBytes("map.qlmx")));
    const std::string current = qlmtest::CurrentVersionAttribute();
    const size_t version = xml.find(current);
    ASSERT_NE(version, std::string::npos);
    xml.replace(version, current.size(), "version=\"0.24\"");
    // The style, the count and the guidelines lie next to each other, so one cut from the start of
    // the first to the end of the last takes them out together.
    const size_t from = xml.find("<GuidelineProp>");
    const size_t lastGuideline = xml.rfind("</Guideline>");
    ASSERT_NE(from, std::string::npos);
    ASSERT_NE(lastGuideline, std::string::npos);
    xml.erase(from, lastGuideline + std::string("</Guideline>").size() - from);
    // Takes out the elements whose tag begins with "<Metadata", longer names included. The search
    // goes on from the same position, because the erase has moved the following text up to it.
    for (size_t at = xml.find("<Metadata"); at != std::string::npos; at = xml.find("<Metadata", at)) {
        const size_t nameEnd = xml.find_first_of(" />", at + 1);
        const std::string name = xml.substr(at + 1, nameEnd - at - 1);
        const size_t tagEnd = xml.find('>', at);
        // An element closed in its own tag ends after its '>'. Otherwise the end lies behind its
        // closing tag, which is the name and three more characters: for "Metadata" 8 + 3 = 11, the
        // length of "</Metadata>".
        const size_t end = xml[tagEnd - 1] == '/' ? tagEnd + 1 : xml.find("</" + name + ">", at) + name.size() + 3;
        xml.erase(at, end - at);
    }
    WriteBytes(folder.FileBytes("old.qlmx"), xml);

    CAtlavantDoc old(1);
    ASSERT_TRUE(old.Open(folder.File("old.qlmx")).ok);
    EXPECT_TRUE(old.GetGuidelines().empty());
    EXPECT_TRUE(old.GetGuidelineProperties() == CGuidelineProperties());
    EXPECT_EQ(old.GetGuidelineProperties().GetOutline().GetSize(), 2);
    EXPECT_EQ(old.GetDocVars().GetItems().size(), doc->GetDocVars().GetItems().size());
}

// A recovery copy is made from the records of the copy before it: after
// every kind of step (top-level items and children moved, added, taken
// away, the map's own settings, undo and redo, a step that names nothing,
// the history started again), copy after copy, it holds the bytes of the
// map's binary file. So it does when a copy with no records to take (the
// first, and those after a step that may have changed everything) has them
// made from the history's state: each copy is put together on another
// thread while the next step edits the map, and holds its own step.
class RecoveryCopySteps : public ::testing::TestWithParam<bool> {};

// Runs the test twice, with GetParam() giving false and then true. The function below turns the
// values into readable test names.
INSTANTIATE_TEST_SUITE_P(AtlavantDoc, RecoveryCopySteps, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? "FromTheHistory" : "Written";
                         });

TEST_P(RecoveryCopySteps, ARecoveryCopyMadeFromTheOneBeforeHoldsTheMapsBinaryFileAfterEveryKindOfStep)
{
    const bool fromHistory = GetParam();
    auto doc = NewMap();
    std::vector<CLandmassItem*> lands;
    for (int i = 0; i < 40; ++i)
        lands.push_back(AddLandmass(*doc, float(i % 8) * 100, float(i / 8) * 100, 60, 50));
    // The base landmass stays at index 0 through the steps below, and regions is a reference into
    // it. The steps that undo and redo must therefore read the base in place: a new object would
    // leave regions and the pointers in lands hanging.
    CLandmassItem& root = *doc->GetDocVars().GetItems()[0];
    std::vector<CItem*>& regions = *root.GetChildrenOfType(int(ItemType::Region));
    for (int i = 0; i < 60; ++i) {
        CItem* region = CParentItem::NewChild(ItemType::Region, nullptr, nullptr);
        region->GetPath()->AddRectangle(RectF(float(i * 13 % 700), float(i * 29 % 500), 20, 15));
        // The steps name children by id, as they do landmasses, so a region needs one of its own
        // before the first state is recorded.
        region->SetId(CItem::NextId());
        regions.push_back(region);
    }
    ASSERT_TRUE(doc->RecordUndoAction(UNDO_SUBJECT_LANDMASS, UNDO_ACTION_ADD, {}, PointF(0, 0), SizeF(800, 500)));
    // Gives record the ids that a step claims to have touched. The next copy may take over the
    // records of the others, so an id left out here would leave an old record in it.
    auto record = [&](std::vector<int32_t> ids) {
        return doc->RecordUndoAction(UNDO_SUBJECT_LANDMASS, UNDO_ACTION_CHANGE, ids, PointF(0, 0), SizeF(800, 500));
    };
    struct Step {
        const char* name;
        std::function<bool()> take;
    };
    const Step steps[] = {
        {"a landmass moved", [&] { qlmtest::MoveLandmass(*lands[3], 4, 1); return record({lands[3]->GetId()}); }},
        {"a child moved",
         [&] {
             Gdiplus::Matrix shift(1, 0, 0, 1, 2, 2);
             regions[7]->GetPath()->Transform(&shift);
             return record({regions[7]->GetId()});
         }},
        {"a child renamed", [&] { regions[20]->SetName(L"Marsh"); return record({regions[20]->GetId()}); }},
        {"a landmass added",
         [&] {
             lands.push_back(AddLandmass(*doc, 700, 450, 30, 30));
             return record({lands.back()->GetId()});
         }},
        {"a child taken away",
         [&] {
             // Read before the delete, because the step still has to name the child that is gone.
             const int32_t id = regions[11]->GetId();
             delete regions[11];
             regions.erase(regions.begin() + 11);
             return record({id});
         }},
        {"a landmass taken away",
         [&] {
             auto& items = doc->GetDocVars().GetItems();
             // Index 5 counts the base landmass, so this is the fifth island. Its pointer has to
             // leave lands before the erase destroys the object.
             const int32_t id = items[5]->GetId();
             lands.erase(std::find(lands.begin(), lands.end(), items[5].get()));
             items.erase(items.begin() + 5);
             return record({id});
         }},
        {"the map's title",
         [&] {
             CMapMetadata metadata = doc->GetDocVars().GetMetadata();
             metadata.SetTitle(wxS("Northreach"));
             doc->SetMetadata(metadata);
             // SetMetadata records its own step, so nothing is recorded here. The two undos that
             // follow take back the title and then bring back the removed landmass; the redo
             // removes it again.
             return true;
         }},
        {"undone", [&] { return bool(doc->Undo()); }},
        {"undone again", [&] { return bool(doc->Undo()); }},
        {"redone", [&] { return bool(doc->Redo()); }},
        {"every item, named none",
         [&] {
             // Changes a landmass and a child and then names neither. An empty list must count as
             // everything possibly changed, or the next copy would keep both old records.
             qlmtest::MoveLandmass(*lands[0], 1, 0);
             regions[0]->SetName(L"Fen");
             return record({});
         }},
        {"the history started again",
         [&] {
             qlmtest::MoveLandmass(*lands[1], 0, 2);
             return doc->ResetUndo(20);
         }},
        {"a landmass moved after it", [&] { qlmtest::MoveLandmass(*lands[2], 4, 1); return record({lands[2]->GetId()}); }},
    };
    std::shared_ptr<const CRecoveryCopy> copy;
    std::string file;
    ASSERT_TRUE(doc->EncodeBinaryFile(file));
    ASSERT_TRUE(doc->EncodeRecoveryCopy(copy, 0, nullptr, fromHistory));
    // Here the copy still lacks records when it is returned, so its size is below the file's. They
    // are made when Bytes() is called.
    if (fromHistory)
        EXPECT_LT(copy->Size(), file.size()) << "the records are made when the bytes are put together";
    const char* made = "the first copy";
    for (const Step& step : steps) {
        // The lambda takes its own share of the copy, which keeps it alive when the variable gets
        // the next one. The async policy forces a thread of its own; left to choose, the library
        // could put the work off until get(), after the edit.
        auto joined = std::async(std::launch::async, [copy] { return copy->Bytes(); });
        ASSERT_TRUE(step.take()) << step.name;
        // The string file still holds the map as it was before this step, so the comparison must
        // come before it is encoded again. EXPECT_TRUE on == keeps a failure from printing two
        // whole maps.
        EXPECT_TRUE(joined.get() == file) << made;
        // Read after get(), when the other thread has finished with the copy.
        EXPECT_TRUE(copy->Error().empty()) << copy->Error();
        made = step.name;
        ASSERT_TRUE(doc->EncodeBinaryFile(file));
        // Passes in the previous copy and gets the next one through the same variable; this is the
        // link from copy to copy that the test is about. The expected bytes are taken just before,
        // from the same state of the map.
        ASSERT_TRUE(doc->EncodeRecoveryCopy(copy, file.size(), nullptr, fromHistory));
    }
    // The loop checks a copy during the step after it, so the last one has to be checked here.
    EXPECT_TRUE(copy->Bytes() == file) << made;
}
