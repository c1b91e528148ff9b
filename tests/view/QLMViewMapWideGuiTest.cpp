// The map-wide settings as the view takes them: the shoreline switch, the
// grid without a step, the ruler unit, the preview quality, the refresh
// area and a change of projection. Run on the 600 x 400 map of the drawing
// tools' fixture.
#include "view/QLMView.h"

#include "document/AtlavantDoc.h"
#include "document/DocVars.h"
#include "map/GridSettings.h"
#include "map/MapSettings.h"
#include "map/MapGrid.h"
#include "map/ProjectionFactory.h"
#include "map/BaseProjection.h"
#include "map/ShorelineSettings.h"
#include "support/TestSupport.h"
#include "view/MapCommands.h"
#include "view/MapSetup.h"
#include "view/ViewCommandIds.h"

#include <wx/event.h>

#include "view/LandMapTest.h"
#include "view/ViewCommands.h"

using Gdiplus::PointF;
using Gdiplus::RectF;

namespace {

class MapWideTest : public qlmtest::LandMapTest {
protected:
    void Command(int id)
    {
        wxCommandEvent event(wxEVT_MENU, id);
        view->ProcessEvent(event);
        qlmtest::Flush();
    }
    int Steps() const { return doc->GetUndoHistory().GetNewest(); }
};

TEST_F(MapWideTest, TheRefreshAreaReachesOneMapSizeBeyondEachEdge)
{
    const RectF area = view->Commands().MapSetup().GetRefreshRect();
    EXPECT_EQ(area.X, -600);
    EXPECT_EQ(area.Y, -400);
    EXPECT_EQ(area.Width, 1800);
    EXPECT_EQ(area.Height, 1200);
}

// Each switch of Show Shorelines is a step of its own, and Undo takes the
// last one back.
TEST_F(MapWideTest, ShowShorelinesSwitchesTheEffectOneStepEachTime)
{
    const bool shown = doc->GetDocVars().GetShorelineSettings().GetShow();
    const int steps = Steps();
    Command(ID_SHOW_SHORELINES);
    EXPECT_EQ(doc->GetDocVars().GetShorelineSettings().GetShow(), !shown);
    EXPECT_EQ(view->GetShoreline().GetSettings().GetShow(), !shown);
    EXPECT_EQ(doc->GetUndoMenuLabel(), wxS("Undo Change Map"));
    Command(ID_SHOW_SHORELINES);
    EXPECT_EQ(doc->GetDocVars().GetShorelineSettings().GetShow(), shown);
    EXPECT_EQ(Steps(), steps + 2);
    doc->Undo();
    EXPECT_EQ(doc->GetDocVars().GetShorelineSettings().GetShow(), !shown);
}

// Without a record the grid's bitmap is built anew for the new settings,
// and the history stays as it was; with one, a "Change Grid" step.
TEST_F(MapWideTest, GridSettingsWithoutARecordRenderTheGridButLeaveTheHistory)
{
    // The pixels the grid's bitmap covers.
    const auto drawn = [&] {
        Gdiplus::Bitmap* bitmap = doc->GetGrid().GetCachedBitmap();
        int count = 0;
        if (bitmap)
            for (int y = 0; y < int(bitmap->GetHeight()); y += 2)
                for (int x = 0; x < int(bitmap->GetWidth()); x += 2)
                    count += (qlmtest::PixelAt(*bitmap, x, y) >> 24) != 0;
        return count;
    };
    CGridSettings grid = view->GetGridSettings();
    grid.Width = 600;
    grid.Height = 400;
    view->SetGridSettings(grid, false, false);
    const int whole = drawn();
    ASSERT_GT(whole, 0);
    grid.Width = 300;
    grid.Height = 200;
    const int steps = Steps();
    view->SetGridSettings(grid, false, false);
    EXPECT_EQ(Steps(), steps);
    EXPECT_EQ(doc->GetDocVars().GetGridSettings().Width, 300);
    EXPECT_LT(drawn(), whole) << "the smaller grid is rendered";

    grid.Width = 600;
    view->SetGridSettings(grid, true, true);
    EXPECT_EQ(Steps(), steps + 1);
    EXPECT_EQ(doc->GetUndoMenuLabel(), wxS("Undo Change Grid"));
    EXPECT_TRUE(doc->GetGrid().IsShown());
}

// Map settings changed twice in a row make one "Change Map" step; the same
// settings again touch nothing.
TEST_F(MapWideTest, MapSettingsChangedInARowMakeOneStep)
{
    const int steps = Steps();
    CMapSettings settings = view->GetMapSettings();
    view->SetMapSettings(settings, true);
    EXPECT_EQ(Steps(), steps);
    settings.Resolution += 10;
    view->SetMapSettings(settings, true);
    settings.Resolution += 10;
    view->SetMapSettings(settings, false);
    EXPECT_EQ(Steps(), steps + 1);
    EXPECT_EQ(doc->GetUndoMenuLabel(), wxS("Undo Change Map"));
    EXPECT_TRUE(view->GetMapSettings() == settings);
}

// The unit choice's selection: 0 to 4 become the unit, anything else keeps
// the unit there was.
TEST_F(MapWideTest, ARulerUnitOutsideTheFiveKeepsTheUnit)
{
    const struct {
        int selection;
        int unit;
    } cases[] = {{2, 2}, {4, 4}, {5, 4}, {-1, 4}, {0, 0}};
    for (const auto& c : cases) {
        wxCommandEvent choice(wxEVT_CHOICE);
        choice.SetInt(c.selection);
        view->Commands().MapCommands().SetRulerUnits(choice);
        EXPECT_EQ(view->Commands().MapCommands().GetRulerUnits(), c.unit) << c.selection;
    }
}

// Carried from one equirectangular projection to one with a narrower
// graticule, the landmass's points move toward the middle; no step.
TEST_F(MapWideTest, AChangeOfProjectionCarriesEveryItemAndRecordsNothing)
{
    CProjectionSettings window;
    const auto from = MakeProjection(0, 600, 400, 600, window);
    const auto to = MakeProjection(0, 600, 400, 300, window);
    ASSERT_TRUE(from && to);
    // A drawn landmass's outline and the base it was drawn from.
    land->GetBasePath()->Reset();
    land->GetBasePath()->AddPath(land->GetPath(), false);
    const RectF before = land->GetBounds(false);
    const int steps = Steps();
    view->Commands().MapSetup().ChangeProjection(*from, *to, nullptr);
    const RectF after = land->GetBounds(false);
    EXPECT_NEAR(after.Width, before.Width / 2, 5);  // the bounds hold the pen on both sides
    EXPECT_NEAR(after.X, 150 + before.X / 2, 2);
    EXPECT_EQ(Steps(), steps);
}

}  // namespace
