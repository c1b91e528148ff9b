// The generic properties route: a panel's record reaches the selected
// children of its type through the items that hold them, as one undo step
// that further edits of the same type amend; a rename is a step of its own
// that the layers tree hears of.
#include "view/QLMView.h"

#include "support/TestMainFrame.h"

#include "document/AtlavantDoc.h"
#include "document/UpdateMgr.h"
#include "items/feature/FeatureItem.h"
#include "items/feature/FeatureToolSettings.h"
#include "items/building/BuildingItem.h"
#include "items/building/BuildingToolSettings.h"
#include "items/label/LabelItem.h"
#include "items/label/LabelToolSettings.h"
#include "items/link/LinkItem.h"
#include "items/opening/DoorWinItem.h"
#include "items/plot/PartitionToolSettings.h"
#include "items/stairs/StairsItem.h"
#include "items/stairs/StairsToolSettings.h"
#include "items/wall/WallItem.h"
#include "items/walltower/WallTowerToolSettings.h"
#include "map/MeasureToolItem.h"
#include "map/MeasureToolSettings.h"
#include "items/landmass/LandmassItem.h"
#include "items/landmass/LandmassTestItems.h"
#include "items/region/RegionItem.h"
#include "items/road/RoadItem.h"
#include "records/ToolId.h"
#include "view/PropertyRoutes.h"
#include "view/ViewCommands.h"
#include "view/ViewEvents.h"

#include <cmath>
#include <limits>
#include <memory>

#include "view/LandMapTest.h"

using Gdiplus::PointF;
using qlmtest::Flush;

namespace {

class ApplyPropertiesTest : public qlmtest::LandMapTest {
protected:
    void Select(CItem& child, bool add)
    {
        land->SelectChild(&child, PointF(0, 0), CViewContext(view->GetViewContext()), add);
    }
    // A panel's record for several items: their names differ, so the
    // name's bit is clear.
    template <class Record>
    static Record Blocking(bool blocking)
    {
        Record record;
        record.SetLightBlocking(blocking);
        CNameProp name = record.GetName();
        name.ClearValid(CNameProp::kName);
        record.SetName(name);
        return record;
    }
    int Renamed() const { return m_frame->CountEvents(ItemRenamedEvent); }
    // Regions A and B and road R on the landmass, recorded as the history's
    // latest state (so that an undo comes back to them); both regions
    // selected.
    void TwoRegionsSelectedAndARoad()
    {
        regionA = &Child<CRegionItem>(150, 150, 40, 40, L"A");
        regionB = &Child<CRegionItem>(250, 150, 40, 40, L"B");
        roadR = &Child<CRoadItem>(350, 150, 40, 40, L"R");
        doc->RecordUndoAction(UNDO_SUBJECT_LANDMASS, UNDO_ACTION_ADD, {land->GetId()}, PointF(100, 100),
                              Gdiplus::SizeF(400, 250));
        Select(*regionA, false);
        Select(*regionB, true);
    }
    // The item alone selected, record handed to its panel's route: the area
    // of the step that records the change.
    Gdiplus::RectF StepAreaOfPanelChange(CItem& item, const CItemProperties& record)
    {
        doc->RecordUndoAction(UNDO_SUBJECT_LANDMASS, UNDO_ACTION_ADD, {land->GetId()}, PointF(100, 100),
                              Gdiplus::SizeF(400, 250));
        Select(item, false);
        const int steps = doc->GetUndoHistory().GetCurrent();
        view->Commands().PropertyRoutes().ApplyItemProperties(record, {item.GetId()});
        Flush();
        EXPECT_EQ(doc->GetUndoHistory().GetCurrent(), steps + 1);
        return doc->GetDocVars().GetUndoRecord().Bounds;
    }
    CItem* regionA = nullptr;
    CItem* regionB = nullptr;
    CItem* roadR = nullptr;
};

}  // namespace

TEST_F(ApplyPropertiesTest, EditsOfOneTypeInARowMakeOneStep)
{
    TwoRegionsSelectedAndARoad();
    CItem& a = *regionA;
    CItem& b = *regionB;
    CItem& road = *roadR;
    const wxString before = doc->GetUndoMenuLabel();

    view->Commands().PropertyRoutes().ApplyItemProperties(Blocking<CRegionProperties>(true), {});
    EXPECT_TRUE(a.GetProperties()->GetLightBlocking());
    EXPECT_TRUE(b.GetProperties()->GetLightBlocking());
    EXPECT_TRUE(doc->GetUndoMenuLabel().StartsWith(wxS("Undo Change "))) << doc->GetUndoMenuLabel();
    EXPECT_FALSE(doc->GetUndoMenuLabel().StartsWith(wxS("Undo Change Name"))) << doc->GetUndoMenuLabel();
    EXPECT_EQ(a.GetProperties()->GetName().GetName(), wxS("A")) << "names stay";
    // The second edit of the type amends the step: one undo takes both back.
    view->Commands().PropertyRoutes().ApplyItemProperties(Blocking<CRegionProperties>(false), {});
    view->Commands().PropertyRoutes().ApplyItemProperties(Blocking<CRegionProperties>(true), {});
    doc->Undo();
    Flush();
    CItem* undoneA = view->FindItemById(a.GetId());
    ASSERT_NE(undoneA, nullptr);
    EXPECT_FALSE(undoneA->GetProperties()->GetLightBlocking());
    EXPECT_EQ(doc->GetUndoMenuLabel(), before);
    EXPECT_EQ(Renamed(), 0);

    // A record of a type with nothing of it selected changes nothing.
    const wxString now = doc->GetUndoMenuLabel();
    view->Commands().PropertyRoutes().ApplyItemProperties(Blocking<CRoadProperties>(true), {});
    EXPECT_FALSE(view->FindItemById(road.GetId())->GetProperties()->GetLightBlocking());
    EXPECT_EQ(doc->GetUndoMenuLabel(), now);
}

TEST_F(ApplyPropertiesTest, OnlyTheListedItemsTakeTheRecordAndAnotherTypeIsANewStep)
{
    TwoRegionsSelectedAndARoad();
    CItem& a = *regionA;
    CItem& b = *regionB;
    CItem& road = *roadR;
    view->Commands().PropertyRoutes().ApplyItemProperties(Blocking<CRegionProperties>(true), {b.GetId()});
    EXPECT_FALSE(a.GetProperties()->GetLightBlocking());
    EXPECT_TRUE(b.GetProperties()->GetLightBlocking());

    Select(road, false);
    view->Commands().PropertyRoutes().ApplyItemProperties(Blocking<CRoadProperties>(true), {});
    EXPECT_TRUE(road.GetProperties()->GetLightBlocking());
    // Two steps: the road's undone first, the region's still there.
    doc->Undo();
    Flush();
    EXPECT_FALSE(view->FindItemById(road.GetId())->GetProperties()->GetLightBlocking());
    EXPECT_TRUE(view->FindItemById(b.GetId())->GetProperties()->GetLightBlocking());
}

TEST_F(ApplyPropertiesTest, ANewNameIsAChangeNameStepTheTreeHearsOf)
{
    auto& a = Child<CRegionItem>(150, 150, 40, 40, L"A");
    Select(a, false);
    // The panel's record after the Name field: the region's own with the
    // new name.
    CRegionProperties renamed = *static_cast<CRegionProperties*>(a.GetProperties());
    CNameProp name = renamed.GetName();
    name.SetName(wxS("Marsh"));
    renamed.SetName(name);
    view->Commands().PropertyRoutes().ApplyItemProperties(renamed, {a.GetId()});
    Flush();
    EXPECT_EQ(a.GetProperties()->GetName().GetName(), wxS("Marsh"));
    EXPECT_TRUE(doc->GetUndoMenuLabel().StartsWith(wxS("Undo Change Name "))) << doc->GetUndoMenuLabel();
    EXPECT_EQ(Renamed(), 1);
}

namespace {

// The landmass panel's record with a new fill colour, or a new name alone.
CLandmassProperties Coloured(const CLandmassItem& item, uint32_t colour)
{
    return qlmtest::WithFillColor(item.GetLandmassProperties(), colour);
}

CLandmassProperties Named(const CLandmassItem& item, const wxString& text)
{
    CLandmassProperties record = item.GetLandmassProperties();
    CNameProp name = record.GetName();
    name.SetName(text);
    record.SetName(name);
    return record;
}

}  // namespace

// Colour changes in the landmass panel make one step; a rename is a step
// of its own that the tree hears of; a selected landmass not listed keeps
// its record.
TEST_F(ApplyPropertiesTest, LandmassPanelChangesInARowMakeOneStepAndARenameAnother)
{
    auto& items = doc->GetDocVars().GetItems();
    items.push_back(qlmtest::MakeLandmass(300, 200, 100, 100));
    CLandmassItem* other = items.back().get();
    other->SetId(++lastId);
    const CViewContext context(view->GetViewContext());
    land->SetSelected(true, PointF(-1, -1), context);
    other->SetSelected(true, PointF(-1, -1), context);
    const int newest = doc->GetUndoHistory().GetNewest();
    const uint32_t before = other->GetLandmassProperties().GetSolidFill().GetColor();

    view->Commands().PropertyRoutes().ApplyItemProperties(Coloured(*land, 0xFF102030), {land->GetId()});
    view->Commands().PropertyRoutes().ApplyItemProperties(Coloured(*land, 0xFF405060), {land->GetId()});
    EXPECT_EQ(land->GetLandmassProperties().GetSolidFill().GetColor() & 0xFFFFFF, 0x405060u);
    EXPECT_EQ(other->GetLandmassProperties().GetSolidFill().GetColor(), before);
    EXPECT_EQ(doc->GetUndoHistory().GetNewest(), newest + 1);
    EXPECT_EQ(doc->GetUndoMenuLabel(), wxS("Undo Change Landmass"));
    // The same values again change nothing and record nothing.
    view->Commands().PropertyRoutes().ApplyItemProperties(Coloured(*land, 0xFF405060), {land->GetId()});
    EXPECT_EQ(doc->GetUndoHistory().GetNewest(), newest + 1);

    view->Commands().PropertyRoutes().ApplyItemProperties(Named(*land, wxS("Eastland")), {land->GetId()});
    Flush();
    EXPECT_EQ(land->GetLandmassProperties().GetName().GetName(), wxS("Eastland"));
    EXPECT_EQ(doc->GetUndoHistory().GetNewest(), newest + 2);
    EXPECT_EQ(doc->GetUndoMenuLabel(), wxS("Undo Change Name Landmass"));
    EXPECT_EQ(Renamed(), 1);
    // A colour change after the rename is a step again, not part of it.
    view->Commands().PropertyRoutes().ApplyItemProperties(Coloured(*land, 0xFF708090), {land->GetId()});
    EXPECT_EQ(doc->GetUndoHistory().GetNewest(), newest + 3);
    doc->Undo();
    Flush();
    auto* undone = dynamic_cast<CLandmassItem*>(view->FindItemById(land->GetId()));
    ASSERT_NE(undone, nullptr);
    EXPECT_EQ(undone->GetLandmassProperties().GetName().GetName(), wxS("Eastland"));
    EXPECT_EQ(undone->GetLandmassProperties().GetSolidFill().GetColor() & 0xFFFFFF, 0x405060u);
}

// With nothing selected the landmass tool takes the record: the landmass
// being drawn and the tool's defaults, with no step.
TEST_F(ApplyPropertiesTest, LandmassPanelWithoutASelectionChangesTheToolNotTheMap)
{
    const int newest = doc->GetUndoHistory().GetNewest();
    const uint32_t before = land->GetLandmassProperties().GetSolidFill().GetColor();
    view->Commands().PropertyRoutes().ApplyItemProperties(Coloured(*land, 0xFF0A0B0C), {});
    EXPECT_EQ(land->GetLandmassProperties().GetSolidFill().GetColor(), before);
    const auto* defaults =
        dynamic_cast<const CLandmassProperties*>(view->GetDefaultProperties(int(ItemType::Landmass)));
    ASSERT_NE(defaults, nullptr);
    EXPECT_EQ(defaults->GetSolidFill().GetColor() & 0xFFFFFF, 0x0A0B0Cu);
    const CItem* drawing = view->GetInProgressItem(int(ItemType::Landmass));
    ASSERT_NE(drawing, nullptr);
    const auto* drawn = dynamic_cast<const CLandmassProperties*>(const_cast<CItem*>(drawing)->GetProperties());
    ASSERT_NE(drawn, nullptr);
    EXPECT_EQ(drawn->GetSolidFill().GetColor() & 0xFFFFFF, 0x0A0B0Cu);
    EXPECT_EQ(doc->GetUndoHistory().GetNewest(), newest);
}

// The feature toolbar's record: another placement runs the tool switch
// again and changes the arrangement of the feature being drawn; a picture
// the frame's library does not know gives it no size.
TEST_F(ApplyPropertiesTest, FeatureToolSettingsSetTheArrangementAndTheSizeOfTheFeatureBeingDrawn)
{
    auto* drawing = dynamic_cast<CFeatureItem*>(view->GetInProgressItem(int(ItemType::Feature)));
    ASSERT_NE(drawing, nullptr);
    auto* current = dynamic_cast<CFeatureToolSettings*>(m_frame->GetToolSettings(TOOL_FEATURE));
    ASSERT_NE(current, nullptr);
    drawing->SetImageSize(Gdiplus::SizeF(64, 48));
    struct Case {
        int placement;
        int type;
        int toolChanges;
    };
    const Case cases[] = {
        {CFeatureToolSettings::kAlongPath, CFeatureItem::FEATURE_ALONG_PATH, 1},
        {CFeatureToolSettings::kAlongPath, CFeatureItem::FEATURE_ALONG_PATH, 0},
        {CFeatureToolSettings::kFillPath, CFeatureItem::FEATURE_FILL_PATH, 1},
        {CFeatureToolSettings::kScatter, CFeatureItem::FEATURE_SINGLE, 1},
        {CFeatureToolSettings::kTile, CFeatureItem::FEATURE_SINGLE, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.placement);
        m_frame->ClearEvents();
        CFeatureToolSettings settings = *current;
        settings.Placement = c.placement;
        view->ApplyToolSettings(settings, TOOL_FEATURE);
        Flush();
        EXPECT_EQ(current->Placement, c.placement);
        EXPECT_EQ(drawing->GetType(), c.type);
        EXPECT_EQ(m_frame->CountEvents(ToolChangedEvent), c.toolChanges);
        EXPECT_EQ(drawing->GetImageSize().Width, 0);
        EXPECT_EQ(drawing->GetImageSize().Height, 0);
    }
}

// A drawing tool's record is kept as the tool's own; the item being drawn
// takes it at once only while drawing, or, for the tools that place a
// fixed-size shape with one click, when the record asks for that shape.
TEST_F(ApplyPropertiesTest, ADrawingToolsRecordIsKeptAndReachesTheItemOnlyWhereItIsUsedAtOnce)
{
    struct Case {
        ItemType type;
        int tool;
        bool fixedShapeReaches;
    };
    const Case cases[] = {
        {ItemType::River, TOOL_RIVER, true},
        {ItemType::TravelRoute, TOOL_TRAVEL_ROUTE, false},
        {ItemType::Line, TOOL_LINE, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.type));
        CItem* drawing = view->GetInProgressItem(int(c.type));
        ASSERT_NE(drawing, nullptr);
        ASSERT_EQ(drawing->GetPointCount(), 0);
        CToolSettings* kept = m_frame->GetToolSettings(c.tool);
        ASSERT_NE(kept, nullptr);
        std::unique_ptr<CToolSettings> record(kept->Clone());
        record->PenType = CToolSettings::kPenDragShape;
        record->FixedSize = true;
        record->FractalFactor = kept->FractalFactor == 7 ? 6 : 7;
        view->ApplyToolSettings(*record, ToolId(c.tool));
        EXPECT_EQ(kept->FractalFactor, record->FractalFactor) << "the tool keeps the record";
        // (An item type whose item is not built yet keeps no record.)
        const CToolSettings* own = drawing->GetToolSettings();
        if (c.fixedShapeReaches)
            ASSERT_NE(own, nullptr);
        if (own)
            EXPECT_EQ(own->FractalFactor == record->FractalFactor, c.fixedShapeReaches);
    }
}

// The transform toolbar's record turns the selection by the change of its
// angle; one whose angle or size is no number changes nothing, and asked to
// take the angle as it is, the record keeps it without its request.
TEST_F(ApplyPropertiesTest, TheTransformRecordKeepsNoNumberAndTakesAnAngleItIsAskedToClear)
{
    CSelectionToolSettings& kept = view->GetViewContext().SelectionSettings;
    const double before = kept.Rotation;
    CSelectionToolSettings record = kept;
    record.Rotation = std::nan("");
    view->ApplyToolSettings(record, TOOL_TRANSFORM);
    EXPECT_EQ(kept.Rotation, before);
    record.Rotation = before + 30;
    record.Width = std::numeric_limits<double>::infinity();
    view->ApplyToolSettings(record, TOOL_TRANSFORM);
    EXPECT_EQ(kept.Rotation, before);

    record.Width = kept.Width;
    record.ClearAngle = true;
    view->ApplyToolSettings(record, TOOL_TRANSFORM);
    EXPECT_EQ(kept.Rotation, before + 30);
    EXPECT_FALSE(kept.ClearAngle);
    // The select tools only keep the record.
    record.Rotation = before + 60;
    record.ClearAngle = false;
    view->ApplyToolSettings(record, TOOL_SELECT);
    EXPECT_EQ(kept.Rotation, before + 60);
}

// The tools whose record changes how the item is drawn: another kind of
// stairs or label commits the drawing under way and readies the tool
// again; another building style readies it without committing.
TEST_F(ApplyPropertiesTest, AnotherKindOfStairsOrLabelCommitsTheDrawingAndAnotherBuildingStyleDoesNot)
{
    struct Case {
        ItemType type;
        int tool;
        bool commits;
    };
    const Case cases[] = {
        {ItemType::Stairs, TOOL_STAIRS, true},
        {ItemType::Label, TOOL_LABEL, true},
        {ItemType::Building, TOOL_BUILDING, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.type));
        UseTool(c.tool, 1);
        m_frame->ClearEvents();
        CItem* drawing = view->GetInProgressItem(int(c.type));
        ASSERT_NE(drawing, nullptr);
        drawing->AddDrawingPoint(PointF(150, 150));
        drawing->AddDrawingPoint(PointF(250, 200));
        ASSERT_GT(drawing->GetPointCount(), 0);
        CToolSettings* kept = m_frame->GetToolSettings(c.tool);
        ASSERT_NE(kept, nullptr);
        std::unique_ptr<CToolSettings> record(kept->Clone());
        // The same kind again changes how nothing is drawn.
        view->ApplyToolSettings(*record, ToolId(c.tool));
        Flush();
        EXPECT_EQ(m_frame->CountEvents(ToolChangedEvent), 0);
        EXPECT_GT(drawing->GetPointCount(), 0);

        if (auto* stairs = dynamic_cast<CStairsToolSettings*>(record.get()))
            stairs->StairsKind = CStairsToolSettings::kSpiral;
        if (auto* label = dynamic_cast<CLabelToolSettings*>(record.get()))
            label->LabelType = CLabelToolSettings::kCustomPath;
        if (auto* building = dynamic_cast<CBuildingToolSettings*>(record.get()))
            building->DrawStyle = CBuildingItem::kCourtyard;
        view->ApplyToolSettings(*record, ToolId(c.tool));
        Flush();
        EXPECT_EQ(m_frame->CountEvents(ToolChangedEvent), 1);
        EXPECT_EQ(drawing->GetPointCount() == 0, c.commits);
        if (auto* stairs = dynamic_cast<CStairsToolSettings*>(kept)) {
            EXPECT_EQ(stairs->StairsKind, CStairsToolSettings::kSpiral);
            EXPECT_EQ(static_cast<CStairsItem*>(drawing)->GetKind(), CStairsToolSettings::kSpiral);
        }
        if (auto* label = dynamic_cast<CLabelToolSettings*>(kept))
            EXPECT_EQ(label->LabelType, CLabelToolSettings::kCustomPath);
        if (auto* building = dynamic_cast<CBuildingToolSettings*>(kept)) {
            EXPECT_EQ(building->DrawStyle, CBuildingItem::kCourtyard);
            EXPECT_EQ(static_cast<CBuildingItem*>(drawing)->GetShapeType(), CBuildingItem::kCourtyard);
        }
    }
}

// Switching the measure tool between its modes clears the measurement; a
// record of the same mode keeps it. The wall tower and partition tools
// keep their records, and the tower being placed takes the wall tower's at
// once.
TEST_F(ApplyPropertiesTest, AnotherMeasureModeClearsTheMeasurementAndTheTowerTakesItsRecordAtOnce)
{
    CMeasureToolItem& measure = doc->GetMeasureToolItem();
    measure.AddDrawingPoint(PointF(120, 120));
    measure.AddDrawingPoint(PointF(220, 180));
    const int points = measure.GetPointCount();
    ASSERT_GT(points, 0);
    auto* kept = dynamic_cast<CMeasureToolSettings*>(m_frame->GetToolSettings(TOOL_MEASURE));
    ASSERT_NE(kept, nullptr);
    CMeasureToolSettings record = *kept;
    record.Units = kept->Units + 1;
    view->ApplyToolSettings(record, TOOL_MEASURE);
    EXPECT_EQ(measure.GetPointCount(), points);
    EXPECT_EQ(kept->Units, record.Units);
    record.SelectMode = !kept->SelectMode;
    view->ApplyToolSettings(record, TOOL_MEASURE);
    EXPECT_EQ(measure.GetPointCount(), 0);
    EXPECT_EQ(kept->SelectMode, record.SelectMode);
    EXPECT_EQ(measure.GetSettings().SelectMode, record.SelectMode);

    CItem* tower = view->GetInProgressItem(int(ItemType::WallTower));
    ASSERT_NE(tower, nullptr);
    ASSERT_EQ(tower->GetPointCount(), 0);
    CToolSettings* towerKept = m_frame->GetToolSettings(TOOL_WALL_TOWER);
    ASSERT_NE(towerKept, nullptr);
    std::unique_ptr<CToolSettings> shape(towerKept->Clone());
    shape->DrawShape = towerKept->DrawShape == 1 ? 0 : 1;
    view->ApplyToolSettings(*shape, TOOL_WALL_TOWER);
    EXPECT_EQ(towerKept->DrawShape, shape->DrawShape);
    ASSERT_NE(tower->GetToolSettings(), nullptr);
    EXPECT_EQ(tower->GetToolSettings()->DrawShape, shape->DrawShape);

    auto* partitionKept = dynamic_cast<CPartitionToolSettings*>(m_frame->GetToolSettings(TOOL_PARTITION));
    ASSERT_NE(partitionKept, nullptr);
    CPartitionToolSettings partition = *partitionKept;
    partition.FractalFactor = partitionKept->FractalFactor == 2 ? 3 : 2;
    view->ApplyToolSettings(partition, TOOL_PARTITION);
    EXPECT_EQ(partitionKept->FractalFactor, partition.FractalFactor);
}

// Label panel edits of the selected labels make one "Change Label" step
// however many there are in a row; a label being typed takes the record
// with no step, and so does the label tool without a selection.
TEST_F(ApplyPropertiesTest, LabelEditsInARowMakeOneStepAndTheLabelBeingTypedTakesThemWithoutOne)
{
    auto& a = Child<CLabelItem>(150, 150, 40, 20, L"Hills");
    auto& b = Child<CLabelItem>(250, 150, 40, 20, L"Dales");
    doc->RecordUndoAction(UNDO_SUBJECT_LANDMASS, UNDO_ACTION_ADD, {land->GetId()}, PointF(100, 100),
                          Gdiplus::SizeF(400, 250));
    const wxString before = doc->GetUndoMenuLabel();
    Select(a, false);
    Select(b, true);
    view->Commands().PropertyRoutes().ApplyItemProperties(Blocking<CLabelProperties>(true), {});
    view->Commands().PropertyRoutes().ApplyItemProperties(Blocking<CLabelProperties>(false), {});
    view->Commands().PropertyRoutes().ApplyItemProperties(Blocking<CLabelProperties>(true), {});
    EXPECT_TRUE(a.GetProperties()->GetLightBlocking());
    EXPECT_TRUE(b.GetProperties()->GetLightBlocking());
    EXPECT_EQ(a.GetProperties()->GetName().GetName(), wxS("Hills"));
    EXPECT_TRUE(doc->GetUndoMenuLabel().StartsWith(wxS("Undo Change Label"))) << doc->GetUndoMenuLabel();
    EXPECT_EQ(Renamed(), 0);
    doc->Undo();
    Flush();
    EXPECT_EQ(doc->GetUndoMenuLabel(), before);
    CItem* undone = view->FindItemById(a.GetId());
    ASSERT_NE(undone, nullptr);
    EXPECT_FALSE(undone->GetProperties()->GetLightBlocking());

    // Nothing selected: a label being typed takes the record, the label
    // tool's defaults stay; no step.
    view->DeselectAll(true, false, nullptr);
    auto* typed = static_cast<CLabelItem*>(doc->GetWorkingItem(ItemType::Label));
    typed->SetAnchorPoint(PointF(200, 200));
    typed->BeginTextEdit(true, PointF(200, 200));
    const bool defaultBlocking = doc->GetCurrentProperties(ItemType::Label)->GetLightBlocking();
    const wxString now = doc->GetUndoMenuLabel();
    view->Commands().PropertyRoutes().ApplyItemProperties(Blocking<CLabelProperties>(!defaultBlocking), {});
    EXPECT_EQ(typed->GetProperties()->GetLightBlocking(), !defaultBlocking);
    EXPECT_EQ(doc->GetCurrentProperties(ItemType::Label)->GetLightBlocking(), defaultBlocking);
    // Not typing: the tool's defaults take it too.
    typed->BeginTextEdit(false, PointF(200, 200));
    view->Commands().PropertyRoutes().ApplyItemProperties(Blocking<CLabelProperties>(!defaultBlocking), {});
    EXPECT_EQ(doc->GetCurrentProperties(ItemType::Label)->GetLightBlocking(), !defaultBlocking);
    EXPECT_EQ(doc->GetUndoMenuLabel(), now);
}

// A selected link's edits fold into one step as the labels' do; a link
// given another file is a "Change Name " step of its own that the layers
// tree hears of (a link is known by its file). A door renamed in a wall
// names the wall in its layer node.
TEST_F(ApplyPropertiesTest, LinkAndOpeningRenamesAreStepsOfTheirOwnTheTreeHearsOf)
{
    auto& link = Child<CLinkItem>(300, 250, 10, 10, L"Town");
    link.SetLinkedPath(wxS("/maps/town.qlm"));
    Select(link, false);
    for (const uint32_t color : {0xFFFF0000u, 0xFF00FF00u}) {
        CLinkProperties recoloured = link.CopyProperties();
        recoloured.SetColor(color);
        view->Commands().PropertyRoutes().ApplyItemProperties(recoloured, {});
    }
    EXPECT_EQ(link.CopyProperties().GetColor(), 0xFF00FF00u);
    EXPECT_TRUE(doc->GetUndoMenuLabel().StartsWith(wxS("Undo Change Link"))) << doc->GetUndoMenuLabel();
    CLinkProperties moved = link.CopyProperties();
    moved.SetFile(wxS("/maps/harbour.qlm"));
    view->Commands().PropertyRoutes().ApplyItemProperties(moved, {link.GetId()});
    Flush();
    EXPECT_EQ(link.GetLinkedPath(), wxS("/maps/harbour.qlm"));
    EXPECT_TRUE(doc->GetUndoMenuLabel().StartsWith(wxS("Undo Change Name "))) << doc->GetUndoMenuLabel();
    ASSERT_EQ(Renamed(), 1);
    EXPECT_EQ(m_frame->renamedNodes.back().GetItemType(), int(ItemType::Link));

    view->DeselectAll(true, false, nullptr);
    m_frame->ClearEvents();
    auto& wall = Child<CWallItem>(150, 150, 100, 0, L"Wall");
    auto& door = AddChild<CDoorWinItem>(wall, 160, 150, 10, 4);
    door.SetId(++lastId);
    wall.SelectChild(&door, PointF(0, 0), CViewContext(view->GetViewContext()), false);
    land->AppendSelectedChild(&wall);
    CDoorWinProperties opening = *static_cast<const CDoorWinProperties*>(door.GetProperties());
    CNameProp name = opening.GetName();
    name.SetName(wxS("Gate"));
    opening.SetName(name);
    view->Commands().PropertyRoutes().ApplyItemProperties(opening, {door.GetId()});
    Flush();
    EXPECT_EQ(door.GetProperties()->GetName().GetName(), wxS("Gate"));
    EXPECT_TRUE(doc->GetUndoMenuLabel().StartsWith(wxS("Undo Change Name Opening"))) << doc->GetUndoMenuLabel();
    ASSERT_EQ(Renamed(), 1);
    EXPECT_EQ(m_frame->renamedNodes.back().GetItemType(), int(ItemType::DoorWindow));
    EXPECT_EQ(m_frame->renamedNodes.back().GetLevel1Type(), int(ItemType::Wall));
}

// The step of a link panel's change reaches the map's origin; a label's
// covers the changed label alone.
TEST_F(ApplyPropertiesTest, ALinkPanelStepReachesTheMapsOriginALabelStepCoversTheLabel)
{
    auto& town = Child<CLinkItem>(300, 250, 10, 10, L"Town");
    town.MoveTo(PointF(300, 250), true);
    CLinkProperties recoloured = town.CopyProperties();
    recoloured.SetColor(0xFF00FF00u);
    const Gdiplus::RectF link = StepAreaOfPanelChange(town, recoloured);
    EXPECT_LE(link.X, 0.0f);
    EXPECT_LE(link.Y, 0.0f);
    EXPECT_GE(link.GetRight(), 300.0f);
    view->DeselectAll(true, false, nullptr);
    auto& hills = Child<CLabelItem>(300, 250, 40, 20, L"Hills");
    const Gdiplus::RectF label = StepAreaOfPanelChange(hills, Blocking<CLabelProperties>(true));
    EXPECT_GT(label.X, 150.0f);
    EXPECT_GT(label.Y, 150.0f);
}
