// The road and travel route records: factory defaults, masked assignment,
// merging a selection, equality and the rename test, and both archive forms.
#include "items/road/RoadProperties.h"
#include "items/road/SearouteProperties.h"
#include "items/line/LineProperties.h"
#include "records/StyleRecord.h"
#include "support/RecordArchive.h"

#include <gtest/gtest.h>

#include <functional>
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

TEST(RoadProperties, DefaultsComeFromTheStyleRecord)
{
    const CRoadProperties road;
    EXPECT_EQ(road.GetItemType(), ItemType::Road);
    EXPECT_EQ(road.GetSize(), 4);
    EXPECT_FALSE(road.GetUniformSize());
    // A new record has its Size bit set, so assigning it elsewhere hands on the size.
    EXPECT_TRUE(road.IsValid(CRoadProperties::kSize));
    const CSolidFillProp fill = road.GetSolidFill();
    EXPECT_TRUE(fill.GetShow());
    // Style 1 is a dashed one: a road with factory values has a dashed body, not a solid one.
    EXPECT_EQ(fill.GetStyle(), 1);
    EXPECT_EQ(fill.GetOpacity(), 100);
    EXPECT_EQ(fill.GetColor(), 0xFF502800u);
    // Outline and centre line start hidden but already hold a size and a style, which apply as
    // soon as they are shown.
    EXPECT_FALSE(road.GetOutline().GetShow());
    EXPECT_EQ(road.GetOutline().GetSize(), 2);
    EXPECT_EQ(road.GetOutline().GetStyle(), 0);
    EXPECT_TRUE(road.GetOutline().GetTexture().GetName().empty());
    EXPECT_FALSE(road.GetCenterLine().GetShow());
    EXPECT_EQ(road.GetCenterLine().GetSize(), 1);
    EXPECT_EQ(road.GetCenterLine().GetStyle(), 1);
    EXPECT_FALSE(road.GetTexture().GetShow());
    EXPECT_EQ(road.GetTexture().GetOpacity(), 50);
    EXPECT_EQ(road.GetTexture().GetName(), wxS("Dots.png"));

    // Another style record gives other defaults.
    CStyleRecord style = *CStyleRecord::Factory();
    style.Road.Size = 9;
    CRoadProperties themed;
    themed.LoadDefaults(style);
    EXPECT_EQ(themed.GetSize(), 9);
}

TEST(RoadProperties, AssignmentTakesTheMaskAndOnlyTheValidSize)
{
    CRoadProperties target;
    target.SetSize(30);
    CRoadProperties source;
    source.SetSize(12);
    source.SetUniformSize(true);
    // Clears only the valid bit. The assignment below then skips the 12 and leaves the target's
    // 30, but still hands over the cleared bit.
    source.ExcludeSize();
    target = source;
    EXPECT_EQ(target.GetSize(), 30);
    EXPECT_FALSE(target.IsValid(CRoadProperties::kSize));
    EXPECT_TRUE(target.GetUniformSize()) << "the flag follows whatever the masks say";

    // A clone keeps the factory Size where the bit is clear, and no
    // LightBlocking.
    source.SetLightBlocking(true);
    const std::unique_ptr<CItemProperties> clone(source.Clone());
    const auto& copy = static_cast<const CRoadProperties&>(*clone);
    // The clone shows 4, not the 12 held by the source: a size whose bit is clear is not copied,
    // and the default stays in place.
    EXPECT_EQ(copy.GetSize(), 4);
    EXPECT_FALSE(copy.IsValid(CRoadProperties::kSize));
}

TEST(RoadProperties, MergesRenamesAndEquality)
{
    CRoadProperties a;
    CRoadProperties b;
    b.SetSize(8);
    CRoadProperties merged = a;
    merged.MergeWith(b);
    // Sizes 4 and 8 disagree, so the merge clears the bit. The solid fills agree and keep their
    // mask.
    EXPECT_FALSE(merged.IsValid(CRoadProperties::kSize));
    // The name is not valid after the merge, although neither record was given one.
    EXPECT_FALSE(merged.GetName().IsValid(CNameProp::kName));
    EXPECT_EQ(merged.GetSolidFill().GetValidMask(), a.GetSolidFill().GetValidMask());
    // A clear bit stays clear even where the sizes agree.
    merged.MergeWith(merged);
    EXPECT_FALSE(merged.IsValid(CRoadProperties::kSize));

    // Only the mask or LightBlocking differing: still equal.
    CRoadProperties c = a;
    c.SetLightBlocking(true);
    CRoadProperties d(a);
    d.ExcludeSize();
    // Equality looks at values, not at masks. The rename test below is stricter and does take the
    // mask into account.
    EXPECT_TRUE(a == c);
    EXPECT_TRUE(a == d);

    struct Case {
        const char* name;
        std::function<void(CRoadProperties&)> change;
        bool renameOnly;
    };
    // A rename needs a new, non-empty name and nothing else changed. Identical records are
    // therefore no rename, and neither is a name that was emptied.
    const Case cases[] = {
        {"identical", [](CRoadProperties&) {}, false},
        {"new name", [](CRoadProperties& r) { r.SetName(Named(L"King's Way")); }, true},
        {"empty name", [](CRoadProperties& r) { r.SetName(Named(L"")); }, false},
        {"new name and size",
         [](CRoadProperties& r) {
             r.SetName(Named(L"King's Way"));
             r.SetSize(9);
         },
         false},
        {"new name and mask",
         [](CRoadProperties& r) {
             r.SetName(Named(L"King's Way"));
             r.ExcludeSize();
         },
         false},
    };
    CRoadProperties own;
    own.SetName(Named(L"Old Way"));
    for (const Case& c : cases) {
        // Each case starts from a copy of the own record, so what the case changes is the only
        // difference.
        CRoadProperties incoming(own);
        c.change(incoming);
        // The incoming record is the argument, and it is its name that must not be empty; the own
        // name here is never empty.
        EXPECT_EQ(own.DiffersOnlyInName(incoming), c.renameOnly) << c.name;
    }
}

TEST(RoadProperties, BothArchiveFormsKeepEveryStoredValue)
{
    CRoadProperties road;
    // The values set here differ from the defaults, such as 17 against 4 for the size or 3 against
    // 1 for the fill style. A value that was not stored would come back as its default and fail
    // the comparison.
    road.SetSize(17);
    road.SetName(Named(L"Coast Road"));
    road.SetLightBlocking(true);
    CSolidFillProp fill = road.GetSolidFill();
    fill.SetStyle(3);
    fill.SetColor(0xFF123456);
    road.SetSolidFill(fill);
    COutlineProp outline = road.GetOutline();
    outline.SetShow(true);
    outline.SetSize(6);
    road.SetOutline(outline);
    COutlineProp centre = road.GetCenterLine();
    centre.SetShow(true);
    centre.SetColor(0xFFFFFFFF);
    road.SetCenterLine(centre);
    CTextureProp texture = road.GetTexture();
    texture.SetShow(true);
    texture.SetScale(40);
    road.SetTexture(texture);

    const std::string xml = WriteXml([&](CMapArchive& ar) { road.Serialize(ar); });
    EXPECT_NE(xml.find("RoadProp"), std::string::npos);
    const std::string binary = WriteBinary([&](CMapArchive& ar) { road.Serialize(ar); });
    for (int form = 0; form < 2; ++form) {
        SCOPED_TRACE(form == 0 ? "XML" : "binary");
        // Each form reads into a fresh record with default values.
        CRoadProperties read;
        ASSERT_TRUE(form == 0 ? ReadXml(xml, [&](CMapArchive& ar) { read.Serialize(ar); })
                              : ReadBinary(binary, 0, 26, [&](CMapArchive& ar) { read.Serialize(ar); }));
        EXPECT_TRUE(read == road);
        // Equality passes over LightBlocking, so it has to be checked by itself.
        EXPECT_TRUE(read.GetLightBlocking());
        EXPECT_EQ(read.GetCenterLine().GetColor(), 0xFFFFFFFFu);
    }
}

TEST(SearouteProperties, DefaultsMaskedAssignmentAndMerges)
{
    const CSearouteProperties route;
    EXPECT_EQ(route.GetItemType(), ItemType::TravelRoute);
    EXPECT_EQ(route.GetSize(), 4);
    EXPECT_EQ(route.GetOpacity(), 100);
    EXPECT_EQ(route.GetDashStyle(), 1);
    EXPECT_EQ(route.GetColor(), 0xFF002864u);
    EXPECT_EQ(route.GetEndCap(), int(ROUTE_CAP_ARROW));
    EXPECT_EQ(route.GetCapSize(), 1);
    // A new record has all six bits set, so assigning it replaces each of these values.
    for (uint64_t bit : {CSearouteProperties::kSize, CSearouteProperties::kOpacity, CSearouteProperties::kDashStyle,
                         CSearouteProperties::kColor, CSearouteProperties::kEndCap, CSearouteProperties::kCapSize})
        EXPECT_TRUE(route.IsValid(bit)) << bit;

    // A merged record that only knows its colour changes only the colour
    // and hands on its mask.
    CSearouteProperties other;
    other.SetColor(0xFFFF0000);
    other.SetSize(9);
    other.SetOpacity(40);
    // The merge starts from colour red, size 9 and opacity 40. The other record has the defaults 4
    // and 100, so the Size and Opacity bits are cleared; the end caps agree and stay valid.
    CSearouteProperties merged = other;
    CSearouteProperties third;
    third.SetColor(0x00FF0000);  // the same colour but for its alpha
    merged.MergeWith(third);
    EXPECT_TRUE(merged.IsValid(CSearouteProperties::kColor)) << "alpha takes no part";
    EXPECT_FALSE(merged.IsValid(CSearouteProperties::kSize));
    EXPECT_FALSE(merged.IsValid(CSearouteProperties::kOpacity));
    EXPECT_TRUE(merged.IsValid(CSearouteProperties::kEndCap));
    CSearouteProperties target;
    // Set to something other than the default, so that the arrow found below can only have come
    // from the assignment.
    target.SetEndCap(ROUTE_CAP_CIRCLE);
    target = merged;
    // The merged colour keeps the alpha of the record the merge started from, not the 00 of the
    // other one.
    EXPECT_EQ(target.GetColor(), 0xFFFF0000u);
    // Size and opacity are the target's own defaults; the 9 and 40 of the merge's starting record
    // do not come through cleared bits.
    EXPECT_EQ(target.GetSize(), 4);
    EXPECT_EQ(target.GetOpacity(), 100);
    EXPECT_EQ(target.GetEndCap(), int(ROUTE_CAP_ARROW)) << "valid in the merge: taken";
    EXPECT_EQ(target.GetValidMask(), merged.GetValidMask());

    // A clone of the merged record: factory values where the bits are clear.
    const std::unique_ptr<CItemProperties> clone(merged.Clone());
    const auto& copy = static_cast<const CSearouteProperties&>(*clone);
    // The clone holds 4 rather than 9, for the same reason as with the road record, while its mask
    // equals that of the merged record.
    EXPECT_EQ(copy.GetSize(), 4);
    EXPECT_EQ(copy.GetColor(), 0xFFFF0000u);
    EXPECT_EQ(copy.GetValidMask(), merged.GetValidMask());
}

TEST(SearouteProperties, RenameTestAndEquality)
{
    CSearouteProperties own;
    own.SetName(Named(L"Spice Lane"));
    CSearouteProperties copy(own);
    EXPECT_TRUE(copy == own);
    // Equal records do not count as a rename, since the name has to differ.
    EXPECT_FALSE(own.DiffersOnlyInName(copy));
    // Drops the alpha and keeps the rest of the colour. The copy stays like this, so the rename
    // test further down also has to disregard alpha.
    copy.SetColor(own.GetColor() & 0x00FFFFFF);
    EXPECT_TRUE(copy == own) << "alpha takes no part";
    copy.SetName(Named(L"Silk Lane"));
    EXPECT_TRUE(own.DiffersOnlyInName(copy));
    copy.SetName(Named(L""));
    EXPECT_FALSE(own.DiffersOnlyInName(copy));
    copy.SetName(Named(L"Silk Lane"));
    // With the cap size at 2 instead of the default 1, the new name is no longer the only
    // difference.
    copy.SetCapSize(2);
    EXPECT_FALSE(own.DiffersOnlyInName(copy));
}

TEST(SearouteProperties, BothArchiveFormsKeepAllSixValues)
{
    CSearouteProperties route;
    // As in the road test, each value is moved off its default, so that one lost on the way shows
    // up.
    route.SetSize(7);
    route.SetOpacity(55);
    route.SetDashStyle(3);
    route.SetColor(0xFF445566);
    route.SetEndCap(ROUTE_CAP_OPEN_ARROW);
    route.SetCapSize(3);
    route.SetName(Named(L"Trade Wind"));
    const std::string xml = WriteXml([&](CMapArchive& ar) { route.Serialize(ar); });
    EXPECT_NE(xml.find("TravelRouteProp"), std::string::npos) << xml;
    // The dash style is written under the element name OutlineStyle; renaming the element would
    // break reading of stored maps.
    for (const char* element : {"<Size>", "<Opacity>", "<OutlineStyle>", "<Color>", "<EndCap>", "<CapSize>"})
        EXPECT_NE(xml.find(element), std::string::npos) << element;
    const std::string binary = WriteBinary([&](CMapArchive& ar) { route.Serialize(ar); });
    for (int form = 0; form < 2; ++form) {
        SCOPED_TRACE(form == 0 ? "XML" : "binary");
        CSearouteProperties read;
        ASSERT_TRUE(form == 0 ? ReadXml(xml, [&](CMapArchive& ar) { read.Serialize(ar); })
                              : ReadBinary(binary, 0, 26, [&](CMapArchive& ar) { read.Serialize(ar); }));
        EXPECT_TRUE(read == route);
        // Equality ignores alpha, so the full colour is compared once more to show that alpha is
        // stored as well.
        EXPECT_EQ(read.GetColor(), 0xFF445566u);
    }
}

TEST(LineProperties, HoldTheLineGroupOfTheStyleRecordAndCopyWhole)
{
    CLineProperties line;
    // The same defaults as the travel route's: size 4, cap size 1 and the same colour.
    EXPECT_EQ(line.GetSize(), 4);
    EXPECT_EQ(line.GetCapSize(), 1);
    EXPECT_EQ(line.GetColor(), 0xFF002864u);
    line.SetSize(12);
    line.SetEndCap(ROUTE_CAP_SQUARE);
    CLineProperties copy;
    // Assignment onto an existing record is a path of its own beside Clone, so both are checked;
    // the size of 12 and the square cap must replace the defaults.
    copy = line;
    EXPECT_EQ(copy.GetSize(), 12);
    EXPECT_EQ(copy.GetEndCap(), int(ROUTE_CAP_SQUARE));
    const std::unique_ptr<CItemProperties> clone(line.Clone());
    EXPECT_EQ(static_cast<const CLineProperties&>(*clone).GetSize(), 12);
}

}  // namespace
