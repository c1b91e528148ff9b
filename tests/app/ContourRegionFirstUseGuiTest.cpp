// A new user draws a contour region with real pointer input: a new map with a
// landmass, the Contour Region Tool picked on the palette, six points of a
// hexagon clicked and the drawing finished with a right click: three nested
// green bands, lightest outside. With Add a second outline across it unites
// with it, and Undo takes that back. Both file forms give the path, record
// and pixels back.
#include <gtest/gtest.h>

#include "document/AtlavantDoc.h"
#include "items/contour/ContourRegionItem.h"
#include "items/landmass/LandmassItem.h"
#include "ui/panels/ContourRegionPropPanel.h"
#include "ui/toolbars/ContourRegionToolbar.h"
#include "view/MapWindow.h"
#include "view/QLMView.h"

#include <wx/checkbox.h>
#include <wx/choice.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <vector>

#include "app/FirstUseFixture.h"
#include "view/ViewCommands.h"
#include "view/ViewZoom.h"

using namespace qlmtest::firstuse;

namespace {

class ContourRegionFirstUse : public FirstUse {
protected:
    int Step() { return view->GetMapDocument()->GetUndoHistory().GetNewest(); }
    std::vector<CItem*> Contours() { return ChildrenOfType(ItemType::ContourRegion); }
    // A whole number of map units to a screen pixel, the whole map on the
    // canvas (its edges within reach of the pointer).
    void ZoomToTheWholeMap()
    {
        const wxRect free = FreeCanvasRect();
        const wxSize size = view->GetMapSettings().Size;
        unitsPerPixel = 1;
        while (size.x / unitsPerPixel > free.width - 40 || size.y / unitsPerPixel > free.height - 40)
            ++unitsPerPixel;
        view->Commands().Zoom().ZoomAboutPoint(PointF(Gdiplus::REAL(size.x / 2), Gdiplus::REAL(size.y / 2)), 1.0 / unitsPerPixel);
        qlmtest::Settle();
    }
    // Saved as .qlm and as .qlmx and reopened: one contour region, the map
    // drawn as picture, and what check says of the region.
    void ExpectKeptInBothForms(const std::vector<Gdiplus::ARGB>& picture,
                               const std::function<void(CItem*)>& check = nullptr, bool wholeMap = false)
    {
        for (const char* extension : {"qlm", "qlmx"}) {
            SCOPED_TRACE(extension);
            SaveCloseReopen(extension);
            ASSERT_NE(view, nullptr);
            if (wholeMap)
                ZoomToTheWholeMap();
            else
                ZoomAsTheTestsDo();
            ASSERT_EQ(Contours().size(), 1u);
            if (check)
                check(Contours().front());
            EXPECT_TRUE(Picture() == picture);
        }
    }
};

int Lightness(Gdiplus::ARGB c) { return int(c >> 16 & 0xFF) + int(c >> 8 & 0xFF) + int(c & 0xFF); }
int Green(Gdiplus::ARGB c) { return int(c >> 8 & 0xFF); }
int Blue(Gdiplus::ARGB c) { return int(c & 0xFF); }

TEST_F(ContourRegionFirstUse, BandsAreDrawnAndKeptInBothFileForms)
{
    CLandmassItem* land = DrawPentagon();
    ASSERT_NE(land, nullptr);
    const std::vector<Gdiplus::ARGB> bare = Picture();
    const auto at = [&](double dx, double dy) {
        return PointF(Gdiplus::REAL(centre.X + dx), Gdiplus::REAL(centre.Y + dy));
    };

    // A hexagon of radius 120 with corners on the x axis: its side above
    // the centre lies 104 from it, and the levels 35 and 69 inside its
    // sides.
    PickTool(wxS("Contour Region Tool"));
    ASSERT_EQ(frame->GetViewContext().ToolId, TOOL_CONTOUR_REGION);
    const int before = Step();
    for (int k = 0; k < 6; ++k) {
        const double a = k * std::numbers::pi / 3;
        ClickMap(at(120 * std::cos(a), 120 * std::sin(a)));
    }
    RightClickMap(at(120, 0));
    ASSERT_TRUE(PumpUntil([&] { return Contours().size() == 1; })) << Step() - before;
    EXPECT_EQ(Step(), before + 1);
    const std::vector<PointF> drawn = Contours().front()->GetPath()->GetPoints();
    const std::vector<Gdiplus::ARGB> banded = Picture();
    const Gdiplus::ARGB outer = At(banded, at(0, -88));
    const Gdiplus::ARGB middle = At(banded, at(0, -52));
    const Gdiplus::ARGB inner = At(banded, at(0, 0));
    for (Gdiplus::ARGB band : {outer, middle, inner})
        EXPECT_GT(Green(band), Blue(band) + 60) << "green: " << std::hex << band;
    EXPECT_GT(Lightness(outer), Lightness(middle)) << std::hex << outer << " " << middle;
    EXPECT_GT(Lightness(middle), Lightness(inner)) << std::hex << middle << " " << inner;
    EXPECT_EQ(At(banded, at(-150, 0)), At(bare, at(-150, 0)));

    const CContourRegionProperties record =
        static_cast<CContourRegionItem*>(Contours().front())->CopyProperties();

    // With Add a second outline from inside the hexagon out past its right
    // corner and back in: the addition ends on the click back inside, and
    // the two are one region reaching out to the new outline's far side.
    auto* bar = dynamic_cast<CContourRegionToolbar*>(frame->GetToolOptionsPane()->GetShownToolbar());
    ASSERT_NE(bar, nullptr);
    PressToggle(bar, CContourRegionToolbar::ID_ADD);
    ASSERT_EQ(frame->GetToolSettings(TOOL_CONTOUR_REGION)->EditOperation, 1);
    for (const PointF& p : {at(60, -30), at(220, -30), at(220, 30), at(60, 30)})
        ClickMap(p);
    ASSERT_TRUE(PumpUntil([&] { return Step() == before + 2; })) << Step() - before;
    ASSERT_EQ(Contours().size(), 1u);
    const Gdiplus::RectF united = Contours().front()->GetBounds(false);
    EXPECT_NEAR(united.GetRight(), centre.X + 220, 6);
    EXPECT_NEAR(united.GetLeft(), centre.X - 120, 6);
    EXPECT_NE(At(Picture(), at(140, 0)), At(bare, at(140, 0))) << "the added part is drawn";

    // Undo gives the hexagon back, drawn as before.
    PickTool(wxS("Select Tool (V)"));
    Command(kUndo);
    ASSERT_EQ(Contours().size(), 1u);
    EXPECT_EQ(Contours().front()->GetPath()->GetPoints(), drawn);
    EXPECT_TRUE(Picture() == banded);

    ExpectKeptInBothForms(banded, [&](CItem* kept) {
        EXPECT_EQ(kept->GetPath()->GetPoints(), drawn);
        EXPECT_TRUE(static_cast<CContourRegionItem*>(kept)->CopyProperties() == record);
    });
}


// The bar and the panel as a new user meets them: Snap to Edge ticked, an
// outline clicked out past the map's left edge lies 100 units beyond it;
// the region selected, five levels and ShadeLine chosen in the panel; then
// a cut with Subtract, taken back with Undo. Both file forms give the
// picture back.
TEST_F(ContourRegionFirstUse, SnapToEdgeThePanelAndSubtract)
{
    NewMap();
    ASSERT_NE(view, nullptr);
    ZoomToTheWholeMap();
    const wxSize size = view->GetMapSettings().Size;
    // The map's left edge on the canvas, about a third of the way down.
    const auto onMap = [&](double x, double y) { return PointF(Gdiplus::REAL(x), Gdiplus::REAL(y)); };
    const double top = size.y / 3.0;
    const double bottom = top + 300;
    const std::vector<Gdiplus::ARGB> bare = Picture();

    PickTool(wxS("Contour Region Tool"));
    auto* bar = dynamic_cast<CContourRegionToolbar*>(frame->GetToolOptionsPane()->GetShownToolbar());
    ASSERT_NE(bar, nullptr);
    auto* pens = dynamic_cast<wxChoice*>(bar->FindWindow(CContourRegionToolbar::ID_PEN_TYPE));
    ASSERT_NE(pens, nullptr);
    qlmtest::Choose(bar, CContourRegionToolbar::ID_PEN_TYPE, pens->FindString(wxS("Line")));
    qlmtest::Tick(bar, CContourRegionToolbar::ID_SNAP_TO_EDGE, true);
    qlmtest::Flush();
    ASSERT_TRUE(frame->GetToolSettings(TOOL_CONTOUR_REGION)->SnapToEdge);

    const int before = Step();
    const std::vector<PointF> clicks = {onMap(2, top), onMap(400, top), onMap(400, bottom), onMap(2, bottom)};
    for (const PointF& p : clicks)
        ClickMap(p);
    RightClickMap(clicks.front());
    ASSERT_TRUE(PumpUntil([&] { return Contours().size() == 1; })) << Step() - before;
    auto* region = static_cast<CContourRegionItem*>(Contours().front());
    const std::vector<PointF> points = region->GetPath()->GetPoints();
    const auto pushed = std::count_if(points.begin(), points.end(), [](const PointF& p) { return p.X == -100; });
    EXPECT_GE(pushed, 2) << "the points at the edge lie 100 beyond it";
    EXPECT_TRUE(std::none_of(points.begin(), points.end(), [](const PointF& p) { return p.X < -100; }));

    // Selected: the panel shows it; five levels, then ShadeLine, one step
    // each.
    PickTool(wxS("Select Tool (V)"));
    ClickMap(onMap(300, (top + bottom) / 2));
    ASSERT_TRUE(PumpUntil([&] { return region->IsSelected(); }));
    CPropertiesWndWx* pane = frame->GetPropertiesPane();
    ASSERT_TRUE(PumpUntil([&] { return pane->GetPaneCaption() == wxS("Contour Region Properties"); }))
        << pane->GetPaneCaption();
    auto* panel = dynamic_cast<CContourRegionPropPanel*>(pane->GetPanel(int(ItemType::ContourRegion)));
    ASSERT_NE(panel, nullptr);
    const std::vector<Gdiplus::ARGB> three = Picture();
    int step = Step();
    panel->GetNumberField(ID_CONTOUR_LEVELS)->SetValue(wxS("5"));
    qlmtest::LoseFocus(panel, ID_CONTOUR_LEVELS);
    ASSERT_TRUE(PumpUntil([&] { return region->CopyProperties().GetShoreEdge().GetLevel() == 5; }));
    EXPECT_EQ(Step(), step + 1);
    EXPECT_EQ(panel->GetSectionChoice()->GetCount(), 5u);
    step = Step();
    qlmtest::Choose(panel, ID_CONTOUR_TYPE, SHORE_EDGE_SHADELINE);
    ASSERT_TRUE(PumpUntil([&] { return region->CopyProperties().GetShoreEdge().GetType() == SHORE_EDGE_SHADELINE; }));
    EXPECT_GE(Step(), step);
    EXPECT_EQ(region->GetLevelCount(), 5u);
    const std::vector<Gdiplus::ARGB> five = Picture();
    EXPECT_TRUE(five != three);
    // Deeper bands darker, from the top edge in.
    const double middle = (top + bottom) / 2;
    EXPECT_GT(Lightness(At(five, onMap(200, top + 10))), Lightness(At(five, onMap(200, middle))));

    // A cut across its right part with Subtract, from inside out.
    PickTool(wxS("Contour Region Tool"));
    bar = dynamic_cast<CContourRegionToolbar*>(frame->GetToolOptionsPane()->GetShownToolbar());
    ASSERT_NE(bar, nullptr);
    PressToggle(bar, CContourRegionToolbar::ID_SUBTRACT);
    ASSERT_EQ(frame->GetToolSettings(TOOL_CONTOUR_REGION)->EditOperation, 2);
    step = Step();
    const int current = CurrentStep();
    const std::vector<PointF> cut = {onMap(300, top + 60), onMap(500, top + 60), onMap(500, bottom - 60),
                                     onMap(300, bottom - 60)};
    for (const PointF& p : cut)
        ClickMap(p);
    RightClickMap(cut.front());
    ASSERT_TRUE(PumpUntil([&] { return Step() == step + 1; })) << Step() - step;
    ASSERT_EQ(Contours().size(), 1u);
    const std::vector<Gdiplus::ARGB> notched = Picture();
    EXPECT_EQ(At(notched, onMap(360, middle)), At(bare, onMap(360, middle))) << "cut out";
    EXPECT_NE(At(notched, onMap(250, middle)), At(bare, onMap(250, middle)));

    PickTool(wxS("Select Tool (V)"));
    Command(kUndo);
    ASSERT_TRUE(PumpUntil([&] { return CurrentStep() == current; }));
    EXPECT_TRUE(Picture() == five);

    ExpectKeptInBothForms(five, nullptr, true);
}

}  // namespace
