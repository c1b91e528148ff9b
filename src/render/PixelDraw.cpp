/*
 * Converts pixel buffers between straight and premultiplied alpha, copies pixels out of a bitmap,
 * and draws a premultiplied buffer stretched into a graphics. A stretched draw refuses arguments
 * it cannot map, then hands an unscaled draw at whole pixels straight to DrawImage. Otherwise it
 * works out which device pixels can show, lets cairo resample into a temporary bitmap of that
 * size, and draws that bitmap with the transform reset. The functions share no state. Pixels from
 * ReadStraightPixels must go through PremultiplyPixels before DrawPixelsStretched, since both of
 * its paths read them as premultiplied.
 */
#include "render/PixelDraw.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Temporary device bitmaps are kept within these bounds; a destination that
// is larger on screen than this is drawn in its part nearest the origin.
constexpr double kMaxSide = 16384;

bool IsFinite(const Gdiplus::RectF& r)
{
    return std::isfinite(r.X) && std::isfinite(r.Y) && std::isfinite(r.Width) && std::isfinite(r.Height);
}

// The filter for the interpolation mode. Bilinear sampling serves down to
// half size; the high-quality modes filter stronger shrinking (slower) so
// that it does not alias.
cairo_filter_t FilterFor(Gdiplus::InterpolationMode mode, double shrink)
{
    switch (mode) {
    case Gdiplus::InterpolationModeNearestNeighbor:
        return CAIRO_FILTER_NEAREST;
    case Gdiplus::InterpolationModeHighQuality:
    case Gdiplus::InterpolationModeHighQualityBilinear:
    case Gdiplus::InterpolationModeHighQualityBicubic:
        return shrink > 2 ? CAIRO_FILTER_GOOD : CAIRO_FILTER_BILINEAR;
    default:
        return CAIRO_FILTER_BILINEAR;
    }
}

// Bounds of the four corners of r under the matrix (elements m11, m12, m21,
// m22, dx, dy); false when one is not finite.
bool DeviceBounds(const Gdiplus::REAL* m, const Gdiplus::RectF& r, double& x0, double& y0, double& x1, double& y1)
{
    const double xs[2] = {r.X, double(r.X) + r.Width};
    const double ys[2] = {r.Y, double(r.Y) + r.Height};
    // The bounds start inside out, so the first corner sets all four. All corners are needed
    // because a rotation can swap the extremes: under 0, 1, -1, 0, 0, 0 a 10 x 20 rectangle at the
    // origin spans x -20 to 0 and y 0 to 10.
    x0 = y0 = std::numeric_limits<double>::infinity();
    x1 = y1 = -std::numeric_limits<double>::infinity();
    for (double x : xs) {
        for (double y : ys) {
            const double dx = m[0] * x + m[2] * y + m[4];
            const double dy = m[1] * x + m[3] * y + m[5];
            if (!std::isfinite(dx) || !std::isfinite(dy))
                return false;
            x0 = std::min(x0, dx);
            y0 = std::min(y0, dy);
            x1 = std::max(x1, dx);
            y1 = std::max(y1, dy);
        }
    }
    return true;
}

bool IsWhole(double v)
{
    return v == std::floor(v);
}

}  // namespace

void PremultiplyPixels(unsigned char* pixels, int width, int height, int stride)
{
    for (int y = 0; y < height; ++y) {
        unsigned char* p = pixels + static_cast<ptrdiff_t>(y) * stride;
        for (int x = 0; x < width; ++x, p += 4) {
            const unsigned a = p[3];
            if (a == 255)
                continue;
            // Adding 127 before the division rounds to nearest: colour 3 at alpha 128 gives 511 /
            // 255 = 2, where plain division gives 1. Alpha 0 clears the colour. A second call on
            // the same pixels would darken them again.
            for (int c = 0; c < 3; ++c)
                p[c] = static_cast<unsigned char>((p[c] * a + 127) / 255);
        }
    }
}

void UnpremultiplyPixels(const unsigned char* pixels, int width, int height, int stride, uint32_t* out)
{
    for (int y = 0; y < height; ++y) {
        const unsigned char* p = pixels + static_cast<ptrdiff_t>(y) * stride;
        auto* o = reinterpret_cast<unsigned char*>(out + static_cast<size_t>(y) * width);
        for (int x = 0; x < width; ++x, p += 4, o += 4) {
            const unsigned a = p[3];
            o[3] = static_cast<unsigned char>(a);
            // Alpha 0 is tested first to avoid dividing by zero, and the minimum catches a colour
            // larger than its alpha. The division truncates, so a round trip can lose a step: 200
            // at alpha 128 premultiplies to 100 and comes back as 199.
            for (int c = 0; c < 3; ++c)
                o[c] = a == 0 ? 0 : static_cast<unsigned char>(std::min(255u, p[c] * 255u / a));
        }
    }
}

bool ReadStraightPixels(Gdiplus::Bitmap& bitmap, const Gdiplus::Rect& rect, std::vector<uint32_t>& out)
{
    // Cleared before any test, so each failing return leaves out empty.
    out.clear();
    // Signed 64-bit sizes keep X + Width from overflowing and the comparison from turning
    // unsigned.
    const long long width = bitmap.GetWidth();
    const long long height = bitmap.GetHeight();
    if (rect.Width <= 0 || rect.Height <= 0 || rect.X < 0 || rect.Y < 0 || rect.X + (long long)rect.Width > width ||
        rect.Y + (long long)rect.Height > height)
        return false;
    Gdiplus::BitmapData data{};
    Gdiplus::Rect area = rect;
    if (bitmap.LockBits(&area, Gdiplus::ImageLockModeRead, Gdiplus::PixelFormat32bppARGB, &data) != Gdiplus::Ok)
        return false;
    out.resize(static_cast<size_t>(rect.Width) * static_cast<size_t>(rect.Height));
    const auto* scan0 = static_cast<const unsigned char*>(data.Scan0);
    // Copied row by row because the locked rows may be padded, while out is packed at rect.Width
    // pixels a row. The copy must end before UnlockBits, after which scan0 may not be read.
    for (int y = 0; y < rect.Height; ++y)
        std::copy_n(reinterpret_cast<const uint32_t*>(scan0 + static_cast<ptrdiff_t>(y) * data.Stride), rect.Width,
                    out.data() + static_cast<size_t>(y) * rect.Width);
    bitmap.UnlockBits(&data);
    return true;
}

Gdiplus::Status DrawPixelsStretched(Gdiplus::Graphics& graphics, const unsigned char* pixels, int width, int height,
                                    int stride, const Gdiplus::RectF& dest, const Gdiplus::RectF& source)
{
    using namespace Gdiplus;
    // Only a zero dest size is refused: a negative width or height passes and mirrors the picture
    // through the negative scale below. A source size must be positive.
    if (!pixels || width <= 0 || height <= 0 || stride < width * 4 || stride % 4 != 0 || !IsFinite(dest) ||
        !IsFinite(source) || dest.Width == 0 || dest.Height == 0 || source.Width <= 0 || source.Height <= 0)
        return InvalidParameter;

    REAL m[6] = {1, 0, 0, 1, 0, 0};
    Matrix world;
    if (graphics.GetTransform(&world) != Ok || world.GetElements(m) != Ok)
        return InvalidParameter;
    // A zero determinant flattens the picture to a line or point, and cairo cannot invert such a
    // matrix. The products are taken in double so that large finite elements do not overflow.
    if (!std::isfinite(double(m[0]) * m[3] - double(m[1]) * m[2]) || double(m[0]) * m[3] - double(m[1]) * m[2] == 0)
        return InvalidParameter;

    const bool inside = source.X >= 0 && source.Y >= 0 && double(source.X) + source.Width <= width &&
                        double(source.Y) + source.Height <= height;

    // An unscaled draw at whole device pixels is exact in the library.
    if (inside && m[0] == 1 && m[1] == 0 && m[2] == 0 && m[3] == 1 && dest.Width == source.Width &&
        dest.Height == source.Height && IsWhole(source.X) && IsWhole(source.Y) && IsWhole(source.Width) &&
        IsWhole(source.Height) && IsWhole(double(dest.X) + m[4]) && IsWhole(double(dest.Y) + m[5])) {
        // Wraps the caller's pixels without copying them, so the bitmap must not outlive them.
        // What counts is the final position: dest.X 10.5 under a translation of 0.5 lands on 11
        // and qualifies.
        Bitmap bitmap(width, height, stride, PixelFormat32bppPARGB, const_cast<BYTE*>(pixels));
        return graphics.DrawImage(&bitmap, dest, source.X, source.Y, source.Width, source.Height, UnitPixel);
    }

    // The device pixels the destination covers, within the clip and the
    // target bitmap.
    double x0, y0, x1, y1;
    if (!DeviceBounds(m, dest, x0, y0, x1, y1))
        return InvalidParameter;
    RectF clip;
    double cx0, cy0, cx1, cy1;
    // The clip comes back in world units, so it goes through the same matrix as dest. Under a
    // rotation its bounds are larger than the clip itself; the final DrawImage still cuts to the
    // exact shape.
    if (graphics.GetClipBounds(&clip) == Ok && IsFinite(clip) && DeviceBounds(m, clip, cx0, cy0, cx1, cy1)) {
        x0 = std::max(x0, cx0);
        y0 = std::max(y0, cy0);
        x1 = std::min(x1, cx1);
        y1 = std::min(y1, cy1);
    }
    if (Bitmap* target = graphics.GetTargetBitmap()) {
        x0 = std::max(x0, 0.0);
        y0 = std::max(y0, 0.0);
        x1 = std::min(x1, double(target->GetWidth()));
        y1 = std::min(y1, double(target->GetHeight()));
    }
    // Rounded outwards to keep partly covered pixels: 10.3 to 12.1 becomes 10 to 13, three pixels.
    // The side limit comes after the narrowing, so it applies to the visible part only, and the
    // sizes below fit an int.
    x0 = std::floor(x0);
    y0 = std::floor(y0);
    x1 = std::min(std::ceil(x1), x0 + kMaxSide);
    y1 = std::min(std::ceil(y1), y0 + kMaxSide);
    if (!(x1 > x0 && y1 > y0))
        return Ok;
    if (x0 < -1e9 || y0 < -1e9 || x0 > 1e9 || y0 > 1e9)
        return Ok;
    const int bw = static_cast<int>(x1 - x0);
    const int bh = static_cast<int>(y1 - y0);

    Bitmap device(bw, bh, PixelFormat32bppPARGB);
    cairo_surface_t* surface = device.GetCairoSurface();
    if (!surface)
        return OutOfMemory;
    // Cairo borrows the pixels here and only reads them, as a source.
    cairo_surface_t* image = cairo_image_surface_create_for_data(const_cast<unsigned char*>(pixels),
                                                                 CAIRO_FORMAT_ARGB32, width, height, stride);
    cairo_t* cr = cairo_create(surface);
    // Cairo applies the transform added last first, so a source point is shifted by -source,
    // scaled, moved to dest, taken through the world matrix and shifted by -x0, -y0. With source X
    // 10, width 20 and dest X 100, width 40, source x 30 becomes 20, 40, then world x 140.
    cairo_translate(cr, -x0, -y0);
    cairo_matrix_t transform;
    cairo_matrix_init(&transform, m[0], m[1], m[2], m[3], m[4], m[5]);
    cairo_transform(cr, &transform);
    // The clip is set while units are still world units. It confines cairo_paint, which would
    // otherwise fill the whole bitmap with the extended pattern.
    cairo_rectangle(cr, dest.X, dest.Y, dest.Width, dest.Height);
    cairo_clip(cr);
    cairo_translate(cr, dest.X, dest.Y);
    cairo_scale(cr, double(dest.Width) / source.Width, double(dest.Height) / source.Height);
    cairo_translate(cr, -double(source.X), -double(source.Y));
    // The source is fixed to the transform in force at this call, so it must follow the
    // translations and the scale. Extend and filter belong to the pattern made here and are set
    // after it.
    cairo_set_source_surface(cr, image, 0, 0);
    cairo_pattern_t* pattern = cairo_get_source(cr);
    // Padding repeats the border pixels, so filtering at the picture's edge does not blend with
    // transparency.
    cairo_pattern_set_extend(pattern, inside ? CAIRO_EXTEND_PAD : CAIRO_EXTEND_REFLECT);
    // How many source pixels fall on one device pixel, along the axis that
    // shrinks most.
    const double scaleX = std::hypot(double(m[0]), double(m[1])) * std::fabs(dest.Width) / source.Width;
    const double scaleY = std::hypot(double(m[2]), double(m[3])) * std::fabs(dest.Height) / source.Height;
    // The lower bound avoids a division by zero. A 400 x 100 source drawn 100 x 100 has scales
    // 0.25 and 1, hence a shrink of 4, which passes FilterFor's limit of 2.
    const double shrink = 1 / std::max(1e-9, std::min(scaleX, scaleY));
    cairo_pattern_set_filter(pattern, FilterFor(graphics.GetInterpolationMode(), shrink));
    cairo_paint(cr);
    // Read before cairo_destroy, since the status goes with the context, but acted on only after
    // both cairo objects are released.
    const bool failed = cairo_status(cr) != CAIRO_STATUS_SUCCESS;
    cairo_destroy(cr);
    cairo_surface_destroy(image);
    cairo_surface_flush(surface);
    cairo_surface_mark_dirty(surface);
    if (failed)
        return GenericError;

    // The library draws the device bitmap 1:1 under an identity transform,
    // inside its clip.
    const GraphicsState state = graphics.Save();
    graphics.ResetTransform();
    const Status status = graphics.DrawImage(&device, RectF(float(x0), float(y0), float(bw), float(bh)), 0, 0,
                                             float(bw), float(bh), UnitPixel);
    // Restored whether or not the draw succeeded, so the caller gets its own transform back.
    graphics.Restore(state);
    return status;
}
