// The pool and zone records and tool settings: defaults, equality, merge,
// the rename test and the archive (which files hold which values).
#include "items/pool/PoolItem.h"
#include "items/pool/ZoneItem.h"
#include "records/MapArchive.h"
#include "support/RecordArchive.h"

#include <gtest/gtest.h>

using namespace qlmtest;

namespace {

CNameProp Name(const wchar_t* text)
{
    CNameProp name;
    name.SetName(text);
    return name;
}

// A pool record whose every part differs from the defaults.
CPoolProperties ChangedPool()
{
    CPoolProperties pool;
    pool.SetName(Name(L"Mere"));
    // The local is a copy, so each part has to be set back after its change; without the set call
    // the record would keep its default. The values stay clear of the defaults (edge size 14
    // against 10, texture scale 55 against 100, shore level 5 against 3, soft edge size 25 against
    // 10), so a part lost in a merge or an archive shows up.
    CWallBandProp edge = pool.GetEdge();
    edge.SetSize(14);
    pool.SetEdge(edge);
    CSolidFillProp fill = pool.GetSolidFill();
    fill.SetColor(0xFF102030);
    pool.SetSolidFill(fill);
    CTextureProp texture = pool.GetTexture();
    texture.SetScale(55);
    pool.SetTexture(texture);
    CShoreEdgeProp shore = pool.GetShoreEdge();
    shore.SetShow(true);
    shore.SetLevel(5);
    pool.SetShoreEdge(shore);
    CSoftEdgeProp soft = pool.GetSoftEdge();
    soft.SetShow(true);
    soft.SetSize(25);
    pool.SetSoftEdge(soft);
    return pool;
}

}  // namespace

TEST(PoolProperties, ANewRecordHasThePoolDefaults)
{
    const CPoolProperties pool;
    EXPECT_EQ(pool.GetItemType(), ItemType::Pool);
    const CWallBandProp edge = pool.GetEdge();
    EXPECT_EQ(edge.GetSize(), 10);
    EXPECT_TRUE(edge.GetShow());
    EXPECT_EQ(edge.GetSolidFill().GetColor(), 0xFF808080u);
    EXPECT_TRUE(edge.GetOutline().GetShow());
    EXPECT_EQ(pool.GetSolidFill().GetColor(), 0xFF004BC0u);
    // The opacity is a value of its own, apart from the alpha byte in the colour above.
    EXPECT_EQ(pool.GetSolidFill().GetOpacity(), 100);
    EXPECT_FALSE(pool.GetTexture().GetShow());
    EXPECT_EQ(pool.GetTexture().GetScale(), 100);
    EXPECT_EQ(pool.GetTexture().GetName(), L"Dots.png");
    EXPECT_FALSE(pool.GetSoftEdge().GetShow());
    EXPECT_EQ(pool.GetSoftEdge().GetSize(), 10);
    const CShoreEdgeProp shore = pool.GetShoreEdge();
    // A hidden part still holds its size and level, so showing it needs no further values.
    EXPECT_FALSE(shore.GetShow());
    EXPECT_EQ(shore.GetSize(), 20);
    EXPECT_EQ(shore.GetLevel(), 3);
    EXPECT_EQ(pool, CPoolProperties());
}

TEST(ZoneProperties, ANewRecordHasTheZoneDefaults)
{
    const CZoneProperties zone;
    EXPECT_EQ(zone.GetItemType(), ItemType::Zone);
    EXPECT_TRUE(zone.GetSoftEdge().GetShow());
    EXPECT_EQ(zone.GetSoftEdge().GetSize(), 40);
    EXPECT_FALSE(zone.GetOutline().GetShow());
    // The outline keeps a width of 2 even while hidden. Likewise the texture below has its opacity
    // and colour although it is not shown.
    EXPECT_EQ(zone.GetOutline().GetSize(), 2);
    EXPECT_EQ(zone.GetSolidFill().GetColor(), 0xFF6B8000u);
    EXPECT_EQ(zone.GetSolidFill().GetOpacity(), 38);
    EXPECT_FALSE(zone.GetTexture().GetShow());
    EXPECT_EQ(zone.GetTexture().GetOpacity(), 50);
    EXPECT_EQ(zone.GetTexture().GetColor(), 0xFF502800u);
    EXPECT_TRUE(zone.GetOutline().GetTexture().GetName().IsEmpty());
}

TEST(PoolToolSettings, ThePoolDragsARectangleAndTheZoneDrawsBezierCurves)
{
    const CPoolToolSettings pool;
    EXPECT_EQ(pool.PenType, CToolSettings::kPenDragShape);
    EXPECT_EQ(pool.DrawShape, 0);
    EXPECT_EQ(pool.PolygonSides, 5);
    EXPECT_EQ(pool.EditOperation, 0);
    // Only the tool's own fields take part in equality.
    CPoolToolSettings other;
    // These three fields are moved off their defaults together and the settings must still compare
    // equal. The number of sides, changed next, is enough to make them unequal.
    other.FractalAmplitude = 40;
    other.FixedSize = true;
    other.Following = true;
    EXPECT_TRUE(pool == other);
    other.PolygonSides = 7;
    EXPECT_TRUE(pool != other);

    const CZoneToolSettings zone;
    EXPECT_EQ(zone.PenType, CToolSettings::kPenBezier);
    EXPECT_EQ(zone.DrawShape, CToolSettings::kDrawShapePen);
    // The expected value is the float 0.1 widened to double, about 0.1000000015. Comparing with a
    // plain 0.1 would fail, as EXPECT_EQ on doubles is exact.
    EXPECT_EQ(zone.Tension, double(0.1f));
    EXPECT_TRUE(zone.Following);
    EXPECT_FALSE(zone.SnapToEdge);
    EXPECT_EQ(zone.PolygonSides, 5);

    // A pool drawn on its own starts with the line pen.
    EXPECT_EQ(CPoolItem().GetToolSettings()->PenType, CToolSettings::kPenLine);
}

TEST(PoolProperties, EqualityMergeAndTheRenameTestLookAtTheNameAndEveryPart)
{
    const CPoolProperties base = ChangedPool();

    // The same text under another name mask is another name.
    CPoolProperties masked(base);
    CNameProp name = masked.GetName();
    // The merge is used here only to change the name's mask: the text stays "Mere" while its valid
    // bit is cleared. Equality and the rename test both have to see that difference, since every
    // other part is still the same.
    name.MergeWith(Name(L"Other"));
    masked.SetName(name);
    EXPECT_FALSE(masked == base);
    EXPECT_TRUE(base.DiffersOnlyInName(masked));

    // Merging two equal records clears the name bit alone.
    CPoolProperties merged(base);
    // Names lose their bit even when both texts agree, whereas the other parts lose a bit only
    // where the values differ. Here nothing differs, so the shore and soft edge masks stay at
    // 0xFFFF, with all sixteen bits set.
    merged.MergeWith(base);
    EXPECT_FALSE(merged.GetName().IsValid(0x1));
    EXPECT_EQ(merged.GetEdge().GetValidMask(), base.GetEdge().GetValidMask());
    EXPECT_EQ(merged.GetShoreEdge().GetValidMask(), 0xFFFF);
    EXPECT_EQ(merged.GetSoftEdge().GetValidMask(), 0xFFFF);

    // A rename is a new, non-empty name with every part equal.
    CPoolProperties renamed(base);
    renamed.SetName(Name(L"Tarn"));
    EXPECT_TRUE(base.DiffersOnlyInName(renamed));
    // A record is no rename of itself: the parts match, but so does the name.
    EXPECT_FALSE(base.DiffersOnlyInName(base));
    CPoolProperties unnamed(base);
    unnamed.SetName(Name(L""));
    EXPECT_FALSE(base.DiffersOnlyInName(unnamed));
    // This starts from the renamed record, so the name condition is already met and the shore
    // level, 5 against 2, is the one thing left that can turn the answer to false.
    CPoolProperties deeper(renamed);
    CShoreEdgeProp shore = deeper.GetShoreEdge();
    shore.SetLevel(2);
    deeper.SetShoreEdge(shore);
    EXPECT_FALSE(base.DiffersOnlyInName(deeper));
    // The same check for the edge: the new name is in place and only the size, 14 against 3,
    // differs.
    CPoolProperties wider(renamed);
    CWallBandProp edge = wider.GetEdge();
    edge.SetSize(3);
    wider.SetEdge(edge);
    EXPECT_FALSE(base.DiffersOnlyInName(wider));

    // A clone of a merged record keeps its cleared bits over the defaults.
    CPoolProperties different(base);
    // White against 0xFF102030 makes the merge below clear the fill's colour bit in the selection,
    // while the edge size of 14, equal in both, stays valid.
    CSolidFillProp fill = different.GetSolidFill();
    fill.SetColor(0xFFFFFFFF);
    different.SetSolidFill(fill);
    CPoolProperties selection(base);
    selection.MergeWith(different);
    const std::unique_ptr<CItemProperties> clone(selection.Clone());
    // The cast to a reference throws std::bad_cast if the clone is of another type, so a wrong
    // Clone ends the test here.
    const auto& cloned = dynamic_cast<const CPoolProperties&>(*clone);
    EXPECT_FALSE(cloned.GetSolidFill().IsValid(CSolidFillProp::kColor));
    // The clone shows the default colour, neither 0xFF102030 nor white, because a value with a
    // cleared bit is not carried over. The edge size is still valid and arrives as 14.
    EXPECT_EQ(cloned.GetSolidFill().GetColor(), 0xFF004BC0u);
    EXPECT_EQ(cloned.GetEdge().GetSize(), 14);
    // A masked assignment leaves the colour under the cleared bit.
    CPoolProperties target;
    // The record is built first and assigned on a line of its own so that the assignment operator
    // runs; an initialiser would call the copy constructor instead.
    target = selection;
    EXPECT_EQ(target.GetSolidFill().GetColor(), 0xFF004BC0u);
    // Setting every bit makes the colour count again, so a caller that does this after a masked
    // assignment turns the value lying underneath into a real one.
    target.SetAllValid();
    EXPECT_TRUE(target.GetSolidFill().IsValid(CSolidFillProp::kColor));
}

TEST(PoolProperties, BothRecordsRoundTripInBothFormsAtTheCurrentFormat)
{
    const CPoolProperties pool = ChangedPool();
    CZoneProperties zone;
    zone.SetName(Name(L"Moss"));
    COutlineProp outline = zone.GetOutline();
    outline.SetShow(true);
    outline.SetSize(6);
    zone.SetOutline(outline);
    CSoftEdgeProp soft = zone.GetSoftEdge();
    soft.SetSize(12);
    zone.SetSoftEdge(soft);
    // Serialize both writes and reads, so it is called on copies here: the pool is const, and the
    // originals must stay as they are for the comparisons. The same function feeds the binary
    // form, the XML form and the element check at the end.
    auto write = [&](CMapArchive& ar) {
        CPoolProperties p(pool);
        CZoneProperties z(zone);
        p.Serialize(ar);
        z.Serialize(ar);
    };
    for (bool xml : {false, true}) {
        CPoolProperties poolBack;
        CZoneProperties zoneBack;
        // The records have to be read in the order they were written. If the pool took too few or
        // too many values, the zone would start in the wrong place and its comparison would fail
        // as well.
        ASSERT_TRUE(ReadAsFormat(write, CMapArchive::kFormatMinor, xml, [&](CMapArchive& ar) {
            poolBack.Serialize(ar);
            zoneBack.Serialize(ar);
        }));
        EXPECT_EQ(poolBack, pool) << xml;
        EXPECT_EQ(zoneBack, zone) << xml;
    }
    const std::string xml = WriteXml(write);
    for (const char* element : {"<PoolProp>", "<WallProp>", "<ShoreEdgeProp>", "<SoftEdgeProp>", "<ZoneProp>"})
        EXPECT_NE(xml.find(element), std::string::npos) << element;
}

TEST(PoolProperties, OlderFilesHoldTheBaseAloneAndKeepTheOtherValues)
{
    // The soft edge sizes differ from the defaults in both records, 25 against 10 for the pool and
    // 12 against 40 for the zone, so the checks can tell a value that was read from one that was
    // left alone.
    const CPoolProperties pool = ChangedPool();
    CZoneProperties zone;
    zone.SetName(Name(L"Moss"));
    CSoftEdgeProp soft = zone.GetSoftEdge();
    soft.SetSize(12);
    zone.SetSoftEdge(soft);
    // What a file of format 0.26 holds of the two records.
    const std::string older = RecordBytesBefore027(pool) + RecordBytesBefore027(zone);
    CPoolProperties poolBack;
    CZoneProperties zoneBack;
    // The version given here, 0.26, tells both records which values to expect. The bytes carry no
    // edge or soft edge, so reading those anyway would run into the zone's data or past the end.
    ASSERT_TRUE(ReadBinary(older, 0, 26, [&](CMapArchive& ar) {
        poolBack.Serialize(ar);
        zoneBack.Serialize(ar);
    }));
    EXPECT_EQ(poolBack.GetName().GetName(), L"Mere");
    // Still the default 10, not the 14 of the written record: what the file lacks keeps the value
    // the fresh record was built with.
    EXPECT_EQ(poolBack.GetEdge().GetSize(), 10);
    EXPECT_FALSE(poolBack.GetSoftEdge().GetShow());
    EXPECT_EQ(poolBack.GetSoftEdge().GetSize(), 10);
    // The zone's name arriving intact also shows that the pool consumed exactly its own bytes.
    EXPECT_EQ(zoneBack.GetName().GetName(), L"Moss");
    EXPECT_EQ(zoneBack.GetSoftEdge().GetSize(), 40);
}

TEST(PoolProperties, ADamagedShoreLevelIsKeptToTenLayers)
{
    CPoolProperties pool;
    CShoreEdgeProp shore = pool.GetShoreEdge();
    // Far beyond the limit, as a damaged file might hold it. The record that comes back must have
    // exactly kMaxShoreLevel, neither 5000000 nor the default of 3.
    shore.SetLevel(5000000);
    pool.SetShoreEdge(shore);
    CPoolProperties back;
    ASSERT_TRUE(ReadAsFormat([&](CMapArchive& ar) { pool.Serialize(ar); }, CMapArchive::kFormatMinor, false,
                             [&](CMapArchive& ar) { back.Serialize(ar); }));
    EXPECT_EQ(back.GetShoreEdge().GetLevel(), CPoolProperties::kMaxShoreLevel);
}
