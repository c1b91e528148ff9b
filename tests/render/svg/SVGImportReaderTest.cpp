#include "render/svg/SVGImportReader.h"

#include "document/TestFiles.h"
#include "render/PathTestUtil.h"
#include "support/AllocationProbe.h"
#include "support/OddFiles.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <zlib.h>

#include <wx/filefn.h>
#include <wx/filename.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

using Gdiplus::GraphicsPath;
using Gdiplus::PointF;
using namespace pathtest;

namespace {

struct Pt {
    float x, y;
    bool operator==(const Pt& o) const { return std::fabs(x - o.x) < 1e-4f && std::fabs(y - o.y) < 1e-4f; }
};

std::ostream& operator<<(std::ostream& out, const Pt& p)
{
    return out << "(" << p.x << ", " << p.y << ")";
}

std::vector<Pt> Points(const GraphicsPath& path)
{
    std::vector<Pt> out;
    for (const PointF& p : path.GetPoints())
        out.push_back({p.X, p.Y});
    return out;
}

std::string Svg(const std::string& body)
{
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"200\" height=\"100\">" + body + "</svg>";
}

std::string PathElement(const std::string& d, const std::string& extra = "")
{
    return "<path " + extra + " d=\"" + d + "\"/>";
}

}  // namespace

// Path data against the outlines it gives: the drawn path's points and
// types, and the node path's points.
TEST(SVGImportReader, PathDataGivesDrawnAndNodePaths)
{
    struct Case {
        const char* d;
        std::vector<Pt> drawn;
        std::vector<Gdiplus::BYTE> types;
        std::vector<Pt> nodes;
        bool closed;
    };
    const Case cases[] = {
        // Repeated pairs after a moveto are lines; one open figure.
        {"M 10 10 20 20 30 10", {{10, 10}, {20, 20}, {30, 10}}, {S, L, L}, {{10, 10}, {20, 20}, {30, 10}}, false},
        // A closed figure: the closing duplicate stays out of the node path.
        {"M 0 0 L 10 0 L 10 10 L 0 0 Z",
         {{0, 0}, {10, 0}, {10, 10}, {0, 0}},
         {S, L, L, Gdiplus::BYTE(L | CLOSE)},
         {{0, 0}, {10, 0}, {10, 10}},
         true},
        // A moveto after an open subpath joins it with a straight line.
        {"M 0 0 L 10 0 M 20 0 L 30 0",
         {{0, 0}, {10, 0}, {20, 0}, {30, 0}},
         {S, L, L, L},
         {{0, 0}, {10, 0}, {20, 0}, {30, 0}},
         false},
        // After a closepath the next segment starts a figure at the start.
        {"M 0 0 L 10 0 L 10 10 Z L 20 20",
         {{0, 0}, {10, 0}, {10, 10}, {0, 0}, {20, 20}},
         {S, L, Gdiplus::BYTE(L | CLOSE), S, L},
         // A lone point after the closepath makes no node line.
         {{0, 0}, {10, 0}, {10, 10}},
         true},
        // Relative commands, H and V.
        {"m 5 5 l 10 0 v 10 h -10 V 0 H 0", {{5, 5}, {15, 5}, {15, 15}, {5, 15}, {5, 0}, {0, 0}},
         {S, L, L, L, L, L}, {{5, 5}, {15, 5}, {15, 15}, {5, 15}, {5, 0}, {0, 0}}, false},
        // The smooth cubic reflects the previous control point: (10, 20).
        {"M 0 0 C 0 0 10 0 10 10 S 20 20 20 10",
         {{0, 0}, {0, 0}, {10, 0}, {10, 10}, {10, 20}, {20, 20}, {20, 10}},
         {S, B, B, B, B, B, B},
         {{0, 0}, {10, 10}, {20, 10}},
         false},
        // A quadratic as a cubic with the 1/3 and 2/3 weights; the smooth
        // quadratic's control point is (15, -10).
        {"M 0 0 Q 5 10 10 0 T 20 0",
         {{0, 0}, {10.f / 3, 20.f / 3}, {20.f / 3, 20.f / 3}, {10, 0}, {40.f / 3, -20.f / 3}, {50.f / 3, -20.f / 3},
          {20, 0}},
         {S, B, B, B, B, B, B},
         {{0, 0}, {10, 0}, {20, 0}},
         false},
        // An arc of radius 0 is a line.
        {"M 0 0 L 10 0 A 0 5 0 0 1 10 10 L 10 20", {{0, 0}, {10, 0}, {10, 10}, {10, 20}}, {S, L, L, L},
         {{0, 0}, {10, 0}, {10, 10}, {10, 20}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.d);
        const auto reader = CSVGImportReader::FromText(Svg(PathElement(c.d)));
        ASSERT_EQ(reader->GetStatus(), ImportFileStatus::Read);
        ASSERT_EQ(reader->GetPaths().size(), 1u);
        EXPECT_EQ(Points(*reader->GetPaths()[0]), c.drawn);
        EXPECT_EQ(reader->GetPaths()[0]->GetTypes(), c.types);
        EXPECT_EQ(Points(*reader->GetNodePaths()[0]), c.nodes);
        EXPECT_EQ(reader->GetPathInfos()[0].Closed, c.closed);
    }
}

TEST(SVGImportReader, TransformsOfThePathElementApply)
{
    struct Case {
        const char* attributes;
        std::vector<Pt> drawn;
    };
    const Case cases[] = {
        {"transform=\"scale(2)\"", {{2, 2}, {4, 4}}},
        {"transform=\"translate(5)\"", {{6, 1}, {7, 2}}},
        {"transform=\"translate(10 0) scale(2)\"", {{12, 2}, {14, 4}}},
        {"transform=\"rotate(90) matrix(2 0 0 2 0 0)\"", {{-2, 2}, {-4, 4}}},
        // As the picture reads them: a function with too many numbers does
        // nothing, nor does a transform in the style.
        {"transform=\"translate(1,2,3)\"", {{1, 1}, {2, 2}}},
        {"style=\"fill:red; transform: scale(3, 1)\"", {{1, 1}, {2, 2}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.attributes);
        const auto reader = CSVGImportReader::FromText(Svg(PathElement("M 1 1 L 2 2", c.attributes)));
        ASSERT_EQ(reader->GetPaths().size(), 1u);
        EXPECT_EQ(Points(*reader->GetPaths()[0]), c.drawn);
    }
}

// Paths come in where the picture of the file draws them: under the
// transforms of their groups and nested viewports, the root's view box at
// the origin; those the document does not draw where they stand are left out.
TEST(SVGImportReader, PathsLieWhereThePictureDrawsThem)
{
    const auto reader = CSVGImportReader::FromText(
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"48\" height=\"48\" viewBox=\"10 10 100 100\">"
        "<defs><path d=\"M 0 0 L 1 1\"/></defs><clipPath><path d=\"M 0 0 L 1 1\"/></clipPath>"
        "<g transform=\"translate(20 0)\"><g transform=\"rotate(90)\">"
        "<path d=\"M 1 0 L 2 0\" transform=\"scale(2)\"/></g>"
        "<svg x=\"5\" y=\"5\" width=\"20\" height=\"20\" viewBox=\"0 0 10 10\"><path d=\"M 1 1 L 2 2\"/></svg></g>"
        "<path d=\"M 10 10 l 10 0 a 5 5 0 0 1 0 10\"/></svg>");
    ASSERT_EQ(reader->GetStatus(), ImportFileStatus::Read);
    ASSERT_EQ(reader->GetPaths().size(), 3u);
    EXPECT_EQ(Points(*reader->GetPaths()[0]), (std::vector<Pt>{{10, -8}, {10, -6}}));
    EXPECT_EQ(Points(*reader->GetPaths()[1]), (std::vector<Pt>{{17, -3}, {19, -1}}));
    // The arc: Beziers from (10, 0) round to (10, 10) through (15, 5).
    const GraphicsPath& arc = *reader->GetPaths()[2];
    const std::vector<Pt> points = Points(arc);
    ASSERT_GE(points.size(), 5u);
    EXPECT_EQ(points.back(), (Pt{10, 10}));
    EXPECT_EQ(arc.GetTypes().back(), B);
    EXPECT_TRUE(qlmtest::HasPointNear(arc, PointF(15, 5), 0.01));
    EXPECT_EQ(Points(*reader->GetNodePaths()[2]), (std::vector<Pt>{{0, 0}, {10, 0}, {15, 5}, {10, 10}}));
}

// Each path element reads with its own transform, whatever the order of its
// attributes, and starts without node points left over from another.
TEST(SVGImportReader, ElementsDoNotShareTransformsOrNodePoints)
{
    const auto reader = CSVGImportReader::FromText(Svg(
        "<path d=\"M 1 1 L 2 2\" transform=\"scale(10)\"/>" "<path d=\"M 1 1 L 2 2\"/>" "<path d=\"M 5 5\"/>"
        "<path d=\"M 1 1 L 2 2\"/>"));
    ASSERT_EQ(reader->GetPaths().size(), 4u);
    EXPECT_EQ(Points(*reader->GetPaths()[0]), (std::vector<Pt>{{10, 10}, {20, 20}}));
    EXPECT_EQ(Points(*reader->GetPaths()[1]), (std::vector<Pt>{{1, 1}, {2, 2}}));
    EXPECT_EQ(reader->GetNodePaths()[2]->GetPointCount(), 0);
    EXPECT_EQ(Points(*reader->GetNodePaths()[3]), (std::vector<Pt>{{1, 1}, {2, 2}}));
}

TEST(SVGImportReader, OnlyPathElementsAreReadWithTheirNames)
{
    const auto reader = CSVGImportReader::FromText(
        "<svg:svg xmlns:svg=\"http://www.w3.org/2000/svg\" width=\"50%\" height=\"10.2cm\">"
        "<svg:rect width=\"10\" height=\"10\"/><circle r=\"4\"/><polygon points=\"0,0 1,1 2,0\"/>"
        "<defs><path id=\"in defs\" d=\"M 0 0 L 1 1\"/></defs>"
        "<svg:path id=\"K\xc3\xbcste\" d=\"M 0 0 L 2 2\"/><Path id=\"capital\" d=\"M 0 0 L 3 3\"/>"
        "<path d=\"M 0 0 L 4 4\"/></svg:svg>");
    ASSERT_EQ(reader->GetStatus(), ImportFileStatus::Read);
    const std::vector<CSVGPathInfo> infos = reader->GetPathInfos();
    ASSERT_EQ(infos.size(), 2u);
    EXPECT_EQ(infos[0].Name, wxString::FromUTF8("K\xc3\xbcste"));
    EXPECT_EQ(infos[1].Name, wxString());
    EXPECT_EQ(reader->GetWidth(), 1);
    EXPECT_EQ(reader->GetHeight(), 11);
}

// Elements are known by their namespace, whatever prefix the document
// binds it to (as Python's ElementTree writes "ns0:"); those of another
// namespace are not SVG's, and undeclared "svg:" keeps counting as SVG.
TEST(SVGImportReader, PathsAreFoundByTheirNamespaceWhateverItsPrefix)
{
    const auto reader = CSVGImportReader::FromText(
        "<ns0:svg xmlns:ns0=\"http://www.w3.org/2000/svg\" width=\"20\" height=\"20\">"
        "<ns0:path id=\"a\" d=\"M 0 0 L 2 2\"/><ns0:defs><ns0:path id=\"in defs\" d=\"M 0 0 L 1 1\"/></ns0:defs>"
        "<ns0:g transform=\"translate(5 0)\"><ns0:path id=\"b\" d=\"M 0 0 L 3 3\"/></ns0:g>"
        "<other:path xmlns:other=\"http://example.org/other\" id=\"c\" d=\"M 0 0 L 4 4\"/>"
        "<ns0:g xmlns:ns0=\"http://example.org/other\"><ns0:path id=\"d\" d=\"M 0 0 L 5 5\"/></ns0:g>"
        "<svg:path id=\"e\" d=\"M 0 0 L 6 6\"/></ns0:svg>");
    ASSERT_EQ(reader->GetStatus(), ImportFileStatus::Read);
    const std::vector<CSVGPathInfo> infos = reader->GetPathInfos();
    ASSERT_EQ(infos.size(), 3u);
    EXPECT_EQ(infos[0].Name, wxS("a"));
    EXPECT_EQ(infos[1].Name, wxS("b"));
    EXPECT_EQ(infos[2].Name, wxS("e"));
    EXPECT_EQ(Points(*reader->GetPaths()[1]), (std::vector<Pt>{{5, 0}, {8, 3}}));
    EXPECT_EQ(reader->GetWidth(), 20);
}

TEST(SVGImportReader, OutsideInputIsRefused)
{
    struct Case {
        std::string document;
        ImportFileStatus status;
    };
    const Case cases[] = {
        {Svg(PathElement("M 0 0 L 1e30 0")), ImportFileStatus::OutOfRange},
        {Svg(PathElement("M 0 0 L 1 1", "transform=\"scale(1e300)\"")), ImportFileStatus::OutOfRange},
        {Svg("<rect width=\"5\" height=\"5\"/>"), ImportFileStatus::NothingToImport},
        {Svg(PathElement("")), ImportFileStatus::NothingToImport},
        {"not xml at all", ImportFileStatus::CannotOpen},
        // Paths read before a syntax error stay.
        {"<svg>" + PathElement("M 0 0 L 5 5") + "<path d=\"", ImportFileStatus::Read},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.document);
        EXPECT_EQ(CSVGImportReader::FromText(c.document)->GetStatus(), c.status);
    }
}

// The file is streamed in blocks: a document much longer than one block,
// and a file that does not exist.
TEST(SVGImportReader, ReadsFilesInBlocks)
{
    std::string body;
    // One path longer than a block.
    std::string longData = "M 0 0 L";
    for (int k = 1; k <= 100; ++k)
        longData += " " + std::to_string(k) + ".25 " + std::to_string(k % 7) + ".50";
    body += PathElement(longData + " Z") + "\n";
    // Enough paths for several of the growing blocks.
    for (int i = 0; i < 4000; ++i)
        body += "<path id=\"p" + std::to_string(i) + "\" d=\"M " + std::to_string(i) + " 0 L " +
                std::to_string(i) + " 10 L " + std::to_string(i + 1) + " 10 Z\"/>\n";
    const wxString file = wxFileName::CreateTempFileName(wxS("qlm-svg-import"));
    {
        FILE* out = std::fopen(file.utf8_str(), "wb");
        ASSERT_NE(out, nullptr);
        const std::string text = Svg(body);
        std::fwrite(text.data(), 1, text.size(), out);
        std::fclose(out);
    }
    CSVGImportReader reader(std::string(file.utf8_str()));
    wxRemoveFile(file);
    ASSERT_EQ(reader.GetStatus(), ImportFileStatus::Read);
    ASSERT_EQ(reader.GetPaths().size(), 4001u);
    EXPECT_EQ(reader.GetPaths()[0]->GetPointCount(), 101);
    EXPECT_EQ(reader.GetPathInfos()[4000].Name, wxS("p3999"));
    EXPECT_EQ(Points(*reader.GetNodePaths()[4000]), (std::vector<Pt>{{3999, 0}, {3999, 10}, {4000, 10}}));
    for (size_t i = 1; i <= 4000; ++i)
        ASSERT_EQ(reader.GetPathInfos()[i].Name, wxString::Format(wxS("p%zu"), i - 1));

    CSVGImportReader missing("/nonexistent/qlm-import.svg");
    EXPECT_EQ(missing.GetStatus(), ImportFileStatus::CannotOpen);
    EXPECT_TRUE(missing.GetPaths().empty());
}

// A document compressed with gzip (.svgz, or one so compressed but named
// .svg) imports as the same document plain, as the art reads it; bytes that
// claim gzip but do not inflate are refused.
TEST(SVGImportReader, ACompressedDocumentImportsAsThePlainOne)
{
    qlmtest::TempFolder folder;
    const std::string text = Svg(PathElement("M 10 10 L 90 10 L 90 60 Z") + PathElement("M 5 5 L 6 7"));
    const auto gzipped = [&](const std::string& name, const std::string& bytes) {
        gzFile out = gzopen(folder.FileBytes(name).c_str(), "wb");
        EXPECT_NE(out, nullptr);
        if (out) {
            gzwrite(out, bytes.data(), unsigned(bytes.size()));
            gzclose(out);
        }
        return folder.FileBytes(name);
    };
    qlmtest::WriteBytes(folder.FileBytes("plain.svg"), text);
    const CSVGImportReader plain(folder.FileBytes("plain.svg"));
    ASSERT_EQ(plain.GetStatus(), ImportFileStatus::Read);
    for (const char* name : {"coast.svgz", "renamed.svg"}) {
        SCOPED_TRACE(name);
        const CSVGImportReader reader(gzipped(name, text));
        ASSERT_EQ(reader.GetStatus(), ImportFileStatus::Read);
        ASSERT_EQ(reader.GetPaths().size(), plain.GetPaths().size());
        for (size_t i = 0; i < plain.GetPaths().size(); ++i) {
            EXPECT_EQ(Points(*reader.GetPaths()[i]), Points(*plain.GetPaths()[i]));
            EXPECT_EQ(reader.GetPathInfos()[i].Name, plain.GetPathInfos()[i].Name);
        }
    }
    qlmtest::WriteBytes(folder.FileBytes("broken.svgz"), std::string("\x1F\x8B\x08") + " not deflated at all");
    EXPECT_NE(CSVGImportReader(folder.FileBytes("broken.svgz")).GetStatus(), ImportFileStatus::Read);
}

// What is no regular file is never read: a named pipe would hold the
// import for ever.
TEST(SVGImportReader, AFileThatIsNoRegularFileIsRefusedAtOnce)
{
    qlmtest::TempFolder folder;
    ASSERT_TRUE(qlmtest::MakeFifo(folder.FileBytes("pipe.svg")));
    ASSERT_EQ(symlink("pipe.svg", folder.FileBytes("link.svg").c_str()), 0);
    std::filesystem::create_directory(folder.Path() / "folder.svg");
    for (const char* name : {"pipe.svg", "link.svg", "folder.svg"}) {
        CSVGImportReader reader(folder.FileBytes(name));
        EXPECT_EQ(reader.GetStatus(), ImportFileStatus::NotRegularFile) << name;
    }
}

// The worker's steering: how far the reading got, a cancel that stops it
// (also in the middle of one long path), and memory running out reported
// rather than fatal.
TEST(SVGImportReader, ProgressCancelAndMemoryRunningOut)
{
    qlmtest::TempFolder folder;
    std::string data = "M 0 0";
    for (int k = 1; k <= 200000; ++k)
        data += " L " + std::to_string(k % 1000) + " " + std::to_string(k % 777);
    qlmtest::WriteBytes(folder.FileBytes("long.svg"), Svg(PathElement(data) + PathElement("M 0 0 L 5 5")));

    CImportProgress progress;
    CSVGImportReader read(folder.FileBytes("long.svg"), &progress);
    EXPECT_EQ(read.GetStatus(), ImportFileStatus::Read);
    EXPECT_EQ(progress.done.load(), 1.0);

    CImportProgress cancelled;
    cancelled.cancelled = true;
    CSVGImportReader stopped(folder.FileBytes("long.svg"), &cancelled);
    EXPECT_EQ(stopped.GetStatus(), ImportFileStatus::Cancelled);
    EXPECT_TRUE(stopped.GetPaths().empty());

    // Cancelled while the long path is being converted.
    GraphicsPath drawn, nodes;
    bool closed = false;
    EXPECT_FALSE(CSVGImportReader::ConvertPathData(data, agg::trans_affine(), drawn, nodes, closed, &cancelled));
    EXPECT_LT(drawn.GetPointCount(), 20000);

    qlmtest::AllocationProbe probe;
    probe.RefuseAbove(1 << 20);
    CSVGImportReader starved(folder.FileBytes("long.svg"));
    EXPECT_EQ(starved.GetStatus(), ImportFileStatus::NotEnoughMemory);
}
