// A path restyled in its panel and drawn with its options bar, as a new
// user does it: the Path Tool picked on the palette, "Line" chosen in the
// Path toolbar, a path of two branches clicked on the land; selected, 100
// typed into "Size" and the field left: both bands widen, in one step of the
// history; "Soft Edge" unticked: the band's edge turns sharp; Undo twice
// gives the pixels back. "Rectangle Draw" and a drag make a rectangular
// path, and the Shift-held wheel over a fixed-size shape reaches the bar.
// Both file forms give the same pixels back.
#include <gtest/gtest.h>

#include "items/path/PathItem.h"
#include "ui/PropertiesWndWx.h"
#include "ui/ToolOptionsWndWx.h"
#include "ui/panels/PathPropPanel.h"
#include "ui/toolbars/PathToolbar.h"
#include "ui/wxCollapsibleSleak.h"
#include "ui/wxComboSlider.h"

#include <wx/choice.h>
#include <wx/uiaction.h>

#include <cmath>
#include <vector>

#include "app/FirstUseFixture.h"
#include "support/PanelInput.h"

using namespace qlmtest::firstuse;

namespace {

class PathPanelFirstUse : public FirstUse {
protected:
    int Step() { return view->GetMapDocument()->GetUndoHistory().GetCurrent(); }
    CPathToolbar* ShownBar()
    {
        auto* bar = dynamic_cast<CPathToolbar*>(frame->GetToolOptionsPane()->GetShownToolbar());
        EXPECT_TRUE(bar && bar->IsShownOnScreen());
        return bar;
    }
    // A point at distance t across the leg from a to b, off its middle (to
    // the right of the way from a to b for a positive t, on the screen).
    static PointF Across(const PointF& a, const PointF& b, float t)
    {
        const double length = std::hypot(b.X - a.X, b.Y - a.Y);
        return PointF(float((a.X + b.X) / 2 - (b.Y - a.Y) / length * t),
                      float((a.Y + b.Y) / 2 + (b.X - a.X) / length * t));
    }
    // Pictures of one size whose pixels differ by at most 4 levels in each
    // channel, in at most 50 pixels.
    static bool AlmostSame(const std::vector<Gdiplus::ARGB>& x, const std::vector<Gdiplus::ARGB>& y)
    {
        if (x.size() != y.size())
            return false;
        int differing = 0;
        for (size_t i = 0; i < x.size(); ++i) {
            if (x[i] == y[i])
                continue;
            ++differing;
            for (int shift : {0, 8, 16, 24})
                if (std::abs(int(x[i] >> shift & 0xFF) - int(y[i] >> shift & 0xFF)) > 4)
                    return false;
        }
        return differing <= 50;
    }
    // The pixels across the leg's middle, from the centre line out to 70
    // units, that show neither the band's colour nor the bare land's: the
    // band's fading rim.
    int Rim(const std::vector<Gdiplus::ARGB>& shown, const std::vector<Gdiplus::ARGB>& bare, const PointF& a,
            const PointF& b)
    {
        const Gdiplus::ARGB band = At(shown, Across(a, b, 0));
        int rim = 0;
        for (float t = 0; t <= 70; t += 1) {
            const Gdiplus::ARGB p = At(shown, Across(a, b, t));
            rim += p != band && p != At(bare, Across(a, b, t));
        }
        return rim;
    }
};

}  // namespace

TEST_F(PathPanelFirstUse, APathWidensAndTurnsSharpInItsPanelAndARectangleIsDraggedWithItsBar)
{
    CLandmassItem* land = DrawPentagon();
    ASSERT_NE(land, nullptr);
    const auto at = [&](float dx, float dy) { return PointF(centre.X + dx, centre.Y + dy); };
    const auto paths = [&] { return ChildrenOfType(ItemType::Path); };
    const std::vector<Gdiplus::ARGB> bare = Picture();

    // "Line" in the Path toolbar, then two branches: Alt held on the second
    // click ends the first.
    PickTool(wxS("Path Tool"));
    CPathToolbar* bar = ShownBar();
    ASSERT_NE(bar, nullptr);
    auto* pens = dynamic_cast<wxChoice*>(bar->FindWindow(CPathToolbar::ID_PEN_TYPE));
    ASSERT_TRUE(pens && pens->IsShownOnScreen());
    EXPECT_EQ(pens->GetStringSelection(), wxS("Bezier curve")) << "a new user's pen";
    pens->SetSelection(1);
    wxCommandEvent chosen(wxEVT_CHOICE, pens->GetId());
    chosen.SetInt(1);
    chosen.SetEventObject(pens);
    pens->GetEventHandler()->ProcessEvent(chosen);
    qlmtest::Flush();
    ASSERT_EQ(frame->GetToolSettings(TOOL_PATH)->PenType, CToolSettings::kPenLine);

    const PointF a = at(-120, -40), b = at(0, 10), c = at(-100, 70), d = at(60, 100);
    const int drawn = Step();
    ClickMap(a);
    {
        wxUIActionSimulator sim;
        sim.KeyDown(WXK_ALT);
        qlmtest::Flush();
        ClickMap(b);
        sim.KeyUp(WXK_ALT);
        qlmtest::Flush();
    }
    ClickMap(c);
    ClickMap(d);
    RightClickMap(d);
    ASSERT_TRUE(PumpUntil([&] { return paths().size() == 1; }));
    EXPECT_EQ(Step(), drawn + 1);
    CItem* path = paths().front();
    ASSERT_EQ(Gdiplus::GraphicsPathIterator(path->GetPath()).GetSubpathCount(), 2);
    ASSERT_EQ(path->GetBranchSizes(), (std::vector<int>{60, 60}));

    // Selected, its panel shows its width.
    CPropertiesWndWx* pane = frame->GetPropertiesPane();
    PickTool(wxS("Select Tool (V)"));
    ClickMap(PointF((a.X + b.X) / 2, (a.Y + b.Y) / 2));
    ASSERT_TRUE(PumpUntil([&] { return path->IsSelected(); }));
    ASSERT_TRUE(PumpUntil([&] { return pane->GetPaneCaption() == wxS("Path Properties"); }))
        << pane->GetPaneCaption();
    auto* panel = dynamic_cast<CPathPropPanel*>(pane->GetPanel(int(ItemType::Path)));
    ASSERT_NE(panel, nullptr);
    wxComboSlider* size = panel->GetNumberField(AreaPanel::Width);
    ASSERT_TRUE(size->IsShownOnScreen());
    EXPECT_EQ(size->GetValue(), wxS("60 px"));

    // 100 typed and the field left: both bands widen, in one step.
    const std::vector<Gdiplus::ARGB> narrow = Picture();
    const int typed = Step();
    size->SetFocus();
    for (const char* text : {"1", "10", "100"})
        size->SetValue(wxString(text));
    qlmtest::LeaveField(size);
    EXPECT_EQ(size->GetValue(), wxS("100 px"));
    ASSERT_TRUE(PumpUntil([&] {
        path = paths().empty() ? nullptr : paths().front();
        return path && path->GetBranchSizes() == std::vector<int>{100, 100};
    }));
    qlmtest::Flush();
    EXPECT_EQ(Step(), typed + 1) << "one step";
    const std::vector<Gdiplus::ARGB> wide = Picture();
    // Each leg on its side away from the other branch.
    const struct {
        PointF from, to;
        float side;
    } legs[] = {{a, b, -1}, {c, d, 1}};
    for (const auto& leg : legs) {
        const PointF beyond = Across(leg.from, leg.to, 62 * leg.side), inside = Across(leg.from, leg.to, 45 * leg.side);
        EXPECT_EQ(At(narrow, beyond), At(bare, beyond)) << "beyond the narrow band";
        EXPECT_NE(At(wide, inside), At(narrow, inside)) << "inside the wide one";
    }
    EXPECT_EQ(At(wide, at(150, -150)), At(bare, at(150, -150))) << "the land away from it";

    // A click on the path ends the run of edits; "Soft Edge" unticked: the
    // rim of the band turns sharp, in a step of its own.
    ClickMap(PointF((a.X + b.X) / 2, (a.Y + b.Y) / 2));
    ASSERT_TRUE(PumpUntil([&] { return paths().front()->IsSelected(); }));
    wxCollapsibleSleak* softEdge = panel->GetSection(AreaPanel::SoftEdge);
    ASSERT_EQ(softEdge->GetCheckState(), wxCollapsibleSleak::CHECK_CHECKED);
    const int unticked = Step();
    qlmtest::ClickSectionBox(panel, softEdge, wxCollapsibleSleak::CHECK_UNCHECKED);
    qlmtest::Flush();
    EXPECT_EQ(Step(), unticked + 1);
    path = paths().front();
    EXPECT_FALSE(static_cast<CPathItem*>(path)->CopyProperties().GetSoftEdge().GetShow());
    const std::vector<Gdiplus::ARGB> sharp = Picture();
    const int softRim = Rim(wide, bare, b, a), sharpRim = Rim(sharp, bare, b, a);
    EXPECT_GE(softRim, 5) << "feathered before";
    EXPECT_LE(sharpRim, 3) << "cut after";

    // Undo twice: the pixels as they were (the band's rim drawn afresh may
    // differ by a level or two in a few pixels).
    Command(kUndo);
    Command(kUndo);
    EXPECT_TRUE(AlmostSame(Picture(), narrow));
    ASSERT_EQ(paths().size(), 1u);
    EXPECT_EQ(paths().front()->GetBranchSizes(), (std::vector<int>{60, 60}));

    // "Rectangle Draw" and a drag on the north of the land.
    PickTool(wxS("Path Tool"));
    bar = ShownBar();
    ASSERT_NE(bar, nullptr);
    PressToggle(bar, CPathToolbar::ID_RECTANGLE_DRAW);
    ASSERT_EQ(frame->GetToolSettings(TOOL_PATH)->PenType, CToolSettings::kPenDragShape);
    EXPECT_EQ(frame->GetToolSettings(TOOL_PATH)->DrawShape, 0);
    EXPECT_FALSE(bar->FindWindow(CPathToolbar::ID_FOLLOWING)->IsShown());
    const PointF corner1 = at(-50, -120), corner2 = at(30, -90);
    const int dragged = Step();
    DragMap(corner1, corner2);
    ASSERT_TRUE(PumpUntil([&] { return paths().size() == 2; }));
    EXPECT_EQ(Step(), dragged + 1);
    CItem* rectangle = nullptr;
    for (CItem* p : paths())
        if (p->GetBranchSizes().size() == 1)
            rectangle = p;
    ASSERT_NE(rectangle, nullptr);
    Gdiplus::RectF box;
    rectangle->GetPath()->GetBounds(&box);
    EXPECT_NEAR(box.X, corner1.X, 2 * Reach());
    EXPECT_NEAR(box.Y, corner1.Y, 2 * Reach());
    EXPECT_NEAR(box.Width, corner2.X - corner1.X, 2 * Reach());
    EXPECT_NEAR(box.Height, corner2.Y - corner1.Y, 2 * Reach());
    for (const PointF& p : rectangle->GetPath()->GetPoints()) {
        const bool onX = std::fabs(p.X - box.X) < 0.5 || std::fabs(p.X - box.GetRight()) < 0.5;
        const bool onY = std::fabs(p.Y - box.Y) < 0.5 || std::fabs(p.Y - box.GetBottom()) < 0.5;
        EXPECT_TRUE(onX && onY) << p.X << ", " << p.Y;
    }

    // A fixed-size shape: a Shift-held wheel notch over the map steps it by
    // 10, and the bar shows the frame's new size.
    CToolSettings* kept = frame->GetToolSettings(TOOL_PATH);
    kept->FixedSize = true;
    const int width = kept->FixedWidth;
    wxMouseEvent wheel(wxEVT_MOUSEWHEEL);
    wheel.m_shiftDown = true;
    wheel.m_wheelRotation = 120;
    wheel.m_wheelDelta = 120;
    const wxPoint over = CanvasPoint(at(100, 100));
    wheel.m_x = over.x;
    wheel.m_y = over.y;
    view->GetCanvas()->GetEventHandler()->ProcessEvent(wheel);
    ASSERT_TRUE(PumpUntil([&] { return bar->GetSettings().FixedWidth == width + 10; }));
    EXPECT_EQ(kept->FixedWidth, width + 10);
    EXPECT_TRUE(bar->GetSettings().FixedSize);

    PickTool(wxS("Select Tool (V)"));
    const std::vector<uint32_t> shown = MapPicture();
    CheckEachReopenedForm([&](int) {
        EXPECT_EQ(ChildrenOfType(ItemType::Path).size(), 2u);
        EXPECT_TRUE(MapPicture() == shown);
    });
}
