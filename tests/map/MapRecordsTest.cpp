// The map-wide records the document holds: grid, projection, border,
// shoreline, canvas and guidelines.
#include "records/MapArchive.h"
#include "map/CanvasProperties.h"
#include "map/GuidelineItem.h"
#include "map/ImportPathEntry.h"
#include "map/MapBorder.h"
#include "map/MapCanvas.h"
#include "map/MapGrid.h"
#include "map/MapProjection.h"
#include "map/ShorelineSettings.h"
#include "render/PictureCanvas.h"
#include "support/RecordArchive.h"

#include <gtest/gtest.h>

#include <functional>

#include <algorithm>
#include <limits>

using qlmtest::Bytes;
using qlmtest::ReadBinary;
using qlmtest::ReadXml;
using qlmtest::WriteBinary;
using qlmtest::WriteXml;
using qlmtest::XmlValues;

namespace {

// Serialize both reads and writes, so it needs an object it may change; taking the font by value
// lets callers pass the font of a const grid. The bytes are in the form of format 0.26 and are
// pasted behind hand-written values of older formats, which works as long as the font record reads
// the same there.
std::string FontBytes(CFontProp font)
{
    return WriteBinary([&](CMapArchive& ar) { font.Serialize(ar, 0, 26); });
}

// The values stay inside the limits that reading enforces, for example line width 3 within 1 to
// 10, dot size 6 below 30 and the opacities 55 and 40 within 0 to 100. A value outside them would
// come back changed, and the round trip could not compare equal.
CGridSettings ChangedGrid()
{
    CGridSettings grid;
    grid.SizeUnit = 2;
    grid.HorSpace = 70;
    grid.VertSpace = 80;
    grid.UnitHeight = 90;
    grid.LineWidth = 3;
    grid.DotSize = 6;
    grid.LineOpacity = 55;
    grid.IsoVert = true;
    grid.AntiAlias = false;
    grid.LineColor = 0xFF123456u;
    grid.LineStyle = 2;
    grid.Type = GRID_HEX;
    grid.HexOrientation = 1;
    grid.SetGridSize(1200, 900);
    grid.LabelFont.Set(wxS("DejaVu Sans"), 11, true, false, false, 0xFF00FF00u);
    grid.LabelOpacity = 40;
    grid.LabelAlign = 1;
    grid.LabelShow = true;
    grid.SetCellClip(false);
    grid.SetLabelSeparator(2);
    grid.SetLabelXStart(5);
    grid.SetLabelYStart(-3);
    return grid;
}

// The first sixteen values of a grid record, as every format has them.
Bytes GridHead(const CGridSettings& g)
{
    // The binary form carries no names, so the reader takes these values by position and type. The
    // order is part of the file format: swapping or dropping one would shift what follows into the
    // wrong fields.
    return Bytes()
        .UInt(g.LineColor)
        .Int(g.LineWidth)
        .Int(g.LineOpacity)
        .Int(g.LineStyle)
        .Int(g.Type)
        .Int(g.HorSpace)
        .Int(g.VertSpace)
        .Int(g.Width)
        .Int(g.Height)
        .Int(g.UnitHeight)
        .Int(g.DotSize)
        .Bool(g.IsoVert)
        .Int(g.HexOrientation)
        .Int(g.LabelAlign)
        .Bool(g.LabelShow)
        .Int(g.LabelOpacity);
}

}  // namespace

// The full record goes through both forms first. The older formats are then built by hand as
// bytes, because what matters there is that reading stops at the right place and leaves the later
// fields as the constructor set them.
TEST(GridSettings, RoundTripsInBothFormsAndReadsOlderFormatsUpToWhatTheyHave)
{
    // The reference stays const, so each write below works on a temporary copy of it; Serialize is
    // one method for both directions and can't be called on a const object.
    const CGridSettings stored = ChangedGrid();
    CGridSettings binary;
    ASSERT_TRUE(ReadBinary(WriteBinary([&](CMapArchive& ar) { CGridSettings(stored).Serialize(ar, 0, 26); }), 0, 26,
                           [&](CMapArchive& ar) { binary.Serialize(ar, 0, 26); }));
    EXPECT_EQ(binary, stored);
    CGridSettings xml;
    ASSERT_TRUE(ReadXml(WriteXml([&](CMapArchive& ar) { CGridSettings(stored).Serialize(ar, 0, 26); }),
                        [&](CMapArchive& ar) { xml.Serialize(ar, 0, 26); }));
    EXPECT_EQ(xml, stored);

    // Format 0.19: the sixteen values, then the font.
    CGridSettings old19;
    // The format number is given to the reader and to Serialize, and both must fit the bytes. With
    // 19 the font follows the sixteen values directly; a larger number would make the grid look
    // for further values where the font begins.
    ASSERT_TRUE(ReadBinary(GridHead(stored).Raw(FontBytes(stored.LabelFont)), 0, 19,
                           [&](CMapArchive& ar) { old19.Serialize(ar, 0, 19); }));
    EXPECT_EQ(old19.HorSpace, 70);
    EXPECT_EQ(old19.LabelFont.GetFace(), wxS("DejaVu Sans"));  // the font is read in every format
    // Fields the format lacks are compared with a fresh object and not with literals, so the
    // checks still hold when a default is changed.
    const CGridSettings defaults;
    EXPECT_EQ(old19.SizeUnit, defaults.SizeUnit);
    EXPECT_EQ(old19.GetLabelSeparator(), defaults.GetLabelSeparator());
    EXPECT_EQ(old19.AntiAlias, defaults.AntiAlias);
    EXPECT_EQ(old19.GetCellClip(), defaults.GetCellClip());

    // Format 0.24: unit, separator and anti-aliasing, not the cell clip.
    CGridSettings old24;
    // The three added values stand between the common head and the font, so the font has no fixed
    // offset. Reading them wrongly would show in the font face checked below as well.
    ASSERT_TRUE(ReadBinary(GridHead(stored).Int(2).Int(2).Bool(false).Raw(FontBytes(stored.LabelFont)), 0, 24,
                           [&](CMapArchive& ar) { old24.Serialize(ar, 0, 24); }));
    EXPECT_EQ(old24.SizeUnit, 2);
    EXPECT_EQ(old24.GetLabelSeparator(), 2);
    EXPECT_FALSE(old24.AntiAlias);
    // The reference grid has the cell clip off and an X start of 5. Finding true and 0 here shows
    // that reading kept the defaults for values that format 0.24 does not hold.
    EXPECT_TRUE(old24.GetCellClip());
    EXPECT_EQ(old24.GetLabelXStart(), 0);
    EXPECT_EQ(old24.LabelFont.GetFace(), wxS("DejaVu Sans"));
}

TEST(GridSettings, ValuesThatDriveTheDrawingAreBroughtIntoRangeOnRead)
{
    // One row is one bad value. The first function puts it straight into the public field, and the
    // second fetches the same field after a trip through the binary form, so a single loop can
    // check fields of different names.
    struct Case {
        const char* name;
        std::function<void(CGridSettings&)> write;
        std::function<int(const CGridSettings&)> read;
        int expected;
    };
    // A value beyond a limit comes back as the nearer limit: line width 0 becomes 1 and 5000
    // becomes 10. Spacings and unit height have a minimum of 1, while width and height may be 0,
    // so -9 becomes 0. The rows marked as kept guard against clamping that reaches too far.
    const Case cases[] = {
        {"horizontal spacing 0", [](CGridSettings& g) { g.HorSpace = 0; }, [](const CGridSettings& g) { return g.HorSpace; }, 1},
        {"vertical spacing -3", [](CGridSettings& g) { g.VertSpace = -3; }, [](const CGridSettings& g) { return g.VertSpace; }, 1},
        {"unit height -5", [](CGridSettings& g) { g.UnitHeight = -5; }, [](const CGridSettings& g) { return g.UnitHeight; }, 1},
        {"width 0 kept", [](CGridSettings& g) { g.Width = 0; }, [](const CGridSettings& g) { return g.Width; }, 0},
        {"height -9", [](CGridSettings& g) { g.Height = -9; }, [](const CGridSettings& g) { return g.Height; }, 0},
        {"line width 0", [](CGridSettings& g) { g.LineWidth = 0; }, [](const CGridSettings& g) { return g.LineWidth; }, 1},
        {"line width 5000", [](CGridSettings& g) { g.LineWidth = 5000; }, [](const CGridSettings& g) { return g.LineWidth; }, 10},
        {"dot size 900", [](CGridSettings& g) { g.DotSize = 900; }, [](const CGridSettings& g) { return g.DotSize; }, 30},
        {"dot size 4 kept", [](CGridSettings& g) { g.DotSize = 4; }, [](const CGridSettings& g) { return g.DotSize; }, 4},
        {"line opacity 300", [](CGridSettings& g) { g.LineOpacity = 300; }, [](const CGridSettings& g) { return g.LineOpacity; }, 100},
        {"label opacity -1", [](CGridSettings& g) { g.LabelOpacity = -1; }, [](const CGridSettings& g) { return g.LabelOpacity; }, 0},
    };
    for (const Case& c : cases) {
        CGridSettings grid;
        // The valid size has to be set before the row's own change; the other way round it would
        // overwrite the 0 and -9 of the width and height rows.
        grid.SetGridSize(100, 100);
        c.write(grid);
        CGridSettings read;
        ASSERT_TRUE(ReadBinary(WriteBinary([&](CMapArchive& ar) { grid.Serialize(ar, 0, 26); }), 0, 26,
                               [&](CMapArchive& ar) { read.Serialize(ar, 0, 26); }))
            << c.name;
        EXPECT_EQ(c.read(read), c.expected) << c.name;
    }
}

// Each step starts again from an equal copy and changes one thing, so a failure points at one
// field. The size step differs by a single unit of height, 900 against 901.
TEST(GridSettings, EqualityCoversTheGridSizeAndTheLabelFont)
{
    const CGridSettings a = ChangedGrid();
    CGridSettings b = a;
    EXPECT_EQ(a, b);
    b.LabelFont.SetFace(wxS("DejaVu Serif"));
    EXPECT_NE(a, b);
    b = a;
    b.SetGridSize(1200, 901);
    EXPECT_NE(a, b);
    b = a;
    b.LabelOpacity = 41;
    EXPECT_NE(a, b);
}

TEST(MapSections, TheGridAndProjectionSectionsHoldTheShownFlagFirst)
{
    CMapGrid grid;
    grid.SetShown(true);
    // XmlValues gives the values in file order as path and value, so the position in the list can
    // be checked along with the content.
    const auto gridValues = XmlValues(WriteXml([&](CMapArchive& ar) { grid.Serialize(ar, 0, 26); }));
    ASSERT_FALSE(gridValues.empty());
    EXPECT_EQ(gridValues.front(), "Grid/Show=1");
    // Colours are written as unsigned decimal numbers with the alpha in the top byte: 4278190080
    // is 0xFF000000, opaque black.
    EXPECT_EQ(gridValues[1], "Grid/Color=4278190080");

    CMapProjection projection;
    const auto values = XmlValues(WriteXml([&](CMapArchive& ar) { projection.Serialize(ar, 0, 26); }));
    // The range needs at least sixteen values in the list. It ends with the first value of the
    // font, so the rest of the font record is left open here.
    const std::vector<std::string> head(values.begin(), values.begin() + 16);
    const std::vector<std::string> expected = {
        "Projection/Show=0",       "Projection/Color=4278190080", "Projection/Size=2",
        "Projection/Opacity=80",   "Projection/OutlineStyle=0",   "Projection/Type=0",
        "Projection/LatTop=90",    "Projection/LatBottom=-90",    "Projection/LatInterval=15",
        "Projection/LongLeft=-180", "Projection/LongRight=180",   "Projection/LongInterval=15",
        "Projection/Width=1500",   "Projection/LabelShow=80",     "Projection/LabelOpacity=1",
        "Projection/FontProp/Face0=DejaVu Serif",
    };
    EXPECT_EQ(head, expected);
}

TEST(ProjectionSettings, RoundTripsAndComparesTheLineColourWithItsAlpha)
{
    CProjectionSettings stored;
    stored.ProjectionType = 4;
    stored.LatTop = 60;
    stored.ShowLabels = false;
    stored.LabelOpacity = 20;
    stored.LabelFont.Set(wxS("DejaVu Sans"), 9, false, true, false, 0xFF0000FFu);
    // The same record goes through the binary and the XML form. Binary depends on the order of the
    // values and XML on element names as well, so one passing says little about the other.
    for (bool binary : {true, false}) {
        CProjectionSettings read;
        const bool ok = binary ? ReadBinary(WriteBinary([&](CMapArchive& ar) { stored.Serialize(ar, 0, 26); }), 0, 26,
                                            [&](CMapArchive& ar) { read.Serialize(ar, 0, 26); })
                               : ReadXml(WriteXml([&](CMapArchive& ar) { stored.Serialize(ar, 0, 26); }),
                                         [&](CMapArchive& ar) { read.Serialize(ar, 0, 26); });
        ASSERT_TRUE(ok);
        EXPECT_EQ(read, stored) << (binary ? "binary" : "XML");
    }
    CProjectionSettings other = stored;
    // The line colour was left at its default, opaque black, so this changes the alpha and leaves
    // red, green and blue as they were. The records must still count as different.
    other.LineColor = 0x80000000u;
    EXPECT_NE(other, stored);
}

// SerializeSection puts the visibility toggle in front of what Serialize handles. That is why the
// XML here starts with Show, while the hand-written bytes for format 0.22 go to Serialize and
// start with the opacity, 90.
TEST(MapBorder, TheSectionHoldsTheToggleThenTheSettingsAndOlderFormatsEndEarly)
{
    CMapBorder border;
    border.SetVisible(true);
    border.SetShowMargin(true);
    border.SetMarginX(12);
    border.SetMarginY(8);
    border.SetShowOutline(true);
    border.SetOutlineColor(0xFF00FF00u);
    border.SetFrameImage(wxS("Frame 1.png"));
    const auto values = XmlValues(WriteXml([&](CMapArchive& ar) { border.SerializeSection(ar, 0, 26); }));
    // An ASSERT and not an EXPECT, since the three lines below index into the list and must not
    // run on a shorter one.
    ASSERT_GE(values.size(), 3u);
    EXPECT_EQ(values[0], "Border/Show=1");
    EXPECT_EQ(values[1], "Border/Opacity=100");
    EXPECT_EQ(values[2], "Border/Text0=Frame 1.png");

    CMapBorder read;
    ASSERT_TRUE(ReadBinary(WriteBinary([&](CMapArchive& ar) { border.SerializeSection(ar, 0, 26); }), 0, 26,
                           [&](CMapArchive& ar) { read.SerializeSection(ar, 0, 26); }));
    EXPECT_EQ(read, border);
    // Equality leaves the toggle out, so the comparison above would pass even if the flag were
    // lost. It needs this check of its own.
    EXPECT_TRUE(read.IsVisible());

    // Format 0.22 ends after the line style: margins, outline and texture
    // keep their values.
    const std::string old = Bytes()
                                .Int(90)
                                .Text("frame.png")
                                .Text("corner.png")
                                .Text("png")
                                .Bool(true)
                                .Bool(true)
                                .Bool(true)
                                .Bool(false)
                                .Int(20)
                                .Int(100)
                                .Int(100)
                                .Int(6)
                                .UInt(0xFF0000FFu)
                                .Int(BORDER_DASH);
    CMapBorder old22;
    ASSERT_TRUE(ReadBinary(old, 0, 22, [&](CMapArchive& ar) { old22.Serialize(ar, 0, 22); }));
    EXPECT_EQ(old22.GetLineStyle(), BORDER_DASH);
    EXPECT_EQ(old22.GetCornerImage(), wxS("corner.png"));
    // A margin or outline flag that was read beyond the end of the old data would show here; both
    // must still be off, as in a fresh border.
    EXPECT_FALSE(old22.GetShowMargin());
    EXPECT_FALSE(old22.GetShowOutline());
    EXPECT_EQ(old22.GetTexture(), CMapBorder().GetTexture());
}

// The toggle belongs to the object and not to the settings. A copy starts hidden even when its
// source is visible, an assignment keeps the target's own state, and equality ignores it in both
// cases.
TEST(MapBorder, CopiesCarryTheSettingsAndAssignmentLeavesTheToggle)
{
    CMapBorder source;
    source.SetVisible(true);
    source.SetLineSize(30);
    const CMapBorder copy(source);
    EXPECT_EQ(copy, source);
    EXPECT_FALSE(copy.IsVisible());
    CMapBorder target;
    target.SetVisible(true);
    CMapBorder hidden;
    hidden.SetLineSize(31);
    target = hidden;
    EXPECT_TRUE(target.IsVisible());
    EXPECT_EQ(target.GetLineSize(), 31);
    // The two were equal in their settings up to here, so the outline colour alone has to make
    // them differ.
    hidden.SetOutlineColor(0xFF0000FEu);
    EXPECT_NE(hidden, target);
}

// Sizes from a file are brought into their ranges before anything is drawn
// or allocated from them; a 0.23 file ends after the margins.
TEST(MapBorder, ReadingClampsSizesAndFormat23EndsAfterTheMargins)
{
    // The values are taken by position. After the two flags and the number 20 come frame scale
    // 100000, corner scale 0 and line size 2000000000, then colour and style, and last the margin
    // flag with -40 and 35.
    const std::string file = Bytes()
                                 .Int(100)
                                 .Text("frame.png")
                                 .Text("corner.png")
                                 .Text("png")
                                 .Bool(true)
                                 .Bool(true)
                                 .Bool(true)
                                 .Bool(false)
                                 .Int(20)
                                 .Int(100000)
                                 .Int(0)
                                 .Int(2000000000)
                                 .UInt(0xFF0000FFu)
                                 .Int(BORDER_DOUBLE_LINE)
                                 .Bool(true)
                                 .Int(-40)
                                 .Int(35);
    CMapBorder read;
    ASSERT_TRUE(ReadBinary(file, 0, 23, [&](CMapArchive& ar) { read.Serialize(ar, 0, 23); }));
    // The frame scale is cut to its upper limit and the corner scale raised to its lower one.
    // Together with the line size of 100 this shows that both ends are enforced, whatever the size
    // of the number in the file.
    EXPECT_EQ(read.GetFrameScale(), 500);
    EXPECT_EQ(read.GetCornerScale(), 5);
    EXPECT_EQ(read.GetLineSize(), 100);
    EXPECT_EQ(read.GetMarginX(), 0);
    // The value inside the range comes through unchanged, although the margin before it was raised
    // from -40 to 0.
    EXPECT_EQ(read.GetMarginY(), 35);
    EXPECT_TRUE(read.GetShowMargin());
    EXPECT_FALSE(read.GetShowOutline());
    EXPECT_EQ(read.GetImageType(), wxS("png"));
}

TEST(MapBorder, EverySettingSurvivesBothFileFormsAndEqualityTakesTheAlphaIntoAccount)
{
    CMapBorder border;
    border.SetImageType(wxS("png"));
    border.SetShowMargin(true);
    border.SetMarginX(14);
    border.SetMarginY(9);
    border.SetLineStyle(BORDER_TRIPLE_THIN_LINE);
    border.SetLineSize(22);
    border.SetLineColor(0x80123456u);
    // The texture is a copy, so changes to it reach the border when it is handed back with
    // SetTexture below. The same pattern of fetch, change and set serves for outlines and fills in
    // the other tests.
    CTextureProp texture = border.GetTexture();
    texture.SetShow(true);
    texture.SetScale(150);
    border.SetTexture(texture);
    border.SetShowOutline(true);
    border.SetOutlineColor(0xFF00FF00u);
    border.SetShowFrame(true);
    border.SetFrameScale(60);
    border.SetFrameImage(wxS("Rope.png"));
    border.SetShowCorner(true);
    border.SetCornerScale(70);
    border.SetCornerImage(wxS("Fleuron.png"));
    for (bool binary : {true, false}) {
        SCOPED_TRACE(binary ? "binary" : "XML");
        CMapBorder read;
        const bool ok = binary ? ReadBinary(WriteBinary([&](CMapArchive& ar) { border.Serialize(ar, 0, 26); }), 0, 26,
                                            [&](CMapArchive& ar) { read.Serialize(ar, 0, 26); })
                               : ReadXml(WriteXml([&](CMapArchive& ar) { border.Serialize(ar, 0, 26); }),
                                         [&](CMapArchive& ar) { read.Serialize(ar, 0, 26); });
        ASSERT_TRUE(ok);
        EXPECT_EQ(read, border);
        // The image type and the texture scale are checked by themselves, so their survival does
        // not rest on the equality operator covering them.
        EXPECT_EQ(read.GetImageType(), wxS("png"));
        EXPECT_EQ(read.GetTexture().GetScale(), 150);
    }
    CMapBorder other(border);
    other.SetLineColor(0xFF123456u);
    EXPECT_NE(other, border) << "colours compare with their alpha";
    CMapBorder defaults;
    EXPECT_EQ(defaults.GetTexture().GetName(), wxS("Dots.png"));
    EXPECT_EQ(defaults.GetTexture().GetFolder(), wxS("Cartography"));
    EXPECT_EQ(defaults.GetTexture().GetOpacity(), 50);
    EXPECT_EQ(defaults.GetTexture().GetColorBlendMode(), 1);
}

TEST(ShorelineSettings, AssignmentIsMaskedAndKeepsTheLibrary)
{
    CShorelineSettings settings;
    EXPECT_FALSE(settings.GetShow());
    EXPECT_EQ(settings.GetSize(), 45);
    EXPECT_EQ(settings.GetTextureName(), wxS("Waves.png"));
    // The address is a marker with no library behind it. The test may compare the pointer but must
    // not do anything that follows it.
    auto* library = reinterpret_cast<CPictureLibrary*>(0x40);
    settings.SetPictureLibrary(library);

    // A source whose size is not valid (it stood for two sizes).
    CShorelineSettings source;
    source.SetType(SHORE_EDGE_SKETCH);
    source.SetSize(300);
    CShorelineSettings otherSize(source);
    otherSize.SetSize(20);
    // Merging keeps a field valid where both records agree and marks it as mixed where they
    // differ. Sizes 300 and 20 clear the size bit; the type is the same in both and stays valid.
    source.MergeWith(otherSize);
    ASSERT_FALSE(source.IsValid(CShoreEdgeProp::kSize));

    const CShorelineSettings copy(settings);
    // The copy constructor takes the library along, whereas the assignment below keeps the
    // target's own, even from a source that was given none.
    EXPECT_EQ(copy.GetPictureLibrary(), library);
    settings = source;
    EXPECT_EQ(settings.GetPictureLibrary(), library);
    EXPECT_EQ(settings.GetType(), SHORE_EDGE_SKETCH);
    // The mixed size of the source is skipped, so the target still has its default of 45. The type
    // was valid and is taken over.
    EXPECT_EQ(settings.GetSize(), 45);
    // The mask is taken from the source as a whole. The target's size therefore counts as not
    // valid afterwards, although its value was kept.
    EXPECT_EQ(settings.GetValidMask(), source.GetValidMask());
    EXPECT_FALSE(settings.DrawsLines());
    settings.SetType(SHORE_EDGE_SHADELINE);
    EXPECT_TRUE(settings.DrawsLines());
}

// The three ways to duplicate a canvas treat the base part, here the name, differently: the copy
// constructor carries it, while assignment and Clone do not. Fill and texture belong to the canvas
// itself and go along.
TEST(CanvasProperties, AssignmentTakesTheSubRecordsAndCloningGivesAFreshBase)
{
    CCanvasProperties canvas;
    EXPECT_EQ(canvas.GetItemType(), ItemType::Canvas);
    EXPECT_EQ(canvas.GetFill().GetColor(), 0xFF54707Bu);
    EXPECT_FALSE(canvas.GetTexture().GetShow());
    EXPECT_EQ(canvas.GetTexture().GetName(), wxS("Dots.png"));

    CNameProp name;
    name.SetName(wxS("Parchment"));
    CCanvasProperties named;
    named.SetName(name);
    CSolidFillProp fill = named.GetFill();
    fill.SetColor(0xFFABCDEFu);
    named.SetFill(fill);

    CCanvasProperties target;
    target = named;
    EXPECT_EQ(target.GetName().GetName(), wxString());  // the base is not assigned
    EXPECT_EQ(target.GetFill().GetColor(), 0xFFABCDEFu);
    EXPECT_EQ(CCanvasProperties(named).GetName().GetName(), wxS("Parchment"));
    // Clone hands over a new object that the caller owns, here through the smart pointer.
    std::unique_ptr<CItemProperties> clone(named.Clone());
    EXPECT_EQ(clone->GetName().GetName(), wxString());
    // The clone has no name and still equals its source, so equality looks at the canvas's own
    // records and not at the name.
    EXPECT_EQ(*static_cast<CCanvasProperties*>(clone.get()), named);
}

TEST(CanvasProperties, TheRecordFormHasItsElementTheDocumentFormOnlyTheSubRecords)
{
    CCanvasProperties canvas;
    const auto record = XmlValues(WriteXml([&](CMapArchive& ar) { canvas.Serialize(ar); }));
    ASSERT_FALSE(record.empty());
    // Searching backwards from position 0 can match at the very start and nowhere else, so a
    // result of 0 means that the text begins with this prefix.
    EXPECT_EQ(record.front().rfind("CanvasProp/NameProp/", 0), 0u) << record.front();
    CMapCanvas map;
    const auto document = XmlValues(WriteXml([&](CMapArchive& ar) { map.Serialize(ar, 0, 26); }));
    ASSERT_FALSE(document.empty());
    // The map's form has no CanvasProp element around it: the first path starts directly with the
    // image record and the last with the fill. Code that reads the map's section must not expect
    // the wrapper that the record form has.
    EXPECT_EQ(document.front().rfind("ImageProp/", 0), 0u) << document.front();
    EXPECT_EQ(document.back().rfind("SolidFillProp/", 0), 0u) << document.back();
}

// The result tells whether the map changed. An equal canvas record gives false, a differing one is
// taken and gives true, and a record of another item type is refused with false.
TEST(MapCanvas, TakesADifferentCanvasRecordAndNothingFromOtherTypes)
{
    CMapCanvas map;
    CCanvasProperties same;
    EXPECT_FALSE(map.ApplyProperties(same));
    CCanvasProperties other;
    CTextureProp texture = other.GetTexture();
    texture.SetShow(true);
    other.SetTexture(texture);
    EXPECT_TRUE(map.ApplyProperties(other));
    EXPECT_TRUE(map.CopyProperties().GetTexture().GetShow());
    CGuidelineProperties guideline;
    EXPECT_FALSE(map.ApplyProperties(guideline));
}

TEST(GuidelineItem, ItsElementRoundTripsAndMissingValuesKeepTheirDefaults)
{
    CGuidelineItem guideline;
    EXPECT_EQ(guideline.GetType(), static_cast<int>(ItemType::Guideline));
    EXPECT_FALSE(guideline.GetOrientation());
    EXPECT_EQ(guideline.GetLinePosition(), 0.0);
    EXPECT_EQ(guideline.GetStrokeWidth(), 4.0);  // a width of 2 takes the minimum

    guideline.SetPlacement(true, 250.25);
    const std::string xml = WriteXml([&](CMapArchive& ar) { guideline.Serialize(ar, 0, 26); });
    const auto values = XmlValues(xml);
    // 250.25 is a sum of powers of two and has an exact binary value, so both the text here and
    // the comparison after reading can be exact.
    EXPECT_NE(std::find(values.begin(), values.end(), "Guideline/Position=250.25"), values.end());
    EXPECT_NE(std::find(values.begin(), values.end(), "Guideline/GuidelineIsVertical=1"), values.end());
    CGuidelineItem read;
    ASSERT_TRUE(ReadXml(xml, [&](CMapArchive& ar) { read.Serialize(ar, 0, 26); }));
    EXPECT_TRUE(read.GetOrientation());
    EXPECT_EQ(read.GetLinePosition(), 250.25);
    EXPECT_EQ(*static_cast<CGuidelineProperties*>(read.GetProperties()),
              *static_cast<CGuidelineProperties*>(guideline.GetProperties()));

    std::string withoutPosition = xml;
    const size_t at = withoutPosition.find("<Position>");
    // The cut runs from the opening tag to the end of the closing one, whose 11 characters are
    // added to where it starts. What is left is still well-formed XML that merely lacks the
    // element.
    withoutPosition.erase(at, withoutPosition.find("</Position>") + 11 - at);
    CGuidelineItem partial;
    ASSERT_TRUE(ReadXml(withoutPosition, [&](CMapArchive& ar) { partial.Serialize(ar, 0, 26); }));
    // The position falls back to 0 while the orientation still comes from the file, so one absent
    // element does not disturb the others.
    EXPECT_EQ(partial.GetLinePosition(), 0.0);
    EXPECT_TRUE(partial.GetOrientation());
}

// The reach on the map is half the larger of the width and 4, divided by the zoom. Width 1 at zoom
// 2 gives 4 / 2 / 2 = 1, so 101 is a hit and 98.9 is not; width 10 at zoom 4 gives 5 / 4 = 1.25,
// so 101.25 is the last hit.
TEST(GuidelineItem, IsHitWithinHalfItsWidthOnScreen)
{
    struct Case {
        int size;
        double zoom;
        bool vertical;
        float at;  // the tested coordinate across the line at 100
        bool hit;
    };
    // The width counts at least 4 pixels; both ends are on the line.
    const Case cases[] = {
        {1, 1, false, 102.0f, true},  {1, 1, false, 102.1f, false}, {1, 2, false, 101.0f, true},
        {1, 2, false, 98.9f, false},  {10, 1, true, 95.0f, true},   {10, 1, true, 94.9f, false},
        {10, 4, true, 101.25f, true}, {10, 4, true, 101.3f, false},
        // A zoom that is no usable number counts as 1, never as a line that
        // covers the map.
        {1, 0, false, 102.0f, true},  {1, 0, false, 500.0f, false},
    };
    for (const Case& test : cases) {
        CGuidelineItem guideline;
        CGuidelineProperties look;
        COutlineProp outline = look.GetOutline();
        outline.SetSize(test.size);
        look.SetOutline(outline);
        *static_cast<CGuidelineProperties*>(guideline.GetProperties()) = look;
        // The line lies at 100 in each row, so the tested coordinate minus 100 is the distance
        // that counts.
        guideline.SetPlacement(test.vertical, 100);
        CViewContext context;
        context.ZoomSettings.Zoom = test.zoom;
        // Only the coordinate across the line counts.
        const Gdiplus::PointF p = test.vertical ? Gdiplus::PointF(test.at, -500) : Gdiplus::PointF(7000, test.at);
        EXPECT_EQ(guideline.HitTest(p, context), test.hit) << test.size << " " << test.zoom << " " << test.at;
    }
    CGuidelineItem guideline;
    // A new guideline is horizontal, so y is the coordinate across it. Ordered comparisons with
    // NaN are false, and the answer has to be a miss and not a hit that slipped through an
    // inverted test.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_FALSE(guideline.HitTest(Gdiplus::PointF(0, nan), CViewContext()));
}

// A guideline's look: red at the opacity, of the width and dash style.
CGuidelineProperties GuidelineLook(int size, int style, int opacity)
{
    // Starting from the default record keeps the outline shown and leaves the remaining fields as
    // they are, so two looks differ just in what the arguments say.
    CGuidelineProperties look;
    COutlineProp outline = look.GetOutline();
    outline.SetSize(size);
    outline.SetStyle(style);
    outline.SetColor(0x40FF0000u);  // the colour's own alpha plays no part
    outline.SetOpacity(opacity);
    look.SetOutline(outline);
    return look;
}

TEST(GuidelineItem, IsDrawnTheLengthOfTheMapAtItsOpacityAndTheSameWidthAtEveryZoom)
{
    struct Case {
        bool vertical;
        double position, zoom;
        int opacity;
        uint32_t alpha;
    };
    // The expected alpha is opacity * 255 / 100 with the fraction dropped: 50 gives 127 from
    // 127.5, and 1 gives 2 from 2.55.
    const Case cases[] = {
        {true, 40, 2.0, 50, 127},   // x 80 on screen
        {false, 25, 1.0, 100, 255}, // y 25
        {false, 0, 1.0, 1, 2},      // the default place: the top edge
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.position);
        CGuidelineItem guideline;
        ASSERT_TRUE(guideline.ApplyGuidelineProperties(GuidelineLook(4, 0, c.opacity)));
        guideline.SetPlacement(c.vertical, c.position);
        CMapSettings map;
        map.Size = wxSize(60, 50);
        guideline.SetMapSettings(map);
        qlmtest::Canvas canvas(200, 150);
        guideline.Draw(&canvas.graphics, true, false, c.zoom);
        // Position 40 at zoom 2 lies at pixel 80. At position 0 half of the line falls outside the
        // picture, so the sample moves one pixel in, onto the half that is drawn.
        const int across = int(c.position * c.zoom) + (c.position == 0 ? 1 : 0);
        // Along the whole map (its length times the zoom) and no further.
        const int length = int((c.vertical ? map.Size.GetHeight() : map.Size.GetWidth()) * c.zoom);
        // Near the start, in the middle and near the end. The vertical line on the 50 high map at
        // zoom 2 is 100 long and is sampled at 2, 50 and 98.
        for (int along : {2, length / 2, length - 2}) {
            const int x = c.vertical ? across : along, y = c.vertical ? along : across;
            EXPECT_EQ(uint32_t(canvas.Alpha(x, y)), c.alpha) << along;
            EXPECT_EQ(canvas.Green(x, y), 0) << along;
        }
        const int x = c.vertical ? across : length + 3, y = c.vertical ? length + 3 : across;
        EXPECT_EQ(canvas.At(x, y), 0u) << "past the map's end";
        // 4 screen pixels wide at every zoom.
        const int beside = across + 3;
        // A line of 4 pixels reaches 2 to each side, so 3 away must be empty. If the width grew
        // with the zoom, the first row would be 8 wide, reach 4 to each side and cover this pixel.
        EXPECT_EQ(c.vertical ? canvas.At(beside, 20) : canvas.At(20, beside), 0u);
    }

    // A dashed guideline has gaps.
    CGuidelineItem dashed;
    dashed.ApplyGuidelineProperties(GuidelineLook(2, 1, 100));
    dashed.SetPlacement(false, 10);
    CMapSettings map;
    map.Size = wxSize(190, 50);
    dashed.SetMapSettings(map);
    qlmtest::Canvas canvas(200, 50);
    dashed.Draw(&canvas.graphics, true, false, 1.0);
    int gaps = 0;
    // The count stops at the map's width of 190, since the ten columns beyond it are empty anyway
    // and would pass for gaps.
    for (int x = 0; x < 190; ++x)
        gaps += canvas.Alpha(x, 10) == 0;
    // The wide bounds show that there are both dashes and gaps without fixing the dash pattern.
    EXPECT_GT(gaps, 20);
    EXPECT_LT(gaps, 170);
}

TEST(GuidelineItem, TakesOnlyANewGuidelineLookAndOnlyWhileItsPropertiesAreUnlocked)
{
    CGuidelineItem guideline;
    EXPECT_FALSE(guideline.ApplyGuidelineProperties(CGuidelineProperties())) << "the same look";
    CCanvasProperties otherType;
    EXPECT_FALSE(guideline.ApplyGuidelineProperties(otherType));

    // The lock is set on a selected item, so selecting has to come first; the ASSERT below makes
    // sure that the lock took hold before the refusal is tested.
    guideline.SetSelected(true, Gdiplus::PointF(0, 0), CViewContext());  // locking goes by the selection
    guideline.SetLockedProperties(true);
    ASSERT_TRUE(guideline.IsLockedProperties());
    EXPECT_FALSE(guideline.ApplyGuidelineProperties(GuidelineLook(6, 2, 70)));
    EXPECT_EQ(static_cast<CGuidelineProperties*>(guideline.GetProperties())->GetOutline().GetSize(), 2);
    guideline.SetLockedProperties(false);

    // A look with mixed widths brings its other fields; the guideline's own
    // look is whole again afterwards.
    CGuidelineProperties mixed = GuidelineLook(6, 2, 70);
    // Widths 6 and 8 disagree and make the size mixed, while style 2 and opacity 70 are the same
    // in both and stay valid.
    mixed.MergeWith(GuidelineLook(8, 2, 70));
    ASSERT_FALSE(mixed.GetOutline().IsValid(COutlineProp::kSize));
    EXPECT_TRUE(guideline.ApplyGuidelineProperties(mixed));
    const COutlineProp taken = static_cast<CGuidelineProperties*>(guideline.GetProperties())->GetOutline();
    // The guideline keeps its own width of 2, as the mixed one says nothing usable, and takes
    // style and opacity.
    EXPECT_EQ(taken.GetSize(), 2);
    EXPECT_EQ(taken.GetStyle(), 2);
    EXPECT_EQ(taken.GetOpacity(), 70);
    // Unlike an assignment to the shoreline settings, applying a look does not pass on the
    // source's mask. An item that is drawn has one definite value per field, so its outline must
    // be fully valid again.
    EXPECT_EQ(taken.GetValidMask(), COutlineProp::kAllValid);
}

TEST(GuidelineProperties, DefaultsAndMaskedAssignment)
{
    const CGuidelineProperties record;
    const COutlineProp outline = record.GetOutline();
    EXPECT_TRUE(outline.GetShow());
    EXPECT_EQ(outline.GetSize(), 2);
    EXPECT_EQ(outline.GetStyle(), 0);
    EXPECT_EQ(outline.GetColor(), 0xFF000000u);
    EXPECT_EQ(outline.GetOpacity(), 100);
    EXPECT_EQ(outline.GetTexture().GetName(), wxString());

    CGuidelineProperties source;
    COutlineProp colourOnly = source.GetOutline();
    colourOnly.SetColor(0xFFFF0000u);
    source.SetOutline(colourOnly);
    CGuidelineProperties target;
    COutlineProp wide = target.GetOutline();
    wide.SetSize(9);
    target.SetOutline(wide);
    target.Assign(source);
    EXPECT_EQ(target.GetOutline().GetColor(), 0xFFFF0000u);
    std::unique_ptr<CItemProperties> clone(target.Clone());
    EXPECT_EQ(*static_cast<CGuidelineProperties*>(clone.get()), target);
}

TEST(GuidelineProperties, ComparesWithoutAlphaAndNameAndIsWrittenAsPropWithItsOutline)
{
    CGuidelineProperties a;
    // Width 2, style 0 and opacity 100 are the defaults. Setting the colour back to black makes
    // this record equal to a fresh one, although it was put together another way.
    CGuidelineProperties b = GuidelineLook(2, 0, 100);
    COutlineProp outline = b.GetOutline();
    outline.SetColor(0xFF000000u);
    b.SetOutline(outline);
    CGuidelineProperties translucent = b;
    outline.SetColor(0x10000000u);
    translucent.SetOutline(outline);
    CNameProp name;
    name.Set(wxS("North"));
    translucent.SetName(name);
    EXPECT_TRUE(a == b);
    EXPECT_TRUE(b == translucent) << "alpha and name play no part";
    // The two differ in the alpha of the colour as well as in the name, so alpha does not count as
    // a difference here either.
    EXPECT_TRUE(b.DiffersOnlyInName(translucent));

    CGuidelineProperties wide = GuidelineLook(9, 3, 40);
    const std::string xml = WriteXml([&](CMapArchive& ar) { wide.Serialize(ar); });
    const auto values = XmlValues(xml);
    ASSERT_FALSE(values.empty());
    EXPECT_EQ(values.front().rfind("GuidelineProp/", 0), 0u) << values.front();
    EXPECT_NE(std::find_if(values.begin(), values.end(),
                           [](const std::string& v) { return v.rfind("GuidelineProp/OutlineProp/", 0) == 0; }),
              values.end());
    CGuidelineProperties read;
    ASSERT_TRUE(ReadXml(xml, [&](CMapArchive& ar) { read.Serialize(ar); }));
    EXPECT_TRUE(read == wide);
    EXPECT_EQ(read.GetOutline().GetSize(), 9);
}

TEST(ShorelineSettings, ValuesReadFromAFileAreBroughtWithinTheirLimits)
{
    // Values that size the renderer's threads and bitmaps: each case is
    // written out of range and read back at the nearer limit.
    struct Case {
        // The first line holds what is written and the second what must be read back, with the
        // fields in the same order.
        int level, size, scale, lineSize, opacity;
        int wantLevel, wantSize, wantScale, wantLineSize, wantOpacity;
    };
    // The rows exceed the upper limits, fall below the lower ones and stay inside. The ranges are
    // level 1 to 6, size 15 to 1000, scale 10 to 300, line size 1 to 10 and opacity 1 to 100, so
    // an opacity of 0 comes back as 1.
    const Case cases[] = {
        {99, 100000, 5000, 80, 500, 6, 1000, 300, 10, 100},
        {0, 2, 1, -3, 0, 1, 15, 10, 1, 1},
        {4, 60, 150, 3, 40, 4, 60, 150, 3, 40},
    };
    for (const Case& c : cases) {
        CShoreEdgeProp stored = CShorelineSettings();
        stored.SetLevel(c.level);
        stored.SetSize(c.size);
        stored.SetScale(c.scale);
        COutlineProp line = stored.GetOutline();
        line.SetSize(c.lineSize);
        line.SetOpacity(c.opacity);
        stored.SetOutline(line);
        CShorelineSettings read;
        // The record is written through CShoreEdgeProp and read through CShorelineSettings, so
        // both have to use the same layout.
        ASSERT_TRUE(ReadBinary(WriteBinary([&](CMapArchive& ar) { stored.Serialize(ar, 0, 26); }), 0, 26,
                               [&](CMapArchive& ar) { read.Serialize(ar, 0, 26); }));
        EXPECT_EQ(read.GetLevel(), c.wantLevel);
        EXPECT_EQ(read.GetSize(), c.wantSize);
        EXPECT_EQ(read.GetScale(), c.wantScale);
        EXPECT_EQ(read.GetOutline().GetSize(), c.wantLineSize);
        EXPECT_EQ(read.GetOutline().GetOpacity(), c.wantOpacity);
    }
}

TEST(ShorelineSettings, EqualityIgnoresTheAlphaOfTheColourAndTheLibrary)
{
    CShorelineSettings a, b;
    // Red, green and blue are taken from the other record and the alpha is replaced by 0x10, so
    // the colours differ in nothing but alpha.
    b.SetColor((a.GetColor() & 0x00FFFFFFu) | 0x10000000u);
    b.SetPictureLibrary(reinterpret_cast<CPictureLibrary*>(0x40));
    EXPECT_TRUE(a == b);
    // Flipping the lowest bit of red gives a different colour whatever the default is, and the
    // smallest step already has to count.
    b.SetColor(a.GetColor() ^ 0x00010000u);
    EXPECT_TRUE(a != b);
}

TEST(ImportPathEntry, ANewEntryMakesANamelessLandmass)
{
    // Nothing is set, so the checks see what the constructor leaves: an entry that is marked for
    // import, open, and without a name.
    const CImportPathEntry fresh;
    EXPECT_EQ(fresh.ItemType, int(ItemType::Landmass));
    EXPECT_TRUE(fresh.Import);
    EXPECT_FALSE(fresh.Closed);
    EXPECT_TRUE(fresh.Name.empty());
}
