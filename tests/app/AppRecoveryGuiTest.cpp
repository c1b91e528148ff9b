// The auto-save manager as the program hosts it: the maps of the document
// manager are copied at idle time once the timer, started by the first
// unsaved edit, made a save due, a run that ended without closing offers
// its copies at the next start, and closing the frame after the maps
// removes every copy.
#include "app/AppRecovery.h"

#include "document/AtlavantDoc.h"
#include "document/TestDocument.h"
#include "document/TestFiles.h"
#include "support/TestMainFrame.h"
#include "support/GuiTestSupport.h"
#include "records/AdvancedSettingsRecord.h"
#include "ui/QuestionDlg.h"
#include "view/AtlavantDocManager.h"
#include "view/AtlavantDocWx.h"

#include <gtest/gtest.h>

#include <wx/checkbox.h>
#include <wx/dir.h>
#include <wx/filedlg.h>
#include <wx/fileconf.h>
#include <wx/filehistory.h>

#include <fstream>
#include <functional>
#include <memory>

#include <wx/aui/tabmdi.h>

#include "app/ProgramFrameTest.h"

using namespace qlmtest;

namespace {

std::unique_ptr<CAtlavantDocManager> MakeManager()
{
    auto manager = std::make_unique<CAtlavantDocManager>();
    AddMapTemplateWithoutView(*manager);
    return manager;
}

// A run that ends without closing: the maps make() opens (in the run's
// document manager, its auto-save manager started in the folder) are copied
// once, and the process dies with them open.
void RunThatDies(const TempFolder& temp, const std::function<void(CAtlavantDocManager&)>& make)
{
    const wxString configFile = temp.File("QLMConfig.ini");
    auto manager = MakeManager();
    wxFileConfig config(wxS("Quillmere"), wxString(), configFile, wxString(), wxCONFIG_USE_LOCAL_FILE);
    CAppRecovery recovery(manager.get(), [](const wxString&) { return false; });
    CDataRecovery* saver = recovery.Start(60000, wxString::FromUTF8(temp.Path().string()), &config, configFile);
    ASSERT_NE(saver, nullptr);
    make(*manager);
    saver->SetAutoSaveDue(true);
    EXPECT_TRUE(recovery.OnIdle());
    // The copies are written off the UI thread.
    saver->FinishPendingCopies();
    for (wxDocument* document : manager->GetDocumentsVector())
        document->Modify(false);
    (void)manager.release();
}

size_t CopiesIn(const wxString& folder)
{
    wxArrayString files;
    if (wxDirExists(folder))
        wxDir::GetAllFiles(folder, &files);
    return files.size();
}

}  // namespace

TEST(AppRecoveryGuiTest, CopiesAtIdleAreOfferedAfterACrashAndRemovedWhenTheFrameCloses)
{
    TempFolder temp;
    const wxString base = wxString::FromUTF8(temp.Path().string());
    const wxString configFile = temp.File("QLMConfig.ini");
    const wxString autosaves = base + wxS("/Autosave");
    {
        // The run that ends without closing: a modified new map is copied.
        auto manager = MakeManager();
        wxFileConfig config(wxS("Quillmere"), wxString(), configFile, wxString(), wxCONFIG_USE_LOCAL_FILE);
        CAppRecovery recovery(manager.get(), [](const wxString&) {
            ADD_FAILURE() << "nothing to offer at the first start";
            return false;
        });
        CDataRecovery* saver = recovery.Start(60000, base, &config, configFile);
        ASSERT_NE(saver, nullptr);
        EXPECT_EQ(GetDataRecoveryAccess(), saver);
        recovery.RecoverAtStart();
        CAtlavantDoc* map = manager->NewDocument();
        ASSERT_NE(map, nullptr);
        map->SetTitle(wxS("Harbor"));
        NotifyDataRecovery(map, RECOVERY_NEW);
        // The timer runs from the map's first unsaved edit, not from the
        // start, and its tick makes the save due.
        EXPECT_FALSE(recovery.GetTimer().IsRunning()) << "nothing unsaved yet";
        map->Modify(true);
        ASSERT_TRUE(recovery.GetTimer().IsRunning());
        EXPECT_EQ(recovery.GetTimer().GetInterval(), 60000);
        EXPECT_FALSE(recovery.OnIdle()) << "no save is due before the timer";
        recovery.GetTimer().Notify();
        EXPECT_TRUE(recovery.OnIdle());
        saver->FinishPendingCopies();  // written off the UI thread
        EXPECT_EQ(CopiesIn(autosaves), 1u);
        EXPECT_TRUE(map->IsModified()) << "a copy leaves the map modified";
        for (wxDocument* document : manager->GetDocumentsVector())
            document->Modify(false);
        manager.release();  // the process dies with its maps open
    }
    EXPECT_EQ(GetDataRecoveryAccess(), nullptr);

    // The next start: the copy is offered once and opens as recovered.
    auto manager = MakeManager();
    wxFileConfig config(wxS("Quillmere"), wxString(), configFile, wxString(), wxCONFIG_USE_LOCAL_FILE);
    int questions = 0;
    CAppRecovery recovery(manager.get(), [&](const wxString&) {
        ++questions;
        return true;
    });
    ASSERT_NE(recovery.Start(60000, base, &config, configFile), nullptr);
    recovery.RecoverAtStart();
    EXPECT_EQ(questions, 1);
    ASSERT_EQ(manager->GetDocumentsVector().size(), 1u);
    CAtlavantDoc* recovered = GetMapDocument(manager->GetDocumentsVector().front());
    EXPECT_EQ(recovered->GetTitle(), wxS("Harbor [Recovered]"));
    EXPECT_TRUE(recovered->IsModified());
    EXPECT_EQ(CopiesIn(autosaves), 1u) << "kept while the recovered map is open";

    // Closing: the maps first, then the frame's hand-over removes the copies.
    recovered->Modify(false);
    ASSERT_TRUE(manager->CloseDocuments(true));
    recovery.OnFrameClosed();
    EXPECT_EQ(CopiesIn(autosaves), 0u);
    wxFileConfig after(wxS("Quillmere"), wxString(), configFile, wxString(), wxCONFIG_USE_LOCAL_FILE);
    EXPECT_FALSE(after.HasGroup(wxS("/Autosave")));
}

// A folder the copies cannot go to (here under a file, which no user can
// make a folder in; a home on a read-only file system is the same): every
// auto-save fails, and the program hears so once, for its status bar,
// while the toolkit's log (a message box in the program) hears nothing,
// neither at the start nor at later saves.
TEST(AppRecoveryGuiTest, AFolderThatCannotBeMadeFailsQuietlyAndIsToldOnce)
{
    TempFolder temp;
    std::ofstream(temp.FileBytes("file")) << "not a folder";
    const wxString base = temp.File("file") + wxS("/Quillmere");
    const wxString configFile = temp.File("QLMConfig.ini");
    qlmtest::ToldLog log;
    auto manager = MakeManager();
    wxFileConfig config(wxS("Quillmere"), wxString(), configFile, wxString(), wxCONFIG_USE_LOCAL_FILE);
    CAppRecovery recovery(manager.get(), [](const wxString&) { return false; });
    std::vector<wxString> warnings;
    recovery.SetWarner([&](const wxString& warning) { warnings.push_back(warning); });
    CDataRecovery* saver = recovery.Start(60000, base, &config, configFile);
    ASSERT_NE(saver, nullptr);
    recovery.RecoverAtStart();
    ASSERT_NE(ModifiedNewMap(*manager, wxS("Fen")), nullptr);
    for (int cycle = 0; cycle < 3; ++cycle) {
        recovery.GetTimer().Notify();
        EXPECT_TRUE(recovery.OnIdle());
        saver->FinishPendingCopies();
    }
    EXPECT_EQ(log.Told(), std::vector<wxString>{});
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_TRUE(warnings[0].StartsWith(wxS("Auto-save failed"))) << warnings[0];
    for (wxDocument* document : manager->GetDocumentsVector())
        document->Modify(false);
    ASSERT_TRUE(manager->CloseDocuments(true));
    recovery.OnFrameClosed();
}

// A map that never had a file comes back without one: its first save asks
// where to go (it never writes over the copy it was read from, which the
// save would then delete), and the copy it was read from is not listed
// among the recent files. The question is asked in the question dialog.
TEST(AppRecoveryGuiTest, ARecoveredMapWithoutAFileIsSavedWhereTheUserSays)
{
    TempFolder temp;
    const wxString base = wxString::FromUTF8(temp.Path().string());
    const wxString configFile = temp.File("QLMConfig.ini");
    RunThatDies(temp, [](CAtlavantDocManager& manager) { EXPECT_NE(ModifiedNewMap(manager, wxS("Map")), nullptr); });

    auto manager = MakeManager();
    wxFileConfig config(wxS("Quillmere"), wxString(), configFile, wxString(), wxCONFIG_USE_LOCAL_FILE);
    CAppRecovery recovery(manager.get(), AskRecoverWithQuestionDialog);
    CDataRecovery* saver = recovery.Start(60000, base, &config, configFile);
    ASSERT_NE(saver, nullptr);
    bool boxShown = true;
    wxString asked;
    {
        UserHook user([&](wxDialog* d) -> int {
            auto* question = dynamic_cast<CQuestionDlg*>(d);
            if (!question)
                return wxID_CANCEL;
            asked = question->GetMessage();
            boxShown = question->GetDontAskBox()->IsShown();
            return PressButton(d, ID_QUESTION_YES);
        });
        recovery.RecoverAtStart();
        EXPECT_EQ(user.Answered(), std::vector<wxString>{wxS("Quillmere")});
    }
    EXPECT_EQ(asked, CDataRecovery::GetRecoveryQuestion());
    EXPECT_FALSE(boxShown);
    ASSERT_EQ(manager->GetDocumentsVector().size(), 1u);
    wxDocument* binding = manager->GetDocumentsVector().front();
    CAtlavantDoc* recovered = GetMapDocument(binding);
    EXPECT_EQ(binding->GetTitle(), wxS("Map [Recovered]"));
    EXPECT_TRUE(binding->IsModified());
    EXPECT_EQ(binding->GetFilename(), wxString());
    EXPECT_FALSE(binding->GetDocumentSaved());
    wxFileHistory* history = manager->GetFileHistory();
    ASSERT_NE(history, nullptr);
    for (size_t i = 0; i < history->GetCount(); ++i)
        EXPECT_FALSE(saver->IsAutoSaveCopy(history->GetHistoryFile(i))) << history->GetHistoryFile(i);

    const wxString copy = saver->GetIndex().at(saver->GetDocumentKey(recovered));
    ASSERT_TRUE(wxFileExists(copy));
    UserHook cancel([](wxDialog* d) {
        EXPECT_NE(dynamic_cast<wxFileDialog*>(d), nullptr) << d->GetTitle();
        return wxID_CANCEL;
    });
    EXPECT_FALSE(binding->Save());
    EXPECT_EQ(cancel.Answered().size(), 1u) << "asked where to save";
    EXPECT_TRUE(wxFileExists(copy));
    EXPECT_TRUE(binding->IsModified());

    binding->Modify(false);
    ASSERT_TRUE(manager->CloseDocuments(true));
    recovery.OnFrameClosed();
}

TEST(AppRecoveryGuiTest, TheAutoSaveFolderOfTheSettingsOnlyWhenItExistsAndIsChosen)
{
    TempFolder temp;
    const wxString existing = wxString::FromUTF8(temp.Path().string());
    const wxString fallback = wxS("/default/folder");
    struct Case {
        bool useDefault;
        wxString path;
        bool expectChosen;
    } cases[] = {
        {true, existing, false},
        {false, existing, true},
        {false, wxString(), false},
        {false, existing + wxS("/missing"), false},
    };
    for (const Case& c : cases) {
        CAdvancedSettingsRecord advanced;
        advanced.SetUseDefaultSavePath(c.useDefault);
        advanced.SetAutoSavePath(c.path);
        EXPECT_EQ(CAppRecovery::ChooseFolder(advanced, fallback), c.expectChosen ? c.path : fallback)
            << c.useDefault << " " << c.path;
    }
}

namespace {

class RecoveredTitleTest : public ProgramFrameTest {};

// What the user sees of a page: its tab's text and, while it is the active
// one, the main window's title.
wxString TabText(wxAuiMDIParentFrame* frame, wxDocument* document)
{
    wxAuiNotebook* notebook = frame->GetNotebook();
    for (size_t i = 0; notebook && i < notebook->GetPageCount(); ++i) {
        auto* child = dynamic_cast<wxAuiMDIChildFrame*>(notebook->GetPage(i));
        if (child && document->GetFirstView() && document->GetFirstView()->GetFrame() == child)
            return notebook->GetPageText(i);
    }
    return wxString();
}

}  // namespace

// The maps a crash left open come back in tabs titled with their own names,
// "[Recovered]" and the modified mark, and so does the window's title while
// each is active, whatever comes after: switching between them, a periodic
// auto-save.
TEST_F(RecoveredTitleTest, RecoveredMapsShowTheirNamesRecoveredAndModifiedInTabAndWindow)
{
    TempFolder temp;
    const wxString base = wxString::FromUTF8(temp.Path().string());
    const wxString configFile = temp.File("QLMConfig.ini");
    const wxString harborFile = temp.File("Harbor.qlm");
    // The run that dies: a never-saved map and a saved one, both changed.
    RunThatDies(temp, [&](CAtlavantDocManager& manager) {
        EXPECT_NE(ModifiedNewMap(manager, wxS("Fen")), nullptr);
        CAtlavantDoc* harbor = manager.NewDocument();
        ASSERT_NE(harbor, nullptr);
        ASSERT_TRUE(harbor->Save(harborFile).ok);
        // A picture the copy names is missing: its open asks about it.
        SetCanvasPicture(*harbor, wxS("/nonexistent-qlm/bg/sky.jpg"));
        harbor->Modify(true);
    });

    OpenFrame(wxSize(900, 600));
    wxFileConfig config(wxS("Quillmere"), wxString(), configFile, wxString(), wxCONFIG_USE_LOCAL_FILE);
    CAppRecovery recovery(m_manager.get(), [](const wxString&) { return true; });
    CDataRecovery* saver = recovery.Start(60000, base, &config, configFile);
    ASSERT_NE(saver, nullptr);
    {
        UserHook user([](wxDialog* dialog) {
            EXPECT_NE(MessageOf(dialog).Find(wxS("sky.jpg")), wxNOT_FOUND) << MessageOf(dialog);
            Flush();  // what the question's own loop would run
            return wxID_NO;
        });
        recovery.RecoverAtStart();
        EXPECT_EQ(user.Answered().size(), 1u);
    }
    Flush();
    ASSERT_EQ(m_manager->GetDocumentsVector().size(), 2u);

    const auto check = [&](const char* when) {
        SCOPED_TRACE(when);
        for (wxDocument* document : m_manager->GetDocumentsVector()) {
            const wxString name = GetMapDocument(document)->GetFilePath().empty() ? wxS("Fen") : wxS("Harbor.qlm");
            const wxString shown = name + wxS(" [Recovered]*");
            EXPECT_EQ(TabText(frame, document), shown);
            EXPECT_TRUE(document->IsModified());
            if (m_manager->GetCurrentDocument() == document)
                EXPECT_EQ(frame->GetTitle(), shown + wxS(" - Quillmere"));
        }
    };
    check("after the start");
    wxAuiNotebook* notebook = frame->GetNotebook();
    ASSERT_NE(notebook, nullptr);
    for (size_t page : {size_t(0), size_t(1), size_t(0)}) {
        notebook->SetSelection(page);
        Flush();
        check("after a switch of tabs");
    }
    saver->SetAutoSaveDue(true);
    EXPECT_TRUE(recovery.OnIdle());
    Flush();
    check("after a periodic auto-save");
}
