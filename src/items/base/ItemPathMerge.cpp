// Changing an item's geometry wholesale: the refresh every geometry change
// ends with, merging a second item of the same kind into this one (closed
// shapes by a boolean operation, open paths cut at their crossings), the
// stretch of the outline between two points, joining a linear path onto a
// host figure at one of its ends or an inner point, replacing the paths and
// thinning them for the Reduce Points command.
//
// The item path and the base path hold the same figures, figure k of one
// belonging to figure k of the other, and the branch size lists one entry per
// figure. Paths and lists read from damaged or older files need not agree:
// a figure without a partner is carried over unchanged, and a missing size
// entry counts as the stroke width.
#include "items/base/Item.h"

#include "records/FrameAccess.h"
#include "items/base/ItemPointEditDetail.h"
#include "render/GlobalHelpers.h"
#include "render/PathClipper.h"

#include <algorithm>
#include <cmath>
#include <limits>

using Gdiplus::BYTE;
using Gdiplus::GraphicsPath;
using Gdiplus::PointF;
using Gdiplus::RectF;
using ItemPointEditDetail::EntryOr;

namespace {

// MergeOpenPath finds crossings on copies flattened this finely.
constexpr float kMergeFlatness = 0.25f;
// A crossing is put into both paths when it lies this near their outlines.
// The crossing is computed on the flattened copy of this item's figure, so
// it lies on the other figure only up to rounding and flattening: with no
// tolerance at all it would reach neither path wherever a segment runs
// along an axis (its bounds have no extent there).
constexpr double kCrossingTolerance = 1.0;

bool HasPoints(const GraphicsPath* path)
{
    return path && path->GetPointCount() > 0;
}

// A joining end snaps onto a host edit point lying closer than this.
constexpr double kJoinSnap = 7.5;
// Flatness of the copy on which the join's distance to the host is measured.
constexpr float kJoinFlatness = 0.25f;

// The distance from p to the nearest point of the path's outline (closed
// figures closed when closed is set); infinity for a path without points.
double DistanceToOutline(const GraphicsPath& path, const PointF& p, bool closed)
{
    std::unique_ptr<GraphicsPath> flat(path.Clone());
    if (closed)
        flat->CloseAllFigures();
    flat->Flatten(nullptr, kJoinFlatness);
    std::vector<std::vector<PointF>> figures;
    CUtilities::CollectFigurePoints(flat.get(), figures);
    double best = std::numeric_limits<double>::infinity();
    for (const std::vector<PointF>& figure : figures) {
        for (size_t k = 0; k < figure.size(); ++k) {
            const PointF& a = figure[k];
            const PointF& b = k + 1 < figure.size() ? figure[k + 1] : (closed ? figure.front() : figure[k]);
            best = std::min(best, CUtilities::GetSegmentDistanceSquared(a, b, p));
        }
    }
    return std::sqrt(best);
}

GraphicsPath MakeFigure(const std::vector<PointF>& points, const std::vector<BYTE>& types, size_t count)
{
    count = std::min({count, points.size(), types.size()});
    if (count == 0)
        return GraphicsPath(Gdiplus::FillModeAlternate);
    return GraphicsPath(points.data(), types.data(), static_cast<Gdiplus::INT>(count), Gdiplus::FillModeAlternate);
}

}  // namespace

// --- The refresh after a geometry change ----------------------------------------

void CItem::RefitAfterGeometryChange(int firstStep, int lastStep)
{
    auto runs = [&](int from, int to) { return firstStep <= to && lastStep >= from; };
    if (runs(REFIT_INVALIDATE, REFIT_INVALIDATE))
        InvalidateGeometry();
    if (runs(REFIT_BOX, REFIT_BOX_LAST))
        RebuildSelectionBox();
    const bool cached = runs(REFIT_CACHE, REFIT_CACHE);
    if (cached)
        UpdateRenderCache(false, RectF(0, 0, 0, 0));
    if (runs(REFIT_COMPOSITE, REFIT_COMPOSITE) && !(cached && OwnCacheMakesComposite()))
        RebuildComposite(false, wxString());
}

void CItem::ReplacePaths(const GraphicsPath* path, const GraphicsPath* basePath)
{
    if (GraphicsPath* own = GetPath()) {
        own->Reset();
        if (path)
            own->AddPath(path, false);
    }
    m_basePath->Reset();
    if (basePath)
        m_basePath->AddPath(basePath, false);
    RefitAfterGeometryChange();
}

bool CItem::ReducePoints(int& countBefore, int& countAfter, RectF& dirty, double tolerance)
{
    const RectF before = GetBounds(false);
    GraphicsPath* path = GetPath();
    countBefore = countAfter = 0;
    const bool changed = path && ReducePathPoints(path, GetBasePath(), countBefore, countAfter, tolerance);
    // Bounds kept by the type are out of date once points went.
    if (changed)
        RefitAfterGeometryChange(REFIT_INVALIDATE, REFIT_INVALIDATE);
    dirty = UnionRects(before, GetBounds(false));
    if (changed)
        RefitAfterGeometryChange(REFIT_BOX, REFIT_CACHE);
    return changed;
}

// --- Merging -----------------------------------------------------------------------

bool CItem::MergeItem(CItem* incoming, int operation, void* extra)
{
    GraphicsPath* path = GetPath();
    if (!incoming || !path)
        return false;
    if (IsClosedShape()) {
        if (!CombineShape(incoming->GetPath(), incoming->GetBasePath(), operation,
                          static_cast<wxProgressDialog*>(extra)))
            return false;
    } else {
        // Two empty paths merge into nothing: the item stays as it is.
        if (!HasPoints(path) && !HasPoints(incoming->GetPath()))
            return false;
        MergeOpenPath(incoming->GetPath(), incoming->GetBasePath(), incoming->GetBranchSizes(),
                      incoming->GetBranchEndSizes(), incoming->GetStrokeWidth());
    }
    RefitAfterGeometryChange();
    return true;
}

void CItem::MergeOpenPath(GraphicsPath* inPath, GraphicsPath* inBase, const std::vector<int>& inSizes,
                          const std::vector<int>& inEndSizes, double inWidth)
{
    GraphicsPath* path = GetPath();
    if (!path)
        return;
    // The crossings are found on flattened copies, the points inserted into
    // the figures themselves.
    std::vector<std::vector<PointF>> ownPolylines, inPolylines;
    {
        std::unique_ptr<GraphicsPath> flat(path->Clone());
        flat->Flatten(nullptr, kMergeFlatness);
        CollectFigurePoints(flat.get(), ownPolylines);
    }
    if (inPath) {
        std::unique_ptr<GraphicsPath> flat(inPath->Clone());
        flat->Flatten(nullptr, kMergeFlatness);
        CollectFigurePoints(flat.get(), inPolylines);
    }
    FigureList own = SplitFigures(path);
    FigureList in = SplitFigures(inPath);

    std::vector<int> sizes = GetBranchSizes();
    std::vector<int> endSizes = GetBranchEndSizes();
    const double strokeWidth = GetStrokeWidth();
    const bool exact = strokeWidth != 0;
    std::vector<PointF> crossings;
    for (size_t i = 0; i < own.size() && i < ownPolylines.size(); ++i) {
        const std::vector<PointF>& a = ownPolylines[i];
        for (size_t j = 0; j < in.size() && j < inPolylines.size(); ++j) {
            const std::vector<PointF>& b = inPolylines[j];
            std::vector<PointF> found;
            if (!CollectPolylineIntersections(a, b, found))
                continue;
            // A crossing closer to an end of either figure than that end's
            // width is moved onto the end: the branches then meet there.
            const double s = EntryOr(sizes, i, strokeWidth);
            const double e = EntryOr(endSizes, i, s);
            const double t = EntryOr(inSizes, j, inWidth);
            const double u = EntryOr(inEndSizes, j, t);
            for (PointF& p : found) {
                if (GetDistance(p, a.front()) < s)
                    p = a.front();
                if (GetDistance(p, a.back()) < e)
                    p = a.back();
                if (GetDistance(p, b.front()) < t)
                    p = b.front();
                if (GetDistance(p, b.back()) < u)
                    p = b.back();
                InsertPointOnPath(p, own[i].get(), exact, kCrossingTolerance);
                InsertPointOnPath(p, in[j].get(), exact, kCrossingTolerance);
            }
            crossings.insert(crossings.end(), found.begin(), found.end());
        }
    }

    if (inBase)
        m_basePath->AddPath(inBase, false);
    path->Reset();
    for (const auto& figure : own)
        path->AddPath(figure.get(), false);
    for (const auto& figure : in)
        path->AddPath(figure.get(), false);
    sizes.insert(sizes.end(), inSizes.begin(), inSizes.end());
    endSizes.insert(endSizes.end(), inEndSizes.begin(), inEndSizes.end());
    SetBranchSizes(sizes);
    SetBranchEndSizes(endSizes);
    // Every crossing becomes a control point of the first figure holding it.
    for (const PointF& p : crossings)
        InsertPointAt(p);
}

// --- Combining shapes, outline sections -----------------------------------------

bool CItem::CombineShape(GraphicsPath* path, GraphicsPath* basePath, int operation, wxProgressDialog* /*progress*/)
{
    GraphicsPath* own = GetPath();
    if (!own)
        return false;
    // The progress dialog belongs to the window layers: the engine reports
    // to no one from here.
    CPathClipper clipper(own, path, operation, m_basePath.get(), basePath, nullptr);
    GraphicsPath result(Gdiplus::FillModeAlternate);
    GraphicsPath resultBase(Gdiplus::FillModeAlternate);
    clipper.GetResultPath(&result, &resultBase);
    // An empty intersection, or a difference that removes everything,
    // changes nothing.
    if (!HasPoints(&result) || !HasPoints(&resultBase))
        return false;
    own->Reset();
    own->AddPath(&result, false);
    m_basePath->Reset();
    m_basePath->AddPath(&resultBase, false);
    m_outlineDirty = true;
    return true;
}

void CItem::GetOutlineSection(GraphicsPath* out, GraphicsPath* outBase, const PointF& a, const PointF& b,
                              GraphicsPath* extra1, GraphicsPath* extra2)
{
    const GraphicsPath* path = GetPath();
    if (!path || !out)
        return;
    ExtractPathSection(path, out, extra2, m_basePath.get(), outBase, GetStrokeWidth(), m_viewContext.GetZoom(), a, b,
                       IsClosedShape(), extra1);
}

// --- Joining ---------------------------------------------------------------------------

void CItem::JoinLinearItem(CItem* incoming, bool connect)
{
    GraphicsPath* path = GetPath();
    GraphicsPath* inPath = incoming ? incoming->GetPath() : nullptr;
    if (!path || !inPath)
        return;
    GraphicsPath* inBase = incoming->GetBasePath();
    const PointF start = incoming->GetPosition();
    const PointF end = incoming->GetLastPoint();
    const double zoom = m_viewContext.GetZoom();
    const double strokeWidth = GetStrokeWidth();

    std::vector<int> sizes = GetBranchSizes();
    std::vector<int> endSizes = GetBranchEndSizes();
    bool startPending = true;
    bool endPending = true;
    bool joined = false;
    GraphicsPath kept(Gdiplus::FillModeAlternate);
    GraphicsPath keptBase(Gdiplus::FillModeAlternate);
    FigureList figures = SplitFigures(path);
    FigureList baseFigures = SplitFigures(GetBasePath());
    const size_t pairs = std::min(figures.size(), baseFigures.size());
    // The size entry of the figure pair at hand (one behind once the joined
    // figure's entry is taken out).
    size_t i = 0;
    for (size_t k = 0; k < pairs; ++k, ++i) {
        GraphicsPath& figure = *figures[k];
        GraphicsPath& baseFigure = *baseFigures[k];
        if (!joined) {
            const double tolerance = EntryOr(sizes, i, strokeWidth) + 5.0 / zoom + 1.0;
            bool figuresFirst = false;
            bool reversed = false;
            // The start is tried first; a figure that declines it is not
            // asked about the end.
            if (startPending && IsPointOnPathOutline(&figure, start, true, tolerance)) {
                startPending = false;
                joined = JoinPathEnds(&figure, &baseFigure, inPath, inBase, false, connect, false, figuresFirst,
                                      reversed);
            } else if (endPending && IsPointOnPathOutline(&figure, end, true, tolerance)) {
                endPending = false;
                joined = JoinPathEnds(&figure, &baseFigure, inPath, inBase, true, connect, false, figuresFirst,
                                      reversed);
            }
            if (joined) {
                // The joined figure takes the host figure's sizes along, on
                // the side where the host now lies.
                std::vector<int> inSizes = incoming->GetBranchSizes();
                std::vector<int> inEndSizes = incoming->GetBranchEndSizes();
                if (reversed && !endSizes.empty())
                    std::swap(inSizes, inEndSizes);
                const int fallback = RoundToInt(strokeWidth);
                auto take = [&](std::vector<int>& target, std::vector<int>& source) {
                    if (!target.empty()) {
                        const int entry = EntryOr(source, i, fallback);
                        target.insert(figuresFirst ? target.end() : target.begin(), entry);
                    }
                    if (i < source.size())
                        source.erase(source.begin() + static_cast<std::ptrdiff_t>(i));
                };
                take(inSizes, sizes);
                take(inEndSizes, endSizes);
                --i;
                inPath->Reset();
                inPath->AddPath(&figure, false);
                if (inBase) {
                    inBase->Reset();
                    inBase->AddPath(&baseFigure, false);
                }
                incoming->SetBranchSizes(inSizes);
                incoming->SetBranchEndSizes(inEndSizes);
                continue;
            }
        }
        kept.AddPath(&figure, false);
        keptBase.AddPath(&baseFigure, false);
    }
    // Figures without a partner in the other path are kept as they are.
    for (size_t k = pairs; k < figures.size(); ++k)
        kept.AddPath(figures[k].get(), false);
    for (size_t k = pairs; k < baseFigures.size(); ++k)
        keptBase.AddPath(baseFigures[k].get(), false);

    path->Reset();
    path->AddPath(&kept, false);
    path->AddPath(inPath, false);
    m_basePath->Reset();
    m_basePath->AddPath(&keptBase, false);
    if (inBase)
        m_basePath->AddPath(inBase, false);
    const std::vector<int> inSizes = incoming->GetBranchSizes();
    const std::vector<int> inEndSizes = incoming->GetBranchEndSizes();
    sizes.insert(sizes.end(), inSizes.begin(), inSizes.end());
    endSizes.insert(endSizes.end(), inEndSizes.begin(), inEndSizes.end());
    SetBranchSizes(sizes);
    SetBranchEndSizes(endSizes);
}

void CItem::TakeGeometryFrom(CItem& incoming)
{
    // A line whose branches have widths of their own keeps the new piece a
    // figure of its own even where it continues an end: the width lists
    // hold one entry a figure, and the old course keeps its widths.
    JoinLinearItem(&incoming, GetBranchSizes().empty());
    RefitAfterGeometryChange(REFIT_INVALIDATE, REFIT_COMPOSITE);
}

bool CItem::JoinPathEnds(GraphicsPath* hostPath, GraphicsPath* hostBasePath, GraphicsPath* joinPath,
                         GraphicsPath* joinBasePath, bool atEnd, bool connect, bool /*unused*/, bool& figuresFirst,
                         bool& reversed)
{
    figuresFirst = false;
    reversed = false;
    if (!HasPoints(hostPath) || !hostBasePath || !HasPoints(joinPath))
        return false;
    const double zoom = m_viewContext.GetZoom();
    const double tolerance = GetStrokeWidth() + 5.0 / (zoom > 0 ? zoom : 1.0);

    std::vector<std::vector<PointF>> joinFigures, joinBaseFigures;
    std::vector<std::vector<BYTE>> joinTypes, joinBaseTypes;
    SplitPathFigures(joinPath, joinFigures, &joinTypes);
    SplitPathFigures(joinBasePath, joinBaseFigures, &joinBaseTypes);
    if (joinFigures.empty() || joinFigures.front().empty() || joinFigures.back().empty())
        return false;

    const int n = hostPath->GetPointCount();
    const int m = hostBasePath->GetPointCount();
    // Room for a Bezier split (three more points) and one more base point.
    std::vector<PointF> x(static_cast<size_t>(n) + 3);
    std::vector<BYTE> xTypes(static_cast<size_t>(n) + 3);
    hostPath->GetPathPoints(x.data(), n);
    hostPath->GetPathTypes(xTypes.data(), n);
    std::vector<PointF> y = hostBasePath->GetPoints();
    std::vector<BYTE> yTypes = hostBasePath->GetTypes();

    PointF r = atEnd ? joinFigures.back().back() : joinFigures.front().front();
    const bool closed = IsClosedShape();
    if (DistanceToOutline(*hostPath, r, closed) > tolerance)
        return false;
    int i1 = 0, i2 = 1;
    LocatePointOnPath(r, x.data(), xTypes.data(), n, closed, tolerance, &i1, &i2, nullptr, 0, false);
    int j1 = 0, j2 = 1;
    LocatePointOnPath(r, x.data(), xTypes.data(), n, closed, tolerance, &j1, &j2, y.data(), m, false);
    int k = 0;
    if (j1 < 0 || j1 >= n || !FindNearPointInList(y.data(), m, x[static_cast<size_t>(j1)], &k))
        return false;
    if (GetDistance(r, x[static_cast<size_t>(j1)]) < kJoinSnap)
        r = x[static_cast<size_t>(j1)];
    if (j2 >= 0 && j2 < n && GetDistance(r, x[static_cast<size_t>(j2)]) < kJoinSnap)
        r = x[static_cast<size_t>(j2)];

    PointF s;
    const int q = InsertPointOnSegment(r, i1, i2, x.data(), xTypes.data(), n, s);
    if (s.X == -1 && s.Y == -1)
        s = r;  // segment indices that name no segment: the join point stays where it is
    const size_t ku = static_cast<size_t>(k);
    const bool onBasePoint = (ku < y.size() && y[ku] == s) || (ku + 1 < y.size() && y[ku + 1] == s);
    if (!onBasePoint) {
        y.insert(y.begin() + static_cast<std::ptrdiff_t>(ku + 1), s);
        yTypes.insert(yTypes.begin() + static_cast<std::ptrdiff_t>(ku + 1), Gdiplus::PathPointTypeLine);
        // A close flag stays on the figure's last point.
        if (ku + 2 == y.size() && (yTypes[ku] & Gdiplus::PathPointTypeCloseSubpath)) {
            yTypes[ku] &= static_cast<BYTE>(~Gdiplus::PathPointTypeCloseSubpath);
            yTypes[ku + 1] |= Gdiplus::PathPointTypeCloseSubpath;
        }
    }

    // The joining figures end on the join point.
    if (atEnd) {
        joinFigures.back().back() = s;
        if (!joinBaseFigures.empty() && !joinBaseFigures.back().empty())
            joinBaseFigures.back().back() = s;
    } else {
        joinFigures.front().front() = s;
        if (!joinBaseFigures.empty() && !joinBaseFigures.front().empty())
            joinBaseFigures.front().front() = s;
    }

    GraphicsPath hostOwn = MakeFigure(x, xTypes, static_cast<size_t>(q));
    GraphicsPath baseOwn = MakeFigure(y, yTypes, y.size());
    // Appends every joining figure of the lists to target, reversed when
    // asked; the first with connectFirst.
    auto appendFigures = [](GraphicsPath& target, const std::vector<std::vector<PointF>>& figures,
                            const std::vector<std::vector<BYTE>>& types, bool reverse, bool connectFirst) {
        for (size_t f = 0; f < figures.size() && f < types.size(); ++f) {
            GraphicsPath figure = MakeFigure(figures[f], types[f], figures[f].size());
            if (reverse)
                figure.Reverse();
            target.AddPath(&figure, connectFirst && f == 0);
        }
    };
    const bool startOfHost = q == n && s == x.front();
    const bool endOfHost = q == n && n > 0 && s == x[static_cast<size_t>(n - 1)];
    hostPath->Reset();
    hostBasePath->Reset();
    if (startOfHost) {
        // The joining line ends where the host starts and runs on into it.
        reversed = !atEnd;
        appendFigures(*hostPath, joinFigures, joinTypes, reversed, false);
        appendFigures(*hostBasePath, joinBaseFigures, joinBaseTypes, reversed, false);
        hostPath->AddPath(&hostOwn, connect);
        hostBasePath->AddPath(&baseOwn, connect);
        figuresFirst = true;
    } else if (endOfHost) {
        // The host runs on into the joining line.
        reversed = atEnd;
        hostPath->AddPath(&hostOwn, false);
        hostBasePath->AddPath(&baseOwn, false);
        appendFigures(*hostPath, joinFigures, joinTypes, reversed, connect);
        appendFigures(*hostBasePath, joinBaseFigures, joinBaseTypes, reversed, connect);
    } else if (!atEnd) {
        // A new branch leaving an inner point of the host.
        hostPath->AddPath(&hostOwn, false);
        hostBasePath->AddPath(&baseOwn, false);
        appendFigures(*hostPath, joinFigures, joinTypes, false, false);
        appendFigures(*hostBasePath, joinBaseFigures, joinBaseTypes, false, false);
    } else {
        // A branch arriving at an inner point: its figures come first.
        appendFigures(*hostPath, joinFigures, joinTypes, false, false);
        appendFigures(*hostBasePath, joinBaseFigures, joinBaseTypes, false, false);
        hostPath->AddPath(&hostOwn, false);
        hostBasePath->AddPath(&baseOwn, false);
        figuresFirst = true;
    }
    return true;
}
