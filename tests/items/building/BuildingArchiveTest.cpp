// A building written and read back in both archive forms, and the values
// of a file that its shape cannot take.
#include "items/building/BuildingItem.h"

#include "support/RecordArchive.h"

#include <gtest/gtest.h>

#include <functional>

using Gdiplus::PointF;
using qlmtest::ReadBinary;
using qlmtest::ReadXml;
using qlmtest::WriteBinary;
using qlmtest::WriteXml;

namespace {

// Makes a finished building with its shape, rotation and record set before the first point, so the
// outline is drawn with them already in place. The rotation goes to both the building and its tool
// settings, with the same value.
CBuildingItem Drawn(int shape, bool rotated, int roof)
{
    CBuildingItem building;
    building.SetShapeType(shape);
    building.SetBuildingRotate(rotated);
    CBuildingToolSettings tool;
    tool.Rotated = rotated;
    building.ApplyToolSettings(tool);
    // The record is changed as a copy and handed back through ApplyProperties. Its roof, texture
    // and fill are nested records, each of which must be set back after its own change.
    CBuildingProperties record = building.CopyProperties();
    record.SetSize(30);
    CRoofProp r = record.GetRoof();
    r.SetType(roof);
    r.SetShadeAngle(2);
    record.SetRoof(r);
    CTextureProp inner = record.GetInnerTexture();
    inner.SetName(wxS("Slate.png"));
    record.SetInnerTexture(inner);
    CSolidFillProp fill = record.GetSolidFill();
    fill.SetColor(0xFF203040);
    record.SetSolidFill(fill);
    building.ApplyProperties(&record);
    building.AddDrawingPoint({10, 20});
    building.BeginStroke({150, 240});
    building.CompleteCreation({});
    return building;
}

// The building read back from each form.
std::vector<CBuildingItem> RoundTrips(CBuildingItem& building)
{
    const int minor = CMapArchive::kFormatMinor;
    const std::string xml = WriteXml([&](CMapArchive& ar) { building.Serialize(ar, 0, minor, false); });
    const std::string binary = WriteBinary([&](CMapArchive& ar) { building.Serialize(ar, 0, minor, false); });
    // Both elements exist before the reads, so each lambda fills its own: index 0 comes from XML
    // and index 1 from binary.
    std::vector<CBuildingItem> read(2);
    // EXPECT is needed here, since the ASSERT macros return without a value and so work only in
    // functions that return void.
    EXPECT_TRUE(ReadXml(xml, [&](CMapArchive& ar) { read[0].Serialize(ar, 0, minor, false); }));
    EXPECT_TRUE(ReadBinary(binary, 0, minor, [&](CMapArchive& ar) { read[1].Serialize(ar, 0, minor, false); }));
    return read;
}

}  // namespace

TEST(BuildingArchive, OutlinesShapeRotateFlagAndRecordComeBackFromBothForms)
{
    // The shape, the rotation and the roof are all away from the defaults, so a value lost on the
    // way cannot pass for one that was read.
    CBuildingItem building = Drawn(CBuildingItem::kMiterIntersect, true, CBuildingItem::kMansard);
    for (CBuildingItem& read : RoundTrips(building)) {
        EXPECT_EQ(read.GetShapeType(), CBuildingItem::kMiterIntersect);
        EXPECT_TRUE(read.GetBuildingRotate());
        EXPECT_EQ(read.GetPath()->GetPoints(), building.GetPath()->GetPoints());
        EXPECT_EQ(read.GetBasePath()->GetPoints(), building.GetBasePath()->GetPoints());
        const CBuildingProperties record = read.CopyProperties();
        EXPECT_EQ(record, building.CopyProperties());
        EXPECT_EQ(record.GetSize(), 30);
        EXPECT_EQ(record.GetRoof().GetType(), CBuildingItem::kMansard);
        EXPECT_EQ(record.GetInnerTexture().GetName(), wxS("Slate.png"));
        // The selection box fits the outline read.
        EXPECT_EQ(read.GetBounds(false).Width, building.GetBounds(false).Width);
        EXPECT_EQ(read.GetSelectionBoxRect().Width, building.GetSelectionBoxRect().Width);
    }
}

TEST(BuildingArchive, ARoofOrShapeTheFileCannotHaveIsReadAsTheDefault)
{
    struct Case {
        const char* name;
        int storedShape;
        int storedRoof;
        int shape;
        int roof;
    };
    // The roof is judged against the shape. A courtyard turns a hip into a gable, while a
    // rectangle keeps it. Shape 12 falls back to the rectangle without costing the building its
    // simple hip, and roof 9 becomes a gable under any shape tried here.
    const Case cases[] = {
        {"a hipped courtyard", CBuildingItem::kCourtyard, CBuildingItem::kHip, CBuildingItem::kCourtyard,
         CBuildingItem::kGable},
        {"a hipped rectangle", CBuildingItem::kRectangle, CBuildingItem::kHip, CBuildingItem::kRectangle,
         CBuildingItem::kHip},
        {"no such roof", CBuildingItem::kRectangle, 9, CBuildingItem::kRectangle, CBuildingItem::kGable},
        {"no such shape", 12, CBuildingItem::kSimpleHip, CBuildingItem::kRectangle, CBuildingItem::kSimpleHip},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The roof is set while the shape takes it; the stored shape after.
        CBuildingItem building = Drawn(CBuildingItem::kRectangle, false, CBuildingItem::kGable);
        CBuildingProperties record = building.CopyProperties();
        CRoofProp roof = record.GetRoof();
        roof.SetType(c.storedRoof);
        record.SetRoof(roof);
        // Assign writes into the building's live record directly instead of going through
        // ApplyProperties, and only then is the shape changed. The expected values are checked on
        // the buildings read back, not on this one.
        building.GetProperties()->Assign(record);
        building.SetShapeType(c.storedShape);
        for (CBuildingItem& read : RoundTrips(building)) {
            EXPECT_EQ(read.GetShapeType(), c.shape);
            EXPECT_EQ(read.CopyProperties().GetRoof().GetType(), c.roof);
        }
    }
}
