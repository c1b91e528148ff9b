// The shape's record (fill, texture, outline), the shape tool's settings and
// the windrose's record: defaults, masked copies, merges, the rename test
// and the archive form, with the layout of files written before the records
// held their values.
#include "items/base/StandInItem.h"
#include "items/shape/ShapeProperties.h"
#include "items/shape/ShapeToolSettings.h"
#include "items/shape/WindroseProperties.h"
#include "records/StyleRecord.h"
#include "support/FigureRecords.h"
#include "support/RecordArchive.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

using qlmtest::ReadBinary;
using qlmtest::ReadXml;
using qlmtest::WriteBinary;
using qlmtest::WriteXml;

namespace {

// The records take their name as a record of its own with its own valid bit, so plain text has to
// be wrapped before it can be set.
CNameProp ShapeName(const wchar_t* text)
{
    CNameProp name;
    name.SetName(text);
    return name;
}

// The tests below count on some of its values: the fill colour 0xFF336699 at opacity 70, an
// outline of size 9 and a texture scale of 150. Each differs from what a new record holds, so a
// copy that was missed shows up.
CShapeProperties PaintedShape()
{
    return qlmtest::PaintedFigure<CShapeProperties>(L"Keep");
}

// A rose whose scalars all differ from the defaults, so that a value lost on the way cannot pass
// for one that was kept. The three lengths are exact in binary and may be compared without a
// tolerance.
CWindroseProperties StyledRose()
{
    CWindroseProperties r;
    r.SetInnerCircle(35.5);
    r.SetOuterCircle(410.25);
    r.SetLineReach(CWindroseProperties::kReachCustom);
    r.SetCustomLineLength(777.125);
    r.SetLevel(2);
    r.SetSweepAngle(135);
    for (int level = 0; level < CWindroseProperties::kLevelCount; ++level) {
        COutlineProp line = r.GetLevelLine(level);
        line.SetSize(level + 1);
        // Gives each level a colour of its own, so that swapped levels are noticed. The product
        // wraps at 32 bits: level 0 has 0xFF000010, and level 1 has 0xFE000020 from 0x1FE000020.
        line.SetColor(0xFF000010u * uint32_t(level + 1));
        r.SetLevelLine(level, line);
    }
    COutlineProp inner = r.GetInnerCircleOutline();
    // One circle is hidden and the other gets a new style, so the two outlines differ and would be
    // told apart if they changed places.
    inner.SetShow(false);
    r.SetInnerCircleOutline(inner);
    COutlineProp outer = r.GetOuterCircleOutline();
    outer.SetStyle(1);
    r.SetOuterCircleOutline(outer);
    r.SetName(ShapeName(L"North"));
    return r;
}

}  // namespace

// --- The shape's record -----------------------------------------------------------

TEST(ShapeProperties, DefaultsAreALightGreyFillWithABlackOutline)
{
    const CShapeProperties r;
    EXPECT_EQ(r.GetItemType(), ItemType::Shape);
    qlmtest::ExpectFactoryFigure(r);
}

// Masked assignment copies the name and each value record by its own mask;
// the target's base mask and LightBlocking stay.
TEST(ShapeProperties, MaskedAssignmentTakesOnlyTheValidValues)
{
    // A source whose fill is valid in its colour alone (and whose name is
    // not valid): merged with one that differs in every other fill value.
    CShapeProperties source = PaintedShape();
    CShapeProperties other = source;
    CSolidFillProp fill;
    fill.Set(false, 10, 0xFF336699, 1);
    CSolidFillProp all = other.GetSolidFill();
    all.AssignAll(fill);
    other.SetSolidFill(all);
    source.MergeWith(other);
    // The merge clears the opacity's bit but leaves the number 70 in place. That is what makes the
    // 100 found in the target telling: a copy that ignored the mask would bring the 70 along.
    ASSERT_EQ(source.GetSolidFill().GetOpacity(), 70);

    CShapeProperties target;
    target.SetLightBlocking(true);
    target.SetName(ShapeName(L"Mine"));
    // Kept for comparison, since the assignment must leave the target's own mask as it was.
    const uint64_t mask = target.GetValidMask();
    target = source;
    EXPECT_EQ(target.GetSolidFill().GetColor(), 0xFF336699u);
    EXPECT_EQ(target.GetSolidFill().GetOpacity(), 100) << "the opacity bit was clear";
    EXPECT_TRUE(target.GetSolidFill().GetShow());
    EXPECT_TRUE(target.GetLightBlocking());
    EXPECT_EQ(target.GetValidMask(), mask);
    EXPECT_EQ(target.GetOutline().GetSize(), 9);
    EXPECT_EQ(target.GetTexture().GetScale(), 150);
    // The merge cleared the valid bit of the source's name, so the assignment passes over it and
    // the target's own name stays.
    EXPECT_EQ(target.GetName().GetName(), wxS("Mine"));

    // A clone keeps the source's masks and the defaults where they are clear.
    std::unique_ptr<CItemProperties> clone(source.Clone());
    const auto& copy = static_cast<const CShapeProperties&>(*clone);
    // The clone is not a byte for byte copy: the invalid 70 of the source is replaced by the
    // default, and the bit stays clear.
    EXPECT_EQ(copy.GetSolidFill().GetOpacity(), 100);
    EXPECT_EQ(copy.GetSolidFill().GetColor(), 0xFF336699u);
    EXPECT_FALSE(copy.GetSolidFill().IsValid(CSolidFillProp::kOpacity));
}

TEST(ShapeProperties, TheRenameTestTakesANewNameAlone)
{
    struct Case {
        const char* what;
        const wchar_t* own;
        const wchar_t* given;
        bool paintChanged;
        bool rename;
    };
    // An empty name in the given record is no rename, even where the own record has one, so the
    // test is not symmetrical. A changed paint value turns the answer to false although the name
    // is new as well.
    const Case cases[] = {
        {"two defaults", L"", L"", false, false},
        {"a new name", L"Old", L"New", false, true},
        {"the same name", L"Same", L"Same", false, false},
        {"a new name and a new fill", L"Old", L"New", true, false},
        {"no name given", L"Old", L"", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CShapeProperties own;
        own.SetName(ShapeName(c.own));
        CShapeProperties given;
        given.SetName(ShapeName(c.given));
        if (c.paintChanged) {
            CSolidFillProp fill = given.GetSolidFill();
            fill.SetColor(0xFF00FF00);
            given.SetSolidFill(fill);
        }
        EXPECT_EQ(own.DiffersOnlyInName(given), c.rename);
    }
}

TEST(ShapeProperties, MergingClearsTheNameAndTheValuesThatDiffer)
{
    CShapeProperties a;
    a.MergeWith(CShapeProperties());
    // The name loses its bit even though both records are equal and unnamed, unlike the paint
    // values, which stay valid while they agree.
    EXPECT_FALSE(a.GetName().IsValid(CNameProp::kName));
    EXPECT_TRUE(a.GetSolidFill().IsValid(CSolidFillProp::kColor));
    EXPECT_TRUE(a.GetOutline().IsValid(COutlineProp::kSize));

    CShapeProperties b;
    COutlineProp outline = b.GetOutline();
    outline.SetSize(12);
    b.SetOutline(outline);
    // Merges add up: this works on the result of the first one. Size 12 against the default 5
    // clears the size's bit, and the colour, still equal, keeps its own.
    a.MergeWith(b);
    EXPECT_FALSE(a.GetOutline().IsValid(COutlineProp::kSize));
    EXPECT_TRUE(a.GetOutline().IsValid(COutlineProp::kColor));
}

// Stored as the fill, the outline and the texture, in that order; both forms
// give back every value.
TEST(ShapeProperties, TheArchiveKeepsEveryValue)
{
    qlmtest::ExpectFigureArchiveKeepsEveryValue(PaintedShape(), "ShapeProp");
}

// --- Files written before the records held their values -------------------------------

// Maps of format 0.26 hold the shape's and the windrose's records as the
// name and LightBlocking only: they read so, keeping the defaults, and what
// follows them in the file is read in its place.
TEST(ShapeRecordFormats, RecordsOfFormat026ReadInTheirOldLayout)
{
    for (ItemType type : {ItemType::Shape, ItemType::Windrose}) {
        SCOPED_TRACE(int(type));
        CStandInProperties old(type);
        old.SetName(ShapeName(L"Old Record"));
        old.SetLightBlocking(true);
        // Written straight after the record as a marker. A reader that takes too much or too
        // little for the record will not find 4242 at its place.
        const int32_t after = 4242;
        const std::string binary = WriteBinary([&](CMapArchive& ar) {
            old.Serialize(ar);
            ar.WriteInt(PropertyKey::Size, after);
        });
        const std::string xml = WriteXml([&](CMapArchive& ar) {
            old.Serialize(ar);
            ar.WriteInt(PropertyKey::Size, after);
        });
        std::string oldXml = xml;
        const size_t version = oldXml.find("version=\"0.27\"");
        ASSERT_NE(version, std::string::npos);
        // The XML text states its own version, so it is changed there; the replaced text is
        // exactly 14 characters long. The binary form needs no such change, as its reader is given
        // the version as arguments.
        oldXml.replace(version, 14, "version=\"0.26\"");
        for (int form = 0; form < 2; ++form) {
            SCOPED_TRACE(form == 0 ? "XML" : "binary");
            std::unique_ptr<CItemProperties> read;
            if (type == ItemType::Shape)
                read = std::make_unique<CShapeProperties>();
            else
                read = std::make_unique<CWindroseProperties>();
            // Starts at a value other than the marker, so a read that never happens is noticed.
            int32_t next = 0;
            auto serialize = [&](CMapArchive& ar) {
                read->Serialize(ar);
                (void)ar.ReadInt(PropertyKey::Size, next);
            };
            ASSERT_TRUE(form == 0 ? ReadXml(oldXml, serialize) : ReadBinary(binary, 0, 26, serialize));
            EXPECT_EQ(read->GetName().GetName(), wxS("Old Record"));
            EXPECT_TRUE(read->GetLightBlocking());
            EXPECT_EQ(next, after) << "the value after the record";
            // The older layout has no such values, so the record must still hold what its
            // constructor gave it.
            if (type == ItemType::Shape)
                EXPECT_EQ(static_cast<CShapeProperties&>(*read).GetSolidFill().GetColor(), 0xFFC0C0C0u);
            else
                EXPECT_EQ(static_cast<CWindroseProperties&>(*read).GetLevel(), 3);
        }
    }
}

// --- The shape tool's settings ---------------------------------------------------------

TEST(ShapeToolSettings, DefaultsDragOutARectangle)
{
    const CShapeToolSettings s;
    EXPECT_EQ(s.EditOperation, 0);
    EXPECT_EQ(s.DrawShape, 0);
    EXPECT_EQ(s.PenType, CToolSettings::kPenDragShape);
    EXPECT_EQ(s.PolygonSides, 5);
    EXPECT_FALSE(s.FixedRatio);
    EXPECT_EQ(s.RatioWidth, 1);
    EXPECT_EQ(s.RatioHeight, 1);
    EXPECT_FALSE(s.FixedSize);
    EXPECT_EQ(s.FixedWidth, 100);
    EXPECT_EQ(s.FixedHeight, 100);
    EXPECT_FALSE(s.FromCenter);
}

TEST(ShapeToolSettings, EqualityComparesTheStyleFieldsOnly)
{
    CShapeToolSettings a;
    CShapeToolSettings b;
    // The fixed size, its width and its height unit are set to other values and the settings still
    // count as equal. FromCenter does take part in the comparison.
    b.FixedSize = true;
    b.FixedWidth = 300;
    b.FixedHeightUnit = 2;
    EXPECT_TRUE(a == b);
    b.FromCenter = true;
    EXPECT_TRUE(a != b);

    CStyleRecord style;
    style.ShapeTool.DrawShape = 2;
    style.ShapeTool.PolygonSides = 7;
    style.ShapeTool.EditOperation = 1;
    CShapeToolSettings loaded;
    // Set before loading, to show that LoadDefaults fills in the fields the style has and leaves
    // the others as they are, with no reset to the default 100.
    loaded.FixedWidth = 250;
    loaded.LoadDefaults(style);
    EXPECT_EQ(loaded.DrawShape, 2);
    EXPECT_EQ(loaded.PolygonSides, 7);
    EXPECT_EQ(loaded.EditOperation, 1);
    EXPECT_EQ(loaded.FixedWidth, 250) << "not a style field";
}

// --- The windrose's record ------------------------------------------------------------

TEST(WindroseProperties, DefaultsAreAFullRoseOfThinBlackLines)
{
    const CWindroseProperties r;
    EXPECT_EQ(r.GetItemType(), ItemType::Windrose);
    EXPECT_EQ(r.GetValidMask(), CItemProperties::kAllValid);
    EXPECT_TRUE(r.GetName().IsEmpty());
    EXPECT_EQ(r.GetInnerCircle(), 50.0);
    EXPECT_EQ(r.GetOuterCircle(), 250.0);
    EXPECT_EQ(r.GetLineReach(), CWindroseProperties::kReachMapEdge);
    EXPECT_EQ(r.GetCustomLineLength(), 1000.0);
    EXPECT_EQ(r.GetLevel(), 3);
    EXPECT_EQ(r.GetSweepAngle(), 360);
    // The two circles and the four levels share the same defaults, so they are gathered into one
    // list and checked by one loop.
    std::vector<COutlineProp> lines = {r.GetInnerCircleOutline(), r.GetOuterCircleOutline()};
    for (int level = 0; level < CWindroseProperties::kLevelCount; ++level)
        lines.push_back(r.GetLevelLine(level));
    for (const COutlineProp& line : lines) {
        EXPECT_TRUE(line.GetShow());
        EXPECT_EQ(line.GetSize(), 2);
        EXPECT_EQ(line.GetStyle(), 0);
        EXPECT_EQ(line.GetColor(), 0xFF000000u);
        EXPECT_EQ(line.GetOpacity(), 100);
        EXPECT_FALSE(line.GetTexture().GetShow());
    }
}

TEST(WindroseProperties, MaskedAssignmentAndCloneFollowTheMask)
{
    // Among the scalars only the inner radius valid: merged with a record
    // that differs in the five others.
    CWindroseProperties source = StyledRose();
    // Starts as a copy, so the inner radius and the lines agree, and just the five values changed
    // below lose their bits in the merge.
    CWindroseProperties other = source;
    other.SetOuterCircle(1.0);
    other.SetLineReach(0);
    other.SetCustomLineLength(2.0);
    other.SetLevel(0);
    other.SetSweepAngle(10);
    source.MergeWith(other);
    // The six scalars have the lowest six bits, 0x3F. The mask is cut down to them because a full
    // one has more bits set, which say nothing about these values.
    ASSERT_EQ(source.GetValidMask() & 0x3F, CWindroseProperties::kInnerCircle);

    CWindroseProperties target;
    target = source;
    // Unlike the shape's record, this one takes over the source's mask along with the valid
    // values.
    EXPECT_EQ(target.GetValidMask(), source.GetValidMask());
    EXPECT_EQ(target.GetInnerCircle(), 35.5);
    // The source still holds 410.25 with its bit cleared, so the default 250 shows that the
    // assignment went by the mask.
    EXPECT_EQ(target.GetOuterCircle(), 250.0);
    EXPECT_EQ(target.GetSweepAngle(), 360);
    EXPECT_EQ(target.GetLevel(), 3);
    EXPECT_EQ(target.GetLevelLine(2).GetSize(), 3) << "the lines follow their own masks";

    std::unique_ptr<CItemProperties> clone(source.Clone());
    const auto& cloned = static_cast<const CWindroseProperties&>(*clone);
    EXPECT_EQ(cloned.GetSweepAngle(), 360) << "the default where the bit is clear";
    EXPECT_EQ(cloned.GetInnerCircle(), 35.5);
    EXPECT_EQ(cloned.GetValidMask(), source.GetValidMask());
}

TEST(WindroseProperties, MergeKeepsOnlyTheCommonValues)
{
    CWindroseProperties a;
    a.MergeWith(CWindroseProperties());
    EXPECT_FALSE(a.GetName().IsValid(CNameProp::kName));
    EXPECT_EQ(a.GetValidMask() & 0x3F, 0x3Fu);

    CWindroseProperties b;
    b.SetInnerCircle(60.0);
    a.MergeWith(b);
    // An inner radius of 60 against 50 clears the lowest bit alone, 0x3F becoming 0x3E; the other
    // five scalars still agree.
    EXPECT_EQ(a.GetValidMask() & 0x3F, 0x3Eu);

    // A NaN equals nothing, itself included.
    CWindroseProperties n1;
    n1.SetOuterCircle(std::numeric_limits<double>::quiet_NaN());
    // An exact copy, so the merge has no difference to find other than the NaN failing to equal
    // itself.
    const CWindroseProperties n2 = n1;
    n1.MergeWith(n2);
    EXPECT_FALSE(n1.IsValid(CWindroseProperties::kOuterCircle));
    EXPECT_FALSE(CWindroseProperties(n2) == n2);
}

TEST(WindroseProperties, EqualityAndTheRenameTest)
{
    CWindroseProperties a;
    CWindroseProperties b;
    CWindroseProperties differing;
    differing.SetLevel(1);
    // The merge clears the bit of the level but leaves its value at 3, so the two records come to
    // hold the same values under different masks.
    b.MergeWith(differing);
    b.SetName(a.GetName());  // the merge cleared the name's bit
    b.SetLightBlocking(true);
    // Makes sure that the masks really differ; otherwise the equality below would say nothing
    // about them.
    ASSERT_NE(a.GetValidMask(), b.GetValidMask());
    EXPECT_TRUE(a == b) << "the own mask and LightBlocking take no part";
    CWindroseProperties c;
    CNameProp unmasked = c.GetName();
    // The text is the same in both records, so the cleared bit is the one thing that can make them
    // unequal.
    unmasked.ClearValid(CNameProp::kName);
    c.SetName(unmasked);
    EXPECT_FALSE(a == c) << "the name's mask counts";

    struct Case {
        const char* what;
        const wchar_t* own;
        const wchar_t* given;
        bool sweepChanged;
        bool rename;
    };
    const Case cases[] = {
        {"equal records", L"A", L"A", false, false},
        {"A renamed B", L"A", L"B", false, true},
        {"a new name and a new sweep", L"A", L"B", true, false},
        {"no name given", L"A", L"", false, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        CWindroseProperties own;
        own.SetName(ShapeName(k.own));
        CWindroseProperties given;
        given.SetName(ShapeName(k.given));
        if (k.sweepChanged)
            given.SetSweepAngle(90);
        EXPECT_EQ(own.DiffersOnlyInName(given), k.rename);
    }
}

TEST(WindroseProperties, TheArchiveKeepsEveryValue)
{
    const CWindroseProperties r = StyledRose();
    // Serialize both reads and writes its object, so it runs on a temporary copy and the constant
    // record stays as it is.
    const std::string xml = WriteXml([&](CMapArchive& ar) { CWindroseProperties(r).Serialize(ar); });
    const std::vector<std::string> values = qlmtest::XmlValues(xml);
    for (const char* e : {"WindroseProp/WindroseLineReach=2", "WindroseProp/Level=2", "WindroseProp/SweepAngle=135"})
        EXPECT_NE(std::find(values.begin(), values.end(), e), values.end()) << e;
    EXPECT_EQ(qlmtest::SubRecordNames(xml, "WindroseProp"), (std::vector<std::string>{"NameProp", "OutlineProp"}));
    // The list above names each kind of record once, however often it occurs, so the outlines are
    // counted in the text itself.
    size_t outlines = 0;
    // The search resumes one character past the last match; from the same position it would find
    // that match again and never end.
    for (size_t at = xml.find("<OutlineProp>"); at != std::string::npos; at = xml.find("<OutlineProp>", at + 1))
        ++outlines;
    EXPECT_EQ(outlines, 6u) << "the four levels and the two circles";
    const std::string binary = WriteBinary([&](CMapArchive& ar) { CWindroseProperties(r).Serialize(ar); });
    for (int form = 0; form < 2; ++form) {
        SCOPED_TRACE(form == 0 ? "XML" : "binary");
        CWindroseProperties read;
        ASSERT_TRUE(form == 0 ? ReadXml(xml, [&](CMapArchive& ar) { read.Serialize(ar); })
                              : ReadBinary(binary, 0, 27, [&](CMapArchive& ar) { read.Serialize(ar); }));
        EXPECT_EQ(read, r);
    }
}

// Negative radii and lengths from a file keep the record's values.
TEST(WindroseProperties, NegativeLengthsFromAFileKeepTheDefaults)
{
    CWindroseProperties written = StyledRose();
    // Beyond the deepest level, 3. The stored number must come through unchanged and be limited
    // only when it is asked for as the drawn level.
    written.SetLevel(9);
    std::string binary = WriteBinary([&](CMapArchive& ar) { written.Serialize(ar); });
    // Overwrites the first place where the bytes of one double occur with those of another. Both
    // are equally long, so everything after them stays where it was. It needs a stored value whose
    // bytes turn up nowhere earlier. A failed assertion leaves just this lambda, not the test.
    auto replace = [&binary](double stored, double value) {
        const std::string from = qlmtest::Bytes().Double(stored);
        const size_t at = binary.find(from);
        ASSERT_NE(at, std::string::npos) << stored;
        binary.replace(at, from.size(), qlmtest::Bytes().Double(value).Str());
    };
    // (The archive itself refuses numbers that are not finite.)
    replace(35.5, -1.0);
    replace(777.125, -50.0);
    CWindroseProperties read;
    ASSERT_TRUE(ReadBinary(binary, 0, 27, [&](CMapArchive& ar) { read.Serialize(ar); }));
    EXPECT_EQ(read.GetInnerCircle(), 50.0);
    // The radius next to the refused one is still taken from the file: a negative number is passed
    // over by itself and does not spoil the record or end the reading.
    EXPECT_EQ(read.GetOuterCircle(), 410.25);
    EXPECT_EQ(read.GetCustomLineLength(), 1000.0);
    EXPECT_EQ(read.GetSweepAngle(), 135) << "the values after them are read";
    EXPECT_EQ(read.GetLevel(), 9) << "kept as stored";
    // The levels count from 0 to 3, so a stored 9 is brought down to 3 for drawing while the
    // record goes on holding the 9.
    EXPECT_EQ(read.GetDrawnLevel(), 3) << "but drawn as the deepest level";
}
