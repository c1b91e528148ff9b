// Fuzz target: arbitrary bytes as a shape file's projection file (.prj),
// beside a sound shape file of one polygon. The projection file alone
// decides whether the import takes the file (its coordinates are degrees)
// or refuses it as one in a projected system, naming the system: nothing
// else comes of it, and a file that does not begin with a projected
// system's keyword is never refused.
#include "fuzz/FuzzTarget.h"

#include "render/ShapeFileReader.h"
#include "support/ShapeFileWriter.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <unistd.h>

namespace {

std::string g_folder;

std::string Base()
{
    return g_folder + "/input";
}

// Whether the text, after a byte-order mark and white space, begins with
// letters "PROJ" in any case (the keywords of projected systems do).
bool BeginsWithProj(const std::string& text)
{
    size_t at = text.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;
    while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at])))
        ++at;
    std::string head = text.substr(at, 4);
    for (char& c : head)
        c = char(std::toupper(static_cast<unsigned char>(c)));
    return head == "PROJ";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    FILE* out = std::fopen((Base() + ".prj").c_str(), "wb");
    if (!out)
        qlmfuzz::Fail("cannot write the projection file");
    if (size)
        std::fwrite(data, 1, size, out);
    std::fclose(out);

    CShapeFileReader reader(Base());
    switch (reader.GetStatus()) {
    case ImportFileStatus::Read:
        if (reader.GetPaths().size() != 1 || reader.GetNodePaths().size() != 1)
            qlmfuzz::Fail("a projection file changed what the shapes read");
        break;
    case ImportFileStatus::ProjectedSystem:
        if (reader.GetProjectedSystem().empty())
            qlmfuzz::Fail("refused as a projected system that has no name");
        if (!reader.GetPaths().empty())
            qlmfuzz::Fail("a file refused kept its shapes");
        if (!BeginsWithProj(text))
            qlmfuzz::Fail("refused as projected without a projected system's keyword");
        break;
    default:
        qlmfuzz::Fail("a projection file made the sound shapes unreadable");
    }
    return 0;
}

void QlmFuzzStart()
{
    char pattern[] = "/tmp/qlm-fuzz-prj-XXXXXX";
    if (!mkdtemp(pattern))
        qlmfuzz::Fail("no folder for the input files");
    g_folder = pattern;
    const qlmtest::ShapeParts square = {{{-10, 10}, {10, 10}, {10, -10}, {-10, -10}, {-10, 10}}};
    if (!qlmtest::WriteShapeFile(Base(), SHPT_POLYGON, {square}, {{"name", FTString, {"Isle"}}}))
        qlmfuzz::Fail("cannot write the shape file");
    std::atexit([] {
        for (const char* extension : {".shp", ".shx", ".dbf", ".prj"})
            std::remove((Base() + extension).c_str());
        rmdir(g_folder.c_str());
    });
}

std::vector<std::string> QlmFuzzSeeds()
{
    return {
        "GEOGCS[\"GCS_WGS_1984\",DATUM[\"D_WGS_1984\",SPHEROID[\"WGS_1984\",6378137.0,298.257223563]],"
        "PRIMEM[\"Greenwich\",0.0],UNIT[\"Degree\",0.0174532925199433]]",
        "PROJCS[\"WGS_1984_UTM_Zone_33N\",GEOGCS[\"GCS_WGS_1984\",DATUM[\"D_WGS_1984\",SPHEROID[\"WGS_1984\","
        "6378137.0,298.257223563]],PRIMEM[\"Greenwich\",0.0],UNIT[\"Degree\",0.0174532925199433]],"
        "PROJECTION[\"Transverse_Mercator\"],PARAMETER[\"False_Easting\",500000.0],UNIT[\"Meter\",1.0]]",
        "\xEF\xBB\xBF\r\n  projcrs[\"Lambert K\xc3\xbcste\",BASEGEOGCRS[\"ETRS89\"]]",
        "PROJECTEDCRS[\"Caf\xe9 Grid\"]",
        "PROJCS[]",
        "",
    };
}
