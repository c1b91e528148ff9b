#include "records/AtomicFile.h"

#include "document/TestFiles.h"
#include "render/DataFolders.h"
#include "support/OddFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <ctime>
#include <filesystem>
#include <functional>
#include <iostream>
#include <fcntl.h>
#include <memory>
#include <sys/file.h>
#include <sys/wait.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include <wx/log.h>

using qlmtest::ReadBytes;
using qlmtest::TempFolder;
using qlmtest::WriteBytes;
using qlmtest::EntryState;
using qlmtest::MakeDeviceNode;
using qlmtest::MakeFifo;
using qlmtest::MakeSocket;
using qlmtest::StateOf;

namespace {

mode_t ModeOf(const std::string& path)
{
    struct stat st;
    return stat(path.c_str(), &st) == 0 ? (st.st_mode & 07777) : 0;
}

bool IsSymlink(const std::string& path)
{
    struct stat st;
    return lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

// Clears the injected fault however a test ends.
struct FaultGuard {
    FaultGuard(AtomicFileStep step, int error) { SetAtomicFileFault(step, error); }
    ~FaultGuard() { ClearAtomicFileFault(); }
};

TEST(AtomicFile, CreatesANewFileWithTheUsualPermissions)
{
    TempFolder folder;
    const mode_t mask = umask(027);
    umask(mask);
    wxString error;
    ASSERT_TRUE(WriteFileAtomically(folder.File("new.qlm"), std::string("content"), &error)) << error;
    EXPECT_EQ(ReadBytes(folder.FileBytes("new.qlm")), "content");
    EXPECT_EQ(ModeOf(folder.FileBytes("new.qlm")), 0666 & ~mask);
    EXPECT_EQ(folder.Entries(), std::vector<std::string>{"new.qlm"});
}

TEST(AtomicFile, ReplacesAFileAndKeepsItsPermissions)
{
    TempFolder folder;
    const std::string path = folder.FileBytes("map.qlmx");
    WriteBytes(path, "a much longer old content than the new one");
    ASSERT_EQ(chmod(path.c_str(), 0640), 0);
    struct stat before;
    ASSERT_EQ(stat(path.c_str(), &before), 0);
    ASSERT_TRUE(WriteFileAtomically(folder.File("map.qlmx"), std::string("new")));
    EXPECT_EQ(ReadBytes(path), "new");
    EXPECT_EQ(ModeOf(path), 0640u);
    struct stat after;
    ASSERT_EQ(stat(path.c_str(), &after), 0);
    EXPECT_NE(after.st_ino, before.st_ino) << "the file is replaced, not rewritten in place";
    EXPECT_EQ(folder.Entries().size(), 1u);
}

TEST(AtomicFile, FollowsSymbolicLinks)
{
    TempFolder folder;
    std::filesystem::create_directory(folder.Path() / "real");
    WriteBytes(folder.FileBytes("real/map.qlm"), "old");
    ASSERT_EQ(chmod(folder.FileBytes("real/map.qlm").c_str(), 0600), 0);
    // A relative link to a link to the file.
    ASSERT_EQ(symlink("real/map.qlm", folder.FileBytes("inner").c_str()), 0);
    ASSERT_EQ(symlink(folder.FileBytes("inner").c_str(), folder.FileBytes("outer").c_str()), 0);
    CAtomicFile file(folder.File("outer"));
    ASSERT_TRUE(file.Open()) << file.GetError();
    EXPECT_EQ(file.GetTargetPath(), folder.File("real/map.qlm"));
    EXPECT_TRUE(file.GetTempPath().StartsWith(folder.File("real/"))) << file.GetTempPath();
    ASSERT_TRUE(file.Write("new", 3));
    ASSERT_TRUE(file.Commit()) << file.GetError();
    EXPECT_TRUE(IsSymlink(folder.FileBytes("outer")));
    EXPECT_TRUE(IsSymlink(folder.FileBytes("inner")));
    EXPECT_EQ(ReadBytes(folder.FileBytes("real/map.qlm")), "new");
    EXPECT_EQ(ModeOf(folder.FileBytes("real/map.qlm")), 0600u);
}

// Only a regular file is replaced. Anything else under the name, or at the
// end of its links, is refused with the file's name and why, and stays as
// it was; nothing is left beside it or beside what a link names.
TEST(AtomicFile, ATargetThatIsNoRegularFileIsRefusedAndLeftAsItWas)
{
    struct Case {
        const char* what;
        // Makes the target "target" in the folder (and what it links to in
        // "elsewhere"); false with a reason to skip the case.
        std::function<bool(const TempFolder&, std::string&)> make;
        const char* said;
    };
    const auto link = [](const TempFolder& f, const char* to) {
        return symlink(to, f.FileBytes("target").c_str()) == 0;
    };
    const Case cases[] = {
        {"a named pipe", [](const TempFolder& f, std::string&) { return MakeFifo(f.FileBytes("target")); },
         "it is not a regular file"},
        {"a link to a named pipe",
         [&](const TempFolder& f, std::string&) {
             return MakeFifo(f.FileBytes("elsewhere/pipe")) && link(f, "elsewhere/pipe");
         },
         "it is not a regular file"},
        {"a link to a device node",
         [&](const TempFolder& f, std::string& why) {
             return MakeDeviceNode(f.FileBytes("elsewhere/node"), &why) && link(f, "elsewhere/node");
         },
         "it is not a regular file"},
        {"a socket", [](const TempFolder& f, std::string&) { return MakeSocket(f.FileBytes("target")); },
         "it is not a regular file"},
        {"a folder",
         [](const TempFolder& f, std::string&) { return std::filesystem::create_directory(f.Path() / "target"); },
         "it is not a regular file"},
        {"a link to a folder", [&](const TempFolder& f, std::string&) { return link(f, "elsewhere"); },
         "it is not a regular file"},
        {"a link to a file that does not exist",
         [&](const TempFolder& f, std::string&) { return link(f, "elsewhere/later.qlm"); },
         "it is a link to a file that does not exist"},
        {"a loop of links",
         [&](const TempFolder& f, std::string&) {
             return symlink("../target", f.FileBytes("elsewhere/back").c_str()) == 0 && link(f, "elsewhere/back");
         },
         "Too many levels of symbolic links"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder folder;
        std::filesystem::create_directory(folder.Path() / "elsewhere");
        std::string why;
        if (!c.make(folder, why)) {
            ASSERT_FALSE(why.empty()) << "the case could not be made";
            std::cout << "[ SKIPPED  ] " << c.what << ": " << why << std::endl;
            continue;
        }
        const EntryState target = StateOf(folder.FileBytes("target"));
        const std::vector<std::string> entries = folder.Entries();
        const auto elsewhere = [&] {
            std::vector<std::string> names;
            for (const auto& entry : std::filesystem::directory_iterator(folder.Path() / "elsewhere"))
                names.push_back(entry.path().filename().string());
            return names;
        };
        const std::vector<std::string> linked = elsewhere();
        wxString error;
        EXPECT_FALSE(WriteFileAtomically(folder.File("target"), std::string("new bytes"), &error));
        EXPECT_NE(error.find(wxS("\"") + folder.File("target") + wxS("\"")), wxString::npos) << error;
        EXPECT_NE(error.find(wxString::FromUTF8(c.said)), wxString::npos) << error;
        EXPECT_EQ(StateOf(folder.FileBytes("target")), target);
        EXPECT_EQ(folder.Entries(), entries);
        EXPECT_EQ(elsewhere(), linked);
    }

    // A regular file, and a link to one, are replaced as ever.
    TempFolder folder;
    WriteBytes(folder.FileBytes("plain.qlm"), "old");
    ASSERT_EQ(symlink("plain.qlm", folder.FileBytes("link.qlm").c_str()), 0);
    ASSERT_TRUE(WriteFileAtomically(folder.File("plain.qlm"), std::string("one")));
    EXPECT_EQ(ReadBytes(folder.FileBytes("plain.qlm")), "one");
    ASSERT_TRUE(WriteFileAtomically(folder.File("link.qlm"), std::string("two")));
    EXPECT_TRUE(IsSymlink(folder.FileBytes("link.qlm")));
    EXPECT_EQ(ReadBytes(folder.FileBytes("plain.qlm")), "two");
}

// A target swapped for a named pipe while the content is being written is
// not replaced either.
// The program's own folder (its executable and the resources it ships) is
// never written into: a file in it or below it is refused, also when a link
// from elsewhere leads there, and nothing of the save is left in it.
TEST(AtomicFile, TheProgramsOwnFolderIsNeverWrittenInto)
{
    TempFolder folder;
    const std::filesystem::path program = folder.Path() / "program";
    std::filesystem::create_directories(program / "resources" / "Sample Maps");
    WriteBytes((program / "resources" / "Sample Maps" / "City Sample.qlm").string(), "shipped");
    std::filesystem::create_symlink(program / "resources" / "Sample Maps" / "City Sample.qlm",
                                    folder.Path() / "link.qlm");
    std::filesystem::create_directory_symlink(program / "resources", folder.Path() / "shortcut");
    const qlmtest::ProgramFolderScope scope(wxString::FromUTF8(program.string()));
    const std::string targets[] = {
        (program / "City Notes.html").string(),
        (program / "resources" / "Sample Maps" / "City Sample.qlm").string(),
        folder.FileBytes("link.qlm"),
        (folder.Path() / "shortcut" / "new.qlm").string(),
        (program / "resources" / ".." / ".." / "program" / "again.qlm").string(),
    };
    for (const std::string& target : targets) {
        wxString error;
        EXPECT_FALSE(WriteFileAtomically(wxString::FromUTF8(target), std::string("user's"), &error)) << target;
        EXPECT_TRUE(error.Contains(wxS("the program's own folder, which is never written into"))) << error;
        EXPECT_TRUE(error.Contains(wxString::FromUTF8(target))) << error;
    }
    // Beside the folder, and in a folder whose name only begins like it.
    std::filesystem::create_directory(folder.Path() / "program-maps");
    EXPECT_TRUE(WriteFileAtomically(folder.File("Elsewhere.qlm"), std::string("user's")));
    EXPECT_TRUE(WriteFileAtomically(wxString::FromUTF8((folder.Path() / "program-maps" / "a.qlm").string()),
                                    std::string("user's")));

    std::vector<std::string> inside;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(program))
        inside.push_back(entry.path().lexically_relative(program).string());
    std::sort(inside.begin(), inside.end());
    EXPECT_EQ(inside, (std::vector<std::string>{"resources", "resources/Sample Maps",
                                                "resources/Sample Maps/City Sample.qlm"}));
    EXPECT_EQ(ReadBytes((program / "resources" / "Sample Maps" / "City Sample.qlm").string()), "shipped");
}

TEST(AtomicFile, ATargetSwappedAfterOpeningIsNotReplaced)
{
    TempFolder folder;
    const std::string path = folder.FileBytes("map.qlm");
    WriteBytes(path, "old");
    CAtomicFile file(folder.File("map.qlm"));
    ASSERT_TRUE(file.Open()) << file.GetError();
    ASSERT_TRUE(file.Write("new", 3));
    ASSERT_EQ(unlink(path.c_str()), 0);
    ASSERT_TRUE(MakeFifo(path));
    EXPECT_FALSE(file.Commit());
    EXPECT_NE(file.GetError().find(wxS("it is not a regular file")), wxString::npos) << file.GetError();
    EXPECT_TRUE(S_ISFIFO(StateOf(path).mode));
    EXPECT_EQ(folder.Entries(), std::vector<std::string>{"map.qlm"});
}

TEST(AtomicFile, AMissingFolderIsReported)
{
    TempFolder folder;
    wxString error;
    EXPECT_FALSE(WriteFileAtomically(folder.File("missing/map.qlm"), std::string("x"), &error));
    EXPECT_NE(error.find(wxS("missing/map.qlm")), wxString::npos) << error;
    EXPECT_TRUE(folder.Entries().empty());
}

TEST(AtomicFile, AReadOnlyFolderKeepsTheOldFile)
{
    TempFolder folder;
    std::filesystem::create_directory(folder.Path() / "locked");
    const std::string path = folder.FileBytes("locked/map.qlm");
    WriteBytes(path, "old content");
    ASSERT_EQ(chmod(folder.FileBytes("locked").c_str(), 0555), 0);
    // Root writes into read-only folders: then the refusal is injected.
    const std::string probe = folder.FileBytes("locked/probe");
    const int fd = open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0600);
    const bool folderIsWritable = fd >= 0;
    if (folderIsWritable) {
        close(fd);
        unlink(probe.c_str());
    }
    wxString error;
    bool saved;
    {
        std::optional<FaultGuard> fault;
        if (folderIsWritable)
            fault.emplace(AtomicFileStep::CreateTemp, EACCES);
        saved = WriteFileAtomically(folder.File("locked/map.qlm"), std::string("new"), &error);
    }
    EXPECT_FALSE(saved);
    EXPECT_NE(error.find(wxS("map.qlm")), wxString::npos) << error;
    EXPECT_EQ(ReadBytes(path), "old content");
    chmod(folder.FileBytes("locked").c_str(), 0755);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path() / "locked"),
                            std::filesystem::directory_iterator()),
              1);
}

TEST(AtomicFile, AFailureAtAnyStepKeepsTheOldFileAndLeavesNoTemporaryFile)
{
    const std::pair<AtomicFileStep, int> faults[] = {{AtomicFileStep::CreateTemp, EACCES},
                                                    {AtomicFileStep::Write, ENOSPC},
                                                    {AtomicFileStep::Sync, EIO},
                                                    {AtomicFileStep::Close, EIO},
                                                    {AtomicFileStep::Rename, EXDEV}};
    for (const auto& [step, code] : faults) {
        TempFolder folder;
        WriteBytes(folder.FileBytes("map.qlm"), "old content");
        wxString error;
        bool saved;
        {
            FaultGuard fault(step, code);
            saved = WriteFileAtomically(folder.File("map.qlm"), std::string("new content"), &error);
        }
        const int which = static_cast<int>(step);
        EXPECT_FALSE(saved) << "step " << which;
        EXPECT_NE(error.find(wxS("map.qlm")), wxString::npos) << error;
        EXPECT_NE(error.find(wxSysErrorMsgStr(static_cast<unsigned long>(code))), wxString::npos) << error;
        EXPECT_EQ(ReadBytes(folder.FileBytes("map.qlm")), "old content") << "step " << which;
        EXPECT_EQ(folder.Entries(), std::vector<std::string>{"map.qlm"}) << "step " << which;
    }
}

TEST(AtomicFile, AFolderThatCannotBeFlushedIsReportedAfterTheReplace)
{
    TempFolder folder;
    WriteBytes(folder.FileBytes("map.qlm"), "old");
    wxString error;
    bool saved;
    {
        FaultGuard fault(AtomicFileStep::SyncFolder, EIO);
        saved = WriteFileAtomically(folder.File("map.qlm"), std::string("new"), &error);
    }
    EXPECT_FALSE(saved);
    EXPECT_NE(error.find(wxS("map.qlm")), wxString::npos) << error;
    EXPECT_EQ(ReadBytes(folder.FileBytes("map.qlm")), "new");
}

TEST(AtomicFile, WritersThatTakeAFileNameWriteTheTemporaryFile)
{
    TempFolder folder;
    WriteBytes(folder.FileBytes("export.png"), "old");
    CAtomicFile file(folder.File("export.png"));
    ASSERT_TRUE(file.Open());
    const wxString temp = file.GetTempPath();
    ASSERT_FALSE(temp.empty());
    WriteBytes(std::string(temp.fn_str()), "encoded picture");
    EXPECT_EQ(ReadBytes(folder.FileBytes("export.png")), "old");
    ASSERT_TRUE(file.Commit()) << file.GetError();
    EXPECT_EQ(ReadBytes(folder.FileBytes("export.png")), "encoded picture");

    // Discarding, or dropping the object, leaves the old file and no temporary file.
    {
        CAtomicFile dropped(folder.File("export.png"));
        ASSERT_TRUE(dropped.Open());
        ASSERT_TRUE(dropped.Write("partial", 7));
    }
    EXPECT_EQ(ReadBytes(folder.FileBytes("export.png")), "encoded picture");
    EXPECT_EQ(folder.Entries(), std::vector<std::string>{"export.png"});

    // A folder in the target's place is refused.
    std::filesystem::create_directory(folder.Path() / "folder.qlm");
    wxString error;
    EXPECT_FALSE(WriteFileAtomically(folder.File("folder.qlm"), std::string("x"), &error));
    EXPECT_FALSE(error.empty());
}

// Holds the lock a writer holds on its temporary file, as a save under way
// does.
class HeldLock {
public:
    explicit HeldLock(const std::string& path) : m_fd(open(path.c_str(), O_RDONLY | O_CLOEXEC))
    {
        EXPECT_EQ(flock(m_fd, LOCK_EX | LOCK_NB), 0) << path;
    }
    ~HeldLock() { close(m_fd); }
    HeldLock(const HeldLock&) = delete;
    HeldLock& operator=(const HeldLock&) = delete;

private:
    int m_fd;
};

// The user id taken as the program's own, for the tests that pretend files
// belong to someone else; restored however a test ends.
struct OwnerGuard {
    explicit OwnerGuard(unsigned uid) { SetAtomicFileOwner(uid); }
    ~OwnerGuard() { ClearAtomicFileOwner(); }
};

// A save killed mid-write leaves ".<name>.tmp-XXXXXX" beside the map, and
// its lock goes with the process. The next save of that map, or its next
// open, removes such leftovers of its own name at once, however new, and
// nothing else: a temporary file whose lock is held is a save under way.
TEST(AtomicFile, LeftoverTemporaryFilesOfTheSameTargetAreRemoved)
{
    TempFolder folder;
    WriteBytes(folder.FileBytes("map.qlm"), "old");
    const struct {
        const char* name;
        bool locked;
        bool kept;  // after the next save (or open) of map.qlm
    } entries[] = {
        {".map.qlm.tmp-a1B2c3", false, false},  // left by a killed save
        {".map.qlm.tmp-ZZZZZZ", false, false},
        {".map.qlm.tmp-q9w8e7", true, true},    // a save under way
        {".map.qlm.tmp-abc", false, true},      // not the writer's pattern
        {".map.qlm.tmp-abcdefg", false, true},
        {".map.qlm.tmp-ab_d.f", false, true},
        {".other.qlm.tmp-a1B2c3", false, true},  // another map's
        {"map.qlm.tmp-a1B2c3", false, true},     // not hidden
        {".map.qlm.bak", false, true},
    };
    std::vector<std::unique_ptr<HeldLock>> locks;
    for (const auto& e : entries) {
        WriteBytes(folder.FileBytes(e.name), "partial");
        if (e.locked)
            locks.push_back(std::make_unique<HeldLock>(folder.FileBytes(e.name)));
    }
    // A folder and a link of the pattern are no leftovers of a save.
    std::filesystem::create_directory(folder.Path() / ".map.qlm.tmp-Folder");
    std::filesystem::create_symlink(folder.Path() / "map.qlm", folder.Path() / ".map.qlm.tmp-Linked");

    for (bool save : {true, false}) {
        SCOPED_TRACE(save ? "save" : "open");
        if (save)
            ASSERT_TRUE(WriteFileAtomically(folder.File("map.qlm"), std::string("new")));
        else
            RemoveLeftoverTemps(folder.File("map.qlm"));
        EXPECT_EQ(ReadBytes(folder.FileBytes("map.qlm")), "new");
        for (const auto& e : entries)
            EXPECT_EQ(std::filesystem::exists(folder.Path() / e.name), e.kept) << e.name;
        EXPECT_TRUE(std::filesystem::is_directory(folder.Path() / ".map.qlm.tmp-Folder"));
        EXPECT_TRUE(IsSymlink(folder.FileBytes(".map.qlm.tmp-Linked")));
        for (const auto& e : entries)
            if (!e.kept)
                WriteBytes(folder.FileBytes(e.name), "partial");  // left again for the open
    }

    // Another user's leftovers stay: the files here belong to this user, so
    // the writer is told its user is someone else.
    WriteBytes(folder.FileBytes(".map.qlm.tmp-Others"), "partial");
    {
        OwnerGuard someoneElse(getuid() + 1);
        ASSERT_TRUE(WriteFileAtomically(folder.File("map.qlm"), std::string("newer")));
    }
    EXPECT_TRUE(std::filesystem::exists(folder.Path() / ".map.qlm.tmp-Others"));
    ASSERT_TRUE(WriteFileAtomically(folder.File("map.qlm"), std::string("newest")));
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / ".map.qlm.tmp-Others"));
}

// A save under way in another process keeps its temporary file through the
// clean-up of this one, and completes.
TEST(AtomicFile, ASaveInAnotherProcessKeepsItsTemporaryFile)
{
    TempFolder folder;
    const std::string target = folder.FileBytes("map.qlm");
    WriteBytes(target, "old");
    int ready[2], go[2];
    ASSERT_EQ(pipe(ready), 0);
    ASSERT_EQ(pipe(go), 0);
    std::fflush(nullptr);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        CAtomicFile file(folder.File("map.qlm"));
        if (!file.Open() || !file.Write("theirs", 6))
            _exit(2);
        char byte = 1;
        if (write(ready[1], &byte, 1) != 1 || read(go[0], &byte, 1) != 1)
            _exit(3);
        _exit(file.Commit() ? 0 : 4);
    }
    char byte = 0;
    ASSERT_EQ(read(ready[0], &byte, 1), 1);
    const std::vector<std::string> during = folder.Entries();
    ASSERT_EQ(during.size(), 2u) << "the map and the other save's temporary file";

    RemoveLeftoverTemps(folder.File("map.qlm"));
    ASSERT_TRUE(WriteFileAtomically(folder.File("map.qlm"), std::string("ours")));
    EXPECT_EQ(folder.Entries(), during) << "the other save's temporary file stays";

    ASSERT_EQ(write(go[1], &byte, 1), 1);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_EQ(ReadBytes(target), "theirs");
    EXPECT_EQ(folder.Entries(), std::vector<std::string>{"map.qlm"});
    for (int fd : {ready[0], ready[1], go[0], go[1]})
        close(fd);
}

// Through a link, the leftovers beside the file the link names are the
// ones that go (the temporary files are made there).
TEST(AtomicFile, LeftoverTemporaryFilesAreFoundBesideTheLinkedFile)
{
    TempFolder folder;
    std::filesystem::create_directory(folder.Path() / "maps");
    WriteBytes(folder.FileBytes("maps/real.qlm"), "old");
    std::filesystem::create_symlink("maps/real.qlm", folder.Path() / "link.qlm");
    for (const char* name : {"maps/.real.qlm.tmp-000001", ".link.qlm.tmp-000001"})
        WriteBytes(folder.FileBytes(name), "partial");
    ASSERT_TRUE(WriteFileAtomically(folder.File("link.qlm"), std::string("new")));
    EXPECT_EQ(ReadBytes(folder.FileBytes("maps/real.qlm")), "new");
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "maps/.real.qlm.tmp-000001"));
    EXPECT_TRUE(std::filesystem::exists(folder.Path() / ".link.qlm.tmp-000001"));
}

}  // namespace

// A copy is a save of the source's bytes: never from or onto what is no
// regular file (a named pipe would block the copy for ever, or take it).
TEST(AtomicFile, CopiesGoFromAndToRegularFilesOnly)
{
    TempFolder folder;
    const std::string picture(3 << 20, 'p');
    WriteBytes(folder.FileBytes("picture.png"), picture);
    ASSERT_TRUE(MakeFifo(folder.FileBytes("pipe.png")));
    wxString error;
    EXPECT_TRUE(CopyFileAtomically(folder.File("picture.png"), folder.File("copy.png"), &error)) << error;
    EXPECT_EQ(ReadBytes(folder.FileBytes("copy.png")), picture);
    EXPECT_FALSE(CopyFileAtomically(folder.File("picture.png"), folder.File("pipe.png"), &error));
    EXPECT_NE(error.find(wxS("it is not a regular file")), wxString::npos) << error;
    EXPECT_TRUE(S_ISFIFO(StateOf(folder.FileBytes("pipe.png")).mode));
    EXPECT_FALSE(CopyFileAtomically(folder.File("pipe.png"), folder.File("from-pipe.png"), &error));
    EXPECT_NE(error.find(wxS("it is not a regular file")), wxString::npos) << error;
    EXPECT_EQ(folder.Entries().size(), 3u) << "nothing left beside the files";
}
