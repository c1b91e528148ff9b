// The view's paint passes: the zoomed map with its margins, the items being
// drawn, the previews, the guidelines, rulers and selection marks, and the
// index of the top-level landmasses' cached pictures that the map render
// draws from.
#pragma once

#include "maprender/MapRenderer.h"
#include "render/RectGrid.h"
#include "render/gdiplus/GdiPlus.h"
#include "view/ViewPart.h"

#include <wx/event.h>
#include <wx/gdicmn.h>
#include <wx/string.h>

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <optional>
#include <vector>

class CItem;
class CRedrawQueue;
class CLandmassItem;

class CViewPainter : public CViewPart {
public:
    using CViewPart::CViewPart;

    // What a pass drew over the map (window pixels at zoom z) goes into the
    // invalid region, so that the next pass erases it.
    static void LeaveForErasing(CRedrawQueue& redraw, const Gdiplus::RectF& drawn, double z);

    void DrawSelectionMarks(Gdiplus::Graphics& g);
    // The map area to repaint for the hover outline at p: today no outline is
    // handed to the hint, and the answer is the area the hint covered last.
    Gdiplus::RectF UpdateHoverOutline(const Gdiplus::PointF& p);
    // The paint passes; box is the part of the window being repainted.
    void RunPaint(const wxRect& box);
    void DrawScreen(Gdiplus::Graphics& g, const wxRect& box);
    void DrawTempItems(Gdiplus::Graphics& g, const wxRect& box, CItem* item);
    void DrawFeaturePreview(Gdiplus::Graphics& g, const wxRect& box, const Gdiplus::PointF& p);
    // Sets the stamp preview up centred on p: the window area (map units)
    // it covers, its box grown by 4, or an empty box when nothing shows
    // (no feature chosen, the pointer off the canvas, p unset).
    Gdiplus::RectF PlaceStampPreview(const Gdiplus::PointF& p);
    // Draws the stamp preview centred on p under the map transform; the
    // area it covers, as PlaceStampPreview gives it.
    Gdiplus::RectF DrawStampPreview(Gdiplus::Graphics& g, const Gdiplus::PointF& p);
    // The feature tool stamps (a placement mode up to Scatter) and the
    // pointer is on the canvas: the stamp preview shows.
    bool IsStampPreviewShown();
    void DrawBoxSelectPreview(Gdiplus::Graphics& g, const wxRect& box, const Gdiplus::PointF& p);
    void DrawRulerTicks(Gdiplus::Graphics& g, bool horizontal);
    // What every pass starting from the map shares: margins (with margins),
    // the zoomed copy of the map bitmap, then the map transform.
    void DrawMapUnder(Gdiplus::Graphics& g, const wxRect& box, bool margins);
    // The guidelines and, with rulers, the rulers; ends with an identity
    // transform.
    void DrawOverlaysOver(Gdiplus::Graphics& g, bool rulers, bool marks);
    // The whole zoomed map on the window (it may reach beyond the client
    // area).
    wxRect GetMapWindowRect();
    // The source rectangle (map units) of the zoomed copy of the window
    // rectangle dest of the map lying at map on the window.
    Gdiplus::RectF GetZoomedSource(const wxRect& map, const wxRect& dest);
    // Makes the map bitmap hold what the window shows, rendering what it did
    // not hold (everything held with whole); false, with the map marked too
    // large, when no bitmap of the map's size can be made.
    bool CoverShownMap(bool whole);
    // Zoomed out while the map root's children still owe their pictures, the
    // window's map is drawn at the zoom from the map itself, those children
    // afresh (CMapRenderer::SetOwedChildrenScaled), and held until the map
    // changes or the window shows another part: the map shown at a pixel a
    // unit would build every picture first.
    bool DrawsOwedAtZoom();
    // Forgets the window's map drawn so; with repaint, and when one was
    // held, the window is painted again from the map shown.
    void ForgetOwedAtZoom(bool repaint);
    // A top-level landmass and the map rectangle its cached picture covers
    // (where its picture would be built, while it has none), a unit to spare
    // around; with the picture as it was looked up and the corner it is drawn
    // at (no picture while it had none).
    struct TopPicture {
        CLandmassItem* item = nullptr;
        Gdiplus::RectF rect;
        Gdiplus::Bitmap* picture = nullptr;
        Gdiplus::PointF corner;
    };
    // Those of every top-level landmass, in their order.
    std::vector<TopPicture> GatherTopPictures();
    // That of one landmass (of none for null).
    static TopPicture PlaceTopPicture(CLandmassItem* item);
    // Brings m_pictures and their index up to date: the whole list gathered
    // anew when the landmasses changed in number or order or the map its
    // size; else those whose landmasses are not the ones looked up (their id
    // or change stamp moved: an address may come back for another landmass)
    // and those whose pictures meet the area changes moved pictures in since
    // the last call (the redraw queue's moved area; every one when it names
    // no area). A repaint with nothing changed looks up nothing.
    void UpdateTopPictures();
    // Tells the next update which landmasses took new change stamps since
    // the latest stamp was since (a step of the history that read those
    // alone, at places among the map's items): when its keys were compared
    // at since and no landmass took a stamp after the note, it compares the
    // keys of those places alone.
    void NoteRestampedAt(uint64_t since, std::vector<size_t> places);
    // The top-level landmasses above the base that a hit or coast test at
    // one of points may accept, from the topmost down: those whose pictures
    // in the index lie within reach of a point, and every selected one (its
    // box and handles reach beyond its picture). The index is brought up to
    // date first; the base landmass is never among them.
    void CollectTopItemsNear(std::initializer_list<Gdiplus::PointF> points, std::vector<CLandmassItem*>& out);
    // The same for a box dragged from press over box, as indices among the
    // top-level items: the landmasses above the base that the box may meet
    // or the press hit (with the same reach), and every selected one, from
    // the topmost down.
    std::vector<size_t> CollectTopItemsInBox(const Gdiplus::RectF& box, const Gdiplus::PointF& press);
    // The same with the top-level indices in selected (ascending) in place of
    // the selected ones, which are not looked for.
    std::vector<size_t> CollectTopItemsInBox(const Gdiplus::RectF& box, const Gdiplus::PointF& press,
                                             const std::vector<size_t>& selected);
    // The top-level landmasses above the base whose labels (or those of
    // their child parents) reach p, from the topmost down: the only ones
    // whose label pick at p may answer. The index is brought up to date
    // first.
    void CollectTopLabelHostsAt(const Gdiplus::PointF& p, std::vector<CLandmassItem*>& out);
    // Lets go the pictures of the top-level landmasses drawn from the index
    // (CLandmassItem::LetPicturesGo) that lie beyond near (map units), but
    // for those drawn last whose pictures cover as much again as near's
    // area (or as those meeting near cover, the larger): what the window
    // shows and showed last stays, whatever the map holds. A few
    // milliseconds a call; whether some are still to be let go.
    bool LetGoTopPicturesBeyond(const Gdiplus::RectF& near);
    // The drawn landmasses kept in tiles let go of the pictures of their
    // children beyond near (CLandmassItem::LetGoTiledChildPictures), looked
    // at again after a draw; whether some are still to be let go.
    bool LetGoTiledChildPictures(const Gdiplus::RectF& near);
    // Builds the pictures that top-level landmasses still owe where the
    // window heads, as drawing them would, so that its next frames draw them
    // from their pictures: the area shown (map units) with the held area's
    // margin about it (CShownMap), moved half a tile the way the window
    // last scrolled (after the open, not moved: the margin its first move
    // renders), within a tile about the area shown (what the let-go keeps),
    // at 100 % and closer only, once a render has looked the pictures up,
    // for budget seconds at most; whether some are still owed there. Those
    // built count as drawn for LetGoTopPicturesBeyond.
    bool BuildTopPicturesAhead(const Gdiplus::RectF& shown, double budget);
    // Looks up the picture of m_pictures[i] and where it lies now, moving it
    // in the index when it moved; where its labels reach is looked up when
    // the label index is next asked (PlaceOwedLabels).
    void LookUpTopPicture(uint32_t i);
    // Places entry i in the label index where its landmass's labels reach.
    void PlaceTopLabels(uint32_t i);
    // Places the entries whose labels were owed since the label index was
    // last asked: finding where a landmass's labels reach looks at each of
    // its children, which no paint needs, so that an edit among many
    // children costs that only at the next label pick.
    void PlaceOwedLabels();
    // Draws the map over area (map units) at one pixel per map unit through
    // the map renderer's cached render (MakeRenderer), the landmasses'
    // pictures from the view's index: the graphics' transform puts map
    // point p at p, its clip covers the area.
    void RenderMap(Gdiplus::Graphics& g, const wxRect& area);
    // The cached render's landmasses: those the view's index finds among
    // m_pictures that meet the pass's area, in their order (the pass's part
    // of them), each drawn where
    // the index holds it while its item still holds the picture looked up
    // (else by the item, and the index learns it). Scaled down, a landmass
    // whose pictures are still owed is left to the renderer
    // (CMapRenderer::DrawnAfresh): a whole mini map of a map just opened
    // builds no picture the window does not show.
    void DrawIndexedPictures(CMapRenderer& renderer, CMapRenderer::CachedPass& pass);
    // Saves the graphics' state and clips it to the window right of and
    // below the rulers (under the map transform); restore the state after.
    Gdiplus::GraphicsState ClipBesideRulers(Gdiplus::Graphics& g);
    // Draws the action hint when it is active.
    void DrawActionHint(Gdiplus::Graphics& g);
    // Puts the area the hint covered into the invalid region, so the next
    // paint erases it.
    void LeaveHintForErasing();
    // Which landmass each entry was looked up from: its address, its id and
    // its change stamp then; and the latest stamp of any landmass when they
    // were last compared.
    struct PictureKey {
        const CLandmassItem* item = nullptr;
        int32_t id = 0;
        uint64_t stamp = 0;
        bool operator==(const PictureKey&) const = default;
    };
    static PictureKey KeyOf(const CLandmassItem* item);

private:
    // The indices of the landmasses the two above give, from the topmost
    // down: those whose pictures lie within reach of one of the areas, and
    // the selected ones.
    // (With selected, those ascending top-level indices instead of a walk.)
    std::vector<size_t> CollectTopIndicesMeeting(const std::vector<Gdiplus::RectF>& areas,
                                                 const std::vector<size_t>* selected = nullptr);
    // The top-level landmasses' pictures as last looked up, in their order,
    // so that a change renders without visiting every landmass.
    std::vector<TopPicture> m_pictures;
    std::vector<PictureKey> m_pictureKeys;
    // The landmasses of the keys alone, compared with the map's list at
    // every update as runs of addresses.
    std::vector<const CLandmassItem*> m_pictureObjects;
    uint64_t m_pictureKeysStamp = 0;
    // The last NoteRestampedAt: since, the latest stamp at the note, and
    // the places.
    struct Restamped {
        uint64_t since = 0;
        uint64_t until = 0;
        std::vector<size_t> places;
    };
    std::optional<Restamped> m_restamped;
    // The index of m_pictures' rectangles (entry i is m_pictures[i]) over
    // the map of the size it was made for, and the entries a query found.
    CRectGrid m_pictureGrid;
    wxSize m_pictureGridSize{-1, -1};
    // Where the labels of each entry's landmass reach (an entry without
    // labels is not placed), over the same map.
    CRectGrid m_labelGrid;
    // The entries whose labels were not placed since their landmass was
    // looked up (each once, flagged in m_labelsOwed by entry).
    std::vector<uint32_t> m_owedLabels;
    std::vector<bool> m_labelsOwed;
    std::vector<uint32_t> m_foundPictures;
    // The entries drawn from the index since their pictures were last let
    // go, and for each entry the draw that drew it last (0: not among
    // them); the held entries' count when they were last looked at, and
    // whether a let-go stopped for its time; the bytes let go since the
    // allocator last gave memory back. ahead: built ahead of the window
    // (BuildTopPicturesAhead), not drawn, kept in m_builtAhead until drawn.
    void NoteDrawn(uint32_t i, bool ahead = false);
    std::vector<bool> m_builtAhead;
    std::vector<uint32_t> m_drawnPictures;
    std::vector<uint64_t> m_lastDrawn;
    uint64_t m_draws = 0;
    size_t m_drawnLooked = 0;
    bool m_lettingGo = false;
    // The draw LetGoTiledChildPictures last looked after, and whether it
    // stopped for its time.
    uint64_t m_tiledLooked = 0;
    bool m_tiledLettingGo = false;
    // Where the window was scrolled to when BuildTopPicturesAhead last
    // looked (none yet), and the way it last scrolled (-1, 0 or 1 along
    // each axis).
    std::optional<wxPoint> m_aheadScroll;
    wxPoint m_heading;
    // The window's map drawn at the zoom while children owe their pictures
    // (DrawsOwedAtZoom), with the map area and the size it was drawn for.
    std::unique_ptr<Gdiplus::Bitmap> m_owedAtZoom;
    Gdiplus::RectF m_owedAtZoomSource;
    wxSize m_owedAtZoomSize;
};
