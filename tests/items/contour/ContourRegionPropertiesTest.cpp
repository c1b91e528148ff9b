// The contour region record and its tool settings: defaults, the per-level
// colour accessors, masked assignment, merge, the rename test and both
// archive forms, damaged colour counts and Levels among them.
#include "items/contour/ContourRegionProperties.h"
#include "items/contour/ContourRegionToolSettings.h"
#include "records/MapArchive.h"
#include "support/RecordArchive.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace qlmtest;

namespace {

using Record = CContourRegionProperties;

// The record takes its name as a whole property rather than as text, so a test that needs one
// wraps it here; empty text gives the empty name used by the rename test.
CNameProp Named(const wchar_t* text)
{
    CNameProp name;
    name.SetName(text);
    return name;
}

// A record unlike the defaults in every own value, with colours whose alpha
// is not opaque.
Record Distinct()
{
    Record r;
    r.SetName(Named(L"Highlands"));
    r.SetContourSpacing(Record::SPACING_INNER);
    r.SetOpacity(55);
    r.SetLineIsShadeColor(true);
    // The damaged-count test finds this list in the written bytes as a count of 4 followed by
    // 0x80112233, and in the XML as a count of 4. Changing the length or the first colour here
    // means changing that search too.
    r.SetShadeColors({0x80112233u, 0x40445566u, 0xFF778899u, 0x01ABCDEFu});
    r.SetLineColors({0x7F010203u, 0xFF040506u});
    // The nested groups are edited on local copies and handed back from the inside out: the
    // outline into the shore edge, then the shore edge into the record. Leaving out either setter
    // would lose the change.
    CShoreEdgeProp shore = r.GetShoreEdge();
    shore.SetType(SHORE_EDGE_SHADELINE);
    shore.SetLevel(4);
    COutlineProp lines = shore.GetOutline();
    lines.SetSize(3);
    lines.SetStyle(2);
    shore.SetOutline(lines);
    r.SetShoreEdge(shore);
    CSoftEdgeProp edge = r.GetSoftEdge();
    edge.SetShow(true);
    edge.SetSize(12);
    r.SetSoftEdge(edge);
    CSoftEdgeProp levels = r.GetContourSoftEdge();
    levels.SetShow(true);
    // The two soft edges get different sizes, 12 here and 7 for the levels, so that an archive
    // that mixed them up would fail the round trip.
    levels.SetSize(7);
    r.SetContourSoftEdge(levels);
    COutlineProp outline = r.GetOutline();
    outline.SetShow(true);
    outline.SetSize(5);
    r.SetOutline(outline);
    return r;
}

}  // namespace

TEST(ContourRegionProperties, ANewRecordHasTheContourDefaultsAllValid)
{
    const Record r;
    EXPECT_EQ(r.GetItemType(), ItemType::ContourRegion);
    EXPECT_TRUE(r.GetName().GetName().IsEmpty());
    EXPECT_EQ(r.GetContourSpacing(), Record::SPACING_EQUAL);
    EXPECT_EQ(r.GetOpacity(), 100);
    EXPECT_FALSE(r.GetLineIsShadeColor());
    // Three levels have colours of their own and the other seven repeat the opaque grey, ten
    // entries in all. The test of indexes beyond the lists counts on 9 being the last one.
    EXPECT_EQ(r.GetShadeColors(), (std::vector<uint32_t>{0xFFE6F496u, 0xFFE0F180u, 0xFFCFE93Bu, 0xFF808080u,
                                                         0xFF808080u, 0xFF808080u, 0xFF808080u, 0xFF808080u,
                                                         0xFF808080u, 0xFF808080u}));
    EXPECT_EQ(r.GetLineColors(), (std::vector<uint32_t>{0xFFDAEE65u, 0xFFCCE830u, 0xFFB6D217u, 0xFF808080u,
                                                        0xFF808080u, 0xFF808080u, 0xFF808080u, 0xFF808080u,
                                                        0xFF808080u, 0xFF808080u}));
    const CShoreEdgeProp shore = r.GetShoreEdge();
    EXPECT_EQ(shore.GetType(), SHORE_EDGE_SHADE);
    EXPECT_EQ(shore.GetLevel(), 3);
    EXPECT_TRUE(shore.GetOutline().GetShow());
    EXPECT_EQ(shore.GetOutline().GetSize(), 2);
    EXPECT_EQ(shore.GetOutline().GetOpacity(), 24);
    EXPECT_FALSE(r.GetOutline().GetShow());
    EXPECT_EQ(r.GetOutline().GetSize(), 2);
    EXPECT_EQ(r.GetOutline().GetColor(), 0xFF000000u);
    EXPECT_FALSE(r.GetTexture().GetShow());
    EXPECT_EQ(r.GetTexture().GetOpacity(), 50);
    EXPECT_EQ(r.GetTexture().GetName(), L"Dots.png");
    EXPECT_FALSE(r.GetSolidFill().GetShow());
    EXPECT_EQ(r.GetSolidFill().GetOpacity(), 38);
    EXPECT_EQ(r.GetSolidFill().GetColor(), 0xFF6B8000u);
    for (const CSoftEdgeProp& edge : {r.GetSoftEdge(), r.GetContourSoftEdge()}) {
        EXPECT_FALSE(edge.GetShow());
        EXPECT_EQ(edge.GetSize(), 40);
    }
    EXPECT_EQ(r.GetValidMask(), CItemProperties::kAllValid);
    // The shore edge keeps a mask of its own, compared with that of a newly built one, so the test
    // does not fix which bits it has.
    EXPECT_EQ(shore.GetValidMask(), CShoreEdgeProp().GetValidMask());
}

TEST(ContourRegionToolSettings, TheDefaultsFollowTheRegionToolBlock)
{
    CStyleRecord style;
    style.RegionTool.PenType = CToolSettings::kPenFreehand;
    style.RegionTool.FractalAmplitude = 33;
    CContourRegionToolSettings settings;
    // Set before the load, because the last check wants the flag still true after LoadDefaults has
    // run.
    settings.SnapToEdge = true;
    settings.LoadDefaults(style);
    EXPECT_EQ(settings.PenType, CToolSettings::kPenFreehand);
    EXPECT_EQ(settings.FractalAmplitude, 33);
    EXPECT_TRUE(settings.SnapToEdge);
}

// Indexes beyond a list read the neutral grey without alpha and write
// nothing, the list's bit untouched.
TEST(ContourRegionProperties, ColoursBeyondTheListsReadGreyAndAreNotWritten)
{
    Record r;
    // Ten is the first index past the ten defaults. The stored grey at index 9 is opaque,
    // 0xFF808080, so the zero alpha tells a missing level from a grey one.
    EXPECT_EQ(r.GetShadeColor(10), 0x00808080u);
    EXPECT_EQ(r.GetLineColor(-1), 0x00808080u);
    EXPECT_EQ(r.GetShadeColor(9), 0xFF808080u);

    Record merged = r;
    Record other;
    // One colour against ten differs in length, so the merge clears the line colours' bit. Only
    // with that bit clear can the writes below show whether they set it.
    other.SetLineColors({1});
    merged.MergeWith(other);
    ASSERT_FALSE(merged.IsValid(Record::kLineColors));
    merged.SetLineColor(12, 0xFF123456u);
    EXPECT_FALSE(merged.IsValid(Record::kLineColors));
    EXPECT_EQ(merged.GetLineColors(), r.GetLineColors());
    // An index inside the list stores the colour and makes the whole list valid again, the other
    // entries keeping the values they had before the merge.
    merged.SetLineColor(1, 0xFF123456u);
    EXPECT_TRUE(merged.IsValid(Record::kLineColors));
    EXPECT_EQ(merged.GetLineColor(1), 0xFF123456u);

    // With the flag on, a level's line takes its shade colour. For level 1 the defaults differ,
    // 0xFFE0F180 as shade and 0xFFCCE830 as line, so reading the wrong list would show.
    r.SetLineIsShadeColor(true);
    EXPECT_EQ(r.GetLevelLineColor(1), r.GetShadeColor(1));
}

// The masked assignment takes the source's mask word and only the values
// under its bits.
TEST(ContourRegionProperties, AssignmentCopiesOnlyTheValidValues)
{
    Record source = Distinct();
    Record unlike = Distinct();
    // One colour against four clears the shade colours' bit in the merge, while every other value
    // is equal and stays valid.
    unlike.SetShadeColors({5});
    source.MergeWith(unlike);
    ASSERT_FALSE(source.IsValid(Record::kShadeColors));
    Record target;
    // Declared first and assigned afterwards on purpose: written as one statement this would run
    // the copy constructor and not the masked assignment under test.
    target = source;
    EXPECT_EQ(target.GetValidMask(), source.GetValidMask());
    // The source still holds its four shade colours, but their bit is clear, so the target keeps
    // its own ten defaults.
    EXPECT_EQ(target.GetShadeColors(), Record().GetShadeColors());
    EXPECT_EQ(target.GetLineColors(), Distinct().GetLineColors());
    EXPECT_EQ(target.GetOpacity(), 55);
    EXPECT_EQ(target.GetShoreEdge().GetLevel(), 4);
}

// Colour lists merge on their length and RGB: alpha plays no part.
TEST(ContourRegionProperties, MergingKeepsOnlyTheCommonValues)
{
    const struct {
        const char* what;
        std::vector<uint32_t> other;
        bool kept;
    } cases[] = {
        {"the same", {0xFF112233u, 0xFF445566u}, true},
        {"one alpha differs", {0xFF112233u, 0x10445566u}, true},
        {"one red differs", {0xFF112233u, 0xFF455566u}, false},
        {"longer", {0xFF112233u, 0xFF445566u, 0xFF445566u}, false},
    };
    for (const auto& c : cases) {
        Record r;
        r.SetShadeColors({0xFF112233u, 0xFF445566u});
        Record other;
        other.SetShadeColors(c.other);
        // Opacity 20 against the default 100 must lose its bit in each case, and the untouched
        // line colours must keep theirs, whatever happens to the shade colours.
        other.SetOpacity(20);
        r.MergeWith(other);
        EXPECT_EQ(r.IsValid(Record::kShadeColors), c.kept) << c.what;
        EXPECT_FALSE(r.IsValid(Record::kOpacity)) << c.what;
        EXPECT_TRUE(r.IsValid(Record::kLineColors)) << c.what;
        EXPECT_EQ(r.GetOpacity(), 100) << c.what << ": no value changes";
    }

    // Level lines of other widths clear their outline's bit; all valid
    // again, the record validates them too.
    Record r;
    Record wider = Distinct();
    // The default level lines are 2 wide and Distinct's are 3, so the size bit is cleared two
    // levels down, in the outline inside the shore edge. The value 2 itself stays, which is what
    // the last check reads.
    r.MergeWith(wider);
    ASSERT_FALSE(r.GetShoreEdge().GetOutline().IsValid(COutlineProp::kSize));
    r.SetAllValid();
    EXPECT_TRUE(r.GetShoreEdge().GetOutline().IsValid(COutlineProp::kSize));
    EXPECT_EQ(r.GetShoreEdge().GetOutline().GetSize(), 2);
}

TEST(ContourRegionProperties, TheRenameTestIsTrueOnlyForANewNonEmptyNameAlone)
{
    const Record own = Distinct();
    Record renamed = Distinct();
    renamed.SetName(Named(L"Lowlands"));
    // Own is called Highlands, so this record does differ in its name alone; an empty new name
    // still does not count as a rename.
    Record emptyName = Distinct();
    emptyName.SetName(Named(L""));
    // Starts from the renamed record and turns off a flag that Distinct turns on, so two things
    // differ and the rename no longer stands alone.
    Record levelsToo = renamed;
    levelsToo.SetLineIsShadeColor(false);
    EXPECT_FALSE(own.DiffersOnlyInName(Distinct()));
    EXPECT_FALSE(own.DiffersOnlyInName(emptyName));
    EXPECT_TRUE(own.DiffersOnlyInName(renamed));
    EXPECT_FALSE(own.DiffersOnlyInName(levelsToo));
    EXPECT_TRUE(own == Distinct());
    EXPECT_TRUE(own != levelsToo);
}

// Both forms give the record back with its colours' alpha, and a Level
// beyond ten is read as ten.
TEST(ContourRegionProperties, BothFileFormsKeepTheRecord)
{
    Record written = Distinct();
    for (bool xml : {false, true}) {
        Record read;
        ASSERT_TRUE(ReadAsFormat([&](CMapArchive& ar) { written.Serialize(ar); }, CMapArchive::kFormatMinor, xml,
                                 [&](CMapArchive& ar) { read.Serialize(ar); }))
            << xml;
        EXPECT_TRUE(read == written) << xml;
        // Compared as raw 32-bit values, so that a lost alpha, say 0x80 become 0xFF in the first
        // shade colour, fails here whatever the equality above makes of it.
        EXPECT_EQ(read.GetShadeColors(), written.GetShadeColors()) << xml;
        EXPECT_EQ(read.GetLineColors(), written.GetLineColors()) << xml;
        EXPECT_EQ(read.GetSoftEdge().GetSize(), 12) << xml;
        EXPECT_EQ(read.GetContourSoftEdge().GetSize(), 7) << xml;
    }

    Record deep = Distinct();
    CShoreEdgeProp shore = deep.GetShoreEdge();
    shore.SetLevel(25);
    deep.SetShoreEdge(shore);
    for (bool xml : {false, true}) {
        Record read;
        ASSERT_TRUE(ReadAsFormat([&](CMapArchive& ar) { deep.Serialize(ar); }, CMapArchive::kFormatMinor, xml,
                                 [&](CMapArchive& ar) { read.Serialize(ar); }));
        EXPECT_EQ(read.GetShoreEdge().GetLevel(), Record::kMaxLevels) << xml;
    }
}

// A colour count larger than what follows refuses the file, in both forms.
TEST(ContourRegionProperties, ADamagedColourCountIsRefused)
{
    Record written = Distinct();
    const std::string binary = WriteBinary([&](CMapArchive& ar) { written.Serialize(ar); });
    // The first colour is part of the search so that a 4 belonging to some other value is not
    // taken for the count.
    const std::string counted = Bytes().Int(4).UInt(0x80112233u);
    const size_t at = binary.find(counted);
    ASSERT_NE(at, std::string::npos);
    // The counts fail in different ways: 1000 is merely more than what follows, 1 << 30 entries of
    // four bytes make 2^32 bytes, which wraps to 0 in 32 bits, and -3 is negative.
    for (int32_t count : {1000, 1 << 30, -3}) {
        std::string damaged = binary;
        // Only the four bytes of the count are exchanged, so everything behind it stays at its
        // offset and the count is the sole damage.
        damaged.replace(at, 4, Bytes().Int(count).Str());
        Record read;
        EXPECT_FALSE(ReadBinary(damaged, 0, CMapArchive::kFormatMinor, [&](CMapArchive& ar) { read.Serialize(ar); }))
            << count;
        // A refused list must not be left half read: the record still has its default shade
        // colours.
        EXPECT_EQ(read.GetShadeColors(), Record().GetShadeColors()) << count;
    }

    std::string xml = WriteXml([&](CMapArchive& ar) { written.Serialize(ar); });
    const size_t ct = xml.find("Ct=\"4\"");
    ASSERT_NE(ct, std::string::npos);
    // Six characters cover the whole attribute, quotes included. The longer text may shift what
    // follows, since XML is not read by offset.
    xml.replace(ct, 6, "Ct=\"400\"");
    Record read;
    EXPECT_FALSE(ReadXml(xml, [&](CMapArchive& ar) { read.Serialize(ar); }));
}
