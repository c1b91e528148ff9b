// The corridor's record on top of the walled area's (which the closed
// area's tests cover): its width with bit 0x1, the uniform-size flag that
// every assignment copies and nothing stores, and the corridor tool's
// defaults.
#include "items/corridor/CorridorProperties.h"
#include "items/corridor/CorridorToolSettings.h"

#include "items/landmass/LandmassTestItems.h"
#include "support/RecordArchive.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

using qlmtest::ReadBinary;
using qlmtest::ReadXml;
using qlmtest::WriteBinary;
using qlmtest::WriteXml;

namespace {

// The tests below lean on these defaults: 80 is the width that an excluded or disagreeing one
// falls back to, and 15 is the wall size the round trip moves away from.
TEST(CorridorProperties, NewRecordHasTheCorridorWidthAndWallAllValid)
{
    const CCorridorProperties record;
    EXPECT_EQ(record.GetItemType(), ItemType::Corridor);
    EXPECT_EQ(record.GetSize(), 80);
    EXPECT_EQ(record.GetWalls().GetSize(), 15);
    EXPECT_EQ(record.GetValidMask(), CItemProperties::kAllValid);
    EXPECT_FALSE(record.GetUniformSize());
    EXPECT_FALSE(record.GetMergeWalls());
}

TEST(CorridorProperties, WidthGoesUnderItsBitTheFlagAlways)
{
    CCorridorProperties source;
    source.SetSize(120);
    source.SetUniformSize(true);
    // Excluding comes after the setters because SetSize marks the width valid again, as the last
    // assignment in this test relies on.
    source.ExcludeSize();

    // A clone keeps the clear bit and the default width.
    const std::unique_ptr<CItemProperties> clone(source.Clone());
    const auto& cloned = static_cast<const CCorridorProperties&>(*clone);
    EXPECT_FALSE(cloned.IsValid(CCorridorProperties::kSize));
    // The 120 set on the source is not carried over: with its bit clear the copy skips the width,
    // and the clone is left with the 80 of a new record.
    EXPECT_EQ(cloned.GetSize(), 80);
    EXPECT_TRUE(cloned.GetUniformSize());

    // An assignment from a record without the width's bit still takes the
    // flag.
    CCorridorProperties target;
    // 60 differs both from the default 80 and from the source's 120, so a width copied by mistake
    // would show.
    target.SetSize(60);
    CCorridorProperties empty;
    empty.SetUniformSize(true);
    empty.ExcludeSize();
    target = empty;
    EXPECT_EQ(target.GetSize(), 60);
    EXPECT_TRUE(target.GetUniformSize());

    // Setting the width brings its bit back, so the same assignment that left 60 alone now writes
    // 120.
    source.SetSize(120);
    target = source;
    EXPECT_EQ(target.GetSize(), 120);
}

TEST(CorridorProperties, EqualityRenameAndMergeWeighTheWidth)
{
    CCorridorProperties a;
    CCorridorProperties b;
    b.ExcludeSize();
    EXPECT_TRUE(a == b) << "the record mask is not compared";
    // Levels the two records again, so that each change below is the only difference when they are
    // compared.
    b = a;
    b.SetUniformSize(true);
    EXPECT_FALSE(a == b) << "the flag is";
    // The flag goes back first; otherwise it alone would make the records unequal and the width of
    // 81 would prove nothing.
    b.SetUniformSize(false);
    b.SetSize(81);
    EXPECT_FALSE(a == b);

    struct Case {
        const char* what;
        const char* name;
        int size;
        bool uniform;
        bool renameOnly;
    };
    // Each row is held against a, which still has width 80 and the flag off. A rename needs a name
    // in the incoming record and an equal width: "Hall" at 80 passes, "Hall" at 120 does not.
    const Case cases[] = {
        {"a new name alone", "Hall", 80, false, true},
        {"the flag plays no part", "Hall", 80, true, true},
        {"a new width too", "Hall", 120, false, false},
        {"an empty name", "", 80, false, false},
    };
    for (const Case& c : cases) {
        CCorridorProperties incoming = qlmtest::NamedRecord<CCorridorProperties>(wxString::FromUTF8(c.name));
        incoming.SetSize(c.size);
        incoming.SetUniformSize(c.uniform);
        EXPECT_EQ(a.DiffersOnlyInName(incoming), c.renameOnly) << c.what;
    }

    CCorridorProperties wide;
    wide.SetSize(120);
    CCorridorProperties merged;
    merged.MergeWith(wide);
    // 80 against 120 disagree, so the merge clears the bit and keeps its own 80. Assigning such a
    // record leaves the target's width as it was.
    EXPECT_FALSE(merged.IsValid(CCorridorProperties::kSize));
    EXPECT_EQ(merged.GetSize(), 80);
    CCorridorProperties same;
    same.MergeWith(CCorridorProperties());
    EXPECT_TRUE(same.IsValid(CCorridorProperties::kSize));
}

TEST(CorridorProperties, RoundTripsInBothFormsWithTheWidthAfterTheBase)
{
    CCorridorProperties written;
    // All the values written differ from a new record's, so a field that is skipped on reading
    // shows up as its default.
    written.SetSize(120);
    written.SetMergeWalls(true);
    written.SetUniformSize(true);
    CWallBandProp wall = written.GetWalls();
    wall.SetSize(22);
    written.SetWalls(wall);

    const std::string xml = WriteXml([&](CMapArchive& ar) { written.Serialize(ar); });
    const std::vector<std::string> values = qlmtest::XmlValues(xml);
    // Gives the index of the first value that starts with the prefix, or the number of values if
    // none does.
    auto position = [&](const std::string& prefix) {
        return std::find_if(values.begin(), values.end(),
                            [&](const std::string& v) { return v.rfind(prefix, 0) == 0; }) -
               values.begin();
    };
    ASSERT_LT(position("CorridorProp/Size=120"), std::ssize(values));
    EXPECT_LT(position("CorridorProp/LightBlocking"), position("CorridorProp/Size"));
    EXPECT_LT(position("CorridorProp/Size"), position("CorridorProp/MergeWalls"));
    for (const bool binary : {false, true}) {
        CCorridorProperties read;
        const bool ok = binary ? ReadBinary(WriteBinary([&](CMapArchive& ar) { written.Serialize(ar); }), 0,
                                            CMapArchive::kFormatMinor, [&](CMapArchive& ar) { read.Serialize(ar); })
                               : ReadXml(xml, [&](CMapArchive& ar) { read.Serialize(ar); });
        ASSERT_TRUE(ok) << binary;
        EXPECT_EQ(read.GetSize(), 120) << binary;
        EXPECT_TRUE(read.GetMergeWalls()) << binary;
        EXPECT_EQ(read.GetWalls().GetSize(), 22) << binary;
        EXPECT_FALSE(read.GetUniformSize()) << "never stored";
    }
}

TEST(CorridorToolSettings, LinePenAndMergeOnEverythingElseTheBase)
{
    const CCorridorToolSettings tool;
    CToolSettings expected;
    expected.PenType = CToolSettings::kPenLine;
    expected.Merge = true;
    // Checked against the number itself, not expected.PenType, so a changed value of the constant
    // is noticed.
    EXPECT_EQ(tool.PenType, 3);
    EXPECT_TRUE(tool.Merge);
    EXPECT_EQ(tool.DrawShape, expected.DrawShape);
    EXPECT_EQ(tool.EditOperation, expected.EditOperation);
    EXPECT_EQ(tool.FractalAmplitude, expected.FractalAmplitude);
    EXPECT_EQ(tool.Tension, expected.Tension);
    EXPECT_EQ(tool.Following, expected.Following);
    EXPECT_EQ(tool.SnapToEdge, expected.SnapToEdge);

    // A copy through the base keeps the class.
    const std::unique_ptr<CToolSettings> copy(tool.Clone());
    // The cast gives null if Clone made a plain CToolSettings.
    EXPECT_NE(dynamic_cast<CCorridorToolSettings*>(copy.get()), nullptr);
}

}  // namespace
