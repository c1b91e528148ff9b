// A line drawn with Merge on from a point of another line of its kind (a
// river, stream, road, railroad or travel route), committed as the tools
// commit it: the other line takes it in there, as a branch or where it
// continues one of its ends, and keeps its own course and widths; the join is
// one step that Undo takes back to the map as it was and Redo brings back.
#include "document/TestDocument.h"
#include "items/base/ItemRegistry.h"
#include "items/river/RiverItem.h"
#include "items/river/StreamItem.h"
#include "items/road/RailroadItem.h"
#include "items/road/RoadItem.h"
#include "items/road/SearouteItem.h"

#include <string>
#include <vector>

#include "view/LandMapTest.h"

using Gdiplus::PointF;
using qlmtest::Flush;

namespace {

// A line type and the tool that draws it.
template <class T, int Tool>
struct Line {
    using Item = T;
    static constexpr int tool = Tool;
};

using Figures = std::vector<std::vector<PointF>>;

Figures FiguresOf(const Gdiplus::GraphicsPath* path)
{
    Figures figures;
    CUtilities::SplitPathFigures(path, figures, nullptr);
    return figures;
}

// The first figure that holds every point of course in its order (with the
// point a branch was joined at, or the continuation, in between); -1 when
// none does.
int FigureHolding(const Figures& figures, const std::vector<PointF>& course)
{
    for (size_t k = 0; k < figures.size(); ++k) {
        size_t next = 0;
        for (const PointF& p : figures[k])
            if (next < course.size() && p.X == course[next].X && p.Y == course[next].Y)
                ++next;
        if (next == course.size())
            return int(k);
    }
    return -1;
}

// The landmass map of the drawing tools (LandMapTest.h) with the line's tool
// chosen: the Line pen, Merge on.
template <class L>
class LineJoinTest : public qlmtest::LandMapTest {
protected:
    static constexpr int kType = int(L::Item::kItemType);

    void SetUp() override
    {
        LandMapTest::SetUp();
        settings = m_frame->GetToolSettings(L::tool);
        ASSERT_NE(settings, nullptr);
        settings->PenType = CToolSettings::kPenLine;
        settings->Merge = true;
    }

    // The tool's drawing from point to point, committed as Escape commits
    // it.
    void Draw(const std::vector<PointF>& points)
    {
        view->GetViewContext().ToolId = L::tool;
        view->GetViewContext().ToolKind = 1;
        CItem* drawing = view->GetInProgressItem(kType);
        drawing->ApplyToolSettings(*settings);
        drawing->SetViewState(CViewContext(view->GetViewContext()));
        for (const PointF& p : points)
            drawing->AddDrawingPoint(p);
        view->FinishDrawing(TOOL_SELECT, 0, true, false, false);
        Flush();
    }
    // The landmass's lines of the type (the landmass is read anew by undo
    // and redo).
    std::vector<CItem*>& Lines()
    {
        land = doc->GetDocVars().GetItems().back().get();
        return *land->GetChildrenOfType(kType);
    }

    CToolSettings* settings = nullptr;
};

using LineTypes = testing::Types<Line<CRiverItem, TOOL_RIVER>, Line<CStreamItem, TOOL_STREAM>,
                                 Line<CRoadItem, TOOL_ROAD>, Line<CRailroadItem, TOOL_RAILROAD>,
                                 Line<CSearouteItem, TOOL_TRAVEL_ROUTE>>;
TYPED_TEST_SUITE(LineJoinTest, LineTypes);

TYPED_TEST(LineJoinTest, ALineStartedOnAnotherBecomesItsBranchInOneStep)
{
    // From inland to the coast; the widths differ from the tool's, which
    // the branch keeps.
    this->Draw({PointF(200, 200), PointF(300, 200), PointF(498, 210)});
    ASSERT_EQ(this->Lines().size(), 1u);
    CItem* main = this->Lines()[0];
    main->SetBranchSizes({9});
    main->SetBranchEndSizes({14});
    const std::vector<int> sizes = main->GetBranchSizes();
    const std::vector<int> endSizes = main->GetBranchEndSizes();
    const Figures course = FiguresOf(main->GetPath());
    const Figures baseCourse = FiguresOf(main->GetBasePath());
    ASSERT_EQ(course.size(), 1u);
    ASSERT_TRUE(this->doc->ResetUndo(50));  // the history starts from the line
    const std::string before = qlmtest::MapBytes(this->doc->GetDocVars());

    // On one of its points, between two of them, and at either end, where
    // the new line continues it.
    for (const PointF& start : {PointF(300, 200), PointF(250, 200), PointF(200, 200), PointF(498, 210)}) {
        SCOPED_TRACE(testing::Message() << start.X << ", " << start.Y);
        const int current = this->doc->GetUndoHistory().GetCurrent();
        const PointF inland(start.X, 300);
        this->Draw({start, inland});

        ASSERT_EQ(this->Lines().size(), 1u);
        main = this->Lines()[0];
        const Figures figures = FiguresOf(main->GetPath());
        // The old course is whole; the new line is in it, either way round.
        const int k = FigureHolding(figures, course[0]);
        ASSERT_GE(k, 0);
        EXPECT_GE(FigureHolding(FiguresOf(main->GetBasePath()), baseCourse[0]), 0);
        EXPECT_TRUE(FigureHolding(figures, {start, inland}) >= 0 || FigureHolding(figures, {inland, start}) >= 0);
        // One width a branch; the old course keeps its own.
        if (!sizes.empty()) {
            ASSERT_EQ(main->GetBranchSizes().size(), figures.size());
            EXPECT_EQ(main->GetBranchSizes()[size_t(k)], sizes[0]);
        }
        if (!endSizes.empty()) {
            ASSERT_EQ(main->GetBranchEndSizes().size(), figures.size());
            EXPECT_EQ(main->GetBranchEndSizes()[size_t(k)], endSizes[0]);
        }

        EXPECT_EQ(this->doc->GetUndoHistory().GetCurrent(), current + 1);
        const wxString name = CItemRegistry::Instance().GetDisplayName(TypeParam::Item::kItemType);
        EXPECT_EQ(this->doc->GetUndoMenuLabel(), wxS("Undo Add Branch ") + name);
        const std::string joined = qlmtest::MapBytes(this->doc->GetDocVars());
        ASSERT_TRUE(this->view->StepHistory(true));
        Flush();
        EXPECT_TRUE(qlmtest::MapBytes(this->doc->GetDocVars()) == before);
        ASSERT_TRUE(this->view->StepHistory(false));
        Flush();
        EXPECT_TRUE(qlmtest::MapBytes(this->doc->GetDocVars()) == joined);
        ASSERT_TRUE(this->view->StepHistory(true));
        Flush();
    }
}

}  // namespace
