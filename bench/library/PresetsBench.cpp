// Themes and preset histories:
// - LoadFromFolder on a theme folder of 10, 100 and 1,000 preset files,
//   spread over the 31 item types that have presets: one listing, then the
//   first file of each type read ("us_per_file" of the folder);
// - the equality of two themes loaded from such folders (the look of every
//   type compared);
// - CPresetHistory::Add of 31 types x 20 presets (each with its record) into
//   a history of limit 20, and FindTypeList of every type in it.
#include "../document/BenchFolder.h"
#include "items/base/ItemRegistry.h"
#include "library/MapTheme.h"
#include "library/Preset.h"
#include "library/PresetHistory.h"
#include "records/ItemProperties.h"
#include "records/MapArchive.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

std::vector<int> PresetTypes()
{
    std::vector<int> types;
    for (int code = 0; code < kItemTypeCount; ++code)
        if (CPreset::HasPresetRecord(code))
            types.push_back(code);
    return types;
}

// A theme folder with count preset files, the types taking turns.
wxString ThemeFolder(int count)
{
    const std::filesystem::path folder = qlmbench::Folder() / ("theme-" + std::to_string(count));
    if (std::filesystem::is_directory(folder))
        return wxString::FromUTF8(folder.string());
    std::filesystem::create_directories(folder);
    const std::vector<int> types = PresetTypes();
    for (int i = 0; i < count; ++i) {
        const auto type = static_cast<ItemType>(types[size_t(i) % types.size()]);
        const wxString path = wxString::FromUTF8(folder.string()) + wxString::Format(wxS("/Preset %04d"), i) +
                              GetPresetExtension(type, false);
        std::unique_ptr<CItemProperties> record = CItemRegistry::Instance().CreateProperties(type);
        CNameProp name;
        name.SetName(wxString::Format(wxS("Preset %d"), i));
        record->SetName(name);
        CMapArchive archive(path, MAP_FILE_XML, true);
        record->Serialize(archive);
        (void)archive.Close();
    }
    return wxString::FromUTF8(folder.string());
}

void BM_ThemeLoadFromFolder(benchmark::State& state)
{
    const int count = int(state.range(0));
    const wxString folder = ThemeFolder(count);
    CMapTheme theme;
    for (auto _ : state) {
        theme.LoadFromFolder(folder, wxS("Bench"));
        benchmark::DoNotOptimize(theme.GetProperties(ItemType::Landmass));
    }
    state.counters["us_per_file"] =
        benchmark::Counter(double(count) * 1e-6, benchmark::Counter::kIsIterationInvariantRate |
                                                     benchmark::Counter::kInvert);
}
BENCHMARK(BM_ThemeLoadFromFolder)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

void BM_ThemeEquality(benchmark::State& state)
{
    const wxString folder = ThemeFolder(int(state.range(0)));
    CMapTheme a;
    a.LoadFromFolder(folder, wxS("A"));
    CMapTheme b;
    b.LoadFromFolder(folder, wxS("B"));
    for (auto _ : state)
        benchmark::DoNotOptimize(a == b);
    if (!(a == b))
        state.SkipWithError("themes loaded from one folder differ");
}
BENCHMARK(BM_ThemeEquality)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

// 31 types x 20 presets, each holding its record, in the order they are
// added: type by type, round after round.
std::vector<CPreset> HistoryPresets()
{
    std::vector<CPreset> presets;
    const std::vector<int> types = PresetTypes();
    for (int round = 0; round < 20; ++round) {
        for (int type : types) {
            CPreset preset;
            preset.Type = type;
            preset.Path = wxString::Format(wxS("/themes/T%d/P%d%s"), round, type, GetPresetExtension(ItemType(type), false));
            (void)preset.GetProperties();
            presets.push_back(preset);
        }
    }
    return presets;
}

void BM_PresetHistoryAdd(benchmark::State& state)
{
    const std::vector<CPreset> presets = HistoryPresets();
    for (auto _ : state) {
        CPresetHistory history;
        history.SetLimit(20);
        for (const CPreset& preset : presets)
            history.Add(preset);
        benchmark::DoNotOptimize(history.FindLatest(2));
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(presets.size()));
}
BENCHMARK(BM_PresetHistoryAdd)->Unit(benchmark::kMillisecond);

void BM_PresetHistoryFindTypeList(benchmark::State& state)
{
    CPresetHistory history;
    history.SetLimit(20);
    for (const CPreset& preset : HistoryPresets())
        history.Add(preset);
    const std::vector<int> types = PresetTypes();
    for (auto _ : state)
        for (int type : types)
            benchmark::DoNotOptimize(history.FindTypeList(type));
    state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(types.size()));
}
BENCHMARK(BM_PresetHistoryFindTypeList);

}  // namespace
