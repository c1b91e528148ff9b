// Fuzz target: arbitrary bytes as an undo snapshot (the binary form without
// a header), read into the items a document already holds.
#include "fuzz/ArchiveFuzzDocument.h"
#include "fuzz/FuzzDrawing.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    qlmfuzz::ReadAndUse(data, size, -1);
    return 0;
}

void QlmFuzzStart()
{
    qlmfuzz::StartDrawingLibrary();
}

std::vector<std::string> QlmFuzzSeeds()
{
    return {qlmfuzz::WriteSampleSnapshot()};
}
