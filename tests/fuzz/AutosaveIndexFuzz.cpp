// Fuzz target: arbitrary bytes as the settings file whose "Autosave" group
// is the index of the auto-saved copies. Reading the index may take only
// entries that name a copy in the auto-save folder, under a copy's name (or
// none); every key comes back from its written name as it was.
#include "document/DataRecovery.h"
#include "fuzz/FuzzTarget.h"

#include <wx/fileconf.h>
#include <wx/log.h>
#include <wx/mstream.h>

#include <memory>

namespace {

// A host with no documents that answers no question: nothing is opened or
// offered.
class NoHost : public CDataRecoveryHost {
public:
    std::vector<CAtlavantDoc*> GetDocuments() override { return {}; }
    CAtlavantDoc* OpenDocument(const wxString&) override { return nullptr; }
    bool AskRecover(const wxString&) override { return false; }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    wxLogNull quiet;
    wxMemoryInputStream in(data, size);
    auto config = std::make_unique<wxFileConfig>(in, wxConvUTF8);
    NoHost host;
    CDataRecovery recovery(CDataRecovery::FEATURE_INDEX, CDataRecovery::kDefaultInterval, &host);
    recovery.SetConfig(config.get(), wxString());
    recovery.SetFolder(wxS("/nonexistent-qlm-fuzz/Autosave"));
    (void)recovery.ReadIndex();
    for (const auto& [key, path] : recovery.GetIndex()) {
        if (!path.empty() && !recovery.IsIndexedCopy(path))
            qlmfuzz::Fail("the index took an entry that names no copy: " + std::string(path.utf8_str()));
        if (CDataRecovery::UnescapeEntryName(CDataRecovery::EscapeEntryName(key)) != key)
            qlmfuzz::Fail("a key does not come back from its entry name: " + std::string(key.utf8_str()));
    }
    return 0;
}

void QlmFuzzStart() {}

std::vector<std::string> QlmFuzzSeeds()
{
    const std::string copy = "/nonexistent-qlm-fuzz/Autosave/0a1b2c3d-4e5f-4a6b-8c7d-0123456789ab.Harbor.qlm";
    return {
        "[Autosave]\nHarbor.qlm=" + copy + "\n>home>u>map.qlm=" + copy + "\nNew%1F2.qlm=\n",
        "[Autosave]\nElsewhere.qlm=/home/u/Elsewhere.qlm\nDots.qlm=/nonexistent-qlm-fuzz/Autosave/../"
        "0a1b2c3d-4e5f-4a6b-8c7d-0123456789ab.x\n[Settings]\nAuto Save Time=4\n",
        "[Autosave]\n%25%3E%7F=\n",
    };
}
