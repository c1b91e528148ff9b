// Helpers shared by the files that implement CUtilities: the figures of a
// point/type array, and the round trip of paths through Clipper's integer
// coordinates. Not for use outside those files.
#pragma once

#include "render/gdiplus/GdiPlus.h"

#include <clipper.hpp>

#include <cstddef>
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

// Polygon booleans and areas run in Clipper's integer coordinates at this
// scale (a hundredth of a pixel).
constexpr float kBooleanScale = 100;

// Scaled coordinates beyond this are not handed to Clipper: its exact
// arithmetic needs them well inside 2^62, and it throws outside its range.
constexpr double kClipperCoordinateLimit = 1e15;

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

}  // namespace UtilitiesDetail
