// The river's record (widths, shorelines, outline, fill, texture) and the
// river tool's settings: defaults, masked copies, merges, the rename test
// and the archive form.
#include "items/river/RiverProperties.h"
#include "items/river/RiverToolSettings.h"
#include "items/base/StandInItem.h"
#include "records/StyleRecord.h"
#include "support/RecordArchive.h"

#include <gtest/gtest.h>

#include <memory>

using qlmtest::ReadBinary;
using qlmtest::ReadXml;
using qlmtest::WriteBinary;
using qlmtest::WriteXml;

namespace {

CNameProp Named(const wchar_t* text)
{
    CNameProp name;
    name.SetName(text);
    return name;
}

TEST(RiverProperties, DefaultsComeFromTheStyleRecord)
{
    // The expected values are written out as literals, so a default changed in the record's source
    // has to be changed here as well.
    const CRiverProperties river;
    EXPECT_EQ(river.GetItemType(), ItemType::River);
    EXPECT_EQ(river.GetSize(), 6);
    EXPECT_EQ(river.GetEndSize(), 6);
    EXPECT_FALSE(river.GetShowShorelines());
    EXPECT_EQ(river.GetShorelizeSize(), 1);
    EXPECT_EQ(river.GetShorelineOpacity(), 100);
    EXPECT_EQ(river.GetShorelineColor(), 0xFF000000u);
    EXPECT_FALSE(river.GetUniformSize());
    const COutlineProp outline = river.GetOutline();
    EXPECT_TRUE(outline.GetShow());
    EXPECT_EQ(outline.GetSize(), 3);
    EXPECT_EQ(outline.GetColor(), 0xFF000000u);
    const CSolidFillProp fill = river.GetSolidFill();
    EXPECT_TRUE(fill.GetShow());
    EXPECT_EQ(fill.GetStyle(), 0);
    EXPECT_EQ(fill.GetColor(), 0xFF71725Du);
    const CTextureProp texture = river.GetTexture();
    EXPECT_FALSE(texture.GetShow());
    EXPECT_EQ(texture.GetOpacity(), 50);
    EXPECT_EQ(texture.GetName(), wxS("Dots.png"));
    EXPECT_EQ(texture.GetColor(), 0xFF502800u);
    EXPECT_EQ(river.GetValidMask(), CItemProperties::kAllValid);
    EXPECT_EQ(river, CRiverProperties());
    // Two fresh records carry the same name, and a record equal in everything is no rename: the
    // names have to differ for DiffersOnlyInName to be true.
    EXPECT_FALSE(river.DiffersOnlyInName(CRiverProperties()));
}

TEST(RiverProperties, AssignmentTakesOnlyTheValidFields)
{
    CRiverProperties source;
    source.SetSize(20);
    source.SetEndSize(30);
    source.SetShorelineOpacity(40);
    source.SetUniformSize(true);
    source.SetLightBlocking(true);

    // Clone hands over a raw pointer of the base type, which the unique_ptr takes over. The cast
    // checks that the clone is still a river record; copy points into it and must not outlive
    // clone.
    std::unique_ptr<CItemProperties> clone(source.Clone());
    auto* copy = dynamic_cast<CRiverProperties*>(clone.get());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetSize(), 20);
    EXPECT_EQ(copy->GetShorelineOpacity(), 40);
    EXPECT_TRUE(copy->GetUniformSize());

    // Without its widths the record leaves the target's alone.
    copy->ExcludeSize();
    EXPECT_FALSE(copy->IsValid(CRiverProperties::kSize | CRiverProperties::kEndSize));
    CRiverProperties target;
    target.SetSize(12);
    target.SetEndSize(14);
    // Assign goes by the source's mask. The widths are masked out, so 12 and 14 stay, while the
    // opacity goes from the default 100 to 40 and LightBlocking is set.
    target.Assign(*copy);
    EXPECT_EQ(target.GetSize(), 12);
    EXPECT_EQ(target.GetEndSize(), 14);
    EXPECT_EQ(target.GetShorelineOpacity(), 40);
    EXPECT_TRUE(target.GetLightBlocking());
    // The target takes over the mask as well: its widths are still 12 and 14, but their bits are
    // now cleared. Code that reads a record after Assign has to look at the bits and not just at
    // the values.
    EXPECT_FALSE(target.IsValid(CRiverProperties::kSize | CRiverProperties::kEndSize));
    // ExcludeSize cleared bits and left the numbers in place. With the bits set again, the second
    // Assign brings over the 20 and 30 that came from source.
    copy->SetAllValid();
    EXPECT_TRUE(copy->IsValid(CRiverProperties::kSize | CRiverProperties::kEndSize));
    target.Assign(*copy);
    EXPECT_EQ(target.GetSize(), 20);
    EXPECT_EQ(target.GetEndSize(), 30);

    // A record of another type changes nothing.
    CStandInProperties road(ItemType::Road);
    // The type is checked before anything is copied, so the 20 from the last Assign is still there
    // afterwards.
    target.Assign(road);
    EXPECT_EQ(target.GetSize(), 20);
}

TEST(RiverProperties, RenamesEqualityAndMerges)
{
    CRiverProperties river;
    river.SetName(Named(L"Old River"));
    CRiverProperties renamed = river;
    renamed.SetName(Named(L"Long River"));
    EXPECT_TRUE(river.DiffersOnlyInName(renamed));
    // UniformSize and the shoreline colour's alpha play no part.
    renamed.SetUniformSize(true);
    // The default colour is 0xFF000000, so this changes just the alpha byte, from 0xFF to 0x10;
    // the other three bytes stay 0.
    renamed.SetShorelineColor(0x10000000);
    EXPECT_TRUE(river.DiffersOnlyInName(renamed));
    // The names still differ here, but so does the end width, 9 against the default 6. One such
    // difference is enough to make it more than a rename.
    renamed.SetEndSize(9);
    EXPECT_FALSE(river.DiffersOnlyInName(renamed));
    // An empty name is no rename.
    CRiverProperties unnamed = river;
    unnamed.SetName(Named(L""));
    EXPECT_FALSE(river.DiffersOnlyInName(unnamed));

    // Equality sees UniformSize, not the colour's alpha, nor LightBlocking
    // beyond its bit of the mask (set in both).
    CRiverProperties a;
    CRiverProperties b;
    b.SetShorelineColor(0x40000000);
    b.SetLightBlocking(true);
    EXPECT_EQ(a, b);
    b.SetUniformSize(true);
    EXPECT_NE(a, b);

    // Merging clears the bits of what differs; names never merge.
    CRiverProperties merged;
    CRiverProperties other;
    // The end widths are now 6 and 10, so the merge clears kEndSize. The start widths are both 6
    // and keep their bit.
    other.SetEndSize(10);
    // Another change of the alpha byte alone. The merge compares colours as equality does, so
    // kShorelineColor stays valid below.
    other.SetShorelineColor(0x7F000000);
    merged.MergeWith(other);
    EXPECT_TRUE(merged.IsValid(CRiverProperties::kSize));
    EXPECT_FALSE(merged.IsValid(CRiverProperties::kEndSize));
    EXPECT_TRUE(merged.IsValid(CRiverProperties::kShorelineColor));
    // The merge keeps its own 6 and does not take the other's 10. The cleared bit is what says
    // that the value no longer speaks for both records.
    EXPECT_EQ(merged.GetEndSize(), 6);
}

TEST(RiverProperties, TheArchiveKeepsEveryStoredValue)
{
    CRiverProperties river;
    river.SetSize(14);
    river.SetEndSize(22);
    river.SetShowShorelines(true);
    river.SetShorelizeSize(3);
    river.SetShorelineOpacity(70);
    river.SetShorelineColor(0xFF102030);
    river.SetName(Named(L"Great River"));
    river.SetUniformSize(true);
    // The outline, fill and texture are edited as local copies, so each has to be set back;
    // without SetOutline the river would keep its outline size of 3.
    COutlineProp outline = river.GetOutline();
    outline.SetSize(5);
    river.SetOutline(outline);
    CSolidFillProp fill = river.GetSolidFill();
    fill.SetStyle(2);
    river.SetSolidFill(fill);
    CTextureProp texture = river.GetTexture();
    texture.SetShow(true);
    river.SetTexture(texture);

    const std::string xml = WriteXml([&](CMapArchive& ar) { river.Serialize(ar); });
    // The element names are looked for in the text itself. Renaming one would still let writing
    // and reading agree with each other, and this search is what would notice.
    EXPECT_NE(xml.find("RiverProp"), std::string::npos);
    EXPECT_NE(xml.find("RiverShorelineColor"), std::string::npos);
    const std::string binary = WriteBinary([&](CMapArchive& ar) { river.Serialize(ar); });
    for (int form = 0; form < 2; ++form) {
        SCOPED_TRACE(form == 0 ? "XML" : "binary");
        CRiverProperties read;
        // A failed read ends the test at once, so no values are compared from a record that was
        // read in part.
        ASSERT_TRUE(form == 0 ? ReadXml(xml, [&](CMapArchive& ar) { read.Serialize(ar); })
                              : ReadBinary(binary, 0, 26, [&](CMapArchive& ar) { read.Serialize(ar); }));
        // Everything but UniformSize, which is not stored.
        EXPECT_FALSE(read.GetUniformSize());
        // Equality counts UniformSize, so the flag is set by hand to match river. Otherwise the
        // comparison would fail on that flag alone and say nothing about the stored fields.
        read.SetUniformSize(true);
        EXPECT_EQ(read, river);
    }
}

TEST(RiverToolSettings, DefaultsCopiesAndTheDeltaPen)
{
    const CRiverToolSettings settings;
    EXPECT_EQ(settings.DrawShape, 3);
    EXPECT_EQ(settings.PenType, CToolSettings::kPenFractal);
    EXPECT_EQ(settings.FractalAmplitude, 5);
    EXPECT_EQ(settings.FractalFactor, 3);
    // This literal is the float 0.8 widened to double. The comparison is exact, so a plain 0.8
    // here would not match.
    EXPECT_EQ(settings.Tension, 0.800000011920929);
    EXPECT_TRUE(settings.Merge);
    EXPECT_FALSE(settings.Following);
    EXPECT_FALSE(settings.Delta);
    EXPECT_EQ(settings.Branches, 2);
    EXPECT_EQ(settings.PolygonSides, 5);
    EXPECT_EQ(settings.RatioWidth, 1);
    EXPECT_EQ(settings.RatioHeight, 1);
    EXPECT_EQ(settings.EditOperation, 0);

    CRiverToolSettings changed;
    changed.Delta = true;
    changed.Branches = 7;
    changed.SnapToEdge = true;
    changed.EditOperation = 1;
    std::unique_ptr<CToolSettings> copy(changed.Clone());
    auto* river = dynamic_cast<CRiverToolSettings*>(copy.get());
    ASSERT_NE(river, nullptr);
    EXPECT_TRUE(river->Delta);
    EXPECT_EQ(river->Branches, 7);
    // Delta goes back to its default, while SnapToEdge and EditOperation keep what was set.
    // EditOperation is 1 here because its default is 0: a reset would show.
    changed.LoadDefaults(*CStyleRecord::Factory());
    EXPECT_FALSE(changed.Delta);
    EXPECT_TRUE(changed.SnapToEdge);
    EXPECT_EQ(changed.EditOperation, 1);

    // The delta is drawn by the fractal pens only.
    struct Case {
        int pen;
        bool delta;
        bool expected;
    };
    // Both conditions have to hold: the two fractal pens give a delta with the flag on, the other
    // three pens give none in spite of the flag, and the last row shows that a fractal pen without
    // the flag gives none either.
    const Case cases[] = {
        {CToolSettings::kPenFractal, true, true},   {CToolSettings::kPenBezierFractal, true, true},
        {CToolSettings::kPenBezier, true, false},   {CToolSettings::kPenLine, true, false},
        {CToolSettings::kPenFreehand, true, false}, {CToolSettings::kPenFractal, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pen);
        // New settings for each row, so no pen or flag carries over from the row before.
        CRiverToolSettings s;
        s.PenType = c.pen;
        s.Delta = c.delta;
        EXPECT_EQ(s.HasDelta(), c.expected);
    }
}

}  // namespace
