// Fuzz target: arbitrary bytes as the settings file whose "Autosave" group
// indexes the recovery copies, read as the start reads it (line by line),
// with three copies in the auto-save folder. The start offers the copies
// (the host opens none, so an offered copy stays); whatever the file holds,
// named by it or not, no copy may be deleted. In the input, "@AUTOSAVE@" stands for the
// auto-save folder.
#include "fuzz/StoreFuzz.h"

#include "document/ConfigFile.h"
#include "document/DataRecovery.h"

#include <wx/fileconf.h>
#include <wx/log.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <sys/stat.h>

namespace {

const char* const kCopies[] = {
    "0a1b2c3d-4e5f-4a6b-8c7d-0123456789ab.Harbor.qlm",
    "1b2c3d4e-5f60-4b7c-9d8e-123456789abc.Fen.qlm",
    "2c3d4e5f-6071-4c8d-ae9f-23456789abcd.Harbor.qlm",
};
const std::string kFolderMark = "@AUTOSAVE@";

// Offers are accepted, and no copy opens: every offered copy stays where it
// is, with its entry.
class KeepingHost : public CDataRecoveryHost {
public:
    std::vector<CAtlavantDoc*> GetDocuments() override { return {}; }
    CAtlavantDoc* OpenDocument(const wxString&) override { return nullptr; }
    bool AskRecover(const wxString&) override { return true; }
};

std::string AutosaveFolder()
{
    return qlmfuzz::ScratchFolder() + "/Autosave";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string folder = AutosaveFolder();
    std::string text(reinterpret_cast<const char*>(data), size);
    for (size_t at = text.find(kFolderMark); at != std::string::npos; at = text.find(kFolderMark, at + folder.size()))
        text.replace(at, kFolderMark.size(), folder);
    const std::string path = qlmfuzz::ScratchFolder() + "/QLMConfig.ini";
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
        if (!out.flush())
            qlmfuzz::Fail("cannot write " + path);
    }
    mkdir(folder.c_str(), 0700);
    for (const char* copy : kCopies)
        std::ofstream(folder + "/" + copy, std::ios::binary | std::ios::trunc) << "copy";

    const std::unique_ptr<wxFileConfig> config = LoadConfigFile(wxString::FromUTF8(path));
    if (!config)
        qlmfuzz::Fail("a settings file gave no configuration");
    KeepingHost host;
    {
        CDataRecovery recovery(CDataRecovery::FEATURE_INDEX | CDataRecovery::FEATURE_RECOVER,
                               CDataRecovery::kDefaultInterval, &host);
        recovery.SetConfig(config.get(), wxString::FromUTF8(path));
        recovery.SetFolder(wxString::FromUTF8(folder));
        (void)recovery.RecoverAtStart();
    }
    for (const char* copy : kCopies) {
        struct stat info {};
        if (stat((folder + "/" + copy).c_str(), &info) != 0)
            qlmfuzz::Fail(std::string("a copy offered and not answered No was deleted: ") + copy);
    }
    return 0;
}

void QlmFuzzStart()
{
    wxLog::EnableLogging(false);
}

std::vector<std::string> QlmFuzzSeeds()
{
    const std::string index = "[Autosave]\nHarbor.qlm=@AUTOSAVE@/" + std::string(kCopies[0]) +
                              "\n>home>u>Fen.qlm=@AUTOSAVE@/" + kCopies[1] + "\n";
    return {
        // Sound files: with settings around the index, with CRLF lines.
        "[Settings]\nShow Startup=0\nScroll Rate=7\n" + index + "[Recent Files]\nfile1=/home/u/Fen.qlm\n",
        "[Autosave]\r\nHarbor.qlm=@AUTOSAVE@/" + std::string(kCopies[2]) + "\r\n",
        // A byte of another encoding in a folder name, and in an entry.
        "[Settings]\nLast Folder=/home/ren\xe9\n" + index,
        "[Autosave]\nHarbor.qlm=@AUTOSAVE@/" + std::string(kCopies[0]) + "\xe9\nFen.qlm=@AUTOSAVE@/" + kCopies[1] +
            "\n",
        // A zero byte, and a line that is no setting.
        std::string("[Settings]\nA=\0b\n", 16) + index + "no equals sign\n",
    };
}
