#include "render/gdiplus/GdkGraphics.h"

#include "render/gdiplus/GdiPlusFlat.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>

using namespace Gdiplus;

CGdkDrawable::~CGdkDrawable()
{
    Release();
    if (m_blit)
        cairo_surface_destroy(m_blit);
}

void CGdkDrawable::Release()
{
    // The surface belongs to the bitmap.
    m_bitmap.reset();
    m_surface = nullptr;
    m_width = 0;
    m_height = 0;
    m_drawing = false;
}

bool CGdkDrawable::Resize(int width, int height)
{
    if (m_bitmap && width == m_width && height == m_height)
        return true;
    // An open pass's graphics still draws into the current memory.
    if (m_drawing)
        return false;
    Release();
    if (width <= 0 || height <= 0)
        return false;
    // The bitmap owns its pixels in a cairo image surface: ARGB32 is
    // premultiplied, native-endian 32-bit, the layout of PARGB, so GDI+ and
    // cairo draw into the same memory.
    auto bitmap = std::make_unique<Bitmap>(width, height, PixelFormat32bppPARGB);
    cairo_surface_t* surface = bitmap->GetCairoSurface();
    if (!bitmap->GetNative() || !surface)
        return false;
    m_surface = surface;
    m_bitmap = std::move(bitmap);
    m_width = width;
    m_height = height;
    return true;
}

GpStatus CGdkDrawable::BeginDraw(GpGraphics** graphics)
{
    *graphics = nullptr;
    if (!m_bitmap)
        return InvalidParameter;
    // Cairo may still hold drawing of its own for the memory.
    cairo_surface_flush(m_surface);
    GpGraphics* g = nullptr;
    GpStatus status = GdipGetImageGraphicsContext(m_bitmap->GetNative(), &g);
    if (status != Ok)
        return status;
    if (!g)
        return OutOfMemory;
    GdipResetWorldTransform(g);
    GdipResetClip(g);
    m_drawing = true;
    *graphics = g;
    return Ok;
}

void CGdkDrawable::EndDraw()
{
    if (m_surface)
        cairo_surface_mark_dirty(m_surface);
    m_drawing = false;
}

bool CGdkDrawable::EnsureBlitSurface(cairo_surface_t* target)
{
    const int type = cairo_surface_get_type(target);
    cairo_device_t* device = cairo_surface_get_device(target);
    double scaleX = 1, scaleY = 1;
    cairo_surface_get_device_scale(target, &scaleX, &scaleY);
    if (m_blit && type == m_blitType && device == m_blitDevice && m_blitWidth == m_width &&
        m_blitHeight == m_height && m_blitScale == scaleX * 1024 + scaleY)
        return true;
    if (m_blit)
        cairo_surface_destroy(m_blit);
    // The size of our bitmap, which its constructor checked, in the target's
    // units (a similar surface has the target's device scale: so many of its
    // pixels to a unit); it is then used pixel for pixel.
    const auto units = [](int pixels, double scale) {
        return scale >= 1 ? int(std::ceil(pixels / scale)) : pixels;
    };
    m_blit = cairo_surface_create_similar(target, CAIRO_CONTENT_COLOR_ALPHA, units(m_width, scaleX),  // bitmap-size: guarded
                                          units(m_height, scaleY));
    if (cairo_surface_status(m_blit) == CAIRO_STATUS_SUCCESS)
        cairo_surface_set_device_scale(m_blit, 1, 1);
    if (cairo_surface_status(m_blit) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(m_blit);
        m_blit = nullptr;
        return false;
    }
    m_blitType = type;
    m_blitDevice = device;
    m_blitWidth = m_width;
    m_blitHeight = m_height;
    m_blitScale = scaleX * 1024 + scaleY;
    return true;
}

void CGdkDrawable::Paint(cairo_t* target, int scale)
{
    if (!target || !m_surface || cairo_status(target) != CAIRO_STATUS_SUCCESS)
        return;
    if (m_drawing)
        EndDraw();
    scale = std::max(1, scale);

    // The part to show: the target's clip, in the surface's pixels, on whole
    // pixels and inside the surface.
    cairo_save(target);
    if (scale != 1)
        cairo_scale(target, 1.0 / scale, 1.0 / scale);
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    cairo_clip_extents(target, &x1, &y1, &x2, &y2);
    const int left = int(std::floor(std::clamp(x1, 0.0, double(m_width))));
    const int top = int(std::floor(std::clamp(y1, 0.0, double(m_height))));
    const int right = int(std::ceil(std::clamp(x2, 0.0, double(m_width))));
    const int bottom = int(std::ceil(std::clamp(y2, 0.0, double(m_height))));
    if (right <= left || bottom <= top) {
        cairo_restore(target);
        return;
    }

    cairo_surface_t* source = m_surface;
    if (EnsureBlitSurface(cairo_get_target(target))) {
        cairo_t* copy = cairo_create(m_blit);
        cairo_set_operator(copy, CAIRO_OPERATOR_SOURCE);
        cairo_set_source_surface(copy, m_surface, 0, 0);
        cairo_rectangle(copy, left, top, right - left, bottom - top);
        cairo_fill(copy);
        cairo_destroy(copy);
        source = m_blit;
    }
    cairo_set_source_surface(target, source, 0, 0);
    // Whole pixels onto whole pixels: nothing to smooth.
    if (scale != 1)
        cairo_pattern_set_filter(cairo_get_source(target), CAIRO_FILTER_NEAREST);
    cairo_rectangle(target, left, top, right - left, bottom - top);
    cairo_fill(target);
    cairo_restore(target);
}

const Font& CGdkDrawable::DefaultFont()
{
    // Never destroyed: text objects must not outlive the library's text stack
    // at process exit.
    static const Font* font = [] {
        EnsureStartup();
        return new Font(FontFamily::GenericSerif(), 12.0f, FontStyleRegular, UnitPoint);
    }();
    return *font;
}

GpStatus GdipCreateFromGdkDrawable(CGdkDrawable* drawable, void* display, int width, int height,
                                   GpGraphics** graphics)
{
    if (!graphics)
        return InvalidParameter;
    if (!drawable) {
        *graphics = nullptr;
        return InvalidParameter;
    }
    return drawable->BeginDraw(graphics);
}

CGdkDrawScope::CGdkDrawScope(CGdkDrawable& drawable, void* display, int width, int height) : m_drawable(drawable)
{
    GpGraphics* native = nullptr;
    m_status = GdipCreateFromGdkDrawable(&drawable, display, width, height, &native);
    if (m_status == Ok)
        m_graphics = std::make_unique<Graphics>(native, true, drawable.GetBitmap());
}

CGdkDrawScope::~CGdkDrawScope()
{
    if (!m_graphics)
        return;
    m_graphics.reset();
    m_drawable.EndDraw();
}

bool PaintBitmapOnCairo(cairo_t* target, const Bitmap& bitmap, double x, double y, double width, double height,
                        double scaleX, double scaleY)
{
    cairo_surface_t* source = bitmap.GetCairoSurface();
    if (!target || !source || cairo_status(target) != CAIRO_STATUS_SUCCESS)
        return false;
    for (double v : {x, y, width, height, scaleX, scaleY})
        if (!std::isfinite(v))
            return false;
    if (!(width > 0 && height > 0 && scaleX > 0 && scaleY > 0))
        return false;
    // GDI+ drew on the pixels behind cairo's back.
    cairo_surface_flush(source);
    cairo_surface_mark_dirty(source);
    width = std::min(width, double(cairo_image_surface_get_width(source)));
    height = std::min(height, double(cairo_image_surface_get_height(source)));
    const bool whole = scaleX == std::floor(scaleX) && scaleY == std::floor(scaleY);
    cairo_save(target);
    cairo_translate(target, x, y);
    cairo_scale(target, scaleX, scaleY);
    cairo_set_source_surface(target, source, 0, 0);
    cairo_pattern_t* pattern = cairo_get_source(target);
    cairo_pattern_set_filter(pattern, whole ? CAIRO_FILTER_NEAREST : CAIRO_FILTER_GOOD);
    // The edge pixels go on to the rectangle's edge instead of fading out.
    cairo_pattern_set_extend(pattern, CAIRO_EXTEND_PAD);
    cairo_rectangle(target, 0, 0, width, height);
    cairo_fill(target);
    cairo_restore(target);
    return cairo_status(target) == CAIRO_STATUS_SUCCESS;
}
