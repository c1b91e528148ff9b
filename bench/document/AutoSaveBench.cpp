// Auto-save of a modified map of 1,000, 4,000, 10,000 and 16,000 items as the
// program runs it (the copies written in the background): the idle step,
// timed on the calling (the UI) thread, after one item was moved (a recorded
// step, not timed), for maps of top-level landmasses whose own file is
// binary (form 0, ".qlm") and XML (form 1, ".qlmx"), and of light sources
// inside the map's root (form 2, binary). The counters: "first_step_ms",
// the first step, whose copy has no records of one before to take (the
// worker makes them from the history's state), "copy_bytes", the size of the
// copy, and "written_ms", the wall time until the copy is written and named
// by the index on the disk. Each case runs fresh and after the warm-up of
// other work ("warm", bench/WarmUp.h). The goal is a step under 16 ms at
// 10,000 items ("goal", the step's share of it), the first one's too
// ("first_goal"). The first step apart: "first_step_cpu_ms", its processor
// time on the calling thread, "first_ratio", that as a multiple of the
// processor time of the map's binary form written into memory on that
// thread right after the loop (the reference, what the first step cost when
// it wrote the whole map there), and "first_worker_ms", the wall time after
// the step until its copy is written and named (the worker's share).
#include "document/AtlavantDoc.h"
#include "document/ConfigFile.h"
#include "document/DataRecovery.h"
#include "items/landmass/LandmassItem.h"
#include "items/light/LightSourceItem.h"

#include "BenchFolder.h"
#include "../BenchReference.h"
#include "../WarmUp.h"

#include <benchmark/benchmark.h>

#include <chrono>

#include <wx/fileconf.h>

#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

class BenchHost : public CDataRecoveryHost {
public:
    std::vector<CAtlavantDoc*> GetDocuments() override { return {doc}; }
    CAtlavantDoc* OpenDocument(const wxString&) override { return nullptr; }
    bool AskRecover(const wxString&) override { return false; }
    CAtlavantDoc* doc = nullptr;
};

// A map of count items, saved at path and then changed (modified): count
// landmasses (ellipses), or with lights count light sources in the root.
std::unique_ptr<CAtlavantDoc> SavedMap(int count, const wxString& path, bool lights)
{
    Gdiplus::EnsureStartup();
    auto doc = std::make_unique<CAtlavantDoc>(7);
    doc->OnNewDocument();
    doc->GetDocVars().GetMapSettings().Size = wxSize(8000, 6000);
    CLandmassItem& root = *doc->GetDocVars().GetItems()[0];
    for (int i = 1; i < count; ++i) {
        const Gdiplus::RectF box(float(i % 100) * 80 + 20, float(i / 100 % 100) * 60 + 15, 40, 30);
        if (lights) {
            auto* light = static_cast<CLightSourceItem*>(CParentItem::NewChild(ItemType::LightSource, nullptr, nullptr));
            for (Gdiplus::GraphicsPath* circle : {light->GetPath(), light->GetBasePath()})
                light->SetLightCircle(circle, Gdiplus::PointF(box.X, box.Y), 100);
            light->SetId(CItem::NextId());
            root.GetChildrenOfType(int(ItemType::LightSource))->push_back(light);
            continue;
        }
        auto item = std::make_unique<CLandmassItem>();
        item->GetPath()->AddEllipse(box);
        item->GetBasePath()->AddEllipse(box);
        item->SetId(CItem::NextId());
        doc->GetDocVars().GetItems().push_back(std::move(item));
    }
    if (!doc->ResetUndo(20) || !doc->Save(path).ok)
        return nullptr;
    doc->Modify(true);
    return doc;
}

// One item moved by a unit and the move recorded, as the Transform tool
// records it: the n-th light of the root, or the n-th landmass.
bool MoveOne(CAtlavantDoc& doc, bool lights, int n)
{
    auto& items = doc.GetDocVars().GetItems();
    CItem* moved = nullptr;
    if (lights) {
        std::vector<CItem*>& list = *items[0]->GetChildrenOfType(int(ItemType::LightSource));
        moved = list.empty() ? nullptr : list[size_t(n * 7919) % list.size()];
    } else if (items.size() > 1) {
        moved = items[1 + size_t(n * 7919) % (items.size() - 1)].get();
    }
    if (!moved)
        return false;
    Gdiplus::Matrix shift;
    shift.Translate(n % 2 ? -1.0f : 1.0f, 0);
    const Gdiplus::RectF was = moved->GetBounds(false);
    // Transform moves the item itself: ApplyTransform would move a
    // landmass only while it is selected, and the step would record
    // unchanged bytes.
    moved->Transform(shift, true);
    if (moved->GetBounds(false).X == was.X)
        return false;
    return doc.RecordItemUndoAction(moved->GetType(), UNDO_ACTION_MOVE, {moved->GetId()},
                                    Gdiplus::PointF(was.X, was.Y), Gdiplus::SizeF(was.Width + 1, was.Height));
}

// A map of range(0) items of the form range(1) (see BM_AutoSaveStep),
// saved in a folder of its own and modified, with an auto-save manager that
// writes its copies in the background and its index into a configuration
// whose file lies in the folder too (nothing looks for the user's, which
// would need the application), with that many settings beside the index.
struct AutoSaveRun {
    bool Start(const benchmark::State& state, const std::string& name, int settings)
    {
        const int count = int(state.range(0));
        const bool xml = state.range(1) == 1, lights = state.range(1) == 2;
        const std::filesystem::path folder =
            qlmbench::Folder() / (name + std::to_string(count) + "-" + std::to_string(state.range(1)));
        std::filesystem::create_directories(folder);
        doc = SavedMap(count, wxString::FromUTF8((folder / (xml ? "map.qlmx" : "map.qlm")).string()), lights);
        if (!doc)
            return false;
        const wxString configFile = wxString::FromUTF8((folder / "config").string());
        config = LoadConfigFile(configFile);
        for (int i = 0; i < settings; ++i)
            config->Write(wxString::Format(wxS("/Settings/Setting %d"), i), wxString::Format(wxS("value %d"), i));
        host.doc = doc.get();
        recovery = std::make_unique<CDataRecovery>(CDataRecovery::kAllFeatures | CDataRecovery::FEATURE_BACKGROUND,
                                                   CDataRecovery::kDefaultInterval, &host);
        recovery->SetConfig(config.get(), configFile);
        recovery->Init(wxString::FromUTF8(folder.string()));
        recovery->OnDocumentModified(doc.get());
        return true;
    }
    // The manager goes first: it waits for its copies.
    ~AutoSaveRun() { recovery.reset(); }

    std::unique_ptr<CAtlavantDoc> doc;
    std::unique_ptr<wxFileConfig> config;
    BenchHost host;
    std::unique_ptr<CDataRecovery> recovery;
};

void BM_AutoSaveStep(benchmark::State& state)
{
    qlmbench::WarmUpWhenAsked(state, 2);
    const bool lights = state.range(1) == 2;
    AutoSaveRun run;
    if (!run.Start(state, "autosave-", 0)) {
        state.SkipWithError("the map could not be saved");
        return;
    }
    CAtlavantDoc* doc = run.doc.get();
    CDataRecovery& recovery = *run.recovery;
    // The wall time of the steps after the first, on the calling thread.
    double written = 0, first = -1, firstCpu = 0, firstWorker = 0, stepped = 0;
    int steps = 0;
    int n = 0;
    for (auto _ : state) {
        state.PauseTiming();
        if (!MoveOne(*doc, lights, n++))
            state.SkipWithError("no step");
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        const double startCpu = qlmbench::Now(qlmbench::Timing::ThreadCpu);
        recovery.SetAutoSaveDue(true);
        if (!recovery.RunIdleStep())
            state.SkipWithError("nothing was due");
        state.PauseTiming();
        const auto stepEnd = std::chrono::steady_clock::now();
        const double step = std::chrono::duration<double, std::milli>(stepEnd - start).count();
        if (first < 0) {
            first = step;
            firstCpu = (qlmbench::Now(qlmbench::Timing::ThreadCpu) - startCpu) * 1000;
        } else {
            stepped += step;
            ++steps;
        }
        recovery.FinishPendingCopies();
        const auto done = std::chrono::steady_clock::now();
        if (steps == 0)
            firstWorker = std::chrono::duration<double, std::milli>(done - stepEnd).count();
        written += std::chrono::duration<double, std::milli>(done - start).count();
        if (recovery.IsAutoSaveFailing())
            state.SkipWithError("the copy failed");
        state.ResumeTiming();
    }
    state.counters["first_step_ms"] = first;
    state.counters["first_step_cpu_ms"] = firstCpu;
    state.counters["first_worker_ms"] = firstWorker;
    state.counters["first_goal"] = first / 16.0;
    std::string whole;
    const double encodeSeconds = qlmbench::SecondsPerCall([&] {
        if (doc->EncodeBinaryFile(whole))
            benchmark::DoNotOptimize(whole.data());
    }, 3);
    qlmbench::ReportRatio(state, "first_ratio", firstCpu / 1000, encodeSeconds);
    state.counters["step_ms"] = steps > 0 ? stepped / double(steps) : 0;
    state.counters["goal"] = steps > 0 ? stepped / double(steps) / 16.0 : 0;
    state.counters["written_ms"] = state.iterations() > 0 ? written / double(state.iterations()) : 0;
    std::error_code ignored;
    const wxString copy = recovery.GetIndex().empty() ? wxString() : recovery.GetIndex().begin()->second;
    state.counters["copy_bytes"] = double(std::filesystem::file_size(copy.utf8_string(), ignored));
    recovery.RemoveAllAutoSaveFiles();
}
BENCHMARK(BM_AutoSaveStep)
    ->ArgsProduct({{1000, 4000, 10000, 16000}, {0, 1, 2}, {0, 1}})
    ->ArgNames({"items", "form", "warm"})
    // Each step waits for its copy to be written (not timed): a fixed count.
    ->Iterations(20)
    ->Unit(benchmark::kMillisecond);

// What each auto-save cycle costs the program's thread, as the program runs
// it: the idle step that starts the copy, then the idle rounds until the
// worker's copy is taken in and the index naming it is on the disk, each
// timed on the calling thread while the worker and the settings file's
// writer run between them. A map of items landmasses, its own file binary
// (form 0) or XML (form 1), fresh and after the warm-up of other work
// ("warm", bench/WarmUp.h). The counters: "cycle_ms", the program thread's
// time of a cycle after the first, "first_ms", the first cycle's (its copy
// made from the history's state), "goal" and "first_goal", those against
// the goal of 2 ms, and "cycle_ratio" and "first_ratio", those as multiples
// of the map's binary form written into memory on the calling thread right
// after the loop (the reference, steadier than anything that waits for the
// disk).
void BM_AutoSaveCycleOnTheProgramThread(benchmark::State& state)
{
    qlmbench::WarmUpWhenAsked(state, 2);
    AutoSaveRun run;
    // Settings beside the index, as the user's file holds them.
    if (!run.Start(state, "autosave-cycle-", 60)) {
        state.SkipWithError("the map could not be saved");
        return;
    }
    CAtlavantDoc* doc = run.doc.get();
    CDataRecovery& recovery = *run.recovery;
    double first = -1, cycles = 0;
    int counted = 0, n = 0;
    for (auto _ : state) {
        if (!MoveOne(*doc, false, n++))
            state.SkipWithError("no step");
        double onThread = 0;
        const auto timed = [&](bool due) {
            const double start = qlmbench::Now(qlmbench::Timing::Wall);
            recovery.SetAutoSaveDue(due);
            recovery.RunIdleStep();
            onThread += qlmbench::Now(qlmbench::Timing::Wall) - start;
        };
        timed(true);
        // The idle rounds the worker's and the writer's wake-ups bring.
        while (recovery.HasPendingCopies()) {
            std::this_thread::sleep_for(std::chrono::microseconds(200));
            timed(false);
        }
        if (recovery.IsAutoSaveFailing())
            state.SkipWithError("the copy failed");
        if (first < 0) {
            first = onThread * 1000;
        } else {
            cycles += onThread * 1000;
            ++counted;
        }
    }
    const double cycle = counted > 0 ? cycles / counted : 0;
    state.counters["first_ms"] = first;
    state.counters["first_goal"] = first / 2.0;
    state.counters["cycle_ms"] = cycle;
    state.counters["goal"] = cycle / 2.0;
    std::string whole;
    const double reference = qlmbench::SecondsPerCall([&] {
        if (doc->EncodeBinaryFile(whole))
            benchmark::DoNotOptimize(whole.data());
    }, 3, 0.02, qlmbench::Timing::Wall);
    qlmbench::ReportRatio(state, "cycle_ratio", cycle / 1000, reference);
    qlmbench::ReportRatio(state, "first_ratio", first / 1000, reference);
    recovery.RemoveAllAutoSaveFiles();
}
BENCHMARK(BM_AutoSaveCycleOnTheProgramThread)
    ->ArgsProduct({{10000}, {0, 1}, {0, 1}})
    ->ArgNames({"items", "form", "warm"})
    ->Iterations(20)
    ->Unit(benchmark::kMillisecond);

}  // namespace
