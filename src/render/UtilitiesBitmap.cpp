// Bitmap effects of CUtilities: opacity, alpha masks, the alpha blur, the
// part of a bitmap drawn on, and image drawing through a matrix.
#include "render/BitmapTasks.h"
#include "render/ColorMatrix.h"
#include "render/gdiplus/PixelConvert.h"
#include "render/Utilities.h"

#include <wx/thread.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

using namespace Gdiplus;

namespace {

// The processor count set for the effects; kPlatformCount: ask the platform.
constexpr int kPlatformCount = INT32_MIN;
std::atomic<int> g_processorCount{kPlatformCount};

// A lock of a whole 32-bit bitmap for its pixels as premultiplied ARGB,
// released when it goes. Valid only when the lock succeeded and gave rows of
// at least width * 4 bytes.
//
// Whole bitmaps only: the library locks a rectangle of a premultiplied
// bitmap in place but hands out the address of the bitmap's first pixel, not
// of the rectangle's. Bitmaps with straight alpha come out of the library
// straight even when asked for premultiplied pixels: a lock for writing
// premultiplies them here and turns them back when it is released (a lock
// for reading leaves them straight: only their alpha is read).
class PixelLock {
public:
    PixelLock(Bitmap* bitmap, int width, int height, UINT mode) : m_bitmap(bitmap)
    {
        if (!bitmap || !bitmap->GetNative() || width < 1 || height < 1)
            return;
        m_straight = bitmap->GetPixelFormat() != PixelFormat32bppPARGB;
        m_convert = m_straight && (mode & ImageLockModeWrite);
        const Rect all(0, 0, width, height);
        m_locked = bitmap->LockBits(&all, mode, m_straight ? PixelFormat32bppARGB : PixelFormat32bppPARGB,
                                    &m_data) == Ok;
        m_valid = m_locked && m_data.Scan0 && m_data.Width == UINT(width) && m_data.Height == UINT(height) &&
                  static_cast<long long>(m_data.Stride) >= static_cast<long long>(width) * 4;
        if (m_valid && m_convert)
            PremultiplyPixels(Pixels(), width, height, m_data.Stride);
    }
    ~PixelLock()
    {
        if (m_valid && m_convert)
            UnpremultiplyPixels(Pixels(), int(m_data.Width), int(m_data.Height), m_data.Stride, Pixels(),
                                m_data.Stride);
        if (m_locked)
            m_bitmap->UnlockBits(&m_data);
    }
    PixelLock(const PixelLock&) = delete;
    PixelLock& operator=(const PixelLock&) = delete;

    bool IsValid() const { return m_valid; }
    uint8_t* Pixels(int x = 0, int y = 0) const
    {
        return static_cast<uint8_t*>(m_data.Scan0) + static_cast<ptrdiff_t>(y) * m_data.Stride +
               static_cast<ptrdiff_t>(x) * 4;
    }
    ptrdiff_t Stride() const { return m_data.Stride; }

private:
    Bitmap* m_bitmap;
    BitmapData m_data = {};
    bool m_straight = false;
    bool m_convert = false;
    bool m_locked = false;
    bool m_valid = false;
};

// Width and height of a bitmap that exists; false when it has no pixels.
bool GetBitmapSize(Bitmap* bitmap, int& width, int& height)
{
    if (!bitmap || !bitmap->GetNative())
        return false;
    const UINT w = bitmap->GetWidth();
    const UINT h = bitmap->GetHeight();
    if (w < 1 || h < 1 || w > UINT(INT32_MAX) || h > UINT(INT32_MAX))
        return false;
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

inline uint8_t Scale(unsigned c, unsigned f)
{
    return static_cast<uint8_t>((c * f + 128) >> 8);
}

constexpr size_t kBlurStackLine = 64;
// The largest blur stack a thread keeps: every table radius's.
constexpr size_t kKeptBlurStack = size_t(256) << 10;

// The calling thread's blur stack of size bytes (at most kKeptBlurStack) on
// a cache line's boundary, kept for its next blur; null when no memory is
// left.
uint8_t* ThreadBlurStack(size_t size)
{
    thread_local std::unique_ptr<uint8_t[]> memory;
    thread_local size_t capacity = 0;
    if (size > capacity) {
        memory.reset();
        capacity = 0;
        memory.reset(new (std::nothrow) uint8_t[size + kBlurStackLine]);
        if (!memory)
            return nullptr;
        capacity = size;
    }
    uint8_t* base = memory.get();
    return base + (kBlurStackLine - reinterpret_cast<uintptr_t>(base) % kBlurStackLine) % kBlurStackLine;
}

// Runs every task of a pass on the bitmap workers and returns when all are
// done.
template <class Task>
void RunTasks(std::vector<std::unique_ptr<Task>>& tasks)
{
    RunBitmapTasks(int(tasks.size()), [&tasks](int index) { tasks[size_t(index)]->Run(); });
}

}  // namespace

void CUtilities::SetProcessorCount(int count)
{
    g_processorCount.store(count == kPlatformCount ? 0 : count);
}

void CUtilities::ResetProcessorCount()
{
    g_processorCount.store(kPlatformCount);
}

int CUtilities::GetProcessorCount()
{
    int count = g_processorCount.load();
    if (count == kPlatformCount)
        count = wxThread::GetCPUCount();
    return std::max(1, count);
}

int CUtilities::GetBitmapWorkerCount(long long width, long long height)
{
    if (width < 1 || height < 1 || width > INT32_MAX || height > INT32_MAX)
        return 1;
    const long long pixels = width * height;
    if (pixels <= BitmapThreadThreshold)
        return 1;
    const int processors = GetProcessorCount();
    if (processors <= 1)
        return 1;
    return static_cast<int>(std::min<long long>(processors, pixels / BitmapThreadThreshold + 1));
}

void CUtilities::ApplyBitmapOpacity(Bitmap* bitmap, int opacity, int x, int y, int width, int height)
{
    int bitmapWidth = 0, bitmapHeight = 0;
    if (!GetBitmapSize(bitmap, bitmapWidth, bitmapHeight))
        return;
    // The rectangle, clipped to the bitmap; in 64 bits so no sum wraps.
    long long left = 0, top = 0, w = bitmapWidth, h = bitmapHeight;
    if (width != 0 && height != 0) {
        left = x;
        top = y;
        w = width;
        h = height;
        if (left < 0) {
            w += left;
            left = 0;
        }
        if (top < 0) {
            h += top;
            top = 0;
        }
        if (left + w > bitmapWidth)
            w = bitmapWidth - left;
        if (top + h > bitmapHeight)
            h = bitmapHeight - top;
        if (w < 0 || h < 0) {
            left = top = 0;
            w = bitmapWidth;
            h = bitmapHeight;
        }
    }
    if (w < 1 || h < 1)
        return;
    PixelLock lock(bitmap, bitmapWidth, bitmapHeight, ImageLockModeRead | ImageLockModeWrite);
    if (!lock.IsValid())
        return;
    const unsigned f = static_cast<unsigned>(std::clamp(opacity, 0, 255));
    for (long long row = 0; row < h; ++row) {
        uint8_t* p = lock.Pixels(int(left), int(top + row));
        for (long long i = 0; i < w * 4; ++i)
            p[i] = Scale(p[i], f);
    }
}

void CUtilities::ApplyBitmapColorMatrix(Bitmap* bitmap, const Gdiplus::ColorMatrix& matrix)
{
    int width = 0, height = 0;
    if (!GetBitmapSize(bitmap, width, height))
        return;
    PixelLock lock(bitmap, width, height, ImageLockModeRead | ImageLockModeWrite);
    if (lock.IsValid())
        ApplyColorMatrixPremultiplied(matrix, lock.Pixels(), width, height, static_cast<int>(lock.Stride()));
}

void CUtilities::ApplyAlphaMask(Bitmap* bitmap, Bitmap* mask, int maskX, int maskY)
{
    int bitmapWidth = 0, bitmapHeight = 0, maskWidth = 0, maskHeight = 0;
    if (!GetBitmapSize(bitmap, bitmapWidth, bitmapHeight) || !GetBitmapSize(mask, maskWidth, maskHeight) ||
        bitmap == mask || maskX < 0 || maskY < 0 || maskX >= maskWidth || maskY >= maskHeight)
        return;
    const int width = std::min(bitmapWidth, maskWidth - maskX);
    const int height = std::min(bitmapHeight, maskHeight - maskY);
    PixelLock maskLock(mask, maskWidth, maskHeight, ImageLockModeRead);
    if (!maskLock.IsValid())
        return;
    PixelLock lock(bitmap, bitmapWidth, bitmapHeight, ImageLockModeRead | ImageLockModeWrite);
    if (!lock.IsValid())
        return;

    const int workers = GetBitmapWorkerCount(width, height);
    std::vector<std::unique_ptr<CAlphaMaskTask>> tasks;
    for (int i = 0; i < workers; ++i)
        tasks.push_back(std::make_unique<CAlphaMaskTask>(lock.Pixels(), maskLock.Pixels(maskX, maskY), width, height,
                                                         lock.Stride(), maskLock.Stride(), workers, i));
    RunTasks(tasks);
}

bool CUtilities::CopyDrawnPart(Bitmap* bitmap, std::unique_ptr<Bitmap>& copy, Rect& part)
{
    copy.reset();
    part = Rect(0, 0, 0, 0);
    int width = 0, height = 0;
    if (!GetBitmapSize(bitmap, width, height))
        return false;
    PixelLock lock(bitmap, width, height, ImageLockModeRead);
    if (!lock.IsValid())
        return false;
    int left = width, top = height, right = -1, bottom = -1;
    for (int y = 0; y < height; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(lock.Pixels(0, y));
        int first = 0;
        while (first < width && row[first] == 0)
            ++first;
        if (first == width)
            continue;
        int last = width - 1;
        while (row[last] == 0)
            --last;
        left = std::min(left, first);
        right = std::max(right, last);
        top = std::min(top, y);
        bottom = y;
    }
    if (right < 0)
        return true;
    part = Rect(left, top, right - left + 1, bottom - top + 1);
    auto made = std::make_unique<Bitmap>(part.Width, part.Height, PixelFormat32bppPARGB);
    if (made->GetLastStatus() != Ok)
        return false;
    {
        PixelLock target(made.get(), part.Width, part.Height, ImageLockModeWrite);
        if (!target.IsValid())
            return false;
        for (int y = 0; y < part.Height; ++y)
            std::memcpy(target.Pixels(0, y), lock.Pixels(part.X, part.Y + y), size_t(part.Width) * 4);
    }
    copy = std::move(made);
    return true;
}

void CUtilities::BlurAlpha(Bitmap* bitmap, int radius, BYTE red, BYTE green, BYTE blue, bool colourize)
{
    int width = 0, height = 0;
    if (!GetBitmapSize(bitmap, width, height))
        return;
    PixelLock lock(bitmap, width, height, ImageLockModeRead | ImageLockModeWrite);
    if (!lock.IsValid())
        return;
    const int r = std::clamp(radius, 0, MaxBlurRadius);

    const int workers = GetBitmapWorkerCount(width, height);
    // Each pass is cut into several bands per worker, which the workers take
    // in turn: one worker held up by other work on the machine then delays
    // the pass by a small band only.
    constexpr int kBandsPerWorker = 4;
    const int bands = workers > 1 ? workers * kBandsPerWorker : 1;
    // The stack of the thread that runs a task, on cache lines of its own:
    // threads write their stacks for every pixel, and sharing a line would
    // stall them all. A thread runs one blur task at a time (one that waits
    // for a pass takes no task), so it keeps its stack for the next blur
    // rather than have every blur take and give back memory (stacks as
    // large as the memory allocator maps apart cost more to take than the
    // blur of a small bitmap). Stacks of radii beyond the tables, too large
    // to keep, are the call's own, one a slot.
    const size_t stackSize = CBlurTask::GetStackSize(r);
    const size_t callStackSize = (stackSize + kBlurStackLine - 1) / kBlurStackLine * kBlurStackLine;
    std::unique_ptr<uint8_t[]> callMemory;
    uint8_t* callStacks = nullptr;
    if (stackSize > kKeptBlurStack) {
        callMemory.reset(new (std::nothrow) uint8_t[callStackSize * size_t(workers) + kBlurStackLine]);
        if (!callMemory)
            return;
        callStacks = callMemory.get() +
                     (kBlurStackLine - reinterpret_cast<uintptr_t>(callMemory.get()) % kBlurStackLine) % kBlurStackLine;
    } else if (!ThreadBlurStack(stackSize)) {
        return;
    }
    std::vector<std::unique_ptr<CBlurTask>> tasks;
    for (int i = 0; i < bands; ++i) {
        tasks.push_back(std::make_unique<CBlurTask>(lock.Pixels(), width, height, lock.Stride(), r, bands, i, 1,
                                                    nullptr));
        // The column pass colours each pixel as it finishes it.
        if (colourize)
            tasks.back()->SetColour(red, green, blue);
    }
    auto pass = [&](int which) {
        RunBitmapTasks(bands, workers, [&](int index, int slot) {
            uint8_t* stack = callStacks ? callStacks + callStackSize * size_t(slot) : ThreadBlurStack(stackSize);
            // A pool thread left without memory for its stack (at most
            // kKeptBlurStack) leaves its band as it was.
            if (!stack)
                return;
            CBlurTask& task = *tasks[size_t(index)];
            task.SetPass(which);
            task.SetStack(stack);
            task.Run();
        });
    };
    // Every row is done before any column starts.
    pass(1);
    pass(2);
}

Status CUtilities::DrawImageRect(Graphics* graphics, Image* image, const RectF& rect, const Matrix* matrix,
                                 const ImageAttributes* attributes)
{
    if (!graphics)
        return InvalidParameter;
    const REAL width = image && image->GetNative() ? REAL(image->GetWidth()) : 0;
    const REAL height = image && image->GetNative() ? REAL(image->GetHeight()) : 0;
    if (!matrix)
        return graphics->DrawImage(image, rect, 0, 0, width, height, UnitPixel, attributes);

    // The library has no image draw through a matrix: the matrix goes before
    // the world transform for the length of the draw.
    Matrix saved;
    Status status = graphics->GetTransform(&saved);
    if (status != Ok)
        return status;
    status = graphics->MultiplyTransform(matrix, MatrixOrderPrepend);
    if (status == Ok)
        status = graphics->DrawImage(image, rect, 0, 0, width, height, UnitPixel, attributes);
    graphics->SetTransform(&saved);
    return status;
}
