// A thumbnail's reading of a picture too large to decode whole: a 6144 x
// 4608 JPEG (written by the library's encoder) read reduced to about twice
// a 68-pixel thumbnail, as the pickers read it; arg 1 with an EXIF segment
// that turns the picture a quarter (a phone's photo held upright), which is
// read whole at the reduction and turned.
#include "render/gdiplus/GdiPlus.h"
#include "render/gdiplus/ReducedPicture.h"
#include "render/gdiplus/RegularFile.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include <unistd.h>

namespace {

constexpr int kLargeWidth = 6144, kLargeHeight = 4608;

// The picture, with an EXIF segment of that orientation after its start
// marker when orientation is above 1; empty when it could not be written.
std::string WriteLargePicture(int orientation)
{
    const std::string path = "/tmp/qlm-bench-" + std::to_string(getpid()) + "-large.jpg";
    Gdiplus::Bitmap bitmap(kLargeWidth, kLargeHeight, Gdiplus::PixelFormat32bppPARGB);
    {
        Gdiplus::Graphics g(&bitmap);
        g.Clear(Gdiplus::Color(0xFF6080A0));
        for (int i = 0; i < 200; ++i) {
            Gdiplus::SolidBrush brush(Gdiplus::Color(Gdiplus::ARGB(0xFF000000u | (0x3050A0u + 0x0B0705u * unsigned(i % 23)))));
            g.FillRectangle(&brush, float(i * 613 % kLargeWidth), float(i * 389 % kLargeHeight), float(80 + i % 400),
                            float(60 + i % 300));
        }
    }
    if (bitmap.Save(std::wstring(path.begin(), path.end()), L"image/jpeg") != Gdiplus::Ok)
        return std::string();
    if (orientation <= 1)
        return path;
    std::string bytes;
    {
        std::ifstream in(path, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // APP1: "Exif", a little-endian TIFF header, one directory of one
    // entry (Orientation, a SHORT).
    std::string exif("Exif\0\0II*\0\x08\0\0\0\x01\0\x12\x01\x03\0\x01\0\0\0", 24);
    exif += char(orientation);
    exif += std::string("\0\0\0\0\0\0\0", 7);
    const size_t length = exif.size() + 2;
    const std::string segment = std::string("\xFF\xE1", 2) + char(length >> 8) + char(length & 0xFF) + exif;
    bytes.insert(2, segment);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), std::streamsize(bytes.size()));
    return out ? path : std::string();
}

void BM_ReadReducedJpeg(benchmark::State& state)
{
    Gdiplus::EnsureStartup();
    const int orientation = state.range(0) ? 6 : 1;
    const std::string path = WriteLargePicture(orientation);
    if (path.empty()) {
        state.SkipWithError("the picture could not be written");
        return;
    }
    const int fd = OpenRegularFile(path);
    const uint32_t factor = kLargeWidth / (2 * 68);
    for (auto _ : state) {
        Gdiplus::ReducedPicture picture;
        if (fd < 0 || !Gdiplus::ReadReducedPicture(fd, kLargeWidth, kLargeHeight, factor, picture))
            state.SkipWithError("the picture was not read");
        benchmark::DoNotOptimize(picture.rgba.data());
    }
    if (fd >= 0)
        close(fd);
    std::remove(path.c_str());
}
BENCHMARK(BM_ReadReducedJpeg)->ArgName("turned")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(1.0);

}  // namespace
