// Regions of an overland map as a user draws them. A kingdom that ends at
// a coast: the Region Tool begun just outside the coast of a landmass, on
// through its land and out again; the region belongs to the landmass, which
// clips it to its land, so the sea beyond the coast shows as it did, and a
// copy pasted with nothing selected, partly off the land, belongs to the
// landmass too.
#include "items/landmass/LandmassItem.h"

#include "app/FirstUseFixture.h"

using namespace qlmtest::firstuse;

namespace {

constexpr int kDeselectAll = 8029;

class OverlandRegionFirstUse : public FirstUse {
protected:
    PointF Off(float dx, float dy) const { return PointF(centre.X + dx, centre.Y + dy); }
    // The window's pixel at a map point.
    qlmtest::Rgb Shown(const std::vector<Gdiplus::ARGB>& window, const PointF& p)
    {
        const wxPoint at = CanvasPoint(p);
        const Gdiplus::ARGB c = window[size_t(at.y) * size_t(view->GetCanvas()->GetClientSize().x) + size_t(at.x)];
        return qlmtest::Rgb{int((c >> 16) & 0xFF), int((c >> 8) & 0xFF), int(c & 0xFF)};
    }
    size_t RegionsOf(CItem* top) { return CParentItem::AsParent(top)->GetChildrenOfType(int(ItemType::Region))->size(); }
};

TEST_F(OverlandRegionFirstUse, ARegionBegunBeyondTheCoastBelongsToTheLandAndLeavesTheSeaAsItWas)
{
    CLandmassItem* land = DrawPentagon(200);
    ASSERT_NE(land, nullptr);
    CLandmassItem* root = static_cast<CLandmassItem*>(view->GetItemAt(0));
    // The pentagon's left corners lie about 190 units left of its centre.
    const PointF sea = Off(-235, 10), ashore = Off(-100, 10);
    const std::vector<Gdiplus::ARGB> before = PaintedWhole();

    PickTool(wxS("Region Tool"));
    for (const PointF& p : {Off(-250, -70), Off(-40, -70), Off(-40, 90), Off(-250, 90)})
        ClickMap(p);
    RightClickMap(Off(-250, 90));
    ASSERT_TRUE(PumpUntil([&] { return ChildrenOfType(ItemType::Region).size() == 1; }));
    EXPECT_EQ(RegionsOf(land), 1u);
    EXPECT_EQ(RegionsOf(root), 0u);
    const std::vector<Gdiplus::ARGB> drawn = PaintedWhole();
    EXPECT_TRUE(Same(Shown(drawn, sea), Shown(before, sea))) << "the sea beyond the coast";
    EXPECT_FALSE(Same(Shown(drawn, ashore), Shown(before, ashore))) << "the region on the land";

    // Copied, nothing selected, and pasted with Ctrl+V at the pointer over
    // the coast.
    PickTool(wxS("Select Tool (V)"));
    ClickMap(ashore);
    ASSERT_TRUE(ChildrenOfType(ItemType::Region)[0]->IsSelected());
    Command(wxID_COPY);
    Command(kDeselectAll);
    HoverMap(Off(-120, -30));
    wxUIActionSimulator().Char('v', wxMOD_CONTROL);
    ASSERT_TRUE(PumpUntil([&] { return ChildrenOfType(ItemType::Region).size() == 2; }));
    EXPECT_EQ(RegionsOf(land), 2u);
    EXPECT_EQ(RegionsOf(root), 0u);
}

}  // namespace
