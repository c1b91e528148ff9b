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
#include "items/landmass/LandmassItem.h"
#include "map/GuidelineItem.h"
#include "map/MeasureToolItem.h"
#include "render/GlobalHelpers.h"
#include "render/Picture.h"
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
#include <thread>

using Gdiplus::PointF;
using Gdiplus::RectF;

namespace {

constexpr Gdiplus::ARGB kMarginGrey = 0xFF808080;
constexpr unsigned kOverlayWork = CRedrawQueue::kOverlayWork;
constexpr unsigned kRulerWork = CRedrawQueue::kRulerWork;

// Values beyond the int range saturate.
int Trunc(double v)
{
    return TruncToInt(v);
}

RectF Grow(const RectF& r, Gdiplus::REAL by)
{
    return RectF(r.X - by, r.Y - by, r.Width + 2 * by, r.Height + 2 * by);
}

RectF ToRectF(const wxRect& r)
{
    return RectF(Gdiplus::REAL(r.x), Gdiplus::REAL(r.y), Gdiplus::REAL(r.width), Gdiplus::REAL(r.height));
}

// Fills an integer window rectangle; a negative side draws nothing.
void FillMargin(Gdiplus::Graphics& g, const Gdiplus::Brush& brush, int x, int y, int w, int h)
{
    if (w > 0 && h > 0)
        g.FillRectangle(&brush, Gdiplus::REAL(x), Gdiplus::REAL(y), Gdiplus::REAL(w), Gdiplus::REAL(h));
}

void LogPass(const char* what, const wxRect& box)
{
    wxLogGeneric(wxLOG_Debug, "%s: %d %d %d %d", what, box.x, box.y, box.width, box.height);
}

// The in-progress items the temporary-item pass draws, in drawing order.
const std::vector<ItemType>& TempItemTypes()
{
    static const std::vector<ItemType> types = GetTypesInOrder(&ItemTypeRow::tempSlot);
    return types;
}

// The temporary-item pass draws an in-progress item with points, and a
// shape of fixed size of the tool in use before the click that places it,
// where the tool's hover moved its stroke start (under the pointer).
bool IsBeingDrawn(CQLMView& view, CItem& working, ItemType type)
{
    if (working.GetPointCount() > 0)
        return true;
    const ToolId tool = GetDrawingTool(type);
    const PointF at = working.GetDrawPoint();
    return tool == view.GetViewContext().ToolId && IsFixedShape(view.GetToolSettingsOf(tool)) &&
           (at.X != -1 || at.Y != -1);
}
}  // namespace

void CViewPainter::LeaveForErasing(CRedrawQueue& redraw, const RectF& drawn, double z)
{
    if (drawn.Width != 0 && drawn.Height != 0 && z > 0)
        redraw.Invalidate(RectF(Gdiplus::REAL(drawn.X / z), Gdiplus::REAL(drawn.Y / z),
                                Gdiplus::REAL(drawn.Width / z), Gdiplus::REAL(drawn.Height / z)));
}

// ---- requests ---------------------------------------------------------------------------------

// ---- the paint handler ------------------------------------------------------------------------

void CViewPainter::RunPaint(const wxRect& requested)
{
    const wxSize client = m_view.m_canvas->GetDeviceSize();
    CGdkDrawable& drawable = m_view.m_canvas->GetDrawable();
    // A new buffer holds nothing yet: it is painted whole.
    const bool fresh = !drawable.IsValid() || drawable.GetWidth() != client.x || drawable.GetHeight() != client.y;
    if (!drawable.Resize(client.x, client.y))
        return;
    const wxRect box = fresh ? wxRect(client) : requested.Intersect(wxRect(client));
    if (box.IsEmpty())
        return;
    {
        CGdkDrawScope scope(drawable, nullptr, client.x, client.y);
        if (!scope.IsOk())
            return;
        Gdiplus::Graphics& g = scope.GetGraphics();
        g.SetClip(ToRectF(box));
        const unsigned pending = m_view.m_redraw.GetPendingWork();
        const bool shown = m_view.m_shown.GetBitmap() != nullptr;
        const bool rulerOnly = (pending & ~kRulerWork) == 0 && (pending & kRulerWork) && !fresh && shown;
        if ((pending & kOverlayWork) && shown && !fresh) {
            if (pending & PENDING_RENDER)
                m_view.UpdateMapBitmap();
            if (pending & PENDING_TEMP_ITEMS)
                DrawTempItems(g, box, m_view.m_redraw.GetDrawItem());
            else if (pending & PENDING_FEATURE)
                DrawFeaturePreview(g, box, m_view.m_redraw.GetDrawPoint());
            else
                DrawBoxSelectPreview(g, box, m_view.m_redraw.GetDrawPoint());
        } else if (rulerOnly) {
            DrawRulerTicks(g, pending & PENDING_RULER_H);
        } else {
            DrawScreen(g, box);
        }
        if ((pending & kRulerWork) && !rulerOnly)
            DrawRulerTicks(g, pending & PENDING_RULER_H);
    }
    m_view.m_redraw.CompletePaint();
    m_view.m_requestedBox = wxRect();
    m_view.m_keepLabelArea = false;
}

// ---- the map bitmap ---------------------------------------------------------------------------

wxRect CViewPainter::GetMapWindowRect()
{
    const double z = m_view.GetZoom();
    const wxSize client = m_view.m_canvas->GetDeviceSize();
    const wxPoint s = m_view.GetScrollPosition();
    const wxSize content = m_view.GetContentSize(z);
    const PointF r = m_view.GetRulerOffset();
    const PointF o = m_view.GetCentringOffset(client, content);
    return wxRect(Trunc(r.X + o.X - s.x), Trunc(r.Y + o.Y - s.y), content.x, content.y);
}

RectF CViewPainter::GetZoomedSource(const wxRect& map, const wxRect& dest)
{
    // In single precision, as the window has always computed it: the
    // samples fall where they always fell.
    const double z = m_view.GetZoom();
    return RectF(Gdiplus::REAL((dest.x - map.x) / z), Gdiplus::REAL((dest.y - map.y) / z),
                 Gdiplus::REAL(dest.width / z), Gdiplus::REAL(dest.height / z));
}

namespace {

// The landmass's picture in its composite slot (null without one).
Gdiplus::Bitmap* CompositeOf(const CLandmassItem& item)
{
    Gdiplus::Bitmap** slot = item.GetRenderCacheSlot2();
    return slot ? *slot : nullptr;
}
}  // namespace

CViewPainter::TopPicture CViewPainter::PlaceTopPicture(CLandmassItem* item)
{
    // Where the picture lands (where drawing it would build it, about, while
    // it has none), a unit to spare around.
    TopPicture picture;
    picture.item = item;
    if (!item)
        return picture;
    RectF r;
    if (item->GetCachedPictureRect(r)) {
        picture.picture = CompositeOf(*item);
        picture.corner = PointF(r.X, r.Y);
    } else {
        r = item->GetTotalBounds();
    }
    picture.rect = Grow(r, 2);
    return picture;
}

std::vector<CViewPainter::TopPicture> CViewPainter::GatherTopPictures()
{
    std::vector<TopPicture> pictures;
    if (!m_view.DocVars())
        return pictures;
    const auto& items = m_view.DocVars()->GetItems();
    pictures.reserve(items.size());
    for (size_t i = 1; i < items.size(); ++i)
        pictures.push_back(PlaceTopPicture(items[i].get()));
    return pictures;
}

void CViewPainter::NoteRestampedAt(uint64_t since, std::vector<size_t> places)
{
    m_restamped = Restamped{since, CLandmassItem::GetLatestChangeStamp(), std::move(places)};
}

CViewPainter::PictureKey CViewPainter::KeyOf(const CLandmassItem* item)
{
    return item ? PictureKey{item, item->GetId(), item->GetChangeStamp()} : PictureKey{};
}

void CViewPainter::PlaceTopLabels(uint32_t i)
{
    // A label's own test is inclusive at its area's edges, the index's meet
    // is not: a unit to spare.
    const RectF reach = m_pictures[i].item ? m_pictures[i].item->GetLabelPickReach() : RectF();
    if (reach.Width > 0 && reach.Height > 0)
        m_labelGrid.Place(i, Grow(reach, 1));
    else
        m_labelGrid.Remove(i);
}

void CViewPainter::LookUpTopPicture(uint32_t i)
{
    TopPicture& picture = m_pictures[i];
    const TopPicture now = PlaceTopPicture(picture.item);
    const bool moved = now.rect != picture.rect;
    picture = now;
    m_pictureKeys[i] = KeyOf(now.item);
    if (moved)
        m_pictureGrid.Place(i, now.rect);
    if (m_labelsOwed.size() < m_pictures.size())
        m_labelsOwed.resize(m_pictures.size(), false);
    if (!m_labelsOwed[i]) {
        m_labelsOwed[i] = true;
        m_owedLabels.push_back(i);
    }
}

void CViewPainter::PlaceOwedLabels()
{
    for (uint32_t i : m_owedLabels)
        if (i < m_pictures.size()) {
            m_labelsOwed[i] = false;
            PlaceTopLabels(i);
        }
    m_owedLabels.clear();
}

void CViewPainter::UpdateTopPictures()
{
    const CRedrawQueue::MovedArea moved = m_view.m_redraw.TakeMovedArea();
    const auto* items = m_view.DocVars() ? &m_view.DocVars()->GetItems() : nullptr;
    const wxSize size = m_view.GetMapSettings().Size;
    // (Against the addresses in the keys alone: this runs for every paint.)
    const bool same = items && m_pictureObjects.size() + 1 == items->size() && size == m_pictureGridSize &&
                      CountSameObjects(items->data() + 1, m_pictureObjects.data(), m_pictureObjects.size()) ==
                          m_pictureObjects.size();
    const uint64_t latest = CLandmassItem::GetLatestChangeStamp();
    std::optional<Restamped> restamped;
    restamped.swap(m_restamped);
    // Every landmass that took a stamp since the keys were compared is at
    // one of the places noted.
    const bool noted = same && restamped && restamped->since == m_pictureKeysStamp && restamped->until == latest &&
                       std::all_of(restamped->places.begin(), restamped->places.end(),
                                   [&](size_t place) { return place < items->size(); });
    if (noted) {
        for (size_t place : restamped->places)
            if (place >= 1 && KeyOf((*items)[place].get()) != m_pictureKeys[place - 1])
                LookUpTopPicture(static_cast<uint32_t>(place - 1));
    } else if (same && latest != m_pictureKeysStamp) {
        // Landmasses were made, assigned or read since the keys were last
        // compared: one of them may lie where another was looked up, or be
        // one looked up that read another record. Those are looked up again.
        constexpr size_t kAhead = 8;
        for (size_t i = 1; i < items->size(); ++i) {
            if (i + kAhead < items->size())
                if (const CLandmassItem* next = (*items)[i + kAhead].get())
                    next->PrefetchChangeStamp();
            if (KeyOf((*items)[i].get()) != m_pictureKeys[i - 1])
                LookUpTopPicture(static_cast<uint32_t>(i - 1));
        }
    }
    m_pictureKeysStamp = latest;
    if (!same) {
        m_pictures = GatherTopPictures();
        m_pictureKeys.clear();
        m_pictureKeys.reserve(m_pictures.size());
        m_pictureObjects.clear();
        m_pictureObjects.reserve(m_pictures.size());
        for (const TopPicture& picture : m_pictures) {
            m_pictureKeys.push_back(KeyOf(picture.item));
            m_pictureObjects.push_back(picture.item);
        }
        m_pictureGrid = CRectGrid(float(size.x), float(size.y));
        m_labelGrid = CRectGrid(float(size.x), float(size.y));
        m_owedLabels.clear();
        m_labelsOwed.assign(m_pictures.size(), false);
        m_pictureGridSize = size;
        m_drawnPictures.clear();
        m_lastDrawn.assign(m_pictures.size(), 0);
        m_builtAhead.assign(m_pictures.size(), false);
        m_drawnLooked = 0;
        for (size_t i = 0; i < m_pictures.size(); ++i) {
            m_pictureGrid.Place(static_cast<uint32_t>(i), m_pictures[i].rect);
            PlaceTopLabels(static_cast<uint32_t>(i));
        }
        return;
    }
    if (moved.everything) {
        for (size_t i = 0; i < m_pictures.size(); ++i)
            LookUpTopPicture(static_cast<uint32_t>(i));
        return;
    }
    // A change covers where the pictures or labels it moved were: those are
    // looked up again, the others keep their rectangles.
    if (moved.bounds.Width > 0 && moved.bounds.Height > 0) {
        m_pictureGrid.Query(moved.bounds, m_foundPictures);
        std::vector<uint32_t> found;
        m_labelGrid.Query(moved.bounds, found);
        found.insert(found.end(), m_foundPictures.begin(), m_foundPictures.end());
        std::sort(found.begin(), found.end());
        found.erase(std::unique(found.begin(), found.end()), found.end());
        for (uint32_t i : found)
            LookUpTopPicture(i);
    }
}

void CViewPainter::CollectTopLabelHostsAt(const PointF& p, std::vector<CLandmassItem*>& out)
{
    out.clear();
    const auto* items = m_view.DocVars() ? &m_view.DocVars()->GetItems() : nullptr;
    if (!items || items->size() < 2)
        return;
    UpdateTopPictures();
    PlaceOwedLabels();
    m_labelGrid.Query(RectF(p.X - 0.5f, p.Y - 0.5f, 1, 1), m_foundPictures);
    // Entry i is top-level item i + 1.
    for (auto it = m_foundPictures.rbegin(); it != m_foundPictures.rend(); ++it)
        if (size_t(*it) + 1 < items->size())
            if (CLandmassItem* item = (*items)[size_t(*it) + 1].get())
                out.push_back(item);
}

void CViewPainter::CollectTopItemsNear(std::initializer_list<PointF> points, std::vector<CLandmassItem*>& out)
{
    out.clear();
    std::vector<RectF> areas;
    for (const PointF& p : points)
        areas.emplace_back(p.X, p.Y, 0.0f, 0.0f);
    const auto* items = m_view.DocVars() ? &m_view.DocVars()->GetItems() : nullptr;
    for (size_t index : CollectTopIndicesMeeting(areas))
        if (CLandmassItem* item = (*items)[index].get())
            out.push_back(item);
}

std::vector<size_t> CViewPainter::CollectTopItemsInBox(const RectF& box, const PointF& press)
{
    return CollectTopIndicesMeeting({box, RectF(press.X, press.Y, 0.0f, 0.0f)});
}

std::vector<size_t> CViewPainter::CollectTopItemsInBox(const RectF& box, const PointF& press,
                                                       const std::vector<size_t>& selected)
{
    return CollectTopIndicesMeeting({box, RectF(press.X, press.Y, 0.0f, 0.0f)}, &selected);
}

std::vector<size_t> CViewPainter::CollectTopIndicesMeeting(const std::vector<RectF>& areas,
                                                           const std::vector<size_t>* selected)
{
    std::vector<size_t> out;
    const auto* items = m_view.DocVars() ? &m_view.DocVars()->GetItems() : nullptr;
    if (!items || items->size() < 2)
        return out;
    UpdateTopPictures();
    // An outline or a marker is hit a few screen pixels beside it: the
    // reach covers that at any zoom, in map units.
    const double zoom = m_view.GetZoom() > 0 ? m_view.GetZoom() : 1.0;
    const float reach = float(std::max(16.0, 32.0 / zoom));
    // Each run found comes in ascending order and is merged into those
    // before it: a box over the whole map finds every landmass, and a sort
    // of them all would cost more than the merges.
    std::vector<uint32_t> entries;
    auto mergeRun = [&entries](size_t start) {
        std::inplace_merge(entries.begin(), entries.begin() + std::ptrdiff_t(start), entries.end());
    };
    for (const RectF& a : areas) {
        m_pictureGrid.Query(RectF(a.X - reach, a.Y - reach, a.Width + 2 * reach, a.Height + 2 * reach),
                            m_foundPictures);
        const size_t start = entries.size();
        entries.insert(entries.end(), m_foundPictures.begin(), m_foundPictures.end());
        mergeRun(start);
    }
    // Entry i is top-level item i + 1.
    if (selected) {
        const size_t start = entries.size();
        for (size_t i : *selected)
            if (i >= 1 && i < items->size())
                entries.push_back(uint32_t(i - 1));
        mergeRun(start);
    } else if (m_view.HasSelection()) {
        const size_t start = entries.size();
        for (size_t i = 1; i < items->size(); ++i)
            if ((*items)[i] && (*items)[i]->IsSelected())
                entries.push_back(uint32_t(i - 1));
        mergeRun(start);
    }
    entries.erase(std::unique(entries.begin(), entries.end()), entries.end());
    // From the topmost down.
    out.reserve(entries.size());
    for (auto it = entries.rbegin(); it != entries.rend(); ++it)
        if (size_t(*it) + 1 < items->size())
            out.push_back(size_t(*it) + 1);
    return out;
}

bool CViewPainter::CoverShownMap(bool whole)
{
    if (!m_view.m_canvas || !m_view.DocVars())
        return true;
    const double z = m_view.GetZoom();
    const wxRect map = GetMapWindowRect();
    wxRect dest = wxRect(m_view.m_canvas->GetDeviceSize()).Intersect(map);
    if (!(z > 0))
        dest = wxRect();
    const wxSize size = m_view.GetMapSettings().Size;
    const wxRect visible = dest.IsEmpty() ? wxRect() : CShownMap::SampledArea(GetZoomedSource(map, dest), size);
    // The pictures that changes moved are looked up once, for every part
    // rendered.
    bool gathered = false;
    // A map larger than a bitmap may be is not shown: what draws it (its
    // canvas, shoreline and grid) is made for maps a bitmap can hold.
    if (!Gdiplus::Bitmap::IsAllocatable(size.x, size.y)) {
        m_view.m_shown.Reset();
        m_view.m_mapTooLarge = true;
        return false;
    }
    if (DrawsOwedAtZoom()) {
        // What is held would be out of date once the map changed whole.
        if (whole)
            m_view.m_shown.Reset();
        m_view.m_mapTooLarge = false;
        return true;
    }
    // At zoom 1 the window copies whole pixels: a bitmap of the held area
    // serves. The scaled copy samples as from a bitmap of the whole map.
    const CShownMap::Layout layout = z == 1 ? CShownMap::Layout::HeldArea : CShownMap::Layout::WholeMap;
    m_view.m_mapTooLarge = !m_view.m_shown.Cover(visible, size, whole, layout, [&](Gdiplus::Graphics& g, const wxRect& area) {
        if (!gathered)
            UpdateTopPictures();
        gathered = true;
        RenderMap(g, area);
    });
    return !m_view.m_mapTooLarge;
}

bool CViewPainter::DrawsOwedAtZoom()
{
    if (!(m_view.GetZoom() < 1) || !m_view.DocVars() || m_view.GetItemCount() == 0)
        return false;
    CLandmassItem* root = m_view.Top(0);
    return root && root->IsShown() && root->OwesChildPictures();
}

void CViewPainter::ForgetOwedAtZoom(bool repaint)
{
    const bool held = m_owedAtZoom != nullptr;
    m_owedAtZoom.reset();
    if (repaint && held)
        m_view.TriggerScreenUpdate(DRAW_OVERLAY, nullptr, PointF(-1, -1));
}

void CViewPainter::RenderMap(Gdiplus::Graphics& g, const wxRect& area)
{
    CMapRenderer renderer = m_view.MakeRenderer();
    renderer.RenderCached(g, area, 1, [&](CMapRenderer::CachedPass& pass) { DrawIndexedPictures(renderer, pass); });
}

void CViewPainter::DrawIndexedPictures(CMapRenderer& renderer, CMapRenderer::CachedPass& pass)
{
    // A picture looked up since its item last changed is drawn from the
    // index: a change moves or replaces pictures only where it repaints, and
    // those are looked up again before the render. Any other (one built as
    // it is drawn, or one its item no longer holds) is drawn by its item, and
    // the index learns it. The landmasses a few places on are asked for
    // ahead: they lie anywhere in memory.
    Gdiplus::Graphics& g = pass.g;
    // A render in parts finds its places once, in its first part: the parts
    // start again when the top-level items are others.
    std::vector<uint32_t>& found = pass.places ? *pass.places : m_foundPictures;
    if (!pass.places || pass.from == 0) {
        m_pictureGrid.Query(pass.area, found);
        ++m_draws;
    }
    if (pass.places && !found.empty() && *std::max_element(found.begin(), found.end()) >= m_pictures.size())
        m_pictureGrid.Query(pass.area, found);
    constexpr size_t kAhead = 8;
    const size_t end = pass.PartEnd(found.size());
    // At a pixel a unit and closer the pass draws every landmass from its
    // pictures: those it meets that still owe theirs build them first, on
    // the workers where they can, rather than one after another as each is
    // drawn (a pan onto the landmasses a map left owed).
    if (!(pass.scale < 1)) {
        std::vector<CLandmassItem*> owed;
        for (size_t k = pass.from; k < end; ++k)
            if (CLandmassItem* item = m_pictures[found[k]].item; item && item->IsShown() && item->HasDeferredPictures())
                owed.push_back(item);
        CLandmassItem::BuildDeferredPicturesOf(owed);
    }
    for (size_t k = pass.from; k < end; ++k) {
        if (k + kAhead < end) {
            const TopPicture& next = m_pictures[found[k + kAhead]];
            if (next.item)
                next.item->PrefetchDrawState();
            __builtin_prefetch(next.picture);
        }
        const uint32_t i = found[k];
        const TopPicture& picture = m_pictures[i];
        CLandmassItem* item = picture.item;
        if (!item || !item->IsShown())
            continue;
        if (renderer.DrawnAfresh(*item, pass)) {
            if (pass.Unfinished(k))
                break;
            continue;
        }
        Gdiplus::Bitmap* bitmap = picture.picture;
        if (bitmap && !item->HasDeferredPictures() && CompositeOf(*item) == bitmap) {
            const auto w = Gdiplus::REAL(bitmap->GetWidth()), h = Gdiplus::REAL(bitmap->GetHeight());
            g.DrawImage(bitmap, RectF(picture.corner.X, picture.corner.Y, w, h), 0, 0, w, h, Gdiplus::UnitPixel);
            NoteDrawn(i);
            continue;
        }
        item->DrawCached(&g);
        LookUpTopPicture(i);
        NoteDrawn(i);
    }
}

void CViewPainter::NoteDrawn(uint32_t i, bool ahead)
{
    if (m_lastDrawn.size() != m_pictures.size())
        m_lastDrawn.resize(m_pictures.size(), 0);
    if (m_builtAhead.size() != m_pictures.size())
        m_builtAhead.resize(m_pictures.size(), false);
    if (m_lastDrawn[i] == 0)
        m_drawnPictures.push_back(i);
    m_lastDrawn[i] = std::max<uint64_t>(m_draws, 1);
    m_builtAhead[i] = ahead;
}

bool CViewPainter::LetGoTopPicturesBeyond(const RectF& near)
{
    // Nothing drawn since the last look: nothing more to let go.
    if (!m_lettingGo && m_drawnPictures.size() == m_drawnLooked)
        return false;
    m_lettingGo = false;
    const auto area = [](const RectF& r) { return double(std::max(0.0f, r.Width)) * double(std::max(0.0f, r.Height)); };
    std::vector<uint32_t>& drawn = m_drawnPictures;
    std::erase_if(drawn, [&](uint32_t i) { return i >= m_pictures.size() || i >= m_lastDrawn.size() || !m_lastDrawn[i]; });
    // Those built ahead of the window and not drawn since stay while near,
    // but the window has not shown them: they widen no bound.
    double nearArea = 0, beyond = 0;
    for (uint32_t i : drawn) {
        const bool meets = CParentItem::RectsMeet(m_pictures[i].rect, near);
        if (!(meets && i < m_builtAhead.size() && m_builtAhead[i]))
            (meets ? nearArea : beyond) += area(m_pictures[i].rect);
    }
    const double bound = std::max(nearArea, area(near));
    if (beyond <= bound) {
        m_drawnLooked = drawn.size();
        return false;
    }
    // Those drawn last first (still so after a call stopped for its time,
    // when nothing was drawn since).
    const auto later = [&](uint32_t a, uint32_t b) { return m_lastDrawn[a] > m_lastDrawn[b]; };
    if (!std::is_sorted(drawn.begin(), drawn.end(), later))
        std::stable_sort(drawn.begin(), drawn.end(), later);
    constexpr double kBudget = 0.004;
    const auto start = std::chrono::steady_clock::now();
    const RectF owedOver = CLandmassItem::FirstShownArea(m_view.GetMapSettings().Size);
    double kept = 0;
    std::vector<uint32_t> stay;
    stay.reserve(drawn.size());
    for (size_t k = 0; k < drawn.size(); ++k) {
        const uint32_t i = drawn[k];
        const TopPicture& picture = m_pictures[i];
        if (CParentItem::RectsMeet(picture.rect, near) || (kept += area(picture.rect)) <= bound || !picture.item) {
            stay.push_back(i);
            continue;
        }
        if (std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() > kBudget) {
            stay.insert(stay.end(), drawn.begin() + std::ptrdiff_t(k), drawn.end());
            m_lettingGo = true;
            break;
        }
        const size_t gone = picture.item->LetPicturesGo(owedOver);
        if (gone == 0) {
            stay.push_back(i);
            continue;
        }
        NotePicturesLetGo(gone);
        m_lastDrawn[i] = 0;
        m_pictures[i].picture = nullptr;
        LookUpTopPicture(i);
    }
    drawn.swap(stay);
    m_drawnLooked = drawn.size();
    return m_lettingGo;
}

bool CViewPainter::LetGoTiledChildPictures(const RectF& near)
{
    // Only a draw builds a landmass's children's pictures.
    if (!m_tiledLettingGo && m_draws == m_tiledLooked)
        return false;
    m_tiledLooked = m_draws;
    m_tiledLettingGo = false;
    // The items at the places drawn, not the index's entries: an edit since
    // the draw may have replaced them.
    const auto* items = m_view.DocVars() ? &m_view.DocVars()->GetItems() : nullptr;
    for (uint32_t i : m_drawnPictures)
        if (items && size_t(i) + 1 < items->size())
            if (CLandmassItem* item = (*items)[size_t(i) + 1].get(); item && item->LetGoTiledChildPictures(near)) {
                m_tiledLettingGo = true;
                return true;
            }
    return false;
}

bool CViewPainter::BuildTopPicturesAhead(const RectF& shown, double budget)
{
    // Zoomed out, a tile's move holds more than the window does, and a map
    // whose children owe their pictures is drawn without building them.
    if (!(m_view.GetZoom() >= 1) || !m_view.DocVars())
        return false;
    // Nothing is looked up here before a render has looked the pictures up.
    if (m_pictureGridSize.x < 0)
        return false;
    const wxPoint scroll = m_view.GetScrollPosition();
    if (m_aheadScroll && scroll != *m_aheadScroll) {
        const auto way = [](int d) { return d > 0 ? 1 : d < 0 ? -1 : 0; };
        m_heading = wxPoint(way(scroll.x - m_aheadScroll->x), way(scroll.y - m_aheadScroll->y));
    }
    m_aheadScroll = scroll;
    // What the window's next move renders: the area shown with the held
    // area's margin about it (the open renders what is shown alone), moved
    // half a tile the way the window last went (what is built and not
    // shown yet stays while near: the less the better), within the tile
    // about the window that the let-go keeps.
    const float tile = float(CTiledPicture::kTile), margin = float(CShownMap::kMinMargin);
    RectF ahead(shown.X + float(m_heading.x) * tile / 2, shown.Y + float(m_heading.y) * tile / 2, shown.Width,
                shown.Height);
    ahead.Inflate(std::max(margin, shown.Width / 8), std::max(margin, shown.Height / 8));
    RectF near = shown;
    near.Inflate(tile, tile);
    if (!RectF::Intersect(ahead, ahead, near))
        return false;
    UpdateTopPictures();
    m_pictureGrid.Query(ahead, m_foundPictures);
    std::vector<uint32_t> owed;
    for (uint32_t i : m_foundPictures)
        if (i < m_pictures.size())
            if (CLandmassItem* item = m_pictures[i].item; item && item->IsShown() && item->HasDeferredPictures())
                owed.push_back(i);
    // One for each worker a batch (built beside each other where they can
    // be), the next begun only while one as long as the last still ends
    // within the budget: a round ends soon after it even on a busy machine.
    const size_t batch = size_t(std::clamp(int(std::thread::hardware_concurrency()), 1, 64));
    const auto start = std::chrono::steady_clock::now();
    const auto spent = [&start] { return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(); };
    double last = 0;
    std::vector<CLandmassItem*> due;
    for (size_t from = 0; from < owed.size(); from += batch) {
        const double began = spent();
        if (from > 0 && began + last > budget)
            return true;
        const size_t to = std::min(owed.size(), from + batch);
        due.clear();
        for (size_t k = from; k < to; ++k)
            due.push_back(m_pictures[owed[k]].item);
        CLandmassItem::BuildDeferredPicturesOf(due);
        for (size_t k = from; k < to; ++k) {
            LookUpTopPicture(owed[k]);
            NoteDrawn(owed[k], true);
        }
        last = spent() - began;
    }
    return false;
}

// ---- the passes -------------------------------------------------------------------------------

void CViewPainter::DrawMapUnder(Gdiplus::Graphics& g, const wxRect& box, bool margins)
{
    const double z = m_view.GetZoom();
    const wxSize client = m_view.m_canvas->GetDeviceSize();
    const wxSize content = m_view.GetContentSize(z);
    const PointF r = m_view.GetRulerOffset();
    const PointF o = m_view.GetCentringOffset(client, content);
    g.ResetTransform();
    g.SetSmoothingMode(Gdiplus::SmoothingModeNone);
    g.SetInterpolationMode(Gdiplus::InterpolationModeNearestNeighbor);
    g.SetPixelOffsetMode(Gdiplus::PixelOffsetModeHalf);
    if (margins && (content.x < client.x || content.y < client.y)) {
        const Gdiplus::SolidBrush grey{Gdiplus::Color(kMarginGrey)};
        const int W = client.x, H = client.y, ox = Trunc(o.X), oy = Trunc(o.Y), rx = Trunc(r.X);
        const CAdvancedSettingsRecord settings =
            m_view.m_mainFrame ? m_view.m_mainFrame->GetAdvancedSettings() : CAdvancedSettingsRecord();
        // The bands reach the window's far edges, so an odd leftover row or
        // column is grey too.
        if (settings.GetCenterWhenZoomedOut()) {
            FillMargin(g, grey, 0, 0, W, oy);
            FillMargin(g, grey, 0, oy + content.y, W, H - oy - content.y);
            FillMargin(g, grey, 0, oy, ox, content.y);
            FillMargin(g, grey, content.x + ox + rx, oy, W - (content.x + ox + rx), content.y);
        } else {
            FillMargin(g, grey, 0, content.y, W, H - content.y);
            FillMargin(g, grey, content.x, 0, W - content.x, content.y);
        }
    }
    // The visible part of the map, scaled by the zoom with nearest-neighbour
    // sampling (the layer sends scaled draws through cairo); a window moved
    // or zoomed onto map units not held yet renders those first.
    const wxRect map = GetMapWindowRect();
    // The copy is always of the whole window's part of the map, the box
    // being repainted its clip: a scaled copy of the box alone would sample
    // other map units wherever its edges fall.
    const wxRect dest = wxRect(client).Intersect(map);
    if (box.Intersects(dest) && z > 0 && Gdiplus::Bitmap::IsAllocatable(dest.width, dest.height) &&
        DrawsOwedAtZoom()) {
        const RectF source = GetZoomedSource(map, dest);
        if (!m_owedAtZoom || !source.Equals(m_owedAtZoomSource) || dest.GetSize() != m_owedAtZoomSize) {
            UpdateTopPictures();
            CMapRenderer renderer = m_view.MakeRenderer();
            renderer.SetOwedChildrenScaled(true);
            m_owedAtZoom = renderer.RenderScaled(
                source, dest.GetSize(), [&](CMapRenderer::CachedPass& pass) { DrawIndexedPictures(renderer, pass); });
            m_owedAtZoomSource = source;
            m_owedAtZoomSize = dest.GetSize();
        }
        if (m_owedAtZoom) {
            g.SetCompositingMode(Gdiplus::CompositingModeSourceCopy);
            g.DrawImage(m_owedAtZoom.get(), ToRectF(dest), 0, 0, Gdiplus::REAL(dest.width),
                        Gdiplus::REAL(dest.height), Gdiplus::UnitPixel);
            g.SetCompositingMode(Gdiplus::CompositingModeSourceOver);
        }
    } else if (box.Intersects(dest) && z > 0 && CoverShownMap(false) && m_view.m_shown.GetBitmap()) {
        // The bitmap's pixel (0, 0) stands for the map point origin.
        const RectF source = GetZoomedSource(map, dest);
        const wxPoint origin = m_view.m_shown.GetOrigin();
        g.SetCompositingMode(Gdiplus::CompositingModeSourceCopy);
        g.DrawImage(m_view.m_shown.GetBitmap(), ToRectF(dest), source.X - Gdiplus::REAL(origin.x),
                    source.Y - Gdiplus::REAL(origin.y), source.Width, source.Height, Gdiplus::UnitPixel);
        g.SetCompositingMode(Gdiplus::CompositingModeSourceOver);
    }
}

void CViewPainter::DrawOverlaysOver(Gdiplus::Graphics& g, bool rulers, bool marks)
{
    // The transform puts map point p at p x zoom on the window.
    const double z = m_view.GetZoom();
    if (m_view.m_doc && !m_view.m_doc->GetGuidelines().empty()) {
        // Each guideline runs the length of the map as it is now.
        const CMapSettings map = m_view.GetMapSettings();
        for (CGuidelineItem& guide : m_view.m_doc->GetGuidelines()) {
            guide.SetMapSettings(map);
            guide.Draw(&g, true, false, z);
        }
    }
    CMapRuler* ruler = m_view.GetRuler();
    if (rulers && ruler && ruler->IsShown()) {
        const PointF r = m_view.GetRulerOffset();
        const wxSize client = m_view.m_canvas->GetDeviceSize();
        const wxPoint s = m_view.GetScrollPosition();
        const CMapSettings settings = m_view.GetMapSettings();
        g.TranslateTransform(-r.X, -r.Y);
        g.SetSmoothingMode(Gdiplus::SmoothingModeNone);
        g.SetInterpolationMode(Gdiplus::InterpolationModeNearestNeighbor);
        g.SetPixelOffsetMode(Gdiplus::PixelOffsetModeHalf);
        ruler->SetWorldUnits(settings.MapUnit, settings.WorldUnitValue);
        ruler->SetResolution(settings.Resolution);
        // The pointer is held in client pixels: the client area's origin is
        // the origin.
        ruler->Draw(g, settings.Size.x, settings.Size.y, s.x, s.y, Gdiplus::Point(0, 0), client.x, client.y, z,
                    m_view.GetContentScale(), m_view.GetCentringOffset(client, m_view.GetContentSize(z)), marks);
    }
    g.ResetTransform();
}

// Moves the graphics to the map transform: map point p at p x zoom.
static void TranslateToMap(Gdiplus::Graphics& g, CQLMView& view)
{
    const wxPoint s = view.GetScrollPosition();
    const PointF origin = view.GetMapOrigin(view.GetZoom());
    g.TranslateTransform(origin.X - s.x, origin.Y - s.y);
}

void CViewPainter::DrawScreen(Gdiplus::Graphics& g, const wxRect& box)
{
    if (!m_view.m_doc)
        return;
    LogPass("Draw Screen", box);
    m_view.UpdateMapBitmap();
    if (m_view.m_mapTooLarge) {
        const Gdiplus::SolidBrush grey{Gdiplus::Color(kMarginGrey)};
        g.FillRectangle(&grey, ToRectF(box));
        const wxSize client = m_view.m_canvas->GetDeviceSize();
        Gdiplus::Font font(&CActionHint::TextFamily(), 16, Gdiplus::FontStyleRegular, Gdiplus::UnitPixel);
        Gdiplus::StringFormat format;
        format.SetAlignment(Gdiplus::StringAlignmentCenter);
        format.SetLineAlignment(Gdiplus::StringAlignmentCenter);
        const Gdiplus::SolidBrush ink{Gdiplus::Color(0xFF000000)};
        g.DrawString(_("too large to display").ToStdWstring(), &font,
                     RectF(0, 0, Gdiplus::REAL(client.x), Gdiplus::REAL(client.y)), &format, &ink);
        m_view.m_redraw.ClearInvalid();
        return;
    }
    DrawMapUnder(g, box, true);
    TranslateToMap(g, m_view);
    const Gdiplus::GraphicsState state = ClipBesideRulers(g);
    DrawSelectionMarks(g);
    // What the Measure tool shows (its path, or the labels of the item it
    // measured) lasts until the tool changes it, through any repaint.
    CMeasureToolItem& measure = m_view.m_doc->GetMeasureToolItem();
    const double z = m_view.GetZoom();
    RectF measured(0, 0, 0, 0);
    if (measure.GetPointCount() > 0) {
        measure.Draw(&g, true, false, z);
        measured = measure.GetDrawnBounds(false);
    }
    // So does the feature tool's stamp under the pointer.
    const RectF stamp = IsStampPreviewShown() ? DrawStampPreview(g, m_view.m_stampPreviewAt) : RectF(0, 0, 0, 0);
    // And the shape of fixed size the tool in use places, under the pointer
    // before the click (a light's glow).
    RectF placed(0, 0, 0, 0);
    for (ItemType type : TempItemTypes())
        if (CItem* working = m_view.m_doc->GetWorkingItem(type);
            working && working->GetPointCount() == 0 && IsBeingDrawn(m_view, *working, type)) {
            working->Draw(&g, true, false, z);
            placed = working->GetDrawnBounds(false);
        }
    g.Restore(state);
    if (!m_view.HasActiveDrawing())
        DrawActionHint(g);
    DrawOverlaysOver(g, true, false);
    m_view.m_redraw.ClearInvalid();
    LeaveForErasing(m_view.m_redraw, measured, z);
    LeaveForErasing(m_view.m_redraw, placed, z);
    if (stamp.Width > 0 && stamp.Height > 0)
        m_view.m_redraw.Invalidate(stamp);
    LeaveHintForErasing();
}

Gdiplus::GraphicsState CViewPainter::ClipBesideRulers(Gdiplus::Graphics& g)
{
    // Under the map transform: the window right of and below the rulers.
    const double z = m_view.GetZoom();
    const wxSize client = m_view.m_canvas->GetDeviceSize();
    const wxPoint s = m_view.GetScrollPosition();
    const PointF o = m_view.GetCentringOffset(client, m_view.GetContentSize(z));
    const Gdiplus::GraphicsState state = g.Save();
    g.IntersectClip(RectF(Gdiplus::REAL(Trunc(s.x - o.X)), Gdiplus::REAL(Trunc(s.y - o.Y)),
                          Gdiplus::REAL(client.x), Gdiplus::REAL(client.y)));
    return state;
}

void CViewPainter::DrawActionHint(Gdiplus::Graphics& g)
{
    if (!m_view.m_actionHint.IsActive())
        return;
    const wxPoint s = m_view.GetScrollPosition();
    m_view.m_actionHint.Draw(g, PointF(Gdiplus::REAL(s.x), Gdiplus::REAL(s.y)), m_view.m_canvas->GetClientAreaOrigin().x,
                      unsigned(std::max(0, m_view.m_canvas->GetDeviceSize().x)), m_view.GetZoom(), m_view.GetContentScale());
}

void CViewPainter::LeaveHintForErasing()
{
    if (const std::optional<RectF> covered = m_view.m_actionHint.TakeBounds())
        m_view.m_redraw.Invalidate(*covered);
}

void CViewPainter::DrawTempItems(Gdiplus::Graphics& g, const wxRect& box, CItem* item)
{
    LogPass("Draw Temp Items", box);
    const double z = m_view.GetZoom();
    const bool edge = box.x <= 1 || box.y <= 1;
    DrawMapUnder(g, box, edge);
    TranslateToMap(g, m_view);
    const Gdiplus::GraphicsState state = ClipBesideRulers(g);
    DrawSelectionMarks(g);
    // Every item drawn here is erased by the next paint: the area of each,
    // the handed item's included, goes into the invalid region.
    RectF drawn;
    auto unite = [&drawn](CItem* drawnItem) {
        const RectF b = drawnItem->GetDrawnBounds(false);
        if (b.Width == 0 || b.Height == 0)
            return;
        if (drawn.Width == 0 || drawn.Height == 0)
            drawn = b;
        else
            RectF::Union(drawn, drawn, b);
    };
    // A stroke that follows the grid's cells shows the cells it covers,
    // under it.
    CItem* stroke = item;
    if (m_view.m_doc && !stroke)
        for (ItemType type : TempItemTypes())
            if (CItem* working = m_view.m_doc->GetWorkingItem(type); working && working->GetPointCount() > 1) {
                stroke = working;
                break;
            }
    if (stroke && stroke->GetPointCount() > 1 && m_view.IsCellCentreSnap() && !m_view.GetViewContext().ControlDown) {
        const CMapGrid& grid = m_view.m_doc->GetGrid();
        const wxSize size = m_view.GetMapSettings().Size;
        const std::vector<PointF> cells = grid.GetCellsAlongLine(stroke->GetPosition(), stroke->GetLastPoint(), size);
        const RectF lit = grid.HighlightCells(g, cells, size, z);
        if (lit.Width > 0 && lit.Height > 0) {
            if (drawn.Width == 0 || drawn.Height == 0)
                drawn = lit;
            else
                RectF::Union(drawn, drawn, lit);
        }
    }
    if (item) {
        item->Draw(&g, true, false, z);
        unite(item);
    }
    if (m_view.m_doc) {
        for (ItemType type : TempItemTypes()) {
            CItem* working = m_view.m_doc->GetWorkingItem(type);
            if (!working || working == item || !IsBeingDrawn(m_view, *working, type))
                continue;
            const bool asBeingDrawn = !GetItemTypeRow(type).tempAsPlaced;
            working->Draw(&g, asBeingDrawn, false, z);
            if (type == ItemType::Label && m_view.m_keepLabelArea) {
                // Only what typing changed was repainted; the rest of the
                // label stays where it was drawn.
                const RectF b = working->GetDrawnBounds(false);
                if (m_view.m_keptLabelArea.Width == 0 || m_view.m_keptLabelArea.Height == 0)
                    m_view.m_keptLabelArea = b;
                else if (b.Width != 0 && b.Height != 0)
                    RectF::Union(m_view.m_keptLabelArea, m_view.m_keptLabelArea, b);
                continue;
            }
            unite(working);
        }
        CMeasureToolItem& measure = m_view.m_doc->GetMeasureToolItem();
        if (measure.GetPointCount() > 0) {
            measure.Draw(&g, true, false, z);
            unite(&measure);
        }
    }
    DrawActionHint(g);
    g.Restore(state);
    DrawOverlaysOver(g, edge, true);

    m_view.m_redraw.ClearInvalid();
    LeaveForErasing(m_view.m_redraw, drawn, z);
    LeaveHintForErasing();
}

void CViewPainter::DrawFeaturePreview(Gdiplus::Graphics& g, const wxRect& box, const PointF& p)
{
    // The map under the window is repainted (erasing what the last pass
    // left), the stamp the tool would place drawn centred on the pointer,
    // and only its box left for the next paint to erase.
    LogPass("Draw Temp Feature", box);
    const bool edge = box.x <= 1 || box.y <= 1;
    DrawMapUnder(g, box, edge);
    TranslateToMap(g, m_view);
    const RectF drawn = DrawStampPreview(g, p);
    DrawOverlaysOver(g, edge, true);
    m_view.m_redraw.ClearInvalid();
    if (drawn.Width > 0 && drawn.Height > 0)
        m_view.m_redraw.Invalidate(drawn);
}

bool CViewPainter::IsStampPreviewShown()
{
    return m_view.m_pointer.x > -1000000 && m_view.m_tools->Chosen().Stamps();
}

RectF CViewPainter::PlaceStampPreview(const PointF& p)
{
    const bool onCanvas = m_view.m_pointer.x > -1000000 && CUtilities::IsFinitePoint(p) && p.X != -1;
    CItem* preview = onCanvas ? m_view.m_tools->Feature().PlaceStampPreview(p) : nullptr;
    return preview ? Grow(preview->GetSelectionBoxRect(), 4) : RectF(0, 0, 0, 0);
}

RectF CViewPainter::DrawStampPreview(Gdiplus::Graphics& g, const PointF& p)
{
    const RectF box = PlaceStampPreview(p);
    if (box.Width <= 0 || box.Height <= 0)
        return box;
    const Gdiplus::GraphicsState state = ClipBesideRulers(g);
    CUtilities::SetGraphicsQuality(&g, m_view.GetViewContext().PreviewQuality);
    m_view.m_tools->Feature().GetStampPreview()->Draw(&g, false, false, m_view.GetZoom());
    g.Restore(state);
    return box;
}

void CViewPainter::DrawBoxSelectPreview(Gdiplus::Graphics& g, const wxRect& box, const PointF& p)
{
    LogPass("Draw Box Select", box);
    const double z = m_view.GetZoom();
    const double scale = m_view.GetContentScale();
    const RectF band = m_view.GetDragRect(p);
    const bool edge = box.x <= 1 || box.y <= 1;
    DrawMapUnder(g, box, edge);
    const wxPoint s = m_view.GetScrollPosition();
    const PointF origin = m_view.GetMapOrigin(z);
    const Gdiplus::REAL x = Gdiplus::REAL(Trunc(band.X * z - s.x + origin.X));
    const Gdiplus::REAL y = Gdiplus::REAL(Trunc(band.Y * z - s.y + origin.Y));
    const Gdiplus::REAL w = Gdiplus::REAL(Trunc(band.Width * z));
    const Gdiplus::REAL h = Gdiplus::REAL(Trunc(band.Height * z));
    Gdiplus::Pen white(Gdiplus::Color(0xFFFFFFFF), Gdiplus::REAL(scale));
    Gdiplus::Pen black(Gdiplus::Color(0xFF000000), Gdiplus::REAL(scale));
    const Gdiplus::REAL dashes[] = {4, 4, 4, 4};
    black.SetDashStyle(Gdiplus::DashStyleCustom);
    black.SetDashPattern(dashes, 4);
    g.DrawRectangle(&white, x, y, w, h);
    g.DrawRectangle(&black, x, y, w, h);
    TranslateToMap(g, m_view);
    DrawOverlaysOver(g, edge, true);
    m_view.m_redraw.ResetInvalid(Grow(band, 5));
}

void CViewPainter::DrawRulerTicks(Gdiplus::Graphics& g, bool horizontal)
{
    CMapRuler* ruler = m_view.GetRuler();
    if (!ruler || !ruler->IsShown())
        return;
    // The pointer as the mouse events last reported it, in client pixels
    // (asking the display where it is would wait for an answer each time).
    if (horizontal)
        ruler->SetMousePosition(Gdiplus::Point(m_view.m_pointer.x, m_view.m_pointer.y));
    const double z = m_view.GetZoom();
    const wxSize client = m_view.m_canvas->GetDeviceSize();
    const wxSize map = m_view.GetMapSettings().Size;
    LogPass("Draw Ruler Ticks", wxRect(client));
    g.ResetTransform();
    ruler->DrawCursorMarks(g, map.x, map.y, 0, 0, Gdiplus::Point(0, 0), client.x, client.y, z, m_view.GetContentScale(),
                           m_view.GetCentringOffset(client, m_view.GetContentSize(z)), true, !horizontal);
}

// ---- overlays and services --------------------------------------------------------------------

void CViewPainter::DrawSelectionMarks(Gdiplus::Graphics& g)
{
    // Nothing selected marks nothing: while nothing was selected since the
    // view last saw nothing selected, no item needs a look.
    if (!m_view.DocVars() || m_view.DocVars()->GetItems().empty() || m_view.KnowsNothingSelected())
        return;
    const CViewContext& context = m_view.GetViewContext();
    auto mark = [&](CLandmassItem* top) {
        if (!top || !(top->IsSelected() || top->HasSelectedChildren()))
            return;
        top->SetSelectionViewState(context);
        top->DrawSelectionFrames(&g, 0);
    };
    // The map's own marks, then those of the landmasses whose pictures come
    // within a handle's reach of the window, in their order: the marks of
    // the others fall outside it.
    const auto& items = m_view.DocVars()->GetItems();
    mark(items[0].get());
    if (!(m_view.GetZoom() > 0)) {
        for (size_t i = 1; i < items.size(); ++i)
            mark(items[i].get());
        return;
    }
    UpdateTopPictures();
    RectF reach = GetZoomedSource(GetMapWindowRect(), wxRect(m_view.m_canvas->GetDeviceSize()));
    m_view.InflateForHandles(reach);
    m_pictureGrid.Query(reach, m_foundPictures);
    constexpr size_t kAhead = 8;
    for (size_t k = 0; k < m_foundPictures.size(); ++k) {
        if (k + kAhead < m_foundPictures.size())
            if (const CLandmassItem* next = m_pictures[m_foundPictures[k + kAhead]].item)
                next->PrefetchSelectionState();
        mark(m_pictures[m_foundPictures[k]].item);
    }
}

RectF CViewPainter::UpdateHoverOutline(const PointF& /*p*/)
{
    // No outline is handed to the hint: only the area the hint covered last
    // is repainted.
    return m_view.m_actionHint.GetBounds();
}

