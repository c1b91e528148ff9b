// Regions of an overland map as a user draws them. A kingdom that ends at
// a coast: the Region Tool begun just outside the coast of a landmass, on
// through its land and out again; the region belongs to the landmass, which
// clips it to its land, so the sea beyond the coast shows as it did, and a
// copy pasted with nothing selected, partly off the land, belongs to the
// landmass too. A region hidden with its eye in the layers pane is left out
// of the SVG export as it is out of the window. A region moved onto the map
// root lies under the land and what stands on it.
#include "app/MainFrameWx.h"
#include "items/base/ExportSettings.h"
#include "items/landmass/LandmassItem.h"
#include "maprender/MapRenderer.h"
#include "render/Utilities.h"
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

// A river across a landmass and a region drawn on the land over it, the
// region's row then dragged in the layers pane onto "Canvas": the region
// now lies on the map root, under the landmasses with what stands on them,
// so the land shows as it did before the region was drawn, in the window,
// the PNG export and the SVG export, and a click on it there picks the
// river, not the region. Undo puts it back on the land, over it.
TEST_F(OverlandRegionFirstUse, ARegionDroppedOnTheCanvasRowLiesUnderTheLandAndTheRiverOnIt)
{
    CLandmassItem* land = DrawPentagon(200);
    ASSERT_NE(land, nullptr);
    CLandmassItem* root = static_cast<CLandmassItem*>(view->GetItemAt(0));
    PickTool(wxS("River Tool"));
    const PointF source = Off(-60, -110), mouth = Off(60, 100);
    ClickMap(source);
    ClickMap(mouth);
    RightClickMap(mouth);
    ASSERT_TRUE(PumpUntil([&] { return ChildrenOfType(ItemType::River).size() == 1; }));
    CItem* river = ChildrenOfType(ItemType::River).front();
    const std::vector<Gdiplus::ARGB> bare = PaintedWhole();
    const std::string bareSvg = Svg("river");
    // The export renders the map at 100 %, as the file holds it.
    const auto exported = [&] {
        const wxSize size = view->GetMapSettings().Size;
        Gdiplus::Bitmap picture(size.x, size.y, Gdiplus::PixelFormat32bppPARGB);
        {
            Gdiplus::Graphics g(&picture);
            CMapRenderer apart(view->GetMapDocument(), frame->GetTextureLibrary(), frame->GetBorderLibrary());
            EXPECT_TRUE(apart.RenderLayers(g, kAllLayers, true, wxS("png"), 1.0, nullptr));
        }
        return qlmtest::AllPixels(picture);
    };
    const std::vector<Gdiplus::ARGB> bareExport = exported();

    PickTool(wxS("Region Tool"));
    for (const PointF& p : {Off(-110, -80), Off(90, -80), Off(90, 80), Off(-110, 80)})
        ClickMap(p);
    RightClickMap(Off(-110, 80));
    ASSERT_TRUE(PumpUntil([&] { return RegionsOf(land) == 1; }));
    const std::vector<Gdiplus::ARGB> onLand = PaintedWhole();
    const PointF inland = Off(-70, 40);
    ASSERT_FALSE(Same(Shown(onLand, inland), Shown(bare, inland))) << "the region tints the land";

    CLayersWnd* pane = frame->GetLayersPane();
    CCustomTreeCtrl* tree = pane->GetTree();
    tree->ExpandAll();
    qlmtest::Settle();
    const wxTreeItemId landRow = pane->GetNthChild(pane->FindGroupNode(tree->GetRootItem(), int(ItemType::Landmass)), 0);
    const wxTreeItemId row = pane->GetNthChild(pane->FindGroupNode(landRow, int(ItemType::Region)), 0);
    ASSERT_TRUE(row.IsOk());
    wxTreeEvent begin(wxEVT_TREE_BEGIN_DRAG, tree, row);
    tree->GetEventHandler()->ProcessEvent(begin);
    wxTreeEvent end(wxEVT_TREE_END_DRAG, tree, tree->GetRootItem());
    tree->GetEventHandler()->ProcessEvent(end);
    ASSERT_TRUE(PumpUntil([&] { return RegionsOf(root) == 1; }));
    EXPECT_EQ(RegionsOf(land), 0u);

    // Pixels of the window otherwise than before the region: none but
    // those a resampled edge may leave.
    const auto differing = [](const std::vector<Gdiplus::ARGB>& a, const std::vector<Gdiplus::ARGB>& b) {
        EXPECT_EQ(a.size(), b.size());
        size_t n = 0;
        for (size_t i = 0; i < std::min(a.size(), b.size()); ++i)
            n += a[i] != b[i];
        return n;
    };
    EXPECT_EQ(differing(PaintedWhole(), bare), 0u) << "the window";
    EXPECT_EQ(differing(exported(), bareExport), 0u) << "the PNG export";
    // The SVG file writes one path more, the region's, before the landmass
    // it lies under (the landmass's path as the file held it without the
    // region, up to its outline).
    const std::string svg = Svg("region on the root");
    const auto paths = [](const std::string& text) {
        size_t n = 0;
        for (size_t at = text.find("<path"); at != std::string::npos; at = text.find("<path", at + 1))
            ++n;
        return n;
    };
    EXPECT_EQ(paths(svg), paths(bareSvg) + 1);
    const size_t bareLand = bareSvg.find("<path");
    ASSERT_NE(bareLand, std::string::npos);
    const std::string landmass = bareSvg.substr(bareLand, bareSvg.find(" d=", bareLand) - bareLand);
    const size_t landAt = svg.find(landmass);
    ASSERT_NE(landAt, std::string::npos) << svg;
    const size_t before = svg.rfind("<path", landAt - 1);
    ASSERT_NE(before, std::string::npos) << "no path before the landmass's";
    EXPECT_EQ(svg.find("<path"), before) << "one path before the landmass's";

    PickTool(wxS("Select Tool (V)"));
    ClickMap(CUtilities::GetNearestPathPoint(river->GetPath(), Off(0, 0)));
    EXPECT_TRUE(river->IsSelected());
    EXPECT_FALSE(CParentItem::AsParent(root)->GetChildrenOfType(int(ItemType::Region))->front()->IsSelected());
    Command(kDeselectAll);

    Command(kUndo);
    ASSERT_TRUE(PumpUntil([&] { return RegionsOf(land) == 1; }));
    EXPECT_EQ(differing(PaintedWhole(), onLand), 0u) << "after Undo";
}

}  // namespace
