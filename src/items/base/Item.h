// The base class of every map item: landmasses, rivers, walls, labels,
// features and every other item type derive from it, directly or through the
// parent item base. It holds what every item has in common: the item type and
// geometry kind, identity (unique id, group id, parent), visibility and lock
// flags, the rotation angle with its rotated selection box, the copy of the
// view context, the state of a drawing or editing operation in progress, the
// base path that point editing works on, the notes and the two render-cache
// slots that the document lends it.
//
// The properties record, the tool settings and the item path belong to the
// concrete item types, which hand them out through GetProperties,
// GetToolSettings and GetPath. Items are used through one table of 162
// virtual operations in a fixed order; the base algorithms call item
// operations through that table too, so a type's override takes effect in
// every one of them. Operations whose behaviour depends on what a type draws
// answer a neutral value here (nothing, 0, false, null, the empty rectangle
// (0, 0, 0, 0) or an empty list).
//
// Geometry is in map units (pixels at zoom 1, y downwards). A point with a
// coordinate of -1 is unset. Every operation that changes the geometry
// returns the dirty rectangle: the smallest rectangle covering the item
// before and after the change, grown by what the item draws beyond its
// outline (AddDrawnExtent); it also invalidates the cached bounds
// ({-1, -1, 0, 0}) and marks the derived outline dirty.
//
// Items are created and used on the main thread. A worker thread may build
// and destroy a plain item of its own to use the helper bases; construction
// and destruction touch no shared state.
#pragma once

#include "notes/ItemNote.h"
#include "records/ItemTypes.h"
#include "render/BezierSegment.h"
#include "render/FractalClass.h"
#include "render/SelectionBox.h"
#include "render/Utilities.h"
#include "render/gdiplus/GdiPlus.h"
#include "items/base/SelectionStamp.h"
#include "items/base/StampedAngle.h"
#include "items/base/ViewContext.h"

#include <wx/string.h>

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <random>
#include <string>
#include <vector>

class CBaseProjection;
class CCacheCells;
class CItemProperties;
class CLayerNode;
class CMapArchive;
class CMapTheme;
class COutlineProp;
class CParentItem;
class CPictureLibrary;
class CShadowProp;
class CSVGWriter;
class CTextureProp;
class CToolSettings;
class CWallBandProp;
class wxProgressDialog;

// The export layer mask: one bit per export layer (ExportLayer in
// items/base/ExportLayers.h); all bits set means every layer.
using LayerMask = uint64_t;

// The geometry kinds of items (ItemGeometryKind) are in records/ItemTypes.h.

// Bits of the drag operation under way.
enum ItemDragOperation : uint8_t {
    DRAG_NONE = 0,
    DRAG_MOVE = 1,
    DRAG_ROTATE = 2,
    DRAG_RESIZE = 4,
    DRAG_POINT = 8,
};

// A drag of the selection under the context's tool carries the selected
// children along: the transform box moves them, a select tool moves only
// dragged points.
inline bool DragCarriesChildren(const CViewContext& context, uint8_t operation)
{
    return context.ShowsTransformBox() || (context.DragsSinglePoints() && (operation & DRAG_POINT));
}
// The drag reshaped what it moved (rotated, resized or moved points with the
// transform box, or moved a point with a select tool), so what follows from
// the outline is built again.
inline bool DragReshapes(const CViewContext& context, uint8_t operation)
{
    return (context.ShowsTransformBox() && (operation & (DRAG_ROTATE | DRAG_RESIZE | DRAG_POINT))) ||
           (context.DragsSinglePoints() && (operation & DRAG_POINT));
}

// What committing a drawing hands the new item (CItem::CompleteCreation):
// the libraries it draws from, its cache cells (cacheSlot its render
// cache; with secondSlot the pair, the earlier cell; without cells the
// item draws itself), whether its path is thinned keeping points
// reduceRange apart, and whether the stroke was snapped to cell centres.
// Each type takes what it uses.
struct CCreationContext {
    CPictureLibrary* symbols = nullptr;
    CPictureLibrary* textures = nullptr;
    Gdiplus::Bitmap** cacheSlot = nullptr;
    Gdiplus::Bitmap** secondSlot = nullptr;
    bool reduce = false;
    double reduceRange = 0.6;
    bool cellCentre = false;
};

// The items one gesture selects are selected at one moment: while one of
// these is held on a thread, every selection stamped there takes the time
// the outermost was made at. A box over thousands of landmasses would
// otherwise read the clock for each and order them by when its walk came to
// them.
class CSelectionMoment {
public:
    CSelectionMoment();
    ~CSelectionMoment();
    CSelectionMoment(const CSelectionMoment&) = delete;
    CSelectionMoment& operator=(const CSelectionMoment&) = delete;
    // The time in milliseconds a selection stamped now takes.
    static int64_t Now();
};

class CItem : public CUtilities, public CFractalClass {
public:
    // Selection-box handle code meaning "no handle".
    static constexpr int kNoHandle = 8;

    // One fractal variant: for each segment of the stroke, its value list:
    // the displacements of equally spaced points along the segment, as
    // fractions of the displacement scale, first and last 0.
    using FractalVariant = std::vector<std::vector<double>>;
    // Most variants the ring keeps.
    static constexpr int kFractalRingSize = 5;
    // Modes of StepFractalVariant.
    enum FractalStep : int { FRACTAL_STEP_BACK = 0, FRACTAL_STEP_RESET = 1, FRACTAL_STEP_FORWARD = 2 };

    CItem();
    // Copies the fields every item shares; see the field list for what is
    // copied, reset or left at its default. The paths are new paths holding
    // the source's figures.
    CItem(const CItem& other);
    // The same copy rules; fields that are not copied keep the target's value.
    CItem& operator=(const CItem& other);
    // (The virtual destructor follows the virtual operations.)

    // --- Identity.
    // Increments the process-wide item id counter and returns the new value
    // (the first id of a run is 1). Main thread only.
    static int NextId();
    int GetId() const { return m_id; }
    void SetId(int id) { m_id = id; }

    // --- Plain accessors.
    int GetType() const { return m_type; }
    int GetGeometryKind() const { return m_geometryKind; }
    bool IsClosedShape() const { return m_geometryKind == GEOMETRY_CLOSED; }
    bool HasShapeControlPoints() const { return m_hasShapeControlPoints; }
    bool CanBlockLight() const { return m_canBlockLight; }
    // Shown, able to cast shadows and light blocking in its properties record;
    // false without a record.
    bool BlocksLight() const;
    bool IsShown() const { return m_show; }
    void SetShown(bool show) { m_show = show; }
    bool GetShowAutoLabel() const { return m_showAutoLabel; }
    void SetShowAutoLabel(bool show) { m_showAutoLabel = show; }
    // Sets the lock whether the item is selected or not (SetLocked acts only
    // on a selected item).
    void SetLockedDirect(bool locked) { m_locked = locked; }
    int GetGroupId() const { return m_groupId; }
    void SetGroupId(int groupId) { m_groupId = groupId; }
    bool IsGrouped() const { return m_groupId != -1; }
    double GetAngle() const { return m_angle; }
    // The angle's slot of change stamps (render/ChangeStamp.h).
    uint32_t GetAngleStampSlot() const { return m_angle.GetStampSlot(); }
    CItem* GetParent() const { return m_parent; }
    bool HasParent() const { return m_hasParent; }
    void SetParent(CItem* parent);
    int GetCurrentSubpath() const { return m_currentSubpath; }
    bool HasPosition() const { return m_position.X != -1 && m_position.Y != -1; }
    bool HasGrabbedPoint() const { return m_grabbedPoint.X != -1 && m_grabbedPoint.Y != -1; }
    bool HasGrabbedSegment() const { return m_grabbedSegmentLocalStart != -1 && m_grabbedSegmentLocalEnd != -1; }
    // No grabbed point, no grabbed segment.
    void ClearGrabbed();
    Gdiplus::PointF GetDrawPoint() const { return m_drawPoint; }
    // The intermediate points of the rubber band (SetStrokePoints).
    const std::vector<Gdiplus::PointF>& GetStrokePoints() const { return m_strokePoints; }
    Gdiplus::GraphicsPath* GetStrokePath() const { return m_strokePath.get(); }
    // Empties the stroke path and appends the given one (connected); null
    // leaves it empty.
    void SetStrokePath(const Gdiplus::GraphicsPath* path);
    bool IsRotateHandleHit() const { return m_rotateHandleHit; }
    bool IsRotateHandleHot() const { return m_rotateHandleHot; }
    void ClearAutoLabelRect() { m_autoLabelRect = Gdiplus::RectF(0, 0, 0, 0); }
    void SetAutoLabelRect(const Gdiplus::RectF& r) { m_autoLabelRect = r; }
    int64_t GetSelectionTime() const { return m_selectionTime; }
    // The local time in milliseconds while selected, else 0 (while a
    // CSelectionMoment is held, the time it was made at).
    void StampSelectionTime();
    const std::vector<CItemNote>& GetNotes() const { return m_notes; }
    // Replaces the note at index; an index outside the notes changes nothing.
    void SetNote(const CItemNote& note, int index);
    // Appends a copy of the note.
    void AddNote(const CItemNote& note);
    void ClearNotes() { m_notes.clear(); }
    // Names the item in its properties record; nothing without a record.
    void SetName(const std::wstring& name);
    // Brings the angle into [0, 360) by whole turns (360 becomes 0).
    void NormalizeAngle();
    // Deletes the bitmaps held in the second and then the first cache slot
    // and empties the slots; missing slots and empty slots are skipped.
    void ReleaseCacheBitmaps();
    // Deletes the own picture (the first slot's) of an item that keeps a
    // composite too, while that composite is made; the bytes let go (0 when
    // nothing was). Only for an item whose composite is drawn from its own
    // picture alone: a repaint of the composite draws that picture again
    // first, the same pixels, since the item draws from itself alone.
    size_t LetOwnPictureGo();
    // Whether the derived outline must be rebuilt, and the cached bounds
    // ({-1, -1, 0, 0} while invalid).
    bool IsOutlineDirty() const { return m_outlineDirty; }
    Gdiplus::RectF GetCachedBounds() const { return m_cachedBounds; }
    // The bounds measure(unrotated) gives, those of the item as it is turned
    // kept in the bounds cache.
    template <class Measure>
    Gdiplus::RectF CachedBounds(bool unrotated, Measure&& measure)
    {
        if (!unrotated && m_cachedBounds.X != -1 && m_cachedBounds.Y != -1)
            return m_cachedBounds;
        const Gdiplus::RectF r = measure(unrotated);
        if (!unrotated)
            m_cachedBounds = r;
        return r;
    }
    int GetActiveHandle() const { return m_activeHandle; }
    uint8_t GetDragOperation() const { return m_dragOperation; }
    Gdiplus::RectF GetAutoLabelRect() const { return m_autoLabelRect; }
    Gdiplus::RectF GetDrawnExtent() const { return m_drawnExtent; }
    const CSelectionBox& GetSelectionBox() const { return m_selectionBox; }
    Gdiplus::Bitmap** GetRenderCacheSlot() const { return m_renderCacheSlot; }
    Gdiplus::Bitmap** GetRenderCacheSlot2() const { return m_renderCacheSlot2; }
    // True when the item holds a cache slot (either one).
    bool HasCacheSlots() const { return m_renderCacheSlot || m_renderCacheSlot2; }
    // Stores two cache cells as the item's two slots (the first is its
    // render cache) and gives the item a new id, which it returns. Parent
    // items and top-level landmasses take their cells so.
    int AttachCacheSlotPair(Gdiplus::Bitmap** first, Gdiplus::Bitmap** second);
    // Stores the two cells and keeps the id: for an item that an undo
    // snapshot created, whose id the history refers to. The cells the item
    // owned and does not keep go back to their pool; the cells stored are
    // lent until OwnCacheCells.
    void SetCacheSlots(Gdiplus::Bitmap** first, Gdiplus::Bitmap** second);
    // The item becomes the one owner of the cells it holds, which are
    // pool's: it gives them back when it is destroyed or lets them go, and a
    // copy of it (made or assigned) takes cells of its own from pool, empty,
    // so that no two items ever draw into one cell. Cells not owned are lent
    // (a tool's drawing holds the cells it reserved until the item that
    // enters the map owns them; a preview holds a cell of its own): a copy
    // points at the same ones, and nothing gives them back.
    void OwnCacheCells(CCacheCells* pool);
    // The pool of the cells the item owns, or null.
    CCacheCells* GetCellPool() const { return m_cellPool; }

    // --- The refresh after a geometry change, merging and joining paths
    // (ItemPathMerge.cpp).
    // The steps of the refresh every geometry change ends with, in order:
    // 1 the cached bounds become invalid and the outline dirty; 2 to 4 the
    // selection box is refitted to the centre, the bounds and the outline
    // bounds at the item's angle; 5 the render cache is redrawn; 6 a parent
    // rebuilds what it derives from its children (left to 5 when that makes
    // it, see OwnCacheMakesComposite).
    enum RefitStep : int { REFIT_INVALIDATE = 1, REFIT_BOX = 2, REFIT_BOX_LAST = 4, REFIT_CACHE = 5, REFIT_COMPOSITE = 6 };
    // Runs the steps firstStep to lastStep of the refresh.
    void RefitAfterGeometryChange(int firstStep = REFIT_INVALIDATE, int lastStep = REFIT_COMPOSITE);
    // Joins the linear item incoming end to end with the first figure of this
    // item that one of its ends (its start tried first) lies on, through
    // JoinPathEnds; at most one join. The joined figure becomes this item's
    // last figure, with its size entries; without a join incoming's figures
    // are appended as they are. incoming is left holding the joined figure
    // (callers pass a copy). connect is JoinPathEnds' connect flag. The
    // selection box, the caches and the outline flag are the caller's.
    void JoinLinearItem(CItem* incoming, bool connect);
    // A parent joins a new line of this item's kind into it (incoming is a
    // copy the routine may change): JoinLinearItem, connected into one
    // figure only for a line without widths per branch, then the refresh of
    // a geometry change. A type with a join of its own overrides it.
    virtual void TakeGeometryFrom(CItem& incoming);
    // Splits the open item path at p (the nearest point of its nearest
    // segment) into the part before it and the part after it: the drawn
    // paths, the control paths (each control figure cut where its drawn
    // figure is, p ending the first and starting the second) and the branch
    // sizes and end sizes (figures before the cut keep theirs in the first
    // part, those after in the second, the cut branch's in both). An output
    // is left empty when nothing lies on that side. The item is not changed.
    void SplitPathAtPoint(Gdiplus::GraphicsPath* first, Gdiplus::GraphicsPath* second,
                          Gdiplus::GraphicsPath* firstBase, Gdiplus::GraphicsPath* secondBase,
                          std::vector<int>& firstSizes, std::vector<int>& secondSizes,
                          std::vector<int>& firstEndSizes, std::vector<int>& secondEndSizes, const Gdiplus::PointF& p);
    // Makes the point p a control point: the item point within 2 units of it
    // when there is one, else a path point inserted on the outline there
    // first (the Add Point command with the control-points target).
    bool InsertPointAt(const Gdiplus::PointF& p);

    // --- Geometry helpers (ItemGeometry.cpp).
    // The area the item covers when drawn: the drawn extent of its last Draw
    // (refreshed by one measuring draw when measure is set), grown by
    // 10 x device scale + twice the stroke width on every side; an extent of
    // width and height 0 is returned as it is.
    Gdiplus::RectF GetDrawnBounds(bool measure);
    // Appends the stroke outline of every branch of the item path, branch i
    // with widths[i] (a missing or unusable width falls back to the stroke
    // width); the pen's other settings apply to all.
    void WidenBranches(Gdiplus::GraphicsPath* out, const std::vector<float>& widths, Gdiplus::Pen* pen);
    // WidenBranches, then the union of the outlines.
    void WidenBranchesMerged(Gdiplus::GraphicsPath* out, const std::vector<float>& widths, Gdiplus::Pen* pen);
    // The index of the anchor that owns the first point equal to p at or
    // after index from: p's own index for an anchor, the anchor before a
    // first Bezier control point and the one after a second; -1 when no such
    // point is in the arrays.
    static int FindAnchorIndex(const Gdiplus::PointF* points, const Gdiplus::BYTE* types, int count,
                               const Gdiplus::PointF& p, int from = 0);
    // One cell of a sampled grid: inside the area or not, and the number of
    // its connected inside area (-1 until labelled).
    struct GridCell {
        bool inside = false;
        int label = -1;
    };
    // Labels the connected inside cells reachable from (row, column) with
    // label, in runs along rows. Uses its own stack, so large areas are safe.
    static void FloodFillCells(std::vector<std::vector<GridCell>>& grid, int row, int column, int label);
    // For each figure pair of the outline a and the marks b (equal figure
    // counts, b not empty; else nothing), appends one list of the outline's
    // directions (radians, atan2(dy, dx)) at the marks (CollectOutlineAngles).
    // Appends to out.
    static void PairOutlineFigures(std::vector<std::vector<double>>& out, const Gdiplus::GraphicsPath* a,
                                   const Gdiplus::GraphicsPath* b);
    // For each mark in order, searches the anchors of the outline figure
    // forward from the previous find for an equal point and appends the
    // direction of the segment leaving it (at the figure's last point:
    // arriving there); a curve whose end handle lies on its end is taken
    // slightly inside. A mark that is not found ends the list.
    static void CollectOutlineAngles(std::vector<double>& out, const std::vector<Gdiplus::PointF>& points,
                                     const std::vector<Gdiplus::BYTE>& types, const std::vector<Gdiplus::PointF>& marks);

    // --- Transform helpers (ItemTransform.cpp).
    // Sets the angle (normalised) and rebuilds the selection box; the
    // geometry is not turned.
    void SetAngle(double degrees);
    // Rebuilds the selection box from the centre, the drawn bounds and the
    // outline bounds of the unturned item, at the item's angle.
    void RebuildSelectionBox();
    // The selection-box handle under p, kNoHandle when none or when a point
    // is grabbed.
    int GetHandleAt(const Gdiplus::PointF& p);

    // --- Hit-test helpers (ItemHitTest.cpp). Screen tolerances are 5 pixels
    // at the main frame's zoom (GetCurrentZoom).
    // p lies within the tolerance of the outline of the item path.
    bool HitOutline(const Gdiplus::PointF& p);
    // Where p lies against the item path's nested figures, q being on an
    // outer figure: 0 on that figure's outline, 1 on an inner figure's
    // outline, 3 only inside, 2 anywhere else.
    int HitOutlinePart(const Gdiplus::PointF& p, const Gdiplus::PointF& q);
    // p lies inside the edit-point marker centred on centre: shape 0 a square
    // and 1 a circle of 8 x device scale / zoom, any other shape a circle of
    // 10 x device scale / zoom (the item's own view context).
    bool HitMarker(const Gdiplus::PointF& p, const Gdiplus::PointF& centre, int shape);

    // --- Drawing in progress (ItemDrawing.cpp). Map units unless said.
    // Ends the pending Bezier segment: appends it to the item path (a curve
    // when a handle was dragged or the path ends in a curve, else a line),
    // clears its start and returns its end. On a closed item a click on the
    // start point (with two base points drawn) closes the outline there.
    Gdiplus::PointF ResolveDrawPoint();
    // Makes the stroke drawn since the last commit part of the item: appended
    // to the item path (after a line from the position when nothing is drawn
    // yet), basePart (may be null) to the base path, and unless noBaseLink a
    // line in the base path up to the item path's new end. keepSmoothing sets
    // the freehand smoothing buffer up to continue from the stroke's end. The
    // stroke path is emptied.
    void CommitStroke(Gdiplus::GraphicsPath* stroke, Gdiplus::GraphicsPath* basePart, bool noBaseLink,
                      bool keepSmoothing);
    // Appends an outline section traced on another item to the item being
    // drawn (ItemDrawingPoints.cpp): a line from the position first when
    // nothing is drawn yet, then the section, connected; basePart (may be
    // null) goes to the base path, and unless closing a line joins the base
    // path's end to the new end. With trackBezier the next Bezier segment
    // continues smoothly from the section's last segment. The stroke path is
    // emptied.
    void AppendStrokePath(Gdiplus::GraphicsPath* section, Gdiplus::GraphicsPath* basePart, bool closing,
                          bool trackBezier);
    // The freehand pen's smoothing of a clicked or dragged point p: p joins
    // the buffer of recent points (the curve's start first), and every fourth
    // one closes a cubic Bezier through the buffer, ending midway between
    // buffer point endFrom (2, or 3 for the partition line) and the newest,
    // that is appended to path; the buffer then continues from the curve's
    // end. Returns true when a curve was appended.
    bool SmoothFreehandPoint(const Gdiplus::PointF& p, Gdiplus::GraphicsPath* path, int endFrom = 2);
    // Adds the pending Bezier segment (or the line from start to the draw
    // point while none is pending) to the preview, all in device units
    // (map units x zoom).
    void AddPendingBezier(Gdiplus::GraphicsPath* preview, const Gdiplus::PointF& start, double zoom);
    // The two handles of the pending Bezier with the line between them.
    void DrawPendingBezierHandles(Gdiplus::Graphics* g, double zoom);
    // A red dot in a white ring at p.
    void DrawPointMarker(Gdiplus::Graphics* g, const Gdiplus::PointF& p, double zoom);
    // The points times scale as one polyline; nothing for none.
    static void AddScaledLines(Gdiplus::GraphicsPath* path, const std::vector<Gdiplus::PointF>& points,
                               double scale);
    // The rectangle, ellipse or regular polygon of the settings' DrawShape
    // dragged from the press point b to the moving end a (or of the fixed
    // size at a), closed unless open. ratio is height / width for a fixed
    // ratio; one that is not a positive number counts as 1.
    static void BuildDragShapePath(Gdiplus::GraphicsPath* path, const Gdiplus::PointF& a, const Gdiplus::PointF& b,
                                   bool open, const CToolSettings& settings, double ratio);
    // An elliptical arc spanned by a drag from anchor to current (start and
    // sweep in radians; a sweep of 359 degrees or more is a closed ellipse).
    // width and height receive the ellipse's size.
    static void AddArcFromDrag(Gdiplus::GraphicsPath* path, const Gdiplus::PointF& current,
                               const Gdiplus::PointF& anchor, bool centred, double start, double sweep, double ratio,
                               double& width, double& height);

    // A shape drag moved more than 5 units on both axes (always true for a
    // fixed size or an item without tool settings; false while the second
    // corner is unset).
    bool IsShapeLargeEnough();
    // Something is drawn already, or a fixed-size shape follows the pointer.
    bool HasDrawingPreview(const CToolSettings& settings);
    // The height-to-width ratio of the settings, 1 when it is not a positive
    // number.
    static double GetDragShapeRatio(const CToolSettings& settings);

    // --- The preview while drawing and finishing a figure (ItemDrawingPath.cpp).
    // Adds to path what is being drawn towards the mouse point (the last
    // point of the path for (-1, -1)) in the pen type of the settings:
    // dragged shape, fractal edge, Bezier with its handles, Bezier fractal or
    // line. With useZoom the preview is in device units. New fractal values
    // come from the view context's engine; without one a segment that has
    // none yet is laid straight.
    void BuildDrawingPath(Gdiplus::Graphics* g, Gdiplus::GraphicsPath* path, const CToolSettings& settings,
                          bool useZoom, const Gdiplus::PointF& mouse, double zoom);
    // The preview of the Bezier-fractal pen: the pending curve (map units,
    // continuing the last curve smoothly when there is one) as a fractal
    // edge, its guide curve in red and its handles. Rivers and roads build
    // the curve in map units, every other type in device units.
    void DrawPendingBezierFractal(Gdiplus::GraphicsPath* path, CBezierSegment pending, const Gdiplus::PointF& mouse,
                                  Gdiplus::Graphics* g, const CToolSettings& settings, double zoom);
    // The click of the fractal and Bezier-fractal pens: the pending segment
    // becomes a fractal edge of the item path, the ring starts afresh (empty
    // without an engine). Returns the segment's end, (-1, -1) when nothing
    // was pending.
    Gdiplus::PointF CommitPendingFractalSegment(const CToolSettings& settings, std::mt19937* random);
    // Closes the figure being drawn back to the position in the manner of the
    // pen, ends the drawing state (stroke start, fractal ring), thins the
    // path with reduce (keeping anchors reduceRange apart) and redraws the
    // render cache. A shape drawn from corners (pen 6) is left to
    // RebuildShapeFromCorners.
    static constexpr double kFinishReduceRange = 0.6;
    void FinishDrawnFigure(Gdiplus::GraphicsPath* path, const CToolSettings& tool, bool reduce, bool snapped,
                           std::mt19937* random, double reduceRange = kFinishReduceRange);

    // --- Fractal edges (ItemFractal.cpp). The ring keeps up to five
    // variants of the fractal edges of the stroke being drawn, each one
    // value list per stroke segment. Operations that take an engine pointer
    // generate missing value lists from it; with none they generate nothing
    // and a segment without its list is laid straight (a Bezier as it is).
    // The list becomes [0, 0] refined by passes random midpoint passes of
    // amplitude 0.5, 0.25, ...: 2^passes + 1 values. At most 8 passes.
    static void GenerateFractalSegment(std::vector<double>& list, int passes, std::mt19937& random);
    // Steps the ring: back to an earlier variant (never onto the newest),
    // reset to one new variant, or forward (generating a new variant when
    // leaving the newest). An empty ring, or one whose current entry is not
    // one of its variants, is reset whatever the mode.
    void StepFractalVariant(int passes, int mode, std::mt19937& random);
    // Appends the fractal edge from p to q built from list index of the
    // current variant, displaced across the segment by the segment's length
    // (AutoAmplitude) or FractalAmplitude x scale, or, with fixedAmplitude,
    // by the length x 2 tan 15 degrees whatever the settings; a cardinal
    // spline when Tension is above 0.09, else lines. A missing list, or one
    // of fewer than two values, gives the straight line p-q.
    void AddFractalEdge(Gdiplus::GraphicsPath* path, const Gdiplus::PointF& p, const Gdiplus::PointF& q,
                        const CToolSettings& settings, int index, double scale, bool fixedAmplitude = false);
    // AddFractalEdge with list 0, the ring reset first when the current
    // variant has no list.
    void AddFractalSegment(Gdiplus::GraphicsPath* path, const Gdiplus::PointF& p, const Gdiplus::PointF& q,
                           const CToolSettings& settings, double scale, std::mt19937* random);
    // The segment a click from last to p adds to path by the pen: a
    // fractal edge (over the stroke points, or cut into them with
    // AutoSegment), a Bezier waiting for its handles, or lines; the fractal
    // pen then starts a fresh variant.
    void AddPenSegment(Gdiplus::GraphicsPath* path, const Gdiplus::PointF& last, const Gdiplus::PointF& p,
                       const CToolSettings& settings, std::mt19937* random);
    // One fractal edge per segment of the stroke points (times zoom), list i
    // for segment i, generating the lists that are missing.
    void SyncFractalSegments(Gdiplus::GraphicsPath* path, const CToolSettings& settings, double zoom,
                             std::mt19937* random);
    // The fractal edge along a Bezier segment from list index (always a
    // spline). With AutoSegment and no stroke points the curve is first cut
    // into pieces of about 100 units, piece i taking list i.
    void AddFractalBezier(Gdiplus::GraphicsPath* path, const CBezierSegment& curve, const CToolSettings& settings,
                          int index, std::mt19937* random);
    // AddFractalBezier with list 0, the ring reset first when the current
    // variant has no list.
    void AddFractalBezierEdge(Gdiplus::GraphicsPath* path, const CBezierSegment& curve,
                              const CToolSettings& settings, std::mt19937* random);
    const std::vector<FractalVariant>& GetFractalVariants() const { return m_fractalVariants; }
    int GetFractalVariantPos() const { return m_fractalVariantPos; }
    // The newest variant: stepping back stops before it.
    int GetFractalVariantStop() const { return m_fractalVariantStop; }

    // --- Random landmass fill (ItemRandomFill.cpp).
    // Scatters cells of MinSize over the drawn shape (the ellipse dragged
    // from the draw point to the position when DrawShape is 1), Density per
    // cent of them tried, groups touching cells and turns each group into a
    // smooth (or, with the fractal pen, fractal) closed outline with its base
    // path. Islands that overlap another are dropped; the others are
    // appended to the two lists, outline n with base path n.
    void GenerateRandomFill(std::vector<std::unique_ptr<Gdiplus::GraphicsPath>>& outlines,
                            std::vector<std::unique_ptr<Gdiplus::GraphicsPath>>& basePaths,
                            const CToolSettings& settings, std::mt19937& random);

    // --- Point editing (ItemPointEdit.cpp). Points compare by exact
    // equality. Within one figure every point has a role, found by one walk
    // over the points in order (WalkEditPoints).
    enum EditPointRole : uint8_t {
        ROLE_REPEAT = 0,    // equals the point before it: never matched, grabbed or drawn
        ROLE_START,         // a figure's start point (an anchor)
        ROLE_LINE,          // a line point (an anchor)
        ROLE_BEZIER_ANCHOR, // the end point of a curve
        ROLE_FIRST_HANDLE,  // the handle leaving the anchor before it
        ROLE_SECOND_HANDLE, // the handle entering the anchor after it
    };
    struct EditPointStep {
        EditPointRole role = ROLE_REPEAT;
        int state = 0;  // the walk's state after the point: 2 an outgoing handle may follow, 1 an anchor follows
    };
    // The roles of the points of one figure. With keepRepeats a point equal to
    // its predecessor is classified by its type like any other.
    static std::vector<EditPointStep> WalkEditPoints(const Gdiplus::PointF* points, const Gdiplus::BYTE* types,
                                                     int count, bool keepRepeats = false);
    // Selects the segment of the item path under p, or deselects it when it
    // is the one selected already; nothing under p clears the selection. The
    // grabbed point stays.
    void SelectSegmentAt(const Gdiplus::PointF& p);
    // Sets the figure-local segment indices from p on the item figure, by
    // the point-edit target: between path points, or between the control
    // points of the base figure; nothing for whole branches.
    void LocateSegmentInFigure(const Gdiplus::GraphicsPath& figure, const Gdiplus::GraphicsPath& baseFigure,
                               const Gdiplus::PointF& p);
    // Point i of the list also occurs in a further figure of it (see the
    // definition for the exact walk).
    static bool IsJunctionPoint(const Gdiplus::PointF* points, const Gdiplus::BYTE* types, int i, int count);
    // Appends every base-path point where branches meet, in path order.
    void CollectJunctionPoints(std::vector<Gdiplus::PointF>& out);
    int GetGrabbedSubpath() const { return m_grabbedSubpath; }
    int GetGrabbedSegmentStart() const { return m_grabbedSegmentStart; }
    int GetGrabbedSegmentEnd() const { return m_grabbedSegmentEnd; }
    int GetGrabbedSegmentLocalStart() const { return m_grabbedSegmentLocalStart; }
    int GetGrabbedSegmentLocalEnd() const { return m_grabbedSegmentLocalEnd; }
    // (old, new) position pairs of the item points moved by the last drag step.
    const std::vector<Gdiplus::PointF>& GetMovedPoints() const { return m_movedPoints; }

    // --- Dragging points, handles and segments (ItemPointDrag.cpp). Both
    // workers replace the content of the two figure paths they are given; a
    // figure that would keep fewer than two points stays as it was.
    // Path-point mode moves the grabbed anchor or handle g of the item figure
    // with the points that belong to it (and base points equal to g);
    // control-point mode moves the control point g of the base figure to
    // `to` and bends the item detail on both sides of it so that the
    // neighbouring control points stay.
    void MovePointInFigure(Gdiplus::GraphicsPath& figure, Gdiplus::GraphicsPath& baseFigure, bool controlPointMode,
                           const Gdiplus::PointF& g, const Gdiplus::PointF& from, const Gdiplus::PointF& to);
    // Turns a straight segment s..s+1 of the lists into a curve with handles
    // at one and two thirds; the end anchor keeps its flag bits. False when
    // s does not start a straight segment.
    static bool InsertCurveHandles(std::vector<Gdiplus::PointF>& points, std::vector<Gdiplus::BYTE>& types, int s);

    // --- Adding and deleting points and branches (ItemPointAdd.cpp).
    // Makes the item point under p a control point of the base path (the
    // first figure pair that accepts it).
    bool AddControlPoint(const Gdiplus::PointF& p);
    // The item point within 2 units of p (or its anchor, for a handle)
    // becomes a control point of the base figure, inserted before the next
    // control point along the item figure. False when there is none or it is
    // a control point already.
    bool AddControlPointInFigure(const Gdiplus::PointF& p, const Gdiplus::GraphicsPath& figure,
                                 Gdiplus::GraphicsPath& baseFigure);
    // Cuts the branch under p in two: the stretch from its start to p goes
    // to a (its control points to a2), the stretch from p to its end to b;
    // every other branch follows the half it touches (else b), each with its
    // size entries. The item itself is not changed; outputs are appended to.
    void SplitAtPoint(Gdiplus::GraphicsPath& a, Gdiplus::GraphicsPath& b, Gdiplus::GraphicsPath& a2,
                      Gdiplus::GraphicsPath& b2, std::vector<int>& sizesA, std::vector<int>& sizesB,
                      std::vector<int>& endSizesA, std::vector<int>& endSizesB, const Gdiplus::PointF& p);
    // Takes back the last control point of an item being drawn; returns the
    // dirty rectangle.
    Gdiplus::RectF RemoveLastDrawnPoint();
    // Drops the points between the anchors s and e; a curve's end anchor
    // becomes a line point (its flag bits kept).
    static void RemoveSegmentInterior(std::vector<Gdiplus::PointF>& points, std::vector<Gdiplus::BYTE>& types, int s,
                                      int e);

    // --- Deleting points, joining branches (ItemPointDelete.cpp). A refusal
    // with a reason changes nothing and hands the reason back through
    // refusal (when given) for the caller to show once the edit is over:
    // the item asks the user nothing.
    // Deletes the path point under the click (its Bezier handles with it) and
    // keeps the base path in step; refused on figures too small to lose a
    // point and, on open items, at junctions.
    bool DeletePathPoint(const Gdiplus::PointF& click, wxString* refusal);
    // Deletes the control point under the click from the base path; the item
    // path keeps its points. Refused for the ends of a figure and on paths of
    // too few control points.
    bool DeleteControlPoint(const Gdiplus::PointF& click, wxString* refusal);

    // --- Fractal edits of segments (ItemFractalEdit.cpp). A segment is the
    // run of points between the grabbed segment's whole-path start and end
    // anchors; the workers edit the point and type lists and return the
    // number of points of the new run, both ends counted (0 when the indices
    // name no run of whole segments of one figure: nothing changed).
    // Replaces the run with one new fractal edge between its ends (a fresh
    // variant; in pieces of about 100 units with AutoSegment).
    int RefractalizeSegment(const CToolSettings& settings, std::vector<Gdiplus::PointF>& points,
                            std::vector<Gdiplus::BYTE>& types);
    // Gives every segment of the run a fractal edge of its own, lines as
    // lines and curves as curves; segments of 5 units or less stay plain.
    int ApplyNestedFractalToRange(const CToolSettings& settings, std::vector<Gdiplus::PointF>& points,
                                  std::vector<Gdiplus::BYTE>& types);
    // Whether s .. e is a run of whole segments of one figure of the lists.
    static bool IsSegmentRun(const std::vector<Gdiplus::BYTE>& types, int s, int e);

    // --- Edit-point markers and selection drawing (ItemSelectionDrawing.cpp).
    // The markers of one item-path figure in device units (map x zoom).
    struct PathPointMarkers {
        Gdiplus::GraphicsPath redSquares{Gdiplus::FillModeWinding};
        Gdiplus::GraphicsPath redDiamonds{Gdiplus::FillModeWinding};
        Gdiplus::GraphicsPath whiteSquares{Gdiplus::FillModeWinding};
        Gdiplus::GraphicsPath whiteDiamonds{Gdiplus::FillModeWinding};
        std::vector<Gdiplus::RectF> handleCircles;
        std::vector<std::pair<Gdiplus::PointF, Gdiplus::PointF>> handleLines;
        std::vector<Gdiplus::PointF> segment;  // the grabbed segment's points; empty for none
    };
    // With within (device units) given, the point markers that lie wholly
    // outside it are left out: they would draw nothing there.
    void BuildPathPointMarkers(const Gdiplus::GraphicsPath& figure, int index, double zoom, PathPointMarkers& out,
                               const Gdiplus::RectF* within = nullptr);
    // The markers of one base-path figure: circles by kind, and the lines from
    // a grabbed control point to its neighbours.
    struct ControlPointMarkers {
        Gdiplus::GraphicsPath plain{Gdiplus::FillModeWinding};
        Gdiplus::GraphicsPath grabbed{Gdiplus::FillModeWinding};
        Gdiplus::GraphicsPath junctions{Gdiplus::FillModeWinding};
        Gdiplus::GraphicsPath grabbedJunctions{Gdiplus::FillModeWinding};
        std::vector<std::pair<Gdiplus::PointF, Gdiplus::PointF>> lines;
        std::vector<Gdiplus::PointF> segment;
    };
    void BuildControlPointMarkers(const Gdiplus::GraphicsPath& figure, const Gdiplus::GraphicsPath& baseFigure,
                                  int index, const std::vector<Gdiplus::PointF>& junctions, double zoom,
                                  ControlPointMarkers& out, const Gdiplus::RectF* within = nullptr);
    void DrawPathPointMarkers(Gdiplus::Graphics* graphics, const Gdiplus::GraphicsPath& figure, int index,
                              double zoom, const Gdiplus::RectF* within = nullptr);
    void DrawControlPointMarkers(Gdiplus::Graphics* graphics, const Gdiplus::GraphicsPath& figure,
                                 const Gdiplus::GraphicsPath& baseFigure, int index,
                                 const std::vector<Gdiplus::PointF>& junctions, double zoom,
                                 const Gdiplus::RectF* within = nullptr);
    // The width the picked branch is highlighted with: its size entry (the
    // larger of start and end size when both lists match), the stroke width
    // when the lists do not hold the branch.
    double GetCurrentBranchWidth();
    // The four corners of the selection box at the item's angle: top-left,
    // top-right, bottom-right, bottom-left.
    std::vector<Gdiplus::PointF> GetSelectionBoxCorners() const;

    // --- Picture fills (ItemTexture.cpp).
    // Fills path with the texture's picture (looked up by name and folder in
    // any art set) as the tile of a texture brush: the picture scaled by
    // Scale / 100 x scale, faded by Opacity and coloured through the blend
    // mode with the texture's colour (with tint) or opaque black (without).
    // area is the size of the shape in drawing units: at angle 0, when the
    // scaled picture covers a square of the larger side times sqrt(2), the
    // tile is only that square of the picture's top-left part. The tiling
    // starts at origin and turns by the texture's angle about the centre of
    // the item (of path with pivotOnPath), taken from the top-left corner of
    // its unrotated bounds. A tile larger than both that square and the
    // picture's own size is cut to the larger of the two (its top-left part
    // at the same scale), and to kMaxTextureTile pixels a side; a tile that
    // cannot be made draws nothing. A picture missing from the library
    // paints the broken-link hint; without a library nothing is drawn.
    static constexpr int kMaxTextureTile = 8192;
    void FillWithTexture(bool tint, CPictureLibrary* library, const Gdiplus::PointF& origin,
                         const CTextureProp& texture, Gdiplus::Graphics* g, double scale, Gdiplus::SizeF area,
                         Gdiplus::GraphicsPath* path, bool pivotOnPath);
    // Fills the region with the texture's picture (scale and colouring as
    // above, no angle; the tile is cut as above, the square taken from the
    // region's bounds), the tiling moved by minus origin. A missing picture
    // paints the broken-link hint.
    void FillRegionWithTexture(bool tint, CPictureLibrary* library, const Gdiplus::PointF& origin,
                               const CTextureProp& texture, Gdiplus::Graphics* g, double scale,
                               Gdiplus::Region* region);
    // Draws the image file with its top-left corner at position, scaled by
    // scale and faded to opacityPercent, within the clip path (the graphics'
    // clip is back as it was afterwards). A file that cannot be read paints
    // the broken-link hint over the clip path.
    static void DrawPictureFileClipped(int opacityPercent, const wxString& file, const Gdiplus::PointF& position,
                                       Gdiplus::Graphics* g, Gdiplus::GraphicsPath* clip, double scale);

    // --- Notes (ItemLabels.cpp).
    // One rich-text document: the first note's title as its first paragraph
    // and its content, then each further note spliced in with its title.
    // Titles are escaped. Empty for no notes.
    static std::wstring MergeNotesToRichText(const std::vector<CItemNote>& notes);

    // --- Outlines, offsets and wall notches (ItemOutlines.cpp). Angle lists
    // hold one list of vertex directions (radians) per figure; entry i of a
    // list belongs to point i of its figure, and a missing entry counts as
    // 0. The nesting of a figure is the number of the path's other figures
    // that contain its last point: even counts are solid figures, odd
    // counts holes.
    using AngleLists = std::vector<std::vector<double>>;
    // Figure choices of SelectFiguresByNesting.
    enum NestingChoice : int { NESTING_HOLES = 0, NESTING_SOLIDS = 1, NESTING_ALL = 2 };
    // Border choices of the offsets: the shape shrunk by half the width, grown
    // by half the width, or both (the inner border first).
    enum OffsetBorder : int { OFFSET_INNER = 0, OFFSET_OUTER = 1, OFFSET_BOTH = 2 };
    // The outline's pen reset for a thin preview: width 2 x width, colour
    // Color without its opacity when the outline is shown, else opaque black.
    static void SetupOutlinePen(Gdiplus::Pen* pen, const COutlineProp& outline, double width);
    // Strokes path with the outline (colour with opacity, Size x scale, its
    // dash style, round caps and joins) when the outline is shown, a drag is
    // under way, the item is selected in the edit-shape tool, or force is
    // set. Hidden outlines, drags and edits draw the thin preview pen.
    void DrawOutline(Gdiplus::Graphics* graphics, const Gdiplus::GraphicsPath* path, const COutlineProp& outline,
                     bool force, double scale);
    // output becomes the figures of source of the chosen nesting, in order.
    static void SelectFiguresByNesting(const Gdiplus::GraphicsPath* source, Gdiplus::GraphicsPath* output,
                                       int choice);
    // output becomes the chosen offset borders of every figure of source:
    // each figure's band of the width, the outer border of a solid figure
    // being its larger and of a hole its smaller one.
    static void OffsetOutlinePath(const Gdiplus::GraphicsPath* source, Gdiplus::GraphicsPath* output, int border,
                                  double width);
    // OffsetOutlinePath with the notches of the vertex path's figure k
    // added to source figure k before the borders are taken. With keepShape
    // the shape itself is kept instead: the outer border choice gives the
    // solid figures and the deepest holes united with all notches, the inner
    // one the other holes (those directly inside an outer figure with the
    // notches cut out).
    void OffsetOutlineWithNotches(const Gdiplus::GraphicsPath* source, const Gdiplus::GraphicsPath* vertices,
                                  const AngleLists* angles, Gdiplus::GraphicsPath* output,
                                  const CWallBandProp& wall, double width, double scale, int border,
                                  bool keepShape);
    // Appends one notch per point of the figure: a circle (NotchShape not
    // 0) or a square turned to the point's direction, (2 x NotchSize +
    // bandWidth) x scale across, each its own figure. A point equal to the
    // one before it is skipped; on items other than closed shapes so is a
    // point already visited. Every point is added to visited.
    void AddVertexNotches(Gdiplus::GraphicsPath* output, const Gdiplus::GraphicsPath* figure,
                          const std::vector<double>& angles, std::vector<Gdiplus::PointF>& visited,
                          const CWallBandProp& wall, double scale, int bandWidth);
    // With ShowNotches set: the notches of every figure k of source that
    // has an angle list (list first + k), one visited list for all figures,
    // the band as wide as the wall with its outline.
    void AddWallNotches(Gdiplus::GraphicsPath* output, const Gdiplus::GraphicsPath* source, const AngleLists* angles,
                        const CWallBandProp& wall, int first, double scale);
    // The same with the band of figure k as wide as widths[k] plus the
    // outline (the wall Size for a figure without an entry).
    void AddWallNotchesBySegment(Gdiplus::GraphicsPath* output, const Gdiplus::GraphicsPath* source,
                                 const AngleLists* angles, const CWallBandProp& wall,
                                 const std::vector<int>& widths, double scale, int first);

    // --- The wall band of closed areas, pools and corridors (ItemWalls.cpp).
    // Draws the band of the wall record along itemPath (a closed shape's
    // own outline, Size x scale wide; for other items bandPath, which the
    // fill clip is cut out of in place): the first (inner) and second
    // (outer) stroke with the notches at the vertices, then the texture or
    // the solid fill, then the outline (0.15 x Size x scale). outlineOnly
    // draws the outline alone, whether shown or not. mirrored and local are
    // handed to the textured band; local is also the stroke's clip to view.
    // Nothing is drawn for a size below 0.0001 either way.
    void DrawWallBand(Gdiplus::Graphics* graphics, const Gdiplus::GraphicsPath* itemPath,
                      Gdiplus::GraphicsPath* bandPath, const Gdiplus::GraphicsPath* vertexPath,
                      const AngleLists* angles, double scale, const Gdiplus::PointF& origin,
                      const Gdiplus::SizeF& size, const Gdiplus::GraphicsPath* fillClip,
                      const Gdiplus::GraphicsPath* firstStrokeClip, const Gdiplus::GraphicsPath* secondStrokeClip,
                      const CWallBandProp& wall, const CShadowProp& firstStroke, const CShadowProp& secondStroke,
                      bool mirrored, bool outlineOnly, bool local);

    // --- The wall item's body and notches (ItemWalls.cpp).
    // One wall branch as BuildWallOutlines leaves it: its centre line with
    // the ends extended under their join caps, its stroke outline, its width
    // (map units) and its end points before and after the extension.
    struct WallFigure {
        std::unique_ptr<Gdiplus::GraphicsPath> centre;
        std::unique_ptr<Gdiplus::GraphicsPath> outline;
        int size = 0;
        Gdiplus::PointF first, last;                  // before the extension
        Gdiplus::PointF extendedFirst, extendedLast;  // after it
    };
    // The branch bands of a linear item: every figure of path (flattened,
    // in drawing units) as a WallFigure of its size x scale (fallbackSize
    // for a figure without an entry). Where figures meet end to end, the
    // centre line of a branch that meets one at least as wide runs on
    // |sin(angle between them)| x the other's half width past the shared
    // point. The band outlines are the strokes (flat ends, miter joins) of
    // those lengthened lines with extendedBands, else of the branches' own
    // lines; outlines (when given) receives their union.
    static void BuildBranchBands(const Gdiplus::GraphicsPath* path, const std::vector<int>& sizes, int fallbackSize,
                                 double scale, bool extendedBands, Gdiplus::GraphicsPath* outlines,
                                 std::vector<WallFigure>& figures);
    // Reorders the branches so that one running into a wider one's band (or
    // into the band of one it shares no end with) comes before it, and is
    // painted under it: at most four moves per position, a move never
    // undoing the one before.
    static void OrderBranchesForPainting(std::vector<WallFigure>& figures);
    // Widens every figure of path (flattened, in drawing units) by its
    // branch size x scale. Where figures meet end to end, the end of a
    // branch that meets one at least as wide is capped: its stroke runs on
    // |sin(angle between them)| x the other's half width past the shared
    // point, so that corners close; a size of 0 or less gets no cap (and no
    // band). A figure without a size entry takes the wall Size. outlines
    // receives the union of the stroke outlines, body the outlines with the
    // notches of edgePath minus the cut-outs; figures lists the branches,
    // unless outlineOnly reordered so that a branch running into a wider
    // one's body comes before it (and is painted under it).
    void BuildWallOutlines(const Gdiplus::GraphicsPath* path, const std::vector<int>& sizes,
                           const Gdiplus::GraphicsPath* edgePath, const AngleLists* edgeAngles,
                           const Gdiplus::GraphicsPath* cutOuts, double scale, Gdiplus::GraphicsPath* outlines,
                           Gdiplus::GraphicsPath* body, std::vector<WallFigure>& figures,
                           const CWallBandProp& wall, bool outlineOnly);
    // Draws the wall's body: unless outlineOnly its stroke (an outer shadow
    // of the body), then every branch's textured band along its centre line
    // or the solid fill of the outlines, both without the cut-outs; then the
    // outline (0.15 x Size x scale, for wall items the outline's Size x
    // scale) when shown or outlineOnly. origin and extent are the item's
    // bounds in drawing units; nothing is drawn for an extent below 0.0001.
    void DrawWallBody(Gdiplus::Graphics* graphics, const Gdiplus::GraphicsPath* path,
                      const Gdiplus::GraphicsPath* edgePath, const AngleLists* edgeAngles,
                      const Gdiplus::GraphicsPath* cutOuts, double scale, const Gdiplus::PointF& origin,
                      const Gdiplus::PointF& extent, const CWallBandProp& wall, const std::vector<int>& sizes,
                      const CShadowProp& shadow, bool mirrored, bool outlineOnly, bool local);
    // Draws a notch at every point of the list (drawing units): filled with
    // the wall's fill (and texture, turned to the point) unless outlineOnly,
    // outlined when the outline is shown or outlineOnly. A point in drawn, or
    // equal to the one before it, gets none; every point goes into drawn.
    // The wall record's texture angle is changed.
    void DrawNotches(Gdiplus::Graphics* graphics, const std::vector<Gdiplus::PointF>& points,
                     const std::vector<double>& angles, std::vector<Gdiplus::PointF>& drawn, CWallBandProp& wall,
                     double zoom, int bandWidth, bool outlineOnly);
    // With ShowNotches set, DrawNotches over every figure's points with one
    // drawn list for all: band width GetWidthWithOutline for corridors and
    // closed areas, widths[i] plus the outline Size for walls.
    void DrawOutlineNotches(Gdiplus::Graphics* graphics, const std::vector<std::vector<Gdiplus::PointF>>& points,
                            const AngleLists& angles, const CWallBandProp& wall, bool outlineOnly, double zoom);
    // The shapes DrawOutlineNotches fills, each its own figure, appended to
    // out; nothing unless ShowNotches is set.
    static void AppendOutlineNotchShapes(Gdiplus::GraphicsPath* out,
                                         const std::vector<std::vector<Gdiplus::PointF>>& points,
                                         const AngleLists& angles, const CWallBandProp& wall, double zoom);
    // Point i of points needs no notch of its own: it repeats the point
    // before it or one already in drawn.
    static bool NotchDrawnBefore(const std::vector<Gdiplus::PointF>& points, size_t i,
                                 const std::vector<Gdiplus::PointF>& drawn);
    void DrawWallNotches(Gdiplus::Graphics* graphics, const std::vector<std::vector<Gdiplus::PointF>>& points,
                         const AngleLists& angles, const CWallBandProp& wall, const std::vector<int>& widths,
                         double zoom, bool outlineOnly);
    // The pen that outlines bands (BuildStrokeOutline): its width, mitred
    // joins (the library's limit) and flat ends; its colour is never drawn.
    static std::unique_ptr<Gdiplus::Pen> NewMitredPen(double width);
    // Adds to path the notch at p: a circle of diameter side (shape not 0)
    // or a square of that side turned by angle (radians) about p.
    static void AddNotchShape(Gdiplus::GraphicsPath* path, const Gdiplus::PointF& p, double angle, double side,
                              int shape);

    // === The virtual operations, in slot order. ==========================

    // --- 0 to 85: item operations.
    // 0: a new item of the same concrete class assigned from this one; the
    // caller owns it. Null in the base.
    virtual CItem* Clone() const;
    // 1: true only for the landmass that holds the whole map.
    virtual bool IsBaseLandmass() const;
    // 2: moves the item so that the centre of its path lies on p (refreshed
    // with centred); nothing without a path.
    virtual void MoveCenterTo(const Gdiplus::PointF& p, bool centred);
    // 3: turns the item about its centre by the angle the pointer swept from
    // from to to (snapped to steps of 15 degrees while Shift is held).
    virtual Gdiplus::RectF RotateByDrag(const Gdiplus::PointF& from, const Gdiplus::PointF& to, bool dragInProgress);
    // 4: turns the item by degrees about *about when aboutGiven is set, else
    // about its centre.
    virtual Gdiplus::RectF Rotate(const Gdiplus::PointF* about, bool dragInProgress, bool aboutGiven, double degrees);
    // 5: mirrors the item about its centre; the angle stays.
    virtual Gdiplus::RectF Flip(bool horizontal, bool vertical);
    // 6: mirrors the item about axis.
    virtual Gdiplus::RectF FlipAbout(bool horizontal, bool vertical, const Gdiplus::PointF& axis);
    // 7: one resize step by the active handle, keeping the opposite corner
    // or edge in place; passOn is handed to ApplyTransform.
    virtual Gdiplus::RectF ResizeByHandle(const Gdiplus::PointF& from, const Gdiplus::PointF& to, bool keepRatio,
                                          bool dragInProgress, bool passOn);
    // 8: one drag step: resize, rotate or move, as BeginDrag decided.
    virtual Gdiplus::RectF Drag(const Gdiplus::PointF& from, const Gdiplus::PointF& to, bool keepRatio,
                                bool dragInProgress);
    // 9: Drag in the base; parent items drag their selected children. quick,
    // withChildren and owner are for those.
    virtual Gdiplus::RectF DragSelected(const Gdiplus::PointF& from, const Gdiplus::PointF& to, bool keepRatio,
                                        bool dragInProgress, bool quick, bool withChildren, CItem* owner);
    // 10: one step of dragging the grabbed point (with the points that
    // belong to it, or a control point bending the detail around it); the
    // render cache is redrawn. The dirty rectangle covers the path (the box
    // for control points) before and after, grown by the stroke width + 5.
    virtual Gdiplus::RectF DragGrabbedPoint(const Gdiplus::PointF& from, const Gdiplus::PointF& to,
                                            bool dragInProgress);
    // 11: starts a stroke at p.
    virtual void BeginStroke(const Gdiplus::PointF& p);
    // 12: replaces the stroke points.
    virtual void SetStrokePoints(const std::vector<Gdiplus::PointF>& points);
    // 13: moves the grabbed segment within one figure and its base figure.
    virtual void DragSegmentInSubpath(Gdiplus::GraphicsPath* figure, Gdiplus::GraphicsPath* baseFigure,
                                      const Gdiplus::PointF& from, const Gdiplus::PointF& to, bool dragInProgress);
    // 14: one step of dragging the grabbed segment (of the grabbed figure
    // only; nothing for the control-points target, (0, 0, 0, 0)); the render
    // cache is redrawn. The dirty rectangle as for a point.
    virtual Gdiplus::RectF DragGrabbedSegment(const Gdiplus::PointF& from, const Gdiplus::PointF& to,
                                              bool dragInProgress);
    // 15: linear items start a new branch.
    virtual void StartFigure();
    // 16, 17: the item (or child) hit at p.
    virtual CItem* HitItem(const Gdiplus::PointF& p, int typeCode, CItem* preferred);
    virtual CItem* HitItemPart(const Gdiplus::PointF& p, const Gdiplus::PointF& q, int typeCode, int& part);
    // 18: grows r by the automatic label and the extra extent.
    virtual void AddDrawnExtent(Gdiplus::RectF& r);
    // 19 to 21: fractal edits: the grabbed segment gets a new random
    // fractal edge, a fractal edge on each of its pieces, or becomes straight,
    // and stays grabbed spanning the new edge; without a grabbed segment every
    // segment between control points of every figure is edited and the grab
    // ends. The base path stays. Always true; dirty covers before and after.
    virtual bool ApplyRandomFractal(CPointsEditToolSettings settings, Gdiplus::RectF& dirty);
    virtual bool ApplyNestedFractal(CPointsEditToolSettings settings, Gdiplus::RectF& dirty);
    virtual bool RemoveFractal(CPointsEditToolSettings settings, Gdiplus::RectF& dirty);
    // 22, 23: parent items empty their selected-children list, append all
    // their children.
    virtual void ClearSelectedChildren();
    virtual void CollectChildren(std::vector<CItem*>& out);
    // 24: items drawn by dragging a shape rebuild their paths from the
    // position and the draw point.
    virtual void RebuildShapeFromCorners();
    // The banded lines' form of it (walls, city walls): the dragged shape is
    // a ring, its path closed as the drag showed it; the base path takes the
    // same shape open.
    void RebuildRingFromCorners();
    // 25: joins a linear path onto a host figure.
    virtual bool JoinPathEnds(Gdiplus::GraphicsPath* hostPath, Gdiplus::GraphicsPath* hostBasePath,
                              Gdiplus::GraphicsPath* joinPath, Gdiplus::GraphicsPath* joinBasePath, bool atEnd,
                              bool connect, bool unused, bool& figuresFirst, bool& reversed);
    // 26: selects or deselects the item and takes over the view context. A
    // hidden item, or one the context's select-by-type filter leaves out, is
    // deselected instead (and loses its grab). A first selection refits the
    // box, a deselection clears the grab. On a closed item a repeated click
    // of the select or transform tool (the item was selected at this and at
    // the previous call) picks the figure under the cursor, or releases the
    // one picked; any other call clears the pick. The transform tool then
    // starts a drag at p, the edit-shape tool a point drag. A change of the
    // selection with the edit-shape tool involved redraws the render cache.
    virtual void SetSelected(bool select, const Gdiplus::PointF& p, const CViewContext& context);
    // 27: the same for items whose figures are branches: the grab survives
    // the filter, the drag operation stays, and the pick concerns every
    // geometry kind, a branch being picked when there are several.
    virtual void SetSelectedBranched(bool select, const Gdiplus::PointF& p, const CViewContext& context);
    // 28: removes the current figure (with its base figure) of an open or
    // closed item; the pick is cleared.
    virtual void RemoveCurrentBranch();
    // 29, 30: the properties record to show for the selection; the item's
    // own record (owned by the item).
    virtual CItemProperties* GetSelectionProperties(std::vector<int>& ids);
    virtual CItemProperties* GetProperties();
    // The item's own record as it is kept, for reading what the item never
    // derives (its name): GetProperties first brings the derived fields up
    // to date, which is work a reader of the name alone need not pay for.
    virtual const CItemProperties* ReadKeptProperties();
    // Whether the layers tree names the item by what it holds rather than by
    // its record's name (a label by its text, a link by the file it opens);
    // when it does and name is not null, name becomes that name.
    virtual bool GetContentName(wxString* /*name*/) const { return false; }
    // 31: the cursor number of the box handle under p, 0 when none.
    virtual int HitBoxHandle(const Gdiplus::PointF& p, bool& onRotate);
    // 32: adds a clicked point to the item being drawn.
    virtual void AddDrawingPoint(const Gdiplus::PointF& p);
    // Takes back the last segment drawn (a line, or a Bezier curve with its
    // handles) from the item path and its base path, when each holds more
    // than one point; a path left with its start alone empties, so that the
    // item keeps only its first point. Returns the union of the bounds
    // before and after ((0, 0, 0, 0) when nothing went).
    virtual Gdiplus::RectF UndoLastSegment();
    // 33: draws the item; quick draws the outline only (to measure), intoCache
    // draws shifted by minus the top-left corner of GetBounds(false).
    virtual void Draw(Gdiplus::Graphics* graphics, bool quick, bool intoCache, double zoom);
    // 34: writes the item for the SVG export.
    virtual void WriteSvg(CSVGWriter& svg, double scale);
    // 35 to 38: hit tests.
    virtual bool HitTestAtCursor(const CViewContext& context);
    virtual bool HitTest(const Gdiplus::PointF& p, const CViewContext& context);
    // A rectangle outside which HitTest under the context answers false at
    // every point, so that a search passes over items far from its points
    // before their full test. False when the item cannot tell (every point
    // takes the full test); here always.
    virtual bool GetHitReach(const CViewContext& context, Gdiplus::RectF& reach);
    // For an item whose hit reach grows as the view zooms out: a rectangle
    // that holds GetHitReach at every zoom once grown by GetHitZoomMargin
    // under the context, so that a parent's index keeps it where that
    // rectangle lies and a search by point grows its points by the margin.
    // False when the item tells none (the base).
    virtual bool GetZoomlessHitReach(Gdiplus::RectF& /*reach*/) { return false; }
    // The zoom's part of the hit reach under the context, beyond
    // GetZoomlessHitReach; the same for every item of the type.
    virtual double GetHitZoomMargin(const CViewContext& /*context*/) { return 0; }
    // The point lies on the item's own walls (the wall band of a walled
    // area), where an opening placed at it is set into the item; false for
    // an item without walls of its own.
    virtual bool IsOnOwnWalls(const Gdiplus::PointF&) { return false; }
    // False when GetHitReach holds none of the points: HitTest under the
    // context answers false at each of them.
    bool MayHitAny(std::initializer_list<Gdiplus::PointF> points, const CViewContext& context);
    virtual bool IntersectsRect(const Gdiplus::RectF& r);
    virtual bool ContainsPoint(const Gdiplus::PointF& p);
    // 39
    virtual bool IsSelected() const;
    // 40: the last point of the item path; the position for an item of one
    // point; (-1, -1) for none.
    virtual Gdiplus::PointF GetLastPoint();
    // 41: draws the render cache of a shown item at its bounds, building the
    // cache first when the slot holds none.
    virtual void DrawCached(Gdiplus::Graphics* graphics);
    // Where DrawCached puts the cached picture on the map (the picture's
    // size at the bounds' corner; a parent's composite at the whole units of
    // its total bounds). False while there is no picture (DrawCached builds
    // it first).
    virtual bool GetCachedPictureRect(Gdiplus::RectF& out);
    // 42: after an undo or redo step (ids of the step's items, null for all;
    // the step's undo action and subject codes) rebuilds the render cache
    // when the step may have changed the item's look (a join that names no
    // items every open line's); area is the clip.
    virtual void RefreshIfAffected(const std::vector<int>* ids, int action, int subject, const Gdiplus::RectF& area);
    // 43: applies m to the item path, the base path and the selection box;
    // with refresh the render cache is rebuilt. A pure translation moves
    // valid cached bounds; any other matrix invalidates them and marks the
    // outline dirty.
    virtual Gdiplus::RectF Transform(const Gdiplus::Matrix& m, bool refresh);
    // 44: TransformPlacement when placementOnly, else Transform;
    // withChildren is for parent items.
    virtual Gdiplus::RectF ApplyTransform(const Gdiplus::Matrix& m, bool withChildren, bool refresh,
                                          bool placementOnly);
    // 45: parent items transform their children.
    virtual void TransformChildren(const Gdiplus::Matrix& m, bool refresh, bool placementOnly);
    // 46: Transform in the base; features and labels move their anchor and
    // scale instead of distorting.
    virtual Gdiplus::RectF TransformPlacement(const Gdiplus::Matrix& m, bool refresh);
    // 47: the Reduce Points command: the item path loses the line points
    // lying closer than tolerance to the last point kept, control points
    // stay. The counts before and after; dirty covers both bounds. True when
    // points went.
    virtual bool ReducePoints(int& countBefore, int& countAfter, Gdiplus::RectF& dirty, double tolerance);
    // 48: the number of points of the item path; an empty path counts the
    // position when that is set; 0 without a path.
    virtual int GetPointCount();
    // 49, 50
    virtual Gdiplus::PointF GetPosition() const;
    virtual void SetPosition(const Gdiplus::PointF& p);
    // 51: merges another item of the same kind into this one: a closed
    // item through CombineShape (operation and extra, a progress dialog,
    // handed on), an open one through MergeOpenPath; then the full refresh.
    // False, with nothing changed, when the result would hold no points.
    virtual bool MergeItem(CItem* incoming, int operation, void* extra);
    // 52: nothing overrides or calls it.
    virtual void NoOpHook();
    // 53: combines the item's shape with another (0 union, 1 intersection,
    // 2 the item minus the other).
    virtual bool CombineShape(Gdiplus::GraphicsPath* path, Gdiplus::GraphicsPath* basePath, int operation,
                              wxProgressDialog* progress);
    // 54: takes in the figures of an open path (with its base path, size
    // lists and stroke width): every crossing of a figure of the item with
    // one of the path becomes a point of both (snapped onto a figure's end
    // lying closer than that end's width) and a control point; the figures
    // and size lists are appended. The caller refreshes.
    virtual void MergeOpenPath(Gdiplus::GraphicsPath* path, Gdiplus::GraphicsPath* basePath,
                               const std::vector<int>& sizes, const std::vector<int>& endSizes, double width);
    // 55, 56: snap p to the item's outline or edge; p receives the result.
    virtual Gdiplus::PointF SnapToOutline(Gdiplus::PointF& p);
    virtual Gdiplus::PointF SnapToEdge(Gdiplus::PointF& p);
    // 57, 58: selection and edit-point drawing.
    virtual void DrawSelection(Gdiplus::Graphics* graphics, int which, double zoom);
    virtual Gdiplus::RectF DrawEditPoints(Gdiplus::Graphics* graphics, int which, double zoom);
    // 59: the item's bounds, unturned when asked.
    virtual Gdiplus::RectF GetBounds(bool unrotated);
    // With 59: a box that holds GetBounds(false), for a search that only
    // rules out the items far from what it looks for before it measures the
    // others: the bounds here; an item whose bounds cost much to measure
    // answers a wider box it makes cheaply while they are not measured yet.
    virtual Gdiplus::RectF GetOuterBounds() { return GetBounds(false); }
    // The bounds of what the item draws of itself where it stands, without
    // lines it draws on across the map (a windrose's rays of Map Edge or
    // Border reach): what a paste places. GetBounds(false) here.
    virtual Gdiplus::RectF GetOwnBounds() { return GetBounds(false); }
    // 60: the bounds of the selection box at the item's angle.
    virtual Gdiplus::RectF GetSelectionBoxRect();
    // Whether GetSelectionBoxRect changes only with the selection box (whose
    // stamp then says when it may have changed); false for a type that
    // measures it otherwise.
    virtual bool SelectionBoxRectFollowsTheBox() const { return true; }
    // 61: the bounds of the flattened item path (turned back by the angle
    // when unrotated is set); GetBounds for point-anchored items.
    virtual Gdiplus::RectF GetOutlineBounds(bool unrotated);
    // 62: GetBounds(false); parent items add their children.
    virtual Gdiplus::RectF GetTotalBounds();
    // 63: what the item draws beyond its bounds.
    virtual Gdiplus::RectF GetExtraExtent();
    // 64: the widest stroke of the item.
    virtual double GetStrokeWidth();
    // 65 to 68: per-branch widths of linear items.
    virtual std::vector<int> GetBranchSizes();
    virtual std::vector<int> GetBranchEndSizes();
    virtual void SetBranchSizes(const std::vector<int>& sizes);
    virtual void SetBranchEndSizes(const std::vector<int>& sizes);
    // 69: nothing overrides or calls it.
    virtual bool NoOpQuery();
    // 70: appends the item path to out (not connected).
    virtual void AppendPathTo(Gdiplus::GraphicsPath* out, bool flag);
    // Appends the outline the measure tool measures to out: the item path
    // in the base.
    virtual void AppendMeasuredOutline(Gdiplus::GraphicsPath* out);
    // Whether a move of the item alone snaps its centre to a cell centre
    // (or a guideline), in either grid mode, rather than its edges; no in
    // the base.
    virtual bool SnapsCentreWhenMoved() const { return false; }
    // 71: the item path (the drawn geometry); null in the base.
    virtual Gdiplus::GraphicsPath* GetPath();
    // 72
    virtual Gdiplus::GraphicsPath* GetBasePath();
    // 73: the item path and the base path become copies of the given ones
    // (null empties); then the full refresh after a geometry change.
    virtual void ReplacePaths(const Gdiplus::GraphicsPath* path, const Gdiplus::GraphicsPath* basePath);
    // 74: the area centroid of path (the item path when null); open figures
    // of up to 24 points are widened to a band 20 wide first. (-1, -1)
    // without a path.
    virtual Gdiplus::PointF GetCenter(Gdiplus::GraphicsPath* path);
    // 75
    virtual void SetTextureSource(CPictureLibrary* library);
    // The libraries the type's items draw from (the row's pictures): the
    // texture library, the symbol library, both or neither. Not owned.
    void TakePictureLibraries(CPictureLibrary* symbols, CPictureLibrary* textures);
    // 76: stores the cache slot and gives the item a new id, which it returns.
    virtual int AttachRenderCache(Gdiplus::Bitmap** slot);
    // 77
    virtual bool HitAnchor(const Gdiplus::PointF& p);
    // 78: redraws the render-cache bitmap, only inside clip when the clip is
    // not empty and the bitmap keeps its size.
    virtual void UpdateRenderCache(bool quick, const Gdiplus::RectF& clip);
    // 79: parent items rebuild what they derive from their children (their
    // composite) over area, in map units; an empty area (width or height 0)
    // asks for the whole. flag and status are for the parent base, which
    // renders its own cache with them; riversTouched is read by no body.
    virtual void RebuildComposite(bool flag, const wxString& status, bool riversTouched = false,
                                  const Gdiplus::RectF& area = Gdiplus::RectF(0, 0, 0, 0));
    // Whether rendering the own cache (over an area) also rebuilds the
    // composite (over that area): a refit that runs both then makes it once.
    virtual bool OwnCacheMakesComposite() const { return false; }
    // 80: mouse press of a drag: point editing first, then a box handle,
    // the rotate handle or a move. True when the press started a resize, a
    // rotation or a point drag.
    virtual bool BeginDrag(const Gdiplus::PointF& p);
    // 81: grabs an edit point or segment for a point drag.
    virtual bool BeginPointDrag(const Gdiplus::PointF& p);
    // 82
    virtual Gdiplus::PointF GetGrabbedPoint() const;
    // 83: converts the geometry between projections. Returns the number of
    // points not carried as they lay: those that could not be carried and
    // kept their places, and those beyond the target's globe (past a pole)
    // that were set on its edge.
    virtual int Reproject(CBaseProjection& from, CBaseProjection& to);
    // 84: drags the handle of the pending Bezier.
    virtual void DragBezierHandle(const Gdiplus::PointF& p);
    // 85: the section of the outline between a and b.
    virtual void GetOutlineSection(Gdiplus::GraphicsPath* out, Gdiplus::GraphicsPath* outBase,
                                   const Gdiplus::PointF& a, const Gdiplus::PointF& b, Gdiplus::GraphicsPath* extra1,
                                   Gdiplus::GraphicsPath* extra2);

    // --- 86 to 131: answered by parent items; neutral here.
    virtual int GetChildCount();
    virtual bool AreChildrenShown();
    virtual bool HasSelectedChildren();
    virtual bool HasSelectedGrandchildren();
    virtual CItem* GetFirstSelectedChild();
    virtual CItem* GetNextSelectedChild(CItem* child);
    virtual CItem* GetLastSelectedChild();
    virtual int GetSelectedChildrenType();
    // The building shape of what is selected here: a building its own
    // shape, a parent its selected buildings' shapes combined
    // (CombineBuildingShapes), 0 when it has none selected; -1 for every
    // other item.
    virtual int GetSelectedBuildingShape();
    // The choice the type's property panel shows for a selection of items
    // of the type (as a tool's record picks one, CToolSettings::
    // GetPanelChoice): soFar, the choice of the items before this one (-1:
    // none yet), taken together with the item's own. An item whose panel
    // offers no choice gives soFar.
    virtual int CombinePanelChoice(int soFar) const { return soFar; }
    // The panel choice of the record of the tool drawing the item
    // (CToolSettings::GetPanelChoice), given to it at once: a building
    // takes the draw style as its shape. Other items leave it.
    virtual void TakePanelChoice(int /*choice*/) {}
    virtual void AddSelectionShape(Gdiplus::GraphicsPath* out);
    virtual Gdiplus::RectF GetSelectionBounds(bool unrotated);
    virtual bool HasSeveralSelectedChildren();
    virtual bool HasMixedSelectedChildren();
    virtual bool SelectChildrenInRect(const Gdiplus::PointF& start, bool noCursor, Gdiplus::RectF rect);
    virtual void DeselectChildren(CItem* except);
    // The export's drawing of a parent's children: one bit of layerMask per
    // export layer (ExportLayer), not per item type. True when something
    // was drawn.
    virtual bool WriteChildrenSvg(CSVGWriter& svg, LayerMask layerMask, bool childrenOfUnselectedParents,
                                  bool selectedOnly, double scale);
    virtual bool DrawChildren(Gdiplus::Graphics* graphics, LayerMask layerMask, bool childrenOfUnselectedParents,
                              bool selectedOnly, double zoom);
    virtual int GetChildIndex(CItem* child);
    virtual void GroupSelectedChildren(int groupId);
    virtual void UngroupChildren(int groupId);
    virtual void SelectGroup(int groupId);
    virtual bool AreSelectedChildrenOneGroup();
    virtual bool IsSelectedGroupLocked();
    virtual Gdiplus::RectF DragSelectedChildEditPoint(const Gdiplus::PointF& from, const Gdiplus::PointF& to,
                                                      bool dragInProgress);
    virtual int MergeSelectedChildren(Gdiplus::RectF& dirty, int mode, int rootIndex, wxProgressDialog* progress);
    // 110: ends a mouse drag. A non-zero operation is stored as the drag
    // operation, zero receives it. After a rotation, resize or point drag of
    // the transform tool, a point drag of the select tools, or a move that
    // left the cached picture off its place, the render cache is rebuilt,
    // the grab cleared and the selection-box rectangle returned; otherwise
    // (0, 0, 0, 0).
    virtual Gdiplus::RectF EndDrag(uint8_t& operation);
    virtual Gdiplus::RectF AlignChildrenLeft(Gdiplus::RectF reference);
    virtual Gdiplus::RectF AlignChildrenHorizontalCenters(Gdiplus::RectF reference);
    virtual Gdiplus::RectF AlignChildrenRight(Gdiplus::RectF reference);
    virtual Gdiplus::RectF AlignChildrenTop(Gdiplus::RectF reference);
    virtual Gdiplus::RectF AlignChildrenVerticalCenters(Gdiplus::RectF reference);
    virtual Gdiplus::RectF AlignChildrenBottom(Gdiplus::RectF reference);
    virtual void CenterChildrenOnMap(const Gdiplus::PointF& centre, bool horizontal);
    virtual void CenterChildrenBoundsOnMap(const Gdiplus::PointF& centre, bool horizontal);
    virtual bool IsSelectedChildAtFront();
    virtual Gdiplus::RectF SendChildToFront();
    virtual Gdiplus::RectF MoveChildForward();
    virtual Gdiplus::RectF MoveChildBackward();
    virtual bool IsSelectedChildAtBack();
    virtual Gdiplus::RectF SendChildToBack();
    virtual Gdiplus::RectF SetShownByNode(const CLayerNode& node, int& groupId);
    virtual Gdiplus::RectF SetGroupShown(int groupId, bool show, const CLayerNode& parentNode,
                                         std::vector<CLayerNode>& changed);
    virtual bool SelectChildByNode(const CLayerNode& node);
    virtual void SelectLayerByNode(const CLayerNode& node);
    virtual CItem* GetChildByNode(const CLayerNode& node);
    virtual Gdiplus::RectF MoveChildInLayer(int fromIndex, int typeCode, int toIndex);
    // 131: -1 in the base.
    virtual int FindChildIndex(CItem* child);

    // --- 132 to 161: further item operations.
    // 132: the figure under p, -1 for none.
    virtual int HitSubpath(const Gdiplus::PointF& p);
    // 133: takes the item type's properties from a theme.
    virtual void ApplyTheme(CMapTheme& theme);
    // 134
    virtual bool HitBasePathPoint(const Gdiplus::PointF& p);
    // 136: draws the item's name as an automatic label.
    virtual void DrawAutoLabel(Gdiplus::Graphics* graphics, const std::wstring& face, uint32_t colour, double size,
                               double opacity, double scale);
    // 137, 138: change the lock only while the item is selected.
    virtual void SetLocked(bool locked);
    virtual void SetLockedProperties(bool locked);
    // 139, 140
    virtual bool IsLocked() const;
    virtual bool IsLockedProperties() const;
    // 141: writes or reads the fields every item shares, at the head of the
    // item's record. With snapshot set (undo snapshots only) the id comes
    // twice, for the container that peeks the id before it lets the item
    // read, and two cache-slot fields follow that hold no address (0): a
    // snapshot read keeps the item's own cache slots. Reading replaces the
    // notes and leaves the geometry marked changed.
    virtual void Serialize(CMapArchive& archive, int major, int minor, bool snapshot);
    // 142 to 145: parent items add, adopt, copy and remove children.
    // AddChild makes a copy of item its new child and returns it (owned by
    // this item), or null when it joined item to a child of its own as a
    // branch instead (or cannot hold it); dirty receives the area it
    // changed, (0, 0, 0, 0) for none. rootIndex is this item's place among
    // the document's top-level items. The caller keeps item. Null here.
    virtual CItem* AddChild(const CItem& item, const CViewContext& context, Gdiplus::RectF& dirty, int rootIndex);
    virtual void AdoptChild(CItem* child);
    // Appends copies of the selected children (the caller owns them);
    // nothing here.
    virtual void CloneSelectedChildren(std::vector<CItem*>& out);
    // Takes the selected children out and deletes them; node is this item's
    // address in the layers tree, the removed children's addresses are
    // appended to removed. cut removes exactly what CloneSelectedChildren
    // copies; otherwise (Delete) a child with a current branch loses only
    // that branch (no node), and the selected openings and towers of
    // unselected walls go too. Returns the area that changed; (0, 0, 0, 0)
    // here.
    virtual Gdiplus::RectF RemoveSelectedChildren(const CLayerNode& node, std::vector<CLayerNode>& removed,
                                                  bool cut = false);
    // 146: marquee test.
    virtual bool OverlapsRect(float x, float y, float width, float height);
    // 147 to 155: point-editing commands. DeletePoint deletes the path
    // point (target 0) or the control point (target 1) under the click and
    // gives the dirty rectangle in any case; MakeLine and MakeCurve turn the
    // segment under the click straight or into a curve (which becomes the
    // grabbed segment); CreateBranch cuts the branch under the click in two;
    // JoinBranches joins the two branches meeting at the junction under the
    // click into one. Refusals with a reason come back through refusal (see
    // DeletePathPoint).
    virtual bool DeletePoint(const Gdiplus::PointF& p, Gdiplus::RectF& dirty, wxString* refusal = nullptr);
    virtual bool AddPoint(const Gdiplus::PointF& p);
    virtual bool MakeLine(const Gdiplus::PointF& p, Gdiplus::RectF& dirty);
    virtual bool MakePathSegmentLine(const Gdiplus::PointF& p, Gdiplus::GraphicsPath& figure);
    virtual bool MakeCurve(const Gdiplus::PointF& p);
    virtual bool MakePathSegmentCurve(const Gdiplus::PointF& p, Gdiplus::GraphicsPath& figure);
    virtual bool CreateBranch(const Gdiplus::PointF& p);
    virtual bool JoinBranches(const Gdiplus::PointF& p, wxString* refusal = nullptr);
    virtual bool DeleteBranch(const Gdiplus::PointF& p, Gdiplus::RectF& dirty);
    // 156: the item's own tool-settings record (owned by the item).
    virtual CToolSettings* GetToolSettings();
    // 157: takes over changed tool settings.
    virtual void ApplyToolSettings(const CToolSettings& settings);
    // Committing the drawing of a new item with what the context gives (the
    // item takes a new id with its cells); a type that is never drawn does
    // nothing.
    virtual void CompleteCreation(const CCreationContext&) {}
    // Empties an in-progress item for the next drawing (the record and the
    // tool settings stay); here: no position and an empty path.
    virtual void ResetDrawing();
    // The item was read from a file into parent's list of children: what it
    // keeps of its parent besides the link (an opening its host wall's look).
    // Here: nothing.
    virtual void SettleIntoParent(CItem& /*parent*/) {}
    // Adds a copy of the item to parent as a child, by parent's own add of
    // the item's type (AddPoolChild, AddDoorWinChild and the rest; a
    // feature on top, the composite rebuilt), and answers the child or null
    // (see CParentItem's adds). rootIndex and parentIndex place parent for
    // the notices of a linear child's merge. Here: a type that a landmass
    // adds as a linear item goes through AddLinearChild; any other is not
    // taken (null).
    virtual CItem* AddAsChildOf(CParentItem& parent, const CViewContext& context, Gdiplus::RectF* dirty,
                                int rootIndex, int parentIndex) const;
    // The point at which the item looks for the child parent of a landmass
    // that takes it: its position here.
    virtual Gdiplus::PointF GetRoutingPoint() { return GetPosition(); }
    // candidate is the item it was fitted on (an opening's wall or area, a
    // tower's city wall), which need not be its parent yet, still under the
    // id it had then; false for an item never set into a host (here).
    virtual bool IsFittedOn(const CItem& /*candidate*/) const { return false; }
    // The look an opening set into the item takes from it: the walls record
    // and the strokes inside and outside them, the walls' band as wide as it
    // is on the figure of the opening outline (GetOpeningOutline) the opening
    // lies on, figure, or as the record gives it when figure is -1. False,
    // leaving them, for an item that gives openings no look (here).
    virtual bool GiveOpeningLook(int /*figure*/, CWallBandProp& /*walls*/, CShadowProp& /*innerStroke*/,
                                 CShadowProp& /*outerStroke*/)
    {
        return false;
    }
    // The outline an opening set into the item fits on: the item's own path
    // or one built into scratch; closesOpenFigures tells whether an open
    // figure of it also runs from its last point back to its first. Null
    // for an item that takes no openings on its outline (here).
    virtual const Gdiplus::GraphicsPath* GetOpeningOutline(Gdiplus::GraphicsPath& /*scratch*/,
                                                           bool& /*closesOpenFigures*/)
    {
        return nullptr;
    }
    // Whether an opening read into the item's children takes the item as
    // its host and its look at once: yes here; an item that links its own
    // openings once its line is read says no.
    virtual bool HostsOpeningsWhenRead() const { return true; }
    // Sets the item up as the sample of its type in a w x h item preview,
    // with the preview's own copy of its record, before the record is
    // applied: what of the record or the item the preview needs changed, a
    // place that depends on the record; may lower the zoom, which is 1 at the
    // call. The base changes nothing.
    virtual void PrepareSample(CItemProperties& /*record*/, int /*w*/, int /*h*/, double& /*zoom*/,
                               CPictureLibrary* /*library*/)
    {
    }
    // 158: copies a properties record of its own or a compatible type.
    virtual bool ApplyProperties(const CItemProperties* properties);
    // An item just imported at the size its file gives, styled: where the
    // style would draw it as nothing (an area narrower than its soft edge's
    // band), the style is narrowed so that it shows. The base changes
    // nothing.
    virtual void FitStyleToImportedSize() {}
    // 159: grabs the edit point or segment at p (0 item path, 1 base path).
    virtual void FindEditPoint(int pathKind, const Gdiplus::PointF& p);
    // 160: takes over the view context; a change of tool rebuilds the
    // selection box and clears the current figure.
    virtual void SetViewState(const CViewContext& context);
    // 161
    virtual CViewContext GetViewState() const;

    // Declared after the operations, so that they keep their slot numbers.
    // Deletes the base and stroke paths. The cache bitmaps, the parent, the
    // properties record and the item path are not the base's to delete.
    virtual ~CItem();

protected:
    // The figures of a path, each a path of its own (none for null).
    using FigureList = std::vector<std::unique_ptr<Gdiplus::GraphicsPath>>;
    static FigureList SplitFigures(const Gdiplus::GraphicsPath* path);
    // The nesting count of each figure of the list (see AngleLists).
    static std::vector<int> GetFigureNesting(const FigureList& figures);
    // Empties target (when given) and appends every figure, not connected.
    static void JoinFigures(Gdiplus::GraphicsPath* target, const FigureList& figures);
    // The segment of the item path under p (the first figure whose outline
    // lies within 5 units): sets the figure-local segment indices and gives
    // the whole-path ones and the figure index; false when none lies there.
    bool FindSegmentAt(const Gdiplus::PointF& p, int& start, int& end, int& figure);
    // The box rectangle grown by 1 on every side.
    Gdiplus::RectF GetGrownBoxRect();
    // A new path (alternate fill mode) holding the source's figures; empty
    // for a null source.
    static std::unique_ptr<Gdiplus::GraphicsPath> CopyPath(const Gdiplus::GraphicsPath* source);
    // Translation by (dx, dy).
    static std::unique_ptr<Gdiplus::Matrix> MakeTranslation(double dx, double dy);
    // Rotation by degrees about centre (positive turns clockwise on screen).
    static std::unique_ptr<Gdiplus::Matrix> MakeRotation(double degrees, const Gdiplus::PointF& centre);
    // The smallest rectangle holding both; an empty operand (width or height
    // 0) does not count.
    static Gdiplus::RectF UnionRects(const Gdiplus::RectF& a, const Gdiplus::RectF& b);
    // Marks the geometry changed: cached bounds invalid, outline dirty.
    void InvalidateGeometry();
    // The bounds test of the hit tests: p lies in GetBounds(false), left and
    // top edges included, right and bottom excluded.
    bool IsInBounds(const Gdiplus::PointF& p);
    // Appends the figures of path to out (connected), those of at most 24
    // points replaced by their outline stroked 20 wide: the area an open path
    // is given for its centre and its selection shape.
    static void AppendWidenedOpenFigures(const Gdiplus::GraphicsPath* path, Gdiplus::GraphicsPath& out);
    // The value list index of the current variant; null when the ring has no
    // such list or the list has fewer than two values.
    const std::vector<double>* GetFractalList(int index) const;
    // Makes sure the current variant holds count lists, drawing new ones from
    // random (the ring is reset first when the current variant has none).
    // Nothing without an engine.
    void EnsureFractalLists(size_t count, int passes, std::mt19937* random);
    // Empties the ring.
    void ClearFractalVariants();
    // The ring becomes one new variant drawn from random; without an engine
    // it is emptied (the edges built from it then lie straight).
    // Selected while the current tool edits its points: it shows them and
    // draws as its outline.
    bool ShapeEdited() const { return m_selected && m_viewContext.ShowsShapePoints(); }
    // Drawn simplified, as its outline (moving, or its points edited).
    bool DrawnAsOutline() const { return m_viewContext.DrawsAsOutline(m_selected); }
    void StartFreshFractalVariant(int passes, std::mt19937* random);
    // The stroke points become a, then pieces of about 100 units up to b.
    void SubdivideIntoStrokePoints(const Gdiplus::PointF& a, const Gdiplus::PointF& b);
    // The fractal edge of the straight segment a-b in map units: in pieces of
    // about 100 units (which the stroke points keep) with AutoSegment, else
    // one edge from list 0.
    void AddStraightFractalSegment(Gdiplus::GraphicsPath* path, const Gdiplus::PointF& a, const Gdiplus::PointF& b,
                                   const CToolSettings& settings, std::mt19937* random);

    // Fields, in this order. "Kept" fields are left alone by the base copy.
    std::vector<Gdiplus::PointF> m_movedPoints;  // (old, new) pairs of the current drag step
    Gdiplus::PointF m_grabbedPoint{-1, -1};
    int32_t m_grabbedSegmentStart = -1;  // indices over the whole path
    int32_t m_grabbedSegmentEnd = -1;
    int32_t m_grabbedSegmentLocalStart = -1;  // indices within the figure
    int32_t m_grabbedSegmentLocalEnd = -1;
    int32_t m_grabbedSubpath = -1;
    uint8_t m_dragOperation = DRAG_NONE;
    int32_t m_geometryKind = GEOMETRY_POINT;
    int32_t m_type = 0;  // ItemType; set by each concrete constructor
    bool m_canBlockLight = false;
    bool m_hasShapeControlPoints = false;
    CViewContext m_viewContext;
    CSelectedFlag m_selected;
    CStampedAngle m_angle = 0.0;  // degrees, kept in [0, 360)
    CSelectionBox m_selectionBox;
    Gdiplus::PointF m_position{0, 0};
    int32_t m_activeHandle = kNoHandle;
    CPictureLibrary* m_textureLibrary = nullptr;  // not owned
    CPictureLibrary* m_symbolLibrary = nullptr;   // not owned
    std::unique_ptr<Gdiplus::GraphicsPath> m_basePath;
    CBezierSegment m_pendingBezier;
    CBezierSegment m_secondaryBezier;
    bool m_show = true;
    bool m_showAutoLabel = true;
    Gdiplus::PointF m_drawPoint{-1, -1};
    std::vector<Gdiplus::PointF> m_strokePoints;
    std::unique_ptr<Gdiplus::GraphicsPath> m_strokePath;
    std::vector<FractalVariant> m_fractalVariants;
    int32_t m_fractalVariantPos = 0;
    int32_t m_fractalVariantStop = 0;
    int64_t m_selectionTime = 0;
    bool m_locked = false;
    bool m_lockedProperties = false;
    bool m_hasParent = false;
    CItem* m_parent = nullptr;  // not owned
    int32_t m_groupId = -1;
    int32_t m_currentSubpath = -1;
    bool m_outlineDirty = true;
    std::vector<CItemNote> m_notes;
    int32_t m_id = 0;  // assigned by AttachRenderCache, SetId or Serialize
    Gdiplus::RectF m_autoLabelRect{0, 0, 0, 0};
    int32_t m_recentPointCount = 0;
    Gdiplus::PointF m_recentPoints[5];
    bool m_rotateHandleHit = false;
    bool m_rotateHandleHot = false;
    Gdiplus::RectF m_cachedBounds{-1, -1, 0, 0};
    Gdiplus::RectF m_drawnExtent{-1, -1, 0, 0};
    // The picture in the render cache was drawn for another place of the
    // outline than a whole number of units away: a move between whole units
    // or a geometry read in. Cleared when the picture is drawn whole again.
    bool m_pictureOffPlace = false;
    Gdiplus::Bitmap** m_renderCacheSlot = nullptr;   // owned when m_cellPool is set
    Gdiplus::Bitmap** m_renderCacheSlot2 = nullptr;  // the same, parent items

    // The cells of a copy of other: lent cells are pointed at as they are
    // (the second only with second, else this item's own stays), owned ones
    // give this item empty cells of its own from the same pool (cells it
    // owns there already are kept and emptied).
    void CopyCellsOf(const CItem& other, bool second);

private:
    // The pool the item's cells came from when it owns them.
    CCacheCells* m_cellPool = nullptr;
    // The copy rules shared by the copy constructor and assignment.
    void CopyBaseFields(const CItem& other);
    // GetCenter without the cache.
    Gdiplus::PointF ComputeCenter(Gdiplus::GraphicsPath* path);
    // SetSelected and SetSelectedBranched: one procedure, branched choosing
    // the variant for items whose figures are branches.
    void ApplySelection(bool select, const Gdiplus::PointF& p, const CViewContext& context, bool branched);
    // The three fractal commands: one procedure around the worker that
    // rebuilds a segment.
    enum class FractalEdit { Random, Nested, Remove };
    bool ApplyFractalEdit(const CToolSettings& settings, Gdiplus::RectF& dirty, FractalEdit edit);
    // The worker of the edit on the run s .. e of the lists (the grabbed
    // segment's whole-path indices are set to them first).
    int RunFractalWorker(FractalEdit edit, const CToolSettings& settings, std::vector<Gdiplus::PointF>& points,
                         std::vector<Gdiplus::BYTE>& types, int s, int e);

    // Geometry derived from a path, kept until the path's change stamp moves
    // (or what else it depends on changes). Neither copied nor assigned.
    struct GeometryCache {
        uint64_t centreStamp = 0;  // no path has stamp 0
        int32_t centreKind = -1;
        Gdiplus::PointF centre;
        // GetOutlineBounds(false) and (true).
        struct Bounds {
            uint64_t stamp = 0;
            double angle = 0;
            Gdiplus::PointF centre;
            Gdiplus::RectF bounds;
        } outline[2];
        // Whether the path's fill covers any area, for the path of
        // coverStamp.
        uint64_t coverStamp = 0;
        bool covers = false;
    };
    // Whether the path's fill covers any area (kept in the cache above).
    bool PathCoversArea(const Gdiplus::GraphicsPath& path);
    GeometryCache m_geometryCache;
};
