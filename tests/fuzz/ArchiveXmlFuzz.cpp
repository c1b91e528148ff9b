// Fuzz target: arbitrary bytes read through the XML form of the archive.
#include "fuzz/ArchiveFuzzDocument.h"
#include "fuzz/FuzzTarget.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CMapArchive ar(MapFileContent{std::string(reinterpret_cast<const char*>(data), size)}, MAP_FILE_XML);
    qlmfuzz::ExchangeDocument(ar);
    (void)ar.Close();  // a damaged input fails, as it may
    return 0;
}

std::vector<std::string> QlmFuzzSeeds()
{
    return {qlmfuzz::WriteSeed("seed.qlmx"),
            "<?xml version=\"1.0\"?><QLM version=\"0.19\"><Grid><Show>true</Show><Size>7</Size></Grid>"
            "<Children Count=\"1\"/><Landmass><ID>1</ID><Text0>&#13;&#10;&amp;</Text0>"
            "<Path c=\"2\" p=\"0 0 0 1e-05 2 129\"/><SW c=\"1\" w=\"3\"/></Landmass></QLM>"};
}
