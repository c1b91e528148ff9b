// Fuzz target: arbitrary bytes as the program's configuration file, loaded
// as the start-up loads it and read as the start-up reads it (the
// application and advanced settings, the art folders switched off). What is
// read must lie within its ranges, and written back and saved through the
// atomic writer it must read back the same.
#include "fuzz/StoreFuzz.h"

#include "document/ConfigFile.h"
#include "ui/AppSettings.h"

#include <wx/fileconf.h>
#include <wx/log.h>

#include <fstream>
#include <iterator>
#include <optional>

namespace {

std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteFile(const std::string& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out.flush())
        qlmfuzz::Fail("cannot write " + path);
}

// What the program reads from a configuration, as the text of a file that
// holds only that.
std::string Written(const CAppSettings& settings, const CAdvancedSettingsRecord& advanced,
                    const std::vector<wxString>& folders)
{
    const std::string path = qlmfuzz::ScratchFolder() + "/written.ini";
    WriteFile(path, std::string());
    const std::unique_ptr<wxFileConfig> config = LoadConfigFile(wxString::FromUTF8(path));
    WriteAppSettings(*config, settings, advanced);
    WriteArtFolders(*config, folders);
    if (!SaveConfigFile(*config, wxString::FromUTF8(path)))
        qlmfuzz::Fail("cannot save a configuration");
    return ReadFile(path);
}

// Loads the file at path, reads what the program reads, writes it back and
// saves the file again, as the program does. What was read (see Written),
// or nothing when there was nothing to load.
std::optional<std::string> ReadAndSave(const std::string& path)
{
    const wxString name = wxString::FromUTF8(path);
    const std::unique_ptr<wxFileConfig> config = LoadConfigFile(name);
    if (!config)
        return std::nullopt;
    CAdvancedSettingsRecord advanced;
    const CAppSettings settings = ReadAppSettings(*config, advanced);
    const std::vector<wxString> folders = ReadArtFolders(*config);
    if (advanced.GetScrollRate() < CAdvancedSettingsRecord::kMinScrollRate ||
        advanced.GetScrollRate() > CAdvancedSettingsRecord::kMaxScrollRate ||
        advanced.GetArrowMoveSpeed() < CAdvancedSettingsRecord::kMinArrowMoveSpeed ||
        advanced.GetArrowMoveSpeed() > CAdvancedSettingsRecord::kMaxArrowMoveSpeed ||
        GetAutoSaveIntervalMs(advanced) < 0)
        qlmfuzz::Fail("settings read outside their ranges");
    WriteAppSettings(*config, settings, advanced);
    WriteArtFolders(*config, folders);
    wxString error;
    if (!SaveConfigFile(*config, name, &error))
        qlmfuzz::Fail("the configuration cannot be saved: " + std::string(error.utf8_str()));
    return Written(settings, advanced, folders);
}

// The first line where two texts differ, in both.
std::string FirstDifference(const std::string& one, const std::string& other)
{
    size_t at = 0;
    while (at < one.size() && at < other.size() && one[at] == other[at])
        ++at;
    const size_t start = one.rfind('\n', at == 0 ? 0 : at - 1);
    const size_t from = start == std::string::npos || at == 0 ? 0 : start + 1;
    return "\"" + one.substr(from, one.find('\n', at) - from) + "\" became \"" +
           other.substr(from, other.find('\n', at) - from) + "\"";
}

// The settings with a fixed last update date instead of today's, so that
// the seeds are the same every day.
CAppSettings Dated(CAppSettings settings)
{
    settings.m_lastUpdateDay = 14;
    settings.m_lastUpdateMonth = 6;
    settings.m_lastUpdateYear = 2026;
    return settings;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string path = qlmfuzz::ScratchFolder() + "/QLMConfig.ini";
    WriteFile(path, std::string(reinterpret_cast<const char*>(data), size));
    const std::optional<std::string> read = ReadAndSave(path);
    if (!read)
        return 0;
    // What the program saved, it reads back: the settings survive a save
    // (lines the reader could not take may stay in the file as they were).
    const std::optional<std::string> again = ReadAndSave(path);
    if (!again)
        qlmfuzz::Fail("a saved configuration cannot be loaded");
    if (*again != *read)
        qlmfuzz::Fail("settings saved read back otherwise: " + FirstDifference(*read, *again));
    return 0;
}

void QlmFuzzStart()
{
    // The reader complains of every line it cannot take; only what it
    // reads counts here.
    wxLog::EnableLogging(false);
}

std::vector<std::string> QlmFuzzSeeds()
{
    std::vector<std::string> seeds;
    // The program's own files: the defaults, and settings of every kind
    // changed, with art folders switched off and a group of another's.
    // (An empty file loads as an empty configuration.)
    seeds.push_back(qlmfuzz::WrittenBytes("defaults.ini", [](const wxString& path) {
        WriteFile(std::string(path.utf8_str()), std::string());
        const std::unique_ptr<wxFileConfig> loaded = LoadConfigFile(path);
        wxFileConfig& config = *loaded;
        CAdvancedSettingsRecord advanced;
        WriteAppSettings(config, Dated(CAppSettings()), advanced);
        return SaveConfigFile(config, path);
    }));
    seeds.push_back(qlmfuzz::WrittenBytes("changed.ini", [](const wxString& path) {
        WriteFile(std::string(path.utf8_str()), std::string());
        const std::unique_ptr<wxFileConfig> loaded = LoadConfigFile(path);
        wxFileConfig& config = *loaded;
        CAppSettings settings = Dated(CAppSettings());
        settings.m_previewQuality = 3;
        settings.m_appLanguage = 2;
        settings.m_lastUpdateYear = 2031;
        settings.m_hideTips = true;
        settings.m_showStartup = false;
        CAdvancedSettingsRecord advanced;
        advanced.SetScrollRate(20);
        advanced.SetArrowMoveSpeed(7);
        WriteAppSettings(config, settings, advanced);
        WriteArtFolders(config, {wxS("/home/user/Art/Old Set"), wxS("/tmp/\u00e5 \"quoted\" = set")});
        config.Write(wxS("/AutoSave/Index1"), wxS("/home/user/map.qlm"));
        return SaveConfigFile(config, path);
    }));
    // Hand-written: comments, odd spacing, escapes, values out of range.
    seeds.push_back("; a comment\n[Settings]\nPreview Mode = 7\nUndo Depth=-5\nScroll Rate=999999999999\n"
                    "Reduce Points Range=0.15\nAuto Save Time=2147483647\n[ArtSettings]\nFolder1=\\\"a\\\\b\\\"\n"
                    "Folder3=skipped\n[Settings/Nested]\nx=\\t\n");
    return seeds;
}
