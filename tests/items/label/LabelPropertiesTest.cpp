// The label's properties record: factory values, masked assignment, merge,
// equality, the numeric difference test and the archive (older formats and
// values that a file cannot be trusted with).
#include "items/label/LabelProperties.h"

#include "support/RecordArchive.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using qlmtest::ReadBinary;
using qlmtest::ReadXml;
using qlmtest::WriteBinary;
using qlmtest::WriteXml;

namespace {

// A record unlike the factory one in every value it has.
CLabelProperties Unusual()
{
    // The values are picked apart from the factory ones (opacity 40 against 100, AlignH 2 against
    // 0, background shape 0 against 2), so a field dropped by a copy or by the archive shows up as
    // its factory value in the tests below.
    CLabelProperties r;
    r.SetOpacity(40);
    r.SetAlignH(2);
    r.SetAlignV(0);
    r.SetBackgroundShape(0);
    r.Font.Set(wxS("DejaVu Sans"), 17, true, false, true, 0xFF123456);
    r.Outline.Set(true, 3, 1, 0xFF00FF00, 70, wxString(), wxString());
    r.Stroke.Set(true, 6, 55, 0xFF0000FF);
    CSolidFillProp fill;
    fill.Set(true, 35, 0xFFABCDEF, 0);
    r.SetBackgroundFill(fill);
    COutlineProp back;
    back.Set(false, 4, 2, 0xFF333333, 90, wxString(), wxString());
    r.SetBackgroundOutline(back);
    r.SetLightBlocking(true);
    return r;
}

// The record with the bit of AlignV or Opacity cleared, as a merge with a
// differing record clears it.
CLabelProperties WithoutAlignV(CLabelProperties r)
{
    // r came in by value, so the merge below changes only this copy and the caller's record keeps
    // its mask. other starts equal to r, which leaves AlignV as the single difference between
    // them.
    CLabelProperties other = r;
    // Any value other than the present one would do; 0 becomes 1 and everything else becomes 0, so
    // the result stays within the alignments a label accepts.
    other.SetAlignV(r.GetAlignV() == 0 ? 1 : 0);
    r.MergeWith(other);
    return r;
}

// Works as WithoutAlignV does: for the record from Unusual, 40 is merged with 41, and only the
// opacity bit is lost.
CLabelProperties WithoutOpacity(CLabelProperties r)
{
    CLabelProperties other = r;
    other.SetOpacity(r.GetOpacity() + 1);
    r.MergeWith(other);
    return r;
}

}  // namespace

TEST(LabelProperties, ANewRecordHoldsTheFactoryValuesAllValid)
{
    const CLabelProperties r;
    EXPECT_EQ(r.GetItemType(), ItemType::Label);
    EXPECT_EQ(r.GetValidMask(), CItemProperties::kAllValid);
    EXPECT_EQ(r.Font.GetFace(), wxS("DejaVu Serif"));
    EXPECT_EQ(r.Font.GetSize(), 30.0);
    EXPECT_EQ(r.Font.GetColor(), 0xFF000000u);
    EXPECT_FALSE(r.Font.GetBold() || r.Font.GetItalic() || r.Font.GetUnderlined());
    EXPECT_EQ(r.GetOpacity(), 100);
    EXPECT_EQ(r.GetAlignH(), 0);
    EXPECT_EQ(r.GetAlignV(), 1);
    // The background values checked from here on are also what
    // AFormat025RecordKeepsTheBackgroundDefaults expects after reading a record without them, so a
    // changed factory value has to be changed in both tests.
    EXPECT_EQ(r.GetBackgroundShape(), 2);
    EXPECT_TRUE(r.GetBackgroundOutline().GetShow());
    EXPECT_EQ(r.GetBackgroundOutline().GetSize(), 1);
    EXPECT_EQ(r.GetBackgroundOutline().GetColor(), 0xFF000000u);
    EXPECT_FALSE(r.Outline.GetShow());
    EXPECT_EQ(r.Outline.GetColor(), 0xFFFFFFFFu);
    EXPECT_FALSE(r.Stroke.GetShow());
    EXPECT_EQ(r.Stroke.GetSize(), 2);
    EXPECT_FALSE(r.GetBackgroundFill().GetShow());
    EXPECT_EQ(r.GetBackgroundFill().GetColor(), 0xFFFFFFFFu);
}

TEST(LabelProperties, AssignmentTakesTheMaskAndOnlyTheValidFields)
{
    CLabelProperties source = WithoutAlignV(Unusual());
    CLabelProperties target;
    // This has to be an assignment to a record that already exists: target holds the factory
    // values first, and those are what an invalid field falls back on.
    target = source;
    // Unusual has AlignV 0 and the factory record 1, so finding 1 shows that the value was left
    // alone although the mask was taken over.
    EXPECT_EQ(target.GetAlignV(), 1);  // kept
    EXPECT_FALSE(target.IsValid(CLabelProperties::kAlignV));
    EXPECT_EQ(target.GetAlignH(), 2);
    EXPECT_EQ(target.GetOpacity(), 40);
    EXPECT_EQ(target.Font.GetSize(), 17.0);
    EXPECT_EQ(target.Stroke.GetSize(), 6);
    EXPECT_EQ(target.GetBackgroundFill().GetOpacity(), 35);

    // A clone of a record without its opacity bit has the default opacity.
    source = WithoutOpacity(Unusual());
    // source still holds opacity 40 here, since the assignment above skipped the invalid field.
    // The clone's 100 therefore shows that cloning starts from factory values and takes only the
    // valid fields, instead of copying everything. The caller owns the clone, hence the
    // unique_ptr.
    const std::unique_ptr<CItemProperties> clone(source.Clone());
    const auto* cloned = dynamic_cast<const CLabelProperties*>(clone.get());
    ASSERT_NE(cloned, nullptr);
    EXPECT_EQ(cloned->GetOpacity(), 100);
    EXPECT_FALSE(cloned->IsValid(CLabelProperties::kOpacity));
    EXPECT_EQ(cloned->GetBackgroundShape(), 0);

    // Assign takes label records only.
    CLabelProperties assigned;
    assigned.Assign(Unusual());
    EXPECT_EQ(assigned, Unusual());
}

TEST(LabelProperties, MergeClearsTheBitsOfDifferingValuesForGood)
{
    CLabelProperties a;
    CLabelProperties b;
    b.SetAlignV(2);
    a.MergeWith(b);
    EXPECT_FALSE(a.IsValid(CLabelProperties::kAlignV));
    EXPECT_TRUE(a.IsValid(CLabelProperties::kOpacity | CLabelProperties::kAlignH));
    EXPECT_TRUE(a.IsValid(CLabelProperties::kBackgroundShape));
    // An equal value does not bring the bit back.
    CLabelProperties c;
    // With the values made equal, only the mask could change in the second merge. A merge over
    // several records thus gives the same mask however many agreeing records follow a differing
    // one.
    c.SetAlignV(a.GetAlignV());
    a.MergeWith(c);
    EXPECT_FALSE(a.IsValid(CLabelProperties::kAlignV));

    // Sub-records merge by their own masks.
    CLabelProperties d;
    d.Font.SetColor(0xFF00FF00);
    CLabelProperties e;
    e.MergeWith(d);
    // The colour bit belongs to the font's mask, not to the label's, so code asking whether a font
    // value is common to all merged records must ask Font.
    EXPECT_FALSE(e.Font.IsValid(CFontProp::kColor));
    EXPECT_TRUE(e.Font.IsValid(CFontProp::kSize));
}

TEST(LabelProperties, EqualityComparesValuesAndMasks)
{
    CLabelProperties a;
    CLabelProperties b;
    EXPECT_TRUE(a == b);
    b = WithoutAlignV(b);
    // The assignment carried over the cleared bit but not the value, and b already had the factory
    // value 1. This check makes sure that the inequality below comes from the mask alone.
    EXPECT_EQ(b.GetAlignV(), a.GetAlignV());
    EXPECT_TRUE(a != b);  // same values, other mask
    // Assigning a fully valid record also gives b its cleared bit back; without this the stroke
    // size would not be the only difference tested next.
    b = a;
    b.Stroke.SetSize(3);
    EXPECT_TRUE(a != b);
    b = a;
    b.SetAllValid();
    EXPECT_TRUE(a == b);
}

TEST(LabelProperties, NumericDifferencesAreTheValuesOfTheNumberFields)
{
    struct Case {
        const char* what;
        void (*change)(CLabelProperties&);
        bool differs;
    };
    // Each change is applied to a factory record. Colours, flags, shapes and faces do not count as
    // numeric; sizes and opacities do, even by a fraction (30 against 30.5). Not-a-number compares
    // unequal to every number, so it must count as a difference too.
    const Case cases[] = {
        {"font colour", [](CLabelProperties& r) { r.Font.SetColor(0xFFFF0000); }, false},
        {"a show flag", [](CLabelProperties& r) { r.Stroke.SetShow(true); }, false},
        {"background shape", [](CLabelProperties& r) { r.SetBackgroundShape(0); }, false},
        {"face", [](CLabelProperties& r) { r.Font.SetFace(wxS("DejaVu Sans")); }, false},
        {"stroke size 3", [](CLabelProperties& r) { r.Stroke.SetSize(3); }, true},
        {"outline opacity", [](CLabelProperties& r) { r.Outline.SetOpacity(50); }, true},
        {"opacity", [](CLabelProperties& r) { r.SetOpacity(99); }, true},
        {"font size", [](CLabelProperties& r) { r.Font.SetSize(30.5); }, true},
        {"font size not a number",
         [](CLabelProperties& r) { r.Font.SetSize(std::numeric_limits<double>::quiet_NaN()); }, true},
        {"background fill opacity",
         [](CLabelProperties& r) {
             // The background parts are edited as a copy and handed back through the setter, while
             // Font, Outline and Stroke are changed in place; without the last call the record
             // would stay as it was.
             CSolidFillProp f = r.GetBackgroundFill();
             f.SetOpacity(10);
             r.SetBackgroundFill(f);
         },
         true},
        {"background outline size",
         [](CLabelProperties& r) {
             COutlineProp o = r.GetBackgroundOutline();
             o.SetSize(5);
             r.SetBackgroundOutline(o);
         },
         true},
    };
    for (const Case& c : cases) {
        // Both records are made anew for each case, so one change cannot carry over into the next.
        const CLabelProperties base;  // stroke size 2
        CLabelProperties changed;
        c.change(changed);
        EXPECT_EQ(base.DiffersInNumericValues(changed), c.differs) << c.what;
    }
}

TEST(LabelProperties, BothFormsKeepEveryValue)
{
    const CLabelProperties written = Unusual();
    // Serialize both writes and reads the record it is called on, so it gets a copy that can be
    // modified, and written stays constant as the reference for both comparisons.
    CLabelProperties w = written;
    const std::string binary = WriteBinary([&](CMapArchive& ar) { w.Serialize(ar); });
    CLabelProperties fromBinary;
    ASSERT_TRUE(ReadBinary(binary, 0, 26, [&](CMapArchive& ar) { fromBinary.Serialize(ar); }));
    EXPECT_EQ(fromBinary, written);

    const std::string xml = WriteXml([&](CMapArchive& ar) { w.Serialize(ar); });
    EXPECT_NE(xml.find("<LabelProp>"), std::string::npos);
    EXPECT_NE(xml.find("<BackgroundShape>0</BackgroundShape>"), std::string::npos);
    CLabelProperties fromXml;
    ASSERT_TRUE(ReadXml(xml, [&](CMapArchive& ar) { fromXml.Serialize(ar); }));
    EXPECT_EQ(fromXml, written);
}

TEST(LabelProperties, AFormat025RecordKeepsTheBackgroundDefaults)
{
    // Written now, the file relabelled 0.25: the reader stops before the
    // background values, which are then read as the next values would be...
    // so build the older record itself: everything up to the stroke.
    CLabelProperties source = Unusual();
    const std::string full = WriteXml([&](CMapArchive& ar) { source.Serialize(ar); });
    std::string older = full;
    // Only the version label changes here; the background elements are still in the text and are
    // cut out below. If the attribute were not found, replace would throw and end the test instead
    // of reading a current file.
    older.replace(older.find(qlmtest::CurrentVersionAttribute()), qlmtest::CurrentVersionAttribute().size(), "version=\"0.25\"");
    for (const char* element : {"BackgroundShape", "SolidFillProp"}) {
        const size_t from = older.find(std::string("<") + element + ">");
        const std::string close = std::string("</") + element + ">";
        const size_t to = older.find(close, from);
        ASSERT_NE(from, std::string::npos) << element;
        // Cuts from the opening tag through the end of the closing one. For
        // <BackgroundShape>0</BackgroundShape>, to is from + 18 and the closing tag has 18
        // characters, so 36 are erased.
        older.erase(from, to + close.size() - from);
    }
    // The second outline element is the background's.
    const size_t first = older.find("<OutlineProp>");
    // The label's own outline comes first and must stay in the older record. If there were none,
    // first + 1 would wrap round to 0, this search would fail as well, and the assertion would
    // stop the test.
    const size_t second = older.find("<OutlineProp>", first + 1);
    ASSERT_NE(second, std::string::npos);
    // 14 is the length of the closing tag, which has to go with the element.
    older.erase(second, older.find("</OutlineProp>", second) + 14 - second);

    CLabelProperties read;
    ASSERT_TRUE(ReadXml(older, [&](CMapArchive& ar) { read.Serialize(ar); }));
    EXPECT_EQ(read.GetAlignH(), 2);
    EXPECT_EQ(read.Stroke.GetSize(), 6);
    // The source had shape 0 and a hidden background outline of size 4, so 2, shown and 1 can only
    // be the factory values that read started with. AlignH 2 and stroke size 6 above show that the
    // rest was really read.
    EXPECT_EQ(read.GetBackgroundShape(), 2);
    EXPECT_TRUE(read.GetBackgroundOutline().GetShow());
    EXPECT_EQ(read.GetBackgroundOutline().GetSize(), 1);
    EXPECT_EQ(read.GetBackgroundOutline().GetColor(), 0xFF000000u);
    EXPECT_FALSE(read.GetBackgroundFill().GetShow());
    EXPECT_EQ(read.GetBackgroundFill().GetOpacity(), 100);

    // Written again, the background values are in the file.
    const std::string again = WriteXml([&](CMapArchive& ar) { read.Serialize(ar); });
    EXPECT_NE(again.find("<BackgroundShape>2</BackgroundShape>"), std::string::npos);
    EXPECT_NE(again.find("<SolidFillProp>"), std::string::npos);
}

TEST(LabelProperties, ValuesFromFilesAreBroughtIntoWhatALabelCanHold)
{
    struct Case {
        int alignH, alignV, shape;
        double size;
        int wantH, wantV, wantShape;
        double wantSize;
    };
    // An alignment or shape out of range becomes the factory value, not the nearest allowed one:
    // AlignH 7 gives 0, not 2. Sizes are limited instead: 0 and -20 become 1, and 5000 becomes
    // 1000. A positive size below 1 is kept, as 0.5 shows.
    const Case cases[] = {
        {7, -1, 9, 0.0, 0, 1, 2, 1.0},
        {-3, 3, -1, -20.0, 0, 1, 2, 1.0},
        {1, 2, 3, 5000.0, 1, 2, 3, 1000.0},
        {2, 0, 0, 0.5, 2, 0, 0, 0.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        // The binary form lets the test write values the record never holds.
        std::string xml = WriteXml([&](CMapArchive& ar) {
            CLabelProperties r;
            r.SetAlignH(c.alignH);
            r.SetAlignV(c.alignV);
            r.SetBackgroundShape(c.shape);
            r.Font.SetSize(c.size);
            r.Serialize(ar);
        });
        CLabelProperties read;
        ASSERT_TRUE(ReadXml(xml, [&](CMapArchive& ar) { read.Serialize(ar); }));
        EXPECT_EQ(read.GetAlignH(), c.wantH);
        EXPECT_EQ(read.GetAlignV(), c.wantV);
        EXPECT_EQ(read.GetBackgroundShape(), c.wantShape);
        EXPECT_EQ(read.Font.GetSize(), c.wantSize);
        // A corrected value counts as valid, so later assignments and merges treat it like one
        // that was read unchanged.
        EXPECT_EQ(read.GetValidMask(), CItemProperties::kAllValid);
    }

    // A size that is not a number refuses the file.
    std::string xml = WriteXml([&](CMapArchive& ar) {
        CLabelProperties r;
        r.Serialize(ar);
    });
    // Searching for the factory size 30 finds the font's element and not the stroke's or the
    // background outline's, whose sizes are 2 and 1. A changed factory size, or another way of
    // writing numbers, fails here with the text printed.
    const size_t at = xml.find("<Size>30</Size>");
    ASSERT_NE(at, std::string::npos) << xml;
    xml.replace(at, 15, "<Size>nan</Size>");
    CLabelProperties refused;
    // Unlike the sizes above, this one is not corrected. Not-a-number compares false with any
    // limit, so a plain range check could let it through.
    EXPECT_FALSE(ReadXml(xml, [&](CMapArchive& ar) { refused.Serialize(ar); }));
}
