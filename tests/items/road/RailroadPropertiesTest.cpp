// The railroad's record (size, opacity, style, colour, crosstie spacing) and
// the railroad tool's settings: defaults, masked copies, merges, the rename
// test and the archive form.
#include "items/road/RailroadProperties.h"
#include "items/road/RailroadToolSettings.h"
#include "records/StyleRecord.h"
#include "support/RecordArchive.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>

using qlmtest::ReadBinary;
using qlmtest::ReadXml;
using qlmtest::WriteBinary;
using qlmtest::WriteXml;
using R = CRailroadProperties;

namespace {

CNameProp Named(const wchar_t* text)
{
    CNameProp name;
    name.SetName(text);
    return name;
}

// A record whose every value differs from the defaults.
R Styled()
{
    R r;
    r.SetSize(12);
    r.SetOpacity(60);
    r.SetCrossTieSpace(25);
    r.SetRailroadStyle(RR_NARROW_MULTI);
    r.SetColor(0xFF204060);
    r.SetAutoSpace(false);
    return r;
}

TEST(RailroadProperties, DefaultsComeFromTheStyleRecord)
{
    const R r;
    EXPECT_EQ(r.GetItemType(), ItemType::Railroad);
    EXPECT_EQ(r.GetSize(), 8);
    EXPECT_EQ(r.GetOpacity(), 100);
    EXPECT_EQ(r.GetRailroadStyle(), RR_SINGLE);
    EXPECT_EQ(r.GetColor(), 0xFF000000u);
    EXPECT_EQ(r.GetCrossTieSpace(), 16);
    EXPECT_TRUE(r.GetAutoSpace());
    EXPECT_EQ(r.GetValidMask(), CItemProperties::kAllValid);

    CStyleRecord style;
    style.Railroad.Size = 20;
    style.Railroad.CrossTieSpace = 30;
    style.Railroad.RailroadStyle = RR_SUBWAY;
    style.Railroad.AutoSpace = false;
    R loaded = Styled();
    loaded.SetName(Named(L"Main Line"));
    loaded.LoadDefaults(style);
    EXPECT_EQ(loaded.GetSize(), 20);
    EXPECT_EQ(loaded.GetCrossTieSpace(), 30);
    EXPECT_EQ(loaded.GetRailroadStyle(), RR_SUBWAY);
    EXPECT_FALSE(loaded.GetAutoSpace());
    EXPECT_EQ(loaded.GetName().GetName(), L"Main Line");
}

// Each own field travels under its own bit, and only under it; the target
// takes the source's mask. ExcludeSize is the base's: the size still goes.
TEST(RailroadProperties, MaskedAssignmentCopiesTheValidFieldsOnly)
{
    struct Case {
        uint64_t bit;
        const char* field;
    };
    const Case cases[] = {{R::kSize, "Size"},         {R::kOpacity, "Opacity"},
                          {R::kRailroadStyle, "Style"}, {R::kColor, "Color"},
                          {R::kCrossTieSpace, "Space"}, {R::kAutoSpace, "Auto"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        // A selection that agrees on this field only.
        R other;
        other.SetColor(0xFF000001);
        if (c.bit == R::kSize)
            other.SetSize(12);
        if (c.bit == R::kOpacity)
            other.SetOpacity(60);
        if (c.bit == R::kRailroadStyle)
            other.SetRailroadStyle(RR_NARROW_MULTI);
        if (c.bit == R::kColor)
            other.SetColor(0xFF204060);
        if (c.bit == R::kCrossTieSpace)
            other.SetCrossTieSpace(25);
        if (c.bit == R::kAutoSpace)
            other.SetAutoSpace(false);
        R only = Styled();
        only.MergeWith(other);
        ASSERT_EQ(only.GetValidMask() & 0xFC, c.bit);
        R target;
        target = only;
        EXPECT_EQ(target.GetValidMask(), only.GetValidMask());
        EXPECT_EQ(target.GetSize(), c.bit == R::kSize ? 12 : 8);
        EXPECT_EQ(target.GetOpacity(), c.bit == R::kOpacity ? 60 : 100);
        EXPECT_EQ(target.GetRailroadStyle(), c.bit == R::kRailroadStyle ? RR_NARROW_MULTI : RR_SINGLE);
        EXPECT_EQ(target.GetColor(), c.bit == R::kColor ? 0xFF204060u : 0xFF000000u);
        EXPECT_EQ(target.GetCrossTieSpace(), c.bit == R::kCrossTieSpace ? 25 : 16);
        EXPECT_EQ(target.GetAutoSpace(), c.bit != R::kAutoSpace);
    }

    R sized = Styled();
    sized.ExcludeSize();
    EXPECT_EQ(sized.GetValidMask(), CItemProperties::kAllValid);
    R target;
    target.Assign(sized);
    EXPECT_EQ(target.GetSize(), 12);
}

TEST(RailroadProperties, CloneKeepsTheMaskAndDefaultsWhereBitsAreClear)
{
    R source = Styled();
    R spaced = source;
    spaced.SetCrossTieSpace(40);
    source.MergeWith(spaced);
    ASSERT_FALSE(source.IsValid(R::kCrossTieSpace));
    const std::unique_ptr<CItemProperties> clone(source.Clone());
    const auto* copy = dynamic_cast<const R*>(clone.get());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetCrossTieSpace(), 16);
    EXPECT_FALSE(copy->IsValid(R::kCrossTieSpace));
    EXPECT_EQ(copy->GetSize(), 12);
    EXPECT_EQ(copy->GetRailroadStyle(), RR_NARROW_MULTI);
}

// Colours count by red, green and blue; a merge clears the bits of the
// values that differ (and the name's), never a value.
TEST(RailroadProperties, EqualityAndMergeCompareColoursWithoutAlpha)
{
    R a = Styled();
    R b = Styled();
    b.SetColor(0x80204060);
    EXPECT_TRUE(a == b);
    b.SetRailroadStyle(RR_SUBWAY);
    EXPECT_TRUE(a != b);

    R merged = a;
    merged.MergeWith(b);
    EXPECT_EQ(merged.GetValidMask(), CItemProperties::kAllValid & ~R::kRailroadStyle);
    EXPECT_FALSE(merged.GetName().IsValid(CNameProp::kName));
    EXPECT_EQ(merged.GetRailroadStyle(), RR_NARROW_MULTI);
    EXPECT_EQ(merged.GetColor(), 0xFF204060u);

    R masked = a;
    masked.MergeWith(b);
    EXPECT_TRUE(masked != a) << "the mask is part of equality";
}

TEST(RailroadProperties, TheRenameTestTakesOnlyANewName)
{
    const R own = Styled();
    struct Case {
        const char* what;
        std::function<void(R&)> change;
        bool rename;
    };
    const Case cases[] = {
        {"unchanged", [](R&) {}, false},
        {"new name", [](R& r) { r.SetName(Named(L"Coast Line")); }, true},
        {"new name, other alpha", [](R& r) { r.SetName(Named(L"Coast Line")); r.SetColor(0x10204060); }, true},
        {"new name and opacity",
         [](R& r) {
             r.SetName(Named(L"Coast Line"));
             r.SetOpacity(50);
         },
         false},
        {"empty name", [](R& r) { r.SetName(Named(L"")); }, false},
        {"other style only", [](R& r) { r.SetRailroadStyle(RR_SUBWAY); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        R incoming = own;
        c.change(incoming);
        EXPECT_EQ(own.DiffersOnlyInName(incoming), c.rename);
    }
}

TEST(RailroadProperties, TheArchiveKeepsEveryStoredValue)
{
    R r = Styled();
    r.SetName(Named(L"Ridge Line"));
    const std::string xml = WriteXml([&](CMapArchive& ar) { r.Serialize(ar); });
    const std::vector<std::string> values = qlmtest::XmlValues(xml);
    const std::vector<std::string> expected = {"RailroadProp/Size=12",         "RailroadProp/Opacity=60",
                                               "RailroadProp/CrossTieSpace=25", "RailroadProp/AutoSpace=0",
                                               "RailroadProp/RailroadStyle=3"};
    for (const std::string& e : expected)
        EXPECT_NE(std::find(values.begin(), values.end(), e), values.end()) << e;
    const std::string binary = WriteBinary([&](CMapArchive& ar) { r.Serialize(ar); });
    for (int form = 0; form < 2; ++form) {
        SCOPED_TRACE(form == 0 ? "XML" : "binary");
        R read;
        ASSERT_TRUE(form == 0 ? ReadXml(xml, [&](CMapArchive& ar) { read.Serialize(ar); })
                              : ReadBinary(binary, 0, 26, [&](CMapArchive& ar) { read.Serialize(ar); }));
        EXPECT_EQ(read, r);
    }
}

// A file is outside input: an element left out keeps the record's value and
// the next one is still read; values out of their range are brought in.
TEST(RailroadProperties, ReadingAnOddFileKeepsTheRecordUsable)
{
    R r = Styled();
    std::string xml = WriteXml([&](CMapArchive& ar) { r.Serialize(ar); });
    const std::string autoSpace = "<AutoSpace>0</AutoSpace>";
    const size_t at = xml.find(autoSpace);
    ASSERT_NE(at, std::string::npos) << xml;
    xml.erase(at, autoSpace.size());
    R read;
    ASSERT_TRUE(ReadXml(xml, [&](CMapArchive& ar) { read.Serialize(ar); }));
    EXPECT_TRUE(read.GetAutoSpace());
    EXPECT_EQ(read.GetRailroadStyle(), RR_NARROW_MULTI);
    EXPECT_EQ(read.GetColor(), 0xFF204060u);

    R wild;
    wild.SetOpacity(250);
    wild.SetRailroadStyle(9);
    wild.SetSize(-4);
    const std::string binary = WriteBinary([&](CMapArchive& ar) { wild.Serialize(ar); });
    R tame;
    ASSERT_TRUE(ReadBinary(binary, 0, 26, [&](CMapArchive& ar) { tame.Serialize(ar); }));
    EXPECT_EQ(tame.GetOpacity(), 100);
    EXPECT_EQ(tame.GetRailroadStyle(), RR_SINGLE);
    EXPECT_EQ(tame.GetSize(), 0);
}

TEST(RailroadToolSettings, DefaultsAreTheBezierPenWithMerge)
{
    const CRailroadToolSettings settings;
    const CToolSettings base;
    EXPECT_EQ(settings.PenType, CToolSettings::kPenBezier);
    EXPECT_TRUE(settings.Merge);
    EXPECT_FALSE(settings.Following);
    EXPECT_EQ(settings.DrawShape, 3);
    EXPECT_FALSE(settings.FromCenter);
    EXPECT_FALSE(settings.FixedRatio);
    EXPECT_EQ(settings.PolygonSides, 5);
    EXPECT_EQ(settings.RatioWidth, 1);
    EXPECT_EQ(settings.RatioHeight, 1);
    // The rest is the base record's.
    EXPECT_EQ(settings.FractalAmplitude, base.FractalAmplitude);
    EXPECT_EQ(settings.FractalFactor, base.FractalFactor);
    EXPECT_EQ(settings.Tension, base.Tension);
    EXPECT_EQ(settings.EditOperation, base.EditOperation);
    EXPECT_EQ(settings.AutoAmplitude, base.AutoAmplitude);

    CStyleRecord style;
    style.RailroadTool.PenType = CToolSettings::kPenFreehand;
    style.RailroadTool.Merge = false;
    style.RailroadTool.PolygonSides = 8;
    CRailroadToolSettings loaded;
    loaded.FractalFactor = 2;
    loaded.LoadDefaults(style);
    EXPECT_EQ(loaded.PenType, CToolSettings::kPenFreehand);
    EXPECT_FALSE(loaded.Merge);
    EXPECT_EQ(loaded.PolygonSides, 8);
    EXPECT_EQ(loaded.FractalFactor, 2);
    const std::unique_ptr<CToolSettings> copy(loaded.Clone());
    ASSERT_NE(dynamic_cast<CRailroadToolSettings*>(copy.get()), nullptr);
    EXPECT_EQ(copy->PolygonSides, 8);
}

}  // namespace
