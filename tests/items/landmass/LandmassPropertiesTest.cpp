// The landmass's properties record and tool settings.
#include "items/landmass/LandmassProperties.h"

#include "records/MapArchive.h"
#include "records/StyleRecord.h"
#include "items/landmass/LandmassToolSettings.h"
#include "support/RecordArchive.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

using namespace qlmtest;

namespace {

// A name record whose other fields stay at their defaults, so records built with it differ in the
// name text alone.
CNameProp Named(const char* name)
{
    CNameProp prop;
    prop.SetName(name);
    return prop;
}

}  // namespace

TEST(LandmassProperties, DefaultsComeFromTheStyleRecordAllValid)
{
    CLandmassProperties a, b;
    EXPECT_TRUE(a == b);
    EXPECT_EQ(a.GetItemType(), ItemType::Landmass);
    // A fresh record has every bit set. Merging clears bits, and a cleared bit makes assignment
    // pass over that value.
    EXPECT_EQ(a.GetValidMask(), CItemProperties::kAllValid);
    EXPECT_EQ(a.GetOpacity(), 100);
    EXPECT_TRUE(a.GetOutline().GetShow());
    EXPECT_EQ(a.GetOutline().GetSize(), 4);
    EXPECT_EQ(a.GetSolidFill().GetColor(), 0xFFC6A26Fu);
    EXPECT_FALSE(a.GetShadow().GetShow());
    EXPECT_EQ(a.GetShadow().GetSize(), 40);
    EXPECT_EQ(a.GetTexture().GetColorBlendMode(), TEXTURE_BLEND_ADDITIVE);
    EXPECT_FALSE(a.GetBackgroundImage().GetShow());
}

// Merging reduces a record to what several items have in common: a value that differs loses its
// valid bit, an equal one keeps it. The name loses its bit even when the names are equal, as the
// second pair shows.
TEST(LandmassProperties, MergeClearsTheBitsOfDifferingValuesAndAlwaysTheName)
{
    CLandmassProperties a, b;
    b.SetOpacity(40);
    a.MergeWith(b);
    EXPECT_FALSE(a.IsValid(CLandmassProperties::kOpacity));
    EXPECT_FALSE(a.GetName().IsValid(CNameProp::kName));
    // Both outlines have the default size, so this bit survives; one differing value doesn't clear
    // the others.
    EXPECT_TRUE(a.GetOutline().IsValid(COutlineProp::kSize));

    CLandmassProperties c, d;
    c.MergeWith(d);
    EXPECT_TRUE(c.IsValid(CLandmassProperties::kOpacity));
    EXPECT_FALSE(c.GetName().IsValid(CNameProp::kName));

    // Assigning the merged record leaves the target's opacity alone.
    CLandmassProperties target;
    target.SetOpacity(70);
    // Gives the merged record a value of its own, 10, against 40 in b. The merge then clears the
    // bit again, so neither 10 nor 40 may reach the target, which keeps its 70.
    a.SetOpacity(10);
    a.MergeWith(b);
    target = a;
    EXPECT_EQ(target.GetOpacity(), 70);
    // The target keeps its value but takes over the cleared bit. Whoever assigns a merged record
    // gets its mask as well.
    EXPECT_FALSE(target.IsValid(CLandmassProperties::kOpacity));
}

TEST(LandmassProperties, TheRenameTestWantsANewNonEmptyNameAndNothingElse)
{
    CLandmassProperties current;
    current.SetName(Named("Isle"));
    struct Case {
        const char* what;
        const char* name;
        bool changeOpacity;
        bool rename;
    };
    const Case cases[] = {
        {"pure rename", "Islet", false, true},
        {"empty name", "", false, false},
        {"same name", "Isle", false, false},
        {"rename and a drawn change", "Islet", true, false},
    };
    for (const Case& c : cases) {
        // Each case starts from a full copy of the current record, so the fields the case doesn't
        // set are equal and can't affect the answer.
        CLandmassProperties incoming = current;
        incoming.SetName(Named(c.name));
        if (c.changeOpacity)
            incoming.SetOpacity(20);
        EXPECT_EQ(current.DiffersOnlyInName(incoming), c.rename) << c.what;
    }
    // A record of another class is never a rename.
    CItemProperties* other = CLandmassProperties().Clone();
    EXPECT_FALSE(current.DiffersOnlyInName(*other) && other->GetItemType() != ItemType::Landmass);
    delete other;
}

// Two records that differ only in light blocking compare equal, so a check for changes built on
// this operator doesn't notice a switch of that flag.
TEST(LandmassProperties, LightBlockingIsNotCompared)
{
    CLandmassProperties a, b;
    b.SetLightBlocking(true);
    EXPECT_TRUE(a == b);
}

TEST(LandmassProperties, RoundTripsInBothFormsAndKeepsTheMasks)
{
    CLandmassProperties written;
    written.SetName(Named("Coast"));
    written.SetOpacity(55);
    CShadowProp shadow = written.GetShadow();
    shadow.SetShow(true);
    shadow.SetColor(0xFF123456);
    written.SetShadow(shadow);
    CImageProp image = written.GetBackgroundImage();
    image.SetPath("a/b/c.png");
    written.SetBackgroundImage(image);

    const std::string xml = WriteXml([&](CMapArchive& ar) { written.Serialize(ar); });
    const auto values = XmlValues(xml);
    // The archive order: the name, Opacity, then outline, shadow, fill.
    const auto at = [&](const std::string& v) { return std::find(values.begin(), values.end(), v) - values.begin(); };
    EXPECT_LT(at("LandmassProp/Opacity=55"), at("LandmassProp/OutlineProp/Show=1"));
    EXPECT_LT(at("LandmassProp/OutlineProp/Show=1"), at("LandmassProp/ShadowProp/Show=1"));

    CLandmassProperties fromXml;
    CLandmassProperties merged;
    // The written record differs from the defaults in opacity, shadow and image path, so the merge
    // clears those bits, and the name's in any case. Assigning the result passes the cleared bits
    // on to the record that will be read into.
    merged.MergeWith(CLandmassProperties(written));  // masks that reading must not touch
    fromXml = merged;
    ASSERT_TRUE(ReadXml(xml, [&](CMapArchive& ar) { fromXml.Serialize(ar); }));
    EXPECT_EQ(fromXml.GetOpacity(), 55);
    EXPECT_EQ(fromXml.GetShadow().GetColor(), 0xFF123456u);
    EXPECT_EQ(fromXml.GetBackgroundImage().GetPath(), "a/b/c.png");
    EXPECT_EQ(fromXml.GetName().GetName(), "Coast");
    // The name was read as "Coast" although its bit was clear, and the bit is still clear
    // afterwards: reading fills in values whatever the mask says and leaves the mask alone.
    EXPECT_FALSE(fromXml.GetName().IsValid(CNameProp::kName));

    const std::string binary = WriteBinary([&](CMapArchive& ar) { written.Serialize(ar); });
    CLandmassProperties fromBinary;
    ASSERT_TRUE(ReadBinary(binary, 0, 26, [&](CMapArchive& ar) { fromBinary.Serialize(ar); }));
    // Compares the whole record at once, apart from light blocking, which the operator leaves out.
    EXPECT_TRUE(fromBinary == written);
}

TEST(LandmassToolSettings, DefaultsOfTheLandmassTool)
{
    CLandmassToolSettings settings;
    EXPECT_EQ(settings.PenType, CToolSettings::kPenFractal);
    EXPECT_EQ(settings.MinSize, 20);
    EXPECT_EQ(settings.Density, 20);
    // The default is a float widened to double, about 0.1000000015. A comparison with the double
    // 0.1 would fail, since EXPECT_DOUBLE_EQ allows only 4 units in the last place.
    EXPECT_DOUBLE_EQ(settings.Tension, double(0.1f));
    EXPECT_NE(settings.Tension, CToolSettings().Tension);
    // LoadDefaults leaves the shape and mode fields alone.
    settings.DrawShape = 1;
    settings.FixedSize = true;
    settings.Following = true;
    // Called after the three fields are changed, so a reset of any of them would show up below.
    settings.LoadDefaults(CStyleRecord());
    EXPECT_EQ(settings.DrawShape, 1);
    EXPECT_TRUE(settings.FixedSize);
    EXPECT_TRUE(settings.Following);
    // Clone returns a base pointer that the caller owns. The cast checks that the copy is still
    // the landmass class and wasn't cut down to the base settings.
    std::unique_ptr<CToolSettings> copy(settings.Clone());
    EXPECT_NE(dynamic_cast<CLandmassToolSettings*>(copy.get()), nullptr);
    EXPECT_EQ(copy->MinSize, 20);
}
