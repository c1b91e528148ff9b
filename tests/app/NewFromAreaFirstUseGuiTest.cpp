// A new user makes a new map from a rectangle of a map: two landmasses
// drawn, the first copied with Edit > Copy, File > New From > Area..., the
// rectangle made smaller in its fields and dragged over the second
// landmass in the picture, OK. The new tab holds the second landmass moved
// by the rectangle's corner and not the first, Edit > Paste in the old map
// still pastes the first, and both maps come back from their files as they
// were. And the rectangle the command proposes for maps of several sizes.
#include "ui/MapAreaPreviewStatic.h"
#include "ui/NewMapFromAreaDlg.h"

#include <wx/textctrl.h>
#include <wx/utils.h>

#include <functional>

#include "app/NewFromPartFixture.h"

namespace {

using Gdiplus::PointF;
using Gdiplus::RectF;
using qlmtest::FindChild;
using qlmtest::PumpUntil;
using qlmtest::firstuse::ExpectSamePoints;
using qlmtest::firstuse::PointBox;
using qlmtest::firstuse::PointsOf;
using NewFromArea = qlmtest::firstuse::NewFromPart;

constexpr int kNewFromArea = 8003;

// Runs the event loop until done() holds, for as many rounds as a machine
// under heavy load needs to deliver simulated input.
bool PumpLong(const std::function<bool()>& done)
{
    for (int round = 0; round < 20; ++round)
        if (PumpUntil(done))
            return true;
    return false;
}

TEST_F(NewFromArea, TheRectangleDraggedOverALandmassBecomesANewMap)
{
    ASSERT_NO_FATAL_FAILURE(DrawTwoLandmasses());
    CQLMView* oldView = view;
    const std::vector<PointF> firstPoints = PointsOf(*first);
    const std::vector<PointF> secondPoints = PointsOf(*second);
    const RectF firstBounds = first->GetBounds(false);
    const RectF secondBox = PointBox(secondPoints);
    const wxSize mapSize = view->GetMapDocument()->GetDocVars().GetMapSettings().Size;
    // A rectangle of 1000 x 1000 round the second landmass fits the map and
    // leaves the first wholly outside.
    const wxPoint target(int(secondBox.X + secondBox.Width / 2) - 500, int(secondBox.Y + secondBox.Height / 2) - 500);
    ASSERT_TRUE(wxRect(mapSize).Contains(wxRect(target, wxSize(1000, 1000))))
        << mapSize.x << " x " << mapSize.y;
    ASSERT_LT(firstBounds.GetRight(), target.x - 100);

    PickTool(wxS("Select Tool (V)"));
    ClickMap(west);
    ASSERT_TRUE(first->IsSelected());
    Command(wxID_COPY);

    std::vector<wxString> asked;
    CMapArea dragged;
    qlmtest::UserHook user([&](wxDialog* dialog) -> int {
        asked.push_back(dialog->GetTitle());
        auto* fromArea = dynamic_cast<CNewMapFromAreaDlg*>(dialog);
        if (!fromArea)
            return wxID_OK;
        // Shown on the screen (which initialises it, as showing it modally
        // does) for the drag.
        dialog->Show();
        qlmtest::Flush();
        FindChild<wxTextCtrl>(dialog, CNewMapFromAreaDlg::ID_NAME)->SetValue(wxS("Eastland"));
        FindChild<wxTextCtrl>(dialog, CNewMapFromAreaDlg::ID_AREA_WIDTH)->SetValue(wxS("1000"));
        FindChild<wxTextCtrl>(dialog, CNewMapFromAreaDlg::ID_AREA_HEIGHT)->SetValue(wxS("1000"));
        qlmtest::Flush();
        // The rectangle taken by its middle and dropped over the landmass.
        CMapAreaPreviewStatic* preview = fromArea->GetPreview();
        const double s = preview->GetDisplayScale();
        const RectF r = preview->GetAreaRect();
        const wxPoint grip = preview->ClientToScreen(wxPoint(int(r.X + r.Width / 2), int(r.Y + r.Height / 2)));
        const CMapArea start = fromArea->GetArea();
        const wxPoint shift(int((target.x - start.GetX()) * s), int((target.y - start.GetY()) * s));
        // Each step waits until the picture has taken it: the X server and
        // the toolkit of a busy machine deliver the simulated input late.
        wxPoint seen(-1, -1);
        int downs = 0, ups = 0;
        const auto motion = [&](wxMouseEvent& event) {
            seen = event.GetPosition();
            event.Skip();
        };
        const auto down = [&](wxMouseEvent& event) {
            ++downs;
            event.Skip();
        };
        const auto up = [&](wxMouseEvent& event) {
            ++ups;
            event.Skip();
        };
        preview->Bind(wxEVT_MOTION, motion);
        preview->Bind(wxEVT_LEFT_DOWN, down);
        preview->Bind(wxEVT_LEFT_UP, up);
        wxUIActionSimulator sim;
        const auto moveTo = [&](const wxPoint& screen) {
            sim.MouseMove(screen);
            const wxPoint client = preview->ScreenToClient(screen);
            EXPECT_TRUE(PumpLong([&] { return seen == client; }))
                << "the pointer at " << seen.x << ", " << seen.y << ", not " << client.x << ", " << client.y;
        };
        // The press goes where the pointer stands on the server (a pointer
        // already there moves no more).
        sim.MouseMove(grip);
        EXPECT_TRUE(PumpLong([&] { return wxGetMousePosition() == grip; }));
        sim.MouseDown();
        EXPECT_TRUE(PumpLong([&] { return downs == 1; })) << "the button was not pressed";
        for (int k = 1; k <= 8; ++k)
            moveTo(grip + wxPoint(shift.x * k / 8, shift.y * k / 8));
        sim.MouseUp();
        EXPECT_TRUE(PumpLong([&] { return ups == 1; })) << "the button was not let go";
        qlmtest::Flush();
        preview->Unbind(wxEVT_MOTION, motion);
        preview->Unbind(wxEVT_LEFT_DOWN, down);
        preview->Unbind(wxEVT_LEFT_UP, up);
        dragged = fromArea->GetArea();
        dialog->Hide();
        return qlmtest::PressButton(dialog, CNewMapFromAreaDlg::ID_OK);
    });
    Command(kNewFromArea);
    ASSERT_TRUE(PumpUntil([&] { return Maps() == 2 && GetActiveView() && GetActiveView() != oldView; }));
    ASSERT_TRUE(PumpUntil([&] { return GetActiveView()->IsReady(); }));
    ASSERT_EQ(asked, (std::vector<wxString>{wxS("New Map From Area")}));
    // The drag moved the rectangle there (to the picture's pixel) and kept
    // its size.
    EXPECT_EQ(dragged.GetWidth(), 1000);
    EXPECT_EQ(dragged.GetHeight(), 1000);
    EXPECT_NEAR(dragged.GetX(), target.x, 30);
    EXPECT_NEAR(dragged.GetY(), target.y, 30);
    qlmtest::Settle();
    view = GetActiveView();
    CAtlavantDoc* newMap = view->GetMapDocument();
    EXPECT_EQ(newMap->GetTitle(), wxS("Eastland"));
    EXPECT_FALSE(newMap->CanUndo()) << "the copied landmass is the new map's first state";
    const wxSize size = newMap->GetDocVars().GetMapSettings().Size;
    EXPECT_EQ(size, wxSize(1000, 1000)) << "no shoreline is added to an area's map";
    EXPECT_EQ(view->GetShorelineSettings().GetShow(), oldView->GetShorelineSettings().GetShow());

    // The map's own landmass and the second landmass moved by the corner;
    // the first lay wholly outside and is gone.
    ASSERT_EQ(view->GetItemCount(), 2);
    const std::vector<PointF> copyPoints = PointsOf(*view->GetItemAt(1));
    ExpectSamePoints(copyPoints, secondPoints,
                     PointF(Gdiplus::REAL(-dragged.GetX()), Gdiplus::REAL(-dragged.GetY())));

    // The old map is as it was, nothing left selected, and Edit > Paste
    // still pastes the first landmass.
    ShowMap(oldView);
    ASSERT_EQ(view->GetItemCount(), 3);
    for (int i = 0; i < view->GetItemCount(); ++i)
        EXPECT_FALSE(view->GetItemAt(i)->IsSelected()) << i;
    Command(wxID_PASTE);
    ASSERT_EQ(view->GetItemCount(), 4);
    const RectF pasted = PointBox(PointsOf(*view->GetItemAt(3)));
    EXPECT_NEAR(pasted.Width, PointBox(firstPoints).Width, 0.5);
    EXPECT_NEAR(pasted.Height, PointBox(firstPoints).Height, 0.5);

    // Both maps saved, closed and opened again hold what they held.
    const wxString oldFile = wxString(m_home) + wxS("/two-lands-area.qlm");
    const wxString newFile = wxString(m_home) + wxS("/eastland.qlmx");
    SaveAndReopenBoth(newMap, oldFile, 4, 2, secondPoints, newFile, copyPoints);
}

// The rectangle proposed is the middle half of the open map; a map whose
// half is narrower than the smallest map tells the user and makes a map of
// the least side; Cancel makes none.
TEST_F(NewFromArea, TheMiddleHalfIsProposedAndASmallOneRaisedToTheLeastMap)
{
    struct Case {
        wxSize map;
        wxRect proposed;
        bool ok;
        wxSize made;
        bool message;
    };
    const Case cases[] = {
        {{4000, 3000}, {1000, 750, 2000, 1500}, true, {2000, 1500}, false},
        {{2000, 1000}, {500, 250, 1000, 500}, true, {1000, 500}, false},
        {{800, 3000}, {200, 750, 400, 1500}, true, {500, 1500}, true},
        {{2001, 1001}, {500, 250, 1000, 500}, false, {}, false},
    };
    NewMap();
    ASSERT_NE(view, nullptr);
    CQLMView* oldView = view;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.map.x << " x " << c.map.y);
        CMapSettings settings = oldView->GetMapDocument()->GetDocVars().GetMapSettings();
        settings.Size = c.map;
        oldView->GetMapDocument()->SetMapSettings(settings);
        std::vector<wxString> messages;
        CMapArea opened;
        const size_t maps = Maps();
        {
            qlmtest::UserHook user([&](wxDialog* dialog) -> int {
                auto* fromArea = dynamic_cast<CNewMapFromAreaDlg*>(dialog);
                if (!fromArea) {
                    messages.push_back(qlmtest::MessageOf(dialog));
                    return wxID_OK;
                }
                dialog->InitDialog();
                opened = fromArea->GetArea();
                return c.ok ? qlmtest::PressButton(dialog, CNewMapFromAreaDlg::ID_OK) : int(wxID_CANCEL);
            });
            Command(kNewFromArea);
            if (c.ok)
                ASSERT_TRUE(PumpUntil([&] { return Maps() == maps + 1 && GetActiveView() != oldView; }));
        }
        EXPECT_EQ(wxRect(opened.GetX(), opened.GetY(), opened.GetWidth(), opened.GetHeight()), c.proposed);
        EXPECT_FLOAT_EQ(opened.GetScale(), 100);
        EXPECT_EQ(messages.size(), c.message ? 1u : 0u);
        if (!c.ok) {
            qlmtest::Flush();
            EXPECT_EQ(Maps(), maps);
            EXPECT_EQ(GetActiveView(), oldView);
            continue;
        }
        CQLMView* made = GetActiveView();
        ASSERT_TRUE(PumpUntil([&] { return made->IsReady(); }));
        EXPECT_EQ(made->GetMapDocument()->GetDocVars().GetMapSettings().Size, c.made);
        EXPECT_EQ(made->GetMapDocument()->GetDocVars().GetBaseLandmass()->GetBounds(false).Width,
                  Gdiplus::REAL(c.made.x));
        ShowMap(oldView);
    }
}

}  // namespace
