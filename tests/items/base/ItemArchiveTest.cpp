/*
 * Checks how an item's base fields and notes go through CMapArchive, in binary and XML, by writing
 * a filled item and reading it into another one. With a last argument of false, Serialize handles
 * the file record: four flags, group id, angle, note count, notes. With true, a snapshot head
 * comes first: the id twice and two 8-byte slot fields. The id has to be peeked before Serialize
 * consumes it, and an item's cache slots come from AttachRenderCache, not from the record. Further
 * tests cover absent XML fields, damaged note lists and what a read resets.
 */
#include "items/base/Item.h"

#include "items/base/TestItems.h"
#include "support/RecordArchive.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <sstream>

using Gdiplus::PointF;
using Gdiplus::RectF;
using qlmtest::Bytes;
using qlmtest::CTestClosedItem;
using qlmtest::ReadBinary;
using qlmtest::ReadXml;
using qlmtest::WriteBinary;
using qlmtest::WriteXml;
using qlmtest::XmlValues;

namespace {

CItemNote Note(const wxString& title, const wxString& text)
{
    CItemNote note;
    note.SetTitle(title);
    note.SetText(text);
    return note;
}

// An item whose every base field differs from the defaults.
std::unique_ptr<CTestClosedItem> Stored()
{
    auto item = std::make_unique<CTestClosedItem>();
    item->SetShown(false);
    item->SetShowAutoLabel(false);
    item->SetLockedDirect(true);
    // The selected flag is set too, yet the file record has just four flags, the two show flags
    // and the two locks, so it is not part of what is stored.
    item->SetSelectedFlag(true);
    item->SetLockedProperties(true);
    item->SetGroupId(12);
    item->SetAngle(33.25);
    item->AddNote(Note(wxS("Tower"), wxS("<richtext>first</richtext>")));
    item->AddNote(Note(wxS("Gate"), wxS("<richtext>second</richtext>")));
    return item;
}

void ExpectSameBaseFields(CItem& read, CItem& stored)
{
    EXPECT_EQ(read.IsShown(), stored.IsShown());
    EXPECT_EQ(read.GetShowAutoLabel(), stored.GetShowAutoLabel());
    EXPECT_EQ(read.IsLocked(), stored.IsLocked());
    EXPECT_EQ(read.IsLockedProperties(), stored.IsLockedProperties());
    EXPECT_EQ(read.GetGroupId(), stored.GetGroupId());
    EXPECT_EQ(read.GetAngle(), stored.GetAngle());
    const auto a = read.GetNotes();
    const auto b = stored.GetNotes();
    ASSERT_EQ(a.size(), b.size());
    for (size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i].GetTitle(), b[i].GetTitle());
        EXPECT_EQ(a[i].GetText(), b[i].GetText());
    }
}

// Takes the note by value because Serialize works in both directions and needs a note it may
// change, while the notes passed in can be const.
std::string NoteBytes(CItemNote note)
{
    return WriteBinary([&](CMapArchive& ar) { note.Serialize(ar, 0, 26); });
}

TEST(ItemArchive, TheFileRecordIsTheSharedFieldsThenTheNotes)
{
    auto item = Stored();
    const std::string bytes = WriteBinary([&](CMapArchive& ar) { item->Serialize(ar, 0, 26, false); });
    const auto notes = item->GetNotes();
    const std::string expected = Bytes()
                                     .Bool(false)
                                     .Bool(false)
                                     .Bool(true)
                                     .Bool(true)
                                     .Int(12)
                                     .Double(33.25)
                                     .Int(2)
                                     .Raw(NoteBytes(notes[0]))
                                     .Raw(NoteBytes(notes[1]));
    EXPECT_EQ(bytes, expected);
}

TEST(ItemArchive, TheRecordRoundTripsInBothForms)
{
    auto stored = Stored();
    {
        const std::string bytes = WriteBinary([&](CMapArchive& ar) { stored->Serialize(ar, 0, 26, false); });
        CTestClosedItem read;
        // The stale note shows that reading replaces the list: if it appended, the item would end
        // with three notes instead of two.
        read.AddNote(Note(wxS("stale"), wxS("x")));
        EXPECT_TRUE(ReadBinary(bytes, 0, 26, [&](CMapArchive& ar) { read.Serialize(ar, 0, 26, false); }));
        ExpectSameBaseFields(read, *stored);
    }
    {
        const std::string xml = WriteXml([&](CMapArchive& ar) {
            // The record brings no enclosing element of its own, so writer and reader both open
            // the Region element around it and close it again.
            ar.BeginItemElement(ItemType::Region);
            stored->Serialize(ar, 0, 26, false);
            ar.EndSection();
        });
        const auto values = XmlValues(xml);
        ASSERT_GE(values.size(), 7u);
        EXPECT_EQ(values[0], "Region/Show=0");
        EXPECT_EQ(values[1], "Region/ShowAutoLabel=0");
        EXPECT_EQ(values[4], "Region/GroupId=12");
        CTestClosedItem read;
        read.AddNote(Note(wxS("stale"), wxS("x")));
        EXPECT_TRUE(ReadXml(xml, [&](CMapArchive& ar) {
            ar.BeginItemElement(ItemType::Region);
            read.Serialize(ar, 0, 26, false);
            ar.EndSection();
        }));
        ExpectSameBaseFields(read, *stored);
    }
}

TEST(ItemArchive, AnItemStoredWithoutNotesReadsBackWithNone)
{
    CTestClosedItem empty;
    const std::string bytes = WriteBinary([&](CMapArchive& ar) { empty.Serialize(ar, 0, 26, false); });
    CTestClosedItem read;
    // A count of zero has to clear the list as well, or this note would survive the read.
    read.AddNote(Note(wxS("stale"), wxS("x")));
    EXPECT_TRUE(ReadBinary(bytes, 0, 26, [&](CMapArchive& ar) { read.Serialize(ar, 0, 26, false); }));
    EXPECT_TRUE(read.GetNotes().empty());
}

TEST(ItemArchive, ASnapshotCarriesTheIdTwiceAndNoAddress)
{
    // Only its address matters: it is attached as the slot, and the search further down looks for
    // those 8 bytes in the snapshot.
    Gdiplus::Bitmap* first = nullptr;
    auto stored = Stored();
    stored->AttachRenderCache(&first);
    stored->SetId(17);
    std::stringbuf buffer;
    {
        CMapArchive ar(buffer, true);
        stored->Serialize(ar, 0, 26, true);
        ar.WriteInt(PropertyKey::Size, 99);  // whatever the item type writes next
        ASSERT_TRUE(ar.IsOk());
    }
    const std::string bytes = buffer.str();
    // The two 8-byte slot fields keep their place and hold nothing.
    const std::string head = Bytes().Int(17).Int(17).Raw(std::string(16, '\0'));
    EXPECT_EQ(bytes.substr(0, head.size()), head);
    const uint64_t address = reinterpret_cast<uintptr_t>(&first);
    EXPECT_EQ(bytes.find(std::string(reinterpret_cast<const char*>(&address), 8)), std::string::npos);

    // A container peeks the first id, finds the item and lets it read.
    Gdiplus::Bitmap* own = nullptr;
    CTestClosedItem existing;
    existing.AttachRenderCache(&own);
    existing.SetId(17);
    std::stringbuf input(bytes);
    CMapArchive ar(input, false);
    int32_t peeked = 0;
    // Peeking leaves the read position where it was. Serialize still starts at the first id, which
    // is why 99 lines up afterwards.
    ASSERT_TRUE(ar.PeekItemId(peeked));
    EXPECT_EQ(peeked, existing.GetId());
    existing.Serialize(ar, 0, 26, true);
    int32_t next = 0;
    EXPECT_TRUE(ar.ReadInt(PropertyKey::Size, next));
    EXPECT_EQ(next, 99);
    EXPECT_EQ(existing.GetId(), 17);
    EXPECT_EQ(existing.GetRenderCacheSlot(), &own);
    EXPECT_EQ(existing.GetRenderCacheSlot2(), nullptr);
    ExpectSameBaseFields(existing, *stored);
}

// Whatever the slot fields of a snapshot hold, no value becomes a pointer:
// a reused item keeps its own slots, a new one gets none. (With the values
// taken as addresses, using the cache would write through them.)
TEST(ItemArchive, GarbageInTheSnapshotSlotFieldsLeavesTheSlotsAlone)
{
    auto stored = Stored();
    stored->SetId(23);
    std::stringbuf buffer;
    {
        CMapArchive ar(buffer, true);
        stored->Serialize(ar, 0, 26, true);
        ar.WriteInt(PropertyKey::Size, 99);
    }
    std::string bytes = buffer.str();
    const std::string garbage = Bytes().Int(0x0000BEEF).Int(0x0000DEAD).Int(int32_t(0xFFFFFFF8)).Int(0x7FFFFFFF);
    // The two 4-byte ids fill bytes 0 to 7, so the slot fields start at 8. The four garbage ints
    // are again 16 bytes, so nothing after them moves.
    bytes.replace(8, 16, garbage);

    // An ASSERT that fails in this lambda leaves only the lambda, and the checks on the item's
    // slots after the call still run.
    auto readInto = [&](CTestClosedItem& item) {
        std::stringbuf input(bytes);
        CMapArchive ar(input, false);
        int32_t peeked = 0;
        ASSERT_TRUE(ar.PeekItemId(peeked));
        ASSERT_EQ(peeked, 23);
        item.Serialize(ar, 0, 26, true);
        int32_t next = 0;
        EXPECT_TRUE(ar.ReadInt(PropertyKey::Size, next));
        EXPECT_EQ(next, 99) << "the fields after the slots line up";
        ExpectSameBaseFields(item, *stored);
    };

    Gdiplus::Bitmap* own = nullptr;
    CTestClosedItem reused;
    reused.SetRect(0, 0, 10, 10);
    reused.AttachRenderCache(&own);
    reused.SetId(23);
    readInto(reused);
    EXPECT_EQ(reused.GetRenderCacheSlot(), &own);
    EXPECT_EQ(reused.GetRenderCacheSlot2(), nullptr);
    // The cache works through the item's own slot.
    reused.UpdateRenderCache(false, RectF(0, 0, 0, 0));
    // The bitmap is stored through the attached slot, so own itself changes: non-null after the
    // update, null again after the release.
    EXPECT_NE(own, nullptr);
    reused.ReleaseCacheBitmaps();
    EXPECT_EQ(own, nullptr);

    CTestClosedItem created;
    readInto(created);
    EXPECT_EQ(created.GetRenderCacheSlot(), nullptr);
    EXPECT_EQ(created.GetRenderCacheSlot2(), nullptr);
    created.UpdateRenderCache(false, RectF(0, 0, 0, 0));
    created.ReleaseCacheBitmaps();
}

TEST(ItemArchive, AnXmlRecordWithoutAFlagLeavesItAsItWas)
{
    const std::string xml = qlmtest::XmlDocument(
        0, 26,
        "<Region><Show>1</Show><Locked>1</Locked><LockedProperties>0</LockedProperties><GroupId>4</GroupId>"
        "<Angle>90</Angle><Children Ct=\"0\"/></Region>");
    CTestClosedItem read;
    // False is the opposite of the default, so it survives only if the reader leaves a field alone
    // when its element is absent, and not if it falls back to the default.
    read.SetShowAutoLabel(false);
    EXPECT_TRUE(ReadXml(xml, [&](CMapArchive& ar) {
        ar.BeginItemElement(ItemType::Region);
        read.Serialize(ar, 0, 26, false);
        ar.EndSection();
    }));
    EXPECT_FALSE(read.GetShowAutoLabel());
    EXPECT_TRUE(read.IsLocked());
    EXPECT_EQ(read.GetGroupId(), 4);
    EXPECT_EQ(read.GetAngle(), 90);
}

TEST(ItemArchive, ReadingMarksTheGeometryChanged)
{
    const std::string bytes = WriteBinary([&](CMapArchive& ar) { CItem().Serialize(ar, 0, 26, false); });
    CTestClosedItem read;
    // Gives the item valid cached state first (bounds, a clean outline, a selection box), so that
    // each reset after the read is visible.
    read.SetCachedBounds(RectF(1, 2, 3, 4));
    read.SetOutlineDirty(false);
    read.RebuildSelectionBox();
    ASSERT_TRUE(read.GetSelectionBox().IsValid());
    EXPECT_TRUE(ReadBinary(bytes, 0, 26, [&](CMapArchive& ar) { read.Serialize(ar, 0, 26, false); }));
    // Geometry computed before the read need not match the fields just read, so bounds, outline
    // and selection box are all given up.
    EXPECT_EQ(read.GetCachedBounds(), RectF(-1, -1, 0, 0));
    EXPECT_TRUE(read.IsOutlineDirty());
    EXPECT_FALSE(read.GetSelectionBox().IsValid());
}

TEST(ItemArchive, DamagedNoteListsReadNothingMore)
{
    const std::string head = Bytes().Bool(true).Bool(true).Bool(false).Bool(false).Int(-1).Double(0);
    {
        // A huge count with no data behind it: refused, no note kept.
        CTestClosedItem read;
        read.AddNote(Note(wxS("stale"), wxS("x")));
        // The count claims 2147483647 notes. Although the read fails, the old note is gone and the
        // outline is marked changed, so a failed read does not leave the item as it was.
        EXPECT_FALSE(ReadBinary(head + Bytes().Int(0x7FFFFFFF).Str(), 0, 26,
                                [&](CMapArchive& ar) { read.Serialize(ar, 0, 26, false); }));
        EXPECT_TRUE(read.GetNotes().empty());
        EXPECT_TRUE(read.IsOutlineDirty());
    }
    {
        // Two notes announced, the second cut short: only the whole one stays.
        const std::string note = NoteBytes(Note(wxS("Whole"), wxS("body")));
        CTestClosedItem read;
        // Six bytes of the second note are too few to read it. The read reports failure, but the
        // first note, already complete, is kept.
        EXPECT_FALSE(ReadBinary(head + Bytes().Int(2).Str() + note + note.substr(0, 6), 0, 26,
                                [&](CMapArchive& ar) { read.Serialize(ar, 0, 26, false); }));
        ASSERT_EQ(read.GetNotes().size(), 1u);
        EXPECT_EQ(read.GetNotes()[0].GetTitle(), wxS("Whole"));
    }
}

TEST(ItemArchive, AStoredAngleOutsideOneTurnIsBroughtIntoIt)
{
    // -450 plus two full turns of 360 gives 270. The angle is brought into range on reading; the
    // record itself holds -450.
    const std::string bytes =
        Bytes().Bool(true).Bool(true).Bool(false).Bool(false).Int(-1).Double(-450).Int(0).Str();
    CTestClosedItem read;
    EXPECT_TRUE(ReadBinary(bytes, 0, 26, [&](CMapArchive& ar) { read.Serialize(ar, 0, 26, false); }));
    EXPECT_DOUBLE_EQ(read.GetAngle(), 270);
}

}  // namespace
