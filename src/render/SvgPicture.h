// An SVG file turned into vector content once and drawn at any pixel size:
// the path renderer filled by the document parser, plus the picture box that
// says which part of the drawing's coordinate space the picture covers (the
// view box, else the document's size) and how it is fitted into the
// rectangle it is drawn in (the document's preserveAspectRatio).
#pragma once

#include "render/gdiplus/GdiPlusTypes.h"
#include "render/svg/SvgPathRenderer.h"
#include "render/svg/SvgViewBox.h"

#include <agg_basics.h>
#include <agg_pixfmt_rgba.h>
#include <agg_rasterizer_scanline_aa.h>
#include <agg_renderer_base.h>
#include <agg_rendering_buffer.h>
#include <agg_scanline_p.h>

#include <algorithm>
#include <cstddef>
#include <string_view>
#include <vector>

namespace Gdiplus {
class Graphics;
}

namespace agg::svg {
class document_parser;
}

class CSvgPicture : public agg::svg::path_renderer {
public:
    // Plain colours blended into premultiplied pixels.
    typedef agg::pixfmt_bgra32 pixfmt;
    typedef agg::renderer_base<pixfmt> renderer_base;
    // Clipping in double precision, so far-away geometry never overflows the
    // rasterizer's integer coordinates.
    typedef agg::rasterizer_scanline_aa<agg::rasterizer_sl_clip_dbl> rasterizer;
    typedef agg::scanline_p8 scanline;

    // Empty, with the box (0, 0, 1000, 1000).
    CSvgPicture();
    ~CSvgPicture() override;

    // Parses the file and sets the box from the view box, else from the
    // document size. A file that cannot be opened (or is no regular file)
    // leaves an empty picture with the box (0, 0, 0, 0) and gives false.
    [[nodiscard]] bool Load(const char* fileName);
    // The same for a document held in memory.
    void LoadFromMemory(std::string_view text);

    // The picture's size: that of its box, x2 - x1 and y2 - y1, but at least
    // 1 x 1 (callers scale by it).
    double GetWidth() const { return std::max(1.0, m_x2 - m_x1); }
    double GetHeight() const { return std::max(1.0, m_y2 - m_y1); }
    void GetBox(double& x1, double& y1, double& x2, double& y2) const;

    // Draws the picture's box fitted into the rectangle (x, y, width, height)
    // of the graphics as the document's preserveAspectRatio says (by default
    // whole and centred, keeping its proportions), through the colour matrix
    // of the blend mode, the tint and the opacity (0-1). Unknown blend modes
    // draw with the opacity only.
    void RenderRect(Gdiplus::Graphics& graphics, int width, int height, Gdiplus::ARGB tint, int blendMode, double x,
                    double y, double opacity);

    // The bitmap size RenderRect renders a width x height rectangle at: the
    // same, or reduced in proportion to the largest size the drawing layer's
    // size guard (Gdiplus::Bitmap::IsAllocatable) allows (at least 1 x 1);
    // the rendering is then stretched over the rectangle.
    static void CapRenderSize(int width, int height, int& bitmapWidth, int& bitmapHeight);

    // The drawing of RenderRect before its colour matrix: fills the 32-bit
    // pixels (bytes blue, green, red, alpha; straight alpha) with the
    // background 0x01010000 and renders the picture fitted into them.
    void RenderToBuffer(unsigned char* pixels, int width, int height, int stride);

    // The map from the picture's user space onto a width x height buffer.
    agg::trans_affine FitTransform(int width, int height) const;

    // Render pass over all paths in storage order, each fill before its
    // stroke, into premultiplied pixels: groups with an opacity through
    // layers of their own, clipped paths through a mask of their clips.
    void RenderPaths(agg::rendering_buffer& target, const agg::trans_affine& mtx);

private:
    void FinishLoad(const agg::svg::document_parser& parser);
    // The bounding box of path i in its own coordinates (curves flattened);
    // false when it has no points.
    bool PathBoundingBox(unsigned i, agg::rect_d& box);
    // The coverage of the clips' intersection, one byte a pixel.
    void BuildMask(const std::vector<int>& clips, const agg::trans_affine& mtx, unsigned width, unsigned height,
                   std::vector<unsigned char>& pixels, agg::rendering_buffer& buffer);
    // False when path i is empty or reaches beyond what can be drawn safely
    // (non-finite or far-off coordinates under the transform). extent
    // receives the largest absolute coordinate of the path's own points.
    bool IsPathDrawable(unsigned i, const agg::trans_affine& mtx, double& extent) const;

    double m_x1 = 0;
    double m_y1 = 0;
    double m_x2 = 1000;
    double m_y2 = 1000;
    agg::svg::aspect_ratio m_ratio;
};
