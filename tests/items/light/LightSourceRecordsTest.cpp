// The light source's record and its tool's settings: defaults, masked
// copies, equality and the rename test, merges, the values as drawn, and
// the archive form in both file forms, with the layout of files written
// before the record held its values.
#include "items/base/StandInItem.h"
#include "items/light/LightSourceProperties.h"
#include "items/light/LightSourceToolSettings.h"
#include "support/FigureRecords.h"
#include "support/RecordArchive.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

using qlmtest::ReadBinary;
using qlmtest::ReadXml;
using qlmtest::WriteBinary;
using qlmtest::WriteXml;

namespace {

CLightSourceProperties Beam()
{
    CLightSourceProperties r;
    r.SetName(qlmtest::NameOf(L"Lantern"));
    r.SetColor(0xFF1020C0);
    r.SetIntensity(65);
    r.SetRadius(412.75);
    r.SetBeamWidth(30);
    r.SetRotation(33.5);
    r.SetAngle(75.25);
    return r;
}

TEST(LightSourceProperties, DefaultsAreAWarmPointLight)
{
    const CLightSourceProperties r;
    EXPECT_EQ(r.GetItemType(), ItemType::LightSource);
    EXPECT_TRUE(r.GetName().IsEmpty());
    EXPECT_EQ(r.GetColor(), 0xFFFF9329u);
    EXPECT_EQ(r.GetIntensity(), 90);
    EXPECT_EQ(r.GetRadius(), 250.0);
    EXPECT_EQ(r.GetBeamWidth(), 50);
    EXPECT_EQ(r.GetRotation(), 0.0);
    EXPECT_EQ(r.GetAngle(), 360.0);
    EXPECT_EQ(r.GetValidMask(), CItemProperties::kAllValid);
    EXPECT_TRUE(r.IsPointLight());
}

// The masked assignment takes the source's mask and only its valid values;
// LightBlocking, which a light has no use for, stays the target's. A clone
// keeps the defaults where the source is not valid.
TEST(LightSourceProperties, MaskedAssignmentAndClone)
{
    CLightSourceProperties source = Beam();
    source.SetLightBlocking(true);
    source.MergeWith(CLightSourceProperties());  // every own value differs
    source.SetRadius(99.0);
    source.SetAngle(120.0);
    CLightSourceProperties target;
    target = source;
    EXPECT_EQ(target.GetValidMask() & 0xFC, CLightSourceProperties::kRadius | CLightSourceProperties::kAngle);
    EXPECT_EQ(target.GetRadius(), 99.0);
    EXPECT_EQ(target.GetAngle(), 120.0);
    EXPECT_EQ(target.GetIntensity(), 90) << "not valid in the source";
    EXPECT_EQ(target.GetColor(), 0xFFFF9329u);
    EXPECT_FALSE(target.GetLightBlocking());

    std::unique_ptr<CItemProperties> clone(source.Clone());
    const auto& cloned = static_cast<const CLightSourceProperties&>(*clone);
    EXPECT_EQ(cloned.GetRadius(), 99.0);
    EXPECT_EQ(cloned.GetBeamWidth(), 50);
    EXPECT_EQ(cloned.GetValidMask(), source.GetValidMask());
}

TEST(LightSourceProperties, EqualityAndTheRenameTest)
{
    CLightSourceProperties a = Beam();
    CLightSourceProperties alpha = a;
    alpha.SetColor((a.GetColor() & 0x00FFFFFF) | 0x10000000);
    EXPECT_EQ(a, alpha) << "the alpha of the colour is not drawn";
    CLightSourceProperties merged = a;
    merged.MergeWith(alpha);
    EXPECT_TRUE(merged.IsValid(CLightSourceProperties::kColor));

    struct Case {
        const char* what;
        const wchar_t* name;
        double radius;
        bool rename;
    };
    const Case cases[] = {
        {"the same record", L"Lantern", 412.75, false},
        {"a new name", L"Torch", 412.75, true},
        {"an empty name", L"", 412.75, false},
        {"a new name and radius", L"Torch", 400.0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CLightSourceProperties other = a;
        other.SetName(qlmtest::NameOf(c.name));
        other.SetRadius(c.radius);
        EXPECT_EQ(a.DiffersOnlyInName(other), c.rename);
    }
    EXPECT_NE(a, CLightSourceProperties());
    CLightSourceProperties rotated = a;
    rotated.SetRotation(33.5000001);
    EXPECT_NE(a, rotated) << "doubles compare exactly";
}

// Merging one record after another into the first: a value the records do
// not share loses its bit (its value stays the first's); the name never
// merges; a setter marks a value valid again.
TEST(LightSourceProperties, MergeKeepsOnlyTheSharedValues)
{
    CLightSourceProperties first;
    CLightSourceProperties second;
    CLightSourceProperties third;
    third.SetRadius(120.0);
    third.SetIntensity(40);
    first.MergeWith(second).MergeWith(third);
    EXPECT_FALSE(first.IsValid(CLightSourceProperties::kRadius));
    EXPECT_FALSE(first.IsValid(CLightSourceProperties::kIntensity));
    EXPECT_EQ(first.GetRadius(), 250.0);
    EXPECT_TRUE(first.IsValid(CLightSourceProperties::kAngle | CLightSourceProperties::kColor));
    EXPECT_FALSE(first.GetName().IsValid(CNameProp::kName));
    first.SetRadius(75.0);
    EXPECT_TRUE(first.IsValid(CLightSourceProperties::kRadius));
}

// What files and presets may hold is drawn within the ranges the panel
// allows; values that are not numbers draw as the factory's.
TEST(LightSourceProperties, DrawnValuesStayWithinTheirRanges)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    CLightSourceProperties r;
    r.SetIntensity(150);
    r.SetRadius(3.0);
    r.SetBeamWidth(0);
    r.SetAngle(1.0);
    r.SetRotation(-30.0);
    EXPECT_EQ(r.DrawnIntensity(), 100);
    EXPECT_EQ(r.DrawnRadius(), 10.0);
    EXPECT_EQ(r.DrawnBeamWidth(), 1);
    EXPECT_EQ(r.DrawnAngle(), 5.0);
    EXPECT_EQ(r.DrawnRotation(), 330.0);
    r.SetRadius(nan);
    r.SetAngle(nan);
    r.SetRotation(360.0);
    EXPECT_EQ(r.DrawnRadius(), 250.0);
    EXPECT_EQ(r.DrawnAngle(), 360.0);
    EXPECT_EQ(r.DrawnRotation(), 0.0) << "360 is stored as 0";
    r.SetIntensity(90);
    EXPECT_EQ(r.CentreAlpha(), 229);
    r.SetIntensity(1);
    EXPECT_EQ(r.CentreAlpha(), 2);
    r.SetIntensity(100);
    EXPECT_EQ(r.CentreAlpha(), 255);
    r.SetAngle(359.0);
    EXPECT_FALSE(r.IsPointLight());
    r.SetAngle(359.5);
    EXPECT_TRUE(r.IsPointLight());
}

// The mouse wheel over the map steps the tool's record through the base:
// the radius by a twentieth of itself within its range, the rotation round
// the circle; a step that changes nothing answers false.
TEST(LightSourceProperties, TheWheelStepsTheRadiusAndTurnsTheRotation)
{
    CLightSourceProperties light;
    CItemProperties& r = light;
    light.SetRadius(200.0);
    EXPECT_TRUE(r.StepSizeByWheel(true));
    EXPECT_DOUBLE_EQ(light.GetRadius(), 210.0);
    EXPECT_TRUE(r.StepSizeByWheel(false));
    EXPECT_DOUBLE_EQ(light.GetRadius(), 199.5);
    light.SetRadius(3990.0);
    EXPECT_TRUE(r.StepSizeByWheel(true));
    EXPECT_EQ(light.GetRadius(), 4000.0);
    EXPECT_FALSE(r.StepSizeByWheel(true)) << "at the top of the range";
    light.SetRadius(10.0);
    EXPECT_FALSE(r.StepSizeByWheel(false));
    EXPECT_EQ(light.GetRadius(), 10.0);

    light.SetRotation(357.0);
    EXPECT_TRUE(r.TurnByWheel(5.0));
    EXPECT_DOUBLE_EQ(light.GetRotation(), 2.0);
    EXPECT_TRUE(r.TurnByWheel(-5.0));
    EXPECT_DOUBLE_EQ(light.GetRotation(), 357.0);
    EXPECT_FALSE(r.TurnByWheel(360.0)) << "a whole turn leaves it where it was";
}

TEST(LightSourceProperties, TheArchiveKeepsEveryValueInBothForms)
{
    const CLightSourceProperties r = Beam();
    const std::string xml = WriteXml([&](CMapArchive& ar) { CLightSourceProperties(r).Serialize(ar); });
    std::vector<std::string> own;
    for (const std::string& value : qlmtest::XmlValues(xml))
        if (value.rfind("LightSourceProp/", 0) == 0 && value.find("NameProp") == std::string::npos &&
            value.find("LightBlocking") == std::string::npos)
            own.push_back(value.substr(16));
    EXPECT_EQ(own, (std::vector<std::string>{"Color=4279247040", "Opacity=65", "Size=412.75", "Size=30",
                                             "Rotation=33.5", "Angle=75.25"}))
        << "two Size elements in a row: the radius, then the beam width";
    const std::string binary = WriteBinary([&](CMapArchive& ar) { CLightSourceProperties(r).Serialize(ar); });
    const std::string values = qlmtest::Bytes()
                                   .UInt(0xFF1020C0)
                                   .Int(65)
                                   .Double(412.75)
                                   .Int(30)
                                   .Double(33.5)
                                   .Double(75.25);
    EXPECT_EQ(binary.substr(binary.size() - values.size()), values) << "4, 4, 8, 4, 8 and 8 bytes at the end";
    for (int form = 0; form < 2; ++form) {
        SCOPED_TRACE(form == 0 ? "XML" : "binary");
        CLightSourceProperties read;
        ASSERT_TRUE(form == 0 ? ReadXml(xml, [&](CMapArchive& ar) { read.Serialize(ar); })
                              : ReadBinary(binary, 0, 27, [&](CMapArchive& ar) { read.Serialize(ar); }));
        EXPECT_EQ(read, r);
    }
}

// Maps of format 0.26 hold the record as the name and LightBlocking only:
// it reads so, keeping the defaults, and what follows it in the file is
// read in its place.
TEST(LightSourceProperties, RecordsOfFormat026ReadInTheirOldLayout)
{
    qlmtest::ExpectOldLayoutRead<CLightSourceProperties>(ItemType::LightSource, [](const CLightSourceProperties& r) {
        EXPECT_EQ(r.GetRadius(), 250.0);
        EXPECT_EQ(r.GetAngle(), 360.0);
    });
}

TEST(LightSourceToolSettings, OneClickPlacesAFixedCircle)
{
    const CLightSourceToolSettings s;
    const CToolSettings base;
    EXPECT_EQ(s.PenType, CToolSettings::kPenDragShape);
    EXPECT_EQ(s.DrawShape, 1);
    EXPECT_TRUE(s.FixedSize);
    EXPECT_EQ(s.FixedWidth, 100);
    EXPECT_EQ(s.FixedHeight, 100);
    EXPECT_TRUE(s.FromCenter);
    EXPECT_EQ(s.EditOperation, 0);
    EXPECT_EQ(s.PolygonSides, 5);
    EXPECT_FALSE(s.FixedRatio);
    EXPECT_EQ(s.RatioWidth, 1);
    EXPECT_EQ(s.RatioHeight, 1);
    EXPECT_EQ(s.FractalAmplitude, base.FractalAmplitude);
    EXPECT_EQ(s.Tension, base.Tension);
    EXPECT_EQ(s.Merge, base.Merge);
    std::unique_ptr<CToolSettings> copy(s.Clone());
    EXPECT_NE(dynamic_cast<CLightSourceToolSettings*>(copy.get()), nullptr);
}

}  // namespace
