// The Add Guideline dialog for a map of 2000 x 1000 pixels at 300 pixels
// per inch, answered through the modal-dialog hook: the map's size in each
// unit, the position taken while typing only inside the map, brought onto
// it when the field loses the focus, and read back at the precision shown.
#include "ui/AddGuidelineDlg.h"

#include "ui/wxComboSlider.h"

#include <wx/choice.h>
#include <wx/radiobut.h>
#include <wx/stattext.h>

#include <functional>
#include <vector>

#include "support/GuiTestSupport.h"

namespace {

// What one run of the dialog left behind. The opener fills vertical and position through
// references, and position starts at -1, a value outside the map, so that an unset one shows. The
// messages are kept in the order they came up.
struct Outcome {
    bool ok = false;
    bool vertical = false;
    double position = -1;
    std::vector<wxString> messages;  // text | caption
};

// Runs the dialog from its opener; the script plays the user in the
// started dialog and answers.
Outcome RunDialog(const std::function<int(CAddGuidelineDlg*)>& user)
{
    Outcome out;
    // One hook serves both the dialog and the message boxes that the script's own actions bring
    // up, so it can be entered again while user(add) is still running. Whatever is not the
    // guideline dialog is noted and answered with OK.
    qlmtest::UserHook hook([&](wxDialog* dialog) {
        auto* add = dynamic_cast<CAddGuidelineDlg*>(dialog);
        if (!add) {
            out.messages.push_back(qlmtest::MessageOf(dialog) + wxS(" | ") + dialog->GetTitle());
            return int(wxID_OK);
        }
        // The hook answers in place of the modal loop, so the initialising that showing the dialog
        // would do is asked for here, before the script reads or changes a field.
        dialog->InitDialog();
        return user(add);
    });
    CMapSettings map;
    map.Size = wxSize(2000, 1000);
    map.Resolution = 300;
    out.ok = AskNewGuidelineWithDialog(0, map, out.vertical, out.position);
    return out;
}

wxComboSlider* Position(wxWindow* dialog)
{
    return qlmtest::FindChild<wxComboSlider>(dialog, ID_ADD_GUIDELINE_POSITION);
}

wxString Label(wxWindow* dialog, int id)
{
    return qlmtest::FindChild<wxStaticText>(dialog, id)->GetLabel();
}

// Setting a radio button from code sends no event, so the event a click would cause is sent by
// hand; without it the dialog would not hear of the new direction.
void ChooseVertical(wxWindow* dialog)
{
    auto* vertical = qlmtest::FindChild<wxRadioButton>(dialog, ID_ADD_GUIDELINE_VERTICAL);
    vertical->SetValue(true);
    wxCommandEvent chosen(wxEVT_RADIOBUTTON, ID_ADD_GUIDELINE_VERTICAL);
    chosen.SetEventObject(vertical);
    vertical->GetEventHandler()->ProcessEvent(chosen);
}

}  // namespace

// At 300 pixels per inch, 2000 pixels are 2000 / 300 = 6.67 in, which is 16.93 cm or 169.33 mm.
// The height of 1000 pixels gives 3.33 in, 8.47 cm and 84.67 mm in the same way.
TEST(AddGuidelineDlg, OpensInPixelsAndShowsTheMapSizeInTheChosenUnit)
{
    struct Shown {
        wxString width, height, position;
    };
    std::vector<Shown> shown;
    bool horizontal = false;
    int sliderMax = 0;
    const Outcome out = RunDialog([&](CAddGuidelineDlg* dialog) {
        horizontal = qlmtest::FindChild<wxRadioButton>(dialog, ID_ADD_GUIDELINE_HORIZONTAL)->GetValue();
        // The dialog opens on a horizontal guideline, whose position runs down the map, so the
        // limit is the height of 1000 and not the width.
        sliderMax = dialog->GetLimit();
        const auto take = [&] {
            shown.push_back({Label(dialog, ID_ADD_GUIDELINE_WIDTH), Label(dialog, ID_ADD_GUIDELINE_HEIGHT),
                             Position(dialog)->GetValue()});
        };
        take();
        // Entry 0, pixels, is the unit at opening and was taken above; 1, 2 and 3 are inches,
        // centimetres and millimetres, in the order of the expected rows.
        for (int unit = 1; unit <= 3; ++unit) {
            qlmtest::Choose(dialog, ID_ADD_GUIDELINE_UNITS, unit);
            take();
        }
        return qlmtest::PressButton(dialog, wxID_CANCEL);
    });
    EXPECT_FALSE(out.ok) << "Cancel adds nothing";
    EXPECT_TRUE(horizontal);
    EXPECT_EQ(sliderMax, 1000);
    const Shown expected[] = {
        {wxS("Width: 2000 px"), wxS("Height: 1000 px"), wxS("0 px")},
        {wxS("Width: 6.67 in"), wxS("Height: 3.33 in"), wxS("0.00 in")},
        {wxS("Width: 16.93 cm"), wxS("Height: 8.47 cm"), wxS("0.00 cm")},
        {wxS("Width: 169.33 mm"), wxS("Height: 84.67 mm"), wxS("0.00 mm")},
    };
    // This must stop the test on a difference, because the loop below indexes expected by the size
    // of shown.
    ASSERT_EQ(shown.size(), std::size(expected));
    for (size_t i = 0; i < shown.size(); ++i) {
        EXPECT_EQ(shown[i].width, expected[i].width) << i;
        EXPECT_EQ(shown[i].height, expected[i].height) << i;
        EXPECT_EQ(shown[i].position, expected[i].position) << i;
    }
}

TEST(AddGuidelineDlg, TypedPositionsInsideTheMapAreTakenAndOthersBroughtOntoItOnLeaving)
{
    const wxString edge = wxS("Guideline position can not be past the edge of the map. | Quillmere");
    struct Case {
        const char* name;
        std::vector<const char*> keys;  // the field's text after each key
        std::vector<double> taken;      // the position after each key
        const char* shownAfter;         // the field after it lost the focus
        double position;
        bool message;
    };
    // In the first case 1, 12 and 120 are taken as they are typed, while 1200 is past the height
    // of 1000 and leaves 120 standing; leaving the field then brings it to 1000 with the message.
    // A negative number or letters end at 0 without a message. The decimal 500.7 is held while
    // typing, but the pixel display has no decimals, so it becomes 500.
    const Case cases[] = {
        {"past the bottom edge", {"1", "12", "120", "1200"}, {1, 12, 120, 120}, "1000 px", 1000, true},
        {"below 0", {"-", "-5"}, {0, 0}, "0 px", 0, false},
        {"a decimal", {"500.7"}, {500.7}, "500 px", 500, false},
        {"letters", {"120", "abc"}, {120, 0}, "0 px", 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<double> taken;
        wxString shown;
        const Outcome out = RunDialog([&](CAddGuidelineDlg* dialog) {
            for (const char* text : c.keys) {
                Position(dialog)->SetValue(wxString::FromUTF8(text));
                // The position is read after each text and before the focus is lost, which
                // separates what typing does from what leaving does.
                taken.push_back(dialog->GetPosition());
            }
            qlmtest::LoseFocus(dialog, ID_ADD_GUIDELINE_POSITION);
            // Read before OK is pressed, while the dialog is still at hand; the outcome carries
            // only the position and not the text of the field.
            shown = Position(dialog)->GetValue();
            return qlmtest::PressButton(dialog, wxID_OK);
        });
        ASSERT_TRUE(out.ok);
        EXPECT_FALSE(out.vertical);
        EXPECT_EQ(taken, c.taken);
        EXPECT_EQ(shown, wxString::FromUTF8(c.shownAfter));
        EXPECT_DOUBLE_EQ(out.position, c.position);
        EXPECT_EQ(out.messages, c.message ? std::vector<wxString>{edge} : std::vector<wxString>{});
    }
}

// The position returned comes from the text in the field, so the rounding of the display goes into
// the result.
TEST(AddGuidelineDlg, TheUnitChangesOnlyTheDisplayAndThePositionReadsBackAsShown)
{
    // 1000 pixels shown in inches read back as 3.33 in: 999 pixels.
    const Outcome inches = RunDialog([](CAddGuidelineDlg* dialog) {
        // 1000 / 300 is 3.333..., shown as 3.33, and 3.33 * 300 gives 999. The tolerance below
        // covers only the rounding of the floating-point product.
        Position(dialog)->SetValue(wxS("1000"));
        qlmtest::Choose(dialog, ID_ADD_GUIDELINE_UNITS, 1);
        EXPECT_EQ(Position(dialog)->GetValue(), wxS("3.33 in"));
        return qlmtest::PressButton(dialog, wxID_OK);
    });
    EXPECT_NEAR(inches.position, 999, 1e-9);

    // A vertical guideline in centimetres may go as far as the width.
    wxString shown;
    const Outcome cm = RunDialog([&](CAddGuidelineDlg* dialog) {
        // The direction is chosen first because it sets the limit: 12.5 cm is about 1476 pixels,
        // past the height of 1000 but inside the width of 2000. With a horizontal guideline the
        // same text would be out of range.
        ChooseVertical(dialog);
        qlmtest::Choose(dialog, ID_ADD_GUIDELINE_UNITS, 2);
        Position(dialog)->SetValue(wxS("12.5"));
        qlmtest::LoseFocus(dialog, ID_ADD_GUIDELINE_POSITION);
        shown = Position(dialog)->GetValue();
        return qlmtest::PressButton(dialog, wxID_OK);
    });
    EXPECT_TRUE(cm.vertical);
    // The factor is 1 / 2.54, the inches in a centimetre. Here 12.50 shows the typed value in
    // full, so nothing is lost in reading it back.
    EXPECT_NEAR(cm.position, 12.5 * 300 * 0.3937007874015748, 1e-9);
    EXPECT_EQ(shown, wxS("12.50 cm"));
    EXPECT_TRUE(cm.messages.empty());
}
