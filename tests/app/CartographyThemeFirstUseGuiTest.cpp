// A new user's first map on a 1920 x 1080 screen, in the program's own
// window as it first comes up: File > New with the theme that ships chosen
// in the new-map dialog, then a landmass, a lake, a river, a mountain and a
// label drawn with real pointer and keyboard input. Seen whole (fit to
// screen), the map shows blue water and a blue river, a mountain at least
// 40 pixels tall and a label at least 12 pixels tall.
#include <gtest/gtest.h>

#include "document/AtlavantDoc.h"
#include "document/DocVars.h"
#include "items/feature/FeatureProperties.h"
#include "items/label/LabelItem.h"
#include "items/landmass/LandmassItem.h"
#include "render/Utilities.h"
#include "ui/NewMapDlg.h"
#include "ui/PropertiesWndWx.h"
#include "ui/panels/FeaturePropPanel.h"
#include "view/MapWindow.h"
#include "view/QLMView.h"
#include "view/ViewCommandIds.h"

#include <wx/choice.h>
#include <wx/display.h>
#include <wx/listctrl.h>
#include <wx/uiaction.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "app/FirstUseFixture.h"
#include "app/NewMapAnswer.h"

using namespace qlmtest::firstuse;

namespace {

class CartographyThemeFirstUse : public OwnArtFirstUse {
protected:
    CartographyThemeFirstUse()
    {
        // The frame as the program creates it at a first start.
        frameSize = wxSize(800, 600);
        framePosition = wxDefaultPosition;
        halfZoom = false;
    }

    std::vector<CItem*> Children(CLandmassItem* land, ItemType type) const
    {
        std::vector<CItem*>* children = land->GetChildrenOfType(int(type));
        return children ? *children : std::vector<CItem*>();
    }
    // The canvas rectangle of a map box, grown by a margin of pixels and
    // kept on the canvas.
    wxRect OnCanvas(const RectF& box, int margin) const
    {
        const wxPoint a = CanvasPoint(PointF(box.X, box.Y));
        const wxPoint b = CanvasPoint(PointF(box.X + box.Width, box.Y + box.Height));
        wxRect r(wxPoint(std::min(a.x, b.x) - margin, std::min(a.y, b.y) - margin),
                 wxPoint(std::max(a.x, b.x) + margin, std::max(a.y, b.y) + margin));
        return r.Intersect(wxRect(FreeCanvasRect()));
    }
    // How many pixel rows of the area show ink.
    static int InkHeight(const Shot& shot, const wxRect& area)
    {
        int top = -1, bottom = -1;
        for (int y = area.y; y <= area.GetBottom(); ++y)
            for (int x = area.x; x <= area.GetRight(); ++x) {
                const qlmtest::Rgb& c = shot.At(x, y);
                if (c.r + c.g + c.b < 250) {
                    top = top < 0 ? y : top;
                    bottom = y;
                    break;
                }
            }
        return top < 0 ? 0 : bottom - top + 1;
    }
    // The map point of the canvas pixel nearest the coast near a point: a
    // click there lands on the coast, whatever the zoom.
    PointF OnCoast(CLandmassItem& land, const PointF& near) const
    {
        const PointF coast = CUtilities::GetNearestPathPoint(land.GetPath(), near);
        const wxPoint pixel = CanvasPoint(coast);
        PointF best = coast;
        double closest = -1;
        for (int dy = -2; dy <= 2; ++dy)
            for (int dx = -2; dx <= 2; ++dx) {
                const PointF p = view->DeviceToMap(PointF(float(pixel.x + dx), float(pixel.y + dy)));
                const PointF q = CUtilities::GetNearestPathPoint(land.GetPath(), p);
                const double d = std::hypot(p.X - q.X, p.Y - q.Y);
                if (closest < 0 || d < closest) {
                    closest = d;
                    best = p;
                }
            }
        return best;
    }
    static bool Blue(const qlmtest::Rgb& c) { return c.b > c.r + 40 && c.b > c.g + 15; }
    // Whether a pixel within reach of a canvas point is blue.
    static bool BlueNear(const Shot& shot, const wxPoint& p, int reach)
    {
        for (int y = std::max(0, p.y - reach); y <= std::min(shot.size.y - 1, p.y + reach); ++y)
            for (int x = std::max(0, p.x - reach); x <= std::min(shot.size.x - 1, p.x + reach); ++x)
                if (Blue(shot.At(x, y)))
                    return true;
        return false;
    }
};

TEST_F(CartographyThemeFirstUse, ANewMapOfTheShippedThemeReadsWhenSeenWhole)
{
    const wxRect screen = wxDisplay(0u).GetClientArea();
    if (screen.width < 1920 || screen.height < 1080)
        GTEST_SKIP() << "the sizes asked for are those of a 1920 x 1080 screen";
    // The first start fills the screen.
    EXPECT_EQ(frame->GetSize(), screen.GetSize());

    // File > New, the theme that ships chosen in the dialog.
    std::vector<wxString> themes;
    {
        qlmtest::UserHook user(
            [&](wxDialog* dialog) { return AnswerNewMapWithTheme(dialog, wxS("Cartography"), &themes); });
        NewMap();
    }
    ASSERT_NE(view, nullptr);
    EXPECT_NE(std::find(themes.begin(), themes.end(), wxS("Cartography")), themes.end());
    ASSERT_EQ(view->GetMapDocument()->GetTheme().GetName(), wxS("Cartography"));
    EXPECT_EQ(view->GetMapSettings().Size, wxSize(3750, 2500));

    // The whole map in the window.
    Command(ID_FIT_TO_SCREEN);
    qlmtest::Settle();
    const double zoom = view->GetZoom();
    ASSERT_GT(zoom, 0);
    unitsPerPixel = int(std::ceil(1 / zoom));

    // A landmass across most of the map.
    PickTool(wxS("Landmass Tool"));
    CLandmassItem* land = DrawPentagonOnMap(1000);
    ASSERT_NE(land, nullptr);
    const auto at = [&](float dx, float dy) { return PointF(centre.X + dx, centre.Y + dy); };

    // A lake on it, to the west.
    PickTool(wxS("Water Tool"));
    frame->GetToolSettings(TOOL_WATER)->PenType = CToolSettings::kPenLine;
    const std::vector<PointF> shore = {at(-600, -120), at(-250, -120), at(-250, 180), at(-600, 180)};
    for (const PointF& p : shore)
        ClickMap(p);
    ClickMap(shore.front());
    ASSERT_TRUE(PumpUntil([&] { return Children(land, ItemType::Water).size() == 1; }));

    // A river from a source inland down to the south-east coast.
    PickTool(wxS("River Tool"));
    const PointF mouth = OnCoast(*land, at(float(900 * std::cos(0.9)), float(900 * std::sin(0.9))));
    ClickMap(at(100, -150));
    ClickMap(mouth);
    ASSERT_TRUE(PumpUntil([&] { return Children(land, ItemType::River).size() == 1; }));
    CItem* river = Children(land, ItemType::River).front();

    // A mountain of the program's own symbols, stamped in the north-east.
    PickTool(wxS("Feature Tool (F)"));
    auto* panel = dynamic_cast<CFeaturePropPanel*>(frame->GetPropertiesPane()->GetPanel(int(ItemType::Feature)));
    ASSERT_NE(panel, nullptr);
    qlmtest::Choose(panel, ID_FEATURE_SET, panel->GetSetChoice()->FindString(wxS("Cartography")));
    qlmtest::Choose(panel, ID_FEATURE_CATEGORY, panel->GetCategoryChoice()->FindString(wxS("Mountains")));
    const long mountain = panel->GetFeatureGrid()->FindItem(-1, wxS("Mountain"));
    ASSERT_GE(mountain, 0);
    qlmtest::ClickListRow(panel->GetFeatureGrid(), mountain);
    qlmtest::Flush();
    auto* defaults = dynamic_cast<CFeatureProperties*>(view->GetDefaultProperties(int(ItemType::Feature)));
    ASSERT_NE(defaults, nullptr);
    ASSERT_EQ(defaults->Picture(), CFeatureImageRef(wxS("Cartography"), wxS("Mountains"), wxS("Mountain.svg")));
    ClickMap(at(350, -450));
    ASSERT_TRUE(PumpUntil([&] { return Children(land, ItemType::Feature).size() == 1; }));
    CItem* feature = Children(land, ItemType::Feature).front();

    // A label typed in the south-west.
    PickTool(wxS("Text Label Tool (L)"));
    ClickMap(at(-450, 450));
    TypeOnCanvas(wxS("Highmere"));
    CLabelItem* typed = view->GetInProgressLabel();
    ASSERT_NE(typed, nullptr);
    ASSERT_TRUE(PumpUntil([&] { return typed->GetText() == L"Highmere"; }));
    ClickMap(at(-100, 650));
    // On the land or on the map around it.
    const auto labels = [&] {
        std::vector<CItem*> found = Children(land, ItemType::Label);
        for (CItem* item : Children(static_cast<CLandmassItem*>(view->GetItemAt(0)), ItemType::Label))
            found.push_back(item);
        return found;
    };
    ASSERT_TRUE(PumpUntil([&] { return labels().size() == 1; }));
    CItem* label = labels().front();

    // The map seen whole, as the window shows it.
    PickTool(wxS("Select Tool (V)"));
    Command(ID_FIT_TO_SCREEN);
    qlmtest::Settle();
    ASSERT_DOUBLE_EQ(view->GetZoom(), zoom);
    const Shot shot = Take();

    // Blue water in the lake, away from its shore.
    const wxPoint lake = CanvasPoint(at(-425, 30));
    int blue = 0, total = 0;
    for (int y = lake.y - 8; y <= lake.y + 8; ++y)
        for (int x = lake.x - 8; x <= lake.x + 8; ++x, ++total)
            blue += Blue(shot.At(x, y));
    EXPECT_GT(blue, total * 9 / 10) << shot.At(lake.x, lake.y).r << " " << shot.At(lake.x, lake.y).g << " "
                                    << shot.At(lake.x, lake.y).b;

    // A blue river along its course (its curve flattened), from the middle
    // of it to its mouth.
    std::unique_ptr<Gdiplus::GraphicsPath> flat(river->GetPath()->Clone());
    flat->Flatten(nullptr, 1.0f);
    const std::vector<PointF> course = flat->GetPoints();
    ASSERT_GT(course.size(), 4u);
    int shown = 0, looked = 0;
    for (size_t i = course.size() / 3; i + 2 < course.size(); ++i, ++looked)
        shown += BlueNear(shot, CanvasPoint(course[i]), 2);
    EXPECT_GT(shown, looked * 8 / 10) << shown << " of " << looked;

    // The mountain and the label large enough to read.
    EXPECT_GE(InkHeight(shot, OnCanvas(feature->GetSelectionBoxRect(), 6)), 40);
    EXPECT_GE(InkHeight(shot, OnCanvas(label->GetBounds(false), 6)), 12);
}

}  // namespace
