// The feature tool's stamping as a new user meets it: a new map, a landmass
// drawn, the Feature Tool picked, a pine of the program's "Cartography" set
// chosen in the feature panel, "Tile" chosen on the feature toolbar, and a
// drag across the land with real pointer input. The stamp to come shows
// under the pointer and outlasts whole repaints; the copies show on the
// canvas while the drag goes on, on a grid whose step is the first copy's
// box; the stroke is one undo step
// that Undo takes back whole; the layers pane lists the copies; both file
// forms keep every copy where it was.
#include <gtest/gtest.h>

#include "document/AtlavantDoc.h"
#include "items/feature/FeatureItem.h"
#include "items/feature/FeatureProperties.h"
#include "items/feature/FeatureToolSettings.h"
#include "items/landmass/LandmassItem.h"
#include "render/Picture.h"
#include "render/PictureLibrary.h"
#include "ui/CustomTreeCtrl.h"
#include "ui/LayersWnd.h"
#include "ui/PropertiesWndWx.h"
#include "ui/ToolOptionsWndWx.h"
#include "ui/panels/FeaturePropPanel.h"
#include "ui/toolbars/FeatureToolbar.h"
#include "ui/wxComboSlider.h"
#include "view/MapWindow.h"
#include "view/QLMView.h"

#include <wx/choice.h>
#include <wx/listctrl.h>
#include <wx/tglbtn.h>
#include <wx/uiaction.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

#include "app/FirstUseFixture.h"

using namespace qlmtest::firstuse;

namespace {

class FeatureStampFirstUse : public FeaturePanelFirstUse {
protected:
    std::vector<CItem*> Features(CLandmassItem* land) const
    {
        std::vector<CItem*>* children = land->GetChildrenOfType(int(ItemType::Feature));
        return children ? *children : std::vector<CItem*>();
    }

    // A real click in the middle of a window on the screen.
    static void ClickOnScreen(wxWindow* window)
    {
        const wxRect box = window->GetScreenRect();
        wxUIActionSimulator sim;
        sim.MouseMove(box.GetLeft() + box.GetWidth() / 2, box.GetTop() + box.GetHeight() / 2);
        qlmtest::Flush();
        sim.MouseClick(wxMOUSE_BTN_LEFT);
        qlmtest::Flush();
    }

    // The canvas pixels of a map box that the screen shows otherwise than
    // the bare map before the stroke did.
    int MarkedPixels(const RectF& box)
    {
        qlmtest::CScreenPixels screen(view->GetCanvas());
        if (!screen.IsValid())
            return 0;
        const wxPoint a = CanvasPoint(PointF(box.X, box.Y));
        const wxPoint b = CanvasPoint(PointF(box.X + box.Width, box.Y + box.Height));
        int marked = 0;
        for (int y = std::max(a.y, 0); y < std::min(b.y, bare.size.y); ++y)
            for (int x = std::max(a.x, 0); x < std::min(b.x, bare.size.x); ++x)
                marked += !Same(screen.At(x, y), bare.At(x, y));
        return marked;
    }
    // Whether at least a tenth of a box's pixels show something on the land
    // (a pine covers about half of its box).
    bool ShowsStamp(const RectF& box)
    {
        const double pixels = double(box.Width) * box.Height / (unitsPerPixel * unitsPerPixel);
        return MarkedPixels(box) >= pixels / 10;
    }
    // Waits until the screen shows a box marked.
    bool ComesToShow(const RectF& box)
    {
        return PumpUntil([&] { return ShowsStamp(box); });
    }

    // The canvas with the pointer away, before the stroke.
    Shot bare;
};

RectF Box(CItem* item)
{
    return item->GetSelectionBoxRect();
}

// A box of a size centred on a point.
RectF BoxAround(const PointF& p, const RectF& size)
{
    return RectF(p.X - size.Width / 2, p.Y - size.Height / 2, size.Width, size.Height);
}

bool Overlap(const RectF& a, const RectF& b)
{
    return a.X < b.X + b.Width && b.X < a.X + a.Width && a.Y < b.Y + b.Height && b.Y < a.Y + a.Height;
}

TEST_F(FeatureStampFirstUse, TiledPinesDraggedAcrossTheLandShowOnAGridAreOneStepAndSurviveBothFileForms)
{
    CLandmassItem* land = DrawPentagon();
    ASSERT_NE(land, nullptr);
    const int landIndex = view->GetItemCount() - 1;
    PickTool(wxS("Feature Tool (F)"));

    // The pine of the "Cartography" trees, through the panel's controls.
    CPropertiesWndWx* pane = frame->GetPropertiesPane();
    auto* panel = dynamic_cast<CFeaturePropPanel*>(pane->GetPanel(int(ItemType::Feature)));
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(panel->IsShownOnScreen());
    const int set = panel->GetSetChoice()->FindString(wxS("Cartography"));
    ASSERT_GE(set, 0);
    qlmtest::Choose(panel, ID_FEATURE_SET, set);
    const int category = panel->GetCategoryChoice()->FindString(wxS("Trees"));
    ASSERT_GE(category, 0);
    qlmtest::Choose(panel, ID_FEATURE_CATEGORY, category);
    const long pine = panel->GetFeatureGrid()->FindItem(-1, wxS("Pine"));
    ASSERT_GE(pine, 0);
    qlmtest::ClickListRow(panel->GetFeatureGrid(), pine);
    qlmtest::Flush();
    auto* defaults = dynamic_cast<CFeatureProperties*>(view->GetDefaultProperties(int(ItemType::Feature)));
    ASSERT_NE(defaults, nullptr);
    ASSERT_EQ(defaults->Picture(), CFeatureImageRef(wxS("Cartography"), wxS("Trees"), wxS("Pine.svg")));
    // A third of its size typed into the panel: the pine is drawn for a map
    // of a few thousand pixels, the land here is a few hundred across.
    panel->GetNumberField(ID_FEATURE_SCALE)->SetValue(wxS("33.33"));
    ASSERT_TRUE(PumpUntil([&] { return std::fabs(defaults->GetScale() - 0.3333) < 1e-9; }));

    // "Tile" clicked on the feature toolbar.
    auto* bar = dynamic_cast<CFeatureToolbar*>(frame->GetToolOptionsPane()->GetShownToolbar());
    ASSERT_NE(bar, nullptr);
    wxWindow* tile = bar->FindWindow(CFeatureToolbar::ID_TILE);
    ASSERT_TRUE(tile && tile->IsShownOnScreen());
    ClickOnScreen(tile);
    auto* tool = dynamic_cast<CFeatureToolSettings*>(frame->GetToolSettings(TOOL_FEATURE));
    ASSERT_NE(tool, nullptr);
    ASSERT_TRUE(PumpUntil([&] { return tool->Placement == CFeatureToolSettings::kTile; }));
    ASSERT_EQ(tool->HorzSpacing, 100);
    ASSERT_EQ(tool->VertSpacing, 100);
    ASSERT_EQ(tool->SizeJitter, 0);
    ASSERT_EQ(tool->RotationJitter, 0);

    // The pine the tool would stamp shows under the pointer and follows it;
    // a repaint of the whole window keeps it; it goes when the pointer
    // leaves the canvas.
    bare = Take();
    CPicture* pinePicture = nullptr;
    ASSERT_TRUE(frame->GetFeatureLibrary()->Lookup(wxS("Pine.svg"), wxS("Trees"), wxS("Cartography"), pinePicture));
    ASSERT_NE(pinePicture, nullptr);
    const RectF stampSize(0, 0, float(std::ceil(pinePicture->GetWidth()) * defaults->GetScale()),
                          float(std::ceil(pinePicture->GetHeight()) * defaults->GetScale()));
    const PointF hoverA(centre.X - 60, centre.Y + 60), hoverB(centre.X + 60, centre.Y + 60);
    HoverMap(hoverA);
    EXPECT_TRUE(ComesToShow(BoxAround(hoverA, stampSize))) << "no stamp under the pointer";
    HoverMap(hoverB);
    EXPECT_TRUE(ComesToShow(BoxAround(hoverB, stampSize))) << "the stamp did not follow the pointer";
    EXPECT_TRUE(PumpUntil([&] { return MarkedPixels(BoxAround(hoverA, stampSize)) == 0; }))
        << "the stamp left behind where the pointer was";
    view->GetCanvas()->Refresh();
    view->GetCanvas()->Update();
    qlmtest::Flush();
    EXPECT_TRUE(ShowsStamp(BoxAround(hoverB, stampSize))) << "a whole repaint erased the stamp";
    Take();
    EXPECT_EQ(MarkedPixels(BoxAround(hoverB, stampSize)), 0) << "the stamp stayed after the pointer left";

    // The drag: right along one row, down, and back left along the next.
    CAtlavantDoc* doc = view->GetMapDocument();
    const int stepsBefore = doc->GetUndoHistory().GetNewest();
    // (Down by a row and a quarter: well inside the next row, whatever the
    // pine's size.)
    const PointF start(centre.X - 120, centre.Y - 40);
    const float nextRow = centre.Y - 40 + 1.25f * stampSize.Height;
    const std::vector<PointF> turns = {PointF(centre.X + 120, centre.Y - 40), PointF(centre.X + 120, nextRow),
                                       PointF(centre.X - 60, nextRow)};
    HoverMap(start);
    wxUIActionSimulator sim;
    sim.MouseDown(wxMOUSE_BTN_LEFT);
    ASSERT_TRUE(PumpUntil([&] { return !Features(land).empty(); }));
    PointF at = start;
    for (const PointF& turn : turns) {
        const int moves = int(std::ceil(std::hypot(turn.X - at.X, turn.Y - at.Y) / 6));
        const PointF from = at;
        for (int k = 1; k <= moves; ++k) {
            at = PointF(from.X + (turn.X - from.X) * k / moves, from.Y + (turn.Y - from.Y) * k / moves);
            // With the button held, as the pointer moves.
            HoverMap(at);
            if (HasFatalFailure())
                return;
        }
        // While the button is still held, every copy away from the pointer
        // (where the preview is drawn) shows on the canvas.
        const std::vector<CItem*> sofar = Features(land);
        ASSERT_GT(sofar.size(), 1u);
        for (CItem* feature : sofar) {
            const RectF box = Box(feature);
            RectF pointerArea = BoxAround(at, box);
            pointerArea.Inflate(box.Width, box.Height);
            if (!Overlap(box, pointerArea))
                EXPECT_TRUE(ComesToShow(box)) << "copy at " << box.X << ", " << box.Y << " not shown";
        }
    }
    int releases = 0;
    const auto count = [&releases](wxMouseEvent& event) {
        ++releases;
        event.Skip();
    };
    view->GetCanvas()->Bind(wxEVT_LEFT_UP, count);
    sim.MouseUp(wxMOUSE_BTN_LEFT);
    const bool released = PumpUntil([&] { return releases > 0; });
    view->GetCanvas()->Unbind(wxEVT_LEFT_UP, count);
    ASSERT_TRUE(released);
    qlmtest::Flush();

    // The copies: the chosen pine at the document's scale, on a grid whose
    // origin is the first copy and whose step is its box in whole units,
    // neighbours touching and none overlapping.
    const std::vector<CItem*> stamped = Features(land);
    ASSERT_GE(stamped.size(), 10u);
    const RectF first = Box(stamped.front());
    const double stepX = std::trunc(first.Width), stepY = std::trunc(first.Height);
    ASSERT_GT(stepX, 0);
    ASSERT_GT(stepY, 0);
    std::vector<RectF> boxes;
    std::set<long> rows;
    for (CItem* feature : stamped) {
        const RectF box = Box(feature);
        const CFeatureProperties record = static_cast<CFeatureItem*>(feature)->CopyProperties();
        EXPECT_DOUBLE_EQ(record.GetScale(), defaults->GetScale());
        EXPECT_EQ(record.Picture(), defaults->Picture());
        const double across = (box.X - first.X) / stepX, down = (box.Y - first.Y) / stepY;
        EXPECT_NEAR(across, std::round(across), 1e-3) << box.X;
        EXPECT_NEAR(down, std::round(down), 1e-3) << box.Y;
        rows.insert(std::lround(down));
        for (const RectF& other : boxes)
            EXPECT_FALSE(Overlap(box, other)) << box.X << ", " << box.Y;
        boxes.push_back(box);
    }
    EXPECT_EQ(rows.size(), 2u) << "the drag went along two rows";

    // One undo step for the stroke.
    EXPECT_EQ(doc->GetUndoHistory().GetNewest(), stepsBefore + 1);
    EXPECT_EQ(doc->GetUndoMenuLabel(), wxS("Undo Add Feature"));

    // The whole canvas painted afresh shows every copy.
    Take();
    for (const RectF& box : boxes)
        EXPECT_TRUE(ShowsStamp(box)) << "copy at " << box.X << ", " << box.Y << " not painted";

    // The layers pane lists the copies under the landmass's "Features".
    CLayersWnd* layers = frame->GetLayersPane();
    CCustomTreeCtrl* tree = layers->GetTree();
    wxTreeItemId group;
    ASSERT_TRUE(PumpUntil([&] {
        const wxTreeItemId landNode = layers->FindTopLevelNode(landIndex);
        group = landNode.IsOk() ? layers->FindGroupNode(landNode, int(ItemType::Feature)) : wxTreeItemId();
        return group.IsOk() && tree->GetChildrenCount(group, false) == stamped.size();
    }));
    EXPECT_EQ(tree->GetItemText(group), wxS("Features"));

    // Hovering over bare land afterwards stamps nothing.
    HoverMap(PointF(centre.X - 40, centre.Y + 110));
    HoverMap(PointF(centre.X + 50, centre.Y + 110));
    EXPECT_EQ(Features(land).size(), stamped.size());

    // Undo takes the whole stroke back, from the map and the canvas.
    Command(kUndo);
    auto* undone = static_cast<CLandmassItem*>(view->GetItemAt(landIndex));
    EXPECT_TRUE(Features(undone).empty());
    Take();
    for (const RectF& box : boxes)
        EXPECT_EQ(MarkedPixels(box), 0) << "copy at " << box.X << ", " << box.Y << " left after Undo";
    Command(kRedo);
    auto* redone = static_cast<CLandmassItem*>(view->GetItemAt(landIndex));
    ASSERT_EQ(Features(redone).size(), stamped.size());

    CheckEachReopenedForm([&](int index) {
        auto* reopened = static_cast<CLandmassItem*>(view->GetItemAt(index));
        const std::vector<CItem*> read = Features(reopened);
        ASSERT_EQ(read.size(), boxes.size());
        for (size_t i = 0; i < read.size(); ++i) {
            const RectF box = Box(read[i]);
            EXPECT_NEAR(box.X, boxes[i].X, 1e-3) << i;
            EXPECT_NEAR(box.Y, boxes[i].Y, 1e-3) << i;
            EXPECT_NEAR(box.Width, boxes[i].Width, 1e-3) << i;
            EXPECT_NEAR(box.Height, boxes[i].Height, 1e-3) << i;
        }
        Take();
        for (const RectF& box : boxes)
            EXPECT_TRUE(ShowsStamp(box)) << "reopened copy at " << box.X << ", " << box.Y << " not painted";
    });
}

}  // namespace
