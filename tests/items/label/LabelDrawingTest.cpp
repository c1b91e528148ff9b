// The pixels of labels: background shapes and their outline, the halo, the
// glyph outline, the caret, the text selection of both label types, aligned
// text inside its bounds, and the cache bitmap.
#include "items/label/LabelItem.h"

#include "items/label/LabelFixtures.h"
#include "support/RecordArchive.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <numbers>
#include <utility>
#include <vector>

using Gdiplus::ARGB;
using Gdiplus::PointF;
using Gdiplus::RectF;
using labeltest::Horizontal;
using labeltest::OnPath;
using qlmtest::PixelAt;
using qlmtest::PixelBounds;

namespace {

int Alpha(ARGB c)
{
    return int(c >> 24);
}
int Red(ARGB c)
{
    return int((c >> 16) & 0xFF);
}
int Green(ARGB c)
{
    return int((c >> 8) & 0xFF);
}
int Blue(ARGB c)
{
    return int(c & 0xFF);
}

// A transparent bitmap the label is drawn on.
struct Canvas {
    Canvas(int w, int h) : bitmap(w, h, Gdiplus::PixelFormat32bppPARGB), graphics(&bitmap)
    {
        graphics.Clear(Gdiplus::Color(0));
    }
    ARGB At(float x, float y) { return PixelAt(bitmap, int(x), int(y)); }
    // Pixels of the area passing wanted.
    int Count(const RectF& area, const std::function<bool(ARGB)>& wanted)
    {
        int n = 0;
        for (int y = int(area.Y); y < int(area.Y + area.Height); ++y)
            for (int x = int(area.X); x < int(area.X + area.Width); ++x)
                if (x >= 0 && y >= 0 && x < int(bitmap.GetWidth()) && y < int(bitmap.GetHeight()) &&
                    wanted(PixelAt(bitmap, x, y)))
                    ++n;
        return n;
    }
    Gdiplus::Bitmap bitmap;
    Gdiplus::Graphics graphics;
};

// The label drawn into a cache-sized bitmap, as its cache is drawn.
std::unique_ptr<Canvas> DrawnIntoCache(CLabelItem& label)
{
    const RectF b = label.GetBounds(false);
    auto canvas = std::make_unique<Canvas>(int(std::ceil(b.Width)), int(std::ceil(b.Height)));
    label.Draw(&canvas->graphics, false, true, 1.0);
    return canvas;
}

bool IsInk(ARGB c)
{
    return Alpha(c) > 128 && Red(c) < 60 && Green(c) < 60 && Blue(c) < 60;
}
bool IsGrey(ARGB c)
{
    return Alpha(c) == 255 && Red(c) == 0xA8 && Green(c) == 0xA8 && Blue(c) == 0xA8;
}
bool IsCaret(ARGB c)
{
    return Alpha(c) > 0x90 && Alpha(c) < 0xD0 && Red(c) > 0x30 && Red(c) < 0x48;
}

void Edit(CLabelItem& label, const std::function<void(CLabelProperties&)>& change)
{
    CLabelProperties record = label.CopyProperties();
    change(record);
    ASSERT_TRUE(label.ApplyProperties(&record));
}

}  // namespace

TEST(LabelDrawing, EachBackgroundShapeFillsItsOwnOutline)
{
    // Offsets from the background rectangle's top-left corner (c: the
    // octagon's cut, d: the side) and whether the fill covers them there.
    struct Probe {
        std::function<PointF(float c, float d)> at;
        bool filled;
    };
    struct Case {
        int shape;
        std::vector<Probe> probes;
    } const cases[] = {
        {CLabelProperties::SHAPE_CIRCLE,
         {{[](float, float d) { return PointF(0.1f * d, 0.1f * d); }, false},
          {[](float, float d) { return PointF(3, d / 2); }, true}}},
        {CLabelProperties::SHAPE_RECTANGLE, {{[](float, float) { return PointF(2, 2); }, true}}},
        {CLabelProperties::SHAPE_ROUNDED,
         {{[](float, float) { return PointF(1.5f, 1.5f); }, false},
          {[](float c, float) { return PointF(0.35f * c, 0.35f * c); }, true},
          {[](float, float) { return PointF(3, 11); }, true}}},
        {CLabelProperties::SHAPE_OCTAGON,
         {{[](float c, float) { return PointF(0.35f * c, 0.35f * c); }, false},
          {[](float c, float) { return PointF(3, c + 3); }, true}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "shape " << c.shape);
        const auto label = Horizontal(L"MMMM", PointF(50, 50), 80);
        Edit(*label, [&](CLabelProperties& r) {
            r.SetOpacity(0);  // the text out of the way
            r.SetBackgroundShape(c.shape);
            CSolidFillProp fill = r.GetBackgroundFill();
            fill.SetShow(true);
            fill.SetColor(0xFF0000FF);
            fill.SetOpacity(100);
            r.SetBackgroundFill(fill);
        });
        const auto canvas = DrawnIntoCache(*label);
        const RectF b = label->GetBounds(false);
        const RectF r = label->GetBackgroundRect();
        const float cut = 0.2f * std::min(r.Width, r.Height);
        for (const Probe& probe : c.probes) {
            const PointF o = probe.at(cut, r.Width);
            const ARGB pixel = canvas->At(r.X - b.X + o.X, r.Y - b.Y + o.Y);
            EXPECT_EQ(Alpha(pixel) > 200 && Blue(pixel) > 200, probe.filled) << testing::PrintToString(o);
            if (!probe.filled)
                EXPECT_LT(Alpha(pixel), 40) << testing::PrintToString(o);
        }
        // The middle is covered by every shape.
        EXPECT_GT(Blue(canvas->At(r.X - b.X + r.Width / 2, r.Y - b.Y + r.Height / 2)), 200);
    }
}

TEST(LabelDrawing, TheBackgroundOutlineIsAsOpaqueAsTheFill)
{
    for (const int opacity : {100, 50}) {
        const auto label = Horizontal(L"MMMM", PointF(50, 50), 40);
        Edit(*label, [&](CLabelProperties& r) {
            r.SetBackgroundShape(CLabelProperties::SHAPE_RECTANGLE);
            CSolidFillProp fill = r.GetBackgroundFill();
            fill.SetShow(true);
            fill.SetColor(0xFF0000FF);
            fill.SetOpacity(opacity);
            r.SetBackgroundFill(fill);
            COutlineProp outline = r.GetBackgroundOutline();
            outline.SetShow(true);
            outline.SetColor(0xFFFF0000);
            outline.SetOpacity(100);
            outline.SetSize(4);
            r.SetBackgroundOutline(outline);
        });
        const auto canvas = DrawnIntoCache(*label);
        const RectF b = label->GetBounds(false);
        const RectF r = label->GetBackgroundRect();
        // Outside the fill, on the outer half of the outline.
        ASSERT_LE(r.X + r.Width + 2, b.X + b.Width);
        const ARGB edge = canvas->At(r.X + r.Width + 1 - b.X, r.Y - b.Y + r.Height / 2);
        EXPECT_GT(Red(edge), 200) << opacity;
        EXPECT_NEAR(Alpha(edge), opacity * 255 / 100, 12) << opacity;
    }
}

TEST(LabelDrawing, TheHaloAndTheOutlineShowOnlyWhenShown)
{
    auto greenish = [](ARGB c) { return Alpha(c) > 30 && Green(c) > 150 && Red(c) < 80 && Blue(c) < 80; };
    auto reddish = [](ARGB c) { return Alpha(c) > 100 && Red(c) > 150 && Green(c) < 80 && Blue(c) < 80; };
    for (const bool shown : {false, true}) {
        SCOPED_TRACE(shown);
        const auto halo = Horizontal(L"W", PointF(50, 50), 60);
        Edit(*halo, [&](CLabelProperties& r) { r.Stroke.Set(shown, 8, 100, 0xFF00FF00); });
        const auto canvas = DrawnIntoCache(*halo);
        const RectF all(0, 0, float(canvas->bitmap.GetWidth()), float(canvas->bitmap.GetHeight()));
        EXPECT_EQ(canvas->Count(all, greenish) > 20, shown);
        EXPECT_GT(canvas->Count(all, IsInk), 100);

        const auto outlined = Horizontal(L"W", PointF(50, 50), 60);
        Edit(*outlined, [&](CLabelProperties& r) {
            r.Outline.SetShow(shown);
            r.Outline.SetColor(0xFFFF0000);
            r.Outline.SetOpacity(100);
            r.Outline.SetSize(3);
        });
        const auto drawn = DrawnIntoCache(*outlined);
        EXPECT_EQ(drawn->Count(all, reddish) > 20, shown);
    }
}

TEST(LabelDrawing, TheCaretShowsWhileBlinkingOnInDirectDrawingOnly)
{
    struct Case {
        bool visible;
        bool intoCache;
        bool dragging;
        bool drawn;
    } const cases[] = {{true, false, false, true},
                       {false, false, false, false},
                       {true, true, false, false},
                       {true, false, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.visible << c.intoCache << c.dragging);
        const auto label = Horizontal(L"Harbour", PointF(50, 50), 30);
        label->SetCaretVisible(c.visible);
        if (c.dragging)
            label->SetCaretFromPoint(PointF(0, 0), false, 2, false);
        Canvas canvas(300, 150);
        label->Draw(&canvas.graphics, false, c.intoCache, 1.0);
        Gdiplus::Bitmap one(1, 1, Gdiplus::PixelFormat32bppARGB);
        Gdiplus::Graphics g(&one);
        const RectF k = label->GetCaretRect(g);
        const RectF around(k.X - 4, k.Y, 8, k.Height);
        EXPECT_EQ(canvas.Count(around, IsCaret) > 10, c.drawn);
    }
}

TEST(LabelDrawing, ASelectionAcrossALineFeedIsOneRectanglePerLine)
{
    const auto label = Horizontal(L"abc\nd", PointF(50, 50), 30);
    label->SelectAllText();
    Canvas canvas(300, 200);
    label->Draw(&canvas.graphics, false, false, 1.0);
    Gdiplus::Bitmap one(1, 1, Gdiplus::PixelFormat32bppARGB);
    Gdiplus::Graphics g(&one);
    const RectF b = label->MeasureCharacterBox(g, label->GetText(), 2);  // "b"
    const RectF d = label->MeasureCharacterBox(g, label->GetText(), 5);  // "d"
    EXPECT_GT(canvas.Count(b, IsGrey), 20);
    EXPECT_GT(canvas.Count(d, IsGrey), 20);
    // Beside "d" on the second line, under "b" and "c": not highlighted.
    const RectF beside(d.X + d.Width + 1, d.Y, b.X + 2 * b.Width - d.X - d.Width - 1, d.Height);
    ASSERT_GT(beside.Width, 5);
    EXPECT_EQ(canvas.Count(beside, IsGrey), 0);
}

TEST(LabelDrawing, APathLabelSelectionIsABandAlongThePath)
{
    const auto label = OnPath(L"Old Road", {PointF(0, 100), PointF(400, 100)});
    for (int i = 0; i < 6; ++i)
        label->HandleEditKey(314, false);
    for (int i = 0; i < 3; ++i)
        label->HandleEditKey(316, true);
    ASSERT_EQ(label->GetSelectionAnchor(), 2);
    ASSERT_EQ(label->GetCaretPosition(), 5);
    Canvas canvas(400, 200);
    label->Draw(&canvas.graphics, false, false, 1.0);
    const auto& carets = label->GetTextBlock().GetCaretSegments();
    const float x2 = (carets[2].first.X + carets[2].second.X) / 2;
    const float x5 = (carets[5].first.X + carets[5].second.X) / 2;
    const RectF band = PixelBounds(canvas.bitmap, IsGrey);
    EXPECT_NEAR(band.X, x2, 2);
    EXPECT_NEAR(band.X + band.Width, x5, 2);
    // 0.8 of the caret segment (two ems) wide, across the path.
    EXPECT_NEAR(band.Height, 0.8 * 2 * 20, 3);
    EXPECT_NEAR(band.Y + band.Height / 2, 100, 2);
}

TEST(LabelDrawing, AlignedTextLiesInsideItsBoundsAndBackground)
{
    for (const int align : {CLabelProperties::ALIGN_LEFT, CLabelProperties::ALIGN_CENTER, CLabelProperties::ALIGN_RIGHT}) {
        SCOPED_TRACE(align);
        const auto label = Horizontal(L"Harbour\nbay", PointF(200, 50), 30);
        Edit(*label, [&](CLabelProperties& r) {
            r.SetAlignH(align);
            r.SetBackgroundShape(CLabelProperties::SHAPE_RECTANGLE);
            CSolidFillProp fill = r.GetBackgroundFill();
            fill.SetShow(true);
            fill.SetColor(0xFFFFFFFF);
            fill.SetOpacity(100);
            r.SetBackgroundFill(fill);
            COutlineProp outline = r.GetBackgroundOutline();
            outline.SetShow(false);
            r.SetBackgroundOutline(outline);
        });
        const auto canvas = DrawnIntoCache(*label);
        const RectF b = label->GetBounds(false);
        const RectF ink = PixelBounds(canvas->bitmap, IsInk);
        const RectF outline = label->MeasureTextOutlineBounds();
        // All of the text is in the bitmap, where its outline says.
        EXPECT_NEAR(ink.Width, outline.Width, 3);
        EXPECT_NEAR(ink.X + b.X, outline.X, 2);
        // The background lies round it.
        const RectF back = label->GetBackgroundRect();
        EXPECT_LT(back.X, outline.X);
        EXPECT_GT(back.X + back.Width, outline.X + outline.Width);
        EXPECT_GE(back.X, b.X - 0.5f);
        EXPECT_LE(back.X + back.Width, b.X + b.Width + 0.5f);
    }
}

TEST(LabelDrawing, TheCacheIsPaintedTurnedAndNotWhileEditingOrHidden)
{
    Gdiplus::Bitmap* cell = nullptr;
    {
        const auto label = Horizontal(L"Harbour", PointF(100, 100), 30);
        label->CompleteCreation({.cacheSlot = &cell});
        const RectF b = label->GetBounds(false);
        const PointF c(b.X + b.Width / 2, b.Y + b.Height / 2);
        auto paint = [&] {
            Canvas canvas(400, 300);
            label->DrawCached(&canvas.graphics);
            return PixelBounds(canvas.bitmap, IsInk);
        };
        const RectF flat = paint();
        EXPECT_GT(flat.Width, 2 * flat.Height);
        label->Rotate(nullptr, false, false, 90);
        const RectF turned = paint();
        EXPECT_GT(turned.Height, 2 * turned.Width);
        EXPECT_NEAR(turned.X + turned.Width / 2, c.X, 3);

        label->BeginTextEdit(true, PointF(0, 0));
        EXPECT_EQ(paint().Width, 0);
        label->BeginTextEdit(false, PointF(0, 0));
        EXPECT_GT(paint().Width, 0);
        label->SetShown(false);
        EXPECT_EQ(paint().Width, 0);
    }
    delete cell;
}

TEST(LabelDrawing, ATurnedAndResizedLabelDrawsTheSameAfterBothForms)
{
    const auto label = Horizontal(L"Hello\nWorld", PointF(120, 90), 30);
    Edit(*label, [](CLabelProperties& r) { r.Stroke.Set(true, 4, 80, 0xFF40A040); });
    label->Rotate(nullptr, false, false, 30);
    const RectF b = label->GetBounds(false);
    PointF corner(b.X, b.Y);
    CUtilities::RotatePoint(PointF(b.X + b.Width / 2, b.Y + b.Height / 2), corner, 30 * std::numbers::pi / 180);
    ASSERT_TRUE(label->BeginDrag(corner));
    label->Drag(corner, PointF(corner.X - 20, corner.Y - 12), false, true);
    ASSERT_GT(label->CopyProperties().Font.GetSize(), 30);
    Canvas original(400, 300);
    label->Draw(&original.graphics, false, false, 1.0);

    const std::string xml = qlmtest::WriteXml([&](CMapArchive& ar) { label->Serialize(ar, 0, 26, false); });
    const std::string binary = qlmtest::WriteBinary([&](CMapArchive& ar) { label->Serialize(ar, 0, 26, false); });
    CLabelItem fromXml;
    CLabelItem fromBinary;
    ASSERT_TRUE(qlmtest::ReadXml(xml, [&](CMapArchive& ar) { fromXml.Serialize(ar, 0, 26, false); }));
    ASSERT_TRUE(
        qlmtest::ReadBinary(binary, 0, 26, [&](CMapArchive& ar) { fromBinary.Serialize(ar, 0, 26, false); }));
    for (CLabelItem* read : {&fromXml, &fromBinary}) {
        EXPECT_EQ(read->GetText(), L"Hello\nWorld");
        EXPECT_EQ(read->GetAngle(), label->GetAngle());
        // The XML form keeps sizes to a few decimals.
        EXPECT_NEAR(read->CopyProperties().Font.GetSize(), label->CopyProperties().Font.GetSize(), 1e-3);
        Canvas again(400, 300);
        read->Draw(&again.graphics, false, false, 1.0);
        int differing = 0;
        for (int y = 0; y < 300; ++y)
            for (int x = 0; x < 400; ++x)
                differing += PixelAt(original.bitmap, x, y) != PixelAt(again.bitmap, x, y);
        EXPECT_EQ(differing, 0);
    }
}

TEST(LabelDrawing, ARedrawAfterAChangeMatchesAFreshLabel)
{
    // Each change follows a first drawing (direct, then into the cache) and
    // is drawn again; a copy, which keeps nothing of the earlier drawings,
    // must draw the same pixels.
    struct Case {
        const char* name;
        std::function<void(CLabelItem&)> change;
    } const cases[] = {
        {"typed", [](CLabelItem& l) { l.TypeCharacter('x'); }},
        {"erased", [](CLabelItem& l) { l.TypeCharacter(8); }},
        {"new line", [](CLabelItem& l) { l.TypeCharacter(13); }},
        {"caret moved", [](CLabelItem& l) { l.HandleEditKey(313, false); }},
        {"moved", [](CLabelItem& l) { l.SetAnchorPoint(PointF(61, 47)); }},
        {"size", [](CLabelItem& l) { Edit(l, [](CLabelProperties& r) { r.Font.SetSize(22); }); }},
        {"bold", [](CLabelItem& l) { Edit(l, [](CLabelProperties& r) { r.Font.SetBold(true); }); }},
        {"face", [](CLabelItem& l) { Edit(l, [](CLabelProperties& r) { r.Font.SetFace(wxS("DejaVu Serif")); }); }},
        {"centred",
         [](CLabelItem& l) { Edit(l, [](CLabelProperties& r) { r.SetAlignH(CLabelProperties::ALIGN_CENTER); }); }},
        {"text", [](CLabelItem& l) { l.SetText(L"Ford\nMill"); }},
    };
    for (const Case& c : cases) {
        for (const bool intoCache : {false, true}) {
            SCOPED_TRACE(testing::Message() << c.name << (intoCache ? " into the cache" : " directly"));
            const auto label = Horizontal(L"Old Harbour\nQuay", PointF(60, 50), 30);
            Edit(*label, [](CLabelProperties& r) {
                CSolidFillProp fill = r.GetBackgroundFill();
                fill.SetShow(true);
                fill.SetColor(0xFF0000FF);
                fill.SetOpacity(50);
                r.SetBackgroundFill(fill);
            });
            label->BeginTextEdit(true, PointF(-1, -1));
            label->SetCaretVisible(true);
            Canvas first(400, 250);
            label->Draw(&first.graphics, false, intoCache, 1.0);
            c.change(*label);
            Canvas again(400, 250);
            label->Draw(&again.graphics, false, intoCache, 1.0);

            CLabelItem fresh(*label);
            fresh.SetCaretVisible(true);
            Canvas expected(400, 250);
            fresh.Draw(&expected.graphics, false, intoCache, 1.0);
            int differing = 0;
            for (int y = 0; y < 250; ++y)
                for (int x = 0; x < 400; ++x)
                    differing += PixelAt(again.bitmap, x, y) != PixelAt(expected.bitmap, x, y);
            EXPECT_EQ(differing, 0);
            EXPECT_TRUE(label->GetBackgroundRect().Equals(fresh.GetBackgroundRect()));
        }
    }
}

// A label in a family the machine lacks is drawn in the face made with the
// same widths that fontconfig gives for it, not in the generic sans; a
// family fontconfig does not know still takes the generic sans. The rows
// whose face is not installed are passed over.
TEST(LabelDrawing, ALabelInAMissingFamilyTakesTheFaceMadeWithItsWidths)
{
    const auto drawn = [](const wchar_t* face, std::vector<ARGB>& pixels) {
        const auto label = Horizontal(L"Old Harbour Quay", PointF(10, 40), 30);
        Edit(*label, [&](CLabelProperties& r) { r.Font.SetFace(wxString(face)); });
        Canvas canvas(400, 100);
        label->Draw(&canvas.graphics, false, false, 1.0);
        pixels.clear();
        for (int y = 0; y < 100; ++y)
            for (int x = 0; x < 400; ++x)
                pixels.push_back(canvas.At(float(x), float(y)));
        return label->GetBounds(false);
    };
    const std::pair<const wchar_t*, const wchar_t*> cases[] = {
        {L"Arial", L"Liberation Sans"},
        {L"Times New Roman", L"Liberation Serif"},
        {L"Courier New", L"Liberation Mono"},
    };
    std::vector<ARGB> fallback;
    drawn(L"No Such Family Qx7", fallback);
    int checked = 0;
    for (const auto& [family, face] : cases) {
        SCOPED_TRACE(wxString(family).ToStdString());
        if (!Gdiplus::FontFamily(face).IsAvailable())
            continue;
        ++checked;
        std::vector<ARGB> asked, made;
        const RectF askedBounds = drawn(family, asked);
        const RectF madeBounds = drawn(face, made);
        EXPECT_TRUE(askedBounds.Equals(madeBounds));
        EXPECT_EQ(asked, made);
        EXPECT_NE(asked, fallback);
    }
    EXPECT_GT(checked, 0) << "Liberation's faces are missing: run tools/install-deps.sh";
}
