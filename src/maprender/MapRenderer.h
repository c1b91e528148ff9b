// The map renderer: draws a map document into a graphics the caller holds,
// with no view or window. It renders in two ways:
//
// - cached, as the screen shows the map: the canvas and the grid from their
//   cached bitmaps, the shoreline generator's bitmap, each landmass's cached
//   picture, the border's strips. The view's shown map, the mini map and
//   the previews are made so.
// - afresh, as export and printing want it: every layer of a layer mask
//   drawn anew at quality 3 at an export scale (output pixels per map
//   pixel), over the whole map, an area or the selection, with progress and
//   a way to stop. The SVG writings of the same go with them.
//
// A renderer is a small object over one document: the view makes one for
// each render (its shoreline generator, libraries and view context), a
// headless caller makes one with the libraries it has. Without a shoreline
// generator of the caller's, the renderer runs one of its own, with the
// document's shoreline settings and the texture library, so that it draws
// the shoreline the view shows.
#pragma once

#include "items/base/ExportLayers.h"
#include "items/base/ViewContext.h"
#include "maprender/PrintPageGrid.h"
#include "render/gdiplus/GdiPlus.h"

#include <wx/gdicmn.h>
#include <wx/string.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

class CAtlavantDoc;
class CDocVars;
class CItem;
class CLandmassItem;
class CPictureLibrary;
class CRenderProgress;
class CSVGWriter;
class CShoreline;

// A printed sheet: the picture of the part of the map it carries and where
// that goes on the printer's page.
struct CPrintedSheet {
    // Null when the sheet carries nothing.
    std::unique_ptr<Gdiplus::Bitmap> picture;
    PrintSheetPart part;
    // The picture's corner on the page in the printer's dots, and the dots
    // one printed pixel measures across and down.
    double x = 0;
    double y = 0;
    double scaleX = 1;
    double scaleY = 1;
};

class CMapRenderer {
public:
    // The document may be null: then nothing is drawn. Nothing is owned but
    // the renderer's own shoreline generator.
    CMapRenderer(CAtlavantDoc* document, CPictureLibrary* textureLibrary, CPictureLibrary* borderLibrary,
                 CShoreline* shoreline = nullptr);
    ~CMapRenderer();
    CMapRenderer(CMapRenderer&&) noexcept;
    CMapRenderer& operator=(CMapRenderer&&) = delete;
    CMapRenderer(const CMapRenderer&) = delete;

    CAtlavantDoc* GetDocument() const { return m_doc; }
    // What the items are given as their view state before they draw; its
    // preview quality is that of the cached render and of owed pictures,
    // and a drag under way (Moving) keeps the shoreline out of it.
    void SetViewContext(const CViewContext& context) { m_context = context; }
    const CViewContext& GetViewContext() const { return m_context; }
    // Scaled down, a map root whose composite tiles are still owed (a new
    // map not yet drawn whole) is shown by the tiles painted so far, the
    // others left to the view, instead of painting those the render needs.
    void SetPaintedMapTilesOnly(bool only) { m_paintedMapTilesOnly = only; }
    // Scaled down, a map root whose children still owe their pictures is
    // drawn by the tiles painted so far and, over what they do not hold, its
    // children drawn afresh at the render's scale: no picture is built or
    // kept for them (a zoomed-out view of a map just opened).
    void SetOwedChildrenScaled(bool scaled) { m_owedChildrenScaled = scaled; }
    // Those children are drawn on the bitmap workers, in this many bands of
    // the render's rows, each band drawing the children that reach it (0:
    // as many as there are processors, bands of 32 rows at least; 1: on
    // the calling thread alone). The pixels are the same.
    void SetOwedChildrenBands(int bands) { m_owedChildrenBands = bands; }

    // --- the cached render ---------------------------------------------------------------
    // A landmass kept in tiles drawn over several parts of a render made in
    // parts (RenderScaledPart), its children a run at a time: its children
    // in their order (slot and child, CLandmassItem::ChildrenInDrawOrder;
    // none under way: none) and how many of them are drawn; the children a
    // part draws at most (the caller's to set), and those the last part
    // drew.
    struct LandmassInParts {
        const CLandmassItem* landmass = nullptr;  // compared only
        std::vector<std::pair<size_t, CItem*>> children;
        size_t next = 0;
        size_t childrenAPart = kChildrenAPart;
        size_t drawn = 0;
    };
    // One cached render under way, for the caller that draws the landmasses'
    // pictures itself.
    struct CachedPass {
        Gdiplus::Graphics& g;
        // The map area rendered.
        Gdiplus::RectF area;
        double scale;
        // The scratch picture of owed landmasses, kept for the render.
        std::unique_ptr<Gdiplus::Bitmap> scratch;
        // Owed landmasses without children whose pictures are made on the
        // worker threads and drawn before the next draw onto g
        // (DrawnAfresh), and those pictures' pixels.
        std::vector<CLandmassItem*> owed;
        double owedPixels = 0;
        // The part of the walk this pass draws (a render made in parts, see
        // RenderScaledPart): the landmasses from place `from` of the walk's
        // order, `count` of them at most; `rest` tells whether the walk
        // left any after them.
        size_t from = 0;
        size_t count = SIZE_MAX;
        bool rest = false;
        // Where a walk that finds its places in an index keeps them for the
        // parts after the first (the parts' own; null for a render whole).
        std::vector<uint32_t>* places = nullptr;
        // Where a landmass drawn over several parts keeps its place (the
        // parts' own; null for a render whole): DrawnAfresh sets unfinished
        // when it drew only a part of the landmass, which the walk then
        // ends at (Unfinished) so that the next part begins with it again.
        LandmassInParts* inParts = nullptr;
        bool unfinished = false;
        size_t resumeAt = SIZE_MAX;
        // After DrawnAfresh of the landmass at the walk's place: true when
        // the walk ends there (then the next part begins there).
        bool Unfinished(size_t place)
        {
            if (!unfinished)
                return false;
            resumeAt = place;
            rest = true;
            return true;
        }
        // The end of this pass's part of a walk over n places (sets rest):
        // the walk draws its places from `from` up to it.
        size_t PartEnd(size_t n)
        {
            const size_t end = count < n - std::min(n, from) ? from + count : n;
            rest = end < n;
            return end;
        }
    };
    // Draws the top-level landmasses (from index 1) whose pictures meet the
    // pass's area, in their order, each by its cached picture; a landmass
    // for which DrawnAfresh is true is left as it drew it.
    using PictureWalk = std::function<void(CachedPass&)>;
    // Draws the map over area (map units) at one pixel per map unit: the
    // canvas from its cache (rebuilt first when it is not current), the
    // shoreline generator's bitmap (not while a selection is dragged), the
    // landmasses' pictures (by the walk, or without one every landmass
    // whose picture meets the area), the map item's own and the grid and
    // border over them. The graphics' transform puts map point p at p (or,
    // scaled, the area's corner at the origin and the rest scaled by scale
    // across), its clip covers the area.
    void RenderCached(Gdiplus::Graphics& g, const wxRect& area, double scale = 1, const PictureWalk& walk = {});
    // A new bitmap of size with the cached render over area scaled into it
    // (each side by its own factor); null without a document, an area or a
    // size, or when no bitmap of the size can be made.
    std::unique_ptr<Gdiplus::Bitmap> RenderScaled(const Gdiplus::RectF& area, const wxSize& size,
                                                  const PictureWalk& walk = {});
    // The same render made a part at a time, each call drawing the next part
    // into the bitmap the parts hold: the first the canvas and the shoreline
    // with the first landmasses of the walk, each the next `landmasses` of
    // them at most (a landmass kept in tiles with many children over
    // several parts, kChildrenAPart of them a part), the last the map item, the grid, the border and the
    // projection over them. The pixels are those of RenderScaled, as long as
    // no item changes between the parts (else start again: the change's
    // area is another render's); a part that finds other top-level items
    // than the first did starts again itself.
    struct ScaledParts {
        Gdiplus::RectF area;
        wxSize size;
        // Null until the first part, and when no bitmap of the size can be
        // made.
        std::unique_ptr<Gdiplus::Bitmap> bitmap;
        // The top-level items the first part found (compared only), and
        // the walk's places it found (CachedPass::places).
        std::vector<const void*> items;
        std::vector<uint32_t> places;
        LandmassInParts inParts;
        size_t walked = 0;
        bool begun = false;
        // Whether what lies under the landmasses is drawn.
        bool under = false;
        bool done = false;
    };
    // Draws the next part; true once the render is whole (or failed: then
    // with no bitmap).
    bool RenderScaledPart(ScaledParts& parts, size_t landmasses, const PictureWalk& walk = {});
    // The children of a landmass kept in tiles that a part of a render in
    // parts draws at most unless its caller sets another count
    // (LandmassInParts::childrenAPart). The part that meets such a landmass
    // first only puts its children in order (a walk of them all).
    static constexpr size_t kChildrenAPart = 256;
    // Scaled down, a landmass whose pictures are still owed is drawn (when
    // shown) through a scratch picture instead of building them, and one
    // whose composite is kept in tiles at the render's scale: true when it
    // is done with so (a hidden one draws nothing), false when its cached
    // picture is to be drawn. An owed landmass without children is drawn
    // into a scratch picture of its own on a worker thread, several at
    // once: what the pass owes of those is drawn onto g, in order, before
    // any other draw this asks for or answers false for, and at the end of
    // the render.
    bool DrawnAfresh(CLandmassItem& landmass, CachedPass& pass);
    // The map rectangle a landmass's cached picture covers (where it would
    // be built while it has none), a unit to spare around.
    static Gdiplus::RectF PictureReach(CLandmassItem& landmass);

    // --- the export render ---------------------------------------------------------------
    // Each draws afresh, at scale, into g at quality 3 and returns whether
    // anything was drawn; false too when the progress says stop (asked
    // before anything is drawn and at every step) or when the render failed,
    // which GetError then tells. Formats are lower-case extensions: only
    // "png" and "tiff" keep a transparent background.
    //
    // The layers of mask with the map's origin at g's origin: the canvas (or
    // white for formats without transparency), shoreline, landmasses (below
    // 100 % opacity through a picture of their own), the map item's
    // children, grid and border. The layer texts go to the progress, then
    // "Writting output..." when anything was drawn.
    bool RenderLayers(Gdiplus::Graphics& g, LayerMask mask, bool exportChildren, const wxString& format, double scale,
                      CRenderProgress* progress);
    // Every layer, moved so that the map point origin lands at g's origin;
    // the transform is as it was afterwards. The background is the canvas
    // for "png" and "tiff" only, else white.
    bool RenderArea(Gdiplus::Graphics& g, const Gdiplus::PointF& origin, const wxString& format, double scale,
                    CRenderProgress* progress);
    // The selected landmasses whole and the selected children alone, moved
    // so that the selection's top-left corner lands at g's origin.
    bool RenderSelection(Gdiplus::Graphics& g, const wxString& format, double scale, CRenderProgress* progress);
    // Why the last render failed; empty when it did not.
    const wxString& GetError() const { return m_error; }

    // The bounds of the selection of the document variables: of the
    // selected top-level landmasses (not the map item) and of those that
    // hold selected children or grandchildren (rotated items by their
    // selection boxes unless unrotated); 0 x 0 at (0, 0) without one.
    static Gdiplus::RectF SelectionBounds(const CDocVars* vars, bool unrotated);
    // The part of those bounds of the top-level item at index, into part;
    // false when the item takes no part (SelectionBounds joins the parts in
    // the order of the items).
    static bool SelectionPart(const CDocVars* vars, size_t index, bool unrotated, Gdiplus::RectF& part);

    // --- SVG -----------------------------------------------------------------------------
    // The whole map in z-order, moved by -origin (scaled): one group per
    // top-level item, the map item's holding only its children.
    void WriteMapSvg(CSVGWriter& svg, const Gdiplus::PointF& origin, double scale);
    // The layers of mask (the writer's offset is the caller's): the map
    // item's children, then one group per drawn landmass, whole when the
    // mask holds the landmass layer, else its children only with
    // childrenOfUnselectedParents. True when anything was written.
    bool WriteLayersSvg(CSVGWriter& svg, LayerMask mask, bool childrenOfUnselectedParents, double scale);
    // The selection, moved so that its bounds start at the origin: each
    // selected landmass whole in a group, each selected child with its
    // children in a group. Nothing without a selection.
    void WriteSelectionSvg(CSVGWriter& svg, double scale);

    // --- printed sheets ------------------------------------------------------------------
    // Sheet n (from 0) of the layout's page grid for the printer: only the
    // part of the map that sheet carries, rendered alone in printed pixels
    // (its layers at the layout's scale, white behind the map) into a new
    // picture of that part's whole pixels, and where it lies on the page. A
    // sheet outside the grid carries nothing: true with no picture. False,
    // with GetError telling why, when the grid cannot be counted or the
    // sheet's picture cannot be made.
    bool RenderSheet(const CPrintPlacement& layout, const PrinterPage& printer, int sheet, CPrintedSheet& out);

private:
    struct ExportPass;

    CDocVars* DocVars() const;
    CShoreline& Shoreline();
    // The cached render's three stages: the canvas and the shoreline (with
    // the graphics' modes set), the pass's part of the landmasses (by the
    // walk, or every landmass whose picture meets the area), and the map
    // item, grid, border and projection over them. Each needs DocVars().
    void DrawCachedUnder(Gdiplus::Graphics& g);
    static void SetCachedModes(Gdiplus::Graphics& g);
    void DrawCachedLandmasses(CachedPass& pass, const PictureWalk& walk);
    void DrawCachedOver(Gdiplus::Graphics& g, double scale);
    bool RenderExport(Gdiplus::Graphics& g, LayerMask mask, bool exportChildren, const wxString& format,
                      CRenderProgress* progress, const Gdiplus::PointF* origin, double scale);
    bool DrawLandmassForExport(CLandmassItem& landmass, Gdiplus::Graphics& g, ExportPass& pass);
    bool DrawLandmassLayer(CLandmassItem& landmass, ExportPass& pass);
    // Draws a landmass whose pictures are still owed as its picture would
    // draw, without building it: the landmass, its children and its
    // automatic labels drawn as the export draws them at a pixel a unit
    // (translucent ones through a layer), at the preview quality, into
    // scratch (grown as needed, kept for the next), which is drawn where
    // the picture would lie. False, with nothing drawn, for a landmass too
    // large for a scratch picture.
    bool DrawOwedLandmass(CLandmassItem& landmass, Gdiplus::Graphics& g, std::unique_ptr<Gdiplus::Bitmap>& scratch);
    // The owed landmass's picture drawn into scratch (grown as needed) as
    // DrawOwedLandmass draws it; where it lies on the map, in whole pixels;
    // why a translucent one's layer could not be made, into error (which
    // the caller reports: m_error is not touched). False, with nothing
    // drawn, for a landmass too large for a scratch picture. Safe on a
    // worker thread for a landmass without children, each thread with its
    // own scratch.
    bool DrawOwedPicture(CLandmassItem& landmass, std::unique_ptr<Gdiplus::Bitmap>& scratch, Gdiplus::RectF& placed,
                         wxString& error);
    // Draws the pass's owed landmasses without children (their pictures
    // made on the worker threads) onto its graphics, in order, and forgets
    // them.
    void DrawOwedOnWorkers(CachedPass& pass);
    // Draws a landmass as the export draws it at the scale of g's transform
    // (scaled without rotation), at the preview quality, but its own shape
    // from its picture (built first; not its children's): false, with
    // nothing drawn, under another transform or when it could not be drawn.
    bool DrawLandmassScaled(CLandmassItem& landmass, CachedPass& pass);
    // What of the landmass DrawAfreshScaled draws: the whole, or (a band of
    // the map root's children, see SetOwedChildrenBands) the children of
    // `only`'s lists alone, or the labels alone.
    struct AfreshPart {
        const std::vector<std::vector<CItem*>>* only = nullptr;
        bool children = true;
        bool labels = true;
    };
    // Draws a landmass as the export draws it at the scale of g's transform
    // (scaled without rotation), at the preview quality: its own shape from
    // its picture with ownPicture, else its children and labels alone (of
    // those, the part asked for). False, with nothing drawn, under another
    // transform or when it could not be drawn.
    bool DrawAfreshScaled(CLandmassItem& landmass, Gdiplus::Graphics& g, bool ownPicture, const AfreshPart& part);
    // The same draw, why it failed into error (which the caller reports:
    // m_error is not touched). Safe on a worker thread for the children of
    // a band that no other thread draws (DrawOwedChildrenInBands hands each
    // further band a copy of a child lying over several).
    bool DrawAfreshScaledPart(CLandmassItem& landmass, Gdiplus::Graphics& g, bool ownPicture, const AfreshPart& part,
                              wxString& error);
    // The map root of SetOwedChildrenScaled: its tiles owed from now (as
    // its first draw owes them), those painted drawn, then its children
    // afresh at the scale over the rest of the map.
    void DrawOwedRootScaled(CLandmassItem& root, Gdiplus::Graphics& g);
    // Its children drawn in bands of a layer of width x height pixels (at
    // x0, y0 of the target, whose transform's elements are m and whose
    // visible map area is shown), one band a task on the bitmap workers:
    // the bands' pictures from the top, each with its first row, or none
    // when one band is to draw (see SetOwedChildrenBands) or a band's
    // picture could not be made.
    struct Band {
        int top = 0;
        std::unique_ptr<Gdiplus::Bitmap> picture;
    };
    std::vector<Band> DrawOwedChildrenInBands(CLandmassItem& root, int width, int height, double x0, double y0,
                                              const Gdiplus::REAL (&m)[6], const Gdiplus::RectF& shown);
    // Draws the map's grid afresh at the scale, the grid area centred in the
    // map, onto g as the export lays a map out (map unit u at u x scale).
    void DrawGridAt(Gdiplus::Graphics& g, double scale) const;
    // Draws the landmass's own picture scaled where its composite puts it;
    // false without one.
    static bool DrawOwnPicture(CLandmassItem& landmass, Gdiplus::Graphics& g, double scale);

    CAtlavantDoc* m_doc;
    CPictureLibrary* m_textureLibrary;
    CPictureLibrary* m_borderLibrary;
    CShoreline* m_shoreline;
    // The generator of a renderer given none, made when first needed, and
    // whether its bitmap holds the map's shoreline yet.
    std::unique_ptr<CShoreline> m_ownShoreline;
    bool m_ownShorelineRendered = false;
    CViewContext m_context;
    bool m_paintedMapTilesOnly = false;
    bool m_owedChildrenScaled = false;
    int m_owedChildrenBands = 0;
    wxString m_error;
};
