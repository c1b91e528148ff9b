// A new user draws a contour region with real pointer input: a new map with a
// landmass, the Contour Region Tool picked on the palette, six points of a
// hexagon clicked and the drawing finished with a right click: three nested
// green bands, lightest outside. Both file forms give the path, record and
// pixels back.
#include <gtest/gtest.h>

#include "document/AtlavantDoc.h"
#include "items/contour/ContourRegionItem.h"
#include "items/landmass/LandmassItem.h"
#include "view/MapWindow.h"
#include "view/QLMView.h"

#include <cmath>
#include <numbers>
#include <vector>

#include "app/FirstUseFixture.h"

using namespace qlmtest::firstuse;

namespace {

class ContourRegionFirstUse : public FirstUse {
protected:
    int Step() { return view->GetMapDocument()->GetUndoHistory().GetNewest(); }
    std::vector<CItem*> Contours() { return ChildrenOfType(ItemType::ContourRegion); }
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

    for (const char* extension : {"qlm", "qlmx"}) {
        SCOPED_TRACE(extension);
        SaveCloseReopen(extension);
        ASSERT_NE(view, nullptr);
        ZoomAsTheTestsDo();
        ASSERT_EQ(Contours().size(), 1u);
        EXPECT_EQ(Contours().front()->GetPath()->GetPoints(), drawn);
        EXPECT_TRUE(static_cast<CContourRegionItem*>(Contours().front())->CopyProperties() == record);
        EXPECT_TRUE(Picture() == banded);
    }
}

}  // namespace
