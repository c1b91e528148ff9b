// The item preview: when it draws, the scale rule and its label, the
// landmass and canvas samples, the locked badge, and the samples placed on
// a host that never grow.
#include "ui/ItemPreviewStatic.h"

#include "items/base/Item.h"
#include "items/base/ItemRegistry.h"
#include "items/bridge/BridgeProperties.h"
#include "items/closedarea/RoomProperties.h"
#include "items/corridor/CorridorProperties.h"
#include "items/label/LabelProperties.h"
#include "items/landmass/LandmassProperties.h"
#include "items/light/LightSourceProperties.h"
#include "items/path/PathProperties.h"
#include "items/pool/PoolProperties.h"
#include "items/river/RiverProperties.h"
#include "items/river/StreamProperties.h"
#include "items/opening/DoorWinItem.h"
#include "items/feature/FeatureProperties.h"
#include "items/shape/WindroseProperties.h"
#include "items/road/RailroadItem.h"
#include "items/road/RoadItem.h"
#include "items/road/SearouteItem.h"
#include "items/wall/WallProperties.h"
#include "items/walltower/WallTowerProperties.h"
#include "map/CanvasProperties.h"
#include "render/DataFolders.h"
#include "render/gdiplus/GdiPlus.h"
#include "support/OverlandMap.h"
#include "support/TestMainFrame.h"
#include "ui/ItemTypeUiFactories.h"

#include <wx/panel.h>

#include <algorithm>
#include <cmath>

#include "support/GuiTestSupport.h"

using namespace Gdiplus;

namespace {

// A sample registered for the test's type, the registry's own put back.
class SampleScope {
public:
    SampleScope(ItemType type, const CPreviewSample& sample) : m_type(type)
    {
        m_known = CItemRegistry::Instance().GetUiFactories(type);
        auto copy = std::make_shared<CPreviewSample>(sample);
        UpdateUiFactories(type, [&copy](CItemTypeUiFactories& f) { f.previewSample = copy; });
    }
    ~SampleScope() { CItemRegistry::Instance().SetUiFactories(m_type, m_known); }

private:
    ItemType m_type;
    std::shared_ptr<const CItemTypeUiFactories> m_known;
};

void BuildMiddleLine(CItem& item, int w, int h, CPictureLibrary*)
{
    GraphicsPath line;
    line.AddLine(0.f, REAL(h / 2), REAL(w), REAL(h / 2));
    item.ReplacePaths(&line, &line);
}

double SizeHundred(const CItemProperties&)
{
    return 100;
}

double HugeSize(const CItemProperties&)
{
    return 1e6;
}

// A placement that appends the opening to the host line each time.
void AppendOnHost(CItem& item, CItemProperties&, int w, int h, double, CPictureLibrary*)
{
    GraphicsPath piece;
    piece.AddLine(REAL(w / 2 - 5), REAL(h / 2), REAL(w / 2 + 5), REAL(h / 2));
    item.GetPath()->AddPath(&piece, false);
}

Color PixelAt(Bitmap& bitmap, int x, int y)
{
    Color c;
    bitmap.GetPixel(x, y, &c);
    return c;
}

class PreviewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_oldResources = GetResourceFolder();
        SetResourceFolder(wxS(QLM_SOURCE_RESOURCES));
        RegisterPreviewSamples();
    }
    void TearDown() override { SetResourceFolder(m_oldResources); }

    // Draws the renderer into a fresh w x h bitmap on white.
    static std::unique_ptr<Bitmap> DrawInto(CItemPreviewRenderer& renderer, int w, int h)
    {
        auto bitmap = std::make_unique<Bitmap>(w, h, PixelFormat32bppPARGB);
        Graphics graphics(bitmap.get());
        renderer.Draw(graphics, 0, 0, w, h, 0xFFFFFFFF);
        return bitmap;
    }

private:
    wxString m_oldResources;
};

// A road 30 wide of solid green.
CRoadProperties GreenRoad()
{
    CRoadProperties road;
    road.SetSize(30);
    CSolidFillProp fill = road.GetSolidFill();
    fill.SetStyle(0);
    fill.SetColor(0xFF208040);
    road.SetSolidFill(fill);
    return road;
}

}  // namespace

TEST(PreviewScaleRule, TheTableGivesTheZoomAndItsLabel)
{
    struct Case {
        ItemType type;
        double value;
        double widthValue;
        double zoom;
    };
    const Case cases[] = {
        {ItemType::Road, 100, 0, 1 / 1.5},         // 100 / 68 = 1.47: n = 1
        {ItemType::Road, 67, 0, 1.0},              // below 0.85 x 80
        {ItemType::Stream, 121, 0, 1 / (1.4 * 1.4)},  // 121 / 60: n = 2
        {ItemType::Wall, 56, 0, 1 / 1.6},
        {ItemType::Pool, 40, 0, 1 / 1.75},
        {ItemType::Corridor, 0, 40, 1 / 1.75},     // the width against 0.4 x 100
        {ItemType::Landmass, 1000, 0, 1.0},        // no rule
    };
    for (const Case& c : cases)
        EXPECT_NEAR(PreviewZoomFor(int(c.type), c.value, c.widthValue, 100, 80), c.zoom, 1e-9) << int(c.type);
    EXPECT_EQ(PreviewZoomLabel(1 / 1.5), wxS("67%"));
    EXPECT_EQ(PreviewZoomLabel(0.1), wxS("10%"));
    // No size, no division by it.
    EXPECT_EQ(PreviewZoomFor(int(ItemType::Road), 100, 0, 0, 0), 1.0);
}

TEST_F(PreviewTest, ARoadOfSizeHundredIsLabelledAndItsPathsComeBack)
{
    CPreviewSample road;
    road.build = BuildMiddleLine;
    road.scaleValue = SizeHundred;
    SampleScope scope(ItemType::Road, road);

    CItemPreviewRenderer renderer;
    renderer.SetItemType(int(ItemType::Road), nullptr);
    CRoadProperties record;
    renderer.SetProperties(&record, wxString(), false);
    DrawInto(renderer, 100, 80);
    EXPECT_EQ(renderer.GetLastLabel(), wxS("67%"));
    ASSERT_TRUE(renderer.HasSampleItem());
    const std::vector<PointF> points = renderer.GetSampleItem()->GetPath()->GetPoints();
    ASSERT_EQ(points.size(), 2u);
    EXPECT_NEAR(points[1].X, 100, 1e-3) << "back at the sample size after drawing";
    EXPECT_NEAR(points[1].Y, 40, 1e-3);

    // A very wide one is clamped to 10%.
    CPreviewSample wide = road;
    wide.scaleValue = HugeSize;
    SampleScope wider(ItemType::Road, wide);
    CItemPreviewRenderer clamped;
    clamped.SetItemType(int(ItemType::Road), nullptr);
    clamped.SetProperties(&record, wxString(), false);
    DrawInto(clamped, 100, 80);
    EXPECT_EQ(clamped.GetLastLabel(), wxS("10%"));
    EXPECT_NEAR(clamped.GetSampleItem()->GetPath()->GetPoints()[1].X, 100, 1e-2);
}

TEST_F(PreviewTest, ASamplePlacedOnItsHostNeverGrows)
{
    CPreviewSample opening;
    opening.build = BuildMiddleLine;
    opening.place = AppendOnHost;
    SampleScope scope(ItemType::DoorWindow, opening);

    CItemPreviewRenderer renderer;
    renderer.SetItemType(int(ItemType::DoorWindow), nullptr);
    CDoorWinProperties record;
    renderer.SetProperties(&record, wxString(), false);
    DrawInto(renderer, 100, 80);
    const int once = renderer.GetSampleItem()->GetPath()->GetPointCount();
    for (int i = 0; i < 3; ++i) {
        renderer.SetProperties(&record, wxString(), false);
        DrawInto(renderer, 100, 80);
    }
    EXPECT_EQ(renderer.GetSampleItem()->GetPath()->GetPointCount(), once);
}

TEST_F(PreviewTest, TheLandmassSampleFollowsItsOpacityAndTheLock)
{
    CItemPreviewRenderer renderer;
    renderer.SetItemType(int(ItemType::Landmass), nullptr);
    CLandmassProperties record;
    renderer.SetProperties(&record, wxString(), false);
    // A draw of no size (a window not laid out yet) draws nothing and does
    // not fix the sample at that size.
    {
        Bitmap scratch(1, 1, PixelFormat32bppPARGB);
        Graphics graphics(&scratch);
        renderer.Draw(graphics, 0, 0, 0, 0, 0xFFFFFFFF);
        EXPECT_EQ(PixelAt(scratch, 0, 0).GetValue(), 0u);
    }
    std::unique_ptr<Bitmap> full = DrawInto(renderer, 100, 80);
    // Above a quarter of the height: the background; below: the land.
    EXPECT_EQ(PixelAt(*full, 50, 10).GetValue(), 0xFFFFFFFFu);
    const Color land = PixelAt(*full, 50, 60);
    EXPECT_NE(land.GetValue(), 0xFFFFFFFFu);
    EXPECT_EQ(renderer.GetLastLabel(), wxString());

    record.SetOpacity(50);
    std::unique_ptr<Bitmap> half = DrawInto(renderer, 100, 80);
    const Color faded = PixelAt(*half, 50, 60);
    EXPECT_NE(faded.GetValue(), land.GetValue());
    EXPECT_GE(int(faded.GetR()) + faded.GetG() + faded.GetB(), int(land.GetR()) + land.GetG() + land.GetB())
        << "half the land over white is lighter";

    // The badge: 13 pixels in from the bottom right corner.
    record.SetOpacity(100);
    renderer.SetProperties(&record, wxString(), true);
    std::unique_ptr<Bitmap> locked = DrawInto(renderer, 100, 80);
    EXPECT_NE(PixelAt(*locked, 100 - 13, 80 - 13).GetValue(), PixelAt(*full, 100 - 13, 80 - 13).GetValue());
    EXPECT_EQ(PixelAt(*locked, 50, 60).GetValue(), land.GetValue());
}

TEST_F(PreviewTest, TheControlRedrawsOnlyAfterANewRecordOrSize)
{
    qlmtest::CTestMainFrame* frame = new qlmtest::CTestMainFrame;
    // In a panel of its own, so that the frame does not size it.
    auto* holder = new wxPanel(frame, wxID_ANY, wxDefaultPosition, wxSize(300, 300));
    auto* preview = new CItemPreviewStatic(holder, wxID_STATIC, wxDefaultPosition, wxSize(100, 80));
    EXPECT_FALSE(preview->PaintPreview()) << "no type yet: nothing";
    preview->SetItemType(int(ItemType::Landmass), nullptr);
    preview->SetItemType(int(ItemType::Canvas), nullptr);
    EXPECT_EQ(preview->GetRenderer()->GetItemType(), int(ItemType::Landmass)) << "the first type stays";
    preview->SetProperties(CLandmassProperties(), wxString(), false);
    EXPECT_TRUE(preview->PaintPreview());
    EXPECT_TRUE(preview->PaintPreview());
    EXPECT_EQ(preview->GetDrawCount(), 1);
    preview->SetProperties(CLandmassProperties(), wxString(), false);
    preview->PaintPreview();
    EXPECT_EQ(preview->GetDrawCount(), 2);
    preview->SetSize(wxSize(120, 90));
    preview->PaintPreview();
    EXPECT_EQ(preview->GetDrawCount(), 3);
    EXPECT_EQ(preview->GetCachedBitmap()->GetWidth(), 120u);

    // A window of no size draws nothing and keeps no picture.
    preview->SetSize(wxSize(0, 0));
    preview->SetProperties(CLandmassProperties(), wxString(), false);
    EXPECT_FALSE(preview->PaintPreview());
    EXPECT_EQ(preview->GetCachedBitmap(), nullptr);
    EXPECT_EQ(preview->GetDrawCount(), 3);

    // The background as a wx colour value.
    preview->SetBackgroundColor(0x3F3F26);
    EXPECT_EQ(preview->GetBackground(), 0xFF263F3Fu);
    delete frame;
}

TEST_F(PreviewTest, TheCanvasSampleDrawsTheBackgroundAndTypesWithoutOneNothing)
{
    CItemPreviewRenderer canvas;
    canvas.SetItemType(int(ItemType::Canvas), nullptr);
    CCanvasProperties record;
    CSolidFillProp fill = record.GetFill();
    fill.SetColor(0xFF336699);
    record.SetFill(fill);
    canvas.SetProperties(&record, wxString(), false);
    std::unique_ptr<Bitmap> drawn = DrawInto(canvas, 100, 80);
    EXPECT_EQ(PixelAt(*drawn, 50, 40).GetValue(), 0xFF336699u);

    CItemPreviewRenderer none;
    none.SetItemType(int(ItemType::Guideline), nullptr);
    none.SetProperties(&record, wxString(), true);
    auto blank = std::make_unique<Bitmap>(100, 80, PixelFormat32bppPARGB);
    {
        Graphics graphics(blank.get());
        none.Draw(graphics, 0, 0, 100, 80, 0xFFFFFFFF);
    }
    EXPECT_EQ(PixelAt(*blank, 50, 40).GetValue(), 0u) << "no fill, no frame, no badge";
    EXPECT_EQ(PixelAt(*blank, 100 - 13, 80 - 13).GetValue(), 0u);
}

// Roads, railroads and travel routes: a line across the middle in the
// record's colour, the road as wide as its Size.
TEST_F(PreviewTest, TheRoadFamilyDrawsALineAcrossTheMiddle)
{
    CRoadProperties road = GreenRoad();
    CRailroadProperties railroad;
    railroad.SetColor(0xFF208040);
    CSearouteProperties route;
    route.SetDashStyle(0);
    route.SetColor(0xFF208040);
    const std::pair<ItemType, CItemProperties*> rows[] = {
        {ItemType::Road, &road}, {ItemType::Railroad, &railroad}, {ItemType::TravelRoute, &route}};
    for (const auto& [type, record] : rows) {
        SCOPED_TRACE(int(type));
        CItemPreviewRenderer renderer;
        renderer.SetItemType(int(type), nullptr);
        renderer.SetProperties(record, wxString(), false);
        std::unique_ptr<Bitmap> drawn = DrawInto(renderer, 100, 80);
        const Color middle = PixelAt(*drawn, 50, 40);
        EXPECT_LT(middle.GetR(), 100);
        EXPECT_GT(middle.GetG(), 90);
        EXPECT_EQ(PixelAt(*drawn, 50, 15).GetValue(), 0xFFFFFFFFu) << "off the line";
        EXPECT_NE(PixelAt(*drawn, 5, 40).GetValue(), 0xFFFFFFFFu) << "from edge to edge";
    }
    // The road's width: 30 across.
    CItemPreviewRenderer wide;
    wide.SetItemType(int(ItemType::Road), nullptr);
    wide.SetProperties(&road, wxString(), false);
    std::unique_ptr<Bitmap> drawn = DrawInto(wide, 100, 80);
    EXPECT_NE(PixelAt(*drawn, 50, 28).GetValue(), 0xFFFFFFFFu);
    EXPECT_EQ(PixelAt(*drawn, 50, 22).GetValue(), 0xFFFFFFFFu);
}

// The control's picture has a pixel for each of the screen's and is shown
// pixel for pixel: at scale 2 (at_scale_2.*) the road is as wide in window
// units as at scale 1, drawn with twice the pixels, not doubled.
TEST_F(PreviewTest, TheSampleIsDrawnAndShownInTheScreensOwnPixels)
{
    CRoadProperties road = GreenRoad();
    qlmtest::CTestMainFrame* frame = new qlmtest::CTestMainFrame;
    auto* holder = new wxPanel(frame, wxID_ANY, wxDefaultPosition, wxSize(300, 300));
    auto* preview = new CItemPreviewStatic(holder, wxID_STATIC, wxDefaultPosition, wxSize(100, 80));
    preview->SetItemType(int(ItemType::Road), nullptr);
    preview->SetProperties(road, wxString(), false);
    frame->Show();
    ASSERT_TRUE(qlmtest::PumpUntil([&] { return preview->IsShownOnScreen() && preview->GetDrawCount() > 0; }));
    preview->Refresh();
    qlmtest::Settle();
    const int s = int(std::lround(preview->GetContentScaleFactor()));
    const wxSize client = preview->GetClientSize();
    Bitmap* picture = preview->GetCachedBitmap();
    ASSERT_NE(picture, nullptr);
    ASSERT_EQ(int(picture->GetWidth()), client.x * s);
    ASSERT_EQ(int(picture->GetHeight()), client.y * s);
    // The road's 30 units across the middle column, in the screen's pixels.
    int across = 0;
    for (int y = 0; y < client.y * s; ++y)
        across += PixelAt(*picture, client.x * s / 2, y).GetG() > PixelAt(*picture, client.x * s / 2, y).GetR() ? 1 : 0;
    EXPECT_NEAR(across, 30 * s, 2);

    // The screen shows the picture unchanged across the road: its
    // antialiased edges are not doubled, nor smoothed.
    qlmtest::CScreenPixels screen(preview);
    ASSERT_TRUE(screen.IsValid());
    ASSERT_EQ(screen.GetSize(), client * s);
    int differing = 0;
    for (int y = 0; y < client.y * s; ++y)
        for (int x = client.x * s / 2 - 8; x < client.x * s / 2 + 8; ++x) {
            const Color want = PixelAt(*picture, x, y);
            const qlmtest::Rgb shown = screen.At(x, y);
            if (shown.r != want.GetR() || shown.g != want.GetG() || shown.b != want.GetB())
                ++differing;
        }
    EXPECT_EQ(differing, 0);
    delete frame;
}

// A bridge is a straight deck across the middle, whole inside the preview
// with its posts, railings and shade at every Size (drawn smaller, with the
// zoom, as it outgrows the preview), as wide as its record makes it.
TEST_F(PreviewTest, ABridgeIsAStraightDeckWholeInsideThePreview)
{
    constexpr int kW = 100, kH = 80;
    // Inside the frame (2 pixels) and away from the zoom's label, bottom
    // right.
    const auto drawnAt = [](Bitmap& drawn, int x, int y) { return PixelAt(drawn, x, y).GetValue() != 0xFFFFFFFFu; };
    // The first and last drawn rows of a column (-1 when none).
    const auto rowsOf = [&](Bitmap& drawn, int x) {
        std::pair<int, int> rows(-1, -1);
        for (int y = 2; y < kH - 2; ++y)
            if (drawnAt(drawn, x, y)) {
                if (rows.first < 0)
                    rows.first = y;
                rows.second = y;
            }
        return rows;
    };
    for (const int size : {10, 50, 90, 110, 400}) {
        SCOPED_TRACE(size);
        // The record as a new map has it: posts, railings and shade shown.
        CBridgeProperties bridge;
        bridge.SetSize(size);
        CItemPreviewRenderer renderer;
        renderer.SetItemType(int(ItemType::Bridge), nullptr);
        renderer.SetProperties(&bridge, wxString(), false);
        std::unique_ptr<Bitmap> drawn = DrawInto(renderer, kW, kH);
        // Both ends inside the box, white beyond them, the deck between.
        int left = -1, right = -1;
        for (int x = 2; x < kW - 2; ++x)
            if (drawnAt(*drawn, x, kH / 2)) {
                if (left < 0)
                    left = x;
                right = x;
            }
        EXPECT_GT(left, 4);
        EXPECT_LT(right, kW - 5);
        EXPECT_GT(right - left, kW / 2);
        for (int x = left; x <= right; ++x)
            EXPECT_TRUE(drawnAt(*drawn, x, kH / 2)) << x;
        // Nothing touches the top or the bottom of the box.
        for (int x = 2; x < kW / 2; ++x) {
            const std::pair<int, int> rows = rowsOf(*drawn, x);
            EXPECT_TRUE(rows.first < 0 || (rows.first > 3 && rows.second < kH - 4)) << x;
        }

        // The deck alone (no posts) is straight: as high at either end as
        // in the middle, centred, and as wide as its Size at the zoom.
        bridge.SetPostsShow(false);
        bridge.SetShadowing(false);
        renderer.SetProperties(&bridge, wxString(), false);
        drawn = DrawInto(renderer, kW, kH);
        const std::pair<int, int> middle = rowsOf(*drawn, kW / 2);
        ASSERT_GE(middle.first, 0);
        EXPECT_NEAR(middle.first + middle.second, kH, 2);
        EXPECT_NEAR(middle.second - middle.first + 1, size * renderer.GetLastZoom(), 4);
        for (const int x : {left + 3, kW / 4, 2 * kW / 5}) {
            const std::pair<int, int> rows = rowsOf(*drawn, x);
            EXPECT_NEAR(rows.first, middle.first, 1) << x;
            EXPECT_NEAR(rows.second, middle.second, 1) << x;
        }
    }
}

// A label's text stands in the middle of the preview whatever its
// alignment; a font taller than the preview is drawn at 1 / 1.75 for each
// time the height goes into its size, and labelled so.
TEST_F(PreviewTest, ALabelIsDrawnInTheMiddleAndSmallerWhenItsFontIsTallerThanThePreview)
{
    const struct {
        double size;
        int align;
        const wchar_t* label;
    } cases[] = {{30, 0, L""}, {30, 2, L""}, {80, 1, L""}, {81, 1, L"57%"}, {170, 0, L"33%"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.size);
        CLabelProperties record;
        record.Font.SetSize(c.size);
        record.SetAlignH(c.align);
        CItemPreviewRenderer renderer;
        renderer.SetItemType(int(ItemType::Label), nullptr);
        renderer.SetProperties(&record, wxString(), false);
        std::unique_ptr<Bitmap> drawn = DrawInto(renderer, 230, 80);
        EXPECT_EQ(renderer.GetLastLabel(), wxString(c.label));
        // The ink inside the frame, the zoom's label in the corner left out.
        int left = 230, right = -1, top = 80, bottom = -1;
        for (int y = 3; y < 60; ++y)
            for (int x = 3; x < 190; ++x)
                if (PixelAt(*drawn, x, y).GetValue() != 0xFFFFFFFFu) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                }
        ASSERT_GE(right, left) << "the text drawn";
        EXPECT_NEAR((left + right) / 2.0, 115, 6);
        EXPECT_NEAR((top + bottom) / 2.0, 40, 8);
    }
}


// A preview narrower than the sample text (the preset palette's thumbnails
// are taller than wide) draws the text smaller, whole inside its frame.
TEST_F(PreviewTest, ALabelWiderThanThePreviewIsDrawnWholeInsideIt)
{
    const struct {
        int w, h;
        double size;
    } cases[] = {{39, 47, 72}, {48, 58, 72}, {65, 78, 72}, {65, 78, 30}, {120, 80, 60}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << " x " << c.h << ", " << c.size);
        CLabelProperties record;
        record.Font.SetSize(c.size);
        CItemPreviewRenderer renderer;
        renderer.SetItemType(int(ItemType::Label), nullptr);
        renderer.SetProperties(&record, wxString(), false);
        std::unique_ptr<Bitmap> drawn = DrawInto(renderer, c.w, c.h);
        // The text's ink, inside the frame and above the zoom's label.
        int left = c.w, right = -1;
        for (int y = 2; y < c.h - 14; ++y)
            for (int x = 2; x < c.w - 2; ++x)
                if (PixelAt(*drawn, x, y).GetValue() != 0xFFFFFFFFu) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                }
        ASSERT_GE(right, left) << "the text drawn";
        EXPECT_GT(left, 2) << "the text runs out of the frame on the left";
        EXPECT_LT(right, c.w - 3) << "the text runs out of the frame on the right";
        EXPECT_GE(right - left + 1, c.w / 3) << "the text is drawn too small to read";
    }
}

namespace {

// The pixels of column x inside the frame, above the zoom's label, that
// are not the background.
int InkInColumn(Bitmap& bitmap, int x)
{
    int ink = 0;
    for (int y = 3; y < int(bitmap.GetHeight()) - 12; ++y)
        ink += PixelAt(bitmap, x, y).GetValue() != 0xFFFFFFFFu;
    return ink;
}

CWallBandProp WallsOfSize(CWallBandProp walls, int size)
{
    walls.SetSize(size);
    return walls;
}

}  // namespace

// Each sample takes its widths from the record: a river and a stream widen
// from their start size to their end size, and the sizes the scale rules
// read (a line's Size, a stream's start size, a tower's Size, the walls of
// a walled area, a pool's edge band) give the zoom and its label.
TEST_F(PreviewTest, EachSampleTakesItsWidthsFromItsRecord)
{
    CRiverProperties river;
    river.SetSize(3);
    river.SetEndSize(40);
    CStreamProperties stream;
    stream.SetStartSize(3);
    stream.SetEndSize(40);
    CStreamProperties wideStream;
    wideStream.SetStartSize(121);
    CWallProperties wall;
    wall.SetSize(120);
    CPathProperties path;
    path.SetSize(100);
    CWallTowerProperties tower;
    tower.SetSize(120);
    CRoomProperties room;
    room.SetWalls(WallsOfSize(room.GetWalls(), 70));
    CPoolProperties pool;
    pool.SetEdge(WallsOfSize(pool.GetEdge(), 70));
    CCorridorProperties corridor;
    corridor.SetWalls(WallsOfSize(corridor.GetWalls(), 70));
    CCorridorProperties wideCorridor;
    wideCorridor.SetWalls(WallsOfSize(wideCorridor.GetWalls(), 1));
    wideCorridor.SetSize(90);
    const struct {
        ItemType type;
        CItemProperties* record;
        const wchar_t* label;
        bool widens;
    } cases[] = {
        {ItemType::River, &river, L"", true},          {ItemType::Stream, &stream, L"", true},
        {ItemType::Stream, &wideStream, L"51%", false}, {ItemType::Wall, &wall, L"39%", false},
        {ItemType::Path, &path, L"67%", false},        {ItemType::WallTower, &tower, L"39%", false},
        {ItemType::ClosedArea, &room, L"33%", false},  {ItemType::Pool, &pool, L"33%", false},
        {ItemType::Corridor, &corridor, L"33%", false}, {ItemType::Corridor, &wideCorridor, L"33%", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.type));
        CItemPreviewRenderer renderer;
        renderer.SetItemType(int(c.type), nullptr);
        renderer.SetProperties(c.record, wxString(), false);
        std::unique_ptr<Bitmap> drawn = DrawInto(renderer, 100, 80);
        EXPECT_EQ(renderer.GetLastLabel(), wxString(c.label));
        EXPECT_GT(InkInColumn(*drawn, 50), 0) << "the sample drawn";
        if (c.widens)
            EXPECT_GT(InkInColumn(*drawn, 90), InkInColumn(*drawn, 10) + 10);
    }
}

// The samples placed by a click: a light fills the preview, brightest in
// its middle; a windrose's lines reach the preview's edges from a rose high
// in it, its inner circle no wider than half the height; a feature is its
// picture in the middle of the preview.
TEST_F(PreviewTest, ThePlacedSamplesFillTheirPartOfThePreview)
{
    const auto draw = [this](ItemType type, CItemProperties& record, CPictureLibrary* library,
                             const wchar_t* label = L"") {
        CItemPreviewRenderer renderer;
        renderer.SetItemType(int(type), library);
        renderer.SetProperties(&record, wxString(), false);
        std::unique_ptr<Bitmap> drawn = DrawInto(renderer, 120, 80);
        EXPECT_EQ(renderer.GetLastLabel(), wxString(label));
        return drawn;
    };
    CLightSourceProperties light;
    std::unique_ptr<Bitmap> drawn = draw(ItemType::LightSource, light, nullptr);
    EXPECT_LT(PixelAt(*drawn, 60, 40).GetB() + 40, PixelAt(*drawn, 60, 5).GetB());
    EXPECT_NE(PixelAt(*drawn, 60, 5).GetValue(), 0xFFFFFFFFu) << "as tall as the preview";

    CWindroseProperties rose;
    rose.SetInnerCircle(500);
    drawn = draw(ItemType::Windrose, rose, nullptr);
    EXPECT_GT(InkInColumn(*drawn, 4), 0);
    EXPECT_GT(InkInColumn(*drawn, 115), 0);
    EXPECT_EQ(PixelAt(*drawn, 60, 20).GetValue(), 0xFFFFFFFFu) << "inside the inner circle";
    EXPECT_NE(PixelAt(*drawn, 60, 75).GetValue(), 0xFFFFFFFFu) << "a line below it";

    CFeatureProperties feature;
    feature.SetPicture(CFeatureImageRef(wxS("Cartography"), wxS("Mountains"), wxS("Crag.svg")));
    drawn = draw(ItemType::Feature, feature, &qlmtest::OverlandSymbols(), L"45%");
    // The ink inside the frame, the zoom's label in the corner left out.
    int left = 120, right = -1, top = 80, bottom = -1;
    for (int y = 3; y < 77; ++y)
        for (int x = 3; x < (y < 62 ? 117 : 88); ++x)
            if (PixelAt(*drawn, x, y).GetValue() != 0xFFFFFFFFu) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    ASSERT_GE(right, left) << "the picture drawn";
    EXPECT_NEAR((left + right) / 2.0, 60, 4);
    EXPECT_NEAR((top + bottom) / 2.0, 40, 4);
}
