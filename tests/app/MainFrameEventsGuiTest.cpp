// The main frame as the program's bus: the events the panes and views send
// it, its command table and update rules, the context menus, its services
// (layer nodes, encoders), linked files and the merge behind its progress
// dialog. Each test runs a real frame with an empty configuration.
#include "app/MainFrameWx.h"

#include "app/DocManagerFactory.h"
#include "document/AtlavantDoc.h"
#include "document/TestDocument.h"
#include "document/TestFiles.h"
#include "items/closedarea/RoomItem.h"
#include "items/label/LabelItem.h"
#include "items/landmass/LandmassProperties.h"
#include "items/landmass/LandmassTestItems.h"
#include "items/region/RegionItem.h"
#include "items/road/RoadItem.h"
#include "render/DataFolders.h"
#include "ui/DesktopOpener.h"
#include "ui/LayersWnd.h"
#include "ui/MainFrameEvents.h"
#include "ui/PictureGrid.h"
#include "ui/PresetPaletteWnd.h"
#include "view/PathCommands.h"
#include "view/QLMView.h"
#include "view/ViewCommandIds.h"
#include "view/ViewCommands.h"
#include "view/ViewPresets.h"
#include "view/ViewEvents.h"
#include "view/ViewHost.h"

#include "support/TestSupport.h"

#include "app/ProgramFrameTest.h"

#include <sys/stat.h>

#include <wx/aui/auibar.h>
#include <wx/config.h>
#include <wx/fileconf.h>
#include <wx/file.h>
#include <wx/filename.h>
#include <wx/listctrl.h>
#include <wx/log.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/notebook.h>
#include <wx/progdlg.h>
#include <wx/sstream.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

using Gdiplus::PointF;
using Gdiplus::RectF;
using qlmtest::PumpUntil;

namespace {

// A tool-settings record that counts its living copies.
class CountedSettings : public CToolSettings {
public:
    CountedSettings() { ++alive; }
    CountedSettings(const CountedSettings& other) : CToolSettings(other) { ++alive; }
    ~CountedSettings() override { --alive; }
    CToolSettings* Clone() const override { return new CountedSettings(*this); }
    static inline int alive = 0;
};

// A landmass record that counts its living copies.
class CountedLandmassProperties : public CLandmassProperties {
public:
    CountedLandmassProperties() { ++alive; }
    CountedLandmassProperties(const CountedLandmassProperties& other) : CLandmassProperties(other) { ++alive; }
    ~CountedLandmassProperties() override { --alive; }
    CItemProperties* Clone() const override { return new CountedLandmassProperties(*this); }
    static inline int alive = 0;
};

class FrameBus : public qlmtest::ProgramFrameTest {
protected:
    void SetUp() override
    {
        ProgramFrameTest::SetUp();
        OpenFrame(wxSize(1000, 700));
    }

    // A new map through File > New, active once its first update ran.
    CQLMView* NewMap() { return NewMapThroughFileNew(); }
    CAtlavantDoc* Doc() { return GetActiveDocument(); }
    // Appends a top-level landmass holding the rectangle.
    CLandmassItem* Land(float x, float y, float w, float h)
    {
        auto item = qlmtest::MakeLandmass(x, y, w, h);
        CLandmassItem* raw = item.get();
        Doc()->GetDocVars().GetItems().push_back(std::move(item));
        return raw;
    }
    // Runs a menu command through the frame; the update rule's answer.
    void Command(int id)
    {
        wxCommandEvent event(wxEVT_MENU, id);
        event.SetEventObject(frame);
        frame->ProcessWindowEvent(event);
    }
    wxUpdateUIEvent Update(int id)
    {
        wxUpdateUIEvent event(id);
        event.SetEventObject(frame);
        frame->ProcessWindowEvent(event);
        return event;
    }
};

int CountSeparators(wxMenu* menu)
{
    int n = 0;
    for (wxMenuItem* item : menu->GetMenuItems())
        n += item->IsSeparator() ? 1 : 0;
    return n;
}

// Records the message of every progress dialog shown while it lives.
class ProgressDialogWatch : public wxEventFilter {
public:
    ProgressDialogWatch() { wxEvtHandler::AddFilter(this); }
    ~ProgressDialogWatch() override { wxEvtHandler::RemoveFilter(this); }
    int FilterEvent(wxEvent& event) override
    {
        if (event.GetEventType() == wxEVT_SHOW && static_cast<wxShowEvent&>(event).IsShown())
            if (auto* dialog = wxDynamicCast(event.GetEventObject(), wxGenericProgressDialog))
                shown.push_back(dialog->GetMessage());
        return Event_Skip;
    }
    std::vector<wxString> shown;
};

}  // namespace

TEST(PropertyChange, KindAndTypeComeBackForEveryKind)
{
    for (unsigned kind = 0; kind < 4; ++kind)
        for (int type : {1, 2, 32, 34}) {
            const int code = MakePropertyChange(kind, type);
            EXPECT_EQ(GetPropertyChangeKind(code), kind) << kind << " " << type;
            EXPECT_EQ(GetPropertyChangeType(code), type) << kind << " " << type;
        }
    EXPECT_EQ(GetPropertyChangeKind((2u << 30) | 32u), 2u);
    EXPECT_EQ(GetPropertyChangeKind(int((3u << 30) | 2u)), 3u);
}

TEST(MainFrameAngleStep, TheChoiceTextGivesTheStep)
{
    struct Case {
        const wchar_t* text;
        int expected;
    };
    const Case cases[] = {{L"45\u00B0", 45}, {L"1\u00B0", 1}, {L"120\u00B0", 120}, {L"", 1},
                          // Below 1: the step stays what it was.
                          {L"0\u00B0", 30}, {L"abc", 30}, {L"-5", 30}};
    for (const Case& c : cases)
        EXPECT_EQ(CMainFrameWx::ParseAngleStep(c.text, 30), c.expected) << wxString(c.text);
}

// A property edit of kind 0 clears the preset palette's selection, so that
// no preset looks chosen for properties that no longer match it; kinds 1 to
// 3 leave it alone.
TEST_F(FrameBus, OnlyKindZeroOfAPropertyEventClearsThePresets)
{
    CPresetPaletteWnd* presets = frame->GetPresetPane();
    // A recent preset of the pane's own, shown and selected on "Recent".
    std::vector<CPreset> recent(1);
    recent[0].Type = int(ItemType::Landmass);
    recent[0].Name = wxS("Hills");
    recent[0].Path = wxS("/nonexistent/Hills.qltlm");
    presets->ShowPresetsForType(int(ItemType::Landmass), &recent, nullptr);
    presets->GetNotebook()->SetSelection(CPresetPaletteWnd::RecentPage);
    qlmtest::Flush();
    CPictureGrid* list = presets->GetList(CPresetPaletteWnd::RecentPage);
    ASSERT_EQ(list->GetItemCount(), 1);
    auto select = [&] {
        list->SetItemState(0, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
        return presets->HasSelectedPreset();
    };
    CLandmassProperties landmass;
    CLabelProperties label;

    // Without a view kind 0 still clears the preset selection.
    ASSERT_TRUE(select());
    auto lent = CItemPropertiesEvent::Lend(0, landmass, {7});
    frame->ProcessWindowEvent(lent);
    EXPECT_FALSE(presets->HasSelectedPreset());

    CQLMView* view = NewMap();
    ASSERT_NE(view, nullptr);
    presets->ShowPresetsForType(int(ItemType::Landmass), &recent, nullptr);
    presets->GetNotebook()->SetSelection(CPresetPaletteWnd::RecentPage);
    qlmtest::Flush();
    ASSERT_TRUE(select());
    auto first = CItemPropertiesEvent::Lend(0, landmass, {4, 5});
    EXPECT_EQ(first.GetInt(), (0 << 30) | 2);
    frame->ProcessWindowEvent(first);
    EXPECT_FALSE(presets->HasSelectedPreset());

    // Kinds 1 to 3 leave the preset palette alone.
    ASSERT_TRUE(select());
    for (unsigned kind : {1u, 2u, 3u}) {
        auto later = CItemPropertiesEvent::Lend(kind, label, {9});
        EXPECT_EQ(unsigned(later.GetInt()) >> 30, kind);
        frame->ProcessWindowEvent(later);
    }
    CRoadProperties road;
    auto other = CItemPropertiesEvent::Lend(1, road, {});
    frame->ProcessWindowEvent(other);
    EXPECT_TRUE(presets->HasSelectedPreset());
    presets->ShowPresetsForType(0, nullptr, nullptr);
}

TEST_F(FrameBus, PostedPayloadsAreFreedWithAndWithoutAView)
{
    auto postAll = [&] {
        CountedSettings settings;
        PostEventToMainFrame(CToolSettingsEvent(ToolSettingsChangedEvent, settings, TOOL_LANDMASS));
        PostEventToMainFrame(CItemPropertiesEvent::Own(0, std::make_unique<CountedLandmassProperties>(), {1}));
        CountedLandmassProperties preset;
        PostEventToMainFrame(CPresetEvent(PresetBookmarkEvent, ItemType::Landmass, wxS("/p/a.qlp"), &preset));
        PostEventToMainFrame(CLayerNodesEvent(LayerNodesRemovedEvent, {CLayerNode(), CLayerNode()}));
        PostEventToMainFrame(COpenLinkedFileEvent(wxS("/nonexistent/qlm-link.qlm")));
    };
    qlmtest::DialogAnswerHook answers(wxID_OK);
    auto freed = [] { return CountedSettings::alive == 0 && CountedLandmassProperties::alive == 0; };
    postAll();
    EXPECT_FALSE(freed());
    EXPECT_TRUE(PumpUntil([&] { return freed() && answers.Answered().size() == 1; }));
    EXPECT_EQ(CountedSettings::alive, 0);
    EXPECT_EQ(CountedLandmassProperties::alive, 0);

    ASSERT_NE(NewMap(), nullptr);
    // The new-map dialog was answered too.
    const size_t asked = answers.Answered().size();
    postAll();
    EXPECT_TRUE(PumpUntil([&] { return freed() && answers.Answered().size() == asked + 1; }));
    EXPECT_EQ(CountedSettings::alive, 0);
    EXPECT_EQ(CountedLandmassProperties::alive, 0);
    // The missing link was reported both times.
    EXPECT_EQ(answers.Answered().size(), asked + 1);
    EXPECT_EQ(asked, 2u);
}

TEST_F(FrameBus, ABookmarkPastTheLimitIsRefusedWithAMessage)
{
    CQLMView* view = NewMap();
    ASSERT_NE(view, nullptr);
    for (int i = 0; i < 20; ++i) {
        CPresetEvent bookmark(PresetBookmarkEvent, ItemType::Road, wxString::Format(wxS("/p/%d.qlp"), i), nullptr);
        frame->ProcessWindowEvent(bookmark);
    }
    std::vector<wxString> messages;
    qlmtest::UserHook user(wxID_OK, [&](wxDialog* dialog) { messages.push_back(qlmtest::MessageOf(dialog)); });
    CPresetEvent again(PresetBookmarkEvent, ItemType::Road, wxS("/p/3.qlp"), nullptr);
    frame->ProcessWindowEvent(again);
    EXPECT_TRUE(messages.empty());  // already bookmarked
    CPresetEvent more(PresetBookmarkEvent, ItemType::Road, wxS("/p/20.qlp"), nullptr);
    frame->ProcessWindowEvent(more);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_TRUE(messages[0].StartsWith(wxS("Reached the maximum number of bookmarks")));
    EXPECT_EQ(view->Commands().Presets().GetBookmarkedPresets(int(ItemType::Road)).size(), 20u);
}

TEST_F(FrameBus, LayerNodesOfItemsOutsideTheDocumentAreIgnored)
{
    CQLMView* view = NewMap();
    ASSERT_NE(view, nullptr);
    CLayersWnd* layers = frame->GetLayersPane();
    layers->ClearTree(false);
    CLandmassItem* land = Land(100, 100, 300, 300);
    auto& region = qlmtest::AddChild<CRegionItem>(*land, 120, 120, 20, 20);

    const CLayerNode placed = frame->MakeLayerNode(&region);
    EXPECT_EQ(placed.GetRootIndex(), 1);
    CRegionItem outside;
    const CLayerNode nowhere = frame->MakeLayerNode(&outside);
    EXPECT_EQ(nowhere.GetRootIndex(), -1);

    CLayerNodeEvent stray(LayerNodeAddedEvent, nowhere);
    frame->ProcessWindowEvent(stray);
    EXPECT_EQ(layers->CountNodes(), 0);
    // A click on the stray node leaves the selection as it was.
    auto& other = qlmtest::AddChild<CRegionItem>(*land, 200, 200, 20, 20);
    other.Select();
    land->AppendSelectedChild(&other);
    CLayerNodeEvent select(LayerSelectEvent, nowhere);
    frame->ProcessWindowEvent(select);
    EXPECT_TRUE(other.IsSelected());
    EXPECT_FALSE(region.IsSelected());
    std::vector<CItem*> selected;
    view->CollectSelectedItems(selected);
    EXPECT_EQ(selected, std::vector<CItem*>{&other});
    // The node of a placed region is taken (under its landmass's node) and
    // selects it.
    CLayerNode landNode;
    landNode.SetRootIndex(1);
    landNode.SetItemType(int(ItemType::Landmass));
    landNode.SetVisible(true);
    layers->AddNode(landNode, 1);
    EXPECT_EQ(layers->CountNodes(), 3);  // Canvas, Landmasses, the landmass
    CLayerNodeEvent added(LayerNodeAddedEvent, placed);
    frame->ProcessWindowEvent(added);
    EXPECT_EQ(layers->CountNodes(), 5);  // and the landmass's Regions with the region
    CLayerNodeEvent selectPlaced(LayerSelectEvent, placed);
    frame->ProcessWindowEvent(selectPlaced);
    EXPECT_TRUE(region.IsSelected());
}

TEST_F(FrameBus, NodesNameTheirPlaceThroughTheLevelsOfTheTree)
{
    ASSERT_NE(NewMap(), nullptr);
    Land(0, 0, 50, 50);
    Land(60, 0, 50, 50);
    CLandmassItem* third = Land(120, 0, 300, 300);
    ASSERT_EQ(GetActiveView()->GetTopLevelIndex(third), 3);
    qlmtest::AddChild<CRegionItem>(*third, 130, 10, 5, 5);
    auto& room = qlmtest::AddChild<CRoomItem>(*third, 140, 20, 200, 200);
    qlmtest::AddChild<CLabelItem>(room, 150, 30, 5, 5);
    auto& label = qlmtest::AddChild<CLabelItem>(room, 160, 40, 5, 5);

    const CLayerNode node = frame->MakeLayerNode(&label);
    EXPECT_EQ(node.GetRootIndex(), 3);
    EXPECT_EQ(node.GetLevel1Type(), int(ItemType::ClosedArea));
    EXPECT_EQ(node.GetLevel1Index(), third->FindChildIndex(&room));
    EXPECT_EQ(node.GetItemType(), int(ItemType::Label));
    EXPECT_EQ(node.GetItemIndex(), 1);
    EXPECT_EQ(node.GetLevel2Type(), 0);
    EXPECT_EQ(node.GetLevel2Index(), -1);

    const CLayerNode landNode = frame->MakeLayerNode(third);
    EXPECT_EQ(landNode.GetRootIndex(), 3);
    EXPECT_EQ(landNode.GetItemType(), int(ItemType::Landmass));
    EXPECT_EQ(landNode.GetItemIndex(), -1);
}

TEST_F(FrameBus, TheMapMenuHasTwentyEightEntriesAndTheGuidelineMenuTwo)
{
    std::unique_ptr<wxMenu> map(frame->BuildMapContextMenu());
    EXPECT_EQ(map->GetMenuItemCount(), 28u);
    EXPECT_EQ(CountSeparators(map.get()), 6);
    EXPECT_EQ(map->FindItemByPosition(2)->GetItemLabel(), wxS("Paste\tCtrl+V"));
    std::unique_ptr<wxMenu> second(frame->BuildMapContextMenu());
    EXPECT_NE(second.get(), map.get());
    std::unique_ptr<wxMenu> guideline(frame->BuildGuidelineContextMenu());
    EXPECT_EQ(guideline->GetMenuItemCount(), 2u);
    EXPECT_EQ(CountSeparators(guideline.get()), 0);
}

TEST_F(FrameBus, MediumResolutionReachesTheViewsOfEveryDocument)
{
    CQLMView* first = NewMap();
    CQLMView* second = NewMap();
    ASSERT_TRUE(first && second && first != second);
    // Both maps are painted: no work waits.
    for (CQLMView* view : {first, second}) {
        ASSERT_NE(view->PaintToBuffer(), nullptr);
        ASSERT_EQ(view->GetPendingWork(), 0u);
    }
    Command(8138);
    // Both maps draw at the new quality: each renders its map afresh.
    EXPECT_EQ(frame->GetViewContext().PreviewQuality, 1);
    for (CQLMView* view : {first, second}) {
        EXPECT_EQ(view->GetViewContext().PreviewQuality, 1);
        EXPECT_NE(view->GetPendingWork() & PENDING_RENDER, 0u) << (view == first ? "first" : "second");
    }
    EXPECT_EQ(frame->GetAppSettings().m_previewQuality, 1);
    EXPECT_TRUE(Update(8138).GetChecked());
    EXPECT_FALSE(Update(8139).GetChecked());
}

TEST_F(FrameBus, TogglingLayersTwiceRestoresThePaneAndTheCheckFollowsTheCloseButton)
{
    ASSERT_NE(NewMap(), nullptr);
    wxAuiPaneInfo& pane = frame->GetAuiManager().GetPane(frame->GetLayersPane());
    const bool shown = pane.IsShown();
    EXPECT_EQ(Update(8111).GetChecked(), shown);
    Command(8111);
    EXPECT_EQ(pane.IsShown(), !shown);
    EXPECT_EQ(Update(8111).GetChecked(), !shown);
    Command(8111);
    EXPECT_EQ(pane.IsShown(), shown);

    // The pane's close button hides it: the check mark follows.
    pane.Show();
    frame->GetAuiManager().Update();
    wxAuiManagerEvent close(wxEVT_AUI_PANE_CLOSE);
    close.SetManager(&frame->GetAuiManager());
    close.SetPane(&pane);
    frame->ProcessWindowEvent(close);
    frame->GetAuiManager().ClosePane(pane);
    EXPECT_FALSE(Update(8111).GetChecked());
    // Closing another pane than the tutorial's changes no setting.
    EXPECT_FALSE(frame->GetAppSettings().m_tutorialMode);
}

TEST_F(FrameBus, UndoTakesAnAddedRoadAwayAndRedoBringsItBack)
{
    CQLMView* view = NewMap();
    ASSERT_NE(view, nullptr);
    CLandmassItem* base = Doc()->GetDocVars().GetItems()[0].get();
    const size_t before = base->GetChildrenOfType(int(ItemType::Road))->size();
    EXPECT_FALSE(Update(8023).GetEnabled());

    auto road = std::make_unique<qlmtest::THitChild<CRoadItem>>();
    road->Rect(50, 50, 100, 0);
    ASSERT_NE(view->AddItem(road.get(), base, false, nullptr), nullptr);
    EXPECT_EQ(base->GetChildrenOfType(int(ItemType::Road))->size(), before + 1);
    const wxUpdateUIEvent undo = Update(8023);
    EXPECT_TRUE(undo.GetEnabled());
    EXPECT_EQ(undo.GetText(), wxS("Undo Add Road\tCtrl+Z"));

    Command(8023);
    base = Doc()->GetDocVars().GetItems()[0].get();
    EXPECT_EQ(base->GetChildrenOfType(int(ItemType::Road))->size(), before);
    const wxUpdateUIEvent redo = Update(8024);
    EXPECT_TRUE(redo.GetEnabled());
    EXPECT_TRUE(redo.GetText().EndsWith(wxS("\tCtrl+Shift+Y")));
    Command(8024);
    base = Doc()->GetDocVars().GetItems()[0].get();
    EXPECT_EQ(base->GetChildrenOfType(int(ItemType::Road))->size(), before + 1);
    qlmtest::Settle();
}

// The map bitmap once every pending paint has run, pixel by pixel.
std::vector<Gdiplus::ARGB> MapPixels(CQLMView* view)
{
    view->PaintToBuffer();
    std::vector<Gdiplus::ARGB> pixels;
    Gdiplus::Bitmap* bitmap = view->GetMapBitmap();
    if (!bitmap)
        return pixels;
    for (int y = 0; y < int(bitmap->GetHeight()); ++y)
        for (int x = 0; x < int(bitmap->GetWidth()); ++x)
            pixels.push_back(qlmtest::PixelAt(*bitmap, x, y));
    return pixels;
}

// Where two renderings of a 400-wide map differ: their count and the
// first such pixel; empty when alike.
std::string Difference(const std::vector<Gdiplus::ARGB>& a, const std::vector<Gdiplus::ARGB>& b)
{
    if (a.size() != b.size())
        return "sizes " + std::to_string(a.size()) + " and " + std::to_string(b.size());
    size_t count = 0, first = 0;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i] != b[i] && count++ == 0)
            first = i;
    if (count == 0)
        return std::string();
    return std::to_string(count) + " pixels, first at " + std::to_string(first % 400) + ", " +
           std::to_string(first / 400);
}

TEST_F(FrameBus, UndoAndRedoRedrawTheItemsOfTheStepsArea)
{
    CQLMView* view = NewMap();
    ASSERT_NE(view, nullptr);
    CAtlavantDoc* doc = Doc();
    // A map of 400 x 300, where the history starts.
    CMapSettings settings = doc->GetDocVars().GetMapSettings();
    settings.Size = wxSize(400, 300);
    doc->SetMapSettings(settings);
    doc->GetDocVars().GetItems()[0]->SetMapSize(settings.Size);
    view->UpdateVirtualSize();
    view->TriggerScreenUpdate(DRAW_FULL, nullptr, PointF(-1, -1));
    doc->ResetUndo(20);
    // The whole map drawn again.
    auto repaint = [&] {
        view->InvalidateMapRect(RectF(0, 0, 400, 300));
        view->TriggerScreenUpdate(DRAW_MAP_AREA, nullptr, PointF(-1, -1));
        return MapPixels(view);
    };
    const std::vector<Gdiplus::ARGB> empty = MapPixels(view);
    ASSERT_FALSE(empty.empty());

    // A landmass added, then doubled in size about its top-left corner:
    // one step each.
    CLandmassItem* land = qlmtest::AddLandmass(*doc, 100, 100, 100, 100);
    auto* properties = static_cast<CLandmassProperties*>(land->GetProperties());
    CSolidFillProp fill = properties->GetSolidFill();
    fill.SetShow(true);
    fill.SetColor(0x2288CC);
    fill.SetOpacity(100);
    properties->SetSolidFill(fill);
    doc->RecordUndoAction(UNDO_SUBJECT_LANDMASS, UNDO_ACTION_ADD, {land->GetId()}, PointF(100, 100),
                          Gdiplus::SizeF(100, 100));
    const std::vector<Gdiplus::ARGB> placed = repaint();
    ASSERT_NE(placed, empty) << "the landmass should show";
    CViewContext whole(view->GetViewContext());
    whole.CursorPoint = PointF(-1e6f, -1e6f);
    land->SetSelected(true, whole.CursorPoint, whole);
    Gdiplus::Matrix scale;
    scale.Translate(100, 100);
    scale.Scale(2, 2);
    scale.Translate(-100, -100);
    view->TransformSelection(scale, true, false);
    doc->RecordUndoAction(UNDO_SUBJECT_LANDMASS, UNDO_ACTION_SCALE, {land->GetId()}, PointF(100, 100),
                          Gdiplus::SizeF(200, 200));
    const std::vector<Gdiplus::ARGB> scaled = repaint();
    ASSERT_NE(scaled, placed) << "the landmass should have grown";

    // Each step back and forth shows the map as it was then: the restored
    // landmass is drawn afresh, not from the picture of the size it left.
    Command(8023);
    EXPECT_EQ(Difference(MapPixels(view), placed), "") << "undo of the scale";
    Command(8023);
    EXPECT_EQ(Difference(MapPixels(view), empty), "") << "undo of the addition";
    Command(8024);
    EXPECT_EQ(Difference(MapPixels(view), placed), "") << "redo of the addition";
    Command(8024);
    EXPECT_EQ(Difference(MapPixels(view), scaled), "") << "redo of the scale";
    qlmtest::Settle();
}

TEST_F(FrameBus, ClosingTheLastMapBringsBackTheReducedBarAndTheTitle)
{
    ASSERT_NE(NewMap(), nullptr);
    ASSERT_TRUE(PumpUntil([&] { return frame->IsFullMenuBar(); }));
    EXPECT_NE(frame->GetTitle(), wxS("Quillmere"));
    for (wxDocument* document : m_manager->GetDocumentsVector())
        document->Modify(false);
    ASSERT_TRUE(m_manager->CloseDocuments(true));
    ASSERT_TRUE(PumpUntil([&] { return !frame->IsFullMenuBar(); }));
    EXPECT_EQ(frame->GetTitle(), wxS("Quillmere"));
    EXPECT_EQ(frame->GetMenuBar()->GetMenuCount(), 4u);
}

// The tools of the map's own commands (cut, copy, paste, flip, align, the
// grid, the zoom) are greyed while no map is open: before the first map
// and after the last one closed.
TEST_F(FrameBus, TheMapsToolsAreGreyedWhileNoMapIsOpen)
{
    const auto enabledTools = [&] {
        qlmtest::Settle();
        std::vector<int> enabled;
        for (MainToolbar bar : {TOOLBAR_EDIT, TOOLBAR_VIEW, TOOLBAR_MAP}) {
            wxAuiToolBar* toolbar = frame->GetToolbar(bar);
            toolbar->UpdateWindowUI(wxUPDATE_UI_RECURSE);
            for (size_t i = 0; i < toolbar->GetToolCount(); ++i) {
                const wxAuiToolBarItem* tool = toolbar->FindToolByIndex(int(i));
                const bool button = tool->GetKind() == wxITEM_NORMAL || tool->GetKind() == wxITEM_CHECK;
                if (button && toolbar->GetToolEnabled(tool->GetId()))
                    enabled.push_back(tool->GetId());
            }
        }
        return enabled;
    };
    EXPECT_EQ(enabledTools(), std::vector<int>{});
    ASSERT_NE(NewMap(), nullptr);
    const std::vector<int> withMap = enabledTools();
    for (int id : {int(ID_ADD_GUIDELINE), int(ID_ZOOM_IN), int(ID_SHOW_GRID)})
        EXPECT_NE(std::find(withMap.begin(), withMap.end(), id), withMap.end()) << id;
    for (wxDocument* document : m_manager->GetDocumentsVector())
        document->Modify(false);
    ASSERT_TRUE(m_manager->CloseDocuments(true));
    ASSERT_TRUE(PumpUntil([] { return GetActiveView() == nullptr; }));
    EXPECT_EQ(enabledTools(), std::vector<int>{});
}

TEST_F(FrameBus, NewFromRulesFollowTheViewAndItsSelection)
{
    EXPECT_FALSE(Update(8002).GetEnabled());
    EXPECT_FALSE(Update(8003).GetEnabled());
    EXPECT_TRUE(Update(8004).GetEnabled());
    CQLMView* view = NewMap();
    ASSERT_NE(view, nullptr);
    EXPECT_FALSE(Update(8002).GetEnabled());
    EXPECT_TRUE(Update(8003).GetEnabled());
    CLandmassItem* land = Land(100, 100, 300, 300);
    auto& region = qlmtest::AddChild<CRegionItem>(*land, 120, 120, 20, 20);
    region.Select();
    land->AppendSelectedChild(&region);
    EXPECT_TRUE(Update(8002).GetEnabled());
}

TEST_F(FrameBus, LargeMergesRunBehindTheProgressDialog)
{
    CQLMView* view = NewMap();
    ASSERT_NE(view, nullptr);
    CLandmassItem* land = Land(0, 0, 1000, 1000);
    // A closed outline of exactly count points (the path may close a
    // polygon with a point of its own).
    auto ring = [](CRegionItem& item, int count, float cx) {
        for (int corners = count; corners > count - 3; --corners) {
            std::vector<PointF> points;
            for (int i = 0; i < corners; ++i) {
                const double a = 2 * M_PI * i / corners;
                points.emplace_back(cx + float(100 * std::cos(a)), 500 + float(100 * std::sin(a)));
            }
            item.GetPath()->Reset();
            item.GetPath()->AddPolygon(points.data(), int(points.size()));
            if (item.GetPointCount() == count)
                return;
        }
        ADD_FAILURE() << "no outline of " << count << " points";
    };
    auto& a = qlmtest::AddChild<CRegionItem>(*land);
    auto& b = qlmtest::AddChild<CRegionItem>(*land);
    a.Select();
    b.Select();
    land->AppendSelectedChild(&a);
    land->AppendSelectedChild(&b);
    std::vector<CItem*> selected;
    view->CollectSelectedItems(selected);
    ASSERT_EQ(selected.size(), 2u);

    // The merge routines themselves do nothing yet: what shows is the
    // progress dialog over more than 3,000 points, and nothing else.
    struct Case {
        int first, second, mode;
        bool dialog;
    };
    const Case cases[] = {{1500, 1501, 0, true}, {1500, 1500, 0, false}, {2000, 2000, 2, true}};
    for (const Case& c : cases) {
        ring(a, c.first, 300);
        ring(b, c.second, 350);
        ProgressDialogWatch watch;
        view->Commands().Paths().MergePaths(c.mode);
        if (c.dialog) {
            ASSERT_EQ(watch.shown.size(), 1u) << c.first << "+" << c.second;
            EXPECT_EQ(watch.shown[0], wxS("Merging Items...."));
        } else {
            EXPECT_TRUE(watch.shown.empty()) << c.first << "+" << c.second;
        }
        EXPECT_EQ(CMainFrameWx::GetMergeView(), nullptr);
        // The dialog is gone with the merge. (The toolkit's class information
        // takes every dialog for a progress dialog: the pane's hidden dialogs
        // stay.)
        for (wxWindow* window : wxTopLevelWindows)
            EXPECT_EQ(dynamic_cast<wxGenericProgressDialog*>(window), nullptr);
    }
}

TEST_F(FrameBus, LinkedFilesOpenByTheKindTheirPathGives)
{
    std::vector<wxString> launched;
    CDesktopOpener::SetLauncher([&](const wxString& target) {
        launched.push_back(target);
        return true;
    });
    const wxString folder = wxFileName::CreateTempFileName(wxS("qlm-links"));
    wxRemoveFile(folder);
    wxMkdir(folder);
    auto touch = [&](const wxString& name) {
        const wxString path = folder + wxS("/") + name;
        wxFile(path, wxFile::write).Write(wxS("x"));
        return path;
    };
    const wxString pdf = touch(wxS("Notes on the map.PDF"));
    const wxString script = touch(wxS("run.sh"));
    const wxString map = touch(wxS("Other.QLM"));

    std::vector<wxString> messages;
    int answer = wxID_YES;
    qlmtest::UserHook user([&](wxDialog* dialog) {
        messages.push_back(qlmtest::MessageOf(dialog));
        return answer;
    });
    // A PDF opens with the desktop's program once the path was shown.
    frame->OpenLinkedFile(pdf);
    ASSERT_EQ(launched.size(), 1u);
    EXPECT_EQ(launched[0], pdf);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_TRUE(messages[0].Contains(pdf));

    // Declined: nothing runs.
    answer = wxID_NO;
    frame->OpenLinkedFile(pdf);
    EXPECT_EQ(launched.size(), 1u);

    // Anything else is refused; a missing file is reported.
    messages.clear();
    answer = wxID_YES;
    frame->OpenLinkedFile(script);
    frame->OpenLinkedFile(folder + wxS("/gone.pdf"));
    EXPECT_EQ(launched.size(), 1u);
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_TRUE(messages[0].Contains(script));
    EXPECT_TRUE(messages[0].StartsWith(wxS("Cannot find application to open linked file"))) << messages[0];
    EXPECT_EQ(messages[1], wxS("Linked file is missing"));

    // A map (any case of its extension) is opened here, never launched.
    messages.clear();
    frame->OpenLinkedFile(map);
    qlmtest::Settle();
    EXPECT_EQ(launched.size(), 1u);
    CDesktopOpener::SetLauncher(nullptr);
    wxFileName::Rmdir(folder, wxPATH_RMDIR_RECURSIVE);
}

// Counts the errors and warnings sent to the toolkit's log: in the program
// each would be a message box of its own.
class CountingLog : public wxLog {
public:
    CountingLog() : m_old(wxLog::SetActiveTarget(this)) {}
    ~CountingLog() override { wxLog::SetActiveTarget(m_old); }
    int errors = 0;

protected:
    void DoLogRecord(wxLogLevel level, const wxString&, const wxLogRecordInfo&) override
    {
        errors += level <= wxLOG_Warning;
    }

private:
    wxLog* m_old;
};

// A launch that fails as the toolkit's does: it complains to the log too.
bool FailLikeTheToolkit(const wxString& target)
{
    wxLogError("Failed to open URL \"%s\" in default browser.", target);
    return false;
}

TEST_F(FrameBus, CheckForUpdatesOpensThePageOrSaysOnceThatItCannotConnect)
{
    std::vector<wxString> opened;
    bool works = true;
    CDesktopOpener::SetLauncher([&](const wxString& target) {
        opened.push_back(target);
        return works || FailLikeTheToolkit(target);
    });
    std::vector<wxString> messages;
    qlmtest::UserHook user(wxID_OK, [&](wxDialog* dialog) { messages.push_back(qlmtest::MessageOf(dialog)); });
    CountingLog log;
    Command(8148);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_TRUE(opened[0].StartsWith(wxS("https://")));
    EXPECT_TRUE(messages.empty());
    works = false;
    Command(8148);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_TRUE(messages[0].StartsWith(wxS("Cannot connect to server.")));
    EXPECT_EQ(log.errors, 0);
    CDesktopOpener::SetLauncher(nullptr);
}

// Help > View Release Notes opens the notes the program ships; one that no
// program can show is said so once, with its path; a document that is not
// installed opens nothing.
TEST_F(FrameBus, HelpDocumentsOpenFromTheProgramsFolderAndNothingOpensWhenOneIsMissing)
{
    std::vector<wxString> launched;
    bool works = true;
    CDesktopOpener::SetLauncher([&](const wxString& target) {
        launched.push_back(target);
        return works || FailLikeTheToolkit(target);
    });
    std::vector<wxString> messages;
    qlmtest::UserHook user(wxID_OK, [&](wxDialog* dialog) { messages.push_back(qlmtest::MessageOf(dialog)); });
    CountingLog log;
    const wxString notes = GetResourceFolder() + wxS("/Documents/Release Notes.txt");
    ASSERT_TRUE(wxFileExists(notes));
    Command(8147);
    ASSERT_EQ(launched.size(), 1u);
    EXPECT_EQ(launched[0], notes);
    EXPECT_TRUE(messages.empty());

    works = false;
    Command(8147);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_TRUE(messages[0].Contains(notes)) << messages[0];

    // A document that is not there: nothing launched, nothing said.
    messages.clear();
    const wxString old = GetResourceFolder();
    qlmtest::TempFolder empty;
    SetResourceFolder(wxString::FromUTF8(empty.Path().string()));
    for (int command : {8145, 8147}) {
        const size_t before = launched.size();
        Command(command);
        EXPECT_EQ(launched.size(), before);
    }
    SetResourceFolder(old);
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(log.errors, 0);
    CDesktopOpener::SetLauncher(nullptr);
}

TEST(MainFrameEncoders, TheMimeTypeMustMatchExactly)
{
    Gdiplus::CLSID png{};
    const int index = CMainFrameWx::GetEncoderClsid(L"image/png", &png);
    EXPECT_GE(index, 0);
    Gdiplus::CLSID other{};
    EXPECT_EQ(CMainFrameWx::GetEncoderClsid(L"image/pn", &other), -1);
    EXPECT_EQ(CMainFrameWx::GetEncoderClsid(L"image/pngx", &other), -1);
    EXPECT_EQ(CMainFrameWx::GetEncoderClsid(L"", &other), -1);
    EXPECT_EQ(CMainFrameWx::GetEncoderClsid(nullptr, &other), -1);
}

// The search path of the process set to one folder while the object lives.
class SearchPath {
public:
    explicit SearchPath(const wxString& folder)
    {
        wxGetEnv(wxS("PATH"), &m_old);
        wxSetEnv(wxS("PATH"), folder);
    }
    ~SearchPath() { wxSetEnv(wxS("PATH"), m_old); }

private:
    wxString m_old;
};

// The desktop's opener is a script of the test's own: it writes how many
// arguments it was given and each on a line of its own.
TEST(DesktopOpener, AFileGoesToTheDesktopsOpenerAsOneArgument)
{
    const qlmtest::TempFolder bin;
    const wxString folder = wxString::FromUTF8(bin.Path().string());
    const wxString args = folder + wxS("/args");
    const wxString script = folder + wxS("/xdg-open");
    wxFile(script, wxFile::write)
        .Write(wxS("#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > \"$0.part\" && /bin/mv \"$0.part\" \"") + args +
               wxS("\"\n"));
    ASSERT_EQ(chmod(script.fn_str(), 0755), 0);
    const SearchPath path(folder);
    const wxString file = wxS("/tmp/a file; rm -rf x $(y).pdf");
    ASSERT_TRUE(CDesktopOpener::OpenFile(file));
    ASSERT_TRUE(PumpUntil([&] { return wxFileExists(args); }));
    wxString written;
    ASSERT_TRUE(wxFile(args).ReadAll(&written));
    EXPECT_EQ(written, wxS("1\n") + file + wxS("\n"));
    EXPECT_FALSE(CDesktopOpener::OpenFile(wxString()));
}

// Where the desktop has no opener, Help > View Help Document... and View
// Release Notes... say so, each once, with the document's path.
TEST_F(FrameBus, AHelpDocumentNothingCanOpenIsSaidSoWithItsPath)
{
    const qlmtest::TempFolder empty;
    const SearchPath path(wxString::FromUTF8(empty.Path().string()));
    std::vector<wxString> messages, captions;
    qlmtest::UserHook user(wxID_OK, [&](wxDialog* dialog) {
        messages.push_back(qlmtest::MessageOf(dialog));
        captions.push_back(dialog->GetTitle());
    });
    const wxString documents = GetResourceFolder() + wxS("/Documents/");
    for (const auto& [command, name] : {std::pair(8145, "HelpDocument.pdf"), std::pair(8147, "Release Notes.txt")}) {
        SCOPED_TRACE(name);
        messages.clear();
        captions.clear();
        Command(command);
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_TRUE(messages[0].Contains(documents + wxString::FromUTF8(name))) << messages[0];
        EXPECT_EQ(captions[0], wxS("Quillmere"));
    }
}

// A desktop whose opener starts for any file, though nothing is set to show
// a PDF (a fresh desktop without a viewer): Help > View Help Document... says
// where the document lies, captioned "Quillmere", and starts nothing; once
// the desktop names a viewer, the opener gets the document's path. The
// desktop is two scripts of the test's own on the search path.
TEST_F(FrameBus, TheHelpDocumentWithNoViewerForItsTypeIsSaidSoWithItsPath)
{
    const qlmtest::TempFolder bin;
    const wxString folder = wxString::FromUTF8(bin.Path().string());
    const wxString opened = folder + wxS("/opened");
    const wxString answer = folder + wxS("/viewer");
    const auto script = [&](const wxString& name, const wxString& body) {
        const wxString file = folder + wxS("/") + name;
        ASSERT_TRUE(wxFile(file, wxFile::write).Write(wxS("#!/bin/sh\n") + body));
        ASSERT_EQ(chmod(file.fn_str(), 0755), 0);
    };
    // The query names the viewer written into the file "viewer", if any;
    // the opener writes what it was given and reports success.
    script(wxS("xdg-mime"), wxS("[ \"$1 $2 $3\" = \"query default application/pdf\" ] && /bin/cat \"") + answer +
                                wxS("\" 2>/dev/null\nexit 0\n"));
    script(wxS("xdg-open"), wxS("printf '%s\\n' \"$@\" > \"") + opened + wxS(".part\" && /bin/mv \"") + opened +
                                wxS(".part\" \"") + opened + wxS("\"\nexit 0\n"));
    const SearchPath path(folder);
    const wxString document = GetResourceFolder() + wxS("/Documents/HelpDocument.pdf");
    ASSERT_TRUE(wxFileExists(document));

    std::vector<wxString> messages, captions;
    qlmtest::UserHook user(wxID_OK, [&](wxDialog* dialog) {
        messages.push_back(qlmtest::MessageOf(dialog));
        captions.push_back(dialog->GetTitle());
    });
    Command(8145);
    ASSERT_EQ(messages.size(), 1u) << "no viewer: said so";
    EXPECT_TRUE(messages[0].Contains(document)) << messages[0];
    EXPECT_EQ(captions[0], wxS("Quillmere"));
    EXPECT_FALSE(wxFileExists(opened)) << "nothing started";

    messages.clear();
    ASSERT_TRUE(wxFile(answer, wxFile::write).Write(wxS("viewer.desktop\n")));
    Command(8145);
    ASSERT_TRUE(PumpUntil([&] { return wxFileExists(opened); }));
    wxString given;
    ASSERT_TRUE(wxFile(opened).ReadAll(&given));
    EXPECT_EQ(given, document + wxS("\n"));
    EXPECT_TRUE(messages.empty());
}

// A desktop whose opener starts, finds only a program it cannot run (a
// viewer that needs a terminal where there is none, no browser) and ends
// with a failure, as xdg-open does: View Release Notes says where the notes
// lie, Check for Updates that it cannot connect, with the page's address,
// and a linked picture that no application was found, each once and
// captioned "Quillmere", when the opener has ended.
TEST_F(FrameBus, ReleaseNotesUpdatesAndLinkedFilesNothingCouldShowAreSaidSoWhenTheOpenerGivesUp)
{
    const qlmtest::TempFolder bin;
    const wxString folder = wxString::FromUTF8(bin.Path().string());
    const auto script = [&](const wxString& name, const wxString& body) {
        const wxString file = folder + wxS("/") + name;
        ASSERT_TRUE(wxFile(file, wxFile::write).Write(wxS("#!/bin/sh\n") + body));
        ASSERT_EQ(chmod(file.fn_str(), 0755), 0);
    };
    // Every type has a program; the opener fails as xdg-open does when the
    // program it found cannot be run (4) or when it found none (3).
    script(wxS("xdg-mime"), wxS("echo vim.desktop\nexit 0\n"));
    const wxString picture = folder + wxS("/Old Keep.png");
    ASSERT_TRUE(wxFile(picture, wxFile::write).Write(wxS("x")));
    const SearchPath path(folder);
    // The question before a linked file opens is answered Yes; every other
    // box is kept.
    std::vector<wxString> messages, captions;
    qlmtest::UserHook user([&](wxDialog* dialog) {
        const wxString message = qlmtest::MessageOf(dialog);
        if (message.StartsWith(wxS("Open this linked file with its program?")))
            return int(wxID_YES);
        messages.push_back(message);
        captions.push_back(dialog->GetTitle());
        return int(wxID_OK);
    });
    struct Case {
        const char* what;
        std::function<void()> act;
        const char* exit;
        std::vector<wxString> said;
    };
    const Case cases[] = {
        {"View Release Notes", [&] { Command(8147); }, "4",
         {GetResourceFolder() + wxS("/Documents/Release Notes.txt")}},
        {"Check for Updates", [&] { Command(8148); }, "3",
         {wxS("Cannot connect to server."), wxS("https://")}},
        {"a linked picture", [&] { frame->OpenLinkedFile(picture); }, "3",
         {wxS("Cannot find application to open linked file")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        script(wxS("xdg-open"), wxS("exit ") + wxString::FromUTF8(c.exit) + wxS("\n"));
        messages.clear();
        captions.clear();
        c.act();
        ASSERT_TRUE(PumpUntil([&] { return !messages.empty(); })) << "the opener's failure is said";
        ASSERT_EQ(messages.size(), 1u);
        for (const wxString& said : c.said)
            EXPECT_TRUE(messages[0].Contains(said)) << messages[0];
        EXPECT_EQ(captions[0], wxS("Quillmere"));
    }
}
