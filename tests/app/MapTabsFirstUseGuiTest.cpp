// A new user with two maps open closes one of their tabs: the window's title
// names the map that stays, whether the closed one was shown or behind it,
// saved or given up unsaved at the question.
#include <gtest/gtest.h>

#include <wx/aui/auibook.h>
#include <wx/uiaction.h>

#include "app/FirstUseFixture.h"

using namespace qlmtest::firstuse;

namespace {

// The strip of the notebook's tabs that holds the maps' tabs.
wxAuiTabCtrl* MapTabs(wxWindow* window)
{
    for (wxWindow* child : window->GetChildren()) {
        if (auto* tabs = dynamic_cast<wxAuiTabCtrl*>(child); tabs && tabs->GetPageCount() > 0)
            return tabs;
        if (wxAuiTabCtrl* tabs = MapTabs(child))
            return tabs;
    }
    return nullptr;
}

struct CloseRow {
    const char* how;
    bool behind;    // the first map's tab, behind the second, else the second's own
    bool modified;  // the closing map has changes, given up at the question
};

TEST_F(FirstUse, ClosingOneOfTwoMapsLeavesTheWindowTitledAfterTheMapThatStays)
{
    const CloseRow rows[] = {
        {"a middle click on the tab behind, changes given up", true, true},
        {"a middle click on the tab behind, nothing changed", true, false},
        {"File > Close on the map shown, changes given up", false, true},
    };
    for (const CloseRow& row : rows) {
        SCOPED_TRACE(row.how);
        NewMap();
        ASSERT_NE(view, nullptr);
        wxDocument* first = view->GetDocument();
        NewMap();
        ASSERT_NE(view, nullptr);
        wxDocument* second = view->GetDocument();
        (row.behind ? first : second)->Modify(row.modified);
        wxDocument* stays = row.behind ? second : first;
        const wxString title = stays->GetUserReadableName() + wxS(" - Quillmere");

        std::vector<wxString> asked;
        {
            qlmtest::UserHook user(wxID_NO, [&](wxDialog* dialog) { asked.push_back(dialog->GetTitle()); });
            if (row.behind) {
                wxAuiTabCtrl* tabs = MapTabs(frame->GetNotebook());
                ASSERT_NE(tabs, nullptr);
                ASSERT_EQ(tabs->GetPageCount(), 2u);
                wxUIActionSimulator sim;
                sim.MouseMove(tabs->ClientToScreen(wxPoint(30, tabs->GetClientSize().y / 2)));
                qlmtest::Flush();
                sim.MouseClick(wxMOUSE_BTN_MIDDLE);
            } else {
                Command(wxID_CLOSE);
            }
            ASSERT_TRUE(PumpUntil([&] { return m_manager->GetDocumentsVector().size() == 1; }));
            qlmtest::Flush();
        }
        EXPECT_EQ(asked.size(), row.modified ? 1u : 0u) << "the question whether to save";
        ASSERT_EQ(m_manager->GetDocumentsVector().front(), stays);
        EXPECT_EQ(frame->GetTitle().ToStdString(), title.ToStdString());
        EXPECT_EQ(frame->GetNotebook()->GetPageCount(), 1u);

        stays->Modify(false);
        ASSERT_TRUE(m_manager->CloseDocuments(true));
        ASSERT_TRUE(PumpUntil([&] { return frame->GetTitle() == wxS("Quillmere"); }));
    }
}

}  // namespace
