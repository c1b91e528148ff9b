// The label being typed: Undo while typing brings back the text it had when
// typing began, and tells whether there is anything to bring back.
#include "items/label/LabelItem.h"

#include <gtest/gtest.h>

TEST(LabelTyping, RevertTextGoesBackToTheTextAtTheStartOfEditing)
{
    CLabelItem label;
    label.SetText(L"Old");
    label.BeginTextEdit(true, Gdiplus::PointF(0, 0));
    EXPECT_FALSE(label.IsTextChanged());
    label.TypeCharacter('e');
    label.TypeCharacter('r');
    EXPECT_EQ(label.GetText(), L"Older");
    EXPECT_TRUE(label.IsTextChanged());
    // Starting again while editing keeps the first start.
    label.BeginTextEdit(true, Gdiplus::PointF(0, 0));
    label.RevertText();
    EXPECT_EQ(label.GetText(), L"Old");
    EXPECT_EQ(label.GetCaret(), 3u);
    EXPECT_FALSE(label.IsTextChanged());

    // The next editing starts from the text as it is then.
    label.TypeCharacter('!');
    label.BeginTextEdit(false, Gdiplus::PointF(0, 0));
    label.BeginTextEdit(true, Gdiplus::PointF(0, 0));
    label.TypeCharacter(8);
    label.RevertText();
    EXPECT_EQ(label.GetText(), L"Old!");
}
