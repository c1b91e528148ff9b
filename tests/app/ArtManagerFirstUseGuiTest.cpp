// A new user's first visit to the art manager: the program's frame started
// with a fresh home folder, "Art Manager..." opened, the texture folder
// "Stone" added, two pictures imported into it, the art set "Cartography"
// switched off and the dialog closed. The canvas panel's texture picker
// then offers Stone with both pictures, the feature panel no longer lists
// Cartography, and after a restart the set stays hidden.
#include <gtest/gtest.h>

#include "render/DataFolders.h"
#include "render/PictureCanvas.h"
#include "ui/AppSettings.h"
#include "ui/ArtManagerDlg.h"
#include "ui/CanvasPropPanel.h"
#include "ui/PropertiesWndWx.h"
#include "ui/TextureSet.h"
#include "ui/TexturePickerDlg.h"
#include "ui/TextureSample.h"
#include "ui/panels/FeaturePropPanel.h"
#include "ui/wxTreeCheckCtrl.h"

#include <wx/choice.h>
#include <wx/config.h>
#include <wx/filename.h>
#include <wx/listctrl.h>
#include <wx/textctrl.h>

#include <string>
#include <vector>

// Last: its X11 headers define names the program's headers use.
#include "app/FirstUseFixture.h"

using qlmtest::PressButton;
using qlmtest::PumpUntil;
using qlmtest::UserHook;

namespace {

constexpr int kArtManager = 8109;

// The program's own art, and the user's data folder in the fresh home.
class ArtManagerFirstUse : public qlmtest::firstuse::FirstUse {
protected:
    void SetUp() override
    {
        m_oldRoot = GetDataRoot();
        m_oldUser = GetUserDataFolder();
        SetDataRoot(wxS(QLM_SOURCE_RESOURCES));
        SetUserDataFolder(wxString::FromUTF8(FreshHome()) + wxS("/art data"));
        FirstUse::SetUp();
    }
    void TearDown() override
    {
        FirstUse::TearDown();
        wxFileName::Rmdir(GetUserDataFolder(), wxPATH_RMDIR_RECURSIVE);
        SetDataRoot(m_oldRoot);
        SetUserDataFolder(m_oldUser);
    }
    // The frame closed and opened again on the same settings.
    void Restart()
    {
        for (wxDocument* document : m_manager->GetDocumentsVector())
            document->Modify(false);
        frame->Close(true);
        ASSERT_TRUE(PumpUntil([] { return GetViewHost() == nullptr; }));
        frame = nullptr;
        OpenFrame(wxSize(1200, 940), wxPoint(0, 0));
    }
    std::vector<wxString> FeatureSets() const
    {
        auto* panel = dynamic_cast<CFeaturePropPanel*>(frame->GetPropertiesPane()->GetPanel(int(ItemType::Feature)));
        std::vector<wxString> names;
        if (panel)
            for (unsigned i = 0; i < panel->GetSetChoice()->GetCount(); ++i)
                names.push_back(panel->GetSetChoice()->GetString(i));
        return names;
    }
    std::vector<wxString> TextureSetNames() const
    {
        std::vector<wxString> names;
        for (const auto& set : frame->GetTextureSets())
            names.push_back(set->GetName());
        return names;
    }
    static bool Has(const std::vector<wxString>& names, const wxString& name)
    {
        return std::find(names.begin(), names.end(), name) != names.end();
    }

    wxString m_oldRoot, m_oldUser;
};

}  // namespace

TEST_F(ArtManagerFirstUse, ANewTextureFolderIsOfferedAndAHiddenSetStaysHidden)
{
    NewMap();
    ASSERT_TRUE(Has(FeatureSets(), wxS("Cartography")));
    const wxString outside = wxString::FromUTF8(FreshHome()) + wxS("/pictures");
    ASSERT_TRUE(wxFileName::Mkdir(outside, 0777, wxPATH_MKDIR_FULL));
    qlmtest::WritePng(outside + wxS("/Granite.png"), 16, 16, [](int, int) { return 0xFF707070u; });
    qlmtest::WritePng(outside + wxS("/Slate.png"), 16, 16, [](int, int) { return 0xFF303848u; });

    // The user in the art manager: New Folder, Texture, "Stone", Add; the
    // two pictures imported into Stone; Cartography's eye clicked off;
    // Close.
    bool ran = false;
    UserHook user([&](wxDialog* dialog) -> int {
        auto* manager = dynamic_cast<CArtManagerDlg*>(dialog);
        if (!manager)
            return wxID_CANCEL;
        ran = true;
        manager->InitDialog();
        PressButton(manager, ID_ART_NEW_FOLDER);
        wxCommandEvent texture(wxEVT_RADIOBUTTON, ID_ART_TEXTURE_RADIO);
        manager->GetEventHandler()->ProcessEvent(texture);
        manager->GetFolderNameText()->SetValue(wxS("Stone"));
        PressButton(manager, ID_ART_ADD_FOLDER);
        wxTreeCheckCtrl* tree = manager->GetArtTree();
        const wxTreeItemId textures = tree->FindChildByText(tree->GetRootItem(), wxS("Textures"));
        const wxTreeItemId stone = tree->FindChildByText(textures, wxS("Stone"));
        EXPECT_TRUE(stone.IsOk());
        tree->SelectItem(stone);
        EXPECT_TRUE(manager->GetImportButton()->IsEnabled());
        manager->ImportFiles({outside + wxS("/Granite.png"), outside + wxS("/Slate.png")});
        EXPECT_EQ(manager->GetPictureList()->GetItemCount(), 2);
        const wxTreeItemId features = tree->FindChildByText(tree->GetRootItem(), wxS("Features"));
        const wxTreeItemId cartography = tree->FindChildByText(features, wxS("Cartography"));
        EXPECT_EQ(tree->GetCheck(cartography), wxTreeCheckCtrl::STATE_ON);
        tree->SetCheck(cartography, wxTreeCheckCtrl::STATE_OFF);
        return PressButton(manager, ID_ART_CLOSE);
    });
    Command(kArtManager);
    ASSERT_TRUE(ran);

    // The pictures went into the user's own data folder.
    const wxString stoneFolder = GetUserDataFolder() + wxS("/Textures/Stone");
    EXPECT_TRUE(wxFileExists(stoneFolder + wxS("/Granite.png")));
    EXPECT_TRUE(wxFileExists(stoneFolder + wxS("/Slate.png")));
    const wxString hidden = GetDataRoot() + wxS("/Features/Cartography");
    EXPECT_TRUE(Has(ReadArtFolders(*wxConfigBase::Get()), hidden));

    // The canvas panel's picker offers Stone with both pictures.
    CCanvasPropPanel* panel = frame->GetPropertiesPane()->GetCanvasPanel();
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(PumpUntil([&] { return panel->IsShown(); }));
    wxMouseEvent press(wxEVT_LEFT_DOWN);
    press.SetEventObject(panel->GetTextureSample());
    panel->GetTextureSample()->GetEventHandler()->ProcessEvent(press);
    CTexturePickerDlg* picker = panel->GetTexturePicker();
    ASSERT_TRUE(PumpUntil([&] { return picker->IsShown(); }));
    const int stone = picker->GetSetChoice()->FindString(wxS("Stone"));
    ASSERT_NE(stone, wxNOT_FOUND);
    qlmtest::Choose(picker, ID_TEXTURE_PICKER_SETS, stone);
    ASSERT_EQ(picker->GetPictureList()->GetItemCount(), 2);
    EXPECT_EQ(picker->GetPictureList()->GetItemText(0), wxS("Granite.png"));
    EXPECT_EQ(picker->GetPictureList()->GetItemText(1), wxS("Slate.png"));
    picker->Hide();

    // The feature panel no longer lists the hidden set, nor does the
    // feature library hold its pictures.
    EXPECT_FALSE(Has(FeatureSets(), wxS("Cartography")));
    EXPECT_LT(frame->GetFeatureLibrary()->GetSetIndex(wxS("Cartography")), 0);

    // After a restart the set stays hidden and Stone is still there.
    Restart();
    EXPECT_FALSE(Has(FeatureSets(), wxS("Cartography")));
    EXPECT_TRUE(Has(TextureSetNames(), wxS("Stone")));

    // A run closed from the title bar changes nothing of the list.
    UserHook closed([](wxDialog* dialog) -> int {
        if (auto* manager = dynamic_cast<CArtManagerDlg*>(dialog)) {
            manager->InitDialog();
            wxTreeCheckCtrl* tree = manager->GetArtTree();
            const wxTreeItemId features = tree->FindChildByText(tree->GetRootItem(), wxS("Features"));
            tree->SetCheck(tree->FindChildByText(features, wxS("Cartography")), wxTreeCheckCtrl::STATE_ON);
        }
        return wxID_CANCEL;
    });
    Command(kArtManager);
    EXPECT_TRUE(Has(ReadArtFolders(*wxConfigBase::Get()), hidden));
    EXPECT_FALSE(Has(FeatureSets(), wxS("Cartography")));
}
