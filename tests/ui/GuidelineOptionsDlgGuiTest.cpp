// The Guideline Options dialog, answered through the modal-dialog hook: the
// width and opacity taken while typing only inside their ranges and brought
// into them, with a message, when the field loses the focus; a mixed value
// left alone; the style and the colour, which is always stored opaque.
#include "ui/GuidelineOptionsDlg.h"

#include "ui/LineStyleCombo.h"
#include "ui/wxColourPickerInvalidCtrl.h"
#include "ui/wxComboSlider.h"

#include <wx/clrpicker.h>

#include <functional>
#include <string>
#include <vector>

#include "support/GuiTestSupport.h"

namespace {

wxComboSlider* Field(wxWindow* dialog, int id)
{
    return qlmtest::FindChild<wxComboSlider>(dialog, id);
}

// Runs the dialog on the record: the script plays the user in the
// started dialog and answers; message boxes are answered OK, their texts
// and captions collected.
bool RunDialog(CGuidelineProperties& record, const std::function<int(CGuidelineOptionsDlg*)>& user,
               std::vector<wxString>* messages = nullptr)
{
    // Message boxes raised by the script's own actions arrive here too, nested inside the call to
    // user; the null cast below tells them apart.
    qlmtest::UserHook hook([&](wxDialog* dialog) {
        auto* options = dynamic_cast<CGuidelineOptionsDlg*>(dialog);
        if (!options) {
            if (messages)
                messages->push_back(qlmtest::MessageOf(dialog) + wxS(" | ") + dialog->GetTitle());
            return int(wxID_OK);
        }
        // No modal loop runs under the hook, so the initialising event has to be sent by hand
        // before the script reads or types anything.
        dialog->InitDialog();
        return user(options);
    });
    return EditGuidelinesWithDialog(0, 0, record);
}

}  // namespace

// Each row checks two stages: what the record holds while the text is merely typed, and what field
// and record hold once the focus has gone.
TEST(GuidelineOptionsDlg, WidthAndOpacityAreTakenInRangeWhileTypingAndClampedWithAMessageOnLeaving)
{
    struct Case {
        const char* name;
        int field;
        const char* typed;
        int whileTyping;  // the value the record holds before the field is left
        int stored;
        const char* shown;
        // The words "width" and "opacity" are keys that the end of the loop turns into the full
        // message text.
        const char* message;  // empty: none
    };
    const wxString widthMessage =
        wxS("A value between 1 px and 10 px is required. Replaced with closest value. | Quillmere");
    // Letters count as 0 and so become 1 on leaving, while "12abc" is read as 12 and becomes 10.
    // Until then the out-of-range rows keep the starting width of 2. For opacity 150 the value is
    // 100 throughout, so only the message and the text show that anything was replaced.
    const Case cases[] = {
        {"width 7", ID_GUIDELINE_WIDTH, "7", 7, 7, "7 px", ""},
        {"width 0", ID_GUIDELINE_WIDTH, "0", 2, 1, "1 px", "width"},
        {"width letters", ID_GUIDELINE_WIDTH, "wide", 2, 1, "1 px", "width"},
        {"width 12 and letters", ID_GUIDELINE_WIDTH, "12abc", 2, 10, "10 px", "width"},
        {"opacity 150", ID_GUIDELINE_OPACITY, "150", 100, 100, "100%", "opacity"},
        {"opacity 40", ID_GUIDELINE_OPACITY, "40", 40, 40, "40%", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh record for each row gives the known start, width 2 and opacity 100, that the
        // ignored inputs must leave standing.
        CGuidelineProperties record;
        std::vector<wxString> messages;
        int whileTyping = -1;
        wxString shown;
        ASSERT_TRUE(RunDialog(
            record,
            [&](CGuidelineOptionsDlg* dialog) {
                Field(dialog, c.field)->SetValue(wxString::FromUTF8(c.typed));
                // This has to be read before the focus is lost, since leaving the field overwrites
                // the record with the clamped value.
                const COutlineProp outline = dialog->GetGuidelineProperties().GetOutline();
                whileTyping = c.field == ID_GUIDELINE_WIDTH ? outline.GetSize() : outline.GetOpacity();
                qlmtest::LoseFocus(dialog, c.field);
                shown = Field(dialog, c.field)->GetValue();
                return qlmtest::PressButton(dialog, wxID_OK);
            },
            &messages));
        EXPECT_EQ(whileTyping, c.whileTyping);
        const COutlineProp outline = record.GetOutline();
        EXPECT_EQ(c.field == ID_GUIDELINE_WIDTH ? outline.GetSize() : outline.GetOpacity(), c.stored);
        EXPECT_EQ(shown, wxString::FromUTF8(c.shown));
        const std::string message = c.message;
        if (message.empty())
            EXPECT_TRUE(messages.empty());
        else if (message == "width")
            EXPECT_EQ(messages, std::vector<wxString>{widthMessage});
        else
            EXPECT_EQ(messages, std::vector<wxString>{wxS("A value between 1% and 100% is required. Replaced with "
                                                         "closest value. | Quillmere")});
    }
}

TEST(GuidelineOptionsDlg, AMixedWidthStaysEmptyAndClearAndTheColourIsStoredOpaque)
{
    // The look of guidelines whose widths differ.
    CGuidelineProperties working;
    CGuidelineProperties wider;
    // The outline is a copy, so the new size takes effect only once SetOutline puts it back.
    COutlineProp outline = wider.GetOutline();
    outline.SetSize(5);
    wider.SetOutline(outline);
    working.MergeWith(wider);
    // Merging widths 2 and 5 must clear the size's valid mark. Without that the field would show a
    // number and the checks below would say nothing about mixed values.
    ASSERT_FALSE(working.GetOutline().IsValid(COutlineProp::kSize));

    std::vector<wxString> messages;
    wxString widthShown;
    int styleShown = 0;
    ASSERT_TRUE(RunDialog(
        working,
        [&](CGuidelineOptionsDlg* dialog) {
            widthShown = Field(dialog, ID_GUIDELINE_WIDTH)->GetValue();
            // An empty field for a mixed width must be left alone, unlike the letters in the test
            // above, which are replaced by 1 px with a message.
            qlmtest::LoseFocus(dialog, ID_GUIDELINE_WIDTH);
            auto* style = qlmtest::FindChild<CLineStyleCombo>(dialog, ID_GUIDELINE_STYLE);
            styleShown = style->GetSelection();
            style->SetSelection(1);
            // Setting the selection from code sends no event, so the one a user's pick would cause
            // is built and sent here; otherwise the dialog would not learn of the new style. The
            // colour below needs the same.
            wxCommandEvent picked(wxEVT_COMBOBOX, ID_GUIDELINE_STYLE);
            picked.SetEventObject(style);
            style->GetEventHandler()->ProcessEvent(picked);
            auto* colour = qlmtest::FindChild<wxColourPickerInvalidCtrl>(dialog, ID_GUIDELINE_COLOR);
            colour->SetColour(wxColour(200, 10, 20, 60));
            wxColourPickerEvent changed(colour, ID_GUIDELINE_COLOR, colour->GetColour());
            colour->GetEventHandler()->ProcessEvent(changed);
            return qlmtest::PressButton(dialog, wxID_OK);
        },
        &messages));
    EXPECT_EQ(widthShown, wxString());
    EXPECT_TRUE(messages.empty());
    EXPECT_FALSE(working.GetOutline().IsValid(COutlineProp::kSize));
    EXPECT_EQ(styleShown, 0);
    EXPECT_EQ(working.GetOutline().GetStyle(), 1);
    // 200, 10, 20 are C8, 0A, 14 in hexadecimal; the picked alpha of 60 is dropped and FF stored
    // in its place.
    EXPECT_EQ(working.GetOutline().GetColor(), 0xFFC80A14u);

    // Cancel hands nothing back.
    CGuidelineProperties untouched;
    EXPECT_FALSE(RunDialog(untouched, [](CGuidelineOptionsDlg* dialog) {
        // 9 is inside the range and would be taken while typing, so the final width of 2 shows
        // that Cancel discards an accepted edit.
        Field(dialog, ID_GUIDELINE_WIDTH)->SetValue(wxS("9"));
        return qlmtest::PressButton(dialog, wxID_CANCEL);
    }));
    EXPECT_EQ(untouched.GetOutline().GetSize(), 2);
}
