// What the frame paints, and when. The docks are painted where they were
// invalidated: each case recolours the docks' art, then changes one part of the dock area: the
// properties pane's title, as a selection of another type changes it
// (its caption strip), or a part invalidated alone (the tool options
// pane's gripper, the sash beside the properties pane, a corner reaching
// over the caption's button into the pane). Within the part the screen
// then shows what a paint of the whole frame shows; outside it, what it
// showed before. A field of the status bar that changes at each move of the
// pointer (the coordinates) paints nothing at once; the message field's
// text, which may tell of a long step about to begin, is painted at once.
#include "app/MainFrameWx.h"
#include "app/ProgramFrameTest.h"
#include "ui/DockArt.h"
#include "ui/PropertiesWndWx.h"
#include "ui/ToolOptionsWndWx.h"
#include "view/ViewEvents.h"

#include "support/GuiTestSupport.h"

#include <gtest/gtest.h>

#include <wx/aui/dockart.h>
#include <wx/aui/framemanager.h>
#include <wx/statusbr.h>

#include <algorithm>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

namespace {

struct Shot {
    wxSize size;
    std::vector<qlmtest::Rgb> pixels;
    const qlmtest::Rgb& At(int x, int y) const { return pixels[size_t(y) * size_t(size.x) + size_t(x)]; }
};

bool Same(const qlmtest::Rgb& a, const qlmtest::Rgb& b)
{
    return a.r == b.r && a.g == b.g && a.b == b.b;
}

constexpr int kColours[] = {wxAUI_DOCKART_BACKGROUND_COLOUR,
                            wxAUI_DOCKART_SASH_COLOUR,
                            wxAUI_DOCKART_BORDER_COLOUR,
                            wxAUI_DOCKART_GRIPPER_COLOUR,
                            wxAUI_DOCKART_INACTIVE_CAPTION_COLOUR,
                            wxAUI_DOCKART_INACTIVE_CAPTION_GRADIENT_COLOUR,
                            wxAUI_DOCKART_INACTIVE_CAPTION_TEXT_COLOUR};

// The status bar's field where the map's view writes the pointer's
// coordinates.
constexpr int kCoordinatesField = 2;

class FramePaints : public qlmtest::ProgramFrameTest {
protected:
    void SetUp() override
    {
        ProgramFrameTest::SetUp();
        OpenFrame(wxSize(1000, 700));
        ASSERT_NE(frame, nullptr);
        frame->PushEventHandler(&count);
        Paint([&] { frame->Refresh(false); });
    }
    void TearDown() override
    {
        if (frame)
            frame->RemoveEventHandler(&count);
        ProgramFrameTest::TearDown();
    }

    Shot Take()
    {
        const qlmtest::CScreenPixels screen(frame);
        EXPECT_TRUE(screen.IsValid());
        Shot shot{screen.GetSize(), {}};
        shot.pixels.reserve(size_t(shot.size.x) * size_t(shot.size.y));
        for (int y = 0; y < shot.size.y; ++y)
            for (int x = 0; x < shot.size.x; ++x)
                shot.pixels.push_back(screen.At(x, y));
        return shot;
    }

    // What change invalidates painted, once the paint is over.
    void Paint(const std::function<void()>& change)
    {
        const int before = count.paints;
        change();
        ASSERT_TRUE(qlmtest::PumpUntil([&] { return count.paints > before; }));
        qlmtest::Settle();
    }

    qlmtest::CPaintCount count;
};

TEST_F(FramePaints, APartOfTheDocksIsPaintedAloneAndAsAWholePaintShowsIt)
{
    wxAuiDockArt* art = frame->GetAuiManager().GetArtProvider();
    const int captionHeight = art->GetMetric(wxAUI_DOCKART_CAPTION_SIZE);
    const int border = art->GetMetric(wxAUI_DOCKART_PANE_BORDER_SIZE);
    const int gripper = art->GetMetric(wxAUI_DOCKART_GRIPPER_SIZE);
    CPropertiesWndWx* properties = frame->GetPropertiesPane();
    ASSERT_TRUE(properties->IsShownOnScreen());
    ASSERT_TRUE(frame->GetToolOptionsPane()->IsShownOnScreen());
    const wxRect pane = properties->GetRect();
    const wxRect options = frame->GetToolOptionsPane()->GetRect();
    // The caption bar with the pane's border about it.
    const wxRect caption(pane.x - border, pane.y - captionHeight - 2 * border, pane.width + 2 * border,
                         captionHeight + 2 * border);
    struct Case {
        std::string name;
        // What the user or the program changed, and the part it changes.
        std::function<void()> change;
        wxRect part;
    };
    const auto alone = [&](const wxRect& part) { return [this, part] { RefreshFramePart(*frame, part); }; };
    const wxRect gripperBox(options.x - gripper, options.y, gripper, options.height);
    const wxRect sash(pane.x - border - 8, pane.y, 8, pane.height);
    const wxRect corner(pane.GetRight() - 24, pane.y - captionHeight / 2, 40, captionHeight);
    int title = 0;
    const std::vector<Case> cases = {
        {"the properties pane's title changed",
         [&] { properties->SetPaneCaption(++title % 2 ? wxS("Landmass Properties") : wxS("Region Properties")); },
         caption},
        {"the tool options pane's gripper", alone(gripperBox), gripperBox},
        {"the sash beside the properties pane", alone(sash), sash},
        {"a corner over the caption's button and into the pane", alone(corner), corner},
    };
    std::vector<wxColour> original;
    for (int id : kColours)
        original.push_back(art->GetColour(id));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const wxRect part = c.part.Intersect(wxRect(frame->GetClientSize()));
        ASSERT_FALSE(part.IsEmpty());
        // The docks in their own colours, drawn whole.
        for (size_t i = 0; i < std::size(kColours); ++i)
            art->SetColour(kColours[i], original[i]);
        Paint([&] { frame->Refresh(false); });
        const Shot before = Take();
        for (size_t i = 0; i < std::size(kColours); ++i)
            art->SetColour(kColours[i], wxColour(40 + 30 * i, 220 - 25 * i, 90 + 20 * i));
        Paint(c.change);
        const Shot changed = Take();
        Paint([&] { frame->Refresh(false); });
        const Shot whole = Take();
        ASSERT_EQ(changed.size, whole.size);
        ASSERT_EQ(before.size, whole.size);
        // The frame's own pixels: its children paint themselves.
        std::vector<wxRect> children;
        for (wxWindow* child : frame->GetChildren())
            if (child->IsShown() && !child->IsTopLevel())
                children.push_back(child->GetRect());
        const auto own = [&](int x, int y) {
            return std::none_of(children.begin(), children.end(), [&](const wxRect& r) { return r.Contains(x, y); });
        };
        int recoloured = 0, wrongInside = 0, wrongOutside = 0;
        // A shot of the frame begins at its top edge, above its client area
        // (at the menu bar).
        const wxPoint client = frame->ClientToScreen(wxPoint(0, 0)) - frame->GetScreenPosition();
        for (int sy = 0; sy < whole.size.y; ++sy)
            for (int sx = 0; sx < whole.size.x; ++sx) {
                const int x = sx - client.x, y = sy - client.y;
                if (x < 0 || y < 0 || !own(x, y))
                    continue;
                if (part.Contains(x, y)) {
                    recoloured += !Same(before.At(sx, sy), whole.At(sx, sy));
                    wrongInside += !Same(changed.At(sx, sy), whole.At(sx, sy));
                } else {
                    wrongOutside += !Same(changed.At(sx, sy), before.At(sx, sy));
                }
            }
        EXPECT_GT(recoloured, 0) << "the recoloured docks show nothing new in the part";
        EXPECT_EQ(wrongInside, 0) << "pixels of the part painted otherwise than by a whole paint";
        EXPECT_EQ(wrongOutside, 0) << "pixels outside the part painted again";
    }
    for (size_t i = 0; i < std::size(kColours); ++i)
        art->SetColour(kColours[i], original[i]);
}

TEST_F(FramePaints, TheCoordinatesFieldPaintsNothingAtOnceAndTheMessageFieldPaintsAtOnce)
{
    wxStatusBar* bar = frame->GetStatusBar();
    ASSERT_NE(bar, nullptr);
    ASSERT_GT(bar->GetFieldsCount(), kCoordinatesField);
    qlmtest::CPaintCount barPaints;
    bar->PushEventHandler(&barPaints);
    const auto say = [&](int field, const wxString& text) {
        wxCommandEvent event(StatusTextEvent, field);
        event.SetString(text);
        frame->ProcessWindowEvent(event);
    };
    // The frame owes a paint (part of its docks), as it does after a move
    // of the pointer over the map has changed what the map shows.
    RefreshFramePart(*frame, wxRect(0, 0, 40, 40));
    const int framePaints = count.paints;
    const int fieldPaints = barPaints.paints;
    say(kCoordinatesField, wxS("x: 12.00  y: 34.00"));
    EXPECT_EQ(count.paints, framePaints) << "the frame was painted at once";
    EXPECT_EQ(barPaints.paints, fieldPaints) << "the status bar was painted at once";
    // Shown with the next paint.
    EXPECT_TRUE(qlmtest::PumpUntil([&] { return barPaints.paints > fieldPaints && count.paints > framePaints; }));
    EXPECT_EQ(bar->GetStatusText(kCoordinatesField), wxS("x: 12.00  y: 34.00"));
    qlmtest::Settle();
    const int messagePaints = barPaints.paints;
    say(kStatusMessageField, wxS("Saving the map"));
    EXPECT_GT(barPaints.paints, messagePaints) << "the message was not painted at once";
    EXPECT_EQ(bar->GetStatusText(kStatusMessageField), wxS("Saving the map"));
    bar->RemoveEventHandler(&barPaints);
}

}  // namespace
