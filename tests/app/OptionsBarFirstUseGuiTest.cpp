// The options bar follows the tool when a drawing ends on Escape: the
// drawing is kept, the palette goes to the Select Tool, and so does the
// bar above the map, whichever drawing tool it was.
#include <gtest/gtest.h>

#include "ui/ToolOptionsWndWx.h"
#include "ui/ToolWnd.h"

#include <vector>

#include "app/FirstUseFixture.h"

using namespace qlmtest::firstuse;

TEST_F(FirstUse, EscapeEndsTheDrawingInTheSelectToolAndItsOptionsBar)
{
    CLandmassItem* land = DrawPentagon();
    ASSERT_NE(land, nullptr);
    CToolOptionsWndWx* options = frame->GetToolOptionsPane();
    COptionsToolbar* selectBar = options->FindToolbar(0, TOOL_SELECT);
    ASSERT_NE(selectBar, nullptr);
    const struct {
        const char* tool;
        int toolId;
        ItemType type;
        int points;
    } rows[] = {
        {"Boundary Tool", TOOL_BOUNDARY, ItemType::Boundary, 3},
        {"Water Tool", TOOL_WATER, ItemType::Water, 3},
        {"River Tool", TOOL_RIVER, ItemType::River, 2},
        {"Road Tool", TOOL_ROAD, ItemType::Road, 2},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.tool);
        PickTool(wxString::FromUTF8(row.tool));
        COptionsToolbar* toolBar = options->FindToolbar(1, row.toolId);
        ASSERT_NE(toolBar, nullptr);
        ASSERT_EQ(options->GetShownToolbar(), toolBar);
        std::vector<CItem*>* items = land->GetChildrenOfType(int(row.type));
        const size_t before = items ? items->size() : 0;
        const PointF corners[] = {PointF(centre.X - 60, centre.Y - 40), PointF(centre.X + 60, centre.Y - 40),
                                  PointF(centre.X, centre.Y + 60)};
        for (int i = 0; i < row.points; ++i)
            ClickMap(corners[i]);
        PressEscape();
        ASSERT_TRUE(PumpUntil([&] { return frame->GetToolPalette()->GetCurrentTool() == TOOL_SELECT; }));
        qlmtest::Flush();
        items = land->GetChildrenOfType(int(row.type));
        ASSERT_NE(items, nullptr);
        EXPECT_EQ(items->size(), before + 1) << "the drawing is kept";
        EXPECT_EQ(frame->GetViewContext().ToolId, TOOL_SELECT);
        EXPECT_EQ(options->GetShownToolbar(), selectBar);
        EXPECT_TRUE(selectBar->IsShownOnScreen());
        EXPECT_FALSE(toolBar->IsShown()) << "no bar of the tool left";
    }
}
