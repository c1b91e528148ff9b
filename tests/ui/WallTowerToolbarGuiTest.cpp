// The wall tower tool's options bar: the three outlines with the Sides of a
// polygon, the typed number of sides, what it posts to the main frame, and
// its pictures.
#include "ui/toolbars/WallTowerToolbar.h"

#include "records/ItemTypes.h"
#include "ui/ResourceBitmap.h"

#include <wx/statline.h>
#include <wx/stattext.h>

#include <vector>

#include "support/ToolbarFixture.h"

namespace {

using W = CWallTowerToolbar;
using qlmtest::SameBitmap;

// The order follows DrawShape: 0 is the rectangle, 1 the ellipse and 2 the polygon. PressedShapes
// lists its ids in this order.
constexpr int kShapeIds[] = {W::ID_RECTANGLE, W::ID_ELLIPSE, W::ID_POLYGON};

// Each test drives the bar through its controls and then compares three things: the buttons
// pressed, the sides row, and the records posted to the main frame.
class WallTowerBar : public qlmtest::ToolbarFixture<CWallTowerToolbar> {
protected:
    void SetUp() override { Open(W::ID_WALL_TOWER_TOOLBAR, wxSize(600, 80)); }
    // Each call hands over only what was posted since the call before. The typing test relies on
    // this: after "5" has posted once, the next call must come back empty.
    std::vector<CWallTowerToolSettings> Posted()
    {
        return PostedRecords<CWallTowerToolSettings>(int(ItemType::WallTower));
    }
    // The result is a list and not a single id, so a comparison also fails when two buttons are
    // pressed together or none is.
    std::vector<int> PressedShapes()
    {
        std::vector<int> out;
        for (int id : kShapeIds)
            if (Pressed(id))
                out.push_back(id);
        return out;
    }
    // The field decides the answer; the label and the separator are checked against it on every
    // call, so the three cannot drift apart unnoticed.
    bool SidesShown()
    {
        const bool shown = bar->GetSidesField()->IsShown();
        EXPECT_EQ(bar->GetSidesLabel()->IsShown(), shown);
        EXPECT_EQ(bar->GetSeparator()->IsShown(), shown);
        return shown;
    }
    static CWallTowerToolSettings Polygon(int sides)
    {
        CWallTowerToolSettings record;
        record.DrawShape = 2;
        record.PolygonSides = sides;
        return record;
    }
};

}  // namespace

TEST_F(WallTowerBar, ARecordShowsItsShapeAndSidesWithoutPosting)
{
    EXPECT_EQ(bar->GetName(), wxS("Wall Tower Toolbar"));
    EXPECT_EQ(Find(W::ID_POLYGON)->GetToolTipText(), wxS("Polygon Draw"));
    EXPECT_EQ(bar->GetSidesLabel()->GetLabel(), wxS("Sides:"));
    bar->SetSettings(Polygon(5));
    EXPECT_EQ(PressedShapes(), std::vector<int>{W::ID_POLYGON});
    EXPECT_TRUE(SidesShown());
    EXPECT_EQ(bar->GetSidesField()->GetValue(), wxS("5"));
    // Polygon() sets no pen type, yet the record read back from the bar must carry the one for
    // dragging a shape.
    EXPECT_EQ(bar->GetSettings().PenType, CToolSettings::kPenDragShape);

    // The square still holds five sides; the row is hidden because of the shape, whatever number
    // the record has.
    CWallTowerToolSettings square = Polygon(5);
    square.DrawShape = 0;
    bar->SetSettings(square);
    EXPECT_EQ(PressedShapes(), std::vector<int>{W::ID_RECTANGLE});
    EXPECT_FALSE(SidesShown());
    // A shape without a button leaves the controls as they were.
    CWallTowerToolSettings odd = Polygon(7);
    // The buttons cover 0 to 2, so 3 is the first number past them. The rectangle from the record
    // before must stay pressed and the seven sides must not bring the row back.
    odd.DrawShape = 3;
    bar->SetSettings(odd);
    EXPECT_EQ(PressedShapes(), std::vector<int>{W::ID_RECTANGLE});
    EXPECT_FALSE(SidesShown());
    // Asked once at the end, this covers all three records set above.
    EXPECT_TRUE(Posted().empty());
}

TEST_F(WallTowerBar, EachShapeChosenPostsTheRecordOnce)
{
    Click(W::ID_ELLIPSE);
    std::vector<CWallTowerToolSettings> posted = Posted();
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0].DrawShape, 1);
    EXPECT_EQ(posted[0].PenType, CToolSettings::kPenDragShape);
    EXPECT_EQ(PressedShapes(), std::vector<int>{W::ID_ELLIPSE});
    EXPECT_FALSE(SidesShown());

    Click(W::ID_POLYGON);
    posted = Posted();
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0].DrawShape, 2);
    EXPECT_TRUE(SidesShown());
    // The expected text is taken from the posted record, so the test does not depend on which
    // number of sides a new bar starts with.
    EXPECT_EQ(bar->GetSidesField()->GetValue(), wxString::Format(wxS("%d"), posted[0].PolygonSides));
    // The button clicked stays pressed even when it already was.
    Click(W::ID_POLYGON);
    // Choosing the shape already held posts again, unlike typing the number of sides already held,
    // which posts nothing.
    EXPECT_EQ(Posted().size(), 1u);
    EXPECT_EQ(PressedShapes(), std::vector<int>{W::ID_POLYGON});
}

// Typed sides in 3 to 8 are taken at once; others wait for the field to be
// left and are brought into the range; the number the bar holds posts
// nothing.
TEST_F(WallTowerBar, TypedSidesAreTakenInRangeAndClampedOnLeaving)
{
    bar->SetSettings(Polygon(6));
    // "12" posts nothing while typed and becomes 8 on leaving. "5" is posted while typed, so
    // leaving has nothing left to post. "6" is the number already held. "abc" is no number and
    // gives the minimum, 3; 99999999999 is too large for a 32-bit int and must still end at 8.
    const struct {
        const char* typed;
        bool typingPosts;
        int sides;  // after leaving; 0: nothing posted
        const char* shown;
    } cases[] = {{"12", false, 8, "8"},   {"2", false, 3, "3"},   {"6", false, 0, "6"},
                 {"5", true, 0, "5"},     {"abc", false, 3, "3"}, {"99999999999", false, 8, "8"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        // Every case starts again from 6, or the result of the case before would decide whether a
        // number counts as new. Setting the record posts nothing.
        bar->SetSettings(Polygon(6));
        Type(bar->GetSidesField(), wxString::FromUTF8(c.typed), false);
        EXPECT_EQ(Posted().size(), c.typingPosts ? 1u : 0u);
        // The last argument decides whether the field is left after typing; this time it is.
        Type(bar->GetSidesField(), wxString::FromUTF8(c.typed), true);
        const std::vector<CWallTowerToolSettings> posted = Posted();
        // The text is compared before the early continue, so the cases that post nothing are
        // checked as well.
        EXPECT_EQ(bar->GetSidesField()->GetValue(), wxString::FromUTF8(c.shown));
        if (c.sides == 0) {
            EXPECT_TRUE(posted.empty());
            continue;
        }
        ASSERT_EQ(posted.size(), 1u);
        EXPECT_EQ(posted[0].PolygonSides, c.sides);
        EXPECT_EQ(bar->GetSettings().PolygonSides, c.sides);
    }
}

TEST_F(WallTowerBar, TheShapeButtonsShowThePicturesOfTheSizeAndColourSet)
{
    const auto image = [&](int id) { return dynamic_cast<wxBitmapToggleButton*>(Find(id))->GetBitmapLabel(); };
    const auto file = [](const char* name) { return LoadResourceBitmap(wxString(name)); };
    bar->SetAppColor(1);
    bar->SetIconSize(1);
    // Size 1 uses the pictures ending in MD, and colour 1 takes them from the Orange folder.
    const struct {
        int id;
        const char* file;
    } medium[] = {{W::ID_RECTANGLE, "/Toolbar Buttons/Orange/RectangleShapeMD.png"},
                  {W::ID_ELLIPSE, "/Toolbar Buttons/Orange/EllipseShapeMD.png"},
                  {W::ID_POLYGON, "/Toolbar Buttons/Orange/PolygonShapeMD.png"}};
    for (const auto& b : medium)
        EXPECT_TRUE(SameBitmap(image(b.id), file(b.file))) << b.file;
    // Size 3 has no pictures of its own for this bar and shows the same MD ones.
    bar->SetIconSize(3);
    EXPECT_TRUE(SameBitmap(image(W::ID_ELLIPSE), file("/Toolbar Buttons/Orange/EllipseShapeMD.png")));
    bar->SetAppColor(0);
    // Size 0 uses the names without a suffix, and colour 0 the Blue folder.
    bar->SetIconSize(0);
    EXPECT_TRUE(SameBitmap(image(W::ID_POLYGON), file("/Toolbar Buttons/Blue/PolygonShape.png")));
}
