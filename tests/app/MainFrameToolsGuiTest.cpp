// The main frame's tool switch with a map open: the tool options pane gets
// the tool's record with the map's units or the selection state, the
// palette and (in tutorial mode) the tutorial pane show the tool; and the
// palette follows "Menu and Tool UI Size".
#include <gtest/gtest.h>

#include "app/DocManagerFactory.h"
#include "app/MainFrameWx.h"
#include "document/AtlavantDoc.h"
#include "document/DocVars.h"
#include "document/TestDocument.h"
#include "items/landmass/LandmassItem.h"
#include "document/UpdateMgr.h"
#include "items/base/ItemRegistry.h"
#include "ui/toolbars/RiverToolbar.h"
#include "render/DataFolders.h"
#include "ui/toolbars/PointsEditToolbar.h"
#include "ui/ToolOptionsWndWx.h"
#include "records/FrameAccess.h"
#include "records/ToolTable.h"
#include "ui/ToolWnd.h"
#include "ui/toolbars/TransformToolbar.h"
#include "ui/TutorialWnd.h"
#include "view/QLMView.h"
#include "view/ViewEvents.h"
#include "view/ViewHost.h"

#include <wx/config.h>
#include <wx/fileconf.h>
#include <wx/image.h>
#include <wx/sstream.h>
#include <wx/tglbtn.h>

#include <limits>
#include <algorithm>
#include <iterator>

// Last: its X11 headers define names the program's headers use.
#include "app/ProgramFrameTest.h"

namespace {

using qlmtest::PumpUntil;

class ToolSwitch : public qlmtest::ProgramFrameTest {
protected:
    void Open(const CAppSettings& settings) { OpenFrame(wxSize(1000, 700), wxDefaultPosition, &settings); }

    void NewMap()
    {
        wxCommandEvent fileNew(wxEVT_MENU, wxID_NEW);
        frame->ProcessWindowEvent(fileNew);
        ASSERT_TRUE(PumpUntil([&] { return GetActiveView() != nullptr; }));
        qlmtest::Settle();
    }
    // What a palette click posts.
    void PostTool(int tool)
    {
        auto* event = new wxCommandEvent(ToolChangedEvent, 0);
        event->SetInt(tool);
        event->SetExtraLong(GetToolKind(tool));
        frame->GetEventHandler()->QueueEvent(event);
        wxTheApp->ProcessPendingEvents();
    }
};

// For the length of a test, the items of a type draw as if the type were
// built (the switch of the tools with size fields is tested on one).
class DrawnTypeScope {
public:
    explicit DrawnTypeScope(ItemType type) : m_type(type), m_old(CItemRegistry::Instance().GetFactories(type))
    {
        ItemTypeFactories drawn = m_old;
        drawn.drawn = true;
        CItemRegistry::Instance().Register(type, drawn);
    }
    ~DrawnTypeScope() { CItemRegistry::Instance().Register(m_type, m_old); }

private:
    ItemType m_type;
    ItemTypeFactories m_old;
};

TEST_F(ToolSwitch, TheSwitchDrivesTheToolOptionsThePaletteAndTheTutorial)
{
    const DrawnTypeScope rivers(ItemType::River);
    CAppSettings settings;
    settings.m_tutorialMode = true;
    Open(settings);
    CToolOptionsWndWx* pane = frame->GetToolOptionsPane();
    // Without a map neither the palette nor the options pane switches (the
    // frame keeps the tool for the map that comes).
    frame->SetCurrentTool(TOOL_ROAD, 1, 0, false);
    EXPECT_EQ(frame->GetToolPalette()->GetCurrentTool(), TOOL_NONE);
    EXPECT_EQ(pane->GetShownTool(), TOOL_NONE);

    NewMap();
    CQLMView* view = GetActiveView();
    ASSERT_NE(view, nullptr);
    CMapSettings map = view->GetMapDocument()->GetDocVars().GetMapSettings();
    map.Resolution = 120.0;
    map.WorldUnitValue = 3.0;
    map.MapUnit = 75.0;
    map.WorldUnit = wxS("leagues");
    view->GetMapDocument()->SetMapSettings(map);

    // The river toolbar takes the map's units before its record.
    PostTool(TOOL_RIVER);
    EXPECT_EQ(frame->GetViewContext().ToolId, TOOL_RIVER);
    EXPECT_EQ(frame->GetViewContext().ToolKind, 1);
    EXPECT_EQ(frame->GetToolPalette()->GetCurrentTool(), TOOL_RIVER);
    EXPECT_TRUE(frame->GetToolPalette()->GetToolButton(TOOL_RIVER)->GetValue());
    EXPECT_EQ(frame->GetTutorialPane()->GetToolId(), TOOL_RIVER);
    EXPECT_EQ(frame->GetTutorialPane()->GetToolKind(), 1);
    auto* river = dynamic_cast<CRiverToolbar*>(pane->FindToolbar(1, TOOL_RIVER));
    ASSERT_NE(river, nullptr);
    EXPECT_EQ(pane->GetShownToolbar(), river);
    EXPECT_EQ(river->GetSetSettingsCount(), 1);
    EXPECT_DOUBLE_EQ(river->GetResolution(), 120.0);
    EXPECT_DOUBLE_EQ(river->GetWorldUnitValue(), 3.0);
    EXPECT_DOUBLE_EQ(river->GetMapUnit(), 75.0);

    // Transform: the selection state and units first, then the frame's
    // selection record with the selection's size.
    frame->GetSelectionToolSettings().SetSelectionSize(500, 500);
    frame->SetCurrentTool(TOOL_TRANSFORM, 0, 0, false);
    auto* transform = dynamic_cast<CTransformToolbar*>(pane->FindToolbar(0, TOOL_TRANSFORM));
    ASSERT_NE(transform, nullptr);
    EXPECT_EQ(pane->GetShownToolbar(), transform);
    EXPECT_EQ(transform->GetHandOver().HasSelection, view->HasSelection());
    EXPECT_EQ(transform->GetHandOver().SelectionKind, view->GetSelectionKind());
    EXPECT_EQ(transform->GetHandOver().WorldUnit, wxS("leagues"));
    EXPECT_DOUBLE_EQ(transform->GetSettings().Width, 0.0);
    EXPECT_EQ(frame->GetToolPalette()->GetCurrentTool(), TOOL_TRANSFORM);

    // Edit shape with nothing selected: every flag false.
    frame->SetCurrentTool(TOOL_EDIT_SHAPE, 0, 0, false);
    auto* points = dynamic_cast<CPointsEditToolbar*>(pane->FindToolbar(0, TOOL_EDIT_SHAPE));
    ASSERT_NE(points, nullptr);
    EXPECT_EQ(points->GetSetSettingsCount(), 1);
    EXPECT_FALSE(points->GetHasSelection() || points->GetHasShapeControlPoints() || points->GetCanBranch());

    // The pan tool has no toolbar: the pane empties, the palette follows.
    PostTool(TOOL_PAN);
    EXPECT_EQ(pane->GetShownToolbar(), nullptr);
    EXPECT_EQ(pane->GetShownTool(), TOOL_PAN);
    EXPECT_EQ(frame->GetToolPalette()->GetCurrentTool(), TOOL_PAN);
    EXPECT_EQ(frame->GetTutorialPane()->GetToolId(), TOOL_PAN);
}

// The tools whose items draw nothing yet cannot be picked: their palette
// buttons are disabled and say so, and neither a key nor a posted switch
// makes them current, so they leave no invisible item on the map. The
// tools that work stay enabled under their plain names.
TEST_F(ToolSwitch, ToolsWhoseItemsDoNotDrawYetCannotBePicked)
{
    CAppSettings settings;
    Open(settings);
    NewMap();
    CQLMView* view = GetActiveView();
    ASSERT_NE(view, nullptr);
    CToolWnd* palette = frame->GetToolPalette();
    const int usable[] = {TOOL_BOX_SELECT, TOOL_SELECT, TOOL_TRANSFORM, TOOL_EDIT_SHAPE, TOOL_ZOOM,
                          TOOL_PAN,        TOOL_MEASURE, TOOL_LANDMASS,  TOOL_RIVER,     TOOL_REGION,
                          TOOL_BOUNDARY};
    for (int tool = 0; tool < TOOL_NONE; ++tool) {
        SCOPED_TRACE(FindToolInfo(tool)->name);
        const bool works = std::find(std::begin(usable), std::end(usable), tool) != std::end(usable);
        wxBitmapToggleButton* button = palette->GetToolButton(tool);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->IsEnabled(), works);
        const wxString name = wxGetTranslation(FindToolInfo(tool)->tooltip);
        EXPECT_EQ(button->GetToolTipText(), works ? name : name + wxS(": not available yet"));
    }

    PostTool(TOOL_LANDMASS);
    ASSERT_EQ(frame->GetViewContext().ToolId, TOOL_LANDMASS);
    const int items = view->GetItemCount();
    const int steps = view->GetMapDocument()->GetUndoHistory().GetNewest();
    for (int tool : {TOOL_ROAD, TOOL_STAIRS, TOOL_BRIDGE, TOOL_WINDROSE, TOOL_LABEL, TOOL_PARTITION}) {
        SCOPED_TRACE(FindToolInfo(tool)->name);
        PostTool(tool);
        EXPECT_EQ(frame->GetViewContext().ToolId, TOOL_LANDMASS);
        EXPECT_EQ(palette->GetCurrentTool(), TOOL_LANDMASS);
        EXPECT_TRUE(palette->GetToolButton(TOOL_LANDMASS)->GetValue());
        EXPECT_FALSE(palette->GetToolButton(tool)->GetValue());
    }
    EXPECT_EQ(view->GetItemCount(), items);
    EXPECT_EQ(view->GetMapDocument()->GetUndoHistory().GetNewest(), steps);
}

wxBitmap FileImage(const wxString& name)
{
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
        wxImage::AddHandler(new wxPNGHandler);
    wxImage image;
    image.LoadFile(wxS(QLM_SOURCE_RESOURCES) + name, wxBITMAP_TYPE_PNG);
    return wxBitmap(image);
}

bool SamePixels(const wxBitmap& a, const wxBitmap& b)
{
    if (!a.IsOk() || !b.IsOk() || a.GetSize() != b.GetSize())
        return false;
    const wxImage x = a.ConvertToImage();
    const wxImage y = b.ConvertToImage();
    const size_t n = size_t(x.GetWidth()) * size_t(x.GetHeight());
    return std::equal(x.GetData(), x.GetData() + 3 * n, y.GetData()) && x.HasAlpha() == y.HasAlpha() &&
           (!x.HasAlpha() || std::equal(x.GetAlpha(), x.GetAlpha() + n, y.GetAlpha()));
}

TEST_F(ToolSwitch, EveryButtonShowsItsOwnPictureAtEachUISizeAndThePaneFollows)
{
    CAppSettings settings;
    Open(settings);
    NewMap();
    CToolWnd* palette = frame->GetToolPalette();
    const wxAuiPaneInfo& pane = frame->GetAuiManager().GetPane(palette);
    ASSERT_TRUE(pane.IsShown());
    const wchar_t* suffixes[] = {L"", L"MD", L"LG"};
    const int sizes[] = {24, 32, 48};
    wxSize previous;
    for (int ui : {0, 1, 2}) {
        settings.m_menuToolUiSize = ui;
        frame->SetAppSettings(settings);
        frame->ApplyUISizes();
        qlmtest::Settle();
        for (int tool = 0; tool < TOOL_NONE; ++tool) {
            const wxString name =
                wxS("/Toolwnd Buttons/") + wxString::FromAscii(FindToolInfo(tool)->image) + suffixes[ui] + wxS(".png");
            const wxBitmap shown = palette->GetToolButton(tool)->GetBitmap();
            EXPECT_EQ(shown.GetSize(), wxSize(sizes[ui], sizes[ui])) << tool;
            EXPECT_TRUE(SamePixels(shown, FileImage(name))) << name;
        }
        // The pane is refitted to the palette's content.
        const wxSize fitting = palette->GetSizer()->ComputeFittingClientSize(palette);
        EXPECT_EQ(palette->GetSize().x, fitting.x) << ui;
        EXPECT_EQ(pane.min_size, fitting) << ui;
        if (pane.IsFloating()) {
            const wxSize client = pane.frame->GetClientSize();
            EXPECT_TRUE(client.x >= fitting.x && client.y >= fitting.y) << ui;
        } else {
            EXPECT_EQ(pane.best_size, fitting) << ui;
        }
        EXPECT_GT(fitting.y, previous.y);
        previous = fitting;
    }
}

// A drag of the selection in the program's frame: the items hear that a drag
// is in progress (they collect what it rebuilds) until it ends; a tool
// picked in the palette mid-drag ends it as one step, and Edit > Undo
// pressed mid-drag ends it without taking a step back.
TEST_F(ToolSwitch, ADragInTheFrameIsSeenByTheItemsAndEndsAsOneStepOnAToolSwitchOrUndo)
{
    Open(CAppSettings());
    NewMap();
    CQLMView* view = GetActiveView();
    ASSERT_NE(view, nullptr);
    CAtlavantDoc* doc = view->GetMapDocument();
    CLandmassItem* land = qlmtest::AddLandmass(*doc, 100, 100, 100, 100);
    doc->ResetUndo(20);
    const auto far = -std::numeric_limits<Gdiplus::REAL>::infinity();
    auto mouse = [](wxEventType type, int x, int y, bool left) {
        wxMouseEvent event(type);
        event.SetPosition(wxPoint(x, y));
        event.SetLeftDown(left);
        return event;
    };
    // The map's origin on the canvas: presses go through the view's own
    // conversion.
    const wxRect onCanvas = view->MapToDeviceRect(DRAW_MAP_AREA, Gdiplus::RectF(100, 100, 100, 100));
    const wxPoint centre = onCanvas.GetPosition() + onCanvas.GetSize() / 2;
    auto dragPartWay = [&](int dx) {
        PostTool(TOOL_TRANSFORM);
        CViewContext context(view->GetViewContext());
        land->SetSelected(true, Gdiplus::PointF(far, far), context);
        wxMouseEvent press = mouse(wxEVT_LEFT_DOWN, centre.x, centre.y, true);
        view->OnLButtonDown(press);
        wxMouseEvent move = mouse(wxEVT_MOTION, centre.x + dx, centre.y + 10, true);
        view->OnMouseMove(move);
    };

    EXPECT_FALSE(IsDragInProgress());
    dragPartWay(20);
    EXPECT_TRUE(IsDragInProgress());
    const int steps = doc->GetUndoHistory().GetNewest();
    PostTool(TOOL_SELECT);
    EXPECT_FALSE(IsDragInProgress());
    EXPECT_EQ(doc->GetUndoHistory().GetNewest(), steps + 1);
    EXPECT_EQ(doc->GetUndoMenuLabel(), wxS("Undo Move Landmass"));

    dragPartWay(40);
    ASSERT_TRUE(IsDragInProgress());
    wxCommandEvent undo(wxEVT_MENU, 8023);
    frame->ProcessWindowEvent(undo);
    EXPECT_FALSE(IsDragInProgress());
    EXPECT_EQ(doc->GetUndoHistory().GetNewest(), steps + 2);
    EXPECT_EQ(doc->GetUndoHistory().GetCurrent(), steps + 2);
    // The next Undo takes the step back.
    frame->ProcessWindowEvent(undo);
    EXPECT_EQ(doc->GetUndoHistory().GetCurrent(), steps + 1);
}

}  // namespace
