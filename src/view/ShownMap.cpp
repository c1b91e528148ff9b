#include "view/ShownMap.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <vector>

namespace {

// A double as an int, saturating (also for values that are not numbers).
int Saturate(double v)
{
    if (!(v > double(INT_MIN)))
        return INT_MIN;
    if (!(v < double(INT_MAX)))
        return INT_MAX;
    return int(v);
}

Gdiplus::RectF ToRectF(const wxRect& r)
{
    return Gdiplus::RectF(Gdiplus::REAL(r.x), Gdiplus::REAL(r.y), Gdiplus::REAL(r.width), Gdiplus::REAL(r.height));
}

// The rectangle from (x0, y0) to (x1, y1), exclusive; empty when inverted.
wxRect Span(int x0, int y0, int x1, int y1)
{
    if (x1 <= x0 || y1 <= y0)
        return wxRect();
    return wxRect(x0, y0, x1 - x0, y1 - y0);
}

bool Contains(const wxRect& outer, const wxRect& inner)
{
    return !outer.IsEmpty() && inner.x >= outer.x && inner.y >= outer.y && inner.GetRight() <= outer.GetRight() &&
           inner.GetBottom() <= outer.GetBottom();
}

// The parts of a outside b: the bands above and below their common part and
// those beside it (all of a when they have none in common).
std::vector<wxRect> Outside(const wxRect& a, const wxRect& b)
{
    const wxRect common = a.Intersect(b);
    if (common.IsEmpty())
        return {a};
    std::vector<wxRect> parts;
    const wxRect bands[] = {
        Span(a.x, a.y, a.GetRight() + 1, common.y),
        Span(a.x, common.GetBottom() + 1, a.GetRight() + 1, a.GetBottom() + 1),
        Span(a.x, common.y, common.x, common.GetBottom() + 1),
        Span(common.GetRight() + 1, common.y, a.GetRight() + 1, common.GetBottom() + 1),
    };
    for (const wxRect& band : bands)
        if (!band.IsEmpty())
            parts.push_back(band);
    return parts;
}

}  // namespace

wxRect CShownMap::SampledArea(const Gdiplus::RectF& source, const wxSize& mapSize)
{
    const int x0 = std::max(0, Saturate(std::floor(double(source.X))) - 1);
    const int y0 = std::max(0, Saturate(std::floor(double(source.Y))) - 1);
    const int x1 = std::min(mapSize.x, Saturate(std::floor(double(source.X) + source.Width)) + 2);
    const int y1 = std::min(mapSize.y, Saturate(std::floor(double(source.Y) + source.Height)) + 2);
    return Span(x0, y0, x1, y1);
}

bool CShownMap::Cover(const wxRect& visible, const wxSize& mapSize, bool whole, Layout layout,
                      const Renderer& render)
{
    if (mapSize != m_mapSize) {
        Reset();
        m_mapSize = mapSize;
    }
    if (layout == Layout::WholeMap && !Gdiplus::Bitmap::IsAllocatable(mapSize.x, mapSize.y)) {
        Reset();
        return false;
    }
    if (visible.IsEmpty()) {
        // Nothing shown: what is held would not be brought up to date.
        if (whole && !m_held.IsEmpty()) {
            if (m_layout == Layout::WholeMap)
                m_bitmap->DiscardPixels(Gdiplus::Rect(m_held.x, m_held.y, m_held.width, m_held.height));
            else
                m_bitmap.reset();
            m_held = wxRect();
        }
        return true;
    }
    // The area around what is shown, within the map.
    const int mx = std::max(kMinMargin, visible.width / 8), my = std::max(kMinMargin, visible.height / 8);
    const wxRect wanted = Span(std::max(0, visible.x - mx), std::max(0, visible.y - my),
                               std::min(mapSize.x, visible.GetRight() + 1 + mx),
                               std::min(mapSize.y, visible.GetBottom() + 1 + my));
    // Held already, and not far more than that (as after zooming in).
    const auto pixels = [](const wxRect& r) { return double(r.width) * double(r.height); };
    // A bitmap of the whole map samples as one at every zoom: it also
    // serves where one of the held area is asked for, until the held area
    // changes (zooming back and forth copies nothing).
    const bool laid = m_bitmap && m_layout == layout;
    const bool serves = laid || (m_bitmap && m_layout == Layout::WholeMap);
    if (!whole && serves && Contains(m_held, visible) && pixels(m_held) <= 4 * pixels(wanted))
        return true;
    // Everything anew renders what is shown only: the margin comes with the
    // next move. Otherwise what both areas hold is kept.
    const wxRect before = m_bitmap ? m_held : wxRect();
    // A held area rendered anew without its margin that the visible area
    // only widens at its right and bottom (the window grew, as a frame
    // settles its panes after the first paint) takes the added strips
    // alone: the margin still waits for the next move.
    const bool widened = !whole && laid && m_bare && before.GetTopLeft() == visible.GetTopLeft() &&
                         visible.width >= before.width && visible.height >= before.height;
    const wxRect after = whole || widened ? visible : wanted;
    m_bare = whole || widened;
    const wxRect kept = whole || before.IsEmpty() ? wxRect() : before.Intersect(after);
    if (laid && layout == Layout::WholeMap) {
        if (!before.IsEmpty())
            for (const wxRect& dropped : Outside(before, after))
                m_bitmap->DiscardPixels(Gdiplus::Rect(dropped.x, dropped.y, dropped.width, dropped.height));
    } else if (!(laid && kept.IsEmpty() && int(m_bitmap->GetWidth()) == after.width &&
                 int(m_bitmap->GetHeight()) == after.height)) {
        // (A bitmap of the held area's size that keeps nothing is drawn
        // over whole as it is.)
        std::unique_ptr<Gdiplus::Bitmap> bitmap = Relaid(layout, kept, after, mapSize);
        if (!bitmap) {
            Reset();
            return false;
        }
        m_bitmap = std::move(bitmap);
    }
    m_layout = layout;
    m_origin = layout == Layout::HeldArea ? after.GetTopLeft() : wxPoint();
    m_held = after;
    if (kept.IsEmpty()) {
        Render(ToRectF(m_held), render);
        return true;
    }
    for (const wxRect& added : Outside(m_held, kept))
        Render(ToRectF(added), render);
    return true;
}

std::unique_ptr<Gdiplus::Bitmap> CShownMap::Relaid(Layout layout, const wxRect& kept, const wxRect& after,
                                                   const wxSize& mapSize) const
{
    const wxSize size = layout == Layout::HeldArea ? after.GetSize() : mapSize;
    if (!Gdiplus::Bitmap::IsAllocatable(size.x, size.y))
        return nullptr;
    // A bitmap of the whole map takes its memory where it is drawn on.
    auto bitmap = std::make_unique<Gdiplus::Bitmap>(size.x, size.y, Gdiplus::PixelFormat32bppPARGB);
    if (bitmap->GetLastStatus() != Gdiplus::Ok)
        return nullptr;
    if (!kept.IsEmpty() && m_bitmap) {
        // Whole pixels onto whole pixels: copied exactly.
        const wxPoint to = layout == Layout::HeldArea ? after.GetTopLeft() : wxPoint();
        Gdiplus::Graphics g(bitmap.get());
        g.SetCompositingMode(Gdiplus::CompositingModeSourceCopy);
        g.DrawImage(m_bitmap.get(), ToRectF(wxRect(kept.GetTopLeft() - to, kept.GetSize())),
                    Gdiplus::REAL(kept.x - m_origin.x), Gdiplus::REAL(kept.y - m_origin.y),
                    Gdiplus::REAL(kept.width), Gdiplus::REAL(kept.height), Gdiplus::UnitPixel);
    }
    return bitmap;
}

void CShownMap::Render(const Gdiplus::RectF& area, const Renderer& render)
{
    if (!m_bitmap || m_held.IsEmpty())
        return;
    // Whole units, within what is held.
    const int x0 = std::max(m_held.x, Saturate(std::floor(double(area.X))));
    const int y0 = std::max(m_held.y, Saturate(std::floor(double(area.Y))));
    const int x1 = std::min(m_held.GetRight() + 1, Saturate(std::ceil(double(area.X) + area.Width)));
    const int y1 = std::min(m_held.GetBottom() + 1, Saturate(std::ceil(double(area.Y) + area.Height)));
    const wxRect part = Span(x0, y0, x1, y1);
    if (part.IsEmpty())
        return;
    Gdiplus::Graphics g(m_bitmap.get());
    if (m_origin != wxPoint())
        g.TranslateTransform(Gdiplus::REAL(-m_origin.x), Gdiplus::REAL(-m_origin.y));
    g.SetClip(ToRectF(part));
    render(g, part);
}

void CShownMap::Reset()
{
    m_bitmap.reset();
    m_held = wxRect();
    m_origin = wxPoint();
    m_bare = false;
}
