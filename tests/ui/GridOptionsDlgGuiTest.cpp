// The Grid Options dialog and its preview, answered through the modal-dialog
// hook: typed sizes in every unit, the fields' ranges while typing and when
// they lose the focus, the size check at OK, the controls by grid type.
#include "ui/GridOptionsDlg.h"
#include "ui/GridPreviewStatic.h"

#include "map/MapGrid.h"
#include "render/gdiplus/GdiPlus.h"
#include "ui/wxComboSlider.h"

#include <wx/checkbox.h>
#include <wx/frame.h>
#include <wx/choice.h>
#include <wx/stattext.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "support/GuiTestSupport.h"

namespace {

using qlmtest::UserHook;

// Every script types through this. The result is used without a check, so the id must name a
// wxComboSlider of the dialog.
wxComboSlider* Field(wxWindow* dialog, int id)
{
    return qlmtest::FindChild<wxComboSlider>(dialog, id);
}

using qlmtest::Choose;
using qlmtest::LoseFocus;
using qlmtest::Tick;

// Only the grid size is set; all other members keep the constructor's values, and some
// expectations below rest on those, such as HorSpace reading 100 after an edit that must not touch
// it.
CGridSettings MapGrid(int width, int height)
{
    CGridSettings settings;
    settings.SetGridSize(width, height);
    return settings;
}

// Runs the dialog for a map of mapSize at 300 pixels per inch: the script
// plays the user in the dialog (already filled) and answers; the answers to
// message boxes are OK, their texts collected in messages.
bool RunDialog(CGridSettings& settings, const wxSize& mapSize, const std::function<int(wxDialog*)>& user,
               std::vector<wxString>* messages = nullptr)
{
    // The hook stays in force until RunDialog returns. A message box that the dialog opens while
    // the script runs therefore comes back into this same lambda, nested inside the call to user.
    UserHook hook([&](wxDialog* dialog) {
        // A failed cast marks a message box: anything that is not the options dialog is recorded
        // and answered here, and never reaches the script.
        if (!dynamic_cast<CGridOptionsDlg*>(dialog)) {
            if (messages)
                messages->push_back(qlmtest::MessageOf(dialog) + wxS(" | ") + dialog->GetTitle());
            // The cast keeps both return statements of the lambda at type int, as user returns
            // int; a plain wxID_OK would be an enumerator and the deduced types would clash.
            return int(wxID_OK);
        }
        // The hook answers in place of the modal loop, which would otherwise send the initialising
        // event. Without this call the script would find controls that hold no settings yet.
        dialog->InitDialog();
        // The script's result stands for the result of ShowModal, so a script ends either with a
        // pressed button or with a bare id.
        return user(dialog);
    });
    return EditGridSettingsWithDialog(0, 0, settings, mapSize, 300);
}

}  // namespace

// At 300 pixels per inch, 10 cm is 10 / 2.54 * 300 = 1181.1, stored as 1181, and 100 mm gives the
// same. 2 in is 600. Pixels pass unchanged, and a typed unit suffix is accepted.
TEST(GridOptionsDlg, TypedSizesAreStoredInPixelsThroughTheUnitAndTheResolution)
{
    struct Case {
        const char* name;
        int unit;
        int field;
        const char* typed;
        // Each row edits another member, so the row brings its own reader for the one it expects
        // to change.
        std::function<int(const CGridSettings&)> stored;
        int expected;
    };
    const Case cases[] = {
        {"cm spacing", 2, ID_GRID_HOR_SPACING, "10", [](const CGridSettings& s) { return s.HorSpace; }, 1181},
        {"in width", 1, ID_GRID_WIDTH, "2", [](const CGridSettings& s) { return s.Width; }, 600},
        {"mm height", 3, ID_GRID_HEIGHT, "100", [](const CGridSettings& s) { return s.Height; }, 1181},
        {"px vertical spacing", 0, ID_GRID_VERT_SPACING, "37 px", [](const CGridSettings& s) { return s.VertSpace; }, 37},
    };
    for (const Case& c : cases) {
        CGridSettings settings = MapGrid(1000, 1000);
        // The unit is set before the dialog opens, so the bare number typed below is read in it: 0
        // is pixels, 1 inches, 2 centimetres, 3 millimetres.
        settings.SizeUnit = c.unit;
        ASSERT_TRUE(RunDialog(settings, wxSize(1000, 1000), [&](wxDialog* d) {
            Field(d, c.field)->SetValue(wxString::FromUTF8(c.typed));
            return qlmtest::PressButton(d, ID_GRID_OK);
        })) << c.name;
        EXPECT_EQ(c.stored(settings), c.expected) << c.name;
        EXPECT_EQ(settings.SizeUnit, c.unit) << c.name;
    }

    // A width shown in inches is what the field's own text stores: 1000
    // pixels show as 3.33 in, which reads back as 999.
    CGridSettings inches = MapGrid(1000, 800);
    inches.SizeUnit = 1;
    wxString shown;
    ASSERT_TRUE(RunDialog(inches, wxSize(1000, 800), [&](wxDialog* d) {
        shown = Field(d, ID_GRID_WIDTH)->GetValue();
        return qlmtest::PressButton(d, ID_GRID_OK);
    }));
    EXPECT_EQ(shown, wxS("3.33 in"));
    // Nothing was typed, yet OK takes the rounded text: 1000 / 300 shows as 3.33, and 3.33 * 300
    // is 999.
    EXPECT_EQ(inches.Width, 999);
}

// The accepted widths run from 20 to 1600 on this map of 1000 x 800. The upper end is twice the
// shorter side, not the map's own width, whatever the message says about the map size.
TEST(GridOptionsDlg, GridSizesOutsideTheirRangeAreIgnoredWhileTypingAndRefusedAtOk)
{
    CGridSettings settings = MapGrid(1000, 800);
    std::vector<wxString> messages;
    int width19 = 0, width20 = 0, width1600 = 0, width1601 = 0;
    int firstOk = 0;
    const bool ok = RunDialog(
        settings, wxSize(1000, 800),
        [&](wxDialog* d) {
            auto* dialog = static_cast<CGridOptionsDlg*>(d);
            wxComboSlider* width = Field(d, ID_GRID_WIDTH);
            width->SetValue(wxS("19"));
            // Each width is read straight after typing, because the next value would overwrite it.
            // 19 is one below the floor, so the initial 1000 must still be there.
            width19 = dialog->GetGridSettings().Width;
            width->SetValue(wxS("20"));
            width20 = dialog->GetGridSettings().Width;
            width->SetValue(wxS("1600"));
            width1600 = dialog->GetGridSettings().Width;
            width->SetValue(wxS("1601"));
            width1601 = dialog->GetGridSettings().Width;
            // OK with 1601 shows the message and keeps the dialog open.
            firstOk = qlmtest::PressButton(d, ID_GRID_OK);
            // The refused 1601 is still in the field, so a valid width has to be typed before the
            // second OK can close the dialog.
            width->SetValue(wxS("1600"));
            return qlmtest::PressButton(d, ID_GRID_OK);
        },
        &messages);
    ASSERT_TRUE(ok);
    EXPECT_EQ(width19, 1000);
    EXPECT_EQ(width20, 20);
    EXPECT_EQ(width1600, 1600);
    // The settings still hold the last accepted 1600 while the field says 1601. The refusal at OK
    // thus cannot come from the stored width; it has to notice the typed one.
    EXPECT_EQ(width1601, 1600);
    EXPECT_NE(firstOk, wxID_OK);
    // A single message proves that typing 19 and 1601 was silent and that only the first OK
    // complained.
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], wxS("Grid size can not be larger than map size. | Quillmere"));
    EXPECT_EQ(settings.Width, 1600);
}

TEST(GridOptionsDlg, FieldsLosingTheFocusBringTheirValueIntoRange)
{
    CGridSettings settings = MapGrid(1000, 800);
    std::vector<wxString> messages;
    wxString lineWidthText, gridWidthText, spacingText, startText;
    ASSERT_TRUE(RunDialog(
        settings, wxSize(1000, 800),
        [&](wxDialog* d) {
            // 12 lies above the line width's range of 1 to 10, so leaving the field must change
            // both the text and the stored value to 10.
            Field(d, ID_GRID_LINE_WIDTH)->SetValue(wxS("12"));
            LoseFocus(d, ID_GRID_LINE_WIDTH);
            lineWidthText = Field(d, ID_GRID_LINE_WIDTH)->GetValue();
            // The silent floor of the grid size.
            Field(d, ID_GRID_WIDTH)->SetValue(wxS("5"));
            LoseFocus(d, ID_GRID_WIDTH);
            gridWidthText = Field(d, ID_GRID_WIDTH)->GetValue();
            Field(d, ID_GRID_HOR_SPACING)->SetValue(wxS("5"));
            LoseFocus(d, ID_GRID_HOR_SPACING);
            spacingText = Field(d, ID_GRID_HOR_SPACING)->GetValue();
            // Letters in a start field: no message, the text stays.
            Field(d, ID_GRID_LABEL_X_START)->SetValue(wxS("abc"));
            LoseFocus(d, ID_GRID_LABEL_X_START);
            startText = Field(d, ID_GRID_LABEL_X_START)->GetValue();
            Field(d, ID_GRID_LABEL_Y_START)->SetValue(wxS("150"));
            LoseFocus(d, ID_GRID_LABEL_Y_START);
            // The id is returned without pressing the button, so the dialog's OK handling does not
            // run here. What is checked afterwards is the work of the focus handling alone.
            return wxID_OK;
        },
        &messages));
    EXPECT_EQ(settings.LineWidth, 10);
    EXPECT_EQ(lineWidthText, wxS("10 px"));
    EXPECT_EQ(settings.Width, 20);
    EXPECT_EQ(gridWidthText, wxS("20 px"));
    EXPECT_EQ(settings.HorSpace, 10);
    EXPECT_EQ(spacingText, wxS("10 px"));
    EXPECT_EQ(startText, wxS("abc"));
    EXPECT_EQ(settings.LabelXStart, 0);
    EXPECT_EQ(settings.LabelYStart, 100);
    // Five fields were left but only three spoke up: the grid width rose from 5 to 20 silently,
    // and the letters were let be. The messages follow the order in which the fields were left.
    ASSERT_EQ(messages.size(), 3u);
    EXPECT_EQ(messages[0],
              wxS("A value between 1 px and 10 px is required. Replaced with closest value. | Quillmere"));
    EXPECT_EQ(messages[1],
              wxS("A value between 10.00 px and 1200.00 px is required. Replaced with closest value. | Quillmere"));
    EXPECT_EQ(messages[2], wxS("A value between -100 and 100 is required. Replaced with closest value. | Quillmere"));
}

TEST(GridOptionsDlg, TheGridTypeDecidesWhatTheFieldsEditAndShow)
{
    CGridSettings settings = MapGrid(1000, 800);
    settings.LabelShow = true;
    settings.LabelAlign = 2;
    // The flags start at the opposite of what is expected, so a script that failed to set them
    // could not pass.
    bool verticalShown = true, alignEnabled = true;
    wxString spacingLabel, widthLabel;
    int dotSizeAt4 = 0;
    ASSERT_TRUE(RunDialog(settings, wxSize(1000, 800), [&](wxDialog* d) {
        Choose(d, ID_GRID_TYPE, GRID_DIAMOND);
        alignEnabled = qlmtest::FindChild<wxChoice>(d, ID_GRID_LABEL_ALIGN)->IsEnabled();
        Choose(d, ID_GRID_TYPE, GRID_HEX);
        spacingLabel = qlmtest::FindChild<wxStaticText>(d, ID_GRID_HOR_SPACING_LABEL)->GetLabel();
        verticalShown = Field(d, ID_GRID_VERT_SPACING)->IsShown();
        // For a hex grid this field edits UnitHeight instead of HorSpace, so 120 must land there
        // and leave the spacing at 100.
        Field(d, ID_GRID_HOR_SPACING)->SetValue(wxS("120"));
        Choose(d, ID_GRID_TYPE, GRID_DOT);
        widthLabel = qlmtest::FindChild<wxStaticText>(d, ID_GRID_LINE_WIDTH_LABEL)->GetLabel();
        Field(d, ID_GRID_LINE_WIDTH)->SetValue(wxS("4"));
        dotSizeAt4 = static_cast<CGridOptionsDlg*>(d)->GetGridSettings().DotSize;
        // 30 is beyond the line width's limit of 10, so it is only accepted because the field
        // edits DotSize while the type is dot.
        Field(d, ID_GRID_LINE_WIDTH)->SetValue(wxS("30"));
        // Going back to hex before OK shows that the dot size survives a change to a type that
        // does not edit it.
        Choose(d, ID_GRID_TYPE, GRID_HEX);
        return qlmtest::PressButton(d, ID_GRID_OK);
    }));
    EXPECT_FALSE(alignEnabled);
    EXPECT_EQ(settings.LabelAlign, 2) << "the diamond's centred labels leave the alignment";
    EXPECT_EQ(spacingLabel, wxS("Height"));
    EXPECT_FALSE(verticalShown);
    EXPECT_EQ(settings.UnitHeight, 120);
    EXPECT_EQ(settings.HorSpace, 100);
    EXPECT_EQ(widthLabel, wxS("Dot Size"));
    EXPECT_EQ(dotSizeAt4, 4) << "4 is below the dot range and ignored";
    EXPECT_EQ(settings.DotSize, 30);
    EXPECT_EQ(settings.LineWidth, 4);
    EXPECT_EQ(settings.Type, GRID_HEX);

    // Cancel hands nothing back.
    CGridSettings untouched = MapGrid(1000, 800);
    EXPECT_FALSE(RunDialog(untouched, wxSize(1000, 800), [&](wxDialog* d) {
        Choose(d, ID_GRID_TYPE, GRID_DOT);
        return wxID_CANCEL;
    }));
    // Comparing with a freshly built record catches a change in any member the equality looks at,
    // not just in the type.
    EXPECT_EQ(untouched, MapGrid(1000, 800));
}

TEST(GridPreviewStatic, TheGroundContrastsWithTheLinesAndTheGridFollowsTheSettings)
{
    auto* frame = new wxFrame(nullptr, wxID_ANY, wxS("preview"));
    auto* previewWindow = new CGridPreviewStatic(frame, ID_GRID_PREVIEW, wxDefaultPosition, wxSize(200, 150));
    CGridPreviewStatic& preview = *previewWindow;
    struct Case {
        uint32_t line;
        uint32_t ground;
    };
    // The last two greys pin the switch between grounds: channels of 0x96 (150) still count as a
    // dark line and get white, 0x97 (151) already gets black.
    for (const Case& c : {Case{0xFF000000u, 0xFFFFFFFFu}, Case{0xFFFFFFFFu, 0xFF000000u},
                          Case{0xFF969696u, 0xFFFFFFFFu}, Case{0xFF979797u, 0xFF000000u}}) {
        CGridSettings settings;
        settings.LineColor = c.line;
        settings.LineStyle = 0;
        // The map's size plays no part: the preview shows a grid twice its
        // own size.
        settings.SetGridSize(5000, 5000);
        preview.SetGridSettings(settings);
        EXPECT_EQ(CGridPreviewStatic::BackgroundFor(c.line), c.ground);
        std::unique_ptr<Gdiplus::Bitmap> shown = preview.RenderPreview(wxSize(200, 150));
        ASSERT_NE(shown, nullptr);
        // The point (50, 50) must fall between the grid lines. A change of the default spacing or
        // of the preview's layout could put a line there.
        EXPECT_EQ(qlmtest::PixelAt(*shown, 50, 50), c.ground) << std::hex << c.line;
        // Only a difference from the ground is asked for, not the exact line colour.
        EXPECT_NE(qlmtest::PixelAt(*shown, 2, 50), c.ground) << "the grid's left edge";
    }
    // The preview is a child of the frame and goes with it, so it must not be deleted separately.
    frame->Destroy();
}
