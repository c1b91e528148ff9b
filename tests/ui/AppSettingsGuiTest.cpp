// The settings file's groups "/Settings" and "/ArtSettings": defaults, the
// reader's rules for values out of range, and the art folder list.
#include "ui/AppSettings.h"
#include "ui/ThemeColors.h"

#include <gtest/gtest.h>

#include <wx/fileconf.h>
#include <wx/sstream.h>

#include <memory>

namespace {

// The configuration is parsed from text in memory while it is constructed, so the local stream may
// end with this function.
std::unique_ptr<wxFileConfig> ConfigFrom(const wxString& text)
{
    wxStringInputStream in(text);
    return std::make_unique<wxFileConfig>(in);
}

// The marker tells an absent key from one stored with empty text: "Auto Save Path" is written as
// an empty string, whereas "App Language" is not written at all.
wxString Stored(wxFileConfig& config, const wxString& key)
{
    return config.Read(wxS("/Settings/") + key, wxS("<missing>"));
}

TEST(AppSettings, AnEmptyFileWritesEveryKeyWithItsDefault)
{
    auto config = ConfigFrom(wxString());
    CAdvancedSettingsRecord advanced;
    const CAppSettings settings = ReadAppSettings(*config, advanced);
    WriteAppSettings(*config, settings, advanced);
    const std::pair<const char*, const char*> expected[] = {
        {"Preview Mode", "1"}, {"Zoom Mode", "0"}, {"Preview Quality", "2"}, {"App Theme", "0"},
        {"App Color", "0"}, {"App Language", "<missing>"}, {"Hide Tips", "0"}, {"Tutorial Mode", "0"},
        {"Show Startup", "1"}, {"Ask About Folder", "1"}, {"Copy To Folder", "0"}, {"Auto Reduce Points", "1"},
        {"Export Visibility", "1"}, {"Auto Update", "1"}, {"Menu and Tool UI Size", "0"},
        {"Feature UI Size", "1"}, {"Preset UI Size", "2"}, {"Confirm Color Delete", "1"},
        {"Confirm Palette Delete", "1"}, {"Auto Save Time", "4"}, {"Undo Redo Depth", "50"},
        {"Scroll Rate", "10"}, {"Reduce Points Range", "6"}, {"Arrow Move Speed", "1"},
        {"Center Zoomed Out", "1"}, {"Save Feature Tool Rotation", "1"}, {"Auto Save Path", ""},
        {"Use Default Save Path", "1"}, {"New Map Theme", ""}};
    for (const auto& [key, value] : expected)
        EXPECT_EQ(Stored(*config, key), value) << key;
    const wxDateTime now = wxDateTime::Now();
    // wxDateTime counts months from 0, so January is stored as 0 and December as 11.
    EXPECT_EQ(Stored(*config, "Last Update Month"), wxString::Format("%d", int(now.GetMonth())));
    EXPECT_EQ(Stored(*config, "Last Update Year"), wxString::Format("%d", now.GetYear()));
    // GetNumberOfEntries counts the current group alone, so the path has to move there first. The
    // 31 entries are the 28 keys of the table that have a value and the three parts of the last
    // update's date.
    config->SetPath(wxS("/Settings"));
    EXPECT_EQ(config->GetNumberOfEntries(), 31u);  // all but "App Language": no language chosen
    EXPECT_EQ(config->GetPath(), wxS("/Settings"));
}

TEST(AppSettings, ValuesOutOfRangeFallBackToTheirDefaultsOrNearestBound)
{
    // key, stored text, what is written back
    const struct {
        // Two rules meet in this table. Choices such as "Preview Quality" fall back to their
        // default (7 gives 2), while amounts move to the nearest bound (a "Scroll Rate" of 21
        // gives 20). Text that is no number gives the default, so "abc" gives 10. "Auto Save Time"
        // is an amount that falls back instead: 0 gives 4. The update day is not checked, so 40
        // stays 40.
        const char* key;
        const char* stored;
        const char* written;
    } cases[] = {
        {"Preview Quality", "7", "2"},
        {"App Language", "-1", "<missing>"},  // as if none were chosen: the desktop's
        {"App Language", "0", "0"},
        {"App Language", "2", "2"},
        {"Menu and Tool UI Size", "3", "0"},
        {"App Theme", "1", "1"},
        {"Hide Tips", "5", "1"},
        {"Scroll Rate", "abc", "10"},
        {"Scroll Rate", "0", "1"},
        {"Scroll Rate", "-3", "1"},
        {"Scroll Rate", "15", "15"},
        {"Scroll Rate", "21", "20"},
        {"Undo Redo Depth", "0", "10"},
        {"Undo Redo Depth", "12", "12"},
        {"Undo Redo Depth", "500", "100"},
        {"Undo Redo Depth", "99999999999", "100"},
        {"Auto Save Time", "99999999", "4"},  // its milliseconds overflow an int
        {"Auto Save Time", "0", "4"},
        {"Auto Save Time", "1", "1"},
        {"Auto Save Time", "10", "10"},
        {"Arrow Move Speed", "0", "1"},
        {"Arrow Move Speed", "250", "100"},
        {"Reduce Points Range", "3", "3"},
        {"Reduce Points Range", "0", "1"},
        {"Reduce Points Range", "-2", "1"},
        {"Reduce Points Range", "200", "80"},
        {"Reduce Points Range", "x", "6"},
        {"Last Update Day", "40", "40"},
    };
    for (const auto& c : cases) {
        // The file holds a single key, so the other settings take their defaults and cannot
        // influence the case.
        auto config = ConfigFrom(wxString::Format("[Settings]\n%s=%s\n", c.key, c.stored));
        CAdvancedSettingsRecord advanced;
        const CAppSettings settings = ReadAppSettings(*config, advanced);
        // Reading has to put the configuration's path back. If it stayed in a group, later
        // relative keys would be looked up there.
        EXPECT_EQ(config->GetPath(), wxString());  // the root
        WriteAppSettings(*config, settings, advanced);
        EXPECT_EQ(Stored(*config, c.key), c.written) << c.key << "=" << c.stored;
    }
}

TEST(AppSettings, TheAutoSaveIntervalNeverOverflows)
{
    CAdvancedSettingsRecord advanced;
    // The default of 4 minutes gives 4 * 60 * 1000 = 240000 ms.
    EXPECT_EQ(GetAutoSaveIntervalMs(advanced), 240000);
    advanced.SetAutoSaveMinutes(10);
    EXPECT_EQ(GetAutoSaveIntervalMs(advanced), 600000);
    // 99999999 minutes would be 5999999940000 ms, far above the largest 32-bit int, 2147483647.
    // Such a count gives the default interval, and so does a negative one; neither is cut to a
    // bound.
    advanced.SetAutoSaveMinutes(99999999);
    EXPECT_EQ(GetAutoSaveIntervalMs(advanced), 240000);
    advanced.SetAutoSaveMinutes(-1);
    EXPECT_EQ(GetAutoSaveIntervalMs(advanced), 240000);
}

TEST(AppSettings, TheReduceRangeIsStoredInWholeTenthsRoundedDown)
{
    // A value that went through single precision keeps its tenth.
    const std::pair<double, const char*> cases[] = {{0.6, "6"},  {0.55, "5"}, {0.25, "2"}, {8.0, "80"},
                                                    {0.1, "1"},  {0.29999, "2"}, {double(0.7f), "7"},
                                                    {double(0.6f), "6"}};
    for (const auto& [range, tenths] : cases) {
        auto config = ConfigFrom(wxString());
        CAdvancedSettingsRecord advanced;
        // Rounding down needs a small tolerance. 0.7f widened to double is about 0.69999999, or
        // 6.9999999 tenths, and has to give 7, while 0.29999 is 2.9999 tenths and has to stay 2. A
        // plain floor would fail the first, rounding to nearest the second.
        advanced.SetReducePointsRange(range);
        WriteAppSettings(*config, CAppSettings(), advanced);
        EXPECT_EQ(Stored(*config, "Reduce Points Range"), tenths) << range;
        CAdvancedSettingsRecord back;
        ReadAppSettings(*config, back);
        EXPECT_DOUBLE_EQ(back.GetReducePointsRange() * 10.0, wxAtoi(tenths)) << range;
    }
    // Every one-decimal range comes back unchanged.
    for (int t = 1; t <= 80; ++t) {
        auto config = ConfigFrom(wxString());
        CAdvancedSettingsRecord advanced;
        // The comparison below is exact, so the reader has to arrive at the very double that t /
        // 10.0 gives. Multiplying by 0.1 would not do: 3 * 0.1 is 0.30000000000000004, not 0.3.
        advanced.SetReducePointsRange(t / 10.0);
        WriteAppSettings(*config, CAppSettings(), advanced);
        CAdvancedSettingsRecord back;
        ReadAppSettings(*config, back);
        EXPECT_EQ(back.GetReducePointsRange(), t / 10.0) << t;
    }
}

TEST(AppSettings, FlagsAreWrittenAsOneOrZeroAndAnyOtherNumberReadsAsTrue)
{
    for (const char* stored : {"2", "-1", "1"}) {
        // "Use Default Save Path" defaults to 1, so reading false proves that the stored 0 was
        // taken and not replaced by the default.
        auto config = ConfigFrom(wxString::Format("[Settings]\nCenter Zoomed Out=%s\nUse Default Save Path=0\n", stored));
        CAdvancedSettingsRecord advanced;
        ReadAppSettings(*config, advanced);
        EXPECT_TRUE(advanced.GetCenterWhenZoomedOut()) << stored;
        EXPECT_FALSE(advanced.GetUseDefaultSavePath());
        WriteAppSettings(*config, CAppSettings(), advanced);
        EXPECT_EQ(Stored(*config, "Center Zoomed Out"), "1");
        EXPECT_EQ(Stored(*config, "Use Default Save Path"), "0");
    }
}

// The theme of the last new map comes back by its name, spaces and all.
TEST(AppSettings, TheLastNewMapThemeIsKept)
{
    auto config = ConfigFrom(wxString());
    CAdvancedSettingsRecord advanced;
    CAppSettings settings = ReadAppSettings(*config, advanced);
    EXPECT_EQ(settings.m_newMapTheme, wxString());
    settings.m_newMapTheme = wxS("Old Coast");
    WriteAppSettings(*config, settings, advanced);
    EXPECT_EQ(ReadAppSettings(*config, advanced).m_newMapTheme, wxS("Old Coast"));
}

TEST(AppSettings, OtherKeysOfTheGroupStay)
{
    // The key is unknown to the settings code. Writing therefore has to set its own keys one by
    // one and may not clear the group first.
    auto config = ConfigFrom(wxS("[Settings]\nSomething Else=7\n"));
    CAdvancedSettingsRecord advanced;
    WriteAppSettings(*config, ReadAppSettings(*config, advanced), advanced);
    EXPECT_EQ(Stored(*config, "Something Else"), "7");
}

TEST(AppSettings, ArtFoldersRoundTripAndStopAtTheFirstGap)
{
    // The list is read from Folder1 upwards, so a lone Folder2 lies behind a gap and the result is
    // empty.
    auto config = ConfigFrom(wxS("[ArtSettings]\nFolder2=/b\n"));
    EXPECT_TRUE(ReadArtFolders(*config).empty());
    WriteArtFolders(*config, {wxS("/x/One"), wxS("/y/Two ä")});
    EXPECT_FALSE(config->Exists(wxS("/ArtSettings/Folder3")));
    EXPECT_EQ(ReadArtFolders(*config), (std::vector<wxString>{wxS("/x/One"), wxS("/y/Two ä")}));
    // The empty second name ends the list on reading, so "/c" is not reached and only "/a" comes
    // back.
    WriteArtFolders(*config, {wxS("/a"), wxString(), wxS("/c")});
    EXPECT_EQ(ReadArtFolders(*config), std::vector<wxString>{wxS("/a")});
    // Writing an empty list has to remove the keys of the longer list before it. Were they left,
    // the old folders would come back on the next read.
    WriteArtFolders(*config, {});
    EXPECT_EQ(config->GetPath(), wxString());
    config->SetPath(wxS("/ArtSettings"));
    EXPECT_EQ(config->GetNumberOfEntries(), 0u);
    config->SetPath(wxS("/"));
}

TEST(ThemeColors, OnlyTheDarkThemeHasColours)
{
    using Accessor = wxColour (*)(int);
    // The accessors share one signature, theme number in and colour out, so a table of function
    // pointers can check them all alike.
    const std::pair<Accessor, wxColour> roles[] = {
        {&CThemeColors::GetTextColour, wxColour(241, 241, 241)},
        {&CThemeColors::GetWindowBackground, wxColour(37, 37, 38)},
        {&CThemeColors::GetToolbarBackground, wxColour(55, 55, 59)},
        {&CThemeColors::GetSecondaryForeground, wxColour(62, 62, 64)}};
    for (const auto& [get, colour] : roles) {
        EXPECT_EQ(get(1), colour);
        EXPECT_EQ(get(1).Alpha(), 255);
        // For the other theme numbers the colour is an invalid wxColour, so a caller has to ask
        // IsOk before using it.
        for (int other : {0, 2, -1})
            EXPECT_FALSE(get(other).IsOk()) << other;
    }
}

}  // namespace
