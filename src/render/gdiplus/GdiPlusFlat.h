// Declarations of the GDI+ flat functions that Quillmere calls. The system
// library (libgdiplus) ships no headers, so we declare what we use here, with
// the library's ABI (see GdiPlusTypes.h for the types). Only the layer
// (src/render/gdiplus/) includes this header and calls these functions;
// everything else goes through the wrappers of GdiPlus.h. Add declarations
// here as new drawing code needs them.
#pragma once

#include "render/gdiplus/GdiPlusTypes.h"

#include <cstddef>
#include <cstdint>

namespace Gdiplus {

extern "C" {

// Start-up.
Status GdiplusStartup(uintptr_t* token, const GdiplusStartupInput* input, GdiplusStartupOutput* output);
// Takes the token that GdiplusStartup wrote. Paths, pens, images and the other objects must be
// deleted before this call, as their delete functions need the library still running.
void GdiplusShutdown(uintptr_t token);
// Pairs with GdipFree: memory from here must not go to free or delete, nor memory from malloc or
// new to GdipFree.
void* GdipAlloc(size_t size);
void GdipFree(void* ptr);

// Paths.
GpStatus GdipCreatePath(GpFillMode fillMode, GpPath** path);
// Points and types are parallel arrays of count entries. A type byte holds the point's kind in its
// low bits (0 start, 1 line, 3 Bezier) and flags above them, 0x80 closing the figure. A closed
// triangle is three points with the types 0, 1 and 0x81.
GpStatus GdipCreatePath2(const GpPointF* points, const BYTE* types, INT count, GpFillMode fillMode, GpPath** path);
GpStatus GdipClonePath(GpPath* path, GpPath** clone);
GpStatus GdipDeletePath(GpPath* path);
// Drops the points and also puts the fill mode back to alternate, so a path that needs winding
// must have it set again after a reset.
GpStatus GdipResetPath(GpPath* path);
GpStatus GdipGetPointCount(GpPath* path, INT* count);
// The caller owns the array and sizes it by GdipGetPointCount. The same count serves for the
// points, since types and points run in parallel.
GpStatus GdipGetPathTypes(GpPath* path, BYTE* types, INT count);
GpStatus GdipGetPathPoints(GpPath* path, GpPointF* points, INT count);
GpStatus GdipGetPathPointsI(GpPath* path, GpPoint* points, INT count);
GpStatus GdipGetPathFillMode(GpPath* path, GpFillMode* fillMode);
GpStatus GdipSetPathFillMode(GpPath* path, GpFillMode fillMode);
// Leaves the current figure open and makes the next piece start a new one. Without it, a line or
// arc added next is joined to the last point by a straight line.
GpStatus GdipStartPathFigure(GpPath* path);
GpStatus GdipClosePathFigure(GpPath* path);
GpStatus GdipClosePathFigures(GpPath* path);
GpStatus GdipSetPathMarker(GpPath* path);
GpStatus GdipClearPathMarkers(GpPath* path);
GpStatus GdipReversePath(GpPath* path);
GpStatus GdipGetPathLastPoint(GpPath* path, GpPointF* lastPoint);
GpStatus GdipAddPathLine(GpPath* path, REAL x1, REAL y1, REAL x2, REAL y2);
GpStatus GdipAddPathLine2(GpPath* path, const GpPointF* points, INT count);
GpStatus GdipAddPathLineI(GpPath* path, INT x1, INT y1, INT x2, INT y2);
GpStatus GdipAddPathLine2I(GpPath* path, const GpPoint* points, INT count);
// The rectangle bounds the whole ellipse, not just the arc. Angles are in degrees, clockwise from
// the x axis as y grows downwards: start 0 and sweep 90 in the box 0, 0, 100, 100 run from (100,
// 50) to (50, 100).
GpStatus GdipAddPathArc(GpPath* path, REAL x, REAL y, REAL width, REAL height, REAL startAngle, REAL sweepAngle);
GpStatus GdipAddPathBezier(GpPath* path, REAL x1, REAL y1, REAL x2, REAL y2, REAL x3, REAL y3, REAL x4, REAL y4);
// The first curve takes four points and each further one three, as it starts where the last ended.
// So count must be 4, 7, 10 and so on.
GpStatus GdipAddPathBeziers(GpPath* path, const GpPointF* points, INT count);
GpStatus GdipAddPathCurve(GpPath* path, const GpPointF* points, INT count);
// Tension sets how far the curve bends between its points: 0 gives straight lines, and the variant
// without this argument uses 0.5.
GpStatus GdipAddPathCurve2(GpPath* path, const GpPointF* points, INT count, REAL tension);
GpStatus GdipAddPathClosedCurve(GpPath* path, const GpPointF* points, INT count);
GpStatus GdipAddPathClosedCurve2(GpPath* path, const GpPointF* points, INT count, REAL tension);
GpStatus GdipAddPathRectangle(GpPath* path, REAL x, REAL y, REAL width, REAL height);
GpStatus GdipAddPathRectangleI(GpPath* path, INT x, INT y, INT width, INT height);
GpStatus GdipAddPathRectangles(GpPath* path, const GpRectF* rects, INT count);
GpStatus GdipAddPathEllipse(GpPath* path, REAL x, REAL y, REAL width, REAL height);
GpStatus GdipAddPathPie(GpPath* path, REAL x, REAL y, REAL width, REAL height, REAL startAngle, REAL sweepAngle);
GpStatus GdipAddPathPolygon(GpPath* path, const GpPointF* points, INT count);
// With connect true, the first figure of the added path is joined to the last figure of this one
// if that is still open; with false it stays a figure of its own.
GpStatus GdipAddPathPath(GpPath* path, const GpPath* addingPath, BOOL connect);
// Adds the glyph outlines, which can then be filled, stroked or transformed like other figures. It
// takes a family, style and size instead of a GpFont because a path has no device resolution;
// emSize is in the path's own units.
GpStatus GdipAddPathString(GpPath* path, const WCHAR* string, INT length, const GpFontFamily* family, INT style,
                           REAL emSize, const GpRectF* layoutRect, const GpStringFormat* format);
// Works in place: curves become line segments, so a point count read before the call no longer
// holds. Flatness is the largest distance allowed between curve and segments, so a smaller value
// gives more points. The matrix is applied to the path as well.
GpStatus GdipFlattenPath(GpPath* path, GpMatrix* matrix, REAL flatness);
GpStatus GdipTransformPath(GpPath* path, GpMatrix* matrix);
// The matrix gives the bounds of the transformed path, and the pen widens them to take in the
// stroke. Without a pen they cover the outline alone.
GpStatus GdipGetPathWorldBounds(GpPath* path, GpRectF* bounds, const GpMatrix* matrix, const GpPen* pen);
// The answer comes through result; the returned status only says whether the test could be made.
GpStatus GdipIsVisiblePathPoint(GpPath* path, REAL x, REAL y, GpGraphics* graphics, BOOL* result);
GpStatus GdipIsOutlineVisiblePathPoint(GpPath* path, REAL x, REAL y, GpPen* pen, GpGraphics* graphics, BOOL* result);

// Path iterators.
GpStatus GdipCreatePathIter(GpPathIterator** iterator, GpPath* path);
GpStatus GdipDeletePathIter(GpPathIterator* iterator);
// Start and end are indices into the path's points, both included: 4 and 7 mean a figure of 4
// points. A resultCount of 0 means no figure is left, so test it before using the indices.
GpStatus GdipPathIterNextSubpath(GpPathIterator* iterator, INT* resultCount, INT* startIndex, INT* endIndex,
                                 BOOL* isClosed);
// Advances the same position as GdipPathIterNextSubpath, but puts the figure into a path. That
// path is passed by a single pointer, so the caller must have created it.
GpStatus GdipPathIterNextSubpathPath(GpPathIterator* iterator, INT* resultCount, GpPath* path, BOOL* isClosed);
GpStatus GdipPathIterGetSubpathCount(GpPathIterator* iterator, INT* count);
GpStatus GdipPathIterGetCount(GpPathIterator* iterator, INT* count);
GpStatus GdipPathIterRewind(GpPathIterator* iterator);

// Matrices.
GpStatus GdipCreateMatrix(GpMatrix** matrix);
// Points are row vectors: x' = x*m11 + y*m21 + dx and y' = x*m12 + y*m22 + dy. With m11 = 2, m22 =
// 3, dx = 10, dy = 20 and the rest 0, (1, 1) goes to (12, 23).
GpStatus GdipCreateMatrix2(REAL m11, REAL m12, REAL m21, REAL m22, REAL dx, REAL dy, GpMatrix** matrix);
GpStatus GdipCloneMatrix(GpMatrix* matrix, GpMatrix** clone);
GpStatus GdipDeleteMatrix(GpMatrix* matrix);
GpStatus GdipSetMatrixElements(GpMatrix* matrix, REAL m11, REAL m12, REAL m21, REAL m22, REAL dx, REAL dy);
// Writes six values in the order m11, m12, m21, m22, dx, dy, so out must have room for six REALs;
// no count is passed to check it.
GpStatus GdipGetMatrixElements(const GpMatrix* matrix, REAL* out);
// The product replaces matrix; matrix2 is only read. Order decides which acts on a point first:
// prepended, matrix2 does; appended, matrix does.
GpStatus GdipMultiplyMatrix(GpMatrix* matrix, GpMatrix* matrix2, GpMatrixOrder order);
// Order matters once the matrix holds a scale. On a scale of 2, a shift by 10 takes x = 1 to (1 +
// 10) * 2 = 22 when prepended, and to 1 * 2 + 10 = 12 when appended.
GpStatus GdipTranslateMatrix(GpMatrix* matrix, REAL dx, REAL dy, GpMatrixOrder order);
GpStatus GdipScaleMatrix(GpMatrix* matrix, REAL sx, REAL sy, GpMatrixOrder order);
GpStatus GdipRotateMatrix(GpMatrix* matrix, REAL angle, GpMatrixOrder order);
GpStatus GdipShearMatrix(GpMatrix* matrix, REAL shearX, REAL shearY, GpMatrixOrder order);
// Inverts in place, so clone the matrix first if the forward one is still needed. A matrix with
// determinant 0 has no inverse, and the call fails; GdipIsMatrixInvertible tells beforehand.
GpStatus GdipInvertMatrix(GpMatrix* matrix);
GpStatus GdipTransformMatrixPoints(GpMatrix* matrix, GpPointF* points, INT count);
// Leaves out dx and dy, as suits distances and directions: a pure translation changes points but
// not vectors.
GpStatus GdipVectorTransformMatrixPoints(GpMatrix* matrix, GpPointF* points, INT count);
GpStatus GdipIsMatrixIdentity(const GpMatrix* matrix, BOOL* result);
GpStatus GdipIsMatrixInvertible(const GpMatrix* matrix, BOOL* result);

// Regions (rectangle lists only: item shapes go through Clipper).
GpStatus GdipCreateRegion(GpRegion** region);
GpStatus GdipCreateRegionRect(const GpRectF* rect, GpRegion** region);
GpStatus GdipCreateRegionPath(GpPath* path, GpRegion** region);
GpStatus GdipCloneRegion(GpRegion* region, GpRegion** clone);
GpStatus GdipDeleteRegion(GpRegion* region);
// An infinite region covers the whole plane, which makes it the neutral start for intersections,
// as an empty one is for unions.
GpStatus GdipSetInfinite(GpRegion* region);
GpStatus GdipSetEmpty(GpRegion* region);
// The result is stored in region itself, with the rectangle as the second operand. That matters
// for the modes that are not symmetric, such as exclude and complement.
GpStatus GdipCombineRegionRect(GpRegion* region, const GpRectF* rect, CombineMode mode);
GpStatus GdipCombineRegionPath(GpRegion* region, GpPath* path, CombineMode mode);
GpStatus GdipCombineRegionRegion(GpRegion* region, GpRegion* region2, CombineMode mode);
GpStatus GdipTranslateRegion(GpRegion* region, REAL dx, REAL dy);
GpStatus GdipGetRegionBounds(GpRegion* region, GpGraphics* graphics, GpRectF* rect);
GpStatus GdipIsEmptyRegion(GpRegion* region, GpGraphics* graphics, BOOL* result);
GpStatus GdipIsInfiniteRegion(GpRegion* region, GpGraphics* graphics, BOOL* result);
GpStatus GdipIsVisibleRegionPoint(GpRegion* region, REAL x, REAL y, GpGraphics* graphics, BOOL* result);
GpStatus GdipIsVisibleRegionRect(GpRegion* region, REAL x, REAL y, REAL width, REAL height, GpGraphics* graphics,
                                 BOOL* result);
GpStatus GdipGetRegionScansCount(GpRegion* region, UINT* count, GpMatrix* matrix);
// The caller supplies the array, sized by GdipGetRegionScansCount. Pass the same matrix to both
// calls, since the transform can change how many rectangles the region breaks into.
GpStatus GdipGetRegionScans(GpRegion* region, GpRectF* rects, INT* count, GpMatrix* matrix);

// Pens and line caps.
GpStatus GdipCreatePen1(ARGB color, REAL width, GpUnit unit, GpPen** pen);
GpStatus GdipCreatePen2(GpBrush* brush, REAL width, GpUnit unit, GpPen** pen);
GpStatus GdipClonePen(GpPen* pen, GpPen** clone);
GpStatus GdipDeletePen(GpPen* pen);
GpStatus GdipSetPenWidth(GpPen* pen, REAL width);
GpStatus GdipGetPenWidth(GpPen* pen, REAL* width);
// The digits are part of the name the library exports. With C linkage the linker looks up exactly
// this name, so it can't be tidied here.
GpStatus GdipSetPenLineCap197819(GpPen* pen, GpLineCap startCap, GpLineCap endCap, GpDashCap dashCap);
GpStatus GdipSetPenStartCap(GpPen* pen, GpLineCap cap);
GpStatus GdipSetPenEndCap(GpPen* pen, GpLineCap cap);
GpStatus GdipGetPenStartCap(GpPen* pen, GpLineCap* cap);
GpStatus GdipGetPenEndCap(GpPen* pen, GpLineCap* cap);
GpStatus GdipSetPenDashCap197819(GpPen* pen, GpDashCap cap);
GpStatus GdipSetPenLineJoin(GpPen* pen, GpLineJoin join);
GpStatus GdipGetPenLineJoin(GpPen* pen, GpLineJoin* join);
// The limit is a ratio of miter length to pen width, not a length: a limit of 10 on a pen 2 wide
// allows a miter of 20.
GpStatus GdipSetPenMiterLimit(GpPen* pen, REAL limit);
GpStatus GdipGetPenMiterLimit(GpPen* pen, REAL* limit);
GpStatus GdipSetPenColor(GpPen* pen, ARGB color);
GpStatus GdipGetPenColor(GpPen* pen, ARGB* color);
GpStatus GdipGetPenFillType(GpPen* pen, GpPenType* type);
GpStatus GdipSetPenBrushFill(GpPen* pen, GpBrush* brush);
GpStatus GdipGetPenBrushFill(GpPen* pen, GpBrush** brush);
GpStatus GdipSetPenDashStyle(GpPen* pen, GpDashStyle style);
GpStatus GdipGetPenDashStyle(GpPen* pen, GpDashStyle* style);
GpStatus GdipSetPenDashOffset(GpPen* pen, REAL offset);
GpStatus GdipGetPenDashOffset(GpPen* pen, REAL* offset);
GpStatus GdipGetPenDashCount(GpPen* pen, INT* count);
// Lengths alternate between dash and gap and count in pen widths: 3, 1 on a pen 2 wide draws 6 and
// skips 2. Setting an array also makes the dash style custom.
GpStatus GdipSetPenDashArray(GpPen* pen, const REAL* dashes, INT count);
// GdipGetPenDashCount gives the count to allocate for.
GpStatus GdipGetPenDashArray(GpPen* pen, REAL* dashes, INT count);
GpStatus GdipSetPenCustomStartCap(GpPen* pen, GpCustomLineCap* cap);
GpStatus GdipSetPenCustomEndCap(GpPen* pen, GpCustomLineCap* cap);
GpStatus GdipGetPenCustomStartCap(GpPen* pen, GpCustomLineCap** cap);
GpStatus GdipGetPenCustomEndCap(GpPen* pen, GpCustomLineCap** cap);
// The cap is drawn from an outline to fill or one to stroke. BaseInset is the distance between the
// cap and the end of the line.
GpStatus GdipCreateCustomLineCap(GpPath* fillPath, GpPath* strokePath, GpLineCap baseCap, REAL baseInset,
                                 GpCustomLineCap** cap);
GpStatus GdipDeleteCustomLineCap(GpCustomLineCap* cap);
GpStatus GdipCloneCustomLineCap(GpCustomLineCap* cap, GpCustomLineCap** clone);
GpStatus GdipGetCustomLineCapBaseInset(GpCustomLineCap* cap, REAL* inset);
GpStatus GdipSetCustomLineCapBaseInset(GpCustomLineCap* cap, REAL inset);
GpStatus GdipGetCustomLineCapWidthScale(GpCustomLineCap* cap, REAL* scale);
GpStatus GdipSetCustomLineCapWidthScale(GpCustomLineCap* cap, REAL scale);
// Height comes before width here, against the order of the rectangle calls, and as both are REAL
// the compiler won't notice a swap.
GpStatus GdipCreateAdjustableArrowCap(REAL height, REAL width, BOOL isFilled, GpAdjustableArrowCap** cap);

// Brushes.
GpStatus GdipCreateSolidFill(ARGB color, GpSolidFill** brush);
GpStatus GdipSetSolidFillColor(GpSolidFill* brush, ARGB color);
GpStatus GdipGetSolidFillColor(GpSolidFill* brush, ARGB* color);
GpStatus GdipCloneBrush(GpBrush* brush, GpBrush** clone);
GpStatus GdipDeleteBrush(GpBrush* brush);
GpStatus GdipGetBrushType(GpBrush* brush, GpBrushType* type);
GpStatus GdipCreateTexture(GpImage* image, GpWrapMode wrapMode, GpTexture** texture);
GpStatus GdipCreateTextureIA(GpImage* image, const GpImageAttributes* attributes, REAL x, REAL y, REAL width,
                             REAL height, GpTexture** texture);
GpStatus GdipCreateTextureIAI(GpImage* image, const GpImageAttributes* attributes, INT x, INT y, INT width,
                              INT height, GpTexture** texture);
GpStatus GdipSetTextureTransform(GpTexture* brush, const GpMatrix* matrix);
GpStatus GdipResetTextureTransform(GpTexture* brush);
GpStatus GdipTranslateTextureTransform(GpTexture* brush, REAL dx, REAL dy, GpMatrixOrder order);
GpStatus GdipScaleTextureTransform(GpTexture* brush, REAL sx, REAL sy, GpMatrixOrder order);
GpStatus GdipRotateTextureTransform(GpTexture* brush, REAL angle, GpMatrixOrder order);
GpStatus GdipSetTextureWrapMode(GpTexture* brush, GpWrapMode wrapMode);
GpStatus GdipGetTextureWrapMode(GpTexture* brush, GpWrapMode* wrapMode);
GpStatus GdipGetTextureTransform(GpTexture* brush, GpMatrix* matrix);
GpStatus GdipGetTextureImage(GpTexture* brush, GpImage** image);
GpStatus GdipCreateLineBrush(const GpPointF* point1, const GpPointF* point2, ARGB color1, ARGB color2,
                             GpWrapMode wrapMode, GpLineGradient** brush);
GpStatus GdipCreatePathGradientFromPath(const GpPath* path, GpPathGradient** brush);
GpStatus GdipSetPathGradientCenterColor(GpPathGradient* brush, ARGB color);
// Count goes both ways: in, the number of colours passed; out, the number used. It therefore needs
// a variable of its own, set again before each call.
GpStatus GdipSetPathGradientSurroundColorsWithCount(GpPathGradient* brush, const ARGB* colors, INT* count);
GpStatus GdipSetPathGradientCenterPoint(GpPathGradient* brush, const GpPointF* point);
GpStatus GdipGetPathGradientCenterColor(GpPathGradient* brush, ARGB* color);
GpStatus GdipGetPathGradientCenterPoint(GpPathGradient* brush, GpPointF* point);
GpStatus GdipGetPathGradientSurroundColorCount(GpPathGradient* brush, INT* count);
GpStatus GdipGetPathGradientSurroundColorsWithCount(GpPathGradient* brush, ARGB* colors, INT* count);
// Colours and positions are parallel arrays. Positions run from 0 at the boundary to 1 at the
// centre point, and both ends must be present.
GpStatus GdipSetPathGradientPresetBlend(GpPathGradient* brush, const ARGB* blend, const REAL* positions, INT count);

// Graphics.
GpStatus GdipGetImageGraphicsContext(GpImage* image, GpGraphics** graphics);
// A graphics made from an image draws into that image, so delete it before the image is disposed
// of.
GpStatus GdipDeleteGraphics(GpGraphics* graphics);
GpStatus GdipFlush(GpGraphics* graphics, int intention);
GpStatus GdipGraphicsClear(GpGraphics* graphics, ARGB color);
GpStatus GdipSetSmoothingMode(GpGraphics* graphics, SmoothingMode mode);
GpStatus GdipGetSmoothingMode(GpGraphics* graphics, SmoothingMode* mode);
GpStatus GdipSetPixelOffsetMode(GpGraphics* graphics, PixelOffsetMode mode);
GpStatus GdipGetPixelOffsetMode(GpGraphics* graphics, PixelOffsetMode* mode);
GpStatus GdipSetInterpolationMode(GpGraphics* graphics, InterpolationMode mode);
GpStatus GdipGetInterpolationMode(GpGraphics* graphics, InterpolationMode* mode);
// Source-over blends by alpha, while source-copy overwrites the target's pixels, alpha included.
// Drawing a fully transparent colour thus changes nothing in the first mode and erases in the
// second.
GpStatus GdipSetCompositingMode(GpGraphics* graphics, CompositingMode mode);
GpStatus GdipGetCompositingMode(GpGraphics* graphics, CompositingMode* mode);
GpStatus GdipSetCompositingQuality(GpGraphics* graphics, CompositingQuality quality);
GpStatus GdipSetTextRenderingHint(GpGraphics* graphics, TextRenderingHint hint);
GpStatus GdipGetTextRenderingHint(GpGraphics* graphics, TextRenderingHint* hint);
GpStatus GdipSetPageUnit(GpGraphics* graphics, GpUnit unit);
GpStatus GdipSetPageScale(GpGraphics* graphics, REAL scale);
GpStatus GdipGetDpiX(GpGraphics* graphics, REAL* dpi);
GpStatus GdipGetDpiY(GpGraphics* graphics, REAL* dpi);
// Replaces the whole transform, while the multiply, translate, scale and rotate calls below build
// on the current one.
GpStatus GdipSetWorldTransform(GpGraphics* graphics, GpMatrix* matrix);
GpStatus GdipGetWorldTransform(GpGraphics* graphics, GpMatrix* matrix);
GpStatus GdipResetWorldTransform(GpGraphics* graphics);
GpStatus GdipMultiplyWorldTransform(GpGraphics* graphics, const GpMatrix* matrix, GpMatrixOrder order);
GpStatus GdipTranslateWorldTransform(GpGraphics* graphics, REAL dx, REAL dy, GpMatrixOrder order);
GpStatus GdipScaleWorldTransform(GpGraphics* graphics, REAL sx, REAL sy, GpMatrixOrder order);
GpStatus GdipRotateWorldTransform(GpGraphics* graphics, REAL angle, GpMatrixOrder order);
GpStatus GdipSaveGraphics(GpGraphics* graphics, GraphicsState* state);
// Takes a state from GdipSaveGraphics and brings back the transform, clip and quality settings of
// that moment. States saved after it are dropped too, so nested saves must be restored from the
// innermost outwards or skipped together.
GpStatus GdipRestoreGraphics(GpGraphics* graphics, GraphicsState state);
GpStatus GdipSetClipRect(GpGraphics* graphics, REAL x, REAL y, REAL width, REAL height, CombineMode mode);
GpStatus GdipSetClipPath(GpGraphics* graphics, GpPath* path, CombineMode mode);
GpStatus GdipSetClipRegion(GpGraphics* graphics, GpRegion* region, CombineMode mode);
GpStatus GdipResetClip(GpGraphics* graphics);
// Copies the clip into a region the caller has already created, as the single pointer shows.
GpStatus GdipGetClip(GpGraphics* graphics, GpRegion* region);
GpStatus GdipGetClipBounds(GpGraphics* graphics, GpRectF* rect);
GpStatus GdipTranslateClip(GpGraphics* graphics, REAL dx, REAL dy);
GpStatus GdipDrawLine(GpGraphics* graphics, GpPen* pen, REAL x1, REAL y1, REAL x2, REAL y2);
GpStatus GdipDrawLines(GpGraphics* graphics, GpPen* pen, const GpPointF* points, INT count);
GpStatus GdipDrawPath(GpGraphics* graphics, GpPen* pen, GpPath* path);
GpStatus GdipDrawRectangle(GpGraphics* graphics, GpPen* pen, REAL x, REAL y, REAL width, REAL height);
GpStatus GdipDrawRectangleI(GpGraphics* graphics, GpPen* pen, INT x, INT y, INT width, INT height);
GpStatus GdipDrawEllipse(GpGraphics* graphics, GpPen* pen, REAL x, REAL y, REAL width, REAL height);
GpStatus GdipDrawPolygon(GpGraphics* graphics, GpPen* pen, const GpPointF* points, INT count);
GpStatus GdipDrawBezier(GpGraphics* graphics, GpPen* pen, REAL x1, REAL y1, REAL x2, REAL y2, REAL x3, REAL y3,
                        REAL x4, REAL y4);
// Where figures overlap, the path's own fill mode decides what is inside; GdipFillPolygon has no
// path and takes the mode as an argument.
GpStatus GdipFillPath(GpGraphics* graphics, GpBrush* brush, GpPath* path);
GpStatus GdipFillRectangle(GpGraphics* graphics, GpBrush* brush, REAL x, REAL y, REAL width, REAL height);
GpStatus GdipFillRectangleI(GpGraphics* graphics, GpBrush* brush, INT x, INT y, INT width, INT height);
GpStatus GdipFillEllipse(GpGraphics* graphics, GpBrush* brush, REAL x, REAL y, REAL width, REAL height);
GpStatus GdipFillPolygon(GpGraphics* graphics, GpBrush* brush, const GpPointF* points, INT count,
                         GpFillMode fillMode);
GpStatus GdipFillRegion(GpGraphics* graphics, GpBrush* brush, GpRegion* region);
GpStatus GdipDrawImage(GpGraphics* graphics, GpImage* image, REAL x, REAL y);
GpStatus GdipDrawImageRect(GpGraphics* graphics, GpImage* image, REAL x, REAL y, REAL width, REAL height);
// The target rectangle comes first, then the part of the image to take. Their sizes set the scale:
// a source 100 wide drawn into a target 200 wide is doubled.
GpStatus GdipDrawImageRectRect(GpGraphics* graphics, GpImage* image, REAL dstX, REAL dstY, REAL dstWidth,
                               REAL dstHeight, REAL srcX, REAL srcY, REAL srcWidth, REAL srcHeight, GpUnit srcUnit,
                               const GpImageAttributes* attributes, DrawImageAbort callback, void* callbackData);
GpStatus GdipDrawImageRectRectI(GpGraphics* graphics, GpImage* image, INT dstX, INT dstY, INT dstWidth,
                                INT dstHeight, INT srcX, INT srcY, INT srcWidth, INT srcHeight, GpUnit srcUnit,
                                const GpImageAttributes* attributes, DrawImageAbort callback, void* callbackData);
GpStatus GdipDrawString(GpGraphics* graphics, const WCHAR* string, INT length, const GpFont* font,
                        const GpRectF* layoutRect, const GpStringFormat* format, const GpBrush* brush);
GpStatus GdipMeasureString(GpGraphics* graphics, const WCHAR* string, INT length, const GpFont* font,
                           const GpRectF* layoutRect, const GpStringFormat* format, GpRectF* boundingBox,
                           INT* codepointsFitted, INT* linesFilled);
// Fills regions that the caller has already created, one for each range set by
// GdipSetStringFormatMeasurableCharacterRanges. RegionCount must match that number of ranges.
GpStatus GdipMeasureCharacterRanges(GpGraphics* graphics, const WCHAR* string, INT length, const GpFont* font,
                                    const GpRectF* layoutRect, const GpStringFormat* format, INT regionCount,
                                    GpRegion** regions);

// Images and bitmaps.
GpStatus GdipCreateBitmapFromScan0(INT width, INT height, INT stride, PixelFormat format, BYTE* scan0,
                                   GpBitmap** bitmap);
GpStatus GdipCreateBitmapFromFile(const WCHAR* filename, GpBitmap** bitmap);
GpStatus GdipLoadImageFromFile(const WCHAR* filename, GpImage** image);
GpStatus GdipCloneImage(GpImage* image, GpImage** clone);
// Bitmaps are images too and are released here. DecodeBmp calls it on each failure after the
// bitmap is made, so no half-filled picture reaches its caller.
GpStatus GdipDisposeImage(GpImage* image);
GpStatus GdipGetImageWidth(GpImage* image, UINT* width);
GpStatus GdipGetImageHeight(GpImage* image, UINT* height);
GpStatus GdipGetImagePixelFormat(GpImage* image, PixelFormat* format);
// The size is in bytes, header and entries together, not a number of colours. It is the size to
// allocate for GdipGetImagePalette.
GpStatus GdipGetImagePaletteSize(GpImage* image, INT* size);
GpStatus GdipGetImagePalette(GpImage* image, ColorPalette* palette, INT size);
GpStatus GdipSetImagePalette(GpImage* image, const ColorPalette* palette);
// The format asked for may differ from the bitmap's own: DecodeBmp writes ARGB words even into a
// 32bppRGB bitmap. Row y starts at Scan0 + y * Stride, with Stride in bytes: row 2 at a stride of
// 400 starts 800 bytes in.
GpStatus GdipBitmapLockBits(GpBitmap* bitmap, const GpRect* rect, UINT flags, PixelFormat format,
                            BitmapData* data);
// Needs the BitmapData that the lock filled in. Written pixels may reach the bitmap only now, so
// DecodeBmp checks this status as well as its own reading, and unlocks even when reading failed,
// before disposing of the bitmap.
GpStatus GdipBitmapUnlockBits(GpBitmap* bitmap, BitmapData* data);
GpStatus GdipBitmapGetPixel(GpBitmap* bitmap, INT x, INT y, ARGB* color);
GpStatus GdipBitmapSetPixel(GpBitmap* bitmap, INT x, INT y, ARGB color);
// Changes only the stored dots per inch; the pixels and their number stay as they are.
GpStatus GdipBitmapSetResolution(GpBitmap* bitmap, REAL xdpi, REAL ydpi);
GpStatus GdipGetImageHorizontalResolution(GpImage* image, REAL* resolution);
GpStatus GdipGetImageVerticalResolution(GpImage* image, REAL* resolution);
// The encoder is named by its CLSID, which is found by searching the list from
// GdipGetImageEncoders.
GpStatus GdipSaveImageToFile(GpImage* image, const WCHAR* filename, const CLSID* encoder,
                             const EncoderParameters* params);
GpStatus GdipGetImageEncodersSize(UINT* count, UINT* size);
// Size is the byte count from GdipGetImageEncodersSize and exceeds count * sizeof(ImageCodecInfo),
// because the strings the entries point to lie in the same buffer. Keep the buffer as long as
// those pointers are used.
GpStatus GdipGetImageEncoders(UINT count, UINT size, ImageCodecInfo* encoders);
GpStatus GdipGetImageDecodersSize(UINT* count, UINT* size);
GpStatus GdipGetImageDecoders(UINT count, UINT size, ImageCodecInfo* decoders);

// Image attributes.
GpStatus GdipCreateImageAttributes(GpImageAttributes** attributes);
GpStatus GdipCloneImageAttributes(const GpImageAttributes* attributes, GpImageAttributes** clone);
GpStatus GdipDisposeImageAttributes(GpImageAttributes* attributes);
GpStatus GdipSetImageAttributesColorMatrix(GpImageAttributes* attributes, ColorAdjustType type, BOOL enable,
                                           const ColorMatrix* colorMatrix, const ColorMatrix* grayMatrix,
                                           ColorMatrixFlags flags);
// Says what is drawn where the source rectangle reaches past the image: repeated or mirrored
// tiles, or under clamp the given colour.
GpStatus GdipSetImageAttributesWrapMode(GpImageAttributes* attributes, WrapMode wrap, ARGB color, BOOL clamp);

// Fonts and text (every call under the text mutex: see GdiPlus.h).
GpStatus GdipCreateFontFamilyFromName(const WCHAR* name, GpFontCollection* collection, GpFontFamily** family);
GpStatus GdipCloneFontFamily(GpFontFamily* family, GpFontFamily** clone);
GpStatus GdipDeleteFontFamily(GpFontFamily* family);
// The 32 is not enforced, as an array parameter is just a pointer in C++. The caller must really
// supply 32 WCHARs.
GpStatus GdipGetFamilyName(const GpFontFamily* family, WCHAR name[32], LANGID language);
GpStatus GdipGetGenericFontFamilySansSerif(GpFontFamily** family);
GpStatus GdipGetGenericFontFamilySerif(GpFontFamily** family);
GpStatus GdipGetGenericFontFamilyMonospace(GpFontFamily** family);
GpStatus GdipIsStyleAvailable(const GpFontFamily* family, INT style, BOOL* available);
GpStatus GdipGetEmHeight(const GpFontFamily* family, INT style, uint16_t* height);
GpStatus GdipGetCellAscent(const GpFontFamily* family, INT style, uint16_t* ascent);
GpStatus GdipGetCellDescent(const GpFontFamily* family, INT style, uint16_t* descent);
// This and the em height, ascent and descent are in the font's design units. To scale, multiply by
// the font size and divide by the em height: a spacing of 2355 on an em of 2048 at size 16 gives
// about 18.4.
GpStatus GdipGetLineSpacing(const GpFontFamily* family, INT style, uint16_t* spacing);
GpStatus GdipCreateFont(const GpFontFamily* family, REAL emSize, INT style, INT unit, GpFont** font);
GpStatus GdipCloneFont(GpFont* font, GpFont** clone);
GpStatus GdipDeleteFont(GpFont* font);
GpStatus GdipGetFamily(GpFont* font, GpFontFamily** family);
GpStatus GdipGetFontSize(GpFont* font, REAL* size);
GpStatus GdipGetFontStyle(GpFont* font, INT* style);
GpStatus GdipGetFontUnit(GpFont* font, Unit* unit);
GpStatus GdipGetFontHeight(const GpFont* font, const GpGraphics* graphics, REAL* height);
GpStatus GdipCreateStringFormat(INT formatAttributes, LANGID language, GpStringFormat** format);
GpStatus GdipStringFormatGetGenericDefault(GpStringFormat** format);
GpStatus GdipStringFormatGetGenericTypographic(GpStringFormat** format);
GpStatus GdipCloneStringFormat(const GpStringFormat* format, GpStringFormat** clone);
GpStatus GdipDeleteStringFormat(GpStringFormat* format);
GpStatus GdipSetStringFormatAlign(GpStringFormat* format, StringAlignment align);
GpStatus GdipGetStringFormatAlign(GpStringFormat* format, StringAlignment* align);
// Places the text across the line direction (top, middle or bottom for horizontal text), while
// GdipSetStringFormatAlign places it along the line.
GpStatus GdipSetStringFormatLineAlign(GpStringFormat* format, StringAlignment align);
GpStatus GdipGetStringFormatLineAlign(GpStringFormat* format, StringAlignment* align);
GpStatus GdipSetStringFormatTrimming(GpStringFormat* format, StringTrimming trimming);
// Replaces the whole set of flags. To add one, read the present value with
// GdipGetStringFormatFlags and combine the two.
GpStatus GdipSetStringFormatFlags(GpStringFormat* format, INT flags);
GpStatus GdipGetStringFormatFlags(GpStringFormat* format, INT* flags);
// Must be set on the format before GdipMeasureCharacterRanges is called with it. A range is a
// first character and a length, not a first and a last.
GpStatus GdipSetStringFormatMeasurableCharacterRanges(GpStringFormat* format, INT rangeCount,
                                                      const CharacterRange* ranges);

}  // extern "C"

}  // namespace Gdiplus
