// A document loaded into a rich-text control is laid out off the screen,
// when it loads into a control on the screen and before the first paint of
// one shown later: the lines break and stand where the control's own layout
// puts them. A long one is laid out down to below the view first and the
// rest when the program waits; a key or a scroll that comes before lands
// where it lands in the whole layout.
#include "ui/RichTextLoading.h"

#include <gtest/gtest.h>

#include <wx/frame.h>
#include <wx/richtext/richtextctrl.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "support/GuiTestSupport.h"

namespace {

// Headings, runs in bold, italic and colour, bulleted and indented items,
// and paragraphs long enough to wrap.
std::string Document(int chapters = 12)
{
    std::string rtf = "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}{\\f1 Times New Roman;}}{\\colortbl;\\red128\\green0\\blue0;}";
    for (int i = 0; i < chapters; ++i) {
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

TEST_F(RichTextLoading, ALongDocumentResizedBeforeTheRestIsLaidOutIsLaidOutAtTheNewSize)
{
    frame->Show();
    qlmtest::Flush();
    ASSERT_TRUE(LoadRtfIntoRichText(*control, Document(40)));
    frame->SetSize(wxSize(460, 500));
    SettleAndPaint(*control);
    EXPECT_FALSE(control->GetBuffer().IsDirty());
    const auto lines = Lines(*control);
    const wxSize virtualSize = control->GetVirtualSize();
    EXPECT_EQ(lines, LinesOfTheControlsLayout(*control));
    control->SetupScrollbars();
    EXPECT_EQ(virtualSize, control->GetVirtualSize());
}

// A document far longer than a view, loaded before the control shows: the
// sizes the control is given as it is shown throw the layout away and lay
// nothing out whole, whatever the length; the first paint lays out the top,
// and the rest follows when the program waits.
TEST_F(RichTextLoading, SizingAControlWithALongDocumentLaysOutNoMoreThanTheTop)
{
    const std::string document = Document(400);
    ASSERT_TRUE(LoadRtfIntoRichText(*control, document));
    ASSERT_GT(control->GetLastPosition(), 40000);
    for (const wxSize size : {wxSize(460, 500), wxSize(300, 420)}) {
        control->SetSize(size);
        wxSizeEvent sized(control->GetSize(), control->GetId());
        sized.SetEventObject(control);
        control->GetEventHandler()->ProcessEvent(sized);
        EXPECT_TRUE(Lines(*control).empty()) << size.x << "x" << size.y;
    }
    frame->Show();
    ASSERT_TRUE(qlmtest::PumpUntil([&] {
        control->Update();
        return !Lines(*control).empty();
    }));
    SettleAndPaint(*control);
    EXPECT_FALSE(control->GetBuffer().IsDirty());
    EXPECT_EQ(Lines(*control), LinesOfTheControlsLayout(*control));
}

// Where the caret and the view stand after an action, and the lines.
struct Outcome {
    long caret = 0;
    wxPoint view;
    wxSize virtualSize;
    std::vector<std::array<long, 5>> lines;

    bool operator==(const Outcome&) const = default;
};

void PrintTo(const Outcome& outcome, std::ostream* out)
{
    *out << "caret " << outcome.caret << ", view " << outcome.view.x << "," << outcome.view.y << ", virtual size "
         << outcome.virtualSize.x << "x" << outcome.virtualSize.y << ", " << outcome.lines.size() << " lines";
}

void Key(wxRichTextCtrl& control, int code, int modifiers = wxMOD_NONE)
{
    wxKeyEvent down(wxEVT_KEY_DOWN);
    down.m_keyCode = code;
    down.SetControlDown(modifiers & wxMOD_CONTROL);
    down.SetEventObject(&control);
    if (control.GetEventHandler()->ProcessEvent(down))
        return;
    wxKeyEvent typed(down);
    typed.SetEventType(wxEVT_CHAR);
    control.GetEventHandler()->ProcessEvent(typed);
}

void Scroll(wxRichTextCtrl& control, wxEventType type)
{
    wxScrollWinEvent event(type, 0, wxVERTICAL);
    event.SetEventObject(&control);
    control.GetEventHandler()->ProcessEvent(event);
}

TEST_F(RichTextLoading, ALongDocumentShowsItsTopFirstAndIsWholeWhenTheProgramWaits)
{
    frame->Show();
    qlmtest::Flush();
    ASSERT_TRUE(LoadRtfIntoRichText(*control, Document(40)));
    const auto first = Lines(*control);
    const int viewBottom = control->GetUnscaledSize(control->GetClientSize()).y;
    ASSERT_FALSE(first.empty());
    EXPECT_GT(first.back()[2] + first.back()[4], viewBottom);
    qlmtest::Flush();
    const auto whole = Lines(*control);
    // Some lines were left for later, and those laid out first stand as
    // in the whole layout.
    ASSERT_GT(whole.size(), first.size());
    EXPECT_TRUE(std::equal(first.begin(), first.end(), whole.begin()));
    EXPECT_EQ(whole, LinesOfTheControlsLayout(*control));
    EXPECT_GT(control->GetVirtualSize().y, 3 * control->GetClientSize().y);
}

TEST_F(RichTextLoading, AKeyOrAScrollBeforeTheRestIsLaidOutLandsAsInTheWholeLayout)
{
    frame->Show();
    qlmtest::Flush();
    const std::string document = Document(40);
    const std::pair<const char*, std::function<void()>> actions[] = {
        {"Ctrl+End", [&] { Key(*control, WXK_END, wxMOD_CONTROL); }},
        {"Page Down three times",
         [&] {
             for (int i = 0; i < 3; ++i)
                 Key(*control, WXK_PAGEDOWN);
         }},
        {"the scroll bar to the bottom", [&] { Scroll(*control, wxEVT_SCROLLWIN_BOTTOM); }},
        {"the scroll bar a page down twice",
         [&] {
             Scroll(*control, wxEVT_SCROLLWIN_PAGEDOWN);
             Scroll(*control, wxEVT_SCROLLWIN_PAGEDOWN);
         }},
    };
    auto outcome = [&](bool wholeFirst, const std::function<void()>& act) {
        LoadRtfIntoRichText(*control, document);
        if (wholeFirst)
            qlmtest::Flush();
        act();
        return Outcome{control->GetCaretPosition(), control->GetViewStart(), control->GetVirtualSize(),
                       Lines(*control)};
    };
    for (const auto& [name, act] : actions) {
        SCOPED_TRACE(name);
        const Outcome expected = outcome(true, act);
        EXPECT_GT(expected.view.y, 0);
        EXPECT_EQ(outcome(false, act), expected);
    }
}

}  // namespace
