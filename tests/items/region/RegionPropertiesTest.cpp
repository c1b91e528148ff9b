// The boundary and region records, their tool settings and the least records
// of the zone, cave, closed area and corridor that a region takes its look
// from: defaults, masked assignment, merge, the rename test and the archive.
#include "items/cave/CaveItem.h"
#include "items/contour/ContourRegionToolSettings.h"
#include "items/closedarea/RoomItem.h"
#include "items/pool/ZoneItem.h"
#include "items/region/BoundaryItem.h"
#include "items/region/RegionItem.h"
#include "records/MapArchive.h"
#include "support/RecordArchive.h"

#include <gtest/gtest.h>

using namespace qlmtest;

TEST(BoundaryProperties, ANewRecordHasTheBoundaryDefaultsAllValid)
{
    const CBoundaryProperties record;
    EXPECT_EQ(record.GetItemType(), ItemType::Boundary);
    const COutlineProp outline = record.GetOutline();
    EXPECT_TRUE(outline.GetShow());
    // The item tests count on these defaults: the size of 7 is the margin of the bounds and the
    // cache, the hidden shadow means no dark band, and the fill's 10 % gives the alpha of 25.
    // Changing one here moves their expected numbers.
    EXPECT_EQ(outline.GetSize(), 7);
    EXPECT_EQ(outline.GetColor(), 0xFFFF0000u);
    EXPECT_EQ(outline.GetOpacity(), 24);
    // All bits set: a new record assigns every value it has, unlike a merged one.
    EXPECT_EQ(outline.GetValidMask(), 0xFFFF);
    EXPECT_FALSE(record.GetShadow().GetShow());
    EXPECT_EQ(record.GetShadow().GetSize(), 40);
    EXPECT_EQ(record.GetShadow().GetColor(), 0xFF960000u);
    EXPECT_TRUE(record.GetSolidFill().GetShow());
    EXPECT_EQ(record.GetSolidFill().GetOpacity(), 10);
    EXPECT_EQ(record.GetTexture().GetName(), L"Dots.png");
    EXPECT_EQ(record.GetTexture().GetColorBlendMode(), 1);
    EXPECT_TRUE(record.GetName().GetName().IsEmpty());
}

TEST(RegionProperties, ANewRecordHasTheRegionDefaultsAllValid)
{
    const CRegionProperties record;
    EXPECT_EQ(record.GetItemType(), ItemType::Region);
    EXPECT_TRUE(record.GetSoftEdge().GetShow());
    // A quarter of this spread, 10, is the margin a default region's bounds and cache get.
    EXPECT_EQ(record.GetSoftEdge().GetSize(), 40);
    EXPECT_FALSE(record.GetOutline().GetShow());
    EXPECT_EQ(record.GetOutline().GetSize(), 2);
    EXPECT_EQ(record.GetSolidFill().GetColor(), 0xFF6B8000u);
    EXPECT_EQ(record.GetSolidFill().GetOpacity(), 38);
    EXPECT_FALSE(record.GetTexture().GetShow());
    EXPECT_EQ(record.GetTexture().GetOpacity(), 50);
    EXPECT_EQ(record.GetTexture().GetColor(), 0xFF502800u);
    // Two records built apart compare equal, so the defaults depend on nothing left over from the
    // first.
    EXPECT_EQ(record, CRegionProperties());
}

TEST(BoundaryToolSettings, TheBoundaryRegionAndContourRegionToolsDrawFractalsWithFollowingOn)
{
    const CBoundaryToolSettings boundary;
    const CRegionToolSettings region;
    const CContourRegionToolSettings contour;
    // The casts give the list one element type, which the loop needs to deduce it from three
    // different classes.
    for (const CToolSettings* s : {static_cast<const CToolSettings*>(&boundary), static_cast<const CToolSettings*>(&region),
                                   static_cast<const CToolSettings*>(&contour)}) {
        EXPECT_EQ(s->EditOperation, 0);
        EXPECT_EQ(s->PenType, CToolSettings::kPenFractal);
        EXPECT_EQ(s->FractalAmplitude, 10);
        EXPECT_EQ(s->FractalFactor, 5);
        EXPECT_TRUE(s->AutoAmplitude);
        EXPECT_FALSE(s->AutoSegment);
        // This is the float 0.1 widened to double. The comparison is exact, so a plain 0.1 would
        // not match.
        EXPECT_EQ(s->Tension, 0.10000000149011612);
        EXPECT_TRUE(s->Following);
        EXPECT_FALSE(s->SnapToEdge);
        EXPECT_EQ(s->DrawShape, 3);
    }
    // Loading the defaults again leaves the fields they do not hold.
    CBoundaryToolSettings edited;
    // Snapping and the pen are moved off the values checked above, so it shows which of them the
    // reload sets back: the pen returns to fractal, snapping stays on.
    edited.SnapToEdge = true;
    edited.PolygonSides = 8;
    edited.PenType = CToolSettings::kPenLine;
    edited.LoadDefaults(*CStyleRecord::Factory());
    EXPECT_TRUE(edited.SnapToEdge);
    EXPECT_EQ(edited.PolygonSides, 8);
    EXPECT_EQ(edited.PenType, CToolSettings::kPenFractal);
}

TEST(BoundaryProperties, TheRenameTestIsTrueOnlyForANewNonEmptyNameAlone)
{
    const CBoundaryProperties own;
    // Builds a default record that differs from the other by its name alone; the further cases
    // start from it.
    auto renamed = [] {
        CBoundaryProperties r;
        r.SetName(CNameProp());
        CNameProp name;
        name.SetName(L"Westmark");
        r.SetName(name);
        return r;
    };
    CBoundaryProperties emptyName;
    // The name differs here too, but the outline goes from 7 to 9. Treating this as a mere rename
    // would leave the cached picture with the old line.
    CBoundaryProperties widerToo = renamed();
    COutlineProp outline = widerToo.GetOutline();
    outline.SetSize(9);
    widerToo.SetOutline(outline);
    // A merged copy: the name bit clear, every other bit set.
    CBoundaryProperties merged = renamed();
    // Merging clears the name's bit even when both names are equal, but the text stays. The rename
    // test must therefore go by the text and not by the mask.
    merged.MergeWith(renamed());

    const struct {
        const char* what;
        CBoundaryProperties incoming;
        bool rename;
    } cases[] = {
        {"an identical record", own, false},
        {"an empty name", emptyName, false},
        {"a new name", renamed(), true},
        {"a new name and a wider line", widerToo, false},
        {"the same name text under another mask", merged, true},
    };
    // Asked of the untouched record with the changed one as the argument, the way an item would
    // compare its own record with an incoming one.
    for (const auto& c : cases)
        EXPECT_EQ(own.DiffersOnlyInName(c.incoming), c.rename) << c.what;
    // Another record type is never a rename.
    EXPECT_FALSE(own.DiffersOnlyInName(CRegionProperties()));
}

TEST(RegionProperties, MergeClearsTheBitsOfDifferingValuesAndNamesNeverMerge)
{
    CRegionProperties a;
    CRegionProperties b;
    CSolidFillProp fill = b.GetSolidFill();
    // Turns 0xFF6B8000 into 0x106B8000. The merge has to see these as the same colour and keep the
    // bit, since opacity is a value of its own.
    fill.SetColor((fill.GetColor() & 0x00FFFFFFu) | 0x10000000u);  // alpha differs only
    b.SetSolidFill(fill);
    CSoftEdgeProp edge = b.GetSoftEdge();
    edge.SetSize(25);
    b.SetSoftEdge(edge);
    EXPECT_NE(a, b);

    a.MergeWith(b);
    // Both names are empty and equal, and the bit is cleared nevertheless.
    EXPECT_EQ(a.GetName().GetValidMask() & CNameProp::kName, 0);
    EXPECT_TRUE(a.GetSolidFill().IsValid(CSolidFillProp::kColor));
    EXPECT_FALSE(a.GetSoftEdge().IsValid(CSoftEdgeProp::kSize));
    EXPECT_TRUE(a.GetSoftEdge().IsValid(CSoftEdgeProp::kShow));
    // The merge marks the size as differing but leaves the 40 in place, so a value must not be
    // trusted without its bit.
    EXPECT_EQ(a.GetSoftEdge().GetSize(), 40);

    // Masked assignment takes the merged masks and only the valid values;
    // SetAllValid brings the old values back as valid.
    CRegionProperties target;
    edge = target.GetSoftEdge();
    // 12 is in neither of the merged records, 40 and 25, so finding it later proves that the
    // target kept its own size.
    edge.SetSize(12);
    target.SetSoftEdge(edge);
    // The size's bit is clear in the source, so the 12 is not overwritten, yet the clear bit
    // itself is taken over. SetAllValid then changes bits alone, and 12 counts again.
    target = a;
    EXPECT_EQ(target.GetSoftEdge().GetSize(), 12);
    EXPECT_EQ(target.GetSoftEdge().GetValidMask(), a.GetSoftEdge().GetValidMask());
    target.SetAllValid();
    EXPECT_TRUE(target.GetSoftEdge().IsValid(CSoftEdgeProp::kSize));
    EXPECT_EQ(target.GetSoftEdge().GetSize(), 12);
}

TEST(BoundaryProperties, ACloneKeepsTheDefaultsOfItsInvalidValues)
{
    CBoundaryProperties record;
    CTextureProp texture = record.GetTexture();
    texture.SetName(L"Grass.png");
    // The two names differ, Grass.png and Dots.png, so the merge clears the bit while the record
    // still holds Grass.png.
    texture.MergeWith(CBoundaryProperties().GetTexture());  // clears the name's bit
    record.SetTexture(texture);
    const std::unique_ptr<CItemProperties> clone(record.Clone());
    // A cast to a reference throws if the clone is of another type, so the checks below cannot run
    // on a wrong record.
    const auto& copy = dynamic_cast<const CBoundaryProperties&>(*clone);
    // A clone is not an exact copy: it starts from the defaults and takes over the valid values,
    // so the invalid Grass.png is lost and the default name is back.
    EXPECT_EQ(copy.GetTexture().GetName(), L"Dots.png");
    EXPECT_FALSE(copy.GetTexture().IsValid(CTextureProp::kName));
}

TEST(RegionProperties, BothRecordsRoundTripInBothForms)
{
    CBoundaryProperties boundary;
    CNameProp name;
    name.SetName(L"March");
    boundary.SetName(name);
    CShadowProp shadow = boundary.GetShadow();
    shadow.SetShow(true);
    // Show, size and the values below are moved off their defaults, since a field left out of the
    // archive would otherwise read back as equal.
    shadow.SetSize(12);
    boundary.SetShadow(shadow);
    CRegionProperties region;
    CSoftEdgeProp edge = region.GetSoftEdge();
    edge.SetSize(17);
    region.SetSoftEdge(edge);
    CTextureProp texture = region.GetTexture();
    texture.SetAngle(30.5);
    texture.SetTextureWrap(true);
    region.SetTexture(texture);

    // Both records go into one archive, so the second can be read back only if the first consumes
    // exactly what it wrote. The readers below keep the same order.
    const std::string binary = WriteBinary([&](CMapArchive& ar) {
        boundary.Serialize(ar);
        region.Serialize(ar);
    });
    CBoundaryProperties boundaryBack;
    CRegionProperties regionBack;
    ASSERT_TRUE(ReadBinary(binary, 0, 26, [&](CMapArchive& ar) {
        boundaryBack.Serialize(ar);
        regionBack.Serialize(ar);
    }));
    EXPECT_EQ(boundaryBack, boundary);
    EXPECT_EQ(regionBack, region);

    const std::string xml = WriteXml([&](CMapArchive& ar) {
        boundary.Serialize(ar);
        region.Serialize(ar);
    });
    EXPECT_NE(xml.find("<BoundaryProp>"), std::string::npos);
    EXPECT_NE(xml.find("<RegionProp>"), std::string::npos);
    CBoundaryProperties boundaryXml;
    CRegionProperties regionXml;
    ASSERT_TRUE(ReadXml(xml, [&](CMapArchive& ar) {
        boundaryXml.Serialize(ar);
        regionXml.Serialize(ar);
    }));
    EXPECT_EQ(boundaryXml, boundary);
    EXPECT_EQ(regionXml, region);
}

TEST(RegionProperties, TheForeignRecordsAssignTheirLookByMask)
{
    CZoneProperties zone;
    CSoftEdgeProp edge = zone.GetSoftEdge();
    edge.SetSize(5);
    // Merging 5 with the default 40 clears the bit, so Assign must leave the target's 40 alone but
    // take over the cleared bit.
    edge.MergeWith(CZoneProperties().GetSoftEdge());  // clears the size's bit
    zone.SetSoftEdge(edge);
    CZoneProperties target;
    target.Assign(zone);
    EXPECT_EQ(target.GetSoftEdge().GetSize(), 40);
    EXPECT_FALSE(target.GetSoftEdge().IsValid(CSoftEdgeProp::kSize));

    CRoomProperties room;
    CWallBandProp walls;
    COutlineProp outline = walls.GetOutline();
    outline.SetColor(0xFF123456);
    // The outline sits two levels down, in the walls of the room, so both local copies have to be
    // put back, the inner one first.
    walls.SetOutline(outline);
    room.SetWalls(walls);
    CRoomProperties roomCopy;
    roomCopy.Assign(room);
    EXPECT_EQ(roomCopy.GetWalls().GetOutline().GetColor(), 0xFF123456u);
    // Clone is checked apart from Assign, as either could miss the nested outline.
    const std::unique_ptr<CItemProperties> clone(room.Clone());
    EXPECT_EQ(dynamic_cast<const CRoomProperties&>(*clone).GetWalls().GetOutline().GetColor(), 0xFF123456u);
}
