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

#include <cstdlib>
#include <functional>
#include <memory>
#include <sstream>
#include <string>

#include "app/ProgramFrameTest.h"

using Gdiplus::PointF;

namespace {

const wxSize kMap(3000, 2000);
// The landmass near the map's top-left corner.
const Gdiplus::RectF kLand(150, 100, 500, 400);

std::unique_ptr<Gdiplus::Bitmap> Blank(const wxSize& size)
{
    auto bitmap = std::make_unique<Gdiplus::Bitmap>(size.x, size.y, Gdiplus::PixelFormat32bppPARGB);
    Gdiplus::Graphics g(bitmap.get());
    g.Clear(Gdiplus::Color(0, 0, 0, 0));
    return bitmap;
}

// picture scaled to size, nearest neighbour.
std::unique_ptr<Gdiplus::Bitmap> ScaledTo(Gdiplus::Bitmap& picture, const wxSize& size)
{
    auto bitmap = Blank(size);
    Gdiplus::Graphics g(bitmap.get());
    g.SetInterpolationMode(Gdiplus::InterpolationModeNearestNeighbor);
    g.SetCompositingMode(Gdiplus::CompositingModeSourceCopy);
    g.DrawImage(&picture, Gdiplus::RectF(0, 0, Gdiplus::REAL(size.x), Gdiplus::REAL(size.y)), 0, 0,
                Gdiplus::REAL(picture.GetWidth()), Gdiplus::REAL(picture.GetHeight()), Gdiplus::UnitPixel);
    return bitmap;
}

// Where two pictures of one size differ by more than a small allowance
// (scaled in other ways, they sample other pixels of the canvas's texture):
// blocks of 6 x 6 pixels whose mean differs by more than 24 in a channel.
// Empty when alike.
std::string Difference(Gdiplus::Bitmap& a, Gdiplus::Bitmap& b)
{
    if (a.GetWidth() != b.GetWidth() || a.GetHeight() != b.GetHeight())
        return "sizes differ";
    constexpr int kBlock = 6;
    const int w = int(a.GetWidth()), h = int(a.GetHeight());
    int count = 0;
    std::ostringstream first;
    for (int by = 0; by + kBlock <= h; by += kBlock)
        for (int bx = 0; bx + kBlock <= w; bx += kBlock) {
            int sum[2][4] = {};
            for (int y = by; y < by + kBlock; ++y)
                for (int x = bx; x < bx + kBlock; ++x) {
                    const Gdiplus::ARGB p[2] = {qlmtest::PixelAt(a, x, y), qlmtest::PixelAt(b, x, y)};
                    for (int i = 0; i < 2; ++i)
                        for (int c = 0; c < 4; ++c)
                            sum[i][c] += int((p[i] >> (8 * c)) & 0xFF);
                }
            bool differs = false;
            for (int c = 0; c < 4; ++c)
                differs = differs || std::abs(sum[0][c] - sum[1][c]) > 24 * kBlock * kBlock;
            if (differs && count++ == 0) {
                first << "first at " << bx << ", " << by << ", mean" << std::hex;
                for (int i = 0; i < 2; ++i) {
                    first << (i == 0 ? " " : " against ");
                    for (int c = 3; c >= 0; --c)
                        first << sum[i][c] / (kBlock * kBlock) << (c ? "," : "");
                }
            }
        }
    return count == 0 ? std::string() : std::to_string(count) + " blocks, " + first.str();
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
        view->ZoomAboutPoint(PointF(0, 0), 1.0);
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
        return whole ? ScaledTo(*whole, size) : nullptr;
    }
    // The mini map once the frame has handed it the view's changes.
    CMiniMapWnd* UpdatedMiniMap()
    {
        CMiniMapWnd* mini = frame->GetMiniMapPane();
        wxCommandEvent update(MiniMapUpdateEvent);
        frame->ProcessWindowEvent(update);
        mini->RebuildPending();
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
        return reference ? Difference(image, *reference) : "no reference";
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
    CViewContext& context = view->GetViewContext();
    CViewContext whole(context);
    whole.CursorPoint = PointF(-1e9f, -1e9f);
    land->SetSelected(true, whole.CursorPoint, whole);
    const PointF from(400, 300), to(1400, 900);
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
    qlmtest::Settle();
    Gdiplus::RectF bounds;
    land->GetPath()->GetBounds(&bounds);
    ASSERT_FLOAT_EQ(bounds.X, kLand.X + 1000) << "the landmass moved";
    EXPECT_EQ(MiniMapDifference(), "") << "after the landmass moved";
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
             CPrintPreviewStatic* preview = layout->GetPreview();
             if (picture)
                 preview->SetMapImage(picture);
             const wxSize client = preview->GetClientSize();
             auto out = Blank(client);
             Gdiplus::Graphics g(out.get());
             preview->Render(g, client);
             return out;
         }},
        {"new map from area", [&] { frame->NewMapFromArea(); },
         [](wxDialog* dialog, Gdiplus::Bitmap* picture) -> std::unique_ptr<Gdiplus::Bitmap> {
             auto* area = dynamic_cast<CNewMapFromAreaDlg*>(dialog);
             if (!area)
                 return nullptr;
             CMapAreaPreviewStatic* preview = area->GetPreview();
             if (picture)
                 preview->SetMapImage(picture, kMap);
             const wxSize client = preview->GetClientSize();
             auto out = Blank(client);
             Gdiplus::Graphics g(out.get());
             preview->Render(g, client);
             return out;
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
            difference = Difference(*shown, *expected);
        });
        c.open();
        qlmtest::Settle();
        EXPECT_EQ(difference, "") << c.name;
    }
}
