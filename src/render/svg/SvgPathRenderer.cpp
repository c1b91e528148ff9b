/*
 * Builds an SVG drawing in memory: the vertices of all paths go into one storage, and a style
 * record for each path remembers where its entries begin. The setters change the top of an
 * attribute stack, and that state reaches a path when EndPath copies it into the last record. A
 * path is therefore made by BeginPath, then setters and drawing calls, then EndPath. ParsePathData
 * turns path text into the same drawing calls, which measure relative coordinates from the last
 * stored vertex. Paths, groups and clips refer to one another by index, gradients are looked up by
 * id.
 */
#include "render/svg/SvgPathRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace agg::svg {

void FitArcRadii(double x0, double y0, double x, double y, double angle, double& rx, double& ry)
{
    rx = std::fabs(rx);
    ry = std::fabs(ry);
    // The negated comparisons also catch NaN. Zero or non-finite radii leave here with only their
    // sign removed, before they can reach the divisions below.
    if (!(rx > 0) || !(ry > 0) || !std::isfinite(rx) || !std::isfinite(ry))
        return;
    // Half the chord between the end points, then turned by -angle so that it lies along the axes
    // of the ellipse.
    const double hx = (x0 - x) / 2, hy = (y0 - y) / 2;
    const double px = std::cos(angle) * hx + std::sin(angle) * hy;
    const double py = -std::sin(angle) * hx + std::cos(angle) * hy;
    // Above 1 the ellipse cannot span the chord. From (0, 0) to (10, 0) with both radii 2, the
    // half chord is 5 and lambda is 25 / 4 = 6.25.
    const double lambda = (px * px) / (rx * rx) + (py * py) / (ry * ry);
    if (lambda > 1 && std::isfinite(lambda)) {
        // Lambda is a squared ratio, so its root scales the radii: 2.5 turns a radius of 2 into 5.
        // The tiny extra factor keeps the result just above the exact fit, where rounding could
        // otherwise leave it short.
        const double grow = std::sqrt(lambda) * (1 + 1e-9);
        rx *= grow;
        ry *= grow;
    }
}

// Each converter refers to the one before it instead of copying it, so the storage and the render
// transform must be declared before the converters, and later changes to either show up when the
// converters are next read. Stroke and fill chains branch after the counter, which therefore
// counts the vertices read by both.
path_renderer::path_renderer()
    : m_curved(m_storage),
      m_curvedCount(m_curved),
      m_curvedStroked(m_curvedCount),
      m_curvedStrokedTrans(m_curvedStroked, m_renderTransform),
      m_curvedTrans(m_curvedCount, m_renderTransform)
{
}

path_renderer::~path_renderer() = default;

// ---------------------------------------------------------------------------
// Attribute stack

void path_renderer::PushAttributes()
{
    if (m_stack.empty())
        m_stack.emplace_back();
    else
        m_stack.push_back(m_stack.back());
}

void path_renderer::PopAttributes()
{
    if (!m_stack.empty())
        m_stack.pop_back();
}

void path_renderer::BeginPath()
{
    PushAttributes();
    const unsigned total = m_storage.total_vertices();
    // Without a stop entry, reading one path would run on into the next. It also makes a relative
    // command at the start of the new path count from (0, 0), because RelativeOrigin ignores
    // entries that are not vertices. No second stop is added after an empty path.
    if (total > 0 && !is_stop(m_storage.command(total - 1)))
        m_storage.vertices().add_vertex(0, 0, path_cmd_stop);
    path_style record = m_stack.back();
    // Read after the stop entry has been added: if the previous path fills entries 0 to 4, the
    // stop is entry 5 and this path begins at 6. The style copied with it is provisional, as
    // EndPath overwrites it.
    record.first_vertex = m_storage.total_vertices();
    m_attributes.push_back(std::move(record));
}

void path_renderer::EndPath()
{
    if (m_attributes.empty() || m_stack.empty())
        return;
    // The last record is the one completed, so BeginPath and EndPath pairs cannot be nested. The
    // whole style is replaced and only first_vertex is carried over, since the stack's copy does
    // not know where the path starts.
    path_style& record = m_attributes.back();
    const unsigned first = record.first_vertex;
    record = m_stack.back();
    record.first_vertex = first;
    PopAttributes();
}

unsigned path_renderer::PathEnd(unsigned i) const
{
    // The range of a path that is not the last includes the stop entry that separates it from its
    // successor.
    if (i + 1 < m_attributes.size())
        return m_attributes[i + 1].first_vertex;
    return m_storage.total_vertices();
}

// ---------------------------------------------------------------------------
// Setters

void path_renderer::SetFillColor(const rgba8& color)
{
    if (path_style* s = Top()) {
        s->fill_color = color;
        s->fill_on = true;
        s->fill_current = false;
        s->fill_gradient.clear();
    }
}

void path_renderer::SetFillCurrentColor()
{
    // Only a flag is set and the colour is not copied, so a SetColor that comes later, on this
    // record or on one pushed from it, still decides the paint.
    if (path_style* s = Top()) {
        s->fill_on = true;
        s->fill_current = true;
        s->fill_gradient.clear();
    }
}

// Colour and gradient id stay in the record; only the switch changes.
void path_renderer::SetFillNone()
{
    if (path_style* s = Top())
        s->fill_on = false;
}

void path_renderer::SetFillGradient(std::string_view id)
{
    if (path_style* s = Top()) {
        s->fill_gradient = id;
        s->fill_on = true;
        s->fill_current = false;
    }
}

namespace {

// An opacity held to [0, 1]; NaN counts as 0.
double Unit(double v)
{
    return v > 0 ? std::min(v, 1.0) : 0.0;
}

}  // namespace

void path_renderer::SetFillOpacity(double v)
{
    if (path_style* s = Top())
        s->fill_opacity = Unit(v);
}

void path_renderer::SetStrokeColor(const rgba8& color)
{
    if (path_style* s = Top()) {
        s->stroke_color = color;
        s->stroke_on = true;
        s->stroke_current = false;
        s->stroke_gradient.clear();
    }
}

void path_renderer::SetStrokeCurrentColor()
{
    if (path_style* s = Top()) {
        s->stroke_on = true;
        s->stroke_current = true;
        s->stroke_gradient.clear();
    }
}

void path_renderer::SetStrokeNone()
{
    if (path_style* s = Top())
        s->stroke_on = false;
}

void path_renderer::SetStrokeGradient(std::string_view id)
{
    if (path_style* s = Top()) {
        s->stroke_gradient = id;
        s->stroke_on = true;
        s->stroke_current = false;
    }
}

void path_renderer::SetStrokeOpacity(double v)
{
    if (path_style* s = Top())
        s->stroke_opacity = Unit(v);
}

void path_renderer::SetStrokeWidth(double w)
{
    if (path_style* s = Top())
        s->stroke_width = w;
}

void path_renderer::SetLineCap(int cap)
{
    if (path_style* s = Top())
        s->line_cap = cap;
}

void path_renderer::SetLineJoin(int join)
{
    if (path_style* s = Top())
        s->line_join = join;
}

void path_renderer::SetMiterLimit(double m)
{
    if (path_style* s = Top())
        s->miter_limit = m;
}

void path_renderer::SetEvenOdd(bool evenOdd)
{
    if (path_style* s = Top())
        s->even_odd = evenOdd;
}

void path_renderer::SetColor(const rgba8& color)
{
    if (path_style* s = Top())
        s->color = color;
}

void path_renderer::SetDash(std::vector<double> dash)
{
    if (path_style* s = Top())
        s->dash = std::move(dash);
}

void path_renderer::SetDashOffset(double offset)
{
    if (path_style* s = Top())
        s->dash_offset = std::isfinite(offset) ? offset : 0.0;
}

void path_renderer::SetVisible(bool visible)
{
    if (path_style* s = Top())
        s->visible = visible;
}

void path_renderer::SetGroup(int group)
{
    if (path_style* s = Top())
        s->group = group;
}

void path_renderer::SetClipOf(int clip)
{
    if (path_style* s = Top())
        s->clip_of = clip;
}

// The index stays valid while groups are added, but a reference obtained from Group() may not,
// because the vector can move its elements.
int path_renderer::AddGroup(int parent, double opacity, int clip)
{
    group_record g;
    g.parent = parent;
    g.opacity = Unit(opacity);
    g.clip = clip;
    m_groups.push_back(g);
    return static_cast<int>(m_groups.size() - 1);
}

int path_renderer::AddClip()
{
    m_clips.emplace_back();
    return static_cast<int>(m_clips.size() - 1);
}

// Links both ways: the path names its clip and the clip lists the path. Call it after the path's
// EndPath, which would otherwise replace clip_of with the value from the stack. Unknown indices
// are ignored.
void path_renderer::AddClipOutline(int clip, unsigned path)
{
    if (clip < 0 || size_t(clip) >= m_clips.size() || path >= m_attributes.size())
        return;
    m_attributes[path].clip_of = clip;
    m_clips[size_t(clip)].paths.push_back(path);
}

void path_renderer::MultiplyOpacity(double v)
{
    if (path_style* s = Top()) {
        // Kept finite, so that no product of nested opacities becomes NaN.
        const double product = s->opacity * v;
        // The product is not held to [0, 1] here, so factors 2 and 0.5 give 1, whereas clamping
        // after each step would give 0.5. An infinite product becomes 1e300, which a later factor
        // of 0 still turns into 0.
        s->opacity = std::isnan(product) ? 0.0 : std::clamp(product, -1e300, 1e300);
    }
}

// The reference points into the stack, so it must not be kept across a push or pop. The scratch
// matrix is reset on each call so that nothing written to it earlier carries over.
trans_affine& path_renderer::GetTransform()
{
    if (path_style* s = Top())
        return s->transform;
    m_scratchTransform.reset();
    return m_scratchTransform;
}

// ---------------------------------------------------------------------------
// Path building

void path_renderer::RelativeOrigin(bool relative, double& dx, double& dy) const
{
    dx = dy = 0;
    if (!relative || m_storage.total_vertices() == 0)
        return;
    double x = 0, y = 0;
    // A stop or a closing entry is not a position, so after one of these the offset stays (0, 0).
    if (is_vertex(m_storage.last_vertex(&x, &y))) {
        dx = x;
        dy = y;
    }
}

void path_renderer::MoveTo(double x, double y, bool relative)
{
    double dx, dy;
    RelativeOrigin(relative, dx, dy);
    m_storage.move_to(x + dx, y + dy);
}

void path_renderer::LineTo(double x, double y, bool relative)
{
    double dx, dy;
    RelativeOrigin(relative, dx, dy);
    m_storage.line_to(x + dx, y + dy);
}

void path_renderer::HorizontalLineTo(double x, bool relative)
{
    if (m_storage.total_vertices() == 0)
        return;
    double lx = 0, ly = 0;
    m_storage.last_vertex(&lx, &ly);
    m_storage.line_to(relative ? lx + x : x, ly);
}

void path_renderer::VerticalLineTo(double y, bool relative)
{
    if (m_storage.total_vertices() == 0)
        return;
    double lx = 0, ly = 0;
    m_storage.last_vertex(&lx, &ly);
    m_storage.line_to(lx, relative ? ly + y : y);
}

void path_renderer::QuadraticTo(double x1, double y1, double x, double y, bool relative)
{
    double dx, dy;
    RelativeOrigin(relative, dx, dy);
    m_storage.curve3(x1 + dx, y1 + dy, x + dx, y + dy);
}

// The storage derives the control point by mirroring the previous one about the current point:
// control (5, 5) and current point (10, 0) give (15, -5). It does so after a curve of either kind,
// so ParsePathData calls this only after a quadratic.
void path_renderer::SmoothQuadraticTo(double x, double y, bool relative)
{
    double dx, dy;
    RelativeOrigin(relative, dx, dy);
    m_storage.curve3(x + dx, y + dy);
}

void path_renderer::CubicTo(double x1, double y1, double x2, double y2, double x, double y, bool relative)
{
    double dx, dy;
    RelativeOrigin(relative, dx, dy);
    m_storage.curve4(x1 + dx, y1 + dy, x2 + dx, y2 + dy, x + dx, y + dy);
}

void path_renderer::SmoothCubicTo(double x2, double y2, double x, double y, bool relative)
{
    double dx, dy;
    RelativeOrigin(relative, dx, dy);
    m_storage.curve4(x2 + dx, y2 + dy, x + dx, y + dy);
}

void path_renderer::ArcTo(double rx, double ry, double angle, bool largeArc, bool sweep, double x, double y,
                          bool relative)
{
    double dx, dy;
    RelativeOrigin(relative, dx, dy);
    x += dx;
    y += dy;
    // Negative radii count by their size, and radii too small to reach the
    // end point grow in proportion until they do (the storage's own arc
    // gives up and draws a line when they are far too small).
    const double a = angle * pi / 180.0;
    // The fit needs a start point, so it is skipped when the last entry is not a vertex. The end
    // point must already be absolute here, as the start point is.
    double x0 = 0, y0 = 0;
    if (m_storage.total_vertices() > 0 && is_vertex(m_storage.last_vertex(&x0, &y0)))
        FitArcRadii(x0, y0, x, y, a, rx, ry);
    m_storage.arc_to(rx, ry, a, largeArc, sweep, x, y);
}

void path_renderer::CloseSubpath()
{
    m_storage.close_polygon();
}

void path_renderer::ParsePathData(path_data_tokenizer& tok)
{
    char previous = 0;
    // Where the subpath being read began: a close returns there.
    double startX = 0, startY = 0;
    auto current = [this](double& x, double& y) {
        x = y = 0;
        if (m_storage.total_vertices() > 0 && is_vertex(m_storage.last_vertex(&x, &y)))
            return true;
        return false;
    };
    while (tok.Next()) {
        const char cmd = tok.LastCommand();
        // False when the numbers repeat the preceding command without a new letter. In "M 0 0 10 0
        // 10 10" the first pair moves and the other two draw lines.
        const bool newCommand = tok.ReadCommand();
        const bool rel = cmd >= 'a' && cmd <= 'z';
        double v[7];
        // The tokenizer has already read the first number when the loop body starts, so only the
        // remaining n - 1 are fetched.
        auto numbers = [&](int n) {
            v[0] = tok.LastNumber();
            for (int i = 1; i < n; ++i)
                v[i] = tok.NextNumber(cmd);
        };
        const char upper = rel ? char(cmd - 'a' + 'A') : cmd;
        const char previousUpper = previous >= 'a' && previous <= 'z' ? char(previous - 'a' + 'A') : previous;
        switch (upper) {
        case 'M':
            numbers(2);
            // Pairs after the first of a moveto (no letter of their own)
            // are lines.
            if (!newCommand && previousUpper == 'M') {
                LineTo(v[0], v[1], rel);
            } else {
                MoveTo(v[0], v[1], rel);
                // Read back from the storage rather than taken from v, because a relative moveto
                // holds only an offset.
                current(startX, startY);
            }
            break;
        case 'L':
            numbers(2);
            LineTo(v[0], v[1], rel);
            break;
        case 'H':
            numbers(1);
            HorizontalLineTo(v[0], rel);
            break;
        case 'V':
            numbers(1);
            VerticalLineTo(v[0], rel);
            break;
        case 'C':
            numbers(6);
            CubicTo(v[0], v[1], v[2], v[3], v[4], v[5], rel);
            break;
        case 'S':
            numbers(4);
            // The storage would mirror the control point of a quadratic too, so the kind of the
            // previous command is checked here. Case does not matter: "c" followed by "S" is still
            // mirrored.
            if (previousUpper == 'C' || previousUpper == 'S') {
                SmoothCubicTo(v[0], v[1], v[2], v[3], rel);
            } else {
                double x, y;
                // The current point serves as the first control point. It is absolute already, so
                // the offset is added by hand to the other points and CubicTo is called as
                // absolute; passing rel would shift the control point twice. Without a current
                // point the curve is dropped.
                if (current(x, y))
                    CubicTo(x, y, v[0] + (rel ? x : 0), v[1] + (rel ? y : 0), v[2] + (rel ? x : 0),
                            v[3] + (rel ? y : 0));
            }
            break;
        case 'Q':
            numbers(4);
            QuadraticTo(v[0], v[1], v[2], v[3], rel);
            break;
        case 'T':
            numbers(2);
            if (previousUpper == 'Q' || previousUpper == 'T') {
                SmoothQuadraticTo(v[0], v[1], rel);
            } else {
                double x, y;
                if (current(x, y))
                    QuadraticTo(x, y, v[0] + (rel ? x : 0), v[1] + (rel ? y : 0));
            }
            break;
        case 'A': {
            // The flags are single digits that need no separator.
            v[0] = tok.LastNumber();
            v[1] = tok.NextNumber(cmd);
            v[2] = tok.NextNumber(cmd);
            const bool largeArc = tok.NextFlag();
            const bool sweep = tok.NextFlag();
            v[5] = tok.NextNumber(cmd);
            v[6] = tok.NextNumber(cmd);
            ArcTo(v[0], v[1], v[2], largeArc, sweep, v[5], v[6], rel);
            break;
        }
        case 'Z':
            CloseSubpath();
            // The closing entry is not a vertex, so this absolute move restores a current point.
            // After "M 10 10 h 5 v 5 z", "l 5 0" then ends at (15, 10); without the move it would
            // end at (5, 0).
            MoveTo(startX, startY);
            break;
        default:
            break;  // F, P and numbers before the first command
        }
        previous = cmd;
    }
}

// ---------------------------------------------------------------------------
// Gradients

void path_renderer::StartGradient(bool radial)
{
    // An unfinished gradient is only reported. It stays in the list, but EndGradient will no
    // longer reach it to call Finish.
    if (m_currentGradient && m_messages)
        std::fprintf(stderr, "path_renderer::StartGradient() - ERROR: previous gradient (%s) not finished!\n",
                     m_currentGradient->GetId().c_str());
    if (radial)
        m_gradients.push_back(std::make_unique<radial_gradient>());
    else
        m_gradients.push_back(std::make_unique<linear_gradient>());
    // A non-owning pointer. It survives growth of the list, since the vector moves the unique_ptrs
    // and not the gradients themselves.
    m_currentGradient = m_gradients.back().get();
}

gradient* path_renderer::AddGradient(bool radial)
{
    if (radial)
        m_gradients.push_back(std::make_unique<radial_gradient>());
    else
        m_gradients.push_back(std::make_unique<linear_gradient>());
    return m_gradients.back().get();
}

void path_renderer::EndGradient()
{
    if (m_currentGradient)
        m_currentGradient->Finish();
    else if (m_messages)
        std::fprintf(stderr, "path_renderer::EndGradient() - ERROR: no gradient started!\n");
    m_currentGradient = nullptr;
}

gradient* path_renderer::FindGradient(std::string_view id) const
{
    // Searches in order of creation and includes a gradient that has been started but not yet
    // ended.
    for (const auto& g : m_gradients)
        if (g->GetId() == id)
            return g.get();
    return nullptr;
}

}  // namespace agg::svg
