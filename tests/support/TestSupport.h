// Shared helpers of the test programs.
#pragma once

#include "render/gdiplus/GdiPlus.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <vector>

namespace Gdiplus {
// Lets test failures show points as (x, y).
void PrintTo(const PointF& p, std::ostream* os);
}  // namespace Gdiplus

namespace qlmtest {

// Starts the drawing library once for the whole test program.
class GdiplusEnvironment : public ::testing::Environment {
public:
    void SetUp() override;
};

// Switches on the undo history's record check for the whole test program:
// every step also writes afresh the records it would take unwritten, and a
// difference fails the running test with the ids of the items.
void CheckUndoRecords();
// Measures kept between asks (a landmass's union of its children's boxes)
// are also measured afresh at each ask, and a difference fails the running
// test.
void CheckKeptMeasures();
// A crash signal (SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT) prints the
// stacks of the program's threads on standard error before the program
// ends by it, so that a crash seen once on a loaded machine says where it
// was. The stacks come from gdb where it is installed, else the running
// thread's frames as the C library finds them. Not under a sanitizer,
// which reports a crash itself.
void ReportCrashes();

// Success when both coordinates of actual lie within tolerance of expected.
::testing::AssertionResult PointNear(const Gdiplus::PointF& actual, const Gdiplus::PointF& expected, double tolerance);

// Success when each of the four values of actual lies within tolerance of
// expected.
::testing::AssertionResult RectNear(const Gdiplus::RectF& actual, const Gdiplus::RectF& expected, double tolerance);

// The bounds of the path's points.
Gdiplus::RectF BoundsOf(const Gdiplus::GraphicsPath& path);

// The figures of the path in order, each as a path of its own; a figure
// that is not closed fails the test.
std::vector<std::unique_ptr<Gdiplus::GraphicsPath>> ClosedFigures(const Gdiplus::GraphicsPath& path);

// Success when every point of the path has finite coordinates.
::testing::AssertionResult AllPointsFinite(const Gdiplus::GraphicsPath& path);

// True when the path's last figure is closed.
bool EndsClosed(const Gdiplus::GraphicsPath& path);

// True when some point of the path lies within tolerance of p in both
// coordinates.
bool HasPointNear(const Gdiplus::GraphicsPath& path, const Gdiplus::PointF& p, double tolerance);

// ARGB of one pixel of a 32-bit bitmap.
Gdiplus::ARGB PixelAt(Gdiplus::Bitmap& bitmap, int x, int y);
// ARGB of every pixel of a bitmap, row by row, read in one pass; empty
// when the bitmap cannot be read.
std::vector<Gdiplus::ARGB> AllPixels(Gdiplus::Bitmap& bitmap);

// The bounds of the pixels whose ARGB value passes wanted, in whole pixels;
// (0, 0, 0, 0) when none does.
Gdiplus::RectF PixelBounds(Gdiplus::Bitmap& bitmap, const std::function<bool(Gdiplus::ARGB)>& wanted);

}  // namespace qlmtest
