// The properties pane on a small frame, as a user meets it: every section
// of a panel opened by clicks on its header makes the panel taller than the
// pane, which scrolls down to the panel's last field, and does so again
// when the user comes back to that panel from another one.
#include <gtest/gtest.h>

#include "ui/PropertiesWndWx.h"
#include "ui/wxCollapsibleSleak.h"

#include <wx/uiaction.h>

#include <algorithm>
#include <vector>

#include "app/FirstUseFixture.h"

using namespace qlmtest::firstuse;

namespace {

class PropertiesPaneFirstUse : public FirstUse {
protected:
    void SetUp() override
    {
        FirstUse::SetUp();
        // A small window, as a user sizes it: the frame starts filling the
        // screen.
        frame->Maximize(false);
        qlmtest::Settle();
        frame->SetSize(wxRect(0, 0, 1024, 700));
        ASSERT_TRUE(PumpUntil([&] { return frame->GetSize() == wxSize(1024, 700); }));
        qlmtest::Settle();
        NewMap();
    }

    CPropertiesWndWx* Pane() const { return frame->GetPropertiesPane(); }

    static void Sections(wxWindow* window, std::vector<wxCollapsibleSleak*>& out)
    {
        for (wxWindow* child : window->GetChildren()) {
            if (auto* section = dynamic_cast<wxCollapsibleSleak*>(child))
                out.push_back(section);
            Sections(child, out);
        }
    }

    // The pane's client area on the screen.
    wxRect PaneArea() const { return wxRect(Pane()->ClientToScreen(wxPoint(0, 0)), Pane()->GetClientSize()); }

    // Opens every section of the shown panel the way the user does: the
    // pane scrolled until the header is in sight, then a click on it.
    void OpenEverySection()
    {
        wxWindow* panel = Pane()->GetShownPanel();
        ASSERT_NE(panel, nullptr);
        std::vector<wxCollapsibleSleak*> sections;
        Sections(panel, sections);
        ASSERT_GE(sections.size(), 2u);
        wxUIActionSimulator sim;
        for (wxCollapsibleSleak* section : sections) {
            if (!section->IsShownOnScreen() || !section->IsCollapsed())
                continue;
            const wxRect header = section->GetHeaderRect();
            int unitX = 0, unitY = 0;
            Pane()->GetScrollPixelsPerUnit(&unitX, &unitY);
            int startX = 0, startY = 0;
            Pane()->GetViewStart(&startX, &startY);
            const int below = section->GetScreenRect().y + header.height - PaneArea().GetBottom();
            if (below > 0)
                Pane()->Scroll(0, startY + below / std::max(unitY, 1) + 1);
            qlmtest::Flush();
            const wxPoint at = section->ClientToScreen(wxPoint(header.width / 3, header.height / 2));
            ASSERT_TRUE(PaneArea().Contains(at)) << section->GetLabel();
            sim.MouseMove(at);
            qlmtest::Flush();
            sim.MouseClick(wxMOUSE_BTN_LEFT);
            ASSERT_TRUE(PumpUntil([&] { return !section->IsCollapsed(); })) << section->GetLabel();
        }
        qlmtest::Settle();
    }

    // Scrolls the pane as far down as it goes: the last section of the
    // shown panel lies whole in the pane, and nothing empty follows it.
    void CheckTheLastFieldIsReached(const char* what)
    {
        SCOPED_TRACE(what);
        wxWindow* panel = Pane()->GetShownPanel();
        ASSERT_NE(panel, nullptr);
        std::vector<wxCollapsibleSleak*> sections;
        Sections(panel, sections);
        ASSERT_FALSE(sections.empty());
        const wxRect area = PaneArea();
        ASSERT_GT(panel->GetSize().y, area.height) << "the open sections are taller than the pane";
        EXPECT_TRUE(Pane()->HasScrollbar(wxVERTICAL));
        Pane()->Scroll(0, 100000);
        qlmtest::Settle();
        const wxRect last = sections.back()->GetScreenRect();
        EXPECT_LE(last.GetBottom(), area.GetBottom()) << "the last section ends below the pane";
        int unitX = 0, unitY = 0;
        Pane()->GetScrollPixelsPerUnit(&unitX, &unitY);
        // (Within two scroll steps: the last step may go a little beyond.)
        EXPECT_GE(panel->GetScreenRect().GetBottom(), area.GetBottom() - 2 * unitY)
            << "the pane scrolls past the panel";
        Pane()->Scroll(0, 0);
        qlmtest::Settle();
    }
};

}  // namespace

TEST_F(PropertiesPaneFirstUse, ThePaneScrollsToTheLastFieldOfEachPanelWithItsSectionsOpen)
{
    // The map's background, with nothing selected.
    PickTool(wxS("Select Tool (V)"));
    OpenEverySection();
    CheckTheLastFieldIsReached("the canvas panel");

    // A shorter panel between: the canvas panel comes back with its
    // sections still open.
    PickTool(wxS("Closed Area Tool"));
    PickTool(wxS("Select Tool (V)"));
    CheckTheLastFieldIsReached("the canvas panel after a shorter one");

    PickTool(wxS("Closed Area Tool"));
    OpenEverySection();
    CheckTheLastFieldIsReached("the closed area tool's panel");

    // And after a taller one.
    PickTool(wxS("Select Tool (V)"));
    CheckTheLastFieldIsReached("the canvas panel after a taller one");
    PickTool(wxS("Closed Area Tool"));
    CheckTheLastFieldIsReached("the closed area tool's panel again");
}
