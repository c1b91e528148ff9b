// Fuzz target: arbitrary bytes as a raster art file. The bytes are written
// to a file, which a picture loads as the picture library does (the drawing
// library decodes PNG, JPEG, GIF, BMP and TIFF, whatever the name says),
// and, up to a million pixels, draws whole and through a mirrored source
// rectangle into a small bitmap, and traces. Nothing may be drawn outside the two destinations.
#include "fuzz/FuzzDrawing.h"
#include "render/ColorMatrix.h"
#include "render/Picture.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>

namespace {

std::filesystem::path g_folder;

void RemoveFolder()
{
    std::error_code ignored;
    std::filesystem::remove_all(g_folder, ignored);
}

void WriteFile(const std::filesystem::path& path, const uint8_t* data, size_t size)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    if (!out.flush())
        qlmfuzz::Fail("cannot write " + path.string());
}

std::string ReadFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

constexpr int kCanvas = 40;

// Drawing and tracing take time in proportion to the image's pixels, which a
// few bytes of a damaged header can make tens of millions: such an image is
// only loaded (and measured), so that one input takes milliseconds, not
// seconds, and the fuzzer spends its time on the decoders' and the drawing
// code's branches rather than on copying pixels.
constexpr double kMaxDrawnPixels = 1 << 20;

uint32_t PixelAt(Gdiplus::Bitmap& bitmap, int x, int y)
{
    return reinterpret_cast<const uint32_t*>(bitmap.GetOwnedScan0() + y * bitmap.GetOwnedStride())[x];
}

}  // namespace

// Leaks inside the drawing library's decoders are told apart from ours by
// the whole stack of each allocation (see lsan.supp), which the fast
// unwinder cannot follow through the library. A request for more memory
// than any machine has (a decoder's size computation gone negative) fails
// as the C library fails it, which the decoders check for.
extern "C" const char* __asan_default_options()
{
    return "fast_unwind_on_malloc=0:allocator_may_return_null=1";
}

void QlmFuzzStart()
{
    qlmfuzz::StartDrawingLibrary();
    char folder[] = "/tmp/qlm-fuzz-raster-XXXXXX";
    if (!mkdtemp(folder))
        qlmfuzz::Fail("cannot create a temporary folder");
    g_folder = folder;
    std::atexit(RemoveFolder);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::filesystem::path path = g_folder / "art.png";
    WriteFile(path, data, size);

    CPicture picture;
    (void)picture.Load(wxString::FromUTF8(path.string()));  // a damaged file fails, as it may
    const double width = picture.GetWidth();
    const double height = picture.GetHeight();
    if (width * height > kMaxDrawnPixels)
        return 0;

    Gdiplus::Bitmap canvas(kCanvas, kCanvas, Gdiplus::PixelFormat32bppPARGB);
    if (!canvas.GetOwnedScan0())
        qlmfuzz::Fail("cannot make the canvas");
    {
        Gdiplus::Graphics graphics(&canvas);
        const int mode = size ? data[size - 1] % 5 : 0;
        picture.Draw(graphics, 0xFF336699, mode, 24, 16, 0.5, 4, 4);
        // A source larger than the image repeats it mirrored.
        picture.DrawSourceRect(graphics, 0xC0A0B0C0, static_cast<int>(ColorBlendMode::Multiply), 20, 30,
                               2.5 * width, 1.5 * height, 1.0);
    }
    auto inside = [](int x, int y, int left, int top, int right, int bottom) {
        return x >= left && x < right && y >= top && y < bottom;
    };
    for (int y = 0; y < kCanvas; ++y)
        for (int x = 0; x < kCanvas; ++x)
            if (!inside(x, y, 4, 4, 28, 20) && !inside(x, y, 0, 0, 20, 30) && PixelAt(canvas, x, y) != 0) {
                std::fprintf(stderr, "a %g x %g picture drew outside its destination at (%d, %d)\n", width,
                             height, x, y);
                std::abort();
            }
    picture.GetOutlinePath();
    picture.GetCoarseOutlinePath();
    return 0;
}

std::vector<std::string> QlmFuzzSeeds()
{
    // Tiny images in every format the drawing library writes: translucent
    // colours, so that every channel and the alpha take part.
    Gdiplus::Bitmap image(6, 5, Gdiplus::PixelFormat32bppARGB);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 6; ++x)
            image.SetPixel(x, y, Gdiplus::Color(Gdiplus::ARGB((x + y) % 3 == 0 ? 0x00000000u : 0x80000000u) |
                                                (x * 40u) << 16 | (y * 50u) << 8 | 0x30u));
    const struct {
        const char* name;
        const wchar_t* mime;
    } formats[] = {{"s.png", L"image/png"}, {"s.jpg", L"image/jpeg"}, {"s.gif", L"image/gif"},
                   {"s.bmp", L"image/bmp"}, {"s.tif", L"image/tiff"}};
    std::vector<std::string> seeds;
    for (const auto& format : formats) {
        const std::filesystem::path path = g_folder / format.name;
        if (image.Save(path.wstring(), format.mime) != Gdiplus::Ok)
            qlmfuzz::Fail(std::string("cannot write the seed ") + format.name);
        seeds.push_back(ReadFile(path));
        std::filesystem::remove(path);
    }
    // A seed must load as the image it holds, from the file the target
    // writes.
    for (size_t i = 0; i < seeds.size(); ++i) {
        const std::filesystem::path path = g_folder / "art.png";
        WriteFile(path, reinterpret_cast<const uint8_t*>(seeds[i].data()), seeds[i].size());
        CPicture picture;
        if (!picture.Load(wxString::FromUTF8(path.string())) || picture.GetWidth() != 6 || picture.GetHeight() != 5)
            qlmfuzz::Fail(std::string("the seed does not load as a 6 x 5 image: ") + formats[i].name);
    }
    return seeds;
}
