// The building tool's options bar: its eight shape toggles, Rotate and the
// shape panel in building mode; what it posts to the main frame, what it
// takes from the shape panel, and its pictures.
#include "ui/toolbars/BuildingToolbar.h"

#include "records/ItemTypes.h"
#include "ui/ResourceBitmap.h"
#include "ui/toolbars/MapShapePanel.h"

#include <wx/image.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "support/ToolbarFixture.h"

namespace {

using B = CBuildingToolbar;
using qlmtest::SameBitmap;

class BuildingBar : public qlmtest::ToolbarFixture<CBuildingToolbar> {
protected:
    void SetUp() override { Open(9599, wxSize(1600, 120)); }
    std::vector<CBuildingToolSettings> Posted() { return PostedRecords<CBuildingToolSettings>(int(ItemType::Building)); }
    CMapShapePanel* ShapePanel() { return dynamic_cast<CMapShapePanel*>(Find(B::ID_SHAPE_PANEL)); }
    // The buttons pressed, by window id.
    std::vector<int> PressedShapes()
    {
        std::vector<int> out;
        for (int id : kShapeIds)
            if (Pressed(id))
                out.push_back(id);
        return out;
    }
    // A record the shape panel posts up to the bar.
    void PostUp(int fromId, const CToolSettings& record)
    {
        CToolSettingsEvent event(ToolSettingsChangedEvent, record, TOOL_NONE);
        event.SetId(fromId);
        wxPostEvent(bar, event);
        qlmtest::Flush();
    }

    static constexpr int kShapeIds[8] = {B::ID_RECTANGLE_DRAW,   B::ID_ELLIPSE_DRAW,     B::ID_POLYGON_DRAW,
                                         B::ID_INTERSECT,        B::ID_DOUBLE_INTERSECT, B::ID_MITER_INTERSECT,
                                         B::ID_DOUBLE_MITER,     B::ID_COURTYARD};
};

}  // namespace

// Each shape button stores its own number (Polygon 1, Ellipse 2: not the
// order of the buttons), presses itself alone, shows Rotate only for the
// joined shapes and posts the whole record once, even when it was pressed
// already.
TEST_F(BuildingBar, EachShapeStoresItsNumberPressesAloneAndShowsRotateForTheJoinedShapes)
{
    EXPECT_EQ(bar->GetName(), wxS("Building Toolbar"));
    EXPECT_EQ(PressedShapes(), std::vector<int>{B::ID_RECTANGLE_DRAW});
    EXPECT_FALSE(Shown(B::ID_ROTATE));
    EXPECT_TRUE(Shown(B::ID_SHAPE_PANEL));
    EXPECT_TRUE(Posted().empty());

    const struct {
        int id;
        const char* tip;
        int shape;
        bool rotate;
    } cases[] = {{B::ID_POLYGON_DRAW, "Polygon Draw", 1, false},   {B::ID_ELLIPSE_DRAW, "Ellipse Draw", 2, false},
                 {B::ID_INTERSECT, "Intersect", 3, true},          {B::ID_DOUBLE_INTERSECT, "Double Intersect", 5, true},
                 {B::ID_MITER_INTERSECT, "Miter Intersect", 6, true}, {B::ID_DOUBLE_MITER, "Double Miter", 7, true},
                 {B::ID_COURTYARD, "Courtyard", 8, false},         {B::ID_COURTYARD, "Courtyard", 8, false},
                 {B::ID_RECTANGLE_DRAW, "Rectangle Draw", 0, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tip);
        EXPECT_EQ(Find(c.id)->GetToolTipText(), wxString(c.tip));
        Click(c.id);
        const std::vector<CBuildingToolSettings> posted = Posted();
        ASSERT_EQ(posted.size(), 1u);
        EXPECT_EQ(posted[0].DrawStyle, c.shape);
        EXPECT_EQ(posted[0].PenType, CToolSettings::kPenDragShape);
        EXPECT_EQ(bar->GetSettings().DrawStyle, c.shape);
        EXPECT_EQ(PressedShapes(), std::vector<int>{c.id});
        EXPECT_EQ(Shown(B::ID_ROTATE), c.rotate);
        EXPECT_TRUE(Shown(B::ID_SHAPE_PANEL));
    }
}

// Rotate turns the joined shape: the ratio and the fixed size swap (their
// units stay), twice gives them back; a change of shape keeps the flag.
TEST_F(BuildingBar, RotateSwapsRatioAndSizeButNotTheirUnitsAndOutlivesAShapeChange)
{
    CBuildingToolSettings record;
    record.DrawStyle = 3;
    record.RatioWidth = 2;
    record.RatioHeight = 5;
    record.FixedWidth = 100;
    record.FixedHeight = 60;
    record.FixedWidthUnit = 1;
    record.FixedHeightUnit = 2;
    bar->SetSettings(record, 300.0, 0.0, 0.0);
    EXPECT_TRUE(Posted().empty()) << "showing a record posts nothing";
    ASSERT_TRUE(Shown(B::ID_ROTATE));

    Click(B::ID_ROTATE);
    std::vector<CBuildingToolSettings> posted = Posted();
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_TRUE(posted[0].Rotated);
    EXPECT_EQ(std::pair(posted[0].RatioWidth, posted[0].RatioHeight), std::pair(5, 2));
    EXPECT_EQ(std::pair(posted[0].FixedWidth, posted[0].FixedHeight), std::pair(60, 100));
    EXPECT_EQ(std::pair(posted[0].FixedWidthUnit, posted[0].FixedHeightUnit), std::pair(1, 2));
    EXPECT_TRUE(Pressed(B::ID_ROTATE));
    EXPECT_EQ(ShapePanel()->GetSettings().FixedWidth, 60) << "the panel shows the swapped values";

    Click(B::ID_RECTANGLE_DRAW);
    posted = Posted();
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_TRUE(posted[0].Rotated) << "the shape changes, the flag stays";
    EXPECT_FALSE(Shown(B::ID_ROTATE));
    EXPECT_TRUE(Pressed(B::ID_ROTATE));

    Click(B::ID_INTERSECT);
    Click(B::ID_ROTATE);
    posted = Posted();
    ASSERT_EQ(posted.size(), 2u);
    EXPECT_FALSE(posted[1].Rotated);
    EXPECT_EQ(std::pair(posted[1].FixedWidth, posted[1].FixedHeight), std::pair(100, 60));
    EXPECT_EQ(std::pair(posted[1].RatioWidth, posted[1].RatioHeight), std::pair(2, 5));
}

// A shape number without a button presses none and leaves Rotate and the
// panel as they were; the rest of the record still shows.
TEST_F(BuildingBar, AShapeWithoutAButtonPressesNoneAndKeepsRotateAsItWas)
{
    CBuildingToolSettings joined;
    joined.DrawStyle = 5;
    bar->SetSettings(joined, 300.0, 0.0, 0.0);
    ASSERT_TRUE(Shown(B::ID_ROTATE));
    for (int shape : {4, 9, -1}) {
        SCOPED_TRACE(shape);
        CBuildingToolSettings odd;
        odd.DrawStyle = shape;
        odd.Rotated = true;
        odd.PolygonSides = 8;
        bar->SetSettings(odd, 150.0, 2.0, 100.0);
        EXPECT_TRUE(PressedShapes().empty());
        EXPECT_TRUE(Shown(B::ID_ROTATE));
        EXPECT_TRUE(Pressed(B::ID_ROTATE));
        EXPECT_EQ(ShapePanel()->GetSettings().PolygonSides, 8);
    }
    EXPECT_DOUBLE_EQ(bar->GetResolution(), 150.0);
    EXPECT_DOUBLE_EQ(bar->GetWorldUnitValue(), 2.0);
    EXPECT_DOUBLE_EQ(bar->GetMapUnit(), 100.0);
    EXPECT_TRUE(Posted().empty());
}

// Of the shape panel's record the bar takes the ten shape options, never
// the shape, the flag, the pen or the edit operation; a record from another
// window gives nothing. Either way the bar posts its own record once.
TEST_F(BuildingBar, TheShapePanelGivesOnlyItsTenShapeOptions)
{
    CBuildingToolSettings record;
    record.DrawStyle = 8;
    record.Rotated = true;
    bar->SetSettings(record, 300.0, 0.0, 0.0);

    CToolSettings from;
    from.FromCenter = true;
    from.FixedRatio = true;
    from.RatioWidth = 3;
    from.RatioHeight = 4;
    from.PolygonSides = 9;
    from.FixedSize = true;
    from.FixedWidth = 250;
    from.FixedWidthUnit = 2;
    from.FixedHeight = 80;
    from.FixedHeightUnit = 3;
    from.PenType = CToolSettings::kPenFreehand;
    from.EditOperation = 2;
    from.DrawShape = 1;

    PostUp(B::ID_SHAPE_PANEL + 1, from);
    std::vector<CBuildingToolSettings> posted = Posted();
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_TRUE(posted[0] == record) << "a stranger's record gives nothing";

    PostUp(B::ID_SHAPE_PANEL, from);
    posted = Posted();
    ASSERT_EQ(posted.size(), 1u);
    const CBuildingToolSettings& got = posted[0];
    EXPECT_TRUE(got.FromCenter && got.FixedRatio && got.FixedSize);
    EXPECT_EQ(std::vector<int>({got.RatioWidth, got.RatioHeight, got.PolygonSides, got.FixedWidth,
                                got.FixedWidthUnit, got.FixedHeight, got.FixedHeightUnit}),
              std::vector<int>({3, 4, 9, 250, 2, 80, 3}));
    EXPECT_EQ(got.DrawStyle, 8);
    EXPECT_TRUE(got.Rotated);
    EXPECT_EQ(got.PenType, CToolSettings::kPenDragShape);
    EXPECT_EQ(got.EditOperation, 0);
    EXPECT_EQ(got.DrawShape, record.DrawShape);
}

// The pictures of the size and colour set; the Orange set's medium and
// large double shapes come from the Blue set, its small ones do not.
TEST_F(BuildingBar, TheButtonsShowThePicturesOfTheSizeAndColourSet)
{
    const auto image = [&](int id) { return dynamic_cast<wxBitmapToggleButton*>(Find(id))->GetBitmapLabel(); };
    const auto file = [](const char* name) { return LoadResourceBitmap(wxString(name)); };
    bar->SetAppColor(1);
    bar->SetIconSize(1);
    const struct {
        int id;
        const char* file;
    } medium[] = {{B::ID_RECTANGLE_DRAW, "/Toolbar Buttons/Orange/RectangleShapeMD.png"},
                  {B::ID_ELLIPSE_DRAW, "/Toolbar Buttons/Orange/EllipseShapeMD.png"},
                  {B::ID_POLYGON_DRAW, "/Toolbar Buttons/Orange/PolygonShapeMD.png"},
                  {B::ID_INTERSECT, "/Toolbar Buttons/Orange/JoinBuildingMD.png"},
                  {B::ID_DOUBLE_INTERSECT, "/Toolbar Buttons/Blue/JoinDoubleBuildingMD.png"},
                  {B::ID_MITER_INTERSECT, "/Toolbar Buttons/Orange/MiterBuildingMD.png"},
                  {B::ID_DOUBLE_MITER, "/Toolbar Buttons/Blue/MiterDoubleBuildingMD.png"},
                  {B::ID_COURTYARD, "/Toolbar Buttons/Orange/RectOpenShapeMD.png"},
                  {B::ID_ROTATE, "/Toolbar Buttons/Orange/RotateCWMD.png"}};
    for (const auto& b : medium)
        EXPECT_TRUE(SameBitmap(image(b.id), file(b.file))) << b.file;
    EXPECT_FALSE(SameBitmap(image(B::ID_INTERSECT), file("/Toolbar Buttons/Blue/JoinBuildingMD.png")));

    bar->SetIconSize(0);
    EXPECT_TRUE(SameBitmap(image(B::ID_DOUBLE_INTERSECT), file("/Toolbar Buttons/Orange/JoinDoubleBuilding.png")));
    EXPECT_TRUE(SameBitmap(image(B::ID_DOUBLE_MITER), file("/Toolbar Buttons/Orange/MiterDoubleBuilding.png")));
    // A size with no pictures keeps the ones shown.
    bar->SetIconSize(3);
    EXPECT_TRUE(SameBitmap(image(B::ID_INTERSECT), file("/Toolbar Buttons/Orange/JoinBuilding.png")));
}

// Made by name as the toolkit makes it, a panel whose static table routes
// the shape panel's record and each button once.
TEST(BuildingToolbarClass, IsMadeByNameAndRoutesEachButtonOnce)
{
    const wxClassInfo* info = wxClassInfo::FindClass(wxS("CBuildingToolbar"));
    ASSERT_NE(info, nullptr);
    EXPECT_STREQ(wxString(info->GetBaseClassName1()).utf8_str().data(), "wxPanel");
    auto* made = dynamic_cast<CBuildingToolbar*>(info->CreateObject());
    ASSERT_NE(made, nullptr);
    wxFrame* frame = new wxFrame(nullptr, wxID_ANY, wxS("Class"));
    made->Create(frame, 9599);
    std::vector<std::pair<wxEventType, int>> expected = {{ToolSettingsChangedEvent, -1}};
    for (int id : {9600, 9601, 9602, 9604, 9605, 9606, 9607, 9608, 9609})
        expected.emplace_back(wxEVT_TOGGLEBUTTON, id);
    EXPECT_EQ(qlmtest::StaticEventTable::EntriesOf(*made), expected);
    EXPECT_NE(made->FindWindow(B::ID_SHAPE_PANEL), nullptr);
    frame->Destroy();
    qlmtest::Flush();
}
