// A lit dungeon seen through the main frame: two rooms side by side, a
// corridor from inside one to inside the other through a Gap in the east
// room's wall, and a torch in the corridor by the Gap. The window's pixels
// are held to the same map rendered headless (as an export draws it), as
// the map file is opened and after the torch is dragged nearer the Gap:
// the torch lights the part of the room it reaches in both, and nothing
// beyond the corridor's walls.
#include "app/MainFrameWx.h"
#include "items/opening/DoorWinItem.h"
#include "items/wall/WallItem.h"
#include "view/PropertyRoutes.h"
#include "view/ViewCommands.h"
#include "library/MapTheme.h"
#include "maprender/MapRenderer.h"

#include "app/FirstUseFixture.h"
#include "sample/DungeonMaker.h"
#include "support/UsingSourceResources.h"

#include <array>
#include <functional>
#include <string>

using namespace qlmtest::firstuse;

namespace {

constexpr int kFitToScreen = 8101;

class LightAcrossWallsThroughTheFrame : public FirstUse {
protected:
    // The map made and saved headless, then opened through the frame.
    // A brazierRadius other than 0 is the east room's brazier's.
    void OpenCorridorByAGap(bool lightsEverywhere = false, double brazierRadius = 0)
    {
        const wxString file = wxString(m_home) + wxS("/lit.qlm");
        {
            CMapTheme theme;
            theme.LoadFromFolder(wxString(QLM_SOURCE_RESOURCES "/Themes/Dungeon"), wxS("Dungeon"));
            sample::DungeonMaker map(kSeed, 1300, 600, theme);
            ASSERT_NE(map.Outline<CRoomItem>(ItemType::ClosedArea, {{100, 100}, {500, 100}, {500, 500}, {100, 500}},
                                             L"West"),
                      nullptr);
            ASSERT_NE(map.Outline<CRoomItem>(ItemType::ClosedArea,
                                             {{800, 100}, {1200, 100}, {1200, 500}, {800, 500}}, L"East"),
                      nullptr);
            ASSERT_NE(map.Line<CCorridorItem>(ItemType::Corridor, {{400, 300}, {900, 300}}, L"Passage"), nullptr);
            ASSERT_NE(map.Opening({800, 300}, DoorStyle::Gap, 60, L"Gap"), nullptr);
            CLightSourceItem* torch = map.Light({700, 300}, L"Torch");
            ASSERT_NE(torch, nullptr);
            if (lightsEverywhere) {
                // A torch that reaches far through a doorway.
                CLightSourceProperties far = torch->CopyProperties();
                far.SetRadius(450);
                torch->ApplyProperties(&far);
                ASSERT_NE(map.Opening({500, 300}, DoorStyle::Gap, 60, L"West Gap"), nullptr);
                // A lamp in the west room that shines along the corridor.
                CLightSourceItem* lamp = map.Light({440, 320}, L"Lamp");
                ASSERT_NE(lamp, nullptr);
                lamp->ApplyProperties(&far);
                CLightSourceItem* brazier = map.Light({1000, 350}, L"Brazier");
                ASSERT_NE(brazier, nullptr);
                if (brazierRadius > 0) {
                    CLightSourceProperties own = brazier->CopyProperties();
                    own.SetRadius(brazierRadius);
                    brazier->ApplyProperties(&own);
                }
            }
            ASSERT_TRUE(map.Save(file));
        }
        ASSERT_NE(frame->GetDocumentManager()->CreateDocument(file, wxDOC_SILENT), nullptr);
        ASSERT_TRUE(PumpUntil([&] { return GetActiveView() && GetActiveView()->IsReady(); }));
        view = GetActiveView();
        qlmtest::Flush();
        Command(kFitToScreen);
    }

    // The map rendered headless at the window's zoom, the layers of mask.
    struct Rendered {
        int w = 0, h = 0;
        std::vector<Gdiplus::ARGB> pixels;
    };
    Rendered Headless(LayerMask mask)
    {
        const wxSize size = view->GetMapSettings().Size;
        const double zoom = view->GetZoom();
        Rendered r;
        r.w = int(std::ceil(size.x * zoom));
        r.h = int(std::ceil(size.y * zoom));
        Gdiplus::Bitmap headless(r.w, r.h, Gdiplus::PixelFormat32bppPARGB);
        {
            Gdiplus::Graphics g(&headless);
            CMapRenderer renderer(view->GetMapDocument(), frame->GetTextureLibrary(), frame->GetBorderLibrary());
            EXPECT_TRUE(renderer.RenderLayers(g, mask, true, wxS("png"), zoom, nullptr));
        }
        r.pixels = qlmtest::AllPixels(headless);
        return r;
    }
    // The mean colour (red, green, blue) of the block of kBlock x kBlock
    // canvas pixels whose top left pixel is (bx, by), in the window and in
    // a picture rendered headless; false where the block leaves the map.
    static constexpr int kBlock = 8;
    using Mean = std::array<double, 3>;
    bool Means(const std::vector<Gdiplus::ARGB>& window, const Rendered& r, int bx, int by, Mean& shown,
               Mean& rendered) const
    {
        const int width = view->GetCanvas()->GetClientSize().x;
        const double zoom = view->GetZoom();
        shown = rendered = Mean{0, 0, 0};
        for (int y = by; y < by + kBlock; ++y)
            for (int x = bx; x < bx + kBlock; ++x) {
                const PointF p = view->DeviceToMap(PointF(x + 0.5f, y + 0.5f));
                const int hx = int(std::floor(p.X * zoom)), hy = int(std::floor(p.Y * zoom));
                if (p.X < 0 || p.Y < 0 || hx >= r.w || hy >= r.h)
                    return false;
                const Gdiplus::ARGB c = window[size_t(y) * size_t(width) + size_t(x)];
                const Gdiplus::ARGB d = r.pixels[size_t(hy) * size_t(r.w) + size_t(hx)];
                for (int k = 0; k < 3; ++k) {
                    shown[size_t(k)] += double((c >> (8 * k)) & 0xFF) / (kBlock * kBlock);
                    rendered[size_t(k)] += double((d >> (8 * k)) & 0xFF) / (kBlock * kBlock);
                }
            }
        return true;
    }
    static bool Near(const Mean& a, const Mean& b)
    {
        for (size_t k = 0; k < 3; ++k)
            if (std::abs(a[k] - b[k]) > kLevels)
                return false;
        return true;
    }
    // The blocks of canvas pixels over the map against the same map area
    // rendered headless: all of them alike in their mean colour but a few
    // along the edges of what is drawn; and the block at a point in the
    // room beyond the Gap shown lit (apart from the map rendered without
    // its lights), the block at a point on the rock beyond the corridor's
    // wall not.
    void ExpectWindowAsHeadless(const char* when)
    {
        const std::vector<Gdiplus::ARGB> window = PaintedWhole();
        const wxSize canvas = view->GetCanvas()->GetClientSize();
        const Rendered lit = Headless(kAllLayers);
        const Rendered dark = Headless(kAllLayers & ~LayerBit(EXPORT_LAYER_LIGHT_SOURCES));
        int blocks = 0, differing = 0;
        Mean shown, rendered;
        for (int by = 0; by + kBlock <= canvas.y; by += kBlock)
            for (int bx = 0; bx + kBlock <= canvas.x; bx += kBlock)
                if (Means(window, lit, bx, by, shown, rendered)) {
                    ++blocks;
                    differing += !Near(shown, rendered);
                }
        EXPECT_GT(blocks, 300) << when;
        EXPECT_LE(differing, blocks / 50) << when << ": " << differing << " of " << blocks << " blocks differ";
        auto litThere = [&](const PointF& p) {
            const wxPoint at = CanvasPoint(p) - wxPoint(kBlock / 2, kBlock / 2);
            EXPECT_TRUE(Means(window, dark, at.x, at.y, shown, rendered)) << at.x << ", " << at.y;
            return !Near(shown, rendered);
        };
        EXPECT_TRUE(litThere(PointF(850, 300))) << when << ": the room is lit past the Gap";
        EXPECT_FALSE(litThere(PointF(700, 200))) << when << ": the rock beyond the corridor's wall is not";
    }
    static constexpr int kLevels = 24;

    qlmtest::UsingSourceResources m_resources;
};

TEST_F(LightAcrossWallsThroughTheFrame, ACorridorTorchByAGapLightsTheRoomAsTheExportDoes)
{
    ASSERT_NO_FATAL_FAILURE(OpenCorridorByAGap());
    const std::vector<CItem*> corridors = ChildrenOfType(ItemType::Corridor);
    ASSERT_EQ(corridors.size(), 1u);
    const std::vector<CItem*>* lights =
        CParentItem::AsParent(corridors.front())->GetChildrenOfType(int(ItemType::LightSource));
    ASSERT_TRUE(lights && lights->size() == 1) << "the corridor holds the torch";
    auto* torch = static_cast<CLightSourceItem*>(lights->front());
    ExpectWindowAsHeadless("opened");

    PickTool(wxS("Transform Tool (T)"));
    const int steps = view->GetMapDocument()->GetUndoHistory().GetNewest();
    DragMap(torch->GetLightPosition(), PointF(740, 300));
    ASSERT_TRUE(PumpUntil([&] { return view->GetMapDocument()->GetUndoHistory().GetNewest() == steps + 1; }));
    EXPECT_NEAR(torch->GetLightPosition().X, 740, 3 * Reach()) << "the torch went nearer the Gap";
    ExpectWindowAsHeadless("the torch dragged nearer the Gap");
}

// The window after each edit among the lights of the lit corridor (a room
// light in each room, the corridor's torch, Gaps at both rooms) against the
// same map with every picture built again, as an open builds them: a door
// placed on the corridor's top wall and opened, dragged along it, the
// torch dragged, the door deleted, and the steps undone and redone. The
// lights reach through the new doorway and through the Gaps into the
// rooms, so an edit changes lit pixels far from the item edited.
class LitEditsThroughTheFrame : public LightAcrossWallsThroughTheFrame {
protected:
    CLandmassItem* Root() { return static_cast<CLandmassItem*>(view->GetItemAt(0)); }
    // What the canvas shows now, and what it shows once every picture of
    // the map is built afresh (the view is left with those pictures).
    std::vector<Gdiplus::ARGB> Shown()
    {
        qlmtest::Flush();
        return PaintedWhole();
    }
    std::vector<Gdiplus::ARGB> RebuiltWhole()
    {
        const RectF area = CLandmassItem::FirstShownArea(view->GetMapSettings().Size);
        for (int i = 0; i < view->GetItemCount(); ++i)
            static_cast<CLandmassItem*>(view->GetItemAt(i))->DeferPictures(area);
        view->RefreshItemsInRect(true, true, nullptr, UNDO_ACTION_NONE, UNDO_SUBJECT_NONE, area);
        view->TriggerScreenUpdate(DRAW_FULL, nullptr, PointF(-1, -1));
        EXPECT_TRUE(PumpUntil([&] { return !view->OwesMapPictures(); }));
        return Shown();
    }
    // Every pixel of the window alike (a repaint over a part lays a light's
    // translucent fill in other steps than a whole rebuild does: a level or
    // two of a channel apart, never a lit or dark patch).
    void ExpectAsRebuiltWhole(const char* when)
    {
        const std::vector<Gdiplus::ARGB> shown = Shown();
        const std::vector<Gdiplus::ARGB> whole = RebuiltWhole();
        ASSERT_EQ(shown.size(), whole.size()) << when;
        std::string where;
        EXPECT_EQ(Differing(shown, whole, where), 0u)
            << when << ": pixels shown otherwise than after a whole rebuild, at" << where;
    }
    // The canvas pixels of a and b that differ by more than the rounding
    // (those at map points left out aside), the first few of them in where.
    size_t Differing(const std::vector<Gdiplus::ARGB>& a, const std::vector<Gdiplus::ARGB>& b, std::string& where,
                     const std::function<bool(const PointF&)>& leftOut = nullptr, size_t* checked = nullptr)
    {
        const int width = view->GetCanvas()->GetClientSize().x;
        size_t differ = 0;
        for (size_t i = 0; i < a.size() && i < b.size(); ++i) {
            const PointF p = view->DeviceToMap(PointF(float(int(i) % width) + 0.5f, float(int(i) / width) + 0.5f));
            if (leftOut && leftOut(p))
                continue;
            if (checked)
                ++*checked;
            bool alike = true;
            for (int k = 0; k < 32; k += 8)
                alike = alike && std::abs(int((a[i] >> k) & 0xFF) - int((b[i] >> k) & 0xFF)) <= kRounding;
            if (!alike && ++differ <= 4)
                where += " (" + std::to_string(int(p.X)) + ", " + std::to_string(int(p.Y)) + ")";
        }
        return differ;
    }
    static constexpr int kRounding = 2;
    // The last steps undone one by one, then redone, each shown as after a
    // whole rebuild.
    void ExpectUndoneAndRedoneAsRebuiltWhole(int steps)
    {
        for (int i = 0; i < steps; ++i) {
            Command(kUndo);
            ExpectAsRebuiltWhole("a step undone");
        }
        for (int i = 0; i < steps; ++i) {
            Command(kRedo);
            ExpectAsRebuiltWhole("a step redone");
        }
    }
    // The Opening Tool picked, its door set to Plain and open, as its panel
    // sets it.
    void PickOpenPlainDoor()
    {
        PickTool(wxS("Opening Tool"));
        CItem* drawn = view->GetInProgressItem(int(ItemType::DoorWindow));
        ASSERT_NE(drawn, nullptr);
        CDoorWinProperties look = *static_cast<CDoorWinProperties*>(drawn->GetProperties());
        look.SetDoorStyle(DoorStyle::Plain);
        look.SetDoorOpen(true);
        drawn->ApplyProperties(&look);
    }
    // The lit corridor opened at 100 % about it (both Gaps and the rooms
    // beyond them shown) and an open Plain door placed on the middle of its
    // top wall band at x = 640, at wallY.
    void PlaceDoorOnLitCorridor(float& wallY)
    {
        ASSERT_NO_FATAL_FAILURE(OpenCorridorByAGap(true));
        view->Commands().Zoom().ZoomAboutPoint(PointF(650, 300), 1.0);
        unitsPerPixel = 1;
        qlmtest::Settle();
        CLandmassItem* root = Root();
        float top = 300;
        while (top > 200 && root->FindOpeningHost(PointF(640, top)) == nullptr)
            top -= 0.5f;
        float bottom = top;
        while (bottom > 200 && root->FindOpeningHost(PointF(640, bottom)) != nullptr)
            bottom -= 0.5f;
        ASSERT_GT(top, 200) << "no wall above the corridor";
        wallY = (top + bottom) / 2;
        ASSERT_NO_FATAL_FAILURE(PickOpenPlainDoor());
        const int before = view->GetMapDocument()->GetUndoHistory().GetNewest();
        ClickMap(PointF(640, wallY));
        ASSERT_TRUE(PumpUntil(
            [&] { return Door() != nullptr && view->GetMapDocument()->GetUndoHistory().GetNewest() == before + 1; }));
    }
    CDoorWinItem* Door()
    {
        for (CItem* corridor : ChildrenOfType(ItemType::Corridor))
            if (const std::vector<CItem*>* doors =
                    CParentItem::AsParent(corridor)->GetChildrenOfType(int(ItemType::DoorWindow)))
                if (!doors->empty())
                    return static_cast<CDoorWinItem*>(doors->front());
        return nullptr;
    }
};

TEST_F(LitEditsThroughTheFrame, EveryEditAmongLightsShowsWhatAWholeRebuildShows)
{
    float wallY = 0;
    ASSERT_NO_FATAL_FAILURE(PlaceDoorOnLitCorridor(wallY));
    const auto steps = [&] { return view->GetMapDocument()->GetUndoHistory().GetNewest(); };
    int before = steps();
    ASSERT_TRUE(Door()->CopyProperties().GetDoorOpen());
    ExpectAsRebuiltWhole("an open door placed on the corridor's top wall");

    PickTool(wxS("Transform Tool (T)"));
    before = steps();
    DragMap(Door()->GetAnchor(), PointF(600, wallY));
    ASSERT_TRUE(PumpUntil([&] { return steps() == before + 1; }));
    EXPECT_NEAR(Door()->GetAnchor().X, 600, 3 * Reach()) << "the door slid along its wall";
    ExpectAsRebuiltWhole("the open door dragged along the wall");

    const std::vector<CItem*> corridors = ChildrenOfType(ItemType::Corridor);
    ASSERT_EQ(corridors.size(), 1u);
    auto* torch = static_cast<CLightSourceItem*>(
        CParentItem::AsParent(corridors.front())->GetChildrenOfType(int(ItemType::LightSource))->front());
    before = steps();
    DragMap(torch->GetLightPosition(), PointF(620, 300));
    ASSERT_TRUE(PumpUntil([&] { return steps() == before + 1; }));
    ExpectAsRebuiltWhole("the torch dragged under the doorway");

    ExpectUndoneAndRedoneAsRebuiltWhole(3);
}

// Edits among the lit corridor's lights one after another, the window held
// to a whole rebuild after each pair: each edit repaints where the lit
// areas changed from what the edit before it left shown. The door placed
// and slid along the corridor's top wall, the torch dragged twice under
// the doorway, the door slid twice more, both slides undone and redone.
TEST_F(LitEditsThroughTheFrame, EditsInARowAmongLightsShowWhatAWholeRebuildShows)
{
    float wallY = 0;
    ASSERT_NO_FATAL_FAILURE(PlaceDoorOnLitCorridor(wallY));
    const auto steps = [&] { return view->GetMapDocument()->GetUndoHistory().GetNewest(); };
    int before = steps();
    PickTool(wxS("Transform Tool (T)"));
    const auto slideDoor = [&](float x) {
        const int at = steps();
        DragMap(Door()->GetAnchor(), PointF(x, wallY));
        ASSERT_TRUE(PumpUntil([&] { return steps() == at + 1; }));
        EXPECT_NEAR(Door()->GetAnchor().X, x, 3 * Reach()) << "the door slid along its wall";
    };
    ASSERT_NO_FATAL_FAILURE(slideDoor(600));
    ExpectAsRebuiltWhole("the open door placed, then slid along the wall");

    const std::vector<CItem*> corridors = ChildrenOfType(ItemType::Corridor);
    ASSERT_EQ(corridors.size(), 1u);
    auto* torch = static_cast<CLightSourceItem*>(
        CParentItem::AsParent(corridors.front())->GetChildrenOfType(int(ItemType::LightSource))->front());
    for (float x : {640.0f, 590.0f}) {
        before = steps();
        DragMap(torch->GetLightPosition(), PointF(x, 300));
        ASSERT_TRUE(PumpUntil([&] { return steps() == before + 1; }));
    }
    ExpectAsRebuiltWhole("the torch dragged under the doorway twice");

    ASSERT_NO_FATAL_FAILURE(slideDoor(660));
    ASSERT_NO_FATAL_FAILURE(slideDoor(560));
    ExpectAsRebuiltWhole("the door slid twice more");
    Command(kUndo);
    Command(kUndo);
    ExpectAsRebuiltWhole("both slides undone");
    Command(kRedo);
    Command(kRedo);
    ExpectAsRebuiltWhole("both slides redone");
}

// The lit corridor's other edits through the frame, each against the same
// map with every picture built again: a corridor joined to the lit
// corridor's middle (its walls stop the torch, its floor takes the light),
// a free wall in the west room's lamp light and its shadow, an open door
// placed on the wall, the wall deleted with its door by the Delete command,
// and the four steps undone and redone.
TEST_F(LitEditsThroughTheFrame, AJoinAWallAndADeleteAmongLightsShowWhatAWholeRebuildShows)
{
    constexpr int kDelete = 8030;
    ASSERT_NO_FATAL_FAILURE(OpenCorridorByAGap(true));
    view->Commands().Zoom().ZoomAboutPoint(PointF(600, 300), 1.0);
    unitsPerPixel = 1;
    qlmtest::Settle();
    const auto steps = [&] { return view->GetMapDocument()->GetUndoHistory().GetNewest(); };

    CToolSettings* pen = frame->GetToolSettings(TOOL_CORRIDOR);
    ASSERT_NE(pen, nullptr);
    pen->Merge = true;
    PickTool(wxS("Corridor Tool"));
    int before = steps();
    ClickMap(PointF(650, 140));
    ClickMap(PointF(650, 300));
    RightClickMap(PointF(650, 300));
    ASSERT_TRUE(PumpUntil([&] { return steps() == before + 1; }));
    ExpectAsRebuiltWhole("a corridor joined to the lit corridor's middle");

    // The free walls, the map's or a room's.
    const auto walls = [&] {
        std::vector<CItem*> found = ChildrenOfType(ItemType::Wall);
        for (CItem* room : ChildrenOfType(ItemType::ClosedArea))
            if (const std::vector<CItem*>* held = CParentItem::AsParent(room)->GetChildrenOfType(int(ItemType::Wall)))
                found.insert(found.end(), held->begin(), held->end());
        return found;
    };
    PickTool(wxS("Wall Tool"));
    before = steps();
    ClickMap(PointF(400, 180));
    ClickMap(PointF(400, 420));
    RightClickMap(PointF(400, 420));
    ASSERT_TRUE(PumpUntil([&] { return steps() == before + 1 && walls().size() == 1; }));
    ASSERT_TRUE(walls().front()->BlocksLight()) << "the theme's wall stops the lamp";
    ExpectAsRebuiltWhole("a free wall in the lamp's light");

    // An open door on the wall, which lets the lamp's light through it.
    auto* wall = static_cast<CWallItem*>(walls().front());
    ASSERT_NO_FATAL_FAILURE(PickOpenPlainDoor());
    before = steps();
    ClickMap(PointF(400, 230));
    ASSERT_TRUE(PumpUntil([&] { return steps() == before + 1 && wall->Openings().size() == 1; }));
    ExpectAsRebuiltWhole("an open door placed on the free wall");

    // The wall picked by a click on it (the lamp's disc about it takes
    // the clicks further off), deleted with its door.
    PickTool(wxS("Transform Tool (T)"));
    ClickMap(static_cast<CDoorWinItem*>(wall->Openings().front())->GetAnchor());
    ASSERT_TRUE(PumpUntil([&] { return wall->IsSelected(); }));
    before = steps();
    Command(kDelete);
    ASSERT_TRUE(PumpUntil([&] { return steps() == before + 1 && walls().empty(); }));
    ExpectAsRebuiltWhole("the wall and its door deleted");

    ExpectUndoneAndRedoneAsRebuiltWhole(4);
}

// While a light is dragged (the button held), the other lights' glow
// through the Gaps into the rooms stays as it was: only the pixels the
// dragged light and its selection box cover, at its place before and now,
// may change; once it is let go, the window is as a whole rebuild draws it.
TEST_F(LitEditsThroughTheFrame, ALightHeldInADragLeavesTheOtherLightsGlowAsItWas)
{
    // A small brazier: the torch's and the lamp's glow through the east
    // Gap lies beside it, within the part of the map its drag repaints.
    constexpr double kRadius = 90;
    ASSERT_NO_FATAL_FAILURE(OpenCorridorByAGap(true, kRadius));
    view->Commands().Zoom().ZoomAboutPoint(PointF(850, 300), 1.0);
    unitsPerPixel = 1;
    qlmtest::Settle();
    CLightSourceItem* brazier = nullptr;
    for (CItem* room : ChildrenOfType(ItemType::ClosedArea))
        if (const std::vector<CItem*>* lights = CParentItem::AsParent(room)->GetChildrenOfType(int(ItemType::LightSource)))
            if (!lights->empty() && room->GetBounds(false).X > 700)
                brazier = static_cast<CLightSourceItem*>(lights->front());
    ASSERT_NE(brazier, nullptr);
    PickTool(wxS("Transform Tool (T)"));
    const std::vector<Gdiplus::ARGB> before = Shown();
    const PointF from = brazier->GetLightPosition(), to(from.X - 40, from.Y - 30);
    const float radius = float(kRadius);
    constexpr float kBoxMargin = 12;

    ASSERT_NO_FATAL_FAILURE(HoldDragAt(from, to));
    const std::vector<Gdiplus::ARGB> held = Shown();
    ASSERT_EQ(held.size(), before.size());
    // The light's disc and its selection box round it, at either place.
    const auto near = [&](const PointF& p, const PointF& c) {
        return std::fabs(p.X - c.X) <= radius + kBoxMargin && std::fabs(p.Y - c.Y) <= radius + kBoxMargin;
    };
    size_t checked = 0;
    std::string where;
    const size_t differ =
        Differing(held, before, where, [&](const PointF& p) { return near(p, from) || near(p, to); }, &checked);
    EXPECT_GT(checked, held.size() / 2);
    EXPECT_EQ(differ, 0u) << "pixels beyond the dragged light's reach changed during its drag, at" << where;

    wxUIActionSimulator().MouseUp(wxMOUSE_BTN_LEFT);
    ASSERT_TRUE(PumpUntil([&] { return !view->GetCanvas()->HasCapture(); }));
    qlmtest::Flush();
    ExpectAsRebuiltWhole("the brazier let go");
}

}  // namespace
