// The auto-save manager in the program's setting: its host on the document
// manager of a main frame, the question dialog at start-up and the timer.
// A session that ends without its exit clean-up leaves copies that the next
// session brings back as maps of the framework.
#include "ui/DataRecoveryHostWx.h"

#include "document/ConfigFile.h"
#include "document/TestFiles.h"
#include "ui/QuestionDlg.h"
#include "view/AtlavantDocManager.h"
#include "view/AtlavantDocWx.h"
#include "view/QLMView.h"

#include <wx/checkbox.h>
#include <wx/filedlg.h>
#include <wx/filehistory.h>
#include <wx/fileconf.h>

// Last: its X11 headers define macros that clash with the names above.
#include "view/MapFrameTest.h"

using namespace qlmtest;

namespace {

// One run of the program: its configuration file, the host on the frame's
// document manager and the auto-save manager the documents report to.
struct Session {
    Session(const TempFolder& folder, CTestMainFrame* frame)
        : configPath(folder.File("QLMConfig.ini")), config(LoadConfigFile(configPath)),
          host(frame->GetDocumentManager(), frame),
          manager(CDataRecovery::kAllFeatures, CDataRecovery::kDefaultInterval, &host)
    {
        host.SetRecovery(&manager);
        manager.SetConfig(config.get(), configPath);
        manager.Init(folder.File("data"));
        SetDataRecoveryAccess(&manager);
    }
    ~Session() { SetDataRecoveryAccess(nullptr); }

    void Tick()
    {
        manager.SetAutoSaveDue(true);
        manager.RunIdleStep();
    }

    wxString configPath;
    std::unique_ptr<wxFileConfig> config;
    CDataRecoveryHostWx host;
    CDataRecovery manager;
};

void Edit(CAtlavantDoc& doc, const wxString& text)
{
    CMapMetadata metadata = doc.GetDocVars().GetMetadata();
    metadata.SetTitle(text);
    doc.SetMetadata(metadata);
}

}  // namespace

class DataRecoveryHostWxGuiTest : public MapFrameTest {
protected:
    // A new map of the frame, titled title and registered as the new-map
    // flow does.
    CAtlavantDocWx* NewMap(const wxString& title)
    {
        CQLMView* view = m_frame->NewMap(wxSize(120, 90));
        auto* binding = view ? wxDynamicCast(view->GetDocument(), CAtlavantDocWx) : nullptr;
        if (binding) {
            binding->GetMap().SetTitle(title);
            NotifyDataRecovery(&binding->GetMap(), RECOVERY_NEW);
        }
        return binding;
    }
    std::vector<CAtlavantDocWx*> Bindings() const
    {
        std::vector<CAtlavantDocWx*> list;
        for (wxDocument* doc : m_frame->GetDocumentManager()->GetDocumentsVector())
            list.push_back(wxDynamicCast(doc, CAtlavantDocWx));
        return list;
    }
};

TEST_F(DataRecoveryHostWxGuiTest, CopiesLeftByACrashComeBackAsMapsOfTheFramework)
{
    TempFolder folder;
    const wxString harbor = folder.File("Harbor.qlm");
    {
        Session crashed(folder, m_frame);
        CAtlavantDocWx* fresh = NewMap(wxS("Map"));
        CAtlavantDocWx* saved = NewMap(wxS("x"));
        ASSERT_TRUE(fresh && saved);
        ASSERT_TRUE(saved->GetMap().Save(harbor).ok);
        Edit(fresh->GetMap(), wxS("new"));
        Edit(saved->GetMap(), wxS("harbor"));
        crashed.Tick();
        EXPECT_EQ(crashed.host.GetDocuments().size(), 2u);
    }
    m_frame->CloseAllMaps();  // no manager hears it: the copies stay

    Session next(folder, m_frame);
    bool boxShown = true;
    UserHook user([&](wxDialog* d) -> int {
        auto* question = dynamic_cast<CQuestionDlg*>(d);
        if (!question)
            return wxID_CANCEL;
        EXPECT_EQ(question->GetMessage(), CDataRecovery::GetRecoveryQuestion());
        boxShown = question->GetDontAskBox()->IsShown();
        return PressButton(d, ID_QUESTION_YES);
    });
    ASSERT_TRUE(next.manager.ReadIndex());
    next.manager.RecoverDocuments();
    EXPECT_EQ(user.Answered(), std::vector<wxString>{wxS("Quillmere")});
    EXPECT_FALSE(boxShown);
    EXPECT_FALSE(m_frame->IsFrozen());

    const std::vector<CAtlavantDocWx*> bindings = Bindings();
    ASSERT_EQ(bindings.size(), 2u);
    CAtlavantDocWx* fresh = nullptr;
    CAtlavantDocWx* saved = nullptr;
    for (CAtlavantDocWx* binding : bindings) {
        ASSERT_NE(binding, nullptr);
        EXPECT_TRUE(binding->IsModified());
        (binding->GetMap().GetDocVars().GetMetadata().GetTitle() == wxS("new") ? fresh : saved) = binding;
    }
    ASSERT_TRUE(fresh && saved);
    EXPECT_EQ(fresh->GetTitle(), wxS("Map [Recovered]"));
    EXPECT_EQ(saved->GetTitle(), wxS("Harbor.qlm [Recovered]"));
    EXPECT_EQ(saved->GetFilename(), harbor) << "saves over its own file";
    EXPECT_EQ(fresh->GetFilename(), wxString()) << "the copy is not the map's file";
    EXPECT_FALSE(fresh->GetDocumentSaved());
    wxFileHistory* history = m_frame->GetDocumentManager()->GetFileHistory();
    for (size_t i = 0; history && i < history->GetCount(); ++i)
        EXPECT_FALSE(history->GetHistoryFile(i).StartsWith(next.manager.GetFolder())) << history->GetHistoryFile(i);

    // Saving the map that never had a file asks where (cancelled here), and
    // its copy stays; the other saves over its file, and its copy goes.
    const wxString freshCopy = next.manager.GetIndex().at(next.manager.GetDocumentKey(&fresh->GetMap()));
    ASSERT_TRUE(wxFileExists(freshCopy));
    UserHook cancel([](wxDialog* d) {
        EXPECT_NE(dynamic_cast<wxFileDialog*>(d), nullptr) << d->GetTitle();
        return wxID_CANCEL;
    });
    EXPECT_FALSE(fresh->Save());
    EXPECT_EQ(cancel.Answered().size(), 1u);
    EXPECT_TRUE(wxFileExists(freshCopy));
    EXPECT_TRUE(fresh->IsModified());
    const wxString savedCopy = next.manager.GetIndex().at(next.manager.GetDocumentKey(&saved->GetMap()));
    EXPECT_TRUE(saved->Save());
    EXPECT_EQ(cancel.Answered().size(), 1u) << "no question for a map with its file";
    EXPECT_FALSE(wxFileExists(savedCopy));
    EXPECT_EQ(saved->GetTitle(), wxS("Harbor.qlm"));
}

TEST_F(DataRecoveryHostWxGuiTest, TheTimerMarksASaveAsDueAndTheQuestionCanBeDeclined)
{
    TempFolder folder;
    Session s(folder, m_frame);
    EXPECT_TRUE(s.host.GetTimer().IsRunning());
    EXPECT_EQ(s.host.GetTimer().GetInterval(), CDataRecovery::kDefaultInterval);
    s.manager.SetInterval(20);
    EXPECT_EQ(s.host.GetTimer().GetInterval(), 20);
    EXPECT_FALSE(s.manager.IsAutoSaveDue());
    EXPECT_TRUE(PumpUntil([&] { return s.manager.IsAutoSaveDue(); }));
    EXPECT_TRUE(s.manager.RunIdleStep());
    EXPECT_FALSE(s.manager.IsAutoSaveDue()) << "the idle step clears the mark";
    s.manager.SetInterval(CDataRecovery::kDefaultInterval);

    UserHook no([](wxDialog* d) { return PressButton(d, ID_QUESTION_NO); });
    EXPECT_FALSE(s.host.AskRecover(wxS("Recover?")));
    UserHook closed([](wxDialog*) { return wxID_CANCEL; });
    EXPECT_FALSE(s.host.AskRecover(wxS("Recover?")));
    EXPECT_EQ(s.host.OpenDocument(folder.File("missing.qlm")), nullptr);
}
