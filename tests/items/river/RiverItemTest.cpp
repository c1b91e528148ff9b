// The river's widths: the record's Size and EndSize under their valid bits,
// the branch widths a new branch keeps, and what the river tool tells the
// river while it is drawn.
#include "items/river/RiverItem.h"
#include "items/river/RiverToolSettings.h"
#include "support/RecordArchive.h"

#include <gtest/gtest.h>

#include <memory>

using qlmtest::ReadXml;
using qlmtest::WriteXml;

namespace {

TEST(RiverProperties, WidthsAreMaskedAndExcludable)
{
    CRiverProperties source;
    EXPECT_EQ(source.GetSize(), 6);
    EXPECT_EQ(source.GetEndSize(), 6);
    source.SetSize(20);
    source.SetEndSize(30);
    source.SetLightBlocking(true);

    // A clone carries everything.
    std::unique_ptr<CItemProperties> clone(source.Clone());
    auto* copy = dynamic_cast<CRiverProperties*>(clone.get());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetSize(), 20);
    EXPECT_EQ(copy->GetEndSize(), 30);

    // Without its widths the record leaves the target's alone.
    copy->ExcludeSize();
    EXPECT_FALSE(copy->IsValid(CRiverProperties::kSize | CRiverProperties::kEndSize));
    CRiverProperties target;
    target.SetSize(12);
    target.SetEndSize(14);
    target.Assign(*copy);
    EXPECT_EQ(target.GetSize(), 12);
    EXPECT_EQ(target.GetEndSize(), 14);
    EXPECT_TRUE(target.GetLightBlocking());
    EXPECT_FALSE(target.IsValid(CRiverProperties::kSize | CRiverProperties::kEndSize));
    copy->SetAllValid();
    EXPECT_TRUE(copy->IsValid(CRiverProperties::kSize));
    target.Assign(*copy);
    EXPECT_EQ(target.GetSize(), 20);
    EXPECT_EQ(target.GetEndSize(), 30);

    // A record of another type changes nothing.
    CStandInProperties road(ItemType::Road);
    target.Assign(road);
    EXPECT_EQ(target.GetSize(), 20);
}

TEST(RiverProperties, ARenameIsANewNameWithTheSameWidths)
{
    CRiverProperties river;
    CRiverProperties renamed;
    CNameProp name;
    name.SetName(wxS("Long River"));
    renamed.SetName(name);
    EXPECT_TRUE(river.DiffersOnlyInName(renamed));
    renamed.SetEndSize(9);
    EXPECT_FALSE(river.DiffersOnlyInName(renamed));
}

TEST(RiverItem, AnApplyWithoutWidthsKeepsTheRiversOwn)
{
    CRiverItem river;
    auto* own = static_cast<CRiverProperties*>(river.GetProperties());
    own->SetSize(3);
    CRiverProperties look;
    look.SetSize(40);
    CNameProp name;
    name.SetName(wxS("Great River"));
    look.SetName(name);
    look.ExcludeSize();
    EXPECT_TRUE(river.ApplyProperties(&look));
    EXPECT_EQ(own->GetSize(), 3);
    EXPECT_EQ(own->GetName().GetName(), wxS("Great River"));
    // The river's own record is whole again.
    EXPECT_EQ(own->GetValidMask(), CItemProperties::kAllValid);
}

TEST(RiverItem, ANewBranchKeepsTheWidthsOfTheOneBefore)
{
    CRiverItem river;
    auto* own = static_cast<CRiverProperties*>(river.GetProperties());
    own->SetSize(4);
    own->SetEndSize(10);
    river.AddDrawingPoint(Gdiplus::PointF(0, 0));
    river.AddDrawingPoint(Gdiplus::PointF(50, 0));
    river.StartFigure();
    own->SetSize(10);
    own->SetEndSize(12);
    river.AddDrawingPoint(Gdiplus::PointF(50, 50));
    river.StartFigure();
    EXPECT_EQ(river.GetBranchSizes(), (std::vector<int>{4, 10}));
    EXPECT_EQ(river.GetBranchEndSizes(), (std::vector<int>{10, 12}));
    Gdiplus::GraphicsPathIterator figures(river.GetPath());
    EXPECT_EQ(figures.GetSubpathCount(), 2);
    Gdiplus::GraphicsPathIterator baseFigures(river.GetBasePath());
    EXPECT_EQ(baseFigures.GetSubpathCount(), 2);

    // The host outline and the coast start travel with a copy; a reset
    // forgets them with the branch widths.
    Gdiplus::GraphicsPath host;
    host.AddRectangle(Gdiplus::RectF(-10, -10, 100, 100));
    river.SetHostOutline(&host);
    host.Reset();
    river.SetStartsOnCoast(true);
    river.BeginStroke(Gdiplus::PointF(70, 70));
    EXPECT_EQ(river.GetStrokeEnd().X, 70);
    CRiverItem copy(river);
    ASSERT_NE(copy.GetHostOutline(), nullptr);
    EXPECT_EQ(copy.GetHostOutline()->GetPointCount(), 4);
    EXPECT_TRUE(copy.StartsOnCoast());
    EXPECT_EQ(copy.GetBranchSizes().size(), 2u);
    river.Reset();
    EXPECT_EQ(river.GetHostOutline(), nullptr);
    EXPECT_FALSE(river.StartsOnCoast());
    EXPECT_TRUE(river.GetBranchSizes().empty());
    EXPECT_TRUE(river.GetBranchEndSizes().empty());
    EXPECT_EQ(copy.GetHostOutline()->GetPointCount(), 4);
}

TEST(RiverItem, TheRecordsElementKeepsItsForm)
{
    // The widths are not stored yet: the element holds the shared part, as
    // files written so far do.
    CRiverProperties river;
    river.SetSize(20);
    CNameProp name;
    name.SetName(wxS("Great River"));
    river.SetName(name);
    const std::string xml = WriteXml([&](CMapArchive& ar) { river.Serialize(ar); });
    CStandInProperties standIn(ItemType::River);
    standIn.SetName(name);
    EXPECT_EQ(xml, WriteXml([&](CMapArchive& ar) { standIn.Serialize(ar); }));
    CRiverProperties read;
    ASSERT_TRUE(ReadXml(xml, [&](CMapArchive& ar) { read.Serialize(ar); }));
    EXPECT_EQ(read.GetName().GetName(), wxS("Great River"));
}

TEST(RiverToolSettings, TheDeltaNeedsAFractalPen)
{
    struct Case {
        int pen;
        bool delta;
        bool expected;
    };
    const Case cases[] = {
        {CToolSettings::kPenFractal, true, true},       {CToolSettings::kPenBezierFractal, true, true},
        {CToolSettings::kPenBezier, true, false},       {CToolSettings::kPenLine, true, false},
        {CToolSettings::kPenFreehand, true, false},     {CToolSettings::kPenDragShape, true, false},
        {CToolSettings::kPenFractal, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pen);
        CRiverToolSettings settings;
        settings.PenType = c.pen;
        settings.Delta = c.delta;
        EXPECT_EQ(settings.HasDelta(), c.expected);
    }
    CRiverToolSettings settings;
    EXPECT_FALSE(settings.Delta);
    EXPECT_EQ(settings.Branches, 2);
    settings.Delta = true;
    settings.Branches = 5;
    std::unique_ptr<CToolSettings> copy(settings.Clone());
    auto* river = dynamic_cast<CRiverToolSettings*>(copy.get());
    ASSERT_NE(river, nullptr);
    EXPECT_TRUE(river->Delta);
    EXPECT_EQ(river->Branches, 5);
}

}  // namespace
