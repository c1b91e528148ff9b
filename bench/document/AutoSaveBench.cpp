// Auto-save of a modified map of 10,000 landmasses as the program runs it
// (the copies written in the background): the idle step, timed on the
// calling (the UI) thread, for a map whose own file is binary (arg 0,
// ".qlm") and XML (arg 1, ".qlmx"). The counters: "copy_bytes", the size of
// the copy, and "written_ms", the wall time until the copy is written and
// named by the index on the disk.
#include "document/AtlavantDoc.h"
#include "document/ConfigFile.h"
#include "document/DataRecovery.h"
#include "items/landmass/LandmassItem.h"

#include "BenchFolder.h"

#include <benchmark/benchmark.h>

#include <chrono>

#include <wx/fileconf.h>

#include <filesystem>
#include <memory>
#include <vector>

namespace {

class BenchHost : public CDataRecoveryHost {
public:
    std::vector<CAtlavantDoc*> GetDocuments() override { return {doc}; }
    CAtlavantDoc* OpenDocument(const wxString&) override { return nullptr; }
    bool AskRecover(const wxString&) override { return false; }
    CAtlavantDoc* doc = nullptr;
};

// A map of count landmasses (ellipses), saved at path and then
// changed (modified).
std::unique_ptr<CAtlavantDoc> SavedMap(int count, const wxString& path)
{
    Gdiplus::EnsureStartup();
    auto doc = std::make_unique<CAtlavantDoc>(7);
    doc->OnNewDocument();
    doc->GetDocVars().GetMapSettings().Size = wxSize(8000, 6000);
    for (int i = 1; i < count; ++i) {
        auto item = std::make_unique<CLandmassItem>();
        const Gdiplus::RectF box(float(i % 100) * 80 + 20, float(i / 100) * 60 + 15, 40, 30);
        item->GetPath()->AddEllipse(box);
        item->GetBasePath()->AddEllipse(box);
        item->SetId(CItem::NextId());
        doc->GetDocVars().GetItems().push_back(std::move(item));
    }
    if (!doc->Save(path).ok)
        return nullptr;
    doc->Modify(true);
    return doc;
}

void BM_AutoSaveStep(benchmark::State& state)
{
    const bool xml = state.range(0) != 0;
    const std::filesystem::path folder = qlmbench::Folder() / (xml ? "autosave-xml" : "autosave-binary");
    std::filesystem::create_directories(folder);
    const wxString path = wxString::FromUTF8((folder / (xml ? "map.qlmx" : "map.qlm")).string());
    std::unique_ptr<CAtlavantDoc> doc = SavedMap(10000, path);
    if (!doc) {
        state.SkipWithError("the map could not be saved");
        return;
    }
    // The configuration's own file in the folder: nothing looks for the
    // user's (which would need the application).
    const wxString configFile = wxString::FromUTF8((folder / "config").string());
    const std::unique_ptr<wxFileConfig> config = LoadConfigFile(configFile);
    BenchHost host;
    host.doc = doc.get();
    CDataRecovery recovery(CDataRecovery::kAllFeatures | CDataRecovery::FEATURE_BACKGROUND,
                           CDataRecovery::kDefaultInterval, &host);
    recovery.SetConfig(config.get(), configFile);
    recovery.Init(wxString::FromUTF8(folder.string()));
    recovery.OnDocumentModified(doc.get());
    double written = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        recovery.SetAutoSaveDue(true);
        if (!recovery.RunIdleStep())
            state.SkipWithError("nothing was due");
        state.PauseTiming();
        recovery.FinishPendingCopies();
        written += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        if (recovery.IsAutoSaveFailing())
            state.SkipWithError("the copy failed");
        state.ResumeTiming();
    }
    state.counters["written_ms"] = state.iterations() > 0 ? written / double(state.iterations()) : 0;
    std::error_code ignored;
    const wxString copy = recovery.GetIndex().empty() ? wxString() : recovery.GetIndex().begin()->second;
    state.counters["copy_bytes"] = double(std::filesystem::file_size(copy.utf8_string(), ignored));
    recovery.RemoveAllAutoSaveFiles();
}
BENCHMARK(BM_AutoSaveStep)->Arg(0)->Arg(1)->ArgName("xml")->Unit(benchmark::kMillisecond);

}  // namespace
