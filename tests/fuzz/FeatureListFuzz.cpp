// Fuzz target: arbitrary bytes as a feature list file. A list read whole is
// written again and must read back with as many entries, and from then on
// with the same ones.
#include "fuzz/StoreFuzz.h"
#include "items/feature/FeatureList.h"

namespace {

std::vector<CFeatureImageRef> Entries(const CFeatureList& list)
{
    std::vector<CFeatureImageRef> entries;
    for (int i = 0; i < list.GetCount(); ++i)
        entries.push_back(list.GetEntry(i));
    return entries;
}

// The list written to a file and read back; false when it does not read.
bool WrittenAndRead(const CFeatureList& list, CFeatureList& reread)
{
    const std::string written =
        qlmfuzz::WrittenBytes("again.qlfls", [&](const wxString& path) { return list.SaveToFile(path, nullptr); });
    const auto again =
        qlmfuzz::ReadingArchive(reinterpret_cast<const uint8_t*>(written.data()), written.size(), MAP_FILE_XML);
    reread.Serialize(*again);
    return again->IsOk();
}

}  // namespace

// Texts the file holds that are no UTF-8 are written as the replacement
// character: from the first writing on, what is written reads back the
// same.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const auto archive = qlmfuzz::ReadingArchive(data, size, MAP_FILE_XML);
    CFeatureList list;
    list.Serialize(*archive);
    (void)list.GetRandomEntry();
    (void)list.GetNextEntry(list.GetCount());
    if (!archive->IsOk())
        return 0;
    CFeatureList once, twice;
    if (!WrittenAndRead(list, once) || once.GetCount() != list.GetCount())
        qlmfuzz::Fail("a feature list written does not read back whole");
    if (!WrittenAndRead(once, twice) || Entries(twice) != Entries(once))
        qlmfuzz::Fail("a feature list written reads back otherwise");
    return 0;
}

void QlmFuzzStart() {}

std::vector<std::string> QlmFuzzSeeds()
{
    CFeatureList none;
    CFeatureList trees;
    trees.AddDistinct(CFeatureImageRef(wxS("Cartography"), wxS("Trees"), wxS("Ash.png")));
    trees.AddDistinct(CFeatureImageRef(wxS("Cartography"), wxS("Trees"), wxS("Birch <&> \"b\".png")));
    trees.AddDistinct(CFeatureImageRef(wxS("K\u00fcste"), wxS(""), wxS("x.svg")));
    std::vector<std::string> seeds;
    for (const CFeatureList* list : {&none, &trees})
        seeds.push_back(qlmfuzz::WrittenBytes("seed.qlfls",
                                              [&](const wxString& path) { return list->SaveToFile(path, nullptr); }));
    return seeds;
}
