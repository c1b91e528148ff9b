// The map the view shows: a bitmap at one pixel per map unit of which only
// the part the window shows is rendered and kept (the held area: the map
// area the window shows with a margin around it), so the view holds about
// the memory of what it shows. The window is painted from it by the zoomed
// copy it has always made, pixel for pixel as from a bitmap of the whole map.
//
// The bitmap is laid out in one of two ways. At zoom 1 it is a bitmap of the
// held area alone, its pixel (0, 0) at the held area's top-left: what is
// drawn on it and copied from it is no larger than what is shown, and its
// rows lie end to end. At other zooms the window's scaled copy samples map
// points whose choice depends on where the source bitmap's origin lies, so
// there it is a bitmap of the whole map (its pixel (0, 0) at the map's) of
// which only the held area has memory: the samples fall where they always
// fell.
//
// When the window shows map units outside the held area (a scroll, a zoom, a
// larger window), a new held area is taken around what it shows: what both
// hold is kept (copied into the new bitmap where there is one), what it adds
// is rendered, what it drops is given back. A change of the map renders the
// changed rectangle within the held area only, and the overlay passes render
// nothing.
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

    // How the bitmap is laid out: over the held area alone, or over the
    // whole map with memory where held.
    enum class Layout { HeldArea, WholeMap };

    // The margin taken around the area shown, on each side: an eighth of
    // the shown extent, at least kMinMargin units.
    static constexpr int kMinMargin = 64;

    CShownMap() = default;
    CShownMap(const CShownMap&) = delete;
    CShownMap& operator=(const CShownMap&) = delete;

    // The map units (within a map of mapSize) that a zoomed copy samples
    // from the source rectangle (map units), a unit to spare on each side.
    static wxRect SampledArea(const Gdiplus::RectF& source, const wxSize& mapSize);

    // Makes the bitmap, laid out as asked, hold the map area visible of a
    // map of mapSize (a map of another size starts anew): what the held
    // area adds is rendered, what it keeps is not; with whole the held area
    // becomes what is visible and is rendered anew. A bitmap of the whole
    // map that holds what is visible stays as it is where one of the held
    // area is asked for. False, with the bitmap dropped, when no bitmap of
    // that layout can be made.
    bool Cover(const wxRect& visible, const wxSize& mapSize, bool whole, Layout layout, const Renderer& render);
    // Renders the part of area (map units) that is held anew.
    void Render(const Gdiplus::RectF& area, const Renderer& render);
    // Drops the bitmap: the next Cover renders anew.
    void Reset();

    // The bitmap (null before the first Cover that held something), the map
    // point its pixel (0, 0) stands for, and the map area rendered and kept
    // in it.
    Gdiplus::Bitmap* GetBitmap() const { return m_bitmap.get(); }
    wxPoint GetOrigin() const { return m_origin; }
    wxRect GetHeldArea() const { return m_held; }

private:
    // A new bitmap laid out for the held area after, with the map area kept
    // copied from the current one; null when it cannot be made.
    std::unique_ptr<Gdiplus::Bitmap> Relaid(Layout layout, const wxRect& kept, const wxRect& after,
                                            const wxSize& mapSize) const;

    wxRect m_held;
    wxPoint m_origin;
    wxSize m_mapSize{-1, -1};
    Layout m_layout = Layout::HeldArea;
    // The held area is what was visible, without the margin.
    bool m_bare = false;
    std::unique_ptr<Gdiplus::Bitmap> m_bitmap;
};
