// A top-level window whose paints are held until the program is idle.
#include "view/PaintHold.h"

#include "support/GuiTestSupport.h"

#include <wx/app.h>
#include <wx/frame.h>
#include <wx/window.h>

using qlmtest::PumpUntil;

namespace {

// A frame with one child that counts its paints.
struct CountedFrame {
    CountedFrame()
    {
        frame = new wxFrame(nullptr, wxID_ANY, wxS("Held"), wxPoint(40, 40), wxSize(300, 200));
        child = new wxWindow(frame, wxID_ANY);
        child->Bind(wxEVT_PAINT, [this](wxPaintEvent& event) {
            ++paints;
            event.Skip();
        });
        frame->Show();
    }
    ~CountedFrame()
    {
        if (frame)
            frame->Destroy();
        qlmtest::Flush();
    }
    // The child asked to paint at once, as the toolkit's own controls do.
    void PaintAtOnce()
    {
        child->Refresh();
        child->Update();
    }
    wxFrame* frame = nullptr;
    wxWindow* child = nullptr;
    int paints = 0;
};

}  // namespace

TEST(PaintHold, WhatIsAskedWhileHeldIsPaintedOnceTheProgramIsIdle)
{
    CountedFrame shown;
    ASSERT_TRUE(PumpUntil([&] { return shown.paints > 0; }));
    shown.paints = 0;
    shown.PaintAtOnce();
    EXPECT_EQ(shown.paints, 1) << "an immediate paint, unheld";

    // Held twice (two maps made in one command): one idle time lets both go.
    HoldPaintsUntilIdle(shown.child);
    HoldPaintsUntilIdle(shown.frame);
    EXPECT_TRUE(ArePaintsHeld(shown.child));
    shown.paints = 0;
    shown.PaintAtOnce();
    shown.PaintAtOnce();
    EXPECT_EQ(shown.paints, 0);

    wxTheApp->ProcessIdle();
    wxTheApp->ProcessPendingEvents();
    EXPECT_FALSE(ArePaintsHeld(shown.frame));
    ASSERT_TRUE(PumpUntil([&] { return shown.paints > 0; }));
    qlmtest::Settle();
    EXPECT_EQ(shown.paints, 1) << "what was asked twice is painted once";
    shown.paints = 0;
    shown.PaintAtOnce();
    EXPECT_EQ(shown.paints, 1) << "immediate paints again after the hold";
}

// The idle time that lets the hold go also runs the windows' own idle
// handlers; a paint one asks for at once there (as the status bar does for
// a new text) waits with the rest, or it would paint the whole window
// before the toolkit lays out what was made while held.
TEST(PaintHold, AnImmediatePaintAskedInTheIdleThatLetsGoWaitsWithTheRest)
{
    CountedFrame shown;
    ASSERT_TRUE(PumpUntil([&] { return shown.paints > 0; }));
    qlmtest::Settle();
    HoldPaintsUntilIdle(shown.frame);
    shown.child->Refresh();
    bool asked = false;
    shown.child->Bind(wxEVT_IDLE, [&](wxIdleEvent& event) {
        event.Skip();
        if (!asked) {
            asked = true;
            shown.PaintAtOnce();
        }
    });
    shown.paints = 0;
    wxTheApp->ProcessIdle();
    ASSERT_TRUE(asked);
    EXPECT_EQ(shown.paints, 0) << "painted at once in the idle that let the hold go";
    ASSERT_TRUE(PumpUntil([&] { return shown.paints > 0; }));
    qlmtest::Settle();
    EXPECT_EQ(shown.paints, 1);
    EXPECT_FALSE(ArePaintsHeld(shown.frame));
}

TEST(PaintHold, AWindowClosedWhileHeldLeavesTheNextOneItsHold)
{
    {
        CountedFrame closed;
        ASSERT_TRUE(PumpUntil([&] { return closed.paints > 0; }));
        HoldPaintsUntilIdle(closed.frame);
        delete closed.frame;
        closed.frame = nullptr;
    }
    CountedFrame next;
    ASSERT_TRUE(PumpUntil([&] { return next.paints > 0; }));
    HoldPaintsUntilIdle(next.frame);
    EXPECT_TRUE(ArePaintsHeld(next.frame));
    next.paints = 0;
    next.PaintAtOnce();
    EXPECT_EQ(next.paints, 0);
    ASSERT_TRUE(PumpUntil([&] { return next.paints > 0; }));
    EXPECT_FALSE(ArePaintsHeld(next.frame));
}
