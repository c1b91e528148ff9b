// The path's records: the properties record's factory defaults, masked
// assignment, merging a selection, equality and the rename test, both
// archive forms and the base-only record of older files; the path tool's
// settings and the fields its LoadDefaults reads.
#include "items/path/PathProperties.h"
#include "items/path/PathToolSettings.h"
#include "items/base/StandInItem.h"
#include "records/StyleRecord.h"
#include "support/RecordArchive.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

using qlmtest::ReadBinary;
using qlmtest::ReadXml;
using qlmtest::WriteBinary;
using qlmtest::WriteXml;

namespace {

// Wraps a wide literal in a name part, so the tests below can give a record its name in a single
// expression.
CNameProp Named(const wchar_t* text)
{
    CNameProp name;
    name.SetName(text);
    return name;
}

TEST(PathProperties, DefaultsComeFromTheStyleRecord)
{
    // Nothing is loaded by hand here: the default constructor alone has to leave the record
    // filled, and its Size bit set.
    const CPathProperties path;
    EXPECT_EQ(path.GetItemType(), ItemType::Path);
    EXPECT_EQ(path.GetSize(), 60);
    EXPECT_FALSE(path.GetUniformSize());
    EXPECT_TRUE(path.IsValid(CPathProperties::kSize));
    EXPECT_TRUE(path.GetName().GetName().empty());
    const CSolidFillProp fill = path.GetSolidFill();
    EXPECT_TRUE(fill.GetShow());
    EXPECT_EQ(fill.GetStyle(), 0);
    EXPECT_EQ(fill.GetOpacity(), 80);
    // The colour is packed as alpha, red, green, blue. Its alpha byte is FF although the opacity
    // above is 80, so the opacity is a value of its own and is not folded into the colour.
    EXPECT_EQ(fill.GetColor(), 0xFF502800u);
    const COutlineProp edge = path.GetOutline();
    EXPECT_FALSE(edge.GetShow());
    EXPECT_EQ(edge.GetSize(), 10);
    EXPECT_EQ(edge.GetColor(), 0xFF000000u);
    EXPECT_EQ(edge.GetOpacity(), 100);
    EXPECT_EQ(edge.GetTexture().GetName(), wxS("Dots.png"));
    EXPECT_EQ(edge.GetTexture().GetFolder(), wxS("Cartography"));
    const CTextureProp texture = path.GetTexture();
    EXPECT_FALSE(texture.GetShow());
    EXPECT_EQ(texture.GetScale(), 100);
    EXPECT_EQ(texture.GetOpacity(), 100);
    EXPECT_EQ(texture.GetName(), wxS("Dots.png"));
    EXPECT_EQ(texture.GetFolder(), wxS("Cartography"));
    EXPECT_EQ(texture.GetColor(), 0xFF000000u);
    EXPECT_EQ(texture.GetAngle(), 0.0);
    EXPECT_FALSE(texture.GetTextureWrap());
    EXPECT_EQ(texture.GetColorBlendMode(), 1);
    EXPECT_TRUE(path.GetSoftEdge().GetShow());
    EXPECT_EQ(path.GetSoftEdge().GetSize(), 20);

    // Another style record gives other defaults; the masks stay.
    CStyleRecord style = *CStyleRecord::Factory();
    // The style is a copy taken from the factory record by value, so these changes don't reach the
    // record other tests get their defaults from.
    style.Path.Size = 25;
    style.Path.Edge.SetShow(false);
    style.Path.PathOutline.SetShow(true);
    CPathProperties themed;
    // The mask and the name are changed before the load, so the checks can tell what LoadDefaults
    // overwrites (the name, empty again) from what it leaves alone (the cleared Size bit).
    themed.ExcludeSize();
    themed.SetName(Named(L"Trail"));
    themed.LoadDefaults(style);
    // The new size arrives although the Size bit is clear: loading writes values without asking
    // the mask, unlike Assign in the next test.
    EXPECT_EQ(themed.GetSize(), 25);
    EXPECT_FALSE(themed.GetSoftEdge().GetShow());
    EXPECT_TRUE(themed.GetOutline().GetShow());
    EXPECT_TRUE(themed.GetName().GetName().empty());
    EXPECT_FALSE(themed.IsValid(CPathProperties::kSize));
}

TEST(PathProperties, AssignmentTakesTheMaskAndOnlyTheValidSize)
{
    CPathProperties target;
    target.SetSize(30);
    CPathProperties source;
    source.SetSize(12);
    source.SetUniformSize(true);
    source.SetLightBlocking(true);
    // The nested part is a local copy. A change to it reaches the record only through SetSoftEdge,
    // the pattern used for each nested part in these tests.
    CSoftEdgeProp soft = source.GetSoftEdge();
    soft.SetSize(44);
    source.SetSoftEdge(soft);
    // The source still holds 12 when its bit is cleared. After Assign the target must show its own
    // 30 and not 12, while its bit is cleared like the source's.
    source.ExcludeSize();
    target.Assign(source);
    EXPECT_EQ(target.GetSize(), 30) << "Size under a clear bit stays the target's";
    EXPECT_EQ(target.GetSoftEdge().GetSize(), 44) << "the rest is taken";
    EXPECT_FALSE(target.IsValid(CPathProperties::kSize));
    EXPECT_TRUE(target.GetUniformSize()) << "the flag follows whatever the masks say";
    EXPECT_FALSE(target.GetLightBlocking()) << "never taken";

    // A clone keeps the factory Size where the bit is clear.
    const std::unique_ptr<CItemProperties> clone(source.Clone());
    // Clone hands back a base pointer that the caller owns. The static_cast is unchecked and
    // relies on the clone being a path record.
    const auto& copy = static_cast<const CPathProperties&>(*clone);
    // The clone shows 60, not the source's 12, so a value under a clear bit is lost in a clone.
    EXPECT_EQ(copy.GetSize(), 60);
    EXPECT_FALSE(copy.IsValid(CPathProperties::kSize));
}

TEST(PathProperties, MergesRenamesAndEquality)
{
    // The two records differ in Size (60 against 8) and in the soft edge's size (20 against 5).
    // The soft edge's Show is the same in both, which gives the merge one field to keep.
    CPathProperties a;
    CPathProperties b;
    b.SetSize(8);
    CSoftEdgeProp soft = b.GetSoftEdge();
    soft.SetSize(5);
    b.SetSoftEdge(soft);
    // The merge runs on a copy, because the untouched defaults in the first record are compared
    // again further down.
    CPathProperties merged = a;
    merged.MergeWith(b);
    EXPECT_FALSE(merged.IsValid(CPathProperties::kSize));
    // Both names are empty and thus equal, yet the bit is cleared. For the other fields it takes a
    // difference to clear one.
    EXPECT_FALSE(merged.GetName().IsValid(CNameProp::kName)) << "names never merge";
    EXPECT_FALSE(merged.GetSoftEdge().IsValid(CSoftEdgeProp::kSize));
    EXPECT_TRUE(merged.GetSoftEdge().IsValid(CSoftEdgeProp::kShow));
    EXPECT_EQ(merged.GetSize(), 60) << "no value changes";

    // Only the mask or LightBlocking differing: still equal.
    CPathProperties c = a;
    c.SetLightBlocking(true);
    CPathProperties d(a);
    d.ExcludeSize();
    EXPECT_TRUE(a == c);
    EXPECT_TRUE(a == d);
    CPathProperties e(a);
    // The uniform flag counts for equality, but the table below shows that the rename test
    // overlooks it.
    e.SetUniformSize(true);
    EXPECT_TRUE(a != e);

    // One row: the change made to a copy of the current record, and whether DiffersOnlyInName must
    // then call it a pure rename.
    struct Case {
        const char* name;
        std::function<void(CPathProperties&)> change;
        bool renameOnly;
    };
    // The rows that answer false show the conditions: a name that differs and isn't empty, and no
    // difference in size, soft edge or mask. A record with no change at all is not a rename
    // either.
    const Case cases[] = {
        {"identical", [](CPathProperties&) {}, false},
        {"new name", [](CPathProperties& r) { r.SetName(Named(L"Goat Track")); }, true},
        {"new name, other uniform flag",
         [](CPathProperties& r) {
             r.SetName(Named(L"Goat Track"));
             r.SetUniformSize(true);
         },
         true},
        {"empty name", [](CPathProperties& r) { r.SetName(Named(L"")); }, false},
        {"new name and size",
         [](CPathProperties& r) {
             r.SetName(Named(L"Goat Track"));
             r.SetSize(9);
         },
         false},
        {"new name and soft edge",
         [](CPathProperties& r) {
             r.SetName(Named(L"Goat Track"));
             CSoftEdgeProp s = r.GetSoftEdge();
             s.SetShow(false);
             r.SetSoftEdge(s);
         },
         false},
        {"new name and mask",
         [](CPathProperties& r) {
             r.SetName(Named(L"Goat Track"));
             // Here a cleared bit is enough to refuse the rename, although operator== above treats
             // records that differ only in the mask as equal.
             r.ExcludeSize();
         },
         false},
    };
    CPathProperties own;
    // The starting name must differ from the one in the table, or the rows with a new name would
    // change nothing.
    own.SetName(Named(L"Old Track"));
    for (const Case& c : cases) {
        // Each row starts from a fresh copy, so changes don't pile up from one row to the next.
        CPathProperties incoming(own);
        c.change(incoming);
        EXPECT_EQ(own.DiffersOnlyInName(incoming), c.renameOnly) << c.name;
    }
}

// Builds a record with values away from the defaults in the nested parts as well. A value lost on
// the way through an archive would come back as its default and break the comparison.
CPathProperties Filled()
{
    CPathProperties path;
    path.SetSize(17);
    path.SetName(Named(L"Pilgrims' Way"));
    path.SetLightBlocking(true);
    CSolidFillProp fill = path.GetSolidFill();
    fill.SetStyle(3);
    fill.SetColor(0xFF123456);
    path.SetSolidFill(fill);
    COutlineProp edge = path.GetOutline();
    edge.SetShow(true);
    edge.SetSize(6);
    // The texture sits two levels down: it has to go back into the outline before the outline goes
    // back into the path, or the change stays in a local copy.
    CTextureProp edgeTexture = edge.GetTexture();
    edgeTexture.SetShow(true);
    edge.SetTexture(edgeTexture);
    path.SetOutline(edge);
    CTextureProp texture = path.GetTexture();
    texture.SetShow(true);
    texture.SetScale(40);
    path.SetTexture(texture);
    CSoftEdgeProp soft = path.GetSoftEdge();
    soft.SetSize(33);
    path.SetSoftEdge(soft);
    return path;
}

TEST(PathProperties, BothArchiveFormsKeepEveryStoredValue)
{
    CPathProperties path = Filled();
    const std::string xml = WriteXml([&](CMapArchive& ar) { path.Serialize(ar); });
    for (const char* element : {"<PathProp>", "<Size>17</Size>", "<SolidFillProp>", "<OutlineProp>", "<TextureProp>",
                                "<SoftEdgeProp>"})
        EXPECT_NE(xml.find(element), std::string::npos) << element << "\n" << xml;
    // find returns npos, the largest value, for a missing element. A missing texture would fail
    // here, and a missing soft edge has already failed in the loop above.
    EXPECT_LT(xml.find("<TextureProp>"), xml.find("<SoftEdgeProp>"));
    const std::string binary = WriteBinary([&](CMapArchive& ar) { path.Serialize(ar); });
    for (int form = 0; form < 2; ++form) {
        SCOPED_TRACE(form == 0 ? "XML" : "binary");
        // A fresh record for each form, so values read from XML can't make the binary pass
        // succeed.
        CPathProperties read;
        ASSERT_TRUE(form == 0 ? ReadXml(xml, [&](CMapArchive& ar) { read.Serialize(ar); })
                              : ReadBinary(binary, 0, CMapArchive::kFormatMinor,
                                           [&](CMapArchive& ar) { read.Serialize(ar); }));
        EXPECT_TRUE(read == path);
        // Checked separately because operator== ignores LightBlocking, as the equality test above
        // shows.
        EXPECT_TRUE(read.GetLightBlocking());
        EXPECT_TRUE(read.GetOutline().GetTexture().GetShow());
        EXPECT_FALSE(read.GetUniformSize());
    }
}

TEST(PathProperties, AFileOfFormat026HoldsTheBaseOnlyAndWhatFollowsStillReads)
{
    // The record as format 0.26 wrote it: the base part alone.
    CStandInProperties older(ItemType::Path);
    older.SetName(Named(L"Pilgrims' Way"));
    older.SetLightBlocking(true);
    const auto write = [&](CMapArchive& ar) {
        older.Serialize(ar);
        // A marker written straight after the record. If the reader took too much or too little
        // for the old format, the next read would not give 4242.
        ar.WriteInt(PropertyKey::Size, 4242);
    };
    for (int form = 0; form < 2; ++form) {
        SCOPED_TRACE(form == 0 ? "XML" : "binary");
        CPathProperties read;
        int32_t after = 0;
        // Reads in the order of writing: the record first, then the marker.
        const auto reader = [&](CMapArchive& ar) {
            read.Serialize(ar);
            EXPECT_TRUE(ar.ReadInt(PropertyKey::Size, after));
        };
        // The XML text is turned into format 26 by AsFormat, while the binary reader is told the
        // format through its arguments.
        ASSERT_TRUE(form == 0 ? ReadXml(qlmtest::AsFormat(WriteXml(write), 26), reader)
                              : ReadBinary(WriteBinary(write), 0, 26, reader));
        EXPECT_EQ(after, 4242);
        EXPECT_EQ(read.GetName().GetName(), wxString(L"Pilgrims' Way"));
        EXPECT_TRUE(read.GetLightBlocking());
        // The marker is stored under the Size key, so 60 also shows that the record did not take
        // 4242 for its own size.
        EXPECT_EQ(read.GetSize(), 60) << "the values stay the fresh record's";
        EXPECT_EQ(read.GetSoftEdge().GetSize(), 20);
        EXPECT_TRUE(read.GetSolidFill() == CPathProperties().GetSolidFill());
    }
}

TEST(PathToolSettings, DefaultsAreThePathToolBlockOverTheBase)
{
    const CToolSettings base;
    const CPathToolSettings path;
    EXPECT_EQ(path.PenType, CToolSettings::kPenBezier);
    EXPECT_TRUE(path.Merge);
    EXPECT_FALSE(path.Following);
    EXPECT_EQ(path.DrawShape, 3);
    EXPECT_FALSE(path.FromCenter);
    EXPECT_FALSE(path.FixedRatio);
    EXPECT_EQ(path.RatioWidth, 1);
    EXPECT_EQ(path.RatioHeight, 1);
    EXPECT_EQ(path.PolygonSides, 5);
    EXPECT_FALSE(path.FixedSize);
    EXPECT_EQ(path.FixedWidth, 100);
    EXPECT_EQ(path.FixedHeight, 100);
    EXPECT_EQ(path.FixedWidthUnit, 0);
    EXPECT_EQ(path.FixedHeightUnit, 0);
    // Compared with a base record and not with a number, since this value comes from the base
    // settings and not from the path tool's block.
    EXPECT_EQ(path.FractalAmplitude, base.FractalAmplitude);

    CStyleRecord style;
    // The values set in the block differ from the defaults checked above, so a field that
    // LoadDefaults skipped would show its old value.
    style.PathTool.PenType = CToolSettings::kPenFreehand;
    style.PathTool.Merge = false;
    style.PathTool.Following = true;
    style.PathTool.DrawShape = 1;
    style.PathTool.FromCenter = true;
    style.PathTool.FixedRatio = true;
    style.PathTool.PolygonSides = 8;
    CPathToolSettings loaded;
    // These are set on the record itself before the load. The ratio width goes from 4 back to 1,
    // while the fixed size fields keep what they were given.
    loaded.FixedSize = true;
    loaded.FixedWidth = 321;
    loaded.FixedHeightUnit = 2;
    loaded.RatioWidth = 4;
    loaded.LoadDefaults(style);
    EXPECT_EQ(loaded.PenType, CToolSettings::kPenFreehand);
    EXPECT_FALSE(loaded.Merge);
    EXPECT_TRUE(loaded.Following);
    EXPECT_EQ(loaded.DrawShape, 1);
    EXPECT_TRUE(loaded.FromCenter);
    EXPECT_TRUE(loaded.FixedRatio);
    EXPECT_EQ(loaded.PolygonSides, 8);
    EXPECT_EQ(loaded.RatioWidth, 1) << "the ratio every tool shares";
    EXPECT_TRUE(loaded.FixedSize) << "not the block's: it stays";
    EXPECT_EQ(loaded.FixedWidth, 321);
    EXPECT_EQ(loaded.FixedHeightUnit, 2);

    const std::unique_ptr<CToolSettings> copy(loaded.Clone());
    // The copy comes back as a base pointer. The cast succeeds only if Clone made a whole path
    // record and not just its base part.
    EXPECT_NE(dynamic_cast<CPathToolSettings*>(copy.get()), nullptr);
    // Merge is true by default, so false here can only have come from the loaded record.
    EXPECT_FALSE(copy->Merge);
}

}  // namespace
