/*
 * Exercises CFeatureList through its editing calls, its cyclic lookup, its XML file and its check
 * of names. The tests mostly build a list with ListOf from three shared references, then compare
 * counts, entries or the written XML. Editing drops a repeated reference while reading keeps it,
 * and both behaviours are pinned here. The file tests work in a TempFolder; the test of damaged
 * counts feeds XML text straight to Serialize.
 */
#include "items/feature/FeatureList.h"

#include "document/TestFiles.h"
#include "support/RecordArchive.h"

#include <gtest/gtest.h>

using namespace qlmtest;

namespace {

// The three differ only in the last part, so a comparison that skipped it would merge them into
// one entry.
const CFeatureImageRef kA(wxS("Set"), wxS("Cat"), wxS("A.png"));
const CFeatureImageRef kB(wxS("Set"), wxS("Cat"), wxS("B.png"));
const CFeatureImageRef kC(wxS("Set"), wxS("Cat"), wxS("C.png"));

// Entries go in through Add, so a reference given twice would appear once; lists with equal
// entries have to come from XML.
CFeatureList ListOf(std::initializer_list<CFeatureImageRef> refs)
{
    CFeatureList list;
    for (const CFeatureImageRef& r : refs)
        list.Add(r);
    return list;
}

}  // namespace

TEST(FeatureList, EditsKeepEntriesUniqueAndEveryEditMarksTheListModified)
{
    CFeatureList list;
    EXPECT_FALSE(list.IsModified());
    list.Add(kA);
    list.Add(kB);
    list.Add(kA);
    EXPECT_EQ(list.GetCount(), 2);
    EXPECT_TRUE(list.IsModified());
    // Letter case makes another entry.
    list.Add(CFeatureImageRef(wxS("Set"), wxS("Cat"), wxS("a.png")));
    EXPECT_EQ(list.GetCount(), 3);

    CFeatureList untouched = ListOf({kA, kB});
    untouched = CFeatureList();
    // The list has no entries here, so there is nothing to remove, yet it must count as modified
    // afterwards.
    untouched.RemoveAt(-1);
    EXPECT_TRUE(untouched.IsModified());
    CFeatureList two = ListOf({kA, kB});
    // With two entries the valid indexes are 0 and 1; 2 and -1 lie just outside at either end and
    // must remove nothing.
    two.RemoveAt(2);
    two.RemoveAt(-1);
    EXPECT_EQ(two.GetCount(), 2);
    two.Remove(kC);
    EXPECT_EQ(two.GetCount(), 2);
    // The gap closes: kB moves from index 1 to 0, and kA is reported as missing with -1.
    two.RemoveAt(0);
    EXPECT_EQ(two.GetEntry(0), kB);
    EXPECT_EQ(two.IndexOf(kA), -1);
}

TEST(FeatureList, NextEntryWrapsAndAnEmptyListGivesAnEmptyReference)
{
    const CFeatureList list = ListOf({kA, kB, kC});
    struct Case {
        int index;
        CFeatureImageRef next;
    };
    // From 2, the last index, the next entry wraps to kA. An index outside the list also gives the
    // first entry and is not reduced by modulo: for 7 that would be (7 + 1) % 3 = 2, which is kC.
    for (const Case& c : {Case{-2, kA}, Case{-1, kA}, Case{0, kB}, Case{1, kC}, Case{2, kA}, Case{7, kA}})
        EXPECT_EQ(list.GetNextEntry(c.index), c.next) << c.index;
    // With one entry the next one is itself, and the random pick has a single possible result.
    const CFeatureList one = ListOf({kB});
    EXPECT_EQ(one.GetNextEntry(0), kB);
    EXPECT_EQ(one.GetRandomEntry(), kB);

    const CFeatureList empty;
    EXPECT_TRUE(empty.GetRandomEntry().IsEmpty());
    EXPECT_TRUE(empty.GetNextEntry(0).IsEmpty());
    EXPECT_TRUE(empty.GetEntry(0).IsEmpty());
}

TEST(FeatureList, TheFileHoldsTheCountAndOneElementPerEntryAndNotTheName)
{
    TempFolder folder;
    const wxString path = CFeatureList::GetFilePath(wxString::FromUTF8(folder.Path().string()) + "/", wxS("Coast"));
    EXPECT_TRUE(path.EndsWith(wxS("/Coast.qlfls")));
    CFeatureList list = ListOf({kA, kB});
    // This name differs from the file's, so the checks below can tell which of the two was stored
    // and which comes back.
    list.SetName(wxS("Ignored"));
    wxString error;
    ASSERT_TRUE(list.SaveToFile(path, &error)) << error;
    const std::string xml = ReadBytes(folder.FileBytes("Coast.qlfls"));
    EXPECT_NE(xml.find("<QLM " + qlmtest::CurrentVersionAttribute()), std::string::npos) << xml;
    // Children has no text of its own; its count sits in the Ct attribute and is checked
    // separately.
    EXPECT_EQ(XmlValues(xml), (std::vector<std::string>{"Children=", "FeatureList/Text0=Set", "FeatureList/Text1=Cat",
                                                         "FeatureList/Text2=A.png", "FeatureList/Text0=Set",
                                                         "FeatureList/Text1=Cat", "FeatureList/Text2=B.png"}));
    EXPECT_NE(xml.find("Ct=\"2\""), std::string::npos);
    EXPECT_EQ(xml.find("Ignored"), std::string::npos);

    CFeatureList read;
    ASSERT_TRUE(read.LoadFromFile(path, &error)) << error;
    // The name is taken from the file name without its extension, as the XML does not hold it.
    EXPECT_EQ(read.GetName(), wxS("Coast"));
    EXPECT_EQ(read.GetCount(), 2);
    EXPECT_EQ(read.GetEntry(1), kB);

    // An empty list: the count alone.
    ASSERT_TRUE(CFeatureList().SaveToFile(path, &error));
    EXPECT_EQ(XmlValues(ReadBytes(folder.FileBytes("Coast.qlfls"))), std::vector<std::string>{"Children="});
    // The list still holds two entries from the load before, so a count of 0 shows that loading
    // replaces them.
    ASSERT_TRUE(read.LoadFromFile(path, &error));
    EXPECT_EQ(read.GetCount(), 0);
}

TEST(FeatureList, ReadingTakesEntriesAsTheyStandAndRefusesDamagedCounts)
{
    const std::string entry = "<FeatureList><Text0>Set</Text0><Text1>Cat</Text1><Text2>A.png</Text2></FeatureList>";
    struct Case {
        const char* what;
        std::string body;
        bool ok;
        int count;
    };
    // 2147483647 is the largest signed 32-bit value, while a single entry follows it; such a count
    // must make the read fail and not be cut down to what is there.
    const Case cases[] = {
        {"two equal entries", "<Children Ct=\"2\"/>" + entry + entry, true, 2},
        {"the count under Count", "<Children Count=\"1\"/>" + entry, true, 1},
        {"a count beyond the entries", "<Children Ct=\"2147483647\"/>" + entry, false, 0},
        {"a negative count", "<Children Ct=\"-3\"/>" + entry, false, 0},
    };
    for (const Case& c : cases) {
        CFeatureList list;
        // This entry is in none of the bodies, so a successful read must drop it to reach the
        // expected count.
        list.Add(kC);
        const bool ok = ReadXml(XmlDocument(0, 26, c.body), [&](CMapArchive& ar) { list.Serialize(ar); });
        EXPECT_EQ(ok, c.ok) << c.what;
        if (c.ok)
            EXPECT_EQ(list.GetCount(), c.count) << c.what;
    }
    // Equal entries read from a file are written back, in their order.
    CFeatureList twice;
    ASSERT_TRUE(ReadXml(XmlDocument(0, 26, cases[0].body), [&](CMapArchive& ar) { twice.Serialize(ar); }));
    const std::string again = WriteXml([&](CMapArchive& ar) { twice.Serialize(ar); });
    EXPECT_NE(again.find("Ct=\"2\""), std::string::npos);
}

TEST(FeatureList, AFileThatCannotBeReadLeavesAnEmptyListAndSaysWhy)
{
    TempFolder folder;
    // The text breaks off inside an attribute, so it is not well-formed XML.
    WriteBytes(folder.FileBytes("Bad.qlfls"), "<QLM version=\"0.26\"><Children Ct=");
    // Starting with an entry shows that a failed load empties the list and does not keep the old
    // content.
    CFeatureList list = ListOf({kA});
    wxString error;
    EXPECT_FALSE(list.LoadFromFile(folder.File("Bad.qlfls"), &error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(list.GetCount(), 0);
}

TEST(FeatureList, ANameMustMakeAFileInsideTheListFolder)
{
    // Dots within a name, a typed extension and a trailing space are accepted. An empty name, a
    // leading dot, either kind of slash and an embedded null are refused. The last case passes its
    // length of 3, because otherwise the string would end at the null and be a plain "a".
    const struct {
        wxString name;
        bool usable;
    } cases[] = {
        {wxS("Trees"), true},          {wxS("Old.Trees"), true},      {wxS("Trees.qlfls"), true},
        {wxS("My Trees "), true},      {wxS(""), false},              {wxS("."), false},
        {wxS(".."), false},            {wxS(".x"), false},            {wxS("a/b"), false},
        {wxS("../up"), false},         {wxS("a\\b"), false},          {wxString(wxS("a\0b"), 3), false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CFeatureList::IsUsableName(c.name), c.usable) << c.name;
}
