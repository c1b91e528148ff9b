// The main toolbars on a frame narrower than their one row: in German,
// whose lists are wider, at the frame's first width, and in English on a
// frame as wide as a portrait monitor. Every tool and list of every main
// toolbar is shown whole, inside its toolbar and inside the frame, so that
// none can be lost past the frame's right edge.
#include <gtest/gtest.h>

#include "app/MainFrameIds.h"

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
                                           ToolbarCase{"EnglishOnAPortraitMonitorsWidth", 0, wxSize(1080, 940)},
                                           ToolbarCase{"EnglishOnAnXgaScreen", 0, wxSize(1000, 740)}),
                         [](const ::testing::TestParamInfo<ToolbarCase>& info) { return info.param.name; });

}  // namespace
