#include "render/ShapeFileReader.h"

#include "render/PathTestUtil.h"
#include "support/ShapeFileWriter.h"

#include <gtest/gtest.h>

#include <wx/filefn.h>
#include <wx/filename.h>

#include <cmath>
#include <cstdio>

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

// Names come only from a string field called exactly "name"; an empty
// "name" takes the text of the string field before it.
TEST_F(ShapeFileReaderTest, NamesComeFromTheFieldCalledName)
{
    struct Case {
        std::vector<ShapeField> fields;
        std::vector<wxString> names;
    };
    const Case cases[] = {
        {{{"NAME", FTString, {"x", "y"}}}, {}},
        {{{"Name", FTString, {"x", "y"}}}, {}},
        {{{"name", FTString, {"x", "y"}}}, {wxS("x"), wxS("y")}},
        {{{"label", FTString, {"first", "second"}}, {"name", FTString, {"", "own"}}}, {wxS("first"), wxS("own")}},
        {{{"name", FTString, {"K\xc3\xbcste", "Stra\xc3\x9f" "e"}}},
         {wxString::FromUTF8("K\xc3\xbcste"), wxString::FromUTF8("Stra\xc3\x9f" "e")}},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(n);
        const std::string base = Base(("names" + std::to_string(n++)).c_str());
        ASSERT_TRUE(WriteShapeFile(base, SHPT_POLYGON, {kSquare, kSquare}, c.fields));
        CShapeFileReader reader(base);
        EXPECT_EQ(reader.GetNames(), c.names);
        EXPECT_EQ(reader.GetPaths().size(), 2u);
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
        {"polygonz", SHPT_POLYGONZ, {kSquare}, ImportFileStatus::NothingToImport},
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
