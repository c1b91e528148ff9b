// The stream's properties record (masked assignment, merge, the rename
// test, its archive form with the one-width files of old) and the stream
// tool's settings.
#include "items/river/StreamProperties.h"
#include "items/river/StreamToolSettings.h"
#include "records/StyleRecord.h"
#include "support/RecordArchive.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Checks which parts of a stream's record its validity mask governs, how the record is written and
// read back, and what the stream tool starts with. Records mostly begin here with two known
// widths; the tests then clear mask bits by ExcludeSize or MergeWith, or change one property, and
// look at what assignment, cloning or comparison makes of it. The archive test sends one record
// through XML and binary into default records, then cuts the XML text down to an older form. The
// tests share no state.
CStreamProperties Sized(int start, int end)
{
    CStreamProperties record;
    record.SetStartSize(start);
    record.SetEndSize(end);
    return record;
}

TEST(StreamProperties, ANewRecordHoldsTheStreamLook)
{
    const CStreamProperties record;
    EXPECT_EQ(record.GetItemType(), ItemType::Stream);
    EXPECT_EQ(record.GetStartSize(), 50);
    EXPECT_EQ(record.GetEndSize(), 50);
    EXPECT_TRUE(record.GetOutline().GetShow());
    EXPECT_EQ(record.GetOutline().GetSize(), 15);
    // The mask drops the alpha byte, so only red, green and blue are checked here.
    EXPECT_EQ(record.GetOutline().GetColor() & 0xFFFFFFu, 0x805200u);
    EXPECT_EQ(record.GetOutline().GetTexture().GetName(), wxS("Dots.png"));
    EXPECT_EQ(record.GetSolidFill().GetColor() & 0xFFFFFFu, 0x54707Bu);
    EXPECT_FALSE(record.GetTexture().GetShow());
    EXPECT_TRUE(record.GetSoftEdge().GetShow());
    EXPECT_EQ(record.GetSoftEdge().GetSize(), 10);
    EXPECT_FALSE(record.GetUniformSize());
    EXPECT_TRUE(record.IsValid(CStreamProperties::kStartSize | CStreamProperties::kEndSize));
}

TEST(StreamProperties, AssignmentWithoutSizesKeepsTheTargetsWidths)
{
    // 12 and 3 differ from the target's 40 and 20 and from the default 50, so a width from the
    // wrong place would show.
    CStreamProperties source = Sized(12, 3);
    CSolidFillProp fill = source.GetSolidFill();
    fill.SetColor(0xFF112233);
    source.SetSolidFill(fill);
    source.ExcludeSize();
    CStreamProperties target = Sized(40, 20);
    target = source;
    EXPECT_EQ(target.GetStartSize(), 40);
    EXPECT_EQ(target.GetEndSize(), 20);
    EXPECT_EQ(target.GetSolidFill().GetColor(), 0xFF112233u);
    // The target takes over the source's mask too: its 40 and 20 stay stored but no longer count
    // as valid.
    EXPECT_EQ(target.GetValidMask(), source.GetValidMask());
    EXPECT_FALSE(target.IsValid(CStreamProperties::kStartSize | CStreamProperties::kEndSize));

    // A clone takes the mask too: the missing width is the default's.
    CStreamProperties noEnd = Sized(12, 3);
    // The start widths agree at 12 and the ends differ, 3 against 4, so only the end width's bit
    // is cleared.
    noEnd.MergeWith(Sized(12, 4));
    const std::unique_ptr<CItemProperties> clone(noEnd.Clone());
    const auto& copy = static_cast<const CStreamProperties&>(*clone);
    EXPECT_EQ(copy.GetStartSize(), 12);
    EXPECT_EQ(copy.GetEndSize(), 50);
    EXPECT_FALSE(copy.IsValid(CStreamProperties::kEndSize));
}

TEST(StreamProperties, MergingClearsTheBitsOfDifferingValuesAndTheName)
{
    CStreamProperties a = Sized(10, 4);
    a.SetName(CNameProp());
    const CStreamProperties b = Sized(10, 6);
    a.MergeWith(b);
    EXPECT_TRUE(a.IsValid(CStreamProperties::kStartSize));
    EXPECT_FALSE(a.IsValid(CStreamProperties::kEndSize));
    // Merging clears the bit but leaves 4 in place, so a caller has to test the bit before relying
    // on the value.
    EXPECT_EQ(a.GetEndSize(), 4) << "values stay";
    EXPECT_FALSE(a.GetName().IsValid(CNameProp::kName)) << "names never merge";

    // Fill colours that differ only in alpha are the same fill.
    CStreamProperties c;
    CStreamProperties d;
    CSolidFillProp fill = d.GetSolidFill();
    // Keeps the low 24 bits and sets alpha to 0x40: the default fill 54707B becomes 0x4054707B.
    fill.SetColor((fill.GetColor() & 0x00FFFFFFu) | 0x40000000u);
    d.SetSolidFill(fill);
    EXPECT_TRUE(c == d);
}

TEST(StreamProperties, TheRenameTestTakesOnlyANewNonEmptyName)
{
    // The end width is fixed at 8, so these records differ in name and start width alone.
    auto named = [](const wchar_t* name, int start) {
        CStreamProperties r = Sized(start, 8);
        CNameProp n;
        n.SetName(name);
        r.SetName(n);
        return r;
    };
    const CStreamProperties own = named(L"Brook", 10);
    struct Case {
        const char* what;
        CStreamProperties incoming;
        bool rename;
    };
    const Case cases[] = {
        {"unchanged", named(L"Brook", 10), false},
        {"a new name", named(L"Rill", 10), true},
        {"an empty name", named(L"", 10), false},
        {"a new name and a new width", named(L"Rill", 12), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(own.DiffersOnlyInName(c.incoming), c.rename) << c.what;

    // UniformSize counts for equality, not for the rename test.
    CStreamProperties uniform = named(L"Rill", 10);
    // The name must be new here for the rename test to hold; sameName below keeps Brook, which
    // leaves the flag as the only difference for equality.
    uniform.SetUniformSize(true);
    EXPECT_TRUE(own.DiffersOnlyInName(uniform));
    CStreamProperties sameName = own;
    sameName.SetUniformSize(true);
    EXPECT_FALSE(sameName == own);
}

TEST(StreamProperties, BothWidthsSurviveBothFormsAndOldFilesHoldOne)
{
    // Unequal widths show up a swap or a doubled value, and the edge size 4, unlike the default
    // 15, shows that reading stayed in step after them.
    CStreamProperties stored = Sized(30, 7);
    COutlineProp edge = stored.GetOutline();
    edge.SetSize(4);
    stored.SetOutline(edge);
    // Serialize both writes and reads, depending on the archive it is given.
    const std::string xml = qlmtest::WriteXml([&](CMapArchive& ar) { stored.Serialize(ar); });
    const std::string binary = qlmtest::WriteBinary([&](CMapArchive& ar) { stored.Serialize(ar); });
    CStreamProperties fromXml;
    ASSERT_TRUE(qlmtest::ReadXml(xml, [&](CMapArchive& ar) { fromXml.Serialize(ar); }));
    CStreamProperties fromBinary;
    ASSERT_TRUE(qlmtest::ReadBinary(binary, 0, 26, [&](CMapArchive& ar) { fromBinary.Serialize(ar); }));
    for (const CStreamProperties* read : {&fromXml, &fromBinary}) {
        EXPECT_EQ(read->GetStartSize(), 30);
        EXPECT_EQ(read->GetEndSize(), 7);
        EXPECT_TRUE(*read == stored);
    }
    // Two widths, even equal ones, under the same name.
    const std::string equalXml = qlmtest::WriteXml([&](CMapArchive& ar) { Sized(9, 9).Serialize(ar); });
    size_t sizes = 0;
    for (const std::string& value : qlmtest::XmlValues(equalXml))
        sizes += value == "StreamProp/Size=9";
    EXPECT_EQ(sizes, 2u);

    // A file of format 0.18 holds the start width alone: the end width is
    // the same, and the element after it is the edge.
    std::string old = xml;
    // Both widths use the same tag, so they are told apart by their values, 30 and 7.
    const size_t first = old.find("<Size>30</Size>");
    const size_t second = old.find("<Size>7</Size>");
    ASSERT_NE(first, std::string::npos);
    ASSERT_NE(second, std::string::npos);
    // The position is used before any other edit can shift it; the later searches run on the text
    // already shortened.
    old.erase(second, std::string("<Size>7</Size>").size());
    const size_t version = old.find("<QLM version=\"");
    ASSERT_NE(version, std::string::npos);
    // The searched text is 14 characters long, so version + 14 is just past the opening quote and
    // the search finds the closing one, which is replaced as well.
    old.replace(version, old.find('"', version + 14) - version + 1, "<QLM version=\"0.18\"");
    // (Nor does it hold the LightBlocking of later files.)
    const size_t blocking = old.find("<LightBlocking>");
    ASSERT_NE(blocking, std::string::npos);
    old.erase(blocking, old.find("</LightBlocking>") + std::string("</LightBlocking>").size() - blocking);
    CStreamProperties fromOld;
    ASSERT_TRUE(qlmtest::ReadXml(old, [&](CMapArchive& ar) { fromOld.Serialize(ar); }));
    EXPECT_EQ(fromOld.GetStartSize(), 30);
    EXPECT_EQ(fromOld.GetEndSize(), 30);
    EXPECT_EQ(fromOld.GetOutline().GetSize(), 4);
}

TEST(StreamToolSettings, TheStreamToolDrawsBezierCurvesAndMerges)
{
    const CStreamToolSettings settings;
    const CToolSettings base;
    EXPECT_EQ(settings.PenType, CToolSettings::kPenBezier);
    EXPECT_TRUE(settings.Merge);
    EXPECT_FALSE(settings.Following);
    EXPECT_EQ(settings.DrawShape, 3);
    EXPECT_EQ(settings.PolygonSides, 5);
    // Comparing with a base object instead of a number lets the base default change without
    // touching this test.
    EXPECT_EQ(settings.FractalAmplitude, base.FractalAmplitude) << "the rest keep the base defaults";
    EXPECT_EQ(settings.Tension, base.Tension);

    // The tool block of a style record is what LoadDefaults reads.
    CStyleRecord style;
    // These three values differ from the defaults checked above, so they can only have come from
    // the style.
    style.StreamTool.PenType = CToolSettings::kPenFreehand;
    style.StreamTool.Merge = false;
    style.StreamTool.PolygonSides = 8;
    CStreamToolSettings loaded;
    loaded.LoadDefaults(style);
    EXPECT_EQ(loaded.PenType, CToolSettings::kPenFreehand);
    EXPECT_FALSE(loaded.Merge);
    EXPECT_EQ(loaded.PolygonSides, 8);
    const std::unique_ptr<CToolSettings> copy(loaded.Clone());
    // The cast through the base pointer gives null if Clone made a plain CToolSettings.
    EXPECT_NE(dynamic_cast<CStreamToolSettings*>(copy.get()), nullptr);
}

}  // namespace
