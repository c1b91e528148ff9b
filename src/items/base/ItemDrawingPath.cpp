// The preview of what is being drawn, the click that commits a pending
// fractal segment, and finishing a drawn figure.
//
// On every mouse move the item types' drawing code asks for the pending
// segment from the draw point (the anchor the segment starts from) to the
// mouse, in the shape of the pen: a dragged shape, a fractal edge, a Bezier
// curve with its handles, a Bezier fractal or a line. The work per move
// depends on the pending segment only: nothing here walks the outline drawn
// so far. A click commits the pending segment with the fractal variant
// current at that moment and starts a fresh ring.
//
// Fractal values come from the document's engine: the preview reaches it
// through the item's view context, the clicks and the finish are handed it by
// the view. Without one, segments that have no values yet are laid straight.
#include "items/base/Item.h"

#include "records/ItemTypes.h"
#include "items/base/ItemDrawingHelpers.h"
#include "records/ToolSettings.h"

#include <algorithm>
#include <cmath>

using Gdiplus::BYTE;
using Gdiplus::GraphicsPath;
using Gdiplus::PointF;
using ItemDrawingDetail::DrawHandlePair;
using ItemDrawingDetail::IsBezierPoint;
using ItemDrawingDetail::NearBoth;
using ItemDrawingDetail::Scaled;

namespace {

CBezierSegment CurveOf(const PointF& p0, const PointF& p1, const PointF& p2, const PointF& p3)
{
    CBezierSegment curve;
    curve.Set(p0, p1, p2, p3);
    return curve;
}

// The curve in device units (for the guide line).
CBezierSegment ScaledCurve(const CBezierSegment& curve, double factor)
{
    return CurveOf(Scaled(curve.GetPoint(0), factor), Scaled(curve.GetPoint(1), factor),
                     Scaled(curve.GetPoint(2), factor), Scaled(curve.GetPoint(3), factor));
}

void DrawGuideCurve(Gdiplus::Graphics* g, const CBezierSegment& curve)
{
    if (!g)
        return;
    Gdiplus::Pen red(Gdiplus::Color(0xFFFF0000), 1);
    g->DrawBezier(&red, curve.GetPoint(0), curve.GetPoint(1), curve.GetPoint(2), curve.GetPoint(3));
}

}  // namespace

// --- The preview ------------------------------------------------------------------

void CItem::BuildDrawingPath(Gdiplus::Graphics* g, GraphicsPath* path, const CToolSettings& settings, bool useZoom,
                             const PointF& mouse, double zoom)
{
    if (!path)
        return;
    std::mt19937* random = m_viewContext.Random;
    const double scale = useZoom ? zoom : 1.0;
    PointF m = mouse;
    if (mouse.X == -1 && mouse.Y == -1) {
        if (GetPointCount() == 1)
            m = Scaled(m_position, scale);
        else
            path->GetLastPoint(&m);
    }
    const PointF s = Scaled(m_drawPoint, scale);
    if (NearBoth(m, s))
        return;

    switch (settings.PenType) {
    case CToolSettings::kPenDragShape:
        BuildDragShapePath(path, s, Scaled(m_position, scale), false, settings, GetDragShapeRatio(settings));
        break;
    case CToolSettings::kPenFractal:
        if (!m_strokePoints.empty()) {
            SyncFractalSegments(path, settings, scale, random);
        } else if (settings.AutoSegment) {
            // The stroke points keep the pieces for the following moves.
            SubdivideIntoStrokePoints(Scaled(m, scale != 0 ? 1.0 / scale : 1.0), m_drawPoint);
            SyncFractalSegments(path, settings, scale, random);
        } else {
            // The zoom is the displacement scale even without useZoom.
            AddFractalSegment(path, m, s, settings, zoom, random);
        }
        break;
    case CToolSettings::kPenBezier:
        AddPendingBezier(path, m, scale);
        DrawPendingBezierHandles(g, zoom);
        break;
    case CToolSettings::kPenBezierFractal:
        DrawPendingBezierFractal(path, m_pendingBezier, m, g, settings, zoom);
        break;
    case CToolSettings::kPenLine:
        if (m_strokePoints.empty())
            path->AddLine(m, s);
        else
            AddScaledLines(path, m_strokePoints, scale);
        break;
    default:
        // Freehand strokes are drawn by the item types themselves.
        break;
    }
}

void CItem::DrawPendingBezierFractal(GraphicsPath* path, CBezierSegment pending, const PointF& mouse,
                                     Gdiplus::Graphics* g, const CToolSettings& settings, double zoom)
{
    if (!path)
        return;
    std::mt19937* random = m_viewContext.Random;
    const bool mapUnits = GetItemTypeRow(ItemType(m_type)).mapUnitCurve;
    const double toWork = mapUnits ? 1.0 : zoom;
    const double toView = mapUnits ? zoom : 1.0;
    const CBezierSegment work = ScaledCurve(pending, toWork);
    const PointF strokeStart = Scaled(m_drawPoint, toWork);
    const PointF handle1 = Scaled(pending.GetPoint(1), zoom);
    const PointF handle2 = Scaled(pending.GetPoint(2), zoom);
    const bool noPendingStart = pending.GetPoint(0) == PointF(-1, -1);
    const int pointCount = GetPointCount();

    if (pointCount < 2 || path->GetPointCount() == 0 || !m_secondaryBezier.HasEndHandle()) {
        if (noPendingStart) {
            if (!settings.AutoSegment || !m_strokePoints.empty()) {
                AddFractalSegment(path, mouse, strokeStart, settings, 1.0, random);
            } else {
                SubdivideIntoStrokePoints(mouse, strokeStart);
                SyncFractalSegments(path, settings, 1.0, random);
                m_strokePoints.clear();
            }
            if (pointCount >= 2)
                DrawHandlePair(g, handle1, handle2);
            return;
        }
        // The first handle collapses onto the start.
        const CBezierSegment curve =
            CurveOf(work.GetPoint(0), work.GetPoint(0), work.GetPoint(2), work.GetPoint(3));
        if (pointCount < 2)
            DrawHandlePair(g, handle1, handle2);
        AddFractalBezierEdge(path, curve, settings, random);
        DrawGuideCurve(g, ScaledCurve(curve, toView));
        if (pointCount >= 2)
            DrawHandlePair(g, handle1, handle2);
        return;
    }

    // Continue smoothly from the last curve drawn.
    PointF last;
    path->GetLastPoint(&last);
    PointF d = m_secondaryBezier.GetPoint(2) - m_secondaryBezier.GetPoint(3);
    if (!mapUnits)
        d = Scaled(d, zoom);
    const PointF handle = last - d;
    const CBezierSegment curve = noPendingStart
                                     ? CurveOf(last, handle, strokeStart, strokeStart)
                                     : CurveOf(last, handle, work.GetPoint(2), work.GetPoint(3));
    AddFractalBezierEdge(path, curve, settings, random);
    DrawGuideCurve(g, ScaledCurve(curve, toView));
    DrawHandlePair(g, handle1, handle2);
}

void CItem::AddStraightFractalSegment(GraphicsPath* path, const PointF& a, const PointF& b,
                                      const CToolSettings& settings, std::mt19937* random)
{
    if (settings.AutoSegment) {
        SubdivideIntoStrokePoints(a, b);
        SyncFractalSegments(path, settings, 1.0, random);
    } else {
        AddFractalSegment(path, a, b, settings, 1.0, random);
    }
}

// --- The click --------------------------------------------------------------------

PointF CItem::CommitPendingFractalSegment(const CToolSettings& settings, std::mt19937* random)
{
    const PointF start = m_pendingBezier.GetPoint(0);
    const PointF end = m_pendingBezier.GetPoint(3);
    if (start.X == -1 || start.Y == -1) {
        m_secondaryBezier = m_pendingBezier;
        return PointF(-1, -1);
    }

    if (GraphicsPath* path = GetPath()) {
        const std::vector<PointF> points = path->GetPoints();
        const std::vector<BYTE> types = path->GetTypes();
        const size_t n = std::min(points.size(), types.size());
        const PointF previousHandle = m_secondaryBezier.GetPoint(2) - m_secondaryBezier.GetPoint(3);
        auto straight = [&]() { AddStraightFractalSegment(path, start, end, settings, random); };

        if (m_pendingBezier.HasEndHandle()) {
            const PointF handle2 = m_pendingBezier.GetPoint(2);
            if (n == 0 || !IsBezierPoint(types[n - 1])) {
                AddFractalBezierEdge(path, CurveOf(start, start, handle2, end), settings, random);
            } else {
                const PointF& l = points[n - 1];
                AddFractalBezierEdge(path, CurveOf(l, l - previousHandle, handle2, end), settings, random);
            }
        } else if (n == 0 || !m_secondaryBezier.HasEndHandle()) {
            straight();
        } else if (n < 2 || !IsBezierPoint(types[n - 1]) || !IsBezierPoint(types[n - 2]) ||
                   !(points[n - 1] == points[n - 2])) {
            const PointF& l = points[n - 1];
            AddFractalBezierEdge(path, CurveOf(l, l - previousHandle, m_drawPoint, m_drawPoint), settings,
                                 random);
        } else {
            straight();
        }
    }

    m_secondaryBezier = m_pendingBezier;
    m_pendingBezier.SetPoint(0, PointF(-1, -1));
    // The next segment starts with a fresh random variant.
    if (random)
        StepFractalVariant(settings.FractalFactor, FRACTAL_STEP_RESET, *random);
    else
        ClearFractalVariants();
    return end;
}

// --- Finishing a figure -------------------------------------------------------------

void CItem::FinishDrawnFigure(GraphicsPath* path, const CToolSettings& tool, bool reduce, bool snapped,
                              std::mt19937* random, double reduceRange)
{
    if (!path)
        return;
    const bool hasLast = path->GetPointCount() > 0;
    PointF last(-1, -1);
    if (hasLast)
        path->GetLastPoint(&last);

    m_cachedBounds = Gdiplus::RectF(-1, -1, 0, 0);
    RebuildSelectionBox();
    if (tool.PenType == CToolSettings::kPenDragShape)
        return;

    const PointF target = m_position;
    const bool snappedStroke = snapped && !m_strokePoints.empty();
    auto closeWithFractal = [&]() { AddStraightFractalSegment(path, last, target, tool, random); };

    if (hasLast && !NearBoth(last, target)) {
        switch (tool.PenType) {
        case CToolSettings::kPenLine:
        case CToolSettings::kPenFreehand:
            if (m_strokePoints.empty()) {
                path->AddLine(last, target);
            } else {
                m_strokePoints.push_back(target);
                path->AddLines(m_strokePoints.data(), static_cast<int>(m_strokePoints.size()));
            }
            break;
        case CToolSettings::kPenBezier:
            m_pendingBezier.Set(last, target, target, target);
            ResolveDrawPoint();
            break;
        case CToolSettings::kPenBezierFractal:
            if (!snappedStroke)
                closeWithFractal();
            else
                AddFractalSegment(path, last, target, tool, 1.0, random);
            break;
        default:
            if (!snappedStroke) {
                closeWithFractal();
            } else if (m_strokePoints.size() > 1) {
                // Each snapped piece with a fresh variant.
                for (size_t i = 0; i + 1 < m_strokePoints.size(); ++i) {
                    AddFractalSegment(path, m_strokePoints[i], m_strokePoints[i + 1], tool, 1.0, random);
                    if (random)
                        StepFractalVariant(tool.FractalFactor, FRACTAL_STEP_RESET, *random);
                    else
                        ClearFractalVariants();
                }
            }
            break;
        }
    }

    path->CloseFigure();
    m_drawPoint = PointF(-1, -1);
    ClearFractalVariants();
    if (reduce) {
        int before = 0;
        int after = 0;
        ReducePathPoints(path, GetBasePath(), before, after, reduceRange);
    }
    UpdateRenderCache(false, Gdiplus::RectF(0, 0, 0, 0));
}
