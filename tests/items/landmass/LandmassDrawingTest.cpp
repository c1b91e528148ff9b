// The landmass on a graphics: its own drawing, the composite of it with its
// children, the export rendering of the children, finishing a drawn
// landmass, edit-point drags, and the parent items' refresh.
#include "items/landmass/LandmassItem.h"

#include "render/svg/SVGWriter.h"
#include "items/building/BuildingItem.h"
#include "items/feature/FeatureItem.h"
#include "items/label/LabelItem.h"
#include "items/line/LineItem.h"
#include "items/landmass/LandmassTestItems.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <memory>
#include <random>

using namespace qlmtest;
using Gdiplus::PointF;
using Gdiplus::RectF;

namespace {

constexpr Gdiplus::ARGB kWhite = 0xFFFFFFFF;
constexpr Gdiplus::ARGB kBlack = 0xFF000000;

// A white PARGB canvas with a graphics on it.
struct Canvas {
    explicit Canvas(int w = 200, int h = 200) : bitmap(w, h, Gdiplus::PixelFormat32bppPARGB), g(&bitmap)
    {
        g.Clear(Gdiplus::Color(kWhite));
    }
    Gdiplus::ARGB At(int x, int y)
    {
        Gdiplus::Color c;
        bitmap.GetPixel(x, y, &c);
        return c.GetValue();
    }
    Gdiplus::Bitmap bitmap;
    Gdiplus::Graphics g;
};

// Cache cells as the document lends them.
struct Cells {
    ~Cells()
    {
        delete first;
        delete second;
    }
    Gdiplus::Bitmap* first = nullptr;
    Gdiplus::Bitmap* second = nullptr;
};

void Edit(CLandmassItem& land, const std::function<void(CLandmassProperties&)>& change)
{
    CLandmassProperties properties = land.GetLandmassProperties();
    change(properties);
    land.ApplyProperties(&properties);
}

// The landmass tool's Line pen through the points, finished into the cells.
std::unique_ptr<CLandmassItem> DrawWithLine(const std::vector<PointF>& points, Cells& cells, std::mt19937* random)
{
    auto land = std::make_unique<CLandmassItem>();
    CViewContext context;
    context.Random = random;
    land->SetViewState(context);
    CLandmassToolSettings settings;
    settings.PenType = CToolSettings::kPenLine;
    land->ApplyToolSettings(settings);
    for (const PointF& p : points)
        land->AddDrawingPoint(p);
    land->FinishDrawing(nullptr, nullptr, &cells.first, &cells.second, false, 0.6, false);
    return land;
}

const std::vector<PointF> kSquare{{10, 10}, {110, 10}, {110, 110}, {10, 110}};

// How many pixels of the map root's composite over a white map of width x
// height differ from the children drawn in turn on one bitmap of the map.
int DifferencesFromChildrenInTurn(CLandmassItem& root, const std::vector<CItem*>& children, int width, int height)
{
    Gdiplus::Bitmap whole(width, height, Gdiplus::PixelFormat32bppPARGB);
    {
        Gdiplus::Graphics g(&whole);
        for (CItem* child : children)
            child->DrawCached(&g);
    }
    Canvas expected(width, height);
    expected.g.DrawImage(&whole, 0.0f, 0.0f);
    Canvas tiled(width, height);
    root.DrawCached(&tiled.g);
    const std::vector<Gdiplus::ARGB> want = AllPixels(expected.bitmap), got = AllPixels(tiled.bitmap);
    int count = 0;
    for (size_t i = 0; i < want.size(); ++i)
        count += want[i] != got[i];
    return count;
}

}  // namespace

TEST(LandmassDrawing, AFinishedLineLandmassDrawsThroughItsComposite)
{
    std::mt19937 random(7);
    Cells cells;
    auto land = DrawWithLine(kSquare, cells, &random);
    const RectF b = land->GetBounds(false);
    EXPECT_EQ(b.X, 6);
    EXPECT_EQ(b.Y, 6);
    EXPECT_EQ(b.Width, 108);
    EXPECT_EQ(b.Height, 108);

    Canvas filled;
    land->DrawCached(&filled.g);
    EXPECT_EQ(filled.At(60, 60), 0xFFC6A26Fu);
    EXPECT_EQ(filled.At(10, 60), kBlack);
    EXPECT_EQ(filled.At(150, 150), kWhite);
    EXPECT_EQ(filled.At(3, 60), kWhite);

    Edit(*land, [](CLandmassProperties& p) {
        CSolidFillProp fill = p.GetSolidFill();
        fill.SetShow(false);
        p.SetSolidFill(fill);
    });
    land->UpdateRenderCache(false, RectF(0, 0, 0, 0));
    land->RebuildComposite(false, wxString());
    Canvas hidden;
    land->DrawCached(&hidden.g);
    EXPECT_EQ(hidden.At(60, 60), kWhite);
    EXPECT_EQ(hidden.At(10, 60), kBlack);

    // While it is moved only the outline shows.
    Edit(*land, [](CLandmassProperties& p) {
        CSolidFillProp fill = p.GetSolidFill();
        fill.SetShow(true);
        p.SetSolidFill(fill);
    });
    CViewContext moving = land->GetViewState();
    moving.Moving = true;
    land->SetViewState(moving);
    land->SetSelected(true, PointF(60, 60), moving);
    land->UpdateRenderCache(false, RectF(0, 0, 0, 0));
    land->RebuildComposite(false, wxString());
    Canvas moved;
    land->DrawCached(&moved.g);
    EXPECT_EQ(moved.At(60, 60), kWhite);
    EXPECT_EQ(moved.At(10, 60), kBlack);
}

// The landmass's name is part of its picture: a picture rebuilt while the
// landmass is hidden (a change next to it, a step of the history) still
// holds the name, so that the landmass shows whole once it is shown again.
TEST(LandmassDrawing, APictureRebuiltWhileHiddenShowsTheNameOnceShownAgain)
{
    std::mt19937 random(7);
    Cells cells;
    auto land = DrawWithLine({{10, 10}, {190, 10}, {190, 190}, {10, 190}}, cells, &random);
    Edit(*land, [](CLandmassProperties& p) {
        CNameProp name = p.GetName();
        name.SetName(wxS("Isle of Rime"));
        p.SetName(name);
    });
    ASSERT_TRUE(land->GetShowAutoLabel());
    land->UpdateRenderCache(false, RectF(0, 0, 0, 0));
    land->RebuildComposite(false, wxString());
    const auto picture = [&] {
        Canvas canvas;
        land->DrawCached(&canvas.g);
        std::vector<Gdiplus::ARGB> pixels;
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < 200; ++x)
                pixels.push_back(canvas.At(x, y));
        return pixels;
    };
    const std::vector<Gdiplus::ARGB> shown = picture();
    // The name: dark pixels well inside the coast.
    int ink = 0;
    for (int y = 40; y < 160; ++y)
        for (int x = 40; x < 160; ++x)
            ink += (shown[size_t(y) * 200 + size_t(x)] & 0xFFFFFF) < 0x404040;
    ASSERT_GT(ink, 20);

    land->SetShown(false);
    land->RebuildComposite(false, wxString());
    land->RebuildComposite(false, wxString(), false, RectF(20, 60, 160, 80));
    land->SetShown(true);
    EXPECT_TRUE(picture() == shown);
}

TEST(LandmassDrawing, TheMapRootDrawsNothingAndItsOneSlotIsTheComposite)
{
    CLandmassItem root;
    Gdiplus::Bitmap* cell = nullptr;
    root.InitBaseLandmass(nullptr, nullptr, &cell, wxSize(120, 80));
    EXPECT_EQ(root.GetRenderCacheSlot(), nullptr);
    EXPECT_EQ(root.GetRenderCacheSlot2(), &cell);
    // The composite of a map holding nothing keeps no pixel at all.
    EXPECT_EQ(cell, nullptr);
    ASSERT_NE(root.GetMapTiles(), nullptr);
    EXPECT_EQ(root.GetMapTiles()->GetTileCount(), 0u);

    Canvas canvas;
    root.Draw(&canvas.g, false, false, 1.0);
    root.Draw(&canvas.g, true, false, 2.0);
    root.DrawCached(&canvas.g);
    EXPECT_EQ(canvas.At(0, 0), kWhite);
    EXPECT_EQ(canvas.At(60, 40), kWhite);
    delete cell;
}

TEST(LandmassDrawing, TheMapCompositeKeepsTilesOnlyWhereSomethingIsAndLooksAsOneBitmapOfTheMap)
{
    // A map of 1500 x 1100 (tiles of 512: three by three) with a contour
    // region across the corner of four tiles and one inside a single tile
    // (the map's regions lie under the landmasses, out of its composite).
    CellSet cells;
    CLandmassItem root;
    root.InitBaseLandmass(nullptr, nullptr, cells.New(), wxSize(1500, 1100));
    auto& corner = AddPaintedChild<CContourRegionItem>(root, 500, 500, 30, 30, cells.New());
    auto& single = AddPaintedChild<CContourRegionItem>(root, 1200, 900, 40, 40, cells.New(), 0xFFCC4422);
    root.RebuildComposite(false, wxString());

    // What one bitmap of the whole map, the children drawn on it in turn,
    // shows over a white map.
    auto wholeMapLook = [&] {
        Gdiplus::Bitmap whole(1500, 1100, Gdiplus::PixelFormat32bppPARGB);
        {
            Gdiplus::Graphics g(&whole);
            corner.DrawCached(&g);
            single.DrawCached(&g);
        }
        auto canvas = std::make_unique<Canvas>(1500, 1100);
        canvas->g.DrawImage(&whole, 0.0f, 0.0f);
        return canvas;
    };
    auto differences = [&] {
        const std::unique_ptr<Canvas> expected = wholeMapLook();
        Canvas tiled(1500, 1100);
        root.DrawCached(&tiled.g);
        int count = 0;
        for (int y = 0; y < 1100; ++y)
            for (int x = 0; x < 1500; ++x)
                count += tiled.At(x, y) != expected->At(x, y);
        return count;
    };
    ASSERT_NE(wholeMapLook()->At(515, 515), kWhite) << "the regions should show";
    EXPECT_EQ(root.GetMapTiles()->GetTileCount(), 5u);
    EXPECT_EQ(differences(), 0);

    // The single region moves up into the top row: a rebuild of the area it
    // left and entered drops the tile it left.
    const RectF before = single.GetBounds(false);
    single.Rect(1100, 50, 40, 40);
    single.UpdateRenderCache(false, RectF(0, 0, 0, 0));
    RectF dirty;
    RectF::Union(dirty, before, single.GetBounds(false));
    root.RebuildComposite(false, wxString(), false, dirty);
    EXPECT_EQ(root.GetMapTiles()->GetTile(2, 1), nullptr);
    EXPECT_NE(root.GetMapTiles()->GetTile(2, 0), nullptr);
    EXPECT_EQ(root.GetMapTiles()->GetTileCount(), 5u);
    EXPECT_EQ(differences(), 0);
}

TEST(LandmassDrawing, ThroughADragTheMapCompositeShowsItsChildrenAsTheyMoveComeAndGo)
{
    // A map of 1500 x 1100 (tiles of 512) in a drag (its context says
    // Moving), with two overlapping regions at the corner of four tiles and
    // one apart. Each change is followed by a rebuild over where the child
    // it changed was and is, as a drag step rebuilds: a region moved by more
    // than its size, three times, across the corner; a region added; one
    // taken away. After each, the composite looks as the children drawn in
    // turn on one bitmap of the map.
    CellSet cells;
    CLandmassItem root;
    root.InitBaseLandmass(nullptr, nullptr, cells.New(), wxSize(1500, 1100));
    std::vector<CItem*>& regions = *root.GetChildrenOfType(static_cast<int>(ItemType::ContourRegion));
    auto& moved = AddPaintedChild<CContourRegionItem>(root, 480, 480, 50, 50, cells.New());
    AddPaintedChild<CContourRegionItem>(root, 520, 500, 40, 40, cells.New(), 0xFFCC4422);
    AddPaintedChild<CContourRegionItem>(root, 1200, 900, 40, 40, cells.New(), 0xFF22AA44);
    root.RebuildComposite(false, wxString());
    CViewContext dragging;
    dragging.Moving = true;
    root.SetViewState(dragging);

    auto differences = [&] { return DifferencesFromChildrenInTurn(root, regions, 1500, 1100); };
    auto rebuildOver = [&root](const RectF& was, const RectF& is) {
        RectF dirty;
        RectF::Union(dirty, was, is);
        root.RebuildComposite(false, wxString(), false, dirty);
    };
    auto moveTo = [&](float x, float y) {
        const RectF was = moved.GetBounds(false);
        moved.Rect(x, y, 50, 50);
        moved.UpdateRenderCache(false, RectF(0, 0, 0, 0));
        rebuildOver(was, moved.GetBounds(false));
    };
    // The first rebuild of the drag, over where nothing changed.
    rebuildOver(RectF(0, 0, 10, 10), RectF(0, 0, 10, 10));
    ASSERT_EQ(differences(), 0);

    const PointF places[] = {{560, 400}, {640, 560}, {420, 600}};
    for (const PointF& to : places) {
        moveTo(to.X, to.Y);
        EXPECT_EQ(differences(), 0) << "moved to (" << to.X << ", " << to.Y << ")";
    }

    auto& added = AddPaintedChild<CContourRegionItem>(root, 700, 700, 30, 30, cells.New(), 0xFF8844CC);
    added.UpdateRenderCache(false, RectF(0, 0, 0, 0));
    rebuildOver(added.GetBounds(false), added.GetBounds(false));
    EXPECT_EQ(differences(), 0) << "a region added";

    CItem* gone = regions[2];
    const RectF was = gone->GetBounds(false);
    regions.erase(regions.begin() + 2);
    rebuildOver(was, was);
    delete gone;
    EXPECT_EQ(differences(), 0) << "a region taken away";

    // The drag's further steps still find the moved region.
    moveTo(300, 300);
    EXPECT_EQ(differences(), 0) << "moved after the others changed";
}

TEST(LandmassDrawing, PartialRebuildsOutsideADragShowTheChildrenAsTheyComeGoMoveAndReorder)
{
    // A map of 1100 x 800 (tiles of 512) with overlapping regions of many
    // colours. Each random change, outside a drag, is followed by a rebuild
    // over where the changed child was and is: a region added at the end or
    // first (under the others), one moved near or far, one taken away, one
    // replaced in its place by a new one elsewhere. After each, the
    // composite looks as the children drawn in turn on one bitmap of the
    // map.
    CellSet cells;
    CLandmassItem root;
    root.InitBaseLandmass(nullptr, nullptr, cells.New(), wxSize(1100, 800));
    std::vector<CItem*>& regions = *root.GetChildrenOfType(static_cast<int>(ItemType::ContourRegion));
    std::mt19937 random(126);
    auto coordinate = [&](float span) { return std::uniform_real_distribution<float>(-20, span)(random); };
    auto colour = [&] { return Gdiplus::ARGB(0xFF000000u | (random() & 0xFFFFFFu)); };
    std::vector<std::unique_ptr<CItem>> gone;
    auto newRegion = [&] {
        auto* region = new TPaintedChild<CContourRegionItem>();
        region->Rect(coordinate(1100), coordinate(800), 20 + float(random() % 90), 20 + float(random() % 60));
        region->colour = colour();
        region->AttachRenderCache(cells.New());
        region->UpdateRenderCache(false, RectF(0, 0, 0, 0));
        return region;
    };
    for (int i = 0; i < 40; ++i)
        regions.push_back(newRegion());
    root.RebuildComposite(false, wxString());

    auto differences = [&] { return DifferencesFromChildrenInTurn(root, regions, 1100, 800); };
    ASSERT_EQ(differences(), 0);
    const char* const kinds[] = {"added last", "added first", "moved near", "moved far", "taken away", "replaced"};
    for (int step = 0; step < 24; ++step) {
        const int kind = int(random() % 6);
        const size_t at = random() % regions.size();
        std::vector<RectF> areas;
        switch (kind) {
        case 0:
        case 1:
            regions.insert(kind == 0 ? regions.end() : regions.begin(), newRegion());
            areas.push_back((kind == 0 ? regions.back() : regions.front())->GetBounds(false));
            break;
        case 2:
        case 3: {
            auto& moved = static_cast<TPaintedChild<CContourRegionItem>&>(*regions[at]);
            const RectF was = moved.GetBounds(false);
            if (kind == 2)
                moved.Rect(was.X + 9, was.Y - 6, was.Width, was.Height);
            else
                moved.Rect(coordinate(1100), coordinate(800), was.Width, was.Height);
            moved.UpdateRenderCache(false, RectF(0, 0, 0, 0));
            areas = {was, moved.GetBounds(false)};
            break;
        }
        case 4:
            areas.push_back(regions[at]->GetBounds(false));
            gone.emplace_back(regions[at]);
            regions.erase(regions.begin() + std::ptrdiff_t(at));
            break;
        default:
            areas.push_back(regions[at]->GetBounds(false));
            gone.emplace_back(regions[at]);
            regions[at] = newRegion();
            areas.push_back(regions[at]->GetBounds(false));
            break;
        }
        root.RebuildCompositeOver(areas, false);
        ASSERT_EQ(differences(), 0) << "step " << step << ": a region " << kinds[kind];
    }
}

TEST(LandmassDrawing, ARebuildOverSeveralAreasPaintsThemAsAWholeRebuildAndNothingBetween)
{
    // A faded map with two contour regions at opposite corners and one
    // between.
    CellSet cells;
    CLandmassItem root;
    root.InitBaseLandmass(nullptr, nullptr, cells.New(), wxSize(1500, 1100));
    Edit(root, [](CLandmassProperties& p) { p.SetOpacity(50); });
    auto& a = AddPaintedChild<CContourRegionItem>(root, 100, 100, 40, 40, cells.New());
    auto& b = AddPaintedChild<CContourRegionItem>(root, 1300, 900, 40, 40, cells.New(), 0xFFCC4422);
    auto& c = AddPaintedChild<CContourRegionItem>(root, 700, 500, 40, 40, cells.New(), 0xFF22AA44);
    root.RebuildComposite(false, wxString());
    auto look = [&root] {
        auto canvas = std::make_unique<Canvas>(1500, 1100);
        root.DrawCached(&canvas->g);
        return canvas;
    };
    const Gdiplus::ARGB between = look()->At(720, 520);
    ASSERT_NE(between, kWhite);

    // a and b move by 20 (a's two areas overlap); c changes its colour
    // without the map being told.
    a.Rect(120, 120, 40, 40);
    b.Rect(1320, 920, 40, 40);
    c.colour = kBlack;
    for (CItem* child : {static_cast<CItem*>(&a), static_cast<CItem*>(&b), static_cast<CItem*>(&c)})
        child->UpdateRenderCache(false, RectF(0, 0, 0, 0));
    // (Each picture reaches a pixel past its outline.)
    root.RebuildCompositeOver({RectF(99, 99, 42, 42), RectF(119, 119, 42, 42), RectF(1299, 899, 62, 62)}, false);
    const std::unique_ptr<Canvas> partial = look();
    EXPECT_EQ(partial->At(720, 520), between) << "nothing between the areas is repainted";

    // Inside the areas (faded once, also where they overlap) and around
    // them, what a whole rebuild paints.
    root.RebuildComposite(false, wxString());
    const std::unique_ptr<Canvas> whole = look();
    ASSERT_NE(whole->At(720, 520), between);
    int differences = 0;
    for (int y = 0; y < 1100; ++y)
        for (int x = 0; x < 1500; ++x)
            if (!(x >= 699 && x < 742 && y >= 499 && y < 542))
                differences += partial->At(x, y) != whole->At(x, y);
    EXPECT_EQ(differences, 0);
}

namespace {

// A selected child of a landmass moved as an arrow key moves it.
enum class Nudged { Symbol, Building, Region };

struct NudgeCase {
    const char* name;
    Nudged moved;  // the symbol, a building beside it, or the region under both
    float x, dx, dy;
    bool onlyWhereItWas;
};

const NudgeCase kNudges[] = {
    {"SymbolRight", Nudged::Symbol, 100, 1, 0, true},
    {"SymbolDown", Nudged::Symbol, 100, 0, 10, true},
    // Past the coast the landmass's extent grows: rebuilt whole.
    {"SymbolOutOverTheCoast", Nudged::Symbol, 385, 10, 0, false},
    // A building's walls, roof and shading move with it and nowhere else.
    {"BuildingRight", Nudged::Building, 100, 1, 0, true},
    {"BuildingUp", Nudged::Building, 100, 0, -10, true},
    {"Region", Nudged::Region, 100, 1, 0, false},
};

class LandmassNudge : public ::testing::TestWithParam<NudgeCase> {};

// A painted symbol of one picture, side x side, its top-left corner at
// (x, y).
TPaintedChild<CFeatureItem>& AddSymbol(CParentItem& parent, float x, float y, float side, Gdiplus::Bitmap** cell,
                                       Gdiplus::ARGB colour)
{
    auto& symbol = AddPaintedChild<CFeatureItem>(parent, x, y, side, side, cell, colour);
    symbol.SetType(CFeatureItem::FEATURE_SINGLE);
    symbol.SetImageSize(Gdiplus::SizeF(side, side));
    symbol.MoveCenterTo(PointF(x + side / 2, y + side / 2), false);
    symbol.RebuildSelectionBox();
    return symbol;
}

}  // namespace

TEST_P(LandmassNudge, TheCompositeIsRepaintedWhereTheSymbolWasAndIsAsAWholeRebuildPaintsIt)
{
    const NudgeCase& nudge = GetParam();
    // A faded landmass with a region, a symbol over it and a second symbol
    // far away.
    CellSet cells;
    auto land = MakeLandmass(0, 0, 400, 300);
    land->SetCacheSlots(cells.New(), cells.New());
    Edit(*land, [](CLandmassProperties& p) { p.SetOpacity(80); });
    auto& region = AddPaintedChild<CRegionItem>(*land, 40, 40, 200, 150, cells.New());
    auto& symbol = AddSymbol(*land, nudge.x, 100, 30, cells.New(), 0xFFCC4422);
    auto& far = AddSymbol(*land, 300, 220, 30, cells.New(), 0xFF22AA44);
    // A shaded, roofed building of the default look, half over the region.
    auto* building = new THitChild<CBuildingItem>();
    building->AddDrawingPoint(PointF(nudge.x - 20, 150));
    building->BeginStroke(PointF(nudge.x + 40, 200));
    building->CompleteCreation({});
    building->AttachRenderCache(cells.New());
    land->GetChildrenOfType(int(ItemType::Building))->push_back(building);
    land->RebuildComposite(false, wxString());
    const RectF extent = land->GetTotalBounds();
    auto look = [&land, &extent] {
        auto canvas = std::make_unique<Canvas>(int(extent.Width) + 20, int(extent.Height) + 20);
        land->DrawCached(&canvas->g);
        return canvas;
    };
    const Gdiplus::ARGB farBefore = look()->At(315, 235);

    // The far symbol turns black without the landmass being told: only a
    // rebuild that reaches it shows it so.
    far.colour = kBlack;
    far.UpdateRenderCache(false, RectF(0, 0, 0, 0));
    switch (nudge.moved) {
    case Nudged::Symbol:
        symbol.Select();
        break;
    case Nudged::Building:
        building->Select();
        break;
    case Nudged::Region:
        region.Select();
        break;
    }
    land->RebuildSelectedList();
    Gdiplus::Matrix m;
    m.Translate(nudge.dx, nudge.dy);
    land->ApplyTransform(m, true, true, false);
    const std::unique_ptr<Canvas> nudged = look();
    if (nudge.onlyWhereItWas)
        EXPECT_EQ(nudged->At(315, 235), farBefore) << "nothing away from the symbol is repainted";
    else
        EXPECT_NE(nudged->At(315, 235), farBefore) << "rebuilt whole";

    // Everywhere but on the far symbol's picture, what a whole rebuild
    // paints.
    land->RebuildComposite(false, wxString());
    const std::unique_ptr<Canvas> whole = look();
    RectF farPicture;
    ASSERT_TRUE(far.GetCachedPictureRect(farPicture));
    farPicture.Inflate(1, 1);
    int differences = 0;
    for (int y = 0; y < int(extent.Height) + 20; ++y)
        for (int x = 0; x < int(extent.Width) + 20; ++x)
            if (!farPicture.Contains(float(x), float(y)))
                differences += nudged->At(x, y) != whole->At(x, y);
    EXPECT_EQ(differences, 0);
}

INSTANTIATE_TEST_SUITE_P(Moves, LandmassNudge, ::testing::ValuesIn(kNudges),
                         [](const ::testing::TestParamInfo<NudgeCase>& info) { return std::string(info.param.name); });

// A landmass of 256 children keeps an index of where they lie, which its
// searches and partial rebuilds ask for the children there. A label, a
// symbol or a region moved in place, with no rebuild of the landmass after
// it, is found where it lies now: by a search there, and by the next rebuild
// over its new place alone, whose pixels there are those a whole rebuild
// paints.
class LandmassIndexedRepaint : public ::testing::TestWithParam<ItemType> {};

TEST_P(LandmassIndexedRepaint, APartialRebuildFindsAChildMovedWithoutARebuild)
{
    CellSet cells;
    auto land = MakeLandmass(0, 0, 1200, 1100);
    land->SetCacheSlots(cells.New(), cells.New());
    for (int i = 0; i < 255; ++i)
        AddPaintedChild<CRegionItem>(*land, float(40 + i % 16 * 70), float(40 + i / 16 * 64), 20, 20, cells.New());
    CItem* moved = nullptr;
    if (GetParam() == ItemType::Label) {
        auto* label = static_cast<CLabelItem*>(CParentItem::NewChild(ItemType::Label, nullptr, nullptr));
        label->SetAnchorPoint(PointF(100, 1060));
        label->SetPosition(PointF(100, 1060));
        label->SetText(L"Harbour");
        label->RebuildSelectionBox();
        label->AttachRenderCache(cells.New());
        land->GetChildrenOfType(int(ItemType::Label))->push_back(label);
        moved = label;
    } else if (GetParam() == ItemType::Feature) {
        moved = &AddSymbol(*land, 100, 1050, 30, cells.New(), 0xFFCC4422);
    } else {
        moved = &AddPaintedChild<CRegionItem>(*land, 100, 1050, 30, 30, cells.New(), 0xFFCC4422);
    }
    land->RebuildComposite(false, wxString());
    // The searches that make the index.
    std::vector<CItem*> near;
    for (int k = 0; k < 8; ++k)
        land->FindChildrenNear(RectF(float(k * 100), 500, 50, 50), near);
    ASSERT_TRUE(land->FindChildrenNear(RectF(0, 0, 1, 1), near)) << "the landmass keeps an index";

    const RectF before = moved->GetBounds(false);
    Gdiplus::Matrix m;
    m.Translate(700, 0);
    moved->Transform(m, false);
    moved->UpdateRenderCache(false, RectF(0, 0, 0, 0));
    RectF area = moved->GetBounds(false);
    area.Inflate(4, 4);
    ASSERT_FALSE(CParentItem::RectsMeet(area, before));
    ASSERT_TRUE(land->FindChildrenNear(area, near));
    EXPECT_NE(std::find(near.begin(), near.end(), moved), near.end()) << "found where it lies now";
    land->RebuildCompositeOver({area}, false);
    Canvas partial(1220, 1120);
    land->DrawCached(&partial.g);

    land->RebuildComposite(false, wxString());
    Canvas whole(1220, 1120);
    land->DrawCached(&whole.g);
    int differences = 0;
    for (int y = int(area.Y); y < int(area.Y + area.Height); ++y)
        for (int x = int(area.X); x < int(area.X + area.Width); ++x)
            differences += partial.At(x, y) != whole.At(x, y);
    EXPECT_EQ(differences, 0);
}

INSTANTIATE_TEST_SUITE_P(Children, LandmassIndexedRepaint,
                         ::testing::Values(ItemType::Label, ItemType::Feature, ItemType::Region),
                         [](const ::testing::TestParamInfo<ItemType>& info) {
                             return std::string(GetItemTypeRow(info.param).ownName);
                         });

// A landmass of many rooms, none drawn yet, makes its index of them without
// stroking their walls, from boxes taken from their points: the box of a
// room must still hold all that its walls draw, or a search where only the
// mitre of a sharp corner reaches would miss it (a repaint there would
// leave the tip of its wall out).
TEST(LandmassDrawing, AnIndexOfRoomsNotDrawnYetFindsARoomWhereOnlyTheMitreOfItsWallReaches)
{
    auto land = MakeLandmass(0, 0, 1500, 1200);
    const auto room = [](const std::vector<PointF>& outline, int wallSize) {
        auto* made = new CRoomItem();
        CRoomProperties record = *static_cast<CRoomProperties*>(made->GetProperties());
        CWallBandProp wall = record.GetWalls();
        wall.SetSize(wallSize);
        record.SetWalls(wall);
        made->ApplyProperties(&record);
        // As a room just read: its outline, no box built for it, nothing
        // measured.
        for (Gdiplus::GraphicsPath* path : {made->GetPath(), made->GetBasePath()}) {
            path->AddPolygon(outline.data(), int(outline.size()));
            path->CloseFigure();
        }
        made->RefitAfterGeometryChange(CItem::REFIT_INVALIDATE, CItem::REFIT_INVALIDATE);
        return made;
    };
    std::vector<CItem*>& rooms = *land->GetChildrenOfType(int(ItemType::ClosedArea));
    for (int i = 0; i < 300; ++i) {
        const float x = float(40 + i % 20 * 70), y = float(40 + i / 20 * 40);
        rooms.push_back(room({{x, y}, {x + 40, y}, {x + 40, y + 20}, {x, y + 20}}, 4));
    }
    // Its tip turns by 160 degrees: the wall's mitre there reaches about
    // 5.8 times half the wall past it.
    const std::vector<PointF> tip{{700, 647}, {1000, 700}, {700, 753}};
    CItem* spike = room(tip, 30);
    rooms.push_back(spike);
    std::unique_ptr<CItem> measured(room(tip, 30));
    const RectF drawn = measured->GetBounds(false);
    RectF points;
    spike->GetPath()->GetBounds(&points);
    const float halfWall = float(static_cast<CRoomProperties*>(spike->GetProperties())->GetWalls().GetVisualWidth() / 2);
    const RectF beyondTip(drawn.X + drawn.Width - 4, 698, 2, 4);
    ASSERT_GT(beyondTip.X, points.X + points.Width + halfWall + 5) << "only the mitre reaches there";

    std::vector<CItem*> near;
    ASSERT_TRUE(land->FindChildrenNear(beyondTip, near)) << "the first such search makes the index";
    EXPECT_NE(std::find(near.begin(), near.end(), spike), near.end());
    EXPECT_EQ(rooms.front()->GetCachedBounds(), RectF(-1, -1, 0, 0)) << "the index measured a room far away";
    // Whatever a walk over every room measured finds there.
    for (CItem* each : rooms)
        if (CParentItem::RectsMeet(each->GetBounds(false), beyondTip))
            EXPECT_NE(std::find(near.begin(), near.end(), each), near.end());
}

// A landmass of many children makes its index a part at a time while the
// program idles, and the children may change between the parts: one taken
// away and one put in among those placed, one placed and then moved in
// place (its stamps moved, no rebuild), one added after the others. Made
// by the parts to the end, or finished by a search after those changes, the
// index finds every child where it lies then, nothing where the moved one
// was, and never the one taken away.
class LandmassIndexAhead : public ::testing::TestWithParam<bool> {};

TEST_P(LandmassIndexAhead, AnIndexMadeAPartAtATimeFindsTheChildrenChangedBetweenTheParts)
{
    const bool finishedBySearch = GetParam();
    auto land = MakeLandmass(0, 0, 1500, 1200);
    std::vector<CItem*>& regions = *land->GetChildrenOfType(int(ItemType::Region));
    for (int i = 0; i < 300; ++i)
        AddChild<CRegionItem>(*land, float(40 + i % 20 * 70), float(40 + i / 20 * 70), 20, 20);
    // Budget 0: each part places the fewest it places.
    ASSERT_TRUE(land->BuildIndexAhead(0)) << "the index is made a part at a time";
    std::unique_ptr<CItem> gone(regions[2]);
    regions.erase(regions.begin() + 2);
    auto* putIn = new THitChild<CRegionItem>();
    putIn->Rect(1420, 1100, 20, 20);
    regions.insert(regions.begin() + 3, putIn);
    ASSERT_TRUE(land->BuildIndexAhead(0));
    CItem* moved = regions[0];
    const RectF was = moved->GetBounds(false);
    static_cast<THitChild<CRegionItem>*>(moved)->Rect(1420, 40, 20, 20);
    ASSERT_TRUE(land->BuildIndexAhead(0));
    CItem* last = &AddChild<CRegionItem>(*land, 1420, 600, 20, 20);

    std::vector<CItem*> near;
    if (finishedBySearch) {
        ASSERT_TRUE(land->FindChildrenNear(RectF(0, 0, 1, 1), near)) << "the search finishes the index";
    } else {
        int parts = 3;
        while (land->BuildIndexAhead(0))
            ++parts;
        EXPECT_GT(parts, 4);
    }
    EXPECT_FALSE(land->BuildIndexAhead(0)) << "a made index is left as it is";
    const auto found = [&](const RectF& area, const CItem* child) {
        EXPECT_TRUE(land->FindChildrenNear(area, near));
        return std::find(near.begin(), near.end(), child) != near.end();
    };
    for (float y = 0; y < 1200; y += 100)
        for (float x = 0; x < 1500; x += 100) {
            const RectF area(x, y, 100, 100);
            ASSERT_TRUE(land->FindChildrenNear(area, near));
            EXPECT_EQ(std::find(near.begin(), near.end(), gone.get()), near.end());
            for (CItem* each : regions)
                if (CParentItem::RectsMeet(each->GetBounds(false), area))
                    EXPECT_TRUE(found(area, each)) << "a child at " << each->GetBounds(false).X << ", "
                                                   << each->GetBounds(false).Y << " missed";
        }
    EXPECT_TRUE(found(putIn->GetBounds(false), putIn));
    EXPECT_TRUE(found(last->GetBounds(false), last));
    EXPECT_TRUE(found(moved->GetBounds(false), moved));
    EXPECT_FALSE(found(was, moved)) << "found where it was";
}

INSTANTIATE_TEST_SUITE_P(Finished, LandmassIndexAhead, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "BySearch" : "ByTheParts");
                         });

TEST(LandmassDrawing, OpacityFadesTheWholeComposite)
{
    std::mt19937 random(7);
    Cells cells;
    auto land = DrawWithLine(kSquare, cells, &random);
    Edit(*land, [](CLandmassProperties& p) { p.SetOpacity(50); });
    land->RebuildComposite(false, wxString());
    Gdiplus::Color c;
    cells.second->GetPixel(54, 54, &c);
    // 50 per cent is the factor 127 (a whole-number quotient would be 0).
    EXPECT_NEAR(c.GetA(), 127, 1);
}

namespace {

// A landmass square (10, 10)-(110, 110) with a solid fill, outline Size 0
// shown, and a river across its left coast.
struct RiverMouth {
    RiverMouth()
    {
        land = MakeLandmass(10, 10, 100, 100);
        Edit(*land, [](CLandmassProperties& p) {
            COutlineProp outline = p.GetOutline();
            outline.SetShow(false);
            outline.SetSize(0);
            p.SetOutline(outline);
        });
        river = &AddChild<CRiverItem>(*land);
        // A branch 20 wide from (0, 60) into the land.
        for (Gdiplus::GraphicsPath* path : {river->GetPath(), river->GetBasePath()}) {
            path->Reset();
            path->AddLine(PointF(0, 60), PointF(40, 60));
        }
        river->SetBranchSizes({20});
        river->SetBranchEndSizes({20});
    }
    // The fill at the coast inside the river, and two units inside it.
    std::pair<Gdiplus::ARGB, Gdiplus::ARGB> Draw()
    {
        Canvas canvas;
        land->Draw(&canvas.g, false, false, 1.0);
        return {canvas.At(10, 60), canvas.At(12, 60)};
    }
    std::unique_ptr<CLandmassItem> land;
    THitChild<CRiverItem>* river = nullptr;
};

}  // namespace

TEST(LandmassDrawing, RiverMouthsCutABandTwoUnitsWideIntoTheCoast)
{
    RiverMouth mouth;
    const auto [coast, inside] = mouth.Draw();
    EXPECT_EQ(coast, kWhite);
    EXPECT_EQ(inside, 0xFFC6A26Fu);

    // A hidden river, or a selected river being dragged, cuts nothing.
    mouth.river->SetShown(false);
    EXPECT_EQ(mouth.Draw().first, 0xFFC6A26Fu);
    mouth.river->SetShown(true);
    CViewContext dragging;
    dragging.Moving = true;
    mouth.river->SetViewState(dragging);
    mouth.river->Select(true);
    EXPECT_EQ(mouth.Draw().first, 0xFFC6A26Fu);
}

TEST(LandmassDrawing, TheClipIsTheSameAfterDraw)
{
    RiverMouth mouth;
    Canvas canvas;
    canvas.g.SetClip(RectF(5, 5, 50, 70));
    mouth.land->Draw(&canvas.g, false, false, 1.0);
    RectF after;
    canvas.g.GetClipBounds(&after);
    EXPECT_EQ(after.X, 5);
    EXPECT_EQ(after.Y, 5);
    EXPECT_EQ(after.Width, 50);
    EXPECT_EQ(after.Height, 70);
    EXPECT_EQ(canvas.At(100, 100), kWhite);
}

namespace {

// A round landmass in (20, 20)-(220, 220) with its outline, in two cache
// cells, and a river from inland to its south coast, which it meets square
// on (or aslant), or ending inland 30 short of it.
struct CoastWithRiver {
    // placedFirst: the river knows its landmass before its picture is made;
    // otherwise its picture and outline are made first, as for a river read
    // from a file.
    CoastWithRiver(int size, int endSize, bool placedFirst = true, bool aslant = false, bool inland = false)
    {
        land = std::make_unique<CLandmassItem>();
        land->GetPath()->AddEllipse(RectF(20, 20, 200, 200));
        land->RebuildSelectionBox();
        land->AttachCacheSlotPair(cells.New(), cells.New());
        river = new CRiverItem();
        for (Gdiplus::GraphicsPath* path : {river->GetPath(), river->GetBasePath()}) {
            path->Reset();
            const PointF bend = aslant ? PointF(100, 190) : PointF(130, 150);
            path->AddLine(PointF(90, 80), bend);
            path->AddLine(bend, aslant ? PointF(170, 206.6f) : PointF(120, inland ? 190 : 220));
        }
        river->SetBranchSizes({size});
        river->SetBranchEndSizes({endSize});
        river->SetPosition(PointF(90, 80));
        river->AttachRenderCache(cells.New());
        river->RebuildSelectionBox();
        land->GetChildrenOfType(int(ItemType::River))->push_back(river);
        if (placedFirst)
            river->SetParent(land.get());
        river->UpdateRenderCache(false, RectF(0, 0, 0, 0));
        land->UpdateRenderCache(false, RectF(0, 0, 0, 0));
        land->RebuildComposite(false, wxString());
    }
    // The end width changed as the river's panel changes it: the river
    // selected, its record with the new width handed down by the landmass.
    void SetEndSize(int endSize)
    {
        river->SetSelected(true, PointF(-1, -1), CViewContext());
        land->RebuildSelectedList();
        CRiverProperties record = river->CopyProperties();
        record.SetEndSize(endSize);
        RectF dirty(0, 0, 0, 0);
        bool rename = false;
        ASSERT_TRUE(land->ApplyPropertiesToSelectedChildren(record, int(ItemType::River), dirty, rename, {}));
    }
    // Every pixel of the landmass's composite on a white canvas.
    std::vector<Gdiplus::ARGB> Picture()
    {
        Gdiplus::Bitmap bitmap(240, 240, Gdiplus::PixelFormat32bppPARGB);
        {
            Gdiplus::Graphics g(&bitmap);
            g.Clear(Gdiplus::Color(0xFFFFFFFF));
            land->DrawCached(&g);
        }
        std::vector<Gdiplus::ARGB> out;
        for (int y = 0; y < 240; ++y)
            for (int x = 0; x < 240; ++x) {
                Gdiplus::Color c;
                bitmap.GetPixel(x, y, &c);
                out.push_back(c.GetValue());
            }
        return out;
    }
    CellSet cells;
    std::unique_ptr<CLandmassItem> land;
    CRiverItem* river = nullptr;
};

constexpr Gdiplus::ARGB kRiverRed = 0xFFFF0000;

// A river whose picture fills its bounds in red at any zoom, so that what
// shows of it is its clip.
class CFloodRiver : public THitChild<CRiverItem> {
public:
    CItem* Clone() const override { return new CFloodRiver(*this); }
    void Draw(Gdiplus::Graphics* graphics, bool, bool intoCache, double zoom) override
    {
        const RectF b = GetBounds(false);
        const float z = intoCache ? 1.0f : float(zoom);
        Gdiplus::SolidBrush red{Gdiplus::Color(kRiverRed)};
        graphics->FillRectangle(&red, intoCache ? 0 : b.X * z, intoCache ? 0 : b.Y * z, b.Width * z, b.Height * z);
    }
};

// A lake that paints nothing: only its cut-out of the rivers' clip shows.
class CClearLake : public CLakeItem {
public:
    void Draw(Gdiplus::Graphics*, bool, bool, double) override {}
    void DrawCached(Gdiplus::Graphics*) override {}
};

}  // namespace

// Wider or narrower at its mouth, or at its source: the edited map and the
// map made with the final widths are the same, pixel for pixel.
TEST(LandmassDrawing, ARiverWhoseWidthChangesInItsPanelDrawsAsTheMapMadeWithThatWidth)
{
    struct Case {
        int size, endSize, newEndSize;
    };
    for (const Case c : {Case{8, 12, 30}, Case{8, 30, 12}, Case{10, 10, 20}}) {
        SCOPED_TRACE(testing::Message() << c.size << " " << c.endSize << " -> " << c.newEndSize);
        CoastWithRiver edited(c.size, c.endSize);
        edited.SetEndSize(c.newEndSize);
        ASSERT_EQ(edited.river->GetBranchEndSizes(), std::vector<int>{c.newEndSize});
        CoastWithRiver fresh(c.size, c.newEndSize);
        const std::vector<Gdiplus::ARGB> a = edited.Picture(), b = fresh.Picture();
        ASSERT_EQ(a.size(), b.size());
        size_t differing = 0;
        for (size_t i = 0; i < a.size(); ++i)
            differing += a[i] != b[i];
        EXPECT_EQ(differing, 0u);
    }
}

// At a river's mouth the coast's outline stops at both banks: between them
// the river's water and, past the coast, the sea show; beyond each bank the
// outline goes on. (Its clip left the mouth out under the even-odd rule, and
// the coast was stroked under the winding rule, through the mouth.) A river
// ending inland leaves the landmass's picture as it is without the river.
TEST(LandmassDrawing, ARiverMouthOpensTheCoastBetweenItsBanksOnly)
{
    // The south coast runs at y 220 below the mouth at x 120, its outline 4
    // wide; the river is 20 wide there, its banks at x 110 and 130.
    CoastWithRiver map(20, 20);
    const std::vector<Gdiplus::ARGB> picture = map.Picture();
    const auto darkest = [&](int x) {
        int least = 3 * 255;
        for (int y = 212; y <= 226; ++y) {
            const Gdiplus::ARGB c = picture[size_t(y) * 240 + size_t(x)];
            least = std::min(least, int(c >> 16 & 0xFF) + int(c >> 8 & 0xFF) + int(c & 0xFF));
        }
        return least;
    };
    for (int x = 114; x <= 126; ++x)
        EXPECT_GT(darkest(x), 250) << "the coast across the mouth at x " << x;
    for (int x : {100, 105, 135, 140})
        EXPECT_LT(darkest(x), 60) << "the coast beside the mouth at x " << x;
    const Gdiplus::ARGB water = picture[size_t(216) * 240 + 120];
    EXPECT_EQ(water, map.river->CopyProperties().GetSolidFill().GetColorWithOpacity()) << std::hex << water;
    EXPECT_EQ(picture[size_t(224) * 240 + 120], kWhite) << "the sea past the coast";

    // Inland, the coast is drawn as if there were no river.
    CoastWithRiver inland(20, 20, true, false, true);
    const auto own = [&] {
        Canvas canvas(240, 240);
        inland.land->Draw(&canvas.g, false, false, 1.0);
        return qlmtest::AllPixels(canvas.bitmap);
    };
    const std::vector<Gdiplus::ARGB> withRiver = own();
    inland.river->SetShown(false);
    EXPECT_TRUE(own() == withRiver);
}

// A river whose picture and outline were made before it knew the landmass
// it lies in (a map just read) draws its mouth as one made in it.
TEST(LandmassDrawing, ARiverMadeBeforeItKnewItsLandmassDrawsAsOneMadeInIt)
{
    CoastWithRiver read(8, 20, false, true), made(8, 20, true, true);
    const std::vector<Gdiplus::ARGB> a = read.Picture(), b = made.Picture();
    size_t differing = 0;
    for (size_t i = 0; i < a.size(); ++i)
        differing += a[i] != b[i];
    EXPECT_EQ(differing, 0u);
}

// A partial rebuild over a window that cuts the river and its mouth leaves
// every pixel as it was: nothing of the river is painted twice beyond the
// window, and the coast smooths the mouth as a whole rebuild does.
TEST(LandmassDrawing, APartialRebuildAcrossARiverMouthChangesNoPixel)
{
    CoastWithRiver map(8, 20);
    const std::vector<Gdiplus::ARGB> whole = map.Picture();
    for (const RectF window : {RectF(100, 180, 30, 50), RectF(60, 60, 80, 60), RectF(115.5f, 205.25f, 20, 20)}) {
        SCOPED_TRACE(testing::Message() << window.X << ", " << window.Y);
        map.land->RebuildComposite(false, wxString(), false, window);
        const std::vector<Gdiplus::ARGB> now = map.Picture();
        size_t differing = 0;
        for (size_t i = 0; i < now.size(); ++i)
            differing += now[i] != whole[i];
        EXPECT_EQ(differing, 0u);
    }
}

TEST(LandmassDrawing, RiversEndAsFarInsideALakeInTheExportAsInTheComposite)
{
    // The lake (60, 60)-(140, 140) on a landmass of 200 x 200, a river over
    // it all: the rivers' clip leaves out the lake moved inwards, so that
    // the river covers the lake's outermost pixels in part.
    Cells cells, riverCell;
    auto land = MakeLandmass(0, 0, 200, 200);
    land->AttachCacheSlotPair(&cells.first, &cells.second);
    auto* lake = new CClearLake;
    lake->GetPath()->AddRectangle(RectF(60, 60, 80, 80));
    lake->RebuildSelectionBox();
    land->GetChildrenOfType(static_cast<int>(ItemType::Water))->push_back(lake);
    auto* river = new CFloodRiver;
    river->Rect(20, 20, 160, 160);
    river->AttachRenderCache(&riverCell.first);
    land->GetChildrenOfType(static_cast<int>(ItemType::River))->push_back(river);

    // The share of the river (red) in the pixel over the ground, read from
    // the green channel.
    const auto share = [](Gdiplus::ARGB pixel, Gdiplus::ARGB ground) {
        return 1.0 - double((pixel >> 8) & 0xFF) / double((ground >> 8) & 0xFF);
    };
    // The river's share of each pixel of the middle row (map units) in the
    // view's composite, and in the export at the zoom (the mean of the
    // pixels within each map unit).
    const auto composite = [&] {
        Canvas canvas;
        land->RebuildComposite(false, wxString());
        land->DrawCached(&canvas.g);
        std::vector<double> row;
        for (int x = 0; x < 200; ++x)
            row.push_back(share(canvas.At(x, 100), canvas.At(100, 100)));
        return row;
    };
    const auto exported = [&](int zoom) {
        Canvas canvas(200 * zoom, 200 * zoom);
        CUtilities::SetGraphicsQuality(&canvas.g, 3);
        land->RenderChildren(&canvas.g, kAllLayers, true, false, zoom);
        std::vector<double> row(200, 0.0);
        for (int x = 0; x < 200 * zoom; ++x)
            row[size_t(x / zoom)] += share(canvas.At(x, 100 * zoom), kWhite) / zoom;
        return row;
    };
    const std::vector<double> shown = composite();
    // The river reaches into the lake's outermost pixel on either shore.
    EXPECT_NEAR(shown[59], 1, 0.01);
    EXPECT_GT(shown[60], 0.2);
    EXPECT_LT(shown[61], 0.01);
    EXPECT_GT(shown[139], 0.2);
    EXPECT_NEAR(shown[140], 1, 0.01);
    for (int zoom : {1, 2}) {
        const std::vector<double> out = exported(zoom);
        for (int x : {50, 58, 59, 60, 61, 62, 100, 138, 139, 140, 141, 150})
            EXPECT_NEAR(out[size_t(x)], shown[size_t(x)], 0.05) << "at " << x << ", zoom " << zoom;
    }
}

TEST(LandmassDrawing, ALandmassBeingDrawnWithItsOutlineHiddenUsesBlackTwiceTheZoom)
{
    auto land = MakeLandmass(10, 10, 40, 40);
    Edit(*land, [](CLandmassProperties& p) {
        COutlineProp outline = p.GetOutline();
        outline.SetShow(false);
        p.SetOutline(outline);
    });
    Canvas canvas;
    land->Draw(&canvas.g, true, false, 2.0);
    // The left coast at x = 20, a pen 4 wide; no fill.
    EXPECT_EQ(canvas.At(19, 60), kBlack);
    EXPECT_EQ(canvas.At(21, 60), kBlack);
    EXPECT_EQ(canvas.At(24, 60), kWhite);
    EXPECT_EQ(canvas.At(60, 60), kWhite);
}

namespace {

class FractalLand : public CLandmassItem {
public:
    void SetOffsets(const std::vector<double>& offsets)
    {
        m_fractalVariants = {FractalVariant{offsets}};
        m_fractalVariantPos = 0;
    }
};

}  // namespace

TEST(LandmassDrawing, FractalSegmentsFollowTheirOffsets)
{
    struct Case {
        std::vector<double> offsets;
        bool fixed;
        std::vector<PointF> expected;
    };
    const Case cases[] = {
        // 2 tan 15 degrees of the length.
        {{0, 0.25, 0}, true, {{0, 0}, {13.397460f, 50}, {0, 100}}},
        // The length itself (AutoAmplitude).
        {{0, 0.25, 0}, false, {{0, 0}, {25, 50}, {0, 100}}},
        // Fewer than two values: a straight segment.
        {{0.5}, true, {{0, 0}, {0, 100}}},
        {{}, false, {{0, 0}, {0, 100}}},
    };
    for (const Case& c : cases) {
        FractalLand land;
        CLandmassToolSettings settings;
        settings.Tension = 0;
        land.ApplyToolSettings(settings);
        land.SetOffsets(c.offsets);
        Gdiplus::GraphicsPath path;
        land.AddFractalSegment(&path, PointF(0, 0), PointF(0, 100), c.fixed, 1.0);
        const std::vector<PointF> points = path.GetPoints();
        ASSERT_EQ(points.size(), c.expected.size());
        for (size_t i = 0; i < points.size(); ++i) {
            EXPECT_NEAR(points[i].X, c.expected[i].X, 1e-3);
            EXPECT_NEAR(points[i].Y, c.expected[i].Y, 1e-3);
        }
    }
}

TEST(LandmassDrawing, ClicksBuildTheOutlineByThePen)
{
    std::mt19937 random(3);
    Cells cells;
    // A second click within half a unit adds nothing; the Line pen closes
    // back to the start.
    auto land = DrawWithLine({{10, 10}, {110, 10}, {110.3f, 10.4f}, {110, 110}}, cells, &random);
    const std::vector<PointF> points = land->GetPath()->GetPoints();
    ASSERT_GE(points.size(), 4u);
    EXPECT_EQ(points[points.size() - 2], PointF(110, 110));
    EXPECT_EQ(points.back(), PointF(10, 10));
    EXPECT_EQ(std::count(points.begin(), points.end(), PointF(110.3f, 10.4f)), 0);
    EXPECT_EQ(land->GetDrawPoint(), PointF(-1, -1));
    EXPECT_TRUE(land->GetFractalVariants().empty());
    EXPECT_NE(cells.first, nullptr);
    EXPECT_NE(cells.second, nullptr);
}

TEST(LandmassDrawing, DragEditPointReportsTheChangedArea)
{
    std::mt19937 random(3);
    Cells cells;
    auto land = DrawWithLine(kSquare, cells, &random);
    CViewContext context;
    context.ToolId = TOOL_EDIT_SHAPE;
    land->SetViewState(context);
    land->SetSelected(true, PointF(60, 60), context);
    const CPointsEditToolSettings settings;

    // Nothing grabbed: the empty area, and no rebuild.
    delete cells.second;
    cells.second = nullptr;
    const RectF none = land->DragEditPoint(PointF(110, 10), PointF(130, 10), settings, false);
    EXPECT_EQ(none.Width, 0);
    EXPECT_EQ(cells.second, nullptr);

    land->FindEditPoint(0, PointF(110, 10));
    ASSERT_TRUE(land->HasGrabbedPoint());
    land->DragEditPoint(PointF(110, 10), PointF(115, 10), settings, true);
    const RectF area = land->DragEditPoint(PointF(115, 10), PointF(130, 10), settings, true);
    // The outline changed between (10, 10), (130, 10) and (110, 110).
    EXPECT_LE(area.X, 10 - 10);
    EXPECT_LE(area.Y, 10 - 10);
    EXPECT_GE(area.X + area.Width, 130 + 10);
    EXPECT_GE(area.Y + area.Height, 110 + 10);
    EXPECT_NE(cells.second, nullptr);
}

// --- The parents' refresh ---------------------------------------------------------

TEST(ParentRefresh, AChangeOfARoomListsOnlyItsDoorsAndWindows)
{
    CRoomItem room;
    room.GetPath()->AddRectangle(RectF(0, 0, 50, 50));
    room.SetId(500);
    auto& door = AddChild<CDoorWinItem>(room, 0, 0, 5, 5);
    door.SetId(501);
    auto& pool = AddChild<CPoolItem>(room, 10, 10, 5, 5);
    pool.SetId(502);
    std::vector<int> ids{500};
    room.RefreshIfAffected(&ids, 19, 40, RectF(0, 0, 0, 0));
    EXPECT_EQ(ids, (std::vector<int>{500, 501}));

    // A rotation carries every child along.
    std::vector<int> turned{500};
    room.RefreshIfAffected(&turned, 0, 40, RectF(0, 0, 0, 0));
    EXPECT_EQ(turned.size(), 3u);
}

TEST(ParentRefresh, RiversReRenderTheLandmassButNotACave)
{
    auto land = MakeLandmass(0, 0, 50, 50);
    Cells landCells;
    land->SetCacheSlots(&landCells.first, &landCells.second);
    // A cave whose composite, as the concrete parents' do, uses the area
    // only.
    struct Cave : CCaveItem {
        void UpdateRenderCache(bool, const RectF&) override { ++renders; }
        void RebuildComposite(bool, const wxString&, bool, const RectF&) override { ++composites; }
        int renders = 0;
        int composites = 0;
    } cave;
    cave.GetPath()->AddRectangle(RectF(0, 0, 50, 50));

    const std::vector<int> others{999};
    land->RefreshIfAffected(&others, 2, 5, RectF(0, 0, 0, 0));
    cave.RefreshIfAffected(&others, 2, 5, RectF(0, 0, 0, 0));
    EXPECT_NE(landCells.first, nullptr);
    EXPECT_NE(landCells.second, nullptr);
    EXPECT_EQ(cave.renders, 0);
    EXPECT_EQ(cave.composites, 1);
    cave.RefreshIfAffected(&others, 2, 28, RectF(0, 0, 0, 0));
    EXPECT_EQ(cave.renders, 1);
}

TEST(ParentRefresh, AddingABranchReachesEveryChild)
{
    auto land = MakeLandmass(0, 0, 500, 500);
    auto& far = AddChild<CRegionItem>(*land, 400, 400, 20, 20);
    Gdiplus::Bitmap* farCell = nullptr;
    far.SetCacheSlots(&farCell, nullptr);
    const RectF elsewhere(0, 0, 10, 10);
    land->RefreshIfAffected(nullptr, 2, 40, elsewhere);
    EXPECT_EQ(farCell, nullptr);
    land->RefreshIfAffected(nullptr, 36, 40, elsewhere);
    EXPECT_NE(farCell, nullptr);
    delete farCell;
}

TEST(ParentRefresh, LightSourcesGrowTheRectangleInTheirOrder)
{
    auto land = MakeLandmass(0, 0, 500, 500);
    // A meets the rectangle only once B has grown it. A light's bounds
    // reach two units beyond its path: B's end at 28, where A's begin.
    AddChild<CLightSourceItem>(*land, 30, 0, 10, 10);
    AddChild<CLightSourceItem>(*land, 15, 0, 10, 10);
    RectF r(0, 0, 20, 10);
    land->AddLightSourceBounds(r);
    EXPECT_EQ(r.Width, 28);
}

TEST(ParentDrawing, AHiddenParentDrawsNothingAndBuildsNothing)
{
    auto land = MakeLandmass(10, 10, 40, 40);
    Cells cells;
    land->SetCacheSlots(&cells.first, &cells.second);
    land->SetShown(false);
    Canvas canvas;
    land->DrawCached(&canvas.g);
    EXPECT_EQ(cells.second, nullptr);
    EXPECT_EQ(canvas.At(30, 30), kWhite);
}

// --- The stacking order -------------------------------------------------------

namespace {

std::vector<int>* g_drawLog = nullptr;

// A child that notes every way it is drawn.
template <class Base>
class TLoggedChild : public THitChild<Base> {
public:
    CItem* Clone() const override { return new TLoggedChild(*this); }
    void Draw(Gdiplus::Graphics*, bool, bool, double) override { Note(); }
    void DrawCached(Gdiplus::Graphics*) override { Note(); }
    void WriteSvg(CSVGWriter&, double) override { Note(); }

private:
    void Note()
    {
        if (g_drawLog)
            g_drawLog->push_back(this->CItem::GetType());
    }
};

template <class T>
void AddLogged(CLandmassItem& land)
{
    auto* child = new TLoggedChild<T>();
    child->Rect(20, 20, 10, 10);
    land.GetChildrenOfType(static_cast<int>(T::kItemType))->push_back(child);
}

// One child of every type, added in type-code order.
std::unique_ptr<CLandmassItem> LandWithEveryChild()
{
    auto land = MakeLandmass(0, 0, 100, 100);
    AddLogged<CRegionItem>(*land);
    AddLogged<CBoundaryItem>(*land);
    AddLogged<CLakeItem>(*land);
    AddLogged<CRiverItem>(*land);
    AddLogged<CRoadItem>(*land);
    AddLogged<CSearouteItem>(*land);
    AddLogged<CCorridorItem>(*land);
    AddLogged<CRoomItem>(*land);
    AddLogged<CCaveItem>(*land);
    AddLogged<CPoolItem>(*land);
    AddLogged<CWallItem>(*land);
    AddLogged<CStructureItem>(*land);
    AddLogged<CStairsItem>(*land);
    AddLogged<CPathItem>(*land);
    AddLogged<CStreamItem>(*land);
    AddLogged<CZoneItem>(*land);
    AddLogged<CShapeItem>(*land);
    AddLogged<CRailroadItem>(*land);
    AddLogged<CLineItem>(*land);
    AddLogged<CPlotItem>(*land);
    AddLogged<CBuildingItem>(*land);
    AddLogged<CCityWallItem>(*land);
    AddLogged<CBridgeItem>(*land);
    AddLogged<CLightSourceItem>(*land);
    AddLogged<CContourRegionItem>(*land);
    AddLogged<CWindroseItem>(*land);
    AddLogged<CLabelItem>(*land);
    AddLogged<CFeatureItem>(*land);
    AddLogged<CLinkItem>(*land);
    return land;
}

std::vector<int> Codes(std::initializer_list<ItemType> types)
{
    std::vector<int> codes;
    for (ItemType t : types)
        codes.push_back(static_cast<int>(t));
    return codes;
}

}  // namespace

TEST(LandmassDrawing, CompositeAndExportsStackTheChildrenInOneOrder)
{
    using T = ItemType;
    const std::vector<int> exportOrder =
        Codes({T::Region, T::ContourRegion, T::Plot, T::Water, T::River, T::Zone, T::Stream, T::Path, T::Cave,
               T::Corridor, T::ClosedArea, T::Pool, T::Structure, T::Stairs, T::Wall, T::Road, T::Railroad,
               T::TravelRoute, T::Building, T::CityWall, T::Bridge, T::Boundary, T::Shape, T::Line, T::Feature,
               T::LightSource, T::Label, T::Windrose});
    std::vector<int> compositeOrder = exportOrder;
    compositeOrder.insert(compositeOrder.end() - 1, static_cast<int>(T::Link));

    auto land = LandWithEveryChild();
    Cells cells;
    land->SetCacheSlots(&cells.first, &cells.second);
    struct Case {
        const char* name;
        std::function<void()> draw;
        std::vector<int> expected;
    };
    Canvas canvas;
    CSVGWriter svg(100, 100);
    const Case cases[] = {
        {"composite", [&] { land->RebuildComposite(false, wxString()); }, compositeOrder},
        {"export", [&] { land->RenderChildren(&canvas.g, kAllLayers, true, false, 1.0); }, exportOrder},
        {"svg", [&] { land->RenderChildrenSvg(svg, kAllLayers, true, false, 1.0); }, exportOrder},
    };
    for (const Case& c : cases) {
        std::vector<int> log;
        g_drawLog = &log;
        c.draw();
        g_drawLog = nullptr;
        EXPECT_EQ(log, c.expected) << c.name;
    }
}

TEST(LandmassDrawing, OneLayerDrawsOnlyItsChildren)
{
    auto land = LandWithEveryChild();
    Canvas canvas;
    std::vector<int> log;
    g_drawLog = &log;
    const bool drawn = land->RenderChildren(&canvas.g, LayerBit(EXPORT_LAYER_WINDROSES), false, false, 1.0);
    g_drawLog = nullptr;
    EXPECT_TRUE(drawn);
    EXPECT_EQ(log, Codes({ItemType::Windrose}));
}

// --- SVG ------------------------------------------------------------------------

TEST(SVGWriter, WritesPathElementsWithTheirStyle)
{
    CSVGWriter svg(100, 100);
    Gdiplus::GraphicsPath empty;
    Gdiplus::Pen pen(Gdiplus::Color(kBlack), 2);
    pen.SetLineCap(Gdiplus::LineCapRound, Gdiplus::LineCapRound, Gdiplus::DashCapRound);
    pen.SetLineJoin(Gdiplus::LineJoinRound);
    svg.WriteStrokedPath(&pen, &empty);
    EXPECT_EQ(svg.GetPathCount(), 0);
    Gdiplus::GraphicsPath line;
    line.AddLine(0.0f, 0.0f, 10.0f, 0.0f);
    svg.WriteStrokedPath(&pen, &line);
    EXPECT_EQ(svg.GetBody(), "\t<path fill=\"none\" stroke=\"rgb(0,0,0)\" stroke-width=\"2\" stroke-linecap=\"round\" "
                             "stroke-linejoin=\"round\" stroke-miterlimit=\"9\" stroke-opacity=\"1\" "
                             "d=\"M 0 0 L 10 0\" id=\"path1\" />\n");

    const std::pair<float, const char*> numbers[] = {
        {2.0f, "2"}, {128.0f / 255.0f, "0.501961"}, {1234567.0f, "1.23457e+06"}, {0.00001f, "1e-05"}};
    for (const auto& [value, text] : numbers)
        EXPECT_EQ(CSVGWriter::FormatNumber(value), text);
}

TEST(LandmassDrawing, WriteSvgChoosesTheElementByWhatIsShown)
{
    struct Case {
        bool fill;
        bool outline;
        const char* fillText;
        bool stroked;
    };
    const Case cases[] = {
        {true, false, "fill=\"rgb(", false},
        {true, true, "fill=\"rgb(", true},
        {false, true, "fill=\"none\"", true},
        {false, false, "fill=\"none\"", true},
    };
    for (const Case& c : cases) {
        auto land = MakeLandmass(0, 0, 10, 10);
        Edit(*land, [&](CLandmassProperties& p) {
            CSolidFillProp fill = p.GetSolidFill();
            fill.SetShow(c.fill);
            p.SetSolidFill(fill);
            COutlineProp outline = p.GetOutline();
            outline.SetShow(c.outline);
            p.SetOutline(outline);
        });
        CSVGWriter svg(10, 10);
        land->WriteSvg(svg, 2.0);
        const std::string& body = svg.GetBody();
        EXPECT_NE(body.find(c.fillText), std::string::npos) << body;
        EXPECT_EQ(body.find("stroke=\"none\"") == std::string::npos, c.stroked) << body;
        EXPECT_NE(body.find("L 20 0"), std::string::npos) << body;
    }
}

TEST(LandmassDrawing, ARefreshOverAnAreaFindsTheChildrenATestOfEachFindsThroughRandomEdits)
{
    // A map of 1100 x 800 with regions and lines (two lists, collected in
    // another order than they are kept), its composite made. Random
    // edits, each as the map's edits end: a child added, taken away or
    // replaced, with a rebuild or a refresh over where it was and is; one
    // moved in place and refreshed over where it was and is, or rebuilt
    // there, or given a new look only. After each, a refresh (a turn of the map root, which
    // lists the children it carries along) over a random area lists those
    // whose box or bounds meet it, from the last, as a test of every child
    // one by one does.
    CellSet cells;
    CLandmassItem root;
    root.InitBaseLandmass(nullptr, nullptr, cells.New(), wxSize(1100, 800));
    root.SetId(1);
    std::vector<CItem*>* lists[] = {root.GetChildrenOfType(static_cast<int>(ItemType::Region)),
                                    root.GetChildrenOfType(static_cast<int>(ItemType::Line))};
    std::mt19937 random(1260);
    auto coordinate = [&](float span) { return std::uniform_real_distribution<float>(-40, span)(random); };
    int nextId = 2;
    std::vector<std::unique_ptr<CItem>> gone;
    auto newChild = [&](size_t list) -> CItem* {
        const float x = coordinate(1100), y = coordinate(800);
        const float w = 5 + float(random() % 120), h = 5 + float(random() % 90);
        CItem* child;
        if (list == 0)
            child = &(new TPaintedChild<CRegionItem>())->Rect(x, y, w, h);
        else
            child = &(new TPaintedChild<CLineItem>())->Rect(x, y, w, h);
        child->SetId(nextId++);
        child->AttachRenderCache(cells.New());
        child->UpdateRenderCache(false, RectF(0, 0, 0, 0));
        return child;
    };
    auto move = [&](CItem& child, float x, float y, float w, float h) {
        if (auto* region = dynamic_cast<TPaintedChild<CRegionItem>*>(&child))
            region->Rect(x, y, w, h);
        else
            static_cast<TPaintedChild<CLineItem>&>(child).Rect(x, y, w, h);
    };
    for (size_t list = 0; list < 2; ++list)
        for (int i = 0; i < 60; ++i)
            lists[list]->push_back(newChild(list));
    root.RebuildComposite(false, wxString());

    constexpr int kTurn = 0, kNone = 40;
    auto refreshed = [&](const RectF& area) {
        std::vector<int> ids{root.GetId()};
        root.RefreshIfAffected(&ids, kTurn, kNone, area);
        return std::vector<int>(ids.begin() + 1, ids.end());
    };
    auto testedOneByOne = [&](const RectF& area) {
        std::vector<CItem*> children;
        root.CollectChildren(children);
        std::vector<int> ids;
        for (auto it = children.rbegin(); it != children.rend(); ++it)
            if (CParentItem::RectsMeet((*it)->GetSelectionBoxRect(), area) ||
                CParentItem::RectsMeet((*it)->GetBounds(false), area))
                ids.push_back((*it)->GetId());
        return ids;
    };
    auto randomArea = [&] {
        return RectF(coordinate(1100), coordinate(800), 1 + float(random() % 300), 1 + float(random() % 250));
    };
    auto around = [](const RectF& a, const RectF& b) {
        RectF r;
        RectF::Union(r, a, b);
        return r;
    };
    const char* const kinds[] = {"added",           "taken away",         "replaced", "moved and refreshed",
                                 "moved and rebuilt", "given a new look only"};
    for (int step = 0; step < 300; ++step) {
        const int kind = int(random() % 6);
        const size_t list = random() % 2;
        std::vector<CItem*>& children = *lists[list];
        const size_t at = random() % children.size();
        // A change of the lists is rebuilt over where the child was and is,
        // or, as a step of the history ends, refreshed there.
        auto ended = [&](const RectF& was, const RectF& now) {
            if (random() % 2 == 0) {
                root.RebuildCompositeOver({was, now}, false);
                return;
            }
            const std::vector<int> found = refreshed(around(was, now));
            ASSERT_EQ(found, testedOneByOne(around(was, now))) << "step " << step << ": a child " << kinds[kind];
        };
        switch (kind) {
        case 0: {
            CItem* added = newChild(list);
            children.insert(children.begin() + std::ptrdiff_t(random() % (children.size() + 1)), added);
            ended(added->GetBounds(false), added->GetBounds(false));
            break;
        }
        case 1:
        case 2: {
            const RectF was = children[at]->GetBounds(false);
            gone.emplace_back(children[at]);
            if (kind == 1)
                children.erase(children.begin() + std::ptrdiff_t(at));
            else
                children[at] = newChild(list);
            ended(was, kind == 1 ? was : children[at]->GetBounds(false));
            break;
        }
        case 3:
        case 4: {
            CItem& moved = *children[at];
            const RectF was = moved.GetBounds(false);
            const bool near = random() % 2 == 0;
            move(moved, near ? was.X + 7 : coordinate(1100), near ? was.Y - 5 : coordinate(800), was.Width,
                 was.Height);
            const RectF now = moved.GetBounds(false);
            if (kind == 3) {
                // The moved child is among those the refresh over where it
                // was and is finds.
                const std::vector<int> found = refreshed(around(was, now));
                ASSERT_EQ(found, testedOneByOne(around(was, now))) << "step " << step << ": a child " << kinds[kind];
            } else {
                moved.UpdateRenderCache(false, RectF(0, 0, 0, 0));
                root.RebuildCompositeOver({was, now}, false);
            }
            break;
        }
        default:
            children[at]->UpdateRenderCache(false, RectF(0, 0, 0, 0));
            break;
        }
        for (int query = 0; query < 3; ++query) {
            const RectF area = randomArea();
            ASSERT_EQ(refreshed(area), testedOneByOne(area)) << "step " << step << ": a child " << kinds[kind];
        }
    }
}
