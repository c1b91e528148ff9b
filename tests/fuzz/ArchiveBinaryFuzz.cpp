// Fuzz target: arbitrary bytes read through the binary form of the archive,
// as a file (with its header) and as an undo snapshot (without).
#include "fuzz/ArchiveFuzzDocument.h"
#include "fuzz/FuzzTarget.h"

#include <sstream>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    {
        CMapArchive ar(MapFileContent{bytes}, MAP_FILE_BINARY);
        qlmfuzz::ExchangeDocument(ar);
        (void)ar.Close();  // a damaged input fails, as it may
    }
    {
        std::stringbuf buffer(bytes);
        CMapArchive ar(buffer, false);
        qlmfuzz::ExchangeDocument(ar);
    }
    return 0;
}

std::vector<std::string> QlmFuzzSeeds()
{
    std::vector<std::string> seeds = {qlmfuzz::WriteSeed("seed.qlm")};
    std::stringbuf snapshot;
    {
        CMapArchive ar(snapshot, true);
        qlmfuzz::ExchangeDocument(ar);
    }
    seeds.push_back(snapshot.str());
    return seeds;
}
