// Fuzz target: arbitrary bytes as a map file in the XML form, read into real
// items with their properties records and notes.
#include "fuzz/ArchiveFuzzDocument.h"
#include "fuzz/FuzzDrawing.h"

#include "records/MapArchive.h"

#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    qlmfuzz::ReadAndUse(data, size, MAP_FILE_XML);
    return 0;
}

void QlmFuzzStart()
{
    qlmfuzz::StartDrawingLibrary();
}

std::vector<std::string> QlmFuzzSeeds()
{
    const std::string file = qlmfuzz::WriteSampleFile("seed.qlmx");
    std::vector<std::string> seeds = {file};
    // The same document as an older format and as one without a version.
    std::string older = file;
    const std::string current = "version=\"0." + std::to_string(CMapArchive::kFormatMinor) + "\"";
    const size_t version = older.find(current);
    if (version == std::string::npos)
        qlmfuzz::Fail("the XML seed has no format version");
    older.replace(version, current.size(), "version=\"0.19\"");
    seeds.push_back(older);
    older.replace(version, 14, "");
    seeds.push_back(older);
    return seeds;
}
