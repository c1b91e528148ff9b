// Helpers of the picture and band tests: PNG files written from a function,
// and a premultiplied target bitmap whose pixels are read as stored.
#pragma once

#include "support/TestSupport.h"

#include <wx/string.h>

#include <cstdint>
#include <functional>

namespace qlmtest {

// Writes a PNG whose pixels the function gives (straight ARGB); without one
// the picture is transparent.
inline void WritePng(const wxString& path, int width, int height,
                     const std::function<Gdiplus::ARGB(int, int)>& pixel = nullptr)
{
    Gdiplus::Bitmap bitmap(width, height, Gdiplus::PixelFormat32bppARGB);
    for (int y = 0; pixel && y < height; ++y)
        for (int x = 0; x < width; ++x)
            bitmap.SetPixel(x, y, Gdiplus::Color(pixel(x, y)));
    ASSERT_EQ(bitmap.Save(path.ToStdWstring(), L"image/png"), Gdiplus::Ok);
}

class Canvas {
public:
    Canvas(int width, int height) : bitmap(width, height, Gdiplus::PixelFormat32bppPARGB), graphics(&bitmap) {}
    // The premultiplied pixel as stored.
    Gdiplus::ARGB At(int x, int y) const
    {
        return reinterpret_cast<const uint32_t*>(bitmap.GetOwnedScan0() + y * bitmap.GetOwnedStride())[x];
    }
    int Alpha(int x, int y) const { return int(At(x, y) >> 24); }
    int Red(int x, int y) const { return int(At(x, y) >> 16 & 0xFF); }
    int Green(int x, int y) const { return int(At(x, y) >> 8 & 0xFF); }
    int Blue(int x, int y) const { return int(At(x, y) & 0xFF); }
    // True when every pixel outside the rectangle [x0, x1) x [y0, y1) is
    // fully transparent (all four bytes 0).
    bool ClearOutside(int x0, int y0, int x1, int y1) const
    {
        for (int y = 0; y < int(bitmap.GetHeight()); ++y)
            for (int x = 0; x < int(bitmap.GetWidth()); ++x)
                if ((x < x0 || x >= x1 || y < y0 || y >= y1) && At(x, y) != 0)
                    return false;
        return true;
    }
    Gdiplus::Bitmap bitmap;
    Gdiplus::Graphics graphics;
};

}  // namespace qlmtest
