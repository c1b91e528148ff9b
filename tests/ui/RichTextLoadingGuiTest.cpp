// A document loaded into a rich-text control is laid out off the screen,
// when it loads into a control on the screen and before the first paint of
// one shown later: the lines break and stand where the control's own layout
// puts them.
#include "ui/RichTextLoading.h"

#include <gtest/gtest.h>

#include <wx/frame.h>
#include <wx/richtext/richtextctrl.h>

#include <array>
#include <string>
#include <vector>

#include "support/GuiTestSupport.h"

namespace {

// Headings, runs in bold, italic and colour, bulleted and indented items,
// and paragraphs long enough to wrap.
std::string Document()
{
    std::string rtf = "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}{\\f1 Times New Roman;}}{\\colortbl;\\red128\\green0\\blue0;}";
    for (int i = 0; i < 12; ++i) {
        rtf += "\\pard\\fs32 Chapter " + std::to_string(i) + "\\par\\pard\\f0\\fs20 The road to the {\\b caf\\'e9} ";
        rtf += "at the ford runs past the {\\i old mill}, where \\cf1 travellers\\cf0  rest before the pass.\\par";
        rtf += "{\\pntext\\'B7\\tab}Fish market by the quay\\par\\li1080 {\\f1 Smithy and stables}\\par\\pard ";
    }
    return rtf + "}";
}

// Every line of every paragraph: where it starts in the text, where it
// stands and how wide and high it is.
std::vector<std::array<long, 5>> Lines(wxRichTextCtrl& control)
{
    std::vector<std::array<long, 5>> lines;
    for (auto* node = control.GetBuffer().GetChildren().GetFirst(); node; node = node->GetNext()) {
        auto* paragraph = wxDynamicCast(node->GetData(), wxRichTextParagraph);
        if (!paragraph)
            continue;
        for (const wxRichTextLine* line : paragraph->GetLines()) {
            const wxPoint at = line->GetAbsolutePosition();
            lines.push_back({line->GetAbsoluteRange().GetStart(), at.x, at.y, line->GetSize().x, line->GetSize().y});
        }
    }
    return lines;
}

// The control after what its layout queued (a scroll bar shown narrows it)
// and the paints that follow.
void SettleAndPaint(wxRichTextCtrl& control)
{
    for (int i = 0; i < 3; ++i) {
        qlmtest::Flush();
        control.Update();
    }
}

// The lines as the control's own layout puts them.
std::vector<std::array<long, 5>> LinesOfTheControlsLayout(wxRichTextCtrl& control)
{
    control.GetBuffer().Invalidate(wxRICHTEXT_ALL);
    control.LayoutContent();
    return Lines(control);
}

class RichTextLoading : public ::testing::Test {
protected:
    void SetUp() override
    {
        frame = new wxFrame(nullptr, wxID_ANY, wxS("Rich text"), wxDefaultPosition, wxSize(320, 400));
        control = new wxRichTextCtrl(frame, wxID_ANY);
    }
    void TearDown() override
    {
        frame->Destroy();
        qlmtest::Flush();
    }

    wxFrame* frame = nullptr;
    wxRichTextCtrl* control = nullptr;
};

TEST_F(RichTextLoading, ADocumentLoadedOnTheScreenIsLaidOutAsTheControlLaysItOut)
{
    frame->Show();
    qlmtest::Flush();
    ASSERT_TRUE(LoadRtfIntoRichText(*control, Document()));
    EXPECT_FALSE(control->GetBuffer().IsDirty());
    SettleAndPaint(*control);
    EXPECT_FALSE(control->GetBuffer().IsDirty());
    const auto lines = Lines(*control);
    // Wrapped: more lines than the 48 paragraphs.
    EXPECT_GT(lines.size(), 48u);
    EXPECT_EQ(lines, LinesOfTheControlsLayout(*control));
    EXPECT_GT(control->GetVirtualSize().y, control->GetClientSize().y);
}

TEST_F(RichTextLoading, ADocumentLoadedBeforeTheControlShowsIsLaidOutAtTheSizeItShowsAt)
{
    ASSERT_TRUE(LoadRtfIntoRichText(*control, Document()));
    EXPECT_TRUE(control->GetBuffer().IsDirty());
    frame->SetSize(wxSize(460, 500));
    frame->Show();
    ASSERT_TRUE(qlmtest::PumpUntil([&] {
        control->Update();
        return !control->GetBuffer().IsDirty();
    }));
    SettleAndPaint(*control);
    EXPECT_FALSE(control->GetBuffer().IsDirty());
    const auto lines = Lines(*control);
    EXPECT_EQ(lines, LinesOfTheControlsLayout(*control));
    EXPECT_GT(control->GetVirtualSize().y, control->GetClientSize().y);
}

}  // namespace
