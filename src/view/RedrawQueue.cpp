/*
 * Collects what the next paint owes until the painter takes it. Request records the kind of work
 * as pending bits, while Invalidate and its relatives gather the region to repaint, both as one
 * bounding rectangle and as a short list of parts. The areas that moved and the mini map's area
 * are kept apart from that region, so clearing one leaves the others. The Take methods hand over a
 * record and reset it, and CompletePaint drops the remaining pending bits.
 */
#include "view/RedrawQueue.h"

#include "render/RectParts.h"

#include <cmath>
#include <utility>

using Gdiplus::PointF;
using Gdiplus::RectF;

namespace {

// The bounds an unbounded region reports, as the drawing library gives them.
const RectF kEverywhere(-4194304.0f, -4194304.0f, 8388608.0f, 8388608.0f);

// Parts of the region closer than this (map units) are repainted as one:
// the strip between them costs less than a second pass.
constexpr float kNearParts = 32;

}  // namespace

// The list of parts starts with the whole plane, so it names everything until the region is
// cleared or reset.
CRedrawQueue::CRedrawQueue() : m_invalidParts{kEverywhere} {}

void CRedrawQueue::Request(int drawMode, CItem* item, const PointF& point)
{
    // A pending map re-render stays recorded whatever comes after it: it is
    // a separate piece of pending work, not a mode a later request replaces.
    if (m_drawMode >= DRAW_OVERLAY || drawMode == DRAW_FULL)
        m_drawMode = drawMode;
    // The cases fall through from the larger work to the smaller: a full redraw also asks for a
    // render and drops the overlay bits. Rulers add their bit without disturbing the rest.
    switch (drawMode) {
    case DRAW_FULL:
        m_renderWhole = true;
        [[fallthrough]];
    case DRAW_MAP_AREA:
        m_pending |= PENDING_RENDER;
        [[fallthrough]];
    case DRAW_OVERLAY:
        // A full pass erases every overlay.
        m_pending &= ~kOverlayWork;
        break;
    case DRAW_TEMP_ITEMS:
        m_pending = (m_pending & ~kOverlayWork) | PENDING_TEMP_ITEMS;
        m_drawItem = item;
        break;
    case DRAW_FEATURE_PREVIEW:
        m_pending = (m_pending & ~kOverlayWork) | PENDING_FEATURE;
        m_drawPoint = point;
        break;
    case DRAW_BOX_SELECT:
        m_pending = (m_pending & ~kOverlayWork) | PENDING_BAND;
        m_drawPoint = point;
        break;
    case DRAW_RULER_H:
        m_pending |= PENDING_RULER_H;
        break;
    case DRAW_RULER_V:
        m_pending |= PENDING_RULER_V;
        break;
    default:
        break;
    }
}

Gdiplus::Status CRedrawQueue::Invalidate(const RectF& rect)
{
    NoteMoved(rect);
    return Unite(rect);
}

// Adds to the region without noting a move. Numbers that are not finite are refused before they
// can spoil the union; once everything is invalid, or for an empty rectangle, there is nothing to
// add.
Gdiplus::Status CRedrawQueue::Unite(const RectF& rect)
{
    if (!std::isfinite(rect.X) || !std::isfinite(rect.Y) || !std::isfinite(rect.Width) ||
        !std::isfinite(rect.Height))
        return Gdiplus::InvalidParameter;
    if (m_everythingInvalid || rect.Width == 0 || rect.Height == 0)
        return Gdiplus::Ok;
    // A rectangle given from its far corner covers the same pixels.
    RectF r = rect;
    // A rectangle with X 100 and width -30 becomes X 70 and width 30.
    if (r.Width < 0)
        r = RectF(r.X + r.Width, r.Y, -r.Width, r.Height);
    if (r.Height < 0)
        r = RectF(r.X, r.Y + r.Height, r.Width, -r.Height);
    if (IsNothingInvalid())
        m_invalid = r;
    else
        RectF::Union(m_invalid, m_invalid, r);
    JoinPart(m_invalidParts, r);
    // Too many parts collapse into their common bounds, which repaints more but keeps the list
    // short.
    if (m_invalidParts.size() > kMostInvalidParts)
        m_invalidParts.assign(1, m_invalid);
    return Gdiplus::Ok;
}

void CRedrawQueue::InvalidateEverything()
{
    m_everythingInvalid = true;
    m_invalid = RectF();
    m_invalidParts.assign(1, kEverywhere);
}

void CRedrawQueue::ClearInvalid()
{
    m_everythingInvalid = false;
    m_invalid = RectF();
    m_invalidParts.clear();
}

// The old region is cleared first, so a rectangle that Unite refuses leaves nothing invalid.
Gdiplus::Status CRedrawQueue::ResetInvalid(const RectF& rect)
{
    NoteMoved(rect);
    ClearInvalid();
    return Unite(rect);
}

bool CRedrawQueue::IsEverythingInvalid() const
{
    return m_everythingInvalid;
}

bool CRedrawQueue::IsNothingInvalid() const
{
    return !m_everythingInvalid && (m_invalid.Width <= 0 || m_invalid.Height <= 0);
}

RectF CRedrawQueue::GetInvalidBounds() const
{
    if (m_everythingInvalid)
        return kEverywhere;
    return IsNothingInvalid() ? RectF() : m_invalid;
}

void CRedrawQueue::JoinPart(std::vector<RectF>& parts, RectF rect)
{
    JoinRectPart(parts, rect, kNearParts);
}

const std::vector<RectF>& CRedrawQueue::GetInvalidParts() const
{
    return m_invalidParts;
}

// Clears the render request but not the invalid region, which has to be cleared separately.
CRedrawQueue::MapRender CRedrawQueue::TakeMapRender()
{
    MapRender owed;
    owed.render = (m_pending & PENDING_RENDER) != 0;
    owed.whole = m_renderWhole || m_everythingInvalid;
    m_pending &= ~PENDING_RENDER;
    m_renderWhole = false;
    return owed;
}

void CRedrawQueue::CompletePaint()
{
    m_pending = 0;
    m_drawMode = DRAW_OVERLAY;
}

void CRedrawQueue::NoteMoved(const RectF& rect)
{
    // Written as a negated test so that a NaN size is turned away too.
    if (!(rect.Width > 0 && rect.Height > 0))
        return;
    if (m_moved.Width > 0 && m_moved.Height > 0)
        RectF::Union(m_moved, m_moved, rect);
    else
        m_moved = rect;
}

CRedrawQueue::MovedArea CRedrawQueue::TakeMovedArea()
{
    MovedArea moved;
    moved.everything = m_everythingMoved;
    moved.bounds = m_moved;
    m_everythingMoved = false;
    m_moved = RectF();
    return moved;
}

void CRedrawQueue::AddMiniMapArea(const RectF& area)
{
    // As with the first moved area, an empty record is replaced, since a union would stretch it to
    // the origin.
    if (m_miniMapArea.Width == 0 || m_miniMapArea.Height == 0)
        m_miniMapArea = area;
    else
        RectF::Union(m_miniMapArea, m_miniMapArea, area);
}

RectF CRedrawQueue::TakeMiniMapArea()
{
    const RectF area = m_miniMapArea;
    m_miniMapArea = RectF();
    return area;
}
