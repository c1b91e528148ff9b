// The bridge's records: the properties record's factory defaults, masked
// assignment, merging a selection, equality and the rename test, both
// archive forms (with the railing's two keys the stored maps hold
// crosswise); the bridge tool's settings.
#include "items/bridge/BridgeProperties.h"
#include "items/bridge/BridgeToolSettings.h"
#include "records/StyleRecord.h"
#include "support/RecordArchive.h"

#include <gtest/gtest.h>

#include <string>

using qlmtest::WriteXml;
using qlmtest::XmlValues;

namespace {

using P = CBridgeProperties;

// One bit for each of the sixteen values the record itself masks. The name and the textures carry
// masks of their own, and light blocking uses bit 31, outside this range.
constexpr uint64_t kAllOwnBits = 0xFFFF;

CNameProp Named(const wchar_t* text)
{
    CNameProp name;
    name.SetName(text);
    return name;
}

// A copy of a record (all of whose values are valid) with the given mask.
CBridgeProperties WithMask(const CBridgeProperties& record, uint64_t mask)
{
    // The derived type exists only to make SetValidMask callable from here through the
    // using-declaration.
    struct Open : CBridgeProperties {
        using CItemProperties::SetValidMask;
    };
    Open open;
    // An assignment copies just the valid values and takes over the source's mask as well. That is
    // why the source must be fully valid, and why the wanted mask is set afterwards. The return
    // slices the object back to a plain record.
    static_cast<CBridgeProperties&>(open) = record;
    open.SetValidMask(mask);
    return open;
}

// A record with every value and both textures away from the defaults.
CBridgeProperties Filled()
{
    CBridgeProperties r;
    r.SetName(Named(L"Old Ferry Crossing"));
    r.SetLightBlocking(true);
    r.SetSize(31);
    r.SetShadowing(false);
    r.SetColor(0xFF102030);
    r.SetPlanksShow(false);
    r.SetPlanksColor(0xFF405060);
    r.SetPlanksWidth(7);
    r.SetPlanksAutoWidth(false);
    r.SetRailingShow(false);
    r.SetRailingColor(0xFF708090);
    r.SetRailingWidth(6);
    r.SetPostsShow(false);
    r.SetPostsShape(CBridgeProperties::kPostCircle);
    r.SetPostsColor(0xFFA0B0C0);
    r.SetPostsWidth(12);
    r.SetPostsShowOutline(false);
    r.SetPostsOutlineColor(0xFFD0E0F0);
    // A texture is copied out, changed and set back whole. The two textures are changed in
    // different members, scale and name here and angle for the railing, so a mix-up between them
    // would show.
    CTextureProp deck = r.GetTexture();
    deck.SetShow(true);
    deck.SetScale(55);
    deck.SetName(wxS("Planks.png"));
    r.SetTexture(deck);
    CTextureProp rail = r.GetRailingTexture();
    rail.SetShow(true);
    rail.SetAngle(30.0);
    r.SetRailingTexture(rail);
    return r;
}

TEST(BridgeProperties, ANewRecordHoldsTheStyleDefaultsWithEveryBitSet)
{
    const CBridgeProperties r;
    EXPECT_EQ(r.GetItemType(), ItemType::Bridge);
    EXPECT_EQ(r.GetValidMask(), CItemProperties::kAllValid);
    EXPECT_FALSE(r.GetUniformSize());
    EXPECT_TRUE(r.GetName().GetName().empty());
    EXPECT_FALSE(r.GetLightBlocking());
    EXPECT_EQ(r.GetSize(), 50);
    EXPECT_TRUE(r.GetShadowing());
    EXPECT_EQ(r.GetColor(), 0xFF513619u);
    EXPECT_TRUE(r.GetPlanksShow());
    EXPECT_EQ(r.GetPlanksWidth(), 10);
    EXPECT_TRUE(r.GetPlanksAutoWidth());
    EXPECT_EQ(r.GetPlanksColor(), 0xFF000000u);
    EXPECT_TRUE(r.GetRailingShow());
    EXPECT_EQ(r.GetRailingWidth(), 4);
    EXPECT_EQ(r.GetRailingColor(), 0xFF000000u);
    EXPECT_TRUE(r.GetPostsShow());
    EXPECT_EQ(r.GetPostsShape(), CBridgeProperties::kPostSquare);
    EXPECT_EQ(r.GetPostsColor(), 0xFF855829u);
    EXPECT_EQ(r.GetPostsWidth(), 8);
    EXPECT_TRUE(r.GetPostsShowOutline());
    EXPECT_EQ(r.GetPostsOutlineColor(), 0xFF000000u);
    // The deck and the railing start with the same texture values, so one loop checks both.
    for (const CTextureProp& texture : {r.GetTexture(), r.GetRailingTexture()}) {
        EXPECT_FALSE(texture.GetShow());
        EXPECT_EQ(texture.GetScale(), 20);
        EXPECT_EQ(texture.GetOpacity(), 100);
        EXPECT_EQ(texture.GetName(), wxS("Dots.png"));
        EXPECT_EQ(texture.GetFolder(), wxS("Cartography"));
        EXPECT_EQ(texture.GetColor(), 0xFF000000u);
        EXPECT_EQ(texture.GetAngle(), 0.0);
        EXPECT_FALSE(texture.GetTextureWrap());
        EXPECT_EQ(texture.GetColorBlendMode(), 1);
        EXPECT_EQ(texture.GetValidMask(), 0xFFFF);
    }

    // A theme's style gives its values without touching the masks.
    CStyleRecord style = *CStyleRecord::Factory();
    // The factory style was copied into a local, so these changes leave the shared defaults as
    // they were.
    style.Bridge.Size = 70;
    style.Bridge.PostsShape = 1;
    CBridgeProperties themed;
    themed.ExcludeSize();
    themed.SetName(Named(L"Stone"));
    // The name and the Size bit were altered first to show both effects. Loading replaces Size
    // with 70 although its bit is clear, empties the name, and leaves the bit clear.
    themed.LoadDefaults(style);
    EXPECT_EQ(themed.GetSize(), 70);
    EXPECT_EQ(themed.GetPostsShape(), 1);
    EXPECT_TRUE(themed.GetName().GetName().empty());
    EXPECT_FALSE(themed.IsValid(P::kSize));
}

TEST(BridgeProperties, AssignmentAndClonesTakeOnlyTheValidValues)
{
    const CBridgeProperties source = Filled();

    // A clone of a record whose Color bit is clear has the factory colour.
    const CBridgeProperties noColor = WithMask(source, source.GetValidMask() & ~P::kColor);
    std::unique_ptr<CItemProperties> clone(noColor.Clone());
    const auto& cloned = static_cast<const CBridgeProperties&>(*clone);
    EXPECT_EQ(cloned.GetValidMask(), noColor.GetValidMask());
    // The source held 0xFF102030, but a value behind a clear bit is not carried over. The clone
    // has the same mask and shows the factory colour in that place.
    EXPECT_EQ(cloned.GetColor(), 0xFF513619u);
    EXPECT_EQ(cloned.GetPostsWidth(), 12);

    // A mask of Size alone copies Size and nothing else of the sixteen; the
    // name and the textures follow their own masks; the flag always.
    CBridgeProperties sizeOnly = WithMask(source, P::kSize);
    sizeOnly.SetUniformSize(true);
    CBridgeProperties target;
    // The target takes over the mask as a whole, so it ends with the Size bit alone even though it
    // started with every bit set.
    target = sizeOnly;
    EXPECT_EQ(target.GetValidMask(), P::kSize);
    EXPECT_EQ(target.GetSize(), 31);
    // Equality ignores the record's mask, so comparing with a record built from the defaults
    // proves that the other fifteen values were left alone.
    CBridgeProperties expected;
    expected.SetSize(31);
    expected.SetName(source.GetName());
    expected.SetTexture(source.GetTexture());
    expected.SetRailingTexture(source.GetRailingTexture());
    expected.SetUniformSize(true);
    EXPECT_TRUE(target == expected);
    EXPECT_FALSE(target.GetLightBlocking()) << "bit 31 is clear";

    // With Size excluded, an assignment keeps the target's width.
    CBridgeProperties excluded = source;
    excluded.ExcludeSize();
    CBridgeProperties wide;
    wide.SetSize(90);
    wide = excluded;
    // The source's 31 is not copied and the 90 stays, yet the target's Size bit is cleared along
    // with the mask. A clone differs in that it has no earlier value to keep.
    EXPECT_EQ(wide.GetSize(), 90);
    EXPECT_FALSE(wide.IsValid(P::kSize));
    EXPECT_EQ(wide.GetPostsColor(), 0xFFA0B0C0u);

    // Assign through the base takes the flag too.
    CBridgeProperties viaBase;
    viaBase.Assign(sizeOnly);
    EXPECT_TRUE(viaBase.GetUniformSize());
}

TEST(BridgeProperties, EqualityMergeAndTheRenameTest)
{
    const CBridgeProperties a = Filled();

    // Colours compare on red, green and blue; the record mask takes no part.
    CBridgeProperties b = WithMask(a, a.GetValidMask() & ~P::kShadowing);
    // Only the alpha byte differs, 0x10 against 0xFF. The records therefore still count as equal,
    // and the merge keeps the colour's bit.
    b.SetPostsColor(0x10A0B0C0);
    EXPECT_TRUE(a == b);
    CBridgeProperties merged = a;
    merged.MergeWith(b);
    EXPECT_TRUE(merged.IsValid(P::kPostsColor));

    // Merging equal records clears the name bit alone; each differing value
    // clears its own bit.
    CBridgeProperties same = a;
    // The bit that goes is in the name's own mask, so the record's mask comes out unchanged even
    // though the names are the same.
    same.MergeWith(a);
    EXPECT_EQ(same.GetValidMask(), a.GetValidMask());
    EXPECT_FALSE(same.GetName().IsValid(CNameProp::kName));
    struct Change {
        const char* what;
        // A plain function pointer is enough because the lambdas in the table capture nothing.
        void (*apply)(CBridgeProperties&);
        uint64_t bit;
    };
    // Each row moves one value away from what Filled sets, often by the smallest step: Color goes
    // from 0x30 to 0x31 in blue, Size from 31 to 32.
    const Change changes[] = {
        {"Size", [](P& r) { r.SetSize(32); }, P::kSize},
        {"Color", [](P& r) { r.SetColor(0xFF102031); }, P::kColor},
        {"PlanksShow", [](P& r) { r.SetPlanksShow(true); }, P::kPlanksShow},
        {"PlanksWidth", [](P& r) { r.SetPlanksWidth(8); }, P::kPlanksWidth},
        {"RailingShow", [](P& r) { r.SetRailingShow(true); }, P::kRailingShow},
        {"RailingColor", [](P& r) { r.SetRailingColor(0); }, P::kRailingColor},
        {"RailingWidth", [](P& r) { r.SetRailingWidth(1); }, P::kRailingWidth},
        {"PostsShow", [](P& r) { r.SetPostsShow(true); }, P::kPostsShow},
        {"PostsShape", [](P& r) { r.SetPostsShape(0); }, P::kPostsShape},
        {"PlanksAutoWidth", [](P& r) { r.SetPlanksAutoWidth(true); }, P::kPlanksAutoWidth},
        {"Shadowing", [](P& r) { r.SetShadowing(true); }, P::kShadowing},
        {"PostsColor", [](P& r) { r.SetPostsColor(0xFFA0B0C1); }, P::kPostsColor},
        {"PlanksColor", [](P& r) { r.SetPlanksColor(0); }, P::kPlanksColor},
        {"PostsWidth", [](P& r) { r.SetPostsWidth(2); }, P::kPostsWidth},
        {"PostsShowOutline", [](P& r) { r.SetPostsShowOutline(true); }, P::kPostsShowOutline},
        {"PostsOutlineColor", [](P& r) { r.SetPostsOutlineColor(0); }, P::kPostsOutlineColor},
    };
    uint64_t seen = 0;
    for (const Change& change : changes) {
        SCOPED_TRACE(change.what);
        CBridgeProperties other = a;
        change.apply(other);
        EXPECT_FALSE(a == other);
        CBridgeProperties m = a;
        m.MergeWith(other);
        // The whole mask is compared, so a row fails if its own bit stays set and also if the
        // merge clears any other bit.
        EXPECT_EQ(m.GetValidMask(), a.GetValidMask() & ~change.bit);
        // The merged record keeps its own values. In the Size row the other record holds 32 and
        // the result is still 31.
        EXPECT_EQ(m.GetSize(), 31) << "no value changes";
        seen |= change.bit;
    }
    // The rows together must touch all sixteen bits, so a row that is dropped or names the wrong
    // bit is noticed here.
    EXPECT_EQ(seen, kAllOwnBits);

    // The rename test.
    CBridgeProperties renamed = a;
    renamed.SetName(Named(L"New Ferry Crossing"));
    EXPECT_TRUE(a.DiffersOnlyInName(renamed));
    renamed.SetUniformSize(true);
    EXPECT_TRUE(a.DiffersOnlyInName(renamed)) << "the flag plays no part";
    // The uniform flag counts for equality although the rename test passes over it, so the two
    // comparisons cannot stand in for each other.
    EXPECT_FALSE(a == renamed);
    CBridgeProperties unnamed = a;
    unnamed.SetName(Named(L""));
    // Changing to an empty name is not a rename, and neither is a record compared with itself,
    // where the name has not changed.
    EXPECT_FALSE(a.DiffersOnlyInName(unnamed));
    EXPECT_FALSE(a.DiffersOnlyInName(a));
    // The railing goes from 6 to 5, a second difference beside the name, which is enough to end
    // the rename.
    renamed.SetRailingWidth(5);
    EXPECT_FALSE(a.DiffersOnlyInName(renamed));
}

TEST(BridgeProperties, BothArchiveFormsKeepEveryValueWithTheRailingKeysCrosswise)
{
    CBridgeProperties stored = Filled();
    // Filled turns the railing off; it is turned on so that the flag is written as 1 and can be
    // told from the width of 6.
    stored.SetRailingShow(true);
    const std::string xml = WriteXml([&](CMapArchive& ar) { stored.Serialize(ar); });
    const std::vector<std::string> values = XmlValues(xml);
    const auto has = [&](const std::string& v) { return std::find(values.begin(), values.end(), v) != values.end(); };
    // The key RailingWidth carries the show flag and RailingShow carries the width. Writing and
    // reading must both keep this crossing: straightening one side alone would turn a width of 6
    // into a flag and a flag into a width of 1.
    EXPECT_TRUE(has("BridgeProp/RailingWidth=1")) << xml;
    EXPECT_TRUE(has("BridgeProp/RailingShow=6")) << xml;
    EXPECT_EQ(qlmtest::SubRecordNames(xml, "BridgeProp"), (std::vector<std::string>{"NameProp", "TextureProp"}));
    // The list of names above has TextureProp once, so the elements are counted in the text to
    // make sure both textures were written.
    size_t textures = 0;
    for (size_t at = xml.find("<TextureProp>"); at != std::string::npos; at = xml.find("<TextureProp>", at + 1))
        ++textures;
    EXPECT_EQ(textures, 2u) << "the deck's and the railing's";
    for (bool xmlForm : {true, false}) {
        SCOPED_TRACE(xmlForm ? "XML" : "binary");
        CBridgeProperties read;
        // The flag is set before reading to show that a read leaves it alone. It is cleared again
        // below because equality would otherwise fail on it.
        read.SetUniformSize(true);
        ASSERT_TRUE(qlmtest::ReadAsFormat([&](CMapArchive& ar) { stored.Serialize(ar); }, CMapArchive::kFormatMinor,
                                          xmlForm, [&](CMapArchive& ar) { read.Serialize(ar); }));
        EXPECT_TRUE(read.GetUniformSize()) << "the flag is not stored";
        read.SetUniformSize(false);
        EXPECT_TRUE(read == stored);
        EXPECT_TRUE(read.GetLightBlocking());
        EXPECT_EQ(read.GetRailingWidth(), 6);
        EXPECT_TRUE(read.GetRailingShow());
    }
}

TEST(BridgeToolSettings, TheLinePenWithMergeOnAndEqualityOnThePen)
{
    const CToolSettings base;
    const CBridgeToolSettings tool;
    EXPECT_EQ(tool.PenType, CToolSettings::kPenLine);
    EXPECT_TRUE(tool.Merge);
    EXPECT_EQ(tool.FractalAmplitude, base.FractalAmplitude);
    CBridgeToolSettings other;
    // Merge and the amplitude now differ from the other settings and the two still compare equal;
    // only the change of pen further down separates them.
    other.Merge = false;
    other.FractalAmplitude = tool.FractalAmplitude + 3;
    EXPECT_TRUE(other == tool);
    other.PenType = CToolSettings::kPenBezier;
    EXPECT_FALSE(other == tool);
    std::unique_ptr<CToolSettings> copy(other.Clone());
    EXPECT_EQ(copy->PenType, CToolSettings::kPenBezier);
    // The copy comes back through a base pointer, so the cast checks that Clone kept the derived
    // type and did not slice it.
    EXPECT_NE(dynamic_cast<CBridgeToolSettings*>(copy.get()), nullptr);
}

}  // namespace
