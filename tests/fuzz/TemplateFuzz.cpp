// Fuzz target: arbitrary bytes as a map template file. The first byte picks
// the form (even: XML, odd: binary); the rest is the file. A template read
// whole is written again and must read back, from then on the same.
#include "fuzz/FuzzDrawing.h"
#include "fuzz/StoreFuzz.h"
#include "library/MapTemplate.h"

namespace {

// The template written to a file and read back; false, with why, when it
// does not read.
bool WrittenAndRead(CMapTemplate& record, CMapTemplate& reread, wxString& error)
{
    const std::string written =
        qlmfuzz::WrittenBytes("again.qlmt", [&](const wxString& path) { return record.WriteFile(path); });
    const auto again =
        qlmfuzz::ReadingArchive(reinterpret_cast<const uint8_t*>(written.data()), written.size(), MAP_FILE_XML);
    return reread.Read(*again, wxS("again.qlmt"), &error);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const int kind = data[0] % 2 ? MAP_FILE_BINARY : MAP_FILE_XML;
    const auto archive = qlmfuzz::ReadingArchive(data + 1, size - 1, kind);
    CMapTemplate record;
    wxString error;
    if (!record.Read(*archive, wxS("fuzz.qlmt"), &error))
        return 0;
    // Texts that are no UTF-8 are written as the replacement character:
    // from the first writing on, what is written reads back the same.
    CMapTemplate once, twice;
    if (!WrittenAndRead(record, once, error) || !WrittenAndRead(once, twice, error))
        qlmfuzz::Fail("a template written does not read back: " + std::string(error.utf8_str()));
    if (!(twice.Theme == once.Theme) || twice.ShowGrid != once.ShowGrid || twice.ShowBorder != once.ShowBorder)
        qlmfuzz::Fail("a template written reads back otherwise");
    return 0;
}

void QlmFuzzStart()
{
    qlmfuzz::StartDrawingLibrary();
}

std::vector<std::string> QlmFuzzSeeds()
{
    CMapTemplate plain;
    CMapTemplate shown;
    shown.ShowGrid = shown.ShowBorder = true;
    shown.Theme.SetName(wxS("Vale"));
    std::vector<std::string> seeds;
    for (CMapTemplate* record : {&plain, &shown})
        seeds.push_back(std::string(1, '\0') + qlmfuzz::WrittenBytes("seed.qlmt", [&](const wxString& path) {
                            return record->WriteFile(path);
                        }));
    return seeds;
}
