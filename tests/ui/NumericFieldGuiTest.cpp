// The one number-field helper: what a typed text stands for, and the commit
// when the field is left.
#include "ui/NumericField.h"

#include <wx/msgdlg.h>

#include <cmath>
#include <limits>

#include "support/GuiTestSupport.h"

TEST(NumericField, TypedNumbersParseSaturateAndRefuseWhatIsNoNumber)
{
    struct Case {
        const char* text;
        int value;
    };
    const Case integers[] = {
        {"42", 42}, {"  -7px", -7}, {"+5%", 5}, {"abc", 0}, {"", 0},
        {"99999999999999999999", std::numeric_limits<int>::max()},
        {"-99999999999999999999", std::numeric_limits<int>::min()},
    };
    for (const Case& c : integers)
        EXPECT_EQ(ParseFieldNumber(wxString(c.text)), c.value) << c.text;

    double value = -1;
    EXPECT_TRUE(ParseFieldDecimal(wxS(" 12.5 deg"), value));
    EXPECT_DOUBLE_EQ(value, 12.5);
    EXPECT_TRUE(ParseFieldDecimal(wxS("-3e2"), value));
    EXPECT_DOUBLE_EQ(value, -300);
    for (const char* none : {"inf", "-infinity", "nan", "1e999", "-1e999", "x", "", ".", "e5"}) {
        value = 7;
        EXPECT_FALSE(ParseFieldDecimal(wxString(none), value)) << none;
        EXPECT_EQ(value, 7) << none;
    }
}

TEST(NumericField, LeavingAFieldKeepsAMixedValueAndClampsWithTheRangeMessage)
{
    const CNumberRange percent{1, 100, wxS("%d%%"), wxS("Quillmere"), wxOK};
    EXPECT_EQ(RangeMessage(percent), wxS("A value between 1% and 100% is required. Replaced with closest value."));

    qlmtest::DialogAnswerHook hook(wxID_OK);
    const std::vector<wxString>& captions = hook.Answered();
    int value = -1;
    EXPECT_EQ(CommitTypedNumber(wxString(), percent, 50, false, nullptr, value), FieldCommit::LeftEmpty);
    EXPECT_EQ(CommitTypedNumber(wxS("55"), percent, 55, true, nullptr, value), FieldCommit::Unchanged);
    EXPECT_TRUE(captions.empty());
    EXPECT_EQ(CommitTypedNumber(wxS("0"), percent, 55, true, nullptr, value), FieldCommit::Stored);
    EXPECT_EQ(value, 1);
    EXPECT_EQ(CommitTypedNumber(wxString(), percent, 55, true, nullptr, value), FieldCommit::Stored);
    EXPECT_EQ(value, 1) << "an emptied valid field takes the minimum";
    ASSERT_EQ(captions.size(), 2u);
    EXPECT_EQ(captions[0], wxS("Quillmere"));
}
