// A new user cuts a landmass in two with the Partition tool, with real
// pointer input: a landmass drawn with the Line pen, the tool picked on the
// palette, its hints shown on hover, three clicks across the land; Undo and
// Redo take the cut back and make it again, and both file forms keep the
// two pieces. With the toolbar's "Freehand" a drag across a region cuts it
// along a smooth curve, and "Fractal" clicks cut a landmass along a fractal
// edge.
#include <gtest/gtest.h>

#include "document/AtlavantDoc.h"
#include "items/landmass/LandmassItem.h"
#include "ui/CustomTreeCtrl.h"
#include "ui/LayersWnd.h"
#include "ui/ToolOptionsWndWx.h"
#include "ui/toolbars/PartitionToolbar.h"
#include "view/MapWindow.h"
#include "view/QLMView.h"
#include "view/ViewCommands.h"
#include "view/ViewEvents.h"

#include <wx/choice.h>
#include <wx/uiaction.h>

#include <vector>

#include "app/FirstUseFixture.h"
#include "view/ViewZoom.h"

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
    // A new map at four map units to a pixel (the landmass fits the canvas
    // beside the docked panes), landmasses drawn with the Line pen.
    void NewQuarterZoomMap()
    {
        NewMap();
        ASSERT_NE(view, nullptr);
        unitsPerPixel = 4;
        const wxSize size = view->GetMapDocument()->GetDocVars().GetMapSettings().Size;
        view->Commands().Zoom().ZoomAboutPoint(PointF(Gdiplus::REAL(size.x / 2), Gdiplus::REAL(size.y / 2)), 0.25);
        qlmtest::Settle();
        frame->GetToolSettings(TOOL_LANDMASS)->PenType = CToolSettings::kPenLine;
    }
    // The pen chosen in the Partition Toolbar, as the user picks it.
    void ChoosePen(int pen)
    {
        auto* bar = dynamic_cast<CPartitionToolbar*>(frame->GetToolOptionsPane()->GetShownToolbar());
        ASSERT_NE(bar, nullptr);
        auto* choice = dynamic_cast<wxChoice*>(bar->FindWindow(CPartitionToolbar::ID_PEN_TYPE));
        choice->SetSelection(pen);
        wxCommandEvent chosen(wxEVT_CHOICE, CPartitionToolbar::ID_PEN_TYPE);
        chosen.SetInt(pen);
        chosen.SetEventObject(choice);
        choice->GetEventHandler()->ProcessEvent(chosen);
        ASSERT_TRUE(PumpUntil([&] { return frame->GetToolSettings(TOOL_PARTITION)->PenType == pen; }));
    }
    // A drag in many small moves, as a hand draws a freehand stroke: each
    // move taken by the view before the next is made, as a hand's moves come
    // apart (moves that reach the toolkit together are merged into the last
    // of them, and a stroke of fewer points than the tool wants before it
    // closes onto the outline cuts nothing), and the release taken before
    // anything else is done (the cut is made during the drag, so the
    // pieces are there before the release; an Undo given before it comes
    // ends the gesture instead of taking a step).
    void StrokeMap(const PointF& from, const PointF& to, int moves)
    {
        CMapWindow* canvas = view->GetCanvas();
        wxUIActionSimulator sim;
        HoverMap(from);
        sim.MouseDown(wxMOUSE_BTN_LEFT);
        ASSERT_TRUE(PumpUntil([&] { return canvas->HasCapture(); }));
        for (int step = 1; step <= moves; ++step) {
            // A gentle bow, so that the stroke is a curve.
            const float t = float(step) / float(moves);
            const PointF p(from.X + (to.X - from.X) * t, from.Y + (to.Y - from.Y) * t + 30 * t * (1 - t));
            sim.MouseMove(canvas->ClientToScreen(CanvasPoint(p)));
            ASSERT_TRUE(PumpUntil([&] {
                const PointF c = view->GetViewContext().CursorPoint;
                return std::fabs(c.X - p.X) <= Reach() && std::fabs(c.Y - p.Y) <= Reach();
            })) << "move " << step;
        }
        ASSERT_TRUE(CanvasTakesRelease([&] { sim.MouseUp(wxMOUSE_BTN_LEFT); }));
        qlmtest::Flush();
    }
    // A rectangle clicked with the Line pen of the tool, closed on its start.
    void ClickRectangle(float left, float top, float right, float bottom)
    {
        for (const PointF& p : {PointF(left, top), PointF(right, top), PointF(right, bottom), PointF(left, bottom)})
            ClickMap(p);
        ClickMap(PointF(left, top));
    }
    std::vector<CItem*> Regions(CLandmassItem* land)
    {
        std::vector<CItem*>* regions = land->GetChildrenOfType(int(ItemType::Region));
        return regions ? *regions : std::vector<CItem*>{};
    }
};

TEST_F(PartitionFirstUse, ALandmassCutInTwoIsUndoneRedoneAndKeptInBothFileForms)
{
    NewQuarterZoomMap();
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

TEST_F(PartitionFirstUse, FreehandCutsARegionAlongACurveAndFractalCutsALandmassAlongAFractalEdge)
{
    NewQuarterZoomMap();
    frame->GetToolSettings(TOOL_REGION)->PenType = CToolSettings::kPenLine;
    PickTool(wxS("Landmass Tool"));
    const wxRect free = FreeCanvasRect();
    centre = view->DeviceToMap(PointF(Gdiplus::REAL(free.x + free.width / 2), Gdiplus::REAL(free.y + free.height / 2)));
    const int items = view->GetItemCount();
    ClickRectangle(centre.X - 400, centre.Y - 200, centre.X + 400, centre.Y + 200);
    ASSERT_TRUE(PumpUntil([&] { return view->GetItemCount() == items + 1; }));
    CLandmassItem* land = Land(items);
    PickTool(wxS("Region Tool"));
    const float left = centre.X - 200, right = centre.X + 200, top = centre.Y - 120, bottom = centre.Y + 120;
    ClickRectangle(left, top, right, bottom);
    ASSERT_TRUE(PumpUntil([&] { return Regions(land).size() == 1; }));
    const wxString name = Name(Regions(land)[0]);

    // Freehand: a stroke from the region's left edge across to its right
    // edge cuts it in two along a curve, in one step.
    PickTool(wxS("Partition Tool (P)"));
    ChoosePen(CToolSettings::kPenFreehand);
    const int before = Step();
    StrokeMap(PointF(left, centre.Y), PointF(right, centre.Y), 24);
    ASSERT_TRUE(PumpUntil([&] { return Regions(land).size() == 2; }));
    EXPECT_EQ(Step(), before + 1);
    EXPECT_EQ(Name(Regions(land)[0]), name);
    EXPECT_EQ(Name(Regions(land)[1]), name + wxS(" fracture"));
    auto curved = [](CItem* item) {
        for (Gdiplus::BYTE type : item->GetPath()->GetTypes())
            if ((type & Gdiplus::PathPointTypePathTypeMask) == Gdiplus::PathPointTypeBezier)
                return true;
        return false;
    };
    EXPECT_TRUE(curved(Regions(land)[0])) << "cut along the smoothed stroke";
    Command(kUndo);
    ASSERT_TRUE(PumpUntil([&] { return Regions(land).size() == 1; }));
    Command(kRedo);
    ASSERT_TRUE(PumpUntil([&] { return Regions(land).size() == 2; }));

    // Fractal: three clicks across the landmass, outside the region.
    ChoosePen(CToolSettings::kPenFractal);
    const float x = centre.X + 300;
    ClickMap(PointF(x, centre.Y - 200));
    ClickMap(PointF(x + 10, centre.Y));
    ClickMap(PointF(x, centre.Y + 200));
    ASSERT_TRUE(PumpUntil([&] { return view->GetItemCount() == items + 2; }));
    CLandmassItem* piece = Land(items + 1);
    EXPECT_EQ(Name(piece), Name(Land(items)) + wxS(" fracture"));
    EXPECT_GT(piece->GetPath()->GetPointCount(), 12) << "a fractal edge, not two straight segments";

    const std::vector<PointF> cut = piece->GetPath()->GetPoints();
    const size_t regions = Regions(Land(items)).size() + Regions(piece).size();
    CheckEachReopenedForm([&](int last) {
        ASSERT_EQ(last, items + 1);
        EXPECT_EQ(Land(items + 1)->GetPath()->GetPoints(), cut);
        EXPECT_EQ(Regions(Land(items)).size() + Regions(Land(items + 1)).size(), regions);
    });
}

}  // namespace
