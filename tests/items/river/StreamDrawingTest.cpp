// What a stream looks like: the soft edge fading its border with the outer
// part of the edge kept, the stream being drawn without textures, the
// wireframe under the Edit Shape tool, a zoomed-in soft edge on a small
// target, widths from a file that are not usable, and the SVG form.
#include "items/river/StreamItem.h"
#include "items/river/StreamTestItems.h"
#include "records/ToolId.h"
#include "document/TestFiles.h"
#include "render/PictureCanvas.h"
#include "render/PictureLibrary.h"
#include "render/svg/SVGWriter.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

using Gdiplus::PointF;
using qlmtest::Canvas;
using qlmtest::MakeStream;
using qlmtest::MapStream;
using qlmtest::StreamRecord;

namespace {

constexpr uint32_t kBlue = 0xFF0000FF;
constexpr uint32_t kBrown = 0xFF804000;

// Fill opaque blue, the edge brown of the size given (or hidden), the soft
// edge of the size given (or off), no texture.
void Paint(CStreamItem& stream, int edge, int soft)
{
    CStreamProperties& record = StreamRecord(stream);
    CSolidFillProp fill = record.GetSolidFill();
    fill.Set(true, 100, kBlue, 0);
    record.SetSolidFill(fill);
    COutlineProp line = record.GetOutline();
    line.Set(edge > 0, std::max(edge, 1), 0, kBrown, 100, wxString(), wxString());
    record.SetOutline(line);
    CSoftEdgeProp softEdge;
    softEdge.Set(soft > 0, soft);
    record.SetSoftEdge(softEdge);
    CTextureProp texture = record.GetTexture();
    texture.SetShow(false);
    record.SetTexture(texture);
}

// A level stream 40 wide from (20, 100) to (280, 100).
std::unique_ptr<CStreamItem> Level()
{
    return MakeStream({{{PointF(20, 100), PointF(280, 100)}, 40, 40}});
}

bool Brownish(const Canvas& c, int x, int y)
{
    return c.Red(x, y) > c.Blue(x, y) + 20 && c.Red(x, y) > 40;
}

TEST(StreamDrawing, TheSoftEdgeFadesTheBorderAndKeepsTheOuterPartOfTheEdge)
{
    MapStream plain(Level());
    Paint(*plain.stream, 10, 0);
    Canvas flat(300, 200);
    plain->Draw(&flat.graphics, false, false, 1.0);

    MapStream soft(Level());
    Paint(*soft.stream, 10, 8);
    Canvas faded(300, 200);
    soft->Draw(&faded.graphics, false, false, 1.0);

    // The fill stays whole inside.
    EXPECT_GT(faded.Alpha(150, 100), 250);
    EXPECT_GT(faded.Blue(150, 100), 240);
    // The edge runs from 15 to 25 off the centre line; its outer half stays
    // (the mask reaches past the band's middle) ...
    EXPECT_GT(faded.Alpha(150, 121), 60);
    EXPECT_TRUE(Brownish(faded, 150, 121)) << std::hex << faded.At(150, 121);
    // ... but fades out towards the outside, where the plain edge is solid.
    EXPECT_GT(flat.Alpha(150, 124), 240);
    EXPECT_LT(faded.Alpha(150, 124), flat.Alpha(150, 124) - 60);
    EXPECT_GT(faded.Alpha(150, 118), faded.Alpha(150, 123)) << "a falling alpha";
}

TEST(StreamDrawing, TheStreamBeingDrawnShowsNoTexture)
{
    // The texture: an opaque green picture.
    qlmtest::TempFolder folder;
    std::filesystem::create_directories(folder.Path() / "Test");
    qlmtest::WritePng(folder.File("Test/Grid.png"), 64, 64, [](int, int) { return 0xFF00FF00u; });
    CPictureLibrary library;
    library.AddFolder(folder.File("Test"));
    for (bool drawing : {false, true}) {
        SCOPED_TRACE(drawing ? "being drawn" : "on the map");
        auto stream = Level();
        Paint(*stream, 0, 0);
        CTextureProp texture = StreamRecord(*stream).GetTexture();
        texture.SetShow(true);
        texture.SetName(wxS("Grid.png"));
        texture.SetFolder(wxS("Test"));
        StreamRecord(*stream).SetTexture(texture);
        stream->CompleteCreation({.textures = &library});
        Gdiplus::Bitmap* cell = nullptr;
        if (!drawing)
            stream->AttachRenderCache(&cell);
        Canvas canvas(300, 200);
        stream->Draw(&canvas.graphics, drawing, false, 1.0);
        int green = 0;
        for (int x = 30; x < 270; x += 4)
            for (int y = 85; y <= 115; y += 3)
                green += canvas.Green(x, y) > 150;
        if (drawing)
            EXPECT_EQ(green, 0);
        else
            EXPECT_GT(green, 100);
        stream.reset();
        delete cell;
    }
}

TEST(StreamDrawing, UnderTheEditShapeToolASelectedStreamIsItsCentreLineAndOutline)
{
    MapStream map(Level());
    Paint(*map.stream, 10, 8);
    CViewContext context;
    context.ToolId = TOOL_EDIT_SHAPE;
    map->SetViewState(context);
    map->SetSelected(true, PointF(150, 100), context);
    ASSERT_TRUE(map->IsSelected());
    Canvas canvas(300, 200);
    map->Draw(&canvas.graphics, false, false, 1.0);
    const auto black = [&](int x, int y) {
        return canvas.Alpha(x, y) > 120 && canvas.Red(x, y) < 40 && canvas.Blue(x, y) < 40;
    };
    EXPECT_TRUE(black(150, 100)) << "the centre line";
    EXPECT_TRUE(black(150, 120) || black(150, 119)) << "the outline";
    EXPECT_TRUE(black(150, 80) || black(150, 81));
    EXPECT_EQ(canvas.Alpha(150, 110), 0) << "no fill";
    EXPECT_EQ(canvas.Alpha(150, 126), 0) << "no edge or soft edge";
}

TEST(StreamDrawing, AZoomedInSoftEdgeIsPaintedOnTheTargetItCovers)
{
    // At zoom 8 the stream's bounds are some 40,000 pixels wide: a layer
    // that large cannot be made, but the part the target shows can.
    MapStream map(MakeStream({{{PointF(0, 20), PointF(5000, 20)}, 10, 10}}));
    Paint(*map.stream, 0, 4);
    Canvas canvas(200, 200);
    map->Draw(&canvas.graphics, false, false, 8.0);
    EXPECT_GT(canvas.Alpha(100, 160), 250);
    EXPECT_GT(canvas.Blue(100, 160), 240);
}

TEST(StreamDrawing, WidthsThatAreNotUsableDrawAsTheLeastWidth)
{
    for (int width : {0, -20}) {
        MapStream map(MakeStream({{{PointF(20, 100), PointF(280, 100)}, width, width}}));
        Paint(*map.stream, 0, 0);
        Canvas canvas(300, 200);
        map->Draw(&canvas.graphics, false, false, 1.0);
        EXPECT_GT(canvas.Alpha(150, 99) + canvas.Alpha(150, 100), 0) << width;
        EXPECT_EQ(canvas.Alpha(150, 104), 0) << width;
    }
}

TEST(StreamDrawing, TheSvgIsAStrokeOfEachBranchsStartWidth)
{
    auto stream = MakeStream({{{PointF(0, 0), PointF(50, 0)}, 10, 1}, {{PointF(0, 20), PointF(50, 20)}, 20, 2}});
    CSVGWriter svg(100, 100);
    stream->WriteSvg(svg, 2.0);
    const std::string body = svg.GetBody();
    EXPECT_NE(body.find("stroke-width=\"20\""), std::string::npos) << body;
    EXPECT_NE(body.find("stroke-width=\"40\""), std::string::npos) << body;
    EXPECT_EQ(body.find("stroke-width=\"2\""), std::string::npos) << "no end widths";
}

}  // namespace
