/*
 * Checks the set of label styles, one per labelled item type, each with a show flag, an opacity
 * and a font. The cases compare the defaults with a fresh style record, map styles to item types
 * and back, and test equality, assignment and the archive forms. Two rules are easy to break:
 * fonts are assigned by their valid masks, and the archive stores the show flags in another order
 * than the style indices.
 */
#include "records/LabelStyleSet.h"

#include "records/StyleRecord.h"
#include "support/RecordArchive.h"

#include <gtest/gtest.h>

using qlmtest::Bytes;
using qlmtest::ReadBinary;
using qlmtest::ReadXml;
using qlmtest::WriteBinary;
using qlmtest::WriteXml;
using qlmtest::XmlValues;

namespace {

// Takes a copy because Serialize is not const, which leaves the caller's set untouched.
std::string BinaryOf(CLabelStyleSet set)
{
    return WriteBinary([&](CMapArchive& ar) { set.Serialize(ar, 0, 26); });
}

TEST(LabelStyleSet, StartsFromTheStyleRecord)
{
    const CLabelStyleSet set;
    CLabelStyleSet reset;
    // Moves the set off its defaults first, so that the equality below proves SetFromStyleRecord
    // puts both values back.
    reset.SetShown(LABEL_STYLE_RIVER, true);
    reset.SetOpacity(LABEL_STYLE_ROAD, 3);
    reset.SetFromStyleRecord(CStyleRecord());
    EXPECT_TRUE(set == reset);

    // Indexed by style, from Landmass with 30 to River with 18. Feature, at index 4, has the
    // smallest size, 16.
    const double sizes[] = {30, 20, 20, 18, 16, 18, 18, 18, 18};
    for (int i = 0; i < CLabelStyleSet::kStyleCount; ++i) {
        const CFontProp font = set.GetFont(i);
        EXPECT_EQ(font.GetFace(), wxS("DejaVu Serif")) << i;
        EXPECT_EQ(font.GetSize(), sizes[i]) << i;
        EXPECT_FALSE(font.GetBold() || font.GetItalic() || font.GetUnderlined()) << i;
        EXPECT_EQ(font.GetColor(), 0xFF000000u) << i;
        EXPECT_EQ(font.GetValidMask(), CValueMask::kAllValid) << i;
        EXPECT_EQ(set.GetOpacity(i), 100) << i;
        EXPECT_EQ(set.IsShown(i), i == LABEL_STYLE_LANDMASS) << i;
    }
}

TEST(LabelStyleSet, StylesBelongToNineItemTypes)
{
    const ItemType types[] = {ItemType::Landmass, ItemType::Region,      ItemType::Boundary,
                              ItemType::Water,    ItemType::Feature,     ItemType::Road,
                              ItemType::Railroad, ItemType::TravelRoute, ItemType::River};
    // Checked in both directions, so a style added to one mapping and not the other fails here.
    for (int i = 0; i < CLabelStyleSet::kStyleCount; ++i) {
        EXPECT_EQ(CLabelStyleSet::GetStyleItemType(i), types[i]);
        EXPECT_EQ(CLabelStyleSet::GetStyleIndex(types[i]), i);
    }
    EXPECT_EQ(CLabelStyleSet::GetStyleName(LABEL_STYLE_TRAVEL_ROUTE), wxS("Travel Route"));
    EXPECT_EQ(CLabelStyleSet::GetStyleIndex(ItemType::Wall), -1);
    EXPECT_EQ(CLabelStyleSet::GetStyleItemType(9), ItemType::None);
    EXPECT_EQ(CLabelStyleSet::GetStyleName(-1), wxString());

    // Unknown indices are neither read nor written.
    CLabelStyleSet set;
    // The valid indices run from 0 to 8, so 9 is the first one past the end.
    set.SetShown(9, true);
    set.SetOpacity(-1, 5);
    set.SetFont(42, CFontProp());
    EXPECT_TRUE(set == CLabelStyleSet());
    EXPECT_FALSE(set.IsShown(9));
}

TEST(LabelStyleSet, EveryStyleTakesPartInEquality)
{
    const CLabelStyleSet base;
    CLabelStyleSet river;
    river.SetShown(LABEL_STYLE_RIVER, true);
    EXPECT_FALSE(river == base);
    CLabelStyleSet landmass;
    landmass.SetOpacity(LABEL_STYLE_LANDMASS, 99);
    EXPECT_TRUE(landmass != base);
    CLabelStyleSet font;
    // The font is changed in a local copy and reaches the set only through SetFont.
    CFontProp bold = font.GetFont(LABEL_STYLE_FEATURE);
    bold.SetBold(true);
    font.SetFont(LABEL_STYLE_FEATURE, bold);
    EXPECT_FALSE(font == base);
}

TEST(LabelStyleSet, AssignmentCopiesFontsByTheirMasks)
{
    // A source whose Feature font lacks the size bit.
    CLabelStyleSet source;
    CFontProp mixed = source.GetFont(LABEL_STYLE_FEATURE);
    CFontProp other = mixed;
    other.SetSize(99);
    // The sizes 16 and 99 disagree, so the merge clears the size bit. The colour is set
    // afterwards, which makes it valid whatever the merge did.
    mixed.MergeWith(other);
    mixed.SetColor(0xFF102030);
    source.SetFont(LABEL_STYLE_FEATURE, mixed);
    source.SetShown(LABEL_STYLE_WATER, true);
    source.SetOpacity(LABEL_STYLE_ROAD, 40);

    CLabelStyleSet target;
    CFontProp big = target.GetFont(LABEL_STYLE_FEATURE);
    // 40 is neither the source's 16 nor the 99 merged into it, so the check below can tell which
    // size survived. The target's font still takes the source's mask, and its size ends up
    // invalid.
    big.SetSize(40);
    target.SetFont(LABEL_STYLE_FEATURE, big);
    target = source;
    const CFontProp feature = target.GetFont(LABEL_STYLE_FEATURE);
    EXPECT_EQ(feature.GetSize(), 40.0) << "the target keeps its own size";
    EXPECT_EQ(feature.GetColor(), 0xFF102030u);
    EXPECT_FALSE(feature.IsValid(CFontProp::kSize));
    EXPECT_TRUE(target.IsShown(LABEL_STYLE_WATER));
    EXPECT_EQ(target.GetOpacity(LABEL_STYLE_ROAD), 40);
}

TEST(LabelStyleSet, ArchiveHoldsTheShowFlagsInItsOwnOrder)
{
    CLabelStyleSet set;
    for (int i = 0; i < CLabelStyleSet::kStyleCount; ++i) {
        // These three styles have the indices 2, 8 and 6 but the archive places 0, 5 and 7, so
        // flags written in index order would not match the expected bytes.
        set.SetShown(i, i == LABEL_STYLE_BOUNDARY || i == LABEL_STYLE_RIVER || i == LABEL_STYLE_RAILROAD);
        set.SetOpacity(i, 10 + i);
    }
    // Boundary, Feature, Water, Landmass, Region, River, Road, Railroad,
    // Travel Route.
    Bytes expected;
    for (bool shown : {true, false, false, false, false, true, false, true, false})
        expected.Bool(shown);
    // Opacities, and the fonts after them, follow the style indices; only the show flags have an
    // order of their own. The binary form carries no names, so position alone tells the styles
    // apart.
    for (int i = 0; i < CLabelStyleSet::kStyleCount; ++i)
        expected.Int(10 + i);
    for (int i = 0; i < CLabelStyleSet::kStyleCount; ++i) {
        const CFontProp font = set.GetFont(i);
        expected.Text("DejaVu Serif").Double(font.GetSize()).Bool(false).Bool(false).Bool(false).UInt(0xFF000000);
    }
    EXPECT_EQ(BinaryOf(set), expected.Str());

    CLabelStyleSet fromBinary;
    fromBinary.SetShown(LABEL_STYLE_LANDMASS, false);
    EXPECT_TRUE(ReadBinary(expected, 0, 26, [&](CMapArchive& ar) { fromBinary.Serialize(ar, 0, 26); }));
    EXPECT_TRUE(fromBinary == set);

    const std::string xml = WriteXml([&](CMapArchive& ar) { set.Serialize(ar, 0, 26); });
    const std::vector<std::string> values = XmlValues(xml);
    // Nine flags, nine opacities and six values for each of nine fonts, 72 in all. The opacities
    // therefore start at index 9 and the fonts at 18.
    ASSERT_EQ(values.size(), 9u + 9u + 9u * 6u);
    EXPECT_EQ(values[0], "AutoLabelProp/Show=1");
    EXPECT_EQ(values[9], "AutoLabelProp/Opacity=10");
    EXPECT_EQ(values[18], "AutoLabelProp/FontProp/Face0=DejaVu Serif");
    CLabelStyleSet fromXml;
    EXPECT_TRUE(ReadXml(xml, [&](CMapArchive& ar) { fromXml.Serialize(ar, 0, 26); }));
    EXPECT_TRUE(fromXml == set);
}

TEST(LabelStyleSet, ReadingClampsOpacities)
{
    Bytes bytes;
    for (int i = 0; i < CLabelStyleSet::kStyleCount; ++i)
        bytes.Bool(false);
    for (int i = 0; i < CLabelStyleSet::kStyleCount; ++i)
        bytes.Int(i % 2 ? 250 : -3);
    CLabelStyleSet set;
    // The fonts are missing: the data ends, the fonts keep their values.
    EXPECT_FALSE(ReadBinary(bytes, 0, 26, [&](CMapArchive& ar) { set.Serialize(ar, 0, 26); }));
    // The failed read is not rolled back: opacities read before the data ended stay in the set,
    // already clamped.
    for (int i = 0; i < CLabelStyleSet::kStyleCount; ++i)
        EXPECT_EQ(set.GetOpacity(i), i % 2 ? 100 : 0);
    EXPECT_EQ(set.GetFont(LABEL_STYLE_LANDMASS).GetSize(), 30.0);
}

}  // namespace
