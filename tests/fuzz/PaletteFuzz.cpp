// Fuzz target: arbitrary bytes as a colour palette file. What is read must
// stay within the palette limit, and written again must read back the same.
#include "fuzz/StoreFuzz.h"
#include "library/ColorPaletteFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const auto archive = qlmfuzz::ReadingArchive(data, size, MAP_FILE_XML);
    const ColorPalette colours = ReadColorPalette(*archive);
    // This comes before the check of the archive's state, so the limit must hold even for input
    // whose reading failed part way.
    if (colours.size() > size_t(kMaxPaletteColors))
        qlmfuzz::Fail("more colours than a palette holds");
    // Input that failed to read ends here; only colours from an archive still in order have to
    // survive being written and read again.
    if (!archive->IsOk())
        return 0;
    const std::string written = qlmfuzz::WrittenBytes(
        "again.qlcps", [&](const wxString& path) { return WriteColorPaletteFile(path, colours); });
    const auto again = qlmfuzz::ReadingArchive(reinterpret_cast<const uint8_t*>(written.data()), written.size(),
                                               MAP_FILE_XML);
    if (ReadColorPalette(*again) != colours)
        qlmfuzz::Fail("a palette written reads back otherwise");
    return 0;
}

// Nothing to start: this target keeps no state between inputs.
void QlmFuzzStart() {}

std::vector<std::string> QlmFuzzSeeds()
{
    std::vector<std::string> seeds;
    // An empty palette, three colours whose top bytes differ (0xFF, 0x80 and 0), and 299 copies of
    // one colour, so the seeds cover none, few and many entries.
    for (const ColorPalette& colours : {ColorPalette{}, ColorPalette{0xFF112233u, 0x80FFFFFFu, 0u},
                                        ColorPalette(299, 0xFFABCDEFu)})
        seeds.push_back(qlmfuzz::WrittenBytes(
            "seed.qlcps", [&](const wxString& path) { return WriteColorPaletteFile(path, colours); }));
    return seeds;
}
