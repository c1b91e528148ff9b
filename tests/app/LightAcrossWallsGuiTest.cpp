// A lit dungeon seen through the main frame: two rooms side by side, a
// corridor from inside one to inside the other through a Gap in the east
// room's wall, and a torch in the corridor by the Gap. The window's pixels
// are held to the same map rendered headless (as an export draws it), as
// the map file is opened and after the torch is dragged nearer the Gap:
// the torch lights the part of the room it reaches in both, and nothing
// beyond the corridor's walls.
#include "app/MainFrameWx.h"
#include "items/opening/DoorWinItem.h"
#include "view/PropertyRoutes.h"
#include "view/ViewCommands.h"
#include "library/MapTheme.h"
#include "maprender/MapRenderer.h"

#include "app/FirstUseFixture.h"
#include "sample/DungeonMaker.h"
#include "support/UsingSourceResources.h"

#include <array>

using namespace qlmtest::firstuse;

namespace {

constexpr int kFitToScreen = 8101;

class LightAcrossWallsThroughTheFrame : public FirstUse {
protected:
    // The map made and saved headless, then opened through the frame.
    void OpenCorridorByAGap(bool lightsEverywhere = false)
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
                ASSERT_NE(map.Light({1000, 350}, L"Brazier"), nullptr);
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
        const int width = view->GetCanvas()->GetClientSize().x;
        size_t differ = 0;
        std::string where;
        for (size_t i = 0; i < shown.size(); ++i) {
            bool alike = true;
            for (int k = 0; k < 32; k += 8)
                alike = alike && std::abs(int((shown[i] >> k) & 0xFF) - int((whole[i] >> k) & 0xFF)) <= kRounding;
            if (!alike && ++differ <= 4) {
                const PointF p = view->DeviceToMap(PointF(float(int(i) % width) + 0.5f, float(int(i) / width) + 0.5f));
                where += " (" + std::to_string(int(p.X)) + ", " + std::to_string(int(p.Y)) + ")";
            }
        }
        EXPECT_EQ(differ, 0u) << when << ": pixels shown otherwise than after a whole rebuild, at" << where;
    }
    static constexpr int kRounding = 2;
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
    ASSERT_NO_FATAL_FAILURE(OpenCorridorByAGap(true));
    // At 100 % about the corridor: both Gaps and the rooms beyond them shown.
    view->Commands().Zoom().ZoomAboutPoint(PointF(650, 300), 1.0);
    unitsPerPixel = 1;
    qlmtest::Settle();
    CLandmassItem* root = Root();
    // The middle of the corridor's top wall band at x = 640.
    float top = 300, bottom = 300;
    while (top > 200 && root->FindOpeningHost(PointF(640, top)) == nullptr)
        top -= 0.5f;
    bottom = top;
    while (bottom > 200 && root->FindOpeningHost(PointF(640, bottom)) != nullptr)
        bottom -= 0.5f;
    ASSERT_GT(top, 200) << "no wall above the corridor";
    const float wallY = (top + bottom) / 2;
    const auto steps = [&] { return view->GetMapDocument()->GetUndoHistory().GetNewest(); };

    // The Opening Tool's door set to Plain and open, as its panel sets it.
    PickTool(wxS("Opening Tool"));
    CItem* drawn = view->GetInProgressItem(int(ItemType::DoorWindow));
    ASSERT_NE(drawn, nullptr);
    CDoorWinProperties look = *static_cast<CDoorWinProperties*>(drawn->GetProperties());
    look.SetDoorStyle(DoorStyle::Plain);
    look.SetDoorOpen(true);
    drawn->ApplyProperties(&look);
    int before = steps();
    ClickMap(PointF(640, wallY));
    ASSERT_TRUE(PumpUntil([&] { return Door() != nullptr && steps() == before + 1; }));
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

    for (int i = 0; i < 3; ++i) {
        Command(kUndo);
        ExpectAsRebuiltWhole("a step undone");
    }
    for (int i = 0; i < 3; ++i) {
        Command(kRedo);
        ExpectAsRebuiltWhole("a step redone");
    }
}

}  // namespace
