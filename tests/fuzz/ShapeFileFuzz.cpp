// Fuzz target: arbitrary bytes as a shape file for the import. The input is
// three files: two bytes (little-endian) give the length of the shapes
// file, two more that of its index, the rest is the attribute table. They
// are written into a folder of the process's own and read back.
#include "fuzz/FuzzTarget.h"

#include "render/ShapeFileReader.h"
#include "support/ShapeFileWriter.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include <unistd.h>

namespace {

// Splits each input into three files under one base path, has CShapeFileReader read them back, and
// fails on lists of unequal length or a kept point out of range. QlmFuzzStart must run first: it
// fills g_folder, from which Base() builds the path that both the target and the seeds write to.
// Pack joins files into the layout that LLVMFuzzerTestOneInput takes apart, so the two must change
// together.
std::string g_folder;

std::string Base()
{
    return g_folder + "/input";
}

void WriteFile(const std::string& path, const char* data, size_t size)
{
    // Opening with "wb" empties an existing file, so no tail of a longer earlier input stays
    // behind; with size 0 an empty file is left.
    FILE* out = std::fopen(path.c_str(), "wb");
    if (!out)
        qlmfuzz::Fail("cannot write " + path);
    if (size)
        std::fwrite(data, 1, size, out);
    std::fclose(out);
}

std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A seed from shape files written by shapelib.
std::string Pack(int type, const std::vector<qlmtest::ShapeParts>& shapes,
                 const std::vector<qlmtest::ShapeField>& fields)
{
    if (!qlmtest::WriteShapeFile(Base(), type, shapes, fields))
        qlmfuzz::Fail("cannot write a seed");
    const std::string shp = ReadFile(Base() + ".shp"), shx = ReadFile(Base() + ".shx"),
                      dbf = ReadFile(Base() + ".dbf");
    // Two bytes hold at most 65535; a longer file would lose its high bits below and be split at
    // the wrong place.
    if (shp.size() > 0xFFFF || shx.size() > 0xFFFF)
        qlmfuzz::Fail("a seed too large");
    std::string packed;
    // Low byte first: a length of 300 (0x012C) becomes 0x2C, 0x01.
    for (size_t length : {shp.size(), shx.size()}) {
        packed += char(length & 0xFF);
        packed += char(length >> 8);
    }
    return packed + shp + shx + dbf;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const char* bytes = reinterpret_cast<const char*>(data);
    size_t shpLength = size >= 2 ? size_t(data[0]) | size_t(data[1]) << 8 : 0;
    size_t shxLength = size >= 4 ? size_t(data[2]) | size_t(data[3]) << 8 : 0;
    size_t at = std::min<size_t>(size, 4);
    // The lengths come from the input and may claim too much. When 10 bytes claim 300, the shapes
    // get the 6 after the header and the other files nothing; unclamped, size - at would wrap
    // below zero.
    shpLength = std::min(shpLength, size - at);
    WriteFile(Base() + ".shp", bytes + at, shpLength);
    at += shpLength;
    shxLength = std::min(shxLength, size - at);
    WriteFile(Base() + ".shx", bytes + at, shxLength);
    at += shxLength;
    WriteFile(Base() + ".dbf", bytes + at, size - at);

    CShapeFileReader reader(Base());
    if (reader.GetPaths().size() != reader.GetNodePaths().size())
        qlmfuzz::Fail("the reader's lists differ in length");
    if (reader.GetStatus() == ImportFileStatus::Read)
        for (const auto* list : {&reader.GetPaths(), &reader.GetNodePaths()})
            for (const Gdiplus::GraphicsPath* path : *list)
                for (const Gdiplus::PointF& p : path->GetPoints())
                    if (!IsImportableCoordinate(p.X) || !IsImportableCoordinate(p.Y))
                        qlmfuzz::Fail("a point outside the import's range was kept");
    return 0;
}

void QlmFuzzStart()
{
    char pattern[] = "/tmp/qlm-fuzz-shp-XXXXXX";
    if (!mkdtemp(pattern))
        qlmfuzz::Fail("no folder for the input files");
    g_folder = pattern;
    // rmdir removes only an empty folder, so the files go first.
    std::atexit([] {
        for (const char* extension : {".shp", ".shx", ".dbf"})
            std::remove((Base() + extension).c_str());
        rmdir(g_folder.c_str());
    });
}

std::vector<std::string> QlmFuzzSeeds()
{
    // The outer ring runs clockwise and the inner one counterclockwise, which marks a hole in the
    // shape format; each ring ends on its first point.
    const qlmtest::ShapeParts holed = {{{-10, 10}, {10, 10}, {10, -10}, {-10, -10}, {-10, 10}},
                                       {{-5, 5}, {-5, -5}, {5, -5}, {5, 5}, {-5, 5}}};
    const qlmtest::ShapeParts lines = {{{0, 0}, {5, 5}}, {{10, 10}, {20, 10}, {30, 0}}};
    return {
        Pack(SHPT_POLYGON, {holed, holed},
             {{"label", FTString, {"one", "two"}}, {"name", FTString, {"K\xc3\xbcste", ""}},
              {"ID", FTInteger, {"1", "2"}}, {"area", FTDouble, {"1.5", ""}}}),
        Pack(SHPT_ARC, {lines, lines, lines}, {{"ID", FTInteger, {"1", "2", "3"}}}),
        Pack(SHPT_POINT, {{{{1, 1}}}, {{{2, 2}}}}, {{"name", FTString, {"a", "b"}}}),
    };
}
