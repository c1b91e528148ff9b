// Boolean operations (union, intersection, difference) on two outlines whose
// figures mix straight segments and cubic Bezier segments. Bezier segments
// stay Beziers in the result: they are split exactly where the outlines
// cross instead of being flattened.
//
// The engine inserts every crossing of the two outlines into both of them as
// a linked pair of nodes, labels each crossing as a place where the walk
// goes forward or backward, and traces the result figures by walking one
// outline and switching to the other at every crossing. Figures that cross
// nothing are kept or dropped whole by an inside test.
//
// Each outline may come with a base outline of the same figures (the control
// points an outline was generated from); the engine then also returns the
// base points that lie on the result.
#pragma once

#include "render/gdiplus/GdiPlus.h"

#include <memory>

// Receives the progress of a long computation in percent (0 ... 100, never
// decreasing). The engine stays free of any window code; a progress dialog
// adapts this interface.
class CClipperProgress {
public:
    virtual ~CClipperProgress() = default;
    virtual void SetProgress(int percent) = 0;
};

class CPathClipper {
public:
    // Operation codes. Any other value acts as a union.
    static constexpr int OperationUnion = 0;
    static constexpr int OperationIntersection = 1;
    static constexpr int OperationDifference = 2;  // path A minus path B

    // Reads both paths (and their base paths, when given), finds and labels
    // the crossings and splits the Bezier segments at them. The paths are
    // read, never kept or changed. A missing path counts as an empty one.
    // Progress reports 0, 5, 10, 12, 15, values up to 75 while crossings
    // are searched, then 75, 80 and 85; GetResultPath adds 95 and 100.
    CPathClipper(const Gdiplus::GraphicsPath* pathA, const Gdiplus::GraphicsPath* pathB, int operation,
                 const Gdiplus::GraphicsPath* basePathA = nullptr, const Gdiplus::GraphicsPath* basePathB = nullptr,
                 CClipperProgress* progress = nullptr);
    ~CPathClipper();
    CPathClipper(const CPathClipper&) = delete;
    CPathClipper& operator=(const CPathClipper&) = delete;

    // Appends the result figures to result, each closed and ending on a
    // repetition of its start point, and the base points of each figure to
    // resultBase when one is given. Calling it again appends the same
    // figures again.
    void GetResultPath(Gdiplus::GraphicsPath* result, Gdiplus::GraphicsPath* resultBase = nullptr);

    // Number of places where the two outlines cross (touching places and
    // stretches the outlines share without crossing are not counted).
    int GetCrossingCount() const;

private:
    struct Engine;
    std::unique_ptr<Engine> m_engine;
};
