// A new user's first colour palette, through the program's main frame:
// Tools > Color Palettes..., a new palette "Coast", a colour taken from the
// map with the eyedropper and one typed as hex, both added; after a restart
// the palette is still there, and the canvas panel's colour button picks
// one of its colours for the map.
#include "document/TestFiles.h"
#include "library/ColorPaletteFile.h"
#include "map/CanvasProperties.h"
#include "ui/CanvasPropPanel.h"
#include "ui/ColorPaletteDlg.h"
#include "ui/NewThemeDlg.h"
#include "ui/PropertiesWndWx.h"
#include "ui/wxColourPickerInvalidCtrl.h"

#include <wx/listctrl.h>
#include <wx/panel.h>
#include <wx/textctrl.h>

#include "app/FirstUseFixture.h"

namespace qlmtest::firstuse {
namespace {

constexpr int kColorPalettes = 8108;

class ColorPaletteFirstUse : public FirstUse {
protected:
    void SetUp() override
    {
        m_savedRoot = GetDataRoot();
        m_savedUser = GetUserDataFolder();
        // The palettes that ship, and a user data folder of the test's own.
        SetDataRoot(wxS(QLM_SOURCE_RESOURCES));
        SetUserDataFolder(wxString::FromUTF8(m_user.Path().string()));
        FirstUse::SetUp();
    }
    void TearDown() override
    {
        FirstUse::TearDown();
        SetDataRoot(m_savedRoot);
        SetUserDataFolder(m_savedUser);
    }
    void Restart()
    {
        for (wxDocument* document : m_manager->GetDocumentsVector())
            document->Modify(false);
        frame->Close(true);
        ASSERT_TRUE(PumpUntil([] { return GetViewHost() == nullptr; }));
        frame = nullptr;
        // A new start: a new document manager, as the program makes one.
        m_manager.reset(CreateDocManager());
        OpenFrame(wxSize(1200, 940), wxPoint(0, 0));
    }
    // Moves the real pointer and waits until the system reports it there.
    static void MovePointer(const wxPoint& to)
    {
        wxUIActionSimulator mouse;
        mouse.MouseMove(to);
        ASSERT_TRUE(PumpUntil([&] { return wxGetMousePosition() == to; }));
    }

    qlmtest::TempFolder m_user;
    wxString m_savedRoot, m_savedUser;
};

TEST_F(ColorPaletteFirstUse, APaletteMadeFromTheMapIsKeptAndPicksTheCanvasColour)
{
    NewMap();
    const wxRect free = FreeCanvasRect();
    const wxPoint onMap = view->GetCanvas()->ClientToScreen(wxPoint(free.x + 40, free.y + 40));
    const Shot before = Take();
    const qlmtest::Rgb mapPixel = before.At(free.x + 40, free.y + 40);
    const uint32_t mapColour = Argb(mapPixel);

    std::vector<wxString> steps;
    {
        qlmtest::UserHook hook([&](wxDialog* shown) {
            if (auto* naming = dynamic_cast<CNewThemeDlg*>(shown)) {
                steps.push_back(wxS("named"));
                naming->GetNameField()->SetValue(wxS("Coast"));
                return PressButton(shown, ID_NEWTHEME_OK);
            }
            auto* dialog = dynamic_cast<CColorPaletteDlg*>(shown);
            if (!dialog)
                return int(wxID_CANCEL);
            EXPECT_TRUE(dialog->IsEditorMode());
            // The user sees the dialog beside the map.
            dialog->Move(700, 200);
            dialog->Show();
            Settle();
            PressButton(dialog, ID_COLOR_PALETTE_NEW);
            EXPECT_EQ(dialog->GetSelectedPaletteName(), wxS("Coast"));

            // The eyedropper, over the map: the swatch previews the map's
            // pixel; a Shift+click takes it and adds it.
            PressButton(dialog, ID_COLOR_PALETTE_EYEDROPPER);
            EXPECT_TRUE(dialog->IsEyedropperActive());
            MovePointer(onMap + wxPoint(1, 1));
            MovePointer(onMap);
            EXPECT_TRUE(PumpUntil([&] {
                return dialog->GetNewSwatch()->GetBackgroundColour().GetRGB() ==
                       wxColour(mapPixel.r, mapPixel.g, mapPixel.b).GetRGB();
            })) << "the swatch shows the map's pixel";
            wxUIActionSimulator input;
            input.KeyDown(WXK_SHIFT);
            input.MouseClick(wxMOUSE_BTN_LEFT);
            input.KeyUp(WXK_SHIFT);
            EXPECT_TRUE(PumpUntil([&] { return !dialog->IsEyedropperActive(); }));
            steps.push_back(wxS("picked"));

            // A colour typed as hex, added.
            auto* hex = FindChild<wxTextCtrl>(dialog, ID_COLOR_PALETTE_HEX);
            hex->SetValue(wxS("3366cc"));
            LoseFocus(dialog, ID_COLOR_PALETTE_HEX);
            EXPECT_EQ(hex->GetValue(), wxS("3366CC"));
            PressButton(dialog, ID_COLOR_PALETTE_ADD);
            dialog->Hide();
            return PressButton(dialog, wxID_OK);
        });
        Command(kColorPalettes);
        EXPECT_EQ(hook.Answered(), (std::vector<wxString>{wxS("Color Palette"), wxS("New Palette")}));
    }
    EXPECT_EQ(steps, (std::vector<wxString>{wxS("named"), wxS("picked")}));
    const std::vector<wxString> names = frame->GetPaletteNames();
    const auto coast = std::find(names.begin(), names.end(), wxS("Coast"));
    ASSERT_NE(coast, names.end());
    EXPECT_EQ(names.front(), wxS("My Palette")) << "the palette that ships stays first";
    const ColorPalette expected = {mapColour, 0xFF3366CCu};
    EXPECT_EQ(frame->GetPalettes()[size_t(coast - names.begin())], expected);
    EXPECT_TRUE(wxFileExists(GetDataFolder(DATA_COLOR_PALETTES) + wxS("Coast.qlcps")));

    // The next start reads it back.
    Restart();
    const std::vector<wxString> again = frame->GetPaletteNames();
    const auto kept = std::find(again.begin(), again.end(), wxS("Coast"));
    ASSERT_NE(kept, again.end());
    EXPECT_EQ(frame->GetPalettes()[size_t(kept - again.begin())], expected);
    EXPECT_EQ(again.front(), wxS("My Palette"));

    // The canvas panel's colour button: the popup on the "Coast" palette,
    // its second colour picked.
    NewMap();
    CCanvasPropPanel* panel = frame->GetPropertiesPane()->GetCanvasPanel();
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(PumpUntil([&] { return panel->IsShown(); }));
    {
        qlmtest::UserHook hook([&](wxDialog* shown) {
            auto* dialog = dynamic_cast<CColorPaletteDlg*>(shown);
            if (!dialog)
                return int(wxID_CANCEL);
            EXPECT_FALSE(dialog->IsEditorMode());
            Choose(dialog, ID_COLOR_PALETTE_CHOICE, int(kept - again.begin()));
            EXPECT_EQ(dialog->GetColorList()->GetItemCount(), 300);
            qlmtest::ClickListRow(dialog->GetColorList(), 1);
            EXPECT_EQ(dialog->GetColour(), 0xFF3366CCu);
            return PressButton(dialog, wxID_OK);
        });
        wxColourPickerInvalidCtrl* button = panel->GetColourButton();
        wxCommandEvent click(wxEVT_BUTTON, button->GetId());
        click.SetEventObject(button);
        button->GetEventHandler()->ProcessEvent(click);
        EXPECT_EQ(hook.Answered(), std::vector<wxString>{wxS("Color Palette")});
    }
    Flush();
    EXPECT_EQ(view->GetCanvasProperties().GetFill().GetColor() & 0xFFFFFFu, 0x3366CCu) << "the canvas takes the colour";
    EXPECT_EQ(GetCurrentPaletteName(), wxS("Coast")) << "the map remembers the palette chosen";
}

}  // namespace
}  // namespace qlmtest::firstuse
