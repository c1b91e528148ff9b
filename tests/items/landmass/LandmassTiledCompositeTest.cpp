// The composite of a large landmass kept in tiles: wherever it is drawn,
// after a child's edit and after a move, it shows the pixels of the composite made whole; a
// draw paints only the tiles it needs, and the pictures a map just opened
// owes are built only for the children of those tiles.
#include "items/landmass/LandmassItem.h"

#include "document/TestDocument.h"
#include "items/building/BuildingItem.h"
#include "items/cave/CaveTestItems.h"
#include "items/closedarea/RoomTestItems.h"
#include "items/corridor/CorridorTestItems.h"
#include "items/citywall/CityWallTestItems.h"
#include "items/landmass/LandmassTestItems.h"
#include "items/light/LightSourceItem.h"
#include "items/light/LightSourceTestItems.h"
#include "support/TestFrameAccess.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <numbers>
#include <random>
#include <string>
#include <vector>

using namespace qlmtest;
using Gdiplus::PointF;
using Gdiplus::RectF;

namespace {

// Sets the size from which composites are kept in tiles for a scope.
using TiledFrom = ScopedTiledCompositePixels;

// Every landmass keeps one picture, or every one tiles.
constexpr double kNeverTiled = 1e18;
constexpr double kAlwaysTiled = 1;

// A closed figure of twelve points around (cx, cy).
void AddFigure(Gdiplus::GraphicsPath& path, float cx, float cy, float radius)
{
    PointF points[12];
    for (int k = 0; k < 12; ++k) {
        const double a = k * 2 * std::numbers::pi / 12;
        const double r = radius * (1 + 0.25 * (k % 3));
        points[k] = PointF(cx + float(r * std::cos(a)), cy + float(r * std::sin(a)));
    }
    path.AddPolygon(points, 12);
}

// A named landmass of 1300 x 1000 (three by two tiles) with regions of the
// default look (soft edges and outlines reaching past their paths), several
// across the seams of the tiles, a lake and a river running into it across
// a seam.
struct LargeLand {
    explicit LargeLand(int opacity)
    {
        land = MakeLandmass(20, 30, 1300, 1000);
        land->SetName(L"Greater Isle");
        CLandmassProperties properties = land->GetLandmassProperties();
        properties.SetOpacity(opacity);
        land->ApplyProperties(&properties);
        land->SetCacheSlots(cells.New(), cells.New());
        for (int i = 0; i < 40; ++i) {
            CItem* region = CParentItem::NewChild(ItemType::Region, nullptr, nullptr);
            // Every fourth on a seam (x 532, y 542 on the map).
            const float x = i % 4 == 0 ? 532 : float(60 + i * 97 % 1200);
            const float y = i % 4 == 1 ? 542 : float(70 + i * 61 % 900);
            AddFigure(*region->GetPath(), x, y, float(14 + i % 5 * 6));
            region->AttachRenderCache(cells.New());
            land->GetChildrenOfType(int(ItemType::Region))->push_back(region);
        }
        CItem* lake = CParentItem::NewChild(ItemType::Water, nullptr, nullptr);
        AddFigure(*lake->GetPath(), 700, 560, 60);
        lake->AttachRenderCache(cells.New());
        land->GetChildrenOfType(int(ItemType::Water))->push_back(lake);
        auto* river = ItemCast<CRiverItem>(CParentItem::NewChild(ItemType::River, nullptr, nullptr));
        for (Gdiplus::GraphicsPath* path : {river->GetPath(), river->GetBasePath()})
            path->AddLine(PointF(300, 700), PointF(690, 560));
        river->SetBranchSizes({12});
        river->SetBranchEndSizes({12});
        river->AttachRenderCache(cells.New());
        land->GetChildrenOfType(int(ItemType::River))->push_back(river);
    }
    CItem* Region(size_t i) { return (*land->GetChildrenOfType(int(ItemType::Region)))[i]; }

    CellSet cells;
    std::unique_ptr<CLandmassItem> land;
};

// The landmass drawn over a window of the map into a white bitmap of the
// window's size, the graphics clipped to it (as the view draws a part).
std::unique_ptr<Gdiplus::Bitmap> DrawWindow(CLandmassItem& land, const Gdiplus::Rect& window)
{
    auto bitmap = std::make_unique<Gdiplus::Bitmap>(window.Width, window.Height, Gdiplus::PixelFormat32bppPARGB);
    Gdiplus::Graphics g(bitmap.get());
    g.Clear(Gdiplus::Color(0xFFFFFFFF));
    g.TranslateTransform(-float(window.X), -float(window.Y));
    g.SetClip(RectF(float(window.X), float(window.Y), float(window.Width), float(window.Height)));
    land.DrawCached(&g);
    return bitmap;
}

// A landmass over area holding count children of type, the i-th child(i).
std::unique_ptr<CLandmassItem> ManyChildren(CellSet& cells, const RectF& area, ItemType type, int count,
                                            const std::function<CItem*(int)>& child)
{
    auto land = MakeLandmass(area.X, area.Y, area.Width, area.Height);
    land->SetCacheSlots(cells.New(), cells.New());
    for (int i = 0; i < count; ++i)
        land->GetChildrenOfType(int(type))->push_back(child(i));
    return land;
}

// The first differing pixel of two bitmaps of one size ("" when none).
std::string FirstDifference(Gdiplus::Bitmap& a, Gdiplus::Bitmap& b)
{
    for (int y = 0; y < int(a.GetHeight()); ++y)
        for (int x = 0; x < int(a.GetWidth()); ++x) {
            Gdiplus::Color ca, cb;
            a.GetPixel(x, y, &ca);
            b.GetPixel(x, y, &cb);
            if (ca.GetValue() != cb.GetValue())
                return std::to_string(x) + ", " + std::to_string(y);
        }
    return "";
}

// Windows of the map: the whole landmass, one across a corner of four
// tiles, one within a tile, one reaching past the landmass.
const Gdiplus::Rect kWindows[] = {
    Gdiplus::Rect(0, 0, 1340, 1050),
    Gdiplus::Rect(400, 420, 300, 260),
    Gdiplus::Rect(1100, 600, 120, 90),
    Gdiplus::Rect(1200, 900, 400, 300),
};

class LandmassTiledComposite : public ::testing::TestWithParam<int> {};

}  // namespace

TEST_P(LandmassTiledComposite, ShowsTheWholeCompositeWhereverDrawnAndAfterAChildsEdit)
{
    LargeLand whole(GetParam()), tiled(GetParam());
    {
        TiledFrom never(kNeverTiled);
        whole.land->RebuildComposite(false, wxString());
        EXPECT_FALSE(whole.land->KeepsCompositeInTiles());
    }
    TiledFrom always(kAlwaysTiled);
    ASSERT_TRUE(tiled.land->KeepsCompositeInTiles());
    tiled.land->RebuildComposite(false, wxString());
    const auto compare = [&](const char* when) {
        for (const Gdiplus::Rect& window : kWindows) {
            std::unique_ptr<Gdiplus::Bitmap> expected;
            {
                TiledFrom never(kNeverTiled);
                expected = DrawWindow(*whole.land, window);
            }
            const std::unique_ptr<Gdiplus::Bitmap> shown = DrawWindow(*tiled.land, window);
            EXPECT_EQ(FirstDifference(*shown, *expected), "")
                << when << ", window at " << window.X << ", " << window.Y;
        }
    };
    compare("drawn first");

    // A region on a seam moves across it, repainting where it was and is.
    const auto move = [](LargeLand& land) {
        CItem* region = land.Region(4);
        const RectF before = region->GetBounds(false);
        Gdiplus::Matrix m;
        m.Translate(37, -21);
        region->ApplyTransform(m, false, false, false);
        region->UpdateRenderCache(false, RectF(0, 0, 0, 0));
        RectF dirty = region->GetBounds(false);
        RectF::Union(dirty, dirty, before);
        land.land->RebuildComposite(false, wxString(), false, dirty);
    };
    {
        TiledFrom never(kNeverTiled);
        move(whole);
    }
    move(tiled);
    compare("after a region moved");

    // The landmass moves with its children (as a drag moves it).
    const auto moveLand = [](LargeLand& land) {
        Gdiplus::Matrix m;
        m.Translate(7, 5);
        land.land->ApplyTransform(m, true, true, false);
    };
    {
        TiledFrom never(kNeverTiled);
        moveLand(whole);
    }
    moveLand(tiled);
    compare("after the landmass moved");
}

INSTANTIATE_TEST_SUITE_P(Opacity, LandmassTiledComposite, ::testing::Values(100, 60),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return "Opacity" + std::to_string(info.param);
                         });

TEST(LandmassTiledCompositeDrawing, ADrawPaintsOnlyItsTilesAndBuildsOnlyTheirChildrensOwedPictures)
{
    TiledFrom always(kAlwaysTiled);
    LargeLand large(100);
    large.land->DeferPictures(RectF(-2000, -2000, 6000, 6000));
    // A window within the first tile (the landmass's corner is at 20, 30).
    DrawWindow(*large.land, Gdiplus::Rect(40, 50, 200, 150));
    ASSERT_NE(large.land->GetCompositeTiles(), nullptr);
    EXPECT_EQ(large.land->GetCompositeTiles()->GetTileCount(), 1u);
    // Only children meeting that tile have pictures.
    const RectF firstTile(20, 30, 512, 512);
    int built = 0;
    for (CItem* region : *large.land->GetChildrenOfType(int(ItemType::Region))) {
        RectF reach = region->GetBounds(false);
        reach.Inflate(2, 2);
        const bool meets = CParentItem::RectsMeet(reach, firstTile);
        EXPECT_EQ(*region->GetRenderCacheSlot() != nullptr, meets) << "region at " << reach.X << ", " << reach.Y;
        built += meets;
    }
    EXPECT_GT(built, 0);

    // The whole landmass drawn paints its six tiles; the composite made
    // whole from then on (below the size) holds every child's picture.
    DrawWindow(*large.land, Gdiplus::Rect(0, 0, 1340, 1050));
    EXPECT_EQ(large.land->GetCompositeTiles()->GetTileCount(), 6u);
    TiledFrom never(kNeverTiled);
    large.land->RebuildComposite(false, wxString());
    EXPECT_EQ(large.land->GetCompositeTiles(), nullptr);
    for (CItem* region : *large.land->GetChildrenOfType(int(ItemType::Region)))
        EXPECT_NE(*region->GetRenderCacheSlot(), nullptr);
}

// The same on a landmass of a few hundred children, which keeps an index of
// where they lie once its searches ask for it: draws of windows in turn
// build the owed pictures of the children of their tiles alone, and show
// what the landmass made whole shows.
TEST(LandmassTiledCompositeDrawing, ALandmassOfManyChildrenBuildsTheOwedPicturesOfTheTilesItDraws)
{
    TiledFrom always(kAlwaysTiled);
    CellSet cells;
    const auto make = [&cells] {
        return ManyChildren(cells, RectF(20, 30, 4000, 3000), ItemType::Region, 900, [&cells](int i) {
            CItem* region = CParentItem::NewChild(ItemType::Region, nullptr, nullptr);
            AddFigure(*region->GetPath(), float(40 + i * 97 % 3960), float(50 + i * 61 % 2960), float(6 + i % 5 * 3));
            region->AttachRenderCache(cells.New());
            return region;
        });
    };
    const std::unique_ptr<CLandmassItem> owing = make(), whole = make();
    owing->DeferPictures(RectF(-2000, -2000, 9000, 9000));
    std::vector<RectF> painted;
    // Each in a tile of its own (the landmass's corner is at 20, 30; the
    // tiles are 512 wide), the last row of tiles left owed.
    std::vector<Gdiplus::Rect> windows;
    for (int k = 0; k < 14; ++k)
        windows.emplace_back(100 + k % 7 * 512, 100 + k / 7 * 512, 120, 90);
    for (const Gdiplus::Rect& window : windows) {
        SCOPED_TRACE(testing::Message() << "window at " << window.X << ", " << window.Y);
        const std::unique_ptr<Gdiplus::Bitmap> shown = DrawWindow(*owing, window);
        const std::unique_ptr<Gdiplus::Bitmap> expected = DrawWindow(*whole, window);
        EXPECT_EQ(FirstDifference(*shown, *expected), "");
        for (int row = (window.Y - 30) / 512; row <= (window.Y + window.Height - 30) / 512; ++row)
            for (int column = (window.X - 20) / 512; column <= (window.X + window.Width - 20) / 512; ++column)
                painted.push_back(RectF(float(20 + column * 512), float(30 + row * 512), 512, 512));
        // Those well inside a painted tile have their pictures; those well
        // away from every one still owe them.
        const auto meetsAny = [&painted](RectF reach, float grow) {
            reach.Inflate(grow, grow);
            return std::any_of(painted.begin(), painted.end(),
                               [&](const RectF& tile) { return CParentItem::RectsMeet(reach, tile); });
        };
        for (CItem* region : *owing->GetChildrenOfType(int(ItemType::Region))) {
            const RectF bounds = region->GetBounds(false);
            const bool made = *region->GetRenderCacheSlot() != nullptr;
            if (meetsAny(bounds, -8))
                ASSERT_TRUE(made) << "region at " << bounds.X << ", " << bounds.Y;
            else if (!meetsAny(bounds, 8))
                ASSERT_FALSE(made) << "region at " << bounds.X << ", " << bounds.Y;
        }
    }
}

// A drag of one of its children under way (the landmass then draws in the
// drag's quicker look: lights not kept to what they see) while a tile is
// first shown, as when the view is scrolled during the drag: once the drag
// has ended the tile shows as one first painted without a drag. The light
// near the coast shines past it in the quicker look.
TEST(LandmassTiledCompositeDrawing, ATileFirstPaintedDuringADragShowsAfterItAsWithoutOne)
{
    TiledFrom always(kAlwaysTiled);
    const auto addLight = [](LargeLand& large) {
        auto* light = ItemCast<CLightSourceItem>(CParentItem::NewChild(ItemType::LightSource, nullptr, nullptr));
        for (Gdiplus::GraphicsPath* path : {light->GetPath(), light->GetBasePath()})
            light->SetLightCircle(path, PointF(1250, 960), 150);
        large.land->GetChildrenOfType(int(ItemType::LightSource))->push_back(light);
        large.land->RebuildComposite(false, wxString());
    };
    LargeLand dragged(100), still(100);
    addLight(dragged);
    addLight(still);
    const Gdiplus::Rect near(40, 50, 200, 150), far(1100, 800, 300, 280);
    DrawWindow(*dragged.land, near);
    CViewContext context = dragged.land->GetViewState();
    context.Moving = true;
    dragged.land->SetSelectionViewState(context);
    DrawWindow(*dragged.land, far);
    context.Moving = false;
    dragged.land->SetSelectionViewState(context);
    const std::unique_ptr<Gdiplus::Bitmap> shown = DrawWindow(*dragged.land, far);
    const std::unique_ptr<Gdiplus::Bitmap> expected = DrawWindow(*still.land, far);
    EXPECT_EQ(FirstDifference(*shown, *expected), "");
}

// The root of a new map that holds back its pictures (as an imported map
// does), with a light beside a building that blocks it in its far corner,
// a tile away from the first one shown. The first tile is painted, then the
// far one first while a drag is under way (the view scrolled during it):
// once the drag has ended, the far part shows as on a root that painted it
// without a drag, the light stopped by the building.
TEST(LandmassTiledCompositeDrawing, AMapTileFirstPaintedDuringADragShowsAfterItAsWithoutOne)
{
    struct Root {
        Root()
        {
            root.MakeBaseLandmass(cells.New(), wxSize(1300, 1000));
            auto* building = new CBuildingItem();
            building->GetPath()->AddRectangle(RectF(1180, 880, 40, 30));
            CBuildingProperties record = *static_cast<CBuildingProperties*>(building->GetProperties());
            record.SetLightBlocking(true);
            building->ApplyProperties(&record);
            building->AttachRenderCache(cells.New());
            root.GetChildrenOfType(int(ItemType::Building))->push_back(building);
            auto* light = ItemCast<CLightSourceItem>(CParentItem::NewChild(ItemType::LightSource, nullptr, nullptr));
            for (Gdiplus::GraphicsPath* path : {light->GetPath(), light->GetBasePath()})
                light->SetLightCircle(path, PointF(1150, 895), 150);
            light->AttachRenderCache(cells.New());
            root.GetChildrenOfType(int(ItemType::LightSource))->push_back(light);
        }
        CellSet cells;
        CLandmassItem root;
    };
    Root dragged, still;
    ASSERT_TRUE(still.root.GetChildrenOfType(int(ItemType::Building))->front()->BlocksLight());
    const Gdiplus::Rect near(40, 50, 200, 150), far(1050, 780, 250, 220);
    for (Root* r : {&dragged, &still}) {
        r->root.DeferPictures(RectF(0, 0, 1300, 1000));
        DrawWindow(r->root, near);
        ASSERT_TRUE(r->root.OwesMapTiles());
    }
    CViewContext context = dragged.root.GetViewState();
    context.Moving = true;
    dragged.root.SetSelectionViewState(context);
    const std::unique_ptr<Gdiplus::Bitmap> during = DrawWindow(dragged.root, far);
    // A whole tile too, which the idle painting would pass over.
    DrawWindow(dragged.root, Gdiplus::Rect(0, 512, 512, 488));
    context.Moving = false;
    dragged.root.SetSelectionViewState(context);
    const std::unique_ptr<Gdiplus::Bitmap> shown = DrawWindow(dragged.root, far);
    const std::unique_ptr<Gdiplus::Bitmap> expected = DrawWindow(still.root, far);
    ASSERT_NE(FirstDifference(*during, *expected), "") << "the drag's look lights past the building";
    EXPECT_EQ(FirstDifference(*shown, *expected), "");

    // The rest painted a tile at a time, as while the program is idle: the
    // map is then whole and shows as the other.
    for (Root* r : {&dragged, &still}) {
        RectF area;
        for (int tiles = 0; tiles < 6 && r->root.PaintOwedMapTile(area); ++tiles) {
        }
        EXPECT_FALSE(r->root.OwesMapTiles());
    }
    const Gdiplus::Rect map(0, 0, 1300, 1000);
    EXPECT_EQ(FirstDifference(*DrawWindow(dragged.root, map), *DrawWindow(still.root, map)), "");
}

// The root of a map just opened, owing the pictures of caves, rooms and
// corridors (built beside one another on the worker threads), most of them
// over its first tile. Painted a tile at a time while the program is idle,
// a round that may spend no time builds one batch of pictures and leaves
// the tile owed; the rounds go on until the map is whole, which then shows
// as a root that built every picture as it first drew them.
TEST(LandmassTiledCompositeDrawing, MapTilesPaintedInRoundsOfABatchOfPicturesShowAsBuiltWhole)
{
    struct Root {
        Root()
        {
            root.MakeBaseLandmass(cells.New(), wxSize(1300, 1000));
            // Each kind over the first tile (512 x 512) and a few beyond it.
            for (int i = 0; i < 48; ++i) {
                const float x = float(10 + i % 8 * 60 + (i >= 40 ? 600 : 0)), y = float(10 + i / 8 * 80);
                std::unique_ptr<CItem> child;
                if (i % 3 == 0)
                    child = MakeCave(x, y, 40, 30);
                else if (i % 3 == 1)
                    child = MakeRoom(x, y, 44, 34);
                else
                    child = MakeCorridor({{PointF(x, y + 20), PointF(x + 50, y + 28)}}, {14});
                child->SetCacheSlots(cells.New(), cells.New());
                root.GetChildrenOfType(child->GetType())->push_back(child.release());
            }
        }
        CellSet cells;
        CLandmassItem root;
    };
    Root owing, whole;
    owing.root.DeferPictures(RectF(0, 0, 1300, 1000));
    DrawWindow(owing.root, Gdiplus::Rect(1200, 900, 50, 40));
    ASSERT_TRUE(owing.root.OwesMapTiles());
    // A child's picture built: the composite the map is painted from (its
    // own picture, made first, is let go once that is made).
    const auto built = [&owing] {
        int count = 0;
        for (ItemType type : {ItemType::Cave, ItemType::ClosedArea, ItemType::Corridor})
            for (CItem* child : *owing.root.GetChildrenOfType(int(type)))
                count += *child->GetRenderCacheSlot2() != nullptr;
        return count;
    };
    ASSERT_EQ(built(), 0);
    RectF area;
    ASSERT_TRUE(owing.root.PaintOwedMapTile(area, 1e-9));
    EXPECT_GT(built(), 0);
    EXPECT_LE(built(), int(CLandmassItem::kOwedBatch));
    int rounds = 1;
    while (rounds < 1000 && owing.root.PaintOwedMapTile(area, 1e-9))
        ++rounds;
    EXPECT_FALSE(owing.root.OwesMapTiles());
    EXPECT_EQ(built(), 48);
    EXPECT_GT(rounds, 48 / int(CLandmassItem::kOwedBatch));
    const Gdiplus::Rect map(0, 0, 1300, 1000);
    EXPECT_EQ(FirstDifference(*DrawWindow(owing.root, map), *DrawWindow(whole.root, map)), "");
}

TEST(LandmassTiledCompositeDrawing, APointDragRepaintsOnlyWhatEachStepChangedWithDrawsBetween)
{
    TiledFrom always(kAlwaysTiled);
    CellSet cells;
    auto land = MakeLandmass(20, 30, 1300, 1000);
    land->SetCacheSlots(cells.New(), cells.New());
    auto& far = AddPaintedChild<CRegionItem>(*land, 1100, 800, 40, 40, cells.New(), 0xFF22AA44);
    land->RebuildComposite(false, wxString());
    const Gdiplus::Rect all(0, 0, 1340, 1050);
    DrawWindow(*land, all);

    CViewContext context;
    context.ToolId = TOOL_EDIT_SHAPE;
    land->SetViewState(context);
    land->SetSelected(true, PointF(600, 500), context);
    land->FindEditPoint(0, PointF(20, 30));
    ASSERT_TRUE(land->HasGrabbedPoint());
    const CPointsEditToolSettings settings;
    // The drag's first steps make its picture of the whole.
    PointF at(20, 30);
    const auto step = [&] {
        const PointF to(at.X + 4, at.Y + 2);
        land->DragEditPoint(at, to, settings, true);
        at = to;
        return DrawWindow(*land, all);
    };
    step();
    step();

    // The far region turns black without the landmass being told: only a
    // repaint that reaches it shows it so.
    far.colour = 0xFF000000;
    far.UpdateRenderCache(false, RectF(0, 0, 0, 0));
    for (int k = 1; k <= 3; ++k) {
        const std::unique_ptr<Gdiplus::Bitmap> shown = step();
        Gdiplus::Color c;
        shown->GetPixel(1130, 830, &c);
        EXPECT_EQ(c.GetValue(), 0xFF22AA44u) << "step " << k;
    }
}

namespace {

// 48 lights over a root of 1300 x 1000 at places and of radii drawn from
// random, every fifth a beam.
void AddScatteredLights(CLandmassItem& root, CellSet& cells, std::mt19937& random)
{
    for (int i = 0; i < 48; ++i) {
        auto* light = ItemCast<CLightSourceItem>(CParentItem::NewChild(ItemType::LightSource, nullptr, nullptr));
        light->AddDrawingPoint(PointF(float(random() % 1300), float(random() % 1000)));
        CLightSourceProperties record;
        record.SetRadius(60 + double(random() % 140));
        if (i % 5 == 0) {
            record.SetAngle(60);
            record.SetRotation(double(random() % 360));
        }
        light->ApplyProperties(&record);
        light->CompleteCreation({});
        light->AttachRenderCache(cells.New());
        root.GetChildrenOfType(int(ItemType::LightSource))->push_back(light);
    }
}

}  // namespace

// Lights among lights on the map root, some of them beams, moved one at a
// time near and far (across the tiles of 512) with the composite repainted
// only where the light was and is, as a drag's steps (in its quicker look)
// and an undo repaint it: after each move the map shows as its composite
// rebuilt whole in the same look.
TEST(LandmassTiledCompositeDrawing, ALightMovedAmongLightsRepaintsAsAWholeRebuildInEitherLook)
{
    CellSet cells;
    CLandmassItem root;
    root.MakeBaseLandmass(cells.New(), wxSize(1300, 1000));
    std::mt19937 random(31);
    AddScatteredLights(root, cells, random);
    std::vector<CItem*>& lights = *root.GetChildrenOfType(int(ItemType::LightSource));
    const Gdiplus::Rect map(0, 0, 1300, 1000);
    for (const bool moving : {true, false}) {
        CViewContext context = root.GetViewState();
        context.Moving = moving;
        root.SetSelectionViewState(context);
        root.RebuildComposite(false, wxString());
        for (int step = 0; step < 8; ++step) {
            CItem& light = *lights[random() % lights.size()];
            const RectF was = light.GetBounds(false);
            // Every other move goes far: the two areas apart.
            const bool far = step % 2 == 1;
            Gdiplus::Matrix shift;
            shift.Translate(far ? float(int(random() % 900) - 450) : 3.0f,
                            far ? float(int(random() % 700) - 350) : -3.0f);
            light.ApplyTransform(shift, false, true, false);
            root.RebuildCompositeOver({was, light.GetBounds(false)}, false);
            const std::unique_ptr<Gdiplus::Bitmap> repainted = DrawWindow(root, map);
            root.RebuildComposite(false, wxString());
            EXPECT_EQ(FirstDifference(*repainted, *DrawWindow(root, map)), "")
                << (moving ? "dragging" : "still") << ", step " << step << (far ? " (far)" : " (near)");
        }
    }
}

// A map just opened, owing its tiles, painted while the program is idle a
// tile at a time, each tile in parts along the drawing order: its rooms,
// corridors and buildings, then its lights a run at a time, then the rest.
// However the parts are cut (by a count of lights that changes from part
// to part, or by a budget that lets each part paint the least), and
// whatever happens between two parts (a draw that needs the tile, a light
// already painted into it moved away, or deleted before any repaint over
// it), the map then shows the pixels of a
// map painted tile by tile whole and of one rebuilt whole; a tile shows
// only once its last part is painted.
TEST(LandmassTiledCompositeDrawing, AnOwedTilePaintedInPartsShowsAsTheTilePaintedWholeAndTheWholeRebuild)
{
    struct Root {
        Root()
        {
            root.MakeBaseLandmass(cells.New(), wxSize(1300, 1000));
            for (int i = 0; i < 12; ++i) {
                const float x = float(30 + i * 97 % 1150), y = float(20 + i * 61 % 900);
                std::unique_ptr<CItem> child;
                if (i % 3 == 0)
                    child = MakeRoom(x, y, 90, 70);
                else if (i % 3 == 1)
                    child = MakeCorridor({{PointF(x, y + 20), PointF(x + 140, y + 60)}}, {16});
                else
                    AddPaintedChild<CBuildingItem>(root, x, y, 80, 60, cells.New(),
                                                   0xFF000000u | (0x203040u * uint32_t(i + 1)));
                if (child) {
                    child->SetCacheSlots(cells.New(), cells.New());
                    root.GetChildrenOfType(child->GetType())->push_back(child.release());
                }
            }
            std::mt19937 random(11);
            AddScatteredLights(root, cells, random);
        }
        std::vector<CItem*>& Lights() { return *root.GetChildrenOfType(int(ItemType::LightSource)); }
        CellSet cells;
        CLandmassItem root;
    };
    enum class Between { Nothing, DrawOverTheTile, MoveAPaintedLight, DeleteAPaintedLight };
    struct Case {
        const char* what;
        // Lights a part, taken in turn; a budget of time a part (0: none).
        std::vector<size_t> lightsAPart;
        double budget;
        Between between;
    };
    const Case cases[] = {
        {"a light a part", {1}, 0, Between::Nothing},
        {"parts of changing sizes", {3, 1, 7, 2, 12}, 0, Between::Nothing},
        {"the least a part by the budget", {SIZE_MAX}, 1e-9, Between::Nothing},
        {"a draw over the tile between parts", {2, 5}, 0, Between::DrawOverTheTile},
        {"a painted light moved away between parts", {2, 5}, 0, Between::MoveAPaintedLight},
        {"a painted light deleted between parts", {2, 5}, 0, Between::DeleteAPaintedLight},
    };
    const Gdiplus::Rect map(0, 0, 1300, 1000);
    const RectF firstTile(0, 0, 512, 512);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Root parts, tiles, whole;
        for (Root* r : {&parts, &tiles}) {
            r->root.DeferPictures(RectF(0, 0, 1300, 1000));
            DrawWindow(r->root, Gdiplus::Rect(1200, 900, 50, 40));
            ASSERT_TRUE(r->root.OwesMapTiles());
        }
        // The first light painted on the first tile, moved to the far side
        // of the map on every map.
        const auto moveAPaintedLight = [&firstTile](Root& r) {
            for (CItem* light : r.Lights())
                if (CParentItem::RectsMeet(light->GetBounds(false), firstTile)) {
                    const RectF was = light->GetBounds(false);
                    Gdiplus::Matrix shift;
                    shift.Translate(600, 350);
                    light->ApplyTransform(shift, false, true, false);
                    r.root.RebuildCompositeOver({was, light->GetBounds(false)}, false);
                    return;
                }
        };
        // The same light taken out of the map and deleted; the repaint over
        // where it was has not come yet.
        const auto deleteAPaintedLight = [&firstTile](Root& r) {
            std::vector<CItem*>& lights = r.Lights();
            for (auto it = lights.begin(); it != lights.end(); ++it)
                if (CParentItem::RectsMeet((*it)->GetBounds(false), firstTile)) {
                    std::unique_ptr<CItem> gone(*it);
                    lights.erase(it);
                    return;
                }
        };
        int calls = 0;
        RectF area;
        for (; calls < 5000; ++calls) {
            if (calls == 3 && c.between != Between::Nothing) {
                // The first tile is under way: it does not show yet.
                ASSERT_EQ(area.X, 0);
                ASSERT_EQ(area.Y, 0);
                EXPECT_EQ(parts.root.GetMapTiles()->GetTile(0, 0), nullptr);
                if (c.between == Between::DrawOverTheTile)
                    DrawWindow(parts.root, Gdiplus::Rect(100, 120, 200, 150));
                else if (c.between == Between::MoveAPaintedLight)
                    for (Root* r : {&parts, &tiles, &whole})
                        moveAPaintedLight(*r);
                else
                    for (Root* r : {&parts, &tiles, &whole})
                        deleteAPaintedLight(*r);
            }
            if (!parts.root.PaintOwedMapTile(area, c.budget, c.lightsAPart[size_t(calls) % c.lightsAPart.size()]))
                break;
        }
        EXPECT_FALSE(parts.root.OwesMapTiles());
        // Six tiles, each over several calls.
        EXPECT_GT(calls, 6);
        while (tiles.root.PaintOwedMapTile(area)) {
        }
        const std::unique_ptr<Gdiplus::Bitmap> shown = DrawWindow(parts.root, map);
        EXPECT_EQ(FirstDifference(*shown, *DrawWindow(tiles.root, map)), "") << "against the tiles painted whole";
        EXPECT_EQ(FirstDifference(*shown, *DrawWindow(whole.root, map)), "") << "against the map drawn whole";
        parts.root.RebuildComposite(false, wxString());
        EXPECT_EQ(FirstDifference(*shown, *DrawWindow(parts.root, map)), "") << "against the map rebuilt whole";
    }
}

namespace {

// The most any channel of two bitmaps of one size differs by.
int MostDifference(Gdiplus::Bitmap& a, Gdiplus::Bitmap& b)
{
    int most = 0;
    for (int y = 0; y < int(a.GetHeight()); ++y)
        for (int x = 0; x < int(a.GetWidth()); ++x) {
            Gdiplus::Color ca, cb;
            a.GetPixel(x, y, &ca);
            b.GetPixel(x, y, &cb);
            for (int shift = 0; shift < 32; shift += 8)
                most = std::max(most, std::abs(int((ca.GetValue() >> shift) & 0xFF) - int((cb.GetValue() >> shift) & 0xFF)));
        }
    return most;
}

}  // namespace

// Selected lights dragged among lights over buildings on the map root, the
// composite repainted where each step's light was and is: each step shows
// as the map rebuilt whole in the drag's look (the lights that stay taken
// as one picture, so within a rounding), also after a step far off and
// after another light is taken and dragged in the same way; once the drag
// has ended, its area repainted shows exactly as the map rebuilt whole.
TEST(LandmassTiledCompositeDrawing, LightsDraggedAmongLightsShowAsTheMapRebuiltWholeAndExactlySoAfter)
{
    struct Root {
        Root()
        {
            root.MakeBaseLandmass(cells.New(), wxSize(1300, 1000));
            for (int i = 0; i < 12; ++i)
                AddPaintedChild<CBuildingItem>(root, float(60 + i * 97 % 1100), float(40 + i * 61 % 850), 120, 90,
                                               cells.New(), 0xFF000000u | (0x203040u * uint32_t(i + 1)));
            std::mt19937 random(7);
            AddScatteredLights(root, cells, random);
        }
        CItem& Light(size_t i) { return *(*root.GetChildrenOfType(int(ItemType::LightSource)))[i]; }
        void Look(bool moving)
        {
            CViewContext context = root.GetViewState();
            context.Moving = moving;
            root.SetSelectionViewState(context);
        }
        CellSet cells;
        CLandmassItem root;
    };
    Root dragged, whole;
    // Up to a level a light, of the few that meet anywhere.
    constexpr int kRounding = 4;
    const Gdiplus::Rect map(0, 0, 1300, 1000);
    for (Root* r : {&dragged, &whole}) {
        r->root.RebuildComposite(false, wxString());
        DrawWindow(r->root, map);
        r->Look(true);
    }
    RectF dragArea(0, 0, 0, 0);
    // Light i (selected when its drag starts) moved by (dx, dy) on both maps.
    const auto step = [&](size_t i, float dx, float dy, const char* what) {
        if (!dragged.Light(i).IsSelected()) {
            dragged.root.DeselectChildren(nullptr);
            dragged.root.SelectChild(&dragged.Light(i), PointF(0, 0), dragged.root.GetViewState(), false);
            ASSERT_TRUE(dragged.Light(i).IsSelected());
            dragged.Look(true);
        }
        Gdiplus::Matrix shift;
        shift.Translate(dx, dy);
        const RectF was = dragged.Light(i).GetBounds(false);
        for (Root* r : {&dragged, &whole})
            r->Light(i).ApplyTransform(shift, false, true, false);
        const RectF now = dragged.Light(i).GetBounds(false);
        RectF::Union(dragArea, dragArea.IsEmptyArea() ? was : dragArea, was);
        RectF::Union(dragArea, dragArea, now);
        dragged.root.RebuildCompositeOver({was, now}, false);
        whole.root.RebuildComposite(false, wxString());
        EXPECT_LE(MostDifference(*DrawWindow(dragged.root, map), *DrawWindow(whole.root, map)), kRounding) << what;
    };
    for (int k = 0; k < 4; ++k)
        step(3, k % 2 ? -3.0f : 4.0f, 3.0f, "a step near");
    step(3, 420, 260, "a step far off");
    step(3, -5, 2, "a step near the far place");
    for (int k = 0; k < 3; ++k)
        step(20, 6, -4, "a step of the light taken next");

    // The drag's end repaints its area in the still look.
    for (Root* r : {&dragged, &whole})
        r->Look(false);
    dragged.root.RebuildComposite(false, wxString(), false, dragArea);
    whole.root.RebuildComposite(false, wxString());
    EXPECT_EQ(FirstDifference(*DrawWindow(dragged.root, map), *DrawWindow(whole.root, map)), "");
}

// A room 500 x 300 at (100, 100) lit by a light of radius 420 at (160, 250),
// and a small room 20 x 60 beside the light, its left edge at pillarX - 10,
// that stops the light: a pillar on the map root, rebuilt whole.
namespace {
struct LitRoomBesideAPillar {
    explicit LitRoomBesideAPillar(float pillarX)
    {
        root.MakeBaseLandmass(cells.New(), wxSize(900, 600));
        auto lit = MakeRoom(100, 100, 500, 300);
        room = lit.get();
        room->SetCacheSlots(cells.New(), cells.New());
        CLightSourceProperties record;
        record.SetRadius(420);
        CLightSourceItem* light = PlacedLight(160, 250, record).release();
        light->AttachRenderCache(cells.New());
        List(*lit, ItemType::LightSource).push_back(light);
        root.GetChildrenOfType(int(ItemType::ClosedArea))->push_back(lit.release());
        auto small = MakeRoom(pillarX - 10, 220, 20, 60);
        pillar = small.get();
        pillar->SetCacheSlots(cells.New(), cells.New());
        root.GetChildrenOfType(int(ItemType::ClosedArea))->push_back(small.release());
        root.RebuildComposite(false, wxString());
    }
    CellSet cells;
    CLandmassItem root;
    CItem* room = nullptr;
    CItem* pillar = nullptr;
};
}  // namespace

// A lit room on the map root and a small walled room standing in it (a
// pillar), within its light's reach, dragged further from the light with
// the Transform tool while the frame tells of the drag, the lit room
// holding no selection but left drawn as dragged (as a view state pushed
// to the whole map during a drag leaves it): once the drag has ended, and
// after the move is undone and redone as the history's steps repaint it,
// the map shows exactly as the same map with the pillar laid there and
// rebuilt whole, the pillar's shadow moved all the way to the room's far
// wall, far outside the rectangles the pillar changed.
TEST(LandmassTiledCompositeDrawing, APillarDraggedInALitRoomMovesItsShadowAllAcrossTheRoom)
{
    using Root = LitRoomBesideAPillar;
    Root dragged(240), before(240), after(300);
    const Gdiplus::Rect map(0, 0, 900, 600);
    const auto shows = [&map](Root& r) { return DrawWindow(r.root, map); };
    ASSERT_NE(FirstDifference(*shows(before), *shows(after)), "");
    shows(dragged);

    // The frame tells of the drag from its first step to its end.
    CTestFrameAccess frame;
    frame.dragging = true;
    CViewContext context = ToolContext(TOOL_TRANSFORM);
    context.Moving = true;
    dragged.root.SetViewState(context);
    dragged.root.SelectChild(dragged.pillar, PointF(240, 250), context, false);
    ASSERT_TRUE(dragged.pillar->IsSelected());
    dragged.root.SetSelectionViewState(context);
    ASSERT_FALSE(dragged.pillar->BeginDrag(PointF(240, 250)));
    dragged.root.DragSelected(PointF(240, 250), PointF(270, 250), false, true, false, true, nullptr);
    dragged.root.DragSelected(PointF(270, 250), PointF(300, 250), false, true, true, true, nullptr);
    shows(dragged);
    uint8_t operation = DRAG_MOVE;
    std::vector<CItem*> released;
    dragged.root.EndDrag(TOOL_TRANSFORM, operation, &released, nullptr, 0, false);
    frame.dragging = false;
    ASSERT_TRUE(dragged.room->GetViewState().Moving);
    ASSERT_NEAR(dragged.pillar->GetBounds(false).X, after.pillar->GetBounds(false).X, 0.01);
    EXPECT_EQ(FirstDifference(*shows(dragged), *shows(after)), "") << "the drag's end";

    // An undo and a redo of the move: the pillar laid back and forth, the map
    // repainted where it was and is.
    for (const float dx : {-60.0f, 60.0f}) {
        const RectF was = dragged.pillar->GetBounds(false);
        Gdiplus::Matrix shift;
        shift.Translate(dx, 0);
        dragged.pillar->ApplyTransform(shift, false, true, false);
        dragged.root.RebuildCompositeOver({was, dragged.pillar->GetBounds(false)}, false);
        EXPECT_EQ(FirstDifference(*shows(dragged), *shows(dx < 0 ? before : after)), "")
            << (dx < 0 ? "the undo" : "the redo");
    }
}

// The same room and pillar with the room's composite not made yet (as a
// map just opened leaves the pictures it owes): the pillar moved and the
// map repainted where it was and is takes the room's light again over all
// it reaches, as the map rebuilt whole with the pillar there shows it.
TEST(LandmassTiledCompositeDrawing, APillarMovedBesideALitRoomNotYetMadeMovesItsShadowAllAcrossTheRoom)
{
    using Root = LitRoomBesideAPillar;
    Root edited(240), after(300);
    const Gdiplus::Rect map(0, 0, 900, 600);
    const auto shows = [&map](Root& r) { return DrawWindow(r.root, map); };
    ASSERT_NE(FirstDifference(*shows(edited), *shows(after)), "");
    Gdiplus::Bitmap** composite = edited.room->GetRenderCacheSlot2();
    ASSERT_TRUE(composite && *composite);
    delete *composite;
    *composite = nullptr;

    const RectF was = edited.pillar->GetBounds(false);
    Gdiplus::Matrix shift;
    shift.Translate(60, 0);
    edited.pillar->ApplyTransform(shift, false, true, false);
    edited.root.RebuildCompositeOver({was, edited.pillar->GetBounds(false)}, false);
    EXPECT_EQ(FirstDifference(*shows(edited), *shows(after)), "");
}

// Ends of walls drawn among many on a landmass, each joining the wall it
// starts on (and a second one its far end meets), repaint the tiles over
// the joins through the landmass's index of where its children lie: each
// end's window shows what the same walls rebuilt whole show. (The test
// programs also hold each repaint's children to a walk of every child.)
TEST(LandmassTiledCompositeDrawing, EndsJoinedAmongManyWallsShowWhatTheWallsRebuiltWholeShow)
{
    TiledFrom always(kAlwaysTiled);
    CellSet cells;
    const auto make = [&cells] {
        return ManyChildren(cells, RectF(20, 30, 2600, 2000), ItemType::CityWall, 400, [&cells](int i) {
            const float x = float(60 + i % 20 * 125), y = float(60 + i / 20 * 95);
            std::unique_ptr<CCityWallItem> wall = MakeCityWall({{{PointF(x, y), PointF(x + 50, y)}, 12}});
            wall->AttachCacheSlotPair(cells.New(), cells.New());
            return wall.release();
        });
    };
    const std::unique_ptr<CLandmassItem> tiled = make(), whole = make();
    tiled->RebuildComposite(false, wxString());
    DrawWindow(*tiled, Gdiplus::Rect(0, 0, 2660, 2060));
    for (int n = 0; n < 24; ++n) {
        SCOPED_TRACE(testing::Message() << "end " << n);
        // From the end of wall k to past the start of the one below it
        // and to its right.
        const size_t k = size_t(n * 47 % 380);
        const auto end = [k](CLandmassItem& land) {
            const PointF at = (*land.GetChildrenOfType(int(ItemType::CityWall)))[k]->GetLastPoint();
            std::unique_ptr<CCityWallItem> drawn =
                MakeCityWall({{{at, PointF(at.X + 60, at.Y + 40), PointF(at.X + 78, at.Y + 95)}, 12}});
            DrawnWithMerge(*drawn, true);
            RectF dirty(0, 0, 0, 0);
            land.AddChild(*drawn, CViewContext(), dirty, 1);
            return at;
        };
        const PointF at = end(*tiled);
        {
            TiledFrom never(kNeverTiled);
            end(*whole);
            whole->RebuildComposite(false, wxString());
        }
        ASSERT_EQ(tiled->GetChildrenOfType(int(ItemType::CityWall))->size(),
                  whole->GetChildrenOfType(int(ItemType::CityWall))->size());
        const Gdiplus::Rect window(int(at.X) - 150, int(at.Y) - 120, 360, 300);
        std::unique_ptr<Gdiplus::Bitmap> expected;
        {
            TiledFrom never(kNeverTiled);
            expected = DrawWindow(*whole, window);
        }
        const std::unique_ptr<Gdiplus::Bitmap> shown = DrawWindow(*tiled, window);
        EXPECT_EQ(FirstDifference(*shown, *expected), "");
    }
    EXPECT_LT(tiled->GetChildrenOfType(int(ItemType::CityWall))->size(), 400u) << "some ends joined two walls";
}

namespace {

// A map root of 1300 x 1000 (three by two tiles of 512) with buildings
// across the tiles' edges, most of which stop light, and lights about them
// reaching over the edges (one of them a beam), nothing of it made yet.
struct LightsAmongBuildingsAtTileEdges {
    LightsAmongBuildingsAtTileEdges()
    {
        root.MakeBaseLandmass(cells.New(), wxSize(1300, 1000));
        struct Building {
            RectF at;
            bool stopsLight;
        };
        for (const Building& b : {Building{RectF(480, 200, 60, 50), true}, Building{RectF(200, 490, 80, 40), true},
                                  Building{RectF(700, 300, 80, 60), false}, Building{RectF(1000, 600, 50, 80), true},
                                  Building{RectF(560, 470, 30, 70), true}}) {
            auto* building = new CBuildingItem();
            building->GetPath()->AddRectangle(b.at);
            CBuildingProperties record = *static_cast<CBuildingProperties*>(building->GetProperties());
            record.SetLightBlocking(b.stopsLight);
            building->ApplyProperties(&record);
            building->AttachRenderCache(cells.New());
            root.GetChildrenOfType(int(ItemType::Building))->push_back(building);
        }
        struct Light {
            PointF at;
            double radius, angle, rotation;
        };
        for (const Light& l : {Light{{440, 230}, 150, 360, 0}, Light{{600, 180}, 120, 360, 0},
                               Light{{240, 440}, 160, 360, 0}, Light{{260, 600}, 130, 360, 0},
                               Light{{940, 640}, 180, 360, 0}, Light{{1100, 560}, 100, 360, 0},
                               Light{{530, 520}, 200, 360, 0}, Light{{640, 420}, 170, 70, 200}}) {
            CLightSourceProperties record;
            record.SetRadius(l.radius);
            record.SetAngle(l.angle);
            record.SetRotation(l.rotation);
            CLightSourceItem* light = PlacedLight(l.at.X, l.at.Y, record).release();
            light->AttachRenderCache(cells.New());
            root.GetChildrenOfType(int(ItemType::LightSource))->push_back(light);
        }
    }
    CellSet cells;
    CLandmassItem root;
};

// Each building moved by (-37, 23); with repaint, the composite repainted
// where it was and is with the lights that reach there, as an edit
// repaints it.
void MoveBuildings(LightsAmongBuildingsAtTileEdges& m, bool repaint)
{
    for (CItem* building : *m.root.GetChildrenOfType(int(ItemType::Building))) {
        RectF was = building->GetBounds(false);
        Gdiplus::Matrix shift;
        shift.Translate(-37, 23);
        building->ApplyTransform(shift, false, true, false);
        if (!repaint)
            continue;
        building->UpdateRenderCache(false, RectF(0, 0, 0, 0));
        RectF now = building->GetBounds(false);
        m.root.AddLightSourceBounds(was);
        m.root.AddLightSourceBounds(now);
        m.root.RebuildCompositeOver({was, now}, false);
    }
}

const Gdiplus::Rect kLitMap(0, 0, 1300, 1000);

// How the map comes to be painted, against the same map rebuilt whole
// (its buildings moved first when moved is set).
struct LitTilesCase {
    const char* name;
    bool moved;
    std::function<void(LightsAmongBuildingsAtTileEdges&)> paint;
    friend void PrintTo(const LitTilesCase& c, std::ostream* out) { *out << c.name; }
};

const LitTilesCase kLitTilesCases[] = {
    {"OwedTilesPaintedOneARound", false,
     [](LightsAmongBuildingsAtTileEdges& m) {
         // As an opened map while the program is idle: a corner drawn first,
         // then a tile a round.
         m.root.DeferPictures(RectF(0, 0, 1300, 1000));
         DrawWindow(m.root, Gdiplus::Rect(1200, 900, 50, 40));
         RectF area;
         for (int tiles = 0; tiles < 12 && m.root.PaintOwedMapTile(area); ++tiles) {
         }
         EXPECT_FALSE(m.root.OwesMapTiles());
     }},
    {"OwedTilesPaintedInParts", false,
     [](LightsAmongBuildingsAtTileEdges& m) {
         // The same, each tile painted over several rounds, three lights a
         // part.
         m.root.DeferPictures(RectF(0, 0, 1300, 1000));
         DrawWindow(m.root, Gdiplus::Rect(1200, 900, 50, 40));
         RectF area;
         for (int parts = 0; parts < 5000 && m.root.PaintOwedMapTile(area, 0, 3); ++parts) {
         }
         EXPECT_FALSE(m.root.OwesMapTiles());
     }},
    {"OwedTilesPaintedByOneDraw", false,
     [](LightsAmongBuildingsAtTileEdges& m) {
         // A window over every tile drawn first paints them in one go.
         m.root.DeferPictures(RectF(0, 0, 1300, 1000));
         DrawWindow(m.root, kLitMap);
         EXPECT_FALSE(m.root.OwesMapTiles());
     }},
    {"BuildingsMovedAcrossTheEdges", true,
     [](LightsAmongBuildingsAtTileEdges& m) {
         // Rebuilt whole, then repainted over each move's areas (several
         // tiles each).
         m.root.RebuildComposite(false, wxString());
         DrawWindow(m.root, kLitMap);
         MoveBuildings(m, true);
     }},
};

class LitMapTiles : public ::testing::TestWithParam<LitTilesCase> {};

}  // namespace

// Lights among buildings that stop them, across the edges of the map
// root's tiles: however the tiles come to be painted (owed after an open
// and painted one a round while the program is idle, or several by one
// draw, or repainted over an edit's areas), the map shows exactly what the
// same map rebuilt whole shows.
TEST_P(LitMapTiles, ShowTheMapRebuiltWhole)
{
    LightsAmongBuildingsAtTileEdges painted, whole;
    GetParam().paint(painted);
    if (GetParam().moved)
        MoveBuildings(whole, false);
    whole.root.RebuildComposite(false, wxString());
    EXPECT_EQ(FirstDifference(*DrawWindow(painted.root, kLitMap), *DrawWindow(whole.root, kLitMap)), "");
}

INSTANTIATE_TEST_SUITE_P(Paints, LitMapTiles, ::testing::ValuesIn(kLitTilesCases),
                         [](const ::testing::TestParamInfo<LitTilesCase>& info) { return info.param.name; });

// A map of the largest size with a few lights far apart, owing its
// pictures as a map just made or opened does before its first draw: a
// light dragged and then moved in the still look, its composite repainted
// over where the light was and is, paints no tile of the map while it owes
// them (a map this large is shown by no window until drawn), and the first
// draw after shows what the same map rebuilt whole shows.
TEST(LandmassTiledCompositeDrawing, ALightMovedOnALargeMapOwingItsPicturesPaintsNoTileUntilDrawn)
{
    const wxSize size(20000, 15000);
    struct Root {
        explicit Root(const wxSize& size)
        {
            root.MakeBaseLandmass(cells.New(), size);
            for (int i = 0; i < 6; ++i) {
                auto* light =
                    ItemCast<CLightSourceItem>(CParentItem::NewChild(ItemType::LightSource, nullptr, nullptr));
                light->AddDrawingPoint(PointF(float(300 + i * 2900), float(400 + i * 1700)));
                CLightSourceProperties record;
                record.SetRadius(120 + 20 * i);
                light->ApplyProperties(&record);
                light->CompleteCreation({});
                light->AttachRenderCache(cells.New());
                root.GetChildrenOfType(int(ItemType::LightSource))->push_back(light);
            }
        }
        CItem& Light(size_t i) { return *(*root.GetChildrenOfType(int(ItemType::LightSource)))[i]; }
        CellSet cells;
        CLandmassItem root;
    };
    Root owing(size), whole(size);
    owing.root.DeferPictures(RectF(0, 0, float(size.x), float(size.y)));
    whole.root.RebuildComposite(false, wxString());
    for (const bool moving : {true, false}) {
        for (Root* r : {&owing, &whole}) {
            CViewContext context = r->root.GetViewState();
            context.Moving = moving;
            r->root.SetSelectionViewState(context);
        }
        for (int step = 0; step < 3; ++step) {
            Gdiplus::Matrix shift;
            shift.Translate(moving ? 3.0f : 40.0f, moving ? 3.0f : -25.0f);
            const RectF was = owing.Light(0).GetBounds(false);
            for (Root* r : {&owing, &whole})
                r->Light(0).ApplyTransform(shift, false, true, false);
            owing.root.RebuildCompositeOver({was, owing.Light(0).GetBounds(false)}, false);
            const CTiledPicture* tiles = owing.root.GetMapTiles();
            EXPECT_EQ(tiles ? tiles->GetTileCount() : 0, 0u) << (moving ? "dragging" : "still") << ", step " << step;
        }
    }
    whole.root.RebuildComposite(false, wxString());
    // About the moved light, and about the next across a tile's edge.
    for (const Gdiplus::Rect& window : {Gdiplus::Rect(0, 0, 700, 700), Gdiplus::Rect(2900, 1800, 600, 600)})
        EXPECT_EQ(FirstDifference(*DrawWindow(owing.root, window), *DrawWindow(whole.root, window)), "")
            << window.X << ", " << window.Y;
}
