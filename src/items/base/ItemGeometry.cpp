// The item base's geometry queries: centre, point count and last point,
// bounds in their several senses, the area drawn beyond the outline, the
// render cache, and the path helpers the item types share (widening branches,
// finding the anchor that owns a point, labelling the cells of a grid, the
// arcs dragged out from a centre).
#include "items/base/Item.h"
#include "items/base/ItemArcs.h"

#include "records/ItemTypes.h"

#include <clipper.hpp>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

using Gdiplus::GraphicsPath;
using Gdiplus::PointF;
using Gdiplus::RectF;

namespace {

bool IsEmptyForUnion(const RectF& r)
{
    return r.Width == 0 || r.Height == 0;
}

// (float)(int)v, with v brought into the int range first.
float TruncateToIntFloat(double v)
{
    if (!std::isfinite(v))
        return 0;
    v = std::clamp(v, double(std::numeric_limits<int>::min()), double(std::numeric_limits<int>::max()));
    return static_cast<float>(static_cast<int>(v));
}

}  // namespace

RectF CItem::UnionRects(const RectF& a, const RectF& b)
{
    if (IsEmptyForUnion(a))
        return b;
    if (IsEmptyForUnion(b))
        return a;
    const float left = std::min(a.X, b.X);
    const float top = std::min(a.Y, b.Y);
    const float right = std::max(a.X + a.Width, b.X + b.Width);
    const float bottom = std::max(a.Y + a.Height, b.Y + b.Height);
    return RectF(left, top, right - left, bottom - top);
}

// --- Centre, points ---------------------------------------------------------

PointF CItem::GetCenter(GraphicsPath* path)
{
    if (!path)
        path = GetPath();
    if (!path)
        return PointF(-1, -1);
    // The centre takes a polygon union: it is kept until the path changes.
    GeometryCache& cache = m_geometryCache;
    if (cache.centreStamp == path->GetChangeStamp() && cache.centreKind == m_geometryKind)
        return cache.centre;
    cache.centre = ComputeCenter(path);
    cache.centreStamp = path->GetChangeStamp();
    cache.centreKind = m_geometryKind;
    return cache.centre;
}

PointF CItem::ComputeCenter(GraphicsPath* path)
{

    const GraphicsPath* area = path;
    GraphicsPath widened(Gdiplus::FillModeAlternate);
    if (m_geometryKind == GEOMETRY_OPEN) {
        // An open path has no area of its own: short figures become bands.
        AppendWidenedOpenFigures(path, widened);
        area = &widened;
    }

    PointF centre;
    if (GetPathCentroid(area, centre))
        return centre;

    // No area at all: the middle of the first and the last point.
    const int count = area->GetPointCount();
    if (count <= 0)
        return PointF(-1, -1);
    const std::vector<PointF> points = area->GetPoints();
    if (points.empty())
        return PointF(-1, -1);
    const PointF& first = points.front();
    const PointF& last = points.back();
    return PointF(static_cast<float>((double(first.X) + last.X) * 0.5),
                  static_cast<float>((double(first.Y) + last.Y) * 0.5));
}

int CItem::GetPointCount()
{
    GraphicsPath* path = GetPath();
    if (!path)
        return 0;
    const int count = path->GetPointCount();
    if (count == 0)
        return HasPosition() ? 1 : 0;
    return count;
}

PointF CItem::GetLastPoint()
{
    const int count = GetPointCount();
    if (count >= 2) {
        PointF last(-1, -1);
        GetPath()->GetLastPoint(&last);
        return last;
    }
    if (count == 1)
        return m_position;
    return PointF(-1, -1);
}

void CItem::AppendPathTo(GraphicsPath* out, bool)
{
    GraphicsPath* path = GetPath();
    if (out && path)
        out->AddPath(path, false);
}

void CItem::AppendMeasuredOutline(GraphicsPath* out)
{
    if (GraphicsPath* path = GetPath())
        out->AddPath(path, false);
}

// --- Bounds -----------------------------------------------------------------

RectF CItem::GetSelectionBoxRect()
{
    return m_selectionBox.GetBounds(m_angle);
}

RectF CItem::GetOutlineBounds(bool unrotated)
{
    if (m_geometryKind != GEOMETRY_OPEN && m_geometryKind != GEOMETRY_CLOSED &&
        !GetItemTypeRow(ItemType(m_type)).areaOutline)
        return GetBounds(unrotated);

    GraphicsPath* path = GetPath();
    if (!path)
        return RectF(0, 0, 0, 0);
    // Not turned, the item's unrotated bounds are its bounds: one entry
    // (and no centre) serves both.
    if (m_angle == 0)
        unrotated = false;
    // Kept until the path, the angle or the centre turned about changes.
    GeometryCache::Bounds& cached = m_geometryCache.outline[unrotated ? 1 : 0];
    const PointF centre = unrotated ? GetCenter(nullptr) : PointF(0, 0);
    const double angle = unrotated ? double(m_angle) : 0.0;
    if (cached.stamp == path->GetChangeStamp() && cached.angle == angle && cached.centre.X == centre.X &&
        cached.centre.Y == centre.Y)
        return cached.bounds;
    std::unique_ptr<GraphicsPath> flat(path->Clone());
    flat->Flatten(nullptr, 0.25f);
    if (unrotated) {
        const std::unique_ptr<Gdiplus::Matrix> back = MakeRotation(-m_angle, centre);
        flat->Transform(back.get());
    }
    RectF bounds(0, 0, 0, 0);
    flat->GetBounds(&bounds);
    cached = {path->GetChangeStamp(), angle, centre, bounds};
    return bounds;
}

bool CItem::PathCoversArea(const GraphicsPath& path)
{
    // A new fill rule moves the stamp too.
    GeometryCache& cache = m_geometryCache;
    if (cache.coverStamp != path.GetChangeStamp()) {
        // A rectangle around the whole outline asks only whether it covers.
        RectF around = GetOutlineBounds(false);
        around.Inflate(2, 2);
        cache.covers = PathIntersectsRect(&path, around);
        cache.coverStamp = path.GetChangeStamp();
    }
    return cache.covers;
}

RectF CItem::GetTotalBounds()
{
    return GetBounds(false);
}

void CItem::AddDrawnExtent(RectF& r)
{
    if (m_autoLabelRect.Width != 0 && m_autoLabelRect.Height != 0) {
        r = UnionRects(r, m_autoLabelRect);
        r.Inflate(1, 1);
    }
    const RectF extra = GetExtraExtent();
    if (extra.Width != 0 && extra.Height != 0)
        r = UnionRects(r, extra);
}

RectF CItem::GetDrawnBounds(bool measure)
{
    if (measure) {
        // The bitmap only gives Draw something to draw on; what counts is the
        // extent Draw records.
        Gdiplus::Bitmap bitmap(1, 1, Gdiplus::PixelFormat32bppARGB);
        Gdiplus::Graphics graphics(&bitmap);
        Draw(&graphics, true, false, 1.0);
    }
    RectF e = m_drawnExtent;
    if (e.Width == 0 && e.Height == 0)
        return e;
    const double margin = 10.0 * m_viewContext.Scale + 2.0 * GetStrokeWidth();
    if (!std::isfinite(margin))
        return e;
    const float m = static_cast<float>(margin);
    return RectF(e.X - m, e.Y - m, e.Width + 2 * m, e.Height + 2 * m);
}

// --- Render cache -----------------------------------------------------------

void CItem::UpdateRenderCache(bool quick, const RectF& clip)
{
    if (!m_renderCacheSlot)
        return;
    Gdiplus::Bitmap*& bitmap = *m_renderCacheSlot;

    const RectF b = GetBounds(false);
    const double width = std::ceil(double(b.Width));
    const double height = std::ceil(double(b.Height));
    // Within the layer's size guard, or no cache at all (an item too large
    // to cache draws nothing from the cache).
    const bool sizeUsable = Gdiplus::Bitmap::IsAllocatable(width, height);
    const int w = sizeUsable ? static_cast<int>(width) : 0;
    const int h = sizeUsable ? static_cast<int>(height) : 0;

    bool clipEmpty = clip.Width == 0 || clip.Height == 0;
    if (bitmap && !clipEmpty && static_cast<int>(bitmap->GetWidth()) == w && static_cast<int>(bitmap->GetHeight()) == h) {
        // Reused: only the clip is redrawn.
    } else {
        // A new bitmap (transparent from the start) is drawn whole.
        clipEmpty = true;
        delete bitmap;
        bitmap = nullptr;
        if (!sizeUsable)
            return;
        auto created = std::make_unique<Gdiplus::Bitmap>(w, h, Gdiplus::PixelFormat32bppPARGB);
        if (created->GetLastStatus() != Gdiplus::Ok)
            return;
        bitmap = created.release();
    }

    Gdiplus::Graphics graphics(bitmap);
    SetGraphicsQuality(&graphics, m_viewContext.PreviewQuality);
    RectF area(0, 0, static_cast<float>(w), static_cast<float>(h));
    if (!clipEmpty && clip.Width < b.Width && clip.Height < b.Height)
        area = RectF(TruncateToIntFloat(-double(b.X)) + clip.X, TruncateToIntFloat(-double(b.Y)) + clip.Y, clip.Width,
                     clip.Height);
    else
        m_pictureOffPlace = false;
    graphics.SetClip(area, Gdiplus::CombineModeReplace);
    if (!clipEmpty)
        graphics.Clear(Gdiplus::Color(0x00FFFFFF));
    Draw(&graphics, quick, true, 1.0);
}

void CItem::DrawCached(Gdiplus::Graphics* graphics)
{
    if (!m_show || !graphics)
        return;
    const RectF bounds = GetBounds(false);
    if (m_renderCacheSlot && !*m_renderCacheSlot) {
        InvalidateGeometry();
        UpdateRenderCache(false, RectF(0, 0, 0, 0));
    }
    Gdiplus::Bitmap* bitmap = m_renderCacheSlot ? *m_renderCacheSlot : nullptr;
    if (!bitmap)
        return;
    const float w = static_cast<float>(bitmap->GetWidth());
    const float h = static_cast<float>(bitmap->GetHeight());
    graphics->DrawImage(bitmap, RectF(bounds.X, bounds.Y, w, h), 0, 0, w, h, Gdiplus::UnitPixel);
}

bool CItem::GetCachedPictureRect(RectF& out)
{
    Gdiplus::Bitmap* bitmap = m_renderCacheSlot ? *m_renderCacheSlot : nullptr;
    if (!bitmap)
        return false;
    const RectF bounds = GetBounds(false);
    out = RectF(bounds.X, bounds.Y, static_cast<float>(bitmap->GetWidth()), static_cast<float>(bitmap->GetHeight()));
    return true;
}

// --- Branch outlines ----------------------------------------------------------

void CItem::WidenBranches(GraphicsPath* out, const std::vector<float>& widths, Gdiplus::Pen* pen)
{
    GraphicsPath* path = GetPath();
    if (!out || !pen || !path)
        return;
    Gdiplus::GraphicsPathIterator iterator(path);
    GraphicsPath figure;
    Gdiplus::BOOL closed = 0;
    size_t index = 0;
    for (int count = iterator.NextSubpath(&figure, &closed); count > 0;
         count = iterator.NextSubpath(&figure, &closed), ++index) {
        // Widths come from files: a branch without a usable entry takes the
        // item's stroke width.
        double width = index < widths.size() ? double(widths[index]) : -1;
        if (!std::isfinite(width) || width <= 0)
            width = GetStrokeWidth();
        pen->SetWidth(static_cast<Gdiplus::REAL>(width));
        BuildStrokeOutline(&figure, pen, false, 0.25);
        out->AddPath(&figure, false);
    }
}

void CItem::WidenBranchesMerged(GraphicsPath* out, const std::vector<float>& widths, Gdiplus::Pen* pen)
{
    WidenBranches(out, widths, pen);
    if (out)
        MergePathFigures(out, ClipperLib::pftPositive, false, 0.25);
}

// --- Outline directions at marked points -------------------------------------------

void CItem::PairOutlineFigures(std::vector<std::vector<double>>& out, const GraphicsPath* a, const GraphicsPath* b)
{
    std::vector<std::vector<PointF>> outline, marks;
    std::vector<std::vector<Gdiplus::BYTE>> outlineTypes;
    SplitPathFigures(a, outline, &outlineTypes);
    SplitPathFigures(b, marks, nullptr);
    if (marks.empty() || marks.size() != outline.size())
        return;
    for (size_t f = 0; f < marks.size(); ++f) {
        out.emplace_back();
        CollectOutlineAngles(out.back(), outline[f], outlineTypes[f], marks[f]);
    }
}

void CItem::CollectOutlineAngles(std::vector<double>& out, const std::vector<PointF>& points,
                                 const std::vector<Gdiplus::BYTE>& types, const std::vector<PointF>& marks)
{
    const int n = static_cast<int>(std::min(points.size(), types.size()));
    auto at = [&](int k) { return points[static_cast<size_t>(k)]; };
    auto isBezier = [&](int k) {
        return k >= 0 && k < n && (types[static_cast<size_t>(k)] & Gdiplus::PathPointTypePathTypeMask) ==
                                      Gdiplus::PathPointTypeBezier;
    };
    // Marks stand on anchors: Bezier handles are passed over.
    std::vector<bool> anchor(static_cast<size_t>(n), true);
    for (int k = 0, run = 0; k < n; ++k) {
        run = isBezier(k) ? run + 1 : 0;
        anchor[static_cast<size_t>(k)] = run % 3 == 0;
    }
    int from = 0;
    for (const PointF& mark : marks) {
        int k = from;
        while (k < n && !(anchor[static_cast<size_t>(k)] && at(k) == mark))
            ++k;
        if (k >= n)
            return;
        from = k;
        // The segment leaving the mark (arriving, at the figure's last
        // point). Where a curve's end handle lies on its end the direction
        // there is taken a little inside the curve.
        CBezierSegment segment;
        double t = 0;
        if (k < n - 1 && isBezier(k + 1) && k + 3 < n) {
            segment.Set(at(k), at(k + 1), at(k + 2), at(k + 3));
            if (k == 0 && GetDistance(at(k + 2), at(k + 3)) <= 1)
                t = 0.02;
        } else if (k < n - 1) {
            segment.Set(at(k), at(k), at(k + 1), at(k + 1));
        } else if (k >= 3 && isBezier(k)) {
            segment.Set(at(k - 3), at(k - 2), at(k - 1), at(k));
            t = GetDistance(at(k - 1), at(k)) <= 5 ? 0.98 : 1;
        } else if (k > 0) {
            segment.Set(at(k - 1), at(k - 1), at(k), at(k));
            t = 1;
        } else {
            segment.Set(at(k), at(k), at(k), at(k));  // a figure of one point has no direction
        }
        out.push_back(segment.GetTangentAngle(t));
    }
}

// --- Anchors and grid cells ---------------------------------------------------

int CItem::FindAnchorIndex(const PointF* points, const Gdiplus::BYTE* types, int count, const PointF& p, int from)
{
    from = std::max(from, 0);
    if (!points || !types || from >= count)
        return -1;
    const int found = FindPointIndex(points + from, count - from, p);
    if (found < 0)
        return -1;
    const int i = from + found;
    auto kind = [types](int k) { return types[k] & Gdiplus::PathPointTypePathTypeMask; };
    if (kind(i) != Gdiplus::PathPointTypeBezier)
        return i;
    int n = i - 1;
    while (n >= 0 && kind(n) != Gdiplus::PathPointTypeStart && kind(n) != Gdiplus::PathPointTypeLine)
        --n;
    switch ((i - n) % 3) {
    case 0:
        return i;  // an anchor of the Bezier run
    case 1:
        return i - 1;  // first control point: the anchor before it
    default:
        // Second control point: the anchor after it (a run cut short has
        // none; the point itself stands in).
        return i + 1 < count ? i + 1 : i;
    }
}

void CItem::FloodFillCells(std::vector<std::vector<GridCell>>& grid, int row, int column, int label)
{
    // The recursive fill walks a run along the row and, for each cell it
    // labels, fills from the cell above, the cell below and the cell to the
    // left, in that order. Each frame here is one such call: the cell its
    // run has reached and how far it has got with that cell.
    struct Frame {
        int row;
        int column;
        int step;  // 0 test and label, 1 above, 2 below, 3 left, then the next column
    };
    auto fits = [&grid](int r, int c) {
        if (r < 0 || c < 0 || static_cast<size_t>(r) >= grid.size())
            return false;
        const std::vector<GridCell>& cells = grid[static_cast<size_t>(r)];
        return static_cast<size_t>(c) < cells.size() && cells[static_cast<size_t>(c)].inside &&
               cells[static_cast<size_t>(c)].label == -1;
    };

    std::vector<Frame> stack;
    if (row >= 0 && column >= 0)
        stack.push_back({row, column, 0});
    while (!stack.empty()) {
        Frame& frame = stack.back();
        const int r = frame.row;
        const int c = frame.column;
        switch (frame.step) {
        case 0:
            if (!fits(r, c)) {
                stack.pop_back();
                break;
            }
            grid[static_cast<size_t>(r)][static_cast<size_t>(c)].label = label;
            frame.step = 1;
            if (r - 1 >= 0)
                stack.push_back({r - 1, c, 0});
            break;
        case 1:
            frame.step = 2;
            stack.push_back({r + 1, c, 0});
            break;
        case 2:
            frame.step = 3;
            if (c - 1 >= 0)
                stack.push_back({r, c - 1, 0});
            break;
        default:
            frame.column = c + 1;
            frame.step = 0;
            break;
        }
    }
}

void ItemArcs::AddPieFromDrag(GraphicsPath* path, const PointF& radius, const PointF& centre, bool fromCentre,
                              double start, double sweep, double ratio, double& width, double& height)
{
    if (!(ratio > 0) || !std::isfinite(ratio))
        ratio = 1.0;
    const double dx = std::fabs(double(radius.X) - centre.X);
    const double dy = std::fabs(double(radius.Y) - centre.Y);
    double h = dy;
    double w = h / ratio;
    if (w > dx) {
        w = dx;
        h = ratio * w;
    }
    RectF box;
    if (fromCentre) {
        box = RectF(float(centre.X - w), float(centre.Y - h), float(2 * w), float(2 * h));
    } else {
        const double x = radius.X < centre.X ? centre.X - w : centre.X;
        const double y = radius.Y < centre.Y ? centre.Y - h : centre.Y;
        box = RectF(float(x), float(y), float(w), float(h));
    }
    width = box.Width;
    height = box.Height;
    if (!path)
        return;
    constexpr double kDegrees = 180.0 / std::numbers::pi;
    const double sweepDegrees = sweep * kDegrees;
    if (std::fabs(sweepDegrees) >= 359.0) {
        path->AddArc(box, float(start * kDegrees), sweepDegrees < 0 ? -360.0f : 360.0f);
        path->CloseFigure();
    } else {
        path->AddArc(box, float(start * kDegrees), float(sweepDegrees));
    }
}
