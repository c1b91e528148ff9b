// Loading and the render pass of SVG pictures. Kept free of the drawing
// library's calls: RenderRect lives in SvgPictureDraw.cpp.
#include "render/SvgPicture.h"

#include "render/gdiplus/PixelConvert.h"
#include "render/svg/SvgParser.h"

#include <agg_alpha_mask_u8.h>
#include <agg_conv_dash.h>
#include <agg_conv_stroke.h>
#include <agg_pixfmt_amask_adaptor.h>
#include <agg_pixfmt_gray.h>
#include <agg_renderer_scanline.h>
#include <agg_rendering_buffer.h>
#include <agg_scanline_u.h>
#include <agg_span_allocator.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

namespace {

// Guards against geometry that cannot be drawn in reasonable time or without
// overflow: a path with a point further than this from the origin in device
// pixels is not drawn; stroke widths and miter limits are held so that a
// stroke reaches at most this far beyond its path; curves are never
// flattened finer than this scale (nor, for paths of huge coordinates, into
// more steps than kMaxDeviceCoord allows); dashes shorter than a device
// pixel's share of kMaxDashes over the path are drawn solid.
constexpr double kMaxRawCoord = 1e100;
constexpr double kMaxDeviceCoord = 1e7;
constexpr double kMaxStrokeReach = 1e5;
constexpr double kMaxMiterLimit = 1000;
constexpr double kMinApproximationScale = 1e-12;
constexpr double kMaxApproximationScale = 1e6;
constexpr double kMinDashPixels = 0.05;
// Layers open at once (each the size of the picture); the opacity of groups
// nested deeper is laid on their paths instead.
constexpr size_t kMaxLayers = 12;

bool IsFinite(const agg::trans_affine& m)
{
    return std::isfinite(m.sx) && std::isfinite(m.shy) && std::isfinite(m.shx) && std::isfinite(m.sy) &&
           std::isfinite(m.tx) && std::isfinite(m.ty);
}

agg::line_join_e LineJoin(int join)
{
    switch (join) {
    case 2:
        return agg::round_join;
    case 3:
        return agg::bevel_join;
    default:
        return agg::miter_join_revert;  // a bevel past the miter limit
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

// The colours of a gradient for AGG's scanline renderer: each device pixel
// is taken back into gradient space, its place along the gradient worked
// out (with the focal point of a radial gradient and the spread), and the
// colour table entry there given, its alpha scaled by the paint's opacity.
class gradient_span {
public:
    gradient_span(const agg::trans_affine& deviceToGradient, const agg::svg::gradient& g,
                  const agg::svg::gradient::color_table& table, double alpha)
        : m_map(deviceToGradient), m_type(g.GetType()), m_spread(g.GetSpread()), m_fx(g.GetFocusX()),
          m_fy(g.GetFocusY()), m_table(table), m_alpha(static_cast<unsigned>(std::lround(alpha * 256)))
    {
    }
    void prepare() {}
    void generate(agg::rgba8* span, int x, int y, unsigned len)
    {
        double gx = x + 0.5, gy = y + 0.5;
        m_map.transform(&gx, &gy);
        for (unsigned i = 0; i < len; ++i, gx += m_map.sx, gy += m_map.shy) {
            agg::rgba8 c = m_table[Index(Place(gx, gy))];
            c.a = static_cast<agg::int8u>((c.a * m_alpha) >> 8);
            span[i] = c;
        }
    }

private:
    // Where the point lies along the gradient: 0 at its start, 1 at its end.
    double Place(double gx, double gy) const
    {
        if (m_type == agg::svg::gradient::TypeLinear)
            return (gx + 128) / 256;
        if (m_fx == 0 && m_fy == 0)
            return std::sqrt(gx * gx + gy * gy) / 128;
        // The ray from the focus through the point meets the circle at s
        // times its length: the point lies 1 / s of the way.
        const double dx = gx - m_fx, dy = gy - m_fy;
        const double a = dx * dx + dy * dy;
        if (!(a > 0))
            return 0;
        const double b = m_fx * dx + m_fy * dy;
        const double c = m_fx * m_fx + m_fy * m_fy - 128.0 * 128.0;
        const double s = (-b + std::sqrt(std::max(0.0, b * b - a * c))) / a;
        return s > 0 ? 1 / s : 1;
    }
    unsigned Index(double t) const
    {
        if (!std::isfinite(t))
            t = 0;
        if (m_spread == agg::svg::gradient::SpreadRepeat) {
            t -= std::floor(t);
        } else if (m_spread == agg::svg::gradient::SpreadReflect) {
            t = std::fmod(std::fabs(t), 2.0);
            if (t > 1)
                t = 2 - t;
        }
        const double i = std::floor(t * agg::svg::gradient::TableSize);
        return static_cast<unsigned>(std::clamp(i, 0.0, double(agg::svg::gradient::TableSize - 1)));
    }

    agg::trans_affine m_map;
    int m_type;
    int m_spread;
    double m_fx, m_fy;
    const agg::svg::gradient::color_table& m_table;
    unsigned m_alpha;
};

// A buffer of premultiplied BGRA pixels: the picture, or the layer of a
// group being drawn, with the rectangle drawn on so far.
struct layer {
    std::vector<unsigned char> pixels;  // for a layer of its own
    agg::rendering_buffer buffer;
    int group = -1;
    int x1 = 0, y1 = 0, x2 = -1, y2 = -1;

    void Touch(int ax1, int ay1, int ax2, int ay2)
    {
        if (x2 < x1) {
            x1 = ax1;
            y1 = ay1;
            x2 = ax2;
            y2 = ay2;
            return;
        }
        x1 = std::min(x1, ax1);
        y1 = std::min(y1, ay1);
        x2 = std::max(x2, ax2);
        y2 = std::max(y2, ay2);
    }
};

// Lays the drawn part of a layer over the buffer below at an opacity.
void Composite(const layer& top, agg::rendering_buffer& below, double opacity)
{
    if (top.x2 < top.x1)
        return;
    const unsigned op = static_cast<unsigned>(std::lround(std::clamp(opacity, 0.0, 1.0) * 255));
    const int x1 = std::max(top.x1, 0), y1 = std::max(top.y1, 0);
    const int x2 = std::min(top.x2, int(below.width()) - 1), y2 = std::min(top.y2, int(below.height()) - 1);
    for (int y = y1; y <= y2; ++y) {
        const unsigned char* s = top.buffer.row_ptr(y) + 4 * x1;
        unsigned char* d = below.row_ptr(y) + 4 * x1;
        for (int x = x1; x <= x2; ++x, s += 4, d += 4) {
            if (!s[3])
                continue;
            unsigned src[4];
            for (int c = 0; c < 4; ++c)
                src[c] = (s[c] * op + 127) / 255;
            const unsigned keep = 255 - src[3];
            for (int c = 0; c < 4; ++c)
                d[c] = static_cast<unsigned char>(src[c] + (d[c] * keep + 127) / 255);
        }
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
    m_ratio = parser.GetAspectRatio();
    if (c > 0 && d > 0 && std::isfinite(a + c) && std::isfinite(b + d)) {
        m_x1 = a;
        m_y1 = b;
        m_x2 = a + c;
        m_y2 = b + d;
    } else {
        // No usable view box (none, or an empty or negative one): the
        // document's own size.
        m_x1 = 0;
        m_y1 = 0;
        m_x2 = parser.GetViewportWidth();
        m_y2 = parser.GetViewportHeight();
        m_ratio = agg::svg::aspect_ratio();
    }
}

void CSvgPicture::GetBox(double& x1, double& y1, double& x2, double& y2) const
{
    x1 = m_x1;
    y1 = m_y1;
    x2 = m_x2;
    y2 = m_y2;
}

agg::trans_affine CSvgPicture::FitTransform(int width, int height) const
{
    return agg::svg::ViewBoxTransform(m_x1, m_y1, m_x2 - m_x1, m_y2 - m_y1, m_ratio, 0, 0, width, height);
}

void CSvgPicture::RenderToBuffer(unsigned char* pixels, int width, int height, int stride)
{
    if (!pixels || width <= 0 || height <= 0 || stride < width * 4)
        return;
    for (int y = 0; y < height; ++y)
        std::memset(pixels + static_cast<ptrdiff_t>(y) * stride, 0, size_t(width) * 4);

    const double w = m_x2 - m_x1;
    const double h = m_y2 - m_y1;
    if (w > 0 && h > 0 && std::isfinite(w) && std::isfinite(h)) {
        const agg::trans_affine mtx = FitTransform(width, height);
        if (IsFinite(mtx) && mtx.determinant() != 0) {
            agg::rendering_buffer buffer(pixels, static_cast<unsigned>(width), static_cast<unsigned>(height),
                                         stride);
            RenderPaths(buffer, mtx);
        }
    }

    // The render pass works in premultiplied alpha; the buffer is handed
    // out straight, with the background 0x01010000 (alpha 1, red 1) where
    // nothing was drawn.
    const uint32_t background = 0x01010000u;
    for (int y = 0; y < height; ++y) {
        unsigned char* p = pixels + static_cast<ptrdiff_t>(y) * stride;
        for (int x = 0; x < width; ++x, p += 4) {
            const unsigned a = p[3];
            if (a == 0) {
                std::memcpy(p, &background, 4);
            } else if (a < 255) {
                for (int c = 0; c < 3; ++c)
                    p[c] = UnpremultiplyChannel(p[c], a);
            }
        }
    }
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

bool CSvgPicture::PathBoundingBox(unsigned i, agg::rect_d& box)
{
    const unsigned end = std::min(PathEnd(i), m_storage.total_vertices());
    bool any = false;
    m_curved.rewind(PathStyle(i).first_vertex);
    double x, y;
    unsigned cmd;
    unsigned steps = 0;
    while (!agg::is_stop(cmd = m_curved.vertex(&x, &y))) {
        if (agg::is_vertex(cmd)) {
            if (!any) {
                box = agg::rect_d(x, y, x, y);
                any = true;
            } else {
                box.x1 = std::min(box.x1, x);
                box.y1 = std::min(box.y1, y);
                box.x2 = std::max(box.x2, x);
                box.y2 = std::max(box.y2, y);
            }
        }
        if (++steps > 4 * (end + 16) * 64)
            break;
    }
    return any;
}

namespace {

// The drawing of one pass (fill or stroke) of a path: what the rasterizer
// holds, painted with a gradient or a colour, through the clip mask when
// there is one.
template <class Scanline, class Renderer>
void Paint(CSvgPicture::rasterizer& ras, Scanline& sl, Renderer& ren, const agg::svg::gradient* g,
           const agg::trans_affine& toGradient, const agg::rgba8& color, double alpha)
{
    if (g) {
        agg::span_allocator<agg::rgba8> allocator;
        gradient_span span(toGradient, *g, g->GetColorTable(), alpha);
        agg::render_scanlines_aa(ras, sl, ren, allocator, span);
        return;
    }
    agg::rgba8 c = color;
    c.a = agg::svg::AlphaFromOpacity(alpha * color.a / 255.0);
    if (c.a)
        agg::render_scanlines_aa_solid(ras, sl, ren, c);
}

}  // namespace

void CSvgPicture::RenderPaths(agg::rendering_buffer& target, const agg::trans_affine& mtx)
{
    const int width = static_cast<int>(target.width());
    const int height = static_cast<int>(target.height());
    rasterizer ras;
    scanline sl;
    // Under a clip the mask adaptor blends a packed scanline's solid runs
    // at full cover, which loses the anti-aliasing of horizontal edges:
    // masked paths are drawn with one cover per pixel.
    agg::scanline_u8 maskedSl;
    const agg::rect_d clipBox(0, 0, width, height);

    // The open layers: the picture's own buffer first, then one per group
    // with an opacity that the path being drawn lies in.
    std::vector<std::unique_ptr<layer>> layers;
    layers.push_back(std::make_unique<layer>());
    layers.back()->buffer.attach(target.buf(), target.width(), target.height(), target.stride());

    // The clip mask of the clips in force (an empty list: none).
    std::vector<unsigned char> maskPixels;
    agg::rendering_buffer maskBuffer;
    std::vector<int> maskClips;
    bool maskValid = false;

    auto closeLayer = [&]() {
        std::unique_ptr<layer> top = std::move(layers.back());
        layers.pop_back();
        Composite(*top, layers.back()->buffer, Group(size_t(top->group)).opacity);
        layers.back()->Touch(top->x1, top->y1, top->x2, top->y2);
    };

    for (unsigned i = 0; i < PathCount(); ++i) {
        const agg::svg::path_style& style = PathStyle(i);
        if (style.clip_of >= 0 || (!style.fill_on && !style.stroke_on))
            continue;

        // The groups around the path, outermost first.
        std::vector<int> layerGroups;
        std::vector<int> clips;
        for (int g = style.group, guard = 0; g >= 0 && size_t(g) < GroupCount() && guard < 100000;
             g = Group(size_t(g)).parent, ++guard) {
            if (Group(size_t(g)).opacity < 1)
                layerGroups.insert(layerGroups.begin(), g);
            if (Group(size_t(g)).clip >= 0)
                clips.insert(clips.begin(), Group(size_t(g)).clip);
        }
        double nestedOpacity = 1;
        while (layerGroups.size() > kMaxLayers) {
            nestedOpacity *= Group(size_t(layerGroups.back())).opacity;
            layerGroups.pop_back();
        }
        // Close the layers of groups the path is not in, open those of the
        // groups it is in.
        size_t keep = 0;
        while (keep + 1 < layers.size() && keep < layerGroups.size() && layers[keep + 1]->group == layerGroups[keep])
            ++keep;
        while (layers.size() > keep + 1)
            closeLayer();
        for (size_t k = keep; k < layerGroups.size(); ++k) {
            auto l = std::make_unique<layer>();
            l->group = layerGroups[k];
            l->pixels.assign(size_t(width) * size_t(height) * 4, 0);
            l->buffer.attach(l->pixels.data(), unsigned(width), unsigned(height), width * 4);
            layers.push_back(std::move(l));
        }
        if (!maskValid || clips != maskClips) {
            maskClips = clips;
            maskValid = true;
            if (!clips.empty())
                BuildMask(clips, mtx, unsigned(width), unsigned(height), maskPixels, maskBuffer);
        }

        ras.clip_box(clipBox.x1, clipBox.y1, clipBox.x2, clipBox.y2);
        m_renderTransform = style.transform;
        m_renderTransform *= mtx;
        double extent = 0;
        if (!IsFinite(m_renderTransform) || !IsPathDrawable(i, m_renderTransform, extent))
            continue;

        layer& into = *layers.back();
        pixfmt format(into.buffer);
        renderer_base ren(format);
        agg::alpha_mask_gray8 mask(maskBuffer);
        typedef agg::pixfmt_amask_adaptor<pixfmt, agg::alpha_mask_gray8> masked_pixfmt;
        masked_pixfmt maskedFormat(format, mask);
        agg::renderer_base<masked_pixfmt> maskedRen(maskedFormat);
        const bool masked = !clips.empty();

        // The bounding box for gradients in its units.
        agg::rect_d box(0, 0, 0, 0);
        bool boxKnown = false;
        auto gradientMap = [&](const std::string& reference, const agg::svg::gradient*& g, agg::trans_affine& map) {
            g = FindGradient(reference);
            if (!g)
                return false;
            map = g->GetTransform();
            if (g->InBoundingBoxUnits()) {
                if (!boxKnown) {
                    boxKnown = true;
                    if (!PathBoundingBox(i, box))
                        box = agg::rect_d(0, 0, 0, 0);
                }
                const double bw = box.x2 - box.x1, bh = box.y2 - box.y1;
                if (!(bw > 0) || !(bh > 0))
                    return false;  // a box without area takes no gradient
                map *= agg::trans_affine(bw, 0, 0, bh, box.x1, box.y1);
            }
            map *= m_renderTransform;
            const double det = map.determinant();
            if (!std::isfinite(det) || std::fabs(det) < 1e-300)
                return false;
            map.invert();
            return IsFinite(map);
        };
        auto paint = [&](const std::string& reference, const agg::rgba8& color, double alpha) {
            const agg::svg::gradient* g = nullptr;
            agg::trans_affine map;
            if (!reference.empty()) {
                if (!gradientMap(reference, g, map))
                    return;
                if (g->GetColorStops().empty())
                    return;  // a gradient without stops paints nothing
            }
            if (masked)
                Paint(ras, maskedSl, maskedRen, g, map, color, alpha);
            else
                Paint(ras, sl, ren, g, map, color, alpha);
            if (ras.min_x() <= ras.max_x() && ras.min_y() <= ras.max_y())
                into.Touch(ras.min_x(), ras.min_y(), ras.max_x(), ras.max_y());
        };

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

        const auto fill = [&] {
            if (style.fill_on) {
                ras.reset();
                ras.filling_rule(style.even_odd ? agg::fill_even_odd : agg::fill_non_zero);
                ras.add_path(m_curvedTrans, style.first_vertex);
                paint(style.fill_gradient, style.fill_color, nestedOpacity * style.opacity * style.fill_opacity);
            }
        };
        const auto stroke = [&] {
            if (style.stroke_on) {
                // The stroke reaches at most kMaxStrokeReach device pixels, at
                // the scale its joins and caps are flattened for too (which is
                // larger than the drawing's under a tiny scale: a width held
                // by the drawing's scale alone would be flattened into hundreds
                // of millions of points there).
                const agg::trans_affine& m = m_renderTransform;
                const double stretch = std::fabs(m.sx) + std::fabs(m.shx) + std::fabs(m.shy) + std::fabs(m.sy);
                const double maxWidth = std::min(kMaxRawCoord, kMaxStrokeReach / std::max(stretch, approximation));
                const double strokeWidth = std::clamp(style.stroke_width, -maxWidth, maxWidth);
                if (strokeWidth * scl > 1.0)
                    m_curved.angle_tolerance(0.2);  // cusp processing
                ras.reset();
                ras.filling_rule(agg::fill_non_zero);

                // Dashes, unless so fine (or so many) that they would show as a
                // solid line anyway.
                double dashSum = 0;
                for (double d : style.dash)
                    dashSum += d;
                const bool dashed = !style.dash.empty() && dashSum * scl >= kMinDashPixels * double(style.dash.size()) &&
                                    extent / std::max(dashSum, 1e-300) < 1e6;
                if (dashed) {
                    typedef agg::conv_dash<curved_count> dashes;
                    typedef agg::conv_stroke<dashes> dashed_stroke;
                    dashes dash(m_curvedCount);
                    for (size_t k = 0; k + 1 < style.dash.size(); k += 2)
                        dash.add_dash(style.dash[k], style.dash[k + 1]);
                    // The offset taken into one round of the pattern.
                    const double offset = std::fmod(style.dash_offset, dashSum);
                    dash.dash_start(offset < 0 ? offset + dashSum : offset);
                    dashed_stroke stroke(dash);
                    stroke.width(strokeWidth);
                    stroke.line_join(LineJoin(style.line_join));
                    stroke.line_cap(LineCap(style.line_cap));
                    stroke.miter_limit(miterLimit);
                    stroke.inner_join(agg::inner_round);
                    stroke.approximation_scale(approximation);
                    agg::conv_transform<dashed_stroke> transformed(stroke, m_renderTransform);
                    ras.add_path(transformed, style.first_vertex);
                } else {
                    m_curvedStroked.width(strokeWidth);
                    m_curvedStroked.line_join(LineJoin(style.line_join));
                    m_curvedStroked.line_cap(LineCap(style.line_cap));
                    m_curvedStroked.miter_limit(miterLimit);
                    m_curvedStroked.inner_join(agg::inner_round);
                    ras.add_path(m_curvedStrokedTrans, style.first_vertex);
                }
                paint(style.stroke_gradient, style.stroke_color, nestedOpacity * style.opacity * style.stroke_opacity);
            }
        };
        // Edges drawn crisp: a pixel is painted whole where the shape covers
        // half of it or more, else not at all.
        if (style.crisp_edges)
            ras.gamma(agg::gamma_threshold(0.5));
        if (style.stroke_first) {
            stroke();
            fill();
        } else {
            fill();
            stroke();
        }
        if (style.crisp_edges)
            ras.gamma(agg::gamma_none());
    }
    while (layers.size() > 1)
        closeLayer();
}

void CSvgPicture::BuildMask(const std::vector<int>& clips, const agg::trans_affine& mtx, unsigned width,
                            unsigned height, std::vector<unsigned char>& pixels, agg::rendering_buffer& buffer)
{
    pixels.assign(size_t(width) * height, 255);
    buffer.attach(pixels.data(), width, height, int(width));
    std::vector<unsigned char> one(size_t(width) * height);
    agg::rendering_buffer oneBuffer(one.data(), width, height, int(width));
    agg::pixfmt_gray8 gray(oneBuffer);
    agg::renderer_base<agg::pixfmt_gray8> ren(gray);
    rasterizer ras;
    scanline sl;
    for (int clip : clips) {
        // The union of the clip's outlines, each by its own rule.
        std::fill(one.begin(), one.end(), 0);
        for (unsigned path : Clip(size_t(clip)).paths) {
            const agg::svg::path_style& style = PathStyle(path);
            m_renderTransform = style.transform;
            m_renderTransform *= mtx;
            double extent = 0;
            if (!IsFinite(m_renderTransform) || !IsPathDrawable(path, m_renderTransform, extent))
                continue;
            const double finest = extent > 0 ? std::min(kMinApproximationScale, kMaxDeviceCoord / extent)
                                             : kMinApproximationScale;
            m_curved.approximation_scale(std::clamp(m_renderTransform.scale(), finest, kMaxApproximationScale));
            m_curved.angle_tolerance(0.0);
            ras.reset();
            ras.clip_box(0, 0, width, height);
            ras.filling_rule(style.even_odd ? agg::fill_even_odd : agg::fill_non_zero);
            ras.add_path(m_curvedTrans, style.first_vertex);
            agg::render_scanlines_aa_solid(ras, sl, ren, agg::gray8(255, 255));
        }
        // Clips within clips: only what lies inside all of them.
        for (size_t k = 0; k < pixels.size(); ++k)
            pixels[k] = static_cast<unsigned char>((pixels[k] * one[k] + 127) / 255);
    }
}
