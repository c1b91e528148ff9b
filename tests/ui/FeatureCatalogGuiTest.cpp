// The catalogue of the feature library: which sets, categories and files a
// scan takes and in which order, the switched-off sets, a library beyond
// any fixed table size, and the thumbnails of each category.
#include "ui/FeatureCatalog.h"

#include "document/TestFiles.h"
#include "render/PictureCanvas.h"

#include <wx/imaglist.h>

#include <filesystem>

#include "support/GuiTestSupport.h"

namespace {

namespace fs = std::filesystem;

// Each test builds a library on disk as set/category/file below a temporary folder and then scans
// it. The pictures must be in place before Scan, which each test calls itself.
class FeatureCatalogTest : public ::testing::Test {
protected:
    void Picture(const std::string& path, int size = 12)
    {
        fs::create_directories((root.Path() / path).parent_path());
        qlmtest::WritePng(root.File(path), size, size);
    }
    // Writes bytes that are no picture, under whatever extension the path has.
    void Text(const std::string& path)
    {
        fs::create_directories((root.Path() / path).parent_path());
        qlmtest::WriteBytes(root.FileBytes(path), "not a picture");
    }
    wxString Folder() const { return root.File(""); }
    // Names in index order, so comparing the whole vector checks the order as well as the
    // contents.
    std::vector<wxString> Sets() const
    {
        std::vector<wxString> names;
        for (int s = 0; s < catalog.GetSetCount(); ++s)
            names.push_back(catalog.GetSetName(s));
        return names;
    }
    std::vector<wxString> Files(int s, int c) const
    {
        std::vector<wxString> names;
        for (const CFeatureCatalog::File& file : catalog.GetFiles(s, c))
            names.push_back(file.Name);
        return names;
    }

    qlmtest::TempFolder root;
    CFeatureCatalog catalog;
};

TEST_F(FeatureCatalogTest, ScanTakesVisibleSetsWithPicturesInCharacterOrder)
{
    Picture("a set/Trees/Oak.png");
    Picture("B set/Rocks/Boulder.png");
    Picture("B set/Rocks/X.PNG");
    Text("B set/Rocks/notes.txt");
    Text("B set/Rocks/NoExtension");
    Picture(".hidden/Trees/Oak.png");
    Picture("a set/.secret/Oak.png");
    fs::create_directories(root.Path() / "empty set" / "Nothing");
    Text("text only/Notes/readme.txt");
    Picture("off/Trees/Oak.png");
    Picture("my.dotted set/Trees/Oak.svg");

    // The second argument gives switched-off sets by full path, not by name alone, so a set of the
    // same name in another folder is unaffected.
    catalog.Scan({Folder()}, {root.File("off")});

    // Character codes: capitals before small letters.
    EXPECT_EQ(Sets(), (std::vector<wxString>{wxS("B set"), wxS("a set"), wxS("my.dotted set")}));
    ASSERT_EQ(catalog.GetCategoryCount(0), 1);
    EXPECT_EQ(catalog.GetCategoryName(0, 0), wxS("Rocks"));
    EXPECT_EQ(Files(0, 0), (std::vector<wxString>{wxS("Boulder.png"), wxS("X.PNG")}));
    // The extension is stored in small letters, while the name and the path keep the spelling on
    // disk.
    EXPECT_EQ(catalog.GetFiles(0, 0)[1].Extension, wxS(".png"));
    EXPECT_EQ(catalog.GetFiles(0, 0)[1].Path, root.File("B set/Rocks/X.PNG"));
    ASSERT_EQ(catalog.GetCategoryCount(1), 1) << "the hidden category is left out";
    EXPECT_EQ(catalog.GetFiles(2, 0)[0].Extension, wxS(".svg"));

    int s = -1, c = -1, k = -1;
    EXPECT_TRUE(catalog.Locate(wxS("B set"), wxS("Rocks"), wxS("X.PNG"), s, c, k));
    // B set is set 0, Rocks its category 0, and X.PNG comes second there after Boulder.png.
    EXPECT_EQ((std::vector<int>{s, c, k}), (std::vector<int>{0, 0, 1}));
    EXPECT_FALSE(catalog.Locate(wxS("off"), wxS("Trees"), wxS("Oak.png"), s, c, k));
}

TEST_F(FeatureCatalogTest, ASetSwitchedOffInOneFolderStillShowsFromTheOther)
{
    qlmtest::TempFolder user;
    Picture("Shared/Trees/Oak.png");
    fs::create_directories(user.Path() / "Shared" / "Trees");
    qlmtest::WritePng(user.File("Shared/Trees/Pine.png"), 8, 8);

    // Both folders hold a set called Shared. Only the path in the first is switched off, so one
    // set remains, with the second folder's picture alone.
    catalog.Scan({Folder(), user.File("")}, {root.File("Shared")});
    ASSERT_EQ(catalog.GetSetCount(), 1);
    EXPECT_EQ(Files(0, 0), std::vector<wxString>{wxS("Pine.png")});

    catalog.Scan({Folder(), user.File("")}, {root.File("Shared"), user.File("Shared")});
    EXPECT_EQ(catalog.GetSetCount(), 0);
}

TEST_F(FeatureCatalogTest, TheTablesGrowWithTheLibrary)
{
    // More sets, and more categories in a set, than any fixed table of 200.
    for (int i = 0; i < 205; ++i)
        Picture(std::string("Set ") + std::to_string(1000 + i) + "/Trees/Oak.png", 2);
    // Set 1000 already has Trees from the loop above, so it ends with 203 + 1 = 204 categories.
    // Trees sorts after the Category names, which puts Category 1202 at index 202. The numbers all
    // have four digits, so character order is also numeric order.
    for (int i = 0; i < 203; ++i)
        Picture(std::string("Set 1000/Category ") + std::to_string(1000 + i) + "/Oak.png", 2);

    catalog.Scan({Folder()});
    EXPECT_EQ(catalog.GetSetCount(), 205);
    EXPECT_EQ(catalog.GetSetName(204), wxS("Set 1204"));
    EXPECT_EQ(catalog.GetCategoryCount(0), 204);
    EXPECT_EQ(catalog.GetCategoryName(0, 202), wxS("Category 1202"));
}

TEST_F(FeatureCatalogTest, ThumbnailsStayAlignedWithTheirFilesAndFollowTheSize)
{
    Picture("Set/Trees/A.png", 40);
    Text("Set/Trees/B.png");  // damaged: the broken-link thumbnail
    Picture("Set/Trees/C.png", 20);
    catalog.Scan({Folder()});
    // The damaged file is taken too: the scan does not need the contents to decode.
    ASSERT_EQ(catalog.GetFiles(0, 0).size(), 3u);

    for (int edge : {44, 58, 88}) {
        wxGenericImageList* thumbs = catalog.EnsureThumbnails(0, 0, edge);
        ASSERT_NE(thumbs, nullptr);
        // One image for each file, the damaged one included, keeps image i the picture of file i;
        // a skipped file would shift those after it.
        EXPECT_EQ(thumbs->GetImageCount(), 3) << edge;
        EXPECT_EQ(thumbs->GetSize(), wxSize(edge, edge));
        EXPECT_EQ(catalog.EnsureThumbnails(0, 0, edge), thumbs) << "made once per size";
    }
    // Indices past the last category or set give null.
    EXPECT_EQ(catalog.EnsureThumbnails(0, 1, 44), nullptr);
    EXPECT_EQ(catalog.EnsureThumbnails(3, 0, 44), nullptr);
}

}  // namespace
