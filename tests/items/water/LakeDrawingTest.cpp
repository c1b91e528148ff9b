// What a lake looks like: the lake being drawn, the shoreline bands and their
// styles, each style kept inside the water, the outline opened at the mouths
// of rivers, values from files made safe, the shore bands of another zoom
// never reused by the cache, and the SVG form.
#include "items/water/LakeItem.h"

#include "items/river/RiverItem.h"
#include "items/river/RiverTestItems.h"
#include "document/TestFiles.h"
#include "render/DataFolders.h"
#include "render/PictureCanvas.h"
#include "render/PictureLibrary.h"
#include "render/svg/SVGWriter.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <vector>

using Gdiplus::PointF;
using Gdiplus::RectF;
using qlmtest::Canvas;

namespace {

constexpr uint32_t kShoreColour = 0xFF0000FF;

CLakeProperties* Own(CLakeItem& lake)
{
    return static_cast<CLakeProperties*>(lake.GetProperties());
}

// Art for the Sketch style: "Test/Grid.png", opaque green.
class LakeArt : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        folder = new qlmtest::TempFolder;
        std::filesystem::create_directories(folder->Path() / "Test");
        qlmtest::WritePng(folder->File("Test/Grid.png"), 64, 64, [](int, int) { return 0xFF00FF00u; });
    }
    static void TearDownTestSuite()
    {
        delete folder;
        folder = nullptr;
    }
    void SetUp() override { library.AddFolder(folder->File("Test")); }
    void TearDown() override { delete cell; }

    // A map lake over the rectangle: no fill, no outline unless asked, the
    // shoreline in the style (blue, reach 30, line size 2).
    std::unique_ptr<CLakeItem> Lake(const RectF& r, int type, int level = 3, int opacity = 100, bool outline = false)
    {
        auto lake = std::make_unique<CLakeItem>();
        lake->GetPath()->AddRectangle(r);
        lake->SetPosition(PointF(r.X, r.Y));
        CLakeProperties record(*Own(*lake));
        CSolidFillProp fill = record.GetSolidFill();
        fill.SetShow(false);
        record.SetSolidFill(fill);
        COutlineProp o = record.GetOutline();
        o.SetShow(outline);
        record.SetOutline(o);
        CShoreEdgeProp shore = record.GetShoreEdge();
        shore.Set(true, type, level, 30, 100, kShoreColour, false, false, wxS("Grid.png"), wxS("Test"), 2, 0, opacity);
        record.SetShoreEdge(shore);
        lake->ApplyProperties(&record);
        lake->SetTextureSource(&library);
        lake->AttachRenderCache(&cell);
        lake->RebuildSelectionBox();
        return lake;
    }
    // The lake's shore record changed as given, through the apply step.
    static void Restyle(CLakeItem& lake, const std::function<void(CShoreEdgeProp&)>& change)
    {
        CLakeProperties record(*Own(lake));
        CShoreEdgeProp shore = record.GetShoreEdge();
        change(shore);
        record.SetShoreEdge(shore);
        lake.ApplyProperties(&record);
    }
    std::vector<Gdiplus::ARGB> CachePixels() const
    {
        std::vector<Gdiplus::ARGB> out;
        for (Gdiplus::UINT y = 0; cell && y < cell->GetHeight(); ++y)
            for (Gdiplus::UINT x = 0; x < cell->GetWidth(); ++x) {
                Gdiplus::Color c;
                cell->GetPixel(int(x), int(y), &c);
                out.push_back(c.GetValue());
            }
        return out;
    }

    static qlmtest::TempFolder* folder;
    CPictureLibrary library;
    Gdiplus::Bitmap* cell = nullptr;
};

qlmtest::TempFolder* LakeArt::folder = nullptr;

TEST_F(LakeArt, TheLakeBeingDrawnShowsItsOutlineAndStartMarkerOnly)
{
    CLakeItem lake;
    CLakeToolSettings tool;
    tool.PenType = CToolSettings::kPenLine;
    lake.ApplyToolSettings(tool);
    COutlineProp hidden = Own(lake)->GetOutline();
    hidden.SetShow(false);
    Own(lake)->SetOutline(hidden);
    for (const PointF& p : {PointF(20, 20), PointF(120, 20), PointF(120, 120)})
        lake.AddDrawingPoint(p);
    Canvas canvas(160, 160);
    lake.Draw(&canvas.graphics, true, false, 1.0);
    // The drawn edges in the outline pen, though the outline is hidden; no
    // fill inside.
    EXPECT_GT(canvas.Alpha(70, 20), 200);
    EXPECT_GT(canvas.Alpha(120, 70), 200);
    EXPECT_EQ(canvas.Alpha(100, 60), 0);
    EXPECT_GT(canvas.Alpha(20, 20), 0) << "the start marker";
}

TEST_F(LakeArt, LevelBandsReachTheirShareOfTheShore)
{
    // Level 3, reach 30: pens of 13.76, 33.03 and 60, whose whole widths
    // offset 6.4, 16.4 and 30 to each side.
    auto lake = Lake(RectF(0, 0, 200, 200), SHORE_EDGE_SHADE);
    lake->UpdateRenderCache(false, RectF(0, 0, 0, 0));
    ASSERT_EQ(lake->GetShoreLevelCount(), 4u);
    // Cache coordinates: the square's left edge lies at x = 0.
    const double reaches[] = {6.4, 16.4, 30};
    for (int i = 1; i <= 3; ++i) {
        const Gdiplus::GraphicsPath* band = lake->GetShoreLevel(size_t(i));
        const double r = reaches[i - 1];
        EXPECT_TRUE(band->IsVisible(PointF(float(r - 0.2), 100))) << i;
        EXPECT_FALSE(band->IsVisible(PointF(float(r + 0.2), 100))) << i;
    }
    // Sketch has one band of the whole reach; Stroke none.
    Restyle(*lake, [](CShoreEdgeProp& s) { s.SetType(SHORE_EDGE_SKETCH); });
    lake->UpdateRenderCache(false, RectF(0, 0, 0, 0));
    EXPECT_EQ(lake->GetShoreLevelCount(), 2u);
    Restyle(*lake, [](CShoreEdgeProp& s) { s.SetType(SHORE_EDGE_STROKE); });
    lake->UpdateRenderCache(false, RectF(0, 0, 0, 0));
    EXPECT_EQ(lake->GetShoreLevelCount(), 1u);
}

TEST(LakeShoreLines, FadesAndDashesStepByLevel)
{
    struct Case {
        const char* what;
        int levels;
        int opacity;
        bool fade;
        bool dash;
        std::vector<int> alphas;
        std::vector<std::vector<float>> dashes;
    } cases[] = {
        {"progressive dash", 4, 100, false, true, {255, 255, 255, 255}, {{}, {12, 4}, {8, 4}, {4, 4}}},
        {"progressive fade", 5, 100, true, false, {255, 203, 152, 101, 50}, {{}, {}, {}, {}, {}}},
        // Past the sixth level the fade would go below nothing.
        {"fade of ten", 10, 100, true, false, {255, 203, 152, 101, 50, 0, 0, 0, 0, 0}, {}},
    };
    for (const Case& c : cases) {
        for (int i = 1; i <= c.levels; ++i) {
            const CLakeItem::ShoreLine line = CLakeItem::ShoreLineOf(i, c.levels, c.opacity, c.fade, c.dash);
            EXPECT_EQ(line.alpha, c.alphas[size_t(i - 1)]) << c.what << " level " << i;
            if (!c.dashes.empty())
                EXPECT_EQ(line.dashes, c.dashes[size_t(i - 1)]) << c.what << " level " << i;
        }
    }
    EXPECT_EQ(CLakeItem::ShoreFillAlpha(80), 102);
}

TEST_F(LakeArt, EachShadeBandIsFilledAtHalfTheLineAlpha)
{
    auto lake = Lake(RectF(0, 0, 200, 200), SHORE_EDGE_SHADE, 1, 80);
    Canvas canvas(200, 200);
    lake->Draw(&canvas.graphics, false, false, 1.0);
    // One band of alpha 102 along the shore, nothing in the middle.
    EXPECT_EQ(canvas.Alpha(10, 100), 102);
    EXPECT_EQ(canvas.Alpha(100, 100), 0);
}

TEST_F(LakeArt, EveryStylePaintsOnlyInsideTheWater)
{
    for (int type : {SHORE_EDGE_OUTLINE, SHORE_EDGE_SHADE, SHORE_EDGE_SHADELINE, SHORE_EDGE_SKETCH, SHORE_EDGE_STROKE}) {
        SCOPED_TRACE(type);
        auto lake = Lake(RectF(40, 40, 120, 120), type);
        Canvas canvas(200, 200);
        lake->Draw(&canvas.graphics, false, false, 1.0);
        EXPECT_TRUE(canvas.ClearOutside(40, 40, 160, 160));
        int painted = 0;
        for (int x = 40; x < 80; ++x)
            painted += canvas.Alpha(x, 100) > 0;
        EXPECT_GT(painted, 0) << "the style shows along the shore";
    }
}

TEST_F(LakeArt, ValuesFromAFileAreDrawnWithinTheirLimits)
{
    // A level count of 50 draws 10 levels; an opacity of 200 draws as 100.
    auto lake = Lake(RectF(0, 0, 200, 200), SHORE_EDGE_SHADE, 50, 200);
    Canvas canvas(200, 200);
    lake->Draw(&canvas.graphics, false, false, 1.0);
    EXPECT_EQ(lake->GetShoreLevelCount(), 11u);
    Canvas single(200, 200);
    auto one = Lake(RectF(0, 0, 200, 200), SHORE_EDGE_SHADE, 1, 200);
    one->Draw(&single.graphics, false, false, 1.0);
    EXPECT_EQ(single.Alpha(100, 1), 127);
}

TEST_F(LakeArt, AnExportAtAnotherZoomLeavesTheCachedPictureAsItWas)
{
    auto lake = Lake(RectF(10, 10, 200, 150), SHORE_EDGE_SHADELINE);
    lake->UpdateRenderCache(false, RectF(0, 0, 0, 0));
    const std::vector<Gdiplus::ARGB> before = CachePixels();
    ASSERT_FALSE(before.empty());
    Canvas export2(440, 340);
    lake->Draw(&export2.graphics, false, false, 2.0);
    lake->UpdateRenderCache(false, RectF(0, 0, 0, 0));
    EXPECT_TRUE(CachePixels() == before);
}

TEST_F(LakeArt, ASketchTooLargeForABitmapIsLeftOut)
{
    auto lake = Lake(RectF(0, 0, 3000, 2000), SHORE_EDGE_SKETCH);
    // At this zoom no bitmap of the lake can be made: only the bitmap-free
    // layers are drawn.
    Canvas canvas(50, 50);
    lake->Draw(&canvas.graphics, false, false, 200.0);
    EXPECT_EQ(canvas.Alpha(25, 25), 0);
}

// A lake (20, 20)-(220, 220) with a black outline of size 3 and a river
// from outside into it across its left shore at y = 120.
class LakeMouth : public LakeArt {
protected:
    void SetUp() override
    {
        LakeArt::SetUp();
        lake = Lake(RectF(20, 20, 200, 200), SHORE_EDGE_OUTLINE, 3, 100, true);
        CShoreEdgeProp noShore = Own(*lake)->GetShoreEdge();
        noShore.SetShow(false);
        CLakeProperties record(*Own(*lake));
        record.SetShoreEdge(noShore);
        lake->ApplyProperties(&record);
        river = qlmtest::MakeRiver({{PointF(0, 120), PointF(60, 120), 12, 12}});
        rivers.push_back(river.get());
        lake->SetRiverList(&rivers);
    }
    std::unique_ptr<CLakeItem> lake;
    std::unique_ptr<CRiverItem> river;
    std::vector<CItem*> rivers;
};

TEST_F(LakeMouth, TheOutlineOpensWhereAShownRiverFlowsInAndClosesWhenItIsHidden)
{
    Canvas open(240, 240);
    lake->Draw(&open.graphics, false, false, 1.0);
    EXPECT_EQ(open.Alpha(20, 120), 0) << "no outline across the river";
    EXPECT_GT(open.Alpha(20, 60), 200) << "the outline elsewhere";

    river->SetShown(false);
    Canvas closed(240, 240);
    lake->Draw(&closed.graphics, false, false, 1.0);
    EXPECT_GT(closed.Alpha(20, 120), 200);

    // While the parent refreshes it during a drag, the outline is closed.
    river->SetShown(true);
    lake->SkipRiverShores(true);
    Canvas dragged(240, 240);
    lake->Draw(&dragged.graphics, false, false, 1.0);
    EXPECT_GT(dragged.Alpha(20, 120), 200);
}

TEST_F(LakeMouth, ALargeLakeStillOpensItsMouth)
{
    lake = Lake(RectF(20, 20, 3000, 2000), SHORE_EDGE_OUTLINE, 3, 100, true);
    CLakeProperties record(*Own(*lake));
    CShoreEdgeProp noShore = record.GetShoreEdge();
    noShore.SetShow(false);
    record.SetShoreEdge(noShore);
    lake->ApplyProperties(&record);
    lake->SetRiverList(&rivers);
    Canvas canvas(3040, 2040);
    lake->Draw(&canvas.graphics, false, false, 1.0);
    EXPECT_EQ(canvas.Alpha(20, 120), 0);
    EXPECT_GT(canvas.Alpha(20, 1000), 200);
    EXPECT_GT(canvas.Alpha(3020, 1000), 200);
}

TEST_F(LakeMouth, ADraggedLakeShowsOnlyAThinOutline)
{
    CViewContext context;
    context.Moving = true;
    lake->SetViewState(context);
    Canvas canvas(240, 240);
    lake->Draw(&canvas.graphics, false, false, 1.0);
    EXPECT_GT(canvas.Alpha(20, 60), 100);
    EXPECT_EQ(canvas.Alpha(23, 60), 0) << "2 wide, not 3";
}

TEST(LakeSvg, TheElementFollowsWhatIsShown)
{
    struct Case {
        bool fill;
        bool outline;
        bool filled;
        bool stroked;
    } cases[] = {{true, false, true, false}, {true, true, true, true}, {false, true, false, true}, {false, false, false, true}};
    for (const Case& c : cases) {
        CLakeItem lake;
        lake.GetPath()->AddRectangle(RectF(0, 0, 50, 50));
        CSolidFillProp fill = Own(lake)->GetSolidFill();
        fill.SetShow(c.fill);
        Own(lake)->SetSolidFill(fill);
        COutlineProp outline = Own(lake)->GetOutline();
        outline.SetShow(c.outline);
        Own(lake)->SetOutline(outline);
        CSVGWriter svg(100, 100);
        lake.WriteSvg(svg, 2.0);
        const std::string body = svg.GetBody();
        EXPECT_EQ(body.find("fill=\"none\"") == std::string::npos, c.filled) << body;
        EXPECT_EQ(body.find("stroke-width=\"6\"") != std::string::npos, c.stroked) << body;
    }
}

}  // namespace
