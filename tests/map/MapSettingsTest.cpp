/*
 * Checks how a CMapSettings record goes into a map file and comes back, in binary and in XML, and
 * how map lengths, resolutions and preset sizes are worked out. One Serialize method serves both
 * directions: the archive handed to it decides whether the record is written or filled. The record
 * tests therefore build bytes or text, read them into a fresh record and compare the two. Values
 * have no names in the binary form, so moving or adding a field in Serialize breaks the byte lists
 * here. The unit tests at the end call plain conversion functions and need no archive.
 */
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
    // The three SizeUnit entries are the width, height and distance units. They share one name, so
    // their order alone tells them apart. SizeWX shows as empty because its numbers are
    // attributes, not text, which is why the size is checked on its own below.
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
    // The three length units get different values, 1, 2 and 3, so that two of them swapped in
    // Serialize would show in the bytes. Most other fields move off their defaults too, so a field
    // that is not read back makes the records differ.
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
    // Twelve entries for eleven fields, as the size takes two integers, width first.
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
    // Ten digits turn 118.11023622047244 into 118.1102362, and equality has no tolerance, so a
    // record that has been through XML can differ from the one written.
    EXPECT_NE(fromXml, settings);
}

// A map file is outside input: every value is brought into what a map can
// be given, the doubles included, and a number that is not finite refuses
// the file.
TEST(MapSettings, ValuesOutsideTheirRangesAreBroughtIntoThem)
{
    // The inputs stand in the order the archive reads them, apart from the world unit text, which
    // is the same "mi" in each row.
    struct Case {
        const char* what;
        int preset, width, height, widthUnit, heightUnit, distanceUnit, resolutionUnit;
        double resolution, worldValue, mapUnit;
        int orientation;
        CMapSettings expected;
    };
    // Leaves WorldUnit at its default, which is the "mi" that the bytes below carry.
    const auto make = [](int preset, wxSize size, int w, int h, int d, int r, double res, double value, double unit,
                         int orientation) {
        CMapSettings m;
        m.SizePreset = preset;
        m.Size = size;
        m.WidthUnit = w;
        m.HeightUnit = h;
        m.DistanceUnit = d;
        m.ResolutionUnit = r;
        m.Resolution = res;
        m.WorldUnitValue = value;
        m.MapUnit = unit;
        m.Orientation = orientation;
        return m;
    };
    // The first two rows give the limits: preset 0 to 9, sides 1 to 20000, length units 0 to 3,
    // resolution unit 0 to 2, resolution 10 to 5000, orientation 0 to 1. The world value and map
    // unit have a lower limit of 0.01, so 0 and -4 both become 0.01 and neither can end up as a
    // zero divisor.
    const Case cases[] = {
        {"below every range", -3, -20, 0, -1, -9, -2, -5, 9.5, 0, -4, -1,
         make(0, {1, 1}, 0, 0, 0, 0, 10, 0.01, 0.01, 0)},
        {"above every range", 10, 40000, 600, 4, 9, 7, 3, 6000, 2, 3, 2,
         make(9, {20000, 600}, 3, 3, 3, 2, 5000, 2, 3, 1)},
        {"inside", 3, 2480, 3507, 3, 3, 1, 1, 300, 0.5, 200, 0,
         make(3, {2480, 3507}, 3, 3, 1, 1, 300, 0.5, 200, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string bytes = Bytes()
                                      .Int(c.preset)
                                      .Int(c.width)
                                      .Int(c.height)
                                      .Int(c.widthUnit)
                                      .Int(c.heightUnit)
                                      .Int(c.distanceUnit)
                                      .Int(c.resolutionUnit)
                                      .Double(c.resolution)
                                      .Text("mi")
                                      .Double(c.worldValue)
                                      .Double(c.mapUnit)
                                      .Int(c.orientation);
        CMapSettings read;
        // Bringing a value into its range is not an error: the read still succeeds.
        EXPECT_TRUE(ReadBinary(bytes, 0, 26, [&](CMapArchive& ar) { read.Serialize(ar); }));
        EXPECT_EQ(read, c.expected);
        EXPECT_EQ(read.Size, c.expected.Size);
        EXPECT_EQ(read.Resolution, c.expected.Resolution);
    }

    // A number that is not finite refuses the file, in both forms.
    const std::string bytes = Bytes()
                                  .Int(0)
                                  .Int(10)
                                  .Int(10)
                                  .Int(0)
                                  .Int(0)
                                  .Int(0)
                                  .Int(0)
                                  .Double(std::nan(""))
                                  .Text("mi")
                                  .Double(1)
                                  .Double(100)
                                  .Int(1);
    CMapSettings read;
    EXPECT_FALSE(ReadBinary(bytes, 0, 26, [&](CMapArchive& ar) { read.Serialize(ar); }));
    std::string xml = WriteXml([](CMapArchive& ar) { CMapSettings().Serialize(ar); });
    // Both strings are 12 characters long, so just the number changes and the element stays well
    // formed. The binary case puts its NaN in the resolution, this one an infinity in the map
    // unit.
    xml.replace(xml.find("<MapUnit>100"), 12, "<MapUnit>inf");
    EXPECT_FALSE(ReadXml(xml, [&](CMapArchive& ar) { read.Serialize(ar); }));
}

// In XML the three doubles are read only from elements of their own name;
// the rest goes by position. A missing resolution keeps the record's own.
TEST(MapSettings, AnXmlMapWithoutAResolutionKeepsTheRecordsOwn)
{
    CMapSettings written;
    written.WorldUnit = wxS("km");
    written.WorldUnitValue = 2.5;
    written.MapUnit = 40;
    written.Orientation = ORIENTATION_PORTRAIT;
    std::string xml = WriteXml([&](CMapArchive& ar) { written.Serialize(ar); });
    // The closing bracket in the search text keeps it from matching <ResolutionUnit>, which comes
    // earlier.
    const size_t from = xml.find("<Resolution>");
    const size_t to = xml.find("</Resolution>") + std::string("</Resolution>").size();
    ASSERT_NE(from, std::string::npos);
    xml.erase(from, to - from);
    CMapSettings read;
    ASSERT_TRUE(ReadXml(xml, [&](CMapArchive& ar) { read.Serialize(ar); }));
    // 300 is the default that the fresh record already held. The fields after the gap have values
    // other than their defaults, so the checks below would catch a reader that lost its place at
    // the missing element.
    EXPECT_EQ(read.Resolution, 300.0);
    EXPECT_EQ(read.WorldUnit, wxS("km"));
    EXPECT_EQ(read.WorldUnitValue, 2.5);
    EXPECT_EQ(read.MapUnit, 40.0);
    EXPECT_EQ(read.Orientation, ORIENTATION_PORTRAIT);

    // An empty world unit: no bytes in the binary form, an empty element in
    // XML; both read back empty.
    CMapSettings empty;
    empty.WorldUnit.clear();
    for (const bool binary : {true, false}) {
        CMapSettings back;
        if (binary) {
            const std::string bytes = WriteBinary([&](CMapArchive& ar) { empty.Serialize(ar); });
            // In file order: preset 4, size 8, four units 16, resolution 8, then 4 bytes that an
            // empty text still takes, no characters, two doubles 16 and orientation 4, which makes
            // 60.
            EXPECT_EQ(bytes.size(), size_t(4 + 8 + 4 * 4 + 8 + 4 + 0 + 8 + 8 + 4));
            ASSERT_TRUE(ReadBinary(bytes, 0, 26, [&](CMapArchive& ar) { back.Serialize(ar); }));
        } else {
            const std::string text = WriteXml([&](CMapArchive& ar) { empty.Serialize(ar); });
            ASSERT_TRUE(ReadXml(text, [&](CMapArchive& ar) { back.Serialize(ar); }));
        }
        EXPECT_EQ(back, empty) << binary;
    }
}

TEST(MapSettings, EqualityIsExact)
{
    CMapSettings a, b;
    EXPECT_EQ(a, b);
    b.WorldUnit = wxS("MI");
    EXPECT_NE(a, b);
    b = a;
    // NaN is unequal to everything, itself included, so a record holding one differs even from
    // itself. Equality must go by the values and not take a shortcut when both sides are the same
    // object.
    b.Resolution = a.Resolution = std::nan("");
    EXPECT_NE(a, b);
    EXPECT_NE(a, a);
    CMapSettings c;
    c.WorldUnit = wxS("leagues");
    CMapSettings& same = c;
    // Assigning a record to itself must leave its text intact.
    c = same;
    EXPECT_EQ(c.WorldUnit, wxS("leagues"));
}

// The view draws a map through one bitmap of the map's size, so a size that
// the bitmap guard refuses could never be shown: reading it marks the file
// damaged with the size in the reason and leaves the record's size as it
// was. Each side is first brought into 1 to 20000 pixels.
TEST(MapSettings, MapSizesTheViewCanNeverShowAreRefused)
{
    // The sides are limited first and the bitmap guard sees the result: 900000000 x 600 becomes
    // 20000 x 600 and passes. 8192 x 8192, or 67108864 pixels, is still accepted, while one more
    // row of 8192 is refused.
    struct Case {
        int width, height;
        bool read;
    } const cases[] = {
        {1600, 1200, true},       {32767, 2048, true},   {8192, 8192, true},   {0, 40, true},
        {-20, 32767, true},       {32768, 1, true},      {1, 32768, true},     {8192, 8193, false},
        {900000000, 600, true},   {0, 900000000, true},  {20000, 20000, false}, {INT32_MAX, INT32_MAX, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
        CMapSettings stored;
        stored.Size = wxSize(c.width, c.height);
        // Writing does not limit the size, so the raw numbers reach the file and the reader has to
        // deal with them.
        const std::string bytes = WriteBinary([&](CMapArchive& ar) { stored.Serialize(ar); });
        const std::string xml = WriteXml([&](CMapArchive& ar) { stored.Serialize(ar); });
        // The archives are built by hand here because the checks below need their state and error
        // text after the read.
        CMapArchive binary(MapFileContent{qlmtest::BinaryHeader(0, CMapArchive::kFormatMinor) + bytes}, MAP_FILE_BINARY);
        CMapArchive text(MapFileContent{xml}, MAP_FILE_XML);
        for (CMapArchive* archive : {&binary, &text}) {
            CMapSettings read;
            // A size that is neither the default nor in any row, so a refused read that changed it
            // would be noticed.
            read.Size = wxSize(77, 55);
            read.Serialize(*archive);
            EXPECT_EQ(archive->IsOk(), c.read) << archive->GetError();
            if (c.read) {
                // Each side is brought into 1 to 20000 pixels.
                EXPECT_EQ(read.Size, wxSize(std::clamp(c.width, 1, kMaxMapSizePx),
                                            std::clamp(c.height, 1, kMaxMapSizePx)));
            } else {
                EXPECT_EQ(read.Size, wxSize(77, 55));
                // The reason names the numbers as the file gave them, before limiting: the last
                // row must report 2147483647 on both sides, not 20000.
                EXPECT_NE(archive->GetError().Find(wxString::Format("%d x %d pixels", c.width, c.height)),
                          wxNOT_FOUND)
                    << archive->GetError();
            }
        }
    }
}

TEST(MapUnits, LengthsAndResolutionsConvertThroughInches)
{
    // At 300 pixels per inch, 3750 pixels are 12.5 inches, and times 2.54 that is 31.75 cm. Each
    // row is checked in both directions.
    struct Case {
        double pixels;
        int unit;
        double shown;
    } const lengths[] = {
        {3750, LENGTH_PIXELS, 3750}, {3750, LENGTH_INCHES, 12.5},
        {3750, LENGTH_CENTIMETERS, 31.75}, {3750, LENGTH_MILLIMETERS, 317.5},
    };
    for (const Case& c : lengths) {
        SCOPED_TRACE(c.unit);
        EXPECT_NEAR(FromPixels(c.pixels, c.unit, 300), c.shown, 1e-9);
        EXPECT_NEAR(ToPixels(c.shown, c.unit, 300), c.pixels, 1e-9);
    }
    // The factor is 1 / 2.54, the inches in a centimeter: 300 per inch is about 118.11 per
    // centimeter and 11.811 per millimeter.
    EXPECT_DOUBLE_EQ(FromPixelsPerInch(300, DENSITY_PIXELS_PER_CENTIMETER), 300 * 0.3937007874015748);
    EXPECT_DOUBLE_EQ(FromPixelsPerInch(300, DENSITY_PIXELS_PER_MILLIMETER), 30 * 0.3937007874015748);
    EXPECT_DOUBLE_EQ(ToPixelsPerInch(FromPixelsPerInch(300, DENSITY_PIXELS_PER_MILLIMETER), 2), 300);
    EXPECT_EQ(ToPixelsPerInch(5, DENSITY_PIXELS_PER_INCH), 5);
    // 2549 px shown in cm with two decimals reads back one pixel smaller.
    EXPECT_EQ(wxString::Format("%0.2f", FromPixels(2549, LENGTH_CENTIMETERS, 300)), wxS("21.58"));
    // 21.58 / 2.54 * 300 is about 2548.8, and the cast drops the fraction. A step of 0.01 cm is
    // about 1.18 pixels, so no two-decimal value gives 2549: the next one, 21.59, is already 2550.
    // Text shown to the user therefore cannot stand in for the stored pixel size.
    EXPECT_EQ(int(ToPixels(21.58, LENGTH_CENTIMETERS, 300)), 2548);
    EXPECT_EQ(int(ToPixels(21.59, LENGTH_CENTIMETERS, 300)), 2550);
}

TEST(MapUnits, APresetIsRecognisedWithinATenthOfItsUnitEitherWayRound)
{
    // The tolerance is in the preset's own unit. At 300 pixels per inch a tenth of an inch is 30
    // pixels, so 2581 misses Letter's 2550 by 31, while a tenth of a millimeter is little more
    // than one pixel. A4 still matches because 2480 x 3507 is 209.97 x 296.93 mm.
    struct Case {
        int width, height;
        double resolution;
        const char* preset;
    } const cases[] = {
        {2550, 3300, 300, "Letter"},
        {3300, 2550, 300, "Letter"},
        {2551, 3300, 300, "Letter"},  // 8.503 in
        {2581, 3300, 300, "Custom"},  // 8.603 in
        {2480, 3507, 300, "A4"},
        {3543, 1772, 300, "300 mm x 150 mm (2:1)"},
        {3600, 1800, 300, "12 in x 6 in (2:1)"},
        {1275, 1650, 150, "Letter"},
        {3750, 2500, 300, "Custom"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
        EXPECT_EQ(GetMapSizePresetName(MatchPresetSize(wxSize(c.width, c.height), c.resolution)),
                  wxString::FromUTF8(c.preset));
    }
    // Ten rows, each at its own position.
    for (int i = 0; i < kMapSizePresetCount; ++i)
        EXPECT_EQ(kMapSizePresets[i].Id, i);
    // 0 and 9 are the first and last ids, the same limits a preset read from a file is brought
    // into. 0 is also the answer when no preset fits.
    EXPECT_EQ(GetMapSizePresetName(0), wxS("Custom"));
    EXPECT_EQ(GetMapSizePresetName(9), wxS("300 mm x 150 mm (2:1)"));
    // A square counts as portrait; landscape needs a width greater than the height, if by a single
    // pixel.
    EXPECT_EQ(OrientationOf(wxSize(500, 500)), ORIENTATION_PORTRAIT);
    EXPECT_EQ(OrientationOf(wxSize(501, 500)), ORIENTATION_LANDSCAPE);
}
