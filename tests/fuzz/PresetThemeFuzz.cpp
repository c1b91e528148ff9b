// Fuzz target: arbitrary bytes as a preset file of any item type, or as the
// theme section that maps and templates hold. The first byte picks which
// (a preset type, or the theme); the rest is the file in the XML form. A
// record read whole must equal its copy and match itself as a preset; a
// theme read must equal its copy.
#include "fuzz/FuzzDrawing.h"
#include "fuzz/StoreFuzz.h"
#include "items/base/ItemRegistry.h"
#include "library/MapTheme.h"
#include "library/Preset.h"
#include "records/ItemProperties.h"

namespace {

std::vector<int> PresetTypes()
{
    std::vector<int> types;
    for (int type = 1; type < kItemTypeCount; ++type)
        if (CPreset::HasPresetRecord(type))
            types.push_back(type);
    return types;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    static const std::vector<int> types = PresetTypes();
    const size_t pick = data[0] % (types.size() + 1);
    const auto archive = qlmfuzz::ReadingArchive(data + 1, size - 1, MAP_FILE_XML);
    if (pick == types.size()) {
        int major = 0, minor = 0;
        archive->GetFileVersion(&major, &minor);
        CMapTheme theme;
        theme.Serialize(*archive, major, minor);
        const CMapTheme copy(theme);
        if (!(copy == theme))
            qlmfuzz::Fail("a theme read differs from its copy");
        return 0;
    }
    CPreset preset;
    preset.Type = types[pick];
    if (!preset.Read(*archive))
        return 0;
    const CItemProperties* record = preset.GetProperties();
    if (!record)
        qlmfuzz::Fail("a preset read has no record");
    const std::unique_ptr<CItemProperties> copy(record->Clone());
    if (!CItemRegistry::Instance().ArePropertiesEqual(*record, *copy))
        qlmfuzz::Fail("a preset read differs from its copy");
    if (!preset.Matches(*copy))
        qlmfuzz::Fail("a preset read does not match its own record");
    return 0;
}

void QlmFuzzStart()
{
    qlmfuzz::StartDrawingLibrary();
}

std::vector<std::string> QlmFuzzSeeds()
{
    std::vector<std::string> seeds;
    const std::vector<int> types = PresetTypes();
    for (size_t i = 0; i < types.size(); ++i) {
        const std::string file = qlmfuzz::WrittenBytes("seed.preset", [&](const wxString& path) {
            std::unique_ptr<CItemProperties> record = CItemRegistry::Instance().CreateProperties(ItemType(types[i]));
            CMapArchive archive(path, MAP_FILE_XML, true);
            record->Serialize(archive);
            return archive.Close();
        });
        seeds.push_back(std::string(1, char(i)) + file);
    }
    const std::string theme = qlmfuzz::WrittenBytes("seed.theme", [](const wxString& path) {
        CMapTheme written;
        written.SetName(wxS("Coast"));
        CMapArchive archive(path, MAP_FILE_XML, true);
        written.Serialize(archive, CMapArchive::kFormatMajor, CMapArchive::kFormatMinor);
        return archive.Close();
    });
    seeds.push_back(std::string(1, char(types.size())) + theme);
    return seeds;
}
