// The fixture of the tests that run the program's own main frame: the
// source tree's resources, settings held in memory, the program's document
// manager; the frame opened by the test and closed (maps unmodified, so no
// question is asked) when it ends.
#pragma once

#include <gtest/gtest.h>

#include "app/DocManagerFactory.h"
#include "app/MainFrameWx.h"
#include "render/DataFolders.h"
#include "view/QLMView.h"
#include "view/ViewHost.h"

#include <wx/config.h>
#include <wx/docview.h>
#include <wx/filename.h>
#include <wx/fileconf.h>
#include <wx/sstream.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "support/GuiTestSupport.h"

namespace qlmtest {

class ProgramFrameTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_oldResources = GetResourceFolder();
        SetResourceFolder(wxS(QLM_SOURCE_RESOURCES));
        wxStringInputStream in{wxString()};
        delete wxConfigBase::Set(new wxFileConfig(in));
        m_manager.reset(CreateDocManager());
    }
    void TearDown() override
    {
        if (frame) {
            for (wxDocument* document : m_manager->GetDocumentsVector())
                document->Modify(false);
            frame->Close(true);
            EXPECT_TRUE(PumpUntil([] { return GetViewHost() == nullptr; }));
        }
        m_manager.reset();
        delete wxConfigBase::Set(nullptr);
        SetResourceFolder(m_oldResources);
    }

    // The main frame, shown at its size, with the given settings when there
    // are some.
    void OpenFrame(const wxSize& size, const wxPoint& position = wxDefaultPosition,
                   const CAppSettings* settings = nullptr)
    {
        frame = new CMainFrameWx;
        if (settings)
            frame->SetAppSettings(*settings);
        ASSERT_TRUE(frame->Create(m_manager.get(), nullptr, wxID_ANY, wxS("Quillmere"), position, size));
        frame->Show();
        Settle();
    }

    // A new map through File > New: its view once the document is made
    // and the view has had its first update; null, with the failure
    // reported, when none came.
    CQLMView* NewMapThroughFileNew()
    {
        const size_t before = m_manager->GetDocumentsVector().size();
        wxCommandEvent fileNew(wxEVT_MENU, wxID_NEW);
        frame->ProcessWindowEvent(fileNew);
        if (!PumpUntil([&] {
                return m_manager->GetDocumentsVector().size() > before && GetActiveView() &&
                       GetActiveView()->IsReady();
            })) {
            ADD_FAILURE() << "File > New made no map";
            return nullptr;
        }
        Settle();
        return GetActiveView();
    }

    // The map of view saved to path, closed and opened again from it: the
    // reopened map's view once it is ready; null, with the failing step
    // reported, when a step failed.
    CQLMView* ReopenAfterSaving(CQLMView* view, const wxString& path)
    {
        wxDocument* document = view->GetDocument();
        if (!document->OnSaveDocument(path)) {
            ADD_FAILURE() << "not saved: " << path;
            return nullptr;
        }
        if (!document->GetDocumentManager()->CloseDocument(document, true) ||
            !PumpUntil([] { return GetActiveView() == nullptr; })) {
            ADD_FAILURE() << "not closed";
            return nullptr;
        }
        if (!frame->GetDocumentManager()->CreateDocument(path, wxDOC_SILENT) ||
            !PumpUntil([] { return GetActiveView() && GetActiveView()->IsReady(); })) {
            ADD_FAILURE() << "not reopened: " << path;
            return nullptr;
        }
        return GetActiveView();
    }

    CMainFrameWx* frame = nullptr;
    std::unique_ptr<wxDocManager> m_manager;

private:
    wxString m_oldResources;
};

// The frame at 1000 x 700 with a new map made through File > New, and a
// folder of the test's own for the files it writes, removed when it ends.
class NewMapInFolderTest : public ProgramFrameTest {
protected:
    // pattern: where the folder is made, ending in XXXXXX.
    void OpenNewMap(std::string pattern)
    {
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        m_folder = wxString::FromUTF8(pattern);
        OpenFrame(wxSize(1000, 700));
        view = NewMapThroughFileNew();
        ASSERT_NE(view, nullptr);
    }
    void TearDown() override
    {
        ProgramFrameTest::TearDown();
        if (!m_folder.empty())
            wxFileName::Rmdir(m_folder, wxPATH_RMDIR_RECURSIVE);
    }

    CQLMView* view = nullptr;
    wxString m_folder;
};

}  // namespace qlmtest
