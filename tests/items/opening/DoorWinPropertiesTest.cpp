// The opening record: its factory values, the masked assignment, the merge
// of several openings, the rename test, and its form in both file forms,
// older files and damaged values included.
#include "items/opening/DoorWinProperties.h"

#include "support/RecordArchive.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using qlmtest::ReadAsFormat;
using qlmtest::ReadBinary;
using qlmtest::ReadXml;
using qlmtest::WriteBinary;
using qlmtest::WriteXml;

namespace {

// The minor version handed to reads of freshly written data; the test of older files passes 20 and
// 26 instead.
constexpr int kMinor = CMapArchive::kFormatMinor;

CNameProp Name(const char* text)
{
    CNameProp name;
    name.Set(text);
    return name;
}

// A record whose size, four flags, style, depth and fill colour all differ from the factory
// values. A value lost on the way then shows up as its factory value, for example 60 instead of
// 75. The name, LightBlocking, outline and texture stay as the factory sets them.
CDoorWinProperties Unusual()
{
    CDoorWinProperties record;
    record.SetSize(75);
    record.SetDoorFollow(true);
    record.SetDoorOpen(true);
    record.SetDoorFlipHinge(true);
    record.SetDoorFlipOpen(true);
    record.SetDoorStyle(DoorStyle::Bar);
    record.SetDoorDepth(DoorDepth::NarrowWithGap);
    // The fill is edited in a local copy, so the colour reaches the record only through
    // SetSolidFill.
    CSolidFillProp fill = record.GetSolidFill();
    fill.SetColor(0xFF123456);
    record.SetSolidFill(fill);
    return record;
}

TEST(DoorWinProperties, AFreshRecordIsAClosedPlainWideDoorThatBlocksLight)
{
    const CDoorWinProperties record;
    EXPECT_EQ(record.GetItemType(), ItemType::DoorWindow);
    EXPECT_EQ(record.GetSize(), 60);
    EXPECT_FALSE(record.GetDoorFollow() || record.GetDoorOpen() || record.GetDoorFlipHinge() ||
                 record.GetDoorFlipOpen());
    EXPECT_EQ(record.GetDoorStyle(), DoorStyle::Plain);
    EXPECT_EQ(record.GetDoorDepth(), DoorDepth::Wide);
    EXPECT_TRUE(record.GetLightBlocking());
    EXPECT_TRUE(record.GetName().IsEmpty());
    EXPECT_EQ(record.GetValidMask(), CItemProperties::kAllValid);
    EXPECT_EQ(record.GetSolidFill().GetColor(), 0xFFFFFFFFu);
    EXPECT_EQ(record.GetOutline().GetSize(), 2);
    EXPECT_FALSE(record.GetTexture().GetShow());
    EXPECT_EQ(record.GetTexture().GetScale(), 20);
}

// A record whose mask holds, of the seven values, the style alone (Gap).
CDoorWinProperties OnlyStyleValid()
{
    CDoorWinProperties source;
    source.SetDoorStyle(DoorStyle::Gap);
    // Starting from Unusual makes size, flags and depth disagree with the factory record. The
    // style has to be set to Gap here too, since Unusual's Bar would disagree as well and lose its
    // bit.
    CDoorWinProperties other = Unusual();
    other.SetDoorStyle(DoorStyle::Gap);
    // The merge clears the bit of each value that differs, such as size 60 against 75, and leaves
    // the bit of the agreeing style set.
    source.MergeWith(other);
    return source;
}

TEST(DoorWinProperties, TheMaskedAssignmentTakesOnlyTheValidValuesAndTheSourcesMask)
{
    const CDoorWinProperties source = OnlyStyleValid();
    // The target begins with values unlike those stored in the source, so a value copied in spite
    // of its clear bit would be noticed: the size would fall from 75 to 60.
    CDoorWinProperties target = Unusual();
    target = source;
    // The mask is replaced by the source's, not combined with it. The target still holds 75 as its
    // size, yet that size no longer counts as valid.
    EXPECT_EQ(target.GetValidMask(), source.GetValidMask());
    EXPECT_EQ(target.GetDoorStyle(), DoorStyle::Gap);
    EXPECT_EQ(target.GetSize(), 75);
    EXPECT_TRUE(target.GetDoorOpen() && target.GetDoorFollow() && target.GetDoorFlipHinge() &&
                target.GetDoorFlipOpen());
    EXPECT_EQ(target.GetDoorDepth(), DoorDepth::NarrowWithGap);

    // LightBlocking travels under bit 31.
    CDoorWinProperties dark;
    dark.SetLightBlocking(false);
    // A fresh record blocks light, so the false checked below can only have come from the
    // assignment.
    CDoorWinProperties taken;
    taken = dark;
    EXPECT_FALSE(taken.GetLightBlocking());
}

TEST(DoorWinProperties, AMergeKeepsTheBitsOfAgreeingValuesButNeverTheName)
{
    CDoorWinProperties a;
    a.SetName(Name("Front door"));
    CDoorWinProperties b;
    b.SetName(Name("Back door"));
    a.MergeWith(b);
    // The two records differ in name alone, so the mask stays full. The name carries a validity
    // flag of its own, and that is the one the merge clears.
    EXPECT_EQ(a.GetValidMask(), CItemProperties::kAllValid);
    EXPECT_FALSE(a.GetName().IsValid(CNameProp::kName));

    // A clone of a merged record keeps the mask; the values whose bits are
    // clear hold the factory values.
    const CDoorWinProperties merged = OnlyStyleValid();
    // The unique_ptr owns the clone and frees it through the base class. The downcast below holds
    // because the cloned object is a CDoorWinProperties.
    std::unique_ptr<CItemProperties> clone(merged.Clone());
    const auto& copy = static_cast<const CDoorWinProperties&>(*clone);
    EXPECT_EQ(copy.GetValidMask(), merged.GetValidMask());
    EXPECT_FALSE(copy.IsValid(CDoorWinProperties::kSize));
    EXPECT_EQ(copy.GetDoorStyle(), DoorStyle::Gap);
    EXPECT_EQ(copy.GetSize(), 60);
    EXPECT_EQ(copy.GetDoorDepth(), DoorDepth::Wide);
}

TEST(DoorWinProperties, ARenameIsAnotherNameOverEqualValues)
{
    const CDoorWinProperties plain;
    CDoorWinProperties named;
    named.SetName(Name("Gate"));
    // Both further records are copies of the named one, so each differs from the plain record by
    // the name and exactly one more value, such as size 90 against 60.
    CDoorWinProperties namedAndWider = named;
    namedAndWider.SetSize(90);
    CDoorWinProperties namedAndDark = named;
    namedAndDark.SetLightBlocking(false);
    struct Case {
        const char* what;
        // Held by reference, so the records must outlive the table.
        const CDoorWinProperties& incoming;
        bool rename;
    } cases[] = {
        {"the same record", plain, false},
        {"an empty name", plain, false},
        {"another name alone", named, true},
        {"another name and width", namedAndWider, false},
        {"another name and LightBlocking", namedAndDark, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(plain.DiffersOnlyInName(c.incoming), c.rename) << c.what;
    // Equal names make no rename, even when the name is not empty: at least the name has to
    // differ.
    EXPECT_FALSE(named.DiffersOnlyInName(named));
}

TEST(DoorWinProperties, EveryValueComesBackFromBothFileForms)
{
    const CDoorWinProperties written = Unusual();
    for (bool xml : {false, true}) {
        CDoorWinProperties read;
        // Serialize is called on a temporary copy, since the same method also fills a record when
        // reading and the written one is const.
        auto write = [&](CMapArchive& ar) { CDoorWinProperties(written).Serialize(ar); };
        ASSERT_TRUE(ReadAsFormat(write, kMinor, xml, [&](CMapArchive& ar) { read.Serialize(ar); })) << xml;
        EXPECT_TRUE(read == written) << xml;
    }
    // Both flips are written whatever their values.
    const std::string xml = WriteXml([](CMapArchive& ar) { CDoorWinProperties().Serialize(ar); });
    // A factory record has both flips false, so finding their names in the text shows that a false
    // value is not left out.
    EXPECT_NE(xml.find("DoorFlipHinge"), std::string::npos);
    EXPECT_NE(xml.find("DoorFlipOpen"), std::string::npos);
}

TEST(DoorWinProperties, FilesBeforeTheFullRecordHoldItsBaseAlone)
{
    // A file of format 0.20 (before the flips) and one of 0.26: the base is
    // read, every value keeps what it held, and the record stays sound.
    for (int minor : {20, 26}) {
        // The values differ from the factory ones, so a read that took more than the base would
        // show, for example, size 75 instead of 60.
        CDoorWinProperties written = Unusual();
        written.SetName(Name("Old door"));
        const std::string bytes = qlmtest::RecordBytesBefore027(written);
        CDoorWinProperties read;
        ASSERT_TRUE(ReadBinary(bytes, 0, minor, [&](CMapArchive& ar) { read.Serialize(ar); })) << minor;
        // The name is part of the base, so it is the one value set here that does come back.
        EXPECT_EQ(read.GetName().GetName(), wxString("Old door")) << minor;
        EXPECT_FALSE(read.GetDoorFlipHinge() || read.GetDoorFlipOpen()) << minor;
        EXPECT_EQ(read.GetSize(), 60) << minor;
        EXPECT_EQ(read.GetDoorStyle(), DoorStyle::Plain) << minor;
    }
}

TEST(DoorWinProperties, ValuesNoDrawingKnowsReadAsTheDefaultsAndWidthsWithinRange)
{
    // Style and depth are plain integers so that a row can hold numbers outside the enumerations.
    // The read columns give what must come back: sizes are held to 1 through 1000, so 0 and -5
    // become 1 and 5000 becomes 1000, while style 6 or -1 becomes Plain and depth 4 or -1 becomes
    // Wide.
    struct Case {
        int32_t size;
        int32_t style;
        int32_t depth;
        int32_t readSize;
        DoorStyle readStyle;
        DoorDepth readDepth;
    } cases[] = {
        {0, 6, 4, 1, DoorStyle::Plain, DoorDepth::Wide},
        {-5, -1, -1, 1, DoorStyle::Plain, DoorDepth::Wide},
        {5000, 5, 3, 1000, DoorStyle::Gap, DoorDepth::NarrowWithGap},
        {1000, 2, 0, 1000, DoorStyle::VerticalSplit, DoorDepth::SameAsWall},
    };
    for (const Case& c : cases) {
        CDoorWinProperties written;
        written.SetSize(c.size);
        written.SetDoorStyle(static_cast<DoorStyle>(c.style));
        written.SetDoorDepth(static_cast<DoorDepth>(c.depth));
        const std::string bytes = WriteBinary([&](CMapArchive& ar) { written.Serialize(ar); });
        // A fresh record is already Plain and Wide, so the first two rows alone could not tell a
        // replaced value from one never read. The last two rows expect other styles and depths and
        // so prove that the values are taken from the bytes.
        CDoorWinProperties read;
        ASSERT_TRUE(ReadBinary(bytes, 0, kMinor, [&](CMapArchive& ar) { read.Serialize(ar); }));
        EXPECT_EQ(read.GetSize(), c.readSize) << c.size;
        EXPECT_EQ(read.GetDoorStyle(), c.readStyle) << c.style;
        EXPECT_EQ(read.GetDoorDepth(), c.readDepth) << c.depth;
    }
}

}  // namespace
