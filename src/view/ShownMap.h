// The map the view shows: a bitmap of the whole map at one pixel per map
// unit of which only the part the window shows is rendered and kept (the
// held area: the map area the window shows with a margin around it). The
// memory of the bitmap is taken where it is drawn on and given back where it
// is no longer held, so the view holds about the memory of what it shows,
// and the window is painted from it by the zoomed copy it has always made,
// pixel for pixel as from a bitmap of the whole map.
//
// When the window shows map units outside the held area (a scroll, a zoom, a
// larger window), a new held area is taken around what it shows: what it
// adds is rendered, what it drops is given back. A change of the map renders
// the changed rectangle within the held area only, and the overlay passes
// render nothing.
#pragma once

#include "render/gdiplus/GdiPlus.h"

#include <wx/gdicmn.h>

#include <functional>
#include <memory>

class CShownMap {
public:
    // Draws the map area it is handed (map units) into the graphics, whose
    // transform puts map point p at p and whose clip is the area.
    using Renderer = std::function<void(Gdiplus::Graphics&, const wxRect& area)>;

    // The margin taken around the area shown, on each side: an eighth of
    // the shown extent, at least kMinMargin units.
    static constexpr int kMinMargin = 64;

    CShownMap() = default;
    CShownMap(const CShownMap&) = delete;
    CShownMap& operator=(const CShownMap&) = delete;

    // The map units (within a map of mapSize) that a zoomed copy samples
    // from the source rectangle (map units), a unit to spare on each side.
    static wxRect SampledArea(const Gdiplus::RectF& source, const wxSize& mapSize);

    // Makes the bitmap (of the map's size; a new one for another size) hold
    // the map area visible: what the held area adds is rendered; with whole
    // the held area becomes what is visible and is rendered anew. False,
    // with the bitmap dropped, when no bitmap of the map's size can be
    // made.
    bool Cover(const wxRect& visible, const wxSize& mapSize, bool whole, const Renderer& render);
    // Renders the part of area (map units) that is held anew.
    void Render(const Gdiplus::RectF& area, const Renderer& render);
    // Drops the bitmap: the next Cover renders anew.
    void Reset();

    // The bitmap of the whole map (null before the first Cover), and the
    // map area rendered and kept in it.
    Gdiplus::Bitmap* GetBitmap() const { return m_bitmap.get(); }
    wxRect GetHeldArea() const { return m_held; }

private:
    wxRect m_held;
    std::unique_ptr<Gdiplus::Bitmap> m_bitmap;
};
