// The city wall's properties record and tool settings: the factory values,
// masked assignment, equality, the rename test, the merge of a selection,
// the archive in both forms and the files older than the full record.
#include "items/citywall/CityWallProperties.h"
#include "items/citywall/CityWallTestItems.h"
#include "items/citywall/CityWallToolSettings.h"
#include "records/MapArchive.h"
#include "records/StyleRecord.h"
#include "support/RecordArchive.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

// Wraps a UTF-8 literal in a name property so that a record can be named in one expression. An
// empty literal is allowed, and one of the equality cases below depends on it.
CNameProp Named(const char* name)
{
    CNameProp prop;
    prop.SetName(wxString::FromUTF8(name));
    return prop;
}

// A record with every field away from the factory values.
CCityWallProperties Styled()
{
    CCityWallProperties r;
    r.SetName(Named("Old Town"));
    r.SetLightBlocking(true);
    r.SetSize(35);
    r.SetColor(0xFF123456);
    // Each nested record is copied into a local, changed and set back. The change would stay in
    // the local without the setter call, and what isn't touched here, such as the roof's type,
    // keeps its factory value.
    CTextureProp texture = r.GetTexture();
    texture.SetShow(true);
    texture.SetScale(70);
    r.SetTexture(texture);
    CRoofProp roof = r.GetRoof();
    roof.SetShow(true);
    roof.SetSize(4);
    r.SetRoof(roof);
    CWallEdgeProp inner = r.GetInnerEdge();
    // The two edges are given different values, the inner one a style and a size of 7, the outer
    // one a style and a colour, so that mixing them up would change the record.
    inner.SetStyle(CCityWallProperties::kEdgeNarrow);
    inner.SetSize(7);
    r.SetInnerEdge(inner);
    CWallEdgeProp outer = r.GetOuterEdge();
    outer.SetStyle(CCityWallProperties::kEdgeWide);
    outer.SetColor(0xFF00AA00);
    r.SetOuterEdge(outer);
    return r;
}

TEST(CityWallRecords, NewRecordsAndToolSettingsHoldTheFactoryValues)
{
    const CCityWallProperties r;
    EXPECT_EQ(r.GetItemType(), ItemType::CityWall);
    EXPECT_EQ(r.GetSize(), 50);
    EXPECT_EQ(r.GetColor(), 0xFF5A5A5Au);
    EXPECT_FALSE(r.GetUniformSize());
    EXPECT_EQ(r.GetValidMask(), CItemProperties::kAllValid);
    EXPECT_FALSE(r.GetTexture().GetShow());
    EXPECT_EQ(r.GetTexture().GetScale(), 30);
    EXPECT_FALSE(r.GetRoof().GetShow());
    EXPECT_EQ(r.GetRoof().GetSize(), 2);
    EXPECT_EQ(r.GetRoof().GetType(), 2);
    // One loop serves both edges because they start from the same values; the braced list holds
    // copies, so nothing here touches the record.
    for (const CWallEdgeProp& edge : {r.GetInnerEdge(), r.GetOuterEdge()}) {
        EXPECT_TRUE(edge.GetShow());
        EXPECT_EQ(edge.GetSize(), 10);
        EXPECT_EQ(edge.GetStyle(), CCityWallProperties::kEdgeSimple);
        EXPECT_EQ(edge.GetColor(), 0xFF828282u);
        EXPECT_TRUE(edge.GetShowOutline());
        EXPECT_EQ(edge.GetOutlineColor(), 0xFF000000u);
    }

    const CCityWallToolSettings tool;
    EXPECT_EQ(tool.PenType, CToolSettings::kPenLine);
    EXPECT_TRUE(tool.Merge);
    EXPECT_EQ(tool.DrawShape, 3);
    EXPECT_EQ(tool.PolygonSides, 5);
    EXPECT_FALSE(tool.FromCenter);
    EXPECT_FALSE(tool.FixedRatio);
    EXPECT_FALSE(tool.Following);
    // Copies through the base keep the class.
    std::unique_ptr<CToolSettings> copy(tool.Clone());
    // The cast gives null if the clone was cut down to its base class. Each clone belongs to the
    // caller, hence the unique_ptr.
    EXPECT_NE(dynamic_cast<CCityWallToolSettings*>(copy.get()), nullptr);
    std::unique_ptr<CItemProperties> record(Styled().Clone());
    // This has to stop the test on failure, because the static_cast below is undefined for an
    // object of another class.
    ASSERT_NE(dynamic_cast<CCityWallProperties*>(record.get()), nullptr);
    EXPECT_TRUE(*static_cast<CCityWallProperties*>(record.get()) == Styled());
}

TEST(CityWallRecords, AssignmentTakesOnlyTheValidFieldsAndUniformSizeAlways)
{
    CCityWallProperties source = Styled();
    source.SetUniformSize(true);
    // With every bit set before the copy is made, a bit found clear later can only have been
    // cleared by the merge.
    source.SetAllValid();
    // Only Size valid.
    CCityWallProperties sizeOnly = source;
    // Size goes too at this point, since 35 differs from the factory 50; setting it again on the
    // next line makes its bit valid once more. The merge clears bits but leaves values, so
    // sizeOnly still holds the colour 0xFF123456, which an assignment that ignored the mask would
    // carry over.
    sizeOnly.MergeWith(CCityWallProperties());  // clears everything that differs
    sizeOnly.SetSize(35);
    ASSERT_TRUE(sizeOnly.IsValid(CCityWallProperties::kSize));
    ASSERT_FALSE(sizeOnly.IsValid(CCityWallProperties::kColor | CItemProperties::kLightBlocking));

    // The target starts with the factory values, so a field that was skipped can be told from one
    // that was taken: Size goes from 50 to 35 while the colour stays 0xFF5A5A5A.
    CCityWallProperties target;
    target.Assign(sizeOnly);
    EXPECT_EQ(target.GetSize(), 35);
    EXPECT_TRUE(target.GetUniformSize());
    EXPECT_EQ(target.GetColor(), 0xFF5A5A5Au) << "Color's bit was clear";
    EXPECT_FALSE(target.GetLightBlocking()) << "LightBlocking's bit was clear";
    EXPECT_EQ(target.GetValidMask(), sizeOnly.GetValidMask()) << "the mask is taken whole";

    CCityWallProperties all;
    all.Assign(source);
    EXPECT_TRUE(all == source);

    CCityWallProperties excluded;
    excluded.ExcludeSize();
    // Only the lowest bit, the one for Size, is clear; the other 31 stay set.
    EXPECT_EQ(excluded.GetValidMask(), 0xFFFFFFFEu);
}

TEST(CityWallRecords, EqualityRenamesAndMerges)
{
    const CCityWallProperties a = Styled();
    struct Case {
        const char* name;
        std::function<void(CCityWallProperties&)> change;
        bool equal;
        bool rename;
        bool colorStaysValid;
    };
    // Two cases mark the limits. An emptied name makes the records unequal but is no rename. For
    // colours the top byte doesn't count: 0xFF123456 and 0x80123456 are equal and merge as one
    // colour, while 0xFF123457 differs and clears the Color bit.
    const Case cases[] = {
        {"the same record", [](CCityWallProperties&) {}, true, false, true},
        {"another name", [](CCityWallProperties& r) { r.SetName(Named("New Town")); }, false, true, true},
        // As the panel sends the rename of a wall whose branches differ in
        // width: still a rename, a step of its own.
        {"another name without Size",
         [](CCityWallProperties& r) {
             r.SetName(Named("New Town"));
             r.ExcludeSize();
         },
         false, true, true},
        {"an empty name", [](CCityWallProperties& r) { r.SetName(Named("")); }, false, false, true},
        {"another outer edge",
         [](CCityWallProperties& r) {
             CWallEdgeProp e = r.GetOuterEdge();
             e.SetSize(12);
             r.SetOuterEdge(e);
         },
         false, false, true},
        {"another width", [](CCityWallProperties& r) { r.SetSize(36); }, false, false, true},
        {"another alpha only", [](CCityWallProperties& r) { r.SetColor(0x80123456); }, true, false, true},
        {"another colour", [](CCityWallProperties& r) { r.SetColor(0xFF123457); }, false, false, false},
        {"LightBlocking off", [](CCityWallProperties& r) { r.SetLightBlocking(false); }, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starting from a copy of the base record leaves the case's own change as the only
        // difference between the two.
        CCityWallProperties b = a;
        c.change(b);
        EXPECT_EQ(a == b, c.equal);
        EXPECT_EQ(a.DiffersOnlyInName(b), c.rename);
        // MergeWith alters the record it is called on, so each case merges into a fresh copy.
        CCityWallProperties merged = a;
        merged.MergeWith(b);
        EXPECT_EQ(merged.IsValid(CCityWallProperties::kColor), c.colorStaysValid);
        EXPECT_FALSE(merged.GetName().IsValid(CNameProp::kName)) << "names never merge";
    }
    // Widths 20, 20 and 30 have no common width.
    CCityWallProperties twenty, thirty;
    twenty.SetSize(20);
    thirty.SetSize(30);
    CCityWallProperties merged = twenty;
    merged.MergeWith(twenty);
    EXPECT_TRUE(merged.IsValid(CCityWallProperties::kSize));
    merged.MergeWith(thirty);
    EXPECT_FALSE(merged.IsValid(CCityWallProperties::kSize));
    // After a merge the value is still that of the first record, here 20, even though its bit is
    // clear. Code that reads a merged field must check the bit before it trusts the value.
    EXPECT_EQ(merged.GetSize(), 20) << "values never change";
}

TEST(CityWallRecords, TheArchiveGivesTheRecordBackInBothForms)
{
    CCityWallProperties written = Styled();
    written.SetUniformSize(true);
    // Serialize is one method for both directions; the archive passed in decides whether the
    // record is written or read.
    const auto write = [&](CMapArchive& ar) { written.Serialize(ar); };
    for (const bool xml : {false, true}) {
        SCOPED_TRACE(xml ? "XML" : "binary");
        CCityWallProperties read;
        const auto serialize = [&](CMapArchive& ar) { read.Serialize(ar); };
        ASSERT_TRUE(xml ? qlmtest::ReadXml(qlmtest::WriteXml(write), serialize)
                        : qlmtest::ReadBinary(qlmtest::WriteBinary(write), 0, CMapArchive::kFormatMinor, serialize));
        EXPECT_FALSE(read.GetUniformSize()) << "UniformSize is not stored";
        // Set by hand to match the written record, so that the comparison is about the stored
        // fields alone.
        read.SetUniformSize(true);
        EXPECT_TRUE(read == written);
    }
    const std::string xml = qlmtest::WriteXml(write);
    EXPECT_NE(xml.find("<CityWallProp>"), std::string::npos) << xml;
    const size_t first = xml.find("<WallEdgeProp>");
    ASSERT_NE(first, std::string::npos);
    // Both edges use the same element name. The search resumes one character past the first hit,
    // since starting at the hit itself would find the same element again.
    EXPECT_NE(xml.find("<WallEdgeProp>", first + 1), std::string::npos) << "two edges";
}

// Maps of format 0.26 stored the record's base only (name, LightBlocking);
// the values after it belong to the next record and must stay readable.
TEST(CityWallRecords, AnOlderFileHoldsTheBaseOnlyAndTheNextValueStillReads)
{
    constexpr int32_t kAfterwards = 4242;
    // Adds no fields to the template, so serializing it writes just the base part, under the same
    // item type as the real record.
    class COlderRecord : public TChildProperties<COlderRecord, ItemType::CityWall> {};
    const auto write = [](CMapArchive& ar) {
        COlderRecord older;
        older.SetName(Named("Keep"));
        older.Serialize(ar);
        // A marker directly behind the record. If the reader took more or less than the base part,
        // 4242 would not come back from this place.
        ar.WriteInt(PropertyKey::Size, kAfterwards);
    };
    for (const bool xml : {false, true}) {
        SCOPED_TRACE(xml ? "XML" : "binary");
        CCityWallProperties read;
        // Starts at a value other than the marker, so a read that fails to fill it can't pass.
        int32_t afterwards = 0;
        const auto serialize = [&](CMapArchive& ar) {
            read.Serialize(ar);
            EXPECT_TRUE(ar.ReadInt(PropertyKey::Size, afterwards));
        };
        // The binary reader is told format 26 through its arguments, while the XML text has to be
        // turned into that format before it is read.
        const std::string file = xml ? qlmtest::AsFormat(qlmtest::WriteXml(write), 26) : qlmtest::WriteBinary(write);
        ASSERT_TRUE(xml ? qlmtest::ReadXml(file, serialize) : qlmtest::ReadBinary(file, 0, 26, serialize));
        EXPECT_EQ(afterwards, kAfterwards);
        // What the older file lacks must keep its factory value, for example Size 50, so a new
        // record with just the name set is the full expectation.
        CCityWallProperties expected;
        expected.SetName(Named("Keep"));
        EXPECT_TRUE(read == expected);
    }
}

}  // namespace
