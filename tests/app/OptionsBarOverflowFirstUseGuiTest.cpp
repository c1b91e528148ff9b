// Every tool's options bar on a frame narrower than the bar: as wide as a
// portrait monitor, and filling the screen it runs on (a laptop's under
// first_use_on_a_1366x768x24_screen). The bar stays one line high; what
// does not fit lies behind the button at its right end, and pressing that
// button through the pointer shows every control of the bar whole within
// the frame and the screen, then the bar's start again.
#include <gtest/gtest.h>

#include "records/ToolTable.h"
#include "ui/FieldWidth.h"
#include "ui/ItemTypeUiFactories.h"
#include "ui/ToolOptionsWndWx.h"
#include "ui/toolbars/LandmassToolbar.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/control.h>
#include <wx/display.h>

#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "app/FirstUseFixture.h"

using namespace qlmtest::firstuse;

namespace {

struct FrameCase {
    const char* name;
    wxSize frame;  // a zero size: the screen's work area
};

void PrintTo(const FrameCase& c, std::ostream* out)
{
    *out << c.name;
}

class OptionsBarOverflowFirstUse : public FirstUse, public ::testing::WithParamInterface<FrameCase> {
protected:
    void SetUp() override
    {
        if (GetParam().frame != wxSize())
            frameSize = GetParam().frame;
        FirstUse::SetUp();
        // The frame as large as asked, whatever the start made of it.
        const wxRect box = GetParam().frame == wxSize() ? wxDisplay(0u).GetClientArea()
                                                        : wxRect(framePosition, GetParam().frame);
        frame->Maximize(false);
        frame->SetSize(box);
        ASSERT_TRUE(PumpUntil([&] { return frame->GetSize() == box.GetSize(); }));
        qlmtest::Settle();
    }

    void ShowBar(const COptionsToolbarRow& row, COptionsToolbar* toolbar)
    {
        CToolOptionsWndWx* options = frame->GetToolOptionsPane();
        frame->SetCurrentTool(row.tools[0], row.kind, true, false);
        ASSERT_TRUE(PumpUntil([&] {
            return options->GetShownToolbar() == toolbar && toolbar->IsShownOnScreen() &&
                   !FieldsStillToFit(*toolbar) && BarOnScreen(*toolbar);
        })) << row.name;
        qlmtest::Settle();
    }
};

TEST_P(OptionsBarOverflowFirstUse, EveryControlOfEveryOptionsBarCanBeShownWholeOnOneLine)
{
    NewMap();
    CToolOptionsWndWx* options = frame->GetToolOptionsPane();
    wxButton* more = options->GetOverflowButton();
    ASSERT_NE(more, nullptr);
    const wxRect client(frame->ClientToScreen(wxPoint(0, 0)), frame->GetClientSize());
    const int height = options->GetSize().y;
    int cut = 0;
    std::vector<std::string> faults;
    for (int i = 0; i < kOptionsToolbarCount; ++i) {
        const COptionsToolbarRow& row = GetOptionsToolbarRow(i);
        COptionsToolbar* toolbar = options->FindToolbar(row.kind, row.tools[0]);
        ASSERT_NE(toolbar, nullptr) << row.name;
        ShowBar(row, toolbar);
        const std::string where = std::string("bar ") + row.name;
        const int right = client.GetRight() < wxDisplay(0u).GetGeometry().GetRight()
                              ? client.GetRight()
                              : wxDisplay(0u).GetGeometry().GetRight();
        const bool fits = toolbar->GetScreenRect().GetRight() <= right;
        cut += more->IsShownOnScreen() ? 1 : 0;
        if (fits == more->IsShownOnScreen())
            faults.push_back(where + (fits ? ": a bar that fits shows the button" : ": a bar cut shows no button"));
        // Each part of the bar the button shows, until it gives back the
        // start.
        CollectBarControlsNeverShown(*toolbar, where, faults);
        if (options->GetSize().y != height)
            faults.push_back(where + ": the bar's height went from " + std::to_string(height) + " to " +
                             std::to_string(options->GetSize().y));
    }
    EXPECT_GT(cut, 0) << "no bar was wider than this frame";
    std::string all;
    for (const std::string& fault : faults)
        all += fault + "\n";
    EXPECT_TRUE(faults.empty()) << faults.size() << " faults:\n" << all;
}

// The Landmass bar's last check box, past the frame's edge at first: the
// keyboard's focus brings it into view, and behind the button a click of
// the pointer ticks it.
TEST_P(OptionsBarOverflowFirstUse, TheLandmassBarsLastCheckBoxTakesTheFocusAndAClickBehindTheButton)
{
    NewMap();
    PickTool(wxS("Landmass Tool"));
    CToolOptionsWndWx* options = frame->GetToolOptionsPane();
    auto* toolbar = dynamic_cast<CLandmassToolbar*>(options->GetShownToolbar());
    ASSERT_NE(toolbar, nullptr);
    ASSERT_TRUE(PumpUntil([&] { return toolbar->IsShownOnScreen() && !FieldsStillToFit(*toolbar); }));
    qlmtest::Settle();
    auto* snap = dynamic_cast<wxCheckBox*>(toolbar->FindWindow(CLandmassToolbar::ID_SNAP_TO_EDGE));
    ASSERT_NE(snap, nullptr);
    ASSERT_FALSE(BarSeen(*toolbar).Contains(snap->GetScreenRect())) << "the bar fits this frame";

    snap->SetFocus();
    EXPECT_TRUE(PumpUntil([&] { return BarSeen(*toolbar).Contains(snap->GetScreenRect()); }))
        << "the focus did not bring the check box into view";

    // Back to the bar's start, then through the button to the check box.
    for (int press = 0; press < 8 && toolbar->GetPosition().x != 0; ++press)
        ASSERT_TRUE(PressBarMore(*toolbar));
    for (int press = 0; press < 8 && !BarSeen(*toolbar).Contains(snap->GetScreenRect()); ++press)
        ASSERT_TRUE(PressBarMore(*toolbar));
    ASSERT_TRUE(BarSeen(*toolbar).Contains(snap->GetScreenRect()));
    const bool ticked = snap->GetValue();
    ClickWindow(snap, 0.1);
    EXPECT_TRUE(PumpUntil([&] { return snap->GetValue() != ticked; })) << "the click did not reach the check box";
}

INSTANTIATE_TEST_SUITE_P(Frames, OptionsBarOverflowFirstUse,
                         ::testing::Values(FrameCase{"AsWideAsAPortraitMonitor", wxSize(1080, 940)},
                                           FrameCase{"FillingTheScreen", wxSize()}),
                         [](const ::testing::TestParamInfo<FrameCase>& info) { return info.param.name; });

}  // namespace
