/*
 * Loads and saves the application settings, the advanced settings and the list of switched-off art
 * folders through a wxConfigBase. The table kAppKeys ties stored keys to CAppSettings members, so
 * ReadAppSettings and WriteAppSettings walk the same list and can not drift apart; the advanced
 * settings are handled key by key after that loop. These functions set the configuration's path to
 * their group and put it back to "/" before they return. Apart from storage, two function objects
 * let other windows fetch and replace the main frame's live settings by copy.
 */
#include "ui/AppSettings.h"

#include "document/ConfigFile.h"

#include <wx/config.h>
#include <wx/datetime.h>

#include <algorithm>
#include <climits>
#include <cmath>

namespace {

const wxString kSettingsGroup = wxS("/Settings");
const wxString kArtGroup = wxS("/ArtSettings");
const wxString kNewMapTheme = wxS("New Map Theme");

// One integer key of "/Settings" with its field; ranged when lo <= hi.
struct IntKey {
    const wchar_t* key;
    // A pointer to member, so one table serves whichever CAppSettings object is being read or
    // written.
    int CAppSettings::*field;
    int lo;
    int hi;
};
struct FlagKey {
    const wchar_t* key;
    bool CAppSettings::*field;
};

// The keys of the application settings in their file order: the integers
// and flags interleave, so the order is kept as a list of both.
struct AppKey {
    // Exactly one of the two pointers is set. The loops test number first and take flag as valid
    // when number is null, so an entry with both null would crash.
    const IntKey* number;
    const FlagKey* flag;
};

const IntKey kPreviewMode{L"Preview Mode", &CAppSettings::m_previewMode, 0, 1};
const IntKey kZoomMode{L"Zoom Mode", &CAppSettings::m_zoomMode, 0, 1};
const IntKey kPreviewQuality{L"Preview Quality", &CAppSettings::m_previewQuality, 0, 3};
const IntKey kAppTheme{L"App Theme", &CAppSettings::m_appTheme, 0, 1};
const IntKey kAppColor{L"App Color", &CAppSettings::m_appColor, 0, 1};
// Missing until a language is chosen (CAppSettings::kDesktopLanguage).
const IntKey kAppLanguage{L"App Language", &CAppSettings::m_appLanguage, 0, 3};
const IntKey kMenuSize{L"Menu and Tool UI Size", &CAppSettings::m_menuToolUiSize, 0, 2};
const IntKey kFeatureSize{L"Feature UI Size", &CAppSettings::m_featureUiSize, 0, 2};
const IntKey kPresetSize{L"Preset UI Size", &CAppSettings::m_presetUiSize, 0, 2};
// The date is taken as stored.
const IntKey kDay{L"Last Update Day", &CAppSettings::m_lastUpdateDay, 1, 0};
const IntKey kMonth{L"Last Update Month", &CAppSettings::m_lastUpdateMonth, 1, 0};
const IntKey kYear{L"Last Update Year", &CAppSettings::m_lastUpdateYear, 1, 0};
const FlagKey kHideTips{L"Hide Tips", &CAppSettings::m_hideTips};
const FlagKey kTutorial{L"Tutorial Mode", &CAppSettings::m_tutorialMode};
const FlagKey kShowStartup{L"Show Startup", &CAppSettings::m_showStartup};
const FlagKey kAskFolder{L"Ask About Folder", &CAppSettings::m_askAboutFolder};
const FlagKey kCopyFolder{L"Copy To Folder", &CAppSettings::m_copyToFolder};
const FlagKey kAutoReduce{L"Auto Reduce Points", &CAppSettings::m_autoReducePoints};
const FlagKey kExportVis{L"Export Visibility", &CAppSettings::m_exportVisibility};
const FlagKey kAutoUpdate{L"Auto Update", &CAppSettings::m_autoUpdate};
const FlagKey kConfirmColor{L"Confirm Color Delete", &CAppSettings::m_confirmColorDelete};
const FlagKey kConfirmPalette{L"Confirm Palette Delete", &CAppSettings::m_confirmPaletteDelete};

// A new setting needs its IntKey or FlagKey above and an entry here; without the entry it is
// neither read nor written. kAppLanguage is also recognised by its address in WriteAppSettings, so
// its entry must point at that very object.
const AppKey kAppKeys[] = {
    {&kPreviewMode, nullptr}, {&kZoomMode, nullptr},    {&kPreviewQuality, nullptr}, {&kAppTheme, nullptr},
    {&kAppColor, nullptr},    {&kAppLanguage, nullptr}, {nullptr, &kHideTips},       {nullptr, &kTutorial},
    {nullptr, &kShowStartup}, {nullptr, &kAskFolder},   {nullptr, &kCopyFolder},     {nullptr, &kAutoReduce},
    {nullptr, &kExportVis},   {nullptr, &kAutoUpdate},  {&kMenuSize, nullptr},       {&kFeatureSize, nullptr},
    {&kPresetSize, nullptr},  {&kDay, nullptr},         {&kMonth, nullptr},          {&kYear, nullptr},
    {nullptr, &kConfirmColor}, {nullptr, &kConfirmPalette},
};

// The longest interval whose milliseconds fit an int: 2147483647 / 60000 gives 35791 minutes,
// which is 2147460000 ms; one minute more would overflow.
constexpr int kMaxAutoSaveMinutes = INT_MAX / 60000;

// A stored integer, or nothing when the key is missing, is no number or
// does not fit an int.
bool ReadInt(wxConfigBase& config, const wxString& key, int& value)
{
    // Read as long and checked before narrowing, because where long has 64 bits a stored number
    // can exceed an int. On failure value is left untouched, which the date fields rely on to keep
    // their defaults.
    long stored = 0;
    if (!config.Read(key, &stored) || stored < INT_MIN || stored > INT_MAX)
        return false;
    value = int(stored);
    return true;
}

// A stored integer within [lo, hi], else the default.
int ReadRanged(wxConfigBase& config, const wxString& key, int def, int lo, int hi)
{
    int value = 0;
    // A value outside the range is dropped, not moved to the nearest end: "Preview Quality" stored
    // as 4 with the range 0 to 3 gives the default 2.
    return ReadInt(config, key, value) && value >= lo && value <= hi ? value : def;
}

// A stored number brought into [lo, hi] (the file may have been edited or
// damaged), else the default.
int ReadClamped(wxConfigBase& config, const wxString& key, int def, int lo, int hi)
{
    long stored = 0;
    if (!config.Read(key, &stored))
        return def;
    // Clamped while still a long, so the cast can not overflow. An undo depth stored as 500 with
    // the range 10 to 100 becomes 100.
    return int(std::clamp(stored, long(lo), long(hi)));
}

// The range in whole tenths, rounded down. The tiny allowance keeps a range
// that went through single precision (0.7f is 0.69999...) at its tenth.
int TenthsOf(double range)
{
    // NaN and infinity have no int to convert to, so they are caught before the clamp and the
    // cast.
    if (!std::isfinite(range))
        return 0;
    // 0.7f widened to double gives about 6.9999999 after the multiplication, and the allowance
    // lifts it to 7; 0.79 gives 7.90001 and still rounds down to 7. The clamp keeps the product
    // near ten million at most, well inside an int.
    return int(std::floor(std::clamp(range, -1e6, 1e6) * 10.0 + 1e-5));
}

bool ReadFlag(wxConfigBase& config, const wxString& key, bool def)
{
    // Flags are stored as numbers, and any number other than 0 counts as true.
    long stored = 0;
    return config.Read(key, &stored) ? stored != 0 : def;
}

}  // namespace

CAppSettings::CAppSettings()
{
    const wxDateTime now = wxDateTime::Now();
    m_lastUpdateDay = now.GetDay();
    // wxDateTime numbers its months from 0 for January, the same as the field.
    m_lastUpdateMonth = int(now.GetMonth());
    m_lastUpdateYear = now.GetYear();
}

CAppSettings ReadAppSettings(wxConfigBase& config, CAdvancedSettingsRecord& advanced)
{
    CAppSettings settings;
    config.SetPath(kSettingsGroup);
    for (const AppKey& entry : kAppKeys) {
        if (entry.number) {
            const IntKey& k = *entry.number;
            // The field still holds the constructor's default here, so it serves as the fallback
            // for its own key.
            int& field = settings.*k.field;
            // The date keys carry lo 1 and hi 0, an empty range that marks them as unchecked
            // beyond fitting an int.
            if (k.lo <= k.hi)
                field = ReadRanged(config, k.key, field, k.lo, k.hi);
            else
                ReadInt(config, k.key, field);
        } else {
            bool& field = settings.*entry.flag->field;
            field = ReadFlag(config, entry.flag->key, field);
        }
    }

    // The values are gathered in a copy that starts from the caller's defaults, and the caller's
    // record is replaced in one assignment once all keys are read.
    CAdvancedSettingsRecord a = advanced;
    a.SetAutoSaveMinutes(ReadRanged(config, wxS("Auto Save Time"), a.GetAutoSaveMinutes(), 1, kMaxAutoSaveMinutes));
    using R = CAdvancedSettingsRecord;
    a.SetUndoDepth(ReadClamped(config, wxS("Undo Redo Depth"), a.GetUndoDepth(), R::kMinUndoDepth, R::kMaxUndoDepth));
    a.SetScrollRate(
        ReadClamped(config, wxS("Scroll Rate"), a.GetScrollRate(), R::kMinScrollRate, R::kMaxScrollRate));
    // Stored in tenths of a pixel.
    const int tenths = ReadClamped(config, wxS("Reduce Points Range"), TenthsOf(a.GetReducePointsRange()),
                                   R::kMinReduceTenths, R::kMaxReduceTenths);
    // The reverse of TenthsOf: 7 tenths become 0.7, which TenthsOf turns into 7 again, so reading
    // and writing repeatedly does not let the value creep.
    a.SetReducePointsRange(tenths / 10.0);
    a.SetCenterWhenZoomedOut(ReadFlag(config, wxS("Center Zoomed Out"), a.GetCenterWhenZoomedOut()));
    a.SetSaveFeatureToolRotation(
        ReadFlag(config, wxS("Save Feature Tool Rotation"), a.GetSaveFeatureToolRotation()));
    a.SetArrowMoveSpeed(ReadClamped(config, wxS("Arrow Move Speed"), a.GetArrowMoveSpeed(), R::kMinArrowMoveSpeed,
                                    R::kMaxArrowMoveSpeed));
    a.SetAutoSavePath(config.Read(wxS("Auto Save Path"), a.GetAutoSavePath()));
    a.SetUseDefaultSavePath(ReadFlag(config, wxS("Use Default Save Path"), a.GetUseDefaultSavePath()));
    advanced = a;
    settings.m_newMapTheme = config.Read(kNewMapTheme, settings.m_newMapTheme);
    config.SetPath(wxS("/"));
    return settings;
}

void WriteAppSettings(wxConfigBase& config, const CAppSettings& settings, const CAdvancedSettingsRecord& advanced)
{
    config.SetPath(kSettingsGroup);
    for (const AppKey& entry : kAppKeys) {
        // An undecided language is negative and is kept as a missing key, so the next read yields
        // kDesktopLanguage again. The false keeps the group even if it became empty.
        if (entry.number == &kAppLanguage && settings.m_appLanguage < 0)
            config.DeleteEntry(kAppLanguage.key, false);
        else if (entry.number)
            config.Write(entry.number->key, long(settings.*entry.number->field));
        else
            config.Write(entry.flag->key, long(settings.*entry.flag->field ? 1 : 0));
    }
    config.Write(wxS("Auto Save Time"), long(advanced.GetAutoSaveMinutes()));
    config.Write(wxS("Undo Redo Depth"), long(advanced.GetUndoDepth()));
    config.Write(wxS("Scroll Rate"), long(advanced.GetScrollRate()));
    config.Write(wxS("Reduce Points Range"), long(TenthsOf(advanced.GetReducePointsRange())));
    config.Write(wxS("Arrow Move Speed"), long(advanced.GetArrowMoveSpeed()));
    config.Write(wxS("Center Zoomed Out"), advanced.GetCenterWhenZoomedOut());
    config.Write(wxS("Save Feature Tool Rotation"), advanced.GetSaveFeatureToolRotation());
    config.Write(wxS("Auto Save Path"), advanced.GetAutoSavePath());
    config.Write(wxS("Use Default Save Path"), advanced.GetUseDefaultSavePath());
    config.Write(kNewMapTheme, settings.m_newMapTheme);
    config.SetPath(wxS("/"));
}

int GetAutoSaveIntervalMs(const CAdvancedSettingsRecord& advanced)
{
    const int minutes = advanced.GetAutoSaveMinutes();
    // The record may hold a value that did not come through ReadAppSettings, so the limits are
    // checked again before the multiplication. 10 minutes give 600000; 0 or 40000 minutes fall
    // back to the default.
    if (minutes <= 0 || minutes > kMaxAutoSaveMinutes)
        return CAdvancedSettingsRecord::kDefaultAutoSaveMinutes * 60000;
    return minutes * 60000;
}

std::vector<wxString> ReadArtFolders(wxConfigBase& config)
{
    std::vector<wxString> folders;
    config.SetPath(kArtGroup);
    // There is no stored count; the numbering itself ends the list. With "Folder1" and "Folder3"
    // present but no "Folder2", just the first is returned.
    for (int n = 1;; ++n) {
        const wxString folder = config.Read(wxString::Format(wxS("Folder%d"), n), wxString());
        if (folder.empty())
            break;
        folders.push_back(folder);
    }
    config.SetPath(wxS("/"));
    return folders;
}

void WriteArtFolders(wxConfigBase& config, const std::vector<wxString>& folders)
{
    // Removing the group first keeps a shorter list from inheriting old keys: after three folders,
    // writing one would otherwise leave "Folder2" and "Folder3" to be read back.
    config.DeleteGroup(kArtGroup);
    config.SetPath(kArtGroup);
    for (size_t i = 0; i < folders.size(); ++i)
        config.Write(wxString::Format(wxS("Folder%d"), int(i + 1)), folders[i]);
    config.SetPath(wxS("/"));
    FlushConfig(config);
}

namespace {

// The function object lives in a local static, built on first use, so it exists whenever a caller
// asks for it. It is returned by reference so that SetAppSettingsAccess can replace it.
std::function<CAppSettings()>& FrameSettingsGetter()
{
    static std::function<CAppSettings()> get;
    return get;
}

std::function<void(const CAppSettings&)>& FrameSettingsSetter()
{
    static std::function<void(const CAppSettings&)> set;
    return set;
}

}  // namespace

void SetAppSettingsAccess(std::function<CAppSettings()> get, std::function<void(const CAppSettings&)> set)
{
    FrameSettingsGetter() = std::move(get);
    FrameSettingsSetter() = std::move(set);
}

CAppSettings GetFrameAppSettings()
{
    // The caller gets a copy; to change a setting it edits the copy and hands the whole record to
    // SetFrameAppSettings.
    return FrameSettingsGetter() ? FrameSettingsGetter()() : CAppSettings();
}

void SetFrameAppSettings(const CAppSettings& settings)
{
    if (FrameSettingsSetter())
        FrameSettingsSetter()(settings);
}
