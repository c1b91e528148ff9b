// The frame on a laptop's screen (1366 x 768), as a new user first sees it:
// the frame filling the screen, a new map. The side columns narrow by their
// sashes down to what their panes' controls need, and every tool of the
// palette can be reached. The tests run on such a screen
// (first_use_on_a_1366x768x24_screen, with the toolkit's overlay scroll
// bars, as users have them) and on every other screen the frame fills.
#include <gtest/gtest.h>

#include "ui/LayersWnd.h"
#include "ui/PresetPaletteWnd.h"
#include "ui/PropertiesWndWx.h"
#include "ui/CanvasPropPanel.h"
#include "ui/ToolWnd.h"

#include <wx/aui/aui.h>
#include <wx/display.h>
#include <wx/tglbtn.h>

#include "app/FirstUseFixture.h"

using namespace qlmtest::firstuse;

namespace {

class LaptopFirstUse : public FirstUse {
protected:
    void SetUp() override
    {
        FirstUse::SetUp();
        frame->SetSize(wxDisplay(0u).GetClientArea());
        qlmtest::Flush();
        NewMap();
        qlmtest::Flush();
    }

    // Presses the pointer on the sash beside a docked pane's column (on
    // the map's side of it) and lets it go at x on the screen.
    void DragColumnSash(wxWindow* paneWindow, int toX)
    {
        wxAuiManager& aui = frame->GetAuiManager();
        const wxAuiPaneInfo& pane = aui.GetPane(paneWindow);
        ASSERT_TRUE(pane.IsOk() && pane.IsDocked());
        const int sash = aui.GetArtProvider()->GetMetric(wxAUI_DOCKART_SASH_SIZE);
        const wxRect rect = pane.rect;
        const int x = pane.dock_direction == wxAUI_DOCK_LEFT ? rect.GetRight() + 1 + sash / 2 : rect.x - 1 - sash / 2;
        const wxPoint from = frame->ClientToScreen(wxPoint(x, rect.y + rect.height / 2));
        wxUIActionSimulator sim;
        for (int i = 0; i < 10 && wxGetMousePosition() != from; ++i) {
            sim.MouseMove(from);
            qlmtest::Flush();
        }
        sim.MouseDown(wxMOUSE_BTN_LEFT);
        qlmtest::Flush();
        for (int step = 1; step <= 4; ++step) {
            sim.MouseMove(wxPoint(from.x + (toX - from.x) * step / 4, from.y));
            qlmtest::Flush();
        }
        sim.MouseUp(wxMOUSE_BTN_LEFT);
        qlmtest::Flush();
    }

    // What a pane's controls need across, laid side by side.
    static int Need(wxWindow* pane) { return pane->GetSizer()->CalcMin().x; }

    // Every shown control of the pane lies whole within it.
    static void ExpectControlsWithin(wxWindow* pane)
    {
        const wxRect inside(pane->GetScreenPosition(), pane->GetClientSize());
        for (wxWindow* child : pane->GetChildren()) {
            if (!child->IsShown())
                continue;
            const wxRect box = child->GetScreenRect();
            EXPECT_TRUE(inside.Contains(box)) << child->GetClassInfo()->GetClassName() << " " << child->GetLabel()
                                              << " at " << box.x << " to " << box.GetRight() << " in " << inside.x
                                              << " to " << inside.GetRight();
        }
    }
};

}  // namespace

TEST_F(LaptopFirstUse, TheSideColumnsNarrowByTheirSashesDownToWhatTheirPanesNeed)
{
    CLayersWnd* layers = frame->GetLayersPane();
    CPresetPaletteWnd* presets = frame->GetPresetPane();
    CPropertiesWndWx* properties = frame->GetPropertiesPane();
    ASSERT_TRUE(layers->IsShownOnScreen() && presets->IsShownOnScreen() && properties->IsShownOnScreen());

    // The left column, dragged towards the palette past what it needs.
    const int leftBefore = layers->GetSize().x;
    DragColumnSash(layers, layers->GetScreenPosition().x + 20);
    ASSERT_TRUE(PumpUntil([&] { return layers->GetSize().x != leftBefore; }))
        << "the left column stays " << leftBefore << " px wide";
    EXPECT_LT(layers->GetSize().x, leftBefore);
    // To its controls and its border.
    EXPECT_NEAR(layers->GetSize().x, Need(layers), 2);
    ExpectControlsWithin(layers);

    // The right column, dragged towards the screen's edge.
    const int rightBefore = presets->GetSize().x;
    DragColumnSash(presets, presets->GetScreenRect().GetRight() - 20);
    ASSERT_TRUE(PumpUntil([&] { return presets->GetSize().x != rightBefore; }))
        << "the right column stays " << rightBefore << " px wide";
    EXPECT_LT(presets->GetSize().x, rightBefore);
    EXPECT_GE(presets->GetSize().x, Need(presets));
    ExpectControlsWithin(presets);
    // The map's panel, shown while nothing is picked, is whole across: the
    // column stops where the panel would start to scroll.
    ASSERT_EQ(properties->GetShownPanel(), static_cast<wxWindow*>(properties->GetCanvasPanel()));
    int across = 0;
    properties->GetVirtualSize(&across, nullptr);
    EXPECT_LE(across, properties->GetClientSize().x);
    EXPECT_EQ(properties->GetViewStart().x, 0);
    EXPECT_LT(properties->GetClientSize().x - across, properties->GetSize().x / 4)
        << "the column stops short of the panel's width";
}

TEST_F(LaptopFirstUse, EveryToolOfThePaletteLiesWithinTheFrameOrBehindAScrollBarInSight)
{
    CToolWnd* palette = frame->GetToolPalette();
    ASSERT_TRUE(palette && palette->IsShownOnScreen());
    std::vector<wxBitmapToggleButton*> buttons;
    std::vector<wxWindow*> open{palette};
    while (!open.empty()) {
        wxWindow* window = open.back();
        open.pop_back();
        for (wxWindow* child : window->GetChildren()) {
            if (auto* button = dynamic_cast<wxBitmapToggleButton*>(child); button && button->IsShown())
                buttons.push_back(button);
            open.push_back(child);
        }
    }
    ASSERT_FALSE(buttons.empty());

    const wxRect shown = wxRect(palette->GetScreenPosition(), palette->GetClientSize()).Intersect(
        wxRect(frame->ClientToScreen(wxPoint(0, 0)), frame->GetClientSize()));
    int tall = 0;
    palette->GetVirtualSize(nullptr, &tall);
    if (tall > palette->GetClientSize().y) {
        // It scrolls: its bar takes room of its own beside the buttons, in
        // sight without the pointer over it.
        EXPECT_LT(palette->GetClientSize().x, palette->GetSize().x) << "the scroll bar shows only under the pointer";
    }
    for (wxBitmapToggleButton* button : buttons) {
        // Scrolled into sight as the scroll bar brings it.
        const wxRect before = button->GetScreenRect();
        int step = 1;
        palette->GetScrollPixelsPerUnit(nullptr, &step);
        if (step > 0 && (before.y < shown.y || before.GetBottom() > shown.GetBottom()))
            palette->Scroll(-1, palette->GetViewStart().y + (before.GetBottom() - shown.GetBottom() + step - 1) / step);
        qlmtest::Flush();
        const wxRect box = button->GetScreenRect();
        EXPECT_TRUE(shown.Contains(box)) << button->GetToolTipText() << " at " << box.x << ", " << box.y << " to "
                                         << box.GetRight() << ", " << box.GetBottom() << "; in sight "
                                         << shown.x << ", " << shown.y << " to " << shown.GetRight() << ", "
                                         << shown.GetBottom();
        palette->Scroll(-1, 0);
    }
}
