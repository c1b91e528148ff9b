// The measure item: the measuring path clicked in Draw Mode, the measured
// item of Select Mode, traced sections and the reset; what its labels say
// in every unit, and what it draws.
#include "map/MeasureToolItem.h"

#include "records/ItemTypes.h"
#include "render/PictureCanvas.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using Gdiplus::GraphicsPath;
using Gdiplus::PointF;

namespace {

// A measure item in the mode with the unit, on a map of 300 pixels per
// inch where 100 pixels stand for 10 "mi".
CMeasureToolItem Measure(bool selectMode, int units)
{
    CMeasureToolItem measure;
    CMeasureToolSettings settings;
    settings.SelectMode = selectMode;
    settings.Units = units;
    settings.Following = false;
    measure.ApplyToolSettings(settings);
    CMapSettings map;
    map.Resolution = 300;
    map.WorldUnitValue = 10;
    map.MapUnit = 100;
    map.WorldUnit = wxS("mi");
    measure.SetMapSettings(map);
    return measure;
}

void Click(CMeasureToolItem& measure, const std::vector<PointF>& points)
{
    for (const PointF& p : points)
        measure.AddDrawingPoint(p);
}

std::wstring Last(CMeasureToolItem& measure)
{
    const std::vector<std::wstring> labels = measure.GetLabelTexts();
    return labels.empty() ? std::wstring() : labels.back();
}

// A closed item's outline: squares given by their corners (no repeated
// first point, as AddPolygon makes them).
std::unique_ptr<GraphicsPath> Squares(const std::vector<Gdiplus::RectF>& squares)
{
    auto path = std::make_unique<GraphicsPath>(Gdiplus::FillModeAlternate);
    for (const Gdiplus::RectF& r : squares) {
        const PointF corners[] = {{r.X, r.Y}, {r.X + r.Width, r.Y}, {r.X + r.Width, r.Y + r.Height}, {r.X, r.Y + r.Height}};
        path->AddPolygon(corners, 4);
    }
    return path;
}

}  // namespace

TEST(MeasureToolItem, ClicksBuildTheDrawnAndMeasuredPathSkippingRepeats)
{
    CMeasureToolItem measure;
    measure.AddDrawingPoint(PointF(10, 10));
    EXPECT_EQ(measure.GetPointCount(), 1);
    EXPECT_EQ(measure.GetMeasuredPath()->GetPointCount(), 0);
    // Within 0.5 both ways, both ends included: the same point; more in one
    // coordinate: a segment.
    measure.AddDrawingPoint(PointF(10.4f, 9.6f));
    measure.AddDrawingPoint(PointF(10.5f, 10.5f));
    EXPECT_EQ(measure.GetPointCount(), 1);
    measure.AddDrawingPoint(PointF(10.2f, 10.6f));
    EXPECT_EQ(measure.GetPointCount(), 2);
    measure.AddDrawingPoint(PointF(60, 10.5f));
    EXPECT_EQ(measure.GetPointCount(), 3);
    EXPECT_EQ(measure.GetMeasuredPath()->GetPointCount(), 3);

    // A traced section continues both paths; an empty one changes nothing.
    GraphicsPath empty;
    measure.AppendSection(&empty);
    EXPECT_EQ(measure.GetPointCount(), 3);
    GraphicsPath section;
    section.AddLine(PointF(60, 10.5f), PointF(60, 50));
    section.AddLine(PointF(60, 50), PointF(20, 50));
    measure.AppendSection(&section);
    EXPECT_FLOAT_EQ(measure.GetLastPoint().X, 20);
    EXPECT_EQ(measure.GetMeasuredPath()->GetPointCount(), measure.GetPath()->GetPointCount());

    measure.Reset();
    EXPECT_EQ(measure.GetPointCount(), 0);
    EXPECT_EQ(measure.GetMeasuredPath()->GetPointCount(), 0);
    EXPECT_TRUE(measure.GetLabelTexts().empty());
    measure.AddDrawingPoint(PointF(5, 5));
    EXPECT_FLOAT_EQ(measure.GetPosition().X, 5);
}

TEST(MeasureToolItem, AMeasuredItemReplacesTheLastAndNoneEmptiesIt)
{
    CMeasureToolItem measure;
    GraphicsPath square;
    square.AddRectangle(Gdiplus::RectF(0, 0, 10, 10));
    measure.SetMeasuredItem(&square, GEOMETRY_CLOSED, int(ItemType::Region), PointF(5, 5));
    EXPECT_EQ(measure.GetMeasuredPath()->GetPointCount(), 4);
    EXPECT_EQ(measure.GetMeasuredKind(), GEOMETRY_CLOSED);
    EXPECT_EQ(measure.GetMeasuredType(), int(ItemType::Region));
    measure.SetMeasuredItem(&square, GEOMETRY_CLOSED, int(ItemType::Region), PointF(6, 6));
    EXPECT_EQ(measure.GetMeasuredPath()->GetPointCount(), 4);

    measure.SetMeasuredItem(nullptr, 0, 0, PointF(50, 60));
    EXPECT_EQ(measure.GetMeasuredPath()->GetPointCount(), 0);
    EXPECT_FLOAT_EQ(measure.GetMeasuredPoint().Y, 60);
}

TEST(MeasureToolItem, KeepsTheToolsRecordWithItsUnitsAndCopiesWhole)
{
    CMeasureToolItem measure;
    CMeasureToolSettings settings;
    settings.SelectMode = false;
    settings.Units = 3;
    measure.ApplyToolSettings(settings);
    EXPECT_EQ(measure.GetSettings().Units, 3);
    // A record of another tool leaves it as it was.
    measure.ApplyToolSettings(CToolSettings());
    EXPECT_EQ(measure.GetSettings().Units, 3);

    measure.AddDrawingPoint(PointF(0, 0));
    measure.AddDrawingPoint(PointF(10, 0));
    const CMeasureToolItem copy(measure);
    measure.Reset();
    EXPECT_EQ(copy.GetMeasuredPath()->GetPointCount(), 2);
    EXPECT_EQ(copy.GetSettings().Units, 3);
    EXPECT_EQ(CMeasureToolItem(copy).GetLabelTexts(), std::vector<std::wstring>{L"0.85 / 0.85 mm"});
}

TEST(MeasureToolItem, DrawModeLabelsASegmentInEveryUnit)
{
    struct Case {
        int units;
        double resolution, mapUnit;
        const wchar_t* label;
    };
    const Case cases[] = {
        {CMeasureToolSettings::kPixels, 300, 100, L"600.00 / 600.00 px"},
        {CMeasureToolSettings::kInches, 300, 100, L"2.00 / 2.00 in"},
        {CMeasureToolSettings::kCentimeters, 300, 100, L"5.08 / 5.08 cm"},
        {CMeasureToolSettings::kMillimeters, 300, 100, L"50.80 / 50.80 mm"},
        {CMeasureToolSettings::kWorldUnits, 300, 100, L"60.00 / 60.00 mi"},
        // A scale a file gave as nothing never divides: pixels.
        {CMeasureToolSettings::kInches, 0, 100, L"600.00 / 600.00 px"},
        {CMeasureToolSettings::kMillimeters, -300, 100, L"600.00 / 600.00 px"},
        {CMeasureToolSettings::kWorldUnits, 300, 0, L"600.00 / 600.00 px"},
        {CMeasureToolSettings::kWorldUnits, 300, -5, L"600.00 / 600.00 px"},
        // An unknown unit: the number as it is, no unit.
        {7, 300, 100, L"600.00 / 600.00 "},
    };
    for (const Case& c : cases) {
        CMeasureToolItem measure = Measure(false, c.units);
        CMapSettings map = measure.GetMapSettings();
        map.Resolution = c.resolution;
        map.MapUnit = c.mapUnit;
        measure.SetMapSettings(map);
        Click(measure, {PointF(100, 50), PointF(700, 50)});
        EXPECT_EQ(measure.GetLabelTexts(), std::vector<std::wstring>{c.label}) << c.units << " " << c.resolution;
    }
}

TEST(MeasureToolItem, DrawModeSumsEachSegmentAlongThePathEvenWhenItComesBack)
{
    struct Case {
        const char* name;
        std::vector<PointF> clicks;
        std::vector<std::wstring> labels;
    };
    const Case cases[] = {
        {"round a corner and back to the start",
         {{0, 0}, {100, 0}, {100, 100}, {0, 0}},
         {L"100.00 / 100.00 px", L"100.00 / 200.00 px", L"141.42 / 341.42 px"}},
        {"there and back", {{0, 0}, {100, 0}, {0, 0}}, {L"100.00 / 100.00 px", L"100.00 / 200.00 px"}},
        {"over the same point twice",
         {{0, 0}, {50, 0}, {50, 50}, {50, 0}, {100, 0}},
         {L"50.00 / 50.00 px", L"50.00 / 100.00 px", L"50.00 / 150.00 px", L"50.00 / 200.00 px"}},
    };
    for (const Case& c : cases) {
        CMeasureToolItem measure = Measure(false, CMeasureToolSettings::kPixels);
        Click(measure, c.clicks);
        EXPECT_EQ(measure.GetLabelTexts(), c.labels) << c.name;
    }

    // A traced section counts along its own points, and the live segment
    // runs on from the last vertex to the pointer.
    CMeasureToolItem measure = Measure(false, CMeasureToolSettings::kPixels);
    Click(measure, {PointF(0, 0), PointF(100, 0)});
    GraphicsPath section;
    const PointF trace[] = {{100, 0}, {100, 30}, {60, 30}};
    section.AddLines(trace, 3);
    measure.AppendSection(&section);
    measure.BeginStroke(PointF(60, 90));
    EXPECT_EQ(measure.GetLabelTexts(),
              (std::vector<std::wstring>{L"100.00 / 100.00 px", L"70.00 / 170.00 px", L"60.00 / 230.00 px"}));
}

TEST(MeasureToolItem, SelectModeGivesEachFigureItsLengthAndClosedOnesTheirAreaLessTheirHoles)
{
    struct Case {
        const char* name;
        int kind, type, units;
        std::vector<Gdiplus::RectF> squares;
        std::vector<std::wstring> labels;
    };
    const Case cases[] = {
        // The closing side counts, though the last corner does not repeat
        // the first.
        {"a square", GEOMETRY_CLOSED, int(ItemType::Region), CMeasureToolSettings::kPixels,
         {{0, 0, 200, 200}},
         {L"800.00 px\n40000.00 px\u00B2"}},
        {"a square in world units", GEOMETRY_CLOSED, int(ItemType::Region), CMeasureToolSettings::kWorldUnits,
         {{0, 0, 100, 100}},
         {L"40.00 mi\n100.00 mi\u00B2"}},
        // The hole shows its length only; the island in it is not taken
        // from the outer figure and keeps its whole area.
        {"a hole with an island", GEOMETRY_CLOSED, int(ItemType::Landmass), CMeasureToolSettings::kPixels,
         {{0, 0, 200, 200}, {50, 50, 100, 100}, {75, 75, 50, 50}},
         {L"800.00 px\n30000.00 px\u00B2", L"400.00 px", L"200.00 px\n2500.00 px\u00B2"}},
        // A building is point-anchored, but its outline has an area.
        {"a building", GEOMETRY_POINT, int(ItemType::Building), CMeasureToolSettings::kPixels,
         {{0, 0, 100, 50}},
         {L"300.00 px\n5000.00 px\u00B2"}},
        {"another point-anchored item", GEOMETRY_POINT, int(ItemType::Feature), CMeasureToolSettings::kPixels,
         {{0, 0, 100, 50}},
         {}},
    };
    for (const Case& c : cases) {
        CMeasureToolItem measure = Measure(true, c.units);
        const std::unique_ptr<GraphicsPath> outline = Squares(c.squares);
        measure.SetMeasuredItem(outline.get(), c.kind, c.type, PointF(10, 10));
        EXPECT_EQ(measure.GetLabelTexts(), c.labels) << c.name;
    }
}

TEST(MeasureToolItem, AnOpenPathOfTwoBranchesIsLabelledByLengthAtTheBranchPointsNearestTheClick)
{
    CMeasureToolItem measure = Measure(true, CMeasureToolSettings::kPixels);
    GraphicsPath branches;
    const PointF trunk[] = {{0, 0}, {100, 0}, {200, 0}, {300, 0}};
    branches.AddLines(trunk, 4);
    branches.StartFigure();
    const PointF side[] = {{100, 0}, {100, 60}, {100, 120}};
    branches.AddLines(side, 3);
    measure.SetMeasuredItem(&branches, GEOMETRY_OPEN, int(ItemType::River), PointF(190, 50));
    EXPECT_EQ(measure.GetLabelTexts(), (std::vector<std::wstring>{L"300.00 px", L"120.00 px"}));

    // Each label hangs from its branch's point nearest the click, marked.
    qlmtest::Canvas canvas(400, 300);
    measure.Draw(&canvas.graphics, true, false, 1.0);
    EXPECT_EQ(canvas.At(200, 2), 0xFF14D0F8u);
    EXPECT_EQ(canvas.At(100, 60), 0xFF14D0F8u);
}

TEST(MeasureToolItem, DrawsTheLineOverItsHaloWithItsMarkersAtTheZoom)
{
    CMeasureToolItem measure = Measure(false, CMeasureToolSettings::kPixels);
    Click(measure, {PointF(20, 20), PointF(120, 20)});
    qlmtest::Canvas canvas(400, 200);
    measure.Draw(&canvas.graphics, true, false, 2.0);
    EXPECT_EQ(canvas.At(40, 40), 0xFFFFCD4Bu) << "the start marker";
    EXPECT_EQ(canvas.At(240, 40), 0xFF14D0F8u) << "the vertex marker, 200 screen pixels on";
    EXPECT_EQ(canvas.At(140, 40), 0xFFFFFFFFu) << "the white line";
    EXPECT_EQ(canvas.At(140, 36), 0xFF000000u) << "its black halo";
    EXPECT_EQ(measure.GetLabelTexts(), std::vector<std::wstring>{L"100.00 / 100.00 px"});
    // The label's box lies below the vertex, its text inked black.
    bool ink = false;
    for (int y = 50; y < 80; ++y)
        for (int x = 240; x < 400; ++x)
            ink = ink || canvas.At(x, y) == 0xFF000000u;
    EXPECT_TRUE(ink);
}

TEST(MeasureToolItem, LabelsOffTheDrawnPartAreLeftOutButTheExtentStillCoversThem)
{
    // A long measurement whose far vertex lies outside the bitmap: its label
    // is not drawn, but the area the next paint must clear covers where it
    // would stand.
    CMeasureToolItem measure = Measure(false, CMeasureToolSettings::kPixels);
    Click(measure, {PointF(10, 10), PointF(50, 10), PointF(3000, 2000)});
    qlmtest::Canvas canvas(200, 200);
    measure.Draw(&canvas.graphics, true, false, 1.0);
    const Gdiplus::RectF extent = measure.GetDrawnExtent();
    EXPECT_GE(extent.X + extent.Width, 3000 + 150);
    EXPECT_GE(extent.Y + extent.Height, 2000 + 30);
    EXPECT_LE(extent.X, 10 - 6);
}
