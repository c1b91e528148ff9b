// A walk of edits of a town through the program's frame, as a map maker
// makes one: a city wall of four corners drawn with its tool, towers stood
// on it, houses of several shapes and courtyards of two sizes dragged with
// the Building Tool, a house moved with the Transform tool, a tower and a
// house deleted and more towers and houses added after. The pointer's
// presses, moves and releases go to the canvas as the toolkit hands them
// on, and each tool is left as a user leaves it (another tool picked, with
// the pointer still over the wall or a house). Every edit makes one step;
// then every undo and every redo must give back the state it goes to, byte
// for byte in the saved form and pixel for pixel in the rendered map.
#include <gtest/gtest.h>

#include "items/building/BuildingItem.h"
#include "ui/toolbars/BuildingToolbar.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "app/FirstUseFixture.h"
#include "app/StateWalk.h"

using namespace qlmtest::firstuse;

namespace {

const wxSize kTownSize(1600, 1200);

class TownEditWalk : public TStateWalk<FirstUse> {
protected:
    void Building(int shape, const PointF& from, const PointF& to)
    {
        PickTool(wxS("Building Tool"));
        auto* bar = dynamic_cast<CBuildingToolbar*>(frame->GetToolOptionsPane()->GetShownToolbar());
        ASSERT_NE(bar, nullptr);
        PressToggle(bar, shape);
        DragMap(from, to);
    }
    void Tower(const PointF& p)
    {
        PickTool(wxS("Wall Tower Tool"));
        ClickMap(p);
        // The pointer goes on along the wall before the next tool is picked.
        HoverMap(PointF(p.X + 12, p.Y + 6));
    }
};

TEST_F(TownEditWalk, EveryUndoAndRedoGivesBackTheStateItGoesTo)
{
    ASSERT_NO_FATAL_FAILURE(NewCityThemedMap(kTownSize));
    view->GetMapDocument()->SetRandomSeed(20270102);
    const wxRect free = FreeCanvasRect();
    view->Commands().Zoom().ZoomAboutPoint(PointF(800, 600), std::min(free.width / 1700.0, free.height / 1300.0));
    unitsPerPixel = int(std::ceil(1 / view->GetZoom()));
    qlmtest::Settle();
    walked.push_back(Take("the new map"));

    Edit("the wall", [&] {
        PickTool(wxS("City Wall Tool"));
        for (const PointF& p : {PointF(250, 250), PointF(1350, 250), PointF(1350, 950), PointF(250, 950)})
            ClickMap(p);
        RightClickMap(PointF(250, 950));
    });
    Edit("a tower on the top", [&] { Tower(PointF(800, 250)); });
    Edit("a tower on the right", [&] { Tower(PointF(1350, 600)); });
    Edit("a tower at a corner", [&] { Tower(PointF(1350, 250)); });
    Edit("a house", [&] { Building(CBuildingToolbar::ID_RECTANGLE_DRAW, PointF(350, 350), PointF(500, 440)); });
    Edit("a round house", [&] { Building(CBuildingToolbar::ID_ELLIPSE_DRAW, PointF(560, 350), PointF(660, 430)); });
    Edit("a miter house", [&] { Building(CBuildingToolbar::ID_MITER_INTERSECT, PointF(350, 500), PointF(560, 580)); });
    Edit("a courtyard", [&] { Building(CBuildingToolbar::ID_COURTYARD, PointF(750, 350), PointF(1050, 600)); });
    Edit("a small courtyard", [&] { Building(CBuildingToolbar::ID_COURTYARD, PointF(400, 650), PointF(490, 730)); });
    Edit("a courtyard after it", [&] { Building(CBuildingToolbar::ID_COURTYARD, PointF(750, 650), PointF(1050, 900)); });
    Edit("the house moved", [&] {
        ASSERT_NO_FATAL_FAILURE(Select(PointF(425, 395)));
        PickTool(wxS("Transform Tool (T)"));
        DragMap(PointF(425, 395), PointF(455, 375));
    });
    Edit("a tower deleted", [&] { DeleteAt(PointF(1350, 600)); });
    Edit("a tower on the bottom", [&] { Tower(PointF(450, 950)); });
    Edit("the round house deleted", [&] { DeleteAt(PointF(610, 390)); });
    Edit("a tower by the end", [&] { Tower(PointF(300, 950)); });
    Edit("a house by the wall", [&] { Building(CBuildingToolbar::ID_RECTANGLE_DRAW, PointF(1150, 700), PointF(1290, 820)); });
    PickTool(wxS("Select Tool (V)"));
    Command(kDeselectAll);
    UndoAndRedoEveryStep();
}

}  // namespace
