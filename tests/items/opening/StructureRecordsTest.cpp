// The structure's record (fill, texture, outline) and the structural tool's
// settings: the factory values, the masked copy, the rename test, merging,
// the archive form with its order, the layout of files written before the
// record held its values, and an outline too wide from a file.
#include "items/base/StandInItem.h"
#include "items/opening/StructureProperties.h"
#include "items/opening/StructureToolSettings.h"
#include "records/StyleRecord.h"
#include "support/FigureRecords.h"
#include "support/RecordArchive.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using qlmtest::ReadBinary;
using qlmtest::ReadXml;
using qlmtest::WriteBinary;
using qlmtest::WriteXml;

namespace {

using qlmtest::NameOf;

CStructureProperties Painted()
{
    return qlmtest::PaintedFigure<CStructureProperties>(L"Keep");
}

}  // namespace

TEST(StructureProperties, AFreshRecordIsALightGreyBlockWithAFiveWideBlackOutline)
{
    const CStructureProperties r;
    EXPECT_EQ(r.GetItemType(), ItemType::Structure);
    qlmtest::ExpectFactoryFigure(r);
}

// The masked assignment keeps the target's base mask and never carries
// LightBlocking: a structure does not block light.
TEST(StructureProperties, ACloneKeepsEveryBaseBitAndNeverBlocksLight)
{
    CStructureProperties blocking = Painted();
    blocking.SetLightBlocking(true);
    std::unique_ptr<CItemProperties> clone(blocking.Clone());
    auto* copy = dynamic_cast<CStructureProperties*>(clone.get());
    ASSERT_NE(copy, nullptr);
    EXPECT_FALSE(copy->GetLightBlocking());
    EXPECT_EQ(copy->GetValidMask(), CItemProperties::kAllValid);
    EXPECT_EQ(copy->GetSolidFill().GetColor(), 0xFF336699u);
    EXPECT_EQ(copy->GetName().GetName(), wxS("Keep"));

    // Only the valid values of the source reach the target: here a merge
    // of two records whose fill opacities differ.
    CStructureProperties merged = Painted();
    CStructureProperties other = Painted();
    CSolidFillProp mixed = other.GetSolidFill();
    mixed.SetOpacity(40);
    other.SetSolidFill(mixed);
    merged.MergeWith(other);
    CStructureProperties target;
    target = merged;
    EXPECT_EQ(target.GetSolidFill().GetOpacity(), 100) << "a mixed opacity leaves the target's";
    EXPECT_EQ(target.GetSolidFill().GetColor(), 0xFF336699u);
}

TEST(StructureProperties, TheRenameTestTakesANewNameAlone)
{
    const CStructureProperties own = Painted();
    struct Case {
        const char* what;
        const wchar_t* name;
        uint32_t outlineColor;
        bool rename;
    };
    const Case cases[] = {
        {"identical", L"Keep", 0xFF884400, false},
        {"an empty name", L"", 0xFF884400, false},
        {"a new name alone", L"Tower", 0xFF884400, true},
        {"a new name and outline colour", L"Tower", 0xFF0000FF, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CStructureProperties incoming = Painted();
        incoming.SetName(NameOf(c.name));
        COutlineProp outline = incoming.GetOutline();
        outline.SetColor(c.outlineColor);
        incoming.SetOutline(outline);
        EXPECT_EQ(own.DiffersOnlyInName(incoming), c.rename);
    }
}

TEST(StructureProperties, MergingClearsTheNameAndTheValuesThatDiffer)
{
    CStructureProperties a = Painted();
    CStructureProperties b = Painted();
    COutlineProp outline = b.GetOutline();
    outline.SetSize(12);
    b.SetOutline(outline);
    a.MergeWith(b);
    EXPECT_FALSE(a.GetName().IsValid(CNameProp::kName)) << "even between equal names";
    EXPECT_FALSE(a.GetOutline().IsValid(COutlineProp::kSize));
    EXPECT_TRUE(a.GetOutline().IsValid(COutlineProp::kColor));
    EXPECT_EQ(a.GetValidMask(), CItemProperties::kAllValid);
}

TEST(StructureProperties, TheArchiveKeepsEveryValueInFillOutlineTextureOrder)
{
    qlmtest::ExpectFigureArchiveKeepsEveryValue(Painted(), "StructureProp");
}

TEST(StructureProperties, ARecordOfFormat026ReadsInItsOldLayout)
{
    qlmtest::ExpectFigureRecordOf026ReadsInItsOldLayout<CStructureProperties>(ItemType::Structure, 0xFFC0C0C0);
}

// A file may give any width; the bounds are built from the outline's
// stroke, so one beyond a thousand units is taken as a thousand.
TEST(StructureProperties, AnOutlineTooWideFromAFileIsNarrowedToAThousand)
{
    struct Case {
        int stored;
        int read;
    };
    for (const Case& c : {Case{1000, 1000}, Case{1001, 1000}, Case{2000000000, 1000}, Case{0, 0}}) {
        SCOPED_TRACE(c.stored);
        CStructureProperties wide;
        COutlineProp outline = wide.GetOutline();
        outline.SetSize(c.stored);
        wide.SetOutline(outline);
        const std::string binary = WriteBinary([&](CMapArchive& ar) { wide.Serialize(ar); });
        CStructureProperties read;
        ASSERT_TRUE(ReadBinary(binary, 0, 27, [&](CMapArchive& ar) { read.Serialize(ar); }));
        EXPECT_EQ(read.GetOutline().GetSize(), c.read);
    }
}

TEST(StructureToolSettings, ANewToolDragsOutARectangleAndComparesItsStyleFields)
{
    const CStructureToolSettings s;
    EXPECT_EQ(s.PenType, CToolSettings::kPenDragShape);
    EXPECT_EQ(s.EditOperation, 0);
    EXPECT_EQ(s.DrawShape, 0);
    EXPECT_EQ(s.PolygonSides, 5);
    EXPECT_EQ(s.RatioWidth, 1);
    EXPECT_EQ(s.RatioHeight, 1);
    EXPECT_FALSE(s.FixedRatio);
    EXPECT_FALSE(s.FromCenter);

    CStructureToolSettings b;
    b.FixedSize = true;
    b.FixedWidth = 300;
    EXPECT_TRUE(s == b) << "the fixed size is no style field";
    b.EditOperation = 2;
    EXPECT_TRUE(s != b);

    // A copy through the base keeps the class.
    std::unique_ptr<CToolSettings> copy(s.Clone());
    EXPECT_NE(dynamic_cast<CStructureToolSettings*>(copy.get()), nullptr);
}
