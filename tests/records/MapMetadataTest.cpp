/*
 * Checks that a metadata record starts empty, compares by value and comes back unchanged from each
 * archive form. One filled record is written and read through two files and then an in-memory
 * buffer, with the same Serialize call doing both directions. The archive's mode flag decides
 * which way the values go.
 */
#include "records/MapMetadata.h"

#include "records/MapArchive.h"
#include "document/TestFiles.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

// The values are awkward on purpose: non-ASCII text, mixed line ends with an empty line, markup
// characters, outer spaces, and an address and links that are not well formed. Any trimming,
// escaping slip or validation would break the equality checks.
CMapMetadata Filled()
{
    CMapMetadata m;
    m.SetTitle(wxString::FromUTF8("Die K\xC3\xBCste"));
    m.SetDescription(wxS("First line\nsecond line\r\n\nfourth"));
    m.SetAuthor(wxS("A. Cartographer"));
    m.SetAuthorEmail(wxS("not an address"));
    m.SetLicenseName(wxS("CC-BY 4.0"));
    m.SetLicenseURL(wxS("example dot org"));
    m.SetProjectHomepage(wxS("<home & away>"));
    m.SetComments(wxS("  spaced  \n"));
    return m;
}

TEST(MapMetadata, StartsEmptyCopiesAndCompares)
{
    CMapMetadata m;
    EXPECT_EQ(m, CMapMetadata());
    for (const wxString& field : {m.GetTitle(), m.GetDescription(), m.GetAuthor(), m.GetAuthorEmail(),
                                  m.GetLicenseName(), m.GetLicenseURL(), m.GetProjectHomepage(), m.GetComments()})
        EXPECT_TRUE(field.empty());
    CMapMetadata filled = Filled();
    CMapMetadata copy = filled;
    EXPECT_EQ(copy, filled);
    copy.SetComments(wxS("other"));
    EXPECT_NE(copy, filled);
    copy.Reset();
    EXPECT_EQ(copy, CMapMetadata());
}

TEST(MapMetadata, AllEightFieldsSurviveBothFormsExactly)
{
    qlmtest::TempFolder folder;
    const CMapMetadata written = Filled();
    for (const char* name : {"meta.qlm", "meta.qlmx"}) {
        {
            // Serialize also reads into its record, so a copy is written and the const original
            // stays the reference.
            CMapMetadata m = written;
            CMapArchive ar(folder.File(name), 3, true);
            m.Serialize(ar, 0, 26);
            // Close must succeed before the same file is opened again for reading below.
            ASSERT_TRUE(ar.Close());
        }
        CMapMetadata read;
        // A title set beforehand shows that reading replaces old values.
        read.SetTitle(wxS("stale"));
        CMapArchive ar(folder.File(name), DetectFileKind(folder.File(name)), false);
        read.Serialize(ar, 0, 26);
        EXPECT_TRUE(ar.IsOk()) << ar.GetError();
        EXPECT_EQ(read, written) << name;
    }
    const std::string xml = qlmtest::ReadBytes(folder.FileBytes("meta.qlmx"));
    for (const char* element : {"<MetadataTitle0>", "<MetadataDescription0>", "<MetadataAuthor0>",
                                "<MetadataAuthorEmail0>", "<MetadataLicenseName0>", "<MetadataLicenseURL0>",
                                "<MetadataProjectHomepage0>", "<MetadataComments0>"})
        EXPECT_NE(xml.find(element), std::string::npos) << element;

    // An undo snapshot keeps them too.
    std::stringbuf buffer;
    {
        CMapMetadata m = written;
        CMapArchive ar(buffer, true);
        m.Serialize(ar, 0, 26);
    }
    CMapMetadata read;
    CMapArchive ar(buffer, false);
    read.Serialize(ar, 0, 26);
    EXPECT_EQ(read, written);
}

}  // namespace
