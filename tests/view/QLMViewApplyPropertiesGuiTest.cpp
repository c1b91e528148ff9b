// The generic properties route: a panel's record reaches the selected
// children of its type through the items that hold them, as one undo step
// that further edits of the same type amend; a rename is a step of its own
// that the layers tree hears of.
#include "view/QLMView.h"

#include "support/TestMainFrame.h"

#include "document/AtlavantDoc.h"
#include "document/UpdateMgr.h"
#include "items/landmass/LandmassItem.h"
#include "items/landmass/LandmassTestItems.h"
#include "items/region/RegionItem.h"
#include "items/road/RoadItem.h"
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
    CRegionProperties renamed;
    CNameProp name = renamed.GetName();
    name.SetName(wxS("Marsh"));
    renamed.SetName(name);
    view->ApplyItemProperties(renamed, {a.GetId()});
    Flush();
    EXPECT_EQ(a.GetProperties()->GetName().GetName(), wxS("Marsh"));
    EXPECT_TRUE(doc->GetUndoMenuLabel().StartsWith(wxS("Undo Change Name "))) << doc->GetUndoMenuLabel();
    EXPECT_EQ(Renamed(), 1);
}
