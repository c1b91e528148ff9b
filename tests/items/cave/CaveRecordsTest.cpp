// The cave's properties record and its tool's settings: the factory values,
// the masked copies, the merge of a selection, the rename test and the
// record in both file forms and in files written before it was complete.
#include "items/cave/CaveProperties.h"
#include "items/cave/CaveToolSettings.h"

#include "records/StyleRecord.h"
#include "support/RecordArchive.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

using qlmtest::ReadBinary;
using qlmtest::ReadXml;
using qlmtest::WriteBinary;
using qlmtest::WriteXml;
using qlmtest::XmlValues;

namespace {

// SetName takes a wxString, so the UTF-8 literal is converted first. The tests need a whole
// CNameProp because the record's SetName takes the property with its own valid mask, not bare
// text.
CNameProp Named(const char* name)
{
    CNameProp prop;
    prop.SetName(wxString::FromUTF8(name));
    return prop;
}

// Arguments run show, size, opacity in percent, then colour with alpha in the top byte. Size and
// opacity are both plain ints, so swapping them compiles without complaint.
CShadowProp Stroke(bool show, int size, int opacity, uint32_t color)
{
    CShadowProp stroke;
    stroke.Set(show, size, opacity, color);
    return stroke;
}

TEST(CaveProperties, AFreshRecordHoldsTheCaveDefaultsAllValid)
{
    const CCaveProperties cave;
    EXPECT_EQ(cave.GetItemType(), ItemType::Cave);
    EXPECT_EQ(cave.GetValidMask(), CItemProperties::kAllValid);
    EXPECT_TRUE(cave.GetName().GetName().empty());
    EXPECT_FALSE(cave.GetLightBlocking());
    EXPECT_FALSE(cave.GetMergeWalls());

    const CSolidFillProp fill = cave.GetSolidFill();
    EXPECT_TRUE(fill.GetShow());
    EXPECT_EQ(fill.GetColor(), 0xFF803B00u);
    EXPECT_EQ(fill.GetOpacity(), 100);
    EXPECT_EQ(fill.GetStyle(), 0);
    const CTextureProp texture = cave.GetTexture();
    EXPECT_FALSE(texture.GetShow());
    EXPECT_EQ(texture.GetFolder(), "Cartography");
    EXPECT_EQ(texture.GetName(), "Dots.png");
    EXPECT_EQ(texture.GetScale(), 100);
    EXPECT_EQ(texture.GetOpacity(), 100);
    EXPECT_EQ(texture.GetColorBlendMode(), 1);
    EXPECT_FALSE(texture.GetTextureWrap());
    EXPECT_EQ(texture.GetAngle(), 0.0);

    // The two strokes share size and colour but differ in show and opacity (75 against 100), so
    // exchanged getters or defaults would fail here.
    EXPECT_TRUE(cave.GetInnerStroke() == Stroke(true, 10, 75, 0xFF000000));
    EXPECT_TRUE(cave.GetOuterStroke() == Stroke(false, 10, 100, 0xFF000000));

    const COutlineProp outline = cave.GetOutline();
    EXPECT_TRUE(outline.GetShow());
    EXPECT_EQ(outline.GetSize(), 2);
    EXPECT_EQ(outline.GetStyle(), 0);
    EXPECT_EQ(outline.GetColor(), 0xFF000000u);
    EXPECT_EQ(outline.GetOpacity(), 100);
    EXPECT_TRUE(outline.GetTexture().GetFolder().empty());
    EXPECT_TRUE(outline.GetTexture().GetName().empty());
    EXPECT_FALSE(outline.GetTexture().GetShow());
}

// Assign copies a value only where the source's bit is set, yet takes over the source's mask
// whole. The target therefore ends with its own MergeWalls value and that bit clear.
TEST(CaveProperties, MaskedAssignmentKeepsMergeWallsWhereTheSourceHoldsNone)
{
    CCaveProperties source;
    source.SetMergeWalls(true);
    source.MergeWith(CCaveProperties());  // clears 0x2 and the name bit
    ASSERT_FALSE(source.IsValid(CCaveProperties::kMergeWalls));
    // The stroke is set after the merge on purpose. Its size 6 and opacity 40 differ from the
    // factory 10 and 100, so a merge coming later would clear their bits and Assign would have
    // nothing to carry over.
    source.SetOuterStroke(Stroke(true, 6, 40, 0xFF112233));

    CCaveProperties target;
    target.SetMergeWalls(true);
    target.Assign(source);
    EXPECT_TRUE(target.GetMergeWalls());
    EXPECT_EQ(target.GetValidMask(), source.GetValidMask());
    EXPECT_TRUE(target.GetOuterStroke() == Stroke(true, 6, 40, 0xFF112233));
    EXPECT_EQ(target.GetItemType(), ItemType::Cave);
}

TEST(CaveProperties, MergeClearsTheNameAndWhatDiffersAndNeverSetsABitAgain)
{
    CCaveProperties merged;
    merged.MergeWith(CCaveProperties());
    EXPECT_FALSE(merged.GetName().IsValid(CNameProp::kName));
    // The name's validity lives in the name property's own mask. Losing it leaves the record's
    // mask at kAllValid, so code that wants to know whether a name is common to a selection has to
    // ask the name itself.
    EXPECT_EQ(merged.GetValidMask(), CItemProperties::kAllValid);
    EXPECT_TRUE(merged.GetInnerStroke().IsValid(CShadowProp::kSize));

    CCaveProperties merging;
    merging.SetMergeWalls(true);
    // Only the size differs from the factory stroke, 14 against 10; opacity stays 75. After the
    // merge kSize is clear and kOpacity still set, which shows that a stroke is merged field by
    // field.
    merging.SetInnerStroke(Stroke(true, 14, 75, 0xFF000000));
    merged.MergeWith(merging);
    EXPECT_FALSE(merged.IsValid(CCaveProperties::kMergeWalls));
    EXPECT_FALSE(merged.GetInnerStroke().IsValid(CShadowProp::kSize));
    EXPECT_TRUE(merged.GetInnerStroke().IsValid(CShadowProp::kOpacity));
    // A further record that agrees with the held values must not bring the bit back, or the result
    // of merging a selection would depend on the order of its items.
    merged.MergeWith(CCaveProperties());
    EXPECT_FALSE(merged.IsValid(CCaveProperties::kMergeWalls));

    // A clone keeps the merged masks, with the factory values where a bit is
    // clear.
    merged.SetInnerStroke(Stroke(true, 30, 75, 0xFF000000));
    // Sizes 30 and 14 differ, so the size bit is clear again while the held value is neither of
    // the factory's. The 10 found in the clone below can then only be the factory value, not a
    // copy of 30.
    merged.MergeWith(merging);
    // Clone hands back an owning base pointer, so the unique_ptr must take it. The cast then
    // proves that the copy is a full cave and not just the base part.
    const std::unique_ptr<CItemProperties> clone(merged.Clone());
    const auto* cave = dynamic_cast<const CCaveProperties*>(clone.get());
    ASSERT_NE(cave, nullptr);
    EXPECT_EQ(cave->GetValidMask(), merged.GetValidMask());
    EXPECT_FALSE(cave->GetInnerStroke().IsValid(CShadowProp::kSize));
    EXPECT_EQ(cave->GetInnerStroke().GetSize(), 10);
    EXPECT_FALSE(cave->GetMergeWalls());

    // Has to reach the masks inside the name and the stroke as well as the record's own, hence the
    // three checks.
    merged.SetAllValid();
    EXPECT_EQ(merged.GetValidMask(), CItemProperties::kAllValid);
    EXPECT_TRUE(merged.GetName().IsValid(CNameProp::kName));
    EXPECT_TRUE(merged.GetInnerStroke().IsValid(CShadowProp::kSize));
}

TEST(CaveProperties, ARenameAloneIsToldApart)
{
    CCaveProperties renamed;
    renamed.SetName(Named("Grotto"));
    CCaveProperties renamedAndMasked = renamed;
    CCaveProperties blocking;
    blocking.SetLightBlocking(true);
    renamedAndMasked.MergeWith(blocking);  // the same values, another mask
    // The merge cleared the name's valid bit too. Setting the name again leaves the record's mask,
    // without the light blocking bit, as what sets this record apart from the renamed one.
    renamedAndMasked.SetName(Named("Grotto"));
    CCaveProperties renamedAndFilled = renamed;
    // Differs from the factory outer stroke in show alone, the smallest change that must stop a
    // record from counting as a mere rename.
    renamedAndFilled.SetOuterStroke(Stroke(true, 10, 100, 0xFF000000));
    CCaveProperties sameName;
    sameName.SetName(Named("Grotto"));

    const struct {
        const char* what;
        // The temporaries in the table live as long as the array because they are bound to
        // reference members in a braced aggregate. Giving the struct a constructor would end that
        // and leave the references dangling.
        const CCaveProperties& own;
        const CCaveProperties& incoming;
        bool rename;
    } cases[] = {
        {"identical records", CCaveProperties(), CCaveProperties(), false},
        {"the incoming name empty", renamed, CCaveProperties(), false},
        {"only the names differ", CCaveProperties(), renamed, true},
        {"the same name", sameName, renamed, false},
        {"names and masks differ", CCaveProperties(), renamedAndMasked, false},
        {"names and a stroke differ", CCaveProperties(), renamedAndFilled, false},
    };
    // The test has a direction: an empty name coming in over "Grotto" is no rename, while "Grotto"
    // coming in over an empty name is one.
    for (const auto& c : cases)
        EXPECT_EQ(c.own.DiffersOnlyInName(c.incoming), c.rename) << c.what;
}

TEST(CaveProperties, EqualityLeavesTheRecordMaskOut)
{
    CCaveProperties a;
    CCaveProperties blocking;
    blocking.SetLightBlocking(true);
    a.MergeWith(blocking);
    CCaveProperties b;
    CCaveProperties merging;
    merging.SetMergeWalls(true);
    // MergeWith clears the bit but keeps the receiver's own value: b still holds false after
    // meeting true, which is why it compares equal to a below.
    b.MergeWith(merging);
    ASSERT_NE(a.GetValidMask(), b.GetValidMask());
    EXPECT_TRUE(a == b);
    b.SetMergeWalls(true);
    EXPECT_TRUE(a != b);
}

// Moves values in each part away from the factory ones, so a part skipped in reading shows up. The
// strokes get sizes 11 and 22 to tell them apart, and the damaged-record test searches for the
// inner stroke's exact bytes, so changes here must be made there too.
CCaveProperties Changed()
{
    CCaveProperties written;
    written.SetName(Named("Deep Hollow"));
    written.SetMergeWalls(true);
    written.SetLightBlocking(true);
    // The getter's result is held as a local copy, so an edit reaches the record only through the
    // setter; the texture and outline below go the same way.
    CSolidFillProp fill = written.GetSolidFill();
    fill.SetColor(0xFF604020);
    written.SetSolidFill(fill);
    CTextureProp texture = written.GetTexture();
    texture.SetShow(true);
    texture.SetScale(60);
    written.SetTexture(texture);
    written.SetInnerStroke(Stroke(true, 11, 50, 0xFF102030));
    written.SetOuterStroke(Stroke(true, 22, 80, 0xFF405060));
    COutlineProp outline = written.GetOutline();
    outline.SetSize(5);
    outline.SetStyle(2);
    written.SetOutline(outline);
    return written;
}

TEST(CaveProperties, BothFileFormsGiveTheRecordBackWithTheStrokesInTheirOrder)
{
    CCaveProperties written = Changed();
    // Serialize both writes and reads, the archive deciding which, so the record written cannot be
    // const.
    const std::string xml = WriteXml([&](CMapArchive& ar) { written.Serialize(ar); });
    CCaveProperties fromXml;
    ASSERT_TRUE(ReadXml(xml, [&](CMapArchive& ar) { fromXml.Serialize(ar); }));
    EXPECT_TRUE(fromXml == written);
    EXPECT_EQ(fromXml.GetInnerStroke().GetSize(), 11);
    EXPECT_EQ(fromXml.GetOuterStroke().GetSize(), 22);

    const std::vector<std::string> values = XmlValues(xml);
    // Gives the index of the first value that starts with the prefix, or values.size() when there
    // is none. A key missing on the left of a comparison below therefore fails it.
    auto position = [&](const std::string& prefix) {
        return std::find_if(values.begin(), values.end(),
                            [&](const std::string& v) { return v.rfind(prefix, 0) == 0; }) -
               values.begin();
    };
    ASSERT_LT(position("CaveProp/MergeWalls=1"), std::ssize(values));
    // The base's values come ahead of the cave's own. A reader of format 0.26 relies on this, as
    // it stops after the base.
    EXPECT_LT(position("CaveProp/LightBlocking"), position("CaveProp/MergeWalls"));
    EXPECT_LT(position("CaveProp/MergeWalls"), position("CaveProp/SolidFillProp"));
    EXPECT_LT(position("CaveProp/SolidFillProp"), position("CaveProp/TextureProp"));
    EXPECT_LT(position("CaveProp/TextureProp"), position("CaveProp/ShadowProp"));
    EXPECT_LT(position("CaveProp/ShadowProp"), position("CaveProp/OutlineProp"));

    const std::string binary = WriteBinary([&](CMapArchive& ar) { written.Serialize(ar); });
    CCaveProperties fromBinary;
    ASSERT_TRUE(ReadBinary(binary, 0, CMapArchive::kFormatMinor, [&](CMapArchive& ar) { fromBinary.Serialize(ar); }));
    EXPECT_TRUE(fromBinary == written);
    EXPECT_EQ(fromBinary.GetInnerStroke().GetSize(), 11);
    EXPECT_EQ(fromBinary.GetOuterStroke().GetSize(), 22);
}

TEST(CaveProperties, AFileOfAnOlderFormatHoldsTheBaseAlone)
{
    // What a file of format 0.26 holds: the name and LightBlocking, then the
    // next record; the cave's values stay as they were.
    CCaveProperties written = Changed();
    // The 4242 stands in for the next record. If the cave read even one value beyond the base, it
    // would eat into this number and the check on it would fail.
    const std::string older = qlmtest::RecordBytesBefore027(written) + qlmtest::Bytes().Int(4242).Str();
    CCaveProperties read;
    int32_t after = 0;
    ASSERT_TRUE(ReadBinary(older, 0, 26, [&](CMapArchive& ar) {
        read.Serialize(ar);
        EXPECT_TRUE(ar.ReadInt(PropertyKey::Size, after));
    }));
    EXPECT_EQ(read.GetName().GetName(), wxS("Deep Hollow"));
    // The written record had true here and 22 for the outer stroke, so false and 10 show that
    // nothing but the base was taken from it.
    EXPECT_FALSE(read.GetMergeWalls());
    EXPECT_EQ(read.GetOuterStroke().GetSize(), 10);
    EXPECT_EQ(after, 4242);
}

TEST(CaveProperties, ADamagedRecordStopsTheReadAndOutOfRangeStrokesAreKeptInRange)
{
    CCaveProperties written = Changed();
    const std::string binary = WriteBinary([&](CMapArchive& ar) { written.Serialize(ar); });
    CCaveProperties cut;
    EXPECT_FALSE(ReadBinary(binary.substr(0, binary.size() - 6), 0, CMapArchive::kFormatMinor,
                            [&](CMapArchive& ar) { cut.Serialize(ar); }));

    // An inner stroke stored with spread -5 and opacity 250 comes back as 0
    // and 100; the outer stroke after it is read as written.
    std::string wild = binary;
    // Spells out the inner stroke as Changed() sets it, in stored order: show, size, opacity,
    // colour. The outer stroke holds 22 and 80, so the search cannot stop there.
    const std::string inner = qlmtest::Bytes().Bool(true).Int(11).Int(50).UInt(0xFF102030u);
    const size_t at = wild.find(inner);
    ASSERT_NE(at, std::string::npos);
    wild.replace(at, inner.size(), qlmtest::Bytes().Bool(true).Int(-5).Int(250).UInt(0xFF102030u).Str());
    CCaveProperties clamped;
    ASSERT_TRUE(ReadBinary(wild, 0, CMapArchive::kFormatMinor, [&](CMapArchive& ar) { clamped.Serialize(ar); }));
    EXPECT_EQ(clamped.GetInnerStroke().GetSize(), 0);
    EXPECT_EQ(clamped.GetInnerStroke().GetOpacity(), 100);
    EXPECT_EQ(clamped.GetOuterStroke().GetSize(), 22);
}

TEST(CaveToolSettings, AFreshRecordDrawsWithTheFractalPen)
{
    const CCaveToolSettings tool;
    EXPECT_EQ(tool.EditOperation, 0);
    EXPECT_EQ(tool.PenType, CToolSettings::kPenFractal);
    EXPECT_EQ(tool.FractalAmplitude, 10);
    EXPECT_EQ(tool.FractalFactor, 5);
    EXPECT_TRUE(tool.AutoAmplitude);
    EXPECT_FALSE(tool.AutoSegment);
    // The default is a float widened to double, about 0.1000000015. Writing it as the double 0.1
    // would change the stored value, which the next line guards against.
    EXPECT_EQ(tool.Tension, double(0.1f));
    EXPECT_NE(tool.Tension, 0.1);
    EXPECT_FALSE(tool.Merge);
    EXPECT_FALSE(tool.Following);
    EXPECT_FALSE(tool.SnapToEdge);
    EXPECT_EQ(tool.DrawShape, CToolSettings::kDrawShapePen);

    // The defaults touch the nine pen and path fields alone.
    CCaveToolSettings changed;
    changed.SnapToEdge = true;
    changed.DrawShape = 1;
    changed.FixedSize = true;
    changed.FixedWidth = 7;
    changed.PenType = CToolSettings::kPenLine;
    changed.Merge = true;
    // PenType and Merge go back to the factory style's values, while the snapping, shape and fixed
    // width set above must survive a reload of the defaults.
    changed.LoadDefaults(*CStyleRecord::Factory());
    EXPECT_TRUE(changed.SnapToEdge);
    EXPECT_EQ(changed.DrawShape, 1);
    EXPECT_TRUE(changed.FixedSize);
    EXPECT_EQ(changed.FixedWidth, 7);
    EXPECT_EQ(changed.PenType, CToolSettings::kPenFractal);
    EXPECT_FALSE(changed.Merge);
}

}  // namespace
