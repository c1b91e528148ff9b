// A new user's first background: the program's frame started with a fresh
// home folder, a new map, and the canvas panel the properties pane shows
// for it: a colour picked, the texture picker opened from the sample,
// Waves.png picked, the Texture section ticked and 40 typed into its
// opacity. The map shows the tinted texture, Edit > Undo brings the plain
// colour back, and the background survives a file of each form.
#include <gtest/gtest.h>

#include "app/MainFrameWx.h"
#include "document/AtlavantDoc.h"
#include "document/DocVars.h"
#include "map/CanvasProperties.h"
#include "map/MapCanvas.h"
#include "map/MapSettings.h"
#include "render/DataFolders.h"
#include "render/PictureLibrary.h"
#include "ui/CanvasPropPanel.h"
#include "ui/PropertiesWndWx.h"
#include "ui/TexturePickerDlg.h"
#include "ui/TextureSample.h"
#include "ui/wxCollapsibleSleak.h"
#include "ui/wxComboSlider.h"
#include "view/MapWindow.h"
#include "view/QLMView.h"
#include "view/ViewHost.h"

#include "ui/wxColourPickerInvalidCtrl.h"

#include <wx/clrpicker.h>
#include <wx/filename.h>
#include <wx/listctrl.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "app/FreshHomeFrameTest.h"

using qlmtest::PumpUntil;

namespace {

constexpr int kUndo = 8023;
constexpr int kRedo = 8024;

std::vector<Gdiplus::ARGB> Pixels(Gdiplus::Bitmap* bitmap)
{
    std::vector<Gdiplus::ARGB> out;
    for (int y = 0; bitmap && y < int(bitmap->GetHeight()); ++y)
        for (int x = 0; x < int(bitmap->GetWidth()); ++x)
            out.push_back(qlmtest::PixelAt(*bitmap, x, y));
    return out;
}

class CanvasFirstUse : public qlmtest::FreshHomeFrameTest {
protected:
    // The whole map as the view renders it, once it has painted what is
    // pending (the view keeps only the part the window shows).
    std::vector<Gdiplus::ARGB> MapPixels()
    {
        qlmtest::Flush();
        view->PaintToBuffer();
        const wxSize size = view->GetMapDocument()->GetDocVars().GetMapSettings().Size;
        const std::unique_ptr<Gdiplus::Bitmap> map = view->RenderMapArea(wxRect(size));
        return map ? Pixels(map.get()) : std::vector<Gdiplus::ARGB>();
    }
    // The background the map's canvas record draws, rendered apart.
    std::vector<Gdiplus::ARGB> Expected()
    {
        const wxSize size = view->GetMapDocument()->GetDocVars().GetMapSettings().Size;
        CMapCanvas canvas;
        canvas.SetPictureLibrary(frame->GetTextureLibrary());
        canvas.ApplyProperties(view->GetCanvasProperties());
        canvas.RebuildCache(size.x, size.y, view->GetViewContext().PreviewQuality);
        Gdiplus::Bitmap bitmap(size.x, size.y, Gdiplus::PixelFormat32bppPARGB);
        Gdiplus::Graphics g(&bitmap);
        canvas.DrawCached(g, size.x, size.y, 2);
        return Pixels(&bitmap);
    }

    CQLMView* view = nullptr;
};

}  // namespace

TEST_F(CanvasFirstUse, ATexturedBackgroundIsDrawnUndoneAndKeptInBothFileForms)
{
    view = NewMapThroughFileNew();
    ASSERT_NE(view, nullptr);
    const std::vector<Gdiplus::ARGB> plain = MapPixels();
    ASSERT_FALSE(plain.empty());
    EXPECT_EQ(plain[plain.size() / 2], 0xFF54707Bu);

    // The pane shows the canvas panel with the map's background.
    CCanvasPropPanel* panel = frame->GetPropertiesPane()->GetCanvasPanel();
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(PumpUntil([&] { return panel->IsShown(); }));
    EXPECT_EQ(panel->GetProperties(), view->GetCanvasProperties());

    // A colour picked.
    panel->GetColourButton()->SetColour(wxColour(0xC8, 0xB4, 0x8C));
    wxColourPickerEvent picked(panel->GetColourButton(), ID_CANVAS_COLOR, wxColour(0xC8, 0xB4, 0x8C));
    panel->GetColourButton()->GetEventHandler()->ProcessEvent(picked);
    qlmtest::Flush();
    EXPECT_EQ(view->GetCanvasProperties().GetFill().GetColor() & 0xFFFFFF, 0xC8B48Cu);

    // The Texture section opened and ticked.
    wxCollapsibleSleak* section = panel->GetTextureSection();
    section->Collapse(false);
    section->SetCheckState(wxCollapsibleSleak::CHECK_CHECKED);
    wxCommandEvent tick(wxEVT_BUTTON, ID_CANVAS_TEXTURE_SECTION);
    tick.SetEventObject(section);
    section->GetEventHandler()->ProcessEvent(tick);
    qlmtest::Flush();
    EXPECT_TRUE(view->GetCanvasProperties().GetTexture().GetShow());

    // The picker from the sample; Waves.png of the Cartography set.
    wxMouseEvent press(wxEVT_LEFT_DOWN);
    press.SetEventObject(panel->GetTextureSample());
    panel->GetTextureSample()->GetEventHandler()->ProcessEvent(press);
    CTexturePickerDlg* picker = panel->GetTexturePicker();
    ASSERT_TRUE(PumpUntil([&] { return picker->IsShown(); }));
    CPictureLibrary* textures = frame->GetTextureLibrary();
    const int set = textures->GetFolderIndex(wxS("Cartography"), wxString());
    const int waves = textures->FindIndex(wxS("Waves.png"), wxS("Cartography"), wxString());
    ASSERT_GE(set, 0);
    ASSERT_GE(waves, 0);
    EXPECT_EQ(picker->GetShownSet(), set);
    ASSERT_GT(picker->GetPictureList()->GetItemCount(), waves);
    EXPECT_EQ(picker->GetPictureList()->GetItemText(waves), wxS("Waves.png"));
    wxListEvent choose(wxEVT_LIST_ITEM_SELECTED, ID_TEXTURE_PICKER_LIST);
    choose.m_itemIndex = waves;
    choose.SetEventObject(picker->GetPictureList());
    picker->GetEventHandler()->ProcessEvent(choose);
    ASSERT_TRUE(PumpUntil([&] { return view->GetCanvasProperties().GetTexture().GetName() == wxS("Waves.png"); }));
    EXPECT_FALSE(picker->IsShown());

    // 40 typed into the texture's opacity: sent once the wait is over.
    panel->GetTextureOpacity()->SetValue(wxS("40"));
    ASSERT_TRUE(PumpUntil([&] { return view->GetCanvasProperties().GetTexture().GetOpacity() == 40; }));

    // The map shows the tinted texture, as the record draws it.
    const std::vector<Gdiplus::ARGB> textured = MapPixels();
    EXPECT_NE(textured, plain);
    EXPECT_TRUE(textured == Expected());
    const CCanvasProperties record = view->GetCanvasProperties();

    // One step for the whole series: Undo brings the plain colour back.
    Command(kUndo);
    EXPECT_TRUE(MapPixels() == plain);
    EXPECT_FALSE(view->GetCanvasProperties().GetTexture().GetShow());
    EXPECT_EQ(panel->GetProperties(), view->GetCanvasProperties()) << "the panel follows";
    Command(kRedo);
    EXPECT_TRUE(MapPixels() == textured);

    for (const char* extension : {"qlm", "qlmx"}) {
        SCOPED_TRACE(extension);
        view = ReopenAfterSaving(view, Home() + wxS("/background.") + extension);
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->GetCanvasProperties(), record);
        EXPECT_TRUE(MapPixels() == textured);
    }
}
