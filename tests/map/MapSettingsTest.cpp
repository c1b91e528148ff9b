#include "map/MapSettings.h"

#include "records/MapArchive.h"
#include "support/RecordArchive.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using qlmtest::Bytes;
using qlmtest::ReadBinary;
using qlmtest::ReadXml;
using qlmtest::WriteBinary;
using qlmtest::WriteXml;
using qlmtest::XmlValues;

TEST(MapSettings, TheDefaultRecordWritesElevenValuesInTheMapSection)
{
    CMapSettings settings;
    const std::vector<std::string> expected = {
        "Map/SizePreset=0", "Map/SizeWX=",         "Map/SizeUnit=0",       "Map/SizeUnit=0",
        "Map/SizeUnit=0",   "Map/ResolutionUnit=0", "Map/Resolution=300",  "Map/WorldUnit0=mi",
        "Map/WorldUnitValue=1", "Map/MapUnit=100",  "Map/Orientation=1",
    };
    const std::string xml = WriteXml([&](CMapArchive& ar) { settings.Serialize(ar); });
    EXPECT_EQ(XmlValues(xml), expected);
    EXPECT_NE(xml.find("<SizeWX W=\"10\" H=\"10\"/>"), std::string::npos) << xml;
}

TEST(MapSettings, TheBinaryFormIsPositionalAndRoundTripsExactly)
{
    CMapSettings settings;
    settings.SizePreset = 4;
    settings.Size = wxSize(3750, 2500);
    settings.WidthUnit = LENGTH_INCHES;
    settings.HeightUnit = LENGTH_CENTIMETERS;
    settings.DistanceUnit = LENGTH_MILLIMETERS;
    settings.ResolutionUnit = DENSITY_PIXELS_PER_CENTIMETER;
    settings.Resolution = 118.11023622047244;
    settings.WorldUnit = wxS("leagues");
    settings.WorldUnitValue = 3.5;
    settings.MapUnit = 250.0;
    settings.Orientation = ORIENTATION_PORTRAIT;
    const std::string bytes = WriteBinary([&](CMapArchive& ar) { settings.Serialize(ar); });
    const std::string expected = Bytes()
                                     .Int(4)
                                     .Int(3750)
                                     .Int(2500)
                                     .Int(1)
                                     .Int(2)
                                     .Int(3)
                                     .Int(1)
                                     .Double(118.11023622047244)
                                     .Text("leagues")
                                     .Double(3.5)
                                     .Double(250.0)
                                     .Int(0);
    EXPECT_EQ(bytes, expected);
    CMapSettings read;
    ASSERT_TRUE(ReadBinary(bytes, 0, 26, [&](CMapArchive& ar) { read.Serialize(ar); }));
    EXPECT_EQ(read, settings);

    // The XML form keeps ten significant digits.
    CMapSettings fromXml;
    const std::string xml = WriteXml([&](CMapArchive& ar) { settings.Serialize(ar); });
    ASSERT_TRUE(ReadXml(xml, [&](CMapArchive& ar) { fromXml.Serialize(ar); }));
    EXPECT_EQ(fromXml.Resolution, 118.1102362);
    EXPECT_NE(fromXml, settings);
}

TEST(MapSettings, ValuesOutsideTheirRangesAreBroughtIntoThem)
{
    const std::string bytes =
        Bytes().Int(-3).Int(-20).Int(40).Int(9).Int(-1).Int(2).Int(5).Double(300).Text("mi").Double(1).Double(100).Int(7);
    CMapSettings read;
    ASSERT_TRUE(ReadBinary(bytes, 0, 26, [&](CMapArchive& ar) { read.Serialize(ar); }));
    EXPECT_EQ(read.SizePreset, 0);
    EXPECT_EQ(read.Size, wxSize(0, 40));
    EXPECT_EQ(read.WidthUnit, LENGTH_MILLIMETERS);
    EXPECT_EQ(read.HeightUnit, LENGTH_PIXELS);
    EXPECT_EQ(read.ResolutionUnit, DENSITY_PIXELS_PER_MILLIMETER);
    EXPECT_EQ(read.Orientation, ORIENTATION_LANDSCAPE);
}

TEST(MapSettings, EqualityIsExact)
{
    CMapSettings a, b;
    EXPECT_EQ(a, b);
    b.WorldUnit = wxS("MI");
    EXPECT_NE(a, b);
    b = a;
    b.Resolution = a.Resolution = std::nan("");
    EXPECT_NE(a, b);
}

// The view draws a map through one bitmap of the map's size, so a size that
// the bitmap guard refuses could never be shown: reading it marks the file
// damaged with the size in the reason and leaves the record's size as it
// was. A side of 0 (or a negative one) stays the empty map it always was.
TEST(MapSettings, MapSizesTheViewCanNeverShowAreRefused)
{
    struct Case {
        int width, height;
        bool read;
    } const cases[] = {
        {1600, 1200, true},       {32767, 2048, true},   {8192, 8192, true},   {0, 40, true},
        {-20, 32767, true},       {32768, 1, false},     {1, 32768, false},    {8192, 8193, false},
        {900000000, 600, false},  {0, 900000000, false}, {INT32_MAX, INT32_MAX, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
        CMapSettings stored;
        stored.Size = wxSize(c.width, c.height);
        const std::string bytes = WriteBinary([&](CMapArchive& ar) { stored.Serialize(ar); });
        const std::string xml = WriteXml([&](CMapArchive& ar) { stored.Serialize(ar); });
        CMapArchive binary(MapFileContent{qlmtest::BinaryHeader(0, 26) + bytes}, MAP_FILE_BINARY);
        CMapArchive text(MapFileContent{xml}, MAP_FILE_XML);
        for (CMapArchive* archive : {&binary, &text}) {
            CMapSettings read;
            read.Size = wxSize(77, 55);
            read.Serialize(*archive);
            EXPECT_EQ(archive->IsOk(), c.read) << archive->GetError();
            if (c.read) {
                EXPECT_EQ(read.Size, wxSize(std::max(c.width, 0), std::max(c.height, 0)));
            } else {
                EXPECT_EQ(read.Size, wxSize(77, 55));
                EXPECT_NE(archive->GetError().Find(wxString::Format("%d x %d pixels", c.width, c.height)),
                          wxNOT_FOUND)
                    << archive->GetError();
            }
        }
    }
}
