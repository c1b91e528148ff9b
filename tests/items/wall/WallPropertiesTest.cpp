#include "items/wall/WallProperties.h"

#include "records/StyleRecord.h"
#include "support/RecordArchive.h"

#include <gtest/gtest.h>

#include <memory>

using qlmtest::ReadBinary;
using qlmtest::ReadXml;
using qlmtest::WriteBinary;
using qlmtest::WriteXml;

namespace {

CNameProp Named(const char* name)
{
    CNameProp prop;
    prop.SetName(wxString::FromUTF8(name));
    return prop;
}

TEST(WallProperties, FactoryDefaultsAndTheWidthWithTheOutline)
{
    CWallProperties wall;
    EXPECT_EQ(wall.GetItemType(), ItemType::Wall);
    EXPECT_TRUE(wall.GetShow());
    EXPECT_EQ(wall.GetSize(), 12);
    EXPECT_FALSE(wall.GetShowNotches());
    EXPECT_EQ(wall.GetNotchSize(), 8);
    EXPECT_EQ(wall.GetNotchShape(), CWallProperties::kNotchSquare);
    EXPECT_EQ(wall.GetSolidFill().GetColor(), 0xFF808080u);
    EXPECT_FALSE(wall.GetStroke().GetShow());
    EXPECT_EQ(wall.GetStroke().GetSize(), 10);
    // The outline counts whether shown or not.
    COutlineProp outline = wall.GetOutline();
    outline.SetShow(false);
    wall.SetOutline(outline);
    EXPECT_DOUBLE_EQ(wall.GetWidthWithOutline(), 14.0);

    CWallProperties pool;
    pool.SetName(Named("Pool wall"));
    pool.LoadDefaultsWithSize(40, CStyleRecord());
    EXPECT_EQ(pool.GetSize(), 40);
    EXPECT_EQ(pool.GetName().GetName(), "Pool wall");
}

TEST(WallProperties, MaskedAssignmentCloneAndRename)
{
    CWallProperties source;
    source.SetSize(30);
    source.SetNotchShape(CWallProperties::kNotchCircle);
    source.ExcludeSize();
    CWallProperties target;
    target.SetSize(20);
    target.Assign(source);
    EXPECT_EQ(target.GetSize(), 20);
    EXPECT_EQ(target.GetNotchShape(), CWallProperties::kNotchCircle);

    const std::unique_ptr<CItemProperties> clone(source.Clone());
    const auto* wall = dynamic_cast<const CWallProperties*>(clone.get());
    ASSERT_NE(wall, nullptr);
    EXPECT_EQ(wall->GetSize(), 12);
    EXPECT_FALSE(wall->IsValid(CWallProperties::kSize));

    CWallProperties renamed;
    renamed.SetName(Named("North"));
    EXPECT_TRUE(CWallProperties().DiffersOnlyInName(renamed));
    renamed.SetSize(13);
    EXPECT_FALSE(CWallProperties().DiffersOnlyInName(renamed));
    EXPECT_FALSE(CWallProperties().DiffersOnlyInName(CWallProperties()));

    CWallProperties merged;
    CWallProperties other;
    other.SetNotchPosition(3);
    merged.MergeWith(other);
    EXPECT_FALSE(merged.IsValid(CWallProperties::kNotchPosition));
    EXPECT_TRUE(merged.IsValid(CWallProperties::kSize));
}

TEST(WallProperties, RoundTripsInBothForms)
{
    CWallProperties written;
    written.SetName(Named("Keep"));
    written.SetSize(24);
    written.SetShow(false);
    written.SetShowNotches(true);
    written.SetNotchSize(5);
    written.SetNotchShape(CWallProperties::kNotchCircle);
    CShadowProp stroke = written.GetStroke();
    stroke.SetShow(true);
    stroke.SetColor(0xFF123456);
    written.SetStroke(stroke);

    CWallProperties fromXml;
    const std::string xml = WriteXml([&](CMapArchive& ar) { written.Serialize(ar); });
    ASSERT_TRUE(ReadXml(xml, [&](CMapArchive& ar) { fromXml.Serialize(ar); }));
    EXPECT_TRUE(fromXml == written);

    CWallProperties fromBinary;
    const std::string binary = WriteBinary([&](CMapArchive& ar) { written.Serialize(ar); });
    ASSERT_TRUE(ReadBinary(binary, 0, 26, [&](CMapArchive& ar) { fromBinary.Serialize(ar); }));
    EXPECT_TRUE(fromBinary == written);
    EXPECT_EQ(fromBinary.GetStroke().GetColor(), 0xFF123456u);
}

}  // namespace
