#include "render/BitmapTasks.h"

#include <algorithm>
#include <system_error>

namespace {

constexpr int kTableRadii = 255;

// StackBlur's fixed-point tables: for each radius r the largest shift s whose
// multiplier ceil(2^s / (r + 1)^2) stays at most 512, and that multiplier.
struct StackBlurTables {
    uint16_t multiplier[kTableRadii];
    uint8_t shift[kTableRadii];
};

constexpr uint64_t CeilDiv(uint64_t a, uint64_t b)
{
    return (a + b - 1) / b;
}

constexpr StackBlurTables MakeStackBlurTables()
{
    StackBlurTables tables{};
    for (int r = 0; r < kTableRadii; ++r) {
        const uint64_t area = uint64_t(r + 1) * uint64_t(r + 1);
        int shift = 0;
        while (CeilDiv(uint64_t(1) << (shift + 1), area) <= 512)
            ++shift;
        tables.multiplier[r] = static_cast<uint16_t>(CeilDiv(uint64_t(1) << shift, area));
        tables.shift[r] = static_cast<uint8_t>(shift);
    }
    return tables;
}

constexpr StackBlurTables kTables = MakeStackBlurTables();
static_assert(kTables.multiplier[0] == 512 && kTables.multiplier[2] == 456 && kTables.multiplier[6] == 335);
static_assert(kTables.shift[0] == 9 && kTables.shift[7] == 15);
static_assert(kTables.multiplier[254] == 259 && kTables.shift[254] == 24);

bool StartThread(std::thread& thread, void (*body)(void*), void* task)
{
    try {
        thread = std::thread(body, task);
        return true;
    } catch (const std::system_error&) {
        return false;
    }
}

void JoinThread(std::thread& thread)
{
    if (thread.joinable())
        thread.join();
}

}  // namespace

size_t GetBandStart(size_t length, int workers, int index)
{
    if (workers < 1)
        return index < 1 ? 0 : length;
    const uint64_t i = static_cast<uint64_t>(std::clamp(index, 0, workers));
    return static_cast<size_t>(static_cast<uint64_t>(length) * i / static_cast<uint64_t>(workers));
}

// ---------------------------------------------------------------------------
// CAlphaMaskTask

CAlphaMaskTask::CAlphaMaskTask(uint8_t* pixels, const uint8_t* mask, int width, int height, ptrdiff_t stride,
                               ptrdiff_t maskStride, int workers, int index)
    : m_pixels(pixels), m_mask(mask), m_width(width), m_height(height), m_stride(stride), m_maskStride(maskStride),
      m_workers(workers), m_index(index)
{
}

CAlphaMaskTask::~CAlphaMaskTask()
{
    JoinThread(m_thread);
}

void CAlphaMaskTask::Run()
{
    if (!m_pixels || !m_mask || m_width < 1 || m_height < 1)
        return;
    const size_t first = GetBandStart(size_t(m_height), m_workers, m_index);
    const size_t end = GetBandStart(size_t(m_height), m_workers, m_index + 1);
    for (size_t y = first; y < end; ++y) {
        uint8_t* p = m_pixels + static_cast<ptrdiff_t>(y) * m_stride;
        const uint8_t* m = m_mask + static_cast<ptrdiff_t>(y) * m_maskStride;
        for (int x = 0; x < m_width; ++x, p += 4, m += 4) {
            const unsigned f = m[3];
            for (int c = 0; c < 4; ++c)
                p[c] = static_cast<uint8_t>((p[c] * f + 128) >> 8);
        }
    }
}

bool CAlphaMaskTask::Start()
{
    JoinThread(m_thread);
    return StartThread(m_thread, [](void* task) { static_cast<CAlphaMaskTask*>(task)->Run(); }, this);
}

void CAlphaMaskTask::Join()
{
    JoinThread(m_thread);
}

// ---------------------------------------------------------------------------
// CBlurTask

CBlurTask::CBlurTask(uint8_t* pixels, int width, int height, ptrdiff_t stride, int radius, int workers, int index,
                     int pass, uint8_t* stack)
    : m_pixels(pixels), m_width(width), m_height(height), m_stride(stride), m_radius(radius), m_workers(workers),
      m_index(index), m_pass(pass), m_stack(stack)
{
}

CBlurTask::~CBlurTask()
{
    JoinThread(m_thread);
}

unsigned CBlurTask::GetMultiplier(int radius)
{
    return radius >= 0 && radius < kTableRadii ? kTables.multiplier[radius] : 0;
}

unsigned CBlurTask::GetShift(int radius)
{
    return radius >= 0 && radius < kTableRadii ? kTables.shift[radius] : 0;
}

size_t CBlurTask::GetStackSize(int radius)
{
    return radius < 0 ? 0 : 2 * size_t(radius) + 1;
}

void CBlurTask::BlurLine(uint8_t* alpha, ptrdiff_t step, int length, int radius, uint8_t* stack)
{
    if (!alpha || !stack || length < 1 || radius < 0)
        return;
    const int r = radius;
    const int div = 2 * r + 1;
    const int last = length - 1;
    // Up to radius 254 one multiply and shift, beyond it an exact division.
    const bool useTable = r < kTableRadii;
    const uint64_t multiplier = useTable ? kTables.multiplier[r] : 0;
    const unsigned shift = useTable ? kTables.shift[r] : 0;
    const uint64_t area = uint64_t(r + 1) * uint64_t(r + 1);

    // The stack holds the 2r + 1 values around the current pixel, weighted
    // 1, 2, ..., r + 1, ..., 2, 1; pixels beyond the ends repeat the end
    // pixel. sumOut holds the left half and the centre, sumIn the right half.
    const unsigned front = alpha[0];
    uint64_t sum = front * (uint64_t(r + 1) * uint64_t(r + 2) / 2);
    uint64_t sumOut = uint64_t(r + 1) * front;
    uint64_t sumIn = 0;
    std::fill(stack, stack + r + 1, uint8_t(front));
    const uint8_t* src = alpha;
    for (int k = 1; k <= r; ++k) {
        if (k <= last)
            src += step;
        const unsigned a = *src;
        stack[r + k] = uint8_t(a);
        sum += uint64_t(r + 1 - k) * a;
        sumIn += a;
    }

    int readPosition = std::min(r, last);
    int stackPointer = r;
    uint8_t* dst = alpha;
    for (int i = 0; i < length; ++i, dst += step) {
        *dst = static_cast<uint8_t>(useTable ? (sum * multiplier) >> shift : sum / area);
        sum -= sumOut;
        int leaving = stackPointer + div - r;
        if (leaving >= div)
            leaving -= div;
        sumOut -= stack[leaving];
        // In place: the read position runs ahead of the written pixels (on
        // the last pixel the value read is no longer used).
        if (readPosition < last) {
            src += step;
            ++readPosition;
        }
        const unsigned entering = *src;
        stack[leaving] = uint8_t(entering);
        sumIn += entering;
        sum += sumIn;
        if (++stackPointer >= div)
            stackPointer = 0;
        const unsigned centre = stack[stackPointer];
        sumOut += centre;
        sumIn -= centre;
    }
}

void CBlurTask::Run()
{
    if (!m_pixels || m_width < 1 || m_height < 1 || m_radius < 0 || (!m_stack && m_pass != 3))
        return;
    if (m_pass == 1) {
        const size_t first = GetBandStart(size_t(m_height), m_workers, m_index);
        const size_t end = GetBandStart(size_t(m_height), m_workers, m_index + 1);
        for (size_t y = first; y < end; ++y)
            BlurLine(m_pixels + static_cast<ptrdiff_t>(y) * m_stride + 3, 4, m_width, m_radius, m_stack);
    } else if (m_pass == 2) {
        const size_t first = GetBandStart(size_t(m_width), m_workers, m_index);
        const size_t end = GetBandStart(size_t(m_width), m_workers, m_index + 1);
        for (size_t x = first; x < end; ++x)
            BlurLine(m_pixels + static_cast<ptrdiff_t>(x) * 4 + 3, m_stride, m_height, m_radius, m_stack);
    } else if (m_pass == 3) {
        const size_t first = GetBandStart(size_t(m_height), m_workers, m_index);
        const size_t end = GetBandStart(size_t(m_height), m_workers, m_index + 1);
        for (size_t y = first; y < end; ++y) {
            uint8_t* p = m_pixels + static_cast<ptrdiff_t>(y) * m_stride;
            for (int x = 0; x < m_width; ++x, p += 4) {
                const unsigned a = p[3];
                p[0] = static_cast<uint8_t>((a * m_blue + 128) >> 8);
                p[1] = static_cast<uint8_t>((a * m_green + 128) >> 8);
                p[2] = static_cast<uint8_t>((a * m_red + 128) >> 8);
            }
        }
    }
}

bool CBlurTask::Start()
{
    JoinThread(m_thread);
    return StartThread(m_thread, [](void* task) { static_cast<CBlurTask*>(task)->Run(); }, this);
}

void CBlurTask::Join()
{
    JoinThread(m_thread);
}
