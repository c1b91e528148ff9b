/*
 * Supplies the test program's set-up hooks and the helpers tests use to compare geometry and
 * pixels. The Check functions turn problems reported by the program's own code into test failures,
 * and ReportCrashes installs OnCrash, which prints the stacks of a crashed run before letting it
 * die. ReportCrashes and the checks need to be called before the tests run. The comparisons return
 * assertion results that carry the actual and expected values, so a failing test explains itself.
 */
#include "support/TestSupport.h"

#include "document/UpdateMgr.h"
#include "items/base/KeptChildBoxes.h"

#include <algorithm>
#include <cmath>
#include <csignal>
#include <cstring>

#include <execinfo.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace Gdiplus {

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of PointF;
// elsewhere a failed comparison would print the point's raw bytes.
void PrintTo(const PointF& p, std::ostream* os)
{
    *os << "(" << p.X << ", " << p.Y << ")";
}

}  // namespace Gdiplus

namespace qlmtest {

void GdiplusEnvironment::SetUp()
{
    // A fatal failure in a global environment's SetUp keeps GoogleTest from running the tests,
    // which could not draw without this startup.
    ASSERT_EQ(Gdiplus::EnsureStartup(), Gdiplus::Ok);
}

void CheckUndoRecords()
{
    // ADD_FAILURE is not fatal: the running test is marked as failed and goes on, so one test can
    // report several messages.
    CUpdateMgr::SetRecordCheck([](const wxString& message) { ADD_FAILURE() << message.utf8_string(); });
}

void CheckKeptMeasures()
{
    CKeptChildBoxes::SetCheck([](const std::string& message) { ADD_FAILURE() << message; });
}

namespace {

// GCC announces address and thread sanitizers by macros, Clang through __has_feature. The inner
// #if is nested because a preprocessor without __has_feature could not parse the call, even behind
// a defined() on the same line.
bool UnderSanitizer()
{
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    return true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer) || __has_feature(memory_sanitizer)
    return true;
#else
    return false;
#endif
#else
    return false;
#endif
}

void WriteError(const char* text)
{
    // Plain write takes no stdio lock and no heap memory, either of which the crashed thread may
    // have left unusable. A failed write is ignored, as there is nowhere left to report it.
    if (write(STDERR_FILENO, text, strlen(text)) < 0)
        return;
}

// Runs on the crashed thread's own stack or the alternate one; the program
// is past saving, so it only forks, waits and writes.
void OnCrash(int signal)
{
    WriteError("\n*** the test program crashed (");
    WriteError(strsignal(signal));
    WriteError("): the stacks of its threads follow\n");
    // The process's number in decimal, without the formatted output's locks.
    char pid[24];
    // The digits are written backwards from the end of the buffer: for 4073 the loop stores 3, 7,
    // 0 and 4, and digits ends up pointing at "4073". The second loop condition makes sure that at
    // least one digit is written, even for 0.
    char* digits = pid + sizeof pid;
    *--digits = '\0';
    for (long rest = long(getpid()); rest > 0 || digits == pid + sizeof pid - 1; rest /= 10)
        *--digits = char('0' + rest % 10);
    // The debugger will be a child tracing its parent, which Linux may forbid by default; this
    // permits it and must come before the fork.
    prctl(PR_SET_PTRACER, PR_SET_PTRACER_ANY, 0, 0, 0);
    const pid_t child = fork();
    if (child == 0) {
        // The debugger's output joins the messages above on standard error.
        dup2(STDERR_FILENO, STDOUT_FILENO);
        execlp("gdb", "gdb", "-nx", "-batch", "-p", digits, "-ex", "thread apply all bt 40", nullptr);
        // Reached only when gdb could not be started. _exit skips the exit handlers and buffers
        // inherited from the parent, and the code 127 sends the parent to the fallback below.
        _exit(127);
    }
    int status = 0;
    // Without a successful gdb run, this thread's own stack is printed instead, up to 64 frames.
    // backtrace_symbols_fd writes straight to the descriptor and allocates nothing.
    if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        void* frames[64];
        backtrace_symbols_fd(frames, backtrace(frames, 64), STDERR_FILENO);
    }
    // With the default action back, the program still dies of the same signal, so whoever started
    // it sees a crash. The signal is blocked while its handler runs and takes effect when OnCrash
    // returns.
    std::signal(signal, SIG_DFL);
    raise(signal);
}

}  // namespace

void ReportCrashes()
{
    // The sanitizers print reports of their own, which these handlers would replace.
    if (UnderSanitizer())
        return;
    // The first walk of the stack loads the unwinder: done now, not in a
    // crashed program whose heap may be what broke.
    void* frames[4];
    backtrace(frames, 4);
    // Static, because the handler uses it long after this function has returned. A stack overflow
    // leaves no room to run a handler on the normal stack, hence these 65,536 bytes. The setting
    // holds for the calling thread only.
    static char alternate[1 << 16];
    stack_t stack{};
    stack.ss_sp = alternate;
    stack.ss_size = sizeof alternate;
    sigaltstack(&stack, nullptr);
    struct sigaction action{};
    action.sa_handler = OnCrash;
    // SA_RESETHAND restores the default action on entry, so the same fault inside OnCrash ends the
    // program instead of looping.
    action.sa_flags = SA_ONSTACK | SA_RESETHAND;
    sigemptyset(&action.sa_mask);
    for (int signal : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT})
        sigaction(signal, &action, nullptr);
}

::testing::AssertionResult PointNear(const Gdiplus::PointF& actual, const Gdiplus::PointF& expected, double tolerance)
{
    // Each coordinate is compared by itself and the limit is included: with tolerance 0.5, (0.5,
    // 0.5) is near (0, 0) although it lies about 0.71 away. A NaN coordinate fails.
    if (std::fabs(double(actual.X) - expected.X) <= tolerance && std::fabs(double(actual.Y) - expected.Y) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << actual.X << ", " << actual.Y << ") is not within " << tolerance
                                         << " of (" << expected.X << ", " << expected.Y << ")";
}

::testing::AssertionResult RectNear(const Gdiplus::RectF& actual, const Gdiplus::RectF& expected, double tolerance)
{
    // Position and size each have the full tolerance, so the right and bottom edges may be off by
    // twice as much: with 0.5, X 10.5 and width 20.5 pass for 10 and 20, with the right edge at 31
    // instead of 30.
    if (std::fabs(double(actual.X) - expected.X) <= tolerance && std::fabs(double(actual.Y) - expected.Y) <= tolerance &&
        std::fabs(double(actual.Width) - expected.Width) <= tolerance &&
        std::fabs(double(actual.Height) - expected.Height) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << actual.X << ", " << actual.Y << ", " << actual.Width << ", "
                                         << actual.Height << ") is not within " << tolerance << " of (" << expected.X
                                         << ", " << expected.Y << ", " << expected.Width << ", " << expected.Height
                                         << ")";
}

Gdiplus::RectF BoundsOf(const Gdiplus::GraphicsPath& path)
{
    Gdiplus::RectF bounds;
    path.GetBounds(&bounds);
    return bounds;
}

std::vector<std::unique_ptr<Gdiplus::GraphicsPath>> ClosedFigures(const Gdiplus::GraphicsPath& path)
{
    std::vector<std::unique_ptr<Gdiplus::GraphicsPath>> figures;
    Gdiplus::GraphicsPathIterator iterator(&path);
    auto figure = std::make_unique<Gdiplus::GraphicsPath>();
    Gdiplus::BOOL closed = 0;
    // NextSubpath returns the number of points it copied, 0 after the last figure. An open figure
    // fails the test but is still returned, so the count and order of the figures hold. Each turn
    // needs a fresh path, because the previous one was moved into the list.
    while (iterator.NextSubpath(figure.get(), &closed) > 0) {
        EXPECT_TRUE(closed) << "figure " << figures.size() << " is open";
        figures.push_back(std::move(figure));
        figure = std::make_unique<Gdiplus::GraphicsPath>();
    }
    return figures;
}

::testing::AssertionResult AllPointsFinite(const Gdiplus::GraphicsPath& path)
{
    const std::vector<Gdiplus::PointF> points = path.GetPoints();
    // Stops at the first bad point and names it; a path without points passes.
    for (size_t i = 0; i < points.size(); ++i)
        if (!std::isfinite(points[i].X) || !std::isfinite(points[i].Y))
            return ::testing::AssertionFailure()
                   << "point " << i << " is (" << points[i].X << ", " << points[i].Y << ")";
    return ::testing::AssertionSuccess();
}

Gdiplus::ARGB PixelAt(Gdiplus::Bitmap& bitmap, int x, int y)
{
    Gdiplus::Color c;
    bitmap.GetPixel(x, y, &c);
    return c.GetValue();
}

std::vector<Gdiplus::ARGB> AllPixels(Gdiplus::Bitmap& bitmap)
{
    const int w = int(bitmap.GetWidth()), h = int(bitmap.GetHeight());
    // Rows follow each other without padding, so pixel (x, y) is at y * w + x: in a bitmap 10
    // wide, (3, 2) is entry 23. If the bitmap cannot be locked, the result is empty.
    std::vector<Gdiplus::ARGB> out(size_t(w) * size_t(h));
    Gdiplus::BitmapData data{};
    const Gdiplus::Rect all(0, 0, w, h);
    if (bitmap.LockBits(&all, Gdiplus::ImageLockModeRead, Gdiplus::PixelFormat32bppARGB, &data) != Gdiplus::Ok)
        return {};
    for (int y = 0; y < h; ++y) {
        // Stride counts bytes, may exceed the width of a row and may be negative, so the step is
        // made on a byte pointer with signed arithmetic.
        const auto* row = reinterpret_cast<const Gdiplus::ARGB*>(static_cast<const unsigned char*>(data.Scan0) +
                                                                 ptrdiff_t(y) * data.Stride);
        std::copy(row, row + w, out.begin() + ptrdiff_t(y) * w);
    }
    bitmap.UnlockBits(&data);
    return out;
}

bool EndsClosed(const Gdiplus::GraphicsPath& path)
{
    const std::vector<Gdiplus::BYTE> types = path.GetTypes();
    // The close flag sits on a figure's last point, so this tells about the path's last figure
    // only. An empty path counts as not closed.
    return !types.empty() && (types.back() & Gdiplus::PathPointTypeCloseSubpath) != 0;
}

bool HasPointNear(const Gdiplus::GraphicsPath& path, const Gdiplus::PointF& p, double tolerance)
{
    // The points of a path include the control points of its curves, so a match need not lie on
    // the outline.
    for (const Gdiplus::PointF& q : path.GetPoints())
        if (PointNear(q, p, tolerance))
            return true;
    return false;
}

Gdiplus::RectF PixelBounds(Gdiplus::Bitmap& bitmap, const std::function<bool(Gdiplus::ARGB)>& wanted)
{
    // A right of -1 means that no wanted pixel was found yet; the first one sets all four edges.
    int left = 0, top = 0, right = -1, bottom = -1;
    for (int y = 0; y < static_cast<int>(bitmap.GetHeight()); ++y)
        for (int x = 0; x < static_cast<int>(bitmap.GetWidth()); ++x) {
            if (!wanted(PixelAt(bitmap, x, y)))
                continue;
            if (right < 0) {
                left = right = x;
                top = bottom = y;
                continue;
            }
            left = std::min(left, x);
            top = std::min(top, y);
            right = std::max(right, x);
            bottom = std::max(bottom, y);
        }
    if (right < 0)
        return Gdiplus::RectF(0, 0, 0, 0);
    // The edges are inclusive, hence the + 1: wanted pixels from x 3 to 7 give a width of 5, and a
    // single pixel gives 1 by 1. Only a bitmap without wanted pixels gives a zero size.
    return Gdiplus::RectF(float(left), float(top), float(right - left + 1), float(bottom - top + 1));
}

}  // namespace qlmtest
