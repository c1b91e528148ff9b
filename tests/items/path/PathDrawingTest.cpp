// What a path looks like: square free ends, the cap that covers a joint
// where a narrow branch ends on a wider one, the soft edge fading outwards,
// the broken-link hint of a missing texture, the wireframe while edited and
// the SVG form.
#include "items/path/PathItem.h"
#include "items/road/RoadTestItems.h"

#include "document/TestFiles.h"
#include "render/DataFolders.h"
#include "render/PictureCanvas.h"
#include "render/PictureLibrary.h"
#include "render/svg/SVGWriter.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

using Gdiplus::PointF;
using qlmtest::Canvas;
using qlmtest::RoadBranch;

namespace {

constexpr uint32_t kBlue = 0xFF0000FF;

CPathProperties& Record(CPathItem& path)
{
    return *static_cast<CPathProperties*>(path.GetProperties());
}

// A path as the map holds it, with its cache cell: the fill opaque blue,
// the soft edge shown or not, the edge hidden.
struct MapPath {
    MapPath(std::initializer_list<RoadBranch> branches, bool soft)
    {
        qlmtest::SetBranchLines(path, branches);
        std::vector<int> widths;
        for (const RoadBranch& b : branches)
            widths.push_back(b.width);
        path.SetBranchSizes(widths);
        CSolidFillProp fill = Record(path).GetSolidFill();
        fill.Set(true, 100, kBlue, 0);
        Record(path).SetSolidFill(fill);
        CSoftEdgeProp edge = Record(path).GetSoftEdge();
        edge.SetShow(soft);
        Record(path).SetSoftEdge(edge);
        path.AttachRenderCache(&cell);
    }
    ~MapPath()
    {
        path.SetCacheSlots(nullptr, nullptr);
        delete cell;
    }
    void Draw(Canvas& canvas) { path.Draw(&canvas.graphics, false, false, 1.0); }
    CPathItem path;
    Gdiplus::Bitmap* cell = nullptr;
};

bool Covered(const Canvas& c, int x, int y)
{
    return c.Alpha(x, y) > 200 && c.Blue(x, y) > 200;
}

bool Clear(const Canvas& c, int x, int y)
{
    return c.Alpha(x, y) == 0;
}

TEST(PathDrawing, FreeEndsAreSquareAndANarrowBranchEndingOnAWideOneCoversTheJoint)
{
    // A wide branch along y = 120 from x = 20 to 120, and a narrow one down
    // x = 120 ending on its end.
    MapPath map({{{PointF(20, 120), PointF(120, 120)}, 40}, {{PointF(120, 20), PointF(120, 120)}, 10}}, false);
    Canvas canvas(200, 200);
    map.Draw(canvas);
    EXPECT_TRUE(Covered(canvas, 123, 130)) << "the narrow band runs on by half the wide one";
    EXPECT_TRUE(Covered(canvas, 123, 138));
    EXPECT_TRUE(Clear(canvas, 123, 143));
    EXPECT_TRUE(Clear(canvas, 135, 120)) << "the wide one meets a narrower one: no cap";
    // Free ends: square, not round.
    EXPECT_TRUE(Covered(canvas, 21, 138)) << "the corner of a square end";
    EXPECT_TRUE(Clear(canvas, 17, 120));
    EXPECT_TRUE(Covered(canvas, 124, 21));
    EXPECT_TRUE(Clear(canvas, 120, 17));
}

TEST(PathDrawing, BranchesInLineOrEndingInTheMiddleGetNoCap)
{
    // In line: the extension is the sine of the angle between them, 0.
    EXPECT_NEAR(CPathItem::CapExtension(0, M_PI, 40), 0, 1e-9);
    EXPECT_NEAR(CPathItem::CapExtension(M_PI / 2, 0, 40), 20, 1e-9);
    EXPECT_NEAR(CPathItem::CapExtension(M_PI / 6, 0, 40), 10, 1e-9);

    // A narrow branch ending in the middle of a wide one.
    MapPath map({{{PointF(20, 120), PointF(180, 120)}, 40}, {{PointF(100, 20), PointF(100, 120)}, 10}}, false);
    Canvas canvas(200, 200);
    map.Draw(canvas);
    EXPECT_TRUE(Covered(canvas, 103, 135)) << "inside the wide band";
    EXPECT_TRUE(Clear(canvas, 103, 145));
}

TEST(PathDrawing, TheSoftEdgeIsFullInTheMiddleAndFadesOutwards)
{
    MapPath map({{{PointF(20, 60), PointF(180, 60)}, 40}}, true);
    CSoftEdgeProp edge = Record(map.path).GetSoftEdge();
    edge.SetSize(20);
    Record(map.path).SetSoftEdge(edge);
    Canvas canvas(200, 120);
    map.Draw(canvas);
    // (The mask's full alpha scales 255 to 254.)
    EXPECT_GE(canvas.Alpha(100, 60), 254);
    EXPECT_GE(canvas.Blue(100, 60), 254);
    // Across the edge (y = 40), from outside in.
    for (int y = 35; y < 45; ++y)
        EXPECT_LT(canvas.Alpha(100, y), canvas.Alpha(100, y + 1)) << y;
    EXPECT_LT(canvas.Alpha(100, 40), 200);
    EXPECT_TRUE(Clear(canvas, 100, 20));

    // Without it the band ends sharply.
    MapPath plain({{{PointF(20, 60), PointF(180, 60)}, 40}}, false);
    Canvas sharp(200, 120);
    plain.Draw(sharp);
    EXPECT_EQ(sharp.Alpha(100, 42), 255);
    EXPECT_EQ(sharp.Alpha(100, 37), 0);
}

TEST(PathDrawing, WhileEditedOnlyTheLinesAreDrawn)
{
    MapPath map({{{PointF(20, 60), PointF(180, 60)}, 40}}, false);
    CViewContext moving;
    moving.Moving = true;
    map.path.SetViewState(moving);
    Canvas canvas(200, 120);
    map.Draw(canvas);
    EXPECT_EQ(canvas.Alpha(100, 50), 0) << "no fill";
    EXPECT_GT(canvas.Alpha(100, 60), 200) << "the centre line";
    EXPECT_GT(canvas.Alpha(100, 40), 100) << "the outline";
    EXPECT_LT(canvas.Blue(100, 60), 60) << "in black";
}

TEST(PathDrawing, TheSvgHoldsOneRoundStrokePerBranchAtItsWidth)
{
    CPathItem path;
    qlmtest::SetBranchLines(path, {{{PointF(0, 0), PointF(50, 0)}, 0}, {{PointF(0, 20), PointF(50, 20)}, 0}});
    path.SetBranchSizes({10, 30});
    CSVGWriter svg(100, 100);
    path.WriteSvg(svg, 2.0);
    const std::string body = svg.GetBody();
    EXPECT_NE(body.find("stroke-width=\"20\""), std::string::npos) << body;
    EXPECT_NE(body.find("stroke-width=\"60\""), std::string::npos) << body;
    EXPECT_NE(body.find("round"), std::string::npos) << body;
    size_t paths = 0;
    for (size_t at = body.find("<path"); at != std::string::npos; at = body.find("<path", at + 1))
        ++paths;
    EXPECT_EQ(paths, 2u);
}

// Art: a broken-link icon whose top-left 8 x 8 pixels are opaque red (32 x
// 32 in all, the rest clear); no texture pictures at all.
class PathArt : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::filesystem::create_directories(folder.Path() / "Test");
        std::filesystem::create_directories(folder.Path() / "Item Hints");
        qlmtest::WritePng(folder.File("Item Hints/link-broken-4x.png"), 32, 32,
                          [](int x, int y) { return x < 8 && y < 8 ? 0xFFFF0000u : 0u; });
        library.AddFolder(folder.File("Test"));
        oldResources = GetResourceFolder();
        SetResourceFolder(folder.File(""));
    }
    void TearDown() override { SetResourceFolder(oldResources); }

    qlmtest::TempFolder folder;
    CPictureLibrary library;
    wxString oldResources;
};

TEST_F(PathArt, AMissingTextureShowsTheBrokenLinkHint)
{
    for (const bool soft : {false, true}) {
        SCOPED_TRACE(soft ? "soft edge" : "plain");
        MapPath map({{{PointF(0, 100), PointF(300, 100)}, 120}}, soft);
        CTextureProp texture = Record(map.path).GetTexture();
        texture.Set(true, 100, 100, wxS("Missing.png"), wxS("Test"), 0.0, 0xFF000000, false, 1);
        Record(map.path).SetTexture(texture);
        CSolidFillProp fill = Record(map.path).GetSolidFill();
        fill.SetShow(false);
        Record(map.path).SetSolidFill(fill);
        map.path.SetPictureLibraries(nullptr, &library);
        Canvas canvas(300, 200);
        map.Draw(canvas);
        int red = 0;
        for (int y = 70; y < 130; ++y)
            for (int x = 60; x < 240; ++x)
                if (canvas.Alpha(x, y) > 200 && canvas.Red(x, y) > 200 && canvas.Blue(x, y) < 60)
                    ++red;
        EXPECT_GT(red, 64) << "the icon's red squares inside the band";
        EXPECT_TRUE(Clear(canvas, 150, 10)) << "nothing outside it";
    }
}

}  // namespace
