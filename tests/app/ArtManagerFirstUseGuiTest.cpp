// A new user's first visit to the art manager: the program's frame started
// with a fresh home folder, "Art Manager..." opened, the texture folder
// "Stone" added, two pictures imported into it, the art set "Cartography"
// switched off and the dialog closed. The canvas panel's texture picker
// then offers Stone with both pictures, the feature panel no longer lists
// Cartography, and after a restart the set stays hidden.
#include <gtest/gtest.h>

#include "document/DocVars.h"
#include "items/landmass/LandmassTestItems.h"
#include "map/ShorelineSettings.h"
#include "records/ToolId.h"
#include "render/DataFolders.h"
#include "render/PictureCanvas.h"
#include "render/PictureLibrary.h"
#include "ui/AppSettings.h"
#include "ui/ArtManagerDlg.h"
#include "ui/CanvasPropPanel.h"
#include "ui/PropertiesWndWx.h"
#include "ui/TextureSet.h"
#include "ui/TexturePickerDlg.h"
#include "ui/TextureSample.h"
#include "ui/panels/FeaturePropPanel.h"
#include "ui/wxTreeCheckCtrl.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/config.h>
#include <wx/filename.h>
#include <wx/listctrl.h>
#include <wx/textctrl.h>

#include <string>
#include <vector>

#include "app/FirstUseFixture.h"
#include "view/OptionDialogs.h"
#include "view/ViewCommands.h"

using qlmtest::PressButton;
using qlmtest::PumpUntil;
using qlmtest::UserHook;

namespace {

constexpr int kArtManager = 8109;

// The program's own art, and the user's data folder in the fresh home.
class ArtManagerFirstUse : public qlmtest::firstuse::OwnArtFirstUse {
protected:
    // The frame closed and opened again on the same settings.
    void Restart()
    {
        CloseFrame();
        OpenFrame(wxSize(1200, 940), wxPoint(0, 0));
    }
    std::vector<wxString> TextureSetNames() const
    {
        std::vector<wxString> names;
        for (const auto& set : frame->GetTextureSets())
            names.push_back(set->GetName());
        return names;
    }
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

namespace {

// How many pixels the shoreline draws of a map at a quarter of its size.
int ShorelinePixels(CQLMView* view)
{
    const CDocVars& vars = view->GetMapDocument()->GetDocVars();
    const wxSize size = vars.GetMapSettings().Size;
    Gdiplus::Bitmap page(size.x / 4, size.y / 4, Gdiplus::PixelFormat32bppARGB);
    {
        Gdiplus::Graphics g(&page);
        view->GetShoreline().RenderNow(g, size, vars.GetItems(), 2, 0.25);
    }
    int drawn = 0;
    for (int y = 0; y < int(page.GetHeight()); ++y)
        for (int x = 0; x < int(page.GetWidth()); ++x)
            drawn += (qlmtest::PixelAt(page, x, y) >> 24) >= 40;
    return drawn;
}

}  // namespace

TEST_F(ArtManagerFirstUse, ClosingWithoutChangesRebuildsTheArtAndResetsEveryMap)
{
    // Two maps, each with a landmass selected.
    std::vector<CQLMView*> maps;
    for (int i = 0; i < 2; ++i) {
        view = NewMapThroughFileNew();
        ASSERT_NE(view, nullptr);
        view->GetMapDocument()->GetDocVars().GetItems().push_back(qlmtest::MakeLandmass(400, 400, 600, 500));
        Command(wxID_SELECTALL);
        maps.push_back(view);
    }
    CQLMView* first = maps[0];
    CQLMView* second = maps[1];
    ASSERT_NE(first, second);
    ASSERT_NE(first->GetSelectedItem(), nullptr);
    ASSERT_NE(second->GetSelectedItem(), nullptr);
    PickTool(wxS("Landmass Tool"));
    const int features = frame->GetFeatureLibrary()->GetCount();
    const int textures = frame->GetTextureLibrary()->GetCount();
    const size_t sets = frame->GetTextureSets().size();
    ASSERT_GT(features, 0);
    ASSERT_GT(textures, 0);
    ASSERT_GT(sets, 0u);

    // While the dialog is open the art is let go of.
    int heldFeatures = -1, heldTextures = -1;
    size_t heldSets = 99;
    UserHook user([&](wxDialog*) -> int {
        heldFeatures = frame->GetFeatureLibrary()->GetCount();
        heldTextures = frame->GetTextureLibrary()->GetCount();
        heldSets = frame->GetTextureSets().size();
        return wxID_CANCEL;
    });
    int paints = 0;
    const auto count = [&paints](wxPaintEvent& event) {
        ++paints;
        event.Skip();
    };
    second->GetCanvas()->Bind(wxEVT_PAINT, count);
    Command(kArtManager);
    EXPECT_EQ(user.Answered(), std::vector<wxString>{wxS("Art Manager")});
    EXPECT_EQ(heldFeatures, 0);
    EXPECT_EQ(heldTextures, 0);
    EXPECT_EQ(heldSets, 0u);

    // Everything comes back; both maps lose their selection, the Select
    // tool is current, and the map shown is drawn again.
    EXPECT_EQ(frame->GetFeatureLibrary()->GetCount(), features);
    EXPECT_EQ(frame->GetTextureLibrary()->GetCount(), textures);
    EXPECT_EQ(frame->GetTextureSets().size(), sets);
    EXPECT_EQ(first->GetSelectedItem(), nullptr);
    EXPECT_EQ(second->GetSelectedItem(), nullptr);
    EXPECT_EQ(frame->GetViewContext().ToolId, TOOL_SELECT);
    EXPECT_TRUE(PumpUntil([&] { return paints > 0; }));
    second->GetCanvas()->Unbind(wxEVT_PAINT, count);
    EXPECT_TRUE(frame->GetCursor().IsSameAs(*wxSTANDARD_CURSOR));
}

TEST_F(ArtManagerFirstUse, TheShorelineSketchIsDrawnWithThePictureTheRebuildRead)
{
    const wxString ink = GetUserDataFolder() + wxS("/Textures/Ink");
    ASSERT_TRUE(wxFileName::Mkdir(ink, 0777, wxPATH_MKDIR_FULL));
    const wxString blot = ink + wxS("/Blot.png");
    qlmtest::WritePng(blot, 32, 32, [](int, int) { return 0xFFE01010u; });
    ASSERT_NE(DrawPentagon(), nullptr);
    // The new folder is read by a first rebuild.
    {
        UserHook close([](wxDialog*) -> int { return wxID_CANCEL; });
        Command(kArtManager);
    }
    CShorelineSettings sketch = view->GetShorelineSettings();
    sketch.SetShow(true);
    sketch.SetType(SHORE_EDGE_SKETCH);
    sketch.SetTextureFolder(wxS("Ink"));
    sketch.SetTextureName(wxS("Blot.png"));
    view->Commands().Options().SetShorelineSettings(sketch, false);
    CPicture* picture = nullptr;
    ASSERT_TRUE(frame->GetTextureLibrary()->Lookup(wxS("Blot.png"), wxS("Ink"), wxString(), picture));
    ASSERT_GT(ShorelinePixels(view), 50) << "the picture along the coast";

    // In the art manager the picture is replaced by a clear one of the same
    // name.
    {
        UserHook user([&](wxDialog*) -> int {
            EXPECT_TRUE(wxRemoveFile(blot));
            qlmtest::WritePng(blot, 32, 32, [](int, int) { return 0x00000000u; });
            return wxID_CANCEL;
        });
        Command(kArtManager);
    }
    CPicture* found = nullptr;
    EXPECT_TRUE(frame->GetTextureLibrary()->Lookup(wxS("Blot.png"), wxS("Ink"), wxString(), found));
    EXPECT_EQ(ShorelinePixels(view), 0) << "the coast shows the new picture";
}

// Ctrl+A in each field of the New Folder box selects the whole proposed
// name, so that what the user types replaces it (the art manager's own
// Ctrl+A selects the pictures only outside the fields); Tab from the art
// back into the folder name selects that too; Return adds the folder.
TEST_F(ArtManagerFirstUse, CtrlAOrTabInANewFolderFieldLetsTheTypedNameReplaceIt)
{
    NewMap();
    struct Typed {
        wxString set, folder, folderAfterTab;
        long selectedFrom = -1, selectedTo = -1;
    } typed;
    qlmtest::RealModalRun run([](wxDialog* d) { return dynamic_cast<CArtManagerDlg*>(d) != nullptr; },
                              [&](wxDialog* d) {
                                  auto* manager = static_cast<CArtManagerDlg*>(d);
                                  PressButton(manager, ID_ART_NEW_FOLDER);
                                  qlmtest::Flush();
                                  wxUIActionSimulator keys;
                                  // Each field clicked into the middle of its name, then Ctrl+A and the name.
                                  const auto replace = [&](wxTextEntry& entry, wxWindow& window, const char* name) {
                                      window.SetFocus();
                                      PumpUntil([&] { return wxWindow::FindFocus() == &window; });
                                      entry.SetInsertionPoint(5);
                                      keys.Char('A', wxMOD_CONTROL);
                                      keys.Text(name);
                                      PumpUntil([&] { return entry.GetValue() == wxString::FromUTF8(name); });
                                      return entry.GetValue();
                                  };
                                  typed.set = replace(*manager->GetArtSetCombo(), *manager->GetArtSetCombo(),
                                                      "My Symbols");
                                  typed.folder = replace(*manager->GetFolderNameText(),
                                                         *manager->GetFolderNameText(), "Buildings");
                                  // On to the Add button, then Shift+Tab back to the folder name.
                                  wxWindow* add = manager->FindWindow(ID_ART_ADD_FOLDER);
                                  add->SetFocus();
                                  PumpUntil([&] { return wxWindow::FindFocus() == add; });
                                  manager->GetFolderNameText()->SetInsertionPoint(3);
                                  keys.Char(WXK_TAB, wxMOD_SHIFT);
                                  PumpUntil(
                                      [&] { return wxWindow::FindFocus() == manager->GetFolderNameText(); });
                                  manager->GetFolderNameText()->GetSelection(&typed.selectedFrom,
                                                                             &typed.selectedTo);
                                  keys.Text("Ruins");
                                  PumpUntil([&] { return manager->GetFolderNameText()->GetValue() == wxS("Ruins"); });
                                  typed.folderAfterTab = manager->GetFolderNameText()->GetValue();
                                  keys.Char(WXK_RETURN);
                                  PumpUntil([&] {
                                      return wxDirExists(GetUserDataFolder() + wxS("/Features/My Symbols/Ruins"));
                                  });
                                  keys.Char(WXK_ESCAPE);
                                  PumpUntil([d] { return !d->IsModal(); });
                              });
    Command(kArtManager);
    ASSERT_TRUE(run.Ran());
    EXPECT_EQ(typed.set, wxS("My Symbols"));
    EXPECT_EQ(typed.folder, wxS("Buildings"));
    EXPECT_EQ(typed.selectedFrom, 0);
    EXPECT_EQ(typed.selectedTo, long(wxString(wxS("Buildings")).length()));
    EXPECT_EQ(typed.folderAfterTab, wxS("Ruins"));
    // The folder made on disk carries exactly the typed names.
    EXPECT_TRUE(wxDirExists(GetUserDataFolder() + wxS("/Features/My Symbols/Ruins")));
    EXPECT_FALSE(wxDirExists(GetUserDataFolder() + wxS("/Features/My Symbols/Buildings")));
}
