// The shape panel of the drawing toolbars: sizes kept in pixels and shown
// in the unit chosen, numbers taken while typing only within their ranges
// and corrected on leaving, the building shapes' limits between width and
// height, what shows for each shape, and what is posted to the owner.
#include "ui/toolbars/MapShapePanel.h"

#include "ui/MainFrameEvents.h"
#include "ui/wxComboSlider.h"

#include <gtest/gtest.h>

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/frame.h>
#include <wx/panel.h>

#include <cmath>
#include <limits>
#include <vector>

#include "support/GuiTestSupport.h"

namespace {

using Panel = CMapShapePanel;

// The owner: keeps the records the panel posts to it.
class Owner : public wxPanel {
public:
    explicit Owner(wxWindow* parent) : wxPanel(parent) {}
    void QueueEvent(wxEvent* event) override
    {
        if (auto* settings = dynamic_cast<CToolSettingsEvent*>(event)) {
            EXPECT_EQ(settings->GetId(), 4321);
            if (settings->GetSettings())
                posted.push_back(*settings->GetSettings());
            delete event;
            return;
        }
        wxPanel::QueueEvent(event);
    }
    std::vector<CToolSettings> posted;
};

class ShapePanel : public ::testing::Test {
protected:
    void SetUp() override
    {
        frame = new wxFrame(nullptr, wxID_ANY, wxS("Shape"), wxPoint(40, 40), wxSize(1200, 80));
        owner = new Owner(frame);
        panel = new Panel(owner, 4321);
        frame->Show();
        qlmtest::Flush();
    }
    void TearDown() override
    {
        frame->Destroy();
        qlmtest::Flush();
    }
    // A rectangle of fixed size 100 x 100 pixels at 300 pixels per inch.
    void Show(CToolSettings record, double worldUnitValue = 1.0, double mapUnit = 1.0, double resolution = 300.0)
    {
        panel->SetSettings(record, resolution, worldUnitValue, mapUnit);
        qlmtest::Flush();
        owner->posted.clear();
    }
    static CToolSettings Rectangle()
    {
        CToolSettings record;
        record.DrawShape = 0;
        record.FixedSize = true;
        record.FixedWidth = 100;
        record.FixedHeight = 100;
        return record;
    }
    wxComboSlider* Field(int id) { return dynamic_cast<wxComboSlider*>(panel->FindWindow(id)); }
    bool Shown(int id) { return panel->FindWindow(id)->IsShown(); }
    void Type(int id, const wxString& text) { Field(id)->SetValue(text); }
    void Leave(int id)
    {
        qlmtest::LoseFocus(panel, id);
        qlmtest::Flush();
    }
    void Tick(int id, bool value)
    {
        qlmtest::Tick(panel, id, value);
        qlmtest::Flush();
    }
    void ChooseUnit(int id, int unit)
    {
        qlmtest::Choose(panel, id, unit);
        qlmtest::Flush();
    }

    wxFrame* frame = nullptr;
    Owner* owner = nullptr;
    Panel* panel = nullptr;
};

}  // namespace

// Sizes are kept in pixels: another unit shows them at two decimals, and
// what that text reads back as is what is kept.
TEST_F(ShapePanel, AUnitShowsThePixelsInItAndKeepsWhatItsTextReadsBack)
{
    struct Case {
        int unit;
        const char* shown;
        int kept;
    };
    const Case cases[] = {
        {Panel::UNIT_IN, "0.33", 99},
        {Panel::UNIT_CM, "0.85", 100},
        {Panel::UNIT_MM, "8.47", 100},
        {Panel::UNIT_PX, "100", 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.unit);
        Show(Rectangle());
        ChooseUnit(Panel::ID_WIDTH_UNIT, c.unit);
        EXPECT_EQ(Field(Panel::ID_WIDTH)->GetValue(), wxString::FromUTF8(c.shown));
        EXPECT_EQ(panel->GetSettings().FixedWidth, c.kept);
        EXPECT_EQ(panel->GetSettings().FixedWidthUnit, c.unit);
        ASSERT_FALSE(owner->posted.empty());
        EXPECT_EQ(owner->posted.back().FixedWidth, c.kept);
        EXPECT_EQ(owner->posted.back().FixedWidthUnit, c.unit);
    }
}

// World units before the map's scale is known, or inches at a resolution
// of zero or of no number, show and keep pixels.
TEST_F(ShapePanel, AUnitWithoutAScaleShowsAndKeepsPixels)
{
    struct Case {
        int unit;
        double worldUnitValue, mapUnit, resolution;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const Case cases[] = {
        {Panel::UNIT_WORLD, 0.0, 0.0, 300.0},
        {Panel::UNIT_WORLD, 5.0, 0.0, 300.0},
        {Panel::UNIT_IN, 1.0, 1.0, 0.0},
        {Panel::UNIT_CM, 1.0, 1.0, nan},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.unit);
        Show(Rectangle(), c.worldUnitValue, c.mapUnit, c.resolution);
        ChooseUnit(Panel::ID_WIDTH_UNIT, c.unit);
        EXPECT_EQ(Field(Panel::ID_WIDTH)->GetValue(), wxS("100.00"));
        EXPECT_EQ(panel->GetSettings().FixedWidth, 100);
        Type(Panel::ID_WIDTH, wxS("250"));
        EXPECT_EQ(panel->GetSettings().FixedWidth, 250);
    }
    // With a scale, a world unit is mapUnit / worldUnitValue pixels.
    Show(Rectangle(), 2.0, 10.0);
    ChooseUnit(Panel::ID_WIDTH_UNIT, Panel::UNIT_WORLD);
    EXPECT_EQ(Field(Panel::ID_WIDTH)->GetValue(), wxS("20.00"));
    EXPECT_EQ(panel->GetSettings().FixedWidth, 100);
}

// While typing only numbers within the range count; leaving the field
// corrects the rest (sizes to at least 10 pixels, with no upper bound).
TEST_F(ShapePanel, TypedNumbersCountWithinTheirRangeAndAreCorrectedOnLeaving)
{
    CToolSettings record = Rectangle();
    record.DrawShape = 2;
    record.PolygonSides = 5;
    Show(record);
    Type(Panel::ID_SIDES, wxS("2"));
    EXPECT_TRUE(owner->posted.empty());
    Leave(Panel::ID_SIDES);
    EXPECT_EQ(Field(Panel::ID_SIDES)->GetValue(), wxS("3"));
    EXPECT_EQ(panel->GetSettings().PolygonSides, 3);
    EXPECT_EQ(owner->posted.size(), 1u);

    Show(Rectangle());
    Type(Panel::ID_WIDTH, wxS("2000"));
    EXPECT_EQ(panel->GetSettings().FixedWidth, 100);
    EXPECT_TRUE(owner->posted.empty());
    Leave(Panel::ID_WIDTH);
    EXPECT_EQ(panel->GetSettings().FixedWidth, 2000);
    // Ticking "Fixed Size" reads the texts again and brings them into range.
    Tick(Panel::ID_FIXED_SIZE, true);
    EXPECT_EQ(panel->GetSettings().FixedWidth, 1000);

    // A number too large for a whole number is kept as the largest one, not
    // wrapped round; a text with no number is the smallest size.
    struct Case {
        const char* typed;
        bool atLeast;
        int width;
    };
    const Case cases[] = {{"1e30", true, 1000}, {"inf", false, 10}, {"nan", false, 10}, {"-5", false, 10}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        Show(Rectangle());
        Type(Panel::ID_WIDTH, wxString::FromUTF8(c.typed));
        Leave(Panel::ID_WIDTH);
        if (c.atLeast)
            EXPECT_GE(panel->GetSettings().FixedWidth, c.width);
        else
            EXPECT_EQ(panel->GetSettings().FixedWidth, c.width);
    }
}

// "Fixed Ratio" and "Fixed Size" exclude each other, and each enables only
// its own fields.
TEST_F(ShapePanel, FixedRatioAndFixedSizeExcludeEachOther)
{
    CToolSettings record = Rectangle();
    record.FixedSize = false;
    Show(record);
    Tick(Panel::ID_FIXED_RATIO, true);
    EXPECT_TRUE(panel->GetSettings().FixedRatio);
    EXPECT_TRUE(Field(Panel::ID_RATIO_WIDTH)->IsEnabled());
    EXPECT_FALSE(Field(Panel::ID_WIDTH)->IsEnabled());
    Tick(Panel::ID_FIXED_SIZE, true);
    EXPECT_TRUE(panel->GetSettings().FixedSize);
    EXPECT_FALSE(panel->GetSettings().FixedRatio);
    EXPECT_FALSE(dynamic_cast<wxCheckBox*>(panel->FindWindow(Panel::ID_FIXED_RATIO))->GetValue());
    EXPECT_FALSE(Field(Panel::ID_RATIO_WIDTH)->IsEnabled());
    EXPECT_TRUE(Field(Panel::ID_WIDTH)->IsEnabled());
    EXPECT_TRUE(panel->FindWindow(Panel::ID_WIDTH_UNIT)->IsEnabled());
    ASSERT_FALSE(owner->posted.empty());
    EXPECT_TRUE(owner->posted.back().FixedSize);
    EXPECT_FALSE(owner->posted.back().FixedRatio);
}

// The joined building shapes keep the short side at least half the long
// one (3 and 5) or the long side long (6 and 7); no ratio falls below 1.
TEST_F(ShapePanel, BuildingShapesBindTheRatioAndNoRatioFallsBelowOne)
{
    struct Case {
        int shape;
        bool rotated;
        int height;
        const char* typed;
        int width;
    };
    const Case cases[] = {
        {3, false, 4, "1", 2}, {3, true, 4, "9", 8}, {6, false, 4, "2", 4},
        {6, true, 4, "7", 4},  {3, false, 1, "0", 1}, {0, false, 4, "12", 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.shape << " " << c.rotated << " " << c.typed);
        CToolSettings record = Rectangle();
        record.FixedSize = false;
        record.FixedRatio = true;
        record.RatioWidth = 5;
        record.RatioHeight = c.height;
        panel->SetBuildingMode(true);
        panel->SetBuildingShape(c.shape);
        panel->SetBuildingRotated(c.rotated);
        Show(record);
        Type(Panel::ID_RATIO_WIDTH, wxString::FromUTF8(c.typed));
        Leave(Panel::ID_RATIO_WIDTH);
        EXPECT_EQ(panel->GetSettings().RatioWidth, c.width);
        EXPECT_EQ(Field(Panel::ID_RATIO_WIDTH)->GetValue(), wxString::Format(wxS("%d"), c.width));
    }
    // Ticking "Fixed Ratio" in shape 3 widens a width below half the height.
    CToolSettings record = Rectangle();
    record.FixedSize = false;
    record.RatioWidth = 1;
    record.RatioHeight = 6;
    panel->SetBuildingShape(3);
    panel->SetBuildingRotated(false);
    Show(record);
    Tick(Panel::ID_FIXED_RATIO, true);
    EXPECT_EQ(panel->GetSettings().RatioWidth, 3);
    EXPECT_EQ(panel->GetSettings().RatioHeight, 6);
}

// What shows follows the shape drawn, and in the building mode the
// building's shape.
TEST_F(ShapePanel, TheControlsShownFollowTheShape)
{
    struct Case {
        bool building;
        int shape;
        bool sides, ratio, width, fromCenter;
    };
    const Case cases[] = {
        {false, 0, false, true, true, true}, {false, 2, true, false, false, true},
        {true, 1, true, false, false, true}, {true, 3, false, true, true, false},
        {true, 8, false, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.building << " " << c.shape);
        CToolSettings record = Rectangle();
        panel->SetBuildingMode(c.building);
        panel->SetBuildingShape(c.shape);
        if (!c.building)
            record.DrawShape = c.shape;
        Show(record);
        EXPECT_EQ(Shown(Panel::ID_SIDES), c.sides);
        EXPECT_EQ(Shown(Panel::ID_FIXED_RATIO), c.ratio);
        EXPECT_EQ(Shown(Panel::ID_RATIO_HEIGHT), c.ratio);
        EXPECT_EQ(Shown(Panel::ID_WIDTH), c.width);
        EXPECT_EQ(Shown(Panel::ID_WIDTH_UNIT), c.width);
        EXPECT_TRUE(Shown(Panel::ID_HEIGHT));
        EXPECT_TRUE(Shown(Panel::ID_FIXED_SIZE));
        EXPECT_EQ(Shown(Panel::ID_FROM_CENTER), c.fromCenter);
    }
    // The pen shows nothing new: the controls stay as they were.
    panel->SetBuildingMode(false);
    CToolSettings pen = Rectangle();
    pen.DrawShape = 2;
    Show(pen);
    pen.DrawShape = 3;
    Show(pen);
    EXPECT_TRUE(Shown(Panel::ID_SIDES));
    EXPECT_FALSE(Shown(Panel::ID_WIDTH));

    // The owner takes the shape fields only.
    CToolSettings mine;
    mine.DrawShape = 1;
    mine.FractalFactor = 2;
    CToolSettings from = Rectangle();
    from.PolygonSides = 7;
    from.FromCenter = true;
    from.FractalFactor = 6;
    TakeShapeOptions(mine, from);
    EXPECT_EQ(mine.PolygonSides, 7);
    EXPECT_TRUE(mine.FromCenter);
    EXPECT_TRUE(mine.FixedSize);
    EXPECT_EQ(mine.DrawShape, 1);
    EXPECT_EQ(mine.FractalFactor, 2);
}
