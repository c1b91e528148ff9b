// A new user cuts a landmass in two with the Partition tool, with real
// pointer input: a landmass drawn with the Line pen, the tool picked on the
// palette, its hints shown on hover, three clicks across the land; Undo and
// Redo take the cut back and make it again, and both file forms keep the
// two pieces.
#include <gtest/gtest.h>

#include "document/AtlavantDoc.h"
#include "items/landmass/LandmassItem.h"
#include "ui/CustomTreeCtrl.h"
#include "ui/LayersWnd.h"
#include "view/MapWindow.h"
#include "view/QLMView.h"
#include "view/ViewEvents.h"

#include <vector>

#include "app/FirstUseFixture.h"

using namespace qlmtest::firstuse;

namespace {

class PartitionFirstUse : public FirstUse {
protected:
    int Step() { return view->GetMapDocument()->GetUndoHistory().GetNewest(); }
    CLandmassItem* Land(int i) { return static_cast<CLandmassItem*>(view->GetItemAt(i)); }
    static wxString Name(CItem* item) { return item->GetProperties()->GetName().GetName(); }
    void Command(int id)
    {
        wxCommandEvent event(wxEVT_MENU, id);
        frame->ProcessWindowEvent(event);
        qlmtest::Flush();
    }
};

TEST_F(PartitionFirstUse, ALandmassCutInTwoIsUndoneRedoneAndKeptInBothFileForms)
{
    NewMap();
    ASSERT_NE(view, nullptr);
    // Four map units to a pixel: the landmass fits the canvas beside the
    // docked panes.
    unitsPerPixel = 4;
    const wxSize size = view->GetMapDocument()->GetDocVars().GetMapSettings().Size;
    view->ZoomAboutPoint(PointF(Gdiplus::REAL(size.x / 2), Gdiplus::REAL(size.y / 2)), 0.25);
    qlmtest::Settle();
    frame->GetToolSettings(TOOL_LANDMASS)->PenType = CToolSettings::kPenLine;
    PickTool(wxS("Landmass Tool"));
    const wxRect free = FreeCanvasRect();
    centre = view->DeviceToMap(PointF(Gdiplus::REAL(free.x + free.width / 2), Gdiplus::REAL(free.y + free.height / 2)));
    const float left = centre.X - 400, right = centre.X + 400, top = centre.Y - 150, bottom = centre.Y + 150;
    const int items = view->GetItemCount();
    for (const PointF& p : {PointF(left, top), PointF(right, top), PointF(right, bottom), PointF(left, bottom)})
        ClickMap(p);
    ClickMap(PointF(left, top));
    ASSERT_TRUE(PumpUntil([&] { return view->GetItemCount() == items + 1; }));
    CLandmassItem* land = Land(items);
    const RectF whole = land->GetBounds(false);
    EXPECT_NEAR(whole.Width, 800, 2 * Reach());
    const wxString name = Name(land);

    PickTool(wxS("Partition Tool (P)"));
    // The hints say what a click would do.
    HoverMap(PointF(centre.X, top));
    ASSERT_TRUE(PumpUntil([&] { return view->GetActionHint().GetText().StartsWith(wxS("Click to Start Partitioning")); }))
        << view->GetActionHint().GetText();
    ClickMap(PointF(centre.X, top));
    // Once the line has begun, inside the land a click continues it.
    HoverMap(PointF(centre.X + 20, centre.Y));
    ASSERT_TRUE(
        PumpUntil([&] { return view->GetActionHint().GetText().StartsWith(wxS("Click to Continue Partitioning")); }))
        << view->GetActionHint().GetText();
    const int before = Step();
    ClickMap(PointF(centre.X + 20, centre.Y));
    ClickMap(PointF(centre.X, bottom));
    ASSERT_TRUE(PumpUntil([&] { return view->GetItemCount() == items + 2; }));
    EXPECT_EQ(Step(), before + 1);
    EXPECT_EQ(view->GetMapDocument()->GetUndoMenuLabel(), wxS("Undo Partition Landmass"));
    EXPECT_EQ(Name(Land(items)), name);
    EXPECT_EQ(Name(Land(items + 1)), name + wxS(" fracture"));
    const RectF a = Land(items)->GetBounds(false), b = Land(items + 1)->GetBounds(false);
    EXPECT_NEAR(std::min(a.X, b.X), whole.X, 0.5);
    EXPECT_NEAR(std::max(a.GetRight(), b.GetRight()), whole.GetRight(), 0.5);
    EXPECT_LT(a.Width, 500);
    EXPECT_LT(b.Width, 500);
    // The layers pane lists both landmasses.
    CLayersWnd* layers = frame->GetLayersPane();
    ASSERT_NE(layers, nullptr);
    EXPECT_TRUE(PumpUntil([&] {
        const wxTreeItemId one = layers->FindTopLevelNode(items), two = layers->FindTopLevelNode(items + 1);
        return one.IsOk() && two.IsOk() && layers->GetTree()->GetItemText(two) == name + wxS(" fracture");
    }));

    const std::vector<PointF> outline = land->GetPath()->GetPoints();
    Command(kUndo);
    ASSERT_TRUE(PumpUntil([&] { return view->GetItemCount() == items + 1; }));
    EXPECT_NEAR(Land(items)->GetBounds(false).Width, whole.Width, 0.01);
    Command(kRedo);
    ASSERT_TRUE(PumpUntil([&] { return view->GetItemCount() == items + 2; }));
    const std::vector<PointF> first = Land(items)->GetPath()->GetPoints();
    const std::vector<PointF> second = Land(items + 1)->GetPath()->GetPoints();
    EXPECT_EQ(first, outline);

    CheckEachReopenedForm([&](int last) {
        ASSERT_EQ(last, items + 1);
        EXPECT_EQ(Name(Land(items)), name);
        EXPECT_EQ(Name(Land(items + 1)), name + wxS(" fracture"));
        EXPECT_EQ(Land(items)->GetPath()->GetPoints(), first);
        EXPECT_EQ(Land(items + 1)->GetPath()->GetPoints(), second);
    });
}

}  // namespace
