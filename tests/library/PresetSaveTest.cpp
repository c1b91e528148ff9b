/*
 * Runs SavePanelPreset inside a temporary data root, with a scripted prompter standing in for the
 * user. A test sets the prompter's answers, makes the call, then compares three things: the
 * returned result, what the prompter was told, and the files on disk. A saved preset is announced
 * and gives no message, a cancelled one is not announced, and a refused or failed one gives
 * exactly one message and no announcement. The DataRootScope comes first in each test, because the
 * save resolves its theme folders below that root.
 */
#include "library/PresetSave.h"

#include "records/AtomicFile.h"
#include "document/TestFiles.h"
#include "records/ItemProperties.h"
#include "items/base/ItemRegistry.h"
#include "render/DataFolders.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>

using namespace qlmtest;

namespace {

class ScriptedPresetPrompter : public CPresetPrompter {
public:
    // Both names are filled in even when confirm is false, so the cancelled case shows that the
    // return value alone stops the save.
    bool AskPresetName(const wxString& extension, wxString& presetName, wxString& themeName) override
    {
        asked.push_back(extension);
        presetName = name;
        themeName = theme;
        return confirm;
    }
    void ShowMessage(const wxString& text, bool error) override
    {
        messages.push_back(text);
        // A save has only errors to show here; success goes through PresetSaved, and a message not
        // marked as an error fails the running test.
        EXPECT_TRUE(error);
    }
    void PresetSaved(ItemType type, const wxString& savedTheme, const wxString& savedName) override
    {
        // The type is written as its number, so the expected text also pins that value: a landmass
        // gives "2 My Theme/Coast".
        saved.push_back(wxString::Format(wxS("%d %s/%s"), static_cast<int>(type), savedTheme, savedName));
    }

    bool confirm = true;
    wxString name;
    wxString theme;
    std::vector<wxString> asked;
    std::vector<wxString> messages;
    std::vector<wxString> saved;
};

// Folders are not counted. A theme folder left behind by a failed save therefore still gives 0,
// while a leftover temporary file would show up.
size_t FilesBelow(const TempFolder& folder)
{
    size_t count = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder.Path()))
        count += entry.is_regular_file() ? 1 : 0;
    return count;
}

// A prompter that answers the preset Coast in the theme My Theme.
ScriptedPresetPrompter CoastInMyTheme()
{
    ScriptedPresetPrompter prompter;
    prompter.name = wxS("Coast");
    prompter.theme = wxS("My Theme");
    return prompter;
}

}  // namespace

TEST(PresetSaveTest, APresetIsWrittenInItsThemeFolderAndAnnounced)
{
    DataRootScope root;
    auto record = CItemRegistry::Instance().CreateProperties(ItemType::Landmass);
    ScriptedPresetPrompter prompter = CoastInMyTheme();
    EXPECT_EQ(SavePanelPreset(ItemType::Landmass, record.get(), prompter), PresetSaveResult::Saved);
    EXPECT_EQ(prompter.asked, (std::vector<wxString>{wxS(".qltlm")}));
    // The prompter answered the bare name Coast; the save itself adds the extension it passed to
    // the prompter.
    const std::string file = root.Folder().FileBytes("Themes/My Theme/Coast.qltlm");
    ASSERT_TRUE(std::filesystem::is_regular_file(file));
    // With a start position of 0, rfind looks at the beginning only, so this asks whether the file
    // starts with the XML declaration.
    EXPECT_EQ(ReadBytes(file).rfind("<?xml", 0), 0u);
    EXPECT_EQ(prompter.saved, (std::vector<wxString>{wxS("2 My Theme/Coast")}));
    EXPECT_TRUE(prompter.messages.empty());

    // Cancelled: nothing written, nothing announced.
    ScriptedPresetPrompter cancelled = CoastInMyTheme();
    cancelled.confirm = false;
    cancelled.name = wxS("Other");
    EXPECT_EQ(SavePanelPreset(ItemType::Landmass, record.get(), cancelled), PresetSaveResult::Cancelled);
    // The one file is Coast.qltlm from the first save; a written Other.qltlm would make it 2.
    EXPECT_EQ(FilesBelow(root.Folder()), 1u);
    EXPECT_TRUE(cancelled.saved.empty());
}

TEST(PresetSaveTest, NamesThatCannotNameAFileOfTheirOwnAreRefused)
{
    DataRootScope root;
    auto record = CItemRegistry::Instance().CreateProperties(ItemType::Landmass);
    // Each pair has one bad half and one good half, so a refusal can come only from the half under
    // test. Below Themes, "../Elsewhere" would resolve to a folder beside it, which the last check
    // of this test looks for.
    const std::pair<const char*, const char*> refused[] = {
        {"a/b", "T"}, {"..", "T"}, {".hidden", "T"}, {"", "T"}, {"Coast", "../Elsewhere"}, {"Coast", "/tmp"},
        {"Coast", ""}, {"Coast", "."},
    };
    for (const auto& [name, theme] : refused) {
        ScriptedPresetPrompter prompter;
        prompter.name = wxString::FromUTF8(name);
        prompter.theme = wxString::FromUTF8(theme);
        EXPECT_EQ(SavePanelPreset(ItemType::Landmass, record.get(), prompter), PresetSaveResult::Refused)
            << name << " in " << theme;
        EXPECT_EQ(prompter.messages.size(), 1u);
        EXPECT_TRUE(prompter.saved.empty());
    }
    EXPECT_EQ(FilesBelow(root.Folder()), 0u);
    // Needs its own check, because FilesBelow would not notice an empty folder.
    EXPECT_FALSE(std::filesystem::exists(root.Folder().Path() / "Elsewhere"));
}

TEST(PresetSaveTest, AThemeFolderThatCannotBeMadeIsReported)
{
    DataRootScope root;
    // A plain file takes the place of the theme folder, so the folder cannot be made although the
    // name itself is acceptable.
    WriteBytes(root.Folder().FileBytes("Themes/My Theme"), "a plain file");
    auto record = CItemRegistry::Instance().CreateProperties(ItemType::Landmass);
    ScriptedPresetPrompter prompter = CoastInMyTheme();
    EXPECT_EQ(SavePanelPreset(ItemType::Landmass, record.get(), prompter), PresetSaveResult::Failed);
    ASSERT_EQ(prompter.messages.size(), 1u);
    EXPECT_NE(prompter.messages[0].find(wxS("My Theme")), wxString::npos) << prompter.messages[0];
    EXPECT_TRUE(prompter.saved.empty());
}

TEST(PresetSaveTest, AFailedWriteIsReportedAndNotAnnounced)
{
    DataRootScope root;
    auto record = CItemRegistry::Instance().CreateProperties(ItemType::Landmass);
    ScriptedPresetPrompter prompter = CoastInMyTheme();
    // The fault makes the last step of the write fail, after the names were accepted. It is
    // cleared right after the call and before the ASSERT, whose early return would otherwise leave
    // it set.
    SetAtomicFileFault(AtomicFileStep::Rename, EIO);
    EXPECT_EQ(SavePanelPreset(ItemType::Landmass, record.get(), prompter), PresetSaveResult::Failed);
    ClearAtomicFileFault();
    ASSERT_EQ(prompter.messages.size(), 1u);
    EXPECT_NE(prompter.messages[0].find(wxS("Coast.qltlm")), wxString::npos) << prompter.messages[0];
    EXPECT_TRUE(prompter.saved.empty());
    // Neither the preset nor a temporary file may stay behind when the rename fails.
    EXPECT_EQ(FilesBelow(root.Folder()), 0u);
}
