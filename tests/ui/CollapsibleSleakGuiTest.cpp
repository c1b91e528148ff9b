// The collapsible section: its header check box, expanding and collapsing,
// the layout of the top-level window, colours and the painted header.
#include "ui/wxCollapsibleSleak.h"

#include "support/GuiTestSupport.h"

#include <gtest/gtest.h>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/statbox.h>

#include <memory>
#include <set>
#include <vector>

namespace {

constexpr int kSectionId = 4321;

// A frame that notes each layout pass and whether it was frozen meanwhile.
class CLayoutFrame : public wxFrame {
public:
    CLayoutFrame() : wxFrame(nullptr, wxID_ANY, wxS("Sections"), wxPoint(40, 40), wxSize(260, 220)) {}
    bool Layout() override
    {
        ++layouts;
        frozenDuringLayout.push_back(IsFrozen());
        return wxFrame::Layout();
    }
    int layouts = 0;
    std::vector<bool> frozenDuringLayout;
};

// What reached the frame from the section.
struct Seen {
    std::vector<int> buttonInts;
    std::vector<bool> buttonHadObject;
    std::vector<bool> changedCollapsed;
    std::vector<wxObject*> changedObjects;
    int checkBoxes = 0;
};

class CollapsibleSleak : public ::testing::Test {
protected:
    void SetUp() override { Make(wxCP_DEFAULT_STYLE, true); }
    void TearDown() override
    {
        frame->Destroy();
        wxTheApp->ProcessPendingEvents();
    }

    // A frame holding one section (spanning its width) with a fixed-size
    // child in its pane.
    void Make(long style, bool frameSizer)
    {
        if (frame)
            frame->Destroy();
        seen = Seen();
        frame = new CLayoutFrame;
        section = new wxCollapsibleSleak(frame, kSectionId, wxS("Outline"), wxDefaultPosition, wxDefaultSize, style);
        auto* paneSizer = new wxBoxSizer(wxVERTICAL);
        content = new wxPanel(section->GetPane(), wxID_ANY, wxDefaultPosition, wxSize(150, 60));
        content->SetMinSize(wxSize(150, 60));
        paneSizer->Add(content, 0, wxALL, 0);
        section->GetPane()->SetSizer(paneSizer);
        if (frameSizer) {
            auto* sizer = new wxBoxSizer(wxVERTICAL);
            sizer->Add(section, 0, wxEXPAND);
            frame->SetSizer(sizer);
        } else {
            // A second child, so that the frame does not stretch its only
            // child over its client area.
            new wxPanel(frame, wxID_ANY, wxPoint(0, 150), wxSize(40, 40));
            section->SetSize(0, 0, 240, section->GetBestSize().y);
        }
        frame->Layout();
        frame->layouts = 0;
        frame->frozenDuringLayout.clear();
        frame->Bind(wxEVT_BUTTON, [this](wxCommandEvent& e) {
            seen.buttonInts.push_back(e.GetInt());
            seen.buttonHadObject.push_back(e.GetEventObject() != nullptr);
            EXPECT_EQ(e.GetId(), kSectionId);
        });
        frame->Bind(wxEVT_COLLAPSIBLEPANE_CHANGED, [this](wxCollapsiblePaneEvent& e) {
            seen.changedCollapsed.push_back(e.GetCollapsed());
            seen.changedObjects.push_back(e.GetEventObject());
            EXPECT_EQ(e.GetId(), kSectionId);
        });
        frame->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { ++seen.checkBoxes; });
    }

    // A left-button release at point, as the toolkit delivers it.
    void ReleaseAt(const wxPoint& point)
    {
        wxMouseEvent up(wxEVT_LEFT_UP);
        up.SetPosition(point);
        up.SetEventObject(section);
        section->GetEventHandler()->ProcessEvent(up);
    }
    wxPoint CheckBoxCentre() const
    {
        const wxRect box = section->GetCheckBoxRect();
        return wxPoint(box.x + box.width / 2, box.y + box.height / 2);
    }
    // A point of the header away from the check box (over the label).
    wxPoint HeaderPoint() const { return wxPoint(60, section->GetHeaderRect().height / 2); }

    // The native check box the section takes its size from.
    static wxSize NativeBoxSize(wxWindow* parent)
    {
        std::unique_ptr<wxCheckBox> box(new wxCheckBox(parent, wxID_ANY, wxEmptyString, wxPoint(0, 0)));
        return box->GetSize();
    }

    CLayoutFrame* frame = nullptr;
    wxCollapsibleSleak* section = nullptr;
    wxPanel* content = nullptr;
    Seen seen;
};

TEST(CollapsibleSleakClass, IsCreatedByNameAndStartsCollapsedUnchecked)
{
    std::unique_ptr<wxObject> object(wxCreateDynamicObject(wxS("wxCollapsibleSleak")));
    auto* blank = dynamic_cast<wxCollapsibleSleak*>(object.get());
    ASSERT_NE(blank, nullptr);
    EXPECT_TRUE(blank->IsKindOf(wxCLASSINFO(wxControl)));
    EXPECT_TRUE(blank->IsCollapsed());
    EXPECT_EQ(blank->GetPane(), nullptr);
    EXPECT_TRUE(blank->GetLabel().empty());
    EXPECT_EQ(blank->GetCheckState(), 0);
    EXPECT_TRUE(blank->IsCheckBoxShown());
    EXPECT_TRUE(blank->IsCheckBoxEnabled());
    // Nothing to lay out before the window exists.
    EXPECT_FALSE(blank->Layout());

    wxFrame* frame = new wxFrame(nullptr, wxID_ANY, wxS("Blank"));
    ASSERT_TRUE(blank->Create(frame, wxID_ANY, wxString()));
    EXPECT_TRUE(blank->IsCollapsed());
    ASSERT_NE(blank->GetPane(), nullptr);
    EXPECT_FALSE(blank->GetPane()->IsShown());
    EXPECT_EQ(blank->GetPane()->GetName(), wxS("wxCollapsiblePanePane"));
    EXPECT_TRUE(blank->GetLabel().empty());
    EXPECT_EQ(blank->GetBackgroundStyle(), wxBG_STYLE_PAINT);
    object.release();
    frame->Destroy();
    wxTheApp->ProcessPendingEvents();
}

TEST_F(CollapsibleSleak, NewSectionIsCollapsedWithAnEnabledUncheckedBox)
{
    EXPECT_TRUE(section->IsCollapsed());
    EXPECT_TRUE(section->IsCheckBoxShown());
    EXPECT_TRUE(section->IsCheckBoxEnabled());
    EXPECT_EQ(section->GetCheckState(), 0);
    EXPECT_EQ(section->GetLabel(), wxS("Outline"));
    section->SetLabel(wxString());
    EXPECT_TRUE(section->GetLabel().empty());
}

TEST_F(CollapsibleSleak, HeaderTakesTheNativeBoxSizeAndTheBoxSitsAtItsRightEnd)
{
    const wxSize box = NativeBoxSize(frame);
    EXPECT_EQ(section->GetBestSize(), wxSize(box.x + 2, box.y + 4));
    const wxRect header = section->GetHeaderRect();
    EXPECT_EQ(header, wxRect(0, 0, section->GetSize().x, box.y + 4));
    EXPECT_EQ(section->GetCheckBoxRect(), wxRect(header.width - box.x - 3, 2, box.x, box.y));
}

TEST_F(CollapsibleSleak, CheckBoxClicksCycleAndPostTheResolvedFlag)
{
    const struct {
        int before, after, flag;
    } cases[] = {{0, 1, 0}, {1, 0, 0}, {2, 0, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.before);
        seen = Seen();
        section->SetCheckState(c.before);
        ReleaseAt(CheckBoxCentre());
        EXPECT_EQ(section->GetCheckState(), c.after);
        // Posted, not sent: the owner hears of it after the click returns.
        EXPECT_TRUE(seen.buttonInts.empty());
        wxTheApp->ProcessPendingEvents();
        EXPECT_EQ(seen.buttonInts, std::vector<int>{c.flag});
        EXPECT_EQ(seen.buttonHadObject, std::vector<bool>{false});
        // The box never expands or collapses the section.
        EXPECT_TRUE(section->IsCollapsed());
        EXPECT_TRUE(seen.changedCollapsed.empty());
    }
    // Two clicks from unchecked come back to unchecked.
    seen = Seen();
    ReleaseAt(CheckBoxCentre());
    ReleaseAt(CheckBoxCentre());
    wxTheApp->ProcessPendingEvents();
    EXPECT_EQ(section->GetCheckState(), 0);
    EXPECT_EQ(seen.buttonInts, (std::vector<int>{0, 0}));
}

TEST_F(CollapsibleSleak, SettingTheStatePostsNothing)
{
    section->SetCheckState(2);
    section->SetCheckState(1);
    wxTheApp->ProcessPendingEvents();
    EXPECT_EQ(section->GetCheckState(), 1);
    EXPECT_TRUE(seen.buttonInts.empty());
}

TEST_F(CollapsibleSleak, ClicksOnTheBoxRectangleFollowItsShownAndEnabledFlags)
{
    const struct {
        bool shown, enabled;
        int stateAfter;
        bool collapsedAfter;
        size_t buttons;
    } cases[] = {
        {true, true, 1, true, 1},    // toggles the box only
        {true, false, 0, true, 0},   // a disabled box swallows the click
        {false, false, 0, true, 0},  // also while hidden
        {false, true, 0, false, 0},  // a hidden enabled box is just header
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "shown " << c.shown << " enabled " << c.enabled);
        Make(wxCP_DEFAULT_STYLE, true);
        section->ShowCheckBox(c.shown);
        section->EnableCheckBox(c.enabled);
        ReleaseAt(CheckBoxCentre());
        wxTheApp->ProcessPendingEvents();
        EXPECT_EQ(section->GetCheckState(), c.stateAfter);
        EXPECT_EQ(section->IsCollapsed(), c.collapsedAfter);
        EXPECT_EQ(seen.buttonInts.size(), c.buttons);
        EXPECT_EQ(seen.changedCollapsed.size(), c.collapsedAfter ? 0u : 1u);
    }
}

TEST_F(CollapsibleSleak, HeaderClicksToggleAndReportAtOnce)
{
    ReleaseAt(HeaderPoint());
    // Sent synchronously, with the new state.
    EXPECT_FALSE(section->IsCollapsed());
    EXPECT_EQ(seen.changedCollapsed, std::vector<bool>{false});
    EXPECT_EQ(seen.changedObjects, std::vector<wxObject*>{section});
    EXPECT_TRUE(section->GetPane()->IsShown());

    // A release below the header (not over the pane's own window) does
    // nothing.
    ReleaseAt(wxPoint(60, section->GetSize().y - 1));
    EXPECT_FALSE(section->IsCollapsed());

    ReleaseAt(HeaderPoint());
    EXPECT_TRUE(section->IsCollapsed());
    EXPECT_EQ(seen.changedCollapsed, (std::vector<bool>{false, true}));
    EXPECT_FALSE(section->GetPane()->IsShown());
    EXPECT_EQ(section->GetCheckState(), 0);
    EXPECT_TRUE(seen.buttonInts.empty());
}

TEST_F(CollapsibleSleak, ExpandedSectionHoldsItsPaneBelowTheHeader)
{
    const wxSize collapsed = section->GetBestSize();
    section->Collapse(false);
    const int header = collapsed.y;
    const wxSize pane = section->GetPane()->GetBestSize();
    EXPECT_EQ(section->GetBestSize(), wxSize(std::max(collapsed.x, pane.x), header + pane.y + 2));
    const wxSize size = section->GetSize();
    EXPECT_EQ(size.y, header + pane.y + 2);
    EXPECT_EQ(section->GetPane()->GetRect(), wxRect(1, header, size.x - 2, size.y - header - 1));
    EXPECT_EQ(section->GetHeaderRect(), wxRect(0, 0, size.x, header));

    // Asking for the state it has changes nothing.
    const int layouts = frame->layouts;
    section->Expand();
    EXPECT_EQ(frame->layouts, layouts);

    section->Collapse(true);
    EXPECT_EQ(section->GetSize().y, header);
    EXPECT_EQ(section->GetBestSize(), collapsed);
}

TEST_F(CollapsibleSleak, TopLevelWindowIsLaidOutUnlessTheStyleForbidsIt)
{
    const struct {
        long style;
        bool frameSizer, staticBox;
        int layouts;          // of the frame for one expansion and one collapse
        bool frozenExpanding;  // the frame was frozen while laid out for the expansion
    } cases[] = {
        {wxCP_DEFAULT_STYLE, true, false, 2, false},
        {wxCP_DEFAULT_STYLE, true, true, 2, true},
        {wxCP_DEFAULT_STYLE | wxCP_NO_TLW_RESIZE, true, false, 0, false},
        {wxCP_DEFAULT_STYLE | wxCP_NO_TLW_RESIZE, true, true, 0, false},
        {wxCP_DEFAULT_STYLE, false, false, 0, false},  // a frame without sizer
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "style " << c.style << " sizer " << c.frameSizer << " box "
                                          << c.staticBox);
        Make(c.style, c.frameSizer);
        if (c.staticBox)
            new wxStaticBox(section->GetPane(), wxID_ANY, wxS("Group"));
        const wxSize collapsed = section->GetSize();
        section->Collapse(false);
        // The section itself always takes its new size.
        if (c.frameSizer)
            EXPECT_EQ(section->GetSize().y, section->GetBestSize().y);
        else
            EXPECT_EQ(section->GetSize(), section->GetBestSize());
        section->Collapse(true);
        EXPECT_EQ(section->GetSize().y, collapsed.y);
        EXPECT_EQ(frame->layouts, c.layouts);
        if (c.layouts) {
            ASSERT_EQ(frame->frozenDuringLayout.size(), 2u);
            EXPECT_EQ(frame->frozenDuringLayout[0], c.frozenExpanding);
            EXPECT_FALSE(frame->frozenDuringLayout[1]);
        }
        EXPECT_FALSE(frame->IsFrozen());
    }
}

TEST_F(CollapsibleSleak, ColoursReachThePanesGrandchildrenAndNoDeeper)
{
    auto* grandchild = new wxPanel(content, wxID_ANY);
    auto* greatGrandchild = new wxButton(grandchild, wxID_ANY, wxS("Deep"));
    const wxColour red(200, 10, 20);
    // The toolkit reports a parent's colour for children without one of
    // their own, so the test asks which windows were given the colour.
    const struct {
        const char* name;
        bool (wxWindow::*set)(const wxColour&);
        wxColour (wxWindow::*get)() const;
        bool (wxWindow::*has)() const;
    } setters[] = {
        {"background", &wxWindow::SetBackgroundColour, &wxWindow::GetBackgroundColour, &wxWindow::UseBackgroundColour},
        {"foreground", &wxWindow::SetForegroundColour, &wxWindow::GetForegroundColour, &wxWindow::UseForegroundColour},
    };
    for (const auto& s : setters) {
        SCOPED_TRACE(s.name);
        const bool ownSet = (section->*s.has)();
        const wxColour own = (section->*s.get)();
        EXPECT_TRUE((section->*s.set)(red));
        for (wxWindow* window : {section->GetPane(), static_cast<wxWindow*>(content), static_cast<wxWindow*>(grandchild)}) {
            EXPECT_TRUE((window->*s.has)()) << window->GetName();
            EXPECT_EQ((window->*s.get)(), red) << window->GetName();
        }
        EXPECT_FALSE((greatGrandchild->*s.has)());
        EXPECT_EQ((section->*s.has)(), ownSet);
        EXPECT_EQ((section->*s.get)(), own);
    }
}

// A control made at the section's first opening (or when its owner asks
// for it first): made once, in its place in the pane's sizer and counted in
// the open size, with the colours set on the section before it was made
// (not the parent's background the section took as it was made).
TEST_F(CollapsibleSleak, AControlMadeAtTheFirstOpeningTakesItsPlaceOnceWithTheSectionsColours)
{
    const wxColour blue(20, 40, 200);
    const struct {
        bool askedFirst;
        bool coloured;
    } cases[] = {{false, true}, {true, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "asked first " << c.askedFirst << " coloured " << c.coloured);
        Make(wxCP_DEFAULT_STYLE, true);
        int made = 0;
        wxPanel* late = nullptr;
        wxPanel* lateChild = nullptr;
        section->SetFirstOpeningMaker([&] {
            ++made;
            late = new wxPanel(section->GetPane(), wxID_ANY, wxDefaultPosition, wxSize(90, 30));
            late->SetMinSize(wxSize(90, 30));
            lateChild = new wxPanel(late, wxID_ANY);
            section->GetPane()->GetSizer()->Insert(0, late, 0, wxALL, 0);
        });
        const int header = section->GetSize().y;
        if (c.coloured)
            section->SetBackgroundColour(blue);
        EXPECT_EQ(made, 0);
        if (c.askedFirst) {
            section->MakeOnFirstOpening();
            EXPECT_EQ(made, 1);
            EXPECT_TRUE(section->IsCollapsed());
            EXPECT_EQ(section->GetSize().y, header);
        }
        section->Collapse(false);
        ASSERT_EQ(made, 1);
        EXPECT_EQ(late->GetRect(), wxRect(0, 0, 90, 30));
        EXPECT_EQ(content->GetPosition(), wxPoint(0, 30));
        EXPECT_EQ(section->GetSize().y, header + 30 + 60 + 2);
        for (wxWindow* window : {late, lateChild}) {
            EXPECT_EQ(window->UseBackgroundColour(), c.coloured);
            if (c.coloured)
                EXPECT_EQ(window->GetBackgroundColour(), blue);
            EXPECT_FALSE(window->UseForegroundColour());
        }
        section->Collapse(true);
        section->Collapse(false);
        section->MakeOnFirstOpening();
        EXPECT_EQ(made, 1);
        EXPECT_EQ(section->GetPane()->GetChildren().GetCount(), 2u);
    }
}

TEST_F(CollapsibleSleak, OnlyTheHiddenBoxsOwnEventsStopAtTheSection)
{
    wxCheckBox* hidden = nullptr;
    for (wxWindow* child : section->GetChildren())
        if (auto* box = dynamic_cast<wxCheckBox*>(child))
            hidden = box;
    ASSERT_NE(hidden, nullptr);
    EXPECT_FALSE(hidden->IsShown());
    auto* inPane = new wxCheckBox(content, wxID_ANY, wxS("Inner"));

    for (wxCheckBox* box : {hidden, inPane}) {
        wxCommandEvent event(wxEVT_CHECKBOX, box->GetId());
        event.SetEventObject(box);
        box->GetEventHandler()->ProcessEvent(event);
    }
    EXPECT_EQ(seen.checkBoxes, 1);
}

// A folded section's controls are left out of the idle passes (their
// update handlers could change nothing seen) and follow their handlers
// again at the first pass after it opens.
TEST_F(CollapsibleSleak, AFoldedSectionsControlsIdleOnlyWhileItIsOpen)
{
    auto* box = new wxCheckBox(content, wxID_ANY, wxS("Inner"));
    int idles = 0;
    box->Bind(wxEVT_IDLE, [&idles](wxIdleEvent& event) {
        ++idles;
        event.Skip();
    });
    box->Bind(wxEVT_UPDATE_UI, [](wxUpdateUIEvent& event) { event.Enable(false); });
    frame->Show();
    ASSERT_TRUE(qlmtest::PumpUntil([&] { return section->IsShownOnScreen(); }));

    for (const bool open : {false, true, false, true}) {
        SCOPED_TRACE(open ? "open" : "folded");
        section->Collapse(!open);
        box->Enable();
        idles = 0;
        wxTheApp->ProcessIdle();
        EXPECT_EQ(idles > 0, open);
        EXPECT_EQ(box->IsEnabled(), !open);
    }
}

// Pixels of the expander box drawn in the text colour.
struct SignPixels {
    std::set<int> columns, rows;
    int count = 0;
};

SignPixels DarkPixelsOfExpander(wxCollapsibleSleak* section, int boxWidth)
{
    qlmtest::CScreenPixels screen(section);
    SignPixels sign;
    if (!screen.IsValid())
        return sign;
    const int height = section->GetHeaderRect().height;
    for (int y = 1; y < height - 1; ++y)
        for (int x = 1; x < boxWidth + 4; ++x) {
            const qlmtest::Rgb p = screen.At(x, y);
            if (p.r + p.g + p.b < 3 * 90) {
                sign.columns.insert(x);
                sign.rows.insert(y);
                ++sign.count;
            }
        }
    return sign;
}

TEST_F(CollapsibleSleak, HeaderClickRepaintsTheExpanderSign)
{
    int paints = 0;
    section->Bind(wxEVT_PAINT, [&paints](wxPaintEvent& e) {
        ++paints;
        e.Skip();
    });
    frame->Show();
    ASSERT_TRUE(qlmtest::PumpUntil([&] { return paints > 0; }));
    qlmtest::Settle();
    const int boxWidth = NativeBoxSize(frame).x;

    // Collapsed: a plus, one row and one column crossing.
    const SignPixels plus = DarkPixelsOfExpander(section, boxWidth);
    EXPECT_GE(plus.rows.size(), 3u);
    EXPECT_GE(plus.columns.size(), 3u);

    const int before = paints;
    ReleaseAt(HeaderPoint());
    ASSERT_TRUE(qlmtest::PumpUntil([&] { return paints > before; }));
    qlmtest::Settle();
    // Expanded: a minus, a single row at least 3 pixels wide.
    const SignPixels minus = DarkPixelsOfExpander(section, boxWidth);
    EXPECT_EQ(minus.rows.size(), 1u);
    EXPECT_GE(minus.columns.size(), 3u);
    EXPECT_LT(minus.count, plus.count);

    const int again = paints;
    ReleaseAt(HeaderPoint());
    ASSERT_TRUE(qlmtest::PumpUntil([&] { return paints > again; }));
    qlmtest::Settle();
    EXPECT_EQ(DarkPixelsOfExpander(section, boxWidth).count, plus.count);
}

}  // namespace
