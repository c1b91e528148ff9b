// The properties pane: its panels, which one it shows under which caption,
// when a switch lays it out, the feature display modes with the name-only
// panel, and the broadcasts it hands on.
#include "ui/PropertiesWndWx.h"

#include "map/CanvasProperties.h"
#include "support/TestMainFrame.h"
#include "ui/CanvasPropPanel.h"
#include "ui/NameOnlyPropPanel.h"
#include "ui/ThemeColors.h"
#include "items/landmass/LandmassTestItems.h"
#include "ui/panels/AreaPropPanel.h"
#include "ui/panels/BuildingPropPanel.h"
#include "ui/panels/LabelPropPanel.h"
#include "ui/panels/FeaturePropPanel.h"
#include "ui/wxCollapsibleSleak.h"
#include "ui/panels/LandmassPropPanel.h"
#include "ui/panels/RiverPropPanel.h"
#include "ui/panels/StairPropPanel.h"
#include "ui/LineStyleCombo.h"
#include "ui/TextureSample.h"
#include "ui/wxColourPickerInvalidCtrl.h"
#include "ui/wxComboSlider.h"
#include "view/ViewEvents.h"

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/textctrl.h>

#include <functional>

#include "support/GuiTestSupport.h"

using qlmtest::CTestMainFrame;

namespace {

// Each test gets a fresh frame with one pane in it. The panels are made by the pane on demand, so
// what a test asks for first decides which of them exist. The tests watch three things: which
// panel is shown, how often the pane has laid itself out (GetLayoutCount), and how many change
// events have reached the frame.
class PropertiesPaneTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        frame = new CTestMainFrame;
        // Bound before the pane exists, so an event sent while the pane is being created would be
        // counted too. A test that expects zero changes covers its whole run from here on.
        frame->Bind(ItemPropertiesChangedEvent, [this](CItemPropertiesEvent& event) {
            ++changes;
            // Counting does not consume the event; it goes on to any other handler.
            event.Skip();
        });
        // Two-step creation: the art sources and the icon sizes are given between the constructor
        // and Create, so the pane has them when its window is made. The sources are null because
        // these tests draw no art.
        pane = new CPropertiesWndWx;
        pane->SetArtSources(nullptr, nullptr, nullptr);
        pane->SetIconSizes(0, 1);
        pane->Create(frame, 13199, wxDefaultPosition, wxSize(330, 400), wxTAB_TRAVERSAL);
    }
    // A wxWidgets parent deletes its child windows, so the pane and its panels go with the frame.
    // Deleting the pane after this would free it twice.
    void TearDown() override { delete frame; }

    template <class Record>
    Record Named(const wxString& name)
    {
        return qlmtest::NamedRecord<Record>(name);
    }
    // Counts the panels whose own show flag is set. IsShown does not look at the parents, so this
    // works although most tests never show the frame. GetPanels makes the panels that do not exist
    // yet, so a call here also ends their late creation.
    int VisiblePanels() const
    {
        int n = 0;
        for (wxWindow* panel : pane->GetPanels())
            n += panel->IsShown() ? 1 : 0;
        return n;
    }

    CTestMainFrame* frame = nullptr;
    CPropertiesWndWx* pane = nullptr;
    int changes = 0;
};

}  // namespace

TEST_F(PropertiesPaneTest, CreateMakesEveryPanelOnceHiddenWithAnEmptySizer)
{
    // FindPanel only looks and does not make the panel. It has to come before GetPanels, which
    // would make the river panel and leave nothing to prove.
    EXPECT_EQ(pane->FindPanel(int(ItemType::River)), nullptr) << "made when first asked for";
    const std::vector<wxWindow*> panels = pane->GetPanels();
    // Stops the test on a wrong count, since panels[0] to panels[3] are read below without a
    // further check.
    ASSERT_EQ(panels.size(), size_t(CPropertiesWndWx::kPanelCount));
    for (wxWindow* panel : panels) {
        EXPECT_FALSE(panel->IsShown()) << panel->GetClassInfo()->GetClassName();
        EXPECT_EQ(panel->GetParent(), pane);
    }
    // The panels exist as children of the pane by now, but a hidden one is not in the sizer, so it
    // takes no room in a layout.
    EXPECT_EQ(pane->GetSizer()->GetItemCount(), 0u);
    EXPECT_EQ(pane->GetShownItemType(), 0);
    // The first four in their order, with their ids.
    EXPECT_EQ(panels[0]->GetId(), 10799);
    EXPECT_EQ(panels[1]->GetId(), 9699);
    EXPECT_EQ(panels[2]->GetId(), 10599);
    EXPECT_EQ(panels[3], pane->GetNameOnlyPanel());
    EXPECT_EQ(panels[3]->GetId(), 8999);
    EXPECT_NE(dynamic_cast<CStairPropPanel*>(pane->GetPanel(int(ItemType::Stairs))), nullptr);
    // A type without a panel gives null, so callers of GetPanel have to allow for it.
    EXPECT_EQ(pane->GetPanel(int(ItemType::Guideline)), nullptr);
    // Looks the class up by its name in the wxWidgets class registry, which works only while the
    // class is declared there as dynamically creatable.
    EXPECT_NE(wxCreateDynamicObject(wxS("CPropertiesWndWx")), nullptr);
}

// The name-only panel is made when an instance set is first shown: in the
// theme the pane was given before, as a panel made at once and given it.
TEST_F(PropertiesPaneTest, TheNameOnlyPanelFirstShownLateWearsTheThemeGivenBefore)
{
    const int dark = 1;
    // No panel has been asked for yet, so the pane has to remember the theme and hand it on when
    // SetItemProperties below makes the name-only panel.
    pane->SetAppTheme(dark);
    pane->SetFeatureType(3, false);
    const std::vector<int> ids{4, 5};
    pane->SetItemProperties(Named<CFeatureProperties>(wxS("Oaks")), false, &ids, false);
    CNameOnlyPropPanel* shown = pane->GetNameOnlyPanel();
    ASSERT_EQ(pane->GetShownPanel(), shown);
    // The reference for the comparison: the same class, made directly and given the theme after
    // Create, without the pane taking part.
    auto* atOnce = new CNameOnlyPropPanel;
    ASSERT_TRUE(atOnce->Create(frame, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL));
    atOnce->SetAppTheme(dark);
    EXPECT_EQ(shown->GetBackgroundColour(), CThemeColors::GetWindowBackground(dark));
    EXPECT_EQ(shown->GetBackgroundColour(), atOnce->GetBackgroundColour());
    const wxWindowList& late = shown->GetChildren();
    const wxWindowList& made = atOnce->GetChildren();
    // The loop below tests only the first iterator for its end, so unequal lists would run the
    // second one past its own.
    ASSERT_EQ(late.size(), made.size());
    for (auto a = late.begin(), b = made.begin(); a != late.end(); ++a, ++b) {
        EXPECT_EQ((*a)->GetBackgroundColour(), (*b)->GetBackgroundColour()) << (*a)->GetClassInfo()->GetClassName();
        EXPECT_EQ((*a)->GetForegroundColour(), (*b)->GetForegroundColour()) << (*a)->GetClassInfo()->GetClassName();
    }
    atOnce->Destroy();
}

TEST_F(PropertiesPaneTest, CaptionsFollowTheTypeAndTheMode)
{
    struct Case {
        ItemType type;
        bool tool;
        const char* caption;
    };
    // The caption is not simply the type's name: Stairs gives "Stair" and DoorWindow gives
    // "Opening". Canvas has no "Tool" in its caption even with the tool flag set, and Mixed and
    // Guideline, which have no panel, fall back to the bare "Properties".
    const Case cases[] = {
        {ItemType::River, false, "River Properties"},       {ItemType::River, true, "River Tool Properties"},
        {ItemType::Stairs, false, "Stair Properties"},      {ItemType::DoorWindow, true, "Opening Tool Properties"},
        {ItemType::Water, false, "Water Properties"},       {ItemType::ClosedArea, false, "Closed Area Properties"},
        {ItemType::Canvas, true, "Canvas Properties"},      {ItemType::TravelRoute, false, "Travel Route Properties"},
        {ItemType::Mixed, false, "Properties"},             {ItemType::Guideline, true, "Properties"},
    };
    // The cases run one after another on the same pane, so each switch must also hide the panel of
    // the case before. From River to Stairs, for example, the count of visible panels has to stay
    // at 1.
    for (const Case& c : cases) {
        pane->ShowPanel(int(c.type), c.tool);
        EXPECT_EQ(pane->GetPaneCaption(), wxString(c.caption)) << int(c.type);
        wxWindow* shown = pane->GetShownPanel();
        CPropertyPanel* expected = pane->GetPanel(int(c.type));
        // Covers the types without a panel as well: a null pointer stays null through the cast,
        // and the pane then has to show nothing.
        EXPECT_EQ(shown, static_cast<wxWindow*>(expected)) << int(c.type);
        EXPECT_EQ(VisiblePanels(), expected ? 1 : 0) << int(c.type);
    }
}

TEST_F(PropertiesPaneTest, ASelectionShowsItsPanelAndAMixedOneNone)
{
    const std::vector<int> ids{7};
    // The pane is told no type here; it takes it from the record.
    pane->SetItemProperties(CStairsProperties(), false, &ids, false);
    EXPECT_EQ(pane->GetPaneCaption(), wxS("Stair Properties"));
    EXPECT_EQ(pane->GetShownPanel(), pane->GetPanel(int(ItemType::Stairs)));

    // A plain base record with its type set by hand stands for a selection of several types. It
    // comes without ids.
    CItemProperties mixed;
    mixed.SetItemType(ItemType::Mixed);
    pane->SetItemProperties(mixed, false, nullptr, false);
    EXPECT_EQ(pane->GetPaneCaption(), wxS("Properties"));
    EXPECT_EQ(pane->GetShownPanel(), nullptr);
    EXPECT_EQ(VisiblePanels(), 0);
    // The same again changes nothing.
    const int layouts = pane->GetLayoutCount();
    pane->SetItemProperties(mixed, false, nullptr, false);
    EXPECT_EQ(pane->GetLayoutCount(), layouts);
    EXPECT_EQ(changes, 0) << "showing records sends nothing";
}

TEST_F(PropertiesPaneTest, ASecondEqualRiverOnlyTakesItsIdsWithoutALayout)
{
    const CRiverProperties river = Named<CRiverProperties>(wxS("Lethe"));
    const std::vector<int> first{1};
    pane->SetItemProperties(river, false, &first, false);
    const int layouts = pane->GetLayoutCount();
    auto* panel = dynamic_cast<CRiverPropPanel*>(pane->GetPanel(int(ItemType::River)));
    ASSERT_NE(panel, nullptr);

    const std::vector<int> second{2};
    // The record equals the one shown and only the id differs, 2 instead of 1. The panel must
    // still take the new id, or later edits would go with the ids of the old selection, but
    // nothing on screen needs a new layout.
    pane->SetItemProperties(river, false, &second, false);
    EXPECT_EQ(pane->GetLayoutCount(), layouts);
    EXPECT_EQ(panel->GetItemIds(), std::vector<int32_t>{2});
    EXPECT_EQ(pane->GetPaneCaption(), wxS("River Properties"));
    EXPECT_EQ(panel->GetNameField()->GetValue(), wxS("Lethe"));
    EXPECT_EQ(changes, 0);
}

TEST_F(PropertiesPaneTest, TheToolModeReachesOnlyThePanelsThatTakeIt)
{
    // A river's tool defaults, then an equal river selected: the mode
    // reaches the panel, which reports the change.
    pane->SetItemProperties(CRiverProperties(), true, nullptr, false);
    EXPECT_EQ(pane->GetPaneCaption(), wxS("River Tool Properties"));
    const std::vector<int> ids{3};
    // The record is the same default as before and only the tool flag goes from true to false, so
    // the caption can change only if the mode itself counts as a change.
    pane->SetItemProperties(CRiverProperties(), false, &ids, false);
    EXPECT_EQ(pane->GetPaneCaption(), wxS("River Properties"));

    // A region does not take the mode: an equal record is no change for the
    // panel, yet the caption says whose values it shows.
    pane->SetItemProperties(CRegionProperties(), true, nullptr, false);
    EXPECT_EQ(pane->GetPaneCaption(), wxS("Region Tool Properties"));
    auto* region = static_cast<CRegionPropPanel*>(pane->GetPanel(int(ItemType::Region)));
    // The pane is in tool mode here, as the caption shows, while the region panel still says
    // false. The mode must therefore be read from the pane and not from the panel.
    EXPECT_FALSE(region->GetToolMode());
    pane->SetItemProperties(CRegionProperties(), false, &ids, false);
    EXPECT_EQ(pane->GetPaneCaption(), wxS("Region Properties"));
    // An equal record still brings its ids to the panel, as with the rivers.
    EXPECT_EQ(region->GetItemIds(), std::vector<int32_t>{3});
    // The same again: no switch, no layout.
    const int layouts = pane->GetLayoutCount();
    pane->SetItemProperties(CRegionProperties(), false, &ids, false);
    EXPECT_EQ(pane->GetLayoutCount(), layouts);
}

TEST_F(PropertiesPaneTest, AnInstanceSetShowsTheNameOnlyPanel)
{
    // With type 3 and false the pane answers a feature record with the name-only panel; with type
    // 1 and true, further down, it shows the full feature panel.
    pane->SetFeatureType(3, false);
    const std::vector<int> ids{4, 5};
    pane->SetItemProperties(Named<CFeatureProperties>(wxS("Oaks")), false, &ids, false);
    EXPECT_EQ(pane->GetPaneCaption(), wxS("Feature Properties"));
    EXPECT_EQ(pane->GetShownPanel(), pane->GetNameOnlyPanel());
    EXPECT_EQ(pane->GetNameOnlyPanel()->GetNameField()->GetValue(), wxS("Oaks"));
    // GetPanel gives the full feature panel for this type even while the name-only panel is the
    // one on show, so it must not be used to find out what is visible.
    auto* feature = dynamic_cast<CFeaturePropPanel*>(pane->GetPanel(int(ItemType::Feature)));
    ASSERT_NE(feature, nullptr);
    EXPECT_EQ(feature->GetProperties().GetName().GetName(), wxString()) << "no record reaches the feature panel";
    // The feature type does reach the hidden panel, unlike the record.
    EXPECT_EQ(feature->GetFeatureType(), 3);

    // A changed feature type runs every switch in full until it is set
    // again unchanged.
    pane->SetFeatureType(1, true);
    int layouts = pane->GetLayoutCount();
    pane->ShowPanel(int(ItemType::Feature), false);
    EXPECT_EQ(pane->GetShownPanel(), static_cast<wxWindow*>(feature));
    pane->ShowPanel(int(ItemType::Feature), false);
    // The type went from 3 to 1, so both calls lay the pane out, the second one too although it
    // asks for what is already shown: two calls, two layouts.
    EXPECT_EQ(pane->GetLayoutCount(), layouts + 2);
    pane->SetFeatureType(1, true);
    // Read again after the type was set to 1 a second time, so the check below covers just the one
    // call that must add nothing.
    layouts = pane->GetLayoutCount();
    pane->ShowPanel(int(ItemType::Feature), false);
    EXPECT_EQ(pane->GetLayoutCount(), layouts);
}

TEST_F(PropertiesPaneTest, TheFeaturePanelTakesTheKindTheThumbnailSizeAndTheAdvance)
{
    auto* feature = dynamic_cast<CFeaturePropPanel*>(pane->GetPanel(int(ItemType::Feature)));
    ASSERT_NE(feature, nullptr);
    // The pane was created with the icon sizes 0 and 1, which gives 58 here; the preview size 2
    // set below turns it into 88.
    EXPECT_EQ(feature->GetThumbnailSize(), 58) << "the pane's feature size at creation";
    pane->SetFeatureType(CFeaturePropPanel::kFillPath, true);
    EXPECT_EQ(feature->GetFeatureType(), CFeaturePropPanel::kFillPath);
    EXPECT_TRUE(feature->GetFillSection()->IsShown());
    pane->SetFeaturePreviewSize(wxS("/"), 2);
    EXPECT_EQ(feature->GetThumbnailSize(), 88);

    // The tool's advance reaches the panel, which sends its record at once
    // without renaming.
    pane->AdvanceFeature(CFeaturePropPanel::kAdvanceInOrder);
    // The count has run since SetUp, so this also says that setting the type and the preview size
    // sent nothing.
    EXPECT_EQ(changes, 1);
    // The record sent has no valid name, so whoever applies it leaves the names of the items
    // alone.
    EXPECT_FALSE(feature->GetProperties().GetName().IsValid(CNameProp::kName));
}

TEST_F(PropertiesPaneTest, ClearPaneEmptiesItAndForgetsTheShownType)
{
    // Feature type, tool mode and shown type are all set to something other than their cleared
    // values first, so that the checks after ClearPane can fail.
    pane->SetFeatureType(2, true);
    pane->SetItemProperties(CRoadProperties(), true, nullptr, false);
    pane->ClearPane();
    EXPECT_EQ(pane->GetPaneCaption(), wxS("Properties"));
    EXPECT_EQ(VisiblePanels(), 0);
    EXPECT_EQ(pane->GetShownItemType(), 0);
    EXPECT_FALSE(pane->GetToolMode());
    EXPECT_EQ(pane->GetFeatureType(), 0);
    EXPECT_EQ(pane->GetPreviousFeatureType(), 0);
    const int layouts = pane->GetLayoutCount();
    // Type 0 without the tool flag is exactly the state ClearPane leaves behind, so this call
    // finds nothing to switch and lays nothing out.
    pane->ShowPanel(0, false);
    EXPECT_EQ(pane->GetLayoutCount(), layouts);
    EXPECT_EQ(pane->GetPaneCaption(), wxS("Properties"));
}

TEST_F(PropertiesPaneTest, BroadcastsReachThePanelsThatTakeThem)
{
    pane->SetIconSize(2);
    pane->SetAppColor(1);
    EXPECT_EQ(pane->GetPanel(int(ItemType::River))->GetIconSize(), 2);
    EXPECT_EQ(pane->GetPanel(int(ItemType::River))->GetAppColor(), 1);
    // The link panel takes neither, the feature panel no icon size.
    EXPECT_EQ(pane->GetPanel(int(ItemType::Link))->GetIconSize(), 0);
    EXPECT_EQ(pane->GetPanel(int(ItemType::Link))->GetAppColor(), 0);
    EXPECT_EQ(pane->GetPanel(int(ItemType::Feature))->GetIconSize(), 0);
    EXPECT_EQ(pane->GetPanel(int(ItemType::Feature))->GetAppColor(), 1);

    // The item type picks the panel and the Value says which of its settings is meant, so a caller
    // needs no pointer to the panel. Each value is read back below through the panel's own getter.
    pane->SetPanelValue(int(ItemType::Stairs), CPropertyPanel::Value::StairsKind, 3, false);
    pane->SetPanelValue(int(ItemType::Label), CPropertyPanel::Value::LabelType, 1, false);
    pane->SetPanelValue(int(ItemType::Building), CPropertyPanel::Value::BuildingShape, 2, true);
    auto* stairs = static_cast<CStairPropPanel*>(pane->GetPanel(int(ItemType::Stairs)));
    EXPECT_EQ(stairs->GetStairsKind(), 3);
    auto* label = static_cast<CLabelPropPanel*>(pane->GetPanel(int(ItemType::Label)));
    EXPECT_EQ(label->GetPathFlag(), 1);
    auto* building = static_cast<CBuildingPropPanel*>(pane->GetPanel(int(ItemType::Building)));
    EXPECT_EQ(building->GetShapeType(), 2);
    EXPECT_TRUE(building->GetWrap()->IsShown()) << "an ellipse's Wrap";

    // The first flag is Ask and the second is Copy. The canvas panel takes both, and the landmass
    // panel is checked for the copy flag.
    pane->SetCopyToFolderOptions(false, true);
    EXPECT_FALSE(pane->GetCanvasPanel()->GetFolderOptions().Ask);
    EXPECT_TRUE(pane->GetCanvasPanel()->GetFolderOptions().Copy);
    auto* landmass = static_cast<CLandmassPropPanel*>(pane->GetPanel(int(ItemType::Landmass)));
    EXPECT_TRUE(landmass->GetCopyToFolder());

    // A preset of a type reaches its panel, which sends it at once.
    pane->ApplyPreset(Named<CRoadProperties>(wxS("Preset")), int(ItemType::Road), false);
    EXPECT_EQ(changes, 1);
    // The count stays at the 1 of the road preset above, so this call sent nothing.
    pane->ApplyPreset(CItemProperties(), int(ItemType::Feature), false);
    EXPECT_EQ(changes, 1) << "features take no preset here";

    // The reset brings the defaults back.
    const std::vector<int> ids{1};
    pane->SetItemProperties(Named<CRiverProperties>(wxS("Styx")), false, &ids, false);
    // The river panel holds the name "Styx" before this call and an empty one after it.
    pane->ResetPanels();
    EXPECT_EQ(static_cast<CRiverPropPanel*>(pane->GetPanel(int(ItemType::River)))->GetProperties().GetName().GetName(),
              wxString());
}

// A panel is made when it is first asked for: one made after the pane's
// broadcasts takes them as one made before does.
TEST_F(PropertiesPaneTest, APanelMadeAfterTheBroadcastsTakesThemAsOneMadeBefore)
{
    // Both orders must end in the same state. In the first pass GetPanels makes the panels ahead
    // of the broadcasts; in the second the river panel is made only by GetPanel after them, so the
    // pane has to have kept every value to hand on.
    for (bool madeFirst : {true, false}) {
        auto* fresh = new CPropertiesWndWx;
        fresh->SetArtSources(nullptr, nullptr, nullptr);
        fresh->SetIconSizes(0, 1);
        fresh->Create(frame, wxID_ANY, wxDefaultPosition, wxSize(330, 400), wxTAB_TRAVERSAL);
        if (madeFirst)
            fresh->GetPanels();
        fresh->SetIconSize(2);
        fresh->SetAppColor(1);
        fresh->SetAppTheme(1);
        fresh->SetCopyToFolderOptions(false, true);
        CPropertyPanel* river = fresh->GetPanel(int(ItemType::River));
        EXPECT_EQ(river->GetIconSize(), 2) << madeFirst;
        EXPECT_EQ(river->GetAppColor(), 1) << madeFirst;
        EXPECT_EQ(river->GetAppTheme(), 1) << madeFirst;
        EXPECT_FALSE(fresh->GetCanvasPanel()->GetFolderOptions().Ask) << madeFirst;
        EXPECT_TRUE(fresh->GetCanvasPanel()->GetFolderOptions().Copy) << madeFirst;
        EXPECT_TRUE(static_cast<CLandmassPropPanel*>(fresh->GetPanel(int(ItemType::Landmass)))->GetCopyToFolder())
            << madeFirst;
        // Bringing a late panel up to date must leave out what that panel does not take, just as a
        // direct broadcast does.
        EXPECT_EQ(fresh->GetPanel(int(ItemType::Link))->GetIconSize(), 0) << "takes no icon size";
        fresh->Destroy();
    }
}

TEST_F(PropertiesPaneTest, TheCanvasIsShownThroughItsOwnCall)
{
    CCanvasProperties canvas;
    pane->SetItemProperties(canvas, false, nullptr, false);
    EXPECT_EQ(pane->GetPaneCaption(), wxS("Canvas Properties"));
    // After SetItemProperties only the caption is checked; which panel is on show is checked after
    // this call.
    pane->SetCanvasProperties(canvas);
    EXPECT_EQ(pane->GetShownPanel(), pane->GetCanvasPanel());
    EXPECT_EQ(changes, 0);
}

TEST_F(PropertiesPaneTest, ScrollingClosesTheShownPanelsSliderPopups)
{
    frame->Show();
    pane->SetCanvasProperties(CCanvasProperties());
    wxComboSlider* slider = pane->GetCanvasPanel()->GetTextureOpacity();
    slider->TogglePopup(false);
    // An assert, because the last check would pass without proving anything if the popup had never
    // opened.
    ASSERT_TRUE(slider->IsSliderFrameShown());
    wxScrollWinEvent scroll(wxEVT_SCROLLWIN_LINEDOWN, 0, wxVERTICAL);
    scroll.SetEventObject(pane);
    // ProcessEvent runs the handlers before it returns, so the popup has to be closed by the next
    // line without an event loop.
    pane->GetEventHandler()->ProcessEvent(scroll);
    EXPECT_FALSE(slider->IsSliderFrameShown());
}

TEST_F(PropertiesPaneTest, TheRiverPanelShowsAMixedShorelineALockAndTheToolsWidths)
{
    auto* river = dynamic_cast<CRiverPropPanel*>(pane->GetPanel(int(ItemType::River)));
    ASSERT_NE(river, nullptr);
    ASSERT_NE(dynamic_cast<CStreamPropPanel*>(pane->GetPanel(int(ItemType::Stream))), nullptr);
    EXPECT_EQ(river->GetId(), ID_RIVER_PANEL);
    EXPECT_EQ(pane->GetPanel(int(ItemType::Stream))->GetId(), ID_STREAM_PANEL);

    CRiverProperties first;
    first.SetShowShorelines(true);
    CRiverProperties merged = first;
    CRiverProperties other;
    other.SetShowShorelines(false);
    // One river has shorelines and the other has none, so the merged record holds no single
    // answer. The section's check box shows the undetermined state, and the bank size field is
    // disabled.
    merged.MergeWith(other);
    const std::vector<int> ids{1, 2};
    pane->SetItemProperties(merged, false, &ids, false);
    EXPECT_EQ(pane->GetShownPanel(), static_cast<wxWindow*>(river));
    EXPECT_EQ(river->GetSection(AreaPanel::Shoreline)->GetCheckState(), wxCollapsibleSleak::CHECK_UNDETERMINED);
    EXPECT_FALSE(river->GetNumberField(AreaPanel::BankSize)->IsEnabled());

    // Locked: every control off but Save Preset.
    pane->SetItemProperties(first, false, &ids, true);
    std::vector<wxWindow*> controls;
    // Walks the panel's window tree and stops at each real control, because a compound one such as
    // wxComboSlider may have inner windows of its own that would be counted again. Top-level
    // children are skipped, as they are separate windows and not part of the panel's surface. It
    // is a std::function so that it can call itself.
    std::function<void(wxWindow*)> collect = [&](wxWindow* parent) {
        for (wxWindow* child : parent->GetChildren()) {
            if (child->IsTopLevel())
                continue;
            if (dynamic_cast<wxComboSlider*>(child) || dynamic_cast<wxColourPickerInvalidCtrl*>(child) ||
                dynamic_cast<wxTextCtrl*>(child) || dynamic_cast<wxChoice*>(child) ||
                dynamic_cast<CLineStyleCombo*>(child) || dynamic_cast<CTextureSample*>(child))
                controls.push_back(child);
            else
                collect(child);
        }
    };
    collect(river);
    // Keeps the loop below from passing on an empty or nearly empty list.
    EXPECT_GE(controls.size(), 14u);
    for (wxWindow* control : controls)
        EXPECT_FALSE(control->IsEnabled()) << control->GetId();
    EXPECT_TRUE(river->GetSavePresetButton()->IsEnabled());

    // The River tool's defaults, with their widths.
    CRiverProperties defaults;
    defaults.SetSize(9);
    defaults.SetEndSize(17);
    // The same panel was locked a moment ago. Unlocked tool defaults must enable its fields again,
    // and the widths 9 and 17 must show as "9 px" and "17 px".
    pane->SetItemProperties(defaults, true, nullptr, false);
    EXPECT_EQ(pane->GetPaneCaption(), wxS("River Tool Properties"));
    EXPECT_EQ(river->GetNumberField(AreaPanel::StartSize)->GetValue(), wxS("9 px"));
    EXPECT_EQ(river->GetNumberField(AreaPanel::EndSize)->GetValue(), wxS("17 px"));
    EXPECT_TRUE(river->GetNumberField(AreaPanel::EndSize)->IsEnabled());
    EXPECT_EQ(changes, 0) << "showing records sends nothing";
}
