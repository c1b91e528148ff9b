/*
 * Checks how the document manager counts new maps and opens files, with a map template that makes
 * no view. The menu command makes no document: it raises the counter and posts it to the target
 * handler, so a test must run the event loop before it looks at what arrived. A direct NewDocument
 * call raises the same counter but returns the map at once. Both do nothing until a template is
 * added.
 */
#include "view/AtlavantDocManager.h"

#include "document/AtlavantDoc.h"
#include "document/TestFiles.h"
#include "support/TestMainFrame.h"
#include "support/GuiTestSupport.h"
#include "view/AtlavantDocWx.h"

#include <gtest/gtest.h>

#include <wx/docview.h>

#include <memory>

using namespace qlmtest;

namespace {


// Collects the new-map requests posted to the main frame.
struct Requests : wxEvtHandler {
    Requests() { Bind(NewMapChoiceEvent, [this](wxCommandEvent& e) { counters.push_back(e.GetExtraLong()); }); }
    std::vector<long> counters;
};

}  // namespace

TEST(AtlavantDocManagerGuiTest, NewCommandAsksTheMainFrameWithTheCounter)
{
    CAtlavantDocManager manager;
    Requests frame;
    manager.SetNewMapTarget(&frame);
    wxCommandEvent command(wxEVT_MENU, wxID_NEW);
    manager.ProcessEvent(command);
    // Lets a wrongly posted request arrive; without this the emptiness check below would pass even
    // if one were queued.
    Settle();
    EXPECT_TRUE(frame.counters.empty()) << "no template: nothing happens";
    EXPECT_EQ(manager.GetNewMapCounter(), 0);

    AddMapTemplateWithoutView(manager);
    manager.ProcessEvent(command);
    manager.ProcessEvent(command);
    ASSERT_TRUE(PumpUntil([&] { return frame.counters.size() == 2; }));
    EXPECT_EQ(frame.counters, (std::vector<long>{1, 2}));
    EXPECT_EQ(manager.GetDocumentsVector().size(), 0u) << "the command makes no document itself";
    // The counter is raised before it is sent, so after a reset to 0 the next request carries 1,
    // not 0.
    manager.SetNewMapCounter(0);
    manager.ProcessEvent(command);
    ASSERT_TRUE(PumpUntil([&] { return frame.counters.size() == 3; }));
    EXPECT_EQ(frame.counters.back(), 1);
}

TEST(AtlavantDocManagerGuiTest, NewDocumentOpenAndRecentFiles)
{
    TempFolder folder;
    CAtlavantDocManager manager;
    EXPECT_EQ(manager.NewDocument(), nullptr);
    EXPECT_EQ(manager.GetNewMapCounter(), 0);
    AddMapTemplateWithoutView(manager);

    CAtlavantDoc* map = manager.NewDocument();
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(manager.GetNewMapCounter(), 1);
    EXPECT_EQ(map->GetDocVars().GetItems().size(), 1u) << "the base landmass";
    const wxString path = folder.File("Harbor.qlm");
    ASSERT_TRUE(map->Save(path).ok);

    wxDocument* opened = manager.OpenDocument(path);
    ASSERT_NE(opened, nullptr);
    ASSERT_NE(GetMapDocument(opened), nullptr);
    EXPECT_EQ(GetMapDocument(opened)->GetDocVars().GetItems().size(), 1u);

    // Recent files: an index without an entry changes nothing; a file that
    // is gone is reported and dropped.
    EXPECT_EQ(manager.OpenRecentFile(7), nullptr);
    // Still 1 from NewDocument: neither opening the saved file nor the unused index counts as a
    // new map.
    EXPECT_EQ(manager.GetNewMapCounter(), 1);
    manager.AddFileToHistory(path);
    manager.AddFileToHistory(folder.File("Gone.qlm"));
    ASSERT_EQ(manager.GetHistoryFilesCount(), 2u);
    DialogAnswerHook answer(wxID_OK);
    EXPECT_EQ(manager.OpenRecentFile(0), nullptr);  // the newest: Gone.qlm
    // Brings up any log message still held back while the hook is there to answer its dialog.
    wxLog::FlushActive();
    EXPECT_EQ(manager.GetHistoryFilesCount(), 1u);
    // With Gone.qlm dropped, Harbor.qlm has moved from index 1 to 0.
    wxDocument* recent = manager.OpenRecentFile(0);
    ASSERT_NE(recent, nullptr);
    EXPECT_EQ(GetMapDocument(recent)->GetFilePath(), path);
    manager.CloseDocuments(true);
}
