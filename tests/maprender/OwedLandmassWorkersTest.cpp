// A map scaled down while its landmasses still owe their pictures, as the
// mini map takes it after a map opens: the owed landmasses without children
// are drawn on the bitmap workers, several at once, and the picture is the
// one the same render makes with each of them drawn alone on the calling
// thread. Built under ThreadSanitizer too (qlm_tsan_tests), where the
// workers' draws of the landmasses' fills, textures (their picture first
// loaded there), shadows, translucent layers and names must not race.
#include "maprender/MapRenderer.h"

#include "document/TestDocument.h"
#include "document/TestFiles.h"
#include "items/landmass/LandmassProperties.h"
#include "render/PictureCanvas.h"
#include "render/PictureLibrary.h"
#include "render/RectGrid.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

using Gdiplus::RectF;

namespace {

const wxSize kOwingMapSize(3000, 2000);

// A map of childless landmasses of several sizes, some with shadows, some
// textured from the library, some translucent, some named, all owing their
// pictures as a map just opened.
std::unique_ptr<CAtlavantDoc> OwingMap(CPictureLibrary& textures)
{
    auto doc = qlmtest::NewMap();
    CDocVars& vars = doc->GetDocVars();
    vars.GetMapSettings().Size = kOwingMapSize;
    vars.GetShorelineSettings().SetShow(false);
    for (int i = 0; i < 48; ++i) {
        const float x = float(i * 677 % 2700), y = float(i * 389 % 1750);
        CLandmassItem* land = qlmtest::AddLandmass(*doc, x, y, float(40 + i * 53 % 260), float(30 + i * 31 % 210));
        land->SetPictureLibraries(nullptr, &textures);
        auto* properties = static_cast<CLandmassProperties*>(land->GetProperties());
        if (i % 2 == 0) {
            CTextureProp texture = properties->GetTexture();
            texture.SetShow(true);
            texture.SetName(wxS("stripes.png"));
            texture.SetFolder(wxString());
            texture.SetAngle(i % 4 == 0 ? 0 : 30);
            properties->SetTexture(texture);
        }
        if (i % 3 == 0) {
            CShadowProp shadow = properties->GetShadow();
            shadow.SetShow(true);
            shadow.SetSize(6 + i % 5);
            properties->SetShadow(shadow);
        }
        if (i % 5 == 1)
            properties->SetOpacity(40 + i);
        if (i % 4 == 2)
            land->SetName(L"Isle " + std::to_wstring(i));
        land->RebuildSelectionBox();
    }
    for (size_t i = 1; i < vars.GetItems().size(); ++i)
        vars.GetItems()[i]->DeferPictures(CLandmassItem::FirstShownArea(kOwingMapSize));
    return doc;
}

// The owing map with its texture in a library of its own.
class OwedLandmassWorkers : public ::testing::Test {
protected:
    void SetUp() override
    {
        qlmtest::WritePng(folder.File("stripes.png"), 16, 16,
                          [](int x, int y) { return (x + y) % 8 < 4 ? 0xFF3366AAu : 0xFFCC8844u; });
        textures.AddFolder(folder.File(""));
        ASSERT_EQ(textures.GetCount(), 1);
        doc = OwingMap(textures);
    }

    qlmtest::TempFolder folder;
    CPictureLibrary textures;
    std::unique_ptr<CAtlavantDoc> doc;
};

// The render of RenderScaledPart made whole, `landmasses` a part, and the
// parts it took.
std::unique_ptr<Gdiplus::Bitmap> RenderInParts(CMapRenderer& renderer, const RectF& area, const wxSize& size,
                                               size_t landmasses, size_t& calls)
{
    CMapRenderer::ScaledParts parts;
    parts.area = area;
    parts.size = size;
    calls = 1;
    while (!renderer.RenderScaledPart(parts, landmasses))
        ++calls;
    return std::move(parts.bitmap);
}

}  // namespace

TEST_F(OwedLandmassWorkers, AScaledRenderOfOwedLandmassesIsTheOneDrawnOnOneThread)
{
    CDocVars& vars = doc->GetDocVars();
    CMapRenderer renderer(doc.get(), nullptr, nullptr);
    const RectF area(0, 0, float(kOwingMapSize.x), float(kOwingMapSize.y));
    const wxSize size(600, 400);

    const std::unique_ptr<Gdiplus::Bitmap> workers = renderer.RenderScaled(area, size);
    ASSERT_NE(workers, nullptr);
    for (size_t i = 1; i < vars.GetItems().size(); ++i)
        EXPECT_TRUE(static_cast<CLandmassItem*>(vars.GetItems()[i].get())->HasDeferredPictures()) << i;

    // The same render with each owed landmass drawn alone: a landmass that
    // owes nothing after each one draws what the pass holds so far, one
    // picture, on the calling thread.
    const std::unique_ptr<CAtlavantDoc> other = qlmtest::NewMap();
    CLandmassItem* drawsWhatIsHeld = qlmtest::AddLandmass(*other, 0, 0, 10, 10);
    drawsWhatIsHeld->RebuildSelectionBox();
    const std::unique_ptr<Gdiplus::Bitmap> oneThread =
        renderer.RenderScaled(area, size, [&](CMapRenderer::CachedPass& pass) {
            for (size_t i = 1; i < vars.GetItems().size(); ++i) {
                auto* item = static_cast<CLandmassItem*>(vars.GetItems()[i].get());
                if (CRectGrid::Meet(CMapRenderer::PictureReach(*item), pass.area) && !renderer.DrawnAfresh(*item, pass))
                    item->DrawCached(&pass.g);
                EXPECT_FALSE(renderer.DrawnAfresh(*drawsWhatIsHeld, pass));
            }
        });
    ASSERT_NE(oneThread, nullptr);

    // The landmasses show: not the canvas alone.
    const std::vector<Gdiplus::ARGB> drawn = qlmtest::AllPixels(*workers);
    size_t otherColours = 0;
    for (Gdiplus::ARGB pixel : drawn)
        otherColours += pixel != drawn.front();
    EXPECT_GT(otherColours, drawn.size() / 10);
    EXPECT_EQ(drawn, qlmtest::AllPixels(*oneThread));
}

// The same map, some of its landmasses with their pictures built and the
// grid over them, rendered a part at a time as the mini map renders a large
// map: each part on a graphics of its own, the same pixels as one render.
TEST_F(OwedLandmassWorkers, AScaledRenderMadeInPartsIsTheOneMadeWhole)
{
    CDocVars& vars = doc->GetDocVars();
    for (size_t i = 1; i < vars.GetItems().size(); i += 3)
        static_cast<CLandmassItem*>(vars.GetItems()[i].get())->BuildDeferredPictures();
    doc->GetGrid().SetShown(true);
    CMapRenderer renderer(doc.get(), nullptr, nullptr);
    const RectF area(0, 0, float(kOwingMapSize.x), float(kOwingMapSize.y));
    const wxSize size(600, 400);
    const std::unique_ptr<Gdiplus::Bitmap> whole = renderer.RenderScaled(area, size);
    ASSERT_NE(whole, nullptr);

    for (size_t landmasses : {size_t(1), size_t(7)}) {
        size_t calls = 0;
        const std::unique_ptr<Gdiplus::Bitmap> made = RenderInParts(renderer, area, size, landmasses, calls);
        EXPECT_GE(calls, 7u) << landmasses;
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(qlmtest::AllPixels(*made), qlmtest::AllPixels(*whole)) << landmasses << " a part";
    }

    // A landmass the first part drew taken away before the next part: the
    // later landmasses move a place up, and the render starts again.
    CMapRenderer::ScaledParts parts;
    parts.area = area;
    parts.size = size;
    ASSERT_FALSE(renderer.RenderScaledPart(parts, 7));
    vars.GetItems().erase(vars.GetItems().begin() + 3);
    while (!renderer.RenderScaledPart(parts, 7)) {
    }
    ASSERT_NE(parts.bitmap, nullptr);
    EXPECT_EQ(qlmtest::AllPixels(*parts.bitmap), qlmtest::AllPixels(*renderer.RenderScaled(area, size)));
}

// A landmass kept in tiles holding many children, first of the walk among
// small ones, rendered a part at a time as the mini map renders it: its
// children are drawn a run at a time over several parts, what lies under
// the landmasses once, and the pixels are those of one render.
TEST(ScaledRenderInParts, ALandmassOfManyChildrenDrawnOverSeveralPartsIsTheOneDrawnWhole)
{
    const qlmtest::ScopedTiledCompositePixels tiled(128.0 * 128.0);
    auto doc = qlmtest::NewMap();
    CDocVars& vars = doc->GetDocVars();
    vars.GetMapSettings().Size = kOwingMapSize;
    CLandmassItem* large = qlmtest::AddLandmass(*doc, 100, 100, 2800, 1800);
    const size_t children = 3 * CMapRenderer::kChildrenAPart + 17;
    for (size_t i = 0; i < children; ++i) {
        CItem* child = CParentItem::NewChild(i % 5 == 0 ? ItemType::Water : ItemType::Region, nullptr, nullptr);
        const auto x = float(150 + i * 37 % 2600), y = float(150 + i * 53 % 1600);
        Gdiplus::PointF points[] = {{x, y}, {x + 40, y + 8}, {x + 30, y + 35}, {x - 5, y + 28}};
        child->GetPath()->AddPolygon(points, 4);
        child->SetId(CItem::NextId());
        large->GetChildrenOfType(child->GetType())->push_back(child);
    }
    large->RebuildSelectionBox();
    for (int i = 0; i < 6; ++i)
        qlmtest::AddLandmass(*doc, float(200 + i * 450), float(300 + i * 230), 120, 90)->RebuildSelectionBox();
    for (size_t i = 1; i < vars.GetItems().size(); ++i)
        vars.GetItems()[i]->DeferPictures(CLandmassItem::FirstShownArea(kOwingMapSize));
    ASSERT_TRUE(large->KeepsCompositeInTiles());

    CMapRenderer renderer(doc.get(), nullptr, nullptr);
    const RectF area(0, 0, float(kOwingMapSize.x), float(kOwingMapSize.y));
    const wxSize size(600, 400);
    const std::unique_ptr<Gdiplus::Bitmap> whole = renderer.RenderScaled(area, size);
    ASSERT_NE(whole, nullptr);
    for (size_t landmasses : {size_t(1), size_t(3), size_t(512)}) {
        size_t calls = 0;
        const std::unique_ptr<Gdiplus::Bitmap> made = RenderInParts(renderer, area, size, landmasses, calls);
        EXPECT_GE(calls, children / CMapRenderer::kChildrenAPart + 1) << landmasses;
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(qlmtest::AllPixels(*made), qlmtest::AllPixels(*whole)) << landmasses << " a part";
    }
    // Runs of other lengths, changed between the parts as a caller pacing
    // them changes them, cut anywhere among the children's lists.
    CMapRenderer::ScaledParts parts;
    parts.area = area;
    parts.size = size;
    size_t part = 0;
    do
        parts.inParts.childrenAPart = 1 + part++ * 37 % 150;
    while (!renderer.RenderScaledPart(parts, 3));
    EXPECT_GT(part, children / 150);
    ASSERT_NE(parts.bitmap, nullptr);
    EXPECT_EQ(qlmtest::AllPixels(*parts.bitmap), qlmtest::AllPixels(*whole)) << "runs of changing lengths";

    // The children show: hidden, the render is another.
    for (int type : {int(ItemType::Water), int(ItemType::Region)})
        for (CItem* child : *large->GetChildrenOfType(type))
            child->SetShown(false);
    EXPECT_NE(qlmtest::AllPixels(*renderer.RenderScaled(area, size)), qlmtest::AllPixels(*whole));
}

// The pictures a render at a pixel a unit has its owed landmasses build
// before it draws them (the window panned onto landmasses a map left owed),
// several at once on the workers for those without children, are the ones
// each builds alone on the calling thread; a landmass holding a child among
// them builds on the calling thread. The program's frame, which the workers
// may not reach, is there as in the program.
TEST_F(OwedLandmassWorkers, PicturesBuiltSeveralAtOnceAreTheOnesEachBuildsAlone)
{
    const qlmtest::CTestFrameAccess frame;
    const std::unique_ptr<CAtlavantDoc> alone = OwingMap(textures);
    for (CAtlavantDoc* map : {doc.get(), alone.get()}) {
        CLandmassItem* holder = qlmtest::AddLandmass(*map, 1200, 800, 300, 200);
        CItem* region = CParentItem::NewChild(ItemType::Region, nullptr, nullptr);
        Gdiplus::PointF points[] = {{1250, 850}, {1400, 860}, {1380, 950}, {1240, 930}};
        region->GetPath()->AddPolygon(points, 4);
        region->SetId(CItem::NextId());
        holder->GetChildrenOfType(region->GetType())->push_back(region);
        holder->RebuildSelectionBox();
        holder->DeferPictures(CLandmassItem::FirstShownArea(kOwingMapSize));
        // As many as a pan's turn meets: enough to be built on the workers.
        for (int i = 0; i < 40; ++i) {
            CLandmassItem* land = qlmtest::AddLandmass(*map, float(i * 71 % 2900), float(i * 43 % 1900), 60, 45);
            land->RebuildSelectionBox();
            land->DeferPictures(CLandmassItem::FirstShownArea(kOwingMapSize));
        }
    }
    const auto& items = doc->GetDocVars().GetItems();
    const auto& others = alone->GetDocVars().GetItems();
    ASSERT_EQ(items.size(), others.size());
    std::vector<CLandmassItem*> landmasses{nullptr};
    for (size_t i = 1; i < items.size(); ++i)
        landmasses.push_back(static_cast<CLandmassItem*>(items[i].get()));
    CLandmassItem::BuildDeferredPicturesOf(landmasses);

    for (size_t i = 1; i < items.size(); ++i) {
        auto* other = static_cast<CLandmassItem*>(others[i].get());
        other->BuildDeferredPictures();
        EXPECT_FALSE(landmasses[i]->HasDeferredPictures()) << i;
        for (auto slot : {&CItem::GetRenderCacheSlot, &CItem::GetRenderCacheSlot2}) {
            Gdiplus::Bitmap** built = (landmasses[i]->*slot)();
            Gdiplus::Bitmap** one = (other->*slot)();
            ASSERT_EQ(built && *built, one && *one) << i;
            if (built && *built)
                EXPECT_EQ(qlmtest::AllPixels(**built), qlmtest::AllPixels(**one)) << i;
        }
    }
    // The pictures show the landmasses, not nothing.
    ASSERT_NE(*landmasses[1]->GetRenderCacheSlot2(), nullptr);
    const std::vector<Gdiplus::ARGB> first = qlmtest::AllPixels(**landmasses[1]->GetRenderCacheSlot2());
    EXPECT_TRUE(std::any_of(first.begin(), first.end(), [](Gdiplus::ARGB p) { return (p >> 24) != 0; }));
}
