// The building record: its factory values, equality and the rename test,
// the merge of a multiple selection, and its archive element in both forms
// and in files written before buildings had their full record.
#include "items/building/BuildingItem.h"

#include "support/RecordArchive.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using Gdiplus::PointF;
using qlmtest::ReadBinary;
using qlmtest::ReadXml;
using qlmtest::WriteBinary;
using qlmtest::WriteXml;

namespace {

// The records take a name as a whole CNameProp, so a test wraps its text here first. A fresh
// CNameProp holds an empty name, which the rename test treats as no rename.
CNameProp Named(const char* name)
{
    CNameProp prop;
    prop.SetName(wxString::FromUTF8(name));
    return prop;
}

// A fresh record differs from the result in its size alone, so in a merge or a read the size is
// the one value that can tell the two apart. With 100, the factory size, the result equals a new
// record.
CBuildingProperties WithSize(int size)
{
    CBuildingProperties record;
    record.SetSize(size);
    return record;
}

// The classes a building was written by in format 0.26: the shared child
// templates with the base record only.
class CPlainBuildingProperties : public TChildProperties<CPlainBuildingProperties, ItemType::Building> {};
// It shares the item type and the point geometry with CBuildingItem, so what it writes can be read
// by the full class. The older layout comes from this pair of classes and not from a version
// number handed to the writer.
class CPlainBuildingItem
    : public TChildItem<CItem, CPlainBuildingItem, CPlainBuildingProperties, ItemType::Building, GEOMETRY_POINT> {};

// Written right behind a building and read back after it. If the reader took too much or too
// little for the building, this number would not come back as 4242.
constexpr int32_t kAfterwards = 4242;

}  // namespace

TEST(BuildingRecord, ANewRecordHoldsTheFactoryValues)
{
    const CBuildingProperties record;
    EXPECT_EQ(record.GetItemType(), ItemType::Building);
    EXPECT_EQ(record.GetSize(), 100);
    EXPECT_TRUE(record.GetName().GetName().empty());
    EXPECT_FALSE(record.GetLightBlocking());
    const CSolidFillProp fill = record.GetSolidFill();
    EXPECT_TRUE(fill.GetShow());
    EXPECT_EQ(fill.GetColor(), 0xFF6E4414u);
    EXPECT_EQ(fill.GetOpacity(), 100);
    const COutlineProp outline = record.GetOutline();
    EXPECT_TRUE(outline.GetShow());
    EXPECT_EQ(outline.GetSize(), 2);
    EXPECT_EQ(outline.GetColor(), 0xFF000000u);
    // Both textures start from the same factory values. A texture is hidden yet already has a name
    // and folder, so hidden does not mean empty.
    for (const CTextureProp& texture : {record.GetOuterTexture(), record.GetInnerTexture()}) {
        EXPECT_FALSE(texture.GetShow());
        EXPECT_EQ(texture.GetScale(), 20);
        EXPECT_EQ(texture.GetName(), wxS("Dots.png"));
        EXPECT_EQ(texture.GetFolder(), wxS("Cartography"));
    }
    const CRoofProp roof = record.GetRoof();
    EXPECT_TRUE(roof.GetShow());
    EXPECT_TRUE(roof.GetAddShowShade());
    EXPECT_EQ(roof.GetSize(), 2);
    EXPECT_EQ(roof.GetShadeAngle(), 0);
    EXPECT_EQ(roof.GetType(), CBuildingItem::kGable);
    EXPECT_EQ(roof.GetColor(), 0xFF000000u);
    // A clone is the same record.
    std::unique_ptr<CItemProperties> clone(record.Clone());
    // Clone hands out a base pointer, so the cast is needed to reach the building's own
    // comparison. The unique_ptr owns the clone and deletes it at the end of the test.
    EXPECT_TRUE(*dynamic_cast<CBuildingProperties*>(clone.get()) == record);
}

// The tool's record drags buildings out as shapes (a record with the base's
// Line pen would never finish a building), and two records draw the same
// when the ten drawing fields agree, whatever the pen, the edit operation,
// the size units or the fields the bar does not show.
TEST(BuildingRecord, TheToolRecordDragsShapesAndComparesItsTenDrawingFields)
{
    const CBuildingToolSettings tool;
    EXPECT_EQ(tool.DrawStyle, 0);
    EXPECT_FALSE(tool.Rotated);
    EXPECT_EQ(tool.PenType, CToolSettings::kPenDragShape);
    EXPECT_EQ(tool.EditOperation, 0);
    EXPECT_EQ(tool.PolygonSides, 6);
    EXPECT_EQ(std::vector<int>({tool.RatioWidth, tool.RatioHeight, tool.FixedWidth, tool.FixedHeight,
                                tool.FixedWidthUnit, tool.FixedHeightUnit}),
              std::vector<int>({1, 1, 100, 100, 0, 0}));
    EXPECT_FALSE(tool.FixedRatio || tool.FixedSize || tool.FromCenter);

    // Six fields are moved away from their factory values at once, and the records must still be
    // equal. One of these fields slipping into the comparison is enough to fail the check below.
    CBuildingToolSettings other;
    other.PenType = CToolSettings::kPenLine;
    other.EditOperation = 2;
    other.FixedWidthUnit = 3;
    other.FixedHeightUnit = 1;
    other.Merge = true;
    other.Tension = 0.9;
    EXPECT_TRUE(other == tool);
    // Each row sets one compared field to something other than its factory value, such as
    // PolygonSides from 6 to 5 or FixedWidth from 100 to 60. A row that repeated the factory value
    // would fail, since the records would stay equal. A new field in the comparison needs its own
    // row here.
    const struct {
        const char* field;
        void (*change)(CBuildingToolSettings&);
    } drawing[] = {
        {"DrawStyle", [](CBuildingToolSettings& t) { t.DrawStyle = 8; }},
        {"FromCenter", [](CBuildingToolSettings& t) { t.FromCenter = true; }},
        {"FixedRatio", [](CBuildingToolSettings& t) { t.FixedRatio = true; }},
        {"FixedSize", [](CBuildingToolSettings& t) { t.FixedSize = true; }},
        {"RatioWidth", [](CBuildingToolSettings& t) { t.RatioWidth = 2; }},
        {"RatioHeight", [](CBuildingToolSettings& t) { t.RatioHeight = 2; }},
        {"FixedWidth", [](CBuildingToolSettings& t) { t.FixedWidth = 60; }},
        {"FixedHeight", [](CBuildingToolSettings& t) { t.FixedHeight = 60; }},
        {"PolygonSides", [](CBuildingToolSettings& t) { t.PolygonSides = 5; }},
        {"Rotated", [](CBuildingToolSettings& t) { t.Rotated = true; }},
    };
    for (const auto& d : drawing) {
        // A fresh record for each row keeps the changes apart. With one shared record, the change
        // of DrawStyle in the first row would make all later rows pass, whatever the comparison
        // did with their fields.
        CBuildingToolSettings changed;
        d.change(changed);
        EXPECT_TRUE(changed != tool) << d.field;
    }
}

TEST(BuildingRecord, OnlyARenameToANonEmptyNameCountsAsARename)
{
    CBuildingProperties hall;
    hall.SetName(Named("Hall"));
    CBuildingProperties keep;
    keep.SetName(Named("Keep"));
    EXPECT_FALSE(hall == keep);
    // The question is asked of the current record, with the incoming one as argument, and the
    // direction matters: from Keep to an empty name is no rename, as the next check shows.
    EXPECT_TRUE(hall.DiffersOnlyInName(keep));
    EXPECT_FALSE(keep.DiffersOnlyInName(CBuildingProperties()));  // the incoming name is empty
    EXPECT_FALSE(hall.DiffersOnlyInName(hall));                   // the same name

    // The next three records carry the new name and one further change each: the size, the light
    // blocking, or a value inside the nested roof. The further change outweighs the name, so none
    // of them counts as a rename.
    CBuildingProperties wider = keep;
    wider.SetSize(80);
    EXPECT_FALSE(hall.DiffersOnlyInName(wider));
    CBuildingProperties blocking = keep;
    blocking.SetLightBlocking(true);
    EXPECT_FALSE(hall.DiffersOnlyInName(blocking));
    CBuildingProperties hipped = keep;
    CRoofProp roof = hipped.GetRoof();
    roof.SetType(CBuildingItem::kHip);
    hipped.SetRoof(roof);
    EXPECT_FALSE(hall.DiffersOnlyInName(hipped));

    // Masks count for equality, not for the rename test.
    CBuildingProperties narrowed = hall;
    // This clears the size's validity and leaves the value at 100 in both records. Equality sees
    // the different masks and fails, while the rename test looks at the values and finds just the
    // name changed.
    narrowed.ExcludeSize();
    EXPECT_FALSE(narrowed == hall);
    EXPECT_TRUE(narrowed.DiffersOnlyInName(keep));
}

TEST(BuildingRecord, AMergeClearsWhatDiffersAndSetAllValidRestoresIt)
{
    CBuildingProperties merged = WithSize(100);
    // Equal sizes keep the size valid. The name loses its validity in the same step although both
    // names are empty, so it does not follow the rule of the other fields.
    merged.MergeWith(WithSize(100));
    EXPECT_TRUE(merged.IsValid(CBuildingProperties::kSize));
    EXPECT_FALSE(merged.GetName().IsValid(CNameProp::kName)) << "a selection never shows a common name";
    // This record differs in two places at two levels: the size of the building and the shade
    // angle within its roof. Validity is kept per field in each nested record, so the roof loses
    // its shade angle and keeps its type.
    CBuildingProperties other = WithSize(80);
    CRoofProp roof = other.GetRoof();
    roof.SetShadeAngle(3);
    other.SetRoof(roof);
    merged.MergeWith(other);
    EXPECT_FALSE(merged.IsValid(CBuildingProperties::kSize));
    EXPECT_FALSE(merged.GetRoof().IsValid(CRoofProp::kShadeAngle));
    EXPECT_TRUE(merged.GetRoof().IsValid(CRoofProp::kType));
    EXPECT_EQ(merged.GetSize(), 100) << "values stay";

    // Assigning the merged record takes only what is valid in it.
    CBuildingProperties target = WithSize(60);
    // The merged size of 100 is no longer valid, so the target keeps its own 60. The validity
    // itself is taken over, which is why the target's size is marked invalid afterwards.
    target = merged;
    EXPECT_EQ(target.GetSize(), 60);
    EXPECT_FALSE(target.IsValid(CBuildingProperties::kSize));

    // The call reaches into the nested records as well, or the roof's shade angle would stay
    // cleared.
    merged.SetAllValid();
    EXPECT_TRUE(merged.IsValid(CBuildingProperties::kSize));
    EXPECT_TRUE(merged.GetRoof().IsValid(CRoofProp::kShadeAngle));

    CBuildingProperties excluded;
    excluded.ExcludeSize();
    // The size is the lowest bit of the mask: 0xFFFFFFFF without bit 0 is 0xFFFFFFFE. The lower 32
    // bits are cut out first, so higher bits of the mask play no part.
    EXPECT_EQ(excluded.GetValidMask() & 0xFFFFFFFFu, 0xFFFFFFFEu);
}

TEST(BuildingRecord, TheElementHoldsItsValuesInTheStoredOrderAndComesBackFromBothForms)
{
    CBuildingProperties record = WithSize(40);
    record.SetName(Named("Hall"));
    CTextureProp inner = record.GetInnerTexture();
    inner.SetName(wxS("Slate.png"));
    record.SetInnerTexture(inner);
    CTextureProp outer = record.GetOuterTexture();
    outer.SetShow(true);
    record.SetOuterTexture(outer);
    CRoofProp roof = record.GetRoof();
    roof.SetType(CBuildingItem::kMansard);
    record.SetRoof(roof);

    const std::string xml = WriteXml([&](CMapArchive& ar) { record.Serialize(ar); });
    std::vector<std::string> order;
    for (const std::string& value : qlmtest::XmlValues(xml)) {
        // Takes the text between the first slash and the next slash or equals sign: both "a/b/c=d"
        // and "a/b=c" give "b". This is the part of the record the value belongs to.
        const std::string element = value.substr(value.find('/') + 1, value.find_first_of("/=", value.find('/') + 1) -
                                                                           value.find('/') - 1);
        // Several values of one part follow each other and are listed once. Only neighbours are
        // folded, so TextureProp still appears twice, with the fill and the outline between its
        // two places.
        if (order.empty() || order.back() != element)
            order.push_back(element);
    }
    EXPECT_EQ(order, (std::vector<std::string>{"NameProp", "LightBlocking", "Size", "TextureProp", "SolidFillProp",
                                               "OutlineProp", "TextureProp", "RoofProp"}));

    CBuildingProperties fromXml, fromBinary;
    EXPECT_TRUE(ReadXml(xml, [&](CMapArchive& ar) { fromXml.Serialize(ar); }));
    EXPECT_TRUE(ReadBinary(WriteBinary([&](CMapArchive& ar) { record.Serialize(ar); }), 0, CMapArchive::kFormatMinor,
                           [&](CMapArchive& ar) { fromBinary.Serialize(ar); }));
    // Equality covers the whole record. The two extra checks tell the textures apart, as both are
    // stored under the same element name: a reader that swapped them would give the inner one the
    // name Dots.png.
    for (const CBuildingProperties* read : {&fromXml, &fromBinary}) {
        EXPECT_TRUE(*read == record);
        EXPECT_EQ(read->GetInnerTexture().GetName(), wxS("Slate.png"));
        EXPECT_TRUE(read->GetOuterTexture().GetShow());
    }
}

// Maps saved before buildings had their full record hold the shared child
// layout (the record's base part, the building's position after its paths):
// they open with the rest at the defaults, and the value after the building
// is read in its place.
TEST(BuildingRecord, ABuildingOfAnOlderFileOpensWithTheDefaultsForWhatItLacks)
{
    // The last format without the full record. The reader is told this number, and it has to leave
    // out the fields that came later.
    constexpr int kOlder = CBuildingProperties::kFullRecordSince - 1;
    const auto write = [](CMapArchive& ar) {
        CPlainBuildingProperties record;
        record.SetName(Named("Granary"));
        record.Serialize(ar);
        CPlainBuildingItem item;
        item.GetPath()->AddRectangle(Gdiplus::RectF(10, 20, 140, 60));
        item.GetProperties()->SetName(Named("Mill"));
        item.SetPosition(PointF(10, 20));
        item.Serialize(ar, 0, CMapArchive::kFormatMinor, false);
        ar.WriteInt(PropertyKey::Size, kAfterwards);
    };
    for (const bool xml : {false, true}) {
        SCOPED_TRACE(xml ? "XML" : "binary");
        // A size of 30 differs from the factory's 100, so the check below can tell a value left
        // alone from one reset to its default.
        CBuildingProperties record = WithSize(30);
        CBuildingItem building;
        building.SetShapeType(CBuildingItem::kCourtyard);
        int32_t afterwards = 0;
        const auto read = [&](CMapArchive& ar) {
            record.Serialize(ar);
            building.Serialize(ar, 0, kOlder, false);
            EXPECT_TRUE(ar.ReadInt(PropertyKey::Size, afterwards));
        };
        // The binary reader is told the format by its caller, while the XML text is put into the
        // older format by AsFormat before it is read.
        ASSERT_TRUE(xml ? ReadXml(qlmtest::AsFormat(WriteXml(write), kOlder), read)
                        : ReadBinary(WriteBinary(write), 0, kOlder, read));
        EXPECT_EQ(afterwards, kAfterwards);
        EXPECT_EQ(record.GetName().GetName(), wxS("Granary"));
        EXPECT_EQ(record.GetSize(), 30) << "kept";
        // The building was new before the read, so its size is the factory's 100, whereas the
        // record above kept the 30 it was given. In both cases reading leaves the missing fields
        // as they were.
        const CBuildingProperties own = building.CopyProperties();
        EXPECT_EQ(own.GetName().GetName(), wxS("Mill"));
        EXPECT_EQ(own.GetSize(), 100);
        EXPECT_EQ(own.GetSolidFill().GetColor(), 0xFF6E4414u);
        EXPECT_EQ(building.GetShapeType(), CBuildingItem::kCourtyard);
        EXPECT_EQ(building.GetPath()->GetPointCount(), 4);
        EXPECT_TRUE(building.GetPosition().Equals(PointF(10, 20)));
        // The path is 140 wide, so a larger width means that the selection box adds a margin
        // around what was read.
        EXPECT_GT(building.GetSelectionBoxRect().Width, 140);
    }
}
