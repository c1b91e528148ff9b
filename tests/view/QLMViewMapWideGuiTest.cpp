// The map-wide settings as the view takes them: the shoreline switch, the
// grid without a step, the ruler unit, the preview quality, the refresh
// area and a change of projection. Run on the 600 x 400 map of the drawing
// tools' fixture.
#include "view/QLMView.h"

#include "document/AtlavantDoc.h"
#include "document/DocVars.h"
#include "items/label/LabelFixtures.h"
#include "map/MapBorder.h"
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

#include <string>
#include <vector>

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

// Labels carried out of view by a projection change are named: a change
// from a graticule 300 wide to one 600 wide doubles every distance from the
// map's middle (300, 200). Only labels that were wholly in view before and
// are not after count: under the border's band when it is shown; without
// the border the same place is in view.
class ProjectedLabelsTest : public MapWideTest, public ::testing::WithParamInterface<bool> {};

TEST_P(ProjectedLabelsTest, AChangeOfProjectionNamesTheLabelsItCarriesOutOfView)
{
    const bool shown = GetParam();
    CMapBorder& border = view->GetMapBorder();
    border.SetVisible(shown);
    border.SetShowMargin(false);
    border.SetShowLine(true);
    border.SetLineStyle(BORDER_SINGLE_LINE);
    border.SetLineSize(10);
    border.SetShowFrame(false);
    border.SetShowCorner(false);
    ASSERT_EQ(border.GetBorderWidth(), 10);
    // A label whose box's top-left corner goes to the given place.
    const auto add = [&](const std::wstring& text, float afterLeft, float afterTop) {
        auto label = labeltest::Horizontal(text, PointF(0, 0));
        const RectF box = label->GetBounds(false);
        // The box's middle after, then before the change.
        const float cx = afterLeft + box.Width / 2, cy = afterTop + box.Height / 2;
        const float bx = 300 + (cx - 300) / 2, by = 200 + (cy - 200) / 2;
        label->SetAnchorPoint(PointF(bx - box.Width / 2 - box.X, by - box.Height / 2 - box.Y));
        return static_cast<CLabelItem*>(land->AddLabelChild(*label, view->GetViewContext(), nullptr));
    };
    CLabelItem* stays = add(L"Stays", 200, 180);
    CLabelItem* under = add(L"Under", 6, 180);
    CLabelItem* before = add(L"Before", 200, -196);  // under the band already
    ASSERT_TRUE(stays && under && before);
    ASSERT_GT(under->GetBounds(false).X, 100);
    ASSERT_LT(before->GetBounds(false).Y, 10);

    CProjectionSettings window;
    const auto from = MakeProjection(0, 600, 400, 300, window);
    const auto to = MakeProjection(0, 600, 400, 600, window);
    ASSERT_TRUE(from && to);
    const CMapSetup::ProjectionChange change = view->Commands().MapSetup().ChangeProjection(*from, *to, nullptr);
    EXPECT_NEAR(under->GetBounds(false).X, 6, 1);
    EXPECT_NEAR(stays->GetBounds(false).X, 200, 1);
    const std::vector<std::wstring> expected =
        shown ? std::vector<std::wstring>{L"Under"} : std::vector<std::wstring>{};
    EXPECT_EQ(change.hiddenLabels, expected);
}

INSTANTIATE_TEST_SUITE_P(BorderShownOrNot, ProjectedLabelsTest, ::testing::Bool());

}  // namespace
