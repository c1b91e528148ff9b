// The window shows the map pixel for pixel as the zoomed copy of a bitmap of
// the whole map at one pixel per map unit, which is how it has always shown
// it, while the view holds only the part of the map it shows: after the map
// opens, after the drag of a landmass painted step by step and its undo,
// and at zooms whose samples fall on awkward ratios, on pixel edges and
// over the whole map.
#include "view/QLMView.h"

#include "support/OverlandMap.h"
#include "support/TestFrameAccess.h"
#include "support/TestMainFrame.h"

#include "document/AtlavantDoc.h"
#include "document/MapRuler.h"
#include "document/TestDocument.h"
#include "items/landmass/LandmassProperties.h"
#include "items/landmass/LandmassTestItems.h"
#include "items/closedarea/RoomTestItems.h"
#include "items/closedarea/WalledAreaTestItems.h"
#include "items/light/LightSourceTestItems.h"
#include "items/region/RegionItem.h"
#include "map/BaseProjection.h"
#include "map/ProjectionFactory.h"
#include "records/ToolSettings.h"
#include "render/TiledPicture.h"
#include "view/MapSetup.h"
#include "view/MapWindow.h"
#include "view/PropertyRoutes.h"
#include "view/ShownMap.h"

#include <wx/filename.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <new>
#include <optional>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "view/MapFrameTest.h"
#include "view/ViewCommands.h"

using Gdiplus::PointF;
using Gdiplus::RectF;

namespace {

constexpr int kMapWidth = 5000;
constexpr int kMapHeight = 3000;

class ShownMapTest : public qlmtest::MapFrameTest {
protected:
    void SetUp() override
    {
        MapFrameTest::SetUp();
        m_frame->advanced.SetCenterWhenZoomedOut(true);
        view = m_frame->NewMap(wxSize(kMapWidth, kMapHeight));
        ASSERT_NE(view, nullptr);
        doc = view->GetMapDocument();
        CLandmassItem* base = doc->GetDocVars().GetItems()[0].get();
        // Overlapping landmasses spread over the map, one translucent, with
        // regions of their own and on the map itself.
        for (int i = 0; i < 40; ++i) {
            const float x = float(i * 677 % 4600), y = float(i * 389 % 2700);
            const float w = float(80 + i * 53 % 400), h = float(60 + i * 31 % 300);
            CLandmassItem* land = qlmtest::AddLandmass(*doc, x, y, w, h);
            if (i == 7) {
                CLandmassProperties* properties = static_cast<CLandmassProperties*>(land->GetProperties());
                properties->SetOpacity(55);
            }
            qlmtest::AddPaintedChild<CRegionItem>(*land, x + w / 4, y + h / 4, w / 3, h / 3, doc->NewCacheCell());
            qlmtest::AddPaintedChild<CRegionItem>(*base, float(i * 811 % 4900), float(i * 557 % 2900), 37, 23,
                                                  doc->NewCacheCell(), 0xFF44AA22);
        }
        base->RebuildComposite(false, wxString());
        doc->ResetUndo(20);
        view->GetCanvas()->Hide();
        view->GetCanvas()->SetClientSize(wxSize(640, 480));
        qlmtest::Settle();
        view->TriggerScreenUpdate(DRAW_FULL, nullptr, PointF(-1, -1));
        view->PaintToBuffer();
    }

    void ZoomTo(double zoom, int scrollX, int scrollY)
    {
        view->GetZoomSettings().Zoom = zoom;
        view->UpdateVirtualSize();
        view->ScrollTo(scrollX, scrollY);
        view->TriggerScreenUpdate(DRAW_OVERLAY, nullptr, PointF(-1, -1));
        view->PaintToBuffer();
    }

    // Moves among many rooms of a landmass, undone and redone (below), the
    // landmass's index of them made when first searched, or as the idle
    // rounds after an open make it: whole before the first move and again
    // before the first undo, or its first part alone; on the map as made,
    // or saved and opened again as the program opens a file (opened).
    enum class IndexAhead { None, Whole, OnePart };
    void MovesAmongManyRooms(IndexAhead ahead, bool opened = false);

    // A room of parent's deleted, the delete undone and redone with the
    // window at away: brought over the room, the window shows each state as
    // a whole render does (the undo's, whole: the map before the delete);
    // the room is put back with its picture made again.
    static void DeleteAndStepBackShowsTheWholeRender(CQLMView& opened, CParentItem& parent, CItem* room,
                                                     Gdiplus::Bitmap* whole, const wxPoint& away)
    {
        const int32_t id = room->GetId();
        const RectF bounds = room->GetBounds(false);
        const auto showRoom = [&] {
            opened.ScrollTo(std::max(0, int(bounds.X) - 200), std::max(0, int(bounds.Y) - 200));
        };
        parent.SelectChild(room, PointF(0, 0), opened.GetViewContext(), false);
        opened.DeleteSelection();
        qlmtest::Settle();
        showRoom();
        EXPECT_EQ(DifferenceFromWholeMapCopy(opened), "") << "after the delete of a room let go";
        for (const bool undo : {true, false, true}) {
            opened.ScrollTo(away.x, away.y);
            qlmtest::Settle();
            ASSERT_TRUE(opened.StepHistory(undo));
            qlmtest::Settle();
            showRoom();
            if (undo)
                EXPECT_EQ(DifferenceFromWholeMapCopy(opened, whole), "") << "the delete of a room let go undone";
            else
                EXPECT_EQ(DifferenceFromWholeMapCopy(opened), "") << "the delete of a room let go redone";
        }
        CItem* madeAgain = nullptr;
        for (CItem* child : *parent.GetChildrenOfType(int(ItemType::ClosedArea)))
            if (child->GetId() == id)
                madeAgain = child;
        ASSERT_NE(madeAgain, nullptr);
        EXPECT_NE(*madeAgain->GetRenderCacheSlot2(), nullptr) << "the room's picture made again where it is shown";
    }

    // Where the window's map differs from the zoomed copy of a bitmap of
    // the whole map (what the window showed before the view held only the
    // part it shows): the count of differing pixels and the first; empty
    // when alike. The window is painted whole, with nothing selected.
    std::string DifferenceFromWholeMapCopy() { return DifferenceFromWholeMapCopy(*view); }
    // Against given, when given, a whole render made before.
    static std::string DifferenceFromWholeMapCopy(CQLMView& shownView, Gdiplus::Bitmap* given = nullptr)
    {
        CQLMView* view = &shownView;
        view->ClearAllSelections(false);
        view->TriggerScreenUpdate(DRAW_OVERLAY, nullptr, PointF(-1, -1));
        Gdiplus::Bitmap* window = view->PaintToBuffer();
        std::unique_ptr<Gdiplus::Bitmap> rendered;
        if (!given)
            rendered = view->RenderMapArea(wxRect(0, 0, kMapWidth, kMapHeight));
        Gdiplus::Bitmap* whole = given ? given : rendered.get();
        if (!whole || !window)
            return "no bitmap";
        const double z = view->GetZoom();
        const wxSize client = view->GetCanvas()->GetClientSize();
        const wxPoint s = view->GetScrollPosition();
        const PointF origin = view->GetMapOrigin(z);
        const wxSize content = view->GetContentSize(z);
        const wxRect map(int(origin.X - s.x), int(origin.Y - s.y), content.x, content.y);
        const wxRect dest = wxRect(client).Intersect(map);
        Gdiplus::Bitmap expected(client.x, client.y, Gdiplus::PixelFormat32bppPARGB);
        {
            Gdiplus::Graphics g(&expected);
            g.SetSmoothingMode(Gdiplus::SmoothingModeNone);
            g.SetInterpolationMode(Gdiplus::InterpolationModeNearestNeighbor);
            g.SetPixelOffsetMode(Gdiplus::PixelOffsetModeHalf);
            g.SetClip(RectF(0, 0, Gdiplus::REAL(client.x), Gdiplus::REAL(client.y)));
            g.SetCompositingMode(Gdiplus::CompositingModeSourceCopy);
            g.DrawImage(whole,
                        RectF(Gdiplus::REAL(dest.x), Gdiplus::REAL(dest.y), Gdiplus::REAL(dest.width),
                              Gdiplus::REAL(dest.height)),
                        Gdiplus::REAL((dest.x - map.x) / z), Gdiplus::REAL((dest.y - map.y) / z),
                        Gdiplus::REAL(dest.width / z), Gdiplus::REAL(dest.height / z), Gdiplus::UnitPixel);
        }
        int count = 0;
        std::ostringstream first;
        for (int y = dest.y; y < dest.GetBottom() + 1; ++y)
            for (int x = dest.x; x < dest.GetRight() + 1; ++x) {
                const Gdiplus::ARGB a = qlmtest::PixelAt(*window, x, y), b = qlmtest::PixelAt(expected, x, y);
                if (a != b && count++ == 0)
                    first << " first at (" << x << ", " << y << "): " << std::hex << a << " instead of " << b;
            }
        if (count == 0)
            return std::string();
        return std::to_string(count) + " pixels differ;" + first.str();
    }

    // Where the part of the map the view holds differs from the map
    // rendered afresh over it, as PaintToBuffer left it: the count of
    // differing pixels and the first; empty when alike.
    std::string HeldDifference()
    {
        Gdiplus::Bitmap* held = view->GetMapBitmap();
        const wxRect area = view->GetMapBitmapArea();
        const wxPoint origin = view->GetMapBitmapOrigin();
        const std::unique_ptr<Gdiplus::Bitmap> fresh = view->RenderMapArea(area);
        if (!held || !fresh)
            return "no bitmap";
        int count = 0;
        std::ostringstream first;
        for (int y = 0; y < area.height; ++y)
            for (int x = 0; x < area.width; ++x) {
                const Gdiplus::ARGB a = qlmtest::PixelAt(*held, area.x - origin.x + x, area.y - origin.y + y);
                const Gdiplus::ARGB b = qlmtest::PixelAt(*fresh, x, y);
                if (a != b && count++ == 0)
                    first << " first at (" << area.x + x << ", " << area.y + y << "): " << std::hex << a
                          << " instead of " << b;
            }
        if (count == 0)
            return std::string();
        return std::to_string(count) + " pixels differ;" + first.str();
    }

    // Selects the item of the id as a whole, nothing of it picked by
    // position; false when the map has no such item.
    bool SelectWhole(int id)
    {
        CItem* item = view->FindItemById(id);
        if (!item)
            return false;
        CViewContext whole(view->GetViewContext());
        whole.CursorPoint = PointF(-1e9f, -1e9f);
        item->SetSelected(true, whole.CursorPoint, whole);
        return true;
    }

    // The view's context with the tool, pressed and pointing at the point.
    CViewContext& PointWith(int tool, const PointF& at)
    {
        CViewContext& context = view->GetViewContext();
        context.ToolId = tool;
        context.DownPoint = at;
        context.CursorPoint = at;
        return context;
    }

    // The transform tool pressed at the point, the drag not yet moved.
    void PressTransformTool(const PointF& at)
    {
        PointWith(TOOL_TRANSFORM, at).Moving = false;
        view->BeginTransform(at);
    }

    // The Select tool pressed and released at the point, with Control when
    // control, the pointer let go as the release lets it go.
    void ClickSelectTool(const PointF& at, bool control)
    {
        CViewContext& context = PointWith(TOOL_SELECT, at);
        context.ControlDown = control;
        view->SelectAtPoint(at);
        view->OnSelectToolUp(at);
        if (view->GetCanvas()->HasCapture())
            view->GetCanvas()->ReleaseMouse();
        context.ControlDown = false;
    }

    // The transform tool pressed at from, dragged to to in steps, each
    // painted and then handed to afterStep (numbered from 1), released and
    // painted once the events it left have run.
    void DragWithTransformTool(const PointF& from, const PointF& to, int steps,
                               const std::function<void(int)>& afterStep = {})
    {
        CViewContext& context = view->GetViewContext();
        PressTransformTool(from);
        for (int i = 1; i <= steps; ++i) {
            const PointF p(from.X + (to.X - from.X) * i / steps, from.Y + (to.Y - from.Y) * i / steps);
            const bool continuing = context.Moving;
            context.Moving = true;
            context.CursorPoint = p;
            view->DragTransform(p, continuing);
            view->PaintToBuffer();
            if (afterStep)
                afterStep(i);
        }
        view->OnSelectToolUp(to);
        context.Moving = false;
        qlmtest::Settle();
        view->PaintToBuffer();
    }

    CQLMView* view = nullptr;
    CAtlavantDoc* doc = nullptr;
};

TEST_F(ShownMapTest, EveryZoomShowsTheZoomedCopyOfTheWholeMap)
{
    EXPECT_EQ(DifferenceFromWholeMapCopy(), "") << "as opened";
    // Rendered and kept: about the part shown, not the whole map.
    const wxRect held = view->GetMapBitmapArea();
    EXPECT_LT(held.width, kMapWidth / 2);
    EXPECT_LT(held.height, kMapHeight / 2);
    // Something to compare: the canvas, land, translucent land and regions.
    ZoomTo(0.1, 0, 0);
    std::set<Gdiplus::ARGB> colours;
    Gdiplus::Bitmap* window = view->PaintToBuffer();
    ASSERT_NE(window, nullptr);
    for (int y = 0; y < int(window->GetHeight()); y += 3)
        for (int x = 0; x < int(window->GetWidth()); x += 3)
            colours.insert(qlmtest::PixelAt(*window, x, y));
    EXPECT_GE(colours.size(), 5u);
    const struct {
        double zoom;
        int scrollX, scrollY;
    } cases[] = {
        {0.1, 0, 0},       // the whole map, centred, in several pieces
        {0.37, 311, 205},  // an awkward ratio
        {0.5, 111, 77},    // samples on pixel edges
        {1.0, 1234, 567},
        {2.0, 3001, 1499},
        {3.3, 5003, 2011},
        {20.0, 60000, 30000},
    };
    for (const auto& c : cases) {
        ZoomTo(c.zoom, c.scrollX, c.scrollY);
        EXPECT_EQ(DifferenceFromWholeMapCopy(), "") << "at zoom " << c.zoom;
    }
}

TEST_F(ShownMapTest, ScrollsZoomsAndResizesShowTheMapAsRenderedAfresh)
{
    // Each step from where the one before left the view: what both held
    // areas hold is kept, what the new one adds is rendered, and the window
    // shows the zoomed copy of the whole map.
    const wxSize window(640, 480);
    enum Held { Kept, Dropped, Either };
    const struct {
        const char* step;
        double zoom;
        int scrollX, scrollY;
        wxSize client;
        Held held;  // what the step does to the area held before it
    } steps[] = {
        {"at zoom 1", 1.0, 1200, 700, window, Either},
        {"scrolled by less than the margin", 1.0, 1243, 671, window, Kept},
        {"zoomed in a little", 1.1, 1399, 762, window, Kept},
        {"zoomed back out onto what it held", 1.0, 1243, 671, window, Kept},
        {"scrolled from there by less than the margin", 1.0, 1280, 700, window, Kept},
        {"scrolled beyond the margin", 1.0, 1500, 910, window, Kept},
        {"scrolled past all it held", 1.0, 3500, 1900, window, Dropped},
        {"zoomed in", 2.0, 7050, 3830, window, Kept},
        {"zoomed out again", 1.0, 3500, 1900, window, Kept},
        {"zoomed out further", 0.37, 1300, 700, window, Kept},
        {"back at zoom 1", 1.0, 3520, 1890, window, Kept},
        {"in a larger window", 1.0, 3520, 1890, wxSize(900, 700), Kept},
        {"in a smaller window", 1.0, 3520, 1890, wxSize(500, 300), Kept},
        {"at the map's right and bottom edges", 1.0, 5000, 3000, window, Either},
        {"back from the edges by less than the margin", 1.0, 4300, 2480, window, Kept},
    };
    for (const auto& s : steps) {
        const wxRect before = view->GetMapBitmapArea();
        if (view->GetCanvas()->GetClientSize() != s.client) {
            view->GetCanvas()->SetClientSize(s.client);
            qlmtest::Settle();
        }
        ZoomTo(s.zoom, s.scrollX, s.scrollY);
        const wxRect held = view->GetMapBitmapArea();
        ASSERT_FALSE(held.IsEmpty()) << s.step;
        if (s.held != Either)
            EXPECT_EQ(held.Intersects(before), s.held == Kept) << s.step;
        EXPECT_EQ(DifferenceFromWholeMapCopy(), "") << s.step;
        EXPECT_EQ(HeldDifference(), "") << s.step;
    }
    // The last steps reached the map's far edges.
    const wxRect held = view->GetMapBitmapArea();
    EXPECT_EQ(held.GetRight() + 1, kMapWidth);
    EXPECT_EQ(held.GetBottom() + 1, kMapHeight);
}

TEST_F(ShownMapTest, AWindowWidenedAfterAFullRepaintRendersTheStripsItAddsAndTheMarginWithTheNextMove)
{
    // As a frame settles its panes after the first paint: the window grows
    // by a few pixels at its right and bottom.
    ZoomTo(1.0, 1200, 700);
    view->TriggerScreenUpdate(DRAW_FULL, nullptr, PointF(-1, -1));
    view->PaintToBuffer();
    const wxRect bare = view->GetMapBitmapArea();
    view->GetCanvas()->SetClientSize(view->GetCanvas()->GetClientSize() + wxSize(6, 6));
    qlmtest::Settle();
    ZoomTo(1.0, 1200, 700);
    const wxRect widened = view->GetMapBitmapArea();
    EXPECT_EQ(widened.GetTopLeft(), bare.GetTopLeft());
    EXPECT_EQ(widened.GetSize(), bare.GetSize() + wxSize(6, 6));
    EXPECT_EQ(DifferenceFromWholeMapCopy(), "");
    EXPECT_EQ(HeldDifference(), "");
    // The next move takes the margin around what is shown.
    ZoomTo(1.0, 1210, 705);
    const wxRect moved = view->GetMapBitmapArea();
    EXPECT_LT(moved.x, 1210);
    EXPECT_GT(moved.width, widened.width + CShownMap::kMinMargin);
    EXPECT_EQ(DifferenceFromWholeMapCopy(), "");
    EXPECT_EQ(HeldDifference(), "");
}

TEST_F(ShownMapTest, ALandmassMovedByChangesCoveringWhereItWasAndIsShowsWhereItIs)
{
    // Each move repaints only where the landmass was and is: the second
    // finds it where the first left it, far from where it began.
    CLandmassItem* land = qlmtest::AddLandmass(*doc, 100, 100, 80, 60);
    view->TriggerScreenUpdate(DRAW_FULL, nullptr, PointF(-1, -1));
    view->PaintToBuffer();
    for (const PointF& by : {PointF(200, 0), PointF(200, 250)}) {
        RectF changed = land->GetTotalBounds();
        const Gdiplus::Matrix shift(1, 0, 0, 1, by.X, by.Y);
        land->Transform(shift, false);
        RectF::Union(changed, changed, land->GetTotalBounds());
        changed.Inflate(4, 4);
        view->InvalidateMapRect(changed);
        view->TriggerScreenUpdate(DRAW_MAP_AREA, nullptr, PointF(-1, -1));
        view->PaintToBuffer();
        EXPECT_EQ(HeldDifference(), "") << "moved by " << by.X << ", " << by.Y;
    }
}

TEST_F(ShownMapTest, ALandmassMovedBetweenTwoFullRepaintsShowsWhereItIs)
{
    // A full repaint looks up only the pictures changes moved: however the
    // change reached the view, a landmass brought from beyond the window
    // (where the last repaint left it) into it shows where it went.
    ASSERT_TRUE(doc->ResetUndo(20));
    const struct {
        const char* how;
        std::function<void(CLandmassItem&, const RectF&)> tell;
    } cases[] = {
        // The changed area invalidated, then the region made unbounded by
        // the full repaint's request before any paint.
        {"invalidated", [&](CLandmassItem&, const RectF& changed) { view->InvalidateMapRect(changed); }},
        // Only the step recorded, over the area it names.
        {"recorded",
         [&](CLandmassItem& land, const RectF& changed) {
             view->RecordChange(CViewChange::OfItemType(UNDO_ACTION_MOVE, int(ItemType::Landmass))
                                    .Ids({land.GetId()})
                                    .Rect(changed));
         }},
    };
    float y = 60;
    for (const auto& c : cases) {
        CLandmassItem* land = qlmtest::AddLandmass(*doc, 900, y, 80, 60);
        view->TriggerScreenUpdate(DRAW_FULL, nullptr, PointF(-1, -1));
        view->PaintToBuffer();
        RectF changed = land->GetTotalBounds();
        const Gdiplus::Matrix shift(1, 0, 0, 1, -700, 0);
        land->Transform(shift, false);
        RectF::Union(changed, changed, land->GetTotalBounds());
        changed.Inflate(4, 4);
        c.tell(*land, changed);
        view->TriggerScreenUpdate(DRAW_FULL, nullptr, PointF(-1, -1));
        view->PaintToBuffer();
        EXPECT_EQ(HeldDifference(), "") << c.how;
        y += 150;
    }
    // The recorded move undone (back beyond the window) and redone, as
    // Edit > Undo and Redo step, each followed by a full repaint.
    for (const bool undo : {true, false}) {
        ASSERT_TRUE(view->StepHistory(undo));
        view->TriggerScreenUpdate(DRAW_FULL, nullptr, PointF(-1, -1));
        view->PaintToBuffer();
        EXPECT_EQ(HeldDifference(), "") << (undo ? "undone" : "redone");
    }
}

TEST_F(ShownMapTest, ALandmassMadeWhereAFreedOneLayShowsItsOwnPicture)
{
    // A landmass beyond the window is freed and another is made in its
    // storage, at the same place in the list, and lies in the window: the
    // list holds the same addresses as at the last repaint, and the change
    // names only where the new landmass lies.
    qlmtest::AddLandmass(*doc, 3800, 2500, 120, 90);
    view->TriggerScreenUpdate(DRAW_FULL, nullptr, PointF(-1, -1));
    view->PaintToBuffer();
    ASSERT_FALSE(view->GetMapBitmapArea().Intersects(wxRect(3800, 2500, 120, 90)));

    std::unique_ptr<CLandmassItem>& slot = doc->GetDocVars().GetItems().back();
    CLandmassItem* storage = slot.release();
    storage->~CLandmassItem();
    auto* made = new (storage) CLandmassItem();
    slot.reset(made);
    made->GetPath()->AddRectangle(RectF(150, 120, 90, 70));
    made->GetBasePath()->AddRectangle(RectF(150, 120, 90, 70));
    doc->LendCacheCells(*made, true);
    RectF changed = made->GetTotalBounds();
    changed.Inflate(4, 4);
    view->InvalidateMapRect(changed);
    view->TriggerScreenUpdate(DRAW_MAP_AREA, nullptr, PointF(-1, -1));
    view->PaintToBuffer();
    EXPECT_EQ(HeldDifference(), "");
}

TEST_F(ShownMapTest, AReprojectedMapShowsEveryLandmassWhereItWent)
{
    // A change of projection carries every landmass a few units or many,
    // within the window, before anything is recorded.
    for (const float x : {100.0f, 400.0f, 900.0f})
        qlmtest::AddLandmass(*doc, x, 120, 80, 60);
    view->TriggerScreenUpdate(DRAW_FULL, nullptr, PointF(-1, -1));
    view->PaintToBuffer();
    CProjectionSettings window;
    const auto from = MakeProjection(0, kMapWidth, kMapHeight, kMapWidth, window);
    const auto to = MakeProjection(0, kMapWidth, kMapHeight, kMapWidth * 9 / 10, window);
    ASSERT_TRUE(from && to);
    view->Commands().MapSetup().ChangeProjection(*from, *to, nullptr);
    view->PaintToBuffer();
    EXPECT_EQ(HeldDifference(), "");
}

TEST_F(ShownMapTest, ADraggedLandmassAndItsUndoShowAsTheWholeMapCopy)
{
    // No shoreline, whose area would make every step repaint around the
    // whole way the landmass went.
    doc->GetDocVars().GetShorelineSettings().SetShow(false);
    // The landmass at (677, 389), 133 x 91, drawn over others, dragged by
    // the transform tool in steps, each painted, farther than its size, and
    // the drag undone; at zooms whose samples fall on whole pixels, pixel
    // edges and awkward ratios, the drag ending partly outside the window.
    const int id = doc->GetDocVars().GetItems()[2]->GetId();
    const struct {
        double zoom;
        int scrollX, scrollY;
    } zooms[] = {{1.7, 1100, 600}, {1.0, 400, 250}, {0.5, 0, 0}, {0.37, 100, 50}};
    for (const auto& z : zooms) {
        ZoomTo(z.zoom, z.scrollX, z.scrollY);
        ASSERT_TRUE(SelectWhole(id)) << "at zoom " << z.zoom;
        DragWithTransformTool(PointF(700, 420), PointF(950, 560), 5, [&](int i) {
            EXPECT_EQ(HeldDifference(), "") << "at zoom " << z.zoom << ", step " << i;
        });
        EXPECT_EQ(DifferenceFromWholeMapCopy(), "") << "after the drag at zoom " << z.zoom;

        // The undo repaints the area of the step, as the frame asks.
        const std::optional<RectF> changed = doc->Undo();
        ASSERT_TRUE(changed.has_value()) << "at zoom " << z.zoom;
        view->ResetInvalidRegion(*changed);
        view->AddChangedArea(*changed);
        view->TriggerScreenUpdate(DRAW_MAP_AREA, nullptr, PointF(-1, -1));
        view->PaintToBuffer();
        EXPECT_EQ(DifferenceFromWholeMapCopy(), "") << "after the undo at zoom " << z.zoom;
    }

    // Scrolled a little (what is newly shown is rendered, the rest kept),
    // then far.
    ZoomTo(1.7, 530, 390);
    EXPECT_EQ(DifferenceFromWholeMapCopy(), "") << "scrolled a little";
    ZoomTo(1.7, 5000, 3000);
    EXPECT_EQ(DifferenceFromWholeMapCopy(), "") << "scrolled far";

    ZoomTo(0.37, 0, 0);
    EXPECT_EQ(DifferenceFromWholeMapCopy(), "") << "zoomed out";
}

}  // namespace

namespace {

// The window's pixels with nothing selected, painted whole.
std::vector<Gdiplus::ARGB> WindowPixels(CQLMView& view)
{
    view.ClearAllSelections(false);
    view.TriggerScreenUpdate(DRAW_OVERLAY, nullptr, PointF(-1, -1));
    std::vector<Gdiplus::ARGB> pixels;
    Gdiplus::Bitmap* window = view.PaintToBuffer();
    if (!window)
        return pixels;
    for (int y = 0; y < int(window->GetHeight()); ++y)
        for (int x = 0; x < int(window->GetWidth()); ++x)
            pixels.push_back(qlmtest::PixelAt(*window, x, y));
    return pixels;
}

// The window's pixels once the landmass's composite was rebuilt whole and
// the window repainted.
std::vector<Gdiplus::ARGB> RebuiltWhole(CQLMView& view, CLandmassItem& land)
{
    land.RebuildComposite(false, wxString());
    view.TriggerScreenUpdate(DRAW_FULL, nullptr, PointF(-1, -1));
    view.PaintToBuffer();
    return WindowPixels(view);
}

// count lights on the map root, overlapping over the window at (400, 200),
// their radii from radius up, every fourth a beam when beams; gives the
// root's list of lights.
std::vector<CItem*>& AddOverlappingLights(CAtlavantDoc& doc, CLandmassItem& base, int count, double radius, bool beams)
{
    std::vector<CItem*>& lights = *base.GetChildrenOfType(int(ItemType::LightSource));
    for (int i = 0; i < count; ++i) {
        CLightSourceProperties record;
        record.SetRadius(radius + i * 29 % 90);
        if (beams && i % 4 == 1) {
            record.SetAngle(60);
            record.SetRotation(i * 53 % 360);
        }
        std::unique_ptr<CLightSourceItem> made =
            qlmtest::PlacedLight(float(600 + i * 53 % 300), float(350 + i * 37 % 250), record);
        doc.LendCacheCells(*made, false);
        made->SetId(CItem::NextId());
        lights.push_back(made.release());
    }
    return lights;
}

// The child moved by (dx, dy) and the move recorded as the transform tool's
// release records it: the parent's composite repainted where the child was
// and is, the step over both. False when it was not recorded.
bool MoveAndRecord(CAtlavantDoc& doc, CLandmassItem& parent, CItem& child, float dx, float dy)
{
    // One edit, as the tool's press begins and its release ends it.
    struct Edit {
        CLandmassItem& parent;
        explicit Edit(CLandmassItem& p) : parent(p) { parent.OpenEdit(); }
        ~Edit() { parent.CloseEdit(); }
    } edit(parent);
    const RectF was = child.GetBounds(false);
    Gdiplus::Matrix shift;
    shift.Translate(dx, dy);
    child.ApplyTransform(shift, false, true, false);
    const RectF now = child.GetBounds(false);
    parent.RebuildCompositeOver({was, now}, false);
    RectF step;
    RectF::Union(step, was, now);
    return doc.RecordItemUndoAction(child.GetType(), UNDO_ACTION_MOVE, {child.GetId()}, PointF(step.X, step.Y),
                                    Gdiplus::SizeF(step.Width, step.Height));
}

// The export renderer's render of the view's map at the view's zoom and
// scroll, in the window's pixels: the map drawn afresh, each item at the
// zoom (nothing of it from a picture), the window's pixels off the map
// left transparent.
std::vector<Gdiplus::ARGB> ExportedAsShown(CQLMView& view)
{
    const double z = view.GetZoom();
    const wxSize client = view.GetCanvas()->GetClientSize();
    const wxPoint s = view.GetScrollPosition();
    const PointF origin = view.GetMapOrigin(z);
    Gdiplus::Bitmap exported(client.x, client.y, Gdiplus::PixelFormat32bppPARGB);
    {
        Gdiplus::Graphics g(&exported);
        g.Clear(Gdiplus::Color(0, 0, 0, 0));
        const wxSize content = view.GetContentSize(z);
        g.SetClip(RectF(origin.X - float(s.x), origin.Y - float(s.y), float(content.x), float(content.y)));
        CMapRenderer renderer = view.MakeRenderer();
        const PointF at(float((s.x - origin.X) / z), float((s.y - origin.Y) / z));
        if (!renderer.RenderArea(g, at, wxS("png"), z, nullptr))
            return {};
    }
    return qlmtest::AllPixels(exported);
}

// The most one channel of two pixels differs by.
int ChannelDifference(Gdiplus::ARGB a, Gdiplus::ARGB b)
{
    int most = 0;
    for (int shift = 0; shift < 32; shift += 8)
        most = std::max(most, std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)));
    return most;
}

size_t CountDifferent(const std::vector<Gdiplus::ARGB>& a, const std::vector<Gdiplus::ARGB>& b)
{
    if (a.size() != b.size())
        return std::max(a.size(), b.size());
    size_t count = 0;
    for (size_t i = 0; i < a.size(); ++i)
        count += a[i] != b[i];
    return count;
}

TEST_F(ShownMapTest, LandmassesDraggedOneAfterAnotherZoomedOutShowAsTheWholeMapCopy)
{
    // Landmasses dragged one after another by the transform tool, each
    // drag a few painted steps, with the map zoomed out as opened (the
    // whole map in the window), at 20 % and at 50 %: after each release the
    // window is the copy of the whole map and what the view holds the map
    // rendered afresh, before anything is undone.
    doc->GetDocVars().GetShorelineSettings().SetShow(false);
    const struct {
        double zoom;  // 0: as the map opened
        int scrollX, scrollY;
    } zooms[] = {{0, 0, 0}, {0.2, 0, 0}, {0.5, 300, 100}};
    for (const auto& z : zooms) {
        if (z.zoom > 0)
            ZoomTo(z.zoom, z.scrollX, z.scrollY);
        SCOPED_TRACE(testing::Message() << "at zoom " << view->GetZoom());
        for (const size_t i : {3u, 11u, 25u, 12u}) {
            CLandmassItem& land = *doc->GetDocVars().GetItems()[i];
            const RectF bounds = land.GetBounds(false);
            const PointF from(bounds.X + bounds.Width / 2, bounds.Y + bounds.Height / 2);
            ASSERT_TRUE(SelectWhole(land.GetId())) << "landmass " << i;
            DragWithTransformTool(from, PointF(from.X + 230, from.Y - 40), 4);
            EXPECT_EQ(HeldDifference(), "") << "after dragging landmass " << i;
            EXPECT_EQ(DifferenceFromWholeMapCopy(), "") << "after dragging landmass " << i;
        }
    }
}

TEST_F(ShownMapTest, TheMarksOfASelectedLandmassJustBeyondTheWindowReachIntoIt)
{
    // A selected landmass whose box starts two units beyond the window's
    // right edge: its handles reach into the window, drawn there as they
    // are once the window is scrolled onto it.
    doc->GetDocVars().GetShorelineSettings().SetShow(false);
    view->GetRuler()->SetShown(false);
    const int width = view->GetCanvas()->GetClientSize().x;
    CLandmassItem* land = qlmtest::AddLandmass(*doc, float(width + 2), 1500, 80, 60);
    CViewContext whole(view->GetViewContext());
    whole.CursorPoint = PointF(-1e9f, -1e9f);
    land->SetSelected(true, whole.CursorPoint, whole);
    // Window columns [from, from + 40) of rows [50, 200), the window
    // scrolled to (scrollX, 1400).
    auto strip = [&](int scrollX, int from) {
        ZoomTo(1.0, scrollX, 1400);
        std::vector<Gdiplus::ARGB> pixels;
        Gdiplus::Bitmap* window = view->PaintToBuffer();
        if (!window)
            return pixels;
        for (int y = 50; y < 200; ++y)
            for (int x = from; x < from + 40; ++x)
                pixels.push_back(qlmtest::PixelAt(*window, x, y));
        return pixels;
    };
    const std::vector<Gdiplus::ARGB> atEdge = strip(0, width - 40);
    const std::vector<Gdiplus::ARGB> inside = strip(300, width - 340);
    ASSERT_FALSE(atEdge.empty());
    EXPECT_EQ(CountDifferent(atEdge, inside), 0u);
    // The marks are there: the strip is not the bare map.
    land->SetSelected(false, whole.CursorPoint, whole);
    EXPECT_NE(CountDifferent(atEdge, strip(0, width - 40)), 0u);
}

TEST_F(ShownMapTest, UndoAndRedoShowTheMapAsItWasBeforeAndAfterTheEdit)
{
    // A landmass among others it overlaps, moved by the transform tool and
    // then deleted; each undo and redo is stepped as Edit > Undo and Redo do
    // and painted as the frame paints. (The test's painted regions are not
    // what their records draw, so the landmass has none.)
    const int id = qlmtest::AddLandmass(*doc, 690, 400, 150, 100)->GetId();
    ASSERT_TRUE(doc->ResetUndo(20));
    view->TriggerScreenUpdate(DRAW_FULL, nullptr, PointF(-1, -1));
    view->PaintToBuffer();
    ZoomTo(1.0, 400, 200);
    CViewContext& context = view->GetViewContext();
    const auto select = [&] { ASSERT_TRUE(SelectWhole(id)); };
    const struct {
        const char* edit;
        std::function<void()> run;
    } edits[] = {
        {"move",
         [&] {
             select();
             const PointF from(700, 420), to(790, 470);
             PressTransformTool(from);
             context.Moving = true;
             context.CursorPoint = to;
             view->DragTransform(to, false);
             view->OnSelectToolUp(to);
             context.Moving = false;
             context.ToolId = TOOL_SELECT;
         }},
        {"delete",
         [&] {
             select();
             view->DeleteSelection();
         }},
    };
    for (const auto& edit : edits) {
        const std::vector<Gdiplus::ARGB> before = WindowPixels(*view);
        edit.run();
        qlmtest::Settle();
        const std::vector<Gdiplus::ARGB> after = WindowPixels(*view);
        ASSERT_GT(CountDifferent(before, after), 0u) << edit.edit << " changed nothing shown";
        ASSERT_TRUE(view->StepHistory(true)) << edit.edit;
        EXPECT_EQ(CountDifferent(WindowPixels(*view), before), 0u) << "undo of the " << edit.edit;
        ASSERT_TRUE(view->StepHistory(false)) << edit.edit;
        EXPECT_EQ(CountDifferent(WindowPixels(*view), after), 0u) << "redo of the " << edit.edit;
        ASSERT_TRUE(view->StepHistory(true)) << edit.edit;
        EXPECT_EQ(CountDifferent(WindowPixels(*view), before), 0u) << "second undo of the " << edit.edit;
    }
}

TEST_F(ShownMapTest, MovesUndoneAndRedoneOneByOneShowAndSaveWhatTheirStatesHeld)
{
    // Landmasses moved one at a time, each move recorded over the area it
    // names, then every step undone and redone as Edit > Undo and Redo do,
    // another landmass selected before each (the step clears it), painted
    // as the frame paints: after each, what the view holds is the map
    // rendered afresh, the window the copy of the whole map, nothing is
    // selected, and the map saves the bytes it saved in that state. Two
    // steps with no paint between end the walk.
    doc->GetDocVars().GetShorelineSettings().SetShow(false);
    ASSERT_TRUE(doc->ResetUndo(20));
    view->TriggerScreenUpdate(DRAW_FULL, nullptr, PointF(-1, -1));
    view->PaintToBuffer();
    auto& items = doc->GetDocVars().GetItems();
    std::vector<std::string> states{qlmtest::MapBytes(doc->GetDocVars())};
    for (const size_t i : {3u, 11u, 25u, 12u}) {
        CLandmassItem& land = *items[i];
        RectF changed = land.GetTotalBounds();
        qlmtest::MoveLandmass(land, 230, -40);
        RectF::Union(changed, changed, land.GetTotalBounds());
        changed.Inflate(4, 4);
        view->RecordChange(
            CViewChange::OfItemType(UNDO_ACTION_MOVE, int(ItemType::Landmass)).Ids({land.GetId()}).Rect(changed));
        view->TriggerScreenUpdate(DRAW_FULL, nullptr, PointF(-1, -1));
        view->PaintToBuffer();
        states.push_back(qlmtest::MapBytes(doc->GetDocVars()));
        ASSERT_TRUE(states.back() != states[states.size() - 2]) << "landmass " << i << " did not move";
        EXPECT_EQ(HeldDifference(), "") << "after moving landmass " << i;
    }
    auto noneSelected = [&] {
        return std::none_of(items.begin(), items.end(),
                            [](const auto& item) { return item->IsSelected() || item->HasSelectedChildren(); });
    };
    size_t state = states.size() - 1;
    auto step = [&](bool undo) {
        ASSERT_TRUE(SelectWhole(items[30]->GetId()));
        ASSERT_TRUE(view->StepHistory(undo));
        state = undo ? state - 1 : state + 1;
        EXPECT_TRUE(noneSelected()) << "state " << state;
        EXPECT_TRUE(qlmtest::MapBytes(doc->GetDocVars()) == states[state]) << "state " << state;
    };
    for (const bool undo : {true, false})
        for (size_t n = 1; n < states.size(); ++n) {
            step(undo);
            view->PaintToBuffer();
            EXPECT_EQ(HeldDifference(), "") << (undo ? "undone to state " : "redone to state ") << state;
            EXPECT_EQ(DifferenceFromWholeMapCopy(), "") << (undo ? "undone to state " : "redone to state ") << state;
        }
    step(true);
    step(true);
    view->PaintToBuffer();
    EXPECT_EQ(HeldDifference(), "") << "two undos, then the paint";
}

TEST_F(ShownMapTest, ALightMovedAmongLightsShowsAfterItsUndoAndRedoAsTheMapRebuiltWhole)
{
    // 36 lights on the map root, every fourth a beam, overlapping many deep
    // over the window, and six more at the map's corner; a walled room with
    // a light of its own, and a light on the root whose lit area its west
    // wall stops. One point light and one beam low in their stacking order
    // each moved a few units and far, two at the corner a few units, and
    // the room's light and the one at its wall far, and each move undone
    // and redone as Edit > Undo and Redo do. The window then shows what the
    // map's composite rebuilt whole shows; a far move's step repaints its
    // two places, not the map between them.
    CLandmassItem* base = doc->GetDocVars().GetItems()[0].get();
    std::vector<CItem*>& lights = *base->GetChildrenOfType(int(ItemType::LightSource));
    const auto light = [&](PointF at, double radius, bool beam, int n) {
        CLightSourceProperties record;
        record.SetRadius(radius);
        if (beam) {
            record.SetAngle(60);
            record.SetRotation(n * 53 % 360);
        }
        std::unique_ptr<CLightSourceItem> made = qlmtest::PlacedLight(at.X, at.Y, record);
        doc->LendCacheCells(*made, false);
        made->SetId(CItem::NextId());
        return made.release();
    };
    for (int i = 0; i < 42; ++i) {
        // The last six at the map's corner, reaching past its edges.
        const PointF at = i < 36 ? PointF(float(520 + i * 71 % 420), float(300 + i * 43 % 280))
                                 : PointF(float(20 + (i - 36) * 45), float(30 + (i - 36) * 30));
        lights.push_back(light(at, 90 + i * 37 % 130, i % 4 == 1, i));
    }
    std::vector<CItem*> movable(lights);
    CItem* room = qlmtest::AddOverlandChild(
        *base, ItemType::ClosedArea, {{1300, 700}, {3100, 700}, {3100, 1700}, {1300, 1700}}, true);
    doc->LendCacheCells(*room, true);
    CItem* inRoom = light(PointF(1500, 900), 150, false, 0);
    qlmtest::List(*CParentItem::AsParent(room), ItemType::LightSource).push_back(inRoom);
    movable.push_back(inRoom);
    lights.push_back(light(PointF(1250, 1200), 200, false, 0));
    movable.push_back(lights.back());
    ASSERT_TRUE(doc->ResetUndo(20));
    const auto rebuiltWhole = [&] { return RebuiltWhole(*view, *base); };
    // A far move is looked at where it starts, at 100 % (apart: the window
    // repaints its two places apart), and at 20 %, where the window shows
    // both places and every paint repaints it whole.
    const struct {
        size_t light;
        float dx, dy;
        double zoom;
        int scrollX, scrollY;
        bool apart;
    } moves[] = {{2, 4, -3, 1, 400, 200, false},         {2, 260, 150, 1, 400, 200, false},
                 {2, 1900, 1400, 1, 400, 200, true},     {2, 1900, 1400, 0.2, 0, 0, false},
                 {5, -3, 5, 1, 400, 200, false},         {5, -280, 110, 1, 400, 200, false},
                 {5, 2000, 1400, 1, 400, 200, true},     {37, 4, -3, 1, 0, 0, false},
                 {38, -6, 5, 1, 0, 0, false},            {42, 1400, 600, 1, 1300, 700, true},
                 {42, 1400, 600, 0.2, 0, 0, false},      {43, -1100, -1000, 1, 1000, 900, true}};
    for (const auto& move : moves) {
        SCOPED_TRACE(testing::Message() << "light " << move.light << " moved by (" << move.dx << ", " << move.dy << ")");
        ZoomTo(move.zoom, move.scrollX, move.scrollY);
        CItem& moved = *movable[move.light];
        const std::vector<Gdiplus::ARGB> before = rebuiltWhole();
        // Moved and recorded as the transform tool's release records it: the
        // composite repainted where the light was and is, the step over both.
        const RectF was = moved.GetBounds(false);
        ASSERT_TRUE(MoveAndRecord(*doc, *base, moved, move.dx, move.dy));
        const RectF now = moved.GetBounds(false);
        view->TriggerScreenUpdate(DRAW_MAP_AREA, nullptr, PointF(-1, -1));
        view->PaintToBuffer();

        // Between two places apart, the step repaints neither the middle
        // of the span nor its corners beside them.
        const auto repaintsTwoPlaces = [&](const char* step) {
            if (!move.apart)
                return;
            const std::vector<RectF>& parts = view->GetInvalidParts();
            EXPECT_EQ(parts.size(), 2u) << step;
            const PointF middle((was.X + now.X + now.Width) / 2, (was.Y + now.Y + now.Height) / 2);
            for (const RectF& part : parts) {
                EXPECT_FALSE(part.Contains(middle)) << step;
                EXPECT_TRUE(part.Contains(PointF(was.X + was.Width / 2, was.Y + was.Height / 2)) !=
                            part.Contains(PointF(now.X + now.Width / 2, now.Y + now.Height / 2)))
                    << step << ": a part holds one place";
            }
        };
        ASSERT_TRUE(view->StepHistory(true));
        repaintsTwoPlaces("the undo");
        EXPECT_EQ(CountDifferent(WindowPixels(*view), before), 0u) << "the undo";
        ASSERT_TRUE(view->StepHistory(false));
        repaintsTwoPlaces("the redo");
        const std::vector<Gdiplus::ARGB> redone = WindowPixels(*view);
        const std::vector<Gdiplus::ARGB> after = rebuiltWhole();
        ASSERT_GT(CountDifferent(before, after), 0u) << "the move changed nothing shown";
        EXPECT_EQ(CountDifferent(redone, after), 0u) << "the redo";
        // Undone again over the composite rebuilt whole, and done again.
        ASSERT_TRUE(view->StepHistory(true));
        EXPECT_EQ(CountDifferent(WindowPixels(*view), before), 0u) << "the second undo";
        ASSERT_TRUE(view->StepHistory(false));
        EXPECT_EQ(CountDifferent(WindowPixels(*view), after), 0u) << "the second redo";
    }
}

TEST_F(ShownMapTest, ALightsMoveUndoneAfterTheMapChangedUnderItOutsideTheHistoryShowsWhatTheMapHolds)
{
    // Lights overlapping over the window; one moved and recorded, the move
    // undone and redone (the redo puts back what the undo repainted), then
    // a light under both its places given another colour outside the
    // history (as a picture relinked changes what its items show), and the
    // move undone again: the window shows the other light as it is now, as
    // the map's composite rebuilt whole does, not what the map showed
    // before the move.
    CLandmassItem* base = doc->GetDocVars().GetItems()[0].get();
    std::vector<CItem*>& lights = AddOverlappingLights(*doc, *base, 12, 120, false);
    ASSERT_TRUE(doc->ResetUndo(20));
    ZoomTo(1, 400, 200);
    const auto rebuiltWhole = [&] { return RebuiltWhole(*view, *base); };
    const std::vector<Gdiplus::ARGB> before = rebuiltWhole();
    const std::string unmoved = qlmtest::MapBytes(doc->GetDocVars());
    CItem& moved = *lights[lights.size() - 11];
    CItem& under = *lights[lights.size() - 10];
    const RectF was = moved.GetBounds(false);
    ASSERT_TRUE(MoveAndRecord(*doc, *base, moved, 40, 25));
    const RectF now = moved.GetBounds(false);
    ASSERT_TRUE(CParentItem::RectsMeet(under.GetBounds(false), was) && CParentItem::RectsMeet(under.GetBounds(false), now));
    view->TriggerScreenUpdate(DRAW_FULL, nullptr, PointF(-1, -1));
    view->PaintToBuffer();
    const std::vector<Gdiplus::ARGB> after = WindowPixels(*view);
    const std::string movedBytes = qlmtest::MapBytes(doc->GetDocVars());
    ASSERT_GT(CountDifferent(before, after), 0u) << "the move changed nothing shown";

    ASSERT_TRUE(view->StepHistory(true));
    EXPECT_EQ(CountDifferent(WindowPixels(*view), before), 0u) << "the undo";
    EXPECT_TRUE(qlmtest::MapBytes(doc->GetDocVars()) == unmoved) << "the undo";
    ASSERT_TRUE(view->StepHistory(false));
    EXPECT_EQ(CountDifferent(WindowPixels(*view), after), 0u) << "the redo";
    EXPECT_TRUE(qlmtest::MapBytes(doc->GetDocVars()) == movedBytes) << "the redo";

    CLightSourceProperties recoloured(*static_cast<const CLightSourceProperties*>(under.GetProperties()));
    recoloured.SetColor(0xFF3050FF);
    under.ApplyProperties(&recoloured);
    under.RefreshIfAffected(nullptr, UNDO_ACTION_NONE, UNDO_SUBJECT_NONE, RectF(0, 0, 0, 0));
    base->RebuildCompositeOver({CParentItem::MeasurePictureArea(under)}, false);
    view->TriggerScreenUpdate(DRAW_FULL, nullptr, PointF(-1, -1));
    view->PaintToBuffer();
    ASSERT_GT(CountDifferent(WindowPixels(*view), after), 0u) << "the colour changed nothing shown";

    ASSERT_TRUE(view->StepHistory(true));
    const std::vector<Gdiplus::ARGB> undone = WindowPixels(*view);
    EXPECT_EQ(CountDifferent(undone, rebuiltWhole()), 0u) << "the undo after the change";
}

TEST_F(ShownMapTest, LightsEditedThenUndoneAndRedoneShowWhatTheMapRebuiltWholeShowsInEachState)
{
    // Lights overlapping over the window, the composite rebuilt whole, then
    // edited as a tool's gesture edits it: a light dragged in steps (the
    // quicker look) and its end repainted where it started and ended, the
    // light still selected as the step begins; two lights moved and
    // recorded one after the other; as the view's commands edit them: a
    // light nudged by one arrow press, by a series of presses (each painted
    // before the next, or all only after the key-up; the frame telling the
    // presses after the first as a drag under way, as the program's does,
    // or not), its radius changed in its panel, a beam's colour changed in
    // its panel and then another light nudged, and a light nudged, then the
    // beam recoloured outside the history. The edits' steps are undone one
    // by one and redone, twice, each window kept; then every state is
    // visited again with the composite rebuilt whole: the window after the
    // edit and each window of the walks is what the rebuilt one shows, and
    // each state saves the same bytes every time. The first undo of each
    // nudge and panel edit keeps what the state it leaves showed, for its
    // redo.
    CLandmassItem* base = doc->GetDocVars().GetItems()[0].get();
    std::vector<CItem*>& lights = AddOverlappingLights(*doc, *base, 14, 110, true);
    CItem* first = lights[lights.size() - 12];
    CItem* second = lights[lights.size() - 9];
    const auto drag = [&] {
        CViewContext& context = view->GetViewContext();
        const RectF was = CParentItem::MeasurePictureArea(*first);
        base->OpenEdit();
        base->SelectChild(first, PointF(0, 0), CViewContext(context), false);
        for (const PointF by : {PointF(30, 10), PointF(40, 25), PointF(-20, 15)}) {
            context.Moving = true;
            base->SetSelectionViewState(context);
            const RectF from = CParentItem::MeasurePictureArea(*first);
            Gdiplus::Matrix shift;
            shift.Translate(by.X, by.Y);
            first->ApplyTransform(shift, false, true, false);
            base->RebuildCompositeOver({from, CParentItem::MeasurePictureArea(*first)}, false);
            view->PaintToBuffer();
        }
        context.Moving = false;
        base->SetSelectionViewState(context);
        const RectF now = CParentItem::MeasurePictureArea(*first);
        base->RebuildCompositeOver({was, now}, false);
        RectF step;
        RectF::Union(step, was, now);
        const bool recorded = doc->RecordItemUndoAction(first->GetType(), UNDO_ACTION_MOVE, {first->GetId()},
                                                        PointF(step.X, step.Y), Gdiplus::SizeF(step.Width, step.Height));
        base->CloseEdit();
        return recorded ? 1 : 0;
    };
    const auto twoMoves = [&] {
        const int moved = MoveAndRecord(*doc, *base, *first, -35, 20) ? 1 : 0;
        view->PaintToBuffer();
        return moved + (MoveAndRecord(*doc, *base, *second, 25, -30) ? 1 : 0);
    };
    // Each gives 1 when the command recorded a step, the window painted
    // after it (the light still selected, as the step begins).
    const auto command = [&](CItem& light, const std::function<void()>& run) {
        CViewContext& context = view->GetViewContext();
        base->SelectChild(&light, PointF(0, 0), CViewContext(context), false);
        const uint64_t before = doc->GetUndoHistory().GetShownState();
        run();
        view->PaintToBuffer();
        return doc->GetUndoHistory().GetShownState() != before ? 1 : 0;
    };
    // The arrows pressed, each press's repaint painted before the next
    // (painted) or only after the series' key-up (key repeats coming
    // faster than the window paints); told: the frame tells the presses
    // after the first as a drag under way, as the program's frame does.
    const std::vector<int> series = {WXK_RIGHT, WXK_RIGHT, WXK_DOWN, WXK_LEFT, WXK_DOWN};
    const auto nudges = [&](CItem& light, const std::vector<int>& keys, bool painted, bool told) {
        return command(light, [&] {
            CViewContext& context = view->GetViewContext();
            std::optional<qlmtest::CTestFrameAccess> frame;
            if (told)
                frame.emplace().draggingWhile = &context.Moving;
            const int tool = context.ToolId;
            context.ToolId = TOOL_TRANSFORM;
            for (const int key : keys) {
                // As the arrow's key-down nudges: the series draws as a drag.
                view->NudgeSelection(key);
                context.Moving = true;
                if (painted)
                    view->PaintToBuffer();
            }
            view->EndNudgeSeries();
            context.ToolId = tool;
        });
    };
    const auto nudge = [&](CItem& light) { return nudges(light, series, true, false); };
    const auto panel = [&](CItem& light, const std::function<void(CLightSourceProperties&)>& change) {
        return command(light, [&] {
            CLightSourceProperties record(*static_cast<const CLightSourceProperties*>(light.GetProperties()));
            change(record);
            view->Commands().PropertyRoutes().ApplyItemProperties(record, {light.GetId()});
        });
    };
    const auto radius = [&] { return panel(*first, [](CLightSourceProperties& r) { r.SetRadius(r.GetRadius() + 35); }); };
    // second is a beam (AddOverlappingLights).
    const auto colourThenNudge = [&] {
        const int recoloured = panel(*second, [](CLightSourceProperties& r) { r.SetColor(0xFF30C050); });
        return recoloured + nudge(*first);
    };
    // The beam overlapping the nudged light recoloured after the nudge,
    // outside the history (as a picture relinked changes what its items
    // show): no step brings its colour back.
    const auto nudgeThenAChangeOutside = [&] {
        const int nudged = nudge(*first);
        CLightSourceProperties recoloured(*static_cast<const CLightSourceProperties*>(second->GetProperties()));
        recoloured.SetColor(0xFF3050FF);
        second->ApplyProperties(&recoloured);
        second->RefreshIfAffected(nullptr, UNDO_ACTION_NONE, UNDO_SUBJECT_NONE, RectF(0, 0, 0, 0));
        base->RebuildCompositeOver({CParentItem::MeasurePictureArea(*second)}, false);
        view->PaintToBuffer();
        return nudged;
    };
    const struct {
        const char* what;
        std::function<int()> edit;  // gives how many steps it recorded
        int steps;
        bool keeps;  // the first undo keeps the pixels of the state it leaves
    } edits[] = {{"a drag", drag, 1, false},
                 {"two moves", twoMoves, 2, false},
                 {"one nudge", [&] { return nudges(*first, {WXK_RIGHT}, true, true); }, 1, true},
                 {"a series of nudges", [&] { return nudge(*first); }, 1, true},
                 {"a series of nudges, a drag told", [&] { return nudges(*first, series, true, true); }, 1, true},
                 {"a series of nudges painted after its key-up", [&] { return nudges(*first, series, false, true); },
                  1, true},
                 {"a series of nudges painted after its key-up, no drag told",
                  [&] { return nudges(*first, series, false, false); }, 1, true},
                 {"a radius changed in the panel", radius, 1, true},
                 {"a beam's colour changed in the panel, then a nudge", colourThenNudge, 2, true},
                 {"a nudge, then a change outside the history", nudgeThenAChangeOutside, 1, false}};
    ZoomTo(1, 400, 200);
    for (const auto& edit : edits) {
        SCOPED_TRACE(edit.what);
        ASSERT_TRUE(doc->ResetUndo(20));
        RebuiltWhole(*view, *base);
        ASSERT_EQ(edit.edit(), edit.steps);
        // The whole window (the test's own edits leave it unasked where
        // they repainted the map).
        view->TriggerScreenUpdate(DRAW_FULL, nullptr, PointF(-1, -1));
        view->PaintToBuffer();
        const std::vector<Gdiplus::ARGB> edited = WindowPixels(*view);
        // The walk, twice: every step undone, then redone (the second time
        // over what the first kept).
        constexpr int kWalks = 2;
        std::vector<std::vector<Gdiplus::ARGB>> undone[kWalks], redone[kWalks];
        std::vector<std::string> undoneBytes, redoneBytes;
        size_t keptForRedo = 0;
        // A step of a walk: its window kept, its bytes kept by the first
        // walk and checked against them by the second; false when it failed.
        const auto walkStep = [&](bool undo, int walk, int k) {
            if (!view->StepHistory(undo))
                return false;
            if (undo && walk == 0 && k == 0)
                keptForRedo = base->GetMapTiles()->GetKeptBytes();
            (undo ? undone : redone)[walk].push_back(WindowPixels(*view));
            std::vector<std::string>& bytes = undo ? undoneBytes : redoneBytes;
            if (walk == 0)
                bytes.push_back(qlmtest::MapBytes(doc->GetDocVars()));
            else
                EXPECT_TRUE(qlmtest::MapBytes(doc->GetDocVars()) == bytes[size_t(k)])
                    << "walk 2, " << (undo ? "undo " : "redo ") << k + 1;
            return true;
        };
        for (int walk = 0; walk < kWalks; ++walk)
            for (const bool undo : {true, false})
                for (int k = 0; k < edit.steps; ++k)
                    ASSERT_TRUE(walkStep(undo, walk, k));
        // The first undo kept what the edit's last step showed, for its
        // redo to put back (checked below against the rebuilt window).
        if (edit.keeps)
            EXPECT_GT(keptForRedo, 0u) << "the first undo kept nothing for the redo";
        // The states again, each rebuilt whole.
        for (int k = 0; k < edit.steps; ++k) {
            ASSERT_TRUE(view->StepHistory(true));
            const std::vector<Gdiplus::ARGB> whole = RebuiltWhole(*view, *base);
            for (int walk = 0; walk < kWalks; ++walk)
                EXPECT_EQ(CountDifferent(undone[walk][size_t(k)], whole), 0u)
                    << "walk " << walk + 1 << ", undo " << k + 1;
            EXPECT_TRUE(qlmtest::MapBytes(doc->GetDocVars()) == undoneBytes[size_t(k)]) << "undo " << k + 1;
        }
        for (int k = 0; k < edit.steps; ++k) {
            ASSERT_TRUE(view->StepHistory(false));
            const std::vector<Gdiplus::ARGB> whole = RebuiltWhole(*view, *base);
            for (int walk = 0; walk < kWalks; ++walk)
                EXPECT_EQ(CountDifferent(redone[walk][size_t(k)], whole), 0u)
                    << "walk " << walk + 1 << ", redo " << k + 1;
            EXPECT_TRUE(qlmtest::MapBytes(doc->GetDocVars()) == redoneBytes[size_t(k)]) << "redo " << k + 1;
            // The last redo returns to the state the edit left.
            if (k + 1 == edit.steps)
                EXPECT_EQ(CountDifferent(edited, whole), 0u) << "the edit's window";
        }
    }
}

TEST_F(ShownMapTest, ClicksAmongManyLightsSelectWhatAWalkOverEveryLightSelectsAndShowWhatARebuildShows)
{
    // 240 lights on the map root, every fourth a beam, overlapping many deep
    // over the window and beyond it. Clicks of the Select tool in turn at
    // points over them and about them (none on a landmass or a region),
    // plain or, where a light's core lies, with Control; every 20th click a
    // light moved and recorded, and every 60th that move undone. Each click
    // selects what a walk over every light selects: the topmost light whose
    // core holds the point alone (with Control, added or taken away), none
    // where no core does; and the window shows the selection over what the
    // map's composite rebuilt whole shows.
    CLandmassItem* base = doc->GetDocVars().GetItems()[0].get();
    std::vector<CItem*>& lights = AddOverlappingLights(*doc, *base, 200, 60, true);
    for (int i = 0; i < 40; ++i) {
        CLightSourceProperties record;
        record.SetRadius(40 + i * 17 % 60);
        std::unique_ptr<CLightSourceItem> made =
            qlmtest::PlacedLight(float(300 + i * 97 % 900), float(150 + i * 61 % 650), record);
        doc->LendCacheCells(*made, false);
        made->SetId(CItem::NextId());
        lights.push_back(made.release());
    }
    ASSERT_TRUE(doc->ResetUndo(20));
    ZoomTo(1, 400, 200);
    const auto shown = [&] {
        Gdiplus::Bitmap* window = view->PaintToBuffer();
        return window ? qlmtest::AllPixels(*window) : std::vector<Gdiplus::ARGB>();
    };
    // The window once the composite is rebuilt whole, the selection kept.
    const auto rebuiltWhole = [&] {
        base->RebuildComposite(false, wxString());
        view->TriggerScreenUpdate(DRAW_FULL, nullptr, PointF(-1, -1));
        return shown();
    };
    rebuiltWhole();
    const auto onOtherItem = [&](const PointF& p) {
        const auto& items = doc->GetDocVars().GetItems();
        for (size_t i = 1; i < items.size(); ++i)
            if (items[i]->GetBounds(false).Contains(p))
                return true;
        for (CItem* region : *base->GetChildrenOfType(int(ItemType::Region)))
            if (region->GetBounds(false).Contains(p))
                return true;
        return false;
    };
    const auto topmostCore = [&](const PointF& p) -> CItem* {
        CViewContext context = view->GetViewContext();
        context.CursorPoint = p;
        for (auto it = lights.rbegin(); it != lights.rend(); ++it)
            if ((*it)->IsShown() && static_cast<CLightSourceItem*>(*it)->HitTestCore(context))
                return *it;
        return nullptr;
    };
    const auto selectedNow = [&] {
        std::set<CItem*> now;
        for (CItem* light : lights)
            if (light->IsSelected())
                now.insert(light);
        return now;
    };
    std::mt19937 random(227);
    std::set<CItem*> selected;
    int onCores = 0;
    for (int n = 1; n <= 240; ++n) {
        PointF p;
        do {
            p = n % 3 ? PointF(float(540 + random() % 420), float(300 + random() % 360))
                      : PointF(float(400 + random() % 640), float(200 + random() % 480));
        } while (onOtherItem(p));
        CItem* hit = topmostCore(p);
        onCores += hit != nullptr;
        const bool control = hit && random() % 3 == 0;
        SCOPED_TRACE(testing::Message() << "click " << n << " at " << p.X << ", " << p.Y
                                        << (control ? " with Control" : ""));
        ClickSelectTool(p, control);
        if (!control)
            selected = hit ? std::set<CItem*>{hit} : std::set<CItem*>{};
        else if (!selected.erase(hit))
            selected.insert(hit);
        ASSERT_EQ(selectedNow(), selected);
        if (n % 4 == 0) {
            const std::vector<Gdiplus::ARGB> clicked = shown();
            EXPECT_EQ(CountDifferent(clicked, rebuiltWhole()), 0u) << "the window after the click";
        }
        if (n % 20 == 0) {
            // A light low in the stacking order, far enough to leave the
            // places it was kept at.
            CItem& moved = *lights[size_t(random() % 120)];
            ASSERT_TRUE(MoveAndRecord(*doc, *base, moved, float(int(random() % 160) - 80),
                                      float(int(random() % 120) - 60)));
            if (n % 60 == 0)
                ASSERT_TRUE(view->StepHistory(true));
            // The clicks that follow start from the map as it now is.
            rebuiltWhole();
            selected = selectedNow();
        }
    }
    EXPECT_GT(onCores, 60) << "the clicks meet the lights' cores";
}

CQLMView* OpenSaved(qlmtest::CTestMainFrame& frame, const wxString& path, bool atOnce);

void ShownMapTest::MovesAmongManyRooms(IndexAhead ahead, bool opened)
{
    // A landmass holding 300 rooms and corridors in turn (enough that it
    // keeps an index of where they lie), below them two larger rooms, lit
    // each by a light whose lit area their walls stop but for an open door
    // of the second. Moved one at a time and recorded as the transform
    // tool's release records a move: a room a few units, a corridor far, a
    // lit room, a light within its room, a room into a lit one and one
    // under the lit doorway. After each move, and after each step as every
    // move is undone and then redone, the window shows what the landmass's
    // picture rebuilt whole shows, and the map saves the bytes it saved in
    // that state.
    doc->GetDocVars().GetShorelineSettings().SetShow(false);
    for (size_t i = doc->GetDocVars().GetItems().size(); i-- > 1;)
        doc->GetDocVars().GetItems().erase(doc->GetDocVars().GetItems().begin() + std::ptrdiff_t(i));
    CLandmassItem* land = qlmtest::AddLandmass(*doc, 20, 20, 1560, 1100);
    std::vector<CItem*> grid;
    for (int i = 0; i < 300; ++i) {
        const float x = float(40 + i % 25 * 62), y = float(40 + i / 25 * 62);
        CItem* child = i % 2 == 0 ? qlmtest::AddOverlandChild(*land, ItemType::ClosedArea,
                                                               {{x, y}, {x + 40, y}, {x + 40, y + 30}, {x, y + 30}}, true)
                                  : qlmtest::AddOverlandChild(*land, ItemType::Corridor,
                                                              {{x, y + 40}, {x + 20, y + 52}, {x + 40, y + 40}}, false);
        doc->LendCacheCells(*child, true);
        grid.push_back(child);
    }
    std::vector<CItem*> lit;
    for (const PointF at : {PointF(200, 820), PointF(420, 820)}) {
        CItem* room = qlmtest::AddOverlandChild(
            *land, ItemType::ClosedArea, {at, {at.X + 150, at.Y}, {at.X + 150, at.Y + 110}, {at.X, at.Y + 110}}, true);
        doc->LendCacheCells(*room, true);
        CLightSourceProperties record;
        record.SetRadius(120);
        std::unique_ptr<CLightSourceItem> light = qlmtest::PlacedLight(at.X + 50, at.Y + 50, record);
        doc->LendCacheCells(*light, false);
        light->SetId(CItem::NextId());
        qlmtest::List(*CParentItem::AsParent(room), ItemType::LightSource).push_back(light.release());
        lit.push_back(room);
    }
    CItem* torch = qlmtest::List(*CParentItem::AsParent(lit[1]), ItemType::LightSource).front();
    // The second lit room's light falls out through an open door in its
    // bottom wall.
    CDoorWinItem* door = qlmtest::AddOpenDoor(static_cast<CRoomItem&>(*lit[1]), PointF(470, 930));
    ASSERT_NE(door, nullptr);
    doc->LendCacheCells(*door, false);
    land->RebuildComposite(false, wxString());
    ASSERT_TRUE(doc->ResetUndo(20));
    if (opened) {
        // The rooms, corridors and lights read from the file, their
        // pictures owed until first drawn; each item found again at its
        // place in its parent's list.
        CLandmassItem* made = land;
        const wxString stub = wxFileName::CreateTempFileName(wxS("qlm-shown-rooms"));
        const wxString path = stub + wxS(".qlm");
        ASSERT_TRUE(doc->SaveToPath(path));
        view = OpenSaved(*m_frame, path, false);
        wxRemoveFile(path);
        wxRemoveFile(stub);
        ASSERT_NE(view, nullptr);
        doc = view->GetMapDocument();
        land = static_cast<CLandmassItem*>(doc->GetDocVars().GetItems()[1].get());
        const auto again = [](CParentItem& from, CParentItem& to, CItem*& item) {
            const std::vector<CItem*>& was = qlmtest::List(from, ItemType(item->GetType()));
            const std::vector<CItem*>& is = qlmtest::List(to, ItemType(item->GetType()));
            const auto at = size_t(std::find(was.begin(), was.end(), item) - was.begin());
            item = at < is.size() ? is[at] : nullptr;
        };
        CItem* lamp = lit[1];
        for (CItem** item : {&grid[229], &grid[252], &grid[282], &grid[284], &lit[0], &lamp}) {
            again(*made, *land, *item);
            ASSERT_NE(*item, nullptr);
        }
        again(*CParentItem::AsParent(lit[1]), *CParentItem::AsParent(lamp), torch);
        ASSERT_NE(torch, nullptr);
    }
    ZoomTo(1, 0, 600);
    const auto rebuiltWhole = [&] { return RebuiltWhole(*view, *land); };
    const struct {
        CItem* item;
        ItemType type;
        float dx, dy;
        const char* what;
    } moves[] = {{grid[252], ItemType::ClosedArea, 4, -3, "a room moved a few units"},
                 {grid[229], ItemType::Corridor, 250, 100, "a corridor moved far"},
                 {lit[0], ItemType::ClosedArea, 30, 20, "a lit room moved"},
                 {torch, ItemType::LightSource, 60, 30, "a light moved within its room"},
                 {grid[282], ItemType::ClosedArea, -184, 148, "a room moved into a lit room"},
                 {grid[284], ItemType::ClosedArea, -148, 228, "a room moved under a lit doorway"}};
    std::vector<std::string> states{qlmtest::MapBytes(doc->GetDocVars())};
    std::vector<std::vector<Gdiplus::ARGB>> shown{rebuiltWhole()};
    // (A whole rebuild lets the index go.)
    const auto indexAhead = [&] {
        if (ahead == IndexAhead::None)
            return;
        ASSERT_TRUE(land->BuildIndexAhead(0)) << "the index is made in parts";
        while (ahead == IndexAhead::Whole && land->BuildIndexAhead(0)) {
        }
    };
    indexAhead();
    for (const auto& move : moves) {
        const RectF was = CParentItem::MeasurePictureArea(*move.item);
        Gdiplus::Matrix shift;
        shift.Translate(move.dx, move.dy);
        move.item->ApplyTransform(shift, false, true, false);
        const RectF now = CParentItem::MeasurePictureArea(*move.item);
        land->RebuildCompositeOver({was, now}, false);
        RectF step;
        RectF::Union(step, was, now);
        ASSERT_TRUE(doc->RecordItemUndoAction(int(move.type), UNDO_ACTION_MOVE, {move.item->GetId()},
                                              PointF(step.X, step.Y), Gdiplus::SizeF(step.Width, step.Height)))
            << move.what;
        view->TriggerScreenUpdate(DRAW_FULL, nullptr, PointF(-1, -1));
        view->PaintToBuffer();
        const std::vector<Gdiplus::ARGB> edited = WindowPixels(*view);
        states.push_back(qlmtest::MapBytes(doc->GetDocVars()));
        shown.push_back(rebuiltWhole());
        ASSERT_GT(CountDifferent(shown[shown.size() - 2], shown.back()), 0u) << move.what << " changed nothing shown";
        EXPECT_EQ(CountDifferent(edited, shown.back()), 0u) << move.what;
    }
    // Each step looked at after its own repaint, before any whole rebuild.
    indexAhead();
    size_t state = states.size() - 1;
    for (const bool undo : {true, false})
        for (size_t n = 1; n < states.size(); ++n) {
            ASSERT_TRUE(view->StepHistory(undo));
            state = undo ? state - 1 : state + 1;
            view->PaintToBuffer();
            EXPECT_EQ(CountDifferent(WindowPixels(*view), shown[state]), 0u)
                << (undo ? "undone to state " : "redone to state ") << state;
            EXPECT_TRUE(qlmtest::MapBytes(doc->GetDocVars()) == states[state])
                << (undo ? "undone to state " : "redone to state ") << state;
        }
}

TEST_F(ShownMapTest, MovesAmongManyRoomsOfALandmassUndoneAndRedoneShowAndSaveWhatTheirStatesHeld)
{
    MovesAmongManyRooms(IndexAhead::None);
}

TEST_F(ShownMapTest, MovesAmongManyRoomsIndexedWhileIdleUndoneAndRedoneShowAndSaveWhatTheirStatesHeld)
{
    MovesAmongManyRooms(IndexAhead::Whole);
}

TEST_F(ShownMapTest, MovesAmongManyRoomsIndexedInPartWhileIdleUndoneAndRedoneShowAndSaveWhatTheirStatesHeld)
{
    MovesAmongManyRooms(IndexAhead::OnePart);
}

TEST_F(ShownMapTest, MovesAmongManyRoomsOfAnOpenedMapUndoneAndRedoneShowAndSaveWhatTheirStatesHeld)
{
    MovesAmongManyRooms(IndexAhead::None, true);
}

// The map saved and opened again in a window of the fixture's size, ready
// and painted once at zoom 1; null when it did not open. With atOnce every
// landmass builds its pictures before the first paint, as the open once did
// for all of them.
CQLMView* OpenSaved(qlmtest::CTestMainFrame& frame, const wxString& path, bool atOnce)
{
    wxDocument* document = frame.GetDocumentManager()->CreateDocument(path, wxDOC_SILENT);
    auto* opened = document ? wxDynamicCast(document->GetFirstView(), CQLMView) : nullptr;
    if (!opened)
        return nullptr;
    if (atOnce)
        for (int i = 0; i < opened->GetItemCount(); ++i)
            static_cast<CLandmassItem*>(opened->GetItemAt(i))->BuildDeferredPictures();
    opened->GetCanvas()->Hide();
    opened->GetCanvas()->SetClientSize(wxSize(640, 480));
    qlmtest::Settle();
    opened->TriggerScreenUpdate(DRAW_FULL, nullptr, PointF(-1, -1));
    opened->PaintToBuffer();
    return opened;
}

TEST_F(ShownMapTest, AnOpenedMapBuildsThePicturesItShowsAsTheOpenBuiltThemAll)
{
    // Named landmasses (their names drawn on them), one hidden.
    for (int i = 1; i < int(doc->GetDocVars().GetItems().size()); i += 3)
        doc->GetDocVars().GetItems()[size_t(i)]->SetName(L"Isle " + std::to_wstring(i));
    doc->GetDocVars().GetItems()[5]->SetShown(false);
    const wxString stub = wxFileName::CreateTempFileName(wxS("qlm-shown-open"));
    const wxString path = stub + wxS(".qlm");
    ASSERT_TRUE(doc->SaveToPath(path));

    CQLMView* lazy = OpenSaved(*m_frame, path, false);
    ASSERT_NE(lazy, nullptr);
    // What lies outside the part shown has no pictures yet.
    int owing = 0, built = 0;
    for (int i = 1; i < lazy->GetItemCount(); ++i) {
        auto* land = static_cast<CLandmassItem*>(lazy->GetItemAt(i));
        const bool shown = land->GetBounds(false).X < 900 && land->GetBounds(false).Y < 700;
        if (!shown) {
            EXPECT_TRUE(land->HasDeferredPictures()) << "landmass " << i;
            EXPECT_EQ(*land->GetRenderCacheSlot2(), nullptr) << "landmass " << i;
            owing += land->HasDeferredPictures();
        } else if (land->IsShown()) {
            built += !land->HasDeferredPictures();
        }
    }
    EXPECT_GT(owing, 20);
    EXPECT_GT(built, 0);

    CQLMView* atOnce = OpenSaved(*m_frame, path, true);
    ASSERT_NE(atOnce, nullptr);
    // The map root's children built as the idle builds them: zoomed out,
    // those still owed would be drawn at the zoom.
    auto* lazyRoot = static_cast<CLandmassItem*>(lazy->GetItemAt(0));
    for (RectF tile; lazyRoot->PaintOwedMapTile(tile);) {
    }
    ASSERT_FALSE(lazyRoot->OwesChildPictures());
    const struct {
        double zoom;
        int scrollX, scrollY;
    } cases[] = {{1.0, 0, 0}, {2.0, 3001, 1499}, {0.37, 311, 205}, {1.0, 1234, 567}, {0.1, 0, 0}, {3.3, 5003, 2011}};
    for (const auto& c : cases) {
        std::vector<Gdiplus::ARGB> pixels[2];
        CQLMView* views[2] = {lazy, atOnce};
        for (int k = 0; k < 2; ++k) {
            views[k]->GetZoomSettings().Zoom = c.zoom;
            views[k]->UpdateVirtualSize();
            views[k]->ScrollTo(c.scrollX, c.scrollY);
            pixels[k] = WindowPixels(*views[k]);
        }
        ASSERT_FALSE(pixels[0].empty());
        EXPECT_EQ(CountDifferent(pixels[0], pixels[1]), 0u) << "at zoom " << c.zoom;
    }
    // And the opened map shows what a fresh render of the whole map shows
    // (the window painted before that render builds what was still owed).
    for (const auto& c : cases) {
        lazy->GetZoomSettings().Zoom = c.zoom;
        lazy->UpdateVirtualSize();
        lazy->ScrollTo(c.scrollX, c.scrollY);
        EXPECT_EQ(DifferenceFromWholeMapCopy(*lazy), "") << "opened, at zoom " << c.zoom;
    }
    wxRemoveFile(path);
    wxRemoveFile(stub);
}

// 60 children of the type spread over the map root, each with its cache
// cell: closed ones of a coast's outline, open ones of three points.
void AddSpreadChildren(CAtlavantDoc& doc, CLandmassItem& base, ItemType type, bool closed)
{
    for (int i = 0; i < 60; ++i) {
        const float x = float(100 + (i * 613 + int(type) * 97) % 4700);
        const float y = float(100 + (i * 367 + int(type) * 53) % 2700);
        std::vector<PointF> points = qlmtest::Coast(x + 40, y + 30, 40, 30, 24);
        if (!closed)
            points = {{x, y}, {x + 60, y + 20}, {x + 120, y}};
        CItem* child = qlmtest::AddOverlandChild(base, type, points, closed);
        const int32_t id = child->GetId();
        doc.LendCacheCells(*child, false);
        child->SetId(id);
    }
}

// A room every 400 units of the parent from (50, 50), below (right, bottom),
// each with its cache cell: no tile of the map is left blank.
void AddRoomEvery400Units(CAtlavantDoc& doc, CLandmassItem& parent, float right, float bottom)
{
    for (float y = 50; y < bottom; y += 400)
        for (float x = 50; x < right; x += 400) {
            CItem* room = qlmtest::AddOverlandChild(parent, ItemType::ClosedArea,
                                                    {{x, y}, {x + 60, y}, {x + 60, y + 45}, {x, y + 45}}, true);
            const int32_t id = room->GetId();
            doc.LendCacheCells(*room, false);
            room->SetId(id);
        }
}

// A dungeon's items are all children of the map root: an opened one owes
// the root's pictures too. Shown whole before the idle it draws the owed
// children at the zoom, as the export draws the map there, and keeps no
// picture for them; once it has built the rest while idle, it shows, over
// the whole map, at 100 % and back, what the map shows whose pictures were
// all built at once.
TEST_F(ShownMapTest, AnOpenedDungeonOwesTheMapRootsPicturesAndShowsThemAsBuiltAtOnce)
{
    CLandmassItem* base = doc->GetDocVars().GetItems()[0].get();
    const struct {
        ItemType type;
        bool closed;
    } kinds[] = {{ItemType::Cave, true},
                 {ItemType::ClosedArea, true},
                 {ItemType::Corridor, false},
                 {ItemType::Pool, true},
                 {ItemType::Zone, true}};
    for (const auto& kind : kinds)
        AddSpreadChildren(*doc, *base, kind.type, kind.closed);
    const wxString stub = wxFileName::CreateTempFileName(wxS("qlm-shown-dungeon"));
    const wxString path = stub + wxS(".qlm");
    ASSERT_TRUE(doc->SaveToPath(path));
    CQLMView* opened = OpenSaved(*m_frame, path, false);
    ASSERT_NE(opened, nullptr);
    auto* openedRoot = static_cast<CLandmassItem*>(opened->GetItemAt(0));
    EXPECT_TRUE(openedRoot->OwesMapTiles()) << "the map is larger than what the window shows";
    const auto showAt = [](CQLMView& view, double zoom) {
        view.GetZoomSettings().Zoom = zoom;
        view.UpdateVirtualSize();
        view.ScrollTo(0, 0);
        return WindowPixels(view);
    };
    // The children's pictures kept (by the root's list of each type).
    const auto keptPictures = [](CLandmassItem& root) {
        size_t kept = 0;
        for (int type = 0; type < kItemTypeCount; ++type)
            if (const std::vector<CItem*>* children = root.GetChildrenOfType(type))
                for (CItem* child : *children)
                    kept += child->GetRenderCacheSlot() && *child->GetRenderCacheSlot();
        return kept;
    };
    CQLMView* built = OpenSaved(*m_frame, path, false);
    ASSERT_NE(built, nullptr);
    // The whole map shown before the idle draws the children that owe their
    // pictures at the zoom, building and keeping none for them.
    ASSERT_TRUE(openedRoot->OwesChildPictures());
    const size_t keptAtFirst = keptPictures(*openedRoot);
    const std::vector<Gdiplus::ARGB> owedAtZoom = showAt(*opened, 0.1);
    EXPECT_TRUE(openedRoot->OwesChildPictures());
    EXPECT_EQ(keptPictures(*openedRoot), keptAtFirst);
    // And it is the map the export draws at the zoom and scroll: the window
    // makes the canvas, shoreline and landmasses from pictures of a pixel a
    // unit sampled at the zoom and the children at the preview quality, so
    // edges come out otherwise (a pixel in forty or so over the map, one in
    // fifty within the children); a window that left the owed children out
    // would differ over most of them.
    {
        const std::vector<Gdiplus::ARGB> exported = ExportedAsShown(*opened);
        ASSERT_EQ(exported.size(), owedAtZoom.size());
        constexpr int kTolerance = 24;
        size_t onMap = 0, unlike = 0;
        for (size_t i = 0; i < exported.size(); ++i)
            if ((exported[i] >> 24) != 0) {
                ++onMap;
                unlike += ChannelDifference(exported[i], owedAtZoom[i]) > kTolerance;
            }
        ASSERT_GT(onMap, 0u);
        EXPECT_LT(unlike * 100, onMap * 6) << unlike << " of the map's " << onMap << " pixels unlike the export";
        // Within each child's bounds, a pixel in from their edges.
        const int width = opened->GetCanvas()->GetClientSize().x;
        const PointF origin = opened->GetMapOrigin(0.1);
        const wxPoint scrolled = opened->GetScrollPosition();
        size_t within = 0, unlikeWithin = 0;
        for (int type = 0; type < kItemTypeCount; ++type)
            if (const std::vector<CItem*>* children = openedRoot->GetChildrenOfType(type))
                for (CItem* child : *children) {
                    const RectF r = child->GetBounds(false);
                    const int x0 = int(std::ceil(origin.X + r.X * 0.1 - scrolled.x)) + 1;
                    const int y0 = int(std::ceil(origin.Y + r.Y * 0.1 - scrolled.y)) + 1;
                    const int x1 = int(std::floor(origin.X + r.GetRight() * 0.1 - scrolled.x)) - 1;
                    const int y1 = int(std::floor(origin.Y + r.GetBottom() * 0.1 - scrolled.y)) - 1;
                    for (int y = std::max(y0, 0); y < y1; ++y)
                        for (int x = std::max(x0, 0); x < std::min(x1, width); ++x) {
                            const size_t i = size_t(y) * size_t(width) + size_t(x);
                            if (i >= exported.size())
                                continue;
                            ++within;
                            unlikeWithin += ChannelDifference(exported[i], owedAtZoom[i]) > kTolerance;
                        }
                }
        ASSERT_GT(within, 0u);
        EXPECT_LT(unlikeWithin * 100, within * 10)
            << unlikeWithin << " of " << within << " pixels within the children unlike the export";
    }
    // Once the idle has built them, the window, shown as it was, is painted
    // from the pictures kept.
    ASSERT_TRUE(qlmtest::PumpUntil([&] { return !openedRoot->OwesMapTiles(); })) << "the rest is built while idle";
    const std::vector<Gdiplus::ARGB> afterIdle = WindowPixels(*opened);

    // The same map with every picture built at once and the root's
    // composite whole (once the tiles its first paint left owed are
    // painted).
    auto* builtRoot = static_cast<CLandmassItem*>(built->GetItemAt(0));
    for (RectF tile; builtRoot->PaintOwedMapTile(tile);) {
    }
    ASSERT_FALSE(builtRoot->OwesMapTiles());
    built->RefreshItemsInRect(true, true, nullptr, UNDO_ACTION_NONE, UNDO_SUBJECT_NONE,
                              CLandmassItem::FirstShownArea(built->GetMapSettings().Size));
    builtRoot->RebuildComposite(false, wxString());
    ASSERT_FALSE(builtRoot->OwesMapTiles());
    const std::vector<Gdiplus::ARGB> builtAtZoom = showAt(*built, 0.1);
    EXPECT_EQ(CountDifferent(afterIdle, builtAtZoom), 0u) << "zoomed out after the idle";

    // What the owed view drew is the same map but where its pictures lie,
    // each drawn at the zoom: each pixel that differs lies on the picture of
    // a child or a landmass (as the built map places it, a pixel to spare).
    ASSERT_EQ(owedAtZoom.size(), builtAtZoom.size());
    const int width = int(built->GetCanvas()->GetClientSize().x);
    const PointF origin = built->GetMapOrigin(0.1);
    const wxPoint scrolled = built->GetScrollPosition();
    std::vector<bool> onPicture(builtAtZoom.size(), false);
    const auto mark = [&](CItem& item) {
        RectF r;
        ASSERT_TRUE(item.GetCachedPictureRect(r));
        const int x0 = int(std::floor(origin.X + r.X * 0.1 - scrolled.x)) - 1;
        const int y0 = int(std::floor(origin.Y + r.Y * 0.1 - scrolled.y)) - 1;
        const int x1 = int(std::ceil(origin.X + r.GetRight() * 0.1 - scrolled.x)) + 1;
        const int y1 = int(std::ceil(origin.Y + r.GetBottom() * 0.1 - scrolled.y)) + 1;
        for (int y = std::max(y0, 0); y <= y1; ++y)
            for (int x = std::max(x0, 0); x <= std::min(x1, width - 1); ++x)
                if (size_t(y) * size_t(width) + size_t(x) < onPicture.size())
                    onPicture[size_t(y) * size_t(width) + size_t(x)] = true;
    };
    for (int type = 0; type < kItemTypeCount; ++type)
        if (const std::vector<CItem*>* children = builtRoot->GetChildrenOfType(type))
            for (CItem* child : *children)
                mark(*child);
    for (int i = 1; i < built->GetItemCount(); ++i)
        mark(*built->GetItemAt(i));
    size_t astray = 0;
    for (size_t i = 0; i < owedAtZoom.size(); ++i)
        astray += owedAtZoom[i] != builtAtZoom[i] && !onPicture[i];
    EXPECT_EQ(astray, 0u);
    EXPECT_NE(CountDifferent(owedAtZoom, builtAtZoom), 0u) << "drawn at the zoom, not from the pictures";

    // And the opened map shows at 100 %, over the whole map and back, what
    // the map built at once shows.
    for (double zoom : {1.0, 0.1, 1.0}) {
        const std::vector<Gdiplus::ARGB> pixels = showAt(*opened, zoom);
        ASSERT_FALSE(pixels.empty());
        EXPECT_EQ(CountDifferent(pixels, showAt(*built, zoom)), 0u) << "after the idle, at zoom " << zoom;
    }
    EXPECT_EQ(DifferenceFromWholeMapCopy(*opened), "");
    wxRemoveFile(path);
    wxRemoveFile(stub);
}

// An opened dungeon's walled areas keep the composite the map is painted
// from and let go of the own picture it is made from; a repaint of the
// composite draws that picture again and gives the same pixels, and the
// window panned away and back, or repainted, shows what it showed.
TEST_F(ShownMapTest, AnOpenedDungeonKeepsOnePictureOfEachAreaAndDrawsItAgainAlike)
{
    CLandmassItem* base = doc->GetDocVars().GetItems()[0].get();
    const struct {
        ItemType type;
        bool closed;
    } kinds[] = {{ItemType::Cave, true}, {ItemType::ClosedArea, true}, {ItemType::Corridor, false}};
    for (const auto& kind : kinds)
        AddSpreadChildren(*doc, *base, kind.type, kind.closed);
    const wxString stub = wxFileName::CreateTempFileName(wxS("qlm-kept-dungeon"));
    const wxString path = stub + wxS(".qlm");
    ASSERT_TRUE(doc->SaveToPath(path));
    CQLMView* opened = OpenSaved(*m_frame, path, false);
    ASSERT_NE(opened, nullptr);
    auto* root = static_cast<CLandmassItem*>(opened->GetItemAt(0));
    ASSERT_TRUE(qlmtest::PumpUntil([&] { return !root->OwesMapTiles(); })) << "the rest is built while idle";

    // Each area keeps the composite the map's tiles are painted from, and
    // not the own picture it is made from as well.
    std::vector<CItem*> areas;
    for (const auto& kind : kinds)
        for (CItem* child : *root->GetChildrenOfType(int(kind.type)))
            areas.push_back(child);
    ASSERT_EQ(areas.size(), 180u);
    size_t composites = 0, own = 0;
    for (CItem* area : areas) {
        composites += area->GetRenderCacheSlot2() && *area->GetRenderCacheSlot2();
        own += *area->GetRenderCacheSlot() != nullptr;
    }
    EXPECT_EQ(composites, areas.size());
    EXPECT_EQ(own, 0u) << "own pictures kept beside their composites";

    const auto showAt = [&](int x, int y) {
        opened->ScrollTo(x, y);
        return WindowPixels(*opened);
    };
    const std::vector<Gdiplus::ARGB> shown = showAt(0, 0);
    ASSERT_FALSE(shown.empty());
    EXPECT_NE(CountDifferent(showAt(kMapWidth, kMapHeight), shown), 0u) << "panned away";
    EXPECT_EQ(CountDifferent(showAt(0, 0), shown), 0u) << "panned back";

    // A repaint of a part of each shown area's composite, as an edit beside
    // it makes, draws its own picture again, and the composite is what it
    // was; so is the window once the map's tiles under it are repainted.
    const RectF window = opened->GetShownMapRect();
    size_t repainted = 0;
    for (CItem* area : areas) {
        RectF at;
        if (!area->GetCachedPictureRect(at) || !RectF::Intersect(at, at, window) || at.Width < 4 || at.Height < 4)
            continue;
        const auto composite = [area] {
            std::vector<Gdiplus::ARGB> pixels;
            Gdiplus::Bitmap& picture = **area->GetRenderCacheSlot2();
            for (int y = 0; y < int(picture.GetHeight()); ++y)
                for (int x = 0; x < int(picture.GetWidth()); ++x)
                    pixels.push_back(qlmtest::PixelAt(picture, x, y));
            return pixels;
        };
        const std::vector<Gdiplus::ARGB> before = composite();
        area->RebuildComposite(false, wxString(), false, RectF(at.X + 1, at.Y + 1, at.Width - 2, at.Height - 2));
        ASSERT_NE(*area->GetRenderCacheSlot(), nullptr) << "the own picture is drawn again";
        EXPECT_EQ(CountDifferent(composite(), before), 0u) << "the composite of the child " << area->GetId();
        ++repainted;
    }
    EXPECT_GT(repainted, 2u) << "areas shown at the map's corner";
    root->RebuildCompositeOver({window}, false);
    opened->TriggerScreenUpdate(DRAW_FULL, nullptr, PointF(-1, -1));
    EXPECT_EQ(CountDifferent(showAt(0, 0), shown), 0u) << "the tiles repainted";
    EXPECT_EQ(DifferenceFromWholeMapCopy(*opened), "");
    wxRemoveFile(path);
    wxRemoveFile(stub);
}

// A dungeon opened and panned over at 100 %: the window keeps the map's tiles
// about what it shows, within a bound from its size, and lets the others go,
// with the pictures of the areas that lie on those alone; those let go are
// painted again as it comes back over them, and every place shows what a
// whole render of the map made before showed, as do the undo and redo of an
// edit where tiles were let go, and of the delete of an area whose picture
// was let go.
TEST_F(ShownMapTest, AMapPannedOverLetsItsTilesGoAndPaintsThemAgainAsTheWholeRender)
{
    CLandmassItem* base = doc->GetDocVars().GetItems()[0].get();
    for (ItemType type : {ItemType::Cave, ItemType::ClosedArea, ItemType::Corridor})
        AddSpreadChildren(*doc, *base, type, type != ItemType::Corridor);
    // And a room every 400 units, so that no tile of the map is blank.
    AddRoomEvery400Units(*doc, *base, float(kMapWidth), float(kMapHeight));
    const wxString stub = wxFileName::CreateTempFileName(wxS("qlm-panned-dungeon"));
    const wxString path = stub + wxS(".qlm");
    ASSERT_TRUE(doc->SaveToPath(path));
    // The reference: the map opened again, every tile painted and the whole
    // map rendered before any idle round can let a tile go.
    std::unique_ptr<Gdiplus::Bitmap> whole;
    size_t everyTile = 0;
    {
        wxDocument* document = m_frame->GetDocumentManager()->CreateDocument(path, wxDOC_SILENT);
        auto* built = document ? wxDynamicCast(document->GetFirstView(), CQLMView) : nullptr;
        ASSERT_NE(built, nullptr);
        auto* builtRoot = static_cast<CLandmassItem*>(built->GetItemAt(0));
        builtRoot->BuildDeferredPictures();
        for (RectF tile; builtRoot->PaintOwedMapTile(tile);) {
        }
        ASSERT_FALSE(builtRoot->OwesMapTiles());
        ASSERT_FALSE(builtRoot->GetMapTiles()->HasLetGo());
        whole = built->RenderMapArea(wxRect(0, 0, kMapWidth, kMapHeight));
        ASSERT_NE(whole, nullptr);
        everyTile = builtRoot->GetMapTiles()->GetTileCount();
    }
    CQLMView* opened = OpenSaved(*m_frame, path, false);
    ASSERT_NE(opened, nullptr);
    auto* root = static_cast<CLandmassItem*>(opened->GetItemAt(0));
    ASSERT_TRUE(qlmtest::PumpUntil([&] { return !root->OwesMapTiles(); })) << "the rest is built while idle";

    // The areas holding a picture to paint the map's tiles from.
    const auto areasHolding = [root] {
        size_t holding = 0, all = 0;
        for (ItemType type : {ItemType::Cave, ItemType::ClosedArea, ItemType::Corridor})
            for (CItem* child : *root->GetChildrenOfType(int(type))) {
                Gdiplus::Bitmap** slot = child->GetRenderCacheSlot2() ? child->GetRenderCacheSlot2()
                                                                      : child->GetRenderCacheSlot();
                holding += slot && *slot;
                ++all;
            }
        return std::pair(holding, all);
    };
    opened->GetZoomSettings().Zoom = 1.0;
    opened->UpdateVirtualSize();
    bool letGo = false;
    size_t most = 0, fewestHolding = areasHolding().second;
    for (const wxPoint at : {wxPoint(0, 0), wxPoint(2200, 0), wxPoint(4400, 0), wxPoint(4400, 2500),
                             wxPoint(2200, 2500), wxPoint(0, 2500), wxPoint(0, 0), wxPoint(4400, 2500)}) {
        opened->ScrollTo(at.x, at.y);
        EXPECT_EQ(DifferenceFromWholeMapCopy(*opened, whole.get()), "") << "at " << at.x << ", " << at.y;
        qlmtest::Settle();
        letGo = letGo || root->GetMapTiles()->HasLetGo();
        most = std::max(most, root->GetMapTiles()->GetTileCount());
        fewestHolding = std::min(fewestHolding, areasHolding().first);
        EXPECT_EQ(DifferenceFromWholeMapCopy(*opened, whole.get()), "") << "idle at " << at.x << ", " << at.y;
    }
    EXPECT_TRUE(letGo) << "the tiles far from the window let go";
    EXPECT_LT(most, everyTile);
    EXPECT_LT(fewestHolding, areasHolding().second) << "the pictures of the areas far from the window let go";

    // An area far from the window moved by an edit, undone and redone: the
    // window brought over it shows each state as the map made whole does.
    opened->ScrollTo(0, 0);
    qlmtest::Settle();
    CItem* far = nullptr;
    for (CItem* child : *root->GetChildrenOfType(int(ItemType::ClosedArea)))
        if (child->GetBounds(false).X > 3500 && child->GetBounds(false).Y > 2000)
            far = child;
    ASSERT_NE(far, nullptr);
    ASSERT_TRUE(root->GetMapTiles()->HasLetGo());
    opened->ScrollTo(4400, 2500);
    const std::vector<Gdiplus::ARGB> shownBefore = WindowPixels(*opened);
    opened->ScrollTo(0, 0);
    qlmtest::Settle();
    root->SelectChild(far, PointF(0, 0), opened->GetViewContext(), false);
    opened->DeleteSelection();
    qlmtest::Settle();
    opened->ScrollTo(4400, 2500);
    const std::vector<Gdiplus::ARGB> shownAfter = WindowPixels(*opened);
    EXPECT_NE(CountDifferent(shownAfter, shownBefore), 0u) << "the delete shows";
    EXPECT_EQ(DifferenceFromWholeMapCopy(*opened), "") << "after the delete";
    for (const bool undo : {true, false, true}) {
        opened->ScrollTo(0, 0);
        qlmtest::Settle();
        ASSERT_TRUE(opened->StepHistory(undo));
        qlmtest::Settle();
        opened->ScrollTo(4400, 2500);
        EXPECT_EQ(CountDifferent(WindowPixels(*opened), undo ? shownBefore : shownAfter), 0u)
            << (undo ? "undone" : "redone");
    }
    EXPECT_EQ(DifferenceFromWholeMapCopy(*opened, whole.get()), "") << "undone at last";

    // An area whose picture was let go deleted, the delete undone and redone
    // with the window away: brought over it, the window shows each state as
    // the map made whole does, the area's picture made again.
    opened->ScrollTo(0, 0);
    qlmtest::Settle();
    CItem* letGoArea = nullptr;
    for (CItem* child : *root->GetChildrenOfType(int(ItemType::ClosedArea)))
        if (!*child->GetRenderCacheSlot2() && child->GetBounds(false).X > 1500)
            letGoArea = child;
    ASSERT_NE(letGoArea, nullptr) << "a room away from the window let its picture go";
    DeleteAndStepBackShowsTheWholeRender(*opened, *root, letGoArea, whole.get(), wxPoint(0, 0));
    wxRemoveFile(path);
    wxRemoveFile(stub);
}

// A landmass covering the map, its composite kept in tiles, holding a
// dungeon's caves, rooms and corridors, opened and panned over at 100 %: the
// pictures of the areas lying on the tiles it lets go alone are let go with
// them and built again as the window comes back; every place shows what a
// whole render of the map made before showed, as do the delete of an area
// whose picture was let go, its undo and its redo.
TEST_F(ShownMapTest, ALandmassInTilesPannedOverLetsItsChildrensPicturesGoAndShowsTheWholeRender)
{
    CLandmassItem* land = qlmtest::AddLandmass(*doc, 20, 20, kMapWidth - 40, kMapHeight - 40);
    for (ItemType type : {ItemType::Cave, ItemType::ClosedArea, ItemType::Corridor})
        AddSpreadChildren(*doc, *land, type, type != ItemType::Corridor);
    AddRoomEvery400Units(*doc, *land, float(kMapWidth - 100), float(kMapHeight - 100));
    const wxString stub = wxFileName::CreateTempFileName(wxS("qlm-panned-landmass"));
    const wxString path = stub + wxS(".qlm");
    const wxString copy = stub + wxS("-whole.qlm");
    ASSERT_TRUE(doc->SaveToPath(path));
    ASSERT_TRUE(doc->SaveToPath(copy));
    std::unique_ptr<Gdiplus::Bitmap> whole;
    {
        wxDocument* document = m_frame->GetDocumentManager()->CreateDocument(copy, wxDOC_SILENT);
        auto* built = document ? wxDynamicCast(document->GetFirstView(), CQLMView) : nullptr;
        ASSERT_NE(built, nullptr);
        whole = built->RenderMapArea(wxRect(0, 0, kMapWidth, kMapHeight));
        ASSERT_NE(whole, nullptr);
    }
    CQLMView* opened = OpenSaved(*m_frame, path, false);
    ASSERT_NE(opened, nullptr);
    auto* openedLand = static_cast<CLandmassItem*>(opened->GetItemAt(opened->GetItemCount() - 1));
    const auto areas = [openedLand] {
        std::vector<CItem*> all;
        for (ItemType type : {ItemType::Cave, ItemType::ClosedArea, ItemType::Corridor})
            for (CItem* child : *openedLand->GetChildrenOfType(int(type)))
                all.push_back(child);
        return all;
    };
    const auto holds = [](CItem* child) {
        Gdiplus::Bitmap** slot = child->GetRenderCacheSlot2() ? child->GetRenderCacheSlot2() : child->GetRenderCacheSlot();
        return slot && *slot;
    };
    opened->GetZoomSettings().Zoom = 1.0;
    opened->UpdateVirtualSize();
    // Over the map in rows, and back to its corner.
    std::vector<wxPoint> places;
    for (int y = 0, row = 0; y <= 2500; y += 1250, ++row)
        for (int k = 0; k <= 4; ++k)
            places.emplace_back(row % 2 == 0 ? k * 1100 : 4400 - k * 1100, y);
    places.emplace_back(0, 0);
    std::set<CItem*> held;
    size_t fewestHolding = areas().size();
    for (const wxPoint at : places) {
        opened->ScrollTo(at.x, at.y);
        EXPECT_EQ(DifferenceFromWholeMapCopy(*opened, whole.get()), "") << "at " << at.x << ", " << at.y;
        qlmtest::Settle();
        size_t holding = 0;
        for (CItem* child : areas())
            if (holds(child)) {
                held.insert(child);
                ++holding;
            }
        fewestHolding = std::min(fewestHolding, holding);
        EXPECT_EQ(DifferenceFromWholeMapCopy(*opened, whole.get()), "") << "idle at " << at.x << ", " << at.y;
    }
    ASSERT_NE(openedLand->GetCompositeTiles(), nullptr) << "the landmass kept in tiles";
    EXPECT_GT(fewestHolding, 0u) << "those shown kept";

    // An area whose picture was let go deleted, the delete undone and redone
    // with the window away: brought over it, the window shows each state as
    // the map made whole does, the area's picture made again.
    CItem* letGoArea = nullptr;
    for (CItem* child : *openedLand->GetChildrenOfType(int(ItemType::ClosedArea)))
        if (held.count(child) && !holds(child))
            letGoArea = child;
    ASSERT_NE(letGoArea, nullptr) << "a room away from the window let its picture go";
    const RectF bounds = letGoArea->GetBounds(false);
    DeleteAndStepBackShowsTheWholeRender(*opened, *openedLand, letGoArea, whole.get(),
                                         wxPoint(bounds.X < 2500 ? 4400 : 0, bounds.Y < 1500 ? 2500 : 0));
    wxRemoveFile(path);
    wxRemoveFile(copy);
    wxRemoveFile(stub);
}

// The fixture's map covered with landmasses 260 units apart, saved and
// opened at 100 % in a window of 640 x 480, idle (view; null when it did not
// open), and whole, a render of the whole map made before from a copy of
// its own (the manager would give the file's document again). The files go
// with it.
struct OpenedLandmasses {
    OpenedLandmasses(qlmtest::CTestMainFrame& frame, CAtlavantDoc& doc, const wxString& name)
        : stub(wxFileName::CreateTempFileName(name)), path(stub + wxS(".qlm")), copy(stub + wxS("-whole.qlm"))
    {
        for (float y = 40; y < kMapHeight - 120; y += 260)
            for (float x = 40; x < kMapWidth - 160; x += 260)
                qlmtest::AddLandmass(doc, x, y, 150, 100);
        if (!doc.SaveToPath(path) || !doc.SaveToPath(copy))
            return;
        wxDocument* document = frame.GetDocumentManager()->CreateDocument(copy, wxDOC_SILENT);
        auto* built = document ? wxDynamicCast(document->GetFirstView(), CQLMView) : nullptr;
        if (!built || !(whole = built->RenderMapArea(wxRect(0, 0, kMapWidth, kMapHeight))))
            return;
        view = OpenSaved(frame, path, false);
        if (!view)
            return;
        view->GetCanvas()->SetClientSize(wxSize(640, 480));
        view->GetZoomSettings().Zoom = 1.0;
        view->UpdateVirtualSize();
        qlmtest::Settle();
    }
    ~OpenedLandmasses()
    {
        for (const wxString& file : {path, copy, stub})
            wxRemoveFile(file);
    }
    OpenedLandmasses(const OpenedLandmasses&) = delete;
    OpenedLandmasses& operator=(const OpenedLandmasses&) = delete;

    wxString stub, path, copy;
    std::unique_ptr<Gdiplus::Bitmap> whole;
    CQLMView* view = nullptr;
};

// A map of many top-level landmasses opened at 100 %: while the program
// idles, the landmasses in the margin the window's first move renders build
// their pictures, and once the window scrolls, those half a tile further
// the way it went, so that the window scrolled on draws them from their pictures,
// as the whole render shows them; the open builds no more.
TEST_F(ShownMapTest, LandmassesWhereAScrolledWindowHeadsBuildTheirPicturesAheadOfIt)
{
    OpenedLandmasses map(*m_frame, *doc, wxS("qlm-ahead-landmasses"));
    ASSERT_NE(map.view, nullptr);
    CQLMView* opened = map.view;
    const std::unique_ptr<Gdiplus::Bitmap>& whole = map.whole;
    const wxSize client = opened->GetCanvas()->GetClientSize();

    // The landmasses meeting the window's area scrolled to, moved half a
    // tile along (dx, dy), with the held area's margin about it, within a
    // tile about the window, that still owe their pictures.
    const auto owingAhead = [&](wxPoint scroll, int dx, int dy) {
        const float tile = float(CTiledPicture::kTile);
        const RectF shown(float(scroll.x), float(scroll.y), float(client.x), float(client.y));
        RectF area(shown.X + float(dx) * tile / 2, shown.Y + float(dy) * tile / 2, shown.Width, shown.Height);
        area.Inflate(float(std::max(CShownMap::kMinMargin, client.x / 8)),
                     float(std::max(CShownMap::kMinMargin, client.y / 8)));
        RectF near = shown;
        near.Inflate(tile, tile);
        RectF::Intersect(area, area, near);
        int count = 0;
        for (int i = 1; i < opened->GetItemCount(); ++i) {
            auto* land = static_cast<CLandmassItem*>(opened->GetItemAt(i));
            count += CParentItem::RectsMeet(land->GetTotalBounds(), area) && land->HasDeferredPictures() ? 1 : 0;
        }
        return count;
    };
    // A round of the idle builds for a bounded time: on a busy machine the
    // margin takes several.
    const wxPoint first(CTiledPicture::kTile / 2, CTiledPicture::kTile / 2);
    ASSERT_TRUE(qlmtest::PumpUntil([&] { return owingAhead(wxPoint(0, 0), 0, 0) == 0; }))
        << "the margin the window's first move renders";
    qlmtest::Settle();
    EXPECT_GT(owingAhead(first, 1, 1), 0) << "the open builds no more than that";

    // Scrolled right and down, then left.
    const wxPoint second(first.x + CTiledPicture::kTile / 2, first.y);
    for (const auto& [at, dx, dy] : {std::tuple(first, 1, 1), std::tuple(second, 1, 0), std::tuple(first, -1, 0)}) {
        opened->ScrollTo(at.x, at.y);
        EXPECT_EQ(DifferenceFromWholeMapCopy(*opened, whole.get()), "") << "at " << at.x << ", " << at.y;
        EXPECT_TRUE(qlmtest::PumpUntil([&, at = at, dx = dx, dy = dy] { return owingAhead(at, dx, dy) == 0; }))
            << "built ahead of the window at " << at.x << ", " << at.y;
        EXPECT_EQ(DifferenceFromWholeMapCopy(*opened, whole.get()), "") << "idle at " << at.x << ", " << at.y;
    }
}

// A map of many top-level landmasses opened and panned over at 100 %: the
// pictures of those far from the window are let go, within a bound from the
// window's size, and built again as it comes back over them; every place
// shows what a whole render made before showed, as do the delete of a
// landmass whose pictures were let go, undone and redone.
TEST_F(ShownMapTest, LandmassesPannedOverLetTheirPicturesGoAndShowAsTheWholeRender)
{
    OpenedLandmasses map(*m_frame, *doc, wxS("qlm-panned-landmasses"));
    ASSERT_NE(map.view, nullptr);
    CQLMView* opened = map.view;
    const std::unique_ptr<Gdiplus::Bitmap>& whole = map.whole;

    // The landmasses drawn once and owing their pictures again.
    std::set<int32_t> drawn, letGo;
    const auto look = [&] {
        for (int i = 1; i < opened->GetItemCount(); ++i) {
            const auto* land = static_cast<CLandmassItem*>(opened->GetItemAt(i));
            if (!land->HasDeferredPictures())
                drawn.insert(land->GetId());
            else if (drawn.count(land->GetId()))
                letGo.insert(land->GetId());
        }
    };
    // Along rows a window apart, back along the first.
    std::vector<wxPoint> pan;
    for (int y = 0; y < kMapHeight; y += 480)
        for (int k = 0; k * 640 < kMapWidth; ++k)
            pan.emplace_back((y / 480) % 2 ? kMapWidth - 640 * (k + 1) : 640 * k, y);
    for (int k = 0; k * 640 < kMapWidth; ++k)
        pan.emplace_back(640 * k, 0);
    for (const wxPoint at : pan) {
        opened->ScrollTo(at.x, at.y);
        EXPECT_EQ(DifferenceFromWholeMapCopy(*opened, whole.get()), "") << "at " << at.x << ", " << at.y;
        look();
        qlmtest::Settle();
        look();
        EXPECT_EQ(DifferenceFromWholeMapCopy(*opened, whole.get()), "") << "idle at " << at.x << ", " << at.y;
    }
    EXPECT_FALSE(letGo.empty()) << "the pictures of the landmasses far from the window let go";
    EXPECT_TRUE(std::any_of(letGo.begin(), letGo.end(), [&](int32_t id) {
        CItem* land = opened->FindItemById(id);
        return land && land->GetChildCount() > 0;
    })) << "among them landmasses with regions of their own";

    // One let go that no other meets, deleted with the window over it, the
    // delete undone and redone with the window away.
    const auto alone = [&](CLandmassItem* land) {
        for (int i = 1; i < opened->GetItemCount(); ++i)
            if (opened->GetItemAt(i) != land &&
                CParentItem::RectsMeet(opened->GetItemAt(i)->GetTotalBounds(), land->GetTotalBounds()))
                return false;
        return true;
    };
    CLandmassItem* gone = nullptr;
    for (int i = 1; i < opened->GetItemCount() && !gone; ++i) {
        auto* land = static_cast<CLandmassItem*>(opened->GetItemAt(i));
        if (land->HasDeferredPictures() && letGo.count(land->GetId()) && alone(land))
            gone = land;
    }
    ASSERT_NE(gone, nullptr) << "a landmass alone let its pictures go";
    const RectF bounds = gone->GetBounds(false);
    const auto showIt = [&] { opened->ScrollTo(std::max(0, int(bounds.X) - 100), std::max(0, int(bounds.Y) - 100)); };
    showIt();
    EXPECT_EQ(DifferenceFromWholeMapCopy(*opened, whole.get()), "") << "shown again";
    {
        CViewContext whole(opened->GetViewContext());
        whole.CursorPoint = PointF(-1e9f, -1e9f);
        gone->SetSelected(true, whole.CursorPoint, whole);
    }
    opened->DeleteSelection();
    qlmtest::Settle();
    const std::string deleted = DifferenceFromWholeMapCopy(*opened, whole.get());
    EXPECT_NE(deleted, "") << "the delete shows";
    EXPECT_EQ(DifferenceFromWholeMapCopy(*opened), "") << "after the delete";
    for (const bool undo : {true, false, true}) {
        opened->ScrollTo(bounds.X > 2500 ? 0 : 4400, bounds.Y > 1500 ? 0 : 2500);
        qlmtest::Settle();
        ASSERT_TRUE(opened->StepHistory(undo));
        qlmtest::Settle();
        showIt();
        if (undo)
            EXPECT_EQ(DifferenceFromWholeMapCopy(*opened, whole.get()), "") << "the delete undone";
        else
            EXPECT_EQ(DifferenceFromWholeMapCopy(*opened), "") << "the delete redone";
    }
}

// A region of its own record, with its cache cell, over the rectangle.
CRegionItem& AddRegion(CParentItem& parent, CAtlavantDoc& doc, const RectF& at)
{
    auto* region = new CRegionItem();
    region->GetPath()->AddRectangle(at);
    doc.LendCacheCells(*region, false);
    region->RebuildSelectionBox();
    parent.GetChildrenOfType(static_cast<int>(ItemType::Region))->push_back(region);
    return *region;
}

TEST_F(ShownMapTest, ADraggedRegionLeavesThePictureItsParentRebuiltWholeShows)
{
    // A region dragged by the transform tool in steps longer than it is,
    // each painted, over another region it overlaps: on the map, across the
    // corner of four of its tiles (512 units a side), and in a landmass.
    // After the last step, after the release and after the undo and the
    // redo, the parent's picture is that of a whole rebuild, and the region
    // lies where the drag, its undo and its redo put it.
    doc->GetDocVars().GetShorelineSettings().SetShow(false);
    CLandmassItem* base = doc->GetDocVars().GetItems()[0].get();
    CLandmassItem* land = qlmtest::AddLandmass(*doc, 1500, 1200, 400, 300);
    const struct {
        const char* where;
        CLandmassItem* parent;
        RectF region, under;
        PointF by;
    } cases[] = {
        {"on the map, across a tile corner", base, RectF(430, 420, 60, 45), RectF(500, 490, 50, 40), PointF(280, 220)},
        {"in a landmass", land, RectF(1560, 1220, 60, 45), RectF(1630, 1280, 50, 40), PointF(260, 200)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.where);
        AddRegion(*c.parent, *doc, c.under);
        CRegionItem& region = AddRegion(*c.parent, *doc, c.region);
        c.parent->RebuildComposite(false, wxString());
        ASSERT_TRUE(doc->ResetUndo(20));
        ZoomTo(1.0, int(c.region.X) - 200, int(c.region.Y) - 150);
        const RectF shown(c.region.X - 300, c.region.Y - 250, 600, 500);
        const wxRect area(int(shown.X), int(shown.Y), int(shown.Width), int(shown.Height));
        // The parent's picture over the area as it stands, then rebuilt
        // whole: the count of pixels that differ.
        auto staleAfterWholeRebuild = [&] {
            const std::unique_ptr<Gdiplus::Bitmap> kept = view->RenderMapArea(area);
            c.parent->RebuildComposite(false, wxString());
            const std::unique_ptr<Gdiplus::Bitmap> whole = view->RenderMapArea(area);
            if (!kept || !whole)
                return size_t(area.width) * size_t(area.height);
            size_t count = 0;
            for (int y = 0; y < area.height; ++y)
                for (int x = 0; x < area.width; ++x)
                    count += qlmtest::PixelAt(*kept, x, y) != qlmtest::PixelAt(*whole, x, y);
            return count;
        };
        const RectF before = region.GetBounds(false);
        c.parent->SelectChild(&region, PointF(0, 0), CViewContext(view->GetViewContext()), false);
        CViewContext& context = view->GetViewContext();
        const PointF from(c.region.X + 20, c.region.Y + 20);
        const PointF to(from.X + c.by.X, from.Y + c.by.Y);
        PressTransformTool(from);
        for (int i = 1; i <= 4; ++i) {
            const PointF p(from.X + c.by.X * i / 4, from.Y + c.by.Y * i / 4);
            const bool continuing = context.Moving;
            context.Moving = true;
            context.CursorPoint = p;
            view->DragTransform(p, continuing);
            view->PaintToBuffer();
        }
        // (The whole rebuild starts the steps' rebuilds afresh: only after
        // the last.)
        EXPECT_EQ(staleAfterWholeRebuild(), 0u) << "after the steps";
        view->OnSelectToolUp(to);
        context.Moving = false;
        context.ToolId = TOOL_SELECT;
        qlmtest::Settle();
        view->PaintToBuffer();
        EXPECT_EQ(staleAfterWholeRebuild(), 0u) << "released";
        const RectF after = region.GetBounds(false);
        EXPECT_FLOAT_EQ(after.X, before.X + c.by.X);
        EXPECT_FLOAT_EQ(after.Y, before.Y + c.by.Y);

        // Undone and redone as Edit > Undo and Redo step: the region (the
        // undo makes it anew) back where it was, then where the drag put it.
        for (const bool undo : {true, false}) {
            ASSERT_TRUE(view->StepHistory(undo));
            qlmtest::Settle();
            view->PaintToBuffer();
            EXPECT_EQ(staleAfterWholeRebuild(), 0u) << (undo ? "undone" : "redone");
            const auto* regions = c.parent->GetChildrenOfType(static_cast<int>(ItemType::Region));
            ASSERT_FALSE(regions->empty());
            const RectF now = regions->back()->GetBounds(false);
            EXPECT_FLOAT_EQ(now.X, undo ? before.X : after.X) << (undo ? "undone" : "redone");
            EXPECT_FLOAT_EQ(now.Y, undo ? before.Y : after.Y) << (undo ? "undone" : "redone");
        }
    }
}

// The bytes of a file (empty when it cannot be read).
std::string FileBytes(const wxString& path)
{
    std::ifstream in(path.utf8_string(), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST_F(ShownMapTest, TheUndoAndRedoOfAJoinShowAndSaveWhatAFreshOpenOfItsStateDoes)
{
    // Corridors apart from each other on the map root, in the part shown;
    // the last one drawn from the end of the first joins it.
    const auto drawCorridor = [&](PointF from, PointF to, bool merge) {
        m_frame->GetToolSettings(TOOL_CORRIDOR)->Merge = merge;
        view->GetViewContext().ToolId = TOOL_CORRIDOR;
        view->GetViewContext().ToolKind = 1;
        CItem* line = view->GetInProgressItem(int(ItemType::Corridor));
        line->SetPosition(from);
        const PointF points[] = {from, to};
        for (Gdiplus::GraphicsPath* path : {line->GetPath(), line->GetBasePath()})
            if (path)
                path->AddLines(points, 2);
        view->FinishDrawing(TOOL_CORRIDOR, 1, true, true, false);
        qlmtest::Settle();
    };
    // They lie clear of the landmasses, in the part of the map shown.
    ZoomTo(1.0, 0, 380);
    for (int i = 0; i < 6; ++i)
        drawCorridor(PointF(80.f + 90 * i, 440), PointF(120.f + 90 * i, 440 + 50 * (i % 2)), false);
    CLandmassItem* root = doc->GetDocVars().GetItems()[0].get();
    const std::vector<CItem*>& corridors = *root->GetChildrenOfType(int(ItemType::Corridor));
    ASSERT_EQ(corridors.size(), 6u);
    const std::vector<Gdiplus::ARGB> before = WindowPixels(*view);
    drawCorridor(corridors[0]->GetLastPoint(), PointF(140, 600), true);
    ASSERT_EQ(corridors.size(), 6u) << "the drawing joined the first corridor";
    const std::string joined = qlmtest::MapBytes(doc->GetDocVars());
    const std::vector<Gdiplus::ARGB> after = WindowPixels(*view);
    ASSERT_GT(CountDifferent(before, after), 0u);

    ASSERT_TRUE(view->StepHistory(true));
    qlmtest::Settle();
    EXPECT_EQ(CountDifferent(WindowPixels(*view), before), 0u) << "undo";

    ASSERT_TRUE(view->StepHistory(false));
    qlmtest::Settle();
    EXPECT_EQ(qlmtest::MapBytes(doc->GetDocVars()), joined);
    const std::vector<Gdiplus::ARGB> redone = WindowPixels(*view);
    EXPECT_EQ(CountDifferent(redone, after), 0u) << "redo";

    // The state saved and opened afresh shows and saves the same, in both
    // forms.
    const wxString stem = wxFileName::CreateTempFileName(wxS("qlm-join-undo"));
    ASSERT_TRUE(doc->SaveToPath(stem + wxS(".qlm")));
    ASSERT_TRUE(doc->SaveToPath(stem + wxS(".qlmx")));
    CQLMView* opened = OpenSaved(*m_frame, stem + wxS(".qlm"), false);
    ASSERT_NE(opened, nullptr);
    opened->ScrollTo(0, 380);
    EXPECT_EQ(CountDifferent(WindowPixels(*opened), redone), 0u) << "a fresh open";
    ASSERT_TRUE(opened->GetMapDocument()->SaveToPath(stem + wxS("-again.qlm")));
    ASSERT_TRUE(opened->GetMapDocument()->SaveToPath(stem + wxS("-again.qlmx")));
    for (const wxString form : {wxS(".qlm"), wxS(".qlmx")}) {
        const std::string saved = FileBytes(stem + form);
        EXPECT_FALSE(saved.empty()) << form;
        EXPECT_TRUE(saved == FileBytes(stem + wxS("-again") + form)) << form;
        wxRemoveFile(stem + form);
        wxRemoveFile(stem + wxS("-again") + form);
    }
    wxRemoveFile(stem);

    // A corridor the join did not touch keeps its picture through the undo:
    // a mark put in it stays.
    CItem* untouched = corridors[3];
    Gdiplus::Bitmap* picture = untouched->GetRenderCacheSlot() ? *untouched->GetRenderCacheSlot() : nullptr;
    ASSERT_NE(picture, nullptr);
    const Gdiplus::Color mark(255, 1, 2, 3);
    picture->SetPixel(0, 0, mark);
    ASSERT_TRUE(view->StepHistory(true));
    qlmtest::Settle();
    ASSERT_EQ(*untouched->GetRenderCacheSlot(), picture);
    Gdiplus::Color now;
    picture->GetPixel(0, 0, &now);
    EXPECT_EQ(now.GetValue(), mark.GetValue()) << "the undo drew an untouched corridor afresh";
}

}  // namespace
