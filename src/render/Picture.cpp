/*
 * Loads a raster or SVG picture and draws it tinted, blended and scaled, keeping intermediate
 * results for repeated draws. Load settles the kind and postpones decoding when a raster's header
 * claims a large size. A draw of such a deferred picture first tries a reduced copy and decodes
 * the whole file only when that cannot serve. Colourings, finished tiles and traced outlines are
 * each kept for reuse. Loading, drawing, releasing and outline requests lock one recursive mutex;
 * the helpers they call, such as RasterBitmap and Coloured, take no lock and rely on the caller's.
 */
#include "render/Picture.h"

#include "render/AlphaOutlineTracer.h"
#include "render/ColorMatrix.h"
#include "render/GlobalHelpers.h"
#include "render/gdiplus/PictureSize.h"
#include "render/gdiplus/PixelConvert.h"
#include "render/gdiplus/ReducedPicture.h"
#include "render/gdiplus/RegularFile.h"
#include "render/SvgPicture.h"
#include "render/Utilities.h"

#include <wx/strconv.h>

#include <algorithm>
#include <atomic>
#include <climits>
#include <cmath>
#include <cstdint>

#include <malloc.h>
#include <unistd.h>

namespace {

// Pictures of this many pixels or more are not traced.
constexpr double kMaxTracedPixels = 1000000;
// The largest source side laid out mirrored.
constexpr double kMaxMirroredSide = 8192;

// A double truncated towards zero into [0, INT_MAX]; NaN gives 0.
int TruncateSize(double v)
{
    // Negated because every comparison with NaN is false; testing v <= 0 instead would let NaN
    // reach the cast.
    if (!(v > 0))
        return 0;
    // The upper bound is tested first, since converting a double beyond the int range is
    // undefined.
    return v >= double(INT_MAX) ? INT_MAX : static_cast<int>(v);
}

// The opacity in whole percent, truncated.
int OpacityPercent(double opacity)
{
    // NaN is replaced first because std::clamp would pass it through. Truncation can lose a
    // percent: 0.29 * 100 is slightly below 29 in binary and gives 28.
    const double clamped = std::isnan(opacity) ? 0.0 : std::clamp(opacity, 0.0, 1.0);
    return static_cast<int>(clamped * 100);
}

// The size a raster file's header claims, as shown (a camera's picture
// turned), when it is above kDeferredPixels and a bitmap may have it.
bool LargeClaimedSize(const wxString& path, double& width, double& height)
{
    off_t size = 0;
    const int fd = OpenRegularFile(std::string(path.fn_str()), &size);
    if (fd < 0)
        return false;
    uint32_t w = 0, h = 0;
    // Widening w to double keeps the product from wrapping in 32 bits, as 65536 by 65536 would.
    bool large = Gdiplus::ReadClaimedPictureSize(fd, size, w, h) && double(w) * h > CPicture::kDeferredPixels &&
                 Gdiplus::Bitmap::IsAllocatable(w, h);
    if (large)
        Gdiplus::ShownPictureSize(fd, w, h);
    // Closed only here, because both the claimed size and the shown size are read through this
    // descriptor.
    close(fd);
    width = w;
    height = h;
    return large;
}

// Four bytes a pixel, so 1000 by 500 counts 2,000,000; no bitmap counts 0.
size_t BitmapBytes(const Gdiplus::Bitmap* bitmap)
{
    return bitmap ? size_t(bitmap->GetWidth()) * bitmap->GetHeight() * 4 : 0;
}

}  // namespace

// A counter shared by all pictures that serves as a clock: Touch takes the next number as the
// picture's last use.
std::atomic<uint64_t> CPicture::s_uses{0};
// Raised by full decodes of deferred pictures and also when DrawReduced reads a reduced copy.
std::atomic<uint64_t> CPicture::s_fullDecodes{0};

CGdiPlusBitmap::CGdiPlusBitmap(const wxString& path) : m_bitmap(new Gdiplus::Bitmap(path.ToStdWstring())) {}

CGdiPlusBitmap::~CGdiPlusBitmap() = default;

std::unique_ptr<Gdiplus::TextureBrush> RepeatingBrush(Gdiplus::Bitmap& tile)
{
    Gdiplus::ImageAttributes attributes;
    attributes.SetWrapMode(Gdiplus::WrapModeTile, Gdiplus::Color(0xFF000000), false);
    return std::make_unique<Gdiplus::TextureBrush>(
        &tile, Gdiplus::RectF(0, 0, Gdiplus::REAL(tile.GetWidth()), Gdiplus::REAL(tile.GetHeight())), &attributes);
}

CPicture::CPicture() = default;

CPicture::~CPicture() = default;

bool CPicture::Load(const wxString& path)
{
    const std::lock_guard<std::recursive_mutex> lock(m_useMutex);
    // Everything derived from the previous pixels goes together; a colouring or tile left behind
    // would match its key and show the old picture.
    m_bitmap.reset();
    m_svg.reset();
    m_coloured = ColouredCopy();
    m_reduced.reset();
    m_reducedFailed = false;
    m_reducedColoured = ColouredCopy();
    m_tiles.clear();
    m_deferred = false;
    m_width = 0;
    m_height = 0;
    m_heldFullBytes = 0;
    m_heldReducedBytes = 0;
    if (IsSvgFileName(path)) {
        m_svg = std::make_unique<CSvgPicture>();
        m_svg->SetMessagesEnabled(false);
        // In the file-name encoding, as the folder listing decoded it (and as
        // raster files are opened), whatever the locale.
        const wxCharBuffer name = path.fn_str();
        const bool read = m_svg->Load(name.data() ? name.data() : "");
        m_kind = Svg;
        // Set in both branches whether or not reading succeeded; only the return value tells
        // success.
        m_loaded = true;
        return read;
    }
    m_kind = Raster;
    m_loaded = true;
    // A large picture is decoded when it is first drawn, not to learn its
    // size.
    double width = 0, height = 0;
    m_deferred = LargeClaimedSize(path, width, height);
    if (!m_deferred) {
        m_bitmap = std::make_unique<CGdiPlusBitmap>(path);
        width = m_bitmap->Get()->GetWidth();
        height = m_bitmap->Get()->GetHeight();
    }
    m_width = width;
    m_height = height;
    // For a deferred picture this judges the header's claim, so true does not yet prove that the
    // file decodes.
    return width >= 1 && height >= 1;
}

double CPicture::GetWidth() const
{
    // Raster sizes come from the stored fields, so asking for them never triggers a decode.
    if (m_kind == Raster)
        return m_width;
    if (m_kind == Svg && m_svg)
        return m_svg->GetWidth();
    return 0;
}

double CPicture::GetHeight() const
{
    if (m_kind == Raster)
        return m_height;
    if (m_kind == Svg && m_svg)
        return m_svg->GetHeight();
    return 0;
}

// Gives the full bitmap, decoding a deferred one on first need, and null for other kinds. A bitmap
// returned may still have no pixels, which DrawRaster checks.
CGdiPlusBitmap* CPicture::RasterBitmap()
{
    if (m_kind != Raster)
        return nullptr;
    if (!m_bitmap && m_deferred) {
        m_bitmap = std::make_unique<CGdiPlusBitmap>(m_path);
        // A file its header misrepresents (damaged since, cut short) has
        // the size decoded from now on: none, and its users draw the
        // missing-image hint.
        const double width = m_bitmap->Get()->GetWidth(), height = m_bitmap->Get()->GetHeight();
        if (width != m_width || height != m_height) {
            m_width = width;
            m_height = height;
        }
        s_fullDecodes.fetch_add(1, std::memory_order_relaxed);
        CountHeld();
    }
    return m_bitmap.get();
}

void CPicture::Touch()
{
    // Only the pictures that may be let go are ranked by their last use.
    if (m_deferred)
        m_lastUse.store(s_uses.fetch_add(1, std::memory_order_relaxed) + 1, std::memory_order_relaxed);
}

// Recomputes both byte counts from the copies now held, so it must run after any step that adds or
// replaces one. Pictures that are not deferred keep the zeros set by Load.
void CPicture::CountHeld()
{
    if (!m_deferred)
        return;
    m_heldFullBytes = BitmapBytes(m_bitmap ? m_bitmap->Get() : nullptr) + BitmapBytes(m_coloured.bitmap.get());
    m_heldReducedBytes = BitmapBytes(m_reduced.get()) + BitmapBytes(m_reducedColoured.bitmap.get());
}

// Frees the decoded copies of a deferred picture; the next draw reads the file again. It never
// waits: while another thread holds the mutex nothing is freed, and the result is true only if no
// full bytes were counted. Kept tiles and outlines stay, and a picture that is not deferred
// returns true with nothing freed.
bool CPicture::ReleaseFull()
{
    const std::unique_lock<std::recursive_mutex> lock(m_useMutex, std::try_to_lock);
    if (!lock.owns_lock())
        return GetHeldFullBytes() == 0;
    if (m_deferred) {
        m_bitmap.reset();
        m_coloured = ColouredCopy();
        m_reduced.reset();
        // Clearing the failure mark lets the next draw try the reduced copy again.
        m_reducedFailed = false;
        m_reducedColoured = ColouredCopy();
        m_heldFullBytes = 0;
        m_heldReducedBytes = 0;
    }
    return true;
}

void CPicture::Draw(Gdiplus::Graphics& graphics, Gdiplus::ARGB tint, int blendMode, double width, double height,
                    double opacity, double x, double y)
{
    const std::lock_guard<std::recursive_mutex> lock(m_useMutex);
    Touch();
    const Gdiplus::RectF dest{float(x), float(y), float(width), float(height)};
    // False means the reduced copy cannot serve this draw, and the full bitmap below takes over.
    if (m_deferred && DrawReduced(graphics, tint, blendMode, opacity, dest, GetWidth(), GetHeight()))
        return;
    if (RasterBitmap()) {
        // The size is asked for after RasterBitmap has run, since decoding may just have corrected
        // it.
        DrawRaster(graphics, tint, blendMode, opacity, dest, GetWidth(), GetHeight());
    } else if (m_kind == Svg && m_svg) {
        m_svg->RenderRect(graphics, TruncToInt(width), TruncToInt(height), tint, blendMode, x, y, opacity);
    }
}

// Returns a brush repeating one tile with the picture drawn at its top left, or null for an empty
// tile or a failed allocation. A kept tile is reused only when all eight parameters are exactly
// equal.
std::unique_ptr<Gdiplus::TextureBrush> CPicture::MakeTileBrush(int tileWidth, int tileHeight, double width,
                                                               double height, Gdiplus::ARGB tint, int blendMode,
                                                               double opacity, int quality)
{
    const std::lock_guard<std::recursive_mutex> lock(m_useMutex);
    if (tileWidth <= 0 || tileHeight <= 0)
        return nullptr;
    const auto same = [&](const KeptTile& kept) {
        return kept.tileWidth == tileWidth && kept.tileHeight == tileHeight && kept.width == width &&
               kept.height == height && kept.tint == tint && kept.blendMode == blendMode && kept.opacity == opacity &&
               kept.quality == quality;
    };
    if (const auto at = std::find_if(m_tiles.begin(), m_tiles.end(), same); at != m_tiles.end()) {
        // Moves the hit to the end, so the list runs from least to most recently used: a hit on A
        // in A, B, C gives B, C, A, and B is the next to go.
        std::rotate(at, at + 1, m_tiles.end());
        // A kept tile is not drawn on again: its brushes share its pixels.
        std::unique_ptr<Gdiplus::TextureBrush> brush = RepeatingBrush(*m_tiles.back().bitmap);
        brush->ShareTileOf(*m_tiles.back().bitmap);
        return brush;
    }
    auto tile = std::make_unique<Gdiplus::Bitmap>(tileWidth, tileHeight, Gdiplus::PixelFormat32bppPARGB);
    if (tile->GetLastStatus() != Gdiplus::Ok || !tile->GetNative())
        return nullptr;
    {
        // The inner block ends this Graphics before a brush is made from the tile.
        Gdiplus::Graphics graphics(tile.get());
        CUtilities::SetGraphicsQuality(&graphics, quality);
        graphics.SetClip(Gdiplus::RectF(0, 0, Gdiplus::REAL(tileWidth), Gdiplus::REAL(tileHeight)));
        // Draw locks m_useMutex again on this thread, which is why the mutex has to be recursive.
        Draw(graphics, tint, blendMode, width, height, opacity, 0, 0);
    }
    std::unique_ptr<Gdiplus::TextureBrush> brush = RepeatingBrush(*tile);
    brush->ShareTileOf(*tile);
    // Larger tiles are not kept and are drawn anew for the next request. The double product cannot
    // overflow as an int product could.
    if (double(tileWidth) * tileHeight <= kKeptTilePixels) {
        if (m_tiles.size() >= size_t(kKeptTiles))
            m_tiles.erase(m_tiles.begin());
        m_tiles.push_back(KeptTile{tileWidth, tileHeight, width, height, tint, blendMode, opacity, quality,
                                   std::move(tile)});
    }
    return brush;
}

// Stretches the source area, measured from the picture's top left, over width by height at the
// origin. A raster source larger than the picture is continued by mirroring; SVG art ignores the
// source size and fills the target.
void CPicture::DrawSourceRect(Gdiplus::Graphics& graphics, Gdiplus::ARGB tint, int blendMode, double width,
                              double height, double sourceWidth, double sourceHeight, double opacity)
{
    const std::lock_guard<std::recursive_mutex> lock(m_useMutex);
    Touch();
    const Gdiplus::RectF dest(0, 0, float(width), float(height));
    if (m_deferred && DrawReduced(graphics, tint, blendMode, opacity, dest, sourceWidth, sourceHeight))
        return;
    if (RasterBitmap()) {
        DrawRaster(graphics, tint, blendMode, opacity, dest, sourceWidth, sourceHeight);
    } else if (m_kind == Svg && m_svg) {
        m_svg->RenderRect(graphics, TruncToInt(width), TruncToInt(height), tint, blendMode, 0, 0, opacity);
    }
}

// Needs m_bitmap to be present, so callers test RasterBitmap first.
void CPicture::DrawRaster(Gdiplus::Graphics& graphics, Gdiplus::ARGB tint, int blendMode, double opacity,
                          const Gdiplus::RectF& dest, double sourceWidth, double sourceHeight)
{
    Gdiplus::Bitmap* bitmap = m_bitmap->Get();
    const int imageWidth = static_cast<int>(bitmap->GetWidth());
    const int imageHeight = static_cast<int>(bitmap->GetHeight());
    if (imageWidth <= 0 || imageHeight <= 0) {
        // Nothing to draw; the library records why.
        graphics.DrawImage(bitmap, dest);
        return;
    }
    Gdiplus::RectF source(0, 0, float(sourceWidth), float(sourceHeight));
    // Also stops NaN, and sizes that became infinite when narrowed to float.
    if (!(source.Width > 0 && source.Height > 0 && std::isfinite(source.Width) && std::isfinite(source.Height)))
        return;

    // The image coloured by the matrix, premultiplied, in one of our
    // bitmaps, which the layer draws stretched through cairo. Pictures are
    // mostly drawn again and again with one tint, so the last colouring is
    // kept.
    Gdiplus::Bitmap* coloured = Coloured(m_coloured, *bitmap, tint, blendMode, OpacityPercent(opacity));
    CountHeld();
    if (!coloured)
        return;
    if (source.Width <= imageWidth && source.Height <= imageHeight) {
        graphics.DrawImage(coloured, dest, 0, 0, source.Width, source.Height, Gdiplus::UnitPixel);
        return;
    }
    const unsigned char* pixels = coloured->GetOwnedScan0();
    const int stride = coloured->GetOwnedStride();

    // A source beyond the image repeats it mirrored. Sources beyond
    // kMaxMirroredSide draw their top-left part of that size.
    Gdiplus::RectF part = dest;
    if (source.Width > kMaxMirroredSide) {
        // The target shrinks in the same ratio as the source, so the scale stays: a source 16384
        // wide drawn 1000 wide becomes 8192 drawn 500 wide.
        part.Width = float(double(dest.Width) * kMaxMirroredSide / source.Width);
        source.Width = float(kMaxMirroredSide);
    }
    if (source.Height > kMaxMirroredSide) {
        part.Height = float(double(dest.Height) * kMaxMirroredSide / source.Height);
        source.Height = float(kMaxMirroredSide);
    }
    // Rounded up so that a fractional source is fully covered: 100.5 needs 101 columns, of which
    // the draw below uses 100.5.
    const int tiledWidth = static_cast<int>(std::ceil(source.Width));
    const int tiledHeight = static_cast<int>(std::ceil(source.Height));
    Gdiplus::Bitmap tiled(tiledWidth, tiledHeight, Gdiplus::PixelFormat32bppPARGB);
    if (!tiled.GetOwnedScan0())
        return;
    MirrorPixels(pixels, imageWidth, imageHeight, stride, tiled.GetOwnedScan0(), tiledWidth, tiledHeight,
                 tiled.GetOwnedStride());
    graphics.DrawImage(&tiled, part, 0, 0, source.Width, source.Height, Gdiplus::UnitPixel);
}

// Returns the source coloured for these settings, reusing the last result if they match. The
// source is not part of the key, so each ColouredCopy must serve one bitmap only and be reset with
// it, as Load and ReleaseFull do.
Gdiplus::Bitmap* CPicture::Coloured(ColouredCopy& copy, Gdiplus::Bitmap& source, Gdiplus::ARGB tint, int blendMode,
                                     int opacityPercent)
{
    if (copy.bitmap && copy.tint == tint && copy.mode == blendMode && copy.opacity == opacityPercent)
        return copy.bitmap.get();
    // The old colouring goes before the new one is allocated, so the two never take memory
    // together. After a failure the copy stays empty and the next call tries again.
    copy.bitmap.reset();
    const int width = static_cast<int>(source.GetWidth());
    const int height = static_cast<int>(source.GetHeight());
    auto coloured = std::make_unique<Gdiplus::Bitmap>(width, height, Gdiplus::PixelFormat32bppPARGB);
    unsigned char* pixels = coloured->GetOwnedScan0();
    const int stride = coloured->GetOwnedStride();
    // The matrix works on straight colours, so the pixels are read unpremultiplied and multiplied
    // by their alpha only after colouring.
    if (!pixels || !ReadStraightPixels(source, Gdiplus::Rect(0, 0, width, height), pixels, stride))
        return nullptr;
    Gdiplus::ColorMatrix matrix;
    // A blend mode that yields no matrix is drawn with the opacity-only one.
    if (!BuildColorMatrix(blendMode, tint, opacityPercent, 100, matrix))
        BuildColorMatrix(static_cast<int>(ColorBlendMode::OpacityOnly), tint, opacityPercent, 100, matrix);
    ApplyColorMatrix(matrix, pixels, width, height, stride);
    PremultiplyPixels(pixels, width, height, stride);
    copy.bitmap = std::move(coloured);
    copy.tint = tint;
    copy.mode = blendMode;
    copy.opacity = opacityPercent;
    return copy.bitmap.get();
}

// Draws from a copy reduced by a whole factor when the target is small enough to lose no detail by
// it. On false nothing has been drawn, and the caller goes on to the full bitmap.
bool CPicture::DrawReduced(Gdiplus::Graphics& graphics, Gdiplus::ARGB tint, int blendMode, double opacity,
                           const Gdiplus::RectF& dest, double sourceWidth, double sourceHeight)
{
    const double width = m_width, height = m_height;
    // A source reaching beyond the picture needs the mirrored layout, which only DrawRaster makes.
    if (m_reducedFailed || !(sourceWidth > 0 && sourceHeight > 0) || sourceWidth > width || sourceHeight > height)
        return false;
    // The device pixels a pixel of the picture takes, across and down.
    Gdiplus::Matrix transform;
    graphics.GetTransform(&transform);
    Gdiplus::REAL e[6] = {};
    transform.GetElements(e);
    // The lengths of the transformed unit vectors give the scale under rotation too, where single
    // matrix elements would be too small.
    const double across = std::hypot(double(e[0]), double(e[1])) * std::abs(dest.Width) / sourceWidth;
    const double down = std::hypot(double(e[2]), double(e[3])) * std::abs(dest.Height) / sourceHeight;
    // A longer side of 4.7 times kReducedSide gives factor 4. At 0.25 device pixels per picture
    // pixel the product is 1 and the copy serves; at 0.3 it is 1.2 and the full bitmap is used.
    const uint32_t factor = uint32_t(std::max(1.0, std::floor(std::max(width, height) / kReducedSide)));
    if (factor < 2 || !(across * factor <= 1 && down * factor <= 1))
        return false;
    if (!m_reduced) {
        Gdiplus::ReducedPicture read;
        const int fd = OpenRegularFile(std::string(m_path.fn_str()));
        const bool ok = fd >= 0 && Gdiplus::ReadReducedPicture(fd, uint32_t(width), uint32_t(height), factor, read);
        if (fd >= 0)
            close(fd);
        std::unique_ptr<Gdiplus::Bitmap> reduced = ok ? Gdiplus::ReducedBitmap(read) : nullptr;
        if (!reduced) {
            // Remembered so that later draws do not read the file again in vain; Load and
            // ReleaseFull clear it.
            m_reducedFailed = true;
            return false;
        }
        m_reduced = std::move(reduced);
        s_fullDecodes.fetch_add(1, std::memory_order_relaxed);
    }
    Gdiplus::Bitmap* coloured = Coloured(m_reducedColoured, *m_reduced, tint, blendMode, OpacityPercent(opacity));
    CountHeld();
    if (!coloured)
        return false;
    // Taken from the copy's real size, not from the factor, to allow for rounding: if 4001 columns
    // became 1001, a source width of 2000.5 maps to 500.5.
    const double kx = m_reduced->GetWidth() / width, ky = m_reduced->GetHeight() / height;
    graphics.DrawImage(coloured, dest, 0, 0, Gdiplus::REAL(sourceWidth * kx), Gdiplus::REAL(sourceHeight * ky),
                       Gdiplus::UnitPixel);
    return true;
}

// Builds the outline on the first call and returns the same path afterwards. The picture keeps
// ownership, so callers must not delete it.
Gdiplus::GraphicsPath* CPicture::GetOutlinePath()
{
    const std::lock_guard<std::recursive_mutex> lock(m_useMutex);
    if (!m_outline) {
        m_outline = std::make_unique<Gdiplus::GraphicsPath>(Gdiplus::FillModeAlternate);
        BuildOutline(*m_outline, 10);
    }
    return m_outline.get();
}

Gdiplus::GraphicsPath* CPicture::GetCoarseOutlinePath()
{
    const std::lock_guard<std::recursive_mutex> lock(m_useMutex);
    if (!m_coarseOutline) {
        m_coarseOutline = std::make_unique<Gdiplus::GraphicsPath>(Gdiplus::FillModeAlternate);
        // SVG art uses the same threshold as the fine outline; only rasters get the coarser 50.
        BuildOutline(*m_coarseOutline, m_kind == Svg ? 10 : 50);
    }
    return m_coarseOutline.get();
}

void CPicture::BuildOutline(Gdiplus::GraphicsPath& path, int threshold)
{
    // A large picture is never decoded for its outline: it gets its
    // rectangle.
    const bool raster = m_kind == Raster && (m_bitmap || m_deferred);
    const bool svg = m_kind == Svg && m_svg;
    if (!raster && !svg)
        return;
    const double width = GetWidth();
    const double height = GetHeight();
    // The limit itself counts as large: 1000 by 1000 gets the rectangle, 1000 by 999 is traced.
    if (width * height >= kMaxTracedPixels) {
        path.AddRectangle(Gdiplus::Rect(0, 0, TruncateSize(width), TruncateSize(height)));
        path.CloseAllFigures();
        return;
    }
    if (raster) {
        CAlphaOutlineTracer tracer(threshold);
        tracer.Trace(*RasterBitmap()->Get(), path, false);
        return;
    }

    // SVG art is traced from a rendering at four times its size, for
    // smoother outlines, and scaled back.
    const int renderWidth = TruncateSize(4 * width);
    const int renderHeight = TruncateSize(4 * height);
    if (renderWidth <= 0 || renderHeight <= 0)
        return;
    Gdiplus::Bitmap bitmap(renderWidth, renderHeight, Gdiplus::PixelFormat32bppPARGB);
    {
        Gdiplus::Graphics graphics(&bitmap);
        graphics.SetTextRenderingHint(Gdiplus::TextRenderingHintAntiAliasGridFit);
        graphics.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
        graphics.SetCompositingQuality(Gdiplus::CompositingQualityDefault);
        graphics.SetInterpolationMode(Gdiplus::InterpolationModeHighQualityBicubic);
        m_svg->RenderRect(graphics, renderWidth, renderHeight, 0xFF000000, static_cast<int>(ColorBlendMode::OpacityOnly),
                          0, 0, 1.0);
    }
    CAlphaOutlineTracer tracer(threshold);
    tracer.Trace(bitmap, path, true);
    Gdiplus::Matrix quarter;
    // Brings the traced points back to picture units: 200 in the rendering becomes 50.
    quarter.Scale(0.25f, 0.25f, Gdiplus::MatrixOrderPrepend);
    path.Transform(&quarter);
}

// Adds up the bytes let go and hands free heap memory back to the system once 16 MiB have
// gathered, as trimming after every small release would cost too much.
void NotePicturesLetGo(size_t bytes)
{
    // Every let-go of pictures counts here, whichever kind it let go.
    constexpr size_t kTrimmedBytes = size_t(16) << 20;
    static std::atomic<size_t> pending{0};
    // fetch_add returns the total before the addition, so bytes is added again: 10 MiB pending
    // plus 7 MiB makes 17 and triggers the trim.
    if (pending.fetch_add(bytes) + bytes >= kTrimmedBytes) {
        pending = 0;
        malloc_trim(0);
    }
}
