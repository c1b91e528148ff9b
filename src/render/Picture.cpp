#include "render/Picture.h"

#include "render/AlphaOutlineTracer.h"
#include "render/ColorMatrix.h"
#include "render/PixelDraw.h"
#include "render/SvgPicture.h"

#include <wx/strconv.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <vector>

namespace {

// Pictures of this many pixels or more are not traced.
constexpr double kMaxTracedPixels = 1000000;

// A double truncated towards zero into [0, INT_MAX]; NaN gives 0.
int TruncateSize(double v)
{
    if (!(v > 0))
        return 0;
    return v >= double(INT_MAX) ? INT_MAX : static_cast<int>(v);
}

// A double truncated towards zero into the int range; NaN gives 0.
int TruncateToInt(double v)
{
    if (std::isnan(v))
        return 0;
    return static_cast<int>(std::clamp(v, double(INT_MIN), double(INT_MAX)));
}

// The opacity in whole percent, truncated.
int OpacityPercent(double opacity)
{
    const double clamped = std::isnan(opacity) ? 0.0 : std::clamp(opacity, 0.0, 1.0);
    return static_cast<int>(clamped * 100);
}

}  // namespace

CGdiPlusBitmap::CGdiPlusBitmap(const wxString& path) : m_bitmap(new Gdiplus::Bitmap(path.ToStdWstring())) {}

CGdiPlusBitmap::~CGdiPlusBitmap() = default;

CPicture::CPicture() = default;

CPicture::~CPicture() = default;

void CPicture::Load(const wxString& path)
{
    m_bitmap.reset();
    m_svg.reset();
    if (path.Lower().EndsWith(wxS(".svg"))) {
        m_svg = std::make_unique<CSvgPicture>();
        m_svg->SetMessagesEnabled(false);
        const wxCharBuffer name = path.mb_str(wxConvLibc);
        m_svg->Load(name.data() ? name.data() : "");
        m_kind = Svg;
    } else {
        m_bitmap = std::make_unique<CGdiPlusBitmap>(path);
        m_kind = Raster;
    }
    m_loaded = true;
}

double CPicture::GetWidth() const
{
    if (m_kind == Raster && m_bitmap)
        return m_bitmap->Get()->GetWidth();
    if (m_kind == Svg && m_svg)
        return m_svg->GetWidth();
    return 0;
}

double CPicture::GetHeight() const
{
    if (m_kind == Raster && m_bitmap)
        return m_bitmap->Get()->GetHeight();
    if (m_kind == Svg && m_svg)
        return m_svg->GetHeight();
    return 0;
}

void CPicture::Draw(Gdiplus::Graphics& graphics, Gdiplus::ARGB tint, int blendMode, double width, double height,
                    double opacity, double x, double y)
{
    if (m_kind == Raster && m_bitmap) {
        DrawRaster(graphics, tint, blendMode, opacity,
                   Gdiplus::RectF(float(x), float(y), float(width), float(height)), GetWidth(), GetHeight());
    } else if (m_kind == Svg && m_svg) {
        m_svg->RenderRect(graphics, TruncateToInt(width), TruncateToInt(height), tint, blendMode, x, y, opacity);
    }
}

void CPicture::DrawSourceRect(Gdiplus::Graphics& graphics, Gdiplus::ARGB tint, int blendMode, double width,
                              double height, double sourceWidth, double sourceHeight, double opacity)
{
    if (m_kind == Raster && m_bitmap) {
        DrawRaster(graphics, tint, blendMode, opacity, Gdiplus::RectF(0, 0, float(width), float(height)),
                   sourceWidth, sourceHeight);
    } else if (m_kind == Svg && m_svg) {
        m_svg->RenderRect(graphics, TruncateToInt(width), TruncateToInt(height), tint, blendMode, 0, 0, opacity);
    }
}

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
    const Gdiplus::RectF source(0, 0, float(sourceWidth), float(sourceHeight));
    if (!(source.Width > 0 && source.Height > 0 && std::isfinite(source.Width) && std::isfinite(source.Height)))
        return;

    // Only the part of the image the source reaches (with a pixel more for
    // the filter) is read and coloured; a source beyond the image takes the
    // whole image, mirrored beyond its edges.
    int readWidth = imageWidth;
    int readHeight = imageHeight;
    if (source.Width <= imageWidth && source.Height <= imageHeight) {
        readWidth = std::min(imageWidth, static_cast<int>(std::ceil(source.Width)) + 1);
        readHeight = std::min(imageHeight, static_cast<int>(std::ceil(source.Height)) + 1);
    }
    std::vector<uint32_t> pixels;
    if (!ReadStraightPixels(*bitmap, Gdiplus::Rect(0, 0, readWidth, readHeight), pixels))
        return;

    Gdiplus::ColorMatrix matrix;
    const int percent = OpacityPercent(opacity);
    if (!BuildColorMatrix(blendMode, tint, percent, 100, matrix))
        BuildColorMatrix(static_cast<int>(ColorBlendMode::OpacityOnly), tint, percent, 100, matrix);
    auto* bytes = reinterpret_cast<unsigned char*>(pixels.data());
    ApplyColorMatrix(matrix, bytes, readWidth, readHeight, readWidth * 4);
    PremultiplyPixels(bytes, readWidth, readHeight, readWidth * 4);
    DrawPixelsStretched(graphics, bytes, readWidth, readHeight, readWidth * 4, dest, source);
}

Gdiplus::GraphicsPath* CPicture::GetOutlinePath()
{
    if (!m_outline) {
        m_outline = std::make_unique<Gdiplus::GraphicsPath>(Gdiplus::FillModeAlternate);
        BuildOutline(*m_outline, 10);
    }
    return m_outline.get();
}

Gdiplus::GraphicsPath* CPicture::GetCoarseOutlinePath()
{
    if (!m_coarseOutline) {
        m_coarseOutline = std::make_unique<Gdiplus::GraphicsPath>(Gdiplus::FillModeAlternate);
        BuildOutline(*m_coarseOutline, m_kind == Svg ? 10 : 50);
    }
    return m_coarseOutline.get();
}

void CPicture::BuildOutline(Gdiplus::GraphicsPath& path, int threshold)
{
    const bool raster = m_kind == Raster && m_bitmap;
    const bool svg = m_kind == Svg && m_svg;
    if (!raster && !svg)
        return;
    const double width = GetWidth();
    const double height = GetHeight();
    if (width * height >= kMaxTracedPixels) {
        path.AddRectangle(Gdiplus::Rect(0, 0, TruncateSize(width), TruncateSize(height)));
        path.CloseAllFigures();
        return;
    }
    if (raster) {
        CAlphaOutlineTracer tracer(threshold);
        tracer.Trace(*m_bitmap->Get(), path, false);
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
    quarter.Scale(0.25f, 0.25f, Gdiplus::MatrixOrderPrepend);
    path.Transform(&quarter);
}
