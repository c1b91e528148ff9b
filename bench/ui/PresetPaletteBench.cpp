// The preset palette pane with 20 themes of 50 river and 50 landmass presets
// each: the first show of a (type, theme) slot, which reads its files and
// draws its thumbnails (also reported per preset), a switch of type and
// theme once the slots are read, and the pane's update on a tool switch
// (target: under 16 ms once the slots are read). Needs a display (run under
// xvfb-run); without one the benchmarks are skipped.
#include "ui/PresetPaletteWnd.h"

#include "library/PresetSave.h"
#include "library/ThemeFolders.h"
#include "records/ItemTypes.h"
#include "render/DataFolders.h"

#include "../GuiBench.h"

#include <benchmark/benchmark.h>

#include <wx/frame.h>
#include "ui/PictureGrid.h"

#include <wx/listctrl.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

constexpr int kThemes = 20;
constexpr int kPresets = 50;
constexpr int kTypes[] = {int(ItemType::River), int(ItemType::Landmass)};

class Quiet : public CPresetPrompter {
public:
    explicit Quiet(const wxString& theme) : m_theme(theme) {}
    bool AskPresetName(const wxString&, wxString& name, wxString& theme) override
    {
        name = wxS("seed");
        theme = m_theme;
        return true;
    }
    void ShowMessage(const wxString&, bool) override {}
    void PresetSaved(ItemType, const wxString&, const wxString&) override {}

private:
    wxString m_theme;
};

// The data folder with the themes, made once per run and removed at exit.
bool MakeThemes()
{
    static const bool made = [] {
        char pattern[] = "/tmp/qlm-bench-presets-XXXXXX";
        if (!mkdtemp(pattern))
            return false;
        static std::string root = pattern;
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(root, ignored);
        });
        SetDataRoot(wxString::FromUTF8(root));
        SetUserDataFolder(wxString::FromUTF8(root));
        for (int t = 0; t < kThemes; ++t) {
            const wxString theme = wxString::Format(wxS("Theme %02d"), t);
            if (!MakeThemeFolder(theme))
                return false;
            for (int type : kTypes) {
                CPreset record;
                record.Type = type;
                Quiet prompter(theme);
                if (SavePanelPreset(ItemType(type), record.GetProperties(), prompter) != PresetSaveResult::Saved)
                    return false;
                const std::string seed = GetPresetPath(ItemType(type), theme, wxS("seed")).ToStdString();
                for (int p = 1; p < kPresets; ++p) {
                    const wxString copy = GetPresetPath(ItemType(type), theme, wxString::Format(wxS("Preset %02d"), p));
                    std::filesystem::copy_file(seed, copy.ToStdString());
                }
            }
        }
        return true;
    }();
    return made;
}

struct Pane {
    Pane()
    {
        frame = new wxFrame(nullptr, wxID_ANY, wxS("Presets"), wxDefaultPosition, wxSize(330, 600));
        pane = new CPresetPaletteWnd;
        pane->SetUISizes(0, 1);
        pane->Create(frame, 13099, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL);
        frame->Show();
        pane->ReloadPresets();
    }
    ~Pane() { delete frame; }
    // Shows every slot once.
    void ReadAll()
    {
        for (int type : kTypes) {
            pane->ShowPresetsForType(type, nullptr, nullptr);
            for (const wxString& theme : pane->GetThemeNames())
                pane->SelectTheme(theme);
        }
    }
    wxFrame* frame;
    CPresetPaletteWnd* pane;
};

bool Ready(benchmark::State& state)
{
    if (!qlmbench::Ready(state))
        return false;
    if (!MakeThemes()) {
        state.SkipWithError("the themes could not be written");
        return false;
    }
    return true;
}

// A slot shown for the first time: its 50 files read, 50 thumbnails drawn.
void BM_PresetPaneFirstShow(benchmark::State& state)
{
    if (!Ready(state))
        return;
    Pane pane;
    pane.pane->ShowPresetsForType(int(ItemType::River), nullptr, nullptr);
    int theme = 0;
    for (auto _ : state) {
        state.PauseTiming();
        pane.pane->ReloadPresets();
        const wxString name = pane.pane->GetThemeNames()[size_t(theme)];
        theme = (theme + 1) % kThemes;
        state.ResumeTiming();
        pane.pane->SelectTheme(name);
    }
    if (pane.pane->GetList(0)->GetItemCount() != kPresets)
        state.SkipWithError("wrong row count");
    state.SetItemsProcessed(state.iterations() * kPresets);
    state.counters["us_per_preset"] = benchmark::Counter(double(state.iterations()) * kPresets,
                                                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// Type and theme switched once every slot is read: the list rebuilt from
// the kept thumbnails.
void BM_PresetPaneCachedSwitch(benchmark::State& state)
{
    if (!Ready(state))
        return;
    Pane pane;
    pane.ReadAll();
    int step = 0;
    for (auto _ : state) {
        pane.pane->ShowPresetsForType(kTypes[step % 2], nullptr, nullptr);
        pane.pane->SelectTheme(pane.pane->GetThemeNames()[size_t(step % kThemes)]);
        ++step;
    }
    if (pane.pane->GetList(0)->GetItemCount() != kPresets)
        state.SkipWithError("wrong row count");
}

// What a tool switch asks of the pane once the slots are read: the tool's
// type in the theme of its latest preset.
void BM_PresetPaneToolSwitch(benchmark::State& state)
{
    if (!Ready(state))
        return;
    Pane pane;
    pane.ReadAll();
    CPreset latest[2];
    for (int i = 0; i < 2; ++i)
        latest[i] = pane.pane->GetThemePresets(kTypes[i], kThemes - 1 - i)[kPresets / 2];
    int step = 0;
    for (auto _ : state) {
        pane.pane->ShowPresetsForPreset(&latest[step % 2], nullptr, nullptr);
        ++step;
    }
    if (pane.pane->GetList(0)->GetItemCount() != kPresets)
        state.SkipWithError("wrong row count");
    state.counters["target_ms"] = 16;
}

}  // namespace

BENCHMARK(BM_PresetPaneFirstShow)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_PresetPaneCachedSwitch)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PresetPaneToolSwitch)->Unit(benchmark::kMillisecond);
