// The relink-image dialog over a small Features folder: the art sets and
// categories it lists, the pictures of a category with their thumbnails,
// a set without categories, and what Relink, No, Yes and Cancel return.
#include "ui/RelinkImageDlg.h"

#include "document/TestFiles.h"
#include "render/DataFolders.h"
#include "render/PictureCanvas.h"
#include "ui/PictureGrid.h"
#include "ui/ThemeColors.h"

#include <wx/button.h>
#include <wx/imaglist.h>
#include <wx/listctrl.h>
#include <wx/stattext.h>

#include <filesystem>

#include "support/GuiTestSupport.h"
#include "support/PictureRows.h"

namespace {

using qlmtest::UserHook;

// Gives each test its own Features tree and points the data folders at it. Cartography is a set
// with two categories, alpine a set whose picture lies directly in it; the hidden folders, the
// third level and the files that are not pictures are there to be left out. Each picture in Trees
// has a colour of its own, by which its thumbnail is recognised.
class RelinkImageDlgTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Both paths are saved before anything can fail. The ASSERT below may leave SetUp early,
        // and TearDown still runs then, so it must already have the old values to put back.
        m_oldRoot = GetDataRoot();
        m_oldUser = GetUserDataFolder();
        const std::filesystem::path features = root.Path() / "Features";
        std::filesystem::create_directories(features / "Cartography" / "Trees" / "deeper");
        std::filesystem::create_directories(features / "Cartography" / "Hills");
        std::filesystem::create_directories(features / "Cartography" / ".cache");
        std::filesystem::create_directories(features / "alpine");
        std::filesystem::create_directories(features / ".hidden set");
        const std::string trees = "Features/Cartography/Trees/";
        qlmtest::WritePng(root.File(trees + "Pine.png"), 30, 30, [](int, int) { return 0xFFFF0000; });
        {
            // One flat colour survives JPEG compression nearly unchanged, which lets the thumbnail
            // check work with a small tolerance.
            Gdiplus::Bitmap green(30, 30, Gdiplus::PixelFormat32bppARGB);
            for (int y = 0; y < 30; ++y)
                for (int x = 0; x < 30; ++x)
                    green.SetPixel(x, y, Gdiplus::Color(0xFF00FF00));
            ASSERT_EQ(green.Save(root.File(trees + "Oak.jpg").ToStdWstring(), L"image/jpeg"), Gdiplus::Ok);
        }
        qlmtest::WriteBytes(root.FileBytes(trees + "Bush.svg"),
                            "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"20\" height=\"20\">"
                            "<rect width=\"20\" height=\"20\" fill=\"#0000ff\"/></svg>");
        qlmtest::WritePng(root.File(trees + "ELM.PNG"), 10, 10, [](int, int) { return 0xFFFFFF00; });
        qlmtest::WriteBytes(root.FileBytes(trees + "notes.txt"), "not a picture");
        qlmtest::WriteBytes(root.FileBytes(trees + "README"), "no extension");
        qlmtest::WritePng(root.File(trees + ".hidden.png"), 10, 10);
        qlmtest::WritePng(root.File("Features/alpine/Peak.png"), 10, 10);
        // Both folders name the same place, and the tests still expect each set and picture to be
        // listed once.
        SetDataRoot(root.File(""));
        SetUserDataFolder(root.File(""));
    }
    void TearDown() override
    {
        // The temporary folder is a member and goes only after TearDown, so the paths are restored
        // while it still exists.
        SetDataRoot(m_oldRoot);
        SetUserDataFolder(m_oldUser);
    }

    static CFeatureImageRef Current() { return CFeatureImageRef(wxS("Old Set"), wxS("Old Category"), wxS("Old.png")); }
    // Selects list items as a Ctrl-click does.
    static void SelectPicture(CRelinkImageDlg* dialog, long item, bool on = true)
    {
        // The mask holds the selected bit alone, so the item's focus and the selection of other
        // items stay as they are. Calling this twice therefore selects two pictures.
        dialog->GetPictureList()->SetItemState(item, on ? wxLIST_STATE_SELECTED : 0, wxLIST_STATE_SELECTED);
    }
    // Keeps the list's own order, so comparing the result checks the sorting too.
    static std::vector<wxString> Names(CRelinkImageDlg* dialog)
    {
        std::vector<wxString> names;
        for (long i = 0; i < dialog->GetPictureList()->GetItemCount(); ++i)
            names.push_back(dialog->GetPictureList()->GetItemText(i));
        return names;
    }

    qlmtest::TempFolder root;
    wxString m_oldRoot, m_oldUser;
};

TEST_F(RelinkImageDlgTest, SetsCategoriesAndPicturesAreListedInCharacterOrder)
{
    CRelinkImageDlg dialog(0, nullptr);
    dialog.SetImageRef(Current());
    // The dialog is never shown here, so the initialisation that showing it would trigger is
    // started by hand.
    dialog.InitDialog();

    // Capitals first; hidden folders and the third level left out.
    const std::vector<CArtFolder>& sets = dialog.GetArtSets();
    ASSERT_EQ(sets.size(), 2u);
    // Character codes decide, not the alphabet: C is 67 and a is 97, so Cartography comes before
    // alpine.
    EXPECT_EQ(sets[0].GetName(), wxS("Cartography"));
    EXPECT_EQ(sets[0].GetEntries(), (std::vector<wxString>{wxS("Hills"), wxS("Trees")}));
    EXPECT_EQ(sets[1].GetName(), wxS("alpine"));
    EXPECT_TRUE(sets[1].GetEntries().empty());
    EXPECT_FALSE(dialog.GetRelinkButton()->IsEnabled());
    EXPECT_EQ(dialog.GetPictureList()->GetItemCount(), 0);

    EXPECT_EQ(dialog.GetCurrentImageLabel()->GetLabel(),
              wxS("Current Image Information\n\nArt Set: Old Set\nCategory: Old Category\nImage Name: Old.png"));

    // A category: raster and SVG pictures, upper-case extensions too, each
    // with its own thumbnail of 70 x 70.
    dialog.GetTree()->SelectItem(dialog.FindNode(wxS("Cartography"), wxS("Trees")));
    // notes.txt, README and .hidden.png lie in the same folder and must not appear.
    EXPECT_EQ(Names(&dialog), (std::vector<wxString>{wxS("Bush.svg"), wxS("ELM.PNG"), wxS("Oak.jpg"), wxS("Pine.png")}));
    wxImageList* thumbs = dialog.GetThumbnails();
    ASSERT_NE(thumbs, nullptr);
    ASSERT_EQ(thumbs->GetImageCount(), 4);
    EXPECT_EQ(thumbs->GetSize(), wxSize(70, 70));
    const struct {
        long item;
        unsigned char r, g, b;
    } looks[] = {{0, 0, 0, 255}, {1, 255, 255, 0}, {2, 0, 255, 0}, {3, 255, 0, 0}};
    for (const auto& look : looks) {
        wxListItem info;
        info.SetId(look.item);
        // GetItem fills in only what the mask asks for. The image index is read from the item
        // because it need not equal the item's position; a mix-up between pictures and thumbnails
        // would show as a wrong colour.
        info.SetMask(wxLIST_MASK_IMAGE);
        ASSERT_TRUE(dialog.GetPictureList()->GetItem(info));
        const wxImage image = thumbs->GetBitmap(info.GetImage()).ConvertToImage();
        SCOPED_TRACE(look.item);
        // Pixel 35, 35 is the middle of a 70 x 70 thumbnail and lies inside the picture whether it
        // is enlarged or merely centred: even the 10 pixel ELM.PNG, centred, would span 30 to 39.
        // The margin of 12 allows for JPEG and scaling losses.
        EXPECT_NEAR(image.GetRed(35, 35), look.r, 12);
        EXPECT_NEAR(image.GetGreen(35, 35), look.g, 12);
        EXPECT_NEAR(image.GetBlue(35, 35), look.b, 12);
    }

    // A set with categories shows nothing; one without lists its own.
    SelectPicture(&dialog, 0);
    EXPECT_TRUE(dialog.GetRelinkButton()->IsEnabled());
    // A picture is selected at this point. Moving to the set node empties the list, so the button
    // has to go off with it, or Relink would be offered without a picture.
    dialog.GetTree()->SelectItem(dialog.FindNode(wxS("Cartography")));
    EXPECT_EQ(dialog.GetPictureList()->GetItemCount(), 0);
    EXPECT_FALSE(dialog.GetRelinkButton()->IsEnabled());
    dialog.GetTree()->SelectItem(dialog.FindNode(wxS("alpine")));
    EXPECT_EQ(Names(&dialog), std::vector<wxString>{wxS("Peak.png")});
}

TEST_F(RelinkImageDlgTest, ACategorysPicturesLieInRowsWithinTheList)
{
    // Twelve thumbnails of 70 pixels would need at least 840 pixels side by side, so the list has
    // to wrap them into further rows.
    for (int i = 0; i < 12; ++i)
        qlmtest::WritePng(root.File("Features/Cartography/Hills/Hill " + std::to_string(i) + ".png"), 10, 10);
    CRelinkImageDlg dialog(0, nullptr);
    dialog.SetImageRef(Current());
    dialog.InitDialog();
    dialog.GetTree()->SelectItem(dialog.FindNode(wxS("Cartography"), wxS("Hills")));
    ASSERT_EQ(dialog.GetPictureList()->GetItemCount(), 12);
    const qlmtest::PictureRows rows = qlmtest::PictureRowsOf(*dialog.GetPictureList());
    EXPECT_EQ(rows.fault, "");
    EXPECT_GT(rows.rows, 1);
}

TEST_F(RelinkImageDlgTest, RelinkAsksAndReturnsTheChosenPicture)
{
    struct Case {
        const char* what;
        wxString set, category;
        std::vector<long> selected;
        bool yes;
        int result;
        CFeatureImageRef ref;
    };
    // The second case selects 3 first and then 1, and gets item 1, ELM.PNG. In the third the set
    // has no categories: the reference then carries alpine as its Category and leaves Set empty.
    // After No and Cancel the caller's reference must be untouched.
    const Case cases[] = {
        {"Yes", wxS("Cartography"), wxS("Trees"), {2}, true, wxID_OK,
         CFeatureImageRef(wxS("Cartography"), wxS("Trees"), wxS("Oak.jpg"))},
        {"two selected: the lower index", wxS("Cartography"), wxS("Trees"), {3, 1}, true, wxID_OK,
         CFeatureImageRef(wxS("Cartography"), wxS("Trees"), wxS("ELM.PNG"))},
        {"a set without categories", wxS("alpine"), wxString(), {0}, true, wxID_OK,
         CFeatureImageRef(wxString(), wxS("alpine"), wxS("Peak.png"))},
        {"No, then Cancel", wxS("Cartography"), wxS("Trees"), {2}, false, wxID_CANCEL, Current()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<wxString> asked;
        int pressed = wxID_NONE;
        // This hook is entered twice, the second time from within the first: pressing Relink
        // raises the confirmation while PressButton is still running. The cast tells the two
        // dialogs apart, and anything that is not the relink dialog is taken for the question.
        UserHook user([&](wxDialog* d) -> int {
            if (auto* relink = dynamic_cast<CRelinkImageDlg*>(d)) {
                // The hook answers before ShowModal gets to show the dialog, so the tree would
                // still be unfilled without this call.
                relink->InitDialog();
                relink->GetTree()->SelectItem(relink->FindNode(c.set, c.category));
                for (long item : c.selected)
                    SelectPicture(relink, item);
                pressed = qlmtest::PressButton(relink, ID_RELINK_BUTTON);
                // wxID_NONE means that the dialog stayed open after No; Cancel is then returned in
                // the user's place to end it.
                return pressed == wxID_NONE ? wxID_CANCEL : pressed;
            }
            asked.push_back(qlmtest::MessageOf(d) + wxS(" | ") + d->GetTitle());
            return c.yes ? wxID_YES : wxID_NO;
        });
        CFeatureImageRef ref = Current();
        // ref goes in as the current image and comes out as the choice, hence the fresh copy for
        // each case.
        EXPECT_EQ(AskRelinkImageWithDialog(0, ref), c.result == wxID_OK);
        EXPECT_EQ(ref.Set, c.ref.Set);
        EXPECT_EQ(ref.Category, c.ref.Category);
        EXPECT_EQ(ref.Image, c.ref.Image);
        ASSERT_EQ(asked.size(), 1u);
        EXPECT_TRUE(asked[0].StartsWith(wxS("Relinking will replace the image on ALL features"))) << asked[0];
        EXPECT_TRUE(asked[0].EndsWith(wxS(" | Quillmere"))) << asked[0];
        EXPECT_EQ(pressed, c.yes ? wxID_OK : wxID_NONE) << "No keeps the dialog open";
    }
}

TEST_F(RelinkImageDlgTest, DeselectingAPictureDisablesRelinkAndTheDarkThemeColoursEveryControl)
{
    CRelinkImageDlg dialog(1, nullptr);
    dialog.InitDialog();
    dialog.GetTree()->SelectItem(dialog.FindNode(wxS("Cartography"), wxS("Trees")));
    SelectPicture(&dialog, 0);
    SelectPicture(&dialog, 1);
    EXPECT_TRUE(dialog.GetRelinkButton()->IsEnabled());
    // Picture 0 stays selected here. The button follows the latest selection event, not the number
    // of pictures still selected.
    SelectPicture(&dialog, 1, false);
    EXPECT_FALSE(dialog.GetRelinkButton()->IsEnabled()) << "even with one picture still selected";

    EXPECT_EQ(dialog.GetBackgroundColour(), CThemeColors::GetWindowBackground(1));
    // Without the count, the loop below would also pass on a dialog with no children.
    EXPECT_EQ(dialog.GetChildren().size(), 6u);
    for (wxWindow* child : dialog.GetChildren()) {
        EXPECT_EQ(child->GetBackgroundColour(), CThemeColors::GetWindowBackground(1));
        EXPECT_EQ(child->GetForegroundColour(), CThemeColors::GetTextColour(1));
    }
}

}  // namespace
