// The map rendered scaled to a size, the whole map or a part of it, as the
// mini map and the previews take it: the same picture as the map rendered at
// a pixel a unit and scaled down, also for a map too large for a bitmap at a
// pixel a unit, and for a map just opened whose pictures are not built yet
// (without building them), and for a landmass whose composite is kept in
// tiles (without painting them); and no picture, rather than a crash, when
// none can be made.
#include "view/QLMView.h"

#include "support/PictureDifference.h"
#include "support/TestMainFrame.h"

#include "document/AtlavantDoc.h"
#include "document/TestDocument.h"
#include "items/landmass/LandmassProperties.h"
#include "items/region/RegionItem.h"
#include "items/landmass/LandmassTestItems.h"
#include "view/MapWindow.h"

#include <wx/filename.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "view/MapFrameTest.h"

using Gdiplus::PointF;
using Gdiplus::RectF;

namespace {

// Areas of a 5000 x 3000 map and the sizes they are rendered to.
struct ScaledCase {
    RectF area;
    wxSize size;
};
const ScaledCase kCases[] = {
    {RectF(0, 0, 5000, 3000), wxSize(500, 300)},
    // Another factor on each side, not a whole number of units a pixel.
    {RectF(0, 0, 5000, 3000), wxSize(333, 250)},
    // A part, its corner between units.
    {RectF(1234.5f, 700.25f, 1600, 1200), wxSize(160, 120)},
};

class ScaledMapTest : public qlmtest::MapFrameTest {
protected:
    // A map of the size, with landmasses (one translucent) and regions on
    // them and on the map spread over it, and no shoreline (made on a
    // thread of its own).
    CQLMView* OpenMap(const wxSize& size)
    {
        CQLMView* view = m_frame->NewMap(size);
        if (!view)
            return nullptr;
        CAtlavantDoc* doc = view->GetMapDocument();
        doc->GetDocVars().GetShorelineSettings().SetShow(false);
        CLandmassItem* base = doc->GetDocVars().GetItems()[0].get();
        for (int i = 0; i < 30; ++i) {
            const float x = float(i * 677 % (size.x - 500)), y = float(i * 389 % (size.y - 400));
            const float w = float(80 + i * 53 % 400), h = float(60 + i * 31 % 300);
            CLandmassItem* land = qlmtest::AddLandmass(*doc, x, y, w, h);
            if (i == 7)
                static_cast<CLandmassProperties*>(land->GetProperties())->SetOpacity(55);
            qlmtest::AddPaintedChild<CRegionItem>(*land, x + w / 4, y + h / 4, w / 3, h / 3, doc->NewCacheCell());
            qlmtest::AddPaintedChild<CRegionItem>(*base, float(i * 811 % (size.x - 40)),
                                                  float(i * 557 % (size.y - 30)), 37, 23, doc->NewCacheCell(),
                                                  0xFF44AA22);
        }
        base->RebuildComposite(false, wxString());
        view->GetCanvas()->Hide();
        view->GetCanvas()->SetClientSize(wxSize(640, 480));
        qlmtest::Settle();
        view->TriggerScreenUpdate(DRAW_FULL, nullptr, PointF(-1, -1));
        view->PaintToBuffer();
        return view;
    }
};

}  // namespace

TEST_F(ScaledMapTest, TheWholeMapOrAPartScaledIsTheMapAtAPixelAUnitScaledDown)
{
    CQLMView* view = OpenMap(wxSize(5000, 3000));
    ASSERT_NE(view, nullptr);
    const std::unique_ptr<Gdiplus::Bitmap> whole = view->RenderMapArea(wxRect(0, 0, 5000, 3000));
    ASSERT_NE(whole, nullptr);
    for (const ScaledCase& c : kCases) {
        const std::unique_ptr<Gdiplus::Bitmap> scaled = view->RenderMapArea(c.area, c.size);
        ASSERT_NE(scaled, nullptr);
        ASSERT_EQ(int(scaled->GetWidth()), c.size.x);
        ASSERT_EQ(int(scaled->GetHeight()), c.size.y);
        const std::unique_ptr<Gdiplus::Bitmap> expected =
            qlmtest::ScaledCopy(*whole, c.area, c.size.x, c.size.y);
        EXPECT_EQ(qlmtest::BlockDifference(*scaled, *expected, 5, 24), "")
            << c.size.x << " x " << c.size.y << " from " << c.area.X << ", " << c.area.Y;
    }
}

TEST_F(ScaledMapTest, AMapTooLargeForABitmapAtAPixelAUnitIsRenderedScaled)
{
    // 12000 x 8000 units: more pixels than one bitmap may hold.
    CQLMView* view = OpenMap(wxSize(12000, 8000));
    ASSERT_NE(view, nullptr);
    CAtlavantDoc* doc = view->GetMapDocument();
    qlmtest::AddLandmass(*doc, 9000, 6000, 2000, 1500)->RebuildSelectionBox();
    EXPECT_EQ(view->RenderMapArea(wxRect(0, 0, 12000, 8000)), nullptr);
    const std::unique_ptr<Gdiplus::Bitmap> scaled = view->RenderMapArea(RectF(0, 0, 12000, 8000), wxSize(600, 400));
    ASSERT_NE(scaled, nullptr);
    // The landmass from (450, 300) to (550, 375), the canvas elsewhere; the
    // same landmass on a map of a bitmap's size shows the same.
    const Gdiplus::ARGB land = qlmtest::PixelAt(*scaled, 500, 340);
    const Gdiplus::ARGB canvas = qlmtest::PixelAt(*scaled, 300, 340);
    EXPECT_EQ(land >> 24, 0xFFu);
    EXPECT_EQ(canvas >> 24, 0xFFu);
    EXPECT_NE(land, canvas);
    EXPECT_EQ(qlmtest::PixelAt(*scaled, 590, 390), canvas);
    // A part of it at a pixel a unit.
    const std::unique_ptr<Gdiplus::Bitmap> part = view->RenderMapArea(wxRect(9500, 6500, 400, 300));
    ASSERT_NE(part, nullptr);
    EXPECT_EQ(qlmtest::PixelAt(*part, 200, 150), land);

    // Nothing can be made: no area, no size, too many pixels.
    EXPECT_EQ(view->RenderMapArea(RectF(0, 0, 0, 8000), wxSize(600, 400)), nullptr);
    EXPECT_EQ(view->RenderMapArea(RectF(0, 0, 12000, 8000), wxSize(0, 400)), nullptr);
    EXPECT_EQ(view->RenderMapArea(RectF(0, 0, 12000, 8000), wxSize(40000, 40000)), nullptr);
}

TEST_F(ScaledMapTest, AMapJustOpenedIsRenderedScaledWithoutBuildingThePicturesItOwes)
{
    CQLMView* made = OpenMap(wxSize(5000, 3000));
    ASSERT_NE(made, nullptr);
    CAtlavantDoc* doc = made->GetMapDocument();
    // Landmasses without children too, of other sizes, among the others
    // (drawn apart from those with children, in the map's order).
    for (int i = 0; i < 24; ++i) {
        const float x = float(i * 733 % 4600), y = float(i * 419 % 2700);
        CLandmassItem* land = qlmtest::AddLandmass(*doc, x, y, float(30 + i * 37 % 260), float(24 + i * 29 % 190));
        auto& items = doc->GetDocVars().GetItems();
        const size_t to = 1 + size_t(i) * 5 % (items.size() - 1);
        std::rotate(items.begin() + std::ptrdiff_t(to), items.end() - 1, items.end());
        land->RebuildSelectionBox();
    }
    // Named landmasses (their names drawn on them), one hidden.
    for (int i = 1; i < int(doc->GetDocVars().GetItems().size()); i += 4)
        doc->GetDocVars().GetItems()[size_t(i)]->SetName(L"Isle " + std::to_wstring(i));
    doc->GetDocVars().GetItems()[6]->SetShown(false);
    const wxString stub = wxFileName::CreateTempFileName(wxS("qlm-scaled-open"));
    const wxString path = stub + wxS(".qlm");
    ASSERT_TRUE(doc->SaveToPath(path));

    wxDocument* document = m_frame->GetDocumentManager()->CreateDocument(path, wxDOC_SILENT);
    auto* view = document ? wxDynamicCast(document->GetFirstView(), CQLMView) : nullptr;
    ASSERT_NE(view, nullptr);
    view->GetCanvas()->Hide();
    view->GetCanvas()->SetClientSize(wxSize(640, 480));
    qlmtest::Settle();
    view->TriggerScreenUpdate(DRAW_FULL, nullptr, PointF(-1, -1));
    view->PaintToBuffer();
    const auto owing = [&] {
        std::vector<int> owed;
        for (int i = 1; i < view->GetItemCount(); ++i)
            if (static_cast<CLandmassItem*>(view->GetItemAt(i))->HasDeferredPictures())
                owed.push_back(i);
        return owed;
    };
    const std::vector<int> owedAtOpen = owing();
    ASSERT_GT(owedAtOpen.size(), 15u);

    std::vector<std::unique_ptr<Gdiplus::Bitmap>> opened;
    for (const ScaledCase& c : kCases) {
        opened.push_back(view->RenderMapArea(c.area, c.size));
        ASSERT_NE(opened.back(), nullptr);
    }
    // Nothing the window does not show was built for them.
    EXPECT_EQ(owing(), owedAtOpen);

    for (int i = 1; i < view->GetItemCount(); ++i)
        static_cast<CLandmassItem*>(view->GetItemAt(i))->BuildDeferredPictures();
    for (size_t k = 0; k < std::size(kCases); ++k) {
        const ScaledCase& c = kCases[k];
        const std::unique_ptr<Gdiplus::Bitmap> built = view->RenderMapArea(c.area, c.size);
        ASSERT_NE(built, nullptr);
        EXPECT_EQ(qlmtest::BlockDifference(*opened[k], *built, 5, 24), "")
            << c.size.x << " x " << c.size.y << " from " << c.area.X << ", " << c.area.Y;
    }
    wxRemoveFile(path);
    wxRemoveFile(stub);
}

TEST_F(ScaledMapTest, ALandmassKeptInTilesIsRenderedScaledWithoutPaintingItsTiles)
{
    CQLMView* view = OpenMap(wxSize(5000, 3000));
    ASSERT_NE(view, nullptr);
    CAtlavantDoc* doc = view->GetMapDocument();
    // One landmass of 3200 x 2200 units over the others, regions of the
    // default look spread over it.
    CLandmassItem* large = qlmtest::AddLandmass(*doc, 900, 400, 3200, 2200);
    for (int i = 0; i < 300; ++i) {
        CItem* region = CParentItem::NewChild(ItemType::Region, nullptr, nullptr);
        const float x = float(950 + i * 397 % 3100), y = float(450 + i * 211 % 2100);
        region->GetPath()->AddEllipse(RectF(x, y, float(20 + i % 7 * 9), float(16 + i % 5 * 8)));
        doc->LendCacheCells(*region, false);
        large->GetChildrenOfType(int(ItemType::Region))->push_back(region);
    }
    ASSERT_TRUE(large->KeepsCompositeInTiles());
    view->TriggerScreenUpdate(DRAW_FULL, nullptr, PointF(-1, -1));
    view->PaintToBuffer();
    const auto tiles = [&] { return large->GetCompositeTiles() ? large->GetCompositeTiles()->GetTileCount() : 0; };
    const size_t shownTiles = tiles();

    std::vector<std::unique_ptr<Gdiplus::Bitmap>> scaled;
    for (const ScaledCase& c : kCases) {
        scaled.push_back(view->RenderMapArea(c.area, c.size));
        ASSERT_NE(scaled.back(), nullptr);
    }
    EXPECT_EQ(tiles(), shownTiles);

    const std::unique_ptr<Gdiplus::Bitmap> whole = view->RenderMapArea(wxRect(0, 0, 5000, 3000));
    ASSERT_NE(whole, nullptr);
    for (size_t k = 0; k < std::size(kCases); ++k) {
        const ScaledCase& c = kCases[k];
        const std::unique_ptr<Gdiplus::Bitmap> expected = qlmtest::ScaledCopy(*whole, c.area, c.size.x, c.size.y);
        EXPECT_EQ(qlmtest::BlockDifference(*scaled[k], *expected, 5, 24), "")
            << c.size.x << " x " << c.size.y << " from " << c.area.X << ", " << c.area.Y;
    }
}
