// The properties pane on a small frame, as a user meets it: every section
// of a panel opened by clicks on its header makes the panel taller than the
// pane, which scrolls down to the panel's last field, and does so again
// when the user comes back to that panel from another one. The mouse wheel
// over a closed dropdown of a panel scrolls the pane and changes nothing.
#include <gtest/gtest.h>

#include "records/ToolTable.h"
#include "ui/FieldWidth.h"
#include "ui/PropertiesWndWx.h"
#include "ui/wxCollapsibleSleak.h"
#include "view/ViewEvents.h"

#include <wx/choice.h>
#include <wx/combo.h>
#include <wx/combobox.h>
#include <wx/eventfilter.h>
#include <wx/uiaction.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/FirstUseFixture.h"

using namespace qlmtest::firstuse;

namespace {

// Counts the wheel's turns that reach a window, before the program's own
// filters see them.
class WheelCount : public wxEventFilter {
public:
    WheelCount() { wxEvtHandler::AddFilter(this); }
    ~WheelCount() override { wxEvtHandler::RemoveFilter(this); }
    int FilterEvent(wxEvent& event) override
    {
        if (event.GetEventType() == wxEVT_MOUSEWHEEL)
            ++turns;
        return Event_Skip;
    }
    int turns = 0;
};

// What a dropdown shows: its entry, or the text of a combo.
std::string Shown(wxWindow* dropdown)
{
    if (auto* choice = dynamic_cast<wxChoice*>(dropdown))
        return std::to_string(choice->GetSelection());
    if (auto* combo = dynamic_cast<wxComboBox*>(dropdown))
        return std::string(combo->GetValue().utf8_str());
    if (auto* combo = dynamic_cast<wxComboCtrl*>(dropdown))
        return std::string(combo->GetValue().utf8_str());
    return std::string();
}

void Dropdowns(wxWindow* window, std::vector<wxWindow*>& out)
{
    for (wxWindow* child : window->GetChildren()) {
        if (dynamic_cast<wxChoice*>(child) || dynamic_cast<wxComboBox*>(child) || dynamic_cast<wxComboCtrl*>(child))
            out.push_back(child);
        else
            Dropdowns(child, out);
    }
}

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

    int ViewStartY() const
    {
        int x = 0, y = 0;
        Pane()->GetViewStart(&x, &y);
        return y;
    }

    // The dropdowns of the shown panel that the user can reach.
    std::vector<wxWindow*> ShownDropdowns() const
    {
        std::vector<wxWindow*> all, shown;
        Dropdowns(Pane()->GetShownPanel(), all);
        for (wxWindow* dropdown : all)
            if (dropdown->IsShownOnScreen() && dropdown->IsEnabled())
                shown.push_back(dropdown);
        return shown;
    }
    // The pane scrolled so that the window stands at its top.
    void ScrollToTop(wxWindow* window)
    {
        int unitX = 0, unitY = 0;
        Pane()->GetScrollPixelsPerUnit(&unitX, &unitY);
        const int below = window->GetScreenRect().y - PaneArea().y;
        Pane()->Scroll(0, std::max(0, ViewStartY() + below / std::max(unitY, 1)));
        qlmtest::Flush();
    }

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
            // (Its fields measured on the screen may fold the panel's
            // grids anew, and move the sections below.)
            ASSERT_TRUE(PumpUntil([&] { return !section->IsCollapsed() && !FieldsStillToFit(*panel); }))
                << section->GetLabel();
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

// The wheel over a closed dropdown of a panel of the selection or of a tool
// scrolls the pane, as over any other part of it, and leaves the dropdown's
// entry, the record, the map and the keyboard's focus as they were: a
// house's light source, a city wall's battlements, a tower's edge, a
// contour region's type.
TEST_F(PropertiesPaneFirstUse, TheWheelOverAClosedDropdownScrollsThePaneAndChangesNothing)
{
    for (const int tool : {TOOL_BUILDING, TOOL_CITY_WALL, TOOL_WALL_TOWER, TOOL_CONTOUR_REGION}) {
        SCOPED_TRACE(FindToolInfo(tool)->tooltip);
        // (Picked as the palette picks it: the small frame's palette may
        // show the tool's button out of sight.)
        auto* picked = new wxCommandEvent(ToolChangedEvent, 0);
        picked->SetInt(tool);
        picked->SetExtraLong(GetToolKind(tool));
        frame->GetEventHandler()->QueueEvent(picked);
        ASSERT_TRUE(PumpUntil([&] { return frame->GetViewContext().ToolId == tool; }));
        OpenEverySection();
        const int steps = CurrentStep();
        ASSERT_GT(Pane()->GetShownPanel()->GetSize().y, PaneArea().height) << "the pane has room to scroll";
        const std::vector<wxWindow*> dropdowns = ShownDropdowns();
        ASSERT_FALSE(dropdowns.empty());
        bool scrolled = false;
        for (wxWindow* dropdown : dropdowns) {
            ScrollToTop(dropdown);
            if (!PaneArea().Contains(dropdown->GetScreenRect()))
                continue;
            SCOPED_TRACE(dropdown->GetClassInfo()->GetClassName());
            const std::string before = Shown(dropdown);
            const int top = ViewStartY();
            for (const int notches : {-1, 1}) {
                wxWindow* const focusBefore = wxWindow::FindFocus();
                WheelCount wheel;
                ASSERT_TRUE(qlmtest::TurnWheelAt(dropdown->GetScreenRect().GetPosition() +
                                                     dropdown->GetSize() / 2,
                                                 notches));
                ASSERT_TRUE(PumpUntil([&] { return wheel.turns > 0; }));
                qlmtest::Flush();
                EXPECT_EQ(Shown(dropdown), before) << "the wheel changed the dropdown";
                // Nor does the keyboard's focus move to a field under the
                // pointer, where typing would change the item.
                EXPECT_EQ(wxWindow::FindFocus(), focusBefore) << "the wheel moved the focus";
                if (notches < 0)
                    scrolled = scrolled || ViewStartY() > top;
            }
        }
        EXPECT_TRUE(scrolled) << "the wheel never scrolled the pane";
        EXPECT_EQ(CurrentStep(), steps);
        EXPECT_FALSE(view->GetDocument()->IsModified());
    }
}
