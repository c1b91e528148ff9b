// The font face list: filling, selecting by face, the empty field of a
// multiple selection, the rows drawn in their own faces, and the faces
// found by typing their names.
#include "ui/wxFontChoice.h"

#include "support/GuiTestSupport.h"

#include <wx/dcmemory.h>
#include <wx/fontenum.h>
#include <wx/frame.h>
#include <wx/settings.h>
#include <wx/uiaction.h>
#include <wx/vlbox.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

// Opens the drawing operations for the tests, and records the rows of the
// open list that were drawn.
class FontChoice : public wxFontChoice {
public:
    using wxFontChoice::wxFontChoice;
    using wxFontChoice::OnMeasureItem;
    void OnDrawItem(wxDC& dc, const wxRect& rect, int item, int flags) const override
    {
        if (!(flags & wxODCB_PAINTING_CONTROL))
            m_rows.push_back({item, rect});
        wxFontChoice::OnDrawItem(dc, rect, item, flags);
    }
    struct Row {
        int item;
        wxRect rect;
    };
    mutable std::vector<Row> m_rows;
};

class FontChoiceGuiTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_frame = new wxFrame(nullptr, wxID_ANY, wxS("fonts"));
        m_list = new FontChoice(m_frame, wxID_ANY);
    }
    void TearDown() override { m_frame->Destroy(); }

    std::vector<wxString> Items() const
    {
        std::vector<wxString> items;
        for (unsigned i = 0; i < m_list->GetCount(); ++i)
            items.push_back(m_list->GetString(i));
        return items;
    }

    wxFrame* m_frame = nullptr;
    FontChoice* m_list = nullptr;
};

// The colour of the pixel of a bitmap.
wxColour PixelAt(const wxBitmap& bitmap, int x, int y)
{
    const wxImage image = bitmap.ConvertToImage();
    return wxColour(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y));
}

}  // namespace

TEST_F(FontChoiceGuiTest, FacesAreSortedWithoutTheLeadingVerticalFaces)
{
    struct Case {
        std::vector<wxString> faces;
        std::vector<wxString> expected;
    };
    const Case cases[] = {
        {{wxS("beta"), wxS("@Vertical"), wxS("Zeta"), wxS("@Alpha"), wxS("Alpha")},
         {wxS("Alpha"), wxS("Zeta"), wxS("beta")}},
        // Names sorting before the at sign come first: the scan stops there.
        {{wxS("@Vertical"), wxS("!Bang"), wxS("Alpha")}, {wxS("!Bang"), wxS("@Vertical"), wxS("Alpha")}},
        // An empty name stops it too.
        {{wxS("@Vertical"), wxS(""), wxS("Alpha")}, {wxS(""), wxS("@Vertical"), wxS("Alpha")}},
    };
    for (const Case& c : cases) {
        m_list->SetFaceNames(wxArrayString(c.faces.size(), c.faces.data()));
        EXPECT_EQ(Items(), c.expected);
    }
    // Nothing, or only vertical faces: the items stay.
    m_list->SetFaceNames(wxArrayString());
    m_list->SetFaceNames(wxArrayString(1, wxS("@Only")));
    EXPECT_EQ(Items(), cases[2].expected);

    m_list->SetFaceEnumFlag(true);
    m_list->FillFaceNames();
    const wxArrayString installed = wxFontEnumerator::GetFacenames(wxFONTENCODING_SYSTEM, false);
    ASSERT_FALSE(installed.empty()) << "the display has fonts";
    EXPECT_EQ(m_list->GetCount(), installed.size());
    const std::vector<wxString> filled = Items();
    EXPECT_TRUE(std::is_sorted(filled.begin(), filled.end(),
                               [](const wxString& a, const wxString& b) { return a.compare(b) < 0; }));
}

TEST_F(FontChoiceGuiTest, SelectingFacesAndTheEmptyField)
{
    const wxString faces[] = {wxS("Alpha"), wxS("Garamond"), wxS("Zeta")};
    m_list->SetFaceNames(wxArrayString(3, faces));
    m_list->SetSelectedFace(wxS("garamond"));
    EXPECT_EQ(m_list->GetSelectedFace(), wxS("Garamond"));
    m_list->SetSelectedFace(wxS("Not Installed"));
    EXPECT_EQ(m_list->GetSelectedFace(), wxS("Alpha"));

    m_list->SetSelection(-1);
    EXPECT_TRUE(m_list->HasNoSelection());
    EXPECT_EQ(m_list->GetSelectedFace(), wxS("Alpha")) << "the first face is selected underneath";
    m_list->SetSelection(2);
    EXPECT_FALSE(m_list->HasNoSelection());
    EXPECT_EQ(m_list->GetSelectedFace(), wxS("Zeta"));

    // The installed faces, as the label panel asks for one.
    m_list->FillFaceNames();
    if (m_list->FindString(wxS("DejaVu Sans"), true) != wxNOT_FOUND) {
        m_list->SetSelectedFace(wxS("dejavu sans"));
        EXPECT_EQ(m_list->GetSelectedFace(), wxS("DejaVu Sans"));
    }
}

TEST_F(FontChoiceGuiTest, RowsAreDrawnInTheirFaceOnTheirGround)
{
    const wxString installed = wxFontEnumerator::GetFacenames(wxFONTENCODING_SYSTEM, false)[0];
    const wxString faces[] = {installed, wxS("No Such Face At All")};
    m_list->SetFaceNames(wxArrayString(2, faces));
    m_list->SetBackgroundColour(wxColour(250, 240, 230));
    m_list->SetForegroundColour(wxColour(10, 20, 30));
    EXPECT_EQ(m_list->OnMeasureItem(0), wxFontChoice::kRowHeight);
    EXPECT_EQ(m_list->OnMeasureItem(1), wxFontChoice::kRowHeight);

    const wxColour magenta(255, 0, 255);
    auto draw = [&](int item, int flags) {
        wxBitmap bitmap(240, wxFontChoice::kRowHeight, 24);
        wxMemoryDC dc(bitmap);
        dc.SetBackground(wxBrush(magenta));
        dc.Clear();
        m_list->OnDrawItem(dc, wxRect(0, 0, 240, wxFontChoice::kRowHeight), item, flags);
        dc.SelectObject(wxNullBitmap);
        return bitmap;
    };
    auto inkPixels = [&](const wxBitmap& bitmap, const wxColour& ground) {
        const wxImage image = bitmap.ConvertToImage();
        int count = 0;
        for (int y = 0; y < image.GetHeight(); ++y)
            for (int x = 0; x < image.GetWidth(); ++x)
                count += wxColour(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y)) != ground;
        return count;
    };
    for (int item : {0, 1}) {
        SCOPED_TRACE(faces[item]);
        const wxBitmap row = draw(item, 0);
        EXPECT_EQ(PixelAt(row, 239, 1), wxColour(250, 240, 230));
        EXPECT_GT(inkPixels(row, wxColour(250, 240, 230)), 20) << "the name is written (a missing face in sans)";
        const wxBitmap selected = draw(item, wxODCB_PAINTING_SELECTED);
        const wxColour highlight = wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHT);
        EXPECT_EQ(PixelAt(selected, 239, 1), wxColour(highlight.Red(), highlight.Green(), highlight.Blue()));
    }

    // The closed control: the face as text, or nothing for the empty field.
    m_list->SetSelection(0);
    EXPECT_GT(inkPixels(draw(0, wxODCB_PAINTING_CONTROL), magenta), 20);
    m_list->SetSelection(-1);
    EXPECT_EQ(inkPixels(draw(0, wxODCB_PAINTING_CONTROL), magenta), 0);
}

TEST_F(FontChoiceGuiTest, TheOpenListDrawsOnlyItsVisibleRowsAt30Pixels)
{
    wxArrayString faces;
    for (int i = 0; i < 2000; ++i)
        faces.push_back(wxString::Format(wxS("Face %04d"), i));
    m_list->SetFaceNames(faces);
    m_list->SetSelection(0);
    m_frame->SetSize(300, 200);
    m_frame->Show();
    qlmtest::Flush();
    m_list->Popup();
    ASSERT_TRUE(qlmtest::PumpUntil([&] { return !m_list->m_rows.empty(); }));
    qlmtest::Flush();
    const int shown = m_list->GetPopupControl()->GetControl()->GetClientSize().y;
    ASSERT_GT(shown, 0);
    EXPECT_LE(int(m_list->m_rows.size()), 2 * (shown / wxFontChoice::kRowHeight + 2))
        << "rows out of sight are not drawn";
    for (const auto& row : m_list->m_rows) {
        EXPECT_EQ(row.rect.height, wxFontChoice::kRowHeight);
        EXPECT_LT(row.item, shown / wxFontChoice::kRowHeight + 2);
    }
    m_list->Dismiss();
    qlmtest::Flush();
}

namespace {

// Types the text into the window as the toolkit delivers keys: a key press,
// and its character only when the press was left to the next handler. The
// time stamps run on by step milliseconds from start.
void TypeFaceName(wxWindow* window, const wxString& text, long start = 0, long step = 100)
{
    long at = start;
    for (const wxUniChar c : text) {
        const wxChar ch = wxChar(c);
        wxKeyEvent down(wxEVT_KEY_DOWN);
        down.m_keyCode = ch >= 'a' && ch <= 'z' ? ch - 'a' + 'A' : ch;
        down.m_uniChar = down.m_keyCode;
        down.SetTimestamp(at);
        down.SetEventObject(window);
        if (!window->GetEventHandler()->ProcessEvent(down)) {
            wxKeyEvent typed(wxEVT_CHAR);
            typed.m_keyCode = ch;
            typed.m_uniChar = ch;
            typed.SetTimestamp(at);
            typed.SetEventObject(window);
            window->GetEventHandler()->ProcessEvent(typed);
        }
        at += step;
    }
}

}  // namespace

TEST_F(FontChoiceGuiTest, TypingANameFindsTheFirstFaceItBeginsWholeInAnyCase)
{
    const wxString faces[] = {wxS("DejaVu Sans"),   wxS("Noto Color Emoji"), wxS("Noto Kufi Arabic"),
                              wxS("Noto Sans"),     wxS("Noto Sans Mono"),   wxS("Noto Serif"),
                              wxS("Noto Serif CJK"), wxS("Nimbus Roman")};
    m_list->SetFaceNames(wxArrayString(std::size(faces), faces));
    m_frame->Show();
    int sent = 0;
    m_list->Bind(wxEVT_COMBOBOX, [&](wxCommandEvent&) { ++sent; });
    struct Case {
        const char* typed;
        const char* found;
    };
    // The list open and closed: in both a space is part of the name.
    const Case cases[] = {
        {"Noto Serif", "Noto Serif"},
        {"noto serif c", "Noto Serif CJK"},
        {"NOTO SANS M", "Noto Sans Mono"},
        {"Noto K", "Noto Kufi Arabic"},
        {"n", "Nimbus Roman"},
        // Nothing begins with the name: the last face it found stays.
        {"Noto Sx", "Noto Sans"},
    };
    // Each name typed well after the last.
    long clock = 0;
    for (const bool open : {true, false}) {
        for (const Case& c : cases) {
            clock += 10 * wxFontChoice::kTypingPause;
            m_list->SetSelection(0);
            if (open)
                m_list->ShowPopup();
            ASSERT_EQ(m_list->IsPopupShown(), open);
            wxWindow* keys = open ? m_list->GetPopupControl()->GetControl() : static_cast<wxWindow*>(m_list);
            sent = 0;
            TypeFaceName(keys, wxString::FromUTF8(c.typed), clock);
            if (open) {
                EXPECT_EQ(static_cast<wxVListBox*>(keys)->GetSelection(),
                          m_list->FindString(wxString::FromUTF8(c.found), true))
                    << "open, typed " << c.typed;
                EXPECT_EQ(sent, 0) << "the open list chooses on Enter";
                m_list->HidePopup();
            } else {
                EXPECT_EQ(m_list->GetSelectedFace(), wxString::FromUTF8(c.found)) << "closed, typed " << c.typed;
                EXPECT_GT(sent, 0) << c.typed;
            }
        }
    }
}

// The box clicked open and a name typed on the keyboard, as a user does:
// the whole name finds its face, and Return chooses it (the open box took
// the keys as a first letter alone).
TEST_F(FontChoiceGuiTest, ANameTypedIntoTheBoxClickedOpenIsChosenWithReturn)
{
    const wxString faces[] = {wxS("DejaVu Sans"), wxS("Nimbus Mono PS"), wxS("Noto Sans"), wxS("Noto Serif"),
                              wxS("Sans")};
    m_list->SetFaceNames(wxArrayString(std::size(faces), faces));
    m_list->SetSelection(0);
    m_frame->Show();
    m_frame->Raise();
    ASSERT_TRUE(qlmtest::PumpUntil([&] { return m_list->IsShownOnScreen(); }));
    qlmtest::Flush();
    std::vector<wxString> chosen;
    m_list->Bind(wxEVT_COMBOBOX, [&](wxCommandEvent& event) { chosen.push_back(event.GetString()); });
    wxUIActionSimulator sim;
    const wxRect box = m_list->GetScreenRect();
    sim.MouseMove(box.GetLeft() + box.GetWidth() / 2, box.GetTop() + box.GetHeight() / 2);
    qlmtest::Flush();
    sim.MouseClick();
    ASSERT_TRUE(qlmtest::PumpUntil([&] { return m_list->IsPopupShown(); }));
    qlmtest::Flush();
    sim.Text("Noto Serif");
    qlmtest::Flush();
    sim.Char(WXK_RETURN);
    ASSERT_TRUE(qlmtest::PumpUntil([&] { return !m_list->IsPopupShown(); }));
    qlmtest::Flush();
    EXPECT_EQ(m_list->GetSelectedFace(), wxS("Noto Serif"));
    ASSERT_FALSE(chosen.empty());
    EXPECT_EQ(chosen.back(), wxS("Noto Serif"));
}

TEST_F(FontChoiceGuiTest, APauseInTypingStartsTheNameAgain)
{
    const wxString faces[] = {wxS("Alpha"), wxS("Noto Sans"), wxS("Serif")};
    m_list->SetFaceNames(wxArrayString(std::size(faces), faces));
    m_frame->Show();
    TypeFaceName(m_list, wxS("Noto"), 1000);
    EXPECT_EQ(m_list->GetSelectedFace(), wxS("Noto Sans"));
    // Two seconds on, "S" begins a name of its own.
    TypeFaceName(m_list, wxS("S"), 3000);
    EXPECT_EQ(m_list->GetSelectedFace(), wxS("Serif"));
    // Within the pause it goes on the name being typed.
    TypeFaceName(m_list, wxS("Noto"), 6000);
    TypeFaceName(m_list, wxS(" S"), 6500);
    EXPECT_EQ(m_list->GetSelectedFace(), wxS("Noto Sans"));
}
