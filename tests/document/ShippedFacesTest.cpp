// The font faces the shipped resources name (the theme's presets, the
// sample maps, and what a new map starts with) are installed as faces of
// their own: the family asked for, in the style asked for. fontconfig hands
// back the nearest face whatever is installed, and when a family lacks its
// italic or bold face the font library slants or thickens the upright one,
// which lays text out differently from the real face. A machine set up by
// tools/packages.txt must hold them all.
#include "document/TestDocument.h"
#include "document/TestFiles.h"

#include "document/AtlavantDoc.h"
#include "render/DataFolders.h"
#include "render/FolderListing.h"

#include <gtest/gtest.h>

#include <fontconfig/fontconfig.h>
#include <tinyxml2.h>

#include <wx/filename.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

using namespace qlmtest;

namespace {

// A face as a record names it.
struct NamedFace {
    std::string family;
    bool bold = false;
    bool italic = false;
    auto operator<=>(const NamedFace&) const = default;
};

std::string StyleName(bool bold, bool italic)
{
    if (bold && italic)
        return "bold italic";
    if (bold)
        return "bold";
    return italic ? "italic" : "regular";
}

// Every font record of an archive written in the XML form.
void CollectFaces(const tinyxml2::XMLElement* element, std::set<NamedFace>& out)
{
    for (; element; element = element->NextSiblingElement()) {
        if (std::string(element->Name()) == "FontProp") {
            const tinyxml2::XMLElement* face = element->FirstChildElement("Face0");
            NamedFace named;
            named.family = face && face->GetText() ? face->GetText() : "";
            if (const tinyxml2::XMLElement* bold = element->FirstChildElement("Bold"))
                named.bold = bold->IntText() != 0;
            if (const tinyxml2::XMLElement* italic = element->FirstChildElement("Italic"))
                named.italic = italic->IntText() != 0;
            if (!named.family.empty())
                out.insert(named);
        }
        CollectFaces(element->FirstChildElement(), out);
    }
}

::testing::AssertionResult FacesOfXmlFile(const std::string& path, std::set<NamedFace>& out)
{
    tinyxml2::XMLDocument xml;
    if (xml.LoadFile(path.c_str()) != tinyxml2::XML_SUCCESS)
        return ::testing::AssertionFailure() << path << " is no XML file";
    CollectFaces(xml.RootElement(), out);
    return ::testing::AssertionSuccess();
}

// The packages that hold the faces of a family, in the Debian release the
// set-up installs on.
std::string PackageOf(const NamedFace& face)
{
    if (face.family.rfind("DejaVu", 0) == 0)
        return face.italic ? "fonts-dejavu-extra" : "fonts-dejavu-core";
    return std::string();
}

std::set<std::string> ListedPackages()
{
    std::ifstream in(std::string(QLM_SOURCE_RESOURCES) + "/../tools/packages.txt");
    std::set<std::string> names;
    std::string line;
    while (std::getline(in, line))
        if (!line.empty() && line[0] != '#')
            names.insert(line);
    return names;
}

// What fontconfig gives for the face, as the drawing library asks for it.
struct MatchedFace {
    std::set<std::string> families;  // every name the face goes by
    std::string style;
    std::string file;
    int slant = FC_SLANT_ROMAN;
    int weight = FC_WEIGHT_REGULAR;
    bool embolden = false;
    bool matrix = false;  // a slant that fontconfig asks the library to apply
};

MatchedFace Match(const NamedFace& face)
{
    MatchedFace found;
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(face.family.c_str()));
    FcPatternAddInteger(pattern, FC_SLANT, face.italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcPatternAddInteger(pattern, FC_WEIGHT, face.bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    if (!match)
        return found;
    FcChar8* text = nullptr;
    for (int i = 0; FcPatternGetString(match, FC_FAMILY, i, &text) == FcResultMatch; ++i)
        found.families.insert(reinterpret_cast<const char*>(text));
    if (FcPatternGetString(match, FC_STYLE, 0, &text) == FcResultMatch)
        found.style = reinterpret_cast<const char*>(text);
    if (FcPatternGetString(match, FC_FILE, 0, &text) == FcResultMatch)
        found.file = reinterpret_cast<const char*>(text);
    (void)FcPatternGetInteger(match, FC_SLANT, 0, &found.slant);
    (void)FcPatternGetInteger(match, FC_WEIGHT, 0, &found.weight);
    FcBool embolden = FcFalse;
    if (FcPatternGetBool(match, FC_EMBOLDEN, 0, &embolden) == FcResultMatch)
        found.embolden = embolden != FcFalse;
    FcMatrix* matrix = nullptr;
    if (FcPatternGetMatrix(match, FC_MATRIX, 0, &matrix) == FcResultMatch && matrix)
        found.matrix = matrix->xy != 0 || matrix->yx != 0;
    FcPatternDestroy(match);
    return found;
}

bool SameName(const std::string& a, const std::string& b)
{
    return wxString::FromUTF8(a).IsSameAs(wxString::FromUTF8(b), false);
}

// Success when the face is installed as a face of its own.
::testing::AssertionResult IsRealFace(const NamedFace& face)
{
    const MatchedFace found = Match(face);
    bool family = false;
    for (const std::string& name : found.families)
        family = family || SameName(name, face.family);
    const bool slant = face.italic ? found.slant != FC_SLANT_ROMAN && !found.matrix : found.slant == FC_SLANT_ROMAN;
    const bool weight = face.bold ? found.weight >= FC_WEIGHT_DEMIBOLD && !found.embolden
                                  : found.weight < FC_WEIGHT_DEMIBOLD;
    if (family && slant && weight)
        return ::testing::AssertionSuccess();
    std::string names;
    for (const std::string& name : found.families)
        names += (names.empty() ? "" : ", ") + name;
    const std::string package = PackageOf(face);
    auto failure = ::testing::AssertionFailure();
    failure << "\"" << face.family << "\" " << StyleName(face.bold, face.italic) << " is not installed: fontconfig gives "
            << (found.file.empty() ? std::string("nothing") : "\"" + names + "\" " + found.style + " (" + found.file + ")");
    if (!family)
        failure << ", a substitute family";
    else if (!slant || !weight)
        failure << ", which the font library would " << (slant ? "thicken" : "slant");
    if (package.empty())
        failure << "; no package of tools/packages.txt is known to hold it";
    else
        failure << "; install the Debian package " << package << " (tools/packages.txt lists it"
                << (ListedPackages().count(package) ? "" : " not") << ")";
    return failure;
}

// The faces a map names, from its file written again in the XML form.
::testing::AssertionResult FacesOfMap(CAtlavantDoc& doc, std::set<NamedFace>& out)
{
    TempFolder folder;
    const wxString path = folder.File("map.xml");
    wxString error;
    if (!doc.SaveToPath(path, &error))
        return ::testing::AssertionFailure() << "cannot write the map as XML: " << error;
    return FacesOfXmlFile(folder.FileBytes("map.xml"), out);
}

class ShippedFaces : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_oldResources = GetResourceFolder();
        SetResourceFolder(m_resources);
    }
    void TearDown() override { SetResourceFolder(m_oldResources); }

    // Every face the shipped resources name.
    std::set<NamedFace> Named()
    {
        std::set<NamedFace> faces;
        // What a new map starts with: the label styles, the grid's and the
        // projection's labels, the factory theme.
        {
            CAtlavantDoc doc(1);
            doc.SetPrompter(&prompter);
            EXPECT_TRUE(doc.OnNewDocument());
            EXPECT_TRUE(FacesOfMap(doc, faces));
        }
        for (const char* name : {"Overland Sample", "City Sample", "Dungeon Sample"}) {
            CAtlavantDoc doc(1);
            doc.SetPrompter(&prompter);
            const wxString path = m_resources + wxS("/Sample Maps/") + name + wxS(".qlm");
            const DocumentResult opened = doc.Open(path);
            EXPECT_TRUE(opened.ok) << path << ": " << opened.message;
            if (opened.ok)
                EXPECT_TRUE(FacesOfMap(doc, faces)) << name;
        }
        // The presets of every shipped theme, as they lie in the folder.
        const wxString themes = m_resources + wxS("/Themes");
        for (const wxString& theme : ListSubFolders(themes))
            for (const wxString& preset : ListFolderFiles(JoinFolderPath(themes, theme)))
                EXPECT_TRUE(FacesOfXmlFile(preset.ToStdString(wxConvUTF8), faces));
        return faces;
    }

    wxString m_resources = wxS(QLM_SOURCE_RESOURCES);
    wxString m_oldResources;
    RecordingPrompter prompter;
};

}  // namespace

// Every face named, and every style of each family named, since the label
// tool's Bold and Italic buttons turn any label of the family into any of
// them; and the family the tests draw their labels in.
TEST_F(ShippedFaces, EveryFaceTheResourcesNameIsInstalledAsAFaceOfItsOwn)
{
    ASSERT_EQ(FcInit(), FcTrue);
    const std::set<NamedFace> named = Named();
    std::set<std::string> families;
    for (const NamedFace& face : named)
        families.insert(face.family);
    // The labels of the theme and the samples are in DejaVu Serif: a
    // collection that finds nothing proves nothing.
    EXPECT_EQ(families.count("DejaVu Serif"), 1u);
    // The tests lay labels out and measure them in DejaVu Sans.
    families.insert("DejaVu Sans");
    for (const std::string& family : families)
        for (const bool bold : {false, true})
            for (const bool italic : {false, true})
                EXPECT_TRUE(IsRealFace(NamedFace{family, bold, italic}));
}
