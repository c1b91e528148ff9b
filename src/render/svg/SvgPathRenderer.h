// The vector content of one SVG document: all paths one after another in a
// single vertex storage, one style record per path, the attribute stack
// through which groups pass their style on to their children, and the
// document's gradients. The document parser fills it; SVG pictures draw it.
#pragma once

#include "render/svg/SvgGradient.h"
#include "render/svg/SvgPathTokenizer.h"

#include <agg_color_rgba.h>
#include <agg_conv_curve.h>
#include <agg_conv_stroke.h>
#include <agg_conv_transform.h>
#include <agg_path_storage.h>
#include <agg_trans_affine.h>

#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace agg::svg {

// Passes the vertices of its source through and counts them.
template <class VertexSource>
class conv_count {
public:
    explicit conv_count(VertexSource& source) : m_source(&source) {}
    void count(unsigned n) { m_count = n; }
    unsigned count() const { return m_count; }
    void rewind(unsigned pathId) { m_source->rewind(pathId); }
    unsigned vertex(double* x, double* y)
    {
        ++m_count;
        return m_source->vertex(x, y);
    }

private:
    VertexSource* m_source;
    unsigned m_count = 0;
};

// The style of one path (and of each level of the attribute stack).
struct path_style {
    unsigned first_vertex = 0;  // index of the path's first entry in the storage
    rgba8 fill_color{0, 0, 0, 255};
    rgba8 stroke_color{0, 0, 0, 255};
    double opacity = 1.0;
    bool fill_on = true;
    bool stroke_on = false;
    bool even_odd = true;   // false: non-zero filling
    int line_join = 0;      // 0 miter, 2 round, 3 bevel
    int line_cap = 0;       // 0 butt, 1 square, 2 round
    double miter_limit = 4.0;
    double stroke_width = 1.0;
    trans_affine transform;
    // Ids of the gradients the stroke and fill are painted with; empty for
    // none. When one is set it wins over the colour.
    std::string stroke_gradient;
    std::string fill_gradient;
};

class path_renderer {
public:
    typedef conv_curve<path_storage> curved;
    typedef conv_count<curved> curved_count;
    typedef conv_stroke<curved_count> curved_stroked;
    typedef conv_transform<curved_stroked> curved_stroked_trans;
    typedef conv_transform<curved_count> curved_trans;

    path_renderer();
    virtual ~path_renderer();
    path_renderer(const path_renderer&) = delete;
    path_renderer& operator=(const path_renderer&) = delete;

    // --- attribute stack -------------------------------------------------
    // Pushes a copy of the top record, or a default record on an empty stack.
    void PushAttributes();
    // Removes the top record; nothing on an empty stack.
    void PopAttributes();
    // Starts a path: pushes attributes, separates it from the previous path
    // with a stop entry and appends its style record.
    void BeginPath();
    // The path's record takes the top record's style (so every attribute met
    // between the two calls applies to the whole path); then pops.
    void EndPath();
    size_t AttributeDepth() const { return m_stack.size(); }

    // Setters on the top record. While the stack is empty they do nothing.
    void SetFillColor(const rgba8& color);
    void SetFillNone();
    void SetFillGradient(std::string_view id);
    void SetFillOpacity(double v);
    void SetStrokeColor(const rgba8& color);
    void SetStrokeNone();
    void SetStrokeGradient(std::string_view id);
    void SetStrokeOpacity(double v);
    void SetStrokeWidth(double w);
    void SetLineCap(int cap);
    void SetLineJoin(int join);
    void SetMiterLimit(double m);
    void SetEvenOdd(bool evenOdd);
    void MultiplyOpacity(double v);
    // The top record's transform, changeable in place. While the stack is
    // empty: a scratch matrix that nothing reads.
    trans_affine& GetTransform();
    // The top record (null on an empty stack).
    const path_style* CurrentAttributes() const { return m_stack.empty() ? nullptr : &m_stack.back(); }

    // --- path building ---------------------------------------------------
    // Relative operations add the last entry's coordinates to every
    // coordinate when that entry is a vertex.
    void MoveTo(double x, double y, bool relative = false);
    void LineTo(double x, double y, bool relative = false);
    void HorizontalLineTo(double x, bool relative = false);
    void VerticalLineTo(double y, bool relative = false);
    void QuadraticTo(double x1, double y1, double x, double y, bool relative = false);
    void SmoothQuadraticTo(double x, double y, bool relative = false);
    void CubicTo(double x1, double y1, double x2, double y2, double x, double y, bool relative = false);
    void SmoothCubicTo(double x2, double y2, double x, double y, bool relative = false);
    void ArcTo(double rx, double ry, double angle, bool largeArc, bool sweep, double x, double y,
               bool relative = false);
    void CloseSubpath();
    // Interprets SVG path data read through the tokenizer.
    void ParsePathData(path_data_tokenizer& tokenizer);

    // --- gradients -------------------------------------------------------
    void StartGradient(bool radial);
    void EndGradient();
    // The first gradient whose id is exactly id, or null.
    gradient* FindGradient(std::string_view id) const;
    gradient* CurrentGradient() const { return m_currentGradient; }
    size_t GradientCount() const { return m_gradients.size(); }
    gradient* GetGradient(size_t i) const { return m_gradients[i].get(); }

    // Diagnostics of the gradient calls go to standard error unless turned
    // off.
    void SetMessagesEnabled(bool on) { m_messages = on; }

    // --- drawing ---------------------------------------------------------
    unsigned PathCount() const { return static_cast<unsigned>(m_attributes.size()); }
    const path_style& PathStyle(unsigned i) const { return m_attributes[i]; }
    // Index one past the last entry of path i: the next path's first entry,
    // or the end of the storage. A path whose end equals its first vertex is
    // empty.
    unsigned PathEnd(unsigned i) const;
    path_storage& Storage() { return m_storage; }
    const path_storage& Storage() const { return m_storage; }
    trans_affine& RenderTransform() { return m_renderTransform; }

protected:
    path_storage m_storage;
    std::deque<path_style> m_attributes;  // one per stored path
    std::vector<path_style> m_stack;
    trans_affine m_renderTransform;
    trans_affine m_scratchTransform;
    std::vector<std::unique_ptr<gradient>> m_gradients;
    gradient* m_currentGradient = nullptr;
    bool m_messages = true;

    // Drawing converters over the storage, built once. Fills rasterise the
    // transformed curves as they are: no contour step, which would spread
    // every fill half a pixel past its edges and give shapes without area
    // (a line, an open path of two points) a hairline.
    curved m_curved;
    curved_count m_curvedCount;
    curved_stroked m_curvedStroked;
    curved_stroked_trans m_curvedStrokedTrans;
    curved_trans m_curvedTrans;

private:
    path_style* Top() { return m_stack.empty() ? nullptr : &m_stack.back(); }
    // Offset added to the coordinates of a relative operation.
    void RelativeOrigin(bool relative, double& dx, double& dy) const;
};

}  // namespace agg::svg
