// The wall tower's properties record (defaults from the city wall's style,
// masked assignment, merge, comparison, the rename test, both file forms and
// the files before format 0.27) and its tool's settings.
#include "items/walltower/WallTowerProperties.h"
#include "items/walltower/WallTowerToolSettings.h"
#include "records/MapArchive.h"
#include "support/RecordArchive.h"

#include <gtest/gtest.h>

namespace {

CNameProp Named(const char* text)
{
    CNameProp name;
    name.SetName(wxString::FromUTF8(text));
    return name;
}

// These values are what a file without them falls back on, and the edge size of 10 also sets the
// bounds of an unplaced tower. Changing a default here therefore shows in both places.
TEST(WallTowerRecord, ANewRecordLooksLikeANewCityWallWithItsOuterEdge)
{
    const CWallTowerProperties record;
    EXPECT_EQ(record.GetItemType(), ItemType::WallTower);
    EXPECT_EQ(record.GetColor(), 0xFF5A5A5Au);
    EXPECT_EQ(record.GetSize(), 50);
    const CRoofProp roof = record.GetRoof();
    EXPECT_FALSE(roof.GetShow());
    EXPECT_EQ(roof.GetType(), 2);
    EXPECT_EQ(roof.GetSize(), 2);
    const CTextureProp texture = record.GetTexture();
    EXPECT_FALSE(texture.GetShow());
    EXPECT_EQ(texture.GetScale(), 30);
    const CWallEdgeProp edge = record.GetWallEdge();
    EXPECT_TRUE(edge.GetShow());
    EXPECT_EQ(edge.GetSize(), 10);
    EXPECT_EQ(edge.GetStyle(), 1);
    EXPECT_EQ(edge.GetColor(), 0xFF828282u);
    EXPECT_TRUE(edge.GetShowOutline());
    EXPECT_EQ(edge.GetOutlineColor(), 0xFF000000u);
    EXPECT_EQ(record.GetValidMask(), CItemProperties::kAllValid);
}

// The mask marks which values count. Assignment copies those alone but takes over the mask itself,
// so the target ends with the size bit clear as well.
TEST(WallTowerRecord, AssignmentTakesOnlyTheValidValuesAndTheMask)
{
    CWallTowerProperties source;
    source.SetColor(0xFF102030);
    source.SetSize(80);
    CWallTowerProperties sizeless = source;
    sizeless.ExcludeSize();
    EXPECT_TRUE(sizeless.IsValid(CWallTowerProperties::kSize)) << "towers keep their size bit";

    CWallTowerProperties merged = source;
    CWallTowerProperties other = source;
    other.SetSize(60);
    other.SetColor(0x00102030);  // alpha alone differs
    // The merge clears the bit of a value that differs, here 80 against 60. The colours differ in
    // alpha alone, which the comparison ignores, so the colour bit stays set.
    merged.MergeWith(other);
    EXPECT_FALSE(merged.IsValid(CWallTowerProperties::kSize));
    EXPECT_TRUE(merged.IsValid(CWallTowerProperties::kColor));
    EXPECT_EQ(merged.GetSize(), 80) << "a merge changes no value";

    CWallTowerProperties target;
    // Written apart from the declaration so that the assignment operator runs on a record that
    // already holds defaults. A copy constructor would be tested otherwise.
    target = merged;
    EXPECT_EQ(target.GetSize(), 50) << "the size bit is clear";
    EXPECT_EQ(target.GetColor(), 0xFF102030u);
    EXPECT_FALSE(target.IsValid(CWallTowerProperties::kSize));
    std::unique_ptr<CItemProperties> clone(merged.Clone());
    // A clone follows the mask too: the size is not valid in the source, so the clone holds the
    // default 50 and not 80.
    EXPECT_EQ(static_cast<CWallTowerProperties*>(clone.get())->GetSize(), 50);
}

// The rename test looks at the new name and at the rest of the values separately. Equality counts
// the name as well, so a renamed record is unequal although nothing else has changed.
TEST(WallTowerRecord, ARenameIsANonEmptyOtherNameOverEqualValues)
{
    CWallTowerProperties tower;
    CWallTowerProperties renamed = tower;
    renamed.SetName(Named("Gate Tower"));
    EXPECT_TRUE(tower.DiffersOnlyInName(renamed));
    EXPECT_FALSE(tower == renamed);
    EXPECT_FALSE(tower.DiffersOnlyInName(tower)) << "the same name";
    CWallTowerProperties unnamed = renamed;
    unnamed.SetName(Named(""));
    EXPECT_FALSE(renamed.DiffersOnlyInName(unnamed)) << "an empty name";
    CWallTowerProperties resized = renamed;
    // The name differs from the tower's too, so the size alone is what rules out a rename.
    resized.SetSize(70);
    EXPECT_FALSE(tower.DiffersOnlyInName(resized));

    CWallTowerProperties alpha = tower;
    // The default colour 0xFF5A5A5A with another alpha byte.
    alpha.SetColor(0x7F5A5A5A);
    EXPECT_TRUE(alpha == tower) << "colours compare on red, green and blue";
}

// Moves the size and at least one value of each sub-record away from its default, so that a part
// lost in a file shows up as a difference. Each sub-record is a copy that has to be set back.
CWallTowerProperties Changed()
{
    CWallTowerProperties record;
    record.SetName(Named("Keep"));
    record.SetColor(0xFF224466);
    record.SetSize(72);
    CRoofProp roof = record.GetRoof();
    roof.SetShow(true);
    roof.SetShadeAngle(3);
    record.SetRoof(roof);
    CTextureProp texture = record.GetTexture();
    texture.SetShow(true);
    texture.SetName(wxS("Stone.png"));
    record.SetTexture(texture);
    CWallEdgeProp edge = record.GetWallEdge();
    edge.SetStyle(4);
    edge.SetSize(14);
    record.SetWallEdge(edge);
    return record;
}

TEST(WallTowerRecord, BothFileFormsGiveEveryValueBack)
{
    CWallTowerProperties written = Changed();
    const auto write = [&](CMapArchive& ar) { written.Serialize(ar); };
    for (const bool xml : {false, true}) {
        SCOPED_TRACE(xml ? "XML" : "binary");
        // A new record for each form, so that values read from the binary form cannot hide one
        // missing in XML.
        CWallTowerProperties read;
        const auto serialize = [&](CMapArchive& ar) { read.Serialize(ar); };
        ASSERT_TRUE(xml ? qlmtest::ReadXml(qlmtest::WriteXml(write), serialize)
                        : qlmtest::ReadBinary(qlmtest::WriteBinary(write), 0, CMapArchive::kFormatMinor, serialize));
        EXPECT_EQ(read, written);
    }
    // Comparing whole lists fixes the order of the sub-records as well as their presence.
    EXPECT_EQ(qlmtest::SubRecordNames(qlmtest::WriteXml(write), "WallTowerProp"),
              std::vector<std::string>({"NameProp", "TextureProp", "RoofProp", "WallEdgeProp"}));
}

TEST(WallTowerRecord, AFileBefore027HoldsTheNameAloneAndTheValuesStay)
{
    CWallTowerProperties written = Changed();
    const auto write = [&](CMapArchive& ar) { written.Serialize(ar); };
    // An untouched record supplies the expected defaults, so this test need not change when they
    // do.
    const CWallTowerProperties kept;
    for (const bool xml : {false, true}) {
        SCOPED_TRACE(xml ? "XML" : "binary");
        CWallTowerProperties read;
        const auto serialize = [&](CMapArchive& ar) { read.Serialize(ar); };
        // The XML is first put into the older shape and then labelled as format 26. Both steps are
        // needed, as the reader chooses the layout by that number.
        ASSERT_TRUE(xml ? qlmtest::ReadXml(qlmtest::AsFormat(qlmtest::WithRecordsAsBefore027(qlmtest::WriteXml(write)), 26),
                                           serialize)
                        : qlmtest::ReadBinary(qlmtest::RecordBytesBefore027(written), 0, 26, serialize));
        EXPECT_EQ(read.GetName().GetName(), wxS("Keep"));
        // The size must be the default 50. The 72 of the written record would mean that more than
        // the name was read.
        EXPECT_EQ(read.GetSize(), kept.GetSize());
        EXPECT_EQ(read.GetColor(), kept.GetColor());
        EXPECT_EQ(read.GetWallEdge(), kept.GetWallEdge());
    }
}

TEST(WallTowerToolSettings, SquaresOfTheStyleByDefaultAndOnlyShapeAndSidesCompare)
{
    CWallTowerToolSettings settings;
    EXPECT_EQ(settings.DrawShape, 0);
    EXPECT_EQ(settings.PolygonSides, 5);
    CWallTowerToolSettings other = settings;
    // The pen type and the fixed size are changed first and leave the settings equal. Changing the
    // sides from 5 to 6 then makes them unequal.
    other.PenType = CToolSettings::kPenDragShape;
    other.FixedSize = true;
    EXPECT_TRUE(other == settings);
    other.PolygonSides = 6;
    EXPECT_TRUE(other != settings);
    std::unique_ptr<CToolSettings> clone(other.Clone());
    // The clone comes back as a base pointer, and the cast succeeds only if the full wall tower
    // type was copied and not just its base part.
    EXPECT_NE(dynamic_cast<CWallTowerToolSettings*>(clone.get()), nullptr);
    EXPECT_EQ(clone->PolygonSides, 6);
}

}  // namespace
