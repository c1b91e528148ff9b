/*
 * Converts 32-bit pixels between premultiplied and straight alpha, copies a rectangle of a bitmap
 * out as straight pixels, and fills a larger area with mirrored repeats of an image. Each pixel is
 * four bytes with the alpha last, and rows are found through a stride in bytes. ReadStraightPixels
 * relies on UnpremultiplyPixels for premultiplied bitmaps; the other functions work on plain
 * buffers that the caller has sized.
 */
#include "render/gdiplus/PixelConvert.h"

#include <algorithm>
#include <cstring>

// Works in place and must run once only on the same pixels, or the colours are multiplied by alpha
// twice. Opaque pixels are skipped and the alpha byte stays as it is.
void PremultiplyPixels(unsigned char* pixels, int width, int height, int stride)
{
    for (int y = 0; y < height; ++y) {
        // Widened before multiplying: 40000 rows of 160000 bytes are 6.4 billion, more than an int
        // holds.
        unsigned char* p = pixels + static_cast<ptrdiff_t>(y) * stride;
        for (int x = 0; x < width; ++x, p += 4) {
            const unsigned a = p[3];
            if (a == 255)
                continue;
            for (int c = 0; c < 3; ++c)
                p[c] = PremultiplyChannel(p[c], a);
        }
    }
}

void UnpremultiplyPixels(const unsigned char* pixels, int width, int height, int stride, unsigned char* out,
                         int outStride)
{
    for (int y = 0; y < height; ++y) {
        const unsigned char* p = pixels + static_cast<ptrdiff_t>(y) * stride;
        unsigned char* o = out + static_cast<ptrdiff_t>(y) * outStride;
        for (int x = 0; x < width; ++x, p += 4, o += 4) {
            // Alpha is read before anything is written, so out may be the source itself when the
            // strides are equal.
            const unsigned a = p[3];
            for (int c = 0; c < 3; ++c)
                o[c] = UnpremultiplyChannel(p[c], a);
            o[3] = static_cast<unsigned char>(a);
        }
    }
}

bool ReadStraightPixels(Gdiplus::Bitmap& bitmap, const Gdiplus::Rect& rect, unsigned char* out, int outStride)
{
    const long long width = bitmap.GetWidth();
    const long long height = bitmap.GetHeight();
    // Added as long long, so a huge X or Width cannot wrap round and pass. A rectangle that ends
    // exactly at the edge is accepted: X 90 and Width 10 in a bitmap 100 wide.
    if (!out || rect.Width <= 0 || rect.Height <= 0 || rect.X < 0 || rect.Y < 0 ||
        rect.X + static_cast<long long>(rect.Width) > width || rect.Y + static_cast<long long>(rect.Height) > height)
        return false;
    // The library hands a premultiplied bitmap locked as straight ARGB out
    // still premultiplied: such a bitmap is locked in its own format and
    // converted here. A lock in a bitmap's own format must start at (0, 0)
    // (the library hands out the first pixel's address for any rectangle),
    // so the whole bitmap is locked.
    const bool premultiplied = bitmap.GetPixelFormat() == Gdiplus::PixelFormat32bppPARGB;
    Gdiplus::BitmapData data{};
    Gdiplus::Rect area = rect;
    if (premultiplied)
        area = Gdiplus::Rect(0, 0, static_cast<Gdiplus::INT>(width), static_cast<Gdiplus::INT>(height));
    if (bitmap.LockBits(&area, Gdiplus::ImageLockModeRead,
                        premultiplied ? Gdiplus::PixelFormat32bppPARGB : Gdiplus::PixelFormat32bppARGB,
                        &data) != Gdiplus::Ok)
        return false;
    const auto* scan0 = static_cast<const unsigned char*>(data.Scan0);
    if (premultiplied) {
        // Moves from the bitmap's corner to the rectangle's: with a stride of 400, X 3 and Y 2
        // give 2 * 400 + 3 * 4 = 812 bytes.
        scan0 += static_cast<ptrdiff_t>(rect.Y) * data.Stride + static_cast<ptrdiff_t>(rect.X) * 4;
        UnpremultiplyPixels(scan0, rect.Width, rect.Height, data.Stride, out, outStride);
    } else {
        // This lock covers just the rectangle, so Scan0 is already its corner. Rows are copied
        // singly because the two strides may differ.
        for (int y = 0; y < rect.Height; ++y)
            std::memcpy(out + static_cast<ptrdiff_t>(y) * outStride, scan0 + static_cast<ptrdiff_t>(y) * data.Stride,
                        static_cast<size_t>(rect.Width) * 4);
    }
    // Comes after the copying, as Scan0 is valid only while the lock lasts.
    bitmap.UnlockBits(&data);
    return true;
}

// Width and height must be above 0, since reflect divides by twice their value, and out must not
// overlap the source.
void MirrorPixels(const unsigned char* pixels, int width, int height, int stride, unsigned char* out, int outWidth,
                  int outHeight, int outStride)
{
    // Position within the source of position i of a mirrored repeat of n.
    auto reflect = [](int i, int n) {
        // The edge pixel appears twice at each turn. For n = 3 the positions run 0 1 2 2 1 0 and
        // start again: i = 4 gives 6 - 1 - 4 = 1.
        const int m = i % (2 * n);
        return m < n ? m : 2 * n - 1 - m;
    };
    for (int y = 0; y < outHeight; ++y) {
        const unsigned char* row = pixels + static_cast<ptrdiff_t>(reflect(y, height)) * stride;
        unsigned char* o = out + static_cast<ptrdiff_t>(y) * outStride;
        for (int x = 0; x < outWidth; ++x)
            std::memcpy(o + static_cast<ptrdiff_t>(x) * 4, row + static_cast<ptrdiff_t>(reflect(x, width)) * 4, 4);
    }
}
