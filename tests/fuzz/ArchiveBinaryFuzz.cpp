// Fuzz target: arbitrary bytes as a map file in the binary form, read into
// real items with their properties records and notes.
#include "fuzz/ArchiveFuzzDocument.h"
#include "fuzz/FuzzDrawing.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    qlmfuzz::ReadAndUse(data, size, MAP_FILE_BINARY);
    return 0;
}

void QlmFuzzStart()
{
    qlmfuzz::StartDrawingLibrary();
}

std::vector<std::string> QlmFuzzSeeds()
{
    const std::string file = qlmfuzz::WriteSampleFile("seed.qlm");
    std::vector<std::string> seeds = {file};
    // The same body under the headers of older formats, whose readers skip
    // or default the fields those formats lack. The format's minor version
    // is the 32-bit number at byte 10.
    for (const char minor : {18, 19, 21, 25}) {
        std::string older = file;
        older[10] = minor;
        seeds.push_back(older);
    }
    return seeds;
}
