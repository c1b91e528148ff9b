// The River tool: tributaries that take another river's look but keep their
// own widths, the coast that ends a river, the delta hints, the landmass a
// river stays in, branches started with Alt, the grid steps of the rubber
// band, the merge on release, and a tributary drawn with the mouse.
#include "document/TestDocument.h"
#include "items/river/RiverItem.h"
#include "items/river/RiverToolSettings.h"
#include "map/MapGrid.h"
#include "view/MapWindow.h"
#include "view/ViewEvents.h"
#include "view/tools/DrawingTool.h"
#include "view/tools/ViewTools.h"

#include <wx/uiaction.h>

#include <memory>
#include <string>
#include <vector>

#include "view/LandMapTest.h"

using Gdiplus::PointF;
using qlmtest::Flush;

namespace {

// The landmass map of the drawing tools (LandMapTest.h) with the River tool
// chosen: the Line pen, no Merge.
class RiverToolTest : public qlmtest::LandMapTest {
protected:
    void SetUp() override
    {
        LandMapTest::SetUp();
        view->GetViewContext().ToolId = TOOL_RIVER;
        view->GetViewContext().ToolKind = 1;
        settings = dynamic_cast<CRiverToolSettings*>(m_frame->GetToolSettings(TOOL_RIVER));
        ASSERT_NE(settings, nullptr);
        settings->PenType = CToolSettings::kPenLine;
        settings->Merge = false;
        river = ItemCast<CRiverItem>(view->GetInProgressItem(int(ItemType::River)));
        ASSERT_NE(river, nullptr);
    }

    size_t RiverCount() const { return land->GetChildrenOfType(int(ItemType::River))->size(); }
    CRiverProperties& Current()
    {
        return *static_cast<CRiverProperties*>(view->GetDefaultProperties(int(ItemType::River)));
    }
    CRiverProperties& Own() { return *static_cast<CRiverProperties*>(river->GetProperties()); }
    void Click(float x, float y) { view->GetTools().River().RiverToolDown(PointF(x, y)); }
    // A press and its release at one point.
    void ClickAndRelease(float x, float y)
    {
        view->GetTools().River().RiverToolDown(PointF(x, y));
        view->GetTools().River().RiverButtonUp(PointF(x, y));
    }
    // The Bezier and freehand pens capture the mouse until the release.
    static void ReleaseCapture()
    {
        if (wxWindow* window = wxWindow::GetCapture())
            window->ReleaseMouse();
    }
    int HintMode() { return view->GetActionHint().GetMode(); }

    CRiverToolSettings* settings = nullptr;
    CRiverItem* river = nullptr;
    // What the last properties event carried, seen before the frame's own
    // handler.
    bool receivedOwned = false;
    const CItemProperties* received = nullptr;
    int receivedSize = 0;
};

// ---- the first click ---------------------------------------------------------------------------------

TEST_F(RiverToolTest, FirstClickOnLandWithMergeKeepsTheRiversOwnLook)
{
    Child<CRiverItem>(300, 120, 0, 200, L"Elsewhere");
    settings->Merge = true;
    Own().SetName(CNameProp());
    Own().SetSize(9);
    Own().SetEndSize(11);
    Click(200, 200);
    EXPECT_EQ(river->GetPointCount(), 1);
    EXPECT_FALSE(river->HasParent());
    EXPECT_EQ(river->GetParent(), nullptr);
    EXPECT_TRUE(Own().GetName().GetName().empty());
    EXPECT_EQ(Own().GetSize(), 9);
    EXPECT_EQ(Own().GetEndSize(), 11);
    EXPECT_EQ(Own().GetValidMask(), CItemProperties::kAllValid);
}

TEST_F(RiverToolTest, FirstClickOnARiverMakesATributaryWithItsOwnWidths)
{
    auto& source = Child<CRiverItem>(300, 120, 0, 200, L"Great River");
    auto& record = *static_cast<CRiverProperties*>(source.GetProperties());
    record.SetSize(20);
    record.SetEndSize(30);
    record.SetLightBlocking(true);
    settings->Merge = true;
    Own().SetSize(4);
    Own().SetEndSize(5);

    Click(301, 200);
    EXPECT_EQ(river->GetParent(), &source);
    EXPECT_EQ(Own().GetName().GetName(), wxS("Great River"));
    EXPECT_TRUE(Own().GetLightBlocking());
    EXPECT_EQ(Own().GetSize(), 4);
    EXPECT_EQ(Own().GetEndSize(), 5);
    // The river clicked is not touched: every field stays valid.
    EXPECT_EQ(record.GetValidMask(), CItemProperties::kAllValid);
    EXPECT_EQ(record.GetSize(), 20);
    EXPECT_EQ(record.GetEndSize(), 30);
}

TEST_F(RiverToolTest, WithoutMergeAClickOnARiverStartsAnUnrelatedRiver)
{
    Child<CRiverItem>(300, 120, 0, 200, L"Great River");
    Click(301, 200);
    EXPECT_FALSE(river->HasParent());
    EXPECT_NE(Own().GetName().GetName(), wxS("Great River"));
}

TEST_F(RiverToolTest, UndoAndRedoAreRefusedWhileATributaryIsDrawn)
{
    ASSERT_TRUE(doc->ResetUndo(50));  // the history starts from the landmass
    auto& source = Child<CRiverItem>(300, 120, 0, 200, L"Great River");
    // The source's arrival is a step of its own: undoing it would free the
    // river the tributary starts on.
    ASSERT_TRUE(doc->RecordItemUndoAction(int(ItemType::River), UNDO_ACTION_ADD, {source.GetId()}, PointF(300, 120),
                                          Gdiplus::SizeF(1, 200)));
    ASSERT_TRUE(doc->CanUndo());
    settings->Merge = true;
    Click(301, 200);
    ASSERT_EQ(river->GetParent(), &source);
    const int steps = doc->GetUndoHistory().GetNewest();
    const int current = doc->GetUndoHistory().GetCurrent();

    EXPECT_FALSE(view->StepHistory(true));
    EXPECT_FALSE(view->StepHistory(false));
    EXPECT_EQ(doc->GetUndoHistory().GetNewest(), steps);
    EXPECT_EQ(doc->GetUndoHistory().GetCurrent(), current);
    ASSERT_EQ(RiverCount(), 1u);
    EXPECT_EQ((*land->GetChildrenOfType(int(ItemType::River)))[0], &source);
    EXPECT_EQ(river->GetParent(), &source);
    EXPECT_EQ(river->GetPointCount(), 1);

    // Once the drawing is given up the step goes through.
    view->FinishDrawing(TOOL_SELECT, 0, true, true, false);
    ASSERT_FALSE(view->IsDrawingInProgress());
    EXPECT_TRUE(view->StepHistory(true));
    EXPECT_EQ(RiverCount(), 0u);
}

// ---- later clicks -------------------------------------------------------------------------------------

// A click beyond the land or sea that holds the river's first point adds
// no point and says why in the status bar, never in a box that would take
// the clicks that follow: begun in the sea just off the coast, a click on
// the land; begun on the land, a click on an island lying on it. A river on
// the land led out past its coast (into the sea or onto another landmass)
// ends where it meets the coast instead.
TEST_F(RiverToolTest, ARiverGrowsOnlyInsideTheLandmassOfItsFirstPointAndSaysSoOfAClickBeyondIt)
{
    auto& items = doc->GetDocVars().GetItems();
    items.push_back(qlmtest::MakeLandmass(520, 100, 60, 250));
    items.back()->SetId(++lastId);
    items.push_back(qlmtest::MakeLandmass(380, 120, 60, 60));
    items.back()->SetId(++lastId);
    const wxString refusal = wxS("A river stays on the land or in the sea where it begins: this point lies beyond "
                                 "it. Begin a river on the land and end it with a click on the coast.");
    const auto told = [&] {
        std::vector<wxString> texts;
        for (const auto& event : m_frame->GetEvents())
            if (event.type == StatusTextEvent && event.id == 1)
                texts.push_back(event.text);
        return texts;
    };
    struct Case {
        const char* what;
        PointF first;
        std::vector<PointF> beyond;
        PointF within;
    };
    for (const Case& c : {Case{"begun in the sea off the coast", {90, 200}, {{110, 200}, {250, 200}}, {60, 150}},
                          Case{"begun on the land, onto an island on it", {200, 200}, {{400, 150}}, {300, 220}}}) {
        SCOPED_TRACE(c.what);
        m_frame->ClearEvents();
        qlmtest::UserHook hook(wxID_OK, [&](wxDialog* dialog) { ADD_FAILURE() << qlmtest::MessageOf(dialog); });
        Click(c.first.X, c.first.Y);
        for (const PointF& p : c.beyond)
            Click(p.X, p.Y);
        EXPECT_EQ(river->GetPointCount(), 1);
        EXPECT_EQ(told(), std::vector<wxString>(c.beyond.size(), refusal));
        Click(c.within.X, c.within.Y);
        EXPECT_EQ(river->GetPointCount(), 2);
        EXPECT_EQ(told().size(), c.beyond.size()) << "a click within says nothing";
        EXPECT_FALSE(river->StartsOnCoast());
        river->ResetDrawing();
    }

    // Out past the coast, into the sea or onto the landmass beyond it: the
    // river ends on the coast (x = 500) on the line to the click.
    for (const PointF beyond : {PointF(560, 260), PointF(540, 200)}) {
        SCOPED_TRACE(testing::Message() << beyond.X << ", " << beyond.Y);
        m_frame->ClearEvents();
        const size_t before = RiverCount();
        qlmtest::UserHook hook(wxID_OK, [&](wxDialog* dialog) { ADD_FAILURE() << qlmtest::MessageOf(dialog); });
        Click(300, 200);
        Click(400, 200);
        Click(beyond.X, beyond.Y);
        ASSERT_EQ(RiverCount(), before + 1);
        EXPECT_TRUE(told().empty());
        CItem* made = land->GetChildrenOfType(int(ItemType::River))->back();
        PointF end;
        made->GetBasePath()->GetLastPoint(&end);
        EXPECT_NEAR(end.X, 500, 0.01);
        EXPECT_NEAR(end.Y, 200 + (beyond.Y - 200) * 100 / (beyond.X - 400), 0.01);
    }
}

TEST_F(RiverToolTest, ARiverStartedOnTheCoastSaysSo)
{
    Click(102, 200);
    Click(200, 200);
    ASSERT_EQ(river->GetPointCount(), 2);
    EXPECT_TRUE(river->StartsOnCoast());
}

TEST_F(RiverToolTest, ACoastClickEndsTheRiverAtOnceOrOnTheReleaseWithTheBezierCurvePen)
{
    struct Case {
        int pen;
        bool delta;
        int finishedOnPress;
    };
    const Case cases[] = {
        {CToolSettings::kPenLine, false, 1},
        {CToolSettings::kPenFractal, true, 1},
        {CToolSettings::kPenBezierFractal, true, 1},
        {CToolSettings::kPenBezier, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pen);
        settings->PenType = c.pen;
        settings->Delta = c.delta;
        const size_t before = RiverCount();
        ClickAndRelease(200, 200);
        ClickAndRelease(300, 200);
        Click(498, 210);  // on the coast
        EXPECT_EQ(RiverCount(), before + c.finishedOnPress);
        if (!c.finishedOnPress) {
            EXPECT_GT(river->GetPointCount(), 1);
            view->GetTools().River().RiverButtonUp(PointF(498, 210));
        }
        ASSERT_EQ(RiverCount(), before + 1);
        EXPECT_EQ(river->GetPointCount(), 0);
        ReleaseCapture();
    }
}

TEST_F(RiverToolTest, TheDeltaTakesTheOutlineOfTheRiversLandmass)
{
    settings->PenType = CToolSettings::kPenFractal;
    settings->Delta = true;
    Click(200, 200);
    view->GetTools().River().RiverToolHover(PointF(300, 200));
    ASSERT_NE(river->GetHostOutline(), nullptr);
    EXPECT_EQ(river->GetHostOutline()->GetPointCount(), land->GetPath()->GetPointCount());
    EXPECT_NE(river->GetHostOutline(), land->GetPath());
}

// ---- the hover ----------------------------------------------------------------------------------------------

TEST_F(RiverToolTest, CoastHintsFollowTheDeltaCondition)
{
    struct Case {
        int pen;
        bool delta;
        bool drawing;  // the river has a point
        int hint;
    };
    const Case cases[] = {
        {CToolSettings::kPenFractal, true, false, HINT_CREATE_DELTA},
        {CToolSettings::kPenFractal, true, true, HINT_CREATE_DELTA},
        {CToolSettings::kPenBezierFractal, true, true, HINT_CREATE_DELTA},
        {CToolSettings::kPenLine, true, false, HINT_START_RIVER},
        {CToolSettings::kPenLine, true, true, HINT_END_RIVER},
        {CToolSettings::kPenFractal, false, true, HINT_END_RIVER},
        {CToolSettings::kPenBezier, true, true, HINT_END_RIVER},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.pen << " " << c.delta << " " << c.drawing);
        settings->PenType = c.pen;
        settings->Delta = c.delta;
        river->Reset();
        if (c.drawing)
            Click(200, 200);
        view->GetTools().River().RiverToolHover(PointF(498, 200));
        EXPECT_EQ(HintMode(), c.hint);
        EXPECT_EQ(view->GetViewContext().CursorId, 10);
        // Inland there is nothing to say.
        view->GetTools().River().RiverToolHover(PointF(300, 250));
        EXPECT_EQ(HintMode(), HINT_OUTLINE);
    }
}

TEST_F(RiverToolTest, MergeHintsOverAnotherRiver)
{
    auto& other = Child<CRiverItem>(300, 120, 0, 200, L"Great River");
    static_cast<CRiverProperties*>(other.GetProperties())->SetSize(40);
    settings->Merge = true;
    view->GetTools().River().RiverToolHover(PointF(300, 200));
    EXPECT_EQ(HintMode(), HINT_START_BRANCH);

    Own().SetSize(3);
    Click(200, 200);
    view->GetTools().River().RiverToolHover(PointF(300, 200));
    EXPECT_EQ(HintMode(), HINT_MERGE);
    EXPECT_EQ(Own().GetName().GetName(), wxS("Great River"));
    EXPECT_EQ(Own().GetSize(), 3);
    EXPECT_EQ(other.GetProperties()->GetValidMask(), CItemProperties::kAllValid);
    // Off the other river the tool's own look comes back.
    view->GetTools().River().RiverToolHover(PointF(250, 300));
    EXPECT_EQ(Own().GetName().GetName(), Current().GetName().GetName());

    view->GetViewContext().AltDown = true;
    view->GetTools().River().RiverToolHover(PointF(250, 300));
    EXPECT_EQ(HintMode(), HINT_CREATE_BRANCH);
}

TEST_F(RiverToolTest, RubberBandStepsThroughCellCentresWithEveryPen)
{
    doc->GetGrid().SetShown(true);
    view->SetSnapMode(SNAP_CENTER);
    settings->PenType = CToolSettings::kPenBezier;
    Click(150, 150);
    view->GetTools().River().RiverToolHover(PointF(450, 150));
    CMapGrid grid;
    static_cast<CGridSettings&>(grid) = doc->GetGrid().GetSettings();
    const std::vector<PointF> expected = grid.GetCellsAlongLine(PointF(150, 150), PointF(450, 150), wxSize(600, 400));
    ASSERT_GE(expected.size(), 3u);
    EXPECT_EQ(river->GetStrokePoints(), expected);
    EXPECT_EQ(river->GetStrokeEnd().X, 450);

    view->GetViewContext().ControlDown = true;
    view->GetTools().River().RiverToolHover(PointF(450, 150));
    EXPECT_TRUE(river->GetStrokePoints().empty());
}

// ---- branches ---------------------------------------------------------------------------------------------------

TEST_F(RiverToolTest, AltClickStartsABranchAsWideAsTheLastOneEnds)
{
    Current().SetSize(4);
    Current().SetEndSize(10);
    Own().SetSize(4);
    Own().SetEndSize(10);
    m_frame->Bind(ItemPropertiesChangedEvent, [this](CItemPropertiesEvent& event) {
        receivedOwned = event.OwnsRecord();
        received = event.GetRecord();
        if (const auto* record = dynamic_cast<const CRiverProperties*>(received))
            receivedSize = record->GetSize();
        event.Skip();
    });

    Click(200, 200);
    view->GetViewContext().AltDown = true;
    Click(300, 200);
    EXPECT_EQ(river->GetPointCount(), 2);
    // The first branch and the one just started, each with an entry.
    EXPECT_EQ(river->GetBranchSizes(), (std::vector<int>{4, 4}));
    EXPECT_EQ(river->GetBranchEndSizes(), (std::vector<int>{10, 10}));
    EXPECT_EQ(Current().GetSize(), 10);

    Flush();
    ASSERT_EQ(m_frame->CountEvents(ItemPropertiesChangedEvent), 1);
    ASSERT_EQ(m_frame->CountEvents(ToolChangedEvent), 1);
    for (const auto& event : m_frame->GetEvents()) {
        if (event.type == ItemPropertiesChangedEvent)
            EXPECT_EQ(event.value, int(ItemType::River));
        if (event.type == ToolChangedEvent) {
            EXPECT_EQ(event.value, TOOL_RIVER);
            EXPECT_EQ(event.extra, 1);
        }
    }
    EXPECT_TRUE(receivedOwned);
    EXPECT_NE(received, &Current());
    EXPECT_EQ(receivedSize, 10);

    // The next point starts the second branch at the branching point.
    view->GetViewContext().AltDown = false;
    Click(300, 300);
    Gdiplus::GraphicsPathIterator figures(river->GetPath());
    EXPECT_EQ(figures.GetSubpathCount(), 2);
}

TEST_F(RiverToolTest, AltReleaseWithTheBezierFractalPenStartsABranchQuietly)
{
    settings->PenType = CToolSettings::kPenBezierFractal;
    Current().SetSize(4);
    Current().SetEndSize(10);
    ClickAndRelease(200, 200);
    Click(300, 200);
    view->GetViewContext().AltDown = true;
    view->GetTools().River().RiverButtonUp(PointF(300, 200));
    EXPECT_EQ(river->GetBranchSizes().size(), 2u);
    EXPECT_EQ(Current().GetSize(), 4);
    Flush();
    EXPECT_EQ(m_frame->CountEvents(ItemPropertiesChangedEvent), 0);
    EXPECT_EQ(m_frame->CountEvents(ToolChangedEvent), 0);
    ReleaseCapture();
}

// ---- merging on release ------------------------------------------------------------------------------------------------

TEST_F(RiverToolTest, AReleaseOnAnotherRiverEndsTheRiverThere)
{
    Child<CRiverItem>(300, 120, 0, 200, L"Great River");
    settings->Merge = true;
    const size_t before = RiverCount();
    Click(200, 200);
    // One point: nothing to merge yet.
    view->GetTools().River().RiverButtonUp(PointF(300, 200));
    EXPECT_EQ(river->GetPointCount(), 1);
    Click(250, 200);
    view->GetTools().River().RiverButtonUp(PointF(270, 200));  // off the other river
    EXPECT_EQ(river->GetPointCount(), 2);
    EXPECT_EQ(RiverCount(), before);
    Click(300, 210);
    view->GetTools().River().RiverButtonUp(PointF(300, 210));
    // Committed, and joined to the other river as its tributary.
    EXPECT_EQ(RiverCount(), before);
    EXPECT_EQ(river->GetPointCount(), 0);

    // Without Merge the river goes on.
    settings->Merge = false;
    Click(200, 200);
    Click(300, 210);
    view->GetTools().River().RiverButtonUp(PointF(300, 210));
    EXPECT_EQ(RiverCount(), before);
    EXPECT_EQ(river->GetPointCount(), 2);
}

// ---- real input ----------------------------------------------------------------------------------------------------

TEST_F(RiverToolTest, ATributaryDrawnWithTheMouseBranchesOffAndOneUndoTakesItBack)
{
    settings->Merge = true;
    CMapWindow* canvas = view->GetCanvas();
    ASSERT_NE(canvas, nullptr);
    // The simulated input reaches the canvas through the X server: each
    // step waits until the view has seen it.
    wxUIActionSimulator sim;
    auto moveTo = [&](const PointF& p) {
        const wxPoint at = view->MapToDeviceRect(DRAW_FULL, Gdiplus::RectF(p.X, p.Y, 0, 0)).GetTopLeft();
        sim.MouseMove(canvas->ClientToScreen(at));
        ASSERT_TRUE(qlmtest::PumpUntil([&] {
            const PointF c = view->GetViewContext().CursorPoint;
            return std::fabs(c.X - p.X) <= 1 && std::fabs(c.Y - p.Y) <= 1;
        }));
    };
    auto click = [&](const PointF& p, int points) {
        moveTo(p);
        sim.MouseClick(wxMOUSE_BTN_LEFT);
        ASSERT_TRUE(qlmtest::PumpUntil([&] { return river->GetPointCount() == points; }));
        Flush();
    };

    // From inland to the coast, where the click ends the river.
    click(PointF(200, 200), 1);
    click(PointF(300, 200), 2);
    moveTo(PointF(499, 220));
    sim.MouseClick(wxMOUSE_BTN_LEFT);
    ASSERT_TRUE(qlmtest::PumpUntil([&] { return RiverCount() == 1 && river->GetPointCount() == 0; }));
    Flush();
    CItem* main = (*land->GetChildrenOfType(int(ItemType::River)))[0];
    const std::vector<PointF> course = main->GetPath()->GetPoints();
    const std::vector<int> sizes = main->GetBranchSizes();
    const std::string before = qlmtest::MapBytes(doc->GetDocVars());
    const int current = doc->GetUndoHistory().GetCurrent();

    // From one of its points inland, ended with a double click.
    click(PointF(300, 200), 1);
    EXPECT_EQ(river->GetParent(), main);
    moveTo(PointF(300, 300));
    sim.MouseDblClick(wxMOUSE_BTN_LEFT);
    ASSERT_TRUE(qlmtest::PumpUntil([&] { return river->GetPointCount() == 0; }));
    Flush();

    ASSERT_EQ(RiverCount(), 1u);
    main = (*land->GetChildrenOfType(int(ItemType::River)))[0];
    std::vector<std::vector<PointF>> figures;
    CUtilities::SplitPathFigures(main->GetPath(), figures, nullptr);
    ASSERT_EQ(figures.size(), 2u);
    EXPECT_EQ(figures[0], course) << "the old course, mouth and all";
    EXPECT_EQ(figures[1], (std::vector<PointF>{PointF(300, 200), PointF(300, 300)}));
    ASSERT_EQ(main->GetBranchSizes().size(), 2u);
    EXPECT_EQ(main->GetBranchSizes()[0], sizes[0]);
    EXPECT_EQ(doc->GetUndoHistory().GetCurrent(), current + 1);
    EXPECT_EQ(doc->GetUndoMenuLabel(), wxS("Undo Add Branch River"));

    ASSERT_TRUE(view->StepHistory(true));
    Flush();
    EXPECT_TRUE(qlmtest::MapBytes(doc->GetDocVars()) == before);
    EXPECT_EQ(wxWindow::GetCapture(), nullptr);
}

}  // namespace
