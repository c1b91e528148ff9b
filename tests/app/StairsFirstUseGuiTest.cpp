// A new user draws a staircase with real pointer input: the Stairs Tool
// picked on the palette, three clicks on a landmass and a right click make
// a turning flight (a click that folds back on the last leg is refused), the
// Transform tool drags it, Undo and Redo take the move back and make it
// again, and both file forms show the same staircase at 100 %. Spiral and
// platform staircases are placed by a press, a drag and two clicks with their
// preview following the pointer. The Stairs Tool's bar sets their kind and
// ratio, and a staircase's panel edits it, each change one step.
#include <gtest/gtest.h>

#include "document/AtlavantDoc.h"
#include "items/landmass/LandmassItem.h"
#include "items/stairs/StairsItem.h"
#include "items/stairs/StairsToolSettings.h"
#include "ui/PropertiesWndWx.h"
#include "ui/ToolOptionsWndWx.h"
#include "ui/panels/StairPropPanel.h"
#include "ui/toolbars/StairsToolbar.h"
#include "ui/wxCollapsibleSleak.h"
#include "ui/wxComboSlider.h"
#include "view/MapWindow.h"
#include "view/QLMView.h"
#include "view/ViewCommands.h"
#include "view/ViewEvents.h"

#include <wx/choice.h>
#include <wx/tglbtn.h>
#include <wx/uiaction.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <utility>
#include <vector>

#include "app/ArcStairsFirstUse.h"
#include "app/FirstUseFixture.h"
#include "support/PanelInput.h"
#include "view/ViewZoom.h"

using namespace qlmtest::firstuse;

namespace {

constexpr int kDeselectAll = 8029;

class StairsFirstUse : public TArcStairsFirstUse<FirstUse> {
protected:
    int Step() { return view->GetMapDocument()->GetUndoHistory().GetNewest(); }
    CLandmassItem* Land() { return static_cast<CLandmassItem*>(view->GetItemAt(view->GetItemCount() - 1)); }
    std::vector<CItem*>* Flights() { return Land()->GetChildrenOfType(int(ItemType::Stairs)); }
    // The map at 100 % with its middle where the landmass's centre is.
    void AtFullSize()
    {
        view->Commands().Zoom().ZoomAboutPoint(centre, 1.0);
        unitsPerPixel = 1;
        qlmtest::Settle();
    }
    wxRect OnScreen(CItem* item) { return view->MapToDeviceRect(DRAW_MAP_AREA, item->GetBounds(false)); }
    // A pentagon of land at 100 % (bare, as shown) and the Stairs Tool
    // picked on the palette.
    void PickStairsToolOverLand(Shot& bare)
    {
        ASSERT_NE(DrawPentagon(250), nullptr);
        AtFullSize();
        bare = Take();
        PickTool(wxS("Stairs Tool"));
        ASSERT_EQ(frame->GetViewContext().ToolId, TOOL_STAIRS);
    }
    // Saved in each file form, closed and opened again at 100 %: the one
    // staircase shows as kept showed it in keptArea (then check runs).
    void ExpectTheOneFlightKeptInBothFileForms(const Shot& kept, const wxRect& keptArea,
                                               const std::function<void()>& check)
    {
        for (const char* extension : {"qlm", "qlmx"}) {
            SCOPED_TRACE(extension);
            SaveCloseReopen(extension);
            ASSERT_NE(view, nullptr);
            AtFullSize();
            ASSERT_TRUE(Flights());
            ASSERT_EQ(Flights()->size(), 1u);
            check();
            const wxRect reopened = OnScreen(Flights()->front());
            const Shot again = Take();
            EXPECT_GT(Matching(kept, again, keptArea, reopened.GetTopLeft() - keptArea.GetTopLeft()), 0.98);
        }
    }
};

TEST_F(StairsFirstUse, ATurningFlightIsDrawnDraggedUndoneAndKeptInBothFileForms)
{
    Shot bare;
    ASSERT_NO_FATAL_FAILURE(PickStairsToolOverLand(bare));
    const PointF a(centre.X - 100, centre.Y - 60), b(centre.X + 100, centre.Y - 60), c(centre.X + 100, centre.Y + 90);
    const int before = Step();
    ClickMap(a);
    ClickMap(b);
    ClickMap(c);
    CItem* drawing = view->GetInProgressItem(int(ItemType::Stairs));
    ASSERT_NE(drawing, nullptr);
    EXPECT_EQ(drawing->GetPointCount(), 3);
    // Back up the last leg, a few degrees off it: no such corner.
    ClickMap(PointF(c.X + 10, c.Y - 120));
    EXPECT_EQ(drawing->GetPointCount(), 3);
    RightClickMap(c);
    ASSERT_TRUE(PumpUntil([&] { return Flights() && Flights()->size() == 1; }));
    EXPECT_EQ(Step(), before + 1);
    auto* stairs = dynamic_cast<CStairsItem*>(Flights()->front());
    ASSERT_NE(stairs, nullptr);
    const std::vector<PointF> drawn = stairs->GetPath()->GetPoints();
    ASSERT_EQ(drawn.size(), 3u);
    EXPECT_NEAR(drawn[2].X, c.X, Reach());
    EXPECT_NEAR(drawn[2].Y, c.Y, Reach());

    // A grey flight crossed by black treads shows where there was land.
    const Shot shown = Take();
    const wxRect area = OnScreen(stairs);
    EXPECT_LT(Matching(bare, shown, area), 0.8);
    int black = 0;
    int grey = 0;
    for (int y = area.y; y < area.GetBottom(); ++y)
        for (int x = area.x; x < area.GetRight(); ++x) {
            const qlmtest::Rgb& p = shown.At(x, y);
            black += p.r < 60 && p.g < 60 && p.b < 60;
            grey += std::abs(p.r - 192) < 40 && std::abs(p.g - 192) < 40 && std::abs(p.b - 192) < 40;
        }
    EXPECT_GT(black, 200);
    EXPECT_GT(grey, 2000);

    // Selected and dragged 30 right and 20 down with the Transform tool.
    PickTool(wxS("Select Tool (V)"));
    ClickMap(PointF(centre.X, a.Y + 5));
    ASSERT_TRUE(PumpUntil([&] { return stairs->IsSelected(); }));
    PickTool(wxS("Transform Tool (T)"));
    const int selectedStep = Step();
    CMapWindow* canvas = view->GetCanvas();
    wxUIActionSimulator sim;
    const PointF grip(centre.X, a.Y + 5);
    HoverMap(grip);
    sim.MouseDown(wxMOUSE_BTN_LEFT);
    ASSERT_TRUE(PumpUntil([&] { return canvas->HasCapture(); }));
    for (int i = 1; i <= 5; ++i)
        HoverMap(PointF(grip.X + 6 * i, grip.Y + 4 * i));
    sim.MouseUp(wxMOUSE_BTN_LEFT);
    ASSERT_TRUE(PumpUntil([&] { return Step() == selectedStep + 1 && !canvas->HasCapture(); }));
    const std::vector<PointF> moved = stairs->GetPath()->GetPoints();
    ASSERT_EQ(moved.size(), drawn.size());
    for (size_t i = 0; i < moved.size(); ++i) {
        EXPECT_NEAR(moved[i].X, drawn[i].X + 30, Reach()) << i;
        EXPECT_NEAR(moved[i].Y, drawn[i].Y + 20, Reach()) << i;
    }

    Command(kUndo);
    EXPECT_EQ(Flights()->front()->GetPath()->GetPoints(), drawn);
    Command(kRedo);
    EXPECT_EQ(Flights()->front()->GetPath()->GetPoints(), moved);
    // Edit > Deselect All: the staircase as a reopened map shows it.
    Command(kDeselectAll);
    const Shot kept = Take();
    const wxRect keptArea = OnScreen(Flights()->front());

    ExpectTheOneFlightKeptInBothFileForms(
        kept, keptArea, [&] { EXPECT_EQ(Flights()->front()->GetPath()->GetPoints(), moved); });
}

bool DarkNear(const Shot& shot, const wxPoint& p)
{
    for (int dy = -2; dy <= 2; ++dy)
        for (int dx = -2; dx <= 2; ++dx) {
            const qlmtest::Rgb& c = shot.At(p.x + dx, p.y + dy);
            if (c.r < 70 && c.g < 70 && c.b < 70)
                return true;
        }
    return false;
}

bool RedNear(const Shot& shot, const wxPoint& p)
{
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
            const qlmtest::Rgb& c = shot.At(p.x + dx, p.y + dy);
            if (c.r > 200 && c.g < 60 && c.b < 60)
                return true;
        }
    return false;
}

TEST_F(StairsFirstUse, SpiralAndPlatformStaircasesArePlacedWithTheirPreviewUndoneAndKeptInBothFileForms)
{
    Shot bare;
    ASSERT_NO_FATAL_FAILURE(PickStairsToolOverLand(bare));
    auto* settings = dynamic_cast<CStairsToolSettings*>(frame->GetToolSettings(TOOL_STAIRS));
    ASSERT_NE(settings, nullptr);
    CMapWindow* canvas = view->GetCanvas();
    wxUIActionSimulator sim;

    struct Flight {
        int kind;
        PointF centre;
    };
    const Flight flights[] = {{CStairsToolSettings::kSpiral, PointF(centre.X - 80, centre.Y - 10)},
                              {CStairsToolSettings::kPlatform, PointF(centre.X + 80, centre.Y + 20)}};
    for (const Flight& f : flights) {
        SCOPED_TRACE(f.kind);
        settings->StairsKind = f.kind;
        auto* drawing = dynamic_cast<CStairsItem*>(view->GetInProgressItem(int(ItemType::Stairs)));
        ASSERT_NE(drawing, nullptr);
        if (f.kind == CStairsToolSettings::kPlatform) {
            CStairsProperties record = drawing->CopyProperties();
            record.SetLanding(true);
            drawing->ApplyProperties(&record);
        }
        const size_t before = Flights() ? Flights()->size() : 0;
        const int step = Step();
        const PointF c = f.centre;

        // Pressed at the centre and dragged out: the ring follows the
        // pointer, its radius the drop below the centre.
        HoverMap(c);
        sim.MouseDown(wxMOUSE_BTN_LEFT);
        ASSERT_TRUE(PumpUntil([&] { return drawing->GetPlacementState() == CStairsItem::kCentreSet; }));
        for (int i = 1; i <= 3; ++i) {
            const PointF p(c.X + 20 * i, c.Y + 15 * i);
            sim.MouseMove(canvas->ClientToScreen(CanvasPoint(p)));
            const bool followed = PumpUntil([&] {
                const PointF q = view->GetViewContext().CursorPoint;
                return std::fabs(q.X - p.X) <= Reach() && std::fabs(q.Y - p.Y) <= Reach();
            });
            if (!followed)
                sim.MouseUp(wxMOUSE_BTN_LEFT);
            ASSERT_TRUE(followed) << i;
        }
        // Dragged 60 across and 45 down: a ring of radius 45.
        EXPECT_NEAR(drawing->GetRadiusPoint().Y, c.Y + 45, Reach());
        Shot sizing = TakeAsShown();
        sim.MouseUp(wxMOUSE_BTN_LEFT);
        ASSERT_TRUE(PumpUntil([&] { return drawing->GetPlacementState() == CStairsItem::kSizeSet; }));

        // The start straight below the centre: a red guide to the ring.
        HoverMap(PointF(c.X, c.Y + 70));
        EXPECT_EQ(view->GetActionHint().GetMode(), HINT_SET_START_ANGLE);
        const Shot starting = TakeAsShown();
        EXPECT_TRUE(RedNear(starting, CanvasPoint(PointF(c.X, c.Y + 25))));
        ClickMap(PointF(c.X, c.Y + 70));
        ASSERT_TRUE(PumpUntil([&] { return drawing->GetPlacementState() == CStairsItem::kStartAngleSet; }));

        // The end to the left: the ring opens into the quarter from the
        // bottom to the left; the click places it.
        HoverMap(PointF(c.X - 70, c.Y));
        EXPECT_EQ(view->GetActionHint().GetMode(), HINT_SET_END_ANGLE);
        const Shot ending = TakeAsShown();
        const float diagonal = 45 / std::sqrt(2.0f);
        EXPECT_TRUE(DarkNear(ending, CanvasPoint(PointF(c.X - diagonal, c.Y + diagonal))));
        EXPECT_FALSE(DarkNear(ending, CanvasPoint(PointF(c.X + diagonal, c.Y - diagonal))));
        ClickMap(PointF(c.X - 70, c.Y));
        ASSERT_TRUE(PumpUntil([&] { return Flights() && Flights()->size() == before + 1; }));
        EXPECT_EQ(Step(), step + 1);
        auto* placed = dynamic_cast<CStairsItem*>(Flights()->back());
        ASSERT_NE(placed, nullptr);
        EXPECT_EQ(placed->GetKind(), f.kind);
        EXPECT_NEAR(placed->GetSweepAngle(), std::numbers::pi / 2, 0.05);
    }

    // The two quarters stay where there was bare land: below the centre
    // and left of it.
    const Shot shown = Take();
    for (const Flight& f : flights) {
        const wxPoint corner = CanvasPoint(PointF(f.centre.X - 45, f.centre.Y));
        EXPECT_LT(Matching(bare, shown, wxRect(corner, CanvasPoint(PointF(f.centre.X, f.centre.Y + 45)))), 0.5);
    }

    // Undo takes the platform back and leaves the spiral.
    Command(kUndo);
    ASSERT_EQ(Flights()->size(), 1u);
    EXPECT_EQ(dynamic_cast<CStairsItem*>(Flights()->front())->GetKind(), CStairsToolSettings::kSpiral);
    PickTool(wxS("Select Tool (V)"));
    Command(kDeselectAll);
    const Shot kept = Take();
    const wxRect keptArea = OnScreen(Flights()->front());

    ExpectTheOneFlightKeptInBothFileForms(kept, keptArea, [] {});
}

// The Stairs Tool's bar and a staircase's panel as a new user meets them:
// the bar starts on segment staircases drawn with the Line pen; Spiral
// Staircase with Fixed Proportions at 1 : 2 places a spiral twice as tall
// as wide. Selected (with Box Select), its panel widens it and turns its
// railings on, one step, as panel edits in a row amend it; a platform
// staircase placed after it is undone, and both file forms keep the spiral
// as it shows.
TEST_F(StairsFirstUse, TheBarSetsTheKindAndRatioAndThePanelEditsTheSpiral)
{
    Shot bare;
    ASSERT_NO_FATAL_FAILURE(PickStairsToolOverLand(bare));
    auto* bar = dynamic_cast<CStairsToolbar*>(frame->GetToolOptionsPane()->GetShownToolbar());
    ASSERT_NE(bar, nullptr);
    auto pressed = [&](int id) { return dynamic_cast<wxBitmapToggleButton*>(bar->FindWindow(id))->GetValue(); };
    EXPECT_TRUE(pressed(CStairsToolbar::ID_SEGMENT));
    EXPECT_FALSE(pressed(CStairsToolbar::ID_SPIRAL));
    auto* pens = dynamic_cast<wxChoice*>(bar->FindWindow(CStairsToolbar::ID_PEN_TYPE));
    ASSERT_NE(pens, nullptr);
    EXPECT_EQ(pens->GetStringSelection(), wxS("Line"));
    EXPECT_TRUE(pens->IsShownOnScreen());

    PressToggle(bar, CStairsToolbar::ID_SPIRAL);
    EXPECT_FALSE(pens->IsShownOnScreen());
    qlmtest::Tick(bar, CStairsToolbar::ID_FIXED_PROPORTIONS, true);
    qlmtest::Flush();
    // The ratio typed into the fields (as the text changes) and each left.
    for (const auto& [id, typed] : {std::pair(CStairsToolbar::ID_WIDTH, "1"), std::pair(CStairsToolbar::ID_HEIGHT, "2")}) {
        auto* field = dynamic_cast<wxComboSlider*>(bar->FindWindow(id));
        ASSERT_TRUE(field && field->IsShownOnScreen() && field->IsEnabled()) << id;
        field->SetValue(wxString(typed));
        qlmtest::LeaveField(field);
    }
    qlmtest::Flush();
    const auto* record = dynamic_cast<const CStairsToolSettings*>(frame->GetToolSettings(TOOL_STAIRS));
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->StairsKind, CStairsToolSettings::kSpiral);
    EXPECT_TRUE(record->FixedProportions);
    EXPECT_EQ(std::pair(record->RatioWidth, record->RatioHeight), std::pair(1, 2));

    const PointF c(centre.X + 30, centre.Y - 60);
    int step = Step();
    ASSERT_NO_FATAL_FAILURE(PlaceArcStaircase(c, 100));
    ASSERT_TRUE(PumpUntil([&] { return Flights() && Flights()->size() == 1; }));
    EXPECT_EQ(Step(), step + 1);
    auto* spiral = dynamic_cast<CStairsItem*>(Flights()->front());
    ASSERT_NE(spiral, nullptr);
    EXPECT_EQ(spiral->GetKind(), CStairsToolSettings::kSpiral);
    const auto expectTwiceAsTallAsWide = [](CStairsItem* stairs) {
        EXPECT_NEAR(stairs->GetRatio(), 2.0, 0.01);
        Gdiplus::RectF ellipse;
        stairs->GetPath()->GetBounds(&ellipse);
        EXPECT_NEAR(ellipse.Height, 200, 2);
        EXPECT_NEAR(ellipse.Height / ellipse.Width, 2.0, 0.02);
    };
    expectTwiceAsTallAsWide(spiral);

    // Selected with a click on its steps near the outer rim, low on the
    // tall ellipse, where the band is deepest: its panel shows it.
    PickTool(wxGetTranslation(FindToolInfo(TOOL_SELECT)->tooltip));
    ClickMap(PointF(c.X - 15.6f, c.Y + 88.6f));
    ASSERT_TRUE(PumpUntil([&] { return spiral->IsSelected(); }));
    CPropertiesWndWx* pane = frame->GetPropertiesPane();
    ASSERT_TRUE(PumpUntil([&] { return pane->GetPaneCaption() == wxS("Stair Properties"); })) << pane->GetPaneCaption();
    auto* panel = dynamic_cast<CStairPropPanel*>(pane->GetPanel(int(ItemType::Stairs)));
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->GetStairsKind(), CStairsToolSettings::kSpiral);
    wxComboSlider* width = panel->GetNumberField(CStairPropPanel::ID_WIDTH);
    ASSERT_TRUE(width->IsShownOnScreen());
    EXPECT_EQ(width->GetValue(), wxS("40 px"));

    // Width 60, typed: the staircase redraws when the panel's wait runs out.
    Shot before = Take();
    const wxRect area = OnScreen(spiral);
    step = Step();
    TypeInto(width, "60");
    ASSERT_TRUE(PumpUntil([&] {
        spiral = dynamic_cast<CStairsItem*>(Flights()->front());
        return spiral && spiral->CopyProperties().GetSize() == 60;
    }));
    qlmtest::Flush();
    EXPECT_EQ(Step(), step + 1) << "one step";
    Shot after = Take();
    EXPECT_LT(Matching(before, after, area), 0.98) << "wider steps";

    // Railings on in the section's header.
    before = after;
    step = Step();
    wxCollapsibleSleak* railings = panel->GetRailingsSection();
    ASSERT_EQ(railings->GetCheckState(), wxCollapsibleSleak::CHECK_UNCHECKED);
    qlmtest::ClickSectionBox(panel, railings, wxCollapsibleSleak::CHECK_CHECKED);
    qlmtest::Flush();
    spiral = dynamic_cast<CStairsItem*>(Flights()->front());
    EXPECT_TRUE(spiral->CopyProperties().GetRailingShow());
    // Edits of the panel in a row amend their one step: Undo takes both
    // back, Redo makes both again.
    EXPECT_EQ(Step(), step);
    Command(kUndo);
    spiral = dynamic_cast<CStairsItem*>(Flights()->front());
    EXPECT_FALSE(spiral->CopyProperties().GetRailingShow());
    EXPECT_EQ(spiral->CopyProperties().GetSize(), 40);
    Command(kRedo);
    spiral = dynamic_cast<CStairsItem*>(Flights()->front());
    EXPECT_TRUE(spiral->CopyProperties().GetRailingShow());
    EXPECT_EQ(spiral->CopyProperties().GetSize(), 60);
    after = Take();
    EXPECT_LT(Matching(before, after, OnScreen(spiral)), 0.99) << "railings drawn";
    expectTwiceAsTallAsWide(spiral);

    // A platform staircase placed beside it, then undone.
    Command(kDeselectAll);
    PickTool(wxS("Stairs Tool"));
    bar = dynamic_cast<CStairsToolbar*>(frame->GetToolOptionsPane()->GetShownToolbar());
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(pressed(CStairsToolbar::ID_SPIRAL)) << "the bar keeps the kind";
    PressToggle(bar, CStairsToolbar::ID_PLATFORM);
    step = Step();
    ASSERT_NO_FATAL_FAILURE(PlaceArcStaircase(PointF(centre.X - 100, centre.Y + 70), 50));
    ASSERT_TRUE(PumpUntil([&] { return Flights()->size() == 2; }));
    EXPECT_EQ(dynamic_cast<CStairsItem*>(Flights()->back())->GetKind(), CStairsToolSettings::kPlatform);
    EXPECT_EQ(Step(), step + 1);
    Command(kUndo);
    ASSERT_EQ(Flights()->size(), 1u);

    PickTool(wxS("Select Tool (V)"));
    Command(kDeselectAll);
    const Shot kept = Take();
    const wxRect keptArea = OnScreen(Flights()->front());
    ExpectTheOneFlightKeptInBothFileForms(kept, keptArea, [&] {
        auto* reopened = dynamic_cast<CStairsItem*>(Flights()->front());
        ASSERT_NE(reopened, nullptr);
        EXPECT_EQ(reopened->GetKind(), CStairsToolSettings::kSpiral);
        expectTwiceAsTallAsWide(reopened);
        EXPECT_EQ(reopened->CopyProperties().GetSize(), 60);
        EXPECT_TRUE(reopened->CopyProperties().GetRailingShow());
    });
}

}  // namespace
