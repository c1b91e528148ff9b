// The configuration file: what the program saves of a file it loaded reads
// back as it was, whatever lines the file held that the reader could not
// take.
#include "document/ConfigFile.h"

#include "document/TestFiles.h"

#include <gtest/gtest.h>

#include <wx/fileconf.h>
#include <wx/log.h>

#include <filesystem>

#include <sys/stat.h>

using namespace qlmtest;

namespace {

// What the program does with the art folders: the group replaced by the
// list, the file saved.
void RewriteFolders(wxFileConfig& config, const wxString& path, const std::vector<wxString>& folders)
{
    config.DeleteGroup(wxS("/ArtSettings"));
    for (size_t i = 0; i < folders.size(); ++i)
        config.Write(wxString::Format(wxS("/ArtSettings/Folder%d"), int(i + 1)), folders[i]);
    ASSERT_TRUE(SaveConfigFile(config, path));
}

}  // namespace

TEST(ConfigFile, WhatIsSavedOfADamagedFileReadsBackAsItWas)
{
    // Files edited by hand or cut short: a group given twice, a group
    // without its bracket, a line without "=", and a comment.
    const std::string files[] = {
        "[ArtSettings]\nFolder1=/first\n[Settings]\nScroll Rate=5\n[ArtSettings]\nFolder1=/second\n",
        "[Settings]\nScroll Rate=5\n[ArtSettings]\nFolder1=/kept\n[Settings/\nFolder1=/stray\nno equals sign\n",
        "; a comment\n[Settings]\nScroll Rate=5\n[Settings\nScroll Rate=6\n[ArtSettings]\nFolder1=/kept\n",
    };
    const wxLogNull quiet;
    for (const std::string& bytes : files) {
        TempFolder folder;
        const wxString path = folder.File("QLMConfig.ini");
        WriteBytes(folder.FileBytes("QLMConfig.ini"), bytes);
        const std::unique_ptr<wxFileConfig> first = LoadConfigFile(path);
        ASSERT_TRUE(first);
        const wxString folder1 = first->Read(wxS("/ArtSettings/Folder1"), wxString());
        const long rate = first->ReadLong(wxS("/Settings/Scroll Rate"), 0);
        RewriteFolders(*first, path, {folder1});

        for (int load = 0; load < 2; ++load) {
            const std::unique_ptr<wxFileConfig> again = LoadConfigFile(path);
            EXPECT_EQ(again->Read(wxS("/ArtSettings/Folder1"), wxString()), folder1) << bytes;
            EXPECT_EQ(again->ReadLong(wxS("/Settings/Scroll Rate"), 0), rate) << bytes;
            RewriteFolders(*again, path, {folder1});
        }
    }
}

TEST(ConfigFile, ASoundFileLoadsWithEveryGroupAndEntry)
{
    TempFolder folder;
    WriteBytes(folder.FileBytes("QLMConfig.ini"), "Top=1\n[Settings]\nPreview\\ Mode=1\nAuto\\ Save\\ Path=$HOME/maps\n"
                                                  "[Settings/Nested]\nx=2\n[ArtSettings]\nFolder1=/a\n");
    const std::unique_ptr<wxFileConfig> config = LoadConfigFile(folder.File("QLMConfig.ini"));
    ASSERT_TRUE(SaveConfigFile(*config, folder.File("again.ini")));
    const std::unique_ptr<wxFileConfig> again = LoadConfigFile(folder.File("again.ini"));
    again->SetExpandEnvVars(false);
    EXPECT_EQ(again->ReadLong(wxS("/Top"), 0), 1);
    EXPECT_EQ(again->ReadLong(wxS("/Settings/Preview Mode"), 0), 1);
    // The variable in the path is kept for the reader to expand.
    EXPECT_EQ(again->Read(wxS("/Settings/Auto Save Path"), wxString()), wxS("$HOME/maps"));
    EXPECT_EQ(again->ReadLong(wxS("/Settings/Nested/x"), 0), 2);
    EXPECT_EQ(again->Read(wxS("/ArtSettings/Folder1"), wxString()), wxS("/a"));
    EXPECT_EQ(again->GetNumberOfGroups(true), 3u);
    EXPECT_EQ(again->GetNumberOfEntries(true), 5u);
}

// A byte of another encoding (a folder name written in Latin-1), a zero byte
// or a line that is no setting costs its own line: every other group and
// entry is read, and the lines left out are named by number.
TEST(ConfigFile, ADamagedLineCostsThatLineAlone)
{
    const std::string bytes = std::string("[Settings]\r\nShow Startup=0\nAuto Save Path=/home/ren\xe9/maps\n") +
                              std::string("Scroll Rate=7\nBroken=a\0b\n", 25) +
                              "no equals sign\r[Autosave]\nHarbor.qlm=/tmp/copy.qlm\n=value without name\n"
                              "Overlong=\xc0\xaf\n";
    TempFolder folder;
    WriteBytes(folder.FileBytes("QLMConfig.ini"), bytes);
    std::vector<size_t> dropped = {99};
    const std::unique_ptr<wxFileConfig> config = LoadConfigFile(folder.File("QLMConfig.ini"), &dropped);
    ASSERT_TRUE(config);
    EXPECT_EQ(dropped, (std::vector<size_t>{3, 5, 6, 9, 10}));
    EXPECT_EQ(config->ReadLong(wxS("/Settings/Show Startup"), 1), 0);
    EXPECT_EQ(config->ReadLong(wxS("/Settings/Scroll Rate"), 0), 7);
    EXPECT_FALSE(config->HasEntry(wxS("/Settings/Auto Save Path")));
    EXPECT_FALSE(config->HasEntry(wxS("/Settings/Broken")));
    EXPECT_EQ(config->Read(wxS("/Autosave/Harbor.qlm"), wxString()), wxS("/tmp/copy.qlm"));
    EXPECT_EQ(config->GetNumberOfEntries(true), 3u);

    const wxString message = DescribeDroppedConfigLines(folder.File("QLMConfig.ini"), dropped);
    EXPECT_NE(message.Find(wxS("\"") + folder.File("QLMConfig.ini") + wxS("\"")), wxNOT_FOUND) << message;
    EXPECT_NE(message.Find(wxS("lines 3, 5, 6, 9, 10 could not be read")), wxNOT_FOUND) << message;
    EXPECT_NE(message.Find(wxS("Every other setting of the file was read and is kept.")), wxNOT_FOUND) << message;
    EXPECT_TRUE(DescribeDroppedConfigLines(folder.File("QLMConfig.ini"), {}).empty());

    // A sound file leaves nothing out.
    WriteBytes(folder.FileBytes("sound.ini"), "[Settings]\nShow Startup=0\n");
    EXPECT_TRUE(LoadConfigFile(folder.File("sound.ini"), &dropped));
    EXPECT_TRUE(dropped.empty());
}

// The writer keeps a file's permissions, but a settings file its owner
// cannot read or write would be lost to every later start: the file
// written always has the owner's read and write bits, and keeps the rest.
TEST(ConfigFile, AWrittenFileHasItsOwnersReadAndWriteBits)
{
    TempFolder folder;
    const std::string path = folder.FileBytes("QLMConfig.ini");
    for (const mode_t mode : {mode_t(0400), mode_t(0200), mode_t(0044), mode_t(0640)}) {
        SCOPED_TRACE(mode);
        WriteBytes(path, "[Settings]\nShow Startup=0\n");
        ASSERT_EQ(chmod(path.c_str(), mode), 0);
        const std::unique_ptr<wxFileConfig> config = LoadConfigFile(folder.File("missing.ini"));
        config->Write(wxS("/Settings/Show Startup"), 1L);
        ASSERT_TRUE(SaveConfigFile(*config, wxString::FromUTF8(path)));
        struct stat info {};
        ASSERT_EQ(stat(path.c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 0777, mode | 0600);
    }
}

// The writer writes the settings files in the order asked, the caller
// waiting for none of it, and removes the files a write was given only once
// that write is on the disk: a failed write removes nothing.
TEST(ConfigFile, WritesAreMadeInTheOrderAskedAndRemoveOnlyOnceOnTheDisk)
{
    TempFolder folder;
    const wxString path = folder.File("QLMConfig.ini");
    std::vector<std::string> stale;
    for (int i = 0; i < 3; ++i) {
        stale.push_back(folder.FileBytes("copy" + std::to_string(i)));
        WriteBytes(stale.back(), "copy");
    }
    const std::unique_ptr<wxFileConfig> config = LoadConfigFile(folder.File("missing.ini"));
    std::vector<ConfigWriteTicket> tickets;
    for (int i = 0; i < 20; ++i) {
        config->Write(wxS("/Autosave/Map.qlm"), wxString::Format(wxS("%d"), i));
        tickets.push_back(QueueConfigFile(*config, path, {wxString::FromUTF8(stale[size_t(i % 2)])}));
    }
    // Into a folder that does not exist: fails, and its file stays.
    const ConfigWriteTicket failing =
        QueueConfigFile(*config, folder.File("gone/QLMConfig.ini"), {wxString::FromUTF8(stale[2])});
    for (const ConfigWriteTicket ticket : tickets) {
        const ConfigFileWrite write = TakeConfigFileWrite(ticket);
        EXPECT_TRUE(write.written) << write.error;
    }
    const ConfigFileWrite failed = TakeConfigFileWrite(failing);
    EXPECT_FALSE(failed.written);
    EXPECT_NE(failed.error.Find(wxS("gone/QLMConfig.ini")), wxNOT_FOUND) << failed.error;
    EXPECT_EQ(LoadConfigFile(path)->Read(wxS("/Autosave/Map.qlm"), wxString()), wxS("19")) << "the last asked";
    EXPECT_FALSE(std::filesystem::exists(stale[0]));
    EXPECT_FALSE(std::filesystem::exists(stale[1]));
    EXPECT_TRUE(std::filesystem::exists(stale[2])) << "removed although its write failed";
}
