// A new user draws paths with real pointer input: a new map with a
// landmass, the Path Tool picked on the palette (the Line pen set in the
// frame's record, as its options bar would), three clicks and a right click
// make an earth-brown band with feathered edges on the land; a second path
// drawn on from its end with Merge on joins it and takes its look; Undo and
// Redo take the join back and make it again; both file forms give the same
// points, widths and pixels back.
#include <gtest/gtest.h>

#include "document/AtlavantDoc.h"
#include "items/landmass/LandmassItem.h"
#include "items/path/PathItem.h"
#include "view/MapWindow.h"
#include "view/QLMView.h"

#include <wx/uiaction.h>

#include <cmath>
#include <vector>

#include "app/FirstUseFixture.h"

using namespace qlmtest::firstuse;

namespace {

class PathFirstUse : public FirstUse {
protected:
    int Step() { return view->GetMapDocument()->GetUndoHistory().GetNewest(); }
    std::vector<CItem*> Paths()
    {
        auto* land = static_cast<CLandmassItem*>(view->GetItemAt(landIndex));
        const std::vector<CItem*>* held = land->GetChildrenOfType(int(ItemType::Path));
        return held ? *held : std::vector<CItem*>{};
    }
    void Draw(const std::vector<PointF>& clicks)
    {
        for (const PointF& p : clicks)
            ClickMap(p);
        RightClickMap(clicks.back());
    }

    int landIndex = 0;
};

int Red(Gdiplus::ARGB c) { return int(c >> 16 & 0xFF); }
int Green(Gdiplus::ARGB c) { return int(c >> 8 & 0xFF); }
int Blue(Gdiplus::ARGB c) { return int(c & 0xFF); }

TEST_F(PathFirstUse, APathDrawnOnTheLandIsJoinedUndoneRedoneAndKeptInBothFileForms)
{
    CLandmassItem* land = DrawPentagon();
    ASSERT_NE(land, nullptr);
    landIndex = view->GetItemCount() - 1;
    const std::vector<Gdiplus::ARGB> bare = Picture();
    CToolSettings* tool = frame->GetToolSettings(TOOL_PATH);
    ASSERT_NE(tool, nullptr);
    tool->PenType = CToolSettings::kPenLine;
    ASSERT_TRUE(tool->Merge) << "on by default";
    PickTool(wxS("Path Tool"));
    ASSERT_EQ(frame->GetViewContext().ToolId, TOOL_PATH);

    const auto at = [&](float dx, float dy) { return PointF(centre.X + dx, centre.Y + dy); };
    const PointF a = at(-120, -40), b = at(0, 20), c = at(120, -40), d = at(120, 110);
    const int before = Step();
    Draw({a, b, c});
    ASSERT_TRUE(PumpUntil([&] { return Paths().size() == 1; }));
    EXPECT_EQ(Step(), before + 1);
    CItem* path = Paths().front();
    const std::vector<PointF> drawn = path->GetPath()->GetPoints();
    ASSERT_EQ(drawn.size(), 3u);
    EXPECT_NEAR(drawn[2].X, c.X, Reach());
    EXPECT_NEAR(drawn[2].Y, c.Y, Reach());
    EXPECT_EQ(path->GetBranchSizes(), std::vector<int>{60});

    // An earth-brown band on the land, fading into it at its edges: along
    // the normal of the first leg, the colour goes from the band's to the
    // land's by steps.
    const std::vector<Gdiplus::ARGB> shown = Picture();
    const PointF middle((a.X + b.X) / 2, (a.Y + b.Y) / 2);
    const Gdiplus::ARGB band = At(shown, middle);
    EXPECT_GT(Red(band), Green(band) + 20) << std::hex << band;
    EXPECT_GT(Green(band), Blue(band)) << std::hex << band;
    EXPECT_NE(band, At(bare, middle));
    const double length = std::hypot(b.X - a.X, b.Y - a.Y);
    const PointF normal(float(-(b.Y - a.Y) / length), float((b.X - a.X) / length));
    const auto across = [&](const std::vector<Gdiplus::ARGB>& pixels, float t) {
        return At(pixels, PointF(middle.X + normal.X * t, middle.Y + normal.Y * t));
    };
    EXPECT_EQ(across(shown, 60), across(bare, 60)) << "the land beyond the band";
    int between = 0;
    for (float t = 15; t <= 45; t += 2) {
        const Gdiplus::ARGB p = across(shown, t);
        between += p != band && p != across(bare, t);
    }
    EXPECT_GE(between, 5) << "feathered, not cut";

    // A second path from its end: joined into it, with its look.
    Draw({c, d});
    ASSERT_TRUE(PumpUntil([&] { return Step() == before + 2; }));
    ASSERT_EQ(Paths().size(), 1u);
    path = Paths().front();
    const std::vector<PointF> joined = path->GetPath()->GetPoints();
    ASSERT_GE(joined.size(), 4u);
    EXPECT_EQ(Gdiplus::GraphicsPathIterator(path->GetPath()).GetSubpathCount(), 1) << "one figure on from the end";
    EXPECT_NEAR(joined.back().X, d.X, Reach());
    EXPECT_NEAR(joined.back().Y, d.Y, Reach());
    EXPECT_EQ(path->GetBranchSizes(), std::vector<int>{60});
    const std::vector<Gdiplus::ARGB> both = Picture();
    const Gdiplus::ARGB second = At(both, PointF((c.X + d.X) / 2, (c.Y + d.Y) / 2));
    EXPECT_LE(std::abs(Red(second) - Red(band)) + std::abs(Green(second) - Green(band)) +
                  std::abs(Blue(second) - Blue(band)),
              24)
        << "the same look: " << std::hex << second << " " << band;

    Command(kUndo);
    ASSERT_EQ(Paths().size(), 1u);
    EXPECT_EQ(Paths().front()->GetPath()->GetPoints(), drawn);
    Command(kRedo);
    ASSERT_EQ(Paths().size(), 1u);
    EXPECT_EQ(Paths().front()->GetPath()->GetPoints(), joined);
    const std::vector<int> widths = Paths().front()->GetBranchSizes();
    const std::vector<Gdiplus::ARGB> kept = Picture();
    EXPECT_TRUE(kept == both);

    PickTool(wxS("Select Tool (V)"));
    for (const char* extension : {"qlm", "qlmx"}) {
        SCOPED_TRACE(extension);
        SaveCloseReopen(extension);
        ASSERT_NE(view, nullptr);
        ZoomAsTheTestsDo();
        ASSERT_EQ(Paths().size(), 1u);
        EXPECT_EQ(Paths().front()->GetPath()->GetPoints(), joined);
        EXPECT_EQ(Paths().front()->GetBranchSizes(), widths);
        EXPECT_TRUE(Picture() == kept);
    }
}

}  // namespace
