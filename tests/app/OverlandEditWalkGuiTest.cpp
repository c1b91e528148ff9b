// A walk of edits of a projected overland map through the program's frame,
// as a map maker makes one: the shoreline's ripples turned on and the map
// taken into the Robinson projection from Map > Projection Options..., then
// a landmass drawn with its tool and reshaped with Edit Shape, a river, a
// road and a region drawn on it, a name and a sea's name typed, a mountain
// stamped and moved with the Transform tool, the road deleted, and the map
// taken on into the Winkel Tripel. Every edit makes one step; then every
// undo and every redo must give back the state it goes to, byte for byte in
// the saved form and pixel for pixel in the rendered map, the shoreline's
// ripples drawn.
#include <gtest/gtest.h>

#include "document/AtlavantDoc.h"
#include "ui/ShorelineOptionsDlg.h"
#include "view/ViewCommandIds.h"

#include <cmath>
#include <string>
#include <vector>

#include "app/FirstUseFixture.h"
#include "app/ProjectionAnswer.h"
#include "app/StateWalk.h"
#include "app/WholeMapFirstUse.h"

using namespace qlmtest::firstuse;

namespace {

constexpr int kProjectionOptions = 8080;
constexpr int kRobinson = 3;
constexpr int kWinkelTripel = 4;

class OverlandEditWalk : public TStateWalk<WholeMapFirstUse> {
protected:
    wxString MapName() const override { return wxS("Walked"); }
    void BuildMap() override;

    // Map > Projection Options... with the type chosen.
    void Project(int type)
    {
        qlmtest::UserHook user([&](wxDialog* dialog) { return AnswerProjection(dialog, type); });
        Command(kProjectionOptions);
        ASSERT_EQ(view->GetMapDocument()->GetDocVars().GetProjectionSettings().ProjectionType, type);
    }
    // The point of the landmass's outline nearest to p.
    PointF OutlinePointNear(const PointF& p)
    {
        const std::vector<PointF> outline = OfType(ItemType::Landmass).back()->GetPath()->GetPoints();
        PointF best = outline.front();
        for (const PointF& q : outline)
            if (std::hypot(q.X - p.X, q.Y - p.Y) < std::hypot(best.X - p.X, best.Y - p.Y))
                best = q;
        return best;
    }
};

void OverlandEditWalk::BuildMap()
{
    NewMap();
    ASSERT_NE(view, nullptr);
    walked.push_back(Take("the new map"));

    Edit("the shoreline shown", [&] {
        qlmtest::UserHook user([&](wxDialog* dialog) {
            dialog->InitDialog();
            EXPECT_NE(dynamic_cast<CShorelineOptionsDlg*>(dialog), nullptr) << dialog->GetTitle();
            return qlmtest::PressButton(dialog, ID_SHORELINE_OK);
        });
        Command(ID_SHORELINE_OPTIONS);
        ASSERT_TRUE(view->GetShorelineSettings().GetShow());
    });
    Edit("the Robinson", [&] { Project(kRobinson); });
    // The landmass about the canvas's middle (centre from here on).
    Edit("the landmass", [&] {
        PickTool(wxS("Landmass Tool"));
        ASSERT_NE(DrawPentagonOnMap(200), nullptr);
    });
    Edit("the landmass reshaped", [&] {
        ASSERT_NO_FATAL_FAILURE(Select(centre));
        PickEditShapeToMovePoints();
        const PointF grip = OutlinePointNear(corners[1]);
        DragMap(grip, PointF(grip.X + 40, grip.Y - 20));
    });
    Edit("the river", [&] {
        PickTool(wxS("River Tool"));
        Draw(ItemType::River, {At(-60, -110), At(-20, 0), At(60, 100)});
    });
    Edit("the road", [&] {
        PickTool(wxS("Road Tool"));
        Draw(ItemType::Road, {At(20, -140), At(80, -100), At(130, -50)});
    });
    Edit("the region", [&] {
        PickTool(wxS("Region Tool"));
        Draw(ItemType::Region, {At(-140, -110), At(-40, -110), At(-40, -20), At(-140, -20)});
    });
    const PointF away = At(-280, 250);
    Edit("the land's name", [&] {
        PickTool(wxS("Text Label Tool (L)"));
        TypeLabel(At(40, 20), wxS("Eldmark"), away);
    });
    Edit("the sea's name", [&] {
        PickTool(wxS("Text Label Tool (L)"));
        TypeLabel(At(-250, -230), wxS("Sundering Sea"), away);
    });
    Edit("a mountain", [&] {
        PickTool(wxS("Feature Tool (F)"));
        ChooseSymbol(wxS("Mountains"), wxS("Mountain"));
        Stamp(At(-90, 60));
    });
    Edit("the mountain moved", [&] {
        ASSERT_NO_FATAL_FAILURE(Select(At(-90, 60)));
        PickTool(wxS("Transform Tool (T)"));
        DragMap(At(-90, 60), At(-70, 80));
    });
    Edit("the road deleted", [&] { DeleteAt(At(80, -100)); });
    Edit("the Winkel Tripel", [&] { Project(kWinkelTripel); });
    PickTool(wxS("Select Tool (V)"));
    Command(kDeselectAll);
}

TEST_F(OverlandEditWalk, EveryUndoAndRedoGivesBackTheStateItGoesTo)
{
    ASSERT_NO_FATAL_FAILURE(BuildMap());
    UndoAndRedoEveryStep();
}

}  // namespace
