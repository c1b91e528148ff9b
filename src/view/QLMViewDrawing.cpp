// The paint path of the map view: the map shown, the paint passes of each
// draw mode and the overlays drawn onto the window.
//
// The map lives in a bitmap at one pixel per map unit of which only the part
// the window shows is rendered and kept (CShownMap);
// only requests that changed the map (modes 0 and 1) re-render it, mode 1
// only inside the invalid region, and a scroll or zoom renders the map units
// it shows that were not held. Every pass draws into the canvas's window
// buffer (CGdkDrawable): the zoomed copy of the bitmap, then the overlays
// (selection marks, hint, guidelines, rulers, previews, items being drawn).
// The toolkit paints when it is ready, so requests only record pending work
// in the redraw queue (RedrawQueue.h); the paint handler completes all of it
// at once.
#include "view/QLMView.h"
#include "view/ViewPainter.h"
#include "view/tools/DrawingTool.h"
#include "view/tools/FeatureTool.h"
#include "view/tools/ViewTools.h"

#include "document/AtlavantDoc.h"
#include "items/feature/FeatureItem.h"
#include "items/feature/FeatureToolSettings.h"
#include "items/landmass/LandmassItem.h"
#include "map/GuidelineItem.h"
#include "map/MeasureToolItem.h"
#include "render/GlobalHelpers.h"
#include "render/RectGrid.h"
#include "render/TiledPicture.h"
#include "render/Utilities.h"
#include "document/MapRuler.h"
#include "view/MapWindow.h"
#include "view/ShownMap.h"
#include "view/ViewEvents.h"
#include "view/ViewHost.h"

#include <wx/dc.h>
#include <wx/graphics.h>
#include <wx/log.h>
#include <wx/utils.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <vector>

using Gdiplus::PointF;
using Gdiplus::RectF;

// ---- requests ---------------------------------------------------------------------------------

void CQLMView::TriggerScreenUpdate(int drawMode, CItem* item, const PointF& point)
{
    m_keepLabelArea = m_labelRequest && drawMode == DRAW_TEMP_ITEMS;
    if (!m_keepLabelArea && m_keptLabelArea.Width > 0 && m_keptLabelArea.Height > 0) {
        CViewPainter::LeaveForErasing(m_redraw, m_keptLabelArea, GetZoom());
        m_keptLabelArea = RectF();
    }
    m_redraw.Request(drawMode, item, point);
    // Where the lights' repaints of the map's edits took its picture again.
    if (GetItemCount() > 0 && Top(0)) {
        const RectF lit = Top(0)->TakeLitRepaint();
        if (lit.Width > 0 && lit.Height > 0)
            m_redraw.Invalidate(lit);
    }
    if (drawMode == DRAW_FEATURE_PREVIEW)
        m_stampPreviewAt = point;
    if (!m_canvas)
        return;

    const double z = GetZoom();
    const wxPoint s = GetScrollPosition();
    const wxSize client = m_canvas->GetDeviceSize();
    const wxPoint clientOrigin = m_canvas->GetClientAreaOrigin();
    wxLogGeneric(wxLOG_Debug, "Trigger Update: %d", drawMode);

    if (drawMode == DRAW_FULL || drawMode == DRAW_OVERLAY || !m_shown.GetBitmap()) {
        m_redraw.InvalidateEverything();
        m_requestedBox = wxRect(client);
        m_canvas->Refresh(false);
        m_canvas->Update();
        return;
    }
    if (drawMode == DRAW_BOX_SELECT) {
        if (!m_redraw.IsNothingInvalid()) {
            RectF band = GetDragRect(point);
            band.Inflate(5, 5);
            m_redraw.Invalidate(band);
        }
    } else if (drawMode == DRAW_FEATURE_PREVIEW) {
        // The stamp's new place is repainted with the old one.
        const RectF stamp = Painter().PlaceStampPreview(point);
        if (stamp.Width > 0 && stamp.Height > 0)
            m_redraw.Invalidate(stamp);
    } else if ((drawMode == DRAW_MAP_AREA || drawMode == DRAW_TEMP_ITEMS) && m_actionHint.IsActive()) {
        m_redraw.Invalidate(m_actionHint.MeasureBounds(PointF(Gdiplus::REAL(s.x), Gdiplus::REAL(s.y)),
                                                       clientOrigin.x, unsigned(std::max(0, client.x)), z,
                                                       GetContentScale()));
    }
    if (m_redraw.IsEverythingInvalid()) {
        m_requestedBox = wxRect(client);
        m_canvas->Refresh(false);
    } else if (drawMode == DRAW_RULER_H || drawMode == DRAW_RULER_V) {
        const wxSize content = GetContentSize(z);
        const PointF o = GetCentringOffset(client, content);
        const PointF r = GetRulerOffset();
        const wxRect strip = drawMode == DRAW_RULER_H
                                 ? wxRect(TruncToInt(o.X), TruncToInt(o.Y), TruncToInt(content.x + r.X), TruncToInt(r.Y))
                                 : wxRect(TruncToInt(o.X), TruncToInt(o.Y), TruncToInt(r.X), TruncToInt(content.y + r.Y));
        m_requestedBox.Union(strip);
        m_canvas->RefreshDevice(strip);
    } else {
        // Each part of the region is repainted on its own, not what lies
        // between them.
        std::vector<RectF> parts = m_redraw.GetInvalidParts();
        if (parts.empty())
            parts.push_back(m_redraw.GetInvalidBounds());
        bool shown = false;
        for (RectF invalid : parts) {
            invalid.Inflate(4, 4);
            const wxRect R = MapToDeviceRect(drawMode, invalid);
            const bool offBelowRight = R.x > client.x + clientOrigin.x && R.y > client.y + clientOrigin.y;
            const bool offAboveLeft = R.x + R.width < 0 && R.y + R.height < 0;
            if (offBelowRight || offAboveLeft)
                continue;
            shown = true;
            if (!R.IsEmpty()) {
                m_requestedBox = m_requestedBox.IsEmpty() ? R : m_requestedBox.Union(R);
                m_canvas->RefreshDevice(R);
            }
        }
        // Nothing to show: bring the bitmap up to date now.
        if (!shown && m_redraw.IsRenderPending())
            UpdateMapBitmap();
    }
    m_canvas->Update();
}

// ---- the paint handler ------------------------------------------------------------------------

void CQLMView::OnDraw(wxDC* dc)
{
    // Nothing is painted before the first update has set the view up; the
    // pending work waits.
    if (!m_ready || !m_canvas)
        return;
    const wxSize client = m_canvas->GetDeviceSize();
    wxRect box = m_canvas->GetUpdateBoxInDevice();
    if (box.IsEmpty())
        box = wxRect(client);
    Painter().RunPaint(box);
    wxGraphicsContext* context = dc ? dc->GetGraphicsContext() : nullptr;
    if (auto* target = context ? static_cast<cairo_t*>(context->GetNativeContext()) : nullptr)
        m_canvas->GetDrawable().Paint(target, m_canvas->DeviceScale());
}

Gdiplus::Bitmap* CQLMView::PaintToBuffer()
{
    if (!m_ready || !m_canvas)
        return nullptr;
    Painter().RunPaint(wxRect(m_canvas->GetDeviceSize()));
    return m_canvas->GetDrawable().GetBitmap();
}

Gdiplus::Bitmap* CQLMView::PaintRequestedToBuffer()
{
    if (!m_ready || !m_canvas)
        return nullptr;
    if (!m_requestedBox.IsEmpty())
        Painter().RunPaint(m_requestedBox);
    return m_canvas->GetDrawable().GetBitmap();
}

// ---- the map bitmap ---------------------------------------------------------------------------

bool CQLMView::IsInvalidRegionInfinite() const
{
    return m_redraw.IsEverythingInvalid();
}

RectF CQLMView::GetInvalidBounds() const
{
    return m_redraw.GetInvalidBounds();
}

void CQLMView::UpdateMapBitmap()
{
    if (!DocVars() || !m_canvas)
        return;
    const wxSize size = GetMapSettings().Size;
    const RectF whole(0, 0, Gdiplus::REAL(size.x), Gdiplus::REAL(size.y));
    const CRedrawQueue::MapRender owed = m_redraw.TakeMapRender();
    bool render = owed.render;
    bool renderWhole = owed.whole;
    if (size != m_shownMapSize) {
        // A map of a new size changed everywhere.
        m_shownMapSize = size;
        m_shown.Reset();
        render = true;
        renderWhole = true;
    }
    RectF b = renderWhole ? whole : GetInvalidBounds();
    if (render)
        Painter().ForgetOwedAtZoom(false);
    if (!Painter().CoverShownMap(render && renderWhole))
        return;
    if (render && !renderWhole) {
        // Also when nothing of the change is shown: the pictures it moved
        // are looked up again. Each part of the region is rendered apart.
        Painter().UpdateTopPictures();
        for (const RectF& part : m_redraw.GetInvalidParts())
            m_shown.Render(part, [&](Gdiplus::Graphics& g, const wxRect& area) { Painter().RenderMap(g, area); });
    }

    // The mini map renders again what the map render changed, never more
    // than the map; a paint that rendered nothing (the window scrolled or
    // zoomed onto what is held) changes only its viewport.
    if (render) {
        if (renderWhole)
            b = whole;
        if (RectF::Intersect(b, b, whole) && b.Width > 0 && b.Height > 0)
            m_redraw.AddMiniMapArea(b);
        PostToMainFrame(MiniMapUpdateEvent, 0);
    } else {
        wxCommandEvent event(MiniMapUpdateEvent, 0);
        event.SetInt(1);
        SendToMainFrame(event);
    }
}

std::unique_ptr<Gdiplus::Bitmap> CQLMView::RenderMapArea(const wxRect& area)
{
    // Every landmass is looked up, whatever the view's index holds.
    return MakeRenderer().RenderScaled(
        RectF(Gdiplus::REAL(area.x), Gdiplus::REAL(area.y), Gdiplus::REAL(area.width), Gdiplus::REAL(area.height)),
        area.GetSize());
}

std::unique_ptr<Gdiplus::Bitmap> CQLMView::RenderMapArea(const RectF& area, const wxSize& size, bool paintedTilesOnly)
{
    CMapRenderer::ScaledParts parts;
    parts.area = area;
    parts.size = size;
    RenderMapAreaPart(parts, SIZE_MAX, paintedTilesOnly);
    return std::move(parts.bitmap);
}

bool CQLMView::RenderMapAreaPart(CMapRenderer::ScaledParts& parts, size_t landmasses, bool paintedTilesOnly)
{
    // The pictures the view's index finds: a small area costs what it
    // shows, not a visit of every landmass.
    if (!DocVars()) {
        parts.bitmap.reset();
        parts.done = true;
        return true;
    }
    Painter().UpdateTopPictures();
    CMapRenderer renderer = MakeRenderer();
    renderer.SetPaintedMapTilesOnly(paintedTilesOnly);
    return renderer.RenderScaledPart(parts, landmasses, [&](CMapRenderer::CachedPass& pass) {
        Painter().DrawIndexedPictures(renderer, pass);
    });
}

void CQLMView::OnCanvasIdle(wxIdleEvent& event)
{
    if (!m_ready || !DocVars() || GetItemCount() == 0 || m_gesture.GetKind() != CViewGesture::Kind::None ||
        GetViewContext().Moving)
        return;
    CLandmassItem* root = Top(0);
    RectF tile;
    // The map's tiles are kept for what the window shows and a tile about
    // it, and as many again for what it showed before; those let go about
    // the window are painted again, one a round.
    RectF near = GetShownMapRect();
    constexpr float kTile = float(CTiledPicture::kTile);
    near.Inflate(kTile, kTile);
    const auto span = [kTile](float extent) { return size_t(std::max(0.0f, std::ceil(extent / kTile))) + 1; };
    if (root->KeepMapTilesNear(near, 2 * span(near.Width) * span(near.Height), tile)) {
        event.RequestMore();
        return;
    }
    // So are the top-level landmasses' pictures, and those of the children
    // of a landmass kept in tiles.
    if (Painter().LetGoTopPicturesBeyond(near) || Painter().LetGoTiledChildPictures(near)) {
        event.RequestMore();
        return;
    }
    // A round builds pictures for most of a frame, its tile's paint the
    // rest, so that input waits no longer than a frame for it.
    constexpr double kRoundBudget = 0.010;
    // The landmasses where a moving window heads build their pictures
    // ahead of it, so that its next frames draw them from their pictures.
    if (Painter().BuildTopPicturesAhead(GetShownMapRect(), kRoundBudget)) {
        event.RequestMore();
        return;
    }
    if (!root->OwesMapTiles()) {
        // Then the landmasses of many children make the index of them
        // that the first edit among them would make.
        if (BuildIndexesAhead(kRoundBudget))
            event.RequestMore();
        return;
    }
    // An owed tile is painted in parts (see PaintOwedMapTile) that end a
    // millisecond short of the budget: the round's other work, and the
    // light under way when the budget is reached, fit in what is left.
    constexpr double kTilePartBudget = kRoundBudget - 0.001;
    if (!root->PaintOwedMapTile(tile, kTilePartBudget))
        return;
    // The mini map follows once every tile is painted, in one render of
    // what they changed: a render after each tile would draw the landmasses
    // that still owe their pictures again and again.
    m_redraw.AddMiniMapArea(tile);
    // The window zoomed out shows the map as the pictures built draw it.
    if (!root->OwesChildPictures())
        Painter().ForgetOwedAtZoom(true);
    if (root->OwesMapTiles())
        event.RequestMore();
    else
        PostToMainFrame(MiniMapUpdateEvent, 0);
}

bool CQLMView::BuildIndexesAhead(double budget)
{
    const auto start = std::chrono::steady_clock::now();
    const auto left = [&] {
        return budget - std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    };
    // Each call goes on by a part of an index or a landmass at least.
    for (; m_indexedAhead < GetItemCount(); ++m_indexedAhead) {
        if (Top(m_indexedAhead)->BuildIndexAhead(std::max(0.0, left())))
            return true;
        if (left() <= 0)
            return ++m_indexedAhead < GetItemCount();
    }
    return false;
}

bool CQLMView::OwesMapPictures()
{
    // A hidden root builds nothing until it is shown again.
    if (!DocVars() || GetItemCount() == 0 || !Top(0)->IsShown())
        return false;
    return Top(0)->HasDeferredPictures() || Top(0)->OwesMapTiles();
}

// ---- the passes -------------------------------------------------------------------------------

// ---- overlays and services --------------------------------------------------------------------

RectF CQLMView::TakeMapDirtyRect()
{
    return m_redraw.TakeMiniMapArea();
}

