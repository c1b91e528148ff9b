// A user whose data folders hold damaged files (cut in half, empty, random
// bytes, a named pipe, a 2 GB file of nothing, a link in a loop, a link to a
// device) meets them in the program's main frame: the colour palette
// dialog, the preset pane and the map templates list them as unreadable,
// refuse to use them and never write them; what the user changes is
// written, and nothing else.
#include "document/TestFiles.h"
#include "items/landmass/LandmassProperties.h"
#include "library/ColorPaletteFile.h"
#include "library/MapTemplate.h"
#include "library/PresetSave.h"
#include "records/DataFileProblems.h"
#include "records/MapArchive.h"
#include "render/FolderListing.h"
#include "support/OddFiles.h"
#include "ui/ColorPaletteDlg.h"
#include "ui/NewMapDlg.h"
#include "ui/PictureGrid.h"
#include "ui/PresetPaletteWnd.h"

#include <wx/choice.h>
#include <wx/filedlg.h>
#include <wx/listctrl.h>

#include <filesystem>
#include <iostream>
#include <map>

#include "app/FirstUseFixture.h"
#include "view/ViewCommands.h"
#include "view/ViewPresets.h"

using namespace qlmtest::firstuse;

namespace {

constexpr int kColorPalettes = 8108;
constexpr int kSaveAsTemplate = 8010;
constexpr int kNewFromTemplate = 8004;

using Snapshot = std::map<std::string, qlmtest::EntryState>;

// The folders' entries that differ between two snapshots, by name.
std::vector<std::string> Changed(const Snapshot& before, const Snapshot& after)
{
    std::vector<std::string> names;
    for (const auto& [name, state] : after) {
        const auto old = before.find(name);
        if (old == before.end() || old->second != state)
            names.push_back(name);
    }
    for (const auto& [name, state] : before)
        if (!after.count(name))
            names.push_back(name + " (gone)");
    return names;
}

int ChooseFile(wxFileDialog* files, const wxString& file)
{
    files->SetPath(file);
    EXPECT_TRUE(qlmtest::PumpUntil([&] { return files->GetPath() == file; })) << file;
    return wxID_OK;
}

class DamagedDataFirstUse : public FirstUse {
protected:
    void SetUp() override
    {
        ClearUnreadableDataFiles();
        m_data = std::make_unique<qlmtest::DataRootScope>();
        const std::string root = m_data->Folder().Path().string();
        m_elsewhere = root + "/elsewhere";
        for (const std::string& folder : {Palettes(), Presets(), Templates(), m_elsewhere})
            std::filesystem::create_directories(folder);

        // The sound files of each store, and the damaged ones beside them.
        ColorPalette colours;
        for (uint32_t i = 0; i < 200; ++i)
            colours.push_back(0xFF000000u | (i * 2654435761u & 0xFFFFFFu));
        for (const char* name : {"My Palette", "Sea", "Dunes"})
            ASSERT_TRUE(WriteColorPaletteFile(ColorPalettePath(wxString::FromUTF8(Palettes()), wxString(name)), colours));
        Damage(Palettes(), ".qlcps");

        const wxString extension = GetPresetExtension(ItemType::Landmass, false);
        for (const char* name : {"Hills", "Marsh"}) {
            // Looks of their own: neither is the tool's default look.
            CLandmassProperties record;
            CSolidFillProp fill = record.GetSolidFill();
            fill.SetColor(name[0] == 'H' ? 0x3060C0 : 0x60C030);
            fill.SetOpacity(100);
            fill.SetShow(true);
            record.SetSolidFill(fill);
            CMapArchive archive(wxString::FromUTF8(Presets()) + wxS("/") + name + extension, MAP_FILE_XML, true);
            record.Serialize(archive);
            ASSERT_TRUE(archive.Close());
        }
        Damage(Presets(), std::string(extension.utf8_str()));

        CMapTemplate plain;
        ASSERT_TRUE(plain.WriteFile(wxString::FromUTF8(Templates()) + wxS("/Plain.qlmt")));
        Damage(Templates(), ".qlmt");

        m_before = State();
        FirstUse::SetUp();
    }
    void TearDown() override
    {
        FirstUse::TearDown();
        m_data.reset();
        ClearUnreadableDataFiles();
    }

    std::string Root() const { return m_data->Folder().Path().string(); }
    std::string Palettes() const { return Root() + "/ColorPalettes"; }
    std::string Presets() const { return Root() + "/Themes/My Theme"; }
    std::string Templates() const { return Root() + "/Templates"; }
    // Every entry of the three folders and the device node elsewhere, by
    // name relative to the data folder.
    Snapshot State() const
    {
        Snapshot all;
        for (const std::string& folder : {Palettes(), Presets(), Templates(), m_elsewhere})
            for (const auto& [name, state] : qlmtest::FolderState(folder))
                all[folder.substr(Root().size() + 1) + "/" + name] = state;
        return all;
    }
    void Damage(const std::string& folder, const std::string& extension)
    {
        const qlmtest::DamagedFiles made = qlmtest::MakeDamagedFiles(folder, extension, SoundBytes(folder), m_elsewhere);
        if (!made.skipped.empty())
            std::cout << "[ SKIPPED  ] no link to a device node: " << made.skipped << std::endl;
        m_damaged[folder] = made.names;
    }
    // The bytes of the first sound file of the folder.
    static std::string SoundBytes(const std::string& folder)
    {
        for (const auto& [name, state] : qlmtest::FolderState(folder))
            if (S_ISREG(state.mode))
                return qlmtest::ReadBytes(folder + "/" + name);
        return std::string();
    }
    std::vector<std::string> Damaged(const std::string& folder) const { return m_damaged.at(folder); }
    // Tools > Color Palettes..., with script playing the user in the dialog;
    // the messages it shows go to told.
    void RunPaletteDialog(std::vector<wxString>& told, const std::function<int(CColorPaletteDlg*)>& script)
    {
        qlmtest::UserHook user([&](wxDialog* shown) -> int {
            if (auto* dialog = dynamic_cast<CColorPaletteDlg*>(shown))
                return script(dialog);
            told.push_back(qlmtest::MessageOf(shown));
            return wxID_OK;
        });
        Command(kColorPalettes);
    }

    std::unique_ptr<qlmtest::DataRootScope> m_data;
    std::string m_elsewhere;
    std::map<std::string, std::vector<std::string>> m_damaged;
    Snapshot m_before;
};

// Each palette chosen in turn, then OK, or the close box: no file changes.
// One palette given a colour: only its file is written. A damaged palette
// takes no colour, and says why.
TEST_F(DamagedDataFirstUse, ThePaletteDialogWritesThePaletteEditedAndNoOther)
{
    for (bool ok : {true, false}) {
        SCOPED_TRACE(ok ? "OK" : "the close box");
        std::vector<wxString> labels;
        std::vector<wxString> told;
        RunPaletteDialog(told, [&](CColorPaletteDlg* dialog) {
            wxChoice* choice = dialog->GetPaletteChoice();
            for (unsigned i = 0; i < choice->GetCount(); ++i) {
                labels.push_back(choice->GetString(i));
                qlmtest::Choose(dialog, ID_COLOR_PALETTE_CHOICE, int(i));
            }
            if (ok)
                return qlmtest::PressButton(dialog, wxID_OK);
            wxCloseEvent close(wxEVT_CLOSE_WINDOW, dialog->GetId());
            close.SetEventObject(dialog);
            dialog->GetEventHandler()->ProcessEvent(close);
            return dialog->GetReturnCode();
        });
        EXPECT_TRUE(told.empty()) << told.front();
        EXPECT_EQ(Changed(m_before, State()), std::vector<std::string>{});
        for (const std::string& name : Damaged(Palettes())) {
            const wxString label = ColorPaletteName(wxString::FromUTF8(name)) + wxS(" (unreadable)");
            EXPECT_NE(std::find(labels.begin(), labels.end(), label), labels.end()) << label;
        }
        EXPECT_NE(std::find(labels.begin(), labels.end(), wxS("Sea")), labels.end());
    }

    std::vector<wxString> told;
    RunPaletteDialog(told, [](CColorPaletteDlg* dialog) {
        dialog->SelectPalette(wxS("Half"));
        qlmtest::PressButton(dialog, ID_COLOR_PALETTE_ADD);
        dialog->SelectPalette(wxS("Sea"));
        qlmtest::PressButton(dialog, ID_COLOR_PALETTE_ADD);
        return qlmtest::PressButton(dialog, wxID_OK);
    });
    ASSERT_EQ(told.size(), 1u);
    EXPECT_TRUE(told[0].StartsWith(wxS("The palette Half cannot be changed: its file could not be read."))) << told[0];
    EXPECT_EQ(Changed(m_before, State()), std::vector<std::string>{"ColorPalettes/Sea.qlcps"});
    EXPECT_EQ(ReadColorPaletteFile(wxString::FromUTF8(Palettes() + "/Sea.qlcps")).size(), 201u);
}

// The landmass presets of "My Theme", damaged ones among them, in the preset
// pane (after a new map's dialog read the theme): the damaged ones are
// listed as unreadable, and choosing one applies nothing and says why.
// Saving a preset writes that file alone.
TEST_F(DamagedDataFirstUse, ThePresetPaneListsDamagedPresetsAsUnreadableAndAppliesNone)
{
    NewMap();
    PickTool(wxS("Landmass Tool"));
    CPresetPaletteWnd* pane = frame->GetPresetPane();
    ASSERT_EQ(pane->GetSelectedThemeName(), wxS("My Theme"));
    ASSERT_TRUE(pane->GetApplyOnSelect());
    CPictureGrid* all = pane->GetList(CPresetPaletteWnd::AllPage);
    std::vector<wxString> rows;
    for (long i = 0; i < all->GetItemCount(); ++i)
        rows.push_back(all->GetItemText(i));
    for (const std::string& name : Damaged(Presets())) {
        const wxString label = NameWithoutExtension(wxString::FromUTF8(name)) + wxS(" (unreadable)");
        EXPECT_NE(std::find(rows.begin(), rows.end(), label), rows.end()) << label;
    }

    std::vector<wxString> told;
    {
        qlmtest::UserHook user([&](wxDialog* shown) {
            told.push_back(qlmtest::MessageOf(shown));
            return int(wxID_OK);
        });
        for (long i = 0; i < all->GetItemCount(); ++i) {
            all->EnsureVisible(i);
            qlmtest::Flush();
            qlmtest::ClickListRow(all, i);
            qlmtest::Flush();
        }
    }
    EXPECT_EQ(told.size(), Damaged(Presets()).size());
    for (const wxString& text : told)
        EXPECT_NE(text.Find(wxS("cannot be applied: its file could not be read.")), wxNOT_FOUND) << text;
    const std::vector<CPreset>* recent = view->Commands().Presets().GetRecentPresets().FindTypeList(int(ItemType::Landmass));
    ASSERT_NE(recent, nullptr);
    EXPECT_EQ(recent->size(), 2u) << "only the two sound presets were applied";
    EXPECT_EQ(Changed(m_before, State()), std::vector<std::string>{});

    struct Naming : CPresetPrompter {
        bool AskPresetName(const wxString&, wxString& name, wxString& theme) override
        {
            name = wxS("Made");
            theme = wxS("My Theme");
            return true;
        }
        void ShowMessage(const wxString& text, bool) override { ADD_FAILURE() << text; }
        void PresetSaved(ItemType, const wxString&, const wxString&) override {}
    } naming;
    CLandmassProperties record;
    ASSERT_EQ(SavePanelPreset(ItemType::Landmass, &record, naming), PresetSaveResult::Saved);
    EXPECT_EQ(Changed(m_before, State()),
              std::vector<std::string>{"Themes/My Theme/Made" + std::string(GetPresetExtension(ItemType::Landmass, false).utf8_str())});
}

// A damaged template chosen for a new map says why and makes none; a map
// saved as a template writes that file alone.
TEST_F(DamagedDataFirstUse, ADamagedTemplateMakesNoMapAndSavingATemplateWritesOnlyIt)
{
    for (const std::string& name : Damaged(Templates())) {
        SCOPED_TRACE(name);
        std::vector<wxString> told;
        qlmtest::UserHook user([&](wxDialog* shown) -> int {
            if (auto* files = dynamic_cast<wxFileDialog*>(shown))
                return ChooseFile(files, wxString::FromUTF8(Templates() + "/" + name));
            told.push_back(qlmtest::MessageOf(shown));
            return wxID_OK;
        });
        Command(kNewFromTemplate);
        ASSERT_EQ(told.size(), 1u);
        EXPECT_NE(told[0].Find(wxS("cannot be used")), wxNOT_FOUND) << told[0];
        EXPECT_EQ(GetActiveView(), nullptr);
    }
    EXPECT_EQ(Changed(m_before, State()), std::vector<std::string>{});

    NewMap();
    {
        qlmtest::UserHook user([&](wxDialog* shown) -> int {
            auto* files = dynamic_cast<wxFileDialog*>(shown);
            return files ? ChooseFile(files, wxString::FromUTF8(Templates() + "/Made.qlmt")) : int(wxID_CANCEL);
        });
        Command(kSaveAsTemplate);
    }
    EXPECT_EQ(Changed(m_before, State()), std::vector<std::string>{"Templates/Made.qlmt"});
}

}  // namespace
