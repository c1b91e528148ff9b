// The light source item: its placement, its circle and bounds, the hit
// tests of its disc, beam and core, resizing, moving, turning and mirroring,
// the records it takes and its archive form in both file forms.
#include "items/light/LightSourceItem.h"

#include "items/light/LightSourceTestItems.h"
#include "items/light/LightSourceToolSettings.h"
#include "support/RecordArchive.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

using Gdiplus::PointF;
using Gdiplus::RectF;

namespace {


// Colour, intensity and beam width stay at their defaults. The angle is the full opening, half of
// it on each side of the rotation, which runs clockwise on screen: BeamRecord(90, 350) covers 305
// to 35 degrees, through 0.
CLightSourceProperties BeamRecord(double angle, double rotation, double radius = 250.0)
{
    CLightSourceProperties r;
    r.SetAngle(angle);
    r.SetRotation(rotation);
    r.SetRadius(radius);
    return r;
}

// The cursor tests take their point from the context, so it is the one field set here; HitTest is
// handed its point separately.
CViewContext At(float x, float y)
{
    CViewContext c;
    c.CursorPoint = PointF(x, y);
    return c;
}

// Measures the path itself rather than reading the record, so a test can tell when the two have
// drifted apart. Half the height is the radius only while the path is a full circle.
double Radius(CLightSourceItem& light)
{
    RectF r;
    light.GetPath()->GetBounds(&r);
    return r.Height / 2.0;
}

TEST(LightSourceItem, APlacedLightIsTheCircleOfItsRadiusAboutTheClick)
{
    auto light = qlmtest::PlacedLight(300, 200);
    EXPECT_NE(light->GetId(), 0);
    EXPECT_EQ(light->GetLightPosition(), PointF(300, 200));
    EXPECT_EQ(light->GetPosition(), PointF(300, 200));
    EXPECT_NEAR(Radius(*light), 250.0, 1e-3);
    EXPECT_EQ(light->GetBasePath()->GetPointCount(), light->GetPath()->GetPointCount());
    const RectF b = light->GetBounds(false);
    // The left edge and the width are whole units, so the right edge is whole as well.
    EXPECT_EQ(b.X, std::floor(b.X));
    EXPECT_EQ(b.Width, std::floor(b.Width));
    // The circle reaches from 50 to 550 across and from -50 to 450 down; the bounds must lie
    // strictly outside it on all four sides.
    EXPECT_LT(b.X, 50.0f);
    EXPECT_LT(b.Y, -50.0f);
    EXPECT_GT(b.X + b.Width, 550.0f);
    EXPECT_GT(b.Y + b.Height, 450.0f);
    EXPECT_TRUE(light->GetSelectionBox().CornersOnly);
}

TEST(LightSourceItem, HitTestsOfTheDiscTheBeamAndTheCore)
{
    // Has to equal the default radius, since the points below are fractions of it: 0.9 is 225
    // units out, 1.1 is 275.
    const float r = 250;
    auto point = qlmtest::PlacedLight(500, 500);
    EXPECT_TRUE(point->HitTestAtCursor(At(500 - 0.9f * r, 500)));
    EXPECT_FALSE(point->HitTestAtCursor(At(500 + 1.1f * r, 500)));

    auto beam = qlmtest::PlacedLight(500, 500, BeamRecord(90, 0));
    EXPECT_TRUE(beam->HitTestAtCursor(At(500 + 0.9f * r, 500))) << "inside the sector to the right";
    EXPECT_FALSE(beam->HitTestAtCursor(At(500 - 0.9f * r, 500))) << "the same distance to the left";
    // The core is a smaller area about the centre: 225 units out hits the beam but not the core,
    // 25 units out hits the core.
    EXPECT_FALSE(beam->HitTestCore(At(500 + 0.9f * r, 500)));
    EXPECT_TRUE(beam->HitTestCore(At(500 + 0.1f * r, 500)));
    EXPECT_TRUE(beam->HitTest(PointF(500 + 0.5f * r, 500), CViewContext()));
    // The beam turned down (clockwise on screen) by 90 degrees.
    auto down = qlmtest::PlacedLight(500, 500, BeamRecord(60, 90));
    // The sector runs from 60 to 120 degrees, so straight down is inside it and straight right, at
    // 0, is not.
    EXPECT_TRUE(down->HitTestAtCursor(At(500, 500 + 0.8f * r)));
    EXPECT_FALSE(down->HitTestAtCursor(At(500 + 0.8f * r, 500)));
}

TEST(LightSourceItem, ACornerDragResizesTheRadiusButNotBelowTen)
{
    auto light = qlmtest::PlacedLight(400, 400);
    uint8_t none = 0;
    // Taken once before the drag: the light's own box changes with each resize, while the pointer
    // positions below all refer to the starting one.
    const RectF box = light->GetSelectionBox().GetBounds(0);
    const PointF corner(box.X + box.Width, box.Y + box.Height);
    ASSERT_TRUE(light->BeginDrag(corner));
    ASSERT_EQ(light->GetActiveHandle(), 7);
    (void)light->Drag(corner, PointF(corner.X + 50, corner.Y + 50), false, true);
    EXPECT_GT(light->CopyProperties().GetRadius(), 250.0) << "dragged outward";
    EXPECT_TRUE(light->IsDrawnAsOutline()) << "while the drag goes on";
    // One corner is pulled, yet the size changes about the centre, which stays put.
    EXPECT_EQ(light->GetLightPosition(), PointF(400, 400));
    (void)light->Drag(corner, PointF(box.X + box.Width / 2, box.Y + box.Height / 2), false, true);
    (void)light->Drag(corner, PointF(box.X, box.Y), false, true);
    // The pointer has gone to the centre and on to the opposite corner. The radius stops at 10 and
    // neither turns negative nor grows again on the far side; record and path agree on it.
    EXPECT_EQ(light->CopyProperties().GetRadius(), 10.0);
    EXPECT_NEAR(Radius(*light), 10.0, 1e-3);
    (void)light->EndDrag(none);
    EXPECT_FALSE(light->IsDrawnAsOutline());
}

TEST(LightSourceItem, MovesTurnsAndMirrors)
{
    auto light = qlmtest::PlacedLight(300, 300, BeamRecord(90, 350));
    light->Transform(*std::unique_ptr<Gdiplus::Matrix>(new Gdiplus::Matrix(1, 0, 0, 1, 40, -20)), true);
    EXPECT_EQ(light->GetLightPosition(), PointF(340, 280));
    EXPECT_EQ(light->GetPosition(), PointF(340, 280));
    EXPECT_EQ(light->CopyProperties().GetRadius(), 250.0);

    light->Rotate(nullptr, false, false, 20);
    // 350 + 20 is 370, which wraps to 10.
    EXPECT_NEAR(light->CopyProperties().GetRotation(), 10.0, 1e-9);
    // The item's angle follows the record's rotation, not its Angle, which is the opening of 90
    // degrees.
    EXPECT_NEAR(light->GetAngle(), 10.0, 1e-9);

    struct Case {
        bool horizontal;
        bool vertical;
        double rotation;
    };
    // Mirrored left to right, 30 becomes 180 - 30 = 150; top to bottom, 360 - 30 = 330; both
    // together make a half turn, 210.
    for (const Case& c : {Case{true, false, 150.0}, Case{false, true, 330.0}, Case{true, true, 210.0}}) {
        auto flipped = qlmtest::PlacedLight(300, 300, BeamRecord(90, 30));
        flipped->Flip(c.horizontal, c.vertical);
        EXPECT_NEAR(flipped->CopyProperties().GetRotation(), c.rotation, 1e-9);
        EXPECT_NEAR(flipped->GetAngle(), c.rotation, 1e-9);
        EXPECT_EQ(flipped->GetLightPosition(), PointF(300, 300));
    }

    // A turn about another point carries the centre with the circle.
    auto far = qlmtest::PlacedLight(300, 300);
    // The centre starts 300 to the right of the pivot; a clockwise quarter turn puts it 300 below,
    // at (0, 600).
    const PointF pivot(0, 300);
    far->Rotate(&pivot, false, true, 90);
    const PointF c = far->GetLightPosition();
    EXPECT_NEAR(c.X, 0.0, 0.01);
    EXPECT_NEAR(c.Y, 600.0, 0.01);
    EXPECT_NEAR(far->GetPosition().Y, 600.0, 0.01);

    // A scale makes the circle anew at the new size.
    auto scaled = qlmtest::PlacedLight(100, 100);
    // The scale is about the origin, so the centre moves from 100 to 200 while the radius doubles
    // from 250 to 500.
    scaled->Transform(Gdiplus::Matrix(2, 0, 0, 2, 0, 0), true);
    EXPECT_NEAR(scaled->CopyProperties().GetRadius(), 500.0, 0.01);
    EXPECT_NEAR(scaled->GetLightPosition().X, 200.0, 0.01);
}

TEST(LightSourceItem, RecordsItTakes)
{
    auto light = qlmtest::PlacedLight(200, 200);
    const RectF box = light->GetSelectionBox().GetBounds(0);
    EXPECT_FALSE(light->ApplyProperties(light->GetProperties())) << "the same record";
    // A record of another item type is refused.
    CStandInProperties other(ItemType::Feature);
    EXPECT_FALSE(light->ApplyProperties(&other));

    CLightSourceProperties renamed = light->CopyProperties();
    CNameProp name;
    name.SetName(L"Brazier");
    renamed.SetName(name);
    EXPECT_TRUE(light->ApplyProperties(&renamed));
    // A change of name alone leaves the box and the circle as they were.
    EXPECT_EQ(light->GetSelectionBox().GetBounds(0).Width, box.Width);
    EXPECT_NEAR(Radius(*light), 250.0, 1e-3);

    CLightSourceProperties bigger = light->CopyProperties();
    bigger.SetRadius(100.0);
    bigger.SetRotation(45.0);
    EXPECT_TRUE(light->ApplyProperties(&bigger));
    EXPECT_NEAR(Radius(*light), 100.0, 1e-3);
    EXPECT_EQ(light->GetAngle(), 45.0);
    // The radius went from 250 down to 100, so the box shrinks about an unmoved centre.
    EXPECT_LT(light->GetSelectionBox().GetBounds(0).Width, box.Width);
    EXPECT_EQ(light->GetLightPosition(), PointF(200, 200));
}

TEST(LightSourceItem, TheArchiveKeepsCircleCentreAndRecordInBothForms)
{
    // Angle, rotation and radius all differ from the defaults, so a value lost on the way cannot
    // pass for one that was read.
    auto light = qlmtest::PlacedLight(123, 321, BeamRecord(45, 200, 180.5));
    const CLightSourceProperties record = light->CopyProperties();
    auto write = [&](CMapArchive& ar) { light->Serialize(ar, CMapArchive::kFormatMajor, CMapArchive::kFormatMinor, false); };
    const std::string xml = qlmtest::WriteXml(write);
    EXPECT_NE(xml.find("<LightSource"), std::string::npos);
    for (bool asXml : {true, false}) {
        SCOPED_TRACE(asXml ? "XML" : "binary");
        // A new item for each form, so nothing read from the XML can stand in for what the binary
        // form fails to deliver.
        CLightSourceItem read;
        auto readBack = [&](CMapArchive& ar) { read.Serialize(ar, 0, 27, false); };
        ASSERT_TRUE(asXml ? qlmtest::ReadXml(xml, readBack)
                          : qlmtest::ReadBinary(qlmtest::WriteBinary(write), 0, 27, readBack));
        EXPECT_EQ(read.CopyProperties(), record);
        EXPECT_EQ(read.GetLightPosition(), PointF(123, 321));
        EXPECT_EQ(read.GetPath()->GetPointCount(), light->GetPath()->GetPointCount());
        EXPECT_EQ(read.GetBounds(false).Width, light->GetBounds(false).Width);
        // 200 is the record's rotation; the opening of 45 would show the two had been swapped.
        EXPECT_EQ(read.GetAngle(), 200.0);
        EXPECT_TRUE(read.GetSelectionBox().IsValid());
    }
}

}  // namespace
