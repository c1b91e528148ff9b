// The options bar follows the tool when a drawing ends on Escape: the
// drawing is kept, the palette goes to the Select Tool, and so does the
// bar above the map, whichever drawing tool it was. Every bar shows the
// pictures of its buttons from the first time its tool is picked.
#include <gtest/gtest.h>

#include "ui/ItemTypeUiFactories.h"
#include "ui/ToolOptionsWndWx.h"
#include "ui/ToolWnd.h"

#include <wx/anybutton.h>
#include <wx/image.h>

#include <functional>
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

namespace {

// A picture every pixel of which is the same (the blank square a button
// shows before its image is read), or none at all.
bool IsBlankPicture(const wxBitmap& bitmap)
{
    if (!bitmap.IsOk())
        return true;
    const wxImage image = bitmap.ConvertToImage();
    const int w = image.GetWidth(), h = image.GetHeight();
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const bool sameColour = image.GetRed(x, y) == image.GetRed(0, 0) &&
                                    image.GetGreen(x, y) == image.GetGreen(0, 0) &&
                                    image.GetBlue(x, y) == image.GetBlue(0, 0);
            const bool sameAlpha = !image.HasAlpha() || image.GetAlpha(x, y) == image.GetAlpha(0, 0);
            if (!sameColour || !sameAlpha)
                return false;
        }
    return true;
}

void ForEachPictureButton(wxWindow* window, const std::function<void(wxAnyButton&)>& visit)
{
    for (wxWindow* child : window->GetChildren()) {
        if (auto* button = dynamic_cast<wxAnyButton*>(child); button && button->GetBitmapLabel().IsOk())
            visit(*button);
        ForEachPictureButton(child, visit);
    }
}

}  // namespace

TEST_F(FirstUse, EveryOptionsBarShowsItsButtonPicturesFromTheStart)
{
    // The settings as a new user has them: the smallest icons in the
    // first colour set, which the pane is told at start-up like any other.
    CToolOptionsWndWx* options = frame->GetToolOptionsPane();
    int pictureButtons = 0;
    for (int i = 0; i < kOptionsToolbarCount; ++i) {
        const COptionsToolbarRow& row = GetOptionsToolbarRow(i);
        SCOPED_TRACE(row.name);
        COptionsToolbar* bar = options->FindToolbar(row.kind, row.tools[0]);
        ASSERT_NE(bar, nullptr);
        ForEachPictureButton(bar, [&](wxAnyButton& button) {
            ++pictureButtons;
            EXPECT_FALSE(IsBlankPicture(button.GetBitmapLabel()))
                << "button " << button.GetId() << " (" << button.GetToolTipText() << ") shows a blank square";
        });
    }
    EXPECT_GT(pictureButtons, 0);
}
