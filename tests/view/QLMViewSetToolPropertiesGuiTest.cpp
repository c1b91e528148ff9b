// Set Tool Properties (Ctrl+T): the look of the selected item becomes the
// look the tool of its type draws with next, with no undo step and nothing
// else changed; the map file keeps that look, so the map is modified.
#include "view/QLMView.h"

#include "support/TestMainFrame.h"

#include "document/AtlavantDoc.h"
#include "items/landmass/LandmassItem.h"
#include "items/landmass/LandmassTestItems.h"
#include "items/region/RegionItem.h"
#include "items/road/RoadItem.h"
#include "view/ViewCommandIds.h"

#include "view/LandMapTest.h"

using Gdiplus::PointF;

namespace {

// Sends the menu command to the view as an event and checks what the document then holds for an
// item type. Each test adds or styles items on the fixture's landmass, selects them, fires
// SetToolProperties, and reads the outcome through Current and, where a look is taken over, the
// document's working item. Selection has to come before the command, because the event carries
// only the command id.
class SetToolPropertiesTest : public qlmtest::LandMapTest {
protected:
    // With add false the child becomes the selection; with add true it joins what is already
    // selected, which is how a mixed selection is built.
    void Select(CItem& child, bool add)
    {
        land->SelectChild(&child, PointF(0, 0), CViewContext(view->GetViewContext()), add);
    }
    void SetToolProperties()
    {
        wxCommandEvent command(wxEVT_MENU, ID_SET_TOOL_PROPERTIES);
        view->ProcessEvent(command);
        qlmtest::Flush();
    }
    const CItemProperties& Current(ItemType type) const { return *doc->GetCurrentProperties(type); }
};

}  // namespace

TEST_F(SetToolPropertiesTest, TheSelectedRoadsLookIsTheRoadToolsAndNoStepIsTaken)
{
    auto& road = Child<CRoadItem>(100, 100, 80, 20, L"King's Way");
    CRoadProperties look = *static_cast<CRoadProperties*>(road.GetProperties());
    look.SetLightBlocking(true);
    road.ApplyProperties(&look);
    // A later road left unselected shows that the look comes from the selection, not from the road
    // made last.
    Child<CRoadItem>(100, 200, 80, 20, L"Other");
    Select(road, false);
    const wxString undo = doc->GetUndoMenuLabel();
    // Cleared after the setup, so the modified flag checked below can only come from the command.
    doc->SetModified(false);

    SetToolProperties();
    EXPECT_EQ(Current(ItemType::Road).GetName().GetName(), wxS("King's Way"));
    EXPECT_TRUE(Current(ItemType::Road).GetLightBlocking());
    EXPECT_TRUE(doc->GetWorkingItem(ItemType::Road)->GetProperties()->GetLightBlocking());
    EXPECT_EQ(doc->GetUndoMenuLabel(), undo);
    EXPECT_TRUE(doc->IsModified()) << "the file keeps the road tool's look";
    EXPECT_EQ(road.GetProperties()->GetName().GetName(), wxS("King's Way")) << "the road itself stays";
}

TEST_F(SetToolPropertiesTest, AWholeLandmassGoesToTheLandmassToolAndMixedSelectionsToNoTool)
{
    qlmtest::SetFillColor(*land, 0xFF224466);
    const CViewContext context(view->GetViewContext());
    land->SetSelected(true, PointF(-1, -1), context);
    ASSERT_TRUE(land->IsSelected());
    SetToolProperties();
    const auto& current = static_cast<const CLandmassProperties&>(Current(ItemType::Landmass));
    // The mask drops the alpha byte: 0xFF224466 becomes 0x224466.
    EXPECT_EQ(current.GetSolidFill().GetColor() & 0xFFFFFF, 0x224466u);
    CItem* working = doc->GetWorkingItem(ItemType::Landmass);
    ASSERT_NE(working, nullptr);
    EXPECT_EQ(static_cast<CLandmassProperties*>(working->GetProperties())->GetSolidFill().GetColor() & 0xFFFFFF,
              0x224466u);
    // Deselected first, so that the next selection holds only the region and the road.
    land->SetSelected(false, PointF(-1, -1), context);

    // A region and a road together: neither tool changes.
    auto& region = Child<CRegionItem>(100, 100, 40, 40, L"Fen");
    auto& road = Child<CRoadItem>(200, 100, 80, 20, L"Way");
    Select(region, false);
    Select(road, true);
    // Both names are copied before the command runs, giving the later comparison a true earlier
    // value.
    const wxString regionName = Current(ItemType::Region).GetName().GetName();
    const wxString roadName = Current(ItemType::Road).GetName().GetName();
    SetToolProperties();
    EXPECT_EQ(Current(ItemType::Region).GetName().GetName(), regionName);
    EXPECT_EQ(Current(ItemType::Road).GetName().GetName(), roadName);
}
