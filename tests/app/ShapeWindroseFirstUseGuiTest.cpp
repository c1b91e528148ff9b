// Shapes and windroses as a new user makes them, with real input through
// the program's frame: the Shape Tool from the palette drags a rectangle,
// which shows light grey with a black outline; the Windrose Tool places a
// rose of 32 rays reaching the map's edges with one click; the Select tool
// picks the rose by a ray and the Transform tool turns it by 45 degrees
// typed into "Rotation:". Undo and redo take the turn back and make it
// again, and the map saved in both forms opens with the same rose, shape
// and pixels. An ellipse dragged with "Ellipse Draw" takes a texture ticked
// and picked in its panel; a rose set to two levels without its outer
// circle in its panel shows eight rays and no ring after the pause; undo
// takes each back, and both file forms keep what redo made again.
#include <gtest/gtest.h>

#include "document/AtlavantDoc.h"
#include "items/landmass/LandmassItem.h"
#include "items/shape/ShapeItem.h"
#include "items/shape/WindroseItem.h"
#include "render/PictureLibrary.h"
#include "ui/PropertiesWndWx.h"
#include "ui/TexturePickerDlg.h"
#include "ui/TextureSample.h"
#include "ui/ToolOptionsWndWx.h"
#include "ui/panels/ShapePropPanel.h"
#include "ui/panels/WindrosePropPanel.h"
#include "ui/toolbars/ShapeToolbar.h"
#include "ui/wxCollapsibleSleak.h"
#include "ui/toolbars/TransformToolbar.h"

#include <cmath>
#include <numbers>
#include <vector>

#include "app/FirstUseFixture.h"
#include "view/ClipboardCommands.h"
#include "view/ViewCommands.h"
#include "support/PanelInput.h"

#include <wx/choice.h>
#include <wx/listctrl.h>

using namespace qlmtest::firstuse;

namespace {

class ShapeWindroseFirstUse : public OwnArtFirstUse {
protected:
    PointF At(float dx, float dy) const { return PointF(centre.X + dx, centre.Y + dy); }
    // A new map, centre the map point in the middle of the free canvas.
    void NewMapAboutTheCanvasMiddle()
    {
        NewMap();
        ASSERT_NE(view, nullptr);
        const wxRect free = FreeCanvasRect();
        centre = view->DeviceToMap(
            PointF(Gdiplus::REAL(free.x + free.width / 2), Gdiplus::REAL(free.y + free.height / 2)));
    }
    int Step() const { return view->GetMapDocument()->GetUndoHistory().GetCurrent(); }
    // The items of a type, wherever the view put them.
    std::vector<CItem*> OfType(ItemType type) const
    {
        std::vector<CItem*> out;
        for (int i = 0; i < view->GetItemCount(); ++i)
            if (CParentItem* parent = CParentItem::AsParent(view->GetItemAt(i)))
                if (std::vector<CItem*>* list = parent->GetChildrenOfType(int(type)))
                    out.insert(out.end(), list->begin(), list->end());
        return out;
    }
    CWindroseItem* OnlyRose() const
    {
        const std::vector<CItem*> roses = OfType(ItemType::Windrose);
        return roses.size() == 1 ? dynamic_cast<CWindroseItem*>(roses.front()) : nullptr;
    }
    // The whole map as it renders.
    std::unique_ptr<Gdiplus::Bitmap> Render()
    {
        qlmtest::Flush();
        view->PaintToBuffer();
        return view->RenderMapArea(wxRect(view->GetMapSettings().Size));
    }
    std::vector<uint32_t> Picture()
    {
        std::unique_ptr<Gdiplus::Bitmap> map = Render();
        std::vector<uint32_t> out;
        for (int y = 0; map && y < int(map->GetHeight()); y += 2)
            for (int x = 0; x < int(map->GetWidth()); x += 2)
                out.push_back(qlmtest::PixelAt(*map, x, y));
        return out;
    }
    static bool Dark(uint32_t c) { return (c >> 16 & 0xFF) < 100 && (c >> 8 & 0xFF) < 100 && (c & 0xFF) < 100; }
    // The dark runs met going once round a circle about c: the rays it
    // crosses.
    static int RaysCrossed(Gdiplus::Bitmap& map, const PointF& c, double r)
    {
        constexpr int kSamples = 3600;
        std::vector<bool> dark;
        for (int i = 0; i < kSamples; ++i) {
            const double a = 2 * std::numbers::pi * i / kSamples;
            dark.push_back(Dark(qlmtest::PixelAt(map, int(std::lround(c.X + r * std::cos(a))),
                                                 int(std::lround(c.Y + r * std::sin(a))))));
        }
        int runs = 0;
        for (int i = 0; i < kSamples; ++i)
            runs += dark[size_t(i)] && !dark[size_t((i + kSamples - 1) % kSamples)];
        return runs;
    }
    // Whether a dark pixel lies on the ray from c at the angle (degrees)
    // between the radii from and to: a ring crossed there.
    static bool DarkAlong(Gdiplus::Bitmap& map, const PointF& c, double degrees, double from, double to)
    {
        const double a = degrees * std::numbers::pi / 180;
        for (double r = from; r <= to; r += 0.5)
            if (Dark(qlmtest::PixelAt(map, int(std::lround(c.X + r * std::cos(a))),
                                      int(std::lround(c.Y + r * std::sin(a))))))
                return true;
        return false;
    }
    // The pane's panel once it shows the caption.
    template <class Panel>
    Panel* PaneShows(const wxString& caption, ItemType type)
    {
        CPropertiesWndWx* pane = frame->GetPropertiesPane();
        if (!PumpUntil([&] { return pane->GetPaneCaption() == caption; }))
            return nullptr;
        return dynamic_cast<Panel*>(pane->GetPanel(int(type)));
    }
    // What of a windrose the file and the undo steps must keep.
    struct RoseState {
        std::vector<PointF> path;
        double angle;
        std::vector<double> cardinal;
        bool operator==(const RoseState&) const = default;
    };
    static RoseState StateOf(CWindroseItem& rose)
    {
        return {rose.GetPath()->GetPoints(), rose.GetAngle(), rose.GetRayDirections(0)};
    }
};

TEST_F(ShapeWindroseFirstUse, ARectangleAndATurnedRoseAreUndoneRedoneAndKeptInBothFileForms)
{
    ASSERT_NO_FATAL_FAILURE(NewMapAboutTheCanvasMiddle());
    const wxSize mapSize = view->GetMapSettings().Size;

    // A rectangle dragged with the Shape Tool: light grey inside a black
    // outline, four corners.
    PickTool(wxS("Shape Tool (B)"));
    const int before = Step();
    DragMap(At(-300, -80), At(-100, 80));
    ASSERT_TRUE(PumpUntil([&] { return OfType(ItemType::Shape).size() == 1; }));
    EXPECT_EQ(Step(), before + 1);
    CItem* shape = OfType(ItemType::Shape).front();
    EXPECT_EQ(shape->GetBasePath()->GetPointCount(), 4);
    Gdiplus::RectF box;
    shape->GetPath()->GetBounds(&box);
    EXPECT_NEAR(box.Width, 200, 2 * Reach());
    EXPECT_NEAR(box.Height, 160, 2 * Reach());
    {
        std::unique_ptr<Gdiplus::Bitmap> map = Render();
        ASSERT_NE(map, nullptr);
        EXPECT_EQ(qlmtest::PixelAt(*map, int(box.X + box.Width / 2), int(box.Y + box.Height / 2)), 0xFFC0C0C0u);
        EXPECT_EQ(qlmtest::PixelAt(*map, int(box.X + box.Width / 2), int(box.Y)), 0xFF000000u) << "the outline";
        EXPECT_FALSE(Dark(qlmtest::PixelAt(*map, int(box.X + box.Width / 2), int(box.Y) - 6))) << "outside it";
    }

    // One click of the Windrose Tool places a rose of 32 rays whose lines
    // run to the map's edges.
    PickTool(wxS("Windrose Tool (R)"));
    const PointF roseAt = At(200, 0);
    ClickMap(roseAt);
    ASSERT_TRUE(PumpUntil([&] { return OnlyRose() != nullptr; }));
    EXPECT_EQ(Step(), before + 2);
    CWindroseItem* rose = OnlyRose();
    const PointF c = rose->GetCenter(nullptr);
    EXPECT_NEAR(c.X, roseAt.X, Reach());
    EXPECT_NEAR(c.Y, roseAt.Y, Reach());
    {
        std::unique_ptr<Gdiplus::Bitmap> map = Render();
        ASSERT_NE(map, nullptr);
        EXPECT_EQ(RaysCrossed(*map, c, 150), 32);
        EXPECT_TRUE(Dark(qlmtest::PixelAt(*map, mapSize.x - 2, int(c.Y)))) << "east to the edge";
        EXPECT_TRUE(Dark(qlmtest::PixelAt(*map, int(c.X), 1))) << "north to the edge";
        EXPECT_TRUE(Dark(qlmtest::PixelAt(*map, int(c.X), mapSize.y - 2))) << "south to the edge";
    }

    // Picked by a ray with the Select tool, turned by 45 degrees typed into
    // the Transform tool's "Rotation:" in one step.
    PickTool(wxS("Select Tool (V)"));
    ClickMap(PointF(c.X + 150, c.Y));
    ASSERT_TRUE(PumpUntil([&] { return OnlyRose() && OnlyRose()->IsSelected(); }));
    EXPECT_FALSE(shape->IsSelected());
    PickTool(wxS("Transform Tool (T)"));
    CToolOptionsWndWx* pane = frame->GetToolOptionsPane();
    wxWindow* transformBar = pane->FindToolbar(0, TOOL_TRANSFORM);
    ASSERT_NE(transformBar, nullptr);
    const RoseState placed = StateOf(*OnlyRose());
    const int beforeTurn = Step();
    TypeInto(transformBar->FindWindow(CTransformToolbar::ID_ROTATION), "45");
    ASSERT_TRUE(PumpUntil([&] { return Step() != beforeTurn; }));
    qlmtest::Flush();
    EXPECT_EQ(Step(), beforeTurn + 1) << "one undo step";
    const RoseState turned = StateOf(*OnlyRose());
    EXPECT_NEAR(turned.angle, 45, 1e-3);
    ASSERT_EQ(turned.cardinal.size(), 4u);
    EXPECT_NEAR(turned.cardinal[0], 45, 1e-3);
    const PointF turnedCentre = OnlyRose()->GetCenter(nullptr);
    EXPECT_NEAR(turnedCentre.X, c.X, 1);
    EXPECT_NEAR(turnedCentre.Y, c.Y, 1);
    {
        // The rays of the first level now run to the corners' side: the
        // north-east one reaches the top edge right of the centre.
        std::unique_ptr<Gdiplus::Bitmap> map = Render();
        ASSERT_NE(map, nullptr);
        EXPECT_EQ(RaysCrossed(*map, c, 150), 32);
        const double up = c.Y - 1;
        EXPECT_TRUE(Dark(qlmtest::PixelAt(*map, int(std::lround(c.X + up)), 1))) << "along 45 degrees";
    }

    // Undo takes the turn back, redo makes it again.
    Command(kUndo);
    ASSERT_TRUE(PumpUntil([&] { return OnlyRose() && StateOf(*OnlyRose()) == placed; }));
    Command(kRedo);
    ASSERT_TRUE(PumpUntil([&] { return OnlyRose() && StateOf(*OnlyRose()) == turned; }));
    const std::vector<PointF> outline = OfType(ItemType::Shape).front()->GetPath()->GetPoints();
    const std::vector<uint32_t> pixels = Picture();

    for (const char* extension : {"qlm", "qlmx"}) {
        SCOPED_TRACE(extension);
        SaveCloseReopen(extension);
        ASSERT_NE(view, nullptr);
        ZoomAsTheTestsDo();
        ASSERT_NE(OnlyRose(), nullptr);
        EXPECT_EQ(OnlyRose()->GetPath()->GetPoints(), turned.path);
        EXPECT_TRUE(StateOf(*OnlyRose()) == turned);
        ASSERT_EQ(OfType(ItemType::Shape).size(), 1u);
        EXPECT_EQ(OfType(ItemType::Shape).front()->GetPath()->GetPoints(), outline);
        EXPECT_TRUE(Picture() == pixels) << "the same pixels";
    }
}

// The Shape Toolbar's Ellipse Draw drags an ellipse; its panel's Texture
// ticked and a picture picked in the picker lay the texture over the fill.
// A rose set to two levels with its outer circle unticked shows eight rays
// and no ring after the pause. Undo takes each back, redo makes it again,
// and both file forms open with the same pixels.
TEST_F(ShapeWindroseFirstUse, ATexturedEllipseAndARoseOfEightRaysWithoutItsRing)
{
    ASSERT_NO_FATAL_FAILURE(NewMapAboutTheCanvasMiddle());

    PickTool(wxS("Shape Tool (B)"));
    auto* bar = dynamic_cast<CShapeToolbar*>(frame->GetToolOptionsPane()->GetShownToolbar());
    ASSERT_NE(bar, nullptr);
    PressToggle(bar, CShapeToolbar::ID_ELLIPSE_DRAW);
    ASSERT_TRUE(PumpUntil([&] {
        return dynamic_cast<wxBitmapToggleButton*>(bar->FindWindow(CShapeToolbar::ID_ELLIPSE_DRAW))->GetValue();
    }));
    const int start = Step();
    DragMap(At(-320, -90), At(-100, 90));
    ASSERT_TRUE(PumpUntil([&] { return OfType(ItemType::Shape).size() == 1; }));
    EXPECT_EQ(Step(), start + 1);
    auto* ellipse = dynamic_cast<CShapeItem*>(OfType(ItemType::Shape).front());
    ASSERT_NE(ellipse, nullptr);
    const PointF inside = At(-210, 0);
    {
        // Filled at its middle, not in the corners of its box.
        Gdiplus::RectF box;
        ellipse->GetPath()->GetBounds(&box);
        std::unique_ptr<Gdiplus::Bitmap> map = Render();
        ASSERT_NE(map, nullptr);
        EXPECT_EQ(qlmtest::PixelAt(*map, int(box.X + box.Width / 2), int(box.Y + box.Height / 2)), 0xFFC0C0C0u);
        EXPECT_NE(qlmtest::PixelAt(*map, int(box.X + 12), int(box.Y + 12)), 0xFFC0C0C0u) << "an ellipse, not a box";
    }

    // Selected, Texture ticked and a picture picked from the sample.
    PickTool(wxS("Select Tool (V)"));
    ClickMap(inside);
    ASSERT_TRUE(PumpUntil([&] { return ellipse->IsSelected(); }));
    const std::vector<uint32_t> plain = Picture();
    auto* shapePanel = PaneShows<CShapePropPanel>(wxS("Shape Properties"), ItemType::Shape);
    ASSERT_NE(shapePanel, nullptr);
    wxCollapsibleSleak* texture = shapePanel->GetSection(AreaPanel::Texture);
    ASSERT_EQ(texture->GetCheckState(), wxCollapsibleSleak::CHECK_UNCHECKED);
    texture->Collapse(false);
    const int beforeTick = Step();
    qlmtest::ClickSectionBox(shapePanel, texture, wxCollapsibleSleak::CHECK_CHECKED);
    qlmtest::Flush();
    ASSERT_TRUE(PumpUntil([&] { return Step() == beforeTick + 1; }));
    ASSERT_TRUE(ellipse->CopyProperties().GetTexture().GetShow());

    wxMouseEvent press(wxEVT_LEFT_DOWN);
    press.SetEventObject(shapePanel->GetTextureSample());
    shapePanel->GetTextureSample()->GetEventHandler()->ProcessEvent(press);
    CTexturePickerDlg* picker = shapePanel->GetTexturePicker();
    ASSERT_TRUE(PumpUntil([&] { return picker->IsShown(); }));
    // The first set chosen in the picker's list of sets.
    wxChoice* setChoice = picker->GetSetChoice();
    ASSERT_GT(setChoice->GetCount(), 0u);
    setChoice->SetSelection(0);
    wxCommandEvent setChosen(wxEVT_CHOICE, ID_TEXTURE_PICKER_SETS);
    setChosen.SetInt(0);
    setChosen.SetEventObject(setChoice);
    picker->GetEventHandler()->ProcessEvent(setChosen);
    wxListCtrl* pictures = picker->GetPictureList();
    ASSERT_GT(pictures->GetItemCount(), 1);
    const wxString held = ellipse->CopyProperties().GetTexture().GetName();
    const long choice = pictures->GetItemText(0) == held ? 1 : 0;
    const wxString chosen = pictures->GetItemText(choice);
    wxListEvent choose(wxEVT_LIST_ITEM_SELECTED, ID_TEXTURE_PICKER_LIST);
    choose.m_itemIndex = choice;
    choose.SetEventObject(pictures);
    picker->GetEventHandler()->ProcessEvent(choose);
    ASSERT_TRUE(PumpUntil([&] { return ellipse->CopyProperties().GetTexture().GetName() == chosen; }));
    EXPECT_EQ(ellipse->CopyProperties().GetTexture().GetFolder(),
              frame->GetTextureLibrary()->GetFolderName(picker->GetShownSet(), 0));
    const std::vector<uint32_t> textured = Picture();
    EXPECT_FALSE(textured == plain) << "the texture shows over the fill";
    const int afterTexture = Step();

    // A rose placed, then two levels and no outer circle in its panel.
    PickTool(wxS("Windrose Tool (R)"));
    const PointF roseAt = At(200, 0);
    ClickMap(roseAt);
    ASSERT_TRUE(PumpUntil([&] { return OnlyRose() != nullptr; }));
    const PointF c = OnlyRose()->GetCenter(nullptr);
    const double ring = OnlyRose()->CopyProperties().GetOuterCircle();
    {
        std::unique_ptr<Gdiplus::Bitmap> map = Render();
        ASSERT_NE(map, nullptr);
        EXPECT_EQ(RaysCrossed(*map, c, 150), 32);
        ASSERT_TRUE(OnlyRose()->CopyProperties().GetOuterCircleOutline().GetShow());
        EXPECT_TRUE(DarkAlong(*map, c, 5, ring - 4, ring + 4)) << "the outer ring between two rays";
    }
    const std::vector<uint32_t> placed = Picture();
    PickTool(wxS("Select Tool (V)"));
    ClickMap(PointF(c.X + 150, c.Y));
    ASSERT_TRUE(PumpUntil([&] { return OnlyRose() && OnlyRose()->IsSelected(); }));
    auto* rosePanel = PaneShows<CWindrosePropPanel>(wxS("Windrose Properties"), ItemType::Windrose);
    ASSERT_NE(rosePanel, nullptr);
    const int beforeRose = Step();
    wxChoice* levels = rosePanel->GetLevelsChoice();
    levels->SetSelection(1);
    wxCommandEvent chosenLevels(wxEVT_CHOICE, levels->GetId());
    chosenLevels.SetInt(1);
    chosenLevels.SetEventObject(levels);
    levels->GetEventHandler()->ProcessEvent(chosenLevels);
    qlmtest::ClickSectionBox(rosePanel, rosePanel->GetSection(CWindrosePropPanel::OuterCircle),
                             wxCollapsibleSleak::CHECK_UNCHECKED);
    EXPECT_EQ(Step(), beforeRose) << "the change waits for the pause";
    ASSERT_TRUE(PumpUntil([&] { return Step() == beforeRose + 1; }));
    qlmtest::Flush();
    EXPECT_EQ(Step(), beforeRose + 1) << "one step for both";
    EXPECT_EQ(OnlyRose()->CopyProperties().GetLevel(), 1);
    EXPECT_FALSE(OnlyRose()->CopyProperties().GetOuterCircleOutline().GetShow());
    {
        std::unique_ptr<Gdiplus::Bitmap> map = Render();
        ASSERT_NE(map, nullptr);
        EXPECT_EQ(RaysCrossed(*map, c, 150), 8);
        EXPECT_FALSE(DarkAlong(*map, c, 5, ring - 4, ring + 4)) << "no outer ring";
    }
    const std::vector<uint32_t> edited = Picture();

    // Undo each, then redo them.
    Command(kUndo);
    ASSERT_TRUE(PumpUntil([&] { return Step() == beforeRose; }));
    EXPECT_EQ(OnlyRose()->CopyProperties().GetLevel(), 3);
    EXPECT_TRUE(Picture() == placed);
    Command(kUndo);
    ASSERT_TRUE(PumpUntil([&] { return Step() == afterTexture; }));
    EXPECT_EQ(OnlyRose(), nullptr);
    EXPECT_TRUE(Picture() == textured);
    // The tick and the pick (one step or two).
    for (int step = afterTexture; step > beforeTick; --step)
        Command(kUndo);
    ASSERT_TRUE(PumpUntil([&] { return Step() == beforeTick; }));
    EXPECT_FALSE(dynamic_cast<CShapeItem*>(OfType(ItemType::Shape).front())->CopyProperties().GetTexture().GetShow());
    EXPECT_TRUE(Picture() == plain) << "the ellipse as it was drawn";
    for (int step = beforeTick; step <= beforeRose; ++step)
        Command(kRedo);
    ASSERT_TRUE(PumpUntil([&] { return Step() == beforeRose + 1; }));
    EXPECT_TRUE(Picture() == edited);

    for (const char* extension : {"qlm", "qlmx"}) {
        SCOPED_TRACE(extension);
        SaveCloseReopen(extension);
        ASSERT_NE(view, nullptr);
        ZoomAsTheTestsDo();
        ASSERT_NE(OnlyRose(), nullptr);
        EXPECT_EQ(OnlyRose()->CopyProperties().GetLevel(), 1);
        ASSERT_EQ(OfType(ItemType::Shape).size(), 1u);
        EXPECT_EQ(dynamic_cast<CShapeItem*>(OfType(ItemType::Shape).front())->CopyProperties().GetTexture().GetName(),
                  chosen);
        EXPECT_TRUE(Picture() == edited) << "the same pixels";
    }
}

// A box drawn about two shapes beside a windrose whose rays cross the whole
// map takes the shapes, not the rose: a box meets a windrose by its rose.
// Pasted with Ctrl+V at a point by the map's top edge, the copies go as a
// whole within the map, the rose's copy too when it comes along.
TEST_F(ShapeWindroseFirstUse, ABoxTakesARoseByItsRoseAndAPasteAtTheEdgeStaysOnTheMap)
{
    ASSERT_NO_FATAL_FAILURE(NewMapAboutTheCanvasMiddle());
    const wxSize mapSize = view->GetMapSettings().Size;
    const RectF map(0, 0, Gdiplus::REAL(mapSize.x), Gdiplus::REAL(mapSize.y));

    PickTool(wxS("Shape Tool (B)"));
    DragMap(At(-300, -80), At(-230, 0));
    DragMap(At(-200, -80), At(-130, 0));
    ASSERT_TRUE(PumpUntil([&] { return OfType(ItemType::Shape).size() == 2; }));
    PickTool(wxS("Windrose Tool (R)"));
    ClickMap(At(200, 0));
    ASSERT_TRUE(PumpUntil([&] { return OnlyRose() != nullptr; }));
    CWindroseItem* rose = OnlyRose();
    ASSERT_GT(rose->GetBounds(false).Width, float(mapSize.x)) << "the rays cross the map";

    const auto selected = [&](ItemType type) {
        int count = 0;
        for (CItem* item : OfType(type))
            count += item->IsSelected();
        return count;
    };
    const auto pasteByTheTopEdge = [&] {
        view->Commands().Clipboard().PasteByCommand(true, PointF(centre.X, 10));
        qlmtest::Flush();
    };
    // (Within half a unit: the moves are made in floats.)
    const auto onTheMap = [&](CItem* item) {
        RectF own = item->GetOwnBounds();
        own.Inflate(-0.5f, -0.5f);
        return own.X >= map.X && own.Y >= map.Y && own.GetRight() <= map.GetRight() &&
               own.GetBottom() <= map.GetBottom();
    };

    {
        SCOPED_TRACE("the shapes alone");
        PickTool(wxS("Box Select Tool (M)"));
        DragMap(At(-320, -100), At(-110, 20));
        EXPECT_EQ(selected(ItemType::Shape), 2);
        EXPECT_EQ(selected(ItemType::Windrose), 0) << "the rays took the rose";
        Command(wxID_COPY);
        pasteByTheTopEdge();
        ASSERT_EQ(OfType(ItemType::Shape).size(), 4u);
        for (CItem* shape : OfType(ItemType::Shape))
            EXPECT_TRUE(onTheMap(shape)) << shape->GetBounds(false).Y;
        const std::vector<CItem*> shapes = OfType(ItemType::Shape);
        EXPECT_NEAR(shapes[3]->GetBounds(false).X - shapes[2]->GetBounds(false).X,
                    shapes[1]->GetBounds(false).X - shapes[0]->GetBounds(false).X, 1)
            << "the copies keep their places";
    }
    {
        SCOPED_TRACE("the shapes with the rose");
        PickTool(wxS("Box Select Tool (M)"));
        DragMap(At(-320, -100), At(220, 20));
        EXPECT_EQ(selected(ItemType::Windrose), 1);
        Command(wxID_COPY);
        pasteByTheTopEdge();
        ASSERT_EQ(OfType(ItemType::Windrose).size(), 2u);
        for (CItem* item : OfType(ItemType::Shape))
            EXPECT_TRUE(onTheMap(item)) << item->GetBounds(false).Y;
        for (CItem* item : OfType(ItemType::Windrose))
            EXPECT_TRUE(onTheMap(item)) << item->GetOwnBounds().Y;
    }
}

// A click on a shape under a ray of a windrose whose rays cross the map
// picks the shape, and the next drag moves the shape, not the rose; a click
// on the rose picks the rose.
TEST_F(ShapeWindroseFirstUse, AClickUnderARayPicksWhatItIsOnAndTheRoseByItsRose)
{
    ASSERT_NO_FATAL_FAILURE(NewMapAboutTheCanvasMiddle());
    PickTool(wxS("Shape Tool (B)"));
    DragMap(At(-300, -40), At(-200, 40));
    ASSERT_TRUE(PumpUntil([&] { return OfType(ItemType::Shape).size() == 1; }));
    PickTool(wxS("Windrose Tool (R)"));
    ClickMap(At(200, 0));
    ASSERT_TRUE(PumpUntil([&] { return OnlyRose() != nullptr; }));
    CWindroseItem* rose = OnlyRose();
    CItem* shape = OfType(ItemType::Shape)[0];
    const PointF c = rose->GetCenter(rose->GetPath());
    // On the shape, on the rose's westward ray (within its pen), far out
    // of the rose's circle.
    const PointF onRay(At(-250, 0).X, c.Y);
    ASSERT_TRUE(shape->HitTest(onRay, CViewContext(view->GetViewContext())));
    ASSERT_GT(c.X - onRay.X, rose->GetRoseRadius() + 50);
    const std::vector<PointF> roseAt = rose->GetPath()->GetPoints();

    PickTool(wxS("Select Tool (V)"));
    ClickMap(onRay);
    ASSERT_TRUE(PumpUntil([&] { return shape->IsSelected(); }));
    EXPECT_FALSE(rose->IsSelected());
    const RectF before = shape->GetBounds(false);
    PickTool(wxS("Transform Tool (T)"));
    DragMap(onRay, PointF(onRay.X + 30, onRay.Y + 20));
    qlmtest::Flush();
    EXPECT_NEAR(shape->GetBounds(false).X, before.X + 30, 1) << "the shape moved";
    EXPECT_TRUE(OnlyRose()->GetPath()->GetPoints() == roseAt) << "the rose stayed";

    PickTool(wxS("Select Tool (V)"));
    ClickMap(c);
    ASSERT_TRUE(PumpUntil([&] { return OnlyRose()->IsSelected(); }));
    EXPECT_FALSE(OfType(ItemType::Shape)[0]->IsSelected());
}

}  // namespace
