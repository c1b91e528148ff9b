// Helpers shared by the files that implement CUtilities: the figures and
// point kinds of a point/type array, walking a path's figures, in-place point
// insertions, and the round trip of paths through Clipper's integer
// coordinates. Not for use outside those files (and the path clipper, which
// reads figures the same way).
#pragma once

#include "render/gdiplus/GdiPlus.h"

#include <clipper.hpp>

#include <cstddef>
#include <memory>
#include <vector>

namespace UtilitiesDetail {

// One figure of a point/type array: the indices first ... last, both
// included, and whether its last point carries the close flag.
struct FigureRange {
    int first = 0;
    int last = 0;
    bool closed = false;
};

// The figures of a type array: a figure begins at every start point (and at
// index 0 whatever its type) and runs to the point before the next start.
std::vector<FigureRange> FindFigures(const Gdiplus::BYTE* types, int count);

// The kind of a point (its type without flags), and the three kinds asked
// about most.
inline int Kind(const Gdiplus::BYTE* types, int i)
{
    return types[i] & Gdiplus::PathPointTypePathTypeMask;
}
inline bool IsStart(const Gdiplus::BYTE* types, int i)
{
    return Kind(types, i) == Gdiplus::PathPointTypeStart;
}
inline bool IsLinePoint(const Gdiplus::BYTE* types, int i)
{
    return Kind(types, i) == Gdiplus::PathPointTypeLine;
}
inline bool IsBezier(const Gdiplus::BYTE* types, int i)
{
    return Kind(types, i) == Gdiplus::PathPointTypeBezier;
}

// The part a point plays in its figure.
enum class Role { Anchor, FirstControl, SecondControl };

// Start and line points are anchors; Bezier points come in runs of three
// after an anchor: two control points and the segment's end anchor.
std::vector<Role> ClassifyPoints(const Gdiplus::BYTE* types, int count);

// The index of the last point of the figure that holds index.
int FigureLast(const Gdiplus::BYTE* types, int count, int index);

// The start of the segment that ends at anchor index: index - 3 after a
// Bezier run, else index - 1 (never below 0).
int SegmentStartBefore(const Gdiplus::BYTE* types, int index);

// Calls visit(figure, closed) for each figure of the path in order, each
// taken into one reused path, until visit returns false. Nothing for a null
// path.
template <class Visit>
void ForEachFigure(const Gdiplus::GraphicsPath* path, Visit&& visit)
{
    if (!path)
        return;
    Gdiplus::GraphicsPathIterator iterator(path);
    Gdiplus::GraphicsPath figure;
    Gdiplus::BOOL closed = 0;
    while (iterator.NextSubpath(&figure, &closed) > 0)
        if (!visit(figure, closed != 0))
            return;
}

// Replaces the target's figures by the source's; the target keeps its fill
// mode.
void ReplacePath(Gdiplus::GraphicsPath& target, const Gdiplus::GraphicsPath& source);

// In-place insertions into point/type arrays that have room for the new
// points. Both return the new count.
// A line point c at index: the points from index on move up by one.
int InsertLinePointAt(Gdiplus::PointF* points, Gdiplus::BYTE* types, int count, int index,
                      const Gdiplus::PointF& c);
// Splits the Bezier start ... start + 3 at t: the points from start + 3 on
// move up by three and the segment becomes two (CUtilities::SplitBezierPoints).
int SplitBezierAt(Gdiplus::PointF* points, Gdiplus::BYTE* types, int count, int start, double t);

// Polygon booleans and areas run in Clipper's integer coordinates at this
// scale (a hundredth of a pixel).
constexpr float kBooleanScale = 100;

// Scaled coordinates beyond this are not handed to Clipper: its exact
// arithmetic needs them well inside 2^62, and it throws outside its range.
constexpr double kClipperCoordinateLimit = 1e15;

// The centre of the area that flat figures (Clipper paths at the boolean
// scale) cover under a fill mode, summed over their union's polygons. False,
// with centre unchanged, when they cover none.
bool CentreOfTheUnion(const ClipperLib::Paths& figures, bool winding, Gdiplus::PointF& centre);

// Reads the figures of a point/type array as Clipper paths, one for each
// figure in order: each coordinate is multiplied by scale and rounded to the
// nearest integer, halves upwards. A figure with a coordinate that is not
// finite or lies beyond the limit gives an empty path (Clipper passes over
// those). When closed is given it receives, for each figure, whether it is
// closed.
ClipperLib::Paths ReadClipperFigures(const std::vector<Gdiplus::PointF>& points,
                                     const std::vector<Gdiplus::BYTE>& types, double scale,
                                     std::vector<bool>* closed = nullptr);

// Brings a path into Clipper's coordinates in place: transformed by a
// uniform scale and flattened in the same call (the flatness, given in map
// units, is scaled as well), then read at that scale as ReadClipperFigures
// does.
ClipperLib::Paths FlattenIntoClipper(Gdiplus::GraphicsPath& path, float scale, double flatness,
                                     std::vector<bool>* closed = nullptr);

// Appends the points as one closed figure of lines: the lines through them,
// the line from the last back to the first, closed and added without
// connecting. Nothing is appended for an empty list.
void AppendClosedFigure(Gdiplus::GraphicsPath& target, const std::vector<Gdiplus::PointF>& points);

// The points of a Clipper polygon, each coordinate multiplied by scale in
// single precision.
std::vector<Gdiplus::PointF> FromClipper(const ClipperLib::Path& polygon, float scale);

// Whether CUtilities::OffsetPath by -distance (distance > 0) leaves nothing
// of figures a merge made clean (simple, none crossing another, holes
// running against the figures that hold them), known from their box alone:
// every point of them lies nearer its edge than the offset reaches, with
// room to spare for the rounding of the offset's coordinates. False when
// the box does not tell. Clipper's offset of a figure smaller than the
// offset crosses itself at nearly every pair of its edges, which costs about
// the square of its points. With widened the box is taken that much wider
// and higher: for figures whose merge may lie a little beyond them.
bool ShrinksToNothing(const Gdiplus::GraphicsPath& path, int distance, double widened = 0);

// The corners that CUtilities::OffsetPath by distance (> 0) with miter
// joins and the miter limit puts around the path, flattened into it at the
// flatness, when the path is one closed figure seen whole from the mean of
// its corners: the offset's outline is made of them and of crossings of its
// edges inside their hull, so that, turned any way, it reaches as far as
// they do. False, the corners empty, for any other path (the path is still
// flattened at the offset's scale).
bool OuterMiterOffsetCorners(Gdiplus::GraphicsPath& path, int distance, double miterLimit, double flatness,
                             std::vector<Gdiplus::PointF>& corners);

// Whether the band CUtilities::BuildStrokeOutline makes of the path with
// the pen, merging its figures first, has no inner side and holds all that
// the path covers: so that taking the band from the path leaves nothing.
// False when that is not known this way (the figures too wide, filled by
// the winding rule, or losing a speck to the merge).
bool BandCoversMergedFigures(const Gdiplus::GraphicsPath& path, const Gdiplus::Pen& pen);

// What to take from the path (under its fill mode) to leave what the band
// CUtilities::BuildStrokeOutline makes of it with the pen at the flatness,
// merging first, leaves of it under the winding rule: that band, or where
// its outer side is known to lie beyond all the path covers, a box with
// the band's inner side in it.
std::unique_ptr<Gdiplus::GraphicsPath> BandToTake(const Gdiplus::GraphicsPath& path, const Gdiplus::Pen& pen,
                                                  double flatness);

}  // namespace UtilitiesDetail
