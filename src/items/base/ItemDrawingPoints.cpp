// The points the drawing tools hand the item being drawn: a clicked point,
// and an outline section traced along another item.
#include "items/base/Item.h"

#include "items/base/ItemDrawingHelpers.h"
#include "records/ToolSettings.h"

#include <algorithm>

using Gdiplus::BYTE;
using Gdiplus::GraphicsPath;
using Gdiplus::PointF;
using Gdiplus::RectF;
using ItemDrawingDetail::IsBezierPoint;
using ItemDrawingDetail::NearBoth;

void CItem::AddDrawingPoint(const PointF& p)
{
    if (!HasPosition()) {
        m_position = p;
        m_recentPoints[0] = p;
        m_recentPointCount = 0;
        return;
    }
    const PointF last = GetLastPoint();
    if (NearBoth(p, last))
        return;
    GraphicsPath* path = GetPath();
    GraphicsPath* base = GetBasePath();
    if (!path)
        return;
    const CToolSettings* settings = GetToolSettings();
    const int pen = settings ? settings->PenType : CToolSettings::kPenLine;
    // A click on the start marker of an outline closes it: the base path
    // keeps its last corner.
    const bool onStart = IsClosedShape() && HitAnchor(p);
    if (base && !onStart)
        base->AddLine(last, p);
    switch (pen) {
    case CToolSettings::kPenBezier:
    case CToolSettings::kPenBezierFractal:
        // The segment waits for its handle; the release settles it.
        m_pendingBezier.Set(last, p, p, p);
        break;
    default:
        if (!m_strokePoints.empty())
            AddScaledLines(path, m_strokePoints, 1.0);
        else
            path->AddLine(last, p);
        break;
    }
}

bool CItem::SmoothFreehandPoint(const PointF& p, GraphicsPath* path, int endFrom)
{
    if (m_recentPointCount < 0 || m_recentPointCount > 3)
        m_recentPointCount = 0;
    m_recentPoints[++m_recentPointCount] = p;
    if (m_recentPointCount < 4)
        return false;
    PointF* q = m_recentPoints;
    const PointF& from = q[endFrom == 3 ? 3 : 2];
    q[3] = PointF((from.X + q[4].X) * 0.5f, (from.Y + q[4].Y) * 0.5f);
    if (path)
        path->AddBezier(q[0], q[1], q[2], q[3]);
    q[0] = q[3];
    q[1] = q[4];
    m_recentPointCount = 1;
    return true;
}

namespace {

// Keeps the first n points of the path; fewer than two empty it. The figure
// is open again where its end was taken off.
void KeepPoints(GraphicsPath& path, std::vector<PointF> points, std::vector<BYTE> types, size_t n)
{
    path.Reset();
    if (n < 2)
        return;
    points.resize(n);
    types.resize(n);
    types[n - 1] = BYTE(types[n - 1] & ~Gdiplus::PathPointTypeCloseSubpath);
    const GraphicsPath rest(points.data(), types.data(), int(n));
    path.AddPath(&rest, false);
}

// Drops the path's last segment: the last point of a line, the last three of
// a Bezier curve. Returns the segment's start (the new end).
PointF DropLastSegment(GraphicsPath& path)
{
    const std::vector<PointF> points = path.GetPoints();
    const std::vector<BYTE> types = path.GetTypes();
    const size_t n = std::min(points.size(), types.size());
    const size_t drop = IsBezierPoint(types[n - 1]) && n >= 4 ? 3 : 1;
    const PointF end = points[n - 1 - drop];
    KeepPoints(path, points, types, n - drop);
    return end;
}

// Drops the drawn path back to the corner start: a segment drawn with a
// fractal pen has many points between two corners of the base path.
void DropBackTo(GraphicsPath& path, const PointF& start)
{
    const std::vector<PointF> points = path.GetPoints();
    const std::vector<BYTE> types = path.GetTypes();
    const size_t n = std::min(points.size(), types.size());
    for (size_t i = n - 1; i-- > 0;)
        if (points[i].X == start.X && points[i].Y == start.Y) {
            KeepPoints(path, points, types, i + 1);
            return;
        }
    DropLastSegment(path);
}

}  // namespace

RectF CItem::UndoLastSegment()
{
    GraphicsPath* path = GetPath();
    GraphicsPath* base = GetBasePath();
    if (!path || !base || path->GetPointCount() < 2 || base->GetPointCount() < 2)
        return RectF(0, 0, 0, 0);
    RectF before = GetBounds(false);
    DropBackTo(*path, DropLastSegment(*base));
    m_pendingBezier.SetPoint(0, PointF(-1, -1));
    m_outlineDirty = true;
    RectF::Union(before, before, GetBounds(false));
    return before;
}

void CItem::AppendStrokePath(GraphicsPath* section, GraphicsPath* basePart, bool closing, bool trackBezier)
{
    if (!section || section->GetPointCount() == 0) {
        m_strokePath->Reset();
        return;
    }
    CommitStroke(section, basePart, closing, false);
    if (!trackBezier)
        return;
    // The last segment of the section becomes the curve the next Bezier
    // segment continues from.
    const std::vector<PointF> points = section->GetPoints();
    const std::vector<BYTE> types = section->GetTypes();
    const size_t n = std::min(points.size(), types.size());
    if (n >= 4 && IsBezierPoint(types[n - 1]))
        m_secondaryBezier.Set(points[n - 4], points[n - 3], points[n - 2], points[n - 1]);
    else if (n >= 2)
        m_secondaryBezier.Set(points[n - 2], points[n - 2], points[n - 1], points[n - 1]);
    m_pendingBezier.SetPoint(0, PointF(-1, -1));
}
