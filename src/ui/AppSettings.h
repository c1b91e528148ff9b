// The application settings and how they live in the settings file
// "QLMConfig.ini": the group "/Settings" (this record's 23 keys and the 9
// keys of the advanced settings) and the group "/ArtSettings" (the art set
// folders switched off in the art manager, keys "Folder1", "Folder2", ...).
//
// The main frame owns the live records; everything else works on copies.
// The readers never fail: a missing file, group or key, or a value that is
// no number, gives the default, key by key.
#pragma once

#include "records/AdvancedSettingsRecord.h"

#include <wx/string.h>

#include <functional>
#include <vector>

class wxConfigBase;

class CAppSettings {
public:
    // The defaults, with today's local date as the last update date.
    CAppSettings();

    int m_previewMode = 1;       // 0 always rendered, 1 outline while editing
    int m_zoomMode = 0;
    int m_previewQuality = 2;    // 0 low to 3 raster resolution
    int m_appTheme = 0;          // 0 system colours, 1 dark (ui/ThemeColors.h)
    int m_appColor = 0;          // icon colour: 0 "Blue", 1 "Orange"
    // The language before one is chosen in Settings > Language ("App
    // Language" missing): the program follows the desktop's
    // (app/InterfaceLanguage.h).
    static constexpr int kDesktopLanguage = -1;
    int m_appLanguage = kDesktopLanguage;  // 0 English, 1 Spanish, 2 German, 3 French
    int m_menuToolUiSize = 0;    // 0 small, 1 medium, 2 large
    int m_featureUiSize = 1;
    int m_presetUiSize = 2;
    int m_lastUpdateDay = 1;     // 1 to 31
    int m_lastUpdateMonth = 0;   // 0 for January
    int m_lastUpdateYear = 2000;
    int m_angleIncrement = 45;   // not stored: every start begins at 45
    bool m_angleSnap = false;    // not stored
    bool m_hideTips = false;
    bool m_tutorialMode = false;
    bool m_showStartup = true;
    bool m_askAboutFolder = true;
    bool m_copyToFolder = false;
    bool m_autoReducePoints = true;
    bool m_exportVisibility = true;
    bool m_autoUpdate = true;
    bool m_confirmColorDelete = true;
    bool m_confirmPaletteDelete = true;
    // The theme File > New last made a map with, by its folder's name; empty
    // for the default theme. The next New Map opens on it.
    wxString m_newMapTheme;
};

// Reads "/Settings": returns the application settings and fills `advanced`,
// which holds its defaults on entry. Ranged values outside their range keep
// their defaults, and so does an auto-save time below a minute or whose
// milliseconds overflow; the undo depth (10 to 100), scroll rate (1 to 20),
// arrow speed (1 to 100) and reduce range (0.1 to 8.0) are brought to the
// nearest end of their range. Leaves the configuration's path at "/".
CAppSettings ReadAppSettings(wxConfigBase& config, CAdvancedSettingsRecord& advanced);
// Writes the 32 keys of "/Settings" in their fixed order (flags as 1 or 0,
// "Reduce Points Range" in whole tenths, rounded down); "App Language" only
// once a language is chosen, removed until then. Other keys of the group stay.
void WriteAppSettings(wxConfigBase& config, const CAppSettings& settings,
                      const CAdvancedSettingsRecord& advanced);

// The auto-save interval in milliseconds of the advanced settings.
int GetAutoSaveIntervalMs(const CAdvancedSettingsRecord& advanced);

// "/ArtSettings": read up to the first missing or empty "Folder<n>".
std::vector<wxString> ReadArtFolders(wxConfigBase& config);
// Replaces the group with the list and flushes the configuration.
void WriteArtFolders(wxConfigBase& config, const std::vector<wxString>& folders);

// The main frame's settings record as the windows it opens reach it (the
// colour palette dialog reads its confirmation settings from it and turns
// one off after "Don't ask this again"). The frame installs its getter and
// setter when it is created and removes them (empty functions) before it
// goes; without them the defaults are read and a change goes nowhere.
void SetAppSettingsAccess(std::function<CAppSettings()> get, std::function<void(const CAppSettings&)> set);
CAppSettings GetFrameAppSettings();
void SetFrameAppSettings(const CAppSettings& settings);
