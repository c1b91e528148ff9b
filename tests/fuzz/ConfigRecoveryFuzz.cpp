// Fuzz target: arbitrary bytes as the settings file whose "Autosave" group
// indexes the recovery copies, read as the start reads it (line by line),
// with three copies in the auto-save folder. The start offers the copies
// (the host opens none, so an offered copy stays); no copy may be deleted
// that the file names in a line of its own, and when a line of the file
// could not be read, none at all. In the input, "@AUTOSAVE@" stands for the
// auto-save folder.
#include "fuzz/StoreFuzz.h"

#include "document/ConfigFile.h"
#include "document/DataRecovery.h"

#include <wx/fileconf.h>
#include <wx/log.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <memory>
#include <set>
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

// The copies the text names in a line of the "Autosave" group of its own:
// "name=<folder>/<copy>", the name of plain letters, digits and dots and
// found once in the text, the line of printable ASCII.
std::set<std::string> NamedCopies(const std::string& text, const std::string& folder)
{
    std::set<std::string> named;
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    bool inGroup = false;
    size_t at = 0;
    while (at <= text.size()) {
        const size_t end = std::min(text.find_first_of("\r\n", at), text.size());
        const std::string line = text.substr(at, end - at);
        at = end + 1;
        if (!line.empty() && line[0] == '[') {
            inGroup = line == "[Autosave]";
            continue;
        }
        const size_t equals = line.find('=');
        if (!inGroup || equals == std::string::npos || equals == 0)
            continue;
        bool plain = std::all_of(line.begin(), line.end(), [](char c) { return c >= 0x20 && c < 0x7F; });
        for (size_t i = 0; i < equals && plain; ++i)
            plain = std::isalnum(static_cast<unsigned char>(line[i])) || line[i] == '.';
        // The configuration may not tell keys apart by letter case.
        std::string key = line.substr(0, equals + 1);
        std::transform(key.begin(), key.end(), key.begin(), [](unsigned char c) { return char(std::tolower(c)); });
        if (!plain || lower.find(key) != lower.rfind(key))
            continue;
        for (const char* copy : kCopies)
            if (line.substr(equals + 1) == folder + "/" + copy)
                named.insert(copy);
    }
    return named;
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

    std::vector<size_t> dropped;
    const std::unique_ptr<wxFileConfig> config = LoadConfigFile(wxString::FromUTF8(path), &dropped);
    if (!config)
        qlmfuzz::Fail("a settings file gave no configuration");
    KeepingHost host;
    {
        CDataRecovery recovery(CDataRecovery::FEATURE_INDEX | CDataRecovery::FEATURE_RECOVER,
                               CDataRecovery::kDefaultInterval, &host);
        recovery.SetConfig(config.get(), wxString::FromUTF8(path));
        recovery.SetFolder(wxString::FromUTF8(folder));
        recovery.SetIndexIncomplete(!dropped.empty());
        (void)recovery.RecoverAtStart();
    }
    const std::set<std::string> named = NamedCopies(text, folder);
    for (const char* copy : kCopies) {
        struct stat info {};
        const bool kept = stat((folder + "/" + copy).c_str(), &info) == 0;
        if (!kept && !dropped.empty())
            qlmfuzz::Fail(std::string("a damaged settings file lost the copy ") + copy);
        if (!kept && named.count(copy))
            qlmfuzz::Fail(std::string("the copy the settings file names was deleted: ") + copy);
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
