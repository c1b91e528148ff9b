/*
 * Checks the property record of a closed area and the settings of the tool that draws it. The
 * record keeps values beside validity masks, its own and those of its nested parts, and the tests
 * follow both through assignment, cloning, merging, comparison and a trip through the XML and
 * binary archives. Parts such as the walls or the strokes are fetched as copies, changed and set
 * back, so a change counts only after the matching setter has run. The last test covers which tool
 * fields take part in equality and which ones a style resets.
 */
#include "items/closedarea/RoomProperties.h"
#include "items/closedarea/RoomToolSettings.h"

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

CNameProp Named(const char* name)
{
    CNameProp prop;
    prop.SetName(wxString::FromUTF8(name));
    return prop;
}

// Later tests lean on these values: a wall size of 15 or a cleared MergeWalls flag after an
// operation means that the default survived.
TEST(RoomProperties, FactoryDefaultsAllValid)
{
    CRoomProperties room;
    EXPECT_EQ(room.GetItemType(), ItemType::ClosedArea);
    EXPECT_EQ(room.GetValidMask(), CItemProperties::kAllValid);
    EXPECT_TRUE(room.GetName().GetName().empty());
    EXPECT_FALSE(room.GetLightBlocking());
    EXPECT_FALSE(room.GetMergeWalls());

    const CSolidFillProp fill = room.GetFloorFill();
    EXPECT_TRUE(fill.GetShow());
    EXPECT_EQ(fill.GetColor(), 0xFFC0C0C0u);
    EXPECT_EQ(fill.GetOpacity(), 100);
    const CTextureProp texture = room.GetFloorTexture();
    EXPECT_FALSE(texture.GetShow());
    EXPECT_EQ(texture.GetFolder(), "Cartography");
    EXPECT_EQ(texture.GetName(), "Dots.png");
    EXPECT_EQ(texture.GetScale(), 100);
    EXPECT_EQ(texture.GetOpacity(), 100);

    const CShadowProp inner = room.GetInnerStroke();
    EXPECT_TRUE(inner.GetShow());
    EXPECT_EQ(inner.GetSize(), 10);
    EXPECT_EQ(inner.GetOpacity(), 75);
    EXPECT_EQ(inner.GetColor(), 0xFF000000u);
    const CShadowProp outer = room.GetOuterStroke();
    EXPECT_FALSE(outer.GetShow());
    EXPECT_EQ(outer.GetSize(), 10);
    EXPECT_EQ(outer.GetOpacity(), 100);

    EXPECT_EQ(room.GetWalls().GetSize(), 15);
    EXPECT_EQ(room.GetWalls().GetValidMask(), CValueMask::kAllValid);
}

TEST(RoomProperties, MaskedAssignmentCloneAndEquality)
{
    // A source with MergeWalls invalid: the target keeps its flag but takes
    // the source's mask.
    CRoomProperties source;
    // True here against false in the default record merged in below: the disagreement is what
    // clears the MergeWalls bit.
    source.SetMergeWalls(true);
    CWallBandProp wall = source.GetWalls();
    wall.SetSize(30);
    // Takes the size out of the wall's own mask while the value stays 30. The target must
    // therefore keep its 15 further down; a 30 there would mean that the nested mask was ignored.
    wall.ExcludeSize();
    source.SetWalls(wall);
    source.MergeWith(CRoomProperties());
    ASSERT_FALSE(source.IsValid(CRoomProperties::kMergeWalls));
    // Changed after the merge, so the merge never compares this colour and it stays valid. It is
    // the control value that Assign must carry over.
    CShadowProp inner = source.GetInnerStroke();
    inner.SetColor(0xFF112233);
    source.SetInnerStroke(inner);

    CRoomProperties target;
    target.Assign(source);
    EXPECT_FALSE(target.GetMergeWalls());
    EXPECT_FALSE(target.IsValid(CRoomProperties::kMergeWalls));
    EXPECT_EQ(target.GetInnerStroke().GetColor(), 0xFF112233u);
    EXPECT_EQ(target.GetWalls().GetSize(), 15);

    // A clone holds the defaults where the source is invalid, and its mask.
    const std::unique_ptr<CItemProperties> clone(source.Clone());
    // Clone hands back a base pointer that the caller owns; the cast proves that the copy has the
    // concrete class before its fields are read.
    const auto* room = dynamic_cast<const CRoomProperties*>(clone.get());
    ASSERT_NE(room, nullptr);
    EXPECT_FALSE(room->GetMergeWalls());
    EXPECT_EQ(room->GetValidMask(), source.GetValidMask());
    EXPECT_EQ(room->GetWalls().GetSize(), 15);

    // Equality leaves the record mask out (both names merged alike).
    CRoomProperties a;
    CRoomProperties blocking;
    blocking.SetLightBlocking(true);
    // Each record is merged with one that differs in a single flag, so a loses the LightBlocking
    // bit and b the MergeWalls bit. The values themselves stay at false in both, which is why the
    // two still compare equal.
    a.MergeWith(blocking);
    CRoomProperties b;
    CRoomProperties merging;
    merging.SetMergeWalls(true);
    b.MergeWith(merging);
    ASSERT_NE(a.GetValidMask(), b.GetValidMask());
    EXPECT_TRUE(a == b);
    b.SetMergeWalls(true);
    EXPECT_TRUE(a != b);

    // Must restore the record's mask and also reach the nested name, whose validity is kept in its
    // own mask.
    a.SetAllValid();
    EXPECT_EQ(a.GetValidMask(), CItemProperties::kAllValid);
    EXPECT_TRUE(a.GetName().IsValid(CNameProp::kName));
}

TEST(RoomProperties, RenameAloneAndMerge)
{
    CRoomProperties plain;
    // Equal records do not count as a rename: the name has to differ, and nothing else may.
    EXPECT_FALSE(plain.DiffersOnlyInName(CRoomProperties()));
    CRoomProperties renamed;
    renamed.SetName(Named("Crypt"));
    EXPECT_TRUE(plain.DiffersOnlyInName(renamed));
    CRoomProperties renamedAndMasked = renamed;
    CRoomProperties merging;
    merging.SetMergeWalls(true);
    // The merge leaves the MergeWalls value at false and clears only validity, yet that is enough
    // to make this more than a rename. Operator == differs here, as it leaves the record mask out.
    renamedAndMasked.MergeWith(merging);
    EXPECT_FALSE(plain.DiffersOnlyInName(renamedAndMasked));
    CRoomProperties renamedAndFilled = renamed;
    CSolidFillProp fill = renamedAndFilled.GetFloorFill();
    fill.SetColor(0xFF0000FF);
    renamedAndFilled.SetFloorFill(fill);
    EXPECT_FALSE(plain.DiffersOnlyInName(renamedAndFilled));

    CRoomProperties merged;
    merged.SetName(Named("Same"));
    CRoomProperties other;
    other.SetName(Named("Same"));
    other.SetMergeWalls(true);
    CWallBandProp wall = other.GetWalls();
    wall.SetSize(20);
    other.SetWalls(wall);
    merged.MergeWith(other);
    EXPECT_FALSE(merged.IsValid(CRoomProperties::kMergeWalls));
    // Both names are "Same", and still the merged name is invalid: a merge drops the name even
    // when the two agree. The fill colour below, equal on both sides, stays valid.
    EXPECT_FALSE(merged.GetName().IsValid(CNameProp::kName));
    EXPECT_FALSE(merged.GetWalls().IsValid(CWallBandProp::kSize));
    EXPECT_TRUE(merged.GetFloorFill().IsValid(CSolidFillProp::kColor));
    // An invalid field keeps the receiver's value, here false, and does not take the other
    // record's true. Callers have to look at the mask before they trust the value.
    EXPECT_FALSE(merged.GetMergeWalls());
}

// The record for the archive tests. Its values stand apart from the defaults, such as size 22
// against 15 and texture scale 60 against 100, so a field that is lost in reading shows up as its
// default.
CRoomProperties Changed()
{
    CRoomProperties written;
    written.SetName(Named("Hall"));
    written.SetMergeWalls(true);
    written.SetLightBlocking(true);
    CSolidFillProp fill = written.GetFloorFill();
    fill.SetColor(0xFF804020);
    written.SetFloorFill(fill);
    CTextureProp texture = written.GetFloorTexture();
    texture.SetShow(true);
    texture.SetScale(60);
    written.SetFloorTexture(texture);
    CShadowProp outer = written.GetOuterStroke();
    outer.SetShow(true);
    outer.SetSize(4);
    written.SetOuterStroke(outer);
    CWallBandProp wall = written.GetWalls();
    wall.SetSize(22);
    wall.SetShowNotches(true);
    written.SetWalls(wall);
    return written;
}

TEST(RoomProperties, RoundTripsInBothFormsInTheStoredOrder)
{
    const CRoomProperties written = Changed();

    // Serialize serves reading and writing alike and so is not const; the cast lets the const
    // record be written.
    const std::string xml = WriteXml([&](CMapArchive& ar) { const_cast<CRoomProperties&>(written).Serialize(ar); });
    CRoomProperties fromXml;
    ASSERT_TRUE(ReadXml(xml, [&](CMapArchive& ar) { fromXml.Serialize(ar); }));
    EXPECT_TRUE(fromXml == written);
    // Checked by value as well, so that the result does not rest on operator == alone.
    EXPECT_TRUE(fromXml.GetMergeWalls());
    EXPECT_EQ(fromXml.GetWalls().GetSize(), 22);

    // The element and the order of its parts.
    const std::vector<std::string> values = XmlValues(xml);
    // Index of the first value that starts with the prefix, since rfind from position 0 can match
    // only at the start. Without a match the result is values.size().
    auto position = [&](const std::string& prefix) {
        return std::find_if(values.begin(), values.end(),
                            [&](const std::string& v) { return v.rfind(prefix, 0) == 0; }) -
               values.begin();
    };
    // Asserted first because an absent element would yield the size as its position and make the
    // order checks below meaningless.
    ASSERT_LT(position("ClosedAreaProp/MergeWalls=1"), std::ssize(values));
    EXPECT_LT(position("ClosedAreaProp/LightBlocking"), position("ClosedAreaProp/MergeWalls"));
    EXPECT_LT(position("ClosedAreaProp/MergeWalls"), position("ClosedAreaProp/SolidFillProp"));
    EXPECT_LT(position("ClosedAreaProp/SolidFillProp"), position("ClosedAreaProp/TextureProp"));
    EXPECT_LT(position("ClosedAreaProp/TextureProp"), position("ClosedAreaProp/ShadowProp"));
    EXPECT_LT(position("ClosedAreaProp/ShadowProp"), position("ClosedAreaProp/WallProp"));

    const std::string binary = WriteBinary([&](CMapArchive& ar) { const_cast<CRoomProperties&>(written).Serialize(ar); });
    CRoomProperties fromBinary;
    ASSERT_TRUE(ReadBinary(binary, 0, CMapArchive::kFormatMinor, [&](CMapArchive& ar) { fromBinary.Serialize(ar); }));
    EXPECT_TRUE(fromBinary == written);
    EXPECT_EQ(fromBinary.GetOuterStroke().GetSize(), 4);
}

TEST(RoomProperties, XmlWithoutMergeWallsKeepsTheFlagAndReadsOn)
{
    CRoomProperties written = Changed();
    std::string xml = WriteXml([&](CMapArchive& ar) { written.Serialize(ar); });
    const std::string element = "<MergeWalls>1</MergeWalls>";
    const size_t at = xml.find(element);
    // Must stop the test here, as erase throws when given npos.
    ASSERT_NE(at, std::string::npos);
    xml.erase(at, element.size());

    CRoomProperties read;
    ASSERT_TRUE(ReadXml(xml, [&](CMapArchive& ar) { read.Serialize(ar); }));
    // The written flag was true, so false can only be the reader's own default. The fill and the
    // walls come after MergeWalls in the stored order, and their values show that reading went on
    // past the gap.
    EXPECT_FALSE(read.GetMergeWalls());
    EXPECT_EQ(read.GetFloorFill().GetColor(), 0xFF804020u);
    EXPECT_EQ(read.GetWalls().GetSize(), 22);
}

TEST(RoomToolSettings, DefaultsAndTheFieldsEqualityCompares)
{
    const CRoomToolSettings tool;
    const CToolSettings base;
    EXPECT_EQ(tool.EditOperation, 0);
    EXPECT_EQ(tool.PenType, CToolSettings::kPenDragShape);
    EXPECT_EQ(tool.DrawShape, 0);
    EXPECT_EQ(tool.PolygonSides, 5);
    EXPECT_FALSE(tool.FixedRatio);
    EXPECT_FALSE(tool.FromCenter);
    EXPECT_EQ(tool.RatioWidth, 1);
    EXPECT_EQ(tool.RatioHeight, 1);
    // Compared with a base object and not with literals: these fields must keep whatever the base
    // class sets.
    EXPECT_EQ(tool.FixedSize, base.FixedSize);
    EXPECT_EQ(tool.FractalAmplitude, base.FractalAmplitude);
    EXPECT_EQ(tool.Tension, base.Tension);

    // The lambdas capture nothing and so convert to plain function pointers. The equal member
    // tells whether the settings must still match the defaults after that one change.
    struct Case {
        const char* what;
        void (*change)(CRoomToolSettings&);
        bool equal;
    };
    const Case cases[] = {
        {"FixedSize", [](CRoomToolSettings& t) { t.FixedSize = true; }, true},
        {"FixedWidth", [](CRoomToolSettings& t) { t.FixedWidth = 7; }, true},
        {"Tension", [](CRoomToolSettings& t) { t.Tension = 0.9; }, true},
        {"PenType", [](CRoomToolSettings& t) { t.PenType = CToolSettings::kPenLine; }, false},
        {"RatioHeight", [](CRoomToolSettings& t) { t.RatioHeight = 2; }, false},
        {"FromCenter", [](CRoomToolSettings& t) { t.FromCenter = true; }, false},
    };
    for (const Case& c : cases) {
        // Fresh settings in each pass keep the changes apart: FixedWidth 7 still compares equal,
        // RatioHeight 2 does not.
        CRoomToolSettings changed;
        c.change(changed);
        EXPECT_EQ(changed == tool, c.equal) << c.what;
        EXPECT_EQ(changed != tool, !c.equal) << c.what;
    }

    CRoomToolSettings restyled;
    restyled.FixedSize = true;
    restyled.PenType = CToolSettings::kPenLine;
    restyled.DrawShape = 3;
    // Resets the pen type and the shape to their defaults but leaves FixedSize as it was set, so
    // the style does not wipe the whole object.
    restyled.ApplyStyleDefaults(CStyleRecord());
    EXPECT_TRUE(restyled.FixedSize);
    EXPECT_EQ(restyled.PenType, CToolSettings::kPenDragShape);
    EXPECT_EQ(restyled.DrawShape, 0);

    // Copies through the base keep the class.
    const std::unique_ptr<CToolSettings> clone(restyled.Clone());
    EXPECT_NE(dynamic_cast<CRoomToolSettings*>(clone.get()), nullptr);
}

}  // namespace
