// What a cave looks like at zoom 1: its brown floor inside the black outline
// with the inner stroke's shade along the edge, only the outline while
// dragged, the outline in progress while drawn, its children cut at the
// outline in its composite picture, and its SVG path.
#include "items/cave/CaveItem.h"

#include "items/feature/FeatureItem.h"
#include "items/label/LabelItem.h"
#include "items/landmass/LandmassTestItems.h"
#include "render/PictureCanvas.h"
#include "render/svg/SVGWriter.h"

#include <gtest/gtest.h>

#include <memory>

using Gdiplus::PointF;
using Gdiplus::RectF;
using qlmtest::Canvas;

namespace {

// A rectangular cave with its two cache cells.
struct MapCave {
    MapCave(float x, float y, float w, float h) : cave(std::make_unique<CCaveItem>())
    {
        cave->GetPath()->AddRectangle(RectF(x, y, w, h));
        cave->GetBasePath()->AddRectangle(RectF(x, y, w, h));
        cave->RebuildSelectionBox();
        cave->AttachCacheSlotPair(&render, &composite);
    }
    ~MapCave()
    {
        cave.reset();
        delete render;
        delete composite;
    }
    std::unique_ptr<CCaveItem> cave;
    Gdiplus::Bitmap* render = nullptr;
    Gdiplus::Bitmap* composite = nullptr;
};

bool Transparent(const Canvas& c, int x, int y)
{
    return c.At(x, y) == 0;
}

TEST(CaveDrawing, BrownFloorInsideABlackOutlineWithADarkInnerShade)
{
    MapCave map(20, 20, 200, 200);
    Canvas canvas(240, 240);
    map.cave->Draw(&canvas.graphics, false, false, 1.0);
    // The floor at the centre: the factory brown.
    EXPECT_EQ(canvas.At(120, 120), 0xFF803B00u);
    // The black outline on the edge.
    EXPECT_EQ(canvas.Alpha(20, 120), 255);
    EXPECT_LT(canvas.Red(20, 120), 0x20);
    // The inner stroke darkens the floor along the edge, fading inwards.
    EXPECT_LT(canvas.Red(23, 120), 0x60);
    EXPECT_LT(canvas.Red(23, 120), canvas.Red(27, 120));
    EXPECT_EQ(canvas.Red(60, 120), 0x80);
    // Nothing beyond the outline (the outer stroke is hidden).
    EXPECT_TRUE(Transparent(canvas, 10, 120));

    // Dragged: the outline alone.
    CViewContext dragging;
    dragging.Moving = true;
    map.cave->SetViewState(dragging);
    Canvas dragged(240, 240);
    map.cave->Draw(&dragged.graphics, false, false, 1.0);
    EXPECT_TRUE(Transparent(dragged, 120, 120));
    EXPECT_EQ(dragged.Alpha(20, 120), 255);
}

TEST(CaveDrawing, WhileDrawnAHiddenOutlineStillShowsWithTheStartMarker)
{
    CCaveItem cave;
    CCaveProperties record = *static_cast<CCaveProperties*>(cave.GetProperties());
    COutlineProp outline = record.GetOutline();
    outline.SetShow(false);
    record.SetOutline(outline);
    cave.ApplyProperties(&record);
    for (const PointF& p : {PointF(20, 20), PointF(200, 20), PointF(200, 200)})
        cave.AddDrawingPoint(p);
    Canvas canvas(240, 240);
    cave.Draw(&canvas.graphics, true, false, 1.0);
    EXPECT_GT(canvas.Alpha(110, 20), 0) << "the outline in progress";
    EXPECT_GT(canvas.Alpha(20, 20), 0) << "the start marker";
    EXPECT_TRUE(Transparent(canvas, 150, 100)) << "no floor yet";
}

TEST(CaveDrawing, ChildrenAreCutAtTheOutline)
{
    MapCave map(40, 40, 100, 100);
    Gdiplus::Bitmap* featureCell = nullptr;
    Gdiplus::Bitmap* labelCell = nullptr;
    // A feature reaching out of the cave on the left, a label on the right.
    qlmtest::AddPaintedChild<CFeatureItem>(*map.cave, 10, 60, 60, 20, &featureCell, 0xFF2288CC);
    qlmtest::AddPaintedChild<CLabelItem>(*map.cave, 120, 100, 60, 20, &labelCell, 0xFFCC2288);

    // Drawn live.
    Canvas live(200, 200);
    EXPECT_TRUE(map.cave->DrawChildren(&live.graphics, kAllLayers, true, false, 1.0));
    EXPECT_EQ(live.At(60, 75), 0xFF2288CCu);
    EXPECT_TRUE(Transparent(live, 20, 75));
    EXPECT_EQ(live.At(130, 115), 0xFFCC2288u);
    EXPECT_TRUE(Transparent(live, 160, 115));

    // The composite picture: the cave's bounds, the children cut at the
    // outline.
    map.cave->RebuildComposite(false, wxString());
    ASSERT_NE(map.composite, nullptr);
    const RectF bounds = map.cave->GetBounds(false);
    EXPECT_EQ(int(map.composite->GetWidth()), int(bounds.Width));
    Canvas picture(200, 200);
    map.cave->DrawCached(&picture.graphics);
    EXPECT_EQ(picture.At(60, 75), 0xFF2288CCu);
    EXPECT_TRUE(Transparent(picture, 20, 75));
    EXPECT_EQ(picture.At(130, 115), 0xFFCC2288u);
    EXPECT_TRUE(Transparent(picture, 160, 115));
    EXPECT_EQ(picture.At(80, 95), 0xFF803B00u) << "the floor under them";
    map.cave.reset();
    delete featureCell;
    delete labelCell;
}

TEST(CaveDrawing, SvgByWhatShows)
{
    const struct {
        bool fill, outline;
        bool filled, stroked;
    } cases[] = {
        {true, true, true, true},
        {true, false, true, false},
        {false, true, false, true},
        {false, false, false, true},
    };
    for (const auto& c : cases) {
        CCaveItem cave;
        cave.GetPath()->AddRectangle(RectF(10, 10, 100, 50));
        CCaveProperties record = *static_cast<CCaveProperties*>(cave.GetProperties());
        CSolidFillProp fill = record.GetSolidFill();
        fill.SetShow(c.fill);
        record.SetSolidFill(fill);
        COutlineProp outline = record.GetOutline();
        outline.SetShow(c.outline);
        record.SetOutline(outline);
        cave.ApplyProperties(&record);
        CSVGWriter svg(200, 200);
        cave.WriteSvg(svg, 1.0);
        const std::string body = svg.GetBody();
        EXPECT_EQ(body.find("<path"), body.rfind("<path")) << body;
        EXPECT_EQ(body.find("fill=\"rgb(128,59,0)\"") != std::string::npos, c.filled) << body;
        EXPECT_EQ(body.find("stroke=\"rgb(0,0,0)\"") != std::string::npos, c.stroked) << body;
    }
}

}  // namespace
