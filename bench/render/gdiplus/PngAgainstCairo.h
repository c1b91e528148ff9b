// What the PNG benchmarks share: a picture's premultiplied pixels copied
// into a cairo surface, for cairo's own PNG writer to write the same
// pixels, and the counters of a PNG save timed against that writer.
#pragma once

#include "../../BenchReference.h"
#include "render/gdiplus/GdiPlus.h"

#include <benchmark/benchmark.h>
#include <cairo.h>

#include <cstdio>
#include <cstring>
#include <string>

#include <sys/stat.h>

namespace qlmbench {

// A cairo surface of the picture's pixels (the caller destroys it); null
// when they could not be read.
inline cairo_surface_t* CairoCopyOf(Gdiplus::Bitmap& bitmap)
{
    const int width = int(bitmap.GetWidth()), height = int(bitmap.GetHeight());
    const Gdiplus::Rect all(0, 0, width, height);
    Gdiplus::BitmapData data{};
    if (bitmap.LockBits(&all, Gdiplus::ImageLockModeRead, Gdiplus::PixelFormat32bppPARGB, &data) != Gdiplus::Ok)
        return nullptr;
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_surface_flush(surface);
    unsigned char* to = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < height; ++y)
        std::memcpy(to + ptrdiff_t(y) * stride, static_cast<const unsigned char*>(data.Scan0) + ptrdiff_t(y) * data.Stride,
                    size_t(width) * 4);
    cairo_surface_mark_dirty(surface);
    bitmap.UnlockBits(&data);
    return surface;
}

inline double FileBytes(const std::string& file)
{
    struct stat info {};
    return stat(file.c_str(), &info) == 0 ? double(info.st_size) : 0.0;
}

// The counters of save (which writes file) against cairo's writer of
// surface to reference, timed in turns: vs_cairo (time), bytes and
// bytes_vs_cairo (file size). Both files are removed.
template <class Save>
void CountAgainstCairo(benchmark::State& state, Save&& save, const std::string& file, cairo_surface_t* surface,
                       const std::string& reference, int pairs)
{
    const auto cairo = [&] { cairo_surface_write_to_png(surface, reference.c_str()); };
    state.counters["vs_cairo"] = PairedRatio(save, cairo, pairs);
    const double ours = FileBytes(file), theirs = FileBytes(reference);
    state.counters["bytes"] = ours;
    state.counters["bytes_vs_cairo"] = theirs > 0 ? ours / theirs : 0.0;
    std::remove(file.c_str());
    std::remove(reference.c_str());
}

}  // namespace qlmbench
