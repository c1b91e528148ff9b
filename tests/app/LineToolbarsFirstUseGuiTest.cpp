// The options bars of the line tools as a new user meets them in the tool
// options pane: each shows when its tool is picked, with the tool's record
// the frame keeps; a change made with no map open goes nowhere and the next
// show brings the frame's values back. On a map: the Road Tool's "Rectangle
// Draw" and a drag make a rectangular road, the Stream Tool's "Line" pen
// makes a straight stream, and the River Tool with "Delta" and four
// "Branches" fans out into four arms at the coast; both file forms keep
// them.
#include <gtest/gtest.h>

#include "items/river/RiverToolSettings.h"
#include "items/road/RoadToolSettings.h"
#include "items/road/SearouteToolSettings.h"
#include "render/Utilities.h"
#include "ui/ToolOptionsWndWx.h"
#include "ui/toolbars/RailroadToolbar.h"
#include "ui/toolbars/RiverToolbar.h"
#include "ui/toolbars/RoadToolbar.h"
#include "ui/toolbars/SearouteToolbar.h"
#include "ui/toolbars/StreamToolbar.h"
#include "ui/wxComboSlider.h"

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/uiaction.h>

#include <cmath>
#include <vector>

#include "app/FirstUseFixture.h"
#include "support/PanelInput.h"

using namespace qlmtest::firstuse;

namespace {

// The items of a type on the map's landmasses.
std::vector<CItem*> OfType(CQLMView& view, ItemType type)
{
    std::vector<CItem*> found;
    for (int i = 0; i < view.GetItemCount(); ++i)
        if (const auto* items = static_cast<CLandmassItem*>(view.GetItemAt(i))->GetChildrenOfType(int(type)))
            found.insert(found.end(), items->begin(), items->end());
    return found;
}

// The last point of each figure of an item's path.
std::vector<PointF> FigureEnds(CItem* item)
{
    std::vector<PointF> ends;
    Gdiplus::GraphicsPathIterator figures(item->GetPath());
    Gdiplus::GraphicsPath figure;
    Gdiplus::BOOL closed = FALSE;
    while (figures.NextSubpath(&figure, &closed) > 0) {
        const std::vector<PointF> points = figure.GetPoints();
        if (!points.empty())
            ends.push_back(points.back());
        figure.Reset();
    }
    return ends;
}

double Distance(const PointF& a, const PointF& b)
{
    return std::hypot(double(a.X) - b.X, double(a.Y) - b.Y);
}

class LineToolbarsFirstUse : public FirstUse {
protected:
    template <class Bar>
    Bar* ShownBar()
    {
        auto* bar = dynamic_cast<Bar*>(frame->GetToolOptionsPane()->GetShownToolbar());
        EXPECT_TRUE(bar && bar->IsShownOnScreen());
        return bar;
    }
    // An entry of a bar's choice picked as the user does it (on a shown
    // bar unless told).
    static void Choose(wxWindow* bar, int id, int entry, bool shown = true)
    {
        auto* choice = dynamic_cast<wxChoice*>(bar->FindWindow(id));
        ASSERT_TRUE(choice && (choice->IsShownOnScreen() || !shown)) << id;
        choice->SetSelection(entry);
        wxCommandEvent event(wxEVT_CHOICE, id);
        event.SetInt(entry);
        event.SetEventObject(choice);
        choice->GetEventHandler()->ProcessEvent(event);
        qlmtest::Flush();
    }
    static void Tick(wxWindow* bar, int id)
    {
        auto* box = dynamic_cast<wxCheckBox*>(bar->FindWindow(id));
        ASSERT_TRUE(box && box->IsShownOnScreen()) << id;
        box->SetValue(true);
        wxCommandEvent event(wxEVT_CHECKBOX, id);
        event.SetInt(1);
        event.SetEventObject(box);
        box->GetEventHandler()->ProcessEvent(event);
        qlmtest::Flush();
    }
};

}  // namespace

TEST_F(LineToolbarsFirstUse, EachBarShowsTheFramesRecordAndAChangeWithNoMapIsDropped)
{
    NewMap();
    ASSERT_NE(view, nullptr);
    const struct {
        const char* tool;
        int id;
    } tools[] = {{"Road Tool", TOOL_ROAD},
                 {"Travel Route Tool", TOOL_TRAVEL_ROUTE},
                 {"Railroad Tool", TOOL_RAILROAD},
                 {"River Tool", TOOL_RIVER},
                 {"Stream Tool", TOOL_STREAM}};
    for (const auto& t : tools) {
        SCOPED_TRACE(t.tool);
        PickTool(wxString(t.tool));
        auto* bar = dynamic_cast<CPenShapeToolbar*>(frame->GetToolOptionsPane()->GetShownToolbar());
        ASSERT_NE(bar, nullptr);
        EXPECT_TRUE(bar->IsShownOnScreen());
        EXPECT_EQ(bar, frame->GetToolOptionsPane()->FindToolbar(1, t.id));
        const CToolSettings* kept = frame->GetToolSettings(t.id);
        ASSERT_NE(kept, nullptr);
        EXPECT_EQ(bar->GetRecord().PenType, kept->PenType);
        EXPECT_EQ(bar->GetRecord().DrawShape, kept->DrawShape);
        EXPECT_EQ(bar->GetRecord().Merge, kept->Merge);
        EXPECT_EQ(bar->GetRecord().Following, kept->Following);
    }
    // The road's Fractal pen and the route's Bezier curve, as a new user
    // finds them.
    EXPECT_EQ(frame->GetToolSettings(TOOL_ROAD)->PenType, CToolSettings::kPenFractal);
    EXPECT_EQ(frame->GetToolSettings(TOOL_TRAVEL_ROUTE)->PenType, CToolSettings::kPenBezier);

    // A change the road's bar makes once the map is closed (the pane hides
    // the bar then; the change is made as the user's would be) goes
    // nowhere.
    PickTool(wxS("Road Tool"));
    auto* road = ShownBar<CRoadToolbar>();
    ASSERT_NE(road, nullptr);
    wxDocument* document = view->GetDocument();
    view = nullptr;
    ASSERT_TRUE(document->GetDocumentManager()->CloseDocument(document, true));
    ASSERT_TRUE(PumpUntil([] { return GetActiveView() == nullptr; }));
    qlmtest::Flush();
    Choose(road, CRoadToolbar::ID_PEN_TYPE, 3, false);  // Line
    EXPECT_EQ(road->GetSettings().PenType, CToolSettings::kPenLine);
    EXPECT_EQ(frame->GetToolSettings(TOOL_ROAD)->PenType, CToolSettings::kPenFractal) << "no map: dropped";

    // Shown again on the next map: the frame's values.
    NewMap();
    ASSERT_NE(view, nullptr);
    PickTool(wxS("River Tool"));
    PickTool(wxS("Road Tool"));
    ASSERT_EQ(ShownBar<CRoadToolbar>(), road);
    EXPECT_EQ(road->GetSettings().PenType, CToolSettings::kPenFractal);
    EXPECT_EQ(dynamic_cast<wxChoice*>(road->FindWindow(CRoadToolbar::ID_PEN_TYPE))->GetSelection(), 0);
}

TEST_F(LineToolbarsFirstUse, ARectangularRoadAStraightStreamAndARiverDeltaOfFourArms)
{
    CLandmassItem* land = DrawPentagon();
    ASSERT_NE(land, nullptr);
    auto at = [&](float dx, float dy) { return PointF(centre.X + dx, centre.Y + dy); };
    CAtlavantDoc* doc = view->GetMapDocument();

    // The road: "Rectangle Draw", then a drag across the land.
    PickTool(wxS("Road Tool"));
    auto* roadBar = ShownBar<CRoadToolbar>();
    ASSERT_NE(roadBar, nullptr);
    PressToggle(roadBar, CRoadToolbar::ID_RECTANGLE_DRAW);
    ASSERT_EQ(frame->GetToolSettings(TOOL_ROAD)->PenType, CToolSettings::kPenDragShape);
    EXPECT_EQ(frame->GetToolSettings(TOOL_ROAD)->DrawShape, 0);
    const int steps = doc->GetUndoHistory().GetNewest();
    const PointF corner1 = at(-100, -80), corner2 = at(20, -10);
    DragMap(corner1, corner2);
    ASSERT_TRUE(PumpUntil([&] { return OfType(*view, ItemType::Road).size() == 1; }));
    EXPECT_EQ(doc->GetUndoHistory().GetNewest(), steps + 1);
    CItem* road = OfType(*view, ItemType::Road)[0];
    {
        Gdiplus::RectF box;
        road->GetPath()->GetBounds(&box);
        EXPECT_NEAR(box.X, corner1.X, 2 * Reach());
        EXPECT_NEAR(box.Y, corner1.Y, 2 * Reach());
        EXPECT_NEAR(box.Width, corner2.X - corner1.X, 2 * Reach());
        EXPECT_NEAR(box.Height, corner2.Y - corner1.Y, 2 * Reach());
        // Its corners and nothing between them.
        for (const PointF& p : road->GetPath()->GetPoints()) {
            const bool onX = std::fabs(p.X - box.X) < 0.5 || std::fabs(p.X - box.GetRight()) < 0.5;
            const bool onY = std::fabs(p.Y - box.Y) < 0.5 || std::fabs(p.Y - box.GetBottom()) < 0.5;
            EXPECT_TRUE(onX && onY) << p.X << ", " << p.Y;
        }
    }

    // The stream: the "Line" pen and three clicks.
    PickTool(wxS("Stream Tool"));
    auto* streamBar = ShownBar<CStreamToolbar>();
    ASSERT_NE(streamBar, nullptr);
    Choose(streamBar, CStreamToolbar::ID_PEN_TYPE, 1);
    ASSERT_EQ(frame->GetToolSettings(TOOL_STREAM)->PenType, CToolSettings::kPenLine);
    const std::vector<PointF> course = {at(-120, 60), at(-30, 100), at(60, 70)};
    for (const PointF& p : course)
        ClickMap(p);
    RightClickMap(course.back());
    ASSERT_TRUE(PumpUntil([&] { return OfType(*view, ItemType::Stream).size() == 1; }));
    CItem* stream = OfType(*view, ItemType::Stream)[0];
    const std::vector<PointF> streamPoints = stream->GetPath()->GetPoints();
    ASSERT_EQ(streamPoints.size(), course.size()) << "straight segments between the clicks";
    for (size_t i = 0; i < course.size(); ++i)
        EXPECT_LE(Distance(streamPoints[i], course[i]), Reach()) << i;

    // The river: "Delta" ticked, 4 typed into "Branches", the Fractal pen,
    // from inland to the coast.
    PickTool(wxS("River Tool"));
    auto* riverBar = ShownBar<CRiverToolbar>();
    ASSERT_NE(riverBar, nullptr);
    EXPECT_EQ(dynamic_cast<wxChoice*>(riverBar->FindWindow(CRiverToolbar::ID_PEN_TYPE))->GetStringSelection(),
              wxS("Fractal"));
    Tick(riverBar, CRiverToolbar::ID_DELTA);
    auto* branches = dynamic_cast<wxComboSlider*>(riverBar->FindWindow(CRiverToolbar::ID_BRANCHES));
    ASSERT_TRUE(branches && branches->IsEnabled());
    branches->SetFocus();
    branches->SetValue(wxS("4"));
    qlmtest::LeaveField(branches);
    qlmtest::Flush();
    const auto* kept = dynamic_cast<const CRiverToolSettings*>(frame->GetToolSettings(TOOL_RIVER));
    ASSERT_NE(kept, nullptr);
    EXPECT_TRUE(kept->Delta);
    EXPECT_EQ(kept->Branches, 4);
    const double a = 150 * M_PI / 180;
    const PointF mouth = CUtilities::GetNearestPathPoint(
        land->GetPath(), PointF(Gdiplus::REAL(centre.X + 170 * std::cos(a)), Gdiplus::REAL(centre.Y + 170 * std::sin(a))));
    ClickMap(at(-20, 20));
    ClickMap(mouth);
    ASSERT_TRUE(PumpUntil([&] { return OfType(*view, ItemType::River).size() == 1; }));
    CItem* river = OfType(*view, ItemType::River)[0];
    const auto onCoast = [&](CItem* item, Gdiplus::GraphicsPath* coast) {
        int n = 0;
        for (const PointF& end : FigureEnds(item))
            n += Distance(end, CUtilities::GetNearestPathPoint(coast, end)) <= 3.0;
        return n;
    };
    EXPECT_EQ(onCoast(river, land->GetPath()), 4) << "arms at the coast";

    const std::vector<PointF> riverPoints = river->GetPath()->GetPoints();
    const std::vector<PointF> roadPoints = road->GetPath()->GetPoints();
    CheckEachReopenedForm([&](int index) {
        auto* read = static_cast<CLandmassItem*>(view->GetItemAt(index));
        const std::vector<CItem*> rivers = OfType(*view, ItemType::River);
        const std::vector<CItem*> roads = OfType(*view, ItemType::Road);
        const std::vector<CItem*> streams = OfType(*view, ItemType::Stream);
        ASSERT_EQ(rivers.size(), 1u);
        ASSERT_EQ(roads.size(), 1u);
        ASSERT_EQ(streams.size(), 1u);
        EXPECT_EQ(rivers[0]->GetPath()->GetPoints(), riverPoints);
        EXPECT_EQ(onCoast(rivers[0], read->GetPath()), 4);
        EXPECT_EQ(roads[0]->GetPath()->GetPoints(), roadPoints);
        EXPECT_EQ(streams[0]->GetPath()->GetPoints(), streamPoints);
    });
}
