// The points the drawing tools hand the item being drawn: a clicked point,
// and an outline section traced along another item.
#include "items/base/Item.h"

#include "items/base/ItemDrawingHelpers.h"
#include "records/ToolSettings.h"

#include <algorithm>

using Gdiplus::BYTE;
using Gdiplus::GraphicsPath;
using Gdiplus::PointF;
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
