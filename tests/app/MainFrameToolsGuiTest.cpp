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
#include "items/landmass/LandmassProperties.h"
#include "document/UpdateMgr.h"
#include "items/base/ItemRegistry.h"
#include "items/bridge/BridgeItem.h"
#include "items/corridor/CorridorItem.h"
#include "items/feature/FeatureToolSettings.h"
#include "items/label/LabelItem.h"
#include "items/label/LabelToolSettings.h"
#include "items/landmass/LandmassToolSettings.h"
#include "items/region/RegionItem.h"
#include "items/river/RiverProperties.h"
#include "items/river/StreamItem.h"
#include "items/road/RoadItem.h"
#include "items/landmass/LandmassTestItems.h"
#include "ui/CustomTreeCtrl.h"
#include "ui/LayersWnd.h"
#include "ui/PropertiesWndWx.h"
#include "ui/PropertyPanel.h"
#include "ui/panels/LabelPropPanel.h"
#include "ui/panels/RiverPropPanel.h"
#include "ui/toolbars/LandmassToolbar.h"
#include "ui/toolbars/RiverToolbar.h"
#include "render/DataFolders.h"
#include "ui/toolbars/PointsEditToolbar.h"
#include "ui/ToolOptionsWndWx.h"
#include "records/FrameAccess.h"
#include "records/ToolTable.h"
#include "ui/ToolWnd.h"
#include "ui/toolbars/TransformToolbar.h"
#include "ui/TutorialWnd.h"
#include "view/ItemNames.h"
#include "view/QLMView.h"
#include "view/ViewCommands.h"
#include "view/ViewEvents.h"
#include "view/ViewHost.h"

#include <wx/config.h>
#include <wx/statusbr.h>
#include <wx/fileconf.h>
#include <wx/image.h>
#include <wx/sstream.h>
#include <wx/tglbtn.h>

#include <limits>
#include <algorithm>
#include <iterator>

#include "app/ProgramFrameTest.h"

namespace {

using qlmtest::PumpUntil;

class ToolSwitch : public qlmtest::ProgramFrameTest {
protected:
    void Open(const CAppSettings& settings) { OpenFrame(wxSize(1000, 700), wxDefaultPosition, &settings); }

    void NewMap() { ASSERT_NE(NewMapThroughFileNew(), nullptr); }
    // The frame with a new map; its view.
    CQLMView* OpenMap()
    {
        Open(CAppSettings());
        NewMap();
        return GetActiveView();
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

// The uniform-size flag of a road, corridor, stream or bridge record.
bool SizeIsUniform(const CItemProperties* record)
{
    if (const auto* road = dynamic_cast<const CRoadProperties*>(record))
        return road->GetUniformSize();
    if (const auto* corridor = dynamic_cast<const CCorridorProperties*>(record))
        return corridor->GetUniformSize();
    if (const auto* stream = dynamic_cast<const CStreamProperties*>(record))
        return stream->GetUniformSize();
    if (const auto* bridge = dynamic_cast<const CBridgeProperties*>(record))
        return bridge->GetUniformSize();
    ADD_FAILURE() << "not a record with the flag";
    return false;
}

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
    // A new river's size is the whole river's.
    const auto* riverDefaults = dynamic_cast<const CRiverProperties*>(view->GetDefaultProperties(int(ItemType::River)));
    ASSERT_NE(riverDefaults, nullptr);
    EXPECT_TRUE(riverDefaults->GetUniformSize());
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

    // The next road, corridor, stream or bridge, like the next river, takes
    // its size for the whole item once its tool is picked.
    const std::pair<int, ItemType> sized[] = {{TOOL_ROAD, ItemType::Road},
                                              {TOOL_CORRIDOR, ItemType::Corridor},
                                              {TOOL_STREAM, ItemType::Stream},
                                              {TOOL_BRIDGE, ItemType::Bridge}};
    for (const auto& [tool, type] : sized) {
        const DrawnTypeScope drawn(type);
        const CItemProperties* defaults = view->GetDefaultProperties(int(type));
        EXPECT_FALSE(SizeIsUniform(defaults)) << tool;
        PostTool(tool);
        ASSERT_EQ(frame->GetViewContext().ToolId, tool);
        EXPECT_TRUE(SizeIsUniform(view->GetDefaultProperties(int(type)))) << tool;
    }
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
                          TOOL_BOUNDARY,   TOOL_WATER,     TOOL_RAILROAD,  TOOL_ROAD,
                          TOOL_TRAVEL_ROUTE, TOOL_STREAM, TOOL_LINE, TOOL_PATH, TOOL_LABEL, TOOL_LINK,
                          TOOL_PARTITION, TOOL_FEATURE, TOOL_STAIRS, TOOL_WALL, TOOL_CITY_WALL,
                          TOOL_CLOSED_AREA, TOOL_STRUCTURE, TOOL_OPENING, TOOL_CAVE, TOOL_POOL, TOOL_ZONE,
                          TOOL_SHAPE, TOOL_WINDROSE, TOOL_BUILDING, TOOL_CORRIDOR,
                          TOOL_BRIDGE, TOOL_CONTOUR_REGION,
                          TOOL_PLOT, TOOL_WALL_TOWER, TOOL_LIGHT_SOURCE};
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
    // Every tool not yet usable: a post of it changes nothing.
    for (int tool = 0; tool < TOOL_NONE; ++tool) {
        if (std::find(std::begin(usable), std::end(usable), tool) != std::end(usable))
            continue;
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
        // The pane is refitted to the palette's content; it may be as low
        // as a row of buttons (the palette scrolls).
        const wxSize fitting = palette->GetSizer()->ComputeFittingClientSize(palette);
        const int width = fitting.x;
        EXPECT_EQ(palette->GetSize().x, width) << ui;
        EXPECT_EQ(pane.min_size, wxSize(width, palette->GetLeastPaneHeight())) << ui;
        if (pane.IsFloating()) {
            const wxSize client = pane.frame->GetClientSize();
            EXPECT_TRUE(client.x >= fitting.x && client.y >= fitting.y) << ui;
        } else {
            EXPECT_EQ(pane.best_size, wxSize(width, fitting.y)) << ui;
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
    CQLMView* view = OpenMap();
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

// A drawing tool shows its defaults under the next default name, counted by
// the view; picked again it names them afresh but keeps its toolbar. The
// feature tool's placement sets the feature panel's mode; the label tool
// names nothing.
TEST_F(ToolSwitch, ADrawingToolNamesItsNextItemAndShowsItsDefaults)
{
    const DrawnTypeScope features(ItemType::Feature);
    const DrawnTypeScope labels(ItemType::Label);
    CQLMView* view = OpenMap();
    ASSERT_NE(view, nullptr);
    CPropertiesWndWx* properties = frame->GetPropertiesPane();
    const int landmass = int(ItemType::Landmass);
    auto* bar = dynamic_cast<CLandmassToolbar*>(frame->GetToolOptionsPane()->FindToolbar(1, TOOL_LANDMASS));
    ASSERT_NE(bar, nullptr);

    PostTool(TOOL_LANDMASS);
    const int shown = bar->GetSetSettingsCount();
    const wxString first = wxString::Format(wxS("Landmass %d"), view->Commands().Names().GetNameCounter(landmass, false));
    EXPECT_EQ(view->GetDefaultProperties(landmass)->GetName().GetName(), first);
    EXPECT_EQ(view->GetInProgressItem(landmass)->GetProperties()->GetName().GetName(), first);
    EXPECT_EQ(properties->GetPaneCaption(), wxS("Landmass Tool Properties"));
    EXPECT_TRUE(properties->GetToolMode());
    // Only the name is new: the landmass being drawn, the tool's record and
    // the panel's keep the theme's landmass look (its fill above all).
    const CMapTheme theme = view->GetMapDocument()->GetTheme();
    const auto* themed = dynamic_cast<const CLandmassProperties*>(theme.GetProperties(ItemType::Landmass));
    ASSERT_NE(themed, nullptr);
    CLandmassProperties expected(*themed);
    CNameProp named = expected.GetName();
    named.SetName(first);
    expected.SetName(named);
    const auto* panel = dynamic_cast<const TPropertyPanel<CLandmassProperties>*>(properties->GetPanel(landmass));
    ASSERT_NE(panel, nullptr);
    const CItemProperties* const records[] = {view->GetInProgressItem(landmass)->GetProperties(),
                                              view->GetDefaultProperties(landmass), &panel->GetProperties()};
    for (const CItemProperties* record : records) {
        const auto* shown = dynamic_cast<const CLandmassProperties*>(record);
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(shown->GetSolidFill().GetColor(), themed->GetSolidFill().GetColor());
        EXPECT_TRUE(*shown == expected);
    }

    // A landmass named "Landmass 41" came meanwhile: picked again, the tool
    // takes the next number, and its toolbar is not built again.
    view->Commands().Names().UpdateNameCounter(wxS("Landmass 41"), landmass);
    PostTool(TOOL_LANDMASS);
    EXPECT_EQ(bar->GetSetSettingsCount(), shown);
    EXPECT_EQ(view->Commands().Names().GetNameCounter(landmass, false), 41);
    EXPECT_EQ(view->GetDefaultProperties(landmass)->GetName().GetName(), wxS("Landmass 41"));
    EXPECT_EQ(view->GetInProgressItem(landmass)->GetProperties()->GetName().GetName(), wxS("Landmass 41"));

    // The feature tool: its placement gives the panel's mode.
    auto* feature = dynamic_cast<CFeatureToolSettings*>(frame->GetToolSettings(TOOL_FEATURE));
    ASSERT_NE(feature, nullptr);
    const std::pair<int, int> modes[] = {{CFeatureToolSettings::kFillPath, 2},
                                         {CFeatureToolSettings::kScatter, 0},
                                         {CFeatureToolSettings::kAlongPath, 1},
                                         {CFeatureToolSettings::kSingle, 0}};
    for (const auto& [placement, panelMode] : modes) {
        feature->Placement = placement;
        PostTool(TOOL_FEATURE);
        EXPECT_EQ(properties->GetFeatureType(), panelMode) << placement;
    }
    EXPECT_EQ(properties->GetPaneCaption(), wxS("Feature Tool Properties"));
    EXPECT_TRUE(view->GetDefaultProperties(int(ItemType::Feature))->GetName().GetName().StartsWith(wxS("Feature ")));

    // The label tool writes no name but shows its defaults, its panel in
    // the tool's mode.
    const int label = int(ItemType::Label);
    CNameProp name = view->GetDefaultProperties(label)->GetName();
    name.SetName(wxS("Kept"));
    view->GetDefaultProperties(label)->SetName(name);
    auto* labelSettings = dynamic_cast<CLabelToolSettings*>(frame->GetToolSettings(TOOL_LABEL));
    ASSERT_NE(labelSettings, nullptr);
    labelSettings->LabelType = CLabelToolSettings::kCustomPath;
    PostTool(TOOL_LABEL);
    ASSERT_EQ(frame->GetViewContext().ToolId, TOOL_LABEL);
    EXPECT_EQ(view->GetDefaultProperties(label)->GetName().GetName(), wxS("Kept"));
    EXPECT_EQ(properties->GetPaneCaption(), wxS("Label Tool Properties"));
    const auto* labelPanel = dynamic_cast<const CLabelPropPanel*>(properties->GetPanel(label));
    ASSERT_NE(labelPanel, nullptr);
    EXPECT_EQ(labelPanel->GetPathFlag(), int(CLabelToolSettings::kCustomPath));
}

// Edit shape works on one item whose points may be edited: switching to it
// with two items selected deselects both; with one landmass it stays.
TEST_F(ToolSwitch, TheEditShapeToolKeepsOnlyOneEditableItemSelected)
{
    CQLMView* view = OpenMap();
    ASSERT_NE(view, nullptr);
    CAtlavantDoc* doc = view->GetMapDocument();
    CLandmassItem* a = qlmtest::AddLandmass(*doc, 100, 100, 100, 100);
    CLandmassItem* b = qlmtest::AddLandmass(*doc, 300, 100, 100, 100);
    const CViewContext context(view->GetViewContext());
    a->SetSelected(true, Gdiplus::PointF(-1, -1), context);
    b->SetSelected(true, Gdiplus::PointF(-1, -1), context);
    frame->SetCurrentTool(TOOL_EDIT_SHAPE, 0, true, false);
    EXPECT_FALSE(a->IsSelected());
    EXPECT_FALSE(b->IsSelected());
    EXPECT_FALSE(view->HasSelection());

    frame->SetCurrentTool(TOOL_SELECT, 0, true, false);
    a->SetSelected(true, Gdiplus::PointF(-1, -1), context);
    frame->SetCurrentTool(TOOL_EDIT_SHAPE, 0, true, false);
    EXPECT_TRUE(a->IsSelected());
    EXPECT_EQ(frame->GetViewContext().ToolId, TOOL_EDIT_SHAPE);
}

// The panes show the selection as the map has it: several landmasses as
// one merged record, a landmass with a child of another type as the mixed
// panel, nothing as the canvas for the select tool; the tree selects the
// landmasses' nodes and the transform bar gets the selection's size.
TEST_F(ToolSwitch, ASelectionChangeShowsTheSelectionInEveryPane)
{
    CQLMView* view = OpenMap();
    ASSERT_NE(view, nullptr);
    CAtlavantDoc* doc = view->GetMapDocument();
    CLandmassItem* a = qlmtest::AddLandmass(*doc, 100, 100, 100, 100);
    CLandmassItem* b = qlmtest::AddLandmass(*doc, 300, 100, 100, 50);
    a->SetId(700001);
    b->SetId(700002);
    qlmtest::SetFillColor(*a, 0xFF112233);
    qlmtest::SetFillColor(*b, 0xFF445566);
    wxCommandEvent rebuild(RebuildLayersEvent);
    frame->ProcessWindowEvent(rebuild);
    PostTool(TOOL_TRANSFORM);
    const CViewContext context(view->GetViewContext());
    a->SetSelected(true, Gdiplus::PointF(-1, -1), context);
    b->SetSelected(true, Gdiplus::PointF(-1, -1), context);
    auto changed = [&](int source) {
        wxCommandEvent event(SelectionChangedEvent);
        event.SetInt(source);
        frame->ProcessWindowEvent(event);
    };
    changed(0);

    CPropertiesWndWx* properties = frame->GetPropertiesPane();
    EXPECT_EQ(properties->GetPaneCaption(), wxS("Landmass Properties"));
    CPropertyPanel* panel = properties->GetPanel(int(ItemType::Landmass));
    ASSERT_NE(panel, nullptr);
    const auto* shown = dynamic_cast<const CLandmassProperties*>(&panel->GetRecord());
    ASSERT_NE(shown, nullptr);
    EXPECT_FALSE(shown->GetSolidFill().IsValid(CSolidFillProp::kColor));
    std::vector<int32_t> ids = panel->GetItemIds();
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(ids, (std::vector<int32_t>{700001, 700002}));
    EXPECT_EQ(frame->GetLayersPane()->GetTree()->GetSelectedItems().size(), 2u);
    auto* transform = dynamic_cast<CTransformToolbar*>(frame->GetToolOptionsPane()->FindToolbar(0, TOOL_TRANSFORM));
    ASSERT_NE(transform, nullptr);
    EXPECT_DOUBLE_EQ(transform->GetSettings().Width, view->GetSelectionBounds(true).Width);
    EXPECT_DOUBLE_EQ(transform->GetSettings().Height, view->GetSelectionBounds(true).Height);
    EXPECT_GT(transform->GetSettings().Width, 250.0);

    // A selection changed through the tree leaves the tree alone.
    frame->GetLayersPane()->SelectNodes({CLayerNode()});
    changed(1);
    EXPECT_TRUE(frame->GetLayersPane()->GetTree()->GetSelectedItems().empty());

    // A landmass and a child of the base landmass: the mixed panel.
    CLandmassItem* base = static_cast<CLandmassItem*>(view->GetItemAt(0));
    auto& region = qlmtest::AddChild<CRegionItem>(*base, 500, 300, 20, 20);
    b->SetSelected(false, Gdiplus::PointF(-1, -1), context);
    base->SelectChild(&region, Gdiplus::PointF(0, 0), context, true);
    changed(0);
    EXPECT_EQ(properties->GetShownItemType(), int(ItemType::Mixed));
    EXPECT_EQ(properties->GetShownPanel(), nullptr);

    // Nothing selected: the select tool shows the canvas, the box select
    // tool leaves the pane as it was.
    view->DeselectAll(false, false, nullptr);
    for (const auto& [tool, panel] : {std::make_pair(TOOL_BOX_SELECT, int(ItemType::Landmass)),
                                      std::make_pair(TOOL_SELECT, int(ItemType::Canvas))}) {
        PostTool(tool);
        properties->ShowPanel(int(ItemType::Landmass), false);
        changed(0);
        EXPECT_EQ(properties->GetShownItemType(), panel) << tool;
    }
}

// Two colour edits in the landmass panel of a selected landmass reach it
// through the frame as one step, "Undo Change Landmass".
TEST_F(ToolSwitch, TwoColourEditsInTheLandmassPanelMakeOneStep)
{
    CQLMView* view = OpenMap();
    ASSERT_NE(view, nullptr);
    CAtlavantDoc* doc = view->GetMapDocument();
    CLandmassItem* land = qlmtest::AddLandmass(*doc, 100, 100, 100, 100);
    land->SetId(700010);
    wxCommandEvent rebuild(RebuildLayersEvent);
    frame->ProcessWindowEvent(rebuild);
    PostTool(TOOL_SELECT);
    land->SetSelected(true, Gdiplus::PointF(-1, -1), CViewContext(view->GetViewContext()));
    wxCommandEvent selection(SelectionChangedEvent);
    selection.SetInt(0);
    frame->ProcessWindowEvent(selection);
    const auto* panel = dynamic_cast<const TPropertyPanel<CLandmassProperties>*>(
        frame->GetPropertiesPane()->GetPanel(int(ItemType::Landmass)));
    ASSERT_NE(panel, nullptr);
    ASSERT_EQ(panel->GetItemIds(), std::vector<int32_t>{700010});
    const int newest = doc->GetUndoHistory().GetNewest();
    // What the panel sends after each edit: its record, for its items.
    for (uint32_t colour : {0xFF102030u, 0xFF405060u}) {
        const CLandmassProperties edited = qlmtest::WithFillColor(panel->GetProperties(), colour);
        CItemPropertiesEvent sent = CItemPropertiesEvent::Lend(0, edited, panel->GetItemIds());
        frame->ProcessWindowEvent(sent);
    }
    EXPECT_EQ(land->GetLandmassProperties().GetSolidFill().GetColor() & 0xFFFFFF, 0x405060u);
    EXPECT_EQ(doc->GetUndoHistory().GetNewest(), newest + 1);
    EXPECT_EQ(doc->GetUndoMenuLabel(), wxS("Undo Change Landmass"));
}

// The status bar's zoom field is written when the zoom changed, not on
// every idle pass.
TEST_F(ToolSwitch, TheZoomFieldIsWrittenOnlyWhenTheZoomChanged)
{
    Open(CAppSettings());
    NewMap();
    ASSERT_TRUE(PumpUntil([&] { return frame->IsLoadingFinished(); }));
    wxStatusBar* bar = frame->GetStatusBar();
    ASSERT_NE(bar, nullptr);
    auto idle = [&] {
        wxIdleEvent event;
        frame->ProcessWindowEvent(event);
    };
    const std::pair<double, const wchar_t*> zooms[] = {{1.0, L"Zoom 100.00%"}, {0.05, L"Zoom 5.00%"}};
    for (const auto& [zoom, text] : zooms) {
        GetActiveView()->GetZoomSettings().Zoom = zoom;
        idle();
        EXPECT_EQ(bar->GetStatusText(0), text);
        bar->SetStatusText(wxS("other"), 0);
        idle();
        EXPECT_EQ(bar->GetStatusText(0), wxS("other"));
    }
}

// Undo while drawing takes back a segment unless the pen is Freehand, and
// Undo while typing a label brings its text back; the Undo item says which,
// and the history stays where it was.
TEST_F(ToolSwitch, UndoWhileDrawingOrTypingLeavesTheHistoryAlone)
{
    CQLMView* view = OpenMap();
    ASSERT_NE(view, nullptr);
    CAtlavantDoc* doc = view->GetMapDocument();
    PostTool(TOOL_LANDMASS);
    auto* settings = dynamic_cast<CLandmassToolSettings*>(frame->GetToolSettings(TOOL_LANDMASS));
    ASSERT_NE(settings, nullptr);
    CItem* drawing = view->GetInProgressItem(int(ItemType::Landmass));
    for (const Gdiplus::PointF& p : {Gdiplus::PointF(100, 100), Gdiplus::PointF(200, 100), Gdiplus::PointF(200, 200)})
        drawing->AddDrawingPoint(p);
    ASSERT_EQ(drawing->GetPointCount(), 3);
    const int current = doc->GetUndoHistory().GetCurrent();
    auto menu = [&] {
        wxUpdateUIEvent update(8023);
        update.SetEventObject(frame);
        frame->ProcessWindowEvent(update);
        return std::make_pair(update.GetText(), update.GetEnabled());
    };
    auto undo = [&] {
        wxCommandEvent command(wxEVT_MENU, 8023);
        frame->ProcessWindowEvent(command);
    };

    settings->PenType = CToolSettings::kPenFreehand;
    EXPECT_FALSE(menu().second);
    undo();
    EXPECT_EQ(drawing->GetPointCount(), 3);

    settings->PenType = CToolSettings::kPenLine;
    EXPECT_EQ(menu(), std::make_pair(wxString(wxS("Undo Segment\tCtrl+Z")), true));
    undo();
    EXPECT_EQ(drawing->GetPointCount(), 2);
    undo();  // a landmass keeps its first corner
    undo();
    EXPECT_EQ(drawing->GetPointCount(), 1);
    EXPECT_EQ(doc->GetUndoHistory().GetCurrent(), current);
    PostTool(TOOL_SELECT);

    auto* label = dynamic_cast<CLabelItem*>(view->GetInProgressItem(int(ItemType::Label)));
    ASSERT_NE(label, nullptr);
    label->SetText(L"Harbour");
    label->BeginTextEdit(true, Gdiplus::PointF(0, 0));
    EXPECT_FALSE(menu().second);
    label->TypeCharacter('s');
    EXPECT_EQ(menu(), std::make_pair(wxString(wxS("Undo Text Input\tCtrl+Z")), true));
    undo();
    EXPECT_EQ(label->GetText(), L"Harbour");
    // One level deep: a second Undo brings the typed text back.
    EXPECT_TRUE(menu().second);
    undo();
    EXPECT_EQ(label->GetText(), L"Harbours");
    EXPECT_EQ(doc->GetUndoHistory().GetCurrent(), current);
    label->BeginTextEdit(false, Gdiplus::PointF(0, 0));
}

}  // namespace
