// The line's properties record and its tool's settings: defaults from the
// style record, masked assignment, merging, the rename test, cloning and
// the archive form.
#include "items/line/LineProperties.h"
#include "items/line/LineToolSettings.h"
#include "records/StyleRecord.h"
#include "support/RecordArchive.h"

#include <gtest/gtest.h>

using namespace qlmtest;

namespace {

// The end cap comes before the start cap, here and in LineValues. Both are plain ints, so the
// compiler won't notice if a caller swaps them.
void ExpectValues(const CLineProperties& r, int size, int capSize, int opacity, int style, uint32_t color, int endCap,
                  int startCap)
{
    EXPECT_EQ(r.GetSize(), size);
    EXPECT_EQ(r.GetCapSize(), capSize);
    EXPECT_EQ(r.GetOpacity(), opacity);
    EXPECT_EQ(r.GetOutlineStyle(), style);
    EXPECT_EQ(r.GetColor(), color);
    EXPECT_EQ(r.GetEndCap(), endCap);
    EXPECT_EQ(r.GetStartCap(), startCap);
}

// Starts from a default record and sets the seven values, so the name and the rest of the base
// part stay at their defaults.
CLineProperties LineValues(int size, int capSize, int opacity, int style, uint32_t color, int endCap, int startCap)
{
    CLineProperties r;
    r.SetSize(size);
    r.SetCapSize(capSize);
    r.SetOpacity(opacity);
    r.SetOutlineStyle(style);
    r.SetColor(color);
    r.SetEndCap(endCap);
    r.SetStartCap(startCap);
    return r;
}

TEST(LineRecords, DefaultsComeFromTheStyleRecord)
{
    const CLineProperties line;
    EXPECT_EQ(line.GetItemType(), ItemType::Line);
    ExpectValues(line, 4, 1, 100, 0, 0xFF002864, 0, 0);
    EXPECT_EQ(line.GetValidMask(), CItemProperties::kAllValid);

    // A copy of the factory style, so the changes below stay within this test.
    CStyleRecord style = *CStyleRecord::Factory();
    style.Line.Size = 9;
    style.Line.StartCap = 3;
    CLineProperties themed = line;
    // The sizes 4 and 5 differ, so the merge marks Size as not valid. LoadDefaults then replaces
    // the value with 9 but must leave that mark as it is.
    themed.MergeWith(LineValues(5, 1, 100, 0, 0xFF002864, 0, 0));
    themed.LoadDefaults(style);
    EXPECT_EQ(themed.GetSize(), 9);
    EXPECT_EQ(themed.GetStartCap(), 3);
    EXPECT_FALSE(themed.IsValid(CLineProperties::kSize)) << "LoadDefaults leaves the mask alone";

    const CLineToolSettings tool;
    EXPECT_EQ(tool.PenType, CToolSettings::kPenBezier);
    EXPECT_TRUE(tool.Merge);
    EXPECT_FALSE(tool.Following);
    style.LineTool.PenType = CToolSettings::kPenFreehand;
    CLineToolSettings loaded;
    loaded.LoadDefaults(style);
    EXPECT_EQ(loaded.PenType, CToolSettings::kPenFreehand);
    // Clone hands over a new object that the caller owns. The cast checks that it is a line's
    // settings object and not just the base part.
    std::unique_ptr<CToolSettings> copy(loaded.Clone());
    EXPECT_NE(dynamic_cast<CLineToolSettings*>(copy.get()), nullptr);
    EXPECT_EQ(copy->PenType, CToolSettings::kPenFreehand);
}

// Only the colour is shared by these two.
CLineProperties ColourOnly(uint32_t color)
{
    // The two sets differ in six values, so the merge clears those six bits of the mask and leaves
    // the colour's set.
    CLineProperties merged = LineValues(6, 2, 70, 1, color, 1, 2);
    merged.MergeWith(LineValues(7, 3, 80, 2, color, 3, 4));
    return merged;
}

TEST(LineRecords, AssignmentCopiesTheSourcesMaskAndItsValidValuesOnly)
{
    const CLineProperties source = ColourOnly(0x11223344);
    CLineProperties target = LineValues(9, 2, 40, 3, 0xFF000000, 4, 1);
    // The mask is copied whole, but of the values only the colour is, as it alone is valid in the
    // source. The target keeps its own 9, 2, 40, 3, 4 and 1 even though they are now marked as not
    // valid.
    target = source;
    ExpectValues(target, 9, 2, 40, 3, 0x11223344, 4, 1);
    EXPECT_EQ(target.GetValidMask(), source.GetValidMask());
    EXPECT_FALSE(target.IsValid(CLineProperties::kSize | CLineProperties::kCapSize | CLineProperties::kOpacity |
                                CLineProperties::kStyle | CLineProperties::kEndCap | CLineProperties::kStartCap));

    // A clone of the merged record keeps its mask, and the fields it does
    // not carry hold the factory defaults.
    std::unique_ptr<CItemProperties> clone(source.Clone());
    const auto& cloned = dynamic_cast<const CLineProperties&>(*clone);
    EXPECT_EQ(cloned.GetValidMask(), source.GetValidMask());
    // The six values here are the defaults, neither the source's 6, 2, 70 and so on nor those of
    // the target above.
    ExpectValues(cloned, 4, 1, 100, 0, 0x11223344, 0, 0);
}

TEST(LineRecords, MergingKeepsWhatTheRecordsShareTheColourOnRedGreenAndBlue)
{
    const uint64_t all = CItemProperties::kAllValid;
    struct Case {
        const char* name;
        CLineProperties other;
        // The mask bits the merge must take away; each other bit has to stay set.
        uint64_t cleared;
        bool equal;
    };
    const Case cases[] = {
        {"the same", LineValues(4, 1, 100, 0, 0xFF002864, 0, 0), 0, true},
        {"another alpha", LineValues(4, 1, 100, 0, 0x10002864, 0, 0), 0, true},
        {"another cap size", LineValues(4, 2, 100, 0, 0xFF002864, 0, 0), CLineProperties::kCapSize, false},
        {"another colour and start cap", LineValues(4, 1, 100, 0, 0xFF002865, 0, 5),
         CLineProperties::kColor | CLineProperties::kStartCap, false},
    };
    for (const Case& c : cases) {
        CLineProperties mine = LineValues(4, 1, 100, 0, 0xFF002864, 0, 0);
        // Compared before merging, since MergeWith changes the mask of this record. Equality and
        // merging follow the same colour rule: 0xFF002864 and 0x10002864 share 002864 and count as
        // the same colour, while 002865 differs.
        EXPECT_EQ(mine == c.other, c.equal) << c.name;
        mine.MergeWith(c.other);
        EXPECT_EQ(mine.GetValidMask(), all & ~c.cleared) << c.name;
        // Holds for the first case too, where the two records are equal in every value.
        EXPECT_FALSE(mine.GetName().IsValid(CNameProp::kName)) << c.name << ": names never merge";
    }
}

// The record asked holds the present name and the argument is the new one. The answer is yes only
// if the new name differs, is not empty, and no other value has changed with it.
TEST(LineRecords, ARenameIsANewNonEmptyNameAndNothingElse)
{
    CLineProperties mine;
    CNameProp coast;
    coast.SetName(wxS("Coast road"));
    mine.SetName(coast);
    CLineProperties same = mine;
    // Its name is empty, so although it differs from "Coast road" it does not count as a rename.
    CLineProperties unnamed;
    CLineProperties renamed = mine;
    CNameProp old;
    old.SetName(wxS("Old road"));
    renamed.SetName(old);
    // Built from the renamed record, so the colour is the one thing that turns the answer from yes
    // to no.
    CLineProperties renamedAndRecoloured = renamed;
    renamedAndRecoloured.SetColor(0xFF00FF00);
    EXPECT_FALSE(mine.DiffersOnlyInName(same));
    EXPECT_FALSE(mine.DiffersOnlyInName(unnamed));
    EXPECT_TRUE(mine.DiffersOnlyInName(renamed));
    EXPECT_FALSE(mine.DiffersOnlyInName(renamedAndRecoloured));
}

TEST(LineRecords, TheSevenValuesRoundTripInBothFormsAndFromOlderFiles)
{
    CLineProperties written = LineValues(7, 3, 55, 2, 0xFF123456, 4, 1);
    // Belongs to the base part of the record, so the round trip covers that as well as the line's
    // seven values.
    written.SetLightBlocking(true);
    for (const bool binary : {true, false}) {
        SCOPED_TRACE(binary ? "binary" : "XML");
        const auto write = [&](CMapArchive& ar) { written.Serialize(ar); };
        CLineProperties read;
        const auto load = [&](CMapArchive& ar) { read.Serialize(ar); };
        ASSERT_TRUE(binary ? ReadBinary(WriteBinary(write), 0, CMapArchive::kFormatMinor, load)
                           : ReadXml(WriteXml(write), load));
        ExpectValues(read, 7, 3, 55, 2, 0xFF123456, 4, 1);
        EXPECT_EQ(read.GetValidMask(), CItemProperties::kAllValid);
        EXPECT_TRUE(read.GetLightBlocking());
    }
    // A file of format 0.21 holds the record's name alone (no LightBlocking,
    // no values): the values keep what the record had, and what follows
    // the record is read in its place.
    const std::string old = Bytes().Bool(true).Text("Old line").Int(4242);
    // Filled with values other than the defaults, so that a reader resetting what the old file
    // lacks would be noticed.
    CLineProperties read = LineValues(7, 3, 55, 2, 0xFF123456, 4, 1);
    int32_t next = 0;
    // Read as minor format 21. The extra number guards the position in the stream: if the record
    // took one value too many or too few, the 4242 behind it would not be read correctly.
    ASSERT_TRUE(ReadBinary(old, 0, 21, [&](CMapArchive& ar) {
        read.Serialize(ar);
        EXPECT_TRUE(ar.ReadInt(PropertyKey::Size, next));
    }));
    ExpectValues(read, 7, 3, 55, 2, 0xFF123456, 4, 1);
    EXPECT_EQ(read.GetName().GetName(), wxS("Old line"));
    EXPECT_FALSE(read.GetLightBlocking());
    EXPECT_EQ(next, 4242);
}

}  // namespace
