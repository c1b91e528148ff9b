// GDI+ drawing onto a window.
//
// The toolkit gives no drawable that GDI+ could draw into, and the library has
// no graphics over a cairo context. So each window keeps its own drawing
// surface, CGdkDrawable: a premultiplied ARGB image that GDI+ draws into in
// place (the same memory seen as a PixelFormat32bppPARGB bitmap) and that the
// paint handler shows on the window's paint context.
//
// One paint pass:
//
//     drawable.Resize(width, height);
//     {
//         CGdkDrawScope scope(drawable, wxGetDisplay(), width, height);
//         if (scope.IsOk())
//             ... draw with scope.GetGraphics() ...
//     }                              // graphics deleted, surface marked dirty
//     drawable.Paint(paintContext);  // onto the wxPaintDC's cairo context
#pragma once

#include "render/gdiplus/GdiPlus.h"

#include <memory>

typedef struct _cairo cairo_t;
typedef struct _cairo_surface cairo_surface_t;
typedef struct _cairo_device cairo_device_t;

// The drawing surface of one window.
class CGdkDrawable {
public:
    CGdkDrawable() = default;
    ~CGdkDrawable();
    CGdkDrawable(const CGdkDrawable&) = delete;
    CGdkDrawable& operator=(const CGdkDrawable&) = delete;

    // Gives the surface the window's size. A new size makes a new, fully
    // transparent surface; the same size keeps the pixels. A size of zero or
    // less (a hidden or collapsed window), or a surface that cannot be
    // allocated, leaves no surface and returns false. While a drawing pass
    // is open the surface keeps its size, and a new size gives false.
    bool Resize(int width, int height);
    bool IsValid() const { return m_bitmap != nullptr; }
    int GetWidth() const { return m_width; }
    int GetHeight() const { return m_height; }
    cairo_surface_t* GetSurface() const { return m_surface; }
    Gdiplus::Bitmap* GetBitmap() const { return m_bitmap.get(); }

    // Ends a drawing pass started by GdipCreateFromGdkDrawable, after its
    // graphics has been deleted: tells cairo that GDI+ changed the pixels,
    // or the window would go on showing a copy cairo made earlier.
    void EndDraw();
    // True between GdipCreateFromGdkDrawable and EndDraw.
    bool IsDrawing() const { return m_drawing; }

    // Shows the surface on a paint context whose user space is the window's
    // client area (the wxPaintDC's context: it carries the toolkit's offset
    // and clip, which are kept). Each pixel of the surface measures 1 / scale
    // of the context's units: a surface of the window's device pixels (scale
    // the toolkit's scale factor) is shown pixel for pixel, one of its units
    // (scale 1) is enlarged by the toolkit. Only the part inside the
    // context's clip is copied. A pass still open is ended first; a scale
    // below 1 counts as 1.
    void Paint(cairo_t* target, int scale = 1);

    // The font text uses when the caller sets none: the generic serif family
    // at 12 points.
    static const Gdiplus::Font& DefaultFont();

private:
    friend Gdiplus::GpStatus GdipCreateFromGdkDrawable(CGdkDrawable*, void*, int, int, Gdiplus::GpGraphics**);
    Gdiplus::GpStatus BeginDraw(Gdiplus::GpGraphics** graphics);
    void Release();
    bool EnsureBlitSurface(cairo_surface_t* target);

    int m_width = 0;
    int m_height = 0;
    cairo_surface_t* m_surface = nullptr;  // owned by m_bitmap
    std::unique_ptr<Gdiplus::Bitmap> m_bitmap;
    bool m_drawing = false;
    // Window-sized surface like the paint target, kept between frames: the
    // image goes to it first and from it to the window, which is much faster
    // than painting the image onto the window directly.
    cairo_surface_t* m_blit = nullptr;
    cairo_device_t* m_blitDevice = nullptr;
    int m_blitType = -1;
    int m_blitWidth = 0;
    int m_blitHeight = 0;
    double m_blitScale = 1;
};

// Makes a GDI+ graphics that draws into the drawable. A null out-pointer or a
// null drawable gives InvalidParameter and creates nothing; so does a drawable
// without a surface (Resize first). The graphics starts with an identity world
// transform and no clip, and reports the display resolution (the X resource
// Xft.dpi, else 96). The display, width and height are accepted and not used.
// The caller owns the graphics (wrap it in Gdiplus::Graphics), deletes it when
// drawing ends and then calls drawable->EndDraw(); CGdkDrawScope does both.
Gdiplus::GpStatus GdipCreateFromGdkDrawable(CGdkDrawable* drawable, void* display, int width, int height,
                                            Gdiplus::GpGraphics** graphics);

// One drawing pass into a drawable: creates the graphics, and on destruction
// deletes it and ends the pass.
class CGdkDrawScope {
public:
    CGdkDrawScope(CGdkDrawable& drawable, void* display, int width, int height);
    ~CGdkDrawScope();
    CGdkDrawScope(const CGdkDrawScope&) = delete;
    CGdkDrawScope& operator=(const CGdkDrawScope&) = delete;
    Gdiplus::GpStatus GetStatus() const { return m_status; }
    bool IsOk() const { return m_graphics != nullptr; }
    // Valid only when IsOk().
    Gdiplus::Graphics& GetGraphics() { return *m_graphics; }

private:
    CGdkDrawable& m_drawable;
    Gdiplus::GpStatus m_status;
    std::unique_ptr<Gdiplus::Graphics> m_graphics;
};

// Paints the top-left width x height pixels of a bitmap onto a cairo context
// (a printer's page, a memory context), the bitmap's corner at (x, y) of
// the context's user space and each pixel measuring scaleX x scaleY units.
// Whole-number scales repeat each pixel exactly; other scales smooth.
// Only bitmaps that own their pixels as premultiplied ARGB (those made with
// PixelFormat32bppPARGB) can be painted; their GDI+ graphics must be gone.
// False, with nothing painted, for a null context or one in error, another
// bitmap, or a size, position or scale that is not a positive (size, scale)
// or finite number.
bool PaintBitmapOnCairo(cairo_t* target, const Gdiplus::Bitmap& bitmap, double x, double y, double width,
                        double height, double scaleX, double scaleY);
