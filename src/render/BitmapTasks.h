// Workers of the bitmap effects. A large locked bitmap is split into bands of
// rows (or of columns in the blur's column pass); each task processes one
// band. RunBitmapTasks hands the tasks of one pass to a pool of worker
// threads that lives as long as the process, so that no pass pays for
// starting threads. Tasks share the pixel buffer but write only their own
// band.
//
// Pixels are 32-bit premultiplied: bytes blue, green, red, alpha.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

// First index of band `index` of `workers` over a dimension of `length`:
// (length * index) / workers, truncated. Band i runs up to the start of band
// i + 1, so the bands cover 0 ... length - 1 without gaps or overlaps.
size_t GetBandStart(size_t length, int workers, int index);

// Runs task(index, slot) for index 0 ... count - 1 on at most `threads`
// threads at once and returns when all are done: the calling thread and up
// to threads - 1 of the pool's threads take the tasks in turn as they finish
// the one before, so a thread held up by other work on the machine delays
// the pass by one task only. slot (0 ... threads - 1) numbers the thread
// within the pass: a task may use scratch memory of its slot. Several
// threads may run passes at the same time, and a task may run a pass of its
// own (a picture built on the workers blurs its shadow in one): the thread
// that starts a pass takes that pass's tasks itself, beside whichever pool
// threads are free, and then waits only for tasks other threads took and are
// running. A waiting thread takes no new task, so a wait is always for a pass
// started inside a task that is running, deeper down, and nested passes
// cannot wait on one another in a ring: they finish, on their callers alone
// when every pool thread is busy. When no pool thread can be started, every
// task runs on the calling thread. A task that throws, on any thread, ends the pass: the tasks not
// taken by then are not run, and once those under way have finished the
// caller throws what the first one threw.
void RunBitmapTasks(int count, int threads, const std::function<void(int, int)>& task);
// The same with one thread per task.
void RunBitmapTasks(int count, const std::function<void(int)>& task);

// Scales every byte of each pixel of its band of rows by the alpha of the
// mask pixel at the same position: (c * m + 128) >> 8.
class CAlphaMaskTask {
public:
    CAlphaMaskTask(uint8_t* pixels, const uint8_t* mask, int width, int height, ptrdiff_t stride,
                   ptrdiff_t maskStride, int workers, int index);

    void Run();

private:
    uint8_t* m_pixels;
    const uint8_t* m_mask;
    int m_width;
    int m_height;
    ptrdiff_t m_stride;
    ptrdiff_t m_maskStride;
    int m_workers;
    int m_index;
};

// StackBlur of the alpha byte alone: pass 1 blurs each row of its band,
// pass 2 each column of its band; with SetColour, pass 2 also colours each
// pixel it finishes: blue, green and red become (a * colour + 128) >> 8 of
// the new alpha a. Without it the colour bytes are not touched.
//
// A row's window sums come from sums of sums along the row (the same sums
// the stack keeps, so the same values); columns are blurred in strips of up
// to 256 adjacent columns (64 or 128 for table radii from 64, whose stack
// of words would outgrow the cache; 16 for radii beyond the tables) that
// step down the rows together, so that each row step reads and writes whole
// cache lines of a row.
class CBlurTask {
public:
    // Bytes of the stack buffer a task needs for a radius.
    static size_t GetStackSize(int radius);

    // stack: GetStackSize(radius) bytes on a 4-byte boundary, owned by the
    // caller, one per task running at a time (see SetStack).
    CBlurTask(uint8_t* pixels, int width, int height, ptrdiff_t stride, int radius, int workers, int index, int pass,
              uint8_t* stack);

    void Run();
    void SetPass(int pass) { m_pass = pass; }
    // The stack buffer for the next Run (the caller's, of GetStackSize bytes).
    void SetStack(uint8_t* stack) { m_stack = stack; }
    void SetColour(uint8_t red, uint8_t green, uint8_t blue)
    {
        m_colourize = true;
        m_red = red;
        m_green = green;
        m_blue = blue;
    }

    // The fixed-point StackBlur tables, indexed by radius 0 ... 254: the
    // blurred value is (sum * multiplier) >> shift.
    static unsigned GetMultiplier(int radius);
    static unsigned GetShift(int radius);
    // First column of band `index` of `workers` over a row of `width`
    // pixels: bands are made of whole strips of 256 pixels (the widest strip
    // the column pass steps down with), so that every band is blurred in
    // the widest strips and no two workers write into one cache line.
    static size_t GetColumnBandStart(int width, int workers, int index);

private:
    uint8_t* m_pixels;
    int m_width;
    int m_height;
    ptrdiff_t m_stride;
    int m_radius;
    int m_workers;
    int m_index;
    int m_pass;
    bool m_colourize = false;
    uint8_t m_red = 0;
    uint8_t m_green = 0;
    uint8_t m_blue = 0;
    uint8_t* m_stack;
};
