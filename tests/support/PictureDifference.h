// Pictures of the map compared: the largest gap of two pixels in a channel,
// and the pixels of two pictures drawn alike that lie more than a level or
// two apart; pictures made at other scales: a nearest-neighbour copy of a
// part of a picture at a size, and where two pictures of one size differ by
// more than a small allowance (pictures scaled in other ways
// sample other pixels of a texture or an edge, so they are compared by
// blocks of pixels).
#pragma once

#include "render/gdiplus/GdiPlus.h"
#include "support/TestSupport.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace qlmtest {

// The largest difference of two pixels in one channel (alpha included).
inline int ChannelGap(Gdiplus::ARGB a, Gdiplus::ARGB b)
{
    int gap = 0;
    for (int shift = 0; shift < 32; shift += 8)
        gap = std::max(gap, std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)));
    return gap;
}

// The pixels of two pictures of one size (none for pictures of two sizes)
// more than allowance levels apart in a channel: how many, the most levels
// one of them is off and the rectangle that holds them all. Two drawings of
// the same items at the same scale are held to 2 levels: an edge that falls
// on another fraction of a pixel moves its pixels by a level or two, a
// change of look by more.
struct PixelGaps {
    int allowance = 2;
    size_t count = 0;
    int worst = 0;
    int left = 0, top = 0, right = -1, bottom = -1;  // inclusive; right < left when none

    // "<count> pixels more than <allowance> levels apart (at most <worst>),
    // within <x>, <y>, <w> x <h>"; empty when none.
    std::string Describe() const
    {
        if (count == 0)
            return std::string();
        std::ostringstream out;
        out << count << " pixels more than " << allowance << " levels apart (at most " << worst << "), within "
            << left << ", " << top << ", " << right - left + 1 << " x " << bottom - top + 1;
        return out.str();
    }
};

inline PixelGaps PixelsApart(Gdiplus::Bitmap& a, Gdiplus::Bitmap& b, int allowance = 2)
{
    PixelGaps gaps;
    gaps.allowance = allowance;
    const int w = int(a.GetWidth());
    const std::vector<Gdiplus::ARGB> pa = AllPixels(a), pb = AllPixels(b);
    if (a.GetWidth() != b.GetWidth() || a.GetHeight() != b.GetHeight() || pa.size() != pb.size() || w == 0)
        return gaps;
    for (size_t i = 0; i < pa.size(); ++i) {
        const int gap = ChannelGap(pa[i], pb[i]);
        if (gap <= allowance)
            continue;
        const int x = int(i % size_t(w)), y = int(i / size_t(w));
        if (gaps.count++ == 0) {
            gaps.left = gaps.right = x;
            gaps.top = gaps.bottom = y;
        }
        gaps.worst = std::max(gaps.worst, gap);
        gaps.left = std::min(gaps.left, x);
        gaps.right = std::max(gaps.right, x);
        gaps.top = std::min(gaps.top, y);
        gaps.bottom = std::max(gaps.bottom, y);
    }
    return gaps;
}

// The part source of picture scaled to width x height, nearest neighbour,
// over transparent pixels.
inline std::unique_ptr<Gdiplus::Bitmap> ScaledCopy(Gdiplus::Bitmap& picture, const Gdiplus::RectF& source, int width,
                                                   int height)
{
    auto bitmap = std::make_unique<Gdiplus::Bitmap>(width, height, Gdiplus::PixelFormat32bppPARGB);
    Gdiplus::Graphics g(bitmap.get());
    g.Clear(Gdiplus::Color(0, 0, 0, 0));
    g.SetInterpolationMode(Gdiplus::InterpolationModeNearestNeighbor);
    g.SetCompositingMode(Gdiplus::CompositingModeSourceCopy);
    g.DrawImage(&picture, Gdiplus::RectF(0, 0, Gdiplus::REAL(width), Gdiplus::REAL(height)), source.X, source.Y,
                source.Width, source.Height, Gdiplus::UnitPixel);
    return bitmap;
}

// Where a and b differ: the blocks of block x block pixels whose mean
// differs by more than allowance in a channel, their count and the first
// with both means (alpha, red, green, blue); empty when alike.
inline std::string BlockDifference(Gdiplus::Bitmap& a, Gdiplus::Bitmap& b, int block = 6, int allowance = 24)
{
    if (a.GetWidth() != b.GetWidth() || a.GetHeight() != b.GetHeight())
        return "sizes differ";
    const int w = int(a.GetWidth()), h = int(a.GetHeight());
    int count = 0;
    std::ostringstream first;
    for (int by = 0; by + block <= h; by += block)
        for (int bx = 0; bx + block <= w; bx += block) {
            int sum[2][4] = {};
            for (int y = by; y < by + block; ++y)
                for (int x = bx; x < bx + block; ++x) {
                    const Gdiplus::ARGB p[2] = {PixelAt(a, x, y), PixelAt(b, x, y)};
                    for (int i = 0; i < 2; ++i)
                        for (int c = 0; c < 4; ++c)
                            sum[i][c] += int((p[i] >> (8 * c)) & 0xFF);
                }
            bool differs = false;
            for (int c = 0; c < 4; ++c)
                differs = differs || std::abs(sum[0][c] - sum[1][c]) > allowance * block * block;
            if (differs && count++ == 0) {
                first << "first at " << bx << ", " << by << ", mean" << std::hex;
                for (int i = 0; i < 2; ++i) {
                    first << (i == 0 ? " " : " against ");
                    for (int c = 3; c >= 0; --c)
                        first << sum[i][c] / (block * block) << (c ? "," : "");
                }
            }
        }
    return count == 0 ? std::string() : std::to_string(count) + " blocks, " + first.str();
}

}  // namespace qlmtest
