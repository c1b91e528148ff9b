#include "document/DataRecovery.h"

#include "records/AtomicFile.h"
#include "records/MapArchive.h"
#include "document/ConfigFile.h"
#include "document/KeptRecords.h"
#include "document/TestDocument.h"
#include "document/TestFiles.h"
#include "render/ChangeStamp.h"

#include <gtest/gtest.h>

#include <wx/fileconf.h>
#include <wx/log.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <future>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <regex>

#include <fcntl.h>
#include <sched.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace qlmtest;

namespace {

// The application as the manager sees it: documents it owns, opening files
// as documents, the answer to the start-up question and the timer calls.
class TestHost : public CDataRecoveryHost {
public:
    std::vector<CAtlavantDoc*> GetDocuments() override
    {
        std::vector<CAtlavantDoc*> list;
        for (const auto& doc : docs)
            list.push_back(doc.get());
        return list;
    }
    CAtlavantDoc* OpenDocument(const wxString& path) override
    {
        auto doc = std::make_unique<CAtlavantDoc>(1u);
        doc->SetPrompter(&prompter);
        if (onOpen)
            onOpen();
        if (!doc->Open(path))
            return nullptr;
        docs.push_back(std::move(doc));
        return docs.back().get();
    }
    bool AskRecover(const wxString& message) override
    {
        questions.push_back(message);
        if (onAsk)
            onAsk();
        return answer;
    }
    void StartTimer(int milliseconds) override { timer.push_back(milliseconds); }
    void StopTimer() override { timer.push_back(-1); }
    void OnAutoSaveFailed(const wxString& message) override { notices.push_back(message); }
    void OnAutoSaveWorking() override { notices.push_back(wxS("working")); }

    // A new never-saved map titled title, or one saved at path.
    CAtlavantDoc* AddMap(const wxString& title, const wxString& path = wxString())
    {
        docs.push_back(NewMap());
        CAtlavantDoc* doc = docs.back().get();
        doc->SetPrompter(&prompter);
        doc->SetTitle(title);
        if (!path.empty())
            EXPECT_TRUE(doc->Save(path).ok);
        else
            NotifyDataRecovery(doc, RECOVERY_NEW);
        return doc;
    }
    void Close(CAtlavantDoc* doc)
    {
        doc->OnCloseDocument();
        docs.erase(std::find_if(docs.begin(), docs.end(), [doc](const auto& d) { return d.get() == doc; }));
    }

    std::vector<std::unique_ptr<CAtlavantDoc>> docs;
    RecordingPrompter prompter;
    std::function<void()> onOpen;
    std::function<void()> onAsk;
    bool answer = true;
    std::vector<wxString> questions;
    std::vector<int> timer;
    // What the host was told of failing and working saves, in order.
    std::vector<wxString> notices;
};

// An edit that marks the map modified and tells its versions apart.
void Edit(CAtlavantDoc& doc, const wxString& text)
{
    CMapMetadata metadata = doc.GetDocVars().GetMetadata();
    metadata.SetTitle(text);
    doc.SetMetadata(metadata);
}

wxString EditOf(const CAtlavantDoc& doc)
{
    return doc.GetDocVars().GetMetadata().GetTitle();
}

const std::regex kCopyName("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}\\.(.*)");

// One run of the program: a configuration file, an auto-save manager that
// documents report to, and its host.
struct Session {
    Session(const TempFolder& folder, int flags = CDataRecovery::kAllFeatures)
        : configPath(folder.File("QLMConfig.ini")), config(LoadConfigFile(configPath, &dropped, &unreadable)),
          manager(flags, CDataRecovery::kDefaultInterval, &host)
    {
        manager.SetConfig(config.get(), configPath);
        manager.Init(folder.File("data"));
        SetDataRecoveryAccess(&manager);
    }
    ~Session() { SetDataRecoveryAccess(nullptr); }

    std::vector<std::string> Copies() const
    {
        std::vector<std::string> names;
        std::error_code ignored;
        for (const auto& entry : std::filesystem::directory_iterator(manager.GetFolder().utf8_string(), ignored))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    void Tick()
    {
        manager.SetAutoSaveDue(true);
        manager.RunIdleStep();
    }
    // The entries of "/Autosave" in the file on the disk.
    std::map<wxString, wxString> EntriesOnDisk() const
    {
        std::map<wxString, wxString> entries;
        auto disk = LoadConfigFile(configPath);
        disk->SetPath(wxS("/Autosave"));
        wxString name;
        long cookie = 0;
        for (bool more = disk->GetFirstEntry(name, cookie); more; more = disk->GetNextEntry(name, cookie))
            entries[name] = disk->Read(name, wxString());
        return entries;
    }

    std::vector<size_t> dropped;
    bool unreadable = false;
    wxString configPath;
    std::unique_ptr<wxFileConfig> config;
    TestHost host;
    CDataRecovery manager;
};

// A new map "Map" of count landmasses in rows of 20 (into lands), added in
// one recorded step.
CAtlavantDoc* AddMapOfLandmasses(Session& s, int count, std::vector<CLandmassItem*>& lands)
{
    CAtlavantDoc* map = s.host.AddMap(wxS("Map"));
    for (int i = 0; i < count; ++i)
        lands.push_back(AddLandmass(*map, float(i % 20) * 50, float(i / 20) * 50, 30, 30));
    EXPECT_TRUE(map->RecordUndoAction(UNDO_SUBJECT_LANDMASS, UNDO_ACTION_ADD, {}, Gdiplus::PointF(0, 0),
                                      Gdiplus::SizeF(1000, 500)));
    return map;
}

}  // namespace

TEST(DataRecoveryTest, NeverSavedMapCopyIsReplacedBySaveAndExit)
{
    TempFolder folder(MemoryFolderBase());
    Session s(folder);
    CAtlavantDoc* map = s.host.AddMap(wxS("Map"));
    EXPECT_EQ(s.manager.GetDocumentKey(map), wxS("Map.qlm"));

    Edit(*map, wxS("one"));
    s.Tick();
    auto copies = s.Copies();
    ASSERT_EQ(copies.size(), 1u);
    std::smatch match;
    ASSERT_TRUE(std::regex_match(copies[0], match, kCopyName)) << copies[0];
    EXPECT_EQ(match[1], "Map.qlm");
    EXPECT_TRUE(map->IsModified());
    const auto onDisk = s.EntriesOnDisk();
    ASSERT_EQ(onDisk.count(wxS("Map.qlm")), 1u);
    EXPECT_EQ(onDisk.at(wxS("Map.qlm")), s.manager.GetFolder() + wxS("/") + wxString::FromUTF8(copies[0]));

    // A second save leaves only the newer copy.
    Edit(*map, wxS("two"));
    s.Tick();
    const auto second = s.Copies();
    ASSERT_EQ(second.size(), 1u);
    EXPECT_NE(second[0], copies[0]);

    // Saving deletes the copy; the map is tracked under its file.
    const wxString path = folder.File("Harbor.qlm");
    ASSERT_TRUE(map->Save(path).ok);
    EXPECT_TRUE(s.Copies().empty());
    EXPECT_EQ(s.manager.GetDocumentKey(map), path);
    s.Tick();  // not modified: no copy
    EXPECT_TRUE(s.Copies().empty());

    // A normal exit deletes every copy and the group.
    Edit(*map, wxS("three"));
    CAtlavantDoc* other = s.host.AddMap(wxS("Other"));
    Edit(*other, wxS("x"));
    s.Tick();
    EXPECT_EQ(s.Copies().size(), 2u);
    EXPECT_FALSE(s.manager.AfterDocumentsClosed()) << "documents are still open";
    EXPECT_EQ(s.Copies().size(), 2u);
    s.host.docs.clear();  // closed without their notices: the exit removes what is left
    EXPECT_TRUE(s.manager.AfterDocumentsClosed());
    EXPECT_TRUE(s.Copies().empty());
    EXPECT_FALSE(LoadConfigFile(s.configPath)->HasGroup(wxS("/Autosave")));
}

TEST(DataRecoveryTest, ClosingDocumentsDeletesTheirCopiesAndEntries)
{
    TempFolder folder(MemoryFolderBase());
    Session s(folder);
    CAtlavantDoc* a = s.host.AddMap(wxS("A"));
    CAtlavantDoc* b = s.host.AddMap(wxS("B"));
    Edit(*a, wxS("a"));
    Edit(*b, wxS("b"));
    s.Tick();
    EXPECT_EQ(s.EntriesOnDisk().size(), 2u);
    s.host.Close(a);
    EXPECT_EQ(s.Copies().size(), 1u);
    const auto onDisk = s.EntriesOnDisk();
    EXPECT_EQ(onDisk.size(), 1u);
    EXPECT_EQ(onDisk.count(wxS("B.qlm")), 1u);
}

TEST(DataRecoveryTest, EntryNamesEscapeReversiblyAndOlderNamesStillRead)
{
    struct Case {
        const char* key;
        const char* name;
    };
    const Case cases[] = {
        {"/maps/Harbor.qlm", ">maps>Harbor.qlm"},
        {"Map.qlm", "Map.qlm"},
        {"/maps/a>b/c.qlm", ">maps>a%3Eb>c.qlm"},
        {"/maps/100%25.qlm", ">maps>100%2525.qlm"},
        {"Map.qlm\x1F" "2", "Map.qlm%1F2"},
    };
    for (const Case& c : cases) {
        const wxString key = wxString::FromUTF8(c.key);
        EXPECT_EQ(CDataRecovery::EscapeEntryName(key), wxString::FromUTF8(c.name)) << c.key;
        EXPECT_EQ(CDataRecovery::UnescapeEntryName(CDataRecovery::EscapeEntryName(key)), key) << c.key;
    }
    // Names an older version wrote: ">" stood for "/", "%" was written as it is.
    EXPECT_EQ(CDataRecovery::UnescapeEntryName(wxS(">maps>Harbor.qlm")), wxS("/maps/Harbor.qlm"));
    EXPECT_EQ(CDataRecovery::UnescapeEntryName(wxS(">maps>50% off.qlm")), wxS("/maps/50% off.qlm"));

    // Through the configuration file: a path holding ">" comes back whole.
    TempFolder folder(MemoryFolderBase());
    const wxString key = folder.File("a>b/Harbor.qlm");
    {
        Session s(folder);
        CAtlavantDoc* doc = s.host.AddMap(wxS("Harbor"));
        std::filesystem::create_directories(folder.FileBytes("a>b"));
        ASSERT_TRUE(doc->Save(key).ok);
        Edit(*doc, wxS("edited"));
        s.Tick();
    }  // killed: nothing removed
    Session next(folder);
    ASSERT_TRUE(next.manager.ReadIndex());
    ASSERT_EQ(next.manager.GetIndex().count(key), 1u);
}

TEST(DataRecoveryTest, DocumentsWithAlikeKeysKeepEntriesOfTheirOwn)
{
    TempFolder folder(MemoryFolderBase());
    std::filesystem::create_directories(folder.FileBytes("m"));
    const wxString upper = folder.File("m/Harbor.qlm");
    const wxString lower = folder.File("m/harbor.qlm");
    {
        Session s(folder);
        CAtlavantDoc* first = s.host.AddMap(wxS("Map"));
        CAtlavantDoc* second = s.host.AddMap(wxS("Map"));
        CAtlavantDoc* harbor = s.host.AddMap(wxS("x"), upper);
        CAtlavantDoc* harbor2 = s.host.AddMap(wxS("y"), lower);
        EXPECT_NE(s.manager.GetDocumentKey(first), s.manager.GetDocumentKey(second));
        EXPECT_FALSE(s.manager.GetDocumentKey(harbor).IsSameAs(s.manager.GetDocumentKey(harbor2), false));
        Edit(*first, wxS("first"));
        Edit(*second, wxS("second"));
        Edit(*harbor, wxS("upper"));
        Edit(*harbor2, wxS("lower"));
        s.Tick();
        EXPECT_EQ(s.Copies().size(), 4u);
        EXPECT_EQ(s.EntriesOnDisk().size(), 4u);
    }  // the program dies here
    Session s(folder);
    ASSERT_TRUE(s.manager.ReadIndex());
    s.manager.RecoverDocuments();
    EXPECT_EQ(s.host.questions.size(), 1u);
    std::map<wxString, std::pair<wxString, wxString>> found;  // edit -> title, path
    for (const auto& doc : s.host.docs)
        found[EditOf(*doc)] = {doc->GetTitle(), doc->GetFilePath()};
    ASSERT_EQ(found.size(), 4u);
    EXPECT_EQ(found[wxS("first")].first, wxS("Map [Recovered]"));
    EXPECT_EQ(found[wxS("second")].first, wxS("Map [Recovered]"));
    EXPECT_EQ(found[wxS("second")].second, wxString());
    EXPECT_EQ(found[wxS("upper")], std::make_pair(wxString(wxS("Harbor.qlm [Recovered]")), upper));
    EXPECT_EQ(found[wxS("lower")], std::make_pair(wxString(wxS("harbor.qlm [Recovered]")), lower));
}

TEST(DataRecoveryTest, RecoveryAnswersAndWhatIsOffered)
{
    for (bool answer : {true, false}) {
        TempFolder folder(MemoryFolderBase());
        const wxString harbor = folder.File("Harbor.qlm");
        {
            Session s(folder);
            CAtlavantDoc* map = s.host.AddMap(wxS("Map"));
            CAtlavantDoc* saved = s.host.AddMap(wxS("x"), harbor);
            Edit(*map, wxS("new"));
            Edit(*saved, wxS("harbor"));
            s.Tick();
        }
        Session s(folder);
        s.host.answer = answer;
        // New-document notices while recovering register nothing.
        s.host.onOpen = [&] {
            CAtlavantDoc stray;
            stray.SetTitle(wxS("Stray"));
            s.manager.OnDocumentModified(&stray);
        };
        ASSERT_TRUE(s.manager.ReadIndex());
        EXPECT_TRUE(s.manager.RecoverDocuments());
        ASSERT_EQ(s.host.questions.size(), 1u);
        EXPECT_EQ(s.host.questions[0], CDataRecovery::GetRecoveryQuestion());
        EXPECT_EQ(s.manager.GetIndex().count(wxS("Stray.qlm")), 0u);
        if (!answer) {
            EXPECT_TRUE(s.host.docs.empty());
            EXPECT_TRUE(s.Copies().empty());
            continue;
        }
        ASSERT_EQ(s.host.docs.size(), 2u);
        for (const auto& doc : s.host.docs) {
            EXPECT_TRUE(doc->IsModified());
            if (EditOf(*doc) == wxS("new")) {
                EXPECT_EQ(doc->GetTitle(), wxS("Map [Recovered]"));
                EXPECT_EQ(doc->GetFilePath(), wxString());
                EXPECT_EQ(s.manager.GetTitleBeforeRecovery(doc.get()), wxS("Map"));
            } else {
                EXPECT_EQ(EditOf(*doc), wxS("harbor"));
                EXPECT_EQ(doc->GetTitle(), wxS("Harbor.qlm [Recovered]"));
                EXPECT_EQ(doc->GetFilePath(), harbor);
            }
        }
        // The recovered copies are named on the disk again at once, and the
        // next save replaces them.
        EXPECT_EQ(s.EntriesOnDisk().size(), 2u);
        const auto before = s.Copies();
        s.Tick();
        const auto after = s.Copies();
        ASSERT_EQ(after.size(), 2u);
        EXPECT_TRUE(std::find_first_of(before.begin(), before.end(), after.begin(), after.end()) == before.end());
    }
}

TEST(DataRecoveryTest, NothingToOfferAsksNothing)
{
    TempFolder folder(MemoryFolderBase());
    {
        Session s(folder);
        EXPECT_FALSE(s.manager.ReadIndex());  // no group
        s.manager.RecoverDocuments();
        EXPECT_TRUE(s.host.questions.empty());
    }
    {
        Session s(folder);
        CAtlavantDoc* map = s.host.AddMap(wxS("Map"));
        s.host.AddMap(wxS("Clean"));
        Edit(*map, wxS("x"));
        s.Tick();
        for (const auto& name : s.Copies())
            std::filesystem::remove(std::filesystem::path(s.manager.GetFolder().utf8_string()) / name);
    }
    Session s(folder);
    EXPECT_TRUE(s.manager.ReadIndex());
    s.manager.RecoverDocuments();
    EXPECT_TRUE(s.host.questions.empty());
    EXPECT_TRUE(s.host.docs.empty());
}

// What a crash leaves in the auto-save folder beside the copies the index
// names: the temporary file of a copy whose writing was killed, and a
// file named as a copy that no index names (its index lost). The next start
// removes the temporary file, with or without an index, offers the other
// with the named copy, and keeps a copy being written meanwhile and
// anything not named as a copy.
TEST(DataRecoveryTest, TheStartClearsTheFolderOfKilledWritesAndOffersEveryCopy)
{
    for (bool indexed : {true, false}) {
        SCOPED_TRACE(indexed ? "with an index" : "without an index");
        TempFolder folder(MemoryFolderBase());
        std::string named;
        {
            Session s(folder);
            CAtlavantDoc* map = s.host.AddMap(wxS("Map"));
            Edit(*map, wxS("x"));
            s.Tick();
            ASSERT_EQ(s.Copies().size(), 1u);
            named = s.Copies().front();
            if (!indexed) {
                // A normal exit: no copy and no index.
                s.host.docs.clear();
                EXPECT_TRUE(s.manager.AfterDocumentsClosed());
            }
        }
        const std::filesystem::path autosave = folder.Path() / "data" / "Autosave";
        std::filesystem::create_directories(autosave);
        const std::string stray = std::string(CDataRecovery::MakeUuid().utf8_str()) + ".Harbor.qlm";
        const std::string killed = "." + std::string(CDataRecovery::MakeUuid().utf8_str()) + ".Map.qlm.tmp-a1B2c3";
        const std::string writing = "." + std::string(CDataRecovery::MakeUuid().utf8_str()) + ".Map.qlm.tmp-Zz9Yy8";
        for (const std::string& name : {stray, killed, writing, std::string("notes.txt")})
            WriteBytes((autosave / name).string(), std::string(1000, 'x'));
        std::filesystem::create_directory(autosave / (std::string(CDataRecovery::MakeUuid().utf8_str()) + ".Dir.qlm"));
        const int lock = open((autosave / writing).c_str(), O_RDONLY | O_CLOEXEC);
        ASSERT_EQ(flock(lock, LOCK_EX | LOCK_NB), 0);

        Session s(folder);
        EXPECT_TRUE(s.manager.RecoverAtStart());
        EXPECT_EQ(s.host.questions.size(), 1u);
        // The stray copy is offered with the named one; it is no map, so it
        // does not open, and stays.
        EXPECT_EQ(s.host.docs.size(), indexed ? 1u : 0u);
        const std::vector<std::string> left = s.Copies();
        const auto count = [&left](const std::string& name) { return std::count(left.begin(), left.end(), name); };
        EXPECT_EQ(count(named), indexed ? 1 : 0);
        EXPECT_EQ(count(stray), 1);
        EXPECT_EQ(count(killed), 0);
        EXPECT_EQ(count(writing), 1);
        EXPECT_EQ(count("notes.txt"), 1);
        EXPECT_EQ(left.size(), indexed ? 5u : 4u) << "and the folder named as a copy";
        close(lock);
    }
}

// A settings file damaged by one byte of another encoding, in the index's
// line of one copy and in a line of another group: the start reads every
// other line, offers both copies (the one whose line was lost too, found in
// the folder) and deletes neither unoffered.
TEST(DataRecoveryTest, ADamagedSettingsFileOffersEveryCopyInTheFolder)
{
    TempFolder folder(MemoryFolderBase());
    const wxString harbor = folder.File("Harbor.qlm");
    std::vector<std::string> copies;
    {
        Session s(folder);
        Edit(*s.host.AddMap(wxS("Fen")), wxS("fen"));
        CAtlavantDoc* saved = s.host.AddMap(wxS("Harbor"), harbor);
        Edit(*saved, wxS("harbor"));
        s.Tick();
        copies = s.Copies();
        ASSERT_EQ(copies.size(), 2u);
        s.config->Write(wxS("/Settings/Last Folder"), wxS("/home/ren"));
        ASSERT_TRUE(SaveConfigFile(*s.config, s.configPath));
    }
    std::string bytes = ReadBytes(folder.FileBytes("QLMConfig.ini"));
    for (const char* line : {"Fen.qlm=", "Folder=/home/ren"}) {
        const size_t at = bytes.find(line);
        ASSERT_NE(at, std::string::npos) << line << "\n" << bytes;
        bytes.insert(at + std::strlen(line), "\xe9");
    }
    WriteBytes(folder.FileBytes("QLMConfig.ini"), bytes);

    Session s(folder);
    EXPECT_EQ(s.dropped.size(), 2u);
    EXPECT_TRUE(s.manager.RecoverAtStart());
    EXPECT_EQ(s.host.questions.size(), 1u);
    ASSERT_EQ(s.host.docs.size(), 2u) << "both copies are offered and opened";
    std::map<wxString, wxString> opened;
    for (const auto& doc : s.host.docs)
        opened[doc->GetTitle()] = EditOf(*doc);
    EXPECT_EQ(opened, (std::map<wxString, wxString>{{wxS("Fen [Recovered]"), wxS("fen")},
                                                    {wxS("Harbor.qlm [Recovered]"), wxS("harbor")}}));
    EXPECT_EQ(s.Copies(), copies) << "no copy was deleted";
}

// A settings file that cannot be read at all (here a folder stands in its
// place): the copies in the folder are offered, and none is deleted
// unoffered.
TEST(DataRecoveryTest, AnUnreadableSettingsFileOffersEveryCopyInTheFolder)
{
    TempFolder folder(MemoryFolderBase());
    std::vector<std::string> copies;
    {
        Session s(folder);
        Edit(*s.host.AddMap(wxS("Fen")), wxS("fen"));
        s.Tick();
        copies = s.Copies();
        ASSERT_EQ(copies.size(), 1u);
    }
    std::filesystem::remove(folder.FileBytes("QLMConfig.ini"));
    std::filesystem::create_directory(folder.FileBytes("QLMConfig.ini"));
    Session s(folder);
    EXPECT_TRUE(s.unreadable);
    EXPECT_TRUE(s.manager.RecoverAtStart());
    EXPECT_EQ(s.host.questions.size(), 1u);
    ASSERT_EQ(s.host.docs.size(), 1u);
    EXPECT_EQ(s.host.docs[0]->GetTitle(), wxS("Fen [Recovered]"));
    EXPECT_EQ(EditOf(*s.host.docs[0]), wxS("fen"));
    EXPECT_EQ(s.Copies(), copies) << "the copy was deleted";
}

// The settings file that holds the index, damaged every way it can be
// after a run that ended without closing its map: whole, cut at the end of
// the line before the index, cut inside the copy's path, empty, missing,
// unreadable (no permission: only without root's override), a folder, a
// named pipe, a link that loops. Each start offers the copy in the folder,
// which stays until the question is answered: Yes opens it, the next start
// offers it again, and only No deletes it. A file that could not be read is
// never written over.
TEST(DataRecoveryTest, EveryCopyInTheFolderIsOfferedWhateverTheSettingsFileLost)
{
    enum class Damage { Whole, CutAtLineEnd, CutInValue, Empty, Missing, NoPermission, Folder, Fifo, LinkLoop };
    const struct {
        const char* name;
        Damage damage;
        bool unreadable;
    } cases[] = {
        {"whole", Damage::Whole, false},
        {"cut at a line end", Damage::CutAtLineEnd, false},
        {"cut in a value", Damage::CutInValue, false},
        {"empty", Damage::Empty, false},
        {"missing", Damage::Missing, false},
        {"unreadable", Damage::NoPermission, true},
        {"a folder", Damage::Folder, true},
        {"a FIFO", Damage::Fifo, true},
        {"a link loop", Damage::LinkLoop, true},
    };
    const wxLogNull quiet;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder(MemoryFolderBase());
        std::vector<std::string> copies;
        {
            Session s(folder);
            s.config->Write(wxS("/Settings/Grid Colour"), wxS("red"));
            Edit(*s.host.AddMap(wxS("Fen")), wxS("fen"));
            s.Tick();
            copies = s.Copies();
            ASSERT_EQ(copies.size(), 1u);
        }
        const std::string file = folder.FileBytes("QLMConfig.ini");
        const std::string whole = ReadBytes(file);
        ASSERT_NE(whole.find("[Autosave]"), std::string::npos) << whole;
        switch (c.damage) {
        case Damage::Whole:
            break;
        case Damage::CutAtLineEnd:
            WriteBytes(file, whole.substr(0, whole.find("[Autosave]")));
            break;
        case Damage::CutInValue:
            ASSERT_EQ(whole.back(), '\n');
            WriteBytes(file, whole.substr(0, whole.size() - 20));
            break;
        case Damage::Empty:
            WriteBytes(file, "");
            break;
        case Damage::Missing:
            std::filesystem::remove(file);
            break;
        case Damage::NoPermission:
            ASSERT_EQ(chmod(file.c_str(), 0), 0);
            break;
        case Damage::Folder:
            std::filesystem::remove(file);
            std::filesystem::create_directory(file);
            break;
        case Damage::Fifo:
            std::filesystem::remove(file);
            ASSERT_EQ(mkfifo(file.c_str(), 0600), 0);
            break;
        case Damage::LinkLoop:
            std::filesystem::remove(file);
            std::filesystem::create_symlink(file, file);
            break;
        }
        const auto state = [&file] {
            struct stat info {};
            if (lstat(file.c_str(), &info) != 0)
                return std::string("(none)");
            return std::to_string(info.st_mode) + ":" + (S_ISREG(info.st_mode) ? ReadBytes(file) : std::string());
        };
        const std::string before = state();
        const auto starts = [&] {
            for (bool answer : {true, false}) {
                SCOPED_TRACE(answer ? "answered Yes" : "answered No");
                Session s(folder);
                EXPECT_EQ(s.unreadable, c.unreadable);
                std::vector<std::string> atQuestion;
                s.host.onAsk = [&] { atQuestion = s.Copies(); };
                s.host.answer = answer;
                EXPECT_TRUE(s.manager.RecoverAtStart());
                EXPECT_EQ(s.host.questions.size(), 1u);
                EXPECT_EQ(atQuestion, copies) << "the copy went before the question was answered";
                if (answer) {
                    ASSERT_EQ(s.host.docs.size(), 1u);
                    EXPECT_EQ(s.host.docs[0]->GetTitle(), wxS("Fen [Recovered]"));
                    EXPECT_EQ(EditOf(*s.host.docs[0]), wxS("fen"));
                    EXPECT_EQ(s.Copies(), copies);
                    // The run ends without closing the map: the copy stays.
                } else {
                    EXPECT_TRUE(s.host.docs.empty());
                    EXPECT_TRUE(s.Copies().empty()) << "No deletes the copy";
                }
            }
        };
        if (c.damage == Damage::NoPermission && geteuid() == 0) {
            // Root reads the file all the same: the starts run in a user
            // namespace of their own, where the owner's override does not
            // apply (the process must be single-threaded to enter it).
            const pid_t child = fork();
            ASSERT_GE(child, 0);
            if (child == 0) {
                if (unshare(CLONE_NEWUSER) != 0)
                    _exit(2);
                starts();
                _exit(::testing::Test::HasFailure() ? 1 : 0);
            }
            int status = 0;
            ASSERT_EQ(waitpid(child, &status, 0), child);
            ASSERT_TRUE(WIFEXITED(status)) << status;
            if (WEXITSTATUS(status) == 2) {
                std::fprintf(stderr, "no user namespace here: the unreadable file is not tried\n");
                continue;
            }
            EXPECT_EQ(WEXITSTATUS(status), 0) << "the starts in the user namespace failed (their output is above)";
        } else {
            starts();
        }
        if (c.unreadable)
            EXPECT_EQ(state(), before) << "the settings file that could not be read was written";
    }
}

// A copy the index names of a map that was saved after the copy was written
// (a run that ended between the save and the copy's removal) holds older
// work than the file: it goes unasked. One written after the map's last
// save is offered.
TEST(DataRecoveryTest, ACopyOfAMapSavedAfterItGoesUnasked)
{
    for (bool savedAfter : {false, true}) {
        SCOPED_TRACE(savedAfter ? "the map saved after its copy" : "the copy after the map's save");
        TempFolder folder(MemoryFolderBase());
        const wxString harbor = folder.File("Harbor.qlm");
        std::string copy;
        {
            Session s(folder);
            Edit(*s.host.AddMap(wxS("Harbor"), harbor), wxS("harbor"));
            s.Tick();
            ASSERT_EQ(s.Copies().size(), 1u);
            copy = (std::filesystem::path(s.manager.GetFolder().utf8_string()) / s.Copies().front()).string();
        }
        struct stat written {};
        ASSERT_EQ(stat(copy.c_str(), &written), 0);
        // The map's file a second before or after the copy.
        const timespec times[2] = {{written.st_mtim.tv_sec + (savedAfter ? 1 : -1), 0},
                                   {written.st_mtim.tv_sec + (savedAfter ? 1 : -1), 0}};
        ASSERT_EQ(utimensat(AT_FDCWD, folder.FileBytes("Harbor.qlm").c_str(), times, 0), 0);

        Session s(folder);
        EXPECT_EQ(s.manager.RecoverAtStart(), !savedAfter);
        EXPECT_EQ(s.host.questions.size(), savedAfter ? 0u : 1u);
        EXPECT_EQ(s.Copies().size(), savedAfter ? 0u : 1u);
    }
}

// The index lives in the settings file, which anyone may edit: an entry
// that names a file outside the auto-save folder, or one in it that is not
// named as a copy, is dropped from the index untouched. Only the real copy
// is offered, and the answer No deletes that one alone.
TEST(DataRecoveryTest, AnEntryThatNamesNoCopyIsNeitherOfferedNorRemoved)
{
    TempFolder folder(MemoryFolderBase());
    {
        Session s(folder);
        Edit(*s.host.AddMap(wxS("Map")), wxS("x"));
        s.Tick();
        ASSERT_EQ(s.Copies().size(), 1u);
    }
    const std::filesystem::path autosave = folder.Path() / "data" / "Autosave";
    const std::string uuid(CDataRecovery::MakeUuid().utf8_str());
    const std::vector<std::string> foreign = {
        folder.FileBytes("Elsewhere.qlm"),                       // a map of the user's
        folder.FileBytes(uuid + ".Harbor.qlm"),                  // named as a copy, in another folder
        (autosave / ".." / (uuid + ".Fen.qlm")).string(),        // the same, reached through ".."
        (autosave / "notes.qlm").string(),                        // in the folder, not named as a copy
    };
    {
        auto doc = NewMap();
        for (const std::string& path : foreign)
            ASSERT_TRUE(doc->SaveToPath(wxString::FromUTF8(path)));
        auto config = LoadConfigFile(folder.File("QLMConfig.ini"));
        for (size_t i = 0; i < foreign.size(); ++i)
            config->Write(wxString::Format(wxS("/Autosave/Foreign%zu.qlm"), i), wxString::FromUTF8(foreign[i]));
        ASSERT_TRUE(SaveConfigFile(*config, folder.File("QLMConfig.ini")));
    }
    std::vector<std::string> before;
    for (const std::string& path : foreign)
        before.push_back(ReadBytes(path));

    Session s(folder);
    s.host.answer = false;
    EXPECT_TRUE(s.manager.RecoverAtStart());
    EXPECT_EQ(s.host.questions.size(), 1u);
    EXPECT_TRUE(s.host.docs.empty());
    EXPECT_EQ(s.Copies(), std::vector<std::string>{"notes.qlm"}) << "the real copy went with the answer No";
    for (size_t i = 0; i < foreign.size(); ++i)
        EXPECT_EQ(ReadBytes(foreign[i]), before[i]) << foreign[i];
    for (const auto& [key, path] : s.manager.GetIndex())
        EXPECT_FALSE(key.StartsWith(wxS("Foreign"))) << key;
}

TEST(DataRecoveryTest, FailedWritesKeepTheLastGoodCopy)
{
    TempFolder folder(MemoryFolderBase());
    Session s(folder);
    CAtlavantDoc* map = s.host.AddMap(wxS("Map"));
    Edit(*map, wxS("good"));
    s.Tick();
    const auto good = s.Copies();
    ASSERT_EQ(good.size(), 1u);
    const auto goodIndex = s.manager.GetIndex();

    // The copy cannot be written: the old copy and the index stay.
    Edit(*map, wxS("lost"));
    SetAtomicFileFault(AtomicFileStep::Rename, EIO);
    s.Tick();
    ClearAtomicFileFault();
    EXPECT_EQ(s.Copies(), good);
    EXPECT_EQ(s.manager.GetIndex(), goodIndex);
    EXPECT_TRUE(map->IsModified());

    // The copy is written but the index naming it cannot be saved: the old
    // copy stays until an index naming the new one is on the disk.
    s.manager.SetConfig(s.config.get(), folder.File("missing/QLMConfig.ini"));
    s.Tick();
    EXPECT_EQ(s.Copies().size(), 2u);
    EXPECT_EQ(s.EntriesOnDisk().at(wxS("Map.qlm")), goodIndex.at(wxS("Map.qlm")));
    s.manager.SetConfig(s.config.get(), s.configPath);
    s.Tick();
    EXPECT_EQ(s.Copies().size(), 1u);
    EXPECT_EQ(s.EntriesOnDisk().at(wxS("Map.qlm")), s.manager.GetIndex().at(wxS("Map.qlm")));
}

// A full disk fails every save until space is freed: the host hears of it
// once when saving begins to fail and once when it works again, not at every
// save. A save with nothing to copy proves nothing and tells nothing.
TEST(DataRecoveryTest, FailingSavesAreToldOnceUntilOneWorks)
{
    TempFolder folder(MemoryFolderBase());
    Session s(folder);
    CAtlavantDoc* map = s.host.AddMap(wxS("Map"));
    Edit(*map, wxS("one"));
    s.Tick();
    EXPECT_TRUE(s.host.notices.empty()) << "saving works from the start";

    SetAtomicFileFault(AtomicFileStep::Write, ENOSPC);
    for (int tick = 0; tick < 3; ++tick) {
        Edit(*map, wxString::Format(wxS("full %d"), tick));
        s.Tick();
    }
    ClearAtomicFileFault();
    ASSERT_EQ(s.host.notices.size(), 1u);
    EXPECT_TRUE(s.host.notices[0].StartsWith(wxS("Auto-save failed: "))) << s.host.notices[0];
    EXPECT_NE(s.host.notices[0].Find(wxSysErrorMsgStr(ENOSPC)), wxNOT_FOUND) << s.host.notices[0];
    EXPECT_TRUE(s.manager.IsAutoSaveFailing());

    s.Tick();
    s.Tick();
    ASSERT_EQ(s.host.notices.size(), 2u);
    EXPECT_EQ(s.host.notices[1], wxS("working"));
    EXPECT_FALSE(s.manager.IsAutoSaveFailing());

    // The copies are written but no index on the disk can name them.
    ASSERT_TRUE(map->Save(folder.File("Harbor.qlm")).ok);
    s.manager.SetConfig(s.config.get(), folder.File("missing/QLMConfig.ini"));
    s.Tick();
    EXPECT_EQ(s.host.notices.size(), 2u) << "nothing to copy";
    Edit(*map, wxS("two"));
    s.Tick();
    s.Tick();
    ASSERT_EQ(s.host.notices.size(), 3u);
    EXPECT_EQ(s.host.notices[2], wxS("Auto-save failed: The list of the auto-saved copies could not be saved."));
    s.manager.SetConfig(s.config.get(), s.configPath);
    s.Tick();
    ASSERT_EQ(s.host.notices.size(), 4u);
    EXPECT_EQ(s.host.notices[3], wxS("working"));
}

// A copy holds the map's binary form whatever the map's own file is: that of
// a map saved as XML reads back by its header and, recovered, opens as the
// map was.
TEST(DataRecoveryTest, ACopyIsBinaryWhateverTheMapsFileAndRecoveredOpensAsTheMap)
{
    TempFolder folder(MemoryFolderBase());
    const wxString harbor = folder.File("Harbor.qlmx");
    std::string before;
    {
        Session s(folder);
        CAtlavantDoc* map = s.host.AddMap(wxS("x"), harbor);
        AddLandmass(*map, 100, 100, 200, 150);
        Edit(*map, wxS("harbor"));
        s.Tick();
        ASSERT_EQ(s.manager.GetIndex().count(harbor), 1u);
        const wxString copy = s.manager.GetIndex().at(harbor);
        EXPECT_TRUE(copy.EndsWith(wxS(".Harbor.qlmx"))) << copy;
        EXPECT_EQ(DetectFileKind(copy), MAP_FILE_BINARY);
        EXPECT_EQ(DetectFileKind(harbor), MAP_FILE_XML) << "the map's own file keeps its form";
        before = MapBytes(map->GetDocVars());
    }
    Session s(folder);
    ASSERT_TRUE(s.manager.RecoverAtStart());
    ASSERT_EQ(s.host.docs.size(), 1u);
    CAtlavantDoc& recovered = *s.host.docs[0];
    EXPECT_EQ(MapBytes(recovered.GetDocVars()), before);
    EXPECT_EQ(recovered.GetFilePath(), harbor);
    EXPECT_EQ(recovered.GetTitle(), wxS("Harbor.qlmx [Recovered]"));
}

// With the copies written in the background the idle step takes the map as
// it is then; the copy is named once written, and a failure is told when it
// is taken; a map closed meanwhile keeps no copy.
TEST(DataRecoveryTest, CopiesWrittenInTheBackgroundHoldTheMapOfTheirStep)
{
    TempFolder folder(MemoryFolderBase());
    Session s(folder, CDataRecovery::kAllFeatures | CDataRecovery::FEATURE_BACKGROUND);
    CAtlavantDoc* map = s.host.AddMap(wxS("Map"));
    Edit(*map, wxS("at the step"));
    s.Tick();
    EXPECT_TRUE(s.manager.HasPendingCopies());
    EXPECT_EQ(s.manager.GetIndex().at(wxS("Map.qlm")), wxString()) << "named once written";
    Edit(*map, wxS("after the step"));
    s.manager.FinishPendingCopies();
    EXPECT_FALSE(s.manager.HasPendingCopies());
    const wxString copy = s.manager.GetIndex().at(wxS("Map.qlm"));
    ASSERT_FALSE(copy.empty());
    EXPECT_EQ(s.EntriesOnDisk().at(wxS("Map.qlm")), copy);
    CAtlavantDoc reopened(1u);
    ASSERT_TRUE(reopened.Open(copy).ok);
    EXPECT_EQ(EditOf(reopened), wxS("at the step"));
    EXPECT_TRUE(s.host.notices.empty());

    // A write that fails keeps the last good copy and is told once taken.
    SetAtomicFileFault(AtomicFileStep::Write, ENOSPC);
    s.Tick();
    EXPECT_TRUE(s.host.notices.empty()) << "not yet taken";
    s.manager.FinishPendingCopies();
    ClearAtomicFileFault();
    ASSERT_EQ(s.host.notices.size(), 1u);
    EXPECT_NE(s.host.notices[0].Find(wxSysErrorMsgStr(ENOSPC)), wxNOT_FOUND) << s.host.notices[0];
    EXPECT_EQ(s.manager.GetIndex().at(wxS("Map.qlm")), copy);
    EXPECT_EQ(s.Copies().size(), 1u);

    // The next step that works is told too; closing the map while its copy
    // is written leaves neither the copy nor its entry.
    s.Tick();
    s.manager.FinishPendingCopies();
    ASSERT_EQ(s.host.notices.size(), 2u);
    EXPECT_EQ(s.host.notices[1], wxS("working"));
    Edit(*map, wxS("closed"));
    s.Tick();
    s.host.Close(map);
    EXPECT_FALSE(s.manager.HasPendingCopies());
    EXPECT_TRUE(s.Copies().empty());
    EXPECT_EQ(s.manager.GetIndex().count(wxS("Map.qlm")), 0u);
}

// In the background the index is written by the settings file's writer once
// the step's copies are taken, and only then is the copy it replaced
// removed: an index that cannot be written is the step's failure, told once
// it is known, and the disk still names the old copy, which stays. The next
// step that writes it is told too, and leaves the new copy alone.
TEST(DataRecoveryTest, AnIndexThatCannotBeWrittenInTheBackgroundFailsTheStepAndKeepsTheOldCopy)
{
    TempFolder folder(MemoryFolderBase());
    Session s(folder, CDataRecovery::kAllFeatures | CDataRecovery::FEATURE_BACKGROUND);
    CAtlavantDoc* map = s.host.AddMap(wxS("Map"));
    Edit(*map, wxS("first"));
    s.Tick();
    s.manager.FinishPendingCopies();
    const wxString first = s.manager.GetIndex().at(wxS("Map.qlm"));
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(s.EntriesOnDisk().at(wxS("Map.qlm")), first);

    s.manager.SetConfig(s.config.get(), folder.File("gone/QLMConfig.ini"));
    Edit(*map, wxS("second"));
    s.Tick();
    s.manager.FinishPendingCopies();
    ASSERT_EQ(s.host.notices.size(), 1u);
    EXPECT_NE(s.host.notices[0].Find(wxS("could not be saved")), wxNOT_FOUND) << s.host.notices[0];
    EXPECT_EQ(s.EntriesOnDisk().at(wxS("Map.qlm")), first);
    EXPECT_TRUE(wxFileExists(first)) << "the copy the disk names went";
    EXPECT_EQ(s.Copies().size(), 2u);

    s.manager.SetConfig(s.config.get(), s.configPath);
    Edit(*map, wxS("third"));
    s.Tick();
    s.manager.FinishPendingCopies();
    ASSERT_EQ(s.host.notices.size(), 2u);
    EXPECT_EQ(s.host.notices[1], wxS("working"));
    const wxString third = s.manager.GetIndex().at(wxS("Map.qlm"));
    EXPECT_EQ(s.EntriesOnDisk().at(wxS("Map.qlm")), third);
    EXPECT_EQ(s.Copies(), std::vector<std::string>{third.AfterLast('/').utf8_string()});
}

// Copies written in the background while the map's items are edited (and
// the edits recorded) hold the map of their step byte for byte, not a mix of
// it and the edits, each made from the records of the copy before.
TEST(DataRecoveryTest, CopiesWrittenWhileTheItemsAreEditedHoldTheBytesOfTheirStep)
{
    TempFolder folder(MemoryFolderBase());
    Session s(folder, CDataRecovery::kAllFeatures | CDataRecovery::FEATURE_BACKGROUND);
    std::vector<CLandmassItem*> lands;
    CAtlavantDoc* map = AddMapOfLandmasses(s, 200, lands);
    for (int step = 0; step < 4; ++step) {
        std::string atTheStep;
        ASSERT_TRUE(map->EncodeBinaryFile(atTheStep));
        s.Tick();
        ASSERT_TRUE(s.manager.HasPendingCopies());
        // Edited while the copy is written: a landmass moved and one taken
        // away, each step recorded.
        MoveLandmass(*lands[size_t(step) * 7], 5, 3);
        ASSERT_TRUE(map->RecordUndoAction(UNDO_SUBJECT_LANDMASS, UNDO_ACTION_MOVE, {lands[size_t(step) * 7]->GetId()},
                                          Gdiplus::PointF(0, 0), Gdiplus::SizeF(1000, 500)));
        auto& items = map->GetDocVars().GetItems();
        const int32_t gone = items.back()->GetId();
        lands.erase(std::find(lands.begin(), lands.end(), items.back().get()));
        items.pop_back();
        ASSERT_TRUE(map->RecordUndoAction(UNDO_SUBJECT_LANDMASS, UNDO_ACTION_DELETE, {gone}, Gdiplus::PointF(0, 0),
                                          Gdiplus::SizeF(1000, 500)));
        s.manager.FinishPendingCopies();
        const wxString copy = s.manager.GetIndex().at(wxS("Map.qlm"));
        ASSERT_FALSE(copy.empty());
        EXPECT_TRUE(ReadBytes(copy.utf8_string()) == atTheStep) << "step " << step;
    }
}

// The first copy of a session is made in the background from the history's
// state only while the map holds the items of that state: a landmass added,
// or one taken away, and not yet recorded is as the map has it in the copy,
// which holds the map byte for byte.
TEST(DataRecoveryTest, TheFirstCopyHoldsTheItemsAnEditNotYetRecordedLeft)
{
    for (bool added : {true, false}) {
        SCOPED_TRACE(added ? "a landmass added" : "a landmass taken away");
        TempFolder folder(MemoryFolderBase());
        Session s(folder, CDataRecovery::kAllFeatures | CDataRecovery::FEATURE_BACKGROUND);
        std::vector<CLandmassItem*> lands;
        CAtlavantDoc* map = AddMapOfLandmasses(s, 10, lands);
        if (added)
            AddLandmass(*map, 600, 400, 30, 30);
        else
            map->GetDocVars().GetItems().pop_back();
        std::string file;
        ASSERT_TRUE(map->EncodeBinaryFile(file));
        ASSERT_TRUE(map->IsModified());
        s.Tick();
        s.manager.FinishPendingCopies();
        const wxString copy = s.manager.GetIndex().at(wxS("Map.qlm"));
        ASSERT_FALSE(copy.empty()) << (s.host.notices.empty() ? wxString() : s.host.notices[0]);
        const std::string written = ReadBytes(copy.utf8_string());
        EXPECT_TRUE(written == file) << written.size() << " bytes against " << file.size();
        CAtlavantDoc reopened(1u);
        ASSERT_TRUE(reopened.Open(copy).ok);
        EXPECT_EQ(reopened.GetDocVars().GetItems().size(), map->GetDocVars().GetItems().size());
    }
}

// The first copy of a session, made in the background from the history's
// state of the map, fails as any copy does: a write that fails leaves no
// copy, the map modified and the failure told. A state that cannot be read
// back is told with why and leaves the last good copy and the index as they
// were; the next copy is written from the map itself. Each copy that works
// holds the map of its step.
TEST(DataRecoveryTest, ACopyMadeFromTheHistoryThatFailsLeavesTheLastGoodCopy)
{
    TempFolder folder(MemoryFolderBase());
    Session s(folder, CDataRecovery::kAllFeatures | CDataRecovery::FEATURE_BACKGROUND);
    std::vector<CLandmassItem*> lands;
    CAtlavantDoc* map = AddMapOfLandmasses(s, 50, lands);
    auto copyOfTheStep = [&] {
        std::string atTheStep;
        EXPECT_TRUE(map->EncodeBinaryFile(atTheStep));
        s.Tick();
        s.manager.FinishPendingCopies();
        const wxString copy = s.manager.GetIndex().at(wxS("Map.qlm"));
        EXPECT_FALSE(copy.empty());
        EXPECT_TRUE(!copy.empty() && ReadBytes(copy.utf8_string()) == atTheStep);
        return copy;
    };

    SetAtomicFileFault(AtomicFileStep::Write, ENOSPC);
    s.Tick();
    s.manager.FinishPendingCopies();
    ClearAtomicFileFault();
    ASSERT_EQ(s.host.notices.size(), 1u);
    EXPECT_NE(s.host.notices[0].Find(wxSysErrorMsgStr(ENOSPC)), wxNOT_FOUND) << s.host.notices[0];
    EXPECT_EQ(s.manager.GetIndex().at(wxS("Map.qlm")), wxString());
    EXPECT_TRUE(s.Copies().empty());
    EXPECT_TRUE(map->IsModified());
    const wxString good = copyOfTheStep();
    ASSERT_EQ(s.host.notices.size(), 2u);
    EXPECT_EQ(s.host.notices[1], wxS("working"));

    // The history started again (every record is made anew) and its state
    // damaged.
    MoveLandmass(*lands[3], 4, 1);
    ASSERT_TRUE(map->ResetUndo(20));
    CUpdateMgr& history = map->GetUndoHistory();
    history.DamageSnapshot(history.GetCurrent(), SnapshotDamage::CutShortUnchecked);
    s.Tick();
    s.manager.FinishPendingCopies();
    ASSERT_EQ(s.host.notices.size(), 3u);
    EXPECT_NE(s.host.notices[2].Find(wxS("last recorded state")), wxNOT_FOUND) << s.host.notices[2];
    EXPECT_EQ(s.manager.GetIndex().at(wxS("Map.qlm")), good);
    EXPECT_EQ(s.EntriesOnDisk().at(wxS("Map.qlm")), good);
    EXPECT_EQ(s.Copies().size(), 1u);
    EXPECT_TRUE(map->IsModified());
    const wxString next = copyOfTheStep();
    EXPECT_NE(next, good);
    EXPECT_EQ(s.Copies().size(), 1u);
    ASSERT_EQ(s.host.notices.size(), 4u);
    EXPECT_EQ(s.host.notices[3], wxS("working"));
}

// A copy is put together once, by whichever thread asks for its bytes first,
// while another asks at the same time and the map is edited: the next copy,
// taken from it, holds its own step too. Each copy holds the map's binary
// file of its step byte for byte.
TEST(DataRecoveryTest, ACopyIsPutTogetherOnceWhateverThreadsAskForItsBytes)
{
    CAtlavantDoc map(1u);
    ASSERT_TRUE(map.OnNewDocument());
    std::vector<CLandmassItem*> lands;
    for (int i = 0; i < 300; ++i)
        lands.push_back(AddLandmass(map, float(i % 20) * 50, float(i / 20) * 50, 30, 30));
    ASSERT_TRUE(map.ResetUndo(20));
    std::shared_ptr<const CRecoveryCopy> copy;
    for (int step = 0; step < 5; ++step) {
        SCOPED_TRACE("step " + std::to_string(step));
        std::string file;
        ASSERT_TRUE(map.EncodeBinaryFile(file));
        ASSERT_TRUE(map.EncodeRecoveryCopy(copy, 0));
        auto first = std::async(std::launch::async, [copy] { return copy->Bytes(); });
        auto second = std::async(std::launch::async, [copy] { return copy->Bytes(); });
        // Edited meanwhile, and the edit recorded.
        MoveLandmass(*lands[size_t(step) * 13], 4, 2);
        ASSERT_TRUE(map.RecordUndoAction(UNDO_SUBJECT_LANDMASS, UNDO_ACTION_MOVE, {lands[size_t(step) * 13]->GetId()},
                                         Gdiplus::PointF(0, 0), Gdiplus::SizeF(1000, 800)));
        EXPECT_TRUE(first.get() == file);
        EXPECT_TRUE(second.get() == file);
        EXPECT_TRUE(copy->Bytes() == file);
    }
}

// The first copy, whose records are written from the undo history's state
// when its bytes are put together, reads that state without moving a change
// stamp: the table's journal still tells the map's kept measures what moved
// meanwhile (it would not once the read's moves pushed theirs out).
TEST(DataRecoveryTest, TheFirstCopyReadsItsStateWithoutMovingAStamp)
{
    CAtlavantDoc map(1u);
    ASSERT_TRUE(map.OnNewDocument());
    for (int i = 0; i < 300; ++i)
        AddLandmass(map, float(i % 20) * 50, float(i / 20) * 50, 30, 30);
    ASSERT_TRUE(map.ResetUndo(20));
    std::string file;
    ASSERT_TRUE(map.EncodeBinaryFile(file));
    std::shared_ptr<const CRecoveryCopy> copy;
    ASSERT_TRUE(map.EncodeRecoveryCopy(copy, 0, nullptr, true));
    const uint64_t before = CChangeStamp::Epoch();
    const std::string bytes = std::async(std::launch::async, [copy] { return copy->Bytes(); }).get();
    EXPECT_TRUE(bytes == file);
    std::vector<uint32_t> moved;
    EXPECT_TRUE(CChangeStamp::MovedSince(before, CChangeStamp::Epoch(), moved));
    EXPECT_EQ(moved.size(), 0u);
}

// The last chance before the program ends copies every modified map at
// once, due or not, and keeps the copies through whatever exit follows; the
// next start offers them.
TEST(DataRecoveryTest, TheLastChanceCopiesEveryModifiedMapAndKeepsTheCopies)
{
    TempFolder folder(MemoryFolderBase());
    {
        Session s(folder);
        CAtlavantDoc* map = s.host.AddMap(wxS("Map"));
        CAtlavantDoc* harbor = s.host.AddMap(wxS("x"), folder.File("Harbor.qlm"));
        Edit(*map, wxS("unsaved"));
        ASSERT_FALSE(harbor->IsModified());

        SetAtomicFileFault(AtomicFileStep::Write, ENOSPC);
        EXPECT_FALSE(s.manager.SaveEverythingNow());
        ClearAtomicFileFault();
        EXPECT_TRUE(s.Copies().empty());

        EXPECT_FALSE(s.manager.IsAutoSaveDue());
        EXPECT_TRUE(s.manager.SaveEverythingNow());
        EXPECT_EQ(s.Copies().size(), 1u) << "only the modified map";
        EXPECT_TRUE(map->IsModified());
        EXPECT_EQ(s.EntriesOnDisk().at(wxS("Map.qlm")), s.manager.GetIndex().at(wxS("Map.qlm")));

        // A close of the documents and the exit that may follow leave the
        // copy.
        s.host.Close(map);
        s.host.Close(harbor);
        EXPECT_FALSE(s.manager.AfterDocumentsClosed());
        EXPECT_EQ(s.Copies().size(), 1u);
    }
    Session next(folder);
    ASSERT_TRUE(next.manager.ReadIndex());
    next.manager.RecoverDocuments();
    EXPECT_EQ(next.host.questions.size(), 1u);
    ASSERT_EQ(next.host.docs.size(), 1u);
    EXPECT_EQ(next.host.docs[0]->GetTitle(), wxS("Map [Recovered]"));
    EXPECT_EQ(EditOf(*next.host.docs[0]), wxS("unsaved"));
    EXPECT_TRUE(next.host.docs[0]->IsModified());
}

// The first copy of a session's work is due one interval after its first
// change, not after the start: the timer starts at the first unsaved edit
// (later edits leave it running), runs while a map is modified, stops at a
// step that finds nothing to copy and starts again at the next edit; a
// manager made while a map is modified starts it at once.
TEST(DataRecoveryTest, TheTimerRunsFromTheFirstUnsavedEdit)
{
    TempFolder folder(MemoryFolderBase());
    TestHost host;
    {
        CDataRecovery manager(CDataRecovery::kAllFeatures, 240000, &host);
        manager.Init(folder.File("base"));
        SetDataRecoveryAccess(&manager);
        EXPECT_EQ(manager.GetFolder(), folder.File("base/Autosave"));
        EXPECT_TRUE(std::filesystem::is_directory(folder.FileBytes("base")));
        CAtlavantDoc* map = host.AddMap(wxS("Map"));
        EXPECT_EQ(host.timer, std::vector<int>{}) << "nothing unsaved yet";
        Edit(*map, wxS("first"));
        EXPECT_EQ(host.timer, std::vector<int>{240000});
        Edit(*map, wxS("second"));
        manager.SetAutoSaveDue(true);
        EXPECT_TRUE(manager.RunIdleStep());
        EXPECT_EQ(manager.GetIndex().size(), 1u);
        EXPECT_FALSE(manager.GetIndex().begin()->second.empty()) << "copied";
        EXPECT_EQ(host.timer, std::vector<int>{240000}) << "the map is still modified";

        ASSERT_TRUE(map->Save(folder.File("Map.qlm")).ok);
        manager.SetAutoSaveDue(true);
        manager.RunIdleStep();
        EXPECT_EQ(host.timer, (std::vector<int>{240000, -1})) << "nothing to copy";
        manager.SetInterval(5 * 60000);
        EXPECT_EQ(manager.GetInterval(), 300000);
        EXPECT_EQ(host.timer, (std::vector<int>{240000, -1})) << "a stopped timer stays stopped";
        Edit(*map, wxS("after the save"));
        manager.SetInterval(4 * 60000);
        SetDataRecoveryAccess(nullptr);
    }
    EXPECT_EQ(host.timer, (std::vector<int>{240000, -1, 300000, -1, 240000, -1}));

    host.timer.clear();
    {
        CDataRecovery manager(CDataRecovery::kAllFeatures, 60000, &host);
        manager.Init(folder.File("base"));
        EXPECT_EQ(host.timer, std::vector<int>{60000}) << "a map was modified before";
    }

    host.timer.clear();
    CDataRecovery quiet(CDataRecovery::kAllFeatures & ~CDataRecovery::FEATURE_TIMER, 1000, &host);
    quiet.Init(folder.File("base"));
    quiet.SetInterval(2000);
    EXPECT_TRUE(host.timer.empty()) << "no timer, a modified map or not";
    EXPECT_EQ(quiet.GetInterval(), 2000);
    EXPECT_FALSE(quiet.RunIdleStep()) << "nothing due";
}

// ---- killed while saving ------------------------------------------------------------------

namespace {

int g_stepsLeft = 0;

void DieAtStep(AtomicFileStep)
{
    if (--g_stepsLeft < 0)
        raise(SIGKILL);
}

constexpr int kRounds = 4;
// Writes of one round: for each of the two maps its copy and the index, then
// the index once more, each of six steps.
constexpr int kStepsPerRound = (2 * 2 + 1) * 6;

// The child: two modified maps (one never saved, one with a file), saved
// every round with a new edit; after each round it reports the round on the
// pipe. It is killed before the steps-th step of any file write.
[[noreturn]] void SaveUntilKilled(const TempFolder& folder, int steps, int report)
{
    Session s(folder);
    CAtlavantDoc* map = s.host.AddMap(wxS("Map"));
    CAtlavantDoc* harbor = s.host.AddMap(wxS("x"), folder.File("Harbor.qlm"));
    g_stepsLeft = steps;
    SetAtomicFileStepObserver(DieAtStep);
    for (int round = 1; round <= kRounds; ++round) {
        Edit(*map, wxString::Format(wxS("%d"), round));
        Edit(*harbor, wxString::Format(wxS("%d"), round));
        s.Tick();
        const char done = static_cast<char>(round);
        if (write(report, &done, 1) != 1)
            _exit(3);
    }
    _exit(0);
}

}  // namespace

TEST(DataRecoveryTest, KilledAtAnyStepTheNewestCompleteCopiesAreOffered)
{
    std::mt19937 random(22);
    std::uniform_int_distribution<int> killAt(0, kStepsPerRound * kRounds + 4);
    for (int run = 0; run < 120; ++run) {
        TempFolder folder(MemoryFolderBase());
        const int steps = killAt(random);
        int pipeEnds[2];
        ASSERT_EQ(pipe(pipeEnds), 0);
        std::fflush(nullptr);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(pipeEnds[0]);
            SaveUntilKilled(folder, steps, pipeEnds[1]);
        }
        close(pipeEnds[1]);
        int completed = 0;
        char round = 0;
        while (read(pipeEnds[0], &round, 1) == 1)
            completed = round;
        close(pipeEnds[0]);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) || (WIFEXITED(status) && WEXITSTATUS(status) == 0))
            << "run " << run << " status " << status;

        Session s(folder);
        s.manager.ReadIndex();
        s.manager.RecoverDocuments();
        std::map<wxString, int> recovered;  // title -> round of the copy
        for (const auto& doc : s.host.docs) {
            long value = 0;
            EXPECT_TRUE(EditOf(*doc).ToLong(&value));
            EXPECT_EQ(recovered.count(doc->GetTitle()), 0u) << "offered twice: " << doc->GetTitle();
            recovered[doc->GetTitle()] = static_cast<int>(value);
        }
        SCOPED_TRACE(testing::Message() << "run " << run << ", killed at step " << steps << " after round "
                                        << completed);
        for (const wxString title : {wxS("Map [Recovered]"), wxS("Harbor.qlm [Recovered]")}) {
            const auto found = recovered.find(title);
            if (completed == 0 && found == recovered.end())
                continue;  // killed before its first copy was complete
            ASSERT_NE(found, recovered.end()) << title;
            // The copy of the last round reported, or of the round under way
            // when its copy and index were complete.
            EXPECT_GE(found->second, std::max(completed, 1)) << title;
            EXPECT_LE(found->second, completed + 1) << title;
        }
    }
}
