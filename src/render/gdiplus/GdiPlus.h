// Thin owning wrappers over the GDI+ flat API, named after the GDI+ object
// classes (Gdiplus::Graphics, GraphicsPath, Pen, ...). A failing flat call
// stores its status in the wrapper's last-status field; nothing throws.
//
// The wrappers also correct the places where the system library differs from
// GDI+ (see README.md beside this file): callers never work around the library
// themselves.
#pragma once

#include "render/gdiplus/GdiPlusTypes.h"

#include <atomic>
#include <cmath>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

typedef struct _cairo_surface cairo_surface_t;
typedef struct _cairo cairo_t;
typedef struct _cairo_pattern cairo_pattern_t;

namespace Gdiplus {

// Starts the library once per process (object creation fails before it).
// Returns the start-up status. The library is never shut down: doing so tears
// down fontconfig while the toolkit still uses it.
Status EnsureStartup();

// Every text call (font creation, drawing, measuring, text paths) runs under
// this process-wide lock: the library's text stack is not thread-safe.
std::recursive_mutex& TextMutex();

class Color {
public:
    Color() : m_argb(0xFF000000u) {}
    Color(ARGB argb) : m_argb(argb) {}
    Color(BYTE r, BYTE g, BYTE b) : m_argb(MakeARGB(255, r, g, b)) {}
    Color(BYTE a, BYTE r, BYTE g, BYTE b) : m_argb(MakeARGB(a, r, g, b)) {}
    static ARGB MakeARGB(BYTE a, BYTE r, BYTE g, BYTE b)
    {
        return (ARGB(a) << 24) | (ARGB(r) << 16) | (ARGB(g) << 8) | ARGB(b);
    }
    BYTE GetA() const { return BYTE(m_argb >> 24); }
    BYTE GetR() const { return BYTE(m_argb >> 16); }
    BYTE GetG() const { return BYTE(m_argb >> 8); }
    BYTE GetB() const { return BYTE(m_argb); }
    ARGB GetValue() const { return m_argb; }
    void SetValue(ARGB argb) { m_argb = argb; }
    bool operator==(const Color& o) const { return m_argb == o.m_argb; }

private:
    ARGB m_argb;
};

// Base of every wrapper: the last-status field. GetLastStatus returns the
// status of the last failing call and clears it.
class GdiplusBase {
public:
    GdiplusBase() = default;
    GdiplusBase(const GdiplusBase&) = delete;
    GdiplusBase& operator=(const GdiplusBase&) = delete;
    Status GetLastStatus() const
    {
        const Status s = m_lastStatus.load(std::memory_order_relaxed);
        if (s != Ok)
            m_lastStatus.store(Ok, std::memory_order_relaxed);
        return s;
    }

protected:
    // Const functions set it, and a path is read by several threads at once.
    Status SetStatus(Status s) const
    {
        if (s != Ok)
            m_lastStatus.store(s, std::memory_order_relaxed);
        return s;
    }
    mutable std::atomic<Status> m_lastStatus{Ok};
};

class Matrix;
class GraphicsPath;
class Pen;
class Brush;
class Image;
class Bitmap;
class Graphics;
class Region;
class FontFamily;
class Font;
class StringFormat;
class ImageAttributes;
class CustomLineCap;

class Matrix : public GdiplusBase {
public:
    Matrix();
    Matrix(REAL m11, REAL m12, REAL m21, REAL m22, REAL dx, REAL dy);
    ~Matrix();
    Matrix* Clone() const;
    Status Reset();
    Status SetElements(REAL m11, REAL m12, REAL m21, REAL m22, REAL dx, REAL dy);
    // Writes the six elements m11, m12, m21, m22, dx, dy.
    Status GetElements(REAL* elements) const;
    REAL OffsetX() const;
    REAL OffsetY() const;
    Status Multiply(const Matrix* other, MatrixOrder order = MatrixOrderPrepend);
    Status Translate(REAL dx, REAL dy, MatrixOrder order = MatrixOrderPrepend);
    Status Scale(REAL sx, REAL sy, MatrixOrder order = MatrixOrderPrepend);
    Status Rotate(REAL angle, MatrixOrder order = MatrixOrderPrepend);
    // Rotation by angle (degrees) about centre, built in prepend order:
    // translate to the centre, rotate, translate back.
    Status RotateAt(REAL angle, const PointF& centre);
    Status Shear(REAL shearX, REAL shearY, MatrixOrder order = MatrixOrderPrepend);
    Status Invert();
    Status TransformPoints(PointF* points, INT count = 1) const;
    Status TransformVectors(PointF* points, INT count = 1) const;
    bool IsIdentity() const;
    bool IsInvertible() const;
    GpMatrix* GetNative() const { return m_native; }

private:
    explicit Matrix(GpMatrix* native) : m_native(native) {}
    GpMatrix* m_native = nullptr;
};

// A new path change stamp: 1, 2, 3 ... across all threads.
uint64_t NewPathStamp();

// A path's points and types in one block of memory, which the caller fills
// whole before a GraphicsPath takes it over: a reader decodes straight into
// it, and each path read costs one allocation with nothing written twice.
class PathPoints {
public:
    // No block yet.
    PathPoints() = default;
    // Room for count points (at most INT32_MAX), their values unset.
    explicit PathPoints(size_t count);
    // A copy of count points and their types.
    PathPoints(const PointF* points, const BYTE* types, size_t count);
    PathPoints(PathPoints&& other) noexcept : m_block(std::exchange(other.m_block, nullptr)) {}
    PathPoints& operator=(PathPoints&& other) noexcept;
    ~PathPoints();
    PathPoints(const PathPoints&) = delete;
    PathPoints& operator=(const PathPoints&) = delete;

    size_t Count() const { return m_block ? m_block->count : 0; }
    PointF* Points() const { return m_block ? reinterpret_cast<PointF*>(m_block + 1) : nullptr; }
    BYTE* Types() const { return m_block ? reinterpret_cast<BYTE*>(Points() + m_block->count) : nullptr; }

private:
    friend class GraphicsPath;
    // The block: this header, the points, then the types.
    struct Block {
        uint32_t count;
        FillMode fillMode;
    };
    static_assert(sizeof(Block) % alignof(PointF) == 0);
    Block* m_block = nullptr;
};

class GraphicsPath : public GdiplusBase {
public:
    explicit GraphicsPath(FillMode fillMode = FillModeAlternate);
    // Builds a path from points and their types. A malformed type sequence
    // (a one-point figure followed by another, a Bezier run that is not a
    // multiple of three, a first point that is not a start) leaves the path
    // empty with the status InvalidParameter; the library itself would
    // report success with an empty path.
    GraphicsPath(const PointF* points, const BYTE* types, INT count, FillMode fillMode = FillModeAlternate);
    // The same for types the caller has already brought into a well-formed
    // sequence (IsWellFormedPathTypes holds): they are not checked again.
    struct WellFormedTypes {};
    GraphicsPath(const PointF* points, const BYTE* types, INT count, FillMode fillMode, WellFormedTypes);
    // Takes over points and types already in a well-formed sequence. The
    // library's path is made when something first needs it; until then the
    // point count, points, types and fill mode are answered from the
    // block, so reading a map of thousands of paths costs no more than
    // decoding them. Its const functions may be called by several threads
    // at once, as those of any path: the first to need the library's path
    // makes it, under a lock the others wait on.
    GraphicsPath(PathPoints&& points, FillMode fillMode, WellFormedTypes);
    ~GraphicsPath();
    GraphicsPath* Clone() const;
    Status Reset();
    INT GetPointCount() const;
    Status GetPathTypes(BYTE* types, INT count) const;
    Status GetPathPoints(PointF* points, INT count) const;
    Status GetPathPoints(Point* points, INT count) const;
    std::vector<PointF> GetPoints() const;
    std::vector<BYTE> GetTypes() const;
    FillMode GetFillMode() const;
    Status SetFillMode(FillMode fillMode);
    Status StartFigure();
    Status CloseFigure();
    Status CloseAllFigures();
    Status Reverse();
    Status GetLastPoint(PointF* point) const;
    Status AddLine(REAL x1, REAL y1, REAL x2, REAL y2);
    Status AddLine(const PointF& a, const PointF& b) { return AddLine(a.X, a.Y, b.X, b.Y); }
    Status AddLines(const PointF* points, INT count);
    Status AddLines(const Point* points, INT count);
    Status AddArc(REAL x, REAL y, REAL width, REAL height, REAL startAngle, REAL sweepAngle);
    Status AddArc(const RectF& rect, REAL startAngle, REAL sweepAngle)
    {
        return AddArc(rect.X, rect.Y, rect.Width, rect.Height, startAngle, sweepAngle);
    }
    Status AddBezier(const PointF& p1, const PointF& p2, const PointF& p3, const PointF& p4);
    Status AddBeziers(const PointF* points, INT count);
    Status AddCurve(const PointF* points, INT count);
    Status AddCurve(const PointF* points, INT count, REAL tension);
    Status AddClosedCurve(const PointF* points, INT count);
    Status AddRectangle(const RectF& rect);
    Status AddRectangle(const Rect& rect);
    Status AddEllipse(REAL x, REAL y, REAL width, REAL height);
    Status AddEllipse(const RectF& rect) { return AddEllipse(rect.X, rect.Y, rect.Width, rect.Height); }
    Status AddPie(REAL x, REAL y, REAL width, REAL height, REAL startAngle, REAL sweepAngle);
    Status AddPolygon(const PointF* points, INT count);
    Status AddPath(const GraphicsPath* path, bool connect);
    // Adds text outlines; emSize is in world units, corrected like the sizes
    // of pixel fonts (see FontSizeCorrection).
    Status AddString(const std::wstring& text, const FontFamily* family, INT style, REAL emSize,
                     const RectF& layoutRect, const StringFormat* format);
    Status Flatten(const Matrix* matrix = nullptr, REAL flatness = 0.25f);
    Status Transform(const Matrix* matrix);
    Status GetBounds(RectF* bounds, const Matrix* matrix = nullptr, const Pen* pen = nullptr) const;
    // Point-in-fill test, as GDI+ answers it (corrected for the library's
    // half-pixel offset).
    bool IsVisible(REAL x, REAL y, const Graphics* g = nullptr) const;
    bool IsVisible(const PointF& p, const Graphics* g = nullptr) const { return IsVisible(p.X, p.Y, g); }
    // Point-on-stroke test with the pen's full width.
    bool IsOutlineVisible(REAL x, REAL y, const Pen* pen, const Graphics* g = nullptr) const;
    bool IsOutlineVisible(const PointF& p, const Pen* pen, const Graphics* g = nullptr) const
    {
        return IsOutlineVisible(p.X, p.Y, pen, g);
    }
    GpPath* GetNative() const { return m_waiting.load(std::memory_order_acquire) ? MakeNative() : m_native; }
    // A number that changes whenever the path is changed through this
    // wrapper (or filled by GraphicsPathIterator::NextSubpath), and that no
    // other path ever had: what is derived from a path can be kept until its
    // stamp moves. Change the path only through the wrapper.
    uint64_t GetChangeStamp() const { return m_stamp; }

private:
    friend class GraphicsPathIterator;
    explicit GraphicsPath(GpPath* native) : m_native(native) {}
    Status Changed(Status status)
    {
        m_stamp = NewPathStamp();
        return status;
    }
    // Makes the library's path from the pending points and types, once,
    // under the lock of waiting paths.
    GpPath* MakeNative() const;
    // Calls answer with the pending points and types under that lock while
    // the path still waits for its library's path; false once it does not.
    template <class Answer>
    bool AnswerWaiting(Answer&& answer) const;
    // m_native and m_pending change in a const function only under the
    // lock of waiting paths, while m_waiting is set; m_waiting is cleared
    // once the library's path is made. (The fields read at every edit come
    // first, packed as tightly as before.)
    mutable std::atomic<bool> m_waiting{false};
    // The point count, kept for the stamp it was counted at (0: none):
    // asked of every line at each edit, it would otherwise read the
    // library's path. Kept by whichever reader counts first; the readers of
    // one stamp all count the same, so each stores its count, then the
    // stamp.
    mutable std::atomic<INT> m_count{0};
    mutable GpPath* m_native = nullptr;
    uint64_t m_stamp = NewPathStamp();
    mutable std::atomic<uint64_t> m_countStamp{0};
    // The bounds measured with no matrix and no pen, kept the same way: the
    // library measures a flattened copy each time, and thousands of lines
    // are asked for theirs at each edit.
    mutable std::atomic<uint64_t> m_boundsStamp{0};
    mutable std::atomic<REAL> m_boundsX{0}, m_boundsY{0}, m_boundsWidth{0}, m_boundsHeight{0};
    // Points and types waiting to become the library's path.
    mutable PathPoints m_pending;
};

// True when points/types form a well-formed sequence of figures.
bool IsWellFormedPathTypes(const BYTE* types, INT count);

class GraphicsPathIterator : public GdiplusBase {
public:
    explicit GraphicsPathIterator(const GraphicsPath* path);
    ~GraphicsPathIterator();
    INT NextSubpath(INT* startIndex, INT* endIndex, BOOL* isClosed);
    INT NextSubpath(GraphicsPath* path, BOOL* isClosed);
    INT GetSubpathCount() const;
    INT GetCount() const;
    void Rewind();

private:
    GpPathIterator* m_native = nullptr;
};

// Regions hold rectangle lists only. Region algebra on item shapes goes
// through Clipper: the library's path regions are capped at about two
// megapixels and some of their queries abort the process above that.
class Region : public GdiplusBase {
public:
    Region();
    explicit Region(const RectF& rect);
    ~Region();
    Region* Clone() const;
    Status MakeEmpty();
    Status MakeInfinite();
    Status Union(const RectF& rect);
    Status Intersect(const RectF& rect);
    Status Exclude(const RectF& rect);
    Status Union(const Region* region);
    Status Intersect(const Region* region);
    Status Exclude(const Region* region);
    Status Translate(REAL dx, REAL dy);
    bool IsEmpty(const Graphics* g = nullptr) const;
    bool IsInfinite(const Graphics* g = nullptr) const;
    Status GetBounds(RectF* rect, const Graphics* g = nullptr) const;
    bool IsVisible(const RectF& rect, const Graphics* g = nullptr) const;
    bool IsVisible(const PointF& p, const Graphics* g = nullptr) const;
    std::vector<RectF> GetRegionScans(const Matrix* matrix = nullptr) const;
    GpRegion* GetNative() const { return m_native; }

private:
    GpRegion* m_native = nullptr;
};

class CustomLineCap : public GdiplusBase {
public:
    CustomLineCap(const GraphicsPath* fillPath, const GraphicsPath* strokePath, LineCap baseCap = LineCapFlat,
                  REAL baseInset = 0);
    ~CustomLineCap();
    CustomLineCap* Clone() const;
    REAL GetBaseInset() const;
    Status SetBaseInset(REAL inset);
    REAL GetWidthScale() const;
    Status SetWidthScale(REAL scale);
    GpCustomLineCap* GetNative() const { return m_native; }

private:
    friend class Pen;
    CustomLineCap() = default;
    GpCustomLineCap* m_native = nullptr;
};

class Brush : public GdiplusBase {
public:
    virtual ~Brush();
    virtual Brush* Clone() const;
    BrushType GetType() const;
    GpBrush* GetNative() const { return m_native; }

protected:
    Brush() = default;
    GpBrush* m_native = nullptr;
};

class SolidBrush : public Brush {
public:
    explicit SolidBrush(const Color& color);
    Status GetColor(Color* color) const;
    Color GetColor() const;
    Status SetColor(const Color& color);
};

// Fills with a texture brush on one of our premultiplied bitmaps go through
// cairo like solid fills (tile and clamp wrap modes, tiles without a colour
// matrix); the library's own texture fills add the same darker rim.
class TextureBrush : public Brush {
public:
    TextureBrush(const Image* image, WrapMode wrapMode = WrapModeTile);
    TextureBrush(const Image* image, const RectF& sourceRect, const ImageAttributes* attributes = nullptr);
    ~TextureBrush() override;
    TextureBrush(const TextureBrush&) = delete;
    TextureBrush& operator=(const TextureBrush&) = delete;
    // The brush's tile as a premultiplied cairo surface, made from the
    // library's copy on first use and kept; null when the tile went through
    // a colour matrix or cannot be read.
    cairo_surface_t* GetCairoTile() const;
    // For a brush made over the whole of one of our premultiplied bitmaps
    // whose pixels stay as they are while the brush lives (a kept tile):
    // the brush's tile is that bitmap's own surface, shared, instead of a
    // copy made from the library's on first use. Nothing otherwise.
    void ShareTileOf(const Bitmap& image);
    Status SetTransform(const Matrix* matrix);
    Status ResetTransform();
    Status TranslateTransform(REAL dx, REAL dy, MatrixOrder order = MatrixOrderPrepend);
    Status ScaleTransform(REAL sx, REAL sy, MatrixOrder order = MatrixOrderPrepend);
    Status RotateTransform(REAL angle, MatrixOrder order = MatrixOrderPrepend);
    Status SetWrapMode(WrapMode wrapMode);

private:
    bool m_colourAdjusted = false;
    // Made over the whole image it was given.
    bool m_wholeImage = false;
    mutable bool m_tileRead = false;
    mutable cairo_surface_t* m_tile = nullptr;
};

class LinearGradientBrush : public Brush {
public:
    LinearGradientBrush(const PointF& p1, const PointF& p2, const Color& c1, const Color& c2);
};

class Pen : public GdiplusBase {
public:
    Pen(const Color& color, REAL width = 1.0f, Unit unit = UnitWorld);
    Pen(const Brush* brush, REAL width = 1.0f, Unit unit = UnitWorld);
    ~Pen();
    Pen* Clone() const;
    Status SetWidth(REAL width);
    REAL GetWidth() const;
    Status SetLineCap(LineCap startCap, LineCap endCap, DashCap dashCap);
    Status SetStartCap(LineCap cap);
    Status SetEndCap(LineCap cap);
    LineCap GetStartCap() const;
    LineCap GetEndCap() const;
    Status SetDashCap(DashCap cap);
    Status SetLineJoin(LineJoin join);
    LineJoin GetLineJoin() const;
    Status SetMiterLimit(REAL limit);
    REAL GetMiterLimit() const;
    Status SetColor(const Color& color);
    Status GetColor(Color* color) const;
    Status SetBrush(const Brush* brush);
    PenType GetPenType() const;
    Status SetDashStyle(DashStyle style);
    DashStyle GetDashStyle() const;
    Status SetDashOffset(REAL offset);
    REAL GetDashOffset() const;
    Status SetDashPattern(const REAL* dashes, INT count);
    INT GetDashPatternCount() const;
    Status GetDashPattern(REAL* dashes, INT count) const;
    Status SetCustomStartCap(const CustomLineCap* cap);
    Status SetCustomEndCap(const CustomLineCap* cap);
    // Copies the custom cap into cap (which must be an empty CustomLineCap
    // made by the default constructor, or one to be replaced).
    Status GetCustomStartCap(CustomLineCap* cap) const;
    Status GetCustomEndCap(CustomLineCap* cap) const;
    GpPen* GetNative() const { return m_native; }
    // Records a status found by a caller that checked the pen's settings.
    Status SetLastStatus(Status status) const { return SetStatus(status); }

private:
    explicit Pen(GpPen* native) : m_native(native) {}
    GpPen* m_native = nullptr;
};

class Image : public GdiplusBase {
public:
    virtual ~Image();
    UINT GetWidth() const;
    UINT GetHeight() const;
    // Pixels per inch; 0 when the image has none.
    REAL GetHorizontalResolution() const;
    REAL GetVerticalResolution() const;
    PixelFormat GetPixelFormat() const;
    // Saves through the encoder for the MIME type ("image/png", ...).
    // Premultiplied (PARGB) images are written with straight colours.
    [[nodiscard]] Status Save(const std::wstring& fileName, const std::wstring& mimeType,
                              const EncoderParameters* params = nullptr) const;
    // The same into memory: bytes holds the encoded file afterwards, so that
    // the caller writes it where and how it wants (and learns the system's
    // reason when that fails). Win32Error when no memory file could be made.
    [[nodiscard]] Status Encode(const std::wstring& mimeType, const EncoderParameters* params,
                                std::string& bytes) const;
    GpImage* GetNative() const { return m_native; }

protected:
    Image() = default;
    GpImage* m_native = nullptr;

private:
    // An image's size never changes: it is asked of the library once for
    // each native image (the library's answer walks more than a field).
    void LearnSize() const;
    mutable const GpImage* m_sizeOf = nullptr;
    mutable UINT m_width = 0;
    mutable UINT m_height = 0;
};

// A bitmap. 32-bit bitmaps made here own their pixels in a cairo image
// surface (same premultiplied layout as PixelFormat32bppPARGB), so that our
// drawing corrections can reach the same memory through cairo.
//
// Every bitmap of the program is within one size guard, IsAllocatable: the
// constructors refuse other sizes (ValueOverflow, nothing allocated), and
// code that sizes pixel memory of its own from computed values or files asks
// it first.
class Bitmap : public Image {
public:
    // The drawing surfaces' limit for a side (cairo's), and the budget of
    // pixels for one bitmap (256 MiB at 4 bytes a pixel).
    static constexpr INT kMaxEdge = 32767;
    static constexpr long long kMaxPixels = 1LL << 26;
    // Whether a bitmap of width x height pixels may be made: both sides at
    // least 1 and at most kMaxEdge, and at most kMaxPixels in all. Sides
    // that are not numbers fail.
    static bool IsAllocatable(double width, double height);

    // Sizes that fail IsAllocatable leave the bitmap without an image:
    // InvalidParameter for a side below 1, else ValueOverflow.
    Bitmap(INT width, INT height, PixelFormat format = PixelFormat32bppARGB);
    // Over caller-owned memory; the caller keeps it alive.
    Bitmap(INT width, INT height, INT stride, PixelFormat format, BYTE* scan0);
    // Loads an image file (PNG, JPEG, TIFF, BMP, GIF). Only a regular file
    // is read: the file is opened without waiting on it and checked before
    // the decoder sees it, so a named pipe or a device under an image's name
    // gives Win32Error at once (FileNotFound for a missing file). A picture
    // larger than IsAllocatable allows gives ValueOverflow. 32-bit BMP files
    // that the library refuses are decoded here.
    explicit Bitmap(const std::wstring& fileName);
    ~Bitmap() override;
    static Bitmap* FromFile(const std::wstring& fileName);
    [[nodiscard]] Status LockBits(const Rect* rect, UINT flags, PixelFormat format, BitmapData* data);
    Status UnlockBits(BitmapData* data);
    Status GetPixel(INT x, INT y, Color* color) const;
    Status SetPixel(INT x, INT y, const Color& color);
    // Pixels per inch, written into saved images that carry it.
    Status SetResolution(REAL xdpi, REAL ydpi);
    // The cairo surface over the pixels when this wrapper owns them as
    // premultiplied ARGB, else null.
    cairo_surface_t* GetCairoSurface() const { return m_surface; }
    BYTE* GetOwnedScan0() const;
    INT GetOwnedStride() const;
    // Gives the memory of the whole pages inside rect (row by row) back to
    // the system, for pixels this wrapper owns: those pixels read
    // transparent afterwards, every other pixel keeps its value. The memory
    // of a large new bitmap is taken only where it is first drawn on, so a
    // bitmap of which only a part is in use holds the memory of that part.
    Status DiscardPixels(const Rect& rect);

private:
    friend class Graphics;
    friend class TextureBrush;
    // Whether cairo is in step with the pixels of m_surface: told of every
    // change made outside it (by the library, through locked or handed-out
    // pixels) and none made since. Kept here, beside the surface the draws
    // read anyway, so that asking costs nothing.
    mutable std::atomic<bool> m_cairoInStep{false};
    // The pixels may change outside cairo from now on: cairo hands them over
    // (flush) and is told again before it next uses them.
    void NoteOutsideChange() const;
    // Before cairo draws on the pixels or reads them: tells it of the changes
    // made outside it (a surface cairo still thinks clear turns OVER onto it
    // into SOURCE, and paints nothing as a source), unless none can have been
    // made since it was last told.
    void BringCairoInStep() const;

    cairo_surface_t* m_surface = nullptr;
};

class ImageAttributes : public GdiplusBase {
public:
    ImageAttributes();
    ~ImageAttributes();
    ImageAttributes* Clone() const;
    Status SetColorMatrix(const ColorMatrix* matrix, ColorMatrixFlags flags = ColorMatrixFlagsDefault,
                          ColorAdjustType type = ColorAdjustTypeDefault);
    Status SetWrapMode(WrapMode wrap, const Color& color = Color(), bool clamp = false);
    // Whether a colour matrix was set.
    bool IsColourAdjusted() const { return m_colourAdjusted; }
    GpImageAttributes* GetNative() const { return m_native; }

private:
    GpImageAttributes* m_native = nullptr;
    bool m_colourAdjusted = false;
};

class FontFamily : public GdiplusBase {
public:
    FontFamily();
    // Looks the family up. The library never fails here (an unknown name
    // silently becomes the default face); we report FontFamilyNotFound when
    // the face found is not one fontconfig gives for the name (one of the
    // face's own families, a declared alias of the name such as Liberation
    // Sans for Arial, or any face for a generic name such as serif), so
    // callers' "fall back when missing" paths run. GetFamilyName then names
    // the face drawn.
    explicit FontFamily(const std::wstring& name);
    ~FontFamily();
    static const FontFamily* GenericSerif();
    static const FontFamily* GenericSansSerif();
    static const FontFamily* GenericMonospace();
    FontFamily* Clone() const;
    bool IsAvailable() const { return m_native != nullptr; }
    // The family the library actually uses.
    std::wstring GetFamilyName() const;
    bool IsStyleAvailable(INT style) const;
    GpFontFamily* GetNative() const { return m_native; }

private:
    friend class Font;
    GpFontFamily* m_native = nullptr;
};

class Font : public GdiplusBase {
public:
    Font(const FontFamily* family, REAL emSize, INT style = FontStyleRegular, Unit unit = UnitPoint);
    Font(const std::wstring& familyName, REAL emSize, INT style = FontStyleRegular, Unit unit = UnitPoint);
    ~Font();
    Font* Clone() const;
    bool IsAvailable() const { return m_native != nullptr; }
    // The size as requested by the caller (independent of the display's DPI).
    REAL GetSize() const { return m_size; }
    INT GetStyle() const { return m_style; }
    Unit GetUnit() const { return m_unit; }
    Status GetFamily(FontFamily* family) const;
    // The line spacing in pixels, as at 96 dpi (like the text itself).
    REAL GetHeight(const Graphics* g) const;
    GpFont* GetNative() const { return m_native; }

private:
    void Create(const FontFamily* family);
    GpFont* m_native = nullptr;
    REAL m_size = 0;
    INT m_style = 0;
    Unit m_unit = UnitPoint;
};

// The factor by which sizes of pixel- and world-unit fonts (and text paths)
// are corrected so that text measures the same whatever the desktop's
// Xft.dpi. The library lays such text out at size * 96 / Xft.dpi, while
// point, inch and millimetre fonts come out as at 96 dpi already; only their
// reported height grows with Xft.dpi, and Font::GetHeight divides that out.
REAL FontSizeCorrection(REAL libraryDpi);
// The resolution the library applies to all graphics in this process.
REAL LibraryDpi();

class StringFormat : public GdiplusBase {
public:
    explicit StringFormat(INT flags = 0, LANGID language = 0);
    StringFormat(const StringFormat* other);
    ~StringFormat();
    static const StringFormat* GenericDefault();
    static const StringFormat* GenericTypographic();
    StringFormat* Clone() const;
    Status SetAlignment(StringAlignment align);
    StringAlignment GetAlignment() const;
    Status SetLineAlignment(StringAlignment align);
    StringAlignment GetLineAlignment() const;
    Status SetTrimming(StringTrimming trimming);
    Status SetFormatFlags(INT flags);
    INT GetFormatFlags() const;
    // The runs whose boxes MeasureCharacterRanges reports, one region each.
    Status SetMeasurableCharacterRanges(INT count, const CharacterRange* ranges);
    GpStringFormat* GetNative() const { return m_native; }

private:
    GpStringFormat* m_native = nullptr;
};

class Graphics : public GdiplusBase {
public:
    // Draws into an image (a bitmap).
    explicit Graphics(Image* image);
    // Takes a graphics created elsewhere (the window graphics); owns it when
    // owns is true. target is the bitmap the graphics draws into, when known:
    // fills then take our corrected route.
    Graphics(GpGraphics* native, bool owns, Bitmap* target = nullptr);
    ~Graphics();
    static Graphics* FromImage(Image* image) { return new Graphics(image); }
    Status Clear(const Color& color);
    Status SetSmoothingMode(SmoothingMode mode);
    SmoothingMode GetSmoothingMode() const;
    Status SetPixelOffsetMode(PixelOffsetMode mode);
    Status SetInterpolationMode(InterpolationMode mode);
    InterpolationMode GetInterpolationMode() const;
    Status SetCompositingMode(CompositingMode mode);
    CompositingMode GetCompositingMode() const;
    Status SetCompositingQuality(CompositingQuality quality);
    Status SetTextRenderingHint(TextRenderingHint hint);
    TextRenderingHint GetTextRenderingHint() const;
    REAL GetDpiX() const;
    REAL GetDpiY() const;
    Status SetTransform(const Matrix* matrix);
    Status GetTransform(Matrix* matrix) const;
    Status ResetTransform();
    Status MultiplyTransform(const Matrix* matrix, MatrixOrder order = MatrixOrderPrepend);
    Status TranslateTransform(REAL dx, REAL dy, MatrixOrder order = MatrixOrderPrepend);
    Status ScaleTransform(REAL sx, REAL sy, MatrixOrder order = MatrixOrderPrepend);
    Status RotateTransform(REAL angle, MatrixOrder order = MatrixOrderPrepend);
    GraphicsState Save();
    Status Restore(GraphicsState state);
    // Clips set here with rectangles and paths (replace or intersect), reset
    // and restored are followed by the solid fills below; the clip must not
    // be changed on the native graphics behind this wrapper's back.
    Status SetClip(const RectF& rect, CombineMode mode = CombineModeReplace);
    Status SetClip(const GraphicsPath* path, CombineMode mode = CombineModeReplace);
    Status SetClip(const Region* region, CombineMode mode = CombineModeReplace);
    Status IntersectClip(const RectF& rect) { return SetClip(rect, CombineModeIntersect); }
    Status ResetClip();
    Status GetClipBounds(RectF* rect) const;
    // The part of the clip that can be drawn on, in world coordinates: the
    // clip's bounds within the target bitmap's bounds (under any world
    // transform, the bounding box of the bitmap's area). Empty (width and
    // height 0) when nothing can be drawn.
    Status GetVisibleClipBounds(RectF* rect) const;
    Status DrawLine(const Pen* pen, REAL x1, REAL y1, REAL x2, REAL y2);
    Status DrawLine(const Pen* pen, const PointF& a, const PointF& b) { return DrawLine(pen, a.X, a.Y, b.X, b.Y); }
    Status DrawLines(const Pen* pen, const PointF* points, INT count);
    Status DrawPath(const Pen* pen, const GraphicsPath* path);
    Status DrawRectangle(const Pen* pen, REAL x, REAL y, REAL width, REAL height);
    Status DrawRectangle(const Pen* pen, const RectF& r) { return DrawRectangle(pen, r.X, r.Y, r.Width, r.Height); }
    Status DrawEllipse(const Pen* pen, REAL x, REAL y, REAL width, REAL height);
    Status DrawEllipse(const Pen* pen, const RectF& r) { return DrawEllipse(pen, r.X, r.Y, r.Width, r.Height); }
    Status DrawPolygon(const Pen* pen, const PointF* points, INT count);
    Status DrawBezier(const Pen* pen, const PointF& p1, const PointF& p2, const PointF& p3, const PointF& p4);
    // Solid and texture fills on one of our premultiplied bitmaps go through
    // cairo on the same pixels (the library's path fill adds a one-pixel
    // outline stroke): world transform, fill mode, smoothing, compositing
    // mode and clip as the library applies them. Other brushes, targets and
    // clips, and regions (rectangles only, filled without a rim), go to the
    // library.
    Status FillPath(const Brush* brush, const GraphicsPath* path);
    Status FillRectangle(const Brush* brush, REAL x, REAL y, REAL width, REAL height);
    Status FillRectangle(const Brush* brush, const RectF& r) { return FillRectangle(brush, r.X, r.Y, r.Width, r.Height); }
    Status FillEllipse(const Brush* brush, REAL x, REAL y, REAL width, REAL height);
    Status FillEllipse(const Brush* brush, const RectF& r) { return FillEllipse(brush, r.X, r.Y, r.Width, r.Height); }
    Status FillPolygon(const Brush* brush, const PointF* points, INT count, FillMode fillMode = FillModeAlternate);
    Status FillRegion(const Brush* brush, const Region* region);
    // Scaled, stretched and turned image draws on one of our premultiplied
    // bitmaps (without image attributes) go through cairo on the same pixels:
    // the library fades their edges, ignores the interpolation mode and skips
    // stretches along one axis. 1:1 draws of one of our bitmaps whose pixels
    // land on whole pixels go through cairo too (the same pixels as the
    // library's, without its set-up for every draw); the other 1:1 draws and
    // the rest go to the library.
    // A draw whose destination lies wholly outside the followed clip or the
    // target bitmap returns Ok at once: it would change no pixel, and the
    // library would still set up the image and its clip.
    Status DrawImage(Image* image, REAL x, REAL y);
    Status DrawImage(Image* image, const RectF& dest);
    Status DrawImage(Image* image, const RectF& dest, REAL srcX, REAL srcY, REAL srcWidth, REAL srcHeight,
                     Unit srcUnit, const ImageAttributes* attributes = nullptr);
    Status DrawString(const std::wstring& text, const Font* font, const RectF& layoutRect,
                      const StringFormat* format, const Brush* brush);
    Status DrawString(const std::wstring& text, const Font* font, const PointF& origin, const Brush* brush);
    Status MeasureString(const std::wstring& text, const Font* font, const RectF& layoutRect,
                         const StringFormat* format, RectF* boundingBox, INT* codepointsFitted = nullptr,
                         INT* linesFilled = nullptr) const;
    // The boxes of the format's measurable character ranges as the text is
    // laid out in the rectangle: one per range into regions[0 .. count).
    Status MeasureCharacterRanges(const std::wstring& text, const Font* font, const RectF& layoutRect,
                                  const StringFormat* format, INT count, Region* regions) const;
    GpGraphics* GetNative() const { return m_native; }
    // The bitmap this graphics draws into, when it was made from one of our
    // bitmaps.
    Bitmap* GetTargetBitmap() const { return m_target; }

private:
    // A clip shape in device space. Its antialiasing is that of the smoothing
    // mode when it was set, as the library applies it.
    struct ClipShape {
        std::vector<double> xy;  // x, y per point
        std::vector<BYTE> types;
        FillMode fillMode = FillModeAlternate;
        bool antialias = false;
    };
    // The clip as an intersection of shapes (none: unclipped). Not
    // reproducible once it was set in a way we do not follow (regions,
    // union, exclusion, a failed call).
    struct ClipState {
        bool reproducible = true;
        std::vector<ClipShape> shapes;
        // The bounds of the intersection of the shapes' bounds in device
        // space (unbounded without shapes).
        double x0 = -HUGE_VAL, y0 = -HUGE_VAL, x1 = HUGE_VAL, y1 = HUGE_VAL;
    };
    void TrackClip(Status status, CombineMode mode, const PointF* points, const BYTE* types, INT count,
                   FillMode fillMode);
    bool CanFillWithCairo(const Brush* brush) const;
    bool FillWithCairo(const Brush* brush, const PointF* points, const BYTE* types, INT count, FillMode fillMode);
    bool FillWithCairo(const Brush* brush, const GraphicsPath& path);
    // The cairo source of a brush we fill with, for device space; null when
    // the library must fill.
    cairo_pattern_t* NewCairoSource(const Brush* brush) const;
    cairo_t* BeginCairo() const;
    void EndCairo(cairo_t* cr) const;
    // The library is about to draw on the target (when it is one of our
    // bitmaps).
    void LibraryDrawsOn() const;
    // Forgets the kept cairo context (the clip changed).
    void DropCairo() const;
    // The six elements of the world transform; false when they cannot be
    // read or one is not a number.
    bool GetWorldElements(REAL m[6]) const;
    // The draw through cairo under the world transform m.
    bool DrawImageWithCairo(Image* image, const RectF& dest, REAL srcX, REAL srcY, REAL srcWidth, REAL srcHeight,
                            const REAL m[6]);
    // A nearest-neighbour draw of the image surface source scaled along the
    // axes (m turns nothing, both its scales positive): each device pixel
    // takes the source pixel under its centre, worked out here, so that a
    // pixel is the same whatever the clip lets be drawn around it; the
    // pixels so taken are painted 1:1 through cairo within the
    // destination and the clip. False for the draw to go on through cairo's
    // own sampling.
    bool DrawNearestScaled(cairo_surface_t* source, const RectF& dest, REAL srcX, REAL srcY, REAL srcWidth,
                           REAL srcHeight, const REAL m[6], bool antialias, bool replace);
    // An unscaled draw under a translation by (dx, dy): through cairo where
    // whole pixels of one of our bitmaps meet whole pixels; false for the
    // library to draw.
    bool DrawUnscaledWithCairo(Image* image, const RectF& dest, REAL srcX, REAL srcY, REAL dx, REAL dy);
    // An unscaled draw over the target of the image surface source whose
    // whole destination pixels (the device rectangle at left, top, width x
    // height) take the source between pixels, at (srcX, srcY) less (left,
    // top): each pixel is sampled here as the library's draw samples it
    // (bilinear, 7 bits of weight, nothing beyond the image's edges) and
    // painted 1:1 through cairo. False for the library to draw.
    bool DrawShiftedWithCairo(cairo_surface_t* source, double left, double top, double width, double height,
                              double srcX, double srcY);
    // The destination of an image draw (world units, under the world
    // transform m) cannot reach a pixel inside the followed clip and the
    // target bitmap.
    bool MissesDrawableArea(const RectF& dest, const REAL m[6]) const;

    GpGraphics* m_native = nullptr;
    bool m_owns = true;
    Bitmap* m_target = nullptr;
    ClipState m_clip;
    std::vector<std::pair<GraphicsState, ClipState>> m_savedClips;
    // The cairo context with m_clip applied, kept between drawings.
    mutable cairo_t* m_cairo = nullptr;
};

// The position among the installed image encoders of the one whose MIME
// type is exactly mimeType, with its class id in clsid; -1 for an empty or
// unknown type (clsid is then unchanged).
int FindImageEncoder(const std::wstring& mimeType, CLSID* clsid);

}  // namespace Gdiplus
