#include "render/ShapeFileReader.h"

#include "render/PathTestUtil.h"
#include "document/TestFiles.h"
#include "support/AllocationProbe.h"
#include "support/OddFiles.h"
#include "support/ShapeFileWriter.h"

#include <gtest/gtest.h>

#include <wx/filefn.h>
#include <wx/filename.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>

using Gdiplus::PointF;
using namespace pathtest;
using qlmtest::ShapeField;
using qlmtest::ShapeParts;
using qlmtest::WriteShapeFile;

namespace {

// A folder of its own for the files of one test, removed afterwards.
class ShapeFileReaderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        char pattern[] = "/tmp/qlm-shp-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        m_folder = pattern;
    }
    void TearDown() override { wxFileName::Rmdir(m_folder, wxPATH_RMDIR_RECURSIVE); }
    std::string Base(const char* name) const { return m_folder + "/" + name; }

    std::string m_folder;
};

// A part of a shape file written as a text.
bool WriteText(const std::string& path, const char* text)
{
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        return false;
    const bool written = std::fputs(text, file) >= 0;
    return std::fclose(file) == 0 && written;
}

const ShapeParts kSquare = {{{0, 0}, {0, 10}, {10, 10}, {10, 0}, {0, 0}}};

}  // namespace

TEST_F(ShapeFileReaderTest, PolygonsBecomeOnePathPairEachWithOneFigurePerRing)
{
    const ShapeParts holed = {{{-180, 90}, {-180, 80}, {-170, 80}, {-170, 90}, {-180, 90}},
                              {{-178, 88}, {-172, 88}, {-172, 82}, {-178, 82}, {-178, 88}}};
    const ShapeParts single = {{{10, -45}, {20, -45}, {20, -40}, {10, -45}}};
    ASSERT_TRUE(WriteShapeFile(Base("world"), SHPT_POLYGON, {holed, single},
                               {{"name", FTString, {"Isle", "Kap"}}, {"ID", FTInteger, {"1", "2"}}}));
    CShapeFileReader reader(Base("world"));
    ASSERT_EQ(reader.GetStatus(), ImportFileStatus::Read);
    EXPECT_EQ(reader.GetShapeType(), CShapeFileReader::kPolygon);
    EXPECT_EQ(reader.GetRecordCount(), 2);
    EXPECT_EQ(reader.GetFieldNames(), (std::vector<wxString>{wxS("name"), wxS("ID")}));
    EXPECT_EQ(reader.GetFieldTypes(), (std::vector<int>{FTString, FTInteger}));
    EXPECT_EQ(reader.GetNames(), (std::vector<wxString>{wxS("Isle"), wxS("Kap")}));
    ASSERT_EQ(reader.GetPaths().size(), 2u);
    ASSERT_EQ(reader.GetNodePaths().size(), 2u);

    // (-180, 90) becomes (0, 0); the hole is a second closed figure.
    const std::vector<PointF> drawn = reader.GetPaths()[0]->GetPoints();
    const std::vector<Gdiplus::BYTE> types = reader.GetPaths()[0]->GetTypes();
    ASSERT_EQ(drawn.size(), 10u);
    EXPECT_EQ(drawn[0].X, 0.f);
    EXPECT_EQ(drawn[0].Y, 0.f);
    EXPECT_EQ(types[0], S);
    EXPECT_EQ(types[4] & CLOSE, CLOSE);
    EXPECT_EQ(types[5], S);
    EXPECT_EQ(types[9] & CLOSE, CLOSE);
    const std::vector<Gdiplus::BYTE> nodeTypes = reader.GetNodePaths()[0]->GetTypes();
    ASSERT_EQ(nodeTypes.size(), 10u);
    EXPECT_EQ(nodeTypes[5], S);
    EXPECT_EQ(nodeTypes[9] & CLOSE, 0);
    // (10, -45) becomes (190, 135).
    const std::vector<PointF> second = reader.GetPaths()[1]->GetPoints();
    EXPECT_EQ(second[0].X, 190.f);
    EXPECT_EQ(second[0].Y, 135.f);

    const Gdiplus::RectF bounds = reader.GetBounds();
    EXPECT_FLOAT_EQ(bounds.X, -180.f);
    EXPECT_FLOAT_EQ(bounds.Y, -45.f);
    EXPECT_FLOAT_EQ(bounds.Width, 200.f);
    EXPECT_FLOAT_EQ(bounds.Height, 135.f);
}

TEST_F(ShapeFileReaderTest, PolylinesGiveOnePathPairPerPart)
{
    const ShapeParts twoParts = {{{0, 0}, {5, 5}}, {{10, 10}, {20, 10}, {30, 0}}};
    ASSERT_TRUE(WriteShapeFile(Base("roads"), SHPT_ARC, {twoParts, twoParts, twoParts},
                               {{"name", FTString, {"a", "b", "c"}}}));
    CShapeFileReader reader(Base("roads"));
    ASSERT_EQ(reader.GetStatus(), ImportFileStatus::Read);
    EXPECT_EQ(reader.GetPaths().size(), 6u);
    EXPECT_EQ(reader.GetNames().size(), 3u);
    EXPECT_EQ(reader.GetPaths()[1]->GetPointCount(), 3);
    EXPECT_EQ(reader.GetPaths()[1]->GetTypes()[2] & CLOSE, 0);
}

// Names come from the string field called "name" in any case (the first
// such); an empty field gives an empty name.
TEST_F(ShapeFileReaderTest, NamesComeFromTheFieldCalledNameInAnyCase)
{
    struct Case {
        std::vector<ShapeField> fields;
        std::vector<wxString> names;
        int field;
    };
    const Case cases[] = {
        {{{"NAME", FTString, {"x", "y"}}}, {wxS("x"), wxS("y")}, 0},
        {{{"ID", FTInteger, {"1", "2"}}, {"Name", FTString, {"x", "y"}}}, {wxS("x"), wxS("y")}, 1},
        {{{"name", FTString, {"x", "y"}}}, {wxS("x"), wxS("y")}, 0},
        {{{"label", FTString, {"first", "second"}}, {"name", FTString, {"", "own"}}}, {wxS(""), wxS("own")}, 1},
        {{{"name", FTString, {"own", ""}}, {"label", FTString, {"first", "second"}}}, {wxS("own"), wxS("")}, 0},
        {{{"name", FTString, {"K\xc3\xbcste", "Stra\xc3\x9f" "e"}}},
         {wxString::FromUTF8("K\xc3\xbcste"), wxString::FromUTF8("Stra\xc3\x9f" "e")},
         0},
        {{{"BoroName", FTString, {"x", "y"}}, {"NAMEN", FTString, {"x", "y"}}}, {}, -1},
        {{{"name", FTInteger, {"1", "2"}}}, {}, -1},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(n);
        const std::string base = Base(("names" + std::to_string(n++)).c_str());
        ASSERT_TRUE(WriteShapeFile(base, SHPT_POLYGON, {kSquare, kSquare}, c.fields));
        CShapeFileReader reader(base);
        EXPECT_EQ(reader.GetNames(), c.names);
        EXPECT_EQ(reader.GetNameField(), c.field);
        EXPECT_EQ(reader.GetPaths().size(), 2u);
    }
}

// The names are read in the code page the table names: its .cpg file
// first, then its header's language byte. The bytes and the names are
// those of iconv, which the format's reference readers convert with.
TEST_F(ShapeFileReaderTest, NamesAreReadInTheCodePageTheTableNames)
{
    struct Case {
        const char* name;
        const char* codePage;  // a .cpg text, or "LDID/n" for the language byte
        const char* cpg;       // a .cpg file written beside a language byte
        const char* bytes;
        const char* utf8;
    };
    const char* moscow = "\xD0\x9C\xD0\xBE\xD1\x81\xD0\xBA\xD0\xB2\xD0\xB0";
    const Case cases[] = {
        {"cp1251", "CP1251", nullptr, "\xCC\xEE\xF1\xEA\xE2\xE0", moscow},
        {"ansi1251", "ANSI 1251", nullptr, "\xCC\xEE\xF1\xEA\xE2\xE0", moscow},
        {"number1251", "1251", nullptr, "\xCC\xEE\xF1\xEA\xE2\xE0", moscow},
        {"koi8r", "KOI8-R", nullptr, "\xED\xCF\xD3\xCB\xD7\xC1", moscow},
        {"cp866", "866", nullptr, "\x8C\xAE\xE1\xAA\xA2\xA0", moscow},
        {"cp1250", "CP1250", nullptr, "\x8Eilinsk\xFD", "\xC5\xBDilinsk\xC3\xBD"},
        {"cp1254", "CP1254", nullptr, "\xDDstanbul", "\xC4\xB0stanbul"},
        {"iso88597", "88597", nullptr, "\xC1\xE8\xDE\xED\xE1", "\xCE\x91\xCE\xB8\xCE\xAE\xCE\xBD\xCE\xB1"},
        {"iso88595", "ISO-8859-5", nullptr, "\xBC\xDE\xE1\xDA\xD2\xD0", moscow},
        {"cp936", "CP936", nullptr, "\xB1\xB1\xBE\xA9", "\xE5\x8C\x97\xE4\xBA\xAC"},
        {"cp932", "CP932", nullptr, "\x93\x8C\x8B\x9E", "\xE6\x9D\xB1\xE4\xBA\xAC"},
        {"utf8", "UTF-8", nullptr, "K\xC3\xBCste", "K\xC3\xBCste"},
        // Converters that hold back a last letter a combining mark could
        // follow: the whole name, and in CP1258 the field "name" found.
        {"cp1255", "CP1255", nullptr, "\xE9\xF8\xE5\xF9\xEC\xE9\xED",
         "\xD7\x99\xD7\xA8\xD7\x95\xD7\xA9\xD7\x9C\xD7\x99\xD7\x9D"},
        {"cp1258", "CP1258", nullptr, "H\xE0 N\xF4\xF2i", "H\xC3\xA0 N\xE1\xBB\x99i"},
        {"ldid201", "LDID/201", nullptr, "\xCC\xEE\xF1\xEA\xE2\xE0", moscow},
        {"ldid38", "LDID/38", nullptr, "\x8C\xAE\xE1\xAA\xA2\xA0", moscow},
        {"ldid77", "LDID/77", nullptr, "\xB1\xB1\xBE\xA9", "\xE5\x8C\x97\xE4\xBA\xAC"},
        // The language byte writers set by default: ISO 8859-1, or UTF-8
        // where the text is UTF-8.
        {"ldid87", "LDID/87", nullptr, "K\xFCste", "K\xC3\xBCste"},
        {"ldid87utf8", "LDID/87", nullptr, "K\xC3\xBCste", "K\xC3\xBCste"},
        {"cpgfirst", "LDID/201", "KOI8-R", "\xED\xCF\xD3\xCB\xD7\xC1", moscow},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(WriteShapeFile(Base(c.name), SHPT_POLYGON, {kSquare}, {{"name", FTString, {c.bytes}}}, c.codePage));
        if (c.cpg)
            ASSERT_TRUE(WriteText(Base(c.name) + ".cpg", c.cpg));
        CShapeFileReader reader(Base(c.name));
        ASSERT_EQ(reader.GetStatus(), ImportFileStatus::Read);
        EXPECT_EQ(reader.GetNames(), (std::vector<wxString>{wxString::FromUTF8(c.utf8)}));
        EXPECT_TRUE(reader.GetUnknownCodePage().empty());
        ASSERT_TRUE(reader.ReadNamesFrom(0));
        EXPECT_EQ(reader.GetNames(), (std::vector<wxString>{wxString::FromUTF8(c.utf8)}));
    }

    // Field names are in the code page too.
    ASSERT_TRUE(WriteShapeFile(Base("fields"), SHPT_POLYGON, {kSquare},
                               {{"\xC8\xCC\xDF", FTString, {"\xCC\xEE\xF1\xEA\xE2\xE0"}}}, "CP1251"));
    CShapeFileReader fields(Base("fields"));
    EXPECT_EQ(fields.GetFieldNames(), (std::vector<wxString>{wxString::FromUTF8("\xD0\x98\xD0\x9C\xD0\xAF")}));

    // A code page nothing here converts from is named, and its bytes read
    // one a character.
    ASSERT_TRUE(WriteShapeFile(Base("unknown"), SHPT_POLYGON, {kSquare}, {{"name", FTString, {"K\xFCste"}}},
                               "NO-SUCH-PAGE"));
    CShapeFileReader unknown(Base("unknown"));
    ASSERT_EQ(unknown.GetStatus(), ImportFileStatus::Read);
    EXPECT_EQ(unknown.GetUnknownCodePage(), wxS("NO-SUCH-PAGE"));
    EXPECT_EQ(unknown.GetNames(), (std::vector<wxString>{wxString::FromUTF8("K\xC3\xBCste")}));
}

// The import dialog offers the text fields; the names are then read again
// from the one chosen, or dropped.
TEST_F(ShapeFileReaderTest, NamesAreReadAgainFromTheTextFieldChosen)
{
    ASSERT_TRUE(WriteShapeFile(Base("boroughs"), SHPT_POLYGON, {kSquare, kSquare},
                               {{"BoroCode", FTInteger, {"1", "2"}},
                                {"BoroName", FTString, {"Manhattan", "Bronx"}},
                                {"Shape_Leng", FTDouble, {"1.5", "2.5"}},
                                {"Kind", FTString, {"island", "mainland"}}}));
    CShapeFileReader reader(Base("boroughs"));
    ASSERT_EQ(reader.GetStatus(), ImportFileStatus::Read);
    EXPECT_EQ(reader.GetNameField(), -1);
    EXPECT_TRUE(reader.GetNames().empty());
    EXPECT_EQ(reader.GetTextFields(), (std::vector<int>{1, 3}));

    ASSERT_TRUE(reader.ReadNamesFrom(1));
    EXPECT_EQ(reader.GetNames(), (std::vector<wxString>{wxS("Manhattan"), wxS("Bronx")}));
    EXPECT_EQ(reader.GetNameField(), 1);
    EXPECT_FALSE(reader.ReadNamesFrom(0));  // a number field
    EXPECT_FALSE(reader.ReadNamesFrom(7));
    EXPECT_EQ(reader.GetNames(), (std::vector<wxString>{wxS("Manhattan"), wxS("Bronx")}));
    ASSERT_TRUE(reader.ReadNamesFrom(3));
    EXPECT_EQ(reader.GetNames(), (std::vector<wxString>{wxS("island"), wxS("mainland")}));
    ASSERT_TRUE(reader.ReadNamesFrom(-1));
    EXPECT_TRUE(reader.GetNames().empty());

    // A table gone since the first reading leaves the names as they were.
    ASSERT_TRUE(reader.ReadNamesFrom(1));
    ASSERT_EQ(std::remove((Base("boroughs") + ".dbf").c_str()), 0);
    EXPECT_FALSE(reader.ReadNamesFrom(3));
    EXPECT_EQ(reader.GetNames(), (std::vector<wxString>{wxS("Manhattan"), wxS("Bronx")}));
}

// GPS units, surveys and GIS exports write shapes with z values or
// measures: their x and y are read as those of the plain shapes.
TEST_F(ShapeFileReaderTest, ShapesWithZValuesOrMeasuresGiveTheirXAndY)
{
    struct Case {
        const char* name;
        int type;
        int base;
        size_t paths;
    };
    const Case cases[] = {
        {"polygonz", SHPT_POLYGONZ, CShapeFileReader::kPolygon, 1}, {"polygonm", SHPT_POLYGONM, CShapeFileReader::kPolygon, 1},
        {"arcz", SHPT_ARCZ, CShapeFileReader::kArc, 2},             {"arcm", SHPT_ARCM, CShapeFileReader::kArc, 2},
    };
    const ShapeParts twoRings = {{{-180, 90}, {-180, 80}, {-170, 80}, {-180, 90}},
                                 {{10, -45}, {20, -45}, {20, -40}, {10, -45}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(WriteShapeFile(Base(c.name), c.type, {twoRings}, {{"NAME", FTString, {"Track"}}}));
        CShapeFileReader reader(Base(c.name));
        ASSERT_EQ(reader.GetStatus(), ImportFileStatus::Read);
        EXPECT_EQ(reader.GetShapeType(), c.base);
        ASSERT_EQ(reader.GetPaths().size(), c.paths);
        EXPECT_EQ(reader.GetNames(), (std::vector<wxString>{wxS("Track")}));
        const std::vector<PointF> first = reader.GetPaths()[0]->GetPoints();
        ASSERT_EQ(first.size(), c.paths == 1 ? 8u : 4u);
        EXPECT_EQ(first[0].X, 0.f);
        EXPECT_EQ(first[0].Y, 0.f);
        const std::vector<PointF> last = reader.GetPaths().back()->GetPoints();
        EXPECT_EQ(last.back().X, 190.f);
        EXPECT_EQ(last.back().Y, 135.f);
    }
    for (int type : {SHPT_POINTZ, SHPT_MULTIPOINTM, SHPT_MULTIPATCH, SHPT_POLYGON})
        EXPECT_EQ(CShapeFileReader::BaseShapeType(type),
                  type == SHPT_POINTZ ? CShapeFileReader::kPoint
                  : type == SHPT_MULTIPOINTM ? CShapeFileReader::kMultiPoint
                                             : type);
}

// Coordinates in metres or feet read as degrees would land far off the
// map: a file whose projection file names a projected system is refused,
// naming the system; a geographic one, or none, is read.
TEST_F(ShapeFileReaderTest, AFileInAProjectedSystemIsRefusedNamingIt)
{
    struct Case {
        const char* name;
        const char* prj;  // null: no projection file
        ImportFileStatus status;
        const char* system;
    };
    const Case cases[] = {
        {"stateplane",
         "PROJCS[\"NAD_1983_StatePlane_New_York_Long_Island_FIPS_3104_Feet\",GEOGCS[\"GCS_North_American_1983\","
         "DATUM[\"D_North_American_1983\",SPHEROID[\"GRS_1980\",6378137.0,298.257222101]],PRIMEM[\"Greenwich\",0.0],"
         "UNIT[\"Degree\",0.0174532925199433]],PROJECTION[\"Lambert_Conformal_Conic\"],UNIT[\"Foot_US\",0.3048006096012192]]",
         ImportFileStatus::ProjectedSystem, "NAD_1983_StatePlane_New_York_Long_Island_FIPS_3104_Feet"},
        {"mercator", "\xEF\xBB\xBF  projcrs[\"WGS 84 / Pseudo-Mercator\",BASEGEOGCRS[\"WGS 84\"]]",
         ImportFileStatus::ProjectedSystem, "WGS 84 / Pseudo-Mercator"},
        {"geographic",
         "GEOGCS[\"GCS_WGS_1984\",DATUM[\"D_WGS_1984\",SPHEROID[\"WGS_1984\",6378137.0,298.257223563]],"
         "PRIMEM[\"Greenwich\",0.0],UNIT[\"Degree\",0.0174532925199433]]",
         ImportFileStatus::Read, ""},
        {"unknown", "not a projection at all", ImportFileStatus::Read, ""},
        {"none", nullptr, ImportFileStatus::Read, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(WriteShapeFile(Base(c.name), SHPT_POLYGON, {kSquare}, {{"name", FTString, {"a"}}}));
        if (c.prj)
            ASSERT_TRUE(WriteText(Base(c.name) + ".prj", c.prj));
        CShapeFileReader reader(Base(c.name));
        EXPECT_EQ(reader.GetStatus(), c.status);
        EXPECT_EQ(reader.GetProjectedSystem(), wxString::FromUTF8(c.system));
        EXPECT_EQ(reader.GetPaths().empty(), c.status != ImportFileStatus::Read);
    }
}

// A geographic system in grads, or counted from another prime meridian,
// is turned into degrees east of Greenwich: Paris (2.5969 grads east of
// its own meridian's 0, 54.2733 grads north) lands at 2.3372 E 48.8460 N.
TEST_F(ShapeFileReaderTest, AGeographicSystemInGradsOrFromParisBecomesDegreesFromGreenwich)
{
    struct Case {
        const char* name;
        const char* prj;
        double x, y;  // where the shape's first vertex is given
        double lon, lat;
    };
    const Case cases[] = {
        {"ntf_wkt1",
         "GEOGCS[\"GCS_NTF_Paris\",DATUM[\"D_NTF\",SPHEROID[\"Clarke_1880_IGN\",6378249.2,293.4660212936265]],"
         "PRIMEM[\"Paris\",2.33722917],UNIT[\"Grad\",0.0157079632679489]]",
         0, 54.2733, 2.33722917, 48.845970},
        {"ntf_wkt2",
         "GEOGCRS[\"NTF (Paris)\",DATUM[\"Nouvelle Triangulation Francaise (Paris)\",ELLIPSOID[\"Clarke 1880 (IGN)\","
         "6378249.2,293.466021293627,LENGTHUNIT[\"metre\",1]]],PRIMEM[\"Paris\",2.5969213,ANGLEUNIT[\"grad\","
         "0.0157079632679489]],CS[ellipsoidal,2],AXIS[\"latitude\",north,ORDER[1]],AXIS[\"longitude\",east,ORDER[2]],"
         "ANGLEUNIT[\"grad\",0.0157079632679489]]",
         0, 54.2733, 2.33722917, 48.845970},
        {"degrees_ferro",
         "GEOGCS[\"MGI (Ferro)\",DATUM[\"D\",SPHEROID[\"Bessel 1841\",6377397.155,299.1528128]],"
         "PRIMEM[\"Ferro\",-17.66666666666667],UNIT[\"degree\",0.0174532925199433]]",
         34, 48, 16.33333333, 48},
        {"wgs84",
         "GEOGCS[\"GCS_WGS_1984\",DATUM[\"D_WGS_1984\",SPHEROID[\"WGS_1984\",6378137.0,298.257223563]],"
         "PRIMEM[\"Greenwich\",0.0],UNIT[\"Degree\",0.0174532925199433]]",
         2.5, 48.5, 2.5, 48.5},
        {"damaged", "GEOGCS[\"x\",UNIT[\"Grad\",0.0157", 2.5, 48.5, 2.5, 48.5},
        // No angle unit or meridian any system has: read as degrees from
        // Greenwich, never turned far off the map.
        {"unit_beyond_a_turn", "GEOGCS[\"x\",PRIMEM[\"Greenwich\",0],UNIT[\"Degree\",99433.0]]", 2.5, 48.5, 2.5, 48.5},
        {"meridian_beyond_a_turn", "GEOGCS[\"x\",PRIMEM[\"Far\",1e9],UNIT[\"Degree\",0.0174532925199433]]", 2.5,
         48.5, 2.5, 48.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ShapeParts ring = {{{c.x, c.y}, {c.x, c.y + 1}, {c.x + 1, c.y + 1}, {c.x, c.y}}};
        ASSERT_TRUE(WriteShapeFile(Base(c.name), SHPT_POLYGON, {ring}, {{"name", FTString, {"Paris"}}}));
        ASSERT_TRUE(WriteText(Base(c.name) + ".prj", c.prj));
        CShapeFileReader reader(Base(c.name));
        ASSERT_EQ(reader.GetStatus(), ImportFileStatus::Read);
        const std::vector<PointF> points = reader.GetPaths()[0]->GetPoints();
        EXPECT_NEAR(points[0].X, 180.0 + c.lon, 1e-4);
        EXPECT_NEAR(points[0].Y, 90.0 - c.lat, 1e-4);
        EXPECT_NEAR(reader.GetBounds().X, c.lon, 1e-4);
        EXPECT_NEAR(reader.GetBounds().Y, c.lat, 1e-4);
    }
}

TEST_F(ShapeFileReaderTest, FilesWithoutImportableShapesAreRefused)
{
    struct Case {
        const char* name;
        int type;
        std::vector<ShapeParts> shapes;
        ImportFileStatus status;
    };
    const Case cases[] = {
        {"points", SHPT_POINT, {{{{1, 1}}}, {{{2, 2}}}}, ImportFileStatus::NothingToImport},
        {"multipatch", SHPT_MULTIPATCH, {kSquare}, ImportFileStatus::NothingToImport},
        {"far", SHPT_POLYGON, {{{{0, 0}, {0, 1e12}, {1, 1}, {0, 0}}}}, ImportFileStatus::OutOfRange},
        {"nan", SHPT_ARC, {{{{0, 0}, {std::nan(""), 1}}}}, ImportFileStatus::OutOfRange},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(WriteShapeFile(Base(c.name), c.type, c.shapes, {{"name", FTString, {"a", "b"}}}));
        CShapeFileReader reader(Base(c.name));
        EXPECT_EQ(reader.GetStatus(), c.status);
    }
    CShapeFileReader points(Base("points"));
    EXPECT_EQ(points.GetNames().size(), 2u);
    EXPECT_TRUE(points.GetPaths().empty());

    CShapeFileReader missing(Base("missing"));
    EXPECT_EQ(missing.GetStatus(), ImportFileStatus::CannotOpen);
    EXPECT_EQ(missing.GetShapeType(), 0);

    // Bytes that are no shape file.
    FILE* junk = std::fopen((Base("junk") + ".shp").c_str(), "wb");
    ASSERT_NE(junk, nullptr);
    std::fputs("this is not a shape file, only some text long enough for a header......................", junk);
    std::fclose(junk);
    std::fclose(std::fopen((Base("junk") + ".shx").c_str(), "wb"));
    CShapeFileReader broken(Base("junk"));
    EXPECT_NE(broken.GetStatus(), ImportFileStatus::Read);
}

namespace {

// The index's entries (offset and length of each record, big-endian 16-bit
// words) rewritten by edit, which gets the entries of the written file.
void EditIndex(const std::string& base, const std::function<void(std::vector<std::pair<uint32_t, uint32_t>>&)>& edit)
{
    std::string bytes = qlmtest::ReadBytes(base + ".shx");
    const auto word = [&bytes](size_t at) {
        return uint32_t(uint8_t(bytes[at])) << 24 | uint32_t(uint8_t(bytes[at + 1])) << 16 |
               uint32_t(uint8_t(bytes[at + 2])) << 8 | uint32_t(uint8_t(bytes[at + 3]));
    };
    std::vector<std::pair<uint32_t, uint32_t>> entries;
    for (size_t at = 100; at + 8 <= bytes.size(); at += 8)
        entries.emplace_back(word(at), word(at + 4));
    edit(entries);
    bytes.resize(100);
    const auto put = [&bytes](uint32_t value) {
        for (int shift = 24; shift >= 0; shift -= 8)
            bytes += char((value >> shift) & 0xFF);
    };
    for (const auto& [offset, length] : entries) {
        put(offset);
        put(length);
    }
    const uint32_t words = uint32_t(bytes.size() / 2);
    for (int i = 0; i < 4; ++i)
        bytes[size_t(24 + i)] = char((words >> (24 - 8 * i)) & 0xFF);
    qlmtest::WriteBytes(base + ".shx", bytes);
}

}  // namespace

// An index that lies about where the records are is refused before any
// shape is made of it: records named twice (a million shapes out of one),
// one going back, one reaching past the end of the shapes file.
TEST_F(ShapeFileReaderTest, AnIndexWhoseRecordsOverlapOrGoBackIsRefused)
{
    using Entries = std::vector<std::pair<uint32_t, uint32_t>>;
    struct Case {
        const char* what;
        std::function<void(Entries&)> edit;
    } const cases[] = {
        {"every entry names the first record",
         [](Entries& e) {
             const auto first = e[0];
             e.assign(100000, first);
         }},
        {"the last record comes before the one ahead of it", [](Entries& e) { std::swap(e[1], e[2]); }},
        {"records overlap", [](Entries& e) { e[1].first -= 2; }},
        {"a record reaches past the end", [](Entries& e) { e[2].second += 1000; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(WriteShapeFile(Base("lying"), SHPT_POLYGON, {kSquare, kSquare, kSquare}));
        EditIndex(Base("lying"), c.edit);
        qlmtest::AllocationProbe probe;
        CShapeFileReader reader(Base("lying"));
        EXPECT_EQ(reader.GetStatus(), ImportFileStatus::Damaged);
        EXPECT_TRUE(reader.GetPaths().empty());
        EXPECT_LT(probe.Largest(), size_t(1) << 20) << "the index was read whole";
    }
    // The sound index reads as ever.
    ASSERT_TRUE(WriteShapeFile(Base("sound"), SHPT_POLYGON, {kSquare, kSquare, kSquare}));
    EditIndex(Base("sound"), [](Entries&) {});
    CShapeFileReader sound(Base("sound"));
    EXPECT_EQ(sound.GetStatus(), ImportFileStatus::Read);
    EXPECT_EQ(sound.GetPaths().size(), 3u);
}

// A part of the shape file that is a named pipe is never read (reading it
// would wait for ever); nor is a folder under its name.
TEST_F(ShapeFileReaderTest, APartThatIsNoRegularFileIsRefusedAtOnce)
{
    for (const char* part : {".shp", ".shx", ".dbf"}) {
        SCOPED_TRACE(part);
        ASSERT_TRUE(WriteShapeFile(Base("piped"), SHPT_POLYGON, {kSquare}, {{"name", FTString, {"a"}}}));
        ASSERT_EQ(std::remove((Base("piped") + part).c_str()), 0);
        ASSERT_TRUE(qlmtest::MakeFifo(Base("piped") + part));
        CShapeFileReader reader(Base("piped"));
        // The attribute table is optional: without it the shapes still read.
        EXPECT_EQ(reader.GetStatus(),
                  std::string(part) == ".dbf" ? ImportFileStatus::Read : ImportFileStatus::NotRegularFile);
        ASSERT_EQ(std::remove((Base("piped") + part).c_str()), 0);
    }
}

// The reading stops when the user cancels, and memory running out is
// reported, not fatal.
TEST_F(ShapeFileReaderTest, ACancelStopsTheReadingAndMemoryRunningOutIsReported)
{
    std::vector<std::pair<double, double>> ring;
    for (int i = 0; i < 200000; ++i)
        ring.emplace_back(std::cos(i * 1e-4) * 10, std::sin(i * 1e-4) * 10);
    ring.push_back(ring.front());
    ASSERT_TRUE(WriteShapeFile(Base("big"), SHPT_POLYGON, {{ring}, kSquare}));

    CImportProgress cancelled;
    cancelled.cancelled = true;
    CShapeFileReader stopped(Base("big"), &cancelled);
    EXPECT_EQ(stopped.GetStatus(), ImportFileStatus::Cancelled);
    EXPECT_TRUE(stopped.GetPaths().empty());

    qlmtest::AllocationProbe probe;
    probe.RefuseAbove(1 << 20);
    CShapeFileReader starved(Base("big"));
    EXPECT_EQ(starved.GetStatus(), ImportFileStatus::NotEnoughMemory);
    EXPECT_TRUE(starved.GetPaths().empty());
}
