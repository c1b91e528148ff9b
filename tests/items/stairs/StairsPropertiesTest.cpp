// The staircase's record and the stairs tool's settings: factory values,
// the masked copy that never carries LightBlocking, merges of a selection,
// the rename test, and the archive form with its always opaque railing fill
// and its widths kept within what the drawing takes.
#include "items/stairs/StairsProperties.h"
#include "items/stairs/StairsToolSettings.h"
#include "records/StyleRecord.h"
#include "support/RecordArchive.h"

#include <gtest/gtest.h>

#include <memory>

using qlmtest::ReadBinary;
using qlmtest::ReadXml;
using qlmtest::WriteBinary;
using qlmtest::WriteXml;

namespace {

// The low nine bits of the valid mask, one for each scalar that Unusual sets, from the size to the
// railing's visibility. Bit 0 is the size. The bits of the name, the sub-records and LightBlocking
// are left out of comparisons made through this mask.
constexpr uint64_t kScalarBits = 0x1FF;

// Wraps the text in the sub-record that SetName of the staircase's record takes; an empty text
// gives an empty name.
CNameProp Named(const wchar_t* text)
{
    CNameProp name;
    name.SetName(text);
    return name;
}

// A record with every scalar and most sub-records away from the defaults.
CStairsProperties Unusual()
{
    CStairsProperties r;
    r.SetSize(120);
    r.SetTreadWidth(14);
    r.SetLanding(true);
    r.SetStaggerTexture(false);
    r.SetInvertDirection(true);
    r.SetShadowing(false);
    r.SetDepthShading(true);
    r.SetRailingWidth(7);
    r.SetRailingShow(true);
    // Each sub-record is copied out, changed and set back. Changing the copy alone would leave the
    // record as it was.
    CSolidFillProp fill = r.GetStepFill();
    fill.SetColor(0xFF102030);
    r.SetStepFill(fill);
    COutlineProp outline = r.GetStepOutline();
    outline.SetSize(4);
    r.SetStepOutline(outline);
    CTextureProp texture = r.GetStepTexture();
    texture.SetShow(true);
    texture.SetScale(55);
    r.SetStepTexture(texture);
    COutlineProp arrow = r.GetDirectionArrow();
    arrow.SetShow(true);
    arrow.SetColor(0xFFFF0000);
    r.SetDirectionArrow(arrow);
    COutlineProp rail = r.GetRailingOutline();
    rail.SetSize(3);
    r.SetRailingOutline(rail);
    r.SetName(Named(L"Cellar steps"));
    return r;
}

TEST(StairsProperties, AFreshRecordHoldsTheFactoryValues)
{
    const CStairsProperties r;
    EXPECT_EQ(r.GetItemType(), ItemType::Stairs);
    EXPECT_EQ(r.GetSize(), 40);
    EXPECT_EQ(r.GetTreadWidth(), 10);
    EXPECT_EQ(r.GetRailingWidth(), 5);
    EXPECT_TRUE(r.GetStaggerTexture());
    EXPECT_TRUE(r.GetShadowing());
    EXPECT_FALSE(r.GetLanding());
    EXPECT_FALSE(r.GetInvertDirection());
    EXPECT_FALSE(r.GetDepthShading());
    EXPECT_FALSE(r.GetRailingShow());
    EXPECT_TRUE(r.GetName().IsEmpty());
    EXPECT_EQ(r.GetValidMask(), CItemProperties::kAllValid);
    EXPECT_FALSE(r.GetLightBlocking());
    // Colours are ARGB with the alpha in the top byte, so 0xFF in front means opaque.
    EXPECT_EQ(r.GetStepFill().GetColor(), 0xFFC0C0C0u);
    EXPECT_EQ(r.GetStepOutline().GetSize(), 2);
    EXPECT_EQ(r.GetStepOutline().GetColor(), 0xFF000000u);
    EXPECT_FALSE(r.GetStepTexture().GetShow());
    EXPECT_EQ(r.GetStepTexture().GetScale(), 20);
    EXPECT_EQ(r.GetStepTexture().GetName(), wxS("Dots.png"));
    EXPECT_FALSE(r.GetRailingTexture().GetShow());
    EXPECT_EQ(r.GetRailingTexture().GetScale(), 20);
    EXPECT_EQ(r.GetRailingFill().GetColor(), 0xFF000000u);
    EXPECT_EQ(r.GetRailingOutline().GetSize(), 1);
    EXPECT_FALSE(r.GetDirectionArrow().GetShow());
    EXPECT_EQ(r.GetDirectionArrow().GetSize(), 2);
    EXPECT_EQ(r.GetDirectionArrow().GetStyle(), 0);
    EXPECT_EQ(r.GetDirectionArrow().GetOpacity(), 100);
    // The margin's factor is the single-precision 0.15.
    EXPECT_DOUBLE_EQ(r.GetSizeWithMargin(), 46.000000238418579);
    EXPECT_NE(r.GetSizeWithMargin(), 46.0);

    CStairsProperties sized;
    // Only the size follows the argument; the tread width keeps its factory value and isn't scaled
    // with it.
    sized.LoadDefaultsWithSize(90, *CStyleRecord::Factory());
    EXPECT_EQ(sized.GetSize(), 90);
    EXPECT_EQ(sized.GetTreadWidth(), 10);
}

TEST(StairsProperties, TheMaskedCopyTakesTheSourcesBitsAndNeverLightBlocking)
{
    // A source valid in Size alone among the scalars.
    CStairsProperties source = Unusual();
    // Starts out equal to the source and then differs in eight of the nine scalars, leaving 120 as
    // the one value both share. The merge thus clears bits 1 to 8 and keeps bit 0.
    CStairsProperties other = Unusual();
    other.SetTreadWidth(11);
    other.SetLanding(false);
    other.SetStaggerTexture(true);
    other.SetInvertDirection(false);
    other.SetShadowing(true);
    other.SetDepthShading(false);
    other.SetRailingWidth(9);
    other.SetRailingShow(false);
    source.MergeWith(other);
    ASSERT_EQ(source.GetValidMask() & kScalarBits, 0x1u);
    // Set after the merge, so the flag is certainly on in the source when the copy below leaves it
    // out.
    source.SetLightBlocking(true);

    CStairsProperties target;
    // This has to be an assignment to an existing record. Written as an initialisation it would
    // call the copy constructor, which takes every field. The assignment takes the mask and the
    // valid values only: the size becomes 120, while the tread width stays at the target's 10 and
    // not the source's 14.
    target = source;
    EXPECT_EQ(target.GetValidMask() & kScalarBits, 0x1u);
    EXPECT_EQ(target.GetSize(), 120);
    EXPECT_EQ(target.GetTreadWidth(), 10);
    EXPECT_FALSE(target.GetLanding());
    EXPECT_TRUE(target.GetShadowing());
    EXPECT_EQ(target.GetRailingWidth(), 5);
    EXPECT_FALSE(target.GetLightBlocking());

    CStairsProperties blocking;
    blocking.SetLightBlocking(true);
    // Clone follows the assignment here, not the copy constructor: the flag is lost on the way.
    const std::unique_ptr<CItemProperties> clone(blocking.Clone());
    EXPECT_FALSE(clone->GetLightBlocking());
    // A copy keeps every field, the flag included.
    EXPECT_TRUE(CStairsProperties(blocking).GetLightBlocking());
}

TEST(StairsProperties, AMergeKeepsTheBitsOfTheValuesBothRecordsShare)
{
    struct Case {
        // A plain function pointer is enough, as the lambdas below capture nothing.
        void (*change)(CStairsProperties&);
        uint64_t lost;
    };
    const Case cases[] = {
        {[](CStairsProperties& r) { r.SetShadowing(false); }, CStairsProperties::kShadowing},
        {[](CStairsProperties& r) { r.SetStaggerTexture(false); }, CStairsProperties::kStaggerTexture},
        {[](CStairsProperties& r) { r.SetSize(41); }, CStairsProperties::kSize},
        {[](CStairsProperties& r) { r.SetRailingShow(true); }, CStairsProperties::kRailingShow},
    };
    for (const Case& c : cases) {
        CStairsProperties a;
        a.SetName(Named(L"Same"));
        // The copy is equal in everything, the name included, so the one change made to it is the
        // only reason for a scalar bit to go.
        CStairsProperties b = a;
        c.change(b);
        a.MergeWith(b);
        // For the size, 0x1FF without 0x1 leaves 0x1FE. A failure prints the bit that should have
        // been lost.
        EXPECT_EQ(a.GetValidMask() & kScalarBits, kScalarBits & ~c.lost) << c.lost;
        // Both records agree on LightBlocking, so its bit survives the merge, although assignment
        // leaves the flag out.
        EXPECT_TRUE(a.GetValidMask() & CItemProperties::kLightBlocking);
        // Names never merge, even when they agree.
        EXPECT_FALSE(a.GetName().IsValid(0x1));
    }
}

TEST(StairsProperties, TheRenameTestWantsANewNameAndNothingElseChanged)
{
    const CStairsProperties base = Unusual();
    CStairsProperties renamed = base;
    renamed.SetName(Named(L"Tower steps"));
    // A new name together with a railing of 8 instead of 7: more than a rename.
    CStairsProperties renamedAndWider = renamed;
    renamedAndWider.SetRailingWidth(8);
    CStairsProperties unnamed = base;
    unnamed.SetName(Named(L""));

    // Equal records are no rename, and neither is a change to an empty name, although the name is
    // then the only difference.
    EXPECT_FALSE(base.DiffersOnlyInName(base));
    EXPECT_TRUE(base.DiffersOnlyInName(renamed));
    EXPECT_FALSE(base.DiffersOnlyInName(renamedAndWider));
    EXPECT_FALSE(base.DiffersOnlyInName(unnamed));
    EXPECT_TRUE(base == CStairsProperties(base));
    // Plain comparison does count the name, so a renamed record is still seen as changed.
    EXPECT_TRUE(base != renamed);
}

TEST(StairsProperties, BothFileFormsGiveEveryValueBackWithAnOpaqueRailingFill)
{
    CStairsProperties written = Unusual();
    CSolidFillProp rail = written.GetRailingFill();
    // A partly transparent fill, so the opaque one found after writing can't simply be the value
    // put in.
    rail.SetOpacity(40);
    written.SetRailingFill(rail);

    // Copied before writing, because Serialize makes the fill of the record it writes opaque. The
    // expected record gets its opacity of 100 by hand further down, independently of that.
    CStairsProperties expected = written;
    const std::string xml = WriteXml([&](CMapArchive& ar) { written.Serialize(ar); });
    EXPECT_NE(xml.find("<StairsProp>"), std::string::npos);
    // The record written is opaque afterwards too.
    EXPECT_EQ(written.GetRailingFill().GetOpacity(), 100);
    rail.SetOpacity(100);
    expected.SetRailingFill(rail);

    CStairsProperties fromXml;
    ASSERT_TRUE(ReadXml(xml, [&](CMapArchive& ar) { fromXml.Serialize(ar); }));
    EXPECT_EQ(fromXml, expected);

    // Writes a temporary copy, so that expected stays exactly what it was for the comparison after
    // reading.
    const std::string binary = WriteBinary([&](CMapArchive& ar) { CStairsProperties(expected).Serialize(ar); });
    CStairsProperties fromBinary;
    ASSERT_TRUE(ReadBinary(binary, 0, CMapArchive::kFormatMinor, [&](CMapArchive& ar) { fromBinary.Serialize(ar); }));
    EXPECT_EQ(fromBinary, expected);
    EXPECT_EQ(fromBinary.GetRailingFill().GetOpacity(), 100);
}

// Checks the widths that come out of a binary round trip. A size of 5000 gives 600 and -3 gives
// 10; a tread of 500 gives 120 and 0 gives 10; a railing of 99 gives 30 and 0 gives 2. The last
// row lies inside the limits and has to pass through unchanged.
TEST(StairsProperties, WidthsFromAFileAreKeptWithinWhatTheDrawingTakes)
{
    struct Case {
        int size, tread, railing;
        int wantSize, wantTread, wantRailing;
    };
    const Case cases[] = {
        {5000, 0, 99, 600, 10, 30},
        {-3, 500, 0, 10, 120, 2},
        {300, 25, 6, 300, 25, 6},
    };
    for (const Case& c : cases) {
        CStairsProperties written;
        // The setters are handed the raw figures, out of range or not.
        written.SetSize(c.size);
        written.SetTreadWidth(c.tread);
        written.SetRailingWidth(c.railing);
        const std::string binary = WriteBinary([&](CMapArchive& ar) { written.Serialize(ar); });
        CStairsProperties read;
        ASSERT_TRUE(ReadBinary(binary, 0, CMapArchive::kFormatMinor, [&](CMapArchive& ar) { read.Serialize(ar); }));
        EXPECT_EQ(read.GetSize(), c.wantSize) << c.size;
        EXPECT_EQ(read.GetTreadWidth(), c.wantTread) << c.tread;
        EXPECT_EQ(read.GetRailingWidth(), c.wantRailing) << c.railing;
    }
}

TEST(StairsToolSettings, AFreshRecordDrawsSegmentsWithLinesAndIgnoresMergeInComparisons)
{
    const CStairsToolSettings fresh;
    EXPECT_EQ(fresh.StairsKind, CStairsToolSettings::kSegment);
    EXPECT_FALSE(fresh.FixedProportions);
    EXPECT_EQ(fresh.PenType, CToolSettings::kPenLine);
    EXPECT_FALSE(fresh.Merge);
    EXPECT_EQ(fresh.RatioWidth, 1);
    EXPECT_EQ(fresh.RatioHeight, 1);
    // The base class's own default is the yardstick, so a change to it there needs no change here.
    const CToolSettings base;
    EXPECT_EQ(fresh.FractalAmplitude, base.FractalAmplitude);

    CStairsToolSettings merging;
    // Two settings that differ only in Merge count as equal, so comparing them can't reveal that
    // it was switched. The kind and the ratio, tried one at a time below, each make a difference.
    merging.Merge = true;
    EXPECT_TRUE(fresh == merging);
    CStairsToolSettings spiral;
    spiral.StairsKind = CStairsToolSettings::kSpiral;
    EXPECT_TRUE(fresh != spiral);
    CStairsToolSettings tall;
    tall.RatioHeight = 2;
    EXPECT_TRUE(fresh != tall);
}

}  // namespace
