// The main toolbars and the options bars on a frame narrower than their one
// row: in German, whose lists are wider, at the frame's first width, and in
// English on frames as wide as a laptop's screen and a portrait monitor.
// Every tool and list of every main toolbar, and every control of every
// tool's options bar, is shown whole, inside its toolbar and inside the
// frame, so that none can be lost past the frame's right edge.
#include <gtest/gtest.h>

#include "app/MainFrameIds.h"
#include "ui/ItemTypeUiFactories.h"
#include "ui/ToolOptionsWndWx.h"

#include <wx/aui/auibar.h>

#include <ostream>
#include <string>
#include <vector>

#include "app/FirstUseFixture.h"

using namespace qlmtest::firstuse;

namespace {

struct ToolbarCase {
    const char* name;
    int language;  // the interface language setting (0 English, 2 German)
    wxSize frame;
};

void PrintTo(const ToolbarCase& c, std::ostream* out)
{
    *out << c.name;
}

class ToolbarRowsFirstUse : public FirstUse, public ::testing::WithParamInterface<ToolbarCase> {
protected:
    void SetUp() override
    {
        interfaceLanguage = GetParam().language;
        frameSize = GetParam().frame;
        FirstUse::SetUp();
        // A fresh home fills the screen: the frame is made as wide as the
        // case's.
        if (frame->IsMaximized())
            frame->Restore();
        frame->SetSize(frameSize);
        ASSERT_TRUE(PumpUntil([&] { return frame->GetSize() == frameSize; }));
        qlmtest::Settle();
    }
};

TEST_P(ToolbarRowsFirstUse, EveryToolOfTheMainToolbarsLiesWithinItsToolbarAndTheFrame)
{
    NewMap();
    qlmtest::Settle();
    const wxRect client(frame->ClientToScreen(wxPoint(0, 0)), frame->GetClientSize());
    std::vector<std::string> faults;
    int tools = 0;
    for (int index = 0; index < TOOLBAR_COUNT; ++index) {
        wxAuiToolBar* bar = frame->GetToolbar(MainToolbar(index));
        ASSERT_NE(bar, nullptr);
        ASSERT_TRUE(bar->IsShownOnScreen()) << index;
        const wxRect barBox = bar->GetScreenRect();
        for (size_t i = 0; i < bar->GetToolCount(); ++i) {
            wxAuiToolBarItem* tool = bar->FindToolByIndex(int(i));
            if (!tool || tool->GetKind() == wxITEM_SEPARATOR)
                continue;
            ++tools;
            wxRect box = bar->GetToolRect(tool->GetId());
            box.SetPosition(bar->ClientToScreen(box.GetPosition()));
            if (wxWindow* control = tool->GetWindow())
                box = control->GetScreenRect();
            const std::string what = "toolbar " + std::to_string(index) + " tool " + std::to_string(tool->GetId());
            if (!bar->GetToolFitsByIndex(int(i)) || box.IsEmpty())
                faults.push_back(what + " is not shown");
            else if (!barBox.Contains(box))
                faults.push_back(what + " lies past its toolbar (" + std::to_string(box.GetRight()) + " against " +
                                 std::to_string(barBox.GetRight()) + ")");
            else if (!client.Contains(box))
                faults.push_back(what + " lies past the frame (" + std::to_string(box.GetRight()) + " against " +
                                 std::to_string(client.GetRight()) + ")");
        }
    }
    EXPECT_GT(tools, 30);
    std::string all;
    for (const std::string& fault : faults)
        all += fault + "\n";
    EXPECT_TRUE(faults.empty()) << all;
}

// Where a shown window lies outside the box it must lie in, a fault naming
// it; then the same for its shown children within it. (A row without
// controls, the light source's, has no size.)
void CollectOutside(wxWindow* window, const wxRect& within, const std::string& where, std::vector<std::string>& faults)
{
    const wxRect box = window->GetScreenRect();
    if (box.IsEmpty() && window->GetChildren().empty())
        return;
    if (!within.Contains(box)) {
        faults.push_back(where + ": " + std::string(wxString(window->GetClassInfo()->GetClassName()).utf8_str()) + " \"" +
                         std::string(window->GetLabel().utf8_str()) + "\" at " + std::to_string(box.x) + ", " +
                         std::to_string(box.y) + " to " + std::to_string(box.GetRight()) + ", " +
                         std::to_string(box.GetBottom()) + " lies past " + std::to_string(within.GetRight()) + ", " +
                         std::to_string(within.GetBottom()));
        return;
    }
    const wxRect inside(window->ClientToScreen(wxPoint(0, 0)), window->GetClientSize());
    for (wxWindow* child : window->GetChildren())
        if (child->IsShown() && !child->IsTopLevel())
            CollectOutside(child, inside, where, faults);
}

TEST_P(ToolbarRowsFirstUse, EveryControlOfEveryOptionsBarLiesWithinItsBarAndTheFrame)
{
    NewMap();
    qlmtest::Settle();
    CToolOptionsWndWx* options = frame->GetToolOptionsPane();
    const wxRect client(frame->ClientToScreen(wxPoint(0, 0)), frame->GetClientSize());
    std::vector<std::string> faults;
    for (int i = 0; i < kOptionsToolbarCount; ++i) {
        const COptionsToolbarRow& row = GetOptionsToolbarRow(i);
        COptionsToolbar* toolbar = options->FindToolbar(row.kind, row.tools[0]);
        ASSERT_NE(toolbar, nullptr) << row.name;
        frame->SetCurrentTool(row.tools[0], row.kind, true, false);
        ASSERT_TRUE(PumpUntil([&] { return options->GetShownToolbar() == toolbar && toolbar->IsShownOnScreen(); }))
            << row.name;
        qlmtest::Flush();
        // The bar's pane lies within the frame, each control within the
        // bar, and the bar covers none of the maps' window.
        CollectOutside(options, client, row.name, faults);
        if (options->GetScreenRect().Intersects(frame->GetClientWindow()->GetScreenRect()))
            faults.push_back(std::string(row.name) + ": the bar lies over the maps' window");
    }
    std::string all;
    for (const std::string& fault : faults)
        all += fault + "\n";
    EXPECT_TRUE(faults.empty()) << all;
}

// Settings > Reset Workspace..., with the options bar floated first or
// not, then a drawing tool: every bar of the top docks, the palette, the
// side panes and the maps' window each lie apart, within the frame.
TEST_P(ToolbarRowsFirstUse, AfterResetWorkspaceNoBarOrPaneLiesOverAnother)
{
    NewMap();
    qlmtest::Settle();
    wxAuiManager& aui = frame->GetAuiManager();
    CToolOptionsWndWx* options = frame->GetToolOptionsPane();
    for (const bool floated : {false, true}) {
        SCOPED_TRACE(floated ? "the options bar floated first" : "nothing floated first");
        if (floated) {
            aui.GetPane(options).Float();
            aui.Update();
            ASSERT_TRUE(PumpUntil([&] { return wxGetTopLevelParent(options) != frame; }));
        }
        {
            qlmtest::DialogAnswerHook yes(wxID_YES);
            Command(8122);
            EXPECT_EQ(yes.Answered().size(), 1u);
        }
        frame->SetCurrentTool(TOOL_LANDMASS, 1, true, false);
        ASSERT_TRUE(PumpUntil([&] { return options->GetShownToolbar() == options->FindToolbar(1, TOOL_LANDMASS); }));
        qlmtest::Settle();
        ASSERT_EQ(wxGetTopLevelParent(options), frame) << "the options bar docks again";
        std::vector<wxWindow*> windows{options, frame->GetToolPalette(), frame->GetClientWindow()};
        for (int index = 0; index < TOOLBAR_COUNT; ++index)
            windows.push_back(frame->GetToolbar(MainToolbar(index)));
        for (const char* pane : {"Mini Map", "Layers", "Presets", "Properties"})
            if (wxAuiPaneInfo& info = aui.GetPane(wxString::FromAscii(pane)); info.IsOk() && info.IsShown())
                windows.push_back(info.window);
        const wxRect client(frame->ClientToScreen(wxPoint(0, 0)), frame->GetClientSize());
        for (size_t i = 0; i < windows.size(); ++i) {
            const wxRect a = windows[i]->GetScreenRect();
            EXPECT_TRUE(client.Contains(a)) << windows[i]->GetName();
            for (size_t k = i + 1; k < windows.size(); ++k)
                EXPECT_FALSE(a.Intersects(windows[k]->GetScreenRect()))
                    << windows[i]->GetName() << " lies over " << windows[k]->GetName();
        }
    }
}

// A frame narrowed wraps the toolbars; widened again so that one row holds
// them all, they stand in one row again, in their order.
class ToolbarWrapFirstUse : public FirstUse {};

TEST_F(ToolbarWrapFirstUse, TheMainToolbarsWrapWhenTheFrameNarrowsAndComeBackWhenItWidens)
{
    NewMap();
    wxAuiManager& aui = frame->GetAuiManager();
    const auto rows = [&] {
        std::vector<int> out;
        for (int index = 0; index < TOOLBAR_COUNT; ++index)
            out.push_back(aui.GetPane(frame->GetToolbar(MainToolbar(index))).dock_row);
        return out;
    };
    int across = 0;
    for (int index = 0; index < TOOLBAR_COUNT; ++index)
        across += frame->GetToolbar(MainToolbar(index))->GetBestSize().x;
    const std::vector<int> before = rows();
    const wxSize wide = frame->GetSize();
    frame->SetSize(wxSize(across / 2, wide.y));
    ASSERT_TRUE(PumpUntil([&] { return rows() != before; })) << "no toolbar took a new row";
    const std::vector<int> narrow = rows();
    for (size_t i = 1; i < narrow.size(); ++i)
        EXPECT_GE(narrow[i], narrow[i - 1]) << "the toolbars keep their order";
    frame->SetSize(wide);
    ASSERT_TRUE(PumpUntil([&] { return frame->GetSize() == wide; }));
    qlmtest::Settle();
    EXPECT_EQ(rows(), before);
}

INSTANTIATE_TEST_SUITE_P(Frames, ToolbarRowsFirstUse,
                         ::testing::Values(ToolbarCase{"GermanAtTheFirstWidth", 2, wxSize(1200, 940)},
                                           ToolbarCase{"EnglishOnALaptopsWidth", 0, wxSize(1366, 740)},
                                           ToolbarCase{"EnglishOnAPortraitMonitorsWidth", 0, wxSize(1080, 940)},
                                           ToolbarCase{"EnglishOnAnXgaScreen", 0, wxSize(1000, 740)}),
                         [](const ::testing::TestParamInfo<ToolbarCase>& info) { return info.param.name; });

}  // namespace
