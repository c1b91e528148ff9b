// Features on the map as a new user edits them: the Feature Tool with its
// Single placement stamps a tree at each of three clicks on the land, one
// undo step each; the feature toolbar switched to Scatter and back hands
// each choice to the view; the Transform tool turns one of the trees by its
// rotate handle with Shift held (whole steps of 15 degrees), resizes it by
// its bottom-right corner and the frame's Flip Horizontal mirrors it, and
// Undo steps back through each edit; both file forms keep every feature as
// it was left.
#include <gtest/gtest.h>

#include "items/feature/FeatureItem.h"
#include "items/feature/FeatureProperties.h"
#include "items/feature/FeatureToolSettings.h"
#include "render/SelectionBox.h"
#include "ui/PropertiesWndWx.h"
#include "ui/ToolOptionsWndWx.h"
#include "ui/panels/FeaturePropPanel.h"
#include "ui/toolbars/FeatureToolbar.h"
#include "ui/wxComboSlider.h"
#include "view/ViewCommandIds.h"

#include <wx/uiaction.h>

#include <cmath>
#include <vector>

#include "app/FirstUseFixture.h"

using namespace qlmtest::firstuse;

namespace {

// What a feature shows: where its middle is, how it is turned, scaled and
// mirrored, and which picture it shows.
struct FeatureState {
    PointF centre;
    double angle = 0;
    double scale = 0;
    bool flipH = false;
    bool flipV = false;
    CFeatureImageRef picture;
};

FeatureState StateOf(CItem* item)
{
    auto* feature = static_cast<CFeatureItem*>(item);
    const CFeatureProperties record = feature->CopyProperties();
    FeatureState s;
    s.centre = feature->GetCenter(nullptr);
    s.angle = feature->GetAngle();
    s.scale = record.GetScale();
    s.flipH = record.GetFlipH();
    s.flipV = record.GetFlipV();
    s.picture = record.Picture();
    return s;
}

void ExpectSame(const FeatureState& a, const FeatureState& b)
{
    EXPECT_NEAR(a.centre.X, b.centre.X, 0.01);
    EXPECT_NEAR(a.centre.Y, b.centre.Y, 0.01);
    EXPECT_NEAR(a.angle, b.angle, 1e-4);
    EXPECT_NEAR(a.scale, b.scale, 1e-6);
    EXPECT_EQ(a.flipH, b.flipH);
    EXPECT_EQ(a.flipV, b.flipV);
    EXPECT_EQ(a.picture, b.picture);
}

// p turned by degrees about c (clockwise on the screen, as the items turn).
PointF TurnedAbout(const PointF& p, const PointF& c, double degrees)
{
    const double a = degrees * M_PI / 180;
    const double dx = p.X - c.X, dy = p.Y - c.Y;
    return PointF(Gdiplus::REAL(c.X + dx * std::cos(a) - dy * std::sin(a)),
                  Gdiplus::REAL(c.Y + dx * std::sin(a) + dy * std::cos(a)));
}

class FeatureEditFirstUse : public FeaturePanelFirstUse {
protected:
    std::vector<CItem*> Features(CLandmassItem* land)
    {
        return *land->GetChildrenOfType(int(ItemType::Feature));
    }
    int PlacementInView()
    {
        auto* tool = dynamic_cast<CFeatureToolSettings*>(view->GetToolSettingsOf(TOOL_FEATURE));
        return tool ? tool->Placement : -1;
    }
    // A left-button drag through the map points, the first the press and
    // the last the release, with Shift held from just after the press to
    // the release when asked.
    void DragThrough(const std::vector<PointF>& points, bool shift)
    {
        CMapWindow* canvas = view->GetCanvas();
        wxUIActionSimulator sim;
        HoverMap(points.front());
        sim.MouseDown(wxMOUSE_BTN_LEFT);
        ASSERT_TRUE(PumpUntil([&] { return canvas->HasCapture(); }));
        if (shift) {
            sim.KeyDown(WXK_SHIFT);
            qlmtest::Flush();
        }
        for (size_t i = 1; i < points.size(); ++i) {
            sim.MouseMove(canvas->ClientToScreen(CanvasPoint(points[i])));
            const PointF p = points[i];
            ASSERT_TRUE(PumpUntil([&] {
                const PointF c = view->GetViewContext().CursorPoint;
                return std::fabs(c.X - p.X) <= Reach() && std::fabs(c.Y - p.Y) <= Reach();
            })) << "move " << i;
        }
        sim.MouseUp(wxMOUSE_BTN_LEFT);
        const bool released = PumpUntil([&] { return !canvas->HasCapture(); });
        if (shift) {
            sim.KeyUp(WXK_SHIFT);
            qlmtest::Flush();
        }
        ASSERT_TRUE(released);
        qlmtest::Flush();
    }
};

TEST_F(FeatureEditFirstUse, StampedTreesAreTurnedResizedAndFlippedStepByStepAndKeptByBothFileForms)
{
    CLandmassItem* land = DrawPentagon();
    ASSERT_NE(land, nullptr);
    CAtlavantDoc* doc = view->GetMapDocument();
    PickTool(wxS("Feature Tool (F)"));
    auto* panel = dynamic_cast<CFeaturePropPanel*>(frame->GetPropertiesPane()->GetPanel(int(ItemType::Feature)));
    ASSERT_NE(panel, nullptr);
    auto* bar = dynamic_cast<CFeatureToolbar*>(frame->GetToolOptionsPane()->GetShownToolbar());
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(bar->IsShownOnScreen());
    EXPECT_EQ(PlacementInView(), CFeatureToolSettings::kSingle);

    // The tree of the test's art set, chosen from its category's pictures.
    const int set = panel->GetSetChoice()->FindString(wxS("Test Art"));
    ASSERT_GE(set, 0);
    qlmtest::Choose(panel, ID_FEATURE_SET, set);
    qlmtest::Choose(panel, ID_FEATURE_CATEGORY, panel->GetCategoryChoice()->FindString(wxS("Trees")));
    auto* defaults = dynamic_cast<CFeatureProperties*>(view->GetDefaultProperties(int(ItemType::Feature)));
    ASSERT_NE(defaults, nullptr);
    const CFeatureImageRef tree(wxS("Test Art"), wxS("Trees"), wxS("Tree.png"));
    CPictureGrid* grid = panel->GetFeatureGrid();
    for (long row = 0; row < grid->GetItemCount() && defaults->Picture() != tree; ++row)
        ClickRow(grid, row);
    ASSERT_EQ(defaults->Picture(), tree);

    // Three clicks on the land: a tree centred at each, one step each.
    const std::vector<PointF> clicks = {
        {centre.X - 80, centre.Y - 40}, {centre.X + 80, centre.Y - 40}, {centre.X, centre.Y + 70}};
    for (size_t i = 0; i < clicks.size(); ++i) {
        SCOPED_TRACE(i);
        const int steps = doc->GetUndoHistory().GetNewest();
        ClickMap(clicks[i]);
        ASSERT_TRUE(PumpUntil([&] { return Features(land).size() == i + 1; }));
        qlmtest::Flush();
        EXPECT_EQ(doc->GetUndoHistory().GetNewest(), steps + 1);
        const FeatureState s = StateOf(Features(land).back());
        EXPECT_EQ(s.picture, tree);
        EXPECT_NEAR(s.centre.X, clicks[i].X, Reach() + 1);
        EXPECT_NEAR(s.centre.Y, clicks[i].Y, Reach() + 1);
    }
    EXPECT_EQ(view->GetItemCount(), itemsBefore + 1) << "the trees are the landmass's own";
    // Each click is its own step: Undo takes the last tree away alone.
    Command(kUndo);
    EXPECT_EQ(Features(land).size(), 2u);
    Command(kRedo);
    ASSERT_EQ(Features(land).size(), 3u);

    // Scatter on the toolbar, then Single again: the view has each.
    PressToggle(bar, CFeatureToolbar::ID_SCATTER);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_TRUE(PumpUntil([&] { return PlacementInView() == CFeatureToolSettings::kScatter; }));
    EXPECT_TRUE(bar->GetField(CFeatureToolbar::kCount)->IsShown()) << "Scatter shows its count";
    PressToggle(bar, CFeatureToolbar::ID_SINGLE);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_TRUE(PumpUntil([&] { return PlacementInView() == CFeatureToolSettings::kSingle; }));
    EXPECT_FALSE(bar->GetField(CFeatureToolbar::kCount)->IsShown());

    // The last tree selected with the Select tool, then the Transform tool.
    const int id = Features(land).back()->GetId();
    const auto tree3 = [&] { return view->FindItemById(id); };
    PickTool(wxS("Select Tool (V)"));
    ClickMap(StateOf(tree3()).centre);
    ASSERT_TRUE(PumpUntil([&] { return tree3()->IsSelected(); }));
    PickTool(wxS("Transform Tool (T)"));
    ASSERT_TRUE(tree3()->IsSelected());
    view->PaintToBuffer();
    qlmtest::Flush();
    const FeatureState placed = StateOf(tree3());
    const FeatureState other = StateOf(Features(land).front());

    // The rotate handle dragged 44 degrees round the centre with Shift
    // held, in small moves: the tree turns by two whole steps, 30 degrees.
    const CViewContext& context = view->GetViewContext();
    const double s = context.Scale > 0 ? context.Scale : 1.0;
    const PointF handle = tree3()->GetSelectionBox().GetRotateHandlePos(1.0, s / view->GetZoom());
    std::vector<PointF> sweep;
    for (double degrees : {0.0, 10.0, 20.0, 30.0, 44.0})
        sweep.push_back(TurnedAbout(handle, placed.centre, degrees));
    int steps = doc->GetUndoHistory().GetNewest();
    DragThrough(sweep, true);
    EXPECT_EQ(doc->GetUndoHistory().GetNewest(), steps + 1);
    const FeatureState turned = StateOf(tree3());
    EXPECT_NEAR(turned.angle, 30, 1e-4);
    EXPECT_NEAR(turned.centre.X, placed.centre.X, 0.01);
    EXPECT_NEAR(turned.centre.Y, placed.centre.Y, 0.01);
    EXPECT_DOUBLE_EQ(turned.scale, placed.scale);

    // The bottom-right corner (turned with the tree) pulled out along the
    // tree's own diagonal by half its size: the scale grows half as much
    // again and the top-left corner stays where it was (near enough).
    const RectF box = tree3()->GetBounds(false);
    const PointF corner = TurnedAbout(PointF(box.X + box.Width, box.Y + box.Height), turned.centre, 30);
    const PointF fixedBefore = TurnedAbout(PointF(box.X, box.Y), turned.centre, 30);
    std::vector<PointF> pull;
    for (int i = 0; i <= 4; ++i)
        pull.push_back(TurnedAbout(
            PointF(box.X + box.Width * (1 + 0.125f * i), box.Y + box.Height * (1 + 0.125f * i)), turned.centre, 30));
    ASSERT_NEAR(pull.front().X, corner.X, 0.01);
    steps = doc->GetUndoHistory().GetNewest();
    DragThrough(pull, false);
    EXPECT_EQ(doc->GetUndoHistory().GetNewest(), steps + 1);
    const FeatureState resized = StateOf(tree3());
    // A pixel of the pointer's reach on a side of the box.
    const double slack = 2.0 * Reach() / box.Width;
    EXPECT_NEAR(resized.scale / placed.scale, 1.5, slack);
    EXPECT_NEAR(resized.angle, 30, 1e-4);
    const RectF grown = tree3()->GetBounds(false);
    const PointF fixedAfter = TurnedAbout(PointF(grown.X, grown.Y), resized.centre, 30);
    // The box is kept in whole units, so each move may shift the anchored
    // corner by less than one; a wrong anchor is off by a quarter of the box.
    const double drift = double(pull.size() - 1);
    EXPECT_NEAR(fixedAfter.X, fixedBefore.X, drift);
    EXPECT_NEAR(fixedAfter.Y, fixedBefore.Y, drift);

    // Flip Horizontal mirrors the picture where it stands.
    steps = doc->GetUndoHistory().GetNewest();
    Command(ID_FLIP_HORIZONTAL);
    EXPECT_EQ(doc->GetUndoHistory().GetNewest(), steps + 1);
    const FeatureState flipped = StateOf(tree3());
    EXPECT_TRUE(flipped.flipH);
    EXPECT_FALSE(flipped.flipV);
    EXPECT_NEAR(flipped.centre.X, resized.centre.X, 0.01);
    EXPECT_NEAR(flipped.centre.Y, resized.centre.Y, 0.01);
    EXPECT_DOUBLE_EQ(flipped.scale, resized.scale);
    // The other trees were left alone.
    ExpectSame(StateOf(Features(land).front()), other);

    // Undo steps back through the flip, the resize and the turn; Redo
    // brings them all back.
    for (const FeatureState* was : {&resized, &turned, &placed}) {
        Command(kUndo);
        ASSERT_NE(tree3(), nullptr);
        ExpectSame(StateOf(tree3()), *was);
    }
    EXPECT_EQ(Features(land).size(), 3u);
    for (int i = 0; i < 3; ++i)
        Command(kRedo);
    ExpectSame(StateOf(tree3()), flipped);

    std::vector<FeatureState> kept;
    for (CItem* feature : Features(land))
        kept.push_back(StateOf(feature));
    CheckEachReopenedForm([&](int index) {
        auto* reopened = static_cast<CLandmassItem*>(view->GetItemAt(index));
        const std::vector<CItem*> read = Features(reopened);
        ASSERT_EQ(read.size(), kept.size());
        for (size_t i = 0; i < read.size(); ++i) {
            SCOPED_TRACE(i);
            ExpectSame(StateOf(read[i]), kept[i]);
        }
    });
}

}  // namespace
