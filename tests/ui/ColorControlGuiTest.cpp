// The hue, saturation and lightness chooser: the conversions, the colours a
// press or drag posts to the parent, the drag held outside the window, and
// what a window too small for its field paints.
#include "ui/wxColorControl.h"

#include "support/GuiTestSupport.h"

#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/uiaction.h>

#include <cmath>
#include <limits>
#include <vector>

namespace {

class ColorControlGuiTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_frame = new wxFrame(nullptr, wxID_ANY, wxS("colour field"), wxPoint(40, 40), wxSize(400, 300));
        m_parent = new wxPanel(m_frame);
        m_control = new wxColorControl(m_parent, 16905, wxPoint(0, 0), wxSize(300, 200));
        m_parent->Bind(wxEVT_COLOR_CONTROL_CHANGED, [this](wxCommandEvent& event) {
            EXPECT_EQ(event.GetEventObject(), m_control);
            EXPECT_EQ(event.GetId(), 16905);
            m_posted.push_back(static_cast<uint32_t>(event.GetInt()));
        });
        // The mouse can be held only by a window on the screen.
        m_frame->Show();
        qlmtest::Flush();
    }
    // At once: nothing queued for the frame outlives the test.
    void TearDown() override { delete m_frame; }

    void Mouse(wxEventType type, wxPoint at, bool leftDown)
    {
        wxMouseEvent event(type);
        event.SetPosition(at);
        event.m_leftDown = leftDown;
        event.SetEventObject(m_control);
        m_control->GetEventHandler()->ProcessEvent(event);
    }
    // The colours posted so far, once the queue has been delivered.
    const std::vector<uint32_t>& Posted()
    {
        wxTheApp->ProcessPendingEvents();
        return m_posted;
    }

    wxFrame* m_frame = nullptr;
    wxPanel* m_parent = nullptr;
    wxColorControl* m_control = nullptr;
    std::vector<uint32_t> m_posted;
};

wxColour Pixel(const wxImage& image, int x, int y)
{
    return wxColour(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y));
}

}  // namespace

TEST(ColorControlConversions, RgbAndHslMeet)
{
    struct Case {
        unsigned char r, g, b;
        double h, s, l;
    };
    const Case cases[] = {
        {255, 0, 0, 0, 1, 0.5},
        {0, 255, 0, 1.0 / 3, 1, 0.5},
        {0, 0, 255, 2.0 / 3, 1, 0.5},
        {255, 0, 128, 1 - 128.0 / 255 / 6, 1, 0.5},
        {128, 128, 128, 0, 0, 128.0 / 255},
        {0, 0, 0, 0, 0, 0},
        {255, 255, 255, 0, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.r) << "," << int(c.g) << "," << int(c.b));
        const HslColour hsl = wxColorControl::RgbToHsl(c.r, c.g, c.b);
        EXPECT_NEAR(hsl.hue, c.h, 1e-12);
        EXPECT_NEAR(hsl.saturation, c.s, 1e-12);
        EXPECT_NEAR(hsl.lightness, c.l, 1e-12);
    }
    EXPECT_EQ(wxColorControl::HslToRgb(0.7, 1, 0.4), wxColour(255, 255, 255));
    EXPECT_EQ(wxColorControl::HslToRgb(0.7, 0.5, 0), wxColour(127, 127, 127));
    EXPECT_EQ(wxColorControl::HslToRgb(0, 0.5, 1), wxColour(255, 0, 0));
    EXPECT_EQ(wxColorControl::ToBgr(wxColour(255, 0, 0)), 0x000000FFu);
    EXPECT_EQ(wxColorControl::ToBgr(wxColour(1, 2, 3)), 0x00030201u);

    // There and back loses at most the truncation of a channel.
    for (int r = 0; r < 256; r += 15)
        for (int g = 0; g < 256; g += 15)
            for (int b = 0; b < 256; b += 15) {
                const HslColour hsl = wxColorControl::RgbToHsl(r, g, b);
                const wxColour back = wxColorControl::HslToRgb(hsl.hue, hsl.lightness, hsl.saturation);
                ASSERT_LE(std::abs(back.Red() - r), 1) << r << "," << g << "," << b;
                ASSERT_LE(std::abs(back.Green() - g), 1) << r << "," << g << "," << b;
                ASSERT_LE(std::abs(back.Blue() - b), 1) << r << "," << g << "," << b;
            }
}

TEST(ColorControlConversions, ComponentsOutOfRangeGiveChannelsInRange)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        double h, l, s;
        wxColour expected;
    };
    const Case cases[] = {
        {0.5, 1.2, 0, wxColour(255, 255, 255)},   // lightness past the top: white, not a wrapped grey
        {0.5, -0.3, 0, wxColour(0, 0, 0)},
        {nan, 0.5, 1, wxColour(255, 0, 0)},       // no hue: hue 0
        {0, inf, 0.5, wxColour(255, 255, 255)},
        {0, 0.5, nan, wxColour(127, 127, 127)},   // no saturation: grey
        {1.5, 0.5, 2, wxColour(255, 0, 0)},       // hue 1 and full saturation
        {-inf, 0.25, -1, wxColour(63, 63, 63)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.h << " " << c.l << " " << c.s);
        EXPECT_EQ(wxColorControl::HslToRgb(c.h, c.l, c.s), c.expected);
    }
}

TEST_F(ColorControlGuiTest, PressesAndDragsPostTheColourToTheParent)
{
    m_control->SetColour(wxColour(255, 0, 0));
    const HslColour red = m_control->GetHsl();
    EXPECT_DOUBLE_EQ(red.hue, 0);
    EXPECT_DOUBLE_EQ(red.saturation, 1);
    EXPECT_DOUBLE_EQ(red.lightness, 0.5);
    EXPECT_TRUE(Posted().empty()) << "setting a colour posts nothing";

    const wxRect field = m_control->GetFieldRect();
    const wxRect bar = m_control->GetBarRect();
    EXPECT_EQ(field, wxRect(10, 10, 250, 180));
    EXPECT_EQ(bar, wxRect(265, 10, 20, 180));

    // A press outside both areas posts the unchanged colour, and so does
    // every drag step while the button stays down.
    Mouse(wxEVT_LEFT_DOWN, wxPoint(3, 3), true);
    Mouse(wxEVT_MOTION, wxPoint(100, 100), true);
    ASSERT_EQ(Posted(), (std::vector<uint32_t>{0x000000FF, 0x000000FF}));
    Mouse(wxEVT_LEFT_UP, wxPoint(100, 100), false);

    // Motion without a button posts nothing.
    Mouse(wxEVT_MOTION, wxPoint(120, 100), false);
    EXPECT_EQ(Posted().size(), 2u);

    // The field: hue across, saturation up; past its right and bottom edges
    // the position is clamped to them.
    m_posted.clear();
    Mouse(wxEVT_LEFT_DOWN, wxPoint(field.x + 100, field.y), true);
    EXPECT_DOUBLE_EQ(m_control->GetHsl().hue, 0.4);
    EXPECT_DOUBLE_EQ(m_control->GetHsl().saturation, 1);
    ASSERT_EQ(Posted().size(), 1u);
    const uint32_t green = Posted()[0];
    EXPECT_EQ(green & 0xFF, 0u);
    EXPECT_EQ((green >> 8) & 0xFF, 255u);
    EXPECT_NEAR(double((green >> 16) & 0xFF), 102, 1);
    Mouse(wxEVT_MOTION, wxPoint(field.GetRight() + 80, field.GetBottom() + 80), true);
    EXPECT_DOUBLE_EQ(m_control->GetHsl().hue, 1);
    EXPECT_DOUBLE_EQ(m_control->GetHsl().saturation, 0);
    EXPECT_DOUBLE_EQ(m_control->GetHsl().lightness, 0.5) << "the field leaves lightness alone";
    EXPECT_EQ(m_control->GetMousePosition(), wxPoint(field.x + field.width, field.y + field.height));
    EXPECT_EQ(Posted().back(), 0x007F7F7Fu);
    Mouse(wxEVT_LEFT_UP, wxPoint(0, 0), false);

    // The bar, or its marker's handle beside it: lightness only.
    m_control->SetColour(wxColour(255, 0, 0));
    Mouse(wxEVT_LEFT_DOWN, wxPoint(bar.x + 2, bar.y + bar.height / 4), true);
    EXPECT_DOUBLE_EQ(m_control->GetHsl().lightness, 0.75);
    EXPECT_DOUBLE_EQ(m_control->GetHsl().hue, 0);
    EXPECT_EQ(Posted().back(), wxColorControl::ToBgr(wxColour(255, 127, 127)));
    Mouse(wxEVT_MOTION, wxPoint(bar.x, -40), true);
    EXPECT_DOUBLE_EQ(m_control->GetHsl().lightness, 1);
    EXPECT_EQ(Posted().back(), 0x00FFFFFFu);
    Mouse(wxEVT_LEFT_UP, wxPoint(0, 0), false);

    m_control->SetColour(wxColour(255, 0, 0));
    const wxRect marker = m_control->GetBarMarkerRect();
    Mouse(wxEVT_LEFT_DOWN, wxPoint(marker.GetRight() + 4, marker.y + 4), true);
    Mouse(wxEVT_MOTION, wxPoint(bar.x, bar.GetBottom() + 30), true);
    EXPECT_DOUBLE_EQ(m_control->GetHsl().lightness, 0) << "the marker's handle drags the bar";
    Mouse(wxEVT_LEFT_UP, wxPoint(0, 0), false);
}

TEST_F(ColorControlGuiTest, EnteringOrLeavingWithoutTheMouseEndsTheDrag)
{
    const wxRect field = m_control->GetFieldRect();
    Mouse(wxEVT_LEFT_DOWN, wxPoint(field.x + 5, field.y + 5), true);
    ASSERT_TRUE(m_control->HasCapture());
    // Leaving while the control holds the mouse keeps the drag.
    Mouse(wxEVT_LEAVE_WINDOW, wxPoint(-5, -5), true);
    Mouse(wxEVT_MOTION, wxPoint(field.x + field.width / 2, field.y + 5), true);
    EXPECT_NEAR(m_control->GetHsl().hue, 0.5, 0.01);
    Mouse(wxEVT_LEFT_UP, wxPoint(0, 0), false);
    EXPECT_FALSE(m_control->HasCapture());

    // A drag whose capture is gone ends on leaving: the motion that follows
    // changes nothing.
    Mouse(wxEVT_LEFT_DOWN, wxPoint(field.x + 5, field.y + 5), true);
    m_control->ReleaseMouse();
    Mouse(wxEVT_LEAVE_WINDOW, wxPoint(-5, -5), true);
    const HslColour before = m_control->GetHsl();
    Mouse(wxEVT_MOTION, wxPoint(field.x + field.width / 2, field.y + 50), true);
    EXPECT_DOUBLE_EQ(m_control->GetHsl().hue, before.hue);
    EXPECT_DOUBLE_EQ(m_control->GetHsl().saturation, before.saturation);
    Mouse(wxEVT_LEFT_UP, wxPoint(0, 0), false);
}

TEST_F(ColorControlGuiTest, ADragThroughTheServerGoesOnOutsideTheWindow)
{
    m_control->SetColour(wxColour(0, 0, 255));
    const wxRect field = m_control->GetFieldRect();
    wxUIActionSimulator sim;
    sim.MouseMove(m_control->ClientToScreen(wxPoint(field.x + 20, field.y + 20)));
    qlmtest::Flush();
    sim.MouseDown(wxMOUSE_BTN_LEFT);
    ASSERT_TRUE(qlmtest::PumpUntil([&] { return !m_posted.empty(); }));
    EXPECT_TRUE(m_control->HasCapture());
    // Well below and to the right of the window.
    const wxPoint outside = m_frame->GetScreenRect().GetBottomRight() + wxPoint(60, 60);
    sim.MouseMove(outside);
    ASSERT_TRUE(qlmtest::PumpUntil([&] { return m_control->GetHsl().hue == 1; }));
    EXPECT_DOUBLE_EQ(m_control->GetHsl().saturation, 0);
    sim.MouseUp(wxMOUSE_BTN_LEFT);
    ASSERT_TRUE(qlmtest::PumpUntil([&] { return !m_control->HasCapture(); }));
    EXPECT_GE(m_posted.size(), 2u);
    // Grey at lightness 0.5: the bar keeps the blue's lightness.
    EXPECT_EQ(m_posted.back(), 0x007F7F7Fu);
}

TEST_F(ColorControlGuiTest, PaintsFieldBarAndMarkers)
{
    m_control->SetBackgroundColour(wxColour(20, 30, 40));
    m_control->SetForegroundColour(wxColour(200, 210, 220));
    m_control->SetColour(wxColour(255, 0, 0));
    auto paint = [&] {
        wxBitmap bitmap(m_control->GetSize(), 24);
        wxMemoryDC dc(bitmap);
        m_control->Draw(dc);
        dc.SelectObject(wxNullBitmap);
        return bitmap.ConvertToImage();
    };
    const wxImage image = paint();
    const wxRect field = m_control->GetFieldRect();
    const wxRect bar = m_control->GetBarRect();
    EXPECT_EQ(Pixel(image, 2, 2), wxColour(20, 30, 40));
    // The field's bottom row is grey (no saturation), its top row at the
    // left full red.
    EXPECT_EQ(Pixel(image, field.x + 100, field.GetBottom()), wxColour(127, 127, 127));
    EXPECT_EQ(Pixel(image, field.x + 30, field.y), wxColorControl::HslToRgb(30.0 / 250, 0.5, 179.0 / 180));
    // The bar: nearly white at its top, black at its bottom, the hue of the
    // colour between.
    EXPECT_EQ(Pixel(image, bar.x + 3, bar.GetBottom()), wxColour(0, 0, 0));
    EXPECT_EQ(Pixel(image, bar.x + 3, bar.y + bar.height / 2), wxColorControl::HslToRgb(0, 89.0 / 180, 1));
    // The cross at the red's corner of the field: white arms, open centre.
    const wxPoint centre = m_control->GetFieldMarkerPos();
    EXPECT_EQ(centre, wxPoint(field.x, field.y));
    EXPECT_EQ(Pixel(image, centre.x, centre.y + 7), wxColour(255, 255, 255));
    EXPECT_EQ(Pixel(image, centre.x + 7, centre.y), wxColour(255, 255, 255));
    EXPECT_NE(Pixel(image, centre.x, centre.y), wxColour(255, 255, 255));
    // The bar marker's outline in the foreground colour.
    const wxRect marker = m_control->GetBarMarkerRect();
    EXPECT_EQ(Pixel(image, marker.x + 12, marker.y + 3), wxColour(200, 210, 220));
}

TEST_F(ColorControlGuiTest, AWindowTooSmallPaintsOnlyBackgroundAndMarkers)
{
    m_control->SetBackgroundColour(wxColour(20, 30, 40));
    m_control->SetColour(wxColour(0, 200, 0));
    for (const wxSize size : {wxSize(300, 20), wxSize(300, 15), wxSize(30, 10)}) {
        SCOPED_TRACE(testing::Message() << size.x << "x" << size.y);
        m_control->SetSize(size);
        wxBitmap bitmap(size, 24);
        wxMemoryDC dc(bitmap);
        // (The fill's outline half covers the last column and row.)
        dc.SetBackground(wxBrush(wxColour(20, 30, 40)));
        dc.Clear();
        m_control->Draw(dc);
        dc.SelectObject(wxNullBitmap);
        const wxImage image = bitmap.ConvertToImage();
        // The markers (the bar's triangle reaches past its box, and its
        // outline is smoothed); everything else is background.
        const wxRect fieldMarker = m_control->GetFieldMarkerRect().Inflate(1);
        wxRect barMarker = m_control->GetBarMarkerRect();
        barMarker.width += 5;
        barMarker.Inflate(1);
        int ground = 0;
        int outside = 0;
        for (int y = 0; y < size.y; ++y)
            for (int x = 0; x < size.x; ++x) {
                if (fieldMarker.Contains(x, y) || barMarker.Contains(x, y))
                    continue;
                ++outside;
                ground += Pixel(image, x, y) == wxColour(20, 30, 40);
            }
        EXPECT_EQ(ground, outside) << "no field and no bar";

        // Presses and drags in such a window post the colour unchanged.
        m_posted.clear();
        const HslColour before = m_control->GetHsl();
        // In the field's place, and on the bar marker's handle (which drags
        // a bar of no height).
        const wxPoint handle = m_control->GetBarMarkerRect().GetPosition() + wxPoint(6, 4);
        for (const wxPoint at : {wxPoint(12, 12), handle, wxPoint(size.x / 2, 5)}) {
            Mouse(wxEVT_LEFT_DOWN, at, true);
            Mouse(wxEVT_MOTION, at + wxPoint(40, 40), true);
            Mouse(wxEVT_LEFT_UP, at, false);
        }
        const HslColour after = m_control->GetHsl();
        EXPECT_EQ(after.hue, before.hue);
        EXPECT_EQ(after.saturation, before.saturation);
        EXPECT_EQ(after.lightness, before.lightness);
        ASSERT_EQ(Posted().size(), 6u);
        for (uint32_t colour : Posted())
            EXPECT_EQ(colour, wxColorControl::ToBgr(wxColorControl::HslToRgb(before.hue, before.lightness,
                                                                               before.saturation)));
    }
}

TEST(ColorControlClass, CanBeMadeByName)
{
    wxObject* made = wxCreateDynamicObject(wxS("wxColorControl"));
    ASSERT_NE(made, nullptr);
    EXPECT_TRUE(made->IsKindOf(wxCLASSINFO(wxWindow)));
    auto* control = static_cast<wxColorControl*>(made);
    EXPECT_EQ(control->GetColour(), wxColour(0, 0, 0));
    EXPECT_EQ(control->GetMousePosition(), wxPoint(-1, -1));
    delete made;
}
