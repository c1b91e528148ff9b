// The mini map and the previews of the print and New From Area dialogs show
// the whole map, though the view renders and keeps only about the part its
// window shows: at 100 % and scrolled to the map's far corner, the map's
// top-left corner, with a landmass on it, is nowhere near the window.
#include "app/MainFrameWx.h"
#include "document/AtlavantDoc.h"
#include "document/DocVars.h"
#include "document/TestDocument.h"
#include "items/landmass/LandmassItem.h"
#include "ui/MainFrameEvents.h"
#include "ui/MapAreaPreviewStatic.h"
#include "ui/MiniMapWnd.h"
#include "ui/NewMapFromAreaDlg.h"
#include "ui/PrintLayoutDlg.h"
#include "ui/PrintPreviewStatic.h"
#include "support/PictureDifference.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/ProgramFrameTest.h"
#include "view/ViewCommands.h"
#include "view/ViewZoom.h"

using Gdiplus::PointF;

namespace {

const wxSize kMap(3000, 2000);
// The landmass near the map's top-left corner.
const Gdiplus::RectF kLand(150, 100, 500, 400);

// What a preview window shows, drawn into a bitmap of its client size.
template <class Preview>
std::unique_ptr<Gdiplus::Bitmap> Drawn(Preview& preview)
{
    const wxSize client = preview.GetClientSize();
    auto bitmap = std::make_unique<Gdiplus::Bitmap>(client.x, client.y, Gdiplus::PixelFormat32bppPARGB);
    Gdiplus::Graphics g(bitmap.get());
    g.Clear(Gdiplus::Color(0, 0, 0, 0));
    preview.Render(g, client);
    return bitmap;
}

class MapPreviews : public qlmtest::NewMapInFolderTest {
protected:
    void SetUp() override
    {
        NewMapInFolderTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(OpenNewMap("/tmp/qlm-previews-XXXXXX"));
        doc = view->GetMapDocument();
        // The shoreline is made on a thread of its own: none, so that every
        // render of the map is alike.
        doc->GetDocVars().GetShorelineSettings().SetShow(false);
        doc->GetDocVars().GetMapSettings().Size = kMap;
        land = qlmtest::AddLandmass(*doc, kLand.X, kLand.Y, kLand.Width, kLand.Height);
        land->RebuildSelectionBox();
        view->Commands().Zoom().ZoomAboutPoint(PointF(0, 0), 1.0);
        view->UpdateVirtualSize();
        view->TriggerScreenUpdate(DRAW_FULL, nullptr, PointF(-1, -1));
        view->PaintToBuffer();
        ScrollToFarCorner();
    }
    void ScrollToFarCorner()
    {
        const wxSize range = view->GetScrollRange();
        view->ScrollTo(range.x, range.y);
        view->PaintToBuffer();
        qlmtest::Settle();
        ASSERT_GT(view->GetScrollPosition().x, 1000) << "the map is larger than the window";
    }
    // The whole map at a pixel a unit, scaled down to size.
    std::unique_ptr<Gdiplus::Bitmap> Reference(const wxSize& size)
    {
        const std::unique_ptr<Gdiplus::Bitmap> whole = view->RenderMapArea(wxRect(kMap));
        return whole ? qlmtest::ScaledCopy(*whole, Gdiplus::RectF(0, 0, Gdiplus::REAL(kMap.x), Gdiplus::REAL(kMap.y)),
                                           size.x, size.y)
                     : nullptr;
    }
    // The mini map once the frame has handed it the view's changes, after
    // the tiles the new map owes are painted while idle (it waits for them).
    CMiniMapWnd* UpdatedMiniMap()
    {
        if (!qlmtest::PumpUntil([&] { return !view->OwesMapPictures(); }))
            return nullptr;
        CMiniMapWnd* mini = frame->GetMiniMapPane();
        wxCommandEvent update(MiniMapUpdateEvent);
        frame->ProcessWindowEvent(update);
        mini->RebuildPending();
        // A large map's whole image is made a part at a time while idle.
        if (!qlmtest::PumpUntil([&] { return !mini->IsBuilding(); }))
            return nullptr;
        return mini->HasMap() ? mini : nullptr;
    }
    std::string MiniMapDifference()
    {
        CMiniMapWnd* mini = UpdatedMiniMap();
        if (!mini)
            return "no mini map";
        Gdiplus::Bitmap& image = *mini->GetImage();
        const std::unique_ptr<Gdiplus::Bitmap> reference =
            Reference(wxSize(int(image.GetWidth()), int(image.GetHeight())));
        return reference ? qlmtest::BlockDifference(image, *reference) : "no reference";
    }

    // The landmass moved by the transform tool's drag, and the view's render
    // of the change.
    void DragLand(const PointF& from, const PointF& to)
    {
        CViewContext& context = view->GetViewContext();
        CViewContext whole(context);
        whole.CursorPoint = PointF(-1e9f, -1e9f);
        land->SetSelected(true, whole.CursorPoint, whole);
        context.ToolId = TOOL_TRANSFORM;
        context.DownPoint = from;
        context.CursorPoint = from;
        context.Moving = false;
        view->BeginTransform(from);
        context.Moving = true;
        context.CursorPoint = to;
        view->DragTransform(to, false);
        view->OnSelectToolUp(to);
        context.Moving = false;
        view->PaintToBuffer();
    }

    CAtlavantDoc* doc = nullptr;
    CLandmassItem* land = nullptr;
};

}  // namespace

TEST_F(MapPreviews, TheMiniMapShowsTheWholeMapAndAnEditFarFromTheWindow)
{
    ASSERT_FALSE(view->GetMapBitmapArea().Contains(wxRect(0, 0, 700, 600))) << "the corner is not held";
    EXPECT_EQ(MiniMapDifference(), "") << "scrolled to the far corner";

    // The landmass moved by the transform tool's drag, far from the window.
    DragLand(PointF(400, 300), PointF(1400, 900));
    qlmtest::Settle();
    Gdiplus::RectF bounds;
    land->GetPath()->GetBounds(&bounds);
    ASSERT_FLOAT_EQ(bounds.X, kLand.X + 1000) << "the landmass moved";
    EXPECT_EQ(MiniMapDifference(), "") << "after the landmass moved";
}

TEST_F(MapPreviews, AWholeMiniMapMadeInPartsIsTheWholeRenderWithAnEditMadeMeanwhile)
{
    // More landmasses than two parts draw, the first of them (the one the
    // fixture made) drawn by the first part.
    const size_t more = 2 * CMiniMapWnd::kLandmassesAPart + 100;
    for (size_t i = 0; i < more; ++i)
        qlmtest::AddLandmass(*doc, float(800 + i * 37 % 2100), float(600 + i * 53 % 1300), 24, 18)->RebuildSelectionBox();
    view->TriggerScreenUpdate(DRAW_FULL, nullptr, PointF(-1, -1));
    view->PaintToBuffer();
    CMiniMapWnd* mini = UpdatedMiniMap();
    ASSERT_NE(mini, nullptr);

    // A new scale is rendered whole: a part at the update, the rest while
    // idle.
    const wxSize client = mini->GetClientSize();
    mini->SetClientSize(client.x - 40, client.y - 40);
    wxCommandEvent update(MiniMapUpdateEvent);
    frame->ProcessWindowEvent(update);
    mini->RebuildPending();
    ASSERT_TRUE(mini->IsBuilding());
    const auto wholeRender = [&] {
        const Gdiplus::Bitmap& image = *mini->GetImage();
        return qlmtest::AllPixels(*view->RenderMapArea(Gdiplus::RectF(0, 0, Gdiplus::REAL(kMap.x), Gdiplus::REAL(kMap.y)),
                                                       wxSize(int(image.GetWidth()), int(image.GetHeight())), true));
    };
    ASSERT_TRUE(qlmtest::PumpUntil([&] { return !mini->IsBuilding(); }));
    const std::vector<Gdiplus::ARGB> unmoved = wholeRender();
    EXPECT_EQ(qlmtest::AllPixels(*mini->GetImage()), unmoved);

    // The landmass the first part drew moved while the rest is under way.
    mini->SetClientSize(client);
    frame->ProcessWindowEvent(update);
    mini->RebuildPending();
    ASSERT_TRUE(mini->IsBuilding());
    DragLand(PointF(400, 300), PointF(1400, 900));
    ASSERT_TRUE(qlmtest::PumpUntil([&] { return !mini->IsBuilding() && !mini->IsRebuildPending(); }));
    const std::vector<Gdiplus::ARGB> moved = wholeRender();
    EXPECT_EQ(qlmtest::AllPixels(*mini->GetImage()), moved);
    qlmtest::Settle();
}

// The landmass the fixture made, first of the walk, kept in tiles and
// holding more children than a part of the mini map's whole image draws:
// it is drawn over several parts, and the image is the whole render.
TEST_F(MapPreviews, AWholeMiniMapMadeInPartsShowsALandmassOfManyChildrenAsTheWholeRender)
{
    const qlmtest::ScopedTiledCompositePixels tiled(128.0 * 128.0);
    const size_t children = 2 * CMapRenderer::kChildrenAPart + 30;
    for (size_t i = 0; i < children; ++i) {
        CItem* child = CParentItem::NewChild(i % 4 == 0 ? ItemType::Water : ItemType::Region, nullptr, nullptr);
        const float x = kLand.X + float(10 + i * 37 % 460), y = kLand.Y + float(10 + i * 53 % 360);
        child->GetPath()->AddRectangle(Gdiplus::RectF(x, y, 18, 12));
        child->SetId(CItem::NextId());
        land->GetChildrenOfType(child->GetType())->push_back(child);
    }
    land->RebuildSelectionBox();
    view->TriggerScreenUpdate(DRAW_FULL, nullptr, PointF(-1, -1));
    view->PaintToBuffer();
    ASSERT_TRUE(land->KeepsCompositeInTiles());
    CMiniMapWnd* mini = UpdatedMiniMap();
    ASSERT_NE(mini, nullptr);

    // A new scale is rendered whole, a part at a time.
    const wxSize client = mini->GetClientSize();
    mini->SetClientSize(client.x - 40, client.y - 40);
    wxCommandEvent update(MiniMapUpdateEvent);
    frame->ProcessWindowEvent(update);
    mini->RebuildPending();
    ASSERT_TRUE(mini->IsBuilding());
    ASSERT_TRUE(qlmtest::PumpUntil([&] { return !mini->IsBuilding(); }));
    Gdiplus::Bitmap& image = *mini->GetImage();
    const std::unique_ptr<Gdiplus::Bitmap> whole =
        view->RenderMapArea(Gdiplus::RectF(0, 0, Gdiplus::REAL(kMap.x), Gdiplus::REAL(kMap.y)),
                            wxSize(int(image.GetWidth()), int(image.GetHeight())), true);
    ASSERT_NE(whole, nullptr);
    EXPECT_EQ(qlmtest::AllPixels(image), qlmtest::AllPixels(*whole));
    mini->SetClientSize(client);
    qlmtest::Settle();
}

// Each dialog's preview, rendered as it opens, against the same preview
// drawn from the whole map.
TEST_F(MapPreviews, TheDialogsPreviewTheWholeMap)
{
    const struct Case {
        const char* name;
        std::function<void()> open;
        // The preview's picture of the dialog, drawn into a bitmap of the
        // client size; with a picture given the preview draws that one.
        std::function<std::unique_ptr<Gdiplus::Bitmap>(wxDialog*, Gdiplus::Bitmap*)> render;
    } cases[] = {
        {"print", [&] {
             wxCommandEvent print(wxEVT_MENU, 8020);
             frame->ProcessWindowEvent(print);
         },
         [](wxDialog* dialog, Gdiplus::Bitmap* picture) -> std::unique_ptr<Gdiplus::Bitmap> {
             auto* layout = dynamic_cast<CPrintLayoutDlg*>(dialog);
             if (!layout)
                 return nullptr;
             if (picture)
                 layout->GetPreview()->SetMapImage(picture);
             return Drawn(*layout->GetPreview());
         }},
        {"new map from area", [&] { frame->NewMapFromArea(); },
         [](wxDialog* dialog, Gdiplus::Bitmap* picture) -> std::unique_ptr<Gdiplus::Bitmap> {
             auto* area = dynamic_cast<CNewMapFromAreaDlg*>(dialog);
             if (!area)
                 return nullptr;
             if (picture)
                 area->GetPreview()->SetMapImage(picture, kMap);
             return Drawn(*area->GetPreview());
         }},
    };
    const std::unique_ptr<Gdiplus::Bitmap> whole = view->RenderMapArea(wxRect(kMap));
    ASSERT_NE(whole, nullptr);
    for (const Case& c : cases) {
        std::string difference = "no dialog";
        qlmtest::UserHook user(wxID_CANCEL, [&](wxDialog* dialog) {
            // The hook answers before the dialog is shown: it sets itself
            // up as it would when shown.
            dialog->InitDialog();
            const std::unique_ptr<Gdiplus::Bitmap> shown = c.render(dialog, nullptr);
            if (!shown)
                return;
            if (shown->GetWidth() < 100 || shown->GetHeight() < 100) {
                difference = "a preview of " + std::to_string(shown->GetWidth()) + " x " +
                             std::to_string(shown->GetHeight());
                return;
            }
            const std::unique_ptr<Gdiplus::Bitmap> expected = c.render(dialog, whole.get());
            difference = qlmtest::BlockDifference(*shown, *expected);
        });
        c.open();
        qlmtest::Settle();
        EXPECT_EQ(difference, "") << c.name;
    }
}
