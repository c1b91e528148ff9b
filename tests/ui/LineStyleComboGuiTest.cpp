// The line-style list: dash samples, railroad samples, the empty face of a
// mixed field until the user picks, and the highlighted row.
#include "ui/LineStyleCombo.h"

#include "support/GuiTestSupport.h"

#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/settings.h>

#include <cmath>
#include <set>
#include <vector>

namespace {

// Row size of each test drawing. An RGB image of one row is 200 x 24 x 3 = 14400 bytes, which is
// the length the railroad test copies per look.
constexpr int kWidth = 200;
constexpr int kHeight = 24;

// Each test gets a fresh frame and combo. The frame is not shown, because the tests call
// OnDrawItem themselves and read the pixels back.
class LineStyleComboGuiTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_frame = new wxFrame(nullptr, wxID_ANY, wxS("line styles"));
        // The id is repeated in the hand-made wxEVT_COMBOBOX of the mixed-field test, so the two
        // must stay equal.
        m_combo = new CLineStyleCombo(m_frame, 7200);
        // Fixed colours keep the pixel checks free of the desktop theme. Their red values, 250 and
        // 10, give the coverage formula its span of 240.
        m_combo->SetBackgroundColour(wxColour(250, 250, 250));
        m_combo->SetForegroundColour(wxColour(10, 20, 30));
    }
    // Deleting the frame deletes its child windows too, so m_combo must not be deleted on its own.
    void TearDown() override { delete m_frame; }

    void Fill(std::initializer_list<const char*> entries)
    {
        for (const char* entry : entries)
            m_combo->Append(wxString::FromUTF8(entry));
    }
    wxImage Draw(int item, int flags) const
    {
        wxBitmap bitmap(kWidth, kHeight, 24);
        wxMemoryDC dc(bitmap);
        // Red differs from the combo's background, so a pixel OnDrawItem leaves unpainted counts
        // as ink. An ink of 0 therefore also proves that the whole row was filled.
        dc.SetBackground(*wxRED_BRUSH);
        dc.Clear();
        m_combo->OnDrawItem(dc, wxRect(0, 0, kWidth, kHeight), item, flags);
        // The bitmap is taken out of the DC before it is converted, as a bitmap still selected may
        // not be readable on each platform.
        dc.SelectObject(wxNullBitmap);
        return bitmap.ConvertToImage();
    }
    static wxColour Pixel(const wxImage& image, int x, int y)
    {
        return wxColour(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y));
    }
    // Pixels that are not the background.
    static int Ink(const wxImage& image, const wxColour& ground)
    {
        int count = 0;
        for (int y = 0; y < image.GetHeight(); ++y)
            for (int x = 0; x < image.GetWidth(); ++x)
                count += Pixel(image, x, y) != ground;
        return count;
    }

    wxFrame* m_frame = nullptr;
    CLineStyleCombo* m_combo = nullptr;
};

}  // namespace

TEST_F(LineStyleComboGuiTest, DashSamplesAreDrawnInTheirStyle)
{
    EXPECT_EQ(m_combo->GetSampleKind(), CLineStyleCombo::kDashStyles);
    EXPECT_TRUE(m_combo->HasFlag(wxCB_READONLY));
    Fill({"_______", "- - - -", " . . . ", "-.-.-.-", "-..-..-"});
    // Strokes 4 px wide: dash 12, dot 4, gaps 4, from x 1. The strokes are
    // smoothed (their edges half cover a pixel), so lengths and widths are
    // sums of coverage. The whole strokes within the first 100 px:
    struct Case {
        int item;
        std::vector<int> runs;
    };
    // A dash and its gap take 16 px, so dash k starts at 1 + 16k: the sixth ends at 93, and the
    // seventh starts at 97 and is cut off at 100. Dots repeat every 8 px, which gives twelve. The
    // solid line has no gap to end its run, so its list is empty.
    const Case cases[] = {
        {0, {}},
        {1, {12, 12, 12, 12, 12, 12}},
        {2, {4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4}},
        {3, {12, 4, 12, 4, 12, 4, 12, 4}},
        {4, {12, 4, 4, 12, 4, 4, 12, 4, 4}},
    };
    const wxColour foreground(10, 20, 30);
    const wxColour ground(250, 250, 250);
    // Share of the foreground in a pixel, read from the red channel: 250 gives 0, 10 gives 1, and
    // 130 gives 0.5.
    auto coverage = [&](const wxImage& image, int x, int y) {
        return double(ground.Red() - image.GetRed(x, y)) / (ground.Red() - foreground.Red());
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        const wxImage image = Draw(c.item, 0);
        const int middle = kHeight / 2;
        std::vector<int> runs;
        double run = 0;
        for (int x = 0; x < 100; ++x) {
            const double ink = coverage(image, x, middle);
            if (ink > 0) {
                run += ink;
            } else if (run > 0) {
                // A run is stored only when a blank pixel follows it, so a stroke that reaches x
                // 99 is not counted. Rounding absorbs small errors in the summed edge pixels.
                runs.push_back(int(std::lround(run)));
                run = 0;
            }
        }
        EXPECT_EQ(runs, c.runs);
        // The stroke's middle is in the foreground colour, and it is 4 px
        // wide.
        EXPECT_EQ(Pixel(image, 3, middle), foreground);
        double width = 0;
        for (int y = 0; y < kHeight; ++y)
            width += coverage(image, 3, y);
        EXPECT_NEAR(width, 4, 0.05);
    }
}

TEST_F(LineStyleComboGuiTest, TheHighlightedRowIsOnTheSystemColour)
{
    Fill({"_______", "- - - -"});
    const wxColour highlight = wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHT);
    // Pixel returns opaque colours, and a system colour may carry transparency, so the comparison
    // needs an opaque copy.
    const wxColour opaqueHighlight(highlight.Red(), highlight.Green(), highlight.Blue());
    EXPECT_EQ(Pixel(Draw(1, wxODCB_PAINTING_SELECTED), 2, 2), opaqueHighlight);
    // The closed face keeps the combo's own background even when it is painted as selected. The
    // point 2, 2 lies above the stroke, which covers about rows 10 to 13.
    EXPECT_EQ(Pixel(Draw(1, wxODCB_PAINTING_SELECTED | wxODCB_PAINTING_CONTROL), 2, 2), wxColour(250, 250, 250));
    EXPECT_EQ(Pixel(Draw(1, 0), 2, 2), wxColour(250, 250, 250));
}

TEST_F(LineStyleComboGuiTest, AMixedFieldShowsAnEmptyFaceUntilAPick)
{
    Fill({"_______", "- - - -", " . . . "});
    int ownerEvents = 0;
    // Bound on the parent, so the count shows that the combo lets the event travel on after
    // handling it.
    m_frame->Bind(wxEVT_COMBOBOX, [&](wxCommandEvent&) { ++ownerEvents; });
    const wxColour ground(250, 250, 250);

    m_combo->SetSelection(-1);
    EXPECT_TRUE(m_combo->IsUndetermined());
    // The mixed state reads as selection 0, so only IsUndetermined tells it from a real choice of
    // the first entry.
    EXPECT_EQ(m_combo->GetSelection(), 0);
    EXPECT_EQ(Ink(Draw(0, wxODCB_PAINTING_CONTROL), ground), 0) << "an empty face";
    EXPECT_GT(Ink(Draw(0, 0), ground), 100) << "the open list still shows every sample";

    // The user picks an entry: the face shows it again, and the owner hears
    // of the pick.
    m_combo->Select(2);
    wxCommandEvent picked(wxEVT_COMBOBOX, 7200);
    picked.SetInt(2);
    picked.SetEventObject(m_combo);
    m_combo->GetEventHandler()->ProcessEvent(picked);
    EXPECT_FALSE(m_combo->IsUndetermined());
    EXPECT_EQ(ownerEvents, 1);
    EXPECT_GT(Ink(Draw(2, wxODCB_PAINTING_CONTROL), ground), 50);

    m_combo->SetSelection(-1);
    // Setting a real index ends the mixed state as well, without an event.
    m_combo->SetSelection(1);
    EXPECT_FALSE(m_combo->IsUndetermined());
    EXPECT_EQ(m_combo->GetSelection(), 1);
}

TEST_F(LineStyleComboGuiTest, RailroadSamplesAndOtherKinds)
{
    m_combo->SetSampleKind(CLineStyleCombo::kRailroadStyles);
    Fill({"RRSingle", "RRMulti", "RRNarrowSingle", "RRNarrowMulti", "RRLightStreet", "RRDarkStreet", "RRSubway"});
    const wxColour ground(250, 250, 250);
    // Equal pictures collapse into one set element, so seven elements mean that no two styles look
    // alike.
    std::set<std::vector<unsigned char>> looks;
    for (int item = 0; item < 7; ++item) {
        SCOPED_TRACE(item);
        const wxImage image = Draw(item, 0);
        EXPECT_GT(Ink(image, ground), 100);
        // The track is clipped to the row: nothing outside it changed.
        EXPECT_EQ(Pixel(image, 0, 0), ground);
        looks.insert(std::vector<unsigned char>(image.GetData(), image.GetData() + kWidth * kHeight * 3));
    }
    EXPECT_EQ(looks.size(), 7u) << "every style looks different";

    // Any further kind: background only, in every row.
    m_combo->SetSampleKind(2);
    for (int item = 0; item < 7; ++item)
        EXPECT_EQ(Ink(Draw(item, 0), ground), 0);
}
