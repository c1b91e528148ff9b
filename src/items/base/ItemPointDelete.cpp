// Point-editing commands that take geometry away: deleting a path point or
// a control point, and joining the two branches that meet at a junction into
// one. A command that cannot do what was asked tells the user why (a message
// box captioned "Quillmere", through the main frame) and changes nothing; a
// click beside every marker is refused silently.
//
// The item path holds the drawn points, the base path the control points of
// the same figures. Points compare by exact equality.
#include "items/base/Item.h"

#include "items/base/ItemPointEditDetail.h"

#include <wx/translation.h>

#include <algorithm>

using Gdiplus::BYTE;
using Gdiplus::GraphicsPath;
using Gdiplus::PointF;
using Gdiplus::RectF;
using ItemPointEditDetail::KindOf;
using ItemPointEditDetail::PathPoints;

namespace {

// Markers a click must hit (HitMarker shapes).
constexpr int kPathPointMarker = 0;
constexpr int kControlPointMarker = 1;
constexpr int kJunctionMarker = 2;

bool StartsFigure(const std::vector<BYTE>& types, int k)
{
    return k >= 0 && k < static_cast<int>(types.size()) && KindOf(types[static_cast<size_t>(k)]) == 0;
}

// Point k is the last one of its figure.
bool EndsFigure(const std::vector<BYTE>& types, int k)
{
    return k == static_cast<int>(types.size()) - 1 || StartsFigure(types, k + 1);
}

// Erases point k; the flags it carried (a figure's close flag on its last
// point) pass to the point before it in the same figure.
void ErasePoint(std::vector<PointF>& points, std::vector<BYTE>& types, int k)
{
    const BYTE flags = BYTE(types[static_cast<size_t>(k)] & ~Gdiplus::PathPointTypePathTypeMask);
    if (flags && k > 0 && !StartsFigure(types, k))
        types[static_cast<size_t>(k - 1)] |= flags;
    points.erase(points.begin() + k);
    types.erase(types.begin() + k);
}

// A path of the first count points of the lists.
std::unique_ptr<GraphicsPath> MakePath(const std::vector<PointF>& points, const std::vector<BYTE>& types, int count)
{
    return std::make_unique<GraphicsPath>(points.data(), types.data(), count, Gdiplus::FillModeAlternate);
}

void Replace(GraphicsPath& target, const GraphicsPath& source)
{
    target.Reset();
    target.AddPath(&source, false);
}

// The reason an edit was refused goes back to the caller, who tells the
// user once the gesture is over.
void Refuse(wxString* refusal, const wxString& reason)
{
    if (refusal)
        *refusal = reason;
}

}  // namespace

bool CItem::DeletePoint(const PointF& click, RectF& dirty, wxString* refusal)
{
    RectF before = GetBounds(false);
    AddDrawnExtent(before);
    bool deleted = false;
    switch (m_viewContext.PointsEditSettings.PointSet) {
    case TARGET_PATH_POINTS:
        deleted = DeletePathPoint(click, refusal);
        break;
    case TARGET_CONTROL_POINTS:
        deleted = DeleteControlPoint(click, refusal);
        break;
    default:
        break;
    }
    dirty = UnionRects(before, GetBounds(false));
    AddDrawnExtent(dirty);
    return deleted;
}

bool CItem::DeletePathPoint(const PointF& click, wxString* refusal)
{
    ClearGrabbed();
    GraphicsPath* path = GetPath();
    PathPoints item(path);
    const int n = item.Count();
    if (n == 0)
        return false;
    double distance = 0;
    const int i = FindNearestEditPoint(item.points.data(), item.types.data(), n, click, -1, -1, PointF(-1, -1),
                                       distance);
    // A closed figure stores its start again at its end: three corners
    // count four.
    const int count = CountFigureAnchors(item.points.data(), item.types.data(), n, i);
    if (IsClosedShape() && count <= 4) {
        Refuse(refusal, _("Cannot delete point. Shape cannot have less than 3 points."));
        return false;
    }
    if (m_geometryKind == GEOMETRY_OPEN && count <= 2) {
        Refuse(refusal, _("Cannot delete point. Branch cannot have less than 2 points."));
        return false;
    }

    // Only a point under the click goes, and on open items none where
    // branches meet.
    auto deletable = [&](int k) {
        return k >= 0 && k < n && HitMarker(click, item.points[static_cast<size_t>(k)], kPathPointMarker) &&
               !(m_geometryKind == GEOMETRY_OPEN && IsJunctionPoint(item.points.data(), item.types.data(), k, n));
    };
    std::vector<PointF> points = item.points;
    std::vector<BYTE> types = item.types;
    PointF removed(-1, -1);
    auto remove = [&](int k) { return CUtilities::DeletePathPoint(points.data(), types.data(), k, n, &removed); };
    if (!deletable(i))
        return false;
    int m = remove(i);
    if (m == n) {
        // A point that cannot go alone (a handle): the anchor beside it.
        if (i >= n - 2)
            return false;
        if (deletable(i + 1))
            m = remove(i + 1);
        if (m == n && deletable(i - 1))
            m = remove(i - 1);
    }
    if (m >= n)
        return false;
    const std::unique_ptr<GraphicsPath> rebuilt = MakePath(points, types, m);
    if (rebuilt->GetPointCount() < 2)
        return false;
    Replace(*path, *rebuilt);

    // The base path follows: the gap starts where the lists first differ.
    int gap = 0;
    while (gap < m && points[static_cast<size_t>(gap)] == item.points[static_cast<size_t>(gap)])
        ++gap;
    PathPoints base(GetBasePath());
    const int k = FindPointIndex(base.points.data(), base.Count(), removed);
    if (k >= 0) {
        if (StartsFigure(base.types, k)) {
            // A figure keeps its start: it moves onto the point that took the
            // removed one's place.
            if (gap < m) {
                base.points[static_cast<size_t>(k)] = points[static_cast<size_t>(gap)];
                if (k + 1 < base.Count() && !StartsFigure(base.types, k + 1) &&
                    base.points[static_cast<size_t>(k + 1)] == base.points[static_cast<size_t>(k)])
                    ErasePoint(base.points, base.types, k + 1);
            }
        } else if (EndsFigure(base.types, k)) {
            // ... and its end: onto the point before the gap.
            const PointF end = gap > 0 ? points[static_cast<size_t>(gap - 1)] : base.points[static_cast<size_t>(k)];
            if (k > 0 && base.points[static_cast<size_t>(k - 1)] == end)
                ErasePoint(base.points, base.types, k);
            else
                base.points[static_cast<size_t>(k)] = end;
        } else {
            ErasePoint(base.points, base.types, k);
        }
        if (base.Count() >= 2) {
            const std::unique_ptr<GraphicsPath> newBase = MakePath(base.points, base.types, base.Count());
            if (newBase->GetPointCount() >= 2)
                Replace(*m_basePath, *newBase);
        }
    }
    RefitAfterGeometryChange(REFIT_INVALIDATE, REFIT_CACHE);
    return true;
}

bool CItem::DeleteControlPoint(const PointF& click, wxString* refusal)
{
    ClearGrabbed();
    PathPoints base(GetBasePath());
    const int n = base.Count();
    if (n == 0)
        return false;
    if (n <= 3 && !(m_geometryKind == GEOMETRY_OPEN && n == 3)) {
        Refuse(refusal, wxString::Format(_("Cannot delete point. Shape cannot have less than %d control points."), n));
        return false;
    }
    const int i = FindNearestPointIndex(base.points.data(), n, click);
    if (!HitMarker(click, base.points[static_cast<size_t>(i)], kControlPointMarker))
        return false;
    if (m_geometryKind == GEOMETRY_OPEN && IsJunctionPoint(base.points.data(), base.types.data(), i, n))
        return false;
    if (StartsFigure(base.types, i) || EndsFigure(base.types, i)) {
        Refuse(refusal, IsClosedShape() ? _("Cannot delete start control point.")
                                        : _("Cannot delete branch control endpoints."));
        return false;
    }
    const int m = CUtilities::DeletePathPoint(base.points.data(), base.types.data(), i, n, nullptr);
    if (m == n)
        return false;
    const std::unique_ptr<GraphicsPath> rebuilt = MakePath(base.points, base.types, m);
    if (rebuilt->GetPointCount() <= 1)
        return false;
    Replace(*m_basePath, *rebuilt);
    RefitAfterGeometryChange(REFIT_INVALIDATE, REFIT_CACHE);
    return true;
}

bool CItem::JoinBranches(const PointF& click, wxString* refusal)
{
    GraphicsPath* path = GetPath();
    if (!path)
        return false;
    std::vector<PointF> junctions;
    CollectJunctionPoints(junctions);
    if (junctions.empty())
        return false;
    const PointF j = junctions[static_cast<size_t>(
        FindNearestPointIndex(junctions.data(), static_cast<int>(junctions.size()), click))];
    if (!HitMarker(click, j, kJunctionMarker))
        return false;

    std::vector<std::vector<PointF>> points, basePoints;
    std::vector<std::vector<BYTE>> types, baseTypes;
    SplitPathFigures(path, points, &types);
    SplitPathFigures(GetBasePath(), basePoints, &baseTypes);
    // The branch that starts at the junction (s) continues the one that ends
    // there (e); the last of each counts.
    int s = -1, e = -1;
    for (size_t k = 0; k < basePoints.size(); ++k) {
        const std::vector<PointF>& figure = basePoints[k];
        if (figure.empty())
            continue;
        if (figure.front() == j)
            s = static_cast<int>(k);
        else if (figure.back() == j)
            e = static_cast<int>(k);
    }
    if (s < 0 || e < 0) {
        Refuse(refusal, _("Cannot join 3-way branches."));
        return false;
    }
    // A base figure without a drawn partner (a damaged file) cannot be
    // joined without losing one of them.
    if (static_cast<size_t>(std::max(s, e)) >= points.size())
        return false;

    auto append = [&](std::vector<std::vector<PointF>>& p, std::vector<std::vector<BYTE>>& t) {
        std::vector<PointF>& to = p[static_cast<size_t>(e)];
        std::vector<BYTE>& toTypes = t[static_cast<size_t>(e)];
        const std::vector<PointF>& from = p[static_cast<size_t>(s)];
        const std::vector<BYTE>& fromTypes = t[static_cast<size_t>(s)];
        if (!toTypes.empty())
            toTypes.back() = BYTE(KindOf(toTypes.back()));  // the joined figure runs on
        if (from.size() > 1) {
            to.insert(to.end(), from.begin() + 1, from.end());
            toTypes.insert(toTypes.end(), fromTypes.begin() + 1, fromTypes.end());
        }
        p.erase(p.begin() + s);
        t.erase(t.begin() + s);
    };
    append(points, types);
    append(basePoints, baseTypes);

    std::vector<int> sizes = GetBranchSizes();
    std::vector<int> endSizes = GetBranchEndSizes();
    if (static_cast<size_t>(s) < sizes.size())
        sizes.erase(sizes.begin() + s);
    if (static_cast<size_t>(s) < endSizes.size())
        endSizes.erase(endSizes.begin() + s);

    auto rebuild = [](GraphicsPath& target, const std::vector<std::vector<PointF>>& p,
                      const std::vector<std::vector<BYTE>>& t) {
        GraphicsPath result(Gdiplus::FillModeAlternate);
        for (size_t k = 0; k < p.size(); ++k) {
            const std::unique_ptr<GraphicsPath> figure = MakePath(p[k], t[k], static_cast<int>(p[k].size()));
            result.AddPath(figure.get(), false);
        }
        Replace(target, result);
    };
    rebuild(*path, points, types);
    rebuild(*m_basePath, basePoints, baseTypes);
    SetBranchSizes(sizes);
    SetBranchEndSizes(endSizes);
    RefitAfterGeometryChange();
    return true;
}
