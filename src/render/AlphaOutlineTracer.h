// Turns the opaque part of a 32-bit bitmap into closed polygons: the pixels
// that border the opaque region are marked, walked as closed chains of
// 8-connected pixels, tidied, spliced where shapes touch, and added to a path
// as figures of straight lines thinned by CUtilities::ReducePathPoints.
// Pictures use it to give art an outline that follows the drawn shape.
//
// One tracer serves one call of Trace; it is made on the stack and thrown
// away afterwards.
#pragma once

#include "render/gdiplus/GdiPlus.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class CAlphaOutlineTracer {
public:
    // A pixel is opaque when its alpha is at least the threshold.
    explicit CAlphaOutlineTracer(int alphaThreshold);
    ~CAlphaOutlineTracer();
    CAlphaOutlineTracer(const CAlphaOutlineTracer&) = delete;
    CAlphaOutlineTracer& operator=(const CAlphaOutlineTracer&) = delete;

    // Appends one closed figure per traced outline to path (which is never
    // cleared). Outlines are reduced at a range of 4 pixels with svgTolerance
    // (SVG art is traced at four times its size), else 2. When an outline
    // runs to more than 7500 points the path receives only the bitmap's
    // rectangle (0, 0, width, height) instead. A bitmap without an image, or
    // without opaque pixels, adds nothing.
    void Trace(Gdiplus::Bitmap& bitmap, Gdiplus::GraphicsPath& path, bool svgTolerance);

    // A contour is a chain of pixel positions.
    using Contour = std::vector<Gdiplus::Point>;

    // The steps of Trace, open for tests. Each works on the bitmap of the
    // current trace (set by Trace or SetPixels).
    // Uses caller pixels (bytes blue, green, red, alpha, straight or
    // premultiplied; only alpha is read) instead of a locked bitmap.
    void SetPixels(const unsigned char* pixels, int width, int height, int stride);
    // Marks the transparent pixels touching an opaque run on its left,
    // right, top or bottom, and the opaque pixels where a run meets the
    // border.
    void BuildEdgeMask();
    // Extracts the closed contours from the mask, unmarking it. A walk that
    // lists more than stopAbove pixels ends the extraction: its unfinished
    // contour comes last. (Past the first step a walk can always go on, so
    // it would come back to its start with at least as many points.)
    std::vector<Contour> ExtractContours(size_t stopAbove = SIZE_MAX);
    // A contour that runs out along one line of pixels and back the same way
    // becomes the open line out.
    static void TrimContour(Contour& contour);
    // Splices contours whose ends touch an earlier contour into it. Stops
    // early, with the contours merged so far, once one has more than
    // stopAbove points.
    static std::vector<Contour> MergeContours(const std::vector<Contour>& contours,
                                              size_t stopAbove = SIZE_MAX);

    bool IsMarked(int x, int y) const;
    int MarkedCount() const { return m_markedCount; }
    // The steps all contour walks of this tracer have taken: the measure of
    // how much of a picture a trace looked at before it stopped.
    long long WalkSteps() const { return m_walkSteps; }

private:
    bool IsOpaque(int x, int y) const;
    void Mark(int x, int y);
    void Unmark(const Gdiplus::Point& p);
    bool IsInside(int x, int y) const { return x >= 0 && y >= 0 && x < m_width && y < m_height; }
    size_t Index(const Gdiplus::Point& p) const { return static_cast<size_t>(p.Y) * m_width + p.X; }
    // A marked pixel on the border, or with an unmarked N, E, S or W
    // neighbour.
    bool IsBoundaryPixel(int x, int y) const;
    // A marked boundary pixel inside the bitmap.
    bool IsCandidate(const Gdiplus::Point& p) const;
    // First candidate with no visits, in the order N, NE, E, SE, S, SW, W,
    // NW; (-1, -1) when there is none.
    Gdiplus::Point FindUnvisitedNeighbour(const Gdiplus::Point& p) const;
    // The candidate with the fewest visits, examined NW, W, SW, S, SE, E,
    // NE, N (an unvisited one at once); with lookAhead a tie at N is decided
    // by the neighbours of the two. (-1, -1) when there is no candidate.
    Gdiplus::Point FindLeastVisitedNeighbour(const Gdiplus::Point& p, bool lookAhead) const;
    static bool IsNeighbour(const Gdiplus::Point& a, const Gdiplus::Point& b);
    // Walks one contour from the first marked pixel.
    enum class Walk { Rejected, Accepted, Overlong };
    Walk WalkContour(const Gdiplus::Point& start, Contour& contour, size_t stopAbove);

    int m_threshold;
    int m_width = 0;
    int m_height = 0;
    const unsigned char* m_pixels = nullptr;
    int m_stride = 0;
    std::vector<uint8_t> m_mask;
    int m_markedCount = 0;
    std::vector<int> m_visits;
    long long m_walkSteps = 0;
};
