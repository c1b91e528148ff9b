// The one number-field helper: what a typed text stands for, and the commit
// when the field is left.
#include "ui/NumericField.h"

#include <wx/msgdlg.h>

#include <cmath>
#include <limits>

#include "support/GuiTestSupport.h"

// The two parsers report failure differently. ParseFieldNumber has no way to refuse: a text
// without a number gives 0, and too many digits stop at the int limits. ParseFieldDecimal returns
// false and leaves its output alone, so its callers must look at the result first.
TEST(NumericField, TypedNumbersParseSaturateAndRefuseWhatIsNoNumber)
{
    struct Case {
        const char* text;
        int value;
    };
    // Leading blanks, a sign and a trailing unit are all allowed: "  -7px" gives -7 and "+5%"
    // gives 5.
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
    // The exponent belongs to the number: -3 times 100 is -300.
    EXPECT_DOUBLE_EQ(value, -300);
    for (const char* none : {"inf", "-infinity", "nan", "1e999", "-1e999", "x", "", ".", "e5"}) {
        // Set anew for each text, so a parser that wrote to the output before refusing would be
        // caught. "1e999" is refused because it exceeds the largest double, and "e5" because no
        // digit stands before the exponent.
        value = 7;
        EXPECT_FALSE(ParseFieldDecimal(wxString(none), value)) << none;
        EXPECT_EQ(value, 7) << none;
    }
}

TEST(NumericField, LeavingAFieldKeepsAMixedValueAndClampsWithTheRangeMessage)
{
    // The format string prints both limits in the message, so 1 and 100 appear as "1%" and "100%".
    const CNumberRange percent{1, 100, wxS("%d%%"), wxS("Quillmere"), wxOK};
    EXPECT_EQ(RangeMessage(percent), wxS("A value between 1% and 100% is required. Replaced with closest value."));

    qlmtest::DialogAnswerHook hook(wxID_OK);
    // A reference into the hook's own list, so the checks further down see the boxes answered
    // after this line.
    const std::vector<wxString>& captions = hook.Answered();
    int value = -1;
    // The flag after the current value tells whether that value holds for the whole selection.
    // With false, an empty text means nobody typed anything, and the field stays mixed.
    EXPECT_EQ(CommitTypedNumber(wxString(), percent, 50, false, nullptr, value), FieldCommit::LeftEmpty);
    EXPECT_EQ(CommitTypedNumber(wxS("55"), percent, 55, true, nullptr, value), FieldCommit::Unchanged);
    EXPECT_TRUE(captions.empty());
    EXPECT_EQ(CommitTypedNumber(wxS("0"), percent, 55, true, nullptr, value), FieldCommit::Stored);
    EXPECT_EQ(value, 1);
    // The same empty text with the flag true counts as 0. That lies under the minimum of 1, so 1
    // is stored and a second box appears.
    EXPECT_EQ(CommitTypedNumber(wxString(), percent, 55, true, nullptr, value), FieldCommit::Stored);
    EXPECT_EQ(value, 1) << "an emptied valid field takes the minimum";
    ASSERT_EQ(captions.size(), 2u);
    EXPECT_EQ(captions[0], wxS("Quillmere"));
}

// A texture angle: a fraction in range is stored as typed, a text without a
// finite number counts as 0, and only a number out of range is told.
TEST(NumericField, LeavingADecimalFieldStoresTheFractionTypedAndClampsTheRest)
{
    const CDecimalRange degrees{0.0, 360.0, wxS("%.0f\u00B0"), wxS("Quillmere"), wxOK};
    EXPECT_EQ(RangeMessage(degrees),
              wxS("A value between 0\u00B0 and 360\u00B0 is required. Replaced with closest value."));
    struct Case {
        const char* text;
        double current;
        bool valid;
        FieldCommit commit;
        double value;
        bool told;
    };
    // The third row shows why the flag matters: "45" equals the current 45, yet it is Stored
    // because a mixed field's current value does not stand for all. "abc" becomes 0, which is
    // inside 0 to 360, so no box is shown; "400" and "-0.5" are outside and are told.
    const Case cases[] = {
        {"", 10, false, FieldCommit::LeftEmpty, -1, false},
        {"45.00\u00B0", 45, true, FieldCommit::Unchanged, 45, false},
        {"45.5", 45, true, FieldCommit::Stored, 45.5, false},
        {"45", 45, false, FieldCommit::Stored, 45, false},
        {"400", 45, true, FieldCommit::Stored, 360, true},
        {"-0.5", 45, true, FieldCommit::Stored, 0, true},
        {"abc", 45, true, FieldCommit::Stored, 0, false},
        {"1e999", 45, true, FieldCommit::Stored, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // One hook per row, so the count below belongs to this row alone.
        qlmtest::DialogAnswerHook hook(wxID_OK);
        double value = -1;
        // The degree sign takes more than one byte in UTF-8, hence the explicit conversion of the
        // text.
        EXPECT_EQ(CommitTypedDecimal(wxString::FromUTF8(c.text), degrees, c.current, c.valid, nullptr, value),
                  c.commit);
        EXPECT_DOUBLE_EQ(value, c.value);
        EXPECT_EQ(hook.Answered().size(), c.told ? 1u : 0u);
    }
}
