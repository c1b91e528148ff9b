// The colour button and the palette dialog it opens: the colour taken only
// on OK and always opaque, the palettes edited or chosen in the dialog
// handed back to the main frame however it closes, and the swatch.
#include "ui/wxColourPickerInvalidCtrl.h"

#include "support/GuiTestSupport.h"
#include "support/TestFrameAccess.h"
#include "ui/ColorPaletteDlg.h"
#include "ui/wxColorControl.h"

#include <wx/choice.h>
#include <wx/frame.h>
#include <wx/listctrl.h>

#include <optional>

namespace {

// A main frame that keeps palettes and records what it is handed.
class PaletteFrame : public qlmtest::CTestFrameAccess {
public:
    wxString GetCurrentPaletteName() const override { return m_current; }
    void SetCurrentPaletteName(const wxString& name) override
    {
        // A count is kept beside the value because handing back the name already held would leave
        // no trace in m_current. The Cancel test depends on it: a count of 0 proves that no call
        // was made.
        m_current = name;
        ++m_nameSets;
    }
    std::vector<ColorPalette> GetPalettes() const override { return m_palettes; }
    std::vector<wxString> GetPaletteNames() const override { return m_names; }
    void SetPalettes(const std::vector<ColorPalette>& palettes, const std::vector<wxString>& names) override
    {
        m_palettes = palettes;
        m_names = names;
        ++m_paletteSets;
    }

    wxString m_current = wxS("Mine");
    // Palettes and names are matched by index: entry 0 is "Greens" with two colours, entry 1 is
    // "Mine", empty and current. A colour added to the current palette must therefore turn up in
    // m_palettes[1].
    std::vector<ColorPalette> m_palettes = {{0x80102030, 0xFF00FF00}, {}};
    std::vector<wxString> m_names = {wxS("Greens"), wxS("Mine")};
    int m_nameSets = 0;
    int m_paletteSets = 0;
};

// Holds one button in a frame that is never shown and logs the colours it reports. A test sets up
// its UserHook first, then calls Click, and afterwards reads m_changes, the button and, where
// there is one, the PaletteFrame.
class ColourPickerInvalidCtrlGuiTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_frame = new wxFrame(nullptr, wxID_ANY, wxS("colour button"));
        // The colour passed is not the one shown.
        m_button = new wxColourPickerInvalidCtrl(1, 0, m_frame, 4242, *wxRED);
        // Runs inside Click when the button reports a colour. Storing the colours in a list lets a
        // test prove that no event came as well as that one did.
        m_button->Bind(wxEVT_COLOURPICKER_CHANGED, [this](wxColourPickerEvent& event) {
            EXPECT_EQ(event.GetId(), 4242);
            EXPECT_EQ(event.GetEventObject(), m_button);
            m_changes.push_back(event.GetColour());
        });
    }
    // The button is a child of the frame and is destroyed with it, so it must not be deleted
    // separately.
    void TearDown() override { delete m_frame; }

    void Click()
    {
        // ProcessEvent is synchronous: the dialog opens, the hook answers it and the button
        // applies the result before this returns. The hook must exist by then, and the checks can
        // follow without pumping events.
        wxCommandEvent click(wxEVT_BUTTON, m_button->GetId());
        click.SetEventObject(m_button);
        m_button->GetEventHandler()->ProcessEvent(click);
    }
    // The colour in the middle of the swatch the button shows.
    wxColour Swatch() const
    {
        // Reads the bitmap on the button, not the stored colour, so a picture that disagrees with
        // the colour is noticed. Alpha is not read; the colour returned is opaque.
        const wxImage image = m_button->GetBitmapLabel().ConvertToImage();
        const int x = image.GetWidth() / 2;
        const int y = image.GetHeight() / 2;
        return wxColour(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y));
    }

    wxFrame* m_frame = nullptr;
    wxColourPickerInvalidCtrl* m_button = nullptr;
    std::vector<wxColour> m_changes;
};

// Plays the user choosing a palette and a colour cell of it.
void ChoosePalette(CColorPaletteDlg* dialog, int index)
{
    auto* choice = static_cast<wxChoice*>(dialog->FindWindow(ID_COLOR_PALETTE_CHOICE));
    // SetSelection on a wxChoice sends no event, so the choice event follows by hand. With the
    // selection set first, the control and the event's number agree whichever the handler reads.
    choice->SetSelection(index);
    wxCommandEvent chosen(wxEVT_CHOICE, ID_COLOR_PALETTE_CHOICE);
    chosen.SetInt(index);
    chosen.SetEventObject(choice);
    choice->GetEventHandler()->ProcessEvent(chosen);
}

void ChooseCell(CColorPaletteDlg* dialog, long index)
{
    wxListCtrl* list = dialog->GetColorList();
    wxListEvent selected(wxEVT_LIST_ITEM_SELECTED, ID_COLOR_PALETTE_LIST);
    // The list's own selection is left as it was; the cell, counted from 0, travels in the event
    // alone.
    selected.m_itemIndex = index;
    selected.SetEventObject(list);
    list->GetEventHandler()->ProcessEvent(selected);
}

}  // namespace

TEST_F(ColourPickerInvalidCtrlGuiTest, ANewButtonIsBlackAndAFixedSwatchStays)
{
    EXPECT_EQ(m_button->GetColour(), wxColour(0, 0, 0, 255));
    EXPECT_EQ(Swatch(), wxColour(0, 0, 0));
    m_button->SetColour(wxColour(200, 100, 50));
    EXPECT_EQ(Swatch(), wxColour(200, 100, 50));
    m_button->SetInvalid();
    // Marking the button invalid changes neither the stored colour nor the swatch, so the last
    // colour can still be read.
    EXPECT_EQ(m_button->GetColour(), wxColour(200, 100, 50));
    EXPECT_EQ(Swatch(), wxColour(200, 100, 50));

    m_button->SetFixedBitmap(wxBitmap(8, 8));
    // Colour and picture part here: the stored colour becomes (10, 20, 30), while the label keeps
    // what was drawn for (200, 100, 50) before the bitmap was fixed.
    m_button->SetColour(wxColour(10, 20, 30));
    EXPECT_EQ(m_button->GetColour(), wxColour(10, 20, 30));
    EXPECT_EQ(Swatch(), wxColour(200, 100, 50)) << "a fixed swatch is not redrawn";
}

TEST_F(ColourPickerInvalidCtrlGuiTest, OkTakesTheChosenColourOpaque)
{
    PaletteFrame frame;
    m_button->SetAppTheme(0);
    m_button->SetAppColor(1);
    m_button->SetColour(wxColour(1, 2, 3));
    qlmtest::UserHook hook([&](wxDialog* dialog) {
        auto* palettes = dynamic_cast<CColorPaletteDlg*>(dialog);
        // EXPECT is used because ASSERT returns void and this lambda returns an int. The test for
        // null below then ends the dialog with Cancel instead of dereferencing it.
        EXPECT_NE(palettes, nullptr);
        if (!palettes)
            return int(wxID_CANCEL);
        EXPECT_EQ(palettes->GetId(), 16899);
        EXPECT_EQ(palettes->GetAppTheme(), 0);
        EXPECT_EQ(palettes->GetAppColor(), 1);
        EXPECT_EQ(palettes->GetSelectedPaletteName(), wxS("Mine")) << "the frame's palette is selected";
        EXPECT_EQ(palettes->GetColour(), 0xFF010203u) << "it starts from the button's colour";
        // A translucent colour of the first palette.
        ChoosePalette(palettes, 0);
        EXPECT_EQ(palettes->GetColorList()->GetItemCount(), 300) << "two colours, then the empty cells";
        ChooseCell(palettes, 0);
        // The dialog still holds the alpha 0x80. It is dropped on the way to the button:
        // 0x80102030 arrives as (0x10, 0x20, 0x30) with alpha 255.
        EXPECT_EQ(palettes->GetColour(), 0x80102030u);
        return int(wxID_OK);
    });
    Click();
    // Proves that the dialog really opened; had the hook never run, the expectations inside it
    // would have been passed over in silence.
    ASSERT_EQ(hook.Answered(), std::vector<wxString>{wxS("Color Palette")});
    ASSERT_EQ(m_changes.size(), 1u);
    EXPECT_EQ(m_changes[0], wxColour(0x10, 0x20, 0x30, 255));
    EXPECT_EQ(m_button->GetColour(), wxColour(0x10, 0x20, 0x30, 255));
    EXPECT_EQ(Swatch(), wxColour(0x10, 0x20, 0x30));
    // Nothing was edited; the palette chosen becomes the frame's.
    EXPECT_EQ(frame.m_paletteSets, 0);
    EXPECT_EQ(frame.m_current, wxS("Greens"));
}

TEST_F(ColourPickerInvalidCtrlGuiTest, CancelKeepsTheColourButNotThePaletteEdits)
{
    PaletteFrame frame;
    m_button->SetColour(wxColour(90, 80, 70));
    qlmtest::UserHook hook([&](wxDialog* dialog) {
        auto* palettes = static_cast<CColorPaletteDlg*>(dialog);
        // A colour from the chooser, kept in the current palette.
        wxCommandEvent picked(wxEVT_COLOR_CONTROL_CHANGED, ID_COLOR_PALETTE_CONTROL);
        // The control's number has red in its low byte: 0x00030201 is red 1, green 2, blue 3,
        // which the dialog holds as 0xFF010203, with alpha in front and red next.
        picked.SetInt(0x00030201);
        picked.SetEventObject(palettes->GetColorControl());
        palettes->GetEventHandler()->ProcessEvent(picked);
        EXPECT_EQ(palettes->GetColour(), 0xFF010203u);
        qlmtest::PressButton(dialog, ID_COLOR_PALETTE_ADD);
        EXPECT_TRUE(palettes->IsPaletteModified());
        return int(wxID_CANCEL);
    });
    Click();
    ASSERT_EQ(hook.Answered().size(), 1u);
    EXPECT_TRUE(m_changes.empty());
    EXPECT_EQ(m_button->GetColour(), wxColour(90, 80, 70));
    // One call although the dialog was cancelled: Cancel rejects the colour for the button, not
    // the edits to the palettes.
    EXPECT_EQ(frame.m_paletteSets, 1);
    EXPECT_EQ(frame.m_names, (std::vector<wxString>{wxS("Greens"), wxS("Mine")}));
    EXPECT_EQ(frame.m_palettes[1], ColorPalette{0xFF010203});
    EXPECT_EQ(frame.m_palettes[0], (ColorPalette{0x80102030, 0xFF00FF00}));
    EXPECT_EQ(frame.m_nameSets, 0) << "the palette stayed the same";
}

TEST_F(ColourPickerInvalidCtrlGuiTest, WithoutAMainFrameTheDialogHasNoPalettes)
{
    // A precondition: a frame access left behind by another test would supply palettes and make
    // the checks below meaningless.
    ASSERT_EQ(GetMainFrameAccess(), nullptr);
    qlmtest::UserHook hook([&](wxDialog* dialog) {
        auto* palettes = static_cast<CColorPaletteDlg*>(dialog);
        EXPECT_TRUE(palettes->GetPalettes().empty());
        EXPECT_EQ(palettes->GetSelectedPaletteName(), wxString());
        // Adding has no palette to go to.
        qlmtest::PressButton(dialog, ID_COLOR_PALETTE_ADD);
        EXPECT_FALSE(palettes->IsPaletteModified());
        wxCommandEvent picked(wxEVT_COLOR_CONTROL_CHANGED, ID_COLOR_PALETTE_CONTROL);
        // Red is the low byte, so 0x00FF8000 is red 0, green 0x80, blue 0xFF. It shows that a
        // colour can be picked and taken on OK even with no palette at all.
        picked.SetInt(0x00FF8000);
        palettes->GetEventHandler()->ProcessEvent(picked);
        return int(wxID_OK);
    });
    Click();
    ASSERT_EQ(m_changes.size(), 1u);
    EXPECT_EQ(m_button->GetColour(), wxColour(0, 0x80, 0xFF));
}
