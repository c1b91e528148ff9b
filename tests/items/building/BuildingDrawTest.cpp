// How a building looks at zoom 1: the brown fill, the slopes away from the
// light darkened, the black roof lines, the dome of an elliptic building,
// the textured slopes and Mansard tops, the courtyard's hole, and no shade
// with the roof hidden.
#include "items/building/BuildingItem.h"

#include "document/TestFiles.h"
#include "render/PictureCanvas.h"
#include "render/PictureLibrary.h"
#include "render/svg/SVGWriter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <memory>
#include <vector>

using Gdiplus::PointF;

namespace {

constexpr Gdiplus::ARGB kFill = 0xFF6E4414;

// The fill under the shade: black at alpha 100 over it.
Gdiplus::ARGB Shaded(Gdiplus::ARGB c)
{
    const auto under = [&](int shift) {
        const int v = (c >> shift) & 0xFF;
        return static_cast<Gdiplus::ARGB>(std::lround(v * (255 - 100) / 255.0)) << shift;
    };
    return 0xFF000000u | under(16) | under(8) | under(0);
}

// Art: "Test/Green.png" and "Test/Blue.png", opaque 64 x 64 squares.
class BuildingLook : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        folder = new qlmtest::TempFolder;
        std::filesystem::create_directories(folder->Path() / "Test");
        qlmtest::WritePng(folder->File("Test/Green.png"), 64, 64, [](int, int) { return 0xFF00FF00u; });
        qlmtest::WritePng(folder->File("Test/Blue.png"), 64, 64, [](int, int) { return 0xFF0000FFu; });
    }
    static void TearDownTestSuite()
    {
        delete folder;
        folder = nullptr;
    }
    void SetUp() override { library.AddFolder(folder->File("Test")); }

    // A building of the shape dragged over the box with the default record
    // (brown, roofed Gable, shaded from the top left), changed by edit.
    template <class Edit>
    std::unique_ptr<CBuildingItem> Building(int shape, PointF p1, PointF p2, Edit edit, bool rotated = false)
    {
        auto building = std::make_unique<CBuildingItem>();
        building->SetShapeType(shape);
        CBuildingToolSettings tool;
        tool.Rotated = rotated;
        building->ApplyToolSettings(tool);
        CBuildingProperties record = building->CopyProperties();
        edit(record);
        building->ApplyProperties(&record);
        building->AddDrawingPoint(p1);
        building->BeginStroke(p2);
        building->CompleteCreation({.textures = &library});
        return building;
    }
    std::unique_ptr<CBuildingItem> Building(int shape, PointF p1, PointF p2)
    {
        return Building(shape, p1, p2, [](CBuildingProperties&) {});
    }

    // An ellipse house, unshaded, with the green texture wrapped round it.
    std::unique_ptr<CBuildingItem> WrappedEllipse(PointF p1, PointF p2)
    {
        return Building(CBuildingItem::kEllipse, p1, p2, [](CBuildingProperties& r) {
            CRoofProp roof = r.GetRoof();
            roof.SetAddShowShade(false);
            r.SetRoof(roof);
            CTextureProp texture = Texture(r.GetOuterTexture(), wxS("Green.png"));
            texture.SetTextureWrap(true);
            r.SetOuterTexture(texture);
        });
    }

    void Draw(CBuildingItem& building)
    {
        bitmap = std::make_unique<Gdiplus::Bitmap>(260, 260, Gdiplus::PixelFormat32bppPARGB);
        Gdiplus::Graphics g(bitmap.get());
        g.Clear(Gdiplus::Color(0x00000000));
        building.Draw(&g, false, false, 1.0);
    }
    Gdiplus::ARGB Pixel(int x, int y)
    {
        Gdiplus::Color c;
        bitmap->GetPixel(x, y, &c);
        return c.GetValue();
    }
    void ExpectColor(int x, int y, Gdiplus::ARGB want)
    {
        const Gdiplus::ARGB got = Pixel(x, y);
        for (int shift : {24, 16, 8, 0})
            EXPECT_NEAR(int((got >> shift) & 0xFF), int((want >> shift) & 0xFF), 2)
                << "at (" << x << "," << y << ") got " << std::hex << got << " want " << want;
    }

    static void Light(CBuildingProperties& r, int light)
    {
        CRoofProp roof = r.GetRoof();
        roof.SetShadeAngle(light);
        r.SetRoof(roof);
    }
    static void RoofType(CBuildingProperties& r, int type)
    {
        CRoofProp roof = r.GetRoof();
        roof.SetType(type);
        r.SetRoof(roof);
    }
    static CTextureProp Texture(const CTextureProp& from, const wxString& picture)
    {
        CTextureProp texture = from;
        texture.Set(true, 100, 100, picture, wxS("Test"), 0.0, 0xFF000000, false, 4);  // colours unchanged
        return texture;
    }

    static qlmtest::TempFolder* folder;
    CPictureLibrary library;
    std::unique_ptr<Gdiplus::Bitmap> bitmap;
};

qlmtest::TempFolder* BuildingLook::folder = nullptr;

}  // namespace

TEST_F(BuildingLook, AGableLitFromTheTopLeftDarkensItsBottomSlopeUnderABlackRidge)
{
    auto building = Building(CBuildingItem::kRectangle, {20, 20}, {220, 80});
    Draw(*building);
    ExpectColor(120, 34, kFill);
    ExpectColor(120, 66, Shaded(kFill));
    ExpectColor(120, 50, 0xFF000000);
    ExpectColor(20, 50, 0xFF000000);  // the outline
    EXPECT_EQ(Pixel(120, 10), 0u);
}

TEST_F(BuildingLook, ATallHipLitFromTheTopRightDarkensItsBottomAndLeftFacesOnly)
{
    auto building = Building(CBuildingItem::kRectangle, {20, 20}, {80, 220}, [](CBuildingProperties& r) {
        RoofType(r, CBuildingItem::kHip);
        Light(r, 1);
    });
    Draw(*building);
    ExpectColor(50, 26, kFill);             // top
    ExpectColor(70, 120, kFill);            // right
    ExpectColor(50, 214, Shaded(kFill));    // bottom
    ExpectColor(30, 120, Shaded(kFill));    // left
}

TEST_F(BuildingLook, AnEllipseLitFromTheBottomRightIsBrightestInItsLowerRightQuarter)
{
    auto building = Building(CBuildingItem::kEllipse, {20, 20}, {220, 140}, [](CBuildingProperties& r) {
        Light(r, 3);
        CRoofProp roof = r.GetRoof();
        roof.SetShow(true);
        r.SetRoof(roof);
    });
    Draw(*building);
    int bestX = 0, bestY = 0, best = -1;
    for (int y = 25; y < 135; ++y)
        for (int x = 25; x < 215; ++x) {
            const Gdiplus::ARGB c = Pixel(x, y);
            if ((c >> 24) != 0xFF)
                continue;
            const int red = (c >> 16) & 0xFF;
            if (red > best) {
                best = red;
                bestX = x;
                bestY = y;
            }
        }
    EXPECT_GT(bestX, 120);
    EXPECT_GT(bestY, 80);
    // Lit spot in the fill colour, the far rim near the shade.
    EXPECT_GE(best, 0x68);
    EXPECT_LT(int((Pixel(28, 80) >> 16) & 0xFF), 0x50);
}

TEST_F(BuildingLook, WithTheRoofHiddenNothingIsShaded)
{
    for (const int shape : {CBuildingItem::kRectangle, CBuildingItem::kEllipse}) {
        SCOPED_TRACE(shape);
        auto building = Building(shape, {20, 20}, {220, 80}, [](CBuildingProperties& r) {
            CRoofProp roof = r.GetRoof();
            roof.SetShow(false);
            r.SetRoof(roof);
        });
        Draw(*building);
        ExpectColor(120, 34, kFill);
        ExpectColor(120, 66, kFill);
        ExpectColor(120, 50, kFill);  // and no ridge
    }
}

TEST_F(BuildingLook, TheSlopesTakeTheOuterTextureAndAMansardTopTheInnerOne)
{
    auto building = Building(CBuildingItem::kRectangle, {20, 20}, {220, 80}, [](CBuildingProperties& r) {
        RoofType(r, CBuildingItem::kMansard);
        r.SetOuterTexture(Texture(r.GetOuterTexture(), wxS("Green.png")));
        r.SetInnerTexture(Texture(r.GetInnerTexture(), wxS("Blue.png")));
    });
    Draw(*building);
    ExpectColor(120, 27, 0xFF00FF00);          // top slope, lit
    ExpectColor(120, 73, Shaded(0xFF00FF00));  // bottom slope, shaded
    ExpectColor(120, 50, 0xFF0000FF);          // the flat top, never shaded

    // With the roof hidden the whole footprint takes the outer texture.
    building = Building(CBuildingItem::kRectangle, {20, 20}, {220, 80}, [](CBuildingProperties& r) {
        CRoofProp roof = r.GetRoof();
        roof.SetShow(false);
        r.SetRoof(roof);
        r.SetOuterTexture(Texture(r.GetOuterTexture(), wxS("Green.png")));
    });
    Draw(*building);
    ExpectColor(120, 27, 0xFF00FF00);
    ExpectColor(120, 73, 0xFF00FF00);
}

// A Mansard on a miter slopes down to every side, the square end and the
// miter too, round a top inset from them all; no end of the top meets the
// outline flat.
TEST_F(BuildingLook, AMansardOnAMiterSlopesOnEverySideRoundItsTop)
{
    // The outline (80,20) (220,20) (220,80) (20,80): the miter from
    // (20,80) to (80,20), the square end on the right.
    auto building = Building(CBuildingItem::kMiterIntersect, {20, 20}, {220, 80}, [](CBuildingProperties& r) {
        RoofType(r, CBuildingItem::kMansard);
        r.SetOuterTexture(Texture(r.GetOuterTexture(), wxS("Green.png")));
        r.SetInnerTexture(Texture(r.GetInnerTexture(), wxS("Blue.png")));
    });
    Draw(*building);
    ExpectColor(150, 27, 0xFF00FF00);          // the long side on top, lit
    ExpectColor(150, 73, Shaded(0xFF00FF00));  // the long side below, shaded
    ExpectColor(212, 50, Shaded(0xFF00FF00));  // the square end, looking east
    ExpectColor(56, 56, 0xFF00FF00);           // the miter, looking north-west
    ExpectColor(150, 50, 0xFF0000FF);          // the top
}

// A round house with its texture wrapped has it run round its roof from
// the rim to the middle.
TEST_F(BuildingLook, ARoundHouseWithItsTextureWrappedIsTexturedToItsMiddle)
{
    auto building = WrappedEllipse({30, 30}, {230, 230});
    Draw(*building);
    for (const auto& [x, y] : {std::pair{130, 40}, std::pair{130, 85}, std::pair{175, 130}, std::pair{130, 110}})
        ExpectColor(x, y, 0xFF00FF00);
}

// An oval house with its texture wrapped, its bands wider than the band
// renderer reaches in one pass, is textured along its long axis too.
TEST_F(BuildingLook, AnOvalHouseWithItsTextureWrappedIsTexturedAlongItsLongAxis)
{
    auto building = WrappedEllipse({10, 60}, {250, 210});
    Draw(*building);
    // None of the plain roof fill shows between the halves' bands (each
    // band's inner edge fades a little into the other's, as narrow ones do).
    for (int y = 120; y <= 150; ++y)
        for (int x = 40; x <= 220; ++x) {
            const Gdiplus::ARGB got = Pixel(x, y);
            ASSERT_TRUE((got >> 16 & 0xFF) < 8 && (got >> 8 & 0xFF) > 160 && (got >> 24) == 255)
                << "at (" << x << "," << y << ") got " << std::hex << got;
        }
}

TEST_F(BuildingLook, ACourtyardHasAHoleInsideItsWing)
{
    auto building = Building(CBuildingItem::kCourtyard, {20, 20}, {220, 220}, [](CBuildingProperties& r) {
        r.SetSize(40);
        CRoofProp roof = r.GetRoof();
        roof.SetShow(false);
        roof.SetAddShowShade(false);
        r.SetRoof(roof);
    });
    Draw(*building);
    EXPECT_EQ(Pixel(120, 120), 0u);
    ExpectColor(40, 120, kFill);
    ExpectColor(60, 120, 0xFF000000);  // the ring's outline
}

// In the SVG the court is a hole too: the wing's outline and the court's
// ring in one path, the ring turned the other way, so that the SVG's
// nonzero rule leaves the court unfilled, as the map shows it.
TEST_F(BuildingLook, ACourtyardsSvgLeavesItsCourtOpen)
{
    auto building = Building(CBuildingItem::kCourtyard, {20, 20}, {220, 220}, [](CBuildingProperties& r) {
        r.SetSize(40);
    });
    CSVGWriter svg(260, 260);
    building->WriteSvg(svg, 1.0);
    const std::string body = svg.GetBody();
    const size_t from = body.find(" d=\"");
    ASSERT_NE(from, std::string::npos) << body;
    const std::string data = body.substr(from + 4, body.find('"', from + 4) - from - 4);
    // The signed area of each figure of the path data.
    std::vector<double> areas;
    std::vector<double> numbers;
    auto close = [&] {
        if (numbers.size() < 6)
            return;
        double twice = 0;
        const size_t n = numbers.size() / 2;
        for (size_t i = 0; i < n; ++i) {
            const size_t j = (i + 1) % n;
            twice += numbers[2 * i] * numbers[2 * j + 1] - numbers[2 * j] * numbers[2 * i + 1];
        }
        areas.push_back(twice / 2);
    };
    std::string token;
    auto number = [&] {
        if (!token.empty())
            numbers.push_back(std::stod(token));
        token.clear();
    };
    for (char c : data) {
        if (c == 'M') {
            number();
            close();
            numbers.clear();
        } else if ((c >= '0' && c <= '9') || c == '.' || c == '-' || c == 'e') {
            token += c;
        } else {
            number();
        }
    }
    number();
    close();
    ASSERT_EQ(areas.size(), 2u) << data;
    EXPECT_NEAR(std::fabs(areas[0]), 200.0 * 200.0, 1.0) << data;
    EXPECT_NEAR(std::fabs(areas[1]), 120.0 * 120.0, 1.0) << data;
    EXPECT_LT(areas[0] * areas[1], 0) << "the ring runs the other way: " << data;
}

TEST_F(BuildingLook, EveryShapeAndRoofDrawsWithinItsBounds)
{
    // Each shape and roof type, shaded and textured, draws nothing outside
    // its bounds, and a roof type the shape refuses draws no roof.
    for (const int shape : {0, 1, 2, 3, 5, 6, 7, 8})
        for (const bool rotated : {false, true})
            for (int roof = 0; roof < 4; ++roof) {
                SCOPED_TRACE(::testing::Message() << "shape " << shape << " roof " << roof << " rotated " << rotated);
                auto building = Building(
                    shape, {30, 30}, {230, 110},
                    [&](CBuildingProperties& r) {
                        r.SetSize(20);
                        RoofType(r, roof);
                        r.SetOuterTexture(Texture(r.GetOuterTexture(), wxS("Green.png")));
                        r.SetInnerTexture(Texture(r.GetInnerTexture(), wxS("Blue.png")));
                    },
                    rotated);
                Draw(*building);
                const Gdiplus::RectF b = building->GetBounds(false);
                int outside = 0, inside = 0;
                for (int y = 0; y < 260; y += 2)
                    for (int x = 0; x < 260; x += 2) {
                        const bool in = x >= b.X && x < b.X + b.Width && y >= b.Y && y < b.Y + b.Height;
                        if (Pixel(x, y) != 0)
                            (in ? inside : outside)++;
                    }
                EXPECT_EQ(outside, 0);
                EXPECT_GT(inside, 250);
            }
}

TEST_F(BuildingLook, AnOutlineTooShortForItsRoofPaintsNoFace)
{
    // A courtyard whose ring lost a corner, and a double intersect missing
    // its closing point, as a damaged file gives them: no face reads past
    // the outline.
    struct Case {
        int shape;
        bool roof;
        std::vector<PointF> points;
    };
    const Case cases[] = {
        {CBuildingItem::kCourtyard, true, {{20, 20}, {220, 20}, {220, 120}, {20, 120}, {20, 20}, {40, 40}, {200, 40}, {200, 100}}},
        {CBuildingItem::kDoubleIntersect, false, {{20, 50}, {50, 20}, {190, 20}, {220, 50}, {190, 80}, {50, 80}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shape);
        auto building = Building(c.shape, {0, 0}, {0, 0}, [&](CBuildingProperties& r) {
            CRoofProp roof = r.GetRoof();
            roof.SetShow(c.roof);
            r.SetRoof(roof);
            r.SetOuterTexture(Texture(r.GetOuterTexture(), wxS("Green.png")));
            r.SetInnerTexture(Texture(r.GetInnerTexture(), wxS("Blue.png")));
        });
        Gdiplus::GraphicsPath damaged(Gdiplus::FillModeAlternate);
        damaged.AddLines(c.points.data(), static_cast<int>(c.points.size()));
        bitmap = std::make_unique<Gdiplus::Bitmap>(260, 260, Gdiplus::PixelFormat32bppPARGB);
        Gdiplus::Graphics g(bitmap.get());
        g.Clear(Gdiplus::Color(0x00000000));
        building->DrawRoofAndTexture(&g, &damaged, Gdiplus::RectF(20, 20, 200, 100), 1.0);
        EXPECT_EQ(Pixel(120, 30), 0u);
        EXPECT_EQ(Pixel(30, 70), 0u);
    }
}

// A flipped building is shaded as one drawn where it now lies: the same
// pixels as a building of its shape dragged over the mirrored box.
TEST_F(BuildingLook, AFlippedBuildingIsShadedAsOneDrawnThere)
{
    struct Case {
        const char* name;
        int shape;
        PointF p1, p2;
        bool horizontal;
        PointF q1, q2;  // the drag that draws the flipped building
    };
    const Case cases[] = {
        {"rectangle", CBuildingItem::kRectangle, {30, 40}, {230, 100}, true, {30, 40}, {230, 100}},
        {"rectangle upside down", CBuildingItem::kRectangle, {30, 40}, {230, 100}, false, {30, 40}, {230, 100}},
        {"courtyard", CBuildingItem::kCourtyard, {20, 20}, {240, 220}, true, {20, 20}, {240, 220}},
        {"intersect", CBuildingItem::kIntersect, {30, 40}, {230, 100}, true, {230, 40}, {30, 100}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto flipped = Building(c.shape, c.p1, c.p2);
        flipped->Flip(c.horizontal, !c.horizontal);
        Draw(*flipped);
        const std::unique_ptr<Gdiplus::Bitmap> seen = std::move(bitmap);
        // Where the flip's centre put it.
        auto drawn = Building(c.shape, c.q1, c.q2);
        const PointF at = flipped->GetPath()->GetPoints()[0];
        const PointF from = drawn->GetPath()->GetPoints()[0];
        drawn->Transform(Gdiplus::Matrix(1, 0, 0, 1, at.X - from.X, at.Y - from.Y), true);
        Draw(*drawn);
        int differing = 0;
        for (int y = 0; y < 260; y += 2)
            for (int x = 0; x < 260; x += 2) {
                Gdiplus::Color a, b;
                seen->GetPixel(x, y, &a);
                bitmap->GetPixel(x, y, &b);
                differing += a.GetValue() != b.GetValue();
            }
        EXPECT_LT(differing, 40) << "pixels differ (edges may round otherwise)";
    }
}

// While the box is dragged: the first corner marked and the shape outlined
// from the corners once they are more than half a unit apart, at any zoom.
TEST_F(BuildingLook, TheDragShowsTheMarkedFirstCornerAndTheOutlineOfTheBox)
{
    for (const double zoom : {1.0, 2.0}) {
        SCOPED_TRACE(zoom);
        CBuildingItem building;
        building.ApplyToolSettings(CBuildingToolSettings{});
        building.AddDrawingPoint({40, 40});
        building.BeginStroke({40.4f, 40.3f});
        bitmap = std::make_unique<Gdiplus::Bitmap>(260, 260, Gdiplus::PixelFormat32bppPARGB);
        {
            Gdiplus::Graphics g(bitmap.get());
            g.Clear(Gdiplus::Color(0x00000000));
            building.Draw(&g, true, false, zoom);
        }
        EXPECT_NE(Pixel(int(40 * zoom), int(40 * zoom)), 0u) << "the marker";
        EXPECT_EQ(Pixel(int(40 * zoom) + 20, int(40 * zoom)), 0u) << "no box yet";

        building.BeginStroke({100, 90});
        {
            Gdiplus::Graphics g(bitmap.get());
            g.Clear(Gdiplus::Color(0x00000000));
            building.Draw(&g, true, false, zoom);
        }
        EXPECT_EQ(Pixel(int(70 * zoom), int(40 * zoom)) >> 24, 0xFFu) << "the top edge outlined";
        EXPECT_EQ(Pixel(int(55 * zoom), int(50 * zoom)), 0u) << "no fill while dragging";
        EXPECT_EQ(building.GetPath()->GetPointCount(), 0) << "the building's own outline stays empty";
    }
}
