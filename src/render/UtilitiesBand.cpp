// Textured bands and border images along paths: CUtilities::DrawTexturedFill
// and CUtilities::DrawImageAlongPath.
#include "render/Utilities.h"

#include "render/ColorMatrix.h"
#include "render/Picture.h"
#include "render/PictureLibrary.h"
#include "render/gdiplus/PixelConvert.h"

#include <agg_basics.h>
#include <agg_path_storage.h>
#include <agg_pattern_filters_rgba.h>
#include <agg_pixfmt_gray.h>
#include <agg_pixfmt_rgba.h>
#include <agg_rasterizer_outline_aa.h>
#include <agg_rasterizer_scanline_aa.h>
#include <agg_renderer_base.h>
#include <agg_renderer_outline_image.h>
#include <agg_renderer_scanline.h>
#include <agg_rendering_buffer.h>
#include <agg_scanline_u.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

using namespace Gdiplus;

namespace {

// The tile side for a missing picture: its tile shows the broken-link hint.
constexpr int kMissingTileSide = 32;
// Tile sides are at most this long; band bitmaps (and their mask) stay
// within the layer's size guard.
constexpr double kMaxTileSide = 4096;

// One figure as a polyline in band-bitmap coordinates.
struct BandFigure {
    std::vector<double> xy;
    bool closed = false;
};

// How a figure's closing is decided when the figures are read.
enum class Closing { AsInPath, All, None };

// The figures of the path, every point a vertex, shifted by (-dx, -dy).
// Figures with a coordinate that is not finite are left out.
std::vector<BandFigure> ReadFigures(const GraphicsPath* path, double dx, double dy, Closing closing)
{
    std::vector<BandFigure> figures;
    if (!path)
        return figures;
    const std::vector<PointF> points = path->GetPoints();
    const std::vector<BYTE> types = path->GetTypes();
    if (points.size() != types.size())
        return figures;
    bool finite = true;
    for (size_t i = 0; i < points.size(); ++i) {
        if (i == 0 || (types[i] & PathPointTypePathTypeMask) == PathPointTypeStart) {
            if (!finite)
                figures.pop_back();
            figures.emplace_back();
            finite = true;
        }
        BandFigure& figure = figures.back();
        const double x = double(points[i].X) - dx;
        const double y = double(points[i].Y) - dy;
        finite = finite && std::isfinite(x) && std::isfinite(y);
        figure.xy.push_back(x);
        figure.xy.push_back(y);
        if (closing == Closing::All || (closing == Closing::AsInPath && (types[i] & PathPointTypeCloseSubpath)))
            figure.closed = true;
    }
    if (!finite && !figures.empty())
        figures.pop_back();
    return figures;
}

// Where the band bitmap goes, and how the paths are shifted into it.
struct Placement {
    double shiftX = 0;
    double shiftY = 0;
    int width = 0;
    int height = 0;
    int drawX = 0;
    int drawY = 0;
};

// False when the placement gives no bitmap, or none of it can show. Only the
// part of the band bitmap inside the graphics' visible clip is made and
// drawn: whole pixels are cut off its edges and the paths shifted to match,
// so what shows is the same as with the whole bitmap, and a view scrolled
// far from the map's origin costs no more than one near it.
bool Place(Graphics* graphics, const PointF& offset, const SizeF& size, bool local, Placement& placement)
{
    double w, h, x = 0, y = 0;
    if (local) {
        w = size.Width;
        h = size.Height;
    } else {
        if (!std::isfinite(offset.X) || !std::isfinite(offset.Y))
            return false;
        placement.shiftX = offset.X;
        placement.shiftY = offset.Y;
        w = std::fabs(double(offset.X)) + size.Width;
        h = std::fabs(double(offset.Y)) + size.Height;
        x = std::trunc(double(offset.X));
        y = std::trunc(double(offset.Y));
    }
    if (!(w >= 1 && h >= 1) || !std::isfinite(w) || !std::isfinite(h))
        return false;
    double left = x, top = y, right = x + std::floor(w), bottom = y + std::floor(h);
    RectF visible;
    Matrix world;
    REAL m[6] = {1, 0, 0, 1, 0, 0};
    if (graphics->GetVisibleClipBounds(&visible) == Ok && graphics->GetTransform(&world) == Ok &&
        world.GetElements(m) == Ok) {
        if (!(visible.Width > 0 && visible.Height > 0))
            return false;
        // A margin for the filter of a scaled draw: a few device pixels,
        // measured in world units.
        const double det = std::fabs(double(m[0]) * m[3] - double(m[1]) * m[2]);
        const double margin = 2 + (det > 1e-12 ? std::min(4 / std::sqrt(det), 1e6) : 1e6);
        left = std::max(left, std::floor(double(visible.X) - margin));
        top = std::max(top, std::floor(double(visible.Y) - margin));
        right = std::min(right, std::ceil(double(visible.X) + visible.Width + margin));
        bottom = std::min(bottom, std::ceil(double(visible.Y) + visible.Height + margin));
    }
    if (!(right > left && bottom > top) || !Bitmap::IsAllocatable(right - left, bottom - top) ||
        std::fabs(left) > 1e9 || std::fabs(top) > 1e9)
        return false;
    placement.shiftX += left - x;
    placement.shiftY += top - y;
    placement.drawX = static_cast<int>(left);
    placement.drawY = static_cast<int>(top);
    placement.width = static_cast<int>(right - left);
    placement.height = static_cast<int>(bottom - top);
    return true;
}

// Rows first to first + height of the tile's straight pixels, as AGG reads a
// line pattern.
class TileSource {
public:
    typedef agg::rgba8 color_type;
    TileSource(const std::vector<uint32_t>& pixels, int width, int first, int height)
        : m_pixels(pixels), m_width(width), m_first(first), m_height(height)
    {
    }
    double width() const { return m_width; }
    double height() const { return m_height; }
    agg::rgba8 pixel(int x, int y) const
    {
        const uint32_t p = m_pixels[static_cast<size_t>(m_first + y) * m_width + x];
        return agg::rgba8((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF, p >> 24);
    }

private:
    const std::vector<uint32_t>& m_pixels;
    int m_width;
    int m_first;
    int m_height;
};

// The straight pixels of one of our premultiplied bitmaps.
std::vector<uint32_t> StraightPixelsOf(Bitmap& bitmap)
{
    const int width = static_cast<int>(bitmap.GetWidth());
    const int height = static_cast<int>(bitmap.GetHeight());
    std::vector<uint32_t> pixels(static_cast<size_t>(width) * height);
    if (bitmap.GetOwnedScan0())
        UnpremultiplyPixels(bitmap.GetOwnedScan0(), width, height, bitmap.GetOwnedStride(),
                            reinterpret_cast<unsigned char*>(pixels.data()), width * 4);
    return pixels;
}

// AGG's image line renderer reaches at most 64 pixels from its line along
// the minor axis, about 45 across a diagonal line: a band up to this many
// pixels wide is drawn in one pass, a wider one in strips of kStripRows rows
// (and the overlap below), each along the figures offset to its middle.
constexpr int kMaxOnePassRows = 84;
constexpr int kStripRows = 64;
constexpr int kStripOverlap = 2;

// The figures offset by `distance` to their left (in the band bitmap's y-down
// coordinates: the side a strip of the tile's first rows is drawn on); each
// corner moves along its bisector, where the two offset sides meet, so each
// strip's sides end on the lines that end the whole band's.
std::vector<BandFigure> OffsetFigures(const std::vector<BandFigure>& figures, double distance)
{
    std::vector<BandFigure> result;
    result.reserve(figures.size());
    for (const BandFigure& figure : figures) {
        std::vector<double> xy;
        for (size_t i = 0; i + 1 < figure.xy.size(); i += 2) {
            const size_t n = xy.size();
            if (n >= 2 && figure.xy[i] == xy[n - 2] && figure.xy[i + 1] == xy[n - 1])
                continue;
            xy.push_back(figure.xy[i]);
            xy.push_back(figure.xy[i + 1]);
        }
        if (figure.closed && xy.size() >= 4 && xy[0] == xy[xy.size() - 2] && xy[1] == xy[xy.size() - 1])
            xy.resize(xy.size() - 2);
        const size_t count = xy.size() / 2;
        BandFigure offset;
        offset.closed = figure.closed;
        if (count < 2) {
            result.push_back(std::move(offset));
            continue;
        }
        // The unit normal to the left of each side (side i from point i on).
        const size_t sides = figure.closed ? count : count - 1;
        std::vector<double> nx(sides), ny(sides);
        for (size_t i = 0; i < sides; ++i) {
            const size_t j = (i + 1) % count;
            const double dx = xy[2 * j] - xy[2 * i];
            const double dy = xy[2 * j + 1] - xy[2 * i + 1];
            const double len = std::hypot(dx, dy);
            nx[i] = dy / len;
            ny[i] = -dx / len;
        }
        offset.xy.reserve(xy.size());
        for (size_t i = 0; i < count; ++i) {
            const bool first = i == 0 && !figure.closed;
            const bool last = i + 1 == count && !figure.closed;
            const size_t before = first ? 0 : (i + sides - 1) % sides;
            const size_t after = last ? sides - 1 : i;
            double mx = nx[before] + nx[after];
            double my = ny[before] + ny[after];
            // Where the offset sides meet; a corner turned almost back on
            // itself is held to four times the distance.
            const double denominator = std::max(1 + nx[before] * nx[after] + ny[before] * ny[after], 0.125);
            mx /= denominator;
            my /= denominator;
            offset.xy.push_back(xy[2 * i] + distance * mx);
            offset.xy.push_back(xy[2 * i + 1] + distance * my);
        }
        result.push_back(std::move(offset));
    }
    return result;
}

// Renders rows first to first + rows of the tile along every figure into the
// band (premultiplied bytes blue, green, red, alpha). start(k) gives figure
// k's pattern start in pixels, or NaN to carry on from the previous figure.
template <class Start>
void RenderStrip(const std::vector<uint32_t>& tilePixels, int tileWidth, int first, int rows, double clipMargin,
                 std::vector<uint32_t>& band, const Placement& placement, const std::vector<BandFigure>& figures,
                 Start start)
{
    typedef agg::line_image_pattern<agg::pattern_filter_bilinear_rgba8> Pattern;
    typedef agg::renderer_base<agg::pixfmt_bgra32> BaseRenderer;
    typedef agg::renderer_outline_image<BaseRenderer, Pattern> Renderer;
    typedef agg::rasterizer_outline_aa<Renderer, agg::line_coord_sat> Rasterizer;

    const TileSource source(tilePixels, tileWidth, first, rows);
    agg::pattern_filter_bilinear_rgba8 filter;
    Pattern pattern(filter);
    pattern.create(source);

    agg::rendering_buffer buffer(reinterpret_cast<agg::int8u*>(band.data()), unsigned(placement.width),
                                 unsigned(placement.height), placement.width * 4);
    agg::pixfmt_bgra32 pixels(buffer);
    BaseRenderer base(pixels);
    Renderer renderer(base, pattern);
    renderer.scale_x(1.0);
    // Segments far outside the bitmap are cut short (the pattern keeps its
    // phase), so that far-off geometry costs nothing.
    renderer.clip_box(-clipMargin, -clipMargin, placement.width + clipMargin, placement.height + clipMargin);
    Rasterizer rasterizer(renderer);
    rasterizer.line_join(agg::outline_miter_accurate_join);
    rasterizer.round_cap(false);

    for (size_t k = 0; k < figures.size(); ++k) {
        const double s = start(k);
        if (!std::isnan(s))
            renderer.start_x(s);
        const BandFigure& figure = figures[k];
        if (figure.xy.size() < 4)
            continue;
        agg::path_storage storage;
        storage.move_to(figure.xy[0], figure.xy[1]);
        for (size_t i = 2; i + 1 < figure.xy.size(); i += 2)
            storage.line_to(figure.xy[i], figure.xy[i + 1]);
        if (figure.closed)
            storage.close_polygon();
        rasterizer.add_path(storage);
    }
}

// A strip's premultiplied pixel put onto the band's. Neighbouring strips
// share kStripOverlap rows, drawn alike by both, so the pixels along the
// edge of one, which the renderer leaves faint or out, lie where the other
// is whole: of the two the more opaque is kept (the later of two equal, as
// one pass draws the later of two sides that overlap in a tight bend).
uint32_t AddStrip(uint32_t band, uint32_t strip)
{
    return strip != 0 && (strip >> 24) >= (band >> 24) ? strip : band;
}

// Renders the tile along every figure into the band (see RenderStrip); a
// wide band strip by strip, each drawn alone and put onto the band.
template <class Start>
void RenderBand(Bitmap& tile, std::vector<uint32_t>& band, const Placement& placement,
                const std::vector<BandFigure>& figures, Start start)
{
    const int tileWidth = static_cast<int>(tile.GetWidth());
    const int tileHeight = static_cast<int>(tile.GetHeight());
    if (tileWidth < 1 || tileHeight < 1)
        return;
    const std::vector<uint32_t> tilePixels = StraightPixelsOf(tile);
    const double clipMargin = tileHeight + 4.0;
    if (tileHeight <= kMaxOnePassRows) {
        RenderStrip(tilePixels, tileWidth, 0, tileHeight, clipMargin, band, placement, figures, start);
        return;
    }
    std::vector<uint32_t> strip(band.size());
    for (int first = 0; first < tileHeight; first += kStripRows) {
        const int low = std::max(0, first - kStripOverlap);
        const int high = std::min(tileHeight, first + kStripRows + kStripOverlap);
        const double distance = tileHeight / 2.0 - (low + high) / 2.0;
        std::fill(strip.begin(), strip.end(), 0u);
        RenderStrip(tilePixels, tileWidth, low, high - low, clipMargin, strip, placement,
                    OffsetFigures(figures, distance), start);
        for (size_t i = 0; i < band.size(); ++i)
            band[i] = AddStrip(band[i], strip[i]);
    }
}

// The figures of the erase path, rasterised into a coverage mask of the
// band's size, taken out of the band's (straight) alpha.
void EraseFromBand(std::vector<uint32_t>& band, const Placement& placement, const std::vector<BandFigure>& figures)
{
    std::vector<agg::int8u> mask(static_cast<size_t>(placement.width) * placement.height, 0);
    agg::rendering_buffer buffer(mask.data(), unsigned(placement.width), unsigned(placement.height), placement.width);
    agg::pixfmt_gray8 pixels(buffer);
    agg::renderer_base<agg::pixfmt_gray8> base(pixels);
    agg::renderer_scanline_aa_solid<agg::renderer_base<agg::pixfmt_gray8>> solid(base);
    solid.color(agg::gray8(255));
    agg::rasterizer_scanline_aa<agg::rasterizer_sl_clip_int_sat> rasterizer;
    rasterizer.filling_rule(agg::fill_non_zero);
    rasterizer.auto_close(true);
    rasterizer.clip_box(0, 0, placement.width, placement.height);
    for (const BandFigure& figure : figures) {
        if (figure.xy.size() < 2)
            continue;
        rasterizer.move_to_d(figure.xy[0], figure.xy[1]);
        for (size_t i = 2; i + 1 < figure.xy.size(); i += 2)
            rasterizer.line_to_d(figure.xy[i], figure.xy[i + 1]);
    }
    agg::scanline_u8 scanline;
    agg::render_scanlines(rasterizer, scanline, solid);
    for (size_t i = 0; i < band.size(); ++i) {
        const uint32_t alpha = band[i] >> 24;
        const uint32_t kept = static_cast<uint32_t>(std::floor((255 - mask[i]) * alpha / 255.0));
        band[i] = (band[i] & 0x00FFFFFFu) | kept << 24;
    }
}

void DrawBand(Graphics* graphics, std::vector<uint32_t>& band, const Placement& placement)
{
    auto* bytes = reinterpret_cast<BYTE*>(band.data());
    Bitmap bitmap(placement.width, placement.height, placement.width * 4, PixelFormat32bppPARGB, bytes);
    const RectF dest(REAL(placement.drawX), REAL(placement.drawY), REAL(placement.width), REAL(placement.height));
    graphics->DrawImage(&bitmap, dest, 0, 0, REAL(placement.width), REAL(placement.height), UnitPixel);
}

// The library's picture of that name and folder, or null when it lacks it
// or the picture has no size (a file that could not be read).
CPicture* FindPicture(CPictureLibrary* library, const wxString& name, const wxString& folder)
{
    CPicture* picture = nullptr;
    if (!library || !library->Lookup(name, folder, wxString(), picture) || !picture)
        return nullptr;
    const double width = picture->GetWidth();
    const double height = picture->GetHeight();
    if (!(width > 0 && height > 0 && std::isfinite(width) && std::isfinite(height)))
        return nullptr;
    return picture;
}

// The broken-link icon at the tile's top left, unscaled.
void DrawBrokenLink(Graphics& tile)
{
    wxString name = CUtilities::MissingImageHintIcon;
    CUtilities::DrawImageFile(&tile, name, PointF(0, 0), false, 1.0);
}

}  // namespace

void CUtilities::DrawTexturedFill(Graphics* graphics, CPictureLibrary* library, const GraphicsPath* path,
                                  const GraphicsPath* erasePath, const CTextureStyle& texture, double bandWidth,
                                  double scale, const PointF& offset, const SizeF& size,
                                  const CSolidFillStyle& background, int quality, bool varyStart, int startSeed,
                                  bool local, bool mirrored)
{
    if (!graphics || !path || !(bandWidth >= 0) || !std::isfinite(bandWidth))
        return;
    // Thin bands are plain strokes.
    if (bandWidth < 2.0) {
        Pen pen(Color(background.color), REAL(bandWidth), UnitWorld);
        pen.SetLineJoin(LineJoinMiter);
        pen.SetMiterLimit(2.0f);
        graphics->DrawPath(&pen, path);
        return;
    }

    Placement placement;
    if (!Place(graphics, offset, size, local, placement))
        return;
    const std::vector<BandFigure> figures = ReadFigures(path, placement.shiftX, placement.shiftY, Closing::AsInPath);

    CPicture* picture = FindPicture(library, texture.name, texture.folder);
    const double bw = std::min(bandWidth, kMaxTileSide);
    const int tileHeight = static_cast<int>(bw);
    int tw = kMissingTileSide;
    int th = kMissingTileSide;
    double pictureHeight = 0;
    if (picture) {
        const double pw = picture->GetWidth();
        pictureHeight = picture->GetHeight();
        // At least 2 pixels wide (a scale that is not a number counts as too
        // small), at most kMaxTileSide either way.
        if (!(pw * scale >= 2))
            scale = 2 / pw;
        scale = std::min({scale, kMaxTileSide / pw, kMaxTileSide / pictureHeight});
        tw = std::max(1, static_cast<int>(pw * scale));
        th = std::max(1, static_cast<int>(pictureHeight * scale));
    }

    Bitmap tile(tw, tileHeight, PixelFormat32bppPARGB);
    {
        Graphics tileGraphics(&tile);
        if (!picture) {
            DrawBrokenLink(tileGraphics);
        } else {
            if (background.show) {
                SolidBrush brush(Color(background.GetColorWithOpacity()));
                tileGraphics.FillRectangle(&brush, 0, 0, REAL(tw), REAL(tileHeight));
            }
            SetGraphicsQuality(&tileGraphics, quality);
            const double opacity = texture.opacity / 100.0;
            const ARGB tint = texture.color;
            const int mode = texture.colorBlendMode;
            const double angle = texture.angle;
            const REAL halfW = REAL(tw) / 2;
            const REAL halfH = REAL(th) / 2;

            if (bw > pictureHeight * scale || mirrored) {
                // The picture repeats across the band: a texture brush of it.
                Bitmap image(tw, th, PixelFormat32bppPARGB);
                {
                    Graphics imageGraphics(&image);
                    SetGraphicsQuality(&imageGraphics, quality);
                    const ARGB wideTint = (tint & 0x00FFFFFFu) == 0x00FFFFFFu ? 0xFF000000u : tint;
                    picture->Draw(imageGraphics, wideTint, mode, tw, th, opacity, 0, 0);
                }
                std::unique_ptr<TextureBrush> brush = RepeatingBrush(image);
                Matrix matrix;
                if (mirrored) {
                    // Both halves start with the picture's top row on the
                    // centre line and run outwards.
                    matrix.Translate(halfW, halfH, MatrixOrderPrepend);
                    matrix.Rotate(REAL(angle + 180), MatrixOrderPrepend);
                    matrix.Translate(-halfW, -halfH, MatrixOrderPrepend);
                    matrix.Translate(0, REAL(-bw / 2), MatrixOrderPrepend);
                    brush->SetTransform(&matrix);
                    tileGraphics.FillRectangle(brush.get(), -0.5f, 0, REAL(tw + 0.5), REAL(bw / 2));
                    matrix.Reset();
                    matrix.Translate(1.0f, REAL(bw / 2), MatrixOrderPrepend);
                    brush->SetTransform(&matrix);
                    tileGraphics.FillRectangle(brush.get(), -0.5f, REAL(bw / 2), REAL(tw + 0.5), REAL(bw / 2));
                } else {
                    if (angle > 0) {
                        matrix.Translate(halfW, halfH, MatrixOrderPrepend);
                        matrix.Rotate(REAL(angle), MatrixOrderPrepend);
                        matrix.Translate(-halfW, -halfH, MatrixOrderPrepend);
                        brush->SetTransform(&matrix);
                    }
                    tileGraphics.FillRectangle(brush.get(), -0.5f, 0, REAL(tw + 0.5), REAL(bw));
                }
            } else if (angle > 0) {
                // Narrow and turned: the picture turns about the tile's
                // centre point.
                Bitmap image(tw, th, PixelFormat32bppPARGB);
                {
                    Graphics imageGraphics(&image);
                    SetGraphicsQuality(&imageGraphics, quality);
                    imageGraphics.SetClip(RectF(0, 0, REAL(tw), REAL(th)), CombineModeReplace);
                    picture->Draw(imageGraphics, tint, mode, tw, th, opacity, 0, 0);
                }
                std::unique_ptr<TextureBrush> brush = RepeatingBrush(image);
                Matrix matrix;
                matrix.RotateAt(REAL(angle), PointF(halfW, REAL(bw / 2)));
                brush->SetTransform(&matrix);
                tileGraphics.FillRectangle(brush.get(), -0.5f, 0, REAL(tw + 0.5), REAL(bw));
            } else {
                // Narrow: the picture's top rows fill the band.
                picture->Draw(tileGraphics, tint, mode, tw, th, opacity, 0, 0);
            }
        }
    }

    std::vector<uint32_t> band(static_cast<size_t>(placement.width) * placement.height, 0);
    const long long seed = startSeed;
    RenderBand(tile, band, placement, figures, [&](size_t k) {
        if (!varyStart)
            return 0.0;
        const long long index = ((seed + static_cast<long long>(k)) % BandStartCount + BandStartCount) % BandStartCount;
        return tw * BandStarts[index];
    });
    if (erasePath) {
        // Erasing scales the alpha of straight colours. The way back is exact:
        // premultiplied bytes survive the round trip unchanged.
        auto* bytes = reinterpret_cast<unsigned char*>(band.data());
        const int stride = placement.width * 4;
        UnpremultiplyPixels(bytes, placement.width, placement.height, stride, bytes, stride);
        EraseFromBand(band, placement, ReadFigures(erasePath, placement.shiftX, placement.shiftY, Closing::All));
        PremultiplyPixels(bytes, placement.width, placement.height, stride);
    }
    DrawBand(graphics, band, placement);
}

void CUtilities::DrawImageAlongPath(Graphics* graphics, CPictureLibrary* library, const GraphicsPath* path,
                                    const wxString& pictureName, int quality, double scale, double startFraction,
                                    const PointF& offset, const SizeF& size, bool close, bool local)
{
    if (!graphics || !path)
        return;
    Placement placement;
    if (!Place(graphics, offset, size, local, placement))
        return;
    const std::vector<BandFigure> figures =
        ReadFigures(path, placement.shiftX, placement.shiftY, close ? Closing::All : Closing::None);

    CPicture* picture = FindPicture(library, pictureName, wxString());
    double pw = kMissingTileSide;
    double ph = kMissingTileSide;
    double exactHeight = kMissingTileSide;
    if (picture) {
        pw = std::floor(picture->GetWidth());
        exactHeight = picture->GetHeight();
        ph = std::floor(exactHeight);
    }
    const double tileWidth = std::floor(pw * scale);
    const double tileHeight = std::floor(ph * scale);
    if (!(tileWidth >= 1 && tileHeight >= 1 && tileWidth <= kMaxTileSide && tileHeight <= kMaxTileSide))
        return;

    Bitmap tile(static_cast<int>(tileWidth), static_cast<int>(tileHeight), PixelFormat32bppPARGB);
    {
        Graphics tileGraphics(&tile);
        SetGraphicsQuality(&tileGraphics, quality);
        if (picture)
            picture->Draw(tileGraphics, 0xFF000000, static_cast<int>(ColorBlendMode::OpacityOnly), pw * scale, exactHeight * scale, 1.0, 0, 0);
        else
            DrawBrokenLink(tileGraphics);
    }

    // One start for the whole path: the pattern runs on from one figure into
    // the next.
    std::vector<uint32_t> band(static_cast<size_t>(placement.width) * placement.height, 0);
    const double start = std::isfinite(startFraction) ? tileWidth * startFraction : 0.0;
    RenderBand(tile, band, placement, figures, [&](size_t k) { return k == 0 ? start : std::nan(""); });
    DrawBand(graphics, band, placement);
}
