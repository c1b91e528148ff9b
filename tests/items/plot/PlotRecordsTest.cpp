// The plot's record (fill, texture, outline) and the plot tool's settings:
// the factory values, the rename test, fills that differ in alpha alone,
// merging, the archive form with its order and the layout of files written
// before the record held its values.
#include "items/plot/PlotProperties.h"
#include "items/plot/PlotToolSettings.h"
#include "support/FigureRecords.h"
#include "support/RecordArchive.h"

#include <gtest/gtest.h>

#include <memory>

using qlmtest::NameOf;

namespace {

CPlotProperties Painted(const wchar_t* name = L"Keep")
{
    return qlmtest::PaintedFigure<CPlotProperties>(name);
}

}  // namespace

TEST(PlotProperties, AFreshRecordIsAPaleGreenParcelWithAThinOliveOutline)
{
    const CPlotProperties r;
    EXPECT_EQ(r.GetItemType(), ItemType::Plot);
    qlmtest::ExpectFactoryFigure(r, {.fill = 0xFFD2DE9E, .outlineSize = 2, .outline = 0xFF48521B});
}

// Two fresh records are equal and neither renames the other; a rename is a
// new non-empty name with the same paint (colours compared without alpha).
TEST(PlotProperties, TheRenameTestTakesANewNameAlone)
{
    EXPECT_TRUE(CPlotProperties() == CPlotProperties());
    EXPECT_FALSE(CPlotProperties().DiffersOnlyInName(CPlotProperties()));

    const CPlotProperties own = Painted();
    struct Case {
        const char* what;
        const wchar_t* name;
        uint32_t fillColor;
        bool rename;
    };
    const Case cases[] = {
        {"identical", L"Keep", 0xFF336699, false},
        {"an empty name", L"", 0xFF336699, false},
        {"a new name alone", L"Market", 0xFF336699, true},
        {"a new name, the fill's alpha alone differing", L"Market", 0x40336699, true},
        {"a new name and fill colour", L"Market", 0xFF336600, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CPlotProperties incoming = Painted(c.name);
        CSolidFillProp fill = incoming.GetSolidFill();
        fill.SetColor(c.fillColor);
        incoming.SetSolidFill(fill);
        EXPECT_EQ(own.DiffersOnlyInName(incoming), c.rename);
    }
}

TEST(PlotProperties, FillsDifferingOnlyInAlphaAreEqualAndMergeKeepsTheirColour)
{
    CPlotProperties a;
    CPlotProperties b;
    CSolidFillProp fill = b.GetSolidFill();
    fill.SetColor(0x10D2DE9E);
    b.SetSolidFill(fill);
    EXPECT_TRUE(a == b);

    COutlineProp outline = b.GetOutline();
    outline.SetSize(7);
    b.SetOutline(outline);
    a.MergeWith(b);
    EXPECT_TRUE(a.GetSolidFill().IsValid(CSolidFillProp::kColor));
    EXPECT_FALSE(a.GetOutline().IsValid(COutlineProp::kSize));
    EXPECT_FALSE(a.GetName().IsValid(CNameProp::kName)) << "names never merge";
}

TEST(PlotProperties, TheArchiveKeepsEveryValueInFillOutlineTextureOrder)
{
    qlmtest::ExpectFigureArchiveKeepsEveryValue(Painted(), "PlotProp");
}

// Files of every format hold the plot's paint after its name and
// LightBlocking: a map older than the current format gives its plots back
// as painted, and reads what follows the record in its place.
TEST(PlotProperties, ARecordOfAnOlderFormatKeepsItsPaint)
{
    CPlotProperties painted = Painted(L"Orchard");
    painted.SetLightBlocking(true);
    const int32_t after = 4242;
    const auto write = [&](CMapArchive& ar) {
        CPlotProperties(painted).Serialize(ar);
        ar.WriteInt(PropertyKey::Size, after);
    };
    for (const int minor : {26, 24, 22}) {
        for (const bool xml : {true, false}) {
            SCOPED_TRACE(testing::Message() << "format 0." << minor << (xml ? " XML" : " binary"));
            CPlotProperties read;
            int32_t next = 0;
            ASSERT_TRUE(qlmtest::ReadAsFormat(write, minor, xml, [&](CMapArchive& ar) {
                read.Serialize(ar);
                (void)ar.ReadInt(PropertyKey::Size, next);
            }));
            EXPECT_EQ(read.GetName().GetName(), wxS("Orchard"));
            EXPECT_EQ(read.GetSolidFill().GetColor(), 0xFF336699u);
            EXPECT_EQ(read.GetSolidFill().GetOpacity(), 70);
            EXPECT_EQ(read.GetOutline().GetSize(), 9);
            EXPECT_EQ(read.GetOutline().GetColor(), 0xFF884400u);
            EXPECT_EQ(read.GetTexture().GetName(), wxS("Hatch.png"));
            EXPECT_EQ(read.GetTexture().GetScale(), 150);
            EXPECT_TRUE(read.GetLightBlocking());
            EXPECT_EQ(next, after) << "the value after the record";
        }
    }
}

TEST(PlotToolSettings, ANewToolDrawsANewPlotWithTheLineAndComparesItsStyleFields)
{
    const CPlotToolSettings s;
    EXPECT_EQ(s.EditOperation, 0);
    EXPECT_EQ(s.PenType, CToolSettings::kPenLine);
    EXPECT_EQ(s.DrawShape, 3);
    EXPECT_EQ(s.PolygonSides, 5);
    EXPECT_EQ(s.RatioWidth, 1);
    EXPECT_EQ(s.RatioHeight, 1);
    EXPECT_FALSE(s.FixedRatio);
    EXPECT_FALSE(s.FromCenter);
    EXPECT_FALSE(s.Following);
    EXPECT_FALSE(s.FixedSize);

    CPlotToolSettings b;
    b.Following = true;
    b.FixedSize = true;
    EXPECT_TRUE(s == b) << "Following and the fixed size are no style fields";
    b.PolygonSides = 8;
    EXPECT_TRUE(s != b);
    std::unique_ptr<CToolSettings> copy(s.Clone());
    EXPECT_NE(dynamic_cast<CPlotToolSettings*>(copy.get()), nullptr);
}
