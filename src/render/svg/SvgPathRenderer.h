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

// The radii of an SVG arc from (x0, y0) to (x, y) turned by angle (radians)
// as drawn: their sizes, grown in proportion when they are too small to
// reach from one end to the other.
void FitArcRadii(double x0, double y0, double x, double y, double angle, double& rx, double& ry);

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
    // The path's own opacity (its element's, and that of an enclosing group
    // whose only path it is); the fill and stroke opacities apart.
    double opacity = 1.0;
    double fill_opacity = 1.0;
    double stroke_opacity = 1.0;
    bool fill_on = true;
    bool stroke_on = false;
    bool even_odd = false;  // false: non-zero filling
    bool clip_even_odd = false;  // the rule of outlines of clips
    // paint-order: the stroke painted before the fill ("stroke", "stroke
    // fill", "markers stroke").
    bool stroke_first = false;
    // shape-rendering crispEdges (or optimizeSpeed): edges not smoothed.
    bool crisp_edges = false;
    int line_join = 0;      // 0 miter, 2 round, 3 bevel
    int line_cap = 0;       // 0 butt, 1 square, 2 round
    double miter_limit = 4.0;
    double stroke_width = 1.0;
    // Dash lengths in user units (empty: a solid stroke) and where along
    // them the stroke starts.
    std::vector<double> dash;
    double dash_offset = 0;
    trans_affine transform;
    // Ids of the gradients the stroke and fill are painted with; empty for
    // none. A colour set later clears them.
    std::string stroke_gradient;
    std::string fill_gradient;
    // The current colour ("color"), and whether fill and stroke take it.
    rgba8 color{0, 0, 0, 255};
    bool fill_current = false;
    bool stroke_current = false;
    bool visible = true;
    // The innermost group the path is drawn in (-1: none), and for the
    // outline of a clip, the clip it belongs to (-1: a path to draw).
    int group = -1;
    int clip_of = -1;
};

// A group drawn apart: its paths are painted into a layer of their own that
// is then laid over what lies below at the group's opacity, and each of them
// is clipped by the group's clip (and by those of the groups around it).
struct group_record {
    int parent = -1;
    double opacity = 1.0;
    int clip = -1;
};

// A clip: the union of its outlines (paths whose clip_of names it), each
// filled by its own rule (clip-rule) under its own transform.
struct clip_record {
    std::vector<unsigned> paths;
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
    // Pushes a record with the defaults.
    void PushDefaultAttributes() { m_stack.emplace_back(); }
    // Starts a path: pushes attributes, separates it from the previous path
    // with a stop entry and appends its style record.
    void BeginPath();
    // The path's record takes the top record's style (so every attribute met
    // between the two calls applies to the whole path); then pops.
    void EndPath();
    size_t AttributeDepth() const { return m_stack.size(); }

    // Setters on the top record. While the stack is empty they do nothing.
    // A colour (and the current colour) switches its paint on and clears a
    // gradient reference; a gradient reference switches it on too.
    void SetFillColor(const rgba8& color);
    void SetFillCurrentColor();
    void SetFillNone();
    void SetFillGradient(std::string_view id);
    void SetFillOpacity(double v);
    void SetStrokeColor(const rgba8& color);
    void SetStrokeCurrentColor();
    void SetStrokeNone();
    void SetStrokeGradient(std::string_view id);
    void SetStrokeOpacity(double v);
    void SetStrokeWidth(double w);
    void SetLineCap(int cap);
    void SetLineJoin(int join);
    void SetMiterLimit(double m);
    void SetEvenOdd(bool evenOdd);
    void SetColor(const rgba8& color);
    void SetDash(std::vector<double> dash);
    void SetDashOffset(double offset);
    void SetVisible(bool visible);
    void SetGroup(int group);
    void SetClipOf(int clip);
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
    // Interprets SVG path data read through the tokenizer. A close moves the
    // current point back to the start of its subpath; the smooth curves
    // reflect the control point only after a curve of their own kind.
    void ParsePathData(path_data_tokenizer& tokenizer);

    // --- groups and clips ------------------------------------------------
    // A new group inside parent (-1: none); returns its index.
    int AddGroup(int parent, double opacity, int clip);
    // A new clip without outlines; returns its index.
    int AddClip();
    // Makes path (drawn no more) an outline of the clip.
    void AddClipOutline(int clip, unsigned path);
    size_t GroupCount() const { return m_groups.size(); }
    const group_record& Group(size_t i) const { return m_groups[i]; }
    group_record& Group(size_t i) { return m_groups[i]; }
    size_t ClipCount() const { return m_clips.size(); }
    const clip_record& Clip(size_t i) const { return m_clips[i]; }
    // Removes the last group, which nothing may name any more.
    void RemoveLastGroup() { m_groups.pop_back(); }
    path_style& PathStyle(unsigned i) { return m_attributes[i]; }

    // --- gradients -------------------------------------------------------
    void StartGradient(bool radial);
    // Creates a gradient and appends it, without making it current.
    gradient* AddGradient(bool radial);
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
    std::vector<group_record> m_groups;
    std::vector<clip_record> m_clips;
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
