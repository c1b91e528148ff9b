// The map view's document update in a real tab: opening a saved map sets the
// view up once, and every update fits the scroll range to the map at the
// zoom; the titles follow the document's name and modified mark.
#include "view/QLMView.h"

#include "support/TestMainFrame.h"

#include "document/AtlavantDoc.h"
#include "items/landmass/LandmassItem.h"
#include "view/MapWindow.h"
#include "view/ViewEvents.h"

#include <wx/aui/tabmdi.h>
#include <wx/filename.h>

#include <algorithm>

#include "view/MapFrameTest.h"

using qlmtest::Settle;

namespace {

class ViewUpdateTest : public qlmtest::MapFrameTest {
protected:
    void SetUp() override
    {
        MapFrameTest::SetUp();
        m_frame->advanced.SetCenterWhenZoomedOut(false);
        m_stub = wxFileName::CreateTempFileName(wxS("qlm-view-update"));
        m_path = m_stub + wxS(".qlm");
        CAtlavantDoc saved(1);
        ASSERT_TRUE(saved.OnNewDocument());
        CMapSettings settings = saved.GetDocVars().GetMapSettings();
        settings.Size = wxSize(1000, 800);
        saved.SetMapSettings(settings);
        saved.SetReady();
        ASSERT_TRUE(saved.SaveToPath(m_path));
    }
    void TearDown() override
    {
        MapFrameTest::TearDown();
        wxRemoveFile(m_path);
        wxRemoveFile(m_stub);
    }
    CQLMView* Open()
    {
        m_frame->ClearEvents();
        wxDocument* doc = m_frame->GetDocumentManager()->CreateDocument(m_path, wxDOC_SILENT);
        return doc ? wxDynamicCast(doc->GetFirstView(), CQLMView) : nullptr;
    }

    // The map file, and the empty file that reserved its name.
    wxString m_path;
    wxString m_stub;
};

}  // namespace

TEST_F(ViewUpdateTest, OpeningASavedMapSetsTheViewUpOnce)
{
    CQLMView* view = Open();
    ASSERT_NE(view, nullptr);
    Settle();
    wxTheApp->ProcessPendingEvents();
    EXPECT_TRUE(view->IsReady());
    EXPECT_EQ(m_frame->updatingViews, std::vector<CQLMView*>{view});
    EXPECT_EQ(m_frame->GetUpdatingView(), nullptr);
    // The set-up posts the frame's update and then one rebuild of the layers
    // tree (the new tab's activation asks for its own).
    const auto& events = m_frame->GetEvents();
    EXPECT_EQ(m_frame->CountEvents(DocumentUpdatedEvent), 1);
    const auto updated = std::find_if(events.begin(), events.end(),
                                      [](const auto& e) { return e.type == DocumentUpdatedEvent; });
    ASSERT_NE(updated, events.end());
    ASSERT_NE(updated + 1, events.end());
    EXPECT_EQ((updated + 1)->type, RebuildLayersEvent);
    EXPECT_EQ(std::count_if(updated + 2, events.end(), [](const auto& e) { return e.type == ViewActivatedEvent; }),
              1);
    EXPECT_EQ(view->GetScrollRange(), wxSize(1000, 800));
    CAtlavantDoc* doc = view->GetMapDocument();
    EXPECT_EQ(doc->GetDocVars().GetItems()[0]->GetMapSize(), wxSize(1000, 800));

    // Zoomed out with the rulers shown: the map at the zoom and the rulers'
    // band; the set-up does not run again.
    // A window smaller than the zoomed map, so that the scroll range shows
    // the whole scrollable size.
    m_frame->SetSize(wxSize(400, 300));
    Settle();
    m_frame->ClearEvents();
    view->GetZoomSettings().Zoom = 0.5;
    view->OnUpdate(nullptr, nullptr);
    Settle();
    wxTheApp->ProcessPendingEvents();
    EXPECT_EQ(view->GetScrollRange(), wxSize(500, 400));
    view->GetRuler()->SetShown(true);
    view->OnUpdate(nullptr, nullptr);
    Settle();
    wxTheApp->ProcessPendingEvents();
    EXPECT_EQ(view->GetScrollRange(), wxSize(520, 420));
    EXPECT_EQ(m_frame->CountEvents(DocumentUpdatedEvent), 0);
    EXPECT_EQ(m_frame->CountEvents(RebuildLayersEvent), 0);
    EXPECT_EQ(m_frame->CountEvents(SelectionChangedEvent), 0);
    EXPECT_TRUE(m_frame->updatingViews.size() == 1);
}

TEST_F(ViewUpdateTest, TheTitlesCarryTheModifiedMark)
{
    CQLMView* view = Open();
    ASSERT_NE(view, nullptr);
    Settle();
    wxTheApp->ProcessPendingEvents();
    wxDocument* doc = view->GetDocument();
    const wxString name = doc->GetUserReadableName();
    ASSERT_FALSE(name.empty());

    doc->Modify(true);
    view->OnChangeFilename();
    auto* tab = wxDynamicCast(view->GetFrame(), wxAuiMDIChildFrame);
    ASSERT_NE(tab, nullptr);
    EXPECT_EQ(tab->GetTitle(), name + wxS("*"));
    EXPECT_EQ(view->GetCanvas()->GetLabel(), name + wxS("*"));
    EXPECT_EQ(m_frame->GetTitle(), name + wxS("* - Quillmere"));

    // Saving clears the mark.
    doc->Modify(false);
    view->OnChangeFilename();
    EXPECT_EQ(tab->GetTitle(), name);
    EXPECT_EQ(m_frame->GetTitle(), name + wxS(" - Quillmere"));
}
