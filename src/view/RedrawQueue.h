// What the next paint of the map view must redo: the draw mode the requests
// asked for, the pending work they recorded (PendingWork bits, with the item
// or point an overlay pass draws), the invalid region (map units) the passes
// repaint, and the area of the map bitmap the mini map has not copied yet.
//
// Requests only record work; the paint handler (QLMViewDrawing.cpp) reads
// it, takes the map render it owes, and completes the paint. The rules:
//   - a pending map render (modes 0 and 1) stays recorded whatever comes
//     after it, and only a mode-0 request replaces the mode it set; mode 0
//     makes the render cover the whole map, and so does an unbounded
//     invalid region when the render is taken;
//   - the overlay passes (modes 3, 4 and 5) replace one another: the last
//     request wins; any mode up to 2 drops them (a full pass erases every
//     overlay); the ruler passes (6 and 7) add to whatever waits;
//   - the invalid region unites every rectangle it is handed until a pass
//     clears or resets it; once unbounded it stays so. It keeps a few
//     parts, each the bounds of the rectangles that meet or nearly meet it
//     (no region of the drawing library: its union of rectangle regions
//     crashes or never returns on some shapes of three rectangles that
//     every drag makes), and the bounds of them all; the passes repaint
//     the parts, so that two places far apart are repainted without what
//     lies between them;
//   - the moved area unites the same rectangles until it is taken, whatever
//     happens to the region meanwhile: the landmasses' pictures that a
//     change moved lie in it (where they were and where they are), so the
//     view looks up those only.
// Before the first paint everything waits: a whole render, mode 0 and an
// unbounded region.
#pragma once

#include "render/gdiplus/GdiPlusTypes.h"

#include <vector>

class CItem;

// Draw modes of a paint pass.
enum DrawMode : int {
    DRAW_FULL = 0,
    DRAW_MAP_AREA = 1,
    DRAW_OVERLAY = 2,  // the resting mode
    DRAW_TEMP_ITEMS = 3,
    DRAW_FEATURE_PREVIEW = 4,
    DRAW_BOX_SELECT = 5,
    DRAW_RULER_H = 6,
    DRAW_RULER_V = 7,
};

// Work a paint completes; several requests may wait for one paint.
enum PendingWork : unsigned {
    PENDING_RENDER = 1,      // the map bitmap is re-rendered (modes 0 and 1)
    PENDING_TEMP_ITEMS = 2,  // mode 3
    PENDING_FEATURE = 4,     // mode 4
    PENDING_BAND = 8,        // mode 5
    PENDING_RULER_H = 16,    // mode 6
    PENDING_RULER_V = 32,    // mode 7
};

class CRedrawQueue {
public:
    // The overlay passes, of which one waits at a time, and the ruler passes.
    static constexpr unsigned kOverlayWork = PENDING_TEMP_ITEMS | PENDING_FEATURE | PENDING_BAND;
    static constexpr unsigned kRulerWork = PENDING_RULER_H | PENDING_RULER_V;

    // What a map render owes: whether the bitmap is rendered, and whether
    // over the whole map rather than the invalid region's bounds.
    struct MapRender {
        bool render = false;
        bool whole = false;
    };

    CRedrawQueue();
    CRedrawQueue(const CRedrawQueue&) = delete;
    CRedrawQueue& operator=(const CRedrawQueue&) = delete;

    // --- requests ---------------------------------------------------------------------
    // Records the work of a request of drawMode (a DrawMode) and the mode
    // the next paint reports; item is what mode 3 draws, point where modes
    // 4 and 5 draw. The invalid region is not touched.
    void Request(int drawMode, CItem* item, const Gdiplus::PointF& point);
    // The mode becomes drawMode without any work recorded (a scroll whose
    // hover repaints by itself), whatever waits.
    void OverrideDrawMode(int drawMode) { m_drawMode = drawMode; }
    int GetDrawMode() const { return m_drawMode; }
    // Work waiting for the next paint (PendingWork bits).
    unsigned GetPendingWork() const { return m_pending; }
    bool IsRenderPending() const { return (m_pending & PENDING_RENDER) != 0; }
    // The item of the last mode-3 request and the point of the last mode-4
    // or mode-5 request.
    CItem* GetDrawItem() const { return m_drawItem; }
    Gdiplus::PointF GetDrawPoint() const { return m_drawPoint; }

    // --- the invalid region (map units) --------------------------------------------------------
    // Unites a rectangle into the region: Ok, also for a rectangle without
    // extent (which adds nothing); InvalidParameter, and nothing added, for
    // one that is no number. Negative sizes count from the far corner.
    Gdiplus::Status Invalidate(const Gdiplus::RectF& rect);
    // The region becomes unbounded: the next paint repaints everything.
    void InvalidateEverything();
    // The region becomes empty (a pass repainted it).
    void ClearInvalid();
    // The region becomes exactly rect; the status as Invalidate gives it.
    Gdiplus::Status ResetInvalid(const Gdiplus::RectF& rect);
    bool IsEverythingInvalid() const;
    bool IsNothingInvalid() const;
    // The region's bounds ((0, 0, 0, 0) when empty; when unbounded the
    // square of 8388608 units about the origin that the drawing library
    // gives an unbounded region).
    Gdiplus::RectF GetInvalidBounds() const;
    // The region's parts: apart from one another, together within the
    // bounds and holding every rectangle united since the region was last
    // cleared (none when empty; the bounds alone when unbounded, or when
    // more than kMostInvalidParts would lie apart).
    static constexpr size_t kMostInvalidParts = 4;
    const std::vector<Gdiplus::RectF>& GetInvalidParts() const;
    // Adds rect (of positive extent) to parts apart from one another, as the
    // region does: joined into one with every part it meets or nearly meets,
    // and those the joined part meets in turn.
    static void JoinPart(std::vector<Gdiplus::RectF>& parts, Gdiplus::RectF rect);

    // --- the pictures a change moved (map units) ---------------------------------------------------
    // What the moved area holds: every picture may have moved (before the
    // first take, or after NoteEverythingMoved), else the bounds of the
    // rectangles invalidated since the last take ((0, 0, 0, 0): none).
    struct MovedArea {
        bool everything = false;
        Gdiplus::RectF bounds;
    };
    // Pictures may have moved in rect (a change recorded there); the
    // rectangles of Invalidate and ResetInvalid are noted so too.
    void NoteMoved(const Gdiplus::RectF& rect);
    // Any picture may have moved (a change that names no area).
    void NoteEverythingMoved() { m_everythingMoved = true; }
    // The moved area, emptied.
    MovedArea TakeMovedArea();

    // --- the paint ---------------------------------------------------------------------------------
    // Takes the map render the pending work owes: the render bit and the
    // whole-map mark are cleared, the overlay and ruler work stays for the
    // paint.
    MapRender TakeMapRender();
    // The paint has done its work: nothing waits and the mode rests at
    // DRAW_OVERLAY. (The invalid region is the passes' own to set.)
    void CompletePaint();

    // --- the mini map ------------------------------------------------------------------------------
    // The bitmap changed over area: it joins the area the mini map has to
    // copy (an area without extent there is replaced).
    void AddMiniMapArea(const Gdiplus::RectF& area);
    // That area, emptied.
    Gdiplus::RectF TakeMiniMapArea();

private:
    Gdiplus::Status Unite(const Gdiplus::RectF& rect);

    // The invalid region: everything, or the bounds of what it holds (no
    // extent: nothing).
    bool m_everythingInvalid = true;
    Gdiplus::RectF m_invalid;
    std::vector<Gdiplus::RectF> m_invalidParts;
    unsigned m_pending = PENDING_RENDER;
    bool m_renderWhole = true;
    int m_drawMode = DRAW_FULL;
    CItem* m_drawItem = nullptr;
    Gdiplus::PointF m_drawPoint{-1, -1};
    Gdiplus::RectF m_miniMapArea;
    Gdiplus::RectF m_moved;
    bool m_everythingMoved = true;
};
