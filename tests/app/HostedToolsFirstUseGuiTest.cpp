// The Opening and Wall Tower tools when the wall they hovered is taken away
// under them: a wall drawn, the tool's item hovered onto it, Undo takes the
// wall away and a click with no motion before it (a tablet's tap) places
// nothing and says where the item can go (the Opening Tool in the status
// bar, the Wall Tower Tool in a box); Redo brings the wall back and the
// next tap, still without motion, places the item on it.
#include <gtest/gtest.h>

#include "document/AtlavantDoc.h"
#include "items/landmass/LandmassItem.h"
#include "items/opening/DoorWinItem.h"
#include "items/walltower/WallTowerItem.h"
#include "records/ItemTypes.h"
#include "view/MapWindow.h"
#include "view/QLMView.h"

#include <wx/statusbr.h>

#include <vector>

#include "app/FirstUseFixture.h"
#include "app/MapStateCheck.h"

using namespace qlmtest::firstuse;

namespace {

constexpr int kNoEntryCursor = 19;

class HostedToolsFirstUse : public TNotedSteps<FirstUse> {
protected:
    // A press and release at p with no motion before them, as a tablet's
    // tap gives them (sent to the canvas as they come: two taps at one spot
    // are no double click here).
    void TapAt(const PointF& p)
    {
        CMapWindow* canvas = view->GetCanvas();
        for (const wxEventType type : {wxEVT_LEFT_DOWN, wxEVT_LEFT_UP}) {
            wxMouseEvent event(type);
            event.SetPosition(CanvasPoint(p));
            event.SetLeftDown(type == wxEVT_LEFT_DOWN);
            event.SetEventObject(canvas);
            canvas->GetEventHandler()->ProcessEvent(event);
            qlmtest::Flush();
        }
    }
    // A hosted item of either type has a host.
    static bool HasHost(CItem* item)
    {
        if (item->GetType() == int(ItemType::DoorWindow))
            return ItemCast<CDoorWinItem>(item)->HasHost();
        return ItemCast<CWallTowerItem>(item)->HasHost();
    }
};

TEST_F(HostedToolsFirstUse, ATapAfterUndoTookTheHoveredWallPlacesNothingAndAfterRedoPlacesOnIt)
{
    ASSERT_NE(DrawPentagon(250), nullptr);
    const PointF a(centre.X - 100, centre.Y), b(centre.X + 100, centre.Y);
    const PointF onWall(centre.X - 40, centre.Y);
    struct Case {
        const char* hostTool;
        ItemType hostType;
        const char* tool;
        ItemType type;
        const char* message;
        bool boxed;  // said in a message box, else in the status bar
    } cases[] = {
        {"Wall Tool", ItemType::Wall, "Opening Tool", ItemType::DoorWindow, "This item can only be placed on a wall.",
         false},
        {"City Wall Tool", ItemType::CityWall, "Wall Tower Tool", ItemType::WallTower,
         "This item can only be placed on a city wall item.", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tool);
        PickTool(wxString::FromAscii(c.hostTool));
        ClickMap(a);
        ClickMap(b);
        RightClickMap(b);
        ASSERT_TRUE(Comes(c.hostType, 1));
        const int withWall = Step();

        std::vector<wxString> messages;
        qlmtest::UserHook hook(wxID_OK, [&](wxDialog* dialog) { messages.push_back(qlmtest::MessageOf(dialog)); });
        PickTool(wxString::FromAscii(c.tool));
        HoverMap(onWall);
        ASSERT_NE(view->GetViewContext().CursorId, kNoEntryCursor) << "the hover found the wall";

        // Undo takes the wall away (and frees it); the tap finds no wall.
        Command(kUndo);
        ASSERT_TRUE(Comes(c.hostType, 0));
        EXPECT_FALSE(HasHost(view->GetInProgressItem(int(c.type)))) << "the tool's item let go of the wall";
        TapAt(onWall);
        qlmtest::Settle();
        EXPECT_TRUE(OfType(c.type).empty()) << "nothing placed";
        EXPECT_EQ(Step(), withWall - 1) << "no step";
        const std::vector<wxString> boxed = c.boxed ? std::vector<wxString>{wxString::FromAscii(c.message)}
                                                    : std::vector<wxString>{};
        EXPECT_EQ(messages, boxed);
        if (!c.boxed)
            EXPECT_EQ(frame->GetStatusBar()->GetStatusText(1), wxString::FromAscii(c.message));

        // Redo makes the wall anew; the tap finds it under the pointer.
        Command(kRedo);
        ASSERT_TRUE(Comes(c.hostType, 1));
        TapAt(onWall);
        ASSERT_TRUE(Comes(c.type, 1));
        EXPECT_EQ(Step(), withWall + 1) << "one step";
        EXPECT_TRUE(OfType(c.type).front()->IsFittedOn(*OfType(c.hostType).front())) << "on the wall made anew";
        EXPECT_EQ(messages, boxed) << "no word about it";

        // The item and the wall taken back for the next case.
        Command(kUndo);
        Command(kUndo);
        ASSERT_TRUE(Comes(c.hostType, 0));
    }
}

}  // namespace
