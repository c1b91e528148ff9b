/*
 * Checks how pictures and font faces that a map names but that cannot be found get replaced, both
 * through direct calls and by opening a saved map. A picture is looked for near the map first and
 * asked about when that fails, while a missing face is asked about straight away. The opening
 * tests take one path: build a document, save it in a temporary folder, put picture files there,
 * then open the map in a second document whose prompter is already set. The recording prompter
 * plays the user: its answers are filled in before the call, and the questions it received are
 * compared afterwards.
 */
#include "document/MissingFiles.h"

#include "document/TestDocument.h"
#include "document/TestFiles.h"
#include "records/PropertyValues.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <iterator>

using namespace qlmtest;

namespace {

// The name "old" is a marker: a test can tell from it whether relinking also renewed the name or
// changed the path alone.
CImageProp Picture(const wxString& path, bool show = true)
{
    CImageProp picture;
    picture.SetShow(show);
    picture.SetPath(path);
    picture.SetName(wxS("old"));
    return picture;
}

// Creates the parent folders first, because names such as "m/bg/sky.jpg" lie in folders that do
// not exist yet. The content is plain text rather than image data, so the tests that use it are
// about paths and names, not about loading a picture.
void Touch(const TempFolder& folder, const std::string& name)
{
    std::filesystem::create_directories(std::filesystem::path(folder.FileBytes(name)).parent_path());
    WriteBytes(folder.FileBytes(name), "picture");
}

CImageProp CanvasPicture(CAtlavantDoc& doc)
{
    return doc.GetDocVars().GetCanvas().CopyProperties().GetImage();
}

}  // namespace

TEST(MissingFilesTest, MovedPictureIsFoundBesideTheMapThenInItsOldFolderThenByAsking)
{
    TempFolder folder;
    const wxString map = folder.File("new");
    struct Case {
        const char* present;  // file made below the temporary folder, or null
        const char* old;      // the stored path
        bool show;
        const char* located;  // the user's pick
        const char* expected; // the path afterwards, below the folder when relative
        bool asked;
    };
    // With the map in "new", the stored /old/art/rock.png is tried as new/rock.png and then as
    // new/art/rock.png, the last folder of the old path carried over below the map's own.
    // Stone.PNG lies in "x", outside that search, and has another name, so only the user's pick
    // can lead to it.
    const Case cases[] = {
        {"new/rock.png", "/old/art/rock.png", true, "", "new/rock.png", false},
        {"new/art/rock.png", "/old/art/rock.png", true, "", "new/art/rock.png", false},
        {"new/bg/sky.jpg", "/old/bg/sky.jpg", true, "", "new/bg/sky.jpg", false},
        {nullptr, "/old/art/rock.png", false, "", "/old/art/rock.png", false},  // hidden: left alone
        {nullptr, "/old/art/rock.png", true, "", "/old/art/rock.png", true},    // answered No
        {"x/Stone.PNG", "/old/art/rock.png", true, "x/Stone.PNG", "x/Stone.PNG", true},
        {"here.png", "here.png", true, "", "here.png", false},  // exists: nothing to do
    };
    for (const Case& c : cases) {
        TempFolder files;
        if (c.present)
            Touch(files, c.present);
        // A path with a leading slash is taken as it stands, and any other is placed in this
        // case's temporary folder. One column can so hold both an untouched old path and a newly
        // found file.
        auto below = [&](const char* path) {
            return path[0] == '/' ? wxString::FromUTF8(path) : files.File(path);
        };
        RecordingPrompter prompter;
        // An empty located file stands for the answer No.
        prompter.locatedFile = *c.located ? files.File(c.located) : wxString();
        // Where the old path equals the file made, as with here.png, the stored path must point
        // into the temporary folder, or the picture would not exist and the case would turn into a
        // search.
        CImageProp picture = Picture(c.present && std::string(c.old) == c.present ? files.File(c.old)
                                                                                   : wxString::FromUTF8(c.old),
                                     c.show);
        // Taken before the call, which rewrites the picture in place; both the expected result and
        // the expected question are built from this old path.
        const wxString before = picture.GetPath();
        const bool changed = ResolveMissingPicture(picture, files.File("new"), &prompter);
        SCOPED_TRACE(c.old);
        EXPECT_EQ(picture.GetPath(), below(c.expected));
        // The return value has to agree with what happened to the path: true for a relinked
        // picture, false for one that is hidden, declined or already present.
        EXPECT_EQ(changed, picture.GetPath() != before);
        ASSERT_EQ(prompter.locateQuestions.size(), c.asked ? 1u : 0u);
        if (c.asked)
            EXPECT_EQ(prompter.locateQuestions[0], MissingPictureQuestion(before));
        // Picking Stone.PNG replaces the name "old" with "png", in lower case although the file's
        // ending is in capitals.
        if (*c.located)
            EXPECT_EQ(picture.GetName(), wxS("png"));
    }
}

TEST(MissingFilesTest, OpeningAMovedMapRelinksItsCanvasPictureWithoutAsking)
{
    TempFolder folder;
    auto doc = NewMap();
    // The stored folder does not exist, but its last part, "bg", does exist below the map's new
    // folder once the picture is put there, and that is how it is found.
    SetCanvasPicture(*doc, wxS("/nonexistent-qlm/bg/sky.jpg"));
    std::filesystem::create_directories(folder.FileBytes("m"));
    ASSERT_TRUE(doc->Save(folder.File("m/map.qlm")).ok);
    Touch(folder, "m/bg/sky.jpg");

    CAtlavantDoc reopened(1u);
    RecordingPrompter prompter;
    // The prompter has to be in place before Open, since the missing files are dealt with during
    // that call.
    reopened.SetPrompter(&prompter);
    ASSERT_TRUE(reopened.Open(folder.File("m/map.qlm")).ok);
    EXPECT_EQ(CanvasPicture(reopened).GetPath(), folder.File("m/bg/sky.jpg"));
    EXPECT_TRUE(prompter.locateQuestions.empty());
    // Relinking while opening does not count as an edit, even though the path in memory now
    // differs from the one in the file.
    EXPECT_FALSE(reopened.IsModified());
}

namespace {

CImageProp LandmassPicture(const CLandmassItem& landmass)
{
    return landmass.GetLandmassProperties().GetBackgroundImage();
}

}  // namespace

// Ten landmasses and the canvas name one missing file, an eleventh another:
// one question for each file, and what the user picked goes to every
// picture that named it. A file no one picks stays missing everywhere
// without a second question.
TEST(MissingFilesTest, APictureManyItemsShareIsAskedForOnceAndRelinkedEverywhere)
{
    TempFolder folder;
    auto doc = NewMap();
    const wxString rock = wxS("/nonexistent-qlm/art/rock.png");
    const wxString sand = wxS("/nonexistent-qlm/art/sand.png");
    for (int i = 0; i < 11; ++i) {
        CLandmassItem* landmass = AddLandmass(*doc, 10.0f * i, 0, 5, 5);
        CLandmassProperties properties = landmass->GetLandmassProperties();
        // The rounds 0 to 9 name the rock picture and round 10 the sand picture. The properties
        // are a copy, so the change reaches the landmass only through ApplyProperties.
        properties.SetBackgroundImage(Picture(i < 10 ? rock : sand));
        landmass->ApplyProperties(&properties);
    }
    SetCanvasPicture(*doc, rock);
    std::filesystem::create_directories(folder.FileBytes("m"));
    ASSERT_TRUE(doc->Save(folder.File("m/map.qlm")).ok);
    Touch(folder, "x/Stone.PNG");

    CAtlavantDoc reopened(1u);
    RecordingPrompter prompter;
    // The prompter has this one answer for both questions, which is why the sand picture ends up
    // at Stone.PNG as well.
    prompter.locatedFile = folder.File("x/Stone.PNG");
    reopened.SetPrompter(&prompter);
    ASSERT_TRUE(reopened.Open(folder.File("m/map.qlm")).ok);
    EXPECT_EQ(prompter.locateQuestions, (std::vector<wxString>{MissingPictureQuestion(rock), MissingPictureQuestion(sand)}));
    const auto& items = reopened.GetDocVars().GetItems();
    // The eleven landmasses added here follow the base landmass of a new map at index 0, so the
    // loops start at 1.
    ASSERT_EQ(items.size(), 12u);
    for (size_t i = 1; i < items.size(); ++i) {
        EXPECT_EQ(LandmassPicture(*items[i]).GetPath(), folder.File("x/Stone.PNG")) << i;
        EXPECT_EQ(LandmassPicture(*items[i]).GetName(), wxS("png")) << i;
    }
    EXPECT_EQ(CanvasPicture(reopened).GetPath(), folder.File("x/Stone.PNG"));

    // Answered No: asked once, and every picture keeps its path.
    CAtlavantDoc declined(1u);
    // With no located file set, this prompter declines. The map on disk still holds the old paths,
    // because the document relinked above was never saved.
    RecordingPrompter no;
    declined.SetPrompter(&no);
    ASSERT_TRUE(declined.Open(folder.File("m/map.qlm")).ok);
    EXPECT_EQ(no.locateQuestions.size(), 2u);
    // Items 1 to 10 are the ones that name the rock picture; item 11 names the sand picture.
    for (size_t i = 1; i < 11; ++i)
        EXPECT_EQ(LandmassPicture(*declined.GetDocVars().GetItems()[i]).GetPath(), rock) << i;
    EXPECT_EQ(CanvasPicture(declined).GetPath(), rock);
}

namespace {

// Uses of faces over the list of faces, recording the replacements.
struct FaceUses {
    explicit FaceUses(std::vector<wxString> list) : faces(std::move(list))
    {
        // Each callback keeps this object's address and an index and writes back into its list. A
        // copied or moved FaceUses would still have callbacks that write into the object they were
        // made in.
        for (size_t i = 0; i < faces.size(); ++i)
            uses.push_back({faces[i], [this, i](const wxString& face) { faces[i] = face; }});
    }
    std::vector<wxString> faces;
    std::vector<FontFaceUse> uses;
};

}  // namespace

TEST(MissingFilesTest, MissingFacesAreAskedForOnceAndReplacedEverywhere)
{
    RecordingPrompter prompter;
    prompter.knowsFaces = true;
    prompter.installedFaces = {wxS("Arial"), wxS("Times New Roman"), wxS("Garamond")};
    // The answers are used in the order of the questions: Garamond for "Gone", and an empty one,
    // which declines, for "Other".
    prompter.fontAnswers = {wxS("Garamond"), wxS("")};
    FaceUses faces({wxS("ARIAL"), wxS("Gone"), wxS("arial"), wxS("Other"), wxS("Gone"), wxS("times new roman")});
    ReplaceMissingFaces(faces.uses, &prompter);
    EXPECT_EQ(prompter.fontQuestions, (std::vector<wxString>{wxS("Gone"), wxS("Other")}));
    // The first question offers the default face, the next the face picked.
    EXPECT_EQ(prompter.offeredFaces, (std::vector<wxString>{wxS("Times New Roman"), wxS("Garamond")}));
    // Both uses of "Gone" change after a single question, "Other" keeps its face, and the names
    // that differ from an installed face only in case keep their own spelling.
    EXPECT_EQ(faces.faces, (std::vector<wxString>{wxS("ARIAL"), wxS("Garamond"), wxS("arial"), wxS("Other"),
                                                  wxS("Garamond"), wxS("times new roman")}));

    // All installed, or nobody to tell: no question.
    RecordingPrompter quiet;
    quiet.knowsFaces = true;
    quiet.installedFaces = {wxS("Gone"), wxS("Other")};
    // The temporary FaceUses lives until the end of the whole statement, so its callbacks stay
    // valid throughout the call.
    ReplaceMissingFaces(FaceUses({wxS("gone"), wxS("OTHER")}).uses, &quiet);
    RecordingPrompter unknowing;
    ReplaceMissingFaces(FaceUses({wxS("Gone")}).uses, &unknowing);
    EXPECT_TRUE(quiet.fontQuestions.empty());
    EXPECT_TRUE(unknowing.fontQuestions.empty());
}

TEST(MissingFilesTest, OpeningAMapReplacesMissingLabelStyleFaces)
{
    TempFolder folder;
    auto doc = NewMap();
    CLabelStyleSet& styles = doc->GetDocVars().GetLabelStyles();
    const wxString installed = styles.GetFont(LABEL_STYLE_LANDMASS).GetFace();
    // Two styles share the lost face, so that one answer has to reach both.
    for (int style : {LABEL_STYLE_ROAD, LABEL_STYLE_WATER}) {
        CFontProp font = styles.GetFont(style);
        font.SetFace(wxS("Lost Face"));
        styles.SetFont(style, font);
    }
    CFontProp upper = styles.GetFont(LABEL_STYLE_RIVER);
    upper.SetFace(installed.Upper());
    styles.SetFont(LABEL_STYLE_RIVER, upper);
    ASSERT_TRUE(doc->Save(folder.File("map.qlm")).ok);

    CAtlavantDoc reopened(1u);
    RecordingPrompter prompter;
    prompter.knowsFaces = true;
    // The list is built from the styles as changed above, with the upper-case river face among
    // them, which leaves "Lost Face" as the one label style face that counts as missing.
    for (int style = 0; style < CLabelStyleSet::kStyleCount; ++style)
        if (styles.GetFont(style).GetFace() != wxS("Lost Face"))
            prompter.installedFaces.push_back(styles.GetFont(style).GetFace());
    prompter.installedFaces.push_back(wxS("Found Face"));
    prompter.fontAnswers = {wxS("Found Face")};
    reopened.SetPrompter(&prompter);
    ASSERT_TRUE(reopened.Open(folder.File("map.qlm")).ok);
    EXPECT_EQ(prompter.fontQuestions, (std::vector<wxString>{wxS("Lost Face")}));
    const CLabelStyleSet& read = reopened.GetDocVars().GetLabelStyles();
    EXPECT_EQ(read.GetFont(LABEL_STYLE_ROAD).GetFace(), wxS("Found Face"));
    EXPECT_EQ(read.GetFont(LABEL_STYLE_WATER).GetFace(), wxS("Found Face"));
    EXPECT_EQ(read.GetFont(LABEL_STYLE_RIVER).GetFace(), installed.Upper());
}

TEST(MissingFilesTest, OpeningAMovedMapRelinksLandmassPicturesButTheBaseOne)
{
    TempFolder folder;
    auto doc = NewMap();
    // The base landmass is never relinked; the others are, and a file two
    // of them use is asked about once.
    const struct {
        const char* old;
        bool show;
    } pictures[] = {
        {"/nonexistent-qlm/art/base.png", true},   // the base landmass
        {"/nonexistent-qlm/art/rock.png", true},   // found beside the map
        {"/nonexistent-qlm/art/gone.png", true},   // asked about
        {"/nonexistent-qlm/art/gone.png", true},   // not asked about again
        {"/nonexistent-qlm/art/hidden.png", false},
    };
    // Starts at 1 because the new map already has its base landmass, which takes the first entry
    // of the table.
    for (size_t i = 1; i < std::size(pictures); ++i)
        AddLandmass(*doc, 10.0f * i, 10, 5, 5);
    auto& items = doc->GetDocVars().GetItems();
    ASSERT_EQ(items.size(), std::size(pictures));
    for (size_t i = 0; i < items.size(); ++i) {
        CLandmassProperties properties = items[i]->GetLandmassProperties();
        properties.SetBackgroundImage(Picture(wxString::FromUTF8(pictures[i].old), pictures[i].show));
        items[i]->ApplyProperties(&properties);
    }
    std::filesystem::create_directories(folder.FileBytes("m"));
    ASSERT_TRUE(doc->Save(folder.File("m/map.qlm")).ok);
    Touch(folder, "m/rock.png");
    // Files for the base and the hidden picture do lie beside the map, where a search would find
    // them. Their unchanged paths below therefore show that these two were skipped, not that
    // nothing was found.
    Touch(folder, "m/base.png");
    Touch(folder, "m/hidden.png");

    CAtlavantDoc reopened(1u);
    RecordingPrompter prompter;
    reopened.SetPrompter(&prompter);
    ASSERT_TRUE(reopened.Open(folder.File("m/map.qlm")).ok);
    auto pathOf = [&](size_t i) {
        return reopened.GetDocVars().GetItems()[i]->GetLandmassProperties().GetBackgroundImage().GetPath();
    };
    EXPECT_EQ(pathOf(0), wxS("/nonexistent-qlm/art/base.png"));
    EXPECT_EQ(pathOf(1), folder.File("m/rock.png"));
    EXPECT_EQ(pathOf(2), wxS("/nonexistent-qlm/art/gone.png"));
    EXPECT_EQ(pathOf(3), wxS("/nonexistent-qlm/art/gone.png"));
    EXPECT_EQ(pathOf(4), wxS("/nonexistent-qlm/art/hidden.png"));
    // A single question, though items 2 and 3 both name the file: the refusal given for the first
    // holds for the second too.
    EXPECT_EQ(prompter.locateQuestions,
              (std::vector<wxString>{MissingPictureQuestion(wxS("/nonexistent-qlm/art/gone.png"))}));
}
