// Fixture of the bitmap guard check (tools/checks/bitmap_guard.cmake): a
// source outside the drawing layer that makes pixel memory of its own. The
// check must report lines 7 and 9 and nothing else.
#pragma once
inline void MakeSurfaces(int width, int height, GpBitmap** out, cairo_surface_t* target)
{
    cairo_surface_t* own = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    // cairo_image_surface_create(...) named in a comment is no call.
    GdipCreateBitmapFromScan0(width, height, 0, PixelFormat32bppPARGB, nullptr, out);
    cairo_surface_t* checked = cairo_surface_create_similar(target, CAIRO_CONTENT_COLOR_ALPHA, width, height);  // bitmap-size: guarded
}
