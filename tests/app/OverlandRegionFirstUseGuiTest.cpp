// Regions of an overland map as a user draws them. A kingdom that ends at
// a coast: the Region Tool begun just outside the coast of a landmass, on
// through its land and out again; the region belongs to the landmass, which
// clips it to its land, so the sea beyond the coast shows as it did, and a
// copy pasted with nothing selected, partly off the land, belongs to the
// landmass too. A region hidden with its eye in the layers pane is left out
// of the SVG export as it is out of the window.
#include "app/MainFrameWx.h"
#include "items/base/ExportSettings.h"
#include "items/landmass/LandmassItem.h"
#include "ui/CustomTreeCtrl.h"
#include "ui/LayersWnd.h"

#include <fstream>
#include <iterator>

#include "app/FirstUseFixture.h"
#include "support/TreePoints.h"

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
    // The whole map written as an SVG file, read back.
    std::string Svg(const char* name)
    {
        const wxString path = wxString(m_home) + wxS("/") + wxString::FromUTF8(name) + wxS(".svg");
        const wxSize size = view->GetMapSettings().Size;
        CExportSettings settings;
        settings.SetPixelSize({size.x, size.y});
        frame->SetExportView(view);
        EXPECT_TRUE(frame->ExportMapImage(path, wxS("svg"), settings.GetLayerMask(), settings, size.x, size.y,
                                          nullptr, false));
        std::ifstream in(path.utf8_string(), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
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

// Each item hidden with its eye in the layers pane, one after the other: a
// region on the landmass, a region on the map root out in the sea, and the
// landmass itself. The SVG export then writes what it wrote before they
// were drawn (a hidden landmass leaves its region out with it).
TEST_F(OverlandRegionFirstUse, ItemsHiddenWithTheirEyesAreLeftOutOfTheSvgExport)
{
    CLandmassItem* land = DrawPentagon(200);
    ASSERT_NE(land, nullptr);
    const std::string bare = Svg("bare");
    ASSERT_FALSE(bare.empty());
    PickTool(wxS("Region Tool"));
    for (const PointF& p : {Off(-120, -70), Off(40, -70), Off(40, 90), Off(-120, 90)})
        ClickMap(p);
    RightClickMap(Off(-120, 90));
    ASSERT_TRUE(PumpUntil([&] { return RegionsOf(land) == 1; }));
    const std::string withLandRegion = Svg("land region");
    for (const PointF& p : {Off(260, -60), Off(320, -60), Off(320, 0), Off(260, 0)})
        ClickMap(p);
    RightClickMap(Off(260, 0));
    CItem* root = view->GetItemAt(0);
    ASSERT_TRUE(PumpUntil([&] { return RegionsOf(root) == 1; }));
    ASSERT_NE(Svg("sea region"), withLandRegion);

    CLayersWnd* pane = frame->GetLayersPane();
    CCustomTreeCtrl* tree = pane->GetTree();
    const auto clickEye = [&](const std::function<wxTreeItemId()>& row, CItem* item) {
        tree->ExpandAll();
        qlmtest::Settle();
        ASSERT_TRUE(row().IsOk());
        ClickSettled([&] { return qlmtest::TreeStateImagePoint(tree, row()); });
        ASSERT_TRUE(PumpUntil([&] { return !item->IsShown(); }));
    };
    const auto landRow = [&] {
        return pane->GetNthChild(pane->FindGroupNode(tree->GetRootItem(), int(ItemType::Landmass)), 0);
    };
    CItem* seaRegion = CParentItem::AsParent(root)->GetChildrenOfType(int(ItemType::Region))->front();
    clickEye([&] { return pane->GetNthChild(pane->FindGroupNode(tree->GetRootItem(), int(ItemType::Region)), 0); },
             seaRegion);
    EXPECT_EQ(Svg("sea region hidden"), withLandRegion);
    CItem* landRegion = CParentItem::AsParent(land)->GetChildrenOfType(int(ItemType::Region))->front();
    clickEye([&] { return pane->GetNthChild(pane->FindGroupNode(landRow(), int(ItemType::Region)), 0); }, landRegion);
    EXPECT_EQ(Svg("land region hidden"), bare);
    clickEye(landRow, land);
    const std::string none = Svg("landmass hidden");
    EXPECT_EQ(none.find("<path"), std::string::npos) << none;
}

}  // namespace
