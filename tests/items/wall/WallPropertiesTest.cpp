/*
 * Checks the wall record and the wall tool's settings through their public calls alone, with no
 * map or drawing. The record tests build a CWallProperties, change its band through Band(), and
 * send it through masked copying, merging, comparison or an archive. Storage tests write to a
 * string and read that into a fresh record, so whatever the reader does not set shows as a factory
 * default. One helper turns XML written now into an older format, and the final test covers
 * defaults and style loading of the tool settings.
 */
#include "items/wall/WallProperties.h"
#include "items/wall/WallToolSettings.h"

#include "records/StyleRecord.h"
#include "support/RecordArchive.h"

#include <gtest/gtest.h>

#include <tinyxml2.h>

#include <memory>

using qlmtest::ReadBinary;
using qlmtest::ReadXml;
using qlmtest::WriteBinary;
using qlmtest::WriteXml;
using qlmtest::XmlDocument;

namespace {

CNameProp Named(const char* name)
{
    CNameProp prop;
    prop.SetName(wxString::FromUTF8(name));
    return prop;
}

TEST(WallProperties, FactoryDefaultsAndTheWidthWithTheOutline)
{
    CWallProperties wall;
    EXPECT_EQ(wall.GetItemType(), ItemType::Wall);
    EXPECT_TRUE(wall.GetBand().GetShow());
    EXPECT_EQ(wall.GetSize(), 12);
    EXPECT_FALSE(wall.GetBand().GetShowNotches());
    EXPECT_EQ(wall.GetBand().GetNotchSize(), 8);
    EXPECT_EQ(wall.GetBand().GetNotchShape(), CWallBandProp::kNotchSquare);
    EXPECT_EQ(wall.GetBand().GetSolidFill().GetColor(), 0xFF808080u);
    EXPECT_FALSE(wall.GetBand().GetStroke().GetShow());
    EXPECT_EQ(wall.GetBand().GetStroke().GetSize(), 10);
    // The outline counts whether shown or not.
    COutlineProp outline = wall.GetBand().GetOutline();
    outline.SetShow(false);
    wall.Band().SetOutline(outline);
    // The band is 12 wide, so the hidden outline accounts for the other 2.
    EXPECT_DOUBLE_EQ(wall.GetBand().GetWidthWithOutline(), 14.0);

    CWallProperties pool;
    pool.SetName(Named("Pool wall"));
    // Size comes from the argument, and the name set beforehand has to survive the loading of
    // defaults.
    pool.LoadDefaultsWithSize(40, CStyleRecord());
    EXPECT_EQ(pool.GetSize(), 40);
    EXPECT_EQ(pool.GetName().GetName(), "Pool wall");
}

TEST(WallProperties, MaskedAssignmentCloneAndRename)
{
    CWallProperties source;
    source.SetSize(30);
    source.Band().SetNotchShape(CWallBandProp::kNotchCircle);
    // Excluding the size clears its valid bit, so Assign passes over it: target keeps its own 20
    // and not 30, while the notch shape, still valid, is carried across.
    source.ExcludeSize();
    CWallProperties target;
    target.SetSize(20);
    target.Assign(source);
    EXPECT_EQ(target.GetSize(), 20);
    EXPECT_EQ(target.GetBand().GetNotchShape(), CWallBandProp::kNotchCircle);

    // Clone returns a raw pointer that the caller owns.
    const std::unique_ptr<CItemProperties> clone(source.Clone());
    const auto* wall = dynamic_cast<const CWallProperties*>(clone.get());
    ASSERT_NE(wall, nullptr);
    // The clone takes over the mask as well: the excluded 30 is not copied, which leaves the
    // factory 12 in a field still marked as not valid.
    EXPECT_EQ(wall->GetSize(), 12);
    EXPECT_FALSE(wall->GetBand().IsValid(CWallBandProp::kSize));

    CWallProperties renamed;
    renamed.SetName(Named("North"));
    EXPECT_TRUE(CWallProperties().DiffersOnlyInName(renamed));
    renamed.SetSize(13);
    EXPECT_FALSE(CWallProperties().DiffersOnlyInName(renamed));
    // Equal records do not count as a rename: the names must differ and all else must match.
    EXPECT_FALSE(CWallProperties().DiffersOnlyInName(CWallProperties()));

    CWallProperties merged;
    CWallProperties other;
    other.Band().SetNotchPosition(3);
    // Merging keeps a field valid only where both records agree. The notch positions differ and
    // lose their valid bit; both sizes are 12 and stay valid.
    merged.MergeWith(other);
    EXPECT_FALSE(merged.GetBand().IsValid(CWallBandProp::kNotchPosition));
    EXPECT_TRUE(merged.GetBand().IsValid(CWallBandProp::kSize));
}

TEST(WallProperties, RoundTripsInBothForms)
{
    CWallProperties written;
    written.SetName(Named("Keep"));
    written.SetSize(24);
    written.Band().SetShow(false);
    written.Band().SetShowNotches(true);
    written.Band().SetNotchSize(5);
    written.Band().SetNotchShape(CWallBandProp::kNotchCircle);
    CShadowProp stroke = written.GetBand().GetStroke();
    stroke.SetShow(true);
    stroke.SetColor(0xFF123456);
    written.Band().SetStroke(stroke);

    CWallProperties fromXml;
    // Serialize serves both directions, and the archive it is given decides whether it writes or
    // reads.
    const std::string xml = WriteXml([&](CMapArchive& ar) { written.Serialize(ar); });
    ASSERT_TRUE(ReadXml(xml, [&](CMapArchive& ar) { fromXml.Serialize(ar); }));
    EXPECT_TRUE(fromXml == written);

    CWallProperties fromBinary;
    const std::string binary = WriteBinary([&](CMapArchive& ar) { written.Serialize(ar); });
    // Binary data gets its format version from the caller, here 0.26, whereas in XML the root
    // element states it.
    ASSERT_TRUE(ReadBinary(binary, 0, 26, [&](CMapArchive& ar) { fromBinary.Serialize(ar); }));
    EXPECT_TRUE(fromBinary == written);
    EXPECT_EQ(fromBinary.GetBand().GetStroke().GetColor(), 0xFF123456u);
}

// The walls of an area are stored as a wall's record is: the band with a
// wall's name and LightBlocking writes the bytes of the record it came from
// in both forms, and reads back whole; taken as a wall's, it gives the
// record its name and LightBlocking again.
TEST(WallProperties, AnAreasWallsAreStoredAsAWallsRecordIs)
{
    CWallProperties wall;
    wall.SetName(Named("West"));
    wall.SetLightBlocking(true);
    wall.SetSize(24);
    wall.Band().SetShowNotches(true);
    CShadowProp stroke = wall.GetBand().GetStroke();
    stroke.SetShow(true);
    wall.Band().SetStroke(stroke);
    CWallBandProp walls = wall.AsWalls();
    // Adapts a band to the callback the archive helpers expect. The band's Serialize wants the
    // file version passed in, so it is asked of the archive first. The returned function holds a
    // reference, so the band must outlive it, and reading fills that same band.
    const auto asWalls = [](CWallBandProp& band) {
        return [&band](CMapArchive& ar) {
            int major = 0;
            int minor = 0;
            ar.GetFileVersion(&major, &minor);
            band.Serialize(ar, major, minor);
        };
    };
    const std::string xml = WriteXml(asWalls(walls));
    EXPECT_EQ(xml, WriteXml([&](CMapArchive& ar) { wall.Serialize(ar); }));
    const std::string binary = WriteBinary(asWalls(walls));
    EXPECT_EQ(binary, WriteBinary([&](CMapArchive& ar) { wall.Serialize(ar); }));

    CWallBandProp fromXml;
    ASSERT_TRUE(ReadXml(xml, asWalls(fromXml)));
    EXPECT_TRUE(fromXml == walls);
    CWallBandProp fromBinary;
    ASSERT_TRUE(ReadBinary(binary, 0, 26, asWalls(fromBinary)));
    EXPECT_TRUE(fromBinary == walls);
    EXPECT_EQ(fromBinary.GetName().GetName(), "West");
    EXPECT_TRUE(fromBinary.GetLightBlocking());

    CWallProperties taken;
    taken.TakeWalls(fromBinary);
    EXPECT_EQ(taken.GetName().GetName(), "West");
    EXPECT_TRUE(taken.GetLightBlocking());
    EXPECT_EQ(taken.GetSize(), 24);
    EXPECT_TRUE(taken.GetBand().GetShowNotches());

    // Two walls that took the walls of differently named areas and were
    // then given one name are equal, and a rename of one is a rename: the
    // band's own copies of a name and LightBlocking take no part.
    CWallBandProp east(walls);
    east.SetName(Named("East"));
    east.SetLightBlocking(false);
    CWallProperties other;
    other.TakeWalls(east);
    taken.SetName(Named("North"));
    other.SetName(Named("North"));
    // The record of taken got true from the West band and other got false from east; this makes
    // the records agree while the bands inside them still differ.
    taken.SetLightBlocking(false);
    EXPECT_TRUE(taken == other);
    other.SetName(Named("South"));
    EXPECT_TRUE(taken.DiffersOnlyInName(other));
}

TEST(WallProperties, TheVisualWidthGrowsByTheOutlineInSinglePrecision)
{
    CWallProperties wall;
    // The product is formed in float, about 1.80000007, and only then widened and added to 12.
    // Worked out in double throughout it would give 13.8, and this exact comparison would fail.
    EXPECT_EQ(wall.GetBand().GetVisualWidth(), 12.0 + static_cast<double>(12.0f * 0.15f));
    EXPECT_EQ(wall.GetBand().GetVisualWidth(), 13.800000071525574);
    COutlineProp outline = wall.GetBand().GetOutline();
    outline.SetShow(false);
    wall.Band().SetOutline(outline);
    // A hidden outline adds nothing here, unlike in GetWidthWithOutline, which counts it
    // regardless.
    EXPECT_EQ(wall.GetBand().GetVisualWidth(), 12.0);
}

// The record written now, with the elements a file of an older format lacks
// taken out and the root saying that format: Show came with 0.20, the stroke
// with 0.21 (and LightBlocking with 0.22).
std::string OlderFile(const CWallProperties& written, int minor)
{
    // Serialize is not const because it also reads; with a writing archive the cast lets a const
    // record be passed.
    const std::string xml = WriteXml([&](CMapArchive& ar) { const_cast<CWallProperties&>(written).Serialize(ar); });
    tinyxml2::XMLDocument doc;
    EXPECT_EQ(doc.Parse(xml.data(), xml.size()), tinyxml2::XML_SUCCESS);
    tinyxml2::XMLElement* record = doc.RootElement()->FirstChildElement("WallProp");
    EXPECT_NE(record, nullptr);
    // Removes the first direct child of that name and does nothing when there is none.
    auto drop = [&](const char* name) {
        if (tinyxml2::XMLElement* e = record->FirstChildElement(name))
            record->DeleteChild(e);
    };
    // These two go whatever the minor, so the result matches an older file only for minors below
    // 21.
    drop("LightBlocking");
    drop("ShadowProp");
    if (minor < 20)
        drop("Show");
    tinyxml2::XMLPrinter body(nullptr, true);
    // Prints the record element alone, since XmlDocument wraps it in a new root that carries the
    // older version.
    record->Accept(&body);
    return XmlDocument(0, minor, body.CStr());
}

TEST(WallProperties, OlderFilesKeepTheValuesTheyLack)
{
    CWallProperties written;
    // Each value written differs from its default, so a field that was read can be told from one
    // left alone.
    written.Band().SetShow(false);
    written.SetSize(24);
    written.Band().SetNotchSize(5);
    CShadowProp stroke = written.GetBand().GetStroke();
    stroke.SetShow(true);
    stroke.SetSize(33);
    stroke.SetColor(0xFF123456);
    written.Band().SetStroke(stroke);

    // At 19 the Show element is gone and the reader keeps its default true; at 20 the stored false
    // is read.
    struct Case {
        int minor;
        bool show;
    } const cases[] = {{19, true}, {20, false}};
    for (const Case& c : cases) {
        CWallProperties read;
        ASSERT_TRUE(ReadXml(OlderFile(written, c.minor), [&](CMapArchive& ar) { read.Serialize(ar); })) << c.minor;
        EXPECT_EQ(read.GetBand().GetShow(), c.show) << c.minor;
        EXPECT_EQ(read.GetSize(), 24) << c.minor;
        EXPECT_EQ(read.GetBand().GetNotchSize(), 5) << c.minor;
        EXPECT_FALSE(read.GetBand().GetStroke().GetShow()) << c.minor;
        // The stroke was written with size 33, but its element is dropped in both cases, so the
        // default 10 remains.
        EXPECT_EQ(read.GetBand().GetStroke().GetSize(), 10) << c.minor;
        EXPECT_EQ(read.GetBand().GetStroke().GetOpacity(), 75) << c.minor;
        EXPECT_EQ(read.GetBand().GetStroke().GetColor(), 0xFF000000u) << c.minor;
    }
}

TEST(WallToolSettings, StraightLinesOfThePenMergedByDefault)
{
    const CWallToolSettings wall;
    EXPECT_EQ(wall.PenType, CToolSettings::kPenLine);
    EXPECT_EQ(wall.DrawShape, 3);
    EXPECT_TRUE(wall.Merge);
    // Merging is on for the wall tool only because its own defaults differ from the base settings.
    EXPECT_FALSE(CToolSettings().Merge);
    EXPECT_FALSE(wall.FromCenter);
    EXPECT_FALSE(wall.FixedRatio);
    EXPECT_EQ(wall.RatioWidth, 1);
    EXPECT_EQ(wall.RatioHeight, 1);
    EXPECT_EQ(wall.PolygonSides, 5);

    // A style record's block reaches the record; the rest stays.
    CStyleRecord style;
    // Both values are the opposite of the wall tool's defaults, so finding them afterwards proves
    // they came from the style.
    style.WallTool.PenType = CToolSettings::kPenBezier;
    style.WallTool.Merge = false;
    CWallToolSettings loaded;
    loaded.FractalFactor = 7;
    loaded.LoadDefaults(style);
    EXPECT_EQ(loaded.PenType, CToolSettings::kPenBezier);
    EXPECT_FALSE(loaded.Merge);
    EXPECT_EQ(loaded.FractalFactor, 7);
}

}  // namespace
