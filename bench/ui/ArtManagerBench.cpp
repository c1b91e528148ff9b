// The art manager over an art folder of its own (tiny PNG files in a folder
// in memory, made once): filling the picture list of a folder of 100, 1,000
// and 5,000 pictures (a thumbnail of each, read from its file), and reading
// and building the art tree of 50 art sets x 20 categories.
// Needs a display (run under xvfb-run); without one they are skipped.
#include "ui/ArtManagerDlg.h"

#include "render/DataFolders.h"
#include "render/gdiplus/GdiPlus.h"

#include "../GuiBench.h"

#include <benchmark/benchmark.h>

#include <wx/app.h>
#include <wx/image.h>
#include "ui/PictureGrid.h"

#include <wx/listctrl.h>

#include <filesystem>
#include <memory>
#include <string>

#include <stdlib.h>

namespace {

namespace fs = std::filesystem;

constexpr int kSets = 50;
constexpr int kCategories = 20;
const int kPictureCounts[] = {100, 1000, 5000};

const fs::path& ArtRoot()
{
    static const fs::path root = [] {
        const fs::path base = fs::exists("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
        std::string pattern = (base / "qlm-bench-art-XXXXXX").string();
        if (!mkdtemp(pattern.data()))
            return fs::path();
        const fs::path made(pattern);
        std::atexit([] {
            std::error_code ignored;
            fs::remove_all(ArtRoot(), ignored);
        });
        wxImage::AddHandler(new wxPNGHandler);
        wxImage pixel(16, 16);
        pixel.SetRGB(wxRect(0, 0, 16, 16), 90, 110, 60);
        const fs::path sample = made / "sample.png";
        pixel.SaveFile(wxString::FromUTF8(sample.string()), wxBITMAP_TYPE_PNG);
        for (int count : kPictureCounts) {
            const fs::path folder = made / "Textures" / ("Folder " + std::to_string(count));
            fs::create_directories(folder);
            for (int k = 0; k < count; ++k)
                fs::copy_file(sample, folder / ("Picture " + std::to_string(10000 + k) + ".png"));
        }
        for (int s = 0; s < kSets; ++s)
            for (int c = 0; c < kCategories; ++c)
                fs::create_directories(made / "Features" / ("Set " + std::to_string(100 + s)) /
                                       ("Category " + std::to_string(100 + c)));
        return made;
    }();
    return root;
}

// The dialog on the art folder, with the data folders set to it while it
// lives and set back after: the benchmarks that run later open maps, which
// read the program's own folders, and a dialog left open changes when the
// windows of their fixtures go.
struct ArtManager {
    ArtManager() : user(GetUserDataFolder()), root(GetDataRoot())
    {
        // The thumbnails are decoded by the drawing layer, started as the
        // program starts it.
        Gdiplus::EnsureStartup();
        const wxString art = wxString::FromUTF8(ArtRoot().string());
        SetUserDataFolder(art);
        SetDataRoot(art);
        dialog = std::make_unique<CArtManagerDlg>(0, 0, nullptr);
    }
    ~ArtManager()
    {
        dialog.reset();
        wxTheApp->ProcessPendingEvents();
        SetUserDataFolder(user);
        SetDataRoot(root);
    }
    ArtManager(const ArtManager&) = delete;
    ArtManager& operator=(const ArtManager&) = delete;
    const wxString user, root;
    std::unique_ptr<CArtManagerDlg> dialog;
};

void BM_ArtManagerFillPictureList(benchmark::State& state)
{
    if (!qlmbench::Ready(state) || ArtRoot().empty())
        return;
    const int count = int(state.range(0));
    const ArtManager manager;
    CArtManagerDlg* dialog = manager.dialog.get();
    const wxString folder =
        wxString::FromUTF8((ArtRoot() / "Textures" / ("Folder " + std::to_string(count))).string());
    for (auto _ : state)
        dialog->FillPictureList(folder);
    if (dialog->GetPictureList()->GetItemCount() != count)
        state.SkipWithError("the list missed pictures");
    state.SetComplexityN(count);
}
BENCHMARK(BM_ArtManagerFillPictureList)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(5000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

void BM_ArtManagerBuildTree(benchmark::State& state)
{
    if (!qlmbench::Ready(state) || ArtRoot().empty())
        return;
    const ArtManager manager;
    CArtManagerDlg* dialog = manager.dialog.get();
    for (auto _ : state) {
        dialog->LoadArtSets();
        dialog->LoadTextureFolders();
        dialog->BuildArtTree();
    }
    if (dialog->GetArtSets().size() != size_t(kSets) ||
        dialog->GetArtSets().front().GetEntries().size() != size_t(kCategories))
        state.SkipWithError("the tree missed folders");
}
BENCHMARK(BM_ArtManagerBuildTree)->Unit(benchmark::kMillisecond);

}  // namespace
