/*
 * Exercises CFeatureProperties as a value with a validity mask: defaults, masked copying,
 * comparison, merging, wheel steps and storage. Filled supplies a record whose fields differ from
 * the defaults, so a field that is lost or skipped shows up as a default value. Storage tests
 * write a record with Serialize and read it back with the same method, in binary or XML. For older
 * formats XmlAtVersion rewrites the XML of a current record, and the damage test overwrites the
 * stored count.
 */
#include "items/feature/FeatureProperties.h"

#include "support/RecordArchive.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>

using namespace qlmtest;

namespace {

CNameProp Named(const wxString& name)
{
    CNameProp n;
    n.SetName(name);
    return n;
}

// A record with every field away from its default.
CFeatureProperties Filled()
{
    CFeatureProperties p;
    p.SetName(Named(wxS("Beacon")));
    p.SetLightBlocking(true);
    p.SetPicture(CFeatureImageRef(wxS("Set"), wxS("Cat"), wxS("Pic.png")));
    p.SetOpacity(70);
    p.SetScale(1.75);
    p.SetAngle(12.5);
    // The alpha byte is set to FF because later tests compare it with a colour of the same RGB and
    // alpha 0.
    p.SetColor(0xFF112233);
    p.SetColorize(true);
    p.SetFlipH(true);
    p.SetFlipV(true);
    p.SetFillSpacing(150);
    p.SetFillPattern(CFeatureProperties::FILL_BRICK);
    p.SetColorizeOpacity(40);
    p.SetColorBlendMode(2);
    p.SetMultiImage(true);
    p.SetMultiImageMode(CFeatureProperties::kCycleInOrder);
    // Two different references, so that swapping them gives a list that differs in order alone.
    p.SetCycleList({CFeatureImageRef(wxS("A"), wxS("B"), wxS("C.png")), CFeatureImageRef(wxS("D"), wxS("E"), wxS("F"))});
    p.SetFeatureListName(wxS("Coast"));
    CShadowProp stroke;
    stroke.Set(true, 9, 60, 0xFF00FF00);
    p.SetStroke(stroke);
    return p;
}

// The XML of a record written now, as a file of format 0.minor would hold
// it: the version changed and the elements that format lacks taken out.
std::string XmlAtVersion(const CFeatureProperties& record, int minor, const std::vector<std::string>& lacking)
{
    // Serialize both reads into and writes from its record, so it needs one that is not const.
    CFeatureProperties copy(record);
    std::string xml = WriteXml([&](CMapArchive& ar) { copy.Serialize(ar); });
    const std::string from = qlmtest::CurrentVersionAttribute();
    // If the version attribute were not found, replace would throw for a position past the end, so
    // a changed header cannot go unnoticed.
    xml.replace(xml.find(from), from.size(), "version=\"0." + std::to_string(minor) + "\"");
    // Only the first match is erased, so an element is given with its value: the picture uses
    // Text0 as well, and the bare tag could hit the wrong one.
    for (const std::string& element : lacking) {
        const size_t at = xml.find(element);
        EXPECT_NE(at, std::string::npos) << element;
        if (at != std::string::npos)
            xml.erase(at, element.size());
    }
    return xml;
}

}  // namespace

TEST(FeatureProperties, ANewRecordHasTheFactoryDefaultsAndTheDefaultPicture)
{
    const CFeatureProperties p;
    EXPECT_EQ(p.GetItemType(), ItemType::Feature);
    EXPECT_EQ(p.GetPicture(), CFeatureImageRef(wxS("Basic Fantasy Items"), wxS("Other Symbols"), wxS("Fire.png")));
    EXPECT_EQ(p.GetFeatureListName(), wxS("MyFeatures"));
    // Opaque dark brown: red 80, green 40, blue 0.
    EXPECT_EQ(p.GetColor(), 0xFF502800u);
    EXPECT_EQ(p.GetFillPattern(), CFeatureProperties::FILL_SCATTER);
    EXPECT_EQ(p.GetMultiImageMode(), CFeatureProperties::kCycleRandom);
    EXPECT_EQ(p.GetFillSpacing(), 100);
    EXPECT_FALSE(p.GetStroke().GetShow());
    EXPECT_EQ(p.GetStroke().GetSize(), 4);
    EXPECT_TRUE(p.CycleList().empty());
    EXPECT_EQ(p.GetValidMask(), CItemProperties::kAllValid);
}

TEST(FeatureProperties, MaskedAssignmentAndCloneKeepTheTargetsValuesUnderClearedBits)
{
    CFeatureProperties source = Filled();
    // Clears the picture's valid bit; the record's other fields stay valid.
    source.InvalidateImage();
    std::unique_ptr<CItemProperties> clone(source.Clone());
    const auto& copy = static_cast<const CFeatureProperties&>(*clone);
    // The source was given Pic.png, but with the bit cleared the clone keeps the default it
    // started with, and it takes over the cleared bit too.
    EXPECT_EQ(copy.GetPicture(), CFeatureProperties::DefaultPicture());
    EXPECT_FALSE(copy.IsValid(CFeatureProperties::kPicture));
    EXPECT_EQ(copy.GetScale(), 1.75);
    EXPECT_EQ(copy.CycleList().size(), 2u);

    // Clearing the cycle list leaves its bit alone; adding sets it.
    CFeatureProperties p;
    p.SetCycleList({});
    p = source;  // all but the picture
    // An empty cycle list is a value in its own right, so emptying it must not turn the field into
    // an unset one.
    p.ClearCycleList();
    EXPECT_TRUE(p.IsValid(CFeatureProperties::kCycleList));
}

// The mouse wheel over the map steps the tool's record through the base:
// the scale by a twentieth of itself, within 0.05 to 8; the angle is the
// item's, not the record's.
TEST(FeatureProperties, TheWheelStepsTheScaleWithinItsRange)
{
    CFeatureProperties feature;
    CItemProperties& r = feature;
    feature.SetScale(2.0);
    EXPECT_TRUE(r.StepSizeByWheel(true));
    // Up multiplies by 1.05, giving 2.0 * 1.05 = 2.1. Down multiplies by 0.95, giving 2.1 * 0.95 =
    // 1.995, so one step each way does not return to the start.
    EXPECT_DOUBLE_EQ(feature.GetScale(), 2.1);
    EXPECT_TRUE(r.StepSizeByWheel(false));
    EXPECT_DOUBLE_EQ(feature.GetScale(), 1.995);
    // 7.9 * 1.05 = 8.295 is cut to 8. That step still returns true because the scale changed; the
    // next one cannot change it and returns false.
    feature.SetScale(7.9);
    EXPECT_TRUE(r.StepSizeByWheel(true));
    EXPECT_EQ(feature.GetScale(), 8.0);
    EXPECT_FALSE(r.StepSizeByWheel(true)) << "at the top of the range";
    feature.SetScale(0.05);
    EXPECT_FALSE(r.StepSizeByWheel(false));
    EXPECT_FALSE(r.TurnByWheel(5.0));
}

TEST(FeatureProperties, EqualityAndMergeCompareColoursOnRgbAndCycleListsInOrder)
{
    CFeatureProperties a = Filled();
    CFeatureProperties b = Filled();
    // The same red, green and blue with alpha 0 in place of FF, which must count as equal.
    b.SetColor(0x00112233);
    EXPECT_TRUE(a == b);
    // Merging clears the valid bit of a field on which the two records differ; the colour keeps
    // its bit because alpha is ignored here too.
    a.MergeWith(b);
    EXPECT_TRUE(a.IsValid(CFeatureProperties::kColor));

    std::vector<CFeatureImageRef> reversed = b.GetCycleList();
    std::swap(reversed[0], reversed[1]);
    b.SetCycleList(reversed);
    EXPECT_FALSE(a == b);
    a.MergeWith(b);
    EXPECT_FALSE(a.IsValid(CFeatureProperties::kCycleList));
    // Both records are named Beacon, yet the name is no longer valid after merging. Its bit
    // belongs to CNameProp and is asked for there, not in the record's own mask.
    EXPECT_FALSE(a.GetName().IsValid(CNameProp::kName));

    // Item type and format version are not compared.
    CFeatureProperties c = Filled();
    CFeatureProperties d = Filled();
    d.SetItemType(ItemType::Landmass);
    EXPECT_TRUE(c == d);
}

TEST(FeatureProperties, ARenameIsAnotherNonEmptyNameWithEverythingElseEqual)
{
    struct Case {
        const char* what;
        std::function<void(CFeatureProperties&)> change;
        bool rename;
    };
    // One row alone is a rename. The others leave the name as it was, empty it, or change
    // something else along with it.
    const Case cases[] = {
        {"the same record", [](CFeatureProperties&) {}, false},
        {"a new name", [](CFeatureProperties& p) { p.SetName(Named(wxS("Other"))); }, true},
        {"an empty name", [](CFeatureProperties& p) { p.SetName(Named(wxString())); }, false},
        {"a new name and LightBlocking",
         [](CFeatureProperties& p) {
             p.SetName(Named(wxS("Other")));
             p.SetLightBlocking(false);
         },
         false},
        {"a new name and a narrower mask",
         [](CFeatureProperties& p) {
             p.SetName(Named(wxS("Other")));
             // This narrows the mask and sets no new picture, so a difference in the mask is
             // enough to make it more than a rename.
             p.InvalidateImage();
         },
         false},
        {"a new name and a new scale",
         [](CFeatureProperties& p) {
             p.SetName(Named(wxS("Other")));
             p.SetScale(2);
         },
         false},
    };
    const CFeatureProperties current = Filled();
    for (const Case& c : cases) {
        // Each case starts from a fresh record, so changes do not add up from row to row.
        CFeatureProperties incoming = Filled();
        c.change(incoming);
        EXPECT_EQ(current.DiffersOnlyInName(incoming), c.rename) << c.what;
    }
}

TEST(FeatureProperties, EveryFieldRoundTripsThroughBothForms)
{
    CFeatureProperties written = Filled();
    const std::string binary = WriteBinary([&](CMapArchive& ar) { written.Serialize(ar); });
    CFeatureProperties fromBinary;
    // The binary form is read with the version handed in, while the XML below carries it in its
    // own version attribute.
    ASSERT_TRUE(ReadBinary(binary, 0, 26, [&](CMapArchive& ar) { fromBinary.Serialize(ar); }));
    EXPECT_TRUE(fromBinary == Filled());
    // Equality ignores alpha, so the comparison above would miss a lost alpha byte; the full value
    // is checked for that.
    EXPECT_EQ(fromBinary.GetColor(), 0xFF112233u);

    const std::string xml = WriteXml([&](CMapArchive& ar) { written.Serialize(ar); });
    CFeatureProperties fromXml;
    ASSERT_TRUE(ReadXml(xml, [&](CMapArchive& ar) { fromXml.Serialize(ar); }));
    EXPECT_TRUE(fromXml == Filled());
    // The picture's texts: name, category, set.
    const std::vector<std::string> values = XmlValues(xml);
    // Searched by value, since the list name is also stored as a Text0. The order is the reverse
    // of the constructor's arguments, and also of the order CFeatureList writes.
    const auto name = std::find(values.begin(), values.end(), "FeatureProp/Text0=Pic.png");
    // If the text is not found the distance is 0, so this also keeps name[1] and name[2] within
    // the vector.
    ASSERT_TRUE(values.end() - name >= 3);
    EXPECT_EQ(name[1], "FeatureProp/Text1=Cat");
    EXPECT_EQ(name[2], "FeatureProp/Text2=Set");

    // Written with no main frame and an empty cycle list: a count of 0.
    CFeatureProperties plain;
    const std::string empty = WriteXml([&](CMapArchive& ar) { plain.Serialize(ar); });
    EXPECT_NE(empty.find("<Children Ct=\"0\"/>"), std::string::npos) << empty;
    // Starts with two cycle entries, so an empty result shows that a count of 0 clears what was
    // there.
    CFeatureProperties readEmpty = Filled();
    ASSERT_TRUE(ReadXml(empty, [&](CMapArchive& ar) { readEmpty.Serialize(ar); }));
    EXPECT_TRUE(readEmpty.CycleList().empty());
}

TEST(FeatureProperties, OlderFilesLeaveOutTheFieldsOfLaterVersions)
{
    CFeatureProperties record = Filled();

    // 0.20: no strength, blend mode, cycle list, list name or stroke; a
    // colorized picture blends additively.
    CFeatureProperties old20;
    // Only LightBlocking is taken out. The strength of 40, the list name and the stroke are still
    // in the text, and the reader must pass over them because of the version.
    ASSERT_TRUE(ReadXml(XmlAtVersion(record, 20, {"<LightBlocking>1</LightBlocking>"}), [&](CMapArchive& ar) { old20.Serialize(ar); }));
    EXPECT_EQ(old20.GetColorBlendMode(), 1);
    EXPECT_EQ(old20.GetColorizeOpacity(), 100);
    EXPECT_TRUE(old20.CycleList().empty());
    EXPECT_FALSE(old20.GetStroke().GetShow());
    EXPECT_EQ(old20.GetScale(), 1.75);
    // The same old format without colorizing gives blend mode 0 where it gave 1 above: the mode is
    // derived from the colorize flag, as the stored 2 does not count at this version.
    record.SetColorize(false);
    CFeatureProperties plain20;
    ASSERT_TRUE(ReadXml(XmlAtVersion(record, 20, {"<LightBlocking>1</LightBlocking>"}), [&](CMapArchive& ar) { plain20.Serialize(ar); }));
    EXPECT_EQ(plain20.GetColorBlendMode(), 0);

    // 0.22: the cycle list and the stroke, not the list name.
    CFeatureProperties old22;
    // With its element gone the list name must fall back to the default, while the stroke must
    // still be read correctly, size 9 included.
    ASSERT_TRUE(ReadXml(XmlAtVersion(Filled(), 22, {"<Text0>Coast</Text0>"}), [&](CMapArchive& ar) { old22.Serialize(ar); }));
    EXPECT_EQ(old22.CycleList().size(), 2u);
    EXPECT_EQ(old22.GetColorBlendMode(), 2);
    EXPECT_EQ(old22.GetFeatureListName(), wxS("MyFeatures"));
    EXPECT_TRUE(old22.GetStroke().GetShow());
    EXPECT_EQ(old22.GetStroke().GetSize(), 9);
}

TEST(FeatureProperties, ADamagedCycleListCountIsRefusedAtOnce)
{
    CFeatureProperties record;
    // A text that is easy to find in the bytes. The list name directly follows the cycle list
    // count, so it marks where the count lies.
    record.SetFeatureListName(wxS("ZZZZ"));
    std::string binary = WriteBinary([&](CMapArchive& ar) { record.Serialize(ar); });
    const std::string countThenName = Bytes().Int(0).Text("ZZZZ");
    const size_t at = binary.find(countThenName);
    ASSERT_NE(at, std::string::npos);
    // The count takes the four bytes before the name. It now claims 2147483647 entries where none
    // are stored, and the read must fail with the list still empty.
    binary.replace(at, 4, Bytes().Int(2147483647).Str());
    CFeatureProperties read;
    EXPECT_FALSE(ReadBinary(binary, 0, 26, [&](CMapArchive& ar) { read.Serialize(ar); }));
    EXPECT_TRUE(read.CycleList().empty());

    std::string xml = WriteXml([&](CMapArchive& ar) { record.Serialize(ar); });
    const std::string ct = "Ct=\"0\"";
    xml.replace(xml.find(ct), ct.size(), "Ct=\"2147483647\"");
    CFeatureProperties readXml;
    EXPECT_FALSE(ReadXml(xml, [&](CMapArchive& ar) { readXml.Serialize(ar); }));
    EXPECT_TRUE(readXml.CycleList().empty());
}
