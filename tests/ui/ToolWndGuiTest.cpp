// The tool palette: its sections and buttons, the current tool, the clicks
// that ask the main frame for a tool, the images at each UI size (and what
// an unreadable one leaves), and how it refits when a section folds.
#include "ui/ToolWnd.h"

#include "document/TestFiles.h"
#include "render/DataFolders.h"
#include "support/GuiTestSupport.h"
#include "support/TestMainFrame.h"
#include "records/ToolTable.h"
#include "ui/wxCollapsibleSleak.h"
#include "view/ViewEvents.h"
#include "view/ViewHost.h"

#include <wx/aui/framemanager.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/log.h>
#include <wx/tglbtn.h>
#include <wx/tooltip.h>
#include <wx/uiaction.h>

#include <cstring>
#include <filesystem>
#include <fstream>

namespace {

using qlmtest::CTestMainFrame;

// Whether two bitmaps hold the same pixels (colour and alpha).
bool SamePixels(const wxBitmap& a, const wxBitmap& b)
{
    if (!a.IsOk() || !b.IsOk() || a.GetSize() != b.GetSize())
        return false;
    const wxImage x = a.ConvertToImage();
    const wxImage y = b.ConvertToImage();
    const size_t n = size_t(x.GetWidth()) * size_t(x.GetHeight());
    if (std::memcmp(x.GetData(), y.GetData(), n * 3) != 0)
        return false;
    if (x.HasAlpha() != y.HasAlpha())
        return false;
    return !x.HasAlpha() || std::memcmp(x.GetAlpha(), y.GetAlpha(), n) == 0;
}

wxBitmap FileImage(const wxString& name)
{
    wxImage image;
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
        wxImage::AddHandler(new wxPNGHandler);
    image.LoadFile(wxS(QLM_SOURCE_RESOURCES) + name, wxBITMAP_TYPE_PNG);
    return wxBitmap(image);
}

class ToolPalette : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_oldResources = GetResourceFolder();
        SetResourceFolder(wxS(QLM_SOURCE_RESOURCES));
        frame = new CTestMainFrame;
        palette = new CToolWnd(frame, 6000, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL);
        palette->SetPosition(wxPoint(0, 0));
        qlmtest::Settle();
    }
    void TearDown() override
    {
        delete frame;
        SetResourceFolder(m_oldResources);
    }
    // A click on a tool's button as the toolkit reports it.
    void Click(int tool)
    {
        wxBitmapToggleButton* button = palette->GetToolButton(tool);
        button->SetValue(!button->GetValue());
        wxCommandEvent click(wxEVT_TOGGLEBUTTON, button->GetId());
        click.SetEventObject(button);
        click.SetInt(button->GetValue());
        button->GetEventHandler()->ProcessEvent(click);
    }
    std::vector<int> Pressed() const
    {
        std::vector<int> pressed;
        for (int tool = 0; tool < TOOL_NONE; ++tool)
            if (palette->GetToolButton(tool)->GetValue())
                pressed.push_back(tool);
        return pressed;
    }

    wxString m_oldResources;
    CTestMainFrame* frame = nullptr;
    CToolWnd* palette = nullptr;
};

TEST_F(ToolPalette, SectionsButtonsAndTooltipsAfterConstruction)
{
    EXPECT_EQ(palette->GetCurrentTool(), TOOL_NONE);
    EXPECT_TRUE(Pressed().empty());
    EXPECT_EQ(palette->GetUISize(), 0);
    const char* titles[] = {"Basic Tools", "Overland Tools", "Dungeon Tools", "City Tools"};
    for (int s = 0; s < 4; ++s) {
        wxCollapsibleSleak* section = palette->GetSection(s);
        ASSERT_NE(section, nullptr);
        EXPECT_EQ(section->GetLabel(), wxString::FromAscii(titles[s]));
        EXPECT_EQ(section->GetId(), GetToolSection(s).windowId);
        EXPECT_FALSE(section->IsCollapsed());
        EXPECT_FALSE(section->IsCheckBoxShown());
        // Three to a row in display order: a button lies right of the one
        // before it in its row and below the row above.
        const ToolSectionInfo& info = GetToolSection(s);
        for (int i = 1; i < info.toolCount; ++i) {
            const wxRect before = palette->GetToolButton(info.tools[size_t(i - 1)])->GetRect();
            const wxRect here = palette->GetToolButton(info.tools[size_t(i)])->GetRect();
            if (i % 3 == 0)
                EXPECT_GT(here.y, before.y) << titles[s] << " " << i;
            else
                EXPECT_TRUE(here.x > before.x && here.y == before.y) << titles[s] << " " << i;
        }
    }
    // The button 6042 is the city wall tool's, with its own picture; the
    // city wall draws, so it can be picked, and so can the wall tower beside
    // it.
    wxBitmapToggleButton* cityWall = palette->GetToolButton(TOOL_CITY_WALL);
    EXPECT_EQ(cityWall->GetId(), 6042);
    EXPECT_EQ(cityWall->GetToolTipText(), wxS("City Wall Tool"));
    EXPECT_TRUE(cityWall->IsEnabled());
    EXPECT_TRUE(SamePixels(cityWall->GetBitmap(), FileImage(wxS("/Toolwnd Buttons/CastleWallTool.png"))));
    EXPECT_EQ(palette->GetToolButton(TOOL_WALL_TOWER)->GetId(), 6043);
    EXPECT_EQ(palette->GetToolButton(TOOL_WALL_TOWER)->GetToolTipText(), wxS("Wall Tower Tool"));
    EXPECT_TRUE(palette->GetToolButton(TOOL_WALL_TOWER)->IsEnabled());
    EXPECT_TRUE(SamePixels(palette->GetToolImage(TOOL_WALL_TOWER),
                           FileImage(wxS("/Toolwnd Buttons/WallTowerTool.png"))));
    EXPECT_EQ(palette->GetToolButton(TOOL_MEASURE)->GetToolTipText(), wxS("Measure Tool (E)"));
    EXPECT_TRUE(palette->GetToolButton(TOOL_MEASURE)->IsEnabled());
    // Symbols are stamped with the feature tool: it can be picked.
    EXPECT_EQ(palette->GetToolButton(TOOL_FEATURE)->GetToolTipText(), wxS("Feature Tool (F)"));
    EXPECT_TRUE(palette->GetToolButton(TOOL_FEATURE)->IsEnabled());
    EXPECT_EQ(palette->GetToolButton(-1), nullptr);
    EXPECT_EQ(palette->GetToolButton(TOOL_NONE), nullptr);
}

TEST_F(ToolPalette, SetToolShowsOneToolOrNone)
{
    struct Case {
        int current;
        int set;
        int expected;
    };
    const Case cases[] = {
        {TOOL_NONE, TOOL_RIVER, TOOL_RIVER},
        {TOOL_LANDMASS, TOOL_LANDMASS, TOOL_LANDMASS},
        {TOOL_LANDMASS, TOOL_NONE, TOOL_NONE},
        {TOOL_LANDMASS, 41, TOOL_NONE},
        {TOOL_LANDMASS, -1, TOOL_NONE},
        {TOOL_SELECT, TOOL_WINDROSE, TOOL_WINDROSE},
    };
    for (const Case& test : cases) {
        palette->SelectTool(test.current);
        palette->SetTool(test.set);
        EXPECT_EQ(palette->GetCurrentTool(), test.expected) << test.set;
        const std::vector<int> pressed = Pressed();
        if (test.expected == TOOL_NONE)
            EXPECT_TRUE(pressed.empty()) << test.set;
        else
            EXPECT_EQ(pressed, std::vector<int>{test.expected}) << test.set;
    }
    // The current id changes nothing, even a button released meanwhile.
    palette->SelectTool(TOOL_ROAD);
    palette->GetToolButton(TOOL_ROAD)->SetValue(false);
    palette->SetTool(TOOL_ROAD);
    EXPECT_FALSE(palette->GetToolButton(TOOL_ROAD)->GetValue());
    palette->ResetTools();
    EXPECT_EQ(palette->GetCurrentTool(), TOOL_NONE);
    EXPECT_TRUE(Pressed().empty());
    EXPECT_EQ(frame->CountEvents(ToolChangedEvent), 0);
}

TEST_F(ToolPalette, AClickPressesItsButtonAloneAndAsksTheFrameForTheTool)
{
    palette->SelectTool(TOOL_LANDMASS);
    Click(TOOL_MEASURE);
    EXPECT_EQ(Pressed(), std::vector<int>{TOOL_MEASURE});
    EXPECT_EQ(palette->GetCurrentTool(), TOOL_MEASURE);
    // Queued, not processed at once.
    EXPECT_EQ(frame->CountEvents(ToolChangedEvent), 0);
    wxTheApp->ProcessPendingEvents();
    ASSERT_EQ(frame->CountEvents(ToolChangedEvent), 1);
    EXPECT_EQ(frame->GetEvents().back().value, TOOL_MEASURE);
    EXPECT_EQ(frame->GetEvents().back().extra, 0);
    EXPECT_EQ(frame->GetEvents().back().id, 0);
    EXPECT_TRUE(frame->GetEvents().back().text.empty());

    frame->ClearEvents();
    Click(TOOL_WATER);
    // A click on the pressed button keeps it pressed and asks again.
    Click(TOOL_WATER);
    EXPECT_EQ(Pressed(), std::vector<int>{TOOL_WATER});
    wxTheApp->ProcessPendingEvents();
    ASSERT_EQ(frame->CountEvents(ToolChangedEvent), 2);
    for (const auto& event : frame->GetEvents()) {
        EXPECT_EQ(event.value, TOOL_WATER);
        EXPECT_EQ(event.extra, 1);
    }

    // Without a main frame the buttons follow and nothing is posted.
    frame->ClearEvents();
    SetViewHost(nullptr);
    Click(TOOL_CAVE);
    EXPECT_EQ(Pressed(), std::vector<int>{TOOL_CAVE});
    wxTheApp->ProcessPendingEvents();
    SetViewHost(frame);
    EXPECT_EQ(frame->CountEvents(ToolChangedEvent), 0);
}

TEST_F(ToolPalette, UISizeReadsItsImagesAndAnUnknownSizeOnlyRefits)
{
    palette->SetUISize(1);
    for (int tool = 0; tool < TOOL_NONE; ++tool) {
        const wxString name = wxS("/Toolwnd Buttons/") + wxString::FromAscii(FindToolInfo(tool)->image);
        EXPECT_TRUE(SamePixels(palette->GetToolButton(tool)->GetBitmap(), FileImage(name + wxS("MD.png")))) << tool;
    }
    EXPECT_EQ(CToolWnd::GetToolImagePath(TOOL_SELECT, 1), wxS("/Toolwnd Buttons/SelectToolMD.png"));
    const wxSize medium = palette->GetSize();

    palette->SetUISize(2);
    EXPECT_EQ(palette->GetToolImage(TOOL_SELECT).GetSize(), wxSize(48, 48));
    EXPECT_TRUE(SamePixels(palette->GetToolImage(TOOL_ROAD), FileImage(wxS("/Toolwnd Buttons/RoadToolLG.png"))));
    EXPECT_GT(palette->GetSize().y, medium.y);
    EXPECT_GT(palette->GetSize().x, medium.x);

    // A size outside 0 to 2 keeps the large images and refits to them.
    palette->SetSize(wxSize(10, 10));
    palette->SetUISize(3);
    EXPECT_EQ(palette->GetUISize(), 3);
    EXPECT_TRUE(SamePixels(palette->GetToolImage(TOOL_ROAD), FileImage(wxS("/Toolwnd Buttons/RoadToolLG.png"))));
    EXPECT_GT(palette->GetSize().y, medium.y);
}

// Counts the toolkit's assertions and log messages while it lives.
class CountingLog : public wxLog {
public:
    CountingLog() : m_old(wxLog::SetActiveTarget(this)), m_oldAssert(wxSetAssertHandler(&CountingLog::OnAssert))
    {
        s_asserts = 0;
    }
    ~CountingLog() override
    {
        wxLog::SetActiveTarget(m_old);
        wxSetAssertHandler(m_oldAssert);
    }
    int messages = 0;
    static int s_asserts;

protected:
    void DoLogRecord(wxLogLevel, const wxString&, const wxLogRecordInfo&) override { ++messages; }

private:
    static void OnAssert(const wxString&, int, const wxString&, const wxString&, const wxString&) { ++s_asserts; }
    wxLog* m_old;
    wxAssertHandler_t m_oldAssert;
};
int CountingLog::s_asserts = 0;

TEST_F(ToolPalette, AnUnreadableImageLeavesABlankImageOfItsSize)
{
    qlmtest::TempFolder folder;
    std::filesystem::create_directories(folder.Path() / "Toolwnd Buttons");
    std::ofstream(folder.Path() / "Toolwnd Buttons" / "SelectToolMD.png") << "not a picture";
    std::filesystem::copy_file(std::filesystem::path(QLM_SOURCE_RESOURCES) / "Toolwnd Buttons" / "RoadToolMD.png",
                               folder.Path() / "Toolwnd Buttons" / "RoadToolMD.png");
    SetResourceFolder(wxString::FromUTF8(folder.Path().string()));
    {
        CountingLog log;
        palette->SetUISize(1);
        wxLog::FlushActive();
        EXPECT_EQ(log.messages, 0);
        EXPECT_EQ(CountingLog::s_asserts, 0);
    }
    // The unreadable file and the missing ones: clear, at the medium size.
    for (int tool : {TOOL_SELECT, TOOL_BRIDGE}) {
        const wxBitmap& image = palette->GetToolImage(tool);
        ASSERT_TRUE(image.IsOk()) << tool;
        EXPECT_EQ(image.GetSize(), wxSize(32, 32));
        const wxImage pixels = image.ConvertToImage();
        ASSERT_TRUE(pixels.HasAlpha());
        EXPECT_EQ(pixels.GetAlpha(16, 16), 0);
        EXPECT_TRUE(palette->GetToolButton(tool)->GetBitmap().IsOk());
    }
    EXPECT_TRUE(SamePixels(palette->GetToolImage(TOOL_ROAD), FileImage(wxS("/Toolwnd Buttons/RoadToolMD.png"))));
}

TEST_F(ToolPalette, FoldingASectionLowersThePaletteWithoutNarrowingIt)
{
    // A palette docked in a frame's docking manager, wider than its content
    // as a docked pane may make it.
    auto* dockFrame = new wxFrame(nullptr, wxID_ANY, wxS("Dock"), wxPoint(0, 0), wxSize(600, 900));
    auto* docked = new CToolWnd(dockFrame, 6000, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL);
    wxAuiManager manager(dockFrame);
    const wxSize open = docked->GetSizer()->ComputeFittingClientSize(docked);
    manager.AddPane(docked, wxAuiPaneInfo().Name(wxS("Map Tools")).Left().BestSize(open).MinSize(open));
    dockFrame->Show();
    manager.Update();
    ResizeDockPane(docked, wxSize(open.x + 40, open.y), true, false);
    qlmtest::Settle();
    ASSERT_EQ(docked->GetSize().x, open.x + 40);

    wxCollapsibleSleak* basic = docked->GetSection(0);
    auto fold = [&](bool collapse) {
        basic->Collapse(collapse);
        wxCollapsiblePaneEvent changed(basic, basic->GetId(), collapse);
        basic->GetEventHandler()->ProcessEvent(changed);
    };
    fold(true);
    EXPECT_LT(docked->GetSize().y, open.y);
    EXPECT_EQ(docked->GetSize().x, open.x + 40);
    EXPECT_EQ(manager.GetPane(docked).best_size, docked->GetSize());
    fold(false);
    EXPECT_EQ(docked->GetSize().y, open.y);
    EXPECT_EQ(docked->GetSize().x, open.x + 40);

    // The sizing hook reports the fitting size, and applies it to the pane;
    // the pane may be lower (the palette scrolls), down to a section's head
    // and a row of buttons.
    wxSize minimum, best;
    docked->SyncPaneSize(false, &minimum, &best);
    const wxSize least(open.x, docked->GetLeastPaneHeight());
    EXPECT_LT(least.y, open.y);
    EXPECT_GT(least.y, docked->GetToolButton(TOOL_SELECT)->GetSize().y);
    EXPECT_EQ(minimum, least);
    EXPECT_EQ(best, open);
    docked->SyncPaneSize(true, nullptr, nullptr);
    EXPECT_EQ(manager.GetPane(docked).min_size, least);

    manager.UnInit();
    delete dockFrame;
}

// A button pressed at the foot of a scrolled palette stays where it is while
// the rest of its section lies below the view: the press ends on it and picks
// it. A button out of view that the keyboard moves to is scrolled in.
TEST_F(ToolPalette, APressAtTheFootOfTheViewPicksItsButtonAndTabScrollsTheNextOneIn)
{
    frame->Show();
    frame->Raise();
    wxBitmapToggleButton* cityWall = palette->GetToolButton(TOOL_CITY_WALL);
    wxBitmapToggleButton* tower = palette->GetToolButton(TOOL_WALL_TOWER);
    ASSERT_GT(tower->GetPosition().y, cityWall->GetPosition().y) << "the section's next row";
    int step = 0;
    palette->GetScrollPixelsPerUnit(nullptr, &step);
    ASSERT_GT(step, 0);
    // A low palette, scrolled so that the button's foot lies within the last
    // step of the view and the section's next row below it.
    palette->SetSize(palette->GetSize().x, 300);
    qlmtest::Settle();
    const auto inView = [&](wxWindow* w) {
        const wxRect box(palette->ScreenToClient(w->GetScreenPosition()), w->GetSize());
        return box.GetTop() >= 0 && box.GetBottom() < palette->GetClientSize().y;
    };
    const int foot = cityWall->GetScreenRect().GetBottom() - palette->GetScreenPosition().y;
    palette->Scroll(-1, (foot - palette->GetClientSize().y + step) / step + 1);
    qlmtest::Settle();
    ASSERT_TRUE(inView(cityWall));
    ASSERT_FALSE(inView(tower));

    const wxPoint start = palette->GetViewStart();
    const wxRect box = cityWall->GetScreenRect();
    wxUIActionSimulator sim;
    sim.MouseMove(box.GetLeft() + box.GetWidth() / 2, box.GetTop() + box.GetHeight() / 2);
    qlmtest::Flush();
    sim.MouseDown(wxMOUSE_BTN_LEFT);
    qlmtest::Flush();
    EXPECT_EQ(palette->GetViewStart(), start);
    sim.MouseUp(wxMOUSE_BTN_LEFT);
    ASSERT_TRUE(qlmtest::PumpUntil([&] { return cityWall->GetValue(); }));
    ASSERT_EQ(wxWindow::FindFocus(), cityWall);

    // Tab: the button the focus moves to is scrolled into view.
    const auto focusedButton = [&]() -> wxWindow* {
        wxWindow* focus = wxWindow::FindFocus();
        for (int t = 0; t < TOOL_NONE; ++t)
            if (focus != cityWall && palette->GetToolButton(t) == focus)
                return focus;
        return nullptr;
    };
    sim.Char(WXK_TAB);
    ASSERT_TRUE(qlmtest::PumpUntil([&] { return focusedButton() != nullptr; }));
    qlmtest::Flush();
    EXPECT_TRUE(inView(focusedButton()));
}

}  // namespace
