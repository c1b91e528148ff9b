// A new user bridges a river with real pointer input: a new map with a
// landmass and a river across it, the Bridge Tool picked on the palette,
// both banks clicked and the drawing finished make a brown deck with planks,
// railings and posts over the water; a second bridge drawn on from its end
// with Merge on becomes a branch of the first; Undo takes the branch back;
// both file forms give the same bridge and pixels back. A bridge restyled
// in its panel: the railings unticked, round posts, a wider deck, each a
// step of its own that Undo takes back; Merge unticked in the Bridge
// toolbar, a bridge drawn on from the first one's end stands on its own. A
// river begun outside the land lies on the map itself, over the land: a
// bridge across it still shows over it, and the SVG export layers them as
// the view does. The bridge being drawn shows the deck and railings the
// click makes.
#include <gtest/gtest.h>

#include "app/MainFrameWx.h"
#include "items/base/ExportSettings.h"
#include "items/bridge/BridgeItem.h"
#include "items/landmass/LandmassItem.h"
#include "ui/PropertiesWndWx.h"
#include "ui/ToolOptionsWndWx.h"
#include "ui/panels/BridgePropPanel.h"
#include "render/SvgPicture.h"
#include "ui/toolbars/BridgeToolbar.h"
#include "ui/toolbars/RiverToolbar.h"
#include "ui/wxCollapsibleSleak.h"
#include "ui/wxComboSlider.h"
#include "view/QLMView.h"

#include <wx/checkbox.h>
#include <wx/choice.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "app/FirstUseFixture.h"
#include "support/PanelInput.h"

using namespace qlmtest::firstuse;

namespace {

int Red(Gdiplus::ARGB c) { return int(c >> 16 & 0xFF); }
int Green(Gdiplus::ARGB c) { return int(c >> 8 & 0xFF); }
int Blue(Gdiplus::ARGB c) { return int(c & 0xFF); }

bool Near(Gdiplus::ARGB c, uint32_t rgb, int tolerance)
{
    return std::abs(Red(c) - Red(rgb)) <= tolerance && std::abs(Green(c) - Green(rgb)) <= tolerance &&
           std::abs(Blue(c) - Blue(rgb)) <= tolerance;
}

class BridgeFirstUse : public FirstUse {
protected:
    int Step() { return view->GetMapDocument()->GetUndoHistory().GetNewest(); }
    std::vector<CItem*> Bridges() { return ChildrenOfType(ItemType::Bridge); }
    PointF At(float dx, float dy) const { return PointF(centre.X + dx, centre.Y + dy); }
    using FirstUse::At;
    // A river down x = 0 from inland to the south coast of the land.
    void DrawRiver(CLandmassItem* land)
    {
        PickTool(wxS("River Tool"));
        ClickMap(At(0, -100));
        const double south = 90 * M_PI / 180;
        ClickMap(CUtilities::GetNearestPathPoint(
            land->GetPath(), At(float(200 * std::cos(south)), float(200 * std::sin(south)))));
        ASSERT_TRUE(PumpUntil([&] { return ChildrenOfType(ItemType::River).size() == 1; }));
    }
    // A bridge clicked from a to b with the Bridge Tool.
    void DrawBridge(const PointF& a, const PointF& b)
    {
        PickTool(wxS("Bridge Tool"));
        ClickMap(a);
        ClickMap(b);
        RightClickMap(b);
    }
    // The post-coloured pixels in the 21 x 21 square about p.
    int PostPixels(const std::vector<Gdiplus::ARGB>& shown, const PointF& p)
    {
        int n = 0;
        for (float dx = -10; dx <= 10; dx += 1)
            for (float dy = -10; dy <= 10; dy += 1)
                n += Near(At(shown, PointF(p.X + dx, p.Y + dy)), 0x855829, 30);
        return n;
    }
};

TEST_F(BridgeFirstUse, ABridgeOverARiverIsBranchedUndoneAndKeptInBothFileForms)
{
    CLandmassItem* land = DrawPentagon();
    ASSERT_NE(land, nullptr);
    DrawRiver(land);
    if (HasFatalFailure())
        return;
    const std::vector<Gdiplus::ARGB> bare = Picture();

    CToolSettings* tool = frame->GetToolSettings(TOOL_BRIDGE);
    ASSERT_NE(tool, nullptr);
    EXPECT_EQ(tool->PenType, CToolSettings::kPenLine) << "by default";
    EXPECT_TRUE(tool->Merge) << "by default";
    PickTool(wxS("Bridge Tool"));
    ASSERT_EQ(frame->GetViewContext().ToolId, TOOL_BRIDGE);

    // Both banks clicked, the drawing finished.
    const PointF west = At(-80, 40), east = At(80, 40);
    const int before = Step();
    ClickMap(west);
    ClickMap(east);
    RightClickMap(east);
    ASSERT_TRUE(PumpUntil([&] { return Bridges().size() == 1; }));
    EXPECT_EQ(Step(), before + 1);
    CItem* bridge = Bridges().front();
    const std::vector<PointF> drawn = bridge->GetPath()->GetPoints();
    ASSERT_EQ(drawn.size(), 2u);
    EXPECT_NEAR(drawn[1].X, east.X, Reach());
    EXPECT_EQ(bridge->GetBranchSizes(), std::vector<int>{50});

    // A brown deck with black planks over the water, railings along both
    // edges and brown posts at the corners.
    const std::vector<Gdiplus::ARGB> shown = Picture();
    int deck = 0, planks = 0, changed = 0;
    for (float dx = -60; dx <= 60; dx += 1) {
        const Gdiplus::ARGB p = At(shown, At(dx, 40));
        deck += Near(p, 0x513619, 30);
        planks += Red(p) < 40 && Green(p) < 40 && Blue(p) < 40;
        changed += p != At(bare, At(dx, 40));
    }
    EXPECT_GE(deck, 40) << "brown between the planks";
    EXPECT_GE(planks, 8) << "planks every 12.5 units";
    EXPECT_EQ(changed, 121) << "the deck covers the river and the land";
    for (float dx : {-40.f, 0.f, 40.f})
        for (float dy : {40.f - 25, 40.f + 25}) {
            const Gdiplus::ARGB rail = At(shown, At(dx, dy));
            EXPECT_TRUE(Red(rail) < 40 && Green(rail) < 40 && Blue(rail) < 40) << dx << " " << dy;
        }
    EXPECT_TRUE(Near(At(shown, At(-80, 40 - 25 - 2)), 0x855829, 30)) << std::hex << At(shown, At(-80, 13));
    EXPECT_TRUE(Near(At(shown, At(80, 40 + 25 + 2)), 0x855829, 30));
    EXPECT_EQ(At(shown, At(-86, 40)), At(bare, At(-86, 40))) << "no railing across its end";

    // A second bridge from its end with Merge on: a branch of the first.
    const PointF down = At(78, 120);
    ClickMap(At(78, 40));
    ClickMap(down);
    RightClickMap(down);
    ASSERT_TRUE(PumpUntil([&] { return Step() == before + 2; }));
    ASSERT_EQ(Bridges().size(), 1u);
    bridge = Bridges().front();
    EXPECT_EQ(Gdiplus::GraphicsPathIterator(bridge->GetPath()).GetSubpathCount(), 2);
    EXPECT_EQ(bridge->GetBranchSizes(), (std::vector<int>{50, 50}));
    const std::vector<PointF> joined = bridge->GetPath()->GetPoints();
    const std::vector<Gdiplus::ARGB> both = Picture();
    EXPECT_NE(At(both, At(78, 100)), At(shown, At(78, 100)));

    Command(kUndo);
    ASSERT_EQ(Bridges().size(), 1u);
    EXPECT_EQ(Bridges().front()->GetPath()->GetPoints(), drawn);
    EXPECT_TRUE(Picture() == shown);
    Command(kRedo);
    ASSERT_EQ(Bridges().size(), 1u);
    EXPECT_EQ(Bridges().front()->GetPath()->GetPoints(), joined);
    const std::vector<Gdiplus::ARGB> kept = Picture();

    PickTool(wxS("Select Tool (V)"));
    CheckEachReopenedForm([&](int) {
        ASSERT_EQ(Bridges().size(), 1u);
        EXPECT_EQ(Bridges().front()->GetPath()->GetPoints(), joined);
        EXPECT_EQ(Bridges().front()->GetBranchSizes(), (std::vector<int>{50, 50}));
        EXPECT_TRUE(Picture() == kept);
    });
}

}  // namespace

TEST_F(BridgeFirstUse, ABridgeIsRestyledInItsPanelUndoneAndASecondIsDrawnWithoutMerge)
{
    CLandmassItem* land = DrawPentagon();
    ASSERT_NE(land, nullptr);
    DrawRiver(land);
    if (HasFatalFailure())
        return;
    const PointF west = At(-80, 40), east = At(80, 40);
    DrawBridge(west, east);
    ASSERT_TRUE(PumpUntil([&] { return Bridges().size() == 1; }));
    const std::vector<Gdiplus::ARGB> drawn = Picture();

    // Selected, its panel shows it.
    CPropertiesWndWx* pane = frame->GetPropertiesPane();
    PickTool(wxS("Select Tool (V)"));
    ClickMap(At(0, 40));
    ASSERT_TRUE(PumpUntil([&] { return Bridges().front()->IsSelected(); }));
    ASSERT_TRUE(PumpUntil([&] { return pane->GetPaneCaption() == wxS("Bridge Properties"); }))
        << pane->GetPaneCaption();
    auto* panel = dynamic_cast<CBridgePropPanel*>(pane->GetPanel(int(ItemType::Bridge)));
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(panel->IsShownOnScreen());
    EXPECT_EQ(panel->GetNumberField(CBridgePropPanel::ID_WIDTH)->GetValue(), wxS("50 px"));

    // "Railing" unticked: the railings vanish, in one step.
    const int before = CurrentStep();
    wxCollapsibleSleak* railing = panel->GetSection(CBridgePropPanel::Railing);
    ASSERT_EQ(railing->GetCheckState(), wxCollapsibleSleak::CHECK_CHECKED);
    qlmtest::ClickSectionBox(panel, railing, wxCollapsibleSleak::CHECK_UNCHECKED);
    qlmtest::Flush();
    EXPECT_EQ(CurrentStep(), before + 1);
    const std::vector<Gdiplus::ARGB> bare = Picture();
    // The black pixels along both edges of the deck (the planks' ends
    // remain).
    const auto edges = [&](const std::vector<Gdiplus::ARGB>& shown) {
        int black = 0;
        for (float dx = -60; dx <= 60; dx += 1)
            for (float dy : {40.f - 25, 40.f + 25}) {
                const Gdiplus::ARGB p = At(shown, At(dx, dy));
                black += Red(p) < 40 && Green(p) < 40 && Blue(p) < 40;
            }
        return black;
    };
    EXPECT_GE(edges(drawn), 200) << "railings along both edges";
    EXPECT_LT(edges(bare), edges(drawn) / 2) << "the railings gone";

    // "Circle" under Posts: round posts, fewer post pixels than the squares.
    ClickMap(At(0, 40));
    ASSERT_TRUE(PumpUntil([&] { return Bridges().front()->IsSelected(); }));
    auto* shape = dynamic_cast<wxChoice*>(panel->FindWindow(CBridgePropPanel::ID_POSTS_SHAPE));
    ASSERT_TRUE(shape && shape->IsEnabled());
    EXPECT_EQ(shape->GetStringSelection(), wxS("Square"));
    shape->SetSelection(1);
    wxCommandEvent chosen(wxEVT_CHOICE, shape->GetId());
    chosen.SetInt(1);
    chosen.SetEventObject(shape);
    shape->GetEventHandler()->ProcessEvent(chosen);
    qlmtest::Flush();
    EXPECT_EQ(CurrentStep(), before + 2);
    EXPECT_EQ(static_cast<CBridgeItem*>(Bridges().front())->CopyProperties().GetPostsShape(),
              CBridgeProperties::kPostCircle);
    const std::vector<Gdiplus::ARGB> round = Picture();
    const PointF post = At(-80, 13);
    EXPECT_GT(PostPixels(bare, post), 0);
    EXPECT_LT(PostPixels(round, post), PostPixels(bare, post)) << "a circle inside the square";

    // 80 typed into Width: the deck widens, in one step.
    ClickMap(At(0, 40));
    ASSERT_TRUE(PumpUntil([&] { return Bridges().front()->IsSelected(); }));
    wxComboSlider* width = panel->GetNumberField(CBridgePropPanel::ID_WIDTH);
    width->SetFocus();
    for (const char* text : {"8", "80"})
        width->SetValue(wxString(text));
    qlmtest::LeaveField(width);
    EXPECT_EQ(width->GetValue(), wxS("80 px"));
    ASSERT_TRUE(PumpUntil([&] { return Bridges().front()->GetBranchSizes() == std::vector<int>{80}; }));
    qlmtest::Flush();
    EXPECT_EQ(CurrentStep(), before + 3);
    const std::vector<Gdiplus::ARGB> wide = Picture();
    EXPECT_EQ(At(round, At(0, 40 + 35)), At(drawn, At(0, 40 + 35))) << "beyond the narrow deck";
    EXPECT_NE(At(wide, At(0, 40 + 35)), At(round, At(0, 40 + 35))) << "on the wide one";

    // Undo all three: the pixels as drawn.
    for (int i = 0; i < 3; ++i)
        Command(kUndo);
    EXPECT_EQ(CurrentStep(), before);
    EXPECT_TRUE(Picture() == drawn);
    ASSERT_EQ(Bridges().size(), 1u);
    EXPECT_EQ(Bridges().front()->GetBranchSizes(), std::vector<int>{50});

    // Merge unticked in the Bridge toolbar: a bridge from the first one's
    // end stands on its own.
    PickTool(wxS("Bridge Tool"));
    auto* bar = dynamic_cast<CBridgeToolbar*>(frame->GetToolOptionsPane()->GetShownToolbar());
    ASSERT_TRUE(bar && bar->IsShownOnScreen());
    wxCheckBox* merge = bar->GetMergeCheck();
    ASSERT_TRUE(merge->GetValue());
    merge->SetValue(false);
    wxCommandEvent unticked(wxEVT_CHECKBOX, merge->GetId());
    unticked.SetInt(0);
    unticked.SetEventObject(merge);
    merge->GetEventHandler()->ProcessEvent(unticked);
    ASSERT_TRUE(PumpUntil([&] { return !frame->GetToolSettings(TOOL_BRIDGE)->Merge; }));
    DrawBridge(At(78, 40), At(78, 120));
    ASSERT_TRUE(PumpUntil([&] { return Bridges().size() == 2; }));
    for (CItem* each : Bridges())
        EXPECT_EQ(Gdiplus::GraphicsPathIterator(each->GetPath()).GetSubpathCount(), 1);
    const std::vector<Gdiplus::ARGB> two = Picture();
    EXPECT_NE(At(two, At(78, 100)), At(drawn, At(78, 100)));

    PickTool(wxS("Select Tool (V)"));
    CheckEachReopenedForm([&](int) {
        ASSERT_EQ(Bridges().size(), 2u);
        EXPECT_TRUE(Picture() == two);
    });
}

// A river dragged as a rectangle from the sea lies on the map itself and
// shows over the land; a bridge drawn across it from the land is laid over
// it all the same, and the SVG export stacks river, bridge and land as the
// view does.
TEST_F(BridgeFirstUse, ABridgeLiesOverARiverBegunOutsideTheLandOnScreenAndInTheSvg)
{
    CLandmassItem* land = DrawPentagon();
    ASSERT_NE(land, nullptr);
    PickTool(wxS("River Tool"));
    PressToggle(frame->GetToolOptionsPane()->GetShownToolbar(), CRiverToolbar::ID_RECTANGLE_DRAW);
    DragMap(At(-30, -260), At(30, 150));
    std::vector<CItem*>* onMap = CParentItem::AsParent(view->GetItemAt(0))->GetChildrenOfType(int(ItemType::River));
    ASSERT_TRUE(PumpUntil([&] { return onMap->size() == 1; })) << "the river lies on the map, not on the land";
    // What the window shows.
    const auto onScreen = [&](const Shot& shot, const PointF& p) {
        const wxPoint at = CanvasPoint(p);
        return Argb(shot.At(at.x, at.y));
    };
    const PointF river = At(30, -50), crossing = At(30, 40);
    const Shot bare = Take();
    ASSERT_NE(onScreen(bare, river), kLandFill) << "the river shows over the land";
    ASSERT_NE(onScreen(bare, crossing), kLandFill);

    DrawBridge(At(0, 40), At(60, 40));
    ASSERT_TRUE(PumpUntil([&] { return Bridges().size() == 1; }));
    const Shot shown = Take();
    int bridged = 0, across = 0;
    for (float dx = 20; dx <= 40; dx += float(Reach()), ++across) {
        const Gdiplus::ARGB p = onScreen(shown, At(dx, 40));
        bridged += Near(p, 0x513619, 30) || (Red(p) < 40 && Green(p) < 40 && Blue(p) < 40);
    }
    EXPECT_EQ(bridged, across) << "deck and planks over the water, not the river over them";
    EXPECT_EQ(onScreen(shown, river), onScreen(bare, river)) << "the river beside the bridge as it was";

    // The SVG: the river over the land, the bridge over the river.
    const wxSize size = view->GetMapSettings().Size;
    CExportSettings settings;
    settings.SetPixelSize({size.x, size.y});
    frame->SetExportView(view);
    const wxString file = wxString(m_home) + wxS("/bridged.svg");
    ASSERT_TRUE(frame->ExportMapImage(file, wxS("svg"), kAllLayers, settings, size.x, size.y, nullptr, false));
    CSvgPicture picture;
    ASSERT_TRUE(picture.Load(file.utf8_str()));
    wxRemoveFile(file);
    std::vector<unsigned char> pixels(size_t(size.x) * size_t(size.y) * 4);
    picture.RenderToBuffer(pixels.data(), size.x, size.y, size.x * 4);
    const auto svgAt = [&](const PointF& p) {
        const unsigned char* px = pixels.data() + (size_t(p.Y) * size_t(size.x) + size_t(p.X)) * 4;
        return Gdiplus::ARGB(0xFF000000u | px[2] << 16 | px[1] << 8 | px[0]);
    };
    const Gdiplus::ARGB svgLand = svgAt(At(-100, 40));
    ASSERT_TRUE(Near(svgLand, kLandFill, 8));
    const Gdiplus::ARGB svgRiver = svgAt(river);
    EXPECT_FALSE(Near(svgRiver, svgLand, 8)) << "the river over the land";
    EXPECT_FALSE(Near(svgAt(crossing), svgRiver, 8)) << "the bridge over the river";
    EXPECT_FALSE(Near(svgAt(crossing), svgLand, 8)) << "the bridge over the river";
}

// With the City theme at full size, a bridge drawn from a point down to the
// right, and one up to the left: while the pointer stands on the second
// point, the bridge being drawn shows the deck and railings the click then
// makes, pixel for pixel, but for the posts that only the made bridge has
// (they stand on its edges and its ends).
TEST_F(BridgeFirstUse, TheBridgeBeingDrawnShowsTheBridgeTheClickMakes)
{
    ASSERT_NO_FATAL_FAILURE(NewCityThemedMap());
    AtFullSizeAboutCentre();
    PickTool(wxS("Bridge Tool"));
    const Shot bare = Take();
    struct Piece {
        const char* name;
        PointF from, to;
    };
    const Piece pieces[] = {{"down to the right", At(-150, -250), At(-20, -140)},
                            {"up to the left", At(120, 200), At(-10, 90)}};
    for (const Piece& piece : pieces) {
        SCOPED_TRACE(piece.name);
        const size_t before = Bridges().size();
        ClickMap(piece.from);
        HoverMap(piece.to);
        const Shot drawing = TakeAsShown();
        ClickMap(piece.to);
        RightClickMap(piece.to);
        ASSERT_TRUE(PumpUntil([&] { return Bridges().size() == before + 1; }));
        const Shot made = Take();

        // The made bridge's centre line, width and posts.
        auto* bridge = static_cast<CBridgeItem*>(Bridges().back());
        const std::vector<PointF> line = bridge->GetPath()->GetPoints();
        ASSERT_EQ(line.size(), 2u);
        const double half = bridge->GetBranchSizes().at(0) / 2.0;
        const CBridgeProperties record = bridge->CopyProperties();
        ASSERT_TRUE(record.GetPostsShow());
        // A post, turned any way with its outline, reaches this far from
        // the point it stands on.
        const double post = record.GetPostsWidth() * 0.75 + record.GetRailingWidth() + 1;
        const double length = CUtilities::GetDistance(line[0], line[1]);
        const double ux = (line[1].X - line[0].X) / length, uy = (line[1].Y - line[0].Y) / length;
        const wxRect box = view->MapToDeviceRect(DRAW_FULL, bridge->GetBounds(false));
        int deck = 0, differ = 0;
        for (int y = std::max(0, box.y); y < std::min(box.GetBottom(), made.size.y); ++y)
            for (int x = std::max(0, box.x); x < std::min(box.GetRight(), made.size.x); ++x) {
                const PointF p = view->DeviceToMap(PointF(Gdiplus::REAL(x + 0.5), Gdiplus::REAL(y + 0.5)));
                const double along = (p.X - line[0].X) * ux + (p.Y - line[0].Y) * uy;
                const double across = std::fabs(-(p.X - line[0].X) * uy + (p.Y - line[0].Y) * ux);
                const bool posts = std::fabs(across - half) < post || along < post || along > length - post;
                if (posts)
                    continue;
                deck += across < half && !Same(made.At(x, y), bare.At(x, y));
                differ += !Same(drawing.At(x, y), made.At(x, y));
            }
        EXPECT_GT(deck, int(2 * (half - post) * (length - 2 * post) * 0.95)) << "the made deck";
        EXPECT_EQ(differ, 0) << "pixels the bridge being drawn shows otherwise";
    }
}
