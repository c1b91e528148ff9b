#include "render/BitmapTasks.h"

#include <algorithm>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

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

// The largest product of a sum and a multiplier of the tables: every sum
// of a table radius r is at most 255 (r + 1)^2, and the product stays below
// 2^32, so fixed-point blurs sum and scale in 32 bits.
constexpr bool TableProductsFit()
{
    for (int r = 0; r < kTableRadii; ++r)
        if (uint64_t(255) * uint64_t(r + 1) * uint64_t(r + 1) * kTables.multiplier[r] >= (uint64_t(1) << 32))
            return false;
    return true;
}
static_assert(TableProductsFit());

// Radii whose sums (at most 255 (r + 1)^2) fit in 32 bits.
constexpr int kMax32BitRadius = 4103;
static_assert(uint64_t(255) * (kMax32BitRadius + 1) * (kMax32BitRadius + 1) < (uint64_t(1) << 32));
static_assert(uint64_t(255) * (kMax32BitRadius + 2) * (kMax32BitRadius + 2) >= (uint64_t(1) << 32));

// Columns blurred together: a strip of this many adjacent pixels steps
// down the rows, sixteen cache lines a row step (rows lie far apart in
// memory; fetching many lines of each at once keeps the memory busy);
// narrower strips finish a band.
constexpr int kStripPixels = 256;
// Pixels per cache line: the narrowest strip of the vector kernel, and the
// lines a strip asks for in advance.
constexpr int kLinePixels = 16;
// The vector kernel keeps its stack in 32-bit words, one a lane and entry,
// so that no value changes width on its way through. Strips of a radius
// whose stack would outgrow the processor's second-level cache at 256
// lanes are narrower.
constexpr size_t kVectorStackBytes = size_t(136) << 10;

// The widest strip of the vector kernel for a table radius.
constexpr int VectorStripPixels(int r)
{
    int lanes = kStripPixels;
    while (lanes > 64 && (2 * size_t(r) + 1) * size_t(lanes) * sizeof(uint32_t) > kVectorStackBytes)
        lanes /= 2;
    return lanes;
}
static_assert(VectorStripPixels(63) == 256 && VectorStripPixels(254) == 64);
static_assert((2 * size_t(254) + 1) * 64 * sizeof(uint32_t) <= kVectorStackBytes);
// Rows ahead of the row read whose lines a strip asks for in advance.
constexpr int kPrefetchRows = 8;

// ---------------------------------------------------------------------------
// The pool of worker threads

class BitmapWorkerPool {
public:
    // Never destroyed: its threads wait for work until the process ends, and
    // no exit-time destructor has to stop them.
    static BitmapWorkerPool& Instance()
    {
        static BitmapWorkerPool* pool = new BitmapWorkerPool();
        return *pool;
    }

    void Run(int count, int threads, const std::function<void(int, int)>& task)
    {
        threads = std::clamp(threads, 1, std::max(count, 1));
        if (threads == 1) {
            for (int index = 0; index < count; ++index)
                task(index, 0);
            return;
        }
        Batch batch{&task, count, threads};
        {
            std::unique_lock<std::mutex> lock(m_mutex);
            StartThreads(threads - 1);
            m_batches.push_back(&batch);
        }
        m_wake.notify_all();
        // The calling thread takes tasks of its own pass too, so the pass
        // finishes even when the pool has no thread free.
        std::exception_ptr failure;
        {
            std::unique_lock<std::mutex> lock(m_mutex);
            RunShare(batch, 0, lock);
            m_done.wait(lock, [&] { return batch.unfinished == 0; });
            failure = batch.failure;
        }
        if (failure)
            std::rethrow_exception(failure);
    }

private:
    struct Batch {
        Batch(const std::function<void(int, int)>* task_, int count_, int threads_)
            : task(task_), count(count_), threads(threads_), unfinished(count_)
        {
        }
        const std::function<void(int, int)>* task;
        int count;
        int threads;  // at most this many threads take its tasks
        int next = 0;
        int unfinished;
        int joined = 1;  // the calling thread
        // What the first task to fail threw, on whichever thread: the caller
        // throws it once the tasks under way have finished.
        std::exception_ptr failure;
    };

    // Takes the batch's tasks one by one until none is left, running them
    // as thread number `slot` of the batch. Under the mutex, which it
    // releases while a task runs. A task that throws ends the pass: the
    // tasks not taken yet are dropped.
    void RunShare(Batch& batch, int slot, std::unique_lock<std::mutex>& lock)
    {
        while (batch.next < batch.count) {
            const int index = batch.next++;
            if (batch.next == batch.count)
                Unlist(batch);
            lock.unlock();
            std::exception_ptr failure;
            try {
                (*batch.task)(index, slot);
            } catch (...) {
                failure = std::current_exception();
            }
            lock.lock();
            if (failure && !batch.failure) {
                batch.failure = failure;
                if (batch.next < batch.count) {
                    batch.unfinished -= batch.count - batch.next;
                    batch.next = batch.count;
                    Unlist(batch);
                }
            }
            if (--batch.unfinished == 0)
                m_done.notify_all();
        }
    }

    // The batch has no task left to take. Under the mutex.
    void Unlist(Batch& batch) { m_batches.erase(std::find(m_batches.begin(), m_batches.end(), &batch)); }

    // The first batch with tasks left that another thread may join. Under
    // the mutex.
    Batch* Joinable() const
    {
        for (Batch* batch : m_batches)
            if (batch->joined < batch->threads)
                return batch;
        return nullptr;
    }

    // Grows the pool to `wanted` threads (at most kMaxThreads). A thread
    // that cannot be started leaves the pool smaller. Under the mutex.
    void StartThreads(int wanted)
    {
        constexpr int kMaxThreads = 255;
        wanted = std::min(wanted, kMaxThreads);
        while (int(m_threads.size()) < wanted && !m_cannotStart) {
            try {
                m_threads.emplace_back([this] { Work(); });
            } catch (const std::system_error&) {
                m_cannotStart = true;
            }
        }
    }

    void Work()
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        for (;;) {
            m_wake.wait(lock, [this] { return Joinable() != nullptr; });
            Batch& batch = *Joinable();
            RunShare(batch, batch.joined++, lock);
        }
    }

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_done;
    std::deque<Batch*> m_batches;  // passes with tasks not yet taken
    std::vector<std::thread> m_threads;
    bool m_cannotStart = false;
};

// ---------------------------------------------------------------------------
// The blur kernel

inline uint32_t LoadWord(const uint8_t* p)
{
    uint32_t v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

inline void StoreWord(uint8_t* p, uint32_t v)
{
    std::memcpy(p, &v, sizeof v);
}

// How blurred sums become alpha values, and the colour of a colouring pass.
struct BlurScale {
    uint32_t multiplier = 0;  // table radii
    unsigned shift = 0;
    uint64_t area = 1;  // (r + 1)^2, other radii
    uint32_t red = 0, green = 0, blue = 0;
};

// The pixels of lanes that are adjacent pixels of one row: lane l at
// position i is pixel (x0 + l, i).
struct ColumnLanes {
    uint8_t* first;  // pixel (x0, 0)
    ptrdiff_t stride;
    uint8_t* Pixel(int lane, int i) const { return first + ptrdiff_t(i) * stride + ptrdiff_t(lane) * 4; }
};

// The ring of 2r + 1 stack entries, its pointer on the centre pixel's.
struct StackRing {
    explicit StackRing(int radius) : r(radius), div(2 * radius + 1), pointer(radius) {}
    // One step along the line: the entry that leaves the window (it takes
    // the entering pixel); the pointer moves on to the new centre.
    int Step()
    {
        int leaving = pointer + div - r;
        if (leaving >= div)
            leaving -= div;
        if (++pointer >= div)
            pointer = 0;
        return leaving;
    }
    int r;
    int div;
    int pointer;
};

// The premultiplied colour at alpha a, as a pixel word (one value or a
// vector of them; given back through word, so that no vector is returned).
template <class Word>
[[gnu::always_inline]] inline void ColourWord(const Word& a, uint32_t red, uint32_t green, uint32_t blue, Word& word)
{
    word = a << 24 | ((a * red + 128) >> 8) << 16 | ((a * green + 128) >> 8) << 8 | ((a * blue + 128) >> 8);
}

// StackBlur of K columns of `length` pixels in lockstep, in place: the
// stack holds the 2r + 1 alpha values around the current pixel of each
// column, weighted 1, 2, ..., r + 1, ..., 2, 1, entry by entry for all lanes
// (stack[entry * K + lane]); pixels beyond the ends repeat the end pixel.
// sumOut holds the left half and the centre, sumIn the right half. With
// Table the blurred value is (sum * multiplier) >> shift, else sum / area;
// with Colour each pixel written gets the premultiplied colour at its alpha,
// else only its alpha byte changes.
template <int K, class Sum, bool Table, bool Colour>
void BlurLanes(const ColumnLanes& lanes, int length, int r, uint8_t* __restrict stack, const BlurScale& scale)
{
    const int last = length - 1;
    Sum sum[K], sumIn[K], sumOut[K];
    for (int l = 0; l < K; ++l) {
        const Sum front = lanes.Pixel(l, 0)[3];
        sum[l] = front * Sum((uint64_t(r + 1) * uint64_t(r + 2)) / 2);
        sumOut[l] = Sum(r + 1) * front;
        sumIn[l] = 0;
        for (int e = 0; e <= r; ++e)
            stack[size_t(e) * K + size_t(l)] = uint8_t(front);
    }
    for (int k = 1, source = 0; k <= r; ++k) {
        if (k <= last)
            source = k;
        uint8_t* entry = stack + size_t(r + k) * K;
        for (int l = 0; l < K; ++l) {
            const Sum a = lanes.Pixel(l, source)[3];
            entry[l] = uint8_t(a);
            sum[l] += Sum(r + 1 - k) * a;
            sumIn[l] += a;
        }
    }

    int readPosition = std::min(r, last);
    StackRing ring(r);
    for (int i = 0; i < length; ++i) {
        // The value read on the last pixel is no longer used, so reading the
        // entering row before writing this one is safe in place.
        if (readPosition < last)
            ++readPosition;
        uint8_t entering[K];
        for (int l = 0; l < K; ++l)
            entering[l] = uint8_t(LoadWord(lanes.Pixel(l, readPosition)) >> 24);

        for (int l = 0; l < K; ++l) {
            uint32_t a;
            if constexpr (Table)
                a = uint32_t((sum[l] * scale.multiplier) >> scale.shift);
            else
                a = uint32_t(uint64_t(sum[l]) / scale.area);
            uint8_t* p = lanes.Pixel(l, i);
            uint32_t word;
            if constexpr (Colour)
                ColourWord(a, scale.red, scale.green, scale.blue, word);
            else
                word = (LoadWord(p) & 0x00FFFFFFu) | a << 24;
            StoreWord(p, word);
        }

        uint8_t* out = stack + size_t(ring.Step()) * K;
        const uint8_t* centre = stack + size_t(ring.pointer) * K;
        for (int l = 0; l < K; ++l) {
            sum[l] -= sumOut[l];
            sumOut[l] -= out[l];
            out[l] = entering[l];
            sumIn[l] += entering[l];
            sum[l] += sumIn[l];
            sumOut[l] += centre[l];
            sumIn[l] -= centre[l];
        }
    }
}

// Eight lanes at once, in the compiler's portable vector types.
typedef uint32_t Words8 __attribute__((vector_size(32)));

// BlurLanes for table radii from 1 up and K a multiple of 8, eight lanes to
// a vector: the same sums, step by step. The stack holds words (stack[entry
// * K + lane]): between bytes and words the compiler moved the lanes one by
// one, which was most of the column pass's time.
template <int K, bool Colour>
[[gnu::always_inline]] inline void BlurLanesVector(const ColumnLanes& lanes, int length, int r,
                                                   uint8_t* __restrict stackBytes, const BlurScale& scale)
{
    static_assert(K % 8 == 0);
    constexpr int G = K / 8;
    uint32_t* __restrict stack = reinterpret_cast<uint32_t*>(stackBytes);
    const int last = length - 1;
    Words8 sum[G], sumIn[G], sumOut[G];
    for (int g = 0; g < G; ++g) {
        Words8 front;
        std::memcpy(&front, lanes.Pixel(8 * g, 0), sizeof front);
        front >>= 24;
        sum[g] = front * uint32_t((uint64_t(r + 1) * uint64_t(r + 2)) / 2);
        sumOut[g] = front * uint32_t(r + 1);
        sumIn[g] = front - front;
        for (int e = 0; e <= r; ++e)
            std::memcpy(stack + size_t(e) * K + 8 * size_t(g), &front, sizeof front);
    }
    for (int k = 1, source = 0; k <= r; ++k) {
        if (k <= last)
            source = k;
        for (int g = 0; g < G; ++g) {
            Words8 a;
            std::memcpy(&a, lanes.Pixel(8 * g, source), sizeof a);
            a >>= 24;
            std::memcpy(stack + size_t(r + k) * K + 8 * size_t(g), &a, sizeof a);
            sum[g] += a * uint32_t(r + 1 - k);
            sumIn[g] += a;
        }
    }

    const uint32_t multiplier = scale.multiplier;
    const int shift = int(scale.shift);
    const uint32_t red = scale.red, green = scale.green, blue = scale.blue;
    int readPosition = std::min(r, last);
    StackRing ring(r);
    for (int i = 0; i < length; ++i) {
        // As in BlurLanes: the entering row is read before this one is
        // written.
        if (readPosition < last)
            ++readPosition;
        // r >= 1: the leaving and the centre entry are never the same.
        uint32_t* out = stack + size_t(ring.Step()) * K;
        const uint32_t* centre = stack + size_t(ring.pointer) * K;
        if (readPosition + kPrefetchRows <= last)
            for (int line = 0; line < K / kLinePixels; ++line)
                __builtin_prefetch(lanes.Pixel(line * kLinePixels, readPosition + kPrefetchRows));
        for (int g = 0; g < G; ++g) {
            Words8 entering;
            std::memcpy(&entering, lanes.Pixel(8 * g, readPosition), sizeof entering);
            entering >>= 24;

            const Words8 a = (sum[g] * multiplier) >> shift;
            uint8_t* p = lanes.Pixel(8 * g, i);
            Words8 word;
            if constexpr (Colour) {
                ColourWord(a, red, green, blue, word);
            } else {
                std::memcpy(&word, p, sizeof word);
                word = (word & 0x00FFFFFFu) | a << 24;
            }
            std::memcpy(p, &word, sizeof word);

            Words8 leaving, c;
            std::memcpy(&leaving, out + 8 * g, sizeof leaving);
            std::memcpy(&c, centre + 8 * g, sizeof c);
            std::memcpy(out + 8 * g, &entering, sizeof entering);
            sum[g] -= sumOut[g];
            sumOut[g] -= leaving;
            sumIn[g] += entering;
            sum[g] += sumIn[g];
            sumOut[g] += c;
            sumIn[g] -= c;
        }
    }
}

// BlurLanesVector compiled for the processor's baseline, and on x86 also
// for AVX2 (twice the lanes per instruction), chosen at run time.
template <int K, bool Colour>
void BlurLanesVectorBaseline(const ColumnLanes& lanes, int length, int r, uint8_t* stack, const BlurScale& scale)
{
    BlurLanesVector<K, Colour>(lanes, length, r, stack, scale);
}

#if defined(__x86_64__) && defined(__GNUC__)
template <int K, bool Colour>
__attribute__((target("avx2"))) void BlurLanesVectorAvx2(const ColumnLanes& lanes, int length, int r,
                                                         uint8_t* stack, const BlurScale& scale)
{
    BlurLanesVector<K, Colour>(lanes, length, r, stack, scale);
}

bool HasAvx2()
{
    static const bool has = __builtin_cpu_supports("avx2");
    return has;
}
#endif

// The blur of one strip of K columns, with the sum width and scaling its
// radius needs.
template <int K, bool Colour>
void BlurStrip(const ColumnLanes& lanes, int length, int r, uint8_t* stack, const BlurScale& scale)
{
    if constexpr (K % 8 == 0) {
        if (r >= 1 && r < kTableRadii) {
#if defined(__x86_64__) && defined(__GNUC__)
            if (HasAvx2()) {
                BlurLanesVectorAvx2<K, Colour>(lanes, length, r, stack, scale);
                return;
            }
#endif
            BlurLanesVectorBaseline<K, Colour>(lanes, length, r, stack, scale);
            return;
        }
    }
    if (r < kTableRadii)
        BlurLanes<K, uint32_t, true, Colour>(lanes, length, r, stack, scale);
    else if (r <= kMax32BitRadius)
        BlurLanes<K, uint32_t, false, Colour>(lanes, length, r, stack, scale);
    else
        BlurLanes<K, uint64_t, false, Colour>(lanes, length, r, stack, scale);
}

// Columns x0 ... x1 - 1 of all rows, in strips of decreasing width.
template <bool Colour>
void BlurColumns(uint8_t* pixels, ptrdiff_t stride, int height, size_t x0, size_t x1, int r, uint8_t* stack,
                 const BlurScale& scale)
{
    size_t x = x0;
    auto lanes = [&] { return ColumnLanes{pixels + ptrdiff_t(x) * 4, stride}; };
    // Radii beyond the tables are blurred by the plain kernel, whose stack
    // would grow large in wide strips.
    if (r < kTableRadii) {
        const int widest = VectorStripPixels(r);
        if (widest >= kStripPixels)
            for (; x + kStripPixels <= x1; x += kStripPixels)
                BlurStrip<kStripPixels, Colour>(lanes(), height, r, stack, scale);
        if (widest >= 128)
            for (; x + 128 <= x1; x += 128)
                BlurStrip<128, Colour>(lanes(), height, r, stack, scale);
        for (; x + 64 <= x1; x += 64)
            BlurStrip<64, Colour>(lanes(), height, r, stack, scale);
    }
    for (; x + kLinePixels <= x1; x += kLinePixels)
        BlurStrip<kLinePixels, Colour>(lanes(), height, r, stack, scale);
    for (; x + 4 <= x1; x += 4)
        BlurStrip<4, Colour>(lanes(), height, r, stack, scale);
    for (; x < x1; ++x)
        BlurStrip<1, Colour>(lanes(), height, r, stack, scale);
}

// StackBlur of one row's alpha, computed from sums of sums instead of a
// running stack: with A(x) the alpha at x (the end pixels repeated beyond
// the ends), P(x) the sum of A before x and Q(x) the sum of P before x (both
// from x = -r - 1), the weighted window sum at i is
// Q(i + r + 2) - 2 Q(i + 1) + Q(i - r): the same sum StackBlur keeps, so the
// same value. The sums wrap around in Sum's width; their combination is
// exact as long as the window sum itself fits (for Sum of 32 bits up to
// kMax32BitRadius). q holds length + 2r + 3 entries.
template <class Sum, bool Table>
[[gnu::always_inline]] inline void BlurRow(uint8_t* row, int length, int r, Sum* __restrict q,
                                           const BlurScale& scale)
{
    const size_t count = size_t(length) + 2 * size_t(r) + 3;
    const Sum first = row[3];
    const Sum end = row[4 * size_t(length - 1) + 3];
    Sum p = 0, acc = 0;
    size_t t = 0;
    for (; t <= size_t(r); ++t) {
        q[t] = acc;
        acc += p;
        p += first;
    }
    // Four pixels a step: the two running sums are one chain, and the
    // loop's own bookkeeping would otherwise cost as much.
    const uint8_t* alpha = row + 3;
    int x = 0;
    for (; x + 4 <= length; x += 4, t += 4, alpha += 16) {
        const Sum a0 = alpha[0], a1 = alpha[4], a2 = alpha[8], a3 = alpha[12];
        q[t] = acc;
        acc += p;
        p += a0;
        q[t + 1] = acc;
        acc += p;
        p += a1;
        q[t + 2] = acc;
        acc += p;
        p += a2;
        q[t + 3] = acc;
        acc += p;
        p += a3;
    }
    for (; x < length; ++x, ++t, alpha += 4) {
        q[t] = acc;
        acc += p;
        p += *alpha;
    }
    for (; t < count; ++t) {
        q[t] = acc;
        acc += p;
        p += end;
    }
    const Sum* later = q + 2 * size_t(r) + 3;
    const Sum* middle = q + size_t(r) + 2;
    const Sum* earlier = q + 1;
    // In locals: the pixels written may alias anything as far as the
    // compiler knows.
    const uint32_t multiplier = scale.multiplier;
    const unsigned shift = scale.shift;
    const uint64_t area = scale.area;
    int i = 0;
    if constexpr (Table) {
        // Eight pixels at a time.
        for (; i + 8 <= length; i += 8) {
            Words8 l, m, e, word;
            std::memcpy(&l, later + i, sizeof l);
            std::memcpy(&m, middle + i, sizeof m);
            std::memcpy(&e, earlier + i, sizeof e);
            const Words8 a = ((l - 2 * m + e) * multiplier) >> shift;
            std::memcpy(&word, row + 4 * size_t(i), sizeof word);
            word = (word & 0x00FFFFFFu) | a << 24;
            std::memcpy(row + 4 * size_t(i), &word, sizeof word);
        }
    }
    for (; i < length; ++i) {
        const Sum window = later[i] - 2 * middle[i] + earlier[i];
        uint32_t a;
        if constexpr (Table)
            a = uint32_t((window * multiplier) >> shift);
        else
            a = uint32_t(uint64_t(window) / area);
        uint32_t word = LoadWord(row + 4 * size_t(i));
        StoreWord(row + 4 * size_t(i), (word & 0x00FFFFFFu) | a << 24);
    }
}

#if defined(__x86_64__) && defined(__GNUC__)
// The rows of a table radius compiled for AVX2.
__attribute__((target("avx2"))) void BlurTableRowsAvx2(uint8_t* pixels, ptrdiff_t stride, int width, size_t y0,
                                                       size_t y1, int r, uint32_t* q, const BlurScale& scale)
{
    for (size_t y = y0; y < y1; ++y)
        BlurRow<uint32_t, true>(pixels + ptrdiff_t(y) * stride, width, r, q, scale);
}
#endif

// Rows y0 ... y1 - 1, with the sum width and scaling the radius needs.
void BlurRows(uint8_t* pixels, ptrdiff_t stride, int width, size_t y0, size_t y1, int r, const BlurScale& scale)
{
    const size_t count = size_t(width) + 2 * size_t(r) + 3;
    // The row routine is named in the loop, not passed as a pointer, so it
    // is inlined at every optimisation level.
    auto each = [&]<typename Sum, bool Table>(Sum* q) {
        for (size_t y = y0; y < y1; ++y)
            BlurRow<Sum, Table>(pixels + ptrdiff_t(y) * stride, width, r, q, scale);
    };
    if (r <= kMax32BitRadius) {
        std::vector<uint32_t> q(count);
        if (r < kTableRadii) {
#if defined(__x86_64__) && defined(__GNUC__)
            if (HasAvx2()) {
                BlurTableRowsAvx2(pixels, stride, width, y0, y1, r, q.data(), scale);
                return;
            }
#endif
            each.template operator()<uint32_t, true>(q.data());
        } else
            each.template operator()<uint32_t, false>(q.data());
    } else {
        std::vector<uint64_t> q(count);
        each.template operator()<uint64_t, false>(q.data());
    }
}

}  // namespace

size_t GetBandStart(size_t length, int workers, int index)
{
    if (workers < 1)
        return index < 1 ? 0 : length;
    const uint64_t i = static_cast<uint64_t>(std::clamp(index, 0, workers));
    return static_cast<size_t>(static_cast<uint64_t>(length) * i / static_cast<uint64_t>(workers));
}

void RunBitmapTasks(int count, int threads, const std::function<void(int, int)>& task)
{
    BitmapWorkerPool::Instance().Run(count, threads, task);
}

void RunBitmapTasks(int count, const std::function<void(int)>& task)
{
    RunBitmapTasks(count, count, [&task](int index, int) { task(index); });
}

// ---------------------------------------------------------------------------
// CAlphaMaskTask

CAlphaMaskTask::CAlphaMaskTask(uint8_t* pixels, const uint8_t* mask, int width, int height, ptrdiff_t stride,
                               ptrdiff_t maskStride, int workers, int index)
    : m_pixels(pixels), m_mask(mask), m_width(width), m_height(height), m_stride(stride), m_maskStride(maskStride),
      m_workers(workers), m_index(index)
{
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

// ---------------------------------------------------------------------------
// CBlurTask

CBlurTask::CBlurTask(uint8_t* pixels, int width, int height, ptrdiff_t stride, int radius, int workers, int index,
                     int pass, uint8_t* stack)
    : m_pixels(pixels), m_width(width), m_height(height), m_stride(stride), m_radius(radius), m_workers(workers),
      m_index(index), m_pass(pass), m_stack(stack)
{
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
    if (radius < 0)
        return 0;
    // Words of the vector kernel's widest strip; bytes of the plain one's.
    if (radius < kTableRadii)
        return (2 * size_t(radius) + 1) * size_t(VectorStripPixels(radius)) * sizeof(uint32_t);
    return (2 * size_t(radius) + 1) * size_t(kLinePixels);
}

size_t CBlurTask::GetColumnBandStart(int width, int workers, int index)
{
    const size_t strips = (size_t(std::max(width, 0)) + kStripPixels - 1) / kStripPixels;
    return std::min(size_t(std::max(width, 0)), GetBandStart(strips, workers, index) * kStripPixels);
}

void CBlurTask::Run()
{
    if (!m_pixels || !m_stack || m_width < 1 || m_height < 1 || m_radius < 0)
        return;
    BlurScale scale;
    scale.multiplier = GetMultiplier(m_radius);
    scale.shift = GetShift(m_radius);
    scale.area = uint64_t(m_radius + 1) * uint64_t(m_radius + 1);
    scale.red = m_red;
    scale.green = m_green;
    scale.blue = m_blue;
    if (m_pass == 1) {
        const size_t first = GetBandStart(size_t(m_height), m_workers, m_index);
        const size_t end = GetBandStart(size_t(m_height), m_workers, m_index + 1);
        BlurRows(m_pixels, m_stride, m_width, first, end, m_radius, scale);
    } else if (m_pass == 2) {
        const size_t first = GetColumnBandStart(m_width, m_workers, m_index);
        const size_t end = GetColumnBandStart(m_width, m_workers, m_index + 1);
        if (m_colourize)
            BlurColumns<true>(m_pixels, m_stride, m_height, first, end, m_radius, m_stack, scale);
        else
            BlurColumns<false>(m_pixels, m_stride, m_height, first, end, m_radius, m_stack, scale);
    }
}
