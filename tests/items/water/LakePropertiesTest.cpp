// The lake's record (shore edge, outline, fill, texture) and the water tool's
// settings: defaults, masked copies, merges, the rename test and the archive
// form; and the part of the pool's record that a lake takes.
#include "items/pool/PoolItem.h"
#include "items/water/LakeProperties.h"
#include "items/water/LakeToolSettings.h"
#include "items/region/RegionToolSettings.h"
#include "records/StyleRecord.h"
#include "support/RecordArchive.h"

#include <gtest/gtest.h>

#include <memory>

using qlmtest::ReadBinary;
using qlmtest::ReadXml;
using qlmtest::WriteBinary;
using qlmtest::WriteXml;

namespace {

// Checks the records and tool settings by themselves, with no item and no drawing. The groups of a
// record carry masks of valid fields: merging clears the bits of values that differ, and
// assignment copies only the fields whose bits are set. To change a value, a test takes a copy of
// a group, alters it and sets it back, so leaving out the last step would change nothing. Both
// archive forms are tested by reading into a fresh record and comparing it with the one written.
CNameProp Named(const wchar_t* text)
{
    CNameProp name;
    name.SetName(text);
    return name;
}

TEST(LakeProperties, DefaultsComeFromTheStyleRecordAndTheCanvasTexture)
{
    const CLakeProperties lake;
    EXPECT_EQ(lake.GetItemType(), ItemType::Water);
    EXPECT_TRUE(lake.GetName().IsEmpty());
    const CShoreEdgeProp shore = lake.GetShoreEdge();
    EXPECT_FALSE(shore.GetShow());
    EXPECT_EQ(shore.GetType(), SHORE_EDGE_OUTLINE);
    EXPECT_EQ(shore.GetLevel(), 3);
    EXPECT_EQ(shore.GetSize(), 30);
    EXPECT_EQ(shore.GetScale(), 100);
    EXPECT_EQ(shore.GetColor(), 0xFFA9BCC4u);
    EXPECT_FALSE(shore.GetLineFade());
    EXPECT_FALSE(shore.GetProgDash());
    EXPECT_EQ(shore.GetTextureName(), wxS("Waves.png"));
    EXPECT_EQ(shore.GetTextureFolder(), wxS("Cartography"));
    const COutlineProp line = shore.GetOutline();
    EXPECT_TRUE(line.GetShow());
    EXPECT_EQ(line.GetSize(), 2);
    EXPECT_EQ(line.GetStyle(), 0);
    EXPECT_EQ(line.GetColor(), 0xFFA9BCC4u);
    // The shoreline's own line is faint by default, unlike the lake's outline below, which has
    // opacity 100.
    EXPECT_EQ(line.GetOpacity(), 24);
    const COutlineProp outline = lake.GetOutline();
    EXPECT_TRUE(outline.GetShow());
    EXPECT_EQ(outline.GetSize(), 3);
    EXPECT_EQ(outline.GetColor(), 0xFF000000u);
    EXPECT_EQ(outline.GetOpacity(), 100);
    EXPECT_FALSE(outline.GetTexture().GetShow());
    EXPECT_TRUE(outline.GetTexture().GetName().empty());
    const CSolidFillProp fill = lake.GetSolidFill();
    EXPECT_TRUE(fill.GetShow());
    EXPECT_EQ(fill.GetStyle(), 0);
    EXPECT_EQ(fill.GetOpacity(), 100);
    EXPECT_EQ(fill.GetColor(), 0xFF71725Du);
    // The water block's own texture opacity (50) and colour are not the
    // lake's: the canvas texture's are.
    const CTextureProp texture = lake.GetTexture();
    EXPECT_FALSE(texture.GetShow());
    EXPECT_EQ(texture.GetScale(), 100);
    EXPECT_EQ(texture.GetOpacity(), 100);
    EXPECT_EQ(texture.GetColor(), 0xFF000000u);
    EXPECT_EQ(texture.GetName(), wxS("Dots.png"));
    EXPECT_EQ(texture.GetFolder(), wxS("Cartography"));
    EXPECT_FALSE(texture.GetTextureWrap());
    EXPECT_EQ(texture.GetColorBlendMode(), 1);
    EXPECT_EQ(lake.GetValidMask(), CItemProperties::kAllValid);
    EXPECT_EQ(lake, CLakeProperties());
    // Equal records are not a rename: the names have to differ.
    EXPECT_FALSE(lake.DiffersOnlyInName(CLakeProperties()));
}

TEST(LakeProperties, AssignmentTakesOnlyTheValidFields)
{
    CLakeProperties source;
    COutlineProp outline = source.GetOutline();
    outline.SetSize(9);
    source.SetOutline(outline);
    CLakeProperties masked(source);
    // A mask without the outline's colour: the target keeps its colour and
    // takes the mask.
    CLakeProperties partial;
    partial.MergeWith(source);  // clears the outline Size bit and the name bit
    CLakeProperties target;
    COutlineProp red = target.GetOutline();
    red.SetColor(0xFFFF0000);
    red.SetSize(5);
    target.SetOutline(red);
    // Traced through: the incoming Size bit is clear, so the target keeps 5, while the colour is
    // valid, so red gives way to black. The target also takes the source's mask, which leaves its
    // own Size marked as not valid although it holds 5.
    target = partial;
    EXPECT_EQ(target.GetOutline().GetSize(), 5);
    EXPECT_EQ(target.GetOutline().GetColor(), 0xFF000000u);
    EXPECT_EQ(target.GetOutline().GetValidMask(), partial.GetOutline().GetValidMask());
    EXPECT_FALSE(target.GetOutline().IsValid(COutlineProp::kSize));

    // Clone hands over a new object through the base type. The unique_ptr frees it, and the cast
    // proves that the real type was kept.
    std::unique_ptr<CItemProperties> clone(masked.Clone());
    auto* copy = dynamic_cast<CLakeProperties*>(clone.get());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetOutline().GetSize(), 9);
    CLakeProperties assigned;
    assigned.Assign(masked);
    // With each mask bit set in the source, assignment carries everything over and the records are
    // equal.
    EXPECT_EQ(assigned, masked);
}

TEST(LakeProperties, MergeClearsTheBitsOfDifferingValuesAndNeverTheAlpha)
{
    CLakeProperties a;
    a.SetName(Named(L"Mere"));
    CLakeProperties b(a);
    CShoreEdgeProp shore = b.GetShoreEdge();
    // Level 5 against the default 3 is the one real difference between the two records.
    shore.SetLevel(5);
    b.SetShoreEdge(shore);
    // Colours that differ in their alpha byte alone count as equal.
    CSolidFillProp fill = b.GetSolidFill();
    // Only the top byte is cleared: 0xFF71725D becomes 0x0071725D, which the merge must treat as
    // the same colour.
    fill.SetColor(fill.GetColor() & 0x00FFFFFF);
    b.SetSolidFill(fill);
    EXPECT_NE(a, b);

    CLakeProperties merged(a);
    merged.MergeWith(b);
    EXPECT_FALSE(merged.GetShoreEdge().IsValid(CShoreEdgeProp::kLevel));
    // The whole mask is compared, so a merge that cleared a further bit of this group would fail
    // too.
    EXPECT_EQ(merged.GetShoreEdge().GetValidMask(), CValueMask::kAllValid & ~CShoreEdgeProp::kLevel);
    EXPECT_TRUE(merged.GetSolidFill().IsValid(CSolidFillProp::kColor));
    EXPECT_FALSE(merged.GetName().IsValid(CNameProp::kName)) << "names never merge, even equal ones";

    // All valid again, but for the outline inside the shore edge, which keeps
    // what the merge left.
    CShoreEdgeProp mixedLine = merged.GetShoreEdge();
    CLakeProperties other(a);
    CShoreEdgeProp otherShore = other.GetShoreEdge();
    COutlineProp line = otherShore.GetOutline();
    // Opacity 60 against the default 24 makes the merge clear a bit in the outline nested inside
    // the shore edge.
    line.SetOpacity(60);
    otherShore.SetOutline(line);
    other.SetShoreEdge(otherShore);
    merged.MergeWith(other);
    // The mask is saved instead of spelled out, because the test needs only that it is incomplete
    // and that SetAllValid leaves it as it is.
    const int32_t lineMask = merged.GetShoreEdge().GetOutline().GetValidMask();
    EXPECT_NE(lineMask, CValueMask::kAllValid);
    merged.SetAllValid();
    EXPECT_EQ(merged.GetShoreEdge().GetValidMask(), CValueMask::kAllValid);
    EXPECT_EQ(merged.GetShoreEdge().GetOutline().GetValidMask(), lineMask);
    EXPECT_EQ(merged.GetOutline().GetValidMask(), CValueMask::kAllValid);
    EXPECT_EQ(merged.GetTexture().GetValidMask(), CValueMask::kAllValid);
    EXPECT_EQ(merged.GetName().GetValidMask(), CValueMask::kAllValid);
}

TEST(LakeProperties, ARenameIsADifferentNonEmptyNameAndNothingElse)
{
    CLakeProperties mine;
    mine.SetName(Named(L"Mere"));
    struct Case {
        const char* what;
        const wchar_t* name;
        bool fillDiffers;
        bool rename;
    } cases[] = {
        {"another name", L"Tarn", false, true},
        {"the same name", L"Mere", false, false},
        {"an empty name", L"", false, false},
        {"another name and fill", L"Tarn", true, false},
    };
    for (const Case& c : cases) {
        // Starts as a copy of the lake's record, so the name and, where asked, the fill are the
        // only things that can differ. "Tarn" alone is a rename; "Tarn" with a new fill is not.
        CLakeProperties incoming(mine);
        incoming.SetName(Named(c.name));
        if (c.fillDiffers) {
            CSolidFillProp fill = incoming.GetSolidFill();
            fill.SetColor(0xFF0000FF);
            incoming.SetSolidFill(fill);
        }
        EXPECT_EQ(mine.DiffersOnlyInName(incoming), c.rename) << c.what;
    }
}

// Every value away from its default, so a value that is lost shows.
CLakeProperties Unusual()
{
    CLakeProperties lake;
    lake.SetName(Named(L"Black Tarn"));
    CShoreEdgeProp shore = lake.GetShoreEdge();
    // Each number is moved off its default, such as level 6 for 3, size 44 for 30 and scale 150
    // for 100, so a value skipped by the writer or the reader cannot pass by chance.
    shore.Set(true, SHORE_EDGE_SHADELINE, 6, 44, 150, 0xFF102030, true, true, wxS("Ripples.png"), wxS("Mine"), 3, 2,
              70);
    lake.SetShoreEdge(shore);
    COutlineProp outline = lake.GetOutline();
    // The outline is shown by default, so here hidden is the telling value.
    outline.Set(false, 7, 1, 0xFF405060, 55, wxString(), wxString());
    lake.SetOutline(outline);
    CSolidFillProp fill = lake.GetSolidFill();
    fill.Set(true, 66, 0xFF708090, 0);
    lake.SetSolidFill(fill);
    CTextureProp texture = lake.GetTexture();
    // The angle has a fraction, so a form that stored it as a whole number would lose the half.
    texture.Set(true, 80, 45, wxS("Grain.png"), wxS("Mine"), 12.5, 0xFFA0B0C0, true, 2);
    lake.SetTexture(texture);
    return lake;
}

TEST(LakeProperties, BothFileFormsGiveEveryValueBack)
{
    const CLakeProperties written = Unusual();
    // Serialize also reads into the record, so it cannot be called on a const one; a temporary
    // copy is written instead.
    const std::string xml = WriteXml([&](CMapArchive& ar) { CLakeProperties(written).Serialize(ar); });
    EXPECT_NE(xml.find("<WaterProp>"), std::string::npos);
    // Starts from the defaults, so a value that is not read back keeps its default and breaks the
    // comparison.
    CLakeProperties fromXml;
    ASSERT_TRUE(ReadXml(xml, [&](CMapArchive& ar) { fromXml.Serialize(ar); }));
    EXPECT_EQ(fromXml, written);

    const std::string binary = WriteBinary([&](CMapArchive& ar) { CLakeProperties(written).Serialize(ar); });
    CLakeProperties fromBinary;
    ASSERT_TRUE(ReadBinary(binary, 0, 22, [&](CMapArchive& ar) { fromBinary.Serialize(ar); }));
    EXPECT_EQ(fromBinary, written);
    // 12.5 has an exact binary form, so plain equality is right here.
    EXPECT_EQ(fromBinary.GetTexture().GetAngle(), 12.5);
}

TEST(LakeToolSettings, DefaultsAreTheWaterToolBlock)
{
    const CLakeToolSettings tool;
    EXPECT_EQ(tool.EditOperation, 0);
    EXPECT_EQ(tool.PenType, CToolSettings::kPenFractal);
    EXPECT_EQ(tool.FractalAmplitude, 10);
    EXPECT_EQ(tool.FractalFactor, 5);
    EXPECT_TRUE(tool.AutoAmplitude);
    EXPECT_FALSE(tool.AutoSegment);
    EXPECT_FALSE(tool.Following);
    EXPECT_FALSE(tool.SnapToEdge);
    // The single-precision 0.1 the tool has always stored.
    EXPECT_NE(tool.Tension, 0.1);
    // Widened to double, the single-precision value is about 0.1000000015, so comparing with a
    // plain 0.1 would fail.
    EXPECT_EQ(tool.Tension, double(0.1f));
    // The rest are the base defaults.
    const CToolSettings base;
    // Compared with a base object, not with fixed numbers, so the test holds if the base defaults
    // change.
    EXPECT_EQ(tool.DrawShape, base.DrawShape);
    EXPECT_EQ(tool.PolygonSides, base.PolygonSides);
    EXPECT_EQ(tool.FixedWidth, base.FixedWidth);
    EXPECT_EQ(tool.Merge, base.Merge);

    // The region tool's block differs in Following alone.
    const CStyleRecord& style = *CStyleRecord::Factory();
    CStyleRecord::LandmassToolBlock region = style.RegionTool;
    EXPECT_TRUE(region.Following);
    // Works on a copy of the region block. With the one differing value evened out, comparing the
    // whole blocks shows that nothing else differs.
    region.Following = false;
    EXPECT_EQ(region, style.WaterTool);

    CLakeToolSettings snapping;
    snapping.SnapToEdge = true;
    snapping.PenType = CToolSettings::kPenLine;
    // Loading the defaults puts the pen back to fractal but leaves SnapToEdge as it was, so it is
    // not a full reset.
    snapping.LoadDefaults(style);
    EXPECT_TRUE(snapping.SnapToEdge);
    EXPECT_EQ(snapping.PenType, CToolSettings::kPenFractal);
}

TEST(PoolProperties, CopiesAreMaskedAndKeepTheEdge)
{
    CPoolProperties pool;
    CWallBandProp edge = pool.GetEdge();
    COutlineProp outline = edge.GetOutline();
    outline.SetSize(12);
    outline.SetColor(0xFF00FF00);
    edge.SetOutline(outline);
    pool.SetEdge(edge);
    CSoftEdgeProp soft = pool.GetSoftEdge();
    soft.SetSize(33);
    pool.SetSoftEdge(soft);

    // The copy constructor and Clone are separate routes, so each is checked with values that are
    // not the defaults.
    const CPoolProperties copy(pool);
    EXPECT_EQ(copy.GetEdge().GetOutline().GetSize(), 12);
    EXPECT_EQ(copy.GetSoftEdge().GetSize(), 33);
    std::unique_ptr<CItemProperties> clone(pool.Clone());
    auto* cloned = dynamic_cast<CPoolProperties*>(clone.get());
    ASSERT_NE(cloned, nullptr);
    EXPECT_EQ(cloned->GetEdge().GetOutline().GetColor(), 0xFF00FF00u);
    EXPECT_EQ(cloned->GetItemType(), ItemType::Pool);
    // Read from a fresh record. A lake that takes a default pool's look ends up with this fill, so
    // changing the default affects the lake item's tests as well.
    EXPECT_EQ(CPoolProperties().GetSolidFill().GetColor(), 0xFF004BC0u);
}

}  // namespace
