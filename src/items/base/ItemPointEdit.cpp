// Point editing of the item base: the roles of the points of a figure, what
// a mouse press grabs (an anchor, a Bezier handle, a control point or a
// segment) by tool, keys and mode, the segment selection and the points
// where branches meet.
//
// The item path (GetPath) is what is drawn; the base path holds the control
// points the user edits. Figure k of one belongs to figure k of the other,
// and the operations here walk the two paths' figures in pairs, stopping
// when either runs out. Points compare by exact equality.
#include "items/base/Item.h"

#include "items/base/ItemPointEditDetail.h"

using Gdiplus::BYTE;
using Gdiplus::GraphicsPath;
using Gdiplus::PointF;
using ItemPointEditDetail::KindOf;

namespace {

// Grabbing a segment: the outline of the item figure within this many map
// units of the press.
constexpr float kSegmentPenWidth = 5;

}  // namespace

CItem::FigureList CItem::SplitFigures(const GraphicsPath* path)
{
    FigureList figures;
    if (!path)
        return figures;
    Gdiplus::GraphicsPathIterator iterator(path);
    Gdiplus::BOOL closed = 0;
    for (;;) {
        auto figure = std::make_unique<GraphicsPath>();
        if (iterator.NextSubpath(figure.get(), &closed) <= 0)
            break;
        figures.push_back(std::move(figure));
    }
    return figures;
}

void CItem::JoinFigures(GraphicsPath* target, const FigureList& figures)
{
    if (!target)
        return;
    target->Reset();
    for (const auto& figure : figures)
        target->AddPath(figure.get(), false);
}

std::vector<CItem::EditPointStep> CItem::WalkEditPoints(const PointF* points, const BYTE* types, int count,
                                                        bool keepRepeats)
{
    std::vector<EditPointStep> steps(count > 0 ? static_cast<size_t>(count) : 0);
    if (!points || !types)
        return {};
    auto isBezier = [&](int k) { return k >= 0 && k < count && KindOf(types[k]) == Gdiplus::PathPointTypeBezier; };
    auto isLine = [&](int k) { return k >= 0 && k < count && KindOf(types[k]) == Gdiplus::PathPointTypeLine; };
    int r = 0;
    for (int i = 0; i < count; ++i) {
        EditPointStep& step = steps[static_cast<size_t>(i)];
        if (!keepRepeats && i > 0 && points[i] == points[i - 1]) {
            // A repeated point: an anchor under the second handle lying on it
            // lets a first handle follow, anything else does not.
            bool handleFollows = r == 1;
            if (handleFollows) {
                if (i < count - 2)
                    handleFollows = !isLine(i + 1) && isBezier(i - 1) && !(points[i + 1] == points[i]);
                else
                    handleFollows = isBezier(i - 1);
                handleFollows = handleFollows && (i == 1 || !(points[i] == points[i - 2]));
            }
            r = handleFollows ? 2 : 0;
            step.role = ROLE_REPEAT;
        } else if (KindOf(types[i]) == Gdiplus::PathPointTypeStart) {
            step.role = ROLE_START;
            if (isBezier(i + 1))
                r = 2;
        } else if (KindOf(types[i]) != Gdiplus::PathPointTypeBezier) {
            step.role = ROLE_LINE;
            r = isBezier(i + 1) ? 2 : 0;
        } else if (r == 2) {
            step.role = ROLE_FIRST_HANDLE;
            r = 0;
        } else if (r == 0) {
            step.role = ROLE_SECOND_HANDLE;
            r = 1;
        } else {
            step.role = ROLE_BEZIER_ANCHOR;
            r = 2;
        }
        step.state = r;
    }
    return steps;
}

bool CItem::BeginPointDrag(const PointF& p)
{
    const bool editsPoints = m_viewContext.ShowsShapePoints();
    const bool boxShown = m_viewContext.ShowsTransformBox();
    const CPointsEditToolSettings& settings = m_viewContext.PointsEditSettings;
    const bool noControlKeys = !m_viewContext.ControlDown && !m_viewContext.AltDown;
    const bool moveMode = settings.EditMode == POINT_EDIT_MOVE;
    const int kind = (settings.PointSet == TARGET_CONTROL_POINTS || boxShown) ? 1 : 0;

    if (editsPoints) {
        if (noControlKeys && (m_viewContext.ShiftDown || moveMode)) {
            FindEditPoint(kind, p);
        } else {
            // Any other press of the edit-shape tool picks a branch.
            if (settings.PointSet != TARGET_BRANCHES)
                return false;
            ClearGrabbed();
            m_currentSubpath = HitSubpath(p);
            return false;
        }
    } else if (moveMode && noControlKeys) {
        FindEditPoint(kind, p);
    } else if (boxShown) {
        FindEditPoint(1, p);
    } else {
        return false;
    }

    if (!HasGrabbedPoint() && !HasGrabbedSegment()) {
        m_grabbedPoint = PointF(-1, -1);
        if (editsPoints)
            SelectSegmentAt(p);
        return false;
    }
    m_dragOperation = DRAG_POINT;
    return true;
}

void CItem::FindEditPoint(int pathKind, const PointF& p)
{
    // The stored grab of the previous press decides which handles are shown
    // and can therefore be grabbed now.
    const int activeA = m_grabbedSegmentStart;
    const int activeB = m_grabbedSegmentEnd;
    const PointF previous = m_grabbedPoint;
    ClearGrabbed();

    const GraphicsPath* path = pathKind == 0 ? GetPath() : pathKind == 1 ? GetBasePath() : nullptr;
    if (!path || path->GetPointCount() < 1)
        return;
    const std::vector<PointF> points = path->GetPoints();
    const std::vector<BYTE> types = path->GetTypes();
    if (points.empty() || points.size() != types.size())
        return;
    const int n = static_cast<int>(points.size());

    int candidate = -1;
    if (pathKind == 1 || m_viewContext.PointsEditSettings.ShowAllBezierControls) {
        candidate = FindNearestPointIndex(points.data(), n, p);
    } else {
        double distance = 0;
        candidate = FindNearestEditPoint(points.data(), types.data(), n, p, activeA, activeB, previous, distance);
    }
    if (candidate >= 0 && candidate < n && HitMarker(p, points[static_cast<size_t>(candidate)], pathKind)) {
        m_grabbedPoint = points[static_cast<size_t>(candidate)];
        return;
    }
    if (pathKind != 0)
        return;

    // No point: the segment under the press, if any.
    int start = -1, end = -1, figure = -1;
    if (FindSegmentAt(p, start, end, figure)) {
        m_grabbedSegmentStart = start;
        m_grabbedSegmentEnd = end;
        m_grabbedSubpath = figure;
    }
}

bool CItem::FindSegmentAt(const PointF& p, int& start, int& end, int& figure)
{
    Gdiplus::Pen pen(Gdiplus::Color(255, 255, 0, 0), kSegmentPenWidth);
    const FigureList figures = SplitFigures(GetPath());
    const FigureList baseFigures = SplitFigures(GetBasePath());
    int sum = 0;
    for (size_t i = 0; i < figures.size() && i < baseFigures.size(); ++i) {
        if (figures[i]->IsOutlineVisible(p, &pen)) {
            LocateSegmentInFigure(*figures[i], *baseFigures[i], p);
            start = sum + m_grabbedSegmentLocalStart;
            end = sum + m_grabbedSegmentLocalEnd;
            figure = static_cast<int>(i);
            return true;
        }
        sum += figures[i]->GetPointCount();
    }
    return false;
}

void CItem::SelectSegmentAt(const PointF& p)
{
    const int oldStart = m_grabbedSegmentStart;
    const int oldEnd = m_grabbedSegmentEnd;
    const int oldFigure = m_grabbedSubpath;
    int start = -1, end = -1, figure = -1;
    // A second click on the selected segment deselects it.
    if (FindSegmentAt(p, start, end, figure) && !(start == oldStart && end == oldEnd && figure == oldFigure)) {
        m_grabbedSegmentStart = start;
        m_grabbedSegmentEnd = end;
        m_grabbedSubpath = figure;
        return;
    }
    m_grabbedSegmentStart = m_grabbedSegmentEnd = -1;
    m_grabbedSegmentLocalStart = m_grabbedSegmentLocalEnd = -1;
    m_grabbedSubpath = -1;
}

void CItem::LocateSegmentInFigure(const GraphicsPath& figure, const GraphicsPath& baseFigure, const PointF& p)
{
    const int target = m_viewContext.PointsEditSettings.PointSet;
    if (target != TARGET_PATH_POINTS && target != TARGET_CONTROL_POINTS)
        return;
    const std::vector<PointF> points = figure.GetPoints();
    const std::vector<BYTE> types = figure.GetTypes();
    if (points.empty() || points.size() != types.size())
        return;
    const std::vector<PointF> stops = target == TARGET_CONTROL_POINTS ? baseFigure.GetPoints() : std::vector<PointF>();
    LocatePointOnPath(p, points.data(), types.data(), static_cast<int>(points.size()), IsClosedShape(),
                      GetStrokeWidth(), &m_grabbedSegmentLocalStart, &m_grabbedSegmentLocalEnd,
                      stops.empty() ? nullptr : stops.data(), static_cast<int>(stops.size()), false);
}

bool CItem::IsJunctionPoint(const PointF* points, const BYTE* types, int i, int count)
{
    if (!points || !types || i < 0 || i >= count)
        return false;
    const PointF& point = points[i];
    // Forward: the figures after the one holding i.
    int k = i + 1;
    while (k < count && KindOf(types[k]) != Gdiplus::PathPointTypeStart)
        ++k;
    const bool laterFigure = k < count;
    for (; k < count; ++k)
        if (points[k] == point)
            return true;
    if (i == 0)
        return false;
    // Backward: everything before i when a later figure exists, else the
    // points of the closed figures before the one holding i.
    int last = i - 1;
    if (!laterFigure)
        while (last >= 0 && !(types[last] & Gdiplus::PathPointTypeCloseSubpath))
            --last;
    for (; last >= 0; --last)
        if (points[last] == point)
            return true;
    return false;
}

void CItem::CollectJunctionPoints(std::vector<PointF>& out)
{
    const GraphicsPath* base = GetBasePath();
    if (!base)
        return;
    const std::vector<PointF> points = base->GetPoints();
    const std::vector<BYTE> types = base->GetTypes();
    if (points.size() != types.size())
        return;
    const int n = static_cast<int>(points.size());
    for (int i = 0; i < n; ++i)
        if (IsJunctionPoint(points.data(), types.data(), i, n))
            out.push_back(points[static_cast<size_t>(i)]);
}
