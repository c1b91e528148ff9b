// The label item: its model and copies, the text metrics of a horizontal
// label, placing point by point, moves, properties, tool settings and the
// archive. Typing: Undo while typing brings back the text it had when typing
// began.
#include "items/label/LabelItem.h"

#include "items/label/LabelFixtures.h"

#include "map/BaseProjection.h"
#include "support/RecordArchive.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

using Gdiplus::GraphicsPath;
using Gdiplus::Matrix;
using Gdiplus::PointF;
using Gdiplus::RectF;
using qlmtest::ReadBinary;
using qlmtest::ReadXml;
using qlmtest::WriteBinary;
using qlmtest::WriteXml;
using labeltest::Horizontal;
using labeltest::OnPath;
using labeltest::ToolOf;

namespace {

// A label that can be selected, as properties lock only on selected items.
class CSelectableLabel : public CLabelItem {
public:
    void Select() { m_selected = true; }
};

float Middle(const RectF& r)
{
    return r.X + r.Width / 2;
}

}  // namespace

TEST(LabelTyping, RevertTextSwapsTheTextWithTheTextBeforeTheLastEdit)
{
    CLabelItem label;
    label.SetText(L"Old");
    label.BeginTextEdit(true, Gdiplus::PointF(0, 0));
    // Nothing typed in this edit yet.
    EXPECT_FALSE(label.IsTextChanged());
    label.TypeCharacter('e');
    label.TypeCharacter('r');
    EXPECT_EQ(label.GetText(), L"Older");
    EXPECT_TRUE(label.IsTextChanged());
    // One level deep: the text before the last keystroke, then back.
    label.RevertText();
    EXPECT_EQ(label.GetText(), L"Olde");
    EXPECT_EQ(label.GetCaretPosition(), 4);
    label.RevertText();
    EXPECT_EQ(label.GetText(), L"Older");

    // Starting again while editing changes nothing; a new edit starts from
    // the text as it is then.
    label.BeginTextEdit(true, Gdiplus::PointF(0, 0));
    EXPECT_TRUE(label.IsTextChanged());
    label.BeginTextEdit(false, Gdiplus::PointF(0, 0));
    label.BeginTextEdit(true, Gdiplus::PointF(0, 0));
    EXPECT_FALSE(label.IsTextChanged());
}

TEST(LabelItem, ADefaultLabelIsAnUnplacedEmptyHorizontalOne)
{
    CLabelItem label;
    EXPECT_EQ(label.GetType(), int(ItemType::Label));
    EXPECT_EQ(label.GetLabelType(), CLabelItem::LABEL_HORIZONTAL);
    EXPECT_EQ(label.GetGeometryKind(), GEOMETRY_POINT);
    EXPECT_TRUE(label.GetSelectionBox().CornersOnly);
    EXPECT_FALSE(label.IsPlaced());
    EXPECT_FALSE(label.HasText());
    EXPECT_FALSE(label.HasRenderCache());
    int part = 5;
    EXPECT_EQ(label.HitItem(PointF(0, 0), 32, nullptr), nullptr);
    EXPECT_EQ(label.HitItemPart(PointF(0, 0), PointF(0, 0), 32, part), nullptr);
    EXPECT_EQ(part, 0);
    EXPECT_EQ(label.GetStrokeWidth(), 30.0);

    // An anchor is a place, even without text.
    label.SetAnchorPoint(PointF(10, 10));
    EXPECT_TRUE(label.IsPlaced());
}

TEST(LabelItem, ResetEmptiesTheLabelForTheNextPlacement)
{
    auto label = OnPath(L"Old Road", {PointF(0, 50), PointF(300, 50)});
    label->BeginTextEdit(true, PointF(0, 0));
    label->Rotate(nullptr, false, false, 30);
    label->Reset();
    EXPECT_EQ(label->GetLabelType(), CLabelItem::LABEL_HORIZONTAL);
    EXPECT_EQ(label->GetGeometryKind(), GEOMETRY_POINT);
    EXPECT_FALSE(label->IsPlaced());
    EXPECT_FALSE(label->HasText());
    EXPECT_FALSE(label->IsEditingText());
    EXPECT_FALSE(label->IsPathFinished());
    EXPECT_EQ(label->GetPath()->GetPointCount(), 0);
    EXPECT_EQ(label->GetBasePath()->GetPointCount(), 0);
    EXPECT_EQ(label->GetTextBlock().GetGlyphCount(), 0);
    EXPECT_EQ(label->GetAngle(), 0.0);
    EXPECT_EQ(label->GetAnchorPoint().X, -1);
    // The record stays.
    EXPECT_EQ(label->CopyProperties().GetAlignH(), CLabelProperties::ALIGN_CENTER);
}

TEST(LabelItem, APathLabelLaysItsTextAlongItsPathAndCopiesStandAlone)
{
    auto label = OnPath(L"Kings Road", {PointF(0, 100), PointF(200, 100), PointF(400, 100)});
    EXPECT_TRUE(label->IsPlaced());
    EXPECT_EQ(label->GetGeometryKind(), GEOMETRY_OPEN);
    const RectF bounds = label->GetBounds(false);
    EXPECT_EQ(label->GetTextBlock().GetGlyphCount(), 10);  // the blank's glyph has no points
    // Centred on the path, which the bounds hold with the glyphs.
    EXPECT_LE(bounds.X, 0);
    EXPECT_GE(bounds.X + bounds.Width, 400);
    EXPECT_LT(bounds.Y, 100 - 10);
    EXPECT_NEAR(Middle(label->GetTextBlock().GetBounds()), 200, 12);

    // A clone moves on its own.
    std::unique_ptr<CItem> copy(label->Clone());
    auto* clone = static_cast<CLabelItem*>(copy.get());
    EXPECT_EQ(clone->GetText(), L"Kings Road");
    EXPECT_FALSE(clone->IsTextChanged());
    Matrix down;
    down.Translate(0, 300);
    clone->Transform(down, false);
    EXPECT_NEAR(clone->GetTextBlock().GetBounds().Y, label->GetTextBlock().GetBounds().Y + 300, 0.5);
    EXPECT_EQ(label->GetBounds(false).Y, bounds.Y);
    EXPECT_EQ(label->GetPath()->GetPointCount(), 3);

    // Assigning a path label onto another replaces its glyphs.
    auto other = OnPath(L"Mill Lane", {PointF(0, 400), PointF(300, 400)});
    *other = *label;
    EXPECT_EQ(other->GetTextBlock().GetGlyphCount(), label->GetTextBlock().GetGlyphCount());
    EXPECT_EQ(other->GetBounds(false).Y, bounds.Y);
}

TEST(LabelItem, TheTextMarginIsAQuarterOfTheFontSizeRoundedUp)
{
    for (const auto& [size, margin] : {std::pair{30.0, 8}, std::pair{12.0, 3}, std::pair{4.0, 1}, std::pair{1.0, 1}}) {
        const auto label = Horizontal(L"x", PointF(0, 0), size);
        EXPECT_EQ(label->GetTextMargin(), margin) << size;
    }
}

TEST(LabelItem, AHorizontalLabelIsMeasuredFromItsTextAtTheAnchor)
{
    // An empty label measures as "a": a line high, one character wide.
    const auto empty = Horizontal(L"", PointF(100, 100));
    const RectF a = empty->MeasureTextBounds();
    EXPECT_GT(a.Height, 25);
    EXPECT_GT(a.Width, 10);
    EXPECT_LT(a.Width, 40);
    EXPECT_EQ(a.Y, 100);
    Gdiplus::Bitmap bitmap(1, 1, Gdiplus::PixelFormat32bppARGB);
    Gdiplus::Graphics g(&bitmap);
    const RectF caret = empty->GetCaretRect(g);
    EXPECT_NEAR(caret.X, a.X + 30 * CLabelItem::kEmptyCaretOffset, 0.01);
    EXPECT_EQ(caret.Width, 2);

    // Two lines are taller than one; the bounds are the measured box.
    const auto one = Horizontal(L"ab", PointF(100, 100));
    const auto two = Horizontal(L"ab\ncd", PointF(100, 100));
    EXPECT_GT(two->MeasureTextBounds().Height, 1.8 * one->MeasureTextBounds().Height);
    const RectF box = two->GetBounds(false);
    EXPECT_EQ(box.X, two->MeasureTextBounds().X);
    EXPECT_EQ(box.Height, two->MeasureTextBounds().Height);

    // The caret at the start of the second line stands at the left edge of
    // "c", after the last character at the right edge of "d".
    CLabelItem& lines = *two;
    lines.HandleEditKey(313, false);
    ASSERT_EQ(lines.GetCaretPosition(), 3);
    const RectF atC = lines.GetCaretRect(g);
    const RectF outline = lines.MeasureTextOutlineBounds();
    EXPECT_NEAR(atC.X, outline.X, 4);
    EXPECT_GT(atC.Y, 120);
    lines.HandleEditKey(312, false);
    const RectF atEnd = lines.GetCaretRect(g);
    EXPECT_GT(atEnd.X, atC.X + 25);
    EXPECT_NEAR(atEnd.Y, atC.Y, 0.5);

    // Centred: the box and the outline are both centred on the anchor's x.
    const auto centred = Horizontal(L"Harbour", PointF(300, 100));
    CLabelProperties record = centred->CopyProperties();
    record.SetAlignH(CLabelProperties::ALIGN_CENTER);
    ASSERT_TRUE(centred->ApplyProperties(&record));
    EXPECT_NEAR(Middle(centred->MeasureTextBounds()), 300, 1);
    EXPECT_NEAR(Middle(centred->MeasureTextOutlineBounds()), 300, 4);
}

TEST(LabelItem, BackgroundAndStrokeGrowTheBounds)
{
    const auto label = Horizontal(L"Wide harbour name", PointF(0, 0));
    const RectF plain = label->GetBounds(false);
    CLabelProperties record = label->CopyProperties();
    record.Stroke.SetShow(true);
    record.Stroke.SetSize(5);
    CSolidFillProp fill = record.GetBackgroundFill();
    fill.SetShow(true);
    record.SetBackgroundFill(fill);
    record.SetBackgroundShape(CLabelProperties::SHAPE_CIRCLE);
    ASSERT_TRUE(label->ApplyProperties(&record));
    // Padding 8, a square of the longer side, the background outline 1 and
    // the stroke 5 round it.
    const RectF grown = label->GetBounds(false);
    EXPECT_NEAR(grown.Width, plain.Width + 2 * (8 + 1 + 5), 0.01);
    EXPECT_NEAR(grown.Height, grown.Width, 0.01);
    EXPECT_NEAR(Middle(grown), Middle(plain), 0.01);

    // The background of a circle is a square centred on the text.
    const RectF back = label->GetBackgroundRect();
    const RectF outline = label->MeasureTextOutlineBounds();
    EXPECT_NEAR(back.Width, outline.Width + 2 * (8 + 5), 0.01);
    EXPECT_NEAR(back.Height, back.Width, 0.01);
    EXPECT_NEAR(back.Y + back.Height / 2, outline.Y + outline.Height / 2, 0.01);
    // A path label has none.
    EXPECT_EQ(OnPath(L"x", {PointF(0, 0), PointF(100, 0)})->GetBackgroundRect(), RectF(0, 0, 0, 0));
}

TEST(LabelItem, PlacingAndMovingAHorizontalLabel)
{
    auto label = Horizontal(L"Harbour", PointF(-1, -1));
    label->MoveCenterTo(PointF(200, 150), true);
    const RectF box = label->MeasureTextBounds();
    EXPECT_NEAR(Middle(box), 200, 0.5);
    EXPECT_NEAR(box.Y + box.Height / 2, 150, 0.5);
    EXPECT_EQ(label->GetPosition().X, label->GetAnchorPoint().X);
    // Without centring only the vertical middle.
    label->MoveCenterTo(PointF(200, 150), false);
    EXPECT_NEAR(label->MeasureTextBounds().X, 200, 3);
    EXPECT_NEAR(label->GetCenter(nullptr).Y, 150, 0.5);

    // A rotation moves the centre along it; the text stays as it is.
    const RectF before = label->GetBounds(false);
    const PointF c = label->GetCenter(nullptr);
    Matrix turn;
    turn.RotateAt(90, PointF(0, 0));
    const RectF dirty = label->Transform(turn, false);
    const RectF after = label->GetBounds(false);
    EXPECT_NEAR(after.Width, before.Width, 0.01);
    EXPECT_NEAR(after.Height, before.Height, 0.01);
    EXPECT_NEAR(label->GetCenter(nullptr).X, -c.Y, 0.5);
    EXPECT_NEAR(label->GetCenter(nullptr).Y, c.X, 0.5);
    EXPECT_EQ(label->GetAngle(), 0.0);
    for (const RectF& r : {after, before}) {
        EXPECT_LE(dirty.X, r.X);
        EXPECT_LE(dirty.Y, r.Y);
        EXPECT_GE(dirty.X + dirty.Width, r.X + r.Width);
        EXPECT_GE(dirty.Y + dirty.Height, r.Y + r.Height);
    }
}

namespace {

// A projection whose globe is the map's first 1000 units: (x, y) are
// longitude and latitude shifted by (180, 90); targets shift by another 10.
class CShiftProjection : public CBaseProjection {
public:
    explicit CShiftProjection(float shift) : m_shift(shift) {}
    void SetBounds(int, int, int, int) override {}
    PointF Project(double latitude, double longitude) const override
    {
        return PointF(static_cast<float>(longitude + 180 + m_shift), static_cast<float>(latitude + 90));
    }
    void Unproject(const PointF& p, double& latitude, double& longitude) const override
    {
        longitude = p.X - 180 - m_shift;
        latitude = p.Y - 90;
    }

private:
    float m_shift;
};

}  // namespace

TEST(LabelItem, ReprojectionMovesTheCentreAndLeavesLabelsOffTheGlobe)
{
    CShiftProjection from(0);
    CShiftProjection to(10);
    auto inside = Horizontal(L"Isle", PointF(100, 50));
    const PointF c = inside->GetCenter(nullptr);
    inside->Reproject(from, to);
    EXPECT_NEAR(inside->GetCenter(nullptr).X, c.X + 10, 0.01);
    EXPECT_NEAR(inside->GetCenter(nullptr).Y, c.Y, 0.01);

    auto outside = Horizontal(L"Far", PointF(700, 50));  // longitude above 180
    const PointF anchor = outside->GetAnchorPoint();
    outside->Reproject(from, to);
    EXPECT_EQ(outside->GetAnchorPoint().X, anchor.X);
    EXPECT_EQ(outside->GetAnchorPoint().Y, anchor.Y);
}

TEST(LabelItem, EachPenExtendsThePlacementPathItsOwnWay)
{
    // Lines: A, B (twice, the second within half a unit), C.
    CLabelItem lines;
    lines.ApplyToolSettings(ToolOf(CLabelItem::LABEL_PATH, CToolSettings::kPenLine));
    for (const PointF& p : {PointF(0, 0), PointF(100, 0), PointF(100.4f, 0.3f), PointF(100, 100)})
        lines.AddDrawingPoint(p);
    std::vector<PointF> points = lines.GetPath()->GetPoints();
    ASSERT_GE(points.size(), 3u);
    for (const PointF& p : points)
        EXPECT_TRUE((p.X == 0 && p.Y == 0) || (p.X == 100 && p.Y == 0) || (p.X == 100 && p.Y == 100));
    EXPECT_EQ(points.front().X, 0);
    EXPECT_EQ(points.back().Y, 100);
    EXPECT_EQ(lines.GetBasePath()->GetPoints(), points);
    EXPECT_FALSE(lines.IsPlaced());

    // Freehand: the start and four points make one curve ending halfway
    // between the third and the fifth point; the fourth does not shape it.
    CLabelItem freehand;
    freehand.ApplyToolSettings(ToolOf(CLabelItem::LABEL_PATH, CToolSettings::kPenFreehand));
    const PointF drawn[] = {PointF(0, 0), PointF(10, 20), PointF(20, 30), PointF(30, 999), PointF(40, 10)};
    for (const PointF& p : drawn)
        freehand.AddDrawingPoint(p);
    points = freehand.GetPath()->GetPoints();
    ASSERT_EQ(points.size(), 4u);
    EXPECT_EQ(points[0].X, 0);
    EXPECT_EQ(points[1].Y, 20);
    EXPECT_EQ(points[2].Y, 30);
    EXPECT_EQ(points[3].X, 30);  // (20 + 40) / 2
    EXPECT_EQ(points[3].Y, 20);  // (30 + 10) / 2

    // Fractal with automatic segments: a 250-unit segment in 3 steps.
    CLabelItem fractal;
    CLabelToolSettings tool = ToolOf(CLabelItem::LABEL_PATH, CToolSettings::kPenFractal);
    tool.AutoSegment = true;
    fractal.ApplyToolSettings(tool);
    fractal.AddDrawingPoint(PointF(0, 0));
    fractal.AddDrawingPoint(PointF(250, 0));
    EXPECT_EQ(fractal.GetStrokePoints().size(), 4u);
}

TEST(LabelItem, PropertiesAreTakenOnceAndNotWhenLocked)
{
    auto label = std::make_unique<CSelectableLabel>();
    *static_cast<CLabelItem*>(label.get()) = *Horizontal(L"Hills", PointF(10, 10));
    CLabelProperties record = label->CopyProperties();
    record.Font.SetSize(44);
    EXPECT_TRUE(label->ApplyProperties(&record));
    EXPECT_FALSE(label->ApplyProperties(&record));
    EXPECT_EQ(label->GetStrokeWidth(), 44.0);

    // Only the valid fields of a record; the label's stays all valid.
    CLabelProperties partial = record;
    CLabelProperties other = record;
    other.SetAlignH(2);
    other.SetOpacity(20);
    partial.MergeWith(other);  // AlignH and Opacity no longer valid
    partial.SetAlignH(2);      // AlignH valid again
    partial.SetBackgroundShape(0);
    EXPECT_TRUE(label->ApplyProperties(&partial));
    const CLabelProperties taken = label->CopyProperties();
    EXPECT_EQ(taken.GetAlignH(), 2);
    EXPECT_EQ(taken.GetOpacity(), 100);
    EXPECT_EQ(taken.GetBackgroundShape(), 0);
    EXPECT_EQ(taken.GetValidMask(), CItemProperties::kAllValid);

    // Locked properties and records of other types change nothing.
    label->Select();
    label->SetLockedProperties(true);
    ASSERT_TRUE(label->IsLockedProperties());
    record.Font.SetSize(50);
    EXPECT_FALSE(label->ApplyProperties(&record));
    EXPECT_EQ(label->GetStrokeWidth(), 44.0);
    label->SetLockedProperties(false);
    CStandInProperties road(ItemType::Road);
    EXPECT_FALSE(label->ApplyProperties(&road));

    // A path label lays its text out in the new style.
    auto path = OnPath(L"Road", {PointF(0, 0), PointF(400, 0)});
    const float height = path->GetTextBlock().GetBounds().Height;
    CLabelProperties bigger = path->CopyProperties();
    bigger.Font.SetSize(40);
    ASSERT_TRUE(path->ApplyProperties(&bigger));
    EXPECT_GT(path->GetTextBlock().GetBounds().Height, 1.6f * height);
}

TEST(LabelItem, TheToolSettingsSetTheLabelType)
{
    CLabelItem label;
    label.ApplyToolSettings(ToolOf(CLabelItem::LABEL_PATH));
    EXPECT_EQ(label.GetLabelType(), CLabelItem::LABEL_PATH);
    EXPECT_EQ(label.GetGeometryKind(), GEOMETRY_OPEN);
    EXPECT_TRUE(label.HasShapeControlPoints());
    EXPECT_FALSE(label.GetSelectionBox().CornersOnly);
    EXPECT_EQ(static_cast<CLabelToolSettings*>(label.GetToolSettings())->LabelType, CLabelItem::LABEL_PATH);
    label.ApplyToolSettings(ToolOf(CLabelItem::LABEL_HORIZONTAL));
    EXPECT_EQ(label.GetGeometryKind(), GEOMETRY_POINT);
    EXPECT_FALSE(label.HasShapeControlPoints());
    EXPECT_TRUE(label.GetSelectionBox().CornersOnly);
}

TEST(LabelItem, BothFormsKeepTextTypeAnchorAndRecord)
{
    auto horizontal = Horizontal(L"Two\nlines", PointF(120, 80), 24);
    CLabelProperties record = horizontal->CopyProperties();
    record.SetAlignH(CLabelProperties::ALIGN_RIGHT);
    record.Stroke.SetShow(true);
    horizontal->ApplyProperties(&record);
    auto path = OnPath(L"Along\nthe way", {PointF(0, 300), PointF(250, 320), PointF(500, 300)});
    for (CLabelItem* label : {horizontal.get(), path.get()}) {
        SCOPED_TRACE(label->GetLabelType());
        const std::string xml = WriteXml([&](CMapArchive& ar) { label->Serialize(ar, 0, 26, false); });
        const std::string binary = WriteBinary([&](CMapArchive& ar) { label->Serialize(ar, 0, 26, false); });
        CLabelItem fromXml;
        CLabelItem fromBinary;
        ASSERT_TRUE(ReadXml(xml, [&](CMapArchive& ar) { fromXml.Serialize(ar, 0, 26, false); }));
        ASSERT_TRUE(ReadBinary(binary, 0, 26, [&](CMapArchive& ar) { fromBinary.Serialize(ar, 0, 26, false); }));
        for (CLabelItem* read : {&fromXml, &fromBinary}) {
            EXPECT_EQ(read->GetText(), label->GetText());
            EXPECT_EQ(read->GetLabelType(), label->GetLabelType());
            EXPECT_EQ(read->GetGeometryKind(), label->GetGeometryKind());
            EXPECT_EQ(read->GetAnchorPoint().X, label->GetAnchorPoint().X);
            EXPECT_EQ(read->GetAnchorPoint().Y, label->GetAnchorPoint().Y);
            EXPECT_TRUE(read->CopyProperties() == label->CopyProperties());
            EXPECT_TRUE(read->IsPathFinished());
            EXPECT_TRUE(read->IsPlaced());
            EXPECT_EQ(read->GetSelectionBox().GetMargin(), label->GetStrokeWidth());
            EXPECT_EQ(read->GetPath()->GetPoints(), label->GetPath()->GetPoints());
            // A path label lays its text out at once.
            EXPECT_EQ(read->GetTextBlock().GetGlyphCount(), label->GetTextBlock().GetGlyphCount());
            EXPECT_EQ(read->GetBounds(false), label->GetBounds(false));
        }
    }
    const std::string xml = WriteXml([&](CMapArchive& ar) { horizontal->Serialize(ar, 0, 26, false); });
    EXPECT_NE(xml.find("<Text0>Two\nlines</Text0>"), std::string::npos) << xml;
    EXPECT_NE(xml.find("<Type>0</Type>"), std::string::npos);
}

TEST(LabelItem, ALabelTypeOutsideTheTwoIsReadAsHorizontal)
{
    CLabelItem odd;
    odd.ApplyToolSettings(ToolOf(5));
    odd.SetAnchorPoint(PointF(10, 10));
    odd.SetText(L"Odd");
    EXPECT_EQ(odd.GetGeometryKind(), GEOMETRY_OPEN);
    const std::string xml = WriteXml([&](CMapArchive& ar) { odd.Serialize(ar, 0, 26, false); });
    ASSERT_NE(xml.find("<Type>5</Type>"), std::string::npos);
    CLabelItem read;
    read.ApplyToolSettings(ToolOf(CLabelItem::LABEL_PATH));
    ASSERT_TRUE(ReadXml(xml, [&](CMapArchive& ar) { read.Serialize(ar, 0, 26, false); }));
    EXPECT_EQ(read.GetLabelType(), CLabelItem::LABEL_HORIZONTAL);
    EXPECT_EQ(read.GetGeometryKind(), GEOMETRY_POINT);
    EXPECT_TRUE(read.GetSelectionBox().CornersOnly);
    EXPECT_GT(read.GetBounds(false).Width, 20);  // measured from its text
}
