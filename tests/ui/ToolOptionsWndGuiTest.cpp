// The tool options pane: its 35 toolbars, the hand-over of a record with the
// arguments of each kind of toolbar, which toolbar it shows, and what the
// icon size and colour reach.
#include <gtest/gtest.h>

#include "ui/ToolOptionsWndWx.h"

#include "ui/toolbars/LandmassToolbar.h"
#include "ui/toolbars/PartitionToolbar.h"
#include "ui/toolbars/RiverToolbar.h"
#include "ui/toolbars/SearouteToolbar.h"
#include "ui/toolbars/ShapeToolbar.h"
#include "ui/ItemTypeUiFactories.h"
#include "ui/toolbars/PointsEditToolbar.h"
#include "ui/toolbars/SelectionToolbar.h"
#include "records/ToolTable.h"
#include "ui/toolbars/TransformToolbar.h"
#include "ui/toolbars/ZoomToolbar.h"

#include <wx/frame.h>

#include "document/TestFiles.h"
#include "support/GuiTestSupport.h"

#include <set>

namespace {

class ToolOptions : public ::testing::Test {
protected:
    void SetUp() override
    {
        frame = new wxFrame(nullptr, wxID_ANY, wxS("Tool options"), wxPoint(0, 0), wxSize(900, 120));
        pane = new CToolOptionsWndWx(frame, 15299, wxDefaultPosition, wxSize(1200, -1), wxTAB_TRAVERSAL);
        frame->Show();
    }
    void TearDown() override { delete frame; }

    // The toolbars the pane shows (never more than one).
    std::vector<wxWindow*> Shown() const
    {
        std::vector<wxWindow*> shown;
        for (int i = 0; i < CToolOptionsWndWx::kToolbarCount; ++i)
            if (pane->GetToolbar(i)->IsShown())
                shown.push_back(pane->GetToolbar(i));
        return shown;
    }
    template <class Toolbar>
    Toolbar& Bar(int kind, int tool)
    {
        auto* toolbar = dynamic_cast<Toolbar*>(pane->FindToolbar(kind, tool));
        EXPECT_NE(toolbar, nullptr) << tool;
        return *toolbar;
    }

    wxFrame* frame = nullptr;
    CToolOptionsWndWx* pane = nullptr;
};

TEST_F(ToolOptions, ThirtyFiveToolbarsMadeOnceHiddenWithTheirIdsAndNames)
{
    const std::pair<int, const char*> expected[] = {
        {16299, "Selection Toolbar"}, {15399, "Transform Toolbar"}, {12299, "Partition Toolbar"},
        {12799, "Points Edit Toolbar"}, {8999, "Zoom Toolbar"}, {12099, "Measure Toolbar"},
        {10699, "Feature Toolbar"}, {10899, "Label Toolbar"}, {11699, "Line Toolbar"},
        {14499, "Shape Toolbar"}, {16599, "Light Source Toolbar"}, {11299, "Landmass Toolbar"},
        {13599, "Region Toolbar"}, {9199, "Boundary Toolbar"}, {11099, "Lake Toolbar"},
        {13799, "River Toolbar"}, {13999, "Road Toolbar"}, {14299, "Travel Route Toolbar"},
        {13399, "Railroad Toolbar"}, {16799, "Contour Region Toolbar"}, {10299, "Corridor Toolbar"},
        {14199, "Room Toolbar"}, {9899, "Cave Toolbar"}, {12999, "Pool Toolbar"},
        {15099, "Structure Toolbar"}, {15699, "Wall Toolbar"}, {14699, "Stairs Toolbar"},
        {16199, "Zone Toolbar"}, {12499, "Path Toolbar"}, {14899, "Stream Toolbar"},
        {12699, "Plot Toolbar"}, {9599, "Building Toolbar"}, {10099, "City Wall Toolbar"},
        {15899, "Wall Tower Toolbar"}, {9399, "Bridge Toolbar"},
    };
    for (int i = 0; i < CToolOptionsWndWx::kToolbarCount; ++i) {
        COptionsToolbar* toolbar = pane->GetToolbar(i);
        ASSERT_NE(toolbar, nullptr) << i;
        EXPECT_EQ(toolbar->GetId(), expected[i].first);
        EXPECT_EQ(toolbar->GetName(), wxString::FromAscii(expected[i].second));
        EXPECT_TRUE(pane->IsDescendant(toolbar));
        EXPECT_FALSE(toolbar->IsShown());
    }
    EXPECT_EQ(pane->GetShownToolbar(), nullptr);
    EXPECT_EQ(pane->GetShownTool(), TOOL_NONE);
    EXPECT_EQ(pane->GetCurrentKind(), 0);
    // The toolbar classes, made through the item-type registry where the
    // type has one.
    EXPECT_NE(dynamic_cast<CRiverToolbar*>(pane->FindToolbar(1, TOOL_RIVER)), nullptr);
    EXPECT_NE(dynamic_cast<CPartitionToolbar*>(pane->FindToolbar(0, TOOL_PARTITION)), nullptr);
    EXPECT_NE(dynamic_cast<CZoomToolbar*>(pane->FindToolbar(0, TOOL_ZOOM)), nullptr);
    EXPECT_EQ(pane->FindToolbar(0, TOOL_BOX_SELECT), pane->FindToolbar(0, TOOL_SELECT));
    for (int tool : {TOOL_PAN, TOOL_LINK, TOOL_OPENING, TOOL_WINDROSE, TOOL_NONE})
        EXPECT_EQ(pane->FindToolbar(GetToolKind(tool), tool), nullptr) << tool;
}

// The toolbar table that the pane and the registry share: each tool has at
// most one toolbar, under the tool's own kind, and a toolbar made through
// the registry is the toolbar of its tool's item type.
TEST(OptionsToolbarRows, EachToolHasOneToolbarOfItsKindAndItsType)
{
    std::set<int> tools;
    for (int i = 0; i < kOptionsToolbarCount; ++i) {
        const COptionsToolbarRow& row = GetOptionsToolbarRow(i);
        EXPECT_NE(row.make, nullptr) << row.name;
        for (int tool : row.tools) {
            if (tool == TOOL_NONE)
                continue;
            EXPECT_TRUE(tools.insert(tool).second) << row.name << ": " << tool;
            EXPECT_EQ(GetToolKind(tool), row.kind) << row.name << ": " << tool;
            if (row.type != ItemType::None)
                EXPECT_EQ(GetToolItemType(ToolId(tool)), int(row.type)) << row.name << ": " << tool;
        }
    }
}

TEST_F(ToolOptions, ASwitchShowsTheToolsToolbarAloneAndHandsItACopy)
{
    CLandmassToolSettings landmass;
    landmass.Following = true;
    pane->ShowToolbar(1, TOOL_LANDMASS, &landmass);
    auto& bar = Bar<CLandmassToolbar>(1, TOOL_LANDMASS);
    EXPECT_EQ(pane->GetShownToolbar(), &bar);
    EXPECT_EQ(Shown(), std::vector<wxWindow*>{&bar});
    EXPECT_EQ(bar.GetSetSettingsCount(), 1);
    EXPECT_TRUE(bar.GetSettings().Following);
    // The toolbar keeps its own copy.
    landmass.Following = false;
    EXPECT_TRUE(bar.GetSettings().Following);

    // The shown pair again with a new record: handed over once, nothing
    // hidden, detached or shown.
    landmass.Merge = true;
    pane->ShowToolbar(1, TOOL_LANDMASS, &landmass);
    EXPECT_EQ(bar.GetSetSettingsCount(), 2);
    EXPECT_TRUE(bar.GetSettings().Merge);
    EXPECT_EQ(pane->GetShownToolbar(), &bar);
    EXPECT_EQ(Shown(), std::vector<wxWindow*>{&bar});

    // Box select to select: the same toolbar, shown again for the new tool.
    CSelectionToolSettings selection;
    pane->ShowToolbar(0, TOOL_BOX_SELECT, &selection);
    auto& select = Bar<CSelectionToolbar>(0, TOOL_SELECT);
    pane->ShowToolbar(0, TOOL_SELECT, &selection);
    EXPECT_EQ(select.GetSetSettingsCount(), 2);
    EXPECT_EQ(pane->GetShownTool(), TOOL_SELECT);
    EXPECT_EQ(Shown(), std::vector<wxWindow*>{&select});
    EXPECT_EQ(pane->GetShownToolbar(), &select);

    // The tools without a toolbar empty the pane.
    for (int tool : {TOOL_PAN, TOOL_LINK, TOOL_OPENING, TOOL_WINDROSE, TOOL_NONE}) {
        pane->ShowToolbar(0, TOOL_SELECT, &selection);
        pane->ShowToolbar(tool >= TOOL_LANDMASS && tool != TOOL_NONE ? 1 : 0, tool, nullptr);
        EXPECT_TRUE(Shown().empty()) << tool;
        EXPECT_EQ(pane->GetShownToolbar(), nullptr) << tool;
    }
}

TEST_F(ToolOptions, AToolUnderTheWrongKindOrARecordOfAnotherClassHandsNothingOver)
{
    auto& landmass = Bar<CLandmassToolbar>(1, TOOL_LANDMASS);
    pane->ShowToolbar(1, TOOL_RIVER, nullptr);
    // (0, TOOL_LANDMASS, record): nothing handed over, the pane empties.
    CLandmassToolSettings record;
    pane->ShowToolbar(0, TOOL_LANDMASS, &record);
    EXPECT_EQ(landmass.GetSetSettingsCount(), 0);
    EXPECT_TRUE(Shown().empty());
    EXPECT_EQ(pane->GetShownToolbar(), nullptr);
    // A drawing tool's record for the selection tools, the base record for a
    // drawing tool: no part of a record reaches a toolbar.
    auto& select = Bar<CSelectionToolbar>(0, TOOL_SELECT);
    pane->ShowToolbar(0, TOOL_SELECT, &record);
    EXPECT_EQ(select.GetSetSettingsCount(), 0);
    EXPECT_EQ(pane->GetShownToolbar(), &select);
    const CToolSettings plain;
    pane->ShowToolbar(1, TOOL_LANDMASS, &plain);
    EXPECT_EQ(landmass.GetSetSettingsCount(), 0);
    EXPECT_EQ(pane->GetShownToolbar(), &landmass);
    const CRiverToolSettings river;
    pane->ShowToolbar(1, TOOL_LANDMASS, &river);
    EXPECT_EQ(landmass.GetSetSettingsCount(), 0);
}

TEST_F(ToolOptions, EachKindOfToolbarGetsItsOwnArguments)
{
    // Before any setter: resolution 300, no world or map unit, no selection
    // and selection kind 2.
    auto& river = Bar<CRiverToolbar>(1, TOOL_RIVER);
    const CRiverToolSettings riverRecord;
    pane->ShowToolbar(1, TOOL_RIVER, &riverRecord);
    EXPECT_EQ(river.GetSetSettingsCount(), 1);
    EXPECT_DOUBLE_EQ(river.GetResolution(), 300.0);
    EXPECT_DOUBLE_EQ(river.GetWorldUnitValue(), 0.0);
    EXPECT_DOUBLE_EQ(river.GetMapUnit(), 0.0);

    auto& transform = Bar<CTransformToolbar>(0, TOOL_TRANSFORM);
    CSelectionToolSettings selection;
    selection.SetSelectionSize(40, 30);
    pane->ShowToolbar(0, TOOL_TRANSFORM, &selection);
    EXPECT_FALSE(transform.GetHandOver().HasSelection);
    EXPECT_EQ(transform.GetHandOver().SelectionKind, 2);
    EXPECT_DOUBLE_EQ(transform.GetSettings().Width, 40);

    // The setters hand nothing over by themselves.
    pane->SetMapUnits(wxS("km"), 150.0, 2.0, 50.0);
    pane->SetHasSelection(true);
    pane->SetSelectionKind(1);
    pane->SetPointsEditFlags(true, false, true);
    EXPECT_EQ(river.GetSetSettingsCount(), 1);
    EXPECT_DOUBLE_EQ(river.GetResolution(), 300.0);

    pane->ShowToolbar(1, TOOL_RIVER, &riverRecord);
    EXPECT_DOUBLE_EQ(river.GetResolution(), 150.0);
    EXPECT_DOUBLE_EQ(river.GetWorldUnitValue(), 2.0);
    EXPECT_DOUBLE_EQ(river.GetMapUnit(), 50.0);

    pane->ShowToolbar(0, TOOL_TRANSFORM, &selection);
    EXPECT_TRUE(transform.GetHandOver().HasSelection);
    EXPECT_EQ(transform.GetHandOver().SelectionKind, 1);
    EXPECT_EQ(transform.GetHandOver().WorldUnit, wxS("km"));
    EXPECT_DOUBLE_EQ(transform.GetHandOver().Resolution, 150.0);
    EXPECT_DOUBLE_EQ(transform.GetHandOver().MapUnit, 50.0);

    // Edit shape: has a selection, shape control points, can branch.
    auto& points = Bar<CPointsEditToolbar>(0, TOOL_EDIT_SHAPE);
    CPointsEditToolSettings pointsRecord;
    pointsRecord.EditMode = POINT_EDIT_MOVE;
    pane->ShowToolbar(0, TOOL_EDIT_SHAPE, &pointsRecord);
    EXPECT_TRUE(points.GetHasSelection());
    EXPECT_FALSE(points.GetHasShapeControlPoints());
    EXPECT_TRUE(points.GetCanBranch());
    EXPECT_EQ(points.GetSettings().EditMode, POINT_EDIT_MOVE);

    // A size-field toolbar with another record class, and a plain one.
    auto& shape = Bar<CShapeToolbar>(1, TOOL_SHAPE);
    const CShapeToolSettings shapeRecord;
    pane->ShowToolbar(1, TOOL_SHAPE, &shapeRecord);
    EXPECT_DOUBLE_EQ(shape.GetMapUnit(), 50.0);
    auto& route = Bar<CSearouteToolbar>(1, TOOL_TRAVEL_ROUTE);
    const CSearouteToolSettings routeRecord;
    pane->ShowToolbar(1, TOOL_TRAVEL_ROUTE, &routeRecord);
    EXPECT_EQ(route.GetSetSettingsCount(), 1);
}

// The toolbars are made when their tool is first picked: the pane's height,
// set from the toolbars made so far, must already fit every other toolbar,
// at each icon size, or picking a tool would change the workspace's layout.
TEST_F(ToolOptions, ThePaneIsAsHighAsItsHighestToolbarBeforeAnyOtherIsMade)
{
    for (int iconSize : {0, 1, 2}) {
        auto* fresh = new CToolOptionsWndWx(frame, wxID_ANY, wxDefaultPosition, wxSize(1200, -1), wxTAB_TRAVERSAL);
        fresh->SetIconSize(iconSize);
        const int height = fresh->GetMinSize().y;
        int highest = 0;
        for (int i = 0; i < CToolOptionsWndWx::kToolbarCount; ++i)
            highest = std::max(highest, fresh->GetToolbar(i)->GetBestSize().y);
        EXPECT_EQ(height, highest) << "icon size " << iconSize;
        fresh->Destroy();
    }
}

// With the program's images the image toggles set the toolbars' height at
// the larger icon sizes: the pane, measured before any toolbar is made, is
// still as high as the highest of them, in either colour set.
TEST_F(ToolOptions, WithTheProgramsImagesThePaneIsAsHighAsItsHighestToolbar)
{
    qlmtest::ResourceFolderScope resources(wxS(QLM_SOURCE_RESOURCES));
    for (int colour : {0, 1})
        for (int iconSize : {0, 1, 2}) {
            auto* fresh =
                new CToolOptionsWndWx(frame, wxID_ANY, wxDefaultPosition, wxSize(1200, -1), wxTAB_TRAVERSAL);
            fresh->SetAppColor(colour);
            fresh->SetIconSize(iconSize);
            const int height = fresh->GetMinSize().y;
            int highest = 0;
            for (int i = 0; i < CToolOptionsWndWx::kToolbarCount; ++i)
                highest = std::max(highest, fresh->GetToolbar(i)->GetBestSize().y);
            EXPECT_EQ(height, highest) << "colour " << colour << ", icon size " << iconSize;
            fresh->Destroy();
        }
}

TEST_F(ToolOptions, IconSizeAndColourReachTheToolbarsWithImageButtons)
{
    // The seven toolbars without image buttons take neither.
    const std::set<int> plain = {16299, 12299, 8999, 11699, 14299, 10299, 9399};
    pane->ShowToolbar(1, TOOL_NONE, nullptr);
    pane->SetMinSize(wxDefaultSize);
    pane->SetSize(wxSize(10, 10));
    pane->SetIconSize(2);
    EXPECT_EQ(pane->GetIconSize(), 2);
    // Fitted, and the minimum size set, with no toolbar shown.
    EXPECT_NE(pane->GetSize(), wxSize(10, 10));
    EXPECT_EQ(pane->GetMinSize().x, pane->FromDIP(1650));
    int highest = 0;
    for (int i = 0; i < CToolOptionsWndWx::kToolbarCount; ++i)
        highest = std::max(highest, pane->GetToolbar(i)->GetBestSize().y);
    EXPECT_GE(highest, pane->FindToolbar(1, TOOL_LANDMASS)->GetBestSize().y);
    EXPECT_EQ(pane->GetMinSize().y, highest);
    pane->SetAppColor(1);
    EXPECT_EQ(pane->GetAppColor(), 1);
    int withImages = 0;
    for (int i = 0; i < CToolOptionsWndWx::kToolbarCount; ++i) {
        COptionsToolbar* toolbar = pane->GetToolbar(i);
        int size = -1;
        int color = -1;
        if (auto* river = dynamic_cast<CRiverToolbar*>(toolbar)) {
            size = river->GetIconSize();
            color = river->GetAppColor();
        } else if (auto* transform = dynamic_cast<CTransformToolbar*>(toolbar)) {
            size = transform->GetIconSize();
            color = transform->GetAppColor();
        } else if (auto* route = dynamic_cast<CSearouteToolbar*>(toolbar)) {
            size = route->GetIconSize();
            color = route->GetAppColor();
        } else {
            continue;
        }
        const bool images = !plain.count(toolbar->GetId());
        withImages += images;
        EXPECT_EQ(size, images ? 2 : 0) << toolbar->GetName();
        EXPECT_EQ(color, images ? 1 : 0) << toolbar->GetName();
    }
    EXPECT_EQ(withImages, 2);

    // The colour set neither fits nor refreshes the pane.
    pane->SetSize(wxSize(10, 10));
    pane->SetAppColor(0);
    EXPECT_EQ(pane->GetSize(), wxSize(10, 10));
}

}  // namespace
