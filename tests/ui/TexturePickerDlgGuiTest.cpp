// The texture picker: its controls, the selection it is given, a pick and
// where it shows.
#include "ui/TexturePickerDlg.h"

#include "document/TestFiles.h"
#include "render/PictureCanvas.h"
#include "ui/MainFrameEvents.h"
#include "ui/TextureSet.h"

#include <wx/choice.h>
#include <wx/display.h>
#include <wx/frame.h>
#include <wx/listctrl.h>

#include <filesystem>

#include "support/GuiTestSupport.h"

namespace {

// Sets "Land" (one picture) and "Sea" (three), a frame as the panel.
class PickerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        AddSet("Land", 1);
        AddSet("Sea", 3);
        frame = new wxFrame(nullptr, wxID_ANY, wxS("Panel"), wxPoint(0, 0), wxSize(200, 100));
        frame->Bind(TexturePickedEvent, [this](wxCommandEvent& event) {
            picks.push_back(event.GetInt());
            objects.push_back(event.GetEventObject());
        });
        // Made by class name through the wxWidgets class registry and built in two steps: the sets
        // go in before Create, and the choice lists them without a further call. A name the
        // registry does not know would give null here and crash on the next line.
        picker = wxDynamicCast(wxCreateDynamicObject(wxS("CTexturePickerDlg")), CTexturePickerDlg);
        picker->SetTextureSets(&sets);
        picker->Create(frame, ID_TEXTURE_PICKER_DLG, wxS("Texture Picker"), wxDefaultPosition, wxSize(380, 300),
                       CTexturePickerDlg::kStyle);
        picker->Hide();
        frame->Show();
    }
    // The picker is a child of the frame and goes with it, so it gets no Destroy of its own.
    void TearDown() override { frame->Destroy(); }
    // Writes real PNG files, since a set is read from its folder. AddSet("Sea", 3) gives
    // Sea/p0.png to Sea/p2.png, so an item's index equals the number in its file name.
    void AddSet(const char* name, int pictures)
    {
        std::filesystem::create_directories(folder.Path() / name);
        for (int i = 0; i < pictures; ++i)
            qlmtest::WritePng(folder.File(std::string(name) + "/p" + std::to_string(i) + ".png"), 8, 8,
                              [](int, int) { return 0xFF808080u; });
        auto set = std::make_unique<CTextureSet>();
        set->SetNameFromPath(folder.File(name));
        set->SetFolderPath(folder.File(name));
        sets.push_back(std::move(set));
    }
    // The user selects an item of the list.
    void Select(long item)
    {
        // The event is made by hand and handed to the picker, so the list's own selection state
        // stays as it was. A pick reaches the frame as a posted event; the pending events must run
        // before the caller looks at picks.
        wxListEvent event(wxEVT_LIST_ITEM_SELECTED, ID_TEXTURE_PICKER_LIST);
        event.m_itemIndex = item;
        event.SetEventObject(picker->GetPictureList());
        picker->GetEventHandler()->ProcessEvent(event);
        wxTheApp->ProcessPendingEvents();
    }
    void ChooseSet(int set)
    {
        // wxChoice sends no event when its selection is set from code, so the event of a user's
        // choice follows by hand.
        picker->GetSetChoice()->SetSelection(set);
        wxCommandEvent event(wxEVT_CHOICE, ID_TEXTURE_PICKER_SETS);
        event.SetInt(set);
        picker->GetEventHandler()->ProcessEvent(event);
    }

    qlmtest::TempFolder folder;
    // The picker works on this vector through its address: a set added later reaches it without
    // another SetTextureSets.
    std::vector<std::unique_ptr<CTextureSet>> sets;
    wxFrame* frame = nullptr;
    CTexturePickerDlg* picker = nullptr;
    // Each event adds one entry here and one to objects, so equal indices describe the same pick.
    std::vector<int> picks;
    std::vector<wxObject*> objects;
};

}  // namespace

TEST(TexturePickInt, PacksTheSetLowAndTheTextureHigh)
{
    const int packed = PackTexturePick(2, 5);
    EXPECT_EQ(packed, 5 * 65536 + 2);
    EXPECT_EQ(PickedTextureSet(packed), 2);
    EXPECT_EQ(PickedTexture(packed), 5);
    // The largest values that fit: 32767 * 65536 + 65535 = 2147483647, the top of a 32-bit int.
    // The low half must be read back unsigned, or 65535 would come out as -1.
    EXPECT_EQ(PickedTextureSet(PackTexturePick(65535, 32767)), 65535);
    EXPECT_EQ(PickedTexture(PackTexturePick(65535, 32767)), 32767);
}

TEST_F(PickerTest, ShowsTheSetsAndTheSelectedSetsPictures)
{
    ASSERT_NE(picker->GetSetChoice(), nullptr);
    EXPECT_EQ(picker->GetSetChoice()->GetId(), ID_TEXTURE_PICKER_SETS);
    EXPECT_EQ(picker->GetPictureList()->GetId(), ID_TEXTURE_PICKER_LIST);
    ASSERT_EQ(picker->GetSetChoice()->GetCount(), 2u);
    EXPECT_EQ(picker->GetSetChoice()->GetString(1), wxS("Sea"));
    EXPECT_EQ(picker->GetPictureList()->GetItemCount(), 0) << "no set selected yet";

    picker->SelectTextureSet(1);
    picker->SelectTexture(2);
    EXPECT_EQ(picker->GetSetChoice()->GetSelection(), 1);
    ASSERT_EQ(picker->GetPictureList()->GetItemCount(), 3);
    EXPECT_EQ(picker->GetPictureList()->GetItemText(2), wxS("p2.png"));
    EXPECT_EQ(picker->GetPictureList()->GetItemState(2, wxLIST_STATE_SELECTED), wxLIST_STATE_SELECTED);

    // A set the library does not know: no selection, an empty list.
    picker->SelectTextureSet(-1);
    EXPECT_EQ(picker->GetSetChoice()->GetSelection(), wxNOT_FOUND);
    EXPECT_EQ(picker->GetPictureList()->GetItemCount(), 0);
}

TEST_F(PickerTest, APickPostsItsSetAndTextureAndHidesButTheCurrentTextureIsNoPick)
{
    picker->SelectTextureSet(1);
    picker->SelectTexture(2);
    picker->ShowBelow(wxRect(20, 20, 55, 20), false);
    ASSERT_TRUE(picker->IsShown());

    // The current texture, even after looking at another set and back.
    ChooseSet(0);
    // Back at set 1 the current pair is again set 1, texture 2, so selecting item 2 changes
    // nothing.
    ChooseSet(1);
    Select(2);
    EXPECT_TRUE(picks.empty());
    EXPECT_TRUE(picker->IsShown());

    Select(0);
    ASSERT_EQ(picks.size(), 1u);
    EXPECT_EQ(PickedTextureSet(picks[0]), 1);
    EXPECT_EQ(PickedTexture(picks[0]), 0);
    EXPECT_EQ(objects[0], picker);
    EXPECT_FALSE(picker->IsShown());

    // The same index in another set is a pick.
    picker->SelectTextureSet(1);
    // The current pair is now set 1, texture 0. Item 0 of set 0 differs in the set alone, and its
    // pick packs to 0, so 0 is a real pick and cannot stand for none.
    picker->SelectTexture(0);
    ChooseSet(0);
    Select(0);
    ASSERT_EQ(picks.size(), 2u);
    EXPECT_EQ(PickedTextureSet(picks[1]), 0);
}

TEST_F(PickerTest, ShowsBelowTheRectangleOrAboveItAtTheBottomOfTheDisplay)
{
    const wxRect display = wxGetClientDisplayRect();
    picker->ShowBelow(wxRect(40, 100, 55, 20), false);
    // The bottom of a wxRect is its last row: 100 + 20 - 1 = 119, so the picker covers that row.
    EXPECT_EQ(picker->GetPosition(), wxPoint(40, 119));

    const int height = picker->GetClientSize().y;
    // Its last row is 11 above the display's bottom (-30 + 19), too little room for the picker,
    // which therefore ends where the rectangle begins.
    const wxRect low(40, display.GetBottom() - 30, 55, 20);
    picker->ShowBelow(low, false);
    EXPECT_EQ(picker->GetPosition(), wxPoint(40, low.y - height));
    picker->Hide();

    // A set added between two showings: the choice follows.
    AddSet("Wood", 2);
    picker->ShowBelow(wxRect(40, 100, 55, 20), false);
    EXPECT_EQ(picker->GetSetChoice()->GetCount(), 3u);
    picker->Hide();
}

TEST_F(PickerTest, AHiddenPickerListsTheNamesAndReadsTheThumbnailsWhenItShows)
{
    picker->SelectTextureSet(1);
    picker->SelectTexture(1);
    ASSERT_EQ(picker->GetPictureList()->GetItemCount(), 3);
    EXPECT_EQ(picker->GetPictureList()->GetItemText(1), wxS("p1.png"));
    EXPECT_FALSE(sets[1]->HasImageList()) << "no picture read for a hidden picker";
    EXPECT_EQ(picker->GetPictureList()->GetImageList(wxIMAGE_LIST_NORMAL), nullptr);

    picker->ShowBelow(wxRect(20, 20, 55, 20), false);
    EXPECT_TRUE(sets[1]->HasImageList());
    // Compared by address: the list uses the set's own image list, not a copy.
    EXPECT_EQ(picker->GetPictureList()->GetImageList(wxIMAGE_LIST_NORMAL), &sets[1]->GetImageList());
    // The selection made while hidden must survive the arrival of the thumbnails.
    EXPECT_EQ(picker->GetPictureList()->GetItemState(1, wxLIST_STATE_SELECTED), wxLIST_STATE_SELECTED);

    // Shown, another set takes its thumbnails at once.
    ChooseSet(0);
    EXPECT_EQ(picker->GetPictureList()->GetImageList(wxIMAGE_LIST_NORMAL), &sets[0]->GetImageList());
    picker->Hide();
}
