// The colour palette dialog: the palettes and their colour list, the palette
// commands with their questions and files, the colour fields with their
// conversions and range checks, and the eyedropper.
#include "ui/ColorPaletteDlg.h"

#include "document/TestFiles.h"
#include "library/ColorPaletteFile.h"
#include "render/DataFolders.h"
#include "ui/AppSettings.h"
#include "ui/NewThemeDlg.h"
#include "ui/QuestionDlg.h"
#include "ui/ResourceBitmap.h"
#include "ui/wxColorControl.h"
#include "ui/wxComboSlider.h"

#include <wx/bmpbuttn.h>
#include <wx/choice.h>
#include <wx/frame.h>
#include <wx/stattext.h>
#include <wx/imaglist.h>
#include <wx/listctrl.h>
#include <wx/panel.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include <cstring>
#include <filesystem>
#include <memory>

#include "support/GuiTestSupport.h"

using namespace qlmtest;

namespace {

// Drives a live dialog from outside. The fixture opens it on chosen names, colours and a temporary
// folder, its helpers send the events that a user's clicks would raise, and the tests read back
// the colour, the fields, the list and the files. Settings pass through callbacks onto a fixture
// member, so a test sets them before opening a dialog and can see what the dialog stores.
// Questions and messages are answered by a hook, which has to exist before the press that raises
// them. Palette colours are packed as 0xAARRGGBB, while the colour control's event and the
// conversion functions keep red in the lowest byte.
constexpr long kStyle = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxTAB_TRAVERSAL;

// Gives n different colours by counting up from first, so Colours(3) is 0xFF000000, 0xFF000001 and
// 0xFF000002. The alpha stays at FF for the sizes used here, because even 320 colours only reach
// into the green byte.
std::vector<uint32_t> Colours(size_t n, uint32_t first = 0xFF000000u)
{
    std::vector<uint32_t> colours;
    for (size_t i = 0; i < n; ++i)
        colours.push_back(first + uint32_t(i));
    return colours;
}

// A colour without its alpha, so that expected values can be written as plain decimal channels. A
// test that cares about opacity has to check the top byte or the whole packed value itself.
struct Channels {
    int r, g, b;
    bool operator==(const Channels& o) const { return r == o.r && g == o.g && b == o.b; }
};

// Lets a failed comparison print the channels as numbers. It has to stay in the same namespace as
// Channels, where googletest finds it by argument lookup.
std::ostream& operator<<(std::ostream& out, const Channels& c)
{
    return out << "(" << c.r << ", " << c.g << ", " << c.b << ")";
}

// Reads red from bits 16 to 23, green from 8 to 15 and blue from the lowest byte: 0xFF3366CC gives
// (51, 102, 204). A value packed with red lowest comes out with red and blue exchanged.
Channels RgbOf(uint32_t argb)
{
    return {int((argb >> 16) & 0xFF), int((argb >> 8) & 0xFF), int(argb & 0xFF)};
}

// The mask drops the alpha, which would otherwise add two digits, and the format pads with zeros:
// 0xFF000102 becomes "000102". The digits are upper case, as the hex field shows them once it is
// left.
wxString HexOf(uint32_t argb)
{
    return wxString::Format(wxS("%06X"), argb & 0xFFFFFFu);
}

// The coordinates have to lie inside the image. Alpha is not looked at, so a transparent pixel
// still reports whatever channels it holds.
Channels PixelOf(const wxImage& image, int x, int y)
{
    return {image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y)};
}

// googletest builds a new fixture for each test, so the folder and the settings start afresh and
// nothing one test writes reaches the next. The resource folder and the settings access are global
// to the program, which is why they are set and put back around each test.
class ColorPaletteDlgGuiTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The old folder is kept before it is replaced, because TearDown needs it to put the
        // global state back.
        m_oldResources = GetResourceFolder();
        SetResourceFolder(wxS(QLM_SOURCE_RESOURCES));
        // Both callbacks hold this. The reader returns m_settings as it stands at the time of the
        // call and the writer replaces it whole, so a test can set a confirmation flag beforehand
        // and check afterwards what the dialog stored.
        SetAppSettingsAccess([this] { return m_settings; },
                             [this](const CAppSettings& settings) { m_settings = settings; });
    }
    void TearDown() override
    {
        // The callbacks point into this fixture, which is destroyed after TearDown, so they are
        // taken out first. Left in place, a later settings access would use a dead object.
        SetAppSettingsAccess({}, {});
        SetResourceFolder(m_oldResources);
    }

    // A dialog on the palettes, writing into the test's folder.
    std::unique_ptr<CColorPaletteDlg> Open(const std::vector<wxString>& names, std::vector<ColorPalette> palettes = {},
                                           int theme = 0, int colour = 0)
    {
        // Names and palettes have to match one to one. Palettes left out become empty ones, so
        // Open({"My Palette"}) gives one palette without colours, and palettes beyond the last
        // name are dropped.
        palettes.resize(names.size());
        // The dialog has no parent, so the returned pointer is its only owner and destroys it when
        // it goes out of scope.
        auto dialog = std::make_unique<CColorPaletteDlg>(theme, colour, nullptr, ID_COLOR_PALETTE_DLG,
                                                         wxS("Color Palette"), wxDefaultPosition, wxSize(400, 300),
                                                         kStyle);
        // The folder is the test's own, so saving and deleting palette files cannot touch a user's
        // palettes.
        dialog->SetPaletteFolder(Folder());
        dialog->SetPalettes(palettes, names);
        return dialog;
    }
    // The closing slash is part of the value, since the tests append file names to it directly.
    wxString Folder() const { return wxString::FromUTF8(m_folder.Path().string()) + wxS("/"); }

    static wxComboSlider* Field(CColorPaletteDlg& dialog, int id) { return FindChild<wxComboSlider>(&dialog, id); }
    static wxTextCtrl* Hex(CColorPaletteDlg& dialog) { return FindChild<wxTextCtrl>(&dialog, ID_COLOR_PALETTE_HEX); }
    static wxString Text(CColorPaletteDlg& dialog, int id) { return Field(dialog, id)->GetValue(); }
    // The numbers the six fields show: hue, saturation, luminance, red,
    // green, blue.
    static std::vector<wxString> Fields(CColorPaletteDlg& dialog)
    {
        // The order of the ids is the order of the result, and callers rely on it: index 3 is red
        // in the picker test, and the table of colour models lists its columns the same way.
        std::vector<wxString> shown;
        for (int id : {ID_COLOR_PALETTE_HUE, ID_COLOR_PALETTE_SATURATION, ID_COLOR_PALETTE_LUMINANCE,
                       ID_COLOR_PALETTE_RED, ID_COLOR_PALETTE_GREEN, ID_COLOR_PALETTE_BLUE})
            shown.push_back(Text(dialog, id));
        return shown;
    }
    // Selects cell k in the list and then sends the selection event with the same index.
    // ProcessEvent is synchronous, so the dialog has already reacted when this returns. An index
    // past the palette's colours stands for a click on an empty cell.
    static void ClickCell(CColorPaletteDlg& dialog, long k)
    {
        wxListCtrl* list = dialog.GetColorList();
        list->SetItemState(k, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
        wxListEvent selected(wxEVT_LIST_ITEM_SELECTED, ID_COLOR_PALETTE_LIST);
        selected.m_itemIndex = k;
        selected.SetEventObject(list);
        list->GetEventHandler()->ProcessEvent(selected);
    }
    static std::vector<long> SelectedCells(CColorPaletteDlg& dialog)
    {
        std::vector<long> cells;
        // Starting from -1 makes the search begin at the first cell, and each hit is the starting
        // point for the next search. The loop ends when -1 comes back, so an empty result means
        // that no cell is selected.
        for (long k = -1; (k = dialog.GetColorList()->GetNextItem(k, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED)) != -1;)
            cells.push_back(k);
        return cells;
    }
    static bool DeleteEnabled(CColorPaletteDlg& dialog)
    {
        return dialog.FindWindow(ID_COLOR_PALETTE_DELETE_COLOR)->IsEnabled();
    }
    // Sends the button event straight to the dialog and waits for its handler, including questions
    // the handler asks. It does not look at whether the button is enabled, so a test can also
    // check that the command itself refuses. Any hook for those questions has to be in place
    // before the call.
    static void Press(CColorPaletteDlg& dialog, int id)
    {
        wxCommandEvent click(wxEVT_BUTTON, id);
        click.SetEventObject(dialog.FindWindow(id));
        dialog.GetEventHandler()->ProcessEvent(click);
    }

    // Palette files are written to and looked for here, apart from the resources, which come from
    // the source tree.
    TempFolder m_folder;
    CAppSettings m_settings;
    wxString m_oldResources;
};

}  // namespace

// The list has at least 300 cells and grows for a larger palette: 299 colours leave one empty
// cell, 320 colours give 320 cells. Image 0 is the first cell's picture, so with an empty palette
// it is the crossed one.
TEST_F(ColorPaletteDlgGuiTest, TheColourListShowsTheColoursThenCrossedEmptyCells)
{
    const std::vector<wxString> names = {wxS("My Palette"), wxS("Full"), wxS("Big"), wxS("Tints")};
    auto dialog = Open(names, {{}, Colours(299), Colours(320), {0x80FF0000u, 0xFF0000FFu}});
    EXPECT_EQ(dialog->GetColorList()->GetItemCount(), 300) << "an empty palette shows 300 empty cells";
    // Cells are 20 by 20 in device-independent pixels, so the expected size grows with the display
    // scale and the sampled points are derived from it.
    const wxSize cell = dialog->FromDIP(wxSize(20, 20));
    const wxImage empty = dialog->GetColorImageList()->GetBitmap(0).ConvertToImage();
    ASSERT_EQ(empty.GetSize(), cell);
    EXPECT_EQ(PixelOf(empty, 0, 0), (Channels{0, 0, 0})) << "a black border";
    EXPECT_EQ(PixelOf(empty, cell.x / 2, cell.y / 2), (Channels{211, 211, 211})) << "crossed in light grey";
    // The point is near the top edge but half way across, so it is away from both diagonals of the
    // cross and inside the border.
    EXPECT_EQ(PixelOf(empty, cell.x / 2, 3), (Channels{255, 255, 255})) << "on white";

    struct Case {
        int palette;
        int cells;
    };
    // Going from 320 cells back to an empty palette shows that the list also shrinks again, down
    // to 300.
    for (const Case c : {Case{1, 300}, Case{2, 320}, Case{0, 300}}) {
        Choose(dialog.get(), ID_COLOR_PALETTE_CHOICE, c.palette);
        EXPECT_EQ(dialog->GetColorList()->GetItemCount(), c.cells) << c.palette;
    }

    // A translucent colour from a file shows over light grey.
    Choose(dialog.get(), ID_COLOR_PALETTE_CHOICE, 3);
    const wxImage tint = dialog->GetColorImageList()->GetBitmap(0).ConvertToImage();
    const Channels middle = PixelOf(tint, cell.x / 2, cell.y / 2);
    // Alpha 0x80 is 128, so red is 255 * 128 / 255 plus 200 * 127 / 255, about 227, and the grey
    // behind gives green and blue about 99. The tolerance of 1 allows for another way of rounding.
    EXPECT_NEAR(middle.r, (255 * 128 + 200 * 127) / 255, 1);
    EXPECT_NEAR(middle.g, (200 * 127) / 255, 1);
    EXPECT_NEAR(middle.b, (200 * 127) / 255, 1);
    EXPECT_EQ(PixelOf(dialog->GetColorImageList()->GetBitmap(1).ConvertToImage(), cell.x / 2, cell.y / 2),
              (Channels{0, 0, 255}));
    // This palette has two colours, so image 2 is the first cell after them.
    EXPECT_EQ(PixelOf(dialog->GetColorImageList()->GetBitmap(2).ConvertToImage(), cell.x / 2, cell.y / 2),
              (Channels{211, 211, 211})) << "then the empty cells";
}

TEST_F(ColorPaletteDlgGuiTest, AddToPaletteStopsAtTwoHundredNinetyNineColours)
{
    // 298 colours leave room for exactly one more, which makes the first press succeed and the
    // second meet the limit.
    auto dialog = Open({wxS("My Palette"), wxS("Full")}, {{}, Colours(298)});
    dialog->InitEditorMode();
    Choose(dialog.get(), ID_COLOR_PALETTE_CHOICE, 1);
    // Setting the text changes the dialog's colour at once, and Add takes that colour. The hex
    // digits carry no alpha, and the stored value is opaque.
    Hex(*dialog)->SetValue(wxS("3366CC"));
    Press(*dialog, ID_COLOR_PALETTE_ADD);
    ASSERT_EQ(dialog->GetPalettes()[1].size(), 299u);
    EXPECT_EQ(dialog->GetPalettes()[1].back(), 0xFF3366CCu);
    EXPECT_EQ(SelectedCells(*dialog), std::vector<long>{298}) << "the colour added is selected";
    EXPECT_TRUE(DeleteEnabled(*dialog));
    EXPECT_TRUE(dialog->IsPaletteModified());
    Press(*dialog, ID_COLOR_PALETTE_ADD);
    // A full palette refuses the colour without growing, so the index of the last colour can be at
    // most 298 when colours are added this way.
    EXPECT_EQ(dialog->GetPalettes()[1].size(), 299u) << "the last cell stays empty";
    EXPECT_EQ(dialog->GetColorList()->GetItemCount(), 300);
}

TEST_F(ColorPaletteDlgGuiTest, SelectPaletteIgnoresCaseAndFallsBackToTheFirst)
{
    auto dialog = Open({wxS("My Palette"), wxS("Earth"), wxS("Sea")}, {{}, Colours(3), Colours(5)});
    dialog->SelectPalette(wxS("earth"));
    EXPECT_EQ(dialog->GetSelectedPaletteName(), wxS("Earth"));
    EXPECT_EQ(dialog->GetColorList()->GetItemCount(), 300);
    EXPECT_EQ(dialog->GetPaletteChoice()->GetSelection(), 1);
    // An unknown name does not leave the old selection standing: Earth was current, and My Palette
    // is afterwards.
    dialog->SelectPalette(wxS("Nowhere"));
    EXPECT_EQ(dialog->GetSelectedPaletteName(), wxS("My Palette"));

    // With no palettes there is nothing to select, show or add to. The name is empty, the list has
    // no cells at all instead of 300 empty ones, and Add changes nothing.
    auto none = Open({});
    EXPECT_EQ(none->GetSelectedPaletteName(), wxString());
    EXPECT_EQ(none->GetColorList()->GetItemCount(), 0);
    Press(*none, ID_COLOR_PALETTE_ADD);
    EXPECT_FALSE(none->IsPaletteModified());
}

TEST_F(ColorPaletteDlgGuiTest, EditorAndPickerModes)
{
    // The two modes differ in where the colour comes from. Editor mode takes it from the palette
    // and hides the "Current" swatch and its label, while a picker gets it from the caller through
    // SetCurrentColour.
    auto editor = Open({wxS("My Palette")}, {{0xFF102030u, 0xFF00FF00u}});
    editor->InitEditorMode();
    EXPECT_TRUE(editor->IsEditorMode());
    EXPECT_FALSE(editor->GetCurrentSwatch()->IsShown());
    EXPECT_FALSE(editor->GetCurrentLabel()->IsShown());
    EXPECT_EQ(editor->GetColour(), 0xFF102030u) << "the palette's first colour";
    EXPECT_EQ(Hex(*editor)->GetValue(), wxS("102030"));
    // Once InitEditorMode has run, SetCurrentColour has no effect, so the order of the two calls
    // decides the mode.
    editor->SetCurrentColour(0xFFFF0000u);
    EXPECT_EQ(editor->GetColour(), 0xFF102030u) << "no picker after editor mode";

    auto empty = Open({wxS("My Palette")});
    empty->InitEditorMode();
    EXPECT_EQ(empty->GetColour(), 0xFFFFFFFFu) << "white without colours";

    auto picker = Open({wxS("My Palette")}, {{0xFF102030u}});
    // The colour comes in with alpha 10 and is held as 0xFF010203, so the caller's transparency is
    // lost.
    picker->SetCurrentColour(wxColour(1, 2, 3, 10));
    EXPECT_FALSE(picker->IsEditorMode());
    EXPECT_EQ(picker->GetColour(), 0xFF010203u) << "taken opaque";
    EXPECT_EQ(picker->GetCurrentSwatch()->GetBackgroundColour(), wxColour(1, 2, 3));
    EXPECT_EQ(Fields(*picker)[3], wxS("1"));
}

// What the fields show for a colour: hue 0 to 359, saturation and
// luminance in per cent, the channels and six hexadecimal digits.
TEST_F(ColorPaletteDlgGuiTest, TheFieldsShowTheColourInEveryModel)
{
    auto dialog = Open({wxS("My Palette")});
    struct Case {
        uint32_t colour;
        std::vector<const char*> fields;  // hue, saturation, luminance, red, green, blue
        const char* hex;
    };
    // The expected hues fit a full circle scaled to 359 and rounded. Yellow is a sixth of the
    // circle, 59.8, shown as 60; magenta is five sixths, 299.2, shown as 299; 0080FF lies at 0.583
    // of it, 209.3, shown as 209. Greys have no hue and show 0.
    const Case cases[] = {
        {0xFFFF0000u, {"0", "100", "50", "255", "0", "0"}, "FF0000"},
        {0xFF0080FFu, {"209", "100", "50", "0", "128", "255"}, "0080FF"},
        {0xFFFFFF00u, {"60", "100", "50", "255", "255", "0"}, "FFFF00"},
        {0xFFFF00FFu, {"299", "100", "50", "255", "0", "255"}, "FF00FF"},
        {0xFF000000u, {"0", "0", "0", "0", "0", "0"}, "000000"},
        {0xFFFFFFFFu, {"0", "0", "100", "255", "255", "255"}, "FFFFFF"},
        {0xFF808080u, {"0", "0", "50", "128", "128", "128"}, "808080"},
    };
    for (const Case& c : cases) {
        dialog->SetCurrentColour(c.colour);
        // The texts become wxStrings so that the whole vector can be compared at once, and a
        // failure prints all six fields.
        std::vector<wxString> expected(c.fields.begin(), c.fields.end());
        EXPECT_EQ(Fields(*dialog), expected) << std::hex << c.colour;
        EXPECT_EQ(Hex(*dialog)->GetValue(), wxString(c.hex));
        EXPECT_EQ(dialog->GetColorControl()->GetColour(), wxColour(RgbOf(c.colour).r, RgbOf(c.colour).g,
                                                                   RgbOf(c.colour).b));
        EXPECT_EQ(dialog->GetNewSwatch()->GetBackgroundColour().GetRGB(),
                  wxColour(RgbOf(c.colour).r, RgbOf(c.colour).g, RgbOf(c.colour).b).GetRGB());
    }
    // The conversions truncate their channels: a round trip may move one.
    double h, s, l;
    // These functions take and return red in the lowest byte, so 0xFF8000 is red 0, green 128,
    // blue 255. RgbOf reads red from the other end, which is why the expected channels stand in
    // the order blue, green, red.
    CColorPaletteDlg::RgbToHsl(0xFF8000, h, s, l);
    EXPECT_EQ(RgbOf(0xFF000000u | CColorPaletteDlg::HslToRgb(h, s, l)), (Channels{255, 127, 0}))
        << "(0, 128, 255) packed red lowest comes back as (0, 127, 255)";
}

// Typing applies at each keystroke while the number is in range; the typed
// field keeps its text, the others follow.
TEST_F(ColorPaletteDlgGuiTest, TypingAppliesEachKeystrokeWithinRange)
{
    auto dialog = Open({wxS("My Palette")});
    struct Step {
        uint32_t start;
        int field;
        const char* text;
        Channels colour;
    };
    // Steps with the same start build on each other. Red "30" stays when "300" is ignored, so blue
    // "7x", read as 7, gives (30, 0, 7). The hue is a share of 359: 120 lies slightly past pure
    // green, which gives blue 1, and 359 is the full circle, red again. A lone "-" and an empty
    // text count as 0, and saturation 0 leaves the grey (127, 127, 127).
    const Step steps[] = {
        {0xFF000000u, ID_COLOR_PALETTE_RED, "3", {3, 0, 0}},
        {0xFF000000u, ID_COLOR_PALETTE_RED, "30", {30, 0, 0}},
        {0xFF000000u, ID_COLOR_PALETTE_RED, "300", {30, 0, 0}},  // out of range: ignored
        {0xFF000000u, ID_COLOR_PALETTE_BLUE, "7x", {30, 0, 7}},
        {0xFFFF0000u, ID_COLOR_PALETTE_HUE, "120", {0, 255, 1}},
        {0xFFFF0000u, ID_COLOR_PALETTE_HUE, "359", {255, 0, 0}},
        {0xFFFF0000u, ID_COLOR_PALETTE_HUE, "12.7", {255, 54, 0}},
        {0xFF808080u, ID_COLOR_PALETTE_LUMINANCE, "50", {127, 127, 127}},
        {0xFFFF0000u, ID_COLOR_PALETTE_SATURATION, "-", {127, 127, 127}},
        {0xFFFF0000u, ID_COLOR_PALETTE_SATURATION, "", {127, 127, 127}},
    };
    // No step starts from 0, as all the starts are opaque, so the first step sets its colour for
    // certain.
    uint32_t last = 0;
    for (const Step& step : steps) {
        // The colour is set again only when the start changes. Setting it for each step would
        // rewrite the fields and lose what the step before had typed.
        if (step.start != last)
            dialog->SetCurrentColour(step.start);
        last = step.start;
        Field(*dialog, step.field)->SetValue(wxString::FromUTF8(step.text));
        EXPECT_EQ(RgbOf(dialog->GetColour()), step.colour) << step.text;
        EXPECT_EQ(dialog->GetColour() >> 24, 0xFFu);
        // If the dialog wrote its own number back while the user types, "12.7" would turn into
        // "12" before the user had finished.
        EXPECT_EQ(Text(*dialog, step.field), wxString::FromUTF8(step.text)) << "the typed text stays";
    }
    // The last step typed into the saturation field, so these two show that the untouched fields
    // follow the colour down to the truncated 127.
    EXPECT_EQ(Hex(*dialog)->GetValue(), wxS("7F7F7F"));
    EXPECT_EQ(Text(*dialog, ID_COLOR_PALETTE_RED), wxS("127"));

    // The hex field: what is typed is padded on the right.
    Hex(*dialog)->SetValue(wxS("12"));
    // Padded, "12" is 120000, so red is 0x12, which is 18, and the field itself still holds just
    // two digits.
    EXPECT_EQ(RgbOf(dialog->GetColour()), (Channels{18, 0, 0}));
    EXPECT_EQ(Hex(*dialog)->GetValue(), wxS("12"));
    EXPECT_EQ(Text(*dialog, ID_COLOR_PALETTE_RED), wxS("18"));
    Hex(*dialog)->SetValue(wxString());
    EXPECT_EQ(RgbOf(dialog->GetColour()), (Channels{0, 0, 0})) << "emptied: black";
}

// Leaving a field brings its number into range, with the message naming
// the limits, and writes the value back.
TEST_F(ColorPaletteDlgGuiTest, LeavingAFieldClampsWithAMessage)
{
    auto dialog = Open({wxS("My Palette")});
    struct Case {
        uint32_t start;
        int field;
        std::vector<const char*> typed;
        const char* message;  // empty: none
        const char* after;
        Channels colour;
    };
    // The typed texts are given one after another, as keystrokes arrive. For red, "3" and "30"
    // apply, "300" does not, and leaving the field then sets 255. Hue "12.7" is in range, so it is
    // cut to 12 without a message and green moves from 54 to 51. An emptied green field counts as
    // 0 and stays empty.
    const Case cases[] = {
        {0xFF000000u, ID_COLOR_PALETTE_RED, {"3", "30", "300"},
         "A value between 0 and 255 is required. Replaced with closest value.", "255", {255, 0, 0}},
        {0xFFFF0000u, ID_COLOR_PALETTE_HUE, {"4", "40", "400"},
         "A value between 0\xC2\xB0 and 359\xC2\xB0 is required. Replaced with closest value.", "359", {255, 0, 0}},
        {0xFFFF0000u, ID_COLOR_PALETTE_SATURATION, {"-", "-5"},
         "A value between 0% and 100% is required. Replaced with closest value.", "0", {127, 127, 127}},
        {0xFFFF0000u, ID_COLOR_PALETTE_HUE, {"12.7"}, "", "12", {255, 51, 0}},
        {0xFF102030u, ID_COLOR_PALETTE_GREEN, {""}, "", "", {0x10, 0, 0x30}},
    };
    for (const Case& c : cases) {
        dialog->SetCurrentColour(c.start);
        for (const char* text : c.typed)
            Field(*dialog, c.field)->SetValue(wxString::FromUTF8(text));
        std::vector<wxString> messages;
        std::vector<wxString> titles;
        {
            // The hook lives only in this block, so it answers the box that losing the focus
            // raises and no later one. The titles are copied out before it goes.
            UserHook hook([&](wxDialog* box) {
                messages.push_back(MessageOf(box));
                return int(wxID_OK);
            });
            LoseFocus(dialog.get(), c.field);
            titles = hook.Answered();
        }
        // The first character tells whether a message is expected, since an empty string begins
        // with its terminator.
        if (*c.message) {
            EXPECT_EQ(messages, std::vector<wxString>{wxString::FromUTF8(c.message)}) << c.typed.back();
            EXPECT_EQ(titles, std::vector<wxString>{wxS("Invalid Value")});
        } else {
            EXPECT_TRUE(messages.empty()) << c.typed.back();
        }
        EXPECT_EQ(Text(*dialog, c.field), wxString::FromUTF8(c.after)) << c.typed.back();
        EXPECT_EQ(RgbOf(dialog->GetColour()), c.colour) << c.typed.back();
    }

    // The hex field shows six digits once left; out of range is clamped.
    struct HexCase {
        const char* typed;
        bool message;
        const char* after;
    };
    // "12" and "ff8" are padded on the right and written back in upper case without a message.
    // "-1" is below the range, so it raises the message and becomes 000000.
    for (const HexCase c : {HexCase{"12", false, "120000"}, HexCase{"ff8", false, "FF8000"},
                            HexCase{"-1", true, "000000"}}) {
        // None of the expected results equals 445566, so a result left over from the start would
        // fail the check.
        dialog->SetCurrentColour(0xFF445566u);
        Hex(*dialog)->SetValue(wxString::FromUTF8(c.typed));
        std::vector<wxString> messages;
        {
            UserHook hook([&](wxDialog* box) {
                messages.push_back(MessageOf(box));
                return int(wxID_OK);
            });
            LoseFocus(dialog.get(), ID_COLOR_PALETTE_HEX);
        }
        EXPECT_EQ(messages.size(), c.message ? 1u : 0u) << c.typed;
        if (c.message && !messages.empty())
            EXPECT_EQ(messages[0], wxS("A value between 000000 and FFFFFF is required. Replaced with closest value."));
        EXPECT_EQ(Hex(*dialog)->GetValue(), wxString::FromUTF8(c.after)) << c.typed;
        EXPECT_EQ(HexOf(dialog->GetColour()), wxString::FromUTF8(c.after));
    }
}

// A colour picked from the list keeps its cell selected; any other change
// of the colour drops the selection and disables the delete button.
TEST_F(ColorPaletteDlgGuiTest, AChangedColourIsNoLongerThePalettesColour)
{
    auto dialog = Open({wxS("My Palette")}, {{0xFF112233u, 0x80445566u}});
    dialog->InitEditorMode();
    ClickCell(*dialog, 1);
    // Picking from the list keeps the stored alpha 0x80. Typing into a field below makes the
    // colour opaque: green 1 turns 0x80445566 into 0xFF440166.
    EXPECT_EQ(dialog->GetColour(), 0x80445566u) << "a palette colour as stored";
    EXPECT_EQ(dialog->GetSelectedColourIndex(), 1);
    EXPECT_TRUE(DeleteEnabled(*dialog));
    Field(*dialog, ID_COLOR_PALETTE_GREEN)->SetValue(wxS("1"));
    EXPECT_EQ(dialog->GetSelectedColourIndex(), -1);
    EXPECT_TRUE(SelectedCells(*dialog).empty());
    EXPECT_FALSE(DeleteEnabled(*dialog));
    EXPECT_EQ(dialog->GetColour(), 0xFF440166u);

    // An empty cell selects nothing and leaves the colour.
    ClickCell(*dialog, 0);
    // The palette has two colours, so cell 5 is empty. Cell 0 is picked first to have a selection
    // that this click can take away, and its colour 112233 stays.
    ClickCell(*dialog, 5);
    EXPECT_EQ(dialog->GetSelectedColourIndex(), -1);
    EXPECT_FALSE(DeleteEnabled(*dialog));
    EXPECT_EQ(dialog->GetColour(), 0xFF112233u);

    // The colour control.
    ClickCell(*dialog, 0);
    // The event carries the colour in its int with red lowest, so 0x00030201 is red 1, green 2,
    // blue 3. Cell 0 is selected just before, so that the lost selection can be seen.
    wxCommandEvent picked(wxEVT_COLOR_CONTROL_CHANGED, ID_COLOR_PALETTE_CONTROL);
    picked.SetInt(0x00030201);
    dialog->GetEventHandler()->ProcessEvent(picked);
    EXPECT_EQ(dialog->GetColour(), 0xFF010203u);
    EXPECT_EQ(Hex(*dialog)->GetValue(), wxS("010203"));
    EXPECT_EQ(dialog->GetSelectedColourIndex(), -1);
}

TEST_F(ColorPaletteDlgGuiTest, ANewPaletteIsNamedAndSortedInAfterTheFirst)
{
    auto dialog = Open({wxS("My Palette"), wxS("Zeta"), wxS("beta")}, {{0xFF000001u}, {0xFF000002u}, {0xFF000003u}});
    std::vector<wxString> typed = {wxS("Alpha")};
    std::vector<wxString> messages;
    // Answers both kinds of dialog that New can raise: the naming dialog gets the next names from
    // typed, and anything else is taken as a message, noted and confirmed. typed is held by
    // reference, so each round refills it before pressing. When the names run out, the naming
    // dialog is cancelled.
    const auto user = [&](wxDialog* shown) {
        if (auto* naming = dynamic_cast<CNewThemeDlg*>(shown)) {
            EXPECT_EQ(naming->GetMode(), CNewThemeDlg::Palette);
            // A name the naming dialog refuses itself leaves it open: the
            // user types the next one there.
            while (!typed.empty()) {
                naming->GetNameField()->SetValue(typed.front());
                // The name is taken off the list before the button is pressed, so it is typed
                // once, whether this dialog stays open or closes and another asks again.
                typed.erase(typed.begin());
                const int answer = PressButton(shown, ID_NEWTHEME_OK);
                // wxID_NONE means that the press did not close the dialog, so the loop goes on to
                // the next name in the same one.
                if (answer != wxID_NONE)
                    return answer;
            }
            return int(wxID_CANCEL);
        }
        messages.push_back(MessageOf(shown));
        return int(wxID_OK);
    };
    {
        UserHook hook(user);
        Press(*dialog, ID_COLOR_PALETTE_NEW);
    }
    // The new palette goes to its place after the first one, which is never moved. Capitals sort
    // before small letters, so Zeta stands before beta. The empty colour list has to go in at the
    // same index, or each later name would show its neighbour's colours.
    EXPECT_EQ(dialog->GetPaletteNames(),
              (std::vector<wxString>{wxS("My Palette"), wxS("Alpha"), wxS("Zeta"), wxS("beta")}));
    EXPECT_EQ(dialog->GetPalettes(), (std::vector<ColorPalette>{{0xFF000001u}, {}, {0xFF000002u}, {0xFF000003u}}));
    EXPECT_EQ(dialog->GetSelectedPaletteName(), wxS("Alpha"));
    EXPECT_EQ(dialog->GetPaletteChoice()->GetString(1), wxS("Alpha"));
    EXPECT_EQ(dialog->GetPaletteChoice()->GetSelection(), 1);
    EXPECT_TRUE(dialog->FindWindow(ID_COLOR_PALETTE_REMOVE)->IsEnabled());
    EXPECT_TRUE(dialog->IsPaletteModified());
    EXPECT_TRUE(messages.empty());

    // A name whose file another palette has, or that is no file name, is
    // refused with a message and asked again; the refused name is offered.
    typed = {wxS("Zeta.qlcps"), wxS(""), wxS("../up"), wxS("gamma.qlcps")};
    {
        UserHook hook(user);
        Press(*dialog, ID_COLOR_PALETTE_NEW);
    }
    typed = {wxS("zeta.qlcps")};
    {
        UserHook hook(user);
        Press(*dialog, ID_COLOR_PALETTE_NEW);
    }
    // The count covers both rounds, so it also shows that zeta.qlcps was accepted without a
    // message although Zeta exists.
    EXPECT_EQ(messages.size(), 3u);
    if (!messages.empty())
        EXPECT_TRUE(messages[0].Contains(wxS("Zeta"))) << messages[0];
    EXPECT_EQ(dialog->GetPaletteNames(), (std::vector<wxString>{wxS("My Palette"), wxS("Alpha"), wxS("Zeta"),
                                                                wxS("beta"), wxS("gamma"), wxS("zeta")}))
        << "zeta is a file of its own; gamma.qlcps is named as its file comes back";

    // Cancelled: nothing changes.
    typed.clear();
    {
        UserHook hook(user);
        Press(*dialog, ID_COLOR_PALETTE_NEW);
    }
    EXPECT_EQ(dialog->GetPaletteNames().size(), 6u);
}

TEST_F(ColorPaletteDlgGuiTest, RemovingAPaletteAsksDeletesItsFileAndSelectsTheNext)
{
    const std::vector<wxString> names = {wxS("My Palette"), wxS("B"), wxS("C"), wxS("D")};
    // The files are written first so that removing a palette has something to delete. The result
    // has to be empty for the test to go on.
    ASSERT_TRUE(SaveColorPalettes(Folder(), {{}, {}, {}, {}}, names).empty());
    // The single numbers are markers, not meant as visible colours. They show which palette's
    // content is left after a removal.
    auto dialog = Open(names, {{1}, {2}, {3}, {4}});
    // The first palette is never removed, whatever is pressed.
    EXPECT_FALSE(dialog->FindWindow(ID_COLOR_PALETTE_REMOVE)->IsEnabled());
    {
        // The hook would answer yes to a question and note it. Press reaches the command although
        // the button is disabled, so the empty list shows that the command itself turns the first
        // palette down.
        DialogAnswerHook hook(wxID_OK);
        Press(*dialog, ID_COLOR_PALETTE_REMOVE);
        EXPECT_TRUE(hook.Answered().empty());
    }
    EXPECT_EQ(dialog->GetPaletteNames().size(), 4u);

    // No, with "Don't ask this again": kept, and never asked again.
    Choose(dialog.get(), ID_COLOR_PALETTE_CHOICE, 1);
    std::vector<wxString> asked;
    {
        UserHook hook([&](wxDialog* question) {
            asked.push_back(static_cast<CQuestionDlg*>(question)->GetMessage());
            // The box is ticked before No is pressed, so the choice not to be asked has to be kept
            // even though the answer is No.
            Tick(question, ID_QUESTION_DONT_ASK, true);
            return PressButton(question, ID_QUESTION_NO);
        });
        Press(*dialog, ID_COLOR_PALETTE_REMOVE);
    }
    EXPECT_EQ(asked, std::vector<wxString>{wxS("Are you sure you want to delete this palette? This will delete all "
                                                "the colors in the palette.")});
    EXPECT_EQ(dialog->GetPaletteNames().size(), 4u);
    EXPECT_FALSE(dialog->GetConfirmPaletteDelete());
    EXPECT_FALSE(m_settings.m_confirmPaletteDelete) << "the frame's setting is turned off";
    // Only the question about palettes is turned off; the one about single colours has its own
    // setting.
    EXPECT_TRUE(m_settings.m_confirmColorDelete);

    // The second of four: the one that was third takes its place.
    {
        // The hook is here to catch a question that should not come. Without it, one would wait
        // for a user.
        DialogAnswerHook hook(wxID_OK);
        Press(*dialog, ID_COLOR_PALETTE_REMOVE);
        EXPECT_TRUE(hook.Answered().empty()) << "not asked";
    }
    EXPECT_EQ(dialog->GetPaletteNames(), (std::vector<wxString>{wxS("My Palette"), wxS("C"), wxS("D")}));
    EXPECT_EQ(dialog->GetPalettes(), (std::vector<ColorPalette>{{1}, {3}, {4}}));
    // B was at index 1, and after the removal C stands at index 1. At the end of the list no
    // palette moves up, so the selection steps back by one instead.
    EXPECT_EQ(dialog->GetSelectedPaletteName(), wxS("C"));
    EXPECT_FALSE(wxFileExists(Folder() + wxS("B.qlcps"))) << "deleted at once";
    EXPECT_TRUE(wxFileExists(Folder() + wxS("C.qlcps")));
    EXPECT_TRUE(dialog->IsPaletteModified());

    // The last: the one before it becomes current.
    Choose(dialog.get(), ID_COLOR_PALETTE_CHOICE, 2);
    Press(*dialog, ID_COLOR_PALETTE_REMOVE);
    EXPECT_EQ(dialog->GetSelectedPaletteName(), wxS("C"));
    EXPECT_EQ(dialog->GetPaletteChoice()->GetSelection(), 1);
    EXPECT_EQ(dialog->GetPaletteChoice()->GetCount(), 2u);
    EXPECT_FALSE(wxFileExists(Folder() + wxS("D.qlcps")));
}

// A palette whose file cannot be deleted would come back at the next start:
// it stays, and the message names the file.
TEST_F(ColorPaletteDlgGuiTest, APaletteWhoseFileCannotBeDeletedStays)
{
    // A folder with something in it has the name of the palette's file, and deleting a file does
    // not remove it. That makes the deletion fail without depending on access rights.
    std::filesystem::create_directories(m_folder.Path() / "Stuck.qlcps" / "inside");
    // With the question turned off, the only box that can appear is the one about the file, so the
    // count of 1 below is exact.
    m_settings.m_confirmPaletteDelete = false;
    auto quiet = Open({wxS("My Palette"), wxS("Stuck")});
    Choose(quiet.get(), ID_COLOR_PALETTE_CHOICE, 1);
    std::vector<wxString> messages;
    {
        UserHook hook([&](wxDialog* box) {
            messages.push_back(MessageOf(box));
            return int(wxID_OK);
        });
        Press(*quiet, ID_COLOR_PALETTE_REMOVE);
    }
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_TRUE(messages[0].Contains(wxS("Stuck.qlcps"))) << messages[0];
    EXPECT_EQ(quiet->GetPaletteNames().size(), 2u);
}

// After a colour is deleted the list shows which colour is selected, or
// nothing with the delete button disabled: the next press never deletes a
// colour the user cannot see selected.
TEST_F(ColorPaletteDlgGuiTest, DeletingAColourLeavesAVisibleSelectionOrNone)
{
    m_settings.m_confirmColorDelete = false;
    auto dialog = Open({wxS("My Palette")}, {{0xFF000001u, 0xFF000002u, 0xFF000003u}});
    dialog->InitEditorMode();
    ClickCell(*dialog, 2);
    Press(*dialog, ID_COLOR_PALETTE_DELETE_COLOR);
    EXPECT_EQ(dialog->GetPalettes()[0], (ColorPalette{0xFF000001u, 0xFF000002u}));
    // Cell 2 was the last colour, so the selection falls back to index 1. When cell 0 is deleted
    // next, index 0 stays selected and now holds the colour 0xFF000002.
    EXPECT_EQ(dialog->GetSelectedColourIndex(), 1);
    EXPECT_EQ(SelectedCells(*dialog), std::vector<long>{1});
    EXPECT_EQ(dialog->GetColour(), 0xFF000002u) << "the fields show the selected colour";
    EXPECT_TRUE(DeleteEnabled(*dialog));

    ClickCell(*dialog, 0);
    Press(*dialog, ID_COLOR_PALETTE_DELETE_COLOR);
    EXPECT_EQ(dialog->GetPalettes()[0], ColorPalette{0xFF000002u});
    EXPECT_EQ(SelectedCells(*dialog), std::vector<long>{0}) << "the colour that moved up";
    // Pressed again without a click in between, this deletes the colour that the selection moved
    // to. The palette is then empty and the index is -1.
    Press(*dialog, ID_COLOR_PALETTE_DELETE_COLOR);
    EXPECT_TRUE(dialog->GetPalettes()[0].empty());
    EXPECT_EQ(dialog->GetSelectedColourIndex(), -1);
    EXPECT_TRUE(SelectedCells(*dialog).empty());
    EXPECT_FALSE(DeleteEnabled(*dialog));
    EXPECT_TRUE(dialog->IsPaletteModified());

    // Asked first; No deletes nothing.
    m_settings.m_confirmColorDelete = true;
    auto asking = Open({wxS("My Palette")}, {{0xFF000001u}});
    ClickCell(*asking, 0);
    {
        DialogAnswerHook hook(wxID_CANCEL);
        Press(*asking, ID_COLOR_PALETTE_DELETE_COLOR);
        EXPECT_EQ(hook.Answered().size(), 1u);
    }
    EXPECT_EQ(asking->GetPalettes()[0].size(), 1u);
    EXPECT_FALSE(asking->IsPaletteModified());
}

// Both ends write the palettes the user changed or made, and no other; a
// file that cannot be written is named in a message.
TEST_F(ColorPaletteDlgGuiTest, OkAndTheCloseBoxWriteThePalettesChangedAndNoOther)
{
    // Only B and a palette made here are changed. My Palette and a hold colours too, so a save
    // that wrote each palette would show up in the folder.
    auto dialog = Open({wxS("My Palette"), wxS("B"), wxS("a")}, {{0xFF0000FFu}, {}, {0x80FFFFFFu}});
    dialog->SelectPalette(wxS("B"));
    Press(*dialog, ID_COLOR_PALETTE_ADD);
    // This hook stays until the end of the test. A dialog other than the naming one is cancelled.
    qlmtest::UserHook naming([](wxDialog* shown) {
        auto* name = dynamic_cast<CNewThemeDlg*>(shown);
        if (!name)
            return int(wxID_CANCEL);
        name->GetNameField()->SetValue(wxS("New"));
        return PressButton(shown, ID_NEWTHEME_OK);
    });
    Press(*dialog, ID_COLOR_PALETTE_NEW);
    // The new palette sorts in after B, so B keeps index 1 and the edited mark can be checked
    // there.
    EXPECT_TRUE(dialog->IsPaletteEdited(1));
    EXPECT_FALSE(dialog->IsPaletteEdited(0));
    EXPECT_EQ(PressButton(dialog.get(), wxID_OK), wxID_OK);
    CColorPaletteStore store;
    LoadColorPaletteFolder(Folder(), store);
    // New is written although it has no colours, because it was made in this dialog. B holds the
    // white that the dialog starts with when no colour has been set.
    EXPECT_EQ(store.Names, (std::vector<wxString>{wxS("B"), wxS("New")}));
    EXPECT_EQ(store.Palettes, (std::vector<ColorPalette>{{0xFFFFFFFFu}, {}}));

    std::filesystem::remove(m_folder.Path() / "B.qlcps");
    // A folder in the place of B.qlcps makes writing that file fail, while a.qlcps can still be
    // written.
    std::filesystem::create_directories(m_folder.Path() / "B.qlcps" / "inside");
    auto closing = Open({wxS("My Palette"), wxS("B"), wxS("a")});
    for (const wxString& name : {wxS("B"), wxS("a")}) {
        closing->SelectPalette(name);
        Press(*closing, ID_COLOR_PALETTE_ADD);
    }
    std::vector<wxString> messages;
    {
        UserHook hook([&](wxDialog* box) {
            messages.push_back(MessageOf(box));
            return int(wxID_OK);
        });
        // The close event is sent to the dialog directly. The return code is wxID_CANCEL, yet the
        // changed palettes are saved all the same, so Cancel here does not mean that the edits are
        // dropped.
        wxCloseEvent close(wxEVT_CLOSE_WINDOW, closing->GetId());
        close.SetEventObject(closing.get());
        closing->GetEventHandler()->ProcessEvent(close);
    }
    EXPECT_EQ(closing->GetReturnCode(), wxID_CANCEL);
    EXPECT_TRUE(wxFileExists(Folder() + wxS("a.qlcps")));
    EXPECT_FALSE(wxFileExists(Folder() + wxS("My Palette.qlcps")));
    // B fails and a is still written, so one failed file does not stop the others, and the message
    // names just the one.
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_TRUE(messages[0].Contains(wxS("B.qlcps"))) << messages[0];
}

TEST_F(ColorPaletteDlgGuiTest, ImagesFollowTheColourSetAndTheDarkThemeColoursTheDialog)
{
    for (int set : {0, 1}) {
        // The same number serves as theme and as colour set, so 0 is the light dialog with the
        // Blue images and 1 the dark one with the Orange images.
        auto dialog = Open({wxS("My Palette")}, {}, set, set);
        const wxString folder = set ? wxS("Orange") : wxS("Blue");
        const struct {
            int id;
            const char* image;
        } buttons[] = {{ID_COLOR_PALETTE_NEW, "Add"},
                       {ID_COLOR_PALETTE_REMOVE, "remove"},
                       {ID_COLOR_PALETTE_DELETE_COLOR, "DeleteItem"},
                       {ID_COLOR_PALETTE_EYEDROPPER, "eyedropper"}};
        for (const auto& b : buttons) {
            const wxBitmap expected =
                LoadResourceBitmap(wxS("/Dialog Buttons/") + folder + wxS("/") + b.image + wxS(".png"));
            ASSERT_TRUE(expected.IsOk()) << b.image;
            auto* button = FindChild<wxBitmapButton>(dialog.get(), b.id);
            ASSERT_NE(button, nullptr) << b.image;
            const wxImage shown = button->GetBitmapLabel().ConvertToImage();
            const wxImage want = expected.ConvertToImage();
            // The sizes have to agree before the bytes are compared, because memcmp takes its
            // length from the expected image. Three bytes per pixel are compared, so differences
            // in alpha alone are not noticed.
            ASSERT_EQ(shown.GetSize(), want.GetSize()) << b.image;
            EXPECT_EQ(std::memcmp(shown.GetData(), want.GetData(), size_t(want.GetWidth() * want.GetHeight() * 3)), 0)
                << folder << " " << b.image;
        }
        if (set == 1) {
            EXPECT_EQ(dialog->GetBackgroundColour(), wxColour(37, 37, 38));
            EXPECT_EQ(dialog->GetPaletteChoice()->GetForegroundColour(), wxColour(241, 241, 241));
        } else {
            EXPECT_NE(dialog->GetBackgroundColour(), wxColour(37, 37, 38));
        }
    }
    // The cursor's hot spot is the tip, the bottom-left pixel.
    wxImage cursor;
    ASSERT_TRUE(cursor.LoadFile(wxString(wxS(QLM_SOURCE_RESOURCES)) + wxS("/Cursors/EyeDropper.png")));
    ASSERT_TRUE(cursor.HasAlpha());
    // Opaque at the bottom left and clear at the bottom right: a mirrored picture would fail here,
    // since its tip would no longer lie at the hot spot.
    EXPECT_EQ(cursor.GetAlpha(0, cursor.GetHeight() - 1), 255);
    EXPECT_EQ(cursor.GetAlpha(cursor.GetWidth() - 1, cursor.GetHeight() - 1), 0);
}

// The eyedropper over a window of known colour: the "New" swatch previews
// the pixel, a Shift+click takes it and adds it to the palette, a right
// click switches the eyedropper off and restores the swatch.
TEST_F(ColorPaletteDlgGuiTest, TheEyedropperTakesAScreenPixel)
{
    // A real window is needed, as the eyedropper reads the screen. It stands at the top left, and
    // the dialog is moved to (400, 100) so that it does not cover it.
    auto* target = new wxFrame(nullptr, wxID_ANY, wxS("target"), wxPoint(20, 20), wxSize(200, 160));
    auto* panel = new wxPanel(target);
    target->Show();
    target->Raise();
    // The panel in a colour, once the screen shows it.
    const auto paint = [&](const wxColour& colour) {
        panel->SetBackgroundColour(colour);
        panel->Refresh();
        panel->Update();
        return PumpUntil([&] {
            const CScreenPixels screen(panel);
            if (!screen.IsValid() || screen.GetSize().x <= 100 || screen.GetSize().y <= 80)
                return false;
            const Rgb shown = screen.At(100, 80);
            return shown.r == colour.Red() && shown.g == colour.Green() && shown.b == colour.Blue();
        });
    };
    ASSERT_TRUE(paint(wxColour(200, 30, 30)));
    auto dialog = Open({wxS("My Palette")}, {Colours(2)});
    dialog->SetCurrentColour(0xFF808080u);
    dialog->Move(400, 100);
    dialog->Show();
    Settle();
    wxUIActionSimulator mouse;
    // The point is in screen coordinates. The real pointer is moved there as well, and the events
    // made by hand carry the same point converted to the dialog's client area.
    const wxPoint over = panel->GetScreenRect().GetPosition() + wxPoint(100, 80);
    mouse.MouseMove(over);
    ASSERT_TRUE(PumpUntil([&] { return wxGetMousePosition() == over; }));
    Settle();

    Press(*dialog, ID_COLOR_PALETTE_EYEDROPPER);
    EXPECT_TRUE(dialog->IsEyedropperActive());
    wxMouseEvent motion(wxEVT_MOTION);
    motion.SetPosition(dialog->ScreenToClient(over));
    // The handler is called directly, so the result does not depend on when the system delivers a
    // motion event.
    dialog->OnMouseMotion(motion);
    EXPECT_EQ(dialog->GetNewSwatch()->GetBackgroundColour().GetRGB(), wxColour(200, 30, 30).GetRGB());
    // The screen changes under the pointer: the next motion shows it as it
    // is now, not as it was read before.
    ASSERT_TRUE(paint(wxColour(12, 140, 200)));
    dialog->OnMouseMotion(motion);
    EXPECT_EQ(dialog->GetNewSwatch()->GetBackgroundColour().GetRGB(), wxColour(12, 140, 200).GetRGB())
        << "the swatch previews the pixel";
    EXPECT_EQ(dialog->GetColour(), 0xFF808080u) << "nothing taken yet";

    // A right click: off, the swatch back, nothing taken.
    wxMouseEvent right(wxEVT_RIGHT_DOWN);
    // The swatch goes back to (128, 128, 128), the colour the dialog still holds, since the
    // motions only changed the preview.
    dialog->OnRightDown(right);
    EXPECT_FALSE(dialog->IsEyedropperActive());
    EXPECT_EQ(dialog->GetNewSwatch()->GetBackgroundColour().GetRGB(), wxColour(128, 128, 128).GetRGB());
    EXPECT_EQ(dialog->GetColour(), 0xFF808080u);

    // Shift+click: taken and added as the palette's last colour, selected.
    Press(*dialog, ID_COLOR_PALETTE_EYEDROPPER);
    // Moving first puts the eyedropper over the target again after it was switched off and on.
    dialog->OnMouseMotion(motion);
    wxMouseEvent shiftClick(wxEVT_LEFT_DOWN);
    shiftClick.SetPosition(dialog->ScreenToClient(over));
    shiftClick.SetShiftDown(true);
    dialog->OnLeftDown(shiftClick);
    EXPECT_FALSE(dialog->IsEyedropperActive());
    // 0x0C, 0x8C and 0xC8 are 12, 140 and 200, the colour painted second, and the alpha is set to
    // opaque. The palette had two colours, so the one added has index 2.
    EXPECT_EQ(dialog->GetColour(), 0xFF0C8CC8u);
    ASSERT_EQ(dialog->GetPalettes()[0].size(), 3u);
    EXPECT_EQ(dialog->GetPalettes()[0].back(), 0xFF0C8CC8u);
    EXPECT_EQ(SelectedCells(*dialog), std::vector<long>{2});
    EXPECT_EQ(Hex(*dialog)->GetValue(), wxS("0C8CC8"));
    EXPECT_EQ(Text(*dialog, ID_COLOR_PALETTE_BLUE), wxS("200"));

    // Over one of the dialog's fields the eyedropper lets go: a click there
    // takes nothing.
    Press(*dialog, ID_COLOR_PALETTE_EYEDROPPER);
    wxWindow* hue = Field(*dialog, ID_COLOR_PALETTE_HUE);
    const wxPoint onHue = hue->GetScreenRect().GetPosition() + wxPoint(5, 5);
    mouse.MouseMove(onHue);
    ASSERT_TRUE(PumpUntil([&] { return wxGetMousePosition() == onHue; }));
    motion.SetPosition(dialog->ScreenToClient(onHue));
    dialog->OnMouseMotion(motion);
    // The dialog has to give up the mouse capture over its own field, or clicks there would go on
    // reaching the dialog instead of the field.
    EXPECT_FALSE(dialog->HasCapture());
    wxMouseEvent click(wxEVT_LEFT_DOWN);
    click.SetPosition(dialog->ScreenToClient(onHue));
    dialog->OnLeftDown(click);
    EXPECT_FALSE(dialog->IsEyedropperActive());
    EXPECT_EQ(dialog->GetColour(), 0xFF0C8CC8u);

    // A click on "Current" brings back the colour the dialog opened with.
    const wxPoint onCurrent = dialog->GetCurrentSwatch()->GetScreenRect().GetPosition() + wxPoint(10, 10);
    mouse.MouseMove(onCurrent);
    ASSERT_TRUE(PumpUntil([&] { return wxGetMousePosition() == onCurrent; }));
    wxMouseEvent onSwatch(wxEVT_LEFT_DOWN);
    // This event carries no position. What places the click on the swatch is the real pointer,
    // moved there just before, so the wait for it must come first.
    dialog->OnLeftDown(onSwatch);
    EXPECT_EQ(dialog->GetColour(), 0xFF808080u);
    EXPECT_EQ(dialog->GetSelectedColourIndex(), -1) << "a click off the list drops the selection";
    EXPECT_FALSE(DeleteEnabled(*dialog));

    // The frame is destroyed later, from the event loop, so Settle runs the loop once more and the
    // window is gone before the next test uses the screen.
    dialog->Hide();
    target->Destroy();
    Settle();
}
