// The feature library as the feature panel browses it, over a library of
// up to 50 art sets x 10 categories x 40 pictures (tiny PNG files in a
// folder in memory, made once); the sets beyond the case's count are
// switched off, so each case reads the sets it counts:
// - the scan of the folders into the catalogue (it lists folders only);
// - the thumbnails of every category of the catalogue (each picture read
//   once, at 44 pixels);
// - a search over every set ("13", found in 11 of each category's 40);
// each reported with its growth over the number of sets (linear expected).
// And the panel's refresh for a selection of 5,000 features: the merge of
// their records (two selections that differ in one feature, alternating)
// shown in the panel (target: under 16 ms).
// Needs a display (run under xvfb-run); without one they are skipped.
#include "ui/panels/FeaturePropPanel.h"

#include "items/base/SelectionRecord.h"
#include "items/feature/FeatureItem.h"
#include "render/gdiplus/GdiPlus.h"
#include "ui/FeatureImageBrowser.h"

#include "../GuiBench.h"

#include <benchmark/benchmark.h>

#include <wx/frame.h>
#include <wx/image.h>
#include <wx/imaglist.h>
#include "ui/PictureGrid.h"

#include <wx/listctrl.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <stdlib.h>

namespace {

namespace fs = std::filesystem;

constexpr int kSets = 50;
constexpr int kCategories = 10;
constexpr int kPictures = 40;

// The library's folder, made on first use and removed at exit.
const fs::path& Library()
{
    static const fs::path root = [] {
        const fs::path base = fs::exists("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
        std::string pattern = (base / "qlm-bench-features-XXXXXX").string();
        if (!mkdtemp(pattern.data()))
            return fs::path();
        const fs::path made(pattern);
        std::atexit([] {
            std::error_code ignored;
            fs::remove_all(Library(), ignored);
        });
        wxImage::AddHandler(new wxPNGHandler);
        wxImage pixel(4, 4);
        pixel.SetRGB(wxRect(0, 0, 4, 4), 40, 120, 60);
        const fs::path sample = made / "sample.png";
        pixel.SaveFile(wxString::FromUTF8(sample.string()), wxBITMAP_TYPE_PNG);
        for (int s = 0; s < kSets; ++s)
            for (int c = 0; c < kCategories; ++c) {
                const fs::path folder =
                    made / "Features" / ("Set " + std::to_string(100 + s)) / ("Category " + std::to_string(c));
                fs::create_directories(folder);
                for (int k = 0; k < kPictures; ++k)
                    fs::copy_file(sample, folder / ("Picture " + std::to_string(100 + k) + ".png"));
            }
        return made;
    }();
    return root;
}

wxString FeaturesFolder()
{
    return wxString::FromUTF8((Library() / "Features").string());
}

// The sets from the count on, switched off.
std::vector<wxString> SwitchedOffFrom(int count)
{
    std::vector<wxString> off;
    for (int s = count; s < kSets; ++s)
        off.push_back(FeaturesFolder() + wxS("/Set ") + wxString::Format(wxS("%d"), 100 + s));
    return off;
}

void BM_FeatureCatalogScan(benchmark::State& state)
{
    if (!qlmbench::Ready(state) || Library().empty())
        return;
    const int sets = int(state.range(0));
    const std::vector<wxString> off = SwitchedOffFrom(sets);
    CFeatureCatalog catalog;
    for (auto _ : state) {
        catalog.Scan({FeaturesFolder()}, off);
        benchmark::DoNotOptimize(catalog.GetSetCount());
    }
    if (catalog.GetSetCount() != sets)
        state.SkipWithError("the scan missed sets");
    state.SetComplexityN(sets);
}
BENCHMARK(BM_FeatureCatalogScan)->Arg(10)->Arg(25)->Arg(50)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

void BM_FeatureCatalogThumbnails(benchmark::State& state)
{
    if (!qlmbench::Ready(state) || Library().empty())
        return;
    // The thumbnails are decoded by the drawing layer, started as the
    // program starts it.
    Gdiplus::EnsureStartup();
    const int sets = int(state.range(0));
    const std::vector<wxString> off = SwitchedOffFrom(sets);
    int made = 0;
    for (auto _ : state) {
        state.PauseTiming();
        CFeatureCatalog catalog;
        catalog.Scan({FeaturesFolder()}, off);
        state.ResumeTiming();
        made = 0;
        for (int s = 0; s < catalog.GetSetCount(); ++s)
            for (int c = 0; c < catalog.GetCategoryCount(s); ++c)
                if (wxGenericImageList* thumbs = catalog.EnsureThumbnails(s, c, 44))
                    made += thumbs->GetImageCount();
    }
    if (made != sets * kCategories * kPictures)
        state.SkipWithError("thumbnails missing");
    state.SetComplexityN(sets);
}
BENCHMARK(BM_FeatureCatalogThumbnails)
    ->Arg(10)
    ->Arg(25)
    ->Arg(50)
    ->Iterations(2)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

void BM_FeatureSearch(benchmark::State& state)
{
    if (!qlmbench::Ready(state) || Library().empty())
        return;
    const int sets = int(state.range(0));
    CFeatureCatalog catalog;
    catalog.Scan({FeaturesFolder()}, SwitchedOffFrom(sets));
    // The thumbnails are made by the first search; the timed ones copy them.
    auto* frame = new wxFrame(nullptr, wxID_ANY, wxS("Search"));
    auto* grid = new CPictureGrid(frame, wxID_ANY, wxDefaultPosition, wxSize(300, 400));
    std::unique_ptr<wxImageList> images;
    CFeatureList results;
    FillSearchGrid(catalog, *grid, images, 44, -1, wxS("13"), results);
    for (auto _ : state)
        FillSearchGrid(catalog, *grid, images, 44, -1, wxS("13"), results);
    if (results.GetCount() != sets * kCategories * 11)
        state.SkipWithError("unexpected hits");
    grid->SetImageList(nullptr, wxIMAGE_LIST_NORMAL);
    delete frame;
    state.SetComplexityN(sets);
}
BENCHMARK(BM_FeatureSearch)->Arg(10)->Arg(25)->Arg(50)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

std::vector<std::unique_ptr<CFeatureItem>> Features(int count)
{
    std::vector<std::unique_ptr<CFeatureItem>> features;
    for (int i = 0; i < count; ++i) {
        auto feature = std::make_unique<CFeatureItem>();
        feature->SetId(i + 1);
        CFeatureProperties record = feature->CopyProperties();
        record.SetPicture(CFeatureImageRef(wxS("Set 100"), wxS("Category 0"), wxS("Picture 100.png")));
        // Half of them flipped and fainter: mixed values.
        if (i % 2) {
            record.SetFlipH(true);
            record.SetOpacity(50);
        }
        // The last one tinted: the two selections differ, and every
        // refresh shows a new record.
        if (i == count - 1)
            record.SetColorize(true);
        feature->ApplyProperties(&record);
        features.push_back(std::move(feature));
    }
    return features;
}

void BM_FeaturePanelSelection(benchmark::State& state)
{
    if (!qlmbench::Ready(state) || Library().empty())
        return;
    Gdiplus::EnsureStartup();
    const int count = int(state.range(0));
    const auto features = Features(count + 1);
    std::vector<CItem*> first, second;
    for (int i = 0; i < count; ++i) {
        first.push_back(features[size_t(i)].get());
        second.push_back(features[size_t(i) + 1].get());
    }
    auto* frame = new wxFrame(nullptr, wxID_ANY, wxS("Feature"), wxDefaultPosition, wxSize(330, 900));
    auto* panel = new CFeaturePropPanel;
    panel->SetFeatureFolders({FeaturesFolder()});
    panel->Create(frame, ID_FEATURE_PANEL);
    std::vector<int> ids;
    bool locked = false;
    bool which = false;
    for (auto _ : state) {
        std::unique_ptr<CItemProperties> record = MakeSelectionRecord(which ? second : first, ids, locked);
        which = !which;
        panel->SetProperties(*static_cast<CFeatureProperties*>(record.get()), &ids, locked);
    }
    delete frame;
    qlmbench::ReportPerCall(state, 1);
}
BENCHMARK(BM_FeaturePanelSelection)->Arg(5000)->Unit(benchmark::kMicrosecond);

}  // namespace
