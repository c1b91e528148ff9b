// The map template record and its file: the sections in their order, the
// shown flags beside their settings, both archive forms, the theme's format
// rules, and a save that fails.
#include "library/MapTemplate.h"

#include "records/AtomicFile.h"
#include "records/ItemProperties.h"
#include "render/DataFolders.h"
#include "support/RecordArchive.h"

#include <gtest/gtest.h>

#include <tinyxml2.h>

#include <cerrno>

using namespace qlmtest;

namespace {

// A template in which every part differs from its defaults.
CMapTemplate DistinctTemplate()
{
    CMapTemplate record;
    record.MapSettings.Size = wxSize(2400, 1800);
    record.Grid.HorSpace = 64;
    record.Grid.LineColor = 0xFF224466u;
    record.Projection.LatInterval = 15;
    record.Border.SetLineSize(9);
    record.Border.SetFrameImage(wxS("Rope.png"));
    // The shoreline is changed in a copy that is then assigned back as a whole.
    CShorelineSettings shoreline = record.Shoreline;
    shoreline.SetSize(17);
    record.Shoreline = shoreline;
    record.LabelStyles.SetOpacity(2, 35);
    record.Theme.SetName(wxS("Isles"));
    CNameProp name;
    name.SetName(wxS("Misty light"));
    // SetProperties takes over the record it is given, so the clone is released to it. If the
    // unique_ptr kept the clone, the record would be deleted while the theme still used it.
    std::unique_ptr<CItemProperties> light(record.Theme.GetProperties(ItemType::LightSource)->Clone());
    light->SetName(name);
    record.Theme.SetProperties(light.release());
    // The grid's flag differs from the other two, so a reader that mixes up the grid's flag with
    // one of theirs is caught by ExpectSame.
    record.ShowGrid = false;
    record.ShowProjection = true;
    record.ShowBorder = true;
    return record;
}

// Compares part by part with EXPECT, so one run reports every part that differs, not just the
// first.
void ExpectSame(const CMapTemplate& read, const CMapTemplate& written)
{
    EXPECT_EQ(read.MapSettings, written.MapSettings);
    EXPECT_EQ(read.Grid, written.Grid);
    EXPECT_EQ(read.Projection, written.Projection);
    EXPECT_EQ(read.Border, written.Border);
    EXPECT_EQ(read.Shoreline, written.Shoreline);
    EXPECT_EQ(read.LabelStyles, written.LabelStyles);
    // Equality of themes ignores the theme's name, which is why the next line compares the names
    // separately.
    EXPECT_TRUE(read.Theme == written.Theme);
    EXPECT_EQ(read.Theme.GetName(), written.Theme.GetName());
    EXPECT_EQ(read.ShowGrid, written.ShowGrid);
    EXPECT_EQ(read.ShowProjection, written.ShowProjection);
    EXPECT_EQ(read.ShowBorder, written.ShowBorder);
}

}  // namespace

TEST(MapTemplateTest, ANewTemplateShowsNothing)
{
    const CMapTemplate record;
    EXPECT_FALSE(record.ShowGrid);
    EXPECT_FALSE(record.ShowProjection);
    EXPECT_FALSE(record.ShowBorder);
    EXPECT_NE(record.Theme.GetProperties(ItemType::Landmass), nullptr);
}

TEST(MapTemplateTest, TheFileHoldsTheSectionsInOrderEachFlagBeforeItsSettings)
{
    // The scope must exist before the path is asked for: the path comes from GetDataFolder, and
    // the Templates folder created below lies inside the scope's own folder.
    DataRootScope root;
    CMapTemplate written = DistinctTemplate();
    const wxString path = CMapTemplate::GetTemplatePath(wxS("Isles"));
    EXPECT_EQ(path, GetDataFolder(DATA_TEMPLATES) + wxS("Isles.qlmt"));
    std::filesystem::create_directories(root.Folder().FileBytes("Templates"));
    wxString error;
    ASSERT_TRUE(written.WriteFile(path, &error)) << error;

    const std::string xml = ReadBytes(std::string(path.utf8_str()));
    tinyxml2::XMLDocument doc;
    ASSERT_EQ(doc.Parse(xml.c_str()), tinyxml2::XML_SUCCESS);
    std::vector<std::string> sections;
    // Walks the direct children of the root, so the order of the sections is checked and not just
    // their presence. In the three sections that have a flag, the first child must be Show; the
    // null check comes first because Name() is called on that child.
    for (const tinyxml2::XMLElement* e = doc.RootElement()->FirstChildElement(); e; e = e->NextSiblingElement()) {
        sections.push_back(e->Name());
        const std::string name = e->Name();
        if (name == "Grid" || name == "Projection" || name == "Border") {
            ASSERT_NE(e->FirstChildElement(), nullptr);
            EXPECT_STREQ(e->FirstChildElement()->Name(), "Show") << name;
        }
    }
    EXPECT_EQ(sections, (std::vector<std::string>{"Map", "Grid", "Projection", "Border", "ShoreEdgeProp",
                                                  "AutoLabelProp", "Theme"}));

    // The flags of a new template are all false, so a border that shows after reading can only
    // have got that from the file.
    CMapTemplate read;
    ASSERT_TRUE(read.ReadFile(path, &error)) << error;
    ExpectSame(read, written);
    EXPECT_FALSE(read.ShowGrid);
    EXPECT_TRUE(read.ShowBorder);

    // The binary twin reads the same.
    const std::string binary = WriteBinary([&](CMapArchive& ar) { written.Serialize(ar); });
    // WriteBinary gives the body alone, so the header with the format version has to be put in
    // front before ReadFile can recognise the file.
    WriteBytes(root.Folder().FileBytes("Templates/Binary.qlmt"), BinaryHeader(0, CMapArchive::kFormatMinor) + binary);
    CMapTemplate fromBinary;
    ASSERT_TRUE(fromBinary.ReadFile(root.Folder().File("Templates/Binary.qlmt"), &error)) << error;
    ExpectSame(fromBinary, written);
}

TEST(MapTemplateTest, MissingFlagsStayHiddenAndOldFormatsFollowTheThemeRules)
{
    CMapTemplate written = DistinctTemplate();
    // The grid is switched on before writing. If the flag were still found in the text, the read
    // would give true, so the false expected below shows that it was really missing.
    written.ShowGrid = true;
    std::string xml = WriteXml([&](CMapArchive& ar) { written.Serialize(ar); });
    // Without the grid's flag: the grid stays hidden.
    std::string noFlag = xml;
    const size_t grid = noFlag.find("<Grid>");
    ASSERT_NE(grid, std::string::npos);
    // The search starts at the grid's element, because other sections have a Show of their own.
    const size_t show = noFlag.find("<Show>", grid);
    const size_t end = noFlag.find("</Show>", show);
    ASSERT_NE(end, std::string::npos);
    // Removes the flag from its opening tag through its closing one; 7 is the length of "</Show>".
    // With show at 100 and end at 107, the count is 107 + 7 - 100 = 14 characters.
    noFlag.erase(show, end + 7 - show);
    CMapTemplate read;
    ASSERT_TRUE(ReadXml(noFlag, [&](CMapArchive& ar) { read.Serialize(ar); }));
    EXPECT_FALSE(read.ShowGrid);
    EXPECT_EQ(read.Grid, written.Grid);
    EXPECT_TRUE(read.ShowProjection);

    // A template of format 0.21 leaves the light source at its default.
    std::string old = xml;
    const size_t version = old.find(qlmtest::CurrentVersionAttribute());
    ASSERT_NE(version, std::string::npos);
    old.replace(version, 14, "version=\"0.21\"");
    CMapTemplate older;
    ASSERT_TRUE(ReadXml(old, [&](CMapArchive& ar) { older.Serialize(ar); }));
    // The light source was written as "Misty light" and its element is still in the text. The
    // empty name shows that the version alone decides whether it is read, while the theme's name
    // shows that the rest of the section was.
    EXPECT_EQ(older.Theme.GetProperties(ItemType::LightSource)->GetName().GetName(), wxString());
    EXPECT_EQ(older.Theme.GetName(), wxS("Isles"));
}

TEST(MapTemplateTest, AFailedSaveKeepsTheEarlierFileAndSaysWhy)
{
    TempFolder folder;
    const wxString path = folder.File("Isles.qlmt");
    WriteBytes(folder.FileBytes("Isles.qlmt"), "earlier template");
    CMapTemplate record = DistinctTemplate();
    // Makes the write step fail as a full disk would. The fault stays set until it is cleared, so
    // the check between uses EXPECT: a failed ASSERT would leave the test with the fault still
    // set.
    SetAtomicFileFault(AtomicFileStep::Write, ENOSPC);
    wxString error;
    EXPECT_FALSE(record.WriteFile(path, &error));
    ClearAtomicFileFault();
    EXPECT_NE(error.find(wxS("Isles.qlmt")), wxString::npos) << error;
    EXPECT_EQ(ReadBytes(folder.FileBytes("Isles.qlmt")), "earlier template");
    EXPECT_EQ(folder.Entries().size(), 1u) << "no temporary file left behind";

    // The earlier text is neither an XML nor a binary template, so reading it must fail, just as
    // reading a file that does not exist must.
    CMapTemplate unread;
    EXPECT_FALSE(unread.ReadFile(path, &error));
    EXPECT_FALSE(unread.ReadFile(folder.File("Missing.qlmt"), &error));
}

TEST(MapTemplateTest, ANewerCutShortOrForeignFileIsRefusedByName)
{
    TempFolder folder;
    const std::string xml = WriteXml([](CMapArchive& ar) { DistinctTemplate().Serialize(ar); });
    const std::string binary = WriteBinary([](CMapArchive& ar) { DistinctTemplate().Serialize(ar); });
    std::string newer = xml;
    const size_t version = newer.find(qlmtest::CurrentVersionAttribute());
    ASSERT_NE(version, std::string::npos);
    // One above the current minor version is the lowest that must be refused, so this tests the
    // limit itself.
    const int next = CMapArchive::kFormatMinor + 1;
    newer.replace(version, qlmtest::CurrentVersionAttribute().size(), "version=\"0." + std::to_string(next) + "\"");
    // Both archive forms appear twice, once with a version that is too new and once cut to a third
    // of their length. The last case has the start of a PNG image, which matches neither form.
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"Newer.qlmt", newer},
        {"NewerBinary.qlmt", BinaryHeader(0, next) + binary},
        {"CutXml.qlmt", xml.substr(0, xml.size() / 3)},
        {"CutBinary.qlmt", BinaryHeader(0, CMapArchive::kFormatMinor) + binary.substr(0, binary.size() / 3)},
        {"Foreign.qlmt", "\x89PNG\r\n\x1a\n not a template"},
    };
    for (const auto& [name, bytes] : cases) {
        SCOPED_TRACE(name);
        WriteBytes(folder.FileBytes(name), bytes);
        CMapTemplate read;
        wxString error;
        EXPECT_FALSE(read.ReadFile(folder.File(name), &error));
        EXPECT_NE(error.find(wxString::FromUTF8(name)), wxString::npos) << error;
    }
    // A newer template is not read at all.
    CMapTemplate untouched;
    // The file holds a size of 2400 by 1800 and a shown projection. Finding the defaults here
    // means that the version was refused before any section was taken over. The call also shows
    // that the error argument may be left out.
    ASSERT_FALSE(untouched.ReadFile(folder.File("Newer.qlmt")));
    EXPECT_EQ(untouched.MapSettings, CMapTemplate().MapSettings);
    EXPECT_FALSE(untouched.ShowProjection);
}

