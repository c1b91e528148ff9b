// The shared toolbox of geometry, path and bitmap helpers. Map items,
// projections and preview controls inherit it as a mix-in base; it holds no
// data and is never used on its own or deleted through a base pointer.
//
// Points are map pixels at zoom 1 with y growing downwards. Coordinate
// differences are taken in single precision; squares, sums, roots, quotients
// and angles in double precision; points written back are rounded to single
// precision. Angles are in radians unless a name says otherwise.
#pragma once

#include "render/BezierSegment.h"
#include "render/DrawStyles.h"
#include "render/gdiplus/GdiPlus.h"

#include <array>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include <wx/string.h>

class CPictureLibrary;

class CUtilities {
public:
    CUtilities() = default;
    ~CUtilities() = default;

    // --- Tolerance tests: true when a - tolerance <= b <= a + tolerance. A
    // negative tolerance makes every test false.
    static bool IsNearInt(int a, int b, int tolerance);
    static bool IsNear(float a, float b, double tolerance);
    static bool IsNearDouble(double a, double b, double tolerance);
    // Both coordinates are numbers (neither infinite nor NaN).
    static bool IsFinitePoint(const Gdiplus::PointF& p);

    // --- Distances and angles.
    static double GetDistance(const Gdiplus::PointF& p, const Gdiplus::PointF& q);
    static double GetDistanceSquared(const Gdiplus::PointF& p, const Gdiplus::PointF& q);
    // atan2(p.x - q.x, p.y - q.y): 0 points along +y and the angle grows
    // towards +x.
    static double GetAngle(const Gdiplus::PointF& p, const Gdiplus::PointF& q);
    // GetAngle(v, b) - GetAngle(v, a), not reduced to any range.
    static double GetAngleBetween(const Gdiplus::PointF& v, const Gdiplus::PointF& a, const Gdiplus::PointF& b);

    // Rotates p about centre by angle; the result is stored into p and also
    // returned.
    static Gdiplus::PointF RotatePoint(const Gdiplus::PointF& centre, Gdiplus::PointF& p, double angle);

    // The two points at distance width/2 from c on either side of the
    // direction a -> b: point1 to the left of it (y down), point2 to the
    // right. With a = b there is no direction and both points are c.
    static void GetPerpendicularPoints(const Gdiplus::PointF& a, const Gdiplus::PointF& b, const Gdiplus::PointF& c,
                                       Gdiplus::PointF& point1, Gdiplus::PointF& point2, double width);
    // (q - p) / |q - p|; the zero vector when p = q.
    static Gdiplus::PointF GetUnitVector(const Gdiplus::PointF& p, const Gdiplus::PointF& q);
    // The point at distance d from p towards q; p itself when p = q.
    static Gdiplus::PointF GetPointTowards(const Gdiplus::PointF& p, const Gdiplus::PointF& q, double d);

    // --- Projections onto segment a-b. A segment of zero length (a = b) is
    // the single point a: every point projects onto a (parameter 0), so
    // ClosestPointOnSegment gives a, ProjectPointOnSegment gives true with
    // the foot a, and GetSegmentDistanceSquared gives the squared distance to
    // a.
    static Gdiplus::PointF ClosestPointOnSegment(const Gdiplus::PointF& a, const Gdiplus::PointF& b,
                                                 const Gdiplus::PointF& p);
    // True with the foot of the perpendicular from p when it falls on the
    // segment (its ends included); false with foot unchanged otherwise.
    static bool ProjectPointOnSegment(const Gdiplus::PointF& a, const Gdiplus::PointF& b, const Gdiplus::PointF& p,
                                      Gdiplus::PointF& foot);
    static double GetSegmentDistanceSquared(const Gdiplus::PointF& a, const Gdiplus::PointF& b,
                                            const Gdiplus::PointF& p);

    // Of the four entries (anything whose member `first` is a point), the
    // pairs (0, 2) and (1, 3) are candidates: the pair whose points lie
    // closer together goes to point1/point2 and their distance is returned.
    // Equal distances choose (0, 2). With fewer than four entries nothing is
    // written and the result is 0.
    template <class EntryList>
    static double PickCloserPointPair(const EntryList& entries, Gdiplus::PointF& point1, Gdiplus::PointF& point2);

    // --- Polyline and path measures.
    // Sum of the distances between consecutive points; 0 for fewer than two.
    static double GetPolylineLength(const Gdiplus::PointF* points, int count);
    // Area of the path's fill under its fill mode (alternate = even-odd,
    // winding = non-zero); overlaps count once. 0 for no path or an empty one.
    static double GetPathArea(const Gdiplus::GraphicsPath* path);
    // The centroid of that area. False, with centre unchanged, when the path
    // covers no area.
    static bool GetPathCentroid(const Gdiplus::GraphicsPath* path, Gdiplus::PointF& centre);
    // The path's fill and the rectangle share some area (touching edges do
    // not count). False for no path or an empty rectangle.
    static bool PathIntersectsRect(const Gdiplus::GraphicsPath* path, const Gdiplus::RectF& rect);
    // For each path, whether its fill shares some area with the fill of any
    // other path of the list (null paths share none).
    static std::vector<bool> FindOverlappingFills(const std::vector<const Gdiplus::GraphicsPath*>& paths);
    // True when p lies on the outline of the path stroked with a pen of the
    // given width; false when there is no path.
    static bool IsPointOnPathStroke(const Gdiplus::GraphicsPath* path, const Gdiplus::PointF& p, double width);
    // The parameter t in [0, 1] of the cubic Bezier p0, c1, c2, p3 whose
    // curve point is nearest p, sampled as CBezierSegment::GetClosestParameter.
    static double GetClosestBezierParameter(const Gdiplus::PointF& p0, const Gdiplus::PointF& c1,
                                            const Gdiplus::PointF& c2, const Gdiplus::PointF& p3,
                                            const Gdiplus::PointF& p);

    // --- List searches. Points compare by exact equality. A null array or a
    // count below 1 is an empty list.
    static bool IsPointInList(const Gdiplus::PointF* points, int count, const Gdiplus::PointF& p);
    static int CountPointInList(const Gdiplus::PointF* points, int count, const Gdiplus::PointF& p);
    // Index of the first entry equal to p, or -1.
    static int FindPointIndex(const Gdiplus::PointF* points, int count, const Gdiplus::PointF& p);
    // Index of the entry nearest p (the first of equally near ones); 0 for
    // an empty list.
    static int FindNearestPointIndex(const Gdiplus::PointF* points, int count, const Gdiplus::PointF& p);
    // The largest index i with x > values[i]; 0 when there is none or the
    // list is empty.
    static int FindIntervalIndex(const double* values, int count, double x);

    // True when some entry is exactly (a, b), in that order.
    template <class Handle>
    static bool IsPairInList(const std::vector<std::pair<Handle, Handle>>& list, const std::type_identity_t<Handle>& a,
                             const std::type_identity_t<Handle>& b);
    // Index of the first inner list holding the pair (a, b) in that order; 0
    // when none does.
    template <class Handle>
    static int FindPairListIndex(const std::vector<std::vector<std::pair<Handle, Handle>>>& lists,
                                 const std::type_identity_t<Handle>& a, const std::type_identity_t<Handle>& b);

    // --- Drawing quality (UtilitiesPathEdit.cpp). Level 0 is the fastest (no antialiasing), 1
    // antialiases, 2 adds bicubic image interpolation and 3 default
    // compositing quality; levels 1 and 2 leave the compositing quality, and
    // level 1 the interpolation, as they were. Every level sets source-over
    // compositing; a level outside 0-3 sets nothing else.
    static void SetGraphicsQuality(Gdiplus::Graphics* graphics, int level);
    // Whether the graphics' world transform moves the drawing by whole
    // pixels and no more, so that a picture laid 1:1 lands on whole pixels.
    static bool MovesByWholePixels(Gdiplus::Graphics* graphics);

    // --- Outline hits and path points (UtilitiesPathEdit.cpp).
    // True when point lies within tolerance of the path's outline, flattened
    // at 2: within tolerance/2 of the nearest segment when its perpendicular
    // foot falls on it, else within tolerance of that segment's start. The
    // point must also lie in the path's bounds grown by tolerance (left and
    // top edges included, right and bottom excluded). With copy clear the
    // path itself is flattened.
    static bool IsPointOnPathOutline(Gdiplus::GraphicsPath* path, const Gdiplus::PointF& point, bool copy,
                                     double tolerance);
    // For each point list, the indices of its points that lie farther than
    // 1.5 units from every figure of the path flattened at 0.25 (with
    // onPath, those that lie within it), in list order; out gets one index
    // list per point list. An empty path leaves every point off it.
    static void FindPointsOffPath(const Gdiplus::GraphicsPath* path,
                                  const std::vector<std::vector<Gdiplus::PointF>>& lists,
                                  std::vector<std::vector<int>>& out, bool onPath);
    // IsPointOnPathOutline over each figure until one hits.
    static bool HitTestPathOutline(const Gdiplus::GraphicsPath* path, const Gdiplus::PointF& point, double tolerance);
    // The point of the path, flattened at 0.25, nearest point; (-1, -1) for
    // an empty path.
    static Gdiplus::PointF GetNearestPathPoint(const Gdiplus::GraphicsPath* path, const Gdiplus::PointF& point);
    // Length along the path's own points (not flattened) from the point
    // nearest a to the point nearest b; 0 unless the first comes before the
    // second.
    static double GetPathLengthBetween(const Gdiplus::GraphicsPath* path, const Gdiplus::PointF& a,
                                       const Gdiplus::PointF& b);
    // Splits the Bezier of the four points from index at the parameter
    // nearest point.
    static void SplitBezierAtPoint(const Gdiplus::PointF& point, const Gdiplus::PointF* points, int index,
                                   CBezierSegment& first, CBezierSegment& second);
    // Splits the Bezier of the four points from index at t in place; the
    // arrays must hold seven points from index. They receive p0, p01, p012,
    // p0123, p123, p23, p3; the new points are Bezier points and the end
    // keeps its type, so a close flag on it stays on the figure's end.
    static void SplitBezierPoints(Gdiplus::PointF* points, Gdiplus::BYTE* types, int index, double t);
    // Inserts into the segment start-end (end = start + 1 for a line,
    // start + 3 for a Bezier) the point of it nearest point, unless that lies
    // so near an end that it snaps to it. inserted receives the inserted or
    // snapped point ((-1, -1) when the segment indices are unusable). Returns
    // the new count: count + 1 for a line, count + 3 for a Bezier, count for
    // a snap. The arrays must have room for the extra points.
    static int InsertPointOnSegment(const Gdiplus::PointF& point, int start, int end, Gdiplus::PointF* points,
                                    Gdiplus::BYTE* types, int count, Gdiplus::PointF& inserted);
    // The Reduce Points command: drops line points and joins Bezier segments
    // at anchors that lie less than range from the last kept anchor; the
    // first and last point of a figure, closing points and points that
    // figure k of protect (when given) holds stay. Returns true when points
    // were removed. A result without points leaves the path unchanged.
    static bool ReducePathPoints(Gdiplus::GraphicsPath* path, const Gdiplus::GraphicsPath* protect, int& countBefore,
                                 int& countAfter, double range);
    // The edit point nearest point: anchors, second control points lying on
    // their anchor, and the control points next to the active anchors a and
    // b or at (or belonging to an anchor at) the grabbed point. The first of
    // equally near points wins. Returns the index and sets distance; -1 and
    // the largest double for an empty list.
    static int FindNearestEditPoint(const Gdiplus::PointF* points, const Gdiplus::BYTE* types, int count,
                                    const Gdiplus::PointF& point, int activeA, int activeB,
                                    const Gdiplus::PointF& grabbed, double& distance);
    // The number of anchors of the figure holding index; an anchor that
    // repeats the anchor before it counts once. 0 for an index outside the
    // arrays.
    static int CountFigureAnchors(const Gdiplus::PointF* points, const Gdiplus::BYTE* types, int count, int index);
    // Deletes the point at index: a line point, a figure's start, or a
    // Bezier anchor with its two handles; a second handle lying on its
    // anchor deletes that anchor. Returns the new count (count when nothing
    // was deleted) and reports the deleted point through removed when given.
    static int DeletePathPoint(Gdiplus::PointF* points, Gdiplus::BYTE* types, int index, int count,
                               Gdiplus::PointF* removed);

    // --- Path length and evenly spaced points (UtilitiesMeasure.cpp). A path
    // is read as one figure: lines become degenerate cubics, and a line
    // between two equal line points is left out.
    // Sum of the segment lengths; 0 for a path with unusable coordinates.
    static double GetPathLength(const Gdiplus::GraphicsPath* path);
    // Appends points at equal arc-length steps of about spacing along the
    // path (an even number of them, at most a million), and their unit
    // normals when normals is given. With startAtZero the first lies at the
    // path's start; offset shifts them by that fraction of a step.
    // includeEnds adds the start and end points; closing adds the edge from
    // the last point to the first.
    static void PlacePointsAlongPath(const Gdiplus::GraphicsPath* path, std::vector<Gdiplus::PointF>& points,
                                     bool startAtZero, std::vector<Gdiplus::PointF>* normals, bool includeEnds,
                                     double spacing, double offset, bool closing);
    static void PlacePointsAlongSegments(const std::vector<CBezierSegment>& segments,
                                         std::vector<Gdiplus::PointF>& points, bool startAtZero,
                                         std::vector<Gdiplus::PointF>* normals, bool includeEnds, double spacing,
                                         double offset);
    // Appends count points at equal arc-length steps from the start to the
    // end of the curve, and the direction of the curve at each (the first
    // is 0) when angles is given.
    static void DivideBezierEvenly(const CBezierSegment& segment, std::vector<Gdiplus::PointF>& points,
                                   std::vector<double>* angles, int count);
    // Appends a + (b - a) * k / count for k = 1 ... count.
    static void SubdivideSegment(const Gdiplus::PointF& a, const Gdiplus::PointF& b,
                                 std::vector<Gdiplus::PointF>& points, int count);
    // Draws a stroke width * scale wide whose colour runs from colorA at the
    // path's start to colorB at its end, composed in a bitmap of the given
    // size whose top left lies at origin (at 0, 0 with noOffset).
    static void DrawGradientStroke(Gdiplus::Graphics* graphics, const Gdiplus::GraphicsPath* path,
                                   Gdiplus::ARGB colorA, Gdiplus::ARGB colorB, bool noOffset,
                                   const Gdiplus::PointF& origin, const Gdiplus::SizeF& size, double width,
                                   double scale);

    // --- Offsets, fillets, rounded rectangles, flips (UtilitiesOffset.cpp).
    // Replaces the path by its offset at HALF the distance (outwards when
    // positive), computed by Clipper at five times map scale: closed figures
    // as polygons, open ones with endType; joinType and endType are Clipper's
    // JoinType and EndType values.
    static void OffsetPath(Gdiplus::GraphicsPath* path, int distance, int joinType, int endType, double miterLimit,
                           double flatness);
    // Appends an arc of the given radius rounding the corner previous-corner-
    // next, one point per degree; the radius shrinks so that the arc stays
    // within the shorter edge.
    static void AddCornerFillet(std::vector<Gdiplus::PointF>& points, const Gdiplus::PointF& corner,
                                const Gdiplus::PointF& previous, const Gdiplus::PointF& next, float radius);
    // Fills (and with drawOutline strokes) a rounded rectangle; the radius is
    // a quarter of the shorter side unless useGivenRadius is set.
    static void DrawRoundedRect(Gdiplus::Graphics* graphics, const Gdiplus::Pen* pen, const Gdiplus::Brush* brush,
                                const Gdiplus::RectF& rect, const Gdiplus::Matrix* matrix, double radius,
                                bool useGivenRadius, bool drawOutline);
    // Mirrors the path about centre in x and/or y.
    static void FlipPath(Gdiplus::GraphicsPath* path, const Gdiplus::PointF& centre, bool flipX, bool flipY);

    // --- Polygon unions and outlines through Clipper (UtilitiesOutline.cpp).
    // Results are closed polygons, flattened at the given flatness; a path
    // rebuilt here has the alternate fill mode. fillType is Clipper's
    // PolyFillType value.
    // The path becomes the union of its figures, without specks (small
    // polygons beside a large one); roundCorners rounds short sharp corners
    // (which ones depends on the direction the polygon runs).
    static void MergePathFigures(Gdiplus::GraphicsPath* path, int fillType, bool roundCorners, double flatness);
    // What of that union (specks kept, no corner rounding) lies within the
    // rectangle: the union of a large path's figures worked out piece by
    // piece.
    static void MergePathFiguresWithin(Gdiplus::GraphicsPath* path, int fillType, const Gdiplus::RectF& within,
                                       double flatness);
    // The figures of path (curves flattened) cut to the rectangle, each the
    // part of it that lies inside, closed along the rectangle's sides where
    // it was cut; appended to out. Inside the rectangle they cover every
    // point as often as the figures do, so a union of them there is the
    // union of the figures (it gains edges along the sides only).
    static void AppendFiguresClippedToRect(const Gdiplus::GraphicsPath* path, const Gdiplus::RectF& rect,
                                           double flatness, Gdiplus::GraphicsPath* out);
    // The path becomes its first figure minus its further figures.
    static void SubtractFiguresFromFirst(Gdiplus::GraphicsPath* path, int fillType, double flatness);
    // The path becomes the closed outline of the area its stroke with the
    // pen (width truncated to an integer) covers: a ring for a closed figure,
    // with round or butt ends for an open one as the pen's join is round or
    // not. mergeFirst first merges the figures under even-odd.
    // The path becomes a path that reaches, under any transform, exactly as
    // far as the outline BuildStrokeOutline makes of it (without merging):
    // when every figure is closed, their outer offset alone, which holds the
    // inner one; else that whole outline. For the bounds of a stroke.
    static void BuildStrokeReach(Gdiplus::GraphicsPath* path, const Gdiplus::Pen* pen, double flatness);
    static void BuildStrokeOutline(Gdiplus::GraphicsPath* path, const Gdiplus::Pen* pen, bool mergeFirst,
                                   double flatness);
    // The bounds of what BuildStrokeReach makes of the path (flattened at the
    // flatness), transformed by turn when one is given: for one closed
    // figure under a miter pen taken from the corners of its offset alone,
    // without the union that cleans the offset's outline.
    static Gdiplus::RectF GetStrokeReachBounds(const Gdiplus::GraphicsPath& path, const Gdiplus::Pen& pen,
                                               double flatness, const Gdiplus::Matrix* turn);
    // The path becomes the closed outline of its stroke of the given width
    // (truncated to an integer) with round joins and flat ends, each open
    // figure's start and end run on along their end segments by
    // startExtension and endExtension (a square cap as wide as the stroke;
    // negative or not finite counts as none). Closed figures give rings as
    // above.
    static void BuildCappedStrokeOutline(Gdiplus::GraphicsPath* path, double width, double startExtension,
                                         double endExtension, double flatness);
    // out becomes one closed outline per dash of the dashed pen along each
    // figure of the path. A pen without a dash pattern reports
    // InvalidParameter as its last status and gives no dashes.
    static void BuildDashOutlines(const Gdiplus::GraphicsPath* path, const Gdiplus::Pen* pen,
                                  Gdiplus::GraphicsPath* out);
    // Appends the dash outlines of one figure to out.
    static void BuildFigureDashOutlines(const Gdiplus::GraphicsPath* figure, const Gdiplus::Pen* pen,
                                        Gdiplus::GraphicsPath* out);

    // --- Scan rectangles of a filled path (UtilitiesScans.cpp).
    // The area the path fills (by its fill mode; every figure counts as
    // closed; curves flattened to 0.25 units) as whole-unit rectangles: the
    // unit square at (x, y) is in when its centre (x + 0.5, y + 0.5) lies
    // inside. Each row's runs are rectangles one unit high, and runs that
    // the following rows repeat exactly are merged into one taller
    // rectangle; bands from the top down, runs from left to right. Figures
    // with a coordinate that is not a finite number or lies beyond 10^15
    // are left out; a path taller than 2^24 units is scanned over its top
    // 2^24 rows. Empty for a null or empty path. (The library's path regions
    // would give these, but they fail on large shapes.)
    static std::vector<Gdiplus::RectF> GetFillScans(const Gdiplus::GraphicsPath* path);
    // The smallest rectangle holding both; a rectangle without width or
    // height adds nothing.
    static Gdiplus::RectF UniteShown(const Gdiplus::RectF& a, const Gdiplus::RectF& b);

    // --- Tapered river outlines (UtilitiesTaper.cpp) and battlements
    // (UtilitiesBattlements.cpp).
    // Cap kinds of a tapered outline; any other value adds no cap there.
    static constexpr int TaperCapRound = 0;
    static constexpr int TaperCapSquare = 1;
    static constexpr int TaperCapFlat = 2;
    // Replaces the open centre line in path by one closed outline around it
    // whose width runs linearly from startWidth at the start to endWidth at
    // the end: the minus side (p - w n) from start to end, the end cap, the
    // plus side back to the start and the start cap. Both sides are offset
    // from samples every 2 units, with round joins on the outer side of
    // sharp turns, and drawn as cardinal splines. A round cap is a half
    // circle as wide as the line there; a square cap reaches width + margin
    // past the end. When endLines is given, two cross-lines are appended to
    // it, one across each end, reaching 6 units beyond the side. A path with
    // no length to sample, or a width or margin that is not a finite number,
    // is left as it is; widths and margins are taken at most a million units
    // either way.
    static void BuildTaperedOutline(Gdiplus::GraphicsPath* path, int startCap, int endCap,
                                    std::vector<std::pair<Gdiplus::PointF, Gdiplus::PointF>>* endLines,
                                    double startWidth, double endWidth, double capMargin);
    // Appends to out the battlement segments along the inner edges of the
    // wall band that the path, stroked depth wide, covers (the edges lying
    // inside another figure of the band). The path is not changed.
    static void StrokePathToFigures(const Gdiplus::GraphicsPath* path, int style, Gdiplus::GraphicsPath* out,
                                    double depth);
    // Appends to out one closed figure per segment of the strip depth wide
    // along the closed edge (on the side its normals point to), sampled
    // every half unit; callers fill every second figure. Segments alternate
    // between the lengths of the style: 2 "Battlement - Wide" 2.5 depth,
    // 3 "Battlement - Narrow" 1.5 depth, any other (4 "Battlement - Mix")
    // depth and 2.5 depth. They grow to reach round convex corners and stop
    // short of concave ones. The edge is thinned first (it is changed). A
    // depth that is not positive, or an edge too short to sample, appends
    // nothing; depths beyond a million units count as a million.
    static void BuildBattlementSegments(Gdiplus::GraphicsPath* edge, int style, Gdiplus::GraphicsPath* out,
                                        double depth);
    // --- End of tapered outlines and battlements.

    // ===== Locating points on outlines, figure lists, crossings, point
    // removal on projected outlines and outline sections. One figure is a
    // point array with its parallel type array (start 0, line 1, Bezier 3 in
    // the low bits, close flag 0x80); a segment is named by its two anchors,
    // (start, start + 1) for a line and (start, start + 3) for a Bezier.

    // --- Locating points and inserting path points (UtilitiesLocate.cpp).
    // True when some point lies within 1 of q on both axes; index (when
    // given) receives the nearest such point, the first of equally near.
    static bool FindNearPointInList(const Gdiplus::PointF* points, int count, const Gdiplus::PointF& q, int* index);
    // The segment of the figure on which p lies, written to start and end,
    // found on a copy flattened at 1/32 and mapped back to the figure's own
    // points. With stop points, start and end are the stop points (anchors)
    // before and after p instead (the caller's end stands when no stop lies
    // ahead). endPoint lets a click on the first point of an open figure
    // that returns to it mean its end. The result always names points
    // inside the figure; a figure under two points gives (0, 0).
    static void LocatePointOnPath(const Gdiplus::PointF& p, const Gdiplus::PointF* points, const Gdiplus::BYTE* types,
                                  int count, bool closed, double tolerance, int* start, int* end,
                                  const Gdiplus::PointF* stops, int stopCount, bool endPoint);
    // The point of the figure's outline that p snaps to (the figure itself is
    // not changed); (-1, -1) when there is none.
    static Gdiplus::PointF SnapPointToFigure(const Gdiplus::GraphicsPath* figure, const Gdiplus::PointF& p, bool closed,
                                             double tolerance);
    // SnapPointToFigure on the first figure whose outline lies within
    // tolerance of p; (-1, -1) when none does.
    static Gdiplus::PointF SnapPointToPath(const Gdiplus::GraphicsPath* path, const Gdiplus::PointF& p, bool closed,
                                           double tolerance);
    // Inserts into the segment start-end the point of it nearest p (p itself
    // with exact): one line point, or a Bezier split into two. Nothing is
    // inserted at an end of the segment. The arrays need room for 3 more
    // points. Returns the new count.
    static int InsertPointInSegment(Gdiplus::PointF* points, Gdiplus::BYTE* types, int count, int start, int end,
                                    const Gdiplus::PointF& p, bool exact);
    // Inserts p into the figure's segment under it and rewrites the figure;
    // true when a point was inserted.
    static bool InsertPointOnFigure(const Gdiplus::PointF& p, Gdiplus::GraphicsPath* figure, bool closed, bool exact,
                                    double tolerance);
    // Inserts p into the first figure whose outline lies within tolerance of
    // it (at most one point per call); the figures keep their order.
    static bool InsertPointOnPath(const Gdiplus::PointF& p, Gdiplus::GraphicsPath* path, bool exact,
                                  double tolerance);

    // --- Figure lists, crossings and classification (UtilitiesFigures.cpp).
    // Appends one point list (and one type list, when types is given) per
    // figure of the path.
    static void SplitPathFigures(const Gdiplus::GraphicsPath* path, std::vector<std::vector<Gdiplus::PointF>>& figures,
                                 std::vector<std::vector<Gdiplus::BYTE>>* types);
    static void CollectFigurePoints(const Gdiplus::GraphicsPath* path,
                                    std::vector<std::vector<Gdiplus::PointF>>& figures);
    // Drops the line points of the path that a straight segment passes
    // within tolerance of: each run of such points becomes one segment from
    // the point kept before it to the point after it, every dropped point
    // lying within tolerance of that segment. Starts, ends, Bezier points,
    // the points a Bezier starts from and points with flags stay, as does
    // the fill mode. Returns how many points were dropped.
    static int DropPointsOnStraightRuns(Gdiplus::GraphicsPath* path, double tolerance);
    // The bounds of the stretches in which two paths of the same points and
    // kinds differ: of every segment touching a point that moved, in both
    // paths, with a figure's closing segment; what the two fill or stroke
    // differently lies inside them. Empty when nothing moved; false when the
    // paths differ in their point counts or kinds.
    static bool GetChangedStretchBounds(const Gdiplus::GraphicsPath* before, const Gdiplus::GraphicsPath* after,
                                        Gdiplus::RectF& out);
    // Crossing of segments a1-a2 and b1-b2, ends included. out (when given)
    // receives the crossing of the two lines whether or not the segments
    // cross; parallel lines give false and leave it untouched.
    static bool GetSegmentIntersection(const Gdiplus::PointF& a1, const Gdiplus::PointF& a2, const Gdiplus::PointF& b1,
                                       const Gdiplus::PointF& b2, Gdiplus::PointF* out);
    // Appends each crossing of the polylines a and b not yet in out (exact
    // equality); true when out holds any point.
    static bool CollectPolylineIntersections(const std::vector<Gdiplus::PointF>& a,
                                             const std::vector<Gdiplus::PointF>& b,
                                             std::vector<Gdiplus::PointF>& out);
    // Appends to out one index list per point list: the indices of its
    // points that lie on the path's outline (wantOn) or on no part of it.
    static void FindPointsOnOutline(const Gdiplus::GraphicsPath* path,
                                    const std::vector<std::vector<Gdiplus::PointF>>& lists,
                                    std::vector<std::vector<int>>& out, bool wantOn);
    // Where p lies against the nested figures of the outline, given that q
    // lies on an outer figure: 0 on the outline of that same outer figure,
    // 1 on an inner figure's outline inside it, 3 only inside it, 2 in every
    // other case (outside, or q not on the outer figure holding p).
    static int ClassifyOutlinePoints(const Gdiplus::GraphicsPath* path, const Gdiplus::PointF& p,
                                     const Gdiplus::PointF& q, double tolerance);

    // --- Point removal and dateline breaks on point lists
    // (UtilitiesProjected.cpp).
    // An edge line: start x, start y, end x, end y.
    using EdgeLine = std::array<float, 4>;
    // Removes point i and whatever must go with it to keep the figure well
    // formed; returns the removed indices, numbered as before the removal
    // (empty when nothing was removed).
    static std::vector<int> DeletePointFromLists(std::vector<Gdiplus::PointF>& points,
                                                 std::vector<Gdiplus::BYTE>& types, int i);
    // Breaks the segment that ends at point i at its crossings with the two
    // edge lines and routes it along the edge through p1 and p2: a line
    // becomes S, X1, p1, p2, X2, E; a curve that crosses L1 and then L2 keeps
    // its parts before X1 and after X2. A curve that cannot be split so, or
    // an index that ends no segment, leaves the lists unchanged.
    static void InsertDatelineBreak(std::vector<Gdiplus::PointF>& points, std::vector<Gdiplus::BYTE>& types, int i,
                                    const Gdiplus::PointF& p1, const Gdiplus::PointF& p2, const EdgeLine& edge1,
                                    const EdgeLine& edge2);

    // --- Outline sections for Following and Snap to Edge
    // (UtilitiesSections.cpp).
    // Appends to out the stretch between start and end of the first figure
    // of the item path whose outline carries both (tolerance stroke width +
    // 5 / zoom), and, with baseOut, a polyline through the base path's
    // points met on it. out2, when given, receives the other way round.
    static void ExtractPathSection(const Gdiplus::GraphicsPath* path, Gdiplus::GraphicsPath* out,
                                   Gdiplus::GraphicsPath* out2, const Gdiplus::GraphicsPath* basePath,
                                   Gdiplus::GraphicsPath* baseOut, double strokeWidth, double zoom,
                                   const Gdiplus::PointF& start, const Gdiplus::PointF& end, bool closed,
                                   const Gdiplus::GraphicsPath* avoid);
    // Builds the stretch of the figure from start to end in both directions
    // and appends the one with fewer points (backwards on a tie) that does
    // not run over avoid's inner points; with out2 the forward way goes to
    // out and the backward way to out2. Two points on one segment give the
    // piece between them, and out2 is replaced by the way round a closed
    // figure (by the same piece on an open one).
    static void AppendPathSection(const Gdiplus::GraphicsPath* figure, Gdiplus::GraphicsPath* out,
                                  Gdiplus::GraphicsPath* out2, const Gdiplus::PointF& start,
                                  const Gdiplus::PointF& end, double tolerance, bool closed,
                                  const Gdiplus::GraphicsPath* avoid);
    // ===== End of locating, figures, projected edits and sections.

    // --- Small arithmetic.
    // a rounded to the nearest multiple of step (halves upwards); a itself
    // when step is 0 or the quotient is not finite.
    static double RoundToMultiple(double a, double step);
    // out = p - (n / m) * (dx, dy); out = p when m is 0.
    static void OffsetPointBack(Gdiplus::PointF& out, const Gdiplus::PointF& p, double n, double m, double dx,
                                double dy);

    // ===== Lines with shaped end caps, the visibility polygon =====

    // --- Lines with shaped end caps (UtilitiesCaps.cpp).
    // Draws the line path with pen, placing the caller's cap shapes (paths in
    // cap units about the origin, with the cap pointing along +y) at the true
    // end points of every figure, scaled by the pen width and turned to the
    // line's direction. A cap code per end: 255 no cap, 2 the shape drawn as
    // an outline, anything else the shape filled; at the end, codes 1 and 2
    // also give the line a round end. An end gets its shape only when the pen
    // has a custom cap there; the line is then shortened by the cap's length
    // at that end. Without any such end the path is drawn as it is.
    static void DrawLineWithCaps(Gdiplus::Graphics* graphics, const Gdiplus::Pen* pen,
                                 const Gdiplus::GraphicsPath* path, const Gdiplus::GraphicsPath* startCapShape,
                                 const Gdiplus::GraphicsPath* endCapShape, int startCapCode, int endCapCode);
    // What DrawLineWithCaps does at the two ends of a line drawn with pen:
    // whether each end gets its cap shape, how much the line is shortened
    // there and by how much the shape is scaled.
    struct LineCapLayout {
        bool startApplies = false;
        bool endApplies = false;
        double startTrim = 0;
        double endTrim = 0;
        double startScale = 2;
        double endScale = 2;
    };
    static LineCapLayout GetLineCapLayout(const Gdiplus::Pen* pen, int startCapCode, int endCapCode);
    // One open figure (count points, first a start point) shortened by
    // startTrim at its start and endTrim at its end, measured along its
    // segments. Straight segments are cut as lines, Beziers split. The cuts
    // may cross on a short figure: the result then runs from the start cut
    // back to the end cut. A figure no longer than startTrim gives nothing.
    static void TrimFigureEnds(const Gdiplus::PointF* points, const Gdiplus::BYTE* types, int count,
                               double startTrim, double endTrim, std::vector<Gdiplus::PointF>& outPoints,
                               std::vector<Gdiplus::BYTE>& outTypes);

    // --- Visibility polygon (VisibilityPolygon.cpp).
    // Replaces out with the area seen from viewpoint inside the rectangle
    // (position, size): the rectangle's sides and every edge of the blocking
    // path's figures (their points taken as polyline vertices, open figures
    // closed) stop the view. The result is one closed figure, scaled about
    // the origin by scale. No blocking path (null) blocks nothing.
    static void BuildVisibilityPath(const Gdiplus::PointF& viewpoint, const Gdiplus::GraphicsPath* blockingPath,
                                    Gdiplus::GraphicsPath* out, const Gdiplus::PointF& position,
                                    const Gdiplus::SizeF& size, double scale);

    // ===== End of lines with shaped end caps, the visibility polygon =====

    // ======================================================================
    // Images, hints, bitmap effects, shadows and colour matrices
    // (UtilitiesImage.cpp, UtilitiesBitmap.cpp, UtilitiesShadow.cpp,
    // ColorMatrix.cpp)
    // ======================================================================

    // --- Resource images. Names are relative to the resource folder and
    // begin with a slash ("/Item Hints/link-broken-4x.png"). Images are
    // loaded for each call; a file that cannot be read draws nothing.

    // The colour under the tiled broken-link icon of a missing image.
    static constexpr Gdiplus::ARGB MissingImageHintColor = 0xB4FF0000;
    static constexpr const wchar_t* MissingImageHintIcon = L"/Item Hints/link-broken-4x.png";

    // Draws the image file GetResourceFolder() + name at point, scaled by
    // scale: its top-left corner at point, or its centre there with centre
    // set. The name argument is replaced by the full path. A null graphics,
    // a point or scale that is not finite or a scale not above 0 draws
    // nothing.
    static void DrawImageFile(Gdiplus::Graphics* graphics, wxString& name, const Gdiplus::PointF& point,
                              bool centre, double scale);
    // Fill with the hint colour and then with the image tiled from the
    // origin of the graphics' coordinate space: the rectangle (0, 0, image
    // width, image height), a region or a path.
    static void DrawMissingImageHint(Gdiplus::Graphics* graphics, const wxString& name);
    static void DrawMissingImageHintInRegion(Gdiplus::Graphics* graphics, const wxString& name,
                                             const Gdiplus::Region* region);
    static void DrawMissingImageHintInPath(Gdiplus::Graphics* graphics, const wxString& name,
                                           const Gdiplus::GraphicsPath* path);

    // --- Bitmap effects on the premultiplied pixels of 32-bit bitmaps
    // (bitmaps with straight alpha are premultiplied for the work and turned
    // back). Channels are scaled by (c * f + 128) >> 8, so a factor of 255
    // turns 255 into 254. A bitmap that failed to be created or locked, or
    // has no pixels, is left alone.
    //
    // Masking and blurring use worker threads for bitmaps over
    // BitmapThreadThreshold pixels: min(processors, pixels / threshold + 1)
    // workers, each taking one band of rows (of columns in the blur's second
    // pass); the caller holds the lock and joins them all.
    static constexpr long long BitmapThreadThreshold = 90000;
    // The processor count the effects plan with: the platform's, or the one
    // set here until ResetProcessorCount. A count below 1 (a platform that
    // cannot tell) counts as 1.
    static void SetProcessorCount(int count);
    static void ResetProcessorCount();
    static int GetProcessorCount();
    // Workers for a bitmap of width x height pixels (1: the calling thread).
    static int GetBitmapWorkerCount(long long width, long long height);

    // Scales all four bytes of every pixel of the rectangle by opacity
    // (0 ... 255; values outside are clamped). A rectangle of zero width or
    // height means the whole bitmap; one reaching outside is clipped, and
    // one left with a negative size by the clipping means the whole bitmap.
    static void ApplyBitmapOpacity(Gdiplus::Bitmap* bitmap, int opacity, int x, int y, int width, int height);
    // Scales all four bytes of every pixel by the alpha of the mask pixel at
    // the same place, moved by (maskX, maskY) (0 or more) on the mask. A
    // smaller mask masks only the rectangle both cover.
    static void ApplyAlphaMask(Gdiplus::Bitmap* bitmap, Gdiplus::Bitmap* mask, int maskX = 0, int maskY = 0);
    // The smallest rectangle of the bitmap that holds every pixel not all
    // zero (part), and a copy of its pixels (copy; null, with part empty,
    // when every pixel is zero). False when the bitmap's pixels could not be
    // read or the copy made.
    static bool CopyDrawnPart(Gdiplus::Bitmap* bitmap, std::unique_ptr<Gdiplus::Bitmap>& copy, Gdiplus::Rect& part);
    // Transforms every pixel of the bitmap by the colour matrix (see
    // ColorMatrix.h), on its straight colours.
    static void ApplyBitmapColorMatrix(Gdiplus::Bitmap* bitmap, const Gdiplus::ColorMatrix& matrix);
    // Blurs the alpha channel with StackBlur of the radius (rows, then
    // columns; pixels beyond the edges repeat the edge pixel). With colourize
    // the colour bytes become the premultiplied colour (red, green, blue) at
    // the new alpha; without, they keep their values. Radii below 0 count as
    // 0, radii above MaxBlurRadius as MaxBlurRadius.
    static constexpr int MaxBlurRadius = 65535;
    static void BlurAlpha(Gdiplus::Bitmap* bitmap, int radius, Gdiplus::BYTE red, Gdiplus::BYTE green,
                          Gdiplus::BYTE blue, bool colourize);
    // Draws the image stretched into rect, and rect through matrix (none:
    // as it stands), in pixel units, with the attributes (may be none). The
    // graphics' transform is the same afterwards. Returns the drawing's
    // status, which a failure also leaves in the graphics.
    static Gdiplus::Status DrawImageRect(Gdiplus::Graphics* graphics, Gdiplus::Image* image,
                                         const Gdiplus::RectF& rect, const Gdiplus::Matrix* matrix,
                                         const Gdiplus::ImageAttributes* attributes);

    // --- Shadows and soft edges (UtilitiesShadow.cpp). Both widen the path's
    // outline into a band with BuildStrokeOutline and blur it with BlurAlpha.

    // DrawShadow's mode: an outer shadow; every other value draws an inner
    // one.
    static constexpr int ShadowOuter = 1;
    // Draws a band of the shadow's size s (zoom 1) along the path's outline,
    // blurred with radius s / 2 and coloured with the shadow's colour and
    // opacity, into graphics. position and size give the area to cover at
    // zoom 1 (an outer shadow grows it by s, or 2s with doubleSpread); the
    // path is in the graphics' coordinates. With a clip path the shadow is
    // kept out of it (outer) or inside it (inner). clipToView limits the
    // work to the graphics' clip bounds, the path then being placed by
    // origin; merge first merges the path's figures.
    static void DrawShadow(Gdiplus::Graphics* graphics, const Gdiplus::GraphicsPath* path,
                           const Gdiplus::GraphicsPath* clipPath, const CShadowStyle& shadow, int mode,
                           const Gdiplus::PointF& position, const Gdiplus::SizeF& size, double zoom, bool clipToView,
                           const Gdiplus::PointF& origin, bool doubleSpread, bool merge);
    // Paints into graphics (drawing on mask) the path's area pulled in by a
    // quarter of spread from its outline, in opaque black, and blurs mask's
    // alpha with radius spread / 2: a mask for ApplyAlphaMask that fades the
    // edges. The path is moved by -offset first unless local is set.
    static void ApplySoftEdge(Gdiplus::Graphics* graphics, Gdiplus::Bitmap* mask, const Gdiplus::GraphicsPath* path,
                              bool local, const Gdiplus::PointF& offset, double spread);

    // --- Colour matrices of art drawing (ColorMatrix.cpp): tint, blend mode
    // (ColorBlendMode), opacity and strength in percent. False, with the
    // matrix unchanged, for a mode outside 0-4.
    static bool BuildColorMatrix(int blendMode, Gdiplus::ARGB tint, int opacityPercent, int strengthPercent,
                                 Gdiplus::ColorMatrix& matrix);

    // ======================================================================
    // End of images, hints, bitmap effects, shadows and colour matrices
    // ======================================================================

    // ===== Textured bands along paths (UtilitiesBand.cpp) =====

    // A picture is drawn once into a band tile, one repeat of the picture
    // along the line wide and the band's width high; the tile then runs
    // along every figure of the path (its points taken as polyline vertices)
    // like a ribbon, rendered by AGG's image-pattern line renderer into one
    // band bitmap that is drawn into the graphics once. A picture the
    // library lacks, or one without size, is replaced by the broken-link
    // icon tiled along the band.
    //
    // Placement of the band bitmap: unless local is set, the paths are read
    // shifted by -offset and the bitmap, trunc(|offset.X| + size.Width) x
    // trunc(|offset.Y| + size.Height) pixels, is drawn at the offset
    // truncated to whole pixels; with local set the paths are in the
    // bitmap's coordinates and the bitmap, trunc(size) pixels, is drawn at
    // (0, 0). Only the part of that bitmap within the graphics' visible
    // clip (and a small margin for the filter) is made and drawn. The paths
    // are never changed.

    // Draws a band bandWidth wide along the path, textured with the
    // texture's picture (looked up by name and folder in any art set) at
    // scale times its size (at least 2 pixels wide), tinted by its colour
    // through its blend mode at its opacity and turned by its angle, over
    // the background colour when the background is shown. Bands narrower
    // than 2 are stroked with a plain miter-joined pen of the background's
    // colour instead. varyStart starts figure k at position (startSeed + k)
    // of a fixed table of fractions of the tile; mirrored draws the band as
    // two halves running outwards from its centre line. The erase path, when
    // given, is cut out of the finished band.
    static void DrawTexturedFill(Gdiplus::Graphics* graphics, CPictureLibrary* library,
                                 const Gdiplus::GraphicsPath* path, const Gdiplus::GraphicsPath* erasePath,
                                 const CTextureStyle& texture, double bandWidth, double scale,
                                 const Gdiplus::PointF& offset, const Gdiplus::SizeF& size,
                                 const CSolidFillStyle& background, int quality, bool varyStart, int startSeed,
                                 bool local, bool mirrored);
    // Draws the border line along the path with the named border picture
    // (any folder and set) at scale times its size in its own colours, the
    // pattern starting at startFraction of the tile and running on from one
    // figure into the next. close closes every figure; without it none is
    // closed.
    static void DrawImageAlongPath(Gdiplus::Graphics* graphics, CPictureLibrary* library,
                                   const Gdiplus::GraphicsPath* path, const wxString& pictureName, int quality,
                                   double scale, double startFraction, const Gdiplus::PointF& offset,
                                   const Gdiplus::SizeF& size, bool close, bool local);
    // The fractions of the tile width at which DrawTexturedFill starts its
    // figures with varyStart.
    static constexpr int BandStartCount = 11;
    static constexpr double BandStarts[BandStartCount] = {0.0, 0.15, -0.3, 0.1, 0.4, -0.2, 0.1, -0.7, 0.75, 0.33, -0.3};

    // ===== End of textured bands along paths =====
};

template <class EntryList>
double CUtilities::PickCloserPointPair(const EntryList& entries, Gdiplus::PointF& point1, Gdiplus::PointF& point2)
{
    if (entries.size() < 4)
        return 0;
    // Copies: the out points may be entries of the list.
    const Gdiplus::PointF a0 = entries[0].first;
    const Gdiplus::PointF a1 = entries[1].first;
    const Gdiplus::PointF a2 = entries[2].first;
    const Gdiplus::PointF a3 = entries[3].first;
    if (GetDistanceSquared(a0, a2) > GetDistanceSquared(a1, a3)) {
        point1 = a1;
        point2 = a3;
    } else {
        point1 = a0;
        point2 = a2;
    }
    return GetDistance(point1, point2);
}

template <class Handle>
bool CUtilities::IsPairInList(const std::vector<std::pair<Handle, Handle>>& list,
                              const std::type_identity_t<Handle>& a, const std::type_identity_t<Handle>& b)
{
    for (const auto& entry : list)
        if (entry.first == a && entry.second == b)
            return true;
    return false;
}

template <class Handle>
int CUtilities::FindPairListIndex(const std::vector<std::vector<std::pair<Handle, Handle>>>& lists,
                                  const std::type_identity_t<Handle>& a, const std::type_identity_t<Handle>& b)
{
    for (size_t i = 0; i < lists.size(); ++i)
        if (IsPairInList(lists[i], a, b))
            return static_cast<int>(i);
    return 0;
}
