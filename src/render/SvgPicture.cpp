// Loading and the render pass of SVG pictures. Kept free of the drawing
// library: RenderRect lives in SvgPictureDraw.cpp.
#include "render/SvgPicture.h"

#include "render/svg/SvgParser.h"

#include <agg_conv_stroke.h>
#include <agg_renderer_scanline.h>
#include <agg_rendering_buffer.h>
#include <agg_span_allocator.h>
#include <agg_span_gradient.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace {

// Guards against geometry that cannot be drawn in reasonable time or without
// overflow: a path with a point further than this from the origin in device
// pixels is not drawn; stroke widths and miter limits are held so that a
// stroke reaches at most this far beyond its path; curves are never
// flattened finer than this scale (nor, for paths of huge coordinates, into
// more steps than kMaxDeviceCoord allows).
constexpr double kMaxRawCoord = 1e100;
constexpr double kMaxDeviceCoord = 1e7;
constexpr double kMaxStrokeReach = 1e5;
constexpr double kMaxMiterLimit = 1000;
constexpr double kMinApproximationScale = 1e-12;
constexpr double kMaxApproximationScale = 1e6;

bool IsFinite(const agg::trans_affine& m)
{
    return std::isfinite(m.sx) && std::isfinite(m.shy) && std::isfinite(m.shx) && std::isfinite(m.sy) &&
           std::isfinite(m.tx) && std::isfinite(m.ty);
}

// The colour table of a gradient as AGG's span gradient reads it.
class color_table_function {
public:
    explicit color_table_function(const agg::svg::gradient::color_table& table) : m_table(table) {}
    static unsigned size() { return agg::svg::gradient::TableSize; }
    const agg::rgba8& operator[](unsigned i) const { return m_table[i]; }

private:
    const agg::svg::gradient::color_table& m_table;
};

// Maps device pixels to gradient space through an affine matrix, like AGG's
// linear span interpolator, but in double precision and with the results
// held within +-1024 gradient units: positions beyond +-128 take the end
// entries anyway, and the bound keeps the integer gradient functions
// (x * x + y * y for the radial one) from overflowing.
class gradient_interpolator {
public:
    enum { subpixel_shift = 8, subpixel_scale = 1 << subpixel_shift };

    explicit gradient_interpolator(const agg::trans_affine& mtx) : m_mtx(mtx) {}

    void begin(double x, double y, unsigned)
    {
        m_x = x;
        m_y = y;
        m_mtx.transform(&m_x, &m_y);
    }
    void operator++()
    {
        m_x += m_mtx.sx;
        m_y += m_mtx.shy;
    }
    void coordinates(int* x, int* y) const
    {
        *x = Clamp(m_x);
        *y = Clamp(m_y);
    }

private:
    static int Clamp(double v)
    {
        constexpr double scale = static_cast<double>(subpixel_scale);
        constexpr double limit = 1024.0 * scale;
        return static_cast<int>(std::lround(std::clamp(v * scale, -limit, limit)));
    }
    agg::trans_affine m_mtx;
    double m_x = 0;
    double m_y = 0;
};

agg::line_join_e LineJoin(int join)
{
    switch (join) {
    case 2:
        return agg::round_join;
    case 3:
        return agg::bevel_join;
    default:
        return agg::miter_join;
    }
}

agg::line_cap_e LineCap(int cap)
{
    switch (cap) {
    case 1:
        return agg::square_cap;
    case 2:
        return agg::round_cap;
    default:
        return agg::butt_cap;
    }
}

}  // namespace

CSvgPicture::CSvgPicture() = default;

CSvgPicture::~CSvgPicture() = default;

bool CSvgPicture::Load(const char* fileName)
{
    agg::svg::document_parser parser(*this);
    const bool read = parser.Parse(fileName);
    FinishLoad(parser);
    return read;
}

void CSvgPicture::LoadFromMemory(std::string_view text)
{
    agg::svg::document_parser parser(*this);
    parser.ParseBuffer(text.data(), text.size());
    FinishLoad(parser);
}

void CSvgPicture::FinishLoad(const agg::svg::document_parser& parser)
{
    // The polygons keep the direction they were drawn in: the non-zero rule
    // makes holes of inner figures that run the other way.
    double a, b, c, d;
    parser.GetViewBox(a, b, c, d);
    if (c > 0 && d > 0 && std::isfinite(a + c) && std::isfinite(b + d)) {
        m_x1 = a;
        m_y1 = b;
        m_x2 = a + c;
        m_y2 = b + d;
    } else {
        // No usable view box (none, or an empty or negative one): the
        // document size, where a negative size counts as none.
        m_x1 = 0;
        m_y1 = 0;
        m_x2 = std::max(0, parser.GetDocumentWidth());
        m_y2 = std::max(0, parser.GetDocumentHeight());
    }
}

void CSvgPicture::GetBox(double& x1, double& y1, double& x2, double& y2) const
{
    x1 = m_x1;
    y1 = m_y1;
    x2 = m_x2;
    y2 = m_y2;
}

void CSvgPicture::RenderToBuffer(unsigned char* pixels, int width, int height, int stride)
{
    if (!pixels || width <= 0 || height <= 0 || stride < width * 4)
        return;
    // Background: alpha 1, red 1, green 0, blue 0.
    const uint32_t background = 0x01010000u;
    for (int y = 0; y < height; ++y) {
        unsigned char* row = pixels + static_cast<ptrdiff_t>(y) * stride;
        for (int x = 0; x < width; ++x)
            std::memcpy(row + 4 * x, &background, 4);
    }

    const double w = GetWidth();
    const double h = GetHeight();
    if (!(w > 0) || !(h > 0) || !std::isfinite(w) || !std::isfinite(h))
        return;
    const double s = std::min(width / w, height / h);
    if (!(s > 0) || !std::isfinite(s))
        return;
    agg::trans_affine mtx = agg::trans_affine_translation(-m_x1, -m_y1);
    mtx *= agg::trans_affine_scaling(s);

    agg::rendering_buffer buffer(pixels, static_cast<unsigned>(width), static_cast<unsigned>(height), stride);
    pixfmt format(buffer);
    renderer_base ren(format);
    rasterizer ras;
    scanline sl;
    RenderPaths(ras, sl, ren, mtx, agg::rect_d(0, 0, width - 1, height - 1));
}

bool CSvgPicture::IsPathDrawable(unsigned i, const agg::trans_affine& mtx, double& extent) const
{
    extent = 0;
    const unsigned first = PathStyle(i).first_vertex;
    const unsigned end = std::min(PathEnd(i), m_storage.total_vertices());
    if (first >= end)
        return false;  // an empty path: its first vertex is the next path's
    for (unsigned k = first; k < end; ++k) {
        double x, y;
        const unsigned cmd = m_storage.vertex(k, &x, &y);
        if (agg::is_stop(cmd))
            break;
        if (!agg::is_vertex(cmd))
            continue;
        if (!(std::fabs(x) <= kMaxRawCoord) || !(std::fabs(y) <= kMaxRawCoord))
            return false;
        extent = std::max({extent, std::fabs(x), std::fabs(y)});
        mtx.transform(&x, &y);
        if (!(std::fabs(x) <= kMaxDeviceCoord) || !(std::fabs(y) <= kMaxDeviceCoord))
            return false;
    }
    return true;
}

void CSvgPicture::RenderPaths(rasterizer& ras, scanline& sl, renderer_base& ren, const agg::trans_affine& mtx,
                              const agg::rect_d& clipBox)
{
    for (unsigned i = 0; i < PathCount(); ++i) {
        const agg::svg::path_style& style = PathStyle(i);
        ras.clip_box(clipBox.x1, clipBox.y1, clipBox.x2, clipBox.y2);

        m_renderTransform = style.transform;
        m_renderTransform *= mtx;
        double extent = 0;
        if (!IsFinite(m_renderTransform) || !IsPathDrawable(i, m_renderTransform, extent))
            continue;
        const double scl = m_renderTransform.scale();
        // Under a tiny scale curves are flattened no finer than
        // kMinApproximationScale, unless the path is so large that even
        // that would cut it into more than kMaxDeviceCoord steps' worth.
        const double finest = extent > 0 ? std::min(kMinApproximationScale, kMaxDeviceCoord / extent)
                                         : kMinApproximationScale;
        const double approximation = std::clamp(scl, finest, kMaxApproximationScale);
        m_curved.approximation_scale(approximation);
        m_curved.angle_tolerance(0.0);
        m_curvedStroked.approximation_scale(approximation);
        const double miterLimit = std::min(style.miter_limit, kMaxMiterLimit);

        // Paints what the rasterizer holds: with the gradient when one is
        // named, else in the colour with its alpha scaled by the opacity.
        auto paint = [&](const std::string& gradient, agg::rgba8 color) {
            if (!gradient.empty()) {
                RenderGradient(ras, sl, ren, gradient, style.opacity);
                return;
            }
            color.a = agg::svg::AlphaFromOpacity(style.opacity * color.a / 255.0);
            agg::render_scanlines_aa_solid(ras, sl, ren, color);
        };

        if (style.fill_on) {
            ras.reset();
            ras.filling_rule(style.even_odd ? agg::fill_even_odd : agg::fill_non_zero);
            ras.add_path(m_curvedTrans, style.first_vertex);
            paint(style.fill_gradient, style.fill_color);
        }

        if (style.stroke_on) {
            // The stroke reaches at most kMaxStrokeReach device pixels, at
            // the scale its joins and caps are flattened for too (which is
            // larger than the drawing's under a tiny scale: a width held
            // by the drawing's scale alone would be flattened into hundreds
            // of millions of points there).
            const agg::trans_affine& m = m_renderTransform;
            const double stretch = std::fabs(m.sx) + std::fabs(m.shx) + std::fabs(m.shy) + std::fabs(m.sy);
            const double maxWidth = std::min(kMaxRawCoord, kMaxStrokeReach / std::max(stretch, approximation));
            const double width = std::clamp(style.stroke_width, -maxWidth, maxWidth);
            m_curvedStroked.width(width);
            m_curvedStroked.line_join(LineJoin(style.line_join));
            m_curvedStroked.line_cap(LineCap(style.line_cap));
            m_curvedStroked.miter_limit(miterLimit);
            m_curvedStroked.inner_join(agg::inner_round);
            if (width * scl > 1.0)
                m_curved.angle_tolerance(0.2);  // cusp processing
            ras.reset();
            ras.filling_rule(agg::fill_non_zero);
            ras.add_path(m_curvedStrokedTrans, style.first_vertex);
            paint(style.stroke_gradient, style.stroke_color);
        }
    }
}

void CSvgPicture::RenderGradient(rasterizer& ras, scanline& sl, renderer_base& ren, std::string_view reference,
                                 double opacity)
{
    agg::svg::gradient* g = FindGradient(reference);
    if (!g)
        return;

    // Colours: the gradient's own stops, or those of the gradient that its
    // "xlink:href" names when it has none.
    agg::svg::gradient* colors = g;
    if (g->GetStopCount() == 0) {
        const std::string* href = g->GetAttribute("xlink:href");
        if (href && !href->empty()) {
            if (agg::svg::gradient* linked = FindGradient(std::string_view(*href).substr(1)))
                colors = linked;
        }
    }
    if (colors->GetTableOpacity() != opacity) {
        colors->SetTableOpacity(opacity);
        colors->BuildColorTable(opacity);
    }

    agg::trans_affine mtx = g->GetTransform();
    mtx *= m_renderTransform;
    const double det = mtx.determinant();
    if (!std::isfinite(det) || std::fabs(det) < 1e-300)
        return;  // the gradient collapses to a line: nothing to paint
    mtx.invert();
    if (!IsFinite(mtx))
        return;

    gradient_interpolator interpolator(mtx);
    color_table_function table(colors->GetColorTable());
    agg::span_allocator<agg::rgba8> allocator;
    if (g->GetType() == agg::svg::gradient::TypeLinear) {
        agg::gradient_x function;
        agg::span_gradient<agg::rgba8, gradient_interpolator, agg::gradient_x, color_table_function> span(
            interpolator, function, table, -128, 128);
        agg::render_scanlines_aa(ras, sl, ren, allocator, span);
    } else if (g->GetType() == agg::svg::gradient::TypeRadial) {
        agg::gradient_radial function;
        agg::span_gradient<agg::rgba8, gradient_interpolator, agg::gradient_radial, color_table_function> span(
            interpolator, function, table, 0, 128);
        agg::render_scanlines_aa(ras, sl, ren, allocator, span);
    }
}
