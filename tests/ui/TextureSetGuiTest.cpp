// A texture set: the thumbnails and names of its folder's own pictures, in
// the order the texture library keeps them, made on the first request; and
// the release before the sets are rebuilt, which first takes the thumbnails
// away from every texture picker.
#include "ui/TextureSet.h"

#include "document/TestFiles.h"
#include "render/Picture.h"
#include "render/PictureCanvas.h"
#include "render/PictureLibrary.h"
#include "ui/TexturePickerDlg.h"

#include <wx/filename.h>
#include <wx/frame.h>
#include <wx/dcmemory.h>
#include <wx/listctrl.h>

#include <filesystem>

#include "support/GuiTestSupport.h"

using namespace qlmtest;

namespace {

// Writes an 8 by 8 grey picture under a name relative to the folder. The bytes are PNG data
// whatever the extension says, so "Stone/A.jpg" is a PNG inside.
void Png(const TempFolder& folder, const std::string& name)
{
    // The parent folder must exist before the write. For one that is already there this call does
    // nothing, so several pictures can share a folder.
    std::filesystem::create_directories(std::filesystem::path(folder.FileBytes(name)).parent_path());
    WritePng(folder.File(name), 8, 8, [](int, int) { return 0xFF808080u; });
}

// Gives a set its name and folder from one path. No picture is read here: that waits for the first
// request, so a test can still change the folder afterwards.
std::unique_ptr<CTextureSet> MakeSet(const wxString& folder)
{
    auto set = std::make_unique<CTextureSet>();
    set->SetNameFromPath(folder);
    set->SetFolderPath(folder);
    return set;
}

}  // namespace

TEST(TextureSet, TheSetShowsItsOwnPicturesInTheLibrarysOrder)
{
    TempFolder art;
    for (const char* name : {"Stone/b.png", "Stone/A.jpg", "Stone/d.JPE", "Stone/.x.png", "Stone/photo.PNG",
                             "Stone/old.tar.png", "Stone/sub/c.png"})
        Png(art, name);
    WriteBytes(art.FileBytes("Stone/notes.txt"), "notes");
    WriteBytes(art.FileBytes("Stone/nodot"), "x");
    // A link back to the folder above: listing it never loops.
    std::filesystem::create_directory_symlink(art.Path() / "Stone", art.Path() / "Stone" / "sub" / "loop");
    const wxString folder = art.File("Stone");
    std::unique_ptr<CTextureSet> set = MakeSet(folder);
    EXPECT_EQ(set->GetName(), wxS("Stone"));

    wxImageList& images = set->GetImageList();
    // Left out are "d.JPE", ".x.png", "sub/c.png" and the two files that are no pictures. An
    // upper-case ".PNG" counts, and so does a name with two dots.
    const std::vector<wxString> expected = {wxS("A.jpg"), wxS("b.png"), wxS("old.tar.png"), wxS("photo.PNG")};
    EXPECT_EQ(set->GetPictureNames(), expected);
    EXPECT_EQ(images.GetImageCount(), 4);
    EXPECT_EQ(images.GetSize(), wxSize(68, 68));
    // Index i is the library's picture i of the folder.
    CPictureLibrary library;
    library.AddFolder(folder);
    std::vector<wxString> keys;
    for (int i = 0; i < library.GetCount(); ++i) {
        CPicture* picture = nullptr;
        ASSERT_TRUE(library.GetAt(i, picture));
        keys.push_back(picture->GetName());
    }
    EXPECT_EQ(keys, expected);

    // Read once: a picture added later shows only in a set built again.
    Png(art, "Stone/a.png");
    // The same address shows that the list was kept, not made again.
    EXPECT_EQ(&set->GetImageList(), &images);
    EXPECT_EQ(images.GetImageCount(), 4);
    // The four from before and the new "a.png".
    EXPECT_EQ(MakeSet(folder)->GetImageList().GetImageCount(), 5);

    // Set names are cut before the last dot.
    EXPECT_EQ(MakeSet(art.File("Old.Maps"))->GetName(), wxS("Old"));
    EXPECT_EQ(MakeSet(art.File("Stone Walls"))->GetName(), wxS("Stone Walls"));
}

TEST(TextureSet, ASingleThumbnailDrawsAsTheWholeListsAndReadsNoOtherPicture)
{
    TempFolder art;
    std::filesystem::create_directories(art.Path() / "Sea");
    WritePng(art.File("Sea/a.png"), 100, 40, [](int x, int) { return x < 50 ? 0xFFFF0000u : 0xFF0000FFu; });
    // The largest x or y is 29, and 29 * 8 = 232 still fits a byte, so neither gradient spills
    // into the next channel.
    WritePng(art.File("Sea/b.png"), 30, 30, [](int x, int y) { return 0xFF000000u | unsigned(x * 8) << 8 | unsigned(y * 8); });
    // An unreadable picture keeps its index: the list below counts three, and drawing index 2
    // succeeds.
    WriteBytes(art.FileBytes("Sea/c.png"), "not a picture");
    // Returns whether anything was drawn, with the RGB bytes of the whole bitmap. A 68 pixel
    // thumbnail at (1, 1) leaves a border of one pixel in 70, so a shifted drawing would differ
    // too.
    const auto drawn = [](CTextureSet& set, int index) {
        wxBitmap bitmap(70, 70);
        wxMemoryDC dc(bitmap);
        dc.SetBackground(*wxWHITE_BRUSH);
        // A new bitmap's pixels are undefined; without clearing them two equal drawings could
        // compare unequal.
        dc.Clear();
        const bool any = set.DrawThumbnail(index, dc, 1, 1, wxIMAGELIST_DRAW_NORMAL | wxIMAGELIST_DRAW_TRANSPARENT);
        // The bitmap has to leave the device context before its pixels are read.
        dc.SelectObject(wxNullBitmap);
        const wxImage image = bitmap.ConvertToImage();
        return std::make_pair(any, std::vector<unsigned char>(image.GetData(), image.GetData() + 70 * 70 * 3));
    };
    std::unique_ptr<CTextureSet> alone = MakeSet(art.File("Sea"));
    std::unique_ptr<CTextureSet> whole = MakeSet(art.File("Sea"));
    whole->GetImageList();
    // Starts in the middle, so that no drawing relies on the pictures before it having been drawn.
    for (int index : {1, 0, 2}) {
        const auto one = drawn(*alone, index);
        EXPECT_TRUE(one.first) << index;
        EXPECT_EQ(one, drawn(*whole, index)) << index;
    }
    // Has to come before GetImageList() below, which makes the list.
    EXPECT_FALSE(alone->HasImageList());
    EXPECT_FALSE(drawn(*alone, 3).first) << "beyond the pictures";
    EXPECT_FALSE(drawn(*alone, -1).first);
    // Once the list is made the sample draws from it.
    EXPECT_EQ(alone->GetImageList().GetImageCount(), 3);
    EXPECT_EQ(drawn(*alone, 1), drawn(*whole, 1));
}

TEST(TextureSet, AFolderThatWentGivesNoPictures)
{
    TempFolder art;
    Png(art, "Gone/a.png");
    std::unique_ptr<CTextureSet> set = MakeSet(art.File("Gone"));
    std::filesystem::remove_all(art.Path() / "Gone");
    EXPECT_EQ(set->GetImageList().GetImageCount(), 0);
    EXPECT_TRUE(set->GetPictureNames().empty());
}

TEST(TextureSet, ReleasingTheSetsFirstTakesTheirThumbnailsFromEveryPicker)
{
    TempFolder art;
    Png(art, "Stone/a.png");
    Png(art, "Stone/b.png");
    // Declared before the frame, hence destroyed after it: the picker keeps a pointer to this
    // vector.
    std::vector<std::unique_ptr<CTextureSet>> sets;
    sets.push_back(MakeSet(art.File("Stone")));
    wxFrame frame(nullptr, wxID_ANY, wxS("pickers"));
    auto* picker = new CTexturePickerDlg(&sets, &frame, ID_TEXTURE_PICKER_DLG, wxString());
    picker->SelectTextureSet(0);
    picker->Show();
    Flush();
    ASSERT_EQ(picker->GetPictureList()->GetItemCount(), 2);
    // The control shows the set's own list, not a copy, so a set destroyed first would leave it a
    // dangling pointer.
    ASSERT_EQ(picker->GetPictureList()->GetImageList(wxIMAGE_LIST_NORMAL), &sets[0]->GetImageList());

    ReleaseTextureSets(sets);
    EXPECT_TRUE(sets.empty());
    EXPECT_FALSE(picker->IsShown());
    EXPECT_EQ(picker->GetPictureList()->GetItemCount(), 0);
    EXPECT_EQ(picker->GetPictureList()->GetImageList(wxIMAGE_LIST_NORMAL), nullptr);
    // The picker takes the rebuilt sets.
    sets.push_back(MakeSet(art.File("Stone")));
    // The vector was refilled behind the picker's back, so its choice of sets is brought up to
    // date before one is selected.
    picker->UpdateSetChoice();
    picker->SelectTextureSet(0);
    EXPECT_EQ(picker->GetPictureList()->GetItemCount(), 2);
    picker->Destroy();
}
