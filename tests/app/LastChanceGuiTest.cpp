// The program's last chance and the auto-save warning: an exception that
// nothing handled, or a crash signal, copies every modified map through the
// auto-save manager, tells the user (a box captioned "Quillmere", or stderr
// alone on a crash signal) and ends the program, and the next start offers
// the copies; while auto-saving fails the main frame's status bar says so
// once.
#include "app/LastChance.h"

#include "app/AppRecovery.h"
#include "document/AtlavantDoc.h"
#include "document/TestFiles.h"
#include "records/AtomicFile.h"
#include "support/AllocationProbe.h"
#include "support/TestMainFrame.h"
#include "view/AtlavantDocManager.h"
#include "view/AtlavantDocWx.h"

#include <wx/fileconf.h>
#include <wx/log.h>
#include <wx/statusbr.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>

#include <unistd.h>

#include "app/ProgramFrameTest.h"

using namespace qlmtest;

namespace {

// One run of the program as far as its maps and their copies go: a document
// manager, the configuration file and the auto-save host, started.
struct ProgramRun {
    ProgramRun(const TempFolder& temp, CAppRecovery::Asker asker)
        : base(wxString::FromUTF8(temp.Path().string())), configFile(temp.File("QLMConfig.ini")),
          manager(std::make_unique<CAtlavantDocManager>()),
          config(wxS("Quillmere"), wxString(), configFile, wxString(), wxCONFIG_USE_LOCAL_FILE),
          recovery(manager.get(), std::move(asker))
    {
        AddMapTemplateWithoutView(*manager);
        saver = recovery.Start(60000, base, &config, configFile);
    }

    // A new map with unsaved changes.
    CAtlavantDoc* ModifiedMap(const wxString& title) { return ModifiedNewMap(*manager, title); }
    size_t Copies() const
    {
        std::error_code ignored;
        const std::filesystem::path folder((base + wxS("/Autosave")).utf8_string());
        size_t count = 0;
        for (auto it = std::filesystem::directory_iterator(folder, ignored); it != std::filesystem::directory_iterator();
             ++it)
            ++count;
        return count;
    }
    // The process ends with its maps open: nothing closes them.
    void Die()
    {
        for (wxDocument* document : manager->GetDocumentsVector())
            document->Modify(false);
        (void)manager.release();
    }
    // The titles of the maps this start reopens (sorted); they are closed
    // again afterwards.
    std::vector<wxString> Reopened()
    {
        recovery.RecoverAtStart();
        std::vector<wxString> titles;
        for (wxDocument* document : manager->GetDocumentsVector()) {
            titles.push_back(document->GetTitle());
            EXPECT_TRUE(document->IsModified()) << document->GetTitle();
            document->Modify(false);
        }
        EXPECT_TRUE(manager->CloseDocuments(true));
        recovery.OnFrameClosed();
        std::sort(titles.begin(), titles.end());
        return titles;
    }

    wxString base;
    wxString configFile;
    std::unique_ptr<CAtlavantDocManager> manager;
    wxFileConfig config;
    CAppRecovery recovery;
    CDataRecovery* saver = nullptr;
};

CAppRecovery::Asker Never()
{
    return [](const wxString&) {
        ADD_FAILURE() << "nothing to offer at this start";
        return false;
    };
}

// The titles of the maps that the next start offers (with one question) and
// reopens.
std::vector<wxString> ReopenedAtTheNextStart(const TempFolder& temp)
{
    int questions = 0;
    ProgramRun next(temp, [&](const wxString&) {
        ++questions;
        return true;
    });
    std::vector<wxString> titles = next.Reopened();
    EXPECT_EQ(questions, 1);
    return titles;
}

}  // namespace

TEST(LastChanceGuiTest, AnUncaughtExceptionCopiesTheMapsTellsTheUserAndEnds)
{
    struct Case {
        std::function<void()> fail;
        const char* said;
    } const cases[] = {
        {[] { throw std::runtime_error("the disk caught fire"); }, "the disk caught fire"},
        {[] { throw 42; }, "an error of an unknown kind"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.said);
        TempFolder temp;
        {
            ProgramRun run(temp, Never());
            ASSERT_NE(run.saver, nullptr);
            ASSERT_NE(run.ModifiedMap(wxS("Harbor")), nullptr);
            std::vector<int> ended;
            CLastChance chance([&] { return &run.recovery; }, [&](int status) { ended.push_back(status); });
            wxString message;
            UserHook user([&](wxDialog* dialog) {
                message = MessageOf(dialog);
                return wxID_OK;
            });
            try {
                c.fail();
            } catch (...) {
                chance.OnUncaughtException();
            }
            EXPECT_EQ(ended, std::vector<int>{EXIT_FAILURE});
            EXPECT_EQ(user.Answered(), std::vector<wxString>{wxS("Quillmere")});
            EXPECT_NE(message.Find(wxString::FromUTF8(c.said)), wxNOT_FOUND) << message;
            EXPECT_NE(message.Find(wxS("Recovery copies of the maps with unsaved changes were written")), wxNOT_FOUND)
                << message;
            EXPECT_EQ(run.Copies(), 1u);
            run.Die();
        }
        EXPECT_EQ(ReopenedAtTheNextStart(temp), std::vector<wxString>{wxS("Harbor [Recovered]")});
    }
}

// A failure while the message is up (its box runs events) ends the program
// at once: no second box.
TEST(LastChanceGuiTest, AFailureWhileTheMessageIsUpEndsAtOnce)
{
    std::vector<int> ended;
    CLastChance chance([]() -> CAppRecovery* { return nullptr; }, [&](int status) { ended.push_back(status); });
    int boxes = 0;
    wxString message;
    UserHook user([&](wxDialog* dialog) {
        message = MessageOf(dialog);
        if (++boxes == 1) {
            try {
                throw std::logic_error("again");
            } catch (...) {
                chance.OnUncaughtException();
            }
        }
        return wxID_OK;
    });
    try {
        throw std::runtime_error("first");
    } catch (...) {
        chance.OnUncaughtException();
    }
    EXPECT_EQ(boxes, 1);
    EXPECT_EQ(ended, (std::vector<int>{EXIT_FAILURE, EXIT_FAILURE}));
    EXPECT_NE(message.Find(wxS("first")), wxNOT_FOUND) << message;
    EXPECT_NE(message.Find(wxS("No map had unsaved changes.")), wxNOT_FOUND) << message;
}

// On a crash signal no dialog may run: the message goes to stderr, the
// copies are written all the same, and the signal handler that called ends
// the process (the watchdog alarm is gone again).
TEST(LastChanceGuiTest, ACrashSignalCopiesTheMapsAndWritesToStderrOnly)
{
    TempFolder temp;
    {
        ProgramRun run(temp, Never());
        ASSERT_NE(run.saver, nullptr);
        ASSERT_NE(run.ModifiedMap(wxS("Harbor")), nullptr);
        ASSERT_NE(run.ModifiedMap(wxS("Fen")), nullptr);
        std::vector<int> ended;
        CLastChance chance([&] { return &run.recovery; }, [&](int status) { ended.push_back(status); });
        UserHook none([](wxDialog* dialog) {
            ADD_FAILURE() << "a dialog on a crash signal: " << dialog->GetTitle();
            return wxID_OK;
        });
        testing::internal::CaptureStderr();
        chance.OnFatalSignal();
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_EQ(alarm(0), 0u);
        EXPECT_TRUE(ended.empty());
        EXPECT_EQ(said.rfind("Quillmere: Quillmere met an unexpected error and must close:\na crash signal", 0), 0u)
            << said;
        EXPECT_NE(said.find("Recovery copies of the maps with unsaved changes were written"), std::string::npos)
            << said;
        EXPECT_EQ(run.Copies(), 2u);
        run.Die();
    }
    EXPECT_EQ(ReopenedAtTheNextStart(temp),
              (std::vector<wxString>{wxS("Fen [Recovered]"), wxS("Harbor [Recovered]")}));
}

// A crash signal may interrupt the program inside the allocator, holding its
// lock: with no unsaved map the handler writes the whole message without
// asking for memory, so it cannot hang there (a saved map counts as none).
TEST(LastChanceGuiTest, ACrashSignalWithNoUnsavedMapWritesItsMessageWithoutAllocating)
{
    TempFolder temp;
    ProgramRun run(temp, Never());
    CAtlavantDoc* saved = run.ModifiedMap(wxS("Harbor"));
    ASSERT_NE(saved, nullptr);
    saved->Modify(false);
    std::vector<int> ended;
    CLastChance chance([&] { return &run.recovery; }, [&](int status) { ended.push_back(status); });
    testing::internal::CaptureStderr();
    size_t requests = 0;
    {
        AllocationProbe probe;
        chance.OnFatalSignal();
        requests = probe.Requests();
    }
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(requests, 0u);
    EXPECT_EQ(said, "Quillmere: Quillmere met an unexpected error and must close:\na crash signal\n\nNo map had "
                    "unsaved changes.\n");
    EXPECT_EQ(alarm(0), 0u);
    EXPECT_TRUE(ended.empty());
    EXPECT_EQ(run.Copies(), 0u);
}

class AutoSaveWarningTest : public ProgramFrameTest {};

// A full disk fails every auto-save: the status bar's main field shows one
// warning (a text shown there since is not replaced by it again at every
// failing save); after a save works it is taken away, and the next failure
// shows it again.
TEST_F(AutoSaveWarningTest, FailuresShowOneWarningInTheStatusBarUntilASaveWorks)
{
    OpenFrame(wxSize(900, 600));
    TempFolder temp;
    const wxString configFile = temp.File("QLMConfig.ini");
    wxFileConfig config(wxS("Quillmere"), wxString(), configFile, wxString(), wxCONFIG_USE_LOCAL_FILE);
    CAppRecovery recovery(m_manager.get(), Never());
    CDataRecovery* saver = recovery.Start(60000, wxString::FromUTF8(temp.Path().string()), &config, configFile);
    ASSERT_NE(saver, nullptr);
    recovery.SetWarner([this](const wxString& warning) { frame->ShowAutoSaveWarning(warning); });
    ASSERT_NE(NewMapThroughFileNew(), nullptr);
    CAtlavantDoc* map = GetMapDocument(m_manager->GetDocumentsVector().front());
    ASSERT_NE(map, nullptr);
    map->Modify(true);
    wxStatusBar* bar = frame->GetStatusBar();
    ASSERT_NE(bar, nullptr);
    // A save's outcome is told once its copies, written off the UI thread,
    // are taken.
    const auto tick = [&] {
        saver->SetAutoSaveDue(true);
        EXPECT_TRUE(recovery.OnIdle());
        saver->FinishPendingCopies();
    };
    const auto shown = [&] { return bar->GetStatusText(1); };

    SetAtomicFileFault(AtomicFileStep::Write, ENOSPC);
    tick();
    const wxString warning = shown();  // names the copy it could not write
    EXPECT_TRUE(warning.StartsWith(wxS("Auto-save failed: "))) << warning;
    EXPECT_NE(warning.Find(wxSysErrorMsgStr(ENOSPC)), wxNOT_FOUND) << warning;
    bar->SetStatusText(wxS("Select a tool"), 1);
    tick();
    tick();
    EXPECT_EQ(shown(), wxS("Select a tool"));

    ClearAtomicFileFault();
    tick();
    EXPECT_EQ(shown(), wxS("Select a tool")) << "only the warning is taken away";
    SetAtomicFileFault(AtomicFileStep::Write, ENOSPC);
    tick();
    ClearAtomicFileFault();
    EXPECT_TRUE(shown().StartsWith(wxS("Auto-save failed: "))) << shown();
    tick();
    EXPECT_EQ(shown(), wxString());
}
