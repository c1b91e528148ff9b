// Workers of the bitmap effects. A large locked bitmap is split into bands of
// rows (or of columns in the blur's second pass); each task processes one
// band, on the calling thread (Run) or on a thread of its own (Start, then
// Join). Tasks share the pixel buffer but write only their own band.
//
// Pixels are 32-bit premultiplied: bytes blue, green, red, alpha.
#pragma once

#include <cstddef>
#include <cstdint>
#include <thread>

// First index of band `index` of `workers` over a dimension of `length`:
// (length * index) / workers, truncated. Band i runs up to the start of band
// i + 1, so the bands cover 0 ... length - 1 without gaps or overlaps.
size_t GetBandStart(size_t length, int workers, int index);

// Scales every byte of each pixel of its band of rows by the alpha of the
// mask pixel at the same position: (c * m + 128) >> 8.
class CAlphaMaskTask {
public:
    CAlphaMaskTask(uint8_t* pixels, const uint8_t* mask, int width, int height, ptrdiff_t stride,
                   ptrdiff_t maskStride, int workers, int index);
    ~CAlphaMaskTask();
    CAlphaMaskTask(const CAlphaMaskTask&) = delete;
    CAlphaMaskTask& operator=(const CAlphaMaskTask&) = delete;

    void Run();
    // Runs Run on a new thread. False when no thread could be started; the
    // band is then still to do.
    bool Start();
    void Join();

private:
    std::thread m_thread;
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
// pass 2 each column of its band; the colour bytes are not touched. Pass 3
// colours each row of its band from the alpha: blue, green and red become
// (a * colour + 128) >> 8 of the colour set with SetColour.
class CBlurTask {
public:
    // Bytes of the stack buffer a task needs for a radius.
    static size_t GetStackSize(int radius);

    // stack: GetStackSize(radius) bytes, owned by the caller, one per task.
    CBlurTask(uint8_t* pixels, int width, int height, ptrdiff_t stride, int radius, int workers, int index, int pass,
              uint8_t* stack);
    ~CBlurTask();
    CBlurTask(const CBlurTask&) = delete;
    CBlurTask& operator=(const CBlurTask&) = delete;

    void Run();
    void SetPass(int pass) { m_pass = pass; }
    void SetColour(uint8_t red, uint8_t green, uint8_t blue)
    {
        m_red = red;
        m_green = green;
        m_blue = blue;
    }
    // As CAlphaMaskTask::Start. Join the previous thread before starting
    // again.
    bool Start();
    void Join();

    // Blurs `length` alpha bytes `step` bytes apart, in place; stack holds
    // at least 2 * radius + 1 bytes.
    static void BlurLine(uint8_t* alpha, ptrdiff_t step, int length, int radius, uint8_t* stack);
    // The fixed-point StackBlur tables, indexed by radius 0 ... 254: the
    // blurred value is (sum * multiplier) >> shift.
    static unsigned GetMultiplier(int radius);
    static unsigned GetShift(int radius);

private:
    std::thread m_thread;
    uint8_t* m_pixels;
    int m_width;
    int m_height;
    ptrdiff_t m_stride;
    int m_radius;
    int m_workers;
    int m_index;
    int m_pass;
    uint8_t m_red = 0;
    uint8_t m_green = 0;
    uint8_t m_blue = 0;
    uint8_t* m_stack;
};
