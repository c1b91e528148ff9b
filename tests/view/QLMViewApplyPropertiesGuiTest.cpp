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
#include "items/landmass/LandmassItem.h"
#include "items/landmass/LandmassTestItems.h"
#include "items/region/RegionItem.h"
#include "items/road/RoadItem.h"
#include "records/ToolId.h"
#include "view/ViewEvents.h"

// Last: its X11 headers define macros that clash with the names above.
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

    view->ApplyItemProperties(Blocking<CRegionProperties>(true), {});
    EXPECT_TRUE(a.GetProperties()->GetLightBlocking());
    EXPECT_TRUE(b.GetProperties()->GetLightBlocking());
    EXPECT_TRUE(doc->GetUndoMenuLabel().StartsWith(wxS("Undo Change "))) << doc->GetUndoMenuLabel();
    EXPECT_FALSE(doc->GetUndoMenuLabel().StartsWith(wxS("Undo Change Name"))) << doc->GetUndoMenuLabel();
    EXPECT_EQ(a.GetProperties()->GetName().GetName(), wxS("A")) << "names stay";
    // The second edit of the type amends the step: one undo takes both back.
    view->ApplyItemProperties(Blocking<CRegionProperties>(false), {});
    view->ApplyItemProperties(Blocking<CRegionProperties>(true), {});
    doc->Undo();
    Flush();
    CItem* undoneA = view->FindItemById(a.GetId());
    ASSERT_NE(undoneA, nullptr);
    EXPECT_FALSE(undoneA->GetProperties()->GetLightBlocking());
    EXPECT_EQ(doc->GetUndoMenuLabel(), before);
    EXPECT_EQ(Renamed(), 0);

    // A record of a type with nothing of it selected changes nothing.
    const wxString now = doc->GetUndoMenuLabel();
    view->ApplyItemProperties(Blocking<CRoadProperties>(true), {});
    EXPECT_FALSE(view->FindItemById(road.GetId())->GetProperties()->GetLightBlocking());
    EXPECT_EQ(doc->GetUndoMenuLabel(), now);
}

TEST_F(ApplyPropertiesTest, OnlyTheListedItemsTakeTheRecordAndAnotherTypeIsANewStep)
{
    TwoRegionsSelectedAndARoad();
    CItem& a = *regionA;
    CItem& b = *regionB;
    CItem& road = *roadR;
    view->ApplyItemProperties(Blocking<CRegionProperties>(true), {b.GetId()});
    EXPECT_FALSE(a.GetProperties()->GetLightBlocking());
    EXPECT_TRUE(b.GetProperties()->GetLightBlocking());

    Select(road, false);
    view->ApplyItemProperties(Blocking<CRoadProperties>(true), {});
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
    view->ApplyItemProperties(renamed, {a.GetId()});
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

    view->ApplyLandmassProperties(Coloured(*land, 0xFF102030), {land->GetId()});
    view->ApplyLandmassProperties(Coloured(*land, 0xFF405060), {land->GetId()});
    EXPECT_EQ(land->GetLandmassProperties().GetSolidFill().GetColor() & 0xFFFFFF, 0x405060u);
    EXPECT_EQ(other->GetLandmassProperties().GetSolidFill().GetColor(), before);
    EXPECT_EQ(doc->GetUndoHistory().GetNewest(), newest + 1);
    EXPECT_EQ(doc->GetUndoMenuLabel(), wxS("Undo Change Landmass"));
    // The same values again change nothing and record nothing.
    view->ApplyLandmassProperties(Coloured(*land, 0xFF405060), {land->GetId()});
    EXPECT_EQ(doc->GetUndoHistory().GetNewest(), newest + 1);

    view->ApplyLandmassProperties(Named(*land, wxS("Eastland")), {land->GetId()});
    Flush();
    EXPECT_EQ(land->GetLandmassProperties().GetName().GetName(), wxS("Eastland"));
    EXPECT_EQ(doc->GetUndoHistory().GetNewest(), newest + 2);
    EXPECT_EQ(doc->GetUndoMenuLabel(), wxS("Undo Change Name Landmass"));
    EXPECT_EQ(Renamed(), 1);
    // A colour change after the rename is a step again, not part of it.
    view->ApplyLandmassProperties(Coloured(*land, 0xFF708090), {land->GetId()});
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
    view->ApplyLandmassProperties(Coloured(*land, 0xFF0A0B0C), {});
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
        view->ApplyToolSettings(settings, 0);
        Flush();
        EXPECT_EQ(current->Placement, c.placement);
        EXPECT_EQ(drawing->GetType(), c.type);
        EXPECT_EQ(m_frame->CountEvents(ToolChangedEvent), c.toolChanges);
        EXPECT_EQ(drawing->GetImageSize().Width, 0);
        EXPECT_EQ(drawing->GetImageSize().Height, 0);
    }
}
