// Wall towers as a new user places them, with real input through the
// program's frame: a city wall drawn with its tool; the Wall Tower Tool
// from the palette shows the tower on the wall under the pointer and a
// click stands it there; a click beside the wall is refused with a word; a
// point of the wall dragged with the Edit Shape tool takes it along; Undo
// and Redo step through it all, and the map saved in both forms opens with
// the same towers and pixels. Every edit of a wall and its towers (the
// wall moved, stretched without its towers, mirrored, restyled; a tower
// slid, added, taken away) is undone and redone to the wall, picture and
// file it made, with every tower on its wall; Undo of a corner's drags
// gives every tower back its place, turn and picture. At 100 % the window
// shows a wall as the map renders headless after the tower that sets its
// top is deleted, moved or resized, and after Undo and Redo of each.
#include <gtest/gtest.h>

#include "document/AtlavantDoc.h"
#include "document/UpdateMgr.h"
#include "items/citywall/CityWallItem.h"
#include "items/landmass/LandmassItem.h"
#include "items/walltower/WallTowerItem.h"
#include "maprender/MapRenderer.h"
#include "records/ToolId.h"
#include "render/Utilities.h"
#include "ui/panels/WallTowerPropPanel.h"
#include "ui/toolbars/TransformToolbar.h"
#include "view/PropertyRoutes.h"

#include <wx/uiaction.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "app/FirstUseFixture.h"
#include "app/MapStateCheck.h"
#include "support/GuiTestSupport.h"
#include "support/RecordArchive.h"
#include "view/ViewCommands.h"
#include "view/ViewZoom.h"

using namespace qlmtest::firstuse;

namespace {

constexpr int kNoEntryCursor = 19;
constexpr int kDeselectAll = 8029;
constexpr int kFlipHorizontal = 8035;

class WallTowerFirstUse : public FirstUse {
protected:
    PointF At(float dx, float dy) const { return PointF(centre.X + dx, centre.Y + dy); }
    int Step() const { return view->GetMapDocument()->GetUndoHistory().GetCurrent(); }
    // The towers of every city wall of the map.
    std::vector<CItem*> Towers()
    {
        std::vector<CItem*> towers;
        for (CItem* wall : ChildrenOfType(ItemType::CityWall))
            if (std::vector<CItem*>* list = CParentItem::AsParent(wall)->GetChildrenOfType(int(ItemType::WallTower)))
                towers.insert(towers.end(), list->begin(), list->end());
        return towers;
    }
    CWallTowerItem* OnlyTower()
    {
        const std::vector<CItem*> towers = Towers();
        return towers.size() == 1 ? dynamic_cast<CWallTowerItem*>(towers.front()) : nullptr;
    }
    CCityWallItem* Wall()
    {
        const std::vector<CItem*> walls = ChildrenOfType(ItemType::CityWall);
        return walls.size() == 1 ? static_cast<CCityWallItem*>(walls.front()) : nullptr;
    }
    // The point of the wall's segment from its point i to the next at t of
    // the way (the middle of the first by default).
    PointF OnWall(size_t i = 0, float t = 0.5f)
    {
        const std::vector<PointF> points = Wall()->GetPath()->GetPoints();
        return PointF(points[i].X + t * (points[i + 1].X - points[i].X),
                      points[i].Y + t * (points[i + 1].Y - points[i].Y));
    }
    // How far the point lies from the wall's centre line.
    double OffWall(const PointF& p)
    {
        std::unique_ptr<Gdiplus::GraphicsPath> line(Wall()->GetPath()->Clone());
        line->Flatten(nullptr, 0.25f);
        const std::vector<PointF> points = line->GetPoints();
        double nearest = std::numeric_limits<double>::infinity();
        for (size_t i = 0; i + 1 < points.size(); ++i) {
            const double dx = double(points[i + 1].X) - points[i].X, dy = double(points[i + 1].Y) - points[i].Y;
            const double t = std::clamp(((p.X - points[i].X) * dx + (p.Y - points[i].Y) * dy) / (dx * dx + dy * dy),
                                        0.0, 1.0);
            nearest = std::min(nearest, std::hypot(points[i].X + t * dx - p.X, points[i].Y + t * dy - p.Y));
        }
        return nearest;
    }
    // The wall selected alone by a click on it (on its first segment at t
    // of the way, away from its towers).
    void SelectWall(float t = 0.5f)
    {
        PickTool(wxS("Select Tool (V)"));
        Command(kDeselectAll);
        ClickMap(OnWall(0, t));
        ASSERT_TRUE(PumpUntil([&] { return Wall()->IsSelected(); }));
    }
    void SelectTower(size_t i)
    {
        PickTool(wxS("Select Tool (V)"));
        Command(kDeselectAll);
        CItem* tower = Towers().at(i);
        ClickMap(tower->GetPosition());
        ASSERT_TRUE(PumpUntil([&] { return tower->IsSelected(); }));
    }
    // The tower selected and the Delete key typed on the canvas.
    void DeleteTower(size_t i)
    {
        ASSERT_NO_FATAL_FAILURE(SelectTower(i));
        view->GetCanvas()->SetFocus();
        qlmtest::Flush();
        wxUIActionSimulator().Char(WXK_DELETE);
    }
    // An edit of a table of them, by name.
    struct Edit {
        const char* name;
        std::function<void()> make;
    };
    // A left click at a map point with a key held (Control adds a point
    // under Edit Shape, Alt deletes one).
    void ClickMapWith(int key, const PointF& p)
    {
        wxUIActionSimulator sim;
        HoverMap(p);
        sim.KeyDown(key);
        qlmtest::Flush();
        ClickMap(p);
        sim.KeyUp(key);
        qlmtest::Flush();
    }
    // A drag with Shift held from the press on: Edit Shape moves the point
    // under the press without its move mode.
    void ShiftDragMap(const PointF& from, const PointF& to)
    {
        wxUIActionSimulator sim;
        HoverMap(from);
        sim.KeyDown(WXK_SHIFT);
        qlmtest::Flush();
        DragMap(from, to);
        sim.KeyUp(WXK_SHIFT);
        qlmtest::Flush();
    }
    // The wall of a user's report on a City map of 4000 x 3000, seen whole:
    // corners at (850, 450), (2650, 450) and (2650, 2050), drawn with its
    // tool, and the towers clicked at the points given.
    void DrawReportedWall(std::initializer_list<PointF> towers,
                          std::initializer_list<PointF> corners = {kReportStart, kReportCorner, kReportEnd})
    {
        ASSERT_NO_FATAL_FAILURE(NewCityThemedMap(wxSize(4000, 3000)));
        ShowReportedTown();
        PickTool(wxS("City Wall Tool"));
        for (const PointF& p : corners)
            ClickMap(p);
        RightClickMap(*(corners.end() - 1));
        ASSERT_TRUE(PumpUntil([&] { return Wall() != nullptr; }));
        PickTool(wxS("Wall Tower Tool"));
        for (const PointF& p : towers) {
            const size_t before = Towers().size();
            ClickMap(p);
            ASSERT_TRUE(PumpUntil([&] { return Towers().size() == before + 1; })) << p.X << ", " << p.Y;
        }
    }
    // The reported town whole in the window, with room around it.
    void ShowReportedTown()
    {
        const wxRect free = FreeCanvasRect();
        view->Commands().Zoom().ZoomAboutPoint(PointF(1850, 1250),
                                               std::min(free.width / 2600.0, free.height / 2300.0));
        unitsPerPixel = int(std::ceil(1 / view->GetZoom()));
        qlmtest::Settle();
    }
    static inline const PointF kReportStart{850, 450};
    static inline const PointF kReportCorner{2650, 450};
    static inline const PointF kReportEnd{2650, 2050};
    // Where the towers stand and how they are turned, and the whole map's
    // pixels.
    struct Town {
        std::vector<PointF> at;
        std::vector<double> turned;
        std::vector<Gdiplus::ARGB> pixels;
    };
    Town TakeTown()
    {
        Town town;
        for (CItem* tower : Towers()) {
            town.at.push_back(tower->GetPosition());
            town.turned.push_back(static_cast<CWallTowerItem*>(tower)->GetRotation());
        }
        town.pixels = Pixels(RenderedMap().get());
        return town;
    }
    // The towers of two towns stand alike and their maps show the same
    // pixels.
    static void ExpectSameTown(const Town& a, const Town& b, const char* what)
    {
        SCOPED_TRACE(what);
        ASSERT_EQ(a.at.size(), b.at.size());
        for (size_t i = 0; i < a.at.size(); ++i) {
            EXPECT_NEAR(a.at[i].X, b.at[i].X, 0.01) << "tower " << i;
            EXPECT_NEAR(a.at[i].Y, b.at[i].Y, 0.01) << "tower " << i;
            EXPECT_NEAR(a.turned[i], b.turned[i], 1e-6) << "tower " << i;
        }
        ASSERT_EQ(a.pixels.size(), b.pixels.size());
        size_t differ = 0;
        for (size_t i = 0; i < a.pixels.size(); ++i)
            differ += a.pixels[i] != b.pixels[i];
        EXPECT_EQ(differ, 0u) << "pixels that differ";
    }
    // What an edit leaves of the wall: its record as the history holds it
    // (with its towers and its kept outline), the map's picture and the
    // map's file.
    struct Made {
        std::string record;
        std::vector<uint32_t> pixels;
        std::string file;
    };
    Made Take()
    {
        Made made;
        CCityWallItem* wall = Wall();
        made.record = qlmtest::WriteBinary(
            [&](CMapArchive& ar) { wall->Serialize(ar, 0, CMapArchive::kFormatMinor, true); });
        made.pixels = MapPicture();
        const wxString file = wxString(m_home) + wxS("/walls.qlm");
        EXPECT_TRUE(view->GetDocument()->OnSaveDocument(file));
        std::ifstream read(file.fn_str(), std::ios::binary);
        made.file.assign(std::istreambuf_iterator<char>(read), std::istreambuf_iterator<char>());
        EXPECT_FALSE(made.file.empty());
        return made;
    }
    // What the X server shows of the canvas over the map, the selection let
    // go and the pointer away, against the same map area rendered headless
    // at the window's zoom (100 %): all but a few pixels along the edges
    // of what is drawn come within 8 levels.
    void ExpectShownAsRendered(const char* when)
    {
        Command(kDeselectAll);
        wxUIActionSimulator().MouseMove(frame->GetScreenRect().GetBottomRight() + wxPoint(20, 20));
        const Shot shown = TakeAsShown();
        ASSERT_EQ(view->GetZoom(), 1.0);
        const PointF origin = view->DeviceToMap(PointF(0, 0));
        Gdiplus::Bitmap rendered(shown.size.x, shown.size.y, Gdiplus::PixelFormat32bppPARGB);
        {
            Gdiplus::Graphics g(&rendered);
            CMapRenderer renderer(view->GetMapDocument(), frame->GetTextureLibrary(), frame->GetBorderLibrary());
            ASSERT_TRUE(renderer.RenderArea(g, origin, wxS("png"), 1.0, nullptr));
        }
        const std::vector<Gdiplus::ARGB> pixels = Pixels(&rendered);
        ASSERT_EQ(pixels.size(), size_t(shown.size.x) * size_t(shown.size.y));
        const wxSize map = view->GetMapSettings().Size;
        int compared = 0, differ = 0;
        for (int y = 0; y < shown.size.y; ++y)
            for (int x = 0; x < shown.size.x; ++x) {
                const PointF p(origin.X + x + 0.5f, origin.Y + y + 0.5f);
                if (p.X < 0 || p.Y < 0 || p.X > map.x || p.Y > map.y)
                    continue;
                const Gdiplus::ARGB c = pixels[size_t(y) * size_t(shown.size.x) + size_t(x)];
                const qlmtest::Rgb headless{int((c >> 16) & 0xFF), int((c >> 8) & 0xFF), int(c & 0xFF)};
                const qlmtest::Rgb& window = shown.At(x, y);
                ++compared;
                differ += std::abs(window.r - headless.r) > 8 || std::abs(window.g - headless.g) > 8 ||
                          std::abs(window.b - headless.b) > 8;
            }
        EXPECT_GT(compared, shown.size.x * shown.size.y / 2) << when;
        EXPECT_LE(differ, compared / 1000) << when << ": " << differ << " of " << compared << " pixels differ";
    }
};

TEST_F(WallTowerFirstUse, ATowerIsPlacedSlidFollowsItsWallAndIsKept)
{
    ASSERT_NE(DrawPentagon(300), nullptr);
    view->Commands().Zoom().ZoomAboutPoint(centre, 1.0);
    unitsPerPixel = 1;
    qlmtest::Settle();

    // A straight city wall, drawn left to right.
    PickTool(wxS("City Wall Tool"));
    ClickMap(At(-150, 0));
    ClickMap(At(150, 0));
    RightClickMap(At(150, 0));
    ASSERT_TRUE(PumpUntil([&] { return ChildrenOfType(ItemType::CityWall).size() == 1; }));

    // Over the wall the tower shows where it would stand: its edge crosses
    // the wall's grey band on either side of it.
    PickTool(wxS("Wall Tower Tool"));
    ASSERT_EQ(frame->GetViewContext().ToolId, TOOL_WALL_TOWER);
    HoverMap(At(-50, 60));
    EXPECT_EQ(view->GetViewContext().CursorId, kNoEntryCursor);
    HoverMap(At(-50, 10));
    EXPECT_NE(view->GetViewContext().CursorId, kNoEntryCursor);
    EXPECT_EQ(ShownAt(At(-75, 0), 0xFF828282u), 0xFF828282u) << "the preview's edge across the band";

    const int beforeTower = Step();
    ClickMap(At(-50, 10));
    ASSERT_TRUE(PumpUntil([&] { return OnlyTower() != nullptr; }));
    EXPECT_EQ(Step(), beforeTower + 1);
    CWallTowerItem* tower = OnlyTower();
    EXPECT_NEAR(tower->GetPosition().X, centre.X - 50, Reach());
    EXPECT_NEAR(tower->GetPosition().Y, centre.Y, 0.01);
    EXPECT_DOUBLE_EQ(tower->GetRotation(), 180);

    // Beside the wall: the message, and no tower.
    std::vector<wxString> messages;
    {
        qlmtest::UserHook hook(wxID_OK, [&](wxDialog* dialog) { messages.push_back(qlmtest::MessageOf(dialog)); });
        ClickMap(At(60, 90));
        qlmtest::Settle();
    }
    EXPECT_EQ(messages, std::vector<wxString>{wxS("This item can only be placed on a city wall item.")});
    EXPECT_EQ(Towers().size(), 1u);
    EXPECT_EQ(Step(), beforeTower + 1);

    // A click on the tower selects it; the Transform tool slides it along
    // its wall, one step.
    PickTool(wxS("Select Tool (V)"));
    ClickMap(At(-50, 0));
    ASSERT_TRUE(PumpUntil([&] { return tower->IsSelected(); }));
    EXPECT_FALSE(ChildrenOfType(ItemType::CityWall)[0]->CItem::IsSelected());
    PickTool(wxS("Transform Tool (T)"));
    const int beforeSlide = Step();
    DragMap(At(-50, 0), At(10, 6));
    ASSERT_TRUE(PumpUntil([&] { return Step() == beforeSlide + 1; }));
    tower = OnlyTower();
    ASSERT_NE(tower, nullptr);
    EXPECT_NEAR(tower->GetPosition().X, centre.X + 10, 2 * Reach());
    EXPECT_NEAR(tower->GetPosition().Y, centre.Y, 0.01) << "still on the wall";

    // The wall's right end dragged down: the tower stands on the wall's new
    // line, turned with it.
    PickTool(wxS("Select Tool (V)"));
    Command(kDeselectAll);
    ClickMap(At(120, 0));
    ASSERT_TRUE(PumpUntil([&] { return ChildrenOfType(ItemType::CityWall)[0]->IsSelected(); }));
    PickEditShapeToMovePoints();
    const int beforeEdit = Step();
    DragMap(At(150, 0), At(150, 95));
    ASSERT_TRUE(PumpUntil([&] { return Step() == beforeEdit + 1; }));
    tower = OnlyTower();
    ASSERT_NE(tower, nullptr);
    const PointF on = tower->GetPosition();
    EXPECT_NEAR(on.X, centre.X + 10, 40);
    EXPECT_NEAR(on.Y - centre.Y, (on.X - (centre.X - 150)) * 95 / 300, 2 * Reach());
    EXPECT_GT(tower->GetRotation(), 180);

    PickTool(wxS("Select Tool (V)"));
    Command(kDeselectAll);
    const std::vector<uint32_t> pixels = MapPicture();
    const PointF kept = tower->GetPosition();

    // Undo takes the edit, the slide and the tower back; Redo makes them
    // again.
    for (int i = 0; i < 3; ++i)
        Command(kUndo);
    ASSERT_TRUE(PumpUntil([&] { return Towers().empty(); }));
    for (int i = 0; i < 3; ++i)
        Command(kRedo);
    ASSERT_TRUE(PumpUntil([&] { return OnlyTower() != nullptr; }));
    EXPECT_TRUE(OnlyTower()->GetPosition().Equals(kept));

    CheckEachReopenedForm([&](int) {
        CWallTowerItem* reopened = OnlyTower();
        ASSERT_NE(reopened, nullptr);
        EXPECT_TRUE(reopened->GetPosition().Equals(kept));
        EXPECT_TRUE(MapPicture() == pixels) << "the same pixels";
    });
}

// A tower on a corner of its wall, and one on its end, stay on them when
// Edit Shape drags that point; a tower between them keeps its place on the
// wall.
TEST_F(WallTowerFirstUse, TowersOnADraggedCornerOrEndGoWithIt)
{
    ASSERT_NE(DrawPentagon(300), nullptr);
    AtFullSizeAboutCentre();
    PickTool(wxS("City Wall Tool"));
    for (const PointF& p : {At(-150, -100), At(0, -100), At(0, 50)})
        ClickMap(p);
    RightClickMap(At(0, 50));
    ASSERT_TRUE(PumpUntil([&] { return Wall() != nullptr; }));
    PickTool(wxS("Wall Tower Tool"));
    for (const PointF& p : {At(0, -100), At(0, 50), At(-75, -100)}) {
        const size_t before = Towers().size();
        ClickMap(p);
        ASSERT_TRUE(PumpUntil([&] { return Towers().size() == before + 1; }));
    }

    struct Drag {
        const char* what;
        PointF from, to;
        size_t tower;
    };
    for (const Drag& drag : {Drag{"the corner", At(0, -100), At(40, -140), 0},
                             Drag{"the end", At(0, 50), At(-30, 80), 1}}) {
        SCOPED_TRACE(drag.what);
        PickTool(wxS("Select Tool (V)"));
        Command(kDeselectAll);
        ClickMap(At(-110, -100));
        ASSERT_TRUE(PumpUntil([&] { return Wall()->IsSelected(); }));
        PickEditShapeToMovePoints();
        const PointF between = Towers()[2]->GetPosition();
        const int before = Step();
        DragMap(drag.from, drag.to);
        ASSERT_TRUE(PumpUntil([&] { return Step() == before + 1; }));
        const PointF at = Towers()[drag.tower]->GetPosition();
        EXPECT_NEAR(at.X, drag.to.X, Reach());
        EXPECT_NEAR(at.Y, drag.to.Y, Reach());
        EXPECT_LT(OffWall(Towers()[2]->GetPosition()), 0.01);
        EXPECT_NEAR(Towers()[2]->GetPosition().X, between.X, 25) << "the tower between stays about where it was";
    }
}

// Each edit undone and redone gives back the wall's record, the picture
// and the file it made; the towers stand on their wall after each.
TEST_F(WallTowerFirstUse, EveryEditOfAWallAndItsTowersComesBackWholeFromUndoAndRedo)
{
    ASSERT_NE(DrawPentagon(300), nullptr);
    AtFullSizeAboutCentre();

    // A wall with a bend, two towers on its first segment and one on the
    // second.
    PickTool(wxS("City Wall Tool"));
    ClickMap(At(-130, -40));
    ClickMap(At(110, -40));
    ClickMap(At(110, 60));
    RightClickMap(At(110, 60));
    ASSERT_TRUE(PumpUntil([&] { return Wall() != nullptr; }));
    PickTool(wxS("Wall Tower Tool"));
    for (const PointF& p : {At(-100, -40), At(60, -40), At(110, 20)}) {
        const size_t before = Towers().size();
        ClickMap(p);
        ASSERT_TRUE(PumpUntil([&] { return Towers().size() == before + 1; }));
    }
    auto* transformBar =
        dynamic_cast<CTransformToolbar*>(frame->GetToolOptionsPane()->FindToolbar(0, TOOL_TRANSFORM));
    ASSERT_NE(transformBar, nullptr);
    auto withChildren = [&](bool on) {
        PickTool(wxS("Transform Tool (T)"));
        qlmtest::Tick(transformBar, CTransformToolbar::ID_CHILDREN, on);
        ASSERT_TRUE(PumpUntil([&] { return view->GetViewContext().SelectionSettings.ApplyToChildren == on; }));
    };
    auto dragWall = [&](float dx, float dy) {
        SelectWall();
        PickTool(wxS("Transform Tool (T)"));
        const PointF first = Wall()->GetPath()->GetPoints()[0];
        const int before = Step();
        DragMap(OnWall(), PointF(OnWall().X + dx, OnWall().Y + dy));
        ASSERT_TRUE(PumpUntil([&] { return Step() == before + 1; }));
        const PointF moved = Wall()->GetPath()->GetPoints()[0];
        EXPECT_NEAR(moved.X - first.X, dx, Reach());
        EXPECT_NEAR(moved.Y - first.Y, dy, Reach());
    };

    const Edit edits[] = {
        {"the wall moved with its towers", [&] { dragWall(13, 21); }},
        {"the wall stretched without its towers",
         [&] {
             // The Transform tool's Children box unticked: the towers take
             // the stretched wall again.
             withChildren(false);
             SelectWall();
             PickTool(wxS("Transform Tool (T)"));
             const RectF box = Wall()->GetSelectionBoxRect();
             const PointF corner(box.X + box.Width, box.Y + box.Height);
             const int before = Step();
             DragMap(corner, PointF(corner.X + 30, corner.Y + 15));
             ASSERT_TRUE(PumpUntil([&] { return Step() == before + 1; }));
             EXPECT_GT(Wall()->GetSelectionBoxRect().Width, box.Width + 15);
         }},
        {"the wall mirrored",
         [&] {
             withChildren(true);
             SelectWall();
             Command(kFlipHorizontal);
         }},
        {"a tower slid along the wall",
         [&] {
             SelectTower(0);
             PickTool(wxS("Transform Tool (T)"));
             const PointF at = Towers()[0]->GetPosition();
             DragMap(at, PointF(at.X + 30, at.Y + 5));
         }},
        {"a tower added",
         [&] {
             PickTool(wxS("Wall Tower Tool"));
             ClickMap(OnWall(1, 0.8f));
         }},
        {"a tower taken away", [&] { DeleteTower(1); }},
        {"the wall restyled",
         [&] {
             SelectWall();
             CCityWallProperties record = Wall()->CopyProperties();
             record.SetColor(0xFF7A3B1C);
             CRoofProp roof = record.GetRoof();
             roof.SetSize(roof.GetSize() + 4);
             record.SetRoof(roof);
             view->Commands().PropertyRoutes().ApplyItemProperties(record, {int32_t(Wall()->GetId())});
         }},
    };
    for (const Edit& edit : edits) {
        SCOPED_TRACE(edit.name);
        const int before = Step();
        edit.make();
        ASSERT_TRUE(PumpUntil([&] { return Step() == before + 1; }));
        PickTool(wxS("Select Tool (V)"));
        Command(kDeselectAll);
        for (CItem* tower : Towers())
            EXPECT_LT(OffWall(tower->GetPosition()), 0.01) << "a tower off its wall";
        const Made made = Take();

        Command(kUndo);
        ASSERT_TRUE(PumpUntil([&] { return Step() == before; }));
        Command(kRedo);
        ASSERT_TRUE(PumpUntil([&] { return Step() == before + 1; }));
        Command(kDeselectAll);
        const Made again = Take();
        EXPECT_TRUE(again.record == made.record) << "the wall's record";
        EXPECT_TRUE(again.pixels == made.pixels) << "the picture";
        EXPECT_TRUE(again.file == made.file) << "the file";
    }
}

// A walled town made with the City theme: a wall with a corner, towers on
// the corner, on both of its segments and on its end. After each edit of the wall's
// shape (the corner dragged with Shift under Edit Shape, a point added
// with Control and then dragged, the corner deleted with Alt, the wall
// stretched without its towers) the towers stand, turned with the wall, as
// the map saved and opened again has them, and so they do after Undo and
// Redo; the view shows the same pixels.
TEST_F(WallTowerFirstUse, TowersFollowEachEditOfTheirWallAsTheReopenedMapHasThem)
{
    ASSERT_NO_FATAL_FAILURE(NewCityThemedMap());
    PickTool(wxS("City Wall Tool"));
    for (const PointF& p : {At(-300, -200), At(250, -200), At(250, 220)})
        ClickMap(p);
    RightClickMap(At(250, 220));
    ASSERT_TRUE(PumpUntil([&] { return Wall() != nullptr; }));
    // The first tower clicked a few units inside the corner, the last just
    // past the wall's end: both stand there.
    PickTool(wxS("Wall Tower Tool"));
    for (const PointF& p : {At(246, -195), At(-150, -200), At(100, -200), At(250, 100), At(254, 224)}) {
        const size_t before = Towers().size();
        ClickMap(p);
        ASSERT_TRUE(PumpUntil([&] { return Towers().size() == before + 1; })) << p.X << ", " << p.Y;
    }
    EXPECT_LT(CUtilities::GetDistance(Towers().back()->GetPosition(), At(250, 220)), 0.01) << "at the end";
    EXPECT_LT(CUtilities::GetDistance(Towers().front()->GetPosition(), At(250, -200)), 8) << "at the corner";
    auto corner = [&] { return Wall()->GetPath()->GetPoints().at(1); };
    auto editShape = [&] {
        SelectWall(0.05f);
        PickTool(wxGetTranslation(FindToolInfo(TOOL_EDIT_SHAPE)->tooltip));
    };
    auto* transformBar =
        dynamic_cast<CTransformToolbar*>(frame->GetToolOptionsPane()->FindToolbar(0, TOOL_TRANSFORM));
    ASSERT_NE(transformBar, nullptr);

    const Edit edits[] = {
        {"the corner dragged with Shift",
         [&] {
             editShape();
             const PointF from = corner();
             const PointF to(from.X + 60, from.Y - 40);
             ShiftDragMap(from, to);
             // The tower set at the corner goes with it.
             const PointF at = Towers().at(0)->GetPosition();
             EXPECT_NEAR(at.X, to.X, 2 * Reach());
             EXPECT_NEAR(at.Y, to.Y, 2 * Reach());
         }},
        {"a point added with Control",
         [&] {
             editShape();
             ClickMapWith(WXK_CONTROL, OnWall(1, 0.5f));
         }},
        {"the added point dragged with Shift",
         [&] {
             editShape();
             ASSERT_EQ(Wall()->GetPath()->GetPointCount(), 4);
             const PointF added = Wall()->GetPath()->GetPoints()[2];
             ShiftDragMap(added, PointF(added.X + 50, added.Y + 10));
         }},
        {"the corner deleted with Alt",
         [&] {
             editShape();
             ClickMapWith(WXK_ALT, corner());
         }},
        {"the wall stretched without its towers",
         [&] {
             PickTool(wxS("Transform Tool (T)"));
             qlmtest::Tick(transformBar, CTransformToolbar::ID_CHILDREN, false);
             ASSERT_TRUE(PumpUntil([&] { return !view->GetViewContext().SelectionSettings.ApplyToChildren; }));
             SelectWall(0.05f);
             PickTool(wxS("Transform Tool (T)"));
             const RectF box = Wall()->GetSelectionBoxRect();
             const PointF from(box.X + box.Width, box.Y);
             DragMap(from, PointF(from.X + 40, from.Y - 60));
         }},
    };
    for (const Edit& edit : edits) {
        SCOPED_TRACE(edit.name);
        const int before = Step();
        const std::vector<PointF> line = Wall()->GetPath()->GetPoints();
        ASSERT_NO_FATAL_FAILURE(edit.make());
        ASSERT_TRUE(PumpUntil([&] { return Step() > before; }));
        EXPECT_NE(Wall()->GetPath()->GetPoints(), line) << "the wall changed";
        PickTool(wxS("Select Tool (V)"));
        Command(kDeselectAll);
        const int after = Step();
        for (CItem* tower : Towers())
            EXPECT_LT(OffWall(tower->GetPosition()), 0.01) << "a tower off its wall";
        const Town live = TakeTown();

        while (Step() > before)
            Command(kUndo);
        while (Step() < after)
            Command(kRedo);
        ASSERT_NO_FATAL_FAILURE(ExpectSameTown(live, TakeTown(), "undone and redone"));

        SaveCloseReopen("qlm");
        ASSERT_NE(view, nullptr);
        ZoomAsTheTestsDo();
        ASSERT_NO_FATAL_FAILURE(ExpectSameTown(live, TakeTown(), "reopened"));
    }
}

// The walled town of a user's report, through the real frame: the City
// theme, a wall with corners at (850, 450), (2650, 450) and (2650, 2050),
// towers along both of its segments; under Edit Shape the corner (2650, 450)
// dragged with Shift to (2850, 330). The towers on both moved segments turn
// with the wall as the map saved and opened again has them, in the map and
// in the window, and so they do after Undo and Redo.
TEST_F(WallTowerFirstUse, TowersTurnWithTheirWallAfterItsCornerIsShiftDraggedAsTheReopenedMapHasThem)
{
    ASSERT_NO_FATAL_FAILURE(DrawReportedWall(
        {PointF(1300, 450), PointF(1750, 450), PointF(2200, 450), PointF(2650, 900), PointF(2650, 1600)}));
    const std::vector<double> unturned = TakeTown().turned;

    SelectWall(0.05f);
    PickTool(wxGetTranslation(FindToolInfo(TOOL_EDIT_SHAPE)->tooltip));
    const int before = Step();
    const PointF to(2850, 330);
    ShiftDragMap(Wall()->GetPath()->GetPoints().at(1), to);
    ASSERT_TRUE(PumpUntil([&] { return Step() == before + 1; }));
    const PointF moved = Wall()->GetPath()->GetPoints().at(1);
    ASSERT_NEAR(moved.X, to.X, 2 * Reach());
    ASSERT_NEAR(moved.Y, to.Y, 2 * Reach());
    // Still under Edit Shape, the wall let go.
    Command(kDeselectAll);
    const Town live = TakeTown();
    const Shot shown = FirstUse::Take();
    for (size_t i = 0; i < live.turned.size(); ++i)
        EXPECT_GT(std::fabs(live.turned[i] - unturned[i]), 1.0) << "tower " << i << " turned with its segment";

    Command(kUndo);
    ASSERT_TRUE(PumpUntil([&] { return Step() == before; }));
    EXPECT_EQ(TakeTown().turned, unturned) << "undone";
    Command(kRedo);
    ASSERT_TRUE(PumpUntil([&] { return Step() == before + 1; }));
    ASSERT_NO_FATAL_FAILURE(ExpectSameTown(live, TakeTown(), "undone and redone"));
    EXPECT_EQ(Unlike(shown, FirstUse::Take()), 0) << "the window, undone and redone";

    SaveCloseReopen("qlm");
    ASSERT_NE(view, nullptr);
    ShowReportedTown();
    ASSERT_NO_FATAL_FAILURE(ExpectSameTown(live, TakeTown(), "reopened"));
    EXPECT_EQ(Unlike(shown, FirstUse::Take()), 0) << "the window, reopened";
}

// The user's town of the report: the same wall with twelve towers (one on
// each end and on the corner); under Edit Shape the corner dragged with
// Shift, then a plain drag from (850, 2050) to (700, 2200). Undo gives back
// every tower's place and angle, as the towers stood before, in the map
// and in the window.
TEST_F(WallTowerFirstUse, UndoOfCornerDragsGivesBackEveryTowersPlaceAndAngle)
{
    ASSERT_NO_FATAL_FAILURE(DrawReportedWall({kReportStart, PointF(1210, 450), PointF(1570, 450), PointF(1930, 450),
                                              PointF(2290, 450), kReportCorner, PointF(2650, 720), PointF(2650, 990),
                                              PointF(2650, 1260), PointF(2650, 1530), PointF(2650, 1800),
                                              kReportEnd}));
    PickTool(wxS("Select Tool (V)"));
    Command(kDeselectAll);
    const Town before = TakeTown();
    const Shot shown = FirstUse::Take();
    const int step = Step();

    SelectWall(0.3f);
    PickTool(wxGetTranslation(FindToolInfo(TOOL_EDIT_SHAPE)->tooltip));
    ShiftDragMap(Wall()->GetPath()->GetPoints().at(1), PointF(2850, 330));
    ASSERT_TRUE(PumpUntil([&] { return Step() > step; }));
    DragMap(PointF(850, 2050), PointF(700, 2200));
    qlmtest::Settle();
    Command(kDeselectAll);
    while (Step() > step)
        Command(kUndo);
    PickTool(wxS("Select Tool (V)"));
    ASSERT_NO_FATAL_FAILURE(ExpectSameTown(before, TakeTown(), "undone"));
    EXPECT_EQ(Unlike(shown, FirstUse::Take()), 0) << "the window, undone";
}

// The walled town of a user's report at 100 %: a wall of eight corners and
// ten towers, its first corner the wall's highest point, so that the tower
// there reaches furthest up. Deleting that tower, dragging it along the
// wall and back, and typing a new Size for it in the panel each leave the
// window showing the wall as the map renders headless, and so do Undo and
// Redo of each.
TEST_F(WallTowerFirstUse, AWallShowsAsItRendersAfterItsCornerTowerIsDeletedMovedOrResized)
{
    const PointF corner(2650, 390);
    ASSERT_NO_FATAL_FAILURE(DrawReportedWall(
        {kReportStart, PointF(1450, 430), PointF(2050, 410), corner, PointF(2650, 1250), PointF(2650, 2050),
         PointF(2150, 1850), PointF(1800, 1650), PointF(1450, 1400), PointF(1150, 1150)},
        {kReportStart, corner, PointF(2650, 2050), PointF(2150, 2050), PointF(2150, 1650), PointF(1450, 1650),
         PointF(1450, 1150), PointF(850, 1150)}));
    ASSERT_EQ(Towers().size(), 10u);
    // The tower nearest the corner (clicked there at the town's zoom).
    auto cornerTower = [&] {
        size_t nearest = 0;
        for (size_t i = 1; i < Towers().size(); ++i)
            if (CUtilities::GetDistance(Towers()[i]->GetPosition(), corner) <
                CUtilities::GetDistance(Towers()[nearest]->GetPosition(), corner))
                nearest = i;
        return nearest;
    };
    ASSERT_LT(Towers()[cornerTower()]->GetBounds(false).Y, Wall()->GetBounds(false).Y + 1)
        << "the corner tower sets the wall's top";
    PickTool(wxS("Select Tool (V)"));
    Command(kDeselectAll);
    view->Commands().Zoom().ZoomAboutPoint(PointF(corner.X - 50, corner.Y + 110), 1.0);
    unitsPerPixel = 1;
    qlmtest::Settle();
    ExpectShownAsRendered("drawn");

    auto selectCornerTower = [&] { SelectTower(cornerTower()); };
    auto* const sizeField = [&] {
        selectCornerTower();
        auto* panel = dynamic_cast<CWallTowerPropPanel*>(frame->GetPropertiesPane()->GetPanel(int(ItemType::WallTower)));
        return panel ? panel->GetNumberField(CWallTowerPropPanel::ID_SIZE) : nullptr;
    }();
    ASSERT_NE(sizeField, nullptr);
    const Edit edits[] = {
        {"the corner tower deleted", [&] { DeleteTower(cornerTower()); }},
        {"the corner tower dragged along the wall and back",
         [&] {
             selectCornerTower();
             PickTool(wxS("Transform Tool (T)"));
             const PointF at = Towers()[cornerTower()]->GetPosition();
             const PointF along(at.X - 200, at.Y + 200 * 60 / 1800.0f);
             const int before = Step();
             DragMap(at, along);
             ASSERT_TRUE(PumpUntil([&] { return Step() == before + 1; }));
             ExpectShownAsRendered("the corner tower dragged along the wall");
             selectCornerTower();
             PickTool(wxS("Transform Tool (T)"));
             DragMap(Towers()[cornerTower()]->GetPosition(), at);
         }},
        {"the corner tower's Size typed in the panel",
         [&] {
             selectCornerTower();
             const int size = static_cast<CWallTowerItem*>(Towers()[cornerTower()])->CopyProperties().GetSize();
             sizeField->SetFocus();
             sizeField->SetValue(wxString::Format(wxS("%d"), size + 24));
         }},
    };
    for (const Edit& edit : edits) {
        SCOPED_TRACE(edit.name);
        const int before = Step();
        ASSERT_NO_FATAL_FAILURE(edit.make());
        ASSERT_TRUE(PumpUntil([&] { return Step() > before; }));
        const int after = Step();
        ExpectShownAsRendered("made");
        while (Step() > before)
            Command(kUndo);
        ExpectShownAsRendered("undone");
        while (Step() < after)
            Command(kRedo);
        ExpectShownAsRendered("redone");
        while (Step() > before)
            Command(kUndo);
    }
}

}  // namespace

// The tower the tool shows under the pointer is only a preview: a click
// stands one tower, one step, and what ends the tool afterwards (Escape,
// another tool by its key or on the palette) adds none where the pointer
// has moved on to. Undo then gives back the map as it was before the
// click, pixel for pixel, and Redo the map the click made.
TEST_F(WallTowerFirstUse, AClickStandsOneTowerInOneStepWhateverEndsTheToolAfterIt)
{
    ASSERT_NO_FATAL_FAILURE(DrawReportedWall({}));
    struct Ending {
        const char* what;
        std::function<void()> end;
    };
    const Ending endings[] = {
        {"Escape", [] { wxUIActionSimulator().Char(WXK_ESCAPE); }},
        {"the Select Tool's key", [] { wxUIActionSimulator().Char('v'); }},
        {"the Select Tool on the palette", [this] { PickTool(wxS("Select Tool (V)")); }},
    };
    float x = 1100;
    for (const Ending& ending : endings) {
        SCOPED_TRACE(ending.what);
        PickTool(wxS("Wall Tower Tool"));
        const std::vector<Gdiplus::ARGB> before = Pixels(RenderedMap().get());
        const int step = Step();
        const size_t towers = Towers().size();
        ClickMap(PointF(x, kReportStart.Y));
        ASSERT_TRUE(PumpUntil([&] { return Towers().size() == towers + 1; }));
        const std::vector<Gdiplus::ARGB> clicked = Pixels(RenderedMap().get());
        // The pointer moves on along the wall, the preview with it.
        HoverMap(PointF(x + 30, kReportStart.Y + 4));
        view->GetCanvas()->SetFocus();
        qlmtest::Flush();
        ending.end();
        ASSERT_TRUE(PumpUntil([&] { return frame->GetViewContext().ToolId == TOOL_SELECT; }));
        qlmtest::Settle();
        EXPECT_EQ(Towers().size(), towers + 1);
        EXPECT_EQ(Step(), step + 1);
        EXPECT_EQ(DifferingPixels(Pixels(RenderedMap().get()), clicked), 0u) << "after the click";
        Command(kUndo);
        ASSERT_TRUE(PumpUntil([&] { return Towers().size() == towers; }));
        EXPECT_EQ(DifferingPixels(Pixels(RenderedMap().get()), before), 0u) << "after Undo";
        Command(kRedo);
        ASSERT_TRUE(PumpUntil([&] { return Towers().size() == towers + 1; }));
        EXPECT_EQ(DifferingPixels(Pixels(RenderedMap().get()), clicked), 0u) << "after Redo";
        x += 400;
    }
}
