/*
 * Pins down how a note item is stored, compared and copied. The filled note and its hand-written
 * byte string are the two ends of the binary test, so writing and reading are each held against a
 * fixed layout and not only against each other. One Serialize call serves both directions and
 * takes the format's version numbers, 0 and 26 or 0 and 19 here.
 */
#include "notes/ItemNote.h"

#include "support/RecordArchive.h"

#include <gtest/gtest.h>

using qlmtest::Bytes;
using qlmtest::ReadBinary;
using qlmtest::ReadXml;
using qlmtest::WriteBinary;
using qlmtest::WriteXml;
using qlmtest::XmlValues;

namespace {

const char* const kBody = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<richtext version=\"1.0.0.0\">\n</richtext>";

// Italic aside, the values differ from a new note's defaults, so a field lost in storage shows up
// as a mismatch. A change here needs the same change in FilledBytes.
CItemNote Filled()
{
    CItemNote note;
    note.SetTitle(wxS("Fish & <Chips>"));
    note.SetText(wxString::FromUTF8(kBody));
    note.SetAlignment(NOTE_ALIGN_RIGHT);
    note.SetType(NOTE_TYPE_STORY);
    note.SetBackgroundColor(0x00102030);
    CFontProp font;
    font.Set(wxS("DejaVu Sans"), 14, true, false, true, 0xFF0000FF);
    note.SetFont(font);
    return note;
}

// The stored order: title, body, alignment (2 is right), type (3 is story), then the font's face,
// size, three flags and colour.
std::string FilledBytes()
{
    return Bytes()
        .Text("Fish & <Chips>")
        .Text(kBody)
        .Int(2)
        .Int(3)
        .Text("DejaVu Sans")
        .Double(14)
        .Bool(true)
        .Bool(false)
        .Bool(true)
        .UInt(0xFF0000FF);
}

// Serialize also fills notes, so it gets a copy of its own here; const notes and temporaries can
// be passed.
std::string BinaryOf(CItemNote note)
{
    return WriteBinary([&](CMapArchive& ar) { note.Serialize(ar, 0, 26); });
}

// Used in place of ==, which also compares the background colour: a note read back keeps the
// default 0x00FFFFFF where Filled has 0x00102030.
bool SameStoredFields(const CItemNote& a, const CItemNote& b)
{
    return a.GetTitle() == b.GetTitle() && a.GetText() == b.GetText() && a.GetAlignment() == b.GetAlignment() &&
           a.GetType() == b.GetType() && a.GetFont() == b.GetFont();
}

TEST(ItemNote, ANewNoteTakesTheStyleRecordsNoteDefaults)
{
    const CItemNote note;
    EXPECT_EQ(note.GetTitle(), wxS("New Note"));
    EXPECT_EQ(note.GetText(), wxS(" "));
    EXPECT_EQ(note.GetBackgroundColor(), 0x00FFFFFFu);
    EXPECT_EQ(note.GetAlignment(), NOTE_ALIGN_LEFT);
    EXPECT_EQ(note.GetType(), NOTE_TYPE_LOCATION);
    const CFontProp font = note.GetFont();
    EXPECT_EQ(font.GetFace(), wxS("DejaVu Serif"));
    EXPECT_EQ(font.GetSize(), 12.0);
    EXPECT_FALSE(font.GetBold() || font.GetItalic() || font.GetUnderlined());
    EXPECT_EQ(font.GetColor(), 0x00000000u);

    CItemNote copy = Filled();
    const CItemNote assigned = copy;
    copy.SetTitle(wxS("changed"));
    EXPECT_EQ(assigned.GetTitle(), wxS("Fish & <Chips>"));
}

TEST(ItemNote, RoundTripsInBothForms)
{
    EXPECT_EQ(BinaryOf(Filled()), FilledBytes());
    CItemNote fromBinary;
    EXPECT_TRUE(ReadBinary(FilledBytes(), 0, 26, [&](CMapArchive& ar) { fromBinary.Serialize(ar, 0, 26); }));
    EXPECT_TRUE(SameStoredFields(fromBinary, Filled()));
    EXPECT_EQ(fromBinary.GetBackgroundColor(), 0x00FFFFFFu) << "the background colour is not stored";

    CItemNote note = Filled();
    const std::string xml = WriteXml([&](CMapArchive& ar) { note.Serialize(ar, 0, 26); });
    const std::vector<std::string> values = XmlValues(xml);
    // Four values of the note and six of its font. The ASSERT ends the test before the indexing
    // below could run past the end.
    ASSERT_EQ(values.size(), 4u + 6u);
    EXPECT_EQ(values[0], "Text0=Fish & <Chips>");
    EXPECT_EQ(values[1], std::string("Text0=") + kBody) << "the body goes under Text0 as well";
    EXPECT_EQ(values[2], "AlignH=2");
    EXPECT_EQ(values[3], "Type=3");
    EXPECT_EQ(values[4], "FontProp/Face0=DejaVu Sans");
    CItemNote fromXml;
    EXPECT_TRUE(ReadXml(xml, [&](CMapArchive& ar) { fromXml.Serialize(ar, 0, 26); }));
    EXPECT_TRUE(SameStoredFields(fromXml, Filled()));

    // A note of a format before 0.20 has a whole-point font size.
    const std::string old =
        Bytes().Text("T").Text("B").Int(0).Int(1).Text("F").Int(16).Bool(false).Bool(false).Bool(false).UInt(0);
    CItemNote fromOld;
    // Version 19 makes Serialize take the size as the integer 16; read as the double of version 26
    // it would throw off the fields after it.
    EXPECT_TRUE(ReadBinary(old, 0, 19, [&](CMapArchive& ar) { fromOld.Serialize(ar, 0, 19); }));
    EXPECT_EQ(fromOld.GetFont().GetSize(), 16.0);
    EXPECT_EQ(fromOld.GetType(), NOTE_TYPE_GAME_MASTER);
}

TEST(ItemNote, ReadingKeepsAlignmentAndTypeAsWritten)
{
    const std::string bytes =
        Bytes().Text("T").Text("B").Int(7).Int(9).Text("F").Double(10).Bool(false).Bool(false).Bool(false).UInt(0);
    CItemNote note;
    EXPECT_TRUE(ReadBinary(bytes, 0, 26, [&](CMapArchive& ar) { note.Serialize(ar, 0, 26); }));
    // The 7 and 9 are neither clamped nor replaced by defaults, and writing the note again gives
    // the same bytes.
    EXPECT_EQ(note.GetAlignment(), 7);
    EXPECT_EQ(note.GetType(), 9);
    EXPECT_EQ(BinaryOf(note), bytes);
}

TEST(ItemNote, EqualityCoversEveryField)
{
    const CItemNote filled = Filled();
    EXPECT_EQ(CItemNote(filled), filled);
    CItemNote other = filled;
    other.SetBackgroundColor(0x000000FF);
    EXPECT_NE(other, filled) << "the background colour counts though it is not stored";
    other = filled;
    other.SetText(wxS("x"));
    EXPECT_NE(other, filled);
}

// Assignment merges the font by the source's mask; copies and moves (the
// item's list closing up after a deletion, an item copied) take it whole.
TEST(ItemNote, AssignmentMergesTheFontByItsMaskCopiesAndMovesTakeItWhole)
{
    CItemNote partial = Filled();
    CFontProp font = partial.GetFont();
    CFontProp bigger = font;
    bigger.SetSize(30);
    font.MergeWith(bigger);  // the size bit goes; the size stays 14
    partial.SetFont(font);
    ASSERT_FALSE(partial.GetFont().IsValid(CFontProp::kSize));
    const std::string partialBytes = BinaryOf(partial);

    CItemNote assigned;
    // Declared first and assigned afterwards, since an initializer would call the copy
    // constructor. The source lacks the size bit, so the target's default 12 stays instead of the
    // source's 14, while the mask itself is taken over.
    assigned = partial;
    EXPECT_EQ(assigned.GetFont().GetSize(), 12.0) << "the target keeps its size";
    EXPECT_EQ(assigned.GetFont().GetFace(), wxS("DejaVu Sans"));
    EXPECT_EQ(assigned.GetFont().GetValidMask(), partial.GetFont().GetValidMask());
    EXPECT_EQ(assigned.GetTitle(), partial.GetTitle());

    EXPECT_EQ(BinaryOf(CItemNote(partial)), partialBytes);
    std::vector<CItemNote> notes{CItemNote(), partial};
    // Erasing the first element move-assigns the second onto a default note; a move that merged
    // would leave that note's size of 12.
    notes.erase(notes.begin());
    EXPECT_EQ(BinaryOf(notes.front()), partialBytes);

    CItemNote self = partial;
    self = *&self;
    EXPECT_EQ(BinaryOf(self), partialBytes);
}

}  // namespace
